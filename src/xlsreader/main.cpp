// kestrelog-xlsreader: reads the first worksheet of an .xls file and writes what it finds to
// standard output in frames. It runs as a process of its own, under limits that the program
// sets from the file's size, so that whatever a hostile file does costs only this process.
//
// A frame: one type byte, a 32-bit little-endian payload length, the payload. Integers are
// little-endian, texts UTF-8.
//   'G' the workbook's date system (u8: 1 for 1904)
//   'N' the name of the sheet read
//   'F' a number format: id (u16), code
//   'X' the number format id (u16) of each XF, in order
//   'S' the next shared string
//   'P' how far the reading has come: bytes of the workbook stream read (u64), its size (u64)
//   'C' row (u32, from 1), column (u16, from 1), kind (u8), value:
//       kind 1 a number (IEEE double, 8 bytes) and its XF (u16); 2 a text; 6 a boolean (u8);
//       7 an error ("#N/A"); 8 a shared string's index (u32); 9 a formula whose stored result
//       is not its value (nothing follows); 10 a formula that joins texts and cells, as its
//       pieces: 'T', a length (u32) and the text, or 'R', row (u32, from 1) and column (u16, from 1)
//   'E' why the file cannot be read (u8): 1 not an .xls workbook, 2 protected by a password,
//       3 no worksheet, 4 damaged, 5 out of processor time, 6 changed while it was read
//   'D' the end of a complete read
#include "XlsBook.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t outOfTime = 0;

void onCpuLimit(int)
{
    outOfTime = 1;
}

// Output in whole frames, so that a frame is never cut by a write that ends the process.
class Frames {
public:
    void put(char type, const std::string& payload)
    {
        const auto n = static_cast<std::uint32_t>(payload.size());
        const char head[5] = {type, char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
        m_out.append(head, sizeof head);
        m_out += payload;
        if (m_out.size() >= (1u << 16))
            flush();
    }
    bool flush()
    {
        size_t done = 0;
        while (done < m_out.size()) {
            const ssize_t n = ::write(1, m_out.data() + done, m_out.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_failed = true;
                break;
            }
            done += size_t(n);
        }
        m_out.clear();
        return !m_failed;
    }
    bool failed() const { return m_failed; }

private:
    std::string m_out;
    bool m_failed = false;
};

void u16(std::string& out, std::uint16_t v)
{
    out.push_back(char(v));
    out.push_back(char(v >> 8));
}

void u32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char(v >> (8 * i)));
}

void u64(std::string& out, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(char(v >> (8 * i)));
}

class FileSource : public kxls::Source {
public:
    FileSource(int fd, std::uint64_t size) : m_fd(fd), m_size(size) {}
    std::uint64_t size() const override { return m_size; }
    bool read(std::uint64_t offset, void* out, std::size_t n) override
    {
        if (offset > m_size || n > m_size - offset)
            return false;
        auto* p = static_cast<char*>(out);
        while (n > 0) {
            const ssize_t got = ::pread(m_fd, p, n, off_t(offset));
            if (got < 0 && errno == EINTR)
                continue;
            // The file shrank under the reader, or cannot be read.
            if (got <= 0)
                return false;
            p += got;
            n -= size_t(got);
            offset += std::uint64_t(got);
        }
        return true;
    }

private:
    int m_fd;
    std::uint64_t m_size;
};

class FrameSink : public kxls::Sink {
public:
    explicit FrameSink(Frames& frames) : m_frames(frames), m_parent(getppid()) {}

    void settings(bool date1904, const std::vector<std::pair<std::uint16_t, std::string>>& formats,
                  const std::vector<std::uint16_t>& xfFormats) override
    {
        m_frames.put('G', std::string(1, char(date1904 ? 1 : 0)));
        for (const auto& [id, code] : formats) {
            std::string f;
            u16(f, id);
            f += code;
            m_frames.put('F', f);
        }
        std::string x;
        for (std::uint16_t id : xfFormats)
            u16(x, id);
        m_frames.put('X', x);
    }
    void sheetName(const std::string& utf8) override { m_frames.put('N', utf8); }
    void sharedString(const std::string& utf8) override { m_frames.put('S', utf8); }
    void number(std::uint16_t row, std::uint16_t column, double value, std::uint16_t xf) override
    {
        std::string& f = head(row, column, 1);
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        u64(f, bits);
        u16(f, xf);
        cell();
    }
    void text(std::uint16_t row, std::uint16_t column, const std::string& utf8) override
    {
        head(row, column, 2) += utf8;
        cell();
    }
    void shared(std::uint16_t row, std::uint16_t column, std::uint32_t index) override
    {
        u32(head(row, column, 8), index);
        cell();
    }
    void boolean(std::uint16_t row, std::uint16_t column, bool value) override
    {
        head(row, column, 6).push_back(char(value ? 1 : 0));
        cell();
    }
    void error(std::uint16_t row, std::uint16_t column, const char* text) override
    {
        head(row, column, 7) += text;
        cell();
    }
    void unreadFormula(std::uint16_t row, std::uint16_t column) override
    {
        head(row, column, 9);
        cell();
    }
    void joinedFormula(std::uint16_t row, std::uint16_t column, const std::vector<kxls::JoinPart>& parts) override
    {
        std::string& f = head(row, column, 10);
        for (const kxls::JoinPart& part : parts) {
            if (part.isCell) {
                f.push_back('R');
                u32(f, std::uint32_t(part.row) + 1);
                u16(f, std::uint16_t(part.column + 1));
            } else {
                f.push_back('T');
                u32(f, std::uint32_t(part.text.size()));
                f += part.text;
            }
        }
        cell();
    }
    bool progress(std::uint64_t done, std::uint64_t total) override
    {
        std::string f;
        u64(f, done);
        u64(f, total);
        m_frames.put('P', f);
        // The program hears that the reader is at work even while no cell comes.
        m_frames.flush();
        // Nobody is left to read what this process finds: end with the program.
        return !outOfTime && getppid() == m_parent && !m_frames.failed();
    }

private:
    std::string& head(std::uint16_t row, std::uint16_t column, char kind)
    {
        m_cell.clear();
        u32(m_cell, std::uint32_t(row) + 1);
        u16(m_cell, std::uint16_t(column + 1));
        m_cell.push_back(kind);
        return m_cell;
    }
    void cell()
    {
        // Columns beyond the last that a sheet has are no cells a spreadsheet shows.
        const unsigned column = static_cast<unsigned char>(m_cell[4]) | (static_cast<unsigned char>(m_cell[5]) << 8);
        if (column == 0 || column > 16384)
            return;
        m_frames.put('C', m_cell);
    }

    Frames& m_frames;
    const pid_t m_parent;
    std::string m_cell;
};

int refuse(Frames& frames, unsigned char code)
{
    frames.put('E', std::string(1, char(code)));
    frames.flush();
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    // Nothing the program had open is this reader's business.
    close_range(3, ~0U, 0);
    std::signal(SIGXCPU, onCpuLimit);

    Frames frames;
    // Without waiting on a FIFO's writer: only a regular file is read.
    const int fd = ::open(argv[1], O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return refuse(frames, 1);
    FileSource source(fd, std::uint64_t(st.st_size));
    FrameSink sink(frames);
    const kxls::Result result = kxls::readWorkbook(source, sink);
    // A file rewritten while it was read may hold rows of both versions: none of it counts. Its
    // modification time can be put back (touch -r); the inode's change time cannot.
    struct stat after {};
    const bool same = fstat(fd, &after) == 0 && after.st_size == st.st_size
        && after.st_mtim.tv_sec == st.st_mtim.tv_sec && after.st_mtim.tv_nsec == st.st_mtim.tv_nsec
        && after.st_ctim.tv_sec == st.st_ctim.tv_sec && after.st_ctim.tv_nsec == st.st_ctim.tv_nsec;
    ::close(fd);
    if (!same)
        return refuse(frames, 6);
    switch (result) {
    case kxls::Result::Done:
        break;
    case kxls::Result::NotXls:
        return refuse(frames, 1);
    case kxls::Result::Password:
        return refuse(frames, 2);
    case kxls::Result::NoSheet:
        return refuse(frames, 3);
    case kxls::Result::Damaged:
        return refuse(frames, 4);
    case kxls::Result::Stopped:
        return refuse(frames, 5);
    }
    frames.put('D', std::string());
    return frames.flush() ? 0 : 1;
}
