#pragma once

#include <QString>

// The program's texts and Qt's own (the Yes, No, OK and Cancel buttons, the file dialogs) in the
// program's language: the program's translation, built into it, and Qt's, from Qt's translations
// folder, installed in the running application. English installs the program's English plural
// forms and no translation of Qt's; a missing translation of Qt's or no application leaves Qt's
// English.
void FollowLanguageWithQt(int languageBase);

// The language code of Qt's translation in force ("it", "fr", "es", "de"); empty for none.
QString QtTranslationInForce();

// The language code of the program's translation in force ("en", "it", "fr", "es", "de"); empty
// before the application exists.
QString OwnTranslationInForce();
