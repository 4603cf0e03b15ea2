/*
 * Tests SelectCurrentRow, which is given a QTableView and a RecordSet and is expected to make the
 * grid's row selection follow the set's current position. Before each test, init builds a fresh
 * five-record set. It wraps the set in a RecordSetModel and shows it in a grid that allows
 * multiple, whole-row selection. Cleanup tears these down again. The cases cover earlier
 * selections that lose their first-picked row while the current row joins, an empty set, null
 * arguments, a sorted set, and bringing the row into view when the first column is hidden.
 */
#include "RecordSet.h"
#include "RecordSetModel.h"
#include "SelectCurrentRow.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <memory>

// A grid over five calls, as the log windows show them.
class TestSelectCurrentRow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void selectsCurrentAfterDroppingFirst_data();
    void selectsCurrentAfterDroppingFirst();
    void emptySetSelectsNothing();
    void followsSort();
    void scrollsToRowWithHiddenFirstColumn();

private:
    QList<int> selectedRows() const;
    std::unique_ptr<RecordSet> set;
    std::unique_ptr<RecordSetModel> model;
    std::unique_ptr<QTableView> grid;
};

void TestSelectCurrentRow::init()
{
    // One column, five records, so the valid rows are 0 to 4.
    set = std::make_unique<RecordSet>(QStringList{QStringLiteral("callsign")});
    for (const char* call : {"IK2AAA", "IK2BBB", "IK2CCC", "IK2DDD", "IK2EEE"})
        set->appendRecord({QString::fromLatin1(call)});
    model = std::make_unique<RecordSetModel>();
    model->setRecordSet(set.get());
    grid = std::make_unique<QTableView>();
    // MultiSelection lets the test add rows one by one without clearing earlier ones, and
    // SelectRows makes each pick cover the whole row.
    grid->setSelectionMode(QAbstractItemView::MultiSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setModel(model.get());
}

// The view keeps a pointer to the model and the model keeps one to the set, so each is destroyed
// before the object it points at.
void TestSelectCurrentRow::cleanup()
{
    grid.reset();
    model.reset();
    set.reset();
}

// Sorted so that the comparison does not depend on the order in which the selection model reports
// ranges; every expected list is ascending.
QList<int> TestSelectCurrentRow::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : grid->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TestSelectCurrentRow::selectsCurrentAfterDroppingFirst_data()
{
    QTest::addColumn<QList<int>>("before"); // in the order the user picked them
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("after");
    // Traced: with {1, 4} picked and current 0, row 1 (picked first) goes, row 4 stays and row 0
    // joins, giving {0, 4}; with {0, 2} and current 2, row 0 goes and row 2 is already in, giving
    // {2}.
    QTest::newRow("nothing selected") << QList<int>{} << 2 << QList<int>{2};
    QTest::newRow("one selected is replaced") << QList<int>{0} << 3 << QList<int>{3};
    QTest::newRow("second of two stays") << QList<int>{1, 4} << 0 << QList<int>{0, 4};
    QTest::newRow("first picked, not first in grid, is dropped") << QList<int>{4, 1} << 2 << QList<int>{1, 2};
    QTest::newRow("current already selected second") << QList<int>{0, 2} << 2 << QList<int>{2};
}

void TestSelectCurrentRow::selectsCurrentAfterDroppingFirst()
{
    QFETCH(QList<int>, before);
    QFETCH(int, current);
    QFETCH(QList<int>, after);
    // Selecting one row per call, in list order, is what gives the "before" order its meaning.
    for (int row : before)
        grid->selectionModel()->select(model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(set->setAbsolutePosition(current));
    SelectCurrentRow(grid.get(), set.get());
    QCOMPARE(selectedRows(), after);
}

void TestSelectCurrentRow::emptySetSelectsNothing()
{
    grid->selectionModel()->select(model->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // A filter that rejects every record leaves the set empty, so the row selected above must be
    // cleared.
    set->setFilter([](const RecordSet::Record&) { return false; });
    SelectCurrentRow(grid.get(), set.get());
    QVERIFY(selectedRows().isEmpty());

    // Either argument may be null; these calls only have to return without crashing.
    SelectCurrentRow(grid.get(), nullptr);
    SelectCurrentRow(nullptr, set.get());
}

void TestSelectCurrentRow::followsSort()
{
    set->setSort({{QStringLiteral("callsign"), false}});
    QVERIFY(set->moveLast()); // IK2AAA, last in descending order
    SelectCurrentRow(grid.get(), set.get());
    // After the descending sort, moveLast puts the current record on grid row 4, and the check
    // below confirms that the model shows IK2AAA on that row.
    QCOMPARE(selectedRows(), QList<int>{4});
    QCOMPARE(model->data(model->index(4, 0)).toString(), QStringLiteral("IK2AAA"));
}

// The log windows hide the id, their first column: the row must come into sight all the same.
void TestSelectCurrentRow::scrollsToRowWithHiddenFirstColumn()
{
    // 300 records in a 200-pixel-high view, so row 200 starts well out of sight.
    RecordSet log(QStringList{QStringLiteral("id"), QStringLiteral("callsign")});
    for (int id = 1; id <= 300; ++id)
        log.appendRecord({id, QStringLiteral("IK2A%1").arg(id)});
    RecordSetModel logModel;
    logModel.setRecordSet(&log);
    QTableView view;
    view.setModel(&logModel);
    view.setColumnHidden(0, true);
    view.resize(300, 200);
    view.show();
    // Visual rectangles and viewport geometry are only meaningful once the window is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(log.setAbsolutePosition(200));
    SelectCurrentRow(&view, &log);
    // Column 1 is used because the hidden column 0 has no visible rectangle to test.
    const QRect row = view.visualRect(logModel.index(200, 1));
    QVERIFY(view.viewport()->rect().contains(row.center()));
}

QTEST_MAIN(TestSelectCurrentRow)
#include "TestSelectCurrentRow.moc"
