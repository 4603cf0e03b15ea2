#pragma once

#include "ClassAB.h"
#include "PrintedLog.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

class RecordSet;

// The activation's printed log: a header naming the expeditioner and the abbey, then one
// padded line per QSO of the log in its current order.
class ActivationPrintedLog {
public:
    // DataFiles/<LOG>.txt; empty when the activation has no LOG name.
    static QString filePath(const ClassAB& activation);

    // Walks `rs` from its first row to past its last. The printing time is written in
    // `locale`'s short date and time with seconds.
    static QStringList lines(RecordSet& rs, const ClassAB& activation, const QDateTime& printedAt,
                             const QLocale& locale = QLocale::system());

    // Writes the file, replacing one of the same name only once complete; the editor is the
    // caller's business.
    static PrintedLogResult write(RecordSet& rs, const ClassAB& activation, const QDateTime& printedAt,
                                  const QLocale& locale = QLocale::system());
};
