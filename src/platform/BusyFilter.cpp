/*
 * Keeps input away from windows while busy loops run. Each BusyGuard goes on one program-wide
 * stack, and while that stack is not empty a single filter on the application object sees every
 * event. Only the innermost guard's window, the windows it owns and any modal dialog take mouse,
 * key, touch, drag and shortcut input. Closes of guarded windows, and spontaneous closes of
 * blocked ones, are refused; other events, such as painting, pass.
 */
#include "BusyFilter.h"

#include "BusyGuard.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

std::vector<BusyGuard*>& guards()
{
    static std::vector<BusyGuard*> stack;
    return stack;
}

BusyFilter& filter()
{
    static BusyFilter instance;
    return instance;
}

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

void BusyFilter::push(BusyGuard* guard)
{
    // Installed once, with the first guard. Without an application object the guard is still
    // stacked, but nothing is filtered.
    if (guards().empty()) {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(&filter());
    }
    guards().push_back(guard);
}

void BusyFilter::pop(BusyGuard* guard)
{
    auto& stack = guards();
    // Removes every entry of this guard wherever it stands, so guards may end out of order.
    stack.erase(std::remove(stack.begin(), stack.end(), guard), stack.end());
    if (stack.empty()) {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(&filter());
    }
}

BusyGuard* BusyFilter::innermost()
{
    return guards().empty() ? nullptr : guards().back();
}

bool BusyFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Close) {
        if (!watched->isWidgetType())
            return false;
        const auto* widget = static_cast<const QWidget*>(watched);
        // The user's close of another window would unload the program under the loop.
        if (isGuarded(watched) || (event->spontaneous() && !takesInput(widget))) {
            // Reached for a guarded window even when code sends the close, and for another window
            // only on a close from the window system while that window takes no input.
            event->ignore();
            if (event->spontaneous())
                for (const BusyGuard* guard : guards())
                    if (guard->m_window == watched && guard->m_closeRefused) {
                        // Queued, so the guard's reaction runs after this close event is done;
                        // only the first matching guard is told.
                        QMetaObject::invokeMethod(QCoreApplication::instance(), guard->m_closeRefused,
                                                  Qt::QueuedConnection);
                        break;
                    }
            return true;
        }
        return false;
    }
    if (type == QEvent::Shortcut)
        return !ownerTakesInput(watched);
    // Input sent to objects that are not widgets passes.
    if (isUserInput(type) && watched->isWidgetType())
        return !takesInput(static_cast<const QWidget*>(watched));
    return false;
}

bool BusyFilter::takesInput(const QWidget* widget) const
{
    const QWidget* window = widget->window();
    // A dialog opened modal during the loop (a message, a question) must be answerable.
    if (window->windowModality() != Qt::NonModal || window->isModal())
        return true;
    const BusyGuard* guard = innermost();
    // A guard with no window leaves every non-modal window blocked.
    const QWidget* guarded = guard ? guard->m_window.data() : nullptr;
    if (!guarded)
        return false;
    // The guarded window, its children and the windows it owns, such as a combo box's popup.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == guarded)
            return true;
    }
    return false;
}

bool BusyFilter::isGuarded(const QObject* object) const
{
    return std::any_of(guards().cbegin(), guards().cend(),
                       [object](const BusyGuard* guard) { return guard->m_window == object; });
}

bool BusyFilter::ownerTakesInput(const QObject* receiver) const
{
    if (const auto* shortcut = qobject_cast<const QShortcut*>(receiver)) {
        const auto* owner = qobject_cast<const QWidget*>(shortcut->parent());
        return owner && takesInput(owner);
    }
    if (const auto* action = qobject_cast<const QAction*>(receiver)) {
        // An action passes when any widget it is attached to takes input.
        const QList<QObject*> owners = action->associatedObjects();
        return std::any_of(owners.cbegin(), owners.cend(), [this](const QObject* owner) {
            return owner->isWidgetType() && takesInput(static_cast<const QWidget*>(owner));
        });
    }
    if (receiver->isWidgetType())
        return takesInput(static_cast<const QWidget*>(receiver));
    // Any other receiver counts as taking no input, so its shortcut is swallowed.
    return false;
}
