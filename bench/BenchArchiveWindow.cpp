/*
 * Drives the award manager window over a master table of a million QSOs and times each step until
 * the grid has painted again. The logs and references databases are built from shipped schemas
 * under a temporary home, and one recursive SQL insert fills the master table. The window and its
 * grid are made once and shared by every "ours" benchmark. An event filter counts viewport paints,
 * and each step waits for that count to move. The raw side opens the same logs database read-only
 * through SQLite and times prepared statements.
 */
#include "Database.h"
#include "DatabaseConnections.h"
#include "FormManager.h"
#include "RatioReporter.h"
#include "ScriptedPrompts.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <iostream>

// The award manager's master QSO archive over 1,000,000 master QSOs, in the window: a search
// that matches every row until its first screen has painted, and Ctrl+End until the last row
// has. The platform is the environment's (QT_QPA_PLATFORM=xcb with an X server, or offscreen).
// The floor reads the same rows with raw prepared statements: the count and the first screen,
// or the last screen.

namespace {

// Every "ours" search must list exactly this many rows.
constexpr int MasterQsos = 1000000;
// Each raw screen query must return exactly this many rows.
constexpr int ScreenRows = 40;

QString schema(const char* name)
{
    // KESTRELOG_SOURCE_DIR joins the literal at compile time. A missing schema file yields an
    // empty script.
    QFile file(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool makeDatabase(const QString& path, const char* schemaFile)
{
    // mkpath also returns true when the folder already exists.
    QDir().mkpath(QFileInfo(path).absolutePath());
    Database db;
    return db.open(path, DatabasePassword()) && db.executeScript(schema(schemaFile));
}

// 2,000 expeditioners, 500 QSOs with each hunter, dates over fifteen years.
bool fillMaster()
{
    Database& logs = LogsConnection();
    // The recursive CTE counts i from 0 to MasterQsos - 1, one row each. i % 2000 picks the
    // expeditioner and its reference, and i / 2000 picks the hunter. So i = 2001 gives QX1EXP,
    // IK1HUN and LB0001.
    return logs.execute(QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
               "INSERT INTO tabellaqsototali (call_exp, call_hun, dataqso, banda, modo, id_zol) "
               "SELECT 'QX' || (i % 2000) || 'EXP', 'IK' || (i / 2000) || 'HUN', "
               "printf('20%02d-%02d-%02d 00:00:00', 10 + i % 15, 1 + i % 12, 1 + i % 28), '40', 'SSB', "
               "printf('LB%04d', i % 2000) FROM n")
                           .arg(MasterQsos - 1))
        .has_value();
}

// Paints of the grid, so a step is timed until its rows are on the screen.
class PaintCounter : public QObject {
public:
    // Callers read this before an action, then wait for it to move.
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returns the base result, so every paint still reaches the viewport.
        return QObject::eventFilter(watched, event);
    }
};

struct Archive {
    FormManager* window = nullptr;
    QTableView* grid = nullptr;
    PaintCounter counter;
};

Archive& archive()
{
    // Static, so the window is opened on the first call and every later call returns the same one.
    static Archive made;
    if (!made.window) {
        made.window = &FormManager::ShowManager();
        made.window->resize(1000, 700);
        // Waits for ActivationList to be set before the tabs and grid are touched. qWaitFor gives
        // up after its default timeout.
        QTest::qWaitFor([] { return made.window->ActivationList != nullptr; });
        made.window->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
        made.grid = made.window->findChild<QTableView*>(QStringLiteral("DataGridQsoT"));
        // The filter sits on the viewport because a table view paints its rows there, not on
        // itself.
        made.grid->viewport()->installEventFilter(&made.counter);
        // An unexposed window is reported, but the run goes on.
        if (!QTest::qWaitForWindowExposed(made.window))
            std::cerr << "the window was not exposed\n";
    }
    return made;
}

void untilPainted(Archive& a, int before)
{
    // Spins the event loop in slices of at most 5 ms, with no time limit, until at least one more
    // paint has come.
    while (a.counter.paints == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Every row matches: the expeditioner search with an empty box, or the hunter search on a part
// of every hunter's call.
void search(Archive& a, bool hunter)
{
    a.window->findChild<QRadioButton*>(hunter ? QStringLiteral("OptCALLHunter") : QStringLiteral("OptCALLExp"))
        ->setChecked(true);
    // The expeditioner box is emptied, and the hunter box gets "HUN", which every generated hunter
    // call contains.
    a.window->findChild<QLineEdit*>(hunter ? QStringLiteral("TextCallHun") : QStringLiteral("TextCallExp"))
        ->setText(hunter ? QStringLiteral("HUN") : QString());
    // Read just before the click, so only paints after it end the wait.
    const int before = a.counter.paints;
    QTest::mouseClick(a.window->findChild<QPushButton*>(QStringLiteral("Cmdsearch")), Qt::LeftButton);
    untilPainted(a, before);
}

void searchOurs(benchmark::State& state, bool hunter)
{
    Archive& a = archive();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        search(a, hunter);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // The search must have set a model and listed all MasterQsos rows.
        if (!a.grid->model() || a.grid->model()->rowCount() != MasterQsos)
            state.SkipWithError("the search did not span every row");
    }
    // Read once after the loop, so it reports the results' rowsHeld after the last iteration.
    state.counters["rows held"] = double(a.window->ArchiveSearchResults->rowsHeld());
}

void lastRowOurs(benchmark::State& state, bool hunter)
{
    Archive& a = archive();
    for (auto _ : state) {
        state.PauseTiming();
        search(a, hunter); // the end's block not yet read
        a.grid->setFocus();
        const int before = a.counter.paints;
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        // Success means the current row is MasterQsos - 1, which is 999999.
        QTest::keyClick(a.grid, Qt::Key_End, Qt::ControlModifier);
        untilPainted(a, before);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (a.grid->currentIndex().row() != MasterQsos - 1)
            state.SkipWithError("Ctrl+End did not reach the last row");
    }
    state.counters["rows held"] = double(a.window->ArchiveSearchResults->rowsHeld());
}

// The scroll bar dragged to the middle of the million rows, until they have painted.
void middleOurs(benchmark::State& state, bool hunter)
{
    Archive& a = archive();
    for (auto _ : state) {
        state.PauseTiming();
        search(a, hunter);
        const int before = a.counter.paints;
        QScrollBar* bar = a.grid->verticalScrollBar();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        // The slider is moved to half its maximum, then the wait lasts until a repaint.
        bar->setSliderPosition(bar->maximum() / 2);
        untilPainted(a, before);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        const int top = a.grid->rowAt(0);
        // The top row must be within 100 of 500000, so 499950 passes, and its first column must
        // read as a positive number.
        if (top < MasterQsos / 2 - 100 || top > MasterQsos / 2 + 100
            || a.grid->model()->index(top, 0).data().toLongLong() <= 0)
            state.SkipWithError("the middle rows were not shown");
    }
    state.counters["rows held"] = double(a.window->ArchiveSearchResults->rowsHeld());
}

sqlite3* openRaw()
{
    sqlite3* db = nullptr;
    const QByteArray file = QFile::encodeName(LogsDatabasePath());
    const QByteArray secret = DatabasePassword().toUtf8();
    // Built from the same constants Database uses, so this connection reads pages the way the
    // program does.
    const QByteArray pages = "PRAGMA cipher_compatibility = 3; PRAGMA cipher_page_size = " + QByteArray::number(Database::PageSize)
        + "; PRAGMA cache_size = -" + QByteArray::number(Database::CacheKibibytes) + ";";
    // sqlite3_close releases the handle even when open failed, since SQLite hands one back in that
    // case too.
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_key(db, secret.constData(), int(secret.size())) != SQLITE_OK
        || sqlite3_exec(db, pages.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Steps a statement to its end, reading every column as the grid would show it.
qint64 drain(sqlite3_stmt* statement)
{
    qint64 rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Every column is read as text, as the grid would show it.
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
        ++rows;
    }
    // Reset so the same prepared statement can be stepped again on the next call.
    sqlite3_reset(statement);
    return rows;
}

const char* condition(bool hunter)
{
    // LIKE '%%' matches every non-null call, as the empty expeditioner box does.
    return hunter ? " WHERE call_hun LIKE '%HUN%'" : " WHERE call_exp LIKE '%%'";
}

const char* order(bool hunter, bool reversed)
{
    // With `reversed`, the LIMIT rows are the last screen in reverse order, so no OFFSET over the
    // million rows is needed.
    if (hunter)
        return reversed ? " ORDER BY dataqso, call_hun, id" : " ORDER BY dataqso DESC, call_hun DESC, id DESC";
    return reversed ? " ORDER BY call_hun DESC, id_zol DESC, call_exp DESC, dataqso DESC, id DESC"
                    : " ORDER BY call_hun, id_zol, call_exp, dataqso, id";
}

void rawScreen(benchmark::State& state, bool hunter, bool last, bool middle = false)
{
    // One connection for every run, its page cache warm as the program's is.
    static sqlite3* const db = openRaw();
    if (!db) {
        state.SkipWithError("cannot open the raw database");
        return;
    }
    const std::string count = std::string("SELECT count(*) FROM tabellaqsototali") + condition(hunter);
    // For example, hunter with last gives "... WHERE call_hun LIKE '%HUN%' ORDER BY dataqso,
    // call_hun, id LIMIT 40". middle adds OFFSET 500000 to the normal order.
    const std::string screen = std::string("SELECT * FROM tabellaqsototali") + condition(hunter) + order(hunter, last)
        + " LIMIT " + std::to_string(ScreenRows) + (middle ? " OFFSET " + std::to_string(MasterQsos / 2) : "");
    sqlite3_stmt* counting = nullptr;
    sqlite3_stmt* reading = nullptr;
    sqlite3_prepare_v2(db, count.c_str(), -1, &counting, nullptr);
    sqlite3_prepare_v2(db, screen.c_str(), -1, &reading, nullptr);
    // One untimed pass warms the page cache before timing starts.
    drain(counting);
    drain(reading);
    for (auto _ : state) {
        // Only the first-screen case also counts, which gives one row. The last and middle screens
        // read just their 40 rows.
        if (!last && !middle && drain(counting) != 1)
            state.SkipWithError("count failed");
        if (drain(reading) != ScreenRows)
            state.SkipWithError("screen failed");
    }
    sqlite3_finalize(counting);
    sqlite3_finalize(reading);
}

} // namespace

// BENCHMARK_CAPTURE names each benchmark by its second argument and passes the rest to fn, with
// one iteration per repetition and five repetitions.
#define ARCHIVE_BENCH(fn, ...) \
    BENCHMARK_CAPTURE(fn, __VA_ARGS__)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit( \
        benchmark::kMillisecond)

// The "ours" side is timed by its own clocks (manual time), and the raw side over the whole
// iteration (real time).
ARCHIVE_BENCH(searchOurs, expeditioner, false)->Name("search to first screen, every expeditioner/ours")->UseManualTime();
ARCHIVE_BENCH(rawScreen, expeditioner, false, false)->Name("search to first screen, every expeditioner/raw")->UseRealTime();
ARCHIVE_BENCH(lastRowOurs, expeditioner, false)->Name("Ctrl+End to the last row, every expeditioner/ours")->UseManualTime();
ARCHIVE_BENCH(rawScreen, expeditioner_last, false, true)->Name("Ctrl+End to the last row, every expeditioner/raw")->UseRealTime();
ARCHIVE_BENCH(middleOurs, expeditioner, false)->Name("scroll bar dragged to the middle, every expeditioner/ours")->UseManualTime();
ARCHIVE_BENCH(rawScreen, expeditioner_middle, false, false, true)->Name("scroll bar dragged to the middle, every expeditioner/raw")->UseRealTime();
ARCHIVE_BENCH(searchOurs, hunter, true)->Name("search to first screen, every hunter newest first/ours")->UseManualTime();
ARCHIVE_BENCH(rawScreen, hunter, true, false)->Name("search to first screen, every hunter newest first/raw")->UseRealTime();
ARCHIVE_BENCH(lastRowOurs, hunter, true)->Name("Ctrl+End to the last row, every hunter newest first/ours")->UseManualTime();
ARCHIVE_BENCH(rawScreen, hunter_last, true, true)->Name("Ctrl+End to the last row, every hunter newest first/raw")->UseRealTime();

int main(int argc, char** argv)
{
    // A temporary program folder, HOME and config folder keep the user's own settings and logs out
    // of the run.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("KESTRELOG_HOME", home.filePath("program").toLocal8Bit());
    qputenv("HOME", home.filePath("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("home/.config").toLocal8Bit());
    // offscreen is used only when no platform is already chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedPrompts prompts; // the window's questions answered No, its notices OK
    // Any failure in making, opening or filling the databases stops the program with the logs
    // connection's last error.
    if (!makeDatabase(LogsDatabasePath(), "zoldb.sql") || !makeDatabase(ReferencesDatabasePath(), "abbeys.sql")
        || !OpenConnections().ok() || !fillMaster()) {
        std::cerr << "cannot make the benchmark's database: " << qPrintable(LogsConnection().lastError()) << "\n";
        return 1;
    }
    std::cout << "master table: " << MasterQsos << " QSOs; platform: " << qPrintable(QGuiApplication::platformName())
              << "\n";
    // The window is opened before the benchmarks, so its first show is never timed.
    archive();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // One description covers every raw benchmark here, so the group name is left empty.
    reporter.describeFloor("", "reads the same rows with raw prepared statements: the count and the first screen, "
                           "or the last screen, every column as the grid would show it",
                           "no window, no grid, no model, no paint");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    // The window goes before the connections it read through are closed.
    delete WindowRegistry::existing<FormManager>();
    LogsConnection().close();
    ReferencesConnection().close();
    return 0;
}
