// Formulas whose stored results cannot be taken: the joins of texts and cells computed from the
// cells read, the rest named to the user; and what the text of an .xlsx formula makes.

#include "WorkbookParts.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(WorkbookFormulas)
};
} // namespace

namespace WorkbookParts {

// Spells the column in bijective base 26, with A to Z standing for 1 to 26, then appends the row.
// Column 28 gives "AB", column 26 gives "Z", and column 0 gives no letters at all.
QString cellName(quint32 row, quint16 column)
{
    QString letters;
    // Each pass takes the last letter from (c - 1) % 26 and moves up with (c - 1) / 26. For 28, 27
    // % 26 = 1 gives B, then c = 1 gives A, then c = 0 ends the loop.
    for (unsigned c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

// Computes each join by recursion over the joins it names, so a join that reads another join's
// cell uses that computed value rather than the stored one. Each result is then written into the
// reader as a slot of its kind. Each join whose value cannot be told goes to `unread`.
void joinFormulas(WorkbookReader& reader, const std::vector<JoinedFormula>& joins,
                  std::vector<std::pair<quint32, quint16>>& unread)
{
    using Kind = WorkbookReader::CellKind;
    // Keys each join's cell as row << 16 | column, which stays unique because columns never exceed
    // 16384 and so fit in 16 bits. Row 7, column 2 gives 458754.
    QHash<quint64, size_t> at;
    for (size_t i = 0; i < joins.size(); ++i)
        at.insert((quint64(joins[i].row) << 16) | joins[i].column, i);
    // Per formula: its value once known; a copy of one cell keeps that cell's kind.
    enum State : std::uint8_t { Open, Busy, Known, Failed };
    // Busy marks a join on the current path of resolve, so reaching it again means the formulas
    // refer to each other in a cycle, and the join fails.
    std::vector<State> state(joins.size(), Open);
    std::vector<WorkbookReader::Cell> value(joins.size());
    // The longest chain of joins followed from one formula; a deeper chain fails rather than
    // growing the call stack further.
    constexpr int Deepest = 64;

    // Returns whether join i has a value, computing it at most once. A Failed join stays failed,
    // so later calls return at once.
    std::function<bool(size_t, int)> resolve = [&](size_t i, int depth) -> bool {
        if (state[i] == Known)
            return true;
        if (state[i] != Open || depth > Deepest)
            return false;
        state[i] = Busy;
        // A cell that holds no join is read from the reader as stored; a cell that holds a join is
        // resolved first and its computed value is used, so the order of `joins` does not matter.
        const auto valueOf = [&](const JoinedFormula::Piece& piece, WorkbookReader::Cell& out) {
            const auto j = at.constFind((quint64(piece.row) << 16) | piece.column);
            if (j == at.constEnd()) {
                out = reader.cell(int(piece.row), int(piece.column));
                return true;
            }
            if (!resolve(*j, depth + 1))
                return false;
            out = value[*j];
            return true;
        };
        const JoinedFormula& f = joins[i];
        WorkbookReader::Cell result;
        bool ok = true;
        // A formula of a single cell and no join copies that cell with its kind, a Date or Number
        // included; an Unread cell leaves it without a value.
        if (f.pieces.size() == 1 && f.pieces.front().isCell) {
            ok = valueOf(f.pieces.front(), result) && result.kind != Kind::Unread;
        } else {
            QString text;
            // Starts as Text; an Error cell met on the way replaces the whole result and stops the
            // join.
            result.kind = Kind::Text;
            for (const JoinedFormula::Piece& piece : f.pieces) {
                if (!piece.isCell) {
                    text += QString::fromUtf8(piece.text.data(), qsizetype(piece.text.size()));
                    continue;
                }
                WorkbookReader::Cell cell;
                // A date joined as text, a cell whose value is unknown, or a join that failed
                // leaves this join without a value, so it ends in `unread`.
                if (!valueOf(piece, cell) || cell.kind == Kind::Date || cell.kind == Kind::Unread) {
                    ok = false;
                    break;
                }
                // An error in any joined cell is the join's value, as a spreadsheet gives it.
                if (cell.kind == Kind::Error) {
                    result = cell;
                    break;
                }
                // Every other kind, numbers and booleans included, joins by the text the cell
                // holds.
                text += cell.text;
            }
            if (ok && result.kind == Kind::Text) {
                // No cell holds a longer text: a spreadsheet gives an error in its place.
                if (text.size() > LongestCellText) {
                    result.kind = Kind::Error;
                    result.text = QStringLiteral("#VALUE!");
                } else {
                    // QString::size counts UTF-16 units, the unit of LongestCellText. An empty
                    // join becomes Empty, and nothing is written for it below.
                    result.kind = text.isEmpty() ? Kind::Empty : Kind::Text;
                    result.text = text;
                }
            }
        }
        // Only a success stores a value; a failure is remembered, so a join named by many others
        // is not computed again.
        state[i] = ok ? Known : Failed;
        if (ok)
            value[i] = result;
        return ok;
    };

    // A join may already be Known from an earlier join's recursion; resolve then returns at once
    // and its value is written here.
    for (size_t i = 0; i < joins.size(); ++i) {
        const JoinedFormula& f = joins[i];
        if (!resolve(i, 0)) {
            unread.emplace_back(f.row, f.column);
            continue;
        }
        const WorkbookReader::Cell& v = value[i];
        // reader.addText takes UTF-8 bytes and their length, so the computed text is converted
        // first.
        const auto addText = [&](WorkbookReader::Stored stored) {
            const QByteArray utf8 = v.text.toUtf8();
            reader.addText(f.row, f.column, stored, utf8.constData(), size_t(utf8.size()));
        };
        switch (v.kind) {
        case Kind::Empty:
            break;
        case Kind::Text:
            addText(WorkbookReader::Stored::Text);
            break;
        case Kind::Number:
            reader.addSlot(WorkbookReader::numberSlot(f.row, f.column, v.number));
            break;
        case Kind::Unread:
            break;
        case Kind::Error:
            addText(WorkbookReader::Stored::Error);
            break;
        case Kind::Boolean:
            // A boolean's slot holds 1 or 0, taken from the number the cell carries.
            reader.addSlot({f.row, f.column, WorkbookReader::Stored::Boolean, v.number != 0 ? 1u : 0u, 0});
            break;
        case Kind::Date: {
            const QDateTime& when = v.dateTime;
            // A date is stored as its day plus the seconds since midnight; 06:30 gives 23400.
            reader.addSlot(WorkbookReader::dateSlot(f.row, f.column, when.date(), QTime(0, 0).secsTo(when.time())));
            break;
        }
        }
    }
}

// Sorts by row, then by column, so the names listed are the first ten in reading order. With 12
// cells, ten names are listed, followed by "...". %n takes the full count for the plural forms.
QString unreadFormulas(const QString& path, const QString& sheet, std::vector<std::pair<quint32, quint16>> cells,
                       bool xlsx)
{
    std::sort(cells.begin(), cells.end());
    QStringList names;
    for (size_t i = 0; i < cells.size() && i < 10; ++i)
        names << cellName(cells[i].first, cells[i].second);
    if (cells.size() > 10)
        names << QStringLiteral("...");
    if (xlsx)
        return Text::tr("The workbook %1 cannot be read as it stands: in the sheet \"%2\", %n cells hold formulas "
                            "whose results the file does not hold, as the program that saved it did not calculate "
                            "them (%3). Open the file in a spreadsheet program, let it calculate the formulas, save "
                            "it again and choose that file.", nullptr, int(cells.size()))
            .arg(path, sheet, names.join(QStringLiteral(", ")));
    return Text::tr("The workbook %1 cannot be read as it stands: in the sheet \"%2\", %n cells hold formulas whose "
                        "stored results are not their values, as the program that saved the file did not calculate "
                        "them (%3). Open the file in a spreadsheet program, save it as an .xlsx workbook and choose "
                        "that file.", nullptr, int(cells.size()))
        .arg(path, sheet, names.join(QStringLiteral(", ")));
}

namespace {

// One token of a formula's text. Row, column and the two fixed flags are set only for a Cell.
struct Token {
    enum Kind { Text, Cell, Number, Function, Name, Operator, Open, Close, Comma, Other } kind;
    std::string text;        // a text's characters, an operator, a function's name upper-cased
    int row = 0, column = 0; // a cell
    bool rowFixed = false, columnFixed = false;
};

bool letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

bool nameChar(char c)
{
    return letter(c) || digit(c) || c == '_' || c == '.' || c == '\\';
}

// A cell reference such as B7, $B$7 or B$7 that `word` (without its $) spells; false otherwise.
bool cellReference(std::string_view s, Token& t)
{
    // Reads an optional $, one to three letters as the column, an optional $, then digits as the
    // row, and must end there. "$B$7" gives column 2 and row 7, both fixed; "ABCD1" and "B0" are
    // refused. `& ~0x20` upper-cases a letter, so "b7" reads as B7.
    size_t i = 0;
    t.columnFixed = i < s.size() && s[i] == '$';
    i += t.columnFixed;
    int column = 0;
    const size_t lettersFrom = i;
    while (i < s.size() && letter(s[i]) && i - lettersFrom < 3)
        column = column * 26 + ((s[i++] & ~0x20) - 'A' + 1);
    if (i == lettersFrom || column > MaxColumns)
        return false;
    t.rowFixed = i < s.size() && s[i] == '$';
    i += t.rowFixed;
    int row = 0;
    const size_t digitsFrom = i;
    // The row stops growing once it passes MaxRows, so a long run of digits cannot overflow int.
    // The check below then refuses it.
    while (i < s.size() && digit(s[i]) && row <= MaxRows)
        row = row * 10 + (s[i++] - '0');
    if (i == digitsFrom || i != s.size() || row < 1 || row > MaxRows)
        return false;
    t.kind = Token::Cell;
    t.row = row;
    t.column = column;
    return true;
}

// Splits formula text into tokens, dropping blanks. It never fails: what it does not understand
// becomes Other.
std::vector<Token> tokens(std::string_view f)
{
    std::vector<Token> out;
    size_t i = 0;
    while (i < f.size()) {
        const char c = f[i];
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            ++i;
        } else if (c == '"') {
            // A doubled quote inside a text stands for one quote. A text with no closing quote
            // becomes Other, which no join accepts.
            Token t{Token::Text, {}};
            ++i;
            bool closed = false;
            while (i < f.size()) {
                if (f[i] == '"') {
                    if (i + 1 < f.size() && f[i + 1] == '"') {
                        t.text.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                t.text.push_back(f[i++]);
            }
            if (!closed)
                t.kind = Token::Other;
            out.push_back(std::move(t));
        } else if (letter(c) || c == '$' || c == '_') {
            const size_t from = i;
            while (i < f.size() && (nameChar(f[i]) || f[i] == '$'))
                ++i;
            const std::string_view word = f.substr(from, i - from);
            Token t{Token::Name, std::string(word)};
            // A word before '(' is a function, upper-cased and without the "_XLFN." prefix so that
            // the name lists below match. For example, "_xlfn.concat(" gives CONCAT.
            if (i < f.size() && f[i] == '(') {
                t.kind = Token::Function;
                std::transform(t.text.begin(), t.text.end(), t.text.begin(),
                               [](char ch) { return ch >= 'a' && ch <= 'z' ? char(ch - 32) : ch; });
                // Functions newer than the file format carry a prefix.
                if (t.text.rfind("_XLFN.", 0) == 0)
                    t.text.erase(0, 6);
            } else if (!(i < f.size() && (f[i] == '!' || f[i] == ':'))) {
                // A word before '!' or ':' is a sheet name or a range's start and stays a Name.
                // Otherwise it becomes a Cell only if it spells one, so a word such as TRUE stays
                // a Name.
                cellReference(word, t);
            }
            out.push_back(std::move(t));
        } else if (digit(c) || (c == '.' && i + 1 < f.size() && digit(f[i + 1]))) {
            // A number runs over digits, points and E, with a sign taken only right after an E, so
            // "1.5E-3" is one token.
            const size_t from = i;
            while (i < f.size() && (digit(f[i]) || f[i] == '.' || f[i] == 'E' || f[i] == 'e'
                                    || ((f[i] == '+' || f[i] == '-') && (f[i - 1] == 'E' || f[i - 1] == 'e'))))
                ++i;
            out.push_back({Token::Number, std::string(f.substr(from, i - from))});
        } else if (c == '(') {
            out.push_back({Token::Open, "("});
            ++i;
        } else if (c == ')') {
            out.push_back({Token::Close, ")"});
            ++i;
        } else if (c == ',') {
            out.push_back({Token::Comma, ","});
            ++i;
        } else if (c == '<' || c == '>') {
            std::string op(1, c);
            if (i + 1 < f.size() && (f[i + 1] == '=' || (c == '<' && f[i + 1] == '>')))
                op.push_back(f[++i]);
            ++i;
            out.push_back({Token::Operator, op});
        } else if (c == '&' || c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '=' || c == '%') {
            out.push_back({Token::Operator, std::string(1, c)});
            ++i;
        } else {
            // Sheet names, errors, arrays, ranges: nothing a join or a kind is told by.
            out.push_back({Token::Other, std::string(1, c)});
            ++i;
        }
    }
    return out;
}

// The name is compared as tokens left it: upper-cased, with the prefix removed.
bool textFunctionName(const std::string& name)
{
    static const char* const names[] = {"CONCATENATE", "CONCAT", "TEXTJOIN", "UPPER", "LOWER", "PROPER", "LEFT",
                                        "RIGHT", "MID", "TRIM", "TEXT", "REPT", "SUBSTITUTE", "REPLACE", "CHAR",
                                        "CLEAN", "T", "DOLLAR", "FIXED"};
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

bool numberFunctionName(const std::string& name)
{
    static const char* const names[] = {
        "SUM",     "COUNT",   "COUNTA",  "COUNTIF", "COUNTIFS", "COUNTBLANK", "SUMIF",     "SUMIFS",   "SUMPRODUCT",
        "AVERAGE", "MIN",     "MAX",     "ROUND",   "ROUNDUP",  "ROUNDDOWN",  "INT",       "ABS",      "MOD",
        "LEN",     "VALUE",   "FIND",    "SEARCH",  "DATE",     "TIME",       "DAY",       "MONTH",    "YEAR",
        "HOUR",    "MINUTE",  "SECOND",  "WEEKDAY", "NOW",      "TODAY",      "RAND",      "ROW",      "COLUMN",
        "ROWS",    "COLUMNS", "PRODUCT", "TRUNC",   "DATEVALUE", "TIMEVALUE", "MEDIAN",    "SUBTOTAL", "CODE",
        "N",       "POWER",   "SQRT",    "FLOOR",   "CEILING",  "SIGN",       "RANDBETWEEN"};
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

// A join of texts and cells over tokens [from, to): its pieces in order, or false.
bool joinPieces(const std::vector<Token>& t, size_t from, size_t to, int rowShift, int columnShift,
                std::vector<JoinedFormula::Piece>& pieces, int& joins, int depth)
{
    // Parses term (& term)*. Each & and each CONCATENATE call adds to `joins`, which readFormula
    // uses to tell a join from a plain copy. Nesting deeper than 32 fails.
    if (from >= to || depth > 32)
        return false;
    size_t i = from;
    while (true) {
        // A term: a text, a cell, (join) or CONCATENATE(join, ...).
        if (i >= to)
            return false;
        const Token& k = t[i];
        if (k.kind == Token::Text) {
            JoinedFormula::Piece p;
            p.text = k.text;
            pieces.push_back(std::move(p));
            ++i;
        } else if (k.kind == Token::Cell) {
            JoinedFormula::Piece p;
            p.isCell = true;
            // Relative parts move by the shift and fixed parts do not. With rowShift 2, B7 becomes
            // B9 and B$7 stays B7. A moved cell off the sheet refuses the whole formula.
            const int row = k.row + (k.rowFixed ? 0 : rowShift);
            const int column = k.column + (k.columnFixed ? 0 : columnShift);
            if (row < 1 || row > MaxRows || column < 1 || column > MaxColumns)
                return false;
            p.row = quint32(row);
            p.column = quint16(column);
            pieces.push_back(std::move(p));
            ++i;
        } else if (k.kind == Token::Open || (k.kind == Token::Function && k.text == "CONCATENATE")) {
            const bool concatenate = k.kind == Token::Function;
            size_t open = concatenate ? i + 1 : i;
            if (open >= to || t[open].kind != Token::Open)
                return false;
            // The matching bracket, and the commas at its level.
            int level = 0;
            size_t close = open;
            std::vector<size_t> commas;
            for (size_t j = open; j < to; ++j) {
                if (t[j].kind == Token::Open || t[j].kind == Token::Function)
                    level += t[j].kind == Token::Open;
                if (t[j].kind == Token::Close && --level == 0) {
                    close = j;
                    break;
                }
                if (t[j].kind == Token::Comma && level == 1)
                    commas.push_back(j);
            }
            // With no matching bracket, close stays at open and the term fails. A plain bracket
            // may hold only one join; a comma there refuses the formula.
            if (close == open || (!concatenate && !commas.empty()))
                return false;
            size_t start = open + 1;
            // The closing bracket serves as the last argument's end, so each span between commas
            // is parsed as its own join.
            commas.push_back(close);
            for (const size_t end : commas) {
                if (!joinPieces(t, start, end, rowShift, columnShift, pieces, joins, depth + 1))
                    return false;
                start = end + 1;
            }
            if (concatenate)
                ++joins;
            i = close + 1;
        } else {
            return false;
        }
        if (i == to)
            return true;
        // Only & may follow a term; any other operator makes the formula no join.
        if (t[i].kind != Token::Operator || t[i].text != "&")
            return false;
        ++joins;
        ++i;
    }
}

} // namespace

// Tries the whole formula as a join, then ranks its top-level operators to tell what it makes. An
// empty formula is Unknown and not joinable.
TextFormula readFormula(std::string_view formula, int rowShift, int columnShift)
{
    TextFormula f;
    const std::vector<Token> t = tokens(formula);
    if (t.empty())
        return f;
    int joins = 0;
    f.joinable = joinPieces(t, 0, t.size(), rowShift, columnShift, f.pieces, joins, 0);
    // Joined, a single cell turns into text: a piece of no text says so.
    if (f.joinable && joins > 0 && f.pieces.size() == 1)
        f.pieces.emplace_back();
    // A formula that is no join keeps no pieces, so pieces are meaningful only when joinable is
    // set.
    if (!f.joinable)
        f.pieces.clear();

    // The last operation: the loosest operator outside brackets, else the one function or value.
    int level = 0;
    int loosest = 99;  // 0 comparison, 1 join, 2 arithmetic
    // Whether the last token ended a value. An operator with no value before it is a sign, as "-"
    // at the start, after "(" or after another operator.
    bool operand = false;
    for (const Token& k : t) {
        if (k.kind == Token::Open || k.kind == Token::Function) {
            level += k.kind == Token::Open;
            operand = false;
            continue;
        }
        if (k.kind == Token::Close) {
            --level;
            operand = true;
            continue;
        }
        if (level == 0 && k.kind == Token::Operator) {
            const std::string& op = k.text;
            // '%' is postfix: it ranks as arithmetic and leaves operand unchanged.
            if (op == "%") {
                loosest = std::min(loosest, 2);
                continue;
            }
            if (!operand) {
                // A sign.
                loosest = std::min(loosest, 2);
                continue;
            }
            // A comparison ranks loosest. "A1&B1=C1" is a comparison, and loosest 0 falls under
            // none of the cases below, so makes stays Unknown.
            const int rank = op == "&" ? 1 : (op == "=" || op[0] == '<' || op[0] == '>') ? 0 : 2;
            loosest = std::min(loosest, rank);
            operand = false;
            continue;
        }
        // Inside brackets, operators and commas still clear operand. The bracket's ")" then sets
        // it, so a top-level operator after it counts as binary.
        operand = k.kind != Token::Operator && k.kind != Token::Comma;
    }
    if (loosest == 1)
        f.makes = TextFormula::Text;
    else if (loosest == 2)
        f.makes = TextFormula::Number;
    else if (loosest == 99) {
        // With no top-level operator, the formula makes Text or Number only if it is a lone number
        // or text, or a single call, listed by name, that covers the whole formula. A lone cell
        // stays Unknown.
        if (t.size() == 1 && t[0].kind == Token::Number)
            f.makes = TextFormula::Number;
        else if (t.size() == 1 && t[0].kind == Token::Text)
            f.makes = TextFormula::Text;
        else if (t[0].kind == Token::Function && t.back().kind == Token::Close) {
            // One call over the whole formula?
            int depth = 0;
            size_t end = 0;
            // Starts from the function's own '(' at t[1]; the bracket that brings depth back to 0
            // closes the call. If that is not the last token, something follows the call and makes
            // stays Unknown.
            for (size_t j = 1; j < t.size(); ++j) {
                depth += t[j].kind == Token::Open;
                if (t[j].kind == Token::Close && --depth == 0) {
                    end = j;
                    break;
                }
            }
            if (end == t.size() - 1)
                f.makes = textFunctionName(t[0].text)     ? TextFormula::Text
                    : numberFunctionName(t[0].text) ? TextFormula::Number
                                                    : TextFormula::Unknown;
        }
    }
    return f;
}

} // namespace WorkbookParts
