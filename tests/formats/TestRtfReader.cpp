/*
 * Exercises RtfReader::read and readFile on RTF from three sources: pandoc output produced at test
 * time from Markdown or HTML, hand-written byte strings, and fixture files. Each test reads into a
 * QTextDocument and inspects it through flattening helpers. blocks gives paragraph text, runs
 * gives bold or italic fragments, tables gives cell text and formatAt gives the character format
 * at a marker. read returns false for input that is not RTF and leaves the document unchanged, yet
 * damaged or truncated RTF must still read.
 */
#include "RtfReader.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

// The RTF reader on documents written by pandoc at test time, and on hand-written ones for
// what pandoc never writes: \'hh, \uc, skipped tables and damaged files.

namespace {

// The paragraphs, "|" between them; empty paragraphs left out when asked.
QString blocks(const QTextDocument& document, bool withEmpty = true)
{
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // With withEmpty false, empty paragraphs such as the one after a final \par are dropped.
        // With true they stay, which gives expectations like one|two| their trailing bar.
        if (withEmpty || !block.text().isEmpty())
            texts << block.text();
    }
    return texts.join(QLatin1Char('|'));
}

// The runs of text shown bold (or italic), "|" between them.
QString runs(const QTextDocument& document, bool (*marked)(const QTextCharFormat&))
{
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments are trimmed and blank ones dropped, so the spaces around a bold word never
            // count as a run of their own.
            if (fragment.isValid() && marked(fragment.charFormat()) && !fragment.text().trimmed().isEmpty())
                texts << fragment.text().trimmed();
        }
    }
    return texts.join(QLatin1Char('|'));
}

// Any weight at or above QFont::Bold counts, not only exactly Bold.
bool isBold(const QTextCharFormat& format) { return format.fontWeight() >= QFont::Bold; }
bool isItalic(const QTextCharFormat& format) { return format.fontItalic(); }

// Pipes input to pandoc in standalone mode (-s), converting from the given format to RTF. It
// returns empty with *error set when pandoc is absent, exits non-zero or runs past 60 seconds, so
// dependent tests fail rather than skip.
QByteArray pandocRtf(const QString& from, const QByteArray& input, QString* error)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty()) {
        *error = QStringLiteral("pandoc is not installed");
        return {};
    }
    QProcess process;
    process.start(pandoc, {QStringLiteral("-s"), QStringLiteral("-f"), from, QStringLiteral("-t"),
                           QStringLiteral("rtf")});
    process.write(input);
    // Closing stdin marks the end of input; pandoc reads until then, so without it the wait would
    // run into the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        *error = QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    return process.readAllStandardOutput();
}

// QTextCursor::charFormat gives the format of the character before the position. Placing the
// cursor one past the match start therefore yields the format of the marker's first character.
QTextCharFormat formatAt(const QTextDocument& document, const QString& marker)
{
    const QTextCursor found = document.find(marker);
    QTextCursor cursor(found.block());
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

// Every table of the document as "a,b;c,d" (cells by commas, rows by semicolons), "|" between
// tables.
QString tables(const QTextDocument& document)
{
    QStringList found;
    QTextTable* last = nullptr;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Each cell block of one table reports the same table, so last keeps a table from being
        // listed once per cell block.
        QTextTable* table = qobject_cast<QTextTable*>(QTextCursor(block).currentTable());
        if (!table || table == last)
            continue;
        last = table;
        QStringList rows;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                QTextCursor cursor = cell.firstCursorPosition();
                // The selection spans the whole cell, so a cell of several paragraphs yields
                // ParagraphSeparator between them, turned into / (e.g. p/q).
                cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
                cells << cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('/'));
            }
            rows << cells.join(QLatin1Char(','));
        }
        found << rows.join(QLatin1Char(';'));
    }
    return found.join(QLatin1Char('|'));
}

QString fixture(const QString& name)
{
    return QStringLiteral(KESTRELOG_FIXTURES_DIR "/rtf/") + name;
}

} // namespace

class TestRtfReader : public QObject {
    Q_OBJECT
private slots:
    void pandocDocument_data();
    void pandocDocument();
    void text_data();
    void text();
    void formatting_data();
    void formatting();
    void notRtfLeavesDocument_data();
    void notRtfLeavesDocument();
    void everyTruncationReadsAPrefix();
    void deepNesting();
    void readFile();
    void tablesOfCells_data();
    void tablesOfCells();
    void libreOfficeTableColourPicture();
    void libreOfficeSymbolBullets();
    void libreOfficeNumberedHeadings();
    void pictures_data();
    void pictures();
};

void TestRtfReader::pandocDocument_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("paragraphs");
    QTest::addColumn<QString>("bold");
    QTest::addColumn<QString>("italic");
    QTest::addColumn<QString>("table"); // as tables() gives them

    QTest::newRow("paragraphs and bold")
        << "markdown" << "First **bold** word\n\nSecond *paragraph*\n"
        << "First bold word|Second paragraph" << "bold" << "paragraph" << "";
    QTest::newRow("accents")
        << "markdown" << u"Città, Français, vacío, Größe\n\n**Règlement** – 10 €\n"_qs
        << u"Città, Français, vacío, Größe|Règlement – 10 €"_qs << u"Règlement"_qs << "" << "";
    QTest::newRow("heading")
        << "markdown" << "# Regole\n\nTesto\n" << "Regole|Testo" << "Regole" << "" << "";
    // Two trailing spaces make a Markdown hard break, expected back as U+2028 inside one
    // paragraph. The emoji lies beyond 16 bits, and bold covering only "bo" checks a run inside a
    // word.
    QTest::newRow("line break and a character beyond 16 bits")
        << "markdown" << u"one  \ntwo 😀 **bo**ld\n"_qs << u"one\u2028two 😀 bold"_qs << "bo" << "" << "";
    QTest::newRow("table")
        << "markdown" << "| Region | Points |\n|---|---|\n| Lombardia | 10 |\n\nAfter.\n"
        << "Region|Points|Lombardia|10|After." << "" << "" << "Region,Points;Lombardia,10";
    QTest::newRow("html")
        << "html" << "<p>Uno <b>due</b></p><p><i>tre</i> quattro</p>" << "Uno due|tre quattro" << "due" << "tre" << "";
}

void TestRtfReader::pandocDocument()
{
    QFETCH(QString, from);
    QFETCH(QString, input);
    QFETCH(QString, paragraphs);
    QFETCH(QString, bold);
    QFETCH(QString, italic);
    QFETCH(QString, table);

    QString error;
    const QByteArray rtf = pandocRtf(from, input.toUtf8(), &error);
    QVERIFY2(!rtf.isEmpty(), qPrintable(error));
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, document));
    // Empty paragraphs are left out, so only text-bearing blocks are compared.
    QCOMPARE(blocks(document, false), paragraphs);
    QCOMPARE(runs(document, isBold), bold);
    QCOMPARE(runs(document, isItalic), italic);
    QCOMPARE(tables(document), table);
}

void TestRtfReader::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // Each \par ends a paragraph, so after the last one an empty final block remains, shown as the
    // trailing |.
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 one\\par two\\par}") << "one|two|";
    // \line becomes U+2028 within the paragraph rather than starting a new block.
    QTest::newRow("line and tab") << QByteArray("{\\rtf1 a\\line b\\tab c}") << u"a\u2028b\tc"_qs;
    QTest::newRow("escaped symbols") << QByteArray("{\\rtf1 \\{x\\} \\\\ a\\~b}") << u"{x} \\ a\u00A0b"_qs;
    // The single space after \b only ends the control word; the second space is text.
    QTest::newRow("delimiting space eaten") << QByteArray("{\\rtf1 \\b  bold}") << " bold";
    // Raw CR and LF in RTF source are not text.
    QTest::newRow("line ends are not text") << QByteArray("{\\rtf1 ab\r\ncd}") << "abcd";
    // \'hh bytes decode as Windows-1252, including bytes from 0x80 up, as the euro sign and curly
    // quotes show.
    QTest::newRow("Windows-1252 \\'hh") << QByteArray("{\\rtf1 Citt\\'e0 \\'80 \\'93q\\'94 \\'C9}")
                                       << u"Città € “q” É"_qs;
    QTest::newRow("\\u with its fallback") << QByteArray("{\\rtf1 caf\\u233?s}") << u"cafés"_qs;
    // A negative value has 65536 added: -3971 + 65536 = 61565, which is U+F07D.
    QTest::newRow("negative \\u") << QByteArray("{\\rtf1 \\u-3971?}") << QString(QChar(0xF07D));
    // Each negative value gives one surrogate half, and the two combine into a single character.
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << u"😀"_qs;
    QTest::newRow("\\uc2 fallback") << QByteArray("{\\rtf1\\uc2 \\u8364EUx}") << u"€x"_qs;
    QTest::newRow("\\uc0 no fallback") << QByteArray("{\\rtf1\\uc0 \\u8364 x}") << u"€x"_qs;
    // A \'hh escape counts as one fallback character, so \'e9 is swallowed rather than read as a
    // second é.
    QTest::newRow("fallback as \\'hh") << QByteArray("{\\rtf1 \\u233\\'e9z}") << u"éz"_qs;
    QTest::newRow("fallback ends at a brace") << QByteArray("{\\rtf1\\uc3 {\\u233}xy}") << u"éxy"_qs;
    QTest::newRow("\\uc in a group only") << QByteArray("{\\rtf1 {\\uc0 \\u233}\\u233?}") << u"éé"_qs;
    // Font, colour, style-sheet and info groups contribute no text.
    QTest::newRow("skipped tables")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                      "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}text}")
        << "text";
    QTest::newRow("picture of another kind skipped") << QByteArray("{\\rtf1 a{\\pict\\wmetafile8 0100}b}") << "ab";
    // A picture whose data does not decode is dropped without a placeholder character.
    QTest::newRow("damaged picture skipped") << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e47}b}") << "ab";
    QTest::newRow("Symbol font: bytes and private-use characters")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}{\\f1\\'b7\\tab}{\\f1\\u-3913?} a "
                      "{\\f1 a\\'ae\\'b3} \\'b7}")
        << u"\u2022\t\u2022 a \u03B1\u2192\u2265 \u00B7"_qs;
    QTest::newRow("Wingdings: bytes and private-use characters")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f2\\fcharset2 Wingdings;}}{\\f2 l\\'a7\\'d8\\u61692?\\u-3913?}}")
        << u"\u25CF\u25AA\u27A2\u2714\u2022"_qs;
    QTest::newRow("StarBats bullet in the list text")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f3\\fnil\\fcharset2 starbats;}}"
                      "{\\listtext\\pard\\plain \\f3 \\u61589\\'95\\tab}Item\\par}")
        << u"\u2022\tItem|"_qs;
    QTest::newRow("OpenSymbol, Webdings, a symbol character set: a bullet")
        << QByteArray("{\\rtf1{\\fonttbl{\\f1 OpenSymbol;}{\\f2 Webdings;}{\\f3\\fcharset2 Pictures;}}"
                      "{\\f1\\u61589?}{\\f2\\u61543?}{\\f3 =}}")
        << u"\u2022\u2022\u2022"_qs;
    // A private-use character in a list text becomes a bullet even with no symbol font; \'3f is
    // only its fallback.
    QTest::newRow("a private-use bullet in a list text of no symbol font")
        << QByteArray("{\\rtf1{\\listtext\\pard\\plain \\u61607\\'3f\\tab}Item\\par}") << u"\u2022\tItem|"_qs;
    // Under a text font, private-use characters are kept unchanged.
    QTest::newRow("private-use characters of text fonts kept")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\u-3913?}") << QString(QChar(0xF0B7));
    // \deff1 makes font 1 the default, so text under no \f still maps through Symbol.
    QTest::newRow("Symbol as the default font") << QByteArray("{\\rtf1\\deff1{\\fonttbl{\\f1 Symbol;}}\\'61}")
                                                << u"\u03B1"_qs;
    // A list text holding only a tab adds nothing before Heading, while one holding a bullet adds
    // the bullet and its tab.
    QTest::newRow("a list number of a lone tab shows nothing")
        << QByteArray("{\\rtf1\\pard{\\listtext\\pard\\plain \\tab}\\b Heading\\par"
                      "{\\listtext\\pard\\plain \\u8226\\'95\\tab}Item\\par}")
        << u"Heading|\u2022\tItem|"_qs;
    // Groups opened with \* are skipped whole, nested groups included.
    QTest::newRow("\\* destination skipped")
        << QByteArray("{\\rtf1{\\*\\generator Writer;}{\\*\\unknown {nested} x}a}") << "a";
    // After \bin3 and its delimiting space, the three bytes }{x are raw data and are skipped.
    // Their braces change no grouping, so b follows a.
    QTest::newRow("binary skipped") << QByteArray("{\\rtf1 a\\bin3 }{xb}") << "ab";
    // Closing braces beyond the outermost group are ignored, and the text after them is still
    // read.
    QTest::newRow("stray closing braces") << QByteArray("{\\rtf1 a}}}b") << "ab";
    // Groups still open at the end of input keep their text, and \par still splits it.
    QTest::newRow("unclosed groups") << QByteArray("{\\rtf1 {{{a\\par b") << "a|b";
    // A cut inside an escape or right after a backslash loses only the unfinished escape.
    QTest::newRow("cut in \\'hh") << QByteArray("{\\rtf1 a\\'e") << "a";
    QTest::newRow("cut after a backslash") << QByteArray("{\\rtf1 a\\") << "a";
    // The two characters after \' are consumed even when they are not hex, and the text after them
    // is kept.
    QTest::newRow("bad hex digits") << QByteArray("{\\rtf1 a\\'zzb}") << "ab";
    QTest::newRow("huge numbers") << QByteArray("{\\rtf1 \\fs99999999999999999 a\\u99999999999?b}") << "ab";
}

void TestRtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, document));
    QCOMPARE(blocks(document), text);
}

void TestRtfReader::formatting_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<double>("points"); // 0: the document's own size
    QTest::addColumn<int>("alignment");

    // \fs counts half-points, so \fs32 gives 16 pt, \fs20 gives 10 and \fs40 gives 20.
    const QByteArray sample = "{\\rtf1\\pard\\qc\\b\\fs32 Title\\b0\\par\\pard\\fs20 Plain "
                              "{\\i slanted} {\\ul under \\ul0 over} \\b on \\b0 off {\\b\\i both} "
                              "\\ul u2 \\ulnone n2 \\b\\i\\fs40 x \\plain y\\par}";
    const int left = int(Qt::AlignLeft);
    QTest::newRow("centred bold title") << sample << "Title" << true << false << false << 16.0 << int(Qt::AlignHCenter);
    // \pard resets paragraph properties, so Plain is left-aligned again, while \fs20 sets 10 pt.
    QTest::newRow("\\pard ends centring") << sample << "Plain" << false << false << false << 10.0 << left;
    QTest::newRow("italic group") << sample << "slanted" << false << true << false << 10.0 << left;
    QTest::newRow("underline") << sample << "under" << false << false << true << 10.0 << left;
    QTest::newRow("\\ul0") << sample << "over" << false << false << false << 10.0 << left;
    QTest::newRow("\\b") << sample << "on" << true << false << false << 10.0 << left;
    QTest::newRow("\\b0") << sample << "off" << false << false << false << 10.0 << left;
    QTest::newRow("group ends bold and italic") << sample << "both" << true << true << false << 10.0 << left;
    QTest::newRow("\\ulnone") << sample << "n2" << false << false << false << 10.0 << left;
    // \plain resets character formatting, so y has no size of its own (0 here) and is neither bold
    // nor italic.
    QTest::newRow("before \\plain") << sample << "x" << true << true << false << 20.0 << left;
    QTest::newRow("\\plain") << sample << "y" << false << false << false << 0.0 << left;
    QTest::newRow("\\qr") << QByteArray("{\\rtf1\\qr right\\par}") << "right" << false << false << false << 0.0
                          << int(Qt::AlignRight);
}

void TestRtfReader::formatting()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, marker);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(double, points);
    QFETCH(int, alignment);

    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, document));
    // Whole-word, case-sensitive search stops short markers such as x or on from matching inside
    // other words.
    const QTextCursor found = document.find(marker, 0, QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords);
    QVERIFY2(!found.isNull(), qPrintable(blocks(document)));
    const QTextCharFormat format = formatAt(document, marker);
    QCOMPARE(isBold(format), bold);
    QCOMPARE(format.fontItalic(), italic);
    QCOMPARE(format.fontUnderline(), underline);
    // A format with no explicit point size counts as 0, the document's default.
    QCOMPARE(format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : 0.0, points);
    // Only the horizontal alignment bits are compared.
    QCOMPARE(int(found.block().blockFormat().alignment() & Qt::AlignHorizontal_Mask), alignment);
}

void TestRtfReader::notRtfLeavesDocument_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("plain text") << QByteArray("hello");
    // Input cut inside the {\rtf header is rejected like any other non-RTF input.
    QTest::newRow("cut in the header") << QByteArray("{\\rt");
    QTest::newRow("html") << QByteArray("<p>x</p>");
}

void TestRtfReader::notRtfLeavesDocument()
{
    QFETCH(QByteArray, bytes);
    QTextDocument document;
    document.setPlainText(QStringLiteral("before"));
    // Rejected input must leave the document's earlier text in place.
    QVERIFY(!RtfReader::read(bytes, document));
    QCOMPARE(document.toPlainText(), QStringLiteral("before"));
}

// A file cut anywhere reads without harm; cut before a control word or a brace, it gives the
// text before the cut (a word or number cut short is another word or number).
void TestRtfReader::everyTruncationReadsAPrefix()
{
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\generator W;}\\pard\\qc\\b\\fs32 "
                           "R\\'e8gle\\b0\\par\\uc1 caf\\u233?\\line {\\i x\\tab y}\\par \\{z\\}}";
    QTextDocument full;
    QVERIFY(RtfReader::read(rtf, full));
    const QString whole = blocks(full);
    // Lengths start at 5, the size of "{\rtf", and every cut must read. Text is compared only
    // where the first byte cut is a backslash or a brace, because a cut elsewhere may shorten a
    // word or number.
    for (qsizetype length = 5; length <= rtf.size(); ++length) {
        QTextDocument document;
        QVERIFY(RtfReader::read(QByteArrayView(rtf).first(length), document));
        if (length < rtf.size() && !QByteArrayView("\\{}").contains(rtf[length]))
            continue;
        const QString text = blocks(document);
        QVERIFY2(whole.startsWith(text), qPrintable(QStringLiteral("%1: %2").arg(length).arg(text)));
    }
}

void TestRtfReader::deepNesting()
{
    // 200000 nested groups test depth handling. Bold set in the innermost group must end as those
    // groups close, so y comes out plain.
    const QByteArray rtf = "{\\rtf1 " + QByteArray(200000, '{') + "\\b x" + QByteArray(200000, '}') + "y}";
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, document));
    QCOMPARE(blocks(document), QStringLiteral("xy"));
    QVERIFY(isBold(formatAt(document, QStringLiteral("x"))));
    QVERIFY(!isBold(formatAt(document, QStringLiteral("y"))));
}

void TestRtfReader::readFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("doc.rtf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 from a file}");
    file.close();

    QTextDocument document;
    QVERIFY(RtfReader::readFile(path, document));
    QCOMPARE(document.toPlainText(), QStringLiteral("from a file"));
    // Neither a missing file nor a directory reads, and neither failure clears the text already
    // read.
    QVERIFY(!RtfReader::readFile(folder.filePath(QStringLiteral("missing.rtf")), document));
    QVERIFY(!RtfReader::readFile(folder.path(), document));
    QCOMPARE(document.toPlainText(), QStringLiteral("from a file"));
}

void TestRtfReader::tablesOfCells_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("after"); // the text of the first paragraph after the table

    // Paragraphs marked \intbl between \trowd and \row form cells; \cell ends each cell and \row
    // ends the row. The \pard after the last row leaves the table.
    QTest::newRow("two rows, then a paragraph")
        << QByteArray("{\\rtf1 before\\par\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell\\pard\\intbl b\\cell\\row"
                      "\\trowd\\cellx1000\\cellx2000\\pard\\intbl c\\cell\\pard\\intbl d\\cell\\row\\pard after\\par}")
        << "a,b;c,d" << "after";
    // A \cell with no text still yields an empty cell in its column.
    QTest::newRow("empty cells keep their place")
        << QByteArray("{\\rtf1\\trowd\\cellx1\\cellx2\\cellx3\\intbl\\cell\\cell z\\cell\\row\\pard x}") << ",,z" << "x";
    // Two \par-separated paragraphs in nested groups before \cell stay together in one cell.
    QTest::newRow("two paragraphs in a cell, pandoc's mark before \\cell")
        << QByteArray("{\\rtf1{\\trowd\\cellx1\\intbl{{\\pard\\intbl p\\par q\\par}\\cell}\\intbl\\row}"
                      "{\\pard after\\par}}")
        << "p/q" << "after";
    // With no \cellx positions, cells are still created from each \cell.
    QTest::newRow("more cells than positions") << QByteArray("{\\rtf1\\trowd\\intbl a\\cell b\\cell\\row\\pard y}")
                                               << "a,b" << "y";
    // A table still open at the end of input keeps its cell text, and no paragraph follows it.
    QTest::newRow("document ends in the table") << QByteArray("{\\rtf1\\trowd\\cellx1\\intbl a") << "a" << "";
}

void TestRtfReader::tablesOfCells()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, table);
    QFETCH(QString, after);
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, document));
    QCOMPARE(tables(document), table);
    if (after.isEmpty())
        return;
    const QTextCursor found = document.find(after);
    QVERIFY(!found.isNull());
    // The paragraph after the table must lie outside it.
    QVERIFY(!found.currentTable());
    QCOMPARE(found.block().text(), after);
}

void TestRtfReader::libreOfficeTableColourPicture()
{
    QTextDocument document;
    QVERIFY(RtfReader::readFile(fixture("table-colour-picture.rtf"), document));
    QCOMPARE(tables(document), QStringLiteral("Region,Points;Lombardia,10"));

    const QTextCursor after = document.find(QStringLiteral("After the table."));
    QVERIFY(!after.isNull());
    QVERIFY(!after.currentTable());
    QCOMPARE(after.block().text(), QStringLiteral("After the table."));

    // abbeys carries the red foreground from the colour table, while award has no foreground brush
    // at all.
    QCOMPARE(formatAt(document, QStringLiteral("abbeys")).foreground().color(), QColor(255, 0, 0));
    QVERIFY(formatAt(document, QStringLiteral("award")).foreground().style() == Qt::NoBrush);
    QVERIFY(!document.find(u"\u2022\tBullet one"_qs).isNull());

    // The picture: 8 by 6 pixels, shown four times as large.
    const QTextBlock block = document.find(QStringLiteral("End.")).block();
    QTextImageFormat image;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isImageFormat())
            image = it.fragment().charFormat().toImageFormat();
    }
    QVERIFY(image.isValid());
    // The displayed size is 32 by 24, four times the 8 by 6 image, while the stored resource keeps
    // its own pixels.
    QCOMPARE(image.width(), 32.0);
    QCOMPARE(image.height(), 24.0);
    const QImage shown = document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    QCOMPARE(shown.size(), QSize(8, 6));
    QCOMPARE(shown.pixelColor(0, 0), QColor(200, 30, 30));
}

// LibreOffice writes a list's bullet as the private-use character of its symbol font and
// leaves the font out of the list text: every bullet must still show as one.
void TestRtfReader::libreOfficeSymbolBullets()
{
    QTextDocument document;
    QVERIFY(RtfReader::readFile(fixture("symbol-bullets.rtf"), document));
    // This writer puts a blank before each list text's bullet.
    QCOMPARE(blocks(document, false), u"Regole| \u2022\tPrima regola| \u2022\tSeconda regola| \u2022\tQuadrato|"
                                      u" \u2022\tPunto|\u2022 Punto a mano \u2714 fatto|Fine"_qs);
    // No character may remain in the private-use range U+E000 to U+F8FF.
    for (QChar c : document.toPlainText())
        QVERIFY2(c.unicode() < 0xE000 || c.unicode() > 0xF8FF, qPrintable(QString::number(c.unicode(), 16)));
}

void TestRtfReader::libreOfficeNumberedHeadings()
{
    QTextDocument document;
    QVERIFY(RtfReader::readFile(fixture("numbered-headings.rtf"), document));
    // The headings' numbering shows nothing, so headings read bare, while the list items get a
    // bullet and a tab.
    QCOMPARE(blocks(document, false), u"Regole del diploma|Testo delle regole.|Punti|\u2022\tuno|\u2022\tdue"_qs);
    // Only the two headings are bold.
    QCOMPARE(runs(document, isBold), QStringLiteral("Regole del diploma|Punti"));
}

void TestRtfReader::pictures_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QByteArray>("size");
    QTest::addColumn<QSizeF>("shown");
    QTest::newRow("PNG at its own size") << QByteArray("PNG") << QByteArray("pngblip") << QByteArray() << QSizeF(3, 2);
    QTest::newRow("JPEG at the goal size")
        << QByteArray("JPEG") << QByteArray("jpegblip") << QByteArray("\\picwgoal1500\\pichgoal750") << QSizeF(100, 50);
    QTest::newRow("goal scaled") << QByteArray("PNG") << QByteArray("pngblip")
                                 << QByteArray("\\picwgoal150\\pichgoal150\\picscalex200\\picscaley50") << QSizeF(20, 5);
}

void TestRtfReader::pictures()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, control);
    QFETCH(QByteArray, size);
    QFETCH(QSizeF, shown);
    // A 3 by 2 blue image is encoded in the row's format and hex-dumped into a \pict group after
    // the size controls.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(image.save(&buffer, format.constData()));
    const QByteArray rtf = "{\\rtf1 a{\\pict\\" + control + size + "\n" + bytes.toHex() + "}b}";

    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, document));
    // The picture takes one object-replacement character between a and b.
    QCOMPARE(document.toPlainText(), QString(u"a\uFFFCb"_qs));
    QTextCursor cursor(&document);
    // Position 2 lies after that character, so charFormat returns the picture's format.
    cursor.setPosition(2);
    const QTextImageFormat picture = cursor.charFormat().toImageFormat();
    QVERIFY(picture.isValid());
    QCOMPARE(QSizeF(picture.width(), picture.height()), shown);
    // The stored resource keeps the source's 3 by 2 pixels whatever its displayed size.
    QCOMPARE(document.resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>().size(), QSize(3, 2));
}

QTEST_MAIN(TestRtfReader)
#include "TestRtfReader.moc"
