/*
 * Turns the records of a dBASE log table into an ADIF file, ending each record with "<EOR>". On
 * the way it rewrites dates, times and bands into ADIF form and turns QSL "S" into "Y".
 * ConvertDbfTable first tries each record through AsciiLine, which writes the table's raw bytes
 * straight into a pending buffer when every field is ASCII. Otherwise it builds the line as text
 * through AppendDbfAdifLine and encodes it with appendEncoded. Both paths pass over a record that
 * has no readable date or an empty comment, and the buffer is flushed in pieces to a QSaveFile
 * that is committed after the last record.
 */
#include "DbfConversion.h"

#include "AdifExport.h"
#include "DbaseTable.h"
#include "FrequencyToBand.h"
#include "Windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <string>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(DbfConversion)
};
} // namespace

namespace {

// Indexed by DbfField, and in step with the column list passed to ConvertDbfTable, so its order
// must follow the DbfField enumeration; each entry pairs the ADIF tag with a second name.
const std::array<DbfFieldInfo, DbfFieldCount> Fields = {{
    {"QSO_DATE", "ComboQSO_DATE"},
    {"TIME_ON", "ComboTIME_ON"},
    {"TIME_OFF", "ComboTIME_OFF"},
    {"CALL", "ComboCALL"},
    {"MODE", "ComboMODE"},
    {"BAND", "ComboBAND"},
    {"RST_SENT", "ComboRST_SENT"},
    {"RST_RCVD", "ComboRST_RCVD"},
    {"QSL_SENT", "ComboQSL_SENT"},
    {"QSL_RCVD", "ComboQSL_RCVD"},
    {"COMMENT", "ComboZOL"},
    {"QTH", "ComboQTH"},
    {"NAME", "ComboNAME"},
}};

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

// Callers pass only digits, already checked with allDigits; "2010" gives 2010.
int number(QStringView digits)
{
    int value = 0;
    for (const QChar c : digits)
        value = value * 10 + (c.unicode() - '0');
    return value;
}

struct HourMinute {
    int hour;
    int minute;
};

// Expects an hour of 0-23 and a minute of 0-59, as timeOf guarantees, so each fits in two digits:
// 9:05 gives "0905".
QString hhmm(HourMinute time)
{
    const QChar digits[4] = {QLatin1Char(char('0' + time.hour / 10)), QLatin1Char(char('0' + time.hour % 10)),
                             QLatin1Char(char('0' + time.minute / 10)), QLatin1Char(char('0' + time.minute % 10))};
    return QString(digits, 4);
}

QString yyyymmdd(const QDate& date)
{
    QChar digits[8];
    int value = date.year();
    // Writes the lowest four digits of the year, then the month and the day as two digits each: 9
    // March 2010 gives "20100309".
    for (int i = 3; i >= 0; --i, value /= 10)
        digits[i] = QLatin1Char(char('0' + value % 10));
    digits[4] = QLatin1Char(char('0' + date.month() / 10));
    digits[5] = QLatin1Char(char('0' + date.month() % 10));
    digits[6] = QLatin1Char(char('0' + date.day() / 10));
    digits[7] = QLatin1Char(char('0' + date.day() % 10));
    return QString(digits, 8);
}

// The text before a time of day that follows a date: "09/03/2010 12:34" gives both parts.
struct DateAndTime {
    QStringView date;
    QStringView time;
};
DateAndTime splitDateTime(QStringView text)
{
    // A blank splits first, and only without one does a 'T' (as in "2010-03-09T12:34") separate
    // the time. Without either, the whole text is the date and the time is empty.
    const qsizetype gap = text.indexOf(QLatin1Char(' '));
    const qsizetype t = gap < 0 ? text.indexOf(QLatin1Char('T')) : gap;
    if (t < 0)
        return {text, {}};
    return {text.first(t), text.sliced(t + 1).trimmed()};
}

std::optional<QDate> dateOf(QStringView text)
{
    // Eight digits are read as YYYYMMDD; QDate rejects a day that does not exist, such as
    // "20100230".
    if (text.size() == 8 && allDigits(text)) {
        const QDate date(number(text.first(4)), number(text.sliced(4, 2)), number(text.sliced(6, 2)));
        return date.isValid() ? std::optional(date) : std::nullopt;
    }
    // The first separator that yields three all-digit parts decides. The year must have four
    // digits and stand either first ("2010-3-9") or last with the day first ("09/03/2010" is 9
    // March). Any other layout leaves the QDate null, which is not valid, so the result is
    // nullopt.
    for (const QChar separator : {QLatin1Char('-'), QLatin1Char('/'), QLatin1Char('.')}) {
        const QList<QStringView> parts = text.split(separator);
        if (parts.size() != 3 || !allDigits(parts[0]) || !allDigits(parts[1]) || !allDigits(parts[2]))
            continue;
        QDate date;
        if (parts[0].size() == 4 && parts[1].size() <= 2 && parts[2].size() <= 2)
            date = QDate(number(parts[0]), number(parts[1]), number(parts[2]));
        else if (parts[0].size() <= 2 && parts[1].size() <= 2 && parts[2].size() == 4)
            date = QDate(number(parts[2]), number(parts[1]), number(parts[0]));
        return date.isValid() ? std::optional(date) : std::nullopt;
    }
    return std::nullopt;
}

// "12:34" or "12:34:56" (one-digit hours allowed), or three or four digits as HHMM.
std::optional<HourMinute> timeOf(QStringView text)
{
    int hour = -1, minute = -1;
    // Three or four digits are read as HHMM, with the hour taken from whatever precedes the last
    // two: "934" is 9:34.
    if ((text.size() == 3 || text.size() == 4) && allDigits(text)) {
        hour = number(text.first(text.size() - 2));
        minute = number(text.last(2));
    } else if (text.size() == 5 && text[2] == QLatin1Char(':') && allDigits(text.first(2)) && allDigits(text.last(2))) {
        hour = number(text.first(2));
        minute = number(text.last(2));
    } else {
        // The general form has one or two hour digits, two minute digits and an optional two
        // second digits; the seconds are checked but ignored, so "12:34:56" gives 12:34.
        const QList<QStringView> parts = text.split(QLatin1Char(':'));
        if ((parts.size() == 2 || parts.size() == 3) && parts[0].size() <= 2 && parts[1].size() == 2
            && allDigits(parts[0]) && allDigits(parts[1])
            && (parts.size() == 2 || (parts[2].size() == 2 && allDigits(parts[2])))) {
            hour = number(parts[0]);
            minute = number(parts[1]);
        }
    }
    // Hour and minute are still -1 when no form matched, so this one test rejects both unreadable
    // text and out-of-range values such as "2460".
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    return HourMinute{hour, minute};
}

// A time of day, or the time of a date-time; midnight for a date alone.
std::optional<HourMinute> timeOfField(QStringView trimmed)
{
    // A bare time wins over a date-time. A text with an unreadable date, or with a readable date
    // but an unreadable time, gives nullopt.
    if (const std::optional<HourMinute> time = timeOf(trimmed))
        return time;
    const DateAndTime parts = splitDateTime(trimmed);
    if (!dateOf(parts.date))
        return std::nullopt;
    if (parts.time.isEmpty())
        return HourMinute{0, 0};
    return timeOf(parts.time);
}

// The call before its first separator, the whole text when that leaves nothing.
template <typename View>
View callPart(View text)
{
    // Separators are tried in this order, not by where they stand in the text: "X1Y-5/P" gives
    // "X1Y-5". The first one present decides, and when it is the first character the text comes
    // back whole.
    for (const char separator : {'/', '\\', '-', '_'}) {
        const qsizetype at = text.indexOf(separator);
        if (at < 0)
            continue;
        return at > 0 ? text.first(at) : text;
    }
    return text;
}

// Digits with at most one point, blanks skipped wherever they stand; 0 when the text starts
// with no digit.
double leadingNumber(const QString& text)
{
    // "14.070 MHz" gives 14.07 and "1 4.5" gives 14.5. A point counts only after a digit, and a
    // second point or any other character ends the number.
    QString digits;
    bool point = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        if (isDigit(c)) {
            digits += c;
        } else if (c == QLatin1Char('.') && !point && !digits.isEmpty()) {
            point = true;
            digits += c;
        } else {
            break;
        }
    }
    return digits.isEmpty() ? 0.0 : digits.toDouble();
}

// A sign, digits and at most one point, blanks around them allowed.
bool isNumber(const QString& text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    qsizetype i = 0;
    // One leading sign is allowed. A text made of only a sign or only a point holds no digit and
    // gives false, as does an empty text.
    if (i < trimmed.size() && (trimmed[i] == QLatin1Char('-') || trimmed[i] == QLatin1Char('+')))
        ++i;
    bool digit = false, point = false;
    for (; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (isDigit(c))
            digit = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

QString plainDecimal(double value)
{
    // Six decimals are written, then trailing zeros and a bare point are removed: 14.07 gives
    // "14.07" and 20 gives "20".
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// The code page's bytes of a text; most lines are plain ASCII and are copied as they stand.
void appendEncoded(QByteArray& bytes, const QString& text)
{
    const char16_t* chars = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    bool ascii = true;
    // Stops at the first character at or above 0x80; such a text goes to Windows1252::encode
    // whole.
    for (qsizetype i = 0; i < size && ascii; ++i)
        ascii = chars[i] < 0x80;
    if (!ascii) {
        bytes += Windows1252::encode(text);
        return;
    }
    const qsizetype at = bytes.size();
    // Each UTF-16 unit below 0x80 has the same value as its byte, so the array is grown once and
    // each unit is narrowed in place.
    bytes.resize(at + size);
    char* out = bytes.data() + at;
    for (qsizetype i = 0; i < size; ++i)
        out[i] = char(chars[i]);
}

// A record's line written straight from the table's bytes where every field is ASCII alone,
// as most are: the bytes its texts' line encodes to, with no text made per field.
class AsciiLine {
public:
    // Written means the line is in the buffer. PassedOver means the record fails the date or
    // comment rule and nothing was written. NotAscii means the caller must build the line from
    // text instead, and the buffer is as it was before the call.
    enum Outcome { Written, PassedOver, NotAscii };

    explicit AsciiLine(std::string& out) : m_out(out) {}

    Outcome append(const std::array<QByteArrayView, DbfFieldCount>& fields)
    {
        std::array<QByteArrayView, DbfFieldCount> v;
        // A byte above ASCII in any field sends the whole record to the text path before anything
        // is written.
        for (int i = 0; i < DbfFieldCount; ++i) {
            if (!trimmedAscii(fields[i], v[i]))
                return NotAscii;
        }
        const auto field = [&v](DbfField f) { return v[std::size_t(f)]; };

        // The parsers read texts: these few fields are widened where they stand.
        // A dBASE date's digits are written as they stand, once they make a day.
        char digits[8];
        const QByteArrayView dateBytes = field(DbfField::QsoDate);
        // The usual dBASE form of eight digits skips the text parsers, but it is still checked as
        // a real day, just as dateOf would check it.
        if (dateBytes.size() == 8 && std::all_of(dateBytes.begin(), dateBytes.end(), isAsciiDigit)) {
            if (!QDate::isValid(digitsValue(dateBytes.first(4)), digitsValue(dateBytes.sliced(4, 2)),
                                digitsValue(dateBytes.sliced(6, 2))))
                return PassedOver;
            std::copy(dateBytes.begin(), dateBytes.end(), digits);
        } else {
            // Other layouts go through dateOf. A field longer than the 64-character buffer cannot
            // be widened and goes to the text path.
            char16_t dateChars[64];
            const std::optional<QStringView> dateText = widened(dateBytes, dateChars);
            if (!dateText)
                return NotAscii;
            const std::optional<QDate> date = dateOf(splitDateTime(*dateText).date);
            if (!date)
                return PassedOver;
            int value = date->year();
            for (int i = 3; i >= 0; --i, value /= 10)
                digits[i] = char('0' + value % 10);
            digits[4] = char('0' + date->month() / 10);
            digits[5] = char('0' + date->month() % 10);
            digits[6] = char('0' + date->day() / 10);
            digits[7] = char('0' + date->day() % 10);
        }
        // Same rule as AppendDbfAdifLine: a record with no comment gives no line.
        if (field(DbfField::Comment).isEmpty())
            return PassedOver;

        // Marks where this record's text begins, so a later NotAscii can cut the buffer back; no
        // half-written record is left for the text path to write again.
        const std::size_t start = m_out.size();
        put("<QSO_DATE:", QByteArrayView(digits, 8));
        for (const DbfField f : {DbfField::TimeOn, DbfField::TimeOff}) {
            char16_t timeChars[64];
            const std::optional<QStringView> timeText = widened(field(f), timeChars);
            if (!timeText) {
                m_out.resize(start);
                return NotAscii;
            }
            const std::optional<HourMinute> time = timeOfField(*timeText);
            // An unreadable time still writes its tag, with length 0 and the four clock characters
            // left out.
            const char clock[4] = {char('0' + (time ? time->hour / 10 : 0)), char('0' + (time ? time->hour % 10 : 0)),
                                  char('0' + (time ? time->minute / 10 : 0)),
                                  char('0' + (time ? time->minute % 10 : 0))};
            if (f == DbfField::TimeOn)
                put("<TIME_ON:", QByteArrayView(clock, time ? 4 : 0));
            else
                put("<TIME_OFF:", QByteArrayView(clock, time ? 4 : 0));
        }
        put("<CALL:", callPart(field(DbfField::Call)));
        put("<MODE:", field(DbfField::Mode));

        char16_t bandChars[64];
        const std::optional<QStringView> bandText = widened(field(DbfField::Band), bandChars);
        if (!bandText) {
            m_out.resize(start);
            return NotAscii;
        }
        // DbfBand takes a QString. fromRawData wraps the stack buffer without copying, and band is
        // used only while bandChars lives.
        const QString band = DbfBand(QString::fromRawData(reinterpret_cast<const QChar*>(bandText->utf16()),
                                                          bandText->size()));
        m_out += "<BAND:";
        // The length counts the 'm' that is appended after the band: band "20" gives
        // "<BAND:3>20m".
        number(band.size() + 1);
        m_out += '>';
        for (const QChar c : band)
            m_out += char(c.unicode()); // digits and a point
        m_out += 'm';

        put("<RST_SENT:", field(DbfField::RstSent));
        put("<RST_RCVD:", field(DbfField::RstRcvd));
        // As in DbfQsl, every 'S' becomes 'Y'; the length is unchanged because one byte replaces
        // one byte.
        putQsl("<QSL_SENT:", field(DbfField::QslSent));
        putQsl("<QSL_RCVD:", field(DbfField::QslRcvd));
        put("<COMMENT:", field(DbfField::Comment));
        put("<QTH:", field(DbfField::Qth));
        put("<NAME:", field(DbfField::Name));
        // Every record ends with two CRLFs, which the text path also appends.
        m_out += "<EOR>\r\n\r\n";
        return Written;
    }

private:
    // Trimmed as a text is trimmed; false for a byte above ASCII.
    static bool trimmedAscii(QByteArrayView bytes, QByteArrayView& trimmed)
    {
        for (const char c : bytes) {
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
        }
        // A blank is a space or any character from tab through carriage return: tab, line feed,
        // vertical tab, form feed and carriage return.
        const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        qsizetype begin = 0, end = bytes.size();
        while (begin < end && blank(bytes[begin]))
            ++begin;
        while (end > begin && blank(bytes[end - 1]))
            --end;
        trimmed = bytes.sliced(begin, end - begin);
        return true;
    }

    template <std::size_t N>
    static std::optional<QStringView> widened(QByteArrayView ascii, char16_t (&chars)[N])
    {
        // A field longer than the buffer gives nullopt, which the callers turn into NotAscii.
        if (std::size_t(ascii.size()) > N)
            return std::nullopt;
        for (qsizetype i = 0; i < ascii.size(); ++i)
            chars[i] = char16_t(ascii[i]);
        return QStringView(chars, ascii.size());
    }

    void number(qsizetype n)
    {
        char digits[24];
        int count = 0;
        // A do-while, so that 0 still writes "0". The digits come out lowest first and are written
        // back in reverse.
        do {
            digits[count++] = char('0' + n % 10);
            n /= 10;
        } while (n > 0);
        while (count > 0)
            m_out += digits[--count];
    }

    static bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

    static int digitsValue(QByteArrayView digits)
    {
        int value = 0;
        for (const char c : digits)
            value = value * 10 + (c - '0');
        return value;
    }

    // `opening` is "<TAG:".
    template <std::size_t N>
    void put(const char (&opening)[N], QByteArrayView value)
    {
        // N counts the literal's terminating NUL, hence N - 1: "<CALL:" writes its six characters.
        m_out.append(opening, N - 1);
        number(value.size());
        m_out += '>';
        m_out.append(value.data(), std::size_t(value.size()));
    }

    template <std::size_t N>
    void putQsl(const char (&opening)[N], QByteArrayView value)
    {
        m_out.append(opening, N - 1);
        number(value.size());
        m_out += '>';
        for (const char c : value)
            m_out += c == 'S' ? 'Y' : c;
    }

    std::string& m_out;
};

} // namespace

const std::array<DbfFieldInfo, DbfFieldCount>& DbfFields()
{
    return Fields;
}

std::optional<QDate> DbfDate(const QString& text)
{
    // Only the part before any time of day is read, so "09/03/2010 12:34" gives 9 March 2010.
    return dateOf(splitDateTime(QStringView(text).trimmed()).date);
}

QString DbfTime(const QString& text)
{
    const std::optional<HourMinute> time = timeOfField(QStringView(text).trimmed());
    // The result is HHMM or empty: "9:05" gives "0905" and "2010-03-09" gives "0000".
    return time ? hhmm(*time) : QString();
}

QString DbfCall(const QString& text)
{
    QString call = callPart(QStringView(text)).toString();
    // U+00D8 becomes the digit 0. The ASCII path needs no such step, because that character is
    // never ASCII.
    call.replace(QChar(0x00D8), QLatin1Char('0'));
    return call;
}

QString DbfBand(const QString& text)
{
    // A band column of another logger holds the band in metres as often as the frequency;
    // a whole number that names a band is that band ("15" is 15 m, not 15 MHz).
    static const QStringList metres = {QStringLiteral("2"),  QStringLiteral("6"),   QStringLiteral("10"),
                                       QStringLiteral("12"), QStringLiteral("15"),  QStringLiteral("17"),
                                       QStringLiteral("20"), QStringLiteral("30"),  QStringLiteral("40"),
                                       QStringLiteral("80"), QStringLiteral("160")};
    const QString trimmed = text.trimmed();
    // The comparison uses the trimmed text, so " 20 " is taken as a band and comes back as "20"
    // without its blanks.
    if (metres.contains(trimmed))
        return trimmed;
    // A pure number that does not name a band is handed to FrequencyToBand. Anything else keeps
    // only its leading number, so "20m" gives "20" and "14.070 MHz" gives "14.07".
    if (isNumber(text))
        return FrequencyToBand(text);
    return plainDecimal(leadingNumber(text));
}

QString DbfQsl(const QString& text)
{
    QString qsl = text;
    qsl.replace(QLatin1Char('S'), QLatin1Char('Y'));
    return qsl;
}

bool AppendDbfAdifLine(QString& line, const DbfValues& values)
{
    const auto value = [&values](DbfField field) -> const QString& { return values[std::size_t(field)]; };
    const std::optional<QDate> date = DbfDate(value(DbfField::QsoDate));
    // A record without a readable date, or with an empty comment, adds nothing to line and returns
    // false; ConvertDbfTable counts it as passed over.
    if (!date || value(DbfField::Comment).isEmpty())
        return false;

    // Built once from Fields, so the tag texts are not made again for every record.
    static const std::array<QString, DbfFieldCount> tags = [] {
        std::array<QString, DbfFieldCount> names;
        for (int i = 0; i < DbfFieldCount; ++i)
            names[i] = QString::fromLatin1(Fields[i].tag);
        return names;
    }();
    const auto append = [&line](DbfField field, const QString& text) {
        AppendAdifField(line, tags[std::size_t(field)], text);
    };
    append(DbfField::QsoDate, yyyymmdd(*date));
    append(DbfField::TimeOn, DbfTime(value(DbfField::TimeOn)));
    append(DbfField::TimeOff, DbfTime(value(DbfField::TimeOff)));
    append(DbfField::Call, DbfCall(value(DbfField::Call)));
    append(DbfField::Mode, value(DbfField::Mode));
    // DbfBand gives the number alone, and the appended 'm' turns "20" into "20m".
    append(DbfField::Band, DbfBand(value(DbfField::Band)) + QLatin1Char('m'));
    append(DbfField::RstSent, value(DbfField::RstSent));
    append(DbfField::RstRcvd, value(DbfField::RstRcvd));
    append(DbfField::QslSent, DbfQsl(value(DbfField::QslSent)));
    append(DbfField::QslRcvd, DbfQsl(value(DbfField::QslRcvd)));
    append(DbfField::Comment, value(DbfField::Comment));
    append(DbfField::Qth, value(DbfField::Qth));
    append(DbfField::Name, value(DbfField::Name));
    // No line break is added here; ConvertDbfTable adds it after encoding.
    line += QLatin1String("<EOR>");
    return true;
}

std::optional<QString> DbfAdifLine(const DbfValues& values)
{
    QString line;
    if (!AppendDbfAdifLine(line, values))
        return std::nullopt;
    return line;
}

std::optional<QString> DbfOutputPath(const QString& folder, const QString& call)
{
    // No path is given when AdifFileName returns no name for this call.
    const std::optional<QString> name = AdifFileName(AdifKind::Hunter, call);
    if (!name)
        return std::nullopt;
    return QDir(folder).filePath(*name);
}

DbfConversionResult ConvertDbfTable(const DbaseTable& table, const DbfValues& columns, const QString& outputPath,
                                    const std::function<void()>& step)
{
    DbfConversionResult result;
    QSaveFile file(outputPath);
    // On any write failure the count of written records is set to 0 and the error names the file.
    // The QSaveFile is not committed, so the target file is left as it was.
    const auto failed = [&] {
        result.error = Text::tr("The ADIF file %1 could not be written: %2")
                           .arg(QDir::toNativeSeparators(outputPath), file.errorString());
        result.written = 0;
        return result;
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed();

    std::array<int, DbfFieldCount> fieldIndex{};
    // Looked up once per conversion: columns holds each field's table column, in the order of
    // Fields.
    for (int i = 0; i < DbfFieldCount; ++i)
        fieldIndex[i] = table.fieldIndex(columns[i]);

    // Written in pieces, so that a large table never needs its whole file in memory.
    std::string pending;
    // The buffer is flushed at 256 KiB, and the 4096 bytes reserved beyond that give a record that
    // crosses the mark room before the flush.
    constexpr std::size_t FlushAt = 1 << 18;
    pending.reserve(FlushAt + 4096);
    {
        QByteArray header;
        appendEncoded(header, AdifHeaderLine + QLatin1String("\r\n<EOH>\r\n"));
        pending.append(header.constData(), std::size_t(header.size()));
    }
    const auto flush = [&] {
        // True only if every byte was written. The buffer is emptied either way, and the caller
        // stops on false.
        const bool whole = file.write(pending.data(), qint64(pending.size())) == qint64(pending.size());
        pending.clear();
        return whole;
    };

    AsciiLine ascii(pending);
    const bool asciiAsItself = table.asciiAsItself();
    std::array<QByteArrayView, DbfFieldCount> fields;
    DbfValues values;
    QString line; // one buffer for every line, so its room is made once
    QByteArray encoded;
    for (int record = 0; record < table.recordCount(); ++record) {
        // step runs once for each record, before that record is read.
        if (step)
            step();
        AsciiLine::Outcome outcome = AsciiLine::NotAscii;
        // The byte path is tried only when the table reports asciiAsItself. Otherwise every record
        // starts as NotAscii and takes the text path.
        if (asciiAsItself) {
            for (int i = 0; i < DbfFieldCount; ++i)
                fields[i] = table.bytes(record, fieldIndex[i]);
            outcome = ascii.append(fields);
        }
        if (outcome == AsciiLine::NotAscii) {
            for (int i = 0; i < DbfFieldCount; ++i)
                values[i] = table.text(record, fieldIndex[i]);
            line.clear();
            // The text path applies the same rules as AsciiLine, building the line as text and
            // then encoding it, and ends it with the same two CRLFs.
            if (AppendDbfAdifLine(line, values)) {
                encoded.clear();
                appendEncoded(encoded, line);
                encoded += "\r\n\r\n";
                pending.append(encoded.constData(), std::size_t(encoded.size()));
                outcome = AsciiLine::Written;
            } else {
                outcome = AsciiLine::PassedOver;
            }
        }
        if (outcome == AsciiLine::PassedOver) {
            ++result.passedOver;
            continue;
        }
        ++result.written;
        // Flushed only after a written record has carried the buffer past FlushAt.
        if (pending.size() >= FlushAt && !flush())
            return failed();
    }
    // The last partial piece is written first, then commit replaces the target file.
    if (!flush() || !file.commit())
        return failed();
    return result;
}
