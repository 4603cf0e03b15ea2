#include "HunterGridModel.h"

#include "RecordSet.h"

const HunterGridModel::GridColumn HunterGridModel::Columns[13] = {
    {"CALL", "callsign", 1400}, {"Date UTC", "dataqso", 1600}, {"Band", "banda", 650},
    {"Mode", "modo", 600},      {"Rst S", "rsts", 600},        {"Rst R", "rstr", 600},
    {"Manager", "manager", 800}, {"Qsl S", "qsls", 650},        {"Qsl R", "qslr", 650},
    {"Z.O.L.", "id_zol", 1000}, {"Name", "nome", 4500},        {"Qth", "indirizzo", 2500},
    {"Acc.", "credito", 80000},
};

QVariant HunterGridModel::headerData(int section, Qt::Orientation orientation, int role) const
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
