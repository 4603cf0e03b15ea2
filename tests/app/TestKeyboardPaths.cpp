#include "AppState.h"
#include "ClassOM.h"
#include "DatabaseConnections.h"
#include "FormAbbazie.h"
#include "FormDBasa.h"
#include "FormExp.h"
#include "FormHunter.h"
#include "FormManager.h"
#include "FormPacket.h"
#include "FormQslBuffer.h"
#include "FormRules.h"
#include "FormUser.h"
#include "FrmMain.h"
#include "LanguageText.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "ShippedSchema.h"
#include "WindowOpeners.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

// The program driven with the keyboard alone: the main toolbar reaches every window, the
// modeless windows close with Escape, the log's toolbar is reached like a menu bar, and every
// Tab stop shows that it has the focus.
class TestKeyboardPaths : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void mainToolbarMovesWithArrows();
    void everyWindowOpensFromTheKeyboard_data();
    void everyWindowOpensFromTheKeyboard();
    void shortcutsOpenAndTooltipsTellThem();
    void hunterToolbarLikeAMenuBar();
    void everyTabStopShowsTheFocus_data();
    void everyTabStopShowsTheFocus();

private:
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<FrmMain> m_main;
};

namespace {

// The key goes where the user's would: to the control with the focus, else the active window.
void press(int key, Qt::KeyboardModifiers held = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QVERIFY2(target, "no window takes keys");
    QTest::keyClick(target, Qt::Key(key), held);
}

QWidget* toolButton(const FrmMain& main, int index)
{
    return main.findChild<QToolBar*>("tbToolBar")->widgetForAction(main.button(index));
}

bool activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The control a Tab stop belongs to: a list's or a picker's inner box draws with its owner.
QWidget* drawnControl(QWidget* focused)
{
    QWidget* shown = focused;
    while (shown->parentWidget() && shown->parentWidget()->focusProxy() == shown)
        shown = shown->parentWidget();
    return shown;
}

// Pixels that differ between two pictures of one control.
int changedPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y);
    return changed;
}

// The modeless window that main toolbar button 1..10 opens, once open.
QWidget* windowOf(int button)
{
    switch (button) {
    case 1: return WindowRegistry::existing<FormAbbazie>();
    case 4: return WindowRegistry::existing<FormHunter>();
    case 5: return WindowRegistry::existing<FormRules>();
    case 8: return WindowRegistry::existing<FormQslBuffer>();
    case 9: return WindowRegistry::existing<FormPacket>();
    case 10: return WindowRegistry::existing<FormManager>();
    default: return nullptr;
    }
}

} // namespace

void TestKeyboardPaths::initTestCase()
{
    SetLanguageBase(LanguageBaseEnglish);
    QApplication::setCursorFlashTime(0); // the caret stands still, so pictures compare
    const QString logs = ProgramFolder::file("DataFiles", "zoldb.mdb");
    const QString references = ProgramFolder::file("DataFiles", "abbeys.mdb");
    QVERIFY(makeDatabase(logs, "zoldb.sql"));
    QVERIFY(makeDatabase(references, "abbeys.sql"));
    {
        Database db;
        QVERIFY(db.open(logs, DatabasePassword()));
        QVERIFY(db.execute("INSERT INTO tabellauser (call_om, tipo, nome) VALUES ('IK1AAA', 'OM', 'Mario')"));
        QVERIFY(db.execute("INSERT INTO tabellaqsohunter (callsign, worked, dataqso, banda, modo, rsts, rstr, qsls, "
                           "qslr, id_zol, credito) VALUES ('IK2BBB', 'IK1AAA', '2026-01-01 10:00:00', '20', 'CW', "
                           "'599', '599', 'N', 'N', 'LB0001', 'N')"));
    }
    m_prompts = std::make_unique<ScriptedPrompts>();
    RegisterWindowOpeners();
    AppState::ManagerMode() = true;
    m_main = std::make_unique<FrmMain>();
    QVERIFY(m_main->load());
    QVERIFY(activate(m_main.get()));
}

void TestKeyboardPaths::cleanupTestCase()
{
    WindowRegistry::closeAll();
    m_main.reset();
    LogsConnection().close();
    ReferencesConnection().close();
    QCOMPARE(m_prompts->unexpectedCount(), 0);
}

// F10 reaches the toolbar as it would a menu bar; the arrows, Home and End move along it and
// wrap; Tab reaches every button too.
void TestKeyboardPaths::mainToolbarMovesWithArrows()
{
    QVERIFY(activate(m_main.get()));
    press(Qt::Key_F10);
    QCOMPARE(QApplication::focusWidget(), toolButton(*m_main, 1));
    press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), toolButton(*m_main, 2));
    press(Qt::Key_End);
    QCOMPARE(QApplication::focusWidget(), toolButton(*m_main, 10));
    press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), toolButton(*m_main, 1));
    press(Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), toolButton(*m_main, 10));
    press(Qt::Key_Home);
    QCOMPARE(QApplication::focusWidget(), toolButton(*m_main, 1));
    for (int i = 2; i <= FrmMain::ButtonCount; ++i) {
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), toolButton(*m_main, i));
    }
}

void TestKeyboardPaths::everyWindowOpensFromTheKeyboard_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("key");     // that presses it
    QTest::addColumn<bool>("escape"); // a modeless window that Escape closes
    QTest::newRow("reference list") << 1 << int(Qt::Key_Return) << true;
    QTest::newRow("profile editor") << 2 << int(Qt::Key_Space) << false;
    QTest::newRow("activation chooser") << 3 << int(Qt::Key_Enter) << false;
    QTest::newRow("hunter log") << 4 << int(Qt::Key_Return) << false;
    QTest::newRow("rules") << 5 << int(Qt::Key_Space) << true;
    QTest::newRow("documentation") << 6 << int(Qt::Key_Return) << false;
    QTest::newRow("database upkeep") << 7 << int(Qt::Key_Return) << false;
    QTest::newRow("QSL queue") << 8 << int(Qt::Key_Return) << true;
    QTest::newRow("cluster") << 9 << int(Qt::Key_Return) << true;
    QTest::newRow("award manager") << 10 << int(Qt::Key_Return) << false;
}

// Each button pressed from the keyboard: a modal window shows and Escape closes it; a
// modeless one shows and, where nothing is lost by it, Escape closes it.
void TestKeyboardPaths::everyWindowOpensFromTheKeyboard()
{
    QFETCH(int, button);
    QFETCH(int, key);
    QFETCH(bool, escape);
    QVERIFY(activate(m_main.get()));
    press(Qt::Key_F10);
    for (int i = 1; i < button; ++i)
        press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), toolButton(*m_main, button));

    const bool modal = button == 2 || button == 3 || button == 7;
    QString modalSeen;
    QTimer watch;
    if (modal) {
        // The button acts when the key is released: the dialog's own loop then finds it.
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible())
                return;
            watch.stop();
            modalSeen = QString::fromLatin1(dialog->metaObject()->className());
            // Into the dialog, whether or not the test platform has made it the active window yet.
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        });
        watch.start();
    }
    if (button == 6)
        m_prompts->answerCancel();
    press(key);
    watch.stop();
    if (modal) {
        QCOMPARE(modalSeen, button == 2 ? QString("FormUser") : button == 3 ? QString("FormExp") : QString("FormDBasa"));
        QVERIFY(!QApplication::activeModalWidget());
        return;
    }
    if (button == 6) {
        QCOMPARE(m_prompts->last().kind, PromptRecord::Kind::OpenFile);
        return;
    }
    QWidget* window = windowOf(button);
    QVERIFY(window);
    QPointer<QWidget> shown = window;
    QVERIFY(window->isVisible());
    QVERIFY(activate(window));
    press(Qt::Key_Escape);
    if (escape) {
        QTRY_VERIFY(!shown || !shown->isVisible());
    } else {
        // A log or the manager may hold what was typed: Escape leaves it open (the desktop's
        // own keys close it).
        QTest::qWait(20);
        QVERIFY(shown && shown->isVisible());
        shown->close();
        QTRY_VERIFY(!shown || !shown->isVisible());
    }
}

void TestKeyboardPaths::shortcutsOpenAndTooltipsTellThem()
{
    QVERIFY(activate(m_main.get()));
    QCOMPARE(m_main->button(1)->toolTip(), QStringLiteral("Abbeys's List (Ctrl+1)"));
    QCOMPARE(m_main->button(10)->toolTip(), QStringLiteral("Award Manager (Ctrl+0)"));
    press(Qt::Key_5, Qt::ControlModifier);
    QPointer<FormRules> rules = WindowRegistry::existing<FormRules>();
    QVERIFY(rules && rules->isVisible());
    QVERIFY(activate(rules));
    press(Qt::Key_Escape);
    QTRY_VERIFY(!rules || !rules->isVisible());
}

// The hunter's toolbar stands where a menu bar would: F10 reaches its first button that can
// be pressed, and the arrows move along those.
void TestKeyboardPaths::hunterToolbarLikeAMenuBar()
{
    QVERIFY(activate(m_main.get()));
    press(Qt::Key_4, Qt::ControlModifier);
    QPointer<FormHunter> hunter = WindowRegistry::existing<FormHunter>();
    QVERIFY(hunter);
    QVERIFY(activate(hunter));
    auto* toolbar = hunter->findChild<QToolBar*>("Toolbar1");
    QTRY_VERIFY(hunter->findChild<QTableView*>("DataGridQSO")->isEnabled());
    QList<QWidget*> pressable;
    for (QAction* action : toolbar->actions()) {
        if (QWidget* button = toolbar->widgetForAction(action); button && button->isVisible() && button->isEnabled())
            pressable << button;
    }
    QVERIFY(pressable.size() >= 2);
    press(Qt::Key_F10);
    QCOMPARE(QApplication::focusWidget(), pressable.first());
    press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), pressable.at(1));
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), pressable.last());

    // The grid's menu: Tab to the grid, then the menu key.
    auto* grid = hunter->findChild<QTableView*>("DataGridQSO");
    for (int i = 0; i < 60 && QApplication::focusWidget() != grid; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), grid);
    auto* menu = hunter->findChild<QMenu*>("mnu_h");
    QVERIFY(menu);
    QCOMPARE(grid->model()->rowCount(), 1);
    // What the platform sends for the menu key.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), grid->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(grid, &menuKey);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions().size(), 2);
    menu->close();
    hunter->close();
    QTRY_VERIFY(!hunter);
}

void TestKeyboardPaths::everyTabStopShowsTheFocus_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("hunter log") << 4;
    QTest::newRow("reference list") << 1;
    QTest::newRow("QSL queue") << 8;
    QTest::newRow("award manager") << 10;
}

// Tab walks every stop of the window, and each looks different while it has the focus.
void TestKeyboardPaths::everyTabStopShowsTheFocus()
{
    QFETCH(int, button);
    QVERIFY(activate(m_main.get()));
    press(Qt::Key_0 + button % 10, Qt::ControlModifier);
    QWidget* window = windowOf(button);
    QVERIFY(window && window->isVisible());
    QPointer<QWidget> open = window;
    if (auto* grid = window->findChild<QTableView*>("DataGridQSO"))
        QTRY_VERIFY(grid->isEnabled());
    QTest::qWait(50); // the deferred loads
    QVERIFY(activate(window));

    QList<QWidget*> stops;
    QStringList unmarked;
    press(Qt::Key_Tab);
    for (int step = 0; step < 200; ++step) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        if (stops.contains(focused))
            break;
        stops << focused;
        QWidget* control = drawnControl(focused);
        const QImage marked = control->grab().toImage();
        press(Qt::Key_Tab);
        if (QApplication::focusWidget() == focused)
            break;
        const QImage plain = control->grab().toImage();
        // More than a caret: a frame or a mark around the control.
        if (changedPixels(marked, plain) <= 2 * control->height())
            unmarked << control->objectName() + QLatin1Char(' ') + QString::fromLatin1(control->metaObject()->className());
    }
    QVERIFY(stops.size() > 1);
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral(", "))));
    open->close();
    QTRY_VERIFY(!open || !open->isVisible());
}

QTEST_MAIN(TestKeyboardPaths)
#include "TestKeyboardPaths.moc"
