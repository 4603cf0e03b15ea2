#pragma once

#include <QString>
#include <QStringList>

class Database;

struct SchemaUpgradeResult {
    QStringList added; // "table.column" for each column added
    QString error;     // why the upgrade stopped; empty when it ran to the end
    int step = 0;      // the file's PRAGMA user_version afterwards: the last numbered step it holds
    bool newerBuild = false; // it says a step this build does not know, so it was left as it is
    QList<int> mended;       // steps the file said it held but lacked, made again
    bool ok() const { return error.isEmpty(); }
};

// Brings a log database of an older layout up to date. A file that says a step higher than this
// build knows is a newer build's, and is not changed at all. Otherwise, first the two older
// layouts, known by their shape at every start: tabellaattivazioni with exactly 7 columns gains
// Residente, then tabellaqsohunter with exactly 14 columns gains worked; other counts are left
// alone. Then the program's own numbered steps after the one the file's user_version says: the
// award manager's indexes, the activation log's, the hunter log's, and the hunter log's kept list
// of distinct calls (table tabellaqsohunter_calls and its three triggers) filled from its QSOs,
// each made from the layout (DatabaseLayout.h). A step the file says it holds and lacks is made
// again. A file from outside (`fromOutside`: restored, put there by hand) has what it brings of
// a step checked where the step keeps rows: its kept calls are made anew unless they agree with
// its QSOs.
// Each numbered step runs with its number in one transaction. The first step that fails (a table
// missing or unreadable, a refused alteration) ends the upgrade, so the steps after it do not run.
SchemaUpgradeResult UpgradeDatabaseSchema(Database& logs, bool fromOutside = false);
// The reference database's numbered steps: the index on id_zol.
SchemaUpgradeResult UpgradeReferenceSchema(Database& references);
// The last numbered step of each database that this build knows; the shipped files hold them all.
int NewestLogSchemaStep();
int NewestReferenceSchemaStep();
// On LogsConnection, then UpgradeReferenceSchema on ReferencesConnection, as start-up finds them.
SchemaUpgradeResult UpgradeDatabaseSchema();
