#pragma once

// The workbook's texts: BIFF8 strings in UTF-16, BIFF5 ones in the workbook's code page.

#include "XlsRecords.h"

#include <cstdint>
#include <string>

#include <iconv.h>

namespace kxls {

class BiffStrings {
public:
    BiffStrings() = default;
    ~BiffStrings();
    BiffStrings(const BiffStrings&) = delete;
    BiffStrings& operator=(const BiffStrings&) = delete;

    bool biff8() const { return m_biff8; }
    void setBiff8(bool biff8) { m_biff8 = biff8; }
    // The CODEPAGE record's value, which BIFF5 texts are written in.
    void setCodePage(std::uint16_t codePage) { m_codePage = codePage; }

    // A string of the workbook's version.
    bool string(Cursor& c, bool longLength, std::string& out);
    // A BIFF8 string: its length (8 or 16 bits), option byte and characters; the rich text
    // runs and phonetic data after it are skipped.
    static bool unicodeString(Cursor& c, bool longLength, std::string& out);
    // A BIFF5 string: its length and bytes in the workbook's code page.
    bool byteString(Cursor& c, bool longLength, std::string& out);
    // Bytes in the workbook's code page as UTF-8, added to out.
    void decodeCodePage(const std::string& raw, std::string& out);

private:
    bool m_biff8 = false;
    std::uint16_t m_codePage = 1252;
    iconv_t m_iconv = iconv_t(-1);
    bool m_iconvTried = false;
};

} // namespace kxls
