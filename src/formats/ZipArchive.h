#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include <sys/stat.h>

class QIODevice;

// One entry of the central directory. Sizes and CRC come from there, never from the
// local header, so entries streamed with a data descriptor read like any other.
struct ZipEntry {
    QString name;            // as stored, "/" separated
    quint16 flags = 0;
    quint16 method = 0;      // 0 stored, 8 deflated
    quint32 crc = 0;
    quint64 compressedSize = 0;
    quint64 size = 0;
    bool isFolder() const { return name.endsWith(QLatin1Char('/')); }
};

// Reads a single-disk zip archive through libzip (ZIP64 included): its central directory, and
// an entry's data into memory or streamed into a device. Every entry is checked against its stated size and CRC-32;
// oversized entries and suspicious compression ratios are refused before anything is
// inflated.
class ZipArchive {
public:
    static constexpr quint64 MaxEntrySize = 256ull * 1024 * 1024;
    // An entry streamed through a sink is never held whole, so it may be larger.
    static constexpr quint64 MaxStreamedEntrySize = 4095ull * 1024 * 1024;
    static constexpr quint64 MaxRatio = 1000;
    static constexpr int MaxEntries = 65535;

    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Opens the file and reads its central directory; false with error() on failure.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_archive != nullptr; }
    QString path() const { return m_file.fileName(); }
    // The file is as it was at open(): a reader of several entries takes them from one file,
    // not from a mix of two (a file rewritten in place meanwhile, its times put back or not).
    bool unchangedSinceOpen() const;
    QString error() const { return m_error; }
    // What kind of fault error() tells of: the caller's message depends on it.
    enum class Fault { None, TooLarge, Damaged, Unwritable, Other };
    Fault fault() const { return m_fault; }

    const QList<ZipEntry>& entries() const { return m_entries; }
    // Index of the first entry of that name, or -1.
    int find(const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    // The whole entry, checked; nullopt with error() when it cannot be read whole.
    std::optional<QByteArray> read(int index);
    // Streams the checked entry into out; false with error() on any fault. The device may
    // have received part of the data when this fails: write to a temporary file. An entry
    // stated larger than maxSize is refused before anything is written, and no more than
    // maxSize bytes are ever written, whatever the archive states.
    bool extract(int index, QIODevice& out, quint64 maxSize = MaxEntrySize);
    // Hands the entry's bytes to `sink` as they are inflated, checked as read() checks them;
    // a sink that returns false stops it. The sink may have had part of the data when this
    // fails.
    bool stream(int index, const std::function<bool(const char*, qint64)>& sink);

    // False for names that would leave a target folder: absolute on either separator, a
    // drive letter, or a ".." part.
    static bool isSafeName(const QString& name);

private:
    bool fail(const QString& reason, Fault fault = Fault::Other);
    bool readCentralDirectory();
    bool copyEntry(int index, const std::function<bool(const char*, qint64)>& sink, quint64 maxSize = MaxEntrySize);

    QFile m_file;
    // libzip's archive, kept out of this header so its names stay in the reader.
    struct Archive;
    Archive* m_archive = nullptr;
    struct stat m_opened {};
    QString m_error;
    Fault m_fault = Fault::None;
    QList<ZipEntry> m_entries;
};
