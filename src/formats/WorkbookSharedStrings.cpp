// The shared strings part, and which cell styles of the styles part show a date.

#include "WorkbookParts.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QRegularExpression>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(WorkbookSharedStrings)
};
} // namespace

namespace WorkbookParts {

namespace {

// The shared strings: the text of each <si>, its phonetic runs left out.
class SharedStringsHandler : public XmlHandler {
public:
    explicit SharedStringsHandler(WorkbookReader& reader) : m_reader(reader) {}

    bool start(std::string_view name, std::string_view, bool empty) override
    {
        if (name == "si") {
            m_inItem = !empty;
            m_raw.clear();
            m_phonetic = 0;
            if (empty)
                m_reader.addSharedString("", 0);
        } else if (name == "rPh" && !empty) {
            ++m_phonetic;
        } else if (name == "t" && m_inItem && m_phonetic == 0 && !empty) {
            wantText = true;
        }
        return true;
    }

    bool end(std::string_view name) override
    {
        if (name == "t") {
            wantText = false;
        } else if (name == "rPh") {
            --m_phonetic;
        } else if (name == "si" && m_inItem) {
            m_inItem = false;
            const std::optional<std::string_view> text = decodedView(m_raw, m_text, true);
            if (!text) {
                //: Why a workbook's shared strings cannot be read.
                error = Text::tr("a shared string holds an unknown entity");
                return false;
            }
            // Longer than a cell holds (exceljs writes such a string): its cells are Unread,
            // and the rest of the workbook is read.
            if (!fitsACell(*text))
                m_reader.addTooLongSharedString();
            else
                m_reader.addSharedString(text->data(), text->size());
        }
        return true;
    }

    bool text(std::string_view raw) override
    {
        if (!keepCellText(m_raw, raw)) {
            //: Why a workbook's shared strings cannot be read.
            error = Text::tr("a shared string is longer than %n characters", nullptr, int(LongestCellText));
            return false;
        }
        return true;
    }

private:
    WorkbookReader& m_reader;
    bool m_inItem = false;
    int m_phonetic = 0;
    std::string m_raw, m_text;
};

} // namespace

std::unique_ptr<XmlHandler> sharedStringsHandler(WorkbookReader& reader)
{
    return std::make_unique<SharedStringsHandler>(reader);
}

namespace {

// The styles part: the number formats, and the format of each cell style (<cellXfs>).
class DateStylesHandler : public XmlHandler {
public:
    explicit DateStylesHandler(std::vector<bool>& dateStyles) : m_dateStyles(dateStyles) {}

    bool start(std::string_view name, std::string_view attributes, bool empty) override
    {
        const bool numFmt = name == "numFmt", xf = name == "xf" && m_inCellXfs;
        if (name == "cellXfs")
            m_inCellXfs = !empty;
        if (!numFmt && !xf)
            return true;
        int id = 0;
        QString code;
        std::string_view attribute, value;
        bool bad = false;
        while (nextAttribute(attributes, attribute, value, bad)) {
            if (attribute == "numFmtId") {
                id = QByteArray(value.data(), qsizetype(value.size())).trimmed().toInt();
            } else if (attribute == "formatCode" && numFmt) {
                const std::optional<QString> text = attributeText(value);
                if (!text)
                    return damaged();
                code = *text;
            }
        }
        if (bad)
            return damaged();
        if (numFmt)
            m_codes.insert(id, code);
        else
            m_xfFormats.append(id);
        return true;
    }

    bool end(std::string_view name) override
    {
        if (name == "cellXfs")
            m_inCellXfs = false;
        // At the part's end, so that every number format is known, wherever it stands.
        if (name == "styleSheet") {
            m_dateStyles.clear();
            m_dateStyles.reserve(size_t(m_xfFormats.size()));
            for (const int id : std::as_const(m_xfFormats))
                m_dateStyles.push_back(WorkbookReader::isDateFormat(id, m_codes.value(id)));
        }
        return true;
    }

    bool text(std::string_view) override { return true; }

private:
    bool damaged()
    {
        //: Why a workbook's styles cannot be read.
        error = Text::tr("a style holds a damaged attribute");
        return false;
    }

    std::vector<bool>& m_dateStyles;
    QHash<int, QString> m_codes;
    QList<int> m_xfFormats;
    bool m_inCellXfs = false;
};

} // namespace

std::unique_ptr<XmlHandler> dateStylesHandler(std::vector<bool>& dateStyles)
{
    return std::make_unique<DateStylesHandler>(dateStyles);
}

} // namespace WorkbookParts

bool WorkbookReader::isDateFormat(int builtinId, const QString& code)
{
    if (code.isEmpty())
        return (builtinId >= 14 && builtinId <= 22) || (builtinId >= 45 && builtinId <= 47);
    // Quoted text, escaped and padding characters and bracketed colours or conditions
    // carry no date part; elapsed-time brackets such as [h] do.
    QString bare;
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
