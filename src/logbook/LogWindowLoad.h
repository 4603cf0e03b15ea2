#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class Database;
class QComboBox;
class RecordSet;

struct WindowedQuery;

// How the grids read their logs at real size: the rows counted, then the pages the grid paints,
// each by an ORDER BY that an index serves; a view and an order are new statements, and a walk
// through every row (an export, a printed log) reads each row once.
std::unique_ptr<RecordSet> OpenLogWindow(Database& logs, const WindowedQuery& query);

// The calls a statement gives (its first column) in the order `order` puts them, read once for
// the run and again only after the connection has changed a row: a log window's call lists
// are not read and sorted again at every open.
QStringList DistinctCalls(Database& logs, const QString& statement, void (*order)(QStringList& calls));

// Puts a list of calls into a call box in one piece: a string-list model holds them without
// an item object per call. What is typed in the box stays.
void SetCallList(QComboBox* box, const QStringList& calls);
