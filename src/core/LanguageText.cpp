/*
 * Maps an offset into a fixed table of 112 English texts to whatever text Qt's installed
 * translations give for it. It also keeps the process-wide language base, with helpers that check
 * it, read it from a setting and turn it into a name and back. Each table entry carries its
 * English source and its own offset as the disambiguation, so a lookup goes through
 * QCoreApplication::translate with the context "NumberedTexts". The base lives in an atomic that
 * SetLanguageBase changes only to one of the five values in Bases.
 */
#include "LanguageText.h"

#include "QtTranslation.h"

#include <QCoreApplication>

#include <array>
#include <atomic>

namespace {

// The five valid bases in block order, English at index 0 and German at index 4.
constexpr std::array<int, 5> Bases = {LanguageBaseEnglish, LanguageBaseItalian, LanguageBaseFrench,
                                      LanguageBaseSpanish, LanguageBaseGerman};

// Starts at English, so LanguageBase() answers 1000 before any SetLanguageBase. Being atomic, a
// read on another thread sees either the old base or the new one, never a torn value.
std::atomic<int> currentBase{LanguageBaseEnglish};

// Gives the position of base in Bases, or -1 when it is none of them: 3000 gives 2, while 2500 or
// 0 give -1. IsLanguageBase uses only the sign of the result.
int blockOf(int base)
{
    for (int i = 0; i < int(Bases.size()); ++i)
        if (Bases[i] == base)
            return i;
    return -1;
}

// The numbered texts in English, each under its offset: the program's translations hold the
// other four blocks in their own context, the offset telling apart texts that read alike.
struct NumberedText {
    // The English text as written in the sources; an empty string marks an offset with no text.
    const char* source;
    // The entry's own index as a string, passed to translate as the disambiguation so that entries
    // with the same English still find separate translations.
    const char* offset;
};
// Sized by LanguageTextCount, so entry i is offset i and carries "i" as its offset string.
// QT_TRANSLATE_NOOP3 only yields the {source, comment} pair, letting Qt's extraction tools find
// the text. Offsets 2, 17, 54 and 55 hold empty sources.
constexpr NumberedText NumberedTexts[LanguageTextCount] = {
    QT_TRANSLATE_NOOP3("NumberedTexts", "Database Zoldb.mdb not available in directory DataFiles!", "0"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Please, write your OM data before", "1"),
    {"", "2"}, // shown by no window
    QT_TRANSLATE_NOOP3("NumberedTexts", "Update your Log for labels printed ?", "3"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "The CALLSIGN is Empty", "4"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Save this User Profile?", "5"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Reference not Found", "6"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Do you want delete this QSO of", "7"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Do you want continue Anyway?", "8"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Invalid ZOL Reference Name!", "9"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Example : LB0001", "10"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Save this QSO into your LOG?", "11"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Database Not available!", "12"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Y = the Qsl has been sent ** N = the Qsl has not been sent yet **  X = the Qsl is not request", "13"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "ZOL Reference already in Log in date", "14"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "File Adif imported successfully with", "15"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Credit File imported successfully with", "16"),
    {"", "17"}, // shown by no window
    QT_TRANSLATE_NOOP3("NumberedTexts", "Send Email to Award Manager with", "18"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "in Attachment?", "19"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Invalid Email address or SMTP", "20"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Sending Email in process .... ", "21"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Email sent successfully", "22"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Abbeys.mdb update successfully", "23"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Number of ZOL References in the DataBase :", "24"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "References Added :", "25"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Error to Unzip Abbeys.zip", "26"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Internet is not available!", "27"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Error to download the file!", "28"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "File Abbeys.zip downloaded successfully. Wait a moment please ....", "29"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Wait .. download in progress", "30"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "File Optimized successfully", "31"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "BackUp Database done successfully", "32"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Attention : error during BackUp Database!", "33"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Restore Database done successfully", "34"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Attention : error during Restore Database!", "35"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Database Abbey.mdb not available in directory DataFiles!", "36"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Match Not Found", "37"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "ZOL Search for Reference", "38"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "ZOL Search for Name of Abbey", "39"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "ZOL Search for Location of Abbey", "40"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "<< FIND", "41"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Next >", "42"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Compact Database ZOLDB.MDB", "43"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Make a Copy of BackUP Database", "44"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Restore Database ZOLDB.MDB", "45"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Update Abbeys DataBase", "46"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Order QSO > ", "47"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "ZOL Reference", "48"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Save (Ctrl+s)", "49"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Abbey Location", "50"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Abbey Name", "51"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Mode", "52"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Band", "53"),
    {"", "54"}, // shown by no window
    {"", "55"}, // shown by no window
    QT_TRANSLATE_NOOP3("NumberedTexts", "Save Adif", "56"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Search QSO", "57"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Import Adif", "58"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Auto Date", "59"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Manual Date", "60"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Create QSL Buffer", "61"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Open Label Wizard", "62"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Name", "63"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "SurName", "64"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "City", "65"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Address", "66"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Country", "67"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Email Section", "68"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Click on image for more informations >", "69"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Search", "70"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Rules", "71"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Forms", "72"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Size of Page", "73"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Size of Label", "74"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Page Edge", "75"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Apply", "76"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Label Edge", "77"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Page", "78"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Space", "79"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Top", "80"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Bottom", "81"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Left", "82"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Right", "83"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Preview", "84"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Open Template", "85"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Save Template", "86"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Height", "87"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Width", "88"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Columns", "89"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Rows", "90"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Application already open!", "91"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "File saved successfully", "92"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Print", "93"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Import Credit file", "94"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Send adif file to Manager", "95"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "References Worked", "96"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "References Confirmed", "97"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "References Not Confirmed", "98"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "References Accredited", "99"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "References Not Accredited", "100"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Edit QSO", "101"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Delete QSO", "102"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Cancel all Credits", "103"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Confirm the selected fields of the file ?", "104"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Selected fields are not complete", "105"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Please select the fields to assign in the column File DBF", "106"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Disconnected from remote host", "107"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Connected to remote host", "108"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Connect", "109"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Disconnect", "110"),
    QT_TRANSLATE_NOOP3("NumberedTexts", "Attention!! Delete all Qsos in the Log?", "111"),
};

} // namespace

// Does not read currentBase: the language comes from whichever translators Qt has installed, and
// with none for this context translate hands back the English source. Example: offset 4 calls
// translate("NumberedTexts", "The CALLSIGN is Empty", "4").
QString LanguageText(int offset)
{
    // Rejects negatives and anything from 112 up before indexing, so offset 112 gives an empty
    // string instead of reaching past the table.
    if (offset < 0 || offset >= LanguageTextCount)
        return {};
    const NumberedText& text = NumberedTexts[offset];
    // An empty source returns an empty string without going through translate, so offsets 2, 17,
    // 54 and 55 read as empty in every language.
    if (*text.source == '\0')
        return {};
    return QCoreApplication::translate("NumberedTexts", text.source, text.offset);
}

int LanguageBase()
{
    return currentBase.load();
}

// An unknown value such as 2500 returns before anything changes, so neither the stored base nor
// Qt's texts move. A valid base is stored first, then handed to FollowLanguageWithQt.
void SetLanguageBase(int base)
{
    if (!IsLanguageBase(base))
        return;
    currentBase.store(base);
    FollowLanguageWithQt(base);
}

bool IsLanguageBase(int value)
{
    return blockOf(value) >= 0;
}

int LanguageBaseFromSetting(const QString& storedText)
{
    bool ok = false;
    // Trims first, so " 3000 " reads as 3000; text that is not a whole number leaves ok false.
    const int value = storedText.trimmed().toInt(&ok);
    // Example: "abc" fails the parse, and "2500" parses but is no base; both give 1000, as does an
    // empty setting.
    return ok && IsLanguageBase(value) ? value : LanguageBaseEnglish;
}

QList<LanguageName> LanguageNames()
{
    // Same order as Bases, each name in its own language. These exact strings are what
    // LanguageBaseForName compares against.
    return {
        {QStringLiteral("English"), LanguageBaseEnglish},
        {QStringLiteral("Italiano"), LanguageBaseItalian},
        {QStringLiteral("Français"), LanguageBaseFrench},
        {QStringLiteral("Español"), LanguageBaseSpanish},
        {QStringLiteral("Deutsch"), LanguageBaseGerman},
    };
}

std::optional<int> LanguageBaseForName(const QString& name)
{
    // The comparison is exact and case-sensitive: "Deutsch" gives 5000, while "deutsch" or
    // "German" give no value.
    for (const LanguageName& language : LanguageNames())
        if (language.name == name)
            return language.base;
    return std::nullopt;
}

QString LanguageNameForBase(int base)
{
    // 3000 gives "Français". 2500, or any value outside the list, falls through to "English", the
    // same name 1000 has.
    for (const LanguageName& language : LanguageNames())
        if (language.base == base)
            return language.name;
    return QStringLiteral("English");
}
