/*
 * Gives the activation grid its seven columns (caption, field, width) and shows the "data"
 * column's date-times as short dates, leaving every other cell and role to
 * CaptionedRecordSetModel.
 */
#include "ActivationGridModel.h"

#include "RecordSet.h"

#include "ShortDate.h"

const std::array<CaptionedRecordSetModel::GridColumn, 7> ActivationGridModel::Columns = {{
    {"Referenza", "id_zol", 1000},
    {"Abbazia", "nome", 5000},
    {"Comune", "comune", 1500},
    {"Attivatori", "attivatore", 2400},
    {"Res.", "residente", 500},
    {"Data Attivazione", "data", 1500},
    {"Attivata", "attivata", 8000},
}};

ActivationGridModel::ActivationGridModel(QObject* parent)
    : CaptionedRecordSetModel(Columns, parent)
{
}

QVariant ActivationGridModel::data(const QModelIndex& index, int role) const
{
    RecordSet* set = recordSet();
    // The column is found by its field name, without case, so the rule follows that field wherever
    // it sits.
    if (role == Qt::DisplayRole && set && index.isValid()
        && set->columnName(index.column()).compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        const RecordSet::Record row = set->recordAt(index.row());
        // A value that is no valid date-time falls through to the base model's text.
        if (const QDateTime when = row.dateTime(index.column()); when.isValid())
            return ShortDateText(when.date());
    }
    return CaptionedRecordSetModel::data(index, role);
}
