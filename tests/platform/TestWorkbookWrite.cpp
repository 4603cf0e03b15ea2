/*
 * Fills a workbook sheet with 12000 hard-to-pack texts, then shrinks the room on disk and expects
 * close() to fail with the system's own message, leaving no file at the path. Each data row picks
 * how room runs out: a small tmpfs left nearly full (ENOSPC), or a file-size limit (EFBIG). Room
 * is squeezed only after every cell is written, so the failure has to surface at close.
 */
#include "SmallDisk.h"
#include "Workbook.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// A workbook that cannot be written whole says why in the system's words and leaves no
// cut-off file behind.
class TestWorkbookWrite : public QObject {
    Q_OBJECT

private slots:
    void fullDiskIsNamed_data();
    void fullDiskIsNamed();
};

void TestWorkbookWrite::fullDiskIsNamed_data()
{
    QTest::addColumn<bool>("tmpfs");
    QTest::newRow("file-size limit") << false;
    QTest::newRow("full tmpfs") << true;
}

void TestWorkbookWrite::fullDiskIsNamed()
{
    QFETCH(bool, tmpfs);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SmallDisk disk;
    const QString folder = dir.filePath(QStringLiteral("disk"));
    // The tmpfs is mounted 256 KiB large; where mounting is not allowed, the row is skipped rather
    // than failed.
    if (tmpfs && !disk.mountAt(folder, 256 * 1024))
        QSKIP("No tmpfs can be mounted here; the file-size limit stands in.");
    if (!tmpfs)
        QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/log.xlsx");

    Workbook book(path);
    QVERIFY(book.addSheet(QStringLiteral("LOG")));
    // Random-looking texts, so that the packed file stays large.
    quint32 seed = 12345;
    for (int row = 0; row < 3000; ++row) {
        for (int column = 0; column < 4; ++column) {
            seed = seed * 1103515245u + 12345u;
            QVERIFY(book.writeText(row, column, QString::number(seed, 36) + QString::number(seed * 7u, 36)));
        }
    }
    if (tmpfs)
        QVERIFY(disk.leaveRoom(8 * 1024));
    else
        QVERIFY(disk.limit(8 * 1024));
    const bool closed = book.close();
    // Released before any check, because a failing QVERIFY returns at once and would leave the
    // limit or mount in place for the next row.
    disk.release();

    QVERIFY(!closed);
    // The expected text is the C library's message for this row's errno, decoded in the system's
    // local encoding, and it only has to appear somewhere in the error.
    const QString reason = QString::fromLocal8Bit(std::strerror(tmpfs ? ENOSPC : EFBIG));
    QVERIFY2(book.error().contains(reason), qPrintable(book.error()));
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_GUILESS_MAIN(TestWorkbookWrite)
#include "TestWorkbookWrite.moc"
