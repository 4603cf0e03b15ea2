#pragma once

#include "CreditImportResult.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class Database;

// One credit line of an award manager's credit file: the expeditioner's call as the manager
// reduced it, the reference, and the days its date can mean: none (no date read), one, or two
// where day and month can be taken for each other (day first, then month first).
struct CreditFileLine {
    QString call;
    QString reference;
    QList<QDate> dates;
    qint64 lineNumber = 0; // from 1
    QString text;          // the line, its blanks and TABs each made one blank
};

struct CreditFileRead {
    QList<CreditFileLine> credits;
    qint64 lines = 0, skipped = 0;
    QString error; // the file could not be read; then no line was taken
};

// The days a credit line's date can mean, as the manager's short date format wrote it on
// whatever machine: a year first is read year, month, day; a year last gives day and month
// both ways, day first, then month first (one day where one of them is above 12, or both are
// the same). Any other text gives none.
QList<QDate> CreditLineDates(const QString& text);

// The credit lines of the file: exactly four TAB fields, a call, a reference of two letters and
// four digits. One manager writes every date of its file in one format: where the file's other
// dates show that day or month comes first, a date that reads two ways is read that way; else
// it keeps both its days. Only a regular file of at most 16 MB is read. A file
// that begins with a byte-order mark (an editor's "Unicode") is read in that
// encoding; any other is Windows-1252. `step` once per line.
CreditFileRead ReadCreditFile(const QString& path, const std::function<void()>& step = {});

// How the log's credit flag compares with "Y" and "N".
enum class CreditFlagCase { Exact, AnyCase };

// Credits the QSOs the file names. A line names a QSO of its reference whose call reduced the
// manager's way (BaseCall) is the line's call, on the line's date where it has one. A file
// credits at most as many QSOs of one reference, call and date as it has lines for them,
// counting the QSOs already credited: a file read again, or the next round's, credits nothing
// twice. Where the file does not settle whether its dates put the day or the month first, they
// are read both ways: a line credits the QSO that every reading under which it finds one gives
// it (a reading that finds no QSO of its day does not count), and a QSO that both readings
// credit is credited whichever lines take it; a line whose readings take different QSOs credits
// nothing of its own and is named (twoReadings). One transaction; a failure that is not one
// QSO's refusal keeps no credit and says why.
CreditImportResult ApplyCreditFile(Database& logs, const QString& path, CreditFlagCase flags,
                                   const std::function<void()>& step = {});
