#include "WindowRegistry.h"

#include <QEvent>
#include <QPointer>

#include <unordered_map>
#include <vector>

namespace {

struct Entry {
    QPointer<QWidget> window;
    // Seen with WA_DeleteOnClose at some time. Qt clears the attribute once a close is
    // accepted, just before the deferred delete; a hidden window that had it and has lost
    // it is on its way out.
    bool deleteOnClose = false;

    bool dying() const
    {
        return deleteOnClose && window->isHidden() && !window->testAttribute(Qt::WA_DeleteOnClose);
    }
};

// Notes WA_DeleteOnClose on the registered windows whenever they show, hide or close, so
// that a window given the attribute after it was made counts too.
class Registry : public QObject {
public:
    std::unordered_map<std::type_index, Entry> entries;
    std::vector<std::type_index> databaseWindows;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Close)
            return false;
        for (auto& [windowType, entry] : entries) {
            if (entry.window == watched && entry.window->testAttribute(Qt::WA_DeleteOnClose))
                entry.deleteOnClose = true;
        }
        return false;
    }
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

QWidget* WindowRegistry::find(std::type_index type)
{
    auto& entries = registry().entries;
    const auto it = entries.find(type);
    if (it == entries.end())
        return nullptr;
    if (it->second.window.isNull() || it->second.dying()) {
        entries.erase(it);
        return nullptr;
    }
    return it->second.window.data();
}

void WindowRegistry::adopt(std::type_index type, QWidget* window)
{
    registry().entries[type] = Entry{window, window->testAttribute(Qt::WA_DeleteOnClose)};
    window->installEventFilter(&registry());
}

bool WindowRegistry::closeAll(const QWidget* except)
{
    std::vector<std::type_index> types;
    for (const auto& [type, entry] : registry().entries)
        types.push_back(type);
    bool allClosed = true;
    for (const std::type_index& type : types) {
        QWidget* window = find(type);
        if (window && window != except && !window->close())
            allClosed = false;
    }
    return allClosed;
}

void WindowRegistry::setDatabaseWindows(std::vector<std::type_index> types)
{
    registry().databaseWindows = std::move(types);
}

bool WindowRegistry::closeDatabaseWindows()
{
    bool allClosed = true;
    for (const std::type_index& type : registry().databaseWindows) {
        QWidget* window = find(type);
        if (window && window->isVisible() && !window->close())
            allClosed = false;
    }
    return allClosed;
}

void WindowRegistry::bringForward(QWidget& window)
{
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}
