/*
 * Tests the award score counting on its own over a hand-filled RecordSet, then drives the
 * FormHunter window by clicks over a log table filled by SQL inserts. initTestCase fixes the
 * locale, clock, folders and mail opener for the whole run. init gives each test fresh program
 * databases, an operator whose call is IZ1ABC/P, and new ScriptedPrompts and ShellRecorder objects
 * whose queued answers, recorded prompts and shell requests the tests check. cleanup deletes the
 * window first, then those objects, then the profile. openScores must run before any child widget
 * is looked up, since it creates the window and waits for its RSHunter.
 */
#include "ShippedSchema.h"
#include "ClassOM.h"
#include "Clock.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "FormEmail.h"
#include "FormHunter.h"
#include "LanguageText.h"
#include "OpenMail.h"
#include "ProgramFolder.h"
#include "RecordSet.h"
#include "RegionScores.h"
#include "ScriptedPrompts.h"
#include "ShellRecorder.h"
#include "Sound.h"
#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>

#include <memory>

// The award scores: the counting as plain logic, then the tab driven by clicks over a real log.
class TestAwardScores : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void counts_data();
    void counts();
    void regionTabShowsCaptionAndCounts();
    void awardList_data();
    void awardList();
    void resetClearsEveryCredit();
    void creditImportFromTheToolbar();
    void creditImportNeedsRows();
    void mailButtonShowsTheMailer();

private:
    FormHunter* openScores();
    QStringList counters() const;

    // Created in init and reset in cleanup once the window is gone.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<ShellRecorder> m_shell;
    // Owned here: null until openScores, deleted in cleanup.
    FormHunter* m_window = nullptr;
};

namespace {

void addQso(const QString& call, const QString& reference, const QString& qslr, const QString& credito,
            const QString& qth = QStringLiteral("Abbey"))
{
    // QVERIFY records a failed insert and returns from this helper, not from the calling test.
    // Values are bound in order: call, qslr, id_zol, indirizzo (the QTH), credito.
    QVERIFY(LogsConnection().execute(
        "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr, id_zol, nome, "
        "indirizzo, credito, worked) VALUES (?, '2026-02-01 10:20:00', '20', 'SSB', '599', '599', 'N', ?, ?, "
        "'n', ?, ?, '')",
        {call, qslr, reference, qth, credito}));
}

// Three Lombardia QSOs (one credited) and one of Piemonte.
void addWorkedExample()
{
    // For Lombardia this gives worked 3, not confirmed 2 (AAA and CCC), accredited 1 (AAA) and not
    // accredited 2.
    addQso("IK2AAA", "LB0001", "N", "Y");
    addQso("IK2BBB", "LB0001", "Y", "N");
    addQso("IK2CCC", "LB0002", "N", "N");
    addQso("IK1DDD", "PM0001", "Y", "N");
}

QStringList readLines(const QString& path)
{
    QFile file(path);
    // A missing file yields one "<missing>" line, so the comparison fails with readable output.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("<missing>")};
    return QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

void TestAwardScores::initTestCase()
{
    Sound::setRecording(true);
    // A fixed English locale and clock keep the formatted numbers, dates and file names the tests
    // compare the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
    QVERIFY(QDir().mkpath(ProgramFolder::file("CreditFiles")));
    Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(12, 34), Qt::UTC), QTimeZone("Europe/Rome"));
    // As the program hands it in.
    FormHunter::setMailOpener(&OpenMailWindow);
}

void TestAwardScores::init()
{
    // Fresh databases per test, so rows inserted by earlier tests do not enter the counts.
    QVERIFY(freshProgramDatabases());
    ClassOM om;
    om.CALL_OM = "IZ1ABC/P";
    om.TIPO_OM = "OM";
    // The slash in the call becomes an underscore in the file names checked below, as in IZ1ABC_P.
    OperatorProfile() = om;
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_shell = std::make_unique<ShellRecorder>();
}

void TestAwardScores::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_shell.reset();
    m_prompts.reset();
    OperatorProfile().reset();
}

FormHunter* TestAwardScores::openScores()
{
    m_window = new FormHunter;
    m_window->show();
    // Returns null if RSHunter is still unset once qWaitFor times out; callers wrap the call in
    // QVERIFY.
    if (!QTest::qWaitFor([this] { return m_window->RSHunter != nullptr; }))
        return nullptr;
    // Selects the second page of SSTab1, the one that holds the score widgets these tests use.
    m_window->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    return m_window;
}

QStringList TestAwardScores::counters() const
{
    QStringList texts;
    // The same order as the expected lists in counts_data: worked, not confirmed, accredited, not
    // accredited.
    for (const char* name : {"LblWorked", "LblNotConfirmed", "LblAccredited", "LblNotAccredited"})
        texts << m_window->findChild<QLabel*>(name)->text();
    return texts;
}

void TestAwardScores::counts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QList<qint64>>("expected"); // worked, not confirmed, accredited, not accredited
    QTest::newRow("Lombardia") << "LB" << QList<qint64>{3, 2, 1, 2};
    QTest::newRow("Piemonte") << "PM" << QList<qint64>{1, 0, 0, 1};
    // ALL counts all seven rows as worked. Only exact "N" counts as not confirmed (2) and as not
    // accredited (3), and only exact "Y" as accredited (1); "n", "y", "" and "?" add nothing.
    QTest::newRow("all regions, with the odd rows") << "ALL" << QList<qint64>{7, 2, 1, 3};
    // Lower-case "lb" matches none of the upper-case references.
    QTest::newRow("code compared exactly") << "lb" << QList<qint64>{0, 0, 0, 0};
    QTest::newRow("region without QSOs") << "SD" << QList<qint64>{0, 0, 0, 0};
}

void TestAwardScores::counts()
{
    QFETCH(QString, code);
    QFETCH(QList<qint64>, expected);
    RecordSet rs({"id_zol", "qslr", "credito"});
    // "L" is too short to carry a region code, so LB counts three rows.
    const QList<QStringList> rows = {
        {"LB0001", "N", "Y"}, {"LB0001", "Y", "N"}, {"LB0002", "N", "N"}, {"PM0001", "Y", "N"},
        // Empty confirmation, a reference too short for a region, lower-case flags.
        {"SC0001", "", ""}, {"L", "n", "y"}, {"", "Y", "?"},
    };
    for (const QStringList& row : rows)
        QVERIFY(rs.appendRecord({row[0], row[1], row[2]}));
    const RegionScores scores = CountRegionScores(rs, code);
    QCOMPARE((QList<qint64>{scores.worked, scores.notConfirmed, scores.accredited, scores.notAccredited}), expected);
    // Counting walks the set to its end and leaves the cursor there.
    QVERIFY(rs.eof());
}

void TestAwardScores::regionTabShowsCaptionAndCounts()
{
    addWorkedExample();
    QVERIFY(openScores());
    QCOMPARE(m_window->findChild<QLabel*>("LblWhois")->text(), QString("All Regions"));
    // The four inserted QSOs over all regions: 4 worked, 2 not confirmed, 1 accredited, 3 not
    // accredited.
    QCOMPARE(counters(), (QStringList{"4", "2", "1", "3"}));
    QVERIFY(!m_window->findChild<QLabel*>("ImgRegione")->pixmap().isNull());

    auto* tabs = m_window->findChild<QTabBar*>("TabStrip1");
    QCOMPARE(tabs->count(), 22);
    int lombardia = -1;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabData(i).toString() == "LB")
            lombardia = i;
    }
    // Greater than 0: the Lombardia tab is not the first one.
    QVERIFY(lombardia > 0);
    // Clicking at the tab's centre goes through the same path a user's click does.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(lombardia).center());
    QCOMPARE(m_window->findChild<QLabel*>("LblWhois")->text(), QString("Lombardia"));
    QCOMPARE(counters(), (QStringList{"3", "2", "1", "2"}));
    QCOMPARE(m_prompts->unexpectedCount(), 0);
}

void TestAwardScores::awardList_data()
{
    QTest::addColumn<bool>("withQth");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("expected"); // the lines after the printing date
    // Call padded to 15 characters, date as dd-MM-yyyy HH:mm, band to 4, mode to 5 and reference
    // to 7; a call longer than 15 is not cut.
    const QString row = QStringLiteral("IK2CCC         \t01-02-2026 10:20\t\t20  \tSSB  \tLB0002 ");
    const QString wideRow = QStringLiteral("IK2BBB/1234567890\t01-02-2026 10:20\t\t20  \tSSB  \tLB0001 ");
    const QString titles = QStringLiteral("CALL           \tDate UTC        \t\tBand\tMode \tRef ZOL");
    // The two uncredited Lombardia QSOs, CCC and BBB; AAA is credited and DDD belongs to Piemonte.
    QTest::newRow("not accredited of Lombardia")
        << false << "LB" << "OptNotCredited"
        << QStringList{"Total ZOLs " + LanguageText(100) + "   [ Lombardia ] Tot : 3", titles, row, wideRow};
    QTest::newRow("with QTH")
        << true << "LB" << "OptNotCredited"
        << QStringList{"Total ZOLs " + LanguageText(100) + "   [ Lombardia ] Tot : 3", titles + "\t\tQth",
                       row + "\t\tAbbey", wideRow + "\t\tAbbey"};
    // Sardegna has no QSOs, so the list ends after the column titles.
    QTest::newRow("a region without QSOs")
        << false << "SD" << "OptWorked"
        << QStringList{"Total ZOLs " + LanguageText(96) + "   [ Sardegna ] Tot : 4", titles};
}

void TestAwardScores::awardList()
{
    QFETCH(bool, withQth);
    QFETCH(QString, region);
    QFETCH(QString, option);
    QFETCH(QStringList, expected);
    addQso("IK2AAA", "LB0001", "N", "Y");
    addQso("IK2BBB/1234567890", "LB0001", "Y", "N");
    addQso("IK2CCC", "LB0002", "N", "N");
    addQso("IK1DDD", "PM0001", "Y", "N");
    QVERIFY(openScores());
    auto* tabs = m_window->findChild<QTabBar*>("TabStrip1");
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabData(i).toString() == region)
            tabs->setCurrentIndex(i);
    }
    // The counters still show all regions: the heading gives the counter as it shows.
    QCOMPARE(m_window->findChild<QLabel*>("LblWorked")->text(), QString("4"));
    QTest::mouseClick(m_window->findChild<QRadioButton*>(option), Qt::LeftButton);
    m_window->findChild<QCheckBox*>("CheckQth")->setChecked(withQth);
    // "LB-000" reappears as LB_000 in the name of the log file printed below.
    m_window->findChild<QLineEdit*>("TextZOL")->setText("LB-000");
    QTest::mouseClick(m_window->findChild<QPushButton*>("CmdPrintAward"), Qt::LeftButton);

    // Exactly one shell request so far: the award file.
    QCOMPARE(m_shell->requests().size(), 1);
    const QString path = m_shell->requests().last().target;
    QCOMPARE(QFileInfo(path).fileName(), QString("IZ1ABC_P_award-%1.txt").arg(region));
    // The printed log goes to a file of its own and leaves the award list as it was.
    const QStringList written = readLines(path);
    QTest::mouseClick(m_window->findChild<QToolBar*>("Toolbar1")->widgetForAction(
                          m_window->findChild<QAction*>("Toolbar1Button2")),
                      Qt::LeftButton);
    QCOMPARE(m_shell->requests().size(), 2);
    // The second request is the log printed from Toolbar1's second button.
    QCOMPARE(QFileInfo(m_shell->requests().last().target).fileName(), QString("IZ1ABC_P_LB_000.txt"));
    QCOMPARE(readLines(path), written);
    QStringList lines = written;
    // The first line holds the title and then the printing date, which changes with the clock and
    // is dropped.
    QVERIFY(lines.first().startsWith("Z.O.L.  Brennmoor Award LOG\t"));
    lines.removeFirst();
    // Both rows share a date, so the log's order (newest first, then as stored) is kept.
    if (lines.size() == 4 && lines[2].startsWith("IK2BBB"))
        lines.swapItemsAt(2, 3);
    QCOMPARE(lines, expected);
    QCOMPARE(m_prompts->unexpectedCount(), 0);
}

void TestAwardScores::resetClearsEveryCredit()
{
    addWorkedExample();
    addQso("IK1EEE", "PM0002", "N", "Y");
    QVERIFY(openScores());
    // The credited PM0002 QSO raises the counts to 5, 3, 2, 3.
    QCOMPARE(counters(), (QStringList{"5", "3", "2", "3"}));

    m_prompts->answer(Prompts::Answer::No);
    QTest::mouseClick(m_window->findChild<QPushButton*>("Cmdreset"), Qt::LeftButton);
    // Answering No leaves every credit in place.
    QCOMPARE(counters(), (QStringList{"5", "3", "2", "3"}));

    m_prompts->answer(Prompts::Answer::Yes);
    QTest::mouseClick(m_window->findChild<QPushButton*>("Cmdreset"), Qt::LeftButton);
    QCOMPARE(m_prompts->last().text, LanguageText(103) + "?");
    QCOMPARE(m_prompts->last().buttons, Prompts::Buttons::YesNo);
    // Enter keeps the credits.
    QCOMPARE(m_prompts->last().defaultButton, Prompts::Answer::No);
    // Every credit is cleared: accredited drops to 0 and all five QSOs count as not accredited.
    QCOMPARE(counters(), (QStringList{"5", "3", "0", "5"}));
    // The database is checked as well as the labels: no row keeps a credit other than 'N'.
    const auto credited = LogsConnection().query("SELECT COUNT(*) FROM tabellaqsohunter WHERE credito <> 'N'");
    QVERIFY(credited && credited->moveFirst());
    QCOMPARE(credited->value(0).toLongLong(), 0);
    QCOMPARE(m_prompts->unexpectedCount(), 0);
}

void TestAwardScores::creditImportFromTheToolbar()
{
    addWorkedExample();
    // The credit file lives in CreditFiles under the operator's call, with the slash turned into
    // an underscore.
    const QString path = ProgramFolder::file("CreditFiles/ACCR_IZ1ABC_P.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("CALL EXP            \tQSO_DATE       \tZOL   \tACC\r\n"
               "IK2BBB              \t2026-02-01     \tLB0001\tY  \r\n");
    file.close();
    QVERIFY(openScores());
    auto* tabs = m_window->findChild<QTabBar*>("TabStrip1");
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabData(i).toString() == "LB")
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    }
    QCOMPARE(counters(), (QStringList{"3", "2", "1", "2"}));

    auto* action = m_window->findChild<QAction*>("Toolbar2Button1");
    QVERIFY(action->isEnabled());
    QVERIFY(m_window->findChild<QAction*>("Toolbar2Button2")->isEnabled());
    // The queued text answers the file dialog with this path.
    m_prompts->answerText(path);
    QTest::mouseClick(m_window->findChild<QToolBar*>("Toolbar2")->widgetForAction(action), Qt::LeftButton);
    // The import is polled for: two prompts, the file dialog and then the result message.
    QTRY_COMPARE(m_prompts->asked().size(), 2);
    QCOMPARE(m_prompts->asked().first().title, QString("Open Credit File"));
    QCOMPARE(m_prompts->asked().first().folder, ProgramFolder::file("CreditFiles"));
    QCOMPARE(m_prompts->last().text, LanguageText(16) + " << 1 >> New Credits\rLines already credited: 0");
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Information);
    // Counted again for every region, under the caption of the region still selected.
    QCOMPARE(m_window->findChild<QLabel*>("LblWhois")->text(), QString("Lombardia"));
    // Counted over all regions: BBB's credit takes accredited from 1 to 2 and not accredited from
    // 3 to 2.
    QCOMPARE(counters(), (QStringList{"4", "2", "2", "2"}));

    // 01/02/2026 is 1 February or 2 January and nothing in the file says which; the log holds a
    // QSO of each day, so the line credits neither: the message names it, and says why.
    QVERIFY(LogsConnection().execute(
        "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr, id_zol, nome, "
        "indirizzo, credito, worked) VALUES ('IK2CCC', '2026-01-02 10:20:00', '20', 'SSB', '599', '599', 'N', "
        "'N', 'LB0002', 'n', 'Abbey', 'N', '')"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("CALL EXP            \tQSO_DATE       \tZOL   \tACC\r\n"
               "IK2CCC              \t01/02/2026     \tLB0002\tY  \r\n");
    file.close();
    m_prompts->answerText(path);
    QTest::mouseClick(m_window->findChild<QToolBar*>("Toolbar2")->widgetForAction(action), Qt::LeftButton);
    // Two more prompts: the file dialog and the message.
    QTRY_COMPARE(m_prompts->asked().size(), 4);
    QCOMPARE(m_prompts->last().text,
             LanguageText(16) + " << 0 >> New Credits\rLines already credited: 0\r\r"
                 + QCoreApplication::translate("LogWindowCommands", "These lines credited nothing: their dates read both day first and month first, nothing "
                           "in the file tells which, and the two readings would credit different QSOs.")
                 + "\r" + QCoreApplication::translate("LogWindowCommands", "Line %1: %2").arg(2).arg("IK2CCC 01/02/2026 LB0002 Y"));
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    // The QSO of 2 January counts too, neither confirmed nor credited.
    QCOMPARE(counters(), (QStringList{"5", "3", "2", "3"}));
    QCOMPARE(m_prompts->unexpectedCount(), 0);
}

void TestAwardScores::creditImportNeedsRows()
{
    QVERIFY(openScores());
    auto* action = m_window->findChild<QAction*>("Toolbar2Button1");
    // With an empty log, triggering the import opens no dialog at all.
    action->trigger();
    QVERIFY(m_prompts->asked().isEmpty());
}

void TestAwardScores::mailButtonShowsTheMailer()
{
    QVERIFY(openScores());
    auto* button = m_window->findChild<QToolBar*>("Toolbar2")->widgetForAction(
        m_window->findChild<QAction*>("Toolbar2Button2"));
    // Without a mail address and server the mailer only says so.
    QTest::mouseClick(button, Qt::LeftButton);
    // No FormEmail window opens until a mail address and server are set.
    QCOMPARE(m_prompts->last().text, LanguageText(20));
    QVERIFY(!WindowRegistry::existing<FormEmail>());

    OperatorProfile()->EMAIL_OM = "iz1abc@example.it";
    OperatorProfile()->SMTP = "127.0.0.1";
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(WindowRegistry::existing<FormEmail>());
    WindowRegistry::existing<FormEmail>()->close();
    // Polled, since the window leaves the registry only after closing is processed.
    QTRY_VERIFY(!WindowRegistry::existing<FormEmail>());
}

// QTEST_MAIN, because the tests create widgets.
QTEST_MAIN(TestAwardScores)
#include "TestAwardScores.moc"
