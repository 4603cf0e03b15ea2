#pragma once

#include "AdifWriter.h"

#include <QString>

#include <optional>

class RecordSet;

// The three logs that go to the award manager as ADIF files.
enum class AdifKind { Hunter, Listener, Activation };

// "H", "S" or "E"; nothing for any other text.
std::optional<AdifKind> AdifKindFromCode(const QString& code);

// The file name in DataFiles for a kind: "<call>_ZOLH.ADI", "<call>_ZOLSWL.ADI" or "<log>.ADI",
// the call or log made safe by SafeFileName. Nothing when no name is left.
std::optional<QString> AdifFileName(AdifKind kind, const QString& callOrLog);

// What a writer of a Windows-1252 file tells when `count` values lost characters in it.
QString UncarriedValuesText(qint64 count);

struct AdifWriteResult {
    QString path;      // where the file is, or would have been
    QString error;     // empty when the whole file was written
    qint64 records = 0;
    qint64 uncarried = 0; // values written with "?" for characters Windows-1252 lacks
    bool ok() const { return error.isEmpty(); }
};

// Writes the log in DataFiles from the set's last visible row to its first, replacing a file
// of the same name only once the new one is complete. The set is left before its first row.
// `callOrLog` is the operator's call for the hunter and listener files, the activation's LOG
// for an activation file.
AdifWriteResult writeAdifLog(RecordSet& rs, AdifKind kind, const QString& callOrLog);

// The log windows' save: kind "H" or "S" names the file from the operator's call, "E" from
// `logName`. Tells the user through Prompts: text 92 once the file is complete, or why
// nothing was written. A missing or closed set does nothing and says nothing.
void WriteAdifFile(RecordSet* rs, const QString& kind, const QString& logName);
