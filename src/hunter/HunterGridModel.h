#pragma once

#include "RecordSetModel.h"

// The hunter log's grid: the log's columns under their captions ("CALL", "Date UTC", ...).
class HunterGridModel : public RecordSetModel {
    Q_OBJECT
public:
    using RecordSetModel::RecordSetModel;

    // The columns the grid shows, in its order, and their widths in twips.
    struct GridColumn {
        const char* caption;
        const char* column;
        int twips;
    };
    static const GridColumn Columns[13];

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
