/*
 * Drives Database and LoopTransaction through faults met on real machines and checks how each is
 * reported and what the file still holds afterwards. init gives every case a fresh temporary
 * folder and SmallDisk, and cleanup drops both. Each case builds its log through makeLog, which
 * leaves one row, I1OLD. Statements run inside a LoopTransaction. On a failure, goOnAfterFailure
 * decides whether the loop ends, and stopped() then carries the failure's kind and detail. Lock
 * cases hold the same file from a second Database or from the HoldBriefly thread, with a short
 * busy timeout so runs stay quick.
 */
#include "Database.h"
#include "LoopTransaction.h"
#include "OtherProgram.h"
#include "RecordSet.h"
#include "SmallDisk.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// A connection under the faults a user's machine has: a full disk, a second program holding
// the file, a read-only file system, a damaged page.
class TestDatabaseFaults : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fullDiskStopsTheLoop_data();
    void fullDiskStopsTheLoop();
    void refusedRecordIsSkippedAlone();
    void heldLockStopsTheLoopAsLocked();
    void oneWaitForACommand();
    void briefLockIsWaitedFor_data();
    void briefLockIsWaitedFor();
    void readOnlyFileStopsTheLoop();
    void damagedPageIsFound();

private:
    QString file(const QString& name) const { return m_dir->filePath(name); }
    bool makeLog(Database& db, const QString& path);

    // Replaced in init before each case and reset in cleanup, so no case sees another's files or
    // limits.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Reset before m_dir, so a mount or limit inside the folder ends before the folder itself is
    // removed.
    std::unique_ptr<SmallDisk> m_disk;
};

namespace {

const QString Key = QStringLiteral("fault key");

// Gives -1 when the query fails, so a comparison with an expected count also fails on an
// unreadable table.
qint64 rows(Database& db)
{
    const auto set = db.query(QStringLiteral("SELECT count(*) FROM qso"));
    return set ? set->value(0).toLongLong() : -1;
}

} // namespace

void TestDatabaseFaults::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_disk = std::make_unique<SmallDisk>();
}

void TestDatabaseFaults::cleanup()
{
    // Dropping the disk first releases any mount or limit while the folder still exists.
    m_disk.reset();
    m_dir.reset();
}

bool TestDatabaseFaults::makeLog(Database& db, const QString& path)
{
    // The second statement runs only if the open succeeded. The UNIQUE call column is what
    // refusedRecordIsSkippedAlone hits with I1OLD, and the 100-byte note gives the file some size
    // before a limit is set on it.
    return db.open(path, Key)
        && db.executeScript(QStringLiteral("CREATE TABLE qso (id INTEGER PRIMARY KEY, call TEXT UNIQUE, note BLOB);"
                                           "INSERT INTO qso (call, note) VALUES ('I1OLD', zeroblob(100));"));
}

void TestDatabaseFaults::fullDiskStopsTheLoop_data()
{
    QTest::addColumn<bool>("tmpfs");
    QTest::addColumn<int>("cachePages");
    QTest::addColumn<bool>("inLoop");
    // A large cache keeps the new pages until the commit; a small one writes them in the loop,
    // where the engine rolls the transaction back itself. Where nothing can be mounted, only
    // the file-size limit runs.
    for (const bool tmpfs : {true, false}) {
        // Each disk kind gets one row with a cache large enough to defer every write to the commit
        // and one with a 10-page cache that spills in the loop.
        const char* disk = tmpfs ? "tmpfs" : "file-size limit";
        QTest::addRow("%s, fails at the commit", disk) << tmpfs << 2000 << false;
        QTest::addRow("%s, fails in the loop", disk) << tmpfs << 10 << true;
    }
}

void TestDatabaseFaults::fullDiskStopsTheLoop()
{
    QFETCH(bool, tmpfs);
    QFETCH(int, cachePages);
    QFETCH(bool, inLoop);
    const QString folder = file(QStringLiteral("disk"));
    Database db;
    // Mounts a 512 KB tmpfs only for the tmpfs rows. The other rows use a plain folder and a
    // file-size limit.
    const bool mounted = tmpfs && m_disk->mountAt(folder, 512 * 1024);
    if (tmpfs && !mounted)
        QSKIP("No tmpfs can be mounted here; the file-size limit stands in.");
    if (!mounted)
        QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/log.db");
    QVERIFY2(makeLog(db, path), qPrintable(db.lastError()));
    // cache_size with a positive value counts pages. With 10 pages the new pages are written
    // during the inserts, so the disk fails inside the loop.
    QVERIFY(db.execute(QStringLiteral("PRAGMA cache_size = %1").arg(cachePages)));
    // Both kinds allow about 64 KB of further growth. The limit is the file's present size plus 64
    // KB, while on tmpfs 64 KB is left free.
    QVERIFY(mounted ? m_disk->leaveRoom(64 * 1024) : m_disk->limit(QFile(path).size() + 64 * 1024));

    LoopTransaction loop(db);
    QVERIFY(loop.isActive());
    bool stopped = false;
    // 400 rows with 2000-byte blobs come to about 800 KB, far beyond the 64 KB left, so either an
    // insert or the commit must fail. The loop ends at the first stop.
    for (int i = 0; i < 400 && !stopped; ++i) {
        if (!db.execute(QStringLiteral("INSERT INTO qso (call, note) VALUES (?, zeroblob(2000))"),
                        {QStringLiteral("I%1NEW").arg(i)})) {
            // A full disk must end the loop at its first failure. The QVERIFY checks that
            // goOnAfterFailure did not let it go on.
            stopped = !loop.goOnAfterFailure();
            QVERIFY(stopped);
        }
    }
    // Whether the failure came in the loop or only at the commit depends on the cache size, as set
    // in the data row.
    QCOMPARE(stopped, inLoop);
    if (!stopped)
        QVERIFY(!loop.commit());

    QVERIFY(loop.stopped());
    // A full tmpfs is expected as Full and a file-size limit as Io, and in both cases the detail
    // must carry the system's reason text.
    const Database::Failure expected = mounted ? Database::Failure::Full : Database::Failure::Io;
    QCOMPARE(loop.stopped()->kind, expected);
    QVERIFY2(loop.stopped()->detail.contains(m_disk->systemReason()), qPrintable(loop.stopped()->detail));
    // The failed transaction is gone and only the I1OLD row remains. Reopening shows that the file
    // on disk holds the same single row and no damage.
    QVERIFY(!db.inTransaction());
    QCOMPARE(rows(db), qint64(1));
    db.close();
    QVERIFY(db.reopen());
    QCOMPARE(rows(db), qint64(1));
    QVERIFY(!db.damage());
}

void TestDatabaseFaults::refusedRecordIsSkippedAlone()
{
    Database db;
    QVERIFY2(makeLog(db, file(QStringLiteral("log.db"))), qPrintable(db.lastError()));
    LoopTransaction loop(db);
    QVERIFY(loop.isActive());
    int refused = 0;
    // I1OLD already exists from makeLog, so only the middle insert breaks the UNIQUE constraint.
    // It must be reported as Refused and must not end the loop.
    for (const char* call : {"I1NEW", "I1OLD", "I2NEW"}) {
        if (!db.execute(QStringLiteral("INSERT INTO qso (call) VALUES (?)"), {QString::fromLatin1(call)})) {
            QCOMPARE(db.lastFailure(), Database::Failure::Refused);
            QVERIFY(loop.goOnAfterFailure());
            ++refused;
        }
    }
    // Exactly one insert was refused. Two new rows plus I1OLD give 3 rows after the commit.
    QCOMPARE(refused, 1);
    QVERIFY(loop.commit());
    QCOMPARE(rows(db), qint64(3));
}

void TestDatabaseFaults::heldLockStopsTheLoopAsLocked()
{
    const QString path = file(QStringLiteral("log.db"));
    Database db;
    QVERIFY2(makeLog(db, path), qPrintable(db.lastError()));
    Database other;
    QVERIFY(other.open(path, Key));
    // The second connection takes the write lock first and keeps it, so the loop's start has to
    // wait for it.
    QVERIFY(other.execute(QStringLiteral("BEGIN IMMEDIATE")));
    // After waiting 100 ms the loop gives up. The case checks that it is not active and reports
    // Busy with a detail naming the lock.
    db.setBusyTimeout(100);
    {
        // Scoped so this loop is destroyed before the lock is released and a second loop is
        // started.
        LoopTransaction loop(db);
        QVERIFY(!loop.isActive());
        QVERIFY(loop.stopped());
        QCOMPARE(loop.stopped()->kind, Database::Failure::Busy);
        QVERIFY2(loop.stopped()->detail.contains(QStringLiteral("locked")), qPrintable(loop.stopped()->detail));
    }
    QVERIFY(other.execute(QStringLiteral("COMMIT")));
    // Once the other connection commits, a new loop on the same connection starts and writes.
    // I1OLD plus I3NEW give 2 rows.
    LoopTransaction loop(db);
    QVERIFY(loop.isActive());
    QVERIFY(db.execute(QStringLiteral("INSERT INTO qso (call) VALUES ('I3NEW')")));
    QVERIFY(loop.commit());
    QCOMPARE(rows(db), qint64(2));
}

// Under one command's LockWait, the statements that meet another program's exclusive lock share
// one wait of the busy timeout; the statements after it fail at once, naming the lock, and the
// connection refuses statements of its own while one waits. Without it, each waits its own.
void TestDatabaseFaults::oneWaitForACommand()
{
    const QString path = file(QStringLiteral("log.db"));
    Database db;
    QVERIFY2(makeLog(db, path), qPrintable(db.lastError()));
    Database other;
    QVERIFY(other.open(path, Key));
    // An exclusive lock keeps out even this connection's reads.
    QVERIFY(other.execute(QStringLiteral("BEGIN EXCLUSIVE")));
    constexpr int Timeout = 300;
    db.setBusyTimeout(Timeout);
    // Counts the failed statements of five reads. It returns -1 if a failure is not Busy or its
    // message does not name the other program's lock, and the QCOMPAREs against 5 then fail.
    const auto statements = [&db] {
        int failed = 0;
        for (int i = 0; i < 5; ++i) {
            if (!db.query(QStringLiteral("SELECT COUNT(*) FROM qso WHERE call <> ?"), {i})) {
                ++failed;
                if (db.lastFailure() != Database::Failure::Busy
                    || !db.lastError().contains(QStringLiteral("another program holds its lock")))
                    return -1;
            }
        }
        return failed;
    };

    QElapsedTimer took;
    took.start();
    QCOMPARE(statements(), 5);
    // Without LockWait each of the five reads waits the full 300 ms, so at least 5 × 300 − 50 =
    // 1450 ms must pass. The 50 ms covers timer slack.
    QVERIFY2(took.elapsed() >= 5 * Timeout - 50, qPrintable(QString::number(took.elapsed())));

    int waits = 0;
    bool refused = false;
    took.restart();
    {
        // The callback counts its calls and tries a statement of its own, which must be refused as
        // Busy while the wait is in progress.
        Database::LockWait wait(db, [&] {
            ++waits;
            refused = refused || (!db.execute(QStringLiteral("SELECT 1")) && db.lastFailure() == Database::Failure::Busy);
        });
        QCOMPARE(statements(), 5);
    }
    const qint64 once = took.elapsed();
    // With LockWait the five reads share one 300 ms wait: at least 250 ms and under 600 ms.
    QVERIFY2(once >= Timeout - 50 && once < 2 * Timeout, qPrintable(QString::number(once)));
    QVERIFY(waits > 0);
    QVERIFY(refused);

    // The next command waits again, and gets through once the lock is gone.
    QVERIFY(other.execute(QStringLiteral("COMMIT")));
    // A fresh LockWait after the commit finds no lock, so the insert goes through and I1OLD plus
    // I6NEW give 2 rows.
    Database::LockWait wait(db);
    QVERIFY(db.execute(QStringLiteral("INSERT INTO qso (call) VALUES ('I6NEW')")));
    QCOMPARE(rows(db), qint64(2));
}

void TestDatabaseFaults::briefLockIsWaitedFor_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<bool>("atOpen");
    // An exclusive lock keeps out even the key check's read.
    QTest::newRow("exclusive lock at the opening") << "BEGIN EXCLUSIVE" << true;
    // A write lock lets reads through, so only the start of a write transaction has to wait for
    // it.
    QTest::newRow("write lock at a loop's start") << "BEGIN IMMEDIATE" << false;
}

void TestDatabaseFaults::briefLockIsWaitedFor()
{
    QFETCH(QString, held);
    QFETCH(bool, atOpen);
    const QString path = file(QStringLiteral("log.db"));
    Database db;
    QVERIFY2(makeLog(db, path), qPrintable(db.lastError()));
    // Closing the connection first makes reopen run while the exclusive lock is held.
    if (atOpen)
        db.close();

    std::promise<bool> holding;
    std::thread holder = HoldBriefly(path, Key, held, std::chrono::milliseconds(300), holding);
    // Blocks until the holder thread reports whether it took the lock, so the connection's attempt
    // starts while the 300 ms hold is under way.
    const bool holds = holding.get_future().get();
    bool waited;
    QString error;
    if (atOpen) {
        waited = db.reopen() && rows(db) == 1;
        error = db.lastError();
    } else {
        LoopTransaction loop(db);
        waited = loop.isActive() && db.execute(QStringLiteral("INSERT INTO qso (call) VALUES ('I4NEW')")) && loop.commit();
        // The stop detail is preferred when the loop failed to start. Otherwise the connection's
        // last error is shown.
        error = loop.stopped() ? loop.stopped()->detail : db.lastError();
    }
    // Joined before any QVERIFY can return early, because a still-joinable std::thread calls
    // std::terminate when it is destroyed.
    holder.join();
    QVERIFY(holds);
    QVERIFY2(waited, qPrintable(error));
}

void TestDatabaseFaults::readOnlyFileStopsTheLoop()
{
    const QString folder = file(QStringLiteral("disk"));
    // A read-only tmpfs is preferred. Without a mount, the file's write rights are removed
    // instead.
    const bool mounted = m_disk->mountAt(folder, 512 * 1024);
    if (!mounted) {
        // Root writes a file whatever its mode, so without a mount this case cannot make the file
        // read-only.
        if (::geteuid() == 0)
            QSKIP("Running as root without the right to mount: no file can be made read-only.");
        QVERIFY(QDir().mkpath(folder));
    }
    const QString path = folder + QStringLiteral("/log.db");
    Database db;
    QVERIFY2(makeLog(db, path), qPrintable(db.lastError()));
    db.close();
    // A file system is remounted read-only only while no file on it is open for writing.
    QVERIFY(mounted ? m_disk->makeReadOnly()
                    : QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    // The read-only file must still open and read, and only the write is expected to fail.
    QVERIFY2(db.reopen(), qPrintable(db.lastError()));
    QCOMPARE(rows(db), qint64(1));

    LoopTransaction loop(db);
    // The stop may come when the loop begins or at the insert. Either way it must be reported as
    // ReadOnly and leave the single row.
    bool stopped = !loop.isActive();
    if (!stopped && !db.execute(QStringLiteral("INSERT INTO qso (call) VALUES ('I5NEW')")))
        stopped = !loop.goOnAfterFailure();
    QVERIFY(stopped);
    QCOMPARE(loop.stopped()->kind, Database::Failure::ReadOnly);
    QCOMPARE(rows(db), qint64(1));
}

void TestDatabaseFaults::damagedPageIsFound()
{
    const QString path = file(QStringLiteral("log.db"));
    {
        Database db;
        QVERIFY2(makeLog(db, path), qPrintable(db.lastError()));
        // 40 rows with 500-byte blobs grow the file to several pages, so a page well past the
        // first exists to damage.
        for (int i = 0; i < 40; ++i)
            QVERIFY(db.execute(QStringLiteral("INSERT INTO qso (call, note) VALUES (?, zeroblob(500))"),
                               {QStringLiteral("I%1PAGE").arg(i)}));
        // The file is sound before it is damaged. The scope closes the connection before the raw
        // write.
        QVERIFY(!db.damage());
    }
    // One page past the first, which the key check reads, is overwritten in its middle.
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadWrite));
    const qint64 pageSize = 4096;
    QVERIFY(raw.size() >= 4 * pageSize);
    // The write lands 1000 bytes into the next-to-last page. For a 16384-byte file that is offset
    // 9192, inside page 3 of 4, never the first page, which the key check reads.
    QVERIFY(raw.seek(raw.size() - 2 * pageSize + 1000));
    QVERIFY(raw.write(QByteArray(64, '\x5a')) == 64);
    raw.close();

    Database db;
    QVERIFY2(db.open(path, Key), qPrintable(db.lastError()));
    const std::optional<QString> damage = db.damage();
    QVERIFY(damage.has_value());
    QVERIFY(!damage->isEmpty());
    // Finding the damage may leave the connection's last failure either unset or Corrupt.
    QVERIFY(db.lastFailure() == Database::Failure::None || db.lastFailure() == Database::Failure::Corrupt);
}

QTEST_GUILESS_MAIN(TestDatabaseFaults)
#include "TestDatabaseFaults.moc"
