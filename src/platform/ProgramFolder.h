#pragma once

#include <QString>

// The program's own folder, where the working folders (DataFiles, Modules, ...) live.
// KESTRELOG_HOME overrides it, so tests and several stations can run side by side.
namespace ProgramFolder {

// Folder names are constants in exactly this case.
inline constexpr const char* DataFiles = "DataFiles";
inline constexpr const char* Update = "Update";
inline constexpr const char* Modules = "Modules";
inline constexpr const char* Callbook = "Callbook";
inline constexpr const char* ErrorFiles = "ErrorFiles";
inline constexpr const char* CreditFiles = "CreditFiles";
inline constexpr const char* Voice = "Voice";
inline constexpr const char* Qslbuffer = "Qslbuffer";

// The working folders in the order start-up creates them.
inline constexpr const char* WorkingFolders[] = {
    DataFiles, Update, Modules, Callbook, ErrorFiles, CreditFiles, Voice, Qslbuffer};

// Absolute path of the program folder, without a trailing slash.
QString path();

// The installation's one name: path() with symbolic links resolved, so that two ways to the
// same folder are one installation (its single-instance lock, its credential-store key).
QString canonicalPath();
// The same for any folder; a folder that does not exist keeps its cleaned absolute path.
QString canonical(const QString& folder);

// path() joined with relative parts, e.g. file("DataFiles", "zoldb.mdb").
QString file(const QString& first, const QString& second = QString());

// The entry of `folder` whose name equals `name` without regard to case, or the path
// spelt as given when there is none (so callers can report it as missing).
QString findCaseInsensitive(const QString& folder, const QString& name);

} // namespace ProgramFolder
