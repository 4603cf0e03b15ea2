/*
 * Tests the single-instance lock across real processes, using this same binary as the second copy.
 * main sends a "--hold" or "--try" argument to runChild, which claims the lock and prints one line
 * of the form "<status> <pid>". Every other start runs the test slots. The parent reads that line
 * through QProcess. A holder keeps the lock until the parent closes its stdin, so each test
 * decides exactly when the other copy lets go.
 */
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <cstdio>

namespace {

// Turns a status into a short word so that QCOMPARE failures show readable text; "?" covers a
// value outside the three known statuses.
const char* statusWord(InstanceClaim::Status status)
{
    switch (status) {
    case InstanceClaim::Status::OnlyCopy: return "only";
    case InstanceClaim::Status::OtherCopyRunning: return "other";
    case InstanceClaim::Status::Failed: return "failed";
    }
    return "?";
}

// The other copy: this binary started again with --hold (claim, say so, keep the lock until
// stdin closes) or --try (claim, say so, end).
int runChild(int argc, char** argv, bool hold)
{
    // The child needs its own QCoreApplication before SingleInstance is built, just as the main
    // branch does.
    QCoreApplication app(argc, argv);
    SingleInstance instance;
    const InstanceClaim c = instance.tryAcquire();
    std::printf("%s %lld\n", statusWord(c.status), static_cast<long long>(c.holderPid));
    // The flush matters because stdout is a pipe here, where output is block-buffered; without it
    // the parent's waitForReadyRead would wait while the holder blocks below.
    std::fflush(stdout);
    if (hold && c.status == InstanceClaim::Status::OnlyCopy) {
        char buffer[64];
        // Blocks until the parent calls closeWriteChannel and fgets sees end of file; the lock is
        // held for all that time.
        while (std::fgets(buffer, sizeof buffer, stdin)) {
        }
    }
    // A nonzero exit tells the parent the child never got the lock.
    return c.status == InstanceClaim::Status::OnlyCopy ? 0 : 1;
}

// Starts a child that holds the lock; fails the test when it could not.
bool startHolder(QProcess& child)
{
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold")});
    // Gives up after 10 s without a first line, so a child that hangs fails the test instead of
    // stalling it.
    if (!child.waitForStarted() || !child.waitForReadyRead(10000))
        return false;
    return child.readLine().startsWith("only ");
}

QByteArray tryInChild()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--try")});
    // Waits for the child to exit, then returns its trimmed line, e.g. "other 12345", or "no
    // answer" if it never finished.
    if (!child.waitForFinished(10000))
        return "no answer";
    return child.readAllStandardOutput().trimmed();
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void lockLivesInRuntimeFolder();
    void otherProcessHoldingRefusesUs();
    void weHoldingRefusesOtherProcess();
    void oldLockOfLiveProcessStillBlocks();
    void lockOfKilledProcessDoesNotBlock();
};

void TestSingleInstance::lockLivesInRuntimeFolder()
{
    const SingleInstance instance;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The test needs XDG_RUNTIME_DIR set, because the expected folder comes from it.
    QVERIFY(!runtime.isEmpty());
    QCOMPARE(QFileInfo(instance.lockPath()).absolutePath(), QFileInfo(runtime).absoluteFilePath());
    QCOMPARE(QFileInfo(instance.lockPath()).fileName(), SingleInstance::DefaultLockName);
}

void TestSingleInstance::otherProcessHoldingRefusesUs()
{
    QProcess holder;
    QVERIFY(startHolder(holder));

    SingleInstance instance;
    InstanceClaim c = instance.tryAcquire();
    QCOMPARE(statusWord(c.status), "other");
    // The refusal reports the holder's real process id, not just the fact that the lock is taken.
    QCOMPARE(c.holderPid, holder.processId());
    QVERIFY(!instance.isHeld());

    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));
    QCOMPARE(holder.exitCode(), 0);

    // The same SingleInstance object that was refused can claim once the holder has exited with
    // code 0.
    c = instance.tryAcquire();
    QCOMPARE(statusWord(c.status), "only");
    QVERIFY(instance.isHeld());
}

void TestSingleInstance::weHoldingRefusesOtherProcess()
{
    {
        SingleInstance instance;
        QCOMPARE(statusWord(instance.tryAcquire().status), "only");
        // While this process holds the lock, the child must report this process's pid as the
        // holder.
        QCOMPARE(tryInChild(), QByteArray("other ") + QByteArray::number(QCoreApplication::applicationPid()));

        // A second claim in the same process is refused as well.
        SingleInstance again;
        QCOMPARE(statusWord(again.tryAcquire().status), "other");
    }
    // The scope has ended, so both objects are destroyed and the lock is released; a free lock
    // reports holder pid 0.
    QCOMPARE(tryInChild(), QByteArray("only 0"));
}

void TestSingleInstance::oldLockOfLiveProcessStillBlocks()
{
    QProcess holder;
    QVERIFY(startHolder(holder));

    // The program holds its lock for hours; age alone must not make it stale.
    SingleInstance instance;
    QFile lock(instance.lockPath());
    QVERIFY(lock.open(QIODevice::ReadWrite));
    // Backdates the lock file by a day; the claim below must still see the live holder, so age
    // alone is not taken as staleness.
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-1),
                             QFileDevice::FileModificationTime));
    lock.close();

    QCOMPARE(statusWord(instance.tryAcquire().status), "other");

    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));
}

void TestSingleInstance::lockOfKilledProcessDoesNotBlock()
{
    QProcess holder;
    QVERIFY(startHolder(holder));
    // kill ends the holder with no clean exit, hence CrashExit, so the lock file stays on disk.
    holder.kill();
    QVERIFY(holder.waitForFinished(10000));
    QCOMPARE(holder.exitStatus(), QProcess::CrashExit);

    SingleInstance instance;
    QVERIFY2(QFileInfo::exists(instance.lockPath()), "the killed holder left its lock behind");
    const InstanceClaim c = instance.tryAcquire();
    // A leftover file alone must not block; c.error is shown if the claim fails.
    QVERIFY2(c.status == InstanceClaim::Status::OnlyCopy, qPrintable(c.error));
    QVERIFY(instance.isHeld());
}

int main(int argc, char** argv)
{
    // The child modes are checked before QCoreApplication exists, so a child never runs the test
    // slots.
    if (argc > 1 && qstrcmp(argv[1], "--hold") == 0)
        return runChild(argc, argv, true);
    if (argc > 1 && qstrcmp(argv[1], "--try") == 0)
        return runChild(argc, argv, false);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestSingleInstance.moc"
