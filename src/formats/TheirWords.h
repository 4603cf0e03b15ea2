#pragma once

#include <QString>

// An engine's own words (SQLite's, the print service's), which come in English whatever the
// language: they go on a line of their own after ours, marked as the engine's.
QString EngineText(const QString& engine, const QString& words);
// The operating system's words (strerror's, which follow the system's own language, not the
// program's): a line of their own after ours, marked as the system's.
QString SystemText(const QString& words);
