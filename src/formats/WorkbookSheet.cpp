// A sheet part's cells, and the decoding of the character data of a sheet or its shared strings.

#include "WorkbookParts.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

namespace {
// This file's texts in the user's language.
struct Text {
    // Gives this file's messages their own translation context, so they are looked up apart from
    // the other parts' texts.
    Q_DECLARE_TR_FUNCTIONS(WorkbookSheet)
};
} // namespace

namespace WorkbookParts {

namespace {

// "AB12" as row 12, column 28; false for anything else.
bool parseReference(std::string_view ref, int& row, int& column)
{
    // Letters are read as base 26 with no zero digit and in either case: "AB" is 1 × 26 + 2 = 28,
    // and "ab" gives the same, since clearing bit 0x20 makes a lower-case letter upper-case.
    int c = 0;
    size_t i = 0;
    while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
        c = c * 26 + ((ref[i] & ~0x20) - 'A' + 1);
        // Checked after each letter, so a long run of letters is refused before the int can
        // overflow.
        if (c > MaxColumns)
            return false;
        ++i;
    }
    // At least one letter and at least one digit are needed: "AB" and "12" are both refused.
    if (i == 0 || i == ref.size())
        return false;
    int r = 0;
    for (; i < ref.size(); ++i) {
        if (ref[i] < '0' || ref[i] > '9')
            return false;
        r = r * 10 + (ref[i] - '0');
        // Checked after each digit, like the column. Leading zeros pass, so "A007" is row 7, but
        // "A0" is refused below as row 0.
        if (r > MaxRows)
            return false;
    }
    if (r < 1)
        return false;
    row = r;
    column = c;
    return true;
}

std::optional<int> parseWhole(std::string_view s)
{
    // Blanks around the number are dropped. The whole rest must be digits, and from_chars takes no
    // leading '+', so "12x", "+5", an empty text or a number beyond int all give nullopt.
    s = trimmed(s);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

// A number as XML Schema writes one; no infinities, no NaN.
std::optional<double> parseNumber(std::string_view s)
{
    if (s.empty())
        return std::nullopt;
    // The first character after an optional minus must be a digit or a point, which keeps
    // from_chars from taking texts such as "inf" or "nan". A lone "-" gives 0 here and is refused.
    const char first = s.front() == '-' ? (s.size() > 1 ? s[1] : 0) : s.front();
    if (!((first >= '0' && first <= '9') || first == '.'))
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Trailing characters, an exponent beyond a double such as "1e400" (which from_chars reports
    // as out of range) and any non-finite value give nullopt.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// One attribute after another (see WorkbookParts.h), in this file for the sheet's scanner to
// take inline.
bool readAttribute(std::string_view& rest, std::string_view& name, std::string_view& value, bool& bad,
                   std::string_view* prefix = nullptr)
{
    // As writers give them: one blank, a name of letters, ="value".
    if (rest.size() > 4 && rest[0] == ' ') {
        // The fast path takes one blank, ASCII letters, '=' and a double quote, as in ` r="A1"`.
        // Names with a prefix or digits, and other spacing, fall through to the general path
        // below, which reads them again from the start.
        size_t end = 1;
        while (end < rest.size() && ((rest[end] >= 'a' && rest[end] <= 'z') || (rest[end] >= 'A' && rest[end] <= 'Z')))
            ++end;
        if (end > 1 && end + 1 < rest.size() && rest[end] == '=' && rest[end + 1] == '"') {
            const size_t close = findByte(rest, '"', end + 2);
            if (close != std::string_view::npos) {
                name = rest.substr(1, end - 1);
                value = rest.substr(end + 2, close - end - 2);
                // Moving `rest` past the closing quote lets the caller loop, with each call taking
                // the next attribute.
                rest.remove_prefix(close + 1);
                return true;
            }
        }
    }
    size_t i = 0;
    while (i < rest.size() && isSpace(rest[i]))
        ++i;
    // Only blanks left means the list has ended: the result is false without `bad`, which the
    // callers' loops rely on to stop cleanly.
    if (i == rest.size())
        return false;
    const size_t nameStart = i;
    // The name runs up to the first byte that ByteClasses marks with AttributeNameEnd.
    while (i < rest.size() && !(ByteClasses[std::uint8_t(rest[i])] & AttributeNameEnd))
        ++i;
    name = rest.substr(nameStart, i - nameStart);
    while (i < rest.size() && isSpace(rest[i]))
        ++i;
    // Every malformed attribute sets `bad` and returns false, which ends the caller's loop;
    // callers test `bad` after the loop.
    if (i == rest.size() || rest[i] != '=' || name.empty()) {
        bad = true;
        return false;
    }
    ++i;
    while (i < rest.size() && isSpace(rest[i]))
        ++i;
    if (i == rest.size() || (rest[i] != '"' && rest[i] != '\'')) {
        bad = true;
        return false;
    }
    // Either quote is accepted, and the value ends at the next quote of the same kind. The value
    // is returned raw, with its entities not decoded.
    const char quote = rest[i++];
    const size_t close = findByte(rest, quote, i);
    if (close == std::string_view::npos) {
        bad = true;
        return false;
    }
    value = rest.substr(i, close - i);
    rest.remove_prefix(close + 1);
    // A prefixed name such as "r:id" comes back as "id", with "r" in *prefix when that is asked
    // for. The fast path stops at a colon, so such names always reach this point.
    if (const size_t colon = findByte(name, ':'); colon != std::string_view::npos) {
        if (prefix)
            *prefix = name.substr(0, colon);
        name.remove_prefix(colon + 1);
    }
    return true;
}

} // namespace

bool nextAttribute(std::string_view& rest, std::string_view& name, std::string_view& value, bool& bad,
                   std::string_view* prefix)
{
    // Cleared first because neither the fast path nor an unprefixed name writes *prefix, so a
    // prefix from an earlier attribute would otherwise remain.
    if (prefix)
        *prefix = {};
    return readAttribute(rest, name, value, bad, prefix);
}

// Decodes entities and character references but not _xHHHH_ escapes. An unknown entity gives
// nullopt, so callers can refuse the attribute as damaged.
std::optional<QString> attributeText(std::string_view raw)
{
    std::string decoded;
    const std::optional<std::string_view> text = decodedView(raw, decoded, false);
    if (!text)
        return std::nullopt;
    // The QString is made here, while `decoded`, which the view may refer to, is still alive.
    return QString::fromUtf8(text->data(), qsizetype(text->size()));
}

namespace {

void appendUtf8(std::string& out, char32_t c)
{
    // Encodes one code point as one to four UTF-8 bytes; U+00E9, for instance, becomes 0xC3 0xA9.
    // Callers pass no surrogate and nothing above 0x10FFFF.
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

// -1 marks a byte that is not a hex digit in either case; callers stop on it.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The _xHHHH_ escape at s[i], which these parts use for control characters.
std::optional<char16_t> escapeAt(std::string_view s, size_t i)
{
    // Exactly seven bytes are needed: '_', a lower-case 'x', four hex digits and '_'. "_x000D_"
    // gives 0x000D, while "_X000D_" or a shorter run gives nullopt, and the caller then keeps the
    // underscore as text.
    if (i + 7 > s.size() || s[i] != '_' || s[i + 1] != 'x' || s[i + 6] != '_')
        return std::nullopt;
    char16_t unit = 0;
    for (size_t k = i + 2; k < i + 6; ++k) {
        const int d = hexDigit(s[k]);
        if (d < 0)
            return std::nullopt;
        unit = char16_t(unit * 16 + d);
    }
    return unit;
}

} // namespace

// Character data as an XML reader gives it: entities and character references replaced,
// line ends made "\n"; with `escapes`, _xHHHH_ read as the character it names. False for an
// entity that XML does not know.
bool decodeText(std::string_view raw, std::string& out, bool escapes)
{
    out.clear();
    // Each replacement is no longer than what it replaces: a reference of at least 4 bytes gives
    // at most 4, a 7-byte escape at most 3, and a CRLF one byte. This reserve is therefore all the
    // output needs.
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        // A lone CR and a CRLF pair both become one LF, as XML line-end handling does.
        if (c == '\r') {
            out.push_back('\n');
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
        } else if (c == '&') {
            const size_t semi = raw.find(';', i + 1);
            // A '&' with no ';' within 12 bytes after it fails the whole text, so a bare ampersand
            // is refused rather than copied.
            if (semi == std::string_view::npos || semi - i > 12)
                return false;
            const std::string_view name = raw.substr(i + 1, semi - i - 1);
            if (name == "amp")
                out.push_back('&');
            else if (name == "lt")
                out.push_back('<');
            else if (name == "gt")
                out.push_back('>');
            else if (name == "quot")
                out.push_back('"');
            else if (name == "apos")
                out.push_back('\'');
            else if (name.size() > 1 && name[0] == '#') {
                char32_t code = 0;
                const bool hex = name[1] == 'x';
                // "#x" needs at least one digit after it; "#" alone was already ruled out by the
                // size test above.
                if (name.size() < (hex ? 3u : 2u))
                    return false;
                for (size_t k = hex ? 2 : 1; k < name.size(); ++k) {
                    const int d = hex ? hexDigit(name[k]) : (name[k] >= '0' && name[k] <= '9' ? name[k] - '0' : -1);
                    if (d < 0)
                        return false;
                    code = code * (hex ? 16 : 10) + char32_t(d);
                    // Tested after every digit, which also keeps `code` from overflowing on a long
                    // run of digits.
                    if (code > 0x10FFFF)
                        return false;
                }
                // NUL and UTF-16 surrogate values are not characters that XML allows, so
                // references to them fail.
                if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
                    return false;
                appendUtf8(out, code);
            } else {
                return false;
            }
            // The loop's ++i then steps past the ';'.
            i = semi;
        } else if (escapes && c == '_') {
            const std::optional<char16_t> unit = escapeAt(raw, i);
            // Not an escape: the underscore is ordinary text, and the loop goes on with the next
            // byte.
            if (!unit) {
                out.push_back(c);
                continue;
            }
            char32_t code = *unit;
            // A high half followed by a low-half escape makes one character: "_xD83D__xDE00_"
            // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and both escapes, 14 bytes in all,
            // are consumed.
            if (code >= 0xD800 && code <= 0xDBFF) {
                const std::optional<char16_t> low = escapeAt(raw, i + 7);
                if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
                    i += 7;
                } else {
                    // A half without its partner cannot be written as UTF-8, so it becomes U+FFFD.
                    code = 0xFFFD;
                }
            } else if (code >= 0xDC00 && code <= 0xDFFF) {
                code = 0xFFFD;
            }
            appendUtf8(out, code);
            // Together with the loop's ++i, this skips the escape's seven bytes.
            i += 6;
        } else {
            out.push_back(c);
        }
    }
    return true;
}

namespace {

// The cells of a sheet's <sheetData>.
class SheetHandler : public XmlHandler {
public:
    // The handler keeps references to everything it is given, so the reader, the date styles, the
    // formulas and the progress callback must outlive the parse. dateStyles is indexed by cell
    // style number and is true where that style shows a date.
    SheetHandler(WorkbookReader& reader, const std::vector<bool>& dateStyles, bool date1904, bool placeholders,
                 SheetFormulas& formulas, const WorkbookReader::Progress& progress)
        : m_reader(reader)
        , m_dateStyles(dateStyles)
        , m_date1904(date1904)
        , m_placeholders(placeholders)
        , m_formulas(formulas)
        , m_progress(progress)
    {
    }

    bool start(std::string_view name, std::string_view attributes, bool empty) override
    {
        // Before <sheetData>, only <col> tags matter: they give the column styles that later cells
        // inherit.
        if (!m_inData) {
            if (name == "sheetData" && !empty)
                m_inData = true;
            else if (name == "col")
                return columnStyle(attributes);
            return true;
        }
        // wantText is raised only inside <f>, a non-empty <v> and a non-phonetic <t>, and lowered
        // at their end tags, so text() receives just those.
        if (m_inCell) {
            if (name == "f") {
                startFormula(attributes, empty);
            } else if (name == "v" && !m_inInline) {
                // A <v> inside <is> is not a value. An empty <v/> leaves m_hasValue false, so the
                // cell stores nothing.
                m_raw.clear();
                m_hasValue = false;
                if (!empty) {
                    wantText = true;
                    m_inValue = true;
                }
            } else if (name == "is") {
                // m_hasInline records <is> even when it is empty, which lets storeCell tell an
                // inline cell that has the markup from one with none.
                m_inInline = !empty;
                m_hasInline = true;
                m_raw.clear();
            } else if (name == "rPh" && !empty) {
                // Phonetic runs are tracked by count, and a <t> inside any of them is left out of
                // the cell's text.
                ++m_phonetic;
            } else if (name == "t" && m_inInline && m_phonetic == 0 && !empty) {
                // Each <t> of a rich-text inline string adds to the same m_raw, so its runs join
                // in order.
                wantText = true;
            }
            return true;
        }
        if (name == "row") {
            // A row without r is the one after the previous row. <row r="5" s="3"
            // customFormat="1"> sets row 5 and makes style 3 the fallback for its cells; without
            // customFormat, the row's style is ignored.
            int number = m_row + 1;
            std::string_view attrName, value;
            bool bad = false;
            int style = -1;
            bool customFormat = false;
            while (readAttribute(attributes, attrName, value, bad)) {
                if (attrName == "r") {
                    const std::optional<int> r = parseWhole(value);
                    if (!r)
                        return fail(Text::tr("The sheet names a row outside a sheet."));
                    number = *r;
                } else if (attrName == "s") {
                    style = parseWhole(value).value_or(-1);
                } else if (attrName == "customFormat") {
                    customFormat = value == "1" || value == "true";
                }
            }
            m_rowStyle = customFormat ? style : -1;
            if (bad)
                return fail(Text::tr("The sheet holds a damaged row tag after row %1.").arg(m_row));
            if (number < 1 || number > MaxRows)
                return fail(Text::tr("The sheet names a row outside a sheet."));
            m_row = number;
            // Reset so that cells without r count from column 1 of the new row.
            m_column = 0;
            // Progress counts row tags, not row numbers, and reports once every ProgressRows of
            // them.
            if (m_progress && ++m_rowsSeen % ProgressRows == 0)
                m_progress(m_row);
            return true;
        }
        if (name == "c")
            return startCell(attributes, empty);
        return true;
    }

    bool end(std::string_view name) override
    {
        if (!m_inData)
            return true;
        if (m_inCell) {
            // The end tags close what start() opened. </c> stores the cell, and a false from
            // storeCell ends the parse with its error.
            if (name == "f" && m_inFormula) {
                m_inFormula = false;
                wantText = false;
            } else if (name == "v" && m_inValue) {
                m_inValue = false;
                wantText = false;
                m_hasValue = true;
            } else if (name == "t") {
                wantText = false;
            } else if (name == "rPh") {
                --m_phonetic;
            } else if (name == "is") {
                m_inInline = false;
            } else if (name == "c") {
                m_inCell = false;
                return storeCell();
            }
            return true;
        }
        if (name == "sheetData")
            m_inData = false;
        return true;
    }

    bool text(std::string_view raw) override
    {
        // Character data goes to the formula while inside <f>, otherwise to the value. When
        // keepCellText refuses it, the whole sheet fails; a decoded value that is merely too long
        // for a cell is instead marked Unread by tooLongCell.
        return keepCellText(m_inFormula ? m_formulaRaw : m_raw, raw) || tooLong();
    }

private:
    bool fail(const QString& reason)
    {
        error = reason;
        return false;
    }

    bool tooLong()
    {
        // tr() fills %n with LongestCellText in its plural form; the arg() calls then fill %1 and
        // %2 with the row and the column.
        return fail(Text::tr("The sheet holds a damaged value in row %1, column %2: it is longer than %n "
                                   "characters.",
                                   nullptr, int(LongestCellText))
                        .arg(m_row)
                        .arg(m_column));
    }

    // A value longer than a cell holds, though not beyond what a file may hold: the cell is
    // Unread, named where it is read, and the rest of the sheet is read.
    bool tooLongCell(std::uint32_t row, std::uint16_t column)
    {
        // Returning true lets the parse go on past this cell.
        m_reader.addSlot(WorkbookReader::unreadSlot(row, column, WorkbookReader::TooLongText));
        return true;
    }

    bool damaged()
    {
        return fail(Text::tr("The sheet holds a damaged value in row %1, column %2.").arg(m_row).arg(m_column));
    }

    // <col min max style>: the style of the cells of those columns that name none.
    bool columnStyle(std::string_view attributes)
    {
        // <col min="2" max="4" style="7"> sets columns 2 to 4 to style 7 and grows the table with
        // -1 elsewhere; index 0 stays unused. A missing min counts as 1 and a missing max as 0,
        // which leaves first above last and the tag without effect, as a missing style does.
        std::string_view name, value;
        bool bad = false;
        int first = 0, last = 0, style = -1;
        while (readAttribute(attributes, name, value, bad)) {
            if (name == "min")
                first = parseWhole(value).value_or(0);
            else if (name == "max")
                last = parseWhole(value).value_or(0);
            else if (name == "style")
                style = parseWhole(value).value_or(-1);
        }
        if (bad)
            return fail(Text::tr("The sheet holds a damaged column tag."));
        // A max beyond MaxColumns is cut down to it, which bounds the table's size.
        first = std::max(first, 1);
        last = std::min(last, MaxColumns);
        if (style < 0 || first > last)
            return true;
        if (m_columnStyles.size() < size_t(last) + 1)
            m_columnStyles.resize(size_t(last) + 1, -1);
        std::fill(m_columnStyles.begin() + first, m_columnStyles.begin() + last + 1, style);
        return true;
    }

    void startFormula(std::string_view attributes, bool empty)
    {
        // m_sharedIndex is set only for t="shared", so an si on any other kind of formula is
        // ignored.
        m_hasFormula = true;
        m_sharedIndex = -1;
        std::string_view name, value;
        bool bad = false;
        bool shared = false;
        int index = -1;
        while (readAttribute(attributes, name, value, bad)) {
            if (name == "t")
                shared = value == "shared";
            else if (name == "si")
                index = parseWhole(value).value_or(-1);
        }
        if (shared)
            m_sharedIndex = index;
        m_formulaRaw.clear();
        // The follower cells of a shared formula have an empty <f/>. Their text then stays empty,
        // and formulaResult takes the master's text instead.
        if (!empty) {
            m_inFormula = true;
            wantText = true;
        }
    }

    // A formula cell's stored result is taken only where it is provably the value shown: the
    // workbook is not marked to be calculated when opened, the value is there, and it is of the
    // kind that the formula's last operation makes. A join of texts and cells is computed
    // instead; any other formula leaves its cell Unread.
    enum class FormulaResult { Stored, Computed, Unread };
    FormulaResult formulaResult(std::uint32_t row, std::uint16_t column)
    {
        std::string decodedText;
        // An entity that cannot be decoded leaves the formula as empty text.
        std::optional<std::string_view> text = decodedView(m_formulaRaw, decodedText, false);
        if (!text)
            text = std::string_view();
        int rowShift = 0, columnShift = 0;
        bool known = true;
        std::string_view formula = *text;
        if (m_sharedIndex >= 0) {
            // The first cell of a group that has text becomes the master, kept with its position.
            // A follower takes the master's text and the shift from it: a master at row 2, column
            // 3 and a follower at row 5, column 3 give rowShift 3 and columnShift 0.
            if (!formula.empty()) {
                m_sharedFormulas[m_sharedIndex] = {std::string(formula), int(row), int(column)};
            } else if (const auto master = m_sharedFormulas.find(m_sharedIndex); master != m_sharedFormulas.end()) {
                formula = master->second.text;
                rowShift = int(row) - master->second.row;
                columnShift = int(column) - master->second.column;
            } else {
                // A follower whose master was not seen gets a default TextFormula, with no formula
                // text read.
                known = false;
            }
        }
        TextFormula f = known ? readFormula(formula, rowShift, columnShift) : TextFormula{};
        // An empty value is no result but of a text (openpyxl writes <v></v> for every formula).
        const bool stored = m_hasValue && (m_type == 'f' || !m_raw.empty()) && !m_placeholders;
        // A result counts as stored only when <v> was there, is non-empty or belongs to a str cell
        // (whose result may be empty text), and m_placeholders is false. A join without a stored
        // result is queued with its pieces in m_formulas.joins, and storeCell adds nothing for it
        // now.
        if (f.joinable && !stored) {
            m_formulas.joins.push_back({row, column, std::move(f.pieces)});
            return FormulaResult::Computed;
        }
        const bool textual = m_type == 'f' || m_type == 's' || m_type == 'i';
        // An error result, an unknown kind or a join always fits. A formula that makes Text needs
        // a str, shared or inline result; any other needs a result that is neither text nor
        // boolean, so such a formula with t="b" leaves its cell Unread.
        const bool fits = f.joinable || f.makes == TextFormula::Unknown || m_type == 'e'
            || (f.makes == TextFormula::Text ? textual : !textual && m_type != 'b');
        if (!stored || !fits) {
            // Nothing is read in place of a value that the file does not hold: the cell is
            // marked, and refused where it is read.
            m_reader.addSlot(WorkbookReader::unreadSlot(row, column, WorkbookReader::UnprovenFormula));
            return FormulaResult::Unread;
        }
        return FormulaResult::Stored;
    }

    bool startCell(std::string_view attributes, bool empty)
    {
        // Without r, a cell is the next column of the current row; an empty r keeps that default.
        int row = m_row, column = m_column + 1;
        m_type = 'n';
        m_style = -1;
        std::string_view name, value;
        bool bad = false;
        while (readAttribute(attributes, name, value, bad)) {
            if (name == "r") {
                if (!value.empty() && !parseReference(value, row, column))
                    return fail(Text::tr("The sheet holds the bad cell reference %1.")
                                    .arg(QString::fromUtf8(value.data(), qsizetype(value.size()))));
            } else if (name == "t") {
                // Any t value not listed here reads as a number.
                m_type = value == "s" ? 's'
                    : value == "str"       ? 'f'
                    : value == "inlineStr" ? 'i'
                    : value == "b"         ? 'b'
                    : value == "e"         ? 'e'
                    : value == "d"         ? 'd'
                                           : 'n';
            } else if (name == "s") {
                // An s value that does not parse gives style 0. Without s, m_style stays -1 and is
                // inherited below, falling back to 0 when neither the column nor the row names a
                // style.
                m_style = parseWhole(value).value_or(0);
            }
        }
        if (bad)
            return fail(Text::tr("The sheet holds a damaged cell tag after row %1.").arg(m_row));
        // The row is still 0 only for a cell without r that comes before any <row>. The column can
        // pass MaxColumns through the +1 above.
        if (row < 1 || column > MaxColumns)
            return fail(Text::tr("The sheet names a cell outside a sheet."));
        // A cell without a style of its own takes its column's, then its row's.
        if (m_style < 0)
            m_style = size_t(column) < m_columnStyles.size() && m_columnStyles[size_t(column)] >= 0
                ? m_columnStyles[size_t(column)]
                : std::max(m_rowStyle, 0);
        m_row = row;
        m_column = column;
        m_raw.clear();
        m_hasValue = false;
        m_hasInline = false;
        m_hasFormula = false;
        m_inFormula = false;
        m_phonetic = 0;
        // A self-closing <c/> never reaches storeCell, so it adds no cell.
        m_inCell = !empty;
        return true;
    }

    bool storeCell()
    {
        const auto row = std::uint32_t(m_row);
        const auto column = std::uint16_t(m_column);
        // An inline string's formula is not looked at, and a cell of this type with no <is> stores
        // nothing.
        if (m_type == 'i') {
            if (!m_hasInline)
                return true;
            const std::optional<std::string_view> text = decodedView(m_raw, m_text, true);
            if (!text)
                return damaged();
            if (!fitsACell(*text))
                return tooLongCell(row, column);
            return m_reader.addText(row, column, Stored::Text, text->data(), text->size());
        }
        // A formula cell whose result was not Stored already has its Unread slot or its queued
        // join, and adds nothing here.
        if (m_hasFormula && formulaResult(row, column) != FormulaResult::Stored)
            return true;
        // No <v>, or an empty one, means no cell.
        if (!m_hasValue || m_raw.empty())
            return true;
        // _xHHHH_ escapes are decoded only in str results; other values have only their entities
        // decoded.
        const std::optional<std::string_view> decoded = decodedView(m_raw, m_text, m_type == 'f');
        if (!decoded)
            return damaged();
        if (!fitsACell(*decoded))
            return tooLongCell(row, column);
        const std::string_view value = *decoded;
        switch (m_type) {
        case 's': {
            const std::optional<int> index = parseWhole(value);
            // The index must name a shared string already added, so the shared strings part has to
            // be read before the sheet. Otherwise sharedCount() is 0 and every such cell is
            // damaged.
            if (!index || *index < 0 || std::uint32_t(*index) >= m_reader.sharedCount())
                return damaged();
            // A shared string too long for a cell makes every cell that uses it Unread.
            if (m_reader.sharedTooLong(std::uint32_t(*index)))
                return tooLongCell(row, column);
            m_reader.addSlot({row, column, Stored::Shared, std::uint32_t(*index), 0});
            return true;
        }
        case 'f':
            // An empty str result adds no cell, since an empty text is an empty cell.
            return value.empty() || m_reader.addText(row, column, Stored::Text, value.data(), value.size());
        case 'e':
            return m_reader.addText(row, column, Stored::Error, value.data(), value.size());
        case 'b':
            // Only "1", after trimming, is TRUE; any other text is FALSE.
            m_reader.addSlot({row, column, Stored::Boolean, trimmed(value) == "1" ? 1u : 0u, 0});
            return true;
        case 'd': {
            const QString text = QString::fromUtf8(value.data(), qsizetype(value.size())).trimmed();
            // An ISO date and time is tried first, then an ISO date at midnight. A time of
            // 12:30:00 gives 45000 seconds of the day, with milliseconds dropped by the division.
            // A value that is neither is kept as its text.
            QDateTime when = QDateTime::fromString(text, Qt::ISODate);
            if (!when.isValid())
                when = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
            if (!when.isValid())
                return m_reader.addText(row, column, Stored::Text, value.data(), value.size());
            m_reader.addSlot(WorkbookReader::dateSlot(row, column, when.date(), when.time().msecsSinceStartOfDay() / 1000));
            return true;
        }
        default:
            break;
        }
        const std::string_view number = trimmed(value);
        // Tells whether the cell's style, its own or inherited, is one that dateStyles marks as a
        // date; a style beyond the table's end is not.
        const bool dated = m_style >= 0 && size_t(m_style) < m_dateStyles.size() && m_dateStyles[size_t(m_style)];
        const std::optional<double> parsed = parseNumber(number);
        // A number that does not parse fails the sheet as damaged rather than being kept as text.
        if (!parsed)
            return damaged();
        if (dated) {
            QDate date;
            int seconds = 0;
            // A dated serial that serialToDate refuses is kept as the plain number.
            if (WorkbookReader::serialToDate(*parsed, m_date1904, date, seconds)) {
                m_reader.addSlot(WorkbookReader::dateSlot(row, column, date, seconds));
                return true;
            }
        }
        // The cell is its double, whichever digits the file spells it with (Gnumeric writes
        // 14.2 as 14.1999999999999999998).
        m_reader.addSlot(WorkbookReader::numberSlot(row, column, *parsed));
        return true;
    }

    WorkbookReader& m_reader;
    const std::vector<bool>& m_dateStyles;
    const bool m_date1904;
    const bool m_placeholders;
    SheetFormulas& m_formulas;
    const WorkbookReader::Progress& m_progress;
    // The master of a shared formula: its text, and the row and column from which its followers'
    // shifts are measured.
    struct SharedFormula {
        std::string text;
        int row = 0, column = 0;
    };
    // Masters are keyed by their si index; a later master with the same index replaces the earlier
    // one.
    std::unordered_map<int, SharedFormula> m_sharedFormulas;
    bool m_hasFormula = false, m_inFormula = false;
    int m_sharedIndex = -1;
    std::string m_formulaRaw;
    std::vector<int> m_columnStyles;  // by column, -1 for none
    int m_rowStyle = -1;
    bool m_inData = false, m_inCell = false, m_inValue = false, m_inInline = false;
    bool m_hasValue = false, m_hasInline = false;
    int m_phonetic = 0;
    // The last row and cell read, from which the next row or cell without r is numbered;
    // m_rowsSeen counts row tags for progress.
    int m_row = 0, m_column = 0, m_rowsSeen = 0;
    // The t attribute as one letter: 's' for shared, 'f' for str, 'i' for inlineStr, then 'b',
    // 'e', 'd', and 'n' for anything else.
    char m_type = 'n';
    int m_style = 0;
    std::string m_raw, m_text;
};

} // namespace

std::unique_ptr<XmlHandler> sheetHandler(WorkbookReader& reader, const std::vector<bool>& dateStyles, bool date1904,
                                         bool placeholders, SheetFormulas& formulas,
                                         const WorkbookReader::Progress& progress)
{
    // The handler holds references to every argument, so each one must outlive the parse that uses
    // it.
    return std::make_unique<SheetHandler>(reader, dateStyles, date1904, placeholders, formulas, progress);
}

} // namespace WorkbookParts
