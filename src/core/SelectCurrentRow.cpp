#include "SelectCurrentRow.h"

#include "RecordSet.h"
#include "RecordSetModel.h"

#include <QItemSelectionModel>
#include <QTableView>


void SelectCurrentRow(QTableView* grid, RecordSet* recordSet)
{
    if (!grid)
        return;
    auto* model = qobject_cast<RecordSetModel*>(grid->model());
    QItemSelectionModel* selection = grid->selectionModel();
    if (!model || !selection)
        return;

    // The first entry of the selection list, in the order the rows were selected.
    const QModelIndexList selected = selection->selectedRows();
    if (!selected.isEmpty())
        selection->select(selected.first(), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);

    if (!recordSet || !recordSet->isOpen() || !recordSet->hasCurrent())
        return;
    const int row = model->rowForPosition(recordSet->absolutePosition());
    if (row < 0)
        return;
    const QModelIndex index = model->index(row, 0);
    selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The view scrolls to no cell of a hidden column (the log windows hide the id).
    int shown = 0;
    while (shown < model->columnCount() - 1 && grid->isColumnHidden(shown))
        ++shown;
    grid->scrollTo(model->index(row, shown));
}

void ClearGridCurrent(QTableView* grid)
{
    grid->clearSelection();
    // Through the view, which then counts its current index as set.
    grid->setCurrentIndex(QModelIndex());
}
