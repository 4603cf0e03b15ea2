/*
 * Declares the listener grid's thirteen columns, each with a caption, the field of
 * tabellaqsohunter it shows and a width in twips, and hands them to CaptionedRecordSetModel.
 */
#include "SwlGridModel.h"

const std::array<SwlGridModel::GridColumn, 13> SwlGridModel::Columns = {{
    {"CALL Exp", "callsign", 1400}, {"CALL Hunter", "worked", 1400}, {"Date UTC", "dataqso", 1600},
    {"Band", "banda", 600},         {"Mode", "modo", 600},           {"Rst S", "rsts", 600},
    {"ZOL Ref.", "id_zol", 800},    {"Qsl S", "qsls", 650},          {"Qsl R", "qslr", 650},
    {"Manager", "manager", 1000},   {"Name", "nome", 1500},          {"Qth", "indirizzo", 1500},
    {"Acc.", "credito", 80000},
}};

SwlGridModel::SwlGridModel(QObject* parent)
    : CaptionedRecordSetModel(Columns, parent)
{
}
