/*
 * Qt Test cases for the award manager's logic, run against real database files built from the
 * shipped schema files and small ADIF files, all inside one temporary folder. Each _data method
 * fills a table of rows, and the test method of the same name fetches one row per run.
 * freshDatabase and writeFile share the m_files counter, so each new file gets a number of its
 * own. rowsOf flattens a query into "a|b" strings so whole results can be compared in one
 * QCOMPARE. The tests cover call and file-name parsing, ADIF reading and field widths, reference
 * lookup, storing activations once with rollback on failure, consistency warnings, index use in
 * query plans and the schema upgrade that re-adds the indexes.
 */
#include "ActivationConsistency.h"
#include "AdifReader.h"
#include "AdifExport.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "ExpeditionerImport.h"
#include "LogFileNames.h"
#include "ManagerAdif.h"
#include "ProgramFolder.h"
#include "RecordSet.h"
#include "ShippedSchema.h"
#include "UpgradeDatabaseSchema.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <thread>

// The award manager's expeditioner import and activation check over real database files.
class TestManagerLogic : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests. Every helper builds its paths inside m_dir, so if the temporary
    // folder cannot be made, the whole run stops here.
    void initTestCase();
    void adifReadWhole();
    void baseCall_data();
    void baseCall();
    void activationFileName_data();
    void activationFileName();
    void stationFileName_data();
    void stationFileName();
    void fieldWidths();
    void readsRecords_data();
    void readsRecords();
    void readsFilesOfBothWriters();
    void referenceLookup();
    void activationCalls();
    void storesAndArchivesOnce();
    void failedInsertRollsBack();
    void consistency_data();
    void consistency();
    void lookupsUseIndexes_data();
    void lookupsUseIndexes();
    void nextPairSeeksInBothArms();
    void upgradeAddsIndexes();

private:
    // Builds db<n>.mdb from the named schema file and opens it. Returns null if building or
    // opening fails, and each caller checks that with QVERIFY.
    std::unique_ptr<Database> freshDatabase(const char* schemaFile);
    // Writes the text into a new numbered subfolder and returns its path, or an empty string if
    // the file cannot be opened.
    QString writeFile(const QString& name, const QString& text);

    // With QTemporaryDir's default auto-removal, the folder and everything written into it are
    // deleted when the test object goes away.
    QTemporaryDir m_dir;
    // Both helpers increment this before using it, so each database file and each subfolder gets a
    // number that no earlier call used.
    int m_files = 0;
};

namespace {

// Builds one ADIF field as <TAG:length>value, with the length taken from QString::size. For
// example, "QX1ABC/P" becomes <CALL:8>QX1ABC/P.
QString field(const char* tag, const QString& value)
{
    return QStringLiteral("<%1:%2>%3").arg(QLatin1String(tag)).arg(value.size()).arg(value);
}

// Header-only ADIF text followed by count records with calls I0AA, I1AA, … and the same date, band
// 40M and mode SSB. Only the call differs, so each record is a distinct QSO, and tests pick out
// single ones by call, such as I2AA, I7AA or I30AA.
QString qsos(int count, const QString& date = QStringLiteral("20240512"))
{
    QString text = QStringLiteral("<EOH>\r\n");
    for (int i = 0; i < count; ++i)
        text += field("CALL", QStringLiteral("I%1AA").arg(i)) + field("QSO_DATE", date) + field("BAND", "40M")
            + field("MODE", "SSB") + "<EOR>\r\n";
    return text;
}

// Runs sql and returns one string per row with the columns joined by '|'. A failed query gives a
// single "<error>" entry, so a failing QCOMPARE shows the database error rather than an empty
// list.
QStringList rowsOf(Database& db, const QString& sql)
{
    QStringList rows;
    const auto set = db.query(sql);
    if (!set)
        return {"<" + db.lastError() + ">"};
    // moveFirst returns false on an empty result, so no rows gives an empty list.
    for (bool more = set->moveFirst(); more; more = set->moveNext()) {
        QStringList values;
        for (int c = 0; c < set->columnCount(); ++c)
            values << set->text(c);
        rows << values.join('|');
    }
    return rows;
}

} // namespace

void TestManagerLogic::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// The manager's ADIF reading takes a file as it was when the read began, whatever another
// program does to it meanwhile, and a note too long to keep adds no record of its own text.
void TestManagerLogic::adifReadWhole()
{
    const QString path = m_dir.filePath(QStringLiteral("IK2CUT_ZOLH.ADI"));
    QByteArray bytes;
    // 300 records with calls IK1000 to IK1299, all starting with IK1, so a full read counts
    // exactly 300.
    for (int i = 0; i < 300; ++i)
        bytes += "<CALL:6>IK" + QByteArray::number(1000 + i) + "<QSO_DATE:8>20240101<BAND:3>20M<MODE:2>CW<EOR>\r\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    int records = 0;
    bool cut = false;
    // The third callback is called by the reader. On its first call it truncates the file to zero
    // bytes on another thread and joins that thread, so the truncation is finished before the
    // reader goes on.
    const QString error = ForEachManagerAdifRecord(
        path, [&](const AdifRecords& file, qsizetype r) { records += file.value(r, u"CALL").startsWith("IK1"); },
        [&] {
            // Only the first call truncates; later calls return at once.
            if (cut)
                return;
            std::thread other([&] { cut = QFile(path).resize(0); });
            other.join();
        });
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Shows the truncation really happened, so the count of 300 cannot come from a file that was
    // never touched.
    QVERIFY(cut);
    QCOMPARE(records, 300);

    QStringList calls;
    const QString longNote = QStringLiteral(KESTRELOG_FIXTURES_DIR "/adif-other/long-note.adi");
    // Collects the ManagerCall form of each record's CALL. Exactly two entries are expected, so
    // the long note's text must not turn into a record of its own.
    const auto call = [&](const AdifRecords& file, qsizetype r) { calls << ManagerCall(file.value(r, u"CALL")); };
    // The third argument is passed empty ({}), so this read runs without the extra callback.
    QVERIFY(ForEachManagerAdifRecord(longNote, call, {}).isEmpty());
    QCOMPARE(calls, QStringList({"IK1LNG", "IK1END"}));
}

std::unique_ptr<Database> TestManagerLogic::freshDatabase(const char* schemaFile)
{
    // m_files is incremented first, so the first database is db1.mdb.
    const QString path = m_dir.filePath(QStringLiteral("db%1.mdb").arg(++m_files));
    auto db = std::make_unique<Database>();
    // makeDatabase must build the file from the schema before open is tried; if either step fails,
    // the result is null.
    if (!makeDatabase(path, schemaFile) || !db->open(path, DatabasePassword()))
        return nullptr;
    return db;
}

QString TestManagerLogic::writeFile(const QString& name, const QString& text)
{
    // A new folder for each call lets tests reuse a file name such as QX1ABC_LB0001.ADI without
    // overwriting a file an earlier test still reads.
    QDir().mkpath(m_dir.filePath(QString::number(++m_files)));
    const QString path = m_dir.filePath(QString::number(m_files) + "/" + name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // Latin-1 writes Ø and ø as one byte each, so the length that field() counted in characters
    // still matches the bytes in the file.
    file.write(text.toLatin1());
    return path;
}

// Each row pairs a call as written with the base call BaseCall must return.
void TestManagerLogic::baseCall_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("base");
    QTest::newRow("suffix") << "QX1ABC/P" << "QX1ABC";
    QTest::newRow("prefix") << "I/QX1ABC" << "QX1ABC";
    // Neither Q1A nor P reaches four characters, so the text comes back whole, slash included.
    QTest::newRow("no piece of four") << "Q1A/P" << "Q1A/P";
    QTest::newRow("backslash") << "I\\QX1ABC" << "QX1ABC";
    QTest::newRow("dash") << "QX1ABC-1" << "QX1ABC";
    QTest::newRow("slashed zero") << QString::fromUtf8("QXØABC") << "QX0ABC";
    // The leading blank stays with its piece, so " QX1" counts as four characters and is the piece
    // taken.
    QTest::newRow("pieces taken with their blanks") << " QX1/P" << " QX1";
    // With no split, the outer blanks are trimmed.
    QTest::newRow("outer blanks without a split") << "  QX1ABC " << "QX1ABC";
    QTest::newRow("empty") << "" << "";
}

void TestManagerLogic::baseCall()
{
    QFETCH(QString, text);
    QFETCH(QString, base);
    QCOMPARE(BaseCall(text), base);
}

// Each row gives a path, the call and reference ActivationLogFileName should take from the file
// name, and whether the name is accepted. call and reference are only compared when taken is true.
void TestManagerLogic::activationFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("taken");
    QTest::newRow("plain") << "/logs/QX1ABC_LB0001.ADI" << "QX1ABC" << "LB0001" << true;
    QTest::newRow("lower case") << "/logs/qx1abc_lb0001.adi" << "QX1ABC" << "LB0001" << true;
    QTest::newRow("prefix") << "/logs/I_QX1ABC_LB0001.adi" << "QX1ABC" << "LB0001" << true;
    QTest::newRow("portable") << "/logs/QX1ABC_P_LB0001.ADI" << "QX1ABC" << "LB0001" << true;
    // No piece reaches four characters, so the P suffix stays and comes back joined with '/', as
    // Q1A/P.
    QTest::newRow("short call keeps its suffix") << "/logs/Q1A_P_LB0001.ADI" << "Q1A/P" << "LB0001" << true;
    QTest::newRow("slashed zero") << QString::fromUtf8("/logs/QXØABC_LB0001.ADI") << "QX0ABC" << "LB0001" << true;
    // Underscores in the folders are ignored; only the file name is split.
    QTest::newRow("folder with underscores") << "/a_b/X_Y/QX1ABC_LB0001.ADI" << "QX1ABC" << "LB0001" << true;
    QTest::newRow("no call") << "/logs/LB0001.ADI" << "" << "LB0001" << false;
    QTest::newRow("empty call") << "/logs/_LB0001.ADI" << "" << "LB0001" << false;
    QTest::newRow("no reference") << "/logs/QX1ABC_.ADI" << "" << "" << false;
    QTest::newRow("no name") << "" << "" << "" << false;
}

void TestManagerLogic::activationFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, call);
    QFETCH(QString, reference);
    QFETCH(bool, taken);
    const LogFileName name = ActivationLogFileName(path);
    QCOMPARE(name.ok(), taken);
    if (taken) {
        QCOMPARE(name.call, call);
        QCOMPARE(name.reference, reference);
    } else {
        // A refused name must give an error text that contains the file name.
        QVERIFY(name.error.contains(name.fileName));
    }
}

// marker is the suffix that ends a station log's name. call is what StationLogFileName keeps, and
// an empty call means the name is refused.
void TestManagerLogic::stationFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("call");
    QTest::newRow("hunter") << "/logs/QX1ABC_ZOLH.ADI" << "ZOLH" << "QX1ABC";
    QTest::newRow("prefix") << "/logs/I_QX1ABC_ZOLH.ADI" << "ZOLH" << "QX1ABC";
    QTest::newRow("lower case, portable") << "/logs/qx1abc_p_zolh.adi" << "ZOLH" << "QX1ABC";
    // For a listener log, I1-12345 gives the call 12345.
    QTest::newRow("listener") << "/logs/I1-12345_ZOLSWL.ADI" << "ZOLSWL" << "12345";
    // The marker has to be in the file name itself; a folder called I_ZOLH does not make
    // QX1ABC.ADI a station log.
    QTest::newRow("marker only in the folder") << "/I_ZOLH/QX1ABC.ADI" << "ZOLH" << "";
    QTest::newRow("no call") << "/logs/ZOLH.ADI" << "ZOLH" << "";
}

void TestManagerLogic::stationFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, marker);
    QFETCH(QString, call);
    const LogFileName name = StationLogFileName(path, marker);
    QCOMPARE(name.call, call);
    // ok() must be true exactly when a call was taken.
    QCOMPARE(name.ok(), !call.isEmpty());
}

// A value too long for its column is dropped, not cut. A 50-character call is kept but 51
// characters empty CALL; "PSK125" is too long for MODE and "160000" too long for BAND, while "SSB"
// and "20" fit.
void TestManagerLogic::fieldWidths()
{
    QsoBuffer buffer;
    const QString fifty(50, QLatin1Char('A'));
    buffer.append(fifty, "LB0001", QDate(2024, 5, 12), "PSK125", "20");
    buffer.append(fifty + "A", "LB00010000X", QDate(2024, 5, 12), "SSB", "160000", "YES");
    // Both rows are kept; an oversize value empties only its own field.
    QCOMPARE(buffer.size(), 2);
    QCOMPARE(buffer.at(0).CALL, fifty);
    QCOMPARE(buffer.at(0).MODE, QString());
    QCOMPARE(buffer.at(0).BAND, QStringLiteral("20"));
    QCOMPARE(buffer.at(1).CALL, QString());
    QCOMPARE(buffer.at(1).ZOL, QString());
    QCOMPARE(buffer.at(1).MODE, QStringLiteral("SSB"));
    QCOMPARE(buffer.at(1).BAND, QString());
    // The sixth argument of append is stored in QSLR.
    QCOMPARE(buffer.at(1).QSLR, QStringLiteral("YES"));
}

// Each row is the body of one ADIF record; an empty row means the reader must drop the record.
void TestManagerLogic::readsRecords_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("row"); // call|date|mode|band; empty when no row

    const QString date = field("QSO_DATE", "20100309");
    QTest::newRow("suffix") << field("CALL", "QX1ABC/P") + date << "QX1ABC|2010-03-09||";
    QTest::newRow("prefix") << field("CALL", "I/QX1ABC") + date << "QX1ABC|2010-03-09||";
    QTest::newRow("short call") << field("CALL", "Q1A/P") + date << "Q1A/P|2010-03-09||";
    // ø is upper-cased and mapped to 0, giving QX0ABC.
    QTest::newRow("slashed zero in lower case") << field("CALL", QString::fromUtf8("qxøabc")) + date
                                                << "QX0ABC|2010-03-09||";
    // The blanks count in the field length of 8 but are trimmed from the stored call.
    QTest::newRow("blanks inside the length") << field("CALL", " QX1ABC ") + date << "QX1ABC|2010-03-09||";
    // BAND 20M is stored as 20, and the mode cw is upper-cased.
    QTest::newRow("band loses M") << field("CALL", "QX1ABC") + date + field("BAND", "20M") + field("MODE", "cw")
                                  << "QX1ABC|2010-03-09|CW|20";
    // With no BAND, FREQ 14.200 MHz gives band 20. In the next row, 5.300 falls in no band, so the
    // record is kept with an empty band.
    QTest::newRow("band from FREQ") << field("CALL", "QX1ABC") + date + field("FREQ", "14.200")
                                    << "QX1ABC|2010-03-09||20";
    QTest::newRow("FREQ outside every band") << field("CALL", "QX1ABC") + date + field("FREQ", "5.300")
                                             << "QX1ABC|2010-03-09||";
    // A date with month 13 or day 32 drops the record rather than storing it without a date.
    QTest::newRow("thirteenth month") << field("CALL", "QX1ABC") + field("QSO_DATE", "20101309") << "";
    QTest::newRow("thirty-second day") << field("CALL", "QX1ABC") + field("QSO_DATE", "20100332") << "";
    QTest::newRow("no call") << date << "";
    QTest::newRow("call of blanks") << field("CALL", "   ") + date << "";
    // Tags are matched whatever their case, and the values are upper-cased.
    QTest::newRow("lower-case tags") << "<call:6>qx1abc<qso_date:8>20100309<mode:3>ssb" << "QX1ABC|2010-03-09|SSB|";
}

void TestManagerLogic::readsRecords()
{
    QFETCH(QString, record);
    QFETCH(QString, row);
    // The header holds a CALL field before <EOH>, and the record ends with a lower-case <eor>. A
    // count of 0 or 1 shows that header text is never read as a QSO.
    const QString path = writeFile("QX9ZZ_LB0001.ADI", "Header <CALL:5>NOONE <EOH>\r\n" + record + "<eor>\r\n");
    // The reference passed here is what each row gets in ZOL, as checked below.
    const ExpeditionerRead read = ReadExpeditionerAdif(path, "LB0001");
    QVERIFY(read.ok());
    QCOMPARE(read.buffer.size(), row.isEmpty() ? 0 : 1);
    if (row.isEmpty())
        return;
    const QsoBuffer::Row& qso = read.buffer.at(0);
    QCOMPARE(QStringList({qso.CALL, qso.QSO_DATE.toString(Qt::ISODate), qso.MODE, qso.BAND}).join('|'), row);
    QCOMPARE(qso.ZOL, QStringLiteral("LB0001"));
}

void TestManagerLogic::readsFilesOfBothWriters()
{
    // As the expeditioner's activation log writes it.
    RecordSet log({"callsign", "dataqso", "banda", "modo", "rsts", "rstr", "qsls", "qslr", "id_zol", "nome",
                   "indirizzo"});
    // 60 rows, IK0ABC to IK59ABC, at minutes 00 to 59, so each QSO has its own time.
    for (int i = 0; i < 60; ++i)
        QVERIFY(log.appendRecord({QStringLiteral("IK%1ABC").arg(i), QStringLiteral("2024-05-12 10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')),
                                  "40", "SSB", "59", "59", "N", "N", "LB0001", QString::fromUtf8("Mário"), "Milano"}));
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
    // The name is given without an extension, and the written path must end with it plus .ADI.
    const AdifWriteResult written = writeAdifLog(log, AdifKind::Activation, "IQ1ZZ_P_LB0001");
    QVERIFY2(written.ok(), qPrintable(written.error));
    QVERIFY(written.path.endsWith("IQ1ZZ_P_LB0001.ADI"));
    ExpeditionerRead read = ReadExpeditionerAdif(written.path, "LB0001");
    QCOMPARE(read.buffer.size(), 60);
    // The writer goes from the last row to the first.
    QCOMPARE(read.buffer.at(0).CALL, QStringLiteral("IK59ABC"));
    // banda 40 comes back as 40, and the date part of "2024-05-12 10:59:00" comes back as the QSO
    // date.
    QCOMPARE(read.buffer.at(0).BAND, QStringLiteral("40"));
    QCOMPARE(read.buffer.at(0).QSO_DATE, QDate(2024, 5, 12));

    // As another logger writes it: type indicators, lower case, tags nobody reads.
    const QString other = QStringLiteral(
        "Generated by another logger\n<adif_ver:5>3.1.4 <programid:6>Logger <EOH>\n"
        "<call:6:s>ik2xyz <qso_date:8:d>20240513 <time_on:6>101500 <freq:8:n>7.055000 <mode:3>SSB "
        "<rst_sent:2>59 <my_gridsquare:6>JN45LL <eor>\n"
        "<CALL:6>IK3XYZ<QSO_DATE:8>20240513<BAND:3>20m<MODE:2>CW<EOR>\n");
    read = ReadExpeditionerAdif(writeFile("IQ1ZZ_LB0001.adi", other), "LB0001");
    QCOMPARE(read.buffer.size(), 2);
    QCOMPARE(read.buffer.at(0).CALL, QStringLiteral("IK2XYZ"));
    QCOMPARE(read.buffer.at(0).BAND, QStringLiteral("40"));
    QCOMPARE(read.buffer.at(1).BAND, QStringLiteral("20"));
    QCOMPARE(read.buffer.at(1).MODE, QStringLiteral("CW"));

    // A file that does not exist is a failed read, not an empty one.
    read = ReadExpeditionerAdif(m_dir.filePath("missing_LB0001.ADI"), "LB0001");
    QVERIFY(!read.ok());

    // A text editor's "Unicode" (UTF-16), NUL bytes in values, and a file of no ADIF at all.
    const QString others = QStringLiteral(KESTRELOG_FIXTURES_DIR "/adif-other/");
    read = ReadExpeditionerAdif(others + "utf16-editor.adi", "LB0001");
    QVERIFY(read.ok());
    QCOMPARE(read.buffer.size(), 2);
    QCOMPARE(read.buffer.at(1).CALL, QStringLiteral("DL1UNI"));
    read = ReadExpeditionerAdif(others + "nul-bytes.adi", "LB0001");
    QVERIFY(read.ok());
    QCOMPARE(read.buffer.size(), 1);
    // refused counts dropped records: this fixture gives one kept row and two refused.
    QCOMPARE(read.refused, 2);
    // Comma-separated text with no ADIF tags fails as a whole, with an error saying it is not an
    // ADIF file, rather than reading as zero records.
    read = ReadExpeditionerAdif(writeFile("IQ1ZZ_LB0002.adi", "CALL,QSO_DATE\r\nIK2XYZ,20240513\r\n"), "LB0002");
    QVERIFY(!read.ok());
    QVERIFY2(read.error.contains("is not an ADIF file"), qPrintable(read.error));
}

void TestManagerLogic::referenceLookup()
{
    const auto refs = freshDatabase("abbeys.sql");
    QVERIFY(refs);
    // The two rows differ only in that LB0002's name contains "(Deleted)".
    QVERIFY(refs->execute("INSERT INTO tabellaabbazie (id_zol, nome, comune) VALUES ('LB0001', 'Morimondo', "
                          "'Morimondo'), ('LB0002', 'Abbazia (Deleted)', 'Milano')"));
    QCOMPARE(int(LookUpActivationReference(*refs, "LB0001").status), int(ReferenceLookup::Status::Valid));
    // Lookup ignores case: lb0001 finds LB0001 and returns its comune.
    QCOMPARE(LookUpActivationReference(*refs, "lb0001").comune, QStringLiteral("Morimondo"));
    // LB0002, whose name contains "(Deleted)", is reported as Withdrawn rather than Valid.
    QCOMPARE(int(LookUpActivationReference(*refs, "LB0002").status), int(ReferenceLookup::Status::Withdrawn));
    QCOMPARE(int(LookUpActivationReference(*refs, "LB9999").status), int(ReferenceLookup::Status::Unknown));

    // A closed connection is opened again; a table that cannot be read ends the lookup.
    refs->close();
    QCOMPARE(int(LookUpActivationReference(*refs, "LB0001").status), int(ReferenceLookup::Status::Valid));
    QVERIFY(refs->execute("DROP TABLE tabellaabbazie"));
    const ReferenceLookup failed = LookUpActivationReference(*refs, "LB0001");
    QCOMPARE(int(failed.status), int(ReferenceLookup::Status::Failed));
    // The error names the missing table.
    QVERIFY(failed.error.contains("tabellaabbazie"));
}

void TestManagerLogic::activationCalls()
{
    // An activator list is calls joined by '*'; blanks around each call are trimmed, and a list of
    // blanks gives no calls.
    QCOMPARE(ActivationCalls(" QX1ABC * QX2ABC *QX3ABC "), (QStringList{"QX1ABC", "QX2ABC", "QX3ABC"}));
    QCOMPARE(ActivationCalls("  "), QStringList());
    QVERIFY(ActivationListsCall("QX1ABC * QX2ABC", "qx2abc"));
    // Calls match whole and regardless of case: X1ABC does not match QX1ABC, and neither does
    // QX1ABC/P.
    QVERIFY(!ActivationListsCall("QX1ABC", "X1ABC"));
    QVERIFY(!ActivationListsCall("QX1ABC", "QX1ABC/P"));
    // A call is appended with " * " only if the list does not already hold it; an empty list gives
    // the call alone.
    QCOMPARE(ActivationListWith("QX1ABC", "X1ABC"), QStringLiteral("QX1ABC * X1ABC"));
    QCOMPARE(ActivationListWith("QX1ABC * QX2ABC", "QX2ABC"), QStringLiteral("QX1ABC * QX2ABC"));
    QCOMPARE(ActivationListWith("", "QX2ABC"), QStringLiteral("QX2ABC"));
}

void TestManagerLogic::storesAndArchivesOnce()
{
    const auto logs = freshDatabase("zoldb.sql");
    QVERIFY(logs);
    // Another expeditioner, another reference, another time of day: none is this QSO.
    QVERIFY(logs->execute("INSERT INTO tabellaqsototali (call_exp, call_hun, dataqso, banda, modo, id_zol) VALUES "
                          "('QX2ABC', 'I0AA', '2024-05-12 00:00:00', '40', 'SSB', 'LB0001'), "
                          "('QX1ABC', 'I0AA', '2024-05-12 00:00:00', '40', 'SSB', 'LB0002'), "
                          "('QX1ABC', 'I1AA', '2024-05-12 10:30:00', '40', 'SSB', 'LB0001'), "
                          "('qx1abc', 'i2aa', '2024-05-12 00:00:00', '40', 'SSB', 'lb0001')"));
    // 60 QSOs, hunters I0AA to I59AA, all at LB0001 on 2024-05-12.
    ExpeditionerRead read = ReadExpeditionerAdif(writeFile("QX1ABC_LB0001.ADI", qsos(60)), "LB0001");
    QCOMPARE(read.buffer.size(), 60);

    ActivationPlan plan;
    plan.reference = "LB0001";
    plan.call = "QX1ABC";
    plan.nome = "Abbazia di Morimondo";
    plan.comune = "Morimondo";
    plan.resident = "Y";
    // StoreActivation writes the activation row and archives only those buffer QSOs not yet in
    // tabellaqsototali. Of the 60 here, only I2AA matches a row already stored, so 59 are
    // archived.
    ArchiveResult stored = StoreActivation(*logs, plan, read.buffer);
    QVERIFY2(stored.ok(), qPrintable(stored.error));
    QCOMPARE(stored.archived, 59); // I2AA is there already, whatever the case
    // Both attivata and residente are Y, and data is the QSO date at midnight.
    QCOMPARE(rowsOf(*logs, "SELECT id_zol, nome, comune, attivatore, data, attivata, residente FROM tabellaattivazioni"),
             QStringList{"LB0001|Abbazia di Morimondo|Morimondo|QX1ABC|2024-05-12 00:00:00|Y|Y"});
    // 61 is the 59 new rows plus both earlier QX1ABC rows at LB0001, the lower-case one included,
    // so this comparison ignores case.
    QCOMPARE(rowsOf(*logs, "SELECT count(*) FROM tabellaqsototali WHERE call_exp = 'QX1ABC' AND id_zol = 'LB0001'"),
             QStringList{"61"});
    // The stored row has the date at 00:00:00 and band 40, taken from BAND 40M.
    QCOMPARE(rowsOf(*logs, "SELECT call_exp, call_hun, dataqso, banda, modo, id_zol FROM tabellaqsototali "
                           "WHERE call_hun = 'I7AA'"),
             QStringList{"QX1ABC|I7AA|2024-05-12 00:00:00|40|SSB|LB0001"});

    // The same file again: the activation is there and every QSO archived.
    const ActivationLookup found = FindActivation(*logs, "lb0001");
    QVERIFY(found.ok() && found.exists);
    // exists tells StoreActivation that the activation row is already there.
    plan.exists = true;
    // found.attivatore already lists QX1ABC, so the list stays as it is.
    plan.attivatore = ActivationListWith(found.attivatore, "QX1ABC");
    stored = StoreActivation(*logs, plan, read.buffer);
    QVERIFY(stored.ok());
    // Every QSO is already archived, so nothing is added.
    QCOMPARE(stored.archived, 0);
    QCOMPARE(rowsOf(*logs, "SELECT attivatore FROM tabellaattivazioni"), QStringList{"QX1ABC"});

    // A second expeditioner joins the list and archives his own QSOs.
    plan.call = "QX2ABC";
    // found.attivatore is still the earlier "QX1ABC", so the new list becomes "QX1ABC * QX2ABC".
    plan.attivatore = ActivationListWith(found.attivatore, "QX2ABC");
    stored = StoreActivation(*logs, plan, read.buffer);
    // 59 and not 60: the QX2ABC row for I0AA at LB0001, inserted at the start of the test, already
    // matches one QSO.
    QCOMPARE(stored.archived, 59);
    QCOMPARE(rowsOf(*logs, "SELECT attivatore FROM tabellaattivazioni"), QStringList{"QX1ABC * QX2ABC"});
}

void TestManagerLogic::failedInsertRollsBack()
{
    const auto logs = freshDatabase("zoldb.sql");
    QVERIFY(logs);
    // The trigger aborts the insert for I30AA, the 31st of the 60 QSOs, after 30 inserts have
    // already gone through.
    QVERIFY(logs->execute("CREATE TRIGGER refuse BEFORE INSERT ON tabellaqsototali WHEN NEW.call_hun = 'I30AA' "
                          "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    const ExpeditionerRead read = ReadExpeditionerAdif(writeFile("QX1ABC_LB0001.ADI", qsos(60)), "LB0001");
    ActivationPlan plan;
    plan.reference = "LB0001";
    plan.call = "QX1ABC";
    plan.nome = "Morimondo";
    const ArchiveResult stored = StoreActivation(*logs, plan, read.buffer);
    QVERIFY(!stored.ok());
    QVERIFY(stored.error.contains("disk says no"));
    QCOMPARE(stored.archived, 0);
    // None of the first 30 QSOs and no activation row remain, so the store is undone as a whole.
    QCOMPARE(rowsOf(*logs, "SELECT count(*) FROM tabellaqsototali"), QStringList{"0"});
    QCOMPARE(rowsOf(*logs, "SELECT count(*) FROM tabellaattivazioni"), QStringList{"0"});
    // The connection is usable afterwards.
    QVERIFY(logs->execute("DROP TRIGGER refuse"));
    // Once the trigger is gone, all 60 are stored, so the failed run left nothing that would count
    // as a duplicate.
    QVERIFY(StoreActivation(*logs, plan, read.buffer).ok());
    QCOMPARE(rowsOf(*logs, "SELECT count(*) FROM tabellaqsototali"), QStringList{"60"});
}

void TestManagerLogic::consistency_data()
{
    QTest::addColumn<QString>("attivatore");
    QTest::addColumn<QString>("masters"); // call_exp:id_zol, comma-separated
    QTest::addColumn<QString>("warning"); // empty: none

    // The fixed start of every warning, naming LB0001; '\r' separates the lines of the warning.
    const QString head = QStringLiteral("Attenzione ! Non ci sono QSO nel Database per la referenza \rLB0001 attivata da ");
    QTest::newRow("own QSOs") << "QX1ABC" << "QX1ABC:LB0001" << "";
    // The list's second call has the QSOs, and the blanks around '*' do not matter.
    QTest::newRow("second call has them, blanks around *") << "QX1ABC * QX2ABC" << "QX2ABC:LB0001" << "";
    QTest::newRow("case ignored") << "qx1abc" << "QX1ABC:lb0001" << "";
    // Other expeditioners have QSOs at LB0001, and the warning names the first in call order,
    // QX3ABC. QX1ABC's QSOs at LB0002 do not count for LB0001.
    QTest::newRow("another expeditioner")
        << "QX1ABC" << "QX3ABC:LB0001,QX4ABC:LB0001,QX1ABC:LB0002"
        << head + "QX1ABC\rNei QSO archiviati la referenza LB0001 ha l'Expeditioner come QX3ABC";
    // With no QSOs at LB0001 at all, the warning ends after the call and '\r', with no second
    // line.
    QTest::newRow("no QSO at the reference") << "QX1ABC" << "QX1ABC:LB0002" << head + "QX1ABC\r";
    QTest::newRow("no calls") << "" << "QX1ABC:LB0001"
                              << head + "\rNei QSO archiviati la referenza LB0001 ha l'Expeditioner come QX1ABC";
    QTest::newRow("a contained call is not the call") << "X1ABC" << "QX1ABC:LB0001"
        << head + "X1ABC\rNei QSO archiviati la referenza LB0001 ha l'Expeditioner come QX1ABC";
    // The pairs are found one after another along the index: past other references and calls.
    QTest::newRow("among many pairs") << "QX2ABC * QX1ABC"
        << "QX5:LB0000,QX9:LB0000,QX3ABC:LB0001,qx1abc:LB0001,QX1ABC:lb0001,QX2:LB0002,QX1ABC:LB0003" << "";
    // Of the other calls at LB0001, QX1ABC sorts before QX3ABC and is the one named.
    QTest::newRow("among many pairs, none of its own") << "QX7ABC"
        << "QX5:LB0000,QX9:LB0000,QX3ABC:LB0001,QX1ABC:LB0001,QX2:LB0002"
        << head + "QX7ABC\rNei QSO archiviati la referenza LB0001 ha l'Expeditioner come QX1ABC";
    // '~' stands for NULL: such a QSO sorts first, and has no call to name.
    QTest::newRow("a QSO without a call stands first") << "QX1ABC" << "~:LB0001,QX3ABC:LB0001"
        << head + "QX1ABC\rNei QSO archiviati la referenza LB0001 ha l'Expeditioner come ";
    QTest::newRow("a QSO without a reference is none there") << "QX1ABC" << "QX1ABC:~,~:~" << head + "QX1ABC\r";
}

void TestManagerLogic::consistency()
{
    QFETCH(QString, attivatore);
    QFETCH(QString, masters);
    QFETCH(QString, warning);
    const auto logs = freshDatabase("zoldb.sql");
    QVERIFY(logs);
    // Each pair is inserted twice, so the check also meets duplicate pairs.
    for (const QString& master : masters.split(',', Qt::SkipEmptyParts)) {
        QVariantList parts;
        for (const QString& part : master.split(':'))
            parts << (part == "~" ? QVariant() : QVariant(part));
        for (int i = 0; i < 2; ++i)
            QVERIFY(logs->execute("INSERT INTO tabellaqsototali (call_exp, call_hun, dataqso, id_zol) "
                                  "VALUES (?, 'I1AA', '2024-05-12 00:00:00', ?)",
                                  parts));
    }
    QString error;
    // Returns null on failure and writes the reason into error.
    const auto check = ActivationConsistency::load(*logs, &error);
    QVERIFY2(check, qPrintable(error));
    // warning gives nullopt when there is nothing to report; value_or turns that into the empty
    // string that the "" rows expect.
    const std::optional<QString> given = check->warning("LB0001", attivatore);
    QCOMPARE(given.value_or(QString()), warning);

    QVERIFY(logs->execute("DROP TABLE tabellaqsototali"));
    // Without the table, load fails and its error names the table.
    QVERIFY(!ActivationConsistency::load(*logs, &error));
    QVERIFY(error.contains("tabellaqsototali"));
}

// Each row gives a schema, a statement and text that the statement's EXPLAIN QUERY PLAN output
// must contain.
void TestManagerLogic::lookupsUseIndexes_data()
{
    QTest::addColumn<QString>("schemaFile");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("index");
    QTest::newRow("master duplicate test") << "zoldb.sql"
        << "SELECT 1 FROM tabellaqsototali WHERE call_hun = ? AND id_zol = ? AND call_exp = ? AND dataqso = ? LIMIT 1"
        << "tabellaqsototali_lookup";
    // The activation check's pairs: one seek each, planned so without statistics.
    QTest::newRow("next call of a reference") << "zoldb.sql"
        << "SELECT id_zol, call_exp FROM tabellaqsototali WHERE id_zol = ? AND call_exp > ? ORDER BY call_exp LIMIT 1"
        << "SEARCH tabellaqsototali USING COVERING INDEX tabellaqsototali_id_zol_call_exp (id_zol=? AND call_exp>?)";
    QTest::newRow("next reference") << "zoldb.sql"
        << "SELECT id_zol, call_exp FROM tabellaqsototali WHERE id_zol > ? AND call_exp IS NOT NULL "
           "ORDER BY id_zol, call_exp LIMIT 1"
        << "SEARCH tabellaqsototali USING COVERING INDEX tabellaqsototali_id_zol_call_exp (id_zol>?)";
    // IS NULL is planned as an equality seek, shown as (id_zol=?).
    QTest::newRow("pairs without a reference") << "zoldb.sql"
        << "SELECT DISTINCT call_exp FROM tabellaqsototali WHERE id_zol IS NULL ORDER BY call_exp"
        << "SEARCH tabellaqsototali USING COVERING INDEX tabellaqsototali_id_zol_call_exp (id_zol=?)";
    // call_exp IS NULL is sought by equality on the call_exp_id_zol index, and id_zol IS NOT NULL
    // as a range on it.
    QTest::newRow("pairs without a call") << "zoldb.sql"
        << "SELECT DISTINCT id_zol FROM tabellaqsototali WHERE call_exp IS NULL AND id_zol IS NOT NULL ORDER BY id_zol"
        << "SEARCH tabellaqsototali USING COVERING INDEX tabellaqsototali_call_exp_id_zol (call_exp=? AND id_zol>?)";
    QTest::newRow("activation") << "zoldb.sql"
        << "SELECT attivatore FROM tabellaattivazioni WHERE id_zol = ? ORDER BY id LIMIT 1"
        << "tabellaattivazioni_id_zol";
    // The archive's blocks, both ways, along an index that holds the condition's column.
    QTest::newRow("archive by hunter") << "zoldb.sql"
        << "SELECT id FROM tabellaqsototali WHERE call_hun LIKE '%x%' AND +id <= 9 ORDER BY dataqso DESC, call_hun DESC, id DESC"
        << "COVERING INDEX tabellaqsototali_dataqso_call_hun";
    QTest::newRow("archive by hunter, from the end") << "zoldb.sql"
        << "SELECT id FROM tabellaqsototali WHERE call_hun LIKE '%x%' AND +id <= 9 ORDER BY dataqso, call_hun, id"
        << "COVERING INDEX tabellaqsototali_dataqso_call_hun";
    QTest::newRow("archive by expeditioner") << "zoldb.sql"
        << "SELECT id FROM tabellaqsototali WHERE call_exp LIKE '%x%' AND +id <= 9 ORDER BY call_hun, id_zol, call_exp, dataqso, id"
        << "COVERING INDEX tabellaqsototali_lookup";
    QTest::newRow("archive by date") << "zoldb.sql"
        << "SELECT id FROM tabellaqsototali WHERE dataqso = ? AND +id <= ? ORDER BY call_hun DESC, id DESC"
        << "COVERING INDEX tabellaqsototali_dataqso_call_hun";
    QTest::newRow("reference") << "abbeys.sql"
        << "SELECT nome, comune FROM tabellaabbazie WHERE id_zol = ? ORDER BY ID LIMIT 1"
        << "tabellaabbazie_id_zol";
}

void TestManagerLogic::lookupsUseIndexes()
{
    QFETCH(QString, schemaFile);
    QFETCH(QString, statement);
    QFETCH(QString, index);
    const auto db = freshDatabase(qPrintable(schemaFile));
    QVERIFY(db);
    // Every '?' is replaced on a copy with the literal 'x', since this plan query binds no values.
    // rowsOf joins each plan row's columns with '|', so the detail text is searched inside that
    // joined line.
    const QStringList plan = rowsOf(*db, "EXPLAIN QUERY PLAN " + QString(statement).replace("?", "'x'"));
    QVERIFY2(plan.join('\n').contains(index), qPrintable(plan.join('\n')));
    // TEMP B-TREE in a plan means a separate sort or distinct step, so its absence shows the index
    // alone gives the order.
    QVERIFY2(!plan.join('\n').contains("TEMP B-TREE"), qPrintable(plan.join('\n')));
}

// The activation check's own statement, as the engine plans it in a file without statistics:
// each arm one seek along the covering index, nothing scanned or sorted.
void TestManagerLogic::nextPairSeeksInBothArms()
{
    const auto db = freshDatabase("zoldb.sql");
    QVERIFY(db);
    // Unlike lookupsUseIndexes, this statement is planned with its two values bound.
    const auto plan = db->query("EXPLAIN QUERY PLAN " + ActivationConsistency::nextPairStatement(),
                                {QStringLiteral("LB0001"), QStringLiteral("IK2ABC")});
    QVERIFY2(plan, qPrintable(db->lastError()));
    QStringList steps;
    for (bool more = plan->moveFirst(); more; more = plan->moveNext())
        steps << plan->text(plan->columnCount() - 1);
    const QString shown = steps.join('\n');
    // The first arm seeks the next call at the same reference.
    QVERIFY2(shown.contains("SEARCH tabellaqsototali USING COVERING INDEX tabellaqsototali_id_zol_call_exp "
                            "(id_zol=? AND call_exp>?)"),
             qPrintable(shown));
    // The second arm seeks the next reference.
    QVERIFY2(shown.contains("SEARCH tabellaqsototali USING COVERING INDEX tabellaqsototali_id_zol_call_exp (id_zol>?)"),
             qPrintable(shown));
    QVERIFY2(!shown.contains("SCAN tabellaqsototali") && !shown.contains("TEMP B-TREE"), qPrintable(shown));
}

void TestManagerLogic::upgradeAddsIndexes()
{
    const auto logs = freshDatabase("zoldb.sql");
    const auto refs = freshDatabase("abbeys.sql");
    QVERIFY(logs && refs);
    // Drops every index the upgrade is expected to add to the log database, so each one must be
    // recreated.
    for (const char* index : {"tabellaqsototali_lookup", "tabellaqsototali_call_exp_id_zol",
                              "tabellaqsototali_id_zol_call_exp", "tabellaqsototali_dataqso_call_hun",
                              "tabellaattivazioni_id_zol"})
        QVERIFY(logs->execute(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index))));
    QVERIFY(refs->execute("DROP INDEX tabellaabbazie_id_zol"));
    // As files of the builds before the numbered steps say.
    QVERIFY(logs->execute("PRAGMA user_version = 0"));
    QVERIFY(refs->execute("PRAGMA user_version = 0"));
    // With user_version at 0, every upgrade step runs and must add the indexes back.
    QVERIFY(UpgradeDatabaseSchema(*logs).ok());
    QVERIFY(UpgradeReferenceSchema(*refs).ok());
    QCOMPARE(rowsOf(*logs, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                           "('tabellaqsototali_lookup', 'tabellaqsototali_call_exp_id_zol', "
                           "'tabellaqsototali_id_zol_call_exp', 'tabellaqsototali_dataqso_call_hun', "
                           "'tabellaattivazioni_id_zol')"),
             QStringList{"5"});
    QCOMPARE(rowsOf(*refs, "SELECT count(*) FROM sqlite_master WHERE name = 'tabellaabbazie_id_zol'"),
             QStringList{"1"});
    // Again: nothing more to do.
    QVERIFY(UpgradeDatabaseSchema(*logs).ok());
}

// Provides main with a QCoreApplication, so the tests run without a GUI.
QTEST_GUILESS_MAIN(TestManagerLogic)
#include "TestManagerLogic.moc"
