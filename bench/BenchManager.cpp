#include "ActivationConsistency.h"
#include "ArchiveResults.h"
#include "BenchData.h"
#include "Database.h"
#include "ExpeditionerImport.h"
#include "LogCheck.h"
#include "ManagerWorkbook.h"
#include "RatioReporter.h"
#include "RecordSet.h"
#include "Workbook.h"
#include "WorkbookReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <unordered_map>

// The award manager at a real award's size: a master table of 10^6 QSOs and 2,000 activations.
namespace {

constexpr int MasterQsos = 1000000;
constexpr int Activations = 2000;
constexpr int FileQsos = 5000;
constexpr int HunterQsos = 50000;
constexpr int References = 10000;

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QString schema()
{
    QFile file(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/zoldb.sql"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

std::string reference(int i)
{
    char text[8];
    std::snprintf(text, sizeof text, "LB%04d", i % 10000);
    return text;
}

// The master table and the activation list, filled once through the raw API.
const QString& awardDatabase()
{
    static const QString path = [] {
        const QString file = scratch().filePath("zoldb.mdb");
        sqlite3* db = BenchData::openRaw(file);
        const QByteArray tables = schema().toUtf8();
        if (!db || sqlite3_exec(db, tables.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* qso = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO tabellaqsototali (call_exp, call_hun, dataqso, banda, modo, id_zol) "
                               "VALUES (?, ?, ?, '40', 'SSB', ?)", -1, &qso, nullptr);
        for (int i = 0; i < MasterQsos; ++i) {
            const int activation = i % Activations;
            const std::string exp = "QX" + std::to_string(activation) + "EXP";
            const std::string hun = "IK" + std::to_string(i / Activations) + "HUN";
            char date[20];
            std::snprintf(date, sizeof date, "20%02d-%02d-%02d 00:00:00", 10 + i % 15, 1 + i % 12, 1 + i % 28);
            const std::string ref = reference(activation);
            sqlite3_bind_text(qso, 1, exp.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(qso, 2, hun.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(qso, 3, date, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(qso, 4, ref.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(qso);
            sqlite3_reset(qso);
        }
        sqlite3_finalize(qso);
        sqlite3_stmt* activation = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO tabellaattivazioni (id_zol, nome, comune, attivatore, data, attivata, "
                               "residente) VALUES (?, 'Abbazia', 'Comune', ?, '2024-05-12 00:00:00', 'Y', 'N')",
                           -1, &activation, nullptr);
        for (int a = 0; a < Activations; ++a) {
            const std::string ref = reference(a);
            // Every tenth activation lists a second expeditioner, every hundredth has no QSO of its own.
            std::string calls = (a % 100 == 0 ? "QX9NONE" : "QX" + std::to_string(a) + "EXP");
            if (a % 10 == 0)
                calls += " * QX" + std::to_string(a) + "TWO";
            sqlite3_bind_text(activation, 1, ref.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(activation, 2, calls.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(activation);
            sqlite3_reset(activation);
        }
        sqlite3_finalize(activation);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
        sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return file;
    }();
    return path;
}

// The reference list, every code of the activations and more.
const QString& referenceDatabase()
{
    static const QString path = [] {
        const QString file = scratch().filePath("abbeys.mdb");
        QFile shipped(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/abbeys.sql"));
        sqlite3* db = BenchData::openRaw(file);
        if (!db || !shipped.open(QIODevice::ReadOnly)
            || sqlite3_exec(db, shipped.readAll().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO tabellaabbazie (id_zol, nome, comune) VALUES (?, 'Abbazia', 'Comune')", -1,
                           &insert, nullptr);
        for (int r = 0; r < References; ++r) {
            const std::string ref = reference(r);
            sqlite3_bind_text(insert, 1, ref.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return file;
    }();
    return path;
}

// One hunter's log of every kind of QSO: in the master table, with another expeditioner, at
// an unknown reference, at a known one never activated.
struct HunterQso {
    std::string call, reference;
};
const std::vector<HunterQso>& hunterQsos()
{
    static const std::vector<HunterQso> qsos = [] {
        std::vector<HunterQso> made;
        for (int j = 0; j < HunterQsos; ++j) {
            const int a = j % Activations;
            switch (j % 4) {
            case 0: made.push_back({"QX" + std::to_string(a) + "EXP", reference(a)}); break;
            case 1: made.push_back({"QX" + std::to_string(a) + "OTHER", reference(a)}); break;
            case 2: made.push_back({"QX" + std::to_string(a) + "EXP", "XX" + std::to_string(a)}); break;
            default: made.push_back({"QX" + std::to_string(a) + "EXP", reference(Activations + a)}); break;
            }
        }
        return made;
    }();
    return qsos;
}

const char* const Hunter = "IK7HUN";

const QString& hunterFile()
{
    static const QString path = [] {
        const QString file = scratch().filePath("IK7HUN_ZOLH.ADI");
        QString text = QStringLiteral("This file is created from ZOL program by Varrow <adif_ver:4>1.00\r\n<EOH>\r\n");
        for (const HunterQso& qso : hunterQsos()) {
            const QString call = QString::fromStdString(qso.call), ref = QString::fromStdString(qso.reference);
            text += QStringLiteral("<QSO_DATE:8>20240512<TIME_ON:4>1000<TIME_OFF:4>1000<CALL:%1>%2<MODE:3>SSB"
                                   "<BAND:3>40m<RST_SENT:2>59<RST_RCVD:2>59<QSL_SENT:1>N<QSL_RCVD:1>Y<COMMENT:%3>%4"
                                   "<QTH:5>Milan<NAME:7>Abbazia<EOR>\r\n\r\n")
                        .arg(call.size())
                        .arg(call)
                        .arg(ref.size())
                        .arg(ref);
        }
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            std::abort();
        out.write(text.toLatin1());
        return file;
    }();
    return path;
}

void hunterCheckOurs(benchmark::State& state)
{
    Database logs, refs;
    if (!logs.open(awardDatabase(), BenchData::key()) || !refs.open(referenceDatabase(), BenchData::key())) {
        state.SkipWithError("cannot open the databases");
        return;
    }
    for (auto _ : state) {
        const HunterRead read = ReadHunterAdif(hunterFile());
        const auto results = NewValidationResults();
        const CheckResult checked = CheckHunterLog(logs, refs, QString::fromLatin1(Hunter), read.buffer, *results);
        if (!checked.ok() || checked.total != HunterQsos || checked.credited != HunterQsos / 4)
            state.SkipWithError("unexpected check");
    }
}

// A copy of a keyed database without the key: the same tables, rows and indexes.
QString plainCopy(const QString& keyed, const QString& name)
{
    const QString file = scratch().filePath(name);
    sqlite3* db = BenchData::openRaw(keyed);
    const QByteArray attach = "ATTACH DATABASE '" + QFile::encodeName(file) + "' AS plain KEY ''";
    if (!db || sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_exec(db, "SELECT sqlcipher_export('plain')", nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_exec(db, "DETACH DATABASE plain", nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_close(db);
    sqlite3* plain = nullptr;
    if (sqlite3_open(QFile::encodeName(file).constData(), &plain) != SQLITE_OK
        || sqlite3_exec(plain, "ANALYZE", nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_close(plain);
    return file;
}

const QString& plainAwardDatabase()
{
    static const QString path = plainCopy(awardDatabase(), "zoldb-plain.db");
    return path;
}

const QString& plainReferenceDatabase()
{
    static const QString path = plainCopy(referenceDatabase(), "abbeys-plain.db");
    return path;
}

// The floor: the same five lookups in the same order through raw prepared statements on plain
// copies of the databases, each (expeditioner, reference) decided once, as ours decides it.
void hunterCheckRaw(benchmark::State& state)
{
    sqlite3* logs = nullptr;
    sqlite3* refs = nullptr;
    sqlite3_open(QFile::encodeName(plainAwardDatabase()).constData(), &logs);
    sqlite3_open(QFile::encodeName(plainReferenceDatabase()).constData(), &refs);
    const char* const statements[] = {
        "SELECT 1 FROM tabellaqsototali WHERE call_hun = ?1 AND id_zol = ?2 AND call_exp = ?3 LIMIT 1",
        "SELECT 1 FROM tabellaattivazioni WHERE id_zol = ?2 AND attivatore = ?3 AND residente = 'Y' LIMIT 1",
        "SELECT 1 FROM tabellaabbazie WHERE id_zol = ?2 LIMIT 1",
        "SELECT 1 FROM tabellaattivazioni WHERE id_zol = ?2 LIMIT 1",
        "SELECT 1 FROM tabellaqsototali WHERE call_hun = ?1 AND id_zol = ?2 LIMIT 1",
    };
    sqlite3_stmt* lookup[5] = {};
    for (int i = 0; i < 5; ++i)
        sqlite3_prepare_v2(i == 2 ? refs : logs, statements[i], -1, &lookup[i], nullptr);
    auto holds = [&](int i, const HunterQso& qso) {
        sqlite3_bind_text(lookup[i], 1, Hunter, -1, SQLITE_STATIC);
        sqlite3_bind_text(lookup[i], 2, qso.reference.c_str(), int(qso.reference.size()), SQLITE_STATIC);
        sqlite3_bind_text(lookup[i], 3, qso.call.c_str(), int(qso.call.size()), SQLITE_STATIC);
        const bool row = sqlite3_step(lookup[i]) == SQLITE_ROW;
        sqlite3_reset(lookup[i]);
        return row;
    };
    for (auto _ : state) {
        qint64 credited = 0;
        std::unordered_map<std::string, bool> decided;
        for (const HunterQso& qso : hunterQsos()) {
            const auto [known, added] = decided.try_emplace(qso.call + '\x1f' + qso.reference, false);
            if (added) {
                if (holds(0, qso) || holds(1, qso))
                    known->second = true;
                else if (holds(2, qso) && holds(3, qso))
                    benchmark::DoNotOptimize(holds(4, qso));
            }
            credited += known->second;
        }
        if (credited != HunterQsos / 4)
            state.SkipWithError("unexpected check");
    }
    for (sqlite3_stmt* statement : lookup)
        sqlite3_finalize(statement);
    sqlite3_close(logs);
    sqlite3_close(refs);
}

// An expeditioner's file as his activation log writes it.
QString expeditionerFile(int run)
{
    const QString path = scratch().filePath(QStringLiteral("QX%1RUN_LB9000.ADI").arg(run));
    QString text = QStringLiteral("This file is created from ZOL program by Varrow <adif_ver:4>1.00\r\n<EOH>\r\n");
    for (int i = 0; i < FileQsos; ++i) {
        const QString call = QStringLiteral("IK%1HUN").arg(i);
        text += QStringLiteral("<QSO_DATE:8>2024%1%2<TIME_ON:4>1000<TIME_OFF:4>1000<CALL:%3>%4<MODE:3>SSB<BAND:3>40m"
                               "<RST_SENT:2>59<RST_RCVD:2>59<QSL_SENT:1>N<QSL_RCVD:1>N<COMMENT:6>LB9000<QTH:5>Milan"
                               "<NAME:5>Mario<EOR>\r\n\r\n")
                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(call.size())
                    .arg(call);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    file.write(text.toLatin1());
    return path;
}

int& runNumber()
{
    static int run = 0;
    return run;
}

// Reading the file and storing it, as the window's import does once the manager has agreed.
void importOurs(benchmark::State& state)
{
    Database db;
    if (!db.open(awardDatabase(), BenchData::key())) {
        state.SkipWithError(qPrintable(db.lastError()));
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const int run = ++runNumber();
        const QString path = expeditionerFile(run);
        ActivationPlan plan;
        plan.reference = QStringLiteral("LB9000");
        plan.call = QStringLiteral("QX%1RUN").arg(run);
        plan.exists = run > 1;
        plan.attivatore = plan.call;
        plan.nome = plan.comune = QStringLiteral("Abbazia");
        plan.resident = QStringLiteral("N");
        state.ResumeTiming();

        const ExpeditionerRead read = ReadExpeditionerAdif(path, plan.reference);
        const ArchiveResult stored = StoreActivation(db, plan, read.buffer);

        state.PauseTiming();
        if (!stored.ok() || stored.archived != FileQsos)
            state.SkipWithError("not every QSO was archived");
        state.ResumeTiming();
    }
}

// The floor: the same inserts through one prepared statement in one transaction.
void importRaw(benchmark::State& state)
{
    sqlite3* db = BenchData::openRaw(awardDatabase());
    if (!db) {
        state.SkipWithError("cannot open the raw database");
        return;
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tabellaqsototali (call_exp, call_hun, dataqso, banda, modo, id_zol) "
                           "VALUES (?, ?, ?, '40', 'SSB', 'LB9000')", -1, &insert, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string exp = "QX" + std::to_string(++runNumber()) + "RAW";
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < FileQsos; ++i) {
            const std::string hun = "IK" + std::to_string(i) + "HUN";
            char date[20];
            std::snprintf(date, sizeof date, "2024-%02d-%02d 00:00:00", 1 + i % 12, 1 + i % 28);
            sqlite3_bind_text(insert, 1, exp.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, hun.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, date, -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("commit failed");
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// The activation check of the window's loader over every activation.
void checkActivations(benchmark::State& state)
{
    Database db;
    if (!db.open(awardDatabase(), BenchData::key())) {
        state.SkipWithError(qPrintable(db.lastError()));
        return;
    }
    const auto list = db.query(QStringLiteral("SELECT id_zol, attivatore FROM tabellaattivazioni ORDER BY id_zol"));
    for (auto _ : state) {
        const auto check = ActivationConsistency::load(db);
        qint64 warnings = 0;
        for (bool more = list->moveFirst(); more; more = list->moveNext())
            warnings += check->warning(list->text(0), list->text(1)).has_value();
        benchmark::DoNotOptimize(warnings);
        if (warnings != Activations / 100)
            state.SkipWithError("unexpected number of warnings");
    }
}

// The master QSO archive's search until its first block, what the grid shows first.
void archiveSearch(benchmark::State& state, ArchiveKey key, const QString& text)
{
    Database db;
    if (!db.open(awardDatabase(), BenchData::key())) {
        state.SkipWithError("no database");
        return;
    }
    ArchiveResults results(db, {key, {}, text});
    for (auto _ : state) {
        if (!results.requery() || results.isEmpty()) {
            state.SkipWithError("search failed");
            return;
        }
    }
    state.counters["rows shown"] = results.rowCount();
}

// An expeditioner's workbook of 100,000 QSOs in the layout the import reads.
const QString& expeditionerWorkbook()
{
    static const QString path = [] {
        const QString file = scratch().filePath("qx1abc_lb0001.xlsx");
        Workbook book(file);
        WorkbookStyle date;
        date.numberFormat = QStringLiteral("dd/mm/yyyy");
        bool ok = book.addSheet(QStringLiteral("Log"));
        const QDateTime start(QDate(2023, 4, 1), QTime(0, 0));
        for (int r = 0; ok && r < 100000; ++r)
            ok = book.writeDateTime(r, 0, start.addDays(r % 300), date) && book.writeText(r, 1, QStringLiteral("10:00"))
                && book.writeText(r, 2, QStringLiteral("20M")) && book.writeText(r, 3, QStringLiteral("SSB"))
                && book.writeText(r, 4, QStringLiteral("IK%1ABC/P").arg(r % 10000));
        if (!ok || !book.close())
            std::abort();
        return file;
    }();
    return path;
}

void workbookImportRead(benchmark::State& state)
{
    for (auto _ : state) {
        const ExpeditionerRead read = ReadExpeditionerWorkbook(expeditionerWorkbook(), QStringLiteral("LB0001"));
        if (read.buffer.size() != 100000)
            state.SkipWithError("rows lost");
    }
}

// The reader alone: what the import adds is the walk over the cells.
void workbookReaderOnly(benchmark::State& state)
{
    for (auto _ : state) {
        WorkbookReader reader;
        if (!reader.open(expeditionerWorkbook()))
            state.SkipWithError("cannot read");
    }
}

} // namespace

BENCHMARK(workbookImportRead)->Name("workbook import/ours")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(workbookReaderOnly)->Name("workbook import/raw")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(archiveSearch, every_expeditioner, ArchiveKey::ExpeditionerCall, QString())
    ->Name("archive search/expeditioner, every row")->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(archiveSearch, part_of_every_call, ArchiveKey::ExpeditionerCall, QStringLiteral("EXP"))
    ->Name("archive search/expeditioner, a part of every call")->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(archiveSearch, one_expeditioner, ArchiveKey::ExpeditionerCall, QStringLiteral("QX1999EXP"))
    ->Name("archive search/expeditioner, one of 2000")->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(archiveSearch, every_hunter, ArchiveKey::HunterCall, QStringLiteral("HUN"))
    ->Name("archive search/hunter, every row, newest first")->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK(importOurs)->Name("import/ours")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(importRaw)->Name("import/raw")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(hunterCheckOurs)->Name("hunter check/ours")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(hunterCheckRaw)->Name("hunter check/raw")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(checkActivations)->Name("activation check")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (!scratch().isValid())
        return 1;
    awardDatabase();
    referenceDatabase();
    // Copied before the imports below add their activations.
    plainAwardDatabase();
    plainReferenceDatabase();
    hunterFile();
    std::cout << "master table: " << MasterQsos << " QSOs, " << Activations << " activations; file: " << FileQsos
              << " QSOs; hunter log: " << HunterQsos << " QSOs\n";
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.describeFloor("hunter check", "the same five lookups in the same order through raw prepared statements "
                           "on plain copies of the databases, each (expeditioner, reference) decided once",
                           "no key, no error files, no result set, no progress");
    reporter.describeFloor("import", "the same inserts through one prepared statement in one transaction",
                           "no file read, no record checks, no duplicate test, no progress");
    reporter.describeFloor("workbook import", "the workbook reader alone over the same workbook",
                           "no walk over the cells, no rows made, no checks");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    return 0;
}
