#include "DatabaseConnections.h"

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

void openOne(Database& connection, const char* name, const QString& path, const QString& key,
             OpenConnectionsResult& result)
{
    // Database::open would create a missing file, and an empty database is not the user's data.
    if (!QFileInfo(path).isFile()) {
        connection.close();
        result.failures.push_back({QString::fromLatin1(name), path,
                                   QStringLiteral("The file \"%1\" does not exist").arg(path)});
        return;
    }
    if (!connection.open(path, key))
        result.failures.push_back({QString::fromLatin1(name), path, connection.lastError()});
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
    openOne(LogsConnection(), LogsDatabaseName, LogsDatabasePath(), key, result);
    openOne(ReferencesConnection(), ReferencesDatabaseName, ReferencesDatabasePath(), key, result);
    return result;
}
