#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class RecordSet;

// Shows a RecordSet in a QTableView: one row per visible record (filtered, sorted), one
// column per field, headed by its name. Read-only; the view asks for the cells it paints,
// so a large set costs no widget per row. Resets whenever the set changes or goes away.
class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit RecordSetModel(QObject* parent = nullptr);

    // Not owned; nullptr shows nothing.
    void setRecordSet(RecordSet* set);
    RecordSet* recordSet() const;

    // The view row of a record position and back; -1 when there is none.
    int rowForPosition(qint64 position) const;
    qint64 positionForRow(int row) const;
    // The view row of the set's current record; -1 when it has none.
    int currentRow() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void connectSet();

    QPointer<RecordSet> m_set;
    bool m_resetting = false;
};
