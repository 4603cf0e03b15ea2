/*
 * Opens prepared archives from the fixtures folder and checks what ZipArchive reads, streams and
 * refuses. readsEntries expects the entries in the archive's own order, a folder entry that reads
 * as empty, and a find() that matches names case-sensitively unless told otherwise. refuses pairs
 * each damaged or unsupported fixture with whether open() succeeds and a phrase the error must
 * contain. An archive that opens must still refuse the entry through both read() and extract().
 * safeNames checks the static name filter on its own, with no archive.
 */
#include "ZipArchive.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString fixture(const QString& name)
{
    // KESTRELOG_FIXTURES_DIR is a string literal given at build time; it is pasted together with
    // the zip subfolder.
    return QStringLiteral(KESTRELOG_FIXTURES_DIR "/zip/") + name;
}

QByteArray folderFile()
{
    // The expected content of sub/b.txt in both stored.zip and deflated.zip: 200 numbered lines,
    // built here rather than kept as a file.
    QByteArray text;
    for (int i = 1; i <= 200; ++i)
        text += "line " + QByteArray::number(i) + " of a file in a folder\n";
    return text;
}

} // namespace

class TestZipArchive : public QObject {
    Q_OBJECT
private slots:
    void readsEntries_data();
    void readsEntries();
    void streamsLikeItReads();
    void refuses_data();
    void refuses();
    void safeNames_data();
    void safeNames();
};

void TestZipArchive::readsEntries_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<QByteArray>>("contents");
    const QByteArray a = "first file\r\n";
    QTest::newRow("stored, with a folder entry")
        << "stored.zip" << QStringList{"a.txt", "sub/", "sub/b.txt"} << QList<QByteArray>{a, {}, folderFile()};
    QTest::newRow("deflated") << "deflated.zip" << QStringList{"a.txt", "sub/", "sub/b.txt"}
                              << QList<QByteArray>{a, {}, folderFile()};
    QTest::newRow("streamed with a data descriptor")
        << "streamed.zip" << QStringList{"sub/streamed.txt"} << QList<QByteArray>{QByteArray("streamed ").repeated(500)};
    QTest::newRow("an empty file") << "empty-entry.zip" << QStringList{"empty.txt", "a.txt"}
                                   << QList<QByteArray>{{}, a};
}

void TestZipArchive::readsEntries()
{
    QFETCH(QString, file);
    QFETCH(QStringList, names);
    QFETCH(QList<QByteArray>, contents);
    ZipArchive zip;
    QVERIFY2(zip.open(fixture(file)), qPrintable(zip.error()));
    QStringList found;
    for (const ZipEntry& e : zip.entries())
        found << e.name;
    QCOMPARE(found, names);
    for (int i = 0; i < names.size(); ++i) {
        const auto data = zip.read(i);
        QVERIFY2(data.has_value(), qPrintable(zip.error()));
        QCOMPARE(*data, contents[i]);
    }
    QCOMPARE(zip.find(names.last().toUpper(), Qt::CaseInsensitive), names.size() - 1);
    // An exact-case search finds the last name only if upper-casing leaves it unchanged.
    // "SUB/B.TXT" is not "sub/b.txt", so these rows expect -1.
    QCOMPARE(zip.find(names.last().toUpper()), names.last() == names.last().toUpper() ? names.size() - 1 : -1);
}

void TestZipArchive::streamsLikeItReads()
{
    ZipArchive zip;
    QVERIFY(zip.open(fixture("deflated.zip")));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // extract() writes into any open QIODevice, and what it writes must equal what read() gives
    // for the same entry.
    QVERIFY2(zip.extract(zip.find("sub/b.txt"), out), qPrintable(zip.error()));
    QCOMPARE(out.data(), folderFile());
}

void TestZipArchive::refuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("reason");
    QTest::newRow("bad CRC") << "bad-crc.zip" << true << "a.txt" << "damaged";
    QTest::newRow("truncated") << "truncated.zip" << false << "" << "not a zip archive";
    QTest::newRow("bomb by ratio") << "bomb.zip" << true << "zeros.bin" << "larger than the limit: it would expand";
    QTest::newRow("more data than stated") << "lying-size.zip" << true << "zeros.bin" << "larger than the limit: it expands past";
    QTest::newRow("unsupported method") << "bzip2.zip" << true << "packed.txt" << "compression method";
    QTest::newRow("no zip at all") << "make-zips.sh" << false << "" << "not a zip archive";
    QTest::newRow("missing") << "missing.zip" << false << "" << "cannot be opened";
}

void TestZipArchive::refuses()
{
    QFETCH(QString, file);
    QFETCH(bool, opens);
    QFETCH(QString, entry);
    QFETCH(QString, reason);
    ZipArchive zip;
    QCOMPARE(zip.open(fixture(file)), opens);
    if (opens) {
        // Both paths must refuse: read() with an empty optional, extract() with false.
        QVERIFY(!zip.read(zip.find(entry)).has_value());
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(!zip.extract(zip.find(entry), out));
        // A streamed entry never grows past what the directory stated.
        QVERIFY(quint64(out.size()) <= zip.entries()[zip.find(entry)].size);
    } else {
        // A failed open leaves no entries behind, so nothing from a bad file can be looked up
        // afterwards.
        QVERIFY(zip.entries().isEmpty());
    }
    // The reason is checked as a substring, so the message may carry names and sizes around it.
    QVERIFY2(zip.error().contains(reason), qPrintable(zip.error()));
}

void TestZipArchive::safeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "abbeys.mdb" << true;
    QTest::newRow("in a folder") << "sub/abbeys.mdb" << true;
    // Only a whole .. component counts as a step to the parent; two dots inside a name are
    // allowed.
    QTest::newRow("dots in a name") << "a..b.txt" << true;
    QTest::newRow("parent") << "../evil.txt" << false;
    QTest::newRow("parent inside") << "sub/../../evil.txt" << false;
    // Backslashes separate folders just as slashes do, so this name climbs out as well.
    QTest::newRow("parent, backslashes") << "sub\\..\\..\\evil.txt" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("absolute, backslash") << "\\evil.txt" << false;
    // A drive letter makes the name absolute, and it is refused wherever the test runs.
    QTest::newRow("drive") << "C:\\drive.txt" << false;
    QTest::newRow("empty") << "" << false;
}

void TestZipArchive::safeNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(ZipArchive::isSafeName(name), safe);
}

QTEST_GUILESS_MAIN(TestZipArchive)
#include "TestZipArchive.moc"
