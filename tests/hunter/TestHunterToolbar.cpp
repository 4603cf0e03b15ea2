/*
 * Drives FormHunter through its toolbar buttons, found by the object names Toolbar1ButtonN. Before
 * each test the program databases are recreated and the operator profile is set. Prompts are
 * answered by ScriptedPrompts, and shell requests are captured by ShellRecorder. initTestCase
 * fixes the clock, locale, sound recording, data folders and converter opener once, and init and
 * cleanup build and tear down the per-test objects. The tests check button states, date modes, the
 * printed log against a golden file, ADIF save and import, reports of lost characters, the abbey
 * refresh, the finder, workbook export, the converter's call and busy handling of long walks.
 */
#include "ShippedSchema.h"
#include "ClassOM.h"
#include "Clock.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "FormConversione.h"
#include "FormHunter.h"
#include "FormSearch.h"
#include "LanguageText.h"
#include "OpenConversion.h"
#include "ProgramFolder.h"
#include "BusyGuard.h"
#include "BusyWatch.h"
#include "ScriptedPrompts.h"
#include "ShellRecorder.h"
#include "Sound.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <memory>

// The hunter log's toolbar driven by clicks on its buttons, over real database files in a
// program folder of its own, with scripted prompts and the text editor recorded.
class TestHunterToolbar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buttonsAfterLoad();
    void buttonsWithoutTheirOpeners();
    void dateModes_data();
    void dateModes();
    void printedLogMatchesTheGolden();
    void printedLogName_data();
    void printedLogName();
    void printedLogThatCannotBeWritten();
    void savesTheAdifFile();
    void importAdif_data();
    void importAdif();
    void importLeavesTheEntryLocked();
    void filesSayWhatTheyCannotCarry();
    void checkRefreshesAbbeyNames();
    void dbfButtonOpensTheConverterForTheOperator();
    void searchOpensTheFinder();
    void exportToWorkbook_data();
    void exportToWorkbook();
    void longWalksRunBusy_data();
    void longWalksRunBusy();

private:
    FormHunter* openWindow();
    void click(int button);

    // Recreated by init for each test and destroyed by cleanup, so answers and records never carry
    // over from one test to the next.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<ShellRecorder> m_shell;
    // Created by openWindow and deleted in cleanup. It stays null in tests that open no window.
    FormHunter* m_window = nullptr;
};

namespace {

// The title that import messages are expected to carry.
const QString Title = QStringLiteral("Z.O.L.  Brennmoor Award");



// Counts the rows through the program's own log connection. It gives -1 when the query fails.
qint64 count()
{
    const auto rows = LogsConnection().query("SELECT COUNT(*) FROM tabellaqsohunter");
    return rows && rows->moveFirst() ? rows->value(0).toLongLong() : -1;
}

// qslr defaults to 'N', so rows added without it fall outside the confirmed view. A failing
// QVERIFY here returns only from this helper, not from the test.
void addQso(const QString& call, const QString& date, const QVariant& band, const QString& mode,
            const QString& reference, const QString& qslr = QStringLiteral("N"))
{
    QVERIFY(LogsConnection().execute(
        "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr, id_zol, nome, "
        "indirizzo, credito, worked) VALUES (?, ?, ?, ?, '599', '599', 'N', ?, ?, 'n', 'a', 'N', '')",
        {call, date, band, mode, qslr, reference}));
}

// Returns nullptr when no action has that name. Callers use the result without checking it.
QAction* action(FormHunter* window, int button)
{
    return window->findChild<QAction*>(QStringLiteral("Toolbar1Button%1").arg(button));
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // The "<missing>" marker makes a comparison with a golden file fail visibly, rather than match
    // against empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

ClassOM profile(const QString& call)
{
    ClassOM om;
    om.CALL_OM = call;
    om.NOME_OM = "Mario";
    om.COGNOME_OM = "Rossi";
    om.INDIRIZZO_OM = "Via Roma 1";
    om.CITTA_OM = "Torino";
    om.NAZIONE_OM = "Italy";
    om.EMAIL_OM = "mario@example.org";
    om.TIPO_OM = "OM";
    return om;
}

} // namespace

void TestHunterToolbar::initTestCase()
{
    // The clock is fixed at 12:34 UTC. dateModes expects the time box to show 12:34 in automatic
    // mode, which is the UTC time, not the Rome time.
    Sound::setRecording(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
    QVERIFY(QDir().mkpath(ProgramFolder::file("Voice")));
    Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(12, 34), Qt::UTC), QTimeZone("Europe/Rome"));
    // As the program hands it in.
    FormHunter::setDbfConversionOpener(&OpenDbfConversion);
}

void TestHunterToolbar::init()
{
    // The databases are made fresh for each test, so rows added by addQso never reach the next
    // test.
    QVERIFY(freshProgramDatabases());
    // The portable call gives the IZ1ABC_P prefix that the file-name checks expect.
    OperatorProfile() = profile("IZ1ABC/P");
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_shell = std::make_unique<ShellRecorder>();
}

void TestHunterToolbar::cleanup()
{
    // The window is deleted before the shell recorder and the prompts it may still be using.
    delete m_window;
    m_window = nullptr;
    m_shell.reset();
    m_prompts.reset();
    OperatorProfile().reset();
}

FormHunter* TestHunterToolbar::openWindow()
{
    m_window = new FormHunter;
    m_window->show();
    m_window->activateWindow();
    // Returns nullptr if the window never becomes active, or if RSHunter is never set.
    if (!QTest::qWaitForWindowActive(m_window))
        return nullptr;
    if (!QTest::qWaitFor([this] { return m_window->RSHunter != nullptr; }))
        return nullptr;
    return m_window;
}

void TestHunterToolbar::click(int button)
{
    auto* toolbar = m_window->findChild<QToolBar*>("Toolbar1");
    // The click goes to the toolbar's widget for the action, as a user's click would, rather than
    // triggering the action directly.
    QWidget* widget = toolbar->widgetForAction(action(m_window, button));
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

void TestHunterToolbar::buttonsAfterLoad()
{
    FormHunter* window = openWindow();
    QVERIFY(window);
    QList<bool> enabled;
    for (int button = 1; button <= 9; ++button)
        enabled << action(window, button)->isEnabled();
    // Button 5 is disabled and 6 enabled after loading. dateModes shows that this pair of states
    // means automatic date mode.
    QCOMPARE(enabled, (QList<bool>{true, true, true, true, false, true, true, true, true}));
    QCOMPARE(action(window, 1)->text(), LanguageText(56));
    QCOMPARE(action(window, 2)->text(), QString("Print Log"));
    QCOMPARE(action(window, 7)->text(), QString("Export in Excel"));
}

// The converter and the mailer are rooms of their own that the program hands in: a window
// made without them has their buttons disabled, not silent.
void TestHunterToolbar::buttonsWithoutTheirOpeners()
{
    // The opener is cleared for this test only. The scope guard puts it back even when a check
    // fails, so later tests get a working converter button.
    FormHunter::setDbfConversionOpener({});
    const auto restore = qScopeGuard([] { FormHunter::setDbfConversionOpener(&OpenDbfConversion); });
    FormHunter* window = openWindow();
    QVERIFY(window);
    QVERIFY(!action(window, 8)->isEnabled());
    QVERIFY(!window->findChild<QAction*>("Toolbar2Button2")->isEnabled());
    // Button 9 is unaffected by the missing opener.
    QVERIFY(action(window, 9)->isEnabled());
}

void TestHunterToolbar::dateModes_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<bool>("automatic");
    // Button 6 switches to manual and 5 to automatic, so the final mode follows the last click of
    // each sequence.
    QTest::newRow("manual") << QList<int>{6} << false;
    QTest::newRow("manual then auto") << QList<int>{6, 5} << true;
    QTest::newRow("auto, manual, auto") << QList<int>{6, 5, 6, 5} << true;
    QTest::newRow("back to manual") << QList<int>{6, 5, 6} << false;
}

void TestHunterToolbar::dateModes()
{
    QFETCH(QList<int>, clicks);
    QFETCH(bool, automatic);
    FormHunter* window = openWindow();
    QVERIFY(window);
    for (int button : clicks)
        click(button);
    QCOMPARE(action(window, 5)->isEnabled(), !automatic);
    QCOMPARE(action(window, 6)->isEnabled(), automatic);
    // In automatic mode the timer runs, and the date and time boxes are disabled and show the
    // fixed clock.
    QCOMPARE(window->findChild<QTimer*>("Timer1")->isActive(), automatic);
    QCOMPARE(window->findChild<QLabel*>("LblTime")->text(), LanguageText(automatic ? 59 : 60));
    QCOMPARE(window->findChild<QWidget*>("MaskUtc")->isEnabled(), !automatic);
    QCOMPARE(window->findChild<QWidget*>("DTdata")->isEnabled(), !automatic);
    if (automatic)
        QCOMPARE(window->findChild<QLineEdit*>("MaskUtc")->text(), QString("12:34"));
}

// View 2 (confirmed) in the order by call: a call longer than its column, a value exactly as
// wide as its column, a missing band, and a row of another view left out.
void TestHunterToolbar::printedLogMatchesTheGolden()
{
    addQso("IK2VERYLONGCALL/MM/QRP", "2026-01-03 08:05:00", "20", "CW", "LB0001", "Y");
    addQso("I1AAA", "2025-12-31 23:59:00", QVariant(), "SSB", "PM-0001", "Y");
    addQso("IZ9ZZZ", "2026-02-01 10:00:00", "160", "RTTY1", "TC00012", "Y");
    addQso("I5NOTCONF", "2026-02-02 10:00:00", "40", "CW", "LB0002", "N");
    FormHunter* window = openWindow();
    QVERIFY(window);
    auto* views = window->findChild<QComboBox*>("ComboView");
    // setCurrentIndex does not emit activated, so the signal is invoked by hand, as a user's
    // choice would emit it.
    views->setCurrentIndex(1);
    QMetaObject::invokeMethod(views, "activated", Q_ARG(int, 1));
    window->findChild<QComboBox*>("ComboOrder")->setCurrentIndex(2);
    QTest::mouseClick(window->findChild<QWidget*>("CmdASC"), Qt::LeftButton);
    // The reference text goes into the file name with '/' and '-' turned into '_': IZ1ABC/P plus
    // LB-001 gives IZ1ABC_P_LB_001.txt.
    window->findChild<QLineEdit*>("TextZOL")->setText("LB-001");

    click(2);
    const QString path = ProgramFolder::file("DataFiles/IZ1ABC_P_LB_001.txt");
    QCOMPARE(m_prompts->asked().size(), 0);
    QCOMPARE(m_shell->requests().size(), 1);
    QCOMPARE(m_shell->requests().first().kind, ShellRequest::Kind::TextEditor);
    QCOMPARE(QFileInfo(m_shell->requests().first().target).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(readBytes(path), readBytes(KESTRELOG_SOURCE_DIR "/tests/fixtures/printed-log/hunter-confirmed.txt"));
    // After printing, the recordset is expected to have no current record.
    QVERIFY(!window->RSHunter->hasCurrent());
}

void TestHunterToolbar::printedLogName_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("file");
    QTest::newRow("empty reference box") << "IZ1ABC" << "" << "IZ1ABC_.txt";
    QTest::newRow("reference typed") << "IZ1ABC" << "LB0001" << "IZ1ABC_LB0001.txt";
    QTest::newRow("portable call, dashed reference") << "IZ1ABC/P" << "PM-001" << "IZ1ABC_P_PM_001.txt";
    // Each of '.', '.' and '/' becomes '_', after the '_' that joins call and reference: "../x"
    // gives IZ1ABC____x.txt, inside DataFiles.
    QTest::newRow("reference with a separator") << "IZ1ABC" << "../x" << "IZ1ABC____x.txt";
}

void TestHunterToolbar::printedLogName()
{
    QFETCH(QString, call);
    QFETCH(QString, reference);
    QFETCH(QString, file);
    OperatorProfile() = profile(call);
    addQso("I1AAA", "2026-01-03 08:05:00", "20", "CW", "LB0001");
    FormHunter* window = openWindow();
    QVERIFY(window);
    window->findChild<QLineEdit*>("TextZOL")->setText(reference);
    click(2);
    const QString path = ProgramFolder::file("DataFiles/" + file);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QCOMPARE(m_shell->requests().size(), 1);
    QCOMPARE(QFileInfo(m_shell->requests().first().target).fileName(), file);
}

void TestHunterToolbar::printedLogThatCannotBeWritten()
{
    // A folder in the file's place: the file cannot be replaced.
    const QString path = ProgramFolder::file("DataFiles/IZ1ABC_P_.txt");
    // A folder of that name stands where the file would go. It is removed straight after the click
    // so later tests can write there.
    QVERIFY(QDir().mkpath(path));
    addQso("I1AAA", "2026-01-03 08:05:00", "20", "CW", "LB0001");
    FormHunter* window = openWindow();
    QVERIFY(window);
    click(2);
    QVERIFY(QDir().rmdir(path));
    // No editor is opened. A single exclamation prompt names the path instead.
    QCOMPARE(m_shell->requests().size(), 0);
    QCOMPARE(m_prompts->asked().size(), 1);
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    QVERIFY(m_prompts->last().text.contains(path));
}

void TestHunterToolbar::savesTheAdifFile()
{
    addQso("I1AAA", "2026-01-03 08:05:00", "20", "CW", "LB0001");
    const QString path = ProgramFolder::file("DataFiles/IZ1ABC_P_ZOLH.ADI");
    // The file is removed first, so the exists check proves this click wrote it.
    QFile::remove(path);
    FormHunter* window = openWindow();
    QVERIFY(window);
    click(1);
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(readBytes(path).contains("<CALL:5>I1AAA"));
    // The only prompt expected is the saved message, with no text about lost characters.
    QCOMPARE(m_prompts->askedTexts(), QStringList{LanguageText(92)});
}

void TestHunterToolbar::importAdif_data()
{
    QTest::addColumn<QString>("content");   // empty: no file at the chosen path
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<qint64>("added");
    QTest::addColumn<qint64>("notStored");
    QTest::addColumn<bool>("failure");
    // Two records with CRLF line ends after a header ending in <EOH>. Both are new, so 2 are
    // added.
    const QString two = "Made by another logger <ADIF_VER:5>3.1.4 <PROGRAMID:6>Logger <EOH>\r\n"
                        "<CALL:5>I2BBB <QSO_DATE:8>20260105 <TIME_ON:4>1010 <BAND:3>20M <MODE:2>CW <EOR>\r\n"
                        "<CALL:5>I3CCC <QSO_DATE:8>20260106 <TIME_ON:6>111213 <BAND:3>40M <MODE:3>SSB <EOR>\r\n";
    // Lower-case tags with LF line ends. I1AAA repeats the minute of the row added by addQso and
    // is not stored. I4DDD has only a FREQ and is stored, so 1 is added and 1 is not stored.
    const QString duplicate = "<call:5>I1AAA <qso_date:8>20260103 <time_on:4>0805 <band:3>20m <mode:2>CW <eor>\n"
                              "<call:5>I4DDD <qso_date:8>20260107 <time_on:4>0900 <freq:6>14.250 <mode:3>SSB <eor>\n";
    QTest::newRow("two new QSOs") << two << false << qint64(2) << qint64(0) << false;
    QTest::newRow("one already logged") << duplicate << false << qint64(1) << qint64(1) << false;
    // With no content no file is written, so the chosen path cannot be opened.
    QTest::newRow("file that cannot be read") << QString() << false << qint64(0) << qint64(0) << true;
    QTest::newRow("dialog cancelled") << two << true << qint64(0) << qint64(0) << false;
}

void TestHunterToolbar::importAdif()
{
    QFETCH(QString, content);
    QFETCH(bool, cancel);
    QFETCH(qint64, added);
    QFETCH(qint64, notStored);
    QFETCH(bool, failure);
    addQso("I1AAA", "2026-01-03 08:05:00", "20", "CW", "LB0001");
    // A mixed-case path, which must be opened as chosen.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("Other Logger/Export.adi");
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.toLatin1());
    }
    FormHunter* window = openWindow();
    QVERIFY(window);
    const qint64 before = count();
    if (cancel)
        m_prompts->answerCancel();
    else
        m_prompts->answerText(path);
    click(4);

    QVERIFY(!m_prompts->asked().isEmpty());
    const PromptRecord dialog = m_prompts->asked().first();
    QCOMPARE(dialog.kind, PromptRecord::Kind::OpenFile);
    QCOMPARE(dialog.text.isEmpty() ? dialog.title : dialog.text, QString("Import Adif file"));
    QCOMPARE(QDir(dialog.folder).absolutePath(), QDir(ProgramFolder::file("DataFiles")).absolutePath());
    QCOMPARE(dialog.filters, QStringList{"*.adi *.ADI"});
    // The count, the recordset, the QSO label and the toolbar must all show the new total, and
    // must be enabled again, whether the import added rows, failed or was cancelled.
    QCOMPARE(count(), before + added);
    QCOMPARE(window->RSHunter->recordCount(), before + added);
    QCOMPARE(window->findChild<QLabel*>("Labelqso")->text(), QString("Qso N° : %1").arg(before + added));
    QVERIFY(action(window, 1)->isEnabled() && window->findChild<QWidget*>("Toolbar1")->isEnabled());
    // A cancelled dialog must be followed by no message at all.
    if (cancel) {
        QCOMPARE(m_prompts->asked().size(), 1);
        return;
    }
    QCOMPARE(m_prompts->asked().size(), 2);
    const PromptRecord message = m_prompts->last();
    QCOMPARE(message.title, Title);
    // A failure shows an exclamation that names the path and never the success text.
    if (failure) {
        QCOMPARE(message.icon, Prompts::Icon::Exclamation);
        QVERIFY(message.text.contains(path));
        QVERIFY(!message.text.contains(LanguageText(15)));
        return;
    }
    QCOMPARE(message.icon, Prompts::Icon::Information);
    // For example "… << 1 >> QSOs". The rest of the message is searched for the number not stored.
    const QString head = LanguageText(15) + " << " + QString::number(added) + " >> QSOs";
    QVERIFY2(message.text.startsWith(head), qPrintable(message.text));
    // How many were not stored is said only when there were any.
    QCOMPARE(message.text.mid(head.size()).contains(QString::number(notStored)), notStored > 0);
}

// An import unlocks nothing: the QSO fields open only for a reference that passes its check.
void TestHunterToolbar::importLeavesTheEntryLocked()
{
    // The reference table gets LB0001, so typing it and pressing Enter passes the check and
    // unlocks CmdSave.
    QVERIFY(ReferencesConnection().execute(
        "INSERT INTO tabellaabbazie (id_zol, nome, comune, provincia) VALUES ('LB0001', 'Abbazia di Morimondo', "
        "'Morimondo', 'MI')"));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("log.adi");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<CALL:5>I2BBB <QSO_DATE:8>20260105 <TIME_ON:4>1010 <BAND:3>20M <MODE:2>CW <EOR>\r\n");
    file.close();
    FormHunter* window = openWindow();
    QVERIFY(window);
    auto* reference = window->findChild<QLineEdit*>("TextZOL");
    auto* save = window->findChild<QWidget*>("CmdSave");
    reference->setFocus();
    QTest::keyClicks(reference, "LB0001");
    QTest::keyClick(reference, Qt::Key_Return);
    QVERIFY(save->isEnabled());
    window->findChild<QComboBox*>("ComboCallsign")->setEditText("I9NEW");
    m_prompts->answerText(path);
    click(4);
    // Only the imported QSO exists, since no row was added to the log beforehand.
    QCOMPARE(count(), qint64(1));
    // The import locks the entry again: Save is disabled, and Ctrl+S on the grid only prompts,
    // saving nothing.
    QVERIFY(!save->isEnabled());
    m_prompts->clear();
    QTest::keyClick(window->findChild<QWidget*>("DataGridQSO"), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_prompts->askedTexts(),
             QStringList{"The QSO was not saved: check the ZOL reference first (Enter in its box), so that the QSO "
                         "fields are unlocked."});
    QCOMPARE(count(), qint64(1));

    // The reference checked again, the QSO is saved.
    reference->setFocus();
    // Pressing Enter in the reference box checks it again. Ctrl+S then saves the QSO for I9NEW,
    // which brings the count to 2.
    QTest::keyClick(reference, Qt::Key_Return);
    QTest::keyClick(window->findChild<QWidget*>("DataGridQSO"), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(count(), qint64(2));
}

// A value with characters outside Windows-1252 is written with "?" there: the ADIF file and
// the printed log say how many values lost characters, so the loss is never silent.
void TestHunterToolbar::filesSayWhatTheyCannotCarry()
{
    // Per this test's comment, these characters are outside Windows-1252. The same value goes into
    // a QSO name and into the operator's name.
    const QString hebrew = QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");
    addQso("I1AAA", "2026-01-03 08:05:00", "20", "CW", "LB0001");
    addQso("I2BBB", "2026-01-04 08:05:00", "20", "CW", "LB0002");
    // I1AAA gets two values outside Windows-1252. I2BBB's name ends in è, which Windows-1252
    // holds.
    QVERIFY(LogsConnection().execute("UPDATE tabellaqsohunter SET nome = ?, indirizzo = ? WHERE callsign = 'I1AAA'",
                                     {hebrew, QString::fromUtf8("Città \xF0\x9F\x98\x80")}));
    QVERIFY(LogsConnection().execute("UPDATE tabellaqsohunter SET nome = ? WHERE callsign = 'I2BBB'",
                                     {QString::fromUtf8("Abbazia di Santa Maria è")}));
    ClassOM own = profile("IZ1ABC/P");
    own.NOME_OM = hebrew;
    OperatorProfile() = own;
    FormHunter* window = openWindow();
    QVERIFY(window);
    click(1);
    // The ADIF file is expected to report 2 such values, with an exclamation icon.
    QCOMPARE(m_prompts->askedTexts(),
             QStringList{LanguageText(92) + "\r2 values held characters this file cannot carry; they were written "
                                             "with \"?\" in their place."});
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    m_prompts->clear();
    click(2);
    // The printed log is expected to report 1 value, and still to open the editor.
    QCOMPARE(m_prompts->askedTexts(),
             QStringList{"1 value held characters this file cannot carry; it was written with \"?\" in their "
                         "place."});
    QCOMPARE(m_shell->requests().size(), 1);
}

void TestHunterToolbar::checkRefreshesAbbeyNames()
{
    QVERIFY(ReferencesConnection().execute(
        "INSERT INTO tabellaabbazie (id_zol, nome, comune, provincia) VALUES ('LB0001', 'Abbazia di Morimondo', "
        "'Morimondo', 'MI')"));
    addQso("I1AAA", "2026-01-03 08:05:00", "20", "CW", "LB0001");
    FormHunter* window = openWindow();
    QVERIFY(window);
    // Button 9 replaces the placeholder name 'n' from addQso with the name in the reference table.
    click(9);
    const auto rows = LogsConnection().query("SELECT nome FROM tabellaqsohunter WHERE callsign = 'I1AAA'");
    QVERIFY(rows && rows->moveFirst());
    QCOMPARE(rows->text(0), QString("Abbazia di Morimondo"));
}

void TestHunterToolbar::searchOpensTheFinder()
{
    addQso("I1AAA", "2026-01-03 08:05:00", "20", "CW", "LB0001");
    FormHunter* window = openWindow();
    QVERIFY(window);
    click(3);
    // The finder is found through the window registry. It is closed and deleted so the next test
    // starts without it.
    FormSearch* finder = WindowRegistry::existing<FormSearch>();
    QVERIFY(finder);
    QVERIFY(finder->isVisible());
    finder->close();
    delete WindowRegistry::existing<FormSearch>();
}

void TestHunterToolbar::exportToWorkbook_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("exported");
    QTest::newRow("all QSOs") << 0 << true;
    // View index 1 holds only confirmed QSOs, and addQso leaves qslr at 'N', so nothing is
    // exported and nothing is asked.
    QTest::newRow("a view without rows") << 1 << false;
}

void TestHunterToolbar::exportToWorkbook()
{
    QFETCH(int, view);
    QFETCH(bool, exported);
    addQso("I1AAA", "2026-01-03 08:05:00", "20", "CW", "LB0001");
    addQso("I2BBB", "2026-01-04 08:05:00", "40", "SSB", "LB0002");
    FormHunter* window = openWindow();
    QVERIFY(window);
    auto* views = window->findChild<QComboBox*>("ComboView");
    views->setCurrentIndex(view);
    QMetaObject::invokeMethod(views, "activated", Q_ARG(int, view));
    click(7);
    QCOMPARE(m_prompts->asked().size(), 0);
    QCOMPARE(m_shell->requests().size(), exported ? 1 : 0);
    if (!exported)
        return;
    const ShellRequest request = m_shell->requests().first();
    QCOMPARE(request.kind, ShellRequest::Kind::Document);
    QVERIFY(request.target.endsWith(".xlsx"));
    QVERIFY(QFileInfo(request.target).size() > 0);
    // After the export walk, the recordset is back on its first record.
    QCOMPARE(window->RSHunter->absolutePosition(), qint64(0));
}

void TestHunterToolbar::longWalksRunBusy_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("written"); // what shows the walk ended
    QTest::newRow("save ADIF") << 1 << "prompt";
    QTest::newRow("print log") << 2 << "editor";
    QTest::newRow("export to a workbook") << 7 << "shell";
}

// Each walk over the whole log keeps its window painting with a progress bar, under a busy
// guard, while the window's own commands cannot touch the log.
void TestHunterToolbar::longWalksRunBusy()
{
    QFETCH(int, button);
    QFETCH(QString, written);
    // 300 rows give the walk 300 steps, which seenMaximum must report.
    for (int n = 0; n < 300; ++n)
        addQso(QStringLiteral("I%1AA").arg(n), "2026-01-03 08:05:00", "20", "CW", "LB0001");
    FormHunter* window = openWindow();
    QVERIFY(window);
    // Every step of the loop processes events.
    BusyWatch watch(window, {"Toolbar1"});
    QProgressBar* progress = watch.progress;
    QVERIFY(progress && !progress->isVisible());
    watch.start();
    click(button);
    watch.stop();
    // The busy state must have been seen during the walk and be fully cleared afterwards: progress
    // hidden, no active guard, toolbar enabled.
    QVERIFY(watch.seenBusy > 0);
    QCOMPARE(watch.seenMaximum, 300);
    QVERIFY(!progress->isVisible());
    QVERIFY(!BusyGuard::active());
    QVERIFY(window->findChild<QToolBar*>("Toolbar1")->isEnabled());
    if (written == "prompt")
        QCOMPARE(m_prompts->askedTexts(), QStringList{LanguageText(92)});
    else
        QCOMPARE(m_shell->requests().size(), 1);
}

QTEST_MAIN(TestHunterToolbar)
void TestHunterToolbar::dbfButtonOpensTheConverterForTheOperator()
{
    FormHunter* window = openWindow();
    QVERIFY(window);
    QString call;
    // The zero-time timer fires once events are processed while click(8) has the converter shown.
    // It reads the call the converter was given and rejects the converter so the click can return.
    QTimer::singleShot(0, this, [&call] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* converter = qobject_cast<FormConversione*>(widget); converter && converter->isVisible()) {
                call = converter->TheCall;
                converter->reject();
            }
        }
    });
    click(8);
    // The converter must receive the operator's call from the profile set in init.
    QCOMPARE(call, QStringLiteral("IZ1ABC/P"));
}

#include "TestHunterToolbar.moc"
