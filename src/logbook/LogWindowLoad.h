#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class Database;
class QComboBox;
class RecordSet;

// How the log windows read their logs at real size: the rows of the first screenful at once,
// the rest as the grid scrolls to them or something needs them all (a view, an order, an
// export). The statement should take its order from an index, or its first row waits for a
// sort of every row.
constexpr qint64 LogWindowFirstRows = 200;
std::unique_ptr<RecordSet> OpenLogInStages(Database& logs, const QString& sql, const QVariantList& params,
                                           const QString& countSql);

// Puts a list of calls into a call box in one piece: a string-list model holds them without
// an item object per call. What is typed in the box stays.
void SetCallList(QComboBox* box, const QStringList& calls);
