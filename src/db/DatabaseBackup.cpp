#include "Database.h"

#include "TheirWords.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sqlite3.h>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(DatabaseBackup)
};
} // namespace

namespace {

// What stopped the copy, in the system's words where the file itself failed, else the engine's;
// marked as theirs.
QString copyFailure(sqlite3* copy, int rc)
{
    const int code = rc & 0xff;
    if (code == SQLITE_FULL)
        return SystemText(QString::fromLocal8Bit(std::strerror(ENOSPC)));
    if (code == SQLITE_IOERR && sqlite3_system_errno(copy) != 0)
        return SystemText(QString::fromLocal8Bit(std::strerror(sqlite3_system_errno(copy))));
    return EngineText(QStringLiteral("SQLite"), QString::fromUtf8(sqlite3_errstr(rc)));
}

} // namespace

bool Database::backupInto(const QString& target)
{
    if (failIfClosed())
        return false;
    // Made here, so that a folder that refuses files says so in the system's words.
    QFile::remove(target);
    {
        QFile empty(target);
        if (!empty.open(QIODevice::WriteOnly)) {
            fail(Text::tr("%1 cannot be written.").arg(target) + QLatin1Char('\r') + SystemText(empty.errorString()),
                 Failure::Io);
            return false;
        }
    }
    Database copy;
    copy.m_busyTimeout = m_busyTimeout;
    if (!copy.openFile(target, m_key, false)) {
        fail(copy.lastError(), copy.lastFailure());
        return false;
    }
    // The engine copies pages as they are, so both files need the same key and page size.
    if (copy.m_pageSize != m_pageSize
        && !copy.execute(QStringLiteral("PRAGMA cipher_page_size = %1").arg(m_pageSize))) {
        fail(copy.lastError(), copy.lastFailure());
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy.m_db, "main", m_db, "main");
    if (!backup) {
        fail(Text::tr("%1 cannot be copied.").arg(displayName()) + QLatin1Char('\r')
             + EngineText(QStringLiteral("SQLite"), QString::fromUtf8(sqlite3_errmsg(copy.m_db))));
        return false;
    }
    // One step copies every page under one read lock: the copy is the last committed state.
    // A writer holding the file is waited for as long as a statement would wait.
    QElapsedTimer waited;
    waited.start();
    int rc = SQLITE_OK;
    for (;;) {
        rc = sqlite3_backup_step(backup, -1);
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || waited.elapsed() >= m_busyTimeout)
            break;
        sqlite3_sleep(50);
    }
    const int finished = sqlite3_backup_finish(backup);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        fail(Text::tr("%1 cannot be copied.").arg(displayName()) + QLatin1Char('\r')
                 + EngineText(QStringLiteral("SQLite"), QString::fromUtf8(sqlite3_errstr(rc))),
             Failure::Busy);
        return false;
    }
    if (rc != SQLITE_DONE || finished != SQLITE_OK) {
        const int code = rc != SQLITE_DONE ? rc : finished;
        const int kind = code & 0xff;
        fail(Text::tr("%1 could not be written whole.").arg(target) + QLatin1Char('\r') + copyFailure(copy.m_db, code),
             kind == SQLITE_FULL ? Failure::Full : kind == SQLITE_IOERR ? Failure::Io : Failure::Other);
        return false;
    }
    m_lastError.clear();
    m_lastFailure = Failure::None;
    return true;
}
