/*
 * Generates the table data that both sides of the database benchmarks share: RowCount rows of
 * ColumnCount texts, each derived only from its row and column, so every run sees the same values.
 * rawValues() builds the texts once as std::string, and ourRows() copies those same texts into
 * QVariantList rows, so both sides insert identical data. createTable() and insert() supply the
 * SQL for table big. openRaw() and insertAll() do through the C API the work the raw side times.
 */
#include "BenchData.h"

#include "Database.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

namespace BenchData {

namespace {

// Texts shaped like a log's: calls, date-times, bands, short codes and free text.
std::string cell(int row, int column)
{
    // Since 7919 shares no factor with 100000, this maps the rows one-to-one onto 0 to RowCount -
    // 1 in scattered order. Row 1 gives 7919; row 13 gives 102947 % 100000 = 2947.
    const int scrambled = int((qint64(row) * 7919) % RowCount);
    switch (column) {
    case 0:
        return "IK" + std::to_string(scrambled % 10) + "A" + std::to_string(scrambled) + "/P";
    case 1:
        // Row 1 (scrambled value 7919) gives month 10 + 2 = 12 and day 10 + 15 = 25, so
        // "2023-12-25 12:34:56".
        return "2023-" + std::to_string(10 + scrambled % 3) + "-" + std::to_string(10 + scrambled % 19) + " 12:34:56";
    case 2: {
        static const char* bands[] = {"10", "20", "40", "80"};
        // Bands cycle on the row itself, not on the scrambled value.
        return bands[row % 4];
    }
    case 3:
        return row % 2 ? "SSB" : "CW";
    default:
        // Row 1, column 4: (7919 * 5) % 5000 = 4595, giving "value 4-4595".
        return "value " + std::to_string(column) + "-" + std::to_string((scrambled * (column + 1)) % 5000);
    }
}

} // namespace

QString key()
{
    return QStringLiteral("bench key");
}

QString createTable()
{
    QStringList columns;
    // Pads c to two digits, so the names run from f01 to f15.
    for (int c = 1; c <= ColumnCount; ++c)
        columns << QStringLiteral("f%1 TEXT").arg(c, 2, 10, QLatin1Char('0'));
    return QStringLiteral("CREATE TABLE big (%1)").arg(columns.join(", "));
}

QString insert()
{
    QStringList marks;
    for (int c = 0; c < ColumnCount; ++c)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO big VALUES (%1)").arg(marks.join(", "));
}

const std::vector<std::string>& rawValues()
{
    // Built once on first use, in row-major order: row r, column c sits at r * ColumnCount + c.
    static const std::vector<std::string> values = [] {
        std::vector<std::string> v;
        v.reserve(size_t(RowCount) * ColumnCount);
        for (int r = 0; r < RowCount; ++r)
            for (int c = 0; c < ColumnCount; ++c)
                v.push_back(cell(r, c));
        return v;
    }();
    return values;
}

const std::vector<QVariantList>& ourRows()
{
    static const std::vector<QVariantList> rows = [] {
        const auto& raw = rawValues();
        std::vector<QVariantList> v;
        v.reserve(RowCount);
        for (int r = 0; r < RowCount; ++r) {
            QVariantList row;
            row.reserve(ColumnCount);
            for (int c = 0; c < ColumnCount; ++c)
                row << QString::fromStdString(raw[size_t(r) * ColumnCount + size_t(c)]);
            v.push_back(row);
        }
        return v;
    }();
    return rows;
}

sqlite3* openRaw(const QString& path)
{
    sqlite3* db = nullptr;
    const QByteArray file = QFile::encodeName(path);
    const QByteArray secret = key().toUtf8();
    // Uses Database's page size and cache settings; a negative cache_size is counted in KiB.
    const QByteArray pages = "PRAGMA cipher_compatibility = 3; PRAGMA cipher_page_size = " + QByteArray::number(Database::PageSize)
        + "; PRAGMA cache_size = -" + QByteArray::number(Database::CacheKibibytes) + ";";
    // Reading sqlite_master is the first access that uses the key, so a wrong key or an unreadable
    // file fails here. Any failure closes the handle and returns nullptr.
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK
        || sqlite3_key(db, secret.constData(), int(secret.size())) != SQLITE_OK
        || sqlite3_exec(db, pages.constData(), nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

bool insertAll(sqlite3* db)
{
    const QByteArray insertSql = insert().toUtf8();
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, insertSql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return false;
    const auto& values = rawValues();
    bool ok = true;
    for (int r = 0; r < RowCount && ok; ++r) {
        for (int c = 0; c < ColumnCount; ++c) {
            const std::string& text = values[size_t(r) * ColumnCount + size_t(c)];
            // SQLITE_STATIC is enough here, because rawValues() lives until the program exits.
            sqlite3_bind_text(statement, c + 1, text.data(), int(text.size()), SQLITE_STATIC);
        }
        // Stops at the first row whose step fails. The reset readies the statement for the next
        // row's bindings.
        ok = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    // Commits only when every row went in, otherwise rolls back. The result is true only if both
    // the rows and the closing statement succeed.
    return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

} // namespace BenchData
