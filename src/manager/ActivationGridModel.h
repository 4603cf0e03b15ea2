#pragma once

#include "CaptionedRecordSetModel.h"

#include <array>

// The activation list as DataGrid1 shows it: the seven columns under their captions, the
// activation date as a date.
class ActivationGridModel : public CaptionedRecordSetModel {
    Q_OBJECT
public:
    static const std::array<GridColumn, 7> Columns;

    explicit ActivationGridModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
