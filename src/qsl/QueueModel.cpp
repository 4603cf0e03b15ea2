/*
 * Shows a list of queued QSOs in a table, with a check box in column 0 that mirrors each row's sel
 * flag. setRows replaces the whole list through a model reset. A tick made through setData updates
 * the row in memory and emits ticked with the row's source id, so the caller can store the change.
 */
#include "QueueModel.h"

#include <QLocale>

// The number of headers sets the column count. Column 5, "2X", shows the mode.
const QStringList QueueModel::Headers{"QSL", "CALL", "QSO Date", "Band", "RST", "2X", "ZOL", "ID"};
// The ZOL column is as wide as it is to keep ID out of sight to the right.
const QList<int> QueueModel::WidthsTwips{600, 2000, 2000, 800, 600, 600, 100000, 1440};

void QueueModel::setRows(QList<QueuedQso> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int QueueModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int QueueModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(Headers.size());
}

QVariant QueueModel::data(const QModelIndex& index, int role) const
{
    // A row past the end of the list returns an empty value.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QueuedQso& qso = m_rows[index.row()];
    if (role == Qt::CheckStateRole && index.column() == 0)
        return qso.sel ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 1: return qso.callsign;
    // The date is formatted only for display, in the system locale's short format.
    case 2: return QLocale::system().toString(qso.qsoDate, QLocale::ShortFormat);
    case 3: return qso.banda;
    case 4: return qso.rst;
    case 5: return qso.mode;
    case 6: return qso.zol;
    case 7: return QString::number(qso.id);
    default: return {};
    }
}

QVariant QueueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal captions come from here; the vertical header gets nothing.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Headers.size())
        return Headers[section];
    return {};
}

bool QueueModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    // Precondition: index.row() must lie within m_rows, because unlike data() this method does not
    // check it.
    QueuedQso& qso = m_rows[index.row()];
    // Any value other than Qt::Checked, PartiallyChecked included, counts as unticked.
    qso.sel = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit ticked(qso.id, qso.sel);
    return true;
}

Qt::ItemFlags QueueModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only column 0 can be checked by the user.
    if (index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}
