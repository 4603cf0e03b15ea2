/*
 * Checks the zip reader against fixture archives and against archives built byte by byte here:
 * listing and reading entries, decoding names, 64-bit records, streaming large entries to a sink,
 * refusing damaged or oversized input, and the name check used before extracting. storedArchive
 * and zipOf lay out local headers, entry data, the central directory and the end record in the
 * order the zip format needs. put16, put32 and put64 append each field little-endian. written
 * saves the bytes to a temporary file so that ZipArchive::open can read them. Each test makes its
 * own ZipArchive, so the tests share nothing but the fixture folder.
 */
#include "ZipArchive.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include <new>

#include <zlib.h>

#include <optional>

namespace {

QString fixture(const QString& name)
{
    // KESTRELOG_FIXTURES_DIR must expand to a quoted string literal: it is joined to "/zip/" by
    // adjacent-literal concatenation inside QStringLiteral.
    return QStringLiteral(KESTRELOG_FIXTURES_DIR "/zip/") + name;
}

QByteArray folderFile()
{
    QByteArray text;
    // The 200 numbered lines that the fixtures hold as sub/b.txt; readsEntries and
    // streamsLikeItReads compare against this exact text.
    for (int i = 1; i <= 200; ++i)
        text += "line " + QByteArray::number(i) + " of a file in a folder\n";
    return text;
}

// Lines of varied text, so that the entry deflates no better than a sheet does.
QByteArray largeText(int lines)
{
    QByteArray text;
    // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on every run.
    quint32 seed = 12345;
    for (int i = 0; i < lines; ++i) {
        seed = seed * 1103515245u + 12345u;
        // seed % 100000 keeps each value to at most five digits. A row comes to roughly 40 bytes,
        // so 400,000 rows make about 16 MB, well past the 8 MiB that streamsLargeEntries checks
        // for.
        text += "<row r=\"" + QByteArray::number(i + 1) + "\"><c><v>" + QByteArray::number(seed % 100000) + "</v></c></row>\n";
    }
    return text;
}

void put16(QByteArray& out, quint32 v)
{
    // Low byte first. Bits above 0xFFFF are dropped, so a count of 70000 written here would come
    // out as 4464.
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

void put32(QByteArray& out, quint32 v)
{
    // put32 and put64 build on put16, low half first, which matches the little-endian order of
    // every zip field.
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void put64(QByteArray& out, quint64 v)
{
    put32(out, quint32(v & 0xFFFFFFFF));
    put32(out, quint32(v >> 32));
}

// One entry for storedArchive. The raw name bytes are written as they are, and flags go into both
// headers; bit 0x0800 marks the name as UTF-8.
struct Member {
    QByteArray name;
    QByteArray data;
    quint16 flags = 0;
};

// A zip archive of stored entries. With zip64Sizes each entry states its sizes in the 64-bit
// extra field only; with zip64End the end of the central directory is the 64-bit record, which
// an archive of more than 65,535 entries needs.
QByteArray storedArchive(const QList<Member>& members, bool zip64Sizes, bool zip64End)
{
    QByteArray zip;
    QByteArray directory;
    for (const Member& m : members) {
        // The CRC covers the data exactly as stored, since no compression is applied. offset is
        // where this local header starts, which the central header points back to.
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(m.data.constData()), uInt(m.data.size())));
        const quint32 offset = quint32(zip.size());
        QByteArray extra;
        if (zip64Sizes) {
            // Zip64 extra field: tag 1 with 16 bytes of data, the uncompressed size and then the
            // compressed size. Both are the real length, because the data is stored.
            put16(extra, 0x0001);
            put16(extra, 16);
            put64(extra, quint64(m.data.size()));
            put64(extra, quint64(m.data.size()));
        }
        // 0xFFFFFFFF in the 32-bit size fields tells the reader to take the sizes from the extra
        // field instead.
        const quint32 size = zip64Sizes ? 0xFFFFFFFF : quint32(m.data.size());
        // Writes the local header or, with central set, the central one. The central header adds
        // "version made by" before the shared fields, and comment length, disk, attributes and the
        // local offset after them.
        const auto header = [&](QByteArray& out, bool central) {
            put32(out, central ? 0x02014B50 : 0x04034B50);
            if (central)
                put16(out, 45);
            // Version needed to extract: 45 where zip64 fields are used, 20 otherwise.
            put16(out, zip64Sizes ? 45 : 20);
            put16(out, m.flags);
            // Method 0 (stored), followed by a zero time and date.
            put16(out, 0);
            put32(out, 0);
            put32(out, crc);
            put32(out, size);
            put32(out, size);
            put16(out, quint32(m.name.size()));
            put16(out, quint32(extra.size()));
            if (central) {
                put16(out, 0);
                put16(out, 0);
                put16(out, 0);
                put32(out, 0);
                put32(out, offset);
            }
            out += m.name;
            out += extra;
        };
        // Local headers and data go into zip, while central headers gather in directory, which is
        // appended once all the data is written.
        header(zip, false);
        zip += m.data;
        header(directory, true);
    }
    const quint64 directoryAt = quint64(zip.size());
    zip += directory;
    const quint64 count = quint64(members.size());
    if (zip64End) {
        const quint64 recordAt = quint64(zip.size());
        put32(zip, 0x06064B50);
        // The record size excludes its own signature and size field: 2+2+4+4+8+8+8+8 = 44 bytes.
        put64(zip, 44);
        put16(zip, 45);
        put16(zip, 45);
        put32(zip, 0);
        put32(zip, 0);
        put64(zip, count);
        put64(zip, count);
        put64(zip, quint64(directory.size()));
        put64(zip, directoryAt);
        // The zip64 locator follows: disk 0, the record's offset, and a total of 1 disk.
        put32(zip, 0x07064B50);
        put32(zip, 0);
        put64(zip, recordAt);
        put32(zip, 1);
    }
    put32(zip, 0x06054B50);
    put16(zip, 0);
    put16(zip, 0);
    // With zip64End the classic end record holds 0xFFFF and 0xFFFFFFFF, so the reader must take
    // the counts and offsets from the 64-bit record.
    put16(zip, zip64End ? 0xFFFF : quint32(count));
    put16(zip, zip64End ? 0xFFFF : quint32(count));
    put32(zip, zip64End ? 0xFFFFFFFF : quint32(directory.size()));
    put32(zip, zip64End ? 0xFFFFFFFF : quint32(directoryAt));
    put16(zip, 0);
    return zip;
}

QString written(QTemporaryDir& dir, const QByteArray& bytes)
{
    // The same name is reused within a directory; WriteOnly truncates, so a second call replaces
    // the first archive.
    QFile file(dir.filePath("built.zip"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return file.fileName();
}

// A zip archive of one deflated entry, whose directory may state a size or CRC of its own.
QByteArray zipOf(const QByteArray& data, std::optional<quint32> statedSize = {}, std::optional<quint32> statedCrc = {})
{
    z_stream z{};
    // Negative window bits give raw deflate with no zlib header, which is what zip method 8 holds.
    deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound sizes the buffer so that one Z_FINISH call can finish the stream; the buffer is
    // then cut to total_out.
    QByteArray packed(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = uInt(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    // A stated CRC or size replaces the real one in both headers, so that a test can make the
    // directory disagree with the data.
    const quint32 crc = statedCrc.value_or(quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()),
                                                         uInt(data.size()))));
    const quint32 size = statedSize.value_or(quint32(data.size()));
    const QByteArray name = "sheet.xml";
    // Version 20, no flags, method 8. The compressed size is the real one; the uncompressed size
    // is the stated one. The central header's local offset is 0, because the single local header
    // opens the file.
    const auto header = [&](QByteArray& out, bool central) {
        put32(out, central ? 0x02014B50 : 0x04034B50);
        if (central)
            put16(out, 20);
        put16(out, 20);
        put16(out, 0);
        put16(out, 8);
        put32(out, 0);
        put32(out, crc);
        put32(out, quint32(packed.size()));
        put32(out, size);
        put16(out, quint32(name.size()));
        put16(out, 0);
        if (central) {
            put16(out, 0);
            put16(out, 0);
            put16(out, 0);
            put32(out, 0);
            put32(out, 0);
        }
        out += name;
    };
    QByteArray zip;
    header(zip, false);
    zip += packed;
    const quint32 directoryAt = quint32(zip.size());
    header(zip, true);
    // The directory is the one central header just written, measured from where it began.
    const quint32 directorySize = quint32(zip.size()) - directoryAt;
    put32(zip, 0x06054B50);
    put16(zip, 0);
    put16(zip, 0);
    // One entry on this disk and one in total.
    put16(zip, 1);
    put16(zip, 1);
    put32(zip, directorySize);
    put32(zip, directoryAt);
    put16(zip, 0);
    return zip;
}

} // namespace

// Lets QList<Member> serve as a QTest data column.
Q_DECLARE_METATYPE(Member)

class TestZipArchive : public QObject {
    Q_OBJECT
private slots:
    // Each _data slot fills the rows for the slot of the same name, which QTest then runs once per
    // row.
    void readsEntries_data();
    void readsEntries();
    void readsBuiltArchives_data();
    void readsBuiltArchives();
    void refusesMoreEntriesThanItHolds();
    void refusesAnEmptyFile();
    void streamsLikeItReads();
    void streamsLargeEntries_data();
    void streamsLargeEntries();
    void sinkFailureStopsTheInflater();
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
    // A folder entry such as "sub/" reads as empty content.
    QTest::newRow("stored, with a folder entry")
        << "stored.zip" << QStringList{"a.txt", "sub/", "sub/b.txt"} << QList<QByteArray>{a, {}, folderFile()};
    QTest::newRow("deflated") << "deflated.zip" << QStringList{"a.txt", "sub/", "sub/b.txt"}
                              << QList<QByteArray>{a, {}, folderFile()};
    // In this fixture the sizes and CRC follow the data in a descriptor instead of standing in the
    // local header.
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
        // Entries are read by index in directory order, which matches names.
        const auto data = zip.read(i);
        QVERIFY2(data.has_value(), qPrintable(zip.error()));
        QCOMPARE(*data, contents[i]);
    }
    // The upper-cased last name is found when case is ignored. Case-sensitive, it matches only if
    // upper-casing left it unchanged: "sub/b.txt" becomes "SUB/B.TXT" and gives -1.
    QCOMPARE(zip.find(names.last().toUpper(), Qt::CaseInsensitive), names.size() - 1);
    QCOMPARE(zip.find(names.last().toUpper()), names.last() == names.last().toUpper() ? names.size() - 1 : -1);
}

void TestZipArchive::readsBuiltArchives_data()
{
    QTest::addColumn<QList<Member>>("members");
    QTest::addColumn<bool>("zip64");
    QTest::addColumn<QStringList>("names");
    const QByteArray text = "Abbazia di Sant'Antimo\r\n";
    // Without flag 0x0800 the name bytes are read in an 8-bit code page; with the flag they are
    // read as UTF-8. Both rows expect the same name.
    QTest::newRow("a name in the writer's 8-bit code page")
        << QList<Member>{{"Abbaz\xEC" "a.txt", text}} << false << QStringList{QStringLiteral("Abbaz\u00ECa.txt")};
    QTest::newRow("a name marked UTF-8")
        << QList<Member>{{"Abbaz\xC3\xAC" "a.txt", text, 0x0800}} << false << QStringList{QStringLiteral("Abbaz\u00ECa.txt")};
    // Sizes appear only in the extra field, and the end of the directory is the 64-bit record.
    QTest::newRow("64-bit sizes and end record")
        << QList<Member>{{"a.txt", text}, {"sub/b.txt", folderFile()}} << true << QStringList{"a.txt", "sub/b.txt"};
}

void TestZipArchive::readsBuiltArchives()
{
    QFETCH(QList<Member>, members);
    QFETCH(bool, zip64);
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    ZipArchive zip;
    // A failed write gives open an empty path, and zip.error() explains the failure.
    QVERIFY2(zip.open(written(dir, storedArchive(members, zip64, zip64))), qPrintable(zip.error()));
    QCOMPARE(zip.entries().size(), members.size());
    for (int i = 0; i < members.size(); ++i) {
        QCOMPARE(zip.entries()[i].name, names[i]);
        const auto data = zip.read(i);
        QVERIFY2(data.has_value(), qPrintable(zip.error()));
        QCOMPARE(*data, members[i].data);
    }
}

// The 64-bit end record lets an archive state any number of entries: no more than the reader
// keeps are taken.
void TestZipArchive::refusesMoreEntriesThanItHolds()
{
    QList<Member> members;
    // 70000 empty entries, above 65535, the largest count the classic end record can hold. That is
    // why zip64End is set.
    for (int i = 0; i < 70000; ++i)
        members.append({"e" + QByteArray::number(i), {}});
    QTemporaryDir dir;
    ZipArchive zip;
    QVERIFY(!zip.open(written(dir, storedArchive(members, false, true))));
    QVERIFY2(zip.error().contains(QLatin1String("more than 65535 entries")), qPrintable(zip.error()));
    // A failed open leaves no entries and no open archive.
    QVERIFY(zip.entries().isEmpty());
    QVERIFY(!zip.isOpen());
    members.resize(65535);
    // The same object opens again after the failure, and exactly 65535 entries are accepted.
    QVERIFY2(zip.open(written(dir, storedArchive(members, false, true))), qPrintable(zip.error()));
    QCOMPARE(zip.entries().size(), 65535);
}

// libzip alone would take an empty file for an archive of no entries.
void TestZipArchive::refusesAnEmptyFile()
{
    QTemporaryDir dir;
    ZipArchive zip;
    QVERIFY(!zip.open(written(dir, QByteArray())));
    // An empty file has no end record, and that is the reason the reader gives.
    QVERIFY2(zip.error().contains(QLatin1String("not a zip archive")), qPrintable(zip.error()));
}

void TestZipArchive::streamsLikeItReads()
{
    ZipArchive zip;
    QVERIFY(zip.open(fixture("deflated.zip")));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // extract takes an index from find and writes the inflated data to any QIODevice.
    QVERIFY2(zip.extract(zip.find("sub/b.txt"), out), qPrintable(zip.error()));
    QCOMPARE(out.data(), folderFile());
}

// A large entry is inflated ahead of its sink: the sink still gets every byte in order, its
// stop is heeded at once, and faults found late are still reported.
void TestZipArchive::streamsLargeEntries_data()
{
    QTest::addColumn<int>("stopAfter");  // calls the sink accepts; -1 for all
    QTest::addColumn<int>("sizeChange");  // the stated size against the real one
    QTest::addColumn<bool>("wrongCrc");
    QTest::addColumn<int>("fault");
    QTest::newRow("whole") << -1 << 0 << false << int(ZipArchive::Fault::None);
    // The sink returns false on its second call, and the stop is reported as Unwritable.
    QTest::newRow("the sink stops") << 2 << 0 << false << int(ZipArchive::Fault::Unwritable);
    QTest::newRow("bad CRC") << -1 << 0 << true << int(ZipArchive::Fault::Damaged);
    // -100000 states 100000 bytes fewer than the entry holds, so inflating runs past the stated
    // size.
    QTest::newRow("more data than stated") << -1 << -100000 << false << int(ZipArchive::Fault::TooLarge);
    // +100000 states more than the data holds; the shortfall appears only at the end, as Damaged.
    QTest::newRow("less data than stated") << -1 << 100000 << false << int(ZipArchive::Fault::Damaged);
}

void TestZipArchive::streamsLargeEntries()
{
    QFETCH(int, stopAfter);
    QFETCH(int, sizeChange);
    QFETCH(bool, wrongCrc);
    QFETCH(int, fault);
    const QByteArray text = largeText(400000);
    // Guards that the text stays above 8 MiB as largeText changes.
    QVERIFY(text.size() > 8 * 1024 * 1024);
    QTemporaryDir dir;
    QFile file(dir.filePath("large.zip"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(zipOf(text, quint32(text.size() + sizeChange), wrongCrc ? std::optional<quint32>(7) : std::nullopt));
    file.close();

    ZipArchive zip;
    QVERIFY2(zip.open(file.fileName()), qPrintable(zip.error()));
    QByteArray got;
    int calls = 0;
    // With stopAfter 2, call 1 returns true (1 < 2) and call 2 returns false (2 < 2 fails), so
    // exactly two calls happen.
    const bool ok = zip.stream(0, [&](const char* p, qint64 n) {
        ++calls;
        got.append(p, qsizetype(n));
        return stopAfter < 0 || calls < stopAfter;
    });
    QCOMPARE(ok, fault == int(ZipArchive::Fault::None));
    QCOMPARE(int(zip.fault()), fault);
    if (stopAfter >= 0)
        QCOMPARE(calls, stopAfter);
    // What came, came in order; never past what the directory stated.
    QVERIFY(text.startsWith(got));
    // In the TooLarge row the stated size is 100000 short, and delivery stops within it.
    QVERIFY(quint64(got.size()) <= zip.entries()[0].size);
    // The whole text arrives when nothing is wrong, when the CRC is wrong (checked once all data
    // is out), and when more was stated than exists.
    if (fault == int(ZipArchive::Fault::None) || wrongCrc || sizeChange > 0)
        QCOMPARE(got.size(), text.size());
}

// A sink that throws (memory short for what it keeps) while a large entry is inflated ahead
// of it: the inflater is stopped and joined, the exception reaches the caller, and the
// archive reads on. A thread left joinable would end the program instead.
void TestZipArchive::sinkFailureStopsTheInflater()
{
    const QByteArray text = largeText(400000);
    QTemporaryDir dir;
    QFile file(dir.filePath("large.zip"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Real size and CRC, so any failure comes from the sink alone.
    file.write(zipOf(text, quint32(text.size()), std::nullopt));
    file.close();

    ZipArchive zip;
    QVERIFY2(zip.open(file.fileName()), qPrintable(zip.error()));
    int calls = 0;
    // The second call throws; the exception must pass through stream to this macro.
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, zip.stream(0, [&](const char*, qint64) -> bool {
        if (++calls == 2)
            throw std::bad_alloc();
        return true;
    }));
    QCOMPARE(calls, 2);
    QByteArray got;
    // The comma operator appends and then returns true. A full second read from the same object
    // shows the archive still works after the throw.
    QVERIFY2(zip.stream(0, [&](const char* p, qint64 n) { return got.append(p, qsizetype(n)), true; }),
             qPrintable(zip.error()));
    QCOMPARE(got, text);
}

void TestZipArchive::refuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("reason");
    // opens says whether open succeeds; entry and reason then name the entry to read and a part of
    // the expected error text.
    QTest::newRow("bad CRC") << "bad-crc.zip" << true << "a.txt" << "damaged";
    QTest::newRow("truncated") << "truncated.zip" << false << "" << "not a zip archive";
    // The two size rows expect different messages: one where the ratio alone refuses the entry,
    // one where inflating finds more data than stated.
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
        // Both read and extract must fail on the same entry. The error checked below comes from
        // the later call.
        QVERIFY(!zip.read(zip.find(entry)).has_value());
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(!zip.extract(zip.find(entry), out));
        // A streamed entry never grows past what the directory stated.
        QVERIFY(quint64(out.size()) <= zip.entries()[zip.find(entry)].size);
    } else {
        QVERIFY(zip.entries().isEmpty());
    }
    QVERIFY2(zip.error().contains(reason), qPrintable(zip.error()));
}

void TestZipArchive::safeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "abbeys.mdb" << true;
    QTest::newRow("in a folder") << "sub/abbeys.mdb" << true;
    // Two dots inside a name are not a parent step.
    QTest::newRow("dots in a name") << "a..b.txt" << true;
    QTest::newRow("parent") << "../evil.txt" << false;
    QTest::newRow("parent inside") << "sub/../../evil.txt" << false;
    // Backslashes count as separators, so this leaves the folder just as "../" does.
    QTest::newRow("parent, backslashes") << "sub\\..\\..\\evil.txt" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("absolute, backslash") << "\\evil.txt" << false;
    QTest::newRow("drive") << "C:\\drive.txt" << false;
    // An empty name is refused as well.
    QTest::newRow("empty") << "" << false;
}

void TestZipArchive::safeNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    // isSafeName is static and needs no open archive.
    QCOMPARE(ZipArchive::isSafeName(name), safe);
}

// QCoreApplication is enough, since nothing here uses widgets.
QTEST_GUILESS_MAIN(TestZipArchive)
#include "TestZipArchive.moc"
