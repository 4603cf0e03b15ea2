/*
 * Reads dBase tables stored in several code pages and checks that DbaseTable decodes them to the
 * same Unicode text. declaredPage reads fixtures whose page comes from the header's language byte
 * or from a .cpg file. cpgBeside and unmarkedUtf8 first copy a fixture into a temporary folder as
 * ITALY.DBF. They may then patch its language byte or write an ITALY.cpg beside it, and finally
 * compare the decoded fields.
 */
#include "DbaseTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString fixture(const QString& name)
{
    // KESTRELOG_FIXTURES_DIR is a string literal set at build time, so the path is joined by
    // literal concatenation.
    return QStringLiteral(KESTRELOG_FIXTURES_DIR "/dbase/") + name;
}

} // namespace

// Each table of tests/fixtures/dbase is written in another code page; every one reads alike.
class TestDbaseCodePage : public QObject {
    Q_OBJECT
private slots:
    void declaredPage_data();
    void declaredPage();
    void cpgBeside_data();
    void cpgBeside();
    void unmarkedUtf8_data();
    void unmarkedUtf8();
};

void TestDbaseCodePage::declaredPage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("extra"); // a record only that table holds
    QTest::newRow("language driver 0x01, DOS 437") << "ldid-01.dbf" << QStringList{};
    QTest::newRow("language driver 0x02, DOS 850")
        << "ldid-02.dbf" << QStringList{"OZ1ABC", QString::fromUtf8("Søren"), QString::fromUtf8("Århus"), "AR"};
    QTest::newRow("language driver 0x03, Windows 1252") << "ldid-03.dbf" << QStringList{};
    QTest::newRow("a .cpg saying UTF-8 wins over the driver") << "cpg-utf8.dbf" << QStringList{};
    QTest::newRow("neither: Windows 1252") << "no-page.dbf" << QStringList{};
}

void TestDbaseCodePage::declaredPage()
{
    QFETCH(QString, file);
    QFETCH(QStringList, extra);
    DbaseTable table;
    QVERIFY2(table.read(fixture(file)), qPrintable(table.error()));
    // Field names come back in the mixed case the tables store them.
    QCOMPARE(table.fieldNames(), (QStringList{"NOMIN", "nome", "CITTA", "pr"}));
    QList<QStringList> expected = {
        {"IK2AAA", QString::fromUtf8("Niccolò Ferrè"), QString::fromUtf8("Köln"), "KO"},
        {"DL1ABC", QString::fromUtf8("Jürgen"), QString::fromUtf8("Köln"), "KO"},
    };
    // Only ldid-02.dbf holds a third record, so its row extends the two records every table
    // shares.
    if (!extra.isEmpty())
        expected.append(extra);
    QCOMPARE(table.recordCount(), expected.size());
    for (int r = 0; r < expected.size(); ++r) {
        QStringList values;
        // Every record is compared across all four fields, one text(row, field) call at a time.
        for (int f = 0; f < 4; ++f)
            values << table.text(r, f);
        QCOMPARE(values, expected[r]);
    }
}

// The ways a .cpg names a page; the table's bytes are Windows-1252 (or, for 866, DOS 437).
void TestDbaseCodePage::cpgBeside_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("cpg");
    QTest::addColumn<QString>("name");
    QTest::newRow("ANSI 1252") << "ldid-03.dbf" << QByteArray("ANSI 1252\r\n") << QString::fromUtf8("Jürgen");
    QTest::newRow("1252") << "ldid-03.dbf" << QByteArray("1252") << QString::fromUtf8("Jürgen");
    QTest::newRow("88591") << "ldid-03.dbf" << QByteArray("88591") << QString::fromUtf8("Jürgen");
    QTest::newRow("437 over a 437 table") << "ldid-01.dbf" << QByteArray("437") << QString::fromUtf8("Jürgen");
    // The .cpg overrides the header even though the bytes were written for DOS 437, so the same
    // byte decodes as a Cyrillic letter where ü stood.
    QTest::newRow("866 is taken at its word") << "ldid-01.dbf" << QByteArray("866") << QString::fromUtf8("JБrgen");
    // A .cpg naming no known page falls back to Windows 1252 rather than failing the read.
    QTest::newRow("unknown name: Windows 1252") << "ldid-03.dbf" << QByteArray("NO-SUCH-PAGE")
                                                << QString::fromUtf8("Jürgen");
}

void TestDbaseCodePage::cpgBeside()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, cpg);
    QFETCH(QString, name);
    QTemporaryDir dir;
    // The table and its .cpg share only the base name, and their extensions differ in case. The
    // 866 row shows the reader still pairs them.
    QVERIFY(QFile::copy(fixture(file), dir.filePath("ITALY.DBF")));
    QFile page(dir.filePath("ITALY.cpg"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(cpg);
    page.close();
    DbaseTable table;
    QVERIFY2(table.read(dir.filePath("ITALY.DBF")), qPrintable(table.error()));
    // Record 1, field 1 is the second record's nome; its decoded form shows which page the reader
    // chose.
    QCOMPARE(table.text(1, 1), name);
}

// UTF-8 that the file does not name: LibreOffice's export (language byte 0x00, no .cpg) and
// shapelib's own tables (0x57, "ANSI") are read as UTF-8; a page the file does name wins.
void TestDbaseCodePage::unmarkedUtf8_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("languageByte"); // -1: as the file has it
    QTest::addColumn<QByteArray>("cpg");   // empty: none
    QTest::addColumn<QString>("name");     // of the first record
    QTest::newRow("LibreOffice, no mark") << "lo-utf8.dbf" << -1 << QByteArray() << QString::fromUtf8("Niccolò Ferrè");
    QTest::newRow("shapelib, 0x57") << "shapelib-utf8.dbf" << -1 << QByteArray() << QString::fromUtf8("Niccolò Ferrè");
    // Byte 0x03 written over a UTF-8 table forces Windows 1252, so each two-byte UTF-8 sequence
    // shows as two characters.
    QTest::newRow("marked Windows 1252 by its byte")
        << "shapelib-utf8.dbf" << 0x03 << QByteArray() << QString::fromUtf8("NiccolÃ² FerrÃ¨");
    QTest::newRow("marked Windows 1252 by a .cpg")
        << "lo-utf8.dbf" << -1 << QByteArray("1252") << QString::fromUtf8("NiccolÃ² FerrÃ¨");
    // The expected names show that Windows 1252 bytes still decode correctly when marked 0x57 or
    // left unmarked.
    QTest::newRow("Windows 1252 content, 0x57") << "ldid-03.dbf" << 0x57 << QByteArray()
                                                << QString::fromUtf8("Niccolò Ferrè");
    QTest::newRow("Windows 1252 content, no mark") << "no-page.dbf" << -1 << QByteArray()
                                                   << QString::fromUtf8("Niccolò Ferrè");
}

void TestDbaseCodePage::unmarkedUtf8()
{
    QFETCH(QString, file);
    QFETCH(int, languageByte);
    QFETCH(QByteArray, cpg);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath("ITALY.DBF");
    QVERIFY(QFile::copy(fixture(file), path));
    QFile table(path);
    QVERIFY(table.open(QIODevice::ReadWrite));
    // Offset 29 of a dBase header holds the language driver byte; -1 leaves the fixture's own byte
    // in place.
    if (languageByte >= 0) {
        table.seek(29);
        table.putChar(char(languageByte));
    }
    table.close();
    // The page file is never closed explicitly; it closes when it leaves scope at the end of this
    // block, before the table is read.
    if (!cpg.isEmpty()) {
        QFile page(dir.filePath("ITALY.cpg"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write(cpg);
    }
    DbaseTable read;
    QVERIFY2(read.read(path), qPrintable(read.error()));
    QCOMPARE(read.text(0, 1), name);
    // Köln in the second record must decode the same way as the name: correct when the name is
    // correct, and mangled the same way when the UTF-8 was read as Windows 1252.
    QCOMPARE(read.text(1, 2), name.startsWith(QString::fromUtf8("Niccolò")) ? QString::fromUtf8("Köln")
                                                                         : QString::fromUtf8("KÃ¶ln"));
    // Every row, whichever page wins, expects asciiAsItself() to be true.
    QVERIFY(read.asciiAsItself());
}

QTEST_GUILESS_MAIN(TestDbaseCodePage)
#include "TestDbaseCodePage.moc"
