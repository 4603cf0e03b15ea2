/*
 * Tests ImportHunterAdif and ImportMessage against log files built in a temporary folder from the
 * shipped schema. Each test asks freshLog for a new numbered log, which already holds one
 * hand-entered QSO, and imports fixture ADIF files into it. The tests then check the stored rows,
 * the stored, skipped and failed counts, the progress callbacks and the error text. Other tests
 * check the plan of the duplicate query, the closing message for given counts, files from other
 * writers, and a file cut short during the import. initTestCase must run first, so that the
 * temporary folder exists and the texts come out in English.
 */
#include "Database.h"
#include "HunterImport.h"
#include "LanguageText.h"
#include "RecordSet.h"

#include <QFile>
#include <QtTest>

#include <memory>
#include <thread>

// The hunter ADIF import over real log files made from the shipped schema and ADIF files as
// other loggers and this program write them.
class TestHunterImport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void storesRecords_data();
    void storesRecords();
    void countsEveryRecord_data();
    void countsEveryRecord();
    void failedInsertIsSkippedAlone();
    void unreadableFileIsAnError_data();
    void unreadableFileIsAnError();
    void duplicateTestUsesItsIndex();
    void message_data();
    void message();
    void otherWritersFiles_data();
    void otherWritersFiles();
    void fileCutShortWhileImported();

private:
    // Returns a log that is open, built from the schema and seeded, or nullptr if any of those
    // steps fails, so each caller only needs QVERIFY(db).
    std::unique_ptr<Database> freshLog();

    // Holds every log file and copied fixture of the run. It is removed with the test object.
    QTemporaryDir m_dir;
    // Counts the logs made so far, so each freshLog call gets a file name no earlier test has
    // used.
    int m_logs = 0;
};

namespace {

// The order must match the row column of storesRecords_data, because storesRecords reads these
// columns by name into a list and compares the two lists element by element.
const QStringList Columns = {"dataqso", "banda", "modo", "rsts", "rstr", "qsls", "qslr", "id_zol", "nome", "indirizzo"};

// KESTRELOG_FIXTURES_DIR is a string literal, so the preprocessor joins it with the folder name
// into one literal.
QString fixture(const QString& name)
{
    return QStringLiteral(KESTRELOG_FIXTURES_DIR "/adif-import/") + name;
}

// Returns an empty QString when the file cannot be opened, rather than failing here.
QString schema()
{
    QFile file(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/zoldb.sql"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Gives -1 when the query fails or returns no row, so a broken query can never equal an expected
// count of zero or more.
qint64 count(Database& db, const QString& sql)
{
    const auto rows = db.query(sql);
    return rows && rows->moveFirst() ? rows->value(0).toLongLong() : -1;
}

} // namespace

void TestHunterImport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    SetLanguageBase(LanguageBaseEnglish);
}

// Every log already holds one QSO entered by hand, with seconds, that a file may repeat.
std::unique_ptr<Database> TestHunterImport::freshLog()
{
    // The pre-increment makes the first log log1.mdb, the second log2.mdb, and so on.
    auto db = std::make_unique<Database>();
    if (!db->open(m_dir.filePath(QStringLiteral("log%1.mdb").arg(++m_logs)), "k") || !db->executeScript(schema()))
        return nullptr;
    // The seeded time has seconds (08:05:41). The "same minute" data row expects a file QSO at
    // 08:05 on that day to leave this row as the only one for I2OLD, with its own values.
    const auto inserted = db->execute(
        "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, manager, qsls, qslr, id_zol, "
        "nome, indirizzo, credito) VALUES ('I2OLD', '2023-04-15 08:05:41', '40', 'CW', '599', '599', '', '', "
        "'N', 'LM0009', 'OLD ABBEY', 'OLD PLACE', 'N')");
    // The conditional operator blocks the implicit move on return, so std::move is needed to hand
    // over the unique_ptr.
    return inserted ? std::move(db) : nullptr;
}

void TestHunterImport::storesRecords_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("call");
    // An empty list means the call must have no row at all. This covers records that must be
    // skipped.
    QTest::addColumn<QStringList>("row"); // Columns; empty when the call must not be stored

    const QString other = "header-crlf.adi", bare = "no-header-lf.adi", own = "own-writer.adi";
    QTest::newRow("4-char time, M dropped from band, reference cut to six, other QSL letter")
        << other << "IK2ABC"
        << QStringList{"2023-04-15 12:30:00", "20", "SSB", "59", "57", "Y", "R", "LM0001", "MARIO ROSSI", "MILANO"};
    QTest::newRow("no time is midnight, 70CM gives 70C, four-character reference")
        << other << "I1XYZ" << QStringList{"2023-04-16 00:00:00", "70C", "FM", "", "", "", "", "LB01", "", ""};
    QTest::newRow("seven-character date skipped") << other << "I3SEVEN" << QStringList{};
    QTest::newRow("FREQ without BAND, no comment")
        << other << "I4FREQ" << QStringList{"2023-04-18 10:15:00", "20", "FT8", "", "", "", "", "", "", ""};
    QTest::newRow("neither BAND nor FREQ")
        << other << "I5NONE" << QStringList{"2023-04-19 11:00:00", "", "SSB", "", "", "", "", "", "", ""};
    QTest::newRow("hour 24 skipped") << other << "I6LATE" << QStringList{};
    // The expected values are those of the seeded row, seconds included. If the import had added a
    // copy, the count check would see two rows, and an overwrite would change qsls or qslr.
    QTest::newRow("same minute as a QSO logged with seconds")
        << other << "I2OLD"
        << QStringList{"2023-04-15 08:05:41", "40", "CW", "599", "599", "", "N", "LM0009", "OLD ABBEY", "OLD PLACE"};
    QTest::newRow("lower-case call with a blank, 6-char time, 8-bit name")
        << bare << "IZ3QRP"
        << QStringList{"2024-01-02 07:45:00", "20", "CW", "", "", "", "N", "LM0002", "SAINTE-BÉNIGNE", "DIJON"};
    QTest::newRow("lower-case tags, band from FREQ")
        << bare << "F5ABC" << QStringList{"2024-01-03 23:59:00", "40", "SSB", "55", "44", "", "", "", "", ""};
    // A file written by this program must give back exactly the values it holds, including the
    // bracketed province in the address.
    QTest::newRow("own file comes back unchanged")
        << own << "IW0OWN"
        << QStringList{"2022-07-01 14:05:00", "40", "SSB", "59", "59", "N", "N", "LZ0003", "ABBAZIA DI FOSSANOVA",
                       "FOSSANOVA [LT]"};
    // This row and the next one expect the same text from two encodings of the length field:
    // counted in bytes or in characters. The comment holding <eor> must not end the record early.
    QTest::newRow("UTF-8, lengths in bytes, <eor> in the comment")
        << "utf8-bytes.adi" << "IK2UTF"
        << QStringList{"2024-05-12 09:30:00", "20", "SSB", "", "", "", "", "LM0001", QString::fromUtf8("NICCOLÒ FERRÈ"),
                       QString::fromUtf8("KÖLN")};
    QTest::newRow("UTF-8, lengths in characters, <eor> in the comment")
        << "utf8-characters.adi" << "IK2UTF"
        << QStringList{"2024-05-12 09:30:00", "20", "SSB", "", "", "", "", "LM0001", QString::fromUtf8("NICCOLÒ FERRÈ"),
                       QString::fromUtf8("KÖLN")};
    QTest::newRow("UTF-8, lengths in characters, second record")
        << "utf8-characters.adi" << "DL1KOE"
        << QStringList{"2024-05-12 09:40:00", "40", "CW", "", "", "", "", "LB0002", QString::fromUtf8("JÜRGEN GROß"),
                       QString::fromUtf8("KÖLN")};
    // Empty fields are stored as empty strings, and a missing time becomes midnight.
    QTest::newRow("own file with empty values")
        << own << "IW0OWN/P" << QStringList{"2022-07-02 00:00:00", "", "", "", "", "", "", "", "", ""};
}

void TestHunterImport::storesRecords()
{
    QFETCH(QString, file);
    QFETCH(QString, call);
    QFETCH(QStringList, row);
    const auto db = freshLog();
    QVERIFY(db);
    const ImportResult result = ImportHunterAdif(*db, fixture(file));
    QVERIFY2(result.ok(), qPrintable(result.error));

    // COLLATE BINARY makes the call match exact in case. The lower-case call row can only pass if
    // the call was stored upper-cased. manager, credito and worked are read as well, for the fixed
    // checks at the end.
    const auto rows = db->query("SELECT " + Columns.join(", ") + ", manager, credito, worked FROM tabellaqsohunter "
                                "WHERE callsign = ? COLLATE BINARY", {call});
    QVERIFY2(rows, qPrintable(db->lastError()));
    // Zero rows is the expected result for a record that must be skipped.
    QCOMPARE(rows->recordCount(), row.isEmpty() ? 0 : 1);
    if (row.isEmpty())
        return;
    QVERIFY(rows->moveFirst());
    QStringList stored;
    for (const QString& column : Columns)
        stored << rows->text(column);
    QCOMPARE(stored, row);
    // Each imported row, whatever its file, is expected to get an empty manager, credito 'N' and a
    // NULL worked.
    QCOMPARE(rows->text("manager"), QString(""));
    QCOMPARE(rows->text("credito"), QString("N"));
    QVERIFY(rows->value("worked").isNull());
}

void TestHunterImport::countsEveryRecord_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("chosenName");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<qint64>("skipped");
    QTest::addColumn<qint64>("records");

    // Nine records: 4 stored and 5 skipped, with none failed, so stored + skipped = records.
    QTest::newRow("header, duplicates, bad records, blank lines at the end")
        << "header-crlf.adi" << "header-crlf.adi" << qint64(4) << qint64(5) << qint64(9);
    QTest::newRow("no header, LF") << "no-header-lf.adi" << "no-header-lf.adi" << qint64(2) << qint64(0) << qint64(2);
    // The copy is named differently from the fixture, so the result must not depend on the chosen
    // file's name or its case.
    QTest::newRow("own file chosen under a mixed-case name")
        << "own-writer.adi" << "Log From A Friend.Adi" << qint64(2) << qint64(0) << qint64(2);
    QTest::newRow("UTF-8 with a text line after the last record")
        << "utf8-characters.adi" << "utf8-characters.adi" << qint64(2) << qint64(0) << qint64(2);
}

// Every record read is stored or counted; the same file a second time stores nothing.
void TestHunterImport::countsEveryRecord()
{
    QFETCH(QString, file);
    QFETCH(QString, chosenName);
    QFETCH(qint64, stored);
    QFETCH(qint64, skipped);
    QFETCH(qint64, records);
    const QString chosen = m_dir.filePath(chosenName);
    // QFile::copy does not overwrite an existing file, so a copy left by an earlier data row is
    // removed first.
    QFile::remove(chosen);
    QVERIFY(QFile::copy(fixture(file), chosen));
    const auto db = freshLog();
    QVERIFY(db);

    // steps records each progress call as (done, total). storedSoFar records the running stored
    // count passed to the second callback.
    QList<QPair<qint64, qint64>> steps;
    QList<qint64> storedSoFar;
    const ImportResult first = ImportHunterAdif(
        *db, chosen, [&](qint64 done, qint64 total) { steps.append({done, total}); },
        [&](qint64 soFar) { storedSoFar.append(soFar); });
    QVERIFY2(first.ok(), qPrintable(first.error));
    QCOMPARE(first.stored, stored);
    QCOMPARE(first.skipped, skipped);
    QCOMPARE(first.failed, qint64(0));
    // One progress call per record, in order. For header-crlf.adi that is (1,9), (2,9) … (9,9),
    // with total fixed from the first call.
    QCOMPARE(steps.size(), records);
    for (qsizetype i = 0; i < steps.size(); ++i)
        QCOMPARE(steps[i], qMakePair(qint64(i + 1), records));
    // The stored callback fires once per stored row, and its last value equals the final stored
    // count.
    QCOMPARE(storedSoFar.size(), stored);
    if (stored > 0)
        QCOMPARE(storedSoFar.last(), stored);
    // The +1 is the row seeded by freshLog.
    QCOMPARE(count(*db, "SELECT COUNT(*) FROM tabellaqsohunter"), stored + 1);

    // On a second import every record stored the first time is a duplicate. So skipped becomes
    // stored + skipped, for example 4 + 5 = 9 for header-crlf.adi, and nothing is added.
    const ImportResult second = ImportHunterAdif(*db, chosen);
    QVERIFY2(second.ok(), qPrintable(second.error));
    QCOMPARE(second.stored, qint64(0));
    QCOMPARE(second.skipped, stored + skipped);
    QCOMPARE(count(*db, "SELECT COUNT(*) FROM tabellaqsohunter"), stored + 1);
}

void TestHunterImport::failedInsertIsSkippedAlone()
{
    const auto db = freshLog();
    QVERIFY(db);
    // RAISE(ABORT) makes the single INSERT for I4FREQ fail. The test expects the import to count
    // that one as failed and carry on with the rest.
    QVERIFY(db->execute("CREATE TRIGGER refuse BEFORE INSERT ON tabellaqsohunter WHEN NEW.callsign = 'I4FREQ' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const ImportResult result = ImportHunterAdif(*db, fixture("header-crlf.adi"));
    QVERIFY2(result.ok(), qPrintable(result.error));
    // Stored drops from 4 to 3, while skipped stays at 5. The refused record counts only as
    // failed, not as skipped.
    QCOMPARE(result.stored, qint64(3));
    QCOMPARE(result.failed, qint64(1));
    QCOMPARE(result.skipped, qint64(5));
    QCOMPARE(count(*db, "SELECT COUNT(*) FROM tabellaqsohunter WHERE callsign IN ('IK2ABC', 'I1XYZ', 'I5NONE')"), 3);
    QCOMPARE(count(*db, "SELECT COUNT(*) FROM tabellaqsohunter WHERE callsign = 'I4FREQ'"), 0);
}

void TestHunterImport::unreadableFileIsAnError_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << m_dir.filePath("absent.adi");
    QTest::newRow("a folder") << m_dir.path();
    // The fixture exists only as own-writer.adi. This row expects the upper-cased path to fail to
    // open rather than be matched to it.
    QTest::newRow("upper-cased name of an existing file") << fixture("OWN-WRITER.ADI");
}

void TestHunterImport::unreadableFileIsAnError()
{
    QFETCH(QString, path);
    const auto db = freshLog();
    QVERIFY(db);
    const ImportResult result = ImportHunterAdif(*db, path);
    QVERIFY(!result.ok());
    // The error must name the path that was given, so the user can tell which file failed.
    QVERIFY2(result.error.contains(path), qPrintable(result.error));
    QCOMPARE(result.stored, qint64(0));
    // Only the seeded row remains, so a failed open writes nothing.
    QCOMPARE(count(*db, "SELECT COUNT(*) FROM tabellaqsohunter"), 1);
}

void TestHunterImport::duplicateTestUsesItsIndex()
{
    const auto db = freshLog();
    QVERIFY(db);
    // The three values are the call and the bounds of one minute, 08:05:00 to 08:05:59. The plan
    // must use the composite index for an equality on callsign and a range on dataqso, instead of
    // a full scan.
    const auto plan = db->query("EXPLAIN QUERY PLAN " + HunterDuplicateStatement(),
                                {"I2OLD", "2023-04-15 08:05:00", "2023-04-15 08:05:59"});
    QVERIFY2(plan, qPrintable(db->lastError()));
    QStringList steps;
    for (bool more = plan->moveFirst(); more; more = plan->moveNext())
        steps << plan->text("detail");
    const QString joined = steps.join(" | ");
    QVERIFY2(joined.contains("INDEX tabellaqsohunter_callsign_dataqso (callsign=? AND dataqso>? AND dataqso<?)"),
             qPrintable(joined));
}

void TestHunterImport::message_data()
{
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<qint64>("skipped");
    QTest::addColumn<qint64>("failed");
    QTest::addColumn<QString>("text");
    // With nothing skipped or failed, the message is the single success line.
    QTest::newRow("all stored") << qint64(40000) << qint64(0) << qint64(0)
                                << "File Adif imported successfully with << 40000 >> QSOs";
    QTest::newRow("some skipped") << qint64(0) << qint64(7) << qint64(0)
                                  << "File Adif imported successfully with << 0 >> QSOs\r7 records not stored";
    // skipped 5 + failed 1 give "6 records not stored". The failed count then follows as "1 of
    // them", with lines joined by \r.
    QTest::newRow("some failed")
        << qint64(3) << qint64(5) << qint64(1)
        << "File Adif imported successfully with << 3 >> QSOs\r6 records not stored\r1 of them could not be written";
}

void TestHunterImport::message()
{
    QFETCH(qint64, stored);
    QFETCH(qint64, skipped);
    QFETCH(qint64, failed);
    QFETCH(QString, text);
    ImportResult result;
    result.stored = stored;
    result.skipped = skipped;
    result.failed = failed;
    QCOMPARE(ImportMessage(result), text);
}

void TestHunterImport::otherWritersFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("calls"); // stored, in file order
    QTest::addColumn<QString>("message");   // the closing message, or the error when it begins with "!"
    // These files come from a separate fixtures folder from the one fixture() points to.
    const QString other = QStringLiteral(KESTRELOG_FIXTURES_DIR "/adif-other/");
    QTest::newRow("UTF-16 saved by a text editor")
        << other + "utf16-editor.adi" << QStringList{"IK2UNI", "DL1UNI"}
        << "File Adif imported successfully with << 2 >> QSOs";
    QTest::newRow("NUL bytes in a call and in a name")
        << other + "nul-bytes.adi" << QStringList{"IK1NUL"}
        << "File Adif imported successfully with << 1 >> QSOs\r2 records not stored\r"
           "2 records refused: a value holds a NUL byte";
    QTest::newRow("a note too long to keep, holding records") << other + "long-note.adi"
                                                              << QStringList{"IK1LNG", "IK1END"}
                                                              << "File Adif imported successfully with << 2 >> QSOs";
    // The workbook path goes up from the ADIF fixture folder into a sibling folder. It must give
    // an error that names the file, not a success with zero QSOs.
    QTest::newRow("a workbook chosen by mistake") << fixture("../manager/QX2ABC_ZOLH.xlsx") << QStringList{}
                                                   << "!is not an ADIF file";
    // A null path marks this row. otherWritersFiles then creates a zero-byte file in the temporary
    // folder.
    QTest::newRow("empty file, as one without QSOs") << QString() << QStringList{}
                                                      << "File Adif imported successfully with << 0 >> QSOs";
}

// Files of other writers: read in their own encoding, never a NUL stored, and a file that holds
// no ADIF at all is not reported as imported.
void TestHunterImport::otherWritersFiles()
{
    QFETCH(QString, file);
    QFETCH(QStringList, calls);
    QFETCH(QString, message);
    if (file.isEmpty()) {
        file = m_dir.filePath("empty.adi");
        // Opening with WriteOnly creates the file empty. It is closed when the QFile goes out of
        // scope at the brace.
        QFile empty(file);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    const auto db = freshLog();
    QVERIFY(db);
    const ImportResult result = ImportHunterAdif(*db, file);
    // A leading '!' marks an expected error. mid(1) drops the marker before searching the error
    // text.
    if (message.startsWith('!')) {
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains(message.mid(1)) && result.error.contains(file), qPrintable(result.error));
    } else {
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(ImportMessage(result), message);
    }
    // Leaves out the seeded row, which is the first insert into a fresh log, and returns the
    // imported rows in insertion order.
    const auto rows = db->query("SELECT callsign, nome, indirizzo FROM tabellaqsohunter WHERE id > 1 ORDER BY id");
    QVERIFY(rows);
    QStringList stored;
    for (bool more = rows->moveFirst(); more; more = rows->moveNext()) {
        stored << rows->text(0);
        // Checks the callsign, nome and indirizzo columns for a NUL character, so a NUL inside any
        // value fails the test.
        for (int c = 0; c < 3; ++c)
            QVERIFY2(!rows->text(c).contains(QChar(0)), qPrintable(rows->text(0)));
    }
    QCOMPARE(stored, calls);
    // Only the UTF-16 row has its accented name and place checked for correct decoding.
    if (calls.size() == 2 && calls[0] == "IK2UNI") {
        QVERIFY(rows->moveFirst());
        QCOMPARE(rows->text(1), QString::fromUtf8("NICCOLÒ FERRÈ"));
        QCOMPARE(rows->text(2), QString::fromUtf8("CITTÀ DI CASTELLO"));
    }
}

// Another program (a logger rotating its log) cuts the file short while the import runs: the
// import goes on with the file as it was when it began, and stores all of it.
void TestHunterImport::fileCutShortWhileImported()
{
    const QString path = m_dir.filePath("rotated.adi");
    QByteArray bytes;
    // Makes 300 records with the calls IK1000 to IK1299. Each call is six characters, to match
    // <CALL:6>, and each begins with IK1, so the final LIKE 'IK1%' counts all of them.
    for (int i = 0; i < 300; ++i)
        bytes += "<CALL:6>IK" + QByteArray::number(1000 + i)
            + "<QSO_DATE:8>20240101<TIME_ON:4>1200<BAND:3>20M<MODE:2>CW<EOR>\r\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    const auto db = freshLog();
    QVERIFY(db);
    bool cut = false;
    // On the first record only, the progress callback truncates the file from another thread and
    // joins it. The file is therefore empty while 299 records are still to be imported.
    const ImportResult result = ImportHunterAdif(*db, path, [&](qint64 done, qint64) {
        if (done != 1)
            return;
        std::thread other([&] { cut = QFile(path).resize(0); });
        other.join();
    });
    // cut proves that the truncation took place. Then all 300 records must still be stored.
    QVERIFY(cut);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.stored, qint64(300));
    QCOMPARE(count(*db, "SELECT COUNT(*) FROM tabellaqsohunter WHERE callsign LIKE 'IK1%'"), 300);
}

QTEST_MAIN(TestHunterImport)
#include "TestHunterImport.moc"
