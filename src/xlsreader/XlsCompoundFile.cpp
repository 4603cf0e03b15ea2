/*
 * Opens an OLE compound file over a Source and maps out its streams. open reads the header,
 * gathers the FAT sector ids from the header and the DIFAT chain, then loads the FAT and the
 * directory. find searches the directory for a stream, and stream turns that entry into file
 * offsets, one for each sector or 64-byte mini sector. StreamReader reads through those pieces,
 * joining pieces that lie next to each other in the file.
 */
#include "XlsCompoundFile.h"

#include "XlsBytes.h"

namespace kxls {

namespace {

constexpr std::uint32_t EndOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t MiniCutoff = 4096;
constexpr std::uint32_t MiniSector = 64;

} // namespace

Result CompoundFile::open()
{
    unsigned char h[512];
    static const unsigned char magic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (m_source.size() < sizeof h || !m_source.read(0, h, sizeof h) || std::memcmp(h, magic, 8) != 0)
        return Result::NotXls;
    // The sector size is a power of two: shift 9 gives 512 bytes and shift 12 gives 4096.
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
    // A count larger than the file's sector count cannot be real. Bounding the counts keeps the
    // reserves and loops below small.
    if (fatSectors == 0 || fatSectors > m_sectors || difatSectors > m_sectors || m_miniFatSectors > m_sectors)
        return Result::Damaged;

    std::vector<std::uint32_t> fatIds;
    fatIds.reserve(fatSectors);
    // The header holds the first 109 FAT sector ids, starting at offset 76.
    for (std::uint32_t i = 0; i < 109 && fatIds.size() < fatSectors; ++i)
        fatIds.push_back(u32(h + 76 + 4 * i));
    const std::uint32_t perSector = m_sector / 4;
    std::vector<unsigned char> sector(m_sector);
    for (std::uint32_t n = 0; fatIds.size() < fatSectors; ++n) {
        if (n >= difatSectors || !readSector(difat, sector.data()))
            return Result::Damaged;
        // Each DIFAT sector holds perSector - 1 ids, and its last slot names the next DIFAT
        // sector. n is bounded by difatSectors, so a looping chain ends.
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
    // A count of -1 follows the directory chain to its end marker. The chain must hold at least
    // one sector.
    if (!follow(firstDirectory, std::uint64_t(-1), chain) || chain.empty())
        return Result::Damaged;
    m_directory.resize(chain.size() * m_sector);
    for (std::size_t i = 0; i < chain.size(); ++i)
        if (!readSector(chain[i], &m_directory[i * m_sector]))
            return Result::Damaged;
    // Directory entries are 128 bytes long, and entry 0 must have type 5, the root.
    m_entries = std::uint32_t(m_directory.size() / 128);
    if (entry(0)[66] != 5)
        return Result::Damaged;
    return Result::Done;
}

bool CompoundFile::find(const char* name, std::uint32_t& id) const
{
    // Starts at the root's child and follows only left and right siblings, so only streams
    // directly under the root are found. seen stops cycles, and the range test drops the
    // no-sibling marker.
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

Result CompoundFile::stream(std::uint32_t id, Stream& out)
{
    const unsigned char* e = entry(id);
    std::uint64_t size = u32(e + 120);
    // The size's high word counts only in files with 4096-byte sectors. Files with 512-byte
    // sectors ignore it.
    if (m_sector == 4096)
        size |= std::uint64_t(u32(e + 124)) << 32;
    if (size > m_source.size())
        return Result::Damaged;
    out.size = size;
    // Streams of 4096 bytes or more lie in regular sectors. Sector s starts at (s + 1) * m_sector
    // because the header fills the first slot.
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
        // Each mini sector must be new and must lie wholly within the root stream. This also keeps
        // the rootChain index below in range.
        if (at >= miniFat.size() || seen[at] || std::uint64_t(at + 1) * MiniSector > rootSize)
            return Result::Damaged;
        seen[at] = true;
        const std::uint64_t inRoot = std::uint64_t(at) * MiniSector;
        // Example with 512-byte sectors: mini sector 10 is at 640 in the root stream, which is
        // root sector 1, 128 bytes in.
        out.pieces.push_back(std::uint64_t(rootChain[inRoot / m_sector] + 1) * m_sector + inRoot % m_sector);
        at = miniFat[at];
    }
    return Result::Done;
}

bool CompoundFile::named(const unsigned char* e, const char* name)
{
    const std::size_t length = std::strlen(name);
    // The stored length counts bytes including the terminator, so Book gives 10. Only A to Z are
    // folded to lower case.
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

bool CompoundFile::readSector(std::uint32_t id, unsigned char* out)
{
    if (id >= m_sectors)
        return false;
    const std::uint64_t offset = std::uint64_t(id + 1) * m_sector;
    const std::uint64_t available = std::min<std::uint64_t>(m_sector, m_source.size() - offset);
    // The file's last sector may be cut short; what it lacks reads as zeros.
    std::memset(out, 0, m_sector);
    return m_source.read(offset, out, std::size_t(available));
}

bool CompoundFile::follow(std::uint32_t start, std::uint64_t count, std::vector<std::uint32_t>& chain) const
{
    chain.clear();
    if (count == 0)
        return true;
    std::vector<bool> seen(m_fat.size(), false);
    std::uint32_t at = start;
    while (chain.size() < count) {
        // With count -1 the chain ends at the end marker. With a fixed count, the chain must yield
        // exactly that many sectors, or false is returned.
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

bool StreamReader::fill()
{
    const std::uint32_t piece = m_stream.pieceSize;
    std::size_t k = std::size_t(m_at / piece);
    const std::uint64_t within = m_at % piece;
    const std::uint64_t start = m_stream.pieces[k] + within;
    std::uint64_t length = piece - within;
    // Pieces that follow each other in the file are joined into one read until it reaches 256 KiB,
    // then cut at the stream's end. Example: with 512-byte pieces at 1024, 1536 and 4096, and m_at
    // 100, the read takes 924 bytes from 1124.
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

} // namespace kxls
