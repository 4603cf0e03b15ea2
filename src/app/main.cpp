#include "AppState.h"
#include "DatabaseConnections.h"
#include "DatabaseUpkeep.h"
#include "ExportToWorkbook.h"
#include "FrmMain.h"
#include "ProgramFolder.h"
#include "SingleInstance.h"
#include "StartUp.h"
#include "WindowOpeners.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QIcon>

namespace {

// Every size the desktop's theme has, so no window's icon is scaled from another.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/org.kestrelog.Kestrelog.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    StartUp::ProgramArguments arguments(argc, argv);
    QApplication app(arguments.qtArgc(), arguments.qtArgv());
    QApplication::setApplicationName(QStringLiteral("Kestrelog"));
    // The name of the desktop entry that tools/install-desktop-entry installs: the task bar
    // groups the program's windows under it and shows its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kestrelog.Kestrelog"));
    QApplication::setWindowIcon(programIcon());

    StartUp::ReadLanguageSetting();
    SingleInstance instance(StartUp::InstanceLockName(ProgramFolder::path()));
    if (instance.tryAcquire().status == InstanceClaim::Status::OtherCopyRunning) {
        StartUp::TellAlreadyRunning();
        return 1;
    }
    RemoveOldWorkbookFolders();
    // Only this copy may compact the log, so a compaction file found now was cut short.
    DatabaseUpkeep::removeInterruptedCompaction(LogsDatabasePath());
    AppState::ManagerMode() = StartUp::ParseCommandLine(arguments.text()).managerMode;

    RegisterWindowOpeners();
    {
        // A file from outside is checked in full before its first use, which takes minutes
        // for a large log: the user sees what is checked and why, and how far.
        StartUp::FullCheckNotice checkNotice;
        if (!WindowRegistry::instance<FrmMain>().load())
            return 1;
    }
    const int code = app.exec();
    // While the application still lives: closing a connection tells the grids over its record sets.
    LogsConnection().close();
    ReferencesConnection().close();
    return code;
}
