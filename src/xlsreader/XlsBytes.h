/*
 * Byte helpers for the xls reader: little-endian reads from raw pointers, which the caller must
 * have checked for length, and a writer that turns UTF-16 into UTF-8.
 */
#pragma once

// The file's bytes as the reader's parts take them: little-endian numbers, and UTF-16 code
// units written out as UTF-8.

#include <cstdint>
#include <cstring>
#include <string>

namespace kxls {

inline std::uint16_t u16(const unsigned char* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

inline std::uint32_t u32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
        | (std::uint32_t(p[3]) << 24);
}

inline double f64(const unsigned char* p)
{
    std::uint64_t bits = 0;
    // Bytes are taken from last to first, so p[0] ends up lowest. memcpy then reads those bits as
    // a double.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

inline void appendUtf8(std::string& out, std::uint32_t c)
{
    // Example: U+00E9 takes the two-byte form, C3 A9.
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// UTF-16 code units to UTF-8; a lone surrogate becomes U+FFFD.
class Utf16 {
public:
    explicit Utf16(std::string& out) : m_out(out) {}
    // A high surrogate still waiting at destruction is written as U+FFFD.
    ~Utf16() { flush(); }
    void put(std::uint16_t unit)
    {
        // A pending high surrogate combines with a following low one: D83D then DE00 gives
        // 0x1F600. Any other unit first flushes the pending high surrogate as U+FFFD.
        if (m_high) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                appendUtf8(m_out, 0x10000 + ((std::uint32_t(m_high - 0xD800) << 10) | (unit - 0xDC00)));
                m_high = 0;
                return;
            }
            flush();
        }
        if (unit >= 0xD800 && unit <= 0xDBFF)
            m_high = unit;
        else if (unit >= 0xDC00 && unit <= 0xDFFF)
            appendUtf8(m_out, 0xFFFD);
        else
            appendUtf8(m_out, unit);
    }
    void flush()
    {
        if (m_high)
            appendUtf8(m_out, 0xFFFD);
        m_high = 0;
    }

private:
    std::string& m_out;
    // 0 means no high surrogate is pending, since a high surrogate is never 0.
    std::uint16_t m_high = 0;
};

} // namespace kxls
