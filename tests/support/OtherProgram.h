#pragma once

#include "Database.h"

#include <QProcess>
#include <QString>

#include <chrono>
#include <future>
#include <thread>

// Another program's connection to a database file, in a thread of its own: it runs `begin`
// ("BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"), tells `holding` whether it holds the file, keeps it
// for `held` and lets it go. The caller joins the thread.
inline std::thread HoldBriefly(const QString& path, const QString& key, const QString& begin,
                               std::chrono::milliseconds held, std::promise<bool>& holding)
{
    return std::thread([path, key, begin, held, &holding] {
        Database other;
        const bool ok = other.open(path, key) && other.execute(begin).has_value();
        holding.set_value(ok);
        if (!ok)
            return;
        std::this_thread::sleep_for(held);
        other.execute(QStringLiteral("COMMIT"));
    });
}

// Another program holding the lock of a database file: Debian's sqlcipher shell, a process of
// its own, runs `begin` ("BEGIN IMMEDIATE", "BEGIN EXCLUSIVE") on the file and keeps the lock
// until release() or its end. start() returns once a connection of the test's own finds the
// lock held.
class ShellHoldingLock {
public:
    ShellHoldingLock() = default;
    ShellHoldingLock(const ShellHoldingLock&) = delete;
    ShellHoldingLock& operator=(const ShellHoldingLock&) = delete;
    ~ShellHoldingLock() { release(); }

    // Empty when the lock is held; else why not.
    QString start(const QString& path, const QString& key, const QString& begin)
    {
        m_shell.start(QStringLiteral("sqlcipher"), {path});
        if (!m_shell.waitForStarted(5000))
            return QStringLiteral("sqlcipher did not start: ") + m_shell.errorString();
        QString quoted = key;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        // The shell waits for the probe's own brief lock below rather than failing at it.
        m_shell.write(("PRAGMA key = '" + quoted + "';\nPRAGMA cipher_page_size = 4096;\n.timeout 10000\n" + begin
                       + ";\n")
                          .toUtf8());
        // Written only when asked to, or from an event loop.
        if (!m_shell.waitForBytesWritten(5000))
            return QStringLiteral("the shell took no script: ") + m_shell.errorString();
        Database probe;
        // An exclusive lock taken already keeps the probe from even reading the schema.
        if (!probe.open(path, key))
            return probe.lastFailure() == Database::Failure::Busy ? QString() : probe.lastError();
        probe.setBusyTimeout(0);
        for (int tries = 0; tries < 100; ++tries) {
            if (!probe.execute(QStringLiteral("BEGIN IMMEDIATE")))
                return probe.lastFailure() == Database::Failure::Busy ? QString() : probe.lastError();
            probe.execute(QStringLiteral("ROLLBACK"));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return QStringLiteral("the shell took no lock: ") + QString::fromLocal8Bit(m_shell.readAllStandardError());
    }

    void release()
    {
        if (m_shell.state() == QProcess::NotRunning)
            return;
        m_shell.write("ROLLBACK;\n.quit\n");
        m_shell.waitForBytesWritten(5000);
        m_shell.closeWriteChannel();
        if (!m_shell.waitForFinished(5000))
            m_shell.kill();
        m_shell.waitForFinished(5000);
    }

private:
    QProcess m_shell;
};
