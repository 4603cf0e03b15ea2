/*
 * Reads a record set's rows a page of WindowBlock rows at a time from statements built from the
 * windowed query, and keeps up to HeldBlocks pages, replacing the least recently used. Every cell
 * read goes through cellsOf, which finds the page or reads it with readBlock. readBlock reads
 * around a key that positionOfKey placed, goes on with an open forward or reversed cursor, or
 * opens a new statement at an offset from the nearer end. A change of order, view or data recounts
 * the rows and calls reset, which drops the pages and cursors and moves to position 0. Each cursor
 * left open between reads adds one to the database's m_stagedSets, and dropCursor takes it off
 * again.
 */
#include "RecordSetWindow.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace {
// This file's texts in the user's language.
struct Text {
    // Gives Text a static tr() in the RecordSetWindow context, so this file's messages are
    // translated under that name.
    Q_DECLARE_TR_FUNCTIONS(RecordSetWindow)
};
} // namespace

namespace {

// Pages of this many rows, the most recently used few held.
constexpr qint64 WindowBlock = 256;
// With 256-row pages this holds at most 2048 rows at once.
constexpr size_t HeldBlocks = 8;

// Quotes a name as an SQL identifier and doubles any double quote inside it, so a"b becomes
// "a""b".
QString quotedColumn(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

// m_order starts as the statement's own order, and sortChanged replaces it later.
RecordSetWindow::RecordSetWindow(RecordSet& set, const WindowedQuery& query)
    : RecordSetRows(set)
    , m_query(query)
    , m_order(query.order)
{
}

RecordSetWindow::~RecordSetWindow()
{
    // Finalizes any open cursor so that none outlives the window and m_stagedSets stays in step.
    dropCursors();
}

bool RecordSetWindow::open()
{
    Database& database = *m_set.m_database;
    // The order's last column is the key of every row, for bookmarks and positionOfKey, so without
    // an order no row can be placed.
    if (m_query.order.isEmpty()) {
        m_set.m_lastError = Text::tr("A windowed query needs an order that ends in a unique column");
        database.fail(m_set.m_lastError);
        return false;
    }
    // The columns as the statement names them, from the statement itself.
    sqlite3_stmt* statement = nullptr;
    // The two zeros fill LIMIT and OFFSET, so the statement gives no rows; only its column names
    // are read.
    if (!database.openCursor(sql(false), params() << 0 << 0, &statement))
        return false;
    m_set.m_columns.clear();
    for (int c = 0; c < sqlite3_column_count(statement); ++c)
        m_set.m_columns << QString::fromUtf8(sqlite3_column_name(statement, c));
    // Finalized directly rather than through dropCursor, as this statement was never counted in
    // m_stagedSets.
    sqlite3_finalize(statement);
    qint64 rows = 0;
    if (!count(rows))
        return false;
    m_rowCount = rows;
    m_set.m_position = 0;
    return true;
}

// cellsOf gives the row's first cell in its page, and the column is added to that; an unreadable
// page or a row the page lacks gives a null QVariant.
QVariant RecordSetWindow::value(qint64 row, int column) const
{
    if (!inRange(row, column))
        return {};
    qint64 at = 0;
    const CompactRows* cells = cellsOf(row, at);
    return cells ? cells->value(at + column) : QVariant();
}

QString RecordSetWindow::text(qint64 row, int column) const
{
    if (!inRange(row, column))
        return {};
    qint64 at = 0;
    const CompactRows* cells = cellsOf(row, at);
    return cells ? cells->text(at + column) : QString();
}

bool RecordSetWindow::textIs(qint64 row, int column, QAnyStringView text) const
{
    // A row that is out of range or unread counts as an empty text, as value gives null for it.
    if (!inRange(row, column))
        return text.isEmpty();
    qint64 at = 0;
    const CompactRows* cells = cellsOf(row, at);
    return cells ? cells->textIs(at + column, text) : text.isEmpty();
}

bool RecordSetWindow::isNull(qint64 row, int column) const
{
    if (!inRange(row, column))
        return true;
    qint64 at = 0;
    const CompactRows* cells = cellsOf(row, at);
    // A row whose page could not be read counts as null in every column.
    return !cells || cells->kind(at + column) == CompactRows::Kind::Null;
}

qint64 RecordSetWindow::rowsHeld() const
{
    // Sums only the pages held, so the result is at most HeldBlocks × WindowBlock, not
    // recordCount.
    qint64 held = 0;
    for (const Block& block : m_blocks)
        held += block.rows;
    return held;
}

void RecordSetWindow::sortChanged()
{
    m_order = orderOf(m_set.m_sort);
    // Positions mean other rows under the new order, so the pages, cursors and remembered key all
    // go.
    reset();
}

qint64 RecordSetWindow::bookmarkOf(qint64 row) const
{
    // The bookmark is the order's last column read as an integer, so a key value that does not
    // convert gives 0.
    return value(row, m_set.columnIndex(m_order.last().column)).toLongLong();
}

qint64 RecordSetWindow::positionOfBookmark(qint64 row)
{
    const qint64 position = positionOfKey(row);
    // A failed lookup gives -1, and so does a position at or past the count.
    return position < m_rowCount ? position : -1;
}

bool RecordSetWindow::requery()
{
    qint64 rows = 0;
    // Counting first means a failed count leaves the rows, pages and position as they were.
    if (!count(rows)) {
        m_set.m_lastError = m_set.m_database->lastError();
        return false;
    }
    emit m_set.aboutToChange();
    m_rowCount = rows;
    // A new snapshot number tells holders of the old one that the rows may differ.
    m_set.m_snapshot = RecordSet::nextSnapshot();
    reset();
    m_set.m_lastError.clear();
    emit m_set.changed();
    return true;
}

bool RecordSetWindow::appendRecord(const QVariantList& values, RecordSet::AppendedRow current)
{
    qint64 rows = 0;
    if (!m_set.m_database || !count(rows)) {
        m_set.m_lastError = m_set.m_database ? m_set.m_database->lastError() : Text::tr("The record set is closed");
        return false;
    }
    emit m_set.aboutToChange();
    m_rowCount = rows;
    reset();
    // Otherwise the key is taken from values at the set's index of the statement's unique column;
    // if that column is not among the set's columns, the position stays at 0 from reset.
    if (current == RecordSet::AppendedRow::FirstCurrent)
        m_set.m_position = 0;
    else if (const int key = m_set.columnIndex(m_query.order.last().column); key >= 0)
        m_set.moveToKey(values.at(key));
    m_set.m_lastError.clear();
    emit m_set.changed();
    return true;
}

bool RecordSetWindow::setCondition(const QString& condition, const QVariantList& params)
{
    // The old view is kept so that a condition whose count fails is undone and the window keeps
    // showing the rows it showed.
    const QString oldView = m_view;
    const QVariantList oldParams = m_viewParams;
    m_view = condition;
    // An empty condition drops its values, so none are bound after the query's own.
    m_viewParams = condition.isEmpty() ? QVariantList() : params;
    qint64 rows = 0;
    if (!count(rows)) {
        m_view = oldView;
        m_viewParams = oldParams;
        m_set.m_lastError = m_set.m_database->lastError();
        return false;
    }
    emit m_set.aboutToChange();
    m_rowCount = rows;
    reset();
    m_set.m_lastError.clear();
    emit m_set.changed();
    return true;
}

bool RecordSetWindow::readWhole(QString& sql, QVariantList& params, Database::Rows& rows)
{
    if (!m_set.m_database) {
        m_set.m_lastError = Text::tr("The record set is closed");
        return false;
    }
    sql = this->sql(false);
    // In SQLite a LIMIT of -1 means no limit, so with OFFSET 0 every row is read.
    params = this->params() << -1 << 0;
    if (!m_set.m_database->fetch(sql, params, rows)) {
        m_set.m_lastError = m_set.m_database->lastError();
        return false;
    }
    return true;
}

QList<RecordSet::SortKey> RecordSetWindow::orderOf(const QList<RecordSet::SortKey>& keys) const
{
    const QList<RecordSet::SortKey>& statement = m_query.order;
    if (keys.isEmpty())
        return statement;
    // Rows equal by the chosen keys come in the statement's order, turned the way of the first
    // key, so that one index serves the whole order in both directions.
    QList<RecordSet::SortKey> order = keys;
    const auto has = [&order](const QString& column) {
        return std::any_of(order.begin(), order.end(), [&](const RecordSet::SortKey& key) {
            return key.column.compare(column, Qt::CaseInsensitive) == 0;
        });
    };
    // Example: statement order (name, id) with id unique and keys [age DESC] gives age DESC, name
    // DESC, id DESC; if the keys already hold id, nothing is added.
    const QString& unique = statement.last().column;
    for (const RecordSet::SortKey& key : statement) {
        if (has(unique))
            break;
        if (!has(key.column))
            order.append({key.column, keys.first().ascending});
    }
    return order;
}

QString RecordSetWindow::condition() const
{
    const QString& base = m_query.condition;
    if (base.isEmpty())
        return m_view;
    if (m_view.isEmpty())
        return base;
    // Each side is in parentheses so that an OR in either cannot bind across the AND.
    return QLatin1Char('(') + base + QStringLiteral(") AND (") + m_view + QLatin1Char(')');
}

QVariantList RecordSetWindow::params() const
{
    return m_query.params + m_viewParams;
}

QString RecordSetWindow::sql(bool reversed, const QString& keys) const
{
    QStringList terms;
    // A key goes DESC when its direction equals reversed, so reversed turns every key.
    for (const RecordSet::SortKey& key : std::as_const(m_order))
        terms << quotedColumn(key.column) + (key.ascending != reversed ? QString() : QStringLiteral(" DESC"));
    QString where = condition();
    if (!keys.isEmpty())
        where = where.isEmpty() ? keys : QLatin1Char('(') + where + QStringLiteral(") AND ") + keys;
    return QStringLiteral("SELECT ") + m_query.columns + QStringLiteral(" FROM ") + m_query.table
         + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) + QStringLiteral(" ORDER BY ")
         + terms.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT ? OFFSET ?");
}

bool RecordSetWindow::count(qint64& count) const
{
    const QString where = condition();
    Database::Rows rows;
    if (!m_set.m_database->fetch(QStringLiteral("SELECT COUNT(*) FROM ") + m_query.table
                                     + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                                 params(), rows))
        return false;
    // A count that gives no single row counts as 0.
    count = rows.count == 1 ? rows.cells.value(0).toLongLong() : 0;
    return true;
}

void RecordSetWindow::reset()
{
    dropCursors();
    m_keyPosition = -1;
    m_blocks.clear();
    m_set.m_position = 0;
}

void RecordSetWindow::dropCursors() const
{
    // The remembered key goes with the cursors, so after a change of the connection a page is read
    // by offset.
    m_keyPosition = -1;
    dropCursor(m_cursor);
    dropCursor(m_reverseCursor);
}

void RecordSetWindow::dropCursor(sqlite3_stmt*& cursor) const
{
    // A null cursor has nothing to finalize or uncount, so dropping one twice does nothing more.
    if (!cursor)
        return;
    sqlite3_finalize(cursor);
    cursor = nullptr;
    // Without a database there is no counter to take it off.
    if (m_set.m_database)
        --m_set.m_database->m_stagedSets;
}

bool RecordSetWindow::readBlock(qint64 number, CompactRows& cells, qint64& rows) const
{
    Database* database = m_set.m_database;
    rows = 0;
    if (!database)
        return false;
    const qint64 first = number * WindowBlock;
    // The last page may be short: with 600 rows, page 2 starts at 512 and has 88 rows; a page past
    // the end reads none and still succeeds.
    const qint64 size = std::min<qint64>(WindowBlock, m_rowCount - first);
    if (size <= 0)
        return true;
    // A row placed by positionOfKey on this page lets the page be read from its keys; the position
    // is cleared either way, so it serves one read only.
    if (m_keyPosition >= 0 && m_keyPosition / WindowBlock == number) {
        const qint64 position = m_keyPosition;
        // The keys are used only if no change was made since they were remembered and the order's
        // names mean the same columns in WHERE as in ORDER BY.
        const bool fresh = m_keyChanges == database->changeCount() && keysAreColumns();
        m_keyPosition = -1;
        if (fresh && readAroundKey(position - first, size, cells)) {
            rows = size;
            return true;
        }
        // Whatever a failed read around the key put in cells is dropped before the offset read
        // adds to them.
        cells.clear();
    }
    bool done = false;
    // The forward cursor goes on only when it stands exactly at this page's first row, as when
    // pages are read in order.
    if (m_cursor && m_cursorAt == first) {
        const bool ok = database->stepRows(m_cursor, cells, size, rows, done);
        m_cursorAt += rows;
        // A cursor at its end or one that failed is dropped; otherwise it stays for the next page.
        if (done || !ok)
            dropCursor(m_cursor);
        return ok;
    }
    // A walk goes on with the statement it is reading, whichever end is nearer; a jump reads
    // from the nearer end, as the engine walks the rows before an offset one by one.
    const qint64 after = m_rowCount - (first + size);
    // The reverse cursor goes on when it stands right after this page's last row.
    const bool goesOnBack = m_reverseCursor && m_reverseAt == after;
    if (goesOnBack || first > after) {
        if (!goesOnBack) {
            dropCursor(m_reverseCursor);
            // In the reversed order, offset after starts at this page's last row and reads towards
            // its first.
            if (!database->openCursor(sql(true), params() << -1 << after, &m_reverseCursor))
                return false;
            ++database->m_stagedSets;
            m_reverseAt = after;
        }
        CompactRows read;
        qint64 count = 0;
        const bool ok = database->stepRows(m_reverseCursor, read, size, count, done);
        m_reverseAt += count;
        if (done || !ok)
            dropCursor(m_reverseCursor);
        if (!ok)
            return false;
        const int columns = int(m_set.m_columns.size());
        cells.reserve(read.cellCount(), read.byteCount());
        // The rows came last first, so they are appended backwards to keep the page in forward
        // order.
        for (qint64 row = count - 1; row >= 0; --row) {
            for (int c = 0; c < columns; ++c)
                cells.appendCell(read, row * columns + c);
        }
        rows = count;
        return true;
    }
    // A forward cursor standing elsewhere is dropped before a new one opens at first.
    dropCursor(m_cursor);
    sqlite3_stmt* statement = nullptr;
    if (!database->openCursor(sql(false), params() << -1 << first, &statement))
        return false;
    const bool ok = database->stepRows(statement, cells, size, rows, done);
    // A statement that ended within the page is finalized at once, so it is neither kept nor
    // counted.
    if (done || !ok) {
        sqlite3_finalize(statement);
        return ok;
    }
    m_cursor = statement;
    m_cursorAt = first + rows;
    ++database->m_stagedSets;
    return true;
}

const CompactRows* RecordSetWindow::cellsOf(qint64 position, qint64& cell) const
{
    // Example: position 600 is page 2, row 88 of it.
    const qint64 number = position / WindowBlock;
    Block* found = nullptr;
    for (Block& block : m_blocks) {
        if (block.number == number) {
            found = &block;
            break;
        }
    }
    if (!found) {
        Block fresh;
        fresh.number = number;
        // A page that cannot be read stays empty until the set is read again, rather than
        // being asked for at every paint.
        if (!readBlock(number, fresh.cells, fresh.rows)) {
            fresh.cells.clear();
            fresh.rows = 0;
            m_set.m_lastError = m_set.m_database ? m_set.m_database->lastError() : QString();
        }
        // Under HeldBlocks pages a new one is added; after that the page with the smallest use
        // stamp is replaced.
        if (m_blocks.size() < HeldBlocks) {
            m_blocks.push_back(std::move(fresh));
            found = &m_blocks.back();
        } else {
            found = &*std::min_element(m_blocks.begin(), m_blocks.end(),
                                       [](const Block& a, const Block& b) { return a.used < b.used; });
            *found = std::move(fresh);
        }
    }
    // Stamps come from a counter raised at each access, so the smallest stamp marks the page used
    // least recently.
    found->used = ++m_reads;
    const qint64 within = position % WindowBlock;
    // A row past what the page holds, after a short or failed read, gives null, and callers take
    // it as a null cell.
    if (within >= found->rows)
        return nullptr;
    // The row's first cell: row 88 with 5 columns is cell 440.
    cell = within * m_set.m_columns.size();
    return &found->cells;
}

qint64 RecordSetWindow::positionOfKey(const QVariant& key)
{
    Database* database = m_set.m_database;
    // Without a database or an open set nothing can be placed, and -1 says so.
    if (!database || !m_set.m_open)
        return -1;
    // A row just saved or being edited is mostly among the first or the held pages: looked for
    // there before the rows before it are counted.
    const int keyColumn = m_set.columnIndex(m_order.last().column);
    if (keyColumn >= 0 && m_rowCount > 0) {
        qint64 at = 0;
        // cellsOf(0) reads the first page if it is not held, so the search below covers it too.
        cellsOf(0, at);
        for (const Block& block : m_blocks) {
            for (qint64 row = 0; row < block.rows; ++row) {
                const qint64 cell = row * m_set.m_columns.size() + keyColumn;
                // Integer cells are compared as qint64, so a key of another type that converts
                // still matches; other cells use QVariant equality.
                const bool same = block.cells.kind(cell) == CompactRows::Kind::Integer
                                    ? key.canConvert<qint64>() && block.cells.value(cell).toLongLong() == key.toLongLong()
                                    : block.cells.value(cell) == key;
                if (same)
                    return block.number * WindowBlock + row;
            }
        }
    }
    const QString condition = this->condition();
    QStringList columns;
    for (const RecordSet::SortKey& sortKey : std::as_const(m_order))
        columns << quotedColumn(sortKey.column);
    Database::Rows found;
    const QString where = (condition.isEmpty() ? QString() : QLatin1Char('(') + condition + QStringLiteral(") AND "))
                        + quotedColumn(m_order.last().column) + QStringLiteral(" = ?");
    // The row's order keys are fetched by its unique key; anything but exactly one row gives -1.
    if (!database->fetch(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                             + m_query.table + QStringLiteral(" WHERE ") + where,
                         params() << key, found)
        || found.count != 1)
        return -1;
    // The rows before it in the order: equal in the keys before one and before it in that one,
    // nulls first going up and last going down, as the engine orders them. Each such part is
    // counted on its own, an equal prefix and one range of an index: an OR of them would make
    // the engine gather the id of every row counted, to drop doubles.
    const QString base = condition.isEmpty() ? QString() : QLatin1Char('(') + condition + QStringLiteral(") AND ");
    QStringList parts;
    QVariantList values;
    // Example: order (age ASC, id ASC) and a row with age 30 and id 7 count age < 30, age IS NULL,
    // age = 30 AND id < 7, and age = 30 AND id IS NULL.
    for (int i = 0; i < m_order.size(); ++i) {
        QStringList prefix;
        QVariantList prefixValues;
        for (int j = 0; j < i; ++j) {
            const QVariant value = found.cells.value(j);
            if (value.isNull()) {
                prefix << quotedColumn(m_order[j].column) + QStringLiteral(" IS NULL");
            } else {
                prefix << quotedColumn(m_order[j].column) + QStringLiteral(" = ?");
                prefixValues << value;
            }
        }
        const QString column = quotedColumn(m_order[i].column);
        const QVariant value = found.cells.value(i);
        QStringList ranges;
        QVariantList rangeValues;
        if (m_order[i].ascending) {
            // Going up, nulls come first, so nothing comes before a null in this key and it adds
            // no part.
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
            parts << QStringLiteral("(SELECT COUNT(*) FROM ") + m_query.table + QStringLiteral(" WHERE ") + base
                         + (prefix + QStringList{ranges[r]}).join(QStringLiteral(" AND ")) + QLatin1Char(')');
            // Each part binds the statement's values, then the prefix's; only the first range
            // binds the row's value, as IS NULL takes none.
            values += params();
            values += prefixValues;
            if (r == 0)
                values += rangeValues;
        }
    }
    // No part means no row can come before this one, so it is at position 0.
    if (parts.isEmpty()) {
        remember(0, found);
        return 0;
    }
    Database::Rows counted;
    if (!database->fetch(QStringLiteral("SELECT ") + parts.join(QStringLiteral(" + ")), values, counted)
        || counted.count != 1)
        return -1;
    const qint64 position = counted.cells.value(0).toLongLong();
    // Remembered so that reading this row's page later starts from its keys instead of an offset.
    remember(position, found);
    return position;
}

void RecordSetWindow::remember(qint64 position, const Database::Rows& key)
{
    m_keyPosition = position;
    m_keyValues.clear();
    for (int i = 0; i < m_order.size(); ++i)
        m_keyValues << key.cells.value(i);
    // The change count is stamped so that readBlock can tell whether the data changed since.
    m_keyChanges = m_set.m_database->changeCount();
}

bool RecordSetWindow::keysAreColumns() const
{
    // A name in the WHERE means the table's column, in the ORDER BY first the result's: the two
    // agree only when the result's columns are the table's own, unrenamed.
    static const QRegularExpression plain(QStringLiteral("^\\s*(\"[^\"]+\"|[A-Za-z_][A-Za-z0-9_]*)\\s*$"));
    // With "*" the result's columns are the table's own; otherwise each item must be a bare or
    // double-quoted name, so items like a AS b or lower(a) fail.
    if (m_query.columns.trimmed() != QStringLiteral("*")) {
        for (const QString& item : m_query.columns.split(QLatin1Char(','))) {
            if (!plain.match(item).hasMatch())
                return false;
        }
    }
    // Each order column must also be one of the result's columns.
    return std::all_of(m_order.begin(), m_order.end(), [this](const RecordSet::SortKey& key) {
        return m_set.m_columns.contains(key.column, Qt::CaseInsensitive);
    });
}

bool RecordSetWindow::readAroundKey(qint64 before, qint64 size, CompactRows& cells) const
{
    Database::Rows earlier;
    Database::Rows later;
    // Example: a key at position 600 on page 2 (first row 512) gives before 88: 88 rows read
    // reversed without the key, then 168 forward starting with the key's row; any count short
    // makes readBlock fall back to an offset.
    if ((before > 0 && !readAfterKey(true, false, before, earlier)) || earlier.count != before
        || !readAfterKey(false, true, size - before, later) || later.count != size - before)
        return false;
    const int columns = int(m_set.m_columns.size());
    if (earlier.cells.cellCount() != before * columns || later.cells.cellCount() != (size - before) * columns)
        return false;
    cells.reserve(earlier.cells.cellCount() + later.cells.cellCount(),
                  earlier.cells.byteCount() + later.cells.byteCount());
    // The earlier rows came nearest first, so they are laid down backwards to keep the page in
    // forward order.
    for (qint64 row = before - 1; row >= 0; --row) {
        for (int c = 0; c < columns; ++c)
            cells.appendCell(earlier.cells, row * columns + c);
    }
    for (qint64 cell = 0; cell < later.cells.cellCount(); ++cell)
        cells.appendCell(later.cells, cell);
    return true;
}

bool RecordSetWindow::readAfterKey(bool reversed, bool withKey, qint64 limit, Database::Rows& rows) const
{
    // The rows after the key's row as the order runs forward or reversed, nearest first: for
    // each key from the last up, those equal to it in the keys before that one and after it in
    // that one, each part an equal prefix and one range of the order's index (an OR of them
    // would walk the index from its start). Nulls come first going up, as the engine orders them.
    Database* database = m_set.m_database;
    const int keys = int(m_order.size());
    // withKey starts at i == keys, a prefix on every key with no range, which finds the key's own
    // row; the loop stops once rows.count reaches limit.
    for (int i = withKey ? keys : keys - 1; i >= 0 && rows.count < limit; --i) {
        QStringList prefix;
        QVariantList prefixValues;
        for (int j = 0; j < i; ++j) {
            const QVariant& value = m_keyValues.at(j);
            if (value.isNull()) {
                prefix << quotedColumn(m_order[j].column) + QStringLiteral(" IS NULL");
            } else {
                prefix << quotedColumn(m_order[j].column) + QStringLiteral(" = ?");
                prefixValues << value;
            }
        }
        QStringList ranges;
        bool rangeHasValue = false;
        if (i == keys) {
            ranges << QString();
        } else {
            const QString column = quotedColumn(m_order[i].column);
            const QVariant& value = m_keyValues.at(i);
            // When the read runs the key's own way, after means greater, and after a null every
            // non-null row; the other way, after means smaller or null, and nothing comes after a
            // null.
            if (m_order[i].ascending != reversed) {
                if (value.isNull()) {
                    ranges << column + QStringLiteral(" IS NOT NULL");
                } else {
                    ranges << column + QStringLiteral(" > ?");
                    rangeHasValue = true;
                }
            } else if (!value.isNull()) {
                ranges << column + QStringLiteral(" < ?") << column + QStringLiteral(" IS NULL");
                rangeHasValue = true;
            }
        }
        for (int r = 0; r < ranges.size() && rows.count < limit; ++r) {
            QStringList terms = prefix;
            if (!ranges[r].isEmpty())
                terms << ranges[r];
            QVariantList values = params() + prefixValues;
            if (r == 0 && rangeHasValue)
                values << m_keyValues.at(i);
            // LIMIT is what is still missing to reach limit, and OFFSET is 0, so each part reads
            // its nearest rows first.
            values << limit - rows.count << 0;
            if (!database->fetch(sql(reversed, terms.join(QStringLiteral(" AND "))), values, rows))
                return false;
        }
    }
    return true;
}
