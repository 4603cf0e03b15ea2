/*
 * Drives the award manager's workbook paths end to end. The readers ReadExpeditionerWorkbook,
 * ReadHunterWorkbook and ReadReferenceWorkbook are called directly, and the FormManager window's
 * import, check, export and reference rebuild are run through its toolbar actions or its public
 * methods. Each test starts from fresh program databases that hold two references (init). A new
 * ScriptedPrompts queues the answer each dialog will get and records every question, so a test
 * scripts its answers before a command and compares the asked titles and texts afterwards. cleanup
 * deletes the window and fails the test if any prompt went unanswered. Stored rows are read back
 * with SQL through rows(), and exported workbooks through an openpyxl script run by readBack().
 */
#include "Database.h"
#include "DatabaseConnections.h"
#include "FormManager.h"
#include "LanguageText.h"
#include "ManagerWorkbook.h"
#include "ReferenceRebuild.h"
#include "ProgramFolder.h"
#include "RecordSet.h"
#include "ScriptedPrompts.h"
#include "ShellRecorder.h"
#include "ShortDate.h"
#include "BusyGuard.h"
#include <QCloseEvent>
#include <QSpontaneKeyEvent>
#include "ShippedSchema.h"
#include "Workbook.h"
#include "WindowRegistry.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <memory>

// Expeditioners' and hunters' logs sent as workbooks (written by openpyxl and by LibreOffice),
// read into the award manager's import and check.
class TestManagerWorkbooks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readExpeditioner_data();
    void readExpeditioner();
    void readHunter_data();
    void readHunter();
    void fileNames_data();
    void fileNames();
    void refusedFileNames_data();
    void refusedFileNames();
    void importTwiceStoresOnce();
    void checkThroughToolbar();
    void blankCallAndTimeOfDay();
    void readingShowsProgressAndRefusesClose();
    void exports();
    void validReferenceCodes_data();
    void validReferenceCodes();
    void rebuild_data();
    void rebuild();
    void rebuildKeepsOldRows_data();
    void rebuildKeepsOldRows();
    void unreadableWorkbook_data();
    void unreadableWorkbook();
    void gnumericDecimalNumbers();
    void formulasInColumnsNotRead();
    void xlsEmptyTextResults_data();
    void xlsEmptyTextResults();
    void valuesLongerThanTheirFields();

private:
    // Shows the manager and waits for its loader; a test must call this before using any control
    // of the window.
    FormManager* openWindow();

    // Queues the scripted answers and records the questions; init replaces it before each test,
    // and cleanup checks it and then releases it.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    // Set by openWindow to the window it opened; cleanup deletes the window through WindowRegistry
    // and clears this pointer, so no test sees the previous test's window.
    FormManager* m_window = nullptr;
};

namespace {

// Title that an expeditioner import's last prompt must carry.
const QString Title = QStringLiteral("Z.O.L.  Brennmoor Award");

QString fixture(const QString& name)
{
    // KESTRELOG_FIXTURES_DIR is a string literal that is joined at compile time, so
    // fixture("x.xls") gives <fixtures>/manager/x.xls.
    return QStringLiteral(KESTRELOG_FIXTURES_DIR "/manager/") + name;
}

// A fixture of the workbook readers' own.
QString readerFixture(const QString& name)
{
    // The name carries its own subfolder, as in "workbooks/gnumeric-bands.xlsx" or
    // "xls/lo-if.xls".
    return QStringLiteral(KESTRELOG_FIXTURES_DIR "/") + name;
}

// The bands of the Gnumeric log, row after row.
const QStringList GnumericBands{"14.2", "7.1", "21.3", "3.7", "1.84", "50.15", "0.7", "0.23",
                                "2.2",  "0.13", "0.6", "0.33", "0.5", "20",   "1.25"};

// Looks up a control by object name; a missing one is named in a warning and comes back null, so
// the log says which control was absent before the caller dereferences it.
template <class T>
T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

// Runs a query on the logs connection and gives each record as its column texts joined by '|', so
// a record holding QX1ABC and 51 gives "QX1ABC|51". A null set or an empty one gives an empty
// list, because the loop runs only while moveFirst or moveNext succeeds.
QStringList rows(const QString& sql)
{
    QStringList result;
    const auto set = LogsConnection().query(sql);
    for (bool more = set && set->moveFirst(); more; more = set->moveNext()) {
        QStringList values;
        for (int c = 0; c < set->columnCount(); ++c)
            values << set->text(c);
        result << values.join('|');
    }
    return result;
}

// Flattens a buffered QSO into CALL|ZOL|date|MODE|BAND|QSLR. The date is ISO and gets " HH:mm"
// only when the QSO has a valid time, so a date-only cell gives "2024-05-15" and a cell with a
// time of day gives "2024-05-12 14:20".
QString row(const QsoBuffer::Row& qso)
{
    const QString date = qso.QSO_DATE.toString(Qt::ISODate)
        + (qso.QSO_TIME.isValid() ? qso.QSO_TIME.toString(" HH:mm") : QString());
    return QStringList{qso.CALL, qso.ZOL, date, qso.MODE, qso.BAND, qso.QSLR}.join('|');
}

// Cells of the first sheet as openpyxl reads them: "A1" -> value (dates as "date:<iso>"),
// with "bold:A1", "format:C4" and "sheet" besides.
QJsonObject readBack(const QString& path)
{
    // Python script run through python3 -c with the workbook path as argv[1]. It prints one JSON
    // object that holds every non-empty cell of the first sheet by coordinate, together with its
    // bold flag and number format, and the sheet's title. Datetimes get a "date:" prefix, so a
    // real date can be told apart from a text that only looks like one.
    const char* const reader = R"(
import json, sys, datetime, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
out = {"sheet": sheet.title}
for row in sheet.iter_rows():
    for cell in row:
        value = cell.value
        if isinstance(value, datetime.datetime):
            value = "date:" + value.isoformat()
        if value is not None:
            out[cell.coordinate] = value
            out["bold:" + cell.coordinate] = bool(cell.font.b)
            out["format:" + cell.coordinate] = cell.number_format
print(json.dumps(out))
)";
    // The process is waited for with no time limit. A failed start, a crash or a nonzero exit
    // writes stderr to the log and returns an empty object, so each key looked up afterwards is
    // missing and its comparison fails.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(reader), path});
    if (!python.waitForFinished(-1) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

} // namespace

// Runs once for the whole run: it sets the English language base and creates the DataFiles folder
// under the program folder, and QVERIFY stops the run if mkpath fails.
void TestManagerWorkbooks::initTestCase()
{
    SetLanguageBase(LanguageBaseEnglish);
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
}

void TestManagerWorkbooks::init()
{
    // Each test gets new program databases and then the references LB0001 and LB0002, which the
    // fixture logs and the seeded activations name.
    QVERIFY(freshProgramDatabases());
    QVERIFY(ReferencesConnection().execute(
        "INSERT INTO tabellaabbazie (id_zol, nome, comune, provincia) VALUES "
        "('LB0001', 'Abbazia di Morimondo', 'Morimondo', 'MI'), ('LB0002', 'Abbazia di Chiaravalle', 'Milano', 'MI')"));
    // The old one goes first, or going it would put back the prompts it replaced.
    m_prompts.reset();
    m_prompts = std::make_unique<ScriptedPrompts>();
}

void TestManagerWorkbooks::cleanup()
{
    // The window is deleted while m_prompts is still installed, and the unexpected count is read
    // only after that.
    delete WindowRegistry::existing<FormManager>();
    m_window = nullptr;
    // A prompt raised without a scripted answer fails the test here, even when all of the test's
    // own checks passed.
    QCOMPARE(m_prompts->unexpectedCount(), 0);
    m_prompts.reset();
}

FormManager* TestManagerWorkbooks::openWindow()
{
    // ShowManager returns a reference to the manager; the test keeps its address, and cleanup
    // deletes the window.
    m_window = &FormManager::ShowManager();
    // The loader counts as finished when Timer1 has stopped, ActivationList exists and Toolbar1 is
    // enabled. If qWaitFor times out, only a warning is written and the window is returned all the
    // same.
    if (!QTest::qWaitFor([this] {
            return !m_window->findChild<QTimer*>("Timer1")->isActive() && m_window->ActivationList
                && child<QToolBar>(m_window, "Toolbar1")->isEnabled();
        }))
        qWarning("the loader did not run");
    return m_window;
}

void TestManagerWorkbooks::readExpeditioner_data()
{
    // One expeditioner log written four ways; every variant must give the same 51 QSOs with the
    // same texts.
    QTest::addColumn<QString>("file");
    QTest::newRow("openpyxl") << "qx1abc_lb0001.xlsx";
    QTest::newRow("LibreOffice") << "qx1abc_lb0001.xls";
    QTest::newRow("LibreOffice, calls by formula") << "qx1abc_lb0001-formula.xls";
    QTest::newRow("XlsxWriter, calls joined under placeholders") << "qx1abc_lb0001-placeholders.xlsx";
}

// Titles and an empty row among the first ten passed over, a plain number and a row without a
// call are no QSO, the first empty A after row 10 ends the log; texts as the cells hold them,
// a call split before any blank is removed, a date with its time of day.
void TestManagerWorkbooks::readExpeditioner()
{
    QFETCH(QString, file);
    QList<int> steps;
    // The callback collects every progress step the reader reports; the last one has to be 57 for
    // each writer.
    const ExpeditionerRead read = ReadExpeditionerWorkbook(fixture(file), "LB0001", [&](int r) { steps << r; });
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.buffer.size(), 51);
    // The first QSO keeps its leading blank and lower case and carries the 14:20 from its date
    // cell; QSLR stays empty in an expeditioner's log.
    QCOMPARE(row(read.buffer.at(0)), QStringLiteral(" ik2abc|LB0001|2024-05-12 14:20|SSB|20M|"));
    // A cell holding a date alone gives no time, so the row ends at the date.
    QCOMPARE(row(read.buffer.at(1)), QStringLiteral("IK30XY|LB0001|2024-05-15|CW|14.2|"));
    QCOMPARE(row(read.buffer.at(2)), QStringLiteral("I4AA|LB0001|2024-05-13|SSB|40|"));
    // Index 50 is the last of the 51 QSOs and is checked by its call alone.
    QCOMPARE(read.buffer.at(50).CALL, QStringLiteral("I52AA"));
    QCOMPARE(steps.last(), 57);
}

void TestManagerWorkbooks::readHunter_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("openpyxl") << "QX2ABC_ZOLH.xlsx";
    QTest::newRow("LibreOffice") << "QX2ABC_ZOLH.xls";
    QTest::newRow("LibreOffice, calls by formula") << "QX2ABC_ZOLH-formula.xls";
    QTest::newRow("XlsxWriter, calls joined under placeholders") << "QX2ABC_ZOLH-placeholders.xlsx";
}

void TestManagerWorkbooks::readHunter()
{
    QFETCH(QString, file);
    // No reference is passed here: each hunter QSO takes its reference from its own row, as the
    // differing ZOL fields of the first three QSOs show.
    const HunterRead read = ReadHunterWorkbook(fixture(file));
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.buffer.size(), 21);
    // No blank is removed anywhere, and a date keeps its time of day.
    QCOMPARE(row(read.buffer.at(0)), QStringLiteral("QX1ABC|LB0001|2024-05-12 09:15|SSB|20M|Y"));
    // Blanks and case are kept in the call and in the reference alike, and QSLR is kept as it was
    // written, the lower-case 's' included.
    QCOMPARE(row(read.buffer.at(1)), QStringLiteral(" qx1abc|lb0001 |2024-05-12|CW|40|s"));
    QCOMPARE(row(read.buffer.at(2)), QStringLiteral("QX0ABC| LB0002|2024-05-13|SSB|14.2|N"));
    // Index 20 is the last of the 21 QSOs.
    QCOMPARE(read.buffer.at(20).CALL, QStringLiteral("QX24ZZ"));
}

void TestManagerWorkbooks::fileNames_data()
{
    // The extension and the case of the name are free, a _P_ part between the call and the
    // reference is passed over, and both parts come back in upper case.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("reference");
    QTest::newRow(".xls") << "/x/QX1ABC_LB0001.xls" << "QX1ABC" << "LB0001";
    QTest::newRow(".xlsx, lower case") << "/x/qx1abc_lb0001.xlsx" << "QX1ABC" << "LB0001";
    QTest::newRow("portable") << "/x/QX1ABC_P_LB0001.XLSX" << "QX1ABC" << "LB0001";
}

// A workbook's name that gives no call or no reference is refused naming the file as chosen
// and the part that is missing, in the words of a workbook.
void TestManagerWorkbooks::refusedFileNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    // The reference must be exactly the six characters before the extension, so the "-sst" suffix
    // leaves no reference and the name is refused.
    QTest::newRow("no reference before .xlsx")
        << "/x/T3ABC_LB0001-sst.xlsx"
        << "The file name T3ABC_LB0001-sst.xlsx gives no reference: an activation workbook is named "
           "<call>_<reference>.xls or <call>_<reference>.xlsx, the reference being the six characters before "
           "the extension.";
    QTest::newRow("no call") << "/x/LB0001.xls"
                             << "The file name LB0001.xls gives no call: an activation workbook is named "
                                "<call>_<reference>.xls or <call>_<reference>.xlsx.";
}

void TestManagerWorkbooks::refusedFileNames()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    // The path is given as chosen, directory included; fileName has to hold only the name part,
    // even when the name is refused.
    const LogFileName name = ActivationWorkbookFileName(path);
    QVERIFY(!name.ok());
    QCOMPARE(name.error, message);
    QCOMPARE(name.fileName, QFileInfo(path).fileName());
}

void TestManagerWorkbooks::fileNames()
{
    QFETCH(QString, path);
    QFETCH(QString, call);
    QFETCH(QString, reference);
    // Each row must parse; the call and the reference come back in upper case whatever case the
    // path uses.
    const LogFileName name = ActivationWorkbookFileName(path);
    QVERIFY2(name.ok(), qPrintable(name.error));
    QCOMPARE(name.call, call);
    QCOMPARE(name.reference, reference);
    QCOMPARE(name.fileName, QFileInfo(path).fileName());
}

void TestManagerWorkbooks::importTwiceStoresOnce()
{
    FormManager* window = openWindow();
    // The answers are queued in the order the import asks: the file picked in its dialog, No to
    // the question whether the expeditioner is resident, Ok to the column-order notice and Yes to
    // updating the activation list.
    m_prompts->answerText(fixture("qx1abc_lb0001.xls"))
        .answer(Prompts::Answer::No)
        .answer(Prompts::Answer::Ok)
        .answer(Prompts::Answer::Yes);
    // Toolbar1Button2 starts the expeditioner import, and the first question it asks is the file
    // dialog, whose filters must admit .xlsx.
    child<QAction>(window, "Toolbar1Button2")->trigger();
    QCOMPARE(m_prompts->asked().first().title, QStringLiteral("Importa File Excel da Expeditioner"));
    QVERIFY(m_prompts->asked().first().filters.join(' ').contains("*.xlsx"));
    const QString notice = QStringLiteral("Attenzione all'ordine delle colonne nel file di Excel\r DATA - ORA - BANDA - "
                                          "MODO - CALL \rEliminare eventuali righe vuote o inutili di intestazione\r"
                                          "Verificare che la BANDA non deve contenere valori della frequenza");
    // mid(1) drops the file dialog and leaves the message texts in the order the import shows
    // them; the "\r" inside them are part of the texts.
    QCOMPARE(m_prompts->askedTexts().mid(1),
             (QStringList{QString::fromUtf8("QX1ABC  è un Expeditioner Residente?"), notice,
                          "Ci sono 51 QSOs in questo File Excel \rAggiornare la Lista delle Attivazioni?",
                          "File Excel importato con successo"}));
    QCOMPARE(m_prompts->last().title, Title);
    QCOMPARE(child<QListWidget>(window, "List1")->item(0)->text(), QStringLiteral("Archiviati  << 51  >> Qso con successo"));
    // The No answer makes the activation non-resident, and it is dated the activation's day at
    // midnight.
    QCOMPARE(rows("SELECT attivatore, data, residente FROM tabellaattivazioni"),
             QStringList{"QX1ABC|2024-05-12 00:00:00|N"});
    // A date with the time of day that its cell carries; the activation's date alone.
    QCOMPARE(rows("SELECT call_exp, call_hun, dataqso, banda, modo, id_zol FROM tabellaqsototali ORDER BY id LIMIT 2"),
             (QStringList{"QX1ABC| ik2abc|2024-05-12 14:20:00|20M|SSB|LB0001",
                          "QX1ABC|IK30XY|2024-05-15 00:00:00|14.2|CW|LB0001"}));

    // The same log from the other writer stores nothing twice.
    m_prompts->clear();
    // Decoder_ExcelEXP takes the path directly, so no file dialog is asked and no text answer is
    // queued for this run.
    m_prompts->answer(Prompts::Answer::No).answer(Prompts::Answer::Ok).answer(Prompts::Answer::Yes).answer(
        Prompts::Answer::Yes);
    window->Decoder_ExcelEXP(fixture("qx1abc_lb0001.xlsx"));
    QCOMPARE(m_prompts->askedTexts().last(), QStringLiteral("File Excel importato con successo"));
    // Zero stored and still 51 in the table: every QSO of the .xlsx log matched one already stored
    // from the .xls.
    QCOMPARE(child<QListWidget>(window, "List1")->item(0)->text(), QStringLiteral("Archiviati  << 0  >> Qso con successo"));
    QCOMPARE(rows("SELECT COUNT(*) FROM tabellaqsototali"), QStringList{"51"});
}

void TestManagerWorkbooks::checkThroughToolbar()
{
    // One activation of QX1ABC at LB0001 and one master QSO with QX2ABC on that day give the check
    // a QSO to credit.
    QVERIFY(LogsConnection().execute("INSERT INTO tabellaattivazioni (id_zol, nome, comune, attivatore, data, attivata, "
                                     "residente) VALUES ('LB0001', 'A', 'C', 'QX1ABC', '2024-05-12 00:00:00', 'Y', 'N')"));
    QVERIFY(LogsConnection().execute("INSERT INTO tabellaqsototali (call_exp, call_hun, dataqso, banda, modo, id_zol) "
                                     "VALUES ('QX1ABC', 'QX2ABC', '2024-05-12 00:00:00', '20', 'SSB', 'LB0001')"));
    // This No answers a question the window asks while it loads; clear() then resets what was
    // recorded, so the check's questions start at the front of asked().
    m_prompts->answer(Prompts::Answer::No);
    FormManager* window = openWindow();
    m_prompts->clear();
    m_prompts->answerText(fixture("QX2ABC_ZOLH.xlsx"))
        .answer(Prompts::Answer::Ok)
        .answer(Prompts::Answer::Yes)
        .answer(Prompts::Answer::No)
        .answer(Prompts::Answer::No);
    // Toolbar2Button3 checks a hunter's workbook; the two No answers at the end decline writing
    // the credit file and the file of invalid QSOs.
    child<QAction>(window, "Toolbar2Button3")->trigger();
    QCOMPARE(m_prompts->asked().first().title, QStringLiteral("Importa File Excel da Hunters (call_ZOLH.xls)"));
    QCOMPARE(m_prompts->askedTexts().mid(1),
             (QStringList{"Attenzione all'ordine delle colonne nel file di Excel\r DATA - ORA - BANDA - MODO - CALL - "
                          "ZOL - QSLR \rEliminare eventuali righe vuote o inutili di intestazione",
                          QString::fromUtf8("Ci sono  21 QSOs in questo file Hunter Adif\rControllare la validità dei QSOs?"),
                          "File Excel importato con successo",
                          "Creare i files per Accredito/Errori da inviare all'Hunter?",
                          "Creare i files per QSO non validi da inviare all'Hunter?"}));
    // The hunter's call, taken from the file name, fills both the label and the call field.
    QCOMPARE(child<QLabel>(window, "LabelHunter")->text(), QStringLiteral("QX2ABC"));
    QCOMPARE(child<QLineEdit>(window, "TextCallHun")->text(), QStringLiteral("QX2ABC"));
    QVERIFY(window->ValidationResults);
    // One result for each QSO read: 21, the same count that readHunter gets for this log.
    QCOMPARE(window->ValidationResults->recordCount(), 21);
    window->ValidationResults->moveFirst();
    // The check's own logic decides: the first QSO is in the master table; the same QSO
    // written with blanks around its call and reference is not.
    QCOMPARE(window->ValidationResults->text("ACC"), QStringLiteral("Y"));
    window->ValidationResults->moveNext();
    QCOMPARE(window->ValidationResults->text("CALL_EXP"), QStringLiteral(" qx1abc"));
    QCOMPARE(window->ValidationResults->text("CAUSE"), QStringLiteral("Wrong_Code_Ref"));
    // Only the fixed start of the summary line is compared.
    QCOMPARE(child<QListWidget>(window, "List1")->item(0)->text().left(36),
             QStringLiteral("----- QSO Validi per Z.O.L. Award : "));
}

// A call with a leading blank is not the expeditioner's call, so the hunter who worked him
// there gets Wrong_Call_or_Date for it; the date's time of day shows in the results and is
// written after the date in the credit and error files.
void TestManagerWorkbooks::blankCallAndTimeOfDay()
{
    QVERIFY(LogsConnection().execute("INSERT INTO tabellaattivazioni (id_zol, nome, comune, attivatore, data, attivata, "
                                     "residente) VALUES ('LB0001', 'A', 'C', 'QX1ABC', '2008-03-15 00:00:00', 'Y', 'N')"));
    QVERIFY(LogsConnection().execute("INSERT INTO tabellaqsototali (call_exp, call_hun, dataqso, banda, modo, id_zol) "
                                     "VALUES ('QX1ABC', 'QX3ABC', '2008-03-15 00:00:00', '20', 'SSB', 'LB0001')"));
    m_prompts->answer(Prompts::Answer::No);
    FormManager* window = openWindow();
    m_prompts->clear();
    // The credit and error files are written into a temporary folder, under the names given as
    // text answers to their save dialogs.
    QTemporaryDir dir;
    const QString credit = dir.filePath("ACCR_QX3ABC.txt"), error = dir.filePath("ERR_QX3ABC.txt");
    // In order: Ok to the notice, Yes to the check, Ok to the success message, Yes and the path
    // for the credit file, then Yes and the path for the error file.
    m_prompts->answer(Prompts::Answer::Ok)
        .answer(Prompts::Answer::Yes)
        .answer(Prompts::Answer::Ok)
        .answer(Prompts::Answer::Yes)
        .answerText(credit)
        .answer(Prompts::Answer::Yes)
        .answerText(error);
    // ValidateHunterExcel takes the path directly, so no open dialog is asked.
    window->ValidateHunterExcel(fixture("QX3ABC_ZOLH.xlsx"));
    RecordSet& results = *window->ValidationResults;
    QCOMPARE(results.recordCount(), 2);
    results.moveFirst();
    QCOMPARE(results.text("CALL_EXP"), QStringLiteral(" QX1ABC"));
    QCOMPARE(results.text("CAUSE"), QStringLiteral("Wrong_Call_or_Date"));
    // The stored date keeps the 14:20 that its cell carried.
    QCOMPARE(results.dateTime("QSO_DATE"), QDateTime(QDate(2008, 3, 15), QTime(14, 20)));
    results.moveNext();
    QCOMPARE(results.text("CAUSE"), QStringLiteral("Passed_OK"));
    // Column 2 of the DataH grid is the QSO's date, which must show its time of day.
    const QString shown = child<QTableView>(window, "DataH")->model()->index(0, 2).data().toString();
    QVERIFY2(shown.contains("14:20"), qPrintable(shown));

    const auto fileText = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    };
    // The files write the date in the system's short form, so the expected text is built the same
    // way; the time may come out in 24-hour or 12-hour form, which is why both are accepted.
    const QString date = ShortDateText(QDate(2008, 3, 15), QLocale::system());
    for (const QString& path : {credit, error}) {
        const QString text = fileText(path);
        QVERIFY2(text.contains(date + " 14:20") || text.contains(date + " 2:20"), qPrintable(text));
    }
    // The error file keeps the call with its leading blank, as the results hold it.
    QVERIFY(fileText(error).contains(" QX1ABC"));
}

// While the workbook is read, List1 names the row reached and the window takes events; the
// user's close is refused with the window's words, and after the import List1 keeps its last
// progress line.
void TestManagerWorkbooks::readingShowsProgressAndRefusesClose()
{
    FormManager* window = openWindow();
    // Every step of the loop lets events through.
    qint64 now = 0;
    // Each reading of the fake clock advances it by 1000, so every time BusyGuard reads the clock,
    // enough time has passed to let events through.
    BusyGuard::setTimeSource([&now] { return now += 1000; });
    QStringList seen;
    QTimer watch;
    // A zero-interval timer fires on each round of events the import lets through. It acts only
    // once List1 shows the reading line, and then it stops, so the close is tried exactly once.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, window, [&] {
        QListWidget* list = child<QListWidget>(window, "List1");
        if (list->count() == 0 || !list->item(0)->text().startsWith("Attendere"))
            return;
        watch.stop();
        seen << list->item(0)->text();
        QCloseEvent close;
        // The close event is marked spontaneous, so the window treats it as a close by the user.
        // notify delivers it at once, so isAccepted afterwards tells whether the window let itself
        // be closed.
        QSpontaneKeyEvent::setSpontaneous(&close);
        QCoreApplication::instance()->notify(window, &close);
        seen << (close.isAccepted() ? "closed" : "refused");
    });
    watch.start();
    // In order: No to the resident question, Ok to the notice, Ok to the refusal shown for the
    // close, and No to updating the activation list.
    m_prompts->answer(Prompts::Answer::No)
        .answer(Prompts::Answer::Ok)
        .answer(Prompts::Answer::Ok)
        .answer(Prompts::Answer::No);
    window->Decoder_ExcelEXP(fixture("qx1abc_lb0001.xlsx"));
    // The real clock is restored before the checks, because a failing QCOMPARE returns at once and
    // would otherwise leave the fake clock in place for later tests.
    BusyGuard::setTimeSource({});
    QCOMPARE(seen.size(), 2);
    QVERIFY2(seen.first().startsWith("Attendere prego, lettura file in corso ..... "), qPrintable(seen.first()));
    QCOMPARE(seen.last(), QStringLiteral("refused"));
    // The refusal is the third question asked, after the resident question and the notice.
    QCOMPARE(m_prompts->askedTexts().at(2),
             QStringLiteral("The award manager is still at work: close it once the command has ended."));
    QVERIFY(window->isVisible());
    QListWidget* list = child<QListWidget>(window, "List1");
    QCOMPARE(list->count(), 1);
    // The line keeps 57, the last row reached, which is the same as the last progress step in
    // readExpeditioner.
    QCOMPARE(list->item(0)->text(), QStringLiteral("Attendere prego, lettura file in corso ..... 57"));
}

// Both exports read back by another reader: titles, rows, dates as dates, the first record
// current afterwards, only credited QSOs.
void TestManagerWorkbooks::exports()
{
    // LB0002 is inserted first, so A2 holding LB0001 shows that the export does not follow
    // insertion order.
    for (const char* reference : {"LB0002", "LB0001"})
        QVERIFY(LogsConnection().execute("INSERT INTO tabellaattivazioni (id_zol, nome, comune, attivatore, data, "
                                         "attivata, residente) VALUES (?, 'Abbazia', 'Comune', 'QX1ABC * QX2ABC', "
                                         "'2024-05-12 10:30:00', 'Y', 'Y')",
                                         {reference}));
    QVERIFY(LogsConnection().execute("INSERT INTO tabellaqsototali (call_exp, call_hun, dataqso, banda, modo, id_zol) "
                                     "VALUES ('QX1ABC', 'QX2ABC', '2024-05-12 00:00:00', '20', 'SSB', 'LB0001')"));
    m_prompts->answer(Prompts::Answer::No);
    FormManager* window = openWindow();
    // Records the shell requests made while it lives; each export makes one, and the target of
    // that request is the workbook read back.
    ShellRecorder shell;
    auto* grid = child<QTableView>(window, "DataGrid1");
    // Row 1 is made current before the export, so the check that position 0 is current afterwards
    // shows that the export leaves the first record current.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    child<QAction>(window, "Toolbar1Button4")->trigger();
    QCOMPARE(shell.requests().size(), 1);
    QCOMPARE(window->ActivationList->absolutePosition(), 0);
    QJsonObject book = readBack(shell.requests().last().target);
    QCOMPARE(book["sheet"].toString(), QStringLiteral("Attivazioni ZOL"));
    QCOMPARE(book["A1"].toString(), QStringLiteral("Referenza"));
    QCOMPARE(book["F1"].toString(), QStringLiteral("Attivata"));
    QVERIFY(book["bold:F1"].toBool());
    QCOMPARE(book["A2"].toString(), QStringLiteral("LB0001"));
    QCOMPARE(book["D3"].toString(), QStringLiteral("QX1ABC * QX2ABC"));
    QCOMPARE(book["E2"].toString(), QStringLiteral("date:2024-05-12T10:30:00"));
    QCOMPARE(book["format:E2"].toString(), QStringLiteral("dd-mm-yyyy"));
    // No seventh column and no fourth row: six columns, a title row and the two activations.
    QVERIFY(!book.contains("G1") && !book.contains("A4"));

    // A check of two QSOs, one credited.
    QTemporaryDir dir;
    // A log of two QSOs: the first matches the stored master QSO, and the second names LB0009,
    // which is not among the references, so only the first is credited.
    const QString log = dir.filePath("QX2ABC_P_ZOLH.adi");
    QFile file(log);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<EOH>\r\n<QSO_DATE:8>20240512<CALL:6>QX1ABC<MODE:3>SSB<BAND:3>20M<COMMENT:6>LB0001<EOR>\r\n"
               "<QSO_DATE:8>20240513<CALL:6>QX1ABC<MODE:2>CW<BAND:3>40M<COMMENT:6>LB0009<EOR>\r\n");
    file.close();
    m_prompts->answer(Prompts::Answer::Yes).answer(Prompts::Answer::No).answer(Prompts::Answer::No);
    window->ValidateHunterAdif(log);
    QCOMPARE(child<QLabel>(window, "LabelHunter")->text(), QStringLiteral("QX2ABC"));
    // Toolbar2Button4 exports the check's results for the hunter shown in LabelHunter.
    child<QAction>(window, "Toolbar2Button4")->trigger();
    QCOMPARE(shell.requests().size(), 2);
    QCOMPARE(window->ValidationResults->absolutePosition(), 0);
    book = readBack(shell.requests().last().target);
    QCOMPARE(book["sheet"].toString(), QStringLiteral("Log QSO QX2ABC"));
    QVERIFY(book["A1"].toString().startsWith("QSO Accreditati di QX2ABC   creati in data "));
    // Row 2 stays empty between the title and the headings.
    QVERIFY(!book.contains("A2"));
    QCOMPARE(book["A3"].toString(), QStringLiteral("Call Expeditioner"));
    QCOMPARE(book["G3"].toString(), QStringLiteral("QSLr"));
    QCOMPARE(book["A4"].toString(), QStringLiteral("QX1ABC"));
    QCOMPARE(book["C4"].toString(), QStringLiteral("date:2024-05-12T00:00:00"));
    QCOMPARE(book["F4"].toString(), QStringLiteral("Y"));
    // Only the credited QSO is written; the one refused for its reference is not.
    QVERIFY(!book.contains("A5"));
}

void TestManagerWorkbooks::validReferenceCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    // Either a dash after the two-letter region or, without one, a number read from the fourth
    // character; LB1000 is refused because its number there is 000.
    QTest::newRow("with dash") << "LB-0001" << true;
    QTest::newRow("without dash, number from the fourth") << "LB0001" << true;
    QTest::newRow("without dash, 000 is 0") << "LB1000" << false;
    QTest::newRow("number 0") << "LB-0000" << false;
    QTest::newRow("unknown region") << "XY-0001" << false;
    QTest::newRow("lower case") << "lb-0001" << false;
    QTest::newRow("blanks skipped") << "SD- 12" << true;
    QTest::newRow("no number") << "LB-ABCD" << false;
    QTest::newRow("too short") << "L" << false;
}

void TestManagerWorkbooks::validReferenceCodes()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(IsValidReferenceCode(code), valid);
}

void TestManagerWorkbooks::rebuild_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("openpyxl") << "references.xlsx";
    QTest::newRow("LibreOffice") << "references.xls";
    QTest::newRow("XlsxWriter, codes joined under placeholders") << "references-placeholders.xlsx";
}

void TestManagerWorkbooks::rebuild()
{
    QFETCH(QString, file);
    FormManager* window = openWindow();
    m_prompts->answerText(fixture(file));
    // Toolbar1Button3 rebuilds the references from the workbook picked in its file dialog.
    child<QAction>(window, "Toolbar1Button3")->trigger();
    QCOMPARE(m_prompts->asked().first().title, QStringLiteral("Aggiornamento File Excel per Z.O.L."));
    // Only one message follows the file dialog: the count of references stored, six, and it is
    // shown as information.
    QCOMPARE(m_prompts->askedTexts().mid(1), QStringList{"Il Database Abbey.mdb contiene 6 Referenze"});
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Information);
    // The count of the used range's rows stays above the ready line.
    QListWidget* list = child<QListWidget>(window, "List1");
    // The first line holds the count of the used range's rows, twelve, and the third says the
    // database is ready.
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Importate 12 righe con successo"));
    QCOMPARE(list->item(2)->text(), QString::fromUtf8("Il Database Abbeys.mdb è pronto per l'utilizzo"));
    // A code with a leading blank is passed over; one with a trailing blank keeps it.
    const QStringList expected{
        "1|LB0001|Abbazia 0|XII|Localita 0|Comune 0|MI|W0|V0", "2|LB0002|Abbazia 1|XII|Localita 1|Comune 1|MI|W1|V1",
        "3|LB0003|Abbazia 2|XII|Localita 2|Comune 2|MI|W2|V2", "4|LB1000|Abbazia 4|XII|Localita 4|Comune 4|MI|W4|V4",
        "5|LB0005 |Abbazia 8|XII|Localita 8|Comune 8|MI|W8|V8", "6|LB0006|Sant'Angelo|1100||Ello|LC||"};
    // Does what rows() does, but on a given database, so the same query can run on the shared
    // connection and on a file opened separately.
    const auto referenceRows = [](Database& db) {
        QStringList result;
        const auto set = db.query("SELECT ID, id_zol, nome, secolo, localita, comune, provincia, wais, vfoa FROM "
                                  "tabellaabbazie ORDER BY ID");
        for (bool more = set && set->moveFirst(); more; more = set->moveNext()) {
            QStringList values;
            for (int c = 0; c < set->columnCount(); ++c)
                values << set->text(c);
            result << values.join('|');
        }
        return result;
    };
    // IDs are numbered from 1 in storage order, and the sixth row's missing fields come back as
    // empty texts.
    QCOMPARE(referenceRows(ReferencesConnection()), expected);
    // The imports' reference check sees the new list at once.
    QCOMPARE(LookUpActivationReference(ReferencesConnection(), "LB0006").status, ReferenceLookup::Status::Valid);
    // The connection stays open and the compacted file opens with its key alone.
    QVERIFY(ReferencesConnection().isOpen());
    // The shared connection is closed while two separate objects open the file, and it is reopened
    // at the end for the tests that follow.
    ReferencesConnection().close();
    QCOMPARE(QFileInfo(ReferencesDatabasePath()).fileName(), QStringLiteral("abbeys.mdb"));
    {
        Database plain;
        // Without the key the file does not open; with DatabasePassword it opens and holds the
        // same rows.
        QVERIFY(!plain.open(ReferencesDatabasePath(), QString()));
        Database keyed;
        QVERIFY2(keyed.open(ReferencesDatabasePath(), DatabasePassword()), qPrintable(keyed.lastError()));
        QCOMPARE(referenceRows(keyed), expected);
    }
    QVERIFY(ReferencesConnection().reopen());
}

void TestManagerWorkbooks::rebuildKeepsOldRows_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    // Both messages are compared by their start only.
    const QString unread = QStringLiteral("The workbook could not be read; the references were left as they were.\r");
    QTest::newRow("missing") << "/nonexistent/references.xls" << unread;
    QTest::newRow("truncated") << KESTRELOG_FIXTURES_DIR "/workbooks/truncated.xlsx" << unread;
    // Reference codes by UPPER() without results: the cells read are refused, nothing is stored.
    QTest::newRow("codes by formulas without results")
        << KESTRELOG_FIXTURES_DIR "/workbooks/openpyxl-reference-codes.xlsx" << unread;
    const QString none = QStringLiteral("The workbook holds no valid reference in its first column; the references "
                                        "were left as they were.");
    QTest::newRow("no reference in column A") << fixture("QX2ABC_ZOLH.xlsx") << none;
    // Formulas whose results cannot be told, in columns that the rebuild does not reach (no
    // code in column A): they refuse nothing, and the file gives no reference.
    QTest::newRow("LibreOffice's 0 for formulas filled down, not read")
        << KESTRELOG_FIXTURES_DIR "/xls/lo-lookups.xls" << none;
    QTest::newRow("XlsxWriter's placeholders, not read")
        << KESTRELOG_FIXTURES_DIR "/workbooks/xlsxwriter-other.xlsx" << none;
    QTest::newRow("xlwt's empty texts for IF, VLOOKUP and SUM, not read")
        << KESTRELOG_FIXTURES_DIR "/xls/xlwt-lookups.xls" << none;
}

void TestManagerWorkbooks::rebuildKeepsOldRows()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    FormManager* window = openWindow();
    // The toolbar's file dialog is cancelled, which gives one prompt and reads nothing; the path
    // is then handed to UpdateAbbeysFromExcel directly.
    m_prompts->answerCancel();
    child<QAction>(window, "Toolbar1Button3")->trigger();
    QCOMPARE(m_prompts->asked().size(), 1);
    window->UpdateAbbeysFromExcel(path);
    // The second prompt is the refusal, and its start must match the row's message.
    QCOMPARE(m_prompts->asked().size(), 2);
    QVERIFY2(m_prompts->last().text.startsWith(message), qPrintable(m_prompts->last().text));
    const auto set = ReferencesConnection().query("SELECT id_zol FROM tabellaabbazie ORDER BY ID");
    QVERIFY(set);
    // Still the two references from init, so a failed rebuild leaves the table as it was and
    // Toolbar1 usable again.
    QCOMPARE(set->recordCount(), 2);
    QVERIFY(child<QToolBar>(window, "Toolbar1")->isEnabled());
}

void TestManagerWorkbooks::unreadableWorkbook_data()
{
    QTest::addColumn<QString>("content"); // a fixture of the reader's, or text
    QTest::addColumn<bool>("refused");     // else its formulas stand where the logs read nothing
    QTest::newRow("truncated") << "workbooks/truncated.xlsx" << true;
    // An empty content means a plain semicolon text is written under each workbook name, so the
    // file is no workbook at all.
    QTest::newRow("no workbook at all") << "" << true;
    // A column filled down with UPPER(), IF, VLOOKUP ...: LibreOffice's 0 for each text, in the
    // CALL column too.
    QTest::newRow("shared formulas stored as 0") << "xls/lo-lookups.xls" << true;
    // LibreOffice re-saving a log it did not calculate, xlwt's empty text for every result,
    // XlsxWriter's and pandas' placeholders, openpyxl's formulas without values: in rows without
    // a date, where only the CALL column is read, they refuse nothing.
    QTest::newRow("formula results not calculated") << "xls/lo-other.xls" << false;
    QTest::newRow("xlwt, IF, VLOOKUP and SUM stored as empty texts") << "xls/xlwt-lookups.xls" << false;
    QTest::newRow("placeholders") << "workbooks/xlsxwriter-other.xlsx" << false;
    QTest::newRow("pandas, UPPER() with placeholders") << "workbooks/pandas-upper.xlsx" << false;
    QTest::newRow("openpyxl, UPPER() without values") << "workbooks/openpyxl-upper.xlsx" << false;
}

// Its own message, never "too few QSOs", and nothing stored; a file whose unreadable cells are
// not read gets the words of a log without QSOs.
void TestManagerWorkbooks::unreadableWorkbook()
{
    QFETCH(QString, content);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    // Both names parse, a call with a reference for the expeditioner and a call with ZOLH for the
    // hunter, so any failure comes from the content.
    const QString expeditioner = dir.filePath("qx1abc_lb0001.xlsx"), hunter = dir.filePath("QX2ABC_ZOLH.xls");
    for (const QString& path : {expeditioner, hunter}) {
        if (content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("DATA;ORA;BANDA\n12/05/2024;10:00;20\n");
        } else {
            QVERIFY(QFile::copy(QStringLiteral(KESTRELOG_FIXTURES_DIR "/") + content, path));
        }
    }
    FormManager* window = openWindow();
    // No answers the resident question, and Ok answers the message that ends the import.
    m_prompts->answer(Prompts::Answer::No).answer(Prompts::Answer::Ok);
    window->Decoder_ExcelEXP(expeditioner);
    const QString imported = refused ? QStringLiteral("The workbook could not be read; nothing was imported.\r")
                                     : QString::fromUtf8("Il numero di QSOs non è sufficente per l'attivazione");
    QVERIFY2(m_prompts->last().text.startsWith(imported), qPrintable(m_prompts->last().text));
    m_prompts->answer(Prompts::Answer::Ok);
    window->ValidateHunterExcel(hunter);
    // The check's refusal has its own wording, distinct from the import's.
    const QString checked = refused ? QStringLiteral("The workbook could not be read; nothing was checked.\r")
                                    : QStringLiteral("Il File non contiene QSO validi!");
    QVERIFY2(m_prompts->last().text.startsWith(checked), qPrintable(m_prompts->last().text));
    // Neither path stored a QSO or an activation, and the check kept no results.
    QCOMPARE(rows("SELECT COUNT(*) FROM tabellaqsototali"), QStringList{"0"});
    QCOMPARE(rows("SELECT COUNT(*) FROM tabellaattivazioni"), QStringList{"0"});
    QVERIFY(!window->ValidationResults);
}

// Gnumeric writes 14.2 into an .xlsx as 14.1999999999999999998: every path of the manager keeps
// the band as the sheet shows it, and no band is lost.
void TestManagerWorkbooks::gnumericDecimalNumbers()
{
    QTemporaryDir dir;
    const QString log = dir.filePath("QX1ABC_LB0001.xlsx");
    // Copied under a name that parses as call QX1ABC and reference LB0001, since the fixture's own
    // name gives neither.
    QVERIFY(QFile::copy(readerFixture("workbooks/gnumeric-bands.xlsx"), log));
    FormManager* window = openWindow();
    m_prompts->answer(Prompts::Answer::No).answer(Prompts::Answer::Ok).answer(Prompts::Answer::Yes);
    window->Decoder_ExcelEXP(log);
    QCOMPARE(m_prompts->askedTexts().last(), QStringLiteral("File Excel importato con successo"));
    // All 52 QSOs are stored; a band misread would not drop a row.
    QCOMPARE(child<QListWidget>(window, "List1")->item(0)->text(), QStringLiteral("Archiviati  << 52  >> Qso con successo"));
    const QStringList bands = rows("SELECT banda FROM tabellaqsototali ORDER BY id");
    QCOMPARE(bands.size(), 52);
    // 52 rows over 15 bands: row i has band i mod 15, so row 15 is 14.2 again and row 51 is 2.2.
    for (int i = 0; i < bands.size(); ++i)
        QCOMPARE(bands[i], GnumericBands[i % GnumericBands.size()]);

    // The same file read as a hunter's log must give the same bands in the same order.
    const HunterRead hunter = ReadHunterWorkbook(log);
    QVERIFY2(hunter.ok(), qPrintable(hunter.error));
    QCOMPARE(hunter.buffer.size(), 52);
    for (qint64 i = 0; i < hunter.buffer.size(); ++i)
        QCOMPARE(hunter.buffer.at(i).BAND, GnumericBands[int(i) % GnumericBands.size()]);

    m_prompts->clear();
    window->UpdateAbbeysFromExcel(readerFixture("workbooks/gnumeric-references.xlsx"));
    // Five references stored; their number columns come back as the sheet shows them, such as 14.2
    // and 0.23.
    QCOMPARE(m_prompts->last().text, QStringLiteral("Il Database Abbey.mdb contiene 5 Referenze"));
    QStringList references;
    const auto set = ReferencesConnection().query("SELECT id_zol, secolo, wais, vfoa FROM tabellaabbazie ORDER BY ID");
    for (bool more = set && set->moveFirst(); more; more = set->moveNext())
        references << QStringList{set->text(0), set->text(1), set->text(2), set->text(3)}.join('|');
    QCOMPARE(references, (QStringList{"LB0001|12|14.2|0.7", "LB0002|13|7.1|0.23", "LB0003|14|50.15|2.2",
                                      "LB0004|15|1.84|20", "LB0005|16|0.33|1.25"}));
}

// openpyxl's =ROW()-1 in column F and =TODAY() in F1, stored without results: the expeditioner's
// import, which does not read F, takes the log; the hunter's check, which reads F as the
// reference, refuses it naming those cells; =ROW()-1 in column H refuses no reference rebuild.
void TestManagerWorkbooks::formulasInColumnsNotRead()
{
    const QString log = readerFixture("workbooks/openpyxl-row-counter.xlsx");
    // No progress callback is passed to the reader here.
    const ExpeditionerRead expeditioner = ReadExpeditionerWorkbook(log, "LB0001");
    QVERIFY2(expeditioner.ok(), qPrintable(expeditioner.error));
    QCOMPARE(expeditioner.buffer.size(), 52);
    // The last QSO, at index 51, is read with its time of day, and its reference comes from the
    // argument.
    QCOMPARE(row(expeditioner.buffer.at(51)), QStringLiteral("QX1AFF|LB0001|2024-03-01 13:57|SSB|20M|"));

    const HunterRead hunter = ReadHunterWorkbook(log);
    QVERIFY(!hunter.ok());
    QVERIFY(hunter.buffer.isEmpty());
    // The error gives the number of cells holding formulas and names them starting from F2; F1 is
    // not among those named.
    QVERIFY2(hunter.error.contains("52 cells hold formulas") && hunter.error.contains("(F2, F3, F4")
                 && !hunter.error.contains("F1,"),
             qPrintable(hunter.error));

    const ReferenceSheet references = ReadReferenceWorkbook(readerFixture("workbooks/openpyxl-reference-notes.xlsx"));
    QVERIFY2(references.ok(), qPrintable(references.error));
    // Three rows read from the reference workbook despite the formulas in column H, the last with
    // V2 as its vfoa.
    QCOMPARE(references.rows.size(), size_t(3));
    QCOMPARE(references.rows[2].vfoa, QStringLiteral("V2"));
}

// =IF(C2="40M","Y","") in the QSLR column: its empty text is the writer's, as Gnumeric and
// LibreOffice store it, and gives "N"; where LibreOffice stored 0 for it, the hunter's check
// refuses the log naming those cells, and the expeditioner's import, which does not read them,
// takes it.
void TestManagerWorkbooks::xlsEmptyTextResults_data()
{
    QTest::addColumn<QString>("file");
    // true where the file shows that the empty text is the IF's result; false where 0 was stored
    // instead.
    QTest::addColumn<bool>("proven");
    QTest::newRow("Gnumeric, BIFF8") << "gnumeric-if-biff8.xls" << true;
    QTest::newRow("Gnumeric, BIFF7") << "gnumeric-if-biff7.xls" << true;
    QTest::newRow("Gnumeric, both streams") << "gnumeric-if-dsf.xls" << true;
    QTest::newRow("Gnumeric, recalculated") << "gnumeric-if-recalc.xls" << true;
    QTest::newRow("LibreOffice, calculated") << "lo-if.xls" << true;
    QTest::newRow("LibreOffice, stored results") << "lo-if-stored.xls" << false;
}

void TestManagerWorkbooks::xlsEmptyTextResults()
{
    QFETCH(QString, file);
    QFETCH(bool, proven);
    const QString path = readerFixture("xls/" + file);
    const HunterRead hunter = ReadHunterWorkbook(path);
    if (proven) {
        QVERIFY2(hunter.ok(), qPrintable(hunter.error));
        QCOMPARE(hunter.buffer.size(), 52);
        for (qint64 i = 0; i < hunter.buffer.size(); ++i)
            QCOMPARE(hunter.buffer.at(i).QSLR, i % 4 == 0 ? QString("Y") : QString("N"));
    } else {
        QVERIFY(!hunter.ok());
        // The refusal gives the count of cells and names them from G2 on.
        QVERIFY2(hunter.error.contains("52 cells hold formulas") && hunter.error.contains("(G2, G3"),
                 qPrintable(hunter.error));
    }
    // The expeditioner's import reads all 52 QSOs in either case, since it does not read column G.
    const ExpeditionerRead expeditioner = ReadExpeditionerWorkbook(path, "LB0001");
    QVERIFY2(expeditioner.ok(), qPrintable(expeditioner.error));
    QCOMPARE(expeditioner.buffer.size(), 52);
}

// A value longer than the field that keeps it is never stored empty: the log is refused naming
// its cells.
void TestManagerWorkbooks::valuesLongerThanTheirFields()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("QX1ABC_LB0001.xlsx");
    {
        // Rows and columns start at 0, so r == 3 in column 2 is cell C4; A holds the date, C the
        // band, D the mode, E the call and F the reference.
        Workbook book(path);
        WorkbookStyle date;
        date.numberFormat = QStringLiteral("dd/mm/yyyy hh:mm");
        QVERIFY(book.addSheet("Log"));
        for (int r = 0; r < 52; ++r) {
            // Minute r gives each row its own time, from 08:00 to 08:51.
            QVERIFY(book.writeDateTime(r, 0, QDateTime(QDate(2024, 3, 1), QTime(8, r)), date));
            // Three values too long for their fields: 14.200 in C4, PSK125 in D8 and a reference
            // with a note in F10.
            QVERIFY(book.writeText(r, 2, r == 3 ? QStringLiteral("14.200") : QStringLiteral("20M")));
            QVERIFY(book.writeText(r, 3, r == 7 ? QStringLiteral("PSK125") : QStringLiteral("SSB")));
            QVERIFY(book.writeText(r, 4, QStringLiteral("QX%1ABC").arg(r)));
            QVERIFY(book.writeText(r, 5, r == 9 ? QStringLiteral("LB0001 (abbey)") : QStringLiteral("LB0001")));
        }
        QVERIFY(book.close());
    }
    const ExpeditionerRead expeditioner = ReadExpeditionerWorkbook(path, "LB0001");
    QVERIFY(!expeditioner.ok());
    QVERIFY(expeditioner.buffer.isEmpty());
    // The error names the file's path and C4 and D8, but not F10, since the expeditioner's read
    // takes its reference from the argument and not from column F.
    QVERIFY2(expeditioner.error.contains(path) && expeditioner.error.contains("C4, D8")
                 && !expeditioner.error.contains("F10"),
             qPrintable(expeditioner.error));
    const HunterRead hunter = ReadHunterWorkbook(path);
    QVERIFY(!hunter.ok());
    // The hunter's read takes each reference from column F, so F10 is named as well.
    QVERIFY2(hunter.error.contains("C4, D8, F10"), qPrintable(hunter.error));

    FormManager* window = openWindow();
    m_prompts->answer(Prompts::Answer::No).answer(Prompts::Answer::Ok).answer(Prompts::Answer::Ok);
    window->Decoder_ExcelEXP(path);
    // The window shows the same cells, never reaches the success message, and stores no QSO.
    QVERIFY2(m_prompts->last().text.contains("C4, D8"), qPrintable(m_prompts->last().text));
    QVERIFY(!m_prompts->askedTexts().contains("File Excel importato con successo"));
    QCOMPARE(rows("SELECT COUNT(*) FROM tabellaqsototali"), QStringList{"0"});
}

QTEST_MAIN(TestManagerWorkbooks)
#include "TestManagerWorkbooks.moc"
