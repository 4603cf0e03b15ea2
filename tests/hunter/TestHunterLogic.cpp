/*
 * Tests the hunter log's standalone routines: reference-key filtering, abbey location text, combo
 * filling in each language, the plans of two lookups, the refresh of abbey names from the
 * reference table, and the refusal of a QSO with an invalid time. initTestCase creates two
 * database files from shipped SQL scripts, and every test shares those open connections. Tests
 * that need known rows therefore delete and re-insert them first. Tests that add a lock, a trigger
 * or a shorter busy timeout undo it before their checks, so later tests see the shared databases
 * as before.
 */
#include "ShippedSchema.h"
#include "Database.h"
#include "FillCombos.h"
#include "HunterEntry.h"
#include "LanguageText.h"
#include "RecordSet.h"
#include "ReferenceCheck.h"
#include "TypedTextRules.h"

#include <QComboBox>
#include <QFile>
#include <QtTest>

// The hunter log's plain routines over real database files made from the shipped schema.
class TestHunterLogic : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void filterReferenceKey_data();
    void filterReferenceKey();
    void abbeyLocation_data();
    void abbeyLocation();
    void fillCombos_data();
    void fillCombos();
    void lookupsUseTheirIndexes_data();
    void lookupsUseTheirIndexes();
    void refreshReadsEachReferenceOnce();
    void refreshKeepsNothingWhenItStops_data();
    void refreshKeepsNothingWhenItStops();
    void saveStoresNothingForAnInvalidTime();

private:
    QTemporaryDir m_dir;
    // The log database, which stays open for the whole run and is shared by the tests below.
    Database m_logs;
    // The reference table database, also shared. Rows inserted by one test stay for the next
    // unless deleted.
    Database m_references;
};

namespace {


// Gives -1 when the query fails or returns no row, so it never matches an expected count.
qint64 count(Database& db, const QString& sql)
{
    const auto rows = db.query(sql);
    return rows && rows->moveFirst() ? rows->value(0).toLongLong() : -1;
}

} // namespace

void TestHunterLogic::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_logs.open(m_dir.filePath("zoldb.mdb"), "k"));
    QVERIFY(m_logs.executeScript(schema("zoldb.sql")));
    QVERIFY(m_references.open(m_dir.filePath("abbeys.mdb"), "k"));
    QVERIFY(m_references.executeScript(schema("abbeys.sql")));
}

void TestHunterLogic::filterReferenceKey_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    // An empty value means FilterReferenceKey returned no value, so the key is dropped.
    QTest::addColumn<QString>("passed"); // empty: dropped

    // The rows trace the pattern: the first two characters must be letters and are upper-cased,
    // the third must be a digit, later letters are dropped, and punctuation passes. For example,
    // "LB" plus "0" passes "0", while "LB" plus "a" is dropped.
    QTest::newRow("first letter upper-cased") << "" << "l" << "L";
    QTest::newRow("second letter") << "L" << "b" << "B";
    QTest::newRow("digit as first character") << "" << "0" << "";
    QTest::newRow("digit after one letter") << "L" << "1" << "";
    QTest::newRow("digit after two letters") << "LB" << "0" << "0";
    QTest::newRow("letter after two letters") << "LB" << "a" << "";
    QTest::newRow("letter after three characters") << "LB0" << "c" << "";
    QTest::newRow("punctuation passes") << "LB0" << "-" << "-";
    // An accented letter counts as a letter: after "L", é passes as É.
    QTest::newRow("accented letter passes") << "L" << QString::fromUtf8("é") << QString::fromUtf8("É");
}

void TestHunterLogic::filterReferenceKey()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, passed);
    // Only the first character of typed is passed. A missing result becomes an empty QString, to
    // compare with the expected value.
    const auto result = FilterReferenceKey(box, typed.at(0));
    QCOMPARE(result ? QString(*result) : QString(), passed);
}

void TestHunterLogic::abbeyLocation_data()
{
    QTest::addColumn<QVariant>("comune");
    QTest::addColumn<QVariant>("provincia");
    QTest::addColumn<QString>("text");
    // The text is "comune [provincia]". A null QVariant becomes empty text, so with neither value
    // the result is " []".
    QTest::newRow("both") << QVariant("Morimondo") << QVariant("MI") << "Morimondo [MI]";
    QTest::newRow("no province") << QVariant("Morimondo") << QVariant() << "Morimondo []";
    QTest::newRow("neither") << QVariant() << QVariant() << " []";
}

void TestHunterLogic::abbeyLocation()
{
    QFETCH(QVariant, comune);
    QFETCH(QVariant, provincia);
    QFETCH(QString, text);
    QCOMPARE(AbbeyLocationText(comune, provincia), text);
}

void TestHunterLogic::fillCombos_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("firstOrder");
    QTest::addColumn<QString>("lastView");
    QTest::newRow("English") << 1000 << "1) by Last Qso" << "5) Not Accredited";
    QTest::newRow("Italian") << 2000 << "1) per Ultimo Qso" << "5) Non Accreditati";
    QTest::newRow("French") << 3000 << "1) pour Derniers Qso" << QString::fromUtf8("5) Non Accrédité");
    QTest::newRow("Spanish") << 4000 << QString::fromUtf8("1) por último Qso") << "5) No Acreditado";
    QTest::newRow("German") << 5000 << "1) von Letztem Qso" << "5) Nicht Akkreditiert";
}

void TestHunterLogic::fillCombos()
{
    QFETCH(int, base);
    QFETCH(QString, firstOrder);
    QFETCH(QString, lastView);
    // The language is set back to English right after FillCombos and before any check. A failing
    // QCOMPARE returns early, and must not leave the next data row in another language.
    SetLanguageBase(base);
    QComboBox band, order, view;
    // The band box is editable and already shows 40. The test expects that typed band to survive
    // the filling.
    band.setEditable(true);
    band.setEditText("40");
    FillCombos(&band, &order, &view);
    SetLanguageBase(LanguageBaseEnglish);
    // Eleven bands, from "2" first to "160" last.
    QCOMPARE(band.count(), 11);
    QCOMPARE(band.itemText(0), QString("2"));
    QCOMPARE(band.itemText(10), QString("160"));
    QCOMPARE(band.currentText(), QString("40"));
    QCOMPARE(order.count(), 4);
    QCOMPARE(order.currentText(), firstOrder);
    QCOMPARE(view.count(), 5);
    QCOMPARE(view.itemText(4), lastView);
    QCOMPARE(view.currentIndex(), 0);
    // The leading number of "5) Not Accredited" is 5.
    QCOMPARE(LeadingNumber(view.itemText(4)), 5);
    // 6000 and 0 are outside the language bases used in fillCombos_data. Both are expected to give
    // empty lists.
    QVERIFY(OrderEntries(6000).isEmpty());
    QVERIFY(ViewEntries(0).isEmpty());
}

void TestHunterLogic::lookupsUseTheirIndexes_data()
{
    QTest::addColumn<bool>("logs");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("index");
    QTest::newRow("reference table") << false << AbbeyLookupStatement() << "tabellaabbazie_id_zol";
    QTest::newRow("log") << true << LoggedReferenceStatement() << "tabellaqsohunter_id_zol";
}

void TestHunterLogic::lookupsUseTheirIndexes()
{
    QFETCH(bool, logs);
    QFETCH(QString, statement);
    QFETCH(QString, index);
    // Each statement runs on the database that holds its table.
    Database& db = logs ? m_logs : m_references;
    const auto plan = db.query("EXPLAIN QUERY PLAN " + statement, {"LB0001"});
    QVERIFY2(plan, qPrintable(db.lastError()));
    QStringList steps;
    for (bool more = plan->moveFirst(); more; more = plan->moveNext())
        steps << plan->text("detail");
    const QString joined = steps.join(" | ");
    // The plan must name the index and must not build a temporary B-tree, so the lookup neither
    // scans nor sorts.
    QVERIFY2(joined.contains("USING INDEX " + index), qPrintable(joined));
    QVERIFY2(!joined.contains("TEMP B-TREE"), qPrintable(joined));
}

void TestHunterLogic::refreshReadsEachReferenceOnce()
{
    QVERIFY(m_references.execute("INSERT INTO tabellaabbazie (id_zol, nome, comune, provincia) VALUES "
                                 "('LB0001', 'Abbazia di Morimondo', 'Morimondo', 'MI')"));
    QVERIFY(m_logs.execute("DELETE FROM tabellaqsohunter"));
    // Four log rows: LB0001 twice, a lower-case lb0001, and PM9999, which is not in the reference
    // table.
    for (const char* reference : {"LB0001", "lb0001", "LB0001", "PM9999"})
        QVERIFY(m_logs.execute("INSERT INTO tabellaqsohunter (callsign, id_zol, nome, indirizzo) VALUES "
                               "('I1ABC', ?, 'old', 'old')",
                               {QString(reference)}));
    auto log = m_logs.query("SELECT * FROM tabellaqsohunter");
    QVERIFY(log);
    int steps = 0;
    const RefreshResult result = RefreshAbbeyNames(*log, m_references, m_logs, [&steps] { ++steps; });
    // The callback fires once per log row, 4 times in all.
    QCOMPARE(steps, 4);
    // Three rows get the new names, the lower-case lb0001 row among them. The PM9999 row, with no
    // match, keeps 'old'.
    QCOMPARE(result.updated, qint64(3));
    QCOMPARE(result.failed, qint64(0));
    QCOMPARE(count(m_logs, "SELECT COUNT(*) FROM tabellaqsohunter WHERE nome = 'Abbazia di Morimondo' "
                           "AND indirizzo = 'Morimondo [MI]'"),
             qint64(3));
    QCOMPARE(count(m_logs, "SELECT COUNT(*) FROM tabellaqsohunter WHERE id_zol = 'PM9999' AND nome = 'old'"),
             qint64(1));
}

void TestHunterLogic::refreshKeepsNothingWhenItStops_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("reason");
    QTest::newRow("another program holds the log") << true << "locked";
    // A refusal that ends the whole transaction: what follows must not be stored on its own.
    QTest::newRow("the engine ends the transaction") << false << "gone";
}

void TestHunterLogic::refreshKeepsNothingWhenItStops()
{
    QFETCH(bool, locked);
    QFETCH(QString, reason);
    // The reference and log tables are cleared because refreshReadsEachReferenceOnce leaves rows
    // in the shared databases.
    QVERIFY(m_references.execute("DELETE FROM tabellaabbazie"));
    QVERIFY(m_references.execute("INSERT INTO tabellaabbazie (id_zol, nome, comune, provincia) VALUES "
                                 "('LB0001', 'Abbazia di Morimondo', 'Morimondo', 'MI')"));
    QVERIFY(m_logs.execute("DELETE FROM tabellaqsohunter"));
    for (const char* call : {"I1ABC", "I2ABC", "I3ABC"})
        QVERIFY(m_logs.execute("INSERT INTO tabellaqsohunter (callsign, id_zol, nome, indirizzo) VALUES "
                               "(?, 'LB0001', 'old', 'old')",
                               {QString(call)}));
    Database other;
    if (locked) {
        // A second connection holds a write lock through BEGIN IMMEDIATE. The busy timeout of 50
        // ms makes the refresh's writes give up quickly instead of waiting.
        QVERIFY(other.open(m_dir.filePath("zoldb.mdb"), "k"));
        QVERIFY(other.execute("BEGIN IMMEDIATE"));
        m_logs.setBusyTimeout(50);
    } else {
        // The rows are read in id order, so I1ABC is updated before the trigger fires on I2ABC.
        // The test expects that earlier update to be undone with the rest.
        QVERIFY(m_logs.execute("CREATE TRIGGER gone BEFORE UPDATE ON tabellaqsohunter WHEN NEW.callsign = 'I2ABC' "
                               "BEGIN SELECT RAISE(ROLLBACK, 'gone'); END"));
    }
    auto log = m_logs.query("SELECT * FROM tabellaqsohunter ORDER BY id");
    QVERIFY(log);
    const RefreshResult result = RefreshAbbeyNames(*log, m_references, m_logs);
    // The lock, the timeout and the trigger are undone before the checks, so a failed check cannot
    // leave them for later tests.
    other.close();
    m_logs.setBusyTimeout(Database::DefaultBusyTimeout);
    QVERIFY(m_logs.execute("DROP TRIGGER IF EXISTS gone"));

    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    QCOMPARE(result.updated, qint64(0));
    // None of the three rows changes: all still hold 'old'.
    QCOMPARE(count(m_logs, "SELECT COUNT(*) FROM tabellaqsohunter WHERE nome = 'old'"), qint64(3));
}

void TestHunterLogic::saveStoresNothingForAnInvalidTime()
{
    HunterQso qso;
    qso.callsign = "I1ABC";
    qso.date = QDate(2026, 3, 1);
    // 25:00 is not a valid time, so both calls below must be refused.
    qso.time = "25:00";
    const qint64 before = count(m_logs, "SELECT COUNT(*) FROM tabellaqsohunter");
    // The answer must be the same with no value in the third argument and with the value 1, and
    // the row count must not change.
    QCOMPARE(SaveHunterQso(m_logs, qso, std::nullopt).status, SaveOutcome::Status::InvalidDateTime);
    QCOMPARE(SaveHunterQso(m_logs, qso, qint64(1)).status, SaveOutcome::Status::InvalidDateTime);
    QCOMPARE(count(m_logs, "SELECT COUNT(*) FROM tabellaqsohunter"), before);
}

QTEST_MAIN(TestHunterLogic)
#include "TestHunterLogic.moc"
