/*
 * Qt Test cases for RecordSet, the row set that Database returns, covering both plain snapshots
 * and windowed sets read in pages. Each case opens a fresh encrypted database in a temporary
 * directory, fills the qso table with eight rows, and checks a set against the ids it should show
 * and the row it should have current. Most data-driven cases pass a lambda as a test column, so
 * one test function runs many sequences of filter, sort, find, bookmark and move calls. The
 * windowed cases compare every position against a plain query whose ORDER BY gives the same order,
 * so that query serves as the expected result.
 */
#include "Database.h"
#include "RecordSet.h"
#include "Transaction.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using SetStep = std::function<void(RecordSet&, Database&)>;
// Registered so QTest data columns can hold step functions; QFETCH needs a metatype for every
// column type.
Q_DECLARE_METATYPE(SetStep)
using DatabaseStep = std::function<void(std::unique_ptr<Database>&)>;
// Takes the unique_ptr by reference so a step can destroy the connection itself, not only close
// it.
Q_DECLARE_METATYPE(DatabaseStep)

namespace {

// Key passed to Database::open for every test database; each test makes its file anew, so no key
// is ever reused on a file made with another.
const QString Key = QStringLiteral("recordset key");
// Ordered by id, so position p of an unsorted, unfiltered set holds id p + 1.
const QString AllRows = QStringLiteral("SELECT * FROM qso ORDER BY id");

using Record = RecordSet::Record;

// Matches CALLSIGN without regard to case, so "IK1AAA" matches ids 1 and 3 and "IK1BBB" matches
// ids 2 and 7; the column name is given in upper case to exercise case-insensitive column lookup.
RecordSet::Predicate callIs(const QString& call)
{
    return [call](const Record& r) { return r.text("CALLSIGN").compare(call, Qt::CaseInsensitive) == 0; };
}

// Null is checked first because text() of a null reads as empty, so textIs("qslr", "") matches
// only id 5 and not the null in id 4.
RecordSet::Predicate textIs(const QString& column, const QString& value)
{
    return [column, value](const Record& r) { return !r.isNull(column) && r.text(column) == value; };
}

// Compares as a 64-bit integer, so ids found by find() match whatever numeric type the set stores
// them in.
RecordSet::Predicate idIs(qint64 id)
{
    return [id](const Record& r) { return r.value("id").toLongLong() == id; };
}

// The ids as queried by AllRows, in insertion order.
const QList<qint64> Base{1, 2, 3, 4, 5, 6, 7, 8};
// Callsign order without case, ties kept in id order: DL1CCC 4, dl1ccc 5, EA1EEE 8, F5DDD 6,
// IK1AAA 1 and 3, ik1bbb 2, IK1BBB 7.
const QList<qint64> ByCall{4, 5, 8, 6, 1, 3, 2, 7};

} // namespace

// Every slot runs between init() and cleanup(), so each test function, and each data row of it,
// sees the same eight qso rows in a new database file.
class TestRecordSet : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void navigation_data();
    void navigation();
    void closesWithItsConnection_data();
    void closesWithItsConnection();
    void typedValues();
    void textIsComparesAsText_data();
    void textIsComparesAsText();
    void inMemorySet();
    void appendKeepsTheStatementOrder();
    void textSortsAsCaseInsensitiveCompare();
    void changeNotifications_data();
    void changeNotifications();
    void readInStages_data();
    void readInStages();
    void stagedSetWithItsConnection();
    void windowFollowsItsStatement_data();
    void windowFollowsItsStatement();
    void windowWritesWaitForNoRead();
    void windowAppendMakesCurrent_data();
    void windowAppendMakesCurrent();
    void windowKeepsItsRowByKey();
    void windowPageAroundAKey_data();
    void windowPageAroundAKey();

private:
    // A table of 3,000 rows: more than a window holds, with ties and nulls in its order columns.
    void makeBigTable();

    // Owns the directory the database file lives in; it must outlive m_db.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Held through a unique_ptr so closesWithItsConnection can destroy the connection while a set
    // from it is still alive.
    std::unique_ptr<Database> m_db;
};

// QTest calls this before every data row, so steps that insert, delete or drop the table never
// leak into the next row.
void TestRecordSet::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Without a valid directory, filePath would point somewhere unusable, so the test stops here.
    QVERIFY(m_dir->isValid());
    m_db = std::make_unique<Database>();
    QVERIFY(m_db->open(m_dir->filePath("log.db"), Key));
    // COLLATE NOCASE makes SQLite compare callsigns without case; the eight rows below include
    // pairs that differ only in case to test that.
    QVERIFY(m_db->execute("CREATE TABLE qso (id INTEGER PRIMARY KEY AUTOINCREMENT, callsign TEXT COLLATE NOCASE,"
                          " band TEXT, qslr TEXT, dataqso TEXT, pts INTEGER)"));
    // Ties in callsign (in both cases), null beside empty text, numbers that sort apart from text.
    const QList<QVariantList> rows{
        {"IK1AAA", "20", "Y", "2023-01-05 10:00:00", 10},
        {"ik1bbb", "40", "N", "2023-01-03 10:00:00", 9},
        {"IK1AAA", "40", "Y", "2023-01-07 10:00:00", 100},
        {"DL1CCC", "20", QVariant(), "2023-01-01 10:00:00", QVariant()},
        {"dl1ccc", "20", "", "2023-01-02 10:00:00", 5},
        {"F5DDD", "80", "N", "2023-01-06 10:00:00", 10},
        {"IK1BBB", "20", "Y", "2023-01-04 10:00:00", 1},
        {"EA1EEE", QVariant(), "Y", "2023-01-08 10:00:00", 20},
    };
    // One transaction for all eight inserts; if a QVERIFY fails before commit, the Transaction
    // goes out of scope without commit().
    Transaction tx(*m_db);
    for (const QVariantList& row : rows)
        QVERIFY(m_db->execute("INSERT INTO qso (callsign, band, qslr, dataqso, pts) VALUES (?, ?, ?, ?, ?)", row));
    // The rows only become visible to later queries once this succeeds.
    QVERIFY(tx.commit());
}

void TestRecordSet::cleanup()
{
    // The connection is reset before the directory, so it no longer holds the file when
    // QTemporaryDir removes it.
    m_db.reset();
    m_dir.reset();
}

void TestRecordSet::navigation_data()
{
    // Each step runs on a fresh set from AllRows, with the database passed in for steps that write
    // behind the set's back.
    QTest::addColumn<SetStep>("steps");
    QTest::addColumn<QList<qint64>>("ids");
    // Either the expected current id as text, or one of "empty", "BOF" or "EOF", which
    // navigation() checks as cursor states.
    QTest::addColumn<QString>("current");

    auto row = [](const char* name, SetStep steps, QList<qint64> ids, QString current) {
        QTest::newRow(name) << steps << ids << current;
    };

    // With no steps the set starts on its first row, id 1.
    row("as queried", [](RecordSet&, Database&) {}, Base, "1");

    // Filter
    row("filter", [](RecordSet& s, Database&) { s.setFilter(textIs("qslr", "Y")); }, {1, 3, 7, 8}, "1");
    // Only id 4 has a null qslr; id 5's empty string is not null.
    row("filter on null", [](RecordSet& s, Database&) { s.setFilter([](const Record& r) { return r.isNull("qslr"); }); },
        {4}, "4");
    row("filter on empty text, not null", [](RecordSet& s, Database&) { s.setFilter(textIs("qslr", "")); }, {5}, "5");
    // text() maps null to an empty string, so a predicate on text alone cannot tell ids 4 and 5
    // apart.
    row("text of null is empty",
        [](RecordSet& s, Database&) { s.setFilter([](const Record& r) { return r.text("qslr").isEmpty(); }); },
        {4, 5}, "4");
    // An empty view has no current row, so both BOF and EOF hold.
    row("filter matching nothing", [](RecordSet& s, Database&) { s.setFilter(callIs("NONE")); }, {}, "empty");
    // Even from the last row, setting a filter puts the cursor on the first visible row, id 2 of
    // band 40 rows 2 and 3.
    row("filter moves to the first row", [](RecordSet& s, Database&) {
        s.moveLast();
        s.setFilter(textIs("band", "40"));
    }, {2, 3}, "2");

    // Sort
    row("sort text without case, stable", [](RecordSet& s, Database&) { QVERIFY(s.setSort({{"callsign", true}})); },
        ByCall, "4");
    // Column name given in mixed case; descending keeps ties in their original order, so ik1bbb 2
    // stays before IK1BBB 7 and IK1AAA 1 before 3.
    row("sort descending, stable", [](RecordSet& s, Database&) { QVERIFY(s.setSort({{"CallSign", false}})); },
        {2, 7, 1, 3, 6, 8, 4, 5}, "2");
    // Null band sorts first (id 8), then band 20 newest dataqso first: 1 (01-05), 7 (01-04), 5
    // (01-02), 4 (01-01), then band 40: 3, 2, then band 80: 6.
    row("sort by two keys, null first",
        [](RecordSet& s, Database&) { QVERIFY(s.setSort({{"band", true}, {"dataqso", false}})); },
        {8, 1, 7, 5, 4, 3, 2, 6}, "8");
    // Null first, then 1, 5, 9, 10, 10, 20, 100; as text, "100" would come before "20" and "9"
    // would come last.
    row("sort numbers as numbers", [](RecordSet& s, Database&) { QVERIFY(s.setSort({{"pts", true}})); },
        {4, 7, 5, 2, 1, 6, 8, 3}, "4");
    // A sort list with one unknown column is refused whole: the earlier sort stays, and lastError
    // names the bad column.
    row("unknown sort column changes nothing", [](RecordSet& s, Database&) {
        QVERIFY(s.setSort({{"callsign", true}}));
        QVERIFY(!s.setSort({{"pts", true}, {"nope", true}}));
        QVERIFY(s.lastError().contains("nope"));
        QCOMPARE(s.sort(), QList<RecordSet::SortKey>({{"callsign", true}}));
    }, ByCall, "4");

    // Filter and sort together
    row("filter then sort", [](RecordSet& s, Database&) {
        // Band 20 rows are 1, 4, 5 and 7; by callsign without case they come as DL1CCC 4, dl1ccc
        // 5, IK1AAA 1, IK1BBB 7, whichever of filter or sort comes first.
        s.setFilter(textIs("band", "20"));
        s.setSort({{"callsign", true}});
    }, {4, 5, 1, 7}, "4");
    row("sort then filter", [](RecordSet& s, Database&) {
        s.setSort({{"callsign", true}});
        s.setFilter(textIs("band", "20"));
    }, {4, 5, 1, 7}, "4");
    // The four qslr Y rows go back to all eight in the kept callsign order.
    row("clearing the filter keeps the sort", [](RecordSet& s, Database&) {
        s.setFilter(textIs("qslr", "Y"));
        s.setSort({{"callsign", true}});
        s.clearFilter();
        QVERIFY(!s.hasFilter());
    }, ByCall, "4");
    // clearSort returns the Y rows to the statement order 1, 3, 7, 8.
    row("clearing the sort keeps the filter", [](RecordSet& s, Database&) {
        s.setFilter(textIs("qslr", "Y"));
        s.setSort({{"callsign", false}});
        s.clearSort();
    }, {1, 3, 7, 8}, "1");

    // Find
    row("find forward", [](RecordSet& s, Database&) { QVERIFY(s.find(callIs("IK1BBB"))); }, Base, "2");
    // Position 2 is id 3, itself IK1AAA, so find stays put instead of moving past it.
    row("find includes the current record", [](RecordSet& s, Database&) {
        QVERIFY(s.setAbsolutePosition(2));
        QVERIFY(s.find(callIs("IK1AAA")));
    }, Base, "3");
    // The first find stays on id 1; a skip of 1 starts one row on, so the next match is id 3.
    row("find next skips the current record", [](RecordSet& s, Database&) {
        QVERIFY(s.find(callIs("IK1AAA")));
        QVERIFY(s.find(callIs("IK1AAA"), RecordSet::Direction::Forward, 1));
    }, Base, "3");
    // A failed forward search leaves the cursor past the end, not where it started.
    row("find forward without a match ends at EOF", [](RecordSet& s, Database&) {
        QVERIFY(!s.find(callIs("NONE")));
    }, Base, "EOF");
    // From id 8 backward the first IK1AAA is id 3; skipping it, the next one back is id 1.
    row("find backward", [](RecordSet& s, Database&) {
        s.moveLast();
        QVERIFY(s.find(callIs("IK1AAA"), RecordSet::Direction::Backward));
        QVERIFY(s.find(callIs("IK1AAA"), RecordSet::Direction::Backward, 1));
    }, Base, "1");
    // From position 7 a skip of 3 starts at position 4, so F5DDD at position 5 is passed over and
    // the search runs off the front.
    row("find backward without a match ends at BOF", [](RecordSet& s, Database&) {
        s.moveLast();
        QVERIFY(!s.find(callIs("F5DDD"), RecordSet::Direction::Backward, 3));
    }, Base, "BOF");
    // From BOF a forward find begins at position 0 and id 1 matches at once.
    row("find from BOF starts at the first row", [](RecordSet& s, Database&) {
        s.movePrevious();
        QVERIFY(s.bof());
        QVERIFY(s.find(callIs("IK1AAA")));
    }, Base, "1");
    // Past the end there is nothing left to search forward, so the cursor stays at EOF.
    row("find forward from EOF finds nothing", [](RecordSet& s, Database&) {
        s.moveLast();
        s.moveNext();
        QVERIFY(!s.find(callIs("IK1AAA")));
    }, Base, "EOF");
    // From EOF a backward find starts at the last row, and id 8 is EA1EEE itself.
    row("find backward from EOF starts at the last row", [](RecordSet& s, Database&) {
        s.moveLast();
        s.moveNext();
        QVERIFY(s.find(callIs("EA1EEE"), RecordSet::Direction::Backward));
    }, Base, "8");
    // The Y rows sorted by callsign descending are IK1BBB 7, IK1AAA 1, IK1AAA 3, EA1EEE 8; the
    // first match is id 1, at position 1, not 0.
    row("find in the filtered, sorted view", [](RecordSet& s, Database&) {
        s.setFilter(textIs("qslr", "Y"));
        s.setSort({{"callsign", false}});
        QVERIFY(s.find([](const Record& r) { return r.text("callsign").startsWith("IK1A"); }));
        QCOMPARE(s.absolutePosition(), 1);
    }, {7, 1, 3, 8}, "1");

    // Bookmarks
    row("bookmark survives a sort", [](RecordSet& s, Database&) {
        // Id 6 is F5DDD, which ByCall puts at position 3, so the bookmark follows the row, not its
        // position.
        QVERIFY(s.find(idIs(6)));
        const auto mark = s.bookmark();
        QVERIFY(mark.isValid());
        s.setSort({{"callsign", true}});
        QVERIFY(s.setBookmark(mark));
        QCOMPARE(s.absolutePosition(), 3);
    }, ByCall, "6");
    row("bookmark survives a filter", [](RecordSet& s, Database&) {
        QVERIFY(s.find(idIs(7)));
        const auto mark = s.bookmark();
        s.setFilter(textIs("qslr", "Y"));
        QVERIFY(s.setBookmark(mark));
    }, {1, 3, 7, 8}, "7");
    // Id 4 has a null qslr, so it is outside the Y view and setBookmark fails, leaving the cursor
    // where moveLast put it; once the filter is cleared the same bookmark works.
    row("bookmark of a row filtered out", [](RecordSet& s, Database&) {
        QVERIFY(s.find(idIs(4)));
        const auto mark = s.bookmark();
        s.setFilter(textIs("qslr", "Y"));
        s.moveLast();
        QVERIFY(!s.setBookmark(mark));
        s.clearFilter();
        QVERIFY(s.setBookmark(mark));
    }, Base, "4");
    // requery takes a new snapshot, so a bookmark from the old one no longer resolves; requery
    // itself returns to the first row.
    row("bookmark of an earlier snapshot", [](RecordSet& s, Database&) {
        QVERIFY(s.find(idIs(4)));
        const auto mark = s.bookmark();
        QVERIFY(s.requery());
        QVERIFY(!s.setBookmark(mark));
    }, Base, "1");
    // Both the bookmark taken at EOF and its use must fail, so an invalid bookmark cannot move the
    // cursor.
    row("no bookmark without a current record", [](RecordSet& s, Database&) {
        s.moveLast();
        s.moveNext();
        QVERIFY(!s.bookmark().isValid());
        QVERIFY(!s.setBookmark(s.bookmark()));
    }, Base, "EOF");

    // Walks
    row("walk forward to EOF", [](RecordSet& s, Database&) {
        // From position 0, seven moves reach position 7; the eighth moveNext lands on EOF and
        // returns false, as does any further one.
        int moves = 0;
        while (s.moveNext())
            ++moves;
        QCOMPARE(moves, 7);
        QVERIFY(!s.moveNext());
    }, Base, "EOF");
    // move(100) overshoots to EOF; from there movePrevious succeeds eight times down to position
    // 0, and a ninth lands on BOF.
    row("walk back from EOF to BOF", [](RecordSet& s, Database&) {
        s.move(100);
        int moves = 0;
        while (s.movePrevious())
            ++moves;
        QCOMPARE(moves, 8);
        QVERIFY(!s.movePrevious());
    }, Base, "BOF");
    // A moveNext off the last row returns false but still leaves EOF, from which movePrevious
    // comes back to id 8.
    row("previous from EOF is the last row", [](RecordSet& s, Database&) {
        s.moveLast();
        QVERIFY(!s.moveNext());
        QVERIFY(s.movePrevious());
    }, Base, "8");
    // move returns false when it runs off an end, and the cursor parks at EOF or BOF. From EOF one
    // step back is position 7; from BOF, which acts as position -1, move(2) lands on position 1,
    // id 2.
    row("move stops at both ends", [](RecordSet& s, Database&) {
        QVERIFY(!s.move(100));
        QVERIFY(s.eof());
        QVERIFY(s.move(-1));
        QCOMPARE(s.absolutePosition(), 7);
        QVERIFY(!s.move(-100));
        QVERIFY(s.bof());
        QVERIFY(s.move(2));
    }, Base, "2");
    // Positions run from 0 to recordCount() - 1, so 8 and -1 are refused and the cursor stays on
    // position 3, id 4.
    row("absolute position", [](RecordSet& s, Database&) {
        QVERIFY(s.setAbsolutePosition(3));
        QVERIFY(!s.setAbsolutePosition(8));
        QVERIFY(!s.setAbsolutePosition(-1));
    }, Base, "4");
    row("last of a filtered view", [](RecordSet& s, Database&) {
        s.setFilter(textIs("qslr", "N"));
        QVERIFY(s.moveLast());
    }, {2, 6}, "6");
    // Every move and find on an empty view fails and leaves both BOF and EOF set.
    row("walks of an empty view", [](RecordSet& s, Database&) {
        s.setFilter(callIs("NONE"));
        QVERIFY(!s.moveFirst());
        QVERIFY(!s.moveLast());
        QVERIFY(!s.moveNext());
        QVERIFY(!s.movePrevious());
        QVERIFY(!s.find(callIs("IK1AAA")));
    }, {}, "empty");

    // Requery
    row("requery keeps filter and sort", [](RecordSet& s, Database& db) {
        // After the insert (id 9, AA1ZZZ) and the update that moves id 3 out, the Y rows are 1, 7,
        // 8 and 9; by callsign: AA1ZZZ 9, EA1EEE 8, IK1AAA 1, IK1BBB 7, with the cursor back on
        // the first.
        s.setFilter(textIs("qslr", "Y"));
        s.setSort({{"callsign", true}});
        QVERIFY(db.execute("INSERT INTO qso (callsign, qslr) VALUES (?, ?)", {"AA1ZZZ", "Y"}));
        QVERIFY(db.execute("UPDATE qso SET qslr = ? WHERE id = ?", {"N", 3}));
        s.moveLast();
        QVERIFY(s.requery());
    }, {9, 8, 1, 7}, "9");
    // Ids 1 and 2 are gone after requery and the cursor returns to the first remaining row, id 3,
    // not position 4.
    row("requery sees deleted rows", [](RecordSet& s, Database& db) {
        QVERIFY(s.setAbsolutePosition(4));
        QVERIFY(db.execute("DELETE FROM qso WHERE id <= ?", {2}));
        QVERIFY(s.requery());
    }, {3, 4, 5, 6, 7, 8}, "3");
    // With the table dropped, requery fails but the set stays open on its old rows and current
    // record, id 3 at position 2, with SQLite's message in lastError.
    row("failed requery keeps the rows", [](RecordSet& s, Database& db) {
        QVERIFY(s.setAbsolutePosition(2));
        QVERIFY(db.execute("DROP TABLE qso"));
        QVERIFY(!s.requery());
        QVERIFY2(s.lastError().contains("no such table"), qPrintable(s.lastError()));
        QVERIFY(s.isOpen());
    }, Base, "3");
}

void TestRecordSet::navigation()
{
    QFETCH(SetStep, steps);
    QFETCH(QList<qint64>, ids);
    QFETCH(QString, current);

    // The set is checked for null because query returns no set on failure, with the reason in the
    // connection's lastError.
    const auto set = m_db->query(AllRows);
    QVERIFY2(set, qPrintable(m_db->lastError()));
    steps(*set, *m_db);
    // A QVERIFY inside a step only returns from the lambda, so the test checks for failure here
    // and stops.
    if (QTest::currentTestFailed())
        return;

    QList<qint64> seen;
    // recordAt reads the view by position without moving the cursor, so this walk leaves the
    // current row as the steps left it.
    for (qint64 p = 0; p < set->recordCount(); ++p)
        seen << set->recordAt(p).value("id").toLongLong();
    QCOMPARE(seen, ids);
    QCOMPARE(set->recordCount(), qint64(ids.size()));

    if (current == "empty") {
        QVERIFY(set->bof() && set->eof());
    } else if (current == "BOF") {
        QVERIFY(set->bof() && !set->eof());
    } else if (current == "EOF") {
        QVERIFY(set->eof() && !set->bof());
    } else {
        QVERIFY(!set->bof() && !set->eof());
        // Column looked up as "ID" to exercise case-insensitive names; the next line checks that
        // the cursor's row and recordAt of its position agree.
        QCOMPARE(set->value("ID").toLongLong(), current.toLongLong());
        QCOMPARE(set->recordAt(set->absolutePosition()).value(0), set->value(0));
        return;
    }
    // Reached only for the three states with no current row: no position, null values and an
    // invalid record.
    QVERIFY(!set->hasCurrent());
    QCOMPARE(set->absolutePosition(), -1);
    QVERIFY(set->value("id").isNull());
    QVERIFY(!set->record().isValid());
}

void TestRecordSet::closesWithItsConnection_data()
{
    // How the connection ends: closed, reopened, or destroyed; openAfter is whether it is open
    // once the step returns.
    QTest::addColumn<DatabaseStep>("end");
    QTest::addColumn<bool>("openAfter");

    QTest::newRow("close") << DatabaseStep([](std::unique_ptr<Database>& db) { db->close(); }) << false;
    QTest::newRow("reopen") << DatabaseStep([](std::unique_ptr<Database>& db) { QVERIFY(db->reopen()); }) << true;
    QTest::newRow("destroyed") << DatabaseStep([](std::unique_ptr<Database>& db) { db.reset(); }) << false;
}

// Expects a set to close when its connection ends in any of these ways, to tell its listeners
// exactly once, and to refuse all further work.
void TestRecordSet::closesWithItsConnection()
{
    QFETCH(DatabaseStep, end);
    QFETCH(bool, openAfter);

    auto set = m_db->query(AllRows);
    // A second set is made and dropped before the connection ends; only the live set may then send
    // a notification.
    auto early = m_db->query(AllRows);
    QVERIFY(set && early);
    early.reset();
    QVERIFY(set->setAbsolutePosition(3));
    QSignalSpy changed(set.get(), &RecordSet::changed);
    // Whoever reacts to the set closing must find the connection closed as well.
    bool connectionOpenWhenTold = true;
    // Records the connection's state at the moment changed fires; the check below expects it
    // closed, even for reopen.
    connect(set.get(), &RecordSet::changed, this, [&] { connectionOpenWhenTold = m_db && m_db->isOpen(); });

    end(m_db);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(m_db && m_db->isOpen(), openAfter);
    // Exactly one change, from the connection ending; the explicit close() below must not add
    // another.
    QCOMPARE(changed.count(), 1);
    QVERIFY(!connectionOpenWhenTold);
    QVERIFY(!set->isOpen());
    QCOMPARE(set->recordCount(), 0);
    QCOMPARE(set->columnCount(), 0);
    QVERIFY(set->bof() && set->eof());
    QVERIFY(set->value("id").isNull());
    QVERIFY(!set->moveFirst());
    QVERIFY(!set->requery());
    // Each operation on the closed set fails; requery names the closed state in lastError.
    QVERIFY(set->lastError().contains("closed"));
    QVERIFY(!set->setSort({{"id", true}}));
    QVERIFY(!set->appendRecord({}));
    set->close();
    QCOMPARE(changed.count(), 1);

    // Still closed once the connection is back; a new query works.
    if (m_db && m_db->ensureOpen()) {
        QVERIFY(!set->isOpen());
        const auto fresh = m_db->query(AllRows);
        QVERIFY(fresh);
        QCOMPARE(fresh->recordCount(), 8);
    }
}

void TestRecordSet::typedValues()
{
    // A separate table with one column per storage class, plus a null, an empty string and a date
    // text.
    QVERIFY(m_db->execute("CREATE TABLE v (i INTEGER, r REAL, t TEXT, b BLOB, n TEXT, e TEXT, d TEXT)"));
    // 1 << 40 is 1099511627776, beyond 32 bits, so the LongLong type check below fails if the
    // value is narrowed.
    QVERIFY(m_db->execute("INSERT INTO v VALUES (?, ?, ?, ?, ?, ?, ?)",
                          {qint64(1) << 40, 7.025, "I'm", QByteArray("\x01\x00", 2), QVariant(), "",
                           "2024-02-29 23:05:09"}));
    const auto set = m_db->query("SELECT * FROM v");
    QVERIFY(set);

    QCOMPARE(set->columnNames(), QStringList({"i", "r", "t", "b", "n", "e", "d"}));
    // columnIndex ignores case and returns -1 for an unknown name, like value() returning null for
    // one.
    QCOMPARE(set->columnIndex("T"), 2);
    QCOMPARE(set->columnIndex("nope"), -1);
    QCOMPARE(set->value("I").typeId(), QMetaType::LongLong);
    QCOMPARE(set->value("i").toLongLong(), qint64(1) << 40);
    QCOMPARE(set->value("r").typeId(), QMetaType::Double);
    QCOMPARE(set->value("R").toDouble(), 7.025);
    QCOMPARE(set->value(2), QVariant("I'm"));
    QCOMPARE(set->value("b"), QVariant(QByteArray("\x01\x00", 2)));
    QVERIFY(set->isNull("n"));
    QVERIFY(!set->isNull("e"));
    QCOMPARE(set->value("e").typeId(), QMetaType::QString);
    // A null reads as empty text, while an integer reads as its decimal digits.
    QCOMPARE(set->text("n"), QString(""));
    QCOMPARE(set->text("i"), QString::number(qint64(1) << 40));
    QVERIFY(set->value("nope").isNull());
    // Dates are read as UTC; the leap day checks that the parse does not roll over to March.
    QCOMPARE(set->dateTime("d"), QDateTime(QDate(2024, 2, 29), QTime(23, 5, 9), Qt::UTC));
    // Text that is not a date, and a null, both give an invalid QDateTime rather than an error.
    QVERIFY(!set->dateTime("t").isValid());
    QVERIFY(!set->dateTime("n").isValid());

    // Rows added to a snapshot read back as the stored ones do, non-ASCII text included.
    QVERIFY(set->appendRecord({2, 0.5, QStringLiteral("NICCOLÒ FERRÈ"), QByteArray(), QVariant(), "", "x"}));
    QCOMPARE(set->recordCount(), 2);
    QCOMPARE(set->text("t"), QStringLiteral("NICCOLÒ FERRÈ"));
    QCOMPARE(set->value("i"), QVariant(qint64(2)));
    QVERIFY(set->isNull("n"));
    QVERIFY(set->moveFirst());
    QCOMPARE(set->value("b"), QVariant(QByteArray("\x01\x00", 2)));
}

// A log read newest first takes a saved QSO in its place without being sorted again.
void TestRecordSet::textIsComparesAsText_data()
{
    // Each row names a column of the one-row table built in textIsComparesAsText, the text to
    // compare, and whether text() and every textIs overload should call them equal.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("same");
    QTest::newRow("text") << "t" << "Band" << true;
    QTest::newRow("text in another case") << "t" << "band" << false;
    QTest::newRow("ASCII against non-ASCII") << "t" << "B\u00e4nd" << false;
    QTest::newRow("non-ASCII") << "u" << "NICCOL\u00d2" << true;
    QTest::newRow("non-ASCII against its letters") << "u" << "NICCOLO" << false;
    QTest::newRow("bytes that are not UTF-8") << "bad" << QString::fromUtf8("x\xC0\xAF") << true;
    QTest::newRow("integer as its text") << "i" << "20" << true;
    QTest::newRow("real as its text") << "r" << "7.5" << true;
    QTest::newRow("binary as its text") << "b" << "20" << true;
    QTest::newRow("null as empty text") << "n" << "" << true;
    QTest::newRow("null against text") << "n" << "x" << false;
    QTest::newRow("empty text") << "e" << "" << true;
    QTest::newRow("unknown column as empty text") << "nope" << "" << true;
    QTest::newRow("column named in another case") << "T" << "Band" << true;
}

void TestRecordSet::textIsComparesAsText()
{
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(bool, same);
    // Builds the table through SQL so every column has the storage class SQLite gives it, compared
    // the same way in snapshot and window.
    QVERIFY(m_db->execute("CREATE TABLE v AS SELECT 1 AS id, 20 AS i, 7.5 AS r, 'Band' AS t, 'NICCOL\u00d2' AS u,"
                          " CAST(x'78C0AF' AS TEXT) AS bad, x'3230' AS b, NULL AS n, '' AS e"));
    const auto snapshot = m_db->query("SELECT * FROM v");
    // The same row read as a windowed set ordered by id, so both kinds of set must agree on every
    // comparison.
    const auto window = m_db->queryWindowed({"*", "v", QString(), {}, {{"id", true}}});
    QVERIFY(snapshot && window);
    for (RecordSet* set : {snapshot.get(), window.get()}) {
        const Record row = set->recordAt(0);
        QCOMPARE(row.text(column) == text, same);
        // The text given in each of the forms a caller has it in.
        const QByteArray latin1 = text.toLatin1();
        QCOMPARE(row.textIs(column, text), same);
        QCOMPARE(row.textIs(column, text.toUtf8()), same);
        // Only used when the text round-trips through Latin-1, so a lossy conversion cannot give a
        // false match.
        if (QString::fromLatin1(latin1) == text)
            QCOMPARE(row.textIs(column, QLatin1String(latin1)), same);
        // The index overload; for the unknown column, columnIndex returns -1, and the expected
        // result is the same as by name.
        QCOMPARE(row.textIs(set->columnIndex(column), text), same);
        // And the column named as a literal is.
        QCOMPARE(row.textIs(column.toUtf8(), text), same);
        QCOMPARE(row.textIs(QLatin1String(column.toLatin1()), text), same);
    }
}

void TestRecordSet::appendKeepsTheStatementOrder()
{
    // An in-memory set with two columns and no statement; rows come from appendRecord only.
    RecordSet set({"dataqso", "id"});
    // Rows appended newest first, already in the order set below, so setting the order moves
    // nothing.
    for (const auto& [when, id] : {std::pair{"2026-01-03 10:00:00", 4}, {"2026-01-02 10:00:00", 3},
                                   {"2026-01-02 10:00:00", 2}, {"2026-01-01 10:00:00", 1}})
        QVERIFY(set.appendRecord({when, id}));
    // Newest dataqso first, ties broken by the higher id; appended rows are placed by this order
    // when the user has no sort.
    set.setStatementOrder({{"dataqso", false}, {"id", false}});
    const auto ids = [&set] {
        QList<qint64> order;
        for (qint64 p = 0; p < set.recordCount(); ++p)
            order << set.recordAt(p).value("id").toLongLong();
        return order;
    };
    // 2026-01-02 ties with ids 3 and 2, and id 5 is the highest, so it goes before them at
    // position 1, right after id 4.
    QVERIFY(set.appendRecord({"2026-01-02 10:00:00", 5}));
    QCOMPARE(ids(), QList<qint64>({4, 5, 3, 2, 1}));
    QCOMPARE(set.absolutePosition(), 1);
    // 2026-01-04 is newer than every row, so id 6 goes to position 0.
    QVERIFY(set.appendRecord({"2026-01-04 08:00:00", 6}));
    QCOMPARE(set.absolutePosition(), 0);
    // A sort of the user's places it instead; without one the statement order holds again.
    QVERIFY(set.setSort({{"id", true}}));
    // With the user's id sort, id 7 is the largest and goes last, at position 6, although its date
    // is the oldest.
    QVERIFY(set.appendRecord({"2025-12-31 10:00:00", 7}));
    QCOMPARE(set.absolutePosition(), 6);
    set.clearSort();
    QVERIFY(set.appendRecord({"2026-01-01 12:00:00", 8}));
    // Without the sort the rows return to the statement order: 01-04 (6), 01-03 (4), the 01-02
    // ties 5, 3, 2, then 01-01 12:00 (8) before 01-01 10:00 (1), and 2025-12-31 (7) last.
    QCOMPARE(ids(), QList<qint64>({6, 4, 5, 3, 2, 8, 1, 7}));
}

void TestRecordSet::inMemorySet()
{
    // Column names are given in upper case and looked up below in lower or mixed case.
    RecordSet set({"CALL", "ZOL", "QSO_DATE"});
    QVERIFY(set.isOpen());
    QCOMPARE(set.recordCount(), 0);
    // A new in-memory set is open but empty, so both BOF and EOF hold.
    QVERIFY(set.bof() && set.eof());

    QVERIFY(set.appendRecord({"IK1AAA", "LB0001", QDate(2024, 1, 2)}));
    QVERIFY(set.appendRecord({"DL1CCC", "", QVariant()}));
    QCOMPARE(set.recordCount(), 2);
    // The second appended row is current, at position 1.
    QCOMPARE(set.absolutePosition(), 1);
    QCOMPARE(set.text("call"), QString("DL1CCC"));
    QVERIFY(set.moveFirst());
    // A QDate is stored as its ISO text, and dateTime reads that text as midnight UTC.
    QCOMPARE(set.value("qso_date"), QVariant("2024-01-02"));
    QCOMPARE(set.dateTime("QSO_DATE"), QDateTime(QDate(2024, 1, 2), QTime(0, 0), Qt::UTC));

    // A row with the wrong number of values is refused whole, with both counts named in lastError,
    // and the set keeps its two rows.
    QVERIFY(!set.appendRecord({"too", "few"}));
    QVERIFY2(set.lastError().contains("of 3 columns") && set.lastError().contains("2 values were given"), qPrintable(set.lastError()));
    QCOMPARE(set.recordCount(), 2);

    // An appended row takes its place in the sort and is current, unless filtered out.
    QVERIFY(set.setSort({{"call", true}}));
    // Sorted by call, F5DDD falls between DL1CCC and IK1AAA, so the new current position is 1.
    QVERIFY(set.appendRecord({"F5DDD", "LB0002", QVariant()}));
    QCOMPARE(set.absolutePosition(), 1);
    set.setFilter([](const Record& r) { return !r.text("zol").isEmpty(); });
    // AA1ZZZ has an empty zol, so the filter hides it and F5DDD stays current.
    QVERIFY(set.appendRecord({"AA1ZZZ", "", QVariant()}));
    QCOMPARE(set.text("call"), QString("F5DDD"));
    QList<QString> calls;
    for (qint64 p = 0; p < set.recordCount(); ++p)
        calls << set.recordAt(p).text("call");
    QCOMPARE(calls, QList<QString>({"F5DDD", "IK1AAA"}));
    // Cleared, the view shows all four rows in call order, and the cursor is on the first, AA1ZZZ.
    set.clearFilter();
    QCOMPARE(set.recordCount(), 4);
    QCOMPARE(set.text("call"), QString("AA1ZZZ"));

    // An in-memory set has no statement to run again, so requery fails and keeps its four rows.
    QVERIFY(!set.requery());
    QVERIFY(set.lastError().contains("no statement"));
    QCOMPARE(set.recordCount(), 4);
}

void TestRecordSet::textSortsAsCaseInsensitiveCompare()
{
    // Shared prefixes of eight characters and more, non-ASCII before and after the eighth,
    // punctuation between the cases of letters, and mixed lengths.
    const QStringList texts{"IK1ABCDEFG", "ik1abcdefg", "IK1ABCDEF", "IK1ABCDEFGH", "ik1abcdefÉ", "IK1ABCDEFé",
                            "Émile", "émile", "Eric", "Zed", "_under", "[bracket", "a", "A", "", "ab\u00DF",
                            "ABSS", "Ölund", "öberg", "IK1ABCDEFGHÉ", "IK1ABCDEFGHé", "ik1abcdefgh1", "123", "9"};
    // Single column; rows are sorted by the set and then compared with QString's own ordering.
    RecordSet set({"t"});
    for (const QString& text : texts)
        QVERIFY(set.appendRecord({text}));
    QVERIFY(set.setSort({{"t", true}}));

    QStringList expected = texts;
    // The expected order is QString::compare without case, kept stable so that texts equal without
    // case stay in append order, as the set's sort is required to do.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList sorted;
    for (qint64 p = 0; p < set.recordCount(); ++p)
        sorted << set.recordAt(p).text(0);
    QCOMPARE(sorted, expected);
}

void TestRecordSet::changeNotifications_data()
{
    QTest::addColumn<SetStep>("change");
    QTest::addColumn<int>("notifications");

    // The expected count is of about-to-change and changed pairs; moves and a refused sort must
    // send none.
    QTest::newRow("filter") << SetStep([](RecordSet& s, Database&) { s.setFilter(callIs("IK1AAA")); }) << 1;
    QTest::newRow("clear filter") << SetStep([](RecordSet& s, Database&) { s.clearFilter(); }) << 1;
    QTest::newRow("sort") << SetStep([](RecordSet& s, Database&) { s.setSort({{"band", true}}); }) << 1;
    QTest::newRow("refused sort") << SetStep([](RecordSet& s, Database&) { s.setSort({{"nope", true}}); }) << 0;
    QTest::newRow("requery") << SetStep([](RecordSet& s, Database&) { s.requery(); }) << 1;
    // Six values for the six qso columns, so the append is accepted.
    QTest::newRow("append") << SetStep([](RecordSet& s, Database&) { s.appendRecord({1, 2, 3, 4, 5, 6}); }) << 1;
    QTest::newRow("close") << SetStep([](RecordSet& s, Database&) { s.close(); }) << 1;
    QTest::newRow("moves") << SetStep([](RecordSet& s, Database&) {
        s.moveLast();
        s.find(callIs("IK1AAA"), RecordSet::Direction::Backward);
        s.setAbsolutePosition(2);
    }) << 0;
}

void TestRecordSet::changeNotifications()
{
    QFETCH(SetStep, change);
    QFETCH(int, notifications);

    // Each signal appends to one list, so the check below sees both count and order: every
    // aboutToChange before its changed.
    const auto set = m_db->query(AllRows);
    QVERIFY(set);
    QStringList order;
    connect(set.get(), &RecordSet::aboutToChange, this, [&] { order << "about"; });
    connect(set.get(), &RecordSet::changed, this, [&] { order << "changed"; });
    change(*set, *m_db);
    QStringList expected;
    for (int i = 0; i < notifications; ++i)
        expected << "about" << "changed";
    QCOMPARE(order, expected);
}

using StagedStep = std::function<void(Database&, RecordSet&)>;
Q_DECLARE_METATYPE(StagedStep)

void TestRecordSet::readInStages_data()
{
    // Whatever needs rows not read yet reads them first, and a change of the connection never
    // shows in the middle of the snapshot.
    QTest::addColumn<StagedStep>("step");
    // True when the step must read every row still unread, so hasRowsToRead turns false.
    QTest::addColumn<bool>("readsTheRest");
    // The first stage reads two rows, so position 1 is already held and nothing more is read.
    QTest::newRow("a row within the first") << StagedStep([](Database&, RecordSet& set) { QVERIFY(set.recordAt(1).isValid()); }) << false;
    // In newest-first order the last row, position 7, is id 4, DL1CCC, which only the rest of the
    // rows holds.
    QTest::newRow("a row beyond them") << StagedStep([](Database&, RecordSet& set) { QCOMPARE(set.recordAt(7).text("callsign"), QString("DL1CCC")); }) << true;
    QTest::newRow("walking on") << StagedStep([](Database&, RecordSet& set) {
        qint64 walked = 0;
        for (bool more = set.moveFirst(); more; more = set.moveNext())
            ++walked;
        QCOMPARE(walked, qint64(8));
    }) << true;
    QTest::newRow("the last row") << StagedStep([](Database&, RecordSet& set) { QVERIFY(set.moveLast()); }) << true;
    QTest::newRow("a view") << StagedStep([](Database&, RecordSet& set) {
        set.setFilter([](const RecordSet::Record& row) { return row.text("qslr") == "Y"; });
        QCOMPARE(set.recordCount(), qint64(4));
    }) << true;
    QTest::newRow("an order") << StagedStep([](Database&, RecordSet& set) { QVERIFY(set.setSort({{"pts", true}})); }) << true;
    // Only id 4's callsign equals DL1CCC exactly, and it is the last row, so the search reads all
    // rows.
    QTest::newRow("a search") << StagedStep([](Database&, RecordSet& set) {
        QVERIFY(set.find([](const RecordSet::Record& row) { return row.text("callsign") == "DL1CCC"; }));
    }) << true;
    // The insert and delete happen after the set began, yet the count stays 8 and the last row is
    // still the deleted DL1CCC.
    QTest::newRow("a write") << StagedStep([](Database& db, RecordSet& set) {
        QVERIFY(db.execute("INSERT INTO qso (callsign, dataqso) VALUES ('I0NEW', '2023-01-04 12:00:00')"));
        QVERIFY(db.execute("DELETE FROM qso WHERE callsign = 'DL1CCC'"));
        QCOMPARE(set.recordCount(), qint64(8));
        QCOMPARE(set.recordAt(7).text("callsign"), QString("DL1CCC"));
    }) << true;
}

void TestRecordSet::readInStages()
{
    QFETCH(StagedStep, step);
    QFETCH(bool, readsTheRest);
    // Rows read two at a time; the count statement gives recordCount before the rows are read.
    const auto set = m_db->queryInStages("SELECT * FROM qso ORDER BY dataqso DESC, id DESC", {},
                                         "SELECT COUNT(*) FROM qso", 2);
    QVERIFY(set);
    QVERIFY(set->hasRowsToRead());
    QCOMPARE(set->recordCount(), qint64(8));
    // The first row in newest-first order is id 8, EA1EEE, dated 01-08.
    QCOMPARE(set->text("callsign"), QString("EA1EEE"));
    step(*m_db, *set);
    QCOMPARE(set->hasRowsToRead(), !readsTheRest);

    // Read again, in stages again, with what the connection holds now.
    QVERIFY(set->requery());
    // After requery the set reads in stages again only when no filter or sort applies; with
    // either, every row is read.
    QCOMPARE(set->hasRowsToRead(), !set->hasFilter() && set->sort().isEmpty());
    const auto whole = m_db->query("SELECT * FROM qso ORDER BY dataqso DESC, id DESC");
    QVERIFY(whole);
    if (!set->hasFilter() && set->sort().isEmpty()) {
        // Compared row by row by id with a plain query, which sees any writes the step made.
        QCOMPARE(set->recordCount(), whole->recordCount());
        for (qint64 position = 0; position < whole->recordCount(); ++position)
            QCOMPARE(set->recordAt(position).text("id"), whole->recordAt(position).text("id"));
    }
}

void TestRecordSet::stagedSetWithItsConnection()
{
    // Three rows read first, of eight, so rows are left to read when the connection closes.
    auto set = m_db->queryInStages("SELECT * FROM qso ORDER BY dataqso DESC", {}, "SELECT COUNT(*) FROM qso", 3);
    QVERIFY(set && set->hasRowsToRead());
    m_db->close();
    QVERIFY(!set->isOpen());
    // A closed connection drops the unread rows, so the set no longer reports any.
    QVERIFY(!set->hasRowsToRead());
    QCOMPARE(set->recordCount(), qint64(0));
    QVERIFY(m_db->reopen());
    // A result that fits the first stage holds no statement.
    set = m_db->queryInStages("SELECT * FROM qso WHERE pts > 50", {}, "SELECT COUNT(*) FROM qso WHERE pts > 50", 3);
    QVERIFY(set && !set->hasRowsToRead());
    QCOMPARE(set->recordCount(), qint64(1));
    // A count statement that fails gives no set at all.
    QVERIFY(!m_db->queryInStages("SELECT * FROM qso", {}, "SELECT nothing FROM qso", 3));
}

void TestRecordSet::makeBigTable()
{
    // qslr has COLLATE NOCASE here, unlike qso, and the two indexes match the orders the windowed
    // tests use.
    QVERIFY(m_db->execute("CREATE TABLE big (id INTEGER PRIMARY KEY AUTOINCREMENT, callsign TEXT COLLATE NOCASE,"
                          " qslr TEXT COLLATE NOCASE, dataqso TEXT, pts INTEGER)"));
    QVERIFY(m_db->execute("CREATE INDEX big_dataqso ON big (dataqso)"));
    QVERIFY(m_db->execute("CREATE INDEX big_callsign ON big (callsign, dataqso)"));
    // i runs from 0 to 2999. Callsign is IK or ik (by i % 3) plus i % 97, so ties come in both
    // cases. qslr is Y when i % 4 is 0, 750 rows. dataqso is null when i % 50 is 7, 60 rows, else
    // a 2023 date built from i % 12 and i % 28. pts is null when i % 11 is 0, else i % 13.
    QVERIFY(m_db->execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
        "INSERT INTO big (callsign, qslr, dataqso, pts) SELECT "
        "CASE i % 3 WHEN 0 THEN 'IK' ELSE 'ik' END || (i % 97), CASE WHEN i % 4 = 0 THEN 'Y' ELSE 'N' END, "
        "CASE WHEN i % 50 = 7 THEN NULL ELSE printf('2023-%02d-%02d 10:00:00', 1 + i % 12, 1 + i % 28) END, "
        "CASE WHEN i % 11 = 0 THEN NULL ELSE i % 13 END FROM n"));
}

void TestRecordSet::windowFollowsItsStatement_data()
{
    QTest::addColumn<QList<RecordSet::SortKey>>("sort");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("sameRows");
    using Key = RecordSet::SortKey;
    // Rows equal in a chosen order come in the statement's order, turned the first key's way.
    QTest::newRow("the statement's order") << QList<Key>{} << QString() << "ORDER BY dataqso DESC, id DESC";
    // Ties in callsign fall back to dataqso then id, ascending because the first key is ascending.
    QTest::newRow("call ascending") << QList<Key>{{"callsign", true}} << QString()
                                    << "ORDER BY callsign, dataqso, id";
    QTest::newRow("call descending") << QList<Key>{{"CALLSIGN", false}} << QString()
                                     << "ORDER BY callsign DESC, dataqso DESC, id DESC";
    // Nulls in pts come first ascending, and equal values fall back to the statement keys turned
    // ascending.
    QTest::newRow("numbers with nulls") << QList<Key>{{"pts", true}} << QString() << "ORDER BY pts, dataqso, id";
    // Id is unique, so no fallback keys are needed.
    QTest::newRow("by id alone") << QList<Key>{{"id", true}} << QString() << "ORDER BY id";
    QTest::newRow("a view") << QList<Key>{} << "qslr = 'Y'" << "WHERE qslr = 'Y' ORDER BY dataqso DESC, id DESC";
    QTest::newRow("a view in an order") << QList<Key>{{"pts", false}} << "qslr = 'N'"
                                        << "WHERE qslr = 'N' ORDER BY pts DESC, dataqso DESC, id DESC";
    // No row has qslr X; with no rows, ORDER BY id stands in for any order.
    QTest::newRow("an empty view") << QList<Key>{} << "qslr = 'X'" << "WHERE qslr = 'X' ORDER BY id";
}

void TestRecordSet::windowFollowsItsStatement()
{
    QFETCH(QList<RecordSet::SortKey>, sort);
    QFETCH(QString, condition);
    QFETCH(QString, sameRows);
    makeBigTable();
    // The windowed query is given the table and the order newest dataqso first, then higher id, as
    // its statement order.
    const auto set = m_db->queryWindowed({"*", "big", QString(), {}, {{"dataqso", false}, {"id", false}}});
    QVERIFY2(set, qPrintable(m_db->lastError()));
    QVERIFY(set->isWindowed());
    // The full count is known before any page is read.
    QCOMPARE(set->recordCount(), qint64(3000));
    QCOMPARE(set->columnNames(), QStringList({"id", "callsign", "qslr", "dataqso", "pts"}));
    // An empty sort list keeps the statement order; setCondition then narrows the rows by SQL, not
    // by a predicate.
    QVERIFY(set->setSort(sort));
    if (!condition.isEmpty())
        QVERIFY(set->setCondition(condition));
    // sameRows completes a plain query that must give the same rows in the same order as the set.
    const auto whole = m_db->query("SELECT * FROM big " + sameRows);
    QVERIFY(whole);
    const qint64 count = whole->recordCount();
    QCOMPARE(set->recordCount(), count);
    // A condition counts as a filter, although the set stays windowed.
    QCOMPARE(set->hasFilter(), !condition.isEmpty());

    // A walk reads every row once, in order, holding only a few pages.
    qint64 position = 0;
    // Position counts alongside the cursor, so each row is checked against the plain query at the
    // same place; an empty view ends at once with position 0.
    for (bool more = set->moveFirst(); more; more = set->moveNext(), ++position) {
        QCOMPARE(set->value("id"), whole->recordAt(position).value("id"));
        QCOMPARE(set->isNull("pts"), whole->recordAt(position).isNull("pts"));
    }
    QCOMPARE(position, count);
    QVERIFY(set->eof());
    // However many rows were walked, the set holds at most this many at once.
    QVERIFY(set->rowsHeld() <= 2048);
    // And back from the end, as the ADIF file is written, through the pages read from the end.
    position = count - 1;
    // The backward walk starts at the last row and checks values and text, including null pts,
    // down to position 0.
    for (bool more = set->moveLast(); more; more = set->movePrevious(), --position) {
        QCOMPARE(set->value("id"), whole->recordAt(position).value("id"));
        QCOMPARE(set->value("pts"), whole->recordAt(position).value("pts"));
        QCOMPARE(set->text("callsign"), whole->recordAt(position).text("callsign"));
    }
    QCOMPARE(position, qint64(-1));
    QVERIFY(set->bof());
    QVERIFY(set->rowsHeld() <= 2048);
    // Jumps as a grid makes them: the end, the middle, back up from the end, the start.
    QList<qint64> jumps{count - 1, count / 2, count / 2 + 300, count - 257, 1, 0};
    for (qint64 p = count - 1; p > count - 600 && p >= 0; p -= 37)
        jumps << p;
    for (const qint64 p : std::as_const(jumps)) {
        // Skips positions outside the view, which small views give through count - 257 and count /
        // 2 + 300.
        if (p < 0 || p >= count)
            continue;
        QCOMPARE(set->recordAt(p).text("id"), whole->recordAt(p).text("id"));
        QCOMPARE(set->recordAt(p).text("callsign"), whole->recordAt(p).text("callsign"));
    }
    // One past the end gives an invalid record, not a read past the statement.
    QVERIFY(!set->recordAt(count).isValid());
    // Each row found by its key where the order puts it, nulls and ties included.
    for (qint64 p = 0; p < count; p += 89)
        QCOMPARE(set->positionOfKey(whole->recordAt(p).value("id")), p);
    if (count > 0)
        QCOMPARE(set->positionOfKey(whole->recordAt(count - 1).value("id")), count - 1);
    QCOMPARE(set->positionOfKey(qint64(999999)), qint64(-1));
}

void TestRecordSet::windowAppendMakesCurrent_data()
{
    // dataqso of the row to insert and whether the caller keeps the first row current instead of
    // the new one.
    QTest::addColumn<QString>("dataqso");
    QTest::addColumn<bool>("firstCurrent");
    QTest::newRow("newest, the new row current") << "2030-01-01 00:00:00" << false;
    QTest::newRow("middle of the order, the new row current") << "2023-06-15 12:00:00" << false;
    QTest::newRow("oldest, the new row current") << "2001-01-01 00:00:00" << false;
    QTest::newRow("middle of the order, the first row current") << "2023-06-15 12:00:00" << true;
    QTest::newRow("oldest, the first row current") << "2001-01-01 00:00:00" << true;
}

// A stored row joins a window in its place in the order, whichever row the caller makes current.
void TestRecordSet::windowAppendMakesCurrent()
{
    // The new row is stored first, then handed to the set, which must place it without a new read
    // of the table.
    QFETCH(QString, dataqso);
    QFETCH(bool, firstCurrent);
    makeBigTable();
    const auto set = m_db->queryWindowed({"*", "big", QString(), {}, {{"dataqso", false}, {"id", false}}});
    QVERIFY(set);
    // Position 1500 is current before the append, so any jump afterwards comes from the append
    // mode.
    QVERIFY(set->setAbsolutePosition(1500));
    QVERIFY(m_db->execute("INSERT INTO big (callsign, qslr, dataqso, pts) VALUES ('I9NEW', 'N', ?, 1)", {dataqso}));
    // The new id is the largest, so among dataqso ties the order puts it first.
    const qint64 added = m_db->lastInsertId();
    const auto stored = m_db->query("SELECT * FROM big WHERE id = ?", {added});
    QVERIFY(stored && stored->moveFirst());
    QVariantList values;
    for (int c = 0; c < stored->columnCount(); ++c)
        values << stored->value(c);

    QVERIFY(set->appendRecord(values, firstCurrent ? RecordSet::AppendedRow::FirstCurrent : RecordSet::AppendedRow::Current));
    QCOMPARE(set->recordCount(), qint64(3001));
    // Rows with a newer dataqso come before the new row; ties come after it because its id is the
    // largest. SQLite's comparison with a null is not true, so null dates, which sort last
    // descending, are not counted. The count is the new row's position.
    const auto rank = m_db->query("SELECT COUNT(*) FROM big WHERE dataqso > ?", {dataqso});
    QVERIFY(rank && rank->moveFirst());
    const qint64 place = rank->value(0).toLongLong();
    // Current makes the new row current at its place; FirstCurrent leaves position 0 current.
    QCOMPARE(set->absolutePosition(), firstCurrent ? qint64(0) : place);
    QCOMPARE(set->recordAt(place).value("id").toLongLong(), added);
    const auto first = m_db->query("SELECT id FROM big ORDER BY dataqso DESC, id DESC LIMIT 1");
    QVERIFY(first && first->moveFirst());
    // The first row must still be the newest stored row, or the new one if it is newer.
    QCOMPARE(set->recordAt(0).value("id"), first->value(0));
}

void TestRecordSet::windowWritesWaitForNoRead()
{
    makeBigTable();
    const auto set = m_db->queryWindowed({"*", "big", QString(), {}, {{"dataqso", false}, {"id", false}}});
    QVERIFY(set);
    // A page read forward leaves its statement open to go on from.
    QCOMPARE(set->recordAt(1000).text("id"), m_db->query("SELECT id FROM big ORDER BY dataqso DESC, id DESC LIMIT 1 OFFSET 1000")->text("id"));
    const qint64 held = set->rowsHeld();
    // The pages read to reach position 1000 stay within this many rows.
    QVERIFY(held <= 512);

    // Insert, delete and a committed update all run while the set has read part of its statement;
    // each must succeed.
    QVERIFY(m_db->execute("INSERT INTO big (callsign, qslr, dataqso, pts) VALUES ('I9NEW', 'N', '2030-01-01 00:00:00', 1)"));
    const qint64 added = m_db->lastInsertId();
    QVERIFY(m_db->execute("DELETE FROM big WHERE id = 5"));
    {
        Transaction tx(*m_db);
        QVERIFY(m_db->execute("UPDATE big SET pts = 99 WHERE id = 6"));
        QVERIFY(tx.commit());
    }
    // The writes read nothing of the set.
    QCOMPARE(set->rowsHeld(), held);
    QCOMPARE(set->recordCount(), qint64(3000));

    // A stored row joins the window: counted again, current, the snapshot kept.
    const auto stored = m_db->query("SELECT * FROM big WHERE id = ?", {added});
    QVERIFY(stored && stored->moveFirst());
    QVariantList values;
    for (int c = 0; c < stored->columnCount(); ++c)
        values << stored->value(c);
    // The snapshot id in a bookmark tells whether an append kept the snapshot.
    const quint64 snapshot = set->bookmark().snapshot;
    QVERIFY(set->appendRecord(values));
    QCOMPARE(set->bookmark().snapshot, snapshot);
    // The new row's 2030 date is newer than any other, so it is current at position 0.
    QCOMPARE(set->absolutePosition(), qint64(0));
    // After one insert and one delete the table again has 3000 rows, the count the set gives after
    // the append.
    QCOMPARE(set->recordCount(), qint64(3000));
    // Two values for five columns are refused.
    QVERIFY(!set->appendRecord({1, 2}));

    QVERIFY(set->setAbsolutePosition(2000));
    // requery reads the statement again and returns to position 0, where the new row now stands.
    QVERIFY(set->requery());
    QCOMPARE(set->absolutePosition(), qint64(0));
    QCOMPARE(set->recordCount(), qint64(3000));
    QVERIFY(set->moveToKey(added));
    QCOMPARE(set->absolutePosition(), qint64(0));
    QCOMPARE(set->text("callsign"), QString("I9NEW"));
    const auto whole = m_db->query("SELECT id FROM big ORDER BY dataqso DESC, id DESC");
    // Positions across the new row's shift, compared with a plain query of the table as it is now.
    for (const qint64 p : {qint64(1000), qint64(1256), qint64(2999)})
        QCOMPARE(set->recordAt(p).text("id"), whole->recordAt(p).text("id"));

    // The connection's close closes the set; no statement of it outlives the connection.
    m_db->close();
    QVERIFY(!set->isOpen());
    QCOMPARE(set->recordCount(), qint64(0));
    QVERIFY(!set->recordAt(0).isValid());
    QVERIFY(m_db->reopen());
    // A window with no order, or on an unknown table, is refused.
    QVERIFY(!m_db->queryWindowed({"*", "big", QString(), {}, {}}));
    QVERIFY(!m_db->queryWindowed({"*", "nothing", QString(), {}, {{"id", true}}}));
}

void TestRecordSet::windowPageAroundAKey_data()
{
    QTest::addColumn<QList<RecordSet::SortKey>>("sort");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("sameRows");
    // The select list used for the window, so the result's columns may be named apart from the
    // table's.
    QTest::addColumn<QString>("columns");
    using Key = RecordSet::SortKey;
    // Places below 512 and beyond 512 are tested in windowPageAroundAKey, so each order must give
    // more than 512 rows.
    QTest::newRow("one key ascending") << QList<Key>{{"id", true}} << QString() << "ORDER BY id" << "*";
    QTest::newRow("nulls and ties descending") << QList<Key>{} << QString() << "ORDER BY dataqso DESC, id DESC" << "*";
    QTest::newRow("nulls and ties ascending") << QList<Key>{{"pts", true}} << QString()
                                              << "ORDER BY pts, dataqso, id" << "*";
    QTest::newRow("two keys mixed") << QList<Key>{{"callsign", true}, {"pts", false}} << QString()
                                    << "ORDER BY callsign, pts DESC, dataqso, id" << "*";
    QTest::newRow("a view") << QList<Key>{{"pts", false}} << "qslr = 'Y'"
                            << "WHERE qslr = 'Y' ORDER BY pts DESC, dataqso DESC, id DESC" << "*";
    QTest::newRow("a view, two keys mixed") << QList<Key>{{"pts", true}, {"callsign", false}} << "qslr = 'Y'"
                                            << "WHERE qslr = 'Y' ORDER BY pts, callsign DESC, dataqso, id" << "*";
    // The result's column named apart from the table's: the page is read by its offset.
    QTest::newRow("a renamed key column") << QList<Key>{} << QString() << "ORDER BY dataqso DESC, id DESC"
                                          << "id, callsign, qslr, dataqso AS day, pts";
}

// The page that holds a row just found by its key, as a grid paints it after a save, holds the
// rows an offset into the order gives, on both sides of the row and across page edges.
void TestRecordSet::windowPageAroundAKey()
{
    // The rows compared are the whole page of 256 positions that holds the row, not just the row.
    QFETCH(QList<RecordSet::SortKey>, sort);
    QFETCH(QString, condition);
    QFETCH(QString, sameRows);
    QFETCH(QString, columns);
    QVERIFY(m_db->execute("CREATE TABLE page (id INTEGER PRIMARY KEY AUTOINCREMENT, callsign TEXT COLLATE NOCASE,"
                          " qslr TEXT, dataqso TEXT, pts INTEGER)"));
    // 700 rows; qslr is N when i % 5 is 0, leaving 560 Y rows, still over 512. Callsigns alternate
    // IK and ik with i % 23, dataqso is null when i % 9 is 4, pts null when i % 7 is 0.
    QVERIFY(m_db->execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 699) "
        "INSERT INTO page (callsign, qslr, dataqso, pts) SELECT "
        "CASE i % 2 WHEN 0 THEN 'IK' ELSE 'ik' END || (i % 23), CASE WHEN i % 5 = 0 THEN 'N' ELSE 'Y' END, "
        "CASE WHEN i % 9 = 4 THEN NULL ELSE printf('2023-01-%02d', 1 + i % 17) END, "
        "CASE WHEN i % 7 = 0 THEN NULL ELSE i % 6 END FROM n"));
    // The window's statement order names dataqso even when the select list renames it, as in the
    // renamed key column row.
    const auto set = m_db->queryWindowed({columns, "page", QString(), {}, {{"dataqso", false}, {"id", false}}});
    QVERIFY(set);
    QVERIFY(set->setSort(sort));
    if (!condition.isEmpty())
        QVERIFY(set->setCondition(condition));
    // The plain query runs again on each call, so after the insert its count includes the new row
    // and the set's count is checked against it.
    const auto samePage = [&](qint64 place) {
        const auto whole = m_db->query("SELECT * FROM page " + sameRows);
        QVERIFY(whole);
        QCOMPARE(set->recordCount(), whole->recordCount());
        // Start of the 256-row page holding place: 300 and 511 give 256, 512 gives 512.
        const qint64 first = place / 256 * 256;
        for (qint64 p = first; p < std::min(first + 256, whole->recordCount()); ++p) {
            for (int c = 0; c < whole->columnCount(); ++c) {
                // Columns compared by index, since a renamed column has a different name in the
                // plain query.
                QCOMPARE(set->recordAt(p).isNull(c), whole->recordAt(p).isNull(c));
                QCOMPARE(set->recordAt(p).value(c), whole->recordAt(p).value(c));
            }
        }
    };
    const auto whole = m_db->query("SELECT id FROM page " + sameRows);
    QVERIFY(whole);
    const qint64 count = whole->recordCount();
    QVERIFY(count > 512);
    // 256 and 511 are the first and last rows of one page, 512 the first of the next, and count -
    // 1 the last row.
    for (const qint64 place : {qint64(300), qint64(256), qint64(511), qint64(512), count - 1}) {
        // requery first, so each key is looked up from a fresh snapshot rather than from pages
        // already read.
        QVERIFY(set->requery());
        QVERIFY(set->moveToKey(whole->recordAt(place).value(0)));
        QCOMPARE(set->absolutePosition(), place);
        samePage(place);
    }
    // A row saved into the middle of the order, with nulls in two of its keys.
    QVERIFY(m_db->execute("INSERT INTO page (callsign, qslr, dataqso, pts) VALUES ('ik7', 'Y', NULL, NULL)"));
    const auto stored = m_db->query("SELECT * FROM page WHERE id = ?", {m_db->lastInsertId()});
    QVERIFY(stored && stored->moveFirst());
    QVariantList values;
    for (int c = 0; c < stored->columnCount(); ++c)
        values << stored->value(c);
    QVERIFY(set->appendRecord(values));
    // The appended row is current, and its page must equal the plain query's page at its position.
    QCOMPARE(set->value("id"), stored->value("id"));
    samePage(set->absolutePosition());
}

void TestRecordSet::windowKeepsItsRowByKey()
{
    makeBigTable();
    const auto set = m_db->queryWindowed({"*", "big", QString(), {}, {{"dataqso", false}, {"id", false}}});
    QVERIFY(set);
    // Position 1234 in newest-first order; its id and qslr are kept to check the bookmark against.
    QVERIFY(set->setAbsolutePosition(1234));
    const QVariant id = set->value("id");
    const bool confirmed = set->text("qslr") == "Y";
    const RecordSet::Bookmark mark = set->bookmark();
    QVERIFY(set->setSort({{"callsign", true}}));
    // A new sort returns the cursor to position 0.
    QCOMPARE(set->absolutePosition(), qint64(0));
    // The bookmark finds its row by key in the new order, within the same snapshot.
    QVERIFY(set->setBookmark(mark));
    QCOMPARE(set->value("id"), id);
    // In a view the row is found only when the view holds it.
    QVERIFY(set->setCondition("qslr = ?", {"Y"}));
    // With a condition, the bookmark works only if its row passes; the test checks both the Y and
    // the N condition.
    QCOMPARE(set->setBookmark(mark), confirmed);
    QVERIFY(set->setCondition("qslr = ?", {"N"}));
    QCOMPARE(set->setBookmark(mark), !confirmed);
    QVERIFY(set->requery());
    // requery makes a new snapshot, so the old bookmark no longer resolves.
    QVERIFY(!set->setBookmark(mark));

    // A find goes through the pages; a predicate filter reads every row into a plain snapshot.
    QVERIFY(set->setCondition({}));
    // callIs ignores case, so the row found may be IK96 or ik96; the next line compares in upper
    // case.
    QVERIFY(set->find(callIs("IK96"), RecordSet::Direction::Forward));
    QCOMPARE(set->text("callsign").toUpper(), QString("IK96"));
    const qint64 found = set->absolutePosition();
    // A failed find ends at EOF, as in a snapshot.
    QVERIFY(!set->find(callIs("NOBODY")));
    QVERIFY(set->eof());
    // A predicate filter cannot run as SQL, so the set reads every row into a plain snapshot and
    // stops being windowed.
    set->setFilter(textIs("qslr", "Y"));
    QVERIFY(!set->isWindowed());
    // 750 of the 3000 rows have qslr Y, those with i % 4 equal to 0.
    QCOMPARE(set->recordCount(), qint64(750));
    QVERIFY(found >= 0);
    // The sort set before the filter still holds, with callsign ties in dataqso then id order,
    // ascending.
    const auto whole = m_db->query("SELECT * FROM big WHERE qslr = 'Y' ORDER BY callsign, dataqso, id");
    for (qint64 p = 0; p < whole->recordCount(); p += 50)
        QCOMPARE(set->recordAt(p).value("id"), whole->recordAt(p).value("id"));
    // The sort set while windowed is kept unchanged after the switch to a snapshot.
    QCOMPARE(set->sort(), (QList<RecordSet::SortKey>{{"callsign", true}}));
}

// Runs without a GUI, as RecordSet only needs a core application for its signals.
QTEST_GUILESS_MAIN(TestRecordSet)
#include "TestRecordSet.moc"
