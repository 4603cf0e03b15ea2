/*
 * Writes a log's record set as an ADIF file in DataFiles and names those files. writeAdifLog takes
 * the name from AdifFileName, opens an AdifFileOutput and writes the header. It then walks the set
 * from its last row to its first, taking date and time from dataqso through stampOf and the other
 * fields from TextFields through AppendAdifFieldBytes. Each record goes through output.pass and
 * the file is made by commit; a failure at either clears the counts. WriteAdifFile maps the kind
 * code, picks the call or the log name, and tells the user the outcome through Prompts.
 */
#include "AdifExport.h"

#include "BusyGuard.h"
#include "ClassOM.h"
#include "LanguageText.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "RecordSet.h"
#include "SafeFileName.h"
#include "Windows1252.h"

#include <QCoreApplication>

#include <array>

namespace {
// This file's texts in the user's language.
struct Text {
    // Gives Text::tr the translation context AdifExport.
    Q_DECLARE_TR_FUNCTIONS(AdifExport)
};
} // namespace

namespace {

// Title of every message shown by WriteAdifFile.
const QString MessageTitle = QStringLiteral("Z.O.L.  Brennmoor Award");

// The record fields and the log-table columns they come from, in file order.
struct FieldSource {
    const char* tag;
    const char* column;
};
// Field order within each record, after the three date and time fields; BandField and WorkedField
// are indexes into this table.
constexpr std::array<FieldSource, 11> TextFields = {{
    {"CALL", "callsign"}, {"MODE", "modo"}, {"BAND", "banda"}, {"RST_SENT", "rsts"}, {"RST_RCVD", "rstr"},
    {"QSL_SENT", "qsls"}, {"QSL_RCVD", "qslr"}, {"COMMENT", "id_zol"}, {"QTH", "indirizzo"}, {"NAME", "nome"},
    {"WKD", "worked"},
}};
// BAND's entry, the only one passed 'm' as the last argument of AppendAdifFieldBytes.
constexpr int BandField = 2;
// WKD's entry, written only for the Listener kind.
constexpr int WorkedField = 10;

// Reads count decimal digits starting at from, so "2010" gives 2010, and returns false at the
// first non-digit. The caller must make sure that from + count lies within text.
bool digitsAt(QStringView text, qsizetype from, qsizetype count, int& number)
{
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
    char date[8]; // yyyymmdd
    char time[4]; // hhmm
};

// dataqso as stored, "yyyy-MM-dd HH:mm:ss" or a date alone; read by position, since parsing
// through QDateTime costs more than the rest of the row.
std::optional<QsoStamp> stampOf(QStringView text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    // For "2010-03-09 12:34:56": dashes at 4 and 7, year 2010, month 3, day 9, and the date must
    // exist in the calendar.
    if (text.size() < 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-')
        || !digitsAt(text, 0, 4, year) || !digitsAt(text, 5, 2, month) || !digitsAt(text, 8, 2, day)
        || !QDate::isValid(year, month, day))
        return std::nullopt;
    // Anything after the date must be a space or "T" followed by HH:mm. Seconds are neither read
    // nor checked, so "2010-03-09 12:34" is also accepted, while a text of 11 to 15 characters is
    // not.
    if (text.size() > 10) {
        const QChar separator = text[10];
        if (text.size() < 16 || (separator != QLatin1Char(' ') && separator != QLatin1Char('T'))
            || text[13] != QLatin1Char(':') || !digitsAt(text, 11, 2, hour) || !digitsAt(text, 14, 2, minute)
            || hour > 23 || minute > 59)
            return std::nullopt;
    }
    // Every character read above is a digit.
    QsoStamp stamp;
    // Skips the dashes: "2010-03-09" gives "20100309".
    static constexpr int DateFrom[8] = {0, 1, 2, 3, 5, 6, 8, 9};
    for (int i = 0; i < 8; ++i)
        stamp.date[i] = char(text[DateFrom[i]].unicode());
    static constexpr int TimeFrom[4] = {11, 12, 14, 15};
    // Skips the colon: "12:34" gives "1234", and a date alone gives "0000".
    for (int i = 0; i < 4; ++i)
        stamp.time[i] = text.size() > 10 ? char(text[TimeFrom[i]].unicode()) : '0';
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
    // Reached only by a value outside the three kinds.
    return std::nullopt;
}

QString UncarriedValuesText(qint64 count)
{
    return Text::tr("%n values held characters this file cannot carry; they were written with \"?\" in their place.",
                    nullptr, int(count));
}

AdifWriteResult writeAdifLog(RecordSet& rs, AdifKind kind, const QString& callOrLog)
{
    AdifWriteResult result;
    const std::optional<QString> name = AdifFileName(kind, callOrLog);
    if (!name) {
        // Activation files are named from the log name and the others from the operator's call,
        // hence the two texts.
        result.error = kind == AdifKind::Activation
            ? Text::tr("No ADIF file was written: the activation has no log name.")
            : Text::tr("No ADIF file was written: the operator profile has no call sign.");
        return result;
    }
    // Set before the open check, so even a failed result names where the file would have been.
    result.path = ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles), *name);
    if (!rs.isOpen()) {
        result.error = Text::tr("No ADIF file was written: the log is not open.");
        return result;
    }

    const bool withWorked = kind == AdifKind::Listener;
    std::array<QByteArray, TextFields.size()> tags;
    std::array<int, TextFields.size()> columns;
    // Tags such as "<CALL:" and the column indexes are made once rather than for each row.
    for (std::size_t i = 0; i < TextFields.size(); ++i) {
        tags[i] = QByteArray("<") + TextFields[i].tag + ':';
        columns[i] = rs.columnIndex(QString::fromLatin1(TextFields[i].column));
    }
    // -1 when the set has no dataqso column, and then every row gets empty date and time fields.
    const int dateColumn = rs.columnIndex(QStringLiteral("dataqso"));

    AdifFileOutput output(result.path);
    if (!output.open()) {
        result.error = Text::tr("The ADIF file was not saved.\r%1").arg(output.error());
        return result;
    }
    QByteArray& out = output.buffer();
    out.reserve(512 * 1024);
    out += Windows1252::encode(AdifHeaderLine);
    out += "\r\n<EOH>\r\n";

    bool written = true;
    // Runs from the last row to the first and stops at bof or at the first failed pass.
    for (rs.moveLast(); written && !rs.bof(); rs.movePrevious()) {
        // Under the window's busy guard a long log keeps its window painting.
        BusyGuard::stepInnermost();
        const RecordSet::Record row = rs.record();
        // An empty or unreadable date is written like any empty column: length 0.
        const std::optional<QsoStamp> stamp =
            dateColumn < 0 ? std::nullopt : stampOf(row.text(dateColumn));
        if (stamp) {
            // The one time is written as both TIME_ON and TIME_OFF.
            out += "<QSO_DATE:8>";
            out.append(stamp->date, 8);
            out += "<TIME_ON:4>";
            out.append(stamp->time, 4);
            out += "<TIME_OFF:4>";
            out.append(stamp->time, 4);
        } else {
            out += "<QSO_DATE:0><TIME_ON:0><TIME_OFF:0>";
        }
        for (std::size_t i = 0; i < TextFields.size(); ++i) {
            // WKD is skipped for every kind but Listener.
            if (i == WorkedField && !withWorked)
                continue;
            // An unknown column reads as null, like a column without a value.
            AppendAdifFieldBytes(out, tags[i], row.text(columns[i]), result.uncarried, i == BandField ? 'm' : 0);
        }
        out += "<EOR>\r\n\r\n";
        ++result.records;
        written = output.pass();
    }

    // The file is kept only if every row passed and commit succeeded; otherwise the counts are
    // zeroed so the result reports nothing written.
    if (!written || !output.commit()) {
        result.error = Text::tr("The ADIF file was not saved.\r%1").arg(output.error());
        result.records = 0;
        result.uncarried = 0;
    }
    return result;
}

void WriteAdifFile(RecordSet* rs, const QString& kind, const QString& logName)
{
    // A missing or closed set returns silently.
    if (!rs || !rs->isOpen())
        return;
    Prompts& prompts = Prompts::current();
    const std::optional<AdifKind> adifKind = AdifKindFromCode(kind);
    if (!adifKind) {
        prompts.message(Text::tr("No ADIF file was written: \"%1\" is no kind of log.").arg(kind),
                        Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    QString callOrLog = logName;
    // Hunter and Listener use the operator's call. Without a profile the call is empty, and
    // writeAdifLog reports that there is no call sign.
    if (*adifKind != AdifKind::Activation) {
        const std::optional<ClassOM>& profile = OperatorProfile();
        callOrLog = profile ? profile->CALL_OM : QString();
    }
    const AdifWriteResult result = writeAdifLog(*rs, *adifKind, callOrLog);
    // A complete file that lost characters gets a warning with the count; any other complete file
    // gets text 92; a failure shows its error.
    if (result.ok() && result.uncarried > 0)
        prompts.message(LanguageText(92) + QLatin1Char('\r') + UncarriedValuesText(result.uncarried),
                        Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
    else if (result.ok())
        prompts.message(LanguageText(92), Prompts::Icon::Information, Prompts::Buttons::Ok, MessageTitle);
    else
        prompts.message(result.error, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
}
