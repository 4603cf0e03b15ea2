/*
 * Exercises the ADIF reader and writer end to end. Bytes and files go through ReadAdifBytes,
 * ReadAdifFile and AdifRecords, and the record texts they give are then probed with ReadAdifField
 * and ReadAdifBand. Record sets, built in memory or queried from a Database, go through
 * WriteAdifFile or writeAdifLog, and the written file is read back. Every test shares the data
 * folder, which init empties and recreates, and the operator profile, whose call init sets and
 * cleanup resets; written file names come from that call. A ScriptedPrompts made inside a test
 * records each message the writer shows, so tests can count and inspect them.
 */
#include "HangGuard.h"
#include "AdifReader.h"
#include "AdifExport.h"
#include "ClassOM.h"
#include "Database.h"
#include "LanguageText.h"
#include "ProgramFolder.h"
#include "RecordSet.h"
#include "ScriptedPrompts.h"
#include "Windows1252.h"

#include <QtTest>

#include <sys/stat.h>

#include <csignal>
#include <memory>

#include <sys/resource.h>

namespace {

// Column order of the hunter layout. hunterLog lists each row's values in exactly this order, so
// adding or moving a column means changing both.
const QStringList HunterColumns = {"id", "callsign", "dataqso", "banda", "modo", "rsts", "rstr", "manager",
                                   "qsls", "qslr", "id_zol", "nome", "indirizzo", "credito", "worked"};
// Column order of the activation layout. It has no worked column, and mycall is filled with a
// fixed call.
const QStringList ActivationColumns = {"id", "id_zol", "mycall", "callsign", "dataqso", "banda", "modo",
                                       "rsts", "rstr", "qsls", "qslr", "nome", "indirizzo"};
// Title expected on every message the writer shows, whether success or refusal.
const QString Title = QStringLiteral("Z.O.L.  Brennmoor Award");
// Exact bytes every written file must start with. golden, recordLine and emptyLogWritesHeaderOnly
// compare whole files against it, and savingTwiceReplaces counts its occurrences.
const QByteArray Header = "This file is created from ZOL program by Varrow <adif_ver:4>1.00\r\n<EOH>\r\n";

// Values of one QSO. call, when, band and worked default to null QVariants, so rows that name only
// a few fields still exercise the writer's handling of null columns; the other fields have
// defaults most rows share.
struct Qso {
    QVariant call = {}, when = {}, band = {}, mode = "SSB", sent = "59", received = "59", qsls = "N", qslr = "N",
             reference = "LM0123", name = "Abbazia", place = "Pavia [PV]", worked = {};
};

// Builds an in-memory set in the hunter layout, with ids counted from 1 in list order, manager
// always null and credito always "N". Rows keep the given order, so tests pass them newest first,
// as a log window holds them.
std::unique_ptr<RecordSet> hunterLog(const QList<Qso>& qsos)
{
    auto rs = std::make_unique<RecordSet>(HunterColumns);
    int id = 0;
    for (const Qso& q : qsos)
        rs->appendRecord({++id, q.call, q.when, q.band, q.mode, q.sent, q.received, QVariant(), q.qsls, q.qslr,
                          q.reference, q.name, q.place, "N", q.worked});
    return rs;
}

// Builds the same QSOs in the activation layout: the reference goes to id_zol and worked is
// dropped. That is why the activation row of kinds expects no WKD field.
std::unique_ptr<RecordSet> activationLog(const QList<Qso>& qsos)
{
    auto rs = std::make_unique<RecordSet>(ActivationColumns);
    int id = 0;
    for (const Qso& q : qsos)
        rs->appendRecord({++id, q.reference, "IK2ABC", q.call, q.when, q.band, q.mode, q.sent, q.received,
                          q.qsls, q.qslr, q.name, q.place});
    return rs;
}

// Path of a name inside the data folder that init recreates. Tests pass an empty name to get the
// folder itself, both for listing it and as a path that is not a regular file.
QString dataFile(const QString& name)
{
    return ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles), name);
}

// Returns an empty array when the file can't be opened, so a missing file compares equal to an
// empty one; tests that must tell them apart list the folder instead.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the file opened and every byte was written; WriteOnly on a QFile truncates an
// existing file, so old content never lingers after the new bytes.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The record lines of a written file, header and blank lines left out.
QList<QByteArray> recordLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    for (const QByteArray& line : bytes.split('\n')) {
        // Only lines holding <EOR> count. chopped(1) drops the '\r' that splitting a CRLF ending
        // on '\n' leaves behind, so callers can test endsWith("...<EOR>").
        if (line.contains("<EOR>"))
            lines.append(line.chopped(1));
    }
    return lines;
}

// Notes what the file held when the message came up.
class WatchingPrompts : public ScriptedPrompts {
public:
    // Path whose bytes are captured each time a message is shown.
    QString watched;
    // One snapshot per message shown, in the order the messages came.
    QList<QByteArray> seen;

protected:
    // Takes the snapshot before delegating, so it holds the file as it was at the very moment the
    // message appeared; the scripted answer is passed on unchanged.
    Answer showMessage(const QString& text, Icon icon, Buttons buttons, const QString& title,
                       Answer defaultButton) override
    {
        seen.append(bytesOf(watched));
        return ScriptedPrompts::showMessage(text, icon, buttons, title, defaultButton);
    }
};

} // namespace

// Lets Qso be a QTest data column, as recordLine_data needs.
Q_DECLARE_METATYPE(Qso)

class TestAdif : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void records_data();
    void records();
    void utf8Logs_data();
    void utf8Logs();
    void unreadableFileGivesNoRecord();
    void nulRecordsAreCounted();
    void field_data();
    void field();
    void fieldAtEveryOffset();
    void band_data();
    void band();
    void recordsKeptAsBytes_data();
    void recordsKeptAsBytes();

    void golden();
    void recordLine_data();
    void recordLine();
    void kinds_data();
    void kinds();
    void lastVisibleRowFirst();
    void emptyLogWritesHeaderOnly();
    void savingTwiceReplaces();
    void callWithSlash();
    void successShownOnlyOnceComplete();
    void missingOrClosedSetDoesNothing();
    void refusals_data();
    void refusals();
    void dataFilesIsAFile();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void databaseLogRoundTrip();
};

// Runs before each test and each data row, so every case starts with an empty data folder and a
// profile whose call names the written files.
void TestAdif::init()
{
    QDir(ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles))).removeRecursively();
    // removeRecursively does nothing to a plain file, and dataFilesIsAFile leaves one at the
    // folder's path, so it is removed here before mkpath.
    QFile::remove(ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles)));
    QVERIFY(QDir().mkpath(ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles))));
    ClassOM profile;
    profile.CALL_OM = QStringLiteral("IK2ABC");
    OperatorProfile() = profile;
}

// Resets the profile so a test that changed or removed it, as callWithSlash and refusals do, can't
// affect the next one.
void TestAdif::cleanup()
{
    OperatorProfile().reset();
}

namespace {

// Four records; NUL bytes in the values of the second and the third, one between fields of the fourth.
QByteArray nulBytes()
{
    // The explicit size keeps the bytes after the first NUL, which a constructor taking only a
    // char pointer would cut off.
    return QByteArray("<CALL:2>AA<EOR><CALL:6>IK\0ABC<EOR><NAME:1>\0<CALL:2>CC<EOR>\0<CALL:2>DD<EOR>", 74);
}

} // namespace

// Each row pairs input bytes with the record texts expected. Values come back upper-cased, free
// text and blanks between fields are dropped, text before <EOH> is left out, and each length is
// rewritten to the kept value's length in characters.
void TestAdif::records_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("records");
    // Blank lines between records give no record.
    QTest::newRow("header, two records, line ends")
        << QByteArray("head<ADIF_VER:4>3.14<EOH>\r\n<CALL:2>aa<EOR>\r\n\r\n<CALL:2>BB <MODE:2>CW<EOR>\r\n\r\n")
        << QStringList{"<CALL:2>AA", "<CALL:2>BB<MODE:2>CW"};
    QTest::newRow("lower-case markers and tags") << QByteArray("<call:1>a<eor><Call:1>b<eOr>")
                                                 << QStringList{"<CALL:1>A", "<CALL:1>B"};
    // A final record is kept even without its <EOR>.
    QTest::newRow("last record without EOR") << QByteArray("<EOH><CALL:2>AA<EOR><CALL:2>BB\r\n")
                                             << QStringList{"<CALL:2>AA", "<CALL:2>BB"};
    // "<not a tag>" has no colon and so is no field; the text after the last <EOR> therefore holds
    // no field and gives no record.
    QTest::newRow("text after the last EOR is no record")
        << QByteArray("<CALL:2>AA<EOR>\r\nEnd of log <not a tag> <EOR>\r\n") << QStringList{"<CALL:2>AA"};
    QTest::newRow("empty") << QByteArray() << QStringList{};
    // Two adjacent markers enclose nothing, and an empty record is not returned.
    QTest::newRow("markers side by side") << QByteArray("<EOR><EOR>") << QStringList{};
    QTest::newRow("header opened by a field") << QByteArray("<ADIF_VER:5>3.1.4<EOH><CALL:2>AA<EOR>")
                                              << QStringList{"<CALL:2>AA"};
    // The declared length of 11 covers "ok <eor> ok", so the <eor> inside the value does not end
    // the record.
    QTest::newRow("comment holding <eor>")
        << QByteArray("<CALL:2>AA<COMMENT:11>ok <eor> ok<MODE:2>CW<EOR><CALL:2>BB<EOR>")
        << QStringList{"<CALL:2>AA<COMMENT:11>OK <EOR> OK<MODE:2>CW", "<CALL:2>BB"};
    // NOTES:13 covers exactly "<CALL:5>WRONG" (8 + 5 characters), so only the second CALL is a
    // field.
    QTest::newRow("notes holding a field")
        << QByteArray("<NOTES:13><CALL:5>WRONG<CALL:5>RIGHT<EOR>")
        << QStringList{"<NOTES:13><CALL:5>WRONG<CALL:5>RIGHT"};
    QTest::newRow("type indicator dropped, stray < passed over")
        << QByteArray("a < b <QSO_DATE:8:D>20230415 <X <CALL:2>AA<EOR>")
        << QStringList{"<QSO_DATE:8>20230415<CALL:2>AA"};
    // A length of 99 runs past the end, so the value is everything left, "BB\r\n", and its length
    // is rewritten to 4.
    QTest::newRow("length past the end") << QByteArray("<CALL:2>AA<EOR><CALL:99>BB\r\n")
                                         << QStringList{"<CALL:2>AA", "<CALL:4>BB\r\n"};
    // Upper-casing keeps the sharp s as one character, so the count of 6 still matches the value.
    QTest::newRow("Windows-1252: sharp s keeps its length, accents upper-cased")
        << QByteArray("<QTH:6>stra\xdf" "e<NAME:5>bad\xec" "a<EOR>")
        << QStringList{QString::fromUtf8("<QTH:6>STRAßE<NAME:5>BADÌA")};
    // The first value's two bytes come back as two characters and the lone byte of the second as
    // one, so each length stays as written.
    QTest::newRow("Windows-1252: a length of bytes, not UTF-8")
        << QByteArray("<NAME:3>\xc3\xa8x<QTH:1>\xe8<EOR>")
        << QStringList{QString::fromUtf8("<NAME:3>Ã¨X<QTH:1>È")};
    // Without a byte-order mark the 5 counts bytes: K, two bytes for the umlaut, l, n. It comes
    // back as 4 characters.
    QTest::newRow("UTF-8, lengths in bytes")
        << QByteArray("<NAME:5>K\xc3\xb6ln<CALL:2>AA<EOR>") << QStringList{QString::fromUtf8("<NAME:4>KÖLN<CALL:2>AA")};
    // With the mark the 4 counts characters, and the blank after the value is dropped as free
    // text.
    QTest::newRow("UTF-8 with a byte-order mark, lengths in characters")
        << QByteArray("\xef\xbb\xbf<NAME:4>K\xc3\xb6ln <CALL:2>AA<EOR>")
        << QStringList{QString::fromUtf8("<NAME:4>KÖLN<CALL:2>AA")};
    // "è <eor> x" is 9 characters but 10 bytes. Counting characters takes the x too and ends right
    // at <CALL, so the <eor> stays inside the value.
    QTest::newRow("UTF-8, characters counted, <eor> in the value")
        << QByteArray("<COMMENT:9>\xc3\xa8 <eor> x<CALL:2>AA<EOR>")
        << QStringList{QString::fromUtf8("<COMMENT:9>È <EOR> X<CALL:2>AA")};
    // Two bytes end after the accented letter and two characters end after the x; neither is
    // followed by a field, so the byte count is used and "xyz" is dropped as free text.
    QTest::newRow("UTF-8, a length that fits neither way: its bytes, the rest is free text")
        << QByteArray("<NAME:2>\xc3\xa8xyz \r\n<CALL:2>AA<EOR>")
        << QStringList{QString::fromUtf8("<NAME:1>È<CALL:2>AA")};
    // One byte would split the two-byte character, so whole characters are kept and the value is
    // the accented letter alone.
    QTest::newRow("UTF-8, a length inside a character that fits neither way: whole characters")
        << QByteArray("<NAME:1>\xc3\xa8xyz<CALL:2>AA<EOR>")
        << QStringList{QString::fromUtf8("<NAME:1>È<CALL:2>AA")};
    // The 3 after the accented value keeps only "IK2"; the rest of the call is dropped as free
    // text.
    QTest::newRow("UTF-8, a short ASCII length is kept as in any file")
        << QByteArray("<NAME:2>\xc3\xa8<CALL:3>IK2ABC<EOR>")
        << QStringList{QString::fromUtf8("<NAME:1>È<CALL:3>IK2")};
    // Free text between fields reads alike whatever the file's code page.
    QTest::newRow("UTF-8, free text between fields")
        << QByteArray("<CALL:6>ik2abc note: 5 > 3 <NAME:5>K\xc3\xb6ln<EOR>")
        << QStringList{QString::fromUtf8("<CALL:6>IK2ABC<NAME:4>KÖLN")};
    // The same free text in a Windows-1252 file, where NAME:4 counts single bytes, reads exactly
    // as the UTF-8 row above.
    QTest::newRow("Windows-1252, free text between fields")
        << QByteArray("<CALL:6>ik2abc note: 5 > 3 <NAME:4>K\xf6ln<EOR>")
        << QStringList{QString::fromUtf8("<CALL:6>IK2ABC<NAME:4>KÖLN")};
    // A value too long to keep is empty, and none of its text is read as fields.
    QByteArray records;
    // Repeats record-shaped text until it reaches 40000 bytes, then truncates to exactly 40000 so
    // the declared length below matches it. That is above 32767, the largest length the field rows
    // keep.
    for (int i = 0; records.size() < 40000; ++i)
        records += "<CALL:6>IK" + QByteArray::number(1000 + i) + "<QSO_DATE:8>20240101<EOR>\r\n";
    records.truncate(40000);
    // The long value comes back empty with length 0, and none of the records inside it are read;
    // MODE after it still belongs to the first record.
    QTest::newRow("a long APP_ value holding records")
        << ("<EOH><CALL:2>AA<APP_X_NOTE:40000>" + records + "<MODE:2>CW<EOR><CALL:2>BB<EOR>")
        << QStringList{"<CALL:2>AA<APP_X_NOTE:0><MODE:2>CW", "<CALL:2>BB"};
    // chopped(1) leaves 39999 ASCII bytes, and the two-byte accented letter makes 40001 bytes but
    // 40000 characters, so the length matches only when counted in characters.
    QTest::newRow("a long UTF-8 note counted in characters")
        << ("<CALL:2>AA<NOTES:40000>\xc3\xa8" + records.chopped(1) + "<MODE:2>CW<EOR><CALL:2>BB<EOR>")
        << QStringList{"<CALL:2>AA<NOTES:0><MODE:2>CW", "<CALL:2>BB"};
    // COMMENT:99999 runs past the end, so BB and CC are swallowed by it and only the first record,
    // with an empty COMMENT, remains.
    QTest::newRow("a long value runs to the end of the file")
        << QByteArray("<CALL:2>AA<COMMENT:99999><CALL:2>BB<EOR><CALL:2>CC<EOR>") << QStringList{"<CALL:2>AA<COMMENT:0>"};
    // Encodes the same text by hand as UTF-16, each QChar as two bytes low-then-high or
    // high-then-low after its mark; every character here is a single UTF-16 unit.
    const QString wide = QString::fromUtf8("<EOH><NAME:4>Köln<CALL:2>aa<EOR>");
    QByteArray little("\xff\xfe"), big("\xfe\xff");
    for (const QChar c : wide) {
        little.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        big.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    const QStringList cologne{QString::fromUtf8("<NAME:4>KÖLN<CALL:2>AA")};
    QTest::newRow("UTF-16 LE with its byte-order mark") << little << cologne;
    QTest::newRow("UTF-16 BE with its byte-order mark") << big << cologne;
    // Dropping the two-byte mark leaves the same bytes reading as no field at all.
    QTest::newRow("UTF-16 without a mark holds no field") << little.mid(2) << QStringList{};
    // The second and third records hold a NUL inside a value and are left out; the fourth's NUL
    // sits between fields as free text, so that record is kept.
    QTest::newRow("a record with a NUL byte in a value is left out") << nulBytes() << QStringList{"<CALL:2>AA", "<CALL:2>DD"};
}

// Each row is checked twice, from memory and through a file, so the byte and file readers must
// agree.
void TestAdif::records()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, records);
    QCOMPARE(ReadAdifBytes(bytes), records);
    const QString path = dataFile("records.adi");
    QVERIFY(writeBytes(path, bytes));
    QCOMPARE(ReadAdifFile(path).records, records);
}

// Two writers of one log: one counts bytes, the other characters; both read alike.
void TestAdif::utf8Logs_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("lengths in bytes, byte-order mark") << "utf8-bytes.adi";
    QTest::newRow("lengths in characters") << "utf8-characters.adi";
}

// Both fixtures must give the same upper-cased values. The COMMENT holds <EOR> and the NOTES a
// field-like text, so only correct lengths keep them whole; a missing NOTES reads as "".
void TestAdif::utf8Logs()
{
    QFETCH(QString, file);
    const QStringList records = ReadAdifFile(QStringLiteral(KESTRELOG_FIXTURES_DIR "/adif-import/") + file).records;
    QCOMPARE(records.size(), 2);
    const QStringList tags = {"CALL", "TIME_ON", "NAME", "QTH", "COMMENT", "NOTES"};
    const QList<QStringList> expected = {
        {"IK2UTF", "093015", QString::fromUtf8("NICCOLÒ FERRÈ"), QString::fromUtf8("KÖLN"),
         QString::fromUtf8("LM0001 CITTÀ <EOR> GRAZIE"), "WAS <CALL:5>WRONG BEFORE"},
        {"DL1KOE", "0940", QString::fromUtf8("JÜRGEN GROß"), QString::fromUtf8("KÖLN"), "LB0002", ""},
    };
    for (int r = 0; r < 2; ++r) {
        QStringList values;
        for (const QString& tag : tags)
            values.append(ReadAdifField(records[r], tag));
        QCOMPARE(values, expected[r]);
    }
}

// ReadAdifBytes reports, through its optional pointers, how many records it refused and whether
// the bytes look like ADIF. AdifRecords keeps every record and flags those holding NUL.
void TestAdif::nulRecordsAreCounted()
{
    qsizetype refused = -1;
    bool adif = false;
    QCOMPARE(ReadAdifBytes(nulBytes(), &refused, &adif).size(), 2);
    QCOMPARE(refused, qsizetype(2));
    QVERIFY(adif);
    const AdifRecords kept(nulBytes());
    QCOMPARE(kept.size(), 4);
    QCOMPARE(QList<bool>({kept.holdsNul(0), kept.holdsNul(1), kept.holdsNul(2), kept.holdsNul(3)}),
             QList<bool>({false, true, true, false}));
    // Comma-separated text holds no tag, so it is reported as not ADIF.
    ReadAdifBytes(QByteArray("CALL,QSO_DATE\r\nIK2ABC,20240101\r\n"), &refused, &adif);
    QVERIFY(!adif);
    QVERIFY(!AdifRecords(QByteArray("no <tags> here")).isAdif());
    // A header ended by <EOH> counts as ADIF even without any record.
    QVERIFY(AdifRecords(QByteArray("header only<EOH>\r\n")).isAdif());
    QVERIFY(AdifRecords(QByteArray(" \r\n")).isBlank());
    // Empty bytes are reported as ADIF.
    ReadAdifBytes(QByteArray(), &refused, &adif);
    QVERIFY(adif);
}

// A missing file gives no record and an error naming the path, while an empty file gives no record
// and reads fine.
void TestAdif::unreadableFileGivesNoRecord()
{
    const QString missing = dataFile("missing.adi");
    QVERIFY(ReadAdifFile(missing).records.isEmpty());
    const AdifReadResult result = ReadAdifFile(missing);
    QVERIFY(!result.ok());
    QVERIFY(result.error.contains(missing));

    QVERIFY(ReadAdifFile(dataFile(QString())).records.isEmpty());

    const QString empty = dataFile("empty.adi");
    QVERIFY(writeBytes(empty, ""));
    QVERIFY(ReadAdifFile(empty).records.isEmpty());
    QVERIFY(ReadAdifFile(empty).ok());

    // A file that gives more than its size said (as one being written) is not taken in part.
    const AdifReadResult moving = ReadAdifFile(QStringLiteral("/proc/self/status"));
    QVERIFY(!moving.ok());
    QVERIFY2(moving.error.contains("the file changed while it was read"), qPrintable(moving.error));
    QVERIFY(moving.records.isEmpty());
    QVERIFY(!AdifRecords::read(QStringLiteral("/proc/self/status")));

    // What is not a regular file is refused before anything waits on it (a FIFO without a
    // writer) or reads without end (a device).
    const HangGuard guard;
    const QString fifo = dataFile("pipe.adi");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Three paths that are not regular files: the FIFO, a device, and the data folder itself. Both
    // readers must refuse each with the same reason.
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), dataFile(QString())}) {
        const AdifReadResult refused = ReadAdifFile(path);
        QVERIFY(!refused.ok());
        QVERIFY2(refused.error.contains(path) && refused.error.contains("it is not a regular file"),
                 qPrintable(refused.error));
        QString error;
        QVERIFY(!AdifRecords::read(path, &error));
        QVERIFY2(error.contains("it is not a regular file"), qPrintable(error));
    }
}

// Each row gives a record text, a tag and the value expected; a missing or malformed field gives
// "". Tags must match whole, so MY_CALL and BAND_RX never match CALL or BAND, and the first match
// wins.
void TestAdif::field_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "<CALL:6>IK2ABC<MODE:2>CW" << "MODE" << "CW";
    QTest::newRow("first of two") << "<MODE:2>CW<MODE:3>SSB" << "MODE" << "CW";
    QTest::newRow("type indicator") << "<QSO_DATE:8:D>20230415<TIME_ON:4>1430" << "QSO_DATE" << "20230415";
    QTest::newRow("not MY_CALL") << "<MY_CALL:6>IK2ABC<CALL:5>I1XYZ" << "CALL" << "I1XYZ";
    QTest::newRow("only MY_CALL") << "<MY_CALL:6>IK2ABC" << "CALL" << "";
    QTest::newRow("not BAND_RX") << "<BAND_RX:3>40M<BAND:3>20M" << "BAND" << "20M";
    QTest::newRow("six-digit TIME_ON") << "<TIME_ON:6>091530<CALL:2>AA" << "TIME_ON" << "091530";
    QTest::newRow("value holding <") << "<COMMENT:8>a<b>c<d><CALL:2>AA" << "COMMENT" << "a<b>c<d>";
    QTest::newRow("tag after a value holding <") << "<COMMENT:3><X><CALL:2>AA" << "CALL" << "AA";
    QTest::newRow("blanks kept") << "<CALL:7>DL1ABC <MODE:2>CW" << "CALL" << "DL1ABC ";
    // The length decides how much is taken: 3 keeps "IK2" and leaves the rest.
    QTest::newRow("shorter than the rest") << "<CALL:3>IK2ABC" << "CALL" << "IK2";
    QTest::newRow("longer than the record") << "<CALL:99>IK2ABC\r\n" << "CALL" << "IK2ABC\r\n";
    QTest::newRow("leading zero") << "<CALL:03>IK2ABC" << "CALL" << "IK2";
    // 32767 is the largest length accepted; the row after shows that 32768 gives "".
    QTest::newRow("largest length") << "<CALL:32767>IK2" << "CALL" << "IK2";
    QTest::newRow("above 16 bits") << "<CALL:32768>IK2" << "CALL" << "";
    QTest::newRow("huge number") << "<CALL:99999999999999999999999>IK2" << "CALL" << "";
    QTest::newRow("length 0") << "<CALL:0>IK2" << "CALL" << "";
    QTest::newRow("negative") << "<CALL:-3>IK2" << "CALL" << "";
    QTest::newRow("no number") << "<CALL:X>IK2" << "CALL" << "";
    QTest::newRow("blank before number") << "<CALL: 3>IK2" << "CALL" << "";
    QTest::newRow("colon at the end") << "<CALL:" << "CALL" << "";
    QTest::newRow("number at the end") << "<CALL:3" << "CALL" << "";
    QTest::newRow("no > after the colon") << "<CALL:3 IK2" << "CALL" << "";
    QTest::newRow("> at the end") << "<CALL:3>" << "CALL" << "";
    QTest::newRow("missing tag") << "<MODE:2>CW" << "CALL" << "";
    QTest::newRow("tag without colon") << "<CALL>IK2" << "CALL" << "";
    QTest::newRow("empty record") << "" << "CALL" << "";
    QTest::newRow("a field inside a value is no field")
        << "<NOTES:13><CALL:5>WRONG<CALL:5>RIGHT" << "CALL" << "RIGHT";
    // NOTES:40000 covers "<CALL:5>WRONG" and 39987 x's, leaving 13 x's of free text before
    // <CALL:5>RIGHT; the skipped value hides the first CALL.
    QTest::newRow("a field inside a value too long to keep is no field")
        << "<NOTES:40000><CALL:5>WRONG" + QString(40000, QLatin1Char('x')) + "<CALL:5>RIGHT" << "CALL" << "RIGHT";
    // The long value runs to the end, so the CALL inside it is never found.
    QTest::newRow("a value too long to keep runs to the end") << "<NOTES:99999><CALL:5>WRONG" << "CALL" << "";
    // ReadAdifField scans the whole text given, header included, so it finds the ADIF_VER field
    // before <EOH>.
    QTest::newRow("header before the record")
        << "THIS FILE <ADIF_VER:4>1.00\r\n<EOH>\r\n<CALL:2>AA" << "ADIF_VER" << "1.00";
}

void TestAdif::field()
{
    QFETCH(QString, record);
    QFETCH(QString, tag);
    QFETCH(QString, value);
    QCOMPARE(ReadAdifField(record, tag), value);
}

// Shifts the same patterns by 0 to 39 leading characters, so the result can't hinge on where in
// the text the field begins.
void TestAdif::fieldAtEveryOffset()
{
    for (int offset = 0; offset < 40; ++offset) {
        const QString filler(offset, QLatin1Char('X'));
        QCOMPARE(ReadAdifField(filler + "<CALL:2>AB", "CALL"), QStringLiteral("AB"));
        // "<CALLS:1>Y" has a longer tag and "<CA" is cut short; both must be passed over to reach
        // the real CALL.
        QCOMPARE(ReadAdifField(filler + "<CALLS:1>Y<CA<CALL:2>AB", "CALL"), QStringLiteral("AB"));
        // The first CALL wins, even with filler between the two.
        QCOMPARE(ReadAdifField("<CALL:1>A" + filler + "<CALL:2>AB", "CALL"), QStringLiteral("A"));
        QCOMPARE(ReadAdifField(filler + "<CALL", "CALL"), QString());
        QCOMPARE(ReadAdifField(filler + "<CAL:", "CALL"), QString());
    }
}

void TestAdif::band_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("band");
    QTest::newRow("20M") << "<BAND:3>20M" << "20";
    QTest::newRow("2M") << "<BAND:2>2M" << "2";
    QTest::newRow("every M") << "<BAND:4>M40M" << "40";
    QTest::newRow("band wins over FREQ") << "<BAND:3>40M<FREQ:6>14.200" << "40";
    QTest::newRow("length 0, FREQ 14.200") << "<BAND:0><FREQ:6>14.200" << "20";
    QTest::newRow("M alone, FREQ") << "<BAND:1>M<FREQ:5>7.050" << "40";
    QTest::newRow("FREQ only") << "<FREQ:6>21.300" << "15";
    QTest::newRow("BAND_RX is no BAND") << "<BAND_RX:3>40M<FREQ:6>14.200" << "20";
    QTest::newRow("FREQ outside the bands") << "<FREQ:4>13.5" << "";
    QTest::newRow("neither") << "<CALL:2>AA" << "";
}

void TestAdif::band()
{
    QFETCH(QString, record);
    QFETCH(QString, band);
    QCOMPARE(ReadAdifBand(record), band);
}

// Compares the whole file byte for byte. Rows go in newest first and come out oldest first;
// lengths count Windows-1252 bytes, so the 32-character accented NAME is also 32 bytes long.
void TestAdif::golden()
{
    // As a log window holds it: newest first.
    auto rs = hunterLog({
        {.call = "I1XYZ", .when = "2023-04-15 14:30:00", .band = "20", .mode = "SSB", .sent = "59",
         .received = "57", .qsls = "N", .qslr = "Y", .reference = "LM0123",
         .name = "Abbazia di Santa Maria in Sylvis", .place = "Sesto al Reghena [PN]"},
        {.call = "DL1ABC ", .when = "2023-03-03 09:05:00", .band = "40", .mode = "CW", .sent = "599",
         .received = "599", .qsls = "Y", .qslr = "N", .reference = "TO0007",
         .name = QString::fromUtf8("Badìa a Passignano – San Michele"), .place = "Tavarnelle Val di Pesa [FI]"},
    });
    ScriptedPrompts prompts;
    // Kind "H" with no log name writes the hunter file named from the profile call, the one read
    // back below.
    WriteAdifFile(rs.get(), "H", QString());

    // Dates split into QSO_DATE as YYYYMMDD and TIME_ON as HHMM, with TIME_OFF equal to TIME_ON;
    // the band gets a lower-case "m"; the call's trailing blank is kept, giving CALL:7; each
    // record ends with a blank line.
    const QByteArray expected = Header
        + "<QSO_DATE:8>20230303<TIME_ON:4>0905<TIME_OFF:4>0905<CALL:7>DL1ABC <MODE:2>CW<BAND:3>40m"
          "<RST_SENT:3>599<RST_RCVD:3>599<QSL_SENT:1>Y<QSL_RCVD:1>N<COMMENT:6>TO0007"
          "<QTH:27>Tavarnelle Val di Pesa [FI]<NAME:32>Bad\xec" "a a Passignano \x96 San Michele<EOR>\r\n\r\n"
          "<QSO_DATE:8>20230415<TIME_ON:4>1430<TIME_OFF:4>1430<CALL:5>I1XYZ<MODE:3>SSB<BAND:3>20m"
          "<RST_SENT:2>59<RST_RCVD:2>57<QSL_SENT:1>N<QSL_RCVD:1>Y<COMMENT:6>LM0123"
          "<QTH:21>Sesto al Reghena [PN]<NAME:32>Abbazia di Santa Maria in Sylvis<EOR>\r\n\r\n";
    QCOMPARE(bytesOf(dataFile("IK2ABC_ZOLH.ADI")), expected);

    QCOMPARE(prompts.asked().size(), 1);
    const PromptRecord& told = prompts.last();
    QCOMPARE(told.text, LanguageText(92));
    QCOMPARE(told.icon, Prompts::Icon::Information);
    QCOMPARE(told.buttons, Prompts::Buttons::Ok);
    QCOMPARE(told.title, Title);
    // The writer leaves the window's set before its first row.
    QVERIFY(rs->bof());
    QVERIFY(!rs->hasCurrent());
}

// Each row is one QSO and the exact record line it must give. All follow one field order, and
// every field of a given QSO except the date ones is written the same way.
void TestAdif::recordLine_data()
{
    QTest::addColumn<Qso>("qso");
    QTest::addColumn<QByteArray>("line");
    const QByteArray rest = "<RST_SENT:2>59<RST_RCVD:2>59<QSL_SENT:1>N<QSL_RCVD:1>N<COMMENT:6>LM0123"
                            "<QTH:10>Pavia [PV]<NAME:7>Abbazia<EOR>";
    // Seconds are dropped, not rounded: 09:05:59 gives 0905.
    QTest::newRow("five past nine, third of March")
        << Qso{.call = "I1XYZ", .when = "2010-03-03 09:05:59", .band = "40"}
        << "<QSO_DATE:8>20100303<TIME_ON:4>0905<TIME_OFF:4>0905<CALL:5>I1XYZ<MODE:3>SSB<BAND:3>40m" + rest;
    QTest::newRow("last minute of the year")
        << Qso{.call = "I1XYZ", .when = "1999-12-31 23:59:00", .band = "160"}
        << "<QSO_DATE:8>19991231<TIME_ON:4>2359<TIME_OFF:4>2359<CALL:5>I1XYZ<MODE:3>SSB<BAND:4>160m" + rest;
    QTest::newRow("date without time")
        << Qso{.call = "I1XYZ", .when = "2010-03-03", .band = "20"}
        << "<QSO_DATE:8>20100303<TIME_ON:4>0000<TIME_OFF:4>0000<CALL:5>I1XYZ<MODE:3>SSB<BAND:3>20m" + rest;
    // A null date gives empty date and time fields, and a null band gives "m" with length 1.
    QTest::newRow("null date and band")
        << Qso{.call = "I1XYZ"}
        << "<QSO_DATE:0><TIME_ON:0><TIME_OFF:0><CALL:5>I1XYZ<MODE:3>SSB<BAND:1>m" + rest;
    // February 30 is no date, so it is written as null. The empty band still gives "m".
    QTest::newRow("unreadable date")
        << Qso{.call = "I1XYZ", .when = "2010-02-30 10:00:00", .band = ""}
        << "<QSO_DATE:0><TIME_ON:0><TIME_OFF:0><CALL:5>I1XYZ<MODE:3>SSB<BAND:1>m" + rest;
    // Hour 24 is out of range and blanks the whole date, although the day itself is valid.
    QTest::newRow("hour out of range")
        << Qso{.call = "I1XYZ", .when = "2010-03-03 24:00:00", .band = "20"}
        << "<QSO_DATE:0><TIME_ON:0><TIME_OFF:0><CALL:5>I1XYZ<MODE:3>SSB<BAND:3>20m" + rest;
    QTest::newRow("every column null")
        << Qso{.mode = {}, .sent = {}, .received = {}, .qsls = {}, .qslr = {}, .reference = {}, .name = {},
               .place = {}}
        << QByteArray("<QSO_DATE:0><TIME_ON:0><TIME_OFF:0><CALL:0><MODE:0><BAND:1>m<RST_SENT:0><RST_RCVD:0>"
                      "<QSL_SENT:0><QSL_RCVD:0><COMMENT:0><QTH:0><NAME:0><EOR>");
    // The writer keeps case; only the reader upper-cases.
    QTest::newRow("call with a trailing blank, lower case kept")
        << Qso{.call = "dl1abc ", .when = "2010-03-03 09:05:00", .band = "40"}
        << "<QSO_DATE:8>20100303<TIME_ON:4>0905<TIME_OFF:4>0905<CALL:7>dl1abc <MODE:3>SSB<BAND:3>40m" + rest;
    // The castle symbol is two UTF-16 units but is written as one '?', so "Abbazia ?" counts 9.
    QTest::newRow("character outside the code page counts as written")
        << Qso{.call = "I1XYZ", .when = "2010-03-03 09:05:00", .band = "40",
               .name = QString::fromUtf8("Abbazia \U0001F3F0")}
        << QByteArray("<QSO_DATE:8>20100303<TIME_ON:4>0905<TIME_OFF:4>0905<CALL:5>I1XYZ<MODE:3>SSB<BAND:3>40m"
                      "<RST_SENT:2>59<RST_RCVD:2>59<QSL_SENT:1>N<QSL_RCVD:1>N<COMMENT:6>LM0123"
                      "<QTH:10>Pavia [PV]<NAME:9>Abbazia ?<EOR>");
    // The value "<EOR>" is written as it is; its length of 5 lets a reader take it as a value and
    // not as the record's end.
    QTest::newRow("value holding <")
        << Qso{.call = "I1XYZ", .when = "2010-03-03 09:05:00", .band = "40", .name = "<EOR>"}
        << QByteArray("<QSO_DATE:8>20100303<TIME_ON:4>0905<TIME_OFF:4>0905<CALL:5>I1XYZ<MODE:3>SSB<BAND:3>40m"
                      "<RST_SENT:2>59<RST_RCVD:2>59<QSL_SENT:1>N<QSL_RCVD:1>N<COMMENT:6>LM0123"
                      "<QTH:10>Pavia [PV]<NAME:5><EOR><EOR>");
}

// writeAdifLog returns the path, the count of records written and any error, so the file can be
// compared directly against the header, the line and the closing blank line.
void TestAdif::recordLine()
{
    QFETCH(Qso, qso);
    QFETCH(QByteArray, line);
    auto rs = hunterLog({qso});
    const AdifWriteResult result = writeAdifLog(*rs, AdifKind::Hunter, "IK2ABC");
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.records, 1);
    QCOMPARE(bytesOf(result.path), Header + line + "\r\n\r\n");
}

// The kind letter picks the file name: H and S are fixed names after the call, E uses the log
// name. Only the listener file adds WKD after NAME, and a null and an empty worked value both
// write <WKD:0>.
void TestAdif::kinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<QByteArray>>("worked");
    QTest::newRow("hunter: no WKD") << "H" << "IK2ABC_ZOLH.ADI" << QList<QByteArray>{"", "", ""};
    QTest::newRow("listener: WKD in every record")
        << "S" << "IK2ABC_ZOLSWL.ADI" << QList<QByteArray>{"<WKD:6>I1XYZW", "<WKD:0>", "<WKD:0>"};
    QTest::newRow("activation: no WKD") << "E" << "IK2ABC_LM0123.ADI" << QList<QByteArray>{"", "", ""};
}

void TestAdif::kinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QList<QByteArray>, worked);
    const QList<Qso> qsos = {
        {.call = "I1AAA", .when = "2023-04-15 14:30:00", .band = "20", .worked = QVariant()},
        {.call = "I1BBB", .when = "2023-04-14 14:30:00", .band = "20", .worked = ""},
        {.call = "I1CCC", .when = "2023-04-13 14:30:00", .band = "20", .worked = "I1XYZW"},
    };
    // Activation rows use their own layout, so the reference ends up in id_zol.
    auto rs = kind == "E" ? activationLog(qsos) : hunterLog(qsos);
    ScriptedPrompts prompts;
    // The same log name goes to every kind, but only the E file takes its name from it, as the
    // folder listing below shows.
    WriteAdifFile(rs.get(), kind, "IK2ABC_LM0123");

    QCOMPARE(prompts.askedTexts(), QStringList{LanguageText(92)});
    const QList<QByteArray> lines = recordLines(bytesOf(dataFile(file)));
    QCOMPARE(lines.size(), 3);
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(lines[i].endsWith("<NAME:7>Abbazia" + worked[i] + "<EOR>"), true);
        QCOMPARE(lines[i].contains("<WKD:"), !worked[i].isEmpty());
    }
    // Exactly one file, so nothing else is left in the data folder and the log name makes no file
    // for H or S.
    QCOMPARE(QDir(dataFile(QString())).entryList(QDir::Files), QStringList{file});
}

// Only visible rows are written, and they are written from the last visible row back to the first.
void TestAdif::lastVisibleRowFirst()
{
    auto rs = hunterLog({
        {.call = "I1BBB", .when = "2023-04-02 10:00:00", .band = "20"},
        {.call = "I1AAA", .when = "2023-04-03 10:00:00", .band = "40"},
        {.call = "I1CCC", .when = "2023-04-01 10:00:00", .band = "20"},
        {.call = "I1DDD", .when = "2023-04-04 10:00:00", .band = "20"},
    });
    // A view of the 20 m QSOs, ordered by call: the file follows that order reversed.
    rs->setFilter([](const RecordSet::Record& r) { return r.text("banda") == "20"; });
    // The filter drops I1AAA (40 m) and the sort orders the rest BBB, CCC, DDD; the file reverses
    // that, whatever the dates say.
    QVERIFY(rs->setSort({{"callsign", true}}));
    const AdifWriteResult result = writeAdifLog(*rs, AdifKind::Hunter, "IK2ABC");
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.records, 3);

    QStringList calls;
    for (const QString& record : ReadAdifFile(result.path).records)
        calls.append(ReadAdifField(record, "CALL"));
    QCOMPARE(calls, (QStringList{"I1DDD", "I1CCC", "I1BBB"}));
    QVERIFY(rs->bof());
}

// With no rows only the header is written, and success is still reported.
void TestAdif::emptyLogWritesHeaderOnly()
{
    auto rs = hunterLog({});
    ScriptedPrompts prompts;
    WriteAdifFile(rs.get(), "H", QString());
    QCOMPARE(bytesOf(dataFile("IK2ABC_ZOLH.ADI")), Header);
    QCOMPARE(prompts.askedTexts(), QStringList{LanguageText(92)});
}

// The second save replaces the first file whole, so neither the earlier records nor a second
// header remain.
void TestAdif::savingTwiceReplaces()
{
    ScriptedPrompts prompts;
    auto first = hunterLog({{.call = "I1AAA", .when = "2023-04-15 14:30:00", .band = "20"},
                            {.call = "I1BBB", .when = "2023-04-14 14:30:00", .band = "20"}});
    WriteAdifFile(first.get(), "H", QString());
    auto second = hunterLog({{.call = "I1CCC", .when = "2023-04-16 14:30:00", .band = "20"}});
    WriteAdifFile(second.get(), "H", QString());

    const QList<QByteArray> lines = recordLines(bytesOf(dataFile("IK2ABC_ZOLH.ADI")));
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines[0].contains("<CALL:5>I1CCC"));
    QCOMPARE(bytesOf(dataFile("IK2ABC_ZOLH.ADI")).count(Header), 1);
}

// Each slash in the call becomes an underscore in the file name.
void TestAdif::callWithSlash()
{
    OperatorProfile()->CALL_OM = QStringLiteral("HB9/IK2ABC/P");
    auto rs = hunterLog({{.call = "I1AAA", .when = "2023-04-15 14:30:00", .band = "20"}});
    ScriptedPrompts prompts;
    WriteAdifFile(rs.get(), "S", QString());
    QCOMPARE(QDir(dataFile(QString())).entryList(QDir::Files), QStringList{"HB9_IK2ABC_P_ZOLSWL.ADI"});
    QCOMPARE(prompts.askedTexts(), QStringList{LanguageText(92)});
}

// The old "OLD" file is watched so the snapshot shows whether the message came before or after the
// new file was complete.
void TestAdif::successShownOnlyOnceComplete()
{
    auto rs = hunterLog({{.call = "I1AAA", .when = "2023-04-15 14:30:00", .band = "20"},
                         {.call = "I1BBB", .when = "2023-04-14 14:30:00", .band = "20"}});
    WatchingPrompts prompts;
    prompts.watched = dataFile("IK2ABC_ZOLH.ADI");
    QVERIFY(writeBytes(prompts.watched, "OLD\r\n"));
    WriteAdifFile(rs.get(), "H", QString());
    QCOMPARE(prompts.askedTexts(), QStringList{LanguageText(92)});
    QCOMPARE(prompts.seen.size(), 1);
    // Both records already stand in the file when the message appears, and the file does not
    // change after it.
    QCOMPARE(recordLines(prompts.seen[0]).size(), 2);
    QCOMPARE(prompts.seen[0], bytesOf(prompts.watched));
}

// A null set and a closed set are both skipped without a message and without creating a file.
void TestAdif::missingOrClosedSetDoesNothing()
{
    ScriptedPrompts prompts;
    WriteAdifFile(nullptr, "H", QString());
    auto rs = hunterLog({{.call = "I1AAA", .when = "2023-04-15 14:30:00", .band = "20"}});
    rs->close();
    WriteAdifFile(rs.get(), "H", QString());
    QVERIFY(prompts.asked().isEmpty());
    QVERIFY(QDir(dataFile(QString())).entryList(QDir::Files).isEmpty());
}

// Each row sets up a case the writer refuses and a text the message must contain; a call of blanks
// counts as no call.
void TestAdif::refusals_data()
{
    QTest::addColumn<bool>("withProfile");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("logName");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no profile") << false << "" << "H" << "" << "call sign";
    QTest::newRow("profile without call") << true << "" << "S" << "" << "call sign";
    QTest::newRow("call of blanks") << true << "  " << "H" << "" << "call sign";
    QTest::newRow("activation without log name") << true << "IK2ABC" << "E" << "" << "log name";
    QTest::newRow("unknown kind") << true << "IK2ABC" << "X" << "" << "\"X\"";
}

// Each refusal shows one Exclamation message with the usual title and creates no file.
void TestAdif::refusals()
{
    QFETCH(bool, withProfile);
    QFETCH(QString, call);
    QFETCH(QString, kind);
    QFETCH(QString, logName);
    QFETCH(QString, reason);
    if (withProfile)
        OperatorProfile()->CALL_OM = call;
    else
        OperatorProfile().reset();
    auto rs = hunterLog({{.call = "I1AAA", .when = "2023-04-15 14:30:00", .band = "20"}});
    ScriptedPrompts prompts;
    WriteAdifFile(rs.get(), kind, logName);

    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().icon, Prompts::Icon::Exclamation);
    QCOMPARE(prompts.last().title, Title);
    QVERIFY2(prompts.last().text.contains(reason), qPrintable(prompts.last().text));
    QVERIFY(QDir(dataFile(QString())).entryList(QDir::Files).isEmpty());
}

// A plain file where the data folder should be makes the write fail; the message names the target
// path and the plain file is left unchanged.
void TestAdif::dataFilesIsAFile()
{
    const QString folder = ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles));
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(writeBytes(folder, "not a folder"));
    auto rs = hunterLog({{.call = "I1AAA", .when = "2023-04-15 14:30:00", .band = "20"}});
    ScriptedPrompts prompts;
    WriteAdifFile(rs.get(), "H", QString());

    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().icon, Prompts::Icon::Exclamation);
    QVERIFY(prompts.last().text != LanguageText(92));
    QVERIFY2(prompts.last().text.contains(dataFile("IK2ABC_ZOLH.ADI")), qPrintable(prompts.last().text));
    QCOMPARE(bytesOf(folder), QByteArray("not a folder"));
}

void TestAdif::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<int>("rows");
    // Below 16 KB Qt buffers the text and the failure shows only when it is flushed.
    QTest::newRow("failure while writing") << 200;
    QTest::newRow("failure while flushing") << 20;
}

// Filling the file with identical rows makes its size grow with the count, and each record is
// close to 200 bytes, so both row counts pass the 1000-byte limit set below.
void TestAdif::failedWriteKeepsOldFile()
{
    QFETCH(int, rows);
    // A file-size limit makes the write fail part-way, whoever runs the test.
    QList<Qso> qsos;
    for (int i = 0; i < rows; ++i)
        qsos.append({.call = "I1AAA", .when = "2023-04-15 14:30:00", .band = "20"});
    auto rs = hunterLog(qsos);
    const QString path = dataFile("IK2ABC_ZOLH.ADI");
    QVERIFY(writeBytes(path, "OLD\r\n"));

    ScriptedPrompts prompts;
    // The old limit is saved so it can be restored right after the write. That happens before any
    // QCOMPARE that might return early, so later tests are not limited.
    rlimit saved {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    WriteAdifFile(rs.get(), "H", QString());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().icon, Prompts::Icon::Exclamation);
    QVERIFY2(prompts.last().text.contains(path), qPrintable(prompts.last().text));
    // The failed write leaves the old file byte for byte, and the listing after it shows no
    // temporary file left behind.
    QCOMPARE(bytesOf(path), QByteArray("OLD\r\n"));
    QCOMPARE(QDir(dataFile(QString())).entryList(QDir::Files), QStringList{"IK2ABC_ZOLH.ADI"});
}

// A hunter table in a real database gives the set the writer walks. One date is bound as a
// QDateTime and the other as text, and a null band and a null QTH check how nulls are written.
void TestAdif::databaseLogRoundTrip()
{
    QTemporaryDir dir;
    Database db;
    QVERIFY2(db.open(dir.filePath("zoldb.db"), "secret"), qPrintable(db.lastError()));
    QVERIFY2(db.executeScript(
                 "CREATE TABLE tabellaqsohunter (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                 " callsign TEXT COLLATE NOCASE, dataqso TEXT, banda TEXT COLLATE NOCASE,"
                 " modo TEXT COLLATE NOCASE, rsts TEXT, rstr TEXT, manager TEXT, qsls TEXT, qslr TEXT,"
                 " id_zol TEXT COLLATE NOCASE, nome TEXT, indirizzo TEXT, credito TEXT, worked TEXT);"),
             qPrintable(db.lastError()));
    const QString insert = "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, qsls,"
                           " qslr, id_zol, nome, indirizzo, credito) VALUES (?,?,?,?,?,?,?,?,?,?,?,'N')";
    QVERIFY(db.execute(insert, {"I1AAA", QDateTime(QDate(2023, 3, 3), QTime(9, 5), Qt::UTC), "40", "CW",
                                "599", "599", "N", "N", "LM0123", QString::fromUtf8("Badìa"), "Pavia [PV]"}));
    QVERIFY(db.execute(insert, {"i1bbb", "2023-04-01 18:45:00", QVariant(), "SSB", "59", "59", "Y", "N",
                                "TO0007", "Abbazia", QVariant()}));
    // Newest first, as a log window holds the rows.
    auto rs = db.query("SELECT * FROM tabellaqsohunter ORDER BY dataqso DESC");
    QVERIFY2(rs, qPrintable(db.lastError()));

    ScriptedPrompts prompts;
    WriteAdifFile(rs.get(), "H", QString());
    QCOMPARE(prompts.askedTexts(), QStringList{LanguageText(92)});

    // What the importers read back: oldest first, every value upper case.
    const QStringList records = ReadAdifFile(dataFile("IK2ABC_ZOLH.ADI")).records;
    QCOMPARE(records.size(), 2);
    const QStringList tags = {"QSO_DATE", "TIME_ON", "TIME_OFF", "CALL", "MODE", "RST_SENT", "RST_RCVD",
                              "QSL_SENT", "QSL_RCVD", "COMMENT", "QTH", "NAME"};
    const QList<QStringList> expected = {
        {"20230303", "0905", "0905", "I1AAA", "CW", "599", "599", "N", "N", "LM0123", "PAVIA [PV]",
         QString::fromUtf8("BADÌA")},
        {"20230401", "1845", "1845", "I1BBB", "SSB", "59", "59", "Y", "N", "TO0007", "", "ABBAZIA"},
    };
    for (int r = 0; r < 2; ++r) {
        QStringList values;
        for (const QString& tag : tags)
            values.append(ReadAdifField(records[r], tag));
        QCOMPARE(values, expected[r]);
    }
    QCOMPARE(ReadAdifBand(records[0]), QStringLiteral("40"));
    // The null band is written without a number and there is no FREQ, so no band can be read.
    QCOMPARE(ReadAdifBand(records[1]), QString());
    QVERIFY(rs->bof());
}

// One row per .adi fixture, in name order, so each new fixture is checked without editing the
// test.
void TestAdif::recordsKeptAsBytes_data()
{
    QTest::addColumn<QString>("file");
    const QDir fixtures(QStringLiteral(KESTRELOG_FIXTURES_DIR "/adif-import"));
    for (const QString& name : fixtures.entryList({QStringLiteral("*.adi")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << fixtures.filePath(name);
}

// The records kept as the file's bytes give, value by value, what the record texts give.
void TestAdif::recordsKeptAsBytes()
{
    // For every record and tag, the byte-kept reader must match the text reader and its UTF-8
    // form. The one buffer is reused as scratch by every valueUtf8 call.
    QFETCH(QString, file);
    const QStringList texts = ReadAdifFile(file).records;
    const std::optional<AdifRecords> records = AdifRecords::read(file);
    QVERIFY(records);
    QCOMPARE(records->size(), texts.size());
    QByteArray buffer;
    for (qsizetype r = 0; r < texts.size(); ++r) {
        QCOMPARE(records->text(r), texts[r]);
        QCOMPARE(records->band(r), ReadAdifBand(texts[r]));
        for (const char16_t* tag : {u"CALL", u"QSO_DATE", u"TIME_ON", u"MODE", u"BAND", u"FREQ", u"COMMENT",
                                    u"RST_SENT", u"RST_RCVD", u"QSL_RCVD", u"QSL_SENT", u"QTH", u"NAME", u"NOTES",
                                    u"MY_CALL", u"WKD", u"EOR"}) {
            const QString value = AdifFieldView(texts[r], tag).toString();
            QCOMPARE(records->value(r, tag), value);
            QCOMPARE(records->valueUtf8(r, tag, buffer).toByteArray(), value.toUtf8());
        }
    }
}

// Builds a main without a GUI application; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TestAdif)
#include "TestAdif.moc"
