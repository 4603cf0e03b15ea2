#pragma once

#include "RecordSet.h"

#include <QDateTime>
#include <QString>

// One QSO of the activation logs, as the worked-call finder hands it to the QSO editor.
struct ClassQso {
    QString callsign;
    QDateTime dataqso; // UTC; invalid when the row holds no date
    QString banda;
    QString modo;
    QString rsts;
    QString rstr;
    QString qsls;
    QString qslr;
    QString nome;
    QString indirizzo;
    qint64 id = 0;

    bool operator==(const ClassQso&) const = default;
};

// A logged row of tabellaqsoexp; a text column without a value gives an empty text.
ClassQso QsoFromRecord(const RecordSet::Record& row);
