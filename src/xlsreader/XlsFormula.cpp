#include "XlsFormula.h"

#include "XlsBytes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

namespace kxls {

namespace {

bool textFunction(std::uint16_t id)
{
    // DOLLAR, FIXED, REPT, MID, TEXT, CHAR, LOWER, UPPER, PROPER, LEFT, RIGHT, TRIM,
    // REPLACE, SUBSTITUTE, T, CLEAN, CONCATENATE
    static const std::uint16_t ids[] = {13, 14, 30, 31, 48, 111, 112, 113, 114, 115, 116, 118, 119, 120, 130, 162, 336};
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

bool numberFunction(std::uint16_t id)
{
    // COUNT, SUM, AVERAGE, MIN, MAX, ROW, COLUMN, NPV, STDEV, SIN ... ROUND (15-27), LEN, VALUE,
    // MOD, VAR, RAND, DATE ... NOW (65-74), ROWS, COLUMNS, SEARCH, ATAN2, ASIN, ACOS, LOG, CODE,
    // FIND, N, DATEVALUE, TIMEVALUE, COUNTA, PRODUCT, FACT, TRUNC, ROUNDUP, ROUNDDOWN, RANK,
    // DAYS360, TODAY, MEDIAN, SUMPRODUCT, FLOOR, CEILING, POWER, RADIANS, DEGREES, SUBTOTAL,
    // SUMIF, COUNTIF, COUNTBLANK
    static const std::uint16_t ids[] = {0,   4,   5,   6,   7,   8,   9,   11,  12,  15,  16,  17,  18,  19,
                                        20,  21,  22,  23,  24,  25,  26,  27,  32,  33,  39,  46,  63,  65,
                                        66,  67,  68,  69,  70,  71,  72,  73,  74,  76,  77,  82,  97,  98,
                                        99,  109, 121, 124, 131, 140, 141, 169, 183, 184, 197, 212, 213, 216,
                                        220, 221, 227, 228, 285, 288, 337, 342, 343, 344, 345, 346, 347};
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

Makes functionMakes(std::uint16_t id)
{
    return textFunction(id) ? Makes::Text : numberFunction(id) ? Makes::Number : Makes::Unknown;
}

// A reference of a shared formula: row and column relative to the cell that uses it where
// their flags say so, BIFF8 columns as a signed 8-bit offset.
void relativeCell(const unsigned char* p, std::uint16_t row, std::uint16_t column, std::uint16_t& r, std::uint16_t& c)
{
    const std::uint16_t rw = u16(p);
    const std::uint16_t col = u16(p + 2);
    r = (col & 0x8000) ? std::uint16_t(row + std::int16_t(rw)) : rw;
    c = (col & 0x4000) ? std::uint16_t((column + std::int8_t(col & 0xFF)) & 0xFF) : std::uint16_t(col & 0xFF);
}

} // namespace

Formula parseFormula(const unsigned char* p, std::size_t n, BiffStrings& strings, bool shared, std::uint16_t row,
                     std::uint16_t column)
{
    const bool biff8 = strings.biff8();
    Formula f;
    bool joinable = true;
    std::size_t depth = 0;  // operands a joining formula has on its stack
    int joins = 0;
    std::size_t at = 0;
    while (at < n) {
        const unsigned char t = p[at];
        std::size_t size = 1;
        bool counts = true;  // whether the token is an operation of its own
        Makes makes = Makes::Unknown;
        if (t == 0x15) {
            counts = false;
        } else if (t == 0x08) {
            makes = Makes::Text;
            if (depth < 2)
                joinable = false;
            else
                --depth;
            ++joins;
        } else if ((t >= 0x03 && t <= 0x07) || (t >= 0x12 && t <= 0x14)) {
            makes = Makes::Number;
            joinable = false;
        } else if ((t >= 0x09 && t <= 0x11) || t == 0x16) {
            joinable = false;
        } else if (t == 0x17) {
            if (at + 2 > n)
                return {};
            const std::size_t count = p[at + 1];
            std::string text;
            if (biff8) {
                if (at + 3 > n)
                    return {};
                const bool wide = p[at + 2] & 1;
                size = 3 + count * (wide ? 2 : 1);
                if (at + size > n)
                    return {};
                Utf16 utf16(text);
                for (std::size_t i = 0; i < count; ++i)
                    utf16.put(wide ? u16(p + at + 3 + 2 * i) : p[at + 3 + i]);
                utf16.flush();
            } else {
                size = 2 + count;
                if (at + size > n)
                    return {};
                strings.decodeCodePage(std::string(reinterpret_cast<const char*>(p + at + 2), count), text);
            }
            makes = Makes::Text;
            f.parts.push_back({false, 0, 0, std::move(text)});
            ++depth;
        } else if (t == 0x19) {
            if (at + 4 > n)
                return {};
            const unsigned char kind = p[at + 1];
            size = 4;
            if (kind & 0x04)
                size += (std::size_t(u16(p + at + 2)) + 1) * 2;
            // A blank or a volatile mark computes nothing; if, choose, skip and sum do.
            if (kind & ~0x41)
                joinable = false;
            if (kind & 0x10)
                makes = Makes::Number;
            else
                counts = false;
        } else if (t == 0x1C || t == 0x1D) {
            size = 2;
            joinable = false;
        } else if (t == 0x1E || t == 0x1F) {
            size = t == 0x1E ? 3 : 9;
            makes = Makes::Number;
            joinable = false;
        } else if (t == 0x01 || t == 0x02) {
            size = 5;
            joinable = false;
        } else if (t >= 0x20 && t < 0x80) {
            joinable = joinable
                && ((t & 0x1F) == 0x02 || (t & 0x1F) == 0x04 || (shared && biff8 && (t & 0x1F) == 0x0C));
            switch ((t & 0x1F) | 0x20) {
            case 0x21:
                size = 3;
                if (at + size <= n)
                    makes = functionMakes(u16(p + at + 1) & 0x7FFF);
                break;
            case 0x22: {
                size = 4;
                if (at + size > n)
                    return {};
                const std::size_t args = p[at + 1];
                const std::uint16_t id = u16(p + at + 2) & 0x7FFF;
                makes = functionMakes(id);
                if (id == 336 && args >= 1 && depth >= args) {
                    depth -= args - 1;
                    ++joins;
                } else {
                    joinable = false;
                }
                break;
            }
            case 0x24:
                size = biff8 ? 5 : 4;
                if (at + size > n)
                    return {};
                if (biff8)
                    f.parts.push_back({true, std::uint16_t(u16(p + at + 1)), std::uint16_t(u16(p + at + 3) & 0x3FFF), {}});
                else
                    f.parts.push_back({true, std::uint16_t(u16(p + at + 1) & 0x3FFF), p[at + 3], {}});
                ++depth;
                break;
            case 0x23: size = biff8 ? 5 : 15; break;
            case 0x25: case 0x2B: case 0x2D: size = biff8 ? 9 : 7; break;
            case 0x26: case 0x27: case 0x28: size = 7; break;
            case 0x29: size = 3; break;
            case 0x2A: size = biff8 ? 5 : 4; break;
            case 0x2C:
                size = biff8 ? 5 : 4;
                if (shared && biff8) {
                    if (at + size > n)
                        return {};
                    JoinPart cell{true, 0, 0, {}};
                    relativeCell(p + at + 1, row, column, cell.row, cell.column);
                    f.parts.push_back(std::move(cell));
                    ++depth;
                }
                break;
            case 0x39: size = biff8 ? 7 : 25; break;
            case 0x3A: case 0x3C: size = biff8 ? 7 : 18; break;
            case 0x3B: case 0x3D: size = biff8 ? 11 : 20; break;
            default:
                return {};
            }
        } else {
            return {};
        }
        if (at + size > n)
            return {};
        if (counts)
            f.makes = makes;
        at += size;
    }
    f.joinable = joinable && depth == 1 && !f.parts.empty();
    // Joined, a single cell turns into text: a piece of no text says so.
    if (f.joinable && joins > 0 && f.parts.size() == 1)
        f.parts.push_back({});
    return f;
}

} // namespace kxls
