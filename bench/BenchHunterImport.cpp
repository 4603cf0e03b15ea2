/*
 * Times importing ADIF files made by WriteOtherLoggerAdif into the hunter log. Ours runs
 * ImportHunterAdif on a keyed Database; the floor, insertRaw, parses the tags itself and writes
 * into a plain SQLite file holding the shipped schema's tables. Test files and log templates are
 * built once in scratch() before Initialize, and every timed run starts from a fresh copy. Pairs
 * cover 100,000 records, a larger size, the log's indexes, a log that already holds 100,000 rows,
 * and peak memory. The memory pair relaunches this program with --import-once, which main handles
 * before anything else.
 */
#include "OtherLoggerAdif.h"
#include "BenchData.h"
#include "Database.h"
#include "HunterImport.h"
#include "RatioReporter.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

namespace {

// The size of adifFile() and secondFile(), and the row count that every 100k check expects.
constexpr int RecordCount = 100000;
// The large import's size; KESTRELOG_BENCH_LARGE_RECORDS sets another, so that a profiler can
// compare two sizes at a pace it can run (its tasks then read "import-<size>").
const int LargeCount = [] {
    bool ok = false;
    const int records = qEnvironmentVariableIntValue("KESTRELOG_BENCH_LARGE_RECORDS", &ok);
    // A value that is not a number, or not above zero, falls back to 1,000,000.
    return ok && records > 0 ? records : 1000000;
}();

// One directory for every generated file, removed when the program exits.
QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

const QString& adifFile()
{
    // Written once on first use. A failure aborts, since no benchmark can run without the file.
    static const QString path = [] {
        const QString file = scratch().filePath("other.adi");
        if (!WriteOtherLoggerAdif(file, RecordCount))
            std::abort();
        return file;
    }();
    return path;
}

const QString& largeFile()
{
    static const QString path = [] {
        const QString file = scratch().filePath("large.adi");
        if (!WriteOtherLoggerAdif(file, LargeCount))
            std::abort();
        return file;
    }();
    return path;
}

// Other QSOs than adifFile()'s, for the import into a log that holds those.
const QString& secondFile()
{
    static const QString path = [] {
        const QString file = scratch().filePath("second.adi");
        if (!WriteOtherLoggerAdif(file, RecordCount, RecordCount))
            std::abort();
        return file;
    }();
    return path;
}

QString schema()
{
    // Read from the source tree at the directory the build passes in; an unreadable file gives an
    // empty schema.
    QFile file(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/zoldb.sql"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Returns -1 when the count cannot be read, which is never a valid row count.
qint64 rowsIn(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM tabellaqsohunter", -1, &statement, nullptr);
    const qint64 count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    return count;
}

// A log made as the program makes it, holding adifFile() when `filled`; made once, copied for
// every run.
const QString& logTemplate(bool filled)
{
    // Index 0 holds the empty log and index 1 the filled one; an empty path means that template
    // has not been built yet.
    static QString paths[2];
    QString& path = paths[filled ? 1 : 0];
    if (path.isEmpty()) {
        // The path is recorded before building, and any failure below aborts the program, so a
        // half-built template is never used.
        path = scratch().filePath(filled ? "filled.mdb" : "empty.mdb");
        Database db;
        if (!db.open(path, BenchData::key()) || !db.executeScript(schema()))
            std::abort();
        // The filled template holds adifFile() as stored by ImportHunterAdif, and every one of its
        // records must be stored.
        if (filled && ImportHunterAdif(db, adifFile()).stored != RecordCount)
            std::abort();
    }
    return path;
}

// Opening (key derivation included) and making the schema are outside the timing.
void importInto(benchmark::State& state, bool filled, const QString& path, int records)
{
    // Each iteration copies the template into a new directory, so every timed import starts from
    // the same log.
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString log = dir.filePath("zoldb.mdb");
        Database db;
        if (!QFile::copy(logTemplate(filled), log) || !db.open(log, BenchData::key())) {
            state.SkipWithError(qPrintable(db.lastError()));
            // One failed setup stops the remaining iterations.
            break;
        }
        state.ResumeTiming();

        // Between the pauses, only the import runs.
        const ImportResult result = ImportHunterAdif(db, path);

        state.PauseTiming();
        // stored counts this import's records only, so a filled log still expects `records`.
        if (!result.ok() || result.stored != records)
            state.SkipWithError("not every record was stored");
        db.close();
        state.ResumeTiming();
    }
}

void importOurs(benchmark::State& state)
{
    importInto(state, false, adifFile(), RecordCount);
}

// Imports the second file into the template that already holds adifFile().
void importIntoFullOurs(benchmark::State& state)
{
    importInto(state, true, secondFile(), RecordCount);
}

void importLargeOurs(benchmark::State& state)
{
    importInto(state, false, largeFile(), LargeCount);
}

// What our bulk import does with the kept calls: their insert trigger dropped for the loop, the
// calls counted once from the log at its end, and the trigger made again.
bool recountKeptCalls(sqlite3* db, const std::string& trigger)
{
    // Rebuilds the counts from the whole log, so rows held before the import are counted too. It
    // writes one row per distinct non-null callsign under 'callsign' and one per distinct non-null
    // worked value under 'worked', each with its number of uses. It then re-creates the trigger
    // from its saved text.
    return sqlite3_exec(db,
                        "DELETE FROM tabellaqsohunter_calls;"
                        "INSERT INTO tabellaqsohunter_calls (field, call, uses) SELECT 'callsign', callsign, "
                        "COUNT(*) FROM tabellaqsohunter WHERE callsign IS NOT NULL GROUP BY callsign;"
                        "INSERT INTO tabellaqsohunter_calls (field, call, uses) SELECT 'worked', worked, "
                        "COUNT(*) FROM tabellaqsohunter WHERE worked IS NOT NULL GROUP BY worked;",
                        nullptr, nullptr, nullptr)
        == SQLITE_OK
        && sqlite3_exec(db, trigger.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Saves the trigger's CREATE text from sqlite_master and then drops the trigger. It returns empty
// when there is no such trigger or the drop fails, and insertRaw treats an empty result as
// failure.
std::string setAsideInsertTrigger(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = "
                           "'tabellaqsohunter_calls_insert'", -1, &statement, nullptr);
    std::string trigger;
    if (sqlite3_step(statement) == SQLITE_ROW)
        trigger = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    if (!trigger.empty()
        && sqlite3_exec(db, "DROP TRIGGER tabellaqsohunter_calls_insert", nullptr, nullptr, nullptr) != SQLITE_OK)
        return {};
    return trigger;
}

// The shipped schema's indexes of the log, as statements.
QStringList logIndexes()
{
    // Matches each CREATE INDEX statement on tabellaqsohunter up to its semicolon. \b excludes
    // tables whose names merely begin with tabellaqsohunter, such as tabellaqsohunter_calls,
    // because '_' is a word character.
    static const QRegularExpression index(QStringLiteral("CREATE INDEX[^;]*ON tabellaqsohunter\\b[^;]*;"));
    QStringList statements;
    for (auto match = index.globalMatch(schema()); match.hasNext();)
        statements << match.next().captured(0);
    return statements;
}

// The least an importer can do: step from tag to tag over the bytes, keep the values of the
// tags it stores, and insert each record through one prepared statement; no duplicate test.
// As our bulk import, it sets the kept calls' insert trigger aside and counts them once.
// `indexed`: the log's indexes made after the inserts, as our bulk import makes them again.
bool insertRaw(sqlite3* db, const QString& path, bool indexed = false)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Reads the whole file into memory. Every value bound later points into these bytes, which
    // live until the function returns.
    const QByteArray bytes = file.readAll();
    // Tags[i] fills values[i]. Indexes 0 to 3 (call, date, time, band) are handled specially at
    // <EOR>; indexes 4 to 11 bind, in this order, to the placeholders after the band.
    static constexpr std::array<std::string_view, 12> Tags = {"CALL", "QSO_DATE", "TIME_ON", "BAND", "MODE",
                                                              "RST_SENT", "RST_RCVD", "QSL_SENT", "QSL_RCVD",
                                                              "COMMENT", "NAME", "QTH"};
    sqlite3_stmt* insert = nullptr;
    // Prepared before BEGIN. manager and credito are fixed to '' and 'N', which leaves 11
    // placeholders.
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, manager, "
                           "qsls, qslr, id_zol, nome, indirizzo, credito) "
                           "VALUES (?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, 'N')",
                           -1, &insert, nullptr)
        != SQLITE_OK)
        return false;
    // The trigger is set aside inside the transaction, so a rollback restores it as well; a log
    // without the trigger fails the whole import.
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    const std::string trigger = ok ? setAsideInsertTrigger(db) : std::string();
    ok = ok && !trigger.empty();
    std::array<std::string_view, Tags.size()> values{};
    // Clearing bit 0x20 turns ASCII lower-case letters into upper case, so "call" matches "CALL".
    // The second test accepts exact bytes, which digits need, since clearing the bit turns '0'
    // (0x30) into 0x10.
    auto sameName = [](std::string_view name, std::string_view tag) {
        if (name.size() != tag.size())
            return false;
        for (size_t i = 0; i < name.size(); ++i)
            if ((name[i] & ~0x20) != tag[i] && name[i] != tag[i])
                return false;
        return true;
    };
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    // Only the date and time digits are copied in for each record; the dashes, space, colon and
    // ":00" seconds stay as set here.
    char when[20] = "yyyy-MM-dd HH:mm:00";
    // Each pass finds the next '<' and reads a tag name up to ':' or '>'. A name that runs to the
    // end of the bytes stops the loop.
    while (ok && (p = static_cast<const char*>(std::memchr(p, '<', size_t(end - p))))) {
        const char* name = ++p;
        while (p < end && *p != ':' && *p != '>')
            ++p;
        if (p >= end)
            break;
        const std::string_view tag(name, size_t(p - name));
        // A tag without a length, such as <EOH> or <EOR>; only an <EOR> that has a QSO_DATE value
        // inserts a record.
        if (*p == '>') {
            if (sameName(tag, "EOR") && !values[1].empty()) {
                const std::string_view date = values[1], time = values[2];
                // QSO_DATE "20230115" becomes "2023-01-15" in place. TIME_ON "1234" fills hour 12
                // and minute 34; a time shorter than four characters gives 00:00.
                std::memcpy(when, date.data(), 4);
                std::memcpy(when + 5, date.data() + 4, 2);
                std::memcpy(when + 8, date.data() + 6, 2);
                std::memcpy(when + 11, time.size() >= 4 ? time.data() : "0000", 2);
                std::memcpy(when + 14, time.size() >= 4 ? time.data() + 2 : "00", 2);
                int column = 1;
                auto bind = [&](std::string_view v) {
                    sqlite3_bind_text(insert, column++, v.data(), int(v.size()), SQLITE_STATIC);
                };
                bind(values[0]);
                // 19 bytes: the text without its terminating NUL.
                sqlite3_bind_text(insert, column++, when, 19, SQLITE_STATIC);
                // Drops the band's last character, so "40M" binds as "40". An empty band stays
                // empty, since size() - 1 wraps around and substr clamps the count.
                bind(values[3].substr(0, values[3].size() - 1));
                for (size_t i = 4; i < values.size(); ++i)
                    bind(values[i]);
                ok = sqlite3_step(insert) == SQLITE_DONE;
                sqlite3_reset(insert);
                // Reset to empty views with a null data pointer, which sqlite3_bind_text binds as
                // NULL, so a tag missing from the next record never carries over this record's
                // value.
                values = {};
            }
            continue;
        }
        size_t length = 0;
        // Reads the digits after ':'. A type letter after a second colon is skipped by the search
        // for '>' below.
        while (++p < end && *p >= '0' && *p <= '9')
            length = length * 10 + size_t(*p - '0');
        p = static_cast<const char*>(std::memchr(p, '>', size_t(end - p)));
        if (!p)
            break;
        ++p;
        // Clamped, so a length that runs past the end takes only the bytes that remain.
        length = std::min(length, size_t(end - p));
        // The values of tags not in the list are skipped by their length, not scanned for '<'.
        for (size_t i = 0; i < Tags.size(); ++i)
            if (sameName(tag, Tags[i]))
                values[i] = std::string_view(p, length);
        p += length;
    }
    sqlite3_finalize(insert);
    // With indexed set and the inserts successful, the log's index statements run after all
    // inserts and before the calls are recounted.
    for (const QString& index : indexed && ok ? logIndexes() : QStringList())
        ok = sqlite3_exec(db, index.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // Skipped once anything has failed; the ROLLBACK then also restores the dropped trigger.
    ok = ok && recountKeptCalls(db, trigger);
    return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

// The floor: a plain file without key or index, the table as the shipped schema makes it.
sqlite3* openPlain(const QString& path)
{
    // Strips every CREATE INDEX statement from the schema and runs the rest unchanged; no key is
    // set.
    QString tables = schema();
    static const QRegularExpression index(QStringLiteral("CREATE INDEX[^;]*;"));
    tables.remove(index);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK
        || sqlite3_exec(db, tables.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

void importRawInto(benchmark::State& state, bool filled, const QString& path, int records, bool indexed = false)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        // A fresh plain file for each iteration, built with timing paused.
        sqlite3* db = openPlain(dir.filePath("raw.db"));
        // In the filled case, adifFile() goes in first and untimed, through the same floor and
        // without indexes.
        if (!db || (filled && !insertRaw(db, adifFile()))) {
            state.SkipWithError("cannot create the raw database");
            sqlite3_close(db);
            break;
        }
        state.ResumeTiming();

        const bool ok = insertRaw(db, path, indexed);

        state.PauseTiming();
        // Counts the rows in the table rather than the rows reported, so a filled log must also
        // hold the earlier 100,000.
        if (!ok || rowsIn(db) != records + (filled ? RecordCount : 0))
            state.SkipWithError("not every record was stored");
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

void importRaw(benchmark::State& state)
{
    importRawInto(state, false, adifFile(), RecordCount);
}

void importIntoFullRaw(benchmark::State& state)
{
    importRawInto(state, true, secondFile(), RecordCount);
}

void importLargeRaw(benchmark::State& state)
{
    importRawInto(state, false, largeFile(), LargeCount);
}

void importIndexedRaw(benchmark::State& state)
{
    importRawInto(state, false, adifFile(), RecordCount, true);
}

void importLargeIndexedRaw(benchmark::State& state)
{
    importRawInto(state, false, largeFile(), LargeCount, true);
}

void importIntoFullIndexedRaw(benchmark::State& state)
{
    importRawInto(state, true, secondFile(), RecordCount, true);
}

// The resident high-water mark of this process image. Not getrusage(): its peak carries over
// from the parent that forked the child.
long peakKibibytes()
{
    // Linux's per-process status file, whose VmHWM line gives the peak resident set.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // From "VmHWM:     1234 kB" this takes "1234": the text after the label, trimmed and split
        // at the space.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The child's side of importMemory: one import of adifFile() into a copy of the empty log, as
// when a user imports a file; prints the peak before and after it, in KiB, and the seconds.
int importOnceInChild(const QString& side, const QString& file, const QString& log)
{
    Database db;
    sqlite3* raw = nullptr;
    // The raw side creates its plain log itself at the given path, while ours opens the template
    // copy the parent made.
    if (side == QLatin1String("ours") ? !db.open(log, BenchData::key()) : !(raw = openPlain(log)))
        return 1;
    // The peak before the import already includes opening the log, Qt and the engine, so the
    // parent can subtract it.
    const long before = peakKibibytes();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = side == QLatin1String("ours") ? ImportHunterAdif(db, file).stored == RecordCount
                                                  : insertRaw(raw, file);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    // One line, "before peak seconds", which the parent splits at spaces into exactly three
    // figures.
    std::cout << before << ' ' << peakKibibytes() << ' ' << taken.count() << std::endl;
    // On the ours side raw stays null, and closing a null handle does nothing.
    sqlite3_close(raw);
    return ok ? 0 : 1;
}

// Peak memory of an import of 100,000 records in a process of its own: the process's peak
// (resident set, Qt and the engine included) and its growth during the import, against the
// file's size.
void importMemory(benchmark::State& state, const char* side)
{
    // Measured once, since every ratio compares a peak with the size of this file.
    const double fileBytes = double(QFile(adifFile()).size());
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString log = dir.filePath("zoldb.mdb");
        // Only ours needs the template copy; the raw child creates its plain log at the same path.
        if (std::strcmp(side, "ours") == 0 && !QFile::copy(logTemplate(false), log)) {
            state.SkipWithError("cannot copy the log");
            break;
        }
        QProcess child;
        // Relaunches this executable, whose main passes the four arguments to importOnceInChild.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--import-once"), QString::fromLatin1(side), adifFile(), log});
        // Waits up to 600,000 ms. A timeout, a failing exit or output other than three figures
        // skips the run.
        const QList<QByteArray> figures = child.waitForFinished(600000) && child.exitCode() == 0
            ? child.readAllStandardOutput().trimmed().split(' ')
            : QList<QByteArray>();
        if (figures.size() != 3) {
            state.SkipWithError("the importing process failed");
            break;
        }
        // Converts the child's KiB figures to bytes.
        const double before = figures[0].toDouble() * 1024, peak = figures[1].toDouble() * 1024;
        // With UseManualTime, the reported time is the child's own import and not its start-up.
        state.SetIterationTime(figures[2].toDouble());
        state.counters["peak_MiB"] = peak / (1024 * 1024);
        // For example, a 150 MiB peak over a 30 MiB file gives 5; growth_x_file counts only what
        // the import added over the earlier peak.
        state.counters["peak_x_file"] = peak / fileBytes;
        state.counters["growth_x_file"] = (peak - before) / fileBytes;
    }
}

void importMemoryOurs(benchmark::State& state)
{
    importMemory(state, "ours");
}

void importMemoryRaw(benchmark::State& state)
{
    importMemory(state, "raw");
}

} // namespace

BENCHMARK(importOurs)->Name("import/ours")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(importRaw)->Name("import/raw")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
// Namespace-scope objects in one file are initialized in order, so this must stay above the
// registrations that use it. With the variable set to 250000, the tasks read "import-250000".
const std::string LargeTask = qEnvironmentVariableIsSet("KESTRELOG_BENCH_LARGE_RECORDS")
    ? "import-" + std::to_string(LargeCount) : std::string("import-1m");
// Under a profiler one run of a size serves.
const int LargeRepetitions = qEnvironmentVariableIsSet("KESTRELOG_BENCH_LARGE_RECORDS") ? 1 : 5;
// Import registrations run one iteration per repetition, because every iteration builds a fresh
// log.
BENCHMARK(importLargeOurs)->Name(LargeTask + "/ours")->Iterations(1)->Repetitions(LargeRepetitions)
    ->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(importLargeRaw)->Name(LargeTask + "/raw")->Iterations(1)->Repetitions(LargeRepetitions)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
// Ours against a floor that makes the log's indexes too, at both sizes: how much of ours' growth
// from the one to the other is the engine's making of indexes.
BENCHMARK(importOurs)->Name("import-indexed/ours")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(importIndexedRaw)->Name("import-indexed/raw")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(importLargeOurs)->Name(LargeTask + "-indexed/ours")->Iterations(1)->Repetitions(LargeRepetitions)
    ->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(importLargeIndexedRaw)->Name(LargeTask + "-indexed/raw")->Iterations(1)->Repetitions(LargeRepetitions)
    ->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(importMemoryOurs)->Name("import-memory/ours")->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(importMemoryRaw)->Name("import-memory/raw")->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(importIntoFullOurs)->Name("import-into-100k/ours")->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(importIntoFullRaw)->Name("import-into-100k/raw")->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
// Into a full log ours makes the indexes again over both files' rows: so does this floor.
BENCHMARK(importIntoFullOurs)->Name("import-into-100k-indexed/ours")->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(importIntoFullIndexedRaw)->Name("import-into-100k-indexed/raw")->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Handled before QCoreApplication and benchmark start-up: the child only imports and prints,
    // using paths the parent gives it.
    if (argc == 5 && std::strcmp(argv[1], "--import-once") == 0)
        return importOnceInChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                 QString::fromLocal8Bit(argv[4]));
    // Needed for applicationFilePath() in importMemory.
    QCoreApplication application(argc, argv);
    if (!scratch().isValid())
        return 1;
    // Builds both 100k files and both templates before any benchmark starts, so no run's setup
    // pays for them.
    adifFile();
    secondFile();
    logTemplate(false);
    logTemplate(true);
    std::cout << "ADIF file: " << QFile(adifFile()).size() << " bytes, " << RecordCount << " records\n";
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.describeFloor("import", "reads the file whole, steps from tag to tag, inserts each record through one "
                           "prepared statement in one transaction, sets the kept calls' insert trigger aside and "
                           "counts them once at the end, as our bulk import",
                           "no key (plain file), no indexes at all (ours drops and builds them again), no "
                           "duplicate test, no text decoding or field checks, no progress");
    reporter.describeFloor("-indexed", "the floor of import, then the log's seven indexes made by the shipped "
                           "schema's statements before the kept calls are counted, as our bulk import makes them again",
                           "no key (plain file), no duplicate test, no text decoding or field checks, no progress");
    reporter.describeFloor("import-into-100k", "the floor of import, into a plain table that holds the other "
                           "file's 100,000 rows already",
                           "no key (plain file), no indexes at all (ours makes them again over all 200,000 rows), "
                           "no duplicate test against the rows held, no text decoding or field checks, no progress");
    reporter.describeFloor("import-into-100k-indexed", "the floor of import-into-100k, then the log's seven indexes "
                           "made over all 200,000 rows before the kept calls are counted, as ours makes them again",
                           "no key (plain file), no duplicate test against the rows held, no text decoding or field "
                           "checks, no progress");
    reporter.describeFloor("import-memory", "the floor of import, in a process of its own; the time is that "
                           "process's import alone",
                           "as for import");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
