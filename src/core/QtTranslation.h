#pragma once

#include <QString>

// Qt's own texts (the Yes, No, OK and Cancel buttons, the file dialogs) in the program's
// language: Qt's translation for it, from Qt's translations folder, installed in the running
// application. English, a missing translation or no application leaves Qt's English.
void FollowLanguageWithQt(int languageBase);

// The language code of Qt's translation in force ("it", "fr", "es", "de"); empty for none.
QString QtTranslationInForce();
