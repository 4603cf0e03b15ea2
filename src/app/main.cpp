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

int main(int argc, char** argv)
{
    StartUp::ProgramArguments arguments(argc, argv);
    QApplication app(arguments.qtArgc(), arguments.qtArgv());
    QApplication::setApplicationName(QStringLiteral("Kestrelog"));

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
