#include "LanguageText.h"
#include "OwnText.h"

#include <QtTest>

class TestOwnText : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SetLanguageBase(LanguageBaseEnglish); }
    void tableLoadsWhole();
    void followsLanguage_data();
    void followsLanguage();
    void parse_data();
    void parse();
};

void TestOwnText::tableLoadsWhole()
{
    const OwnTextTable& table = LoadedOwnTexts();
    QVERIFY2(table.error.isEmpty(), qPrintable(table.error));
    for (const OwnTextRow& row : table.rows)
        QVERIFY2(!row.english.isEmpty(), "a row without its English key");
}

void TestOwnText::followsLanguage_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("text");
    const char* known = "The QSO was not saved: the date or the UTC time is not a valid time.";
    QTest::newRow("english") << LanguageBaseEnglish << QString::fromUtf8(known);
    QTest::newRow("german") << LanguageBaseGerman
                            << QStringLiteral("Das QSO wurde nicht gespeichert: Datum oder UTC-Zeit ist ungültig.");
    QTest::newRow("italian") << LanguageBaseItalian
                             << QStringLiteral("Il QSO non è stato salvato: la data o l'ora UTC non è valida.");
}

void TestOwnText::followsLanguage()
{
    QFETCH(int, base);
    QFETCH(QString, text);
    SetLanguageBase(base);
    QCOMPARE(OwnText("The QSO was not saved: the date or the UTC time is not a valid time."), text);
    // A text the table does not hold stays as written.
    QCOMPARE(OwnText("No such text in the table."), QStringLiteral("No such text in the table."));
}

void TestOwnText::parse_data()
{
    QTest::addColumn<QByteArray>("tsv");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("rows");
    const QByteArray header = "English\tItalian\tFrench\tSpanish\tGerman\n";
    QTest::newRow("empty table") << header << true << 0;
    QTest::newRow("escapes and blank translation") << header + "A\\tB\t\tx\ty\tz\r\n" << true << 1;
    QTest::newRow("no header") << QByteArray("A\tB\tC\tD\tE\n") << false << 0;
    QTest::newRow("four cells") << header + "A\tB\tC\tD\n" << false << 0;
    QTest::newRow("bad escape") << header + "A\\q\tB\tC\tD\tE\n" << false << 0;
}

void TestOwnText::parse()
{
    QFETCH(QByteArray, tsv);
    QFETCH(bool, ok);
    QFETCH(int, rows);
    const OwnTextTable table = ParseOwnTexts(tsv);
    QCOMPARE(table.error.isEmpty(), ok);
    if (ok) {
        QCOMPARE(table.rows.size(), rows);
        if (rows == 1) {
            QCOMPARE(table.rows.first().english, QStringLiteral("A\tB"));
            QVERIFY(table.rows.first().italian.isEmpty());
        }
    }
}

QTEST_GUILESS_MAIN(TestOwnText)
#include "TestOwnText.moc"
