#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class RecordSet;

// The two files that go back to a checked station: the credit file, one line per credited QSO,
// which the station's credit import reads, and the error file, one line per refused QSO with
// its cause. Lines of TAB-separated columns padded to 20, 15 and 6 (and 3), never cut.

QStringList CreditFileLines(RecordSet& results, const QLocale& locale = QLocale::system());
QStringList ErrorFileLines(RecordSet& results, const QLocale& locale = QLocale::system());

// "ACCR_<call>.txt" and "ERR_<call>.txt", the call made safe for a file name (empty when none is left).
QString CreditFileName(const QString& call);
QString ErrorFileName(const QString& call);

// Writes the lines in Windows-1252 with CR LF, replacing the file only once it is complete.
// Empty when written, else the path and the reason.
QString WriteCheckFile(const QString& path, const QStringList& lines);
