#include "XlsBook.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <iconv.h>

namespace kxls {

bool MemorySource::read(std::uint64_t offset, void* out, std::size_t n)
{
    if (offset > m_size || n > m_size - offset)
        return false;
    std::memcpy(out, m_data + offset, n);
    return true;
}

namespace {

constexpr std::uint32_t EndOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t NoStream = 0xFFFFFFFFu;
constexpr std::uint32_t MiniCutoff = 4096;
constexpr std::uint32_t MiniSector = 64;

std::uint16_t u16(const unsigned char* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

std::uint32_t u32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
        | (std::uint32_t(p[3]) << 24);
}

double f64(const unsigned char* p)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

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

void appendUtf8(std::string& out, std::uint32_t c)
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

// UTF-16 code units to UTF-8; a lone surrogate becomes U+FFFD.
class Utf16 {
public:
    explicit Utf16(std::string& out) : m_out(out) {}
    ~Utf16() { flush(); }
    void put(std::uint16_t unit)
    {
        if (m_high) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                appendUtf8(m_out, 0x10000 + ((std::uint32_t(m_high - 0xD800) << 10) | (unit - 0xDC00)));
                m_high = 0;
                return;
            }
            flush();
        }
        if (unit >= 0xD800 && unit <= 0xDBFF)
            m_high = unit;
        else if (unit >= 0xDC00 && unit <= 0xDFFF)
            appendUtf8(m_out, 0xFFFD);
        else
            appendUtf8(m_out, unit);
    }
    void flush()
    {
        if (m_high)
            appendUtf8(m_out, 0xFFFD);
        m_high = 0;
    }

private:
    std::string& m_out;
    std::uint16_t m_high = 0;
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
    // count characters, 16 bits wide when wide; false when the bytes end first. last: the
    // string is the last thing in these bytes.
    bool characters(std::size_t count, bool wide, std::string& out, bool last = false)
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
            // The record ended inside the string. The next one starts with an option byte,
            // except where a writer cut the bytes as they came: through a character, or
            // leaving exactly the characters' bytes.
            if (m_at != end || (last && left() == count * width && !optionByteFits(count))) {
                plain = true;
                continue;
            }
            unsigned char options = 0;
            if (!byte(options))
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
    // Whether the byte at the cursor reads as an option byte followed by exactly count
    // characters of its width: the legal form wins over a writer's plain cut.
    bool optionByteFits(std::size_t count) const
    {
        if (left() < 1 || (m_bytes[m_at] & 0xFE) != 0)
            return false;
        return left() - 1 == count * ((m_bytes[m_at] & 1) ? 2 : 1);
    }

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

// The compound file: its allocation table, and a stream as the file offsets of its pieces.
class Container {
public:
    explicit Container(Source& source) : m_source(source) {}

    Result open()
    {
        unsigned char h[512];
        static const unsigned char magic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        if (m_source.size() < sizeof h || !m_source.read(0, h, sizeof h) || std::memcmp(h, magic, 8) != 0)
            return Result::NotXls;
        const std::uint16_t shift = u16(h + 30);
        if (shift != 9 && shift != 12)
            return Result::Damaged;
        m_sector = 1u << shift;
        if (m_source.size() < m_sector)
            return Result::Damaged;
        // Sectors after the header, the last one perhaps cut short.
        m_sectors = (m_source.size() - m_sector + m_sector - 1) / m_sector;
        const std::uint32_t fatSectors = u32(h + 44);
        const std::uint32_t firstDirectory = u32(h + 48);
        m_firstMiniFat = u32(h + 60);
        m_miniFatSectors = u32(h + 64);
        std::uint32_t difat = u32(h + 68);
        const std::uint32_t difatSectors = u32(h + 72);
        if (fatSectors == 0 || fatSectors > m_sectors || difatSectors > m_sectors || m_miniFatSectors > m_sectors)
            return Result::Damaged;

        std::vector<std::uint32_t> fatIds;
        fatIds.reserve(fatSectors);
        for (std::uint32_t i = 0; i < 109 && fatIds.size() < fatSectors; ++i)
            fatIds.push_back(u32(h + 76 + 4 * i));
        const std::uint32_t perSector = m_sector / 4;
        std::vector<unsigned char> sector(m_sector);
        for (std::uint32_t n = 0; fatIds.size() < fatSectors; ++n) {
            if (n >= difatSectors || !readSector(difat, sector.data()))
                return Result::Damaged;
            for (std::uint32_t i = 0; i + 1 < perSector && fatIds.size() < fatSectors; ++i)
                fatIds.push_back(u32(&sector[4 * i]));
            difat = u32(&sector[4 * (perSector - 1)]);
        }
        m_fat.reserve(std::size_t(fatSectors) * perSector);
        for (std::uint32_t id : fatIds) {
            if (!readSector(id, sector.data()))
                return Result::Damaged;
            for (std::uint32_t i = 0; i < perSector; ++i)
                m_fat.push_back(u32(&sector[4 * i]));
        }

        std::vector<std::uint32_t> chain;
        if (!follow(firstDirectory, std::uint64_t(-1), chain) || chain.empty())
            return Result::Damaged;
        m_directory.resize(chain.size() * m_sector);
        for (std::size_t i = 0; i < chain.size(); ++i)
            if (!readSector(chain[i], &m_directory[i * m_sector]))
                return Result::Damaged;
        m_entries = std::uint32_t(m_directory.size() / 128);
        if (entry(0)[66] != 5)
            return Result::Damaged;
        return Result::Done;
    }

    // The stream of the root storage's child named name (ASCII, any case); false when there is none.
    bool find(const char* name, std::uint32_t& id) const
    {
        std::vector<std::uint32_t> todo{u32(entry(0) + 76)};
        std::vector<bool> seen(m_entries, false);
        while (!todo.empty()) {
            const std::uint32_t at = todo.back();
            todo.pop_back();
            if (at >= m_entries || seen[at])
                continue;
            seen[at] = true;
            const unsigned char* e = entry(at);
            todo.push_back(u32(e + 68));
            todo.push_back(u32(e + 72));
            if (e[66] == 2 && named(e, name)) {
                id = at;
                return true;
            }
        }
        return false;
    }

    struct Stream {
        std::vector<std::uint64_t> pieces;  // file offsets
        std::uint32_t pieceSize = 0;
        std::uint64_t size = 0;
    };

    Result stream(std::uint32_t id, Stream& out)
    {
        const unsigned char* e = entry(id);
        std::uint64_t size = u32(e + 120);
        if (m_sector == 4096)
            size |= std::uint64_t(u32(e + 124)) << 32;
        if (size > m_source.size())
            return Result::Damaged;
        out.size = size;
        if (size >= MiniCutoff) {
            std::vector<std::uint32_t> chain;
            if (!follow(u32(e + 116), (size + m_sector - 1) / m_sector, chain))
                return Result::Damaged;
            out.pieceSize = m_sector;
            out.pieces.reserve(chain.size());
            for (std::uint32_t s : chain)
                out.pieces.push_back(std::uint64_t(s + 1) * m_sector);
            return Result::Done;
        }
        // A small stream lives in the mini stream, the root entry's own stream, in 64-byte pieces.
        const unsigned char* root = entry(0);
        std::uint64_t rootSize = u32(root + 120);
        if (m_sector == 4096)
            rootSize |= std::uint64_t(u32(root + 124)) << 32;
        if (rootSize > m_source.size())
            return Result::Damaged;
        std::vector<std::uint32_t> rootChain, miniFatChain;
        if (!follow(u32(root + 116), (rootSize + m_sector - 1) / m_sector, rootChain)
            || !follow(m_firstMiniFat, m_miniFatSectors, miniFatChain))
            return Result::Damaged;
        std::vector<std::uint32_t> miniFat;
        std::vector<unsigned char> sector(m_sector);
        for (std::uint32_t s : miniFatChain) {
            if (!readSector(s, sector.data()))
                return Result::Damaged;
            for (std::uint32_t i = 0; i < m_sector / 4; ++i)
                miniFat.push_back(u32(&sector[4 * i]));
        }
        const std::uint64_t needed = (size + MiniSector - 1) / MiniSector;
        std::vector<bool> seen(miniFat.size(), false);
        std::uint32_t at = u32(e + 116);
        out.pieceSize = MiniSector;
        for (std::uint64_t n = 0; n < needed; ++n) {
            if (at >= miniFat.size() || seen[at] || std::uint64_t(at + 1) * MiniSector > rootSize)
                return Result::Damaged;
            seen[at] = true;
            const std::uint64_t inRoot = std::uint64_t(at) * MiniSector;
            out.pieces.push_back(std::uint64_t(rootChain[inRoot / m_sector] + 1) * m_sector + inRoot % m_sector);
            at = miniFat[at];
        }
        return Result::Done;
    }

private:
    const unsigned char* entry(std::uint32_t id) const { return &m_directory[std::size_t(id) * 128]; }

    static bool named(const unsigned char* e, const char* name)
    {
        const std::size_t length = std::strlen(name);
        if (u16(e + 64) != 2 * (length + 1))
            return false;
        for (std::size_t i = 0; i < length; ++i) {
            const std::uint16_t c = u16(e + 2 * i);
            const auto lower = [](std::uint16_t x) { return x >= 'A' && x <= 'Z' ? std::uint16_t(x + 32) : x; };
            if (lower(c) != lower(std::uint16_t(static_cast<unsigned char>(name[i]))))
                return false;
        }
        return true;
    }

    bool readSector(std::uint32_t id, unsigned char* out)
    {
        if (id >= m_sectors)
            return false;
        const std::uint64_t offset = std::uint64_t(id + 1) * m_sector;
        const std::uint64_t available = std::min<std::uint64_t>(m_sector, m_source.size() - offset);
        // The file's last sector may be cut short; what it lacks reads as zeros.
        std::memset(out, 0, m_sector);
        return m_source.read(offset, out, std::size_t(available));
    }

    // The sectors of a chain: count of them, or up to its end when count is -1.
    bool follow(std::uint32_t start, std::uint64_t count, std::vector<std::uint32_t>& chain) const
    {
        chain.clear();
        if (count == 0)
            return true;
        std::vector<bool> seen(m_fat.size(), false);
        std::uint32_t at = start;
        while (chain.size() < count) {
            if (at == EndOfChain && count == std::uint64_t(-1))
                return true;
            if (at >= m_fat.size() || at >= m_sectors || seen[at])
                return false;
            seen[at] = true;
            chain.push_back(at);
            at = m_fat[at];
        }
        return true;
    }

    Source& m_source;
    std::uint32_t m_sector = 512;
    std::uint64_t m_sectors = 0;
    std::uint32_t m_firstMiniFat = 0, m_miniFatSectors = 0;
    std::vector<std::uint32_t> m_fat;
    std::vector<unsigned char> m_directory;
    std::uint32_t m_entries = 0;
};

// A stream read from its start on, a run of file-adjacent pieces at a time.
class StreamReader {
public:
    StreamReader(Source& source, Container::Stream stream) : m_source(source), m_stream(std::move(stream)) {}

    std::uint64_t size() const { return m_stream.size; }
    std::uint64_t position() const { return m_at; }
    bool seek(std::uint64_t at)
    {
        if (at > m_stream.size)
            return false;
        m_at = at;
        return true;
    }
    bool read(unsigned char* out, std::size_t n)
    {
        if (n > m_stream.size - m_at)
            return false;
        while (n > 0) {
            if (m_at < m_bufferAt || m_at >= m_bufferAt + m_buffer.size()) {
                if (!fill())
                    return false;
            }
            const std::size_t take = std::min<std::uint64_t>(n, m_bufferAt + m_buffer.size() - m_at);
            std::memcpy(out, &m_buffer[std::size_t(m_at - m_bufferAt)], take);
            out += take;
            n -= take;
            m_at += take;
        }
        return true;
    }

private:
    bool fill()
    {
        const std::uint32_t piece = m_stream.pieceSize;
        std::size_t k = std::size_t(m_at / piece);
        const std::uint64_t within = m_at % piece;
        const std::uint64_t start = m_stream.pieces[k] + within;
        std::uint64_t length = piece - within;
        while (k + 1 < m_stream.pieces.size() && length < (256u << 10)
               && m_stream.pieces[k + 1] == m_stream.pieces[k] + piece) {
            ++k;
            length += piece;
        }
        length = std::min(length, m_stream.size - m_at);
        m_buffer.resize(std::size_t(length));
        m_bufferAt = m_at;
        return m_source.read(start, m_buffer.data(), m_buffer.size());
    }

    Source& m_source;
    Container::Stream m_stream;
    std::uint64_t m_at = 0;
    std::vector<unsigned char> m_buffer;
    std::uint64_t m_bufferAt = 0;
};

enum : std::uint16_t {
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
    RecRk = 0x027E,
    RecFormat = 0x041E,
    RecBof = 0x0809,
    RecFormula4 = 0x0406,  // the FORMULA id of older writers, still met in BIFF5 files
};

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

class Biff {
public:
    Biff(StreamReader& stream, Sink& sink) : m_stream(stream), m_sink(sink) {}
    ~Biff()
    {
        if (m_iconv != iconv_t(-1))
            iconv_close(m_iconv);
    }

    Result run()
    {
        if (const Result r = globals(); r != Result::Done)
            return r;
        return sheet();
    }

private:
    // The next record, whole; false at the stream's end. A record cut short is damage.
    bool next(std::uint16_t& type, std::vector<unsigned char>& body)
    {
        if (m_held) {
            m_held = false;
            type = m_heldType;
            body.swap(m_heldBody);
            return true;
        }
        unsigned char head[4];
        if (m_stream.size() - m_stream.position() < sizeof head)
            return false;
        if (!m_stream.read(head, sizeof head))
            return fail();
        type = u16(head);
        body.resize(u16(head + 2));
        if (!m_stream.read(body.data(), body.size()))
            return fail();
        if (++m_records % 4096 == 0 && !m_sink.progress(m_stream.position(), m_stream.size())) {
            m_stopped = true;
            return false;
        }
        return true;
    }
    void hold(std::uint16_t type, std::vector<unsigned char>& body)
    {
        m_held = true;
        m_heldType = type;
        m_heldBody.swap(body);
    }
    bool fail()
    {
        m_damaged = true;
        return false;
    }
    Result ended() const { return m_stopped ? Result::Stopped : m_damaged ? Result::Damaged : Result::Done; }

    // A record and its CONTINUE records, with where each of them begins after the first.
    bool continued(std::vector<unsigned char>& all, std::vector<std::size_t>& breaks)
    {
        std::uint16_t type = 0;
        std::vector<unsigned char> body;
        while (next(type, body)) {
            if (type != RecContinue) {
                hold(type, body);
                return true;
            }
            breaks.push_back(all.size());
            all.insert(all.end(), body.begin(), body.end());
        }
        return !m_damaged && !m_stopped;
    }

    // A BIFF8 string: its length (8 or 16 bits), option byte and characters; the rich text
    // runs and phonetic data after it are skipped.
    bool unicodeString(Cursor& c, bool longLength, std::string& out, bool last = false)
    {
        std::uint16_t count = 0;
        unsigned char options = 0;
        if (longLength) {
            if (!c.word(count))
                return false;
        } else {
            unsigned char n = 0;
            if (!c.byte(n))
                return false;
            count = n;
        }
        if (!c.byte(options))
            return false;
        std::uint16_t runs = 0;
        std::uint32_t phonetic = 0;
        if ((options & 0x08) && !c.word(runs))
            return false;
        if ((options & 0x04) && !c.dword(phonetic))
            return false;
        return c.characters(count, options & 1, out, last && runs == 0 && phonetic == 0) && c.skip(std::size_t(runs) * 4)
            && c.skip(phonetic);
    }

    // A BIFF5 string: its length and bytes in the workbook's code page.
    bool byteString(Cursor& c, bool longLength, std::string& out)
    {
        std::uint16_t count = 0;
        if (longLength) {
            if (!c.word(count))
                return false;
        } else {
            unsigned char n = 0;
            if (!c.byte(n))
                return false;
            count = n;
        }
        std::string raw;
        if (!c.raw(count, raw))
            return false;
        decodeCodePage(raw, out);
        return true;
    }

    void decodeCodePage(const std::string& raw, std::string& out)
    {
        if (std::all_of(raw.begin(), raw.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
            out += raw;
            return;
        }
        if (m_iconv == iconv_t(-1) && !m_iconvTried) {
            m_iconvTried = true;
            std::string name = m_codePage == 10000 ? "MACINTOSH" : "CP" + std::to_string(m_codePage);
            if (m_codePage == 0 || m_codePage == 1200 || m_codePage == 367 || m_codePage == 32768)
                name = "CP1252";
            m_iconv = iconv_open("UTF-8", name.c_str());
            if (m_iconv == iconv_t(-1))
                m_iconv = iconv_open("UTF-8", "CP1252");
        }
        if (m_iconv != iconv_t(-1)) {
            // Room for what a flush gives back: a letter held for a combining mark.
            std::string result(raw.size() * 4 + 16, '\0');
            char* in = const_cast<char*>(raw.data());
            std::size_t inLeft = raw.size();
            char* to = result.data();
            std::size_t toLeft = result.size();
            iconv(m_iconv, nullptr, nullptr, nullptr, nullptr);
            while (inLeft > 0) {
                if (iconv(m_iconv, &in, &inLeft, &to, &toLeft) != std::size_t(-1))
                    break;
                // A byte the code page does not map.
                if (toLeft < 3)
                    break;
                std::memcpy(to, "\xEF\xBF\xBD", 3);
                to += 3;
                toLeft -= 3;
                ++in;
                --inLeft;
            }
            // Code pages 1255 and 1258 hold a letter back until they know no mark follows.
            iconv(m_iconv, nullptr, nullptr, &to, &toLeft);
            result.resize(result.size() - toLeft);
            out += result;
            return;
        }
        for (char ch : raw)
            appendUtf8(out, static_cast<unsigned char>(ch));
    }

    enum class Makes { Unknown, Text, Number };
    struct Formula {
        Makes makes = Makes::Unknown;
        bool joinable = false;
        std::vector<JoinPart> parts;
    };

    static bool textFunction(std::uint16_t id)
    {
        // DOLLAR, FIXED, REPT, MID, TEXT, CHAR, LOWER, UPPER, PROPER, LEFT, RIGHT, TRIM,
        // REPLACE, SUBSTITUTE, T, CLEAN, CONCATENATE
        static const std::uint16_t ids[] = {13, 14, 30, 31, 48, 111, 112, 113, 114, 115, 116, 118, 119, 120, 130, 162, 336};
        return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
    }

    // A cell formula's tokens: what its last operation makes, and where it does nothing but
    // join texts and cell references, those pieces in order. Tokens it does not know leave
    // it unknown, and its stored result stands.
    Formula parseFormula(const unsigned char* p, std::size_t n)
    {
        Formula f;
        bool joinable = true;
        std::size_t depth = 0;  // operands a joining formula has on its stack
        int joins = 0;
        std::size_t at = 0;
        while (at < n) {
            const unsigned char t = p[at];
            std::size_t size = 1;
            bool counts = true;  // whether the token is an operation of its own
            Makes makes = Makes::Unknown;
            if (t == 0x15) {
                counts = false;
            } else if (t == 0x08) {
                makes = Makes::Text;
                if (depth < 2)
                    joinable = false;
                else
                    --depth;
                ++joins;
            } else if ((t >= 0x03 && t <= 0x07) || (t >= 0x12 && t <= 0x14)) {
                makes = Makes::Number;
                joinable = false;
            } else if ((t >= 0x09 && t <= 0x11) || t == 0x16) {
                joinable = false;
            } else if (t == 0x17) {
                if (at + 2 > n)
                    return {};
                const std::size_t count = p[at + 1];
                std::string text;
                if (m_biff8) {
                    if (at + 3 > n)
                        return {};
                    const bool wide = p[at + 2] & 1;
                    size = 3 + count * (wide ? 2 : 1);
                    if (at + size > n)
                        return {};
                    Utf16 utf16(text);
                    for (std::size_t i = 0; i < count; ++i)
                        utf16.put(wide ? u16(p + at + 3 + 2 * i) : p[at + 3 + i]);
                    utf16.flush();
                } else {
                    size = 2 + count;
                    if (at + size > n)
                        return {};
                    decodeCodePage(std::string(reinterpret_cast<const char*>(p + at + 2), count), text);
                }
                makes = Makes::Text;
                f.parts.push_back({false, 0, 0, std::move(text)});
                ++depth;
            } else if (t == 0x19) {
                if (at + 4 > n)
                    return {};
                const unsigned char kind = p[at + 1];
                size = 4;
                if (kind & 0x04)
                    size += (std::size_t(u16(p + at + 2)) + 1) * 2;
                // A blank or a volatile mark computes nothing; if, choose, skip and sum do.
                if (kind & ~0x41)
                    joinable = false;
                if (kind & 0x10)
                    makes = Makes::Number;
                else
                    counts = false;
            } else if (t == 0x1C || t == 0x1D) {
                size = 2;
                joinable = false;
            } else if (t == 0x1E || t == 0x1F) {
                size = t == 0x1E ? 3 : 9;
                makes = Makes::Number;
                joinable = false;
            } else if (t == 0x01 || t == 0x02) {
                size = 5;
                joinable = false;
            } else if (t >= 0x20 && t < 0x80) {
                joinable = joinable && ((t & 0x1F) == 0x02 || (t & 0x1F) == 0x04);
                switch ((t & 0x1F) | 0x20) {
                case 0x21:
                    size = 3;
                    if (at + size <= n && textFunction(u16(p + at + 1) & 0x7FFF))
                        makes = Makes::Text;
                    break;
                case 0x22: {
                    size = 4;
                    if (at + size > n)
                        return {};
                    const std::size_t args = p[at + 1];
                    const std::uint16_t id = u16(p + at + 2) & 0x7FFF;
                    if (textFunction(id))
                        makes = Makes::Text;
                    if (id == 336 && args >= 1 && depth >= args) {
                        depth -= args - 1;
                        ++joins;
                    } else {
                        joinable = false;
                    }
                    break;
                }
                case 0x24:
                    size = m_biff8 ? 5 : 4;
                    if (at + size > n)
                        return {};
                    if (m_biff8)
                        f.parts.push_back({true, std::uint16_t(u16(p + at + 1)), std::uint16_t(u16(p + at + 3) & 0x3FFF), {}});
                    else
                        f.parts.push_back({true, std::uint16_t(u16(p + at + 1) & 0x3FFF), p[at + 3], {}});
                    ++depth;
                    break;
                case 0x23: size = m_biff8 ? 5 : 15; break;
                case 0x25: case 0x2B: case 0x2D: size = m_biff8 ? 9 : 7; break;
                case 0x26: case 0x27: case 0x28: size = 7; break;
                case 0x29: size = 3; break;
                case 0x2A: case 0x2C: size = m_biff8 ? 5 : 4; break;
                case 0x39: size = m_biff8 ? 7 : 25; break;
                case 0x3A: case 0x3C: size = m_biff8 ? 7 : 18; break;
                case 0x3B: case 0x3D: size = m_biff8 ? 11 : 20; break;
                default:
                    return {};
                }
            } else {
                return {};
            }
            if (at + size > n)
                return {};
            if (counts)
                f.makes = makes;
            at += size;
        }
        f.joinable = joinable && depth == 1 && !f.parts.empty();
        // Joined, a single cell turns into text: a piece of no text says so.
        if (f.joinable && joins > 0 && f.parts.size() == 1)
            f.parts.push_back({});
        return f;
    }

    bool string(Cursor& c, bool longLength, std::string& out, bool last = false)
    {
        return m_biff8 ? unicodeString(c, longLength, out, last) : byteString(c, longLength, out);
    }

    Result globals()
    {
        std::uint16_t type = 0;
        std::vector<unsigned char> body;
        const std::vector<std::size_t> none;
        if (!next(type, body) || type != RecBof || body.size() < 4)
            return m_stopped ? Result::Stopped : Result::Damaged;
        const std::uint16_t version = u16(body.data());
        if (version == 0x0600)
            m_biff8 = true;
        else if (version != 0x0500)
            return Result::Damaged;

        bool date1904 = false;
        std::vector<std::pair<std::uint16_t, std::string>> formats;
        std::vector<std::uint16_t> xfFormats;
        bool haveSheet = false;
        std::vector<unsigned char> sst;
        std::vector<std::size_t> sstBreaks;
        bool haveSst = false;
        int depth = 0;
        while (next(type, body)) {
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
            Cursor c(body, none);
            switch (type) {
            case RecFilePass:
                return Result::Password;
            case RecDateMode:
                if (body.size() < 2)
                    return Result::Damaged;
                date1904 = u16(body.data()) == 1;
                break;
            case RecCodePage:
                if (body.size() < 2)
                    return Result::Damaged;
                m_codePage = u16(body.data());
                break;
            case RecFormat: {
                std::uint16_t id = 0;
                std::string code;
                if (!c.word(id) || !string(c, m_biff8, code))
                    return Result::Damaged;
                formats.emplace_back(id, std::move(code));
                break;
            }
            case RecXf:
                if (body.size() < 4)
                    return Result::Damaged;
                if (xfFormats.size() < 0x10000)
                    xfFormats.push_back(u16(body.data() + 2));
                break;
            case RecBoundSheet: {
                if (body.size() < 6)
                    return Result::Damaged;
                // The first worksheet in the workbook's order; charts and macro sheets hold no cells.
                if (!haveSheet && body[5] == 0) {
                    haveSheet = true;
                    m_sheetAt = u32(body.data());
                    // Its name only names it in messages: a name that does not read stays empty.
                    if (!c.skip(6) || !string(c, false, m_sheetName))
                        m_sheetName.clear();
                }
                break;
            }
            case RecSst: {
                if (haveSst)
                    break;
                haveSst = true;
                sst = std::move(body);
                body.clear();
                if (!continued(sst, sstBreaks))
                    return ended();
                break;
            }
            default:
                break;
            }
        }
        if (m_damaged || m_stopped)
            return ended();
        m_sink.settings(date1904, formats, xfFormats);
        m_sink.sheetName(m_sheetName);
        if (haveSst && m_biff8) {
            Cursor c(sst, sstBreaks);
            std::uint32_t total = 0, unique = 0;
            if (!c.dword(total) || !c.dword(unique))
                return Result::Damaged;
            std::string text;
            for (std::uint32_t i = 0; i < unique && c.left() > 0; ++i) {
                text.clear();
                if (!unicodeString(c, true, text))
                    return Result::Damaged;
                m_emptyShared.push_back(text.empty());
                m_sink.sharedString(text);
            }
        }
        if (!haveSheet)
            return Result::NoSheet;
        return Result::Done;
    }

    Result sheet()
    {
        std::uint16_t type = 0;
        std::vector<unsigned char> body;
        if (!m_stream.seek(m_sheetAt) || !next(type, body) || type != RecBof || body.size() < 4)
            return m_stopped ? Result::Stopped : Result::Damaged;
        const std::vector<std::size_t> none;
        int depth = 0;
        // A formula whose text result follows in a STRING record.
        bool pending = false;
        std::uint16_t pendingRow = 0, pendingColumn = 0;
        while (next(type, body)) {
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
                if (!continued(body, breaks))
                    return ended();
                Cursor c(body, breaks);
                std::string text;
                if (!c.skip(6) || !string(c, true, text, type == RecLabel))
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
                const Formula formula = tokens > 0 ? parseFormula(b + 22, tokens) : Formula{};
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
                if (!continued(body, breaks))
                    return ended();
                Cursor c(body, breaks);
                std::string text;
                if (!string(c, true, text, true))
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
        return ended();
    }

    StreamReader& m_stream;
    Sink& m_sink;
    bool m_biff8 = false;
    std::uint16_t m_codePage = 1252;
    iconv_t m_iconv = iconv_t(-1);
    bool m_iconvTried = false;
    std::uint32_t m_sheetAt = 0;
    std::string m_sheetName;
    std::vector<bool> m_emptyShared;
    bool m_held = false;
    std::uint16_t m_heldType = 0;
    std::vector<unsigned char> m_heldBody;
    std::uint64_t m_records = 0;
    bool m_damaged = false;
    bool m_stopped = false;
};

} // namespace

Result readWorkbook(Source& source, Sink& sink)
{
    Container container(source);
    if (const Result r = container.open(); r != Result::Done)
        return r;
    std::uint32_t id = 0;
    if (!container.find("Workbook", id) && !container.find("Book", id))
        return Result::NotXls;
    Container::Stream stream;
    if (const Result r = container.stream(id, stream); r != Result::Done)
        return r;
    StreamReader reader(source, std::move(stream));
    Biff biff(reader, sink);
    return biff.run();
}

} // namespace kxls
