#include "AppState.h"
#include "ClassOM.h"
#include "ClusterSettings.h"
#include "DatabaseConnections.h"
#include "FormAbbazie.h"
#include "FormAttivatore.h"
#include "FormConversione.h"
#include "FormDBasa.h"
#include "FormEmail.h"
#include "FormExp.h"
#include "FormHunter.h"
#include "FormManager.h"
#include "FormModificaqso.h"
#include "FormPacket.h"
#include "FormQslBuffer.h"
#include "FormRules.h"
#include "FormSwl.h"
#include "FormUser.h"
#include "FrmMain.h"
#include "LanguageText.h"
#include "MainQSL.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "ShippedSchema.h"
#include "WindowOpeners.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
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
    void windowsWithinWindowsOpenFromTheKeyboard_data();
    void windowsWithinWindowsOpenFromTheKeyboard();
    void toolbarLikeAMenuBar_data();
    void toolbarLikeAMenuBar();
    void hunterGridMenuFromTheKeyboard();
    void clusterConnectsFromTheKeyboard();
    void everyTabStopShowsTheFocus_data();
    void everyTabStopShowsTheFocus();

private:
    void throughKeys(const QString& name, const std::function<void(QWidget&)>& inside);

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
    // The keys go through the focus window's shortcuts first: a menu that closed a moment ago,
    // still the focus window there, would take an Escape for its own.
    return QTest::qWaitForWindowActive(window)
        && QTest::qWaitFor([window] { return QGuiApplication::focusWindow() == window->windowHandle(); });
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


// Runs `inside` on the window of class `className` once `keys` have opened it, within the
// window's own loop when it is modal; false if no such window showed.
bool whileShown(const char* className, const std::function<void()>& keys, const std::function<void(QWidget&)>& inside)
{
    bool seen = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible() || qstrcmp(widget->metaObject()->className(), className) != 0)
                continue;
            watch.stop();
            seen = true;
            QPointer<QWidget> window = widget;
            inside(*widget);
            // A failed check leaves no modal loop behind it.
            if (window && window->isVisible() && QTest::currentTestFailed())
                window->close();
            return;
        }
    });
    watch.start();
    keys();
    const bool shown = QTest::qWaitFor([&] { return seen; });
    watch.stop();
    return shown;
}

// Tab until the focus is on `target`; false if the walk comes round without reaching it.
bool tabTo(QWidget* target)
{
    for (int i = 0; i < 100 && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(),
                        Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

// Escape closes a dialog and a window where nothing is lost; a log, the manager or the mail
// may hold what was typed, so Escape leaves them open and the desktop's own keys (the window
// manager's Alt+F4) close them.
void closeWithKeys(QWidget& window, bool escapeCloses)
{
    QPointer<QWidget> shown = &window;
    QVERIFY(activate(&window));
    press(Qt::Key_Escape);
    if (!escapeCloses) {
        QCoreApplication::processEvents();
        QVERIFY(shown && shown->isVisible());
        shown->close();
    }
    QTRY_VERIFY2(!shown || !shown->isVisible(),
                 qPrintable(QStringLiteral("%1 still open (popup %3, modal %4), the keys in %2")
                                .arg(window.objectName(), QApplication::focusWidget()
                                                              ? QApplication::focusWidget()->objectName() + QLatin1Char(' ')
                                                                    + QString::fromLatin1(QApplication::focusWidget()->metaObject()->className())
                                                              : QStringLiteral("no control"))
                                .arg(QApplication::activePopupWidget() ? QApplication::activePopupWidget()->objectName() : QStringLiteral("none"),
                                     QApplication::activeModalWidget() ? QApplication::activeModalWidget()->objectName() : QStringLiteral("none"))));
}

// The window has the keys: it is the active one and a control of it has the focus.
void takesTheKeys(QWidget& window)
{
    QVERIFY(activate(&window));
    // The focus follows the activation by an event of its own, later on a busy machine.
    QTRY_VERIFY2(QApplication::focusWidget() && QApplication::focusWidget()->window() == &window,
                 QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->window()->objectName())
                                             : "no focus");
}

QWidget* toolButtonOf(QWidget& window, const char* toolbar, const char* action)
{
    auto* bar = window.findChild<QToolBar*>(QLatin1String(toolbar));
    auto* pressed = window.findChild<QAction*>(QLatin1String(action));
    return bar && pressed ? bar->widgetForAction(pressed) : nullptr;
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
        QVERIFY(db.execute("INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso, banda, modo, qsls) "
                           "VALUES ('LP0007', 'IQ1ZZ', 'IK2ABC', '2024-05-12 09:30:00', '40', 'SSB', 'N')"));
        Database refs;
        QVERIFY(refs.open(references, DatabasePassword()));
        QVERIFY(refs.execute("INSERT INTO tabellaabbazie (id_zol, nome, localita, comune) "
                             "VALUES ('LP0007', 'Abbazia di Staffarda', 'Staffarda', 'Revello')"));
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

// Opens the window `name` with keys alone, from the main window and through the windows it
// is opened from, runs `inside` on it, and closes it with keys again.
void TestKeyboardPaths::throughKeys(const QString& name, const std::function<void(QWidget&)>& inside)
{
    struct Opened {
        const char* className;
        int button;        // of the main toolbar, Ctrl+1..Ctrl+0
        bool escapeCloses;
    };
    static const QHash<QString, Opened> MainWindows = {
        {"reference list", {"FormAbbazie", 1, true}},     {"profile", {"FormUser", 2, true}},
        {"activation chooser", {"FormExp", 3, true}},     {"hunter log", {"FormHunter", 4, false}},
        {"listener log", {"FormSwl", 4, false}},          {"rules", {"FormRules", 5, true}},
        {"database upkeep", {"FormDBasa", 7, true}},      {"QSL queue", {"FormQslBuffer", 8, true}},
        {"cluster", {"FormPacket", 9, true}},             {"award manager", {"FormManager", 10, false}},
    };
    const auto fromMain = [&](const QString& window, const std::function<void(QWidget&)>& check) {
        const Opened opened = MainWindows.value(window);
        QVERIFY2(opened.className, qPrintable(window));
        // The listener's profile turns button 4 into the listener's log.
        const QString type = OperatorProfile()->TIPO_OM;
        OperatorProfile()->TIPO_OM = window == "listener log" ? QStringLiteral("SWL") : QStringLiteral("OM");
        QVERIFY(activate(m_main.get()));
        const bool shown = whileShown(
            opened.className, [&] { press(Qt::Key_0 + opened.button % 10, Qt::ControlModifier); },
            [&](QWidget& w) {
                QPointer<QWidget> open = &w;
                if (auto* grid = w.findChild<QTableView*>("DataGridQSO"))
                    QTRY_VERIFY(grid->isEnabled());
                QTest::qWait(50); // the deferred loads
                QVERIFY(activate(&w));
                check(w);
                if (open && open->isVisible() && !QTest::currentTestFailed())
                    closeWithKeys(*open, opened.escapeCloses);
            });
        OperatorProfile()->TIPO_OM = type;
        QVERIFY2(shown, opened.className);
    };
    // A window opened from another: shown, checked and closed with keys, then the other closes.
    const auto within = [&](const char* className, bool escapeCloses, const std::function<void()>& keys) {
        QVERIFY2(whileShown(className, keys,
                            [&](QWidget& w) {
                                QPointer<QWidget> open = &w;
                                inside(w);
                                if (open && open->isVisible() && !QTest::currentTestFailed())
                                    closeWithKeys(*open, escapeCloses);
                            }),
                 className);
    };

    if (MainWindows.contains(name)) {
        fromMain(name, inside);
    } else if (name == "activation log") {
        // The chooser's first choice: the log of an activation already there.
        within("FormAttivatore", false, [&] {
            fromMain("activation chooser", [](QWidget& chooser) {
                QVERIFY(tabTo(chooser.findChild<QPushButton*>("CmdOpenOldLog")));
                press(Qt::Key_Space);
                QTRY_VERIFY(!chooser.isVisible());
            });
        });
    } else if (name == "QSO editor") {
        // A worked call looked up in the chooser, its row's menu from the menu key.
        fromMain("activation chooser", [&](QWidget& chooser) {
            QVERIFY(tabTo(chooser.findChild<QLineEdit*>("TextRicerca")));
            QTest::keyClicks(QApplication::focusWidget(), "ik2abc");
            press(Qt::Key_Return);
            auto* grid = chooser.findChild<QTableView*>("DataGridQSO");
            QTRY_COMPARE(grid->model()->rowCount(), 1);
            QVERIFY(tabTo(grid));
            within("FormModificaqso", true, [&] {
                // What the platform sends for the menu key.
                QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), grid->mapToGlobal(QPoint(1, 1)));
                QApplication::sendEvent(grid, &menuKey);
                auto* menu = chooser.findChild<QMenu*>("mnuGrid");
                QVERIFY(menu);
                QTRY_VERIFY(menu->isVisible());
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            });
        });
    } else if (name == "label wizard") {
        // The queue made, its labels opened: the queue closes and the wizard comes.
        within("MainQSL", true, [&] {
            fromMain("QSL queue", [](QWidget& queue) {
                QVERIFY(tabTo(queue.findChild<QPushButton*>("CmdCreate")));
                press(Qt::Key_Space);
                auto* labels = queue.findChild<QPushButton*>("CmdLabel");
                QTRY_VERIFY(labels->isEnabled());
                QVERIFY(tabTo(labels));
                press(Qt::Key_Space);
            });
        });
    } else if (name == "converter") {
        // The hunter's "DBF > Adif", along its toolbar with the arrows.
        fromMain("hunter log", [&](QWidget& hunter) {
            QWidget* convert = toolButtonOf(hunter, "Toolbar1", "Toolbar1Button8");
            QVERIFY(convert);
            press(Qt::Key_F10);
            for (int i = 0; i < 20 && QApplication::focusWidget() != convert; ++i)
                press(Qt::Key_Right);
            QCOMPARE(QApplication::focusWidget(), convert);
            within("FormConversione", true, [] { press(Qt::Key_Return); });
        });
    } else if (name == "mail window") {
        // The scores' page of the hunter, and its mail button; the profile can send mail.
        const ClassOM profile = *OperatorProfile();
        OperatorProfile()->EMAIL_OM = QStringLiteral("ik1aaa@example.org");
        OperatorProfile()->SMTP = QStringLiteral("mail.example.org");
        fromMain("hunter log", [&](QWidget& hunter) {
            auto* tabs = hunter.findChild<QTabWidget*>("SSTab1");
            QVERIFY(tabs);
            press(Qt::Key_Tab, Qt::ControlModifier);
            QTRY_COMPARE(tabs->currentWidget()->objectName(), QStringLiteral("TabAwardScores"));
            QWidget* mail = toolButtonOf(hunter, "Toolbar2", "Toolbar2Button2");
            QVERIFY(mail && mail->isVisible());
            QVERIFY(tabTo(mail));
            within("FormEmail", false, [] { press(Qt::Key_Return); });
        });
        *OperatorProfile() = profile;
    } else {
        QFAIL(qPrintable(name));
    }
}

void TestKeyboardPaths::windowsWithinWindowsOpenFromTheKeyboard_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("listener log") << "listener log";
    QTest::newRow("activation log") << "activation log";
    QTest::newRow("QSO editor") << "QSO editor";
    QTest::newRow("label wizard") << "label wizard";
    QTest::newRow("mail window") << "mail window";
    QTest::newRow("converter") << "converter";
}

// The windows that others open come by keys too, take the keys, and close by keys.
void TestKeyboardPaths::windowsWithinWindowsOpenFromTheKeyboard()
{
    QFETCH(QString, window);
    bool reached = false;
    throughKeys(window, [&](QWidget& w) {
        takesTheKeys(w);
        reached = true;
    });
    QVERIFY(reached);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestKeyboardPaths::toolbarLikeAMenuBar_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("hunter log") << "hunter log";
    QTest::newRow("listener log") << "listener log";
    QTest::newRow("activation log") << "activation log";
    QTest::newRow("award manager") << "award manager";
    QTest::newRow("rules") << "rules";
    QTest::newRow("converter") << "converter";
    QTest::newRow("label wizard") << "label wizard";
    QTest::newRow("cluster") << "cluster";
}

// A window's toolbar stands where a menu bar would: F10 reaches the first button of a toolbar
// there that can be pressed, and the arrows move along those, round from either end.
void TestKeyboardPaths::toolbarLikeAMenuBar()
{
    QFETCH(QString, window);
    bool reached = false;
    throughKeys(window, [&](QWidget& w) {
        QVERIFY(activate(&w));
        press(Qt::Key_F10);
        QWidget* first = QApplication::focusWidget();
        QVERIFY(first);
        auto* toolbar = qobject_cast<QToolBar*>(first->parentWidget());
        QVERIFY2(toolbar && toolbar->window() == &w, first->metaObject()->className());
        QList<QWidget*> pressable;
        for (QAction* action : toolbar->actions()) {
            if (QWidget* button = toolbar->widgetForAction(action); button && button->isVisible() && button->isEnabled())
                pressable << button;
        }
        QVERIFY(!pressable.isEmpty());
        QCOMPARE(first, pressable.first());
        press(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), pressable.value(1, pressable.first()));
        press(Qt::Key_Left);
        press(Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), pressable.last());
        reached = true;
    });
    QVERIFY(reached);
}

// The grid's menu: Tab to the grid, then the menu key.
void TestKeyboardPaths::hunterGridMenuFromTheKeyboard()
{
    throughKeys("hunter log", [](QWidget& hunter) {
        auto* grid = hunter.findChild<QTableView*>("DataGridQSO");
        QVERIFY(tabTo(grid));
        auto* menu = hunter.findChild<QMenu*>("mnu_h");
        QVERIFY(menu);
        QCOMPARE(grid->model()->rowCount(), 1);
        // What the platform sends for the menu key.
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), grid->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(grid, &menuKey);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().size(), 2);
        menu->close();
    });
}

// The cluster's Connect and Disconnect, reached with F10 and with Tab, pressed with keys: the
// node hears the connection and the "bye".
void TestKeyboardPaths::clusterConnectsFromTheKeyboard()
{
    QTcpServer node;
    QVERIFY(node.listen(QHostAddress::LocalHost));
    const ClusterSettings::Values stored = ClusterSettings::Read();
    QVERIFY(ClusterSettings::Write({QStringLiteral("127.0.0.1"), node.serverPort(), QString(), stored.filter}).ok());
    const auto restore = qScopeGuard([stored] { ClusterSettings::Write(stored); });
    throughKeys("cluster", [&](QWidget& window) {
        auto* packet = qobject_cast<FormPacket*>(&window);
        QVERIFY(packet);
        QTRY_COMPARE(packet->ClusterPort, int(node.serverPort()));
        QWidget* connect = toolButtonOf(window, "Toolbar1", "Button1");
        QWidget* disconnect = toolButtonOf(window, "Toolbar1", "Button2");
        QVERIFY(connect && disconnect);
        QVERIFY(tabTo(connect));
        QVERIFY(activate(&window));
        press(Qt::Key_F10);
        QCOMPARE(QApplication::focusWidget(), connect);
        press(Qt::Key_Return);
        QTRY_VERIFY(node.hasPendingConnections());
        QTcpSocket* line = node.nextPendingConnection();
        press(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), disconnect);
        press(Qt::Key_Space);
        QByteArray heard;
        QTRY_VERIFY((heard += line->readAll()).contains("bye\r\n"));
        line->close();
        QTRY_VERIFY(!packet->isClosing());
    });
}

void TestKeyboardPaths::everyTabStopShowsTheFocus_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("hunter log") << "hunter log";
    QTest::newRow("reference list") << "reference list";
    QTest::newRow("QSL queue") << "QSL queue";
    QTest::newRow("award manager") << "award manager";
    QTest::newRow("listener log") << "listener log";
    QTest::newRow("activation log") << "activation log";
    QTest::newRow("cluster") << "cluster";
    QTest::newRow("rules") << "rules";
    QTest::newRow("profile") << "profile";
    QTest::newRow("database upkeep") << "database upkeep";
    QTest::newRow("label wizard") << "label wizard";
    QTest::newRow("activation chooser") << "activation chooser";
    QTest::newRow("QSO editor") << "QSO editor";
    QTest::newRow("converter") << "converter";
    QTest::newRow("mail window") << "mail window";
}

// Tab walks every stop of the window, and each looks different while it has the focus.
void TestKeyboardPaths::everyTabStopShowsTheFocus()
{
    QFETCH(QString, window);
    bool walked = false;
    throughKeys(window, [&](QWidget& w) {
        QVERIFY(activate(&w));
        QList<QWidget*> stops;
        QStringList unmarked;
        press(Qt::Key_Tab);
        for (int step = 0; step < 200; ++step) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (stops.contains(focused)) {
                // Round the whole window, not caught in a part of it.
                QCOMPARE(focused, stops.first());
                break;
            }
            stops << focused;
            QWidget* control = drawnControl(focused);
            const QImage marked = control->grab().toImage();
            press(Qt::Key_Tab);
            // A date box takes Tab from one of its parts to the next, as Qt's do, and leaves
            // after the last.
            if (const auto* date = qobject_cast<QDateTimeEdit*>(focused))
                for (int part = 1; part < date->sectionCount() && QApplication::focusWidget() == focused; ++part)
                    press(Qt::Key_Tab);
            // A grid that moved among its cells, or a box that took the Tab as text, keeps the
            // keyboard in it.
            QVERIFY2(QApplication::focusWidget() != focused,
                     qPrintable(QStringLiteral("Tab stays in ") + focused->objectName()));
            const QImage plain = control->grab().toImage();
            // More than a caret: a frame or a mark around the control.
            if (changedPixels(marked, plain) <= 2 * control->height())
                unmarked << control->objectName() + QLatin1Char(' ')
                        + QString::fromLatin1(control->metaObject()->className());
        }
        QVERIFY(stops.size() > 1);
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral(", "))));
        walked = true;
    });
    QVERIFY(walked);
}

QTEST_MAIN(TestKeyboardPaths)
#include "TestKeyboardPaths.moc"
