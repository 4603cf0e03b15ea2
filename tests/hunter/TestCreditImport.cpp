/*
 * Checks the import of an award manager's credit file into a hunter log. Each case builds a new
 * log database in a temporary folder from the shipped schema script, inserts QSO rows with their
 * credit flags, writes a credit file, runs ImportCreditFile or ImportSwlCreditFile on it, and
 * compares the returned counters with the credito flags read back in insertion order. logWith,
 * creditFile and unicodeFiles draw file numbers from one counter, so no case reads a log or file
 * left by another. The date reading is also checked on its own through CreditLineDates, which
 * gives the candidate days of one date field.
 */
#include "CreditFileImport.h"
#include "CreditImport.h"
#include "Database.h"
#include "RecordSet.h"
#include "SwlImport.h"
#include "TextFile.h"

#include <QFile>
#include <QtTest>

#include <memory>

// The credit-file import over small logs made from the shipped schema.
class TestCreditImport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void creditLines_data();
    void creditLines();
    void awardManagerFileReadBack();
    void unreadableFileIsAnError();
    void creditLineDates_data();
    void creditLineDates();
    void roundsCreditEachQsoOnce();
    void twoReadings_data();
    void twoReadings();
    void unicodeFiles_data();
    void unicodeFiles();

private:
    std::unique_ptr<Database> logWith(const QStringList& rows);
    QString creditFile(const QStringList& lines);

    // Every log and credit file of the run lives here; the folder and its contents go when the
    // test object is destroyed.
    QTemporaryDir m_dir;
    // Raised before each file is named, so the first file is number 1 and logs and credit files
    // never share a number, even across the data rows of one test.
    int m_files = 0;
};

namespace {

// The header line of the manager's file; its four column widths, 20, 15, 6 and 3, are the ones
// managerLine pads to. A file of this line alone counts one line, one skipped and no credit.
const QString Title = QStringLiteral("CALL EXP            \tQSO_DATE       \tZOL   \tACC");

// Reads the schema script from the source tree as UTF-8; a file that cannot be opened gives an
// empty string rather than an error.
QString schema()
{
    QFile file(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/zoldb.sql"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Passing false keeps text longer than the width whole: a 22-character call in the 20-wide call
// column is written in full and pushes the later columns right, as awardManagerFileReadBack needs.
QString padded(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), false);
}

// One tab-separated line in the manager's column widths, with the accepted flag Y; a six-letter
// call, for example, is followed by 14 blanks before its tab.
QString managerLine(const QString& call, const QString& date, const QString& reference)
{
    return padded(call, 20) + '\t' + padded(date, 15) + '\t' + padded(reference, 6) + '\t' + padded("Y", 3);
}

// The credit flags in the order the rows were logged.
QString flags(Database& db)
{
    // One character per row in id order, so three rows of which only the first is credited give
    // "YNN"; a failed query or an empty log gives an empty string.
    QString text;
    const auto rows = db.query("SELECT credito FROM tabellaqsohunter ORDER BY id");
    // moveFirst is false on an empty result, which ends the loop before any value is read.
    for (bool more = rows && rows->moveFirst(); more; more = rows->moveNext())
        text += rows->value(0).toString();
    return text;
}

} // namespace

void TestCreditImport::initTestCase()
{
    // Every case writes into this folder, so the run stops here if it could not be made.
    QVERIFY(m_dir.isValid());
}

// Each row is "call|reference|credito", or "call|reference|credito|yyyy-MM-dd" for a day
// other than 1 May 2024.
std::unique_ptr<Database> TestCreditImport::logWith(const QStringList& rows)
{
    // Each call opens a log file with a new number, so the rows of one data row never meet those
    // of another.
    auto db = std::make_unique<Database>();
    // A failed open or schema script gives nullptr, which every caller checks with QVERIFY before
    // use.
    if (!db->open(m_dir.filePath(QStringLiteral("log%1.mdb").arg(++m_files)), "k") || !db->executeScript(schema()))
        return nullptr;
    for (const QString& row : rows) {
        const QStringList v = row.split('|');
        // Without a fourth field the QSO falls on 2024-05-01 at 10:00, the day that the year-first
        // lines of creditLines_data carry.
        const QString day = v.size() > 3 ? v.at(3) : QStringLiteral("2024-05-01");
        // Band, mode and qslr are fixed; the four placeholders take call, date-time, reference and
        // credito in that order, so the row "X|LM0001|N" stores X, 2024-05-01 10:00:00, LM0001 and
        // N.
        if (!db->execute("INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, qslr, id_zol, credito) "
                         "VALUES (?, ?, '40', 'SSB', 'N', ?, ?)",
                         {v.at(0), day + QStringLiteral(" 10:00:00"), v.at(1), v.at(2)}))
            return nullptr;
    }
    return db;
}

QString TestCreditImport::creditFile(const QStringList& lines)
{
    // Named like the manager's files and numbered from the shared counter; an empty path means the
    // write failed, and the callers check for it.
    const QString path = m_dir.filePath(QStringLiteral("ACCR_%1.txt").arg(++m_files));
    return TextFile::writeLines(path, lines).ok() ? path : QString();
}

void TestCreditImport::creditLines_data()
{
    // flagsAfter holds one character per logged row in id order; credited and skipped are compared
    // with the result, while its line count is checked against the number of lines given.
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("flagsAfter");
    QTest::addColumn<qint64>("credited");
    QTest::addColumn<qint64>("skipped");

    // Year first: a date that reads one way only (the two-way ones have their own table).
    const QString date = "\t2024-05-01\t";
    QTest::newRow("plain call credits the same call")
        << QStringList{"IK2ABC|LM0001|N"} << QStringList{"IK2ABC" + date + "LM0001\tY"} << "Y" << 1LL << 0LL;
    QTest::newRow("plain call credits a portable suffix")
        << QStringList{"IK2ABC/P|LM0001|N"} << QStringList{"IK2ABC" + date + "LM0001\tY"} << "Y" << 1LL << 0LL;
    QTest::newRow("plain call credits a prefixed call")
        << QStringList{"I/IK2ABC|LM0001|N"} << QStringList{"IK2ABC" + date + "LM0001\tY"} << "Y" << 1LL << 0LL;
    // The line's call must stand whole in the logged one: a leading extra letter or an extra
    // trailing letter makes another call, and such a line counts neither as credited nor as
    // skipped.
    QTest::newRow("a longer call holding it is not credited")
        << QStringList{"XIK2ABC|LM0001|N", "IK2ABCD|LM0001|N"} << QStringList{"IK2ABC" + date + "LM0001\tY"}
        << "NN" << 0LL << 0LL;
    QTest::newRow("other reference is not credited")
        << QStringList{"IK2ABC|LM0002|N"} << QStringList{"IK2ABC" + date + "LM0001\tY"} << "N" << 0LL << 0LL;
    QTest::newRow("case and blanks are ignored")
        << QStringList{"IK2ABC|LM0001|N"} << QStringList{"  ik2abc   " + date + " lm0001 \tY  "} << "Y" << 1LL << 0LL;
    // A line that carries the suffix does not reach the plain call: only the first row, logged
    // with that suffix, turns Y.
    QTest::newRow("a call with its suffix credits the same")
        << QStringList{"IK2ABC/P|LM0001|N", "IK2ABC|LM0001|N"} << QStringList{"IK2ABC/P" + date + "LM0001\tY"}
        << "YN" << 1LL << 0LL;
    QTest::newRow("a credited QSO is not counted again")
        << QStringList{"IK2ABC|LM0001|Y"} << QStringList{"IK2ABC" + date + "LM0001\tY"} << "Y" << 0LL << 0LL;
    // Two equal QSOs and one line: the first row in the log takes the credit and the second stays
    // N.
    QTest::newRow("one line credits one QSO")
        << QStringList{"IK2ABC|LM0001|N", "IK2ABC|LM0001|N"} << QStringList{"IK2ABC" + date + "LM0001\tY"}
        << "YN" << 1LL << 0LL;
    // Three equal lines and two matching QSOs: the first two lines credit one each and the third
    // finds nothing left, which is not counted as skipped.
    QTest::newRow("identical lines credit further QSOs until none is left")
        << QStringList{"IK2ABC|LM0001|N", "IK2ABC/P|LM0001|N"}
        << QStringList{"IK2ABC" + date + "LM0001\tY", "IK2ABC" + date + "LM0001\tY", "IK2ABC" + date + "LM0001\tY"}
        << "YY" << 2LL << 0LL;
    // A line needs exactly four tab-separated fields; one with three and one with five are each
    // skipped, giving 2.
    QTest::newRow("three or five fields are skipped")
        << QStringList{"IK2ABC|LM0001|N"}
        << QStringList{"IK2ABC" + date + "LM0001", "IK2ABC" + date + "LM0001\tY\tY"} << "N" << 0LL << 2LL;
    // An all-blank call is skipped even though the log holds a QSO with an empty call.
    QTest::newRow("empty call is skipped")
        << QStringList{"|LM0001|N", "IK2ABC|LM0001|N"} << QStringList{"   " + date + "LM0001\tY"} << "NN" << 0LL << 1LL;
    // Three or five digits, a digit where a letter belongs, or an empty field each fail the
    // two-letters-four-digits shape: four lines, four skipped.
    QTest::newRow("reference not two letters and four digits is skipped")
        << QStringList{"IK2ABC|LM001|N", "IK2ABC|LM00011|N", "IK2ABC|L10001|N", "IK2ABC||N"}
        << QStringList{"IK2ABC" + date + "LM001\tY", "IK2ABC" + date + "LM00011\tY", "IK2ABC" + date + "L10001\tY",
                       "IK2ABC" + date + "\tY"}
        << "NNNN" << 0LL << 4LL;
    // Blank lines are counted among the file's lines and each is skipped: three lines, two
    // skipped, one credit.
    QTest::newRow("empty lines are skipped")
        << QStringList{"IK2ABC|LM0001|N"} << QStringList{"", "IK2ABC" + date + "LM0001\tY", ""} << "Y" << 1LL << 2LL;
    QTest::newRow("title line alone credits nothing")
        << QStringList{"IK2ABC|LM0001|N"} << QStringList{Title} << "N" << 0LL << 1LL;
    QTest::newRow("the manager's call credits a dash suffix")
        << QStringList{"QX1EXP-1|LM0001|N"} << QStringList{"QX1EXP" + date + "LM0001\tY"} << "Y" << 1LL << 0LL;
    QTest::newRow("the manager's call credits a backslash suffix")
        << QStringList{"QX1EXP\\P|LM0001|N"} << QStringList{"QX1EXP" + date + "LM0001\tY"} << "Y" << 1LL << 0LL;
    // The slashed zero in the logged call matches a plain zero in the line.
    QTest::newRow("a slashed zero reads as zero")
        << QStringList{QString::fromUtf8("QX\u00d8EXP/P|LM0001|N")} << QStringList{"QX0EXP" + date + "LM0001\tY"}
        << "Y" << 1LL << 0LL;
    // The line keeps the dash part, yet it still credits the logged call that adds a slash suffix
    // after it.
    QTest::newRow("a dash kept by the manager before a slash")
        << QStringList{"QX1EXP-1/P|LM0001|N"} << QStringList{"QX1EXP-1" + date + "LM0001\tY"} << "Y" << 1LL << 0LL;
    QTest::newRow("a call that holds the credited one after a dash is another")
        << QStringList{"QX1EXPX-1|LM0001|N", "QX1EXPX\\P|LM0001|N"} << QStringList{"QX1EXP" + date + "LM0001\tY"}
        << "NN" << 0LL << 0LL;
    // 14 cannot be a month, so 14/05/2024 reads only as 14 May: the 13 May row stays N, the first
    // line credits the 14 May row, and the second finds nothing left.
    QTest::newRow("a date that reads one way credits that day only")
        << QStringList{"QX1EXP|LM0001|N|2024-05-13", "QX1EXP|LM0001|N|2024-05-14"}
        << QStringList{"QX1EXP\t14/05/2024\tLM0001\tY", "QX1EXP\t14/05/2024\tLM0001\tY"} << "NY" << 1LL << 0LL;
    // 5/14/2024 can only be 14 May, month first, and 2024-05-15 is 15 May, so only the 13 May row
    // stays N.
    QTest::newRow("month first and year first read the same")
        << QStringList{"QX1EXP|LM0001|N|2024-05-13", "QX1EXP|LM0001|N|2024-05-14", "QX1EXP|LM0001|N|2024-05-15"}
        << QStringList{"QX1EXP\t5/14/2024\tLM0001\tY", "QX1EXP\t2024-05-15\tLM0001\tY"} << "NYY" << 2LL << 0LL;
    // 14.05.2024 reads as 14 May, which is not the logged 13 May, so nothing is credited and
    // nothing is skipped.
    QTest::newRow("a date of another day credits nothing")
        << QStringList{"QX1EXP|LM0001|N|2024-05-13"} << QStringList{"QX1EXP\t14.05.2024\tLM0001\tY"} << "N" << 0LL
        << 0LL;
    // 02/05/2024 reads as 2 May or 5 February; neither day is logged, so the line credits nothing
    // and the logged 3 May is not reached.
    QTest::newRow("a date that reads two ways credits no other day")
        << QStringList{"QX1EXP|LM0001|N|2024-05-03"} << QStringList{"QX1EXP\t02/05/2024\tLM0001\tY"} << "N" << 0LL
        << 0LL;
    // Both readings of the same text are logged and the file has two lines, one for each day, so
    // both rows are credited.
    QTest::newRow("both days logged, a line for each")
        << QStringList{"QX1EXP|LM0001|N|2024-05-02", "QX1EXP|LM0001|N|2024-02-05"}
        << QStringList{"QX1EXP\t02/05/2024\tLM0001\tY", "QX1EXP\t05/02/2024\tLM0001\tY"} << "YY" << 2LL << 0LL;
    // The manager writes one format: a day above 12 elsewhere in the file tells which comes first.
    QTest::newRow("the file's other dates show the day first")
        << QStringList{"QX1EXP|LM0001|N|2024-02-05", "QX1EXP|LM0001|N|2024-05-02", "QX1EXP|LM0002|N|2024-05-14"}
        << QStringList{"QX1EXP\t02/05/2024\tLM0001\tY", "QX1EXP\t14/05/2024\tLM0002\tY"} << "NYY" << 2LL << 0LL;
    // 5/14/2024 shows that the file puts the month first, so 2/5/2024 is 5 February and the 2 May
    // row stays N.
    QTest::newRow("the file's other dates show the month first")
        << QStringList{"QX1EXP|LM0001|N|2024-05-02", "QX1EXP|LM0001|N|2024-02-05", "QX1EXP|LM0002|N|2024-05-14"}
        << QStringList{"QX1EXP\t2/5/2024\tLM0001\tY", "QX1EXP\t5/14/2024\tLM0002\tY"} << "NYY" << 2LL << 0LL;
    // 14/05 shows day first and 5/14 shows month first in one file, so 05/02/2024 keeps both
    // readings; both days are logged and the line credits neither, while the two one-way lines
    // credit LM0002 and LM0003.
    QTest::newRow("the file's dates show both orders: its two-way date credits nothing")
        << QStringList{"QX1EXP|LM0001|N|2024-05-02", "QX1EXP|LM0001|N|2024-02-05", "QX1EXP|LM0002|N|2024-05-14",
                       "QX1EXP|LM0003|N|2024-05-14"}
        << QStringList{"QX1EXP\t05/02/2024\tLM0001\tY", "QX1EXP\t14/05/2024\tLM0002\tY",
                       "QX1EXP\t5/14/2024\tLM0003\tY"}
        << "NNYY" << 2LL << 0LL;
    // The undated line comes first yet does not take the 14 May QSO from the dated line below it;
    // it credits 20 May instead, so both rows turn Y.
    QTest::newRow("a dated line leaves the other day to an undated one")
        << QStringList{"QX1EXP|LM0001|N|2024-05-14", "QX1EXP|LM0001|N|2024-05-20"}
        << QStringList{"QX1EXP\t\tLM0001\tY", "QX1EXP\t14/05/2024\tLM0001\tY"} << "YY" << 2LL << 0LL;
    // % and _ are the SQL LIKE wildcards; neither line credits the logged call that they would
    // match as patterns.
    QTest::newRow("a wildcard in the call matches only itself")
        << QStringList{"IK2ABC|LM0001|N"} << QStringList{"IK2A%" + date + "LM0001\tY", "IK2A_C" + date + "LM0001\tY"}
        << "N" << 0LL << 0LL;
}

void TestCreditImport::creditLines()
{
    QFETCH(QStringList, log);
    QFETCH(QStringList, lines);
    QFETCH(QString, flagsAfter);
    QFETCH(qint64, credited);
    QFETCH(qint64, skipped);

    const auto db = logWith(log);
    QVERIFY(db);
    const QString path = creditFile(lines);
    QVERIFY(!path.isEmpty());

    const CreditImportResult result = ImportCreditFile(*db, path);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QCOMPARE(result.credited, credited);
    // lines counts every line of the file, blank and title lines included.
    QCOMPARE(result.lines, qint64(lines.size()));
    QCOMPARE(result.skipped, skipped);
    QCOMPARE(flags(*db), flagsAfter);
}

// The file as the award manager saves it: padded columns, a call wider than its column
// written whole, a non-ASCII byte in a date field that is not used, CR LF line ends; a day
// above 12 tells that its dates put the day first.
void TestCreditImport::awardManagerFileReadBack()
{
    // Expected YYYNN: the portable, the prefixed and the long call are credited by lines with the
    // bare or the full call, LM0002 is in no line, and the last row's reference SD0001 appears
    // nowhere.
    const auto db = logWith({"IK2ABC/P|LM0001|N", "I/DL1XYZ|PM0012|N", "IZ2LONGCALLNAME/QRP/MM|LM0003|N",
                             "IK2ABC|LM0002|N", "IK2OTHER|SD0001|N"});
    QVERIFY(db);

    const QString path = m_dir.filePath("ACCR_IK2ABC.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // toLatin1 writes one byte per character, so the non-ASCII character in the second date field
    // becomes a single byte above 127, and each line ends in CR LF.
    QByteArray bytes = Title.toLatin1() + "\r\n";
    for (const QString& line : {managerLine("IK2ABC", "01/05/2024", "LM0001"),
                                managerLine("DL1XYZ", QString::fromUtf8("1 mai 2024 \xC3\xA9"), "PM0012"),
                                managerLine("IZ2LONGCALLNAME/QRP/MM", "01/05/2024", "LM0003"),
                                managerLine("IK2ABC", "13/05/2024", "LM0009")})
        bytes += line.toLatin1() + "\r\n";
    // A short write would leave a different file, so the byte count is checked.
    QVERIFY(file.write(bytes) == bytes.size());
    file.close();

    const CreditImportResult result = ImportCreditFile(*db, path);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    // The title plus four lines; only the title is skipped, and the LM0009 line matches no QSO, so
    // it is neither credited nor skipped.
    QCOMPARE(result.lines, 5);
    QCOMPARE(result.skipped, 1);
    QCOMPARE(result.credited, 3);
    QCOMPARE(flags(*db), QString("YYYNN"));
}

void TestCreditImport::unreadableFileIsAnError()
{
    // The file is never created: the import reports an error, credits nothing and leaves the one
    // row N.
    const auto db = logWith({"IK2ABC|LM0001|N"});
    QVERIFY(db);
    const CreditImportResult result = ImportCreditFile(*db, m_dir.filePath("missing.txt"));
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(result.credited, 0);
    QCOMPARE(flags(*db), QString("N"));
}

// The expected list is ordered: for a date that reads two ways the day-first reading comes first.
void TestCreditImport::creditLineDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QDate>>("dates");

    using Dates = QList<QDate>;
    QTest::newRow("day above 12 first") << "13/05/2024" << Dates{QDate(2024, 5, 13)};
    QTest::newRow("day above 12 second") << "5/13/2024" << Dates{QDate(2024, 5, 13)};
    QTest::newRow("dots and padding") << "13.05.2024     " << Dates{QDate(2024, 5, 13)};
    QTest::newRow("blanks after the dots") << "13. 5. 2024" << Dates{QDate(2024, 5, 13)};
    QTest::newRow("day and month the same") << "05/05/2024" << Dates{QDate(2024, 5, 5)};
    QTest::newRow("year first") << "2024-05-02" << Dates{QDate(2024, 5, 2)};
    QTest::newRow("year first with dots") << "2024. 05. 02." << Dates{QDate(2024, 5, 2)};
    QTest::newRow("with a time of day") << "13/05/2024 10:30:00" << Dates{QDate(2024, 5, 13)};
    QTest::newRow("two ways, day first then month first") << "02/05/2024" << Dates{QDate(2024, 5, 2), QDate(2024, 2, 5)};
    // 02/29 cannot be day 2 of month 29, and 2024 is a leap year, so only 29 February remains.
    QTest::newRow("29 February one way only") << "02/29/2024" << Dates{QDate(2024, 2, 29)};
    // A two-digit year gives no date at all rather than a guess at the century.
    QTest::newRow("two-digit year") << "13/05/24" << Dates{};
    // 31/02 fails both ways: 31 is no month and February has no 31st.
    QTest::newRow("no such day") << "31/02/2024" << Dates{};
    QTest::newRow("both above 12") << "13/14/2024" << Dates{};
    QTest::newRow("a month name") << "13 May 2024" << Dates{};
    QTest::newRow("the title") << "QSO_DATE" << Dates{};
    QTest::newRow("empty") << "" << Dates{};
}

void TestCreditImport::creditLineDates()
{
    QFETCH(QString, text);
    QFETCH(QList<QDate>, dates);
    QCOMPARE(CreditLineDates(text), dates);
}

// The manager accepts one of two QSOs with QX1EXP at LM0001 on one day and refuses the other;
// its next round's file lists that credit again with a new one of LM0002. Each QSO is credited
// once, whichever round or how often a file is read.
void TestCreditImport::roundsCreditEachQsoOnce()
{
    // Two QSOs on 13 May at LM0001, the first portable, and two on 14 May at LM0002; the files
    // list the plain call, and the first row of each day is the one credited.
    const auto db = logWith({"QX1EXP/P|LM0001|N|2024-05-13", "QX1EXP|LM0001|N|2024-05-13", "QX1EXP|LM0002|N|2024-05-14",
                             "QX1EXP|LM0002|N|2024-05-14"});
    QVERIFY(db);
    const QString round1 = creditFile({Title, managerLine("QX1EXP", "13/05/2024", "LM0001")});
    const QString round2 = creditFile({Title, managerLine("QX1EXP", "13/05/2024", "LM0001"),
                                       managerLine("QX1EXP", "14/05/2024", "LM0002")});

    struct Step { QString file; qint64 credited, already; QString flags; };
    // Each step is one import: file, new credits, credits found in place, and the flags after it.
    // Round 1 read twice gives 1 new, then 0 new with 1 found; round 2 then adds the 14 May credit
    // and finds the 13 May one, and reading it again credits nothing new.
    const Step steps[] = {{round1, 1, 0, "YNNN"}, {round1, 0, 1, "YNNN"}, {round2, 1, 1, "YNYN"}, {round2, 0, 2, "YNYN"}};
    for (const Step& step : steps) {
        const CreditImportResult result = ImportCreditFile(*db, step.file);
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        QCOMPARE(result.credited, step.credited);
        QCOMPARE(result.alreadyCredited, step.already);
        QCOMPARE(flags(*db), step.flags);
    }
}

// 07/12/2026 is 7 December or 12 July, and a file whose other dates do not say which comes
// first is read both ways, in the hunter's log and in the listener's alike (one routine). The
// manager writes a line only for a QSO the log holds: a reading under which the line finds no
// QSO of its day does not count, and only a line whose readings take different QSOs credits
// nothing and is named. The listener's log in the fault: the manager accepted 7 December and
// refused 12 July (Not_In_Log), logged first.
void TestCreditImport::twoReadings_data()
{
    QTest::addColumn<bool>("listener");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("flagsAfter");
    QTest::addColumn<qint64>("credited");
    QTest::addColumn<qint64>("already");
    QTest::addColumn<QList<qint64>>("named"); // the lines, from 1 with the title, that credit nothing for it

    using Lines = QList<qint64>;
    // The two readings of 07/12/2026 as logged QSOs: 12 July, month first, and 7 December, day
    // first.
    const QString july = "QX1EXP|LB0005|N|2026-07-12", december = "QX1EXP|LB0005|N|2026-12-07";
    const QString line0712 = managerLine("QX1EXP", "07/12/2026", "LB0005");
    // The mirrored line: 12/07/2026 reads as the same two days with the readings swapped.
    const QString line1207 = managerLine("QX1EXP", "12/07/2026", "LB0005");
    struct Row {
        const char* name;
        QStringList log, lines;
        QString flags;
        qint64 credited, already;
        Lines named;
    };
    // Each row gives a name, log rows, file lines, the flags after the import, new credits,
    // credits already in place, and the numbers of the lines named for their two readings.
    const Row rows[] = {
        {"both days logged: nothing, the line named", {july, december}, {Title, line0712}, "NN", 0, 0, {2}},
        {"one day logged, the day-first one: credited", {december}, {Title, line0712}, "Y", 1, 0, {}},
        {"one day logged, the month-first one: credited", {july}, {Title, line0712}, "Y", 1, 0, {}},
        {"neither day logged: nothing, not named", {"QX1EXP|LB0005|N|2026-12-16"}, {Title, line0712}, "N", 0, 0, {}},
        {"mirrored lines, both days logged: both, either way", {july, december}, {Title, line0712, line1207}, "YY", 2,
         0, {}},
        {"mirrored lines, one day logged: that day, either way", {december}, {Title, line0712, line1207}, "Y", 1, 0,
         {}},
        {"a December activation: every line of days 1 to 12 credits",
         {"QX1EXP|LB0005|N|2026-12-01", "QX1EXP|LB0006|N|2026-12-03", december, "QX1EXP|LB0005|N|2026-12-10"},
         {Title, managerLine("QX1EXP", "01/12/2026", "LB0005"), managerLine("QX1EXP", "03/12/2026", "LB0006"),
          line0712, managerLine("QX1EXP", "10/12/2026", "LB0005")},
         "YYYY", 4, 0, {}},
        {"two lines of one day logged twice: both", {december, december}, {Title, line0712, line0712}, "YY", 2, 0,
         {}},
        {"a day above 12 settles the order: day first", {july, december, "QX1EXP|LB0006|N|2026-12-14"},
         {Title, line0712, managerLine("QX1EXP", "14/12/2026", "LB0006")}, "NYY", 2, 0, {}},
        {"a day above 12 settles the order: month first", {july, december, "QX1EXP|LB0006|N|2026-12-14"},
         {Title, line0712, managerLine("QX1EXP", "12/14/2026", "LB0006")}, "YNY", 2, 0, {}},
        {"a day above 12 settles the order against the one day logged", {july, "QX1EXP|LB0006|N|2026-12-14"},
         {Title, line0712, managerLine("QX1EXP", "14/12/2026", "LB0006")}, "NY", 1, 0, {}},
        {"the day-first day already credited: no new credit, named", {"QX1EXP|LB0005|Y|2026-12-07", july},
         {Title, line0712}, "YN", 0, 0, {2}},
        {"the other reading's day already credited: no new credit, named", {december, "QX1EXP|LB0005|Y|2026-07-12"},
         {Title, line0712}, "NY", 0, 0, {2}},
        {"only the other reading's day, already credited: counted as such", {"QX1EXP|LB0005|Y|2026-07-12"},
         {Title, line0712}, "Y", 0, 1, {}},
        {"a plain line beside it credits", {july, december, "QX1EXP|LB0006|N|2026-07-12"},
         {Title, line0712, managerLine("QX1EXP", "2026-07-12", "LB0006")}, "NNY", 1, 0, {2}},
        {"a plain line of the same day takes it in the other reading", {december},
         {Title, line0712, managerLine("QX1EXP", "2026-12-07", "LB0005")}, "Y", 1, 0, {}},
        {"a plain line of one day, both days logged: that day, the other line named", {july, december},
         {Title, line0712, managerLine("QX1EXP", "2026-12-07", "LB0005")}, "NY", 1, 0, {2}},
    };
    // Every row is added twice, with hunter or listener leading its name, so both importers must
    // give the same results.
    for (const bool listener : {false, true})
        for (const Row& row : rows)
            QTest::addRow("%s: %s", listener ? "listener" : "hunter", row.name)
                << listener << row.log << row.lines << row.flags << row.credited << row.already << row.named;
}

void TestCreditImport::twoReadings()
{
    QFETCH(bool, listener);
    QFETCH(QStringList, log);
    QFETCH(QStringList, lines);
    QFETCH(QString, flagsAfter);
    QFETCH(qint64, credited);
    QFETCH(qint64, already);
    QFETCH(QList<qint64>, named);

    const auto db = logWith(log);
    QVERIFY(db);
    const QString path = creditFile(lines);
    QVERIFY(!path.isEmpty());
    // Both importers run against the same tabellaqsohunter log that logWith builds.
    const CreditImportResult result = listener ? ImportSwlCreditFile(*db, path) : ImportCreditFile(*db, path);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QCOMPARE(result.credited, credited);
    QCOMPARE(result.alreadyCredited, already);
    QCOMPARE(flags(*db), flagsAfter);
    QList<qint64> numbers;
    for (const CreditImportResult::NamedLine& line : result.twoReadings) {
        numbers << line.number;
        QCOMPARE(line.text, lines.at(line.number - 1).simplified());
    }
    QCOMPARE(numbers, named);
    // Read again, it credits nothing more and names the same lines.
    const CreditImportResult again = listener ? ImportSwlCreditFile(*db, path) : ImportCreditFile(*db, path);
    QCOMPARE(again.credited, 0);
    // On the second reading every credit of the first is found in place: a first reading with 1
    // credited and 0 found gives 0 credited and 1 found.
    QCOMPARE(again.alreadyCredited, already + credited);
    QCOMPARE(again.twoReadings.size(), named.size());
    QCOMPARE(flags(*db), flagsAfter);
}

// A credit file an editor saved again as "Unicode" is read in its encoding; one that only
// begins like it is refused with a message and credits nothing.
void TestCreditImport::unicodeFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");

    // The call holds a character above ASCII that the logged row stores as a plain zero, so only a
    // reading that decodes it in the file's own encoding credits the 13 May QSO.
    const QString text = Title + "\r\n" + managerLine(QString::fromUtf8("QX\u00d8EXP"), "13/05/2024", "LM0001") + "\r\n";
    // Writes the byte-order mark for the chosen order, then each character as its two bytes, high
    // then low or low then high; every character of the text fits one 16-bit unit.
    const auto utf16 = [&](QSysInfo::Endian order) {
        QByteArray bytes = order == QSysInfo::LittleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (const QChar c : text) {
            const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
            bytes += order == QSysInfo::LittleEndian ? QByteArray{&low, 1} + QByteArray{&high, 1}
                                                     : QByteArray{&high, 1} + QByteArray{&low, 1};
        }
        return bytes;
    };
    QTest::newRow("UTF-16 little-endian") << utf16(QSysInfo::LittleEndian) << true;
    QTest::newRow("UTF-16 big-endian") << utf16(QSysInfo::BigEndian) << true;
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << true;
    // toLatin1 gives one byte per character, the single-byte form this row reads.
    QTest::newRow("Windows-1252") << text.toLatin1() << true;
    // Dropping the last byte leaves an odd byte count, half of a 16-bit character at the end.
    QTest::newRow("UTF-16 cut in a character") << utf16(QSysInfo::LittleEndian).chopped(1) << false;
}

void TestCreditImport::unicodeFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    // The logged call has the plain zero and falls on the day of the file's date.
    const auto db = logWith({"QX0EXP|LM0001|N|2024-05-13"});
    QVERIFY(db);
    const QString path = m_dir.filePath(QStringLiteral("ACCR_%1.txt").arg(++m_files));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written byte for byte, so the file starts with a mark or not exactly as the row gives it.
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    const CreditImportResult result = ImportCreditFile(*db, path);
    QCOMPARE(result.error.isEmpty(), read);
    // A refused file credits nothing, and its message names the path.
    QCOMPARE(result.credited, read ? 1 : 0);
    QCOMPARE(flags(*db), QString(read ? "Y" : "N"));
    if (!read)
        QVERIFY(result.error.contains(path));
}

// No window is needed, so the test runs with a core application only.
QTEST_GUILESS_MAIN(TestCreditImport)
#include "TestCreditImport.moc"
