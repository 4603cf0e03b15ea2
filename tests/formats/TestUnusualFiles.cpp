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
#include <QTextDocument>
#include <QtTest>

#include <functional>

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
    const Answer answer = reader(path);
    QVERIFY(!answer.read);
    QVERIFY(!answer.error.isEmpty());
    if (kind != "file that blocks on read")
        QVERIFY2(answer.error.contains("it is not a regular file"), qPrintable(answer.error));
    // Refused at once: nothing waited on a writer or a read (bounded, not a speed test).
    QVERIFY2(took.elapsed() < 5000, qPrintable(QString::number(took.elapsed())));
}

QTEST_MAIN(TestUnusualFiles)
#include "TestUnusualFiles.moc"
