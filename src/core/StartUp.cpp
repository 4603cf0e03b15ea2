/*
 * Prepares the program before its main window: the language setting, the command line, a lock name
 * per program folder, the working folders and the moving of loose files of an older layout into
 * them. The main window's stored placement, kept in twips, becomes a pixel rectangle on a screen
 * through ReadPlacementSettings or ParsePlacement, then ResolvePlacement, then BringOntoScreen.
 * FullCheckNotice shows a modal progress window while the database reports a full check of a file,
 * for as long as the notice object lives.
 */
#include "StartUp.h"

#include "LanguageText.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "SettingsStore.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace StartUp {

namespace {

// This file's texts in the user's language.
struct Text {
    // Gives the file's texts a tr() whose translation context is StartUp.
    Q_DECLARE_TR_FUNCTIONS(StartUp)
};

// The check cannot stop half-way and leave the file unchecked: Escape and the close button
// do nothing.
class CheckWindow : public QDialog {
public:
    using QDialog::QDialog;

protected:
    // Both overrides ignore the user's ways of closing; the dialog goes only when FullCheckNotice
    // destroys it.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

struct LooseKind {
    const char* extension; // lower case, without the dot
    const char* folder;
};

// Files of each extension lying in the program folder itself belong in the named working folder.
constexpr LooseKind LooseKinds[] = {
    {"mdb", ProgramFolder::DataFiles},
    {"rtf", ProgramFolder::Modules},
    {"doc", ProgramFolder::Modules},
    {"wav", ProgramFolder::Voice},
};

// Upper-cases one character at a time, so the text keeps its length, which a whole-string case
// mapping may change when one letter becomes two.
QString upperCased(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = c.toUpper();
    return result;
}

std::optional<QString> firstOfKind(const QDir& folder, const QString& extension)
{
    const QString suffix = QLatin1Char('.') + extension;
    // Names come sorted without regard to case, and the suffix matches in any case.
    const QStringList names = folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return name;
    }
    return std::nullopt;
}

bool moveInto(const QDir& from, const QString& name, const QString& targetFolder)
{
    const QString target = QDir(targetFolder).filePath(name);
    // Refused when the target folder already holds the name in any case, so nothing there is
    // overwritten; a failed rename also gives false.
    if (QFileInfo::exists(ProgramFolder::findCaseInsensitive(targetFolder, name)))
        return false;
    return QFile::rename(from.filePath(name), target);
}

std::optional<double> measure(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Text that is not a number, or reads as infinity or NaN, counts as nothing stored.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

void ReadLanguageSetting()
{
    // How a missing or unknown "Language" value is taken rests with LanguageBaseFromSetting.
    SetLanguageBase(LanguageBaseFromSetting(
        SettingsStore::get(SettingsApplication, SettingsSection, QStringLiteral("Language"))));
}

CommandLine ParseCommandLine(const QString& argumentText)
{
    CommandLine line;
    // Parts cut at single blanks hold no blank, so they need no trimming.
    const QStringList parts = upperCased(argumentText).split(QLatin1Char(' '));
    for (const QString& part : parts) {
        // Tokens past MaxTokens are dropped, so a "-M" beyond them does not set manager mode.
        if (line.tokens.size() == MaxTokens)
            break;
        line.tokens << part;
    }
    line.managerMode = line.tokens.contains(QStringLiteral("-M"));
    return line;
}

QString ArgumentText(const QStringList& arguments)
{
    // Drops the first argument, the program's own name, and joins the rest with single blanks.
    return arguments.mid(1).join(QLatin1Char(' '));
}

ProgramArguments::ProgramArguments(int argc, char** argv)
    : m_programName(argc > 0 && argv[0] ? QByteArray(argv[0]) : QByteArrayLiteral("kestrelog"))
{
    for (int i = 0; i < argc; ++i)
        m_arguments << QString::fromLocal8Bit(argv[i] ? argv[i] : "");
    // The entry points into m_programName's own bytes, so it is valid only while this object
    // lives.
    m_qtArgv[0] = m_programName.data();
}

QString ProgramArguments::text() const
{
    return ArgumentText(m_arguments);
}

QString InstanceLockName(const QString& programFolder)
{
    const QByteArray folder = ProgramFolder::canonical(programFolder).toUtf8();
    // Sixteen hex digits of the SHA-256 of the canonical folder give each folder a lock name of
    // fixed length with no path characters in it.
    const QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("kestrelog-%1.lock").arg(QString::fromLatin1(hash));
}

void TellAlreadyRunning()
{
    const QString text = LanguageText(91);
    // The text always goes to standard error; a message box follows only where the platform is not
    // "offscreen".
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        Prompts::current().message(text, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
}

QStringList CreateWorkingFolders(const QString& programFolder)
{
    QStringList failed;
    const QDir root(programFolder);
    for (const char* folder : ProgramFolder::WorkingFolders) {
        const QString name = QString::fromLatin1(folder);
        // An existing folder is left alone; mkpath also builds missing parents, and only names it
        // could not make come back, so an empty list means every folder exists.
        if (QFileInfo(root.filePath(name)).isDir())
            continue;
        if (!root.mkpath(name))
            failed << name;
    }
    return failed;
}

MigrationResult MigrateOlderLayout(const QString& programFolder)
{
    MigrationResult result;
    const QDir root(programFolder);
    // Each pass moves at most the first file of each kind, so several loose files of one kind need
    // several passes, up to MigrationPasses.
    for (int pass = 0; pass < MigrationPasses; ++pass) {
        bool movedAny = false;
        bool foundAny = false;
        for (const LooseKind& kind : LooseKinds) {
            const QString extension = QString::fromLatin1(kind.extension);
            const std::optional<QString> name = firstOfKind(root, extension);
            if (!name)
                continue;
            foundAny = true;
            // Only an extension written in lower case is moved; a name such as "LOG.MDB" counts as
            // found but stays where it is.
            if (!name->endsWith(extension, Qt::CaseSensitive))
                continue;
            const QString folder = QString::fromLatin1(kind.folder);
            if (moveInto(root, *name, root.filePath(folder))) {
                // Recorded as folder "/" name, relative to the program folder.
                result.moved << folder + QLatin1Char('/') + *name;
                movedAny = true;
            }
        }
        // Every later pass would find the same files again.
        if (!foundAny || !movedAny)
            break;
    }
    return result;
}

int TwipsToPixels(double twips, double dotsPerInch)
{
    // Rounds to the nearest pixel, halves away from zero, so a pixel-twips-pixel round trip can
    // come back one step off.
    return int(std::lround(twips * dotsPerInch / TwipsPerInch));
}

int PixelsToTwips(int pixels, double dotsPerInch)
{
    return int(std::lround(pixels * TwipsPerInch / dotsPerInch));
}

StoredPlacement ParsePlacement(const QString& left, const QString& top, const QString& width,
                               const QString& height)
{
    StoredPlacement placement{measure(left), measure(top), measure(width), measure(height)};
    // A window cannot be given a size of nothing.
    if (placement.width && *placement.width <= 0)
        placement.width.reset();
    if (placement.height && *placement.height <= 0)
        placement.height.reset();
    return placement;
}

StoredPlacement ReadPlacementSettings()
{
    const auto read = [](const char* key, int defaultTwips) {
        // A missing key reads as its default, given in twips like the stored values.
        return SettingsStore::get(SettingsApplication, SettingsSection, QString::fromLatin1(key),
                                  QString::number(defaultTwips));
    };
    return ParsePlacement(read("MainLeft", DefaultLeftTwips), read("MainTop", DefaultTopTwips),
                          read("MainWidth", DefaultWidthTwips), read("MainHeight", DefaultHeightTwips));
}

QRect ResolvePlacement(const StoredPlacement& stored, const QRect& screenArea, double dotsPerInch)
{
    const int designedWidth = TwipsToPixels(DesignedWidthTwips, dotsPerInch);
    const int designedHeight = TwipsToPixels(DesignedHeightTwips, dotsPerInch);
    // The designed window stands centred before any stored measure is applied.
    const int centredLeft = screenArea.left() + (screenArea.width() - designedWidth) / 2;
    const int centredTop = screenArea.top() + (screenArea.height() - designedHeight) / 2;
    const auto pixels = [dotsPerInch](const std::optional<double>& twips, int designed) {
        // A stored measure replaces the centred or designed one; width and height are then kept at
        // one pixel or more.
        return twips ? TwipsToPixels(*twips, dotsPerInch) : designed;
    };
    return QRect(pixels(stored.left, centredLeft), pixels(stored.top, centredTop),
                 std::max(1, pixels(stored.width, designedWidth)),
                 std::max(1, pixels(stored.height, designedHeight)));
}

QRect BringOntoScreen(const QRect& window, const QList<QRect>& screens, const QMargins& frame)
{
    // With no screens known the window is taken as it is.
    if (screens.isEmpty())
        return window;
    // The top strip is where the window is taken hold of. Judged by the inside alone: the frame
    // may be only an estimate, and a window left in reach must come back exactly there.
    const QRect framed = window.marginsAdded(frame);
    // The strip is the window's top MinimumVisiblePixels rows, or the whole window when it is
    // lower.
    const QRect grip(window.left(), window.top(), window.width(), std::min(MinimumVisiblePixels, window.height()));
    const int wanted = std::min(MinimumVisiblePixels, window.width());
    for (const QRect& screen : screens) {
        const QRect seen = grip.intersected(screen);
        // The window stays where it is when, on any one screen, the strip shows at its full height
        // and at least `wanted` pixels wide.
        if (seen.width() >= wanted && seen.height() == grip.height())
            return window;
    }
    // The whole frame goes onto the screen, so the title bar is not left above its top edge.
    const QRect& screen = screens.first();
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    // Example: screen 0,0 at 1920×1080, frame 8 left and 8 right, window at x 2500 and 800 wide:
    // the width stays 800, the framed left 2492 clamps to 1920−800−16 = 1104, and the inside
    // starts at 1112.
    const int width = std::max(1, std::min(window.width(), screen.width() - frameWidth));
    const int height = std::max(1, std::min(window.height(), screen.height() - frameHeight));
    // The max keeps the upper bound at or past the lower one when window and frame fill the whole
    // screen, which std::clamp needs.
    const int left = std::clamp(framed.left(), screen.left(), std::max(screen.left(), screen.left() + screen.width() - width - frameWidth));
    const int top = std::clamp(framed.top(), screen.top(), std::max(screen.top(), screen.top() + screen.height() - height - frameHeight));
    return QRect(left + frame.left(), top + frame.top(), width, height);
}

// One window per file under check; the label and bar are children of the dialog and go with it.
struct FullCheckNotice::Window {
    CheckWindow dialog;
    QLabel* label = nullptr;
    QProgressBar* bar = nullptr;
    QString path;
};

FullCheckNotice::FullCheckNotice()
{
    // Installs onProgress as the database's check observer and keeps the one it replaced; the
    // destructor puts that one back, so notices made inside one another unwind in order.
    m_before = Database::setCheckObserver([this](const Database::CheckProgress& progress) { onProgress(progress); });
}

FullCheckNotice::~FullCheckNotice()
{
    Database::setCheckObserver(std::move(m_before));
}

QString FullCheckNotice::text(const QString& path)
{
    return Text::tr("Checking %1 in full before it is used: the file is not as this program left it at its last "
                    "close (restored, put there by hand, written by another program, or the program did not end "
                    "normally). A large log takes some minutes.")
        .arg(QDir::toNativeSeparators(path));
}

void FullCheckNotice::onProgress(const Database::CheckProgress& progress)
{
    // A finished check destroys the window along with its dialog.
    if (progress.finished) {
        m_window.reset();
        return;
    }
    // A report for another file replaces the window with a fresh one naming that file.
    if (!m_window || m_window->path != progress.path) {
        m_window = std::make_unique<Window>();
        m_window->path = progress.path;
        QDialog& dialog = m_window->dialog;
        dialog.setWindowTitle(MessageTitle);
        dialog.setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(&dialog);
        m_window->label = new QLabel(text(progress.path), &dialog);
        m_window->label->setWordWrap(true);
        m_window->bar = new QProgressBar(&dialog);
        // The range 0 to 1000 takes the report's permille as it is.
        m_window->bar->setRange(0, 1000);
        layout->addWidget(m_window->label);
        layout->addWidget(m_window->bar);
        dialog.resize(480, dialog.sizeHint().height());
        dialog.show();
    }
    m_window->bar->setValue(progress.permille);
    // Lets the dialog show and repaint between reports; being application-modal, it keeps input
    // away from the other windows meanwhile.
    QCoreApplication::processEvents();
}

} // namespace StartUp
