#include "AdifImport.h"
#include "LanguageText.h"
#include "QtTranslation.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// One string literal of a source as the compiler sees it: adjacent literals joined, escapes
// read; comments, character literals and #include lines are no literals.
struct SourceLiteral {
    QString text;
    QString before; // the code just before it, to tell what the literal is handed to
    QString after;  // and just after it, to tell what it is joined to
    int line = 0;
};

QChar escaped(QChar c)
{
    return c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c == u't' ? QChar(u'\t') : c;
}

QList<SourceLiteral> sourceLiterals(const QString& source)
{
    QList<SourceLiteral> found;
    const qsizetype n = source.size();
    qsizetype i = 0;
    const auto skipTo = [&](const QString& end) {
        const qsizetype at = source.indexOf(end, i);
        i = at < 0 ? n : at + end.size();
    };
    while (i < n) {
        const QChar c = source.at(i);
        if (source.mid(i, 2) == QLatin1String("//") || (c == u'#' && (i == 0 || source.at(i - 1) == u'\n')
                                                       && source.mid(i, 8) == QLatin1String("#include"))) {
            skipTo(QStringLiteral("\n"));
        } else if (source.mid(i, 2) == QLatin1String("/*")) {
            i += 2;
            skipTo(QStringLiteral("*/"));
        } else if (c == u'\'') {
            for (++i; i < n && source.at(i) != u'\''; ++i)
                i += source.at(i) == u'\\';
            ++i;
        } else if (c == u'"') {
            SourceLiteral literal;
            literal.line = int(source.left(i).count(u'\n')) + 1;
            literal.before = source.mid(std::max<qsizetype>(0, i - 80), std::min<qsizetype>(i, 80));
            for (;;) {
                for (++i; i < n && source.at(i) != u'"'; ++i) {
                    if (source.at(i) == u'\\' && i + 1 < n)
                        literal.text += escaped(source.at(++i));
                    else
                        literal.text += source.at(i);
                }
                qsizetype next = ++i;
                while (next < n && source.at(next).isSpace())
                    ++next;
                if (next >= n || source.at(next) != u'"')
                    break;
                i = next;
            }
            literal.after = source.mid(i, 40);
            found.append(literal);
        } else {
            ++i;
        }
    }
    return found;
}

// The words of SQL, which no person reads.
const QRegularExpression& sqlWords()
{
    static const QRegularExpression sql(QStringLiteral(
        "\\b(SELECT|INSERT|UPDATE|DELETE|CREATE|FROM|WHERE|ORDER BY|IS NULL|IS NOT NULL|LIKE|COLLATE|PRAGMA|AND|OR|"
        "DROP|ATTACH|DETACH|LIMIT|OFFSET|BEGIN|ROLLBACK|COMMIT|RELEASE|SAVEPOINT)\\b"));
    return sql;
}

// Words in capitals, two or more in a row ("FILE NOT FOUND"), wherever they go: a shout is a
// message too. A list of codes (ten or more) and what goes to a mail server are none.
bool capitalsInARow(const SourceLiteral& literal)
{
    static const QRegularExpression capitals(QStringLiteral("^\\W*\\p{Lu}{2,}(\\s+\\p{Lu}{2,})+\\W*$"));
    static const QRegularExpression toAServer(QStringLiteral(
        "\\b(sendLine|command|send)\\s*\\(\\s*(\\b(QStringLiteral|QLatin1String|QByteArrayLiteral)\\s*\\()?$"));
    return literal.text.contains(capitals) && !literal.text.contains(sqlWords())
        && literal.text.split(u' ', Qt::SkipEmptyParts).size() < 10 && !literal.before.contains(toAServer);
}

// Style sheets, header lines of a mail ("Content-Type: ...") and lists of column names.
bool noWordsForAPerson(const QString& text)
{
    static const QRegularExpression styleSheet(QStringLiteral("^\\s*([\\w-]+\\s*:[^;{}]+;\\s*)+$|\\{[^}]*:[^}]*\\}"));
    static const QRegularExpression headerLine(QStringLiteral("^[A-Z][A-Za-z]*(-[A-Za-z]+)*: \\S"));
    static const QRegularExpression columnList(QStringLiteral("^[a-z_]+(, [a-z_]+)+$"));
    return text.contains(styleSheet) || text.contains(headerLine) || text.contains(columnList);
}

// Whether a literal reads as words for a person once its placeholders and numbers are gone:
// two words in a row, one of them in lower case ("Imported %1 of %2 records", "Port 25 refused,
// use 587"), or one capitalised word that ends a sentence ("Saved."). SQL, date and time formats
// and upper-case codes are not.
bool readsAsWords(const QString& text)
{
    static const QRegularExpression words(QStringLiteral("(?=[\\p{L}']*\\p{Ll})[\\p{L}']{2,} [\\p{L}']{2,}"
                                                         "|[\\p{L}']{2,} (?=[\\p{L}']*\\p{Ll})[\\p{L}']{2,}"));
    static const QRegularExpression sentence(QStringLiteral("^\\s*\\p{Lu}\\p{Ll}+[.!?]\\s*$"));
    static const QRegularExpression dateFormat(QStringLiteral("^[dMyHhmsAaPp0:./, -]+$"));
    static const QRegularExpression placeholders(QStringLiteral("%(\\d+|n)"));
    static const QRegularExpression gaps(QStringLiteral("[\\d,;:()]*\\s[\\s\\d,;:()]*"));
    if (text.contains(dateFormat) || noWordsForAPerson(text))
        return false;
    QString plain = text;
    plain.replace(placeholders, QStringLiteral(" "));
    plain.replace(gaps, QStringLiteral(" "));
    return (plain.contains(words) || text.contains(sentence)) && !plain.contains(sqlWords());
}

// The calls whose text the user reads: messages, captions, tooltips, status lines.
bool handedToTheUser(const QString& before)
{
    static const QRegularExpression sink(
        QStringLiteral("\\b(setText|setWindowTitle|setToolTip|setStatusTip|setWhatsThis|setPlaceholderText|setTitle|"
                       "setLabelText|setTabText|showMessage|message|warning|information|critical|question|about)\\s*\\("
                       "[^;()]*(\\b(QStringLiteral|QLatin1String|QString::fromUtf8|QString::fromLatin1)\\s*\\()?$"));
    return before.contains(sink);
}

// A piece of a sentence joined to others with "+": a literal with a word that begins or ends
// with a blank ("Cannot " + path, n + " QSOs").
bool joinedFragment(const SourceLiteral& literal)
{
    static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
    static const QRegularExpression plusBefore(QStringLiteral("\\+\\s*(\\b(QStringLiteral|QLatin1String)\\s*\\()?$"));
    static const QRegularExpression plusAfter(QStringLiteral("^\\s*\\)?\\s*\\+"));
    // SQL, protocol words in capitals and header names ("From: ") are no sentence.
    static const QRegularExpression lower(QStringLiteral("\\p{Ll}"));
    static const QRegularExpression headerName(QStringLiteral("^[A-Za-z-]+: ?$"));
    if (!literal.text.contains(word) || !literal.text.contains(lower) || literal.text.contains(headerName)
        || literal.text.contains(sqlWords()) || noWordsForAPerson(literal.text))
        return false;
    const bool blankStart = !literal.text.isEmpty() && literal.text.front().isSpace();
    const bool blankEnd = !literal.text.isEmpty() && literal.text.back().isSpace();
    return (blankStart && literal.before.contains(plusBefore)) || (blankEnd && literal.after.contains(plusAfter));
}

// Whether a literal goes to Qt's translation (tr, translate and their no-op markers), or to the
// developer's log.
bool translatedOrLogged(const QString& before)
{
    static const QRegularExpression translated(QStringLiteral(
        "\\b(tr|translate|QT_TR_NOOP|QT_TR_N_NOOP|QT_TRANSLATE_NOOP|QT_TRANSLATE_N_NOOP)\\s*\\(\\s*"
        "(\"(?:[^\"\\\\]|\\\\.)*\"\\s*,\\s*)?$"));
    static const QRegularExpression developerLog(QStringLiteral("\\bq(Warning|Debug|Info|Critical)\\s*\\(\\s*$"));
    return before.contains(translated) || before.contains(developerLog);
}

// The literals of a source that reach the user without translation.
QList<SourceLiteral> untranslated(const QString& source)
{
    QList<SourceLiteral> found;
    for (const SourceLiteral& literal : sourceLiterals(source)) {
        if (translatedOrLogged(literal.before))
            continue;
        static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
        if (readsAsWords(literal.text) || joinedFragment(literal) || capitalsInARow(literal)
            || (handedToTheUser(literal.before) && literal.text.contains(word)))
            found.append(literal);
    }
    return found;
}

// The texts that stand as written in every language, from the list beside this test: one
// C-quoted text a line, "#" lines saying why.
QSet<QString> keptAsDesigned(QString* error)
{
    QFile file(QStringLiteral(KESTRELOG_SOURCE_DIR "/tests/core/texts-kept-as-designed.txt"));
    QSet<QString> kept;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.fileName() + QStringLiteral(" cannot be read");
        return kept;
    }
    int number = 0;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        ++number;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QList<SourceLiteral> quoted = sourceLiterals(line);
        if (quoted.size() != 1 || !line.startsWith(u'"') || !line.endsWith(u'"')) {
            *error = QStringLiteral("line %1 of %2 is not one quoted text").arg(number).arg(file.fileName());
            return kept;
        }
        kept.insert(quoted.first().text);
    }
    return kept;
}

// The captions of the windows' layouts: every one is marked for no translator, as designed.
struct LayoutString {
    QString text;
    bool notr = false;
    bool styleSheet = false;
    bool format = false; // a date's display format, an input mask
    QString form; // the layout's class, the context uic translates its strings in
    QString where;
};

QList<LayoutString> layoutStrings()
{
    QList<LayoutString> found;
    static const QRegularExpression string(
        QStringLiteral("<(?:property|attribute) name=\"(\\w+)\">\\s*<string( notr=\"true\")?>([^<]*)</string>"));
    static const QRegularExpression formClass(QStringLiteral("<class>(\\w+)</class>"));
    QDirIterator layouts(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/layouts"), {QStringLiteral("*.ui")},
                         QDir::Files);
    while (layouts.hasNext()) {
        QFile file(layouts.next());
        if (!file.open(QIODevice::ReadOnly))
            return {{QString(), false, false, false, QString(), file.fileName() + QStringLiteral(": cannot be read")}};
        const QString text = QString::fromUtf8(file.readAll());
        const QString form = formClass.match(text).captured(1);
        for (auto match = string.globalMatch(text); match.hasNext();) {
            const auto m = match.next();
            QString caption = m.captured(3);
            caption.replace(QLatin1String("&lt;"), QLatin1String("<"))
                .replace(QLatin1String("&gt;"), QLatin1String(">"))
                .replace(QLatin1String("&quot;"), QLatin1String("\""))
                .replace(QLatin1String("&apos;"), QLatin1String("'"))
                .replace(QLatin1String("&amp;"), QLatin1String("&"));
            found.append({caption, !m.captured(2).isEmpty(), m.captured(1) == QLatin1String("styleSheet"),
                          m.captured(1) == QLatin1String("displayFormat") || m.captured(1) == QLatin1String("inputMask"), form,
                          QStringLiteral("%1:%2").arg(QFileInfo(file.fileName()).fileName())
                              .arg(text.left(m.capturedStart()).count(u'\n') + 1)});
        }
    }
    return found;
}

QString translated(const char* context, const char* source, int n = -1)
{
    return QCoreApplication::translate(context, source, nullptr, n);
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SetLanguageBase(LanguageBaseEnglish); }
    void sourcesShowNoTextPastTheTranslations();
    void layoutsAskNoTranslator();
    void checkCatchesEveryShape_data();
    void checkCatchesEveryShape();
    void literalsOfASource_data();
    void literalsOfASource();
    void pluralsInEveryLanguage_data();
    void pluralsInEveryLanguage();
    void twoPlaceholders_data();
    void twoPlaceholders();
    void languageChangeReachesTheNextMessage();
    void layersBelowFollowTheLanguage();
};

// Every text of the sources that reads as words, is joined from pieces or is handed to a
// message, a caption or a tooltip goes through Qt's translation, or stands on the list of
// texts kept as designed in every language (the award manager's Italian, captions and titles
// that stay, document contents). A new message written without tr() fails here.
void TestTranslations::sourcesShowNoTextPastTheTranslations()
{
    QString error;
    const QSet<QString> kept = keptAsDesigned(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString root = QStringLiteral(KESTRELOG_SOURCE_DIR "/src");
    QDirIterator sources(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    QStringList bypassing;
    QSet<QString> keptInUse;
    while (sources.hasNext()) {
        QFile file(sources.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString name = file.fileName().mid(root.size() + 1);
        for (const SourceLiteral& literal : untranslated(QString::fromUtf8(file.readAll()))) {
            if (kept.contains(literal.text))
                keptInUse.insert(literal.text);
            else
                bypassing << QStringLiteral("%1:%2: %3").arg(name).arg(literal.line).arg(literal.text);
        }
    }
    for (const LayoutString& caption : layoutStrings()) {
        if (kept.contains(caption.text))
            keptInUse.insert(caption.text);
    }
    for (const QString& text : std::as_const(bypassing))
        qWarning("shown without tr(), and not kept as designed: %s", qPrintable(text));
    QVERIFY2(bypassing.isEmpty(), qPrintable(QStringLiteral("%1 texts past the translations, listed above")
                                                 .arg(bypassing.size())));
    // A kept text that no source holds any more goes from the list, so it cannot excuse a new one.
    QStringList stale;
    for (const QString& text : kept) {
        if (!keptInUse.contains(text))
            stale << text;
    }
    for (const QString& text : std::as_const(stale))
        qWarning("kept as designed, but in no source: %s", qPrintable(text));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("%1 kept texts in no source, listed above").arg(stale.size())));
}

// The layouts' captions are the designed ones (the numbered texts replace them at run time, or
// they stay as designed): each is marked for no translator, and each that reads as words is on
// the list. Their style sheets stay unmarked, so that uic applies them once the window is
// assembled; no string of a layout is a message of its form's translations, so none is
// translated by chance.
void TestTranslations::layoutsAskNoTranslator()
{
    QString error;
    const QSet<QString> kept = keptAsDesigned(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QList<LayoutString> captions = layoutStrings();
    QVERIFY(captions.size() > 100);
    SetLanguageBase(LanguageBaseGerman);
    // A caption of one word is a designed text too ("ZipCode", "Rules").
    static const QRegularExpression wordLike(QStringLiteral("(?=\\p{L}*\\p{Ll})\\p{L}{2,}"));
    QStringList wrong;
    for (const LayoutString& caption : captions) {
        if (!caption.notr && !caption.styleSheet)
            wrong << caption.where + QStringLiteral(": not marked notr: ") + caption.text;
        else if (!caption.styleSheet && !caption.format && caption.text.contains(wordLike) && !kept.contains(caption.text))
            wrong << caption.where + QStringLiteral(": not on the list of texts kept as designed: ") + caption.text;
        if (!caption.notr && !caption.text.isEmpty()
            && QCoreApplication::translate(qPrintable(caption.form), qPrintable(caption.text)) != caption.text)
            wrong << caption.where + QStringLiteral(": translated as a message of ") + caption.form + QStringLiteral(": ")
                      + caption.text;
    }
    for (const QString& line : std::as_const(wrong))
        qWarning("%s", qPrintable(line));
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 layout captions, listed above").arg(wrong.size())));
}

// Scratch sources, each with one text that reaches the user without tr(): the check finds it,
// and finds nothing once the same text goes through tr().
void TestTranslations::checkCatchesEveryShape_data()
{
    QTest::addColumn<QString>("bypassing");
    QTest::addColumn<QString>("translated");
    QTest::newRow("a sentence") << "box.setText(\"The log is empty.\");" << "box.setText(tr(\"The log is empty.\"));";
    QTest::newRow("two placeholders") << "m = QString(\"Imported %1 of %2 records\").arg(a, b);"
                                      << "m = tr(\"Imported %1 of %2 records\").arg(a, b);";
    QTest::newRow("numbers between the words") << "fail(QStringLiteral(\"Port 25 refused, use 587\"));"
                                               << "fail(Text::tr(\"Port 25 refused, use 587\"));";
    QTest::newRow("one word") << "status->showMessage(\"Saved.\");" << "status->showMessage(tr(\"Saved.\"));";
    QTest::newRow("capitals") << "label->setText(QStringLiteral(\"FILE NOT FOUND\"));"
                              << "label->setText(tr(\"FILE NOT FOUND\"));";
    QTest::newRow("capitals kept aside") << "m_status = QStringLiteral(\"FILE NOT FOUND\");"
                                         << "m_status = tr(\"FILE NOT FOUND\");";
    QTest::newRow("joined around a value") << "return \"Cannot \" + path + \" (missing)\";"
                                           << "return tr(\"Cannot open %1 (missing)\").arg(path);";
    QTest::newRow("a count joined") << "text = QString::number(n) + \" QSOs\";"
                                    << "text = tr(\"%n QSOs\", nullptr, n);";
}

void TestTranslations::checkCatchesEveryShape()
{
    QFETCH(QString, bypassing);
    QFETCH(QString, translated);
    QVERIFY2(!untranslated(bypassing).isEmpty(), qPrintable(bypassing));
    QVERIFY2(untranslated(translated).isEmpty(), qPrintable(translated));
    // What is no text for the user stays out: SQL, formats, protocol words, keys.
    QVERIFY(untranslated(QStringLiteral("q.prepare(\"SELECT id FROM tabellauser WHERE call_om = ?\");")).isEmpty());
    QVERIFY(untranslated(QStringLiteral("d.toString(\"yyyy-MM-dd HH:mm:ss\");")).isEmpty());
    QVERIFY(untranslated(QStringLiteral("send(\"AUTH LOGIN\");")).isEmpty());
    QVERIFY(untranslated(QStringLiteral("settings.value(\"Cluster/Host\");")).isEmpty());
}

void TestTranslations::literalsOfASource_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("joined and escaped") << "f(\"A \\\"b\\\"\"\n  \" c\\r\");" << QStringList{"A \"b\" c\r"};
    QTest::newRow("comments and characters are none")
        << "// \"no\"\n/* \"none\" */ char q = '\"'; g(\"yes\");" << QStringList{"yes"};
    QTest::newRow("includes are none") << "#include \"Own Text.h\"\nx = \"it\";" << QStringList{"it"};
}

void TestTranslations::literalsOfASource()
{
    QFETCH(QString, source);
    QFETCH(QStringList, texts);
    QStringList found;
    for (const SourceLiteral& literal : sourceLiterals(source))
        found << literal.text;
    QCOMPARE(found, texts);
}

// Each language's own plural forms, through the message the program shows after an import.
void TestTranslations::pluralsInEveryLanguage_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("two");
    QTest::newRow("english") << LanguageBaseEnglish << "1 record not stored" << "2 records not stored";
    QTest::newRow("italian") << LanguageBaseItalian << "1 record non salvato" << "2 record non salvati";
    QTest::newRow("french") << LanguageBaseFrench << "1 enregistrement non sauvegardé"
                            << "2 enregistrements non sauvegardés";
    QTest::newRow("spanish") << LanguageBaseSpanish << "1 registro no guardado" << "2 registros no guardados";
    QTest::newRow("german") << LanguageBaseGerman << "1 Datensatz nicht gespeichert" << "2 Datensätze nicht gespeichert";
}

void TestTranslations::pluralsInEveryLanguage()
{
    QFETCH(int, base);
    QFETCH(QString, one);
    QFETCH(QString, two);
    SetLanguageBase(base);
    ImportResult result;
    result.stored = 4;
    result.skipped = 1;
    QCOMPARE(ImportMessage(result).section(u'\r', 1), one);
    result.skipped = 2;
    QCOMPARE(ImportMessage(result).section(u'\r', 1), two);
    // French counts 0 as one, the others as many.
    QCOMPARE(translated("AdifImport", "%n records not stored", 0),
             base == LanguageBaseFrench ? QStringLiteral("0 enregistrement non sauvegardé")
                                        : QString(two).replace(u'2', u'0'));
}

void TestTranslations::twoPlaceholders_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("counted");
    QTest::addColumn<QString>("column");
    QTest::newRow("english") << LanguageBaseEnglish << "3 records not stored (1 could not be written)"
                             << "The column \"nome\" of the table \"tabellaabbazie\" is declared \"BLOB\", where the "
                                "program declares it \"TEXT\".";
    QTest::newRow("italian") << LanguageBaseItalian << "3 record non salvati (1 non sono stati scritti)"
                             << "La colonna \"nome\" della tabella \"tabellaabbazie\" è dichiarata \"BLOB\", mentre il "
                                "programma la dichiara \"TEXT\".";
    QTest::newRow("french") << LanguageBaseFrench << "3 enregistrements non sauvegardés (1 n'ont pas pu être écrits)"
                            << "La colonne « nome » de la table « tabellaabbazie » est déclarée « BLOB », là où le "
                               "programme la déclare « TEXT ».";
    QTest::newRow("spanish") << LanguageBaseSpanish << "3 registros no guardados (1 no se pudieron escribir)"
                             << "La columna \"nome\" de la tabla \"tabellaabbazie\" está declarada \"BLOB\", mientras "
                                "que el programa la declara \"TEXT\".";
    QTest::newRow("german") << LanguageBaseGerman << "3 Datensätze nicht gespeichert (1 konnten nicht geschrieben werden)"
                            << "Die Spalte „nome“ der Tabelle „tabellaabbazie“ ist als „BLOB“ deklariert, das Programm "
                               "deklariert sie als „TEXT“.";
}

// A count and a number in one message, and a message whose placeholders stand in another order
// in the language: each language puts them where its sentence has them.
void TestTranslations::twoPlaceholders()
{
    QFETCH(int, base);
    QFETCH(QString, counted);
    QFETCH(QString, column);
    SetLanguageBase(base);
    ImportResult result;
    result.skipped = 2;
    result.failed = 1;
    QCOMPARE(ImportMessage(result).section(u'\r', 1), counted);
    QCOMPARE(translated("DatabaseLayout", "The column \"%2\" of the table \"%1\" is declared \"%3\", where the program "
                                          "declares it \"%4\".")
                 .arg(QStringLiteral("tabellaabbazie"), QStringLiteral("nome"), QStringLiteral("BLOB"),
                      QStringLiteral("TEXT")),
             column);
}

// The language chosen in the profile reaches the next message at once, and English comes back.
void TestTranslations::languageChangeReachesTheNextMessage()
{
    ImportResult result;
    result.skipped = 1;
    SetLanguageBase(LanguageBaseGerman);
    QCOMPARE(OwnTranslationInForce(), QStringLiteral("de"));
    QCOMPARE(ImportMessage(result).section(u'\r', 1), QStringLiteral("1 Datensatz nicht gespeichert"));
    SetLanguageBase(LanguageBaseItalian);
    QCOMPARE(OwnTranslationInForce(), QStringLiteral("it"));
    QCOMPARE(ImportMessage(result).section(u'\r', 1), QStringLiteral("1 record non salvato"));
    SetLanguageBase(LanguageBaseEnglish);
    QCOMPARE(OwnTranslationInForce(), QStringLiteral("en"));
    QCOMPARE(ImportMessage(result).section(u'\r', 1), QStringLiteral("1 record not stored"));
}

// What the layers below the program tell the user is in the user's language too.
void TestTranslations::layersBelowFollowTheLanguage()
{
    SetLanguageBase(LanguageBaseGerman);
    const TextReadResult read = TextFile::readAll(QStringLiteral("/no/such/folder/log.adi"));
    QVERIFY2(read.error.startsWith(QStringLiteral("\"/no/such/folder/log.adi\" kann nicht gelesen werden: ")),
             qPrintable(read.error));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "TestTranslations.moc"
