#pragma once

#include "PlatformText.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FormatFiles {

// Opens a file for reading only when it is a regular file. A FIFO, a device or a folder is
// refused before anything waits on it: opening a FIFO alone blocks until a writer comes.
// Null with `reason` (a phrase to follow "Cannot read ...: ") when the file cannot be read;
// `notRegular` tells the refusal from the system's failure to open it.
inline std::unique_ptr<QFile> openRegularFile(const QString& path, QString& reason, bool* notRegular = nullptr)
{
    if (notRegular)
        *notRegular = false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The system's own words for it, as a plain open would give them.
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        reason = file.errorString();
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (notRegular)
            *notRegular = true;
        reason = PlatformText("it is not a regular file");
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        reason = file->errorString();
        return nullptr;
    }
    return file;
}

} // namespace FormatFiles
