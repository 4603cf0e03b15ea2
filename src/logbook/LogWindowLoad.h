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

// The distinct values of one of the hunter log's call columns ("callsign" or "worked"), the
// empty one too only when `withEmpty`, in the order `order` puts them. They come from the
// values kept with the log, a row for each, and from the column's index only in a file that
// does not keep them yet. Read once for the run and again only after the connection has
// changed a row: a log window's call lists are not read and sorted again at every open.
QStringList LoggedCalls(Database& logs, const QString& column, bool withEmpty, void (*order)(QStringList& calls));

// Puts a list of calls into a call box in one piece: a string-list model holds them without
// an item object per call. What is typed in the box stays.
void SetCallList(QComboBox* box, const QStringList& calls);
