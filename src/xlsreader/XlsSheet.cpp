// The worksheet's cell records: numbers, texts, booleans and errors, and formulas taken at
// their stored results or read for what they join.

#include "XlsBiff.h"

#include "XlsBytes.h"
#include "XlsFormula.h"

#include <algorithm>
#include <cstring>

namespace kxls {

namespace {

double rkValue(std::uint32_t rk)
{
    double d;
    if (rk & 2) {
        d = double(std::int32_t(rk) >> 2);
    } else {
        const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&d, &bits, sizeof d);
    }
    return (rk & 1) ? d / 100 : d;
}

const char* errorText(unsigned char code)
{
    switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    default: return "#N/A";
    }
}

} // namespace

Result Biff::sheet()
{
    std::uint16_t type = 0;
    std::vector<unsigned char> body;
    if (!m_stream.seek(m_sheetAt) || !m_records.next(type, body) || type != RecBof || body.size() < 4)
        return m_records.stopped() ? Result::Stopped : Result::Damaged;
    const std::vector<std::size_t> none;
    int depth = 0;
    // A formula whose text result follows in a STRING record.
    bool pending = false;
    std::uint16_t pendingRow = 0, pendingColumn = 0;
    while (m_records.next(type, body)) {
        if (type == RecBof) {
            ++depth;
            continue;
        }
        if (type == RecEof) {
            if (depth-- == 0)
                break;
            continue;
        }
        if (depth > 0)
            continue;
        const unsigned char* b = body.data();
        const std::size_t n = body.size();
        const auto needs = [&](std::size_t size) { return n >= size; };
        switch (type) {
        case RecNumber:
            if (!needs(14))
                return Result::Damaged;
            pending = false;
            m_sink.number(u16(b), u16(b + 2), f64(b + 6), u16(b + 4));
            break;
        case RecRk:
            if (!needs(10))
                return Result::Damaged;
            pending = false;
            m_sink.number(u16(b), u16(b + 2), rkValue(u32(b + 6)), u16(b + 4));
            break;
        case RecMulRk: {
            if (n < 12 || (n - 6) % 6 != 0)
                return Result::Damaged;
            pending = false;
            const std::uint16_t row = u16(b);
            const std::uint16_t first = u16(b + 2);
            const std::size_t count = (n - 6) / 6;
            for (std::size_t i = 0; i < count && first + i <= 0xFFFF; ++i) {
                const unsigned char* p = b + 4 + 6 * i;
                m_sink.number(row, std::uint16_t(first + i), rkValue(u32(p + 2)), u16(p));
            }
            break;
        }
        case RecLabelSst: {
            if (!needs(10))
                return Result::Damaged;
            pending = false;
            const std::uint32_t index = u32(b + 6);
            if (index >= m_emptyShared.size())
                return Result::Damaged;
            if (!m_emptyShared[index])
                m_sink.shared(u16(b), u16(b + 2), index);
            break;
        }
        case RecLabel:
        case RecRString: {
            if (!needs(6))
                return Result::Damaged;
            const std::uint16_t row = u16(b), column = u16(b + 2);
            // A long text goes on in CONTINUE records.
            std::vector<std::size_t> breaks;
            if (!m_records.continued(body, breaks))
                return m_records.ended();
            Cursor c(body, breaks);
            std::string text;
            if (!c.skip(6) || !m_strings.string(c, true, text, type == RecLabel))
                return Result::Damaged;
            pending = false;
            if (!text.empty())
                m_sink.text(row, column, text);
            break;
        }
        case RecBoolErr:
            if (!needs(8))
                return Result::Damaged;
            pending = false;
            if (b[7])
                m_sink.error(u16(b), u16(b + 2), errorText(b[6]));
            else
                m_sink.boolean(u16(b), u16(b + 2), b[6] != 0);
            break;
        case RecFormula:
        case RecFormula4: {
            if (!needs(20))
                return Result::Damaged;
            pending = false;
            const std::uint16_t row = u16(b), column = u16(b + 2);
            // The older record's tokens may stand elsewhere: it is taken at its stored result.
            const std::size_t tokens =
                type == RecFormula && n >= 22 ? std::min<std::size_t>(u16(b + 20), n - 22) : 0;
            const Formula formula = tokens > 0 ? parseFormula(b + 22, tokens, m_strings) : Formula{};
            const bool numeric = u16(b + 12) != 0xFFFF;
            const bool textual = !numeric && (b[6] == 0 || b[6] == 3);
            // 1: calculate always, 2: calculate when the file is opened.
            const bool stale = u16(b + 14) & 0x0003;
            // A stored text stands (it may join a date, which only the writer could show);
            // any other result of a join is computed from the cells, its STRING passed over.
            if (formula.joinable && (stale || numeric || b[6] != 0)) {
                m_sink.joinedFormula(row, column, formula.parts);
                break;
            }
            if (stale || (formula.makes == Makes::Text && (numeric || b[6] == 1))
                || (formula.makes == Makes::Number && textual)) {
                m_sink.unreadFormula(row, column);
                break;
            }
            if (numeric) {
                m_sink.number(row, column, f64(b + 6), u16(b + 4));
            } else if (b[6] == 0) {
                pending = true;
                pendingRow = row;
                pendingColumn = column;
            } else if (b[6] == 1) {
                m_sink.boolean(row, column, b[8] != 0);
            } else if (b[6] == 2) {
                m_sink.error(row, column, errorText(b[8]));
            }
            // 3: an empty text, an empty cell.
            break;
        }
        case RecString: {
            std::vector<std::size_t> breaks;
            if (!m_records.continued(body, breaks))
                return m_records.ended();
            Cursor c(body, breaks);
            std::string text;
            if (!m_strings.string(c, true, text, true))
                return Result::Damaged;
            if (pending && !text.empty())
                m_sink.text(pendingRow, pendingColumn, text);
            pending = false;
            break;
        }
        default:
            break;
        }
    }
    return m_records.ended();
}

} // namespace kxls
