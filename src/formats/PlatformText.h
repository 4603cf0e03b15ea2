#pragma once

#include <QString>

// Texts of this layer that reach the user. They are written in English; the program installs
// the lookup of its own texts in the user's language, which this layer cannot name. Without
// one (a test of this layer alone) they stay English.
using PlatformTextLookup = QString (*)(const QString& english);
void SetPlatformTextLookup(PlatformTextLookup lookup);

QString PlatformText(const QString& english);
inline QString PlatformText(const char* english) { return PlatformText(QString::fromUtf8(english)); }
