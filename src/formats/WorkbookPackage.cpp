// The .xlsx package: its parts found through their relationships, each streamed from its zip
// entry through the one scanner.

#include "WorkbookParts.h"

#include "WorkbookXmlScanner.h"
#include "ZipArchive.h"

#include <QCoreApplication>
#include <QList>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(WorkbookPackage)
};
} // namespace


namespace {

using namespace WorkbookParts;

// Resolves a relationship target against the folder of the part that names it.
QString resolveTarget(const QString& sourcePart, const QString& target)
{
    // A target that starts with '/' counts from the package root; any other counts from the source
    // part's folder. "worksheets/sheet1.xml" named by "xl/workbook.xml" gives
    // "xl/worksheets/sheet1.xml". "../styles.xml" from "xl/worksheets/sheet1.xml" gives
    // "xl/styles.xml". A ".." at the root is dropped, and an empty source part starts at the root.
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
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". A part with no slash gets slash -1,
    // and so "_rels/<part>.rels".
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QLatin1String("_rels/") + part.mid(slash + 1) + QLatin1String(".rels");
}

// Reads one package's first sheet into the reader. run() fills the fields that the accessors
// return, so those are read only after it.
class XlsxParser {
public:
    XlsxParser(ZipArchive& zip, WorkbookReader& reader, const WorkbookReader::Progress& progress)
        : m_zip(zip)
        , m_reader(reader)
        , m_progress(progress)
    {
    }

    std::optional<QString> run()
    {
        // The default stands when the package has no root relationships. If several officeDocument
        // relationships are found, the last one wins.
        QString workbookPart = QStringLiteral("xl/workbook.xml");
        if (const auto rels = relationships(QStringLiteral("_rels/.rels"), QString())) {
            for (const Rel& r : *rels)
                if (r.type.endsWith(QLatin1String("/officeDocument")))
                    workbookPart = r.target;
        }
        QString firstSheetId;
        // The workbook is read before its relationships, because firstSheetId picks which
        // relationship is the sheet. It also sets the date base and the placeholder flag that the
        // sheet handler needs.
        if (auto error = readWorkbook(workbookPart, firstSheetId))
            return error;
        if (firstSheetId.isEmpty())
            return Text::tr("The workbook holds no sheet.");

        const auto rels = relationships(relsPartOf(workbookPart), workbookPart);
        if (!rels)
            return m_error;
        QString sheetPart, stringsPart, stylesPart;
        // The first sheet's relationship is matched by id before any type, so it is never taken
        // for the strings or the styles.
        for (const Rel& r : *rels) {
            if (r.id == firstSheetId)
                sheetPart = r.target;
            else if (r.type.endsWith(QLatin1String("/sharedStrings")))
                stringsPart = r.target;
            else if (r.type.endsWith(QLatin1String("/styles")))
                stylesPart = r.target;
        }
        if (sheetPart.isEmpty())
            return Text::tr("The first sheet of the workbook cannot be found.");
        // Shared strings and date styles are read before the sheet, because its handler looks
        // cells up in both.
        if (!stringsPart.isEmpty()) {
            const std::unique_ptr<XmlHandler> strings = sharedStringsHandler(m_reader);
            if (auto error = scanPart(stringsPart, *strings))
                return error;
        }
        if (!stylesPart.isEmpty())
            if (auto error = readStyles(stylesPart))
                return error;
        // The sheet entry's size lets the store reserve room before scanning. A missing entry
        // skips this, and scanPart then reports the lack.
        if (const int found = m_zip.find(sheetPart, Qt::CaseInsensitive); found >= 0)
            m_reader.reserveForSheet(m_zip.entries()[found].size);
        const std::unique_ptr<XmlHandler> sheet =
            sheetHandler(m_reader, m_dateStyles, m_date1904, m_placeholders, m_formulas, m_progress);
        return scanPart(sheetPart, *sheet);
    }

    const QString& sheetName() const { return m_sheetName; }
    SheetFormulas& formulas() { return m_formulas; }

private:
    struct Rel {
        QString id, type, target;
    };

    // Finds an entry regardless of case. Only a required part that is missing sets m_error;
    // otherwise a missing part just gives -1.
    int index(const QString& name, bool required)
    {
        const int found = m_zip.find(name, Qt::CaseInsensitive);
        if (found < 0 && required)
            m_error = Text::tr("The workbook lacks its part %1.").arg(name);
        return found;
    }

    // Scans a part as it is inflated, never holding it whole: a small part with the same
    // scanner as the sheet, which reads a sheet part of 10^6 rows 26 times as fast as
    // QXmlStreamReader (bench_xml_scanner).
    std::optional<QString> scanPart(const QString& name, XmlHandler& handler)
    {
        const int found = index(name, true);
        if (found < 0)
            return m_error;
        XmlScanner scanner;
        // Each chunk goes to the scanner as it is inflated; feed returning false stops the stream.
        const bool read = m_zip.stream(
            found, [&](const char* data, qint64 size) { return scanner.feed(data, size_t(size), handler); });
        // Handler errors are checked before the stream's result, because a handler that refuses
        // also stops the stream, and its reason is the one to tell.
        if (!handler.error.isEmpty()) {
            // The handlers' own sentences name the sheet's place; the scanner's are details.
            if (handler.error.startsWith(QLatin1String("The ")))
                return handler.error;
            return Text::tr("The part %1 of the workbook is damaged (%2).").arg(name, handler.error);
        }
        if (!read)
            return m_zip.error();
        // finish runs after the last chunk, so a part that ends inside a tag is still reported as
        // damaged.
        if (!scanner.finish(handler))
            return Text::tr("The part %1 of the workbook is damaged (%2).").arg(name, handler.error);
        return std::nullopt;
    }

    // The relationships of a part (none when it has no such part, unless `sourcePart` is
    // empty); nothing, with m_error, when they cannot be read.
    std::optional<QList<Rel>> relationships(const QString& relsPart, const QString& sourcePart)
    {
        // Collects every Relationship tag. One with TargetMode External is dropped, as it names no
        // part of the package.
        class Handler : public XmlHandler {
        public:
            bool start(std::string_view name, std::string_view attributes, bool) override
            {
                if (name != "Relationship")
                    return true;
                Rel rel;
                bool external = false;
                std::string_view attribute, value;
                bool bad = false;
                while (nextAttribute(attributes, attribute, value, bad)) {
                    const std::optional<QString> text = attributeText(value);
                    if (!text)
                        return fail();
                    if (attribute == "Id")
                        rel.id = *text;
                    else if (attribute == "Type")
                        rel.type = *text;
                    else if (attribute == "Target")
                        rel.target = *text;
                    else if (attribute == "TargetMode")
                        external = *text == QLatin1String("External");
                }
                if (bad)
                    return fail();
                if (!external)
                    rels.append(rel);
                return true;
            }
            bool end(std::string_view) override { return true; }
            bool text(std::string_view) override { return true; }
            bool fail()
            {
                //: Why a part of a workbook cannot be read; it follows the part's name.
                error = Text::tr("a relationship holds a damaged attribute");
                return false;
            }
            QList<Rel> rels;
        } handler;
        // A missing relationships part is an error only when sourcePart is non-empty. When it is
        // empty, index gives -1 without setting m_error, and run keeps its default workbook part.
        if (index(relsPart, !sourcePart.isEmpty()) < 0)
            return std::nullopt;
        if (const auto error = scanPart(relsPart, handler)) {
            m_error = *error;
            return std::nullopt;
        }
        // Targets are resolved after the scan, against the part these relationships belong to.
        for (Rel& rel : handler.rels)
            rel.target = resolveTarget(sourcePart, rel.target);
        return handler.rels;
    }

    std::optional<QString> readWorkbook(const QString& name, QString& firstSheetId)
    {
        // Reads date1904 from workbookPr, fullCalcOnLoad from calcPr, and the name and prefixed id
        // of the first sheet tag only.
        class Handler : public XmlHandler {
        public:
            bool start(std::string_view name, std::string_view attributes, bool) override
            {
                const bool pr = name == "workbookPr", calc = name == "calcPr";
                const bool sheet = name == "sheet" && !sheetFound;
                if (!pr && !calc && !sheet)
                    return true;
                std::string_view attribute, value, prefix;
                bool bad = false;
                while (nextAttribute(attributes, attribute, value, bad, &prefix)) {
                    const std::optional<QString> text = attributeText(value);
                    if (!text)
                        return fail();
                    // A flag counts as set only for "1" or "true".
                    const bool yes = *text == QLatin1String("1") || *text == QLatin1String("true");
                    if (pr && attribute == "date1904") {
                        date1904 = yes;
                    } else if (calc && attribute == "fullCalcOnLoad") {
                        // The writer stored placeholders and leaves the calculation to the program that opens it.
                        placeholders = yes;
                    } else if (sheet && attribute == "name") {
                        sheetName = *text;
                    } else if (sheet && attribute == "id" && !prefix.empty()) {
                        // r:id, the sheet's relationship; a plain "id" is none.
                        sheetId = *text;
                    }
                }
                if (bad)
                    return fail();
                // sheetFound is set after the attribute loop, so all of the first sheet tag's
                // attributes are read and every later sheet tag is skipped.
                sheetFound = sheetFound || sheet;
                return true;
            }
            bool end(std::string_view) override { return true; }
            bool text(std::string_view) override { return true; }
            bool fail()
            {
                //: Why a part of a workbook cannot be read; it follows the part's name.
                error = Text::tr("a tag of the workbook holds a damaged attribute");
                return false;
            }
            bool date1904 = false, placeholders = false, sheetFound = false;
            QString sheetName, sheetId;
        } handler;
        if (const auto error = scanPart(name, handler))
            return error;
        m_date1904 = handler.date1904;
        m_placeholders = handler.placeholders;
        m_sheetName = handler.sheetName;
        firstSheetId = handler.sheetId;
        return std::nullopt;
    }

    std::optional<QString> readStyles(const QString& name)
    {
        const std::unique_ptr<XmlHandler> styles = dateStylesHandler(m_dateStyles);
        return scanPart(name, *styles);
    }

    ZipArchive& m_zip;
    WorkbookReader& m_reader;
    // Held by reference, so the Progress passed in must outlive the parser.
    const WorkbookReader::Progress& m_progress;
    // The reason set by index and relationships, returned by the callers that get nothing back
    // from them.
    QString m_error;
    bool m_date1904 = false;
    bool m_placeholders = false;
    QString m_sheetName;
    // Filled by the sheet handler; openXlsx then takes the joins and unread cells from it.
    SheetFormulas m_formulas;
    // Per cell style, whether it shows a date. readStyles fills it and the sheet handler reads it
    // by reference, so the styles must be scanned before the sheet.
    std::vector<bool> m_dateStyles;
};

} // namespace

// Opens the zip, reads the first sheet, checks that the file did not change, then computes the
// joins and marks every formula still without a value.
bool WorkbookReader::openXlsx(const QString& path, const Progress& progress)
{
    ZipArchive zip;
    if (!zip.open(path))
        return fail(zip.error());
    XlsxParser parser(zip, *this, progress);
    if (const auto error = parser.run())
        return fail(*error);
    if (!zip.unchangedSinceOpen())
        return fail(Text::tr("Cannot read \"%1\": %2").arg(path, Text::tr("the file changed while it was read")));
    setSource(path, parser.sheetName(), true);
    SheetFormulas& formulas = parser.formulas();
    if (!formulas.joins.empty()) {
        // The store is finished before the joins are computed, because joinFormulas needs it
        // complete and in order.
        finishLoad();
        joinFormulas(*this, formulas.joins, formulas.unread);
    }
    // The joins that cannot be computed are marked as the unproven formulas are.
    for (const auto& [row, column] : formulas.unread)
        addSlot(unreadSlot(row, column, UnprovenFormula));
    return true;
}
