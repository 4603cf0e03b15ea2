#pragma once

#include <QString>

// Texts of the layers below the program (the file formats and the platform) that reach the
// user. They are written in English; the program installs the lookup of its own texts in the
// user's language, which these layers cannot name. Without one (a test of a layer alone) they
// stay English.
using PlatformTextLookup = QString (*)(const QString& english);
void SetPlatformTextLookup(PlatformTextLookup lookup);

QString PlatformText(const QString& english);
inline QString PlatformText(const char* english) { return PlatformText(QString::fromUtf8(english)); }

// An engine's own words (SQLite's, the print service's), which come in English whatever the
// language: they go on a line of their own after ours, marked as the engine's.
QString EngineText(const QString& engine, const QString& words);
// The operating system's words (strerror's, which follow the system's own language, not the
// program's): a line of their own after ours, marked as the system's.
QString SystemText(const QString& words);
