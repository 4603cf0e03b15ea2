/*
 * Drives the main window's toolbar buttons and checks which windows open. initTestCase builds both
 * database files from their schemas, seeds rows, registers the window openers and loads the main
 * window in manager mode. Each slot presses a button, looks the resulting form up in
 * WindowRegistry, and checks its visibility, modality or title, and that a second press returns
 * the same instance. Slots run in declared order and share m_main and the registry's windows, so
 * the closing slot must stay last.
 */
#include "AppState.h"
#include "ClassAB.h"
#include "ClassOM.h"
#include "DatabaseConnections.h"
#include "FormAttivatore.h"
#include "FormExp.h"
#include "FormManager.h"
#include "FrmAbout.h"
#include "FormHunter.h"
#include "FormPacket.h"
#include "FormQslBuffer.h"
#include "FormSwl.h"
#include "FrmMain.h"
#include "LanguageText.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "ShippedSchema.h"
#include "WindowOpeners.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// The main toolbar's expeditioner button: the chooser modal, then the activation log.
class TestWindowOpeners : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void expeditionerButton();
    void managerButton();
    void qslButton();
    void logButton_data();
    void logButton();
    void clusterButtonAndMainClose(); // last: it closes the main window

private:
    // Presses button 3 and, once the chooser shows, does `inChooser` to it.
    void pressExpeditioner(const std::function<void(FormExp&)>& inChooser);

    // Lives for the whole run; cleanupTestCase requires its unexpectedCount to be zero, so any
    // prompt it was not scripted for fails the run at the end.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    // Made through the window registry, as the program's start makes it.
    QPointer<FrmMain> m_main;
};

void TestWindowOpeners::initTestCase()
{
    SetLanguageBase(LanguageBaseEnglish);
    const QString logs = ProgramFolder::file("DataFiles", "zoldb.mdb");
    const QString references = ProgramFolder::file("DataFiles", "abbeys.mdb");
    // A failed QVERIFY in initTestCase skips every test slot, so a bad schema stops the run here.
    QVERIFY(makeDatabase(logs, "zoldb.sql"));
    QVERIFY(makeDatabase(references, "abbeys.sql"));
    {
        Database db;
        QVERIFY(db.open(logs, DatabasePassword()));
        QVERIFY(db.execute("INSERT INTO tabellauser (call_om, tipo, nome) VALUES ('IK1AAA', 'OM', 'Mario')"));
        // The values seeded here drive expeditionerButton: mycall IQ1ZZ and id_zol LP0007 give the
        // expected log name IQ1ZZ_LP0007 and the window title ending in IQ1ZZ.
        QVERIFY(db.execute("INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso, banda, modo) "
                           "VALUES ('LP0007', 'IQ1ZZ', 'IK2ABC', '2024-05-12 09:30:00', '40', 'SSB')"));
        Database refs;
        QVERIFY(refs.open(references, DatabasePassword()));
        QVERIFY(refs.execute("INSERT INTO tabellaabbazie (id_zol, nome, localita, comune) "
                             "VALUES ('LP0007', 'Abbazia di Staffarda', 'Staffarda', 'Revello')"));
    }
    m_prompts = std::make_unique<ScriptedPrompts>();
    RegisterWindowOpeners();
    // ManagerMode is set before the main window is made and loaded, and managerButton then expects
    // button 10 to be enabled.
    AppState::ManagerMode() = true;
    m_main = &WindowRegistry::instance<FrmMain>();
    QVERIFY(m_main->load());
    QVERIFY(m_main->button(3)->isEnabled());
}

void TestWindowOpeners::cleanupTestCase()
{
    WindowRegistry::closeAll();
    // If the window has already been destroyed, the QPointer reads null and the delete does
    // nothing.
    delete m_main;
    LogsConnection().close();
    ReferencesConnection().close();
    QCOMPARE(m_prompts->unexpectedCount(), 0);
}

void TestWindowOpeners::pressExpeditioner(const std::function<void(FormExp&)>& inChooser)
{
    bool seen = false;
    // The zero-delay timer fires only when an event loop runs, so the lookup happens inside the
    // modal chooser's own loop while trigger() is still blocked. The lambda captures seen by
    // reference, which is valid because the loop ends before this function returns.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* chooser = qobject_cast<FormExp*>(widget); chooser && chooser->isVisible()) {
                seen = true;
                inChooser(*chooser);
            }
    });
    m_main->button(3)->trigger();
    // QVERIFY here returns only from this helper, and the calling slot goes on to its next check.
    QVERIFY(seen);
}

void TestWindowOpeners::expeditionerButton()
{
    pressExpeditioner([](FormExp& chooser) { chooser.findChild<QPushButton*>("CmdOpenOldLog")->click(); });
    QVERIFY(CurrentActivation());
    QCOMPARE(CurrentActivation()->LOG, QStringLiteral("IQ1ZZ_LP0007"));
    FormAttivatore* log = WindowRegistry::existing<FormAttivatore>();
    QVERIFY(log);
    QVERIFY(log->isVisible());
    QCOMPARE(log->windowTitle(), QStringLiteral("Z.O.L Expeditioner Log di  : IQ1ZZ"));

    // Closed with its close box, the chooser leaves the activation; the same window comes forward.
    pressExpeditioner([](FormExp& chooser) { chooser.close(); });
    QVERIFY(CurrentActivation());
    QCOMPARE(WindowRegistry::existing<FormAttivatore>(), log);

    // Once the log is closed no activation is current, and a chooser closed without a choice opens none.
    QVERIFY(log->close());
    // The log leaves the registry only after events are processed, so this polls until the default
    // timeout.
    QTRY_VERIFY(!WindowRegistry::existing<FormAttivatore>());
    QVERIFY(!CurrentActivation());
    pressExpeditioner([](FormExp& chooser) { chooser.close(); });
    QVERIFY(!WindowRegistry::existing<FormAttivatore>());
}

void TestWindowOpeners::managerButton()
{
    QVERIFY(m_main->button(10)->isEnabled());
    m_main->button(10)->trigger();
    FormManager* manager = WindowRegistry::existing<FormManager>();
    QVERIFY(manager);
    QVERIFY(manager->isVisible());
    QCOMPARE(manager->windowTitle(), QStringLiteral("Award Manager"));
    // "DBF > Adif": the program hands the manager the converter.
    QVERIFY(manager->findChild<QAction*>("Toolbar2Button5")->isEnabled());
    // The manager is expected to take its width from the main window's about form.
    QCOMPARE(manager->width(), m_main->about()->width());
    // Its loader asks nothing of an empty activation list.
    QTRY_VERIFY(manager->ActivationList);
    m_main->button(10)->trigger();
    QCOMPARE(WindowRegistry::existing<FormManager>(), manager);
    // Closed, it is made anew at the next opening.
    QVERIFY(manager->close());
    QTRY_VERIFY(!WindowRegistry::existing<FormManager>());
    m_main->button(10)->trigger();
    QVERIFY(WindowRegistry::existing<FormManager>());
}

// The QSL queue opens modeless, once.
void TestWindowOpeners::qslButton()
{
    // The main window has not been shown by earlier slots, and this slot shows it before pressing
    // the QSL button.
    m_main->show();
    QVERIFY(m_main->button(8)->isEnabled());
    m_main->button(8)->trigger();
    QPointer<FormQslBuffer> queue = WindowRegistry::existing<FormQslBuffer>();
    QVERIFY(queue);
    QVERIFY(queue->isVisible());
    QVERIFY(!queue->isModal());
    m_main->button(8)->trigger();
    QCOMPARE(WindowRegistry::existing<FormQslBuffer>(), queue.data());
}

void TestWindowOpeners::logButton_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("listener");
    QTest::newRow("SWL") << "SWL" << true;
    // The type match is case-sensitive: "swl" is not a listener, so the hunter log opens.
    QTest::newRow("lower case is no listener") << "swl" << false;
    QTest::newRow("Hunter") << "Hunter" << false;
}

void TestWindowOpeners::logButton()
{
    QFETCH(QString, type);
    QFETCH(bool, listener);
    // The type is set before button 4 is pressed, because the press chooses the log window from
    // it; the end of the slot restores "OM" for later rows.
    OperatorProfile()->TIPO_OM = type;
    m_main->button(4)->trigger();
    QCOMPARE(WindowRegistry::existing<FormSwl>() != nullptr, listener);
    QCOMPARE(WindowRegistry::existing<FormHunter>() != nullptr, !listener);
    // The program hands the log windows the mailer, and the hunter's the converter too.
    QWidget* log = listener ? static_cast<QWidget*>(WindowRegistry::existing<FormSwl>())
                            : static_cast<QWidget*>(WindowRegistry::existing<FormHunter>());
    QVERIFY(log->findChild<QAction*>("Toolbar2Button2")->isEnabled());
    if (!listener)
        QVERIFY(log->findChild<QAction*>("Toolbar1Button8")->isEnabled());
    // Both types are closed because the row decides which one is open.
    WindowRegistry::close<FormSwl>();
    WindowRegistry::close<FormHunter>();
    QTRY_VERIFY(!WindowRegistry::existing<FormSwl>() && !WindowRegistry::existing<FormHunter>());
    OperatorProfile()->TIPO_OM = QStringLiteral("OM");
}

// The cluster client opens modeless, once; the main window's close takes it and the QSL queue.
void TestWindowOpeners::clusterButtonAndMainClose()
{
    m_main->show();
    QVERIFY(m_main->button(9)->isEnabled());
    m_main->button(9)->trigger();
    QPointer<FormPacket> cluster = WindowRegistry::existing<FormPacket>();
    QVERIFY(cluster);
    QVERIFY(cluster->isVisible());
    QVERIFY(!cluster->isModal());
    m_main->button(9)->trigger();
    QCOMPARE(WindowRegistry::existing<FormPacket>(), cluster.data());

    // Taken before the close; it is null if the QSL queue was never opened, and the final check
    // accepts either null or hidden.
    QPointer<FormQslBuffer> queue = WindowRegistry::existing<FormQslBuffer>();
    m_main->close();
    // The QPointer reads null once the cluster window is destroyed, so this polls until the main
    // window's close has removed it.
    QTRY_VERIFY(cluster.isNull());
    QVERIFY(!queue || !queue->isVisible());
}

QTEST_MAIN(TestWindowOpeners)
#include "TestWindowOpeners.moc"
