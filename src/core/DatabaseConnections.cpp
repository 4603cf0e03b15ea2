#include "DatabaseConnections.h"

#include "DatabaseFailureText.h"
#include "DatabaseLayout.h"
#include "TheirWords.h"
#include "ProgramFolder.h"
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(DatabaseConnections)
};
} // namespace

namespace {

// The one place the shipped files' key is written down.
constexpr const char* ShippedKey = "Zol7#abbazie-K3strel!log";

// Set at each opening by OpenConnections.
bool logsFromOutside = false;
bool referencesFromOutside = false;

QString dataFile(const char* name)
{
    return ProgramFolder::findCaseInsensitive(ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles)),
                                              QString::fromLatin1(name));
}

void openOne(Database& connection, const char* name, DatabaseLayout layout, const QString& path, const QString& key,
             OpenConnectionsResult& result)
{
    (layout == DatabaseLayout::Logs ? logsFromOutside : referencesFromOutside) = true;
    // Database::open would create a missing file, and an empty database is not the user's data.
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        connection.close();
        result.failures.push_back({QString::fromLatin1(name), path,
                                   Text::tr("The file \"%1\" does not exist.").arg(path)});
        return;
    }
    // A folder, a pipe or a device of that name: the engine would wait on a pipe for ever.
    if (!info.isFile()) {
        connection.close();
        result.failures.push_back({QString::fromLatin1(name), path,
                                   Text::tr("\"%1\" is not a regular file, so it is not opened as a database.").arg(path)});
        return;
    }
    // The award's list never comes near it, and a larger file would hold the window for seconds
    // at every lookup by name.
    if (layout == DatabaseLayout::References && info.size() > MaxReferencesDatabaseBytes) {
        connection.close();
        result.failures.push_back({QString::fromLatin1(name), path, ReferencesTooLargeText(path, info.size())});
        return;
    }
    // An empty file would open as a new, empty database, and the program would start as if
    // the station had no profile and no logs.
    if (QFileInfo(path).size() == 0) {
        connection.close();
        result.failures.push_back({QString::fromLatin1(name), path,
                                   Text::tr("The file \"%1\" is empty (0 bytes): it holds no database.").arg(path)});
        return;
    }
    if (!connection.open(path, key)) {
        // A header that counts pages the file lacks stops the opening itself.
        QString reason = connection.lastError();
        if (connection.lastFailure() == Database::Failure::Corrupt)
            reason = Text::tr("The database file is damaged; restore it from a backup.") + QLatin1Char('\r')
                + DamagedDatabaseText(reason);
        result.failures.push_back({QString::fromLatin1(name), path, reason});
        return;
    }
    const auto tables = connection.query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"));
    if (tables && tables->moveFirst() && tables->value(0).toLongLong() == 0) {
        connection.close();
        result.failures.push_back({QString::fromLatin1(name), path,
                                   Text::tr("The file \"%1\" holds no tables: it is not this program's database.")
                                       .arg(path)});
        return;
    }
    // A file put here by hand may come from anyone: its schema is checked before anything reads
    // the tables (the integrity check below parses it too).
    if (QString refusal = LayoutRefusal(connection, layout, path); !refusal.isEmpty()) {
        connection.close();
        result.failures.push_back({QString::fromLatin1(name), path, std::move(refusal)});
        return;
    }
    // A damaged file would show as a log with rows missing, and what is saved into it may be lost.
    // One that another program may have written (put here by hand, restored, changed since this
    // program last closed it) gets the full check: an index that disagrees with its table passes
    // the quick one, and a lookup along it finds another row.
    const bool fromOutside = !ClosedCleanly(path);
    (layout == DatabaseLayout::Logs ? logsFromOutside : referencesFromOutside) = fromOutside;
    if (const std::optional<QString> damage = connection.damage(fromOutside)) {
        // The check itself may fail: a lock held too long, a page that cannot be read.
        const Database::Failure kind = connection.lastFailure();
        const QString reason = kind == Database::Failure::None || kind == Database::Failure::Corrupt
            ? Text::tr("The database file is damaged; restore it from a backup.") + QLatin1Char('\r')
                + DamagedDatabaseText(kind == Database::Failure::None ? EngineText(QStringLiteral("SQLite"), *damage)
                                                                      : connection.lastError())
            : DatabaseFailureText(kind, connection.lastError());
        connection.close();
        result.failures.push_back({QString::fromLatin1(name), path, reason});
        return;
    }
    // A file of an earlier build is rewritten once with larger pages; when that cannot be
    // done (a full or read-only folder), the program goes on with the old file as it is.
    if (const std::optional<QString> failed = connection.migratePageSize())
        qWarning("%s keeps its old page size: %s", name, qPrintable(*failed));
}

// What tells a file as this program left it at its last close: a write by anyone changes the
// status-change time, which no program can set back.
QString fingerprint(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    return QStringLiteral("%1:%2:%3:%4.%5:%6.%7")
        .arg(quint64(status.st_dev))
        .arg(quint64(status.st_ino))
        .arg(qint64(status.st_size))
        .arg(qint64(status.st_mtim.tv_sec))
        .arg(qint64(status.st_mtim.tv_nsec))
        .arg(qint64(status.st_ctim.tv_sec))
        .arg(qint64(status.st_ctim.tv_nsec));
}

QString fingerprintKey(const QString& path)
{
    const QByteArray where = QFileInfo(path).absoluteFilePath().toUtf8();
    return QFileInfo(path).fileName().toLower() + QLatin1Char('-')
        + QString::fromLatin1(QCryptographicHash::hash(where, QCryptographicHash::Sha256).toHex().left(32));
}

const QString CleanCloseSection = QStringLiteral("CleanClose");

} // namespace

bool ClosedCleanly(const QString& path)
{
    const QString now = fingerprint(path);
    return !now.isEmpty()
        && SettingsStore::get(QStringLiteral("Kestrelog"), CleanCloseSection, fingerprintKey(path)) == now;
}

void RememberCleanClose()
{
    // Left open: the run ends with them. A write after this changes the file's status time, so
    // the next start takes the file for one from outside, which is the safe side.
    // The path is read on both sides of the engine's word that it still names the open file, so
    // that a file put in its place meanwhile is not taken for it.
    for (Database* connection : {&LogsConnection(), &ReferencesConnection()}) {
        const QString path = connection->path();
        if (!connection->isOpen() || path.isEmpty())
            continue;
        const QString before = fingerprint(path);
        const std::optional<bool> moved = connection->fileMoved();
        const QString after = fingerprint(path);
        if (!before.isEmpty() && moved == false && before == after)
            SettingsStore::set(QStringLiteral("Kestrelog"), CleanCloseSection, fingerprintKey(path), after);
        else
            SettingsStore::remove(QStringLiteral("Kestrelog"), CleanCloseSection, fingerprintKey(path));
    }
}

bool OpenedFromOutside(const Database& connection)
{
    if (&connection == &LogsConnection())
        return logsFromOutside;
    if (&connection == &ReferencesConnection())
        return referencesFromOutside;
    return true;
}

QString ReferencesTooLargeText(const QString& path, qint64 size)
{
    return Text::tr("%1 is %2 MB, more than a reference database can be (%3 MB), so it is not used.")
        .arg(path)
        .arg(size >> 20)
        .arg(MaxReferencesDatabaseBytes >> 20);
}

Database& LogsConnection()
{
    static Database connection;
    return connection;
}

Database& ReferencesConnection()
{
    static Database connection;
    return connection;
}

QString ShippedDatabasePassword()
{
    return QString::fromLatin1(ShippedKey);
}

QString DatabasePassword()
{
    return SettingsStore::get(QStringLiteral("Kestrelog"), QStringLiteral("Settings"),
                              QStringLiteral("DatabasePassword"), ShippedDatabasePassword());
}

QString LogsDatabasePath()
{
    return dataFile(LogsDatabaseName);
}

QString ReferencesDatabasePath()
{
    return dataFile(ReferencesDatabaseName);
}

OpenConnectionsResult OpenConnections()
{
    OpenConnectionsResult result;
    const QString key = DatabasePassword();
    openOne(LogsConnection(), LogsDatabaseName, DatabaseLayout::Logs, LogsDatabasePath(), key, result);
    openOne(ReferencesConnection(), ReferencesDatabaseName, DatabaseLayout::References, ReferencesDatabasePath(), key,
            result);
    return result;
}
