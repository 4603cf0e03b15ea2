#include "DatabaseConnections.h"

#include "DatabaseFailureText.h"
#include "DatabaseLayout.h"
#include "OwnText.h"
#include "ProgramFolder.h"
#include "SettingsStore.h"

#include <QFileInfo>

namespace {

// The one place the shipped files' key is written down.
constexpr const char* ShippedKey = "Zol7#abbazie-K3strel!log";

QString dataFile(const char* name)
{
    return ProgramFolder::findCaseInsensitive(ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles)),
                                              QString::fromLatin1(name));
}

void openOne(Database& connection, const char* name, DatabaseLayout layout, const QString& path, const QString& key,
             OpenConnectionsResult& result)
{
    // Database::open would create a missing file, and an empty database is not the user's data.
    if (!QFileInfo(path).isFile()) {
        connection.close();
        result.failures.push_back({QString::fromLatin1(name), path,
                                   OwnText("The file \"%1\" does not exist.").arg(path)});
        return;
    }
    // An empty file would open as a new, empty database, and the program would start as if
    // the station had no profile and no logs.
    if (QFileInfo(path).size() == 0) {
        connection.close();
        result.failures.push_back({QString::fromLatin1(name), path,
                                   OwnText("The file \"%1\" is empty (0 bytes): it holds no database.").arg(path)});
        return;
    }
    if (!connection.open(path, key)) {
        result.failures.push_back({QString::fromLatin1(name), path, connection.lastError()});
        return;
    }
    const auto tables = connection.query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"));
    if (tables && tables->moveFirst() && tables->value(0).toLongLong() == 0) {
        connection.close();
        result.failures.push_back({QString::fromLatin1(name), path,
                                   OwnText("The file \"%1\" holds no tables: it is not this program's database.")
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
    if (const std::optional<QString> damage = connection.damage()) {
        // The check itself may fail: a lock held too long, a page that cannot be read.
        const QString reason = connection.lastFailure() == Database::Failure::None
            ? OwnText("The database file is damaged; restore it from a backup.") + QStringLiteral(" (%1)").arg(*damage)
            : DatabaseFailureText(connection.lastFailure(), connection.lastError());
        connection.close();
        result.failures.push_back({QString::fromLatin1(name), path, reason});
        return;
    }
    // A file of an earlier build is rewritten once with larger pages; when that cannot be
    // done (a full or read-only folder), the program goes on with the old file as it is.
    if (const std::optional<QString> failed = connection.migratePageSize())
        qWarning("%s keeps its old page size: %s", name, qPrintable(*failed));
}

} // namespace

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
