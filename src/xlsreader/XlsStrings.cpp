/*
 * Reads the workbook's length-prefixed strings from a Cursor and appends them as UTF-8. string
 * picks the BIFF8 or BIFF5 reader by the flag set with setBiff8. BIFF5 bytes go through
 * decodeCodePage, which opens one iconv converter for the code page the first time it needs one
 * and keeps it until the object is destroyed.
 */
#include "XlsStrings.h"

#include <algorithm>
#include <cstring>

namespace kxls {

BiffStrings::~BiffStrings()
{
    // Only a converter that actually opened is closed; an object that never needed one, or whose
    // open failed, closes nothing.
    if (m_iconv != iconv_t(-1))
        iconv_close(m_iconv);
}

bool BiffStrings::string(Cursor& c, bool longLength, std::string& out)
{
    return m_biff8 ? unicodeString(c, longLength, out) : byteString(c, longLength, out);
}

bool BiffStrings::unicodeString(Cursor& c, bool longLength, std::string& out)
{
    std::uint16_t count = 0;
    unsigned char options = 0;
    // The length is a 16-bit word or a single byte; either way it counts characters, not bytes.
    if (longLength) {
        if (!c.word(count))
            return false;
    } else {
        unsigned char n = 0;
        if (!c.byte(n))
            return false;
        count = n;
    }
    if (!c.byte(options))
        return false;
    std::uint16_t runs = 0;
    std::uint32_t phonetic = 0;
    // Flag 0x08 adds a count of rich text runs and flag 0x04 a byte size of phonetic data; both
    // are skipped after the characters at 4 bytes per run, so 3 runs skip 12 bytes.
    if ((options & 0x08) && !c.word(runs))
        return false;
    if ((options & 0x04) && !c.dword(phonetic))
        return false;
    return c.characters(count, options & 1, out) && c.skip(std::size_t(runs) * 4)
        && c.skip(phonetic);
}

bool BiffStrings::byteString(Cursor& c, bool longLength, std::string& out)
{
    std::uint16_t count = 0;
    if (longLength) {
        if (!c.word(count))
            return false;
    } else {
        unsigned char n = 0;
        if (!c.byte(n))
            return false;
        count = n;
    }
    std::string raw;
    if (!c.raw(count, raw))
        return false;
    decodeCodePage(raw, out);
    return true;
}

void BiffStrings::decodeCodePage(const std::string& raw, std::string& out)
{
    // Text that is all ASCII is copied as it is, and no converter is opened.
    if (std::all_of(raw.begin(), raw.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
        out += raw;
        return;
    }
    // The open is tried once per object; if both names fail, every later call uses the
    // byte-by-byte loop at the end.
    if (m_iconv == iconv_t(-1) && !m_iconvTried) {
        m_iconvTried = true;
        std::string name = m_codePage == 10000 ? "MACINTOSH" : "CP" + std::to_string(m_codePage);
        if (m_codePage == 0 || m_codePage == 1200 || m_codePage == 367 || m_codePage == 32768)
            name = "CP1252";
        m_iconv = iconv_open("UTF-8", name.c_str());
        if (m_iconv == iconv_t(-1))
            m_iconv = iconv_open("UTF-8", "CP1252");
    }
    if (m_iconv != iconv_t(-1)) {
        // Room for what a flush gives back: a letter held for a combining mark.
        std::string result(raw.size() * 4 + 16, '\0');
        char* in = const_cast<char*>(raw.data());
        std::size_t inLeft = raw.size();
        char* to = result.data();
        std::size_t toLeft = result.size();
        // Clears any shift state left by an earlier string.
        iconv(m_iconv, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            if (iconv(m_iconv, &in, &inLeft, &to, &toLeft) != std::size_t(-1))
                break;
            // A byte the code page does not map.
            if (toLeft < 3)
                break;
            // Three bytes are written in place of the unmapped byte, which is then passed over so
            // the conversion can go on; 10 raw bytes get a 56-byte buffer, which leaves room for
            // this.
            std::memcpy(to, "\xEF\xBF\xBD", 3);
            to += 3;
            toLeft -= 3;
            ++in;
            --inLeft;
        }
        // Code pages 1255 and 1258 hold a letter back until they know no mark follows.
        iconv(m_iconv, nullptr, nullptr, &to, &toLeft);
        // Trims the buffer to what was written.
        result.resize(result.size() - toLeft);
        out += result;
        return;
    }
    for (char ch : raw)
        appendUtf8(out, static_cast<unsigned char>(ch));
}

} // namespace kxls
