#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// Held around a long loop (an import, a check, a conversion). While one lives:
// - the mouse pointer is the hourglass;
// - step() lets the guarded window repaint and show progress, processing events at most
//   every StepIntervalMs;
// - the other windows take no input: mouse, key, wheel and shortcut events to them are
//   dropped (dialogs opened modal during the loop, such as a message, still take theirs);
// - the guarded window refuses to close, and the other windows refuse a close that the
//   user asks for;
// - active() tells code that would close a connection that a loop is running.
// Guards nest; input goes to the innermost guard's window.
class BusyGuard {
public:
    static constexpr qint64 StepIntervalMs = 50;

    explicit BusyGuard(QWidget* window);
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    // Processes events when StepIntervalMs have passed since the guard began or last did so;
    // true when it did.
    bool step();
    // Processes events now, e.g. once before the first record so a notice shows.
    void processNow();
    // Called, after the event, when the user asks to close the guarded window and is refused,
    // so that the window can say why instead of ignoring him.
    void setCloseRefused(std::function<void()> tell) { m_closeRefused = std::move(tell); }

    static bool active();
    // step() of the innermost guard, for plain code that runs under one; false when none.
    static bool stepInnermost();

    // Milliseconds of a monotonic clock; tests set their own, an empty one restores the real.
    using TimeSource = std::function<qint64()>;
    static void setTimeSource(TimeSource source);

private:
    friend class BusyFilter;

    QPointer<QWidget> m_window;
    qint64 m_lastProcessed = 0;
    bool m_cursorSet = false;
    std::function<void()> m_closeRefused;
};
