/*
 * Drives the activation log window FormAttivatore through its controls, found by object name, over
 * real program databases made fresh for each test. Dialogs are answered by ScriptedPrompts, shell
 * requests are caught by ShellRecorder, sounds are recorded and the clock is fixed at 2026-03-01
 * 12:34 UTC. A test seeds rows of tabellaqsoexp with addQso and opens the window with openWindow,
 * which sets CurrentActivation and calls ShowCurrentActivation. It then acts through keys, clicks
 * and actions, and checks the grid through logQuery, the labels, the prompts asked and the rows in
 * the database. cleanup deletes the registered window and clears the current activation and
 * callbook settings.
 */
#include "ShippedSchema.h"
#include "ActivationEntry.h"
#include "AppState.h"
#include "ClassAB.h"
#include "Clock.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "FormAttivatore.h"
#include "FormExp.h"
#include "FormModificaqso.h"
#include "LanguageText.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "ShellRecorder.h"
#include "Sound.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <memory>

// The activation log window driven as the expeditioner drives it, over real database files in
// a program folder of its own, with scripted prompts, the text editor and the beep recorded.
class TestFormAttivatore : public QObject {
    Q_OBJECT

private slots:
    // Set once for all tests. Sounds are recorded so the beep can be checked, DataFiles exists,
    // and the fixed clock makes the automatic time box read 12:34 and a new QSO store 2026-03-01
    // 12:34:00.
    void initTestCase();
    // Each test and each data row gets new databases and new prompt and shell recorders, so
    // answers queued or requests recorded by one test cannot reach the next.
    void init();
    // Deletes whatever activation window is registered and clears the global activation and
    // callbook settings a test may have set, so none of them carries over into the next test.
    void cleanup();

    void missingLogDatabaseLeavesNoWindow();
    void opensTheActivation();
    void logThatCannotBeQueried();
    void listsAndReports();
    void showingAgain_data();
    void showingAgain();
    void sorting_data();
    void sorting();
    void gridMenu();
    void callBoxKeys_data();
    void callBoxKeys();
    void callbookFill_data();
    void callbookFill();
    void save_data();
    void save();
    void keysThatDoNotSave_data();
    void keysThatDoNotSave();
    void editThenSaveKeepsManualDate();
    void deleteAsks_data();
    void deleteAsks();
    void dateModes_data();
    void dateModes();
    void handOff_data();
    void handOff();
    void printedLog();
    void printedLogThatCannotBeWritten();
    void importAdif_data();
    void importAdif();
    void resizing();
    void editorChangeReachesTheOpenWindow();
    void chooserDeleteClosesTheWindow();
    void noCurrentRowAfterAWalk_data();
    void noCurrentRowAfterAWalk();
    void sameMinuteKeepsTheSavingOrder();
    void pastedCallKeepsTheKeyRules();

private:
    // Returns null when ShowCurrentActivation registered no window or the window did not become
    // active in time; callers check for that with QVERIFY.
    FormAttivatore* openWindow(const ClassAB& activation);
    FormAttivatore* openWindow();
    // Clicks the toolbar widget of action Toolbar1Button<n>. The tests use 1 for the printed log,
    // 2 for the hand-off file, 3 for the ADIF import, 4 for the automatic date and 5 for the
    // manual date.
    void click(int button);

    // Made in init and dropped in cleanup; while they exist they answer the window's dialogs and
    // record its shell requests.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<ShellRecorder> m_shell;
    // Set by openWindow for click to use. It goes stale when a test closes the window, and cleanup
    // sets it back to null.
    FormAttivatore* m_window = nullptr;
};

namespace {

// Caption the window gives its own warnings and failure messages; the duplicate warning uses
// Prompts::ProgramName instead.
const QString Title = QStringLiteral("Z.O.L.  Brennmoor Award");
// Start of the Labelqso text, which is followed by the number of QSOs in the grid.
const QString Count = QString::fromUtf8("Qso N° : ");

ClassAB activation(const QString& call = QStringLiteral("IZ1ABC/P"),
                   const QString& reference = QStringLiteral("LB0001"))
{
    ClassAB ab;
    ab.CALL_OM = call;
    ab.ABBAZIA = QStringLiteral("Abbazia di Morimondo");
    ab.LUOGO = QStringLiteral("Badia");
    ab.CITTA = QStringLiteral("Morimondo");
    ab.REF = reference;
    ab.LOG = ActivationLogName(call, reference);
    return ab;
}

// Finds a control by object name anywhere under the window, warning with the name when it is
// missing, so the output shows which control is missing.
template <class T>
T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

// Inserts a logged QSO with reports 59, QSL N, name Mario and QTH Torino. The defaults put it in
// the log the default activation opens (LB0001 worked by IZ1ABC/P); another reference or mycall
// puts it outside that log.
void addQso(const QString& call, const QString& date, const QString& band = QStringLiteral("40"),
            const QString& mode = QStringLiteral("SSB"), const QString& reference = QStringLiteral("LB0001"),
            const QString& mycall = QStringLiteral("IZ1ABC/P"))
{
    QVERIFY(LogsConnection().execute(
        "INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr, nome, "
        "indirizzo) VALUES (?, ?, ?, ?, ?, ?, '59', '59', 'N', 'N', 'Mario', 'Torino')",
        {reference, mycall, call, date, band, mode}));
}

// Counts rows, narrowed by where when given (which must begin with a blank). It returns -1 when
// the query fails, which no expected count equals.
qint64 count(const QString& where = QString(), const QVariantList& params = {})
{
    const auto rows = LogsConnection().query("SELECT COUNT(*) FROM tabellaqsoexp" + where, params);
    return rows && rows->moveFirst() ? rows->value(0).toLongLong() : -1;
}

// The newest row of the call, or the row of that id.
QString row(const QVariant& callOrId)
{
    const QString where = callOrId.typeId() == QMetaType::QString ? "callsign" : "id";
    const auto rows = LogsConnection().query(
        "SELECT callsign, dataqso, banda, modo, id_zol, mycall FROM tabellaqsoexp WHERE " + where
            + " = ? ORDER BY id DESC",
        {callOrId});
    if (!rows || !rows->moveFirst())
        return QStringLiteral("<none>");
    QStringList values;
    for (int column = 0; column < rows->columnCount(); ++column)
        values << rows->text(column);
    return values.join('|');
}

// Calls in the window query's order, which is the order the grid shows.
QStringList shownCalls(FormAttivatore* window)
{
    QStringList calls;
    for (qint64 position = 0; position < window->logQuery()->recordCount(); ++position)
        calls << window->logQuery()->recordAt(position).text("callsign");
    return calls;
}

// Moves the window query's current record to the call, starting from the first record; Edit and
// Delete act on that record. Returns false when the call is not shown.
bool moveTo(FormAttivatore* window, const QString& call)
{
    RecordSet* log = window->logQuery();
    log->moveFirst();
    return log->find([call](const RecordSet::Record& r) { return r.text("callsign") == call; });
}

// Switches to the manual date with Toolbar1Button5, which enables MaskUtc, then writes the time
// into it.
void manualTime(FormAttivatore* window, const QString& time)
{
    auto* toolbar = child<QToolBar>(window, "Toolbar1");
    QTest::mouseClick(toolbar->widgetForAction(child<QAction>(window, "Toolbar1Button5")), Qt::LeftButton);
    child<QLineEdit>(window, "MaskUtc")->setText(time);
}

// A file that cannot be opened reads as <missing>, so comparisons fail on a readable value.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

void TestFormAttivatore::initTestCase()
{
    Sound::setRecording(true);
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
    Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(12, 34), Qt::UTC));
}

void TestFormAttivatore::init()
{
    QVERIFY(freshProgramDatabases());
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_shell = std::make_unique<ShellRecorder>();
    Sound::clearRecordedCues();
}

void TestFormAttivatore::cleanup()
{
    delete WindowRegistry::existing<FormAttivatore>();
    m_window = nullptr;
    CurrentActivation().reset();
    AppState::CallbookFile().clear();
    AppState::CallbookFolder().clear();
    m_shell.reset();
    m_prompts.reset();
}

FormAttivatore* TestFormAttivatore::openWindow(const ClassAB& wanted)
{
    // ShowCurrentActivation reads the global activation, so it is set first. When a window is
    // already registered that same window is shown again, which showingAgain checks by comparing
    // pointers.
    CurrentActivation() = wanted;
    FormAttivatore::ShowCurrentActivation();
    m_window = WindowRegistry::existing<FormAttivatore>();
    if (!m_window || !QTest::qWaitForWindowActive(m_window))
        return nullptr;
    return m_window;
}

FormAttivatore* TestFormAttivatore::openWindow()
{
    return openWindow(activation());
}

void TestFormAttivatore::click(int button)
{
    auto* toolbar = child<QToolBar>(m_window, "Toolbar1");
    const QString name = QString("Toolbar1Button%1").arg(button);
    QWidget* widget = toolbar->widgetForAction(child<QAction>(m_window, qPrintable(name)));
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

void TestFormAttivatore::missingLogDatabaseLeavesNoWindow()
{
    // Without the log database file the window is not made: one exclamation prompt with text 12 is
    // shown and no window is registered.
    LogsConnection().close();
    QVERIFY(QFile::remove(LogsDatabasePath()));
    CurrentActivation() = activation();
    FormAttivatore::ShowCurrentActivation();
    QVERIFY(!WindowRegistry::existing<FormAttivatore>());
    QCOMPARE(m_prompts->askedTexts(), QStringList{LanguageText(12)});
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    QCOMPARE(m_prompts->last().title, Title);
    // Looks at every top-level widget, so a window that was made and then dropped still counts
    // until it is deleted; QTRY_VERIFY gives that deletion time to happen.
    const auto windowLeft = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.cbegin(), windows.cend(),
                           [](QWidget* w) { return qobject_cast<FormAttivatore*>(w); });
    };
    QTRY_VERIFY(!windowLeft());
}

void TestFormAttivatore::opensTheActivation()
{
    // Only three of the five rows belong to the activation, because IK9OTH logged I4OTHERCALL and
    // I5OTHERREF is at LB0002. The three come newest date first, so I2NEW precedes I3MID although
    // it was entered before it.
    addQso("I1OLD", "2026-02-01 10:00:00");
    addQso("I2NEW", "2026-02-03 10:00:00");
    addQso("I3MID", "2026-02-02 10:00:00");
    addQso("I4OTHERCALL", "2026-02-04 10:00:00", "40", "SSB", "LB0001", "IK9OTH");
    addQso("I5OTHERREF", "2026-02-04 10:00:00", "40", "SSB", "LB0002");
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Z.O.L Expeditioner Log di  : IZ1ABC/P"));
    QCOMPARE(child<QLabel>(window, "LblAbbazia")->text(),
             QString("Attivazione >>  Abbazia di Morimondo  [ Badia ]  [ Morimondo ]"));
    QCOMPARE(child<QLabel>(window, "Labelqso")->text(), Count + "3");
    QCOMPARE(shownCalls(window), (QStringList{"I2NEW", "I3MID", "I1OLD"}));
    QVERIFY(!window->EditMode);
    QVERIFY(child<QWidget>(window, "Frame2")->isEnabled());
    QVERIFY(child<QWidget>(window, "DataGridQSO")->isEnabled());
    QVERIFY(child<QLineEdit>(window, "TextCall")->hasFocus());
    QCOMPARE(child<QComboBox>(window, "ComboBand")->currentText(), QString("40"));
    QCOMPARE(child<QComboBox>(window, "ComboModo")->currentText(), QString("SSB"));
    QCOMPARE(child<QComboBox>(window, "ComboOrder")->currentText(), QString("1) Ordine per Ultimo Qso"));
    QCOMPARE(child<QComboBox>(window, "ComboOrder")->count(), 3);
    QCOMPARE(child<QLabel>(window, "LblTime")->text(), QString("Auto Data"));
    // In automatic date mode the automatic button (4) is disabled and the manual one (5) enabled,
    // the time box is locked and Timer1 keeps it on the clock.
    QVERIFY(!child<QAction>(window, "Toolbar1Button4")->isEnabled());
    QVERIFY(child<QAction>(window, "Toolbar1Button5")->isEnabled());
    QVERIFY(!child<QWidget>(window, "MaskUtc")->isEnabled());
    QVERIFY(window->findChild<QTimer*>("Timer1")->isActive());
    // Timer1 fills the time box from the fixed clock on a tick, so the comparison waits for it.
    QTRY_COMPARE(child<QLineEdit>(window, "MaskUtc")->text(), QString("12:34"));

    auto* grid = child<QTableView>(window, "DataGridQSO");
    QStringList captions;
    // Hidden columns such as id are skipped, leaving the ten captions the user sees.
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (!grid->isColumnHidden(column))
            captions << grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    QCOMPARE(captions, (QStringList{"CALL", "Data UTC ", "Banda", "Modo", "Rst S", "Rst R", "Qsl S", "Qsl R", "Nome",
                                    "Qth"}));
    QVERIFY(m_prompts->asked().isEmpty());
    // The grid starts from its current row: the first Ctrl+End reaches the last.
    grid->setFocus();
    // Ctrl+End moves both the grid's current row and the window query's current record. Row 2 is
    // I1OLD, the oldest of the three.
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid->currentIndex().row(), 2);
    QCOMPARE(window->logQuery()->text("callsign"), QString("I1OLD"));

    // Closing ends the activation.
    QVERIFY(window->close());
    QVERIFY(!CurrentActivation());
    QVERIFY(!WindowRegistry::existing<FormAttivatore>());
}

void TestFormAttivatore::logThatCannotBeQueried()
{
    // With the log table dropped the window still opens, but with no query, the entry frame and
    // grid disabled and both labels empty.
    QVERIFY(LogsConnection().execute("DROP TABLE tabellaqsoexp"));
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    QVERIFY(!window->logQuery());
    QVERIFY(!child<QWidget>(window, "Frame2")->isEnabled());
    QVERIFY(!child<QWidget>(window, "DataGridQSO")->isEnabled());
    QCOMPARE(child<QLabel>(window, "LblAbbazia")->text(), QString());
    QCOMPARE(child<QLabel>(window, "Labelqso")->text(), QString::fromUtf8("Qso N° :"));
    // Said, so the user does not take it for an activation without QSOs.
    QCOMPARE(m_prompts->asked().size(), 1);
    QVERIFY(m_prompts->last().text.startsWith("The log could not be read:\r"));
    QVERIFY(m_prompts->last().text.contains("tabellaqsoexp"));
    // Once the prompt is cleared, sorting, printing and the hand-off must neither ask anything nor
    // start a shell request, since there is no query to act on.
    m_prompts->clear();
    QTest::mouseClick(child<QPushButton>(window, "CmdASC"), Qt::LeftButton);
    click(1);
    click(2);
    QVERIFY(m_prompts->asked().isEmpty());
    QVERIFY(m_shell->requests().isEmpty());
}

void TestFormAttivatore::listsAndReports()
{
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    auto* modes = child<QComboBox>(window, "ComboModo");
    modes->setCurrentIndex(1);
    // Setting the index does not emit activated, which Qt sends only for user choices, so the
    // signal is invoked directly to reach the window's handler. Mode index 1 sets both reports to
    // 599, and index 0 sets them back to 59.
    QMetaObject::invokeMethod(modes, "activated", Q_ARG(int, 1));
    QCOMPARE(child<QLabel>(window, "LblRstS")->text(), QString("599"));
    QCOMPARE(child<QLabel>(window, "LblRstR")->text(), QString("599"));
    modes->setCurrentIndex(0);
    QMetaObject::invokeMethod(modes, "activated", Q_ARG(int, 0));
    QCOMPARE(child<QLabel>(window, "LblRstS")->text(), QString("59"));

    // The list-only boxes change only by a choice from their lists.
    for (const char* name : {"ComboBand", "ComboModo", "CmbQslS", "CmbQslR"}) {
        // Typing, Delete and Backspace must leave each of these boxes on the entry it had.
        auto* list = child<QComboBox>(window, name);
        const QString before = list->currentText();
        QVERIFY2(!before.isEmpty(), name);
        list->setFocus();
        QTest::keyClicks(list, "Y1");
        QTest::keyClick(list, Qt::Key_Delete);
        QTest::keyClick(list, Qt::Key_Backspace);
        QCOMPARE(list->currentText(), before);
    }
}

// Showing the window again for the same call and reference only brings it forward and keeps an
// edit in progress. Another call or reference reloads it for the new activation.
void TestFormAttivatore::showingAgain_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("reopened");
    QTest::newRow("same activation: brought forward") << "IZ1ABC/P" << "LB0001" << false;
    QTest::newRow("another reference: opened again") << "IZ1ABC/P" << "LB0002" << true;
    QTest::newRow("another call: opened again") << "IK9OTH" << "LB0001" << true;
}

void TestFormAttivatore::showingAgain()
{
    QFETCH(QString, call);
    QFETCH(QString, reference);
    QFETCH(bool, reopened);
    // One QSO is at LB0001 and two at LB0002, all logged by IZ1ABC/P. A reload for LB0002
    // therefore shows 2 rows, and one for IK9OTH at LB0001 shows none.
    addQso("I1AAA", "2026-02-01 10:00:00");
    addQso("I2BBB", "2026-02-01 11:00:00", "40", "SSB", "LB0002");
    addQso("I3CCC", "2026-02-01 12:00:00", "40", "SSB", "LB0002");
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    QVERIFY(moveTo(window, "I1AAA"));
    child<QAction>(window, "mnu_edit")->trigger();
    QVERIFY(window->EditMode);

    const ClassAB next = activation(call, reference);
    QCOMPARE(openWindow(next), window);
    // A reload ends the edit and goes back to the automatic date, while being brought forward
    // keeps both.
    QCOMPARE(window->EditMode, !reopened);
    QCOMPARE(window->windowTitle(), "Z.O.L Expeditioner Log di  : " + (reopened ? call : QString("IZ1ABC/P")));
    QCOMPARE(window->activation(), reopened ? next : activation());
    // The expected count is read from the database for whichever activation the window now holds.
    const qint64 expected = count(" WHERE id_zol = ? AND mycall = ?", {window->activation().REF,
                                                                       window->activation().CALL_OM});
    QCOMPARE(window->logQuery()->recordCount(), expected);
    QCOMPARE(child<QLabel>(window, "Labelqso")->text(), Count + QString::number(expected));
    QCOMPARE(child<QLabel>(window, "LblTime")->text(), QString(reopened ? "Auto Data" : "Data Manuale"));
}

void TestFormAttivatore::sorting_data()
{
    // Order index 0 sorts by id, 1 by date and 2 by call, and the ASC or DESC button picks the
    // direction.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QString>("calls");
    // Entered B, C, A; dated so that the newest is C.
    QTest::newRow("no QSOs") << 0 << 0 << true << "";
    QTest::newRow("one QSO") << 1 << 0 << false << "B1";
    QTest::newRow("ASC by id after opening: order of entry") << 3 << 0 << true << "B1|C1|A1";
    QTest::newRow("DESC by id") << 3 << 0 << false << "A1|C1|B1";
    QTest::newRow("ASC by date") << 3 << 1 << true << "A1|B1|C1";
    QTest::newRow("DESC by call") << 3 << 2 << false << "C1|B1|A1";
}

void TestFormAttivatore::sorting()
{
    QFETCH(int, rows);
    QFETCH(int, order);
    QFETCH(bool, ascending);
    QFETCH(QString, calls);
    const std::pair<const char*, const char*> qsos[] = {
        {"B1", "2026-02-02 10:00:00"}, {"C1", "2026-02-03 10:00:00"}, {"A1", "2026-02-01 10:00:00"}};
    for (int i = 0; i < rows; ++i)
        addQso(qsos[i].first, qsos[i].second);
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    child<QComboBox>(window, "ComboOrder")->setCurrentIndex(order);
    // Right after opening, three rows show newest date first (C1|B1|A1) whatever order is chosen,
    // and only the button sorts again. With fewer rows, the expected list already is that order.
    QCOMPARE(shownCalls(window).join('|'), rows == 3 ? QString("C1|B1|A1") : calls);
    QTest::mouseClick(child<QPushButton>(window, ascending ? "CmdASC" : "CmdDESC"), Qt::LeftButton);
    QCOMPARE(shownCalls(window).join('|'), calls);
    QVERIFY(m_prompts->asked().isEmpty());
    if (rows < 3)
        return;
    // The chosen order stays through the query run again after a save.
    child<QLineEdit>(window, "TextCall")->setText("D1");
    QTest::mouseClick(child<QPushButton>(window, "CmdSave"), Qt::LeftButton);
    QCOMPARE(window->logQuery()->recordCount(), qint64(4));
    QCOMPARE(window->logQuery()->sort().size(), 1);
}

void TestFormAttivatore::gridMenu()
{
    // With an empty log a right click opens no menu, and Edit and Delete do nothing.
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    auto* grid = child<QTableView>(window, "DataGridQSO");
    auto* menu = window->findChild<QMenu*>("mnu_e");
    QVERIFY(menu);
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QVERIFY(!menu->isVisible());
    QCOMPARE(child<QLabel>(window, "Labelqso")->text(), Count + "0");
    // Edit and Delete without a current record do nothing.
    child<QAction>(window, "mnu_edit")->trigger();
    child<QAction>(window, "mnu_delete")->trigger();
    QVERIFY(!window->EditMode);
    QVERIFY(m_prompts->asked().isEmpty());
    window->close();

    addQso("I1AAA", "2026-02-02 10:00:00");
    addQso("I2BBB", "2026-02-01 10:00:00");
    window = openWindow();
    QVERIFY(window);
    grid = child<QTableView>(window, "DataGridQSO");
    menu = window->findChild<QMenu*>("mnu_e");
    // Row 0 is I1AAA, the newer of the two, and the left click makes it current. The right click
    // on row 1 opens the menu without moving there, so Edit loads I1AAA.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    // The right button over another row leaves the current row where it was.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions().at(0)->text(), QString("Edit QSO"));
    QCOMPARE(menu->actions().at(1)->text(), QString("Delete QSO"));
    menu->hide();
    child<QAction>(window, "mnu_edit")->trigger();
    QCOMPARE(child<QLineEdit>(window, "TextCall")->text(), QString("I1AAA"));
}

void TestFormAttivatore::callBoxKeys_data()
{
    // The call box upper-cases letters, keeps the stroke and drops blanks, dashes, backslashes and
    // apostrophes. A backspace character in the data stands for the Backspace key.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("lower case becomes upper case") << "ik1abc" << "IK1ABC";
    QTest::newRow("a stroke passes") << "IK1ABC/p" << "IK1ABC/P";
    QTest::newRow("blank refused") << "IK1 ABC" << "IK1ABC";
    QTest::newRow("dash refused") << "IK1-ABC" << "IK1ABC";
    QTest::newRow("backslash refused") << "IK1\\ABC" << "IK1ABC";
    QTest::newRow("apostrophe refused") << "IK1'ABC" << "IK1ABC";
    QTest::newRow("backspace passes") << "IK1X\b" << "IK1";
}

void TestFormAttivatore::callBoxKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    auto* box = child<QLineEdit>(window, "TextCall");
    box->setFocus();
    // Characters are sent one key at a time so the box's filter judges each keystroke on its own.
    for (const QChar c : typed) {
        if (c == u'\b')
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, QString(c));
    }
    QCOMPARE(box->text(), shown);
}

void TestFormAttivatore::callbookFill_data()
{
    // A callbook hit fills name and QTH whether the call is confirmed with Enter or the box is
    // left. A portable call is not looked up, and an unknown call empties the name typed before.
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("enter"); // else the box is left
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("qth");
    QTest::newRow("known call, Enter") << "I1ABC" << true << QString::fromUtf8("Niccolò Rossi") << "Torino  (TO)";
    QTest::newRow("known call, box left") << "I1ABC" << false << QString::fromUtf8("Niccolò Rossi")
                                          << "Torino  (TO)";
    QTest::newRow("portable call not looked up") << "I1ABC/P" << true << "" << "";
    QTest::newRow("unknown call empties the typed name") << "I9ZZZ" << false << "" << "";
}

void TestFormAttivatore::callbookFill()
{
    QFETCH(QString, call);
    QFETCH(bool, enter);
    QFETCH(QString, name);
    QFETCH(QString, qth);
    const QString folder = ProgramFolder::file("Callbook");
    QVERIFY(QDir().mkpath(folder));
    QProcess script;
    // Writes a dBase callbook with the repository's make-dbf.py, which reads from standard input a
    // JSON list of field names with widths and one record for I1ABC.
    script.start("/usr/bin/python3", {KESTRELOG_SOURCE_DIR "/tests/logbook/make-dbf.py", folder + "/italy.dbf"});
    const QJsonArray fields{QJsonArray{"NOMIN", 12}, QJsonArray{"nome", 30}, QJsonArray{"CITTA", 20},
                            QJsonArray{"pr", 2}};
    const QJsonArray records{
        QJsonObject{{"values", QJsonArray{"I1ABC", QString::fromUtf8("Niccolò Rossi"), "Torino", "TO"}}}};
    script.write(QJsonDocument(QJsonObject{{"fields", fields}, {"records", records}}).toJson());
    script.closeWriteChannel();
    // waitForFinished(-1) waits without a time limit, and a non-zero exit means the callbook was
    // not written.
    QVERIFY(script.waitForFinished(-1) && script.exitCode() == 0);
    // The window looks the call up in this file in this folder; cleanup clears both settings.
    AppState::CallbookFile() = "ITALY.DBF";
    AppState::CallbookFolder() = folder;

    FormAttivatore* window = openWindow();
    QVERIFY(window);
    auto* box = child<QLineEdit>(window, "TextCall");
    child<QLineEdit>(window, "TextName")->setText("typed before");
    box->setFocus();
    // setText sends no key events, so the lookup runs only on Enter or when the focus leaves the
    // box.
    box->setText(call);
    if (enter) {
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), call);
    } else {
        child<QLineEdit>(window, "TextAddress")->setFocus();
    }
    // QTH is the city, two blanks and the province in parentheses, as in Torino  (TO).
    QCOMPARE(child<QLineEdit>(window, "TextName")->text(), name);
    QCOMPARE(child<QLineEdit>(window, "TextAddress")->text(), qth);
}

void TestFormAttivatore::save_data()
{
    // Each row describes one save: a row possibly logged before, what is typed and how the save is
    // started. The outcome is then checked in the prompts, the beep, the entry boxes and the
    // table.
    QTest::addColumn<QString>("logged");  // "call|band|mode|date|reference|mycall" already there, or empty
    QTest::addColumn<QString>("call");    // typed, or pasted with its blanks
    QTest::addColumn<QString>("time");    // empty: the automatic clock
    QTest::addColumn<QString>("meanwhile"); // "", "insert refused", "connection closed"
    QTest::addColumn<QString>("how");     // "ctrl+s" in the call box, "ctrl+s in time box", "button"
    QTest::addColumn<QString>("outcome"); // "stored", "duplicate", "failed"
    QTest::addColumn<QString>("message"); // the duplicate's date-time, or the start of the failure's text
    QTest::addColumn<QString>("stored");  // the newest row of the call afterwards

    // Reference and call that every QSO of the opened activation is stored with.
    const QString here = "|LB0001|IZ1ABC/P";
    QTest::newRow("new QSO") << "" << "I5XYZ" << "" << "" << "ctrl+s" << "stored" << ""
                             << "I5XYZ|2026-03-01 12:34:00|40|SSB" + here;
    QTest::newRow("duplicate of another day") << "I5XYZ|40|SSB|2026-02-01 10:05:07|LB0001|IZ1ABC/P" << "I5XYZ" << ""
                                              << "" << "ctrl+s" << "duplicate" << "2026-02-01 10:05:07"
                                              << "I5XYZ|2026-02-01 10:05:07|40|SSB" + here;
    // The earlier QSO is in IK9OTH's log of the same reference, yet the same call, band and mode
    // is still refused. The newest row of I5XYZ stays that earlier one.
    QTest::newRow("duplicate in another expeditioner's log")
        << "I5XYZ|40|SSB|2026-02-01 00:00:00|LB0001|IK9OTH" << "I5XYZ" << "" << "" << "ctrl+s" << "duplicate"
        << "2026-02-01 00:00:00" << "I5XYZ|2026-02-01 00:00:00|40|SSB|LB0001|IK9OTH";
    QTest::newRow("another band is stored") << "I5XYZ|20|SSB|2026-02-01 10:00:00|LB0001|IZ1ABC/P" << "I5XYZ" << ""
                                            << "" << "ctrl+s" << "stored" << ""
                                            << "I5XYZ|2026-03-01 12:34:00|40|SSB" + here;
    QTest::newRow("another mode is stored") << "I5XYZ|40|CW|2026-02-01 10:00:00|LB0001|IZ1ABC/P" << "I5XYZ" << ""
                                            << "" << "ctrl+s" << "stored" << ""
                                            << "I5XYZ|2026-03-01 12:34:00|40|SSB" + here;
    QTest::newRow("pasted with blanks") << "" << "  I5XYZ " << "" << "" << "ctrl+s" << "stored" << ""
                                        << "I5XYZ|2026-03-01 12:34:00|40|SSB" + here;
    QTest::newRow("typed time") << "" << "I5XYZ" << "09:30" << "" << "ctrl+s" << "stored" << ""
                                << "I5XYZ|2026-03-01 09:30:00|40|SSB" + here;
    // 0930 typed in the time box is put into the 09:30 form before Ctrl+S saves it.
    QTest::newRow("Ctrl+S in the time box normalises it first")
        << "" << "I5XYZ" << "0930" << "" << "ctrl+s in time box" << "stored" << ""
        << "I5XYZ|2026-03-01 09:30:00|40|SSB" + here;
    QTest::newRow("by the button") << "" << "I5XYZ" << "" << "" << "button" << "stored" << ""
                                   << "I5XYZ|2026-03-01 12:34:00|40|SSB" + here;
    // The connection is closed after the window opened and before the save, and the QSO is still
    // stored.
    QTest::newRow("connection found closed") << "I1AAA|40|SSB|2026-02-01 10:00:00|LB0001|IZ1ABC/P" << "I5XYZ" << ""
                                             << "connection closed" << "ctrl+s" << "stored" << ""
                                             << "I5XYZ|2026-03-01 12:34:00|40|SSB" + here;
    // 25:00 gets a failure message about the date and nothing is stored, so row() finds no I5XYZ.
    QTest::newRow("time that is no time") << "" << "I5XYZ" << "25:00" << "" << "ctrl+s" << "failed"
                                          << "The QSO was not saved: the date" << "<none>";
    // A trigger that aborts every insert makes the database refuse the row, and the message
    // carries the database's text.
    QTest::newRow("insert refused by the database") << "" << "I5XYZ" << "" << "insert refused" << "button" << "failed"
                                                    << "The QSO was not saved: " << "<none>";
}

void TestFormAttivatore::save()
{
    QFETCH(QString, logged);
    QFETCH(QString, call);
    QFETCH(QString, time);
    QFETCH(QString, meanwhile);
    QFETCH(QString, how);
    QFETCH(QString, outcome);
    QFETCH(QString, message);
    QFETCH(QString, stored);

    if (!logged.isEmpty()) {
        const QStringList v = logged.split('|');
        // The logged string lists call, band, mode, date, reference and mycall, while addQso takes
        // call, date, band, mode, reference and mycall, so the fields are reordered here.
        addQso(v[0], v[3], v[1], v[2], v[4], v[5]);
    }
    if (meanwhile == "insert refused")
        QVERIFY(LogsConnection().execute("CREATE TRIGGER refuse BEFORE INSERT ON tabellaqsoexp "
                                         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    // Saves without a typed time expect 12:34, so the box has to show the clock first.
    QTRY_COMPARE(child<QLineEdit>(window, "MaskUtc")->text(), QString("12:34"));
    if (!time.isEmpty())
        manualTime(window, time);
    // Counted before the connection may be closed, since count goes through the same connection.
    const qint64 before = count();
    if (meanwhile == "connection closed")
        LogsConnection().close();
    auto* box = child<QLineEdit>(window, "TextCall");
    box->setFocus();
    box->setText(call);
    // Leaving the call box fills name and QTH from the callbook: they are typed after it.
    child<QLineEdit>(window, "TextAddress")->setFocus();
    child<QLineEdit>(window, "TextName")->setText("Mario");
    child<QLineEdit>(window, "TextAddress")->setText("Torino");
    // Ctrl+S goes to whichever box has the focus; both the call box and the time box take it as a
    // save.
    if (how == "ctrl+s") {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    }
    if (how == "ctrl+s in time box") {
        auto* timeBox = child<QLineEdit>(window, "MaskUtc");
        timeBox->setFocus();
        QTest::keyClick(timeBox, Qt::Key_S, Qt::ControlModifier);
    }
    if (how == "button")
        QTest::mouseClick(child<QPushButton>(window, "CmdSave"), Qt::LeftButton);

    QCOMPARE(m_prompts->unexpectedCount(), 0);
    // The call is looked up trimmed, as the save stores it.
    QCOMPARE(row(call.trimmed()), stored);
    // Only a failure keeps the entry. A stored QSO and a refused duplicate both beep and clear
    // call, name and QTH.
    const bool kept = outcome == "failed";
    QCOMPARE(count(), before + (outcome == "stored" ? 1 : 0));
    QCOMPARE(Sound::recordedCues().contains(Sound::BeepCue), !kept);
    QCOMPARE(box->text(), kept ? call : QString());
    QCOMPARE(child<QLineEdit>(window, "TextName")->text(), QString(kept ? "Mario" : ""));
    QCOMPARE(child<QLineEdit>(window, "TextAddress")->text(), QString(kept ? "Torino" : ""));
    QCOMPARE(child<QLabel>(window, "Labelqso")->text(), Count + QString::number(window->logQuery()->recordCount()));
    // The grid shows only the activation's own rows, so a duplicate logged by IK9OTH is not among
    // them.
    QCOMPARE(window->logQuery()->recordCount(), count(" WHERE mycall = 'IZ1ABC/P'"));
    // The grid keeps its layout through the query run again.
    auto* grid = child<QTableView>(window, "DataGridQSO");
    // Running the query again must keep the grid's layout: id hidden, QTH shown, and the call
    // column 120 wide.
    QVERIFY(grid->isColumnHidden(window->logQuery()->columnIndex("id")));
    QVERIFY(!grid->isColumnHidden(window->logQuery()->columnIndex("indirizzo")));
    QCOMPARE(grid->columnWidth(window->logQuery()->columnIndex("callsign")), 120);
    if (outcome == "stored") {
        QVERIFY(m_prompts->asked().isEmpty());
        return;
    }
    QCOMPARE(m_prompts->asked().size(), 1);
    if (outcome == "duplicate") {
        // The duplicate warning is built the way the window builds it: the stored time is read as
        // UTC and worded in the system locale. It has an exclamation icon and the program's name
        // as title.
        const QDateTime at = QDateTime::fromString(message, "yyyy-MM-dd HH:mm:ss");
        QCOMPARE(m_prompts->last().text,
                 DuplicateText("I5XYZ", QDateTime(at.date(), at.time(), Qt::UTC), QLocale::system()));
        QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
        QCOMPARE(m_prompts->last().title, Prompts::ProgramName);
        return;
    }
    // Failures are information prompts under the window's own caption, and their text starts with
    // the reason.
    QVERIFY2(m_prompts->last().text.startsWith(message), qPrintable(m_prompts->last().text));
    if (meanwhile == "insert refused")
        QVERIFY(m_prompts->last().text.contains("refused by the test"));
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Information);
    QCOMPARE(m_prompts->last().title, Title);
}

void TestFormAttivatore::keysThatDoNotSave_data()
{
    // Ctrl+S with an empty call box must not save, and adding Shift or Alt to Ctrl+S makes it no
    // save key at all.
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+S with an empty call box") << "" << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Shift+S") << "I5XYZ" << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Alt+S") << "I5XYZ" << int(Qt::ControlModifier | Qt::AltModifier);
}

void TestFormAttivatore::keysThatDoNotSave()
{
    QFETCH(QString, call);
    QFETCH(int, modifiers);
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    auto* box = child<QLineEdit>(window, "TextCall");
    box->setText(call);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_S, Qt::KeyboardModifiers(modifiers));
    // The button is also tried for the empty call box, and each way must explain itself, so two
    // identical prompts are expected.
    if (call.isEmpty())
        QTest::mouseClick(child<QPushButton>(window, "CmdSave"), Qt::LeftButton);
    QCOMPARE(count(), qint64(0));
    // The key and the button each say why nothing was saved; other keys are no save key.
    const QString empty = "The QSO was not saved: the call box is empty.";
    QCOMPARE(m_prompts->askedTexts(), (call.isEmpty() ? QStringList{empty, empty} : QStringList{}));
    QVERIFY(Sound::recordedCues().isEmpty());
    // startsWith allows for whatever the key may have added after the call, and checks that the
    // call itself was not cleared.
    QVERIFY(box->text().startsWith(call));
}

void TestFormAttivatore::editThenSaveKeepsManualDate()
{
    addQso("I1AAA", "2026-02-01 10:15:00", "20", "CW");
    addQso("I2BBB", "2026-02-02 11:00:00");
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    auto* box = child<QLineEdit>(window, "TextCall");

    // Edit loads the stored row into the entry: time 10:15, date 2026-02-01, band 20, CW and the
    // reports as stored. It also switches to the manual date with Timer1 stopped.
    QVERIFY(moveTo(window, "I1AAA"));
    child<QAction>(window, "mnu_edit")->trigger();
    QVERIFY(window->EditMode);
    QCOMPARE(box->text(), QString("I1AAA"));
    QCOMPARE(child<QLineEdit>(window, "MaskUtc")->text(), QString("10:15"));
    QCOMPARE(child<QDateEdit>(window, "DTdata")->date(), QDate(2026, 2, 1));
    QCOMPARE(child<QComboBox>(window, "ComboBand")->currentText(), QString("20"));
    QCOMPARE(child<QComboBox>(window, "ComboModo")->currentText(), QString("CW"));
    QCOMPARE(child<QLabel>(window, "LblRstS")->text(), QString("59")); // as stored, not worked out from the mode
    QCOMPARE(child<QLabel>(window, "LblTime")->text(), QString("Data Manuale"));
    QVERIFY(!window->findChild<QTimer*>("Timer1")->isActive());
    QVERIFY(child<QAction>(window, "Toolbar1Button4")->isEnabled());
    QVERIFY(!child<QAction>(window, "Toolbar1Button5")->isEnabled());

    // Another call typed over the edited one changes the row instead of adding one, and the
    // duplicate rule is not asked.
    box->setText("I2BBB");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    // There are still two rows: id 1 now holds I2BBB with the edited row's date, band and mode,
    // beside the I2BBB of id 2.
    QCOMPARE(count(), qint64(2));
    QCOMPARE(row("I1AAA"), QString("<none>"));
    QCOMPARE(row(1), QString("I2BBB|2026-02-01 10:15:00|20|CW|LB0001|IZ1ABC/P"));
    QCOMPARE(row(2), QString("I2BBB|2026-02-02 11:00:00|40|SSB|LB0001|IZ1ABC/P"));
    QVERIFY(m_prompts->asked().isEmpty());
    // The save ends the edit but leaves the date manual at 10:15.
    QVERIFY(!window->EditMode);
    QCOMPARE(child<QLabel>(window, "LblTime")->text(), QString("Data Manuale"));
    QCOMPARE(child<QLineEdit>(window, "MaskUtc")->text(), QString("10:15"));

    // The next save adds a QSO at the time still in the box.
    box->setText("I3CCC");
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(count(), qint64(3));
    // The new QSO takes the date and time still in the boxes, and the band and mode left from the
    // edit.
    QCOMPARE(row("I3CCC"), QString("I3CCC|2026-02-01 10:15:00|20|CW|LB0001|IZ1ABC/P"));

    // A failed save of an edit keeps the edit and the entry.
    QVERIFY(moveTo(window, "I3CCC"));
    child<QAction>(window, "mnu_edit")->trigger();
    // 25:00 makes the save fail. One information prompt appears, there is no beep, the edit and
    // the entry stay, and the stored row is unchanged.
    child<QLineEdit>(window, "MaskUtc")->setText("25:00");
    Sound::clearRecordedCues();
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_prompts->asked().size(), 1);
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Information);
    QVERIFY(window->EditMode);
    QCOMPARE(box->text(), QString("I3CCC"));
    QVERIFY(Sound::recordedCues().isEmpty());
    QCOMPARE(row("I3CCC"), QString("I3CCC|2026-02-01 10:15:00|20|CW|LB0001|IZ1ABC/P"));
    m_prompts->clear();

    // An edited row deleted meanwhile: said so, the edit ends and the entry stays.
    QVERIFY(moveTo(window, "I3CCC"));
    child<QAction>(window, "mnu_edit")->trigger();
    // The row is deleted without the window knowing, so the edit's update finds nothing to change.
    QVERIFY(LogsConnection().execute("DELETE FROM tabellaqsoexp WHERE callsign = 'I3CCC'"));
    Sound::clearRecordedCues();
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_prompts->asked().size(), 1);
    QVERIFY(m_prompts->last().text.contains("no longer in the log"));
    QVERIFY(!window->EditMode);
    QCOMPARE(box->text(), QString("I3CCC"));
    QVERIFY(Sound::recordedCues().isEmpty());
    // Nothing is inserted in its place; only the two I2BBB rows are left.
    QCOMPARE(count(), qint64(2));
}

void TestFormAttivatore::deleteAsks_data()
{
    // Delete asks Yes or No with No as the default. Yes deletes unless a trigger makes the
    // database refuse, in which case a second prompt carries the database's text.
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("refused"); // by the database
    QTest::newRow("Yes deletes") << true << false;
    QTest::newRow("No keeps") << false << false;
    QTest::newRow("Yes, refused by the database") << true << true;
}

void TestFormAttivatore::deleteAsks()
{
    QFETCH(bool, yes);
    QFETCH(bool, refused);
    addQso("I1AAA", "2026-02-01 10:15:00");
    addQso("I2BBB", "2026-02-02 11:00:00");
    if (refused)
        QVERIFY(LogsConnection().execute("CREATE TRIGGER refuse BEFORE DELETE ON tabellaqsoexp "
                                         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    QVERIFY(moveTo(window, "I1AAA"));
    // The answer is queued before the action that asks for it.
    m_prompts->answer(yes ? Prompts::Answer::Yes : Prompts::Answer::No);
    child<QAction>(window, "mnu_delete")->trigger();
    const PromptRecord question = m_prompts->asked().first();
    QCOMPARE(question.text, LanguageText(7) + " I1AAA?");
    QCOMPARE(question.buttons, Prompts::Buttons::YesNo);
    QCOMPARE(question.defaultButton, Prompts::Answer::No);
    QCOMPARE(question.icon, Prompts::Icon::None);
    QCOMPARE(question.title, Title);
    QCOMPARE(m_prompts->asked().size(), refused ? 2 : 1);
    if (refused) {
        QVERIFY(m_prompts->last().text.contains("refused by the test"));
        QCOMPARE(m_prompts->last().icon, Prompts::Icon::Information);
        QCOMPARE(m_prompts->last().title, Title);
    }
    const bool deleted = yes && !refused;
    QCOMPARE(count(), qint64(deleted ? 1 : 2));
    // Rows are shown newest first, so I2BBB of 2026-02-02 comes above I1AAA.
    QCOMPARE(shownCalls(window), deleted ? QStringList{"I2BBB"} : (QStringList{"I2BBB", "I1AAA"}));
    QCOMPARE(child<QLabel>(window, "Labelqso")->text(), Count + (deleted ? "1" : "2"));
}

void TestFormAttivatore::dateModes_data()
{
    // Button 5 switches to the manual date and button 4 back to the automatic one; after each
    // click the time box is overwritten with 08:00.
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<bool>("automatic");
    QTest::newRow("manual") << QList<int>{5} << false;
    QTest::newRow("manual then automatic") << QList<int>{5, 4} << true;
}

void TestFormAttivatore::dateModes()
{
    QFETCH(QList<int>, clicks);
    QFETCH(bool, automatic);
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    for (int button : clicks) {
        click(button);
        child<QLineEdit>(window, "MaskUtc")->setText("08:00");
    }
    QCOMPARE(child<QAction>(window, "Toolbar1Button4")->isEnabled(), !automatic);
    QCOMPARE(child<QAction>(window, "Toolbar1Button5")->isEnabled(), automatic);
    QCOMPARE(window->findChild<QTimer*>("Timer1")->isActive(), automatic);
    QCOMPARE(child<QLabel>(window, "LblTime")->text(), QString(automatic ? "Auto Data" : "Data Manuale"));
    QCOMPARE(child<QWidget>(window, "DTdata")->isEnabled(), !automatic);
    // In automatic mode Timer1 puts the clock's 12:34 back over 08:00, while in manual mode the
    // box stays editable.
    if (automatic)
        QTRY_COMPARE(child<QLineEdit>(window, "MaskUtc")->text(), QString("12:34"));
    else
        QVERIFY(child<QWidget>(window, "MaskUtc")->isEnabled());
}

void TestFormAttivatore::handOff_data()
{
    // The hand-off needs at least 50 QSOs in the log; with 49 there is only a warning and no file.
    QTest::addColumn<int>("rows");
    QTest::newRow("49 QSOs are not enough") << 49;
    QTest::newRow("50 QSOs are handed off") << 50;
}

void TestFormAttivatore::handOff()
{
    QFETCH(int, rows);
    // Calls I00AA to I49AA are logged one minute apart from 08:00, so I00AA is the oldest and
    // I49AA the newest.
    for (int i = 0; i < rows; ++i)
        addQso(QString("I%1AA").arg(i, 2, 10, QChar('0')),
               QDateTime(QDate(2026, 2, 1), QTime(8, 0)).addSecs(60 * i).toString("yyyy-MM-dd HH:mm:ss"));
    const QString path = ProgramFolder::file("DataFiles", "IZ1ABC_P_LB0001.ADI");
    // Any .ADI left from before is removed, so the file's absence or content comes from this run.
    QFile::remove(path);
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    click(2);
    QCOMPARE(m_prompts->asked().size(), 1);
    if (rows < 50) {
        QCOMPARE(m_prompts->last().text,
                 QString("Numero di QSO insufficente per l'attivazione Z.O.L.\r(richiesti almeno 50 QSO per Log!)"));
        QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
        QCOMPARE(m_prompts->last().title, Title);
        QVERIFY(!QFileInfo::exists(path));
        return;
    }
    QCOMPARE(m_prompts->last().text, LanguageText(92));
    const QByteArray written = readBytes(path);
    // Newest first in the grid, so the file begins with the oldest.
    const qsizetype first = written.indexOf("<CALL:5>I00AA");
    const qsizetype last = written.indexOf("<CALL:5>I49AA");
    QVERIFY(first > 0 && last > first);
    // There is one <EOR> per QSO, and the reference appears in a COMMENT field.
    QCOMPARE(written.count("<EOR>"), 50);
    QVERIFY(written.contains("<COMMENT:6>LB0001"));
}

void TestFormAttivatore::printedLog()
{
    // The printed log is written to DataFiles under the activation's log name and handed to the
    // shell to open in a text editor, with no prompt.
    addQso("I1AAA", "2026-02-01 10:15:00", "20", "CW");
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    click(1);
    const QString path = ProgramFolder::file("DataFiles", "IZ1ABC_P_LB0001.txt");
    QVERIFY(m_prompts->asked().isEmpty());
    QCOMPARE(m_shell->requests().size(), 1);
    QCOMPARE(m_shell->requests().first().kind, ShellRequest::Kind::TextEditor);
    QCOMPARE(QFileInfo(m_shell->requests().first().target).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
    const QList<QByteArray> lines = readBytes(path).split('\n');
    // The first line holds the heading and the print time with seconds in the system locale. The
    // QSO line pads the call to 15 characters, the band to 4 and the mode to 5, separates them
    // with tabs, and has a CR before each newline.
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines.first(), "Z.O.L.  Brennmoor Award LOG\t"
                                + DateTimeWithSecondsText(Clock::localNow(), QLocale::system()).toLatin1() + "\r");
    QCOMPARE(lines.at(10), QByteArray("I1AAA          \t01-02-2026 10:15\t20  \tCW   \r"));
    // Writing walks the query to its end, leaving no current record.
    QVERIFY(!window->logQuery()->hasCurrent());
}

void TestFormAttivatore::printedLogThatCannotBeWritten()
{
    // A folder at the file's path makes the write fail, so no editor is started and an exclamation
    // prompt names the path. The folder is removed afterwards.
    const QString path = ProgramFolder::file("DataFiles", "IZ1ABC_P_LB0001.txt");
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path));
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    click(1);
    QVERIFY(QDir().rmdir(path));
    QCOMPARE(m_shell->requests().size(), 0);
    QCOMPARE(m_prompts->asked().size(), 1);
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    QVERIFY(m_prompts->last().text.contains(path));
}

void TestFormAttivatore::importAdif_data()
{
    // One record has a 4-digit TIME_ON and the other a 6-digit one. An empty content means nothing
    // is written at the chosen path, so the import cannot read it.
    QTest::addColumn<QString>("content"); // empty: no file at the chosen path
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<qint64>("added");
    QTest::addColumn<bool>("failure");
    const QString two = "Made by another logger <ADIF_VER:5>3.1.4 <EOH>\r\n"
                        "<CALL:5>I2BBB <QSO_DATE:8>20260105 <TIME_ON:4>1010 <BAND:3>20M <MODE:2>CW <EOR>\r\n"
                        "<CALL:5>I3CCC <QSO_DATE:8>20260106 <TIME_ON:6>111213 <BAND:3>40M <MODE:3>SSB <EOR>\r\n";
    QTest::newRow("two new QSOs") << two << false << qint64(2) << false;
    QTest::newRow("dialog cancelled") << two << true << qint64(0) << false;
    QTest::newRow("file that cannot be read") << QString() << false << qint64(0) << true;
}

void TestFormAttivatore::importAdif()
{
    QFETCH(QString, content);
    QFETCH(bool, cancel);
    QFETCH(qint64, added);
    QFETCH(bool, failure);
    addQso("I1AAA", "2026-01-03 08:05:00");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A mixed-case path, which must be opened as chosen.
    const QString path = dir.filePath("Other Logger/Export.adi");
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.toLatin1());
    }
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    // The open-file dialog gets either the path or a cancel from the scripted prompts.
    if (cancel)
        m_prompts->answerCancel();
    else
        m_prompts->answerText(path);
    click(3);

    QVERIFY(!m_prompts->asked().isEmpty());
    const PromptRecord dialog = m_prompts->asked().first();
    QCOMPARE(dialog.kind, PromptRecord::Kind::OpenFile);
    // The caption may be recorded as text or as title, so whichever one is filled is compared.
    QCOMPARE(dialog.text.isEmpty() ? dialog.title : dialog.text, QString("Importa Adif file"));
    QCOMPARE(QDir(dialog.folder).absolutePath(), QDir(ProgramFolder::file("DataFiles")).absolutePath());
    QCOMPARE(dialog.filters, QStringList{"*.adi *.ADI"});
    // When cancelled or failed, the log keeps its one row; two new QSOs give three in the table,
    // the grid and the label.
    QCOMPARE(count(), 1 + added);
    QCOMPARE(window->logQuery()->recordCount(), 1 + added);
    QCOMPARE(child<QLabel>(window, "Labelqso")->text(), Count + QString::number(1 + added));
    // The toolbar is enabled again after the import, whatever its outcome.
    QVERIFY(child<QWidget>(window, "Toolbar1")->isEnabled());
    if (cancel) {
        QCOMPARE(m_prompts->asked().size(), 1);
        return;
    }
    QCOMPARE(m_prompts->asked().size(), 2);
    const PromptRecord message = m_prompts->last();
    QCOMPARE(message.title, Title);
    if (failure) {
        QCOMPARE(message.icon, Prompts::Icon::Exclamation);
        QVERIFY(message.text.contains(path));
        return;
    }
    QCOMPARE(message.icon, Prompts::Icon::Information);
    QVERIFY2(message.text.startsWith(LanguageText(15) + "  << 2 >> QSOs"), qPrintable(message.text));
    // The imported QSO gets band 20 from 20M and time 10:10:00 from 1010, and is stored with the
    // activation's reference and call.
    QCOMPARE(row("I2BBB"), QString("I2BBB|2026-01-05 10:10:00|20|CW|LB0001|IZ1ABC/P"));
}

void TestFormAttivatore::resizing()
{
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    auto* grid = child<QWidget>(window, "DataGridQSO");
    auto* frame = child<QWidget>(window, "Frame2");
    // The grid fills the window's width less 3 and its height less 220, and the frame fills the
    // width less 2.
    window->resize(900, 600);
    QTRY_COMPARE(grid->width(), 900 - 3);
    QCOMPARE(grid->height(), 600 - 220);
    QCOMPARE(frame->width(), 900 - 2);
    const QSize gridBefore = grid->size();
    // Too low for the grid: it keeps its size, the frame still follows the width (no narrower
    // than the window's least width, at which the entry line still fits).
    const int narrower = std::max(700, window->minimumWidth());
    QVERIFY(narrower < 900);
    window->resize(narrower, 200);
    QTRY_COMPARE(frame->width(), narrower - 2);
    QCOMPARE(grid->size(), gridBefore);
}

namespace {

// Returns the first visible top-level QSO editor, or null while none is shown.
FormModificaqso* visibleEditor()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* editor = qobject_cast<FormModificaqso*>(widget); editor && editor->isVisible())
            return editor;
    }
    return nullptr;
}

// Finds the call in the chooser's worked-call finder and changes its band in the QSO editor.
void editInTheChooser(FormExp& chooser, const QString& call, const QString& band)
{
    // SearchWorkedCall finds the QSO so that mnuedit opens it in the editor.
    chooser.findChild<QLineEdit*>("TextRicerca")->setText(call);
    chooser.SearchWorkedCall();
    bool edited = false;
    // Checks every 10 ms and schedules itself again until the editor is visible, then sets the
    // band and saves. It runs from the event loop while mnuedit's trigger has not yet returned, so
    // the check after trigger requires the editor to have been handled by then.
    std::function<void()> whenOpen = [&] {
        QTimer::singleShot(10, qApp, [&] {
            FormModificaqso* editor = visibleEditor();
            if (!editor) {
                whenOpen();
                return;
            }
            editor->findChild<QComboBox*>("ComboBand")->setEditText(band);
            QTest::mouseClick(editor->findChild<QPushButton*>("CmdSave"), Qt::LeftButton);
            edited = true;
        });
    };
    whenOpen();
    chooser.findChild<QAction*>("mnuedit")->trigger();
    QVERIFY(edited);
}

} // namespace

// A QSO changed in the chooser's editor while the log window is open, even one loaded there
// for editing, is never written back with its older values.
void TestFormAttivatore::editorChangeReachesTheOpenWindow()
{
    addQso("I1AAA", "2026-02-01 10:00:00", "40");
    addQso("I2BBB", "2026-02-01 11:00:00", "40");
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    QVERIFY(moveTo(window, "I1AAA"));
    child<QAction>(window, "mnu_edit")->trigger();
    QVERIFY(window->EditMode);
    {
        FormExp chooser;
        chooser.show();
        editInTheChooser(chooser, "I1AAA", "20");
        editInTheChooser(chooser, "I2BBB", "15");
    }
    QVERIFY(moveTo(window, "I2BBB"));
    // The window's query shows I2BBB's new band without the window being opened again.
    QCOMPARE(window->logQuery()->text("banda"), QString("15"));
    QVERIFY(window->EditMode);
    // The entry being edited took the chooser's new band, so saving it writes 20 rather than the
    // 40 loaded earlier.
    QCOMPARE(child<QComboBox>(window, "ComboBand")->currentText(), QString("20"));
    QTest::keyClick(child<QLineEdit>(window, "TextCall"), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(row(QString("I1AAA")), QString("I1AAA|2026-02-01 10:00:00|20|SSB|LB0001|IZ1ABC/P"));

    // Shown again from the toolbar, it reads its log again.
    QVERIFY(LogsConnection().execute("UPDATE tabellaqsoexp SET banda = '80' WHERE callsign = 'I2BBB'"));
    // openWindow for the same activation returns the same window, which reads the log again and
    // sees the direct update.
    QCOMPARE(openWindow(), window);
    QVERIFY(moveTo(window, "I2BBB"));
    QCOMPARE(window->logQuery()->text("banda"), QString("80"));
}

void TestFormAttivatore::chooserDeleteClosesTheWindow()
{
    // Deleting LB0002 in the chooser leaves the window with its one row. Deleting LB0001, the
    // window's own reference, closes the window and ends the activation.
    addQso("I1AAA", "2026-02-01 10:00:00");
    addQso("I2BBB", "2026-02-01 10:00:00", "40", "SSB", "LB0002");
    // QPointer becomes null when the window is deleted, which QTRY_VERIFY waits for.
    QPointer<FormAttivatore> window = openWindow();
    QVERIFY(window);
    FormExp chooser;
    chooser.show();
    // Another reference's log first: the window stays.
    auto* references = chooser.findChild<QComboBox*>("ComboZOL");
    references->setCurrentIndex(references->findText("LB0002"));
    // Each delete asks for confirmation, so a Yes is queued before each click.
    m_prompts->answer(Prompts::Answer::Yes);
    QTest::mouseClick(chooser.findChild<QPushButton*>("CmdDeleteref"), Qt::LeftButton);
    QVERIFY(window);
    QCOMPARE(window->logQuery()->recordCount(), qint64(1));
    references->setCurrentIndex(references->findText("LB0001"));
    m_prompts->answer(Prompts::Answer::Yes);
    QTest::mouseClick(chooser.findChild<QPushButton*>("CmdDeleteref"), Qt::LeftButton);
    QTRY_VERIFY(window.isNull());
    QVERIFY(!CurrentActivation());
    QCOMPARE(count(), qint64(0));
}

void TestFormAttivatore::noCurrentRowAfterAWalk_data()
{
    // Both the printed log and the hand-off walk every row, and 50 rows are enough for the
    // hand-off.
    QTest::addColumn<int>("button");
    QTest::newRow("printed log") << 1;
    QTest::newRow("hand-off") << 2;
}

// After a walk over the log, Edit and Delete act only on a row the user picked, also when the
// grid takes the focus.
void TestFormAttivatore::noCurrentRowAfterAWalk()
{
    QFETCH(int, button);
    for (int i = 0; i < 50; ++i)
        addQso(QString("I%1AA").arg(i, 2, 10, QChar('0')), "2026-02-01 10:00:00");
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    click(button);
    m_prompts->clear();
    auto* grid = child<QTableView>(window, "DataGridQSO");
    // Giving the grid the focus by tab must not make a row current, so Edit and Delete still do
    // nothing.
    grid->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(grid->hasFocus());
    child<QAction>(window, "mnu_edit")->trigger();
    child<QAction>(window, "mnu_delete")->trigger();
    QVERIFY(!window->EditMode);
    QCOMPARE(child<QLineEdit>(window, "TextCall")->text(), QString());
    QVERIFY(m_prompts->asked().isEmpty());
    QCOMPARE(count(), qint64(50));
    // A row the user picks is the one they act on.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 0)).center());
    child<QAction>(window, "mnu_edit")->trigger();
    QCOMPARE(child<QLineEdit>(window, "TextCall")->text(), window->logQuery()->recordAt(2).text("callsign"));
}

// QSOs of one minute show the one saved last on top, joined to the rows read without the
// log being read again, and the hand-off writes them in the order they were made.
void TestFormAttivatore::sameMinuteKeepsTheSavingOrder()
{
    // 48 rows at 10:00 plus two saves make 50, enough for the hand-off. Both saved QSOs fall in
    // the fixed minute 12:34.
    for (int i = 0; i < 48; ++i)
        addQso(QString("I%1AA").arg(i, 2, 10, QChar('0')), "2026-02-01 10:00:00");
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    QTRY_COMPARE(child<QLineEdit>(window, "MaskUtc")->text(), QString("12:34"));
    // The bookmark's snapshot must be the same after the saves, which shows the new rows were
    // joined in without the log being read again.
    const quint64 snapshot = window->logQuery()->bookmark().snapshot;
    auto* call = child<QLineEdit>(window, "TextCall");
    for (const char* worked : {"DL1FIRST", "DL2SECOND"}) {
        call->setText(worked);
        QTest::keyClick(call, Qt::Key_S, Qt::ControlModifier);
    }
    QCOMPARE(count(), qint64(50));
    QCOMPARE(shownCalls(window).mid(0, 2), (QStringList{"DL2SECOND", "DL1FIRST"}));
    // The current record stays on the top row.
    QCOMPARE(window->logQuery()->absolutePosition(), qint64(0));
    QCOMPARE(window->logQuery()->bookmark().snapshot, snapshot);
    QCOMPARE(child<QLabel>(window, "Labelqso")->text(), Count + "50");

    click(2);
    const QByteArray written = readBytes(ProgramFolder::file("DataFiles", "IZ1ABC_P_LB0001.ADI"));
    // In the file the QSO saved first comes first: DL1FIRST, a call of 8 characters, before
    // DL2SECOND, a call of 9.
    const qsizetype first = written.indexOf("<CALL:8>DL1FIRST");
    QVERIFY(first > 0 && written.indexOf("<CALL:9>DL2SECOND") > first);
}

void TestFormAttivatore::pastedCallKeepsTheKeyRules()
{
    // Pasting follows the same rules as typing: blanks, the dash and the apostrophe are dropped
    // and the letters are upper-cased.
    FormAttivatore* window = openWindow();
    QVERIFY(window);
    auto* call = child<QLineEdit>(window, "TextCall");
    call->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral(" ik2-abc/p'1 "));
    call->paste();
    QCOMPARE(call->text(), QString("IK2ABC/P1"));
}

QTEST_MAIN(TestFormAttivatore)
#include "TestFormAttivatore.moc"
