/*
 * Runs the behaviour that the hunter, listener and activation log windows share once per window,
 * with Qt Test data rows carrying what differs: object names, texts and expected results.
 * initTestCase fixes the language, clock and operator profile for the whole run. init rebuilds the
 * program databases and puts the same three QSOs into both the hunter table and the activation
 * table. open() creates the window under test and waits until logOf() can reach its record set;
 * cleanup deletes the window, resets the current activation and fails the test if an unscripted
 * prompt came. Windows beside the logs are exercised only for pasting, through pasteAndStore,
 * which builds, fills and saves each of those forms itself.
 */
#include "BusyGuard.h"
#include "ClassAB.h"
#include "ClassOM.h"
#include "Clock.h"
#include "DatabaseConnections.h"
#include "FormAttivatore.h"
#include "FormExp.h"
#include "FormHunter.h"
#include "FormModificaqso.h"
#include "FormQsoTemp.h"
#include "FormSwl.h"
#include "FormUser.h"
#include "LanguageText.h"
#include "OtherProgram.h"
#include "ProfileStore.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "ShippedSchema.h"
#include "Sound.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>
#include <optional>

// What the hunter, listener and activation logs share runs once for each of them, as their
// users drive it: a row per window, with what differs between them in the row.
class TestLogWindows : public QObject {
    Q_OBJECT

public:
    // The three logs, then the other windows whose boxes keep the same rules.
    enum Window { Hunter, Listener, Activation, Profile, QsoEditor, Chooser, Finder, MasterEditor };

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void callBoxKeys_data();
    void callBoxKeys();
    void dateButtons_data();
    void dateButtons();
    void orderButtons_data();
    void orderButtons();
    void widgetsWithoutTheirNames_data();
    void widgetsWithoutTheirNames();
    void gridMenu_data();
    void gridMenu();
    void referenceMustPass_data();
    void referenceMustPass();
    void pastedText_data();
    void pastedText();
    void callLists_data();
    void callLists();
    void lockHeldByAnotherProgram_data();
    void lockHeldByAnotherProgram();

private:
    // Creates only the three log windows and returns null for any other value. It also returns
    // null when the window never becomes active or its record set never appears.
    QWidget* open(Window which);
    // Casts m_window to the type that matches which, without a check, so it must be called only
    // with the value that opened the window.
    RecordSet* logOf(Window which) const;
    // Pastes into `box` of one of the windows beside the logs and stores what it kept as that
    // window does; the stored value, or nothing.
    std::optional<QString> pasteAndStore(Window which, const QString& box, const QString& pasted,
                                         const QString& column, const QString& kept);
    // Columns and rows shared by dateButtons and widgetsWithoutTheirNames. The activation log's
    // date actions sit one toolbar button earlier, and its label texts are literals rather than
    // LanguageText entries.
    static void addWindowRows();

    std::unique_ptr<ScriptedPrompts> m_prompts;
    // Owned here: made by open() and deleted in cleanup.
    QWidget* m_window = nullptr;
};

// Lets Window travel as a test-data column and through QFETCH.
Q_DECLARE_METATYPE(TestLogWindows::Window)

namespace {

template <class T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

// The log name is derived from both the call and the reference, so it is set after them.
ClassAB activation()
{
    ClassAB ab;
    ab.CALL_OM = QStringLiteral("IZ1ABC/P");
    ab.ABBAZIA = QStringLiteral("Abbazia di Morimondo");
    ab.REF = QStringLiteral("LB0001");
    ab.LOG = ActivationLogName(ab.CALL_OM, ab.REF);
    return ab;
}

// Three QSOs in the table of each log, their calls out of order.
void addQsos()
{
    // Inserted out of call order, each later row a day newer, so sorting newest first and sorting
    // by call give different orders.
    const QStringList calls{"IK2BBB", "IK1AAA", "IK3CCC"};
    for (int i = 0; i < calls.size(); ++i) {
        // Day i + 1, zero-padded by the literal "0", which gives a valid date for up to nine rows.
        const QString date = QStringLiteral("2026-01-0%1 10:00:00").arg(i + 1);
        // Hunter table rows; all three share the same worked call and reference.
        QVERIFY(LogsConnection().execute(
            "INSERT INTO tabellaqsohunter (callsign, worked, dataqso, banda, modo, rsts, rstr, qsls, qslr, id_zol, "
            "credito) VALUES (?, 'IK9ZZZ', ?, '20', 'CW', '599', '599', 'N', 'N', 'LB0001', 'N')",
            {calls[i], date}));
        // The same three calls go into the activation table, under the activation's own call.
        QVERIFY(LogsConnection().execute(
            "INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr) "
            "VALUES ('LB0001', 'IZ1ABC/P', ?, ?, '40', 'SSB', '59', '59', 'N', 'N')",
            {calls[i], date}));
    }
}

// The calls in the record set's current order, which the order checks compare.
QStringList calls(RecordSet* log)
{
    QStringList out;
    for (qint64 i = 0; i < log->recordCount(); ++i)
        out << log->recordAt(i).text("callsign");
    return out;
}

} // namespace

void TestLogWindows::initTestCase()
{
    Sound::setRecording(true);
    // English texts, so the literal prompt texts that the rows expect match.
    SetLanguageBase(LanguageBaseEnglish);
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
    // The fixed clock gives the time that the automatic time box must show: 12:34.
    Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(12, 34), Qt::UTC));
    // A profile is in place before any window opens; pasteAndStore puts it aside and restores it
    // around the profile form.
    ClassOM profile;
    profile.CALL_OM = "I/AB1CD";
    OperatorProfile() = profile;
}

void TestLogWindows::init()
{
    QVERIFY(freshProgramDatabases());
    addQsos();
    m_prompts = std::make_unique<ScriptedPrompts>();
}

void TestLogWindows::cleanup()
{
    delete m_window;
    m_window = nullptr;
    // Cleared so that the next activation row starts again from activation().
    CurrentActivation().reset();
    // Checked after every test, so a prompt that no row scripted fails the test that raised it.
    QCOMPARE(m_prompts->unexpectedCount(), 0);
    m_prompts.reset();
}

QWidget* TestLogWindows::open(Window which)
{
    switch (which) {
    case Hunter:
        m_window = new FormHunter;
        break;
    case Listener:
        m_window = new FormSwl;
        break;
    case Activation:
        // The activation window opens the program's way, from the current activation, and is then
        // fetched from the registry.
        CurrentActivation() = activation();
        FormAttivatore::ShowCurrentActivation();
        m_window = WindowRegistry::existing<FormAttivatore>();
        break;
    default:
        break;
    }
    if (!m_window)
        return nullptr;
    m_window->show();
    m_window->activateWindow();
    // The window must be active for key clicks to reach it. The second wait gives it time to open
    // its log.
    if (!QTest::qWaitForWindowActive(m_window) || !QTest::qWaitFor([this, which] { return logOf(which) != nullptr; }))
        return nullptr;
    return m_window;
}

RecordSet* TestLogWindows::logOf(Window which) const
{
    switch (which) {
    case Hunter:
        return static_cast<FormHunter*>(m_window)->RSHunter;
    case Listener:
        return static_cast<FormSwl*>(m_window)->RSSWL;
    case Activation:
        // The activation window exposes its query through a method rather than a field.
        return static_cast<FormAttivatore*>(m_window)->logQuery();
    default:
        return nullptr;
    }
}

void TestLogWindows::callBoxKeys_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // A call sign's characters only, upper case; the heard call keeps what is typed, upper case.
    QTest::newRow("hunter") << Hunter << "ComboCallsign" << "iz5-xx/p" << "IZ5XX/P";
    // The listener's heard-call box keeps '-', where the other call boxes drop it.
    QTest::newRow("listener") << Listener << "CmbCallExp" << "iz5-xx/p" << "IZ5-XX/P";
    QTest::newRow("activation") << Activation << "TextCall" << "iz5-xx/p" << "IZ5XX/P";
}

void TestLogWindows::callBoxKeys()
{
    QFETCH(Window, window);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QWidget* log = open(window);
    QVERIFY(log);
    // The hunter and listener lock their QSO boxes until a reference passes its check. Unlocking
    // them here lets the keys reach the call box; without it, the enabled check below would fail.
    if (window == Hunter)
        static_cast<FormHunter*>(log)->UnlockQsoFields();
    if (window == Listener)
        static_cast<FormSwl*>(log)->UnlockQsoFields();
    auto* target = child<QWidget>(log, qPrintable(box));
    QVERIFY(target && target->isEnabled());
    target->setFocus();
    QTest::keyClicks(target, typed);
    auto* combo = qobject_cast<QComboBox*>(target);
    // Combo boxes report their edit text, line edits their text.
    QCOMPARE(combo ? combo->currentText() : static_cast<QLineEdit*>(target)->text(), shown);
}

void TestLogWindows::addWindowRows()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("toAutomatic");
    QTest::addColumn<QString>("toManual");
    QTest::addColumn<QString>("automaticText");
    QTest::addColumn<QString>("manualText");
    // Hunter and listener share both the action names and the label texts.
    QTest::newRow("hunter") << Hunter << "Toolbar1Button5" << "Toolbar1Button6" << LanguageText(59) << LanguageText(60);
    QTest::newRow("listener") << Listener << "Toolbar1Button5" << "Toolbar1Button6" << LanguageText(59)
                              << LanguageText(60);
    QTest::newRow("activation") << Activation << "Toolbar1Button4" << "Toolbar1Button5" << "Auto Data"
                                << "Data Manuale";
}

void TestLogWindows::dateButtons_data()
{
    addWindowRows();
}

void TestLogWindows::dateButtons()
{
    QFETCH(Window, window);
    QFETCH(QString, toAutomatic);
    QFETCH(QString, toManual);
    QFETCH(QString, automaticText);
    QFETCH(QString, manualText);
    QWidget* log = open(window);
    QVERIFY(log);
    // While this timer runs, the time box follows the clock.
    auto* clock = log->findChild<QTimer*>("Timer1");
    auto* time = child<QLineEdit>(log, "MaskUtc");
    auto* label = child<QLabel>(log, "LblTime");
    auto* automatic = child<QAction>(log, qPrintable(toAutomatic));
    auto* manual = child<QAction>(log, qPrintable(toManual));
    QVERIFY(clock && clock->isActive());
    // The fixed clock's time, in a read-only box while the mode is automatic.
    QCOMPARE(time->text(), QString("12:34"));
    QVERIFY(!time->isEnabled());

    // Manual mode stops the timer, frees the box and swaps which of the two actions can be used.
    manual->trigger();
    QVERIFY(!clock->isActive());
    QVERIFY(time->isEnabled());
    QCOMPARE(label->text(), manualText);
    QVERIFY(!manual->isEnabled());
    QVERIFY(automatic->isEnabled());
    // A typed time that switching back to automatic must overwrite.
    time->setText("09:15");

    // Back in automatic mode, the clock time returns and 09:15 is lost.
    automatic->trigger();
    QVERIFY(clock->isActive());
    QCOMPARE(time->text(), QString("12:34"));
    QVERIFY(!time->isEnabled());
    QCOMPARE(label->text(), automaticText);
    QVERIFY(manual->isEnabled());
    QVERIFY(!automatic->isEnabled());
}

void TestLogWindows::orderButtons_data()
{
    QTest::addColumn<Window>("window");
    QTest::newRow("hunter") << Hunter;
    QTest::newRow("listener") << Listener;
    QTest::newRow("activation") << Activation;
}

void TestLogWindows::orderButtons()
{
    QFETCH(Window, window);
    QWidget* log = open(window);
    QVERIFY(log);
    // Newest first by date after opening: the third inserted row, then the second, then the first.
    QCOMPARE(calls(logOf(window)), (QStringList{"IK3CCC", "IK1AAA", "IK2BBB"}));
    // The third entry of every log's order list is the call.
    child<QComboBox>(log, "ComboOrder")->setCurrentIndex(2);
    // Ascending by call gives the three calls in alphabetical order.
    QTest::mouseClick(child<QWidget>(log, "CmdASC"), Qt::LeftButton);
    QCOMPARE(calls(logOf(window)), (QStringList{"IK1AAA", "IK2BBB", "IK3CCC"}));
    // The descending button reverses the same order entry.
    QTest::mouseClick(child<QWidget>(log, "CmdDESC"), Qt::LeftButton);
    QCOMPARE(calls(logOf(window)), (QStringList{"IK3CCC", "IK2BBB", "IK1AAA"}));
}

void TestLogWindows::widgetsWithoutTheirNames_data()
{
    addWindowRows();
}

// The shared core works on the widgets the window handed in, not on their object names: with
// every name gone, the date buttons, the order and (hunter and listener) the view list and the
// scores page still do their work.
void TestLogWindows::widgetsWithoutTheirNames()
{
    QFETCH(Window, window);
    QFETCH(QString, toAutomatic);
    QFETCH(QString, toManual);
    QFETCH(QString, automaticText);
    QFETCH(QString, manualText);
    QWidget* log = open(window);
    QVERIFY(log);
    // Every widget is looked up before the names are cleared, because a lookup by name would fail
    // afterwards.
    auto* label = child<QLabel>(log, "LblTime");
    auto* automatic = child<QAction>(log, qPrintable(toAutomatic));
    auto* manual = child<QAction>(log, qPrintable(toManual));
    auto* order = child<QComboBox>(log, "ComboOrder");
    auto* ascending = child<QWidget>(log, "CmdASC");
    auto* views = log->findChild<QComboBox*>("ComboView");
    auto* pages = log->findChild<QTabWidget*>("SSTab1");
    // Only the hunter and listener have the view list and the page tabs; the activation log has
    // neither.
    QVERIFY((views && pages) == (window != Activation));
    // Every child loses its name, so the window can no longer reach its widgets by name.
    for (QObject* part : log->findChildren<QObject*>())
        part->setObjectName(QString());

    manual->trigger();
    QCOMPARE(label->text(), manualText);
    QVERIFY(!manual->isEnabled());
    automatic->trigger();
    QCOMPARE(label->text(), automaticText);
    QVERIFY(!automatic->isEnabled());
    order->setCurrentIndex(2);
    QTest::mouseClick(ascending, Qt::LeftButton);
    QCOMPARE(calls(logOf(window)), (QStringList{"IK1AAA", "IK2BBB", "IK3CCC"}));
    if (views) {
        // The fourth view, of the QSOs credited: none of the three.
        views->setCurrentIndex(3);
        // Emitted by hand, because setCurrentIndex does not emit activated.
        emit views->activated(3);
        QCOMPARE(logOf(window)->recordCount(), 0);
        // The second page can still be selected after its name is gone.
        pages->setCurrentIndex(1);
        QCOMPARE(pages->currentIndex(), 1);
    }
}

void TestLogWindows::gridMenu_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("currentAfter");
    // The activation log's menu acts on the row already current: the click does not move it.
    QTest::newRow("hunter") << Hunter << "mnu_h" << 1;
    // Hunter and listener move the current row to the row that was right-clicked.
    QTest::newRow("listener") << Listener << "mnu_swl" << 1;
    // The activation log stays on row 0.
    QTest::newRow("activation") << Activation << "mnu_e" << 0;
}

void TestLogWindows::gridMenu()
{
    QFETCH(Window, window);
    QFETCH(QString, menu);
    QFETCH(int, currentAfter);
    QWidget* log = open(window);
    QVERIFY(log);
    auto* grid = child<QTableView>(log, "DataGridQSO");
    // Row 0 is made current first, so that a move to row 1 can be seen.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    QCOMPARE(logOf(window)->absolutePosition(), qint64(0));
    // The centre of the second row's cell in column 1, in viewport coordinates as mouseClick
    // expects.
    const QPoint second = grid->visualRect(grid->model()->index(1, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, second);
    auto* shown = log->findChild<QMenu*>(menu);
    QVERIFY(shown);
    // QTRY_VERIFY, because the menu may appear through the event loop after the click.
    QTRY_VERIFY(shown->isVisible());
    shown->hide();
    QCOMPARE(logOf(window)->absolutePosition(), qint64(currentAfter));
}

void TestLogWindows::referenceMustPass_data()
{
    QTest::addColumn<Window>("window");
    // Comma-separated step names, which referenceMustPass runs in order.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("stored"); // "call|id_zol|nome" of the saved or edited QSO, or empty
    // Rows in the hunter table afterwards: the three from init, plus one when a new QSO is saved.
    QTest::addColumn<qint64>("rows");

    // The message expected when a save is tried with a reference that has not passed.
    const QString unchecked = "The QSO was not saved: check the ZOL reference first (Enter in its box), so that the "
                              "QSO fields are unlocked.";
    // Hunter and listener get the same rows; only the call box and a few prompt counts differ.
    for (const auto& [window, name] : {std::pair{Hunter, "hunter"}, std::pair{Listener, "listener"}}) {
        // Prefixes each row name with the window's name.
        const auto row = [name](const char* what) -> QTestData& { return QTest::newRow(qPrintable(QString(name) + ": " + what)); };
        row("retyped over a checked one") << window << "check,retype LB0006,enter,call,save" << QStringList{}
                                          << "IK9NEW|LB0006|Abbazia B" << qint64(4);
        // The listener's locked entry keeps the focus in the reference box, so the save key
        // checks it again first.
        const QString notFound = LanguageText(6) + "\r" + LanguageText(8);
        // "No" refuses the unlisted reference. The listener's second check on save asks the same
        // question again, so its list holds notFound twice and it gets two queued refusals.
        row("retyped to one not listed, No")
            << window << "check,retype LB0099,enter no,call,save"
            << (window == Hunter ? QStringList{notFound, unchecked} : QStringList{notFound, notFound, unchecked}) << ""
            << qint64(3);
        // The refused edit leaves the row as init made it: reference LB0001, no name, and still
        // three rows.
        row("edit with the reference emptied")
            << window << "edit,empty,leave,save"
            << QStringList{"The QSO was not saved: the ZOL reference box is empty."} << "IK3CCC|LB0001|" << qint64(3);
        // An edit retyped to a listed reference passes and is stored with that reference and its
        // name; no row is added.
        row("edit with the reference retyped") << window << "edit,retype LB0006,enter,save" << QStringList{}
                                               << "IK3CCC|LB0006|Abbazia B" << qint64(3);
        // The save button with a checked reference but an empty call box stores nothing.
        row("button with no call") << window << "check,button" << QStringList{"The QSO was not saved: the call box is empty."}
                                   << "" << qint64(3);
        // The check that the save key runs first says what is wrong, once.
        row("save key with a reference of the wrong length")
            << window << "check,retype LB00,call,save" << QStringList{LanguageText(9) + "\r" + LanguageText(10)} << ""
            << qint64(3);
    }
}

// A QSO is saved only with a reference that passed its check: one typed over a checked one
// (the selection replaced), emptied or retyped during an edit, must pass anew, and a save
// that cannot be made says why.
void TestLogWindows::referenceMustPass()
{
    QFETCH(Window, window);
    QFETCH(QString, steps);
    QFETCH(QStringList, asked);
    QFETCH(QString, stored);
    QFETCH(qint64, rows);
    // The two references the rows check against are added to the references table. A step passes
    // or fails by whether its code is there.
    for (const auto& [code, name] : {std::pair{"LB0005", "Abbazia A"}, std::pair{"LB0006", "Abbazia B"}})
        QVERIFY(ReferencesConnection().execute("INSERT INTO tabellaabbazie (id_zol, nome, comune, provincia) "
                                               "VALUES (?, ?, 'Milano', 'MI')",
                                               {code, name}));
    QWidget* log = open(window);
    QVERIFY(log);
    auto* reference = child<QLineEdit>(log, "TextZOL");
    auto* call = child<QComboBox>(log, window == Hunter ? "ComboCallsign" : "CmbCallExp");
    auto* save = child<QWidget>(log, "CmdSave");
    auto* grid = child<QTableView>(log, "DataGridQSO");
    for (const QString& step : steps.split(',')) {
        if (step == "check") {
            reference->setFocus();
            // Typed in lower case, which the box upper-cases. Return runs the check, and a pass
            // enables the save button.
            QTest::keyClicks(reference, "lb0005");
            QTest::keyClick(reference, Qt::Key_Return);
            QVERIFY(save->isEnabled());
        } else if (step.startsWith("retype ")) {
            reference->setFocus();
            // Ctrl+A selects the whole box, so the typing replaces the checked reference instead
            // of adding to it.
            QTest::keyClick(reference, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(reference, step.mid(7).toLower());
            QCOMPARE(reference->text(), step.mid(7));
            // A changed reference disables saving until the reference passes again.
            QVERIFY(!save->isEnabled());
        } else if (step == "enter") {
            QTest::keyClick(reference, Qt::Key_Return);
        } else if (step == "enter no") {
            // The answers are queued before the key, so that the prompts the check raises find
            // them.
            m_prompts->answer(Prompts::Answer::No);
            if (window == Listener)
                m_prompts->answer(Prompts::Answer::No);
            QTest::keyClick(reference, Qt::Key_Return);
        } else if (step == "edit") {
            // Row 0, the newest, is the row edited; its reference is LB0001.
            grid->setCurrentIndex(grid->model()->index(0, 1));
            child<QAction>(log, "mnu_edit")->trigger();
            QCOMPARE(reference->text(), QString("LB0001"));
        } else if (step == "empty") {
            reference->setFocus();
            QTest::keyClick(reference, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(reference, Qt::Key_Backspace);
            QVERIFY(!save->isEnabled());
        } else if (step == "leave") {
            grid->setFocus();
        } else if (step == "call") {
            call->setEditText("IK9NEW");
        } else if (step == "save") {
            // The save key goes to the grid, away from the reference box.
            QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
        } else if (step == "button") {
            QTest::mouseClick(save, Qt::LeftButton);
        }
    }
    // Joined, so a failure shows the whole sequence of prompts at once.
    QCOMPARE(m_prompts->askedTexts().join(" / "), asked.join(" / "));
    // Both windows save into tabellaqsohunter, so its count is the one checked.
    const auto counted = LogsConnection().query("SELECT COUNT(*) FROM tabellaqsohunter");
    QVERIFY(counted && counted->moveFirst());
    QCOMPARE(counted->value(0).toLongLong(), rows);
    if (!stored.isEmpty()) {
        // The first field of stored is the call used to find the row; the rest must match id_zol
        // and nome.
        const QString saved = stored.section('|', 0, 0);
        const auto row = LogsConnection().query("SELECT id_zol, nome FROM tabellaqsohunter WHERE callsign = ?", {saved});
        QVERIFY(row && row->moveFirst());
        QCOMPARE(saved + "|" + row->text(0) + "|" + row->text(1), stored);
    }
}

void TestLogWindows::pastedText_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("column"); // where the saved QSO keeps it
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("asked");

    // Multi-byte UTF-8 text, which the one-line boxes must keep unchanged.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString hebrew = QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");
    const QStringList none;
    // One-line boxes: a line break or a tab becomes a blank; other text is kept as pasted.
    QTest::newRow("hunter abbey name") << Hunter << "TextName" << "Abbazia\r\ndi\tMorimondo " + emoji << "nome"
                                       << "Abbazia di Morimondo " + emoji << none;
    // A newline between words becomes one blank.
    QTest::newRow("hunter abbey place") << Hunter << "TextAddress" << "Morimondo\n[MI]" << "indirizzo"
                                        << "Morimondo [MI]" << none;
    // Quotes and SQL in a pasted name are stored as plain text.
    QTest::newRow("activation name") << Activation << "TextName" << hebrew + "\n'; DROP TABLE x; --" << "nome"
                                     << hebrew + " '; DROP TABLE x; --" << none;
    // No control character stays: NUL, ESC and the others of C0, DEL, C1 would stand in the
    // ADIF file and the printed log.
    const QString nul(QChar(0));
    // Characters from C0, DEL and C1. The rows below expect each to vanish without leaving a
    // blank.
    const QString controls = nul + QChar(0x1b) + QChar(0x07) + QChar(0x7f) + QChar(0x9b) + QChar(0x80);
    // NUL, the control set and a trailing C0 character all drop out, so the words join only by the
    // blanks that were already typed.
    QTest::newRow("hunter abbey name with control characters")
        << Hunter << "TextName" << "Abbazia" + nul + " di" + controls + " Morimondo" + QChar(0x1f) << "nome"
        << "Abbazia di Morimondo" << none;
    // NUL at both ends drops out and leaves no blank.
    QTest::newRow("hunter abbey place with NUL") << Hunter << "TextAddress" << nul + "Morimondo" + nul << "indirizzo"
                                                 << "Morimondo" << none;
    // Control characters vanish and the remainder is upper-cased.
    QTest::newRow("hunter manager with control characters")
        << Hunter << "TextMng" << "iz1" + controls + "mgr" << "manager" << "IZ1MGR" << none;
    // DEL between two words joins them.
    QTest::newRow("listener abbey name with DEL") << Listener << "TextName" << "Abbazia" + QString(QChar(0x7f)) + "A"
                                                  << "nome" << "AbbaziaA" << none;
    // Calls: a call's characters only, upper case, as a typed key would give.
    QTest::newRow("hunter call") << Hunter << "ComboCallsign" << " ik1-a b/p\n" << "callsign" << "IK1AB/P" << none;
    // The worked call loses the quote, brackets and colon and keeps letters and digits; the
    // trailing multi-byte character goes too.
    QTest::newRow("listener worked call") << Listener << "CmbCallHunt" << " qx6'<wkd:2>ZZ\n" + emoji << "worked"
                                          << "QX6WKD2ZZ" << none;
    // The heard call keeps its hyphen.
    QTest::newRow("listener heard call") << Listener << "CmbCallExp" << "qx1exp-1\t" << "callsign" << "QX1EXP-1"
                                         << none;
    // '%' and '_' are dropped like any other character that is not part of a call.
    QTest::newRow("activation call") << Activation << "TextCall" << "\tik5%_x\r\n" << "callsign" << "IK5X" << none;
    // The reference: two letters, then digits, whatever surrounds the code.
    QTest::newRow("hunter reference") << Hunter << "TextZOL" << " lb0005\n" << "id_zol" << "LB0005" << none;
    // Only the two letters and the digits after them are taken: the inner blank is skipped and the
    // trailing words are ignored.
    QTest::newRow("listener reference") << Listener << "TextZOL" << "lb 0005 and more" << "id_zol" << "LB0005"
                                        << none;
    // The manager: upper case, one line, and no longer than its QSL label holds.
    QTest::newRow("hunter manager") << Hunter << "TextMng" << "iz1mgr\tvia\nbureau" << "manager" << "IZ1MGR VIA BUREAU"
                                    << none;
    // Cut to 20 characters, counted 6 + 1 + 3 + 1 + 3 + 1 + 5, and the message says why.
    QTest::newRow("listener manager too long")
        << Listener << "TextMng" << "iz1mgr via the bureau of italy" << "manager" << "IZ1MGR VIA THE BUREA"
        << QStringList{"A QSL manager holds at most 20 characters, as the QSL label does."};
    // Cut to 15 characters, counted 6 + 2 + 4 + 3.
    QTest::newRow("hunter call too long") << Hunter << "ComboCallsign" << "ik1abc/p/qrp/mm/x" << "callsign"
                                          << "IK1ABC/P/QRP/MM" << QStringList{"A call in this box holds at most 15 characters."};
    // A limit counts what the rule kept: the line breaks and blanks around a pasted call take
    // no room.
    const QString fifteen = "\r\n  qx9tst/qz1abc/p\r\n";
    QTest::newRow("hunter call of 15 with line breaks") << Hunter << "ComboCallsign" << fifteen << "callsign"
                                                         << "QX9TST/QZ1ABC/P" << none;
    QTest::newRow("activation call of 15 with line breaks") << Activation << "TextCall" << fifteen << "callsign"
                                                             << "QX9TST/QZ1ABC/P" << none;
    QTest::newRow("listener worked call with line breaks")
        << Listener << "CmbCallHunt" << "\r\n qx1exp-1/qz1abc/mm \r\n" << "worked" << "QX1EXP-1/QZ1ABC/MM" << none;

    const QString tooLong = "A call in this box holds at most 15 characters.";
    // The profile: the own call keeps a call's characters (a listener's "-" too), every other
    // box one line; stored in tabellauser.
    const QStringList saveProfile{LanguageText(5)};
    QTest::newRow("profile own call") << Profile << "TextCall" << "\tqx9\ttst\r\n" << "call_om" << "QX9TST"
                                      << saveProfile;
    QTest::newRow("profile listener's own call") << Profile << "TextCall" << " i1-12345 " << "call_om" << "I1-12345"
                                                 << saveProfile;
    QTest::newRow("profile own call of 15 with line breaks") << Profile << "TextCall" << fifteen << "call_om"
                                                              << "QX9TST/QZ1ABC/P" << saveProfile;
    // With an over-long call, the limit message comes before the save question.
    QTest::newRow("profile own call too long") << Profile << "TextCall" << "qx9tst/qz1abc/p/mm" << "call_om"
                                               << "QX9TST/QZ1ABC/P" << QStringList{tooLong, LanguageText(5)};
    QTest::newRow("profile name") << Profile << "TextName" << "Mario\tGiuseppe\r\nRossi" << "nome"
                                  << "Mario Giuseppe Rossi" << saveProfile;
    QTest::newRow("profile town") << Profile << "TextCity" << "Milano\ncentro" << "citta" << "Milano centro"
                                  << saveProfile;
    QTest::newRow("profile locator") << Profile << "TextLocator" << "jn45\tox" << "locator" << "JN45 OX" << saveProfile;
    // NUL and the other controls drop out without a blank, so the two names join.
    QTest::newRow("profile name with NUL") << Profile << "TextName" << "Mario" + nul + "Rossi" + controls << "nome"
                                           << "MarioRossi" << saveProfile;
    QTest::newRow("profile address with control characters")
        << Profile << "TextAddress" << "Via Roma" + controls + " 1" << "indirizzo" << "Via Roma 1" << saveProfile;
    // Here the first C1 character becomes a blank between the words, while the trailing one
    // vanishes.
    QTest::newRow("profile town with C1") << Profile << "TextCity" << "Milano" + QString(QChar(0x85)) + "centro" + QChar(0x9f)
                                          << "citta" << "Milano centro" << saveProfile;
    QTest::newRow("profile locator with NUL") << Profile << "TextLocator" << "jn45" + nul + "ox" << "locator"
                                              << "JN45OX" << saveProfile;
    // The activation log's QSO editor ("Modify"): stored in tabellaqsoexp.
    QString wide = "ik5";
    // Thirty pieces of eleven characters each, after a three-character start. Tabs and newlines
    // drop out and the first 15 of what is left are kept: 3 + 8 + 1 + 3.
    for (int i = 0; i < 30; ++i)
        wide += "abcdefgh\tj\n";
    QTest::newRow("QSO editor call") << QsoEditor << "TextCall" << " qx1\tcall/p\r\n" << "callsign" << "QX1CALL/P"
                                     << none;
    // An over-long call is cut to 15 and the limit message is shown, with no other prompt.
    QTest::newRow("QSO editor call of 300 characters") << QsoEditor << "TextCall" << wide << "callsign"
                                                       << "IK5ABCDEFGHJABC" << QStringList{tooLong};
    QTest::newRow("QSO editor name") << QsoEditor << "TextName" << "Mario\tRossi\r\nda Milano" << "nome"
                                     << "Mario Rossi da Milano" << none;
    QTest::newRow("QSO editor place") << QsoEditor << "TextAddress" << "Milano\n[MI]" << "indirizzo" << "Milano [MI]"
                                      << none;
    QTest::newRow("QSO editor name with control characters")
        << QsoEditor << "TextName" << "Mario" + controls + " Rossi" + nul << "nome" << "Mario Rossi" << none;
    QTest::newRow("QSO editor place with NUL") << QsoEditor << "TextAddress" << "Milano" + nul + " [MI]" << "indirizzo"
                                               << "Milano [MI]" << none;
    // The activation chooser's expeditioner call, as the activation it opens holds it.
    const auto activate = [](const QString& call) {
        // Builds the text of the chooser's question, which holds the call as it was kept.
        return "\t" + call + "  vuoi attivare l'Abbazia \rAbbazia A  in  Milano?";
    };
    // The question shows the call as kept, at 15 characters.
    QTest::newRow("chooser call of 15 with line breaks") << Chooser << "TextExp" << fifteen << "CALL_OM"
                                                          << "QX9TST/QZ1ABC/P" << QStringList{activate("QX9TST/QZ1ABC/P")};
    // Too long: the limit message comes first, then the question with the cut call.
    QTest::newRow("chooser call too long") << Chooser << "TextExp" << "qx9tst/qz1abc/p/mm" << "CALL_OM"
                                           << "QX9TST/QZ1ABC/P" << QStringList{tooLong, activate("QX9TST/QZ1ABC/P")};
    // The worked-call finder finds a pasted call as it finds the typed one.
    QTest::newRow("finder") << Finder << "TextRicerca" << "ik1aaa\r\n" << "callsign" << "IK1AAA" << none;
    // The award manager's master QSO editor: six characters, stored in tabellaqsototali.
    QTest::newRow("master editor call") << MasterEditor << "TextExp" << " qx5\t'a\r " << "call_exp" << "QX5A" << none;
    // This box's limit is 6, so seven kept characters are cut to six.
    QTest::newRow("master editor call too long")
        << MasterEditor << "TextHunt" << "\tik1abcd\n" << "call_hun" << "IK1ABC"
        << QStringList{"A call in this box holds at most 6 characters."};
}

std::optional<QString> TestLogWindows::pasteAndStore(Window which, const QString& box, const QString& pasted,
                                                     const QString& column, const QString& kept)
{
    // Returns bool, so it uses QTest::qCompare, which records a mismatch and returns false;
    // QCOMPARE would try to return void from the lambda.
    const auto paste = [&](QWidget* window) {
        auto* edit = child<QLineEdit>(window, qPrintable(box));
        if (!edit)
            return false;
        edit->setFocus();
        edit->clear();
        // Goes through the clipboard and paste(), so the box's own paste handling runs as it does
        // for the operator.
        QGuiApplication::clipboard()->setText(pasted);
        edit->paste();
        return QTest::qCompare(edit->text(), kept, "edit->text()", "kept", __FILE__, __LINE__);
    };
    // nullopt when the query fails or returns no row.
    const auto storedValue = [&](const QString& statement) -> std::optional<QString> {
        const auto row = LogsConnection().query(statement);
        if (!row || !row->moveFirst())
            return std::nullopt;
        return row->text(0);
    };
    const auto click = [](QWidget* window, const char* button) {
        QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
    };
    switch (which) {
    case Profile: {
        // A new profile with the password box left empty: the credential store is not reached.
        const std::optional<ClassOM> before = OperatorProfile();
        // The current profile is put aside and cleared so that FormUser makes a new one. The scope
        // guard puts it back on every return path.
        OperatorProfile().reset();
        MailPasswordUnknown() = true;
        const auto restore = qScopeGuard([&] {
            OperatorProfile() = before;
            MailPasswordUnknown() = false;
        });
        // Guarded, so the delete after the save does nothing if the form has already destroyed
        // itself.
        QPointer<FormUser> form = new FormUser;
        form->show();
        if (!paste(form))
            return std::nullopt;
        // When another box is under test, a valid call is set so that the save is not refused over
        // the call.
        if (box != "TextCall")
            child<QLineEdit>(form, "TextCall")->setText("QX9TST");
        m_prompts->answer(Prompts::Answer::Yes);
        click(form, "Command1");
        delete form.data();
        // The first row of tabellauser is read without a filter.
        return storedValue("SELECT " + column + " FROM tabellauser");
    }
    case QsoEditor: {
        FormModificaqso editor;
        // The editor works on the QSO with id 1, so the save lands on that row of tabellaqsoexp.
        editor.qso.id = 1;
        editor.qso.callsign = "IK2BBB";
        editor.qso.dataqso = QDateTime(QDate(2026, 1, 1), QTime(10, 0), Qt::UTC);
        editor.show();
        if (!paste(&editor))
            return std::nullopt;
        click(&editor, "CmdSave");
        return storedValue("SELECT " + column + " FROM tabellaqsoexp WHERE id = 1");
    }
    case Chooser: {
        FormExp chooser;
        chooser.show();
        if (!paste(&chooser))
            return std::nullopt;
        // A reference present in the references table (pastedText adds it), so that the new log
        // can be opened.
        child<QLineEdit>(&chooser, "TextZolNew")->setText("LB0005");
        m_prompts->answer(Prompts::Answer::Yes);
        click(&chooser, "CmdOpenNewLog");
        // The kept call is read from the activation the chooser made current; nothing is returned
        // if none was made.
        if (!CurrentActivation())
            return std::nullopt;
        return CurrentActivation()->CALL_OM;
    }
    // The box under test is the chooser's search box. Return runs the search, and exactly one row
    // must come back.
    case Finder: {
        FormExp chooser;
        chooser.show();
        if (!paste(&chooser))
            return std::nullopt;
        QTest::keyClick(child<QLineEdit>(&chooser, "TextRicerca"), Qt::Key_Return);
        const QAbstractItemModel* found = child<QTableView>(&chooser, "DataGridQSO")->model();
        if (found->rowCount() != 1)
            return std::nullopt;
        // Column 0 of the one row found.
        return found->index(0, 0).data().toString();
    }
    case MasterEditor: {
        FormQsoTemp editor;
        editor.show();
        if (!paste(&editor))
            return std::nullopt;
        // The other call box gets a fixed call, so that only the pasted one is under test.
        child<QLineEdit>(&editor, box == "TextExp" ? "TextHunt" : "TextExp")->setText("IK1AAA");
        child<QLineEdit>(&editor, "TextZOL")->setText("LB0001");
        click(&editor, "CmdSave");
        // The newest row by id is the one just saved.
        return storedValue("SELECT " + column + " FROM tabellaqsototali ORDER BY id DESC LIMIT 1");
    }
    default:
        return std::nullopt;
    }
}

// Pasted text is held to the rules of typed keys, through the real boxes, and stored as the
// box then shows it.
void TestLogWindows::pastedText()
{
    QFETCH(Window, window);
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QStringList, asked);
    QVERIFY(ReferencesConnection().execute("INSERT INTO tabellaabbazie (id_zol, nome, comune, provincia) "
                                           "VALUES ('LB0005', 'Abbazia A', 'Milano', 'MI')"));
    // Relies on the enum's order: every value from Profile on is a window beside the logs and goes
    // through pasteAndStore.
    if (window >= Profile) {
        const std::optional<QString> kept = pasteAndStore(window, box, pasted, column, stored);
        QCOMPARE(m_prompts->askedTexts(), asked);
        // A missing value shows as a text that no row expects, so the comparison fails with a
        // readable message.
        QCOMPARE(kept.value_or("<nothing stored>"), stored);
        return;
    }
    QWidget* log = open(window);
    QVERIFY(log);
    auto* target = child<QWidget>(log, qPrintable(box));
    QVERIFY(target);
    auto* combo = qobject_cast<QComboBox*>(target);
    // The combo's own line edit receives the paste.
    QLineEdit* edit = combo ? combo->lineEdit() : static_cast<QLineEdit*>(target);
    const auto paste = [&] {
        edit->setFocus();
        edit->clear(); // the check may have filled it
        QGuiApplication::clipboard()->setText(pasted);
        edit->paste();
        QCOMPARE(edit->text(), stored);
    };
    // Hunter and listener unlock their QSO boxes by checking a reference: pasted when the
    // reference box is under test, typed otherwise, then Return.
    if (window != Activation) {
        auto* reference = child<QLineEdit>(log, "TextZOL");
        if (box == "TextZOL") {
            paste();
        } else {
            reference->setFocus();
            QTest::keyClicks(reference, "lb0005");
        }
        QTest::keyClick(reference, Qt::Key_Return);
    }
    auto* call = window == Activation ? static_cast<QWidget*>(child<QLineEdit>(log, "TextCall"))
                                      : child<QComboBox>(log, window == Hunter ? "ComboCallsign" : "CmbCallExp");
    // A save needs a call, so one is filled in unless the call box is the box under test.
    if (target != call) {
        if (auto* calls = qobject_cast<QComboBox*>(call))
            calls->setEditText("IK9NEW");
        else
            static_cast<QLineEdit*>(call)->setText("IK9NEW");
    }
    // The other boxes are pasted only after the unlock.
    if (box != "TextZOL")
        paste();
    QTest::keyClick(child<QWidget>(log, "DataGridQSO"), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_prompts->askedTexts(), asked);
    const QString table = window == Activation ? "tabellaqsoexp" : "tabellaqsohunter";
    const auto row = LogsConnection().query("SELECT " + column + " FROM " + table + " ORDER BY id DESC LIMIT 1");
    QVERIFY(row && row->moveFirst());
    QCOMPARE(row->text(0), stored);
    const auto counted = LogsConnection().query("SELECT COUNT(*) FROM " + table);
    QVERIFY(counted && counted->moveFirst());
    // Three rows from init plus the one saved: the save made exactly one row.
    QCOMPARE(counted->value(0).toLongLong(), qint64(4));
}

void TestLogWindows::callLists_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<bool>("kept");
    QTest::newRow("hunter") << Hunter << true;
    QTest::newRow("listener") << Listener << true;
    // A file from before the kept list, as a restored backup may be until the next start.
    QTest::newRow("hunter, nothing kept") << Hunter << false;
    QTest::newRow("listener, nothing kept") << Listener << false;
}

// The call boxes list every call of the log once, after inserts, edits and deletes.
void TestLogWindows::callLists()
{
    QFETCH(Window, window);
    QFETCH(bool, kept);
    Database& logs = LogsConnection();
    // Drops the kept call table and its three triggers, so the window must build its lists from
    // the QSOs themselves.
    if (!kept)
        QVERIFY(logs.executeScript("DROP TRIGGER tabellaqsohunter_calls_insert; DROP TRIGGER tabellaqsohunter_calls_delete;"
                                   "DROP TRIGGER tabellaqsohunter_calls_update; DROP TABLE tabellaqsohunter_calls;"));
    // One insert repeats an existing call in lower case with an empty worked call; the other adds
    // both a new call and a new worked call.
    QVERIFY(logs.execute("INSERT INTO tabellaqsohunter (callsign, worked, dataqso) VALUES "
                         "('ik1aaa', '', '2026-02-01 10:00:00'), ('IK4DDD', 'IK8YY', '2026-02-02 10:00:00')"));
    // An update renames a call and a delete removes one, so the lists must follow both changes.
    QVERIFY(logs.execute("UPDATE tabellaqsohunter SET callsign = 'IK5EEE' WHERE callsign = 'IK3CCC'"));
    QVERIFY(logs.execute("DELETE FROM tabellaqsohunter WHERE callsign = 'IK2BBB'"));
    QWidget* log = open(window);
    QVERIFY(log);
    const auto items = [log](const char* name) {
        QStringList out;
        auto* box = child<QComboBox>(log, name);
        for (int i = 0; box && i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    };
    // Sorted, in upper case, each call once: the lower-case duplicate appears only once, and the
    // renamed and deleted calls are gone.
    const QStringList calls{"IK1AAA", "IK4DDD", "IK5EEE"};
    if (window == Hunter) {
        QCOMPARE(items("ComboCallsign"), calls);
    } else {
        QCOMPARE(items("CmbCallExp"), calls);
        // The worked call of the new row and the one shared by the three init rows; the empty
        // worked call is left out.
        QCOMPARE(items("CmbCallHunt"), (QStringList{"IK8YY", "IK9ZZZ"}));
    }
}

// Another program (the sqlcipher shell) holds the log's lock: each command of the listener and
// the activation log that writes waits once, a few seconds under the busy pointer, then says
// that another program holds the lock, and nothing of it is stored. Timed to tell one wait
// from one at every statement, not as a speed test.
void TestLogWindows::lockHeldByAnotherProgram_data()
{
    // Each row names the window, the command to run and the BEGIN statement the other program
    // holds its lock with.
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("begin");
    const struct {
        Window window;
        const char* name;
        QStringList commands;
    } windows[] = {
        {Listener, "listener", {"save", "delete one", "ADIF import", "credit import", "credits cleared"}},
        {Activation, "activation", {"save", "delete one", "ADIF import"}},
    };
    // Both kinds of SQLite write lock, for each command of each window: 2 × (5 + 3) = 16 rows.
    for (const char* begin : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"})
        for (const auto& window : windows)
            for (const QString& command : window.commands)
                QTest::addRow("%s: %s, %s", window.name, qPrintable(command), begin)
                    << window.window << command << QString(begin);
}

void TestLogWindows::lockHeldByAnotherProgram()
{
    QFETCH(Window, window);
    QFETCH(QString, command);
    QFETCH(QString, begin);
    // One row is credited beforehand; the credit commands must leave exactly this row credited.
    QVERIFY(LogsConnection().execute("UPDATE tabellaqsohunter SET credito = 'Y' WHERE callsign = 'IK2BBB'"));
    QVERIFY(ReferencesConnection().execute("INSERT INTO tabellaabbazie (id_zol, nome, comune, provincia) "
                                           "VALUES ('LB0005', 'Abbazia A', 'Milano', 'MI')"));
    // An ADIF file with one record, for the import commands.
    const QString adif = ProgramFolder::file("DataFiles", "other.adi");
    QFile adifFile(adif);
    QVERIFY(adifFile.open(QIODevice::WriteOnly));
    adifFile.write("<EOH>\r\n<CALL:5>IQ2YY<WKD:5>IK8YY<QSO_DATE:8>20260105<TIME_ON:4>1010<BAND:3>20M<MODE:2>CW"
                   "<COMMENT:6>LB0005<EOR>\r\n");
    adifFile.close();
    // A credit file with a header and one line, naming a QSO that init made.
    const QString credits = ProgramFolder::file("CreditFiles", "ACCR_I_AB1CD.txt");
    QVERIFY(QDir().mkpath(QFileInfo(credits).path()));
    QFile creditFile(credits);
    QVERIFY(creditFile.open(QIODevice::WriteOnly));
    creditFile.write("CALL EXP\tQSO_DATE\tZOL\tACC\r\nIK1AAA\t2026-01-02\tLB0001\tY\r\n");
    creditFile.close();
    // Returns -1 when the query fails, which no expected count matches.
    const auto counted = [](const char* sql) {
        const auto rows = LogsConnection().query(QString::fromLatin1(sql));
        return rows && rows->moveFirst() ? rows->value(0).toLongLong() : -1;
    };

    QWidget* log = open(window);
    QVERIFY(log);
    auto* grid = child<QTableView>(log, "DataGridQSO");
    // What the command needs is made ready before the lock is taken.
    if (command == "save" && window == Listener) {
        // The listener's save needs both a passed reference and a call; the activation log's needs
        // only the call.
        auto* reference = child<QLineEdit>(log, "TextZOL");
        reference->setFocus();
        QTest::keyClicks(reference, "lb0005");
        QTest::keyClick(reference, Qt::Key_Return);
        QVERIFY(child<QWidget>(log, "CmdSave")->isEnabled());
        child<QComboBox>(log, "CmbCallExp")->setEditText("IK9NEW");
    } else if (command == "save") {
        child<QLineEdit>(log, "TextCall")->setText("IK9NEW");
    } else if (command == "delete one") {
        // Delete acts on the current row, so row 0 is made current.
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QVERIFY(logOf(window)->hasCurrent());
    } else if (command == "credit import" || command == "credits cleared") {
        // The credit commands sit on the second page.
        child<QTabWidget>(log, "SSTab1")->setCurrentIndex(1);
    }
    constexpr int Timeout = 2000;
    // A short busy timeout keeps each lock wait at 2 s; the guard restores the default on every
    // exit.
    LogsConnection().setBusyTimeout(Timeout);
    const auto restore = qScopeGuard([] { LogsConnection().setBusyTimeout(Database::DefaultBusyTimeout); });

    ShellHoldingLock other;
    // An empty result means the other program holds the lock; otherwise the text gives the reason,
    // shown on failure.
    const QString held = other.start(LogsDatabasePath(), DatabasePassword(), begin);
    QVERIFY2(held.isEmpty(), qPrintable(held));
    bool busyShown = false;
    // Polls every 20 ms whether the busy pointer is up while the command runs.
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, this, [&] { busyShown = busyShown || BusyGuard::active(); });
    watch.start();
    // The prompt count before the command, so that prompts raised by the command can be told
    // apart.
    const qsizetype asked = m_prompts->asked().size();

    QElapsedTimer took;
    took.start();
    if (command == "save") {
        QTest::keyClick(window == Listener ? static_cast<QWidget*>(grid) : child<QLineEdit>(log, "TextCall"), Qt::Key_S,
                        Qt::ControlModifier);
    } else if (command == "delete one") {
        m_prompts->answer(Prompts::Answer::Yes);
        child<QAction>(log, "mnu_delete")->trigger();
    } else if (command == "ADIF import") {
        // The file name that the import's file prompt receives.
        m_prompts->answerText(adif);
        child<QAction>(log, window == Listener ? "Toolbar1Button4" : "Toolbar1Button3")->trigger();
    } else if (command == "credit import") {
        m_prompts->answerText(credits);
        child<QAction>(log, "Toolbar2Button1")->trigger();
    } else {
        m_prompts->answer(Prompts::Answer::Yes);
        // After a Yes, the reset button clears the credits.
        child<QPushButton>(log, "Cmdreset")->click();
    }
    // Taken before the lock is released, so it measures only the command's own wait. It is
    // accepted from 1900 ms up to 3000 ms: one 2000 ms wait fits, two would not.
    const qint64 elapsed = took.elapsed();
    watch.stop();
    other.release();

    // One wait of the timeout, not one at every statement of the command.
    QVERIFY2(elapsed >= Timeout - 100 && elapsed < Timeout + Timeout / 2, qPrintable(QString::number(elapsed)));
    QVERIFY(busyShown);
    QVERIFY(m_prompts->asked().size() > asked);
    const PromptRecord told = m_prompts->last();
    QVERIFY2(told.text.contains("another program holds its lock"), qPrintable(told.text));
    QVERIFY(told.icon != Prompts::Icon::None);
    // Nothing half done.
    QCOMPARE(counted("SELECT COUNT(*) FROM tabellaqsohunter"), qint64(3));
    // Both tables still hold three rows, and only the row credited beforehand is credited: nothing
    // the command did was kept.
    QCOMPARE(counted("SELECT COUNT(*) FROM tabellaqsoexp"), qint64(3));
    const auto credited = LogsConnection().query("SELECT group_concat(callsign) FROM tabellaqsohunter WHERE credito = 'Y'");
    QVERIFY(credited && credited->moveFirst());
    QCOMPARE(credited->text(0), QString("IK2BBB"));
}

QTEST_MAIN(TestLogWindows)
#include "TestLogWindows.moc"
