#pragma once

#include <QString>
#include <QVariantList>

#include <string>
#include <vector>

struct sqlite3;

// The table both sides of every benchmark work on: a log of 15 text columns.
namespace BenchData {

inline constexpr int RowCount = 100000;
inline constexpr int ColumnCount = 15;

QString key();
// CREATE TABLE big (f01 TEXT, ..., f15 TEXT)
QString createTable();
// INSERT INTO big VALUES (?, ..., ?)
QString insert();
// Row after row, ColumnCount texts each; the same texts in both forms.
const std::vector<std::string>& rawValues();
const std::vector<QVariantList>& ourRows();

// A connection keyed like Database keys it; nullptr on failure.
sqlite3* openRaw(const QString& path);
// Every row of ourRows() into the table in one transaction, through the raw API.
bool insertAll(sqlite3* db);

} // namespace BenchData
