/*
 * Tests Windows1252's encoder and decoder with Qt Test. A data-driven table maps texts to their
 * expected bytes, and '?' marks any character the code page has no byte for. A round trip checks
 * that all 256 bytes decode and encode back unchanged. Spot checks cover the 0x80–0x9F range.
 */
#include "Windows1252.h"

#include <QTest>

class TestWindows1252 : public QObject {
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void everyByteRoundTrips();
    void decodesTheHighTable();
};

void TestWindows1252::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("italian and euro") << QStringLiteral("àèéìòù€ß")
                                      << QByteArray("\xE0\xE8\xE9\xEC\xF2\xF9\x80\xDF");
    QTest::newRow("ascii") << QStringLiteral("IK1ABC <EOR>\r\n") << QByteArray("IK1ABC <EOR>\r\n");
    QTest::newRow("typographic quotes and dashes") << QStringLiteral("‘’“”–—…")
                                                   << QByteArray("\x91\x92\x93\x94\x96\x97\x85");
    QTest::newRow("latin-1 edge") << QStringLiteral("\u00A0ÿ") << QByteArray("\xA0\xFF");
    QTest::newRow("no byte: greek") << QStringLiteral("aΩb") << QByteArray("a?b");
    // U+0080 still gets '?', although byte 0x80 decodes to the euro sign, so encoding is not a
    // plain Latin-1 inverse here.
    QTest::newRow("no byte: C1 control with a table entry") << QStringLiteral("\u0080") << QByteArray("?");
    // A surrogate pair yields one '?', not two, so encoding goes by code point rather than by
    // UTF-16 unit.
    QTest::newRow("no byte: pair is one character") << QStringLiteral("x\U0001F600y") << QByteArray("x?y");
    QTest::newRow("no byte: lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
}

void TestWindows1252::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Windows1252::encode(text), bytes);
}

void TestWindows1252::everyByteRoundTrips()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = Windows1252::decode(all);
    // Exactly 256 means each byte, undefined ones included, decodes to one character.
    QCOMPARE(text.size(), 256);
    QCOMPARE(Windows1252::encode(text), all);
}

void TestWindows1252::decodesTheHighTable()
{
    QCOMPARE(Windows1252::decode("\x80\x8A\x9F"), QStringLiteral("€ŠŸ"));
    // Left undefined by the code page: kept as the control character of that number.
    QCOMPARE(Windows1252::decode("\x81\x9D"), QStringLiteral("\u0081\u009D"));
}

QTEST_APPLESS_MAIN(TestWindows1252)
#include "TestWindows1252.moc"
