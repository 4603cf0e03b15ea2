/*
 * Converts between Windows-1252 bytes and Qt strings and tests whether bytes are valid UTF-8 with
 * at least one non-ASCII byte. Bytes 0x80 to 0x9F go through HighTable; every other byte maps to
 * the code point of the same number. Encoding does the reverse lookup by scanning that table.
 */
#include "Windows1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Unicode of the bytes 0x80 to 0x9F; the undefined ones keep their own value.
constexpr std::array<char16_t, 32> HighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// These five are the table entries that equal their own code, so encodeOne passes them through as
// bytes.
bool isUndefinedByte(char16_t code)
{
    return code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
}

char encodeOne(char16_t code)
{
    // Only codes outside these ranges reach the scan, and the table index gives the byte: a match
    // at index 3 gives byte 0x83.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF) || isUndefinedByte(code))
        return char(code);
    // Every other entry of the table lies above 0xFF.
    for (std::size_t i = 0; i < HighTable.size(); ++i) {
        if (HighTable[i] == code)
            return char(0x80 + i);
    }
    // Any other code, including the C1 controls that are not among the five undefined ones, has no
    // byte.
    return '?';
}

} // namespace

namespace Windows1252 {

QString decode(QByteArrayView bytes)
{
    // Each byte yields exactly one UTF-16 unit, so the size is known and every unit is written
    // before return.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = QChar(value >= 0x80 && value < 0xA0 ? HighTable[value - 0x80] : char16_t(value));
    }
    return text;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only a complete pair is skipped as one "?". A lone surrogate goes to encodeOne and
        // becomes "?" too.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes += '?';
            ++i;
            continue;
        }
        bytes += encodeOne(c.unicode());
    }
    return bytes;
}

bool carries(QStringView text)
{
    for (const QChar c : text) {
        // Pure ASCII returns true without encoding. Otherwise the round trip shows any character
        // that came back as "?".
        if (c.unicode() >= 0x80)
            return decode(encode(text)) == text;
    }
    return true;
}

} // namespace Windows1252

bool IsUtf8WithNonAscii(QByteArrayView bytes)
{
    bool nonAscii = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        // Eight ASCII bytes at a time.
        std::uint64_t word;
        // memcpy reads the eight bytes without needing an aligned address. The mask is zero only
        // when no byte has its top bit set.
        if (i + 8 <= n && (std::memcpy(&word, p + i, 8), (word & 0x8080808080808080ULL) == 0)) {
            i += 8;
            continue;
        }
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        nonAscii = true;
        qsizetype extra = 0;
        // E0 needs 0xA0 or more (no overlong form), ED at most 0x9F (no surrogates), F0 at least
        // 0x90 (no overlong), F4 at most 0x8F (nothing above U+10FFFF).
        unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            // Continuation bytes, C0, C1 and F5 to FF cannot start a sequence.
            return false;
        }
        // A sequence cut off by the end fails: with n = 2, a lead byte C3 at i = 1 gives 1 + 1 >=
        // 2.
        if (i + extra >= n)
            return false;
        if (p[i + 1] < low || p[i + 1] > high)
            return false;
        for (qsizetype k = 2; k <= extra; ++k) {
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return false;
        }
        i += extra + 1;
    }
    // Empty or all-ASCII input gives false.
    return nonAscii;
}
