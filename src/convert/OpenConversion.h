#pragma once

#include <QString>

// The converter as the other rooms reach it, without its window's header.

// Shows the converter modal for a hunter's dBASE log, the ADIF file named after `call` (empty:
// the operator's own); returns once it has closed.
void OpenDbfConversion(const QString& call);

// The award manager's "DBF > Adif": asks for the hunter's call (again while none is typed;
// Cancel gives up) and opens the converter for it.
void ConvertHunterDbf();
