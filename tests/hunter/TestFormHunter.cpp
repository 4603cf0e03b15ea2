/*
 * Drives the hunter log window, FormHunter, through keys, clicks and menu actions and checks what
 * it shows, says, plays and stores. init gives every test new program databases with four abbeys
 * in the reference table and a new ScriptedPrompts that records each message box and hands back
 * answers queued beforehand, while Sound records the cues it is asked to play. A test adds its QSO
 * rows through LogsConnection before openWindow, because the window reads the log when it opens,
 * then compares widgets found by object name with rows queried back. The clock is fixed at 12:34
 * UTC on 1 March 2026 and the locale is US English, which fix the times and dates the window fills
 * in and shows. cleanup deletes the window and clears the prompts and manager mode, so no state
 * passes to the next test.
 */
#include "ShippedSchema.h"
#include "AppState.h"
#include "BusyGuard.h"
#include "ClassOM.h"
#include "Clock.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "FormHunter.h"
#include "LanguageText.h"
#include "OtherProgram.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "ShellRecorder.h"
#include "Sound.h"

#include <QCoreApplication>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QScopeGuard>
#include <QToolBar>
#include <QtTest>

#include <memory>

// The hunter log window driven as the operator drives it, over real database files in a
// program folder of its own, with scripted prompts and recorded sound cues.
class TestFormHunter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsTheLog();
    void missingLogDatabaseClosesTheWindow();
    void checkReference_data();
    void checkReference();
    void checkDuringEditAsksNothing();
    void referenceKeysAreFiltered();
    void typeAheadCompletesTypedCalls();
    void saveEditDelete_data();
    void saveEditDelete();
    void viewsAndOrders_data();
    void viewsAndOrders();
    void gridMenuNeedsRows();
    void deleteAllClearsTheSharedTable();
    void lockHeldByAnotherProgram_data();
    void lockHeldByAnotherProgram();
    void refreshRewritesAbbeyNames();
    void refreshThatStopsIsSaid();
    void showsTheCallbookName();
    void logThatCannotBeRead();
    void savedQsoJoinsTheReadRows();
    void noCurrentRowAfterPrinting();
    void pastedTextKeepsTheKeyRules();

private:
    FormHunter* openWindow();
    QString typeReference(const QString& reference);

    // Made anew in init and dropped in cleanup, so answers queued by one test are never given in
    // another.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    // Owned by the test: openWindow stores it here and cleanup deletes it, also after a failed
    // check.
    FormHunter* m_window = nullptr;
};

namespace {

// The window's message-box title, compared with the title the prompts recorded.
const QString Title = QStringLiteral("Z.O.L.  Brennmoor Award");



// Looks a widget or action up by object name and type; a wrong name or type gives nullptr.
template <class T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

// where is appended to the SQL text as it stands, so it must begin with a blank; -1 on a failed
// query can never equal a real count.
qint64 count(const QString& where = QString())
{
    const auto rows = LogsConnection().query("SELECT COUNT(*) FROM tabellaqsohunter" + where);
    return rows && rows->moveFirst() ? rows->value(0).toLongLong() : -1;
}

// Rows of the kept-calls table; deleteAllClearsTheSharedTable watches it follow inserts into and
// deletes from the log table.
qint64 keptCalls()
{
    const auto rows = LogsConnection().query("SELECT COUNT(*) FROM tabellaqsohunter_calls");
    return rows && rows->moveFirst() ? rows->value(0).toLongLong() : -1;
}

QString column(const QString& column, const QString& call)
{
    const auto rows = LogsConnection().query("SELECT " + column + " FROM tabellaqsohunter WHERE callsign = ?", {call});
    return rows && rows->moveFirst() ? rows->text(0) : QStringLiteral("<none>");
}

// QVERIFY here returns only from this helper, but the test is still marked failed.
void addAbbey(const QString& reference, const QString& name, const QString& town, const QString& province)
{
    QVERIFY(ReferencesConnection().execute(
        "INSERT INTO tabellaabbazie (id_zol, nome, comune, provincia) VALUES (?, ?, ?, ?)",
        {reference, name, town, province}));
}

// The name 'n' and address 'a' let refreshRewritesAbbeyNames tell a rewritten name from an
// untouched one; the default time, 2 January 2026 at 10:30, is the one the logged-reference
// question and the edit cases show.
void addQso(const QString& call, const QString& reference, const QVariant& qslr, const QVariant& credito,
            const QString& date = QStringLiteral("2026-01-02 10:30:00"))
{
    QVERIFY(LogsConnection().execute(
        "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr, id_zol, nome, "
        "indirizzo, credito, worked) VALUES (?, ?, '20', 'CW', '599', '599', 'N', ?, ?, 'n', 'a', ?, '')",
        {call, date, qslr, reference, credito}));
}

// File cues are cut to their file name, so the expected lists do not depend on the program folder;
// the beep cue is kept as it is.
QStringList cueNames()
{
    QStringList names;
    for (const QString& cue : Sound::recordedCues())
        names << (cue == Sound::BeepCue ? cue : QFileInfo(cue).fileName());
    return names;
}

// Timer1 is stopped first, so its tick cannot write the current time over the one set here.
void stopClock(FormHunter* window, const QString& time)
{
    window->findChild<QTimer*>("Timer1")->stop();
    child<QLineEdit>(window, "MaskUtc")->setEnabled(true);
    child<QLineEdit>(window, "MaskUtc")->setText(time);
}

// Starts from the first row so that rows above the current one are searched too; on success the
// found row is current, the one Edit and Delete act on.
bool moveTo(FormHunter* window, const QString& call)
{
    window->RSHunter->moveFirst();
    return window->RSHunter->find([call](const RecordSet::Record& row) { return row.text("callsign") == call; });
}

} // namespace

void TestFormHunter::initTestCase()
{
    // Sound records its cues for the whole run; init empties the record before each test.
    Sound::setRecording(true);
    // A short date-time form without seconds, as many systems have.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Made once for the run; the lock test writes its ADIF file here.
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
    // Every time the window takes from the clock is this one: MaskUtc shows 12:34 and a new QSO is
    // stored at 2026-03-01 12:34:00.
    Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(12, 34), Qt::UTC));
}

void TestFormHunter::init()
{
    // New log and reference databases for every test, so rows and renamed columns never carry
    // over.
    QVERIFY(freshProgramDatabases());
    // With a Voice folder the reference check plays its cue; the "no voice" case removes it and
    // expects none.
    QVERIFY(QDir().mkpath(ProgramFolder::file("Voice")));
    // LB9999 is not among these four, which the not-a-reference cases and the refresh test rely
    // on.
    addAbbey("LB0001", "Abbazia di Morimondo", "Morimondo", "MI");
    addAbbey("LB0002", "Abbazia di Chiaravalle", "Milano", "MI");
    addAbbey("PM0001", "Sacra di San Michele", "Sant'Ambrogio", "TO");
    addAbbey("TC0001", "Abbazia di Vallombrosa", "Reggello", "FI");
    m_prompts = std::make_unique<ScriptedPrompts>();
    Sound::clearRecordedCues();
}

void TestFormHunter::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_prompts.reset();
    // Manager mode is global state; left on, it would show the delete-all button to the next test.
    AppState::ManagerMode() = false;
}

FormHunter* TestFormHunter::openWindow()
{
    // Stored before any waiting, so cleanup deletes the window even when opening fails.
    m_window = new FormHunter;
    m_window->show();
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window))
        return nullptr;
    // RSHunter is set once the window has read the log; until then there are no rows to work on,
    // so nullptr is returned on timeout.
    if (!QTest::qWaitFor([this] { return m_window->RSHunter != nullptr; }))
        return nullptr;
    return m_window;
}

// Types the reference into its box and presses Enter; gives the focused control's name.
QString TestFormHunter::typeReference(const QString& reference)
{
    auto* box = child<QLineEdit>(m_window, "TextZOL");
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, reference);
    QTest::keyClick(box, Qt::Key_Return);
    // Empty when no widget has focus.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

void TestFormHunter::loadsTheLog()
{
    // Three rows with two calls: the call list holds each call once.
    addQso("IK1AAA", "LB0001", "Y", "N");
    addQso("IZ1BBB", "LB0002", "N", "N");
    addQso("IK1AAA", "LB0002", "N", "N");
    FormHunter* window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->RSHunter->recordCount(), qint64(3));
    QCOMPARE(child<QLabel>(window, "Labelqso")->text(), QString::fromUtf8("Qso N° : 3"));
    QCOMPARE(child<QLabel>(window, "LabelView")->text(), QString("Tot. Qso 3"));
    auto* calls = child<QComboBox>(window, "ComboCallsign");
    QCOMPARE(calls->count(), 2);
    QCOMPARE(calls->itemText(0), QString("IK1AAA"));
    // Save stays disabled until a reference has been accepted.
    QVERIFY(!child<QWidget>(window, "CmdSave")->isEnabled());
    QVERIFY(child<QWidget>(window, "Frame1")->isEnabled());
    // CmdDelete is hidden outside manager mode; deleteAllClearsTheSharedTable turns the mode on
    // and finds it shown.
    QVERIFY(!child<QWidget>(window, "CmdDelete")->isVisible());
    QCOMPARE(child<QTableView>(window, "DataGridQSO")->model()->headerData(window->RSHunter->columnIndex("callsign"), Qt::Horizontal).toString(),
             QString("CALL"));
    // The window opens with the reference box focused and asks nothing.
    QVERIFY(child<QLineEdit>(window, "TextZOL")->hasFocus());
    QVERIFY(m_prompts->asked().isEmpty());
}

void TestFormHunter::missingLogDatabaseClosesTheWindow()
{
    // The connection is closed before its file is removed; the window then says so once and
    // deletes itself, which QTRY waits for through the QPointer.
    LogsConnection().close();
    QVERIFY(QFile::remove(LogsDatabasePath()));
    QPointer<FormHunter> window = new FormHunter;
    window->show();
    QTRY_VERIFY(window.isNull());
    QCOMPARE(m_prompts->askedTexts(), QStringList{LanguageText(12)});
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    QCOMPARE(m_prompts->last().title, Title);
}

void TestFormHunter::checkReference_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QVariant>("qslr"); // invalid: the reference is not logged
    QTest::addColumn<QVariant>("credito");
    QTest::addColumn<QString>("setup");  // "", "no voice", "references closed", "award tab"
    QTest::addColumn<QString>("reply");  // "", "yes", "no"
    QTest::addColumn<QString>("cue");
    QTest::addColumn<QString>("asked");  // "", "length", "not found", "logged"
    QTest::addColumn<bool>("unlocked");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("focus");

    const QString earlier = "Abbazia di Chiaravalle";
    const QString found = "Abbazia di Morimondo";
    // An invalid QVariant stands for no logged row or for a null credito.
    const QVariant none;
    QTest::newRow("empty box") << "" << none << none << "" << "" << "" << "" << true << earlier << "TextZOL";
    // With the award scores tab showing, the check does nothing: no cue, no question, and the
    // earlier names stay.
    QTest::newRow("award scores tab showing") << "LB0001" << none << none << "award tab" << "" << "" << "" << true
                                              << earlier << "";
    // Five characters fail the length rule: the entry locks and the earlier name is emptied.
    QTest::newRow("five characters") << "LB000" << none << none << "" << "" << "" << "length" << false << ""
                                     << "TextZOL";
    // A reference typed over the accepted one locks the entry until it passes its own check.
    // A failed lookup says so and never passes for "not found" or for nothing at all.
    QTest::newRow("references closed") << "LB0001" << none << none << "references closed" << "" << "" << "lookup failed"
                                       << false << "" << "TextZOL";
    QTest::newRow("references of another shape") << "LB0001" << none << none << "references unreadable" << "" << ""
                                                 << "lookup failed" << false << "" << "TextZOL";
    QTest::newRow("log unreadable") << "LB0001" << none << none << "log unreadable" << "" << "" << "log lookup failed"
                                    << false << "" << "TextZOL";
    // A reference missing from the table asks whether to go on; Yes unlocks and No keeps the lock,
    // and focus moves to the call either way.
    QTest::newRow("not a reference, Yes") << "LB9999" << none << none << "" << "yes" << "" << "not found" << true
                                          << "" << "ComboCallsign";
    QTest::newRow("not a reference, No") << "LB9999" << none << none << "" << "no" << "" << "not found" << false
                                         << "" << "ComboCallsign";
    QTest::newRow("new to the log") << "LB0001" << none << none << "" << "" << "nuova.wav" << "" << true << found
                                    << "ComboCallsign";
    QTest::newRow("new, no Voice folder") << "LB0001" << none << none << "no voice" << "" << "" << "" << true
                                          << found << "ComboCallsign";
    QTest::newRow("worked, Yes") << "LB0001" << QVariant("N") << QVariant("N") << "" << "yes" << "collegata.wav"
                                 << "logged" << true << found << "ComboCallsign";
    QTest::newRow("confirmed, Yes") << "LB0001" << QVariant("Y") << QVariant("N") << "" << "yes"
                                    << "confermata.wav" << "logged" << true << found << "ComboCallsign";
    QTest::newRow("credited, Yes") << "LB0001" << QVariant("Y") << QVariant("Y") << "" << "yes"
                                   << "accreditata.wav" << "logged" << true << found << "ComboCallsign";
    // An empty qslr with a null credito still asks the logged question, but no cue is played for
    // it.
    QTest::newRow("empty flags, Yes") << "LB0001" << QVariant("") << none << "" << "yes" << "" << "logged" << true
                                      << found << "ComboCallsign";
    QTest::newRow("logged, No keeps the names, the entry locked")
        << "LB0001" << QVariant("Y") << QVariant("N") << "" << "no" << "confermata.wav" << "logged" << false
        << earlier << "ComboCallsign";
}

void TestFormHunter::checkReference()
{
    QFETCH(QString, reference);
    QFETCH(QVariant, qslr);
    QFETCH(QVariant, credito);
    QFETCH(QString, setup);
    QFETCH(QString, reply);
    QFETCH(QString, cue);
    QFETCH(QString, asked);
    QFETCH(bool, unlocked);
    QFETCH(QString, name);
    QFETCH(QString, focus);

    if (qslr.isValid())
        addQso("IK1AAA", reference, qslr, credito);
    FormHunter* window = openWindow();
    QVERIFY(window);
    // An earlier reference accepted, so "unchanged" can be told from "emptied".
    typeReference("LB0002");
    QVERIFY(child<QWidget>(window, "CmdSave")->isEnabled());
    // Cleared so that the cue of the earlier check is not counted.
    Sound::clearRecordedCues();

    // Each setup breaks one part before the check: the cue folder, the reference connection, or a
    // column that a lookup reads.
    if (setup == "no voice")
        QVERIFY(QDir(ProgramFolder::file("Voice")).removeRecursively());
    if (setup == "references closed")
        ReferencesConnection().close();
    if (setup == "references unreadable")
        QVERIFY(ReferencesConnection().execute("ALTER TABLE tabellaabbazie RENAME COLUMN nome TO renamed"));
    if (setup == "log unreadable")
        QVERIFY(LogsConnection().execute("ALTER TABLE tabellaqsohunter RENAME COLUMN credito TO renamed"));
    // Renames the columns back on every exit from the test, including a failed check that returns
    // early.
    const auto restored = qScopeGuard([&setup] {
        if (setup == "references unreadable")
            ReferencesConnection().execute("ALTER TABLE tabellaabbazie RENAME COLUMN renamed TO nome");
        if (setup == "log unreadable")
            LogsConnection().execute("ALTER TABLE tabellaqsohunter RENAME COLUMN renamed TO credito");
    });
    // Answers are queued before the check, which asks while typeReference runs.
    if (reply == "yes")
        m_prompts->answer(Prompts::Answer::Yes);
    if (reply == "no")
        m_prompts->answer(Prompts::Answer::No);

    QString focused;
    // The award tab case sets the text without Enter and calls CheckReference itself.
    if (setup == "award tab") {
        child<QLineEdit>(window, "TextZOL")->setText(reference);
        child<QTabWidget>(window, "SSTab1")->setCurrentIndex(1);
        window->CheckReference();
    } else {
        focused = typeReference(reference);
    }

    QStringList expectedCues;
    if (!cue.isEmpty())
        expectedCues << cue;
    QCOMPARE(cueNames(), expectedCues);
    QStringList expectedAsked;
    if (asked == "length")
        expectedAsked << LanguageText(9) + "\r" + LanguageText(10);
    if (asked == "not found")
        expectedAsked << LanguageText(6) + "\r" + LanguageText(8);
    if (asked == "logged") {
        // The general form, with seconds, where the short form has none.
        expectedAsked << LanguageText(14) + " 1/2/26 10:30:00 AM\r" + LanguageText(8);
    }
    // A failed lookup's message starts with its own sentence and a CR followed by more text; only
    // that start and the Critical icon are fixed, so the recorded texts become the expected ones.
    if (asked == "lookup failed" || asked == "log lookup failed") {
        const QString said = asked == "lookup failed"
            ? QCoreApplication::translate("ReferenceCheck", "The reference %1 could not be looked up in the reference database.").arg(reference)
            : QCoreApplication::translate("ReferenceCheck", "The log could not be searched for the reference %1.").arg(reference);
        QCOMPARE(m_prompts->askedTexts().size(), 1);
        const QString text = m_prompts->askedTexts().first();
        QVERIFY2(text.startsWith(said + "\r") && text.size() > said.size() + 1, qPrintable(text));
        QCOMPARE(m_prompts->last().icon, Prompts::Icon::Critical);
        expectedAsked = m_prompts->askedTexts();
    }
    QCOMPARE(m_prompts->askedTexts(), expectedAsked);
    QCOMPARE(m_prompts->unexpectedCount(), 0);
    if (asked == "length")
        QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    if (asked == "not found")
        QCOMPARE(m_prompts->last().title, Title);
    // Save and the manager box follow the entry's lock state together.
    QCOMPARE(child<QWidget>(window, "CmdSave")->isEnabled(), unlocked);
    QCOMPARE(child<QWidget>(window, "TextMng")->isEnabled(), unlocked);
    QCOMPARE(child<QLineEdit>(window, "TextName")->text(), name);
    // The found abbey's address is shown as its town with the province in brackets.
    if (name == "Abbazia di Morimondo")
        QCOMPARE(child<QLineEdit>(window, "TextAddress")->text(), QString("Morimondo [MI]"));
    if (!focus.isEmpty())
        QCOMPARE(focused, focus);
}

void TestFormHunter::checkDuringEditAsksNothing()
{
    addQso("IK1AAA", "LB0002", "Y", "Y");
    FormHunter* window = openWindow();
    QVERIFY(window);
    // Edit loads the credited row and enters edit mode.
    QVERIFY(moveTo(window, "IK1AAA"));
    child<QAction>(window, "mnu_edit")->trigger();
    QVERIFY(window->EditMode);
    Sound::clearRecordedCues();
    // Retyping the row's own reference during an edit asks nothing and plays nothing, while the
    // abbey name is still filled in.
    typeReference("LB0002");
    QVERIFY(m_prompts->asked().isEmpty());
    QVERIFY(Sound::recordedCues().isEmpty());
    QVERIFY(window->EditMode);
    QCOMPARE(child<QLineEdit>(window, "TextName")->text(), QString("Abbazia di Chiaravalle"));

    // A refused reference ends the edit; the other loaded values stay.
    typeReference("LB00");
    QVERIFY(!window->EditMode);
    QCOMPARE(child<QComboBox>(window, "ComboCallsign")->currentText(), QString("IK1AAA"));
}

void TestFormHunter::referenceKeysAreFiltered()
{
    FormHunter* window = openWindow();
    QVERIFY(window);
    auto* box = child<QLineEdit>(window, "TextZOL");
    box->setFocus();
    // Trace of "1lb0c001": the leading digit is refused where a letter must stand, the letters are
    // raised to capitals, the c is refused in a digit place, and the rest gives LB0001.
    QTest::keyClicks(box, "1lb0c001");
    QCOMPARE(box->text(), QString("LB0001"));
    // A key replaces the selection: it is judged against what stays beside it.
    box->setText("LB0");
    box->selectAll();
    // With everything selected, the x is judged as the first character, so it is kept as X.
    QTest::keyClicks(box, "x");
    QCOMPARE(box->text(), QString("X"));
    box->setText("LB0001");
    // Selecting from position 2 covers 0001: the c is refused and leaves the selection in place,
    // then the 2 replaces it, giving LB2.
    box->setSelection(2, 4);
    QTest::keyClicks(box, "c2");
    QCOMPARE(box->text(), QString("LB2"));

    // The list-only boxes change only by a choice from their lists.
    typeReference("LB0001");
    // Typed letters and digits, Delete and Backspace each leave the list's current text as it was.
    for (const char* name : {"ComboBand", "ComboModo", "CmbQslS", "CmbQslR", "ComboOrder"}) {
        auto* list = child<QComboBox>(window, name);
        const QString before = list->currentText();
        QVERIFY2(!before.isEmpty(), name);
        list->setFocus();
        QTest::keyClicks(list, "Y1");
        QTest::keyClick(list, Qt::Key_Delete);
        QTest::keyClick(list, Qt::Key_Backspace);
        QCOMPARE(list->currentText(), before);
    }
    // After an accepted reference, band and mode show 40 and SSB.
    QCOMPARE(child<QComboBox>(window, "ComboBand")->currentText(), QString("40"));
    QCOMPARE(child<QComboBox>(window, "ComboModo")->currentText(), QString("SSB"));
}

void TestFormHunter::typeAheadCompletesTypedCalls()
{
    addQso("IZ1BBB", "LB0001", "N", "N");
    addQso("IK1AAA", "LB0001", "N", "N");
    addQso("IK", "LB0001", "N", "N", "2025-01-01 00:00:00");
    FormHunter* window = openWindow();
    QVERIFY(window);
    auto* calls = child<QComboBox>(window, "ComboCallsign");
    QLineEdit* edit = calls->lineEdit();
    calls->setFocus();

    struct Step {
        const char* key;
        const char* text;
        const char* selected;
    };
    // Each step gives the key pressed, the box text after it, and the completed tail left
    // selected.
    const Step steps[] = {
        {"i", "IK", "K"},           // the first listed call that begins with it
        {"z", "IZ1BBB", "1BBB"},
        {"\b", "IK", "K"},
        {"k", "IK", ""},
        {"1", "IK1AAA", "AAA"},
        {"\b", "IK", ""},
        {"\b", "", ""},
        {" ", "", ""},
        {"-", "", ""},
    };
    // Backspace is sent as a key press and the rest as typed text; no Backspace leaves a
    // completion selected, and a blank or a dash in an empty box leaves it empty.
    for (const Step& step : steps) {
        if (QLatin1String(step.key) == QLatin1String("\b"))
            QTest::keyClick(calls, Qt::Key_Backspace);
        else
            QTest::keyClicks(calls, QLatin1String(step.key));
        QCOMPARE(edit->text(), QString(step.text));
        QCOMPARE(edit->selectedText(), QString(step.selected));
    }

    // A call loaded by Edit is shown as stored, never completed.
    QVERIFY(moveTo(window, "IK"));
    child<QAction>(window, "mnu_edit")->trigger();
    QCOMPARE(calls->currentText(), QString("IK"));
}

void TestFormHunter::saveEditDelete_data()
{
    QTest::addColumn<QString>("edit");      // the call of the row loaded by Edit, or empty
    QTest::addColumn<QString>("reference"); // checked before saving (new QSOs)
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("time");      // empty: the automatic clock
    QTest::addColumn<QString>("how");       // "ctrl+s", "button yes", "button no", "ctrl+shift+s"
    QTest::addColumn<QString>("meanwhile"); // "", "row deleted", "menu delete"
    QTest::addColumn<qint64>("rows");       // rows in the table afterwards (two to start with)
    QTest::addColumn<bool>("beep");
    QTest::addColumn<QString>("message");   // the start of a notice shown, or empty
    QTest::addColumn<bool>("reset");        // the entry emptied and locked
    QTest::addColumn<QString>("stored");    // "call|dataqso|credito|worked|manager" of the saved call

    QTest::newRow("new QSO by Ctrl+S") << "" << "PM0001" << "I5XYZ" << "" << "ctrl+s" << "" << qint64(3) << true
                                       << "" << true << "I5XYZ|2026-03-01 12:34:00|N||";
    // Blanks around the call are trimmed and the typed time takes the clock's date: 2026-03-01
    // 09:30:00.
    QTest::newRow("new QSO by the button") << "" << "PM0001" << " I5XYZ " << "09:30" << "button yes" << ""
                                           << qint64(3) << true << "" << true << "I5XYZ|2026-03-01 09:30:00|N||";
    // The typed 0930 becomes 09:30 before the save reads it.
    QTest::newRow("Ctrl+S in the time box normalises it first")
        << "" << "PM0001" << "I5XYZ" << "0930" << "ctrl+s in time box" << "" << qint64(3) << true << "" << true
        << "I5XYZ|2026-03-01 09:30:00|N||";
    QTest::newRow("Ctrl+S in the reference box checks it first")
        << "" << "PM0001" << "I5XYZ" << "" << "ctrl+s in reference box" << "" << qint64(3) << true << "" << true
        << "I5XYZ|2026-03-01 12:34:00|N||";
    // No keeps everything typed and stores nothing, with no beep.
    QTest::newRow("button answered No") << "" << "PM0001" << "I5XYZ" << "" << "button no" << "" << qint64(2)
                                        << false << "" << false << "<none>";
    // Ctrl+Shift+S saves nothing and asks nothing.
    QTest::newRow("Ctrl+Shift+S") << "" << "PM0001" << "I5XYZ" << "" << "ctrl+shift+s" << "" << qint64(2)
                                  << false << "" << false << "<none>";
    // No reference was accepted, so the fields are locked and the save says why.
    QTest::newRow("Ctrl+S with locked fields") << "" << "" << "I5XYZ" << "" << "ctrl+s" << "" << qint64(2)
                                               << false << "The QSO was not saved: the ZOL reference box is empty."
                                               << false << "<none>";
    QTest::newRow("call of blanks") << "" << "PM0001" << "   " << "" << "ctrl+s" << "" << qint64(2) << false
                                    << "The call is blank" << false << "<none>";
    // 25:00 is refused with a notice and nothing is stored.
    QTest::newRow("time that is no time") << "" << "PM0001" << "I5XYZ" << "25:00" << "ctrl+s" << "" << qint64(2)
                                          << false << "The QSO was not saved" << false << "<none>";
    // The edited row keeps its date and credito Y and takes the manager typed during the edit.
    QTest::newRow("edit keeps the credit") << "IK1AAA" << "" << "IK1AAA" << "" << "ctrl+s" << "" << qint64(2)
                                           << true << "" << true << "IK1AAA|2026-01-02 10:30:00|Y||I2MGR";
    // The row is deleted behind the window; the save finds it gone and says so, leaving one row.
    QTest::newRow("edit of a row deleted meanwhile")
        << "IK1AAA" << "" << "IK1AAA" << "" << "ctrl+s" << "row deleted" << qint64(1) << false
        << "The QSO being edited is no longer in the log" << false << "<none>";
    // Deleting the edited row through the menu ends the edit while the values loaded from it stay,
    // so the save stores a new row with that date and manager and credito N, and the count stays
    // at two.
    QTest::newRow("deleting the row under edit ends the edit")
        << "IK1AAA" << "" << "IK1AAA" << "" << "ctrl+s" << "menu delete" << qint64(2) << true << "" << true
        << "IK1AAA|2026-01-02 10:30:00|N||I2MGR";
}

void TestFormHunter::saveEditDelete()
{
    QFETCH(QString, edit);
    QFETCH(QString, reference);
    QFETCH(QString, call);
    QFETCH(QString, time);
    QFETCH(QString, how);
    QFETCH(QString, meanwhile);
    QFETCH(qint64, rows);
    QFETCH(bool, beep);
    QFETCH(QString, message);
    QFETCH(bool, reset);
    QFETCH(QString, stored);

    // Two rows to start: a credited one, used by the edit cases, and a plain one.
    addQso("IK1AAA", "LB0002", "Y", "Y");
    addQso("IZ1BBB", "LB0001", "N", "N");
    FormHunter* window = openWindow();
    QVERIFY(window);
    // Waits for the first clock tick to write 12:34.
    QTRY_COMPARE(child<QLineEdit>(window, "MaskUtc")->text(), QString("12:34"));
    auto* calls = child<QComboBox>(window, "ComboCallsign");

    if (!edit.isEmpty()) {
        QVERIFY(moveTo(window, edit));
        child<QAction>(window, "mnu_edit")->trigger();
        QVERIFY(window->EditMode);
        QCOMPARE(child<QLineEdit>(window, "MaskUtc")->text(), QString("10:30"));
        // The manager is set during the edit so the stored value shows that the edit was saved.
        child<QLineEdit>(window, "TextMng")->setText("I2MGR");
    }
    if (!reference.isEmpty())
        typeReference(reference);
    if (!time.isEmpty())
        stopClock(window, time);
    // The call is set last, over any text that Edit loaded.
    calls->setEditText(call);
    // Deleted through SQL, so the window's rows still show it.
    if (meanwhile == "row deleted")
        QVERIFY(LogsConnection().execute("DELETE FROM tabellaqsohunter WHERE callsign = ?", {edit}));
    if (meanwhile == "menu delete") {
        // Yes is queued for the delete question, which must default to No.
        m_prompts->answer(Prompts::Answer::Yes);
        QVERIFY(moveTo(window, edit));
        child<QAction>(window, "mnu_delete")->trigger();
        QCOMPARE(m_prompts->last().text, LanguageText(7) + " " + edit + "?");
        QCOMPARE(m_prompts->last().defaultButton, Prompts::Answer::No);
        // The delete ends the edit, and the reference is checked again so the fields unlock.
        QVERIFY(!window->EditMode);
        child<QLineEdit>(window, "TextZOL")->setFocus();
        typeReference("LB0002");
    }
    // Only the prompts and cues of the save itself are compared below.
    m_prompts->clear();
    Sound::clearRecordedCues();

    calls->setFocus();
    if (how == "ctrl+s in time box") {
        child<QLineEdit>(window, "MaskUtc")->setFocus();
        QTest::keyClick(child<QLineEdit>(window, "MaskUtc"), Qt::Key_S, Qt::ControlModifier);
    }
    if (how == "ctrl+s in reference box") {
        // The box holds a new, unchecked reference; Ctrl+S checks it first, so the new QSO carries
        // its abbey name and the new-reference cue comes first.
        auto* box = child<QLineEdit>(window, "TextZOL");
        box->setFocus();
        box->setText("TC0001");
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(column("nome", "I5XYZ"), QString("Abbazia di Vallombrosa"));
        QCOMPARE(cueNames().first(), QString("nuova.wav"));
    }
    if (how == "ctrl+s")
        QTest::keyClick(calls, Qt::Key_S, Qt::ControlModifier);
    if (how == "ctrl+shift+s")
        QTest::keyClick(calls, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    if (how.startsWith("button")) {
        // The Save button asks LanguageText(11) under the window title before saving, and the
        // queued answer decides.
        m_prompts->answer(how == "button yes" ? Prompts::Answer::Yes : Prompts::Answer::No);
        QTest::mouseClick(child<QPushButton>(window, "CmdSave"), Qt::LeftButton);
        QCOMPARE(m_prompts->asked().first().text, LanguageText(11));
        QCOMPARE(m_prompts->asked().first().title, Title);
    }

    QCOMPARE(count(), rows);
    QCOMPARE(Sound::recordedCues().contains(Sound::BeepCue), beep);
    QCOMPARE(m_prompts->unexpectedCount(), 0);
    if (message.isEmpty()) {
        // A successful save by button asks only its confirmation; by key it asks nothing.
        QVERIFY2(how.startsWith("button") ? m_prompts->asked().size() == 1 : m_prompts->asked().isEmpty(),
                 qPrintable(m_prompts->askedTexts().join(" / ")));
    } else {
        QVERIFY(!m_prompts->asked().isEmpty());
        QVERIFY2(m_prompts->last().text.startsWith(message), qPrintable(m_prompts->last().text));
    }
    // After a save the entry is emptied and locked, QSL received goes back to N and the counter
    // shows the new total.
    if (reset) {
        QCOMPARE(calls->currentText(), QString());
        QCOMPARE(child<QLineEdit>(window, "TextZOL")->text(), QString());
        QCOMPARE(child<QLineEdit>(window, "TextName")->text(), QString());
        QCOMPARE(child<QComboBox>(window, "CmbQslR")->currentText(), QString("N"));
        QVERIFY(!child<QWidget>(window, "CmdSave")->isEnabled());
        QVERIFY(!window->EditMode);
        QCOMPARE(child<QLabel>(window, "Labelqso")->text(), QString::fromUtf8("Qso N° : ") + QString::number(rows));
    } else {
        // When nothing is saved the call stays as typed, blanks included.
        QCOMPARE(calls->currentText(), call);
    }
    // Stored calls are looked up trimmed, as they are saved.
    const QString saved = call.trimmed();
    QString actual = column("callsign", saved);
    if (actual != "<none>")
        actual += "|" + column("dataqso", saved) + "|" + column("credito", saved) + "|" + column("worked", saved)
            + "|" + column("manager", saved);
    if (meanwhile == "menu delete") // stored anew, so the first matching row is the new one
        actual = column("callsign", saved) + "|" + column("dataqso", saved) + "|" + column("credito", saved) + "|"
            + column("worked", saved) + "|" + column("manager", saved);
    QCOMPARE(actual, stored);
    // The call list holds the call when it was stored, and an edited call was listed already.
    QCOMPARE(calls->findText(saved, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0,
             stored != "<none>" || !edit.isEmpty());
}

void TestFormHunter::viewsAndOrders_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("calls"); // after ASC by call
    // C1 and A1 are plain, B1 is confirmed and credited, and D1 has an empty qslr, which keeps it
    // out of both the confirmed and the not-confirmed view.
    QTest::newRow("worked") << 0 << "A1|B1|C1|D1";
    QTest::newRow("confirmed") << 1 << "B1";
    QTest::newRow("not confirmed") << 2 << "A1|C1";
    QTest::newRow("accredited") << 3 << "B1";
    QTest::newRow("not accredited") << 4 << "A1|C1|D1";
}

void TestFormHunter::viewsAndOrders()
{
    QFETCH(int, view);
    QFETCH(QString, calls);
    // Inserted out of call order with dates from 1 to 4 January, so ordering by call and by date
    // give different lists.
    addQso("C1", "LB0001", "N", "N", "2026-01-01 00:00:00");
    addQso("A1", "LB0001", "N", "N", "2026-01-03 00:00:00");
    addQso("B1", "LB0001", "Y", "Y", "2026-01-02 00:00:00");
    addQso("D1", "LB0001", "", "N", "2026-01-04 00:00:00");
    FormHunter* window = openWindow();
    QVERIFY(window);
    auto* views = child<QComboBox>(window, "ComboView");
    views->setCurrentIndex(view);
    // setCurrentIndex does not emit activated, so the signal the window reacts to is sent by hand.
    QMetaObject::invokeMethod(views, "activated", Q_ARG(int, view));
    auto* orders = child<QComboBox>(window, "ComboOrder");
    // Order index 2 with ASC sorts by call, giving the expected lists.
    orders->setCurrentIndex(2);
    QTest::mouseClick(child<QPushButton>(window, "CmdASC"), Qt::LeftButton);

    QStringList shown;
    for (qint64 row = 0; row < window->RSHunter->recordCount(); ++row)
        shown << window->RSHunter->recordAt(row).text("callsign");
    const QStringList expected = calls.split('|');
    // A view of one row is not sorted; the rest are.
    QCOMPARE(shown, expected);
    QCOMPARE(child<QLabel>(window, "LabelView")->text(), "Tot. Qso " + QString::number(expected.size()));
    // Qso N° counts the whole log, 4, whatever the view shows.
    QCOMPARE(child<QLabel>(window, "Labelqso")->text(), QString::fromUtf8("Qso N° : 4"));

    orders->setCurrentIndex(1);
    QTest::mouseClick(child<QPushButton>(window, "CmdDESC"), Qt::LeftButton);
    // With order index 1 and DESC the first row is the latest-dated one of the view: D1, dated 4
    // January, where it is shown, else A1, dated 3 January.
    if (expected.size() > 1)
        QCOMPARE(window->RSHunter->recordAt(0).text("callsign"), view == 0 || view == 4 ? QString("D1") : QString("A1"));
}

void TestFormHunter::gridMenuNeedsRows()
{
    FormHunter* window = openWindow();
    QVERIFY(window);
    auto* grid = child<QTableView>(window, "DataGridQSO");
    auto* menu = window->findChild<QMenu*>("mnu_h");
    // A right click on an empty grid opens no menu.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QVERIFY(!menu->isVisible());
    QCOMPARE(child<QLabel>(window, "Labelqso")->text(), QString::fromUtf8("Qso N° : 0"));
    // Edit and Delete without a current record do nothing.
    child<QAction>(window, "mnu_edit")->trigger();
    child<QAction>(window, "mnu_delete")->trigger();
    QVERIFY(!window->EditMode);
    QVERIFY(m_prompts->asked().isEmpty());

    // The window is deleted and opened again, so the new row is read.
    delete m_window;
    addQso("IK1AAA", "LB0001", "N", "N");
    window = openWindow();
    QVERIFY(window);
    grid = child<QTableView>(window, "DataGridQSO");
    menu = window->findChild<QMenu*>("mnu_h");
    // The right click lands on the first cell, so there is a row under it.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    QTRY_VERIFY(menu->isVisible());
    // The menu's first action is Edit's text, LanguageText(101).
    QCOMPARE(menu->actions().at(0)->text(), LanguageText(101));
    // Hidden before cleanup deletes the window.
    menu->hide();
}

void TestFormHunter::deleteAllClearsTheSharedTable()
{
    // Manager mode shows the delete-all button.
    AppState::ManagerMode() = true;
    addQso("IK1AAA", "LB0001", "N", "N");
    // A second row of another kind, with a call in its worked column; delete-all removes it too.
    QVERIFY(LogsConnection().execute("INSERT INTO tabellaqsohunter (callsign, worked) VALUES ('I-SWL', 'IK1AAA')"));
    FormHunter* window = openWindow();
    QVERIFY(window);
    auto* button = child<QPushButton>(window, "CmdDelete");
    QVERIFY(button->isVisible());
    // No leaves both rows.
    m_prompts->answer(Prompts::Answer::No);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(count(), qint64(2));
    m_prompts->answer(Prompts::Answer::Yes);
    QTest::mouseClick(button, Qt::LeftButton);
    // The question is LanguageText(111) with No as the default.
    QCOMPARE(m_prompts->last().text, LanguageText(111));
    QCOMPARE(m_prompts->last().defaultButton, Prompts::Answer::No);
    QCOMPARE(count(), qint64(0));
    QCOMPARE(window->RSHunter->recordCount(), qint64(0));
    QCOMPARE(child<QLabel>(window, "Labelqso")->text(), QString::fromUtf8("Qso N° : 0"));
    // The kept calls went with the rows, and their delete trigger is back at work.
    QCOMPARE(keptCalls(), qint64(0));
    QVERIFY(LogsConnection().execute("INSERT INTO tabellaqsohunter (callsign, worked) VALUES ('IK2BBB', '')"));
    // One inserted row gives two kept calls and deleting it gives none again.
    QCOMPARE(keptCalls(), qint64(2));
    QVERIFY(LogsConnection().execute("DELETE FROM tabellaqsohunter WHERE callsign = 'IK2BBB'"));
    QCOMPARE(keptCalls(), qint64(0));
}

// Another program (the sqlcipher shell) holds the log's lock: a save, a delete of one QSO, a
// delete-all, an ADIF import, a credit import and the clearing of the credits each wait once, a few seconds under the busy pointer, then say
// that another program holds the lock; nothing of them is stored. Timed to tell one wait from
// one at every statement, not as a speed test.
void TestFormHunter::lockHeldByAnotherProgram_data()
{
    // Twelve rows: each of six commands under each of the two lock kinds the other program takes.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("begin");
    for (const char* begin : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"})
        for (const char* command :
             {"save", "delete one", "delete all", "ADIF import", "credit import", "credits cleared"})
            QTest::addRow("%s, %s", command, begin) << QString(command) << QString(begin);
}

void TestFormHunter::lockHeldByAnotherProgram()
{
    QFETCH(QString, command);
    QFETCH(QString, begin);
    AppState::ManagerMode() = true;
    // One plain row and one already credited; at the end exactly these two rows and this one
    // credit must remain, whatever the command.
    addQso("IK1AAA", "LB0001", "N", "N");
    addQso("IK1BBB", "LB0002", "N", "Y");
    const QString adif = ProgramFolder::file("DataFiles", "other.adi");
    QFile file(adif);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One ADIF QSO, its reference in the comment, for the import command.
    file.write("<EOH>\r\n<CALL:5>I2ZZZ<QSO_DATE:8>20260102<TIME_ON:4>1000<BAND:3>20m<MODE:3>SSB"
               "<COMMENT:6>LB0001<EOR>\r\n");
    file.close();
    const QString credits = ProgramFolder::file("CreditFiles", "ACCR_IK0OPR.txt");
    QVERIFY(QDir().mkpath(QFileInfo(credits).path()));
    QFile creditFile(credits);
    QVERIFY(creditFile.open(QIODevice::WriteOnly));
    // One credit line with the plain row's call, date and reference, so an import that got through
    // would credit it.
    creditFile.write("IK1AAA\t2026-01-02\tLB0001\tY\r\n");
    creditFile.close();

    FormHunter* window = openWindow();
    QVERIFY(window);
    // Each command's setup runs before the lock is taken: an accepted reference and call to save,
    // the row to delete, the award tab for the clearing.
    if (command == "save") {
        typeReference("PM0001");
        child<QComboBox>(window, "ComboCallsign")->setEditText("I5XYZ");
    }
    if (command == "delete one")
        QVERIFY(moveTo(window, "IK1AAA"));
    if (command == "credits cleared")
        child<QTabWidget>(window, "SSTab1")->setCurrentIndex(1);
    // Two seconds of busy wait instead of the default; the guard puts the default back on every
    // exit.
    constexpr int Timeout = 2000;
    LogsConnection().setBusyTimeout(Timeout);
    const auto restore = qScopeGuard([] { LogsConnection().setBusyTimeout(Database::DefaultBusyTimeout); });

    ShellHoldingLock other;
    // start returns an error text, empty once the other program holds the lock.
    const QString held = other.start(LogsDatabasePath(), DatabasePassword(), begin);
    QVERIFY2(held.isEmpty(), qPrintable(held));
    // What the window shows while it waits.
    bool busyShown = false;
    QTimer watch;
    watch.setInterval(20);
    // Polled every 20 ms while the command runs, so the busy pointer counts if seen once.
    connect(&watch, &QTimer::timeout, this, [&] { busyShown = busyShown || BusyGuard::active(); });
    watch.start();

    QElapsedTimer took;
    took.start();
    if (command == "save") {
        QTest::keyClick(child<QComboBox>(window, "ComboCallsign"), Qt::Key_S, Qt::ControlModifier);
    } else if (command == "delete all") {
        m_prompts->answer(Prompts::Answer::Yes);
        QTest::mouseClick(child<QPushButton>(window, "CmdDelete"), Qt::LeftButton);
    } else if (command == "delete one") {
        m_prompts->answer(Prompts::Answer::Yes);
        child<QAction>(window, "mnu_delete")->trigger();
    } else if (command == "credits cleared") {
        m_prompts->answer(Prompts::Answer::Yes);
        child<QPushButton>(window, "Cmdreset")->click();
    } else if (command == "ADIF import") {
        m_prompts->answerText(adif);
        child<QAction>(window, "Toolbar1Button4")->trigger();
    } else {
        // The tab switch happens before the timer restarts, so only the import itself is timed.
        child<QTabWidget>(window, "SSTab1")->setCurrentIndex(1);
        took.restart();
        m_prompts->answerText(credits);
        child<QAction>(window, "Toolbar2Button1")->trigger();
    }
    const qint64 elapsed = took.elapsed();
    watch.stop();
    other.release();

    // One wait of the timeout, not one at every statement of the command.
    QVERIFY2(elapsed >= Timeout - 100 && elapsed < Timeout + Timeout / 2, qPrintable(QString::number(elapsed)));
    QVERIFY(busyShown);
    const PromptRecord told = m_prompts->last();
    QVERIFY2(told.text.contains("another program holds its lock"), qPrintable(told.text));
    QVERIFY(told.icon == Prompts::Icon::Exclamation || told.icon == Prompts::Icon::Critical);
    // Nothing half done.
    QCOMPARE(count(), qint64(2));
    // group_concat over the credited rows must still give the one row credited at the start.
    const auto credited = LogsConnection().query("SELECT group_concat(callsign) FROM tabellaqsohunter WHERE credito = 'Y'");
    QVERIFY(credited && credited->moveFirst());
    QCOMPARE(credited->text(0), QString("IK1BBB"));
}

void TestFormHunter::refreshRewritesAbbeyNames()
{
    addQso("IK1AAA", "LB0001", "N", "N");
    // LB9999 is not in the reference table.
    addQso("IZ1BBB", "LB9999", "N", "N");
    FormHunter* window = openWindow();
    QVERIFY(window);
    // Writes each row's abbey name, and its town with the province in brackets, from the
    // references into the log.
    window->RefreshAbbeyNames();
    QCOMPARE(column("nome", "IK1AAA"), QString("Abbazia di Morimondo"));
    QCOMPARE(column("indirizzo", "IK1AAA"), QString("Morimondo [MI]"));
    // A reference with no abbey keeps the name it was logged with.
    QCOMPARE(column("nome", "IZ1BBB"), QString("n"));
    QCOMPARE(window->RSHunter->recordAt(0).text("nome").isEmpty(), false);
    QVERIFY(child<QWidget>(window, "SSTab1")->isEnabled());
}

void TestFormHunter::refreshThatStopsIsSaid()
{
    addQso("IK1AAA", "LB0001", "N", "N");
    FormHunter* window = openWindow();
    QVERIFY(window);
    // The trigger rolls back every update of the log, so the refresh cannot write.
    QVERIFY(LogsConnection().execute("CREATE TRIGGER gone BEFORE UPDATE ON tabellaqsohunter "
                                     "BEGIN SELECT RAISE(ROLLBACK, 'gone'); END"));
    // Counted first, so exactly one new message is expected.
    const qsizetype asked = m_prompts->asked().size();
    window->RefreshAbbeyNames();
    QVERIFY(LogsConnection().execute("DROP TRIGGER gone"));
    QCOMPARE(m_prompts->asked().size(), asked + 1);
    QVERIFY(m_prompts->last().text.startsWith(QCoreApplication::translate("FormHunter", "The abbey names could not be refreshed; the log is as it was.\r")));
    // The name is still the one logged: nothing of the refresh stayed.
    QCOMPARE(column("nome", "IK1AAA"), QString("n"));
    QVERIFY(child<QWidget>(window, "SSTab1")->isEnabled());
}

void TestFormHunter::showsTheCallbookName()
{
    const QString folder = ProgramFolder::file("Callbook");
    QVERIFY(QDir().mkpath(folder));
    QJsonArray records;
    records.append(QJsonObject{{"values", QJsonArray{"I1ABC", QString::fromUtf8("Niccolò Rossi"), "Torino", "TO"}}});
    QProcess script;
    // A Python helper from the source tree writes the DBF file from the JSON sent on its input:
    // field names with widths, and one record.
    script.start("/usr/bin/python3", {KESTRELOG_SOURCE_DIR "/tests/logbook/make-dbf.py", folder + "/italy.dbf"});
    const QJsonArray fields{QJsonArray{"NOMIN", 12}, QJsonArray{"nome", 30}, QJsonArray{"CITTA", 20}, QJsonArray{"pr", 2}};
    script.write(QJsonDocument(QJsonObject{{"fields", fields}, {"records", records}}).toJson());
    script.closeWriteChannel();
    // waitForFinished(-1) waits with no time limit.
    QVERIFY(script.waitForFinished(-1) && script.exitCode() == 0);
    AppState::CallbookFile() = "ITALY.DBF";
    addQso("I1ABC", "LB0001", "N", "N");

    FormHunter* window = openWindow();
    QVERIFY(window);
    auto* calls = child<QComboBox>(window, "ComboCallsign");
    auto* label = child<QLabel>(window, "LblNomeExp");
    calls->setFocus();
    // A call with a /P suffix still finds its callbook name, shown once Return is pressed.
    calls->setEditText("I1ABC/P");
    QTest::keyClick(calls, Qt::Key_Return);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QString::fromUtf8("Niccolò Rossi"));
    // Typing more into the call hides the name.
    QTest::keyClicks(calls, "1");
    QVERIFY(!label->isVisible());

    QVERIFY(moveTo(window, "I1ABC"));
    // Edit of the logged row shows the name again.
    child<QAction>(window, "mnu_edit")->trigger();
    QVERIFY(label->isVisible());
    // Cleared so later tests run with no callbook.
    AppState::CallbookFile().clear();
}

void TestFormHunter::logThatCannotBeRead()
{
    // Without the log table the window cannot read the log.
    QVERIFY(LogsConnection().execute("DROP TABLE tabellaqsohunter"));
    auto* window = new FormHunter;
    // Stored for cleanup without openWindow, which would wait for an RSHunter that never comes.
    m_window = window;
    window->show();
    QTRY_VERIFY(!m_prompts->asked().isEmpty());
    QVERIFY(m_prompts->last().text.startsWith("The log could not be read:\r"));
    QVERIFY(m_prompts->last().text.contains("tabellaqsohunter"));
    // RSHunter stays unset and the grid is disabled.
    QVERIFY(!window->RSHunter);
    QVERIFY(!child<QWidget>(window, "DataGridQSO")->isEnabled());
}

// A saved QSO joins the rows already read, on top of those of its minute; "Qso N°" counts the
// log while a view shows fewer rows.
void TestFormHunter::savedQsoJoinsTheReadRows()
{
    // Both rows fall in the current minute of the fixed clock.
    addQso("IK1AAA", "LB0002", "Y", "N", "2026-03-01 12:34:00");
    addQso("IZ1BBB", "LB0001", "N", "N", "2026-03-01 12:34:00");
    FormHunter* window = openWindow();
    QVERIFY(window);
    QTRY_COMPARE(child<QLineEdit>(window, "MaskUtc")->text(), QString("12:34"));
    // The snapshot of the rows read; it is unchanged after the save, so the new QSO joins them
    // without a new read.
    const quint64 snapshot = window->RSHunter->bookmark().snapshot;
    auto* calls = child<QComboBox>(window, "ComboCallsign");
    typeReference("PM0001");
    calls->setEditText("I5XYZ");
    QTest::keyClick(calls, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(count(), qint64(3));
    QCOMPARE(window->RSHunter->bookmark().snapshot, snapshot);
    // The new QSO comes first, above the rows of the same minute.
    QCOMPARE(window->RSHunter->recordAt(0).text("callsign"), QString("I5XYZ"));
    QCOMPARE(window->RSHunter->recordAt(1).text("callsign"), QString("IZ1BBB"));
    QStringList listed;
    for (int item = 0; item < calls->count(); ++item)
        listed << calls->itemText(item);
    // The call list takes the new call in its sorted place.
    QCOMPARE(listed, (QStringList{"I5XYZ", "IK1AAA", "IZ1BBB"}));

    auto* views = child<QComboBox>(window, "ComboView");
    views->setCurrentIndex(1);
    // With view 1, the confirmed one, the view label counts the one confirmed row while Qso N°
    // counts all four.
    QMetaObject::invokeMethod(views, "activated", Q_ARG(int, 1));
    typeReference("TC0001");
    calls->setEditText("I6ZZZ");
    QTest::keyClick(calls, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(count(), qint64(4));
    QCOMPARE(child<QLabel>(window, "Labelqso")->text(), QString::fromUtf8("Qso N° : 4"));
    QCOMPARE(child<QLabel>(window, "LabelView")->text(), QString("Tot. Qso 1"));
    QCOMPARE(m_prompts->unexpectedCount(), 0);
}

void TestFormHunter::noCurrentRowAfterPrinting()
{
    // A profile with a call is set for printing, and the guard removes it on every exit.
    OperatorProfile() = ClassOM{};
    OperatorProfile()->CALL_OM = QStringLiteral("IZ1ABC");
    const auto noProfile = qScopeGuard([] { OperatorProfile().reset(); });
    // Records the requests sent to the shell; printing must make exactly one.
    ShellRecorder shell;
    addQso("IK1AAA", "LB0002", "Y", "N");
    addQso("IZ1BBB", "LB0001", "N", "N");
    FormHunter* window = openWindow();
    QVERIFY(window);
    auto* toolbar = child<QToolBar>(window, "Toolbar1");
    QTest::mouseClick(toolbar->widgetForAction(child<QAction>(window, "Toolbar1Button2")), Qt::LeftButton);
    QCOMPARE(shell.requests().size(), 1);
    auto* grid = child<QTableView>(window, "DataGridQSO");
    // Focus on the grid after printing; Edit and Delete then find no current row and do nothing.
    grid->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(grid->hasFocus());
    child<QAction>(window, "mnu_edit")->trigger();
    child<QAction>(window, "mnu_delete")->trigger();
    QVERIFY(!window->EditMode);
    QVERIFY(m_prompts->asked().isEmpty());
    QCOMPARE(count(), qint64(2));
}

void TestFormHunter::pastedTextKeepsTheKeyRules()
{
    addQso("DL1XYZ", "LB0002", "Y", "N");
    FormHunter* window = openWindow();
    QVERIFY(window);
    auto* reference = child<QLineEdit>(window, "TextZOL");
    reference->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("lb0x01"));
    reference->paste();
    // Pasted "lb0x01": the x is dropped and the letters raised, leaving LB001.
    QCOMPARE(reference->text(), QString("LB001"));
    auto* call = child<QComboBox>(window, "ComboCallsign")->lineEdit();
    call->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral(" ik1-a b/p "));
    call->paste();
    // Pasted " ik1-a b/p ": the blanks and the dash are dropped and the letters raised, leaving
    // IK1AB/P with its slash.
    QCOMPARE(call->text(), QString("IK1AB/P"));
}

// A full widget application, since the tests open windows and use the clipboard.
QTEST_MAIN(TestFormHunter)
#include "TestFormHunter.moc"
