/*
 * Replaces the horizontal header text with the caption of the first GridColumn whose name matches
 * the record set's column regardless of case. The span is only viewed, so its array must outlive
 * the model.
 */
#include "CaptionedRecordSetModel.h"

#include "RecordSet.h"

CaptionedRecordSetModel::CaptionedRecordSetModel(std::span<const GridColumn> columns, QObject* parent)
    : RecordSetModel(parent)
    , m_columns(columns)
{
}

QVariant CaptionedRecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other roles, vertical headers and a model with no record set fall through to RecordSetModel.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && recordSet()) {
        const QString name = recordSet()->columnName(section);
        for (const GridColumn& column : m_columns) {
            if (name.compare(QLatin1String(column.column), Qt::CaseInsensitive) == 0)
                return QString::fromLatin1(column.caption);
        }
    }
    return RecordSetModel::headerData(section, orientation, role);
}
