#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The texts of RegularFile in the user's language.
struct RegularFileText {
    Q_DECLARE_TR_FUNCTIONS(RegularFile)
};

namespace FormatFiles {

// Opens `file` for reading only when `path` is a regular file. A FIFO, a device or a folder is
// refused before anything waits on it: opening a FIFO alone blocks until a writer comes. The
// file stays non-blocking, so that a regular file with nothing to give yet (a kernel's message
// queue) fails the read rather than freezing the program.
// False with `reason` (a phrase to follow "Cannot read ...: ") when the file cannot be read;
// `notRegular` tells the refusal from the system's failure to open it.
inline bool openRegularFile(QFile& file, const QString& path, QString& reason, bool* notRegular = nullptr)
{
    if (notRegular)
        *notRegular = false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The system's own words for it, as a plain open would give them.
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (notRegular)
            *notRegular = true;
        //: Why a file is not read; it follows the file's name.
        reason = RegularFileText::tr("it is not a regular file");
        return false;
    }
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        reason = file.errorString();
        return false;
    }
    return true;
}

inline std::unique_ptr<QFile> openRegularFile(const QString& path, QString& reason, bool* notRegular = nullptr)
{
    auto file = std::make_unique<QFile>();
    if (!openRegularFile(*file, path, reason, notRegular))
        return nullptr;
    return file;
}

// What a writer cannot put back: besides the size and the modification time (which `touch -r`
// restores), the inode's change time, which every write and every restored time moves on.
inline bool sameFileState(const struct stat& a, const struct stat& b)
{
    return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec
        && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec
        && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// The phrase for a failed read of an open file.
inline QString readFailureReason(int error)
{
    if (error == EAGAIN || error == EWOULDBLOCK)
        //: Why a file is not read; it follows the file's name.
        return RegularFileText::tr("it gives nothing to read without waiting");
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why readRegularFile gave nothing.
enum class ReadRefusal { None, CannotOpen, NotRegular, TooLarge, Unreadable, Changed, NoMemory };

// The whole of a regular file as it was when the read began, in memory: never mapped, never
// more than `largest` bytes, and never a read that waits. A file that changes while it is read
// (its size, its times or its inode's change time move, fewer or more bytes than it held) gives
// nothing at all, so nothing of a mix is ever taken. Nullopt with `reason` (a phrase to follow
// "Cannot read ...: ") and `why`.
inline std::optional<QByteArray> readRegularFile(const QString& path, qint64 largest, QString& reason,
                                                 ReadRefusal* why = nullptr)
{
    const auto refuse = [&](ReadRefusal kind, const QString& phrase) -> std::optional<QByteArray> {
        if (why)
            *why = kind;
        reason = phrase;
        return std::nullopt;
    };
    if (why)
        *why = ReadRefusal::None;
    bool notRegular = false;
    const std::unique_ptr<QFile> file = openRegularFile(path, reason, &notRegular);
    if (!file)
        return refuse(notRegular ? ReadRefusal::NotRegular : ReadRefusal::CannotOpen, reason);
    const int fd = file->handle();
    struct stat before {};
    if (::fstat(fd, &before) != 0)
        return refuse(ReadRefusal::Unreadable, readFailureReason(errno));
    if (before.st_size > largest)
        return refuse(ReadRefusal::TooLarge,
                      //: Why a file is not read; it follows the file's name.
                      RegularFileText::tr("it is larger than %1 MB").arg((largest + (1 << 20) - 1) >> 20));
    QByteArray bytes;
    try {
        bytes = QByteArray(qsizetype(before.st_size), Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        //: Why a file is not read; it follows the file's name.
        return refuse(ReadRefusal::NoMemory, RegularFileText::tr("there is not enough memory to read it"));
    }
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t read = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return refuse(ReadRefusal::Unreadable, readFailureReason(errno));
        if (read == 0)
            break;
        got += qsizetype(read);
    }
    char more;
    ssize_t past;
    do
        past = ::read(fd, &more, 1);
    while (past < 0 && errno == EINTR);
    if (past < 0)
        return refuse(ReadRefusal::Unreadable, readFailureReason(errno));
    struct stat after {};
    if (got != bytes.size() || past != 0 || ::fstat(fd, &after) != 0 || !sameFileState(before, after))
        //: Why a file is not read; it follows the file's name.
        return refuse(ReadRefusal::Changed, RegularFileText::tr("the file changed while it was read"));
    return bytes;
}

} // namespace FormatFiles
