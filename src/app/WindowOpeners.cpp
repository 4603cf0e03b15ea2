#include "WindowOpeners.h"

#include "ClassOM.h"
#include "FormAbbazie.h"
#include "FormHunter.h"
#include "FormRules.h"
#include "FrmMain.h"
#include "WindowRegistry.h"

void RegisterWindowOpeners()
{
    FrmMain::setWindowOpener(1, [](FrmMain&) { WindowRegistry::show<FormAbbazie>(); });
    FrmMain::setWindowOpener(4, [](FrmMain&) {
        // A listener's log opens here once it exists; until then a listener has no log window.
        const auto& profile = OperatorProfile();
        if (profile && profile->TIPO_OM == QStringLiteral("SWL"))
            return;
        WindowRegistry::show<FormHunter>();
    });
    FrmMain::setWindowOpener(5, [](FrmMain&) { WindowRegistry::show<FormRules>(); });
}
