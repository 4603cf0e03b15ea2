/*
 * Times the listener's ADIF import, the opening of its log window and its award counters, each
 * over a log of 100,000 heard QSOs. All of them share one scratch folder, which main sets as
 * KESTRELOG_HOME before the application is made. The ADIF file is written once before any
 * benchmark runs. freshProgram deletes both databases, makes them again from their shipped
 * scripts, reopens the connections and optionally fills the log. The SWL import is reported
 * against the hunter's import of the same file as its floor.
 */
#include "OtherLoggerAdif.h"
#include "BusyGuard.h"
#include "RatioReporter.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "FormSwl.h"
#include "HunterImport.h"
#include "LogWindowLoad.h"
#include "RecordSet.h"
#include "SwlImport.h"
#include "SwlScores.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iostream>

// The listener's log at real size: its ADIF import against the hunter's as its floor (whose own
// raw floor is bench_hunter_import's import/raw, over the same kind of file), the window opened
// over a large log, and the award counters (these two without a floor).
namespace {

// Record count of the ADIF file that both imports must store in full, and the row count
// freshProgram gives countScores.
constexpr int ImportRecords = 100000;
constexpr int LogRows = 100000;
// Rows repeat their call pair every CallPairs rows, so 100,000 rows hold 5,000 distinct "callsign"
// values, each pair used five times.
constexpr int CallPairs = 20000;

QTemporaryDir& scratch()
{
    // Static, so every benchmark and main share one folder for the databases, the DataFiles folder
    // and the ADIF file.
    static QTemporaryDir dir;
    return dir;
}

QString schema(const char* name)
{
    // Reads a shipped SQL script from the source tree; an unreadable file gives an empty script.
    QFile file(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

const QString& adifFile()
{
    // Built on first call and kept; main calls it before the benchmarks run, so the writing is
    // never timed, and a failed write aborts the run.
    static const QString path = [] {
        const QString file = scratch().filePath("other.adi");
        if (!WriteOtherLoggerAdif(file, ImportRecords))
            std::abort();
        return file;
    }();
    return path;
}

// The program's two databases in the program folder, the log filled with `rows` heard QSOs.
bool freshProgram(int rows)
{
    // Both connections are closed before their files are removed, so no open handle keeps the old
    // databases alive.
    LogsConnection().close();
    ReferencesConnection().close();
    QFile::remove(LogsDatabasePath());
    QFile::remove(ReferencesDatabasePath());
    // Each database is made from its own script with the program's password; a failure to open or
    // run the script ends the setup with false.
    for (const auto& [path, file] : {std::pair{LogsDatabasePath(), "zoldb.sql"}, {ReferencesDatabasePath(), "abbeys.sql"}}) {
        Database db;
        if (!db.open(path, DatabasePassword()) || !db.executeScript(schema(file)))
            return false;
    }
    if (!OpenConnections().ok())
        return false;
    Database& logs = LogsConnection();
    // All rows go in one transaction, committed at the end, so the fill is not paid once per row.
    logs.execute("BEGIN");
    static const char* const regions[] = {"LB", "PM", "TC", "VN", "SC"};
    for (int i = 0; i < rows; ++i) {
        // Example, i = 5: pair 5 gives "IQ0005" and "IK0005", date "2024-06-06 05:05:00", qslr "Y"
        // (5 % 3 is not 0), id_zol "LB0005" and credito "N". For pair 6000 the calls are "IQ1000"
        // and "IK1115" (1 * 977 + 138).
        const int pair = i % CallPairs;
        logs.execute("INSERT INTO tabellaqsohunter (callsign, worked, dataqso, banda, modo, rsts, rstr, manager, "
                     "qsls, qslr, id_zol, nome, indirizzo, credito) VALUES (?, ?, ?, '20', 'SSB', '59', '59', '', "
                     "'N', ?, ?, 'Abbazia', 'Town [MI]', ?)",
                     {QStringLiteral("IQ%1").arg(pair % 5000, 4, 10, QLatin1Char('0')),
                      QStringLiteral("IK%1").arg(pair / 5000 * 977 + pair % 977, 4, 10, QLatin1Char('0')),
                      QStringLiteral("2024-%1-%2 %3:%4:00")
                          .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                          .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                          .arg(i % 24, 2, 10, QLatin1Char('0'))
                          .arg(i % 60, 2, 10, QLatin1Char('0')),
                      i % 3 ? "Y" : "N", QStringLiteral("%1%2").arg(regions[i % 5]).arg(i % 10000, 4, 10, QLatin1Char('0')),
                      i % 4 ? "N" : "Y"});
    }
    // Success rests on the COMMIT alone.
    return logs.execute("COMMIT").has_value();
}

void importSwl(benchmark::State& state)
{
    // Parent for the BusyGuard, kept for the whole run.
    QWidget window;
    for (auto _ : state) {
        // Rebuilding the empty databases is left out of the time; only the import itself is
        // measured.
        state.PauseTiming();
        if (!freshProgram(0)) {
            state.SkipWithError("cannot make the databases");
            break;
        }
        state.ResumeTiming();
        ImportResult result;
        {
            // As the window's button runs it: one transaction, a busy guard stepped per record.
            BusyGuard busy(&window);
            // The guard lives only for the import, so its teardown is timed with it, as the button
            // would pay it.
            result = ImportSwlAdif(LogsConnection(), adifFile(), [&busy](qint64, qint64) { busy.step(); });
        }
        state.PauseTiming();
        // The check is untimed; a short count marks the run as failed instead of reporting a time.
        if (!result.ok() || result.stored != ImportRecords)
            state.SkipWithError("not every record was stored");
        state.ResumeTiming();
    }
}

// The floor: the same file into the same fresh log through the hunter's import, with no busy
// guard.
void importHunter(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!freshProgram(0)) {
            state.SkipWithError("cannot make the databases");
            break;
        }
        state.ResumeTiming();
        const ImportResult result = ImportHunterAdif(LogsConnection(), adifFile());
        state.PauseTiming();
        if (!result.ok() || result.stored != ImportRecords)
            state.SkipWithError("not every record was stored");
        state.ResumeTiming();
    }
}

// From making the window to its log loaded and shown, the 200 ms of its deferred load included.
void openWindow(benchmark::State& state)
{
    // The full log is built once, outside the loop, and every iteration opens a window over it.
    if (!freshProgram(LogRows)) {
        state.SkipWithError("cannot make the databases");
        return;
    }
    for (auto _ : state) {
        auto* window = new FormSwl;
        window->show();
        // Waits up to 5 ms at a time for events until the window's RSSWL is set, which covers the
        // deferred load.
        while (!window->RSSWL)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // Drains the events already queued so the window has also painted before the time stops.
        QApplication::processEvents();
        state.PauseTiming();
        // Deleting is not timed, so each iteration counts only the making, showing and loading.
        delete window;
        state.ResumeTiming();
    }
}

// The parts of the deferred load that read the database, as the window runs them: 0, the log
// in the order of the date index, counted and its first screenful read; 1 and 2, the call lists
// from the calls kept with the log (read at the first open of the run, then kept while no row
// changes: read here every time).
void loadParts(benchmark::State& state)
{
    if (!freshProgram(LogRows)) {
        state.SkipWithError("cannot make the databases");
        return;
    }
    // Rows read in case 0, as the window's first screenful.
    constexpr int Screenful = 40;
    // Indexed by state.range(0) - 1, so arguments 1 and 2 pick these two queries.
    static const char* const calls[] = {
        "SELECT call FROM tabellaqsohunter_calls WHERE field = 'callsign' AND call <> ''",
        "SELECT call FROM tabellaqsohunter_calls WHERE field = 'worked' AND call <> ''",
    };
    for (auto _ : state) {
        qint64 rows = 0;
        if (state.range(0) == 0) {
            // Ordered by dataqso and then by id.
            const auto log = OpenLogWindow(LogsConnection(), WindowedQuery{QStringLiteral("*"), QStringLiteral("tabellaqsohunter"),
                                                                  QString(), {},
                                                                  {{QStringLiteral("dataqso"), false}, {QStringLiteral("id"), false}}});
            // The screenful is read only when the count matches the log; otherwise rows stays 0
            // and the run fails below.
            if (log && log->recordCount() == LogRows)
                for (; rows < Screenful; ++rows)
                    benchmark::DoNotOptimize(log->recordAt(rows).text(0));
        } else if (const auto list = LogsConnection().query(QLatin1String(calls[state.range(0) - 1]))) {
            for (; rows < list->recordCount(); ++rows)
                benchmark::DoNotOptimize(list->recordAt(rows).text(0));
        }
        // Zero rows means the query failed or the log came back with the wrong count.
        if (rows == 0) {
            state.SkipWithError("the log or its calls were not read");
            break;
        }
    }
}

void countScores(benchmark::State& state)
{
    // Built once over ImportRecords rows, the same 100,000 as LogRows.
    if (!freshProgram(ImportRecords)) {
        state.SkipWithError("cannot make the databases");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CountSwlScores(LogsConnection(), state.range(0) ? QStringLiteral("PM") : QStringLiteral("ALL")));
}

} // namespace

// These names must match the names given to the reporter in main for the ratio to be paired.
BENCHMARK(importSwl)->Name("swl_import/100000/ours")->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(importHunter)->Name("hunter_import/100000")->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(openWindow)->Name("swl_window_open/100000")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
// DenseRange runs arguments 0, 1 and 2: the log and the two call lists.
BENCHMARK(loadParts)->Name("swl_load_query/100000")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(countScores)->Name("swl_count_scores/100000")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Without a scratch folder there is nowhere to put the databases or the file.
    if (!scratch().isValid())
        return 1;
    // Set before QApplication is made, so the program's database paths resolve into the scratch
    // folder.
    qputenv("KESTRELOG_HOME", scratch().path().toUtf8());
    // tools/bench runs it under xcb on an X server too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // DataFiles is made in the scratch folder before any benchmark runs.
    QDir().mkpath(scratch().filePath("DataFiles"));
    // Writes the ADIF file now so that no benchmark times it.
    adifFile();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // swl_import is reported as a ratio to hunter_import, its floor.
    reporter.floorRun("swl_import/100000", "hunter_import/100000");
    reporter.comparison("swl_import/100000", "hunter's import (ImportHunterAdif)");
    reporter.describeFloor("swl_import", "the hunter's import (ImportHunterAdif, the program's code) of the same file "
                           "into the same fresh log: one transaction, indexes and the kept calls' insert trigger set "
                           "aside and made again, duplicates looked up in memory, keyed by the call",
                           "no busy guard stepped per record; values bound from the file's bytes, where the "
                           "listener's import makes a QVariantList of QStrings per record, and keys its duplicates "
                           "by the reference read from the comment");
    // Results go through the reporter, which prints the ratios after all runs.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
