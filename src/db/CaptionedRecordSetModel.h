#pragma once

#include "RecordSetModel.h"

#include <span>

// A RecordSetModel whose columns show under fixed captions, matched to the record set's
// columns by name without regard to case; a column without a caption shows its own name.
class CaptionedRecordSetModel : public RecordSetModel {
    Q_OBJECT
public:
    struct GridColumn {
        const char* caption;
        const char* column;
        int twips; // the grid's width for it
    };

    explicit CaptionedRecordSetModel(std::span<const GridColumn> columns, QObject* parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::span<const GridColumn> m_columns;
};
