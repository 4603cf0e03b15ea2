/*
 * Checks the activation log's save rule, its duplicate message, its printed log and the naming of
 * its log file by calling ActivationEntry and ActivationPrintedLog directly, with no window
 * involved. Before every test, and before every data row, init builds the log database again from
 * zoldb.sql and seeds three QSOs, so each test starts from ids 1 to 3 and a count of three. save
 * runs SaveActivationQso over a table of new, duplicate, edited and malformed entries, then reads
 * back the row count and the stored row. The other tests look at the duplicate query's plan, the
 * Italian duplicate text, a printed log compared byte for byte with a golden file, and file names
 * built from hostile calls.
 */
#include "ShippedSchema.h"
#include "ActivationEntry.h"
#include "ActivationPrintedLog.h"
#include "ClassAB.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The activation log's save rule and printed log without the window, over a real log database.
class TestActivationLogic : public QObject {
    Q_OBJECT

private slots:
    // Runs once, making sure the DataFiles folder exists, because printedLogMatchesTheGolden
    // expects its file there.
    void initTestCase();
    void init();

    void save_data();
    void save();
    void duplicateTestWalksTheCallIndex();
    void duplicateText_data();
    void duplicateText();
    void printedLogMatchesTheGolden();
    void logNameStaysInItsFolder_data();
    void logNameStaysInItsFolder();

private:
    // Connection to the log database, which init reopens on a freshly made file before every test
    // function and every data row.
    Database m_logs;
};

namespace {

// Builds the activation every test logs under, IZ1ABC/P at LB0001 by default. LOG comes from
// ActivationLogName, so the default gives IZ1ABC_P_LB0001, the base name of the printed log.
ClassAB activation(const QString& call = QStringLiteral("IZ1ABC/P"),
                   const QString& reference = QStringLiteral("LB0001"))
{
    ClassAB ab;
    ab.CALL_OM = call;
    ab.ABBAZIA = QStringLiteral("Abbazia di Morimondo");
    ab.LUOGO = QString::fromUtf8("Località Badia");
    ab.CITTA = QStringLiteral("Morimondo");
    ab.REF = reference;
    ab.LOG = ActivationLogName(call, reference);
    return ab;
}

// Builds a typed QSO dated 2026-03-01 at 12:34, with reports 59, QSL flags N, name Mario and QTH
// Torino. save checks that rsts and nome reach the stored row as 59|Mario.
ActivationQso qso(const QString& call, const QString& band, const QString& mode)
{
    ActivationQso q;
    q.callsign = call;
    q.date = QDate(2026, 3, 1);
    q.time = QStringLiteral("12:34");
    q.banda = band;
    q.modo = mode;
    q.rsts = q.rstr = QStringLiteral("59");
    q.qsls = q.qslr = QStringLiteral("N");
    q.nome = QStringLiteral("Mario");
    q.indirizzo = QStringLiteral("Torino");
    return q;
}

} // namespace

void TestActivationLogic::initTestCase()
{
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
}

void TestActivationLogic::init()
{
    // The previous test's connection is closed before makeDatabase builds the file again at the
    // same path.
    m_logs.close();
    QVERIFY(makeDatabase(LogsDatabasePath(), "zoldb.sql"));
    QVERIFY(m_logs.open(LogsDatabasePath(), DatabasePassword()));
    // Logged before: this activation, another expeditioner at the same abbey, another abbey.
    const char* rows[][6] = {
        {"LB0001", "IZ1ABC/P", "I5XYZ", "40", "SSB", "2026-02-01 10:00:00"},
        {"LB0001", "IK9OTH", "I6OTH", "20", "CW", "2026-02-02 11:00:00"},
        {"LB0002", "IZ1ABC/P", "I7REF", "40", "SSB", "2026-02-03 12:00:00"},
    };
    // Inserted in this order, the rows get ids 1 to 3. save relies on this when it edits id 1,
    // expects it to still read I5XYZ, and expects id 99 to be absent.
    for (const auto& row : rows)
        QVERIFY(m_logs.execute("INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, banda, modo, dataqso) "
                               "VALUES (?, ?, ?, ?, ?, ?)",
                               {row[0], row[1], row[2], row[3], row[4], row[5]}));
}

// A QSO counts as a duplicate when the same call was already logged at the same reference on the
// same band and mode. This holds whatever the date and whichever expeditioner logged it, and case
// and surrounding blanks are ignored. An edit (edit not 0) skips the rule, a time that cannot be
// read is refused before anything is written, and an empty time stores midnight of the QSO date.
void TestActivationLogic::save_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("time");
    QTest::addColumn<qint64>("edit");     // 0: a new QSO; else the id edited (1 is I5XYZ, 99 none)
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("seen");    // the duplicate's date-time, or the stored row's "call|date|ref|mycall"
    using S = ActivationSaveOutcome::Status;
    QTest::newRow("new call") << "I1NEW" << "40" << "SSB" << "12:34" << qint64(0) << int(S::Stored)
                              << "I1NEW|2026-03-01 12:34:00|LB0001|IZ1ABC/P";
    QTest::newRow("same call, band and mode on another day") << "I5XYZ" << "40" << "SSB" << "12:34" << qint64(0)
                                                             << int(S::Duplicate) << "2026-02-01 10:00:00";
    QTest::newRow("compared without regard to case") << "i5xyz" << "40" << "ssb" << "12:34" << qint64(0)
                                                     << int(S::Duplicate) << "2026-02-01 10:00:00";
    QTest::newRow("surrounding blanks") << "  I5XYZ " << "40" << "SSB" << "12:34" << qint64(0) << int(S::Duplicate)
                                        << "2026-02-01 10:00:00";
    QTest::newRow("blanks trimmed when stored") << " I1NEW  " << "40" << "SSB" << "12:34" << qint64(0)
                                                << int(S::Stored) << "I1NEW|2026-03-01 12:34:00|LB0001|IZ1ABC/P";
    QTest::newRow("another band") << "I5XYZ" << "20" << "SSB" << "12:34" << qint64(0) << int(S::Stored)
                                  << "I5XYZ|2026-03-01 12:34:00|LB0001|IZ1ABC/P";
    QTest::newRow("another mode") << "I5XYZ" << "40" << "CW" << "12:34" << qint64(0) << int(S::Stored)
                                  << "I5XYZ|2026-03-01 12:34:00|LB0001|IZ1ABC/P";
    // Counted as a duplicate although IK9OTH logged it, so the check goes by reference, not by the
    // expeditioner's call.
    QTest::newRow("another expeditioner's log of the reference") << "I6OTH" << "20" << "CW" << "12:34" << qint64(0)
                                                                 << int(S::Duplicate) << "2026-02-02 11:00:00";
    // I7REF was logged at LB0002, so the same band and mode at LB0001 is stored as new.
    QTest::newRow("another reference's log") << "I7REF" << "40" << "SSB" << "12:34" << qint64(0) << int(S::Stored)
                                             << "I7REF|2026-03-01 12:34:00|LB0001|IZ1ABC/P";
    // 25:00 is not a valid time, so nothing is written and the status is InvalidDateTime.
    QTest::newRow("time that is no time") << "I1NEW" << "40" << "SSB" << "25:00" << qint64(0)
                                          << int(S::InvalidDateTime) << "";
    QTest::newRow("empty time is midnight") << "I1NEW" << "40" << "SSB" << "" << qint64(0) << int(S::Stored)
                                            << "I1NEW|2026-03-01 00:00:00|LB0001|IZ1ABC/P";
    // Editing id 1 into I6OTH 20 CW matches IK9OTH's row, yet it is still stored, because an edit
    // skips the duplicate test.
    QTest::newRow("edit changes the row, no duplicate test") << "I6OTH" << "20" << "CW" << "09:15" << qint64(1)
                                                             << int(S::Stored)
                                                             << "I6OTH|2026-03-01 09:15:00|LB0001|IZ1ABC/P";
    QTest::newRow("edit with a time that is no time") << "I1NEW" << "40" << "SSB" << "9:75" << qint64(1)
                                                      << int(S::InvalidDateTime) << "";
    // Id 99 does not exist, so the update finds no row and reports RowGone, and the count stays at
    // three.
    QTest::newRow("edit of a row that is gone") << "I1NEW" << "40" << "SSB" << "12:34" << qint64(99)
                                                << int(S::RowGone) << "";
}

void TestActivationLogic::save()
{
    QFETCH(QString, call);
    QFETCH(QString, band);
    QFETCH(QString, mode);
    QFETCH(QString, time);
    QFETCH(qint64, edit);
    QFETCH(int, status);
    QFETCH(QString, seen);

    ActivationQso typed = qso(call, band, mode);
    typed.time = time;
    // An edit value of 0 is passed as no id, which makes the save insert; any other value is the
    // id of the row to update.
    const auto outcome = SaveActivationQso(m_logs, activation(), typed, edit ? std::optional(edit) : std::nullopt);
    QCOMPARE(int(outcome.status), status);
    // failed() must be true for every status except Stored and Duplicate, so a duplicate is a
    // refusal, not a failure.
    QCOMPARE(outcome.failed(), status != int(ActivationSaveOutcome::Status::Stored)
                                   && status != int(ActivationSaveOutcome::Status::Duplicate));
    const auto total = m_logs.query("SELECT COUNT(*) FROM tabellaqsoexp");
    QVERIFY(total && total->moveFirst());
    // The table starts with the three seeded rows, and only a stored new QSO adds one. For
    // example, the another band row gives 4, while an edit of id 1 or a duplicate leaves 3.
    const bool added = outcome.stored() && edit == 0;
    QCOMPARE(total->value(0).toLongLong(), added ? 4 : 3);
    if (outcome.status == ActivationSaveOutcome::Status::Duplicate)
        QCOMPARE(outcome.duplicateAt.toString("yyyy-MM-dd HH:mm:ss"), seen);
    // For every outcome except a store, row 1 must still hold the seeded I5XYZ values, which shows
    // that neither a refused edit of it nor a duplicate changed it.
    if (!outcome.stored()) {
        const auto unchanged = m_logs.query("SELECT callsign, dataqso FROM tabellaqsoexp WHERE id = 1");
        QVERIFY(unchanged && unchanged->moveFirst());
        QCOMPARE(unchanged->text(0) + "|" + unchanged->text(1), QString("I5XYZ|2026-02-01 10:00:00"));
        return;
    }
    // An edit is read back from id 1; a new QSO is the row with the highest id.
    const auto row = m_logs.query(edit ? "SELECT callsign, dataqso, id_zol, mycall, rsts, nome FROM tabellaqsoexp "
                                         "WHERE id = 1"
                                       : "SELECT callsign, dataqso, id_zol, mycall, rsts, nome FROM tabellaqsoexp "
                                         "ORDER BY id DESC LIMIT 1");
    QVERIFY(row && row->moveFirst());
    // Whatever call matched, the stored row carries the activation's reference and call, LB0001
    // and IZ1ABC/P.
    QCOMPARE(QStringList({row->text(0), row->text(1), row->text(2), row->text(3)}).join("|"), seen);
    QCOMPARE(row->text(4) + "|" + row->text(5), QString("59|Mario"));
}

// Checks which index the database picks for the duplicate query the save runs, and that the rule
// still holds once that index is dropped.
void TestActivationLogic::duplicateTestWalksTheCallIndex()
{
    const auto planOf = [this] {
        // The parameters follow the statement's order (reference, call, band, mode) and match
        // I6OTH's seeded QSO, which IK9OTH logged.
        const auto plan = m_logs.query("EXPLAIN QUERY PLAN " + ActivationSaveDuplicateStatement(m_logs),
                                       {"LB0001", "I6OTH", "20", "CW"});
        QStringList steps;
        // Each plan row's detail column is one step; the steps are joined so a failure message
        // shows the whole plan.
        for (bool more = plan && plan->moveFirst(); more; more = plan->moveNext())
            steps << plan->text("detail");
        return steps.join(" | ");
    };
    QVERIFY2(planOf().contains("INDEX tabellaqsoexp_callsign_dataqso (callsign=?)"), qPrintable(planOf()));

    // A file without the call's index still finds another expeditioner's QSO of the reference.
    QVERIFY(m_logs.execute("DROP INDEX tabellaqsoexp_callsign_dataqso"));
    // Without the call's index the plan falls back to a lookup by reference. The save still
    // reports I6OTH's QSO of 2026-02-02 11:00 as the duplicate.
    QVERIFY2(planOf().contains("(id_zol=?)"), qPrintable(planOf()));
    const auto outcome = SaveActivationQso(m_logs, activation(), qso("I6OTH", "20", "CW"), std::nullopt);
    QCOMPARE(int(outcome.status), int(ActivationSaveOutcome::Status::Duplicate));
    QCOMPARE(outcome.duplicateAt.toString("yyyy-MM-dd HH:mm:ss"), QString("2026-02-02 11:00:00"));
}

// The text gives the date as dd/MM/yy and the time with seconds, and drops the time when the
// logged moment is exactly midnight.
void TestActivationLogic::duplicateText_data()
{
    QTest::addColumn<QDateTime>("logged");
    QTest::addColumn<QString>("text");
    QTest::newRow("with its time") << QDateTime(QDate(2026, 2, 1), QTime(10, 5, 7), Qt::UTC)
                                   << QString::fromUtf8("I5XYZ già collegato il 01/02/26 10:05:07");
    QTest::newRow("midnight shows the date alone") << QDateTime(QDate(2026, 2, 1), QTime(0, 0), Qt::UTC)
                                                   << QString::fromUtf8("I5XYZ già collegato il 01/02/26");
}

void TestActivationLogic::duplicateText()
{
    QFETCH(QDateTime, logged);
    QFETCH(QString, text);
    // The locale is passed explicitly so the expected Italian wording and date order do not depend
    // on the machine's locale.
    QCOMPARE(DuplicateText("I5XYZ", logged, QLocale(QLocale::Italian, QLocale::Italy)), text);
}

// A call longer than its column, a mode exactly as wide as its column, a missing band and a
// missing date, in the order the log holds them.
void TestActivationLogic::printedLogMatchesTheGolden()
{
    // Only these four columns are given, so the printed log needs nothing else from the query.
    RecordSet rs({"callsign", "dataqso", "banda", "modo"});
    QVERIFY(rs.appendRecord({"IK2ABCDEFGHIJK/MM", "2026-02-03 08:05:00", "20", "CW"}));
    QVERIFY(rs.appendRecord({"I1AAA", "2026-01-31 23:59:00", QVariant(), "SSB"}));
    QVERIFY(rs.appendRecord({"IZ9ZZZ", "2026-02-10 10:00:00", "160", "RTTY1"}));
    QVERIFY(rs.appendRecord({"I4DDD", QVariant(), "40", "SSB"}));
    // A fixed print time keeps the output the same from run to run, so it can be compared with the
    // golden file.
    const QDateTime printedAt(QDate(2026, 3, 1), QTime(13, 34), Qt::LocalTime);
    const PrintedLogResult printed =
        ActivationPrintedLog::write(rs, activation(), printedAt, QLocale(QLocale::Italian, QLocale::Italy));
    QVERIFY2(printed.ok(), qPrintable(printed.error));
    // The file is named after the activation's LOG plus .txt inside DataFiles. The paths are
    // compared as absolute paths so that any relative form of the program folder still matches.
    QCOMPARE(QFileInfo(printed.path).absoluteFilePath(),
             QFileInfo(ProgramFolder::file("DataFiles", "IZ1ABC_P_LB0001.txt")).absoluteFilePath());
    // write walks the record set to its end, leaving it with no current record.
    QVERIFY(rs.eof());
    QFile written(printed.path);
    QFile golden(KESTRELOG_SOURCE_DIR "/tests/expeditioner/activation-printed-log.txt");
    QVERIFY(written.open(QIODevice::ReadOnly) && golden.open(QIODevice::ReadOnly));
    // The comparison is byte for byte, so padding, tab separators and line endings all have to
    // match.
    QCOMPARE(written.readAll(), golden.readAll());

    // With LOG cleared there is no file name to write to, and write reports failure.
    ClassAB nameless = activation();
    nameless.LOG.clear();
    QVERIFY(!ActivationPrintedLog::write(rs, nameless, printedAt).ok());
}

// The name is the trimmed call and the reference joined by an underscore, with every slash,
// backslash, dot and colon turned into an underscore. In ../../etc each of the six dots and
// slashes becomes one, giving ______etc_LB0001, while a dash stays as it is.
void TestActivationLogic::logNameStaysInItsFolder_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("log");
    QTest::newRow("slashes") << "IZ1ABC/P" << "LB0001" << "IZ1ABC_P_LB0001";
    QTest::newRow("blanks around the call") << " I1XX " << "LB0001" << "I1XX_LB0001";
    QTest::newRow("a way out of the folder") << "../../etc" << "LB0001" << "______etc_LB0001";
    QTest::newRow("separators and dots") << "I1\\X.Y:Z" << "LB-01" << "I1_X_Y_Z_LB-01";
}

void TestActivationLogic::logNameStaysInItsFolder()
{
    QFETCH(QString, call);
    QFETCH(QString, reference);
    QFETCH(QString, log);
    // Besides the name, the folder of the path that filePath builds must be DataFiles itself, so
    // no call can send the printed log anywhere else.
    QCOMPARE(ActivationLogName(call, reference), log);
    const ClassAB ab = activation(call, reference);
    QCOMPARE(QFileInfo(ActivationPrintedLog::filePath(ab)).dir().absolutePath(),
             QDir(ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles))).absolutePath());
}

QTEST_MAIN(TestActivationLogic)
#include "TestActivationLogic.moc"
