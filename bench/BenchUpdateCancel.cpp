// Cancel while the update server sends its body as fast as the line takes it (a body of 4 GB
// announced, far more sent than the reply may hold): how long the window waits from the first
// look at Cancel that says yes to the end of the download, and the longest the event loop
// went without a turn during the whole download. The reply's read buffer bounds both.
#include "ReferenceUpdate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A server on loopback that answers every request with a 4 GB body, sent in 1 MB writes
// until the client goes.
class FastServer {
public:
    FastServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 4);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~FastServer()
    {
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }
    int port() const { return m_port; }

private:
    void serve()
    {
        const QByteArray body(1 << 20, 'z');
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: 4294967296\r\n\r\n";
        while (!m_stop) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            char request[4096];
            ::recv(client, request, sizeof request, 0);
            bool open = ::send(client, head.constData(), size_t(head.size()), MSG_NOSIGNAL) > 0;
            while (open && !m_stop)
                open = ::send(client, body.constData(), size_t(body.size()), MSG_NOSIGNAL) > 0;
            ::close(client);
        }
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

void cancelDuringFastBody(benchmark::State& state)
{
    FastServer server;
    QTemporaryDir folder;
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/abbeys.zip").arg(server.port()));
    ReferenceUpdate::Limits limits;
    limits.maxBytes = 8ll << 30;
    // Cancel once this much has come: the body is in full flow by then.
    constexpr qint64 CancelAfter = 32ll << 20;
    double worstGapMs = 0;
    double worstCancelMs = 0;
    for (auto _ : state) {
        qint64 received = 0;
        QElapsedTimer clock;
        qint64 cancelledAt = -1;
        ReferenceUpdate::DownloadWatch watch;
        watch.progress = [&received](qint64 now, qint64) { received = now; };
        watch.cancelled = [&] {
            if (received < CancelAfter)
                return false;
            if (cancelledAt < 0)
                cancelledAt = clock.nsecsElapsed();
            return true;
        };
        // A timer that fires at every turn of the event loop: the longest gap between two
        // turns is the longest the window would not answer.
        // From the first turn on: what comes before it is the request's start, not the body.
        QTimer turn;
        qint64 lastTurn = -1;
        qint64 worstGap = 0;
        QObject::connect(&turn, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            if (lastTurn >= 0)
                worstGap = std::max(worstGap, now - lastTurn);
            lastTurn = now;
        });
        clock.start();
        turn.start(0);
        QString error;
        const bool done = ReferenceUpdate::downloadFile(url, folder.filePath(QStringLiteral("abbeys.zip")), &error, limits, watch);
        const qint64 ended = clock.nsecsElapsed();
        turn.stop();
        if (done || cancelledAt < 0) {
            state.SkipWithError("the download was not cancelled");
            return;
        }
        const double cancelMs = double(ended - cancelledAt) / 1e6;
        state.SetIterationTime(cancelMs / 1e3);
        worstGapMs = std::max(worstGapMs, double(worstGap) / 1e6);
        worstCancelMs = std::max(worstCancelMs, cancelMs);
    }
    state.counters["worst_cancel_ms"] = worstCancelMs;
    state.counters["worst_event_loop_gap_ms"] = worstGapMs;
    state.counters["read_buffer_KB"] = double(ReferenceUpdate::ReadBufferBytes) / 1024;
}

BENCHMARK(cancelDuringFastBody)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
