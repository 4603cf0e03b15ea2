/*
 * Data-driven checks of the number helpers in LabelNumbers.h: LeadingNumber reads the number a
 * text starts with, NormalizedBoxText gives a box's shown form, TemplateNumberText writes a value
 * for a template line, NumberBoxTakes filters typed keys and PastedNumberText decides what an
 * edited box keeps. Each _data slot fills a table that the slot of the same name reads row by row
 * through QFETCH.
 */
#include "LabelNumbers.h"

#include <QtTest>

// How the wizard reads, shows and stores millimetres.
class TestLabelNumbers : public QObject {
    Q_OBJECT

private slots:
    void leadingNumber_data();
    void leadingNumber();
    void normalized_data();
    void normalized();
    void templateNumber_data();
    void templateNumber();
    void keys();
    void pasted_data();
    void pasted();
};

void TestLabelNumbers::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("number");
    QTest::addColumn<bool>("found");
    QTest::newRow("whole") << "24" << 24.0f << true;
    QTest::newRow("point") << "0.12" << 0.12f << true;
    // A comma stops the reading here, while NormalizedBoxText turns the same comma into a point
    // (see normalized_data).
    QTest::newRow("comma ends it") << "24,5" << 24.0f << true;
    QTest::newRow("template line") << " 0.5 " << 0.5f << true;
    // Blanks and tabs are skipped anywhere before the number ends, so "1 2\t3" reads as 123.
    QTest::newRow("blanks inside") << "1 2\t3" << 123.0f << true;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2f << true;
    QTest::newRow("sign") << "-3.5" << -3.5f << true;
    // The exponent is applied, 2.5 × 10² = 250, and reading stops at the unit.
    QTest::newRow("exponent") << "2.5E2mm" << 250.0f << true;
    // An exponent with no digits after it is dropped and the digits before it stand, so "7e" gives
    // 7.
    QTest::newRow("exponent without digits") << "7e" << 7.0f << true;
    QTest::newRow("letters") << "abc" << 0.0f << false;
    QTest::newRow("empty") << "" << 0.0f << false;
    QTest::newRow("sign alone") << "-" << 0.0f << false;
    // An exponent beyond float's range yields 0, yet the number still counts as found.
    QTest::newRow("overflow") << "1e999" << 0.0f << true;
}

void TestLabelNumbers::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(float, number);
    QFETCH(bool, found);
    // Starting the flag opposite to the expected value proves LeadingNumber writes it rather than
    // leaving it untouched.
    bool read = !found;
    QCOMPARE(LeadingNumber(text, &read), number);
    QCOMPARE(read, found);
}

void TestLabelNumbers::normalized_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("comma") << "0,5" << "0.5";
    QTest::newRow("label height with comma") << "24,5" << "24.5";
    QTest::newRow("two points") << "1.2.3" << "1.2";
    // Empty text shows as "0", and past six decimals the value is rounded, so 1.23456789 shows as
    // 1.234568.
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("float kept short") << "0.12" << "0.12";
    QTest::newRow("seven digits") << "1.23456789" << "1.234568";
}

void TestLabelNumbers::normalized()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(NormalizedBoxText(text), shown);
}

void TestLabelNumbers::templateNumber_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("line");
    // A template line holds one leading blank, which a minus sign replaces, then the number in
    // plain decimals, then one trailing blank.
    QTest::newRow("whole") << 24.0f << " 24 ";
    QTest::newRow("margin") << 0.12f << " 0.12 ";
    QTest::newRow("half") << 0.5f << " 0.5 ";
    QTest::newRow("negative") << -1.5f << "-1.5 ";
    QTest::newRow("zero") << 0.0f << " 0 ";
    QTest::newRow("small, no exponent") << 0.0001f << " 0.0001 ";
}

void TestLabelNumbers::templateNumber()
{
    QFETCH(float, value);
    QFETCH(QString, line);
    QCOMPARE(TemplateNumberText(value), line);
    // Round trip: reading the written line back with LeadingNumber must give exactly the same
    // float.
    QCOMPARE(LeadingNumber(line), value);
}

void TestLabelNumbers::keys()
{
    // Each character of the first string must be accepted and each of the second refused; the
    // failure message gives the code point, since several are control characters.
    for (const QChar c : QStringLiteral("0123456789.,\b\u0101"))
        QVERIFY2(NumberBoxTakes(c), qPrintable(QString::number(c.unicode())));
    for (const QChar c : QStringLiteral("-/ a\r\t\u0003\u0016\u0018\u00e9"))
        QVERIFY2(!NumberBoxTakes(c), qPrintable(QString::number(c.unicode())));
}

void TestLabelNumbers::pasted_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("kept"); // "<refused>": the box keeps `before`
    // Edits that only add digits are kept as typed, characters above 8 bits included.
    QTest::newRow("a typed digit") << "2" << "24" << "24";
    QTest::newRow("a typed key beyond 8 bits") << "2" << QString("2") + QChar(0x0663) << QString("2") + QChar(0x0663);
    QTest::newRow("a number pasted over all") << "24" << "30,5" << "30,5";
    // Blanks and line breaks around a pasted number are stripped from what the box keeps.
    QTest::newRow("blanks and line breaks around it") << "24" << "\t 30\r\n" << "30";
    // The adjacent literals join into "24"; the blank and line break pasted inside are dropped as
    // well.
    QTest::newRow("into the middle") << "2" "4" << "2 15\n4" << "2154";
    QTest::newRow("a tab inside") << "24" << "01\t2x" << "<refused>";
    QTest::newRow("a unit") << "" << "12 mm" << "<refused>";
    QTest::newRow("a sign") << "0.5" << "-1" << "<refused>";
    QTest::newRow("a letter alone") << "24" << "24x" << "<refused>";
    QTest::newRow("wide digits") << "" << QString(QChar(0xFF13)) + QChar(0xFF10) << "<refused>";
    QTest::newRow("a control character") << "" << QString("1") + QChar(0) + "2" << "<refused>";
    QTest::newRow("deleted") << "24" << "2" << "2";
}

void TestLabelNumbers::pasted()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, kept);
    // A refused edit returns no value, so value_or swaps in the "<refused>" sentinel the table
    // uses.
    QCOMPARE(PastedNumberText(before, after).value_or("<refused>"), kept);
}

QTEST_APPLESS_MAIN(TestLabelNumbers)
#include "TestLabelNumbers.moc"
