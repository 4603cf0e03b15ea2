#pragma once

#include "WorkbookParts.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The texts of WorkbookXmlScanner in the user's language.
struct WorkbookXmlScannerText {
    Q_DECLARE_TR_FUNCTIONS(WorkbookXmlScanner)
};

namespace WorkbookParts {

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
            if (take > LongestConstruct - std::min(m_buffer.size(), LongestConstruct))
                return tooLong(handler);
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
        if (size - at - used > LongestConstruct)
            return tooLong(handler);
        m_buffer.assign(data + at + used, size - at - used);
        m_pending = Pending{};
        return true;
    }

    // The part has ended: nothing may be left half-read.
    bool finish(XmlHandler& handler)
    {
        if (!trimmed(m_buffer).empty()) {
            //: Why a part of a workbook cannot be read; it follows the part's name.
            handler.error = WorkbookXmlScannerText::tr("it ends inside a tag");
            return false;
        }
        // A part cut short ends inside its elements, perhaps inside a value: never complete.
        if (m_depth > 0) {
            //: Why a part of a workbook cannot be read; it follows the part's name.
            handler.error = WorkbookXmlScannerText::tr("it ends before its elements are closed");
            return false;
        }
        return true;
    }

    // The most bytes one tag, comment, CDATA section or instruction may take: far more than
    // a cell's text in CDATA, so that only a construct that never ends is refused, before it
    // is held whole.
    static constexpr size_t LongestConstruct = size_t(1) << 20;

private:
    static constexpr size_t npos = std::string::npos;

    bool tooLong(XmlHandler& handler)
    {
        //: Why a part of a workbook cannot be read; it follows the part's name.
        handler.error = WorkbookXmlScannerText::tr("a tag runs on for more than %1 MB without an end").arg(LongestConstruct >> 20);
        m_buffer.clear();
        return false;
    }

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
                h.error = DtdRefused();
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
                //: Why a part of a workbook cannot be read; it follows the part's name.
                h.error = WorkbookXmlScannerText::tr("a tag has no name");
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

} // namespace WorkbookParts
