#include "DatabaseUpkeep.h"

#include "Database.h"
#include "DatabaseFailureText.h"
#include "DatabaseLayout.h"
#include "TheirWords.h"
#include "RecordSet.h"
#include "RegularFile.h"
#include "UpgradeDatabaseSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(DatabaseUpkeep)
};
} // namespace

namespace {

// Writes all of data to the descriptor; false with the system's reason (a full disk says
// "No space left on device", where a buffered QFile would say "Unknown error").
bool writeWhole(int fd, const QByteArray& data, QString* reason)
{
    const char* p = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *reason = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC));
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// What SQLite may leave beside a database file whose writing failed.
void removeSideFiles(const QString& database)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(database + QLatin1String(suffix));
}

// Said before anything is written: the engine would only say it cannot open its file.
QString unwritableFolder(const QString& folder)
{
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
        return {};
    return Text::tr("The folder %1 cannot be written.").arg(folder) + QLatin1Char('\r')
        + SystemText(QString::fromLocal8Bit(std::strerror(errno)));
}

// The export leaves it behind, and it says how far the start-up upgrade has brought the file.
bool copyUserVersion(Database& db)
{
    const auto version = db.query(QStringLiteral("PRAGMA main.user_version"));
    return version && version->moveFirst()
        && db.execute(QStringLiteral("PRAGMA compacted.user_version = %1").arg(version->value(0).toLongLong()));
}

// Whether the open database passes the integrity check and holds `tables`; an error text naming
// it as `name` when not.
QString wholeWithTables(Database& db, const QString& name, const QStringList& tables)
{
    if (const std::optional<QString> damage = db.damage(true)) {
        // What the check found, or why it stopped (a page past the file's end stops it).
        const QString found = db.lastFailure() == Database::Failure::None ? EngineText(QStringLiteral("SQLite"), *damage)
                                                                          : *damage;
        return Text::tr("%1 fails its integrity check.").arg(name) + QLatin1Char('\r') + DamagedDatabaseText(found);
    }
    for (const QString& table : tables)
        if (!db.tableExists(table))
            return Text::tr("%1 holds no table %2.").arg(name, table);
    return {};
}

// A restored log is brought up to this build before it takes the log's place, as start-up would
// bring it (its page size, its later columns and numbered steps, its kept calls checked against
// its QSOs): the program goes on with it at once, and every save of the session finds the
// columns it writes. An error text when it cannot be.
QString bringUpToDate(const QString& path, const QString& key, const QString& shownAs)
{
    Database db;
    if (!db.open(path, key))
        return Text::tr("%1 does not open: %2").arg(shownAs, db.lastError());
    // A copy that cannot be made leaves the file with its old pages, which this build reads; the
    // next start tries again.
    if (const std::optional<QString> failed = db.migratePageSize())
        qWarning("The restored log keeps its old page size: %s", qPrintable(*failed));
    if (!db.isOpen() && !db.reopen())
        return Text::tr("%1 does not open: %2").arg(shownAs, db.lastError());
    const SchemaUpgradeResult upgraded = UpgradeDatabaseSchema(db, true);
    if (!upgraded.ok())
        return Text::tr("%1 could not be brought up to this build's layout, so it was not restored.").arg(shownAs)
            + QLatin1Char('\r') + DatabaseFailureText(db.lastFailure(), upgraded.error);
    return {};
}

} // namespace

namespace DatabaseUpkeep {

QString compactionFile(const QString& logsPath)
{
    return QFileInfo(logsPath).absoluteDir().filePath(QStringLiteral("zoldb2.mdb"));
}

QStringList removeInterruptedCompaction(const QString& logsPath)
{
    QStringList removed;
    const QString compacted = compactionFile(logsPath);
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        if (const QString file = compacted + QLatin1String(suffix); QFileInfo::exists(file) && QFile::remove(file))
            removed << QFileInfo(file).fileName();
    return removed;
}

const QStringList& LogTables()
{
    static const QStringList tables{"tabellauser", "tabellaqsohunter", "tabellaqsoexp", "tabellaqsototali",
                                    "tabellaattivazioni"};
    return tables;
}

bool flushToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

QString renameInto(const QString& written, const QString& target)
{
    if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(target).constData()) != 0)
        return Text::tr("%1 could not replace %2.").arg(written, target) + QLatin1Char('\r')
            + SystemText(QString::fromLocal8Bit(std::strerror(errno)));
    // The rename itself reaches the disk with its folder.
    flushToDisk(QFileInfo(target).absolutePath());
    return {};
}

QString copyWhole(const QString& source, const QString& temporary, const CopyProgress& progress, qint64 limit)
{
    if (QFileInfo::exists(temporary) && !QFile::remove(temporary))
        return Text::tr("The old temporary file %1 cannot be removed.").arg(temporary);
    // Opened without waiting, so that a pipe of that name cannot hold the program, and its size
    // taken from what was opened, not from a name that may change meanwhile.
    QFile in;
    bool notRegular = false;
    if (QString refused; !FormatFiles::openRegularFile(in, source, refused, &notRegular))
        return notRegular ? Text::tr("\"%1\" is not a regular file, so it is not read.").arg(source)
                          : Text::tr("%1 cannot be read.").arg(source) + QLatin1Char('\r') + SystemText(refused);
    const qint64 total = in.size();
    if (limit >= 0 && total > limit) {
        return Text::tr("%1 is %2 MB, more than a log database taken from outside may be (%3 MB), so nothing of it "
                       "was copied.")
            .arg(source)
            .arg(total >> 20)
            .arg(limit >> 20);
    }
    QFile out(temporary);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Text::tr("%1 cannot be written.").arg(temporary) + QLatin1Char('\r') + SystemText(out.errorString());
    QByteArray chunk;
    bool ok = true;
    QString reason;
    qint64 copied = 0;
    while (ok && !in.atEnd()) {
        chunk = in.read(1 << 20);
        ok = !chunk.isEmpty() && writeWhole(out.handle(), chunk, &reason);
        copied += chunk.size();
        if (ok && progress)
            progress(copied, total);
    }
    if (!ok && reason.isEmpty())
        reason = in.errorString();
    QString error = ok ? QString()
                       : Text::tr("%1 could not be written whole.").arg(temporary) + QLatin1Char('\r') + SystemText(reason);
    if (ok && in.error() != QFileDevice::NoError)
        error = Text::tr("%1 could not be read whole.").arg(source) + QLatin1Char('\r') + SystemText(in.errorString());
    if (error.isEmpty() && (!out.flush() || ::fsync(out.handle()) != 0))
        error = Text::tr("%1 could not be flushed to disk.").arg(temporary);
    out.close();
    if (error.isEmpty() && out.size() != copied)
        error = Text::tr("%1 is shorter than %2.").arg(temporary, source);
    if (!error.isEmpty())
        QFile::remove(temporary);
    return error;
}

QString replaceByCopy(const QString& source, const QString& target)
{
    const QString temporary = target + QStringLiteral(".tmp");
    QString error = copyWhole(source, temporary);
    if (error.isEmpty())
        error = renameInto(temporary, target);
    if (!error.isEmpty())
        QFile::remove(temporary);
    return error;
}

QString findNoCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // Pipes and devices too, so that one of the name is refused for what it is.
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

QString checkDatabase(const QString& path, const QString& key, const QStringList& tables)
{
    Database db;
    if (!db.open(path, key))
        return Text::tr("%1 does not open: %2").arg(path, db.lastError());
    return wholeWithTables(db, path, tables);
}

QString checkOutsideDatabase(const QString& path, const QString& key, DatabaseLayout layout, const QString& shownAs)
{
    const QString name = shownAs.isEmpty() ? path : shownAs;
    Database db;
    if (!db.open(path, key))
        return Text::tr("%1 does not open: %2")
            .arg(name, db.lastFailure() == Database::Failure::Corrupt ? DamagedDatabaseText(db.lastError())
                                                                      : db.lastError());
    // Its schema is read before anything else of it: the integrity check itself parses it.
    if (QString refusal = LayoutRefusal(db, layout, name); !refusal.isEmpty())
        return refusal;
    return wholeWithTables(db, name, layout == DatabaseLayout::Logs ? LogTables() : QStringList{"tabellaabbazie"});
}

QString compactInto(const QString& source, const QString& target, const QString& key)
{
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return Text::tr("The old file %1 cannot be removed.").arg(target);
    removeSideFiles(target);
    QString error;
    {
        Database db;
        if (!db.open(source, key))
            return Text::tr("%1 does not open: %2").arg(source, db.lastError());
        if (!db.execute(QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"), {target, key}))
            error = db.lastError();
        else if (!db.query(QStringLiteral("SELECT sqlcipher_export('compacted')")) || !copyUserVersion(db))
            error = db.lastError();
        db.execute(QStringLiteral("DETACH DATABASE compacted"));
    }
    if (error.isEmpty() && !flushToDisk(target))
        error = Text::tr("%1 could not be flushed to disk.").arg(target);
    if (error.isEmpty())
        error = checkDatabase(target, key);
    if (!error.isEmpty())
        QFile::remove(target);
    // A full disk can stop the export with its journal still there, and nothing else removes it.
    removeSideFiles(target);
    return error;
}

QString compactLogDatabase(const QString& logsPath, const QString& key)
{
    const QString compacted = compactionFile(logsPath);
    if (QString error = unwritableFolder(QFileInfo(logsPath).absolutePath()); !error.isEmpty())
        return error;
    // Held from the copy to the swap, so no other program's write falls between them and is
    // lost; readers, the copy's own included, go on.
    Database guard;
    if (!guard.open(logsPath, key) || !guard.execute(QStringLiteral("BEGIN IMMEDIATE")))
        return DatabaseFailureText(guard.lastFailure(), guard.lastError());
    QString error = compactInto(logsPath, compacted, key);
    if (error.isEmpty())
        error = renameInto(compacted, logsPath);
    if (!error.isEmpty())
        QFile::remove(compacted);
    guard.close();
    return error;
}

QString backupLogDatabase(const QString& logsPath, const QString& folder, const QString& key)
{
    if (!QFileInfo(folder).isDir())
        return Text::tr("The folder %1 does not exist.").arg(folder);
    if (QString error = unwritableFolder(folder); !error.isEmpty())
        return error;
    // An existing backup is replaced under the spelling it has.
    QString target = findNoCase(folder, QStringLiteral("zoldb.mdb"));
    if (target.isEmpty())
        target = QDir(folder).filePath(QStringLiteral("zoldb.mdb"));
    const QString temporary = target + QStringLiteral(".tmp");
    removeSideFiles(temporary);
    QString error;
    {
        // Through the engine, under the log's lock: a plain copy of the file could take another
        // program's half-written transaction with it.
        Database log;
        if (!log.open(logsPath, key))
            error = DatabaseFailureText(log.lastFailure(), log.lastError());
        else if (!log.backupInto(temporary))
            error = DatabaseFailureText(log.lastFailure(), log.lastError());
    }
    if (error.isEmpty() && !flushToDisk(temporary))
        error = Text::tr("%1 could not be flushed to disk.").arg(temporary);
    if (error.isEmpty())
        error = checkOutsideDatabase(temporary, key, DatabaseLayout::Logs);
    if (error.isEmpty())
        error = renameInto(temporary, target);
    if (!error.isEmpty())
        QFile::remove(temporary);
    removeSideFiles(temporary);
    return error;
}

QString restoreLogDatabase(const QString& folder, const QString& logsPath, const QString& key,
                           const CopyProgress& progress)
{
    const QString chosen = findNoCase(folder, QStringLiteral("zoldb.mdb"));
    if (chosen.isEmpty())
        return Text::tr("The folder %1 holds no zoldb.mdb.").arg(folder);
    if (QFileInfo(chosen).canonicalFilePath() == QFileInfo(logsPath).canonicalFilePath())
        return Text::tr("%1 is the log database itself.").arg(chosen);
    // What is checked is the copy that then takes the log's place, so a file changed after the
    // check cannot slip in.
    const QString temporary = logsPath + QStringLiteral(".tmp");
    QString error = copyWhole(chosen, temporary, progress, MaxLogDatabaseBytes);
    if (error.isEmpty())
        error = checkOutsideDatabase(temporary, key, DatabaseLayout::Logs, chosen);
    if (error.isEmpty())
        error = bringUpToDate(temporary, key, chosen);
    if (error.isEmpty() && !flushToDisk(temporary))
        error = Text::tr("%1 could not be flushed to disk.").arg(temporary);
    if (error.isEmpty())
        error = renameInto(temporary, logsPath);
    if (!error.isEmpty())
        QFile::remove(temporary);
    removeSideFiles(temporary);
    return error;
}

int countReferences(Database& references)
{
    if (!references.ensureOpen())
        return 0;
    const auto rs = references.query(QStringLiteral("SELECT ID_ZOL FROM tabellaabbazie"));
    return rs ? int(rs->recordCount()) : 0;
}

} // namespace DatabaseUpkeep
