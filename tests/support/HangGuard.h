#pragma once

#include <QByteArray>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Ends the run, naming the case, when a test function still runs after `seconds`: a reader
// that waits on a FIFO would otherwise hold it until CTest's timeout with no word of where.
class HangGuard {
public:
    explicit HangGuard(int seconds = 10)
        : m_case(QByteArray(QTest::currentTestFunction()) + '(' + QTest::currentDataTag() + ')')
    {
        m_watch = std::thread([this, seconds] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_done.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_finished; }))
                qFatal("%s still waits after %d s (on a file that is not a regular one?)", m_case.constData(), seconds);
        });
    }
    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_watch.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    QByteArray m_case;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_watch;
};
