#pragma once

#include "QslQueue.h"

#include <QAbstractTableModel>

// The queued QSOs as the queue window lists them, a check box a row in the first column.
class QueueModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<QueuedQso> rows);
    const QList<QueuedQso>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Header texts and widths in twips, in column order.
    static const QStringList Headers;
    static const QList<int> WidthsTwips;

signals:
    // The user ticked or unticked the row of queue row `id`.
    void ticked(qint64 id, bool checked);

private:
    QList<QueuedQso> m_rows;
};
