#pragma once

#include "CaptionedRecordSetModel.h"

#include <array>

// The reference list's grid: the reference columns under their captions, which stay in
// English in every language.
class ReferenceGridModel : public CaptionedRecordSetModel {
    Q_OBJECT
public:
    explicit ReferenceGridModel(QObject* parent = nullptr);

    static const std::array<GridColumn, 7> Columns;
};
