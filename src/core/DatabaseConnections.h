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

// The award's list counts its references in 16 bits (at most 32,767, a few MB with its index); a
// reference database larger than this is no list of the award, and reading it would hold the
// windows for seconds at every search. Checked before anything of the file is read or copied.
inline constexpr qint64 MaxReferencesDatabaseBytes = 64ll << 20;
QString ReferencesTooLargeText(const QString& path, qint64 size);

// Whether the file is as this program left it when it last closed its connections; false for
// one put there by hand, restored, or written by another program since, which then gets the
// engine's full check before its first use.
bool ClosedCleanly(const QString& path);
// At the end of the run: remembers each open connection's file as the program leaves it: the
// file the connection has open, and only while its path still names it (a file renamed over it
// meanwhile is one from outside, and is forgotten).
void RememberCleanClose();
// Whether the connection's file was taken at its last opening by OpenConnections as one from
// outside (not as this program closed it), and so checked in full.
bool OpenedFromOutside(const Database& connection);
