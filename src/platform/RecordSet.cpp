/*
 * Holds the rows of a query, or rows appended in memory, in compact cell storage, with a current
 * position, a filter, a sort, a search and bookmarks over them. Cells are stored row by row at row
 * × columnCount + column. m_visible lists the row numbers shown in their order, and each position
 * indexes it. A set built from a statement can keep an open SQLite cursor and read its rows in
 * stages: recordCount reports the expected count from the start, and moves, lookups, filters,
 * sorts, finds and bookmarks read further rows on demand through fetchMore. Filter, sort, requery,
 * append and close bracket their changes with aboutToChange and changed.
 */
#include "RecordSet.h"

#include "Database.h"
#include "SqlValue.h"

#include <QTimeZone>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <limits>

namespace {

// A grid scrolling on reads this many rows beyond the one it asks for.
constexpr qint64 StageRows = 512;

// Each snapshot takes a number of its own, so a bookmark never finds a row of another.
quint64 nextSnapshot()
{
    // Atomic, so sets created on different threads still get distinct numbers.
    static std::atomic<quint64> counter{0};
    return ++counter;
}

QDateTime dateTimeOf(const QVariant& value)
{
    // Only text cells are read as dates: first with a time, then as a bare date at midnight.
    // Either result is marked UTC. Any other type or format gives an invalid QDateTime.
    if (value.typeId() != QMetaType::QString)
        return {};
    const QString text = value.toString();
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!dt.isValid())
        return {};
    dt.setTimeZone(QTimeZone::utc());
    return dt;
}

} // namespace

bool RecordSet::Record::isValid() const
{
    // close empties m_rowCount, so records taken before a close become invalid.
    return m_set && m_row >= 0 && m_row < m_set->m_rowCount;
}

QVariant RecordSet::Record::value(int column) const
{
    return isValid() ? m_set->cell(m_row, column) : QVariant();
}

QVariant RecordSet::Record::value(const QString& column) const
{
    return isValid() ? m_set->cell(m_row, m_set->columnIndex(column)) : QVariant();
}

QString RecordSet::Record::text(int column) const
{
    return isValid() ? m_set->cellText(m_row, column) : QString();
}

QString RecordSet::Record::text(const QString& column) const
{
    return isValid() ? m_set->cellText(m_row, m_set->columnIndex(column)) : QString();
}

bool RecordSet::Record::isNull(int column) const
{
    return !isValid() || m_set->cellIsNull(m_row, column);
}

bool RecordSet::Record::isNull(const QString& column) const
{
    return !isValid() || m_set->cellIsNull(m_row, m_set->columnIndex(column));
}

QDateTime RecordSet::Record::dateTime(int column) const
{
    return dateTimeOf(value(column));
}

QDateTime RecordSet::Record::dateTime(const QString& column) const
{
    return dateTimeOf(value(column));
}

// An in-memory set starts with no rows and no statement, so requery refuses it and rows come only
// through appendRecord.
RecordSet::RecordSet(const QStringList& columns, QObject* parent)
    : QObject(parent)
    , m_open(true)
    , m_columns(columns)
    , m_snapshot(nextSnapshot())
{
}

RecordSet::RecordSet(Database* database, const QString& sql, const QVariantList& params,
                     QStringList columns, CompactRows cells, qint64 rowCount)
    : m_database(database)
    , m_sql(sql)
    , m_params(params)
    , m_open(true)
    , m_columns(std::move(columns))
    , m_cells(std::move(cells))
    , m_rowCount(rowCount)
    , m_queriedRows(rowCount)
    , m_snapshot(nextSnapshot())
{
    // The rows read so far get their initial order here.
    rebuildVisible();
}

RecordSet::~RecordSet()
{
    // The cursor is finalized while m_database is still set, so the database's count of staged
    // sets is lowered.
    dropCursor();
    if (m_database)
        m_database->detach(this);
}

bool RecordSet::isOpen() const
{
    return m_open;
}

void RecordSet::close()
{
    // This runs even on a set that is already closed, so a cursor or database link left behind is
    // still released.
    dropCursor();
    if (m_database) {
        m_database->detach(this);
        m_database = nullptr;
    }
    if (!m_open)
        return;
    emit aboutToChange();
    m_open = false;
    m_countNoticeDue = false;
    m_columns.clear();
    m_cells.clear();
    m_rowCount = 0;
    m_queriedRows = 0;
    m_visible = {};
    m_positionOfRow = {};
    m_position = 0;
    // A fresh snapshot number makes every bookmark taken before the close fail.
    m_snapshot = nextSnapshot();
    emit changed();
}

QString RecordSet::lastError() const
{
    return m_lastError;
}

int RecordSet::columnCount() const
{
    return int(m_columns.size());
}

QString RecordSet::columnName(int column) const
{
    return m_columns.value(column);
}

QStringList RecordSet::columnNames() const
{
    return m_columns;
}

int RecordSet::columnIndex(const QString& name) const
{
    // An exact match is tried first, then the first match that ignores case. For example, with
    // columns "Call" and "CALL", asking for "call" gives 0. Without any match the result is -1,
    // which makes every cell read return null.
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c) == name)
            return c;
    }
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

qint64 RecordSet::recordCount() const
{
    // Rows not read yet count: the set's size is known from the start.
    if (m_cursor || m_countNoticeDue)
        return m_expectedRows;
    return qint64(m_visible.size());
}

bool RecordSet::bof() const
{
    // Position -1 is before the first row; an empty set is at both ends at once.
    return m_visible.empty() || m_position < 0;
}

bool RecordSet::eof() const
{
    // Position recordCount is past the last row; while rows are still unread it can lie beyond
    // m_visible.
    return m_visible.empty() || m_position >= recordCount();
}

bool RecordSet::hasCurrent() const
{
    return m_position >= 0 && m_position < recordCount();
}

qint64 RecordSet::absolutePosition() const
{
    return hasCurrent() ? m_position : -1;
}

bool RecordSet::setAbsolutePosition(qint64 position)
{
    if (position < 0 || position >= recordCount())
        return false;
    // The read can end short of the counted rows, for example on a failed step, so the row must be
    // checked again after it.
    fetchUpTo(position + 1);
    if (position >= qint64(m_visible.size()))
        return false;
    m_position = position;
    return true;
}

bool RecordSet::moveFirst()
{
    m_position = 0;
    return hasCurrent();
}

bool RecordSet::moveLast()
{
    // The read must finish first so the count is final. On an empty set the position becomes -1.
    fetchAll();
    m_position = recordCount() - 1;
    return hasCurrent();
}

bool RecordSet::moveNext()
{
    return move(1);
}

bool RecordSet::movePrevious()
{
    return move(-1);
}

bool RecordSet::move(qint64 offset)
{
    // Clamped to [-1, recordCount]. For example, 10 rows at position 9 with move(5) give 10, which
    // is eof. If the new position lies beyond the rows read, the read goes StageRows past it: with
    // 100 rows read and position 100, up to 613.
    m_position = std::clamp(m_position + offset, qint64(-1), recordCount());
    if (m_position >= qint64(m_visible.size()) && m_position < recordCount())
        fetchUpTo(m_position + 1 + StageRows);
    return hasCurrent();
}

RecordSet::Record RecordSet::record() const
{
    return Record(this, currentRow());
}

RecordSet::Record RecordSet::recordAt(qint64 position) const
{
    // This is const, yet it may read more rows, because fetchUpTo changes only what the set holds.
    if (position < 0 || position >= recordCount())
        return {};
    if (position >= qint64(m_visible.size()))
        fetchUpTo(position + 1 + StageRows);
    if (position >= qint64(m_visible.size()))
        return {};
    return Record(this, m_visible[size_t(position)]);
}

QVariant RecordSet::value(int column) const
{
    return record().value(column);
}

QVariant RecordSet::value(const QString& column) const
{
    return record().value(column);
}

QString RecordSet::text(int column) const
{
    return record().text(column);
}

QString RecordSet::text(const QString& column) const
{
    return record().text(column);
}

bool RecordSet::isNull(int column) const
{
    return record().isNull(column);
}

bool RecordSet::isNull(const QString& column) const
{
    return record().isNull(column);
}

QDateTime RecordSet::dateTime(int column) const
{
    return record().dateTime(column);
}

QDateTime RecordSet::dateTime(const QString& column) const
{
    return record().dateTime(column);
}

void RecordSet::setFilter(Predicate filter)
{
    // A closed set ignores this, and after any filter change the position returns to 0 through
    // rebuildVisible.
    if (!m_open)
        return;
    // A view needs every row; showing them all again needs none read.
    if (filter)
        fetchAll();
    emit aboutToChange();
    m_filter = std::move(filter);
    rebuildVisible();
    emit changed();
}

void RecordSet::clearFilter()
{
    setFilter({});
}

bool RecordSet::hasFilter() const
{
    return bool(m_filter);
}

bool RecordSet::setSort(const QList<SortKey>& keys)
{
    if (!m_open) {
        m_lastError = QStringLiteral("The record set is closed");
        return false;
    }
    // Every key is checked before anything changes, so a bad key leaves the order, the rows and
    // the position as they were.
    for (const SortKey& key : keys) {
        if (columnIndex(key.column) < 0) {
            m_lastError = QStringLiteral("There is no column %1 to sort by").arg(key.column);
            return false;
        }
    }
    if (!keys.isEmpty())
        fetchAll();
    emit aboutToChange();
    m_sort = keys;
    rebuildVisible();
    m_lastError.clear();
    emit changed();
    return true;
}

void RecordSet::clearSort()
{
    setSort({});
}

QList<RecordSet::SortKey> RecordSet::sort() const
{
    return m_sort;
}

bool RecordSet::find(const Predicate& match, Direction direction, qint64 skip)
{
    fetchAll();
    const qint64 count = recordCount();
    if (direction == Direction::Forward) {
        // With skip 0 the current row is tested too; with skip 1 the search starts at the next
        // one. A failed forward search leaves the position at eof, and a failed backward search
        // leaves it at bof (-1).
        for (qint64 p = std::max(m_position + skip, qint64(0)); p < count; ++p) {
            if (match(Record(this, m_visible[size_t(p)]))) {
                m_position = p;
                return true;
            }
        }
        m_position = count;
        return false;
    }
    // Starting past the end is capped at the last row; from position -1 nothing is tested.
    for (qint64 p = std::min(m_position - skip, count - 1); p >= 0; --p) {
        if (match(Record(this, m_visible[size_t(p)]))) {
            m_position = p;
            return true;
        }
    }
    m_position = -1;
    return false;
}

RecordSet::Bookmark RecordSet::bookmark() const
{
    if (!hasCurrent())
        return {};
    // A bookmark names the stored row, not its position, so it still works after a filter or sort
    // change. Only a new snapshot (requery or close) voids it.
    return Bookmark{currentRow(), m_snapshot};
}

bool RecordSet::setBookmark(const Bookmark& bookmark)
{
    fetchAll();
    if (!m_open || bookmark.snapshot != m_snapshot || bookmark.row < 0 || bookmark.row >= m_rowCount)
        return false;
    // A reverse index from row to position, with -1 for rows the filter hides. Every change to
    // m_visible empties it, so it is rebuilt here on first use afterwards.
    if (m_positionOfRow.empty()) {
        m_positionOfRow.assign(size_t(m_rowCount), -1);
        for (size_t p = 0; p < m_visible.size(); ++p)
            m_positionOfRow[size_t(m_visible[p])] = qint64(p);
    }
    const qint64 position = m_positionOfRow[size_t(bookmark.row)];
    if (position < 0)
        return false;
    m_position = position;
    return true;
}

bool RecordSet::requery()
{
    if (!m_open) {
        m_lastError = QStringLiteral("The record set is closed");
        return false;
    }
    if (!m_database) {
        m_lastError = QStringLiteral("An in-memory record set has no statement to run again");
        return false;
    }
    // The statement runs before anything is touched, so a failure leaves the old rows, position
    // and bookmarks in place. With a count statement, only the first rows are read and a cursor
    // stays open for the rest.
    Database::Rows rows;
    sqlite3_stmt* cursor = nullptr;
    qint64 expected = 0;
    if (!m_countSql.isEmpty()) {
        if (!m_database->beginStages(m_sql, m_params, m_countSql, m_firstRows, rows, cursor, expected)) {
            m_lastError = m_database->lastError();
            return false;
        }
    } else if (!m_database->fetch(m_sql, m_params, rows)) {
        m_lastError = m_database->lastError();
        return false;
    }
    emit aboutToChange();
    // The old cursor goes only once the new statement has succeeded.
    dropCursor();
    m_columns = std::move(rows.columns);
    m_cells = std::move(rows.cells);
    m_rowCount = rows.count;
    m_queriedRows = rows.count;
    m_snapshot = nextSnapshot();
    m_countNoticeDue = false;
    adoptCursor(cursor, expected);
    // A view or an order needs every row.
    if (m_filter || !m_sort.isEmpty())
        fetchAll();
    rebuildVisible();
    m_lastError.clear();
    emit changed();
    return true;
}

bool RecordSet::appendRecord(const QVariantList& values)
{
    if (!m_open) {
        m_lastError = QStringLiteral("The record set is closed");
        return false;
    }
    // Reading everything first makes the new row number follow every row of the statement.
    fetchAll();
    if (values.size() != m_columns.size()) {
        m_lastError = QStringLiteral("A record of %1 columns needs %1 values, not %2")
                          .arg(m_columns.size())
                          .arg(values.size());
        return false;
    }
    QVariantList stored;
    stored.reserve(values.size());
    // Every value is normalized before any is stored, so a value of an unstorable type leaves the
    // set unchanged.
    for (const QVariant& value : values) {
        bool ok = false;
        stored.append(SqlValue::normalized(value, &ok));
        if (!ok) {
            m_lastError = QStringLiteral("A value of type %1 cannot be stored").arg(QString::fromLatin1(value.typeName()));
            return false;
        }
    }

    emit aboutToChange();
    for (const QVariant& value : std::as_const(stored))
        m_cells.appendValue(value);
    const qint64 row = m_rowCount++;
    // The new row changes positions, so the reverse index must be rebuilt.
    m_positionOfRow = {};
    if (!m_filter || m_filter(Record(this, row))) {
        // Without a sort, the row goes where the statement's own order puts it. upper_bound places
        // it after equal rows, and with no keys at all it goes at the end. The position moves to
        // it only when the filter shows it.
        const auto keys = m_sort.isEmpty() ? resolved(m_statementOrder) : resolvedSort();
        const auto at = std::upper_bound(m_visible.begin(), m_visible.end(), row,
                                         [&](qint64 a, qint64 b) { return lessThan(a, b, keys); });
        m_position = qint64(at - m_visible.begin());
        m_visible.insert(at, row);
    }
    m_lastError.clear();
    emit changed();
    return true;
}

QVariant RecordSet::cell(qint64 row, int column) const
{
    if (column < 0 || column >= m_columns.size() || row < 0 || row >= m_rowCount)
        return {};
    // For example, with 3 columns, row 2 column 1 is cell 7.
    return m_cells.value(row * m_columns.size() + column);
}

QString RecordSet::cellText(qint64 row, int column) const
{
    if (column < 0 || column >= m_columns.size() || row < 0 || row >= m_rowCount)
        return {};
    return m_cells.text(row * m_columns.size() + column);
}

bool RecordSet::cellIsNull(qint64 row, int column) const
{
    if (column < 0 || column >= m_columns.size() || row < 0 || row >= m_rowCount)
        return true;
    return m_cells.kind(row * m_columns.size() + column) == CompactRows::Kind::Null;
}

void RecordSet::rebuildVisible()
{
    m_visible.clear();
    m_visible.reserve(size_t(m_rowCount));
    for (qint64 row = 0; row < m_rowCount; ++row) {
        if (!m_filter || m_filter(Record(this, row)))
            m_visible.push_back(row);
    }
    // Rows appended after the statement ran stand at the end until put in its order.
    const auto keys = !m_sort.isEmpty() || m_rowCount == m_queriedRows ? resolvedSort() : resolved(m_statementOrder);
    if (!keys.empty()) {
        // Each value is read once for the sort rather than at each of its comparisons; the
        // key columns' values live only as long as the sort.
        std::vector<std::vector<QVariant>> keyValues(keys.size());
        std::vector<std::vector<SqlValue::OrderKey>> orderKeys(keys.size());
        for (size_t k = 0; k < keys.size(); ++k) {
            keyValues[k].reserve(size_t(m_rowCount));
            for (qint64 row = 0; row < m_rowCount; ++row)
                keyValues[k].push_back(cell(row, keys[k].first));
            orderKeys[k].reserve(size_t(m_rowCount));
            for (const QVariant& value : keyValues[k])
                orderKeys[k].push_back(SqlValue::orderKey(value));
        }
        // Being stable, this keeps the read order among rows whose keys are all equal.
        std::stable_sort(m_visible.begin(), m_visible.end(), [&](qint64 a, qint64 b) {
            for (size_t k = 0; k < keys.size(); ++k) {
                const int order = SqlValue::compare(orderKeys[k][size_t(a)], orderKeys[k][size_t(b)]);
                if (order != 0)
                    return keys[k].second ? order < 0 : order > 0;
            }
            return false;
        });
    }
    m_positionOfRow = {};
    m_position = 0;
}

bool RecordSet::lessThan(qint64 a, qint64 b, const std::vector<std::pair<int, bool>>& keys) const
{
    // This gives the same order as rebuildVisible's sort but reads the cells at each comparison,
    // which suits placing a single row.
    for (const auto& [column, ascending] : keys) {
        const int order = SqlValue::compare(cell(a, column), cell(b, column));
        if (order != 0)
            return ascending ? order < 0 : order > 0;
    }
    return false;
}

void RecordSet::setStatementOrder(const QList<SortKey>& keys)
{
    m_statementOrder = keys;
}

std::vector<std::pair<int, bool>> RecordSet::resolvedSort() const
{
    return resolved(m_sort);
}

std::vector<std::pair<int, bool>> RecordSet::resolved(const QList<SortKey>& sort) const
{
    // By name each time: a requery may bring the columns in another order, or without one.
    std::vector<std::pair<int, bool>> keys;
    for (const SortKey& key : sort) {
        const int column = columnIndex(key.column);
        // Keys naming a column the set lacks are dropped, so sorting goes on by the rest.
        if (column >= 0)
            keys.emplace_back(column, key.ascending);
    }
    return keys;
}

void RecordSet::detachFromDatabase()
{
    // Cleared first, so close neither calls back into the database nor changes its staged count.
    m_database = nullptr;
    close();
}

qint64 RecordSet::currentRow() const
{
    // A position within the counted rows but past the rows read has no row yet.
    return hasCurrent() && m_position < qint64(m_visible.size()) ? m_visible[size_t(m_position)] : -1;
}

void RecordSet::adoptCursor(sqlite3_stmt* cursor, qint64 expectedRows)
{
    m_cursor = cursor;
    m_expectedRows = expectedRows;
    // The database counts the sets holding an open cursor; dropCursor lowers the count again, so
    // the two must stay paired.
    if (m_cursor && m_database)
        ++m_database->m_stagedSets;
}

void RecordSet::fetchAll()
{
    fetchMore(std::numeric_limits<qint64>::max());
}

void RecordSet::fetchUpTo(qint64 rows) const
{
    // Reading on changes what the set holds, not what it shows.
    const_cast<RecordSet*>(this)->fetchMore(rows);
}

void RecordSet::fetchMore(qint64 rows)
{
    // There is nothing to do without a cursor or when enough rows are held. Without the database,
    // the cursor is finalized and the rows read stay.
    if (!m_cursor || rows <= m_rowCount)
        return;
    if (!m_database) {
        dropCursor();
        return;
    }
    // A long read gets room for the rows it will bring at once, in the measure of those read
    // so far; a grid's few rows more grow the storage as usual.
    const qint64 target = std::min(rows, m_expectedRows);
    // For example, with 1000 rows read in 40000 bytes and a target of 5000, room is reserved for
    // 5000 × columns cells in 200000 bytes. This happens only when more than 2048 rows are still
    // to come.
    if (m_rowCount > 0 && target - m_rowCount > 4 * StageRows) {
        m_cells.reserve(target * m_columns.size(), m_cells.byteCount() / m_rowCount * target);
        m_visible.reserve(size_t(target));
    }
    qint64 added = 0;
    bool done = false;
    // New rows join the view in read order, unfiltered and unsorted. This holds because filters
    // and sorts read every row before they take effect.
    const bool ok = m_database->stepRows(m_cursor, m_cells, rows - m_rowCount, added, done);
    for (qint64 row = m_rowCount; row < m_rowCount + added; ++row)
        m_visible.push_back(row);
    m_rowCount += added;
    m_queriedRows += added;
    m_positionOfRow = {};
    // A failed step keeps the rows already read and records the error.
    if (!ok)
        m_lastError = m_database->lastError();
    if (done)
        finishStages();
}

void RecordSet::dropCursor()
{
    if (!m_cursor)
        return;
    sqlite3_finalize(m_cursor);
    m_cursor = nullptr;
    if (m_database)
        --m_database->m_stagedSets;
}

void RecordSet::finishStages()
{
    dropCursor();
    // When the count matches, nothing needs to be reported.
    if (m_rowCount == m_expectedRows)
        return;
    // The statement gave another number of rows than it counted (it failed on the way): the
    // grid hears of it after the call that read them, never inside one.
    m_countNoticeDue = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // close and requery clear the flag, so a notice queued before them does nothing.
            if (!m_countNoticeDue)
                return;
            emit aboutToChange();
            m_countNoticeDue = false;
            // The count can shrink to the rows actually read, so the position is pulled back to no
            // further than eof.
            m_position = std::min(m_position, recordCount());
            emit changed();
        },
        Qt::QueuedConnection);
}
