/*
 * Drives the activation chooser window (FormExp) through its widgets with simulated keys and
 * clicks. Before each test, init builds fresh program databases holding three abbey references, an
 * operator profile with call IK0OPR and an earlier chosen activation. Each test seeds log rows
 * through SQL, then opens a new window. It checks what the window shows, which prompts
 * ScriptedPrompts recorded, and what CurrentActivation holds afterwards. cleanup deletes the
 * window and resets the shared profile and activation so that nothing carries into the next test.
 */
#include "ShippedSchema.h"
#include "ClassAB.h"
#include "ClassOM.h"
#include "DatabaseConnections.h"
#include "FormExp.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The activation chooser driven as the expeditioner drives it, over real database files in a
// program folder of its own, with scripted prompts.
class TestFormExp : public QObject {
    Q_OBJECT

private slots:
    // Creates the DataFiles folder once, before any test makes its databases.
    void initTestCase();
    void init();
    void cleanup();

    void emptyDatabaseListsNothing();
    void pickingACallListsItsReferences();
    void openPaths_data();
    void openPaths();
    void deleteReferenceLog_data();
    void deleteReferenceLog();
    void pastedTextKeepsTheRules_data();
    void pastedTextKeepsTheRules();
    void expeditionerCallIsChecked();

private:
    // Returns null when the window never becomes active, so every caller QVERIFYs the result
    // before using it.
    FormExp* openWindow();

    // Holds the queued replies and records every prompt asked; it is rebuilt for each test so no
    // reply or record carries over.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    // A QPointer, so the delete in cleanup does nothing when no window was opened or the window
    // has already been destroyed.
    QPointer<FormExp> m_window;
};

namespace {

// The title that every prompt raised by the open buttons must carry, as openPaths checks.
const QString Title = QStringLiteral("Z.O.L.  Brennmoor Award");

// Looks a widget up by the object name the form gives it.
template <class T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

// QVERIFY inside a void helper only returns from the helper, so a failed insert records a failure
// but the calling test goes on.
void addAbbey(const QString& reference, const QString& name, const QString& place, const QString& town)
{
    QVERIFY(ReferencesConnection().execute(
        "INSERT INTO tabellaabbazie (id_zol, nome, localita, comune) VALUES (?, ?, ?, ?)",
        {reference, name, place, town}));
}

// "MYCALL:REF" for each QSO of an activation log.
void addLogged(const QStringList& logged)
{
    // For "IK0ABC:LB0001", section(':', 1) gives "LB0001" for id_zol and section(':', 0, 0) gives
    // "IK0ABC" for mycall. Each entry adds its own row with the same worked call and time, so a
    // repeated entry logs two QSOs.
    for (const QString& entry : logged) {
        QVERIFY(LogsConnection().execute(
            "INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr) "
            "VALUES (?, ?, 'IW2QSO', '2026-01-02 10:30:00', '40', 'SSB', '59', '59', 'N', 'N')",
            {entry.section(':', 1), entry.section(':', 0, 0)}));
    }
}

// Returns the item texts in the order the combo box shows them.
QStringList items(QComboBox* box)
{
    QStringList texts;
    for (int item = 0; item < box->count(); ++item)
        texts << box->itemText(item);
    return texts;
}

// Moves the selection by Down key presses, so the combo box sees the same input a user gives. The
// loop stops on the wanted text or on the last item. On an empty box, count() - 1 is -1 and
// currentIndex() is -1, so no key is sent; the "no existing logs" row relies on this.
void pick(QComboBox* box, const QString& text)
{
    box->setFocus();
    while (box->currentText() != text && box->currentIndex() < box->count() - 1)
        QTest::keyClick(box, Qt::Key_Down);
}

// Flattens an activation in a fixed field order so QCOMPARE can show which field differs. No
// activation gives an empty list, which matches the data rows' `none`.
QStringList fields(const std::optional<ClassAB>& activation)
{
    if (!activation)
        return {};
    return {activation->CALL_OM, activation->ABBAZIA, activation->LUOGO, activation->CITTA, activation->LOG,
            activation->REF};
}

// Returns -1 when the query fails or yields no row, so a failure cannot pass as a real count of
// zero.
qint64 loggedCount(const QString& reference)
{
    const auto rows = LogsConnection().query("SELECT COUNT(*) FROM tabellaqsoexp WHERE id_zol = ?", {reference});
    return rows && rows->moveFirst() ? rows->value(0).toLongLong() : -1;
}

// The activation chosen before each test; comparing against it shows that a path left the choice
// untouched.
const ClassAB Earlier{"IK0OLD", "Abbazia vecchia", "", "", "IK0OLD_LB0001", "LB0001"};

} // namespace

void TestFormExp::initTestCase()
{
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
}

void TestFormExp::init()
{
    QVERIFY(freshProgramDatabases());
    addAbbey("LB0001", "Abbazia di Morimondo", "Coronate", "Morimondo");
    addAbbey("LB0002", "Abbazia di Chiaravalle", "", "Milano");
    // The "(DeLeTeD)" marker in mixed case is what the "withdrawn reference in mixed case" row
    // expects the chooser to refuse.
    addAbbey("PM0002", "Abbazia di Staffarda (DeLeTeD)", "Staffarda", "Revello");
    ClassOM profile;
    profile.CALL_OM = "IK0OPR";
    // The call box shows this profile call when the window opens, as emptyDatabaseListsNothing
    // checks.
    OperatorProfile() = profile;
    // Every open button first forgets the activation chosen before.
    CurrentActivation() = Earlier;
    m_prompts = std::make_unique<ScriptedPrompts>();
}

void TestFormExp::cleanup()
{
    // Deletes the window before the profile and activation are reset, so the window never outlives
    // the state it was built from.
    delete m_window;
    m_prompts.reset();
    OperatorProfile().reset();
    CurrentActivation().reset();
}

FormExp* TestFormExp::openWindow()
{
    // The window has no parent; m_window owns it until cleanup.
    m_window = new FormExp;
    m_window->show();
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window))
        return nullptr;
    return m_window;
}

void TestFormExp::emptyDatabaseListsNothing()
{
    FormExp* window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Log degli Attivatori"));
    QCOMPARE(child<QComboBox>(window, "ComboCALL")->count(), 0);
    QCOMPARE(child<QComboBox>(window, "ComboZOL")->count(), 0);
    QCOMPARE(child<QLineEdit>(window, "TextExp")->text(), QString("IK0OPR"));
    QVERIFY(m_prompts->asked().isEmpty());

    // The close box leaves the activation chosen before as it was.
    window->close();
    // Closing with the close box must not clear or replace the activation that init set.
    QCOMPARE(fields(CurrentActivation()), fields(Earlier));
}

void TestFormExp::pickingACallListsItsReferences()
{
    // IK0ABC logs LB0001 twice and also PM0001, which is not among the abbey references. Each call
    // and reference is still listed once, sorted, and unknown references are listed too.
    addLogged({"IZ1XYZ:LB0002", "IK0ABC:PM0001", "IK0ABC:LB0001", "IK0ABC:LB0001"});
    FormExp* window = openWindow();
    QVERIFY(window);
    auto* calls = child<QComboBox>(window, "ComboCALL");
    auto* references = child<QComboBox>(window, "ComboZOL");
    QCOMPARE(items(calls), (QStringList{"IK0ABC", "IZ1XYZ"}));
    // The first call is chosen on opening, so the reference list starts as that call's.
    QCOMPARE(calls->currentText(), QString("IK0ABC"));
    QCOMPARE(items(references), (QStringList{"LB0001", "PM0001"}));
    // Choosing another call refills the reference list with that call's references only.
    pick(calls, "IZ1XYZ");
    QCOMPARE(items(references), QStringList{"LB0002"});
    // Neither list can be edited, so only logged calls and references can be chosen.
    QVERIFY(!calls->isEditable());
    QVERIFY(!references->isEditable());
}

void TestFormExp::openPaths_data()
{
    // In each row, `replies` are queued in order, `asked` is the exact list of prompt texts,
    // `stays` tells whether the window is still visible, and `activation` is the expected field
    // list or empty for none.
    QTest::addColumn<QString>("button");    // "old" or "new"
    QTest::addColumn<QStringList>("logged");
    QTest::addColumn<QString>("call");      // old: picked; new: typed into TextExp
    QTest::addColumn<QString>("reference"); // old: picked; new: typed into TextZolNew
    QTest::addColumn<QString>("setup");     // "", "references closed", "references gone"
    QTest::addColumn<QStringList>("replies"); // "yes", "no", "cancel", or the text of an input box
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<QStringList>("activation");

    const QStringList none;
    // The \r is part of the compared text, as the chooser builds it.
    const QString notFound = "Referenza non trovata!\rVuoi attivare una nuova referenza?";
    const QStringList inputs{"Nome dell'Abbazia?", "Comune di appartenenza dell'Abbazia?"};

    // Opening an existing log fills the activation from the abbey row; LOG joins call and
    // reference with "_".
    QTest::newRow("existing log found")
        << "old" << QStringList{"IK0ABC:LB0002", "IZ1XYZ:LB0001"} << "IZ1XYZ" << "LB0001" << "" << none << none
        << false << QStringList{"IZ1XYZ", "Abbazia di Morimondo", "Coronate", "Morimondo", "IZ1XYZ_LB0001", "LB0001"};
    // The references connection is closed after the window opens, and opening the log must still
    // look the reference up.
    QTest::newRow("existing log, references reopened")
        << "old" << QStringList{"IK0ABC:LB0002"} << "IK0ABC" << "LB0002" << "references closed" << none << none
        << false << QStringList{"IK0ABC", "Abbazia di Chiaravalle", "", "Milano", "IK0ABC_LB0002", "LB0002"};
    // LB0009 is logged but has no abbey row, so the log is refused and the window stays open.
    QTest::newRow("existing log, reference no longer listed")
        << "old" << QStringList{"IK0ABC:LB0009"} << "IK0ABC" << "LB0009" << "" << none
        << QStringList{"LB0009 is no longer in the reference list: the log cannot be opened."} << true << none;
    // With the references file removed, the error text is not fixed; "<error>" asks only for a
    // single prompt with some text.
    QTest::newRow("existing log, lookup cannot run")
        << "old" << QStringList{"IK0ABC:LB0001"} << "IK0ABC" << "LB0001" << "references gone" << none
        << QStringList{"<error>"} << false << none;
    // With no logs both lists are empty, so the old button asks nothing and does nothing.
    QTest::newRow("no existing logs") << "old" << none << "" << "" << "" << none << none << true << none;
    // A five-character reference is rejected without a prompt.
    QTest::newRow("new, reference too short") << "new" << none << "IK0NEW" << "LB001" << "" << none << none << true
                                              << none;
    QTest::newRow("new, no call") << "new" << none << "" << "LB0001" << "" << none << none << true << none;
    // Lower-case typing is shown and stored in upper case. Yes sets the activation and closes the
    // window.
    QTest::newRow("new activation found, Yes")
        << "new" << none << "ik0new" << "lb0002" << "" << QStringList{"yes"}
        << QStringList{"\tIK0NEW  vuoi attivare l'Abbazia \rAbbazia di Chiaravalle  in  Milano?"} << false
        << QStringList{"IK0NEW", "Abbazia di Chiaravalle", "", "Milano", "IK0NEW_LB0002", "LB0002"};
    // No closes the window too, but leaves no activation, so the earlier one is forgotten.
    QTest::newRow("new activation found, No")
        << "new" << none << "IK0NEW" << "LB0002" << "" << QStringList{"no"}
        << QStringList{"\tIK0NEW  vuoi attivare l'Abbazia \rAbbazia di Chiaravalle  in  Milano?"} << false << none;
    QTest::newRow("withdrawn reference in mixed case")
        << "new" << none << "IK0NEW" << "PM0002" << "" << none
        << QStringList{"PM0002 è un Deleted non valida per l'attivazione!"} << true << none;
    // LB0002 already holds another call's log, so a new activation of it is refused.
    QTest::newRow("already activated by another call")
        << "new" << QStringList{"IZ1XYZ:LB0002"} << "IK0NEW" << "LB0002" << "" << none
        << QStringList{"LB0002 è già stata attivata!"} << true << none;
    // The first input gets an empty answer and the second is cancelled, so both name and town stay
    // empty while the activation is still made.
    QTest::newRow("not found, Yes, both inputs empty")
        << "new" << none << "IK0NEW" << "LB9999" << "" << QStringList{"yes", "", "cancel"}
        << QStringList{notFound} + inputs << false << QStringList{"IK0NEW", "", "", "", "IK0NEW_LB9999", "LB9999"};
    // The two answers fill ABBAZIA and CITTA; LUOGO stays empty when a new reference is described.
    QTest::newRow("not found, Yes, described")
        << "new" << none << "IK0NEW" << "LB9999" << "" << QStringList{"yes", "Abbazia Nuova", "Borgo"}
        << QStringList{notFound} + inputs << false
        << QStringList{"IK0NEW", "Abbazia Nuova", "", "Borgo", "IK0NEW_LB9999", "LB9999"};
    QTest::newRow("not found, No") << "new" << none << "IK0NEW" << "LB9999" << "" << QStringList{"no"}
                                   << QStringList{notFound} << false << none;
    // The "/" in the call becomes "_" in LOG: IK0ABC/P with LB0001 gives IK0ABC_P_LB0001.
    QTest::newRow("slash call") << "new" << none << "IK0ABC/P" << "LB0001" << "" << QStringList{"yes"}
                                << QStringList{"\tIK0ABC/P  vuoi attivare l'Abbazia \rAbbazia di Morimondo  in  Morimondo?"}
                                << false
                                << QStringList{"IK0ABC/P", "Abbazia di Morimondo", "Coronate", "Morimondo",
                                               "IK0ABC_P_LB0001", "LB0001"};
}

void TestFormExp::openPaths()
{
    QFETCH(QString, button);
    QFETCH(QStringList, logged);
    QFETCH(QString, call);
    QFETCH(QString, reference);
    QFETCH(QString, setup);
    QFETCH(QStringList, replies);
    QFETCH(QStringList, asked);
    QFETCH(bool, stays);
    QFETCH(QStringList, activation);

    addLogged(logged);
    FormExp* window = openWindow();
    QVERIFY(window);
    // The old path picks the call first, because picking it refills the reference list. The
    // QCOMPARE catches a pick that ended on the last item instead of the wanted one.
    if (button == "old") {
        pick(child<QComboBox>(window, "ComboCALL"), call);
        pick(child<QComboBox>(window, "ComboZOL"), reference);
        QCOMPARE(child<QComboBox>(window, "ComboZOL")->currentText(), reference);
    } else {
        // Return in the reference box must move focus to the call box; the call box is then
        // cleared because it opens holding the profile call.
        auto* referenceBox = child<QLineEdit>(window, "TextZolNew");
        referenceBox->setFocus();
        QTest::keyClicks(referenceBox, reference);
        QCOMPARE(referenceBox->text(), reference.toUpper());
        QTest::keyClick(referenceBox, Qt::Key_Return);
        auto* callBox = child<QLineEdit>(window, "TextExp");
        QVERIFY(callBox->hasFocus());
        callBox->clear();
        QTest::keyClicks(callBox, call);
        QCOMPARE(callBox->text(), call.toUpper());
    }
    // These setups run after the window has filled its lists, so only the click meets the closed
    // or missing references.
    if (setup == "references closed")
        ReferencesConnection().close();
    if (setup == "references gone") {
        ReferencesConnection().close();
        QVERIFY(QFile::remove(ReferencesDatabasePath()));
    }
    // Replies are queued before the click because the prompts are answered in order while the
    // click is handled.
    for (const QString& reply : replies) {
        if (reply == "yes")
            m_prompts->answer(Prompts::Answer::Yes);
        else if (reply == "no")
            m_prompts->answer(Prompts::Answer::No);
        else if (reply == "cancel")
            m_prompts->answerCancel();
        else
            m_prompts->answerText(reply);
    }

    QTest::mouseClick(child<QPushButton>(window, button == "old" ? "CmdOpenOldLog" : "CmdOpenNewLog"), Qt::LeftButton);

    QStringList expected = asked;
    // For the "<error>" marker, the one text actually asked becomes the expected list, so the next
    // compare checks only the other rules.
    if (expected == QStringList{"<error>"}) {
        QCOMPARE(m_prompts->asked().size(), 1);
        QVERIFY(!m_prompts->last().text.isEmpty());
        expected = m_prompts->askedTexts();
    }
    QCOMPARE(m_prompts->askedTexts(), expected);
    // No prompt may go unscripted, and every queued reply must have been used.
    QCOMPARE(m_prompts->unexpectedCount(), 0);
    QCOMPARE(m_prompts->pending(), 0);
    // Every prompt has the award title; OK messages carry the exclamation icon and Yes/No
    // questions carry none.
    for (const PromptRecord& prompt : m_prompts->asked()) {
        QCOMPARE(prompt.title, Title);
        if (prompt.kind == PromptRecord::Kind::Message && prompt.buttons == Prompts::Buttons::Ok)
            QCOMPARE(prompt.icon, Prompts::Icon::Exclamation);
        if (prompt.buttons == Prompts::Buttons::YesNo)
            QCOMPARE(prompt.icon, Prompts::Icon::None);
    }
    QCOMPARE(window->isVisible(), stays);
    QCOMPARE(fields(CurrentActivation()), activation);
}

void TestFormExp::deleteReferenceLog_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("references");

    // LB0002 holds three QSOs from IK0ABC and IZ1XYZ. Deleting them leaves IA1AAA on LB0003 and
    // IK0ABC on LB0001. The call list then starts at IA1AAA, whose only reference is LB0003.
    QTest::newRow("Yes deletes both calls' QSOs")
        << "yes" << false << qint64(0) << QStringList{"IA1AAA", "IK0ABC"} << QStringList{"LB0003"};
    // Nothing is deleted, so IK0ABC stays chosen with both its references.
    QTest::newRow("No keeps them") << "no" << false << qint64(3) << QStringList{"IA1AAA", "IK0ABC", "IZ1XYZ"}
                                   << QStringList{"LB0001", "LB0002"};
    // A trigger makes the database abort the delete after Yes, so every count stays as logged.
    QTest::newRow("refused by the database") << "yes" << true << qint64(3)
                                             << QStringList{"IA1AAA", "IK0ABC", "IZ1XYZ"}
                                             << QStringList{"LB0001", "LB0002"};
}

void TestFormExp::deleteReferenceLog()
{
    QFETCH(QString, reply);
    QFETCH(bool, refused);
    QFETCH(qint64, left);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, references);

    // LB0002 gets three QSOs from two calls, and LB0001 and LB0003 get one each, so a delete
    // limited to LB0002 can be told apart.
    addLogged({"IK0ABC:LB0002", "IZ1XYZ:LB0002", "IK0ABC:LB0001", "IK0ABC:LB0002", "IA1AAA:LB0003"});
    // The trigger aborts every DELETE on the table, so the chooser must report the failure instead
    // of removing rows.
    if (refused)
        QVERIFY(LogsConnection().execute("CREATE TRIGGER refuse BEFORE DELETE ON tabellaqsoexp "
                                         "BEGIN SELECT RAISE(ABORT, 'deletes refused'); END"));
    FormExp* window = openWindow();
    QVERIFY(window);
    auto* callList = child<QComboBox>(window, "ComboCALL");
    auto* referenceList = child<QComboBox>(window, "ComboZOL");
    pick(callList, "IK0ABC");
    pick(referenceList, "LB0002");
    // The reply is queued before the click that asks for it.
    m_prompts->answer(reply == "yes" ? Prompts::Answer::Yes : Prompts::Answer::No);
    QTest::mouseClick(child<QPushButton>(window, "CmdDeleteref"), Qt::LeftButton);

    // The question counts every QSO of the reference (3) and names each call once, sorted and
    // joined with ", ".
    const QString question =
        "Attenzione! Sei sicuro di voler cancellare il LOG ZOL LB0002 dal Database?\r(3 QSO di IK0ABC, IZ1XYZ)";
    QCOMPARE(m_prompts->asked().first().text, question);
    // The delete question uses the program name as its title, unlike the open prompts, and
    // defaults to No.
    QCOMPARE(m_prompts->asked().first().title, Prompts::ProgramName);
    QCOMPARE(m_prompts->asked().first().buttons, Prompts::Buttons::YesNo);
    QCOMPARE(m_prompts->asked().first().defaultButton, Prompts::Answer::No);
    // When refused, a second prompt carries the database's own message.
    QCOMPARE(m_prompts->asked().size(), refused ? 2 : 1);
    if (refused) {
        QVERIFY(m_prompts->last().text.contains("deletes refused"));
        QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    }
    QCOMPARE(loggedCount("LB0002"), left);
    // The delete touches only the chosen reference, so LB0001 keeps its one QSO.
    QCOMPARE(loggedCount("LB0001"), qint64(1));
    QVERIFY(window->isVisible());
    QCOMPARE(items(callList), calls);
    QCOMPARE(items(referenceList), references);
    // After a full delete the lists reload and the first call is chosen; otherwise IK0ABC stays
    // chosen.
    QCOMPARE(callList->currentText(), left == 0 ? calls.first() : QString("IK0ABC"));
    // Deleting a log never changes the chosen activation.
    QCOMPARE(fields(CurrentActivation()), fields(Earlier));
}

void TestFormExp::pastedTextKeepsTheRules_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    // Pasted text is upper-cased like typed text.
    QTest::newRow("new reference") << "TextZolNew" << "lb0001" << "LB0001";
    // Spaces and "-" are dropped from a call: "ik2 abc-p" keeps "IK2ABCP".
    QTest::newRow("expeditioner call") << "TextExp" << "ik2 abc-p" << "IK2ABCP";
    // The search box keeps "*" as its wildcard.
    QTest::newRow("worked call with a wildcard") << "TextRicerca" << "dl1*" << "DL1*";
}

void TestFormExp::pastedTextKeepsTheRules()
{
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    FormExp* window = openWindow();
    QVERIFY(window);
    // The qPrintable temporary lives until findChild returns, which is as long as the name is
    // needed.
    auto* edit = child<QLineEdit>(window, qPrintable(box));
    edit->clear();
    edit->setFocus();
    // Pasting goes through the clipboard, so the box's own filter must handle the text as it
    // handles keys.
    QGuiApplication::clipboard()->setText(pasted);
    edit->paste();
    QCOMPARE(edit->text(), kept);
}

// The box starts with the profile's call, which no key has filtered.
void TestFormExp::expeditionerCallIsChecked()
{
    // The space in the profile call never passes through the box's key filter.
    OperatorProfile() = ClassOM{};
    OperatorProfile()->CALL_OM = QStringLiteral("IK2 ABC");
    FormExp* window = openWindow();
    QVERIFY(window);
    // Resetting the profile after opening shows that the box keeps the text it loaded when the
    // window opened.
    OperatorProfile().reset();
    QCOMPARE(child<QLineEdit>(window, "TextExp")->text(), QString("IK2 ABC"));
    // setText also bypasses the key filter, so only the open button's own check can reject the
    // call.
    child<QLineEdit>(window, "TextZolNew")->setText("LB0001");
    QTest::mouseClick(child<QPushButton>(window, "CmdOpenNewLog"), Qt::LeftButton);
    QCOMPARE(m_prompts->askedTexts(), QStringList{"The expeditioner's call may hold only letters, digits and \"/\"."});
    // init set an activation, so an empty one here shows the open button cleared it before
    // refusing the call.
    QVERIFY(!CurrentActivation());
    QVERIFY(window->isVisible());
}

QTEST_MAIN(TestFormExp)
#include "TestFormExp.moc"
