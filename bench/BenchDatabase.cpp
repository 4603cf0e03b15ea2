/*
 * Times the program's Database against SQLCipher's C API on the same two jobs. The first inserts
 * BenchData's RowCount rows into a fresh keyed file in one transaction. The second runs the quick
 * integrity check on a prepared file. Both sides take the key, page settings and texts from
 * BenchData, and RatioReporter prints each pair's ratio after all runs.
 */
#include "BenchData.h"
#include "Database.h"
#include "RatioReporter.h"
#include "Transaction.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <iostream>

namespace {

// Returns -1 when the count cannot be read, which never matches RowCount.
qint64 rowsIn(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM big", -1, &statement, nullptr);
    const qint64 count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    return count;
}

// Opening (key derivation included) and creating the table are outside the timing:
// only the inserts and the commit count.
void insertOurs(benchmark::State& state)
{
    const auto& rows = BenchData::ourRows();
    const QString insert = BenchData::insert();
    for (auto _ : state) {
        // Makes a new directory and database in every iteration with timing paused, so each timed
        // run inserts into an empty table.
        state.PauseTiming();
        QTemporaryDir dir;
        Database db;
        if (!db.open(dir.filePath("ours.db"), BenchData::key()) || !db.execute(BenchData::createTable())) {
            state.SkipWithError(qPrintable(db.lastError()));
            // Breaks rather than continues, since a failed setup would fail every later iteration
            // the same way.
            break;
        }
        state.ResumeTiming();

        // All inserts go through one Transaction, matching insertAll's single BEGIN and COMMIT,
        // and the commit falls inside the timing.
        Transaction tx(db);
        for (const QVariantList& row : rows)
            db.execute(insert, row);
        tx.commit();

        // The row-count check and the close stay out of the timing.
        state.PauseTiming();
        const auto count = db.query(QStringLiteral("SELECT count(*) FROM big"));
        if (!count || count->value(0).toLongLong() != BenchData::RowCount)
            state.SkipWithError("not every row was stored");
        db.close();
        state.ResumeTiming();
    }
}

void insertRaw(benchmark::State& state)
{
    // Builds the shared texts before the loop, so no iteration pays for them.
    BenchData::rawValues();
    const QByteArray create = BenchData::createTable().toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        sqlite3* db = BenchData::openRaw(dir.filePath("raw.db"));
        if (!db || sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError("cannot create the raw database");
            // Closing a null handle does nothing in SQLite, so this line also covers a failed
            // open.
            sqlite3_close(db);
            break;
        }
        state.ResumeTiming();

        const bool ok = BenchData::insertAll(db);

        state.PauseTiming();
        if (!ok || rowsIn(db) != BenchData::RowCount)
            state.SkipWithError("not every row was stored");
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

// The check that start-up runs on the log: a file of RowCount rows, made once.
const QString& checkedFile()
{
    // Static, so the directory and its file last until exit and both quick-check sides read the
    // same file.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("checked.db"));
        sqlite3* db = BenchData::openRaw(file);
        const QByteArray create = BenchData::createTable().toUtf8();
        const bool ok = db && sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
            && BenchData::insertAll(db);
        sqlite3_close(db);
        // An empty path marks a failed build, and both sides test for it before opening.
        return ok ? file : QString();
    }();
    return path;
}

void quickCheckOurs(benchmark::State& state)
{
    // Opened once outside the loop, so each timed iteration covers only the check.
    Database db;
    if (checkedFile().isEmpty() || !db.open(checkedFile(), BenchData::key())) {
        state.SkipWithError("cannot make the checked database");
        return;
    }
    for (auto _ : state) {
        if (db.damage())
            state.SkipWithError(qPrintable(db.lastError()));
    }
}

void quickCheckRaw(benchmark::State& state)
{
    sqlite3* db = checkedFile().isEmpty() ? nullptr : BenchData::openRaw(checkedFile());
    if (!db) {
        state.SkipWithError("cannot make the checked database");
        return;
    }
    for (auto _ : state) {
        // The null callback ignores the rows the check returns; only the statement's status is
        // tested.
        if (sqlite3_exec(db, "PRAGMA quick_check(5)", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("the check failed");
    }
    sqlite3_close(db);
}

} // namespace

// No Iterations are set here, so the library chooses how many checks make up each of the seven
// repetitions.
BENCHMARK(quickCheckOurs)->Name("quickcheck/ours")->Repetitions(7)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(quickCheckRaw)->Name("quickcheck/raw")->Repetitions(7)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
// One iteration per repetition, since each iteration builds and fills a whole database.
BENCHMARK(insertOurs)->Name("insert/ours")->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(insertRaw)->Name("insert/raw")->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Built before the first benchmark, so no side pays for it.
    BenchData::ourRows();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.describeFloor("insert", "the same inserts through the C API in one transaction (key and table made "
                           "outside the timing)", "no bound-value conversion, no error texts, no transaction object");
    reporter.describeFloor("quickcheck", "PRAGMA quick_check(5) through the C API on the same file",
                           "no reading of the check's answer into a message");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
