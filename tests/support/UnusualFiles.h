#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Files that are not what a reader expects, for the tests that every reader opens a file as a
// file: a FIFO without a writer (opening it waits), a link to one, a device that never ends, a
// folder, and a regular file whose read waits for data that never comes.
namespace UnusualFiles {

// A FIFO at `path`; true when made.
inline bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A regular file that blocks on read: the trace pipe of a tracefs mounted at `folder` in a
// mount namespace of the test's own (it vanishes with the process). Empty where the test may
// not mount. The kernel's /proc/kmsg is one too, but reading it takes the system's messages.
inline QString blockingFile(const QString& folder)
{
    static const bool privateMounts =
        ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    if (!privateMounts || !QDir().mkpath(folder))
        return {};
    if (::mount("nodev", QFile::encodeName(folder).constData(), "tracefs", 0, nullptr) != 0)
        return {};
    const QString pipe = folder + QStringLiteral("/trace_pipe");
    struct stat st {};
    return ::stat(QFile::encodeName(pipe).constData(), &st) == 0 && S_ISREG(st.st_mode) ? pipe : QString();
}

inline void unmount(const QString& folder)
{
    ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

} // namespace UnusualFiles
