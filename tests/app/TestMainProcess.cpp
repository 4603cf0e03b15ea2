/*
 * Starts the built program as a separate process against a temporary home made by
 * makeInstallation, and checks its single-instance lock. launch hands the home over through
 * KESTRELOG_HOME. holdsLock reads the lock file that StartUp::InstanceLockName names for that home
 * under the runtime location, and compares its first line with the running process's ID. Each test
 * waits until one copy holds the lock before it starts the next, so a refusal can be told apart
 * from a slow start.
 */
#include "ShippedSchema.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "StartUp.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The built program started as a user starts it, twice.

namespace {

// The refused copy must write this to standard error; the tests search the captured error output
// for it.
const QByteArray AlreadyOpen = "Application already open!";


// An installation with its databases and a stored profile, so the program starts without a
// question.
bool makeInstallation(const QString& home)
{
    const QString data = home + "/DataFiles";
    QDir().mkpath(data);
    Database logs, references;
    // The chain stops at the first step that fails, so a false result means the installation is
    // incomplete.
    return logs.open(data + "/zoldb.mdb", DatabasePassword()) && logs.executeScript(schema("zoldb.sql"))
        && logs.execute("INSERT INTO tabellauser (call_om, tipo) VALUES ('IK2ABC', 'OM')")
        && references.open(data + "/abbeys.mdb", DatabasePassword())
        && references.executeScript(schema("abbeys.sql"));
}

QString lockOf(const QString& home)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(StartUp::InstanceLockName(home));
}

// The lock names its holder's process ID on its first line.
bool holdsLock(const QProcess& program, const QString& home)
{
    QFile lock(lockOf(home));
    // The running check comes first, so a copy that has exited never counts as holding the lock,
    // even if the file still names its ID.
    return program.state() == QProcess::Running && lock.open(QIODevice::ReadOnly)
        && lock.readLine().trimmed() == QByteArray::number(program.processId());
}

std::unique_ptr<QProcess> launch(const QString& home, const QStringList& arguments = {})
{
    auto program = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KESTRELOG_HOME", home);
    program->setProcessEnvironment(environment);
    // KESTRELOG_PROGRAM is the program's path, fixed when the test is built. start returns at
    // once, so callers must wait for the start or the exit.
    program->start(QStringLiteral(KESTRELOG_PROGRAM), arguments);
    return program;
}

void stop(QProcess& program)
{
    if (program.state() == QProcess::NotRunning)
        return;
    // Terminating first gives the program a chance to end normally. It is killed only if it is
    // still running after 10 seconds.
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(10000);
    }
}

} // namespace

class TestMainProcess : public QObject {
    Q_OBJECT
private slots:
    void secondCopyIsRefused();
    void otherInstallationRunsBeside();
    void copyThroughALinkIsRefused();
    void qtOptionsHaveNoEffect();
};

void TestMainProcess::secondCopyIsRefused()
{
    QTemporaryDir home;
    QVERIFY(makeInstallation(home.path()));
    const auto first = launch(home.path());
    QVERIFY(first->waitForStarted());
    // Polls for up to 20 seconds, because the program may take a while to open its databases and
    // write the lock.
    QTRY_VERIFY_WITH_TIMEOUT(holdsLock(*first, home.path()), 20000);

    const auto second = launch(home.path());
    // The refused copy is expected to exit on its own; this fails if it is still running after 20
    // seconds.
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QVERIFY(second->exitCode() != 0);
    QVERIFY2(second->readAllStandardError().contains(AlreadyOpen), "text 91 not told");
    QVERIFY(holdsLock(*first, home.path()));

    // A copy that died leaves its lock behind; the next start is not refused by it.
    first->kill();
    QVERIFY(first->waitForFinished(10000));
    // A kill gives the program no chance to remove its file. holdsLock on the third copy then
    // shows that the lock was rewritten with the new process ID.
    QVERIFY(QFile::exists(lockOf(home.path())));
    const auto third = launch(home.path());
    QVERIFY(third->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(holdsLock(*third, home.path()), 20000);
    QVERIFY(!third->readAllStandardError().contains(AlreadyOpen));
    stop(*third);
}

void TestMainProcess::otherInstallationRunsBeside()
{
    QTemporaryDir one, two;
    QVERIFY(makeInstallation(one.path()));
    QVERIFY(makeInstallation(two.path()));
    const auto first = launch(one.path());
    QVERIFY(first->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(holdsLock(*first, one.path()), 20000);

    const auto other = launch(two.path());
    QVERIFY(other->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(holdsLock(*other, two.path()), 20000);
    QVERIFY(holdsLock(*first, one.path()));
    QVERIFY(!other->readAllStandardError().contains(AlreadyOpen));
    stop(*other);
    stop(*first);
}

void TestMainProcess::copyThroughALinkIsRefused()
{
    QTemporaryDir parent;
    const QString real = parent.filePath("station");
    const QString link = parent.filePath("link-to-station");
    QVERIFY(QDir().mkpath(real));
    QVERIFY(makeInstallation(real));
    // The second copy gets the link's path, a different string for the same folder, and is still
    // expected to be refused.
    QVERIFY(QFile::link(real, link));

    const auto first = launch(real);
    QVERIFY(first->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(holdsLock(*first, real), 20000);

    const auto second = launch(link);
    QVERIFY(second->waitForFinished(20000));
    QVERIFY(second->exitCode() != 0);
    QVERIFY2(second->readAllStandardError().contains(AlreadyOpen), "text 91 not told");
    QVERIFY(holdsLock(*first, real));
    stop(*first);
}

// Were -platform taken, the program could not start at all.
void TestMainProcess::qtOptionsHaveNoEffect()
{
    QTemporaryDir home;
    QVERIFY(makeInstallation(home.path()));
    const auto program = launch(home.path(), {"-reverse", "-platform", "no-such-platform", "-style", "no-such-style"});
    QVERIFY(program->waitForStarted());
    // Stops waiting as soon as the program exits, so a copy that fails on these options ends the
    // wait early instead of using the full timeout.
    QTRY_VERIFY_WITH_TIMEOUT(holdsLock(*program, home.path()) || program->state() == QProcess::NotRunning, 20000);
    // On failure, the program's error output becomes the message.
    QVERIFY2(holdsLock(*program, home.path()), program->readAllStandardError().constData());
    stop(*program);
}

QTEST_GUILESS_MAIN(TestMainProcess)
#include "TestMainProcess.moc"
