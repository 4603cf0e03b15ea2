// The .xlsx package: its parts found through their relationships; the small ones are read whole,
// the sheet and its shared strings streamed from their zip entries through the scanner.

#include "WorkbookParts.h"

#include "WorkbookXmlScanner.h"
#include "ZipArchive.h"

#include <QCoreApplication>
#include <QList>
#include <QXmlStreamReader>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(WorkbookPackage)
};
} // namespace

namespace WorkbookParts {

bool refusesDtd(QXmlStreamReader& xml)
{
    if (xml.tokenType() == QXmlStreamReader::DTD) {
        xml.raiseError(DtdRefused());
        return true;
    }
    return false;
}

QString partXmlError(const QString& partName, const QXmlStreamReader& xml)
{
    return Text::tr("The part %1 of the workbook is damaged (line %2: %3).")
        .arg(partName)
        .arg(xml.lineNumber())
        .arg(xml.errorString());
}

} // namespace WorkbookParts

namespace {

using namespace WorkbookParts;

// Resolves a relationship target against the folder of the part that names it.
QString resolveTarget(const QString& sourcePart, const QString& target)
{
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
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QLatin1String("_rels/") + part.mid(slash + 1) + QLatin1String(".rels");
}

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
        QString workbookPart = QStringLiteral("xl/workbook.xml");
        if (const auto rels = relationships(QStringLiteral("_rels/.rels"), QString())) {
            for (const Rel& r : *rels)
                if (r.type.endsWith(QLatin1String("/officeDocument")))
                    workbookPart = r.target;
        }
        QString firstSheetId;
        if (auto error = readWorkbook(workbookPart, firstSheetId))
            return error;
        if (firstSheetId.isEmpty())
            return Text::tr("The workbook holds no sheet.");

        const auto rels = relationships(relsPartOf(workbookPart), workbookPart);
        if (!rels)
            return m_error;
        QString sheetPart, stringsPart, stylesPart;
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
        if (!stringsPart.isEmpty()) {
            const std::unique_ptr<XmlHandler> strings = sharedStringsHandler(m_reader);
            if (auto error = scanPart(stringsPart, *strings))
                return error;
        }
        if (!stylesPart.isEmpty())
            if (auto error = readStyles(stylesPart))
                return error;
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

    int index(const QString& name, bool required)
    {
        const int found = m_zip.find(name, Qt::CaseInsensitive);
        if (found < 0 && required)
            m_error = Text::tr("The workbook lacks its part %1.").arg(name);
        return found;
    }

    std::optional<QByteArray> part(const QString& name, bool required)
    {
        const int found = index(name, required);
        if (found < 0)
            return std::nullopt;
        auto data = m_zip.read(found);
        if (!data)
            m_error = m_zip.error();
        return data;
    }

    // Scans a large part as it is inflated, never holding it whole.
    std::optional<QString> scanPart(const QString& name, XmlHandler& handler)
    {
        const int found = index(name, true);
        if (found < 0)
            return m_error;
        XmlScanner scanner;
        const bool read = m_zip.stream(
            found, [&](const char* data, qint64 size) { return scanner.feed(data, size_t(size), handler); });
        if (!handler.error.isEmpty()) {
            // The handlers' own sentences name the sheet's place; the scanner's are details.
            if (handler.error.startsWith(QLatin1String("The ")))
                return handler.error;
            return Text::tr("The part %1 of the workbook is damaged (%2).").arg(name, handler.error);
        }
        if (!read)
            return m_zip.error();
        if (!scanner.finish(handler))
            return Text::tr("The part %1 of the workbook is damaged (%2).").arg(name, handler.error);
        return std::nullopt;
    }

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
            m_error = partXmlError(relsPart, xml);
            return std::nullopt;
        }
        return rels;
    }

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
            } else if (xml.name() == QLatin1String("calcPr")) {
                // The writer stored placeholders and leaves the calculation to the program that opens it.
                const auto v = xml.attributes().value(QLatin1String("fullCalcOnLoad"));
                m_placeholders = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet") && firstSheetId.isEmpty()) {
                m_sheetName = xml.attributes().value(QLatin1String("name")).toString();
                for (const auto& a : xml.attributes())
                    if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
                        firstSheetId = a.value().toString();
            }
        }
        if (xml.hasError())
            return partXmlError(name, xml);
        return std::nullopt;
    }

    std::optional<QString> readStyles(const QString& name)
    {
        const auto data = part(name, true);
        if (!data)
            return m_error;
        return readDateStyles(*data, name, m_dateStyles);
    }

    ZipArchive& m_zip;
    WorkbookReader& m_reader;
    const WorkbookReader::Progress& m_progress;
    QString m_error;
    bool m_date1904 = false;
    bool m_placeholders = false;
    QString m_sheetName;
    SheetFormulas m_formulas;
    std::vector<bool> m_dateStyles;
};

} // namespace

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
        finishLoad();
        joinFormulas(*this, formulas.joins, formulas.unread);
    }
    // The joins that cannot be computed are marked as the unproven formulas are.
    for (const auto& [row, column] : formulas.unread)
        addSlot(unreadSlot(row, column, UnprovenFormula));
    return true;
}
