/*
 * Serves the rows of a query through a cursor position over one of two row stores: a snapshot that
 * holds read rows in memory, or a window that reads them through a query. The set keeps the column
 * names, the position, the sort keys and a snapshot number, and hands all row work to the store.
 * Record is a light view of one store row that answers empty or null once its row is out of range.
 * Closing, sorting and leaving a window emit aboutToChange() before the change and changed() after
 * it. The snapshot number is renewed on close, so a bookmark taken earlier no longer matches.
 */
#include "RecordSet.h"

#include "Database.h"
#include "RecordSetSnapshot.h"
#include "RecordSetWindow.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <algorithm>
#include <atomic>
#include <limits>
#include <type_traits>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(RecordSet)
};
} // namespace

namespace {

// Reads only text values, first as date and time, then as a bare date at midnight; anything else
// gives an invalid QDateTime. The result is marked UTC without shifting its clock time.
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

// Checked against the store's current row count, so a record kept while the rows shrink answers as
// empty.
bool RecordSet::Record::isValid() const
{
    return m_rows && m_row >= 0 && m_row < m_rows->rowCount();
}

QVariant RecordSet::Record::value(int column) const
{
    return isValid() ? m_rows->value(m_row, column) : QVariant();
}

QVariant RecordSet::Record::value(const QString& column) const
{
    return isValid() ? m_rows->value(m_row, m_rows->set().columnIndex(column)) : QVariant();
}

QString RecordSet::Record::text(int column) const
{
    return isValid() ? m_rows->text(m_row, column) : QString();
}

QString RecordSet::Record::text(const QString& column) const
{
    return isValid() ? m_rows->text(m_row, m_rows->set().columnIndex(column)) : QString();
}

// The rows check the row as isValid() does, and the column.
bool RecordSet::Record::textIs(int column, QAnyStringView text) const
{
    // Without a store, only an empty text counts as a match.
    return m_rows ? m_rows->textIs(m_row, column, text) : text.isEmpty();
}

bool RecordSet::Record::textIs(QAnyStringView column, QAnyStringView text) const
{
    return m_rows ? m_rows->textIs(m_row, m_rows->set().columnOf(column), text) : text.isEmpty();
}

// A record without a valid row reads as null in every column.
bool RecordSet::Record::isNull(int column) const
{
    return !isValid() || m_rows->isNull(m_row, column);
}

bool RecordSet::Record::isNull(const QString& column) const
{
    return !isValid() || m_rows->isNull(m_row, m_rows->set().columnIndex(column));
}

QDateTime RecordSet::Record::dateTime(int column) const
{
    return dateTimeOf(value(column));
}

QDateTime RecordSet::Record::dateTime(const QString& column) const
{
    return dateTimeOf(value(column));
}

// Atomic and shared by every record set, so each gets a distinct number; the first one handed out
// is 1.
quint64 RecordSet::nextSnapshot()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
}

// Takes no database, which requery() reports as an in-memory set.
RecordSet::RecordSet(const QStringList& columns, QObject* parent)
    : QObject(parent)
    , m_open(true)
    , m_columns(columns)
    , m_snapshot(nextSnapshot())
    , m_rows(std::make_unique<RecordSetSnapshot>(*this))
{
}

// The statement's text and parameters go to the snapshot store with the cells already read and the
// row count.
RecordSet::RecordSet(Database* database, const QString& sql, const QVariantList& params,
                     QStringList columns, CompactRows cells, qint64 rowCount)
    : m_database(database)
    , m_open(true)
    , m_columns(std::move(columns))
    , m_snapshot(nextSnapshot())
    , m_rows(std::make_unique<RecordSetSnapshot>(*this, sql, params, std::move(cells), rowCount))
{
}

// The window store reads its rows through the query; openWindow() is what opens it.
RecordSet::RecordSet(Database* database, const WindowedQuery& query)
    : m_database(database)
    , m_open(true)
    , m_snapshot(nextSnapshot())
    , m_rows(std::make_unique<RecordSetWindow>(*this, query))
{
}

// Statements go first, then the database forgets this set; detach is skipped once close() or
// detachFromDatabase() has cleared the pointer.
RecordSet::~RecordSet()
{
    dropStatements();
    if (m_database)
        m_database->detach(this);
}

RecordSetSnapshot* RecordSet::snapshot() const
{
    return m_rows->isWindowed() ? nullptr : static_cast<RecordSetSnapshot*>(m_rows.get());
}

RecordSetWindow* RecordSet::window() const
{
    return m_rows->isWindowed() ? static_cast<RecordSetWindow*>(m_rows.get()) : nullptr;
}

// Needs a snapshot set, as openWindow() needs a windowed one: neither checks which store it has.
void RecordSet::readInStages(const QString& countSql, qint64 firstRows, sqlite3_stmt* cursor, qint64 expectedRows)
{
    snapshot()->readInStages(countSql, firstRows, cursor, expectedRows);
}

bool RecordSet::openWindow()
{
    return window()->open();
}

void RecordSet::settleForChange()
{
    m_rows->settleForChange();
}

void RecordSet::dropStatements()
{
    m_rows->dropStatements();
}

bool RecordSet::isOpen() const
{
    return m_open;
}

// Statements and the database link are dropped even when the set is already closed; the rest runs
// only once.
void RecordSet::close()
{
    dropStatements();
    if (m_database) {
        m_database->detach(this);
        m_database = nullptr;
    }
    if (!m_open)
        return;
    emit aboutToChange();
    m_open = false;
    m_columns.clear();
    // A window's view goes with it; a snapshot's filter stays.
    if (RecordSetSnapshot* rows = snapshot())
        rows->clear();
    else
        m_rows = std::make_unique<RecordSetSnapshot>(*this);
    // On the now empty set, position 0 makes both bof() and eof() hold.
    m_position = 0;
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

// Exact match first, then case-insensitive: with columns Name and name, "NAME" gives index 0 and
// "name" gives 1.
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

int RecordSet::columnOf(QAnyStringView name) const
{
    // Names are mostly ASCII literals: compared unit by unit, not made into a QString first,
    // from the end, as names that differ mostly differ there (f01, f02).
    const auto matches = [name](const QString& column) {
        return name.visit([&column](auto view) {
            using View = decltype(view);
            if constexpr (std::is_same_v<View, QStringView>) {
                return column == view;
            } else {
                const qsizetype size = view.size();
                const auto* units = reinterpret_cast<const uchar*>(view.data());
                // Comparing sizes first holds for UTF-8 too, since a view that matches must be
                // ASCII, one byte per character.
                if (column.size() != size)
                    return false;
                const QChar* chars = column.constData();
                for (qsizetype i = size; i > 0; --i) {
                    if (chars[i - 1].unicode() != units[i - 1])
                        return false;
                }
                // Latin-1 maps one to one; UTF-8 only while ASCII.
                return std::is_same_v<View, QLatin1String>
                    || std::none_of(units, units + size, [](uchar u) { return u >= 0x80; });
            }
        });
    };
    // A filter names its column at every row: the one found last is tried first while the
    // columns are still the same list, which the copy kept of it keeps from being reused.
    if (m_namedColumn >= 0 && m_namedColumns.constData() == m_columns.constData()
        && m_namedColumns.size() == m_columns.size() && matches(m_columns.at(m_namedColumn)))
        return m_namedColumn;
    // Only a unit-by-unit match is remembered; a match found by the case-insensitive fallback
    // below is not.
    for (int c = 0; c < m_columns.size(); ++c) {
        if (matches(m_columns.at(c))) {
            m_namedColumns = m_columns;
            m_namedColumn = c;
            return c;
        }
    }
    // Falls back to columnIndex(), whose case-insensitive pass is the only new chance left, giving
    // -1 on no match.
    return columnIndex(name.toString());
}

qint64 RecordSet::recordCount() const
{
    return m_rows->recordCount();
}

bool RecordSet::bof() const
{
    // The position runs from -1, before the first record, to recordCount(), after the last; both
    // ends hold on an empty set.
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
    // Fails, keeping the old position, when the store still lacks the row after reading up to it.
    m_rows->readUpTo(position + 1);
    if (!m_rows->holds(position))
        return false;
    m_position = position;
    return true;
}

bool RecordSet::moveFirst()
{
    // Reads nothing, unlike move(); currentRow() gives -1 while the store does not hold row 0.
    m_position = 0;
    return hasCurrent();
}

bool RecordSet::moveLast()
{
    // Reads every row first, so the last position comes from the whole count.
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
    // With 3 records at position 2, move(5) lands on 3 (eof) and move(-10) on -1 (bof).
    m_position = std::clamp(m_position + offset, qint64(-1), recordCount());
    // Missing rows are read StageRows beyond the one needed, so a walk by moveNext() reads in
    // batches rather than row by row.
    if (!m_rows->holds(m_position) && m_position < recordCount())
        m_rows->readUpTo(m_position + 1 + StageRows);
    return hasCurrent();
}

qint64 RecordSet::currentRow() const
{
    // Gives -1 off either end and when the store has not read that position, which Record then
    // treats as invalid.
    return hasCurrent() && m_rows->holds(m_position) ? m_rows->rowAt(m_position) : -1;
}

RecordSet::Record RecordSet::record() const
{
    return Record(m_rows.get(), currentRow());
}

RecordSet::Record RecordSet::recordAt(qint64 position) const
{
    if (position < 0 || position >= recordCount())
        return {};
    // Reads a stage ahead as move() does, but leaves the position where it was.
    if (!m_rows->holds(position))
        m_rows->readUpTo(position + 1 + StageRows);
    if (!m_rows->holds(position))
        return {};
    return Record(m_rows.get(), m_rows->rowAt(position));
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
    // A window cannot filter in memory: clearing goes to its condition, and a filter first turns
    // the set into a snapshot; if that read fails, the filter is not applied.
    if (isWindowed()) {
        if (!filter) {
            setCondition({});
            return;
        }
        if (!leaveWindow())
            return;
    }
    snapshot()->setFilter(std::move(filter));
}

void RecordSet::clearFilter()
{
    setFilter({});
}

bool RecordSet::hasFilter() const
{
    return m_rows->hasFilter();
}

bool RecordSet::setSort(const QList<SortKey>& keys)
{
    if (!m_open) {
        m_lastError = Text::tr("The record set is closed");
        return false;
    }
    // Every key is checked before anything changes, so one unknown column leaves the sort and rows
    // as they were.
    for (const SortKey& key : keys) {
        if (columnIndex(key.column) < 0) {
            m_lastError = Text::tr("There is no column %1 to sort by").arg(key.column);
            return false;
        }
    }
    // Sorting needs every row read; clearing the sort reads nothing.
    if (!keys.isEmpty())
        fetchAll();
    emit aboutToChange();
    m_sort = keys;
    m_rows->sortChanged();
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
    // The search starts at position plus skip: at position 4 with skip 1, forward starts at 5 and
    // backward at 3. A miss leaves the set at eof or bof.
    fetchAll();
    const qint64 count = recordCount();
    // A window's rows come through its pages, each read once going forward.
    if (direction == Direction::Forward) {
        for (qint64 p = std::max(m_position + skip, qint64(0)); p < count; ++p) {
            if (match(Record(m_rows.get(), m_rows->rowAt(p)))) {
                m_position = p;
                return true;
            }
        }
        m_position = count;
        return false;
    }
    // From eof, backward starts at the last record whatever skip is.
    for (qint64 p = std::min(m_position - skip, count - 1); p >= 0; --p) {
        if (match(Record(m_rows.get(), m_rows->rowAt(p)))) {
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
    return Bookmark{m_rows->bookmarkOf(currentRow()), m_snapshot};
}

bool RecordSet::setBookmark(const Bookmark& bookmark)
{
    // A bookmark from another set, or from before a close, carries another snapshot number and
    // fails.
    fetchAll();
    if (!m_open || bookmark.snapshot != m_snapshot || bookmark.row < 0)
        return false;
    const qint64 position = m_rows->positionOfBookmark(bookmark.row);
    if (position < 0)
        return false;
    m_position = position;
    return true;
}

bool RecordSet::requery()
{
    if (!m_open) {
        m_lastError = Text::tr("The record set is closed");
        return false;
    }
    if (!m_database) {
        m_lastError = Text::tr("An in-memory record set has no statement to run again");
        return false;
    }
    return m_rows->requery();
}

bool RecordSet::appendRecord(const QVariantList& values, AppendedRow current)
{
    if (!m_open) {
        m_lastError = Text::tr("The record set is closed");
        return false;
    }
    // Three columns given two values fails with both counts in the message, so the store only ever
    // sees lists of the right length.
    if (values.size() != m_columns.size()) {
        m_lastError = Text::tr("A record of %n columns needs as many values.", nullptr, int(m_columns.size()))
            + QLatin1Char(' ') + Text::tr("%n values were given.", nullptr, int(values.size()));
        return false;
    }
    return m_rows->appendRecord(values, current);
}

void RecordSet::setStatementOrder(const QList<SortKey>& keys)
{
    m_rows->setStatementOrder(keys);
}

bool RecordSet::hasRowsToRead() const
{
    return m_rows->hasRowsToRead();
}

void RecordSet::fetchAll()
{
    // Asking for the largest count reads until the store has nothing left.
    m_rows->readUpTo(std::numeric_limits<qint64>::max());
}

bool RecordSet::isWindowed() const
{
    return m_rows->isWindowed();
}

bool RecordSet::setCondition(const QString& condition, const QVariantList& params)
{
    RecordSetWindow* rows = window();
    // Also refused once the set is closed or no longer has a database, even if the store is a
    // window.
    if (!rows || !m_open || !m_database) {
        m_lastError = Text::tr("Only a windowed record set takes a condition");
        return false;
    }
    return rows->setCondition(condition, params);
}

qint64 RecordSet::positionOfKey(const QVariant& key)
{
    return m_rows->positionOfKey(key);
}

bool RecordSet::moveToKey(const QVariant& key)
{
    // A key the store cannot place gives a negative position, and the position is then left
    // unchanged.
    const qint64 position = positionOfKey(key);
    if (position < 0 || position >= recordCount())
        return false;
    m_position = position;
    return true;
}

qint64 RecordSet::rowsHeld() const
{
    return m_rows->rowsHeld();
}

void RecordSet::detachFromDatabase()
{
    // Cleared first, so close() does not call detach on the database.
    m_database = nullptr;
    close();
}

// Swaps the window for a snapshot of the whole result, carrying over its statement, parameters and
// order. When the read fails, nothing changes and no signal is sent.
bool RecordSet::leaveWindow()
{
    QString sql;
    QVariantList params;
    Database::Rows rows;
    if (!window()->readWhole(sql, params, rows))
        return false;
    emit aboutToChange();
    const qint64 position = m_position;
    const QList<SortKey> order = window()->order();
    dropStatements();
    m_columns = std::move(rows.columns);
    auto whole = std::make_unique<RecordSetSnapshot>(*this, sql, params, std::move(rows.cells), rows.count);
    whole->setStatementOrder(order);
    m_rows = std::move(whole);
    // The old position is clamped, so a set at bof (-1) comes out at 0.
    m_position = std::clamp(position, qint64(0), recordCount());
    emit changed();
    return true;
}
