#include "XlsBook.h"

#include <QByteArray>
#include <QMap>
#include <QTest>

#include <cstring>

// Files here are built record by record, so that each case holds exactly the bytes it is
// about: what a writer may do that the fixtures of real writers do not show, and the damage
// that the reader must report rather than read past.
namespace {

void put16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF)).append(char(v >> 8));
}

void put32(QByteArray& b, quint32 v)
{
    put16(b, quint16(v & 0xFFFF));
    put16(b, quint16(v >> 16));
}

void set32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i));
}

QByteArray record(quint16 type, const QByteArray& body)
{
    QByteArray r;
    put16(r, type);
    put16(r, quint16(body.size()));
    return r + body;
}

QByteArray cellHead(quint16 row, quint16 column, quint16 xf = 15)
{
    QByteArray b;
    put16(b, row);
    put16(b, column);
    put16(b, xf);
    return b;
}

QByteArray number(quint16 row, quint16 column, double value)
{
    QByteArray b = cellHead(row, column);
    b.append(reinterpret_cast<const char*>(&value), 8);
    return record(0x0203, b);
}

// An 8-bit BIFF8 string with a 16-bit length.
QByteArray string16(const QByteArray& latin1)
{
    QByteArray b;
    put16(b, quint16(latin1.size()));
    b.append('\0');
    return b + latin1;
}

QByteArray label(quint16 row, quint16 column, const QByteArray& latin1)
{
    return record(0x0204, cellHead(row, column) + string16(latin1));
}

QByteArray labelSst(quint16 row, quint16 column, quint32 index)
{
    QByteArray b = cellHead(row, column);
    put32(b, index);
    return record(0x00FD, b);
}

QByteArray sst(const QByteArray& strings, quint32 count)
{
    QByteArray b;
    put32(b, count);
    put32(b, count);
    return record(0x00FC, b + strings);
}

QByteArray formulaText(quint16 row, quint16 column)
{
    QByteArray b = cellHead(row, column);
    b += QByteArray::fromHex("000000000000FFFF");  // the result: a text in the next record
    put16(b, 0);                                                            // options
    put32(b, 0);
    put16(b, 0);                                                            // no tokens
    return record(0x0006, b);
}

// A formula cell: its stored result (8 bytes), options and tokens.
QByteArray formula(quint16 row, quint16 column, const QByteArray& result, quint16 options, const QByteArray& tokens)
{
    QByteArray b = cellHead(row, column) + result;
    put16(b, options);
    put32(b, 0);
    put16(b, quint16(tokens.size()));
    return record(0x0006, b + tokens);
}

// A BIFF8 workbook stream: globals, one worksheet named S, then its cells.
QByteArray workbook(const QByteArray& globals, const QByteArray& cells, quint16 sheetType = 0,
                    quint16 version = 0x0600)
{
    QByteArray bof;
    put16(bof, version);
    put16(bof, 0x0005);
    bof += QByteArray(12, '\0');
    QByteArray sheet;
    put32(sheet, 0);
    sheet.append('\0').append(char(sheetType));
    sheet += version == 0x0600 ? QByteArray::fromHex("010053") : QByteArray::fromHex("0153");
    QByteArray head = record(0x0809, bof) + globals;
    const int sheetAt = head.size() + 4;
    head += record(0x0085, sheet) + record(0x000A, {});
    set32(head, sheetAt, quint32(head.size()));
    QByteArray sheetBof;
    put16(sheetBof, version);
    put16(sheetBof, 0x0010);
    sheetBof += QByteArray(12, '\0');
    return head + record(0x0809, sheetBof) + cells + record(0x000A, {});
}

// A compound file of 512-byte sectors: the allocation table, the directory, then the
// stream "Workbook", padded to leave the mini stream out.
QByteArray compound(QByteArray stream, const char* name = "Workbook")
{
    if (stream.size() < 4096)
        stream += QByteArray(4096 - stream.size(), '\0');
    const int sectors = (int(stream.size()) + 511) / 512;
    Q_ASSERT(sectors <= 120);
    QByteArray header = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(16, '\0');
    put16(header, 0x3E);
    put16(header, 3);
    put16(header, 0xFFFE);
    put16(header, 9);
    put16(header, 6);
    header += QByteArray(6, '\0');
    put32(header, 0);            // directory sectors (version 3)
    put32(header, 1);            // FAT sectors
    put32(header, 1);            // first directory sector
    put32(header, 0);
    put32(header, 4096);
    put32(header, 0xFFFFFFFE);   // no mini FAT
    put32(header, 0);
    put32(header, 0xFFFFFFFE);   // no DIFAT sectors
    put32(header, 0);
    put32(header, 0);            // the FAT is sector 0
    while (header.size() < 512)
        put32(header, 0xFFFFFFFF);

    QByteArray fat;
    put32(fat, 0xFFFFFFFD);
    put32(fat, 0xFFFFFFFE);
    for (int i = 0; i < sectors; ++i)
        put32(fat, i + 1 < sectors ? quint32(3 + i) : 0xFFFFFFFE);
    while (fat.size() < 512)
        put32(fat, 0xFFFFFFFF);

    const auto entry = [](const QString& entryName, int type, quint32 child, quint32 start, quint32 size) {
        QByteArray e;
        for (const QChar c : entryName)
            put16(e, c.unicode());
        e += QByteArray(64 - e.size(), '\0');
        put16(e, quint16(entryName.isEmpty() ? 0 : 2 * (entryName.size() + 1)));
        e.append(char(type)).append('\1');
        put32(e, 0xFFFFFFFF);
        put32(e, 0xFFFFFFFF);
        put32(e, child);
        e += QByteArray(36, '\0');
        put32(e, start);
        put32(e, size);
        put32(e, 0);
        return e;
    };
    QByteArray directory = entry("Root Entry", 5, 1, 0xFFFFFFFE, 0)
        + entry(QString::fromLatin1(name), 2, 0xFFFFFFFF, 2, quint32(stream.size()))
        + entry({}, 0, 0xFFFFFFFF, 0, 0) + entry({}, 0, 0xFFFFFFFF, 0, 0);
    stream += QByteArray(sectors * 512 - stream.size(), '\0');
    return header + fat + directory + stream;
}

struct Collect : kxls::Sink {
    bool date1904 = false;
    QStringList strings;
    QMap<QString, QString> cells;  // "row,column" -> kind:value
    void settings(bool d, const std::vector<std::pair<std::uint16_t, std::string>>&,
                  const std::vector<std::uint16_t>&) override
    {
        date1904 = d;
    }
    void sharedString(const std::string& s) override { strings << QString::fromStdString(s); }
    void put(std::uint16_t r, std::uint16_t c, const QString& v) { cells[QStringLiteral("%1,%2").arg(r).arg(c)] = v; }
    void number(std::uint16_t r, std::uint16_t c, double v, std::uint16_t) override { put(r, c, "n:" + QString::number(v, 'g', 15)); }
    void text(std::uint16_t r, std::uint16_t c, const std::string& s) override { put(r, c, "t:" + QString::fromStdString(s)); }
    void shared(std::uint16_t r, std::uint16_t c, std::uint32_t i) override { put(r, c, "s:" + strings.value(int(i))); }
    void boolean(std::uint16_t r, std::uint16_t c, bool v) override { put(r, c, v ? "b:1" : "b:0"); }
    void error(std::uint16_t r, std::uint16_t c, const char* e) override { put(r, c, QStringLiteral("e:") + e); }
    void sheetName(const std::string& s) override { sheet = QString::fromStdString(s); }
    void unreadFormula(std::uint16_t r, std::uint16_t c) override { put(r, c, "unread"); }
    void joinedFormula(std::uint16_t r, std::uint16_t c, const std::vector<kxls::JoinPart>& parts) override
    {
        QStringList pieces;
        for (const kxls::JoinPart& part : parts)
            pieces << (part.isCell ? QStringLiteral("[%1,%2]").arg(part.row).arg(part.column)
                                   : "'" + QString::fromStdString(part.text) + "'");
        put(r, c, "j:" + pieces.join('+'));
    }
    QString sheet;
    bool progress(std::uint64_t, std::uint64_t) override { return true; }
};

kxls::Result readBytes(const QByteArray& file, Collect& sink)
{
    kxls::MemorySource source(file.constData(), size_t(file.size()));
    return kxls::readWorkbook(source, sink);
}

} // namespace

Q_DECLARE_METATYPE(kxls::Result)

class TestXlsBook : public QObject {
    Q_OBJECT
private slots:
    void readsRecords_data();
    void readsRecords();
    void refuses_data();
    void refuses();
};

void TestXlsBook::readsRecords_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("cells");  // "row,column=kind:value", all there is

    QTest::newRow("empty texts are no cells")
        << compound(workbook(sst(string16("") + string16("A"), 2),
                             label(0, 0, "") + labelSst(0, 1, 0) + labelSst(0, 2, 1) + label(0, 3, "B")))
        << QStringList{"0,2=s:A", "0,3=t:B"};

    // A shared string cut by a CONTINUE record, whose option byte switches to 16 bits.
    const QByteArray wide = QByteArray::fromHex("01A903AC20");
    QTest::newRow("shared string across CONTINUE")
        << compound(workbook(sst(QByteArray::fromHex("0400") + QByteArray::fromHex("00") + "ab", 1)
                                 + record(0x003C, wide),
                             labelSst(3, 4, 0)))
        << QStringList{"3,4=s:abΩ€"};

    QByteArray rk;
    put16(rk, 1);
    put16(rk, 2);
    put16(rk, 15);
    put32(rk, (1234u << 2) | 2 | 1);     // 12.34 as an integer over 100
    put16(rk, 15);
    put32(rk, (quint32(-3) << 2) | 2);   // -3
    put16(rk, 3);
    QTest::newRow("MULRK") << compound(workbook({}, record(0x00BD, rk))) << QStringList{"1,2=n:12.34", "1,3=n:-3"};

    QTest::newRow("formula text result")
        << compound(workbook({}, formulaText(0, 0) + record(0x0207, string16("QX1ABC"))))
        << QStringList{"0,0=t:QX1ABC"};
    QTest::newRow("a text result that never came is unread")
        << compound(workbook({}, formulaText(0, 0) + number(0, 1, 5) + record(0x0207, string16("stray"))))
        << QStringList{"0,0=unread", "0,1=n:5"};

    QByteArray boolErr = cellHead(2, 0) + QByteArray::fromHex("0100");
    QByteArray errCell = cellHead(2, 1) + QByteArray::fromHex("2A01");
    // Formula results: a join of texts and cells is handed over as its pieces, a stored result
    // that cannot be the formula's as unread; what the tokens do not tell keeps its result.
    const QByteArray zero(8, '\0');
    const QByteArray qx = QByteArray::fromHex("17020051") + "X";          // "QX"
    const QByteArray a1 = QByteArray::fromHex("44000000C0");              // A1 (relative)
    const QByteArray five = QByteArray::fromHex("1E0500");                // 5
    QTest::newRow("formulas")
        << compound(workbook({}, formula(0, 1, zero, 0, qx + a1 + QByteArray::fromHex("08"))
                                     + formula(1, 1, zero, 0, qx + a1 + QByteArray::fromHex("42025001"))
                                     + formula(2, 1, zero, 0, qx + QByteArray::fromHex("417100"))
                                     + formula(3, 1, QByteArray::fromHex("030000000000FFFF"), 0, five + five + QByteArray::fromHex("03"))
                                     + formula(4, 1, QByteArray::fromHex("0000000000001440"), 0x0002, five)
                                     + formula(5, 1, QByteArray::fromHex("0000000000001440"), 0, five + QByteArray::fromHex("411800"))
                                     + formula(6, 1, zero, 0, a1)
                                     + formula(7, 1, QByteArray::fromHex("000000000000FFFF"), 0, qx + a1 + QByteArray::fromHex("08"))
                                     + record(0x0207, string16("QX1ABC"))))
        << QStringList{"0,1=j:'QX'+[0,0]", "1,1=j:'QX'+[0,0]", "2,1=unread", "3,1=unread", "4,1=unread", "5,1=n:5",
                       "6,1=j:[0,0]", "7,1=t:QX1ABC"};

    // A column filled down is a shared formula: each cell names the first cell of its range,
    // whose SHRFMLA record, after that first cell, holds tokens relative to the cell using them.
    const QByteArray left = QByteArray::fromHex("2C0000FFC0");             // the cell to the left
    const QByteArray slashP = QByteArray::fromHex("1702002F") + "P";      // "/P"
    const auto shrfmla = [](quint16 lastRow, const QByteArray& tokens) {
        QByteArray b;
        put16(b, 0);
        put16(b, lastRow);
        b += QByteArray::fromHex("01010003");
        put16(b, quint16(tokens.size()));
        return record(0x04BC, b + tokens);
    };
    const QByteArray exp = QByteArray::fromHex("0100000100");             // shared from B1
    const QByteArray textResult = QByteArray::fromHex("000000000000FFFF");
    const QByteArray emptyText = QByteArray::fromHex("030000000000FFFF");
    QTest::newRow("shared join, LibreOffice zeros")
        << compound(workbook({}, label(0, 0, "QX1") + label(1, 0, "QX2") + formula(0, 1, zero, 0x0008, exp)
                                     + shrfmla(2, left + slashP + QByteArray::fromHex("08"))
                                     + formula(1, 1, zero, 0x0008, exp) + formula(2, 1, zero, 0x0008, exp)))
        << QStringList{"0,0=t:QX1", "1,0=t:QX2", "0,1=j:[0,0]+'/P'", "1,1=j:[1,0]+'/P'", "2,1=j:[2,0]+'/P'"};
    QTest::newRow("shared UPPER, text stored for the first cell only")
        << compound(workbook({}, formula(0, 1, textResult, 0x0008, exp)
                                     + shrfmla(1, left + QByteArray::fromHex("417100"))
                                     + record(0x0207, string16("QX1")) + formula(1, 1, zero, 0x0008, exp)))
        << QStringList{"0,1=t:QX1", "1,1=unread"};
    QTest::newRow("shared formula whose SHRFMLA never came")
        << compound(workbook({}, formula(0, 1, zero, 0x0008, exp) + number(0, 2, 1)))
        << QStringList{"0,1=unread", "0,2=n:1"};
    // IF, VLOOKUP, another sheet's cell, a name: the last operation makes either kind.
    const QByteArray ifTokens = a1 + qx + five + QByteArray::fromHex("42030100");
    const QByteArray other = QByteArray::fromHex("3A000000000000");     // Sheet!A1
    const QByteArray name = QByteArray::fromHex("2301000000");           // a name
    QTest::newRow("formulas of either kind")
        << compound(workbook({}, formula(0, 1, zero, 0, QByteArray::fromHex("420301") + QByteArray(1, '\0'))
                                     + formula(1, 1, QByteArray::fromHex("0000000000001440"), 0, ifTokens)
                                     + formula(2, 1, zero, 0, other) + formula(3, 1, zero, 0, name)
                                     + formula(4, 1, textResult, 0, other) + record(0x0207, string16("LB0001"))
                                     + formula(5, 1, emptyText, 0, name)))
        << QStringList{"0,1=unread", "1,1=n:5", "2,1=unread", "3,1=unread", "4,1=t:LB0001"};
    // An empty text stored as the result's own kind is the writer's (LibreOffice), unless the
    // sheet's number formulas hold text results too: xlwt stores every result as an empty text.
    const QByteArray upper = a1 + QByteArray::fromHex("417100"), sum = QByteArray::fromHex("1E01001E020003");
    QTest::newRow("empty text results of a calculated sheet")
        << compound(workbook({}, formula(0, 1, emptyText, 0, upper)
                                     + formula(1, 1, emptyText, 0, qx + a1 + QByteArray::fromHex("08"))
                                     + formula(2, 1, QByteArray::fromHex("0000000000000840"), 0, sum)))
        << QStringList{"1,1=j:'QX'+[0,0]", "2,1=n:3"};
    QTest::newRow("empty text results, as xlwt stores them")
        << compound(workbook({}, formula(0, 1, emptyText, 0, upper)
                                     + formula(1, 1, emptyText, 0, qx + a1 + QByteArray::fromHex("08"))
                                     + formula(2, 1, emptyText, 0, sum)))
        << QStringList{"0,1=unread", "1,1=j:'QX'+[0,0]", "2,1=unread"};
    // Gnumeric writes an empty text in a STRING record: the writer's, whatever the sheet holds.
    QTest::newRow("an empty text in a STRING record")
        << compound(workbook({}, formula(0, 1, textResult, 0, upper) + record(0x0207, string16(""))
                                     + formula(2, 1, emptyText, 0, sum)))
        << QStringList{"2,1=unread"};
    // "Calculate always" marks volatile functions; their stored results are what was shown.
    QTest::newRow("volatile functions")
        << compound(workbook({}, formula(0, 1, QByteArray::fromHex("000000008003E640"), 0x0001, QByteArray::fromHex("41DD00"))
                                     + formula(1, 1, textResult, 0x0001, a1 + QByteArray::fromHex("42011D00"))
                                     + record(0x0207, string16("QX1ABC"))
                                     + formula(2, 1, zero, 0x0003, QByteArray::fromHex("41DD00"))))
        << QStringList{"0,1=n:45084", "1,1=t:QX1ABC", "2,1=unread"};
    // Each CONTINUE piece of a text starts with its own option byte, which alone gives its width.
    QByteArray wideAB;
    put16(wideAB, 7);
    wideAB += QByteArray::fromHex("01") + QByteArray::fromHex("41004200");
    QTest::newRow("text pieces switching width")
        << compound(workbook({}, formulaText(0, 0) + record(0x0207, wideAB)
                                     + record(0x003C, QByteArray::fromHex("01430044004500"))
                                     + record(0x003C, QByteArray::fromHex("00") + "FG")))
        << QStringList{"0,0=t:ABCDEFG"};
    QTest::newRow("boolean and error")
        << compound(workbook({}, record(0x0205, boolErr) + record(0x0205, errCell)))
        << QStringList{"2,0=b:1", "2,1=e:#N/A"};

    // A chart inside the sheet holds records of its own that are no cells of the sheet.
    QByteArray chartBof;
    put16(chartBof, 0x0600);
    put16(chartBof, 0x0020);
    chartBof += QByteArray(12, '\0');
    QTest::newRow("embedded chart")
        << compound(workbook({}, record(0x0809, chartBof) + number(9, 9, 1) + record(0x000A, {}) + number(0, 0, 2)))
        << QStringList{"0,0=n:2"};

    // BIFF5 texts are bytes in the workbook's code page.
    QByteArray biff5Label = cellHead(0, 0);
    put16(biff5Label, 3);
    biff5Label += QByteArray::fromHex("80E8") + "x";
    QTest::newRow("BIFF5 code page 1252")
        << compound(workbook(record(0x0042, QByteArray::fromHex("E404")), record(0x0204, biff5Label), 0, 0x0500),
                    "Book")
        << QStringList{"0,0=t:€èx"};

    // Gnumeric goes on with a long BIFF5 text in CONTINUE records, and reads it back whole.
    QByteArray longLabel = cellHead(0, 0);
    put16(longLabel, 5);
    longLabel += "ab";
    QTest::newRow("BIFF5 text across CONTINUE")
        << compound(workbook({}, record(0x0204, longLabel) + record(0x003C, "cde") + number(0, 1, 1), 0, 0x0500), "Book")
        << QStringList{"0,0=t:abcde", "0,1=n:1"};
    // Gnumeric cuts a long text result as the bytes come, through a 16-bit character.
    QByteArray result;
    put16(result, 3);
    result += QByteArray::fromHex("01410042");
    // A legal cut: the last piece starts with its own option byte and is 8-bit, leaving as
    // many bytes as two characters' worth of the first piece's width.
    QByteArray wideStart;
    put16(wideStart, 2);
    wideStart += QByteArray::fromHex("01") + QByteArray::fromHex("4100");
    QTest::newRow("text result whose last piece is 8-bit")
        << compound(workbook({}, formulaText(0, 0) + record(0x0207, wideStart) + record(0x003C, QByteArray::fromHex("00FF"))))
        << QStringList{"0,0=t:A\u00FF"};

    // Code pages whose converter holds a letter back for a combining mark that may follow.
    const auto biff5Text = [](const char* codePage, const QByteArray& bytes) {
        QByteArray cell = cellHead(0, 0);
        put16(cell, quint16(bytes.size()));
        return compound(workbook(record(0x0042, QByteArray::fromHex(codePage)), record(0x0204, cell + bytes), 0, 0x0500),
                        "Book");
    };
    QTest::newRow("BIFF5 code page 1255") << biff5Text("E704", QByteArray::fromHex("f9ece5ed"))
                                          << QStringList{"0,0=t:\u05E9\u05DC\u05D5\u05DD"};
    QTest::newRow("BIFF5 code page 1258") << biff5Text("EA04", QByteArray("Vi\xEA\xF2t Nam"))
                                          << QStringList{"0,0=t:Vi\u1EC7t Nam"};
    QTest::newRow("text result cut through a character")
        << compound(workbook({}, formulaText(0, 0) + record(0x0207, result) + record(0x003C, QByteArray::fromHex("004300"))))
        << QStringList{"0,0=t:ABC"};
}

void TestXlsBook::readsRecords()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, cells);
    Collect sink;
    QCOMPARE(readBytes(file, sink), kxls::Result::Done);
    QStringList got;
    for (auto it = sink.cells.cbegin(); it != sink.cells.cend(); ++it)
        got << it.key() + "=" + it.value();
    cells.sort();
    got.sort();
    QCOMPARE(got, cells);
}

void TestXlsBook::refuses_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<kxls::Result>("result");
    const QByteArray sound = compound(workbook({}, number(0, 0, 1)));
    {
        Collect sink;
        QCOMPARE(readBytes(sound, sink), kxls::Result::Done);
    }
    QTest::newRow("not a compound file") << QByteArray("PK\3\4 not at all") << kxls::Result::NotXls;
    QTest::newRow("no workbook stream") << compound(workbook({}, {}), "WordDocument") << kxls::Result::NotXls;

    QByteArray shift = sound;
    shift[30] = 20;
    QTest::newRow("sector size out of bounds") << shift << kxls::Result::Damaged;

    QByteArray loop = sound;
    set32(loop, 512 + 4 * 3, 2);  // the stream's second sector leads back to its first
    QTest::newRow("sector chain in a loop") << loop << kxls::Result::Damaged;

    QByteArray outside = sound;
    set32(outside, 512 + 4 * 2, 5000);
    QTest::newRow("sector chain leaves the file") << outside << kxls::Result::Damaged;

    QByteArray huge = sound;
    set32(huge, 512 + 512 + 128 + 120, 0x7FFFFFFF);
    QTest::newRow("stream larger than the file") << huge << kxls::Result::Damaged;

    QTest::newRow("shared string index past the table")
        << compound(workbook(sst(string16("A"), 1), labelSst(0, 0, 1))) << kxls::Result::Damaged;
    QTest::newRow("shared strings cut short")
        << compound(workbook(sst(QByteArray::fromHex("0A0000") + "abc", 1), {})) << kxls::Result::Damaged;
    QTest::newRow("number record too short")
        << compound(workbook({}, record(0x0203, cellHead(0, 0)))) << kxls::Result::Damaged;

    // The last record says it is longer than what the stream has left.
    const QByteArray cut = workbook({}, record(0x1234, QByteArray(4100, 'x')) + QByteArray::fromHex("0302FF00") + "abc");
    QTest::newRow("record past the stream's end") << compound(cut) << kxls::Result::Damaged;

    QByteArray far = workbook({}, {});
    set32(far, int(far.indexOf(QByteArray::fromHex("85000900"))) + 4, 0x00FFFFFF);
    QTest::newRow("sheet beyond the stream") << compound(far) << kxls::Result::Damaged;

    // A piece is never read past its own end: a text longer than its pieces is damage.
    QByteArray shortText;
    put16(shortText, 5);
    shortText += QByteArray::fromHex("00") + "AB";
    QTest::newRow("text longer than its pieces")
        << compound(workbook({}, formulaText(0, 0) + record(0x0207, shortText) + record(0x003C, QByteArray::fromHex("01") + "C")
                                     + number(0, 1, 1)))
        << kxls::Result::Damaged;
    QTest::newRow("shared formula cut short")
        << compound(workbook({}, record(0x04BC, QByteArray::fromHex("000000000101000305001702"))))
        << kxls::Result::Damaged;
    QTest::newRow("encrypted") << compound(workbook(record(0x002F, QByteArray(6, '\0')), {})) << kxls::Result::Password;
    QTest::newRow("only a chart sheet") << compound(workbook({}, {}, 2)) << kxls::Result::NoSheet;
}

void TestXlsBook::refuses()
{
    QFETCH(QByteArray, file);
    QFETCH(kxls::Result, result);
    Collect sink;
    QCOMPARE(readBytes(file, sink), result);
}

QTEST_GUILESS_MAIN(TestXlsBook)
#include "TestXlsBook.moc"
