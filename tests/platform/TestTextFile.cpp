/*
 * Tests TextFile's reading and writing of line-based text files. Lines are written in Windows-1252
 * with CR LF endings, and the same code page is used when reading back. Other tests cover
 * splitting mixed line endings and how failures are reported. init gives each slot and each data
 * row a fresh temporary folder, so files and folders made by one row never reach the next. The
 * last test forces a write to fail partway, either with a file-size rlimit or with a small tmpfs
 * from SmallDisk, and checks that the old file survives intact.
 */
#include "SmallDisk.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty array, so a comparison against expected bytes fails
    // instead of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool putBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Caps the size of files this process may write, so a write fails part-way even as root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // SIGXFSZ is ignored so that writing past the limit returns EFBIG to the writer instead of
        // killing the test process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit changes; the hard limit is copied from the saved values.
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // Restores the saved limit and then the old signal handler, so later tests can write
        // freely again.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void writesWindows1252WithCrLf();
    void roundTrip();
    void replacesAnOldFile();
    void readsTheCodePage();
    void splitLines_data();
    void splitLines();
    void unreadable_data();
    void unreadable();
    void failedOpenIsReported_data();
    void failedOpenIsReported();
    void failedWriteLeavesTheOldFileWhole_data();
    void failedWriteLeavesTheOldFileWhole();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString& name) const { return m_dir->filePath(name); }
};

void TestTextFile::init()
{
    // A new QTemporaryDir for every run, and the old folder goes when the unique_ptr replaces it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestTextFile::writesWindows1252WithCrLf()
{
    const QString file = path(QStringLiteral("IK1ABC_ZOLH.ADI"));
    QVERIFY(TextFile::writeLines(file, {QStringLiteral("àèéìòù€ß"), QString(), QStringLiteral("<EOR>")}).ok());
    // Every line, the empty one and the last one included, ends in CR LF, and each character takes
    // one byte.
    QCOMPARE(bytesOf(file), QByteArray("\xE0\xE8\xE9\xEC\xF2\xF9\x80\xDF\r\n\r\n<EOR>\r\n"));
}

void TestTextFile::roundTrip()
{
    const QStringList lines{QStringLiteral("CALL EXP            \tQSO_DATE"), QStringLiteral("Città €"),
                            QString(), QStringLiteral("  blank-led")};
    const QString file = path(QStringLiteral("ACCR_IK1ABC.txt"));
    QVERIFY(TextFile::writeLines(file, lines).ok());
    const TextLinesResult read = TextFile::readLines(file);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.lines, lines);
    // readAll returns the text unsplit, so the trailing CR LF written after the last line shows up
    // here.
    QCOMPARE(TextFile::readAll(file).text, lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
}

void TestTextFile::replacesAnOldFile()
{
    const QString file = path(QStringLiteral("log.txt"));
    QVERIFY(putBytes(file, QByteArray(5000, 'x')));
    QVERIFY(TextFile::writeLines(file, {QStringLiteral("new")}).ok());
    // The old 5000 bytes must be gone entirely, not just overwritten at the front with the tail
    // left behind.
    QCOMPARE(bytesOf(file), QByteArray("new\r\n"));
}

void TestTextFile::readsTheCodePage()
{
    const QString file = path(QStringLiteral("other.adi"));
    QVERIFY(putBytes(file, QByteArray("<NAME:5>Andr\xE9 \x80\x85")));
    const TextReadResult read = TextFile::readAll(file);
    QVERIFY(read.ok());
    // The expected text shows the bytes above 127 read through the same code page that writeLines
    // uses.
    QCOMPARE(read.text, QStringLiteral("<NAME:5>André €…"));
}

void TestTextFile::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // Empty text yields no lines, and a final line ending does not add an empty line.
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("LF from another program") << QStringLiteral("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("CR alone") << QStringLiteral("a\rb") << QStringList{"a", "b"};
    QTest::newRow("last line unended") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("empty lines kept") << QStringLiteral("a\r\n\r\n\r\nb\r\n") << QStringList{"a", "", "", "b"};
    // CR LF counts as a single ending, but LF followed by CR counts as two, which leaves an empty
    // line between them.
    QTest::newRow("LF CR is two ends") << QStringLiteral("a\n\rb") << QStringList{"a", "", "b"};
}

void TestTextFile::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(TextFile::splitLines(text), lines);
}

void TestTextFile::unreadable_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << QStringLiteral("missing.adi");
    QTest::newRow("a folder") << QStringLiteral("folder");
}

void TestTextFile::unreadable()
{
    QFETCH(QString, name);
    // This mkdir succeeds in both rows only because init made a fresh folder.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    const TextReadResult read = TextFile::readAll(path(name));
    QVERIFY(!read.ok());
    QVERIFY2(read.error.contains(name), qPrintable(read.error));
    QVERIFY(!TextFile::readLines(path(name)).ok());
}

void TestTextFile::failedOpenIsReported_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("parent is a regular file") << QStringLiteral("plain/out.txt");
    QTest::newRow("a folder at the target") << QStringLiteral("folder");
}

void TestTextFile::failedOpenIsReported()
{
    QFETCH(QString, target);
    // "plain" is a regular file, so "plain/out.txt" has no folder it could be created in.
    QVERIFY(putBytes(path(QStringLiteral("plain")), "old\r\n"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    const TextWriteResult result = TextFile::writeLines(path(target), {QStringLiteral("x")});
    QVERIFY(!result.ok());
    QVERIFY2(result.error.contains(path(target)), qPrintable(result.error));
    // A failed open must leave both what blocked it and what stood at the target untouched.
    QCOMPARE(bytesOf(path(QStringLiteral("plain"))), QByteArray("old\r\n"));
    QVERIFY(QFileInfo(path(QStringLiteral("folder"))).isDir());
}

void TestTextFile::failedWriteLeavesTheOldFileWhole_data()
{
    QTest::addColumn<bool>("tmpfs");
    QTest::newRow("file-size limit") << false;
    QTest::newRow("full tmpfs") << true;
}

void TestTextFile::failedWriteLeavesTheOldFileWhole()
{
    QFETCH(bool, tmpfs);
    SmallDisk disk;
    const QString folder = tmpfs ? path(QStringLiteral("disk")) : m_dir->path();
    if (tmpfs && !disk.mountAt(folder, 256 * 1024))
        QSKIP("No tmpfs can be mounted here; the file-size limit stands in.");
    const QString file = folder + QStringLiteral("/ERR_IK1ABC.txt");
    const QByteArray old("IK1ABC\t2010-03-09\tLB0001\tNot_In_Log\r\n");
    QVERIFY(putBytes(file, old));
    // With 2000 lines of 54 characters plus CR LF, the write comes to 112000 bytes, far beyond the
    // 4096 allowed in either row.
    const QStringList lines(2000, QStringLiteral("a line longer than the limit allows for the whole file"));
    TextWriteResult result;
    QString reason;
    if (tmpfs) {
        QVERIFY(disk.leaveRoom(4096));
        result = TextFile::writeLines(file, lines);
        reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    } else {
        // The limit lives only inside this block; its destructor lifts it before the checks below
        // write or read anything.
        FileSizeLimit limit(4096);
        QVERIFY(limit.ok());
        result = TextFile::writeLines(file, lines);
        reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    }
    QVERIFY(!result.ok());
    QVERIFY(result.error.contains(file));
    // The system's own reason, not Qt's "Unknown error" for a write cut short.
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    QCOMPARE(bytesOf(file), old);
    // No half-written sibling is left behind either.
    QStringList left = QDir(folder).entryList(QDir::Files);
    // A file named filler is not counted; the target must be the only file left in the folder.
    left.removeAll(QStringLiteral("filler"));
    QCOMPARE(left, QStringList{QStringLiteral("ERR_IK1ABC.txt")});
}

QTEST_APPLESS_MAIN(TestTextFile)
#include "TestTextFile.moc"
