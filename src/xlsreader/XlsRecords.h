#pragma once

// The BIFF records of the workbook stream, one at a time or with their CONTINUE records, and
// the cursor that reads a record's body.

#include "XlsBook.h"
#include "XlsBytes.h"
#include "XlsCompoundFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kxls {

enum RecordId : std::uint16_t {
    RecFormula = 0x0006,
    RecEof = 0x000A,
    RecDateMode = 0x0022,
    RecFilePass = 0x002F,
    RecContinue = 0x003C,
    RecCodePage = 0x0042,
    RecBoundSheet = 0x0085,
    RecMulRk = 0x00BD,
    RecRString = 0x00D6,
    RecXf = 0x00E0,
    RecSst = 0x00FC,
    RecLabelSst = 0x00FD,
    RecNumber = 0x0203,
    RecLabel = 0x0204,
    RecBoolErr = 0x0205,
    RecString = 0x0207,
    RecArray = 0x0221,
    RecShrFmla = 0x04BC,
    RecRk = 0x027E,
    RecFormat = 0x041E,
    RecBof = 0x0809,
    RecFormula4 = 0x0406,  // the FORMULA id of older writers, still met in BIFF5 files
};

// A BIFF record's body, or the body of a record and the CONTINUE records after it, read as
// one run of bytes. A string's characters that cross into a CONTINUE record start there
// with a new option byte, which says whether they are 8 or 16 bits wide.
class Cursor {
public:
    Cursor(const std::vector<unsigned char>& bytes, const std::vector<std::size_t>& breaks)
        : m_bytes(bytes), m_breaks(breaks)
    {
    }
    std::size_t left() const { return m_bytes.size() - m_at; }
    bool skip(std::size_t n)
    {
        if (n > left())
            return false;
        m_at += n;
        return true;
    }
    bool byte(unsigned char& v)
    {
        if (left() < 1)
            return false;
        v = m_bytes[m_at++];
        return true;
    }
    bool word(std::uint16_t& v)
    {
        if (left() < 2)
            return false;
        v = u16(&m_bytes[m_at]);
        m_at += 2;
        return true;
    }
    bool dword(std::uint32_t& v)
    {
        if (left() < 4)
            return false;
        v = u32(&m_bytes[m_at]);
        m_at += 4;
        return true;
    }
    // count characters, 16 bits wide when wide; false when the bytes end first. Each record
    // after the first starts with an option byte that gives the width of its characters, and
    // no character is read past the end of its record; only a writer that cut a character in
    // two (Gnumeric, cutting the bytes as they came) goes on without option bytes.
    bool characters(std::size_t count, bool wide, std::string& out)
    {
        Utf16 utf16(out);
        bool plain = false;  // the rest runs on across record ends without option bytes
        while (count > 0) {
            const std::size_t width = wide ? 2 : 1;
            const std::size_t end = plain ? m_bytes.size() : segmentEnd();
            const std::size_t here = std::min(count, (end - m_at) / width);
            for (std::size_t i = 0; i < here; ++i) {
                utf16.put(wide ? u16(&m_bytes[m_at]) : m_bytes[m_at]);
                m_at += width;
            }
            count -= here;
            if (count == 0)
                break;
            if (plain || end == m_bytes.size())
                return false;
            if (m_at != end) {
                plain = true;
                continue;
            }
            unsigned char options = 0;
            if (!byte(options) || (options & 0xFE) != 0)
                return false;
            wide = options & 1;
        }
        return true;
    }
    // count bytes as they stand, across record ends.
    bool raw(std::size_t count, std::string& out)
    {
        if (count > left())
            return false;
        out.append(reinterpret_cast<const char*>(&m_bytes[m_at]), count);
        m_at += count;
        return true;
    }

private:
    // Where the record that the cursor stands in ends.
    std::size_t segmentEnd()
    {
        while (m_break < m_breaks.size() && m_breaks[m_break] <= m_at)
            ++m_break;
        return m_break < m_breaks.size() ? m_breaks[m_break] : m_bytes.size();
    }

    const std::vector<unsigned char>& m_bytes;
    const std::vector<std::size_t>& m_breaks;
    std::size_t m_at = 0;
    std::size_t m_break = 0;
};

// The records of a stream in order; a record may be held back for the next read.
class RecordReader {
public:
    RecordReader(StreamReader& stream, Sink& sink) : m_stream(stream), m_sink(sink) {}

    // The next record, whole; false at the stream's end. A record cut short is damage.
    bool next(std::uint16_t& type, std::vector<unsigned char>& body);
    // A record and its CONTINUE records, with where each of them begins after the first.
    bool continued(std::vector<unsigned char>& all, std::vector<std::size_t>& breaks);

    bool damaged() const { return m_damaged; }
    bool stopped() const { return m_stopped; }
    Result ended() const { return m_stopped ? Result::Stopped : m_damaged ? Result::Damaged : Result::Done; }

private:
    void hold(std::uint16_t type, std::vector<unsigned char>& body);
    bool fail()
    {
        m_damaged = true;
        return false;
    }

    StreamReader& m_stream;
    Sink& m_sink;
    bool m_held = false;
    std::uint16_t m_heldType = 0;
    std::vector<unsigned char> m_heldBody;
    std::uint64_t m_records = 0;
    bool m_damaged = false;
    bool m_stopped = false;
};

} // namespace kxls
