/*
 * Drives the award manager's window end to end with Qt Test, over program databases rebuilt before
 * every test and a ScriptedPrompts queue that answers each question in the order it was filled and
 * records every prompt the window raises. initTestCase sets the language and hands in the DBF
 * converter once; init rebuilds the databases, seeds three references and makes a new prompt
 * queue; cleanup deletes the window and fails the test if any prompt came without a queued answer.
 * Tests seed the logs through small SQL helpers, open the window through openWindow, trigger
 * toolbar actions or call the import and check methods directly, then compare asked texts, grid
 * cells and rows read back with SQL. Some tests go past the window and run the ADIF writer, the
 * checks and the credit import on their own to follow whole award rounds between the manager and a
 * station.
 */
#include "AdifExport.h"
#include "CreditFiles.h"
#include "CreditImport.h"
#include "DataExp.h"
#include "RegionScores.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "FormConversione.h"
#include "FormManager.h"
#include "LanguageText.h"
#include "LogCheck.h"
#include "OpenConversion.h"
#include "ProgramFolder.h"
#include "RecordSet.h"
#include "ScriptedPrompts.h"
#include "ShippedSchema.h"
#include "SwlImport.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

// The award manager's window driven as the manager drives it, over real database files in a
// program folder of its own, with scripted prompts.
class TestFormManager : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test function, so the language, the DataFiles folder and the
    // converter hook it sets stay in place for the whole run.
    void initTestCase();
    // Runs before each test function and again before each data row of a data-driven test.
    void init();
    // Runs after each test function or data row, including one that failed part way.
    void cleanup();

    void emptyList();
    void loadsAndHighlightsFirst();
    void unreadableActivationList();
    void checkAtLoad();
    void importThroughToolbar();
    // Qt Test runs importRefused once per row added here, fetching each column by name.
    void importRefused_data();
    void importRefused();
    void importAgainAndSecondExpeditioner();
    void failedInsertRollsBack();
    void closedReferenceConnectionIsReopened();
    void oneCommandAtATime();
    void editor_data();
    void editor();
    void editorKeys();
    void gridMenu();
    void resizing();
    void awardCycleEndToEnd();
    void checkTabChoosesByMarker();
    void listenerCheck();
    void creditFilesOfTwoRounds_data();
    void creditFilesOfTwoRounds();
    void checkWithUnreadableReferences();
    void dbfToAdifCancelled();
    void dbfToAdifWithoutTheConverter();
    void dbfToAdifConverts();

private:
    // Shows the window and waits until its loader has run, so the controls a test then reads hold
    // the loaded list.
    FormManager* openWindow();
    // Writes an expeditioner ADIF log into DataFiles and returns its path, or an empty string when
    // the file cannot be opened.
    QString adifFile(const QString& name, int qsos, const QString& firstDate = QStringLiteral("20240512"));
    // Opens the editor through the grid's edit action and runs the given checks inside it while it
    // is shown.
    void editWith(const std::function<void(DataExp&)>& inEditor);

    // Replaced in init and reset in cleanup; answers must be queued before the action that asks,
    // and they are used in the order they were queued.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    // Set only by openWindow and cleared in cleanup; editWith triggers its action on this pointer,
    // so a test calls openWindow before editWith.
    FormManager* m_window = nullptr;
};

namespace {

// The title expected on the question whether the expeditioner is resident, in
// importThroughToolbar.
const QString Title = QStringLiteral("Z.O.L.  Brennmoor Award");

// Finds a control by objectName anywhere below the window. A missing name only logs a warning and
// returns null, so callers that use the result at once need the name to exist.
template <class T>
T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

// Runs a query and returns one string per record, its columns joined by '|'; "SELECT count(*)" on
// an empty table gives {"0"}. A failed query gives one element holding the database error in angle
// brackets, so a QCOMPARE shows the error in its diff instead of an empty list.
QStringList rows(Database& db, const QString& sql)
{
    QStringList result;
    const auto set = db.query(sql);
    if (!set)
        return {"<" + db.lastError() + ">"};
    // moveFirst is false on an empty result, so the loop never runs and an empty list comes back.
    for (bool more = set->moveFirst(); more; more = set->moveNext()) {
        QStringList values;
        for (int c = 0; c < set->columnCount(); ++c)
            values << set->text(c);
        result << values.join('|');
    }
    return result;
}

// Shorthand for the logs database, where both the activation list and the expeditioners' QSOs
// live.
QStringList logRows(const QString& sql)
{
    return rows(LogsConnection(), sql);
}

// Adds a confirmed activation ('Y' in attivata) dated 2024-05-12, binding reference, calls and
// resident in that order. A failed QVERIFY here returns from this helper only; the test is still
// marked failed.
void addActivation(const QString& reference, const QString& calls, const QString& resident = QStringLiteral("N"))
{
    QVERIFY(LogsConnection().execute("INSERT INTO tabellaattivazioni (id_zol, nome, comune, attivatore, data, "
                                     "attivata, residente) VALUES (?, 'Abbazia', 'Comune', ?, "
                                     "'2024-05-12 00:00:00', 'Y', ?)",
                                     {reference, calls, resident}));
}

// Stores one expeditioner QSO with the fixed hunter I1AA, enough for the load check to find that
// reference in the stored QSOs.
void addMaster(const QString& expeditioner, const QString& reference)
{
    QVERIFY(LogsConnection().execute("INSERT INTO tabellaqsototali (call_exp, call_hun, dataqso, banda, modo, id_zol) "
                                     "VALUES (?, 'I1AA', '2024-05-12 00:00:00', '40', 'SSB', ?)",
                                     {expeditioner, reference}));
}

// Reads List1 top to bottom, where the window reports import counts and check totals.
QStringList listLines(FormManager* window)
{
    QStringList lines;
    auto* list = child<QListWidget>(window, "List1");
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

} // namespace

void TestFormManager::initTestCase()
{
    SetLanguageBase(LanguageBaseEnglish);
    // mkpath also creates any missing parent folders and is true when the folder already exists.
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
    // As the program hands it in.
    FormManager::setDbfConversionOpener(&ConvertHunterDbf);
}

void TestFormManager::init()
{
    // Each test starts from freshly created databases, so rows from earlier tests never leak in.
    QVERIFY(freshProgramDatabases());
    // LB0003's name carries the DELETED mark that the "withdrawn reference" row of importRefused
    // expects to be refused.
    QVERIFY(ReferencesConnection().execute(
        "INSERT INTO tabellaabbazie (id_zol, nome, comune, provincia) VALUES "
        "('LB0001', 'Abbazia di Morimondo', 'Morimondo', 'MI'), ('LB0002', 'Abbazia di Chiaravalle', 'Milano', 'MI'), "
        "('LB0003', 'Abbazia (DELETED)', 'Milano', 'MI')"));
    // A new queue per test, so neither answers nor recorded prompts carry over from the test
    // before.
    m_prompts = std::make_unique<ScriptedPrompts>();
}

void TestFormManager::cleanup()
{
    // Deletes whatever manager window is registered, opened through openWindow or through
    // ShowManager directly.
    delete WindowRegistry::existing<FormManager>();
    m_window = nullptr;
    // Checked after the window is deleted, so any prompt raised while closing it counts as
    // unexpected too.
    QCOMPARE(m_prompts->unexpectedCount(), 0);
    m_prompts.reset();
}

FormManager* TestFormManager::openWindow()
{
    // ShowManager returns a reference to the registered window, which cleanup later deletes.
    m_window = &FormManager::ShowManager();
    // The loader runs once and leaves the toolbar and the tabs enabled again.
    const bool loaded = QTest::qWaitFor([this] {
        return !m_window->findChild<QTimer*>("Timer1")->isActive() && m_window->ActivationList
            && child<QToolBar>(m_window, "Toolbar1")->isEnabled();
    });
    // Only a warning: the test goes on and fails at its own checks.
    if (!loaded)
        qWarning("the loader did not run");
    return m_window;
}

// Each record's call is I<i>AA, so 60 records run I0AA to I59AA, and its CALL length is counted: 4
// for I7AA, 5 for I10AA. The first record carries firstDate, every other one 20240513, and all
// name LB0001 in COMMENT.
QString TestFormManager::adifFile(const QString& name, int qsos, const QString& firstDate)
{
    QString text = QStringLiteral("This file is created from ZOL program by Varrow <adif_ver:4>1.00\r\n<EOH>\r\n");
    for (int i = 0; i < qsos; ++i) {
        const QString call = QStringLiteral("I%1AA").arg(i);
        const QString date = i == 0 ? firstDate : QStringLiteral("20240513");
        text += QStringLiteral("<QSO_DATE:8>%1<TIME_ON:4>1000<CALL:%2>%3<MODE:3>SSB<BAND:3>40m<COMMENT:6>LB0001<EOR>\r\n")
                    .arg(date)
                    .arg(call.size())
                    .arg(call);
    }
    // The tests show the import taking call and reference from this name: QX1ABC_LB0001.ADI gives
    // QX1ABC at LB0001.
    const QString path = ProgramFolder::file("DataFiles", name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    // The records end in CR LF and are stored as Latin-1 bytes.
    file.write(text.toLatin1());
    return path;
}

// With no activation the load asks nothing, the tab title has no count, and a right click on the
// empty grid shows no menu.
void TestFormManager::emptyList()
{
    FormManager* window = openWindow();
    QVERIFY(m_prompts->asked().isEmpty());
    QCOMPARE(child<QTabWidget>(window, "SSTab1")->tabText(0), QStringLiteral("Attivazioni Confermate"));
    QCOMPARE(window->ActivationList->recordCount(), 0);
    auto* grid = child<QTableView>(window, "DataGrid1");
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QVERIFY(!child<QMenu>(window, "mnu_exp")->isVisible());
}

// Inserted as LB0003, LB0001, LB0002, yet the grid shows LB0001 in its first row.
void TestFormManager::loadsAndHighlightsFirst()
{
    addActivation("LB0003", "QX3ABC");
    addActivation("LB0001", "QX1ABC");
    addActivation("LB0002", "QX2ABC");
    // Answers the reference check question that the load asks once the list has rows; No leaves
    // List1 empty.
    m_prompts->answer(Prompts::Answer::No);
    FormManager* window = openWindow();
    QCOMPARE(m_prompts->askedTexts(), QStringList{"Controllare le referenze nel database?"});
    QCOMPARE(m_prompts->last().title, Prompts::ProgramName);
    // The number in brackets is the count of rows loaded.
    QCOMPARE(child<QTabWidget>(window, "SSTab1")->tabText(0), QStringLiteral("Attivazioni Confermate [3]"));
    auto* grid = child<QTableView>(window, "DataGrid1");
    const QModelIndexList selected = grid->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), 0);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Referenza"));
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("LB0001"));
    QCOMPARE(grid->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Data Attivazione"));
    QVERIFY(grid->model()->index(0, 5).data().toString().contains("2024"));
    QVERIFY(grid->isColumnHidden(7));
    QVERIFY(listLines(window).isEmpty());
}

// Dropping the table makes the load fail; ShowManager is called directly because openWindow waits
// for a list that never comes.
void TestFormManager::unreadableActivationList()
{
    QVERIFY(LogsConnection().execute("DROP TABLE tabellaattivazioni"));
    FormManager* window = &FormManager::ShowManager();
    // QTRY_VERIFY waits because the message comes from the loader's timer, after ShowManager has
    // returned.
    QTRY_VERIFY(!m_prompts->asked().isEmpty());
    QVERIFY(m_prompts->last().text.startsWith("The activation list cannot be read:"));
    // The toolbar and tabs are enabled again even after a failed load.
    QTRY_VERIFY(child<QToolBar>(window, "Toolbar1")->isEnabled() && child<QTabWidget>(window, "SSTab1")->isEnabled());
    QVERIFY(!window->ActivationList);
    QCOMPARE(child<QTabWidget>(window, "SSTab1")->tabText(0), QStringLiteral("Attivazioni Confermate"));
}

// LB0001 lists "QX1ABC * QX2ABC" and has a stored QSO by QX2ABC, so no message: one of the listed
// calls is enough. LB0002 is listed for QX1ABC but its stored QSO is by QX3ABC, so the message
// names QX3ABC. LB0003 has neither an activator nor a QSO. QX1ABC's QSO at LB0004, which is not in
// the list, raises nothing.
void TestFormManager::checkAtLoad()
{
    addActivation("LB0001", "QX1ABC * QX2ABC");
    addActivation("LB0002", "QX1ABC");
    addActivation("LB0003", "");
    addMaster("QX2ABC", "LB0001");
    addMaster("QX3ABC", "LB0002");
    addMaster("QX1ABC", "LB0004");
    m_prompts->answer(Prompts::Answer::Yes);
    FormManager* window = openWindow();
    // The message parts are separated by a bare carriage return.
    const QString head = QStringLiteral("Attenzione ! Non ci sono QSO nel Database per la referenza \r");
    QCOMPARE(m_prompts->askedTexts(),
             (QStringList{"Controllare le referenze nel database?",
                          head + "LB0002 attivata da QX1ABC\rNei QSO archiviati la referenza LB0002 ha l'Expeditioner "
                                 "come QX3ABC",
                          head + "LB0003 attivata da \r"}));
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    QCOMPARE(m_prompts->last().title, Prompts::ProgramName);
    QVERIFY(listLines(window).isEmpty());
    QCOMPARE(child<QTabWidget>(window, "SSTab1")->tabText(0), QStringLiteral("Attivazioni Confermate [3]"));
}

void TestFormManager::importThroughToolbar()
{
    // Lower case in the name; the first QSO dated the 11th, the other 59 the 13th.
    const QString path = adifFile("qx1abc_lb0001.adi", 60, "20240511");
    FormManager* window = openWindow();
    // answerText fills the file dialog; the first Yes says resident, the second accepts the
    // update. Each call returns the queue, so answers chain.
    m_prompts->answerText(path).answer(Prompts::Answer::Yes).answer(Prompts::Answer::Yes);
    child<QAction>(window, "Toolbar1Button1")->trigger();
    // The file dialog is recorded with empty text; the success message is informational and takes
    // no queued answer.
    QCOMPARE(m_prompts->askedTexts(),
             (QStringList{"",
                          QString::fromUtf8("QX1ABC  è un Expeditioner Residente?"),
                          "Ci sono 60 QSOs in questo File Adif \rAggiornare la Lista delle Attivazioni?",
                          "File Adif importato con successo"}));
    QCOMPARE(m_prompts->asked().at(0).title, QStringLiteral("Importa File Adif Expeditioner (call_xx0000.adi)"));
    // The file dialog opens on DataFiles.
    QCOMPARE(m_prompts->asked().at(0).folder, ProgramFolder::file("DataFiles"));
    QCOMPARE(m_prompts->asked().at(1).title, Title);
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Information);
    // Name and comune come from the references table, the date is the first QSO's (the 11th, not
    // the 13th of the rest), and residente is Y from the answer.
    QCOMPARE(logRows("SELECT id_zol, nome, comune, attivatore, data, attivata, residente FROM tabellaattivazioni"),
             QStringList{"LB0001|Abbazia di Morimondo|Morimondo|QX1ABC|2024-05-11 00:00:00|Y|Y"});
    QCOMPARE(logRows("SELECT count(*), min(call_exp), max(id_zol) FROM tabellaqsototali"),
             QStringList{"60|QX1ABC|LB0001"});
    QCOMPARE(listLines(window), QStringList{"Archiviati  << 60  >> Qso con successo"});
    QCOMPARE(child<QTabWidget>(window, "SSTab1")->tabText(0), QStringLiteral("Attivazioni Confermate [1]"));
    QCOMPARE(child<QTableView>(window, "DataGrid1")->selectionModel()->selectedRows().size(), 1);
    QVERIFY(child<QToolBar>(window, "Toolbar1")->isEnabled());

    // Cancel in the dialog starts nothing.
    m_prompts->clear();
    m_prompts->answerCancel();
    child<QAction>(window, "Toolbar1Button1")->trigger();
    // Only the cancelled file dialog is recorded; no question follows it.
    QCOMPARE(m_prompts->asked().size(), 1);
}

void TestFormManager::importRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("qsos");
    QTest::addColumn<bool>("listed"); // LB0001 already in the activation list
    // Read in order against the questions the import asks; an empty list means it stops before
    // asking anything.
    QTest::addColumn<QList<int>>("answers"); // Yes 1, No 0, in order
    QTest::addColumn<QString>("lastAsked");

    // 49 is one short of 50, which the second part of importRefused shows to be enough.
    QTest::newRow("49 QSOs") << "QX1ABC_LB0001.ADI" << 49 << false << QList<int>{1}
                             << QString::fromUtf8("Il numero di QSOs non è sufficente per l'attivazione");
    QTest::newRow("unknown reference") << "QX1ABC_LB9999.ADI" << 60 << false << QList<int>{1}
                                       << "LB9999 non è una Referenza valida!";
    QTest::newRow("withdrawn reference") << "QX1ABC_LB0003.ADI" << 60 << false << QList<int>{0}
                                         << QString::fromUtf8("LB0003 è un Deleted non valida!");
    // Without a call in the name the import is refused before the resident question.
    QTest::newRow("no call in the name") << "LB0001.ADI" << 60 << false << QList<int>{}
                                         << "The file name LB0001.ADI gives no call: an activation log is named "
                                            "<call>_<reference>.ADI.";
    QTest::newRow("no to the update") << "QX1ABC_LB0001.ADI" << 60 << false << QList<int>{1, 0}
                                      << "Ci sono 60 QSOs in questo File Adif \rAggiornare la Lista delle Attivazioni?";
    // Only with LB0001 already listed is the last question whether more QSOs are to be added; the
    // final No ends it.
    QTest::newRow("no to more QSOs") << "QX2ABC_LB0001.ADI" << 60 << true << QList<int>{1, 1, 0}
                                     << QString::fromUtf8("Referenza Z.O.L. già attivata\rVuoi aggiungere altri QSO?");
}

void TestFormManager::importRefused()
{
    QFETCH(QString, name);
    QFETCH(int, qsos);
    QFETCH(bool, listed);
    QFETCH(QList<int>, answers);
    QFETCH(QString, lastAsked);
    if (listed)
        addActivation("LB0001", "QX1ABC");
    // Queued before openWindow because the load asks the check question once the list has a row;
    // clear then forgets that prompt.
    if (listed)
        m_prompts->answer(Prompts::Answer::No);
    FormManager* window = openWindow();
    m_prompts->clear();
    for (const int answer : answers)
        m_prompts->answer(answer ? Prompts::Answer::Yes : Prompts::Answer::No);
    // Called directly, so no file dialog is asked and the answers start with the import's first
    // question.
    window->Decoder_AdifEXP(adifFile(name, qsos));
    QCOMPARE(m_prompts->askedTexts().last(), lastAsked);
    // Whatever the refusal, no QSO is stored and the activation list is as it was.
    QCOMPARE(logRows("SELECT count(*) FROM tabellaqsototali"), QStringList{"0"});
    QCOMPARE(logRows("SELECT attivatore FROM tabellaattivazioni"), listed ? QStringList{"QX1ABC"} : QStringList{});
    QVERIFY(listLines(window).isEmpty());
    QVERIFY(!window->isRunning());
    QVERIFY(child<QToolBar>(window, "Toolbar1")->isEnabled());

    // One QSO more is enough.
    if (qsos == 49) {
        m_prompts->clear();
        m_prompts->answer(Prompts::Answer::No).answer(Prompts::Answer::Yes);
        window->Decoder_AdifEXP(adifFile(name, 50));
        QCOMPARE(logRows("SELECT count(*) FROM tabellaqsototali"), QStringList{"50"});
    }
}

void TestFormManager::importAgainAndSecondExpeditioner()
{
    FormManager* window = openWindow();
    m_prompts->answer(Prompts::Answer::No).answer(Prompts::Answer::Yes);
    // The first import stores all 60 QSOs.
    window->Decoder_AdifEXP(adifFile("QX1ABC_LB0001.ADI", 60));
    QCOMPARE(logRows("SELECT count(*) FROM tabellaqsototali"), QStringList{"60"});

    // The same file: nothing new. A contained call is not the listed one.
    m_prompts->clear();
    m_prompts->answer(Prompts::Answer::No).answer(Prompts::Answer::Yes).answer(Prompts::Answer::Yes);
    window->Decoder_AdifEXP(adifFile("QX1ABC_LB0001.ADI", 60));
    // Every QSO of the same file is already stored, so 0 are added; List1 holds only this import's
    // line.
    QCOMPARE(listLines(window), QStringList{"Archiviati  << 0  >> Qso con successo"});
    QCOMPARE(logRows("SELECT attivatore FROM tabellaattivazioni"), QStringList{"QX1ABC"});

    m_prompts->clear();
    m_prompts->answer(Prompts::Answer::No).answer(Prompts::Answer::Yes).answer(Prompts::Answer::Yes);
    // X1ABC appears inside QX1ABC, yet its 55 QSOs are added under a second listed call, giving 60
    // + 55 = 115 stored.
    window->Decoder_AdifEXP(adifFile("X1ABC_LB0001.ADI", 55));
    QCOMPARE(listLines(window), QStringList{"Archiviati  << 55  >> Qso con successo"});
    QCOMPARE(logRows("SELECT attivatore, residente FROM tabellaattivazioni"), QStringList{"QX1ABC * X1ABC|N"});
    QCOMPARE(logRows("SELECT count(*) FROM tabellaqsototali"), QStringList{"115"});
}

void TestFormManager::failedInsertRollsBack()
{
    // The trigger aborts the insert of I40AA, the 41st of the file's calls I0AA to I59AA.
    QVERIFY(LogsConnection().execute("CREATE TRIGGER refuse BEFORE INSERT ON tabellaqsototali WHEN NEW.call_hun = "
                                     "'I40AA' BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    FormManager* window = openWindow();
    m_prompts->answer(Prompts::Answer::No).answer(Prompts::Answer::Yes);
    window->Decoder_AdifEXP(adifFile("QX1ABC_LB0001.ADI", 60));
    // The database's abort text reaches the message, shown with the exclamation icon.
    QVERIFY(m_prompts->askedTexts().last().contains("disk says no"));
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    QVERIFY(!m_prompts->askedTexts().contains("File Adif importato con successo"));
    // The 40 QSOs inserted before I40AA and the activation row are both gone, so they were stored
    // together and undone together.
    QCOMPARE(logRows("SELECT count(*) FROM tabellaqsototali"), QStringList{"0"});
    QCOMPARE(logRows("SELECT count(*) FROM tabellaattivazioni"), QStringList{"0"});
    QVERIFY(listLines(window).isEmpty());
}

void TestFormManager::closedReferenceConnectionIsReopened()
{
    FormManager* window = openWindow();
    // Closed before the import; the name still read from the references table shows the connection
    // is opened again on use.
    ReferencesConnection().close();
    m_prompts->answer(Prompts::Answer::No).answer(Prompts::Answer::Yes);
    window->Decoder_AdifEXP(adifFile("QX1ABC_LB0001.ADI", 60));
    QCOMPARE(logRows("SELECT nome FROM tabellaattivazioni"), QStringList{"Abbazia di Morimondo"});

    // A reference table that cannot be read ends the import before anything is stored.
    QVERIFY(ReferencesConnection().execute("DROP TABLE tabellaabbazie"));
    m_prompts->clear();
    m_prompts->answer(Prompts::Answer::No);
    window->Decoder_AdifEXP(adifFile("QX1ABC_LB0002.ADI", 60));
    QVERIFY(m_prompts->askedTexts().last().startsWith("The reference could not be looked up"));
    // Still the 60 of the first import: none of LB0002's QSOs was stored.
    QCOMPARE(logRows("SELECT count(*) FROM tabellaqsototali"), QStringList{"60"});
}

void TestFormManager::oneCommandAtATime()
{
    FormManager* window = openWindow();
    const QString other = adifFile("QX2ABC_LB0002.ADI", 60);
    // Start true, so if the timer's lambda never ran the check on closed fails too.
    bool closed = true, toolbarEnabled = true;
    // While the import reads its file, a second import and a close come in.
    QTimer::singleShot(0, window, [&] {
        toolbarEnabled = child<QToolBar>(window, "Toolbar1")->isEnabled()
            || child<QTabWidget>(window, "SSTab1")->isEnabled();
        // A second import asked for mid-import is refused: only LB0001 QSOs end up stored.
        window->Decoder_AdifEXP(other);
        // close() returns false while the import runs, and the window stays registered.
        closed = window->close();
    });
    m_prompts->answer(Prompts::Answer::No).answer(Prompts::Answer::Yes);
    window->Decoder_AdifEXP(adifFile("QX1ABC_LB0001.ADI", 60));
    QVERIFY(!closed);
    // Both toolbar and tabs were disabled while the import ran.
    QVERIFY(!toolbarEnabled);
    QCOMPARE(logRows("SELECT DISTINCT id_zol FROM tabellaqsototali"), QStringList{"LB0001"});
    QVERIFY(WindowRegistry::existing<FormManager>());
    // Once the import is done the window closes.
    QVERIFY(window->close());
}

void TestFormManager::editWith(const std::function<void(DataExp&)>& inEditor)
{
    bool seen = false;
    // The timer fires while trigger() is still showing the editor, so the lambda finds the open
    // editor among the top-level widgets; closing it lets trigger() return.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<DataExp*>(widget); editor && editor->isVisible()) {
                seen = true;
                inEditor(*editor);
                if (editor->isVisible())
                    editor->close();
            }
    });
    child<QAction>(m_window, "mnu_edit")->trigger();
    // seen proves the editor appeared and the checks ran.
    QVERIFY(seen);
}

void TestFormManager::editor_data()
{
    QTest::addColumn<QString>("flags"); // attivata|residente as stored
    QTest::addColumn<bool>("changeDate");
    QTest::addColumn<int>("pickResidente"); // -1: no pick
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("after"); // data|attivata|residente|attivatore|nome
    // Only the date changes; the stored time 10:30:00 is kept.
    QTest::newRow("date changed") << "Y|N" << true << -1 << true
                                  << "2024-06-01 10:30:00|Y|N|QX1ABC * QX2ABC|Abbazia";
    // No to the save question drops both the new date and the resident pick, leaving the row as
    // stored.
    QTest::newRow("no") << "Y|N" << true << 1 << false << "2024-05-12 10:30:00|Y|N|QX1ABC * QX2ABC|Abbazia";
    // A flag outside the lists, and an empty one, are kept when nothing is picked.
    QTest::newRow("odd flag kept") << "X|" << false << -1 << true << "2024-05-12 10:30:00|X||QX1ABC * QX2ABC|Abbazia";
    // Picking index 1 of the resident list writes Y over Q, while the untouched X stays.
    QTest::newRow("odd flag picked over") << "X|Q" << false << 1 << true
                                          << "2024-05-12 10:30:00|X|Y|QX1ABC * QX2ABC|Abbazia";
}

void TestFormManager::editor()
{
    QFETCH(QString, flags);
    QFETCH(bool, changeDate);
    QFETCH(int, pickResidente);
    QFETCH(bool, yes);
    QFETCH(QString, after);
    addActivation("LB0001", "QX1ABC * QX2ABC");
    addActivation("LB0002", "QX9ABC");
    // "Y|N" gives attivata Y and residente N for LB0001 only.
    QVERIFY(LogsConnection().execute("UPDATE tabellaattivazioni SET data = '2024-05-12 10:30:00', attivata = ?, "
                                     "residente = ? WHERE id_zol = 'LB0001'",
                                     {flags.section('|', 0, 0), flags.section('|', 1, 1)}));
    // For the check question the load asks; the next answer, queued after clear, is for the save
    // question.
    m_prompts->answer(Prompts::Answer::No);
    openWindow();
    m_prompts->clear();
    m_prompts->answer(yes ? Prompts::Answer::Yes : Prompts::Answer::No);
    editWith([&](DataExp& editor) {
        auto* calls = child<QComboBox>(&editor, "ComboExp");
        // The two calls of "QX1ABC * QX2ABC" fill the list, the first one shown.
        QCOMPARE(calls->count(), 2);
        QCOMPARE(calls->currentText(), QStringLiteral("QX1ABC"));
        QCOMPARE(child<QLineEdit>(&editor, "Idzol")->text(), QStringLiteral("LB0001"));
        QCOMPARE(child<QComboBox>(&editor, "CmbAttivata")->currentText(), flags.section('|', 0, 0));
        QCOMPARE(child<QDateEdit>(&editor, "DTdata")->date(), QDate(2024, 5, 12));
        if (changeDate)
            child<QDateEdit>(&editor, "DTdata")->setDate(QDate(2024, 6, 1));
        if (pickResidente >= 0)
            child<QComboBox>(&editor, "CmbResidente")->setCurrentIndex(pickResidente);
        child<QPushButton>(&editor, "CmdSave")->click();
        QVERIFY(!editor.isVisible());
    });
    QCOMPARE(m_prompts->askedTexts(), QStringList{"Salvare le modifiche apportate?"});
    // No is the default button, so a save question dismissed with Enter keeps the stored row.
    QCOMPARE(m_prompts->last().defaultButton, Prompts::Answer::No);
    QCOMPARE(logRows("SELECT data, attivata, residente, attivatore, nome FROM tabellaattivazioni WHERE id_zol = 'LB0001'"),
             QStringList{after});
    // The list is read again with its first row highlighted.
    QCOMPARE(m_window->ActivationList->absolutePosition(), 0);
    QCOMPARE(child<QTableView>(m_window, "DataGrid1")->selectionModel()->selectedRows().first().row(), 0);
}

// Return that confirms a choice in the lists saves nothing and asks nothing; digits typed into
// the date change it, whichever part of the date the cursor is in.
void TestFormManager::editorKeys()
{
    addActivation("LB0001", "QX1ABC");
    m_prompts->answer(Prompts::Answer::No);
    openWindow();
    m_prompts->clear();
    editWith([&](DataExp& editor) {
        auto* resident = child<QComboBox>(&editor, "CmbResidente");
        resident->setFocus();
        // Down moves the stored N to Y.
        QTest::keyClick(resident, Qt::Key_Down);
        QCOMPARE(resident->currentText(), QStringLiteral("Y"));
        // Both Return and the keypad Enter are tried; neither one saves or asks.
        QTest::keyClick(resident, Qt::Key_Return);
        QTest::keyClick(resident, Qt::Key_Enter);
        QVERIFY(m_prompts->asked().isEmpty());
        QVERIFY(editor.isVisible());

        auto* date = child<QDateEdit>(&editor, "DTdata");
        // The editor must be the active window for the clicks and keys that follow to reach the
        // date control.
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        // A click into the month, as a user goes to the part he wants to change, then digits
        // (the cursor stands in the part, nothing selected).
        auto* text = date->findChild<QLineEdit*>();
        // With the date shown day first (12/05/2024), an x just past the width of "12/0" lands
        // inside the month, so "07" turns 12 May into 12 July.
        const QPoint month(text->contentsRect().left() + 2 + text->fontMetrics().horizontalAdvance("12/0"),
                           text->height() / 2);
        QTest::mouseClick(text, Qt::LeftButton, {}, month);
        QTest::keyClicks(date, "07");
        QCOMPARE(date->date(), QDate(2024, 7, 12));
        // Into the day, and on through the month and the year.
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->contentsRect().left() + 4, text->height() / 2));
        QTest::keyClicks(date, "01082023");
        QCOMPARE(date->date(), QDate(2023, 8, 1));
        QTest::keyClick(date, Qt::Key_Return);
        QVERIFY(m_prompts->asked().isEmpty());
        QVERIFY(editor.isVisible());

        m_prompts->answer(Prompts::Answer::Yes);
        child<QPushButton>(&editor, "CmdSave")->click();
    });
    QCOMPARE(m_prompts->askedTexts(), QStringList{"Salvare le modifiche apportate?"});
    // The time stays 00:00:00 from addActivation's stored date.
    QCOMPARE(logRows("SELECT data, residente FROM tabellaattivazioni WHERE id_zol = 'LB0001'"),
             QStringList{"2023-08-01 00:00:00|Y"});
}

void TestFormManager::gridMenu()
{
    addActivation("LB0001", "QX1ABC");
    m_prompts->answer(Prompts::Answer::No);
    FormManager* window = openWindow();
    auto* menu = child<QMenu>(window, "mnu_exp");
    // Set the other way round first, so the assertions below show that the right click itself sets
    // both actions.
    child<QAction>(window, "mnu_edit")->setVisible(false);
    child<QAction>(window, "mnu_editqso")->setVisible(true);
    QTest::mouseClick(child<QTableView>(window, "DataGrid1")->viewport(), Qt::RightButton, {}, QPoint(20, 10));
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(child<QAction>(window, "mnu_edit")->isVisible());
    QVERIFY(!child<QAction>(window, "mnu_editqso")->isVisible());
    menu->hide();

    // The editor opened on a reference without a row shows nothing and writes nothing.
    QVERIFY(LogsConnection().execute("DELETE FROM tabellaattivazioni"));
    m_prompts->clear();
    m_prompts->answer(Prompts::Answer::Yes);
    editWith([](DataExp& editor) {
        QCOMPARE(child<QComboBox>(&editor, "ComboExp")->count(), 0);
        QVERIFY(child<QLineEdit>(&editor, "Idzol")->text().isEmpty());
        child<QPushButton>(&editor, "CmdSave")->click();
    });
    // The Yes is queued, yet saving an empty editor writes nothing.
    QCOMPARE(logRows("SELECT count(*) FROM tabellaattivazioni"), QStringList{"0"});
    // The list is read again after the editor closes, and the title now counts 0.
    QCOMPARE(child<QTabWidget>(window, "SSTab1")->tabText(0), QStringLiteral("Attivazioni Confermate [0]"));
}

void TestFormManager::resizing()
{
    FormManager* window = openWindow();
    // The sizes compared below are those the window gives its controls at 600 by 400.
    window->resize(600, 400);
    QCOMPARE(child<QTabWidget>(window, "SSTab1")->width(), 596);
    QCOMPARE(child<QTabWidget>(window, "SSTab1")->height(), 280);
    QCOMPARE(child<QTableView>(window, "DataGrid1")->width(), 580);
    QCOMPARE(child<QTableView>(window, "DataGridQsoT")->width(), 387);
    QCOMPARE(child<QTableView>(window, "DataH")->height(), 173);
    // Too small a window leaves the controls as they were.
    window->resize(100, 100);
    // 387 is the width from the 600 by 400 layout, unchanged by the smaller resize.
    QCOMPARE(child<QTableView>(window, "DataGridQsoT")->width(), 387);
}

namespace {

// Writes a QSO into the hunter table of the logs database, standing for the hunter's own log, not
// yet credited ('N').
void addHunterQso(const QString& expeditioner, const QString& reference, const QString& date)
{
    QVERIFY(LogsConnection().execute(
        "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, manager, qsls, qslr, id_zol, nome, "
        "indirizzo, credito) VALUES (?, ?, '40', 'SSB', '59', '59', '', 'N', 'Y', ?, 'Abbazia', 'Comune', 'N')",
        {expeditioner, date, reference}));
}

// Reads DataH cell by cell, joining each row's columns with '|'.
QStringList resultRows(FormManager* window)
{
    QStringList rows;
    auto* grid = child<QTableView>(window, "DataH");
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        QStringList values;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            values << grid->model()->index(r, c).data().toString();
        rows << values.join('|');
    }
    return rows;
}

} // namespace

// An expeditioner's log taken in, a hunter's log checked, its credit file read by the hunter's
// own credit import.
void TestFormManager::awardCycleEndToEnd()
{
    FormManager* window = openWindow();
    m_prompts->answer(Prompts::Answer::No).answer(Prompts::Answer::Yes);
    // I7AA is one of the expeditioner's 60 QSOs.
    window->Decoder_AdifEXP(adifFile("QX1ABC_LB0001.ADI", 60));
    QCOMPARE(logRows("SELECT count(*) FROM tabellaqsototali"), QStringList{"60"});

    // The hunter I7AA's installation writes its log.
    addHunterQso("QX1ABC/P", "LB0001", "2024-05-13 10:00:00");
    addHunterQso("QX1ABC", "LB0002", "2024-05-14 10:00:00");
    addHunterQso("QX2ABC", "LB9999", "2024-05-15 10:00:00");
    const auto log = LogsConnection().query("SELECT * FROM tabellaqsohunter ORDER BY dataqso DESC");
    QVERIFY(log);
    // The writer is given "I/I7AA", yet the window later shows the hunter as I7AA.
    const AdifWriteResult written = writeAdifLog(*log, AdifKind::Hunter, "I/I7AA");
    QVERIFY2(written.ok(), qPrintable(written.error));

    const QString credit = ProgramFolder::file("CreditFiles", "ACCR_I7AA.txt");
    const QString proposedErrors = ProgramFolder::file("ErrorFiles", "ERR_I7AA.txt");
    // The error file's name is typed without an extension and used so.
    const QString errors = ProgramFolder::file("ErrorFiles", "ERR_I7AA");
    QVERIFY(QDir().mkpath(ProgramFolder::file("CreditFiles")) && QDir().mkpath(ProgramFolder::file("ErrorFiles")));
    // An older credit file of that name is replaced whole, without a question.
    {
        QFile old(credit);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older credit file\r\nQX9OLD\t2020-01-01\tLB0009\tY\r\nQX9OLD\t2020-01-02\tLB0009\tY\r\n");
    }
    m_prompts->clear();
    // In order: the file dialog, Yes to the check, Yes to the credit files, the credit file name,
    // Yes to the invalid QSO files, the error file name. The success message takes no answer.
    m_prompts->answerText(written.path)
        .answer(Prompts::Answer::Yes)
        .answer(Prompts::Answer::Yes)
        .answerText(credit)
        .answer(Prompts::Answer::Yes)
        .answerText(errors);
    // Toolbar2 works on the check tab, selected first as a user would.
    child<QTabWidget>(window, "SSTab1")->setCurrentIndex(1);
    child<QAction>(window, "Toolbar2Button1")->trigger();
    QCOMPARE(m_prompts->askedTexts(),
             (QStringList{"", QString::fromUtf8("Ci sono  3 QSOs in questo file Hunter Adif\rControllare la validità dei QSOs?"),
                          "File Adif importato con successo", "Creare i files per Accredito da inviare all'Hunter?", "",
                          "Creare i files per QSO non validi da inviare all'Hunter?", ""}));
    QCOMPARE(m_prompts->asked().at(0).title, QStringLiteral("Importa File Adif Hunter (call_ZOLH.adi)"));
    QCOMPARE(m_prompts->asked().at(4).title, QStringLiteral("Salva File Accredito I7AA"));
    QCOMPARE(m_prompts->asked().at(4).proposed, credit);
    QCOMPARE(m_prompts->asked().at(6).proposed, proposedErrors);
    for (const int save : {4, 6})
        QCOMPARE(m_prompts->asked().at(save).saveName, Prompts::SaveName::AsTyped);
    QCOMPARE(child<QLabel>(window, "LabelHunter")->text(), QStringLiteral("I7AA"));
    QCOMPARE(child<QLineEdit>(window, "TextCallHun")->text(), QStringLiteral("I7AA"));
    QCOMPARE(listLines(window),
             (QStringList{"----- QSO Validi per Z.O.L. Award : 1 su un totale di 3 QSO",
                          "----- QSO Non Validi per Z.O.L. Award : 2 su un totale di 3 QSO"}));
    // The writer goes from the log's last row to its first, the oldest QSO first.
    QCOMPARE(resultRows(window),
             (QStringList{"QX1ABC|LB0001|2024-05-13|SSB|40|Y|Y|Passed_OK",
                          "QX1ABC|LB0002|2024-05-14|SSB|40|N|Y|RefZol_Not_Yet_Validate_From_Manager",
                          "QX2ABC|LB9999|2024-05-15|SSB|40|N|Y|Wrong_Code_Ref"}));
    QCOMPARE(child<QTableView>(window, "DataH")->model()->headerData(7, Qt::Horizontal).toString(),
             QStringLiteral("CAUSE"));

    // Back at the hunter's installation.
    const CreditImportResult imported = ImportCreditFile(LogsConnection(), credit);
    QVERIFY2(imported.error.isEmpty(), qPrintable(imported.error));
    QCOMPARE(imported.credited, 1);
    const auto after = LogsConnection().query("SELECT * FROM tabellaqsohunter ORDER BY dataqso DESC");
    // Only the credited QSO counts as accredited; all three count as worked.
    const RegionScores scores = CountRegionScores(*after, "ALL");
    QCOMPARE(scores.accredited, 1);
    QCOMPARE(scores.worked, 3);
    QFile errorFile(errors);
    QVERIFY(errorFile.open(QIODevice::ReadOnly));
    QCOMPARE(errorFile.readAll().count('\n'), 3);
    QVERIFY(!QFile::exists(proposedErrors));
    QFile creditFile(credit);
    QVERIFY(creditFile.open(QIODevice::ReadOnly));
    const QByteArray creditText = creditFile.readAll();
    QVERIFY(creditText.startsWith("CALL EXP            \tQSO_DATE       \tZOL   \tACC\r\n"));
    // The header plus the one credited QSO give two line ends, and the older lines are gone.
    QCOMPARE(creditText.count('\n'), 2);
    QVERIFY(!creditText.contains("QX9OLD"));
}

void TestFormManager::checkTabChoosesByMarker()
{
    FormManager* window = openWindow();
    // A folder named like a hunter's log, holding a file, to show that a folder's name does not
    // make its files pass.
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles", "IK1HUN_ZOLH")));
    const QString listener = ProgramFolder::file("DataFiles", "IK9SWL_ZOLSWL.ADI");
    const QString inFolder = ProgramFolder::file("DataFiles", "IK1HUN_ZOLH/log.adi");
    for (const QString& path : {listener, inFolder}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<EOH><CALL:6>QX1ABC<QSO_DATE:8>20240512<COMMENT:6>LB0001<WKD:6>IK1HUN<EOR>");
    }
    // A listener's file, or a hunter's folder, is no hunter's log: nothing is checked.
    m_prompts->answerText(listener);
    child<QAction>(window, "Toolbar2Button1")->trigger();
    m_prompts->answerText(inFolder);
    child<QAction>(window, "Toolbar2Button1")->trigger();
    // Each trigger recorded only its file dialog; neither file was checked.
    QCOMPARE(m_prompts->asked().size(), 2);

    // A lower-case name passes; then a cancelled choice still empties the tab.
    const QString lower = ProgramFolder::file("DataFiles", "ik1hun_zolh.adi");
    QVERIFY(QFile::copy(listener, lower));
    m_prompts->clear();
    // Yes starts the check; the queued No answers the last question, the one about invalid QSO
    // files.
    m_prompts->answerText(lower).answer(Prompts::Answer::Yes).answer(Prompts::Answer::No);
    child<QAction>(window, "Toolbar2Button1")->trigger();
    QCOMPARE(m_prompts->askedTexts().last(), QStringLiteral("Creare i files per QSO non validi da inviare all'Hunter?"));
    QCOMPARE(child<QLabel>(window, "LabelHunter")->text(), QStringLiteral("IK1HUN"));
    QVERIFY(window->ValidationResults);
    m_prompts->answerCancel();
    // Toolbar2Button2 is the listener check; cancelling its file dialog still clears the hunter's
    // results.
    child<QAction>(window, "Toolbar2Button2")->trigger();
    QVERIFY(child<QLabel>(window, "LabelHunter")->text().isEmpty());
    QVERIFY(!window->ValidationResults);
    QCOMPARE(child<QTableView>(window, "DataH")->model()->rowCount(), 0);

    // No call in the name: told, nothing checked.
    m_prompts->clear();
    // Called directly, so the only prompt is the message about the name.
    window->ValidateHunterAdif(ProgramFolder::file("DataFiles", "_ZOLH.ADI"));
    QCOMPARE(m_prompts->asked().size(), 1);
    QVERIFY(m_prompts->last().text.contains("gives no call"));
}

void TestFormManager::listenerCheck()
{
    // QX4ABC is the listed, resident activator of LB0001.
    addActivation("LB0001", "QX4ABC", "Y");
    m_prompts->answer(Prompts::Answer::No);
    FormManager* window = openWindow();
    const QString path = ProgramFolder::file("DataFiles", "IK9SWL_P_ZOLSWL.ADI");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Three records, yet the count question below reports 2.
    file.write("<EOH><CALL:6>QX4ABC<QSO_DATE:8>20240512<COMMENT:6>LB0001<WKD:6>IK1HUN<EOR>"
               "<CALL:6>QX1ABC<QSO_DATE:8>20240512<COMMENT:6>LB0001<WKD:6>IK2HUN<EOR>"
               "<CALL:6>QX1ABC<QSO_DATE:8>20240512<COMMENT:6>LB0001<EOR>");
    file.close();
    m_prompts->clear();
    // The file dialog, Yes to the check, then No to both the credit and the invalid file
    // questions.
    m_prompts->answerText(path).answer(Prompts::Answer::Yes).answer(Prompts::Answer::No).answer(Prompts::Answer::No);
    child<QAction>(window, "Toolbar2Button2")->trigger();
    // mid(1) skips the file dialog, whose recorded text is empty.
    QCOMPARE(m_prompts->askedTexts().mid(1),
             (QStringList{QString::fromUtf8("Ci sono  2 QSOs in questo file SWL Adif\rControllare la validità dei QSOs?"),
                          "File Adif importato con successo", "Creare i files per Accredito da inviare all'SWL?",
                          "Creare i files per QSO non validi da inviare all'SWL?"}));
    QCOMPARE(child<QLabel>(window, "LabelHunter")->text(), QStringLiteral("IK9SWL"));
    // The QSO by QX1ABC worked IK2HUN, whom the manager has no QSO with; band and mode are empty
    // because the file gave none.
    QCOMPARE(resultRows(window).last(), QStringLiteral("QX1ABC|LB0001|2024-05-12|||N|N|Not_In_Log (IK2HUN)"));
}

namespace {

// A station's own log database, apart from the manager's.
std::unique_ptr<Database> stationLog(const QString& name, const QStringList& rows)
{
    // Any earlier file of that name is removed first, so each data row starts from an empty log.
    auto db = std::make_unique<Database>();
    const QString path = ProgramFolder::file("DataFiles", name);
    QFile::remove(path);
    // Returns null on any failure; callers check the pointer with QVERIFY.
    if (!db->open(path, DatabasePassword()) || !db->executeScript(schema("zoldb.sql")))
        return nullptr;
    // Each row "call|worked|reference|dataqso".
    for (const QString& row : rows) {
        // Bound in column order: callsign v0, worked v1, dataqso v3, id_zol v2.
        const QStringList v = row.split('|');
        if (!db->execute("INSERT INTO tabellaqsohunter (callsign, worked, dataqso, banda, modo, rsts, rstr, manager, "
                         "qsls, qslr, id_zol, nome, indirizzo, credito) "
                         "VALUES (?, ?, ?, '40', 'SSB', '59', '59', '', 'N', 'Y', ?, 'Abbazia', 'Comune', 'N')",
                         {v.at(0), v.at(1), v.at(3), v.at(2)}))
            return nullptr;
    }
    return db;
}

QString creditFlags(Database& db)
{
    // Joined with no separator in id order, so four rows give a string such as "YYNN".
    return rows(db, "SELECT credito FROM tabellaqsohunter ORDER BY id").join(QString());
}

// The manager's side of one round: the station's ADIF log checked and its credit file saved.
QString managerCreditFile(Database& station, bool listener, const QString& call, const QLocale& locale)
{
    // Writes the station's log as ADIF, reads it back as the manager does, checks it against the
    // manager's logs and references, then writes the credit lines in the manager's locale under
    // CreditFiles. Any failing step returns an empty string.
    const auto log = station.query("SELECT * FROM tabellaqsohunter ORDER BY dataqso DESC");
    if (!log)
        return {};
    const AdifWriteResult written = writeAdifLog(*log, listener ? AdifKind::Listener : AdifKind::Hunter, call);
    if (!written.ok())
        return {};
    const auto results = NewValidationResults();
    CheckResult checked;
    if (listener) {
        const SwlRead read = ReadSwlAdif(written.path);
        checked = CheckSwlLog(LogsConnection(), ReferencesConnection(), read.buffer, *results);
    } else {
        const HunterRead read = ReadHunterAdif(written.path);
        checked = CheckHunterLog(LogsConnection(), ReferencesConnection(), call, read.buffer, *results);
    }
    if (!checked.ok())
        return {};
    const QString path = ProgramFolder::file("CreditFiles", CreditFileName(call));
    QDir().mkpath(ProgramFolder::file("CreditFiles"));
    // An empty string from WriteCheckFile is taken as success here, and the path is returned.
    return WriteCheckFile(path, CreditFileLines(*results, locale)).isEmpty() ? path : QString();
}

// Stores an expeditioner QSO with a given hunter, so the check can find that hunter in the stored
// QSOs.
void addMasterQso(const QString& expeditioner, const QString& hunter, const QString& reference, const QString& date)
{
    QVERIFY(LogsConnection().execute("INSERT INTO tabellaqsototali (call_exp, call_hun, dataqso, banda, modo, id_zol) "
                                     "VALUES (?, ?, ?, '40', 'SSB', ?)",
                                     {expeditioner, hunter, date, reference}));
}

} // namespace

void TestFormManager::creditFilesOfTwoRounds_data()
{
    // The manager's locale sets how the credit file's dates are written.
    QTest::addColumn<QLocale>("managerLocale");
    QTest::addColumn<QString>("day"); // the day of every QSO

    QTest::newRow("day first, dots") << QLocale(QLocale::German, QLocale::Germany) << "2024-05-13";
    QTest::newRow("month first") << QLocale(QLocale::English, QLocale::UnitedStates) << "2024-05-13";
    // "01/05/2024" reads two ways and nothing in the file says which: the other reading
    // (5 January) finds no QSO, so the lines credit as the others do.
    QTest::newRow("a date that reads two ways") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "2024-05-01";
}

// Two rounds of the award's cycle between the manager and two stations, each with its own log:
// a hunter who logged QX1ABC as "QX1ABC\P", "QX1ABC-1" and "QX1ABC/P" (and a QX1ABCX the
// manager refuses), and a listener who heard QX1ABC twice at one reference on one day, once
// working a hunter the manager knows and once one it does not. Each round's credit file
// lists every credit so far; each QSO is credited once, and only the manager's.
void TestFormManager::creditFilesOfTwoRounds()
{
    QFETCH(QLocale, managerLocale);
    QFETCH(QString, day);
    // Every QSO is logged at 10:00 on the day.
    const QString at = day + " 10:00:00";

    addActivation("LB0001", "QX1ABC");
    addMasterQso("QX1ABC", "I7AA", "LB0001", day + " 00:00:00");
    addMasterQso("QX1ABC", "IK1HUN", "LB0001", day + " 00:00:00");
    // "QX1ABC\\P" is one backslash in the stored call. Round 1 credits the first two rows only:
    // the third is at LB0002, not yet activated, and QX1ABCX is refused, giving "YYNN".
    const auto hunter = stationLog("hunter.mdb", {"QX1ABC\\P||LB0001|" + at, "QX1ABC-1||LB0001|" + at,
                                                  "QX1ABC/P||LB0002|" + at, "QX1ABCX||LB0001|" + at});
    // IK1HUN has a stored QSO with QX1ABC at LB0001 and IK2HUN has none, so only the first row is
    // credited: "YN".
    const auto listener = stationLog("listener.mdb", {"QX1ABC|IK1HUN|LB0001|" + at, "QX1ABC|IK2HUN|LB0001|" + at});
    QVERIFY(hunter && listener);

    // Round 1: LB0002 is not activated yet.
    const QString hunterFile = managerCreditFile(*hunter, false, "I7AA", managerLocale);
    QVERIFY(!hunterFile.isEmpty());
    CreditImportResult imported = ImportCreditFile(*hunter, hunterFile);
    QVERIFY2(imported.error.isEmpty(), qPrintable(imported.error));
    QCOMPARE(imported.credited, 2);
    QCOMPARE(imported.alreadyCredited, 0);
    QCOMPARE(creditFlags(*hunter), QString("YYNN"));
    // The same file again credits nothing.
    imported = ImportCreditFile(*hunter, hunterFile);
    QCOMPARE(imported.credited, 0);
    QCOMPARE(imported.alreadyCredited, 2);

    const QString listenerFile = managerCreditFile(*listener, true, "IK9SWL", managerLocale);
    QVERIFY(!listenerFile.isEmpty());
    imported = ImportSwlCreditFile(*listener, listenerFile);
    QVERIFY2(imported.error.isEmpty(), qPrintable(imported.error));
    QCOMPARE(imported.credited, 1);
    QCOMPARE(creditFlags(*listener), QString("YN"));

    // Round 2: the manager takes in QX1ABC's activation of LB0002, which the listener heard too.
    addActivation("LB0002", "QX1ABC");
    addMasterQso("QX1ABC", "I7AA", "LB0002", day + " 00:00:00");
    addMasterQso("QX1ABC", "IK1HUN", "LB0002", day + " 00:00:00");
    // A third listener QSO, at LB0002 and on 20 m, heard while QX1ABC worked IK1HUN.
    QVERIFY(listener->execute("INSERT INTO tabellaqsohunter (callsign, worked, dataqso, banda, modo, qsls, qslr, "
                              "id_zol, credito) VALUES ('QX1ABC', 'IK1HUN', ?, '20', 'SSB', 'N', 'N', 'LB0002', 'N')",
                              {at}));

    // Round 2's file lists all three credits; the LB0002 row is new, the other two are already
    // credited, giving "YYYN".
    imported = ImportCreditFile(*hunter, managerCreditFile(*hunter, false, "I7AA", managerLocale));
    QVERIFY2(imported.error.isEmpty(), qPrintable(imported.error));
    QCOMPARE(imported.credited, 1);
    QCOMPARE(imported.alreadyCredited, 2);
    QCOMPARE(creditFlags(*hunter), QString("YYYN"));
    const auto hunterLog = hunter->query("SELECT * FROM tabellaqsohunter ORDER BY dataqso DESC");
    QCOMPARE(CountRegionScores(*hunterLog, "ALL").accredited, 3);

    // The same for the listener: one new credit for the LB0002 row, one already credited, giving
    // "YNY".
    imported = ImportSwlCreditFile(*listener, managerCreditFile(*listener, true, "IK9SWL", managerLocale));
    QVERIFY2(imported.error.isEmpty(), qPrintable(imported.error));
    QCOMPARE(imported.credited, 1);
    QCOMPARE(imported.alreadyCredited, 1);
    QCOMPARE(creditFlags(*listener), QString("YNY"));
}

void TestFormManager::checkWithUnreadableReferences()
{
    addActivation("LB0001", "QX1ABC");
    m_prompts->answer(Prompts::Answer::No);
    FormManager* window = openWindow();
    const QString path = ProgramFolder::file("DataFiles", "IK1HUN_ZOLH.ADI");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<EOH><CALL:6>QX9ABC<QSO_DATE:8>20240512<COMMENT:6>LB0001<EOR>");
    file.close();
    // The reference database went away while its connection was closed.
    ReferencesConnection().close();
    // Removed while closed, so the check's reopening cannot find the references database.
    QVERIFY(QFile::remove(ReferencesDatabasePath()));
    m_prompts->clear();
    // One Yes for the check question; the lookup failure ends the check with its own message.
    m_prompts->answer(Prompts::Answer::Yes);
    window->ValidateHunterAdif(path);
    QVERIFY(m_prompts->last().text.startsWith("A lookup could not run"));
    QVERIFY(!m_prompts->askedTexts().contains("File Adif importato con successo"));
    // A failed check leaves no results behind and DataH empty.
    QVERIFY(!window->ValidationResults);
    QCOMPARE(child<QTableView>(window, "DataH")->model()->rowCount(), 0);
    QVERIFY(listLines(window).isEmpty());
}


namespace {

// What a finished check leaves on the check tab.
void fillCheckTab(FormManager* window)
{
    child<QLabel>(window, "LabelHunter")->setText(QStringLiteral("IK1ZZZ"));
    child<QLineEdit>(window, "TextCallHun")->setText(QStringLiteral("IK1ZZZ"));
    child<QListWidget>(window, "List1")->addItem(QStringLiteral("----- QSO Validi per Z.O.L. Award : 1"));
}

// The tab's label and call are blank, its list and grid hold no row, and no results are kept.
void verifyCheckTabEmpty(FormManager* window)
{
    QVERIFY(child<QLabel>(window, "LabelHunter")->text().isEmpty());
    QVERIFY(child<QLineEdit>(window, "TextCallHun")->text().isEmpty());
    QCOMPARE(child<QListWidget>(window, "List1")->count(), 0);
    QVERIFY(!window->ValidationResults);
    QCOMPARE(child<QTableView>(window, "DataH")->model()->rowCount(), 0);
}

} // namespace

// The converter is a room of its own that the program hands in: without it the button is
// disabled, not silent.
void TestFormManager::dbfToAdifWithoutTheConverter()
{
    // An empty opener disables the button; the scope guard puts the converter back even if a check
    // returns early, so later tests have it.
    FormManager::setDbfConversionOpener({});
    const auto restore = qScopeGuard([] { FormManager::setDbfConversionOpener(&ConvertHunterDbf); });
    FormManager* window = openWindow();
    QVERIFY(window);
    QVERIFY(!child<QAction>(window, "Toolbar2Button5")->isEnabled());
}

void TestFormManager::dbfToAdifCancelled()
{
    FormManager* window = openWindow();
    fillCheckTab(window);
    auto* button = child<QAction>(window, "Toolbar2Button5");
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("DBF > Adif"));
    // Cancel is the command's only way out short of a call.
    m_prompts->answerCancel();
    button->trigger();
    QCOMPARE(m_prompts->asked().size(), 1);
    const PromptRecord& asked = m_prompts->last();
    QCOMPARE(asked.kind, PromptRecord::Kind::InputBox);
    QCOMPARE(asked.text, QStringLiteral("Inserisci il Call dell'Hunter"));
    QCOMPARE(asked.title, Prompts::ProgramName);
    QVERIFY(asked.proposed.isEmpty());
    // The tab is emptied even though the command was cancelled.
    verifyCheckTabEmpty(window);
    // No conversion window was left shown.
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<FormConversione*>(widget) || !widget->isVisible());
}

void TestFormManager::dbfToAdifConverts()
{
    QTemporaryDir folder;
    const QString dbf = folder.filePath(QStringLiteral("hunter.dbf"));
    // The DBF is copied into a temporary folder, so the ADIF written beside it is removed with the
    // folder at the end of the test.
    QVERIFY(QFile::copy(QStringLiteral(KESTRELOG_FIXTURES_DIR "/dbf-convert/hunter-1252.dbf"), dbf));
    FormManager* window = openWindow();
    fillCheckTab(window);
    // An empty answer asks again; the call goes on as typed, lower case kept.
    m_prompts->answerText(QString());
    m_prompts->answerText(QStringLiteral("ik9hun/p"));
    m_prompts->answerText(dbf);                   // the converter's file dialog
    m_prompts->answer(Prompts::Answer::Yes);       // its confirmation
    QString callSeen;
    bool shown = false;
    // The timer fires while trigger() has the converter open, so the lambda drives it and then
    // lets it close.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<FormConversione*>(widget);
            if (!form || !form->isVisible())
                continue;
            shown = true;
            callSeen = form->TheCall;
            // Meanwhile the tab is already empty.
            verifyCheckTabEmpty(window);
            // Toolbar1Button1 comes before the mapping below, and Toolbar1Button2 after it.
            form->findChild<QAction*>(QStringLiteral("Toolbar1Button1"))->trigger();
            // Each combo is set to the DBF column of the same name in the fixture.
            const QList<QPair<const char*, const char*>> mapping = {
                {"ComboCALL", "CALLSIGN"}, {"ComboQSO_DATE", "QSODATE"}, {"ComboTIME_ON", "TIMEON"},
                {"ComboTIME_OFF", "TIMEOFF"}, {"ComboBAND", "FREQ"}, {"ComboMODE", "MODE"},
                {"ComboRST_SENT", "RSTS"}, {"ComboRST_RCVD", "RSTR"}, {"ComboQSL_SENT", "QSLS"},
                {"ComboQSL_RCVD", "QSLR"}, {"ComboQTH", "QTH"}, {"ComboNAME", "OPNAME"}, {"ComboZOL", "ZOL"}};
            for (const auto& [list, column] : mapping) {
                auto* combo = form->findChild<QComboBox*>(QLatin1String(list));
                combo->setCurrentIndex(combo->findText(QLatin1String(column)));
            }
            form->findChild<QAction*>(QStringLiteral("Toolbar1Button2"))->trigger();
            // reject() closes the converter if the conversion left it open, so trigger() returns.
            if (form->isVisible())
                form->reject();
        }
    });
    child<QAction>(window, "Toolbar2Button5")->trigger();
    QVERIFY(shown);
    QCOMPARE(callSeen, QStringLiteral("ik9hun/p"));
    const QStringList asked = m_prompts->askedTexts();
    QCOMPARE(asked.mid(0, 2), (QStringList{"Inserisci il Call dell'Hunter", "Inserisci il Call dell'Hunter"}));
    // All four queued answers were used.
    QCOMPARE(m_prompts->pending(), 0);
    // The hunter's ADIF log lies beside his dBASE log, named after the call typed.
    const QStringList written = QDir(folder.path()).entryList({QStringLiteral("*.ADI")}, QDir::Files);
    QCOMPARE(written.size(), 1);
    // The slash in "ik9hun/p" becomes an underscore in the name; compared in upper case.
    QCOMPARE(written.first().toUpper(), QStringLiteral("IK9HUN_P_ZOLH.ADI"));
    verifyCheckTabEmpty(window);
    // The converter leaves its call empty once closed; nothing was checked.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<FormConversione*>(widget))
            QVERIFY(form->TheCall.isEmpty());
    // The conversion writes an ADIF file only; no QSO is stored in the manager's logs.
    QCOMPARE(logRows("SELECT count(*) FROM tabellaqsototali"), QStringList{"0"});
}

// QTEST_MAIN creates the QApplication and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestFormManager)
#include "TestFormManager.moc"
