#include "LanguageText.h"
#include "OwnText.h"
#include "PlatformText.h"
#include "TextFile.h"

#include <QDirIterator>
#include <QFile>
#include <QtTest>

namespace {

struct UsedText {
    QString text;
    QString where; // file:line
};

// The C string literals, joined as the compiler joins them, that follow each "OwnText(" or
// "PlatformText(" in a source; a call on anything but literals is not a table lookup of its own.
QList<UsedText> ownTextLiterals(const QString& source, const QString& fileName, const QString& call)
{
    QList<UsedText> found;
    for (qsizetype at = source.indexOf(call); at >= 0; at = source.indexOf(call, at + 1)) {
        qsizetype i = at + call.size();
        QString text;
        bool literal = false;
        for (;;) {
            while (i < source.size() && source.at(i).isSpace())
                ++i;
            if (i >= source.size() || source.at(i) != u'"')
                break;
            literal = true;
            for (++i; i < source.size() && source.at(i) != u'"'; ++i) {
                QChar c = source.at(i);
                if (c == u'\\' && i + 1 < source.size()) {
                    c = source.at(++i);
                    c = c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c == u't' ? QChar(u'\t') : c;
                }
                text += c;
            }
            ++i;
        }
        if (literal)
            found.append({text,
                          QStringLiteral("%1:%2").arg(fileName).arg(source.left(at).count(u'\n') + 1)});
    }
    return found;
}

} // namespace

class TestOwnText : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SetLanguageBase(LanguageBaseEnglish); }
    void tableLoadsWhole();
    void everyTextOfTheSourcesHasItsRow();
    void platformTextsFollowTheLanguage();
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

void TestOwnText::everyTextOfTheSourcesHasItsRow()
{
    QHash<QString, OwnTextRow> rows;
    for (const OwnTextRow& row : LoadedOwnTexts().rows) {
        QVERIFY2(!rows.contains(row.english), qPrintable(QStringLiteral("two rows for: ") + row.english));
        rows.insert(row.english, row);
    }
    const QString root = QStringLiteral(KESTRELOG_SOURCE_DIR "/src");
    QDirIterator sources(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    int used = 0;
    QStringList missing;
    while (sources.hasNext()) {
        QFile file(sources.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString source = QString::fromUtf8(file.readAll());
        const QString name = file.fileName().mid(root.size() + 1);
        for (const UsedText& use : ownTextLiterals(source, name, QStringLiteral("OwnText("))
                                       + ownTextLiterals(source, name, QStringLiteral("PlatformText("))) {
            ++used;
            const auto row = rows.constFind(use.text);
            if (row == rows.constEnd() || row->italian.isEmpty() || row->french.isEmpty() || row->spanish.isEmpty()
                || row->german.isEmpty())
                missing << use.where + QStringLiteral(": ") + use.text;
        }
    }
    QVERIFY(used > 0);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("without all five texts:\n") + missing.join(u'\n')));
}

// As the program installs it: what the platform layer tells the user is in the user's language.
void TestOwnText::platformTextsFollowTheLanguage()
{
    SetPlatformTextLookup([](const QString& english) { return OwnText(english); });
    SetLanguageBase(LanguageBaseGerman);
    const TextReadResult read = TextFile::readAll(QStringLiteral("/no/such/folder/log.adi"));
    SetPlatformTextLookup(nullptr);
    QVERIFY2(read.error.startsWith(QStringLiteral("\"/no/such/folder/log.adi\" kann nicht gelesen werden: ")),
             qPrintable(read.error));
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
