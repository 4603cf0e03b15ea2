/*
 * Exercises BusyGuard, a scoped object that, while it lives, keeps input and shortcuts from every
 * window but the one it guards, refuses closing the guarded window and refuses the user's close of
 * any window, shows a wait cursor, and through step() lets pending events run at most once per 50
 * ms. init() shows two fresh windows and makes m_now the guard's clock, so the pacing tests move
 * time by hand. cleanup() checks that no guard outlived its test. Guards nest, and the tests check
 * the state both under the inner guard and after it ends.
 */
#include "BusyGuard.h"
#include "DialogPrompts.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A window with a button and a line edit, as a log window has.
class Window : public QWidget {
public:
    // Both widgets are children of the window and are deleted with it; init() makes one Window to
    // guard and one that stands for the rest of the program.
    QPushButton* button = new QPushButton(QStringLiteral("Save"), this);
    QLineEdit* edit = new QLineEdit(this);
    Window()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(button);
        layout->addWidget(edit);
    }
};

// Counts the events posted to it that a processEvents() delivered.
class Counter : public QObject {
public:
    // Counts only QEvent::User events; the pacing test compares it before and after a step to see
    // whether that step delivered anything.
    int delivered = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User) {
            ++delivered;
            // Returning true marks the event handled; every other type goes to the base class, so
            // the object otherwise behaves normally.
            return true;
        }
        return QObject::event(event);
    }
};

// A close that the user asks for through the window system arrives spontaneous.
bool userCloses(QWidget* window)
{
    // QCloseEvent starts out accepted, so a false result means a handler ignored it.
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    // notify is called directly because sendEvent clears the spontaneous flag set just above, and
    // the tests expect the guard to treat a spontaneous close differently from the program's own
    // close().
    QCoreApplication::instance()->notify(window, &event);
    return event.isAccepted();
}

} // namespace

class TestBusyGuard : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void inputGoesOnlyToTheGuardedWindow();
    void shortcutsOfOtherWindowsAreDropped();
    void aMessageDuringTheLoopCanBeAnswered();
    void closeRefusedWhileBusy();
    void userCannotCloseOtherWindowsWhileBusy();
    void refusedCloseIsToldToTheWindow();
    void stepProcessesAtMostEvery50ms();
    void nestedGuards();
    void hourglassWhileBusy();

private:
    // Fake clock in milliseconds, read by the guard through the time source set in init().
    qint64 m_now = 0;
    std::unique_ptr<Window> m_guarded;
    std::unique_ptr<Window> m_other;
};

void TestBusyGuard::init()
{
    m_now = 1000;
    // Set before any guard exists, because a guard takes its start time from this source; with
    // m_now at 1000, every guard in these tests starts at 1000.
    BusyGuard::setTimeSource([this] { return m_now; });
    m_guarded = std::make_unique<Window>();
    m_other = std::make_unique<Window>();
    m_guarded->show();
    m_other->show();
    // Input is sent to real widgets, so both windows must be on screen before a test starts.
    QVERIFY(QTest::qWaitForWindowExposed(m_guarded.get()));
    QVERIFY(QTest::qWaitForWindowExposed(m_other.get()));
}

void TestBusyGuard::cleanup()
{
    // A guard left alive here would keep blocking input and closes in the next test.
    QVERIFY(!BusyGuard::active());
    // Drops the lambda that captures this before the windows and the test object go.
    BusyGuard::setTimeSource({});
    m_guarded.reset();
    m_other.reset();
}

void TestBusyGuard::inputGoesOnlyToTheGuardedWindow()
{
    QSignalSpy guardedClicks(m_guarded->button, &QPushButton::clicked);
    QSignalSpy otherClicks(m_other->button, &QPushButton::clicked);
    {
        BusyGuard busy(m_guarded.get());
        QVERIFY(BusyGuard::active());
        // Input aimed at the other window is dropped, not held back: the checks after the guard
        // ends find neither a click nor text there.
        QTest::mouseClick(m_other->button, Qt::LeftButton);
        QTest::keyClicks(m_other->edit, QStringLiteral("IK1"));
        QTest::mouseClick(m_guarded->button, Qt::LeftButton);
        QTest::keyClicks(m_guarded->edit, QStringLiteral("LB0001"));
    }
    QCOMPARE(otherClicks.count(), 0);
    QCOMPARE(m_other->edit->text(), QString());
    QCOMPARE(guardedClicks.count(), 1);
    QCOMPARE(m_guarded->edit->text(), QStringLiteral("LB0001"));

    QVERIFY(!BusyGuard::active());
    // With the guard gone, the same input reaches the other window, so the earlier drop came from
    // the guard.
    QTest::mouseClick(m_other->button, Qt::LeftButton);
    QTest::keyClicks(m_other->edit, QStringLiteral("IK1"));
    QCOMPARE(otherClicks.count(), 1);
    QCOMPARE(m_other->edit->text(), QStringLiteral("IK1"));
}

void TestBusyGuard::shortcutsOfOtherWindowsAreDropped()
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), m_other.get());
    // ApplicationShortcut lets the shortcut and the action fire whichever window has focus, so
    // keys typed in the guarded window reach the other window's handlers unless the guard drops
    // them.
    shortcut->setContext(Qt::ApplicationShortcut);
    auto* action = new QAction(m_other.get());
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    action->setShortcutContext(Qt::ApplicationShortcut);
    m_other->addAction(action);
    QSignalSpy shortcutSpy(shortcut, &QShortcut::activated);
    QSignalSpy actionSpy(action, &QAction::triggered);
    {
        BusyGuard busy(m_guarded.get());
        QTest::keyClick(m_guarded->edit, Qt::Key_E, Qt::ControlModifier);
        QTest::keyClick(m_guarded->edit, Qt::Key_R, Qt::ControlModifier);
    }
    QCOMPARE(shortcutSpy.count(), 0);
    QCOMPARE(actionSpy.count(), 0);
    // After the guard ends, the same keys in the same widget fire each handler once.
    QTest::keyClick(m_guarded->edit, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(m_guarded->edit, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(shortcutSpy.count(), 1);
    QCOMPARE(actionSpy.count(), 1);
}

void TestBusyGuard::aMessageDuringTheLoopCanBeAnswered()
{
    BusyGuard busy(m_guarded.get());
    bool clicked = false;
    // Fires inside the modal loop that message() runs below: it clicks Yes on the visible box,
    // which the guard must let through although the box is not the guarded window.
    QTimer::singleShot(0, [&clicked] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
                clicked = true;
            }
        }
    });
    // If the click never happens, rejecting the box after 5000 ms ends the modal loop, so the test
    // fails instead of hanging.
    QTimer::singleShot(5000, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->reject();
    });
    const Prompts::Answer answer = Prompts::current().message(QStringLiteral("Store it?"), Prompts::Icon::None,
                                                              Prompts::Buttons::YesNo);
    QVERIFY(clicked);
    QCOMPARE(answer, Prompts::Answer::Yes);
}

void TestBusyGuard::closeRefusedWhileBusy()
{
    {
        BusyGuard busy(m_guarded.get());
        // close() is refused and the window stays up; a non-spontaneous sendEvent below is refused
        // the same way.
        QVERIFY(!m_guarded->close());
        QVERIFY(m_guarded->isVisible());
        // As the window system's close box asks.
        QCloseEvent event;
        QApplication::sendEvent(m_guarded.get(), &event);
        QVERIFY(!event.isAccepted());
        QVERIFY(m_guarded->isVisible());
        // The program may still close another window.
        QVERIFY(m_other->close());
    }
    // With the guard gone, the same close succeeds and hides the window.
    QVERIFY(m_guarded->close());
    QVERIFY(!m_guarded->isVisible());
}

void TestBusyGuard::userCannotCloseOtherWindowsWhileBusy()
{
    {
        BusyGuard busy(m_guarded.get());
        // Spontaneous closes are refused for both windows, while closeRefusedWhileBusy shows the
        // program's own close() of the other window still works.
        QVERIFY(!userCloses(m_other.get()));
        QVERIFY(!userCloses(m_guarded.get()));
    }
    QVERIFY(userCloses(m_other.get()));
}

// The user's close of the guarded window is refused and the window is told, after the event,
// so that it can say why; a close that the program asks for tells nothing.
void TestBusyGuard::refusedCloseIsToldToTheWindow()
{
    int told = 0;
    {
        BusyGuard busy(m_guarded.get());
        busy.setCloseRefused([&told] { ++told; });
        // The program's own refused close: processEvents() runs, but told stays 0 here and later,
        // so only the user's close is reported.
        QVERIFY(!m_guarded->close());
        QCoreApplication::processEvents();
        QCOMPARE(told, 0);
        // The user's close is refused at once, but the callback is not called during the event; it
        // waits for the guard's own processing, which processNow() forces, and runs once.
        QVERIFY(!userCloses(m_guarded.get()));
        QCOMPARE(told, 0);
        busy.processNow();
        QCOMPARE(told, 1);
        QVERIFY(m_guarded->isVisible());
    }
}

void TestBusyGuard::stepProcessesAtMostEvery50ms()
{
    Counter counter;
    BusyGuard busy(m_guarded.get());
    // Each step of the loop: one event waiting, then the step; the count says which steps
    // processed events.
    const auto step = [&](qint64 at) {
        m_now = at;
        QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
        const int before = counter.delivered;
        const bool processed = busy.step();
        // True only when step() reports processing and the posted event really arrived, so the two
        // must agree.
        return processed && counter.delivered > before;
    };
    // Processing happens once 50 ms have passed since the last processing, counted first from the
    // guard's start: 1000 and 1049 are too early, 1050 delivers the three events posted at 1000,
    // 1049 and 1050, and 1100 is the next due time.
    QVERIFY(!step(1000));   // the guard began at 1000
    QVERIFY(!step(1049));
    QVERIFY(step(1050));
    QCOMPARE(counter.delivered, 3);  // the waiting ones all go at once
    QVERIFY(!step(1051));
    QVERIFY(!step(1099));
    QVERIFY(step(1100));
    // The next due time is then 1350, 50 ms after this step rather than on a fixed grid, so 1349
    // does nothing.
    QVERIFY(step(1300));  // a slow record: the next step processes at once
    QVERIFY(!step(1349));
    // stepInnermost() paces the most recent guard, here the only one, the same way.
    QVERIFY(BusyGuard::stepInnermost() == false);
    m_now = 1350;
    QVERIFY(BusyGuard::stepInnermost());
}

void TestBusyGuard::nestedGuards()
{
    Window third;
    third.show();
    QSignalSpy guardedClicks(m_guarded->button, &QPushButton::clicked);
    QSignalSpy thirdClicks(third.button, &QPushButton::clicked);
    {
        BusyGuard outer(m_guarded.get());
        {
            // The inner guard takes over: the click on the guarded window's button below is
            // dropped and its close refused, though the outer guard is for that window.
            BusyGuard inner(&third);
            QVERIFY(BusyGuard::active());
            QTest::mouseClick(third.button, Qt::LeftButton);
            QTest::mouseClick(m_guarded->button, Qt::LeftButton);
            QVERIFY(!m_guarded->close());
            QVERIFY(!third.close());
            // The inner guard started at 1000, so moving the clock 50 ms makes its step due.
            m_now += 50;
            QVERIFY(BusyGuard::stepInnermost());
        }
        QVERIFY(BusyGuard::active());
        // The third window closes once its guard ends, while the outer guard still refuses its own
        // window's close and drops the other window's click.
        QVERIFY(third.close());
        QVERIFY(!m_guarded->close());
        QTest::mouseClick(m_guarded->button, Qt::LeftButton);
        QTest::mouseClick(m_other->button, Qt::LeftButton);
    }
    QVERIFY(!BusyGuard::active());
    // One click each: the third window's came under the inner guard and the guarded window's after
    // it.
    QCOMPARE(thirdClicks.count(), 1);
    QCOMPARE(guardedClicks.count(), 1);
    QVERIFY(m_guarded->close());
}

void TestBusyGuard::hourglassWhileBusy()
{
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    {
        BusyGuard outer(m_guarded.get());
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            // A second guard on the same window keeps the wait cursor; after it ends, the outer
            // guard's override is still there, and no override is left only once the last guard
            // ends.
            BusyGuard inner(m_guarded.get());
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(QGuiApplication::overrideCursor());
    }
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(TestBusyGuard)
#include "TestBusyGuard.moc"
