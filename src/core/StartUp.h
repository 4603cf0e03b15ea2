#pragma once

#include "Database.h"

#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The parts of start-up that need no window: the command line, the single-instance lock,
// the working folders, the move of an older layout's loose files and the main window's
// placement, kept in twips (1/1440 inch) as earlier copies stored it.
namespace StartUp {

inline const QString SettingsApplication = QStringLiteral("Kestrelog");
inline const QString SettingsSection = QStringLiteral("Settings");
inline const QString MessageTitle = QStringLiteral("Z.O.L.  Brennmoor Award");

// The setting "Language" into LanguageBase; a missing, 0 or unknown value gives English.
void ReadLanguageSetting();

constexpr int MaxTokens = 11;

struct CommandLine {
    QStringList tokens; // upper-cased, at most MaxTokens; a blank line gives one empty token
    bool managerMode = false;
};

// Cuts the arguments at every single blank, so two blanks in a row leave an empty token
// between them. Tokens past the eleventh are dropped, and a "-M" among them is not seen.
CommandLine ParseCommandLine(const QString& argumentText);
// The arguments after the program's own path as one text, joined by blanks.
QString ArgumentText(const QStringList& arguments);

// The command line as the program takes it, and what Qt is given of it: the program's name
// alone, so that none of Qt's own options (-reverse, -style, -platform ...) acts or is taken
// away; nothing but the tokens above has a meaning. Must outlive the QApplication made
// from qtArgc() and qtArgv().
class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int& qtArgc() { return m_qtArgc; }
    char** qtArgv() { return m_qtArgv; }
    // The arguments after the program's path, joined by blanks.
    QString text() const;

private:
    QStringList m_arguments;
    QByteArray m_programName;
    int m_qtArgc = 1;
    char* m_qtArgv[2] = {nullptr, nullptr};
};

// One lock per installation: copies of one program folder refuse each other, while
// installations in other folders (KESTRELOG_HOME) run side by side. The folder is named with
// its symbolic links resolved, so a copy started through a link is refused as well.
QString InstanceLockName(const QString& programFolder);

// Language text 91. It also goes to stderr; on the offscreen platform, where nobody could see
// or answer a dialog, only there.
void TellAlreadyRunning();

// The working folders that could not be made (the others exist afterwards).
QStringList CreateWorkingFolders(const QString& programFolder);

struct MigrationResult {
    QStringList moved; // "DataFiles/zoldb.mdb", in the order moved
};

constexpr int MigrationPasses = 50;

// Loose *.mdb, *.rtf, *.doc and *.wav files of the program folder go to DataFiles, Modules,
// Modules and Voice, one of each kind per pass. Only the first file of a kind (by name) is
// tried in each pass, and only when its extension is written in lower case, so a file that
// cannot move keeps the later ones of its kind where they are. A move never replaces a file
// already in the target folder, whatever the case of its name.
MigrationResult MigrateOlderLayout(const QString& programFolder);

constexpr int TwipsPerInch = 1440;

int TwipsToPixels(double twips, double dotsPerInch);
int PixelsToTwips(int pixels, double dotsPerInch);

// Stored measures in twips; a value that is not a number is absent and keeps the designed one.
struct StoredPlacement {
    std::optional<double> left, top, width, height;
};

inline constexpr int DefaultLeftTwips = 1000;
inline constexpr int DefaultTopTwips = 1000;
inline constexpr int DefaultWidthTwips = 6500;
inline constexpr int DefaultHeightTwips = 6500;
inline constexpr int DesignedWidthTwips = 12435;
inline constexpr int DesignedHeightTwips = 7605;

// "MainLeft", "MainTop", "MainWidth", "MainHeight", with their defaults when missing.
StoredPlacement ReadPlacementSettings();
StoredPlacement ParsePlacement(const QString& left, const QString& top, const QString& width,
                               const QString& height);
// The window's rectangle in pixels. A missing measure keeps the designed one: the designed
// size, and a position centred in `screenArea` for that size.
QRect ResolvePlacement(const StoredPlacement& stored, const QRect& screenArea, double dotsPerInch);

// A window (its inside, without the frame) that would show too little of itself on every
// screen is moved, and shrunk when it is larger, into the first screen with its `frame` around
// it, so its title bar is on the screen too; one that can be grabbed on some screen stays.
QRect BringOntoScreen(const QRect& window, const QList<QRect>& screens, const QMargins& frame = {});
constexpr int MinimumVisiblePixels = 50;

// While the engine checks a file in full at start-up (one this program did not leave at its
// last close): a window over the others says which file it checks and why, and how far it has
// come, and every window is painted meanwhile; input waits for the check's end (the window is
// modal and cannot be closed). Watches the checks of the process while it lives.
class FullCheckNotice {
public:
    FullCheckNotice();
    ~FullCheckNotice();
    FullCheckNotice(const FullCheckNotice&) = delete;
    FullCheckNotice& operator=(const FullCheckNotice&) = delete;

    // The window's texts for a check of `path`.
    static QString text(const QString& path);

private:
    void onProgress(const Database::CheckProgress& progress);

    Database::CheckObserver m_before;
    struct Window;
    std::unique_ptr<Window> m_window;
};

} // namespace StartUp
