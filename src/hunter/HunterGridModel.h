#pragma once

#include "CaptionedRecordSetModel.h"

#include <array>

// The hunter log's grid: the log's columns under their captions ("CALL", "Date UTC", ...).
class HunterGridModel : public CaptionedRecordSetModel {
    Q_OBJECT
public:
    explicit HunterGridModel(QObject* parent = nullptr);

    // The columns the grid shows, in its order, and their widths in twips.
    static const std::array<GridColumn, 13> Columns;
};
