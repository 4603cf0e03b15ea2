/*
 * Copies one tabellaqsoexp row, column by column, into a ClassQso for the QSO editor.
 */
#include "ClassQso.h"

ClassQso QsoFromRecord(const RecordSet::Record& row)
{
    ClassQso qso;
    qso.callsign = row.text("callsign");
    qso.dataqso = row.dateTime("dataqso");
    qso.banda = row.text("banda");
    qso.modo = row.text("modo");
    qso.rsts = row.text("rsts");
    qso.rstr = row.text("rstr");
    qso.qsls = row.text("qsls");
    qso.qslr = row.text("qslr");
    qso.nome = row.text("nome");
    qso.indirizzo = row.text("indirizzo");
    // The id is read as a variant and converted, so a missing or non-numeric id gives 0.
    qso.id = row.value("id").toLongLong();
    return qso;
}
