/*
 * Writes a log's record set as an ADIF file in the program's data folder and tells the user the
 * outcome. WriteAdifFile turns a one-letter kind into an AdifKind and picks either the
 * activation's log name or the operator's call for the file name. It then hands over to
 * writeAdifLog, which walks the rows from last to first and builds the whole text in memory: the
 * header, then for each row QSO_DATE, TIME_ON and TIME_OFF from dataqso, followed by the columns
 * listed in TextFields. The text is saved in one write, and any failure comes back as the result's
 * error.
 */
#include "AdifWriter.h"

#include "BusyGuard.h"
#include "ClassOM.h"
#include "LanguageText.h"
#include "OwnText.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "RecordSet.h"
#include "SafeFileName.h"
#include "TextFile.h"

#include <array>

namespace {

const QString MessageTitle = QStringLiteral("Z.O.L.  Brennmoor Award");

// The record fields and the log-table columns they come from, in file order.
struct FieldSource {
    const char* tag;
    const char* column;
};
// The position in this list is the position in the file. BandField and WorkedField index into it,
// so they must move along with any reordering.
constexpr std::array<FieldSource, 11> TextFields = {{
    {"CALL", "callsign"}, {"MODE", "modo"}, {"BAND", "banda"}, {"RST_SENT", "rsts"}, {"RST_RCVD", "rstr"},
    {"QSL_SENT", "qsls"}, {"QSL_RCVD", "qslr"}, {"COMMENT", "id_zol"}, {"QTH", "indirizzo"}, {"NAME", "nome"},
    {"WKD", "worked"},
}};
// BAND values get an "m" appended when written.
constexpr int BandField = 2;
// WKD is written only in listener logs.
constexpr int WorkedField = 10;

// Characters as the file holds them: the code page writes one "?" for a surrogate pair.
qsizetype writtenLength(const QString& value)
{
    // A surrogate pair is one character in the file, so the length drops by one for each pair: "A"
    // plus one such pair is 3 UTF-16 units and writes a length of 2.
    qsizetype length = value.size();
    for (qsizetype i = 0; i + 1 < value.size(); ++i) {
        if (value[i].isHighSurrogate() && value[i + 1].isLowSurrogate()) {
            --length;
            ++i;
        }
    }
    return length;
}

void appendNumber(QString& line, qsizetype number)
{
    char digits[24];
    int count = 0;
    // Digits come out least significant first and are appended in reverse order. The do-while
    // writes "0" for zero, which is the length an empty value needs.
    do {
        digits[count++] = char('0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (count > 0)
        line += QLatin1Char(digits[--count]);
}

bool digitsAt(QStringView text, qsizetype from, qsizetype count, int& number)
{
    // Reads count decimal digits starting at `from` into number, returning false at the first
    // non-digit. Callers check the text length before calling.
    number = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    return true;
}

struct QsoStamp {
    QString date; // yyyymmdd
    QString time; // hhmm
};

// dataqso as stored, "yyyy-MM-dd HH:mm:ss" or a date alone; read by position, since parsing
// through QDateTime costs more than the rest of the row.
std::optional<QsoStamp> stampOf(QStringView text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    // Needs at least "yyyy-MM-dd", with dashes at positions 4 and 7, forming a real calendar date;
    // anything else counts as no stamp.
    if (text.size() < 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-')
        || !digitsAt(text, 0, 4, year) || !digitsAt(text, 5, 2, month) || !digitsAt(text, 8, 2, day)
        || !QDate::isValid(year, month, day))
        return std::nullopt;
    if (text.size() > 10) {
        const QChar separator = text[10];
        // After the date, either ' ' or 'T' may separate the time, and at least "HH:mm" must
        // follow. A text of 11 to 15 characters is therefore refused, and seconds are never read.
        if (text.size() < 16 || (separator != QLatin1Char(' ') && separator != QLatin1Char('T'))
            || text[13] != QLatin1Char(':') || !digitsAt(text, 11, 2, hour) || !digitsAt(text, 14, 2, minute)
            || hour > 23 || minute > 59)
            return std::nullopt;
    }
    QsoStamp stamp;
    stamp.date.reserve(8);
    // "yyyy-MM-dd HH:mm:ss" yields the date yyyyMMdd and the time HHmm.
    stamp.date.append(text.first(4)).append(text.sliced(5, 2)).append(text.sliced(8, 2));
    if (text.size() > 10) {
        stamp.time.reserve(4);
        stamp.time.append(text.sliced(11, 2)).append(text.sliced(14, 2));
    } else {
        // A date alone is written with a time of midnight.
        stamp.time = QStringLiteral("0000");
    }
    return stamp;
}

} // namespace

std::optional<AdifKind> AdifKindFromCode(const QString& code)
{
    if (code == QLatin1String("H"))
        return AdifKind::Hunter;
    if (code == QLatin1String("S"))
        return AdifKind::Listener;
    if (code == QLatin1String("E"))
        return AdifKind::Activation;
    // Any other code, including lower-case letters, is no kind.
    return std::nullopt;
}

std::optional<QString> AdifFileName(AdifKind kind, const QString& callOrLog)
{
    const std::optional<QString> safe = SafeFileName(callOrLog);
    if (!safe)
        return std::nullopt;
    switch (kind) {
    case AdifKind::Hunter:
        return *safe + QStringLiteral("_ZOLH.ADI");
    case AdifKind::Listener:
        return *safe + QStringLiteral("_ZOLSWL.ADI");
    case AdifKind::Activation:
        return *safe + QStringLiteral(".ADI");
    }
    // Reached only for a value outside the three kinds.
    return std::nullopt;
}

void AppendAdifField(QString& line, const QString& tag, const QString& value)
{
    line += QLatin1Char('<');
    line += tag;
    line += QLatin1Char(':');
    // The length counts characters as they are written, not UTF-16 units.
    appendNumber(line, writtenLength(value));
    line += QLatin1Char('>');
    line += value;
}

AdifWriteResult writeAdifLog(RecordSet& rs, AdifKind kind, const QString& callOrLog)
{
    AdifWriteResult result;
    const std::optional<QString> name = AdifFileName(kind, callOrLog);
    if (!name) {
        result.error = kind == AdifKind::Activation
            ? OwnText("No ADIF file was written: the activation has no log name.")
            : OwnText("No ADIF file was written: the operator profile has no call sign.");
        return result;
    }
    // The path is set before the log check, so a result that fails at that check still says where
    // the file would have gone.
    result.path = ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles), *name);
    if (!rs.isOpen()) {
        result.error = OwnText("No ADIF file was written: the log is not open.");
        return result;
    }

    const bool withWorked = kind == AdifKind::Listener;
    std::array<QString, TextFields.size()> tags;
    std::array<int, TextFields.size()> columns;
    for (std::size_t i = 0; i < TextFields.size(); ++i) {
        tags[i] = QString::fromLatin1(TextFields[i].tag);
        columns[i] = rs.columnIndex(QString::fromLatin1(TextFields[i].column));
    }
    const int dateColumn = rs.columnIndex(QStringLiteral("dataqso"));
    const QString dateTag = QStringLiteral("QSO_DATE");
    const QString timeOnTag = QStringLiteral("TIME_ON");
    const QString timeOffTag = QStringLiteral("TIME_OFF");

    QString text;
    // Sized at about 260 characters a row, so the text seldom has to grow while it is built.
    text.reserve(qsizetype(rs.recordCount()) * 260 + 100);
    text += AdifHeaderLine;
    text += QLatin1String("\r\n<EOH>\r\n");

    // Rows are written from the last to the first, so the file's order is the reverse of the
    // record set's order.
    for (rs.moveLast(); !rs.bof(); rs.movePrevious()) {
        // Under the window's busy guard a long log keeps its window painting.
        BusyGuard::stepInnermost();
        const RecordSet::Record row = rs.record();
        // An empty or unreadable date is written like any empty column: length 0.
        const std::optional<QsoStamp> stamp =
            dateColumn < 0 ? std::nullopt : stampOf(row.text(dateColumn));
        AppendAdifField(text, dateTag, stamp ? stamp->date : QString());
        AppendAdifField(text, timeOnTag, stamp ? stamp->time : QString());
        // TIME_OFF repeats TIME_ON, because dataqso holds only one time.
        AppendAdifField(text, timeOffTag, stamp ? stamp->time : QString());
        for (std::size_t i = 0; i < TextFields.size(); ++i) {
            if (i == WorkedField && !withWorked)
                continue;
            // An unknown column reads as null, like a column without a value.
            QString value = row.text(columns[i]);
            // BAND gets the "m" even when the column is empty.
            if (i == BandField)
                value += QLatin1Char('m');
            AppendAdifField(text, tags[i], value);
        }
        text += QLatin1String("<EOR>\r\n\r\n");
        ++result.records;
    }

    const TextWriteResult written = TextFile::writeText(result.path, text);
    if (!written.ok()) {
        result.error = OwnText("The ADIF file was not saved.\r%1").arg(written.error);
        // Nothing was saved, so no records are counted.
        result.records = 0;
    }
    return result;
}

void WriteAdifFile(RecordSet* rs, const QString& kind, const QString& logName)
{
    // A missing or closed record set returns without any message.
    if (!rs || !rs->isOpen())
        return;
    Prompts& prompts = Prompts::current();
    const std::optional<AdifKind> adifKind = AdifKindFromCode(kind);
    if (!adifKind) {
        prompts.message(OwnText("No ADIF file was written: \"%1\" is no kind of log.").arg(kind),
                        Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    QString callOrLog = logName;
    // Hunter and listener files are named after the operator's call; with no profile, the call is
    // empty.
    if (*adifKind != AdifKind::Activation) {
        const std::optional<ClassOM>& profile = OperatorProfile();
        callOrLog = profile ? profile->CALL_OM : QString();
    }
    const AdifWriteResult result = writeAdifLog(*rs, *adifKind, callOrLog);
    // Success shows language text 92, and any failure shows the error the writer gave.
    if (result.ok())
        prompts.message(LanguageText(92), Prompts::Icon::Information, Prompts::Buttons::Ok, MessageTitle);
    else
        prompts.message(result.error, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
}
