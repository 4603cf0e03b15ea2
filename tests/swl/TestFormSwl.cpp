/*
 * Drives the listener's log window, FormSwl, through its widgets and actions over real database
 * files, and checks what it shows, stores in tabellaqsohunter and asks. initTestCase fixes the
 * language, the clock and the operator profile once. init empties both program databases, adds
 * three abbeys and installs fresh scripted prompts and a shell recorder. cleanup deletes the
 * window and fails the case if any prompt was unexpected. openWindow waits until the window's
 * record set exists, then switches to manual date and time, so rows saved by a case carry 14:05 on
 * the fixed day unless the case types another time.
 */
#include "ShippedSchema.h"
#include "BusyGuard.h"
#include "BusyWatch.h"
#include "ClassOM.h"
#include "Clock.h"
#include "Database.h"
#include "DateTimeText.h"
#include "DatabaseConnections.h"
#include "FormSwl.h"
#include "LanguageText.h"
#include "LogSearch.h"
#include "OpenMail.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "ShellRecorder.h"
#include "Sound.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

#include <memory>

// The listener's log window driven as the listener drives it, over real database files in a
// program folder of its own, with scripted prompts and recorded cues and editor.
class TestFormSwl : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsTheLog();
    void reloadsAfterItsConnectionClosed();
    void sortedCallLists();
    void typeAhead_data();
    void typeAhead();
    void editLoadsWithoutCompleting();
    void editSavesOverTheRow();
    void save_data();
    void save();
    void ctrlSRunsThePendingChecks();
    void viewsAndOrders_data();
    void viewsAndOrders();
    void scoresAndCreditReset();
    void importAdifAndCredits();
    void importLeavesTheEntryLocked();
    void remembersItsSize();
    void printKeepsTheCurrentRow();
    void longWalksRunBusy_data();
    void longWalksRunBusy();
    void finderSearchesTheListenerLog();
    void mailButtonShowsTheMailer();

private:
    FormSwl* openWindow();
    void typeReference(const QString& reference);

    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<ShellRecorder> m_shell;
    FormSwl* m_window = nullptr;
};

namespace {

// Looked up by object name anywhere under the window, at any depth.
template <class T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

void addAbbey(const QString& reference, const QString& name)
{
    // Every abbey shares town and province; only the reference and the name vary.
    QVERIFY(ReferencesConnection().execute(
        "INSERT INTO tabellaabbazie (id_zol, nome, comune, provincia) VALUES (?, ?, 'Town', 'MI')", {reference, name}));
}

void addQso(const QString& call, const QString& worked, const QString& reference, const QVariant& qslr,
            const QVariant& credito, const QString& date = QStringLiteral("2026-01-02 10:30:00"))
{
    // Band, mode, reports and the sent QSL flag are fixed. qslr and credito are QVariant, so a
    // case can store an empty or lowercase flag the window must handle.
    QVERIFY(LogsConnection().execute(
        "INSERT INTO tabellaqsohunter (callsign, worked, dataqso, banda, modo, rsts, rstr, qsls, qslr, id_zol, "
        "nome, indirizzo, credito) VALUES (?, ?, ?, '20', 'CW', '599', '599', 'N', ?, ?, 'n', 'a', ?)",
        {call, worked, date, qslr, reference, credito}));
}

QStringList items(QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Read through recordAt in the set's current order, so the list reflects the window's view and
// sort.
QStringList column(RecordSet* rs, const char* name)
{
    QStringList out;
    for (qint64 i = 0; i < rs->recordCount(); ++i)
        out << rs->recordAt(i).text(name);
    return out;
}

// Read straight from the file in id order, one string per row with its columns joined by '|', so a
// comparison sees what was stored rather than what the window shows.
QStringList stored(const QString& columns)
{
    QStringList out;
    const auto rs = LogsConnection().query("SELECT " + columns + " FROM tabellaqsohunter ORDER BY id");
    for (bool more = rs && rs->moveFirst(); more; more = rs->moveNext()) {
        QStringList values;
        for (int c = 0; c < rs->columnCount(); ++c)
            values << rs->text(c);
        out << values.join('|');
    }
    return out;
}

// A failed open marks the case failed, but QVERIFY returns only from this helper.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The program's databases emptied for the next case; made anew only when a case closed them,
// since making them (the key derivation) is what costs.
bool emptyProgramDatabases()
{
    // A case that closes a connection leaves it shut, and both files are then made anew.
    if (!LogsConnection().isOpen() || !ReferencesConnection().isOpen())
        return freshProgramDatabases();
    // The refuse trigger from the save case goes first, since it would block every insert of later
    // cases.
    return LogsConnection().execute("DROP TRIGGER IF EXISTS refuse") && LogsConnection().execute("DELETE FROM tabellaqsohunter")
        && ReferencesConnection().execute("DELETE FROM tabellaabbazie");
}

} // namespace

void TestFormSwl::initTestCase()
{
    // Cues are recorded instead of played, so cases can inspect Sound::recordedCues.
    Sound::setRecording(true);
    // English texts, so captions such as "Tot. Heard" match the expected strings.
    SetLanguageBase(LanguageBaseEnglish);
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
    // A fixed UTC clock keeps every date the window takes from it the same on each run;
    // ctrlSRunsThePendingChecks expects that day in the stored date.
    Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(12, 34), Qt::UTC));
    ClassOM profile;
    profile.CALL_OM = "I/AB1CD";
    // The title shows this call, and the file names checked later carry it with the slash turned
    // into an underscore.
    profile.TIPO_OM = "SWL";
    OperatorProfile() = profile;
    // As the program hands it in.
    FormSwl::setMailOpener(&OpenMailWindow);
}

void TestFormSwl::init()
{
    // Runs before every case, so each one starts with an empty log and the same three abbeys.
    QVERIFY(emptyProgramDatabases());
    QVERIFY(QDir().mkpath(ProgramFolder::file("Voice")));
    // References used later, such as LB0003 or PM0002, have no abbey row.
    addAbbey("LB0001", "Abbazia di Morimondo");
    addAbbey("LB0002", "Abbazia di Chiaravalle");
    addAbbey("PM0001", "Sacra di San Michele");
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_shell = std::make_unique<ShellRecorder>();
    // Cues left from the previous case are dropped.
    Sound::clearRecordedCues();
}

void TestFormSwl::cleanup()
{
    // The window goes first, while the scripted prompts and the shell recorder are still
    // installed.
    delete m_window;
    m_window = nullptr;
    // Any ask the queue did not fit fails the case here, after its own checks passed.
    QCOMPARE(m_prompts->unexpectedCount(), 0);
    m_prompts.reset();
    m_shell.reset();
}

FormSwl* TestFormSwl::openWindow()
{
    // Held in m_window until cleanup deletes it; a case whose window deletes itself must clear the
    // pointer.
    m_window = new FormSwl;
    m_window->show();
    m_window->activateWindow();
    // A timeout returns null, which each case's QVERIFY turns into a failure.
    if (!QTest::qWaitForWindowActive(m_window))
        return nullptr;
    // The cases treat a set RSSWL as the log having been loaded into the grid and the lists.
    if (!QTest::qWaitFor([this] { return m_window->RSSWL != nullptr; }))
        return nullptr;
    // Manual date, so the clock does not write into the time box under the test.
    child<QAction>(m_window, "Toolbar1Button6")->trigger();
    child<QLineEdit>(m_window, "MaskUtc")->setText("14:05");
    child<QDateEdit>(m_window, "DTdata")->setDate(QDate(2026, 3, 1));
    return m_window;
}

void TestFormSwl::typeReference(const QString& reference)
{
    // Real key clicks and Return rather than setText, so the box's own handling of Return runs as
    // it does for the listener.
    auto* box = child<QLineEdit>(m_window, "TextZOL");
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, reference);
    QTest::keyClick(box, Qt::Key_Return);
}

// The database upkeep closes and reopens the connection under the open window.
void TestFormSwl::reloadsAfterItsConnectionClosed()
{
    addQso("IQ1ZZ", "IK2ABC", "LB0001", "Y", "N", "2026-01-01 10:00:00");
    FormSwl* window = openWindow();
    QVERIFY(window);
    LogsConnection().close();
    // Once the connection closes, the window's set is either gone or no longer open.
    QVERIFY(!window->RSSWL || !window->RSSWL->isOpen());
    QVERIFY(LogsConnection().reopen());
    // This row is added while the window holds no open set, so only a reload can show it.
    addQso("IQ2YY", "", "LB0002", "N", "N", "2026-01-03 10:00:00");
    // Closed again, so ReloadLog has to open the connection itself to read the log.
    LogsConnection().close();
    window->ReloadLog();
    QVERIFY(window->RSSWL && window->RSSWL->isOpen());
    // Newest first: the row with the later date leads.
    QCOMPARE(column(window->RSSWL, "callsign"), (QStringList{"IQ2YY", "IQ1ZZ"}));
    QCOMPARE(child<QLabel>(window, "Labelqso")->text(), QString::fromUtf8("Heard N° : 2"));
}

void TestFormSwl::loadsTheLog()
{
    addQso("IQ1ZZ", "IK2ABC", "LB0001", "Y", "N", "2026-01-01 10:00:00");
    addQso("IQ2YY", "", "LB0002", "N", "N", "2026-01-03 10:00:00");
    // A name in sight wider than the column's designed width.
    const QString longName = "Abbazia dei Santi Pietro e Andrea di Novalesa in Val Cenischia";
    QVERIFY(LogsConnection().execute("UPDATE tabellaqsohunter SET nome = ? WHERE callsign = 'IQ1ZZ'", {longName}));
    FormSwl* window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Z.O.L SWL Log   : I/AB1CD"));
    // Loaded by date descending, so IQ2YY with its later date comes first.
    QCOMPARE(column(window->RSSWL, "callsign"), (QStringList{"IQ2YY", "IQ1ZZ"}));
    QCOMPARE(child<QLabel>(window, "Labelqso")->text(), QString::fromUtf8("Heard N° : 2"));
    QCOMPARE(child<QLabel>(window, "LabelView")->text(), QString("Tot. Heard 2"));
    QVERIFY(child<QTabWidget>(window, "SSTab1")->isTabVisible(1));
    // Save and the heard-station frame stay disabled until a reference is accepted.
    QVERIFY(!child<QWidget>(window, "CmdSave")->isEnabled());
    QVERIFY(!child<QWidget>(window, "FrameExpHeard")->isEnabled());
    auto* grid = child<QTableView>(window, "DataGridQSO");
    QHeaderView* header = grid->horizontalHeader();
    // Header sections can be moved, so captions are read by visual position through logicalIndex.
    const auto captionAt = [&](int visual) {
        return grid->model()->headerData(header->logicalIndex(visual), Qt::Horizontal).toString();
    };
    QCOMPARE(captionAt(0), QString("CALL Exp"));
    QCOMPARE(captionAt(1), QString("CALL Hunter"));
    QCOMPARE(captionAt(6), QString("ZOL Ref."));
    QVERIFY(grid->isColumnHidden(window->RSSWL->columnIndex("rstr")));
    QVERIFY(grid->isColumnHidden(window->RSSWL->columnIndex("id")));
    // The name column is widened past its designed width to fit the longest name in sight.
    QVERIFY(grid->columnWidth(window->RSSWL->columnIndex("nome")) > grid->fontMetrics().horizontalAdvance(longName));
    QVERIFY(grid->selectionModel()->isRowSelected(0, {}));
    // Loading went into manual mode above: Auto Date is the button on offer.
    QVERIFY(child<QAction>(window, "Toolbar1Button5")->isEnabled());
    QVERIFY(!child<QAction>(window, "Toolbar1Button6")->isEnabled());
}

void TestFormSwl::sortedCallLists()
{
    // A heard station with two hunters, and the other way round: each call once, in order.
    addQso("IQ3XX", "IK2ABC", "LB0001", "Y", "N");
    addQso("IQ1ZZ", "IK9ZZZ", "LB0002", "Y", "N");
    addQso("IQ1ZZ", "IK2ABC", "PM0001", "Y", "N");
    addQso("iq2yy", "", "PM0002", "Y", "N");
    FormSwl* window = openWindow();
    QVERIFY(window);
    auto* heard = child<QComboBox>(window, "CmbCallExp");
    auto* hunters = child<QComboBox>(window, "CmbCallHunt");
    // Each call appears once and the order ignores case: iq2yy sorts between IQ1ZZ and IQ3XX with
    // its case kept, and its empty hunter adds nothing.
    QCOMPARE(items(heard), (QStringList{"IQ1ZZ", "iq2yy", "IQ3XX"}));
    QCOMPARE(items(hunters), (QStringList{"IK2ABC", "IK9ZZZ"}));
    AddCallToSortedList(heard, "IQ2AA");
    // IQ2YY matches iq2yy when case is ignored and is not added again, so the list grows by two
    // calls, not three.
    AddCallToSortedList(heard, "IQ2YY");
    AddCallToSortedList(heard, "IQ9A");
    QCOMPARE(items(heard), (QStringList{"IQ1ZZ", "IQ2AA", "iq2yy", "IQ3XX", "IQ9A"}));
    // The index of the first entry starting with the prefix, case ignored, else -1: iq2 finds
    // IQ2AA at 1, and IQ2Y finds iq2yy at 2.
    QCOMPARE(FindCallPrefix(heard, "iq2"), 1);
    QCOMPARE(FindCallPrefix(heard, "IQ2Y"), 2);
    QCOMPARE(FindCallPrefix(heard, "IQ4"), -1);
}

void TestFormSwl::typeAhead_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys"); // "<" is Backspace
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    // q1 completes to the first entry that starts with Q1, in uppercase, with the completed part
    // selected so the next key replaces it.
    QTest::newRow("completed") << "CmbCallExp" << "q1" << "Q1ABC" << "ABC";
    QTest::newRow("next entry") << "CmbCallExp" << "q1x" << "Q1XYZ" << "YZ";
    // Q1K starts no entry, so the text stays as typed, uppercased, with nothing selected.
    QTest::newRow("no entry") << "CmbCallExp" << "q1k" << "Q1K" << "";
    // After q1a completes, Backspace brings back the Q1ABC completion with ABC selected.
    QTest::newRow("backspace after a completion") << "CmbCallExp" << "q1a<" << "Q1ABC" << "ABC";
    QTest::newRow("backspace empties") << "CmbCallExp" << "q<" << "" << "";
    // The hunter box completes from the hunter calls, so IK becomes IK2ABC.
    QTest::newRow("hunter box") << "CmbCallHunt" << "ik" << "IK2ABC" << "2ABC";
}

void TestFormSwl::typeAhead()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    addQso("Q1ABC", "IK2ABC", "LB0001", "Y", "N");
    addQso("Q1XYZ", "", "LB0002", "Y", "N");
    FormSwl* window = openWindow();
    QVERIFY(window);
    // A reference is accepted first, since the call boxes stay locked until then.
    typeReference("PM0001");
    auto* combo = child<QComboBox>(window, qPrintable(box));
    QVERIFY(combo->isEnabled());
    combo->setFocus();
    // Each key is sent on its own, so the completion runs after every one, as it does for the
    // listener.
    for (const QChar key : keys) {
        if (key == '<')
            QTest::keyClick(combo, Qt::Key_Backspace);
        else
            QTest::keyClicks(combo, QString(key));
    }
    QCOMPARE(combo->currentText(), text);
    QCOMPARE(combo->lineEdit()->selectedText(), selected);
}

void TestFormSwl::editLoadsWithoutCompleting()
{
    addQso("Q1ABC", "IK2ABC", "LB0001", "Y", "N");
    // Q1 is a prefix of Q1ABC, and its later date makes it the first row; loading it for edit must
    // not complete it.
    addQso("Q1", "IK", "LB0002", "Y", "N", "2026-02-02 08:15:00");
    FormSwl* window = openWindow();
    QVERIFY(window);
    QVERIFY(window->RSSWL->moveFirst());
    QCOMPARE(window->RSSWL->text("callsign"), QString("Q1"));
    child<QAction>(window, "mnu_edit")->trigger();
    QVERIFY(window->EditMode);
    QCOMPARE(child<QComboBox>(window, "CmbCallExp")->currentText(), QString("Q1"));
    QCOMPARE(child<QComboBox>(window, "CmbCallHunt")->currentText(), QString("IK"));
    QCOMPARE(child<QLineEdit>(window, "MaskUtc")->text(), QString("08:15"));
    // Timer1 is not running while the QSO is edited.
    QVERIFY(!window->findChild<QTimer*>("Timer1")->isActive());
    // Ascending order waits while a QSO is being edited.
    child<QPushButton>(window, "CmdASC")->click();
    // The order stays as loaded, Q1 first, because the edit is still open.
    QCOMPARE(column(window->RSSWL, "callsign"), (QStringList{"Q1", "Q1ABC"}));
}

// "Edit QSO" from the grid's menu, then the save: the row is written over, its credit kept.
void TestFormSwl::editSavesOverTheRow()
{
    addQso("IQ1ZZ", "IK2ABC", "LB0001", "Y", "Y");
    FormSwl* window = openWindow();
    QVERIFY(window);
    QVERIFY(window->RSSWL->moveFirst());
    child<QAction>(window, "mnu_edit")->trigger();
    QVERIFY(window->EditMode);
    QVERIFY(child<QWidget>(window, "CmdSave")->isEnabled());
    // The spaces around the hunter call are trimmed when the edit is stored.
    child<QComboBox>(window, "CmbCallHunt")->setEditText(" IK3NEW ");
    // A time typed with a dot is stored as 09:45 on the row's own date, not the fixed clock's day.
    child<QLineEdit>(window, "MaskUtc")->setText("09.45");
    // The one Yes answers the single confirmation the save asks.
    m_prompts->answer(Prompts::Answer::Yes);
    child<QPushButton>(window, "CmdSave")->click();
    QCOMPARE(m_prompts->askedTexts(), QStringList{LanguageText(11)});
    // credito stays Y: an edit writes over the row without resetting its credit.
    QCOMPARE(stored("callsign, worked, id_zol, credito, strftime('%Y-%m-%d %H:%M', dataqso)"),
             QStringList{"IQ1ZZ|IK3NEW|LB0001|Y|2026-01-02 09:45"});
    QVERIFY(!window->EditMode);
    QVERIFY(!child<QWidget>(window, "CmdSave")->isEnabled());
    QCOMPARE(window->RSSWL->recordCount(), qint64(1));
    QCOMPARE(window->RSSWL->recordAt(0).text("worked"), QString("IK3NEW"));

    // And again by Ctrl+S, with no question.
    QVERIFY(window->RSSWL->moveFirst());
    child<QAction>(window, "mnu_edit")->trigger();
    child<QComboBox>(window, "CmbCallHunt")->setEditText("IK4NEW");
    // Ctrl+S on the grid saves with no confirmation; any ask here would meet an empty queue and
    // fail the case in cleanup.
    QTest::keyClick(child<QWidget>(window, "DataGridQSO"), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(stored("worked, credito"), QStringList{"IK4NEW|Y"});
    QVERIFY(!window->EditMode);
}

void TestFormSwl::save_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("refuseInsert");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("reset");

    // The row each case starts with, as stored() reads callsign, worked, id_zol and credito.
    const QString old = "IQ1ZZ|IK2ABC|LB0001|N";
    // A new reference: one confirmation, then the new row stored with credit N and the entry
    // reset.
    QTest::newRow("new reference") << "LB0002" << false << QStringList{LanguageText(11)}
                                   << QStringList{old, "IQ5NEW|IK5NEW|LB0002|N"} << true;
    // The earlier QSO's date, formatted as the window formats the stored date.
    const QString date = GeneralDateTimeText(QDateTime(QDate(2026, 1, 2), QTime(10, 30)), QLocale());
    // Reference already logged: three asks, the first and last quoting the earlier QSO's date and
    // the first joined to a second text by CR. Nothing new is stored, and the entry is not reset.
    QTest::newRow("already logged")
        << "LB0001" << false
        << QStringList{LanguageText(14) + " " + date + "\r" + LanguageText(8), LanguageText(11),
                       LanguageText(14) + " " + date}
        << QStringList{old} << false;
    // The trigger aborts the insert. The failure is told with a text that starts "The QSO was not
    // saved: ", and the entry keeps what was typed.
    QTest::newRow("insert refused") << "LB0002" << true
                                    << QStringList{LanguageText(11), "The QSO was not saved: "}
                                    << QStringList{old} << false;
}

void TestFormSwl::save()
{
    QFETCH(QString, reference);
    QFETCH(bool, refuseInsert);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, rows);
    QFETCH(bool, reset);
    addQso("IQ1ZZ", "IK2ABC", "LB0001", "N", "N");
    // emptyProgramDatabases drops the trigger again before the next case.
    if (refuseInsert)
        QVERIFY(LogsConnection().execute("CREATE TRIGGER refuse BEFORE INSERT ON tabellaqsohunter "
                                         "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    FormSwl* window = openWindow();
    QVERIFY(window);
    // Replies left unused stay pending; cleanup counts only unexpected asks, so leftovers do not
    // fail a case.
    m_prompts->answer(Prompts::Answer::Yes).answer(Prompts::Answer::Yes);
    if (reference == "LB0001")
        m_prompts->answer(Prompts::Answer::Yes); // the check's question
    typeReference(reference);
    auto* heard = child<QComboBox>(window, "CmbCallExp");
    heard->setFocus();
    // Typed in lowercase; the stored and listed call is uppercase, IQ5NEW.
    QTest::keyClicks(heard, "iq5new");
    auto* hunter = child<QComboBox>(window, "CmbCallHunt");
    hunter->setFocus();
    QTest::keyClicks(hunter, "ik5new");
    // Cues from the typing are dropped, so only what the save plays is checked.
    Sound::clearRecordedCues();
    child<QPushButton>(window, "CmdSave")->click();

    QCOMPARE(m_prompts->askedTexts().size(), asked.size());
    for (int i = 0; i < asked.size(); ++i)
        QVERIFY2(m_prompts->askedTexts().at(i).startsWith(asked.at(i)), qPrintable(m_prompts->askedTexts().at(i)));
    QCOMPARE(stored("callsign, worked, id_zol, credito"), rows);
    QCOMPARE(window->RSSWL->recordCount(), qint64(rows.size()));
    // On success the entry resets: calls and reference emptied, Save disabled, a beep played, and
    // the new calls added to both lists.
    QCOMPARE(heard->currentText().isEmpty(), reset);
    QCOMPARE(child<QLineEdit>(window, "TextZOL")->text().isEmpty(), reset);
    QCOMPARE(child<QWidget>(window, "CmdSave")->isEnabled(), !reset);
    QCOMPARE(Sound::recordedCues().contains(Sound::BeepCue), reset);
    QCOMPARE(items(heard).contains("IQ5NEW"), reset);
    QCOMPARE(items(hunter), reset ? (QStringList{"IK2ABC", "IK5NEW"}) : (QStringList{"IK2ABC"}));
    if (reset) {
        QCOMPARE(child<QLabel>(window, "Labelqso")->text(), QString::fromUtf8("Heard N° : 2"));
        // The time box keeps the manual time that openWindow set.
        QCOMPARE(child<QLineEdit>(window, "MaskUtc")->text(), QString("14:05"));
        QCOMPARE(column(window->RSSWL, "callsign").first(), QString("IQ5NEW"));
        // Focus returns to the reference box, ready for the next QSO.
        QVERIFY(child<QLineEdit>(window, "TextZOL")->hasFocus());
    }
}

void TestFormSwl::ctrlSRunsThePendingChecks()
{
    FormSwl* window = openWindow();
    QVERIFY(window);
    typeReference("LB0001");
    auto* heard = child<QComboBox>(window, "CmbCallExp");
    heard->setFocus();
    QTest::keyClicks(heard, "IQ1ZZ");
    // The reference changed and the time typed short, neither box left yet.
    auto* time = child<QLineEdit>(window, "MaskUtc");
    time->setFocus();
    // setText rather than keys, so the check made on leaving the box has not run; the save itself
    // must turn 1430 into 14:30.
    time->setText("1430");
    QTest::keyClick(time, Qt::Key_S, Qt::ControlModifier);
    // The stored date is the fixed clock's day with the typed time.
    QCOMPARE(stored("callsign, dataqso, id_zol"), QStringList{"IQ1ZZ|2026-03-01 14:30:00|LB0001"});
    // Nothing was asked on this save.
    QVERIFY(m_prompts->asked().isEmpty());

    typeReference("LB0002");
    heard->setFocus();
    QTest::keyClicks(heard, "IQ2YY");
    auto* reference = child<QLineEdit>(window, "TextZOL");
    reference->setFocus();
    reference->clear();
    QTest::keyClicks(reference, "PM0001");
    // PM0001 is still in the box, unaccepted, when Ctrl+S comes; the save takes that reference and
    // its abbey's name.
    QTest::keyClick(reference, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(stored("callsign, id_zol, nome").last(), QString("IQ2YY|PM0001|Sacra di San Michele"));
    // Ctrl+S while the line is locked does nothing.
    heard->setEditText("IQ3XX");
    QTest::keyClick(reference, Qt::Key_S, Qt::ControlModifier);
    // Still two rows: IQ3XX was not stored.
    QCOMPARE(stored("id").size(), 2);
}

void TestFormSwl::viewsAndOrders_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("order"); // "" none, else the order number and "+" or "-"
    QTest::addColumn<QStringList>("calls");
    // The worked view keeps the load order, by date descending: C, A, B, then D, the oldest.
    QTest::newRow("worked") << 0 << "" << QStringList{"C", "A", "B", "D"};
    // Only A has qslr exactly Y; D's lowercase y is not counted as confirmed.
    QTest::newRow("confirmed, exact flags") << 1 << "" << QStringList{"A"};
    // Only C has qslr N; B's empty flag and D's y fall in neither view.
    QTest::newRow("not confirmed") << 2 << "" << QStringList{"C"};
    // Only B has credito Y.
    QTest::newRow("accredited") << 3 << "" << QStringList{"B"};
    // credito exactly N gives C and A in date order; D's lowercase n is left out.
    QTest::newRow("not accredited") << 4 << "" << QStringList{"C", "A"};
    // The order number counts from 1: "1-" picks ComboOrder index 0 and clicks CmdDESC.
    QTest::newRow("by last qso desc") << 0 << "1-" << QStringList{"D", "C", "B", "A"};
    QTest::newRow("by call asc") << 0 << "3+" << QStringList{"A", "B", "C", "D"};
    // By reference descending: PM0001, LB0003, LB0002, LB0001.
    QTest::newRow("by reference desc") << 0 << "4-" << QStringList{"D", "B", "C", "A"};
    // A view and an order combine: the not-accredited rows by date ascending, A before C.
    QTest::newRow("not accredited by date asc") << 4 << "2+" << QStringList{"A", "C"};
}

void TestFormSwl::viewsAndOrders()
{
    QFETCH(int, view);
    QFETCH(QString, order);
    QFETCH(QStringList, calls);
    addQso("A", "", "LB0001", "Y", "N", "2026-01-02 10:00:00");
    addQso("B", "", "LB0003", "", "Y", "2026-01-01 10:00:00");
    addQso("C", "", "LB0002", "N", "N", "2026-01-03 10:00:00");
    addQso("D", "", "PM0001", "y", "n", "2025-12-01 10:00:00");
    FormSwl* window = openWindow();
    QVERIFY(window);
    auto* views = child<QComboBox>(window, "ComboView");
    views->setCurrentIndex(view);
    // setCurrentIndex does not emit activated, so the signal a user's choice would send is invoked
    // by hand.
    QMetaObject::invokeMethod(views, "activated", Q_ARG(int, view));
    if (!order.isEmpty()) {
        // For example, "3+" picks index 2 and clicks CmdASC.
        child<QComboBox>(window, "ComboOrder")->setCurrentIndex(order.left(1).toInt() - 1);
        child<QPushButton>(window, order.endsWith('+') ? "CmdASC" : "CmdDESC")->click();
    }
    QCOMPARE(column(window->RSSWL, "callsign"), calls);
    QCOMPARE(child<QLabel>(window, "LabelView")->text(), "Tot. Heard " + QString::number(calls.size()));

    // Back on the Management tab every row shows again, read anew, the view list unchanged.
    addQso("E", "", "LB0009", "Y", "Y", "2027-01-01 10:00:00");
    auto* tabs = child<QTabWidget>(window, "SSTab1");
    // Leaving the tab and coming back reloads all five rows, whatever view was chosen.
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0);
    QCOMPARE(window->RSSWL->recordCount(), qint64(5));
    QCOMPARE(views->currentIndex(), view);
}

void TestFormSwl::scoresAndCreditReset()
{
    addQso("A", "", "PM0001", "Y", "Y");
    addQso("B", "", "PM0002", "N", "N");
    addQso("C", "", "LB0005", "Y", "N");
    // Lowercase pm0003 with empty flags: it counts as worked in the whole log but is left out of
    // the Piemonte counts.
    addQso("D", "", "pm0003", "", "");
    FormSwl* window = openWindow();
    QVERIFY(window);
    const auto counts = [window] {
        QStringList out;
        for (const char* name : {"LblWorked", "LblConfirmed", "LblNotConfirmed", "LblAccredited", "LblNotAccredited"})
            out << child<QLabel>(window, name)->text();
        return out.join(' ');
    };
    auto* tabs = child<QTabWidget>(window, "SSTab1");
    tabs->setCurrentIndex(1);
    QCOMPARE(child<QLabel>(window, "LblWhois")->text(), QString("All Regions"));
    // Worked, confirmed, not confirmed, accredited, not accredited over the whole log: A and C
    // confirmed, B not, A accredited, B and C not, and D only worked.
    QCOMPARE(counts(), QString("4 2 1 1 2"));
    auto* regions = child<QTabBar>(window, "TabStrip1");
    const int piemonte = 2;
    QCOMPARE(regions->tabText(piemonte), QString("Piemonte"));
    regions->setCurrentIndex(piemonte);
    // setCurrentIndex does not emit tabBarClicked, so the click's signal is sent by hand.
    QMetaObject::invokeMethod(regions, "tabBarClicked", Q_ARG(int, piemonte));
    QCOMPARE(counts(), QString("2 1 1 1 1"));
    // Switching tabs away and back keeps the chosen region and its counts.
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(1);
    QCOMPARE(child<QLabel>(window, "LblWhois")->text(), QString("Piemonte"));
    QCOMPARE(counts(), QString("2 1 1 1 1"));

    // No leaves every credit as it was.
    m_prompts->answer(Prompts::Answer::No);
    child<QPushButton>(window, "Cmdreset")->click();
    // No changed nothing, including D's empty credit.
    QCOMPARE(stored("credito"), (QStringList{"Y", "N", "N", ""}));
    m_prompts->answer(Prompts::Answer::Yes);
    child<QPushButton>(window, "Cmdreset")->click();
    QCOMPARE(m_prompts->last().text, LanguageText(103) + "?");
    // The question defaults to No, so Enter alone does not reset.
    QCOMPARE(m_prompts->last().defaultButton, Prompts::Answer::No);
    // After Yes every credit is N, including D's empty one.
    QCOMPARE(stored("credito"), (QStringList{"N", "N", "N", "N"}));
    QCOMPARE(counts(), QString("4 2 1 0 4"));
    QCOMPARE(child<QLabel>(window, "LblWhois")->text(), QString("Piemonte"));
}

void TestFormSwl::importAdifAndCredits()
{
    addQso("IQ1ZZ", "IK2ABC", "LB0001", "Y", "N", "2024-05-12 09:30:00");
    FormSwl* window = openWindow();
    QVERIFY(window);
    const QString adif = ProgramFolder::file("DataFiles", "heard.adi");
    // The first record repeats the stored QSO's call, reference, day and time and is not stored;
    // the second is new.
    writeFile(adif, "<EOH><CALL:5>IQ1ZZ<WKD:5>IK9ZZ<QSO_DATE:8>20240512<TIME_ON:6>093000<COMMENT:6>LB0001<EOR>"
                    "<CALL:5>IQ2YY<WKD:5>IK8YY<QSO_DATE:8>20240513<TIME_ON:4>1000<COMMENT:6>LB0002<EOR>");
    // A view that hides every row: the call lists still take the whole log.
    auto* views = child<QComboBox>(window, "ComboView");
    views->setCurrentIndex(2);
    QMetaObject::invokeMethod(views, "activated", Q_ARG(int, 2));
    QCOMPARE(window->RSSWL->recordCount(), qint64(0));
    // The path answers the open-file dialog the import shows.
    m_prompts->answerText(adif);
    child<QAction>(window, "Toolbar1Button4")->trigger();
    QCOMPARE(m_prompts->last().text, LanguageText(15) + " << 1 >> QSOs\r1 record not stored");
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Information);
    // The call list takes the imported IQ2YY although the view shows no row.
    QCOMPARE(items(child<QComboBox>(window, "CmbCallExp")), (QStringList{"IQ1ZZ", "IQ2YY"}));
    views->setCurrentIndex(0);
    QMetaObject::invokeMethod(views, "activated", Q_ARG(int, 0));
    QCOMPARE(window->RSSWL->recordCount(), qint64(2));
    QVERIFY(items(child<QComboBox>(window, "CmbCallHunt")).contains("IK8YY"));
    QVERIFY(child<QWidget>(window, "Toolbar1")->isEnabled());

    // A file that does not exist: the import warns with an Exclamation icon.
    m_prompts->answerText(ProgramFolder::file("DataFiles", "gone.adi"));
    child<QAction>(window, "Toolbar1Button4")->trigger();
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);

    const QString credits = ProgramFolder::file("CreditFiles", "ACCR_I_AB1CD.txt");
    QVERIFY(QDir().mkpath(QFileInfo(credits).path()));
    // Tab-separated with a header line: IQ2YY matches the imported QSO and is credited, while
    // IQ7XX matches no stored QSO.
    writeFile(credits, "CALL EXP\tQSO_DATE\tZOL\tACC\r\nIQ2YY\t13-05-2024\tLB0002\tY\r\n"
                       "IQ7XX\t13-05-2024\tLB0001\tY\r\n");
    m_prompts->answerText(credits);
    child<QTabWidget>(window, "SSTab1")->setCurrentIndex(1);
    child<QAction>(window, "Toolbar2Button1")->trigger();
    QCOMPARE(m_prompts->last().text, LanguageText(16) + " << 1 >> New Credits\rLines already credited: 0");
    QCOMPARE(child<QLabel>(window, "LblAccredited")->text(), QString("1"));
    // Only the imported LB0002 row gains credit Y.
    QCOMPARE(stored("id_zol, credito"), (QStringList{"LB0001|N", "LB0002|Y"}));
    // The same file again credits nothing more.
    m_prompts->answerText(credits);
    // The same lines count as already credited, and the label stays at 1.
    child<QAction>(window, "Toolbar2Button1")->trigger();
    QCOMPARE(m_prompts->last().text, LanguageText(16) + " << 0 >> New Credits\rLines already credited: 1");
    QCOMPARE(child<QLabel>(window, "LblAccredited")->text(), QString("1"));
}

// Whatever was unlocked before, an import leaves the entry locked until a reference is accepted.
void TestFormSwl::importLeavesTheEntryLocked()
{
    FormSwl* window = openWindow();
    QVERIFY(window);
    const QString adif = ProgramFolder::file("DataFiles", "header.adi");
    // A header with no records, so the import reports zero QSOs.
    writeFile(adif, "Exported by another logger\r\n<ADIF_VER:5>3.1.0<EOH>\r\n");
    const auto locked = [window] {
        for (const char* name : {"CmdSave", "FrameExpHeard", "FrameExpHunter", "TextMng", "ComboBand"}) {
            if (child<QWidget>(window, name)->isEnabled())
                return false;
        }
        return true;
    };
    // Once with nothing accepted yet, and once after LB0002 has unlocked the entry.
    for (const char* before : {"", "LB0002"}) {
        if (*before) {
            typeReference(before);
            QVERIFY(!locked());
        }
        m_prompts->answerText(adif);
        child<QAction>(window, "Toolbar1Button4")->trigger();
        QCOMPARE(m_prompts->last().text, LanguageText(15) + " << 0 >> QSOs");
        QVERIFY2(locked(), before);
        QVERIFY(!window->EditMode);
    }
    child<QLineEdit>(window, "TextZOL")->clear();
    typeReference("LB0001");
    QVERIFY(!locked());
}

// A resized window comes back at its size; the first opening is wide enough for its toolbar.
void TestFormSwl::remembersItsSize()
{
    FormSwl* window = openWindow();
    QVERIFY(window);
    QVERIFY(window->width() >= child<QWidget>(window, "Toolbar1")->sizeHint().width());
    // As narrow as it lets itself be made, at which its entry line still fits, and lower.
    const QSize left(window->minimumWidth(), window->height() - 30);
    QVERIFY(left.height() > window->minimumHeight());
    window->resize(left);
    window->close();
    m_window = nullptr; // closing deletes it
    window = openWindow();
    QVERIFY(window);
    // The reopened window comes back at exactly the saved size.
    QCOMPARE(window->size(), left);
}

void TestFormSwl::printKeepsTheCurrentRow()
{
    addQso("A", "", "LB0001", "Y", "N", "2026-01-02 10:00:00");
    addQso("B", "", "LB0002", "Y", "N", "2026-01-01 10:00:00");
    FormSwl* window = openWindow();
    QVERIFY(window);
    // Position 1 is B, the older QSO in the descending load.
    QVERIFY(window->RSSWL->setAbsolutePosition(1));
    // A folder where the file should go: told, and no editor started.
    const QString printed = ProgramFolder::file("DataFiles", "I_AB1CD_.txt");
    // A folder bearing the file's name makes writing the file fail.
    QVERIFY(QDir().mkpath(printed));
    child<QAction>(window, "Toolbar1Button2")->trigger();
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    QVERIFY(m_prompts->last().text.contains(printed));
    QVERIFY(m_shell->requests().isEmpty());
    QVERIFY(QDir(printed).removeRecursively());
    child<QAction>(window, "Toolbar1Button2")->trigger();
    // The printed file is handed to the desktop once, through the recorder, and no program starts.
    QCOMPARE(m_shell->requests().size(), 1);
    QCOMPARE(QFileInfo(m_shell->requests().first().target).fileName(), QString("I_AB1CD_.txt"));
    QCOMPARE(window->RSSWL->text("callsign"), QString("B"));
    // Saving ADIF must also leave the cursor on B; the check after it shows the file it writes.
    child<QAction>(window, "Toolbar1Button1")->trigger();
    QCOMPARE(m_prompts->last().text, LanguageText(92));
    QVERIFY(QFileInfo::exists(ProgramFolder::file("DataFiles", "I_AB1CD_ZOLSWL.ADI")));
    QCOMPARE(window->RSSWL->text("callsign"), QString("B"));
}

void TestFormSwl::longWalksRunBusy_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("told"); // a message shows the walk ended, else the shell opened the file
    QTest::newRow("save ADIF") << "Toolbar1Button1" << true;
    QTest::newRow("print log") << "Toolbar1Button2" << false;
    QTest::newRow("export to a workbook") << "Toolbar1Button7" << false;
}

// Each walk over the whole log keeps its window painting with a progress bar,
// under a busy guard, while the window's own commands cannot touch the log.
void TestFormSwl::longWalksRunBusy()
{
    QFETCH(QString, button);
    QFETCH(bool, told);
    // Three hundred rows, so the walk takes many steps and its count can be checked against the
    // bar's maximum.
    for (int n = 0; n < 300; ++n)
        addQso(QStringLiteral("I%1AA").arg(n), "", "LB0001", "Y", "N", "2026-01-02 10:00:00");
    FormSwl* window = openWindow();
    QVERIFY(window);
    // Every step of the loop processes events.
    BusyWatch watch(window, {"Toolbar1", "Toolbar2"});
    QProgressBar* progress = watch.progress;
    QVERIFY(progress && !progress->isVisible());
    watch.start();
    child<QAction>(window, qPrintable(button))->trigger();
    watch.stop();
    QVERIFY(watch.seenBusy > 0);
    // The bar's maximum was the number of rows walked.
    QCOMPARE(watch.seenMaximum, 300);
    // Afterwards the bar is hidden, no busy guard is active, and the toolbar is usable again.
    QVERIFY(!progress->isVisible());
    QVERIFY(!BusyGuard::active());
    QVERIFY(child<QToolBar>(window, "Toolbar1")->isEnabled());
    if (told)
        QCOMPARE(m_prompts->askedTexts(), QStringList{LanguageText(92)});
    else
        QCOMPARE(m_shell->requests().size(), 1);
}

void TestFormSwl::finderSearchesTheListenerLog()
{
    addQso("A", "", "LB0001", "Y", "N");
    // Opened through the registry rather than openWindow, so m_window stays null and cleanup
    // deletes nothing.
    FormSwl* window = &WindowRegistry::show<FormSwl>();
    QTRY_VERIFY(window->RSSWL);
    const QList<LogSearch::Log> logs = LogSearch::OpenLogs();
    QCOMPARE(logs.size(), 1);
    // The search works on the window's own record set.
    QCOMPARE(logs.first().records, window->RSSWL);
    // The reference search ignores case: lb0001 finds LB0001.
    QVERIFY(LogSearch::FindInLog(logs.first(), LogSearch::Criterion(LogSearch::By::Reference, "lb0001")));
    QVERIFY(WindowRegistry::close<FormSwl>());
    QTRY_VERIFY(!WindowRegistry::existing<FormSwl>());
}

void TestFormSwl::mailButtonShowsTheMailer()
{
    {
        // Made without the mailer, the window keeps its button disabled.
        FormSwl::setMailOpener({});
        // The guard puts the opener back even when a QVERIFY returns early, so later cases keep
        // it.
        const auto restore = qScopeGuard([] { FormSwl::setMailOpener(&OpenMailWindow); });
        FormSwl* window = openWindow();
        QVERIFY(window);
        QVERIFY(!child<QAction>(window, "Toolbar2Button2")->isEnabled());
        // Deleted inside the block, before the guard restores the opener.
        delete m_window;
        m_window = nullptr;
    }
    FormSwl* window = openWindow();
    QVERIFY(window);
    QVERIFY(child<QAction>(window, "Toolbar2Button2")->isEnabled());
    // A profile without a mail address: the mailer says so rather than opening.
    child<QAction>(window, "Toolbar2Button2")->trigger();
    // Exactly one Critical message is shown, and nothing else is asked.
    QCOMPARE(m_prompts->askedTexts(), QStringList{LanguageText(20)});
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Critical);
}

// QTEST_MAIN starts the test with a QApplication, which the windows need.
QTEST_MAIN(TestFormSwl)
#include "TestFormSwl.moc"
