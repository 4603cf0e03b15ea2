#include "KeyboardPaths.h"

#include <QAbstractItemView>
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace {

// The buttons of a toolbar that the keys can reach, in their order along it; the "››" button
// of the buttons without room comes last.
QList<QToolButton*> pressableButtons(const QToolBar* toolbar)
{
    QList<QToolButton*> buttons;
    for (QAction* action : toolbar->actions()) {
        auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
        if (button && button->isVisible() && button->isEnabled())
            buttons << button;
    }
    for (QToolButton* more : toolbar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
        if (more->isVisible() && more->isEnabled())
            buttons << more;
    }
    return buttons;
}

const char* const ToolBarShortcutName = "kestrelogToolBarKey";

void takeTabFocus(QToolButton* button)
{
    button->setFocusPolicy(Qt::TabFocus);
}

// F10 that no control of the window took (as a menu bar would have it): the focus goes onto
// the first button that can be pressed of the first toolbar there that shows one.
class F10ReachesToolBar : public QObject {
public:
    explicit F10ReachesToolBar(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QLatin1String(ToolBarShortcutName));
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        for (QToolBar* bar : m_window->findChildren<QToolBar*>()) {
            if (!bar->isVisible() || !bar->isEnabled() || bar->window() != m_window)
                continue;
            if (const QList<QToolButton*> buttons = pressableButtons(bar); !buttons.isEmpty()) {
                buttons.first()->setFocus(Qt::ShortcutFocusReason);
                return true;
            }
        }
        return false;
    }

private:
    QWidget* m_window;
};

// Keeps the toolbar's buttons, those Qt makes later too, reachable, and moves among them.
class ToolBarKeys : public QObject {
public:
    explicit ToolBarKeys(QToolBar* toolbar)
        : QObject(toolbar)
        , m_toolbar(toolbar)
    {
        setObjectName(QStringLiteral("kestrelogToolBarKeys"));
        toolbar->installEventFilter(this);
        for (QToolButton* button : toolbar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            watch(button);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_toolbar) {
            if (event->type() == QEvent::ChildPolished) {
                if (auto* button = qobject_cast<QToolButton*>(static_cast<QChildEvent*>(event)->child()))
                    watch(button);
            } else if (event->type() == QEvent::Show && !m_shown) {
                // Only now is the window the one the toolbar shows in, with all its controls.
                m_shown = true;
                lastInTabOrder();
                addWindowKey(m_toolbar->window());
            }
            return false;
        }
        auto* button = qobject_cast<QToolButton*>(watched);
        if (!button || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (button->menu() || button->popupMode() == QToolButton::InstantPopup)
                button->showMenu();
            else
                button->click();
            return true;
        case Qt::Key_Left:
        case Qt::Key_Up:
            return moveFrom(button, -1);
        case Qt::Key_Right:
        case Qt::Key_Down:
            return moveFrom(button, +1);
        case Qt::Key_Home:
            return moveTo(0);
        case Qt::Key_End:
            return moveTo(-1);
        default:
            return false;
        }
    }

private:
    void watch(QToolButton* button)
    {
        takeTabFocus(button);
        button->removeEventFilter(this);
        button->installEventFilter(this);
    }

    bool moveFrom(QToolButton* button, int step)
    {
        const QList<QToolButton*> buttons = pressableButtons(m_toolbar);
        if (buttons.isEmpty())
            return true;
        const qsizetype at = buttons.indexOf(button);
        const qsizetype next = at < 0 ? 0 : (at + step + buttons.size()) % buttons.size();
        buttons.at(next)->setFocus(Qt::ShortcutFocusReason);
        return true;
    }

    bool moveTo(int index)
    {
        const QList<QToolButton*> buttons = pressableButtons(m_toolbar);
        if (!buttons.isEmpty())
            (index < 0 ? buttons.last() : buttons.first())->setFocus(Qt::ShortcutFocusReason);
        return true;
    }

    // The buttons come last in the Tab order, so a window opens with the focus on its first
    // box, not on a button.
    void lastInTabOrder()
    {
        QWidget* window = m_toolbar->window();
        QList<QToolButton*> buttons;
        for (QAction* action : m_toolbar->actions()) {
            if (auto* button = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(action)))
                buttons << button;
        }
        QWidget* last = nullptr;
        for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
            if (!buttons.contains(w) && w->window() == window && (w->focusPolicy() & Qt::TabFocus))
                last = w;
        }
        for (QToolButton* button : buttons) {
            if (last)
                QWidget::setTabOrder(last, button);
            last = button;
        }
    }

    static void addWindowKey(QWidget* window)
    {
        // One F10 for the window, however many toolbars it has.
        if (!window->findChild<QObject*>(QLatin1String(ToolBarShortcutName), Qt::FindDirectChildrenOnly))
            new F10ReachesToolBar(window);
    }

    QToolBar* m_toolbar;
    bool m_shown = false;
};

// Escape that reaches the window itself, no control having taken it.
class EscapeCloses : public QObject {
public:
    explicit EscapeCloses(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && !(key->modifiers() & ~Qt::KeypadModifier)) {
                m_window->close();
                return true;
            }
        }
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

void ReachToolBarByKeyboard(QToolBar* toolbar)
{
    if (!toolbar->findChild<QObject*>(QStringLiteral("kestrelogToolBarKeys"), Qt::FindDirectChildrenOnly))
        new ToolBarKeys(toolbar);
}

void CloseWithEscape(QWidget* window)
{
    new EscapeCloses(window);
}

void MarkFocusedViews(QWidget* window)
{
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if (view->focusPolicy() == Qt::NoFocus)
            continue;
        // A grid moves among its cells with Tab as it comes, and then never lets the focus go:
        // the arrows move there, Tab goes on to the next control.
        view->setTabKeyNavigation(false);
        view->setStyleSheet(view->styleSheet()
                            + QStringLiteral(" QAbstractItemView:focus { border-width: 2px; border-style: solid;"
                                           " border-color: palette(highlight); }"));
    }
    // A text box read-only or without a caret in view shows nothing else either.
    const QString textFrame = QStringLiteral(" %1:focus { border-width: 2px; border-style: solid;"
                                             " border-color: palette(highlight); }");
    for (QTextEdit* box : window->findChildren<QTextEdit*>())
        box->setStyleSheet(box->styleSheet() + textFrame.arg(QLatin1String("QTextEdit")));
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>())
        box->setStyleSheet(box->styleSheet() + textFrame.arg(QLatin1String("QPlainTextEdit")));
}
