#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// lines: every line of the file; skipped: those that are no credit line (empty, not four
// TAB-separated fields, no call, no reference of two letters and four digits, the title line).
// credited: QSOs credited by this import; alreadyCredited: credit lines that named a QSO the log
// holds credited already (a file read again, or the next round's file listing the old credits).
// failed: credit lines whose QSO the log refused to change. error: the file could not be read or
// the import stopped (a full disk, a lock, a read-only or damaged log); then nothing was credited.
// twoReadings: credit lines that credited nothing because their dates, read day first and read
// month first, take different QSOs and the file does not tell which order it uses.
struct CreditImportResult {
    struct NamedLine {
        qint64 number = 0; // from 1, among all the file's lines
        QString text;
    };
    qint64 credited = 0, alreadyCredited = 0, lines = 0, skipped = 0, failed = 0;
    QList<NamedLine> twoReadings;
    QString error;
};
