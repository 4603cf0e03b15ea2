#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

// Writes that run out of room, for the tests of a full disk.
//
// Where the test may mount (root, as on a developer's machine), a folder becomes a tmpfs of a
// few hundred KB in a mount namespace of the test's own, which vanishes with the process. Where
// it may not, a file-size limit stands in: no file can be written past a given size, with
// SIGXFSZ ignored, so a write fails with "File too large" in place of "No space left on
// device".
class SmallDisk {
public:
    SmallDisk() = default;
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() { release(); }

    // True when `folder` (made when missing, and emptied) is now a tmpfs of `bytes`.
    bool mountAt(const QString& folder, qint64 bytes)
    {
        if (!privateMounts())
            return false;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QByteArray path = QFile::encodeName(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        if (::mount("tmpfs", path.constData(), "tmpfs", 0, options.constData()) != 0)
            return false;
        m_mounted = path;
        return true;
    }

    // Remounts the tmpfs read-only.
    bool makeReadOnly()
    {
        return !m_mounted.isEmpty()
            && ::mount("tmpfs", m_mounted.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    // Fills the tmpfs until about `room` bytes are left.
    bool leaveRoom(qint64 room)
    {
        if (m_mounted.isEmpty())
            return false;
        QFile filler(QFile::decodeName(m_mounted) + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        // Writes stopped at a page boundary; give back what is to stay free.
        return filler.resize(std::max<qint64>(0, filler.size() - room));
    }

    // The fallback: a write past `bytes` into any file fails.
    bool limit(qint64 bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit now{};
        if (::getrlimit(RLIMIT_FSIZE, &now) != 0)
            return false;
        if (!m_limited)
            m_saved = now;
        rlimit lowered = now;
        lowered.rlim_cur = rlim_t(bytes);
        if (::setrlimit(RLIMIT_FSIZE, &lowered) != 0)
            return false;
        m_limited = true;
        return true;
    }

    // What the system says when a write runs out of room.
    QString systemReason() const
    {
        return QString::fromLocal8Bit(std::strerror(m_mounted.isEmpty() ? EFBIG : ENOSPC));
    }

    bool mounted() const { return !m_mounted.isEmpty(); }

    void release()
    {
        if (m_limited) {
            ::setrlimit(RLIMIT_FSIZE, &m_saved);
            m_limited = false;
        }
        if (!m_mounted.isEmpty()) {
            ::umount2(m_mounted.constData(), MNT_DETACH);
            m_mounted.clear();
        }
    }

private:
    // Once per process: a mount namespace of its own, whose mounts reach no other process.
    static bool privateMounts()
    {
        static const bool ok = ::unshare(CLONE_NEWNS) == 0
            && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return ok;
    }

    QByteArray m_mounted;
    rlimit m_saved{};
    bool m_limited = false;
};
