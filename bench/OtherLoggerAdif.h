#pragma once

#include <QString>

// Writes an ADIF log as another program would: a header, lower-case tags, type indicators and
// tags nobody reads; every record a different QSO. False when the file cannot be written.
bool WriteOtherLoggerAdif(const QString& path, int records);
