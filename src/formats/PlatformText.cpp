/*
 * Keeps one installed lookup in a function-local static and passes user-facing texts through it;
 * when none is installed, each text comes back in English.
 */
#include "PlatformText.h"

namespace {

PlatformTextLookup& installed()
{
    static PlatformTextLookup lookup = nullptr;
    return lookup;
}

} // namespace

void SetPlatformTextLookup(PlatformTextLookup lookup)
{
    installed() = lookup;
}

QString PlatformText(const QString& english)
{
    return installed() ? installed()(english) : english;
}

QString EngineText(const QString& engine, const QString& words)
{
    // Only the pattern is looked up; the engine's or system's words fill it unchanged.
    return PlatformText("%1 reports: %2").arg(engine, words);
}

QString SystemText(const QString& words)
{
    return PlatformText("The operating system reports: %1").arg(words);
}
