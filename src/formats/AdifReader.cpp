#include "AdifReader.h"

#include "FrequencyToBand.h"
#include "RegularFile.h"
#include "Windows1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>

#include <sys/stat.h>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(AdifReader)
};
} // namespace

namespace {

constexpr qsizetype LongestLength = 32767;

// One data specifier: "<NAME:LENGTH[:TYPE]>" for a field, "<NAME>" for a marker (EOR, EOH).
struct Specifier {
    qsizetype name = 0, nameSize = 0;
    qsizetype length = -1; // -1: a marker; 0: an empty or unusable length
    qsizetype valueFrom = 0;
    // A length above the limit: the value is empty, but this many bytes after the ">" are
    // still its own and are passed over (the text of a long note is no markup).
    qsizetype passOver = 0;
};

template <typename Char>
bool isNameCharacter(Char c)
{
    return c > ' ' && c < 0x7F && c != '<' && c != '>' && c != ':';
}

// The specifier whose "<" stands at `at`, or none when the text there is no specifier.
template <typename Char>
std::optional<Specifier> specifierAt(const Char* data, qsizetype n, qsizetype at)
{
    Specifier spec;
    qsizetype i = at + 1;
    spec.name = i;
    while (i < n && isNameCharacter(data[i]))
        ++i;
    spec.nameSize = i - spec.name;
    if (spec.nameSize == 0 || i >= n)
        return std::nullopt;
    if (data[i] == '>') {
        spec.valueFrom = i + 1;
        return spec;
    }
    if (data[i] != ':')
        return std::nullopt;
    const qsizetype digitsFrom = ++i;
    qsizetype length = 0;
    for (; i < n && data[i] >= '0' && data[i] <= '9'; ++i) {
        // No value runs past the end of the text: past it (and the limit), stop the count.
        if (length <= qMax(n, LongestLength))
            length = length * 10 + (data[i] - '0');
    }
    if (i == digitsFrom)
        return std::nullopt;
    // A type indicator may follow the length; a "<" before the ">" means this was no tag.
    while (i < n && data[i] != '>' && data[i] != '<')
        ++i;
    if (i >= n || data[i] != '>')
        return std::nullopt;
    spec.length = length > LongestLength ? 0 : length;
    spec.passOver = length > LongestLength ? length : 0;
    spec.valueFrom = i + 1;
    return spec;
}

template <typename Char>
bool nameIs(const Char* data, const Specifier& spec, const char* upper)
{
    const qsizetype size = qsizetype(std::strlen(upper));
    if (spec.nameSize != size)
        return false;
    for (qsizetype k = 0; k < size; ++k) {
        Char c = data[spec.name + k];
        if (c >= 'a' && c <= 'z')
            c = Char(c - ('a' - 'A'));
        if (c != Char(upper[k]))
            return false;
    }
    return true;
}

// The walk over one record's fields that the file's bytes and a record text both go through:
// each field in turn, from `from` to `to`, `valueEnd(spec)` saying where its value ends and
// `passOverEnd(spec)` where a value too long to keep does; `field(spec, end)` is true to stop.
template <typename Char, typename ValueEnd, typename PassOverEnd, typename Field>
void walkFields(const Char* data, qsizetype n, qsizetype from, qsizetype to, const ValueEnd& valueEnd,
                const PassOverEnd& passOverEnd, const Field& field)
{
    qsizetype pos = from;
    while (pos < to) {
        const Char* hit = std::char_traits<Char>::find(data + pos, size_t(to - pos), Char('<'));
        if (!hit)
            break;
        const qsizetype at = hit - data;
        const std::optional<Specifier> spec = specifierAt(data, n, at);
        if (!spec) {
            pos = at + 1;
            continue;
        }
        pos = spec->valueFrom;
        if (spec->length < 0)
            continue;
        const qsizetype end = spec->passOver > 0 ? passOverEnd(*spec) : valueEnd(*spec);
        if (field(*spec, end))
            return;
        pos = end;
    }
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

class Scanner {
public:
    explicit Scanner(QByteArrayView bytes, bool utf8 = false)
        : m_data(bytes.data())
        , m_n(qMin(bytes.size(), qsizetype(std::numeric_limits<qint32>::max())))
        , m_utf8(utf8)
    {
    }

    // Where each record lies. Only the ranges are kept: the fields are found again when a
    // record is read, so a large file costs a few bytes per record here, not per field.
    AdifScan run()
    {
        AdifScan scan;
        if (m_n == 0)
            return scan;
        qsizetype pos = 0;
        if (m_n >= 3 && std::memcmp(m_data, "\xEF\xBB\xBF", 3) == 0)
            pos = 3;
        scan.utf8 = m_utf8 = IsUtf8WithNonAscii(QByteArrayView(m_data + pos, m_n - pos));

        // Most files hold no NUL at all: only then is each value looked at.
        const bool anyNul = std::memchr(m_data + pos, 0, size_t(m_n - pos)) != nullptr;
        bool recordNul = false;
        qsizetype recordFrom = pos; // where the fields of the record being read begin
        bool hasField = false;
        const auto endRecord = [&](qsizetype to) {
            scan.records.push_back({qint32(recordFrom), qint32(to)});
            if (anyNul)
                scan.nulRecords.push_back(recordNul);
        };

        while (pos < m_n) {
            const char* hit = static_cast<const char*>(std::memchr(m_data + pos, '<', size_t(m_n - pos)));
            if (!hit)
                break;
            const qsizetype at = hit - m_data;
            const std::optional<Specifier> spec = specifierAt(m_data, m_n, at);
            if (!spec) {
                pos = at + 1;
                continue;
            }
            pos = spec->valueFrom;
            if (spec->length < 0) {
                const bool endOfRecord = nameIs(m_data, *spec, "EOR");
                // After "<EOH>", what came before was the header, not a record.
                if (endOfRecord || nameIs(m_data, *spec, "EOH")) {
                    if (endOfRecord && hasField)
                        endRecord(at);
                    else if (!endOfRecord)
                        scan.adif = true;
                    recordFrom = pos;
                    hasField = false;
                    recordNul = false;
                }
                continue;
            }
            hasField = true;
            scan.adif = true;
            if (spec->passOver > 0) {
                pos = passOverEnd(spec->valueFrom, spec->passOver);
                continue;
            }
            const qsizetype end = valueEnd(spec->valueFrom, spec->length);
            if (anyNul && std::memchr(m_data + spec->valueFrom, 0, size_t(end - spec->valueFrom)))
                recordNul = true;
            pos = end;
        }
        if (hasField)
            endRecord(m_n);
        return scan;
    }

    // The fields of one record of run(), found the same way run() stepped over them.
    void fields(AdifRecordRange record, std::vector<AdifFieldSpan>& out) const
    {
        out.clear();
        walkFields(
            m_data, m_n, record.from, record.to,
            [this](const Specifier& spec) { return valueEnd(spec.valueFrom, spec.length); },
            [this](const Specifier& spec) { return passOverEnd(spec.valueFrom, spec.passOver); },
            [&out](const Specifier& spec, qsizetype end) {
                out.push_back({qint32(spec.name), qint32(spec.nameSize), qint32(spec.valueFrom),
                               spec.passOver > 0 ? 0 : qint32(end - spec.valueFrom)});
                return false;
            });
    }

private:
    qsizetype valueEnd(qsizetype from, qsizetype length) const
    {
        const qsizetype byBytes = qMin(from + length, m_n);
        if (!m_utf8 || length == 0 || fits(byBytes))
            return byBytes;
        // Some writers count characters.
        const qsizetype byCharacters = characterEnd(from, length);
        if (fits(byCharacters))
            return byCharacters;
        // Neither way meets the next tag: what follows is free text between fields, passed
        // over as in a file of another code page. The value still ends on a character.
        return isContinuation(m_data[byBytes]) ? byCharacters : byBytes;
    }

    // Where a value too long to keep ends: its stated bytes, or characters when only that
    // count meets what follows; never before the stated count, so none of it is read as markup.
    qsizetype passOverEnd(qsizetype from, qsizetype length) const
    {
        const qsizetype byBytes = qMin(from + length, m_n);
        if (!m_utf8 || fits(byBytes))
            return byBytes;
        const qsizetype byCharacters = characterEnd(from, length);
        return fits(byCharacters) ? byCharacters : byBytes;
    }

    qsizetype characterEnd(qsizetype from, qsizetype length) const
    {
        qsizetype end = from;
        for (qsizetype k = 0; k < length && end < m_n; ++k) {
            ++end;
            while (end < m_n && isContinuation(m_data[end]))
                ++end;
        }
        return end;
    }

    // Whether a value may end at `end`: on a character boundary, with only blanks before the
    // next tag or the end of the file.
    bool fits(qsizetype end) const
    {
        if (end >= m_n)
            return true;
        if (isContinuation(m_data[end]))
            return false;
        qsizetype i = end;
        while (i < m_n && isBlank(m_data[i]))
            ++i;
        return i >= m_n || (m_data[i] == '<' && specifierAt(m_data, m_n, i));
    }

    const char* m_data;
    qsizetype m_n;
    bool m_utf8;
};

// Each byte of Windows-1252 as the upper-cased character it reads as.
const std::array<char16_t, 256>& upperCaseCodePage()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> made{};
        char bytes[256];
        for (int i = 0; i < 256; ++i)
            bytes[i] = char(i);
        QString text = Windows1252::decode(QByteArrayView(bytes, 256));
        UpperCaseInPlace(text);
        for (int i = 0; i < 256; ++i)
            made[size_t(i)] = text[i].unicode();
        return made;
    }();
    return table;
}

// "<NAME:" with the name upper-cased, the length and ">"; then the value, upper-cased.
void appendField(QString& record, QByteArrayView name, QByteArrayView value, bool utf8)
{
    record += QLatin1Char('<');
    for (const char c : name)
        record += QLatin1Char(c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c);
    record += QLatin1Char(':');
    if (utf8) {
        QString text = QString::fromUtf8(value);
        UpperCaseInPlace(text);
        record += QString::number(text.size());
        record += QLatin1Char('>');
        record += text;
        return;
    }
    // One byte, one character.
    record += QString::number(value.size());
    record += QLatin1Char('>');
    const std::array<char16_t, 256>& upper = upperCaseCodePage();
    const qsizetype from = record.size();
    record.resize(from + value.size());
    char16_t* out = reinterpret_cast<char16_t*>(record.data()) + from;
    for (const char c : value)
        *out++ = upper[static_cast<unsigned char>(c)];
}

} // namespace

AdifScan ScanAdif(QByteArrayView bytes)
{
    return Scanner(bytes).run();
}

QByteArray AdifBytesFromFile(QByteArray bytes)
{
    // Only a mark makes a file UTF-16 or UTF-32: without one, an 8-bit file is never guessed to be.
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    if (!marked || *marked == QStringConverter::Utf8 || *marked == QStringConverter::Latin1
        || *marked == QStringConverter::System)
        return bytes;
    QStringDecoder decode(*marked, QStringConverter::Flag::Stateless); // drops the mark
    const QString text = decode(bytes);
    return text.toUtf8();
}

void UpperCaseInPlace(QString& text)
{
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if (u >= 'a' && u <= 'z')
                c = QChar(char16_t(u - ('a' - 'A')));
        } else {
            // The simple mapping is one character for one; only full mappings grow ("ß" -> "SS").
            c = c.toUpper();
        }
    }
}

namespace {

QString recordText(QByteArrayView bytes, const std::vector<AdifFieldSpan>& fields, bool utf8)
{
    qsizetype size = 0;
    for (const AdifFieldSpan& field : fields)
        size += field.nameSize + field.valueSize + 8;
    QString text;
    text.reserve(size);
    for (const AdifFieldSpan& field : fields)
        appendField(text, bytes.sliced(field.name, field.nameSize), bytes.sliced(field.value, field.valueSize), utf8);
    return text;
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QStringList ReadAdifBytes(QByteArrayView raw, qsizetype* refused, bool* adif)
{
    const QByteArray owned = AdifBytesFromFile(QByteArray::fromRawData(raw.data(), raw.size()));
    const QByteArrayView bytes(owned);
    const AdifScan scan = ScanAdif(bytes);
    const Scanner scanner(bytes, scan.utf8);
    std::vector<AdifFieldSpan> fields;
    QStringList records;
    records.reserve(scan.recordCount());
    qsizetype left = 0;
    for (qsizetype r = 0; r < scan.recordCount(); ++r) {
        if (scan.holdsNul(r)) {
            ++left;
            continue;
        }
        scanner.fields(scan.records[size_t(r)], fields);
        records.append(recordText(bytes, fields, scan.utf8));
    }
    if (refused)
        *refused = left;
    if (adif)
        *adif = scan.adif || std::all_of(bytes.begin(), bytes.end(), isBlank);
    return records;
}

namespace {

template <typename Char>
quint64 nameKey(const Char* name, qsizetype size)
{
    quint64 key = 0;
    for (qsizetype k = 0; k < qMin<qsizetype>(size, 8); ++k) {
        auto c = static_cast<std::make_unsigned_t<Char>>(name[k]);
        if (c >= 'a' && c <= 'z')
            c -= 'a' - 'A';
        key |= quint64(c & 0xFF) << (8 * k);
    }
    return key;
}

} // namespace

AdifRecords::AdifRecords(QByteArray bytes)
    : m_bytes(AdifBytesFromFile(std::move(bytes)))
    , m_scan(ScanAdif(m_bytes))
{
}

void AdifRecords::load(qsizetype record) const
{
    if (record == m_loaded)
        return;
    Scanner(m_bytes, m_scan.utf8).fields(m_scan.records[size_t(record)], m_fields);
    m_loaded = record;
    m_nameKeys.clear();
    const char* data = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    for (const AdifFieldSpan& field : m_fields) {
        if (field.name + 8 > n) {
            m_nameKeys.push_back(nameKey(data + field.name, field.nameSize));
            continue;
        }
        // Eight bytes at once; names are ASCII, so a-z can be found and folded in one word.
        quint64 word;
        std::memcpy(&word, data + field.name, 8);
        if (field.nameSize < 8)
            word &= (quint64(1) << (8 * field.nameSize)) - 1;
        const quint64 low = word & 0x7F7F7F7F7F7F7F7FULL;
        const quint64 lower = (low + 0x1F1F1F1F1F1F1F1FULL) & ~(low + 0x0505050505050505ULL) & ~word
            & 0x8080808080808080ULL;
        m_nameKeys.push_back(word ^ (lower >> 2));
    }
}

namespace {

// The whole file as it was when the read began, in memory (FormatFiles::readRegularFile):
// another program may cut the file short or rewrite it while it is read (a logger rotating its
// log), and a change seen during the read gives no bytes at all.
std::optional<QByteArray> fileBytes(const QString& path, QString& reason)
{
    // Spans are 32-bit: a larger file is refused rather than read in part.
    FormatFiles::ReadRefusal why = FormatFiles::ReadRefusal::None;
    std::optional<QByteArray> bytes =
        FormatFiles::readRegularFile(path, std::numeric_limits<qint32>::max(), reason, &why);
    if (why == FormatFiles::ReadRefusal::TooLarge)
        reason = Text::tr("the file is larger than 2 GB");
    return bytes;
}

QString readFailure(const QString& path, const QString& reason)
{
    return Text::tr("Cannot read \"%1\": %2").arg(path, reason);
}

QString memoryFailure(const QString& path)
{
    return readFailure(path, Text::tr("there is not enough memory to read it"));
}

} // namespace

std::optional<AdifRecords> AdifRecords::read(const QString& path, QString* error)
{
    QString reason;
    try {
        if (std::optional<QByteArray> bytes = fileBytes(path, reason))
            return AdifRecords(std::move(*bytes));
        reason = readFailure(path, reason);
    } catch (const std::bad_alloc&) {
        reason = memoryFailure(path);
    }
    if (error)
        *error = reason;
    return std::nullopt;
}

const AdifFieldSpan* AdifRecords::find(qsizetype record, QStringView tag) const
{
    load(record);
    const qsizetype size = tag.size();
    const char16_t* wanted = tag.utf16();
    // Names are ASCII; a tag that is not would match no field anyway.
    const quint64 key = nameKey(wanted, size);
    const char* data = m_bytes.constData();
    for (size_t f = 0; f < m_fields.size(); ++f) {
        const AdifFieldSpan& field = m_fields[f];
        if (m_nameKeys[f] != key || field.nameSize != size)
            continue;
        const char* name = data + field.name;
        qsizetype k = 8;
        for (; k < size; ++k) {
            char c = name[k];
            if (c >= 'a' && c <= 'z')
                c = char(c - ('a' - 'A'));
            if (char16_t(c) != wanted[k])
                break;
        }
        if (k >= size)
            return &field;
    }
    return nullptr;
}

QByteArrayView AdifRecords::valueBytes(const AdifFieldSpan* field) const
{
    return field ? QByteArrayView(m_bytes).sliced(field->value, field->valueSize) : QByteArrayView();
}

QByteArrayView AdifRecords::bytes(qsizetype record, QStringView tag) const
{
    return valueBytes(find(record, tag));
}

QString AdifRecords::value(qsizetype record, QStringView tag) const
{
    const QByteArrayView raw = bytes(record, tag);
    if (raw.isEmpty())
        return QString();
    QString text;
    if (m_scan.utf8 && !isAscii(raw)) {
        text = QString::fromUtf8(raw);
        UpperCaseInPlace(text);
        return text;
    }
    // One byte, one character; made at its size, not grown as resize() grows a string.
    const std::array<char16_t, 256>& upper = upperCaseCodePage();
    text = QString(raw.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char c : raw)
        *out++ = upper[static_cast<unsigned char>(c)];
    return text;
}

QByteArrayView AdifRecords::valueUtf8(qsizetype record, QStringView tag, QByteArray& buffer) const
{
    const QByteArrayView raw = bytes(record, tag);
    bool ascii = true;
    qsizetype lower = raw.size();
    for (qsizetype i = raw.size(); i-- > 0;) {
        const char c = raw[i];
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (c >= 'a' && c <= 'z')
            lower = i;
    }
    if (ascii) {
        if (lower == raw.size())
            return raw;
        buffer.resize(raw.size());
        std::memcpy(buffer.data(), raw.data(), size_t(raw.size()));
        for (qsizetype i = lower; i < buffer.size(); ++i) {
            const char c = buffer[i];
            if (c >= 'a' && c <= 'z')
                buffer[i] = char(c - ('a' - 'A'));
        }
        return buffer;
    }
    buffer = value(record, tag).toUtf8();
    return buffer;
}

QString AdifRecords::band(qsizetype record) const
{
    QString band = value(record, u"BAND");
    band.remove(QLatin1Char('M'));
    if (band.isEmpty())
        band = FrequencyToBand(value(record, u"FREQ"));
    return band;
}

bool AdifRecords::isBlank() const
{
    return std::all_of(m_bytes.cbegin(), m_bytes.cend(), [](char c) { return ::isBlank(c); });
}

QString AdifRecords::text(qsizetype record) const
{
    load(record);
    return recordText(m_bytes, m_fields, m_scan.utf8);
}

AdifReadResult ReadAdifFile(const QString& path)
{
    AdifReadResult result;
    QString reason;
    try {
        const std::optional<QByteArray> bytes = fileBytes(path, reason);
        if (!bytes)
            result.error = readFailure(path, reason);
        else
            result.records = ReadAdifBytes(*bytes, &result.refused, &result.adif);
    } catch (const std::bad_alloc&) {
        result = AdifReadResult();
        result.error = memoryFailure(path);
    }
    return result;
}

QStringView AdifFieldView(QStringView record, QStringView tag)
{
    const char16_t* data = record.utf16();
    const qsizetype n = record.size();
    // Lengths count characters here, and no value runs past the record.
    QStringView found;
    walkFields(
        data, n, 0, n, [n](const Specifier& spec) { return spec.valueFrom + qMin(spec.length, n - spec.valueFrom); },
        [n](const Specifier& spec) { return spec.valueFrom + qMin(spec.passOver, n - spec.valueFrom); },
        [&](const Specifier& spec, qsizetype end) {
            if (record.sliced(spec.name, spec.nameSize) != tag)
                return false;
            if (spec.passOver == 0 && end > spec.valueFrom)
                found = record.sliced(spec.valueFrom, end - spec.valueFrom);
            return true;
        });
    return found;
}

QString ReadAdifField(const QString& record, const QString& tag)
{
    return AdifFieldView(record, tag).toString();
}

QString ReadAdifBand(QStringView record)
{
    QString band = AdifFieldView(record, u"BAND").toString();
    band.remove(QLatin1Char('M'));
    if (band.isEmpty())
        band = FrequencyToBand(AdifFieldView(record, u"FREQ").toString());
    return band;
}
