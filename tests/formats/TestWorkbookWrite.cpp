#include "SmallDisk.h"
#include "Workbook.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// A workbook that cannot be written whole says why in the system's words, leaves no cut-off
// file behind and keeps the workbook that was there before, as a re-export onto a full disk
// must.
class TestWorkbookWrite : public QObject {
    Q_OBJECT

private slots:
    void fullDiskIsNamed_data();
    void fullDiskIsNamed();
};

void TestWorkbookWrite::fullDiskIsNamed_data()
{
    QTest::addColumn<bool>("tmpfs");
    QTest::addColumn<bool>("oldFile");
    QTest::newRow("file-size limit") << false << false;
    QTest::newRow("full tmpfs") << true << false;
    QTest::newRow("file-size limit, over an old export") << false << true;
    QTest::newRow("full tmpfs, over an old export") << true << true;
}

void TestWorkbookWrite::fullDiskIsNamed()
{
    QFETCH(bool, tmpfs);
    QFETCH(bool, oldFile);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SmallDisk disk;
    const QString folder = dir.filePath(QStringLiteral("disk"));
    if (tmpfs && !disk.mountAt(folder, 256 * 1024))
        QSKIP("No tmpfs can be mounted here; the file-size limit stands in.");
    if (!tmpfs)
        QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/log.xlsx");
    QByteArray old;
    if (oldFile) {
        Workbook first(path);
        QVERIFY(first.addSheet(QStringLiteral("LOG")) && first.writeText(0, 0, QStringLiteral("old")) && first.close());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        old = written.readAll();
        QVERIFY(!old.isEmpty());
    }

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
    // Checked before the disk goes: released, the tmpfs takes its files with it.

    QVERIFY(!closed);
    const QString reason = QString::fromLocal8Bit(std::strerror(tmpfs ? ENOSPC : EFBIG));
    QVERIFY2(book.error().contains(reason), qPrintable(book.error()));
    if (oldFile) {
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), old);
    } else {
        QVERIFY(!QFileInfo::exists(path));
    }
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("filler"));
    QCOMPARE(left, oldFile ? QStringList{QStringLiteral("log.xlsx")} : QStringList());
    disk.release();
}

QTEST_GUILESS_MAIN(TestWorkbookWrite)
#include "TestWorkbookWrite.moc"
