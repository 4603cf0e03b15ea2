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

std::uint32_t cellKey(std::uint16_t row, std::uint16_t column)
{
    return (std::uint32_t(row) << 16) | column;
}

// The worksheet's records, one function per kind: plain cells, formulas with the shared
// formulas and STRING records that complete them.
class SheetCells {
public:
    SheetCells(Sink& sink, RecordReader& records, BiffStrings& strings, const std::vector<bool>& emptyShared)
        : m_sink(sink), m_records(records), m_strings(strings), m_emptyShared(emptyShared)
    {
    }

    // One record of the sheet's own (not of an embedded substream).
    Result record(std::uint16_t type, std::vector<unsigned char>& body)
    {
        switch (type) {
        case RecShrFmla:
            return sharedFormula(body);
        case RecArray:
            arrayFormula();
            return Result::Done;
        case RecString:
            return stringResult(body);
        default:
            break;
        }
        settle();
        switch (type) {
        case RecFormula:
        case RecFormula4:
            return formula(type, body);
        case RecLabel:
        case RecRString:
            return label(body);
        default:
            return plainCell(type, body);
        }
    }

    // The sheet's end: the formula still waiting, and the empty texts whose writer is now known.
    void finish()
    {
        settle();
        // A sheet whose number formulas hold text results was not calculated by its writer
        // (xlwt stores an empty text as every formula's result): its empty texts are no values.
        for (const std::uint32_t key : m_emptyTexts)
            if (m_uncalculated)
                m_sink.unreadFormula(std::uint16_t(key >> 16), std::uint16_t(key & 0xFFFF));
    }

private:
    // NUMBER, RK, MULRK, LABELSST, BOOLERR; any other record is not a cell.
    Result plainCell(std::uint16_t type, const std::vector<unsigned char>& body)
    {
        const unsigned char* b = body.data();
        const std::size_t n = body.size();
        switch (type) {
        case RecNumber:
            if (n < 14)
                return Result::Damaged;
            m_sink.number(u16(b), u16(b + 2), f64(b + 6), u16(b + 4));
            break;
        case RecRk:
            if (n < 10)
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
            if (n < 10)
                return Result::Damaged;
            const std::uint32_t index = u32(b + 6);
            if (index >= m_emptyShared.size())
                return Result::Damaged;
            if (!m_emptyShared[index])
                m_sink.shared(u16(b), u16(b + 2), index);
            break;
        }
        case RecBoolErr:
            if (n < 8)
                return Result::Damaged;
            if (b[7])
                m_sink.error(u16(b), u16(b + 2), errorText(b[6]));
            else
                m_sink.boolean(u16(b), u16(b + 2), b[6] != 0);
            break;
        default:
            break;
        }
        return Result::Done;
    }

    // LABEL and RSTRING: a text of its own, which may go on in CONTINUE records.
    Result label(std::vector<unsigned char>& body)
    {
        if (body.size() < 6)
            return Result::Damaged;
        const std::uint16_t row = u16(body.data()), column = u16(body.data() + 2);
        std::vector<std::size_t> breaks;
        if (!m_records.continued(body, breaks))
            return m_records.ended();
        Cursor c(body, breaks);
        std::string text;
        if (!c.skip(6) || !m_strings.string(c, true, text))
            return Result::Damaged;
        if (!text.empty())
            m_sink.text(row, column, text);
        return Result::Done;
    }

    Result formula(std::uint16_t type, const std::vector<unsigned char>& body)
    {
        const unsigned char* b = body.data();
        const std::size_t n = body.size();
        if (n < 20)
            return Result::Damaged;
        m_pending = PendingFormula{};
        m_pending.active = true;
        m_pending.row = u16(b);
        m_pending.column = u16(b + 2);
        m_pending.xf = u16(b + 4);
        std::copy(b + 6, b + 14, m_pending.result);
        // 2: calculate when the file is opened. 1, calculate always, marks volatile
        // functions (TODAY, RAND), whose stored results are what the writer showed.
        m_pending.stale = u16(b + 14) & 0x0002;
        // The older record's tokens may stand elsewhere: they tell nothing.
        const std::size_t tokens = type == RecFormula && n >= 22 ? std::min<std::size_t>(u16(b + 20), n - 22) : 0;
        const unsigned char* t = b + 22;
        if (tokens == 5 && t[0] == 0x01) {
            // A shared or array formula, named by the first cell of its range.
            m_pending.sharedRow = u16(t + 1);
            m_pending.sharedColumn = u16(t + 3);
            const auto known = m_sharedTokens.find(cellKey(m_pending.sharedRow, m_pending.sharedColumn));
            if (known != m_sharedTokens.end()) {
                m_pending.formula = parseFormula(known->second.data(), known->second.size(), m_strings, true,
                                                 m_pending.row, m_pending.column);
                tokensKnown();
            } else {
                m_pending.awaitingShared = true;
            }
            return Result::Done;
        }
        m_pending.formula = tokens > 0 ? parseFormula(t, tokens, m_strings) : Formula{};
        tokensKnown();
        return Result::Done;
    }

    // SHRFMLA: the range (rows 2 + 2 bytes, columns 1 + 1), two bytes unused, the tokens.
    Result sharedFormula(const std::vector<unsigned char>& body)
    {
        const unsigned char* b = body.data();
        const std::size_t n = body.size();
        if (n < 10 || std::size_t(u16(b + 8)) > n - 10)
            return Result::Damaged;
        const std::uint32_t first = cellKey(u16(b), b[4]);
        std::vector<unsigned char>& tokens = m_sharedTokens[first];
        tokens.assign(b + 10, b + 10 + u16(b + 8));
        if (m_pending.active && m_pending.awaitingShared
            && cellKey(m_pending.sharedRow, m_pending.sharedColumn) == first) {
            m_pending.formula =
                parseFormula(tokens.data(), tokens.size(), m_strings, true, m_pending.row, m_pending.column);
            tokensKnown();
        }
        return Result::Done;
    }

    // ARRAY: its tokens tell nothing that its stored result could be trusted with.
    void arrayFormula()
    {
        if (m_pending.active && m_pending.awaitingShared) {
            m_pending.formula = Formula{};
            tokensKnown();
        }
    }

    // STRING: the text result of the formula before it.
    Result stringResult(std::vector<unsigned char>& body)
    {
        std::vector<std::size_t> breaks;
        if (!m_records.continued(body, breaks))
            return m_records.ended();
        Cursor c(body, breaks);
        std::string text;
        if (!m_strings.string(c, true, text))
            return Result::Damaged;
        if (m_pending.active && m_pending.awaitingShared) {
            m_pending.formula = Formula{};
            tokensKnown();
        }
        if (m_pending.active && m_pending.awaitingText)
            give(m_pending, &text, true);
        m_pending.active = false;
        return Result::Done;
    }

    // The formula's tokens are known: its value now, or once its text comes.
    void tokensKnown()
    {
        m_pending.awaitingShared = false;
        const unsigned char* r = m_pending.result;
        if (u16(r + 6) == 0xFFFF && r[0] == 0) {
            m_pending.awaitingText = true;
            return;
        }
        give(m_pending, nullptr, false);
        m_pending.active = false;
    }

    // Any record but those that belong to the pending formula ends its wait.
    void settle()
    {
        if (!m_pending.active)
            return;
        if (m_pending.awaitingShared) {
            m_pending.formula = Formula{};
            tokensKnown();
        }
        if (m_pending.active && m_pending.awaitingText) {
            // The text it says it has never came.
            give(m_pending, nullptr, false);
        }
        m_pending.active = false;
    }

    // A stored result is the cell's value only where it is provably what the writer shows: of
    // the kind the formula's last operation makes, not marked to be calculated, and never the
    // placeholders that writers store without calculating: a number 0 for a formula that can
    // make text. A stored text is the writer's, empty or not (IF(C3="40M";"Y";"")): Gnumeric
    // writes an empty one in a STRING record, LibreOffice as the result's own kind; only xlwt
    // writes that kind for every formula, which the sheet's number formulas then show. A join
    // of texts and cells is computed from the cells where no text of it is stored; any other
    // formula is unread.
    void give(const PendingFormula& f, const std::string* text, bool textRecord)
    {
        const unsigned char* r = f.result;
        const bool numeric = u16(r + 6) != 0xFFFF;
        const double value = numeric ? f64(r) : 0;
        enum { Number, Text, EmptyText, Boolean, Error, Empty } kind = numeric ? Number
            : r[0] == 0                                       ? (!textRecord ? Empty : text->empty() ? EmptyText : Text)
            : r[0] == 1                                       ? Boolean
            : r[0] == 2                                       ? Error
            : r[0] == 3                                       ? EmptyText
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
        if (!f.stale && formula.makes == Makes::Number && (kind == Text || kind == EmptyText))
            m_uncalculated = true;
        bool provable = false;
        if (!f.stale) {
            switch (formula.makes) {
            case Makes::Number:
                provable = kind == Number || kind == Error;
                break;
            case Makes::Text:
                provable = kind == Text || kind == EmptyText || kind == Error;
                break;
            case Makes::Unknown:
                provable = (kind == Number && value != 0) || kind == Text || kind == EmptyText || kind == Boolean
                    || kind == Error;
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
        case EmptyText:
            // Written in a STRING record, the text is the writer's; as the result's own kind,
            // it waits for the sheet's end to tell its writer.
            if (!textRecord)
                m_emptyTexts.push_back(cellKey(f.row, f.column));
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
    }

    Sink& m_sink;
    RecordReader& m_records;
    BiffStrings& m_strings;
    const std::vector<bool>& m_emptyShared;
    PendingFormula m_pending;
    // The tokens of each shared formula, by the first cell of its range.
    std::map<std::uint32_t, std::vector<unsigned char>> m_sharedTokens;
    // Formulas whose stored result is an empty text of the result's own kind.
    std::vector<std::uint32_t> m_emptyTexts;
    bool m_uncalculated = false;
};

} // namespace

Result Biff::sheet()
{
    std::uint16_t type = 0;
    std::vector<unsigned char> body;
    if (!m_stream.seek(m_sheetAt) || !m_records.next(type, body) || type != RecBof || body.size() < 4)
        return m_records.stopped() ? Result::Stopped : Result::Damaged;
    SheetCells cells(m_sink, m_records, m_strings, m_emptyShared);
    // Records of embedded substreams (charts) between a BOF and its EOF are not the sheet's.
    int depth = 0;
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
        if (const Result r = cells.record(type, body); r != Result::Done)
            return r;
    }
    cells.finish();
    return m_records.ended();
}

} // namespace kxls
