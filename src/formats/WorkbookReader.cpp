#include "WorkbookReader.h"

#include "PlatformText.h"
#include "ZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <charconv>
#include <csignal>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;
// The latest date a sheet can hold, 9999-12-31, as a 1900-system serial.
constexpr double LastSerial = 2958465.99999;
// The progress callback is called once every this many rows.
constexpr int ProgressRows = 512;

using Cell = WorkbookReader::Cell;
using CellKind = WorkbookReader::CellKind;
using Slot = WorkbookReader::Slot;
using Stored = WorkbookReader::Stored;

// Workbook XML never needs a document type declaration; refusing one keeps entity
// tricks (external or nested entities) out of reach.
const char* const DtdRefused = "a document type declaration is not allowed";

bool refusesDtd(QXmlStreamReader& xml)
{
    if (xml.tokenType() == QXmlStreamReader::DTD) {
        xml.raiseError(QString::fromLatin1(DtdRefused));
        return true;
    }
    return false;
}

// Resolves a relationship target against the folder of the part that names it.
QString resolveTarget(const QString& sourcePart, const QString& target)
{
    QStringList parts;
    QString path = target;
    if (path.startsWith(QLatin1Char('/'))) {
        path.remove(0, 1);
    } else {
        const qsizetype slash = sourcePart.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0)
            parts = sourcePart.left(slash).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    }
    for (const QString& piece : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (piece == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (piece != QLatin1String("."))
            parts.append(piece);
    }
    return parts.join(QLatin1Char('/'));
}

QString relsPartOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QLatin1String("_rels/") + part.mid(slash + 1) + QLatin1String(".rels");
}

// A plain loop: the runs between the marks of a sheet are short, shorter than a library
// search takes to get going.
size_t findByte(std::string_view s, char wanted, size_t from = 0)
{
    for (size_t i = from; i < s.size(); ++i)
        if (s[i] == wanted)
            return i;
    return std::string_view::npos;
}

// The first of the bytes a, b and c in s from `from`, or npos.
size_t findAny(std::string_view s, size_t from, char a, char b, char c)
{
    for (size_t i = from; i < s.size(); ++i)
        if (s[i] == a || s[i] == b || s[i] == c)
            return i;
    return std::string_view::npos;
}

// Byte classes looked up rather than compared, as the scanner asks of every byte.
enum : std::uint8_t { Blank = 1, AttributeNameEnd = 2 };
constexpr std::array<std::uint8_t, 256> ByteClasses = [] {
    std::array<std::uint8_t, 256> t{};
    for (const char c : {' ', '\t', '\r', '\n'})
        t[std::uint8_t(c)] = Blank | AttributeNameEnd;
    t[std::uint8_t('=')] = AttributeNameEnd;
    return t;
}();

bool isSpace(char c)
{
    return ByteClasses[std::uint8_t(c)] & Blank;
}

std::string_view trimmed(std::string_view s)
{
    if (s.empty() || (!isSpace(s.front()) && !isSpace(s.back())))
        return s;
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// "AB12" as row 12, column 28; false for anything else.
bool parseReference(std::string_view ref, int& row, int& column)
{
    int c = 0;
    size_t i = 0;
    while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
        c = c * 26 + ((ref[i] & ~0x20) - 'A' + 1);
        if (c > MaxColumns)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    int r = 0;
    for (; i < ref.size(); ++i) {
        if (ref[i] < '0' || ref[i] > '9')
            return false;
        r = r * 10 + (ref[i] - '0');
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
    s = trimmed(s);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

// Whether s is a plain decimal as writers give most numbers, "-12.5": short enough that
// it is always a finite double.
bool isPlainDecimal(std::string_view s)
{
    if (s.empty() || s.size() > 24)
        return false;
    size_t i = s[0] == '-' ? 1 : 0;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            digits = true;
        else if (s[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

// A number as XML Schema writes one; no infinities, no NaN.
std::optional<double> parseNumber(std::string_view s)
{
    if (s.empty())
        return std::nullopt;
    const char first = s.front() == '-' ? (s.size() > 1 ? s[1] : 0) : s.front();
    if (!((first >= '0' && first <= '9') || first == '.'))
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void appendUtf8(std::string& out, char32_t c)
{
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

bool decodeText(std::string_view raw, std::string& out, bool escapes);

// The text that `raw` stands for: itself when it holds nothing to replace, else decoded into
// `out`. Nothing for an entity that XML does not know.
std::optional<std::string_view> decodedView(std::string_view raw, std::string& out, bool escapes)
{
    const char underscore = escapes ? '_' : '&';
    if (findAny(raw, 0, '&', '\r', underscore) == std::string_view::npos)
        return raw;
    if (!decodeText(raw, out, escapes))
        return std::nullopt;
    return std::string_view(out);
}

// Character data as an XML reader gives it: entities and character references replaced,
// line ends made "\n"; with `escapes`, _xHHHH_ read as the character it names. False for an
// entity that XML does not know.
bool decodeText(std::string_view raw, std::string& out, bool escapes)
{
    out.clear();
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r') {
            out.push_back('\n');
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
        } else if (c == '&') {
            const size_t semi = raw.find(';', i + 1);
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
                if (name.size() < (hex ? 3u : 2u))
                    return false;
                for (size_t k = hex ? 2 : 1; k < name.size(); ++k) {
                    const int d = hex ? hexDigit(name[k]) : (name[k] >= '0' && name[k] <= '9' ? name[k] - '0' : -1);
                    if (d < 0)
                        return false;
                    code = code * (hex ? 16 : 10) + char32_t(d);
                    if (code > 0x10FFFF)
                        return false;
                }
                if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
                    return false;
                appendUtf8(out, code);
            } else {
                return false;
            }
            i = semi;
        } else if (escapes && c == '_') {
            const std::optional<char16_t> unit = escapeAt(raw, i);
            if (!unit) {
                out.push_back(c);
                continue;
            }
            char32_t code = *unit;
            if (code >= 0xD800 && code <= 0xDBFF) {
                const std::optional<char16_t> low = escapeAt(raw, i + 7);
                if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
                    i += 7;
                } else {
                    code = 0xFFFD;
                }
            } else if (code >= 0xDC00 && code <= 0xDFFF) {
                code = 0xFFFD;
            }
            appendUtf8(out, code);
            i += 6;
        } else {
            out.push_back(c);
        }
    }
    return true;
}

// One attribute after another of a tag's attribute text; false at the end, with `bad` set
// when the text is no list of attributes.
bool nextAttribute(std::string_view& rest, std::string_view& name, std::string_view& value, bool& bad)
{
    // As writers give them: one blank, a name of letters, ="value".
    if (rest.size() > 4 && rest[0] == ' ') {
        size_t end = 1;
        while (end < rest.size() && ((rest[end] >= 'a' && rest[end] <= 'z') || (rest[end] >= 'A' && rest[end] <= 'Z')))
            ++end;
        if (end > 1 && end + 1 < rest.size() && rest[end] == '=' && rest[end + 1] == '"') {
            const size_t close = findByte(rest, '"', end + 2);
            if (close != std::string_view::npos) {
                name = rest.substr(1, end - 1);
                value = rest.substr(end + 2, close - end - 2);
                rest.remove_prefix(close + 1);
                return true;
            }
        }
    }
    size_t i = 0;
    while (i < rest.size() && isSpace(rest[i]))
        ++i;
    if (i == rest.size())
        return false;
    const size_t nameStart = i;
    while (i < rest.size() && !(ByteClasses[std::uint8_t(rest[i])] & AttributeNameEnd))
        ++i;
    name = rest.substr(nameStart, i - nameStart);
    while (i < rest.size() && isSpace(rest[i]))
        ++i;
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
    const char quote = rest[i++];
    const size_t close = findByte(rest, quote, i);
    if (close == std::string_view::npos) {
        bad = true;
        return false;
    }
    value = rest.substr(i, close - i);
    rest.remove_prefix(close + 1);
    if (const size_t colon = findByte(name, ':'); colon != std::string_view::npos)
        name.remove_prefix(colon + 1);
    return true;
}

// The most characters (UTF-16 units) a cell holds in every spreadsheet program.
constexpr int LongestCellText = 32767;
// The most bytes of raw text kept for one value: room for every character written as an
// entity or an escape ("&amp;", "_x005F_"), so that only a value too long to be a cell's is cut.
constexpr size_t LongestRawCellText = size_t(LongestCellText) * 10;

// Adds raw text to a value; false once the value is longer than any cell's could be.
bool keepCellText(std::string& kept, std::string_view raw)
{
    if (raw.size() > LongestRawCellText - std::min(kept.size(), LongestRawCellText))
        return false;
    kept.append(raw);
    return true;
}

// Whether decoded UTF-8 text fits in a cell, counted in UTF-16 units as spreadsheets count.
bool fitsACell(std::string_view utf8)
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

// A scanner of the narrow XML of a sheet or its shared strings, fed as the part is inflated:
// tags, character data, comments, processing instructions and CDATA; a document type
// declaration is refused.
class XmlScanner {
public:
    bool feed(const char* data, size_t size, XmlHandler& handler)
    {
        size_t at = 0;
        // What the last piece cut off is completed from this one. Only the new bytes are
        // searched for its end, so a construct that never ends costs its length once.
        while (!m_buffer.empty() && at < size) {
            size_t take = size - at;
            bool complete = true;
            if (m_buffer.size() < KindKnown) {
                take = std::min(take, KindKnown - m_buffer.size());
            } else {
                const size_t end = pendingEnd(data + at, size - at);
                complete = end != npos;
                if (complete)
                    take = end;
            }
            m_buffer.append(data + at, take);
            at += take;
            if (!complete)
                return true;
            const size_t used = scan(m_buffer.data(), m_buffer.size(), handler);
            if (used == npos)
                return false;
            if (used > 0) {
                m_buffer.erase(0, used);
                m_pending = Pending{};
            }
        }
        if (!m_buffer.empty())
            return true;
        // The rest is scanned where it lies; only a construct that it cuts off is kept.
        const size_t used = scan(data + at, size - at, handler);
        if (used == npos)
            return false;
        m_buffer.assign(data + at + used, size - at - used);
        m_pending = Pending{};
        return true;
    }

    // The part has ended: nothing may be left half-read.
    bool finish(XmlHandler& handler)
    {
        if (!trimmed(m_buffer).empty()) {
            handler.error = QStringLiteral("it ends inside a tag");
            return false;
        }
        // A part cut short ends inside its elements, perhaps inside a value: never complete.
        if (m_depth > 0) {
            handler.error = QStringLiteral("it ends before its elements are closed");
            return false;
        }
        return true;
    }

private:
    static constexpr size_t npos = std::string::npos;

    static bool startsWith(std::string_view s, std::string_view prefix)
    {
        return s.substr(0, prefix.size()) == prefix;
    }

    bool scanBuffered(const char* data, size_t size, XmlHandler& handler)
    {
        m_buffer.append(data, size);
        const size_t used = scan(m_buffer.data(), m_buffer.size(), handler);
        if (used == npos)
            return false;
        m_buffer.erase(0, used);
        return true;
    }

    // Returns how many bytes were consumed, or npos on an error.
    size_t scan(const char* const b, const size_t n, XmlHandler& h)
    {
        size_t pos = 0;
        for (;;) {
            const size_t lt = findByte(std::string_view(b, n), '<', pos);
            if (lt == npos) {
                if (h.wantText && !h.text(std::string_view(b + pos, n - pos)))
                    return npos;
                return n;
            }
            if (lt > pos && h.wantText && !h.text(std::string_view(b + pos, lt - pos)))
                return npos;
            pos = lt;
            if (n - pos < 2)
                return pos;
            const std::string_view rest(b + pos, n - pos);
            if (rest[1] == '!') {
                if (startsWith(rest, "<!--")) {
                    const size_t close = rest.find("-->", 4);
                    if (close == npos)
                        return pos;
                    pos += close + 3;
                    continue;
                }
                if (startsWith(rest, "<![CDATA[")) {
                    const size_t close = rest.find("]]>", 9);
                    if (close == npos)
                        return pos;
                    if (h.wantText && !cdata(rest.substr(9, close - 9), h))
                        return npos;
                    pos += close + 3;
                    continue;
                }
                if (rest.size() < 9 && (std::string_view("<![CDATA[").substr(0, rest.size()) == rest
                                        || std::string_view("<!--").substr(0, rest.size()) == rest))
                    return pos;
                h.error = QString::fromLatin1(DtdRefused);
                return npos;
            }
            if (rest[1] == '?') {
                const size_t close = rest.find("?>", 2);
                if (close == npos)
                    return pos;
                pos += close + 2;
                continue;
            }
            // Most tags are a bare name, <v> or </c>: read in one pass.
            const bool closing = rest[1] == '/';
            size_t bareEnd = closing ? 2 : 1;
            size_t colon = npos;
            while (bareEnd < rest.size() && !isNameStop(rest[bareEnd])) {
                if (rest[bareEnd] == ':' && colon == npos)
                    colon = bareEnd;
                ++bareEnd;
            }
            if (bareEnd == rest.size())
                return pos;
            const size_t nameStart = closing ? 2 : 1;
            if (rest[bareEnd] == '>' && bareEnd > nameStart) {
                const size_t local = colon == npos ? nameStart : colon + 1;
                const std::string_view name = rest.substr(local, bareEnd - local);
                pos += bareEnd + 1;
                if (!(closing ? h.end(name) : h.start(name, {}, false)))
                    return npos;
                m_depth += closing ? -1 : 1;
                continue;
            }
            // The tag ends at the first ">" outside a quoted attribute value.
            const size_t i = tagEnd(rest);
            if (i == npos)
                return pos;
            std::string_view tag = rest.substr(1, i - 1);
            pos += i + 1;
            if (!tag.empty() && tag.front() == '/') {
                if (!h.end(localName(trimmed(tag.substr(1)))))
                    return npos;
                --m_depth;
                continue;
            }
            const bool empty = !tag.empty() && tag.back() == '/';
            if (empty)
                tag.remove_suffix(1);
            size_t nameEnd = 0;
            while (nameEnd < tag.size() && !isSpace(tag[nameEnd]))
                ++nameEnd;
            if (nameEnd == 0) {
                h.error = QStringLiteral("a tag has no name");
                return npos;
            }
            if (!h.start(localName(tag.substr(0, nameEnd)), tag.substr(nameEnd), empty))
                return npos;
            if (!empty)
                ++m_depth;
        }
    }

    // What ends a tag's name: a blank, or the start of what follows it.
    static bool isNameStop(char c)
    {
        static constexpr auto stops = [] {
            std::array<bool, 256> t{};
            for (const char stop : {' ', '\t', '\r', '\n', '>', '/', '"', '\''})
                t[std::uint8_t(stop)] = true;
            return t;
        }();
        return stops[std::uint8_t(c)];
    }

    // Where the tag that `s` begins with ends, or npos when that is not yet in view.
    static size_t tagEnd(std::string_view s)
    {
        char quote = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            const char c = s[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '>') {
                return i;
            } else if (c == '"' || c == '\'') {
                quote = c;
            }
        }
        return npos;
    }

    static std::string_view localName(std::string_view name)
    {
        if (const size_t colon = findByte(name, ':'); colon != std::string_view::npos)
            name.remove_prefix(colon + 1);
        return name;
    }

    // CDATA holds no markup: handed on escaped, so that decoding gives it back as it stands.
    static bool cdata(std::string_view content, XmlHandler& h)
    {
        std::string escaped;
        for (const char c : content) {
            if (c == '&')
                escaped += "&amp;";
            else if (c == '\r')
                escaped += "&#13;";
            else if (c == '_')
                escaped += "_x005F_";
            else
                escaped.push_back(c);
        }
        return h.text(escaped);
    }

    // Past the end of the construct that m_buffer begins with, as an offset in the new bytes,
    // or npos when they do not end it either. The search goes on from where it stopped.
    size_t pendingEnd(const char* data, size_t size)
    {
        Pending& p = m_pending;
        if (p.kind == Pending::Unknown) {
            const std::string_view kept(m_buffer);
            if (startsWith(kept, "<!--")) {
                p.kind = Pending::Comment;
                p.searched = 4;
            } else if (startsWith(kept, "<![CDATA[")) {
                p.kind = Pending::Cdata;
                p.searched = 9;
            } else if (startsWith(kept, "<?")) {
                p.kind = Pending::Instruction;
                p.searched = 2;
            } else {
                p.kind = Pending::Tag;
                p.searched = 1;
            }
        }
        // What is kept was searched already (a construct found whole would not be kept).
        for (; p.searched < m_buffer.size(); ++p.searched)
            step(m_buffer[p.searched]);
        for (size_t i = 0; i < size; ++i) {
            if (step(data[i]))
                return i + 1;
        }
        p.searched += size;
        return npos;
    }

    // One more byte of the pending construct; true when it ends the construct.
    bool step(char c)
    {
        Pending& p = m_pending;
        switch (p.kind) {
        case Pending::Comment:
        case Pending::Cdata: {
            const char twice = p.kind == Pending::Comment ? '-' : ']';
            if (c == '>' && p.run >= 2)
                return true;
            p.run = c == twice ? p.run + 1 : 0;
            return false;
        }
        case Pending::Instruction:
            if (c == '>' && p.run >= 1)
                return true;
            p.run = c == '?' ? 1 : 0;
            return false;
        default:
            // A tag ends at the first ">" outside a quoted attribute value, as tagEnd says.
            if (p.quote) {
                if (c == p.quote)
                    p.quote = 0;
            } else if (c == '>') {
                return true;
            } else if (c == '"' || c == '\'') {
                p.quote = c;
            }
            return false;
        }
    }

    // Long enough to tell a comment or CDATA from other markup.
    static constexpr size_t KindKnown = 9;
    struct Pending {
        enum Kind { Unknown, Tag, Comment, Cdata, Instruction } kind = Unknown;
        size_t searched = 0; // bytes of m_buffer already stepped over
        int run = 0;         // "-", "]" or "?" just before
        char quote = 0;
    };

    std::string m_buffer;  // what the last piece cut off
    Pending m_pending;
    qint64 m_depth = 0;    // elements opened and not yet closed
};

// The shared strings: the text of each <si>, its phonetic runs left out.
class SharedStringsHandler : public XmlHandler {
public:
    explicit SharedStringsHandler(WorkbookReader& reader) : m_reader(reader) {}

    bool start(std::string_view name, std::string_view, bool empty) override
    {
        if (name == "si") {
            m_inItem = !empty;
            m_raw.clear();
            m_phonetic = 0;
            if (empty)
                m_reader.addSharedString("", 0);
        } else if (name == "rPh" && !empty) {
            ++m_phonetic;
        } else if (name == "t" && m_inItem && m_phonetic == 0 && !empty) {
            wantText = true;
        }
        return true;
    }

    bool end(std::string_view name) override
    {
        if (name == "t") {
            wantText = false;
        } else if (name == "rPh") {
            --m_phonetic;
        } else if (name == "si" && m_inItem) {
            m_inItem = false;
            const std::optional<std::string_view> text = decodedView(m_raw, m_text, true);
            if (!text) {
                error = QStringLiteral("a shared string holds an unknown entity");
                return false;
            }
            if (!fitsACell(*text)) {
                error = QStringLiteral("a shared string is longer than %1 characters").arg(LongestCellText);
                return false;
            }
            m_reader.addSharedString(text->data(), text->size());
        }
        return true;
    }

    bool text(std::string_view raw) override
    {
        if (!keepCellText(m_raw, raw)) {
            error = QStringLiteral("a shared string is longer than %1 characters").arg(LongestCellText);
            return false;
        }
        return true;
    }

private:
    WorkbookReader& m_reader;
    bool m_inItem = false;
    int m_phonetic = 0;
    std::string m_raw, m_text;
};

// The cells of a sheet's <sheetData>.
class SheetHandler : public XmlHandler {
public:
    SheetHandler(WorkbookReader& reader, const std::vector<bool>& dateStyles, bool date1904,
                 const WorkbookReader::Progress& progress)
        : m_reader(reader)
        , m_dateStyles(dateStyles)
        , m_date1904(date1904)
        , m_progress(progress)
    {
    }

    bool start(std::string_view name, std::string_view attributes, bool empty) override
    {
        if (!m_inData) {
            if (name == "sheetData" && !empty)
                m_inData = true;
            return true;
        }
        if (m_inCell) {
            if (name == "v" && !m_inInline) {
                m_raw.clear();
                m_hasValue = false;
                if (!empty) {
                    wantText = true;
                    m_inValue = true;
                }
            } else if (name == "is") {
                m_inInline = !empty;
                m_hasInline = true;
                m_raw.clear();
            } else if (name == "rPh" && !empty) {
                ++m_phonetic;
            } else if (name == "t" && m_inInline && m_phonetic == 0 && !empty) {
                wantText = true;
            }
            return true;
        }
        if (name == "row") {
            int number = m_row + 1;
            std::string_view attrName, value;
            bool bad = false;
            while (nextAttribute(attributes, attrName, value, bad)) {
                if (attrName == "r") {
                    const std::optional<int> r = parseWhole(value);
                    if (!r)
                        return fail(QStringLiteral("The sheet names a row outside a sheet."));
                    number = *r;
                }
            }
            if (bad)
                return fail(QStringLiteral("The sheet holds a damaged row tag after row %1.").arg(m_row));
            if (number < 1 || number > MaxRows)
                return fail(QStringLiteral("The sheet names a row outside a sheet."));
            m_row = number;
            m_column = 0;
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
            if (name == "v" && m_inValue) {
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

    bool text(std::string_view raw) override { return keepCellText(m_raw, raw) || tooLong(); }

private:
    bool fail(const QString& reason)
    {
        error = reason;
        return false;
    }

    bool tooLong()
    {
        return fail(QStringLiteral("The sheet holds a damaged value in row %1, column %2: it is longer than %3 "
                                   "characters.")
                        .arg(m_row)
                        .arg(m_column)
                        .arg(LongestCellText));
    }

    bool damaged()
    {
        return fail(QStringLiteral("The sheet holds a damaged value in row %1, column %2.").arg(m_row).arg(m_column));
    }

    bool startCell(std::string_view attributes, bool empty)
    {
        int row = m_row, column = m_column + 1;
        m_type = 'n';
        m_style = 0;
        std::string_view name, value;
        bool bad = false;
        while (nextAttribute(attributes, name, value, bad)) {
            if (name == "r") {
                if (!value.empty() && !parseReference(value, row, column))
                    return fail(QStringLiteral("The sheet holds the bad cell reference %1.")
                                    .arg(QString::fromUtf8(value.data(), qsizetype(value.size()))));
            } else if (name == "t") {
                m_type = value == "s" ? 's'
                    : value == "str"       ? 'f'
                    : value == "inlineStr" ? 'i'
                    : value == "b"         ? 'b'
                    : value == "e"         ? 'e'
                    : value == "d"         ? 'd'
                                           : 'n';
            } else if (name == "s") {
                m_style = parseWhole(value).value_or(0);
            }
        }
        if (bad)
            return fail(QStringLiteral("The sheet holds a damaged cell tag after row %1.").arg(m_row));
        if (row < 1 || column > MaxColumns)
            return fail(QStringLiteral("The sheet names a cell outside a sheet."));
        m_row = row;
        m_column = column;
        m_raw.clear();
        m_hasValue = false;
        m_hasInline = false;
        m_phonetic = 0;
        m_inCell = !empty;
        return true;
    }

    bool storeCell()
    {
        const auto row = std::uint32_t(m_row);
        const auto column = std::uint16_t(m_column);
        if (m_type == 'i') {
            if (!m_hasInline)
                return true;
            const std::optional<std::string_view> text = decodedView(m_raw, m_text, true);
            if (!text)
                return damaged();
            if (!fitsACell(*text))
                return tooLong();
            return m_reader.addText(row, column, Stored::Text, text->data(), text->size());
        }
        // An empty value is an empty cell: a formula whose result was never stored.
        if (!m_hasValue || m_raw.empty())
            return true;
        const std::optional<std::string_view> decoded = decodedView(m_raw, m_text, m_type == 'f');
        if (!decoded)
            return damaged();
        if (!fitsACell(*decoded))
            return tooLong();
        const std::string_view value = *decoded;
        switch (m_type) {
        case 's': {
            const std::optional<int> index = parseWhole(value);
            if (!index || *index < 0 || std::uint32_t(*index) >= m_reader.sharedCount())
                return damaged();
            m_reader.addSlot({row, column, Stored::Shared, std::uint32_t(*index), 0});
            return true;
        }
        case 'f':
            return value.empty() || m_reader.addText(row, column, Stored::Text, value.data(), value.size());
        case 'e':
            return m_reader.addText(row, column, Stored::Error, value.data(), value.size());
        case 'b':
            m_reader.addSlot({row, column, Stored::Boolean, trimmed(value) == "1" ? 1u : 0u, 0});
            return true;
        case 'd': {
            const QString text = QString::fromUtf8(value.data(), qsizetype(value.size())).trimmed();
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
        const bool dated = m_style >= 0 && size_t(m_style) < m_dateStyles.size() && m_dateStyles[size_t(m_style)];
        // Most numbers need no double at all, only to be sound.
        if (!dated && isPlainDecimal(number))
            return m_reader.addText(row, column, Stored::Number, number.data(), number.size());
        const std::optional<double> serial = parseNumber(number);
        if (!serial)
            return damaged();
        if (dated) {
            QDate date;
            int seconds = 0;
            if (WorkbookReader::serialToDate(*serial, m_date1904, date, seconds)) {
                m_reader.addSlot(WorkbookReader::dateSlot(row, column, date, seconds));
                return true;
            }
        }
        // The number as the file writes it: no round trip through a double.
        return m_reader.addText(row, column, Stored::Number, number.data(), number.size());
    }

    WorkbookReader& m_reader;
    const std::vector<bool>& m_dateStyles;
    const bool m_date1904;
    const WorkbookReader::Progress& m_progress;
    bool m_inData = false, m_inCell = false, m_inValue = false, m_inInline = false;
    bool m_hasValue = false, m_hasInline = false;
    int m_phonetic = 0;
    int m_row = 0, m_column = 0, m_rowsSeen = 0;
    char m_type = 'n';
    int m_style = 0;
    std::string m_raw, m_text;
};

class XlsxParser {
public:
    XlsxParser(ZipArchive& zip, WorkbookReader& reader, const WorkbookReader::Progress& progress)
        : m_zip(zip)
        , m_reader(reader)
        , m_progress(progress)
    {
    }

    std::optional<QString> run()
    {
        QString workbookPart = QStringLiteral("xl/workbook.xml");
        if (const auto rels = relationships(QStringLiteral("_rels/.rels"), QString())) {
            for (const Rel& r : *rels)
                if (r.type.endsWith(QLatin1String("/officeDocument")))
                    workbookPart = r.target;
        }
        QString firstSheetId;
        if (auto error = readWorkbook(workbookPart, firstSheetId))
            return error;
        if (firstSheetId.isEmpty())
            return QStringLiteral("The workbook holds no sheet.");

        const auto rels = relationships(relsPartOf(workbookPart), workbookPart);
        if (!rels)
            return m_error;
        QString sheetPart, stringsPart, stylesPart;
        for (const Rel& r : *rels) {
            if (r.id == firstSheetId)
                sheetPart = r.target;
            else if (r.type.endsWith(QLatin1String("/sharedStrings")))
                stringsPart = r.target;
            else if (r.type.endsWith(QLatin1String("/styles")))
                stylesPart = r.target;
        }
        if (sheetPart.isEmpty())
            return QStringLiteral("The first sheet of the workbook cannot be found.");
        if (!stringsPart.isEmpty()) {
            SharedStringsHandler strings(m_reader);
            if (auto error = scanPart(stringsPart, strings))
                return error;
        }
        if (!stylesPart.isEmpty())
            if (auto error = readStyles(stylesPart))
                return error;
        if (const int found = m_zip.find(sheetPart, Qt::CaseInsensitive); found >= 0)
            m_reader.reserveForSheet(m_zip.entries()[found].size);
        SheetHandler sheet(m_reader, m_dateStyles, m_date1904, m_progress);
        return scanPart(sheetPart, sheet);
    }

private:
    struct Rel {
        QString id, type, target;
    };

    int index(const QString& name, bool required)
    {
        const int found = m_zip.find(name, Qt::CaseInsensitive);
        if (found < 0 && required)
            m_error = QStringLiteral("The workbook lacks its part %1.").arg(name);
        return found;
    }

    std::optional<QByteArray> part(const QString& name, bool required)
    {
        const int found = index(name, required);
        if (found < 0)
            return std::nullopt;
        auto data = m_zip.read(found);
        if (!data)
            m_error = m_zip.error();
        return data;
    }

    // Scans a large part as it is inflated, never holding it whole.
    std::optional<QString> scanPart(const QString& name, XmlHandler& handler)
    {
        const int found = index(name, true);
        if (found < 0)
            return m_error;
        XmlScanner scanner;
        const bool read = m_zip.stream(
            found, [&](const char* data, qint64 size) { return scanner.feed(data, size_t(size), handler); });
        if (!handler.error.isEmpty()) {
            // The handlers' own sentences name the sheet's place; the scanner's are details.
            if (handler.error.startsWith(QLatin1String("The ")))
                return handler.error;
            return QStringLiteral("The part %1 of the workbook is damaged (%2).").arg(name, handler.error);
        }
        if (!read)
            return m_zip.error();
        if (!scanner.finish(handler))
            return QStringLiteral("The part %1 of the workbook is damaged (%2).").arg(name, handler.error);
        return std::nullopt;
    }

    QString xmlError(const QString& partName, const QXmlStreamReader& xml) const
    {
        return QStringLiteral("The part %1 of the workbook is damaged (line %2: %3).")
            .arg(partName)
            .arg(xml.lineNumber())
            .arg(xml.errorString());
    }

    std::optional<QList<Rel>> relationships(const QString& relsPart, const QString& sourcePart)
    {
        const auto data = part(relsPart, !sourcePart.isEmpty());
        if (!data)
            return std::nullopt;
        QList<Rel> rels;
        QXmlStreamReader xml(*data);
        while (!xml.atEnd()) {
            xml.readNext();
            if (refusesDtd(xml))
                break;
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
                const auto a = xml.attributes();
                if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                    continue;
                rels.append({a.value(QLatin1String("Id")).toString(), a.value(QLatin1String("Type")).toString(),
                             resolveTarget(sourcePart, a.value(QLatin1String("Target")).toString())});
            }
        }
        if (xml.hasError()) {
            m_error = xmlError(relsPart, xml);
            return std::nullopt;
        }
        return rels;
    }

    std::optional<QString> readWorkbook(const QString& name, QString& firstSheetId)
    {
        const auto data = part(name, true);
        if (!data)
            return m_error;
        QXmlStreamReader xml(*data);
        while (!xml.atEnd()) {
            xml.readNext();
            if (refusesDtd(xml))
                break;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const auto v = xml.attributes().value(QLatin1String("date1904"));
                m_date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet") && firstSheetId.isEmpty()) {
                for (const auto& a : xml.attributes())
                    if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
                        firstSheetId = a.value().toString();
            }
        }
        if (xml.hasError())
            return xmlError(name, xml);
        return std::nullopt;
    }

    std::optional<QString> readStyles(const QString& name)
    {
        const auto data = part(name, true);
        if (!data)
            return m_error;
        QHash<int, QString> codes;
        QList<int> xfFormats;
        bool inCellXfs = false;
        QXmlStreamReader xml(*data);
        while (!xml.atEnd()) {
            xml.readNext();
            if (refusesDtd(xml))
                break;
            if (xml.isStartElement()) {
                const auto a = xml.attributes();
                if (xml.name() == QLatin1String("numFmt"))
                    codes.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                 a.value(QLatin1String("formatCode")).toString());
                else if (xml.name() == QLatin1String("cellXfs"))
                    inCellXfs = true;
                else if (xml.name() == QLatin1String("xf") && inCellXfs)
                    xfFormats.append(a.value(QLatin1String("numFmtId")).toInt());
            } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
        if (xml.hasError())
            return xmlError(name, xml);
        m_dateStyles.reserve(size_t(xfFormats.size()));
        for (int id : xfFormats)
            m_dateStyles.push_back(WorkbookReader::isDateFormat(id, codes.value(id)));
        return std::nullopt;
    }

    ZipArchive& m_zip;
    WorkbookReader& m_reader;
    const WorkbookReader::Progress& m_progress;
    QString m_error;
    bool m_date1904 = false;
    std::vector<bool> m_dateStyles;
};

// A cell's UTF-8 text; most are ASCII, which is widened as it stands.
QString textOf(const char* p, size_t size)
{
    QString out(qsizetype(size), Qt::Uninitialized);
    auto* d = reinterpret_cast<char16_t*>(out.data());
    for (size_t i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c >= 0x80)
            return QString::fromUtf8(p, qsizetype(size));
        d[i] = char16_t(c);
    }
    return out;
}

// "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" from fixed-width digits, without a locale.
QString dateText(const QDate& date, int secondsOfDay)
{
    char out[19];
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    const auto two = [](char* p, int v) {
        p[0] = char('0' + v / 10);
        p[1] = char('0' + v % 10);
    };
    two(out, year / 100);
    two(out + 2, year % 100);
    out[4] = '-';
    two(out + 5, month);
    out[7] = '-';
    two(out + 8, day);
    if (secondsOfDay == 0)
        return QString::fromLatin1(out, 10);
    out[10] = ' ';
    two(out + 11, secondsOfDay / 3600);
    out[13] = ':';
    two(out + 14, secondsOfDay / 60 % 60);
    out[16] = ':';
    two(out + 17, secondsOfDay % 60);
    return QString::fromLatin1(out, 19);
}

quint32 le32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

// Asks for the room of a large sheet's cells in huge pages: a page fault each 4 KB costs a
// tenth of a full sheet's reading time. Pages are still only taken as they are first
// touched, so room reserved and never used costs nothing.
void adviseHugePages(void* data, size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t Huge = 2u << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + Huge - 1) & ~(Huge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(Huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

} // namespace

bool WorkbookReader::fail(const QString& reason)
{
    clear();
    m_error = reason;
    return false;
}

void WorkbookReader::clear()
{
    m_open = false;
    m_sorted = true;
    std::vector<Slot>().swap(m_cells);
    std::vector<std::uint32_t>().swap(m_rowStart);
    std::string().swap(m_values);
    std::string().swap(m_shared);
    std::vector<std::uint32_t>().swap(m_sharedStart);
    std::vector<QString>().swap(m_sharedTexts);
}

bool WorkbookReader::open(const QString& path, const Progress& progress)
{
    clear();
    m_error.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("The workbook %1 cannot be opened: %2").arg(path, file.errorString()));
    const QByteArray magic = file.read(8);
    file.close();
    bool ok = false;
    // The file decides how much is kept: running short of memory is the file's failure.
    try {
        if (magic.startsWith("PK\x03\x04"))
            ok = openXlsx(path, progress);
        else if (magic == QByteArray::fromHex("D0CF11E0A1B11AE1"))
            ok = openXls(path, progress);
        else
            return fail(QStringLiteral("The file %1 is not a workbook.").arg(path));
        if (!ok)
            return false;
        finishLoad();
    } catch (const std::bad_alloc&) {
        return fail(QStringLiteral("The workbook %1 cannot be read: there is not enough memory for it.").arg(path));
    }
    m_open = true;
    return true;
}

bool WorkbookReader::openXlsx(const QString& path, const Progress& progress)
{
    ZipArchive zip;
    if (!zip.open(path))
        return fail(zip.error());
    XlsxParser parser(zip, *this, progress);
    if (const auto error = parser.run())
        return fail(*error);
    return true;
}

namespace {

QString& xlsReaderOverride()
{
    static QString program;
    return program;
}

} // namespace

void WorkbookReader::setXlsReaderProgram(const QString& program)
{
    xlsReaderOverride() = program;
}

QString WorkbookReader::xlsReaderProgram()
{
    if (!xlsReaderOverride().isEmpty())
        return xlsReaderOverride();
    const QString name = QStringLiteral("kestrelog-xlsreader");
    if (QCoreApplication::instance()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
        if (QFileInfo(beside).isExecutable())
            return beside;
    }
#ifdef KESTRELOG_XLSREADER
    const QString built = QStringLiteral(KESTRELOG_XLSREADER);
    if (QFileInfo(built).isExecutable())
        return built;
#endif
    return {};
}

namespace {

// numberText() of a whole number, without a QString: a large sheet holds millions of them.
// (Fractions are left to it: it rounds a tie in the 16th digit away from zero.)
bool plainNumberText(double value, char (&out)[32], size_t& size)
{
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        const auto r = std::to_chars(out, out + sizeof out, static_cast<long long>(value));
        size = size_t(r.ptr - out);
        return r.ec == std::errc();
    }
    return false;
}

} // namespace

quint64 WorkbookReader::xlsReaderCpuSeconds(quint64 fileBytes)
{
    // The reader needs well under a second per 100 MB; this leaves room for a slow machine.
    return 10 + fileBytes / (4u << 20);
}

bool WorkbookReader::openXls(const QString& path, const Progress& progress)
{
    const QString program = xlsReaderProgram();
    if (program.isEmpty())
        return fail(PlatformText("The program's reader of .xls workbooks (kestrelog-xlsreader) is missing from its "
                                 "folder."));
    const QString unreadable =
        PlatformText("The workbook %1 could not be read: the file is damaged or is not a genuine .xls workbook.")
            .arg(path);

    const rlim_t cpuSeconds = rlim_t(xlsReaderCpuSeconds(quint64(std::max<qint64>(0, QFileInfo(path).size()))));
    const pid_t parent = getpid();
    QProcess reader;
    reader.setProgram(program);
    reader.setArguments({path});
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.setChildProcessModifier([cpuSeconds, parent] {
        // Runs in the new process before the reader starts: whatever a file makes the reader
        // do, it does it within these bounds, and it ends when the program ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        const auto cap = [](int resource, rlim_t soft, rlim_t hard) {
            rlimit limit{soft, hard};
            setrlimit(resource, &limit);
        };
        cap(RLIMIT_AS, rlim_t(XlsReaderMemoryBytes), rlim_t(XlsReaderMemoryBytes));
        // At the soft limit the reader says so and stops; the hard one ends it regardless.
        cap(RLIMIT_CPU, cpuSeconds, cpuSeconds + 5);
        cap(RLIMIT_FSIZE, 0, 0);
        cap(RLIMIT_CORE, 0, 0);
        cap(RLIMIT_NOFILE, 16, 16);
    });
    reader.start(QIODevice::ReadOnly);
    if (!reader.waitForStarted(5000))
        return fail(PlatformText("The program's reader of .xls workbooks could not be started: %1")
                        .arg(reader.errorString()));

    QElapsedTimer quiet;
    quiet.start();
    QByteArray pending;
    qsizetype used = 0;
    qint64 received = 0;
    bool done = false;
    int code = 0;
    int lastRow = 0, lastProgress = 0;
    bool badFrame = false;
    bool date1904 = false;
    std::vector<std::uint16_t> xfFormats;
    QHash<int, QString> formatCodes;
    std::vector<char> dateXf;  // per XF: 1 a date format, 0 not, computed once the cells start
    bool settled = false;
    std::vector<bool> sharedEmpty;
    // Frames as the reader writes them (see its source); anything else ends the read.
    const auto takeFrames = [&] {
        while (!badFrame && !done && code == 0 && pending.size() - used >= 5) {
            const char* head = pending.constData() + used;
            const char type = head[0];
            const quint32 length = le32(head + 1);
            if (length > 1024 * 1024) {
                badFrame = true;
                break;
            }
            if (pending.size() - used - 5 < qsizetype(length))
                break;
            const char* payload = head + 5;
            used += 5 + qsizetype(length);
            if (type == 'P') {
                continue;
            } else if (type == 'G' && length == 1 && !settled) {
                date1904 = payload[0] == 1;
            } else if (type == 'F' && length >= 2 && !settled) {
                const int id = static_cast<unsigned char>(payload[0]) | (static_cast<unsigned char>(payload[1]) << 8);
                formatCodes.insert(id, QString::fromUtf8(payload + 2, qsizetype(length - 2)));
            } else if (type == 'X' && length % 2 == 0 && !settled) {
                for (quint32 i = 0; i < length; i += 2)
                    xfFormats.push_back(std::uint16_t(static_cast<unsigned char>(payload[i])
                                                      | (static_cast<unsigned char>(payload[i + 1]) << 8)));
            } else if (type == 'S' && !settled) {
                addSharedString(payload, length);
                sharedEmpty.push_back(length == 0);
            } else if (type == 'E') {
                code = length == 1 ? static_cast<unsigned char>(payload[0]) : -1;
            } else if (type == 'D') {
                done = true;
            } else if (type == 'C' && length >= 7) {
                if (!settled) {
                    settled = true;
                    dateXf.reserve(xfFormats.size());
                    for (const std::uint16_t id : xfFormats)
                        dateXf.push_back(isDateFormat(id, formatCodes.value(id)) ? 1 : 0);
                }
                const quint32 row = le32(payload);
                const quint16 column = quint16(static_cast<unsigned char>(payload[4])
                                               | (static_cast<unsigned char>(payload[5]) << 8));
                const int kind = static_cast<unsigned char>(payload[6]);
                const std::string_view value(payload + 7, length - 7);
                if (row < 1 || row > quint32(MaxRows) || column < 1 || column > MaxColumns) {
                    badFrame = true;
                    break;
                }
                lastRow = std::max(lastRow, int(row));
                if (kind == 1 && value.size() == 10) {
                    double number = 0;
                    std::memcpy(&number, value.data(), sizeof number);
                    const std::uint16_t xf = std::uint16_t(static_cast<unsigned char>(value[8])
                                                           | (static_cast<unsigned char>(value[9]) << 8));
                    if (!std::isfinite(number)) {
                        badFrame = true;
                        break;
                    }
                    QDate date;
                    int seconds = 0;
                    if (xf < dateXf.size() && dateXf[xf] && serialToDate(number, date1904, date, seconds)) {
                        addSlot(dateSlot(row, column, date, seconds));
                    } else {
                        char plain[32];
                        size_t size = 0;
                        if (plainNumberText(number, plain, size)) {
                            addText(row, column, Stored::Number, plain, size);
                        } else {
                            const QByteArray text = numberText(number).toLatin1();
                            addText(row, column, Stored::Number, text.constData(), size_t(text.size()));
                        }
                    }
                } else if (kind == 2) {
                    if (!value.empty())
                        addText(row, column, Stored::Text, value.data(), value.size());
                } else if (kind == 6 && value.size() == 1) {
                    addSlot({row, column, Stored::Boolean, value[0] ? 1u : 0u, 0});
                } else if (kind == 7 && !value.empty()) {
                    addText(row, column, Stored::Error, value.data(), value.size());
                } else if (kind == 8 && value.size() == 4) {
                    const quint32 index = le32(value.data());
                    if (index >= sharedEmpty.size()) {
                        badFrame = true;
                        break;
                    }
                    if (!sharedEmpty[index])
                        addSlot({row, column, Stored::Shared, index, 0});
                } else {
                    badFrame = true;
                }
            } else {
                badFrame = true;
            }
        }
        // Keep the buffer small: drop what was taken once it is most of it.
        if (used > 0 && used * 2 >= pending.size()) {
            pending.remove(0, used);
            used = 0;
        }
    };
    // The reader is bounded by its processor time, not by the clock: on a busy machine a
    // large sheet takes as long as it takes while its progress shows. Only a reader that
    // neither works nor writes (a file that blocks its reads) is given up on.
    bool stalled = false;
    while (reader.state() != QProcess::NotRunning) {
        reader.waitForReadyRead(50);
        const QByteArray chunk = reader.readAllStandardOutput();
        if (!chunk.isEmpty())
            quiet.restart();
        received += chunk.size();
        pending += chunk;
        takeFrames();
        if (progress && lastRow - lastProgress >= ProgressRows) {
            lastProgress = lastRow;
            progress(lastRow);
        }
        // What a sheet of an .xls file can hold, with room for its longest texts.
        const bool tooMuch = received > qint64(XlsReaderMemoryBytes);
        if (badFrame || tooMuch || quiet.elapsed() > XlsReaderStallMs) {
            stalled = !badFrame && !tooMuch;
            reader.kill();
            reader.waitForFinished(5000);
            break;
        }
    }
    reader.waitForFinished(5000);
    pending += reader.readAllStandardOutput();
    takeFrames();
    if (stalled)
        return fail(PlatformText("The workbook %1 could not be read: its reader stopped responding.").arg(path));
    switch (code) {
    case 0:
        break;
    case 1:
        return fail(PlatformText("The file %1 is not an .xls workbook.").arg(path));
    case 2:
        return fail(QStringLiteral("The workbook %1 is protected by a password.").arg(path));
    case 3:
        return fail(QStringLiteral("The workbook %1 holds no sheet.").arg(path));
    case 4:
        return fail(PlatformText("The workbook %1 is damaged: it cannot be read as an .xls workbook.").arg(path));
    case 5:
        return fail(PlatformText("The workbook %1 could not be read: its reading took more processor time than a file "
                                 "of its size may take.")
                        .arg(path));
    default:
        return fail(unreadable);
    }
    if (badFrame || !done || used != pending.size() || reader.exitStatus() != QProcess::NormalExit
        || reader.exitCode() != 0)
        return fail(unreadable);
    return true;
}

bool WorkbookReader::addText(std::uint32_t row, std::uint16_t column, Stored stored, const char* text, size_t size)
{
    if (m_values.size() + size > 0xFFFFFFFFu) {
        m_error = QStringLiteral("The sheet holds more text than can be read.");
        return false;
    }
    addSlot({row, column, stored, std::uint32_t(m_values.size()), std::uint32_t(size)});
    m_values.append(text, size);
    return true;
}

void WorkbookReader::addSlot(const Slot& slot)
{
    if (!m_cells.empty()) {
        const Slot& last = m_cells.back();
        if (slot.row < last.row || (slot.row == last.row && slot.column <= last.column))
            m_sorted = false;
    }
    m_cells.push_back(slot);
}

WorkbookReader::Slot WorkbookReader::dateSlot(std::uint32_t row, std::uint16_t column, const QDate& date,
                                              int secondsOfDay)
{
    const quint64 seconds = quint64(date.toJulianDay()) * 86400 + quint64(secondsOfDay);
    return {row, column, Stored::Date, std::uint32_t(seconds & 0xFFFFFFFFu), std::uint32_t(seconds >> 32)};
}

void WorkbookReader::addSharedString(const char* text, size_t size)
{
    m_sharedStart.push_back(std::uint32_t(m_shared.size()));
    m_shared.append(text, size);
}

void WorkbookReader::reserveForSheet(quint64 sheetBytes)
{
    // A cell takes 30 bytes of the sheet's XML at the least that writers give it.
    const quint64 cells = std::min<quint64>(sheetBytes / 30, 64ull * 1024 * 1024);
    m_cells.reserve(size_t(cells));
    m_values.reserve(size_t(std::min<quint64>(sheetBytes / 16, 1ull << 30)));
    adviseHugePages(m_cells.data(), m_cells.capacity() * sizeof(Slot));
    adviseHugePages(m_values.data(), m_values.capacity());
}

void WorkbookReader::finishLoad()
{
    if (!m_sorted) {
        // Rows or cells out of order: the last value written for a cell counts.
        std::stable_sort(m_cells.begin(), m_cells.end(), [](const Slot& a, const Slot& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        std::vector<Slot> unique;
        unique.reserve(m_cells.size());
        for (const Slot& s : m_cells) {
            if (!unique.empty() && unique.back().row == s.row && unique.back().column == s.column)
                unique.back() = s;
            else
                unique.push_back(s);
        }
        m_cells.swap(unique);
    }
    // Room reserved and never used is never touched, so it is left as it is: copying the
    // cells smaller would hold them twice for a moment.
    const std::uint32_t last = m_cells.empty() ? 0 : m_cells.back().row;
    m_rowStart.assign(size_t(last) + 1, 0);
    size_t i = 0;
    for (std::uint32_t r = 1; r <= last; ++r) {
        m_rowStart[r - 1] = std::uint32_t(i);
        while (i < m_cells.size() && m_cells[i].row == r)
            ++i;
    }
    m_rowStart[last] = std::uint32_t(m_cells.size());
}

int WorkbookReader::lastRow() const
{
    return m_cells.empty() ? 0 : int(m_cells.back().row);
}

int WorkbookReader::usedRowCount() const
{
    return m_cells.empty() ? 0 : int(m_cells.back().row - m_cells.front().row + 1);
}

qint64 WorkbookReader::memoryUsed() const
{
    return qint64(m_cells.size() * sizeof(Slot) + m_rowStart.size() * sizeof(std::uint32_t) + m_values.size()
                  + m_shared.size() + m_sharedStart.size() * sizeof(std::uint32_t));
}

const WorkbookReader::Slot* WorkbookReader::find(int row, int column) const
{
    if (row < 1 || column < 1 || size_t(row) >= m_rowStart.size())
        return nullptr;
    const Slot* first = m_cells.data() + m_rowStart[size_t(row) - 1];
    const Slot* last = m_cells.data() + m_rowStart[size_t(row)];
    // A row without gaps holds its column where it counts it.
    if (column <= last - first && int(first[column - 1].column) == column)
        return first + (column - 1);
    const Slot* at =
        std::lower_bound(first, last, column, [](const Slot& s, int wanted) { return int(s.column) < wanted; });
    return at != last && int(at->column) == column ? at : nullptr;
}

WorkbookReader::Cell WorkbookReader::cell(int row, int column) const
{
    Cell c;
    const Slot* s = find(row, column);
    if (!s)
        return c;
    switch (s->stored) {
    case Stored::Number:
        c.kind = CellKind::Number;
        c.text = QString::fromUtf8(m_values.data() + s->offset, qsizetype(s->length));
        c.number = c.text.toDouble();
        break;
    case Stored::Text:
    case Stored::Error:
        c.kind = s->stored == Stored::Text ? CellKind::Text : CellKind::Error;
        c.text = QString::fromUtf8(m_values.data() + s->offset, qsizetype(s->length));
        break;
    case Stored::Shared:
        c.kind = CellKind::Text;
        c.text = sharedText(s->offset);
        break;
    case Stored::Boolean:
        c.kind = CellKind::Boolean;
        c.number = s->offset ? 1 : 0;
        c.text = s->offset ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        break;
    case Stored::Date: {
        const quint64 seconds = quint64(s->offset) | (quint64(s->length) << 32);
        const QDate date = QDate::fromJulianDay(qint64(seconds / 86400));
        const int ofDay = int(seconds % 86400);
        c.kind = CellKind::Date;
        c.dateTime = QDateTime(date, QTime(0, 0).addSecs(ofDay), Qt::UTC);
        c.text = dateText(date, ofDay);
        break;
    }
    }
    return c;
}

WorkbookReader::CellKind WorkbookReader::kind(int row, int column) const
{
    const Slot* s = find(row, column);
    if (!s)
        return CellKind::Empty;
    switch (s->stored) {
    case Stored::Number:
        return CellKind::Number;
    case Stored::Date:
        return CellKind::Date;
    case Stored::Text:
    case Stored::Shared:
        return CellKind::Text;
    case Stored::Boolean:
        return CellKind::Boolean;
    case Stored::Error:
        return CellKind::Error;
    }
    return CellKind::Empty;
}

QString WorkbookReader::text(int row, int column) const
{
    const Slot* s = find(row, column);
    if (!s)
        return {};
    switch (s->stored) {
    case Stored::Number:
    case Stored::Text:
    case Stored::Error:
        return textOf(m_values.data() + s->offset, s->length);
    case Stored::Shared:
        return sharedText(s->offset);
    case Stored::Date: {
        const quint64 seconds = quint64(s->offset) | (quint64(s->length) << 32);
        return dateText(QDate::fromJulianDay(qint64(seconds / 86400)), int(seconds % 86400));
    }
    default:
        return cell(row, column).text;
    }
}

QString WorkbookReader::sharedText(std::uint32_t index) const
{
    if (m_sharedTexts.empty())
        m_sharedTexts.resize(m_sharedStart.size());
    QString& text = m_sharedTexts[index];
    if (text.isNull()) {
        const std::uint32_t begin = m_sharedStart[index];
        const std::uint32_t end =
            index + 1 < m_sharedStart.size() ? m_sharedStart[index + 1] : std::uint32_t(m_shared.size());
        text = textOf(m_shared.data() + begin, end - begin);
    }
    return text;
}

QString WorkbookReader::numberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

bool WorkbookReader::serialToDate(double serial, bool date1904, QDate& date, int& secondsOfDay)
{
    if (!std::isfinite(serial) || serial < 0 || serial > LastSerial - (date1904 ? 1462 : 0))
        return false;
    const qint64 seconds = std::llround(serial * 86400.0);
    const qint64 days = seconds / 86400;
    secondsOfDay = int(seconds % 86400);
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else if (days >= 61 || days == 0)
        date = QDate(1899, 12, 30).addDays(days);
    else if (days == 60)
        date = QDate(1900, 2, 28);  // the 1900 system's 29 February that never was
    else
        date = QDate(1899, 12, 31).addDays(days);
    return true;
}

QDateTime WorkbookReader::serialToDateTime(double serial, bool date1904)
{
    QDate date;
    int seconds = 0;
    if (!serialToDate(serial, date1904, date, seconds))
        return {};
    return QDateTime(date, QTime(0, 0).addSecs(seconds), Qt::UTC);
}

bool WorkbookReader::isDateFormat(int builtinId, const QString& code)
{
    if (code.isEmpty())
        return (builtinId >= 14 && builtinId <= 22) || (builtinId >= 45 && builtinId <= 47);
    // Quoted text, escaped and padding characters and bracketed colours or conditions
    // carry no date part; elapsed-time brackets such as [h] do.
    QString bare;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        if (ch == QLatin1Char('"')) {
            const qsizetype close = code.indexOf(QLatin1Char('"'), i + 1);
            i = close < 0 ? code.size() : close;
        } else if (ch == QLatin1Char('\\') || ch == QLatin1Char('_') || ch == QLatin1Char('*')) {
            ++i;
        } else if (ch == QLatin1Char('[')) {
            const qsizetype close = code.indexOf(QLatin1Char(']'), i + 1);
            const QString inside = code.mid(i + 1, (close < 0 ? code.size() : close) - i - 1).toLower();
            static const QRegularExpression elapsed(QStringLiteral("^(h+|m+|s+)$"));
            if (elapsed.match(inside).hasMatch())
                return true;
            i = close < 0 ? code.size() : close;
        } else {
            bare += ch.toLower();
        }
    }
    bare.remove(QLatin1String("general"));
    for (const QChar ch : std::as_const(bare))
        if (ch == QLatin1Char('d') || ch == QLatin1Char('m') || ch == QLatin1Char('y') || ch == QLatin1Char('h')
            || ch == QLatin1Char('s'))
            return true;
    return false;
}
