#include "WindowOpeners.h"

#include "AnteprimaFrm.h"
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
#include "FormUser.h"
#include "FrmMain.h"
#include "MainQSL.h"
#include "OpenConversion.h"
#include "OpenMail.h"
#include "WindowRegistry.h"

void RegisterWindowOpeners()
{
    // What the log windows and the manager open in rooms they do not link.
    FormHunter::setMailOpener(&OpenMailWindow);
    FormHunter::setDbfConversionOpener(&OpenDbfConversion);
    FormSwl::setMailOpener(&OpenMailWindow);
    FormManager::setDbfConversionOpener(&ConvertHunterDbf);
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
    // The upkeep (button 7) closes these before it closes the connections, in this order; the
    // listener's log, the cluster and the mailer stay.
    WindowRegistry::setDatabaseWindows<FormAbbazie, FormAttivatore, FormHunter, FormRules, FormUser, FormManager,
                                       MainQSL, AnteprimaFrm, FormQslBuffer>();
    FrmMain::setWindowOpener(7, [](FrmMain& main) {
        FormDBasa upkeep(&main);
        upkeep.exec();
    });
    FrmMain::setWindowOpener(9, [](FrmMain&) { WindowRegistry::show<FormPacket>(); });
    FrmMain::setWindowOpener(8, [](FrmMain&) { WindowRegistry::show<FormQslBuffer>(); });
    FrmMain::setWindowOpener(10, [](FrmMain&) { FormManager::ShowManager(); });
}
