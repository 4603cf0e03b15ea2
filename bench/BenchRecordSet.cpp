/*
 * Benchmarks RecordSet against a baseline on the SQLite C API, over one shared database file,
 * pairing an "ours" and a "raw" case for load, sort and filter. Function-local statics build the
 * file once, open one connection per side and hold one loaded snapshot per side, so the sort and
 * filter cases reuse them rather than reloading. The sort and filter cases on ours change the
 * shared RecordSet in place and clear their change afterwards, so the next case starts from an
 * unsorted, unfiltered set. A RatioReporter receives a description of each raw floor and prints
 * ratios once every case has run.
 */
#include "BenchData.h"
#include "Database.h"
#include "RatioReporter.h"
#include "RecordSet.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <numeric>
#include <cstdlib>
#include <iostream>
#include <memory>

// Ours works on a loaded RecordSet. Raw loads through the C API, every value copied out as
// text; it sorts and filters rows it holds in memory too, as ours does: an order of positions
// by one column (compared without regard to ASCII case), and the positions that one column's
// value lets through.
namespace {

// Creates and fills the database on the first call and returns the same path after that. A failed
// open, table creation or insert ends the process with status 1, since no case can run without it.
// The directory is static, so the file stays on disk until exit.
QString fixture()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath("big.db");
        sqlite3* db = BenchData::openRaw(file);
        const QByteArray create = BenchData::createTable().toUtf8();
        if (!db || sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr) != SQLITE_OK
            || !BenchData::insertAll(db)) {
            std::fprintf(stderr, "cannot build the benchmark database\n");
            std::exit(1);
        }
        sqlite3_close(db);
        return file;
    }();
    return path;
}

// Opens the fixture with BenchData::key() on the first call; later calls find the database open
// and return it directly. A failed open prints the database's last error and exits.
Database& ourDatabase()
{
    static Database db;
    if (!db.isOpen() && !db.open(fixture(), BenchData::key())) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError()));
        std::exit(1);
    }
    return db;
}

// The snapshot of the whole table that sortOurs and filterOurs both change in place; it is kept
// for the life of the process.
RecordSet& loadedSet()
{
    static std::unique_ptr<RecordSet> set = ourDatabase().query(QStringLiteral("SELECT * FROM big"));
    return *set;
}

sqlite3* rawDatabase()
{
    static sqlite3* db = BenchData::openRaw(fixture());
    return db;
}

// Row-major store: the value at row r, column c sits at r * columns + c, so with 3 columns, row 2,
// column 1 is index 7.
struct RawRows {
    int columns = 0;
    std::vector<std::string> values; // row after row
    // With no columns it reports no rows, which also keeps the division from dividing by zero.
    qint64 rows() const { return columns ? qint64(values.size() / size_t(columns)) : 0; }
    const std::string& at(qint64 row, int column) const { return values[size_t(row) * size_t(columns) + size_t(column)]; }
};

// Every value of the result as text, as the raw side's snapshot.
RawRows rawLoad(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(rawDatabase(), sql, -1, &statement, nullptr);
    RawRows rows;
    rows.columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < rows.columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            // The byte count is passed so the copy holds exactly the value's bytes. A NULL value
            // gives a null pointer and becomes an empty string, which is why this side cannot tell
            // null from empty.
            rows.values.emplace_back(text ? text : "", size_t(sqlite3_column_bytes(statement, c)));
        }
    }
    sqlite3_finalize(statement);
    return rows;
}

const RawRows& rawLoadedRows()
{
    static const RawRows rows = rawLoad("SELECT * FROM big");
    return rows;
}

// Compares byte by byte after std::tolower. The cast to unsigned char keeps bytes above 127 from
// reaching std::tolower as negative values.
bool lessWithoutCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

void loadOurs(benchmark::State& state)
{
    for (auto _ : state) {
        const auto set = ourDatabase().query(QStringLiteral("SELECT * FROM big"));
        if (!set || set->recordCount() != BenchData::RowCount)
            state.SkipWithError("not every row was loaded");
    }
    // What one loaded snapshot keeps on the heap, against the database file it came from.
    const size_t before = mallinfo2().uordblks;
    // Kept in a named variable, so the snapshot is still allocated when the heap is read again.
    const auto held = ourDatabase().query(QStringLiteral("SELECT * FROM big"));
    const double heap = double(mallinfo2().uordblks - before);
    const double file = double(QFileInfo(fixture()).size());
    state.counters["heap_MB"] = heap / 1e6;
    state.counters["file_MB"] = file / 1e6;
    state.counters["heap_per_file"] = heap / file;
}

void loadRaw(benchmark::State& state)
{
    for (auto _ : state) {
        if (rawLoad("SELECT * FROM big").rows() != BenchData::RowCount)
            state.SkipWithError("not every row was loaded");
    }
}

void sortOurs(benchmark::State& state)
{
    RecordSet& set = loadedSet();
    set.clearFilter();
    for (auto _ : state)
        set.setSort({{QStringLiteral("f01"), true}});
    // Only the first and last values are compared, so the check stays cheap; it catches a set left
    // unsorted, not every misplaced row.
    const QString first = set.recordAt(0).text("f01"), last = set.recordAt(set.recordCount() - 1).text("f01");
    if (set.recordCount() != BenchData::RowCount || first.compare(last, Qt::CaseInsensitive) > 0)
        state.SkipWithError("the rows were not sorted");
    set.clearSort();
}

void sortRaw(benchmark::State& state)
{
    const RawRows& rows = rawLoadedRows();
    const int column = 0; // f01
    std::vector<qint64> order;
    std::vector<std::pair<std::string, qint64>> keyed;
    for (auto _ : state) {
        // Each value folded once, as ours reads each once for a sort.
        keyed.clear();
        keyed.reserve(size_t(rows.rows()));
        for (qint64 row = 0; row < rows.rows(); ++row) {
            std::string key = rows.at(row, column);
            for (char& c : key)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            keyed.emplace_back(std::move(key), row);
        }
        // The stable sort keeps rows with equal folded keys in their original order, so ties come
        // out the same way on every run.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        order.resize(keyed.size());
        for (size_t i = 0; i < keyed.size(); ++i)
            order[i] = keyed[i].second;
        benchmark::DoNotOptimize(order.data());
    }
    // Reversed order is detected by the last value comparing lower than the first, without regard
    // to case.
    if (order.size() != size_t(BenchData::RowCount)
        || lessWithoutCase(rows.at(order.back(), column), rows.at(order.front(), column)))
        state.SkipWithError("the rows were not sorted");
}

void filterOurs(benchmark::State& state)
{
    RecordSet& set = loadedSet();
    set.clearSort();
    const QString band = QStringLiteral("20");
    // As the log views filter: the column found once per filter, its text compared per row.
    for (auto _ : state) {
        const int column = set.columnIndex(QStringLiteral("f03"));
        set.setFilter([column, &band](const RecordSet::Record& r) { return r.textIs(column, band); });
    }
    // The check expects exactly a quarter of the rows to have "20" in f03.
    if (set.recordCount() != BenchData::RowCount / 4)
        state.SkipWithError("the filter let the wrong rows through");
    set.clearFilter();
}

void filterRaw(benchmark::State& state)
{
    const RawRows& rows = rawLoadedRows();
    // The column is taken by position, so it depends on f03 being the third column of the table.
    const int column = 2; // f03
    const std::string band = "20";
    std::vector<qint64> through;
    for (auto _ : state) {
        through.clear();
        for (qint64 row = 0; row < rows.rows(); ++row)
            if (rows.at(row, column) == band)
                through.push_back(row);
        // Marks the result as used, so the compiler cannot drop the loop as dead work.
        benchmark::DoNotOptimize(through.data());
    }
    if (through.size() != size_t(BenchData::RowCount / 4))
        state.SkipWithError("the filter let the wrong rows through");
}

} // namespace

// Each case runs five times and reports only its aggregates, in milliseconds.
BENCHMARK(loadOurs)->Name("load/ours")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(loadRaw)->Name("load/raw")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(sortOurs)->Name("sort/ours")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(sortRaw)->Name("sort/raw")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(filterOurs)->Name("filter/ours")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(filterRaw)->Name("filter/raw")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Parses the benchmark flags before any of the static setup below runs.
    benchmark::Initialize(&argc, argv);
    // Built and opened before the first benchmark, so no side pays for it.
    fixture();
    ourDatabase();
    loadedSet();
    rawDatabase();
    rawLoadedRows();
    // Each describeFloor call states what a raw baseline does and what it leaves out. printRatios
    // writes its summary only after every case has run.
    RatioReporter reporter;
    reporter.describeFloor("load", "one SELECT * through the C API, every value copied out as text",
                           "no typed values, no null kept apart from empty, no columns by name, no snapshot object");
    reporter.describeFloor("sort", "orders the positions of rows already in memory by f01, each value folded to ASCII "
                           "lower case once, then a stable sort of the folded texts",
                           "no typed values, no case folding beyond ASCII, no sort keys by column name, no bookmarks "
                           "kept through the change");
    reporter.describeFloor("filter", "keeps the positions of rows already in memory whose f03 text is \"20\"",
                           "no predicate through a record object, no columns by name, no current record kept");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
