#pragma once

#include "Database.h"

#include <QString>

#include <vector>

// The log database and the reference database in DataFiles, and the two process-wide
// connections to them. Both files are keyed with DatabasePassword().

inline constexpr const char* LogsDatabaseName = "zoldb.mdb";
inline constexpr const char* ReferencesDatabaseName = "abbeys.mdb";

// The connection to DataFiles/zoldb.mdb: tabellauser, tabellaqsohunter, tabellaqsoexp,
// tabellaqsototali, tabellaattivazioni, qslbuffer.
Database& LogsConnection();
// The connection to DataFiles/abbeys.mdb: tabellaabbazie.
Database& ReferencesConnection();

// The setting "DatabasePassword" (application "Kestrelog", section "Settings"), or the
// password of the shipped files when it is not set. A secret: never log or show it.
QString DatabasePassword();
// The password the shipped files are made with; the default of DatabasePassword().
QString ShippedDatabasePassword();

// The files under the program folder, found without regard to case; spelt as above when
// missing.
QString LogsDatabasePath();
QString ReferencesDatabasePath();

struct ConnectionFailure {
    QString fileName; // "zoldb.mdb" or "abbeys.mdb"
    QString path;
    QString reason;   // the database's own words; never holds the key
};

struct OpenConnectionsResult {
    // In the order the connections are opened.
    std::vector<ConnectionFailure> failures;
    bool ok() const { return failures.empty(); }
};

// Opens LogsConnection, then ReferencesConnection, with DatabasePassword(). A connection
// whose open fails, or whose file the engine's quick check finds damaged, stays closed and its
// failure is kept; a missing file is not created.
// Opening again later (Database::reopen, ensureOpen) uses the same file and key.
OpenConnectionsResult OpenConnections();
