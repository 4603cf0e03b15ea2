#pragma once

#include <QString>

// Writes an ADIF log as another program would: a header, lower-case tags, type indicators and
// tags nobody reads; every record a different QSO. False when the file cannot be written.
// Records are numbered from `first`, so files of different ranges hold different QSOs.
bool WriteOtherLoggerAdif(const QString& path, int records, int first = 0);
