#pragma once

// What the parts of the workbook reader share: the .xlsx package, the sheet and its shared
// strings and styles, the cell store and the client of the .xls reader each keep their own file.

#include "WorkbookReader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The texts of WorkbookParts in the user's language.
struct WorkbookPartsText {
    Q_DECLARE_TR_FUNCTIONS(WorkbookParts)
};

namespace WorkbookParts {

constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;
// The progress callback is called once every this many rows.
constexpr int ProgressRows = 512;

using Slot = WorkbookReader::Slot;
using Stored = WorkbookReader::Stored;

// Workbook XML never needs a document type declaration; refusing one keeps entity
// tricks (external or nested entities) out of reach.
//: Why a part of a workbook cannot be read; it follows the part's name.
inline QString DtdRefused() { return WorkbookPartsText::tr("a document type declaration is not allowed"); }

// A plain loop: the runs between the marks of a sheet are short, shorter than a library
// search takes to get going.
inline size_t findByte(std::string_view s, char wanted, size_t from = 0)
{
    for (size_t i = from; i < s.size(); ++i)
        if (s[i] == wanted)
            return i;
    return std::string_view::npos;
}

// The first of the bytes a, b and c in s from `from`, or npos.
inline size_t findAny(std::string_view s, size_t from, char a, char b, char c)
{
    for (size_t i = from; i < s.size(); ++i)
        if (s[i] == a || s[i] == b || s[i] == c)
            return i;
    return std::string_view::npos;
}

// Byte classes looked up rather than compared, as the scanner asks of every byte.
enum ByteClass : std::uint8_t { Blank = 1, AttributeNameEnd = 2 };
inline constexpr std::array<std::uint8_t, 256> ByteClasses = [] {
    std::array<std::uint8_t, 256> t{};
    for (const char c : {' ', '\t', '\r', '\n'})
        t[std::uint8_t(c)] = Blank | AttributeNameEnd;
    t[std::uint8_t('=')] = AttributeNameEnd;
    return t;
}();

inline bool isSpace(char c)
{
    return ByteClasses[std::uint8_t(c)] & Blank;
}

inline std::string_view trimmed(std::string_view s)
{
    if (s.empty() || (!isSpace(s.front()) && !isSpace(s.back())))
        return s;
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// The most characters (UTF-16 units) a cell holds in every spreadsheet program.
constexpr int LongestCellText = 32767;

// Character data as an XML reader gives it: entities and character references replaced,
// line ends made "\n"; with `escapes`, _xHHHH_ read as the character it names. False for an
// entity that XML does not know.
bool decodeText(std::string_view raw, std::string& out, bool escapes);

// The text that `raw` stands for: itself when it holds nothing to replace, else decoded into
// `out`. Nothing for an entity that XML does not know.
inline std::optional<std::string_view> decodedView(std::string_view raw, std::string& out, bool escapes)
{
    const char underscore = escapes ? '_' : '&';
    if (findAny(raw, 0, '&', '\r', underscore) == std::string_view::npos)
        return raw;
    if (!decodeText(raw, out, escapes))
        return std::nullopt;
    return std::string_view(out);
}

// The most bytes of raw text kept for one value: room for every character written as an
// entity or an escape ("&amp;", "_x005F_"), so that only a value too long to be a cell's is cut.
inline constexpr size_t LongestRawCellText = size_t(LongestCellText) * 10;

// Adds raw text to a value; false once the value is longer than any cell's could be.
inline bool keepCellText(std::string& kept, std::string_view raw)
{
    if (raw.size() > LongestRawCellText - std::min(kept.size(), LongestRawCellText))
        return false;
    kept.append(raw);
    return true;
}

// Whether decoded UTF-8 text fits in a cell, counted in UTF-16 units as spreadsheets count.
inline bool fitsACell(std::string_view utf8)
{
    if (utf8.size() <= size_t(LongestCellText))
        return true;
    size_t units = 0;
    for (const char c : utf8) {
        const auto b = std::uint8_t(c);
        units += (b & 0xC0) != 0x80;
        units += b >= 0xF0;
    }
    return units <= size_t(LongestCellText);
}

// One attribute after another of a tag's attribute text, its name without a namespace prefix
// (the prefix, when it has one, into `prefix`); false at the end, with `bad` set when the text
// is no list of attributes. The value is raw: entities not yet replaced.
bool nextAttribute(std::string_view& rest, std::string_view& name, std::string_view& value, bool& bad,
                   std::string_view* prefix = nullptr);
// A raw attribute value as text, its entities replaced; nothing for an entity XML does not know.
std::optional<QString> attributeText(std::string_view raw);

// What a part's scanner hands its tags and character data to.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // The name comes without its namespace prefix; `empty` for <name/>, which gets no end().
    virtual bool start(std::string_view name, std::string_view attributes, bool empty) = 0;
    virtual bool end(std::string_view name) = 0;
    // Raw character data (entities not yet replaced), only while wantText is set; false
    // stops the scan with `error`.
    virtual bool text(std::string_view raw) = 0;
    bool wantText = false;
    QString error;
};

// A formula that joins texts and cells, to be computed once every cell is read.
struct JoinedFormula {
    struct Piece {
        bool isCell = false;
        quint32 row = 0;
        quint16 column = 0;
        std::string text;
    };
    quint32 row = 0;
    quint16 column = 0;
    std::vector<Piece> pieces;
};

// The formulas of a sheet whose stored results are not taken: the joins to compute, and the
// cells (row, column) whose values cannot be told.
struct SheetFormulas {
    std::vector<JoinedFormula> joins;
    std::vector<std::pair<quint32, quint16>> unread;
};

// "B7": a cell's name as a spreadsheet shows it.
QString cellName(quint32 row, quint16 column);

// The values of the joins from the cells read (the store is complete and in order); a join whose
// value cannot be told (a cycle, a date joined as text) is added to `unread`.
void joinFormulas(WorkbookReader& reader, const std::vector<JoinedFormula>& joins,
                  std::vector<std::pair<quint32, quint16>>& unread);

// What the user is told of a sheet refused for its formulas: the sheet, how many, the first cells.
QString unreadFormulas(const QString& path, const QString& sheet, std::vector<std::pair<quint32, quint16>> cells,
                       bool xlsx);

// What the text of an .xlsx formula makes, and where it only joins texts and cells, the pieces,
// its relative cells moved by the shifts (a shared formula used in another cell).
struct TextFormula {
    enum Makes { Unknown, Text, Number } makes = Unknown;
    bool joinable = false;
    std::vector<JoinedFormula::Piece> pieces;
};
TextFormula readFormula(std::string_view formula, int rowShift = 0, int columnShift = 0);

// The handler of the shared strings part, which it adds to the reader.
std::unique_ptr<XmlHandler> sharedStringsHandler(WorkbookReader& reader);
// The handler of a sheet part, which adds its cells to the reader; `dateStyles` tells, per cell
// style, whether the style shows a date. With `placeholders` (the workbook is to be calculated
// when it is opened) no stored formula result is taken. The formulas whose results are not
// taken go to `formulas`.
std::unique_ptr<XmlHandler> sheetHandler(WorkbookReader& reader, const std::vector<bool>& dateStyles, bool date1904,
                                         bool placeholders, SheetFormulas& formulas,
                                         const WorkbookReader::Progress& progress);
// The handler of the styles part: per cell style, whether it shows a date.
std::unique_ptr<XmlHandler> dateStylesHandler(std::vector<bool>& dateStyles);

} // namespace WorkbookParts
