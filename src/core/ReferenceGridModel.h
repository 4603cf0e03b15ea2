#pragma once

#include "RecordSetModel.h"

#include <array>

// The reference list's grid: the reference columns under their captions, which stay in
// English in every language.
class ReferenceGridModel : public RecordSetModel {
    Q_OBJECT
public:
    using RecordSetModel::RecordSetModel;

    struct GridColumn {
        const char* caption;
        const char* column;
        int twips; // width
    };
    static const std::array<GridColumn, 7> Columns;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
