/*
 * Tests WindowRegistry, which keeps at most one window per class and is reached through static
 * templates. The helper widget classes each model a different close behaviour: deleted on close,
 * kept and hidden, a dialog that deletes itself, an attribute set only when shown, and a close
 * that can be refused. The registry is static, so windows made in one slot stay there for the
 * following slots. Several slots therefore close what they made, and the last one resets the list
 * of database windows. Deferred deletes finish through QTRY_*, which runs the event loop while it
 * waits.
 */
#include "WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QPointer>
#include <QTest>

namespace {

// Counts its instances and takes its caption when made, as the program's windows do.
class CaptionWindow : public QWidget {
public:
    // The count of instances made shows whether the registry built a new object or reused one.
    static inline int made = 0;
    // Read in the constructor, so a test can tell a fresh instance from an old one by its caption.
    static inline QString nextCaption = QStringLiteral("first");
    CaptionWindow()
    {
        ++made;
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(nextCaption);
    }
};

// Stays after a close, hidden.
class KeptWindow : public QWidget {
public:
    static inline int made = 0;
    KeptWindow() { ++made; }
};

// A dialog that goes when accepted or rejected.
class EditorDialog : public QDialog {
public:
    EditorDialog() { setAttribute(Qt::WA_DeleteOnClose); }
};

// Takes WA_DeleteOnClose only when it is first shown.
class LateWindow : public QWidget {
protected:
    // The attribute is missing at creation, so the registry can only see it when the window
    // closes.
    void showEvent(QShowEvent*) override { setAttribute(Qt::WA_DeleteOnClose); }
};

// Refuses to close while told to.
class StubbornWindow : public QWidget {
public:
    bool refuse = true;
    StubbornWindow() { setAttribute(Qt::WA_DeleteOnClose); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

// Notes its number when it closes, so that a test sees the order of closes.
QList<int> closedInOrder;
// Each N is a distinct class and so fills its own slot in the registry.
template <int N>
class NumberedWindow : public QWidget {
protected:
    void closeEvent(QCloseEvent* event) override
    {
        closedInOrder << N;
        QWidget::closeEvent(event);
    }
};

} // namespace

class TestWindowRegistry : public QObject {
    Q_OBJECT

private slots:
    void oneInstancePerClass();
    void existingNeverMakesOne();
    void closedWithDeleteOnCloseIsMadeAnew();
    void closedWithoutDeleteOnCloseIsShownAgain();
    void dialogDoneDropsOut_data();
    void dialogDoneDropsOut();
    void attributeSetLateCounts();
    void showBringsForward();
    void refusedCloseKeepsTheWindow();
    void closeAllButOne();
    void databaseWindowsCloseInTheirOrder();
};

void TestWindowRegistry::oneInstancePerClass()
{
    const int before = KeptWindow::made;
    KeptWindow& first = WindowRegistry::instance<KeptWindow>();
    KeptWindow& again = WindowRegistry::show<KeptWindow>();
    QCOMPARE(&first, &again);
    // instance and show both returned the first object, so only one KeptWindow was built.
    QCOMPARE(KeptWindow::made, before + 1);
    QVERIFY(static_cast<QWidget*>(&WindowRegistry::instance<CaptionWindow>()) != static_cast<QWidget*>(&first));
    QVERIFY(first.isWindow());
    WindowRegistry::close<CaptionWindow>();
}

void TestWindowRegistry::existingNeverMakesOne()
{
    // Closing a class that has no window counts as a success.
    QVERIFY(WindowRegistry::close<StubbornWindow>());  // nothing to close
    QCOMPARE(WindowRegistry::existing<StubbornWindow>(), nullptr);
    QCOMPARE(WindowRegistry::existing<StubbornWindow>(), nullptr);
}

void TestWindowRegistry::closedWithDeleteOnCloseIsMadeAnew()
{
    CaptionWindow::nextCaption = QStringLiteral("first");
    QPointer<CaptionWindow> first = &WindowRegistry::show<CaptionWindow>();
    QCOMPARE(first->windowTitle(), QStringLiteral("first"));
    const int made = CaptionWindow::made;

    QVERIFY(first->close());
    // Gone from the registry at once, before the deferred delete has run.
    QVERIFY(first);
    QCOMPARE(WindowRegistry::existing<CaptionWindow>(), nullptr);

    CaptionWindow::nextCaption = QStringLiteral("second");
    CaptionWindow& second = WindowRegistry::show<CaptionWindow>();
    QCOMPARE(CaptionWindow::made, made + 1);
    QCOMPARE(second.windowTitle(), QStringLiteral("second"));
    QVERIFY(second.isVisible());
    // The old window is deleted only when the event loop runs its deferred delete.
    QTRY_VERIFY(first.isNull());
    QCOMPARE(WindowRegistry::existing<CaptionWindow>(), &second);
    QVERIFY(WindowRegistry::close<CaptionWindow>());
    QCOMPARE(WindowRegistry::existing<CaptionWindow>(), nullptr);
}

void TestWindowRegistry::closedWithoutDeleteOnCloseIsShownAgain()
{
    KeptWindow& window = WindowRegistry::show<KeptWindow>();
    window.setWindowTitle(QStringLiteral("set while open"));
    const int made = KeptWindow::made;
    QVERIFY(WindowRegistry::close<KeptWindow>());
    // The window is hidden but kept, with its state intact, and show brings back the same object.
    QVERIFY(!window.isVisible());
    QCOMPARE(WindowRegistry::existing<KeptWindow>(), &window);
    QCOMPARE(&WindowRegistry::show<KeptWindow>(), &window);
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("set while open"));
    QCOMPARE(KeptWindow::made, made);
}

void TestWindowRegistry::dialogDoneDropsOut_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("rejected") << false;
}

void TestWindowRegistry::dialogDoneDropsOut()
{
    QFETCH(bool, accept);
    QPointer<EditorDialog> dialog = &WindowRegistry::show<EditorDialog>();
    if (accept)
        dialog->accept();
    else
        dialog->reject();
    QVERIFY(dialog);
    QCOMPARE(WindowRegistry::existing<EditorDialog>(), nullptr);
    // A new dialog is made while the old one still waits for deletion.
    QVERIFY(&WindowRegistry::instance<EditorDialog>() != dialog.data());
    QTRY_VERIFY(dialog.isNull());
    // Closes the new dialog, which was never shown, so later slots start without one.
    QVERIFY(WindowRegistry::close<EditorDialog>());
}

void TestWindowRegistry::attributeSetLateCounts()
{
    QPointer<LateWindow> window = &WindowRegistry::show<LateWindow>();
    QVERIFY(window->close());
    QCOMPARE(WindowRegistry::existing<LateWindow>(), nullptr);
    QTRY_VERIFY(window.isNull());
}

void TestWindowRegistry::showBringsForward()
{
    KeptWindow& window = WindowRegistry::show<KeptWindow>();
    window.showMinimized();
    QVERIFY(window.isMinimized());
    QWidget other;
    other.show();
    other.activateWindow();
    // Waits until the window system really activates the other window, since activation is
    // asynchronous.
    QTRY_COMPARE(QApplication::activeWindow(), &other);

    WindowRegistry::show<KeptWindow>();
    QVERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&window));
}

void TestWindowRegistry::refusedCloseKeepsTheWindow()
{
    StubbornWindow& window = WindowRegistry::show<StubbornWindow>();
    // A refused close returns false and leaves the window registered and visible.
    QVERIFY(!WindowRegistry::close<StubbornWindow>());
    QVERIFY(window.isVisible());
    QCOMPARE(WindowRegistry::existing<StubbornWindow>(), &window);

    window.refuse = false;
    QPointer<StubbornWindow> gone = &window;
    QVERIFY(WindowRegistry::close<StubbornWindow>());
    QCOMPARE(WindowRegistry::existing<StubbornWindow>(), nullptr);
    QTRY_VERIFY(gone.isNull());
}

void TestWindowRegistry::closeAllButOne()
{
    KeptWindow& kept = WindowRegistry::show<KeptWindow>();
    CaptionWindow& caption = WindowRegistry::show<CaptionWindow>();
    StubbornWindow& stubborn = WindowRegistry::show<StubbornWindow>();

    // Every window except kept is closed; caption goes, stubborn refuses, and that refusal makes
    // the result false.
    QVERIFY(!WindowRegistry::closeAll(&kept));  // the stubborn one refuses
    QVERIFY(kept.isVisible());
    QVERIFY(stubborn.isVisible());
    QCOMPARE(WindowRegistry::existing<CaptionWindow>(), nullptr);
    // caption was deleted on close and is not touched again after this point.
    Q_UNUSED(caption);

    stubborn.refuse = false;
    QVERIFY(WindowRegistry::closeAll());
    QVERIFY(!kept.isVisible());
    QCOMPARE(WindowRegistry::existing<StubbornWindow>(), nullptr);
}

void TestWindowRegistry::databaseWindowsCloseInTheirOrder()
{
    WindowRegistry::setDatabaseWindows<NumberedWindow<1>, NumberedWindow<2>, NumberedWindow<3>, StubbornWindow>();
    // Made in another order than named; 2 is made but hidden, 4 is not named.
    WindowRegistry::show<NumberedWindow<3>>();
    WindowRegistry::show<NumberedWindow<4>>();
    WindowRegistry::show<NumberedWindow<1>>();
    WindowRegistry::instance<NumberedWindow<2>>();
    StubbornWindow& stubborn = WindowRegistry::show<StubbornWindow>();
    closedInOrder.clear();

    QVERIFY(!WindowRegistry::closeDatabaseWindows());  // the stubborn one refuses
    // Only shown windows get closes, in the order named. 1 and 3 close before stubborn refuses, 2
    // was never shown, and 4 is not in the list.
    QCOMPARE(closedInOrder, (QList<int>{1, 3}));
    QVERIFY(!WindowRegistry::existing<NumberedWindow<1>>()->isVisible());
    QVERIFY(WindowRegistry::existing<NumberedWindow<4>>()->isVisible());
    QVERIFY(stubborn.isVisible());

    stubborn.refuse = false;
    QVERIFY(WindowRegistry::closeDatabaseWindows());
    QCOMPARE(WindowRegistry::existing<StubbornWindow>(), nullptr);
    // 1 and 3 are already hidden, so the second pass sends them no new close.
    QCOMPARE(closedInOrder, (QList<int>{1, 3}));
    // Clears the list and closes everything, leaving nothing behind for later slots.
    WindowRegistry::setDatabaseWindows({});
    WindowRegistry::closeAll();
}

QTEST_MAIN(TestWindowRegistry)
#include "TestWindowRegistry.moc"
