/*
 * Tests the log-database upkeep routines: compaction, backup, restore, cleanup after an
 * interrupted compaction, and reference counting. Helpers in the anonymous namespace build a log
 * full of free pages, read back its health and rows, and make a disk fill up halfway by lowering
 * RLIMIT_FSIZE. Most slots rebuild the log inside the shared temporary directory m_dir, call one
 * DatabaseUpkeep routine, and then check that a failure left the log and the target folder
 * byte-identical and free of leftover files. Some slots fork a child, hold a write transaction on
 * a second connection, or mount a small tmpfs through SmallDisk, and they skip when no tmpfs can
 * be mounted.
 */
#include "DatabaseConnections.h"
#include "DatabaseUpkeep.h"
#include "LanguageText.h"
#include "RecordSet.h"
#include "ShippedSchema.h"
#include "SmallDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A log database with `qsos` hunter QSOs, and free pages left by deleting as many again.
bool makeLog(const QString& path, int qsos, const QString& key = DatabasePassword())
{
    // Removing the file first means open creates a new database, so the schema script never runs
    // on the file a previous slot left behind.
    QFile::remove(path);
    // A fresh temporary directory has no DataFiles folder yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    Database db;
    if (!db.open(path, key) || !db.executeScript(schema("zoldb.sql")))
        return false;
    db.execute("BEGIN");
    // Twice the wanted rows go in, and the delete below drops the even ids, so the tests find
    // exactly `qsos` rows left (400 for makeLog(..., 400)). Each nome holds the number eight
    // times, because arg fills every %1, so the rows are large and the delete frees many pages.
    for (int i = 0; i < 2 * qsos; ++i)
        db.execute("INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, id_zol, nome) "
                   "VALUES (?, '2024-05-12 09:30:00', '40', 'SSB', 'LB0001', ?)",
                   {QString("IK%1ABC").arg(i), QString("Abbazia numero %1 ").repeated(8).arg(i)});
    db.execute("DELETE FROM tabellaqsohunter WHERE id % 2 = 0");
    // Only the COMMIT result is reported; BEGIN, the inserts and the delete are not checked one by
    // one.
    return bool(db.execute("COMMIT"));
}

// "ok" and the QSO count, or what failed.
QString health(const QString& path)
{
    Database db;
    if (!db.open(path, DatabasePassword()))
        return "does not open";
    const auto check = db.query("PRAGMA integrity_check");
    const auto count = db.query("SELECT COUNT(*) FROM tabellaqsohunter");
    if (!check || !count)
        return "cannot be read";
    // integrity_check yields "ok" on a sound file, so a healthy log with 400 QSOs reads "ok 400".
    // Any other report or count changes the string.
    return check->value(0).toString() + " " + count->value(0).toString();
}

// Every hunter QSO, one line each.
QStringList contents(const QString& path)
{
    Database db;
    if (!db.open(path, DatabasePassword()))
        return {"does not open"};
    const auto rows = db.query("SELECT id, callsign, nome FROM tabellaqsohunter ORDER BY id");
    QStringList lines;
    // A null result or an empty table gives an empty list, because moveFirst is only called when
    // rows exists.
    for (bool more = rows && rows->moveFirst(); more; more = rows->moveNext())
        lines << rows->value(0).toString() + " " + rows->value(1).toString() + " " + rows->value(2).toString();
    return lines;
}

QByteArray bytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty data, which never equals a real log's bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // QVERIFY here returns only from this helper, so the calling slot carries on after the failure
    // is recorded.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Files larger than `limit` cannot be written while one lives: a disk that fills up halfway.
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t limit)
    {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // test process.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit lower = saved;
        lower.rlim_cur = limit;
        // Only the soft limit is lowered, so the destructor can raise it back to the saved value.
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved); }
    // Holds the limits that were in force before construction, for the destructor to put back.
    rlimit saved{};
};

} // namespace

class TestDatabaseUpkeep : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void compacts();
    void compactionFailureKeepsLog();
    void backsUp();
    void backupFailingHalfway();
    void lockedLog_data();
    void lockedLog();
    void interruptedCompaction();
    void readOnlyFolder_data();
    void readOnlyFolder();
    void fullDisk();
    void restores();
    void restoreRefusals_data();
    void restoreRefusals();
    void restoreFailingHalfway();
    void countsReferences();

private:
    // Shared by every slot; makeLog overwrites logs() each time, so no slot depends on what
    // another left.
    QTemporaryDir m_dir;
    QString logs() const { return m_dir.filePath("DataFiles/zoldb.mdb"); }
};

void TestDatabaseUpkeep::initTestCase()
{
    // As the program does: the layers' own texts follow the language.
}

void TestDatabaseUpkeep::compacts()
{
    QVERIFY(makeLog(logs(), 400));
    // A stale zoldb2.mdb stands for a compaction that broke off; a new compaction must remove it.
    const QString stale = m_dir.filePath("DataFiles/zoldb2.mdb");
    writeFile(stale, "left by a run that broke off");
    const qint64 before = QFileInfo(logs()).size();
    QCOMPARE(DatabaseUpkeep::compactLogDatabase(logs(), DatabasePassword()), QString());
    QCOMPARE(health(logs()), QString("ok 400"));
    // The file shrinks because compaction drops the pages freed by makeLog's delete.
    QVERIFY(QFileInfo(logs()).size() < before);
    QVERIFY(!QFileInfo::exists(stale));
}

void TestDatabaseUpkeep::compactionFailureKeepsLog()
{
    QVERIFY(makeLog(logs(), 10));
    const QByteArray before = bytes(logs());
    // The wrong key makes the log fail to open. The error must be reported, with the log unchanged
    // byte for byte and no zoldb2.mdb left behind.
    QVERIFY(!DatabaseUpkeep::compactLogDatabase(logs(), "not the key").isEmpty());
    QCOMPARE(bytes(logs()), before);
    QVERIFY(!QFileInfo::exists(m_dir.filePath("DataFiles/zoldb2.mdb")));
}

void TestDatabaseUpkeep::backsUp()
{
    QVERIFY(makeLog(logs(), 50));
    QTemporaryDir folder;
    writeFile(folder.filePath("zoldb.mdb"), "an older backup");
    // A .tmp file and an older backup are present. Success must replace the first and remove the
    // second, leaving only zoldb.mdb.
    writeFile(folder.filePath("zoldb.mdb.tmp"), "left by a run that broke off");
    QCOMPARE(DatabaseUpkeep::backupLogDatabase(logs(), folder.path(), DatabasePassword()), QString());
    // The engine writes every page anew, so the copy matches in content, not in bytes.
    QCOMPARE(contents(folder.filePath("zoldb.mdb")), contents(logs()));
    QCOMPARE(health(folder.filePath("zoldb.mdb")), QString("ok 50"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"zoldb.mdb"});
    // A target folder that does not exist must produce an error rather than an empty string.
    QVERIFY(!DatabaseUpkeep::backupLogDatabase(logs(), folder.filePath("gone"), DatabasePassword()).isEmpty());
}

void TestDatabaseUpkeep::backupFailingHalfway()
{
    QVERIFY(makeLog(logs(), 400));
    QTemporaryDir folder;
    writeFile(folder.filePath("zoldb.mdb"), "an older backup");
    QString error;
    {
        // Half the log's size cuts the copy off partway. The braces end the limit before the
        // checks read any file.
        FileSizeLimit limit(QFileInfo(logs()).size() / 2);
        error = DatabaseUpkeep::backupLogDatabase(logs(), folder.path(), DatabasePassword());
    }
    QVERIFY2(error.contains("could not be written whole"), qPrintable(error));
    // The older backup must survive a failed write untouched, and no partial copy may remain next
    // to it.
    QCOMPARE(bytes(folder.filePath("zoldb.mdb")), QByteArray("an older backup"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"zoldb.mdb"});
    QCOMPARE(health(logs()), QString("ok 400"));
}

// Another program in the middle of a write whose pages have already reached the file: the
// backup and the compaction wait for it, then either copy what it committed or refuse.
void TestDatabaseUpkeep::lockedLog_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("commits");
    QTest::newRow("backup, writer commits while waited for") << "backup" << true;
    QTest::newRow("backup, writer holds on") << "backup" << false;
    QTest::newRow("compaction, writer commits while waited for") << "compaction" << true;
    QTest::newRow("compaction, writer holds on") << "compaction" << false;
}

void TestDatabaseUpkeep::lockedLog()
{
    QFETCH(QString, operation);
    QFETCH(bool, commits);
    QVERIFY(makeLog(logs(), 200));
    QTemporaryDir folder;
    const QString backup = folder.filePath("zoldb.mdb");
    writeFile(backup, "an older backup");
    const qint64 before = QFileInfo(logs()).size();

    Database writer;
    QVERIFY(writer.open(logs(), DatabasePassword()));
    // A small page cache spills the transaction's pages into the file before it commits.
    QVERIFY(writer.execute("PRAGMA cache_size = 20"));
    // BEGIN IMMEDIATE takes the write lock at once, so the upkeep call meets a locked file from
    // its first step.
    QVERIFY(writer.execute("BEGIN IMMEDIATE"));
    // 3000 new rows on top of the 200 from makeLog give the 3200 expected when the writer commits.
    for (int i = 0; i < 3000; ++i)
        QVERIFY(writer.execute("INSERT INTO tabellaqsohunter (callsign, dataqso, id_zol, nome) "
                               "VALUES (?, '2024-06-01 10:00:00', 'LB0002', ?)",
                               {QString("DL%1XYZ").arg(i), QString("spilled %1 ").repeated(10).arg(i)}));
    QVERIFY2(QFileInfo(logs()).size() > before, "the transaction did not spill into the file");

    // The writer's own connection, passed to a thread that commits while the other side waits.
    std::thread committer;
    // The thread commits after 800 ms, so the upkeep call must wait at least that long to succeed.
    // Without the thread, the lock is held until the call has returned, so the call must give up.
    if (commits)
        committer = std::thread([&writer] {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            writer.execute("COMMIT");
        });
    const QString error = operation == "backup"
        ? DatabaseUpkeep::backupLogDatabase(logs(), folder.path(), DatabasePassword())
        : DatabaseUpkeep::compactLogDatabase(logs(), DatabasePassword());
    // The thread case has committed; in the other case the rollback returns the log to its 200
    // rows.
    if (committer.joinable())
        committer.join();
    else
        QVERIFY(writer.execute("ROLLBACK"));
    writer.close();

    if (commits) {
        QCOMPARE(error, QString());
        QCOMPARE(health(operation == "backup" ? backup : logs()), QString("ok 3200"));
        if (operation == "backup")
            QCOMPARE(contents(backup), contents(logs()));
    } else {
        // The refusal starts with the translated lock message and also carries the engine's own
        // "database is locked" text.
        QVERIFY2(error.startsWith(QCoreApplication::translate("DatabaseFailureText", "The database is locked by another program.")), qPrintable(error));
        QVERIFY2(error.contains("database is locked"), qPrintable(error));
        QCOMPARE(bytes(backup), QByteArray("an older backup"));
        QCOMPARE(health(logs()), QString("ok 200"));
    }
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"zoldb.mdb"});
    // Neither folder may keep a temporary copy or journal after either outcome.
    QCOMPARE(QDir(m_dir.filePath("DataFiles")).entryList(QDir::Files), QStringList{"zoldb.mdb"});
}

// A compaction killed half-way leaves its file (and journal); the next start removes them and
// leaves the log as it was.
void TestDatabaseUpkeep::interruptedCompaction()
{
    // 20000 QSOs make the compaction slow enough to be caught before it finishes.
    QVERIFY(makeLog(logs(), 20000));
    const QByteArray before = bytes(logs());
    const QString compacted = m_dir.filePath("DataFiles/zoldb2.mdb");
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // Slower than the test, which must catch it half-way.
        if (nice(19) == -1) {}
        // _exit ends the child without running the test framework's teardown inherited from the
        // parent. The exit code is 0 only if the compaction succeeded.
        _exit(DatabaseUpkeep::compactLogDatabase(logs(), DatabasePassword()).isEmpty() ? 0 : 1);
    }
    int status = 0;
    bool exited = false;
    QElapsedTimer waited;
    waited.start();
    // Polls every half millisecond until the compacted file passes 64 KiB or 60 seconds go by. If
    // the child exits first, the loop stops.
    while (!(QFileInfo(compacted).size() > 64 * 1024) && waited.elapsed() < 60000) {
        if (waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            break;
        }
        usleep(500);
    }
    if (!exited) {
        // SIGKILL stops the child in mid-write, as a crash would. waitpid then reaps it so no
        // zombie is left.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    QVERIFY2(!exited, "the compaction ended before it could be cut short");
    QVERIFY2(QFileInfo(compacted).size() > 64 * 1024, "the compaction wrote nothing within a minute");
    // The log itself is unchanged, because the compaction writes only into zoldb2.mdb.
    QCOMPARE(bytes(logs()), before);

    // Returns the names of the files it deleted. zoldb2.mdb must be among them, and afterwards
    // only the log remains in DataFiles.
    const QStringList removed = DatabaseUpkeep::removeInterruptedCompaction(logs());
    QVERIFY2(removed.contains("zoldb2.mdb"), qPrintable(removed.join(", ")));
    QCOMPARE(QDir(m_dir.filePath("DataFiles")).entryList(QDir::Files), QStringList{"zoldb.mdb"});
    QCOMPARE(bytes(logs()), before);
    QCOMPARE(health(logs()), QString("ok 20000"));
    // A start with nothing left over removes nothing.
    QCOMPARE(DatabaseUpkeep::removeInterruptedCompaction(logs()), QStringList());
}

// A folder that cannot be written is named as such, before the engine fails to make its file.
void TestDatabaseUpkeep::readOnlyFolder_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected"); // %1 the folder, %2 the system's words
    // \r separates the program's own line from the operating system's words.
    const QString english = "The folder %1 cannot be written.\rThe operating system reports: %2";
    const QString italian = "Nella cartella %1 non si può scrivere.\rIl sistema operativo segnala: %2";
    QTest::newRow("backup, English") << "backup" << LanguageBaseEnglish << english;
    QTest::newRow("backup, Italian") << "backup" << LanguageBaseItalian << italian;
    QTest::newRow("compaction, English") << "compaction" << LanguageBaseEnglish << english;
    QTest::newRow("compaction, Italian") << "compaction" << LanguageBaseItalian << italian;
}

void TestDatabaseUpkeep::readOnlyFolder()
{
    QFETCH(QString, operation);
    QFETCH(int, language);
    QFETCH(QString, expected);
    QVERIFY(makeLog(logs(), 20));
    SmallDisk disk;
    const QString folder = m_dir.filePath("readonly");
    // 4 << 20 is a 4 MiB tmpfs.
    if (!disk.mountAt(folder, 4 << 20))
        QSKIP("no tmpfs can be mounted here");
    const QString logsThere = folder + "/zoldb.mdb";
    // The copy is made before the folder turns read-only, so the compaction has a log there to
    // work on in place.
    QVERIFY(QFile::copy(logs(), logsThere));
    const QByteArray before = bytes(logsThere);
    QVERIFY(disk.makeReadOnly());
    SetLanguageBase(language);
    // The guard puts English back even when a QCOMPARE below returns early, so later slots see
    // English texts.
    const auto english = qScopeGuard([] { SetLanguageBase(LanguageBaseEnglish); });
    // The backup reads logs() and writes into the read-only folder; the compaction works on
    // logsThere inside it.
    const QString error = operation == "backup"
        ? DatabaseUpkeep::backupLogDatabase(logs(), folder, DatabasePassword())
        : DatabaseUpkeep::compactLogDatabase(logsThere, DatabasePassword());
    // Our line in the user's language; the system's words, in its own, after it and marked.
    QCOMPARE(error, expected.arg(folder, QString::fromLocal8Bit(strerror(EROFS))));
    QCOMPARE(bytes(logsThere), before);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"zoldb.mdb"});
}

// A backup onto a full disk says what the system said; a compaction there leaves nothing of
// its own behind, its journal included.
void TestDatabaseUpkeep::fullDisk()
{
    QVERIFY(makeLog(logs(), 400));
    const QByteArray before = bytes(logs());
    SmallDisk disk;
    const QString folder = m_dir.filePath("small");
    if (!disk.mountAt(folder, 4 << 20))
        QSKIP("no tmpfs can be mounted here");
    // Room for half the log makes the backup fail partway through writing.
    QVERIFY(disk.leaveRoom(before.size() / 2));
    const QString backup = DatabaseUpkeep::backupLogDatabase(logs(), folder, DatabasePassword());
    QVERIFY2(backup.contains("could not be written whole.\rThe operating system reports: " + disk.systemReason()),
             qPrintable(backup));
    // Only the filler remains, so the partial backup has been removed.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"filler"});

    // The export stops at another step for each room left.
    const QString logsThere = folder + "/zoldb.mdb";
    // Each pass removes the filler and the old copy first, which frees space for a fresh copy,
    // then refills the disk to leave `room` bytes. Every compaction must fail, leave the copy
    // byte-identical, and leave no journal or compacted file.
    for (const qint64 room : {qint64(0), qint64(4096), qint64(16384), before.size() / 4, before.size() / 2}) {
        QFile::remove(folder + "/filler");
        QFile::remove(logsThere);
        QVERIFY(QFile::copy(logs(), logsThere));
        QVERIFY(disk.leaveRoom(room));
        const QString compaction = DatabaseUpkeep::compactLogDatabase(logsThere, DatabasePassword());
        QVERIFY2(!compaction.isEmpty(), qPrintable(QString::number(room)));
        QCOMPARE(bytes(logsThere), before);
        QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{"filler", "zoldb.mdb"}));
    }
}

void TestDatabaseUpkeep::restores()
{
    QVERIFY(makeLog(logs(), 5));
    QTemporaryDir folder;
    // The backup is named in capitals; the restore must still find it and put it in place as
    // zoldb.mdb.
    QVERIFY(makeLog(folder.filePath("ZOLDB.MDB"), 70));
    QCOMPARE(DatabaseUpkeep::restoreLogDatabase(folder.path(), logs(), DatabasePassword()), QString());
    // The 5-QSO log is replaced by the 70-QSO backup.
    QCOMPARE(health(logs()), QString("ok 70"));
    QCOMPARE(QDir(m_dir.filePath("DataFiles")).entryList(QDir::Files), QStringList{"zoldb.mdb"});
}

void TestDatabaseUpkeep::restoreRefusals_data()
{
    QTest::addColumn<QString>("kind");
    // "none" writes nothing, so the chosen folder holds no backup at all.
    QTest::newRow("no file") << "none";
    QTest::newRow("another key") << "key";
    QTest::newRow("not a log database") << "references";
    QTest::newRow("damaged") << "garbage";
}

void TestDatabaseUpkeep::restoreRefusals()
{
    QFETCH(QString, kind);
    QVERIFY(makeLog(logs(), 12));
    const QByteArray before = bytes(logs());
    QTemporaryDir folder;
    const QString chosen = folder.filePath("zoldb.mdb");
    if (kind == "key")
        QVERIFY(makeLog(chosen, 3, "another key"));
    else if (kind == "references")
        QVERIFY(makeDatabase(chosen, "abbeys.sql"));
    else if (kind == "garbage")
        writeFile(chosen, QByteArray(8192, 'x'));
    // Every refusal reports an error and leaves the current log byte-identical.
    QVERIFY(!DatabaseUpkeep::restoreLogDatabase(folder.path(), logs(), DatabasePassword()).isEmpty());
    QCOMPARE(bytes(logs()), before);
}

void TestDatabaseUpkeep::restoreFailingHalfway()
{
    QVERIFY(makeLog(logs(), 3));
    const QByteArray before = bytes(logs());
    QTemporaryDir folder;
    QVERIFY(makeLog(folder.filePath("zoldb.mdb"), 400));
    QString error;
    {
        // The limit is half the backup's size, so writing the restored copy fails partway.
        // Meanwhile the 3-QSO log must stay as it was, with no partial file left beside it.
        FileSizeLimit limit(QFileInfo(folder.filePath("zoldb.mdb")).size() / 2);
        error = DatabaseUpkeep::restoreLogDatabase(folder.path(), logs(), DatabasePassword());
    }
    QVERIFY2(error.contains("could not be written whole"), qPrintable(error));
    QCOMPARE(bytes(logs()), before);
    QCOMPARE(QDir(m_dir.filePath("DataFiles")).entryList(QDir::Files), QStringList{"zoldb.mdb"});
}

void TestDatabaseUpkeep::countsReferences()
{
    const QString path = m_dir.filePath("DataFiles/abbeys.mdb");
    QVERIFY(makeDatabase(path, "abbeys.sql"));
    Database references;
    QVERIFY(references.open(path, DatabasePassword()));
    QVERIFY(references.execute("INSERT INTO tabellaabbazie (id_zol, nome) VALUES ('LB0001', 'A'), ('LB0002', 'B')"));
    // The connection is closed before the call.
    references.close();
    // countReferences gives the two rows inserted above and leaves the passed connection open.
    QCOMPARE(DatabaseUpkeep::countReferences(references), 2);
    QVERIFY(references.isOpen());
    references.close();
    QFile::remove(path);
    // Once the file is gone, the count is 0 rather than an error.
    QCOMPARE(DatabaseUpkeep::countReferences(references), 0);
}

// The test runs with a QCoreApplication and no GUI. The moc include below is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDatabaseUpkeep)
#include "TestDatabaseUpkeep.moc"
