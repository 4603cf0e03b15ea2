#pragma once

#include "DatabaseLayout.h"

#include <QString>
#include <QStringList>

#include <functional>

class Database;

// The work behind the upkeep dialog, callable without it. Every file it writes goes to a
// temporary file beside the target, is flushed to disk and then renamed into place, so a
// failure leaves the old file as it was. The callers close and reopen the connections.
namespace DatabaseUpkeep {

// The tables a log database must hold before it may replace the station's own.
const QStringList& LogTables();

// A log database from outside larger than this is refused before anything of it is copied: a
// log of a million QSOs, far beyond any station's, stays well below it, and a larger file would
// hold the dialog for as long as it takes to copy and check it, only to be refused.
inline constexpr qint64 MaxLogDatabaseBytes = 2ll << 30;

// Told the bytes copied so far and the whole size, after each piece.
using CopyProgress = std::function<void(qint64 copied, qint64 total)>;

// Copies source into temporary, flushed to disk; an error text, with temporary removed, when not.
// Only a regular file is read (a pipe would block), and none larger than `limit` (no limit < 0).
QString copyWhole(const QString& source, const QString& temporary, const CopyProgress& progress = {},
                  qint64 limit = -1);
// Copies source over target through "<target>.tmp"; an error text when nothing changed.
QString replaceByCopy(const QString& source, const QString& target);
// Renames an already written file over target; an error text when it could not.
QString renameInto(const QString& written, const QString& target);
// Forces a written file's data to disk.
bool flushToDisk(const QString& path);

// The file of that name in folder, found without regard to case; empty when none.
QString findNoCase(const QString& folder, const QString& name);

// Writes a compacted copy of the database file at source into target with the same key,
// and checks it. An error text on failure, with target removed.
QString compactInto(const QString& source, const QString& target, const QString& key);
// Whether the file opens with the key and passes the integrity check; holds `tables` too
// when given. An error text when not.
QString checkDatabase(const QString& path, const QString& key, const QStringList& tables = {});
// The same for a file from outside (a backup to restore, a reference update): its schema must be
// of the layout (DatabaseLayout.h) before anything else of it is read, and it must hold the
// layout's tables. Messages name shownAs, when given, in place of path.
QString checkOutsideDatabase(const QString& path, const QString& key, DatabaseLayout layout,
                             const QString& shownAs = {});

// The compaction's temporary file beside the log database: DataFiles/zoldb2.mdb.
QString compactionFile(const QString& logsPath);
// What a compaction that ended half-way left (the temporary file and its journal); the log
// itself is left alone. The names of the files removed.
QStringList removeInterruptedCompaction(const QString& logsPath);

// Compacts DataFiles/zoldb.mdb through DataFiles/zoldb2.mdb.
QString compactLogDatabase(const QString& logsPath, const QString& key);
// Copies the committed log database into folder as zoldb.mdb through the engine, under the
// log's lock (another program's write is waited for, then refused), and checks the copy.
QString backupLogDatabase(const QString& logsPath, const QString& folder, const QString& key);
// Copies folder's zoldb.mdb (any case) over the log database, once it opens with the key
// and holds the log tables.
QString restoreLogDatabase(const QString& folder, const QString& logsPath, const QString& key,
                           const CopyProgress& progress = {});

// The rows of tabellaabbazie; opens the connection again when it finds it closed; 0 when
// it cannot be opened or read.
int countReferences(Database& references);

} // namespace DatabaseUpkeep
