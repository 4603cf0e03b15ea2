#include "BenchData.h"
#include "Database.h"
#include "RatioReporter.h"
#include "RecordSet.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

// Ours works on a loaded RecordSet; raw does the same through the C API, the way a
// program without snapshots would: a query that sorts or filters, its rows copied out.
namespace {

const char* SortedSql = "SELECT * FROM big ORDER BY f01 COLLATE NOCASE";
const char* FilteredSql = "SELECT * FROM big WHERE f03 = ?";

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

Database& ourDatabase()
{
    static Database db;
    if (!db.isOpen() && !db.open(fixture(), BenchData::key())) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError()));
        std::exit(1);
    }
    return db;
}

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

// Every value of the result as text, as the raw side's snapshot.
qint64 rawLoad(const char* sql, const char* parameter = nullptr)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(rawDatabase(), sql, -1, &statement, nullptr);
    if (parameter)
        sqlite3_bind_text(statement, 1, parameter, -1, SQLITE_STATIC);
    std::vector<std::string> values;
    qint64 rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            values.emplace_back(text ? text : "", size_t(sqlite3_column_bytes(statement, c)));
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(values.data());
    return rows;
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
        if (rawLoad("SELECT * FROM big") != BenchData::RowCount)
            state.SkipWithError("not every row was loaded");
    }
}

void sortOurs(benchmark::State& state)
{
    RecordSet& set = loadedSet();
    set.clearFilter();
    for (auto _ : state)
        set.setSort({{QStringLiteral("f01"), true}});
    set.clearSort();
}

void sortRaw(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rawLoad(SortedSql));
}

void filterOurs(benchmark::State& state)
{
    RecordSet& set = loadedSet();
    set.clearSort();
    const QString band = QStringLiteral("20");
    for (auto _ : state)
        set.setFilter([&band](const RecordSet::Record& r) { return r.text("f03") == band; });
    if (set.recordCount() != BenchData::RowCount / 4)
        state.SkipWithError("the filter let the wrong rows through");
    set.clearFilter();
}

void filterRaw(benchmark::State& state)
{
    for (auto _ : state) {
        if (rawLoad(FilteredSql, "20") != BenchData::RowCount / 4)
            state.SkipWithError("the filter let the wrong rows through");
    }
}

} // namespace

BENCHMARK(loadOurs)->Name("load/ours")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(loadRaw)->Name("load/raw")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(sortOurs)->Name("sort/ours")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(sortRaw)->Name("sort/raw")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(filterOurs)->Name("filter/ours")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(filterRaw)->Name("filter/raw")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Built and opened before the first benchmark, so no side pays for it.
    fixture();
    ourDatabase();
    loadedSet();
    rawDatabase();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
