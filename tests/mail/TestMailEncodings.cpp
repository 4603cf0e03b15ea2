/*
 * Checks the mail encoding helpers against fixed examples and, where one exists, against Python's
 * standard library. It covers base64 bodies and login lines, base64 decoding, encoded header words
 * and header parameters, single uuencoded lines, and the SMTP body preparation that evens out line
 * ends, stuffs leading dots and cuts long lines. Each data-driven slot reads the rows of its
 * `_data` twin through QFETCH. The Python checks send JSON or plain text to a child interpreter
 * through RunPythonJson or RunPython and compare the answers position by position, so inputs and
 * outputs must stay in the same order. Random inputs come from seeded generators, so every run
 * sends the same bytes.
 */
#include "MailEncodings.h"
#include "PythonReference.h"
#include "Windows1252.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

// Qt Test runs each private slot as a test function, and a slot named X_data supplies the rows
// that slot X then runs once each.
class TestMailEncodings : public QObject {
    Q_OBJECT
private slots:
    void base64MatchesPython();
    void base64Lines_data();
    void base64Lines();
    void base64StringAndLoginLine();
    void decode_data();
    void decode();
    void headerText_data();
    void headerText();
    void headerTextDecodesInPython();
    void headerParameterDecodesInPython();
    void uuencode_data();
    void uuencode();
    void uuencodeDecodesInPython();
    void prepareMessage_data();
    void prepareMessage();
    void prepareLongLines();
    void prepareLongUtf8Lines_data();
    void prepareLongUtf8Lines();
};

namespace {

// The same size and seed always give the same bytes, which keeps the Python comparisons
// repeatable; bounded(256) yields 0 to 255, so every byte value can occur.
QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

} // namespace

void TestMailEncodings::base64MatchesPython()
{
    // Python's encodebytes writes lines of 76 with LF; ours end with CR LF.
    const QList<int> sizes = {1, 2, 3, 4, 56, 57, 58, 113, 114, 115, 1000, 11400, 11401};
    // The sizes sit on either side of line boundaries. 57 bytes make exactly one 76-character line
    // (57 / 3 * 4 = 76), 114 make two, 11400 make 200, and the neighbours of each test a short or
    // padded last line.
    QJsonArray inputs;
    QList<QByteArray> ours;
    for (int size : sizes) {
        // Each size doubles as its own seed, so no two inputs share a byte pattern by accident.
        const QByteArray bytes = randomBytes(size, quint32(size));
        // Bytes travel to Python as hex because a JSON string carries text, not raw bytes.
        inputs.append(QString::fromLatin1(bytes.toHex()));
        ours << Base64EncodeBytes(bytes);
    }
    // encodebytes ends every line with LF, the last one included; swapping LF for CR LF gives the
    // line form that Base64EncodeBytes is expected to match.
    const QJsonDocument reference = RunPythonJson(QStringLiteral(
        "import base64, json, sys\n"
        "data = json.load(sys.stdin)\n"
        "print(json.dumps([base64.encodebytes(bytes.fromhex(h)).decode().replace('\\n', '\\r\\n') for h in data]))\n"),
        QJsonDocument(inputs));
    // The count is checked first so that the indexing below stays inside the reference array.
    QCOMPARE(reference.array().size(), sizes.size());
    for (int i = 0; i < sizes.size(); ++i)
        QCOMPARE(ours[i], reference.array()[i].toString().toLatin1());
}

// 58 bytes leave one byte after a full line of 57, and that byte encodes to four characters with
// two "=". Two leftover bytes take a single "=", and every output still ends with CR LF.
void TestMailEncodings::base64Lines_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("lineLengths");
    QTest::addColumn<QByteArray>("ending");
    QTest::newRow("57 bytes fill one line") << 57 << QList<int>{76} << QByteArray("\r\n");
    QTest::newRow("58 bytes add a padded short line") << 58 << QList<int>{76, 4} << QByteArray("==\r\n");
    QTest::newRow("one byte") << 1 << QList<int>{4} << QByteArray("==\r\n");
    QTest::newRow("two bytes") << 2 << QList<int>{4} << QByteArray("=\r\n");
}

void TestMailEncodings::base64Lines()
{
    QFETCH(int, size);
    QFETCH(QList<int>, lineLengths);
    QFETCH(QByteArray, ending);
    // Every byte is 'x', so only the size decides the line layout.
    const QByteArray out = Base64EncodeBytes(QByteArray(size, 'x'));
    QVERIFY(out.endsWith(ending));
    QList<int> lengths;
    // chopped(2) drops the final CR LF so that split yields no empty piece at the end. A trailing
    // CR is not counted, so each length is base64 characters only.
    for (const QByteArray& line : out.chopped(2).split('\n'))
        lengths << int(line.endsWith('\r') ? line.size() - 1 : line.size());
    QCOMPARE(lengths, lineLengths);
}

// An empty string gives an empty result with no CR LF. Non-empty text is encoded from its UTF-8
// bytes: ä takes two bytes and € takes three.
void TestMailEncodings::base64StringAndLoginLine()
{
    QCOMPARE(Base64EncodeString(QString()), QString());
    // A login credential goes out as UTF-8, on one line ended by CR LF, however long it is.
    QCOMPARE(Base64EncodeString(QStringLiteral("Città")), QStringLiteral("Q2l0dMOg\r\n"));
    QCOMPARE(QByteArray::fromBase64(Base64EncodeString(QStringLiteral("pä€")).toLatin1()),
             QByteArray("p\xc3\xa4\xe2\x82\xac"));
    // 200 bytes make 67 groups, or 268 characters, far more than a 76-character body line. The
    // checks still expect a single line with exactly one CR and one LF.
    const QString longSecret(200, QLatin1Char('s'));
    const QString line = Base64EncodeString(longSecret);
    QVERIFY(line.endsWith(QLatin1String("\r\n")));
    QCOMPARE(line.count(QLatin1Char('\n')), 1);
    QCOMPARE(line.count(QLatin1Char('\r')), 1);
    QCOMPARE(QByteArray::fromBase64(line.toLatin1()), QByteArray(200, 's'));
}

// The rows show how DecodeBase64String behaves. A "=" ends its group of four, whatever follows
// inside that group is skipped, and reading resumes at the next group, so "YQ==YmM=" gives "abc".
// Any character outside the alphabet makes the whole result empty, even after valid groups; so do
// a blank, CR LF and any non-ASCII character. Each decoded byte becomes one character of the
// result.
void TestMailEncodings::decode_data()
{
    QTest::addColumn<QString>("base64");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "VXNlcm5hbWU6" << "Username:";
    QTest::newRow("one padded") << "UGFzc3dvcmQ6" << "Password:";
    QTest::newRow("two texts joined, each padded") << "YQ==YmM=" << "abc";
    QTest::newRow("accented") << "Q2l0dOA=" << "Città";
    QTest::newRow("followed by CR LF") << "VXNlcm5hbWU6\r\n" << "";
    QTest::newRow("holding a blank") << "VXNl cm5h" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("rest of a group behind = not read") << "YQ=!YmM=" << "abc";
    QTest::newRow("outside the alphabet after good groups") << "YWJjZGVm!A==" << "";
    QTest::newRow("beyond Latin-1") << "VXNl\u0141m5h" << "";
    QTest::newRow("Latin-1 letter") << "VXNl\u00e9m5h" << "";
    // A lone character before the padding completes no byte, so only the first group's three bytes
    // remain.
    QTest::newRow("one character before =") << "YWJjZ===" << "abc";
    QTest::newRow("padding alone") << "====" << "";
    // Case matters in base64, so lower-case input decodes without error to different bytes; the
    // expected text holds one character for each of the nine bytes.
    QTest::newRow("lower case is other bytes, no error")
        << "vxnlcm5hbwu6" << QString::fromUtf16(u"\u00bf\u0019\u00e5rnao\u000b\u00ba");
}

void TestMailEncodings::decode()
{
    QFETCH(QString, base64);
    QFETCH(QString, text);
    QCOMPARE(DecodeBase64String(base64), text);
}

// With quote true, plain text is wrapped in double quotes, and any '"' or '\' inside gets a
// backslash. With quote false, plain text comes back unchanged, tabs included. Non-ASCII text that
// windows-1252 can hold becomes one base64 encoded word with that label and is never quoted. Text
// beyond that code page is encoded from UTF-8, so no character is replaced by "?".
void TestMailEncodings::headerText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("quote");
    QTest::addColumn<QString>("header");
    QTest::newRow("plain, quoted") << "ZOL Award Manager" << true << "\"ZOL Award Manager\"";
    QTest::newRow("plain, not quoted") << "ZOL Adif Log File of N0CALL" << false << "ZOL Adif Log File of N0CALL";
    QTest::newRow("quote inside is escaped") << "Joe \"DX\" Smith" << true << "\"Joe \\\"DX\\\" Smith\"";
    QTest::newRow("backslash inside is escaped") << "a\\b" << true << "\"a\\\\b\"";
    QTest::newRow("accented: one encoded word, never quoted") << "Città" << true << "=?windows-1252?B?Q2l0dOA=?=";
    QTest::newRow("control characters need no encoding") << "a\tb" << false << "a\tb";
    QTest::newRow("outside the code page: a UTF-8 word, no \"?\"") << "Ωμέγα" << true << "=?utf-8?B?zqnOvM6tzrPOsQ==?=";
}

void TestMailEncodings::headerText()
{
    QFETCH(QString, text);
    QFETCH(bool, quote);
    QFETCH(QString, header);
    QCOMPARE(EncodeHeaderText(text, quote), header);
}

// The word sizes work out as follows. 42 windows-1252 bytes encode to 56 base64 characters, and
// "=?windows-1252?B?" (17) plus 56 plus "?=" (2) gives 75, the largest length checked below.
void TestMailEncodings::headerTextDecodesInPython()
{
    // 42 characters per word: 84 characters give two words, 85 three.
    const QString eightyFour = QStringLiteral("è") + QString(83, QLatin1Char('x'));
    const QString eightyFive = eightyFour + QLatin1Char('y');
    // "€" is byte 0x80 in the words: only the windows-1252 label reads it back as "€".
    const QStringList texts = {QStringLiteral("Città"), QStringLiteral("5 € a QSL"), eightyFour, eightyFive,
                               QStringLiteral("Ünïcödé ädrëss wïth ä löng nämé thät néëds twö wörds"),
                               // UTF-8 words: four-byte characters never cut between two words.
                               QStringLiteral("Ωμέγα 5 € 日本語のメール ") + QString(30, QChar(0x00e8)) + QStringLiteral("🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉"),
                               QStringLiteral("x🎉") + QString(43, QLatin1Char('y')) + QStringLiteral("🎉z")};
    // The headers are encoded once with quoting on and sent to Python in the same order as texts.
    QJsonArray headers;
    for (const QString& text : texts)
        headers.append(EncodeHeaderText(text, true));
    // 84 characters fill exactly two 42-byte words; the 85th starts a third.
    QCOMPARE(EncodeHeaderText(eightyFour, true).count(QStringLiteral("=?windows-1252?B?")), 2);
    QCOMPARE(EncodeHeaderText(eightyFive, true).count(QStringLiteral("=?windows-1252?B?")), 3);
    for (const QString& text : texts) {
        // Encoded words are folded onto separate lines joined by CR LF TAB, so splitting on that
        // sequence yields one word per piece.
        for (const QString& word : EncodeHeaderText(text, true).split(QStringLiteral("\r\n\t")))
            QVERIFY2(word.size() <= 75, qPrintable(word));
    }

    // decode_header splits the header into its words and their charsets, and make_header joins
    // them back into text. A match with the original shows that each charset label reads its bytes
    // correctly and that no character was cut between words.
    const QJsonDocument decoded = RunPythonJson(QStringLiteral(
        "import email.header, json, sys\n"
        "out = []\n"
        "for h in json.load(sys.stdin):\n"
        "    out.append(str(email.header.make_header(email.header.decode_header(h))))\n"
        "print(json.dumps(out))\n"),
        QJsonDocument(headers));
    QCOMPARE(decoded.array().size(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(decoded.array()[i].toString(), texts[i]);
}

void TestMailEncodings::headerParameterDecodesInPython()
{
    // The names cover a plain file name, an accented one, a quote, a backslash with a semicolon,
    // and a CR LF inside the name.
    const QStringList names = {QStringLiteral("IK2ABC_ZOLH.ADI"), QStringLiteral("Città log.adi"),
                               QStringLiteral("say \"hi\".adi"), QStringLiteral("back\\slash;semi.adi"),
                               QStringLiteral("line\r\nbreak.adi")};
    // A plain ASCII name becomes a simple quoted parameter.
    QCOMPARE(EncodeHeaderParameter(QStringLiteral("filename"), names[0]), QStringLiteral("filename=\"IK2ABC_ZOLH.ADI\""));
    QJsonArray headers;
    for (const QString& name : names)
        headers.append(QStringLiteral("Content-Disposition: attachment;\r\n\t")
                       + EncodeHeaderParameter(QStringLiteral("filename"), name) + QStringLiteral("\r\n\r\n"));
    const QJsonDocument decoded = RunPythonJson(QStringLiteral(
        "import email, email.policy, json, sys\n"
        "print(json.dumps([email.message_from_string(h, policy=email.policy.default).get_filename() for h in json.load(sys.stdin)]))\n"),
        QJsonDocument(headers));
    QCOMPARE(decoded.array().size(), names.size());
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(decoded.array()[i].toString(), names[i]);
}

// The first character carries the byte count as 32 plus n: 3 gives '#', 2 gives '"', 1 gives '!'.
// A count of zero and a 6-bit group of zero are both written as a backtick. A short input is
// padded to three bytes, so "ab" still gives four characters after the count. A 64-byte input is
// expected to give an empty result.
void TestMailEncodings::uuencode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("three letters") << QByteArray("abc") << QByteArray("#86)C");
    QTest::newRow("two letters") << QByteArray("ab") << QByteArray("\"86(=");
    QTest::newRow("one letter") << QByteArray("a") << QByteArray("!80==");
    QTest::newRow("nothing") << QByteArray() << QByteArray("`");
    QTest::newRow("zero bits are a backtick") << QByteArray(3, '\0') << QByteArray("#````");
    QTest::newRow("64 bytes are too many") << QByteArray(64, 'x') << QByteArray();
}

void TestMailEncodings::uuencode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, line);
    QCOMPARE(UUEncodeLine(bytes), line);
}

void TestMailEncodings::uuencodeDecodesInPython()
{
    // 45 bytes make 15 groups of four characters; with the count character that gives 61, and the
    // count is 32 + 45 = 77, 'M'. 63 bytes give 32 + 63 = 95, '_'.
    const QByteArray full = randomBytes(45, 7);
    const QByteArray longest = randomBytes(63, 8);
    QCOMPARE(UUEncodeLine(full).size(), 61);
    QCOMPARE(UUEncodeLine(full).at(0), 'M');
    QCOMPARE(UUEncodeLine(longest).at(0), '_');
    // Python's split() breaks on any whitespace, and a2b_uu decodes one line at a time; each
    // result is written back as hex, one per line.
    const QByteArray decoded = RunPython(QStringLiteral(
        "import binascii, sys\n"
        "for line in sys.stdin.read().split():\n"
        "    print(binascii.a2b_uu(line).hex())\n"),
        UUEncodeLine(full) + "\n" + UUEncodeLine(longest) + "\n" + UUEncodeLine("abc") + "\n");
    // value(i) returns an empty array when Python printed fewer lines, so a missing line fails the
    // comparison instead of indexing out of range.
    QCOMPARE(decoded.split('\n').value(0), full.toHex());
    QCOMPARE(decoded.split('\n').value(1), longest.toHex());
    QCOMPARE(decoded.split('\n').value(2), QByteArray("abc").toHex());
}

// A lone LF or a lone CR becomes CR LF, and CR LF stays as it is. Every line that starts with "."
// gets one more dot, so a line holding only "." can no longer end the data. Nothing is appended at
// the end: empty stays empty, and one line gets no CR LF.
void TestMailEncodings::prepareMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prepared");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("one line") << "73 de IK2ABC" << "73 de IK2ABC";
    QTest::newRow("CR LF kept") << "a\r\nb" << "a\r\nb";
    QTest::newRow("lone LF becomes CR LF") << "a\nb\n" << "a\r\nb\r\n";
    QTest::newRow("lone CR becomes CR LF") << "a\rb" << "a\r\nb";
    QTest::newRow("mixed line ends") << "a\r\nb\nc\rd" << "a\r\nb\r\nc\r\nd";
    QTest::newRow("a full stop alone") << "." << "..";
    QTest::newRow("two full stops") << "a\n.." << "a\r\n...";
    QTest::newRow("every dotted line") << ".a\r\n.b" << "..a\r\n..b";
    QTest::newRow("a dot inside a line stays") << "a.b" << "a.b";
    QTest::newRow("CR LF dot CR LF ends no data") << "x\r\n.\r\ny" << "x\r\n..\r\ny";
}

void TestMailEncodings::prepareMessage()
{
    QFETCH(QString, text);
    QFETCH(QString, prepared);
    QCOMPARE(PrepareMessageText(text), prepared);
}

// 2000 characters with no blank split as 998 + 998 + 4.
void TestMailEncodings::prepareLongLines()
{
    // No blank: cut at 998.
    QStringList lines = PrepareMessageText(QString(2000, QLatin1Char('x'))).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].size(), 998);
    QCOMPARE(lines[1].size(), 998);
    QCOMPARE(lines[2].size(), 4);

    // With blanks: behind the last blank of each stretch of 998; a piece starting with "." is stuffed.
    const QString words = QString(900, QLatin1Char('a')) + QLatin1Char(' ') + QString(200, QLatin1Char('b'))
        + QLatin1Char(' ') + QStringLiteral(".dot");
    // The text is 1106 characters long. The last blank within the first 998 characters is the
    // 901st, so the first line keeps 900 'a' plus that blank. The 205-character rest starts with
    // 'b', so it is not stuffed, and the ".dot" inside it stays as it is.
    lines = PrepareMessageText(words).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QString(900, QLatin1Char('a')) + QLatin1Char(' '));
    QCOMPARE(lines[1], QString(200, QLatin1Char('b')) + QStringLiteral(" .dot"));

    const QString dotted = QString(998, QLatin1Char('x')) + QStringLiteral(".tail");
    lines = PrepareMessageText(dotted).split(QStringLiteral("\r\n"));
    // With no blank, the cut falls exactly at 998, which puts ".tail" first on the new line, where
    // it gets its extra dot.
    QCOMPARE(lines, (QStringList{QString(998, QLatin1Char('x')), QStringLiteral("..tail")}));
}

// A body that goes as UTF-8 is cut at 998 of its bytes, never inside a character, however
// many bytes its characters take; the pieces joined give the text back.
void TestMailEncodings::prepareLongUtf8Lines_data()
{
    // The first rows work out as follows. U+65E5 takes three UTF-8 bytes: 332 of them make 996
    // bytes, and one more would reach 999. The Greek pattern of five two-byte letters and a blank
    // is 6 characters and 11 bytes. 90 patterns make 540 characters and 990 bytes, and the next
    // blank would fall beyond byte 998, so the cut comes after the 540th character.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("firstLength");  // characters (UTF-16 units) of the first piece
    QTest::newRow("406 Japanese characters") << QString(406, QChar(0x65E5)) << 332;
    QString greek;
    while (greek.size() < 623)
        greek += QStringLiteral("\u03B1\u03B2\u03B3\u03B4\u03B5 ");
    QTest::newRow("623 Greek characters and blanks") << greek.left(623) << 540;
    QString faces;
    for (int i = 0; i < 300; ++i)
        faces += QString::fromUcs4(U"\U0001F600", 1);
    // U+1F600 takes four UTF-8 bytes and two UTF-16 units: 249 of them make 996 bytes, so the
    // first piece has 498 units.
    QTest::newRow("characters of four bytes") << faces << 2 * 249;
    // 332 three-byte characters plus "xx" fill exactly 998 bytes, so the "." opens the second
    // piece and is stuffed. The first piece has 334 characters.
    QTest::newRow("a dot that a cut puts first")
        << QString(332, QChar(0x65E5)) + QStringLiteral("xx.") + QString(333, QChar(0x65E5)) << 334;
}

void TestMailEncodings::prepareLongUtf8Lines()
{
    QFETCH(QString, line);
    QFETCH(int, firstLength);
    // Every row is longer than 998 UTF-8 bytes, so at least one cut must occur.
    const QStringList lines = PrepareMessageText(line).split(QStringLiteral("\r\n"));
    QVERIFY(lines.size() >= 2);
    QCOMPARE(int(lines[0].size()), firstLength);
    QString joined;
    for (const QString& piece : lines) {
        QVERIFY2(piece.toUtf8().size() <= 998, qPrintable(QString::number(piece.toUtf8().size())));
        // A piece that ends on a high surrogate or starts on a low one would mean a four-byte
        // character was split between lines.
        QVERIFY(!piece.at(piece.size() - 1).isHighSurrogate() && !piece.at(0).isLowSurrogate());
        // One stuffing dot is removed from any piece starting with "..", which rebuilds the
        // original line since none of these rows holds two dots together.
        joined += piece.startsWith(QLatin1String("..")) ? piece.mid(1) : piece;
    }
    QCOMPARE(joined, line);
}

// The class is declared in this .cpp with Q_OBJECT, so the moc output must be included here. The
// macro provides a main that runs the tests without a GUI.
QTEST_GUILESS_MAIN(TestMailEncodings)
#include "TestMailEncodings.moc"
