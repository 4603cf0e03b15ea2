#pragma once

#include <QString>
#include <QStringList>

class Database;

// What the program's two databases may hold, written once: the shipped schema files
// (resources/shipped/zoldb.sql, abbeys.sql, built into the program) and the QSL queue's table
// are the newest layout; the start-up upgrade makes its indexes, its kept calls and its later
// columns from them, and a file from outside (a restore, a reference update, a file put into
// DataFiles by hand) is compared with them whole. A file is used only when each of its tables is
// the layout's table of that name: every column's name, declared type, collation, default,
// NOT NULL and key, the table's constraints and its kind; and each index the layout's index of
// that name, over the same table and columns, collations, uniqueness and rows. Older layouts
// that the upgrade brings up to date pass: a table without its later column, an index or the
// kept calls not made yet, an index an earlier build made. Nothing else does (no views, no other
// triggers, no virtual tables, no planner statistics, no computed columns, no index over an
// expression, no schema step this build does not know). Every fact is the engine's own reading
// of the file and of the layout (a no-break space before COLLATE makes a type's name to the
// engine, not a collation), names compare as the engine compares them (ASCII letters without
// regard to case), and the statements' text, cut into words as the engine cuts it, is compared
// besides for what the engine does not report. A refusal quotes a short part of what it names,
// invisible characters by their code.
enum class DatabaseLayout { Logs, References };

// Why the open database is not of that layout, in the user's language; empty when it is.
QString LayoutProblem(Database& db, DatabaseLayout layout);
// The same said of the file `name` as the reason it is not used; empty when it is of the layout.
QString LayoutRefusal(Database& db, DatabaseLayout layout, const QString& name);

// One index of the layout, as its CREATE INDEX statement makes it.
struct LayoutIndex {
    QString name;
    QString table;
    QStringList columns;
    QString creation;
};
// The layout's indexes over `table`, in the order the schema file makes them.
QList<LayoutIndex> LayoutIndexes(DatabaseLayout layout, const QString& table);
// Indexes of earlier builds that the upgrade drops, by name.
QStringList EarlierIndexNames(DatabaseLayout layout);

// A column that earlier layouts lack at the end of their table; the upgrade adds it.
struct LaterColumn {
    QString table;
    QString column;
    int olderColumnCount = 0; // the table's columns without it
    QString definition;       // as the layout declares it, for ALTER TABLE ADD COLUMN
};
QList<LaterColumn> LaterColumns(DatabaseLayout layout);

// The hunter log's kept calls: the table, then its triggers, as the layout makes them.
QStringList KeptCallsStatements();
QStringList KeptCallsTriggerNames();
// The QSL queue's table, which the queue makes when it is missing.
QString QslQueueTableStatement();
