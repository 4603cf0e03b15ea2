#include "HangGuard.h"
#include "WorkbookReader.h"
#include "StreamedWorkbook.h"
#include "WorkbookXmlScanner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <random>

#include <sys/stat.h>


using Kind = WorkbookReader::CellKind;
Q_DECLARE_METATYPE(WorkbookReader::CellKind)

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(KESTRELOG_FIXTURES_DIR "/") + name;
}

QByteArray sheetOf(const QByteArray& cells)
{
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + cells
        + "</sheetData></worksheet>";
}

bool writeSheet(const QString& path, const QByteArray& sheet)
{
    return writeWorkbook(path, [sheet, given = false]() mutable { return std::exchange(given, true) ? QByteArray() : sheet; });
}

// A CSV file as LibreOffice writes it: commas, fields in double quotes where they need them.
QList<QStringList> readCsv(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += c, ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row << field;
            field.clear();
        } else if (c == '\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
        } else if (c != '\r') {
            field += c;
        }
    }
    if (!row.isEmpty() || !field.isEmpty())
        rows << (row << field);
    return rows;
}

// LibreOffice writes a date's value as "MM/DD/YYYY HH:MM:SS", "YYYY-MM-DD" or a time alone
// as "HH:MM:SS AM"; false when shown is none of them.
bool csvDate(const QString& shown, QDate& date, QTime& time, bool& timeOnly)
{
    const QLocale c = QLocale::c();
    timeOnly = false;
    for (const char* form : {"MM/dd/yyyy HH:mm:ss", "yyyy-MM-dd HH:mm:ss"}) {
        const QDateTime dt = c.toDateTime(shown, QString::fromLatin1(form));
        if (dt.isValid()) {
            date = dt.date();
            time = dt.time();
            return true;
        }
    }
    for (const char* form : {"MM/dd/yyyy", "yyyy-MM-dd", "yyyy/MM/dd"}) {
        date = c.toDate(shown, QString::fromLatin1(form));
        if (date.isValid()) {
            time = QTime(0, 0);
            return true;
        }
    }
    time = c.toTime(shown, QStringLiteral("hh:mm:ss AP"));
    timeOnly = time.isValid();
    return timeOnly;
}

} // namespace

class TestWorkbookReader : public QObject {
    Q_OBJECT
private slots:
    void readsCells_data();
    void readsCells();
    void honoursDate1904();
    void firstSheetInWorkbookOrder();
    void usedRangeStartsAtFirstValue();
    void refuses_data();
    void refuses();
    void damagedSheets_data();
    void damagedSheets();
    void unendedTagIsReadOnce();
    void scannerBoundsAConstruct_data();
    void scannerBoundsAConstruct();
    void emptyValuesAreEmptyCells_data();
    void emptyValuesAreEmptyCells();
    void xlsFalseLeapDay();
    void xlsReadsAsLibreOffice_data();
    void xlsReadsAsLibreOffice();
    void unreadFormulasRefuseTheSheet_data();
    void unreadFormulasRefuseTheSheet();
    void unreadCellsCountOnlyWhereRead();
    void storedResultOfTheWrongKind_data();
    void storedResultOfTheWrongKind();
    void numbersAsTheirDoubles_data();
    void numbersAsTheirDoubles();
    void xlsEmptyTextResults_data();
    void xlsEmptyTextResults();
    void tooLongSharedStringNamesItsCells();
    void xlsCellKinds_data();
    void xlsCellKinds();
    void compoundFileWithoutWorkbook();
    void hostileXlsIsRefused_data();
    void hostileXlsIsRefused();
    void failingXlsReader_data();
    void failingXlsReader();
    void progressNamesRows();
    void xlsProgressNamesRows();
    void xlsReaderEndsWithTheProgram();
    void sharedStringsUnderMemoryLimit_data();
    void sharedStringsUnderMemoryLimit();
    void columnAndRowStyles();
    void notARegularFile();
    void xlsRewrittenWhileRead_data();
    void xlsRewrittenWhileRead();
    void dateFormats_data();
    void dateFormats();
    void serials_data();
    void serials();
    void numberTexts_data();
    void numberTexts();
    void numberTextBytesAreNumberTexts();
};

// Every writer's file holds the same sheet (see make-workbooks.py) and reads the same.
void TestWorkbookReader::readsCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("title row") << 1 << 1 << Kind::Text << "Log of IZ0ABC";
    QTest::newRow("empty row among the first") << 2 << 1 << Kind::Empty << "";
    QTest::newRow("date with time, custom code") << 5 << 2 << Kind::Date << "2024-03-15 14:30:05";
    QTest::newRow("band text") << 5 << 3 << Kind::Text << "20M";
    QTest::newRow("frequency") << 5 << 4 << Kind::Number << "14.2";
    QTest::newRow("leading blank kept") << 6 << 1 << Kind::Text << " iz1abc";
    QTest::newRow("date alone, built-in") << 6 << 2 << Kind::Date << "2024-03-16";
    QTest::newRow("plain number is no date") << 6 << 3 << Kind::Number << "45000";
    QTest::newRow("non-ASCII text") << 7 << 1 << Kind::Text << "OZ/DL1ØK";
    QTest::newRow("text date stays text") << 7 << 2 << Kind::Text << "15/03/2024";
    QTest::newRow("boolean") << 7 << 3 << Kind::Boolean << "TRUE";
    QTest::newRow("error") << 7 << 4 << Kind::Error << "#N/A";
    QTest::newRow("trailing blank kept") << 10 << 1 << Kind::Text << "LB0001 ";
    QTest::newRow("time alone") << 10 << 2 << Kind::Date << "1899-12-30 12:00:00";
    QTest::newRow("large number") << 10 << 3 << Kind::Number << "1234567890123.25";
    QTest::newRow("negative fraction") << 10 << 4 << Kind::Number << "-0.5";
    QTest::newRow("empty A at row 25") << 25 << 1 << Kind::Empty << "";
    QTest::newRow("B at row 25") << 25 << 2 << Kind::Text << "no call in A";
    QTest::newRow("last row") << 26 << 1 << Kind::Text << "LAST";
    QTest::newRow("past the last row") << 27 << 1 << Kind::Empty << "";
    QTest::newRow("past the last column") << 5 << 40 << Kind::Empty << "";
}

void TestWorkbookReader::readsCells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    for (const QString name : {"workbooks/log.xlsx", "workbooks/log-lo.xlsx", "workbooks/log.xls"}) {
        WorkbookReader reader;
        QVERIFY2(reader.open(fixture(name)), qPrintable(reader.error()));
        QCOMPARE(reader.usedRowCount(), 26);
        const WorkbookReader::Cell cell = reader.cell(row, column);
        QVERIFY2(cell.kind == kind, qPrintable(name));
        QCOMPARE(cell.text, text);
        // text() takes shorter ways to the same text.
        QCOMPARE(reader.text(row, column), cell.text);
        if (cell.kind == Kind::Date)
            QCOMPARE(cell.dateTime.toString(cell.text.size() > 10 ? "yyyy-MM-dd HH:mm:ss" : "yyyy-MM-dd"), text);
    }
}

void TestWorkbookReader::honoursDate1904()
{
    WorkbookReader reader;
    QVERIFY2(reader.open(fixture("workbooks/log-1904.xlsx")), qPrintable(reader.error()));
    QCOMPARE(reader.text(5, 2), QString("2024-03-15 14:30:05"));
    QCOMPARE(reader.text(6, 2), QString("2024-03-16"));
    QCOMPARE(reader.kind(6, 3), Kind::Number);
}

void TestWorkbookReader::firstSheetInWorkbookOrder()
{
    WorkbookReader reader;
    QVERIFY2(reader.open(fixture("workbooks/reordered.xlsx")), qPrintable(reader.error()));
    QCOMPARE(reader.text(1, 1), QString("Log of IZ0ABC"));
    QCOMPARE(reader.usedRowCount(), 26);
}

void TestWorkbookReader::usedRangeStartsAtFirstValue()
{
    WorkbookReader reader;
    QVERIFY2(reader.open(fixture("workbooks/offset.xlsx")), qPrintable(reader.error()));
    QCOMPARE(reader.usedRowCount(), 5);
    QCOMPARE(reader.lastRow(), 7);
    QCOMPARE(reader.text(3, 2), QString("first"));

    QVERIFY2(reader.open(fixture("workbooks/far.xlsx")), qPrintable(reader.error()));
    QCOMPARE(reader.usedRowCount(), 1);
    QCOMPARE(reader.text(1048576, 16384), QString("corner"));
    QCOMPARE(reader.kind(1048576, 16383), Kind::Empty);
}

void TestWorkbookReader::refuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("zip bomb") << "workbooks/bomb.xlsx" << "larger than the limit";
    QTest::newRow("truncated") << "workbooks/truncated.xlsx" << "not a zip archive";
    QTest::newRow("truncated .xls") << "workbooks/truncated.xls" << "is damaged";
    QTest::newRow("external entity") << "workbooks/entity.xlsx" << "document type declaration";
    QTest::newRow("a zip without a workbook") << "zip/deflated.zip" << "workbook.xml";
    QTest::newRow("no workbook at all") << "workbooks/make-workbooks.py" << "not a workbook";
    QTest::newRow("missing") << "workbooks/missing.xlsx" << "cannot be opened";
}

void TestWorkbookReader::refuses()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    WorkbookReader reader;
    QVERIFY(!reader.open(fixture(file)));
    QVERIFY(!reader.isOpen());
    QVERIFY2(reader.error().contains(reason), qPrintable(reader.error()));
    QCOMPARE(reader.usedRowCount(), 0);
    QCOMPARE(reader.kind(1, 1), Kind::Empty);
}

void TestWorkbookReader::damagedSheets_data()
{
    QTest::addColumn<QByteArray>("sheet");
    // empty: the sheet reads, A1 holding `longest`; "Unread": the sheet reads, A1 Unread
    QTest::addColumn<QString>("reason");
    const QByteArray longest(32767, 'x');
    const QByteArray row = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>";
    QTest::newRow("a cell of 32,767 characters") << sheetOf(row + longest + "</t></is></c></row>") << QString();
    QTest::newRow("a cell of 32,767 characters, entities among them")
        << sheetOf(row + "&amp;&lt;" + longest.chopped(2) + "</t></is></c></row>") << QString();
    QTest::newRow("a cell of 32,768 characters") << sheetOf(row + longest + "y</t></is></c></row>") << "Unread";
    QTest::newRow("a number value of 32,768 characters")
        << sheetOf("<row r=\"1\"><c r=\"A1\"><v>" + QByteArray(32768, '1') + "</v></c></row>") << "Unread";
    QTest::newRow("a value far longer than any cell, never ended")
        << sheetOf(row + QByteArray(4 * 1024 * 1024, 'x')) << "longer than 32767 characters";
    QTest::newRow("the part ends inside a value")
        << QByteArray("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>12") << "is damaged (it ends before its elements are closed)";
    QTest::newRow("the part ends between rows")
        << QByteArray("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>12</v></c></row>") << "is damaged (it ends before its elements are closed)";
}

// A part cut short, or a value longer than any file's cell could be, makes the workbook damaged;
// a cell a little longer than a spreadsheet holds is Unread, named where it is read.
void TestWorkbookReader::damagedSheets()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.xlsx");
    QVERIFY(writeSheet(path, sheet));
    WorkbookReader reader;
    const bool read = reader.open(path);
    if (reason.isEmpty()) {
        QVERIFY2(read, qPrintable(reader.error()));
        QCOMPARE(reader.text(1, 1).size(), 32767);
        return;
    }
    if (reason == "Unread") {
        QVERIFY2(read, qPrintable(reader.error()));
        QCOMPARE(reader.kind(1, 1), Kind::Unread);
        QVERIFY2(reader.unreadRefusal().contains("the cells A1 hold texts longer than 32767 characters"),
                 qPrintable(reader.unreadRefusal()));
        return;
    }
    QVERIFY(!read);
    QVERIFY2(reader.error().contains(reason), qPrintable(reader.error()));
    QCOMPARE(reader.usedRowCount(), 0);
}

// A tag that never ends, in a sheet of 256 MB from a file of some hundred kilobytes: the read
// ends, with the sheet damaged, once the tag is longer than any could be (rather than holding
// it whole; the time it takes is the benchmark's to watch).
void TestWorkbookReader::unendedTagIsReadOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("unended.xlsx");
    constexpr qint64 SheetBytes = 256ll * 1024 * 1024;
    qint64 given = 0;
    quint32 seed = 1;
    const bool written = writeWorkbook(path, [&]() -> QByteArray {
        if (given == 0) {
            const QByteArray start = sheetOf("<row r=\"1\"><c r=\"A1\" t=\"").chopped(24);
            given += start.size();
            return start;
        }
        if (given >= SheetBytes)
            return {};
        // Letters with a few chosen at random, so the part packs like a real one would.
        QByteArray piece(1 << 20, 'a');
        for (qsizetype i = 4000; i < piece.size(); i += 4001) {
            seed = seed * 1103515245u + 12345u;
            piece[i] = char('a' + (seed >> 16) % 26);
        }
        given += piece.size();
        return piece;
    });
    QVERIFY(written);
    QVERIFY(QFileInfo(path).size() < 1024 * 1024);
    WorkbookReader reader;
    QVERIFY(!reader.open(path));
    QVERIFY2(reader.error().contains("is damaged (a tag runs on for more than 1 MB without an end)"),
             qPrintable(reader.error()));
}

// What the scanner keeps of a construct cut by the pieces it is fed stays bounded: a tag, a
// comment or a CDATA section that runs on past 1 MB is refused as soon as it does, while one
// just short of it still reads.
void TestWorkbookReader::scannerBoundsAConstruct_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<qsizetype>("length");  // of what follows the start, in 64 KB pieces
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<bool>("read");
    QTest::newRow("a tag that never ends") << QByteArray("<c r=\"A1\" t=\"") << qsizetype(8 << 20) << QByteArray() << false;
    QTest::newRow("a comment that never ends") << QByteArray("<!--") << qsizetype(8 << 20) << QByteArray() << false;
    QTest::newRow("a CDATA section that never ends") << QByteArray("<![CDATA[") << qsizetype(8 << 20) << QByteArray() << false;
    QTest::newRow("a long tag that ends") << QByteArray("<c r=\"A1\" x=\"") << qsizetype(960 << 10) << QByteArray("\"/>") << true;
}

void TestWorkbookReader::scannerBoundsAConstruct()
{
    QFETCH(QByteArray, start);
    QFETCH(qsizetype, length);
    QFETCH(QByteArray, end);
    QFETCH(bool, read);
    struct Handler : WorkbookParts::XmlHandler {
        int tags = 0;
        bool start(std::string_view, std::string_view, bool) override { return ++tags, true; }
        bool end(std::string_view) override { return true; }
        bool text(std::string_view) override { return true; }
    } handler;
    WorkbookParts::XmlScanner scanner;
    QVERIFY(scanner.feed(start.constData(), size_t(start.size()), handler));
    const QByteArray piece(64 << 10, 'a');
    qsizetype fed = 0;
    bool going = true;
    while (going && fed < length) {
        going = scanner.feed(piece.constData(), size_t(piece.size()), handler);
        fed += piece.size();
    }
    if (!read) {
        QVERIFY(!going);
        QVERIFY(fed <= qsizetype(WorkbookParts::XmlScanner::LongestConstruct) + piece.size());
        QVERIFY2(handler.error.contains("more than 1 MB"), qPrintable(handler.error));
        return;
    }
    QVERIFY(going);
    QVERIFY(scanner.feed(end.constData(), size_t(end.size()), handler));
    QVERIFY(scanner.finish(handler));
    QCOMPARE(handler.tags, 1);
}

// openpyxl writes a formula without its result as <f>..</f><v></v>; other writers leave
// <v/> or <v></v> in a cell. Either is an empty cell, and the rest of the sheet reads.
void TestWorkbookReader::emptyValuesAreEmptyCells_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("<v></v>") << "empty-value.xlsx" << 26 << 2 << Kind::Empty << "";
    QTest::newRow("<v/> of a shared string") << "empty-value.xlsx" << 26 << 3 << Kind::Empty << "";
    QTest::newRow("the row's other cell") << "empty-value.xlsx" << 26 << 1 << Kind::Text << "LAST";
}

void TestWorkbookReader::emptyValuesAreEmptyCells()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    WorkbookReader reader;
    QVERIFY2(reader.open(fixture("workbooks/" + file)), qPrintable(reader.error()));
    QCOMPARE(reader.kind(row, column), kind);
    QCOMPARE(reader.text(row, column), text);
}

// The .xls library writes serial 60, the 1900 system's 29 February, as "1900-02-29"; it reads
// as 28 February, as in an .xlsx file, and serial 59 stays 28 February.
void TestWorkbookReader::xlsFalseLeapDay()
{
    WorkbookReader reader;
    QVERIFY2(reader.open(fixture("workbooks/serial-1900.xls")), qPrintable(reader.error()));
    for (const int column : {2, 3}) {
        const WorkbookReader::Cell cell = reader.cell(6, column);
        QCOMPARE(cell.kind, Kind::Date);
        QCOMPARE(cell.text, QString("1900-02-28"));
        QCOMPARE(cell.dateTime.date(), QDate(1900, 2, 28));
    }
    QCOMPARE(WorkbookReader::serialToDateTime(60, false).date(), QDate(1900, 2, 28));
}

// A compound file that holds no workbook (a text document, say) is no .xls workbook.
void TestWorkbookReader::compoundFileWithoutWorkbook()
{
    QFile source(fixture("xls/lo.xls"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    const QByteArray name("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
    const qsizetype at = bytes.indexOf(name);
    QVERIFY(at > 0);
    bytes.replace(at, 2, QByteArray("X\0", 2));
    QTemporaryDir dir;
    QFile copy(dir.filePath("document.xls"));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(bytes);
    copy.close();
    WorkbookReader reader;
    QVERIFY(!reader.open(copy.fileName()));
    QVERIFY2(reader.error().contains("is not an .xls workbook"), qPrintable(reader.error()));
}

// Every cell of an .xls file that LibreOffice, Gnumeric or xlwt wrote reads as LibreOffice
// reads it (make-xls.py stores what it read beside each file): texts as they are, numbers by
// their value, dates and times by their format and the file's date system. Where LibreOffice
// writes a boolean's value as 1 or 0, the cell is a boolean all the same.
void TestWorkbookReader::xlsReadsAsLibreOffice_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("dates");  // at the least
    for (const char* name : {"lo", "lo-1904", "gnumeric", "gnumeric-biff5", "xlwt", "xlwt-1904", "lo-1904-early"})
        QTest::newRow(name) << QStringLiteral("xls/%1.xls").arg(QLatin1String(name)) << 2;
    for (const char* name : {"lo-rich", "gnumeric-rich", "xlwt-joined", "lo-joined"})
        QTest::newRow(name) << QStringLiteral("xls/%1.xls").arg(QLatin1String(name)) << 0;
    // Dates before the origin of the 1904 system read as LibreOffice reads them in .xlsx too.
    QTest::newRow("lo-1904-early.xlsx") << QStringLiteral("workbooks/lo-1904-early.xlsx") << 2;
    // Formulas as their writers store them, against what Gnumeric shows once it calculated them
    // (make-formula-writers.py): LibreOffice's text results stored as 0 in a column filled down
    // (shared formulas), Gnumeric's volatile INDEX and TODAY, joins without values (openpyxl,
    // pandas) and with placeholders (XlsxWriter); and Gnumeric's dates styled by their column.
    QTest::newRow("lo-filled") << "xls/lo-filled.xls" << 0;
    QTest::newRow("gnumeric-volatile") << "xls/gnumeric-volatile.xls" << 0;
    QTest::newRow("openpyxl-joins") << "workbooks/openpyxl-joins.xlsx" << 0;
    QTest::newRow("xlsxwriter-joins") << "workbooks/xlsxwriter-joins.xlsx" << 0;
    QTest::newRow("pandas-joins") << "workbooks/pandas-joins.xlsx" << 0;
    QTest::newRow("gnumeric-columns") << "workbooks/gnumeric-columns.xlsx" << 5;
}

void TestWorkbookReader::xlsReadsAsLibreOffice()
{
    QFETCH(QString, file);
    QFETCH(int, dates);
    const QList<QStringList> expected = readCsv(fixture(QFileInfo(file).path() + "/" + QFileInfo(file).completeBaseName() + ".csv"));
    QVERIFY(!expected.isEmpty());
    WorkbookReader reader;
    QVERIFY2(reader.open(fixture(file)), qPrintable(reader.error()));
    // LibreOffice writes the rows up to the last one that holds a value.
    QCOMPARE(reader.lastRow(), int(expected.size()));
    const int minimumDates = dates;
    dates = 0;
    for (int r = 1; r <= int(expected.size()); ++r) {
        const QStringList& row = expected[r - 1];
        for (int c = 1; c <= int(row.size()) + 1; ++c) {
            const QString want = c <= row.size() ? row[c - 1] : QString();
            const WorkbookReader::Cell cell = reader.cell(r, c);
            const QByteArray where = QStringLiteral("%1 row %2 column %3: \"%4\" read as \"%5\"")
                                         .arg(file).arg(r).arg(c).arg(want.left(40), cell.text.left(40))
                                         .toUtf8();
            switch (cell.kind) {
            case Kind::Empty:
                QVERIFY2(want.isEmpty(), where.constData());
                break;
            case Kind::Unread:
                QVERIFY2(false, where.constData());
                break;
            case Kind::Text:
            case Kind::Error:
                QVERIFY2(cell.text == want, where.constData());
                break;
            case Kind::Number: {
                bool ok = false;
                const double value = want.toDouble(&ok);
                QVERIFY2(ok && qAbs(value - cell.number) <= 1e-12 * qMax(1.0, qAbs(value)), where.constData());
                break;
            }
            case Kind::Boolean:
                QVERIFY2(want == (cell.number ? "1" : "0") || want == cell.text, where.constData());
                break;
            case Kind::Date: {
                QDate date;
                QTime time;
                bool timeOnly = false;
                QVERIFY2(csvDate(want, date, time, timeOnly), where.constData());
                QVERIFY2(timeOnly || date == cell.dateTime.date(), where.constData());
                QVERIFY2(time == cell.dateTime.time(), where.constData());
                ++dates;
                break;
            }
            }
        }
    }
    QVERIFY(dates >= minimumDates);
}

// A formula whose stored result cannot be its value (a text formula stored as the number 0 by
// LibreOffice re-saving a sheet it did not calculate, a sum with no result from xlwt) is never
// read as its cell's value: the cell is Unread, and once it is read the refusal names it, its
// sheet and what helps.
void TestWorkbookReader::unreadFormulasRefuseTheSheet_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("sheet");
    // The reader alone has no translation installed, so one cell reads in the source's plural;
    // the program's English forms are tested with the translations.
    QTest::newRow("LibreOffice, UPPER() stored as 0") << "xls/lo-other.xls" << "1 cell" << "(B2)" << "Log";
    QTest::newRow("xlwt, UPPER() and 1+2 stored as empty texts")
        << "xls/xlwt-other.xls" << "2 cells hold formulas" << "(B2, B3)" << "Log";
    // Its join in B1 is computed; IF, VLOOKUP and SUM have only xlwt's empty texts.
    QTest::newRow("xlwt, IF, VLOOKUP and SUM stored as empty texts")
        << "xls/xlwt-lookups.xls" << "3 cells hold formulas" << "(B2, B3, B4)" << "Log";
    // UPPER filled down, IF, CHOOSE, INDEX, VLOOKUP, HLOOKUP, another sheet's cell and a name,
    // each a column of five: their text results stored as 0.
    QTest::newRow("LibreOffice, shared and lookup formulas stored as 0")
        << "xls/lo-lookups.xls" << "40 cells hold formulas" << "(B1, C1, D1, E1, F1, G1, H1, I1, B2, C2, ...)"
        << "Log";
    QTest::newRow("openpyxl, UPPER() without a value")
        << "workbooks/openpyxl-upper.xlsx" << "4 cells hold formulas" << "(B1, B2, B3, B4)" << "Log";
    QTest::newRow("openpyxl, LEN() without a value")
        << "workbooks/formula.xlsx" << "1 cell" << "(C1)" << "QSO";
    // The join in B1 is computed; UPPER, IF, VLOOKUP, another sheet, a name and TODAY are not.
    QTest::newRow("XlsxWriter, placeholders")
        << "workbooks/xlsxwriter-other.xlsx" << "6 cells hold formulas" << "(B2, B3, B4, B5, B6, B7)" << "Log";
    QTest::newRow("pandas with XlsxWriter, UPPER()")
        << "workbooks/pandas-upper.xlsx" << "4 cells hold formulas" << "(C2, C3, C4, C5)" << "Log";
}

void TestWorkbookReader::unreadFormulasRefuseTheSheet()
{
    QFETCH(QString, file);
    QFETCH(QString, cells);
    QFETCH(QString, names);
    QFETCH(QString, sheet);
    WorkbookReader reader;
    QVERIFY2(reader.open(fixture(file)), qPrintable(reader.error()));
    QVERIFY(reader.unreadRefusal().isEmpty());
    for (int r = 1; r <= reader.lastRow(); ++r)
        for (int c = 1; c <= 12; ++c)
            if (reader.kind(r, c) == Kind::Unread)
                QVERIFY(reader.text(r, c).isEmpty());
    QCOMPARE(reader.unreadCellsRead(), reader.unreadCells());
    const QString error = reader.unreadRefusal();
    QVERIFY2(error.contains(fixture(file)) && error.contains("\"" + sheet + "\"") && error.contains(cells)
                 && error.contains(file.endsWith(".xls") ? "save it as an .xlsx workbook" : "let it calculate"),
             qPrintable(error));
    QVERIFY2(error.contains(names), qPrintable(error));
}

// A formula in a column that is not read refuses nothing: only the Unread cells asked for are
// named, each once, whichever way they were asked for.
void TestWorkbookReader::unreadCellsCountOnlyWhereRead()
{
    WorkbookReader reader;
    const QString file = fixture("workbooks/openpyxl-row-counter.xlsx");
    QVERIFY2(reader.open(file), qPrintable(reader.error()));
    QCOMPARE(reader.unreadCells().size(), size_t(53));  // =TODAY() in F1, =ROW()-1 in F2:F53
    for (int r = 1; r <= reader.lastRow(); ++r)
        for (int c = 1; c <= 5; ++c)
            reader.cell(r, c);
    QCOMPARE(reader.text(3, 3), QString("20M"));
    QVERIFY(reader.unreadCellsRead().empty());
    QVERIFY(reader.unreadRefusal().isEmpty());
    QCOMPARE(reader.kind(7, 6), Kind::Unread);
    QCOMPARE(reader.text(3, 6), QString());
    QCOMPARE(reader.cell(7, 6).kind, Kind::Unread);
    QCOMPARE(reader.unreadCellsRead(), (std::vector<std::pair<int, int>>{{3, 6}, {7, 6}}));
    const QString error = reader.unreadRefusal();
    QVERIFY2(error.contains("2 cells hold formulas") && error.contains("(F3, F7)") && error.contains(file),
             qPrintable(error));
    // A new file starts afresh.
    QVERIFY(reader.open(file));
    QVERIFY(reader.unreadRefusal().isEmpty());
}

// A formula's stored result is taken only where it is of the kind its formula makes: a LEN()
// whose result is stored as a text, or UPPER() with a number, is Unread.
void TestWorkbookReader::storedResultOfTheWrongKind_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("LEN() stored as a number") << QByteArray("<c r=\"B1\"><f>LEN(A1)</f><v>5</v></c>") << Kind::Number
                                              << "5";
    QTest::newRow("LEN() stored as a text") << QByteArray("<c r=\"B1\" t=\"str\"><f>LEN(A1)</f><v>5</v></c>")
                                            << Kind::Unread << "";
    QTest::newRow("LEN() stored as a boolean") << QByteArray("<c r=\"B1\" t=\"b\"><f>LEN(A1)</f><v>1</v></c>")
                                               << Kind::Unread << "";
    QTest::newRow("UPPER() stored as a text") << QByteArray("<c r=\"B1\" t=\"str\"><f>UPPER(A1)</f><v>QX1</v></c>")
                                              << Kind::Text << "QX1";
    QTest::newRow("UPPER() stored as a number") << QByteArray("<c r=\"B1\"><f>UPPER(A1)</f><v>0</v></c>")
                                                << Kind::Unread << "";
    QTest::newRow("an error stands for any kind") << QByteArray("<c r=\"B1\" t=\"e\"><f>LEN(A1)</f><v>#REF!</v></c>")
                                                  << Kind::Error << "#REF!";
}

void TestWorkbookReader::storedResultOfTheWrongKind()
{
    QFETCH(QByteArray, cell);
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath("len.xlsx");
    QVERIFY(writeSheet(path, sheetOf("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>qx1</t></is></c>" + cell + "</row>")));
    WorkbookReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.error()));
    QCOMPARE(reader.kind(1, 2), kind);
    QCOMPARE(reader.text(1, 2), text);
    QCOMPARE(reader.unreadRefusal().isEmpty(), kind != Kind::Unread);
}

// A number is its double, shown as a spreadsheet's general format shows it, however the file
// spells it: Gnumeric's 14.1999999999999999998 is 14.2, 20.0 is 20.
void TestWorkbookReader::numbersAsTheirDoubles_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("Gnumeric's 14.2") << QByteArray("14.1999999999999999998") << "14.2" << 14.2;
    QTest::newRow("Gnumeric's 0.7") << QByteArray("0.699999999999999999989") << "0.7" << 0.7;
    QTest::newRow("a whole number written with a point") << QByteArray("20.0") << "20" << 20.0;
    QTest::newRow("leading zeros") << QByteArray("007") << "7" << 7.0;
    QTest::newRow("an exponent") << QByteArray("1.5E-7") << "1.5E-07" << 1.5e-7;
    QTest::newRow("seventeen digits") << QByteArray("0.30000000000000004") << "0.3" << 0.30000000000000004;
    QTest::newRow("negative zero") << QByteArray("-0") << "0" << 0.0;
    QTest::newRow("blanks around") << QByteArray(" 3.70000000000000000004 ") << "3.7" << 3.7;
}

void TestWorkbookReader::numbersAsTheirDoubles()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, text);
    QFETCH(double, number);
    QTemporaryDir dir;
    const QString path = dir.filePath("numbers.xlsx");
    QVERIFY(writeSheet(path, sheetOf("<row r=\"1\"><c r=\"A1\"><v>" + value + "</v></c></row>")));
    WorkbookReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.error()));
    const WorkbookReader::Cell cell = reader.cell(1, 1);
    QCOMPARE(cell.kind, Kind::Number);
    QCOMPARE(cell.text, text);
    QCOMPARE(reader.text(1, 1), text);
    QCOMPARE(cell.number, number);
    QCOMPARE(cell.text, WorkbookReader::numberText(number));
}

// A formula whose stored result is an empty text, =IF(C2="40M","Y",""), is that text as
// Gnumeric writes it (a STRING record) and as LibreOffice does (the result's own kind), in
// every BIFF Gnumeric writes; where LibreOffice stored the number 0 for it, it is Unread. Its
// row counters are numbers either way.
void TestWorkbookReader::xlsEmptyTextResults_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("proven");
    QTest::newRow("Gnumeric, BIFF8") << "gnumeric-if-biff8.xls" << true;
    QTest::newRow("Gnumeric, BIFF7") << "gnumeric-if-biff7.xls" << true;
    QTest::newRow("Gnumeric, both streams") << "gnumeric-if-dsf.xls" << true;
    QTest::newRow("Gnumeric, recalculated") << "gnumeric-if-recalc.xls" << true;
    QTest::newRow("LibreOffice, calculated") << "lo-if.xls" << true;
    QTest::newRow("LibreOffice, stored results") << "lo-if-stored.xls" << false;
}

void TestWorkbookReader::xlsEmptyTextResults()
{
    QFETCH(QString, file);
    QFETCH(bool, proven);
    WorkbookReader reader;
    QVERIFY2(reader.open(fixture("xls/" + file)), qPrintable(reader.error()));
    QCOMPARE(reader.lastRow(), 53);
    for (int r = 2; r <= 53; ++r) {
        const bool forty = (r - 2) % 4 == 0;
        QCOMPARE(reader.text(r, 3), forty ? QString("40M") : QString("20M"));
        QCOMPARE(reader.kind(r, 8), Kind::Number);
        QCOMPARE(reader.text(r, 8), QString::number(r - 1));
        if (!proven) {
            QCOMPARE(reader.kind(r, 7), Kind::Unread);
            continue;
        }
        QCOMPARE(reader.kind(r, 7), forty ? Kind::Text : Kind::Empty);
        QCOMPARE(reader.text(r, 7), forty ? QString("Y") : QString());
    }
    QCOMPARE(reader.unreadCells().size(), proven ? size_t(0) : size_t(52));
}

// A shared string longer than a cell holds (exceljs writes one): the cells that show it are
// Unread and named where they are read; the rest of the workbook is read.
void TestWorkbookReader::tooLongSharedStringNamesItsCells()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.xlsx");
    const auto once = [](const QByteArray& bytes) {
        return [bytes, given = false]() mutable { return std::exchange(given, true) ? QByteArray() : bytes; };
    };
    QVERIFY(writeWorkbook(path,
                          once(sheetOf("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                                       "<c r=\"C1\" t=\"s\"><v>2</v></c></row>"
                                       "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c></row>")),
                          once("<sst><si><t>QX1ABC</t></si><si><t>" + QByteArray(32768, 'x')
                               + "</t></si><si><t>" + QByteArray(32767, 'y') + "</t></si></sst>")));
    WorkbookReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.error()));
    QCOMPARE(reader.text(1, 1), QString("QX1ABC"));
    QCOMPARE(reader.text(1, 3), QString(32767, 'y'));
    QVERIFY(reader.unreadRefusal().isEmpty());
    QCOMPARE(reader.kind(1, 2), Kind::Unread);
    QCOMPARE(reader.text(2, 1), QString());
    const QString error = reader.unreadRefusal();
    QVERIFY2(error.contains(path) && error.contains("B1, A2") && error.contains("32767"), qPrintable(error));
    QVERIFY2(!error.contains("formula"), qPrintable(error));
}

// What the comparison with LibreOffice cannot tell apart: the kind of each cell.
void TestWorkbookReader::xlsCellKinds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    for (const char* name : {"lo", "gnumeric"}) {
        const QString file = QString::fromLatin1(name);
        QTest::addRow("%s: formula text", name) << file << 2 << 2 << Kind::Text << "QX1ABC";
        QTest::addRow("%s: formula number", name) << file << 3 << 2 << Kind::Number << "3";
        QTest::addRow("%s: formula boolean", name) << file << 3 << 3 << Kind::Boolean << "TRUE";
        QTest::addRow("%s: formula error", name) << file << 3 << 4 << Kind::Error << "#DIV/0!";
        QTest::addRow("%s: formula empty text", name) << file << 3 << 5 << Kind::Empty << "";
        QTest::addRow("%s: date and time", name) << file << 2 << 1 << Kind::Date << "2024-03-15 14:20:00";
        QTest::addRow("%s: plain number", name) << file << 5 << 2 << Kind::Number << "39522";
        QTest::addRow("%s: time alone", name) << file << 5 << 1 << Kind::Date << "1899-12-30 12:30:00";
    }
    QTest::newRow("lo-1904: date") << "lo-1904" << 2 << 1 << Kind::Date << "2024-03-15 14:20:00";
    QTest::newRow("lo-1904: time alone") << "lo-1904" << 5 << 1 << Kind::Date << "1904-01-01 12:30:00";
    QTest::newRow("xlwt: boolean") << "xlwt" << 2 << 6 << Kind::Boolean << "TRUE";
    QTest::newRow("xlwt: empty text") << "xlwt" << 4 << 2 << Kind::Empty << "";
    QTest::newRow("xlwt-1904: date") << "xlwt-1904" << 2 << 1 << Kind::Date << "2024-03-15 14:20:05";
    QTest::newRow("gnumeric-rich: rich text") << "gnumeric-rich" << 1 << 1 << Kind::Text << "Abbazia è";
    QTest::newRow("lo-rich: rich text") << "lo-rich" << 1 << 2 << Kind::Text << "Ωλ 中文 €";
    QTest::newRow("lo-rich: empty text") << "lo-rich" << 1 << 3 << Kind::Empty << "";
}

void TestWorkbookReader::xlsCellKinds()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    WorkbookReader reader;
    QVERIFY2(reader.open(fixture("xls/" + file + ".xls")), qPrintable(reader.error()));
    QCOMPARE(reader.kind(row, column), kind);
    QCOMPARE(reader.text(row, column), text);
}

// Files on which a reader of .xls files once read out of bounds: the reading process refuses them and
// this one goes on with nothing read.
void TestWorkbookReader::hostileXlsIsRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("heap over-read") << "workbooks/hostile/freexl-heap.xls";
    QTest::newRow("over-read in the text conversion") << "workbooks/hostile/freexl-crash1.xls";
}

void TestWorkbookReader::hostileXlsIsRefused()
{
    QFETCH(QString, file);
    QVERIFY(!WorkbookReader::xlsReaderProgram().isEmpty());
    WorkbookReader reader;
    QVERIFY(!reader.open(fixture(file)));
    QVERIFY2(reader.error().contains(fixture(file)), qPrintable(reader.error()));
    QCOMPARE(reader.lastRow(), 0);
    // The same reader goes on to read a sound file.
    QVERIFY2(reader.open(fixture("workbooks/log.xls")), qPrintable(reader.error()));
    QCOMPARE(reader.text(1, 1), QString("Log of IZ0ABC"));
}

// Whatever becomes of the reading process (a crash, frames it should never write, an end
// without its last frame), the workbook could not be read.
void TestWorkbookReader::failingXlsReader_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::newRow("crash") << QByteArray("kill -SEGV $$\n");
    QTest::newRow("garbage") << QByteArray("printf 'Zxxxxxxxxxxxxx'\n");
    QTest::newRow("cell outside a sheet")
        << QByteArray("printf 'C\\007\\000\\000\\000\\000\\000\\000\\000\\001\\000\\002'\nprintf 'D\\000\\000\\000\\000'\n");
    QTest::newRow("no end frame") << QByteArray("printf 'C\\010\\000\\000\\000\\001\\000\\000\\000\\001\\000\\002A'\n");
}

void TestWorkbookReader::failingXlsReader()
{
    QFETCH(QByteArray, script);
    QTemporaryDir dir;
    QFile program(dir.filePath("reader"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n" + script);
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WorkbookReader::setXlsReaderProgram(program.fileName());
    WorkbookReader reader;
    const bool opened = reader.open(fixture("workbooks/log.xls"));
    WorkbookReader::setXlsReaderProgram(QString());
    QVERIFY(!opened);
    QVERIFY2(reader.error().contains("could not be read"), qPrintable(reader.error()));
    QCOMPARE(reader.lastRow(), 0);
}

// The reading tells how far it has come while the sheet is inflated, not only at its end.
void TestWorkbookReader::progressNamesRows()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rows.xlsx");
    QByteArray rows;
    for (int r = 1; r <= 3000; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\"><v>" + QByteArray::number(r)
            + "</v></c></row>";
    QFile copy(fixture("workbooks/log.xlsx"));
    QVERIFY(copy.copy(path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // Python writes the sheet: the sheet's XML of 3000 numbered rows replaces the first sheet.
    const QString script = dir.filePath("swap.py");
    QFile py(script);
    QVERIFY(py.open(QIODevice::WriteOnly));
    py.write("import sys, zipfile\n"
             "src, dst, rows = sys.argv[1], sys.argv[2], open(sys.argv[3], 'rb').read()\n"
             "with zipfile.ZipFile(src) as a, zipfile.ZipFile(dst, 'w', zipfile.ZIP_DEFLATED) as b:\n"
             "    for i in a.infolist():\n"
             "        d = a.read(i)\n"
             "        if i.filename == 'xl/worksheets/sheet1.xml':\n"
             "            s, e = d.index(b'<sheetData>'), d.index(b'</sheetData>')\n"
             "            d = d[:s] + b'<sheetData>' + rows + d[e:]\n"
             "        b.writestr(i, d)\n");
    py.close();
    QFile rowsFile(dir.filePath("rows.xml"));
    QVERIFY(rowsFile.open(QIODevice::WriteOnly));
    rowsFile.write(rows);
    rowsFile.close();
    const QString out = dir.filePath("numbered.xlsx");
    QCOMPARE(QProcess::execute("/usr/bin/python3", {script, path, out, rowsFile.fileName()}), 0);

    QList<int> seen;
    WorkbookReader reader;
    QVERIFY2(reader.open(out, [&](int row) { seen << row; }), qPrintable(reader.error()));
    QCOMPARE(reader.lastRow(), 3000);
    QCOMPARE(reader.text(3000, 1), QString("3000"));
    QVERIFY(seen.size() >= 5);
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QVERIFY(seen.last() <= 3000);
}

// The reader hands rows over as it reads them, so the progress moves during the read.
void TestWorkbookReader::xlsProgressNamesRows()
{
    QList<int> seen;
    WorkbookReader reader;
    QVERIFY2(reader.open(fixture("xls/rows.xls"), [&](int row) { seen << row; }), qPrintable(reader.error()));
    QCOMPARE(reader.lastRow(), 3000);
    QCOMPARE(reader.text(3000, 1), QString("3000"));
    QVERIFY(!seen.isEmpty());
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QVERIFY(seen.last() <= 3000);
}

// A cell without a style of its own takes its column's, then its row's; its own style wins.
void TestWorkbookReader::columnAndRowStyles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("styles.xlsx");
    const auto once = [](const QByteArray& bytes) {
        return [bytes, given = false]() mutable { return std::exchange(given, true) ? QByteArray() : bytes; };
    };
    QVERIFY(writeWorkbook(path,
                          once("<worksheet><cols><col min=\"2\" max=\"3\" style=\"1\"/><col min=\"4\" max=\"4\" style=\"0\"/>"
                               "</cols><sheetData>"
                               "<row r=\"1\"><c r=\"A1\"><v>45000</v></c><c r=\"B1\"><v>45000</v></c>"
                               "<c r=\"C1\" s=\"0\"><v>45000</v></c></row>"
                               "<row r=\"2\" s=\"2\" customFormat=\"1\"><c r=\"A2\"><v>45000.5</v></c>"
                               "<c r=\"D2\"><v>45000.5</v></c></row>"
                               "<row r=\"3\" s=\"2\"><c r=\"A3\"><v>45000</v></c></row>"
                               "</sheetData></worksheet>"),
                          {},
                          once("<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"hh:mm\"/></numFmts>"
                               "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/></cellXfs>"
                               "</styleSheet>")));
    WorkbookReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.error()));
    QCOMPARE(reader.kind(1, 1), Kind::Number);
    QCOMPARE(reader.text(1, 2), QString("2023-03-15"));
    QCOMPARE(reader.kind(1, 3), Kind::Number);
    QCOMPARE(reader.text(2, 1), QString("2023-03-15 12:00:00"));
    QCOMPARE(reader.kind(2, 4), Kind::Number);  // its column's General before its row's time
    QCOMPARE(reader.kind(3, 1), Kind::Number);  // a row style without customFormat is no cell's
}

// A small file of many shared strings, read with too little memory for their texts: the reader
// says so, and the program goes on. It once ended at the first cell read (the texts' cache sized
// there), and then while every cell was read (the cache filled after open()).
void TestWorkbookReader::sharedStringsUnderMemoryLimit_data()
{
    QTest::addColumn<int>("strings");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("everyString");  // a cell for each string, and every cell read
    QTest::addColumn<QString>("megabytes");
    // Room for the strings themselves (some 25 MB and the read's buffers), not for the 120 MB
    // of their texts' cache on top.
    QTest::newRow("five million, one of them in a cell") << 5000000 << 1 << false << "180";
    // Room for the 200 MB of strings as they grow, not for their 400 MB of texts.
    QTest::newRow("200,000 long ones, each in a cell") << 200000 << 1000 << true << "500";
}

void TestWorkbookReader::sharedStringsUnderMemoryLimit()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer's shadow memory does not fit in the read's address-space limit");
#endif
    QFETCH(int, strings);
    QFETCH(int, length);
    QFETCH(bool, everyString);
    QFETCH(QString, megabytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("strings.xlsx");
    constexpr int Columns = 16, Batch = 100000;
    const int rows = everyString ? strings / Columns : 1;
    int row = 0, made = 0;
    const bool written = writeWorkbook(
        path,
        [&]() -> QByteArray {
            if (row == 0) {
                ++row;
                return "<worksheet><sheetData>";
            }
            if (row > rows)
                return row++ == rows + 1 ? QByteArray("</sheetData></worksheet>") : QByteArray();
            QByteArray piece;
            for (int end = std::min(rows, row + 999); row <= end; ++row) {
                piece += "<row r=\"" + QByteArray::number(row) + "\">";
                for (int c = 0; c < (everyString ? Columns : 1); ++c)
                    piece += "<c r=\"" + QByteArray(1, char('A' + c)) + QByteArray::number(row) + "\" t=\"s\"><v>"
                             + QByteArray::number(everyString ? (row - 1) * Columns + c : strings - 1) + "</v></c>";
                piece += "</row>";
            }
            return piece;
        },
        [&, text = "<si><t>" + QByteArray(length, 'x') + "</t></si>"]() -> QByteArray {
            if (made == 0) {
                made = 1;
                return "<sst>";
            }
            if (made > strings)
                return made++ == strings + 1 ? QByteArray("</sst>") : QByteArray();
            const int batch = std::min({Batch, 4000000 / int(text.size()), strings + 1 - made});
            made += batch;
            return text.repeated(batch);
        });
    QVERIFY(written);
    QVERIFY(QFileInfo(path).size() < 2 * 1024 * 1024);
    QProcess reading;
    QStringList arguments{QStringLiteral("/nonexistent"), path, megabytes};
    if (everyString)
        arguments << QStringLiteral("all");
    reading.start(QStringLiteral(XLS_READ_HELPER), arguments);
    QVERIFY(reading.waitForFinished(120000));
    const QString said = QString::fromUtf8(reading.readAllStandardOutput());
    QCOMPARE(reading.exitStatus(), QProcess::NormalExit);
    QVERIFY2(reading.exitCode() == 1 && said.contains("there is not enough memory for it"), qPrintable(said));
}

// A program that ends in the middle of an .xls read takes its reader with it.
void TestWorkbookReader::xlsReaderEndsWithTheProgram()
{
    QTemporaryDir dir;
    const QString book = dir.filePath("log.xls");
    QVERIFY(QFile::copy(fixture("workbooks/log.xls"), book));
    QFile program(dir.filePath("reader"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    // The reader may write no file: it stands for one that takes long, and waits.
    program.write("#!/bin/sh\nexec sleep 600\n");
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcess reading;
    reading.start(QStringLiteral(XLS_READ_HELPER), {program.fileName(), book});
    QVERIFY(reading.waitForStarted());
    const QByteArray helper = QByteArray::number(reading.processId());
    // A process's state and parent follow its command's name in brackets; a zombie has ended.
    const auto stateOf = [](const QByteArray& pid, QByteArray* parent) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            return '-';
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 2)
            return '-';
        if (parent)
            *parent = fields[1];
        return fields[0].isEmpty() ? '-' : fields[0][0];
    };
    QByteArray pid;
    const auto findReader = [&] {
        for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
            QByteArray parent;
            if (entry.toLongLong() > 0 && stateOf(entry.toLatin1(), &parent) != '-' && parent == helper) {
                pid = entry.toLatin1();
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(findReader(), 20000);
    const auto alive = [&] {
        const char state = stateOf(pid, nullptr);
        return state != '-' && state != 'Z';
    };
    QVERIFY(alive());
    reading.kill();
    QVERIFY(reading.waitForFinished());
    QTRY_VERIFY_WITH_TIMEOUT(!alive(), 10000);
}

// A FIFO, a device or a folder chosen as the workbook is refused at once, never waited on.
void TestWorkbookReader::notARegularFile()
{
    const HangGuard guard;
    QTemporaryDir dir;
    const QString fifo = dir.filePath("log.xls");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
        WorkbookReader reader;
        QVERIFY(!reader.open(path));
        QVERIFY2(reader.error().contains(path) && reader.error().contains("it is not a regular file"),
                 qPrintable(reader.error()));
    }
}

// An .xls file rewritten in place while its reader reads it holds rows of two files: refused
// as the ADIF reader refuses it. The reader cannot finish while the program takes no frames
// (the pipe fills up), so the file changes in the middle of its reading.
void TestWorkbookReader::xlsRewrittenWhileRead_data()
{
    QTest::addColumn<bool>("timePutBack");
    QTest::newRow("its time moved on") << false;
    // As `touch -r` does: size and modification time as before; only the inode's change time
    // tells.
    QTest::newRow("its time put back") << true;
}

void TestWorkbookReader::xlsRewrittenWhileRead()
{
    QFETCH(bool, timePutBack);
    QTemporaryDir dir;
    const QString book = dir.filePath("big.xls");
    QProcess python;
    python.start("/usr/bin/python3", {"-c",
                                      "import sys, xlwt\n"
                                      "b = xlwt.Workbook(); s = b.add_sheet('Log')\n"
                                      "for r in range(30000):\n"
                                      "    s.write(r, 0, r); s.write(r, 1, 'QX%d' % r)\n"
                                      "b.save(sys.argv[1])\n",
                                      book});
    QVERIFY(python.waitForFinished(60000));
    QCOMPARE(python.exitCode(), 0);

    WorkbookReader reader;
    bool touched = false;
    const bool opened = reader.open(book, [&](int) {
        if (std::exchange(touched, true))
            return;
        QFile file(book);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
        QVERIFY(file.seek(file.size() - 1));
        const char last = file.read(1).at(0);
        QVERIFY(file.seek(file.size() - 1));
        file.write(&last, 1);
        file.close();
        // The same bytes, written again: only the time tells, so make sure it moves.
        QFile stamp(book);
        QVERIFY(stamp.open(QIODevice::ReadWrite));
        QVERIFY(stamp.setFileTime(timePutBack ? modified : QDateTime::currentDateTimeUtc().addSecs(60),
                                  QFileDevice::FileModificationTime));
    });
    QVERIFY(touched);
    QVERIFY(!opened);
    QVERIFY2(reader.error().contains(book) && reader.error().contains("the file changed while it was read"),
             qPrintable(reader.error()));
    QCOMPARE(reader.lastRow(), 0);

    // Left alone, the same file reads whole.
    QVERIFY2(reader.open(book), qPrintable(reader.error()));
    QCOMPARE(reader.lastRow(), 30000);
}

void TestWorkbookReader::dateFormats_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("date");
    QTest::newRow("built-in 14") << 14 << "" << true;
    QTest::newRow("built-in 22") << 22 << "" << true;
    QTest::newRow("built-in 45") << 45 << "" << true;
    QTest::newRow("built-in 47") << 47 << "" << true;
    QTest::newRow("built-in 13 is a fraction") << 13 << "" << false;
    QTest::newRow("built-in 23") << 23 << "" << false;
    QTest::newRow("built-in 0 is General") << 0 << "" << false;
    QTest::newRow("custom date") << 164 << "dd/mm/yyyy" << true;
    QTest::newRow("custom time with colour") << 165 << "[Blue]hh:mm" << true;
    QTest::newRow("elapsed hours") << 166 << "[h]:mm:ss" << true;
    QTest::newRow("decimals") << 167 << "0.00" << false;
    QTest::newRow("colour only") << 168 << "[Red]0.00;[Blue]-0.00" << false;
    QTest::newRow("quoted letters") << 169 << "0\" days\"" << false;
    QTest::newRow("escaped letter") << 170 << "0\\h" << false;
    QTest::newRow("scientific") << 171 << "0.00E+00" << false;
    QTest::newRow("General spelled out") << 172 << "General" << false;
    QTest::newRow("currency locale") << 173 << "[$-410]#,##0.00" << false;
}

void TestWorkbookReader::dateFormats()
{
    QFETCH(int, id);
    QFETCH(QString, code);
    QFETCH(bool, date);
    QCOMPARE(WorkbookReader::isDateFormat(id, code), date);
}

void TestWorkbookReader::serials_data()
{
    QTest::addColumn<double>("serial");
    QTest::addColumn<bool>("date1904");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first day") << 1.0 << false << "1900-01-01 00:00:00";
    QTest::newRow("before the false leap day") << 59.0 << false << "1900-02-28 00:00:00";
    QTest::newRow("after the false leap day") << 61.0 << false << "1900-03-01 00:00:00";
    QTest::newRow("time alone") << 0.25 << false << "1899-12-30 06:00:00";
    QTest::newRow("rounded to the second") << 45366.6041666 << false << "2024-03-15 14:30:00";
    QTest::newRow("last day") << 2958465.0 << false << "9999-12-31 00:00:00";
    QTest::newRow("1904 origin") << 0.0 << true << "1904-01-01 00:00:00";
    QTest::newRow("1904 system") << 43905.0 << true << "2024-03-16 00:00:00";
    QTest::newRow("1904 system, the day before its origin") << -1.0 << true << "1903-12-31 00:00:00";
    QTest::newRow("1904 system, a time before its origin") << -0.25 << true << "1903-12-31 18:00:00";
    QTest::newRow("1904 system, first day") << -1460.0 << true << "1900-01-01 00:00:00";
    QTest::newRow("1904 system, before its first day") << -1461.0 << true << "";
    QTest::newRow("negative") << -1.0 << false << "";
    QTest::newRow("too late") << 2958466.0 << false << "";
}

void TestWorkbookReader::serials()
{
    QFETCH(double, serial);
    QFETCH(bool, date1904);
    QFETCH(QString, expected);
    const QDateTime when = WorkbookReader::serialToDateTime(serial, date1904);
    QCOMPARE(when.isValid() ? when.toString("yyyy-MM-dd HH:mm:ss") : QString(), expected);
}

void TestWorkbookReader::numberTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 3.0 << "3";
    QTest::newRow("decimal") << 14.2 << "14.2";
    QTest::newRow("binary noise hidden") << 0.1 + 0.2 << "0.3";
    QTest::newRow("large") << 1e15 << "1E+15";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("fraction of a large sheet") << 13107199.5 << "13107199.5";
    QTest::newRow("tie in the 16th digit, away from zero") << 12345678901234.25 << "12345678901234.3";
}

void TestWorkbookReader::numberTexts()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(WorkbookReader::numberText(value), text);
    char bytes[32];
    size_t size = 0;
    if (WorkbookReader::numberTextBytes(value, bytes, size))
        QCOMPARE(QString::fromLatin1(bytes, qsizetype(size)), text);
}

// The texts made without a QString are numberText's, over whole numbers, fractions of every
// size and the values near the edges of its plain notation; an exact tie in the 16th digit,
// which the two conversions round apart, is left to numberText.
void TestWorkbookReader::numberTextBytesAreNumberTexts()
{
    std::mt19937_64 random(63);
    std::vector<double> values = {0.5, -0.5, 1234.5678, 0.1 + 0.2, 1.0 / 3, 2.0 / 3, 1e-3, 0.00099999999999999,
                                  99999999999999.99, 99999999999999.5, 1e14, 123456789012345.0, -7.25, 13107199.5};
    for (int i = 0; i < 200000; ++i) {
        const double mantissa = std::uniform_real_distribution<double>(1.0, 10.0)(random);
        const int exponent = std::uniform_int_distribution<int>(-5, 16)(random);
        values.push_back((i % 2 ? -1 : 1) * mantissa * std::pow(10.0, exponent));
        values.push_back(double(i) * 200 + 0.5 + double(i % 200));
        values.push_back(std::round(mantissa * 1e6) / 1e6 * std::pow(10.0, exponent % 8));
    }
    int fast = 0;
    for (const double value : values) {
        char bytes[32];
        size_t size = 0;
        if (!WorkbookReader::numberTextBytes(value, bytes, size))
            continue;
        ++fast;
        const QString expected = WorkbookReader::numberText(value);
        if (QString::fromLatin1(bytes, qsizetype(size)) != expected)
            QFAIL(qPrintable(QStringLiteral("%1: %2, not %3").arg(value, 0, 'g', 17).arg(QLatin1String(bytes, qsizetype(size)), expected)));
    }
    QVERIFY(fast > int(values.size()) / 2);
    char bytes[32];
    size_t size = 0;
    QVERIFY(!WorkbookReader::numberTextBytes(12345678901234.25, bytes, size));
}

QTEST_GUILESS_MAIN(TestWorkbookReader)
#include "TestWorkbookReader.moc"
