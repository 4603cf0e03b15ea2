#include "ArchiveResults.h"

#include "Database.h"
#include "RecordSet.h"
#include "ReferenceSearch.h"

#include <QDateTime>

#include <limits>

namespace {

int columnOf(const QStringList& columns, const QString& name)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

ArchiveResults::ArchiveResults(Database& logs, ArchiveSearch search, QObject* parent)
    : QAbstractTableModel(parent)
    , m_logs(logs)
    , m_search(std::move(search))
{
    if (m_search.key == ArchiveKey::HunterCall) {
        m_orderColumn = QStringLiteral("dataqso");
        m_descending = true;
    } else {
        m_orderColumn = QStringLiteral("call_hun");
    }
}

QString ArchiveResults::condition() const
{
    switch (m_search.key) {
    case ArchiveKey::Date:
        return QStringLiteral("dataqso = ?");
    case ArchiveKey::ExpeditionerCall:
        return QStringLiteral("call_exp LIKE ? ESCAPE '\\'");
    case ArchiveKey::HunterCall:
        return QStringLiteral("call_hun LIKE ? ESCAPE '\\'");
    case ArchiveKey::Reference:
        break;
    }
    return QStringLiteral("id_zol = ?");
}

QVariant ArchiveResults::conditionValue() const
{
    switch (m_search.key) {
    case ArchiveKey::Date:
        // Master dates are stored at midnight; one with a time of day is not that day's.
        return QDateTime(m_search.date, QTime(0, 0));
    case ArchiveKey::ExpeditionerCall:
    case ArchiveKey::HunterCall:
        return QString(QLatin1Char('%') + LikeLiteral(m_search.text) + QLatin1Char('%'));
    case ArchiveKey::Reference:
        break;
    }
    return m_search.text;
}

bool ArchiveResults::requery()
{
    beginResetModel();
    m_rows.clear();
    m_error.clear();
    m_phase = m_descending ? Phase::Values : Phase::Nulls;
    m_lastKey = QVariant();
    m_lastId = m_descending ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    bool done = true;
    if (m_columns.isEmpty()) {
        m_logs.ensureOpen();
        const std::optional<QStringList> columns = m_logs.columnNames(QStringLiteral("tabellaqsototali"));
        if (!columns || columns->isEmpty()) {
            m_error = m_logs.lastError();
            done = false;
        } else {
            m_columns = *columns;
            m_idColumn = int(columnOf(m_columns, QStringLiteral("id")));
            m_orderIndex = int(columnOf(m_columns, m_orderColumn));
        }
    }
    if (done)
        done = readBlock(m_rows);
    if (!done) {
        m_rows.clear();
        m_phase = Phase::Done;
    }
    endResetModel();
    return done;
}

// Reads up to one block on from the last row read; false when a query cannot run.
bool ArchiveResults::readBlock(std::vector<QVariantList>& into)
{
    const QString ascending = m_descending ? QStringLiteral(" DESC") : QString();
    size_t wanted = Block;
    while (wanted > 0 && m_phase != Phase::Done) {
        QString sql = QStringLiteral("SELECT * FROM tabellaqsototali WHERE ") + condition();
        QVariantList values{conditionValue()};
        const QString key = m_orderColumn;
        if (m_phase == Phase::Nulls) {
            sql += QStringLiteral(" AND ") + key + QStringLiteral(" IS NULL AND id ")
                + (m_descending ? QStringLiteral("< ?") : QStringLiteral("> ?")) + QStringLiteral(" ORDER BY id")
                + ascending;
            values << m_lastId;
        } else {
            if (!m_lastKey.isValid()) {
                sql += QStringLiteral(" AND ") + key + QStringLiteral(" IS NOT NULL");
            } else {
                // One range on the order key, so its index can serve; the ties already read
                // are left out by their ids.
                sql += QStringLiteral(" AND ") + key + (m_descending ? QStringLiteral(" <= ?") : QStringLiteral(" >= ?"))
                    + QStringLiteral(" AND NOT (") + key + QStringLiteral(" = ? AND id ")
                    + (m_descending ? QStringLiteral(">= ?)") : QStringLiteral("<= ?)"));
                values << m_lastKey << m_lastKey << m_lastId;
            }
            sql += QStringLiteral(" ORDER BY ") + key + ascending + QStringLiteral(", id") + ascending;
        }
        sql += QStringLiteral(" LIMIT ?");
        values << qint64(wanted);
        const std::unique_ptr<RecordSet> rows = m_logs.query(sql, values);
        if (!rows) {
            m_error = m_logs.lastError();
            return false;
        }
        const qint64 count = rows->recordCount();
        for (qint64 position = 0; position < count; ++position) {
            const RecordSet::Record record = rows->recordAt(position);
            QVariantList row;
            row.reserve(m_columns.size());
            for (int column = 0; column < m_columns.size(); ++column)
                row << record.value(column);
            m_lastId = row.value(m_idColumn).toLongLong();
            if (m_phase == Phase::Values)
                m_lastKey = row.value(m_orderIndex);
            into.push_back(std::move(row));
        }
        wanted -= size_t(count);
        if (wanted > 0) {
            const bool nullsFirst = !m_descending;
            if (m_phase == Phase::Nulls && nullsFirst)
                m_phase = Phase::Values;
            else if (m_phase == Phase::Values && !nullsFirst) {
                m_phase = Phase::Nulls;
                m_lastId = std::numeric_limits<qint64>::max();
            } else
                m_phase = Phase::Done;
        }
    }
    return true;
}

bool ArchiveResults::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_phase != Phase::Done;
}

void ArchiveResults::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || m_phase == Phase::Done)
        return;
    // The new rows are read first and then announced, as the view expects.
    std::vector<QVariantList> block;
    if (!readBlock(block)) {
        m_phase = Phase::Done;
        return;
    }
    if (block.empty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(block.size()) - 1);
    for (QVariantList& row : block)
        m_rows.push_back(std::move(row));
    endInsertRows();
}

qint64 ArchiveResults::idAt(int row) const
{
    if (row < 0 || size_t(row) >= m_rows.size())
        return 0;
    return m_rows[size_t(row)].value(m_idColumn).toLongLong();
}

QVariant ArchiveResults::value(int row, const QString& column) const
{
    const int index = int(columnOf(m_columns, column));
    if (row < 0 || size_t(row) >= m_rows.size() || index < 0)
        return {};
    return m_rows[size_t(row)].value(index);
}

int ArchiveResults::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ArchiveResults::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ArchiveResults::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || size_t(index.row()) >= m_rows.size())
        return {};
    return m_rows[size_t(index.row())].value(index.column());
}

QVariant ArchiveResults::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_columns.value(section);
    return section + 1;
}
