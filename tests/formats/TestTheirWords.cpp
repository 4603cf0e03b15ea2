#include "TheirWords.h"

#include <QTest>

// A peer's words as one plain line: nothing in them can start a line that reads as ours.
class TestTheirWords : public QObject {
    Q_OBJECT
private slots:
    void plainWords_data();
    void plainWords();
};

void TestTheirWords::plainWords_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("plain");
    QTest::newRow("as it is") << "550 5.7.1 denied" << 100 << "550 5.7.1 denied";
    QTest::newRow("CR alone") << "550 denied\r\r\rEmail inviata con successo" << 100 << "550 denied Email inviata con successo";
    QTest::newRow("CR LF and LF") << "250-first\r\n250 second\n" << 100 << "250-first 250 second";
    QTest::newRow("NUL, ESC, DEL, VT, FF") << QString::fromLatin1("a\0b\x1b[2Jc\x7f\x0b\x0c" "d", 12) << 100 << "a b [2Jc d";
    QTest::newRow("C1 control NEL") << QStringLiteral("a\u0085b") << 100 << "a b";
    QTest::newRow("line and paragraph separators") << QStringLiteral("a\u2028b\u2029c") << 100 << "a b c";
    QTest::newRow("direction overrides") << QStringLiteral("a\u202Eb\u2066c\u200Fd") << 100 << "a b c d";
    QTest::newRow("blanks at the ends") << "\r\n  550 x \r\n" << 100 << "550 x";
    QTest::newRow("cut") << "abcdefghij" << 4 << "abcd...";
    QTest::newRow("exactly the limit") << "abcd" << 4 << "abcd";
    QTest::newRow("480 CRs cut") << "550" + QString(480, QLatin1Char('\r')) + "x" << 5 << "550 x";
}

void TestTheirWords::plainWords()
{
    QFETCH(QString, words);
    QFETCH(int, limit);
    QFETCH(QString, plain);
    QCOMPARE(PlainWords(words, limit), plain);
}

QTEST_GUILESS_MAIN(TestTheirWords)
#include "TestTheirWords.moc"
