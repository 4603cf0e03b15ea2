#pragma once

#include <QString>

// Process-wide values set at start-up and read by every window for the rest of the run.
namespace AppState {

// On when the command line holds "-M": the award manager's button and the delete-all button show.
bool& ManagerMode();

// The callbook chosen in the profile editor, kept in the settings ("CallbookPath", "Callbook").
QString& CallbookFolder();
QString& CallbookFile();

// The log database's backup folder ("PathBackUp").
QString& BackupFolder();

// Local time minus UTC in whole hours, read once at start-up. Kept for what shows it; every
// UTC time itself comes from the system's UTC clock.
int& UtcOffsetHours();

} // namespace AppState
