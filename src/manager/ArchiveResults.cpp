#include "ArchiveResults.h"

#include "Database.h"
#include "RecordSet.h"
#include "ReferenceSearch.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <limits>

namespace {

int columnOf(const QStringList& columns, const QString& name)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

struct OrderTerm {
    const char* column;
    bool descending;
};

} // namespace

ArchiveResults::ArchiveResults(Database& logs, ArchiveSearch search, QObject* parent)
    : QAbstractTableModel(parent)
    , m_logs(logs)
    , m_search(std::move(search))
{
}

// The key's condition, and no row stored after the search counted its rows: an import while
// the grid is open does not shift the rows under it. The "+" keeps the engine from walking the
// table by id in place of the index that serves the order.
QString ArchiveResults::condition() const
{
    QString key;
    switch (m_search.key) {
    case ArchiveKey::Date:
        key = QStringLiteral("dataqso = ?");
        break;
    case ArchiveKey::ExpeditionerCall:
        key = QStringLiteral("call_exp LIKE ? ESCAPE '\\'");
        break;
    case ArchiveKey::HunterCall:
        key = QStringLiteral("call_hun LIKE ? ESCAPE '\\'");
        break;
    case ArchiveKey::Reference:
        key = QStringLiteral("id_zol = ?");
        break;
    }
    return key + QStringLiteral(" AND +id <= ?");
}

QVariantList ArchiveResults::conditionValues() const
{
    QVariant value = m_search.text;
    switch (m_search.key) {
    case ArchiveKey::Date:
        // Master dates are stored at midnight; one with a time of day is not that day's.
        value = QDateTime(m_search.date, QTime(0, 0));
        break;
    case ArchiveKey::ExpeditionerCall:
    case ArchiveKey::HunterCall:
        value = QString(QLatin1Char('%') + LikeLiteral(m_search.text) + QLatin1Char('%'));
        break;
    case ArchiveKey::Reference:
        break;
    }
    return {value, m_lastId};
}

// The search's order, each ending in the id so that no two rows tie. Rows of the same hunter
// (or date) come in the order of the index that serves the search, which holds the condition's
// column too: a block is then found by walking that index alone.
QString ArchiveResults::order(bool reversed) const
{
    static const OrderTerm byHunterOnDay[] = {{"call_hun", false}, {"id", false}};
    static const OrderTerm byHunter[] = {
        {"call_hun", false}, {"id_zol", false}, {"call_exp", false}, {"dataqso", false}, {"id", false}};
    static const OrderTerm newestFirst[] = {{"dataqso", true}, {"call_hun", true}, {"id", true}};
    const auto terms = [this]() -> std::pair<const OrderTerm*, size_t> {
        switch (m_search.key) {
        case ArchiveKey::Date:
            return {byHunterOnDay, std::size(byHunterOnDay)};
        case ArchiveKey::HunterCall:
            return {newestFirst, std::size(newestFirst)};
        case ArchiveKey::ExpeditionerCall:
        case ArchiveKey::Reference:
            break;
        }
        return {byHunter, std::size(byHunter)};
    }();
    QStringList parts;
    for (size_t i = 0; i < terms.second; ++i) {
        const OrderTerm& term = terms.first[i];
        parts << QLatin1String(term.column) + (term.descending != reversed ? QStringLiteral(" DESC") : QString());
    }
    return parts.join(QStringLiteral(", "));
}

bool ArchiveResults::requery()
{
    beginResetModel();
    m_blocks.clear();
    m_error.clear();
    m_count = 0;
    bool done = true;
    if (m_columns.isEmpty()) {
        m_logs.ensureOpen();
        const std::optional<QStringList> columns = m_logs.columnNames(QStringLiteral("tabellaqsototali"));
        if (!columns || columns->isEmpty()) {
            m_error = m_logs.lastError();
            done = false;
        } else {
            m_columns = *columns;
            m_idColumn = columnOf(m_columns, QStringLiteral("id"));
        }
    }
    if (done) {
        const std::unique_ptr<RecordSet> last = m_logs.query(QStringLiteral("SELECT max(id) FROM tabellaqsototali"));
        if (!last || !last->moveFirst()) {
            m_error = m_logs.lastError();
            done = false;
        } else {
            m_lastId = last->value(0).toLongLong();
        }
    }
    if (done) {
        const std::unique_ptr<RecordSet> counted = m_logs.query(
            QStringLiteral("SELECT count(*) FROM tabellaqsototali WHERE ") + condition(), conditionValues());
        if (!counted || !counted->moveFirst()) {
            m_error = m_logs.lastError();
            done = false;
        } else {
            m_count = counted->value(0).toLongLong();
        }
    }
    // The first screen is read before the grid shows it.
    if (done && m_count > 0) {
        HeldBlock first;
        first.number = 0;
        done = readBlock(0, first.rows);
        if (done)
            m_blocks.push_back(std::move(first));
    }
    if (!done) {
        m_blocks.clear();
        m_count = 0;
    }
    endResetModel();
    return done;
}

// The rows of one block in the search's order; false when a query cannot run.
bool ArchiveResults::readBlock(qint64 number, std::vector<QVariantList>& into) const
{
    const qint64 first = number * Block;
    const qint64 size = std::min<qint64>(Block, m_count - first);
    if (size <= 0)
        return true;
    // From the nearer end: the engine walks the rows before the offset one by one.
    const bool fromEnd = first > m_count - (first + size);
    const qint64 offset = fromEnd ? m_count - (first + size) : first;
    const std::unique_ptr<RecordSet> ids =
        m_logs.query(QStringLiteral("SELECT id FROM tabellaqsototali WHERE ") + condition()
                         + QStringLiteral(" ORDER BY ") + order(fromEnd) + QStringLiteral(" LIMIT ? OFFSET ?"),
                     conditionValues() << size << offset);
    if (!ids) {
        m_error = m_logs.lastError();
        return false;
    }
    std::vector<qint64> inOrder;
    inOrder.reserve(size_t(ids->recordCount()));
    for (qint64 position = 0; position < ids->recordCount(); ++position)
        inOrder.push_back(ids->recordAt(position).value(0).toLongLong());
    if (fromEnd)
        std::reverse(inOrder.begin(), inOrder.end());
    if (inOrder.empty())
        return true;

    QString sql = QStringLiteral("SELECT * FROM tabellaqsototali WHERE id IN (?");
    QVariantList values{inOrder.front()};
    for (size_t i = 1; i < inOrder.size(); ++i) {
        sql += QStringLiteral(", ?");
        values << inOrder[i];
    }
    sql += QLatin1Char(')');
    const std::unique_ptr<RecordSet> rows = m_logs.query(sql, values);
    if (!rows) {
        m_error = m_logs.lastError();
        return false;
    }
    QHash<qint64, qint64> positionOfId;
    for (qint64 position = 0; position < rows->recordCount(); ++position)
        positionOfId.insert(rows->recordAt(position).value(m_idColumn).toLongLong(), position);
    into.reserve(inOrder.size());
    for (const qint64 id : inOrder) {
        const auto found = positionOfId.constFind(id);
        if (found == positionOfId.constEnd())
            continue; // gone since the search counted it
        const RecordSet::Record record = rows->recordAt(*found);
        QVariantList row;
        row.reserve(m_columns.size());
        for (int column = 0; column < m_columns.size(); ++column)
            row << record.value(column);
        into.push_back(std::move(row));
    }
    return true;
}

const ArchiveResults::HeldBlock* ArchiveResults::block(qint64 number) const
{
    for (HeldBlock& held : m_blocks) {
        if (held.number == number) {
            held.used = ++m_reads;
            return &held;
        }
    }
    HeldBlock fresh;
    fresh.number = number;
    fresh.used = ++m_reads;
    // A block that cannot be read stays empty until the next search, rather than being asked
    // for again at every paint.
    if (!readBlock(number, fresh.rows))
        fresh.rows.clear();
    if (m_blocks.size() < size_t(HeldBlocks)) {
        m_blocks.push_back(std::move(fresh));
        return &m_blocks.back();
    }
    auto oldest = std::min_element(m_blocks.begin(), m_blocks.end(),
                                   [](const HeldBlock& a, const HeldBlock& b) { return a.used < b.used; });
    *oldest = std::move(fresh);
    return &*oldest;
}

const QVariantList* ArchiveResults::row(qint64 position) const
{
    if (position < 0 || position >= m_count)
        return nullptr;
    const HeldBlock* held = block(position / Block);
    const size_t within = size_t(position % Block);
    return within < held->rows.size() ? &held->rows[within] : nullptr;
}

qint64 ArchiveResults::rowsHeld() const
{
    qint64 held = 0;
    for (const HeldBlock& block : m_blocks)
        held += qint64(block.rows.size());
    return held;
}

qint64 ArchiveResults::idAt(int position) const
{
    const QVariantList* found = row(position);
    return found ? found->value(m_idColumn).toLongLong() : 0;
}

QVariant ArchiveResults::value(int position, const QString& column) const
{
    const int index = columnOf(m_columns, column);
    const QVariantList* found = index < 0 ? nullptr : row(position);
    return found ? found->value(index) : QVariant();
}

int ArchiveResults::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(std::min<qint64>(m_count, std::numeric_limits<int>::max()));
}

int ArchiveResults::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ArchiveResults::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const QVariantList* found = row(index.row());
    return found ? found->value(index.column()) : QVariant();
}

QVariant ArchiveResults::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_columns.value(section);
    return section + 1;
}
