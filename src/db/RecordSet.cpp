#include "RecordSet.h"

#include "Database.h"
#include "PlatformText.h"
#include "SqlValue.h"

#include <QTimeZone>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <limits>

namespace {

// A grid scrolling on reads this many rows beyond the one it asks for.
constexpr qint64 StageRows = 512;

// A window reads pages of this many rows and holds the most recently used few.
constexpr qint64 WindowBlock = 256;
constexpr size_t HeldBlocks = 8;

QString quotedColumn(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Each snapshot takes a number of its own, so a bookmark never finds a row of another.
quint64 nextSnapshot()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
}

QDateTime dateTimeOf(const QVariant& value)
{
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

struct RecordSet::Window {
    WindowedQuery query;
    QList<SortKey> order; // in force: an order chosen, then the statement's
    QString view;         // a condition of a view, with its values
    QVariantList viewParams;
    qint64 count = 0;
    struct Block {
        qint64 number = -1;
        quint64 used = 0;
        CompactRows cells;
        qint64 rows = 0;
    };
    std::vector<Block> blocks;
    quint64 reads = 0;
    // Left open after a page read forward, so that the next page goes on from it rather than
    // walking the rows before it again; dropped before any change of the connection.
    sqlite3_stmt* cursor = nullptr;
    qint64 cursorAt = 0;
    // The same for pages read from the end, in the reversed order, so that a walk backwards
    // reads each row once too; reverseAt counts the rows after the next one it gives.
    sqlite3_stmt* reverseCursor = nullptr;
    qint64 reverseAt = 0;
};

bool RecordSet::Record::isValid() const
{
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
    rebuildVisible();
}

RecordSet::RecordSet(Database* database, const WindowedQuery& query)
    : m_database(database)
    , m_open(true)
    , m_snapshot(nextSnapshot())
    , m_window(std::make_unique<Window>())
{
    m_window->query = query;
    m_window->order = query.order;
}

RecordSet::~RecordSet()
{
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
    m_snapshot = nextSnapshot();
    m_window.reset();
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
    if (m_window)
        return m_window->count;
    // Rows not read yet count: the set's size is known from the start.
    if (m_cursor || m_countNoticeDue)
        return m_expectedRows;
    return qint64(m_visible.size());
}

bool RecordSet::bof() const
{
    return recordCount() == 0 || m_position < 0;
}

bool RecordSet::eof() const
{
    return recordCount() == 0 || m_position >= recordCount();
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
    if (m_window) {
        m_position = position;
        return true;
    }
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
    m_position = std::clamp(m_position + offset, qint64(-1), recordCount());
    if (!m_window && m_position >= qint64(m_visible.size()) && m_position < recordCount())
        fetchUpTo(m_position + 1 + StageRows);
    return hasCurrent();
}

RecordSet::Record RecordSet::record() const
{
    return Record(this, currentRow());
}

RecordSet::Record RecordSet::recordAt(qint64 position) const
{
    if (position < 0 || position >= recordCount())
        return {};
    if (m_window)
        return Record(this, position);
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
    if (!m_open)
        return;
    if (m_window && !filter) {
        setCondition({});
        return;
    }
    if (m_window && !leaveWindow())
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
    return bool(m_filter) || (m_window && !m_window->view.isEmpty());
}

bool RecordSet::setSort(const QList<SortKey>& keys)
{
    if (!m_open) {
        m_lastError = PlatformText("The record set is closed");
        return false;
    }
    for (const SortKey& key : keys) {
        if (columnIndex(key.column) < 0) {
            m_lastError = PlatformText("There is no column %1 to sort by").arg(key.column);
            return false;
        }
    }
    if (m_window) {
        emit aboutToChange();
        m_sort = keys;
        m_window->order = windowOrder(keys);
        resetWindow();
        m_lastError.clear();
        emit changed();
        return true;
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
    if (m_window) {
        // Row by row through the pages, each read once going forward.
        const qint64 step = direction == Direction::Forward ? 1 : -1;
        for (qint64 p = direction == Direction::Forward ? std::max(m_position + skip, qint64(0))
                                                         : std::min(m_position - skip, count - 1);
             p >= 0 && p < count; p += step) {
            if (match(Record(this, p))) {
                m_position = p;
                return true;
            }
        }
        m_position = direction == Direction::Forward ? count : -1;
        return false;
    }
    if (direction == Direction::Forward) {
        for (qint64 p = std::max(m_position + skip, qint64(0)); p < count; ++p) {
            if (match(Record(this, m_visible[size_t(p)]))) {
                m_position = p;
                return true;
            }
        }
        m_position = count;
        return false;
    }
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
    if (m_window) {
        // By key, so that it names its row through a change of order or view.
        const Record row = record();
        return Bookmark{row.value(m_window->order.last().column).toLongLong(), m_snapshot};
    }
    return Bookmark{currentRow(), m_snapshot};
}

bool RecordSet::setBookmark(const Bookmark& bookmark)
{
    if (m_window)
        return m_open && bookmark.snapshot == m_snapshot && bookmark.row >= 0 && moveToKey(bookmark.row);
    fetchAll();
    if (!m_open || bookmark.snapshot != m_snapshot || bookmark.row < 0 || bookmark.row >= m_rowCount)
        return false;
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
        m_lastError = PlatformText("The record set is closed");
        return false;
    }
    if (!m_database) {
        m_lastError = PlatformText("An in-memory record set has no statement to run again");
        return false;
    }
    if (m_window) {
        qint64 count = 0;
        if (!countWindow(count)) {
            m_lastError = m_database->lastError();
            return false;
        }
        emit aboutToChange();
        m_window->count = count;
        m_rowCount = count;
        m_snapshot = nextSnapshot();
        resetWindow();
        m_lastError.clear();
        emit changed();
        return true;
    }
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

bool RecordSet::appendRecord(const QVariantList& values, AppendedRow current)
{
    if (!m_open) {
        m_lastError = PlatformText("The record set is closed");
        return false;
    }
    if (m_window)
        return appendToWindow(values, current);
    fetchAll();
    if (values.size() != m_columns.size()) {
        m_lastError = PlatformText("A record of %1 columns needs %1 values, not %2")
                          .arg(m_columns.size())
                          .arg(values.size());
        return false;
    }
    QVariantList stored;
    stored.reserve(values.size());
    for (const QVariant& value : values) {
        bool ok = false;
        stored.append(SqlValue::normalized(value, &ok));
        if (!ok) {
            m_lastError = PlatformText("A value of type %1 cannot be stored").arg(QString::fromLatin1(value.typeName()));
            return false;
        }
    }

    emit aboutToChange();
    for (const QVariant& value : std::as_const(stored))
        m_cells.appendValue(value);
    const qint64 row = m_rowCount++;
    m_positionOfRow = {};
    if (!m_filter || m_filter(Record(this, row))) {
        const auto keys = m_sort.isEmpty() ? resolved(m_statementOrder) : resolvedSort();
        const auto at = std::upper_bound(m_visible.begin(), m_visible.end(), row,
                                         [&](qint64 a, qint64 b) { return lessThan(a, b, keys); });
        m_position = qint64(at - m_visible.begin());
        m_visible.insert(at, row);
    }
    if (current == AppendedRow::FirstCurrent)
        m_position = 0;
    m_lastError.clear();
    emit changed();
    return true;
}

QVariant RecordSet::cell(qint64 row, int column) const
{
    if (column < 0 || column >= m_columns.size() || row < 0 || row >= m_rowCount)
        return {};
    if (m_window) {
        qint64 at = 0;
        const CompactRows* cells = windowRow(row, at);
        return cells ? cells->value(at + column) : QVariant();
    }
    return m_cells.value(row * m_columns.size() + column);
}

QString RecordSet::cellText(qint64 row, int column) const
{
    if (column < 0 || column >= m_columns.size() || row < 0 || row >= m_rowCount)
        return {};
    if (m_window) {
        qint64 at = 0;
        const CompactRows* cells = windowRow(row, at);
        return cells ? cells->text(at + column) : QString();
    }
    return m_cells.text(row * m_columns.size() + column);
}

bool RecordSet::cellIsNull(qint64 row, int column) const
{
    if (column < 0 || column >= m_columns.size() || row < 0 || row >= m_rowCount)
        return true;
    if (m_window) {
        qint64 at = 0;
        const CompactRows* cells = windowRow(row, at);
        return !cells || cells->kind(at + column) == CompactRows::Kind::Null;
    }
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
        if (column >= 0)
            keys.emplace_back(column, key.ascending);
    }
    return keys;
}

void RecordSet::detachFromDatabase()
{
    m_database = nullptr;
    close();
}

qint64 RecordSet::currentRow() const
{
    if (m_window)
        return hasCurrent() ? m_position : -1;
    return hasCurrent() && m_position < qint64(m_visible.size()) ? m_visible[size_t(m_position)] : -1;
}

void RecordSet::adoptCursor(sqlite3_stmt* cursor, qint64 expectedRows)
{
    m_cursor = cursor;
    m_expectedRows = expectedRows;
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
    if (!m_cursor || rows <= m_rowCount)
        return;
    if (!m_database) {
        dropCursor();
        return;
    }
    // A long read gets room for the rows it will bring at once, in the measure of those read
    // so far; a grid's few rows more grow the storage as usual.
    const qint64 target = std::min(rows, m_expectedRows);
    if (m_rowCount > 0 && target - m_rowCount > 4 * StageRows) {
        m_cells.reserve(target * m_columns.size(), m_cells.byteCount() / m_rowCount * target);
        m_visible.reserve(size_t(target));
    }
    qint64 added = 0;
    bool done = false;
    const bool ok = m_database->stepRows(m_cursor, m_cells, rows - m_rowCount, added, done);
    for (qint64 row = m_rowCount; row < m_rowCount + added; ++row)
        m_visible.push_back(row);
    m_rowCount += added;
    m_queriedRows += added;
    m_positionOfRow = {};
    if (!ok)
        m_lastError = m_database->lastError();
    if (done)
        finishStages();
}

void RecordSet::dropCursor()
{
    dropWindowCursor();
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
    if (m_rowCount == m_expectedRows)
        return;
    // The statement gave another number of rows than it counted (it failed on the way): the
    // grid hears of it after the call that read them, never inside one.
    m_countNoticeDue = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_countNoticeDue)
                return;
            emit aboutToChange();
            m_countNoticeDue = false;
            m_position = std::min(m_position, recordCount());
            emit changed();
        },
        Qt::QueuedConnection);
}

QList<RecordSet::SortKey> RecordSet::windowOrder(const QList<SortKey>& keys) const
{
    const QList<SortKey>& statement = m_window->query.order;
    if (keys.isEmpty())
        return statement;
    // Rows equal by the chosen keys come in the statement's order, turned the way of the first
    // key, so that one index serves the whole order in both directions.
    QList<SortKey> order = keys;
    const auto has = [&order](const QString& column) {
        return std::any_of(order.begin(), order.end(),
                           [&](const SortKey& key) { return key.column.compare(column, Qt::CaseInsensitive) == 0; });
    };
    const QString& unique = statement.last().column;
    for (const SortKey& key : statement) {
        if (has(unique))
            break;
        if (!has(key.column))
            order.append({key.column, keys.first().ascending});
    }
    return order;
}

QString RecordSet::windowCondition() const
{
    const QString& base = m_window->query.condition;
    const QString& view = m_window->view;
    if (base.isEmpty())
        return view;
    if (view.isEmpty())
        return base;
    return QLatin1Char('(') + base + QStringLiteral(") AND (") + view + QLatin1Char(')');
}

QVariantList RecordSet::windowParams() const
{
    return m_window->query.params + m_window->viewParams;
}

QString RecordSet::windowSql(bool reversed) const
{
    QStringList terms;
    for (const SortKey& key : std::as_const(m_window->order))
        terms << quotedColumn(key.column) + (key.ascending != reversed ? QString() : QStringLiteral(" DESC"));
    const QString condition = windowCondition();
    return QStringLiteral("SELECT ") + m_window->query.columns + QStringLiteral(" FROM ") + m_window->query.table
         + (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition) + QStringLiteral(" ORDER BY ")
         + terms.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT ? OFFSET ?");
}

bool RecordSet::countWindow(qint64& count)
{
    const QString condition = windowCondition();
    Database::Rows rows;
    if (!m_database->fetch(QStringLiteral("SELECT COUNT(*) FROM ") + m_window->query.table
                               + (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition),
                           windowParams(), rows))
        return false;
    count = rows.count == 1 ? rows.cells.value(0).toLongLong() : 0;
    return true;
}

bool RecordSet::openWindow()
{
    if (m_window->query.order.isEmpty()) {
        m_lastError = PlatformText("A windowed query needs an order that ends in a unique column");
        m_database->fail(m_lastError);
        return false;
    }
    // The columns as the statement names them, from the statement itself.
    sqlite3_stmt* statement = nullptr;
    if (!m_database->openCursor(windowSql(false), windowParams() << 0 << 0, &statement))
        return false;
    m_columns.clear();
    for (int c = 0; c < sqlite3_column_count(statement); ++c)
        m_columns << QString::fromUtf8(sqlite3_column_name(statement, c));
    sqlite3_finalize(statement);
    qint64 count = 0;
    if (!countWindow(count))
        return false;
    m_window->count = count;
    m_rowCount = count;
    m_queriedRows = count;
    m_position = 0;
    return true;
}

void RecordSet::resetWindow()
{
    dropWindowCursor();
    m_window->blocks.clear();
    m_positionOfRow = {};
    m_position = 0;
}

void RecordSet::dropWindowCursor() const
{
    if (!m_window)
        return;
    for (sqlite3_stmt** cursor : {&m_window->cursor, &m_window->reverseCursor}) {
        if (!*cursor)
            continue;
        sqlite3_finalize(*cursor);
        *cursor = nullptr;
        if (m_database)
            --m_database->m_stagedSets;
    }
}

void RecordSet::dropWindowCursor(sqlite3_stmt*& cursor) const
{
    if (!cursor)
        return;
    sqlite3_finalize(cursor);
    cursor = nullptr;
    if (m_database)
        --m_database->m_stagedSets;
}

bool RecordSet::readWindowBlock(qint64 number, CompactRows& cells, qint64& rows) const
{
    Window& window = *m_window;
    rows = 0;
    if (!m_database)
        return false;
    const qint64 first = number * WindowBlock;
    const qint64 size = std::min<qint64>(WindowBlock, window.count - first);
    if (size <= 0)
        return true;
    bool done = false;
    if (window.cursor && window.cursorAt == first) {
        const bool ok = m_database->stepRows(window.cursor, cells, size, rows, done);
        window.cursorAt += rows;
        if (done || !ok)
            dropWindowCursor(window.cursor);
        return ok;
    }
    // A walk goes on with the statement it is reading, whichever end is nearer; a jump reads
    // from the nearer end, as the engine walks the rows before an offset one by one.
    const qint64 after = window.count - (first + size);
    const bool goesOnBack = window.reverseCursor && window.reverseAt == after;
    if (goesOnBack || first > after) {
        if (!goesOnBack) {
            dropWindowCursor(window.reverseCursor);
            if (!m_database->openCursor(windowSql(true), windowParams() << -1 << after, &window.reverseCursor))
                return false;
            ++m_database->m_stagedSets;
            window.reverseAt = after;
        }
        CompactRows read;
        qint64 count = 0;
        const bool ok = m_database->stepRows(window.reverseCursor, read, size, count, done);
        window.reverseAt += count;
        if (done || !ok)
            dropWindowCursor(window.reverseCursor);
        if (!ok)
            return false;
        const int columns = int(m_columns.size());
        cells.reserve(read.cellCount(), read.byteCount());
        for (qint64 row = count - 1; row >= 0; --row) {
            for (int c = 0; c < columns; ++c)
                cells.appendCell(read, row * columns + c);
        }
        rows = count;
        return true;
    }
    dropWindowCursor(window.cursor);
    sqlite3_stmt* statement = nullptr;
    if (!m_database->openCursor(windowSql(false), windowParams() << -1 << first, &statement))
        return false;
    const bool ok = m_database->stepRows(statement, cells, size, rows, done);
    if (done || !ok) {
        sqlite3_finalize(statement);
        return ok;
    }
    window.cursor = statement;
    window.cursorAt = first + rows;
    ++m_database->m_stagedSets;
    return true;
}

const CompactRows* RecordSet::windowRow(qint64 position, qint64& cell) const
{
    Window& window = *m_window;
    const qint64 number = position / WindowBlock;
    Window::Block* found = nullptr;
    for (Window::Block& block : window.blocks) {
        if (block.number == number) {
            found = &block;
            break;
        }
    }
    if (!found) {
        Window::Block fresh;
        fresh.number = number;
        // A page that cannot be read stays empty until the set is read again, rather than
        // being asked for at every paint.
        if (!readWindowBlock(number, fresh.cells, fresh.rows)) {
            fresh.cells.clear();
            fresh.rows = 0;
            const_cast<RecordSet*>(this)->m_lastError = m_database ? m_database->lastError() : QString();
        }
        if (window.blocks.size() < HeldBlocks) {
            window.blocks.push_back(std::move(fresh));
            found = &window.blocks.back();
        } else {
            found = &*std::min_element(window.blocks.begin(), window.blocks.end(),
                                       [](const Window::Block& a, const Window::Block& b) { return a.used < b.used; });
            *found = std::move(fresh);
        }
    }
    found->used = ++window.reads;
    const qint64 within = position % WindowBlock;
    if (within >= found->rows)
        return nullptr;
    cell = within * m_columns.size();
    return &found->cells;
}

qint64 RecordSet::rowsHeld() const
{
    if (!m_window)
        return m_rowCount;
    qint64 held = 0;
    for (const Window::Block& block : m_window->blocks)
        held += block.rows;
    return held;
}

bool RecordSet::setCondition(const QString& condition, const QVariantList& params)
{
    if (!m_window || !m_open || !m_database) {
        m_lastError = PlatformText("Only a windowed record set takes a condition");
        return false;
    }
    const QString oldView = m_window->view;
    const QVariantList oldParams = m_window->viewParams;
    m_window->view = condition;
    m_window->viewParams = condition.isEmpty() ? QVariantList() : params;
    qint64 count = 0;
    if (!countWindow(count)) {
        m_window->view = oldView;
        m_window->viewParams = oldParams;
        m_lastError = m_database->lastError();
        return false;
    }
    emit aboutToChange();
    m_window->count = count;
    m_rowCount = count;
    resetWindow();
    m_lastError.clear();
    emit changed();
    return true;
}

qint64 RecordSet::positionOfKey(const QVariant& key)
{
    if (!m_window) {
        const int column = columnIndex(QStringLiteral("id"));
        for (qint64 p = 0; column >= 0 && p < recordCount(); ++p) {
            if (recordAt(p).value(column) == key)
                return p;
        }
        return -1;
    }
    if (!m_database || !m_open)
        return -1;
    const QList<SortKey>& order = m_window->order;
    // A row just saved or being edited is mostly among the first or the held pages: looked for
    // there before the rows before it are counted.
    const int keyColumn = columnIndex(order.last().column);
    if (keyColumn >= 0 && m_window->count > 0) {
        qint64 at = 0;
        windowRow(0, at);
        for (const Window::Block& block : m_window->blocks) {
            for (qint64 row = 0; row < block.rows; ++row) {
                const qint64 cell = row * m_columns.size() + keyColumn;
                const bool same = block.cells.kind(cell) == CompactRows::Kind::Integer
                                    ? key.canConvert<qint64>() && block.cells.value(cell).toLongLong() == key.toLongLong()
                                    : block.cells.value(cell) == key;
                if (same)
                    return block.number * WindowBlock + row;
            }
        }
    }
    const QString condition = windowCondition();
    QStringList columns;
    for (const SortKey& sortKey : order)
        columns << quotedColumn(sortKey.column);
    Database::Rows row;
    const QString where = (condition.isEmpty() ? QString() : QLatin1Char('(') + condition + QStringLiteral(") AND "))
                        + quotedColumn(order.last().column) + QStringLiteral(" = ?");
    if (!m_database->fetch(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                               + m_window->query.table + QStringLiteral(" WHERE ") + where,
                           windowParams() << key, row)
        || row.count != 1)
        return -1;
    // The rows before it in the order: equal in the keys before one and before it in that one,
    // nulls first going up and last going down, as the engine orders them. Each such part is
    // counted on its own, an equal prefix and one range of an index: an OR of them would make
    // the engine gather the id of every row counted, to drop doubles.
    const QString base = condition.isEmpty() ? QString() : QLatin1Char('(') + condition + QStringLiteral(") AND ");
    QStringList parts;
    QVariantList values;
    for (int i = 0; i < order.size(); ++i) {
        QStringList prefix;
        QVariantList prefixValues;
        for (int j = 0; j < i; ++j) {
            const QVariant value = row.cells.value(j);
            if (value.isNull()) {
                prefix << quotedColumn(order[j].column) + QStringLiteral(" IS NULL");
            } else {
                prefix << quotedColumn(order[j].column) + QStringLiteral(" = ?");
                prefixValues << value;
            }
        }
        const QString column = quotedColumn(order[i].column);
        const QVariant value = row.cells.value(i);
        QStringList ranges;
        QVariantList rangeValues;
        if (order[i].ascending) {
            if (!value.isNull()) {
                ranges << column + QStringLiteral(" < ?") << column + QStringLiteral(" IS NULL");
                rangeValues << value;
            }
        } else if (value.isNull()) {
            ranges << column + QStringLiteral(" IS NOT NULL");
        } else {
            ranges << column + QStringLiteral(" > ?");
            rangeValues << value;
        }
        for (int r = 0; r < ranges.size(); ++r) {
            parts << QStringLiteral("(SELECT COUNT(*) FROM ") + m_window->query.table + QStringLiteral(" WHERE ") + base
                         + (prefix + QStringList{ranges[r]}).join(QStringLiteral(" AND ")) + QLatin1Char(')');
            values += windowParams();
            values += prefixValues;
            if (r == 0)
                values += rangeValues;
        }
    }
    if (parts.isEmpty())
        return 0;
    Database::Rows counted;
    if (!m_database->fetch(QStringLiteral("SELECT ") + parts.join(QStringLiteral(" + ")), values, counted)
        || counted.count != 1)
        return -1;
    return counted.cells.value(0).toLongLong();
}

bool RecordSet::moveToKey(const QVariant& key)
{
    const qint64 position = positionOfKey(key);
    if (position < 0 || position >= recordCount())
        return false;
    m_position = position;
    return true;
}

bool RecordSet::appendToWindow(const QVariantList& values, AppendedRow current)
{
    if (values.size() != m_columns.size()) {
        m_lastError = PlatformText("A record of %1 columns needs %1 values, not %2")
                          .arg(m_columns.size())
                          .arg(values.size());
        return false;
    }
    qint64 count = 0;
    if (!m_database || !countWindow(count)) {
        m_lastError = m_database ? m_database->lastError() : PlatformText("The record set is closed");
        return false;
    }
    emit aboutToChange();
    m_window->count = count;
    m_rowCount = count;
    resetWindow();
    if (current == AppendedRow::FirstCurrent)
        m_position = 0;
    else if (const int key = columnIndex(m_window->query.order.last().column); key >= 0)
        moveToKey(values.at(key));
    m_lastError.clear();
    emit changed();
    return true;
}

bool RecordSet::leaveWindow()
{
    if (!m_window)
        return true;
    if (!m_database) {
        m_lastError = PlatformText("The record set is closed");
        return false;
    }
    const QString sql = windowSql(false);
    const QVariantList params = windowParams() << -1 << 0;
    Database::Rows rows;
    if (!m_database->fetch(sql, params, rows)) {
        m_lastError = m_database->lastError();
        return false;
    }
    emit aboutToChange();
    const qint64 position = m_position;
    dropWindowCursor();
    m_statementOrder = m_window->order;
    m_window.reset();
    m_sql = sql;
    m_params = params;
    m_columns = std::move(rows.columns);
    m_cells = std::move(rows.cells);
    m_rowCount = rows.count;
    m_queriedRows = rows.count;
    rebuildVisible();
    m_position = std::clamp(position, qint64(0), recordCount());
    emit changed();
    return true;
}
