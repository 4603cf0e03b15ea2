// Start-up's opening of the two databases on a log of 10^6 QSOs: a file this program closed
// cleanly gets the quick check, one from outside the full integrity check, told as it runs to
// an observer that takes events as start-up's notice does. The second may cost no more than
// three times the first.
#include "Database.h"
#include "DatabaseConnections.h"
#include "RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iostream>

#include <sys/stat.h>

namespace {

constexpr int Qsos = 1000000;

QString schema(const char* name)
{
    QFile file(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool makeDatabases()
{
    QDir().mkpath(QFileInfo(LogsDatabasePath()).absolutePath());
    Database references;
    if (!references.open(ReferencesDatabasePath(), DatabasePassword()) || !references.executeScript(schema("abbeys.sql"))
        || !references.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                              "INSERT INTO tabellaabbazie (id_zol, nome, comune, provincia) SELECT "
                                              "printf('PM%04d', i), 'Abbazia ' || i, 'Revello', 'CN' FROM n")))
        return false;
    // QSOs as a station logs them: repeated calls and references, every index and the kept
    // calls' triggers filled as the program's saves fill them.
    Database logs;
    return logs.open(LogsDatabasePath(), DatabasePassword()) && logs.executeScript(schema("zoldb.sql"))
        && logs.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, manager, qsls, qslr, id_zol, "
            "nome, indirizzo, credito, worked) SELECT 'IK' || (i % 30000) || 'HUN', "
            "strftime('%Y-%m-%d %H:%M:00', '2015-01-01', '+' || (i / 2 * 170) || ' seconds'), '20', 'SSB', '59', "
            "'59', '', 'N', CASE WHEN i % 3 THEN 'N' ELSE 'Y' END, printf('LB%04d', i % 2000 + 1), "
            "'Abbazia di Santa Maria numero ' || (i % 2000), 'Comune ' || (i % 2000) || ' [MI]', "
            "CASE WHEN i % 5 THEN 'N' ELSE 'Y' END, CASE WHEN i % 7 = 0 THEN 'IK' || (i % 900) || 'SWL' ELSE '' END "
            "FROM n").arg(Qsos - 1));
}

// Each run opens both connections afresh, as a start does. The log is remembered as closed
// cleanly after each run, as the program's close remembers it; for a file from outside its
// status is changed first, as another program's write changes it.
void startUp(benchmark::State& state, bool fromOutside)
{
    const QByteArray log = QFile::encodeName(LogsDatabasePath());
    for (auto _ : state) {
        state.PauseTiming();
        LogsConnection().close();
        ReferencesConnection().close();
        struct stat status {};
        if (fromOutside && (::stat(log.constData(), &status) != 0 || ::chmod(log.constData(), status.st_mode & 07777) != 0)) {
            state.SkipWithError("cannot change the log's status");
            break;
        }
        if (ClosedCleanly(LogsDatabasePath()) == fromOutside) {
            state.SkipWithError("the log is not taken for what this side measures");
            break;
        }
        int told = 0;
        const Database::CheckObserver kept = Database::setCheckObserver([&told](const Database::CheckProgress&) {
            ++told;
            QCoreApplication::processEvents();
        });
        state.ResumeTiming();

        const OpenConnectionsResult opened = OpenConnections();

        state.PauseTiming();
        Database::setCheckObserver(kept);
        if (fromOutside && told < 3) {
            state.SkipWithError("the full check told nothing of its progress");
            break;
        }
        state.ResumeTiming();

        state.PauseTiming();
        if (!opened.ok()) {
            state.SkipWithError(qPrintable(opened.failures.front().reason));
            break;
        }
        RememberCleanClose();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("KESTRELOG_HOME", home.filePath("program").toLocal8Bit());
    qputenv("HOME", home.filePath("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("home/.config").toLocal8Bit());
    QCoreApplication app(argc, argv);
    if (!makeDatabases()) {
        std::cerr << "cannot make the benchmark's databases\n";
        return 1;
    }
    // The first start of a new file takes it for one from outside; from then on it is the program's.
    if (!OpenConnections().ok())
        return 1;
    RememberCleanClose();
    std::cout << "log: " << Qsos << " QSOs, " << (QFileInfo(LogsDatabasePath()).size() >> 20) << " MB\n";

    benchmark::RegisterBenchmark("startup check 1e6 QSOs/ours", startUp, true)
        ->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("startup check 1e6 QSOs/raw", startUp, false)
        ->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.comparison("startup check 1e6 QSOs",
                        "start-up on a log it closed cleanly (quick check); ours is the same log from outside (full "
                        "integrity check); the goal is a ratio of at most 3");
    reporter.describeFloor("startup check", "OpenConnections() on both databases: key derivation, layout check, the "
                           "engine's check of each file", "nothing of the windows, the upgrade or the settings' load");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
