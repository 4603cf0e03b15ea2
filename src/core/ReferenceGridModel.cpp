/*
 * Hands CaptionedRecordSetModel the grid's seven columns, each with its caption, its
 * tabellaabbazie column and a third value, in the order of ReferenceColumns.
 */
#include "ReferenceGridModel.h"

const std::array<ReferenceGridModel::GridColumn, 7> ReferenceGridModel::Columns = {{
    {"ZOL Ref.", "id_zol", 800},
    {"Abbey", "nome", 5000},
    {"Century", "secolo", 800},
    {"Location", "localita", 1200},
    {"City", "comune", 2500},
    {"Prov.", "provincia", 800},
    {"Wais", "wais", 8000},
}};

ReferenceGridModel::ReferenceGridModel(QObject* parent)
    : CaptionedRecordSetModel(Columns, parent)
{
}
