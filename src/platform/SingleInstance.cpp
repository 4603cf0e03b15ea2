/*
 * Claims a per-user lock file in the runtime folder with QLockFile. It reports whether this
 * process now holds the lock, another process holds it, or no lock could be made. The path is
 * fixed in the constructor, and tryAcquire keeps a lock it gets in m_lock until release() or
 * destruction.
 */
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(SingleInstance)
};
} // namespace

namespace {

InstanceClaim claim(InstanceClaim::Status status, const QString& error = QString(), qint64 pid = 0)
{
    InstanceClaim c;
    c.status = status;
    c.error = error;
    c.holderPid = pid;
    return c;
}

} // namespace

SingleInstance::SingleInstance(const QString& lockName)
{
    // RuntimeLocation can be empty, which leaves m_path empty so that tryAcquire fails.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!folder.isEmpty())
        m_path = QDir(folder).filePath(lockName);
}

// Defined here, where QLockFile is a complete type, so the unique_ptr can delete it.
SingleInstance::~SingleInstance() = default;

InstanceClaim SingleInstance::tryAcquire()
{
    // A second call by the holder succeeds without touching the file.
    if (m_lock)
        return claim(InstanceClaim::Status::OnlyCopy);
    if (m_path.isEmpty())
        return claim(InstanceClaim::Status::Failed,
                     Text::tr("The user's runtime folder could not be found."));

    auto lock = std::make_unique<QLockFile>(m_path);
    // The program holds the lock for the whole run, so its age says nothing; only a holder
    // that no longer runs makes it stale.
    lock->setStaleLockTime(0);
    // A zero timeout returns at once instead of waiting for the holder.
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return claim(InstanceClaim::Status::OnlyCopy);
    }

    switch (lock->error()) {
    case QLockFile::LockFailedError: {
        qint64 pid = 0;
        QString host, app;
        // The holder's process ID comes from the lock file; if it cannot be read, pid stays 0.
        lock->getLockInfo(&pid, &host, &app);
        return claim(InstanceClaim::Status::OtherCopyRunning, QString(), pid);
    }
    case QLockFile::PermissionError:
        return claim(InstanceClaim::Status::Failed,
                     Text::tr("The lock file %1 cannot be created: permission denied.")
                         .arg(m_path));
    default:
        return claim(InstanceClaim::Status::Failed,
                     Text::tr("The lock file %1 cannot be created.").arg(m_path));
    }
}

void SingleInstance::release()
{
    m_lock.reset();
}

bool SingleInstance::isHeld() const
{
    return m_lock != nullptr;
}

QString SingleInstance::lockPath() const
{
    return m_path;
}
