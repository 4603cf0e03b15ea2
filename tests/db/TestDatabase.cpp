/*
 * Tests a Database class that keeps one connection to a key-encrypted file, together with its
 * Transaction guard and the argument and record-set helpers it returns. Before each test and each
 * data row, init makes a fresh temporary directory, so every test starts without files. Most tests
 * open zoldb.db through openLog, run statements, then check the returned counts, lastError text
 * and lastFailure. Data-driven tests take their rows from the matching _data slots; some rows
 * carry DatabaseStep callables, so one test body can run different sequences. Check-progress tests
 * install a process-wide observer and put the previous one back before asserting.
 */
#include "Database.h"
#include "RecordSet.h"
#include "Transaction.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

using DatabaseStep = std::function<void(Database&)>;
// Registers the std::function type with Qt's meta-type system so that QTest data columns can hold
// DatabaseStep values.
Q_DECLARE_METATYPE(DatabaseStep)

namespace {

// The key holds a comma and apostrophes, so opening must pass it through intact;
// wrongKeyFailsAtOpen also makes sure the key never shows up in error text.
const QString Key = QStringLiteral("Right key, 'with' quotes");

// What the process holds in memory now, in KiB.
qint64 residentKibibytes()
{
    // Only works where /proc exists. Elsewhere the open fails and -1 comes back, which
    // fullCheckHoldsNoMoreThanTheCache rejects through its before > 0 check.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line reads like "VmRSS:   2048 kB". Cutting the six-character label and trimming leaves
    // "2048 kB", and the first space-separated field, 2048, is the value.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    // No VmRSS line found: reported the same way as an unreadable file.
    return -1;
}

qint64 countRows(Database& db, const QString& table)
{
    const auto set = db.query(QStringLiteral("SELECT count(*) FROM ") + table);
    // -1 on a failed query, so a failure never matches an expected count such as 0.
    return set ? set->value(0).toLongLong() : -1;
}

} // namespace

// QTest runs each private slot as a test. init and cleanup run around every test and every data
// row.
class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createsEncryptedFileAndReopens();
    void fullCheckHoldsNoMoreThanTheCache();
    void fullCheckTellsHowFarItIs();
    void wrongKeyFailsAtOpen_data();
    void wrongKeyFailsAtOpen();
    void boundParameters_data();
    void boundParameters();
    void rowsChanged_data();
    void rowsChanged();
    void lastInsertIdFollowsAutoincrement();
    void autoincrementAtItsEndIsNoFullDisk();
    void statementErrors_data();
    void statementErrors();
    void transactionCommitOrRollback_data();
    void transactionCommitOrRollback();
    void failedStatementInTransactionKeepsOthers();
    void transactionEndsWithItsConnection();
    void reopenUsesHeldProperties();
    void closedConnectionFailsClearly_data();
    void closedConnectionFailsClearly();
    void schemaHelpers();
    void existsSteppedOnce();
    void argsBoundFromViews();
    void cachedStatementFollowsSchemaChange();

private:
    // Only valid between init and cleanup, while m_dir exists.
    QString file(const QString& name) const { return m_dir->filePath(name); }
    void openLog(Database& db);

    // Recreated in init and destroyed in cleanup, which removes the directory and every database
    // file left in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDatabase::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestDatabase::cleanup()
{
    m_dir.reset();
}

// Opens zoldb.db with Key and makes sure the qso table exists. IF NOT EXISTS lets this run again
// on a file that already has the table. Because callsign is NOCASE UNIQUE, 'a' and 'A' clash, and
// several tests rely on that.
void TestDatabase::openLog(Database& db)
{
    QVERIFY2(db.open(file("zoldb.db"), Key), qPrintable(db.lastError()));
    QVERIFY(db.executeScript(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS qso (id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " callsign TEXT COLLATE NOCASE UNIQUE, band TEXT, note TEXT);")));
}

// The engine says "database or disk is full" when an AUTOINCREMENT table has given its last
// number; ours say what it is, and that only that table's rows are refused.
void TestDatabase::autoincrementAtItsEndIsNoFullDisk()
{
    Database db;
    openLog(db);
    QVERIFY(db.execute("INSERT INTO qso (callsign) VALUES ('QX1AAA')"));
    // Sets the stored sequence to the largest 64-bit integer, so AUTOINCREMENT has no next id to
    // hand out.
    QVERIFY(db.execute("UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'qso'"));
    // With the table empty, only the sequence value decides the next id, so the insert below must
    // fail for that reason alone.
    QVERIFY(db.execute("DELETE FROM qso"));
    QVERIFY(!db.execute("INSERT INTO qso (callsign) VALUES ('QX2BBB')"));
    // Classed as refused rather than as a storage failure.
    QCOMPARE(db.lastFailure(), Database::Failure::Refused);
    QVERIFY2(db.lastError().contains("the disk is not full"), qPrintable(db.lastError()));
    QVERIFY2(!db.lastError().contains("No space left"), qPrintable(db.lastError()));
    // The engine's own words stay, marked as its.
    QVERIFY2(db.lastError().contains("database or disk is full"), qPrintable(db.lastError()));
}

void TestDatabase::createsEncryptedFileAndReopens()
{
    {
        Database db;
        openLog(db);
        // execute returns the number of rows changed, here the single inserted row.
        QCOMPARE(db.execute("INSERT INTO qso (callsign, band) VALUES (?, ?)", {"IK1AAA", "20"}), 1);
        db.close();
        QVERIFY(!db.isOpen());
    }
    QFile raw(file("zoldb.db"));
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray head = raw.read(16);
    QCOMPARE(head.size(), 16);
    // A plain file starts with this header; the encrypted file must not.
    QVERIFY(!head.startsWith("SQLite format 3"));
    // The callsign written above must not appear as clear text anywhere past the first 16 bytes.
    QVERIFY(!raw.readAll().contains("IK1AAA"));
    raw.close();

    Database again;
    QVERIFY2(again.open(file("zoldb.db"), Key), qPrintable(again.lastError()));
    // Reopening with the same key reads back the row, and no error is left behind.
    QCOMPARE(countRows(again, "qso"), 1);
    QVERIFY(again.lastError().isEmpty());
}

// The full check of a file larger than the connection's cache reads it with that cache: the
// process holds no more while it runs than before, and the connection's cache is as it was.
void TestDatabase::fullCheckHoldsNoMoreThanTheCache()
{
    Database db;
    openLog(db);
    QVERIFY(db.execute("CREATE TABLE big (b BLOB)"));
    // Beyond the cache by far more than what the check needs besides (a sanitized build's
    // allocator alone takes some 20 MB more).
    constexpr int BeyondTheCache = 96;
    // Worked example: were CacheKibibytes 65536, this gives 64 + 96 = 160 rows of 1 MiB each,
    // which is 96 MiB more than the cache holds.
    const int megabytes = Database::CacheKibibytes / 1024 + BeyondTheCache;
    // The recursive CTE yields the numbers 1 through megabytes. Each number becomes one row
    // holding a 1 MiB zero blob.
    QVERIFY(db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                       "INSERT INTO big SELECT zeroblob(1048576) FROM n", {megabytes}));
    QVERIFY(QFileInfo(file("zoldb.db")).size() > qint64(Database::CacheKibibytes) * 1024);
    const auto cache = [&db] {
        const auto set = db.query("PRAGMA cache_size");
        return set && set->moveFirst() ? set->value(0).toLongLong() : 0;
    };
    // A negative cache_size counts kibibytes instead of pages, which is how the constant is
    // expected to be applied.
    QCOMPARE(cache(), -qint64(Database::CacheKibibytes));
    // The insert filled the cache; a check with a cache of the file's size would add the rest.
    const qint64 before = residentKibibytes();
    QVERIFY(before > 0);
    qint64 most = before;
    // setCheckObserver returns the observer it replaces, which is restored right after the check.
    const Database::CheckObserver kept = Database::setCheckObserver(
        [&most](const Database::CheckProgress&) { most = std::max(most, residentKibibytes()); });
    const std::optional<QString> found = db.damage(true);
    Database::setCheckObserver(kept);
    QCOMPARE(found, std::nullopt);
    // The allowed growth is 96 / 2 * 1024 = 49152 KiB, half of the extra data written.
    QVERIFY2(most - before < BeyondTheCache / 2 * 1024, qPrintable(QStringLiteral("%1 KiB more").arg(most - before)));
    QCOMPARE(cache(), -qint64(Database::CacheKibibytes));
    // The quick check must also leave the cache size as it found it.
    QCOMPARE(db.damage(false), std::nullopt);
    QCOMPARE(cache(), -qint64(Database::CacheKibibytes));
}

// The full check tells its observer how far it is, from 0 to 1000 in steps that only grow, the
// end once, and refuses the connection's own statements meanwhile; the quick one tells nothing.
void TestDatabase::fullCheckTellsHowFarItIs()
{
    Database db;
    openLog(db);
    // The extra index gives the full check one more structure to walk.
    QVERIFY(db.execute("CREATE INDEX qso_band ON qso (band)"));
    // 20000 rows with unique callsigns QX1 to QX20000, eleven band values, and notes of 0 to 89
    // 'x' characters, so pages differ in content.
    QVERIFY(db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                       "INSERT INTO qso (callsign, band, note) SELECT 'QX' || i, i % 11, printf('%.*c', i % 90, 'x') "
                       "FROM n"));
    std::vector<Database::CheckProgress> told;
    QStringList refusals;
    // Each progress call tries a write on the same connection and records the error that refuses
    // it.
    const Database::CheckObserver kept = Database::setCheckObserver([&](const Database::CheckProgress& progress) {
        told.push_back(progress);
        if (!db.execute("INSERT INTO qso (callsign) VALUES ('QX0NEW')"))
            refusals << db.lastError();
    });
    // The quick check runs first and must not call the observer at all.
    QCOMPARE(db.damage(false), std::nullopt);
    QVERIFY(told.empty());
    const std::optional<QString> found = db.damage(true);
    Database::setCheckObserver(kept);
    QCOMPARE(found, std::nullopt);

    QVERIFY(told.size() >= 10);
    QCOMPARE(told.front().permille, 0);
    QVERIFY(!told.front().finished);
    QVERIFY(told.back().finished);
    QCOMPARE(told.back().permille, 1000);
    QSet<int> steps;
    for (size_t i = 0; i < told.size(); ++i) {
        QCOMPARE(told[i].path, db.path());
        // finished is true on the last report only.
        QCOMPARE(told[i].finished, i + 1 == told.size());
        QVERIFY2(told[i].permille >= 0 && told[i].permille <= 1000, qPrintable(QString::number(told[i].permille)));
        if (i > 0)
            QVERIFY(told[i].permille >= told[i - 1].permille);
        steps << told[i].permille;
    }
    // It moves through the whole way, not from nothing to done.
    QVERIFY2(steps.size() >= 10, qPrintable(QString::number(steps.size())));
    // One refusal per report means every write attempt during the check was turned away.
    QCOMPARE(refusals.size(), qsizetype(told.size()));
    QVERIFY2(refusals.front().contains("is being checked"), qPrintable(refusals.front()));
    // 20000 rows means none of the attempted inserts got in.
    QCOMPARE(countRows(db, "qso"), 20000);
    // After the check, the connection takes writes again.
    QVERIFY(db.execute("INSERT INTO qso (callsign) VALUES ('QX0NEW')"));
}

void TestDatabase::wrongKeyFailsAtOpen_data()
{
    QTest::addColumn<QString>("createKey");
    QTest::addColumn<QString>("openKey");
    // Each row creates refs.db with the first key and reopens it with the second. Every row is a
    // mismatch that must fail at open.
    QTest::newRow("wrong key") << Key << "wrong";
    QTest::newRow("no key on an encrypted file") << Key << "";
    QTest::newRow("key on a plain file") << "" << Key;
}

void TestDatabase::wrongKeyFailsAtOpen()
{
    QFETCH(QString, createKey);
    QFETCH(QString, openKey);
    {
        Database db;
        QVERIFY(db.open(file("refs.db"), createKey));
        // Creating a table makes the file actually get written before the reopen.
        QVERIFY(db.execute("CREATE TABLE t (a TEXT)"));
    }
    Database db;
    QVERIFY(!db.open(file("refs.db"), openKey));
    QVERIFY(!db.isOpen());
    QVERIFY2(db.lastError().contains("refs.db"), qPrintable(db.lastError()));
    QVERIFY2(db.lastError().contains("not a database"), qPrintable(db.lastError()));
    // The error names the file and the cause but never repeats the key.
    QVERIFY(!db.lastError().contains(Key));

    // After a failed open, statements fail with a not-open error that names the file.
    QVERIFY(!db.execute("SELECT * FROM t"));
    QVERIFY2(db.lastError().contains("not open") && db.lastError().contains("refs.db"), qPrintable(db.lastError()));
}

void TestDatabase::boundParameters_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<QVariant>("readBack");

    // Must be stored word for word. The later query on v only works if the table survived.
    const QString injection = "x'); DROP TABLE v; --";
    QTest::newRow("apostrophe") << QVariant("D'Angelo's") << "text" << QVariant("D'Angelo's");
    QTest::newRow("statement in text") << QVariant(injection) << "text" << QVariant(injection);
    QTest::newRow("percent and underscore") << QVariant("100%_x") << "text" << QVariant("100%_x");
    QTest::newRow("non-ASCII") << QVariant("Žižkov Ø ü") << "text" << QVariant("Žižkov Ø ü");
    QTest::newRow("empty text is not null") << QVariant("") << "text" << QVariant("");
    QTest::newRow("null") << QVariant() << "null" << QVariant();
    // A null QVariant of type QString is stored as SQL null, not as an empty text.
    QTest::newRow("typed null") << QVariant(QMetaType::fromType<QString>()) << "null" << QVariant();
    // Integers are read back as qint64 whatever width they were bound with, so 42 returns as
    // qint64(42).
    QTest::newRow("int") << QVariant(42) << "integer" << QVariant(qint64(42));
    QTest::newRow("qint64 beyond 32 bits") << QVariant(qint64(5000000000)) << "integer" << QVariant(qint64(5000000000));
    // true is stored as integer 1.
    QTest::newRow("bool") << QVariant(true) << "integer" << QVariant(qint64(1));
    QTest::newRow("double") << QVariant(14.195) << "real" << QVariant(14.195);
    QTest::newRow("bytes with a zero") << QVariant(QByteArray("a\0b", 3)) << "blob" << QVariant(QByteArray("a\0b", 3));
    // A date-time is stored as text in "YYYY-MM-DD HH:MM:SS" form, without a 'T' or a zone.
    QTest::newRow("date-time") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 5, 9), Qt::UTC))
                               << "text" << QVariant("2024-02-29 23:05:09");
    QTest::newRow("date") << QVariant(QDate(2024, 3, 1)) << "text" << QVariant("2024-03-01");
    // An invalid date-time binds as null.
    QTest::newRow("invalid date-time") << QVariant(QDateTime()) << "null" << QVariant();
}

void TestDatabase::boundParameters()
{
    QFETCH(QVariant, value);
    QFETCH(QString, storedType);
    QFETCH(QVariant, readBack);

    Database db;
    QVERIFY(db.open(file("values.db"), Key));
    // No declared type, so the column keeps what was bound.
    QVERIFY(db.execute("CREATE TABLE v (x)"));
    QCOMPARE(db.execute("INSERT INTO v (x) VALUES (?)", {value}), 1);

    const auto set = db.query("SELECT typeof(x), x FROM v");
    QVERIFY(set);
    QCOMPARE(set->recordCount(), 1);
    // typeof reports the storage class the bound value got, such as "text" or "integer".
    QCOMPARE(set->text(0), storedType);
    QCOMPARE(set->value(1), readBack);
    // isNull agrees with the expected read-back, so the empty text row is not null.
    QCOMPARE(set->isNull(1), readBack.isNull());

    // The same value finds its row again as a parameter of a comparison.
    const auto match = db.query("SELECT count(*) FROM v WHERE x IS ?", {value});
    QVERIFY(match);
    QCOMPARE(match->value(0).toLongLong(), 1);
}

void TestDatabase::rowsChanged_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<qint64>("changed");

    QTest::newRow("insert") << "INSERT INTO qso (callsign) VALUES (?)" << QVariantList{"F5ZZZ"} << qint64(1);
    // Three of the five seeded rows are on band 20.
    QTest::newRow("update some") << "UPDATE qso SET note = ? WHERE band = ?" << QVariantList{"x", "20"} << qint64(3);
    // No row is on band 6, so 0 rows change. The earlier update of all five must not leak through.
    QTest::newRow("update none") << "UPDATE qso SET note = ? WHERE band = ?" << QVariantList{"x", "6"} << qint64(0);
    QTest::newRow("delete") << "DELETE FROM qso WHERE band = ?" << QVariantList{"40"} << qint64(2);
    // Statements that change no rows report 0.
    QTest::newRow("select") << "SELECT * FROM qso" << QVariantList{} << qint64(0);
    QTest::newRow("create table") << "CREATE TABLE other (a)" << QVariantList{} << qint64(0);
}

void TestDatabase::rowsChanged()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    QFETCH(qint64, changed);

    Database db;
    openLog(db);
    const QStringList bands{"20", "20", "40", "20", "40"};
    for (int i = 0; i < bands.size(); ++i)
        QVERIFY(db.execute("INSERT INTO qso (callsign, band) VALUES (?, ?)", {QString("IK1A%1").arg(i), bands[i]}));
    // Leaves a count behind that a statement changing nothing must not report.
    QCOMPARE(db.execute("UPDATE qso SET note = 'n'"), 5);

    QCOMPARE(db.execute(sql, params), changed);
}

void TestDatabase::lastInsertIdFollowsAutoincrement()
{
    Database db;
    openLog(db);
    QVERIFY(db.execute("INSERT INTO qso (callsign) VALUES (?)", {"A"}));
    QCOMPARE(db.lastInsertId(), 1);
    QVERIFY(db.execute("INSERT INTO qso (callsign) VALUES (?)", {"B"}));
    QCOMPARE(db.lastInsertId(), 2);
    QVERIFY(db.execute("DELETE FROM qso WHERE id = 2"));
    QVERIFY(db.execute("INSERT INTO qso (callsign) VALUES (?)", {"C"}));
    // AUTOINCREMENT does not reuse the deleted id 2, so the next row gets 3.
    QCOMPARE(db.lastInsertId(), 3);
    db.close();
    // A closed connection reports 0.
    QCOMPARE(db.lastInsertId(), 0);
}

void TestDatabase::statementErrors_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("reason");

    QTest::newRow("syntax") << "SELEC * FROM qso" << QVariantList{} << "syntax error";
    QTest::newRow("missing table") << "SELECT * FROM no_such_table" << QVariantList{} << "no such table";
    // The message gives both counts: what the statement takes and what was given.
    QTest::newRow("too few parameters") << "INSERT INTO qso (callsign, band) VALUES (?, ?)" << QVariantList{"A"}
                                        << "takes 2 parameters, 1 were given";
    QTest::newRow("too many parameters") << "SELECT * FROM qso" << QVariantList{"A"} << "takes 0 parameters";
    QTest::newRow("two statements") << "DELETE FROM qso; DELETE FROM qso" << QVariantList{} << "one statement";
    // 'ik1aaa' clashes with the seeded IK1AAA because callsign compares without case.
    QTest::newRow("unique constraint") << "INSERT INTO qso (callsign) VALUES (?)" << QVariantList{"ik1aaa"}
                                       << "UNIQUE constraint failed";
    // A QPoint has no SQL mapping, so binding it fails.
    QTest::newRow("unbindable value") << "SELECT ?" << QVariantList{QPoint(1, 2)} << "cannot be bound";
}

void TestDatabase::statementErrors()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    QFETCH(QString, reason);

    Database db;
    openLog(db);
    QVERIFY(db.execute("INSERT INTO qso (callsign) VALUES (?)", {"IK1AAA"}));

    QVERIFY(!db.execute(sql, params));
    QVERIFY2(db.lastError().contains(reason), qPrintable(db.lastError()));
    // query must fail with the same reason as execute.
    QVERIFY(!db.query(sql, params));
    QVERIFY2(db.lastError().contains(reason), qPrintable(db.lastError()));
    // Nothing of the failed call is left behind.
    QCOMPARE(countRows(db, "qso"), 1);
    // A successful statement clears lastError.
    QVERIFY(db.execute("INSERT INTO qso (callsign) VALUES (?)", {"IK1BBB"}));
    QVERIFY(db.lastError().isEmpty());
}

void TestDatabase::transactionCommitOrRollback_data()
{
    QTest::addColumn<DatabaseStep>("end");
    QTest::addColumn<qint64>("rows");

    QTest::newRow("commit") << DatabaseStep([](Database& db) {
        // Commit makes the insert durable and ends the transaction.
        Transaction tx(db);
        QVERIFY(tx.isActive());
        QVERIFY(db.execute("INSERT INTO qso (callsign) VALUES (?)", {"A"}));
        QVERIFY(tx.commit());
        QVERIFY(!tx.isActive());
    }) << qint64(1);
    // The guard is destroyed without a commit, so the insert is rolled back.
    QTest::newRow("destroyed uncommitted") << DatabaseStep([](Database& db) {
        Transaction tx(db);
        QVERIFY(db.execute("INSERT INTO qso (callsign) VALUES (?)", {"A"}));
    }) << qint64(0);
    QTest::newRow("explicit rollback") << DatabaseStep([](Database& db) {
        Transaction tx(db);
        QVERIFY(db.execute("INSERT INTO qso (callsign) VALUES (?)", {"A"}));
        // After a rollback the transaction is over, and a commit must fail.
        QVERIFY(tx.rollback());
        QVERIFY(!tx.commit());
    }) << qint64(0);
    // Destroying the uncommitted inner guard undoes only B. The outer commit keeps A, so 1 row.
    QTest::newRow("inner rolled back, outer committed") << DatabaseStep([](Database& db) {
        Transaction outer(db);
        QVERIFY(db.execute("INSERT INTO qso (callsign) VALUES (?)", {"A"}));
        {
            Transaction inner(db);
            QVERIFY(inner.isActive());
            QVERIFY(db.execute("INSERT INTO qso (callsign) VALUES (?)", {"B"}));
        }
        QVERIFY(outer.commit());
    }) << qint64(1);
    // The inner commit does not survive the outer guard being destroyed uncommitted, so 0 rows.
    QTest::newRow("inner committed, outer rolled back") << DatabaseStep([](Database& db) {
        Transaction outer(db);
        {
            Transaction inner(db);
            QVERIFY(db.execute("INSERT INTO qso (callsign) VALUES (?)", {"B"}));
            QVERIFY(inner.commit());
        }
    }) << qint64(0);
}

void TestDatabase::transactionCommitOrRollback()
{
    QFETCH(DatabaseStep, end);
    Database db;
    openLog(db);
    end(db);
    // QVERIFY inside the step only returns from the lambda, so a failure there is caught here
    // before the row count is checked.
    if (QTest::currentTestFailed())
        return;
    QFETCH(qint64, rows);
    // Seen through a second connection, so nothing uncommitted can count.
    db.close();
    Database other;
    QVERIFY(other.open(file("zoldb.db"), Key));
    QCOMPARE(countRows(other, "qso"), rows);
}

void TestDatabase::failedStatementInTransactionKeepsOthers()
{
    Database db;
    openLog(db);
    Transaction tx(db);
    int failed = 0;
    // 'a' clashes with 'A' through the NOCASE unique callsign, so exactly one insert fails.
    for (const QString call : {"A", "B", "a", "C"}) {
        if (!db.execute("INSERT INTO qso (callsign) VALUES (?)", {call}))
            ++failed;
    }
    QCOMPARE(failed, 1);
    // One failed statement does not spoil the transaction: the three other rows commit.
    QVERIFY2(tx.commit(), qPrintable(db.lastError()));
    QCOMPARE(countRows(db, "qso"), 3);
}

void TestDatabase::transactionEndsWithItsConnection()
{
    Database db;
    openLog(db);
    Transaction tx(db);
    QVERIFY(db.execute("INSERT INTO qso (callsign) VALUES (?)", {"A"}));
    // Reopening closes the connection under the live transaction, which rolls back its uncommitted
    // insert.
    QVERIFY(db.reopen());
    // The old guard cannot commit, and it says why.
    QVERIFY(!tx.commit());
    QVERIFY2(db.lastError().contains("closed during the transaction"), qPrintable(db.lastError()));
    QCOMPARE(countRows(db, "qso"), 0);

    // A new transaction on the reopened connection is unaffected by the old one.
    Transaction next(db);
    QVERIFY(next.isActive());
    QVERIFY(db.execute("INSERT INTO qso (callsign) VALUES (?)", {"B"}));
    QVERIFY(next.commit());
    QCOMPARE(countRows(db, "qso"), 1);

    db.close();
    // A transaction on a closed connection never becomes active and reports why.
    Transaction none(db);
    QVERIFY(!none.isActive());
    QVERIFY(db.lastError().contains("not open"));
}

void TestDatabase::reopenUsesHeldProperties()
{
    Database db;
    // Nothing has been opened yet, so there is no path to reopen.
    QVERIFY(!db.reopen());
    QCOMPARE(db.lastError(), QString("No database has been opened"));
    QVERIFY(!db.ensureOpen());

    openLog(db);
    QVERIFY(db.execute("INSERT INTO qso (callsign) VALUES (?)", {"A"}));
    db.close();
    // close keeps the path for later reopening.
    QCOMPARE(db.path(), file("zoldb.db"));
    QVERIFY(db.ensureOpen());
    QVERIFY(db.isOpen());
    QCOMPARE(countRows(db, "qso"), 1);
    // ensureOpen on an already open connection succeeds as well.
    QVERIFY(db.ensureOpen());

    QVERIFY(db.reopen());
    QCOMPARE(countRows(db, "qso"), 1);
    QCOMPARE(db.path(), file("zoldb.db"));

    // A failed open keeps what it was given, so a later reopen tries the same file.
    QVERIFY(!db.open(file("zoldb.db"), "wrong"));
    QCOMPARE(db.path(), file("zoldb.db"));
    // The kept path comes with the wrong key, so ensureOpen fails too.
    QVERIFY(!db.ensureOpen());
    QVERIFY(db.open(file("zoldb.db"), Key));

    // A file removed while closed is reported, not made again empty.
    db.close();
    QVERIFY(QFile::remove(file("zoldb.db")));
    // ensureOpen fails and does not create a new empty file.
    QVERIFY(!db.ensureOpen());
    QVERIFY(!QFile::exists(file("zoldb.db")));
    QVERIFY(db.lastError().contains("zoldb.db"));
}

void TestDatabase::closedConnectionFailsClearly_data()
{
    QTest::addColumn<DatabaseStep>("call");

    QTest::newRow("execute") << DatabaseStep([](Database& db) { QVERIFY(!db.execute("SELECT 1")); });
    QTest::newRow("query") << DatabaseStep([](Database& db) { QVERIFY(!db.query("SELECT 1")); });
    QTest::newRow("script") << DatabaseStep([](Database& db) { QVERIFY(!db.executeScript("SELECT 1;")); });
    QTest::newRow("table exists") << DatabaseStep([](Database& db) { QVERIFY(!db.tableExists("qso")); });
    QTest::newRow("column names") << DatabaseStep([](Database& db) { QVERIFY(!db.columnNames("qso")); });
    // The temporary Transaction lives only until isActive returns.
    QTest::newRow("transaction") << DatabaseStep([](Database& db) { QVERIFY(!Transaction(db).isActive()); });
}

void TestDatabase::closedConnectionFailsClearly()
{
    QFETCH(DatabaseStep, call);

    Database never;
    call(never);
    // A connection that was never opened gives this fixed message.
    QCOMPARE(never.lastError(), QString("No database has been opened"));

    Database db;
    openLog(db);
    db.close();
    call(db);
    // A closed connection's message names its file.
    QVERIFY2(db.lastError().contains("not open") && db.lastError().contains("zoldb.db"), qPrintable(db.lastError()));
}

void TestDatabase::existsSteppedOnce()
{
    Database db;
    openLog(db);
    QVERIFY(db.execute("INSERT INTO qso (callsign, band) VALUES (?, ?)", {"IK1AAA", "20"}));
    const QString sql = QStringLiteral("SELECT 1 FROM qso WHERE callsign = ? AND band = ?");
    // Matches in spite of case because callsign compares without case. The result is an engaged
    // true.
    QCOMPARE(db.exists(sql, {"ik1aaa", "20"}), std::optional<bool>(true));
    // No row matches: an engaged false, not a failure.
    QCOMPARE(db.exists(sql, {"IK1AAA", "40"}), std::optional<bool>(false));
    // The statement is reset after one step: a write on the table is not held up by it.
    QVERIFY(db.execute("DELETE FROM qso"));
    QCOMPARE(db.exists(sql, {"IK1AAA", "20"}), std::optional<bool>(false));
    // A failing statement yields an empty optional, so the negation is true.
    QVERIFY(!db.exists("SELECT 1 FROM nowhere"));
    QVERIFY(!db.lastError().isEmpty());
}

// Parameters that refer to their values store what the same values as QVariants store.
void TestDatabase::argsBoundFromViews()
{
    Database db;
    openLog(db);
    const QString name = QStringLiteral("Grüße");
    const QByteArray utf8 = name.toUtf8();
    // The arguments are built by chaining, and each call appends one parameter.
    SqlArgs args;
    // The room of an earlier row is reused, and what it held is not bound again.
    args.keep(QStringLiteral("stale")).utf8(QByteArrayView("old"));
    args.clear();
    // Four parameters: a text view, a UTF-8 view, an empty text view and a kept null QString. The
    // last two are joined by ||.
    args.text(QStringView(u"IK1VIEW")).utf8(QByteArrayView(utf8)).text(QStringView()).keep(QString());
    // executeWith returns the changed-row count as an optional.
    QCOMPARE(db.executeWith("INSERT INTO qso (callsign, band, note) VALUES (?, ?, ? || ?)", args),
             std::optional<qint64>(1));
    args.clear();
    // Second row: empty UTF-8 callsign, null band, integer 7 note.
    args.utf8(QByteArrayView()).null().integer(7);
    QVERIFY(db.executeWith("INSERT INTO qso (callsign, band, note) VALUES (?, ?, ?)", args));

    const auto rows = db.query("SELECT callsign, band, typeof(note), note FROM qso ORDER BY id");
    QVERIFY(rows && rows->moveFirst());
    QCOMPARE(rows->value(0), QVariant(QStringLiteral("IK1VIEW")));
    QCOMPARE(rows->value(1), QVariant(name));
    // An empty view is an empty text, never a null.
    QCOMPARE(rows->value(2), QVariant(QStringLiteral("text")));
    QVERIFY(rows->moveNext());
    // The empty UTF-8 view stored an empty text, not a null.
    QCOMPARE(rows->value(0), QVariant(QString()));
    QVERIFY(!rows->value(0).isNull());
    QVERIFY(rows->value(1).isNull());
    QCOMPARE(rows->value(3).toString(), QStringLiteral("7")); // a text column keeps numbers as text

    args.clear();
    // Matches IK1VIEW because callsign compares without case.
    args.utf8(QByteArrayView("ik1view"));
    QCOMPARE(db.existsWith("SELECT 1 FROM qso WHERE callsign = ?", args), std::optional<bool>(true));
    args.clear();
    // No arguments for a statement that needs one gives an empty optional and a parameter error.
    QVERIFY(!db.existsWith("SELECT 1 FROM qso WHERE callsign = ?", args));
    QVERIFY(db.lastError().contains("parameters"));
    args.text(u"IK1VIEW");
    // IK1VIEW already exists, so the unique constraint refuses the insert.
    QVERIFY(!db.executeWith("INSERT INTO qso (callsign) VALUES (?)", args));
    QCOMPARE(db.lastFailure(), Database::Failure::Refused);
}

void TestDatabase::schemaHelpers()
{
    Database db;
    openLog(db);
    QVERIFY(db.tableExists("qso"));
    // Table names match without case.
    QVERIFY(db.tableExists("QSO"));
    QVERIFY(!db.tableExists("qsox"));
    // '%' is not treated as a wildcard.
    QVERIFY(!db.tableExists("q%"));
    // A missing table is a plain false, not an error.
    QVERIFY(db.lastError().isEmpty());

    // Columns come back in declaration order, whatever case the table name is given in.
    QCOMPARE(db.columnNames("Qso"), QStringList({"id", "callsign", "band", "note"}));
    // An unknown table gives an empty list, not a failure.
    QCOMPARE(db.columnNames("nothing"), QStringList());
    QVERIFY(db.execute("ALTER TABLE qso ADD COLUMN vfoa TEXT"));
    QCOMPARE(db.columnNames("qso"), QStringList({"id", "callsign", "band", "note", "vfoa"}));

    // The name holds a space and a doubled quote, so columnNames must quote what it is given.
    QVERIFY(db.execute("CREATE TABLE \"odd \"\"name\" (a)"));
    QCOMPARE(db.columnNames("odd \"name"), QStringList({"a"}));
}

void TestDatabase::cachedStatementFollowsSchemaChange()
{
    Database db;
    openLog(db);
    QVERIFY(db.execute("INSERT INTO qso (callsign) VALUES (?)", {"A"}));
    auto before = db.query("SELECT * FROM qso");
    QVERIFY(before);
    QCOMPARE(before->columnCount(), 4);
    QVERIFY(db.execute("ALTER TABLE qso ADD COLUMN vfoa TEXT DEFAULT 'x'"));
    // The same SQL text now yields the new column, so a statement prepared before the change does
    // not keep the old shape.
    auto after = db.query("SELECT * FROM qso");
    QVERIFY(after);
    QCOMPARE(after->columnNames(), QStringList({"id", "callsign", "band", "note", "vfoa"}));
    // Column lookup by name ignores case. The existing row got the column default 'x'.
    QCOMPARE(after->text("VFOA"), QString("x"));
    // Running the earlier set again also sees the added column.
    QVERIFY(before->requery());
    QCOMPARE(before->columnCount(), 5);
}

// Builds a main with a non-GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this file.
QTEST_GUILESS_MAIN(TestDatabase)
#include "TestDatabase.moc"
