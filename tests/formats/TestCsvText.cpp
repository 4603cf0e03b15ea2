/*
 * Checks ParseCsv against table-driven inputs. parse feeds each text from parse_data and expects
 * ok() with exactly the listed records. faults feeds malformed texts and expects a failure that
 * carries the 1-based line of the fault and no records at all. Records is a list of rows, each row
 * a list of field strings, and it serves as the expected-data column type.
 */
#include "CsvText.h"

#include <QtTest>

using Records = QList<QStringList>;

class TestCsvText : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void faults_data();
    void faults();
};

void TestCsvText::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Records>("records");

    QTest::newRow("LF") << "a,b\nc,d" << Records{{"a", "b"}, {"c", "d"}};
    QTest::newRow("CR LF, final break") << "a,b\r\nc,d\r\n" << Records{{"a", "b"}, {"c", "d"}};
    QTest::newRow("CR alone") << "a\rb" << Records{{"a"}, {"b"}};
    QTest::newRow("comma in quotes") << "\"a,b\",c" << Records{{"a,b", "c"}};
    QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\",x" << Records{{"say \"hi\"", "x"}};
    QTest::newRow("line break in quotes") << "\"one\r\ntwo\",x\r\ny,z" << Records{{"one\r\ntwo", "x"}, {"y", "z"}};
    // Two commas give three empty fields, and the trailing break closes that record without
    // starting a blank one.
    QTest::newRow("empty fields") << ",,\n" << Records{{"", "", ""}};
    QTest::newRow("last field empty") << "a,\nb," << Records{{"a", ""}, {"b", ""}};
    QTest::newRow("quoted empty") << "\"\",a" << Records{{"", "a"}};
    // Lines left empty under any break style give no record, so only two records remain.
    QTest::newRow("blank lines skipped") << "a\n\n\r\nb\n\n" << Records{{"a"}, {"b"}};
    QTest::newRow("blanks kept") << " a , b " << Records{{" a ", " b "}};
    QTest::newRow("not ASCII") << QString::fromUtf8("Verrès,Saint-Bénin") << Records{{QString::fromUtf8("Verrès"), QString::fromUtf8("Saint-Bénin")}};
    QTest::newRow("apostrophe") << "Sant'Orso,x" << Records{{"Sant'Orso", "x"}};
    // Empty text parses successfully to zero records rather than one empty record.
    QTest::newRow("nothing") << "" << Records{};
}

void TestCsvText::parse()
{
    QFETCH(QString, text);
    QFETCH(Records, records);
    const CsvParseResult result = ParseCsv(text);
    // On failure the parser's error text becomes the test message.
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.records, records);
}

void TestCsvText::faults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");

    QTest::newRow("quote never closed") << "a\n\"b,c\nd" << 2;
    QTest::newRow("text after closing quote") << "\"a\"b,c" << 1;
    QTest::newRow("quote inside unquoted field") << "a\nab\"c" << 2;
    QTest::newRow("lines counted inside quotes") << "\"x\ny\",z\n\"q\"r" << 3;
}

void TestCsvText::faults()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    const CsvParseResult result = ParseCsv(text);
    QVERIFY(!result.ok());
    QCOMPARE(result.errorLine, line);
    // A failed parse must leave no partial records behind.
    QVERIFY(result.records.isEmpty());
}

QTEST_GUILESS_MAIN(TestCsvText)
#include "TestCsvText.moc"
