/*
 * Makes synthetic logs of 100,000 and, unless KESTRELOG_BENCH_SMALL_ONLY is set, 1,000,000 rows in
 * a temporary home, then registers a pair of benchmarks for each window kind and step. "ours"
 * drives the program's own window through keys, actions and combo boxes; "raw" does the same work
 * through FloorModel under a bare QTableView on its own connection. In both, the time of a step
 * runs until a PaintCounter on the grid's viewport sees a new paint. Afterwards a done check
 * confirms the work, and the benchmark is skipped with an error if the check fails. main must set
 * the environment, build the references and logs and open the connections before it registers and
 * runs.
 */
#include "AdifExport.h"
#include "ClassAB.h"
#include "ClassOM.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "FormAttivatore.h"
#include "FormHunter.h"
#include "FormManager.h"
#include "FormSwl.h"
#include "LanguageText.h"
#include "RatioReporter.h"
#include "RecordSet.h"
#include "ScriptedPrompts.h"
#include "WindowRegistry.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <iostream>
#include <map>

// What a user does in the log windows and the award manager's activation grid once they are
// open, at 100,000 and 1,000,000 rows, each step timed until the grid has painted its result:
// the open to the first screen, Ctrl+End, the scroll bar dragged to the middle, a change of
// order and of view, a save, a save in the middle of the order into a window just opened
// (the hunter's log, which makes the new row current and shows it), an edit and a delete;
// and the ADIF export, a walk over every row from the last up. The floor of each step: a bare QTableView
// over a model of its own connection that counts the rows and reads the pages it paints by the
// same ORDER BY, doing the same work (a save one INSERT, a count and a repaint; the export the
// same file written from the rows read by one statement). The platform
// is the environment's; tools/bench runs it under xcb on an X server too, the figures that
// count. "held_x_table" is what the heap holds more than before the window opened, against
// the bytes of the table's values.

namespace {

// Row counts of the two log files; each is also part of the benchmarks' names.
constexpr int Small = 100000;
constexpr int Large = 1000000;
// Rows per page of the floor's model; each page is one LIMIT query.
constexpr int Page = 64;

// Hunter and Swl read the same table, as tableOf shows.
enum class Kind { Hunter, Swl, Activation, Manager };
enum class Step { Open, End, Middle, Order, View, Save, SaveMiddle, Edit, Delete, Export };

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Hunter: return "hunter log";
    case Kind::Swl: return "SWL log";
    case Kind::Activation: return "activation log";
    case Kind::Manager: return "manager activation grid";
    }
    // Not reached for any listed Kind; it is there so the function returns on every path.
    return "";
}

const char* stepName(Step step)
{
    switch (step) {
    case Step::Open: return "open to first screen";
    case Step::End: return "Ctrl+End";
    case Step::Middle: return "scroll bar to the middle";
    case Step::Order: return "change of order";
    case Step::View: return "change of view";
    case Step::Save: return "save";
    case Step::SaveMiddle: return "save in the middle, fresh window";
    case Step::Edit: return "edit";
    case Step::Delete: return "delete";
    case Step::Export: return "ADIF export";
    }
    return "";
}

QString schema(const char* name)
{
    // KESTRELOG_SOURCE_DIR is a build-time macro. An unreadable file gives an empty script.
    QFile file(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString logsFile(int rows)
{
    // The 100,000-row log sits at the program's own logs path; the large one sits beside it with a
    // ".large" suffix.
    return rows == Small ? LogsDatabasePath() : LogsDatabasePath() + QStringLiteral(".large");
}

bool makeLogs(int rows)
{
    // The folder is made first, so the database file can be created in a fresh temporary home.
    QDir().mkpath(QFileInfo(logsFile(rows)).absolutePath());
    Database db;
    // The recursive CTE counts i from 0 up to rows - 1, so every table gets exactly rows rows.
    const QString n = QString::number(rows - 1);
    // Hunter rows cycle through 30,000 calls and 2,000 references. The date advances 1,700 s for
    // each pair of rows, so two rows share each minute. Rows whose i is a multiple of 3 are
    // confirmed (qslr 'Y') and every 7th row has a worked call. For 1,000,000 rows, the last date
    // is 499,999 × 1,700 s, about 26.9 years after the start. The activation log gives every row
    // one reference and one operator, which the floor's WHERE selects. The manager's table gets
    // one row per padded reference.
    return db.open(logsFile(rows), DatabasePassword()) && db.executeScript(schema("zoldb.sql"))
        && db.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, manager, qsls, qslr, id_zol, "
            "nome, indirizzo, credito, worked) SELECT 'IK' || (i % 30000) || 'HUN', "
            "strftime('%Y-%m-%d %H:%M:00', '2015-01-01', '+' || (i / 2 * 1700) || ' seconds'), '20', 'SSB', '59', "
            "'59', '', 'N', CASE WHEN i % 3 THEN 'N' ELSE 'Y' END, printf('LB%04d', i % 2000 + 1), "
            "'Abbazia di Santa Maria numero ' || (i % 2000), 'Comune ' || (i % 2000) || ' [MI]', "
            "CASE WHEN i % 5 THEN 'N' ELSE 'Y' END, CASE WHEN i % 7 = 0 THEN 'IK' || (i % 900) || 'SWL' ELSE '' END "
            "FROM n").arg(n))
        && db.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr, nome, "
            "indirizzo) SELECT 'LB0001', 'IK2XYZ', 'IK' || (i % 30000) || 'HUN', "
            "strftime('%Y-%m-%d %H:%M:00', '2015-01-01', '+' || (i / 2 * 1700) || ' seconds'), '40', 'CW', '599', "
            "'599', 'N', 'N', 'Mario', 'Milano (MI)' FROM n").arg(n))
        && db.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO tabellaattivazioni (id_zol, nome, comune, attivatore, data, attivata, Residente) "
            "SELECT printf('LB%07d', i), 'Abbazia ' || i, 'Milano', 'IK2XYZ', '2020-05-01 00:00:00', 'SI', 'NO' "
            "FROM n").arg(n));
}

// The connection of the program on the file of that size, opened afresh: as the floor, which
// opens a connection of its own for each run of a step, ours starts with a page cache that
// holds nothing an earlier step read (a window opened at the program's start).
void useLogs(int rows)
{
    // Closes and reopens the program's own connection on the wanted file, so every later use of
    // LogsConnection reads this size.
    Database& logs = LogsConnection();
    logs.close();
    logs.open(logsFile(rows), DatabasePassword());
}

double heldMb()
{
    // A glibc heap count: bytes in use in the arenas plus bytes in mmap'd blocks. Memory released
    // back to the system does not count.
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

const char* tableOf(Kind kind)
{
    switch (kind) {
    case Kind::Hunter:
    case Kind::Swl: return "tabellaqsohunter";
    case Kind::Activation: return "tabellaqsoexp";
    case Kind::Manager: return "tabellaattivazioni";
    }
    return "";
}

// Measured once on a connection of its own: a read of every row through the program's
// connection would leave its page cache full of the table before each step.
double tableMb(Kind kind, int rows)
{
    // The cache is keyed by kind and size, so each pair is measured at most once per process;
    // Hunter and Swl share a table but are measured apart.
    static std::map<std::pair<Kind, int>, double> measured;
    if (const auto found = measured.find({kind, rows}); found != measured.end())
        return found->second;
    Database own;
    if (!own.open(logsFile(rows), DatabasePassword()))
        return 0;
    const auto columns = own.columnNames(QLatin1String(tableOf(kind)));
    if (!columns || columns->isEmpty())
        return 0;
    QStringList lengths;
    // Sums SQL LENGTH over every column of every row, counting NULL as 0. In SQLite that counts
    // the characters of text and of numbers in text form, so the result is an estimate of the
    // values' size, not of the file.
    for (const QString& column : *columns)
        lengths << QStringLiteral("COALESCE(LENGTH(%1), 0)").arg(column);
    const auto sum = own.query(
        QStringLiteral("SELECT SUM(%1) FROM %2").arg(lengths.join(" + "), QLatin1String(tableOf(kind))));
    const double mb = sum && sum->moveFirst() ? sum->value(0).toDouble() / (1024 * 1024) : 0;
    measured[{kind, rows}] = mb;
    return mb;
}

// Counts paint events on any object it is installed on and lets every event through unchanged.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Spins the event loop in slices of at most 5 ms until the paint count moves past before or 20
// seconds pass. A timeout raises no error, so the step just records the long wait.
void untilPainted(const PaintCounter& counter, int before)
{
    QElapsedTimer limit;
    limit.start();
    while (counter.paints == before && limit.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Before a step's timing: a view lays itself out on a timer after its current row is set and
// paints that on a later turn of the loop, which would otherwise fall into the step's time.
void settle()
{
    // Three turns let a timer-driven layout and its following paint run.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

// One of the program's windows, opened over the log of the size asked for.
struct Window {
    Kind kind = Kind::Hunter;
    QWidget* widget = nullptr;
    QTableView* grid = nullptr;
    PaintCounter counter;

    // Each kind's record set sits on a different member or accessor. The casts rely on kind
    // matching the window that openWindow made.
    RecordSet* log() const
    {
        switch (kind) {
        case Kind::Hunter: return static_cast<FormHunter*>(widget)->RSHunter;
        case Kind::Swl: return static_cast<FormSwl*>(widget)->RSSWL;
        case Kind::Activation: return static_cast<FormAttivatore*>(widget)->logQuery();
        case Kind::Manager: return static_cast<FormManager*>(widget)->ActivationList.get();
        }
        return nullptr;
    }
    bool usable() const
    {
        // The manager is taken as ready only when its list exists and its Timer1 has stopped; the
        // timer must exist, because findChild's result is used directly.
        if (kind == Kind::Manager)
            return log() && !widget->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive();
        return log() != nullptr;
    }
};

// Shows the window for w.kind, then waits until its log is usable and its grid has painted once.
void openWindow(Window& w)
{
    switch (w.kind) {
    case Kind::Hunter: w.widget = new FormHunter; break;
    case Kind::Swl: w.widget = new FormSwl; break;
    // The activation window needs a call, a reference and a log name before it can show its log;
    // these match the rows makeLogs wrote for it.
    case Kind::Activation: {
        ClassAB activation;
        activation.CALL_OM = QStringLiteral("IK2XYZ");
        activation.REF = QStringLiteral("LB0001");
        activation.LOG = QStringLiteral("IK2XYZ_LB0001");
        auto* window = new FormAttivatore;
        w.widget = window;
        window->open(activation);
        break;
    }
    case Kind::Manager: w.widget = new FormManager; break;
    }
    w.grid = w.widget->findChild<QTableView*>(w.kind == Kind::Manager ? QStringLiteral("DataGrid1")
                                                                       : QStringLiteral("DataGridQSO"));
    // Installed before show, so the very first paint of the grid is counted.
    w.grid->viewport()->installEventFilter(&w.counter);
    const int before = w.counter.paints;
    w.widget->show();
    QElapsedTimer limit;
    limit.start();
    // Up to 60 seconds for the log to load, then up to 20 more for its first paint.
    while (!w.usable() && limit.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    untilPainted(w.counter, before);
}

void closeWindow(Window& w)
{
    // Turning off delete-on-close keeps close from scheduling a deletion on top of the delete
    // below, so the widget is freed exactly once and right away.
    w.widget->setAttribute(Qt::WA_DeleteOnClose, false);
    w.widget->close();
    delete w.widget;
    w.widget = nullptr;
    QCoreApplication::processEvents();
}

template <class T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

// The date of the log's middle row, as makeLogs dates them.
QDateTime middleOf(int rows)
{
    // Row rows / 2 is dated as makeLogs dates i = rows / 2: for 100,000 rows, 25,000 × 1,700 s =
    // 42,500,000 s after 2015-01-01 00:00 UTC.
    return QDateTime(QDate(2015, 1, 1), QTime(0, 0), Qt::UTC).addSecs(qint64(rows / 2) / 2 * 1700);
}

// Puts a new QSO in the entry line, its reference accepted, ready for the save key.
void typeNewQso(Window& w, int n, ScriptedPrompts& prompts)
{
    // The counter is static, so it keeps counting across every run in the process and each call
    // made is new.
    static int saved = 0; // every save a QSO of its own, never one logged before
    const QString call = QStringLiteral("I%1N%2W").arg(n % 10).arg(++saved);
    // The activation entry takes only the call; the other logs also need a reference and its
    // confirmation.
    if (w.kind == Kind::Activation) {
        child<QLineEdit>(w.widget, "TextCall")->setText(call);
        return;
    }
    auto* reference = child<QLineEdit>(w.widget, "TextZOL");
    reference->setFocus();
    // A reference of its own: the listener's log takes each reference once.
    reference->setText(QStringLiteral("PM%1").arg(saved % 3000 + 1, 4, 10, QLatin1Char('0')));
    // The answer is queued before Return, so the question that follows the reference is met
    // without a person.
    prompts.answer(Prompts::Answer::Yes); // logged before: saved again all the same
    QTest::keyClick(reference, Qt::Key_Return);
    auto* box = child<QComboBox>(w.widget, w.kind == Kind::Hunter ? "ComboCallsign" : "CmbCallExp");
    box->setFocus();
    box->setEditText(call);
    // The listener's log also needs the call heard working, here a per-save call as well.
    if (w.kind == Kind::Swl)
        child<QComboBox>(w.widget, "CmbCallHunt")->setEditText(QStringLiteral("IK%1H").arg(saved));
}

// The widget that receives Ctrl+S for each kind; any kind not named, in practice the activation
// log, uses its call box.
QWidget* saveKeyTarget(Window& w)
{
    switch (w.kind) {
    case Kind::Hunter: return child<QWidget>(w.widget, "ComboCallsign");
    case Kind::Swl: return child<QWidget>(w.widget, "CmbCallExp");
    default: return child<QWidget>(w.widget, "TextCall");
    }
}

// One run of the program's window on one step. Only act and the wait for its paint go into
// SetIterationTime; setup and checks stay outside.
void oursStep(benchmark::State& state, Kind kind, int rows, Step step)
{
    useLogs(rows);
    ScriptedPrompts prompts;
    // Measured before heldBefore is taken, so what tableMb allocates is not counted as held by the
    // window.
    const double table = tableMb(kind, rows);
    Window w;
    w.kind = kind;
    const double heldBefore = heldMb();
    // A window opened afresh on a cold connection for every save, not one that earlier runs warmed.
    const bool fresh = step == Step::Open || step == Step::SaveMiddle;
    if (!fresh)
        openWindow(w);
    int n = 0;
    // Registered with one iteration and three repetitions, so this loop body runs once per call
    // and n is 1.
    for (auto _ : state) {
        ++n;
        state.PauseTiming();
        QElapsedTimer clock;
        if (step == Step::Open) {
            state.ResumeTiming();
            clock.start();
            openWindow(w);
            state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
            state.PauseTiming();
            // Accepts a record count at most 20 short of the rows made. A window that shows less
            // is reported as an error, not as a time.
            if (!w.log() || w.log()->recordCount() < rows - 20) {
                state.SkipWithError("the window did not show the log");
                break;
            }
            // Heap held above the level before opening, with the window still open, divided by the
            // table's value size.
            state.counters["held_x_table"] = (heldMb() - heldBefore) / table;
            closeWindow(w);
            state.ResumeTiming();
            continue;
        }
        if (step == Step::SaveMiddle) {
            // A reopened connection and a new window before each save, both while timing is
            // paused.
            useLogs(rows);
            openWindow(w);
        }
        QAbstractItemModel* model = w.grid->model();
        w.grid->setFocus();
        w.grid->scrollToTop();
        // Every step starts from row 1, at the column shown at x = 5 of the header, so the current
        // row is the same known one near the top.
        w.grid->setCurrentIndex(model->index(1, w.grid->horizontalHeader()->logicalIndexAt(5)));
        settle();
        // The count before the step, which Save, SaveMiddle and Delete compare against afterwards.
        const qint64 before = w.log() ? w.log()->recordCount() : 0;
        std::function<void()> act;
        std::function<bool()> done = [] { return true; };
        switch (step) {
        case Step::Open: break;
        case Step::End:
            act = [&] { QTest::keyClick(w.grid, Qt::Key_End, Qt::ControlModifier); };
            done = [&] { return w.grid->currentIndex().row() == model->rowCount() - 1; };
            break;
        case Step::Middle:
            // Half of the scroll bar's maximum. The check wants the top visible row within 100 of
            // the middle and its data already loaded.
            act = [&] { w.grid->verticalScrollBar()->setSliderPosition(w.grid->verticalScrollBar()->maximum() / 2); };
            done = [&] {
                const int top = w.grid->rowAt(0);
                return top > model->rowCount() / 2 - 100 && model->index(top, 0).data().isValid();
            };
            break;
        case Step::Order: {
            auto* orders = child<QComboBox>(w.widget, "ComboOrder");
            orders->setCurrentIndex(2); // by call
            // Odd n clicks ascending, even n descending; the check asks the database for the
            // matching smallest or largest call.
            act = [&, n] { QTest::mouseClick(child<QPushButton>(w.widget, n % 2 ? "CmdASC" : "CmdDESC"), Qt::LeftButton); };
            done = [&, n] {
                const QString first = w.log()->recordAt(0).text("callsign");
                const auto expected = LogsConnection().query(QStringLiteral("SELECT callsign FROM ") + QLatin1String(tableOf(kind))
                                                             + (n % 2 ? QStringLiteral(" ORDER BY callsign LIMIT 1")
                                                                      : QStringLiteral(" ORDER BY callsign DESC LIMIT 1")));
                // The first record must carry the expected call and the log must hold rows, so an
                // order that empties the grid does not pass.
                return expected && expected->moveFirst() && expected->text(0) == first && w.log()->rowsHeld() > 0;
            };
            break;
        }
        case Step::View: {
            auto* views = child<QComboBox>(w.widget, "ComboView");
            act = [views, n] {
                // setCurrentIndex does not emit activated, so the signal the window listens to is
                // emitted by hand.
                views->setCurrentIndex(n % 2 ? 1 : 2); // confirmed, not confirmed
                emit views->activated(views->currentIndex());
            };
            done = [&, n] {
                // Always the hunter table; View is registered only for the Hunter and Swl kinds,
                // which both read it.
                const auto expected = LogsConnection().query(QStringLiteral("SELECT COUNT(*) FROM tabellaqsohunter WHERE qslr = ?"),
                                                             {n % 2 ? "Y" : "N"});
                return expected && expected->moveFirst() && expected->value(0).toLongLong() == w.log()->recordCount()
                    && w.log()->rowsHeld() > 0;
            };
            break;
        }
        case Step::Save:
            typeNewQso(w, n, prompts);
            // Lets the reference's Return and the typed calls take effect before the timed Ctrl+S.
            QCoreApplication::processEvents();
            act = [&] { QTest::keyClick(saveKeyTarget(w), Qt::Key_S, Qt::ControlModifier); };
            done = [&] { return w.log()->recordCount() == before + 1; };
            break;
        case Step::SaveMiddle:
            typeNewQso(w, n, prompts);
            // Switches the entry to a typed date, so the date and time set below are the ones
            // saved instead of the clock's.
            child<QAction>(w.widget, "Toolbar1Button6")->trigger(); // the date typed, not the clock's
            child<QDateTimeEdit>(w.widget, "DTdata")->setDate(middleOf(rows).date());
            child<QLineEdit>(w.widget, "MaskUtc")->setText(middleOf(rows).toString(QStringLiteral("HH:mm")));
            QCoreApplication::processEvents();
            act = [&] { QTest::keyClick(saveKeyTarget(w), Qt::Key_S, Qt::ControlModifier); };
            // The new row current, selected and in sight, near the middle of the order.
            done = [&] {
                // Passes only when the new row is the current one, identified by its id being the
                // connection's last insert id. That row must also sit within 100 of the middle, be
                // the single selected row and have its centre inside the viewport.
                RecordSet* log = w.log();
                if (log->recordCount() != before + 1 || !log->hasCurrent()
                    || log->recordAt(log->absolutePosition()).value("id").toLongLong() != LogsConnection().lastInsertId())
                    return false;
                const int row = int(log->absolutePosition());
                const QModelIndexList selected = w.grid->selectionModel()->selectedRows();
                const QRect shown = w.grid->visualRect(model->index(row, 1));
                return row > rows / 2 - 100 && row < rows / 2 + 100 && selected.size() == 1
                    && selected.first().row() == row && shown.isValid()
                    && w.grid->viewport()->rect().contains(shown.center());
            };
            break;
        case Step::Edit:
            // Until the entry line has painted what it shows.
            for (QLineEdit* box : w.widget->findChildren<QLineEdit*>())
                box->installEventFilter(&w.counter);
            act = [&] { child<QAction>(w.widget, "mnu_edit")->trigger(); };
            done = [&] {
                auto* id = child<QLabel>(w.widget, "LabelID");
                // Passes when the ID label is absent or shows an id; it is cleared after each run,
                // so a later run has to fill it again.
                return !id || !id->text().isEmpty();
            };
            break;
        case Step::Delete:
            // The delete's question is answered in advance.
            prompts.answer(Prompts::Answer::Yes);
            act = [&] { child<QAction>(w.widget, "mnu_delete")->trigger(); };
            done = [&] { return w.log()->recordCount() == before - 1; };
            break;
        case Step::Export:
            act = [&] { child<QAction>(w.widget, "Toolbar1Button1")->trigger(); };
            // Passes once the window has shown a message beginning with language text 92; that
            // message is the one the floor's description calls the writer saying the file is
            // complete.
            done = [&] { return !prompts.asked().isEmpty() && prompts.last().text.startsWith(LanguageText(92)); };
            break;
        }
        // The count is taken just before timing resumes, so paints from setup do not end the wait.
        const int painted = w.counter.paints;
        state.ResumeTiming();
        clock.start();
        act();
        // The export's command returns when its file is written.
        if (step != Step::Export)
            untilPainted(w.counter, painted);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        // Checked after the time is recorded, so the check's own queries are never timed.
        if (!done()) {
            state.SkipWithError("the step did not do its work");
            break;
        }
        if (auto* id = child<QLabel>(w.widget, "LabelID"); id && step == Step::Edit)
            id->clear();
        prompts.clear();
        // Each SaveMiddle run closes its window, so the next run opens one afresh.
        if (step == Step::SaveMiddle)
            closeWindow(w);
        state.ResumeTiming();
    }
    // Only a window kept across runs is still open here; its heap and its held rows are reported
    // once, after the last run.
    if (w.widget) {
        state.counters["held_x_table"] = (heldMb() - heldBefore) / table;
        state.counters["rows_held"] = w.log() ? double(w.log()->rowsHeld()) : 0;
        closeWindow(w);
    }
}

// The floor's grid: the count, then the page of rows the view asks for, by LIMIT and OFFSET
// in the given order; a page past the middle by the reversed order from the other end, so the
// engine walks no row before it (as the last screen is read). One page held.
class FloorModel : public QAbstractTableModel {
public:
    // The constructor counts at once, with no WHERE; callers that need one requery again.
    FloorModel(Database& db, QString table, QString order) : m_db(db), m_table(std::move(table)), m_order(std::move(order))
    {
        requery();
    }
    // An empty order keeps the current one, but where is replaced on every call, so a caller must
    // pass the WHERE again each time.
    void requery(const QString& order = {}, const QString& where = {})
    {
        beginResetModel();
        if (!order.isEmpty())
            m_order = order;
        m_where = where;
        const auto counted = m_db.query(QStringLiteral("SELECT COUNT(*) FROM ") + m_table + m_where);
        m_count = counted && counted->moveFirst() ? counted->value(0).toInt() : 0;
        // LIMIT 0 gives the column count without reading any row.
        const auto columns = m_db.query(QStringLiteral("SELECT * FROM ") + m_table + QStringLiteral(" LIMIT 0"));
        m_columns = columns ? columns->columnCount() : 0;
        // Forgets the page held, so the next paint reads its rows under the new count, order and
        // filter.
        m_pageAt = -1;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_count; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_columns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const RecordSet* page = pageOf(index.row());
        return page ? page->recordAt(pageRow(index.row())).text(index.column()) : QVariant();
    }
    // Takes column 0 to be the id, since SELECT * puts the table's first column there.
    qint64 idAt(int row) const { return data(index(row, 0), Qt::DisplayRole).toLongLong(); }
    QString textAt(int row, const QString& column) const
    {
        const RecordSet* page = pageOf(row);
        return page ? page->recordAt(pageRow(row)).text(column) : QString();
    }

private:
    // Every key of the order the other way.
    static QString reversed(const QString& order)
    {
        QStringList keys;
        for (QString key : order.split(QLatin1Char(','))) {
            key = key.trimmed();
            if (key.endsWith(QLatin1String(" DESC")))
                keys << key.chopped(5);
            else
                keys << key + QStringLiteral(" DESC");
        }
        return keys.join(QStringLiteral(", "));
    }
    const RecordSet* pageOf(int row) const
    {
        // Rounds down to the page start: row 130 is in the page at 128.
        const int at = row / Page * Page;
        if (at != m_pageAt) {
            const int rows = std::min(Page, m_count - at);
            // A page starting past the middle is read in the reversed order from the far end. With
            // 100,000 rows, row 99,990 lies in the page at 99,968, which holds 32 rows, and its
            // OFFSET is 100,000 - 99,968 - 32 = 0.
            m_pageFromEnd = at > m_count / 2;
            m_pageRows = rows;
            m_page = m_db.query(QStringLiteral("SELECT * FROM ") + m_table + m_where + QStringLiteral(" ORDER BY ")
                                    + (m_pageFromEnd ? reversed(m_order) : m_order) + QStringLiteral(" LIMIT ? OFFSET ?"),
                                {rows, m_pageFromEnd ? m_count - at - rows : at});
            m_pageAt = at;
        }
        return m_page.get();
    }
    // A page read from the end is stored backwards. In the example above, row 99,990 is 22 rows
    // into its page, so it is read at index 32 - 1 - 22 = 9.
    qint64 pageRow(int row) const { return m_pageFromEnd ? m_pageRows - 1 - (row - m_pageAt) : row - m_pageAt; }

    Database& m_db;
    QString m_table, m_order, m_where;
    int m_count = 0, m_columns = 0;
    // Mutable because the page is loaded from the const data path the view calls.
    mutable int m_pageAt = -1;
    mutable int m_pageRows = 0;
    mutable bool m_pageFromEnd = false;
    mutable std::unique_ptr<RecordSet> m_page;
};

QString floorOrder(Kind kind)
{
    // The manager's grid is ordered by reference; the logs are newest first, with id as the
    // tiebreaker.
    return kind == Kind::Manager ? QStringLiteral("id_zol, id") : QStringLiteral("dataqso DESC, id DESC");
}

void floorStep(benchmark::State& state, Kind kind, int rows, Step step)
{
    // A connection of the floor's own, opened for each call; any failure shows up later in the
    // step's check.
    Database own;
    own.open(logsFile(rows), DatabasePassword());
    const QString table = QLatin1String(tableOf(kind));
    // Selects exactly the rows makeLogs wrote for the activation log.
    const QString where = kind == Kind::Activation ? QStringLiteral(" WHERE id_zol = 'LB0001' AND mycall = 'IK2XYZ'") : QString();
    std::unique_ptr<QTableView> view;
    std::unique_ptr<FloorModel> model;
    PaintCounter counter;
    // The entry line an edit fills. The hunter's and the listener's: the window's own layout,
    // locked as ours is before its first edit, whose edit fills the same boxes and unlocks the
    // same fields; the activation's: a dozen boxes.
    QWidget entry;
    PaintCounter entryPaints;
    std::vector<QLineEdit*> boxes;
    Ui::FormHunter hunterLayout;
    Ui::FormSwl swlLayout;
    const bool layout = kind == Kind::Hunter || kind == Kind::Swl;
    QStringList unlocked;
    if (kind == Kind::Hunter) {
        // The hunter's own form layout, set on a plain widget, so an edit fills and paints the
        // same boxes as the program's window.
        hunterLayout.setupUi(&entry);
        unlocked = {"ComboCallsign", "TextMng", "TextName", "TextAddress", "DTdata", "CmbQslR", "CmbQslS", "CmdSave",
                    "ComboBand", "ComboModo"};
    } else if (kind == Kind::Swl) {
        swlLayout.setupUi(&entry);
        unlocked = {"CmbCallExp", "TextMng", "TextName", "TextAddress", "DTdata", "CmbQslR", "CmbQslS", "CmdSave",
                    "ComboBand", "ComboModo", "FrameExpHeard", "FrameExpHunter"};
    } else {
        // Twelve boxes 24 pixels apart stand in for the activation's entry line.
        for (int i = 0; i < 12; ++i) {
            boxes.push_back(new QLineEdit(&entry));
            boxes.back()->move(0, i * 24);
        }
        entry.resize(200, 300);
    }
    for (QLineEdit* box : entry.findChildren<QLineEdit*>())
        box->installEventFilter(&entryPaints);
    // A generic lambda whose type T comes from the null pointer passed first, which is why every
    // call below passes a cast nullptr.
    const auto field = [&entry]<class T>(T*, const char* name) { return entry.findChild<T*>(QLatin1String(name)); };
    const auto lockEntry = [&](bool locked) {
        for (const QString& name : unlocked)
            if (auto* w = entry.findChild<QWidget*>(name))
                w->setEnabled(!locked);
    };
    // Starts locked, as ours is before its first edit; the edit unlocks the same named fields.
    lockEntry(true);
    if (step == Step::Edit)
        entry.show();
    // Builds a fresh view and model and waits for the first paint. For the activation log, the
    // unfiltered count is replaced by the filtered one before the model is attached.
    const auto make = [&] {
        view = std::make_unique<QTableView>();
        model = std::make_unique<FloorModel>(own, table, floorOrder(kind));
        if (!where.isEmpty())
            model->requery({}, where);
        view->setModel(model.get());
        view->resize(1000, 500);
        view->viewport()->installEventFilter(&counter);
        const int before = counter.paints;
        view->show();
        untilPainted(counter, before);
    };
    // Open and SaveMiddle build inside the loop; every other step reuses one grid.
    if (step != Step::Open && step != Step::SaveMiddle)
        make();
    int n = 0;
    for (auto _ : state) {
        ++n;
        if (step == Step::SaveMiddle) {
            // As ours: a grid made afresh on a cold connection for every save.
            state.PauseTiming();
            view.reset();
            model.reset();
            own.close();
            // The reopened connection starts with a cold page cache, as useLogs gives ours.
            own.open(logsFile(rows), DatabasePassword());
            make();
            state.ResumeTiming();
        }
        if (step == Step::Open) {
            // With real time used, this build and its first paint make up the whole timed Open
            // step.
            make();
            state.PauseTiming();
            view.reset();
            model.reset();
            state.ResumeTiming();
            continue;
        }
        state.PauseTiming();
        view->setFocus();
        view->scrollToTop();
        view->setCurrentIndex(model->index(1, 1));
        settle();
        const int before = model->rowCount();
        std::function<void()> act;
        // As ours, each step is checked for its work after its timing.
        std::function<bool()> done = [] { return true; };
        bool exported = false;
        switch (step) {
        case Step::Open: break;
        case Step::End:
            act = [&] { QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier); };
            done = [&] { return view->currentIndex().row() == model->rowCount() - 1; };
            break;
        case Step::Middle:
            act = [&] { view->verticalScrollBar()->setSliderPosition(view->verticalScrollBar()->maximum() / 2); };
            done = [&] {
                const int top = view->rowAt(0);
                return top > model->rowCount() / 2 - 100 && model->index(top, 0).data().isValid();
            };
            break;
        case Step::Order:
            // Secondary keys make the order total, so the first row after the change is fixed.
            act = [&, n] { model->requery(n % 2 ? QStringLiteral("callsign, dataqso, id") : QStringLiteral("callsign DESC, dataqso DESC, id DESC"), where); };
            done = [&, n] {
                const auto expected = own.query(QStringLiteral("SELECT callsign FROM ") + table + where
                                                + (n % 2 ? QStringLiteral(" ORDER BY callsign LIMIT 1")
                                                         : QStringLiteral(" ORDER BY callsign DESC LIMIT 1")));
                return expected && expected->moveFirst() && expected->text(0) == model->textAt(0, QStringLiteral("callsign"));
            };
            break;
        case Step::View:
            act = [&, n] { model->requery({}, n % 2 ? QStringLiteral(" WHERE qslr = 'Y'") : QStringLiteral(" WHERE qslr = 'N'")); };
            done = [&, n] {
                const auto expected = own.query(QStringLiteral("SELECT COUNT(*) FROM tabellaqsohunter WHERE qslr = ?"),
                                                {n % 2 ? "Y" : "N"});
                return expected && expected->moveFirst() && expected->value(0).toLongLong() == model->rowCount()
                    && model->textAt(0, QStringLiteral("qslr")) == QLatin1String(n % 2 ? "Y" : "N");
            };
            break;
        case Step::Save:
            // A fixed date inside the logs' range, so the new row goes into the order and not at
            // an end. For the activation log, the insert carries the columns its WHERE tests, so
            // the filtered count rises by one.
            done = [&] { return model->rowCount() == before + 1; };
            act = [&] {
                own.execute(kind == Kind::Activation
                                ? QStringLiteral("INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso) VALUES "
                                                 "('LB0001', 'IK2XYZ', 'I1NEW', '2030-01-01 00:00:00')")
                                : QStringLiteral("INSERT INTO tabellaqsohunter (callsign, dataqso) VALUES "
                                                 "('I1NEW', '2030-01-01 00:00:00')"));
                model->requery({}, where);
            };
            break;
        case Step::SaveMiddle:
            done = [&] { return model->rowCount() == before + 1; };
            act = [&] {
                // The middle row's own date, in the stored format with zero seconds, so the new
                // row sorts among the middle rows.
                own.execute(QStringLiteral("INSERT INTO tabellaqsohunter (callsign, dataqso) VALUES ('I1NEW', ?)"),
                            {middleOf(rows).toString(QStringLiteral("yyyy-MM-dd HH:mm:00"))});
                model->requery({}, where);
            };
            break;
        case Step::Edit:
            act = [&] {
                // Reads by the id in column 0 of the current row, set to row 1 before the step.
                const auto row = own.query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE id = ?"),
                                           {model->idAt(view->currentIndex().row())});
                const int painted = entryPaints.paints;
                const bool found = row && row->moveFirst();
                if (layout && found) {
                    lockEntry(false);
                    const QDateTime moment = row->dateTime("dataqso");
                    field((QDateTimeEdit*)nullptr, "DTdata")->setDate(moment.date());
                    field((QLineEdit*)nullptr, "MaskUtc")->setText(moment.toString("HH:mm"));
                    for (const char* box : {"ComboBand", "ComboModo", "CmbQslR", "CmbQslS"}) {
                        static const std::map<QString, QString> columns{
                            {"ComboBand", "banda"}, {"ComboModo", "modo"}, {"CmbQslR", "qslr"}, {"CmbQslS", "qsls"}};
                        field((QComboBox*)nullptr, box)->setEditText(row->text(columns.at(QLatin1String(box))));
                    }
                    field((QLabel*)nullptr, "LblRstS")->setText(row->text("rsts"));
                    field((QLabel*)nullptr, "LblRstR")->setText(row->text("rstr"));
                    field((QLineEdit*)nullptr, "TextMng")->setText(row->text("manager"));
                    field((QLineEdit*)nullptr, "TextZOL")->setText(row->text("id_zol"));
                    field((QLineEdit*)nullptr, "TextName")->setText(row->text("nome"));
                    field((QLineEdit*)nullptr, "TextAddress")->setText(row->text("indirizzo"));
                    // The id with n appended, so the check can tell this run's fill from an
                    // earlier one.
                    field((QLabel*)nullptr, "LabelID")->setText(row->text("id") + QString::number(n));
                    if (kind == Kind::Hunter) {
                        field((QComboBox*)nullptr, "ComboCallsign")->setEditText(row->text("callsign"));
                    } else {
                        field((QComboBox*)nullptr, "CmbCallExp")->setEditText(row->text("callsign"));
                        field((QComboBox*)nullptr, "CmbCallHunt")->setEditText(row->text("worked"));
                    }
                } else {
                    for (size_t i = 0; i < boxes.size(); ++i)
                        boxes[i]->setText(found ? row->text(int(i % row->columnCount())) + QString::number(n) : QString());
                }
                // The wait for the entry's paint is part of act, so it is timed inside the step.
                untilPainted(entryPaints, painted);
            };
            done = [&, n] {
                if (layout)
                    return field((QLabel*)nullptr, "LabelID")->text().endsWith(QString::number(n));
                return boxes.front()->text().endsWith(QString::number(n));
            };
            break;
        case Step::Delete:
            act = [&] {
                own.execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE id = ?"),
                            {model->idAt(view->currentIndex().row())});
                model->requery({}, where);
            };
            done = [&] { return model->rowCount() == before - 1; };
            break;
        case Step::Export:
            act = [&] {
                // Made inside the timed part so it collects the message the writer shows; exported
                // records whether that message was the completion one.
                ScriptedPrompts told;
                const auto rows = own.query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY ")
                                            + floorOrder(kind));
                // "S" for the listener's log, "H" for every other kind.
                WriteAdifFile(rows.get(), kind == Kind::Swl ? QStringLiteral("S") : QStringLiteral("H"), QString());
                exported = !told.asked().isEmpty() && told.last().text.startsWith(LanguageText(92));
            };
            done = [&] { return exported; };
            break;
        }
        const int painted = counter.paints;
        state.ResumeTiming();
        act();
        // Edit waits inside act and the export paints nothing, so only the grid steps wait on the
        // grid's paint; the processEvents that follows is timed as well.
        if (step != Step::Edit && step != Step::Export)
            untilPainted(counter, painted);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (!done()) {
            state.SkipWithError("the floor's step did not do its work");
            break;
        }
        state.ResumeTiming();
    }
}

// Registers each kind and step pair twice, as "ours" and "raw", skipping the pairs the conditions
// below rule out.
void registerAll(bool large)
{
    const Step steps[] = {Step::Open, Step::End,        Step::Middle, Step::Order,  Step::View,
                          Step::Save, Step::SaveMiddle, Step::Edit,   Step::Delete, Step::Export};
    for (const int rows : {Small, Large}) {
        // Without the large file, its pairs are never registered.
        if (rows == Large && !large)
            continue;
        for (const Kind kind : {Kind::Hunter, Kind::Swl, Kind::Activation, Kind::Manager}) {
            for (const Step step : steps) {
                if (kind == Kind::Manager && step != Step::Open && step != Step::End && step != Step::Middle)
                    continue; // the grid has no orders, views or entry line
                if (kind == Kind::Activation && step == Step::View)
                    continue;
                if (step == Step::SaveMiddle && kind != Kind::Hunter)
                    continue; // the other logs make their first row current after a save
                if (step == Step::Export && kind != Kind::Hunter && kind != Kind::Swl)
                    continue; // the activation log writes its file by its log name, the same walk
                const std::string task = std::string(kindName(kind)) + ", " + std::to_string(rows) + " rows, "
                    + stepName(step);
                // ours reports the time it measures itself; raw uses wall time. Both run one
                // iteration, three times, and report only the aggregates.
                benchmark::RegisterBenchmark((task + "/ours").c_str(), oursStep, kind, rows, step)
                    ->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark((task + "/raw").c_str(), floorStep, kind, rows, step)
                    ->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Every file the run makes lives under this directory, which QTemporaryDir removes on exit.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // Set before QApplication, so the program's paths and settings resolve inside the temporary
    // home.
    qputenv("KESTRELOG_HOME", home.filePath("program").toLocal8Bit());
    qputenv("HOME", home.filePath("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("home/.config").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The call the hunter's and the listener's ADIF files are named by.
    ClassOM profile;
    profile.CALL_OM = QStringLiteral("IK2XYZ");
    // Assigned before any window opens, since the hunter's and the listener's exports name their
    // files by this call.
    OperatorProfile() = profile;
    const bool large = !qEnvironmentVariableIsSet("KESTRELOG_BENCH_SMALL_ONLY");
    {
        Database references;
        QDir().mkpath(QFileInfo(ReferencesDatabasePath()).absolutePath());
        // 3,000 references, PM0001 to PM3000, the range typeNewQso cycles through.
        if (!references.open(ReferencesDatabasePath(), DatabasePassword()) || !references.executeScript(schema("abbeys.sql"))
            || !references.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                                  "INSERT INTO tabellaabbazie (id_zol, nome, comune, provincia) SELECT "
                                                  "printf('PM%04d', i), 'Abbazia ' || i, 'Revello', 'CN' FROM n"))) {
            std::cerr << "cannot make the references\n";
            return 1;
        }
    }
    // The logs are made before the shared connections open on them.
    if (!makeLogs(Small) || (large && !makeLogs(Large)) || !OpenConnections().ok()) {
        std::cerr << "cannot make the benchmark's logs: " << qPrintable(LogsConnection().lastError()) << "\n";
        return 1;
    }
    std::cout << "platform: " << qPrintable(QGuiApplication::platformName()) << "\n";
    // Registered before Initialize, so command-line filters apply to these names.
    registerAll(large);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    const std::string grid = "a bare QTableView over a model on a connection of its own: COUNT(*), then the "
                             "64-row page the view paints by LIMIT/OFFSET in the same ORDER BY (a page past the middle by the "
                             "reversed order from the other end)";
    const std::string notGrid = "no window, entry line, call lists, counters, menus or busy guard; one page held";
    reporter.describeFloor("open to first screen", "makes " + grid + " and waits for its first paint", notGrid);
    reporter.describeFloor("Ctrl+End", "Ctrl+End in " + grid + " until painted; checks the last row is current", notGrid);
    reporter.describeFloor("scroll bar to the middle", "drags the scroll bar of " + grid
                           + " to the middle until painted; checks the rows shown", notGrid);
    reporter.describeFloor("change of order", "counts again and paints " + grid
                           + " by callsign; checks the first call", notGrid + "; no sort keys by column name");
    reporter.describeFloor("change of view", "counts again with WHERE qslr and paints " + grid
                           + "; checks the count", notGrid);
    reporter.describeFloor("save", "one INSERT of a QSO dated 2030-01-01 (within the logs' 2015-2042), the count and "
                           "a repaint of " + grid + "; checks the count",
                           notGrid + "; no entry checks, no duplicate test, no reference lookup, no kept calls' lists");
    reporter.describeFloor("save in the middle", "one INSERT of a QSO dated as the log's middle row, the count and "
                           "a repaint at its top of " + grid + "; the connection (its cache cold) and the grid made "
                           "afresh before each run's timing, as ours opens its window; checks the count",
                           notGrid + "; no entry checks, no duplicate test, no reference lookup, no kept calls' lists; "
                           "the new row neither made current nor scrolled to (ours checks it is selected and in sight)");
    reporter.describeFloor("edit", "reads the current row by id and fills the entry line's boxes until painted; "
                           "checks the boxes", "no field locking rules beyond enabling the boxes, no lookups");
    reporter.describeFloor("delete", "one DELETE by id, the count and a repaint of " + grid + "; checks the count",
                           notGrid + "; no question asked, no bookmark kept");
    reporter.describeFloor("ADIF export", "one SELECT of every row in the grid's order and the same ADIF writer; "
                           "checks the writer said the file is complete",
                           "no grid walk, no busy guard or progress");
    // Marks the export pairs of the two logs that use WriteAdifFile, where both sides run the same
    // writer.
    for (const Kind kind : {Kind::Hunter, Kind::Swl})
        for (const int rows : {Small, Large})
            reporter.comparison(std::string(kindName(kind)) + ", " + std::to_string(rows) + " rows, "
                                    + stepName(Step::Export),
                                "ADIF writer (WriteAdifFile)");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    // The shared connections are closed before the temporary directory is removed.
    LogsConnection().close();
    ReferencesConnection().close();
    return 0;
}
