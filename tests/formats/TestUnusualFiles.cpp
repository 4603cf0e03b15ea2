#include "AdifReader.h"
#include "CreditFileImport.h"
#include "DbaseTable.h"
#include "RtfReader.h"
#include "UnusualFiles.h"
#include "TextFile.h"
#include "WavInfo.h"
#include "WorkbookReader.h"
#include "ZipArchive.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTextDocument>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Every reader of a file the user chooses (or puts in the program's folders) opens it as a
// file: a FIFO, a link to one, a device, a folder and a regular file whose read would wait are
// refused, and none of them freezes the program. A reader that waited would hang this test.
class TestUnusualFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void refusedWithoutWaiting_data();
    void refusedWithoutWaiting();
    void refusedAboveItsBound_data();
    void refusedAboveItsBound();
    void rewrittenWhileRead_data();
    void rewrittenWhileRead();

private:
    QTemporaryDir m_dir;
    QString m_fifo, m_fifoLink, m_blocking;
};

namespace {

// A reader's answer: whether it read the file, and its words when it did not.
struct Answer {
    bool read = false;
    QString error;
};
using Reader = std::function<Answer(const QString&)>;

Answer adif(const QString& path)
{
    const AdifReadResult result = ReadAdifFile(path);
    return {result.ok(), result.error};
}

Answer credits(const QString& path)
{
    const CreditFileRead result = ReadCreditFile(path);
    return {result.error.isEmpty(), result.error};
}

Answer rules(const QString& path)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("shown before"));
    const bool read = RtfReader::readFile(path, document);
    // A document that cannot be read leaves the view as it was.
    return {read || document.toPlainText() != QStringLiteral("shown before"), QStringLiteral("it is not a regular file")};
}

Answer sound(const QString& path)
{
    const WavReadResult result = WavInfo::readFile(path);
    return {result.info.has_value(), result.error};
}

Answer dbase(const QString& path)
{
    DbaseTable table;
    const bool read = table.read(path);
    return {read, table.error()};
}

// The code page's file beside a table that is fine: the reader opens it as it opens the table.
Answer dbaseCodePage(const QString& path)
{
    const QString table = path.chopped(3) + QStringLiteral("dbf");
    QFile::remove(table);
    if (!QFile::copy(QStringLiteral(KESTRELOG_FIXTURES_DIR "/dbf-convert/hunter-1252.dbf"), table))
        return {true, QStringLiteral("the table's fixture cannot be copied")};
    DbaseTable read;
    return {read.read(table), read.error()};
}

Answer zip(const QString& path)
{
    ZipArchive archive;
    const bool read = archive.open(path);
    return {read, archive.error()};
}

Answer workbook(const QString& path)
{
    WorkbookReader reader;
    const bool read = reader.open(path);
    return {read, reader.error()};
}

Answer labelTemplate(const QString& path)
{
    const TextReadResult result = TextFile::readAll(path);
    return {result.ok(), result.error};
}

// The reader on a thread of its own: one that waits on the file would hold the test until
// CTest's timeout, so a wait past the bound ends the run at once, naming the case.
Answer watched(const Reader& reader, const QString& path)
{
    constexpr int BoundSeconds = 10;
    auto answer = std::make_shared<std::promise<Answer>>();
    std::future<Answer> told = answer->get_future();
    std::thread([reader, path, answer] { answer->set_value(reader(path)); }).detach();
    if (told.wait_for(std::chrono::seconds(BoundSeconds)) != std::future_status::ready)
        qFatal("%s: the reader still waits on \"%s\" after %d s", QTest::currentDataTag(), qPrintable(path),
               BoundSeconds);
    return told.get();
}

// The first and the last call a reader took from a file, or its words when it took nothing.
struct Ends {
    QString error, first, last;
};
using EndsReader = std::function<Ends(const QString&)>;

Ends adifEnds(const QString& path)
{
    const AdifReadResult result = ReadAdifFile(path);
    if (!result.ok())
        return {result.error, {}, {}};
    const auto call = [](const QString& record) { return record.section(QLatin1Char('>'), 1, 1).left(5); };
    return {{}, result.records.isEmpty() ? QString() : call(result.records.first()),
            result.records.isEmpty() ? QString() : call(result.records.last())};
}

Ends creditEnds(const QString& path)
{
    const CreditFileRead result = ReadCreditFile(path);
    if (!result.error.isEmpty())
        return {result.error, {}, {}};
    return {{}, result.credits.isEmpty() ? QString() : result.credits.first().call,
            result.credits.isEmpty() ? QString() : result.credits.last().call};
}

// Whether this process holds `path` open (the reader has begun).
bool heldOpen(const QByteArray& path)
{
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds)
        return false;
    bool found = false;
    char target[4096];
    while (const dirent* entry = ::readdir(fds)) {
        const QByteArray link = QByteArray("/proc/self/fd/") + entry->d_name;
        const ssize_t size = ::readlink(link.constData(), target, sizeof target);
        if (size > 0 && QByteArray(target, size) == path) {
            found = true;
            break;
        }
    }
    ::closedir(fds);
    return found;
}

} // namespace

void TestUnusualFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_fifo = m_dir.filePath("pipe");
    QVERIFY(UnusualFiles::makeFifo(m_fifo));
    m_fifoLink = m_dir.filePath("link-to-pipe");
    QVERIFY(QFile::link(m_fifo, m_fifoLink));
    m_blocking = UnusualFiles::blockingFile(m_dir.filePath("tracefs"));
}

void TestUnusualFiles::cleanupTestCase()
{
    // Else the folder cannot be removed with the test's others.
    if (!m_blocking.isEmpty())
        UnusualFiles::unmount(m_dir.filePath("tracefs"));
}

void TestUnusualFiles::refusedWithoutWaiting_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QString>("kind");

    const struct {
        const char* name;
        const char* extension;
        Reader reader;
    } readers[] = {
        {"ADIF log", "adi", adif},
        {"credit file", "txt", credits},
        {"rules document", "rtf", rules},
        {"sound cue", "wav", sound},
        {"dBASE log and callbook", "dbf", dbase},
        {"dBASE table's code page file", "cpg", dbaseCodePage},
        {"reference update", "zip", zip},
        {"workbook", "xlsx", workbook},
        {"label template", "qsl", labelTemplate},
    };
    for (const auto& reader : readers)
        for (const char* kind : {"FIFO", "link to a FIFO", "device", "folder", "file that blocks on read"})
            QTest::addRow("%s: %s", reader.name, kind) << QString(reader.extension) << reader.reader << QString(kind);
}

void TestUnusualFiles::refusedWithoutWaiting()
{
    QFETCH(QString, extension);
    QFETCH(Reader, reader);
    QFETCH(QString, kind);

    QString target;
    if (kind == "FIFO")
        target = m_fifo;
    else if (kind == "link to a FIFO")
        target = m_fifoLink;
    else if (kind == "device")
        target = QStringLiteral("/dev/zero");
    else if (kind == "folder")
        target = m_dir.path();
    else if (m_blocking.isEmpty())
        QSKIP("No tracefs can be mounted here for a file that blocks on read");
    else
        target = m_blocking;
    // Under the name the reader's file would have.
    const QString path = m_dir.filePath(QStringLiteral("%1-%2.%3").arg(QTest::currentDataTag()).arg(0).arg(extension))
                             .replace(':', '_')
                             .replace(' ', '_');
    QFile::remove(path);
    QVERIFY(QFile::link(target, path));

    QElapsedTimer took;
    took.start();
    const Answer answer = watched(reader, path);
    QVERIFY(!answer.read);
    QVERIFY(!answer.error.isEmpty());
    // A file beside the one chosen is named, or the user would look for the fault in the wrong one.
    if (extension == "cpg")
        QVERIFY2(answer.error.contains(QFileInfo(path).fileName()), qPrintable(answer.error));
    if (kind != "file that blocks on read")
        QVERIFY2(answer.error.contains("it is not a regular file"), qPrintable(answer.error));
    // Refused at once: nothing waited on a writer or a read (bounded, not a speed test).
    QVERIFY2(took.elapsed() < 5000, qPrintable(QString::number(took.elapsed())));
}

// A regular file just larger than what its reader takes (sparse, so it costs no disk) is refused
// with the reader's words before anything of it is read: no memory for it, no wait.
void TestUnusualFiles::refusedAboveItsBound_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<QString>("words"); // what the refusal says; %1 the file

    QTest::newRow("ADIF log") << "adi" << Reader(adif) << qint64(std::numeric_limits<qint32>::max())
                              << "Cannot read \"%1\": the file is larger than 2 GB";
    QTest::newRow("credit file") << "txt" << Reader(credits) << qint64(16) * 1024 * 1024
                                 << "The file %1 is too large for a credit file.";
    QTest::newRow("rules document") << "rtf" << Reader(rules) << qint64(64) * 1024 * 1024 << "";
    QTest::newRow("label template") << "qsl" << Reader(labelTemplate) << qint64(16) * 1024 * 1024
                                    << "Cannot read \"%1\": it is larger than 16 MB";
}

void TestUnusualFiles::refusedAboveItsBound()
{
    QFETCH(QString, extension);
    QFETCH(Reader, reader);
    QFETCH(qint64, bound);
    QFETCH(QString, words);
    const QString path = m_dir.filePath(QStringLiteral("large.") + extension);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A log's beginning, so that only its size is wrong with it.
        file.write("{\\rtf1 <EOH>\r\n");
        file.flush();
        QCOMPARE(::ftruncate(file.handle(), off_t(bound + 1)), 0);
    }
    const auto removed = qScopeGuard([&path] { QFile::remove(path); });
    QCOMPARE(QFileInfo(path).size(), bound + 1);

    QElapsedTimer took;
    took.start();
    const Answer answer = watched(reader, path);
    QVERIFY(!answer.read);
    // The rules document has no words of its own: the view stays as it was.
    if (!words.isEmpty())
        QCOMPARE(answer.error, words.arg(path));
    // Refused at its size, not after reading it (bounded, not a speed test).
    QVERIFY2(took.elapsed() < 5000, qPrintable(QString::number(took.elapsed())));
}

// A file rewritten in place while its reader reads it, its times put back as `touch -r` puts
// them (size and modification time as before): the read gives the file as it was, or as it
// became, or says that it changed; never the first line of one and the last of the other. The
// rewrite follows the reader's open by a delay that sweeps the read, so that some rewrites fall
// inside it.
void TestUnusualFiles::rewrittenWhileRead_data()
{
    QTest::addColumn<EndsReader>("reader");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("last");
    QTest::addColumn<QByteArray>("filler"); // a line repeated between them

    QTest::newRow("ADIF log") << EndsReader(adifEnds)
                              << QByteArray("<EOH>\r\n<CALL:5>I1AAA<QSO_DATE:8>20260102<TIME_ON:4>1000<EOR>\r\n")
                              << QByteArray("<CALL:5>I9AAA<QSO_DATE:8>20260103<TIME_ON:4>1000<EOR>\r\n")
                              << QByteArray("a comment between the records, outside any field\r\n");
    QTest::newRow("credit file") << EndsReader(creditEnds) << QByteArray("I1AAA\t2026-01-02\tLB0001\tY\r\n")
                                 << QByteArray("I9AAA\t2026-01-03\tLB0002\tY\r\n")
                                 << QByteArray("a line that is no credit\r\n");
}

void TestUnusualFiles::rewrittenWhileRead()
{
    QFETCH(EndsReader, reader);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, last);
    QFETCH(QByteArray, filler);
    const QString path = QFileInfo(m_dir.filePath("rewritten.txt")).absoluteFilePath();
    const QByteArray encoded = QFile::encodeName(path);
    const auto removed = qScopeGuard([&path] { QFile::remove(path); });
    // About 12 MB, under every bound, so that a read takes a few milliseconds.
    const QByteArray was = first + filler.repeated(12'000'000 / filler.size()) + last;
    QByteArray became = was;
    // The same size, the calls of both ends changed.
    const qsizetype firstCall = became.indexOf("I1AAA"), lastCall = became.lastIndexOf("I9AAA");
    became.replace(firstCall, 5, "I1BBB");
    became.replace(lastCall, 5, "I9BBB");

    int changed = 0, whole = 0;
    for (int delayUs = 0; delayUs <= 20000 && changed < 3; delayUs += 250) {
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(was), was.size());
        }
        // The rewrite below then moves the inode's change time on, however coarse its clock.
        QTest::qSleep(20);
        struct stat before {};
        QCOMPARE(::stat(encoded.constData(), &before), 0);

        std::atomic<bool> stop = false;
        std::thread writer([&] {
            // Sleeps rather than spins, so that on a single processor its wake-up takes the
            // processor from the read.
            while (!stop && !heldOpen(encoded))
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            if (stop)
                return;
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
            const int fd = ::open(encoded.constData(), O_WRONLY);
            if (fd < 0)
                return;
            ::pwrite(fd, became.constData() + lastCall, 5, lastCall);
            ::pwrite(fd, became.constData() + firstCall, 5, firstCall);
            const struct timespec times[2] = {before.st_atim, before.st_mtim};
            ::futimens(fd, times);
            ::close(fd);
        });
        const Ends ends = reader(path);
        stop = true;
        writer.join();
        struct stat after {};
        QCOMPARE(::stat(encoded.constData(), &after), 0);
        QCOMPARE(after.st_size, before.st_size);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

        const QString told = QString::number(delayUs) + " us: " + ends.error + ends.first + "/" + ends.last;
        if (!ends.error.isEmpty()) {
            QVERIFY2(ends.error.contains(path) && ends.error.contains("the file changed while it was read"),
                     qPrintable(told));
            ++changed;
            continue;
        }
        QVERIFY2((ends.first == "I1AAA" && ends.last == "I9AAA") || (ends.first == "I1BBB" && ends.last == "I9BBB"),
                 qPrintable(told));
        ++whole;
    }
    // Whether a rewrite falls inside a read is up to the scheduler (a reader that takes the file
    // in one system call on one free core may never be overlapped); every read above was
    // whole either way.
    qInfo("%d reads whole, %d told the file changed", whole, changed);
}

QTEST_MAIN(TestUnusualFiles)
#include "TestUnusualFiles.moc"
