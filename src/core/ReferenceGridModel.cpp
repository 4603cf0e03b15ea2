#include "ReferenceGridModel.h"

#include "RecordSet.h"

const std::array<ReferenceGridModel::GridColumn, 7> ReferenceGridModel::Columns = {{
    {"ZOL Ref.", "id_zol", 800},
    {"Abbey", "nome", 5000},
    {"Century", "secolo", 800},
    {"Location", "localita", 1200},
    {"City", "comune", 2500},
    {"Prov.", "provincia", 800},
    {"Wais", "wais", 8000},
}};

QVariant ReferenceGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && recordSet()) {
        const QString name = recordSet()->columnName(section);
        for (const GridColumn& column : Columns) {
            if (name.compare(QLatin1String(column.column), Qt::CaseInsensitive) == 0)
                return QString::fromLatin1(column.caption);
        }
    }
    return RecordSetModel::headerData(section, orientation, role);
}
