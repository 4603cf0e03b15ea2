#pragma once

#include <QString>
#include <QStringList>

class Database;

struct SchemaUpgradeResult {
    QStringList added; // "table.column" for each column added
    QString error;     // why the upgrade stopped; empty when it ran to the end
    bool ok() const { return error.isEmpty(); }
};

// Brings a log database of an older layout up to date: tabellaattivazioni with exactly 7
// columns gains Residente, then tabellaqsohunter with exactly 14 columns gains worked; other
// counts are left alone. The first step that fails (a table missing or unreadable, a refused
// alteration) ends the upgrade, so the steps after it do not run. Then the indexes of the
// award manager's lookups are made on the tables that have none. Last, a hunter log without
// its kept list of distinct calls (table tabellaqsohunter_calls and its three triggers, any
// part missing) gets them, filled from its QSOs, in one transaction.
SchemaUpgradeResult UpgradeDatabaseSchema(Database& logs);
// The reference table's index on id_zol, where the table is and the index is not.
SchemaUpgradeResult UpgradeReferenceSchema(Database& references);
// The statements that make the kept calls' three triggers.
QStringList KeptCallsTriggerStatements();
// On LogsConnection, then UpgradeReferenceSchema on ReferencesConnection, as start-up finds them.
SchemaUpgradeResult UpgradeDatabaseSchema();
