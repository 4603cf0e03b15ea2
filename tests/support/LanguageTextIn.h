#pragma once

#include "LanguageText.h"

// The numbered text of one block, whatever language is in force: the language of that block is
// put in force for the lookup, then the one before comes back. Empty for a value that is no base.
inline QString LanguageTextIn(int base, int offset)
{
    if (!IsLanguageBase(base))
        return {};
    const int before = LanguageBase();
    SetLanguageBase(base);
    const QString text = LanguageText(offset);
    SetLanguageBase(before);
    return text;
}
