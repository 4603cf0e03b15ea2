#pragma once

#include <QString>

class Database;

// What the program's two databases may hold. A file from outside (a restore, a reference update,
// a file put into DataFiles by hand) is used only when its schema is one the program made: the
// tables and indexes of its layout, older layouts that the start-up upgrade brings up to date
// included, the kept calls' own triggers, and nothing else (no views, no other triggers, no
// virtual tables, no planner statistics, no computed columns, no index over an expression).
enum class DatabaseLayout { Logs, References };

// Why the open database is not of that layout, in the user's language; empty when it is.
QString LayoutProblem(Database& db, DatabaseLayout layout);
// The same said of the file `name` as the reason it is not used; empty when it is of the layout.
QString LayoutRefusal(Database& db, DatabaseLayout layout, const QString& name);
