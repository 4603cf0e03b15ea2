#pragma once

#include <QWidget>

#include <typeindex>
#include <typeinfo>
#include <vector>

// One top-level window per window class for the run, made when first asked for. A window
// closed with Qt::WA_DeleteOnClose drops out at once, so the next request makes a new one;
// a window closed without it stays and is shown again as it was.
class WindowRegistry {
public:
    template <class T>
    static T& instance()
    {
        if (QWidget* window = find(typeid(T)))
            return static_cast<T&>(*window);
        T* window = new T();
        adopt(typeid(T), window);
        return *window;
    }

    // The instance when there is one; never makes one.
    template <class T>
    static T* existing()
    {
        return static_cast<T*>(find(typeid(T)));
    }

    // Shows the instance and brings it forward: un-minimised, raised and active.
    template <class T>
    static T& show()
    {
        T& window = instance<T>();
        bringForward(window);
        return window;
    }

    // Closes the instance if there is one; false when it refused to close.
    template <class T>
    static bool close()
    {
        QWidget* window = find(typeid(T));
        return !window || window->close();
    }

    // Closes every instance but `except`; false when one refused.
    static bool closeAll(const QWidget* except = nullptr);

    // The window classes that work on the program's databases, in the order in which they are
    // closed before the connections under them are: the program names them at its start, so
    // that whoever closes them names none.
    template <class... T>
    static void setDatabaseWindows()
    {
        setDatabaseWindows(std::vector<std::type_index>{typeid(T)...});
    }
    static void setDatabaseWindows(std::vector<std::type_index> types);
    // Closes each of those instances that is shown, in that order, through its own close;
    // false when one refused.
    static bool closeDatabaseWindows();
    static void bringForward(QWidget& window);

private:
    static QWidget* find(std::type_index type);
    static void adopt(std::type_index type, QWidget* window);
};
