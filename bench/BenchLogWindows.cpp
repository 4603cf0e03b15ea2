#include "ClassAB.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "FormAttivatore.h"
#include "FormHunter.h"
#include "Transaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

// The log windows opened over logs of a real station's size, offscreen, through the windows'
// own code: from the window being made to the first moment the user can work in it, with
// the hunter log's deferred load (its 200 ms timer included) and the first paint.

namespace {

constexpr int HunterQsos = 100000;
constexpr int HunterCalls = 30000;
constexpr int ActivationQsos = 10000;
// The hunter log's load waits this long before it reads the log, so the window shows first.
constexpr double DeferredLoadMs = 200;

QString schema(const char* name)
{
    QFile file(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool makeDatabase(const QString& path, const char* schemaFile)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    Database db;
    return db.open(path, DatabasePassword()) && db.executeScript(schema(schemaFile));
}

QString call(int n)
{
    static const char* const prefixes[] = {"IK", "IZ", "IW", "I", "DL", "F", "EA", "ON", "HB9", "OE"};
    return QString::fromLatin1(prefixes[n % 10]) + QString::number(n % 10) + QChar(u'A' + n % 26)
        + QChar(u'A' + (n / 26) % 26) + QChar(u'A' + (n / 676) % 26);
}

QString when(int n)
{
    // A few QSOs a day over some years, some of them in the same minute.
    const QDateTime at = QDateTime(QDate(2015, 1, 1), QTime(0, 0), Qt::UTC).addSecs(qint64(n / 2) * 1700);
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:00"));
}

bool fillLogs()
{
    Database& logs = LogsConnection();
    Transaction transaction(logs);
    for (int n = 0; n < HunterQsos; ++n) {
        const QString reference = QStringLiteral("LB%1").arg(n % 2000 + 1, 4, 10, QLatin1Char('0'));
        if (!logs.execute(QStringLiteral("INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, "
                                         "manager, qsls, qslr, id_zol, nome, indirizzo, credito, worked) VALUES "
                                         "(?, ?, '20', 'SSB', '59', '59', '', 'N', ?, ?, ?, ?, ?, '')"),
                          {call(n % HunterCalls), when(n), n % 3 ? "N" : "Y", reference,
                           QStringLiteral("Abbazia di Santa Maria numero %1").arg(n % 2000),
                           QStringLiteral("Comune %1 [MI]").arg(n % 2000), n % 5 ? "N" : "Y"}))
            return false;
    }
    for (int n = 0; n < ActivationQsos; ++n) {
        if (!logs.execute(QStringLiteral("INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso, banda, modo, "
                                         "rsts, rstr, qsls, qslr, nome, indirizzo) VALUES "
                                         "('LB0001', 'IK2XYZ', ?, ?, '40', 'CW', '599', '599', 'N', 'N', ?, ?)"),
                          {call(n), when(n), QStringLiteral("Mario"), QStringLiteral("Milano (MI)")}))
            return false;
    }
    return transaction.commit();
}

void waitUntil(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void hunterLogLoad(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto* window = new FormHunter;
        // The deferred load's timer starts at the end of the window's construction.
        const qint64 made = clock.nsecsElapsed();
        window->show();
        state.counters["shown_ms"] = double(clock.nsecsElapsed()) / 1e6;
        waitUntil([window] { return window->RSHunter != nullptr; });
        const qint64 loaded = clock.nsecsElapsed();
        QCoreApplication::processEvents();
        const qint64 usable = clock.nsecsElapsed();
        state.counters["paint_ms"] = double(usable - loaded) / 1e6;
        state.SetIterationTime(double(usable) / 1e9);
        state.counters["made_ms"] = double(made) / 1e6;
        state.counters["after_timer_ms"] = double(usable - made) / 1e6 - DeferredLoadMs;
        if (window->RSHunter->recordCount() != HunterQsos)
            state.SkipWithError("the window did not load the whole log");
        state.PauseTiming();
        delete window;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void activationLogLoad(benchmark::State& state)
{
    ClassAB activation;
    activation.CALL_OM = QStringLiteral("IK2XYZ");
    activation.REF = QStringLiteral("LB0001");
    activation.LOG = QStringLiteral("IK2XYZ_LB0001");
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto* window = new FormAttivatore;
        const bool opened = window->open(activation);
        window->show();
        QCoreApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!opened || !window->logQuery() || window->logQuery()->recordCount() != ActivationQsos)
            state.SkipWithError("the window did not load the whole log");
        state.PauseTiming();
        delete window;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(hunterLogLoad)->Name("hunter log window, 100000 QSOs, to usable")->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(activationLogLoad)->Name("activation log window, 10000 QSOs, to usable")->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // The program folder, the settings and the desktop are the benchmark's own.
    qputenv("KESTRELOG_HOME", home.filePath("program").toLocal8Bit());
    qputenv("HOME", home.filePath("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("home/.config").toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!makeDatabase(LogsDatabasePath(), "zoldb.sql") || !makeDatabase(ReferencesDatabasePath(), "abbeys.sql")
        || !OpenConnections().ok() || !fillLogs()) {
        std::cerr << "cannot make the benchmark's logs: " << qPrintable(LogsConnection().lastError()) << "\n";
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LogsConnection().close();
    ReferencesConnection().close();
    return 0;
}
