/*
 * Holds the hunter grid's column table and passes it to the captioned record-set base, which
 * builds the grid's columns from it.
 */
#include "HunterGridModel.h"

// The second field of each entry names the tabellaqsohunter column the grid shows under that
// caption.
const std::array<HunterGridModel::GridColumn, 13> HunterGridModel::Columns = {{
    {"CALL", "callsign", 1400}, {"Date UTC", "dataqso", 1600}, {"Band", "banda", 650},
    {"Mode", "modo", 600},      {"Rst S", "rsts", 600},        {"Rst R", "rstr", 600},
    {"Manager", "manager", 800}, {"Qsl S", "qsls", 650},        {"Qsl R", "qslr", 650},
    {"Z.O.L.", "id_zol", 1000}, {"Name", "nome", 4500},        {"Qth", "indirizzo", 2500},
    {"Acc.", "credito", 80000},
}};

HunterGridModel::HunterGridModel(QObject* parent)
    : CaptionedRecordSetModel(Columns, parent)
{
}
