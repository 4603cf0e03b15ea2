/*
 * Checks the table of the program's own translated texts: that it loads, that every literal handed
 * to OwnText or PlatformText in the sources under src has a row with all five languages, that no
 * other literal that reads as words skips the lookup unless it is listed as kept, and how
 * ParseOwnTexts reads a tab-separated table. Two hand-written scanners read the sources.
 * ownTextLiterals looks only at what follows one call name. sourceLiterals walks a whole file,
 * skipping comments, character literals and #include lines, and readsAsWords then filters what it
 * finds. Tests that switch the language rely on cleanup to set English back.
 */
#include "LanguageText.h"
#include "OwnText.h"
#include "PlatformText.h"
#include "TextFile.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// One lookup argument found in a source, with its place given as a path relative to src and a
// 1-based line, for the failure list.
struct UsedText {
    QString text;
    QString where; // file:line
};

// The C string literals, joined as the compiler joins them, that follow each "OwnText(" or
// "PlatformText(" in a source; a call on anything but literals is not a table lookup of its own.
QList<UsedText> ownTextLiterals(const QString& source, const QString& fileName, const QString& call)
{
    QList<UsedText> found;
    // Each occurrence of the call text starts a search. indexOf makes no word check, so any
    // identifier ending in the call text also matches, and resuming at at + 1 visits every
    // occurrence.
    for (qsizetype at = source.indexOf(call); at >= 0; at = source.indexOf(call, at + 1)) {
        qsizetype i = at + call.size();
        QString text;
        bool literal = false;
        // One pass per adjacent literal: blanks are skipped and any character other than a quote
        // ends the argument. So OwnText("a" "b") yields ab, while OwnText(name) yields nothing.
        for (;;) {
            while (i < source.size() && source.at(i).isSpace())
                ++i;
            if (i >= source.size() || source.at(i) != u'"')
                break;
            literal = true;
            for (++i; i < source.size() && source.at(i) != u'"'; ++i) {
                QChar c = source.at(i);
                // Only \n, \r and \t become control characters; any other escaped character, such
                // as a quote, is kept as itself. Because the escaped quote is consumed here, it
                // does not end the literal.
                if (c == u'\\' && i + 1 < source.size()) {
                    c = source.at(++i);
                    c = c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c == u't' ? QChar(u'\t') : c;
                }
                text += c;
            }
            // Steps past the closing quote so the next pass can look for another adjacent literal.
            ++i;
        }
        // The line is the count of newlines before the call plus one; a call on the third line has
        // two before it.
        if (literal)
            found.append({text,
                          QStringLiteral("%1:%2").arg(fileName).arg(source.left(at).count(u'\n') + 1)});
    }
    return found;
}

// One string literal of a source as the compiler sees it: adjacent literals joined, escapes
// read; comments, character literals and #include lines are no literals.
struct SourceLiteral {
    QString text;
    QString before; // the code just before it, to tell what the literal is handed to
    int line = 0;
};

// Maps the character after a backslash: n, r and t become their control characters, and anything
// else stands for itself.
QChar escaped(QChar c)
{
    return c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c == u't' ? QChar(u'\t') : c;
}

// Walks the text with i as its cursor. Each branch consumes one construct and leaves i just past
// it.
QList<SourceLiteral> sourceLiterals(const QString& source)
{
    QList<SourceLiteral> found;
    const qsizetype n = source.size();
    qsizetype i = 0;
    // Moves i past the next occurrence of end, or to the end of the source when there is none, so
    // an unclosed comment swallows the rest.
    const auto skipTo = [&](const QString& end) {
        const qsizetype at = source.indexOf(end, i);
        i = at < 0 ? n : at + end.size();
    };
    while (i < n) {
        const QChar c = source.at(i);
        // #include counts only at the start of a line or of the text, so its quoted header name is
        // not taken as a literal. Other preprocessor lines are scanned as code.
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
            // Up to 60 characters before the opening quote. Near the start it is shorter: at i =
            // 20 it is source.mid(0, 20).
            literal.before = source.mid(std::max<qsizetype>(0, i - 60), std::min<qsizetype>(i, 60));
            for (;;) {
                for (++i; i < n && source.at(i) != u'"'; ++i) {
                    if (source.at(i) == u'\\' && i + 1 < n)
                        literal.text += escaped(source.at(++i));
                    else
                        literal.text += source.at(i);
                }
                // After the closing quote the scan looks ahead past whitespace. Another opening
                // quote continues the same literal, as the compiler joins them; anything else ends
                // it.
                qsizetype next = ++i;
                while (next < n && source.at(next).isSpace())
                    ++next;
                if (next >= n || source.at(next) != u'"')
                    break;
                // i is set on the next opening quote, so the inner loop's ++i enters that
                // literal's text.
                i = next;
            }
            found.append(literal);
        } else {
            ++i;
        }
    }
    return found;
}

// Whether a literal reads as words for a person: two words in a row, one of them in lower case.
// SQL, date and time formats and upper-case codes are not.
bool readsAsWords(const QString& text)
{
    // Two alternatives cover both orders: two runs of two or more letters or apostrophes,
    // separated by one space, with a lower-case letter in at least one run. "AUTH LOGIN" has no
    // lower-case letter and fails.
    static const QRegularExpression words(QStringLiteral("(?=[\\p{L}']*\\p{Ll})[\\p{L}']{2,} [\\p{L}']{2,}"
                                                         "|[\\p{L}']{2,} (?=[\\p{L}']*\\p{Ll})[\\p{L}']{2,}"));
    // Case-sensitive, so only upper-case keywords mark a text as SQL; "and" or "order" in prose
    // does not.
    static const QRegularExpression sql(QStringLiteral("\\b(SELECT|INSERT|UPDATE|DELETE|CREATE|FROM|WHERE|ORDER BY|IS "
                                                       "NULL|IS NOT NULL|LIKE|COLLATE|PRAGMA|AND|OR|DROP|ATTACH|DETACH)\\b"));
    // A text made only of format letters, digits and separators, such as yyyy-MM-dd HH:mm:ss, is
    // taken as a date or time format.
    static const QRegularExpression dateFormat(QStringLiteral("^[dMyHhmsAaPp0:./, -]+$"));
    if (text.contains(dateFormat))
        return false;
    QString plain = text;
    // Placeholders %0 to %9 are removed before the word test, so "The file %1 is not" still pairs
    // "The file".
    plain.remove(QRegularExpression(QStringLiteral("%\\d")));
    return plain.contains(words) && !plain.contains(sql);
}

// The texts that stand as written in every language, from the list beside this test: one
// C-quoted text a line, "#" lines saying why.
QSet<QString> keptAsDesigned(QString* error)
{
    // Read from the source tree through KESTRELOG_SOURCE_DIR.
    QFile file(QStringLiteral(KESTRELOG_SOURCE_DIR "/tests/core/texts-kept-as-designed.txt"));
    QSet<QString> kept;
    // On a read failure, error is set and an empty set is returned, so callers must check error
    // rather than the set.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.fileName() + QStringLiteral(" cannot be read");
        return kept;
    }
    int number = 0;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        ++number;
        // Every line that is not empty and not a comment must be exactly one literal from its
        // first to its last character. A trailing blank or text after the closing quote fails the
        // whole list.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QList<SourceLiteral> quoted = sourceLiterals(line);
        if (quoted.size() != 1 || !line.startsWith(u'"') || !line.endsWith(u'"')) {
            *error = QStringLiteral("line %1 of %2 is not one quoted text").arg(number).arg(file.fileName());
            return kept;
        }
        // Stored unescaped, as sourceLiterals yields literals from the sources, so the two compare
        // alike.
        kept.insert(quoted.first().text);
    }
    return kept;
}

} // namespace

// cleanup sets English back after each test, so a language chosen in one test does not carry into
// the next.
class TestOwnText : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SetLanguageBase(LanguageBaseEnglish); }
    void tableLoadsWhole();
    void everyTextOfTheSourcesHasItsRow();
    void sourcesShowNoTextPastTheTable();
    void literalsOfASource_data();
    void literalsOfASource();
    void platformTextsFollowTheLanguage();
    void followsLanguage_data();
    void followsLanguage();
    void parse_data();
    void parse();
};

void TestOwnText::tableLoadsWhole()
{
    const OwnTextTable& table = LoadedOwnTexts();
    // Problems in the table are reported through error, which must be empty. English is the lookup
    // key, so every row needs it.
    QVERIFY2(table.error.isEmpty(), qPrintable(table.error));
    for (const OwnTextRow& row : table.rows)
        QVERIFY2(!row.english.isEmpty(), "a row without its English key");
}

void TestOwnText::everyTextOfTheSourcesHasItsRow()
{
    QHash<QString, OwnTextRow> rows;
    for (const OwnTextRow& row : LoadedOwnTexts().rows) {
        // A duplicate English key fails at once, because a lookup by that key could reach only one
        // of the rows.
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
            // A use is missing when its English key is absent or any of the four translations is
            // empty.
            if (row == rows.constEnd() || row->italian.isEmpty() || row->french.isEmpty() || row->spanish.isEmpty()
                || row->german.isEmpty())
                missing << use.where + QStringLiteral(": ") + use.text;
        }
    }
    // A scan that found no calls at all would otherwise pass with nothing checked.
    QVERIFY(used > 0);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("without all five texts:\n") + missing.join(u'\n')));
}

// Every text of the sources that reads as words goes through the lookup of the program's own
// texts (and so has its row, checked above), or stands on the list of texts kept as designed
// in every language: the award manager's Italian, captions and titles that stay, document
// contents. A new message written without the lookup fails here.
void TestOwnText::sourcesShowNoTextPastTheTable()
{
    QString error;
    const QSet<QString> kept = keptAsDesigned(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Both patterns are anchored at the end of before. A literal counts as handed to a lookup or
    // to a qWarning, qDebug, qInfo or qCritical call only when it follows the opening parenthesis
    // directly.
    static const QRegularExpression lookup(QStringLiteral("\\b(OwnText|PlatformText)\\s*\\(\\s*$"));
    static const QRegularExpression developerLog(QStringLiteral("\\bq(Warning|Debug|Info|Critical)\\s*\\(\\s*$"));
    const QString root = QStringLiteral(KESTRELOG_SOURCE_DIR "/src");
    QDirIterator sources(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    QStringList bypassing;
    QSet<QString> keptInUse;
    while (sources.hasNext()) {
        QFile file(sources.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString name = file.fileName().mid(root.size() + 1);
        for (const SourceLiteral& literal : sourceLiterals(QString::fromUtf8(file.readAll()))) {
            if (!readsAsWords(literal.text) || literal.before.contains(lookup) || literal.before.contains(developerLog))
                continue;
            // keptInUse records which listed texts still occur, for the stale check below.
            if (kept.contains(literal.text))
                keptInUse.insert(literal.text);
            else
                bypassing << QStringLiteral("%1:%2: %3").arg(name).arg(literal.line).arg(literal.text);
        }
    }
    // Each offender gets its own warning line, so the failure message itself only needs the count.
    for (const QString& text : std::as_const(bypassing))
        qWarning("shown without OwnText or PlatformText, and not kept as designed: %s", qPrintable(text));
    QVERIFY2(bypassing.isEmpty(), qPrintable(QStringLiteral("%1 texts past the table, listed above").arg(bypassing.size())));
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

void TestOwnText::literalsOfASource_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("texts");
    // Traced: the first literal gives A "b", the newline and blanks are skipped, and the second
    // literal adds a space, c and a carriage return, all as one literal.
    QTest::newRow("joined and escaped") << "f(\"A \\\"b\\\"\"\n  \" c\\r\");" << QStringList{"A \"b\" c\r"};
    QTest::newRow("comments and characters are none")
        << "// \"no\"\n/* \"none\" */ char q = '\"'; g(\"yes\");" << QStringList{"yes"};
    QTest::newRow("includes are none") << "#include \"Own Text.h\"\nx = \"it\";" << QStringList{"it"};
}

void TestOwnText::literalsOfASource()
{
    QFETCH(QString, source);
    QFETCH(QStringList, texts);
    QStringList found;
    for (const SourceLiteral& literal : sourceLiterals(source))
        found << literal.text;
    QCOMPARE(found, texts);
    // After %1 is removed, the message still pairs lower-case words. The SQL line is refused by
    // its keywords, the format by dateFormat, and AUTH LOGIN by having no lower-case letter.
    QVERIFY(readsAsWords(QStringLiteral("The file %1 is not a workbook.")));
    QVERIFY(!readsAsWords(QStringLiteral("SELECT id FROM tabellauser WHERE call_om = ?")));
    QVERIFY(!readsAsWords(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    QVERIFY(!readsAsWords(QStringLiteral("AUTH LOGIN")));
}

// As the program installs it: what the platform layer tells the user is in the user's language.
void TestOwnText::platformTextsFollowTheLanguage()
{
    // The lookup is installed as the program does and removed right after the read, so later tests
    // see the platform layer without it.
    SetPlatformTextLookup([](const QString& english) { return OwnText(english); });
    SetLanguageBase(LanguageBaseGerman);
    // Reading a path that does not exist gives an error whose English text goes through the
    // installed lookup while German is set.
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
    // The header names the five columns in the order English, Italian, French, Spanish, German.
    const QByteArray header = "English\tItalian\tFrench\tSpanish\tGerman\n";
    QTest::newRow("empty table") << header << true << 0;
    // Traced: the first cell A\tB becomes A, tab, B; Italian is empty; the rest are x, y and z;
    // and a CRLF line end is accepted, giving one row.
    QTest::newRow("escapes and blank translation") << header + "A\\tB\t\tx\ty\tz\r\n" << true << 1;
    // Five cells, but no header line, so the table is refused.
    QTest::newRow("no header") << QByteArray("A\tB\tC\tD\tE\n") << false << 0;
    QTest::newRow("four cells") << header + "A\tB\tC\tD\n" << false << 0;
    // \q is not an escape the parser knows, and it refuses the whole table.
    QTest::newRow("bad escape") << header + "A\\q\tB\tC\tD\tE\n" << false << 0;
}

void TestOwnText::parse()
{
    QFETCH(QByteArray, tsv);
    QFETCH(bool, ok);
    QFETCH(int, rows);
    const OwnTextTable table = ParseOwnTexts(tsv);
    // An empty error must match ok. Rows are checked only for tables that parse.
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
