/*
 * Exercises the listener log's save, ADIF import, credit-file import, score counting, printed log
 * and workbook export against the program's real database files. Before each case, init empties
 * the log and references tables, or recreates both databases when a case has closed one. A case
 * then seeds rows with addQso, calls one of these functions, and reads the table back with rows()
 * as pipe-joined strings in id order. Data-driven cases pair a _data slot with its test. Triggers
 * created in the log database make the writes fail on purpose.
 */
#include "ShippedSchema.h"
#include "ClassOM.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "ExportToWorkbook.h"
#include "LanguageText.h"
#include "ProgramFolder.h"
#include "RecordSet.h"
#include "ShellRecorder.h"
#include "SwlEntry.h"
#include "SwlImport.h"
#include "SwlPrintedLog.h"
#include "SwlScores.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The listener log's work without its window: the save's decisions, the ADIF and credit
// imports, the counters, the printed log and the workbook export, over real database files.
class TestSwlLogic : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void save_data();
    void save();
    void saveWhenTheLogCannotBeRead();
    void importAdif();
    void importUnreadableFile();
    void creditFile_data();
    void creditFile();
    void creditFileFailure();
    void creditLineOfTwoDays();
    void scores_data();
    void scores();
    void printedLog();
    void workbookExport();
};

namespace {

// Inserts one log row with band 20, CW and 599 reports fixed, nome 'n' and indirizzo 'a', and
// manager left unset, so it reads back as <null>. qslr and credito are QVariants so a null can be
// bound. Returns the new id, which save uses as the row to edit or offsets to reach an id with no
// row.
qint64 addQso(const QString& call, const QString& worked, const QString& reference, const QVariant& qslr,
              const QVariant& credito, const QString& date = QStringLiteral("2026-01-02 10:30:00"))
{
    LogsConnection().execute(
        "INSERT INTO tabellaqsohunter (callsign, worked, dataqso, banda, modo, rsts, rstr, qsls, qslr, id_zol, "
        "nome, indirizzo, credito) VALUES (?, ?, ?, '20', 'CW', '599', '599', 'N', ?, ?, 'n', 'a', ?)",
        {call, worked, date, qslr, reference, credito});
    return LogsConnection().lastInsertId();
}

// Each row's values are joined with '|', and NULL becomes "<null>" so it differs from an empty
// string. Ordering by id keeps expectations in insertion order. An empty result gives an empty
// list, because moveFirst returns false.
QStringList rows(const QString& columns, const QString& where = QString())
{
    QStringList out;
    const auto rs = LogsConnection().query("SELECT " + columns + " FROM tabellaqsohunter " + where + " ORDER BY id");
    for (bool more = rs && rs->moveFirst(); more; more = rs->moveNext()) {
        QStringList values;
        for (int column = 0; column < rs->columnCount(); ++column)
            values << (rs->isNull(column) ? QStringLiteral("<null>") : rs->text(column));
        out << values.join('|');
    }
    return out;
}

// The blanks around callsign and worked, and the apostrophes in manager and nome, check that the
// save trims and binds values. The expected row stores "IQ1ZZ/P" and "O'HARA" intact, and the date
// with the time reads "2026-03-01 14:05:00".
SwlEntryQso entry(const QString& reference, const QString& time = QStringLiteral("14:05"))
{
    SwlEntryQso qso;
    qso.callsign = QStringLiteral(" IQ1ZZ/P ");
    qso.worked = QStringLiteral(" IK2ABC ");
    qso.date = QDate(2026, 3, 1);
    qso.time = time;
    qso.banda = "40";
    qso.modo = "SSB";
    qso.rsts = "59";
    qso.rstr = "57";
    qso.manager = "O'HARA";
    qso.qsls = "N";
    qso.qslr = "N";
    qso.id_zol = reference;
    qso.nome = "Abbazia dell'Isola";
    qso.indirizzo = "Cornaredo [MI]";
    return qso;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // In a void helper QVERIFY returns from the helper only. The failure is still recorded, but
    // the calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The program's databases emptied for the next case; made anew only when a case closed them,
// since making them (the key derivation) is what costs.
bool emptyProgramDatabases()
{
    // saveWhenTheLogCannotBeRead closes the log, so the next init finds it closed and takes this
    // path.
    if (!LogsConnection().isOpen() || !ReferencesConnection().isOpen())
        return freshProgramDatabases();
    // The refuse trigger left by a case would block the next case's inserts or updates. The &&
    // chain stops at the first failing statement, and init's QVERIFY then fails.
    return LogsConnection().execute("DROP TRIGGER IF EXISTS refuse") && LogsConnection().execute("DELETE FROM tabellaqsohunter")
        && ReferencesConnection().execute("DELETE FROM tabellaabbazie");
}

} // namespace

void TestSwlLogic::initTestCase()
{
    // The US English locale fixes the duplicate message's date text as "1/2/26 10:30:00 AM".
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    SetLanguageBase(LanguageBaseEnglish);
}

void TestSwlLogic::init()
{
    QVERIFY(emptyProgramDatabases());
}

void TestSwlLogic::save_data()
{
    QTest::addColumn<QString>("logged");  // reference of a QSO already in the log, or empty
    QTest::addColumn<QString>("editing"); // "row": the logged QSO, "gone": a deleted id, or empty
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("refuseInsert");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("after");

    // The row that entry("LB0002") produces, in the columns save reads back: trimmed calls, the
    // manager kept, and credito N for a new row.
    const QString stored = QStringLiteral("IQ1ZZ/P|IK2ABC|2026-03-01 14:05:00|O'HARA|LB0002|Abbazia dell'Isola|N");
    // The addQso row: manager NULL, nome 'n' and credito Y, which an edit must keep.
    const QString old = QStringLiteral("IK1OLD|IK9OLD|2026-01-02 10:30:00|<null>|LB0001|n|Y");
    using S = SwlSaveOutcome::Status;
    // The dot in "14.05" is still accepted, and the time is stored as 14:05:00.
    QTest::newRow("new reference") << "LB0001" << "" << "LB0002" << "14.05" << false << int(S::Inserted)
                                   << QStringList{old, stored};
    // The log already holds LB0002, so nothing is inserted and only the old row remains.
    QTest::newRow("already logged") << "LB0002" << "" << "LB0002" << "14:05" << false << int(S::AlreadyLogged)
                                    << QStringList{QString(old).replace("LB0001", "LB0002")};
    // Editing replaces every value with the entry's except credito, which stays Y: the stored row
    // with LB0001 and "|Y".
    QTest::newRow("edit keeps credito") << "LB0001" << "row" << "LB0001" << "14:05" << false << int(S::Updated)
                                        << QStringList{QString(stored).replace("LB0002", "LB0001").replace("|N", "|Y")};
    // The only row holding LB0002 is the one being edited, so it is not reported as already
    // logged.
    QTest::newRow("edit to a logged reference")
        << "LB0002" << "row" << "LB0002" << "14:05" << false << int(S::Updated)
        << QStringList{QString(stored).replace("|N", "|Y")};
    // The edited id has no row. The save neither updates nor inserts, and reports RowGone.
    QTest::newRow("edited row deleted") << "LB0001" << "gone" << "LB0003" << "14:05" << false << int(S::RowGone)
                                        << QStringList{old};
    // An hour of 25 makes no valid time, so nothing is written.
    QTest::newRow("no time of day") << "" << "" << "LB0002" << "25:00" << false << int(S::InvalidDateTime)
                                    << QStringList{};
    QTest::newRow("empty time") << "" << "" << "LB0002" << "" << false << int(S::InvalidDateTime) << QStringList{};
    // The trigger set up in save() aborts the insert, leaving the log empty.
    QTest::newRow("insert refused") << "" << "" << "LB0002" << "14:05" << true << int(S::Failed) << QStringList{};
}

void TestSwlLogic::save()
{
    QFETCH(QString, logged);
    QFETCH(QString, editing);
    QFETCH(QString, reference);
    QFETCH(QString, time);
    QFETCH(bool, refuseInsert);
    QFETCH(int, status);
    QFETCH(QStringList, after);
    // It stays empty unless a row is logged and editing names it, and an empty value means a new
    // entry.
    std::optional<qint64> edited;
    if (!logged.isEmpty()) {
        const qint64 id = addQso("IK1OLD", "IK9OLD", logged, "Y", "Y");
        if (editing == "row")
            edited = id;
        else if (editing == "gone")
            edited = id + 100;
    }
    // RAISE(ABORT) fails the insert with the message "disk says no", which the failure text must
    // carry.
    if (refuseInsert)
        QVERIFY(LogsConnection().execute("CREATE TRIGGER refuse BEFORE INSERT ON tabellaqsohunter "
                                         "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    const SwlSaveOutcome outcome = SaveSwlQso(LogsConnection(), entry(reference, time), edited);
    QCOMPARE(int(outcome.status), status);
    QCOMPARE(rows("callsign, worked, dataqso, manager, id_zol, nome, credito"), after);
    const QString text = SwlSaveFailureText(outcome);
    // The text is empty exactly when the outcome counts as stored.
    QCOMPARE(text.isEmpty(), outcome.stored());
    if (outcome.status == SwlSaveOutcome::Status::AlreadyLogged)
        QCOMPARE(text, LanguageText(14) + " 1/2/26 10:30:00 AM"); // with seconds, as the system's general form
    if (refuseInsert)
        QVERIFY2(text.contains("disk says no"), qPrintable(text));
}

void TestSwlLogic::saveWhenTheLogCannotBeRead()
{
    // With the log closed the save must fail with an error. The next init reopens the databases,
    // because isOpen is false.
    LogsConnection().close();
    const SwlSaveOutcome outcome = SaveSwlQso(LogsConnection(), entry("LB0002"), std::nullopt);
    QCOMPARE(outcome.status, SwlSaveOutcome::Status::Failed);
    QVERIFY(!outcome.error.isEmpty());
}

void TestSwlLogic::importAdif()
{
    // As other loggers write: lower-case tags and values, typed lengths, HHMMSS times, a
    // blank before the reference, FREQ without BAND, flags missing, a 30th of February.
    const QByteArray adif =
        "Exported by another logger\r\n<ADIF_VER:5>3.1.0 <PROGRAMID:6>Other <eoh>\r\n"
        "<call:6>iq1zz/<wkd:6>ik2abc<qso_date:8:d>20240512<time_on:6>093045<mode:3>ssb<band:3>20m"
        "<rst_sent:2>59<rst_rcvd:2>57<qsl_sent:1>R<qsl_rcvd:1>Y<comment:12> lb0001 nice<name:5>Abbey"
        "<qth:4>Town<eor>\r\n"
        "<CALL:5>IQ2YY<QSO_DATE:8>20240512<TIME_ON:4>0930<FREQ:6>14.250<COMMENT:6>LB0001<eor>\r\n"
        "<CALL:5>IQ3XX<QSO_DATE:8>20240513<TIME_ON:4>1015<FREQ:5>432.1<COMMENT:6>PM0002<WKD:4>I1AA<eor>\r\n"
        "<CALL:5>IQ4WW<QSO_DATE:8>20240230<TIME_ON:4>1015<COMMENT:6>PM0003<eor>\r\n"
        "<QSO_DATE:8>20240514<TIME_ON:4>1015<COMMENT:6>PM0004<eor>\r\n"
        "<CALL:5>IQ5VV<QSO_DATE:8>20240515<TIME_ON:4>2460<COMMENT:6>PM0005<eor>\r\n"
        "<CALL:5>IQ6UU<QSO_DATE:8>20240516<TIME_ON:4>0800<BAND:4>70CM<eor>\r\n";
    QTemporaryDir folder;
    const QString path = folder.filePath("Other Logger.adi");
    writeFile(path, adif);

    // Of the seven records three are stored: iq1zz/, IQ3XX and IQ6UU. IQ2YY duplicates the first
    // record, IQ4WW has 30 February, the fifth has no CALL, and IQ5VV's 2460 is no time.
    ImportResult first = ImportSwlAdif(LogsConnection(), path);
    QVERIFY2(first.ok(), qPrintable(first.error));
    QCOMPARE(first.stored, qint64(3));
    QCOMPARE(first.notStored(), qint64(4));
    // The expected rows show the import's rules. Calls, names and QTH are upper-cased, " lb0001
    // nice" keeps only LB0001, and 20m becomes 20. FREQ alone leaves banda empty, 70CM is cut to
    // 70C, the QSL flags R and Y are kept, and credito starts as N.
    QCOMPARE(rows("callsign, worked, dataqso, banda, modo, rsts, rstr, manager, qsls, qslr, id_zol, nome, "
                  "indirizzo, credito"),
             (QStringList{
                 "IQ1ZZ/|IK2ABC|2024-05-12 09:30:00|20|SSB|59|57||R|Y|LB0001|ABBEY|TOWN|N",
                 "IQ3XX|I1AA|2024-05-13 10:15:00||||||||PM0002|||N",
                 "IQ6UU||2024-05-16 08:00:00|70C||||||||||N",
             }));
    // The second record shares the first one's reference and minute: a duplicate.
    const ImportResult again = ImportSwlAdif(LogsConnection(), path);
    // Every stored record now matches a row, and the four bad ones still fail, so the count stays
    // at 3.
    QCOMPARE(again.stored, qint64(0));
    QCOMPARE(rows("id").size(), 3);
}

void TestSwlLogic::importUnreadableFile()
{
    // A file that doesn't exist fails the import and stores nothing.
    const ImportResult result = ImportSwlAdif(LogsConnection(), ProgramFolder::file("DataFiles", "missing.adi"));
    QVERIFY(!result.ok());
    QCOMPARE(result.stored, qint64(0));
}

void TestSwlLogic::creditFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("credited");
    QTest::addColumn<QStringList>("flags"); // credito of the log's rows afterwards

    // The log's QSOs are of 13 January, a day that reads one way only (the dates that read two
    // ways have their table in test_credit_import, for both logs).
    const QByteArray header = "CALL EXP            \tQSO_DATE       \tZOL   \tACC\r\n";
    // Flags follow the four rows creditFile adds, all on 13 January: IQ1AA and IQ1BB/P at LB0001
    // with N, IQ1CC at LB0002 with Y, IQ1DD at PM0001 with N. IQ1CC's Y comes from its insert, not
    // from the file.
    QTest::newRow("header only") << header << qint64(0) << QStringList{"N", "N", "Y", "N"};
    // The padded first line still matches IQ1AA, and IQ1BB matches the logged IQ1BB/P. The
    // repeated IQ1AA line credits nothing more, so two are credited.
    QTest::newRow("three lines, two QSOs named")
        << header + "IQ1AA               \t13/01/2026     \tLB0001\tY  \r\n"
                    "IQ1BB\t13/01/2026\tLB0001\tY\r\nIQ1AA\t13/01/2026\tLB0001\tY\r\n"
        << qint64(2) << QStringList{"Y", "Y", "Y", "N"};
    // A line whose date field is "Y" and whose fourth field is N still credits IQ1DD once the
    // blanks around PM0001 are trimmed.
    QTest::newRow("fourth field not looked at, blanks around the reference")
        << QByteArray("IQ1DD\tY\t  PM0001 \tN\r\n") << qint64(1) << QStringList{"N", "N", "Y", "Y"};
    // Lines of three and five fields are skipped, and IQ1CC is already credited. SC0001 is in no
    // row and the blank line is ignored, so nothing counts.
    QTest::newRow("three or five fields, credited or unknown reference")
        << QByteArray("IQ1AA\tB\tLB0001\r\nIQ1AA\tB\tLB0001\tY\tZ\r\nIQ1CC\tB\tLB0002\tY\r\n"
                      "IQ1AA\tB\tSC0001\tY\r\n\r\n")
        << qint64(0) << QStringList{"N", "N", "Y", "N"};
    QTest::newRow("another expeditioner heard at the reference")
        << QByteArray("IQ9ZZ\t13/01/2026\tLB0001\tY\r\n") << qint64(0) << QStringList{"N", "N", "Y", "N"};
    QTest::newRow("the expeditioner heard on another day")
        << QByteArray("IQ1AA\t14/01/2026\tLB0001\tY\r\n") << qint64(0) << QStringList{"N", "N", "Y", "N"};
    // 1/13/2026 can only be month first, so IQ1BB/P is credited.
    QTest::newRow("the expeditioner logged with a suffix, the month first")
        << QByteArray("IQ1BB\t1/13/2026\tLB0001\tY\r\n") << qint64(1) << QStringList{"N", "Y", "Y", "N"};
    QByteArray unicode("\xFF\xFE");
    // Each byte is followed by a zero byte after the FF FE mark, which is UTF-16 little-endian for
    // this ASCII text.
    for (const char c : QByteArray("IQ1DD\t13/01/2026\tPM0001\tY\r\n"))
        unicode += QByteArray(1, c) + QByteArray(1, '\0');
    QTest::newRow("UTF-16 with its mark") << unicode << qint64(1) << QStringList{"N", "N", "Y", "Y"};
}

void TestSwlLogic::creditFile()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, credited);
    QFETCH(QStringList, flags);
    const QString day = QStringLiteral("2026-01-13 10:30:00");
    addQso("IQ1AA", "I1A", "LB0001", "Y", "N", day);
    addQso("IQ1BB/P", "I1B", "LB0001", "Y", "N", day);
    addQso("IQ1CC", "I1C", "LB0002", "Y", "Y", day);
    addQso("IQ1DD", "", "PM0001", "Y", "N", day);
    QTemporaryDir folder;
    writeFile(folder.filePath("ACCR_IQ1.txt"), file);
    // The callback runs once per line, so its count must equal result.lines.
    int steps = 0;
    const CreditImportResult result =
        ImportSwlCreditFile(LogsConnection(), folder.filePath("ACCR_IQ1.txt"), [&steps] { ++steps; });
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QCOMPARE(result.credited, credited);
    QCOMPARE(steps, int(result.lines));
    QCOMPARE(rows("credito"), flags);
}

void TestSwlLogic::creditFileFailure()
{
    addQso("IQ1AA", "I1A", "LB0001", "Y", "N");
    addQso("IQ1BB", "I1B", "LB0002", "Y", "N");
    QTemporaryDir folder;
    writeFile(folder.filePath("ACCR.txt"), "IQ1AA\tB\tLB0001\tY\r\nIQ1BB\tB\tLB0002\tY\r\n");

    // One line the log refuses is counted; the others are credited.
    QVERIFY(LogsConnection().execute("CREATE TRIGGER refuse BEFORE UPDATE ON tabellaqsohunter WHEN NEW.id_zol = "
                                     "'LB0002' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const CreditImportResult refused = ImportSwlCreditFile(LogsConnection(), folder.filePath("ACCR.txt"));
    QVERIFY2(refused.error.isEmpty(), qPrintable(refused.error));
    QCOMPARE(refused.credited, qint64(1));
    QCOMPARE(refused.failed, qint64(1));
    QCOMPARE(rows("credito"), (QStringList{"Y", "N"}));

    // A failure that ends the transaction keeps no credit at all, and says so.
    QVERIFY(LogsConnection().execute("DROP TRIGGER refuse"));
    // Credits are reset so the next run starts from N on both rows.
    QVERIFY(LogsConnection().execute("UPDATE tabellaqsohunter SET credito = 'N'"));
    // RAISE(ROLLBACK) ends the whole transaction, undoing the LB0001 credit already made in the
    // same import.
    QVERIFY(LogsConnection().execute("CREATE TRIGGER gone BEFORE UPDATE ON tabellaqsohunter WHEN NEW.id_zol = "
                                     "'LB0002' BEGIN SELECT RAISE(ROLLBACK, 'gone'); END"));
    const CreditImportResult stopped = ImportSwlCreditFile(LogsConnection(), folder.filePath("ACCR.txt"));
    // init drops only the trigger named refuse, so this one is dropped before the checks can end
    // the case.
    QVERIFY(LogsConnection().execute("DROP TRIGGER gone"));
    QVERIFY(!stopped.error.isEmpty());
    QCOMPARE(stopped.credited, qint64(0));
    QCOMPARE(rows("credito"), (QStringList{"N", "N"}));

    // A missing credit file reports an error instead of crediting nothing in silence.
    const CreditImportResult missing = ImportSwlCreditFile(LogsConnection(), folder.filePath("none.txt"));
    QVERIFY(!missing.error.isEmpty());
}

// The manager refused the QSO of 12 July (Not_In_Log) and accepted that of 7 December; its
// file writes that day 07/12/2026, which reads 12 July too, and nothing else in it tells which.
// The line credits neither and is named; the next file, with a date that reads one way,
// credits 7 December alone.
void TestSwlLogic::creditLineOfTwoDays()
{
    const qint64 refused = addQso("QX1EXP", "QX5AA", "LB0005", "N", "N", "2026-07-12 09:00:00");
    const qint64 accepted = addQso("QX1EXP", "QX5BB", "LB0005", "N", "N", "2026-12-07 18:30:00");
    QTemporaryDir folder;
    const QByteArray header = "CALL EXP            \tQSO_DATE       \tZOL   \tACC\r\n";
    writeFile(folder.filePath("ACCR_QX9SWL.txt"), header + "QX1EXP              \t07/12/2026     \tLB0005\tY  \r\n");
    const CreditImportResult result = ImportSwlCreditFile(LogsConnection(), folder.filePath("ACCR_QX9SWL.txt"));
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QCOMPARE(result.credited, qint64(0));
    QCOMPARE(result.twoReadings.size(), 1);
    QCOMPARE(result.twoReadings.first().number, qint64(2));
    // The named line has its fields trimmed and joined by single blanks.
    QCOMPARE(result.twoReadings.first().text, QString("QX1EXP 07/12/2026 LB0005 Y"));
    QCOMPARE(rows("id, credito"), (QStringList{QString::number(refused) + "|N", QString::number(accepted) + "|N"}));
    // An ISO date reads one way, so only the 7 December row is credited.
    writeFile(folder.filePath("ACCR_QX9SWL.txt"), header + "QX1EXP              \t2026-12-07     \tLB0005\tY  \r\n");
    QCOMPARE(ImportSwlCreditFile(LogsConnection(), folder.filePath("ACCR_QX9SWL.txt")).credited, qint64(1));
    QCOMPARE(rows("credito"), (QStringList{"N", "Y"}));
}

void TestSwlLogic::scores_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QList<qint64>>("counts");
    // Over all five rows: worked 5, confirmed 2 (A and C, not D's lower-case y), not confirmed 1
    // (B), accredited 1 (A), not accredited 2 (B and C). E's NULL and empty flags, and D's
    // lower-case ones, count nowhere but worked.
    QTest::newRow("all") << "ALL" << QList<qint64>{5, 2, 1, 1, 2};
    QTest::newRow("Piemonte") << "PM" << QList<qint64>{2, 1, 1, 1, 1};
    // Only C: confirmed Y and credito N.
    QTest::newRow("Lombardia") << "LB" << QList<qint64>{1, 1, 0, 0, 1};
    QTest::newRow("Sicilia") << "SC" << QList<qint64>{0, 0, 0, 0, 0};
    // "pm" matches no row, not even D's pm0003.
    QTest::newRow("lower-case code") << "pm" << QList<qint64>{0, 0, 0, 0, 0};
    QTest::newRow("no region") << "XX" << QList<qint64>{0, 0, 0, 0, 0};
}

void TestSwlLogic::scores()
{
    QFETCH(QString, region);
    QFETCH(QList<qint64>, counts);
    addQso("A", "", "PM0001", "Y", "Y");
    addQso("B", "", "PM0002", "N", "N");
    addQso("C", "", "LB0005", "Y", "N");
    addQso("D", "", "pm0003", "y", "n");
    addQso("E", "", QString(), QVariant(), "");
    // Forces E's reference to NULL whatever addQso bound for the empty QString.
    LogsConnection().execute("UPDATE tabellaqsohunter SET id_zol = NULL WHERE callsign = 'E'");
    const std::optional<SwlScores> s = CountSwlScores(LogsConnection(), region);
    QVERIFY(s);
    QCOMPARE((QList<qint64>{s->worked, s->confirmed, s->notConfirmed, s->accredited, s->notAccredited}), counts);
}

void TestSwlLogic::printedLog()
{
    RecordSet rs({"callsign", "worked", "dataqso", "banda", "modo", "id_zol"});
    rs.appendRecord({"IQ1ZZ/P", "IK2ABCDEFGHIJKLM", "2024-05-12 09:30:00", "20", "SSB", "LB0001"});
    rs.appendRecord({"IQ2ABCDEFGHIJKLMNOPQRSTUVWXYZ", QVariant(), "2024-01-02 23:05:00", "160", "PSK31", "PM0002"});
    rs.appendRecord({"IQ3C", "IK2ABCDEFGHIJKLMNOPQ", QVariant(), QVariant(), "CW", QVariant()});
    // The filter hides the CW row, so only the first two rows are printed.
    rs.setFilter([](const RecordSet::Record& row) { return row.text("modo") != "CW"; });
    ClassOM profile;
    profile.CALL_OM = "I/AB1CD";
    profile.NOME_OM = QStringLiteral("Niccolò");
    profile.COGNOME_OM = "Rossi";
    profile.INDIRIZZO_OM = "Via Roma 1";
    profile.CITTA_OM = "Milano";
    profile.NAZIONE_OM = "Italia";
    profile.EMAIL_OM = "ab1cd@example.org";
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
    // A fixed print time; the first line of the file is left out of the golden comparison below.
    const PrintedLogResult written =
        WriteSwlPrintedLog(rs, profile, QString(), QDateTime(QDate(2026, 3, 1), QTime(12, 34)));
    QVERIFY2(written.ok(), qPrintable(written.error));
    // The '/' in the call becomes '_', followed by '_' and the empty reference.
    QCOMPARE(QFileInfo(written.path).fileName(), QString("I_AB1CD_.txt"));
    QFile file(written.path), golden(QStringLiteral(KESTRELOG_SOURCE_DIR "/tests/swl/swl-printed-log.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly) && golden.open(QIODevice::ReadOnly));
    const QByteArray printed = file.readAll();
    // Only the title and tab at the start of the first line are checked. From the line after it,
    // the bytes must match the golden file.
    const qsizetype firstEnd = printed.indexOf("\r\n");
    QVERIFY(printed.startsWith("Z.O.L.  Brennmoor Award LOG\t"));
    QCOMPARE(printed.mid(firstEnd + 2), golden.readAll());
    // With reference "LB-001" the '-' becomes '_' as well, and an invalid time still yields a
    // path.
    QCOMPARE(QFileInfo(WriteSwlPrintedLog(rs, profile, "LB-001", QDateTime()).path).fileName(),
             QString("I_AB1CD_LB_001.txt"));
}

void TestSwlLogic::workbookExport()
{
    ShellRecorder shell;
    RecordSet rs({"id", "callsign", "worked", "dataqso", "banda", "modo", "rsts", "rstr", "qsls", "qslr", "id_zol",
                  "manager", "credito"});
    rs.appendRecord({1, "IQ1ZZ", "IK2ABC", "2024-05-12 09:30:00", "20", "SSB", "59", "57", "N", "Y", "LB0001", "",
                     "N"});
    rs.appendRecord({2, "IQ2YY", QVariant(), "2024-05-13 10:00:00", "40", "CW", "599", "599", "Y", "N", "PM0002",
                     "IK1MGR", "Y"});
    rs.appendRecord({3, "IQ3XX", "I1AA", "2024-05-14 11:00:00", "40", "CW", "599", "599", "N", "N", "PM0003", "",
                     "N"});
    // Hides the row with id 3, and the check for A4 below proves it isn't exported.
    rs.setFilter([](const RecordSet::Record& row) { return row.text("id") != "3"; });
    rs.setAbsolutePosition(1);
    const WorkbookExportResult result = ExportToWorkbook(rs, SwlLogWorkbookExport("I/AB1CD"));
    QVERIFY2(result.ok(), qPrintable(result.error));
    // After the export the cursor stands at the first row, not the row 1 set above.
    QCOMPARE(rs.absolutePosition(), qint64(0));

    // The Python reader prints the sheet's title, its auto-filter range, every cell's value with
    // datetimes as ISO text, C2's number format and whether K1 is bold, as one JSON object.
    const char* const reader = R"(
import json, sys, datetime, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
cells = {}
for row in sheet.iter_rows():
    for cell in row:
        v = cell.value
        cells[cell.coordinate] = v.isoformat() if isinstance(v, datetime.datetime) else v
print(json.dumps({"name": sheet.title, "filter": sheet.auto_filter.ref, "cells": cells,
                  "format": sheet["C2"].number_format, "bold": bool(sheet["K1"].font.b)}))
)";
    QProcess python;
    // Needs /usr/bin/python3 with openpyxl installed; otherwise the exit code check fails.
    python.start("/usr/bin/python3", {"-c", reader, result.path});
    QVERIFY(python.waitForFinished(-1));
    QCOMPARE(python.exitCode(), 0);
    const QJsonObject book = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    const QJsonObject cells = book["cells"].toObject();
    QStringList titles, second, third;
    // Eleven columns, A to K: the export writes neither id nor rstr.
    for (char column = 'A'; column <= 'K'; ++column) {
        titles << cells[QString(column) + "1"].toVariant().toString();
        second << cells[QString(column) + "2"].toVariant().toString();
        third << cells[QString(column) + "3"].toVariant().toString();
    }
    QCOMPARE(titles, (QStringList{"Call Exp.", "Call Hunter", "Qso date", "Band", "Mode", "RstS", "QslS", "QslR",
                                  "ZOL Ref.", "Manager", "Acc."}));
    QCOMPARE(second, (QStringList{"IQ1ZZ", "IK2ABC", "2024-05-12T09:30:00", "20", "SSB", "59", "N", "Y", "LB0001",
                                  "", "N"}));
    // The NULL worked cell is absent from the JSON, so it reads back as an empty string.
    QCOMPARE(third, (QStringList{"IQ2YY", "", "2024-05-13T10:00:00", "40", "CW", "599", "Y", "N", "PM0002",
                                 "IK1MGR", "Y"}));
    QVERIFY(!cells.contains("A4"));
    // The sheet title is built from the call "I/AB1CD" but holds no '/'.
    QVERIFY(!book["name"].toString().contains('/'));
    QVERIFY(book["name"].toString().startsWith("Log QSO I"));
    QVERIFY(book["filter"].toString().startsWith("A1:K"));
    QCOMPARE(book["format"].toString(), QString("dd-mm-yyyy hh:mm:ss"));
    QVERIFY(book["bold"].toBool());
    // Removes the folder holding the exported workbook.
    QFileInfo(result.path).dir().removeRecursively();
}

// Creates the application and runs every private slot. The moc include after it is needed because
// Q_OBJECT is declared in this file.
QTEST_MAIN(TestSwlLogic)
#include "TestSwlLogic.moc"
