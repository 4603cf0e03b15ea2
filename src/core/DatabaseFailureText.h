#pragma once

#include "Database.h"
#include "LoopTransaction.h"

#include <QString>

// A database failure in the user's language: what kind it is in plain words ("The database is
// read-only."), then the database's and the system's own words. Empty words for a failure
// the plain words do not cover.
QString DatabaseFailureText(Database::Failure kind, const QString& detail);

// A file the engine finds damaged (at its opening or in its check), as a reason in the user's
// language, then `findings`: the engine's words, marked as its, of what it found or of why it
// stopped.
QString DamagedDatabaseText(const QString& findings);

// Why a long loop stopped: that nothing of it was stored, then its failure as above.
QString StoppedImportText(const LoopTransaction::Stop& stop);
