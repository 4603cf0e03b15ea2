#pragma once

// The tokens of a cell formula, read for what its stored result can be trusted with.

#include "XlsBook.h"
#include "XlsStrings.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kxls {

// What a formula's last operation makes.
enum class Makes { Unknown, Text, Number };

struct Formula {
    Makes makes = Makes::Unknown;
    bool joinable = false;
    std::vector<JoinPart> parts;
};

// A cell formula's tokens: what its last operation makes, and where it does nothing but
// join texts and cell references, those pieces in order. Tokens it does not know leave
// it unknown. Its texts are read as `strings` reads the workbook's. The tokens of a shared
// formula (`shared`) name cells relative to the cell at row, column that uses them.
Formula parseFormula(const unsigned char* p, std::size_t n, BiffStrings& strings, bool shared = false,
                     std::uint16_t row = 0, std::uint16_t column = 0);

} // namespace kxls
