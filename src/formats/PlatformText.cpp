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
