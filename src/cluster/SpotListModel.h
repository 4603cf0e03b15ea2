#pragma once

#include "ClusterText.h"

#include <QAbstractTableModel>
#include <QList>

#include <deque>

// The spot list: newest spot on top, columns "Frequency (Khz)", "Call", "Note", "UTC" and
// "DX de". It holds at most `capacity` spots, dropping the oldest, so a node left running
// all day keeps the window quick; it counts what it dropped, so the window can say so.
class SpotListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int DefaultCapacity = 10000;
    enum Column { Frequency, Call, Note, Utc, Spotter, ColumnCount };

    explicit SpotListModel(int capacity = DefaultCapacity, QObject* parent = nullptr);

    // In the order received: the last one ends on top.
    void addSpots(const QList<DxSpot>& spots);
    void clear();
    const DxSpot& spotAt(int row) const;
    int capacity() const { return m_capacity; }
    // The spots dropped to keep the bound since the list was last cleared.
    qint64 dropped() const { return m_dropped; }
    // What the window shows about the list: how many spots, and that older ones went.
    QString countText() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int m_capacity;
    qint64 m_dropped = 0;
    std::deque<DxSpot> m_spots; // oldest first
};
