/*
 * Runs each of the three log imports (hunter ADIF, activation ADIF and credit file) against files
 * of 1500 records under three storage faults. For each, it checks that nothing is reported stored,
 * that the error starts with the "import was stopped" sentence and names the fault, and that the
 * log's counts are unchanged. The import files are written once to a temporary folder on the
 * ordinary disk. For each test, the program's DataFiles folder is put on a 1 MiB SmallDisk when it
 * can be mounted; otherwise the faults are imitated with a file-size limit or file permissions. A
 * separate test shows that a short lock held by another thread only delays the hunter import.
 */
#include "ActivationImport.h"
#include "CreditImport.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "HunterImport.h"
#include "LanguageText.h"
#include "OtherProgram.h"
#include "ProgramFolder.h"
#include "RecordSet.h"
#include "ShippedSchema.h"
#include "SmallDisk.h"
#include "TextFile.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// The three imports of a log under a full disk, a log that another program holds and a
// read-only log: each stores all or nothing and says why, never "imported successfully".
class TestImportFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void storesAllOrNoneAndSaysWhy_data();
    void storesAllOrNoneAndSaysWhy();
    void waitsForABriefLock();

private:
    QTemporaryDir m_files; // the files imported, on the ordinary disk
    // Made anew in init and dropped in cleanup only after both connections are closed.
    std::unique_ptr<SmallDisk> m_disk;
};

namespace {

// The two enums span the nine rows of the data table.
enum class Import { Hunter, Activation, Credit };
enum class Fault { FullDisk, Locked, ReadOnly };

// Every import file holds this many records, and waitsForABriefLock expects all of them stored.
constexpr int Records = 1500;
// The activation passed to the activation import.
const ClassAB Activation{"IQ1ZZ/P", "ABBAZIA DI STAFFARDA", "STAFFARDA", "REVELLO", "IQ1ZZ_P_LP0007", "LP0007"};

// Gives each record its own call: 0 gives "I0AB", 1499 gives "I1499AB".
QString call(int i)
{
    return QStringLiteral("I%1AB").arg(i);
}

// Writes a header ended by <EOH>, then one record per line. The CALL length comes from the text:
// "I7AB" gives <CALL:4>. It returns the write error, empty on success.
QString adifFile(const QString& path)
{
    QStringList lines{QStringLiteral("made for a test <EOH>")};
    for (int i = 0; i < Records; ++i) {
        const QString c = call(i);
        lines << QStringLiteral("<CALL:%1>%2<QSO_DATE:8>20230415<TIME_ON:4>0805<BAND:3>40M<MODE:2>CW"
                                "<COMMENT:6>LB0001<NAME:14>ABBAZIA DI SAN<EOR>")
                     .arg(c.size())
                     .arg(c);
    }
    return TextFile::writeLines(path, lines).error;
}

// Writes tab-separated columns padded to fixed widths, one credited QSO per call with "Y  " in the
// last column.
QString creditFile(const QString& path)
{
    QStringList lines{QStringLiteral("CALL EXP            \tQSO_DATE       \tZOL   \tACC")};
    for (int i = 0; i < Records; ++i)
        lines << call(i).leftJustified(20) + '\t' + QStringLiteral("15/04/2023").leftJustified(15) + '\t'
                + QStringLiteral("LB0001") + '\t' + QStringLiteral("Y  ");
    return TextFile::writeLines(path, lines).error;
}

// The log of a credit import holds the QSOs the file credits.
bool logQsosToCredit(Database& logs)
{
    // All inserts share one transaction; a failing insert returns false before any commit.
    Transaction transaction(logs);
    for (int i = 0; i < Records; ++i) {
        // Each row matches a credit-file line by call, date and reference, and starts with credito
        // 'N', so a credit import that stored anything would change the credited count.
        if (!logs.execute(QStringLiteral("INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, "
                                         "manager, qsls, qslr, id_zol, nome, indirizzo, credito) VALUES (?, "
                                         "'2023-04-15 08:05:00', '40', 'CW', '599', '599', '', 'N', 'Y', 'LB0001', "
                                         "'ABBAZIA DI SAN', 'LUOGO', 'N')"),
                          {call(i)}))
            return false;
    }
    return transaction.commit();
}

// What the log holds that an import may change.
QString logState(Database& logs)
{
    const auto rows = logs.query(QStringLiteral(
        "SELECT (SELECT count(*) FROM tabellaqsohunter), (SELECT count(*) FROM tabellaqsohunter WHERE credito = 'Y'), "
        "(SELECT count(*) FROM tabellaqsoexp)"));
    // When the query cannot run, the error text stands in for the state.
    if (!rows || !rows->moveFirst())
        return logs.lastError();
    return QStringLiteral("%1 QSOs, %2 credited, %3 activation QSOs")
        .arg(rows->value(0).toLongLong())
        .arg(rows->value(1).toLongLong())
        .arg(rows->value(2).toLongLong());
}

// One shape for all three results; for the credit import, stored holds the credited count.
struct Outcome {
    qint64 stored = 0;
    QString error;
};

Outcome runImport(Import import, const QString& path)
{
    switch (import) {
    case Import::Hunter: {
        const ImportResult result = ImportHunterAdif(LogsConnection(), path);
        return {result.stored, result.error};
    }
    case Import::Activation: {
        const ImportResult result = ImportActivationAdif(LogsConnection(), path, Activation);
        return {result.stored, result.error};
    }
    case Import::Credit: {
        const CreditImportResult result = ImportCreditFile(LogsConnection(), path);
        return {result.credited, result.error};
    }
    }
    return {};
}

} // namespace

// Lets QFETCH and the data table carry the two enums.
Q_DECLARE_METATYPE(Import)
Q_DECLARE_METATYPE(Fault)

void TestImportFaults::initTestCase()
{
    QVERIFY(m_files.isValid());
    SetLanguageBase(LanguageBaseEnglish);
    // Both files are written once and shared by every row.
    QVERIFY(adifFile(m_files.filePath("log.adi")).isEmpty());
    QVERIFY(creditFile(m_files.filePath("ACCR_I1ABC.txt")).isEmpty());
}

void TestImportFaults::init()
{
    m_disk = std::make_unique<SmallDisk>();
}

void TestImportFaults::cleanup()
{
    // Restores the timeout that the Locked case lowers, before the connection is closed.
    LogsConnection().setBusyTimeout(Database::DefaultBusyTimeout);
    LogsConnection().close();
    ReferencesConnection().close();
    m_disk.reset();
}

void TestImportFaults::storesAllOrNoneAndSaysWhy_data()
{
    QTest::addColumn<Import>("import");
    QTest::addColumn<Fault>("fault");
    const std::pair<Import, const char*> imports[] = {
        {Import::Hunter, "hunter ADIF"}, {Import::Activation, "activation ADIF"}, {Import::Credit, "credit file"}};
    const std::pair<Fault, const char*> faults[] = {
        {Fault::FullDisk, "full disk"}, {Fault::Locked, "locked log"}, {Fault::ReadOnly, "read-only log"}};
    // Nine rows, named like "hunter ADIF, full disk".
    for (const auto& [import, importName] : imports)
        for (const auto& [fault, faultName] : faults)
            QTest::addRow("%s, %s", importName, faultName) << import << fault;
}

void TestImportFaults::storesAllOrNoneAndSaysWhy()
{
    QFETCH(Import, import);
    QFETCH(Fault, fault);
    const QString dataFiles = ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles));
    // Mounting may fail without the right to mount; each fault below then takes its other way.
    const bool mounted = m_disk->mountAt(dataFiles, 1024 * 1024);
    // Root ignores file permission bits, so without a mount there is no way left to make the log
    // read-only.
    if (fault == Fault::ReadOnly && !mounted && ::geteuid() == 0)
        QSKIP("Running as root without the right to mount: no log can be made read-only.");
    // The databases are made after the mount, so they live on the small disk when it is there.
    QVERIFY(freshProgramDatabases());
    // A credit import needs logged QSOs to credit.
    if (import == Import::Credit)
        QVERIFY(logQsosToCredit(LogsConnection()));
    const QString before = logState(LogsConnection());

    QString expected;
    // A second connection, used only by the Locked case and closed right after the import.
    Database other;
    switch (fault) {
    case Fault::FullDisk:
        // A small page cache makes the engine write, and fail, in the middle of the import, as a
        // larger import does with the ordinary cache.
        QVERIFY(LogsConnection().execute(QStringLiteral("PRAGMA cache_size = 10")));
        // The mounted disk keeps 32 KiB free, while the fallback caps the file's growth at 32 KiB;
        // the two are reported with different texts.
        QVERIFY(mounted ? m_disk->leaveRoom(32 * 1024) : m_disk->limit(32 * 1024));
        expected = mounted ? QCoreApplication::translate("DatabaseFailureText", "The disk is full.") : QCoreApplication::translate("DatabaseFailureText", "The database file could not be read or written.");
        // "|" separates the parts that are each looked for on their own in the error.
        expected += '|' + m_disk->systemReason();
        break;
    case Fault::Locked:
        QVERIFY(other.open(LogsDatabasePath(), DatabasePassword()));
        // BEGIN IMMEDIATE takes the write lock and holds it until other.close() after the import;
        // the 100 ms busy timeout makes the import give up quickly.
        QVERIFY(other.execute(QStringLiteral("BEGIN IMMEDIATE")));
        LogsConnection().setBusyTimeout(100);
        expected = QCoreApplication::translate("DatabaseFailureText", "The database is locked by another program.") + QStringLiteral("|locked");
        break;
    case Fault::ReadOnly:
        // Both connections are closed before the change, so the reopened log sees the read-only
        // file or disk.
        LogsConnection().close();
        ReferencesConnection().close();
        QVERIFY(mounted ? m_disk->makeReadOnly()
                        : QFile::setPermissions(LogsDatabasePath(), QFileDevice::ReadOwner | QFileDevice::ReadUser));
        QVERIFY(LogsConnection().reopen());
        expected = QCoreApplication::translate("DatabaseFailureText", "The database is read-only.") + QStringLiteral("|readonly");
        break;
    }

    // The credit import reads the credit file; the other two read the ADIF log.
    const Outcome outcome = runImport(import, m_files.filePath(import == Import::Credit ? "ACCR_I1ABC.txt" : "log.adi"));
    other.close();
    // A full disk still lets the engine put back the pages it had written; the file-size
    // limit does not, until it is lifted (the next read then undoes them).
    if (!m_disk->mounted())
        m_disk->release();

    QCOMPARE(outcome.stored, qint64(0));
    QVERIFY(outcome.error.startsWith(QCoreApplication::translate("DatabaseFailureText", "The import was stopped and nothing of it was stored.")));
    for (const QString& part : expected.split('|'))
        QVERIFY2(outcome.error.contains(part), qPrintable(outcome.error));
    // An all-or-nothing import leaves every count as it was before.
    QCOMPARE(logState(LogsConnection()), before);
}

// Another program that writes for a moment when the import begins holds it up, not back.
void TestImportFaults::waitsForABriefLock()
{
    QVERIFY(freshProgramDatabases());
    std::promise<bool> holding;
    // HoldBriefly runs a thread that keeps a write lock for 300 ms.
    std::thread holder = HoldBriefly(LogsDatabasePath(), DatabasePassword(), QStringLiteral("BEGIN IMMEDIATE"),
                                     std::chrono::milliseconds(300), holding);
    // get() blocks until the holder reports whether it took the lock, so the import below starts
    // while the lock is held.
    const bool holds = holding.get_future().get();
    const ImportResult result = ImportHunterAdif(LogsConnection(), m_files.filePath("log.adi"));
    // Joined before any check, so the thread has ended even when a check fails.
    holder.join();
    QVERIFY(holds);
    QVERIFY2(result.ok(), qPrintable(result.error));
    // With the default busy timeout the import waits out the lock and stores every record.
    QCOMPARE(result.stored, qint64(Records));
}

QTEST_MAIN(TestImportFaults)
#include "TestImportFaults.moc"
