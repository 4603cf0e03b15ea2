#include "RecordSetSnapshot.h"

#include "Database.h"
#include "SqlValue.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <algorithm>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(RecordSetSnapshot)
};
} // namespace

RecordSetSnapshot::RecordSetSnapshot(RecordSet& set)
    : RecordSetRows(set)
{
}

RecordSetSnapshot::RecordSetSnapshot(RecordSet& set, const QString& sql, const QVariantList& params,
                                     CompactRows cells, qint64 rowCount)
    : RecordSetRows(set)
    , m_sql(sql)
    , m_params(params)
    , m_cells(std::move(cells))
    , m_queriedRows(rowCount)
{
    m_rowCount = rowCount;
    rebuildVisible();
}

RecordSetSnapshot::~RecordSetSnapshot()
{
    dropStatements();
}

void RecordSetSnapshot::readInStages(const QString& countSql, qint64 firstRows, sqlite3_stmt* cursor,
                                     qint64 expectedRows)
{
    m_countSql = countSql;
    m_firstRows = firstRows;
    m_cursor = cursor;
    m_expectedRows = expectedRows;
    if (m_cursor && m_set.m_database)
        ++m_set.m_database->m_stagedSets;
}

void RecordSetSnapshot::clear()
{
    m_countNoticeDue = false;
    m_cells.clear();
    m_rowCount = 0;
    m_queriedRows = 0;
    m_visible = {};
    m_positionOfRow = {};
}

QVariant RecordSetSnapshot::value(qint64 row, int column) const
{
    if (!inRange(row, column))
        return {};
    return m_cells.value(row * m_set.m_columns.size() + column);
}

QString RecordSetSnapshot::text(qint64 row, int column) const
{
    if (!inRange(row, column))
        return {};
    return m_cells.text(row * m_set.m_columns.size() + column);
}

bool RecordSetSnapshot::textIs(qint64 row, int column, QAnyStringView text) const
{
    if (!inRange(row, column))
        return text.isEmpty();
    return m_cells.textIs(row * m_set.m_columns.size() + column, text);
}

bool RecordSetSnapshot::isNull(qint64 row, int column) const
{
    if (!inRange(row, column))
        return true;
    return m_cells.kind(row * m_set.m_columns.size() + column) == CompactRows::Kind::Null;
}

qint64 RecordSetSnapshot::recordCount() const
{
    // Rows not read yet count: the set's size is known from the start.
    if (m_cursor || m_countNoticeDue)
        return m_expectedRows;
    return qint64(m_visible.size());
}

void RecordSetSnapshot::readUpTo(qint64 rows) const
{
    // Reading on changes what the set holds, not what it shows.
    const_cast<RecordSetSnapshot*>(this)->fetchMore(rows);
}

void RecordSetSnapshot::setFilter(RecordSet::Predicate filter)
{
    // A view needs every row; showing them all again needs none read.
    if (filter)
        fetchMore(std::numeric_limits<qint64>::max());
    emit m_set.aboutToChange();
    m_filter = std::move(filter);
    rebuildVisible();
    emit m_set.changed();
}

qint64 RecordSetSnapshot::positionOfBookmark(qint64 row)
{
    if (row >= m_rowCount)
        return -1;
    if (m_positionOfRow.empty()) {
        m_positionOfRow.assign(size_t(m_rowCount), -1);
        for (size_t p = 0; p < m_visible.size(); ++p)
            m_positionOfRow[size_t(m_visible[p])] = qint64(p);
    }
    return m_positionOfRow[size_t(row)];
}

qint64 RecordSetSnapshot::positionOfKey(const QVariant& key)
{
    const int column = m_set.columnIndex(QStringLiteral("id"));
    for (qint64 p = 0; column >= 0 && p < m_set.recordCount(); ++p) {
        if (m_set.recordAt(p).value(column) == key)
            return p;
    }
    return -1;
}

bool RecordSetSnapshot::requery()
{
    Database& database = *m_set.m_database;
    Database::Rows rows;
    sqlite3_stmt* cursor = nullptr;
    qint64 expected = 0;
    if (!m_countSql.isEmpty()) {
        if (!database.beginStages(m_sql, m_params, m_countSql, m_firstRows, rows, cursor, expected)) {
            m_set.m_lastError = database.lastError();
            return false;
        }
    } else if (!database.fetch(m_sql, m_params, rows)) {
        m_set.m_lastError = database.lastError();
        return false;
    }
    emit m_set.aboutToChange();
    dropStatements();
    m_set.m_columns = std::move(rows.columns);
    m_cells = std::move(rows.cells);
    m_rowCount = rows.count;
    m_queriedRows = rows.count;
    m_set.m_snapshot = RecordSet::nextSnapshot();
    m_countNoticeDue = false;
    readInStages(m_countSql, m_firstRows, cursor, expected);
    // A view or an order needs every row.
    if (m_filter || !m_set.m_sort.isEmpty())
        fetchMore(std::numeric_limits<qint64>::max());
    rebuildVisible();
    m_set.m_lastError.clear();
    emit m_set.changed();
    return true;
}

bool RecordSetSnapshot::appendRecord(const QVariantList& values, RecordSet::AppendedRow current)
{
    fetchMore(std::numeric_limits<qint64>::max());
    // Values of the kinds a cell holds go in as they are; only a row with another kind (a
    // date, a bool) is made over first, so a long check's texts are not copied twice.
    const auto stored = [](const QVariant& value) {
        switch (value.typeId()) {
        case QMetaType::QString:
        case QMetaType::QByteArray:
        case QMetaType::LongLong:
        case QMetaType::Double: return true;
        default: return value.isNull();
        }
    };
    QVariantList made;
    if (!std::all_of(values.begin(), values.end(), stored)) {
        made.reserve(values.size());
        for (const QVariant& value : values) {
            bool ok = false;
            made.append(SqlValue::normalized(value, &ok));
            if (!ok) {
                m_set.m_lastError =
                    Text::tr("A value of type %1 cannot be stored").arg(QString::fromLatin1(value.typeName()));
                return false;
            }
        }
    }

    emit m_set.aboutToChange();
    for (const QVariant& value : made.isEmpty() ? values : std::as_const(made))
        m_cells.appendValue(value);
    const qint64 row = m_rowCount++;
    m_positionOfRow = {};
    if (!m_filter || m_filter(record(row))) {
        const auto keys = resolved(m_set.m_sort.isEmpty() ? m_statementOrder : m_set.m_sort);
        const auto at = std::upper_bound(m_visible.begin(), m_visible.end(), row,
                                         [&](qint64 a, qint64 b) { return lessThan(a, b, keys); });
        m_set.m_position = qint64(at - m_visible.begin());
        m_visible.insert(at, row);
    }
    if (current == RecordSet::AppendedRow::FirstCurrent)
        m_set.m_position = 0;
    m_set.m_lastError.clear();
    emit m_set.changed();
    return true;
}

void RecordSetSnapshot::rebuildVisible()
{
    m_visible.clear();
    m_visible.reserve(size_t(m_rowCount));
    for (qint64 row = 0; row < m_rowCount; ++row) {
        if (!m_filter || m_filter(record(row)))
            m_visible.push_back(row);
    }
    // Rows appended after the statement ran stand at the end until put in its order.
    const auto keys = resolved(!m_set.m_sort.isEmpty() || m_rowCount == m_queriedRows ? m_set.m_sort : m_statementOrder);
    if (!keys.empty()) {
        // Each value is read once for the sort rather than at each of its comparisons; the
        // key columns' values live only as long as the sort.
        std::vector<std::vector<QVariant>> keyValues(keys.size());
        std::vector<std::vector<SqlValue::OrderKey>> orderKeys(keys.size());
        for (size_t k = 0; k < keys.size(); ++k) {
            keyValues[k].reserve(size_t(m_rowCount));
            for (qint64 row = 0; row < m_rowCount; ++row)
                keyValues[k].push_back(value(row, keys[k].first));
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
    m_set.m_position = 0;
}

bool RecordSetSnapshot::lessThan(qint64 a, qint64 b, const ResolvedKeys& keys) const
{
    for (const auto& [column, ascending] : keys) {
        const int order = SqlValue::compare(value(a, column), value(b, column));
        if (order != 0)
            return ascending ? order < 0 : order > 0;
    }
    return false;
}

RecordSetSnapshot::ResolvedKeys RecordSetSnapshot::resolved(const QList<RecordSet::SortKey>& sort) const
{
    // By name each time: a requery may bring the columns in another order, or without one.
    ResolvedKeys keys;
    for (const RecordSet::SortKey& key : sort) {
        const int column = m_set.columnIndex(key.column);
        if (column >= 0)
            keys.emplace_back(column, key.ascending);
    }
    return keys;
}

void RecordSetSnapshot::fetchMore(qint64 rows)
{
    if (!m_cursor || rows <= m_rowCount)
        return;
    Database* database = m_set.m_database;
    if (!database) {
        dropStatements();
        return;
    }
    // A long read gets room for the rows it will bring at once, in the measure of those read
    // so far; a grid's few rows more grow the storage as usual.
    const qint64 target = std::min(rows, m_expectedRows);
    if (m_rowCount > 0 && target - m_rowCount > 4 * RecordSet::StageRows) {
        m_cells.reserve(target * m_set.m_columns.size(), m_cells.byteCount() / m_rowCount * target);
        m_visible.reserve(size_t(target));
    }
    qint64 added = 0;
    bool done = false;
    const bool ok = database->stepRows(m_cursor, m_cells, rows - m_rowCount, added, done);
    for (qint64 row = m_rowCount; row < m_rowCount + added; ++row)
        m_visible.push_back(row);
    m_rowCount += added;
    m_queriedRows += added;
    m_positionOfRow = {};
    if (!ok)
        m_set.m_lastError = database->lastError();
    if (done)
        finishStages();
}

void RecordSetSnapshot::dropStatements()
{
    if (!m_cursor)
        return;
    sqlite3_finalize(m_cursor);
    m_cursor = nullptr;
    if (m_set.m_database)
        --m_set.m_database->m_stagedSets;
}

void RecordSetSnapshot::finishStages()
{
    dropStatements();
    if (m_rowCount == m_expectedRows)
        return;
    // The statement gave another number of rows than it counted (it failed on the way): the
    // grid hears of it after the call that read them, never inside one. A snapshot lasts as
    // long as its set, which the call goes to.
    m_countNoticeDue = true;
    QMetaObject::invokeMethod(
        &m_set,
        [this] {
            if (!m_countNoticeDue)
                return;
            emit m_set.aboutToChange();
            m_countNoticeDue = false;
            m_set.m_position = std::min(m_set.m_position, recordCount());
            emit m_set.changed();
        },
        Qt::QueuedConnection);
}
