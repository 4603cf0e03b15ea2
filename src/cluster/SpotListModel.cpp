/*
 * Holds the cluster's spots in a deque kept oldest first and shows them to views in reverse, so
 * view row 0 is the deque's last element. addSpots trims from the old end before inserting at the
 * top, and tells views about the removal and the insertion as two separate steps. It tallies every
 * spot it discards in m_dropped until clear resets it, and countText turns that tally into the
 * window's line.
 */
#include "SpotListModel.h"

#include <QCoreApplication>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(SpotListModel)
};
} // namespace

SpotListModel::SpotListModel(int capacity, QObject* parent)
    : QAbstractTableModel(parent)
    , m_capacity(qMax(1, capacity))
{
}

void SpotListModel::addSpots(const QList<DxSpot>& spots)
{
    if (spots.isEmpty())
        return;
    // Only the last `capacity` spots of a batch can fit, and older ones in the batch are never
    // shown. Example with capacity 3, two spots held and two added: adding is 2 and keep is min(2,
    // 1) = 1, so one held spot is dropped.
    const qsizetype adding = qMin<qsizetype>(spots.size(), m_capacity);
    const qsizetype keep = qMin<qsizetype>(qsizetype(m_spots.size()), m_capacity - adding);
    m_dropped += qsizetype(m_spots.size()) - keep + (spots.size() - adding);
    if (keep < qsizetype(m_spots.size())) {
        const int count = int(m_spots.size());
        // The oldest spots sit at the deque's front but at the bottom of the view, so view rows
        // keep..count-1 are the front count-keep elements.
        beginRemoveRows(QModelIndex(), int(keep), count - 1);
        m_spots.erase(m_spots.begin(), m_spots.begin() + (count - keep));
        endRemoveRows();
    }
    beginInsertRows(QModelIndex(), 0, int(adding) - 1);
    for (qsizetype i = spots.size() - adding; i < spots.size(); ++i)
        m_spots.push_back(spots.at(i));
    endInsertRows();
}

void SpotListModel::clear()
{
    m_dropped = 0;
    if (m_spots.empty())
        return;
    beginResetModel();
    m_spots.clear();
    endResetModel();
}

QString SpotListModel::countText() const
{
    const int count = int(m_spots.size());
    if (m_dropped == 0)
        return Text::tr("Spots: %1").arg(count);
    //: %1 is how many spots the list shows, %2 how many it keeps at most.
    return Text::tr("Spots: %1, the newest; %n older ones were dropped (the list keeps %2)", nullptr, int(m_dropped))
        .arg(count)
        .arg(m_capacity);
}

const DxSpot& SpotListModel::spotAt(int row) const
{
    // Row 0 is the deque's back, the newest spot.
    return m_spots.at(m_spots.size() - 1 - std::size_t(row));
}

int SpotListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_spots.size());
}

int SpotListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SpotListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return QVariant();
    const DxSpot& spot = spotAt(index.row());
    switch (index.column()) {
    case Frequency: return spot.frequency;
    case Call: return spot.dxCall;
    case Note: return spot.comment;
    case Utc: return SpotListTime(spot.time);
    case Spotter: return spot.spotter;
    default: return QVariant();
    }
}

QVariant SpotListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Frequency: return QStringLiteral("Frequency (Khz)");
    case Call: return QStringLiteral("Call");
    case Note: return QStringLiteral("Note");
    case Utc: return QStringLiteral("UTC");
    case Spotter: return QStringLiteral("DX de");
    default: return QVariant();
    }
}
