#pragma once

#include "BusyGuard.h"

#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <initializer_list>

// Watches a log window through a walk over its log: the busy guard steps at every turn of
// the loop, and every turn counts whether the guard is on, the progress bar shown and the
// named toolbars locked.
class BusyWatch {
public:
    BusyWatch(QWidget* window, std::initializer_list<const char*> toolbars)
        : progress(window->findChild<QProgressBar*>(QStringLiteral("ProgressLog")))
    {
        BusyGuard::setTimeSource([this] { return m_now += BusyGuard::StepIntervalMs; });
        m_watch.setInterval(0);
        QObject::connect(&m_watch, &QTimer::timeout, &m_watch, [this, window, names = QList<const char*>(toolbars)] {
            if (!BusyGuard::active() || !progress || !progress->isVisible())
                return;
            for (const char* name : names)
                if (window->findChild<QToolBar*>(QLatin1String(name))->isEnabled())
                    return;
            ++seenBusy;
            seenMaximum = progress->maximum();
        });
    }
    ~BusyWatch() { BusyGuard::setTimeSource({}); }
    BusyWatch(const BusyWatch&) = delete;
    BusyWatch& operator=(const BusyWatch&) = delete;

    void start() { m_watch.start(); }
    void stop() { m_watch.stop(); }

    QProgressBar* const progress;
    int seenBusy = 0;
    int seenMaximum = 0;

private:
    QTimer m_watch;
    qint64 m_now = 0;
};
