#include "ZipArchive.h"

#include "RegularFile.h"
#include "Windows1252.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QRegularExpression>

#include <zlib.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <exception>
#include <thread>
#include <vector>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ZipArchive)
};
} // namespace

namespace {

constexpr quint32 EndOfCentralDirSignature = 0x06054B50;
constexpr quint32 CentralHeaderSignature = 0x02014B50;
constexpr quint32 LocalHeaderSignature = 0x04034B50;
constexpr qint64 EndRecordSize = 22;
constexpr qint64 CentralHeaderSize = 46;
constexpr qint64 LocalHeaderSize = 30;
constexpr qint64 MaxCommentSize = 0xFFFF;
constexpr qint64 ChunkSize = 64 * 1024;
// A streamed entry is inflated ahead of its sink, in blocks of this size, at most this many
// blocks ahead.
constexpr size_t AheadBlockSize = 1024 * 1024;
constexpr size_t AheadBlocks = 4;

quint16 le16(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint16(u[0] | (u[1] << 8));
}

quint32 le32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

} // namespace

ZipArchive::~ZipArchive() = default;

bool ZipArchive::fail(const QString& reason, Fault fault)
{
    m_error = reason;
    m_fault = fault;
    return false;
}

bool ZipArchive::open(const QString& path)
{
    close();
    m_error.clear();
    QString reason;
    if (!FormatFiles::openRegularFile(m_file, path, reason))
        return fail(Text::tr("The file %1 cannot be opened: %2").arg(path, reason));
    if (::fstat(m_file.handle(), &m_opened) != 0) {
        m_file.close();
        return fail(Text::tr("The file %1 cannot be opened: %2").arg(path, FormatFiles::readFailureReason(errno)));
    }
    if (!readCentralDirectory()) {
        m_entries.clear();
        m_file.close();
        return false;
    }
    return true;
}

bool ZipArchive::unchangedSinceOpen() const
{
    struct stat now {};
    return m_file.isOpen() && ::fstat(m_file.handle(), &now) == 0 && FormatFiles::sameFileState(m_opened, now);
}

void ZipArchive::close()
{
    if (m_file.isOpen())
        m_file.close();
    m_entries.clear();
}

bool ZipArchive::readCentralDirectory()
{
    const QString name = m_file.fileName();
    const qint64 length = m_file.size();
    if (length < EndRecordSize)
        return fail(Text::tr("The file %1 is not a zip archive.").arg(name));

    // The end record sits in the last 22 bytes plus at most a 64 KB comment. Scanning from
    // the end, the first signature whose comment length reaches exactly to the end of the
    // file wins, so signature bytes inside a comment are not mistaken for the record.
    const qint64 tailSize = qMin(length, EndRecordSize + MaxCommentSize);
    if (!m_file.seek(length - tailSize))
        return fail(Text::tr("The file %1 cannot be read.").arg(name));
    const QByteArray tail = m_file.read(tailSize);
    if (tail.size() != tailSize)
        return fail(Text::tr("The file %1 cannot be read.").arg(name));
    qint64 at = -1;
    for (qint64 i = tailSize - EndRecordSize; i >= 0; --i) {
        const char* p = tail.constData() + i;
        if (le32(p) == EndOfCentralDirSignature && i + EndRecordSize + le16(p + 20) == tailSize) {
            at = i;
            break;
        }
    }
    if (at < 0)
        return fail(Text::tr("The file %1 is not a zip archive.").arg(name));
    const char* end = tail.constData() + at;
    const quint16 disk = le16(end + 4);
    const quint16 directoryDisk = le16(end + 6);
    const quint16 entriesHere = le16(end + 8);
    const quint16 entryCount = le16(end + 10);
    const quint32 directorySize = le32(end + 12);
    const quint32 directoryOffset = le32(end + 16);
    if (disk != 0 || directoryDisk != 0 || entriesHere != entryCount)
        return fail(Text::tr("The archive %1 is split over several disks.").arg(name));
    if (entryCount == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF)
        return fail(Text::tr("The archive %1 is in the 64-bit zip format, which is not read.").arg(name));
    const qint64 endPosition = length - tailSize + at;
    if (qint64(directoryOffset) + qint64(directorySize) > endPosition)
        return fail(Text::tr("The archive %1 is truncated or damaged.").arg(name));

    if (!m_file.seek(directoryOffset))
        return fail(Text::tr("The archive %1 cannot be read.").arg(name));
    const QByteArray directory = m_file.read(directorySize);
    if (directory.size() != qint64(directorySize))
        return fail(Text::tr("The archive %1 is truncated or damaged.").arg(name));

    qint64 pos = 0;
    m_entries.reserve(entryCount);
    for (int i = 0; i < entryCount; ++i) {
        if (pos + CentralHeaderSize > directory.size() || le32(directory.constData() + pos) != CentralHeaderSignature)
            return fail(Text::tr("The central directory of %1 is damaged.").arg(name));
        const char* h = directory.constData() + pos;
        ZipEntry entry;
        entry.flags = le16(h + 8);
        entry.method = le16(h + 10);
        entry.crc = le32(h + 16);
        entry.compressedSize = le32(h + 20);
        entry.size = le32(h + 24);
        const quint16 nameLength = le16(h + 28);
        const quint16 extraLength = le16(h + 30);
        const quint16 commentLength = le16(h + 32);
        entry.localHeaderOffset = le32(h + 42);
        const qint64 next = pos + CentralHeaderSize + nameLength + extraLength + commentLength;
        if (next > directory.size())
            return fail(Text::tr("The central directory of %1 is damaged.").arg(name));
        const QByteArrayView rawName(h + CentralHeaderSize, nameLength);
        // Bit 11 marks UTF-8 names; others are in the writer's 8-bit code page.
        entry.name = (entry.flags & 0x0800) ? QString::fromUtf8(rawName) : Windows1252::decode(rawName);
        if (entry.compressedSize == 0xFFFFFFFF || entry.size == 0xFFFFFFFF || entry.localHeaderOffset == 0xFFFFFFFF)
            return fail(Text::tr("The archive %1 is in the 64-bit zip format, which is not read.").arg(name));
        if (entry.localHeaderOffset + LocalHeaderSize > quint64(directoryOffset))
            return fail(Text::tr("The central directory of %1 is damaged.").arg(name));
        m_entries.append(entry);
        pos = next;
    }
    return true;
}

int ZipArchive::find(const QString& name, Qt::CaseSensitivity cs) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].name.compare(name, cs) == 0)
            return i;
    return -1;
}

bool ZipArchive::isSafeName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    if (name.size() >= 2 && name[1] == QLatin1Char(':'))
        return false;
    if (name.contains(QChar(0)))
        return false;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList parts = name.split(separators);
    for (const QString& part : parts)
        if (part == QLatin1String(".."))
            return false;
    return true;
}

std::optional<qint64> ZipArchive::dataOffset(const ZipEntry& entry)
{
    char header[LocalHeaderSize];
    if (!m_file.seek(qint64(entry.localHeaderOffset)) || m_file.read(header, LocalHeaderSize) != LocalHeaderSize
        || le32(header) != LocalHeaderSignature) {
        fail(Text::tr("The entry %1 has no valid local header.").arg(entry.name));
        return std::nullopt;
    }
    const qint64 offset = qint64(entry.localHeaderOffset) + LocalHeaderSize + le16(header + 26) + le16(header + 28);
    if (offset + qint64(entry.compressedSize) > m_file.size()) {
        fail(Text::tr("The entry %1 is truncated.").arg(entry.name));
        return std::nullopt;
    }
    return offset;
}

bool ZipArchive::copyEntry(const ZipEntry& entry, const std::function<bool(const char*, qint64)>& sink,
                           quint64 maxSize)
{
    if (!m_file.isOpen())
        return fail(Text::tr("No archive is open."));
    if (entry.flags & 0x0001)
        return fail(Text::tr("The entry %1 is encrypted.").arg(entry.name));
    if (entry.method != 0 && entry.method != 8)
        return fail(Text::tr("The compression method of %1 is not supported.").arg(entry.name));
    m_fault = Fault::None;
    if (entry.size > maxSize)
        return fail(Text::tr("The entry %1 is larger than the limit of %2 MB.").arg(entry.name).arg(maxSize >> 20),
                    Fault::TooLarge);
    if (entry.method == 0 && entry.compressedSize != entry.size)
        return fail(Text::tr("The entry %1 is damaged.").arg(entry.name), Fault::Damaged);
    if (entry.method == 8 && entry.size > qMax<quint64>(entry.compressedSize, 1) * MaxRatio)
        return fail(Text::tr("The entry %1 is larger than the limit: it would expand more than %2 times.")
                        .arg(entry.name)
                        .arg(MaxRatio),
                    Fault::TooLarge);
    const std::optional<qint64> offset = dataOffset(entry);
    if (!offset || !m_file.seek(*offset))
        return false;

    const QString damaged = Text::tr("The entry %1 is damaged.").arg(entry.name);
    const QString unwritable = Text::tr("The entry %1 could not be written.").arg(entry.name);
    quint64 remaining = entry.compressedSize;
    quint64 written = 0;
    uLong crc = crc32(0, nullptr, 0);
    QByteArray input(ChunkSize, Qt::Uninitialized);

    if (entry.method == 0) {
        while (remaining > 0) {
            const qint64 n = m_file.read(input.data(), qint64(qMin<quint64>(remaining, ChunkSize)));
            if (n <= 0)
                return fail(damaged, Fault::Damaged);
            remaining -= quint64(n);
            crc = crc32(crc, reinterpret_cast<const Bytef*>(input.constData()), uInt(n));
            if (!sink(input.constData(), n))
                return fail(unwritable, Fault::Unwritable);
            written += quint64(n);
        }
    } else {
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            return fail(Text::tr("The inflater could not be started."));
        QByteArray output(ChunkSize, Qt::Uninitialized);
        int status = Z_OK;
        bool ok = true;
        while (ok && status != Z_STREAM_END) {
            if (stream.avail_in == 0) {
                if (remaining == 0) {
                    ok = false;
                    break;
                }
                const qint64 n = m_file.read(input.data(), qint64(qMin<quint64>(remaining, ChunkSize)));
                if (n <= 0) {
                    ok = false;
                    break;
                }
                remaining -= quint64(n);
                stream.next_in = reinterpret_cast<Bytef*>(input.data());
                stream.avail_in = uInt(n);
            }
            stream.next_out = reinterpret_cast<Bytef*>(output.data());
            stream.avail_out = uInt(output.size());
            status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END) {
                ok = false;
                break;
            }
            const qint64 produced = output.size() - qint64(stream.avail_out);
            // Never produce more than the directory promised: that is where a bomb shows.
            if (written + quint64(produced) > entry.size) {
                inflateEnd(&stream);
                return fail(Text::tr("The entry %1 is larger than the limit: it expands past the %2 bytes "
                                           "that the archive states.")
                                .arg(entry.name)
                                .arg(entry.size),
                            Fault::TooLarge);
            }
            if (produced > 0) {
                crc = crc32(crc, reinterpret_cast<const Bytef*>(output.constData()), uInt(produced));
                if (!sink(output.constData(), produced)) {
                    inflateEnd(&stream);
                    return fail(unwritable, Fault::Unwritable);
                }
                written += quint64(produced);
            }
        }
        inflateEnd(&stream);
        if (!ok)
            return fail(damaged, Fault::Damaged);
    }
    if (written != entry.size || crc != entry.crc)
        return fail(damaged, Fault::Damaged);
    return true;
}

std::optional<QByteArray> ZipArchive::read(int index)
{
    if (index < 0 || index >= m_entries.size()) {
        fail(Text::tr("The archive holds no such entry."));
        return std::nullopt;
    }
    const ZipEntry& entry = m_entries[index];
    QByteArray data;
    if (entry.size <= MaxEntrySize)
        data.reserve(qsizetype(entry.size));
    if (!copyEntry(entry, [&data](const char* p, qint64 n) {
            data.append(p, qsizetype(n));
            return true;
        }))
        return std::nullopt;
    return data;
}

bool ZipArchive::extract(int index, QIODevice& out, quint64 maxSize)
{
    if (index < 0 || index >= m_entries.size())
        return fail(Text::tr("The archive holds no such entry."));
    const ZipEntry& entry = m_entries[index];
    const quint64 bound = qMin(maxSize, MaxEntrySize);
    quint64 written = 0;
    bool pastBound = false;
    // The sink keeps its own count: what reaches the device is bounded even if the checks on
    // the stated sizes are ever passed by an archive that lies.
    const bool copied = copyEntry(
        entry,
        [&](const char* p, qint64 n) {
            written += quint64(n);
            if (written > bound) {
                pastBound = true;
                return false;
            }
            return out.write(p, n) == n;
        },
        bound);
    if (!copied && pastBound)
        return fail(Text::tr("The entry %1 is larger than the limit of %2 MB.").arg(entry.name).arg(bound >> 20),
                    Fault::TooLarge);
    return copied;
}

namespace {

// Blocks handed from the inflating thread to the sink's, in order, through a ring that the
// sink frees as it goes: the inflater never runs more than the ring ahead.
class BlockRing {
public:
    BlockRing()
        : m_blocks(AheadBlocks)
    {
        for (auto& block : m_blocks)
            block.reserve(AheadBlockSize);
    }

    // Inflater's side: adds bytes, handing each full block over; false once the sink stopped.
    bool add(const char* data, size_t size)
    {
        while (size > 0) {
            std::vector<char>* block = fillable();
            if (!block)
                return false;
            const size_t n = std::min(size, AheadBlockSize - block->size());
            block->insert(block->end(), data, data + n);
            data += n;
            size -= n;
            if (block->size() == AheadBlockSize)
                publish();
        }
        return true;
    }

    // Inflater's side: no more bytes come; what is in the block being filled goes too.
    void finish()
    {
        std::lock_guard lock(m_mutex);
        if (m_filling && !m_blocks[m_produced % AheadBlocks].empty())
            ++m_produced;
        m_filling = false;
        m_finished = true;
        m_changed.notify_all();
    }

    // Sink's side: the next block, or null once every block was taken.
    const std::vector<char>* take()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_taken < m_produced || m_finished; });
        if (m_taken == m_produced)
            return nullptr;
        return &m_blocks[m_taken % AheadBlocks];
    }

    // Sink's side: done with the block that take() gave.
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_blocks[m_taken % AheadBlocks].clear();
        ++m_taken;
        m_changed.notify_all();
    }

    // Sink's side: no more bytes are wanted.
    void stop()
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }

private:
    std::vector<char>* fillable()
    {
        if (m_filling)
            return &m_blocks[m_produced % AheadBlocks];
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_produced - m_taken < AheadBlocks || m_stopped; });
        if (m_stopped)
            return nullptr;
        m_filling = true;
        return &m_blocks[m_produced % AheadBlocks];
    }

    void publish()
    {
        std::lock_guard lock(m_mutex);
        ++m_produced;
        m_filling = false;
        m_changed.notify_all();
    }

    std::vector<std::vector<char>> m_blocks;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    size_t m_produced = 0, m_taken = 0;  // blocks handed over, blocks given back
    bool m_filling = false;  // touched by the inflater alone
    bool m_finished = false, m_stopped = false;
};

} // namespace

bool ZipArchive::stream(int index, const std::function<bool(const char*, qint64)>& sink)
{
    if (index < 0 || index >= m_entries.size())
        return fail(Text::tr("The archive holds no such entry."));
    const ZipEntry& entry = m_entries[index];
    if (entry.size < 2 * AheadBlockSize)
        return copyEntry(entry, sink, MaxStreamedEntrySize);

    // A large entry is inflated in a thread of its own while the sink works on what came
    // before. This archive is touched by that thread alone until it ends.
    BlockRing ring;
    bool inflated = false;
    // What the inflater throws (memory short) is handed to this thread once it has ended.
    std::exception_ptr inflaterFailure;
    std::thread inflater;
    try {
        inflater = std::thread([&] {
            try {
                inflated = copyEntry(
                    entry, [&ring](const char* p, qint64 n) { return ring.add(p, size_t(n)); }, MaxStreamedEntrySize);
            } catch (...) {
                inflaterFailure = std::current_exception();
            }
            ring.finish();
        });
    } catch (const std::system_error&) {
        return copyEntry(entry, sink, MaxStreamedEntrySize);
    }
    bool sunk = true;
    try {
        while (const std::vector<char>* block = ring.take()) {
            sunk = sink(block->data(), qint64(block->size()));
            ring.release();
            if (!sunk) {
                ring.stop();
                break;
            }
        }
    } catch (...) {
        // The sink failed (memory short for what it keeps): the inflater is stopped and
        // joined before the failure goes on, so that it becomes the reader's message.
        ring.stop();
        inflater.join();
        throw;
    }
    inflater.join();
    if (inflaterFailure)
        std::rethrow_exception(inflaterFailure);
    if (!sunk)
        return fail(Text::tr("The entry %1 could not be written.").arg(entry.name), Fault::Unwritable);
    return inflated;
}
