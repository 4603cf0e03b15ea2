/*
 * Checks the text and settings helpers behind the cluster window with data-driven QtTest cases.
 * ParseClusterText sorts node lines into spots, plain text or login prompts, and IsBandEnabled
 * reads a frequency against per-band checks. ClusterLineBuffer turns raw socket reads into whole
 * lines, ClusterSettings picks nodes, reads ports and encodes the band filter, and SpotListModel
 * keeps a capped list with the newest spot first. Each _data slot builds a table, and QtTest runs
 * the matching slot once per row. The rows share only the constant lines in the anonymous
 * namespace, which the parse, spotTexts and lineBuffer tests reuse.
 */
#include "ClusterLineBuffer.h"
#include "ClusterSettings.h"
#include "ClusterText.h"
#include "LanguageText.h"
#include "SpotListModel.h"

#include <QtTest>

// What a node sends, as lines and spots, and the pieces of the client's settings.

Q_DECLARE_METATYPE(ClusterLine::Kind)

namespace {

// Lines as nodes send them: the spotter padded to seven characters with its ":", the
// frequency right-aligned in eleven, the DX call from column 27, the comment from 40, the time
// from 71.
const QString W3lpl = QStringLiteral("DX de W3LPL:     14025.0  JA1ABC       CW 599 TNX QSO                 1234Z FN20");
// The DX call fills eleven characters and the comment holds double quotes, which the parse row
// expects to come back as blanks.
const QString Portable = QStringLiteral("DX de IK1ABC:     7012.5  OE/IK1ABC/P  LB0001 \"Abbazia\" SSB           0905Z");
// A spot with nothing in the comment columns, on a frequency in the 160 m band.
const QString TopBand = QStringLiteral("DX de K1TT:       1840.0  9A1AA                                       2359Z");
// Colon at 12, the frequency within 13 to 23.
const QString Aligned = QStringLiteral("DX de IK1AB:    14025.5   IK2XYZ       LB0001 abbey                   1234");

// BandChecks supports fill, so every entry starts true; tests switch single indices off from this
// start.
BandChecks allOn()
{
    BandChecks checks;
    checks.fill(true);
    return checks;
}

} // namespace

// Each _data slot gives the rows for the slot of the same name without the suffix.
class TestClusterText : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void spotTexts();
    void bandFilter_data();
    void bandFilter();
    void lineBuffer_data();
    void lineBuffer();
    void chooseNode_data();
    void chooseNode();
    void ports_data();
    void ports();
    void filterText();
    void spotListNewestFirstWithCap();
};

void TestClusterText::parse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<ClusterLine::Kind>("kind");
    QTest::addColumn<QStringList>("fields"); // spotter, frequency, DX call, comment, time

    using K = ClusterLine::Kind;
    // The time keeps only its digits: the trailing Z of the node's text is not part of the field.
    QTest::newRow("aligned columns") << Aligned << K::Spot
                                     << QStringList{"IK1AB", "14025.5", "IK2XYZ", "LB0001 abbey", "1234"};
    // The final 0 of the frequency sits in column 24, one past the 13-to-23 window of the aligned
    // line, yet the whole number comes back.
    QTest::newRow("last digit past the window") << W3lpl << K::Spot
                                                << QStringList{"W3LPL", "14025.0", "JA1ABC", "CW 599 TNX QSO", "1234"};
    // Each double quote becomes a blank, so the single blanks next to the quotes grow to two, and
    // a call of eleven characters is kept whole.
    QTest::newRow("quotes and an eleven-character call")
        << Portable << K::Spot << QStringList{"IK1ABC", "7012.5", "OE/IK1ABC/P", "LB0001  Abbazia  SSB", "0905"};
    QTest::newRow("empty comment") << TopBand << K::Spot << QStringList{"K1TT", "1840.0", "9A1AA", "", "2359"};
    // Fields the line does not reach come back empty rather than making the line plain text.
    QTest::newRow("short line") << "DX de K1AB: 14025" << K::Spot << QStringList{"K1AB", "14025", "", "", ""};
    // Without a number, the whole rest after the colon lands in the frequency field.
    QTest::newRow("no number after the colon")
        << "DX de K1AB: QRT now" << K::Spot << QStringList{"K1AB", "QRT now", "", "", ""};
    // A line that starts as a spot stays a spot even when its comment holds the "call:" that marks
    // a login prompt.
    QTest::newRow("spot mentioning call: is no prompt")
        << "DX de K1AB:      14025.0  JA1ABC       your call: please              1234Z" << K::Spot
        << QStringList{"K1AB", "14025.0", "JA1ABC", "your call: please", "1234"};
    // The colon after the spotter is required; without it the line is plain text.
    QTest::newRow("DX de without a colon") << "DX de K1ABC 14025.0 JA1ABC" << K::Text << QStringList();
    // Other "de" lines such as propagation reports and announcements are plain text, not spots.
    QTest::newRow("WWV") << "WWV de W0MU <18>:   SFI=148, A=5, K=1, No Storms -> No Storms" << K::Text
                         << QStringList();
    QTest::newRow("announce") << "To ALL de IK1ABC: LB0001 on the air Sunday" << K::Text << QStringList();
    // The "DX de" prefix is matched with its case.
    QTest::newRow("lower-case dx de") << "dx de K1AB:     14025.0  JA1ABC" << K::Text << QStringList();
    // Lines ending in "login:" or "call:" count as prompts, matched with their case, so "Login:"
    // is plain text.
    QTest::newRow("login prompt") << "login: " << K::LoginPrompt << QStringList();
    QTest::newRow("call prompt") << "Please enter your call: " << K::LoginPrompt << QStringList();
    QTest::newRow("prompt case matters") << "Login:" << K::Text << QStringList();
}

void TestClusterText::parse()
{
    QFETCH(QString, line);
    QFETCH(ClusterLine::Kind, kind);
    QFETCH(QStringList, fields);
    // The fields column is empty for the rows that are not spots and is only compared when the
    // line is one.
    const ClusterLine parsed = ParseClusterText(line);
    QCOMPARE(parsed.kind, kind);
    if (kind == ClusterLine::Kind::Spot) {
        const DxSpot& s = parsed.spot;
        // The order here matches the column header: spotter, frequency, DX call, comment, time.
        QCOMPARE((QStringList{s.spotter, s.frequency, s.dxCall, s.comment, s.time}), fields);
    }
}

void TestClusterText::spotTexts()
{
    const DxSpot spot = ParseClusterText(Aligned).spot;
    // The four-digit time "1234" is shown in the list as hours and minutes split by a dot.
    QCOMPARE(SpotListTime(spot.time), QStringLiteral("12.34"));
    // The status text takes the call and frequency from the spot and writes the time as "12:34
    // UTC" in angle brackets.
    QCOMPARE(SpotStatusText(spot), QStringLiteral("DX - IK2XYZ at 14025.5 kHz <12:34 UTC>"));
}

void TestClusterText::bandFilter_data()
{
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<int>("bandOff"); // -1: every band on
    QTest::addColumn<bool>("enabled");

    // Band limits are inclusive: 1830 and 21450 pass, while 1810, 3850 and 21450.1 fall outside
    // every band.
    QTest::newRow("160 m") << "1840" << -1 << true;
    QTest::newRow("160 m lower edge") << "1830" << -1 << true;
    QTest::newRow("below 160 m") << "1810" << -1 << false;
    QTest::newRow("above 80 m") << "3850" << -1 << false;
    QTest::newRow("20 m on") << "14025.0" << -1 << true;
    // Index 4 is the band holding 14025 kHz, so turning it off hides the spot; turning off index 0
    // leaves it shown.
    QTest::newRow("20 m off") << "14025.0" << 4 << false;
    QTest::newRow("another band off") << "14025.0" << 0 << true;
    QTest::newRow("upper edge 15 m") << "21450" << -1 << true;
    QTest::newRow("just above 15 m") << "21450.1" << -1 << false;
    // Index 11 is the band holding 432100 kHz.
    QTest::newRow("70 cm off") << "432100" << 11 << false;
    // Blanks inside the number are skipped, so " 7 050.5" reads as 7050.5.
    QTest::newRow("blanks skipped") << " 7 050.5" << -1 << true;
    // Reading stops at the first letter, so "7050kHz" reads as 7050.
    QTest::newRow("stops at a letter") << "7050kHz" << -1 << true;
    // Text with no digits gives false whatever the checks say.
    QTest::newRow("empty") << "" << -1 << false;
    QTest::newRow("no number") << "QRT" << -1 << false;
}

void TestClusterText::bandFilter()
{
    QFETCH(QString, frequency);
    QFETCH(int, bandOff);
    QFETCH(bool, enabled);
    BandChecks checks = allOn();
    // A bandOff of -1 leaves every band on.
    if (bandOff >= 0)
        checks[bandOff] = false;
    QCOMPARE(IsBandEnabled(frequency, checks), enabled);
}

void TestClusterText::lineBuffer_data()
{
    // The reads go into one buffer in order; lines collects what every read returns and pending is
    // what is left at the end.
    QTest::addColumn<QByteArrayList>("reads");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("pending");

    QTest::newRow("one line") << QByteArrayList{"Hello\r\n"} << QStringList{"Hello"} << "";
    QTest::newRow("burst of spots")
        << QByteArrayList{(W3lpl + "\r\n" + Portable + "\r\n" + TopBand + "\r\n").toLatin1()}
        << QStringList{W3lpl, Portable, TopBand} << "";
    // The first read has no line end and is kept; the second completes it, and "next" waits for
    // its own end.
    QTest::newRow("line split over two reads")
        << QByteArrayList{"DX de W3LPL:     140", "25.0  JA1ABC\r\nnext"}
        << QStringList{"DX de W3LPL:     14025.0  JA1ABC"} << "next";
    // A CR at the end of one read and the LF at the start of the next make one line end, not an
    // empty line between.
    QTest::newRow("CR LF split") << QByteArrayList{"abc\r", "\ndef\n"} << QStringList{"abc", "def"} << "";
    QTest::newRow("CR alone ends lines")
        << QByteArrayList{(W3lpl + "\r" + Portable + "\r" + TopBand + "\r").toLatin1()}
        << QStringList{W3lpl, Portable, TopBand} << "";
    // The explicit length of 10 keeps the NUL bytes that a plain literal would cut off.
    QTest::newRow("CR NUL ends lines") << QByteArrayList{QByteArray("one\r\0two\r\0", 10)} << QStringList{"one", "two"}
                                       << "";
    QTest::newRow("CR NUL split over reads")
        << QByteArrayList{"one\r", QByteArray("\0two\r", 5), QByteArray("\0", 1)} << QStringList{"one", "two"} << "";
    // Two LFs in a row give an empty line, and text after the last LF stays pending.
    QTest::newRow("LF alone") << QByteArrayList{"one\ntwo\n\nthree"} << QStringList{"one", "two", ""} << "three";
    // After a lone CR the next read starts a new line instead of waiting for an LF.
    QTest::newRow("CR then a line") << QByteArrayList{"one\r", "two\r\n"} << QStringList{"one", "two"} << "";
    // BEL characters are dropped and CR CR LF closes one line; the following CR LF gives one empty
    // line.
    QTest::newRow("CR and BEL around") << QByteArrayList{"\a\aWelcome\r\r\n\r\n"} << QStringList{"Welcome", ""}
                                       << "";
    // Text left after the last line end that ends as a prompt is delivered at once instead of
    // waiting.
    QTest::newRow("prompt without line end")
        << QByteArrayList{"Welcome\r\nlogin: "} << QStringList{"Welcome", "login: "} << "";
    // A prompt that only becomes whole on the second read is delivered once; the CR LF after it
    // then closes an empty line, not a second copy of the prompt.
    QTest::newRow("prompt in two reads, given once")
        << QByteArrayList{"log", "in: ", "\r\n"} << QStringList{"login: ", ""} << "";
    // Text holding "call:" but not ending with it is not delivered as a prompt and stays pending.
    QTest::newRow("unfinished spot waits")
        << QByteArrayList{"DX de K1AB: 14025 call: x"} << QStringList() << "DX de K1AB: 14025 call: x";
    // Bytes are decoded as Windows-1252, so 0xE9 and 0x80 come out as é and €.
    QTest::newRow("Windows-1252") << QByteArrayList{"Caf\xe9 \x80\n"} << QStringList{QStringLiteral("Café €")}
                                  << "";
    // 600 bytes before the line end come back cut to MaxLineLength characters.
    QTest::newRow("long line cut") << QByteArrayList{QByteArray(600, 'a') + "\n"}
                                   << QStringList{QString(ClusterLineBuffer::MaxLineLength, QLatin1Char('a'))}
                                   << "";
    // When MaxPendingBytes arrive with no line end, they are given out as one line cut to
    // MaxLineLength, and the next read starts a fresh line.
    QTest::newRow("no line end at all")
        << QByteArrayList{QByteArray(ClusterLineBuffer::MaxPendingBytes, 'x'), "yz"}
        << QStringList{QString(ClusterLineBuffer::MaxLineLength, QLatin1Char('x'))} << "yz";
}

void TestClusterText::lineBuffer()
{
    QFETCH(QByteArrayList, reads);
    QFETCH(QStringList, lines);
    QFETCH(QString, pending);
    ClusterLineBuffer buffer;
    QStringList got;
    for (const QByteArray& read : reads)
        got += buffer.take(read);
    QCOMPARE(got, lines);
    QCOMPARE(buffer.pending(), pending);
}

void TestClusterText::chooseNode_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("host"); // empty: none
    QTest::addColumn<int>("port");

    // An exact match on a call wins over an entry whose call only contains the text.
    QTest::newRow("its own entry, not the longer call") << "IK1X" << "a.example" << 7300;
    QTest::newRow("the longer call") << "IK1X-1" << "b.example" << 7301;
    // Blanks around the chosen text and around each part of an entry are trimmed.
    QTest::newRow("blanks trimmed") << " IK2Y " << "c.example" << 8000;
    // When the text is only contained in several entries, the later match wins; the two-part
    // d.example entry is never the result in these rows.
    QTest::newRow("contained: the later entry") << "IK1" << "b.example" << 7301;
    // The text can also match part of a host.
    QTest::newRow("in a host") << "example" << "c.example" << 8000;
    QTest::newRow("unknown") << "ZZ9" << "" << 0;
    // Matching keeps case, so a lower-case call finds nothing.
    QTest::newRow("case matters") << "ik1x" << "" << 0;
}

void TestClusterText::chooseNode()
{
    QFETCH(QString, chosen);
    QFETCH(QString, host);
    QFETCH(int, port);
    // Entries are host, port and call joined by "!".
    const QStringList nodes = {"a.example!7300!IK1X", "b.example!7301!IK1X-1", "d.example!IK1X",
                               " c.example ! 8000 !IK2Y"};
    const auto node = ClusterSettings::ChooseNode(nodes, chosen);
    // A row expects a node exactly when its host column is not empty.
    QCOMPARE(node.has_value(), !host.isEmpty());
    if (node) {
        QCOMPARE(node->host, host);
        QCOMPARE(node->port, port);
    }
}

void TestClusterText::ports_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("valid");

    QTest::newRow("8000") << "8000" << 8000 << true;
    QTest::newRow("lowest") << "1" << 1 << true;
    QTest::newRow("highest") << "65535" << 65535 << true;
    // A leading blank is accepted.
    QTest::newRow("leading blank") << " 23" << 23 << true;
    QTest::newRow("zero") << "0" << 0 << false;
    // A number that fits in an int is returned as it is, even out of port range, and IsValidPort
    // then rejects it.
    QTest::newRow("too high") << "65536" << 65536 << false;
    // A number too large for an int, a sign, a fraction, letters or empty text all read as 0.
    QTest::newRow("far too high") << "99999999999" << 0 << false;
    QTest::newRow("negative") << "-1" << 0 << false;
    QTest::newRow("fraction") << "80.5" << 0 << false;
    QTest::newRow("letters") << "abc" << 0 << false;
    QTest::newRow("empty") << "" << 0 << false;
}

void TestClusterText::ports()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    QFETCH(bool, valid);
    QCOMPARE(ClusterSettings::ReadPort(text), port);
    // IsValidPort accepts 1 to 65535, so a 0 from ReadPort always counts as invalid.
    QCOMPARE(ClusterSettings::IsValidPort(ClusterSettings::ReadPort(text)), valid);
}

void TestClusterText::filterText()
{
    BandChecks checks = allOn();
    // The filter text is one "1" or "0" per band, joined by "|", in band order.
    QCOMPARE(ClusterSettings::FilterText(checks), QStringLiteral("1|1|1|1|1|1|1|1|1|1|1|1"));
    // Index 4 and index 11 off give "0" in the fifth and last places.
    checks[4] = checks[11] = false;
    const QString text = ClusterSettings::FilterText(checks);
    QCOMPARE(text, QStringLiteral("1|1|1|1|0|1|1|1|1|1|1|0"));

    // Parsing gives one optional per band, which must give back the checks that made the text.
    const auto parsed = ClusterSettings::ParseFilterText(text);
    QVERIFY(parsed);
    for (int i = 0; i < BandCount; ++i)
        QCOMPARE((*parsed)[i], std::optional<bool>(checks[i]));

    // A part count other than twelve, or empty text, rejects the whole filter.
    QVERIFY(!ClusterSettings::ParseFilterText(QStringLiteral("0|0|0|0|0|0|0|0|0|0|0")));
    QVERIFY(!ClusterSettings::ParseFilterText(QStringLiteral("0|0|0|0|0|0|0|0|0|0|0|0|0")));
    QVERIFY(!ClusterSettings::ParseFilterText(QString()));
    // With twelve parts, a part that is not "0" or "1" only leaves that band without a value; "2"
    // does not count as on.
    const auto partly = ClusterSettings::ParseFilterText(QStringLiteral("0|x|0|0|0|0|0|0|0|0|0|2"));
    QVERIFY(partly);
    QCOMPARE((*partly)[0], std::optional<bool>(false));
    QCOMPARE((*partly)[1], std::nullopt);
    QCOMPARE((*partly)[11], std::nullopt);
}

void TestClusterText::spotListNewestFirstWithCap()
{
    // The program's English plural forms, which the program installs at its start.
    SetLanguageBase(LanguageBaseEnglish);
    // The model keeps at most three spots.
    SpotListModel model(3);
    auto spot = [](const char* call) {
        DxSpot s;
        s.dxCall = QString::fromLatin1(call);
        s.time = QStringLiteral("1234");
        return s;
    };
    auto calls = [&model] {
        QStringList list;
        for (int row = 0; row < model.rowCount(); ++row)
            list += model.index(row, SpotListModel::Call).data().toString();
        return list;
    };
    model.addSpots({spot("A"), spot("B")});
    // Within one batch the later spot goes on top, so A then B shows as B, A.
    QCOMPARE(calls(), (QStringList{"B", "A"}));
    QCOMPARE(model.countText(), QStringLiteral("Spots: 2"));
    // The UTC column uses the same dot form as SpotListTime.
    QCOMPARE(model.index(0, SpotListModel::Utc).data().toString(), QStringLiteral("12.34"));
    model.addSpots({spot("C"), spot("D")});
    QCOMPARE(calls(), (QStringList{"D", "C", "B"}));
    // Four spots against a cap of three drop the oldest, A, and the count text reports that one
    // drop.
    QCOMPARE(model.countText(), QStringLiteral("Spots: 3, the newest; 1 older one was dropped (the list keeps 3)"));
    model.addSpots({spot("E"), spot("F"), spot("G"), spot("H")});
    QCOMPARE(calls(), (QStringList{"H", "G", "F"}));
    // B, C and D from the list, E that never made it in.
    QCOMPARE(model.dropped(), 5);
    // clear empties the rows, and the count text goes back to zero.
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.countText(), QStringLiteral("Spots: 0"));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Frequency (Khz)"));
}

// Runs without a GUI application, since these helpers need no widgets.
QTEST_GUILESS_MAIN(TestClusterText)
#include "TestClusterText.moc"
