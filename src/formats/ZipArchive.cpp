#include "ZipArchive.h"

#include "RegularFile.h"
#include "Windows1252.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QRegularExpression>

#include <zip.h>
#include <zlib.h>

#include <unistd.h>

#include <climits>
#include <condition_variable>
#include <mutex>
#include <new>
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

constexpr qint64 EndRecordSize = 22;
constexpr qint64 ChunkSize = 64 * 1024;
// A streamed entry is inflated ahead of its sink, in blocks of this size, at most this many
// blocks ahead.
constexpr size_t AheadBlockSize = 1024 * 1024;
constexpr size_t AheadBlocks = 4;

// libzip reads the archive through this source over the descriptor that openRegularFile gave,
// so the library never opens a path of its own (a FIFO put in the file's place would block it)
// and never maps the file.
struct DescriptorSource {
    int fd = -1;
    zip_uint64_t size = 0;
    zip_uint64_t offset = 0;
    zip_error_t error {};
};

zip_int64_t readDescriptor(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* source = static_cast<DescriptorSource*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t left = source->offset < source->size ? source->size - source->offset : 0;
        const size_t wanted = size_t(qMin<zip_uint64_t>(length, left));
        size_t done = 0;
        while (done < wanted) {
            const ssize_t n = ::pread(source->fd, static_cast<char*>(data) + done, wanted - done,
                                      off_t(source->offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                zip_error_set(&source->error, ZIP_ER_READ, errno);
                return -1;
            }
            if (n == 0)
                break;
            done += size_t(n);
        }
        source->offset += done;
        return zip_int64_t(done);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = source->size;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->error);
        delete source;
        return 0;
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t to = zip_source_seek_compute_offset(source->offset, source->size, data, length,
                                                              &source->error);
        if (to < 0)
            return -1;
        source->offset = zip_uint64_t(to);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return zip_int64_t(source->offset);
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// An entry's name as its writer meant it: UTF-8 where the entry says so, else the writer's
// 8-bit code page. libzip would read the latter as CP437; its strict reading differs from the
// stored bytes exactly when it converted them, which tells the two kinds apart.
QString entryName(zip_t* archive, zip_uint64_t index, bool* utf8)
{
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (!raw) {
        *utf8 = false;
        return {};
    }
    const QByteArrayView stored(raw);
    const char* strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
    bool ascii = true;
    for (const char c : stored)
        ascii = ascii && uchar(c) < 0x80;
    *utf8 = !ascii && strict && stored == QByteArrayView(strict);
    if (ascii)
        return QString::fromLatin1(stored);
    return *utf8 ? QString::fromUtf8(stored) : Windows1252::decode(stored);
}

} // namespace

struct ZipArchive::Archive {
    zip_t* handle = nullptr;
};

ZipArchive::~ZipArchive()
{
    close();
}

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
    m_fault = Fault::None;
    QString reason;
    if (!FormatFiles::openRegularFile(m_file, path, reason))
        return fail(Text::tr("The file %1 cannot be opened: %2").arg(path, reason));
    if (::fstat(m_file.handle(), &m_opened) != 0) {
        m_file.close();
        return fail(Text::tr("The file %1 cannot be opened: %2").arg(path, FormatFiles::readFailureReason(errno)));
    }
    if (!readCentralDirectory()) {
        close();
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
    if (m_archive) {
        zip_discard(m_archive->handle);
        delete m_archive;
        m_archive = nullptr;
    }
    if (m_file.isOpen())
        m_file.close();
    m_entries.clear();
}

bool ZipArchive::readCentralDirectory()
{
    const QString name = m_file.fileName();
    // libzip takes an empty file for a new archive of no entries; no archive is shorter than
    // its end record.
    if (m_opened.st_size < EndRecordSize)
        return fail(Text::tr("The file %1 is not a zip archive.").arg(name));
    auto* state = new DescriptorSource;
    state->fd = m_file.handle();
    state->size = zip_uint64_t(m_opened.st_size);
    zip_error_init(&state->error);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(readDescriptor, state, &error);
    if (!source) {
        zip_error_fini(&state->error);
        delete state;
        zip_error_fini(&error);
        throw std::bad_alloc();
    }
    zip_t* handle = zip_open_from_source(source, ZIP_RDONLY, &error);
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!handle) {
        zip_source_free(source);
        switch (code) {
        case ZIP_ER_MEMORY:
            throw std::bad_alloc();
        case ZIP_ER_MULTIDISK:
            return fail(Text::tr("The archive %1 is split over several disks.").arg(name));
        case ZIP_ER_INCONS:
            return fail(Text::tr("The archive %1 is truncated or damaged.").arg(name));
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
            return fail(Text::tr("The archive %1 cannot be read.").arg(name));
        default:
            return fail(Text::tr("The file %1 is not a zip archive.").arg(name));
        }
    }
    try {
        m_archive = new Archive{handle};
    } catch (...) {
        zip_discard(handle);
        throw;
    }
    const zip_int64_t count = zip_get_num_entries(handle, 0);
    if (count < 0)
        return fail(Text::tr("The file %1 is not a zip archive.").arg(name));
    if (count > MaxEntries)
        return fail(Text::tr("The archive %1 holds more than %n entries.", nullptr, MaxEntries).arg(name));
    m_entries.reserve(qsizetype(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(handle, zip_uint64_t(i), ZIP_FL_UNCHANGED, &st) != 0)
            return fail(Text::tr("The central directory of %1 is damaged.").arg(name));
        const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
        if ((st.valid & needed) != needed)
            return fail(Text::tr("The central directory of %1 is damaged.").arg(name));
        ZipEntry entry;
        bool utf8 = false;
        entry.name = entryName(handle, zip_uint64_t(i), &utf8);
        if (utf8)
            entry.flags |= 0x0800;
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            entry.flags |= 0x0001;
        entry.method = quint16(st.comp_method);
        entry.crc = st.crc;
        entry.compressedSize = st.comp_size;
        entry.size = st.size;
        m_entries.append(entry);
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

bool ZipArchive::copyEntry(int index, const std::function<bool(const char*, qint64)>& sink, quint64 maxSize)
{
    if (!m_archive)
        return fail(Text::tr("No archive is open."));
    const ZipEntry& entry = m_entries[index];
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
        return fail(Text::tr("The entry %1 is larger than the limit: it would expand more than %n times.", nullptr, int(MaxRatio))
                        .arg(entry.name),
                    Fault::TooLarge);

    const QString damaged = Text::tr("The entry %1 is damaged.").arg(entry.name);
    const QString unwritable = Text::tr("The entry %1 could not be written.").arg(entry.name);
    // The entry's own bytes as the directory places them; libzip checks its local header.
    zip_file_t* file = zip_fopen_index(m_archive->handle, zip_uint64_t(index), ZIP_FL_UNCHANGED);
    if (!file) {
        const int code = zip_error_code_zip(zip_get_error(m_archive->handle));
        zip_error_clear(m_archive->handle);
        if (code == ZIP_ER_MEMORY)
            throw std::bad_alloc();
        if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS)
            return fail(Text::tr("The entry %1 has no valid local header.").arg(entry.name));
        if (code == ZIP_ER_READ || code == ZIP_ER_SEEK || code == ZIP_ER_EOF)
            return fail(Text::tr("The entry %1 is truncated.").arg(entry.name));
        return fail(damaged, Fault::Damaged);
    }
    struct Closer {
        zip_file_t* file;
        ~Closer() { zip_fclose(file); }
    } closer{file};

    quint64 written = 0;
    uLong crc = crc32(0, nullptr, 0);
    QByteArray output(ChunkSize, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t produced = zip_fread(file, output.data(), zip_uint64_t(output.size()));
        if (produced < 0) {
            if (zip_error_code_zip(zip_file_get_error(file)) == ZIP_ER_MEMORY)
                throw std::bad_alloc();
            return fail(damaged, Fault::Damaged);
        }
        if (produced == 0)
            break;
        // Never take more than the directory promised: that is where a bomb shows.
        if (written + quint64(produced) > entry.size)
            // A streamed sheet may state more bytes than a count of plural forms holds.
            return fail(entry.size <= quint64(INT_MAX)
                            ? Text::tr("The entry %1 is larger than the limit: it expands past the %n bytes "
                                       "that the archive states.",
                                       nullptr, int(entry.size))
                                  .arg(entry.name)
                            : Text::tr("The entry %1 is larger than the limit: it expands past the %2 MB that "
                                       "the archive states.")
                                  .arg(entry.name, QString::number(entry.size >> 20)),
                        Fault::TooLarge);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(output.constData()), uInt(produced));
        if (!sink(output.constData(), qint64(produced)))
            return fail(unwritable, Fault::Unwritable);
        written += quint64(produced);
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
    if (!copyEntry(index, [&data](const char* p, qint64 n) {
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
        index,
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
        return copyEntry(index, sink, MaxStreamedEntrySize);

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
                    index, [&ring](const char* p, qint64 n) { return ring.add(p, size_t(n)); }, MaxStreamedEntrySize);
            } catch (...) {
                inflaterFailure = std::current_exception();
            }
            ring.finish();
        });
    } catch (const std::system_error&) {
        return copyEntry(index, sink, MaxStreamedEntrySize);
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
