/*
 * Builds the two databases from their shipped SQL, adds one user row, loads the main window and
 * presses its eighth button. It then checks that the window this opens is modal, that the rules
 * window is not visible behind it, that nothing was prompted, and that both shared connections are
 * still open afterwards.
 */
#include "DatabaseConnections.h"
#include "FormDBasa.h"
#include "FormRules.h"
#include "FrmMain.h"
#include "LanguageText.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "ShippedSchema.h"
#include "WindowOpeners.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

class TestUpkeepButton : public QObject {
    Q_OBJECT
private slots:
    void opensModalAndClosesDatabaseWindows();
};

void TestUpkeepButton::opensModalAndClosesDatabaseWindows()
{
    SetLanguageBase(LanguageBaseEnglish);
    QVERIFY(makeDatabase(ProgramFolder::file("DataFiles", "zoldb.mdb"), "zoldb.sql"));
    QVERIFY(makeDatabase(ProgramFolder::file("DataFiles", "abbeys.mdb"), "abbeys.sql"));
    {
        // Scoped so that this connection closes before the main window opens the same file.
        Database db;
        QVERIFY(db.open(ProgramFolder::file("DataFiles", "zoldb.mdb"), DatabasePassword()));
        QVERIFY(db.execute("INSERT INTO tabellauser (call_om, tipo, nome) VALUES ('IK1AAA', 'OM', 'Mario')"));
    }
    ScriptedPrompts prompts;
    RegisterWindowOpeners();
    FrmMain main;
    QVERIFY(main.load());
    QVERIFY(main.button(7)->isEnabled());
    WindowRegistry::show<FormRules>();

    bool seen = false;
    // A zero-delay timer runs only once an event loop spins, so it fires inside the loop that the
    // dialog runs during trigger(). There the dialog can be inspected and closed.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* upkeep = qobject_cast<FormDBasa*>(widget); upkeep && upkeep->isVisible()) {
                seen = upkeep->isModal();
                QVERIFY(!WindowRegistry::existing<FormRules>() || !WindowRegistry::existing<FormRules>()->isVisible());
                upkeep->close();
            }
    });
    main.button(7)->trigger();
    QVERIFY(seen);
    QCOMPARE(prompts.asked().size(), 0);
    QVERIFY(LogsConnection().isOpen());
    QVERIFY(ReferencesConnection().isOpen());
    // Closes every registered window and both connections, so nothing carries past the test.
    WindowRegistry::closeAll(&main);
    LogsConnection().close();
    ReferencesConnection().close();
}

QTEST_MAIN(TestUpkeepButton)
#include "TestUpkeepButton.moc"
