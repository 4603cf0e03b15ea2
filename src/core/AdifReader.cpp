/*
 * Turns ADIF bytes into upper-cased record texts and reads single fields out of them. ReadAdifFile
 * decodes each byte through a 256-entry table that is built once from the code page and then
 * upper-cased, and it cuts the text at every "<EOR>" in any case; SplitAdifText does the same for
 * text already in memory. AdifFieldView finds a tag with findTag and takes the value by its stated
 * length. ReadAdifField and ReadAdifBand build on AdifFieldView, so callers must give tags in
 * upper case to match the upper-cased records.
 */
#include "AdifReader.h"

#include "FrequencyToBand.h"
#include "OwnText.h"
#include "Windows1252.h"

#include <QFile>

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The largest stated length AdifFieldView accepts; any greater length yields an empty value.
constexpr int LongestLength = 32767;

// The first "<" + tag + ":" in the record, or -1. Importers look up a dozen tags in every
// record, so the scan tests eight characters at a time for "<" followed by the tag's first
// letter, which leaves few places to compare in full.
qsizetype findTag(QStringView record, QStringView tag)
{
    const qsizetype n = record.size();
    const qsizetype need = tag.size() + 2;
    if (tag.isEmpty() || n < need)
        return -1;
    const char16_t* data = record.utf16();
    const char16_t* name = tag.utf16();
    const char16_t first = name[0];
    // last is the final start position where "<", the tag and ":" still fit. For "CALL" in a
    // 20-character record, need is 6 and last is 14.
    const qsizetype last = n - need;
    auto matchesAt = [&](qsizetype at) {
        return data[at + 1 + tag.size()] == u':'
            && std::memcmp(data + at + 1, name, size_t(tag.size()) * sizeof(char16_t)) == 0;
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i open = _mm_set1_epi16(short(u'<'));
    const __m128i letter = _mm_set1_epi16(short(first));
    // Each pass loads the eight characters at i and the eight starting one later, so lane k tests
    // data[i+k] == '<' and data[i+k+1] == first. The condition i + 7 <= last keeps both loads and
    // every candidate inside the record.
    for (; i + 7 <= last; i += 8) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1));
        // movemask gives two bits per 16-bit lane, so a matching lane k sets bits 2k and 2k+1.
        unsigned mask = unsigned(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi16(here, open), _mm_cmpeq_epi16(next, letter))));
        while (mask) {
            const int bit = __builtin_ctz(mask);
            // bit / 2 turns the lowest set bit back into its lane: lane 3 sets bits 6 and 7, and 6
            // / 2 is 3.
            if (matchesAt(i + bit / 2))
                return i + bit / 2;
            // Clears both bits of the lane just tried, so the next matching lane comes up.
            mask &= ~(3u << bit);
        }
    }
#endif
    // Covers the positions the wide loop left over, or every position when SSE2 is absent.
    for (; i <= last; ++i) {
        if (data[i] == u'<' && data[i + 1] == first && matchesAt(i))
            return i;
    }
    return -1;
}

// Each byte of the code page as the upper-cased character it reads as.
const std::array<char16_t, 256>& upperCaseCodePage()
{
    // Built once on first use. All 256 bytes are decoded in one pass and upper-cased with
    // UpperCaseInPlace, which keeps one character per byte, so made[i] lines up with byte i.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> made{};
        char bytes[256];
        for (int i = 0; i < 256; ++i)
            bytes[i] = char(i);
        QString text = Windows1252::decode(QByteArrayView(bytes, 256));
        UpperCaseInPlace(text);
        for (int i = 0; i < 256; ++i)
            made[i] = text[i].unicode();
        return made;
    }();
    return table;
}

} // namespace

void UpperCaseInPlace(QString& text)
{
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        // ASCII letters shift by the fixed distance without a Unicode lookup.
        if (u < 0x80) {
            if (u >= 'a' && u <= 'z')
                c = QChar(char16_t(u - ('a' - 'A')));
        } else {
            // The simple mapping is one character for one; only full mappings grow ("ß" -> "SS").
            c = c.toUpper();
        }
    }
}

QStringList SplitAdifText(QString text)
{
    QStringList records;
    if (text.isEmpty())
        return records;
    // Upper-casing first lets "<eor>" and "<Eor>" split the same way as "<EOR>".
    UpperCaseInPlace(text);
    const QStringView view(text);
    qsizetype start = 0;
    for (qsizetype at = view.indexOf(QLatin1Char('<')); at >= 0; at = view.indexOf(QLatin1Char('<'), at + 1)) {
        if (view.sliced(at + 1).startsWith(QLatin1String("EOR>"))) {
            records.append(view.sliced(start, at - start).toString());
            start = at + 5;
        }
    }
    // The text after the last "<EOR>" is always kept as a record, even when it is empty: "A<EOR>B"
    // gives A and B, and "A<EOR>" gives A and an empty text.
    records.append(view.sliced(start).toString());
    return records;
}

AdifReadResult ReadAdifFile(const QString& path)
{
    AdifReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = OwnText("Cannot read \"%1\": %2").arg(path, file.errorString());
        return result;
    }
    const QByteArray bytes = file.readAll();
    // A failed read is reported with the same message as a failed open, and no records are
    // returned.
    if (file.error() != QFileDevice::NoError) {
        result.error = OwnText("Cannot read \"%1\": %2").arg(path, file.errorString());
        return result;
    }

    // Decoding and upper-casing go through one table, record by record, so the whole text is
    // never held a second time as UTF-16.
    const std::array<char16_t, 256>& upper = upperCaseCodePage();
    auto cut = [&](qsizetype from, qsizetype to) {
        QString text(to - from, Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(text.data());
        for (qsizetype i = from; i < to; ++i)
            *out++ = upper[static_cast<unsigned char>(bytes[i])];
        result.records.append(std::move(text));
    };
    auto upperAt = [&](qsizetype i) { return upper[static_cast<unsigned char>(bytes[i])]; };

    const char* const begin = bytes.constData();
    const qsizetype size = bytes.size();
    // An empty file gives no records and no error.
    if (size == 0)
        return result;
    qsizetype start = 0;
    for (const char* hit = static_cast<const char*>(std::memchr(begin, '<', size_t(size))); hit;) {
        const qsizetype at = hit - begin;
        // at + 5 <= size makes sure the four bytes after "<" exist before they are read. Going
        // through the table makes the test case-blind.
        if (at + 5 <= size && upperAt(at + 1) == u'E' && upperAt(at + 2) == u'O' && upperAt(at + 3) == u'R'
            && upperAt(at + 4) == u'>') {
            cut(start, at);
            start = at + 5;
        }
        // The next search starts one past this "<" and covers the rest of the bytes.
        hit = static_cast<const char*>(std::memchr(hit + 1, '<', size_t(size - at - 1)));
    }
    cut(start, size);
    return result;
}

QStringList ReadAdifRecords(const QString& path)
{
    return ReadAdifFile(path).records;
}

QStringView AdifFieldView(QStringView record, QStringView tag)
{
    const qsizetype at = findTag(record, tag);
    if (at < 0)
        return {};

    const qsizetype n = record.size();
    const char16_t* data = record.utf16();
    // i starts at the first character after "<", the tag and ":". For "<CALL:6>IK2ABC", at is 0
    // and i is 6.
    qsizetype i = at + tag.size() + 2;
    qsizetype length = 0;
    const qsizetype digitsFrom = i;
    for (; i < n && data[i] >= u'0' && data[i] <= u'9'; ++i) {
        // Past the limit the value is empty anyway; stop the count from growing.
        if (length <= LongestLength)
            length = length * 10 + (data[i] - u'0');
    }
    // No digits, a zero length, or a length over the limit gives an empty value.
    if (i == digitsFrom || length == 0 || length > LongestLength)
        return {};

    // Anything between the digits and ">" is passed over, such as the type indicator in
    // "<CALL:6:S>". A field with no ">" gives an empty value.
    while (i < n && data[i] != u'>')
        ++i;
    if (i >= n)
        return {};
    const qsizetype from = i + 1;
    // A length that reaches past the record is cut at its end: "<CALL:6>IK2" gives "IK2".
    return record.sliced(from, qMin(length, n - from));
}

QString ReadAdifField(const QString& record, const QString& tag)
{
    return AdifFieldView(record, tag).toString();
}

QString ReadAdifBand(const QString& record)
{
    QString band = ReadAdifField(record, QStringLiteral("BAND"));
    // Every "M" is removed, so "20M" reads as "20". FREQ is consulted only when BAND is missing or
    // held nothing but M's.
    band.remove(QLatin1Char('M'));
    if (band.isEmpty())
        band = FrequencyToBand(ReadAdifField(record, QStringLiteral("FREQ")));
    return band;
}
