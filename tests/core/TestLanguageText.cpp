/*
 * Checks the numbered-text lookup against a fixture table, the Qt translation files and
 * hand-picked texts in all five languages. It also checks that the language base is switched, kept
 * or rejected, and how stored settings and language names map to bases. Lookups depend on the
 * process-wide base set by SetLanguageBase, so init resets it to English before every test
 * function. The round-trip tests read the fixture through fixtureTable, whose first column is the
 * offset and whose next five follow the order of Bases.
 */
#include "LanguageText.h"
#include "LanguageTextIn.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

class TestLanguageText : public QObject {
    Q_OBJECT
private slots:
    void init();
    void everyUsedOffsetHasFiveTexts();
    void textsRoundTripThroughTheTranslations_data();
    void textsRoundTripThroughTheTranslations();
    void translationsHoldEveryNumberOnce_data();
    void translationsHoldEveryNumberOnce();
    void textsWordForWord_data();
    void textsWordForWord();
    void followsLanguageBaseAtEveryCall();
    void offsetOutsideTableIsEmpty();
    void invalidBaseLeavesLanguage();
    void fromSetting_data();
    void fromSetting();
    void languageNames();
    void nameToBase_data();
    void nameToBase();
    void baseToName_data();
    void baseToName();
};

namespace {

// Offsets that have no text in any language; every other offset below LanguageTextCount must have
// a non-blank text.
const QList<int> UnusedOffsets = {2, 17, 54, 55};
// Block bases in the same order as Languages and the fixture's columns, so index i names the same
// language in all three.
const QList<int> Bases = {1000, 2000, 3000, 4000, 5000};

// Language codes used as data-row names and as the suffix of each translation file name; the
// first, English, has no translation file.
const QStringList Languages = {"en", "it", "fr", "es", "de"};

// The table as the award gives it, kept as it stood before its texts moved into the translation
// files: one line per offset, a column per language, a text's TAB, LF, CR and backslash written
// \t, \n, \r and \\.
QList<QStringList> fixtureTable(QString* error)
{
    // The directory macro is a string literal, so it joins the path at compile time.
    QFile file(QStringLiteral(KESTRELOG_FIXTURES_DIR "/language-texts/language-texts.tsv"));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.fileName() + QStringLiteral(" cannot be read");
        // An empty list with the error set lets the caller report the failure before indexing any
        // row.
        return {};
    }
    QList<QStringList> rows;
    // SkipEmptyParts drops blank lines, including the one after a final newline, so they are not
    // counted as rows.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // The first line is a header and is skipped, so row k holds offset k.
    for (const QString& line : lines.mid(1)) {
        // Raw tabs only separate columns, because a tab inside a text is written \t and stays one
        // cell until it is unescaped below.
        QStringList cells = line.split(u'\t');
        for (QString& cell : cells) {
            QString text;
            for (qsizetype i = 0; i < cell.size(); ++i) {
                const QChar c = cell.at(i);
                // A backslash at the very end of a cell has nothing to escape and is kept as it
                // is.
                if (c != u'\\' || i + 1 == cell.size()) {
                    text += c;
                    continue;
                }
                const QChar next = cell.at(++i);
                text += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next == u't' ? QChar(u'\t') : next;
            }
            cell = text;
        }
        rows << cells;
    }
    // A wrong row count is reported through error, but the rows are still returned.
    if (rows.size() != LanguageTextCount)
        *error = QStringLiteral("the fixture holds %1 lines of texts").arg(rows.size());
    return rows;
}

} // namespace

void TestLanguageText::init()
{
    // Runs before each test function, so a base left by an earlier test cannot change the next
    // one's texts.
    SetLanguageBase(LanguageBaseEnglish);
}

void TestLanguageText::everyUsedOffsetHasFiveTexts()
{
    for (int base : Bases) {
        for (int offset = 0; offset < LanguageTextCount; ++offset) {
            const QString text = LanguageTextIn(base, offset);
            // An unused offset must give an empty text in every base; a used one must have more
            // than blanks, which trimmed() rules out.
            if (UnusedOffsets.contains(offset))
                QVERIFY2(text.isEmpty(), qPrintable(QString("%1 + %2").arg(base).arg(offset)));
            else
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(QString("%1 + %2").arg(base).arg(offset)));
        }
    }
}

void TestLanguageText::textsRoundTripThroughTheTranslations_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("column");
    for (int i = 0; i < Bases.size(); ++i)
        QTest::newRow(qPrintable(Languages.at(i))) << Bases.at(i) << i + 1;
}

// Each language's 112 texts, from the sources (English) and the compiled translations (the
// other four), are the table's word for word, blanks at their ends included.
void TestLanguageText::textsRoundTripThroughTheTranslations()
{
    QFETCH(int, base);
    QFETCH(int, column);
    QString error;
    const QList<QStringList> table = fixtureTable(&error);
    // Stops before the loop so that a missing or short fixture fails with its message instead of
    // an out-of-range at().
    QVERIFY2(error.isEmpty(), qPrintable(error));
    SetLanguageBase(base);
    for (int offset = 0; offset < LanguageTextCount; ++offset) {
        // Six cells are the offset and one text per language; a stray tab inside a text would show
        // here as a seventh.
        QCOMPARE(table.at(offset).size(), 6);
        QCOMPARE(table.at(offset).first(), QString::number(offset));
        QCOMPARE(LanguageText(offset), table.at(offset).at(column));
    }
}

void TestLanguageText::translationsHoldEveryNumberOnce_data()
{
    QTest::addColumn<QString>("language");
    // English comes from the sources rather than a translation file, so only the other four
    // languages are checked.
    for (const QString& language : Languages.mid(1))
        QTest::newRow(qPrintable(language)) << language;
}

// A translator finds the numbered texts in the same files as every other text, one message per
// offset in a context of their own, each finished.
void TestLanguageText::translationsHoldEveryNumberOnce()
{
    QFETCH(QString, language);
    QFile file(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/translations/kestrelog_%1.ts").arg(language));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString ts = QString::fromUtf8(file.readAll());
    // The lazy (.*?) stops at the first </context> after the NumberedTexts name, so only that
    // context's messages are read.
    static const QRegularExpression context(QStringLiteral("<context>\\s*<name>NumberedTexts</name>(.*?)</context>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch found = context.match(ts);
    QVERIFY(found.hasMatch());
    // A message counts only if its comment is the bare offset and its translation element has no
    // attributes and at least one character, so an empty or unfinished translation is not matched.
    static const QRegularExpression message(QStringLiteral("<message>\\s*<source>[^<]*</source>\\s*<comment>(\\d+)</comment>"
                                                           "\\s*<translation>[^<]+</translation>"));
    QList<int> numbers;
    for (auto m = message.globalMatch(found.captured(1)); m.hasNext();)
        numbers << m.next().captured(1).toInt();
    QList<int> expected;
    for (int offset = 0; offset < LanguageTextCount; ++offset)
        if (!UnusedOffsets.contains(offset))
            expected << offset;
    // Comparing the list in order requires each used offset exactly once, ascending, with no
    // unused offset present.
    QCOMPARE(numbers, expected);
    // Counting every <message start catches messages that the stricter pattern skipped, which the
    // number list alone would miss.
    QCOMPARE(found.captured(1).count(QStringLiteral("<message")), expected.size());
}

void TestLanguageText::textsWordForWord_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QStringList>("texts");

    // Each row gives one offset and its five texts in the order of Bases, with blanks and spelling
    // exactly as they must be returned.
    QTest::newRow("12 missing log database")
        << 12
        << QStringList{"Database Not available!", "Database Non disponibile!", "Base de données indisponible",
                       "Base de datos inasequible", "Datenbank nicht vorhanden!"};
    QTest::newRow("0 start-up, apostrophe and inverted exclamation")
        << 0
        << QStringList{"Database Zoldb.mdb not available in directory DataFiles!",
                       "Database Zoldb.mdb non disponibile nella directory DataFiles!",
                       "Il n'y a pas la base des données Zoldb.mdb dans la directory DataFiles!",
                       "¡Base de datos Zoldb.mdb no disponible en el directorio DataFiles!",
                       "Datenbank Zoldb.mdb nicht vorhanden in DataFiles"};
    QTest::newRow("3 label wizard, blank before question mark")
        << 3
        << QStringList{"Update your Log for labels printed ?", "Aggiornare il Log sulle etichette stampate?",
                       "Est que je vais mettre à jour le Log selon les etiquettes imprimées?",
                       "¿Pon al día tu registro sobre la base de etiquetas impresas?",
                       "Log für die Labels aktualisieren?"};
    QTest::newRow("13 QSL tooltip, double blanks")
        << 13
        << QStringList{
               "Y = the Qsl has been sent ** N = the Qsl has not been sent yet **  X = the Qsl is not request",
               "Y = la Qsl è stata inviata ** N = la Qsl non è stata ancora inviata **  X = la Qsl non è richiesta",
               "Y = la carte QSl a été envoyée ** N = carte QSL pas encore envoyée ** X = carte QSL non sollicité",
               "Y = Tarjeta Qsl enviada ** N = Tarjeta Qsl no enviada ** X = No se pide tarjeta Qsl",
               "Y = Qsl abgeschickt ** N = Qsl nicht abgeschicht an  ** X = Keine QSL erbeten"};
    QTest::newRow("21 mail progress, trailing blanks")
        << 21
        << QStringList{"Sending Email in process .... ", "Invio Email in esecuzione .... ", "Envoi du Email en marche",
                       "Envio del email en curso", "Die Email wird gerade gesendet...."};
    QTest::newRow("39 name search, double blank in German")
        << 39
        << QStringList{"ZOL Search for Name of Abbey", "Ricerca ZOL per Nome Abbazia",
                       "Récherche ZOL basée sur le nom de la Réference", "Búsqueda ZOL con el nombre de la Abadía",
                       "ZOL Suche nach  Abteinamen"};
    QTest::newRow("65 profile caption, accents")
        << 65 << QStringList{"City", "Città", "Ville", "Ciudad", "Ort"};
    QTest::newRow("97 scores title given in prose")
        << 97
        << QStringList{"References Confirmed", "Referenze Confermate", "Références confirmées",
                       "Referencias Confirmadas", "Bestätigte Ref."};
    QTest::newRow("101 menu, Spanish ends in two blanks")
        << 101 << QStringList{"Edit QSO", "Edita QSO", "Éditez QSO", "Revise QSO  ", "Bearbeiten Qso"};
    QTest::newRow("46 upkeep option")
        << 46
        << QStringList{"Update Abbeys DataBase", "Aggiornamento Abbeys DataBase",
                       "Mise à jour de la base des données ABBEYS.MDB",
                       "Actualización de la base de datos de las Abadías", "Aktualisierunh der Datenbank der Abteien"};
    QTest::newRow("110 cluster toolbar, last offset used")
        << 110 << QStringList{"Disconnect", "Disconnetti", "Debranchez", "Desconectar", "Verbindung trennen"};
    QTest::newRow("111 last offset")
        << 111
        << QStringList{"Attention!! Delete all Qsos in the Log?", "Attenzione!! Vuoi cancellare tutti i Qso nel Log?",
                       "Attention!! Effacer tous les Qso dans le Log?", "¿Atención!! Borrar todos los Qso en el Log?",
                       "Achtung!! alle Qso im Streichen Log?"};
}

void TestLanguageText::textsWordForWord()
{
    QFETCH(int, offset);
    QFETCH(QStringList, texts);
    // Sets each base in turn and compares with the matching index, so texts.at(2) is the French
    // text under base 3000.
    for (int i = 0; i < Bases.size(); ++i) {
        SetLanguageBase(Bases.at(i));
        QCOMPARE(LanguageText(offset), texts.at(i));
    }
}

// Switching back and forth with the same offset shows that LanguageText reads the current base at
// each call rather than a cached one.
void TestLanguageText::followsLanguageBaseAtEveryCall()
{
    SetLanguageBase(LanguageBaseFrench);
    QCOMPARE(LanguageText(12), QString("Base de données indisponible"));
    SetLanguageBase(LanguageBaseGerman);
    QCOMPARE(LanguageBase(), LanguageBaseGerman);
    QCOMPARE(LanguageText(12), QString("Datenbank nicht vorhanden!"));
    QCOMPARE(LanguageText(63), QString("Vorname"));
    SetLanguageBase(LanguageBaseItalian);
    QCOMPARE(LanguageText(63), QString("Nome"));
    SetLanguageBase(LanguageBaseEnglish);
    QCOMPARE(LanguageText(63), QString("Name"));
}

void TestLanguageText::offsetOutsideTableIsEmpty()
{
    // Both ends, -1 and LanguageTextCount, give an empty string under English and under German.
    QCOMPARE(LanguageText(-1), QString());
    QCOMPARE(LanguageText(LanguageTextCount), QString());
    SetLanguageBase(LanguageBaseGerman);
    QCOMPARE(LanguageText(-1), QString());
    QCOMPARE(LanguageText(LanguageTextCount), QString());
}

void TestLanguageText::invalidBaseLeavesLanguage()
{
    SetLanguageBase(LanguageBaseSpanish);
    // Values that are not one of the five bases leave the base that was set; 1001 shows that a
    // value inside a block is not a base.
    for (int value : {0, 1234, 6000, -1000, 1001}) {
        SetLanguageBase(value);
        QCOMPARE(LanguageBase(), LanguageBaseSpanish);
        QVERIFY(!IsLanguageBase(value));
    }
    // The text still comes from the Spanish block after all the rejected calls.
    QCOMPARE(LanguageText(12), QString("Base de datos inasequible"));
}

void TestLanguageText::fromSetting_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("base");
    QTest::newRow("French") << "3000" << 3000;
    QTest::newRow("English") << "1000" << 1000;
    QTest::newRow("German") << "5000" << 5000;
    // Anything that does not parse to one of the five bases falls back to 1000, English.
    QTest::newRow("missing") << QString() << 1000;
    QTest::newRow("empty") << "" << 1000;
    QTest::newRow("zero") << "0" << 1000;
    QTest::newRow("not a base") << "1234" << 1000;
    QTest::newRow("past the last block") << "6000" << 1000;
    QTest::newRow("negative") << "-2000" << 1000;
    QTest::newRow("letters") << "abc" << 1000;
    // Trailing letters reject the whole value instead of reading its leading number.
    QTest::newRow("number then letters") << "2000x" << 1000;
    // Surrounding blanks are tolerated, so " 4000 " gives Spanish.
    QTest::newRow("blanks around") << " 4000 " << 4000;
}

void TestLanguageText::fromSetting()
{
    QFETCH(QString, stored);
    QFETCH(int, base);
    QCOMPARE(LanguageBaseFromSetting(stored), base);
}

void TestLanguageText::languageNames()
{
    const QList<LanguageName> names = LanguageNames();
    // Exactly five names, each in its own language and paired with the base at the same index of
    // Bases.
    QCOMPARE(names.size(), 5);
    const QStringList expected = {"English", "Italiano", "Français", "Español", "Deutsch"};
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(names.at(i).name, expected.at(i));
        QCOMPARE(names.at(i).base, Bases.at(i));
    }
}

void TestLanguageText::nameToBase_data()
{
    QTest::addColumn<QString>("name");
    // The data never uses 0 as a base, so here it stands for no match.
    QTest::addColumn<int>("base"); // 0: no base
    QTest::newRow("Italiano") << "Italiano" << 2000;
    QTest::newRow("Français") << "Français" << 3000;
    QTest::newRow("Español") << "Español" << 4000;
    QTest::newRow("Deutsch") << "Deutsch" << 5000;
    QTest::newRow("English") << "English" << 1000;
    // Matching is exact: case, accents and trailing blanks all count, and an empty name has no
    // base.
    QTest::newRow("other case") << "deutsch" << 0;
    QTest::newRow("without accent") << "Francais" << 0;
    QTest::newRow("trailing blank") << "Deutsch " << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestLanguageText::nameToBase()
{
    QFETCH(QString, name);
    QFETCH(int, base);
    const std::optional<int> found = LanguageBaseForName(name);
    // A zero row must find nothing; any other row must find exactly that base.
    if (base == 0)
        QVERIFY(!found.has_value());
    else
        QCOMPARE(found, std::optional<int>(base));
}

void TestLanguageText::baseToName_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("name");
    QTest::newRow("1000") << 1000 << "English";
    QTest::newRow("2000") << 2000 << "Italiano";
    QTest::newRow("3000") << 3000 << "Français";
    QTest::newRow("4000") << 4000 << "Español";
    QTest::newRow("5000") << 5000 << "Deutsch";
    // A value that is not a base, such as 0 or 6000, is named English, like the settings fallback.
    QTest::newRow("0") << 0 << "English";
    QTest::newRow("6000") << 6000 << "English";
}

void TestLanguageText::baseToName()
{
    QFETCH(int, base);
    QFETCH(QString, name);
    QCOMPARE(LanguageNameForBase(base), name);
}

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestLanguageText)
#include "TestLanguageText.moc"
