/*
 * Checks that RecordSetModel shows a RecordSet of 100,000 rows in a QTableView. It covers cell and
 * header values, read-only flags, one modelReset for each sort, filter, requery, close or
 * destruction of the set, and the mapping between the set's current position and a model row.
 * initTestCase fills one table once in a temporary database. Before each test, init opens a new
 * query, model and shown view. Afterwards, cleanup destroys them in the order view, model, set.
 */
#include "Database.h"
#include "RecordSet.h"
#include "RecordSetModel.h"
#include "Transaction.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fixture size: ids run from 1 to Rows, so row r of the id-ordered query holds id r+1.
constexpr qint64 Rows = 100000;

// Pads the id to six digits, so id 42 gives "IK000042ABC".
QString callOf(qint64 id)
{
    return QStringLiteral("IK%1ABC").arg(id, 6, 10, QLatin1Char('0'));
}

} // namespace

class TestRecordSetModel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsEveryRow();
    void sortAndFilterResetTheView();
    void currentRecordMapsToARow();
    void closedOrDestroyedSetShowsNothing();

private:
    // Cell under the viewport's top-left corner, i.e. the first visible row and column.
    QModelIndex topLeftVisible() const;

    // Holds the database file for the whole run; m_db is opened once in initTestCase and shared by
    // every test.
    QTemporaryDir m_dir;
    Database m_db;
    // Rebuilt in init and released in cleanup, so each test starts from a fresh set, model and
    // view.
    std::unique_ptr<RecordSet> m_set;
    std::unique_ptr<RecordSetModel> m_model;
    std::unique_ptr<QTableView> m_view;
};

void TestRecordSetModel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_db.open(m_dir.filePath("big.db"), "model key"));
    // AUTOINCREMENT on an empty table numbers rows 1..Rows in insert order, which the expected
    // cell values rely on.
    QVERIFY(m_db.execute("CREATE TABLE qso (id INTEGER PRIMARY KEY AUTOINCREMENT, callsign TEXT, band TEXT, note TEXT)"));
    // All Rows inserts go through one transaction, committed once at the end.
    Transaction tx(m_db);
    for (qint64 id = 1; id <= Rows; ++id) {
        // Every tenth row has no note, so null shows as an empty cell.
        const QVariant note = id % 10 == 0 ? QVariant() : QVariant(QStringLiteral("note %1").arg(id));
        // Band is "20" when id is divisible by 3 and "40" otherwise, so id 3 is the first "20" row
        // and id 100000 (remainder 1) is a "40" row.
        QVERIFY(m_db.execute("INSERT INTO qso (callsign, band, note) VALUES (?, ?, ?)",
                             {callOf(id), QString::number(id % 3 == 0 ? 20 : 40), note}));
    }
    QVERIFY(tx.commit());
}

void TestRecordSetModel::init()
{
    m_set = m_db.query("SELECT * FROM qso ORDER BY id");
    QVERIFY(m_set);
    m_model = std::make_unique<RecordSetModel>();
    m_model->setRecordSet(m_set.get());
    m_view = std::make_unique<QTableView>();
    m_view->resize(600, 400);
    m_view->setModel(m_model.get());
    m_view->show();
    // indexAt needs real geometry, so the view must be exposed before any test looks up visible
    // cells.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestRecordSetModel::cleanup()
{
    m_view.reset();
    m_model.reset();
    m_set.reset();
}

QModelIndex TestRecordSetModel::topLeftVisible() const
{
    return m_view->indexAt(QPoint(2, 2));
}

void TestRecordSetModel::showsEveryRow()
{
    QCOMPARE(m_model->rowCount(), int(Rows));
    QCOMPARE(m_model->columnCount(), 4);
    QCOMPARE(m_view->verticalHeader()->count(), int(Rows));
    QCOMPARE(m_view->horizontalHeader()->count(), 4);
    for (int c = 0; c < 4; ++c)
        QCOMPARE(m_model->headerData(c, Qt::Horizontal).toString(), m_set->columnName(c));

    // Row 0 is id 1, and the last row is id 100000.
    QCOMPARE(m_model->index(0, 0).data().toString(), QString("1"));
    QCOMPARE(m_model->index(0, 1).data().toString(), callOf(1));
    QCOMPARE(m_model->index(0, 3).data().toString(), QString("note 1"));
    QCOMPARE(m_model->index(int(Rows) - 1, 0).data().toString(), QString::number(Rows));
    QCOMPARE(m_model->index(int(Rows) - 1, 1).data().toString(), callOf(Rows));
    // 100000 is a multiple of ten, so the last note is null and its cell data is an invalid
    // QVariant.
    QVERIFY(!m_model->index(int(Rows) - 1, 3).data().isValid());
    // Row Rows is one past the end, so no valid index exists there.
    QVERIFY(!m_model->index(int(Rows), 0).isValid());
    QVERIFY(!(m_model->flags(m_model->index(0, 1)) & Qt::ItemIsEditable));

    QCOMPARE(topLeftVisible().row(), 0);
    m_view->scrollToBottom();
    // After scrolling, the cell just above the viewport's bottom edge must be the last row.
    const QModelIndex last = m_view->indexAt(QPoint(2, m_view->viewport()->height() - 2));
    QCOMPARE(last.row(), int(Rows) - 1);
}

void TestRecordSetModel::sortAndFilterResetTheView()
{
    m_view->scrollToBottom();
    QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);

    // Sorting by id with false puts the highest id first; each sort, filter, requery or clear
    // below must raise exactly one modelReset.
    QVERIFY(m_set->setSort({{"id", false}}));
    QCOMPARE(resets.count(), 1);
    QCOMPARE(m_model->rowCount(), int(Rows));
    QCOMPARE(m_model->index(0, 0).data().toString(), QString::number(Rows));
    QCOMPARE(m_model->index(int(Rows) - 1, 1).data().toString(), callOf(1));
    m_view->scrollToTop();
    QCOMPARE(topLeftVisible().data().toString(), QString::number(Rows));

    // Two bands over 100,000 rows: equal keys must keep their query order (by id).
    QVERIFY(m_set->setSort({{"band", true}}));
    QCOMPARE(resets.count(), 2);
    // With band ascending, "20" sorts before "40" as text, so id 3 comes first and id 100000 (band
    // "40") comes last.
    QCOMPARE(m_model->index(0, 0).data().toString(), QString("3"));
    QCOMPARE(m_model->index(int(Rows) - 1, 0).data().toString(), QString::number(Rows));
    QString band;
    qint64 id = 0;
    // Starting from an empty band and id 0, each row must compare strictly greater than the
    // previous one by (band, id).
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QString rowBand = m_model->index(row, 2).data().toString();
        const qint64 rowId = m_model->index(row, 0).data().toLongLong();
        QVERIFY(rowBand > band || (rowBand == band && rowId > id));
        band = rowBand;
        id = rowId;
    }

    QVERIFY(m_set->setSort({{"id", false}}));
    // Sort and then filter make two resets, so three calls in total give a count of 4; the
    // descending order keeps id 25 at row 0 and id 1 at row 24.
    m_set->setFilter([](const RecordSet::Record& r) { return r.value("id").toLongLong() <= 25; });
    QCOMPARE(resets.count(), 4);
    QCOMPARE(m_model->rowCount(), 25);
    QCOMPARE(m_view->verticalHeader()->count(), 25);
    QCOMPARE(m_model->index(0, 0).data().toString(), QString("25"));
    QCOMPARE(m_model->index(24, 0).data().toString(), QString("1"));
    // Retries until the scroll bar range has shrunk to fit 25 rows.
    QTRY_VERIFY(m_view->verticalScrollBar()->maximum() < 25);

    // Requery keeps the filter, so the count is still 25 after one more reset.
    QVERIFY(m_set->requery());
    QCOMPARE(resets.count(), 5);
    QCOMPARE(m_model->rowCount(), 25);

    // Two clears give two resets; the view stays at the top, so the first visible cell is id 1
    // again.
    m_set->clearFilter();
    m_set->clearSort();
    QCOMPARE(resets.count(), 7);
    QCOMPARE(m_view->verticalHeader()->count(), int(Rows));
    QCOMPARE(topLeftVisible().data().toString(), QString("1"));
}

void TestRecordSetModel::currentRecordMapsToARow()
{
    // Band ascending, then id descending; id 500 has remainder 2, so it falls among the "40" rows.
    m_set->setSort({{"band", true}, {"id", false}});
    QVERIFY(m_set->find([](const RecordSet::Record& r) { return r.value("id").toLongLong() == 500; }));
    const int row = m_model->currentRow();
    // currentRow, rowForPosition and positionForRow must agree both ways for the record that find
    // made current.
    QCOMPARE(row, m_model->rowForPosition(m_set->absolutePosition()));
    QCOMPARE(m_model->positionForRow(row), m_set->absolutePosition());
    QCOMPARE(m_model->index(row, 0).data().toString(), QString("500"));

    m_view->selectRow(row);
    const QModelIndexList selected = m_view->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), row);

    // From a picked row back to the record.
    QVERIFY(m_set->setAbsolutePosition(m_model->positionForRow(10)));
    QCOMPARE(m_set->value("id").toString(), m_model->index(10, 0).data().toString());

    // Moving past the last record leaves no current row, and both out-of-range lookups are
    // expected to give -1.
    m_set->moveLast();
    m_set->moveNext();
    QCOMPARE(m_model->currentRow(), -1);
    QCOMPARE(m_model->rowForPosition(Rows), -1);
    QCOMPARE(m_model->positionForRow(-1), -1);
}

void TestRecordSetModel::closedOrDestroyedSetShowsNothing()
{
    // A second model on its own query shows that closing the database empties every attached
    // model, not only m_model.
    auto other = m_db.query("SELECT id FROM qso WHERE id <= 3");
    QVERIFY(other);
    RecordSetModel second;
    second.setRecordSet(other.get());
    QCOMPARE(second.rowCount(), 3);

    QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);
    // Closing must reset the model once and leave it with no rows or columns; reopen brings the
    // database back for the steps below.
    m_db.close();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_model->columnCount(), 0);
    QCOMPARE(m_view->verticalHeader()->count(), 0);
    QCOMPARE(second.rowCount(), 0);
    QVERIFY(m_db.reopen());

    auto fresh = m_db.query("SELECT * FROM qso WHERE id <= 3");
    // Attaching a new set resets once; destroying that set resets again and detaches it, leaving
    // recordSet null.
    m_model->setRecordSet(fresh.get());
    QCOMPARE(resets.count(), 2);
    QCOMPARE(m_view->verticalHeader()->count(), 3);
    fresh.reset();
    QCOMPARE(resets.count(), 3);
    QCOMPARE(m_model->recordSet(), nullptr);
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_view->verticalHeader()->count(), 0);
    QVERIFY(!m_model->index(0, 0).data().isValid());
}

// QTEST_MAIN creates a full application object, which the QTableView needs.
QTEST_MAIN(TestRecordSetModel)
#include "TestRecordSetModel.moc"
