/*
 * Reads the first sheet of a workbook into the reader's row lists, cell by cell. open looks at the
 * first eight bytes and sends a zip-signed file to XlsxParser and the other recognised signature
 * to freexl. XlsxParser follows the package and workbook relationships to the first sheet, then
 * reads shared strings and styles before the sheet, because sheet cells refer to both by index.
 * Both paths hand each cell to setCell, which keeps only non-empty cells. Any failure goes through
 * fail, which drops every cell already stored so that no half-read sheet stays behind, and keeps
 * the reason as the error.
 */
#include "WorkbookReader.h"

#include "ZipArchive.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <freexl.h>

#include <cmath>
#include <optional>

namespace {

// The grid bounds of a sheet; parseReference, readSheet and setCell refuse or drop anything beyond
// them.
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;
// The latest date a sheet can hold, 9999-12-31, as a 1900-system serial.
constexpr double LastSerial = 2958465.99999;

using Cell = WorkbookReader::Cell;
using CellKind = WorkbookReader::CellKind;

// Only kind and text are set; the other fields keep Cell's defaults.
Cell textCell(const QString& text, CellKind kind = CellKind::Text)
{
    Cell c;
    c.kind = kind;
    c.text = text;
    return c;
}

// The text is the shown form of the value from numberText, so a cell keeps both the double and
// what a sheet would display.
Cell numberCell(double value)
{
    Cell c;
    c.kind = CellKind::Number;
    c.number = value;
    c.text = WorkbookReader::numberText(value);
    return c;
}

// Workbook XML never needs a document type declaration; refusing one keeps entity
// tricks (external or nested entities) out of reach.
bool refusesDtd(QXmlStreamReader& xml)
{
    // raiseError makes atEnd true and hasError true, so each caller's read loop stops and then
    // reports the part as damaged.
    if (xml.tokenType() == QXmlStreamReader::DTD) {
        xml.raiseError(QStringLiteral("a document type declaration is not allowed"));
        return true;
    }
    return false;
}

// Texts in these parts write control characters as _xHHHH_.
QString decodeEscapes(QString text)
{
    // Without "_x" no escape can match, so the text is returned without running the expression.
    if (!text.contains(QLatin1String("_x")))
        return text;
    // Static so that it is compiled once. For "A_x000A_B" the loop copies "A", adds the character
    // with code 10, and the final mid copies "B".
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    auto it = escape.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// The text of a string item: its <t> elements, those of phonetic runs left out.
QString readStringItem(QXmlStreamReader& xml)
{
    // Called while the reader sits on the start of the item (si or is); endName keeps that name so
    // that the loop stops at its own end. phonetic counts open rPh elements, so any t inside one
    // is skipped, and readElementText consumes each kept t up to its end.
    QString text;
    int phonetic = 0;
    const QString endName = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (refusesDtd(xml))
            break;
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == endName)
                break;
        }
    }
    return decodeEscapes(text);
}

// Resolves a relationship target against the folder of the part that names it.
QString resolveTarget(const QString& sourcePart, const QString& target)
{
    // A leading slash means the target is taken from the package root; otherwise it starts in the
    // folder of sourcePart, which is empty for package-level relationships. For source
    // "xl/workbook.xml", target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and
    // "../x.xml" gives "x.xml". A ".." above the root is dropped rather than refused.
    QStringList parts;
    QString path = target;
    if (path.startsWith(QLatin1Char('/'))) {
        path.remove(0, 1);
    } else {
        const qsizetype slash = sourcePart.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0)
            parts = sourcePart.left(slash).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    }
    for (const QString& piece : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (piece == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (piece != QLatin1String("."))
            parts.append(piece);
    }
    return parts.join(QLatin1Char('/'));
}

QString relsPartOf(const QString& part)
{
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; with no slash, slash + 1 is 0 and the
    // result is "_rels/workbook.xml.rels".
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QLatin1String("_rels/") + part.mid(slash + 1) + QLatin1String(".rels");
}

// "AB12" as row 12, column 28; false for anything else.
bool parseReference(QStringView ref, int& row, int& column)
{
    // Column letters count in base 26 with no zero: A is 1, Z is 26, AA is 27. The check on each
    // step stops c from growing past MaxColumns, so it cannot overflow on a long run of letters.
    // Lower case is accepted through toUpper; only ASCII letters count.
    int c = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > MaxColumns)
            return false;
        ++i;
    }
    // i == 0 means no letters and i == size means no digits. The outputs are written only on
    // success, so a failed parse leaves the caller's values as they were.
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1 || r > MaxRows)
        return false;
    row = r;
    column = c;
    return true;
}

// Single-use: run reads every part in order and writes cells straight into the reader. m_error
// carries the reason from part and relationships up to whichever step returns it.
class XlsxParser {
public:
    XlsxParser(ZipArchive& zip, WorkbookReader& reader) : m_zip(zip), m_reader(reader) {}

    std::optional<QString> run()
    {
        // Used when the package relationships are missing or name no officeDocument; that part is
        // not required, since its source is empty. When several relationships match, the last one
        // wins.
        QString workbookPart = QStringLiteral("xl/workbook.xml");
        if (const auto rels = relationships(QStringLiteral("_rels/.rels"), QString())) {
            for (const Rel& r : *rels)
                if (r.type.endsWith(QLatin1String("/officeDocument")))
                    workbookPart = r.target;
        }
        // The id of the first sheet element, matched in relationships below to find its part.
        QString firstSheetId;
        if (auto error = readWorkbook(workbookPart, firstSheetId))
            return error;
        if (firstSheetId.isEmpty())
            return QStringLiteral("The workbook holds no sheet.");

        const auto rels = relationships(relsPartOf(workbookPart), workbookPart);
        if (!rels)
            return m_error;
        QString sheetPart, stringsPart, stylesPart;
        // The else-if order means the sheet's relationship is never taken for strings or styles;
        // for repeated types the last one wins.
        for (const Rel& r : *rels) {
            if (r.id == firstSheetId)
                sheetPart = r.target;
            else if (r.type.endsWith(QLatin1String("/sharedStrings")))
                stringsPart = r.target;
            else if (r.type.endsWith(QLatin1String("/styles")))
                stylesPart = r.target;
        }
        if (sheetPart.isEmpty())
            return QStringLiteral("The first sheet of the workbook cannot be found.");
        // Must come before readSheet: makeCell indexes m_strings for t="s" cells and m_dateStyles
        // for each style.
        if (!stringsPart.isEmpty())
            if (auto error = readSharedStrings(stringsPart))
                return error;
        if (!stylesPart.isEmpty())
            if (auto error = readStyles(stylesPart))
                return error;
        return readSheet(sheetPart);
    }

private:
    struct Rel {
        QString id, type, target;
    };

    // The name is looked up case-insensitively. A missing part that is not required returns
    // nullopt and leaves m_error alone, which lets callers treat it as absent rather than failed.
    std::optional<QByteArray> part(const QString& name, bool required)
    {
        const int index = m_zip.find(name, Qt::CaseInsensitive);
        if (index < 0) {
            if (required)
                m_error = QStringLiteral("The workbook lacks its part %1.").arg(name);
            return std::nullopt;
        }
        auto data = m_zip.read(index);
        if (!data)
            m_error = m_zip.error();
        return data;
    }

    QString xmlError(const QString& partName, const QXmlStreamReader& xml) const
    {
        return QStringLiteral("The part %1 of the workbook is damaged (line %2: %3).")
            .arg(partName)
            .arg(xml.lineNumber())
            .arg(xml.errorString());
    }

    // The part is required only when sourcePart is non-empty. External targets are skipped, so a
    // link is never resolved as a path inside the archive.
    std::optional<QList<Rel>> relationships(const QString& relsPart, const QString& sourcePart)
    {
        const auto data = part(relsPart, !sourcePart.isEmpty());
        if (!data)
            return std::nullopt;
        QList<Rel> rels;
        QXmlStreamReader xml(*data);
        while (!xml.atEnd()) {
            xml.readNext();
            if (refusesDtd(xml))
                break;
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
                const auto a = xml.attributes();
                if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                    continue;
                rels.append({a.value(QLatin1String("Id")).toString(), a.value(QLatin1String("Type")).toString(),
                             resolveTarget(sourcePart, a.value(QLatin1String("Target")).toString())});
            }
        }
        if (xml.hasError()) {
            m_error = xmlError(relsPart, xml);
            return std::nullopt;
        }
        return rels;
    }

    // The sheet's relationship id is taken from an attribute named "id" that has a namespace,
    // which keeps it apart from the plain sheetId. Only the first sheet element sets it. date1904
    // accepts both spellings of an XML boolean.
    std::optional<QString> readWorkbook(const QString& name, QString& firstSheetId)
    {
        const auto data = part(name, true);
        if (!data)
            return m_error;
        QXmlStreamReader xml(*data);
        while (!xml.atEnd()) {
            xml.readNext();
            if (refusesDtd(xml))
                break;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const auto v = xml.attributes().value(QLatin1String("date1904"));
                m_date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet") && firstSheetId.isEmpty()) {
                for (const auto& a : xml.attributes())
                    if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
                        firstSheetId = a.value().toString();
            }
        }
        if (xml.hasError())
            return xmlError(name, xml);
        return std::nullopt;
    }

    // Strings are appended in document order, so each one's position matches the index that t="s"
    // cells give.
    std::optional<QString> readSharedStrings(const QString& name)
    {
        const auto data = part(name, true);
        if (!data)
            return m_error;
        QXmlStreamReader xml(*data);
        while (!xml.atEnd()) {
            xml.readNext();
            if (refusesDtd(xml))
                break;
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                m_strings.append(readStringItem(xml));
        }
        if (xml.hasError())
            return xmlError(name, xml);
        return std::nullopt;
    }

    // numFmt codes are collected by id wherever they occur, but xf entries only inside cellXfs,
    // whose order is the style index s of a cell. The date test runs after the whole part is read,
    // so every code is known. An id with no custom code looks up an empty string, which
    // isDateFormat treats as built-in.
    std::optional<QString> readStyles(const QString& name)
    {
        const auto data = part(name, true);
        if (!data)
            return m_error;
        QHash<int, QString> codes;
        QList<int> xfFormats;
        bool inCellXfs = false;
        QXmlStreamReader xml(*data);
        while (!xml.atEnd()) {
            xml.readNext();
            if (refusesDtd(xml))
                break;
            if (xml.isStartElement()) {
                const auto a = xml.attributes();
                if (xml.name() == QLatin1String("numFmt"))
                    codes.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                 a.value(QLatin1String("formatCode")).toString());
                else if (xml.name() == QLatin1String("cellXfs"))
                    inCellXfs = true;
                else if (xml.name() == QLatin1String("xf") && inCellXfs)
                    xfFormats.append(a.value(QLatin1String("numFmtId")).toInt());
            } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
        if (xml.hasError())
            return xmlError(name, xml);
        m_dateStyles.reserve(xfFormats.size());
        for (int id : xfFormats)
            m_dateStyles.append(WorkbookReader::isDateFormat(id, codes.value(id)));
        return std::nullopt;
    }

    // A default Cell comes back for a cell with no value. m_badCell stays set once raised and is
    // read by readSheet after each cell. A missing t, or any type not listed, is parsed as a
    // number.
    Cell makeCell(QStringView type, int style, const QString& value, bool hasValue, const QString& inlineText)
    {
        if (type == QLatin1String("inlineStr"))
            return textCell(inlineText);
        if (!hasValue)
            return {};
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.toInt(&ok);
            if (!ok || index < 0 || index >= m_strings.size()) {
                m_badCell = true;
                return {};
            }
            return textCell(m_strings[index]);
        }
        if (type == QLatin1String("str"))
            return textCell(decodeEscapes(value));
        if (type == QLatin1String("e"))
            return textCell(value, CellKind::Error);
        // Only "1" after trimming is true; any other value gives FALSE and number 0.
        if (type == QLatin1String("b")) {
            Cell c = textCell(value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                              CellKind::Boolean);
            c.number = c.text == QLatin1String("TRUE") ? 1 : 0;
            return c;
        }
        if (type == QLatin1String("d")) {
            // A full ISO date-time is tried first, then a date alone at midnight; if both fail,
            // the raw text is kept.
            QDateTime when = QDateTime::fromString(value.trimmed(), Qt::ISODate);
            if (!when.isValid())
                when = QDateTime(QDate::fromString(value.trimmed(), Qt::ISODate), QTime(0, 0));
            if (!when.isValid())
                return textCell(value);
            when.setTimeSpec(Qt::UTC);
            return WorkbookReader::dateCell(when);
        }
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        if (!ok) {
            m_badCell = true;
            return {};
        }
        // A style outside m_dateStyles, as when there is no styles part, gives a plain number, and
        // so does a serial that serialToDateTime refuses.
        if (style >= 0 && style < m_dateStyles.size() && m_dateStyles[style]) {
            const QDateTime when = WorkbookReader::serialToDateTime(number, m_date1904);
            if (when.isValid())
                return WorkbookReader::dateCell(when);
        }
        return numberCell(number);
    }

    // row and column hold the position of the last cell, so cells without references follow it. A
    // row without r is the previous row plus one, and a cell without r is one column right of the
    // previous cell. For example, in a row r="3", cell B3 followed by a cell with no reference
    // gives C3.
    std::optional<QString> readSheet(const QString& name)
    {
        const auto data = part(name, true);
        if (!data)
            return m_error;
        QXmlStreamReader xml(*data);
        int row = 0;
        int column = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (refusesDtd(xml))
                break;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("row")) {
                const auto r = xml.attributes().value(QLatin1String("r"));
                bool ok = false;
                const int number = r.toInt(&ok);
                row = ok ? number : row + 1;
                column = 0;
                if (row < 1 || row > MaxRows)
                    return QStringLiteral("The sheet names a row outside a sheet.");
            } else if (xml.name() == QLatin1String("c")) {
                const auto a = xml.attributes();
                const auto ref = a.value(QLatin1String("r"));
                int cellRow = row, cellColumn = column + 1;
                if (!ref.isEmpty() && !parseReference(ref, cellRow, cellColumn))
                    return QStringLiteral("The sheet holds the bad cell reference %1.").arg(ref.toString());
                // row is still 0 when a cell comes before any row element, and column + 1 can pass
                // MaxColumns after a cell in the last column.
                if (cellRow < 1 || cellColumn > MaxColumns)
                    return QStringLiteral("The sheet names a cell outside a sheet.");
                row = cellRow;
                column = cellColumn;
                const QString type = a.value(QLatin1String("t")).toString();
                // With no s attribute the cell uses style 0, the first entry of cellXfs.
                const int style = a.hasAttribute(QLatin1String("s")) ? a.value(QLatin1String("s")).toInt() : 0;
                QString value, inlineText;
                bool hasValue = false;
                // Reads the cell's children up to its end: v gives the stored value and is gives
                // inline text; others, such as a formula, are passed over.
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                        break;
                    if (!xml.isStartElement())
                        continue;
                    if (xml.name() == QLatin1String("v")) {
                        value = xml.readElementText();
                        hasValue = true;
                    } else if (xml.name() == QLatin1String("is")) {
                        inlineText = readStringItem(xml);
                    }
                }
                Cell cell = makeCell(type, style, value, hasValue, inlineText);
                if (m_badCell)
                    return QStringLiteral("The sheet holds a damaged value in row %1, column %2.")
                        .arg(cellRow)
                        .arg(cellColumn);
                m_reader.setCell(cellRow, cellColumn, std::move(cell));
            }
        }
        if (xml.hasError())
            return xmlError(name, xml);
        return std::nullopt;
    }

    // Both references point at objects owned by openXlsx's caller, which outlive the parser.
    ZipArchive& m_zip;
    WorkbookReader& m_reader;
    QString m_error;
    bool m_date1904 = false;
    bool m_badCell = false;
    QStringList m_strings;
    // One entry per cellXfs index: whether its number format shows a date or time.
    QList<bool> m_dateStyles;
};

} // namespace

// Returns false so callers can write "return fail(...)".
bool WorkbookReader::fail(const QString& reason)
{
    clear();
    m_error = reason;
    return false;
}

// The error is left as it is; open clears it separately so that fail can set it.
void WorkbookReader::clear()
{
    m_open = false;
    m_firstRow = 0;
    m_rows.clear();
}

bool WorkbookReader::open(const QString& path)
{
    clear();
    m_error.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("The workbook %1 cannot be opened: %2").arg(path, file.errorString()));
    // Only the signature is needed; each format's reader opens the path again itself. A file
    // shorter than eight bytes matches neither signature and is refused.
    const QByteArray magic = file.read(8);
    file.close();
    bool ok = false;
    if (magic.startsWith("PK\x03\x04"))
        ok = openXlsx(path);
    else if (magic == QByteArray::fromHex("D0CF11E0A1B11AE1"))
        ok = openXls(path);
    else
        return fail(QStringLiteral("The file %1 is not a workbook.").arg(path));
    if (!ok)
        return false;
    m_open = true;
    return true;
}

bool WorkbookReader::openXlsx(const QString& path)
{
    ZipArchive zip;
    if (!zip.open(path))
        return fail(zip.error());
    XlsxParser parser(zip, *this);
    if (const auto error = parser.run())
        return fail(*error);
    return true;
}

bool WorkbookReader::openXls(const QString& path)
{
    const void* handle = nullptr;
    const QByteArray file = QFile::encodeName(path);
    // freexl may hand back a handle even when opening fails, so it is closed here; after this
    // point Closer closes it on every return.
    if (freexl_open(file.constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        return fail(QStringLiteral("The workbook %1 cannot be read.").arg(path));
    }
    struct Closer {
        const void* h;
        ~Closer() { freexl_close(h); }
    } closer{handle};

    unsigned int info = 0;
    // A workbook protected this way is refused rather than read as if it were empty.
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return fail(QStringLiteral("The workbook %1 is protected by a password.").arg(path));
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
        return fail(QStringLiteral("The workbook %1 holds no sheet.").arg(path));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return fail(QStringLiteral("The first sheet of %1 cannot be read.").arg(path));
    // freexl counts rows and columns from 0, while setCell counts from 1.
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                return fail(QStringLiteral("Row %1 of %2 cannot be read.").arg(r + 1).arg(path));
            Cell cell;
            switch (value.type) {
            case FREEXL_CELL_INT:
                cell = numberCell(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                cell = numberCell(value.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell = textCell(QString::fromUtf8(value.value.text_value));
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME: {
                const QString text = QString::fromUtf8(value.value.text_value);
                // The text from freexl is tried as a date and time first, then as a date alone at
                // midnight; if neither parses, it stays as text.
                QDateTime when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                if (!when.isValid())
                    when = QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
                when.setTimeSpec(Qt::UTC);
                cell = when.isValid() ? dateCell(when) : textCell(text);
                break;
            }
            case FREEXL_CELL_TIME: {
                // A time of day alone sits on day 0 of the 1900 system.
                const QTime time = QTime::fromString(QString::fromUtf8(value.value.text_value), QStringLiteral("HH:mm:ss"));
                cell = time.isValid() ? dateCell(QDateTime(QDate(1899, 12, 30), time, Qt::UTC))
                                      : textCell(QString::fromUtf8(value.value.text_value));
                break;
            }
            // Other kinds, such as an empty cell, keep a default Cell, which setCell drops.
            default:
                break;
            }
            setCell(int(r) + 1, int(c) + 1, std::move(cell));
        }
    }
    return true;
}

// Rows and the cells in a row grow on demand, so the gaps hold default cells. m_firstRow tracks
// the lowest row that holds a cell. With cells stored only in rows 3 and 5, m_rows has five
// entries and m_firstRow is 3.
void WorkbookReader::setCell(int row, int column, Cell cell)
{
    if (cell.kind == CellKind::Empty || row < 1 || column < 1 || row > MaxRows || column > MaxColumns)
        return;
    if (m_rows.size() < row)
        m_rows.resize(row);
    QList<Cell>& cells = m_rows[row - 1];
    if (cells.size() < column)
        cells.resize(column);
    cells[column - 1] = std::move(cell);
    if (m_firstRow == 0 || row < m_firstRow)
        m_firstRow = row;
}

int WorkbookReader::usedRowCount() const
{
    // m_rows grows only when a cell is stored, so its size is the last used row; in the example
    // above, 5 - 3 + 1 gives 3. 0 means no cell has been stored.
    return m_firstRow > 0 ? int(m_rows.size()) - m_firstRow + 1 : 0;
}

WorkbookReader::Cell WorkbookReader::cell(int row, int column) const
{
    if (row < 1 || column < 1 || row > m_rows.size())
        return {};
    const QList<Cell>& cells = m_rows[row - 1];
    return column <= cells.size() ? cells[column - 1] : Cell{};
}

WorkbookReader::Cell WorkbookReader::dateCell(const QDateTime& value)
{
    Cell c;
    c.kind = CellKind::Date;
    c.dateTime = value;
    // A value at exact midnight shows the date alone.
    c.text = value.time() == QTime(0, 0) ? value.toString(QStringLiteral("yyyy-MM-dd"))
                                         : value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return c;
}

QString WorkbookReader::numberText(double value)
{
    // Zero is special-cased, so -0 also shows as "0".
    if (value == 0)
        return QStringLiteral("0");
    // Fifteen significant digits; 'g' switches to an exponent for large or small values, so 1e20
    // shows as "1E+20".
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

QDateTime WorkbookReader::serialToDateTime(double serial, bool date1904)
{
    // Under the 1904 system the upper limit is 1462 days lower, which keeps the result within the
    // latest date a sheet holds.
    if (!std::isfinite(serial) || serial < 0 || serial > LastSerial - (date1904 ? 1462 : 0))
        return {};
    // Rounded to whole seconds before the split: 1.5 is 129600 seconds, day 1 at 12:00:00.
    const qint64 seconds = std::llround(serial * 86400.0);
    const qint64 days = seconds / 86400;
    const QTime time = QTime(0, 0).addSecs(int(seconds % 86400));
    QDate date;
    // In the 1900 system, day 0 and days from 61 on count from a base that takes in the 29
    // February the system counts. Days 1 to 59 come before that day, so they count from a base one
    // day later.
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else if (days >= 61 || days == 0)
        date = QDate(1899, 12, 30).addDays(days);
    else if (days == 60)
        date = QDate(1900, 2, 28);  // the 1900 system's 29 February that never was
    else
        date = QDate(1899, 12, 31).addDays(days);
    return QDateTime(date, time, Qt::UTC);
}

bool WorkbookReader::isDateFormat(int builtinId, const QString& code)
{
    // With no custom code, only the built-in ids 14 to 22 and 45 to 47 count as dates.
    if (code.isEmpty())
        return (builtinId >= 14 && builtinId <= 22) || (builtinId >= 45 && builtinId <= 47);
    // Quoted text, escaped and padding characters and bracketed colours or conditions
    // carry no date part; elapsed-time brackets such as [h] do.
    QString bare;
    // "0.00" leaves no date letters and gives false, and "yyyy-mm-dd" gives true. "[Red]0" skips
    // the bracket and gives false, while "[h]:mm" gives true at the bracket. \, _ and * each skip
    // the character after them.
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        if (ch == QLatin1Char('"')) {
            const qsizetype close = code.indexOf(QLatin1Char('"'), i + 1);
            i = close < 0 ? code.size() : close;
        } else if (ch == QLatin1Char('\\') || ch == QLatin1Char('_') || ch == QLatin1Char('*')) {
            ++i;
        } else if (ch == QLatin1Char('[')) {
            const qsizetype close = code.indexOf(QLatin1Char(']'), i + 1);
            const QString inside = code.mid(i + 1, (close < 0 ? code.size() : close) - i - 1).toLower();
            static const QRegularExpression elapsed(QStringLiteral("^(h+|m+|s+)$"));
            if (elapsed.match(inside).hasMatch())
                return true;
            i = close < 0 ? code.size() : close;
        } else {
            bare += ch.toLower();
        }
    }
    bare.remove(QLatin1String("general"));
    for (const QChar ch : std::as_const(bare))
        if (ch == QLatin1Char('d') || ch == QLatin1Char('m') || ch == QLatin1Char('y') || ch == QLatin1Char('h')
            || ch == QLatin1Char('s'))
            return true;
    return false;
}
