/*
 * Checks the dBASE-to-ADIF conversion at three levels: the single-value rules, one record turned
 * into one ADIF line by DbfAdifLine, and whole fixture tables read with DbaseTable and converted
 * by ConvertDbfTable into a file named by DbfOutputPath. Each data-driven slot gets its rows from
 * the `_data` slot of the same name through QFETCH. Converted files are read back twice: with the
 * program's own ReadAdifFile and ReadAdifField, and with an external reader script run under
 * python3 that keeps letter case and decodes the text. Each whole-file test writes into its own
 * QTemporaryDir.
 */
#include "AdifReader.h"
#include "AdifWriter.h"
#include "DbaseTable.h"
#include "DbfConversion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The conversion rules, and whole dBASE logs written by shapelib and by LibreOffice Calc
// converted and read back by the program's own ADIF reader and by an independent one.

namespace {

// KESTRELOG_FIXTURES_DIR must expand to a string literal, since it is joined to the suffix by
// literal concatenation.
const QString Fixtures = QStringLiteral(KESTRELOG_FIXTURES_DIR "/dbf-convert");

// The columns of both fixtures, in field order; the frequency or band column differs.
DbfValues columnsWith(const char* band)
{
    // Thirteen names in the order of the converter's record slots. Slot 10 (ZOL) ends up as the
    // ADIF COMMENT, and slots 11 and 12 become QTH and NAME, as lines_data shows. Only slot 5, the
    // band source, differs between fixtures.
    return {"QSODATE", "TIMEON", "TIMEOFF", "CALLSIGN", "MODE", QString::fromLatin1(band), "RSTS",
            "RSTR",    "QSLS",   "QSLR",    "ZOL",      "QTH",  "OPNAME"};
}

QStringList independentlyRead(const QString& path)
{
    // Runs the external reader on the ADIF file. Its output is expected to hold one line per
    // record, with TAG=value pairs separated by tabs.
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KESTRELOG_ADIF_READER), path});
    // A reader that hangs past 20 seconds or exits non-zero yields a one-element list carrying its
    // stderr. The size and content comparisons then fail with that message shown.
    if (!reader.waitForFinished(20000) || reader.exitCode() != 0)
        return {QStringLiteral("reader failed: ") + QString::fromUtf8(reader.readAllStandardError())};
    // SkipEmptyParts drops the empty piece after the final newline, so the list length equals the
    // record count.
    return QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// QtTest runs the private slots in declaration order, and each `x_data` slot supplies the rows for
// slot `x`.
class TestDbfConversion : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void lines_data();
    void lines();
    void outputPath();
    void fixtures_data();
    void fixtures();
    void libreOfficeExport();
    void libreOfficeUtf8Export();
    void sameBytesAsWritten_data();
    void sameBytesAsWritten();
    void unwritableOutputKeepsOldFile();
};

void TestDbfConversion::rules_data()
{
    // Each row names a rule, a raw dBASE cell and the expected result. For the date rule, '-'
    // stands for no date, so it cannot be confused with an empty string.
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");

    // Dates are accepted as yyyyMMdd, as ISO, or day-first with slashes or dots and a four-digit
    // year, and a trailing time is ignored. Impossible days, words, empty cells and two-digit
    // years give no date.
    QTest::newRow("date dBASE") << "date" << "20100309" << "20100309";
    QTest::newRow("date ISO") << "date" << "2010-03-09" << "20100309";
    QTest::newRow("date day first") << "date" << "9/3/2010" << "20100309";
    QTest::newRow("date dots") << "date" << "09.03.2010" << "20100309";
    QTest::newRow("date with time") << "date" << "09/03/2010 12:34:00" << "20100309";
    QTest::newRow("date impossible") << "date" << "31/02/2010" << "-";
    QTest::newRow("date empty") << "date" << "" << "-";
    QTest::newRow("date a word") << "date" << "yesterday" << "-";
    QTest::newRow("date two-digit year") << "date" << "09/03/10" << "-";

    // Times come out as four digits HHmm. Seconds are dropped, and three digits gain a leading
    // zero (905 gives 0905). A date alone gives 0000. Hour 24, minute 60, two digits and empty
    // input give an empty string.
    QTest::newRow("time colon") << "time" << "12:34" << "1234";
    QTest::newRow("time one-digit hour") << "time" << "9:05" << "0905";
    QTest::newRow("time seconds") << "time" << "12:34:56" << "1234";
    QTest::newRow("time four digits") << "time" << "1234" << "1234";
    QTest::newRow("time three digits") << "time" << "905" << "0905";
    QTest::newRow("time of a date-time") << "time" << "2010-03-09 23:59:00" << "2359";
    QTest::newRow("time of a date alone") << "time" << "20100309" << "0000";
    QTest::newRow("time hour 24") << "time" << "2400" << "";
    QTest::newRow("time minute 60") << "time" << "12:60" << "";
    QTest::newRow("time two digits") << "time" << "12" << "";
    QTest::newRow("time missing") << "time" << "" << "";

    // A call is cut at a '/', '\' or '_', with the slash deciding first ('A_B/C' keeps 'A_B'). A
    // '-' is kept, a slashed zero becomes 0, and case is unchanged. A value that starts with its
    // separator is left whole.
    QTest::newRow("call portable") << "call" << "N0CALL/P" << "N0CALL";
    QTest::newRow("call prefix") << "call" << "F/N0CALL" << "F";
    QTest::newRow("call starts with its separator") << "call" << "/P" << "/P";
    QTest::newRow("call backslash before dash") << "call" << "IK1ABC-2\\X" << "IK1ABC-2";
    QTest::newRow("call slash decides first") << "call" << "A_B/C" << "A_B";
    QTest::newRow("call underscore") << "call" << "IK1ABC_1" << "IK1ABC";
    QTest::newRow("call slashed zero") << "call" << QStringLiteral("NØCALL") << "N0CALL";
    QTest::newRow("call kept as typed") << "call" << "ik1abc" << "ik1abc";
    QTest::newRow("call empty") << "call" << "" << "";

    // A plain integer that is itself a band name stays the band ('15' gives 15, '10' gives 10).
    // Other numbers are read as MHz ('14' gives 20, '21' gives 15, '15.0' gives 20), and a
    // frequency in no band gives empty. Values ending in m are metres with blanks removed ('1 60
    // m' gives 160). A MHz unit yields the bare number '14.2'. Empty input or a word gives '0'.
    QTest::newRow("band frequency") << "band" << "14.2" << "20";
    QTest::newRow("band numeric column") << "band" << "  7.0500" << "40";
    QTest::newRow("band plain 15 is the band") << "band" << "15" << "15";
    QTest::newRow("band plain 20 is the band") << "band" << "20" << "20";
    QTest::newRow("band plain 10 is the band, not 30 m") << "band" << "10" << "10";
    QTest::newRow("band plain 160 with blanks") << "band" << " 160 " << "160";
    QTest::newRow("band plain 14 is a frequency") << "band" << "14" << "20";
    QTest::newRow("band plain 21 is a frequency") << "band" << "21" << "15";
    QTest::newRow("band 15.0 is a frequency") << "band" << "15.0" << "20";
    QTest::newRow("band out of range") << "band" << "29.6" << "";
    QTest::newRow("band metres") << "band" << "40M" << "40";
    QTest::newRow("band lower m") << "band" << "20m" << "20";
    QTest::newRow("band with unit") << "band" << "14.200 MHz" << "14.2";
    QTest::newRow("band blanks inside") << "band" << "1 60 m" << "160";
    QTest::newRow("band missing") << "band" << "" << "0";
    QTest::newRow("band a word") << "band" << "VHF" << "0";

    // Only an upper-case S becomes Y, also inside a longer value. A lower-case s and other letters
    // pass through.
    QTest::newRow("qsl S") << "qsl" << "S" << "Y";
    QTest::newRow("qsl N") << "qsl" << "N" << "N";
    QTest::newRow("qsl lower s") << "qsl" << "s" << "s";
    QTest::newRow("qsl SI") << "qsl" << "SI" << "YI";
}

void TestDbfConversion::rules()
{
    // The rule column picks the function, and any name other than the four checked falls through
    // to DbfQsl.
    QFETCH(QString, rule);
    QFETCH(QString, input);
    QFETCH(QString, output);
    QString got;
    if (rule == QLatin1String("date")) {
        const std::optional<QDate> date = DbfDate(input);
        // An empty optional is shown as '-', matching the rows that expect no date.
        got = date ? date->toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("-");
    } else if (rule == QLatin1String("time")) {
        got = DbfTime(input);
    } else if (rule == QLatin1String("call")) {
        got = DbfCall(input);
    } else if (rule == QLatin1String("band")) {
        got = DbfBand(input);
    } else {
        got = DbfQsl(input);
    }
    QCOMPARE(got, output);
}

void TestDbfConversion::lines_data()
{
    // Thirteen cells in slot order. An empty expected line means the record must be passed over,
    // with DbfAdifLine returning nothing.
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("line"); // empty: passed over

    // In a full record, 12:34 becomes 1234, the call loses /P, 40M becomes 40m, S becomes Y and
    // the reference becomes COMMENT. Empty QTH and NAME are still written with length 0.
    QTest::newRow("a whole record")
        << QStringList{"20100309", "12:34", "12:40", "N0CALL/P", "SSB", "40M", "59", "59", "S", "N", "LB0001", "", ""}
        << "<QSO_DATE:8>20100309<TIME_ON:4>1234<TIME_OFF:4>1240<CALL:6>N0CALL<MODE:3>SSB<BAND:3>40m"
           "<RST_SENT:2>59<RST_RCVD:2>59<QSL_SENT:1>Y<QSL_RCVD:1>N<COMMENT:6>LB0001<QTH:0><NAME:0><EOR>";
    // The unusable time 'x' and the empty cells give zero-length fields. An empty band becomes '0'
    // plus the m suffix, hence <BAND:2>0m. Lengths count characters here, so 'Città' is 5.
    QTest::newRow("empty call and times, no band")
        << QStringList{"2010-03-09", "", "x", "", "", "", "", "", "", "", "LB0001", QStringLiteral("Città"), ""}
        << QStringLiteral("<QSO_DATE:8>20100309<TIME_ON:0><TIME_OFF:0><CALL:0><MODE:0><BAND:2>0m<RST_SENT:0>"
                          "<RST_RCVD:0><QSL_SENT:0><QSL_RCVD:0><COMMENT:6>LB0001<QTH:5>Città<NAME:0><EOR>");
    // A record lacking the reference or a parseable date produces no line, whatever else it holds.
    QTest::newRow("no reference") << QStringList{"20100309", "", "", "K1A", "", "", "", "", "", "", "", "", ""} << "";
    QTest::newRow("no date") << QStringList{"", "", "", "K1A", "", "", "", "", "", "", "LB0001", "", ""} << "";
    QTest::newRow("no date but a word")
        << QStringList{"soon", "", "", "K1A", "", "", "", "", "", "", "LB0001", "", ""} << "";
}

void TestDbfConversion::lines()
{
    QFETCH(QStringList, values);
    QFETCH(QString, line);
    DbfValues record;
    // Copies exactly DbfFieldCount values, so each row must supply at least that many.
    for (int i = 0; i < DbfFieldCount; ++i)
        record[i] = values.at(i);
    // value_or turns a passed-over record into the empty string the table uses for it.
    QCOMPARE(DbfAdifLine(record).value_or(QString()), line);
}

void TestDbfConversion::outputPath()
{
    // The name is the trimmed call with each '/' and '.' replaced by '_', followed by _ZOLH.ADI.
    // Traced: '../../etc/x' has six such characters before etc, so it gives ______etc_x and no
    // parent-folder step remains.
    QCOMPARE(DbfOutputPath(QStringLiteral("/logs/old"), QStringLiteral("N0CALL/P")),
             std::optional<QString>(QStringLiteral("/logs/old/N0CALL_P_ZOLH.ADI")));
    QCOMPARE(DbfOutputPath(QStringLiteral("/logs"), QStringLiteral(" IK1ABC ")),
             std::optional<QString>(QStringLiteral("/logs/IK1ABC_ZOLH.ADI")));
    QCOMPARE(DbfOutputPath(QStringLiteral("/logs"), QStringLiteral("../../etc/x")),
             std::optional<QString>(QStringLiteral("/logs/______etc_x_ZOLH.ADI")));
    // A call that is blank after trimming gives no path at all.
    QCOMPARE(DbfOutputPath(QStringLiteral("/logs"), QStringLiteral("   ")), std::nullopt);
}

void TestDbfConversion::fixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("bandColumn");
    // These are the expected BAND values of the written records, in file order. 'm' is an empty
    // band result, as for a frequency in no band. '0m' is the '0' given for a missing value or a
    // word.
    QTest::addColumn<QStringList>("bands"); // per record written

    QTest::newRow("Windows-1252, numeric frequency") << "hunter-1252.dbf" << "FREQ"
                                                      << QStringList{"40m", "20m", "m", "0m"};
    // "10" in a band column is the 10 m band, not 10 MHz.
    QTest::newRow("UTF-8, band as text") << "hunter-utf8.dbf" << "BAND" << QStringList{"40m", "20m", "10m", "0m"};
}

// Each fixture holds seven records: one deleted, one without a date, one without a reference.
void TestDbfConversion::fixtures()
{
    QFETCH(QString, file);
    QFETCH(QString, bandColumn);
    QFETCH(QStringList, bands);
    DbaseTable table;
    // QVERIFY2 shows the table's own error text if the fixture cannot be read.
    QVERIFY2(table.read(Fixtures + QLatin1Char('/') + file), qPrintable(table.error()));
    QTemporaryDir folder;
    // The call here is non-blank, so the optional is dereferenced without a check.
    const QString out = *DbfOutputPath(folder.path(), QStringLiteral("IK1AAA"));
    const DbfConversionResult result = ConvertDbfTable(table, columnsWith(bandColumn.toLatin1().constData()), out);
    QVERIFY2(result.ok(), qPrintable(result.error));
    // Seven records minus the deleted one leave six, and the two lacking a date or a reference are
    // passed over. The deleted record counts in neither total.
    QCOMPARE(result.written, 4);
    QCOMPARE(result.passedOver, 2);

    QFile raw(out);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // The file opens with the header line and <EOH>, using CRLF endings, and its last record ends
    // with <EOR> and a blank line.
    QVERIFY(bytes.startsWith((AdifHeaderLine + "\r\n<EOH>\r\n").toLatin1()));
    QVERIFY(bytes.endsWith("<EOR>\r\n\r\n"));
    // Raw bytes are checked because accented text from both fixtures is written one byte per
    // character. The length prefixes count those bytes.
    QVERIFY(bytes.contains("<QTH:5>Citt\xe0<NAME:6>J\xfcrgen<EOR>"));
    QVERIFY(bytes.contains("<QTH:3>\x80 5<NAME:5>\x8cuvre<EOR>"));

    // The program's own reader upper-cases what it reads.
    const QStringList records = ReadAdifFile(out).records;
    QCOMPARE(records.size(), 4);
    QStringList calls, dates, times, ourBands, names;
    // Collects five fields from each of the four records for comparison column by column.
    for (int i = 0; i < 4; ++i) {
        calls += ReadAdifField(records[i], QStringLiteral("CALL"));
        dates += ReadAdifField(records[i], QStringLiteral("QSO_DATE"));
        times += ReadAdifField(records[i], QStringLiteral("TIME_ON"));
        ourBands += ReadAdifField(records[i], QStringLiteral("BAND"));
        names += ReadAdifField(records[i], QStringLiteral("NAME"));
    }
    // Calls read back upper-cased, so 'ik1abc' in the file appears here as IK1ABC.
    QCOMPARE(calls, (QStringList{"N0CALL", "IK1ABC", "N0CALL", "I1000"}));
    QCOMPARE(dates, (QStringList{"20100309", "20110410", "20120102", "20140202"}));
    QCOMPARE(times, (QStringList{"1234", "0905", "2359", "0815"}));
    QStringList upperBands;
    for (const QString& band : bands)
        upperBands += band.toUpper();
    // The expected bands are upper-cased to match the reader, which turns 40m into 40M.
    QCOMPARE(ourBands, upperBands);
    QCOMPARE(names, (QStringList{"", QStringLiteral("JÜRGEN"), QStringLiteral("ÑOÑO"), QStringLiteral("ŒUVRE")}));

    // The independent reader keeps the call as written (ik1abc) and decodes the accented QTH and
    // NAME.
    const QStringList independent = independentlyRead(out);
    QCOMPARE(independent.size(), 4);
    QCOMPARE(independent.at(1),
             QStringLiteral("QSO_DATE=20110410\tTIME_ON=0905\tTIME_OFF=0910\tCALL=ik1abc\tMODE=CW\tBAND=%1\t"
                            "RST_SENT=599\tRST_RCVD=599\tQSL_SENT=N\tQSL_RCVD=Y\tCOMMENT=PM0002\tQTH=Città\t"
                            "NAME=Jürgen")
                 .arg(bands.at(1)));
    // The last written record still carries an empty TIME_OFF field.
    QVERIFY(independent.at(3).contains(QStringLiteral("TIME_OFF=\tCALL=I1000")));
}

// Calc writes dates as dBASE date fields, numbers right-aligned, and marks no code page.
void TestDbfConversion::libreOfficeExport()
{
    DbaseTable table;
    QVERIFY2(table.read(Fixtures + QStringLiteral("/hunter-lo.dbf")), qPrintable(table.error()));
    // Five records, three written and two passed over, so none of them is deleted.
    QCOMPARE(table.recordCount(), 5);
    QTemporaryDir folder;
    const QString out = *DbfOutputPath(folder.path(), QStringLiteral("IK1AAA"));
    const DbfConversionResult result = ConvertDbfTable(table, columnsWith("FREQ"), out);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.written, 3);
    QCOMPARE(result.passedOver, 2); // one without a date, one without a reference

    // Shared tail of every expected line, with %1 to %7 filled in order by arg.
    const QString tail = QStringLiteral("\tRST_SENT=%1\tRST_RCVD=%2\tQSL_SENT=%3\tQSL_RCVD=%4\tCOMMENT=%5\tQTH=%6\tNAME=%7");
    // The whole file is compared line by line, so negative signal reports such as -10 must pass
    // through unchanged.
    QCOMPARE(independentlyRead(out),
             (QStringList{
                 QStringLiteral("QSO_DATE=20100309\tTIME_ON=1234\tTIME_OFF=1240\tCALL=IK1ABC\tMODE=SSB\tBAND=40m")
                     + tail.arg("59", "59", "Y", "N", "LB0001", QStringLiteral("Città"), QStringLiteral("Jürgen")),
                 QStringLiteral("QSO_DATE=20110410\tTIME_ON=0905\tTIME_OFF=0910\tCALL=N0CALL\tMODE=CW\tBAND=20m")
                     + tail.arg("599", "599", "N", "Y", "PM0002", QStringLiteral("Forlì"), QStringLiteral("Œuvre € 5")),
                 QStringLiteral("QSO_DATE=20140202\tTIME_ON=0815\tTIME_OFF=\tCALL=F\tMODE=FT8\tBAND=10m")
                     + tail.arg("-10", "-12", "Y", "Y", "VN0005", "", QStringLiteral("Ñoño")),
             }));
}

// LibreOffice's UTF-8 export marks no code page: it converts as its Windows-1252 export does,
// "DLØABC" becoming DL0ABC, and the one QSO more comes last.
void TestDbfConversion::libreOfficeUtf8Export()
{
    DbaseTable ansi, utf8;
    // Both exports are converted with the same columns so that their outputs can be compared byte
    // for byte.
    QVERIFY(ansi.read(Fixtures + QStringLiteral("/hunter-lo.dbf")));
    QVERIFY(utf8.read(Fixtures + QStringLiteral("/hunter-lo-utf8.dbf")));
    QTemporaryDir folder;
    const QString ansiOut = folder.filePath(QStringLiteral("ansi.adi")), utf8Out = folder.filePath(QStringLiteral("utf8.adi"));
    QVERIFY(ConvertDbfTable(ansi, columnsWith("FREQ"), ansiOut).ok());
    const DbfConversionResult result = ConvertDbfTable(utf8, columnsWith("FREQ"), utf8Out);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.written, 4);
    QFile a(ansiOut), u(utf8Out);
    QVERIFY(a.open(QIODevice::ReadOnly) && u.open(QIODevice::ReadOnly));
    const QByteArray before = a.readAll(), after = u.readAll();
    // The UTF-8 output must begin with the whole Windows-1252 output. The shared records therefore
    // convert identically, and only the extra record follows.
    QVERIFY(after.startsWith(before));
    const QByteArray extra = after.mid(before.size());
    QVERIFY2(extra.contains("<CALL:6>DL0ABC<MODE:3>SSB<BAND:3>20m"), extra.constData());
    // The length prefix counts one byte per accented character, as in the other export.
    QVERIFY2(extra.contains("<QTH:5>Citt\xe0<NAME:13>Niccol\xf2 Rossi<EOR>\r\n\r\n"), extra.constData());
}

// Each fixture's file as the converter first wrote it, byte for byte, so that a faster
// conversion is known to write the same.
void TestDbfConversion::sameBytesAsWritten_data()
{
    // file is a base name: its .dbf is converted and compared with the .adi of the same name
    // beside it.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("bandColumn");

    QTest::newRow("Windows-1252") << "hunter-1252" << "FREQ";
    QTest::newRow("UTF-8") << "hunter-utf8" << "BAND";
    QTest::newRow("LibreOffice") << "hunter-lo" << "FREQ";
}

void TestDbfConversion::sameBytesAsWritten()
{
    QFETCH(QString, file);
    QFETCH(QString, bandColumn);
    DbaseTable table;
    QVERIFY(table.read(Fixtures + QLatin1Char('/') + file + QStringLiteral(".dbf")));
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("out.adi"));
    QVERIFY(ConvertDbfTable(table, columnsWith(bandColumn.toLatin1().constData()), out).ok());
    QFile written(out), expected(Fixtures + QLatin1Char('/') + file + QStringLiteral(".adi"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    // Byte equality checks encoding, line endings and field order at once.
    QCOMPARE(written.readAll(), expected.readAll());
}

void TestDbfConversion::unwritableOutputKeepsOldFile()
{
    DbaseTable table;
    QVERIFY(table.read(Fixtures + QStringLiteral("/hunter-1252.dbf")));
    QTemporaryDir folder;
    // A folder in the file's place: nothing can be written there.
    const QString blocked = *DbfOutputPath(folder.path(), QStringLiteral("IK1AAA"));
    // mkpath creates a directory at the exact output path, so opening that path as a file fails.
    QVERIFY(QDir().mkpath(blocked));
    const DbfConversionResult result = ConvertDbfTable(table, columnsWith("FREQ"), blocked);
    QVERIFY(!result.ok());
    // The error message names the path in native separators.
    QVERIFY(result.error.contains(QDir::toNativeSeparators(blocked)));
    // No record counts as written, and the directory is left in place.
    QCOMPARE(result.written, 0);
    QVERIFY(QFileInfo(blocked).isDir());
}

// A GUI-less main is enough, since this test creates no widgets.
QTEST_GUILESS_MAIN(TestDbfConversion)
#include "TestDbfConversion.moc"
