/*
 * Splits comma-separated text into records of fields in one pass over its characters. Three flags
 * carry the state: whether the parser is inside quotes, whether the current field was quoted, and
 * whether the record has begun. Line breaks inside quoted fields also advance the line count, so a
 * fault names the line it is on. The first fault ends the parse with a result that holds no
 * records.
 */
#include "CsvText.h"

#include <QCoreApplication>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(CsvText)
};
} // namespace

namespace {

// The result carries only the error and its line, so records read before the fault are dropped.
CsvParseResult failure(const QString& error, int line)
{
    CsvParseResult result;
    result.error = error;
    result.errorLine = line;
    return result;
}

} // namespace

CsvParseResult ParseCsv(const QString& text)
{
    CsvParseResult result;
    QStringList record;
    QString field;
    bool quoted = false;      // inside a quoted field
    bool wasQuoted = false;   // the field had quotes, so only a comma or line end may follow
    // Stays false on a line with no characters, so endRecord skips it. A line of just "," still
    // gives a record of two empty fields.
    bool recordStarted = false;
    int line = 1;
    int quoteLine = 0;

    const auto endField = [&] {
        record << field;
        field.clear();
        wasQuoted = false;
    };
    const auto endRecord = [&] {
        if (recordStarted) {
            endField();
            result.records << record;
        }
        record.clear();
        recordStarted = false;
    };

    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes adds one quote and skips the second one.
                if (i + 1 < length && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char(',')) {
            recordStarted = true;
            endField();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF counts as one line end, and a lone CR also ends a record.
            if (c == QLatin1Char('\r') && i + 1 < length && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRecord();
            ++line;
        } else if (wasQuoted) {
            return failure(Text::tr("Text after a closing quote on line %1").arg(line), line);
        } else if (c == QLatin1Char('"')) {
            if (!field.isEmpty())
                return failure(Text::tr("A quote inside an unquoted field on line %1").arg(line), line);
            quoted = true;
            recordStarted = true;
            quoteLine = line;
        } else {
            field += c;
            recordStarted = true;
        }
    }
    if (quoted)
        return failure(Text::tr("The quote opened on line %1 is never closed").arg(quoteLine), quoteLine);
    // A last record without a line end is still kept.
    endRecord();
    return result;
}
