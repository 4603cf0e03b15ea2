/*
 * Tests the reference lookups against an in-memory database made once in initTestCase.
 * RegionReferences is searched by region code and SearchReferences by code, name or town. The
 * LikeLiteral and TrimBlanks helpers and the RegionTable lists are also tested. The rows are
 * inserted out of code order and include a code with an underscore, NULL names and towns, an
 * apostrophe and an accented capital. That lets the rows tell sorting, case folding and wildcard
 * escaping apart.
 */
#include "Database.h"
#include "ReferenceSearch.h"
#include "RegionTable.h"

#include <QSet>
#include <QtTest>

// The reference reads on an in-memory table, and the region table every window lists.
class TestReferenceSearch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void region_data();
    void region();
    void search_data();
    void search();
    void likeLiteral_data();
    void likeLiteral();
    void trimBlanks_data();
    void trimBlanks();
    void regionTable();

private:
    // Opened once in initTestCase and shared by every test function that follows.
    Database db;
};

namespace {

QStringList codes(RecordSet* rows)
{
    QStringList found;
    // A null record set gives a marker entry, so a failed query fails the comparison instead of
    // passing as an empty list.
    if (!rows)
        return {QStringLiteral("<failed>")};
    for (rows->moveFirst(); rows->hasCurrent(); rows->moveNext())
        found << rows->text(QStringLiteral("id_zol"));
    return found;
}

} // namespace

void TestReferenceSearch::initTestCase()
{
    QVERIFY(db.open(QStringLiteral(":memory:"), QString()));
    // The text columns use NOCASE, which in SQLite folds only ASCII letters, so the row with
    // 'èremo' depends on the search's own handling of the accented capital.
    QVERIFY(db.executeScript(QStringLiteral(
        "CREATE TABLE tabellaabbazie (ID INTEGER PRIMARY KEY AUTOINCREMENT, id_zol TEXT COLLATE NOCASE,"
        " nome TEXT COLLATE NOCASE, secolo TEXT, localita TEXT, comune TEXT COLLATE NOCASE, provincia TEXT,"
        " wais TEXT, vfoa TEXT);"
        "INSERT INTO tabellaabbazie (id_zol, nome, comune) VALUES"
        " ('TC0002', 'Badia a Passignano', 'Tavarnelle'),"
        " ('A_0001', 'Prova', NULL),"
        " ('AE0001', NULL, 'Aosta'),"
        " ('TC0001', 'Abbazia di Sant''Antimo', 'Montalcino'),"
        " ('tc0003', 'ÈREMO DI CAMALDOLI', 'Poppi');")));
}

void TestReferenceSearch::region_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("found");
    // Sorted by code without regard to case, so tc0003 comes after TC0002.
    QTest::newRow("in code order, any case") << "TC" << QStringList{"TC0001", "TC0002", "tc0003"};
    QTest::newRow("lower-case code") << "ae" << QStringList{"AE0001"};
    // 'A_' must not match AE0001, as an unescaped LIKE underscore would.
    QTest::newRow("underscore is a letter") << "A_" << QStringList{"A_0001"};
    // An unescaped percent sign would match all five rows.
    QTest::newRow("percent sign is a letter") << "%" << QStringList{};
}

void TestReferenceSearch::region()
{
    QFETCH(QString, code);
    QFETCH(QStringList, found);
    const std::unique_ptr<RecordSet> rows = RegionReferences(db, code);
    QCOMPARE(codes(rows.get()), found);
    // Checked on the empty result of the percent row too, so the column count does not depend on a
    // match.
    QCOMPARE(rows->columnCount(), 7);
}

void TestReferenceSearch::search_data()
{
    QTest::addColumn<ReferenceSearchField>("by");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // The blanks around the code are dropped before the whole-code comparison.
    QTest::newRow("code ignores case") << ReferenceSearchField::Reference << " tc0003  " << QStringList{"tc0003"};
    QTest::newRow("code is whole") << ReferenceSearchField::Reference << "TC000" << QStringList{};
    // Name matches keep table order, unlike region lists: TC0002 was inserted before TC0001.
    QTest::newRow("name, table order") << ReferenceSearchField::Name << "DI" << QStringList{"TC0002", "TC0001", "tc0003"};
    QTest::newRow("name with apostrophe") << ReferenceSearchField::Name << "SANT'A" << QStringList{"TC0001"};
    QTest::newRow("accented upper to lower") << ReferenceSearchField::Name << QString::fromUtf8("èremo")
                                             << QStringList{"tc0003"};
    // Blanks trim to nothing, which matches every name that is not NULL, so AE0001 with its NULL
    // name is left out.
    QTest::newRow("blanks: every name that is there") << ReferenceSearchField::Name << "  "
                                                      << QStringList{"TC0002", "A_0001", "TC0001", "tc0003"};
    // TrimBlanks keeps the tab, so the tab is searched as itself and no town holds one.
    QTest::newRow("tab is no blank") << ReferenceSearchField::Town << "\t" << QStringList{};
    QTest::newRow("town") << ReferenceSearchField::Town << "OST" << QStringList{"AE0001"};
}

void TestReferenceSearch::search()
{
    QFETCH(ReferenceSearchField, by);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    const std::unique_ptr<RecordSet> rows = SearchReferences(db, by, text);
    QCOMPARE(codes(rows.get()), found);
}

void TestReferenceSearch::likeLiteral_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("plain") << "AE" << "AE";
    QTest::newRow("wildcards") << "1%_a" << "1\\%\\_a";
    // The backslash is doubled as well, so in the pattern it stands for itself and not for the
    // escape.
    QTest::newRow("escape character") << "a\\b" << "a\\\\b";
}

void TestReferenceSearch::likeLiteral()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QCOMPARE(LikeLiteral(text), pattern);
}

void TestReferenceSearch::trimBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("both ends") << "  AE 01 " << "AE 01";
    QTest::newRow("blanks only") << "   " << "";
    // Only spaces count as blanks, so the leading tab stays.
    QTest::newRow("tabs stay") << "\tAE " << "\tAE";
}

void TestReferenceSearch::trimBlanks()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(TrimBlanks(text), trimmed);
}

void TestReferenceSearch::regionTable()
{
    QSet<QString> seen;
    for (const Region& region : RegionTable::regions()) {
        QVERIFY2(region.filterText.startsWith(region.code + QStringLiteral(" - ")), qPrintable(region.filterText));
        // find ignores case and returns the table's own entry, as the address comparison shows.
        QCOMPARE(RegionTable::find(region.code.toLower()), &region);
        seen << region.code;
    }
    // The set being as large as Count shows that the region codes are all distinct.
    QCOMPARE(seen.size(), RegionTable::Count);
    QVERIFY(!RegionTable::find(QStringLiteral("ALL")));

    const auto& tabs = RegionTable::tabOrder();
    // The all-regions entry leads the tab order, and the tabs hold Count + 1 distinct codes.
    QCOMPARE(tabs.front(), &RegionTable::allRegions());
    QSet<QString> tabbed;
    for (const Region* tab : tabs) {
        QVERIFY(tab);
        tabbed << tab->code;
    }
    QCOMPARE(tabbed.size(), RegionTable::Count + 1);
}

QTEST_MAIN(TestReferenceSearch)
#include "TestReferenceSearch.moc"
