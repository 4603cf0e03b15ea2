#pragma once

// The compound-file container of an .xls workbook: its allocation tables and directory, and
// a stream of it read from its start on.

#include "XlsBook.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace kxls {

// The compound file: its allocation table, and a stream as the file offsets of its pieces.
class CompoundFile {
public:
    explicit CompoundFile(Source& source) : m_source(source) {}

    Result open();

    // The stream of the root storage's child named name (ASCII, any case); false when there is none.
    bool find(const char* name, std::uint32_t& id) const;

    struct Stream {
        std::vector<std::uint64_t> pieces;  // file offsets
        std::uint32_t pieceSize = 0;
        std::uint64_t size = 0;
    };

    Result stream(std::uint32_t id, Stream& out);

private:
    const unsigned char* entry(std::uint32_t id) const { return &m_directory[std::size_t(id) * 128]; }
    static bool named(const unsigned char* e, const char* name);
    bool readSector(std::uint32_t id, unsigned char* out);
    // The sectors of a chain: count of them, or up to its end when count is -1.
    bool follow(std::uint32_t start, std::uint64_t count, std::vector<std::uint32_t>& chain) const;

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
    StreamReader(Source& source, CompoundFile::Stream stream) : m_source(source), m_stream(std::move(stream)) {}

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
    bool fill();

    Source& m_source;
    CompoundFile::Stream m_stream;
    std::uint64_t m_at = 0;
    std::vector<unsigned char> m_buffer;
    std::uint64_t m_bufferAt = 0;
};

} // namespace kxls
