#include "WindowOpeners.h"

#include "ClassAB.h"
#include "ClassOM.h"
#include "FormAbbazie.h"
#include "FormAttivatore.h"
#include "FormDBasa.h"
#include "FormExp.h"
#include "FormHunter.h"
#include "FormPacket.h"
#include "FormQslBuffer.h"
#include "FormManager.h"
#include "FormRules.h"
#include "FormSwl.h"
#include "FrmMain.h"
#include "WindowRegistry.h"

void RegisterWindowOpeners()
{
    FrmMain::setWindowOpener(1, [](FrmMain&) { WindowRegistry::show<FormAbbazie>(); });
    FrmMain::setWindowOpener(3, [](FrmMain& main) {
        {
            FormExp chooser(&main);
            chooser.exec();
        }
        // Also after a chooser closed without a choice: an activation still current is brought forward.
        if (CurrentActivation())
            FormAttivatore::ShowCurrentActivation();
    });
    // The main window tells a listener (type exactly "SWL") from a hunter; both logs share one table.
    FrmMain::setWindowOpener(4, [](FrmMain&) { WindowRegistry::show<FormHunter>(); });
    FrmMain::setListenerLogOpener([](FrmMain&) { WindowRegistry::show<FormSwl>(); });
    FrmMain::setWindowOpener(5, [](FrmMain&) { WindowRegistry::show<FormRules>(); });
    FrmMain::setWindowOpener(7, [](FrmMain& main) {
        FormDBasa upkeep(&main);
        upkeep.exec();
    });
    FrmMain::setWindowOpener(9, [](FrmMain&) { WindowRegistry::show<FormPacket>(); });
    FrmMain::setWindowOpener(8, [](FrmMain&) { WindowRegistry::show<FormQslBuffer>(); });
    FrmMain::setWindowOpener(10, [](FrmMain&) { FormManager::ShowManager(); });
}
