#pragma once

#include <QList>
#include <QString>

#include <optional>

// Every translated caption and message is text number LanguageBase() + offset of one table:
// five blocks of LanguageTextCount, English at 1000 up to German at 5000. The English block is in
// the sources, the other four in the program's translations (context "NumberedTexts", the offset
// as each text's disambiguation), so the language in force gives the block.
constexpr int LanguageTextCount = 112;
constexpr int LanguageBaseEnglish = 1000;
constexpr int LanguageBaseItalian = 2000;
constexpr int LanguageBaseFrench = 3000;
constexpr int LanguageBaseSpanish = 4000;
constexpr int LanguageBaseGerman = 5000;

// The text of offset 0..111 in the language in force at this call; empty outside that range.
QString LanguageText(int offset);

// The process-wide language: one of the five bases, 1000 until set.
int LanguageBase();
// A value that is not one of the five bases leaves the language as it was. Qt's own texts follow
// the language (QtTranslation.h).
void SetLanguageBase(int base);
bool IsLanguageBase(int value);

// The setting "Language" as stored: anything but one of the five bases reads as English.
int LanguageBaseFromSetting(const QString& storedText);

// The profile editor's list, in its order: "English", "Italiano", "Français", "Español", "Deutsch".
struct LanguageName {
    QString name;
    int base = LanguageBaseEnglish;
};
QList<LanguageName> LanguageNames();
// Compared exactly; a name not in the list gives nothing.
std::optional<int> LanguageBaseForName(const QString& name);
// Any value that is not a base other than 1000 gives "English".
QString LanguageNameForBase(int base);
