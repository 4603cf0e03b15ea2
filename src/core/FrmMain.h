#pragma once

#include "ui_frmMain.h"

#include <QDateTime>
#include <QLocale>
#include <QMainWindow>
#include <QStyle>
#include <QTimer>

#include <array>
#include <functional>

class FrmAbout;
class QLabel;

// The program's hub: the toolbar that opens every other window, the clock in the status bar
// and the About window as the fixed background. Start-up loads it once; its close saves the
// settings, closes the other windows and ends the run.
class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 10;

    explicit FrmMain(QWidget* parent = nullptr);

    // The start-up load. False when the program must end at once (a database missing or not
    // opening); the user has been told why and nothing has been saved.
    bool load();

    // Toolbar button 1..10.
    QAction* button(int index) const;
    // Whether the window that button 1..10 opens is part of the program; a button without
    // one stays disabled.
    static bool hasWindow(int index);

    // The windows of the other libraries, which this one cannot name: the program registers
    // what button 1..10 opens before the main window is made.
    using WindowOpener = std::function<void(FrmMain&)>;
    static void setWindowOpener(int index, WindowOpener opener);
    // Button 4 opens the listener's log for a profile of type "SWL"; until that log is
    // registered here, the button stays disabled for such a profile.
    static void setListenerLogOpener(WindowOpener opener);

    // The fixed background; the wide windows take its width as their own.
    FrmAbout* about() const { return m_about; }

    // The status bar's date, local time and UTC time; the date in the names of dateLocale.
    static QStringList clockTexts(const QDateTime& local, const QDateTime& utc, const QLocale& locale);
    static QStringList clockTexts(const QDateTime& local, const QDateTime& utc, const QLocale& locale,
                                  const QLocale& dateLocale);
    // The system's locale for English; for another language that language's own, so the
    // date's day and month names are the user's.
    static QLocale dateLocaleFor(int languageBase, const QLocale& system);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct ToolbarButton {
        QStyle::StandardPixmap picture;
        void (FrmMain::*action)(); // nullptr until the button's window exists
    };
    static const std::array<ToolbarButton, ButtonCount> Buttons;
    static std::array<WindowOpener, ButtonCount>& openers();
    static WindowOpener& listenerLogOpener();
    static bool listenerProfile();

    void applyPlacement();
    void widenForToolbar();
    void saveSettings();
    bool openDatabases();
    void readProfile();
    void setTranslatedCaptions();
    void enableForProfile();
    void tick();

    void showProfileEditor();
    void openDocumentation();

    Ui::frmMain ui;
    std::array<QAction*, ButtonCount> m_buttons{};
    std::array<QLabel*, 3> m_panels{};
    FrmAbout* m_about = nullptr;
    QTimer Timer1;
};
