#include "ClassAB.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "FormAttivatore.h"
#include "FormHunter.h"
#include "FormManager.h"
#include "FormSwl.h"
#include "RatioReporter.h"
#include "RecordSet.h"
#include "ScriptedPrompts.h"
#include "Transaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <iostream>

// The log windows opened over logs of a real station's size, through the windows' own code:
// from the window being made to the first moment the user can work in it, with the deferred
// loads and the first paint. Offscreen unless QT_QPA_PLATFORM
// says otherwise; tools/bench runs it under xcb on an X server too, the figures that count.
// Each run starts with the log's connection opened afresh, so its page cache is cold, and
// reports what the heap holds more once the window is usable (page cache included) against
// the bytes of the log table's values, and what the process grew by and at most. The
// floor: a bare window whose grid shows the first rows of one LIMIT query on a connection of
// its own, opened afresh before its timing as ours is, read once the window has shown.

namespace {

constexpr int HunterQsos = 100000;
constexpr int HunterCalls = 30000;
constexpr int ActivationQsos = 100000;
constexpr int Activations = 100000;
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
    for (int n = 0; n < Activations; ++n) {
        if (!logs.execute(QStringLiteral("INSERT INTO tabellaattivazioni (id_zol, nome, comune, attivatore, data, attivata, "
                                         "Residente) VALUES (?, ?, 'Milano', 'IK2XYZ', '2020-05-01 00:00:00', 'SI', 'NO')"),
                          {QStringLiteral("LB%1").arg(n, 6, 10, QLatin1Char('0')), QStringLiteral("Abbazia %1").arg(n)}))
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

double statusMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// The bytes of the table's values, as the grid would show them.
double tableMb(const char* table)
{
    const auto columns = LogsConnection().columnNames(QString::fromLatin1(table));
    if (!columns || columns->isEmpty())
        return 0;
    QStringList lengths;
    for (const QString& column : *columns)
        lengths << QStringLiteral("COALESCE(LENGTH(%1), 0)").arg(column);
    const auto sum = LogsConnection().query(QStringLiteral("SELECT SUM(%1) FROM %2").arg(lengths.join(" + "), QLatin1String(table)));
    return sum && sum->moveFirst() ? sum->value(0).toDouble() / (1024 * 1024) : 0;
}

// What the heap holds now, the page cache included.
double heldMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

// One window from being made to usable: `usable` tells when its deferred load is done.
template <class Window>
void openWindow(benchmark::State& state, const char* table, qint64 rows,
                const std::function<Window*()>& make, const std::function<bool(Window*)>& usable,
                const std::function<RecordSet*(Window*)>& log)
{
    ScriptedPrompts prompts; // the manager's question is answered No
    const double table_mb = tableMb(table);
    for (auto _ : state) {
        state.PauseTiming();
        LogsConnection().close();
        LogsConnection().reopen();
        QCoreApplication::processEvents();
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        clear.close();
        const double before = statusMb("VmRSS:");
        const double heldBefore = heldMb();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        Window* window = make();
        window->show();
        waitUntil([&] { return usable(window); });
        QCoreApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.counters["held_mb"] = heldMb() - heldBefore;
        state.counters["held_x_table"] = (heldMb() - heldBefore) / table_mb;
        state.counters["grown_mb"] = statusMb("VmRSS:") - before;
        state.counters["peak_mb"] = statusMb("VmHWM:") - before;
        state.counters["table_mb"] = table_mb;
        state.PauseTiming();
        RecordSet* set = log(window);
        if (!set || set->recordCount() != rows) {
            state.SkipWithError("the window did not load the whole log");
        } else {
            // What a command that needs every row (a view, an export, the first save) then
            // waits for once, and what the heap holds with the whole log read.
            QElapsedTimer rest;
            rest.start();
            set->fetchAll();
            state.counters["rest_ms"] = double(rest.nsecsElapsed()) / 1e6;
            state.counters["held_all_mb"] = heldMb() - heldBefore;
        }
        delete window;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void hunterLogLoad(benchmark::State& state)
{
    openWindow<FormHunter>(
        state, "tabellaqsohunter", HunterQsos, [] { return new FormHunter; },
        [](FormHunter* w) { return w->RSHunter != nullptr; }, [](FormHunter* w) { return w->RSHunter; });
}

void swlLogLoad(benchmark::State& state)
{
    openWindow<FormSwl>(
        state, "tabellaqsohunter", HunterQsos, [] { return new FormSwl; },
        [](FormSwl* w) { return w->RSSWL != nullptr; }, [](FormSwl* w) { return w->RSSWL; });
}

void activationLogLoad(benchmark::State& state)
{
    ClassAB activation;
    activation.CALL_OM = QStringLiteral("IK2XYZ");
    activation.REF = QStringLiteral("LB0001");
    activation.LOG = QStringLiteral("IK2XYZ_LB0001");
    openWindow<FormAttivatore>(
        state, "tabellaqsoexp", ActivationQsos,
        [&] {
            auto* window = new FormAttivatore;
            window->open(activation);
            return window;
        },
        [](FormAttivatore*) { return true; },
        [](FormAttivatore* w) { return w->logQuery(); });
}

void managerGridLoad(benchmark::State& state)
{
    openWindow<FormManager>(
        state, "tabellaattivazioni", Activations, [] { return new FormManager; },
        [](FormManager* w) { return w->ActivationList && !w->findChild<QTimer*>("Timer1")->isActive(); },
        [](FormManager* w) { return w->ActivationList.get(); });
}

// The least a log window can do: a grid of its first screenful, read once the window shows.
void floorWindow(benchmark::State& state)
{
    for (auto _ : state) {
        // As ours, a connection opened afresh (cold cache, key derived) before the timing.
        state.PauseTiming();
        Database own;
        own.open(LogsDatabasePath(), DatabasePassword());
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        auto* window = new QTableView;
        auto* model = new QStandardItemModel(window);
        window->setModel(model);
        window->resize(1000, 700);
        window->show();
        bool loaded = false;
        bool filled = false;
        QTimer::singleShot(0, window, [&] {
            const auto rows = own.query(QStringLiteral("SELECT * FROM tabellaqsohunter ORDER BY dataqso DESC, id DESC LIMIT 200"));
            model->setColumnCount(rows ? rows->columnCount() : 0);
            for (bool more = rows && rows->moveFirst(); more; more = rows->moveNext()) {
                QList<QStandardItem*> row;
                for (int c = 0; c < rows->columnCount(); ++c)
                    row << new QStandardItem(rows->text(c));
                model->appendRow(row);
            }
            filled = rows && model->rowCount() == 200;
            loaded = true;
        });
        waitUntil([&] { return loaded; });
        QCoreApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        if (!filled)
            state.SkipWithError("the floor's grid did not get its 200 rows");
        delete window;
        own.close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

#define LOG_WINDOW(function, name)                                                                            \
    BENCHMARK(function)->Name(name)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseManualTime()   \
        ->Unit(benchmark::kMillisecond)
LOG_WINDOW(hunterLogLoad, "hunter log window, 100000 QSOs, to usable/ours");
LOG_WINDOW(swlLogLoad, "SWL log window, 100000 QSOs, to usable/ours");
LOG_WINDOW(activationLogLoad, "activation log window, 100000 QSOs, to usable/ours");
LOG_WINDOW(managerGridLoad, "award manager activation grid, 100000 activations, to usable/ours");
constexpr const char* FloorRun = "a grid of the first 200 rows/raw";
LOG_WINDOW(floorWindow, FloorRun);

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // The program folder, the settings and the desktop are the benchmark's own.
    qputenv("KESTRELOG_HOME", home.filePath("program").toLocal8Bit());
    qputenv("HOME", home.filePath("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("home/.config").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!makeDatabase(LogsDatabasePath(), "zoldb.sql") || !makeDatabase(ReferencesDatabasePath(), "abbeys.sql")
        || !OpenConnections().ok() || !fillLogs()) {
        std::cerr << "cannot make the benchmark's logs: " << qPrintable(LogsConnection().lastError()) << "\n";
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    for (const char* task : {"hunter log window, 100000 QSOs, to usable", "SWL log window, 100000 QSOs, to usable",
                             "activation log window, 100000 QSOs, to usable",
                             "award manager activation grid, 100000 activations, to usable"})
        reporter.floorRun(task, FloorRun);
    reporter.describeFloor("to usable", "makes a bare QTableView over a QStandardItemModel and shows it; once "
                           "the window has shown, reads on a connection of its own opened afresh before the timing "
                           "(cold cache, as ours), SELECT * FROM "
                           "tabellaqsohunter ORDER BY dataqso DESC, id DESC LIMIT 200 into one item per value and "
                           "paints; the same floor for every window, the activation and manager grids included",
                           "no count of the rows, no paged model, no other table (tabellaqsoexp, tabellaattivazioni), "
                           "no window layout, entry line, call lists, counters or menus");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    benchmark::Shutdown();
    LogsConnection().close();
    ReferencesConnection().close();
    return 0;
}
