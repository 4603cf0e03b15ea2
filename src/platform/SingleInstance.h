#pragma once

#include <QString>

#include <memory>

class QLockFile;

struct InstanceClaim {
    enum class Status {
        OnlyCopy,          // this process holds the lock
        OtherCopyRunning,  // a live process holds it
        Failed,            // no lock could be made; error says why
    };
    Status status = Status::Failed;
    QString error;
    qint64 holderPid = 0;  // for OtherCopyRunning, when the lock file tells it
};

// Tells whether this is the only running copy of the program for the user: a lock file in
// the user's runtime folder, held until this object goes. A lock left by a copy that died
// does not block, as the lock records its owner's process ID.
class SingleInstance {
public:
    static inline const QString DefaultLockName = QStringLiteral("kestrelog.lock");

    explicit SingleInstance(const QString& lockName = DefaultLockName);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    InstanceClaim tryAcquire();
    void release();
    bool isHeld() const;
    // Empty when the runtime folder cannot be found.
    QString lockPath() const;

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
