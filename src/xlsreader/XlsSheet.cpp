// The worksheet's cell records: numbers, texts, booleans and errors, and formulas taken at
// their stored results or read for what they join.

#include "XlsBiff.h"

#include "XlsBytes.h"
#include "XlsFormula.h"

#include <algorithm>
#include <cstring>
#include <map>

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

// A formula cell read up to its tokens and stored result; what it gives waits for the
// shared formula it names and the STRING record of its text.
struct PendingFormula {
    bool active = false;
    std::uint16_t row = 0, column = 0, xf = 0;
    unsigned char result[8] = {};
    bool stale = false;             // marked to be calculated when the file is opened
    bool awaitingShared = false;    // its tokens are a shared formula not read yet
    std::uint16_t sharedRow = 0, sharedColumn = 0;
    Formula formula;
    bool awaitingText = false;      // its text result comes in the next STRING record
};

} // namespace

Result Biff::sheet()
{
    std::uint16_t type = 0;
    std::vector<unsigned char> body;
    if (!m_stream.seek(m_sheetAt) || !m_records.next(type, body) || type != RecBof || body.size() < 4)
        return m_records.stopped() ? Result::Stopped : Result::Damaged;
    int depth = 0;
    PendingFormula pending;
    // The tokens of each shared formula, by the first cell of its range.
    std::map<std::uint32_t, std::vector<unsigned char>> sharedTokens;
    const auto key = [](std::uint16_t row, std::uint16_t column) { return (std::uint32_t(row) << 16) | column; };

    // A stored result is the cell's value only where it is provably what the writer shows: of
    // the kind the formula's last operation makes, not marked to be calculated, and never the
    // placeholders that writers store without calculating: a number 0 for a formula that can
    // make text, an empty text. A join of texts and cells is computed from the cells instead;
    // any other formula is unread, and its sheet refused.
    const auto give = [&](const PendingFormula& f, const std::string* text) {
        const unsigned char* r = f.result;
        const bool numeric = u16(r + 6) != 0xFFFF;
        const double value = numeric ? f64(r) : 0;
        enum { Number, Text, Boolean, Error, Empty } kind = numeric ? Number
            : r[0] == 0 ? (text && !text->empty() ? Text : Empty)
            : r[0] == 1 ? Boolean
            : r[0] == 2 ? Error
                        : Empty;
        const Formula& formula = f.formula;
        if (formula.joinable) {
            // A stored text stands (it may join a date, which only the writer could show).
            if (!f.stale && kind == Text)
                m_sink.text(f.row, f.column, *text);
            else
                m_sink.joinedFormula(f.row, f.column, formula.parts);
            return;
        }
        bool provable = false;
        if (!f.stale) {
            switch (formula.makes) {
            case Makes::Number:
                provable = kind == Number || kind == Error;
                break;
            case Makes::Text:
                provable = kind == Text || kind == Error;
                break;
            case Makes::Unknown:
                provable = (kind == Number && value != 0) || kind == Text || kind == Boolean || kind == Error;
                break;
            }
        }
        if (!provable) {
            m_sink.unreadFormula(f.row, f.column);
            return;
        }
        switch (kind) {
        case Number:
            m_sink.number(f.row, f.column, value, f.xf);
            break;
        case Text:
            m_sink.text(f.row, f.column, *text);
            break;
        case Boolean:
            m_sink.boolean(f.row, f.column, r[2] != 0);
            break;
        case Error:
            m_sink.error(f.row, f.column, errorText(r[2]));
            break;
        case Empty:
            break;
        }
    };
    // The formula's tokens are known: its value now, or once its text comes.
    const auto tokensKnown = [&](PendingFormula& f) {
        f.awaitingShared = false;
        const unsigned char* r = f.result;
        if (u16(r + 6) == 0xFFFF && r[0] == 0) {
            f.awaitingText = true;
            return;
        }
        give(f, nullptr);
        f.active = false;
    };
    // Any record but those that belong to the pending formula ends its wait.
    const auto settle = [&]() {
        if (!pending.active)
            return;
        if (pending.awaitingShared) {
            pending.formula = Formula{};
            tokensKnown(pending);
        }
        if (pending.active && pending.awaitingText) {
            // The text it says it has never came.
            const std::string none;
            give(pending, &none);
        }
        pending.active = false;
    };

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
        if (type == RecShrFmla) {
            // The range (rows 2 + 2 bytes, columns 1 + 1), two bytes unused, the tokens.
            if (!needs(10) || std::size_t(u16(b + 8)) > n - 10)
                return Result::Damaged;
            const std::uint32_t first = key(u16(b), b[4]);
            sharedTokens[first].assign(b + 10, b + 10 + u16(b + 8));
            if (pending.active && pending.awaitingShared && key(pending.sharedRow, pending.sharedColumn) == first) {
                const std::vector<unsigned char>& tokens = sharedTokens[first];
                pending.formula = parseFormula(tokens.data(), tokens.size(), m_strings, true, pending.row, pending.column);
                tokensKnown(pending);
            }
            continue;
        }
        if (type == RecArray && pending.active && pending.awaitingShared) {
            // An array formula: its tokens tell nothing that its stored result could be trusted with.
            pending.formula = Formula{};
            tokensKnown(pending);
            continue;
        }
        if (type == RecString) {
            std::vector<std::size_t> breaks;
            if (!m_records.continued(body, breaks))
                return m_records.ended();
            Cursor c(body, breaks);
            std::string text;
            if (!m_strings.string(c, true, text))
                return Result::Damaged;
            if (pending.active && pending.awaitingShared) {
                pending.formula = Formula{};
                tokensKnown(pending);
            }
            if (pending.active && pending.awaitingText)
                give(pending, &text);
            pending.active = false;
            continue;
        }
        settle();
        switch (type) {
        case RecNumber:
            if (!needs(14))
                return Result::Damaged;
            m_sink.number(u16(b), u16(b + 2), f64(b + 6), u16(b + 4));
            break;
        case RecRk:
            if (!needs(10))
                return Result::Damaged;
            m_sink.number(u16(b), u16(b + 2), rkValue(u32(b + 6)), u16(b + 4));
            break;
        case RecMulRk: {
            if (n < 12 || (n - 6) % 6 != 0)
                return Result::Damaged;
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
            if (!c.skip(6) || !m_strings.string(c, true, text))
                return Result::Damaged;
            if (!text.empty())
                m_sink.text(row, column, text);
            break;
        }
        case RecBoolErr:
            if (!needs(8))
                return Result::Damaged;
            if (b[7])
                m_sink.error(u16(b), u16(b + 2), errorText(b[6]));
            else
                m_sink.boolean(u16(b), u16(b + 2), b[6] != 0);
            break;
        case RecFormula:
        case RecFormula4: {
            if (!needs(20))
                return Result::Damaged;
            pending = PendingFormula{};
            pending.active = true;
            pending.row = u16(b);
            pending.column = u16(b + 2);
            pending.xf = u16(b + 4);
            std::copy(b + 6, b + 14, pending.result);
            // 2: calculate when the file is opened. 1, calculate always, marks volatile
            // functions (TODAY, RAND), whose stored results are what the writer showed.
            pending.stale = u16(b + 14) & 0x0002;
            // The older record's tokens may stand elsewhere: they tell nothing.
            const std::size_t tokens =
                type == RecFormula && n >= 22 ? std::min<std::size_t>(u16(b + 20), n - 22) : 0;
            const unsigned char* t = b + 22;
            if (tokens == 5 && t[0] == 0x01) {
                // A shared or array formula, named by the first cell of its range.
                pending.sharedRow = u16(t + 1);
                pending.sharedColumn = u16(t + 3);
                const auto known = sharedTokens.find(key(pending.sharedRow, pending.sharedColumn));
                if (known != sharedTokens.end()) {
                    pending.formula = parseFormula(known->second.data(), known->second.size(), m_strings, true,
                                                   pending.row, pending.column);
                    tokensKnown(pending);
                } else {
                    pending.awaitingShared = true;
                }
                break;
            }
            pending.formula = tokens > 0 ? parseFormula(t, tokens, m_strings) : Formula{};
            tokensKnown(pending);
            break;
        }
        default:
            break;
        }
    }
    settle();
    return m_records.ended();
}

} // namespace kxls
