/*
 * Tests ImportActivationAdif by writing small ADIF files into a temporary directory and importing
 * them into a log database. Each test gets its own fresh log built from "zoldb.sql", so rows never
 * carry over between tests. The checks cover stored and skipped counts, the column values written
 * to tabellaqsoexp, the summary text from ActivationImportMessage and the progress callback. They
 * also check that the duplicate check's statement uses the callsign/date index. One counter,
 * m_files, numbers both log and import file names, so no two paths ever collide.
 */
#include "ActivationImport.h"
#include "Database.h"
#include "LanguageText.h"
#include "RecordSet.h"
#include "ShippedSchema.h"

#include <QFile>
#include <QtTest>

#include <memory>

// The activation log's ADIF import over real log files made from the shipped schema.
class TestActivationImport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void storesRecords_data();
    void storesRecords();
    void sixtyTwice();
    void otherActivationHoldsTheQso();
    void emptyAndMissingFiles();
    void countsPast32767();
    void duplicateTestUsesItsIndex();

private:
    std::unique_ptr<Database> freshLog();
    QString writeFile(const QString& text);

    QTemporaryDir m_dir;
    int m_files = 0;
    // Every import uses this activation; the expected rows show its "IQ1ZZ/P" in mycall and
    // "LP0007" in id_zol.
    const ClassAB m_activation{"IQ1ZZ/P", "ABBAZIA DI STAFFARDA", "STAFFARDA", "REVELLO", "IQ1ZZ_P_LP0007", "LP0007"};
};

namespace {

// Order matches the expected QStringList in storesRecords_data, column for column.
const QStringList Columns = {"id_zol", "mycall", "dataqso", "banda", "modo", "rsts", "rstr",
                             "qsls", "qslr", "nome", "indirizzo"};

// Builds "<TAG:length>value" with the length in characters, so field("BAND", "20M") gives
// "<BAND:3>20M" and " ik2abc " gets length 8.
QString field(const char* tag, const QString& value)
{
    return QStringLiteral("<%1:%2>%3").arg(QLatin1String(tag)).arg(value.size()).arg(value);
}

} // namespace

void TestActivationImport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Fixes the language so the English text expected from ActivationImportMessage matches.
    SetLanguageBase(LanguageBaseEnglish);
}

std::unique_ptr<Database> TestActivationImport::freshLog()
{
    const QString path = m_dir.filePath(QStringLiteral("log%1.mdb").arg(++m_files));
    auto db = std::make_unique<Database>();
    // Returns null when the schema cannot be built or opened; each caller QVERIFYs the result.
    if (!makeDatabase(path, "zoldb.sql") || !db->open(path, DatabasePassword()))
        return nullptr;
    return db;
}

QString TestActivationImport::writeFile(const QString& text)
{
    const QString path = m_dir.filePath(QStringLiteral("import%1.adi").arg(++m_files));
    QFile file(path);
    // An empty path on failure lets the import itself report the missing file.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text.toLatin1());
    return path;
}

void TestActivationImport::storesRecords_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QStringList>("row"); // Columns; empty when nothing may be stored

    const QString date = field("QSO_DATE", "20240512");
    const QString a = "LP0007", me = "IQ1ZZ/P";
    // Station, operator and the COMMENT reference are ignored; the call is trimmed and uppercased,
    // QSL_SENT "S" is stored as "Y", and name and QTH are uppercased.
    QTest::newRow("file's station and operator ignored, S flags read Y, mixed case upper")
        << date + field("TIME_ON", "0930") + field("CALL", " ik2abc ") + field("BAND", "20M") + field("MODE", "ssb")
               + field("RST_SENT", "59") + field("RST_RCVD", "57") + field("QSL_SENT", "S") + field("QSL_RCVD", "N")
               + field("NAME", "Mario Rossi") + field("QTH", "Milano") + field("STATION_CALLSIGN", "XX9XX")
               + field("OPERATOR", "YY9YY") + field("COMMENT", "LM0001")
        << "IK2ABC"
        << QStringList{a, me, "2024-05-12 09:30:00", "20", "SSB", "59", "57", "Y", "N", "MARIO ROSSI", "MILANO"};
    // A six-digit time drops its seconds, and a FREQ of 7.050 is mapped to band "40".
    QTest::newRow("missing QSL flags stay empty, band from FREQ 7.050")
        << date + field("TIME_ON", "093015") + field("CALL", "I1FREQ") + field("FREQ", "7.050")
        << "I1FREQ" << QStringList{a, me, "2024-05-12 09:30:00", "40", "", "", "", "", "", "", ""};
    QTest::newRow("FREQ 50.100 gives band 6") << date + field("CALL", "I2SIX") + field("FREQ", "50.100")
                                              << "I2SIX"
                                              << QStringList{a, me, "2024-05-12 00:00:00", "6", "", "", "", "", "", "", ""};
    // Only four- or six-digit times are read; "930" stores midnight, and with no BAND or FREQ the
    // band stays empty.
    QTest::newRow("three-digit time is midnight, no band")
        << date + field("TIME_ON", "930") + field("CALL", "I3THREE")
        << "I3THREE" << QStringList{a, me, "2024-05-12 00:00:00", "", "", "", "", "", "", "", ""};
    // An empty expected row means the record must be skipped: stored is 0 and no row exists for
    // the call.
    QTest::newRow("dashed date skipped") << field("QSO_DATE", "2024-05-12") + field("CALL", "I4DASH") << "I4DASH"
                                         << QStringList{};
    QTest::newRow("no date skipped") << field("CALL", "I4NODATE") << "I4NODATE" << QStringList{};
    QTest::newRow("hour 24 skipped") << date + field("TIME_ON", "2400") + field("CALL", "I5LATE") << "I5LATE"
                                     << QStringList{};
    QTest::newRow("minute 60 skipped") << date + field("TIME_ON", "1260") + field("CALL", "I5MIN") << "I5MIN"
                                       << QStringList{};
    QTest::newRow("call of blanks skipped") << date + field("CALL", "   ") << "" << QStringList{};
}

void TestActivationImport::storesRecords()
{
    QFETCH(QString, record);
    QFETCH(QString, call);
    QFETCH(QStringList, row);
    const auto db = freshLog();
    QVERIFY(db);
    // Text before <EOH> is header and must not be read as a record.
    const QString path = writeFile("Another logger <ADIF_VER:5>3.1.0 <EOH>\r\n" + record + "<EOR>\r\n");
    const ImportResult result = ImportActivationAdif(*db, path, m_activation);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.stored, row.isEmpty() ? 0 : 1);

    // COLLATE BINARY makes the call match case-sensitive, so only the uppercased form is found.
    const auto rows = db->query("SELECT " + Columns.join(", ") + " FROM tabellaqsoexp WHERE callsign = ? COLLATE BINARY",
                                {call});
    QVERIFY2(rows, qPrintable(db->lastError()));
    QCOMPARE(rows->recordCount(), row.isEmpty() ? 0 : 1);
    if (row.isEmpty())
        return;
    QVERIFY(rows->moveFirst());
    QStringList stored;
    for (const QString& column : Columns)
        stored << rows->value(column).toString();
    QCOMPARE(stored, row);
}

void TestActivationImport::sixtyTwice()
{
    const auto db = freshLog();
    QVERIFY(db);
    QString text = "<EOH>";
    // Calls I0AA..I59AA at 10:00..10:59 on one day, with TIME_ON "10" plus two digits, so i = 5
    // gives "1005".
    for (int i = 0; i < 60; ++i)
        text += field("CALL", QStringLiteral("I%1AA").arg(i)) + field("QSO_DATE", "20240512")
            + field("TIME_ON", QStringLiteral("10%1").arg(i % 60, 2, 10, QLatin1Char('0'))) + "<EOR>\n";
    // The same call at the same minute twice in one file: only the first is stored.
    text += field("CALL", "I0AA") + field("QSO_DATE", "20240512") + field("TIME_ON", "100059") + "<EOR>\n";
    const QString path = writeFile(text);

    // The extra I0AA at 10:00:59 shares a minute with i = 0 and is skipped; the message gives the
    // stored count and a "not stored" line.
    const ImportResult first = ImportActivationAdif(*db, path, m_activation);
    QCOMPARE(first.stored, 60);
    QCOMPARE(first.skipped, 1);
    QCOMPARE(ActivationImportMessage(first),
             LanguageText(15) + "  << 60 >> QSOs\r1 record not stored");
    // Re-importing the same file finds all 61 records already present, so the table keeps 60 rows.
    const ImportResult second = ImportActivationAdif(*db, path, m_activation);
    QCOMPARE(second.stored, 0);
    QCOMPARE(second.skipped, 61);
    const auto rows = db->query("SELECT COUNT(*) FROM tabellaqsoexp");
    QVERIFY(rows && rows->moveFirst());
    QCOMPARE(rows->value(0).toInt(), 60);
}

void TestActivationImport::otherActivationHoldsTheQso()
{
    const auto db = freshLog();
    QVERIFY(db);
    // Another activation already holds IK2ABC at 09:30 on 40 CW; the import is skipped despite a
    // different band and reference, so the duplicate test does not depend on them.
    QVERIFY(db->execute("INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso, banda, modo) "
                        "VALUES ('LB0001', 'I9OTHER', 'IK2ABC', '2024-05-12 09:30:00', '40', 'CW')"));
    const QString path = writeFile("<EOH>" + field("CALL", "IK2ABC") + field("QSO_DATE", "20240512")
                                   + field("TIME_ON", "0930") + field("BAND", "20M") + "<EOR>");
    const ImportResult result = ImportActivationAdif(*db, path, m_activation);
    QCOMPARE(result.stored, 0);
    QCOMPARE(result.skipped, 1);
    const auto rows = db->query("SELECT COUNT(*) FROM tabellaqsoexp WHERE id_zol = 'LP0007'");
    QVERIFY(rows && rows->moveFirst());
    QCOMPARE(rows->value(0).toInt(), 0);
}

void TestActivationImport::emptyAndMissingFiles()
{
    const auto db = freshLog();
    QVERIFY(db);
    // An empty file is not an error: nothing is stored or skipped, and the message has no "not
    // stored" line.
    const ImportResult empty = ImportActivationAdif(*db, writeFile(QString()), m_activation);
    QVERIFY(empty.ok());
    QCOMPARE(empty.stored + empty.notStored(), 0);
    QCOMPARE(ActivationImportMessage(empty), LanguageText(15) + "  << 0 >> QSOs");

    // A file that does not exist makes the result not ok and stores nothing.
    const ImportResult missing = ImportActivationAdif(*db, m_dir.filePath("none.adi"), m_activation);
    QVERIFY(!missing.ok());
    QCOMPARE(missing.stored, 0);
}

void TestActivationImport::countsPast32767()
{
    const auto db = freshLog();
    QVERIFY(db);
    QString text = "<EOH>";
    const QDate first(2020, 1, 1);
    // Record i is at minute i % 1440 of day i / 1440 from 2020-01-01, so i = 1441 is 2020-01-02
    // 00:01; all 33000 are distinct, which exceeds 32767.
    for (int i = 0; i < 33000; ++i)
        text += field("CALL", "I1MANY") + field("QSO_DATE", first.addDays(i / 1440).toString("yyyyMMdd"))
            + field("TIME_ON", QTime(0, 0).addSecs(60 * (i % 1440)).toString("HHmm")) + "<EOR>\n";
    qint64 lastStored = 0;
    // The callback's last report must equal the final stored count of 33000.
    const ImportResult result = ImportActivationAdif(*db, writeFile(text), m_activation, {},
                                                     [&](qint64 storedSoFar) { lastStored = storedSoFar; });
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.stored, 33000);
    QCOMPARE(lastStored, 33000);
}

void TestActivationImport::duplicateTestUsesItsIndex()
{
    const auto db = freshLog();
    QVERIFY(db);
    // Runs SQLite's EXPLAIN QUERY PLAN on the duplicate statement for one call and one minute's
    // range, and joins the detail of each plan row.
    const auto plan = db->query("EXPLAIN QUERY PLAN " + ActivationDuplicateStatement(),
                                {"IK2ABC", "2024-05-12 09:30:00", "2024-05-12 09:30:59"});
    QVERIFY2(plan, qPrintable(db->lastError()));
    QStringList steps;
    for (bool more = plan->moveFirst(); more; more = plan->moveNext())
        steps << plan->text("detail");
    const QString joined = steps.join(" | ");
    QVERIFY2(joined.contains("INDEX tabellaqsoexp_callsign_dataqso (callsign=? AND dataqso>? AND dataqso<?)"),
             qPrintable(joined));
}

// No widgets are used, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestActivationImport)
#include "TestActivationImport.moc"
