/*
 * Each guard registers with BusyFilter when built and unregisters when destroyed, so active() and
 * stepInnermost() read the live guards through BusyFilter::innermost(). A guard sets the wait
 * cursor only under a GUI application and restores it in its destructor. step() limits event
 * processing by a clock that tests can replace through setTimeSource().
 */
#include "BusyGuard.h"

#include "BusyFilter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

namespace {

BusyGuard::TimeSource& timeSource()
{
    static BusyGuard::TimeSource source;
    return source;
}

qint64 now()
{
    // A test's source replaces the monotonic timer, which starts on its first real reading.
    if (timeSource())
        return timeSource()();
    static QElapsedTimer monotonic;
    if (!monotonic.isValid())
        monotonic.start();
    return monotonic.elapsed();
}

} // namespace

BusyGuard::BusyGuard(QWidget* window)
    : m_window(window)
    , m_lastProcessed(now())
{
    BusyFilter::push(this);
    // A loop run from a console test has no pointer to change.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSet = true;
    }
}

BusyGuard::~BusyGuard()
{
    if (m_cursorSet)
        QGuiApplication::restoreOverrideCursor();
    BusyFilter::pop(this);
}

bool BusyGuard::step()
{
    // Example: a guard begun at 0 returns false on a step at 30 ms and processes on one at 50 ms.
    if (now() - m_lastProcessed < StepIntervalMs)
        return false;
    processNow();
    return true;
}

void BusyGuard::processNow()
{
    QCoreApplication::processEvents();
    // Counted from the end, so a slow repaint does not make every step process.
    m_lastProcessed = now();
}

bool BusyGuard::active()
{
    return BusyFilter::innermost() != nullptr;
}

bool BusyGuard::stepInnermost()
{
    BusyGuard* guard = BusyFilter::innermost();
    return guard && guard->step();
}

void BusyGuard::setTimeSource(TimeSource source)
{
    timeSource() = std::move(source);
}
