/*
 * Presents a RecordSet as a flat, read-only Qt table whose view rows are the set's visible
 * positions one for one. The row count is capped at the largest int. Cells show each value as
 * text, with null and binary values left blank. The set's aboutToChange and changed signals, and
 * its destruction, become one model reset each.
 */
#include "RecordSetModel.h"

#include "RecordSet.h"

#include <limits>

RecordSetModel::RecordSetModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void RecordSetModel::setRecordSet(RecordSet* set)
{
    if (set == m_set)
        return;
    // The reset brackets the swap, so the view never pairs the old set's counts with the new set's
    // cells.
    beginResetModel();
    if (m_set)
        disconnect(m_set, nullptr, this, nullptr);
    m_set = set;
    connectSet();
    endResetModel();
}

RecordSet* RecordSetModel::recordSet() const
{
    return m_set;
}

int RecordSetModel::rowForPosition(qint64 position) const
{
    // Positions past the capped row count have no row; with 3,000,000,000 records, rows stop at
    // 2,147,483,646.
    if (position < 0 || position >= rowCount())
        return -1;
    return int(position);
}

qint64 RecordSetModel::positionForRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return row;
}

int RecordSetModel::currentRow() const
{
    return m_set ? rowForPosition(m_set->absolutePosition()) : -1;
}

int RecordSetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_set)
        return 0;
    // A view addresses rows with int.
    return int(std::min<qint64>(m_set->recordCount(), std::numeric_limits<int>::max()));
}

int RecordSetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_set)
        return 0;
    return m_set->columnCount();
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const
{
    if (!m_set || !index.isValid() || role != Qt::DisplayRole)
        return {};
    const QVariant value = m_set->recordAt(index.row()).value(index.column());
    // Binary values have no display text, and null is left blank, so the view does not paint it as
    // empty text.
    if (value.isNull() || value.typeId() == QMetaType::QByteArray)
        return {};
    return value.toString();
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && m_set && section >= 0
        && section < m_set->columnCount())
        return m_set->columnName(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void RecordSetModel::connectSet()
{
    if (!m_set)
        return;
    connect(m_set, &RecordSet::aboutToChange, this, [this] {
        // The flag pairs this begin with the next changed(); a changed() with no aboutToChange()
        // before it is ignored.
        m_resetting = true;
        beginResetModel();
    });
    connect(m_set, &RecordSet::changed, this, [this] {
        if (m_resetting) {
            m_resetting = false;
            endResetModel();
        }
    });
    // The QPointer is already null when this arrives, so the view is told there is nothing.
    connect(m_set, &QObject::destroyed, this, [this] {
        // The set can go away between aboutToChange() and changed(); a reset is only begun when
        // none is open, keeping begin and end in balance.
        if (!m_resetting)
            beginResetModel();
        m_resetting = false;
        endResetModel();
    });
}
