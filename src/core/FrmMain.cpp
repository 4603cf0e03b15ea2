#include "FrmMain.h"

#include "AppState.h"
#include "ClassGMT.h"
#include "ClassOM.h"
#include "Clock.h"
#include "DatabaseConnections.h"
#include "DateTimeText.h"
#include "FormUser.h"
#include "FrmAbout.h"
#include "KeyboardPaths.h"
#include "LanguageText.h"
#include "ProfileStore.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "SettingsStore.h"
#include "Shell.h"
#include "StartUp.h"
#include "UpgradeDatabaseSchema.h"
#include "WindowRegistry.h"
#include "WindowSize.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FrmMain)
};
} // namespace

namespace {

// Twips are counted against the screen's logical resolution, as the program's layouts are.
double dotsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->logicalDotsPerInchX() > 0 ? screen->logicalDotsPerInchX() : 96.0;
}

void saveSetting(const char* key, const QString& value)
{
    SettingsStore::set(StartUp::SettingsApplication, StartUp::SettingsSection, QString::fromLatin1(key), value);
}

QString readSetting(const char* key)
{
    return SettingsStore::get(StartUp::SettingsApplication, StartUp::SettingsSection, QString::fromLatin1(key));
}

void notice(const QString& text, Prompts::Icon icon)
{
    Prompts::current().message(text, icon, Prompts::Buttons::Ok, StartUp::MessageTitle);
}

} // namespace

const std::array<FrmMain::ToolbarButton, FrmMain::ButtonCount> FrmMain::Buttons = {{
    {QStyle::SP_FileDialogContentsView, nullptr},       // 1 reference list
    {QStyle::SP_DirHomeIcon, &FrmMain::showProfileEditor}, // 2 profile editor
    {QStyle::SP_DriveNetIcon, nullptr},                 // 3 activation chooser
    {QStyle::SP_FileDialogDetailedView, nullptr},       // 4 hunter or SWL log
    {QStyle::SP_FileDialogInfoView, nullptr},           // 5 rules viewer
    {QStyle::SP_FileIcon, &FrmMain::openDocumentation}, // 6 documentation files
    {QStyle::SP_DriveHDIcon, nullptr},                  // 7 database upkeep
    {QStyle::SP_DialogSaveButton, nullptr},             // 8 QSL queue
    {QStyle::SP_ComputerIcon, nullptr},                 // 9 DX cluster
    {QStyle::SP_DesktopIcon, nullptr},                  // 10 award manager
}};

FrmMain::FrmMain(QWidget* parent)
    : QMainWindow(parent)
{
    ui.setupUi(this);
    m_buttons = {ui.Button1, ui.Button2, ui.Button3, ui.Button4, ui.Button5,
                 ui.Button6, ui.Button7, ui.Button8, ui.Button9, ui.Button10};
    for (int i = 0; i < ButtonCount; ++i) {
        QAction* action = m_buttons[i];
        action->setIcon(style()->standardIcon(Buttons[i].picture));
        if (const auto handler = Buttons[i].action)
            connect(action, &QAction::triggered, this, handler);
        else if (i == 3)
            connect(action, &QAction::triggered, this, [this] {
                if (const WindowOpener& opener = listenerProfile() ? listenerLogOpener() : openers()[3])
                    opener(*this);
            });
        else if (openers()[i])
            connect(action, &QAction::triggered, this, [this, i] { openers()[i](*this); });
        // Ctrl+1 to Ctrl+9, then Ctrl+0, as the buttons stand; the tooltip tells it.
        const QKeySequence key(Qt::ControlModifier | Qt::Key(Qt::Key_0 + (i + 1) % 10));
        action->setShortcut(key);
        action->setToolTip(action->toolTip() + QStringLiteral(" (") + key.toString(QKeySequence::NativeText)
                           + QLatin1Char(')'));
    }
    ReachToolBarByKeyboard(ui.tbToolBar);

    for (int i = 0; i < int(m_panels.size()); ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        ui.sbStatusBar->addWidget(m_panels[i], i == 0 ? 2 : 1);
    }

    m_about = new FrmAbout(this);
    setCentralWidget(m_about);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &FrmMain::tick);
    Timer1.start();
    tick();
}

QAction* FrmMain::button(int index) const
{
    return index >= 1 && index <= ButtonCount ? m_buttons[index - 1] : nullptr;
}

bool FrmMain::hasWindow(int index)
{
    return index >= 1 && index <= ButtonCount
        && (Buttons[index - 1].action != nullptr || openers()[index - 1] != nullptr);
}

std::array<FrmMain::WindowOpener, FrmMain::ButtonCount>& FrmMain::openers()
{
    static std::array<WindowOpener, ButtonCount> registered;
    return registered;
}

FrmMain::WindowOpener& FrmMain::listenerLogOpener()
{
    static WindowOpener registered;
    return registered;
}

void FrmMain::setListenerLogOpener(WindowOpener opener)
{
    listenerLogOpener() = std::move(opener);
}

bool FrmMain::listenerProfile()
{
    return OperatorProfile() && OperatorProfile()->TIPO_OM == QLatin1String("SWL");
}

void FrmMain::setWindowOpener(int index, WindowOpener opener)
{
    if (index >= 1 && index <= ButtonCount)
        openers()[index - 1] = std::move(opener);
}

bool FrmMain::load()
{
    applyPlacement();
    AppState::CallbookFolder() = readSetting("CallbookPath");
    AppState::CallbookFile() = readSetting("Callbook");
    AppState::BackupFolder() = readSetting("PathBackUp");
    setTranslatedCaptions();
    button(10)->setVisible(AppState::ManagerMode());
    AppState::UtcOffsetHours() = ClassGMT().GMT_DIFF();

    m_about->load();
    show();

    const QString home = ProgramFolder::path();
    StartUp::CreateWorkingFolders(home);
    StartUp::MigrateOlderLayout(home);

    // A folder or a pipe of the name is there: opening it says what it is.
    if (!QFileInfo::exists(LogsDatabasePath())) {
        notice(LanguageText(0), Prompts::Icon::Exclamation);
        return false;
    }
    if (!QFileInfo::exists(ReferencesDatabasePath())) {
        notice(LanguageText(36), Prompts::Icon::Exclamation);
        return false;
    }
    if (!openDatabases())
        return false;

    for (QAction* action : m_buttons)
        action->setEnabled(false);
    button(2)->setEnabled(true);

    UpgradeDatabaseSchema();
    // Wide enough before the profile editor opens over it at first start, and again for the
    // captions a profile brings.
    widenForToolbar();
    readProfile();
    if (OperatorProfile())
        enableForProfile();
    widenForToolbar();
    return true;
}

// The designed width cuts the toolbar in most languages, and a width saved without the manager's
// button cuts it with "-M": at every start the window takes the width of every button (at first
// start that of the About texts too), within the screen.
void FrmMain::widenForToolbar()
{
    ui.tbToolBar->ensurePolished();
    int needed = ui.tbToolBar->sizeHint().width();
    if (readSetting("MainWidth").isEmpty())
        needed = std::max(needed, m_about->childrenRect().right() + 16);
    if (needed <= width())
        return;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, needed, height());
    // Placed by its inside, as start-up placed it and the close saves it: a frame that the
    // window manager has not reported yet must not lift the window by a title bar.
    const QRect inside = geometry();
    const QRect framed = frameGeometry();
    const int leftFrame = inside.left() - framed.left();
    const int frame = framed.width() - inside.width();
    const int wide = std::min(needed, area.width() - frame);
    const int lowest = area.left() + leftFrame;
    const int left = std::clamp(inside.left(), lowest, std::max(lowest, area.right() + 1 - wide - (frame - leftFrame)));
    setGeometry(left, inside.top(), wide, inside.height());
}

void FrmMain::applyPlacement()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect area = primary ? primary->availableGeometry() : QRect(0, 0, 1024, 768);
    QRect placed = StartUp::ResolvePlacement(StartUp::ReadPlacementSettings(), area, dotsPerInch());

    QList<QRect> screens;
    if (primary)
        screens << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            screens << screen->availableGeometry();
    }
    placed = StartUp::BringOntoScreen(placed, screens, ExpectedFrame(this));
    setGeometry(placed);
}

// A file that is there but does not open (a wrong DatabasePassword, a damaged file) ends the
// run: going on would show an installation without its profile and logs.
bool FrmMain::openDatabases()
{
    const OpenConnectionsResult opened = OpenConnections();
    if (opened.ok())
        return true;
    QStringList lines{Text::tr("The program cannot open its databases in %1:")
                          .arg(QString::fromLatin1(ProgramFolder::DataFiles))};
    for (const ConnectionFailure& failure : opened.failures) {
        lines << (failure.reason.contains(failure.fileName, Qt::CaseInsensitive)
                      ? failure.reason
                      : failure.fileName + QStringLiteral(": ") + failure.reason);
    }
    lines << Text::tr("The program ends.");
    notice(lines.join(QLatin1Char('\r')), Prompts::Icon::Exclamation);
    return false;
}

void FrmMain::readProfile()
{
    CredentialNotice credentials;
    // The credential store is asked only once the password is needed (a login, the profile editor).
    OperatorProfile() = ReadOperatorProfile(LogsConnection(), nullptr, &credentials, PasswordRead::WhenNeeded);
    MailPasswordUnknown() = credentials.passwordUnknown;
    if (!credentials.warning.isEmpty())
        notice(credentials.warning, Prompts::Icon::Exclamation);
    if (OperatorProfile())
        return;
    notice(LanguageText(1), Prompts::Icon::Information);
    FormUser::showModal(this);
}

void FrmMain::setTranslatedCaptions()
{
    button(1)->setText(LanguageText(70));
    button(5)->setText(LanguageText(71));
    button(6)->setText(LanguageText(72));
}

// A language chosen in the profile editor installs its translation, which tells every window:
// the toolbar takes its captions at once, and the width they need, so no button goes behind
// the toolbar's "more" button.
void FrmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    setTranslatedCaptions();
    if (isVisible())
        widenForToolbar();
}

void FrmMain::enableForProfile()
{
    for (int i = 1; i <= ButtonCount; ++i)
        button(i)->setEnabled(hasWindow(i));
    if (listenerProfile())
        button(4)->setEnabled(bool(listenerLogOpener()));
    setTranslatedCaptions();
    button(4)->setText(OperatorProfile()->TIPO_OM == QLatin1String("SWL") ? QStringLiteral("LOG SWL")
                                                                          : QStringLiteral("LOG HUNTER"));
}

QStringList FrmMain::clockTexts(const QDateTime& local, const QDateTime& utc, const QLocale& locale)
{
    return clockTexts(local, utc, locale, locale);
}

QStringList FrmMain::clockTexts(const QDateTime& local, const QDateTime& utc, const QLocale& locale,
                                const QLocale& dateLocale)
{
    const QString time = TimeFormatWithoutZone(locale);
    return {dateLocale.toString(local.date(), QLocale::LongFormat),
            QStringLiteral("Local Time : ") + locale.toString(local.time(), time),
            QStringLiteral("UTC Time : ") + locale.toString(utc.toUTC().time(), time)};
}

QLocale FrmMain::dateLocaleFor(int languageBase, const QLocale& system)
{
    QLocale::Language language = QLocale::English;
    switch (languageBase) {
    case LanguageBaseItalian: language = QLocale::Italian; break;
    case LanguageBaseFrench: language = QLocale::French; break;
    case LanguageBaseSpanish: language = QLocale::Spanish; break;
    case LanguageBaseGerman: language = QLocale::German; break;
    default: return system;
    }
    if (system.language() == language)
        return system;
    // The system's country where the language is spoken there (a Swiss German keeps his order).
    const QLocale local(language, system.territory());
    return local.language() == language && local.territory() == system.territory() ? local : QLocale(language);
}

// UTC comes from the system's UTC clock, so a change of zone or summer time during the run
// cannot shift it.
void FrmMain::tick()
{
    const QLocale system = QLocale::system();
    const QStringList texts
        = clockTexts(Clock::localNow(), Clock::utcNow(), system, dateLocaleFor(LanguageBase(), system));
    for (int i = 0; i < int(m_panels.size()); ++i)
        m_panels[i]->setText(texts.at(i));
}

void FrmMain::showProfileEditor()
{
    FormUser::showModal(this);
    if (OperatorProfile())
        enableForProfile();
}

// The user's guide comes as a PDF too, for a desktop without a program for .doc files; the
// dialog opens on every file of the folder, so neither form hides behind a filter.
void FrmMain::openDocumentation()
{
    const std::optional<QString> chosen = Prompts::current().openFile(
        QStringLiteral("Documentation for Z.O.L."),
        ProgramFolder::findCaseInsensitive(ProgramFolder::path(), QString::fromLatin1(ProgramFolder::Modules)),
        {Text::tr("All documents") + QStringLiteral(" (*)"), QStringLiteral("*.doc (*.doc *.DOC)"),
         QStringLiteral("*.pdf (*.pdf *.PDF)")});
    if (!chosen || chosen->isEmpty())
        return;
    // Without a word the user could not tell a slow program from none at all.
    const QString path = *chosen;
    const auto tell = [path](const QString&) {
        notice(Text::tr("No program opened the file:") + QLatin1Char('\r') + QDir::toNativeSeparators(path),
               Prompts::Icon::Information);
    };
    if (const ShellResult handed = Shell::openDocument(path, tell); !handed.ok())
        tell(handed.error);
}

void FrmMain::saveSettings()
{
    if (!isMinimized()) {
        const double dpi = dotsPerInch();
        saveSetting("MainLeft", QString::number(StartUp::PixelsToTwips(geometry().x(), dpi)));
        saveSetting("MainTop", QString::number(StartUp::PixelsToTwips(geometry().y(), dpi)));
        saveSetting("MainWidth", QString::number(StartUp::PixelsToTwips(width(), dpi)));
        saveSetting("MainHeight", QString::number(StartUp::PixelsToTwips(height(), dpi)));
    }
    saveSetting("CallbookPath", AppState::CallbookFolder());
    saveSetting("CallBook", AppState::CallbookFile());
    saveSetting("PathBackUp", AppState::BackupFolder());
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    saveSettings();
    WindowRegistry::closeAll(this);
    RememberCleanClose();
    event->accept();
    // Windows that have no close of their own end with the run.
    QCoreApplication::quit();
}
