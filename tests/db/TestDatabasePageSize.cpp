/*
 * Checks the move from 1 KB pages to Database::PageSize. New files get the large pages. Files that
 * makeEarlierFile builds through the raw sqlite3 API with 1 KB pages open unchanged, and
 * migratePageSize rewrites them; it returns nullopt on success or a message on failure. storedRows
 * reduces every table, each cell's type and user_version to one hash, so a file's contents can be
 * compared before and after a migration. Fault cases fill a small tmpfs, set a file-size limit or
 * remove write rights through SmallDisk, and then expect the old file byte for byte. Under root,
 * the read-only file case reruns itself as the user nobody.
 */
#include "Database.h"
#include "RecordSet.h"
#include "SmallDisk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

// Files of an earlier build (1 KB pages) open, and are rewritten once with the larger pages,
// every row kept; a rewrite that cannot be done leaves the old file as it was.
class TestDatabasePageSize : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newFileHasLargePages();
    void earlierFileIsMigrated();
    void oldFileLeftByACutMigrationIsRemoved();
    void failedMigrationKeepsTheOldFile_data();
    void failedMigrationKeepsTheOldFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SmallDisk> m_disk;
};

namespace {

const QString Key = QStringLiteral("page key");

// A log as an earlier build made it: 1 KB pages, an AUTOINCREMENT table with a deleted row, an
// index, a table without a key of its own, nulls, blobs and non-ASCII text.
bool makeEarlierFile(const QString& path, int rows)
{
    sqlite3* db = nullptr;
    const QByteArray file = QFile::encodeName(path);
    const QByteArray key = Key.toUtf8();
    bool ok = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK
        && sqlite3_key(db, key.constData(), int(key.size())) == SQLITE_OK
        && sqlite3_exec(db, "PRAGMA cipher_compatibility = 3; PRAGMA cipher_page_size = 1024", nullptr, nullptr, nullptr) == SQLITE_OK;
    QString script = QStringLiteral(
        "BEGIN;"
        "CREATE TABLE qso (id INTEGER PRIMARY KEY AUTOINCREMENT, callsign TEXT COLLATE NOCASE, dataqso TEXT, "
        "note BLOB, name TEXT);"
        "CREATE INDEX qso_call ON qso (callsign, dataqso);"
        "CREATE TABLE queue (SEL INTEGER, CALLSIGN TEXT, ID INTEGER);"
        "PRAGMA user_version = 3;");
    // Row i varies each column with i. The note is NULL when i % 3 is 0 and otherwise zeroblob(i %
    // 50). The name is empty when i % 5 is 0, and the day is 1 + i % 28, padded to two digits. For
    // i = 3 this gives 'IK3ABC', NULL, 'Grüße 3' and a queue row (1, 'I3Q', 3).
    for (int i = 0; i < rows; ++i)
        script += QStringLiteral("INSERT INTO qso (callsign, dataqso, note, name) VALUES ('IK%1ABC', "
                                 "'2024-01-%2 10:00:00', %3, %4);"
                                 "INSERT INTO queue VALUES (%5, 'I%1Q', %1);")
                      .arg(i).arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                      .arg(i % 3 ? QStringLiteral("zeroblob(%1)").arg(i % 50) : QStringLiteral("NULL"))
                      .arg(i % 5 ? QStringLiteral("'Grüße %1'").arg(i) : QStringLiteral("''"))
                      .arg(i % 2);
    // Ids run from 1 to rows, so this deletes the last one. sqlite_sequence keeps rows as the
    // highest id given, and after migration the next insert gets rows + 1.
    script += QStringLiteral("DELETE FROM qso WHERE id = %1; COMMIT;").arg(rows);
    ok = ok && sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Every row of every table, every cell with its type, and the file's own version number.
QByteArray storedRows(Database& db)
{
    QByteArray text;
    // sqlite_sequence is read too, so a migration that lost the AUTOINCREMENT counter changes the
    // result.
    for (const char* table : {"qso", "queue", "sqlite_sequence"}) {
        const auto rows = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
        if (!rows)
            return "cannot read " + QByteArray(table);
        for (bool more = rows->moveFirst(); more; more = rows->moveNext()) {
            for (int c = 0; c < rows->columnCount(); ++c) {
                const QVariant value = rows->value(c);
                // The type name goes in with each value, so a blob turned into text, or a NULL
                // turned into an empty string, no longer matches.
                text += value.isNull() ? QByteArray("null") : QByteArray(value.typeName()) + ':' + value.toString().toUtf8();
                text += '\t';
            }
            text += '\n';
        }
    }
    const auto version = db.query(QStringLiteral("PRAGMA user_version"));
    text += "version " + (version ? version->value(0).toString().toUtf8() : QByteArray("?"));
    // Returning the SHA-256 and the length keeps a QCOMPARE failure message short while still
    // telling any difference apart.
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + ' ' + QByteArray::number(text.size());
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Root writes a file whatever its mode: one case of this program runs again as the user
// "nobody", in a home of that user's, so a file without the write right really refuses writes.
void runCaseAsNobody(const QString& testCase)
{
    const passwd* nobody = ::getpwnam("nobody");
    QVERIFY2(nobody, "no user \"nobody\" to run the case as");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // QTemporaryDir makes its folder readable by its owner only, so it must be handed to nobody
    // for the child to write there.
    QVERIFY(::chown(QFile::encodeName(home.path()).constData(), nobody->pw_uid, nobody->pw_gid) == 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points every home, temp and XDG folder at the new home, so the child's own QTemporaryDir and
    // settings land where nobody may write.
    for (const char* name : {"HOME", "TMPDIR", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(QLatin1String(name), home.path());
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // setpriv sets the real and effective ids to nobody, clears extra groups and drops inheritable
    // capabilities. Then it runs this same test binary with the function:tag argument, so only
    // that one row runs.
    run.start(QStringLiteral("setpriv"),
        {QStringLiteral("--reuid=%1").arg(nobody->pw_uid), QStringLiteral("--regid=%1").arg(nobody->pw_gid),
         QStringLiteral("--clear-groups"), QStringLiteral("--inh-caps=-all"), QStringLiteral("--"),
         QCoreApplication::applicationFilePath(), testCase});
    // Waits up to 120000 ms, two minutes, for the child run.
    QVERIFY2(run.waitForFinished(120000), qPrintable(run.errorString()));
    const QString output = QString::fromLocal8Bit(run.readAll());
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(output));
    // One case ran and passed: a skip or a case not found would also end with 0.
    QVERIFY2(output.contains(QStringLiteral("Totals: 3 passed, 0 failed, 0 skipped")), qPrintable(output));
}

QString integrity(Database& db)
{
    const auto rows = db.query(QStringLiteral("PRAGMA integrity_check"));
    return rows && rows->moveFirst() ? rows->value(0).toString() : db.lastError();
}

} // namespace

void TestDatabasePageSize::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_disk = std::make_unique<SmallDisk>();
}

void TestDatabasePageSize::cleanup()
{
    m_disk.reset();
    m_dir.reset();
}

void TestDatabasePageSize::newFileHasLargePages()
{
    const QString path = m_dir->filePath(QStringLiteral("new.db"));
    {
        Database db;
        QVERIFY2(db.open(path, Key), qPrintable(db.lastError()));
        QCOMPARE(db.pageSize(), Database::PageSize);
        QVERIFY(db.executeScript(QStringLiteral("CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('x');")));
        QCOMPARE(db.query(QStringLiteral("PRAGMA cache_size"))->value(0).toLongLong(), -qint64(Database::CacheKibibytes));
        // A file that already has the large pages needs no migration, so the call returns nullopt.
        QCOMPARE(db.migratePageSize(), std::nullopt);
    }
    // A file written with the new pages is a whole multiple of Database::PageSize.
    QCOMPARE(QFile(path).size() % Database::PageSize, 0);
    Database again;
    QVERIFY(again.open(path, Key));
    QCOMPARE(again.pageSize(), Database::PageSize);
    // A wrong key is still refused, at either page size.
    Database wrong;
    QVERIFY(!wrong.open(path, QStringLiteral("not the key")));
    // The wrong key is expected to be reported as Corrupt.
    QCOMPARE(wrong.lastFailure(), Database::Failure::Corrupt);
}

void TestDatabasePageSize::earlierFileIsMigrated()
{
    const QString path = m_dir->filePath(QStringLiteral("zoldb.mdb"));
    QVERIFY(makeEarlierFile(path, 3000));
    const QByteArray before = fileBytes(path);

    Database db;
    QVERIFY2(db.open(path, Key), qPrintable(db.lastError()));
    QCOMPARE(db.pageSize(), Database::LegacyPageSize);
    const QByteArray rows = storedRows(db);
    // Opening and reading the 1 KB file must leave its bytes as they were, so a migration is the
    // only thing that rewrites it.
    QCOMPARE(fileBytes(path), before); // reading it wrote nothing

    const std::optional<QString> failed = db.migratePageSize();
    QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
    QVERIFY(db.isOpen());
    QCOMPARE(db.pageSize(), Database::PageSize);
    QCOMPARE(storedRows(db), rows);
    QCOMPARE(integrity(db), QStringLiteral("ok"));
    // After a successful migration only the log is left in the folder, with no copy or backup
    // beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"zoldb.mdb"});
    // A deleted id is still not given again.
    QVERIFY(db.execute(QStringLiteral("INSERT INTO qso (callsign) VALUES ('I1NEW')")));
    // makeEarlierFile deleted id 3000, so the next id is 3001, not 3000 again.
    QCOMPARE(db.lastInsertId(), qint64(3001));
    db.close();

    Database again;
    QVERIFY(again.open(path, Key));
    QCOMPARE(again.pageSize(), Database::PageSize);
    // A reopened, migrated file needs no second migration.
    QCOMPARE(again.migratePageSize(), std::nullopt);
}

// A run that ended between the rename and the removal left the whole old file beside the log:
// the next start, which finds the log migrated and whole, removes it.
void TestDatabasePageSize::oldFileLeftByACutMigrationIsRemoved()
{
    const QString path = m_dir->filePath(QStringLiteral("zoldb.mdb"));
    QVERIFY(makeEarlierFile(path, 500));
    const QByteArray old = fileBytes(path);
    QByteArray rows;
    {
        Database db;
        QVERIFY(db.open(path, Key));
        rows = storedRows(db);
        QCOMPARE(db.migratePageSize(), std::nullopt);
    }
    // Recreates the state of a run cut off between the rename and the removal: the whole old file
    // lies beside the log as zoldb.mdb.backup.
    QFile aside(path + QStringLiteral(".backup"));
    QVERIFY(aside.open(QIODevice::WriteOnly));
    aside.write(old);
    aside.close();

    Database db;
    QVERIFY(db.open(path, Key));
    QCOMPARE(db.pageSize(), Database::PageSize);
    QCOMPARE(db.migratePageSize(), std::nullopt);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"zoldb.mdb"});
    QCOMPARE(storedRows(db), rows);
}

void TestDatabasePageSize::failedMigrationKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("full folder") << "full";
    QTest::newRow("full folder, file-size limit") << "limit";
    QTest::newRow("read-only folder") << "read-only";
    QTest::newRow("read-only file") << "read-only file";
}

void TestDatabasePageSize::failedMigrationKeepsTheOldFile()
{
    QFETCH(QString, fault);
    const QString folder = m_dir->filePath(QStringLiteral("disk"));
    // Root ignores file modes, so this row reruns itself as nobody and returns. The child's result
    // is checked in runCaseAsNobody.
    if (fault == QLatin1String("read-only file") && ::geteuid() == 0) {
        runCaseAsNobody(QStringLiteral("failedMigrationKeepsTheOldFile:read-only file"));
        return;
    }
    // The full and read-only folder rows need a 1 MB tmpfs. The limit and read-only file rows use
    // a plain folder.
    const bool tmpfs = fault == QLatin1String("full") || fault == QLatin1String("read-only");
    if (tmpfs && !m_disk->mountAt(folder, 1024 * 1024))
        QSKIP("No tmpfs can be mounted here.");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/zoldb.mdb");
    QVERIFY(makeEarlierFile(path, 1500));
    const QByteArray before = fileBytes(path);
    // The file must be larger than 100 KB, so a rewrite cannot fit in the 16 KB left free or under
    // a limit of half its size.
    QVERIFY(before.size() > 100 * 1024);
    if (fault == QLatin1String("full"))
        QVERIFY(m_disk->leaveRoom(16 * 1024));
    else if (fault == QLatin1String("limit"))
        QVERIFY(m_disk->limit(before.size() / 2));
    else if (fault == QLatin1String("read-only"))
        QVERIFY(m_disk->makeReadOnly());
    else if (!QFile::setPermissions(path, QFile::ReadOwner) || QFileInfo(path).isWritable())
        QSKIP("The file stays writable for this user.");

    Database db;
    QVERIFY2(db.open(path, Key), qPrintable(db.lastError()));
    QCOMPARE(db.pageSize(), Database::LegacyPageSize);
    const QByteArray rows = storedRows(db);
    const std::optional<QString> failed = db.migratePageSize();
    // The migration must fail and report why, while the connection stays open on the 1 KB file
    // with every row intact.
    QVERIFY(failed);
    QVERIFY(db.isOpen());
    QCOMPARE(db.pageSize(), Database::LegacyPageSize);
    QCOMPARE(storedRows(db), rows);
    db.close();

    QCOMPARE(fileBytes(path), before);
    // The failed migration leaves no zoldb-named leftover beside the log.
    QCOMPARE(QDir(folder).entryList({QStringLiteral("zoldb*")}, QDir::Files), QStringList{"zoldb.mdb"});
    QVERIFY(db.open(path, Key));
    QCOMPARE(integrity(db), QStringLiteral("ok"));
    db.close();
    // Releases the mount or limit before cleanup removes the folder.
    m_disk->release();
}

QTEST_GUILESS_MAIN(TestDatabasePageSize)
#include "TestDatabasePageSize.moc"
