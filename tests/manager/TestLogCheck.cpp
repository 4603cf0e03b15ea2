/*
 * Tests the checking of hunter and SWL logs against two SQLite-style databases built in a
 * temporary folder: one holds references, the other holds activations and master QSOs.
 * initTestCase seeds both databases once. The other slots then use the same connections and files.
 * The slots cover single-QSO decisions, reading ADIF files into buffers, whole-log checks that
 * fill a results record set, and writing the credit and error text files. They also cover failures
 * when a table cannot be read, the yield callback between blocks of QSOs, and the indexes that the
 * lookup queries rely on.
 */
#include "CreditFiles.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "LogCheck.h"
#include "RecordSet.h"
#include "ShippedSchema.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The checks of hunters' and listeners' logs and the files they write, over a small award.
class TestLogCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void hunterDecisions_data();
    void hunterDecisions();
    void swlDecisions_data();
    void swlDecisions();
    void hunterFileWithEveryCause();
    void swlFile();
    void goldenFiles();
    void lookupThatCannotRun();
    void yieldsWithoutARead();
    void lookupsUseIndexes_data();
    void lookupsUseIndexes();

private:
    QString writeFile(const QString& name, const QString& text);

    // Holds both database files and every file the tests write. QTemporaryDir deletes it when the
    // test object is destroyed.
    QTemporaryDir m_dir;
    // m_logs is opened on the zoldb schema (activations and master QSOs) and m_refs on the abbeys
    // schema (reference list). They stay open for every slot after initTestCase.
    std::unique_ptr<Database> m_logs, m_refs;
};

namespace {

// Builds one ADIF field as "<TAG:length>value". The length is QString::size, so field("CALL",
// "QX1ABC") gives "<CALL:6>QX1ABC".
QString field(const char* tag, const QString& value)
{
    return QStringLiteral("<%1:%2>%3").arg(QLatin1String(tag)).arg(value.size()).arg(value);
}

// Every record has the same date 2024-05-12, SSB and 20M, and carries the reference in COMMENT.
// Extra fields go just before <EOR>.
QString record(const QString& call, const QString& reference, const QString& extra = QString())
{
    return field("QSO_DATE", "20240512") + field("TIME_ON", "1000") + field("CALL", call) + field("MODE", "SSB")
        + field("BAND", "20M") + field("COMMENT", reference) + extra + "<EOR>\r\n";
}

} // namespace

void TestLogCheck::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString logs = m_dir.filePath("zoldb.mdb"), refs = m_dir.filePath("abbeys.mdb");
    QVERIFY(makeDatabase(logs, "zoldb.sql") && makeDatabase(refs, "abbeys.sql"));
    m_logs = std::make_unique<Database>();
    m_refs = std::make_unique<Database>();
    QVERIFY(m_logs->open(logs, DatabasePassword()) && m_refs->open(refs, DatabasePassword()));
    // LB0003 is marked deleted in its name but stays in the table, and LB0006 is absent. LB0007
    // has no activation row, which makes it the not-yet-validated case.
    QVERIFY(m_refs->execute("INSERT INTO tabellaabbazie (id_zol, nome) VALUES ('LB0001', 'A'), ('LB0002', 'B'), "
                            "('LB0003', 'C (DELETED)'), ('LB0004', 'D'), ('LB0005', 'E'), ('LB0007', 'G')"));
    // LB0003 has attivata 'N' but still has a row. LB0005's activator is a two-call list, which
    // the D2/S2 rows expect never to match as resident.
    QVERIFY(m_logs->execute(
        "INSERT INTO tabellaattivazioni (id_zol, attivatore, attivata, residente) VALUES "
        "('LB0001', 'QX1ABC', 'Y', 'N'), ('LB0002', 'QX2ABC', 'Y', 'N'), ('LB0003', 'QX3ABC', 'N', 'N'), "
        "('LB0004', 'QX4ABC', 'Y', 'Y'), ('LB0005', 'QX5ABC * QX6ABC', 'Y', 'Y')"));
    // Every master QSO is for IK1HUN. The LB0001 one has a different date, band and mode, so D1
    // must match without those. LB0007 has a master QSO but no activation.
    QVERIFY(m_logs->execute(
        "INSERT INTO tabellaqsototali (call_exp, call_hun, dataqso, banda, modo, id_zol) VALUES "
        "('QX1ABC', 'IK1HUN', '2023-01-01 00:00:00', '80', 'CW', 'LB0001'), "
        "('QX2ABC', 'IK1HUN', '2024-05-12 00:00:00', '20', 'SSB', 'LB0002'), "
        "('QX3ABC', 'IK1HUN', '2024-05-12 00:00:00', '20', 'SSB', 'LB0003'), "
        "('QX7ABC', 'IK1HUN', '2024-05-12 00:00:00', '20', 'SSB', 'LB0007')"));
}

// Returns an empty path if the file cannot be opened. The text is written as Latin-1, so 'Ø'
// becomes the single byte 0xD8.
QString TestLogCheck::writeFile(const QString& name, const QString& text)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(text.toLatin1());
    return path;
}

void TestLogCheck::hunterDecisions_data()
{
    QTest::addColumn<QString>("hunter");
    QTest::addColumn<QString>("expeditioner");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("cause");
    QTest::newRow("D1 master QSO, other date, band and mode") << "IK1HUN" << "QX1ABC" << "LB0001" << "Passed_OK";
    QTest::newRow("D1 without regard to case") << "ik1hun" << "qx1abc" << "lb0001" << "Passed_OK";
    QTest::newRow("D2 resident, no master QSO") << "IK9HUN" << "QX4ABC" << "LB0004" << "Passed_OK";
    // QX5ABC is the first call of LB0005's two-call activator list, yet the expected cause is
    // still Not_In_Log.
    QTest::newRow("D2 never for a list of two") << "IK9HUN" << "QX5ABC" << "LB0005" << "Not_In_Log";
    QTest::newRow("D3 unknown reference") << "IK1HUN" << "QX1ABC" << "LB9999" << "Wrong_Code_Ref";
    QTest::newRow("D3 no reference") << "IK1HUN" << "QX1ABC" << "" << "Wrong_Code_Ref";
    // LB0003 counts as known and has an activation row. IK1HUN has a master QSO there with QX3ABC,
    // not QX9ABC, so the cause is Wrong_Call_or_Date. This also shows that D4 looks only for a
    // row, not for attivata 'Y'.
    QTest::newRow("D3 a withdrawn reference is known") << "IK1HUN" << "QX9ABC" << "LB0003" << "Wrong_Call_or_Date";
    // IK1HUN has a master QSO at LB0007, yet the missing activation decides first, so D4 is
    // checked before D5.
    QTest::newRow("D4 before D5") << "IK1HUN" << "QX9ABC" << "LB0007" << "RefZol_Not_Yet_Validate_From_Manager";
    QTest::newRow("D5 hunter there with another expeditioner") << "IK1HUN" << "QX9ABC" << "LB0002"
                                                                << "Wrong_Call_or_Date";
    // IK1HUN has no master QSO at LB0004, and QX1ABC is not its resident.
    QTest::newRow("D6 nothing holds") << "IK1HUN" << "QX1ABC" << "LB0004" << "Not_In_Log";
}

void TestLogCheck::hunterDecisions()
{
    QFETCH(QString, hunter);
    QFETCH(QString, expeditioner);
    QFETCH(QString, reference);
    QFETCH(QString, cause);
    LogCheckLookups lookups(*m_logs, *m_refs);
    // The last field is the QSL-received flag. It is irrelevant to the cause.
    QsoBuffer::Row qso{expeditioner, reference, QDate(2024, 5, 12), "SSB", "20", "N"};
    // An empty optional means the lookups could not run. "<failed>" turns that into a readable
    // mismatch.
    QCOMPARE(DecideHunterQso(lookups, hunter, qso).value_or("<failed>"), cause);
}

void TestLogCheck::swlDecisions_data()
{
    QTest::addColumn<QString>("expeditioner");
    QTest::addColumn<QString>("hunter");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("cause");
    QTest::newRow("S1 heard QSO in the master table") << "QX1ABC" << "IK1HUN" << "LB0001" << "Passed_OK";
    QTest::newRow("S2 resident, whoever the hunter") << "QX4ABC" << "IK7ZZZ" << "LB0004" << "Passed_OK";
    // QX6ABC is the second call of the LB0005 list, and the cause carries the hunter's call in
    // parentheses.
    QTest::newRow("S2 never for a list of two") << "QX6ABC" << "IK7ZZZ" << "LB0005" << "Not_In_Log (IK7ZZZ)";
    QTest::newRow("S3 unknown reference") << "QX1ABC" << "IK1HUN" << "XX0000" << "Wrong_Code_Ref";
    QTest::newRow("S4 not activated") << "QX7ABC" << "IK5HUN" << "LB0007" << "RefZol_Not_Yet_Validate_From_Manager";
    QTest::newRow("S5 another hunter") << "QX1ABC" << "IK2HUN" << "LB0001" << "Not_In_Log (IK2HUN)";
    // The same QSO that gives Wrong_Call_or_Date for a hunter is plain Not_In_Log for a listener.
    QTest::newRow("S5 no step like D5") << "QX9ABC" << "IK1HUN" << "LB0002" << "Not_In_Log (IK1HUN)";
}

void TestLogCheck::swlDecisions()
{
    QFETCH(QString, expeditioner);
    QFETCH(QString, hunter);
    QFETCH(QString, reference);
    QFETCH(QString, cause);
    LogCheckLookups lookups(*m_logs, *m_refs);
    const SwlQso qso{expeditioner, hunter, reference, QDate(2024, 5, 12), "SSB", "20", "N"};
    QCOMPARE(DecideSwlQso(lookups, qso).value_or("<failed>"), cause);
}

void TestLogCheck::hunterFileWithEveryCause()
{
    // Covers prefixes and suffixes that are stripped ("QX1ABC/P" and "I/QX4ABC" become the base
    // call), QSL_RCVD "S" read as Y, and header text before <EOH>. The last record has lowercase
    // tags and values, no MODE, and FREQ 14.200 instead of BAND, which gives band 20, an empty
    // mode and uppercase fields.
    const QString text = "Hunter log <EOH>\r\n" + record("QX1ABC/P", "LB0001", field("QSL_RCVD", "Y"))
        + record("I/QX4ABC", "LB0004") + record("QX1ABC", "LB9999", field("QSL_RCVD", "S"))
        + record("QX9ABC", "LB0007") + record("QX9ABC", "LB0002") + record("QX1ABC", "LB0004")
        + field("CALL", "QX1ABC") + field("QSO_DATE", "20241301") + "<EOR>\r\n" // no valid date: not checked
        + "<call:6>qx1abc<qso_date:8>20240512<freq:6>14.200<comment:6>lb0001<eor>\r\n";
    const HunterRead read = ReadHunterAdif(writeFile("IK1HUN_ZOLH.ADI", text));
    QVERIFY(read.ok());
    // Eight records are written and seven are read, because the one dated month 13 is dropped.
    QCOMPARE(read.buffer.size(), 7);
    const auto results = NewValidationResults();
    const CheckResult checked = CheckHunterLog(*m_logs, *m_refs, "IK1HUN", read.buffer, *results);
    QVERIFY2(checked.ok(), qPrintable(checked.error));
    QCOMPARE(checked.total, 7);
    // Three QSOs are credited: QX1ABC/P at LB0001, the resident QX4ABC at LB0004, and the
    // lowercase LB0001 record.
    QCOMPARE(checked.credited, 3);
    QCOMPARE(checked.rejected, 4);
    QStringList rows;
    // Flattens each result row as "|"-joined column texts. The date appears as ISO text, followed
    // by the accepted flag and then QslR.
    for (qint64 i = 0; i < results->recordCount(); ++i) {
        QStringList values;
        for (int c = 0; c < results->columnCount(); ++c)
            values << results->recordAt(i).text(c);
        rows << values.join('|');
    }
    QCOMPARE(rows, (QStringList{
                       "QX1ABC|LB0001|2024-05-12|SSB|20|Y|Y|Passed_OK",
                       "QX4ABC|LB0004|2024-05-12|SSB|20|Y|N|Passed_OK",
                       "QX1ABC|LB9999|2024-05-12|SSB|20|N|Y|Wrong_Code_Ref",
                       "QX9ABC|LB0007|2024-05-12|SSB|20|N|N|RefZol_Not_Yet_Validate_From_Manager",
                       "QX9ABC|LB0002|2024-05-12|SSB|20|N|N|Wrong_Call_or_Date",
                       "QX1ABC|LB0004|2024-05-12|SSB|20|N|N|Not_In_Log",
                       "QX1ABC|LB0001|2024-05-12||20|Y|N|Passed_OK",
                   }));
}

void TestLogCheck::swlFile()
{
    // The records with an empty WKD and with no WKD are not read, leaving two. "IK1HUN/P" is
    // stored as IK1HUN, and the 0xD8 byte of QXØABC comes back as QX0ABC.
    const QString text = "<EOH>" + record("QX1ABC", "LB0001", field("WKD", "IK1HUN/P") + field("QSL_RCVD", "Y"))
        + record("QX1ABC", "LB0001", "<WKD:0>") + record("QX1ABC", "LB0001")
        + record(QString::fromUtf8("QXØABC"), "LB0001", field("WKD", "I/IK2HUN"));
    const SwlRead read = ReadSwlAdif(writeFile("IK9SWL_ZOLSWL.ADI", text));
    QCOMPARE(read.buffer.size(), 2);
    QCOMPARE(read.buffer.rows().at(0).CALLhunter, QStringLiteral("IK1HUN"));
    QCOMPARE(read.buffer.rows().at(1).CALLexp, QStringLiteral("QX0ABC"));
    const auto results = NewValidationResults();
    const CheckResult checked = CheckSwlLog(*m_logs, *m_refs, read.buffer, *results);
    // Only the first QSO is credited. "I/IK2HUN" becomes IK2HUN, who has no master QSO with
    // QX1ABC.
    QCOMPARE(checked.credited, 1);
    QCOMPARE(results->recordAt(1).text("CAUSE"), QStringLiteral("Not_In_Log (IK2HUN)"));
    QCOMPARE(results->recordAt(1).text("CALL_EXP"), QStringLiteral("QX0ABC"));
    QCOMPARE(results->recordAt(0).text("QslR"), QStringLiteral("Y"));
}

void TestLogCheck::goldenFiles()
{
    // Builds the results by hand so the output files can be compared byte for byte.
    RecordSet results(ValidationColumns::Names);
    QVERIFY(results.appendRecord({"QX1ABC", "LB0001", QDate(2024, 5, 12), "SSB", "20", "Y", "N", "Passed_OK"}));
    QVERIFY(results.appendRecord({QString::fromUtf8("LÈ0001"), QString::fromUtf8("LÈ0001"), QDate(2024, 5, 13), "CW",
                                  "40", "N", "N", "Wrong_Code_Ref"}));
    QVERIFY(results.appendRecord({"QX1ABCDEFGHIJKLMNOPQRSTU", "LB0002", QDate(2024, 12, 1), "SSB", "20", "Y", "Y",
                                  "Passed_OK"}));
    QVERIFY(results.appendRecord({"QX2ABC", "LB00020", QDate(2024, 1, 2), "SSB", "20", "N", "N", ""}));
    results.moveLast();
    const QLocale italian(QLocale::Italian, QLocale::Italy);

    const QString credit = m_dir.filePath("ACCR_IK1HUN.txt");
    // An empty return means success. Only rows with the accepted flag Y are written. The columns
    // are padded to 20, 15, 6 and 3 characters, and each line ends in CRLF. Longer values are not
    // cut, so the 24-character call is written whole. The Italian locale gives dates as
    // dd/MM/yyyy.
    QVERIFY(WriteCheckFile(credit, CreditFileLines(results, italian)).isEmpty());
    QFile file(credit);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(),
             QByteArray("CALL EXP            \tQSO_DATE       \tZOL   \tACC\r\n"
                        "QX1ABC              \t12/05/2024     \tLB0001\tY  \r\n"
                        "QX1ABCDEFGHIJKLMNOPQRSTU\t01/12/2024     \tLB0002\tY  \r\n"));
    QCOMPARE(results.absolutePosition(), 0);

    const QString errors = m_dir.filePath("ERR_IK1HUN.txt");
    // Rows with the accepted flag N are written with the cause after the ZOL column. 'È' is
    // written as the Latin-1 byte 0xC8, and "LB00020" overruns its six-character column. An empty
    // cause leaves a trailing tab.
    QVERIFY(WriteCheckFile(errors, ErrorFileLines(results, italian)).isEmpty());
    QFile errorFile(errors);
    QVERIFY(errorFile.open(QIODevice::ReadOnly));
    QCOMPARE(errorFile.readAll(),
             QByteArray("CALL EXP            \tQSO_DATE       \tZOL   \r\n"
                        "L\xC8" "0001              \t13/05/2024     \tL\xC8" "0001\tWrong_Code_Ref\r\n"
                        "QX2ABC              \t02/01/2024     \tLB00020\t\r\n"));

    // A file that cannot be written names its path.
    const QString blocked = m_dir.filePath("missing-folder/ACCR_X.txt");
    // On failure the returned message contains the path that could not be written.
    QVERIFY(WriteCheckFile(blocked, CreditFileLines(results, italian)).contains(blocked));
    // Each '/' or '.' in a call becomes '_', so "../x" gives "ERR____x.txt" and cannot leave the
    // folder.
    QCOMPARE(CreditFileName("I/QX1ABC"), QStringLiteral("ACCR_I_QX1ABC.txt"));
    QCOMPARE(ErrorFileName(""), QStringLiteral("ERR_.txt"));
    QCOMPARE(ErrorFileName("../x"), QStringLiteral("ERR____x.txt"));
}

void TestLogCheck::lookupThatCannotRun()
{
    // Uses its own reference database so that m_refs stays intact for the other slots.
    const QString path = m_dir.filePath("spare.mdb");
    QVERIFY(makeDatabase(path, "abbeys.sql"));
    Database refs;
    QVERIFY(refs.open(path, DatabasePassword()));
    QsoBuffer buffer;
    buffer.append("QX9ABC", "LB0001", QDate(2024, 5, 12), "SSB", "20", "N");
    buffer.append("QX1ABC", "LB0001", QDate(2024, 5, 12), "SSB", "20", "N");
    // Gone while closed: the reference table cannot be read, so nothing is decided.
    refs.close();
    QVERIFY(QFile::remove(path));
    auto results = NewValidationResults();
    // Expected to report failure and append no result rows rather than partial ones.
    CheckResult checked = CheckHunterLog(*m_logs, refs, "IK1HUN", buffer, *results);
    QVERIFY(!checked.ok());
    QCOMPARE(results->recordCount(), 0);

    // The file is recreated and reopened, and then its table is dropped, so the error text must
    // name the missing table.
    QVERIFY(makeDatabase(path, "abbeys.sql"));
    QVERIFY(refs.reopen());
    QVERIFY(refs.execute("DROP TABLE tabellaabbazie"));
    checked = CheckHunterLog(*m_logs, refs, "IK1HUN", buffer, *results);
    QVERIFY(checked.error.contains("tabellaabbazie"));
    QCOMPARE(checked.credited + checked.rejected, 0);
}

// The lookups share one read of the files between yields; what runs at a yield (a save in
// another window, another program's write) finds none of it open.
void TestLogCheck::yieldsWithoutARead()
{
    // None of the 150 calls has a master QSO at LB0001 (IK1HUN's is with QX1ABC), so every QSO is
    // rejected.
    QsoBuffer buffer;
    for (int i = 0; i < 150; ++i)
        buffer.append(QStringLiteral("QX%1ZZZ").arg(i), "LB0001", QDate(2024, 5, 12), "SSB", "20", "N");
    // A second connection to the logs file with zero busy timeout: any lock still held at a yield
    // makes its write fail at once.
    Database other;
    QVERIFY(other.open(m_logs->path(), DatabasePassword()));
    other.setBusyTimeout(0);
    int steps = 0, heldAtStep = 0, refusedWrites = 0;
    const auto results = NewValidationResults();
    const CheckResult checked = CheckHunterLog(*m_logs, *m_refs, "IK1HUN", buffer, *results, [&] {
        ++steps;
        heldAtStep += m_logs->inTransaction() || m_refs->inTransaction();
        // The update writes a column to itself, which changes nothing but still needs a write
        // lock.
        refusedWrites += !other.execute("UPDATE tabellaattivazioni SET attivata = attivata WHERE id_zol = 'LB0001'");
    });
    QVERIFY2(checked.ok(), qPrintable(checked.error));
    QCOMPARE(checked.rejected, 150);
    // With 150 QSOs the yields fall at 0, 64 and 128, which makes three steps.
    QCOMPARE(steps, 3); // before the first QSO and after each 64
    QCOMPARE(heldAtStep, 0);
    QCOMPARE(refusedWrites, 0);
    QVERIFY(!m_logs->inTransaction() && !m_refs->inTransaction());
}

void TestLogCheck::lookupsUseIndexes_data()
{
    // Chooses between the reference database and the logs database for each statement.
    QTest::addColumn<bool>("references");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("index");
    QTest::newRow("qso in totals") << false
        << "SELECT 1 FROM tabellaqsototali WHERE call_hun = 'x' AND id_zol = 'x' AND call_exp = 'x' LIMIT 1"
        << "tabellaqsototali_lookup";
    QTest::newRow("hunter at reference") << false
        << "SELECT 1 FROM tabellaqsototali WHERE call_hun = 'x' AND id_zol = 'x' LIMIT 1" << "tabellaqsototali_lookup";
    QTest::newRow("resident") << false
        << "SELECT 1 FROM tabellaattivazioni WHERE id_zol = 'x' AND attivatore = 'x' AND residente = 'Y' LIMIT 1"
        << "tabellaattivazioni_id_zol";
    QTest::newRow("activated") << false << "SELECT 1 FROM tabellaattivazioni WHERE id_zol = 'x' LIMIT 1"
                               << "tabellaattivazioni_id_zol";
    QTest::newRow("known reference") << true << "SELECT 1 FROM tabellaabbazie WHERE id_zol = 'x' LIMIT 1"
                                     << "tabellaabbazie_id_zol";
}

void TestLogCheck::lookupsUseIndexes()
{
    QFETCH(bool, references);
    QFETCH(QString, statement);
    QFETCH(QString, index);
    Database& db = references ? *m_refs : *m_logs;
    // The last column of an EXPLAIN QUERY PLAN row is the detail text, which names any index used
    // for the search.
    const auto plan = db.query("EXPLAIN QUERY PLAN " + statement);
    // At least one plan row is required, so an empty plan fails here instead of passing the
    // contains check.
    QVERIFY(plan && plan->moveFirst());
    QString text;
    for (bool more = plan->moveFirst(); more; more = plan->moveNext())
        text += plan->text(plan->columnCount() - 1) + '\n';
    QVERIFY2(text.contains(index), qPrintable(text));
}

// Runs the slots without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestLogCheck)
#include "TestLogCheck.moc"
