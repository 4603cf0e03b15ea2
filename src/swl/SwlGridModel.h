#pragma once

#include "CaptionedRecordSetModel.h"

#include <array>

// The listener log's grid: the heard call, the hunter worked and the rest under their captions.
class SwlGridModel : public CaptionedRecordSetModel {
    Q_OBJECT
public:
    explicit SwlGridModel(QObject* parent = nullptr);

    // The columns the grid shows, in its order, and their widths in twips.
    static const std::array<GridColumn, 13> Columns;
};
