/*
 * Tests the two shared connections, logs and references, that OpenConnections opens from files in
 * the program folder's DataFiles directory. Each test makes its own files with the shipped schemas
 * through Database, sometimes stores another password in SettingsStore, calls OpenConnections,
 * then checks the reported failures and the state of LogsConnection and ReferencesConnection. init
 * makes the directory and cleanup closes both connections, deletes the directory and removes the
 * stored password, so each test starts with no files and the shipped password. Later tests cover
 * reopening, files written with older cipher settings, and the record of a clean close that
 * ClosedCleanly compares with the file's current status.
 */
#include "Database.h"
#include "DatabaseConnections.h"
#include "ProgramFolder.h"
#include "SettingsStore.h"
#include "ShippedSchema.h"

#include <QtTest>

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Both connections against files made here under KESTRELOG_HOME/DataFiles.
class TestDatabaseConnections : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void password();
    void open_data();
    void open();
    void fileNameInAnotherCase();
    void reopenKeepsPathAndKey();
    void reasonNeverHoldsTheKey();
    void earlierBuildsFilesAreMigrated();
    void cleanCloseRemembered();
    void writeWithItsTimesPutBack();

private:
    // Full path of the DataFiles directory as ProgramFolder builds it; every file these tests make
    // or check lives here.
    static QString dataFiles() { return ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles)); }
    static void makeDatabase(const QString& name, const QString& schema);
    static void setPassword(const QString& value);
};

// Creates or opens the named file in DataFiles with whatever DatabasePassword() returns at that
// moment, then runs the schema script; a failure is recorded with the database's last error as its
// message.
void TestDatabaseConnections::makeDatabase(const QString& name, const QString& schema)
{
    Database db;
    QVERIFY2(db.open(QDir(dataFiles()).filePath(name), DatabasePassword()), qPrintable(db.lastError()));
    QVERIFY2(db.executeScript(schema), qPrintable(db.lastError()));
}

// Stores the value under Kestrelog/Settings/DatabasePassword, which DatabasePassword() then
// returns in place of the shipped password, as password() checks.
void TestDatabaseConnections::setPassword(const QString& value)
{
    QVERIFY(SettingsStore::set(QStringLiteral("Kestrelog"), QStringLiteral("Settings"),
                               QStringLiteral("DatabasePassword"), value).ok());
}

void TestDatabaseConnections::init()
{
    QVERIFY(QDir().mkpath(dataFiles()));
}

// Both connections are closed before the directory is removed so no open handle holds the files;
// removing the setting puts DatabasePassword() back to the shipped value for the next test.
void TestDatabaseConnections::cleanup()
{
    LogsConnection().close();
    ReferencesConnection().close();
    QVERIFY(QDir(dataFiles()).removeRecursively());
    QVERIFY(SettingsStore::remove(QStringLiteral("Kestrelog"), QStringLiteral("Settings"),
                                  QStringLiteral("DatabasePassword")).ok());
}

// With no setting stored the shipped password is used; a stored value replaces it.
void TestDatabaseConnections::password()
{
    QVERIFY(!ShippedDatabasePassword().isEmpty());
    QCOMPARE(DatabasePassword(), ShippedDatabasePassword());
    setPassword(QStringLiteral("another one"));
    QCOMPARE(DatabasePassword(), QStringLiteral("another one"));
    // Keys are matched without regard to case.
    QVERIFY(SettingsStore::remove(QStringLiteral("Kestrelog"), QStringLiteral("Settings"),
                                  QStringLiteral("DatabasePassword")).ok());
    // Stored under lower-case group and key names, the value must still be found by the same
    // lookup.
    QVERIFY(SettingsStore::set(QStringLiteral("Kestrelog"), QStringLiteral("settings"),
                               QStringLiteral("databasepassword"), QStringLiteral("lower")).ok());
    QCOMPARE(DatabasePassword(), QStringLiteral("lower"));
}

// failedFiles is compared as an exact list, so it gives the log file before the reference file,
// the order failures are expected in.
void TestDatabaseConnections::open_data()
{
    QTest::addColumn<bool>("logsPresent");
    QTest::addColumn<bool>("referencesPresent");
    QTest::addColumn<bool>("wrongPassword");
    QTest::addColumn<QStringList>("failedFiles");

    QTest::newRow("both present") << true << true << false << QStringList();
    // Both files exist but neither opens with the wrong key, so both are listed.
    QTest::newRow("wrong password") << true << true << true << QStringList{"zoldb.mdb", "abbeys.mdb"};
    QTest::newRow("log database missing") << false << true << false << QStringList{"zoldb.mdb"};
    QTest::newRow("reference database missing") << true << false << false << QStringList{"abbeys.mdb"};
    QTest::newRow("both missing") << false << false << false << QStringList{"zoldb.mdb", "abbeys.mdb"};
}

void TestDatabaseConnections::open()
{
    QFETCH(bool, logsPresent);
    QFETCH(bool, referencesPresent);
    QFETCH(bool, wrongPassword);
    QFETCH(QStringList, failedFiles);

    if (logsPresent)
        makeDatabase(QStringLiteral("zoldb.mdb"), schema("zoldb.sql"));
    if (referencesPresent)
        makeDatabase(QStringLiteral("abbeys.mdb"), schema("abbeys.sql"));
    if (wrongPassword)
        setPassword(QStringLiteral("not the key"));

    const OpenConnectionsResult result = OpenConnections();

    QStringList failed;
    // Each failure must carry a non-empty reason and a full path whose file name is the reported
    // name.
    for (const ConnectionFailure& failure : result.failures) {
        failed << failure.fileName;
        QVERIFY(!failure.reason.isEmpty());
        QCOMPARE(QFileInfo(failure.path).fileName(), failure.fileName);
    }
    QCOMPARE(failed, failedFiles);
    // ok() is expected to be true exactly when no failure was reported, and each connection to be
    // open exactly when its file is not among the failures.
    QCOMPARE(result.ok(), failedFiles.isEmpty());
    QCOMPARE(LogsConnection().isOpen(), !failedFiles.contains("zoldb.mdb"));
    QCOMPARE(ReferencesConnection().isOpen(), !failedFiles.contains("abbeys.mdb"));
    // A missing file is reported, never made as an empty database.
    QCOMPARE(QFileInfo::exists(QDir(dataFiles()).filePath("zoldb.mdb")), logsPresent);
    QCOMPARE(QFileInfo::exists(QDir(dataFiles()).filePath("abbeys.mdb")), referencesPresent);

    // Opened connections must see the schema's tables, which shows the right file was opened with
    // the right key.
    if (LogsConnection().isOpen())
        QVERIFY(LogsConnection().tableExists(QStringLiteral("tabellauser")));
    if (ReferencesConnection().isOpen())
        QVERIFY(ReferencesConnection().tableExists(QStringLiteral("tabellaabbazie")));
    // A query on the connection that failed with the wrong key must also fail.
    if (wrongPassword)
        QVERIFY(!LogsConnection().execute(QStringLiteral("SELECT count(*) FROM tabellauser")));
}

// Files whose names differ only in case are opened under their own names; exactly two files
// remain, so none was made again under the expected spelling.
void TestDatabaseConnections::fileNameInAnotherCase()
{
    makeDatabase(QStringLiteral("Zoldb.MDB"), schema("zoldb.sql"));
    makeDatabase(QStringLiteral("ABBEYS.mdb"), schema("abbeys.sql"));
    QVERIFY(OpenConnections().ok());
    QCOMPARE(QFileInfo(LogsConnection().path()).fileName(), QStringLiteral("Zoldb.MDB"));
    QCOMPARE(QFileInfo(ReferencesConnection().path()).fileName(), QStringLiteral("ABBEYS.mdb"));
    QCOMPARE(QDir(dataFiles()).entryList(QDir::Files).size(), 2);
}

void TestDatabaseConnections::reopenKeepsPathAndKey()
{
    // The insert is appended to the schema script, so the log file starts with one row that the
    // reopened connection must find.
    makeDatabase(QStringLiteral("zoldb.mdb"), schema("zoldb.sql") + QStringLiteral("INSERT INTO tabellauser (call_om) VALUES ('QX1ABC');"));
    makeDatabase(QStringLiteral("abbeys.mdb"), schema("abbeys.sql"));
    QVERIFY(OpenConnections().ok());

    // A changed setting does not change a connection that is already set up.
    setPassword(QStringLiteral("changed since"));
    for (Database* connection : {&LogsConnection(), &ReferencesConnection()}) {
        connection->close();
        QVERIFY(!connection->isOpen());
        QVERIFY2(connection->ensureOpen(), qPrintable(connection->lastError()));
    }
    const auto rows = LogsConnection().query(QStringLiteral("SELECT call_om FROM tabellauser"));
    QVERIFY(rows);
    QCOMPARE(rows->recordCount(), qint64(1));
    QVERIFY(ReferencesConnection().tableExists(QStringLiteral("tabellaabbazie")));
}

// A failure reason must contain neither the wrong key taken from settings nor the shipped
// password.
void TestDatabaseConnections::reasonNeverHoldsTheKey()
{
    makeDatabase(QStringLiteral("zoldb.mdb"), schema("zoldb.sql"));
    makeDatabase(QStringLiteral("abbeys.mdb"), schema("abbeys.sql"));
    const QString wrong = QStringLiteral("sekrit-wrong-key");
    setPassword(wrong);
    const OpenConnectionsResult result = OpenConnections();
    QCOMPARE(result.failures.size(), size_t(2));
    for (const ConnectionFailure& failure : result.failures) {
        QVERIFY(!failure.reason.contains(wrong));
        QVERIFY(!failure.reason.contains(ShippedDatabasePassword()));
    }
}

// Both files as an earlier build made them, from its schema files with 1 KB pages: start-up
// takes them and rewrites them once.
void TestDatabaseConnections::earlierBuildsFilesAreMigrated()
{
    // The key goes to sqlite3_key as UTF-8 bytes with their explicit length.
    const QByteArray key = DatabasePassword().toUtf8();
    // Both files are written directly through the sqlite3 API, not through Database, so they get
    // the older cipher compatibility and 1 KB pages instead of Database::PageSize.
    for (const char* table : {"tabellauser", "tabellaabbazie"}) {
        sqlite3* db = nullptr;
        const bool logs = table == QLatin1String("tabellauser");
        const char* name = logs ? "zoldb.mdb" : "abbeys.mdb";
        const QByteArray path = QFile::encodeName(QDir(dataFiles()).filePath(QLatin1String(name)));
        const QByteArray sql = "PRAGMA cipher_compatibility = 3; PRAGMA cipher_page_size = 1024; "
            + schema(logs ? "zoldb.sql" : "abbeys.sql").toUtf8() + " INSERT INTO " + table
            + " (" + (logs ? "call_om" : "id_zol") + ") VALUES ('QX1ABC');";
        QCOMPARE(sqlite3_open(path.constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_key(db, key.constData(), int(key.size())), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    QVERIFY(OpenConnections().ok());
    for (auto [connection, table] : {std::pair{&LogsConnection(), "tabellauser"}, {&ReferencesConnection(), "tabellaabbazie"}}) {
        // After OpenConnections each file must have Database::PageSize and still hold its QX1ABC
        // row; the count of two files afterwards shows no copy was left beside them.
        QCOMPARE(connection->pageSize(), Database::PageSize);
        const auto rows = connection->query(QStringLiteral("SELECT %1 FROM %2")
                                                .arg(QLatin1String(connection == &LogsConnection() ? "call_om" : "id_zol"),
                                                     QLatin1String(table)));
        QVERIFY(rows && rows->moveFirst());
        QCOMPARE(rows->value(0).toString(), QStringLiteral("QX1ABC"));
    }
    QCOMPARE(QDir(dataFiles()).entryList(QDir::Files).size(), 2);
}

// The file as the program closed it is known again at the next start, and gets the quick check;
// any write since, by whatever program, makes it one from outside again.
void TestDatabaseConnections::cleanCloseRemembered()
{
    makeDatabase(QStringLiteral("zoldb.mdb"), schema("zoldb.sql"));
    makeDatabase(QStringLiteral("abbeys.mdb"), schema("abbeys.sql"));
    const QString logs = QDir(dataFiles()).filePath("zoldb.mdb");
    const QString references = QDir(dataFiles()).filePath("abbeys.mdb");
    // A file just made through Database, with no RememberCleanClose since, is not known as closed
    // cleanly.
    QVERIFY(!ClosedCleanly(logs));
    QVERIFY(OpenConnections().ok());
    QVERIFY(LogsConnection().execute(QStringLiteral("INSERT INTO tabellauser (call_om) VALUES ('QX1ABC')")));
    // RememberCleanClose records both open files, so both count as closed cleanly even after the
    // insert.
    RememberCleanClose();
    QVERIFY(ClosedCleanly(logs));
    QVERIFY(ClosedCleanly(references));
    QVERIFY(OpenConnections().ok());
    // The shared log connection is closed so the second Database is the only writer.
    LogsConnection().close();
    {
        Database other;
        QVERIFY(other.open(logs, DatabasePassword()));
        QVERIFY(other.execute(QStringLiteral("UPDATE tabellauser SET call_om = 'QX2BBB'")));
    }
    // A write through another connection makes only the log file unknown; the reference file is
    // still recognised.
    QVERIFY(!ClosedCleanly(logs));
    QVERIFY(ClosedCleanly(references));
    // Put in its place by a copy, even of the same bytes.
    QVERIFY(QFile::rename(references, references + ".old"));
    QVERIFY(QFile::copy(references + ".old", references));
    QVERIFY(QFile::remove(references + ".old"));
    QVERIFY(!ClosedCleanly(references));
}

// A writer that keeps the size and puts the modification time back still changes the inode's
// status-change time, which no program can set: the file is one from outside again.
void TestDatabaseConnections::writeWithItsTimesPutBack()
{
    makeDatabase(QStringLiteral("zoldb.mdb"), schema("zoldb.sql"));
    makeDatabase(QStringLiteral("abbeys.mdb"), schema("abbeys.sql"));
    const QString logs = QDir(dataFiles()).filePath("zoldb.mdb");
    QVERIFY(OpenConnections().ok());
    RememberCleanClose();
    LogsConnection().close();
    QVERIFY(ClosedCleanly(logs));
    const QByteArray file = QFile::encodeName(logs);
    // The status before the write: times, inode and size are all compared afterwards.
    struct stat before {};
    QCOMPARE(::stat(file.constData(), &before), 0);
    // The same byte written where it stands, the times put back; again until the clock that
    // stamps the status change has moved on.
    struct stat after {};
    // Up to 200 tries 5 ms apart, about one second, because a write inside the same tick of the
    // status-change clock leaves st_ctim equal.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int fd = ::open(file.constData(), O_RDWR);
        QVERIFY(fd >= 0);
        char byte = 0;
        // The byte at offset 100 is read and written back, so the content does not change.
        QCOMPARE(::pread(fd, &byte, 1, 100), ssize_t(1));
        QCOMPARE(::pwrite(fd, &byte, 1, 100), ssize_t(1));
        // futimens puts back the access and modification times recorded before the write.
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::futimens(fd, times), 0);
        ::close(fd);
        QCOMPARE(::stat(file.constData(), &after), 0);
        if (after.st_ctim.tv_sec != before.st_ctim.tv_sec || after.st_ctim.tv_nsec != before.st_ctim.tv_nsec)
            break;
        QThread::msleep(5);
    }
    // Only st_ctim may differ: inode, size and modification time must match the recorded ones, and
    // the file must still be reported as not closed cleanly.
    QVERIFY(after.st_ctim.tv_sec != before.st_ctim.tv_sec || after.st_ctim.tv_nsec != before.st_ctim.tv_nsec);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QVERIFY(!ClosedCleanly(logs));
}

// Runs the tests without a GUI application, since no widgets are used here.
QTEST_GUILESS_MAIN(TestDatabaseConnections)
#include "TestDatabaseConnections.moc"
