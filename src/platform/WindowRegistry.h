#pragma once

#include <QWidget>

#include <typeindex>
#include <typeinfo>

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
    static void bringForward(QWidget& window);

private:
    static QWidget* find(std::type_index type);
    static void adopt(std::type_index type, QWidget* window);
};
