#include "ClassOM.h"
#include "FormPacket.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>

// A busy node into the DX-cluster window: a node on loopback, in a thread of its own, sends
// SpotsPerSecond spots in bursts every 100 ms while the window's event loop is watched for
// stalls. KESTRELOG_CLUSTER_SECONDS shortens the default 60 s run.

namespace {

constexpr int SpotsPerSecond = 200;
constexpr int BurstsPerSecond = 10;

int runSeconds()
{
    const int seconds = qEnvironmentVariableIntValue("KESTRELOG_CLUSTER_SECONDS");
    return seconds > 0 ? seconds : 60;
}

class BusyNode : public QObject {
public:
    std::atomic<quint16> port{0};
    std::atomic<int> sent{0};

    void start()
    {
        server = new QTcpServer(this);
        server->listen(QHostAddress::LocalHost);
        port = server->serverPort();
        connect(server, &QTcpServer::newConnection, this, [this] {
            peer = server->nextPendingConnection();
            peer->write("Welcome to the busy node\r\nlogin: ");
            auto* timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, [this] { burst(); });
            timer->start(1000 / BurstsPerSecond);
        });
    }

private:
    void burst()
    {
        static const char* const calls[] = {"JA1ABC", "OE/IK1ABC/P", "9A1AA", "IK2XYZ", "DL1XX", "LZ0001"};
        static const char* const frequencies[] = {"14025.0", "7012.5", "28074.0", "21074.0", "3650.0", "1840.0"};
        QByteArray bytes;
        for (int i = 0; i < SpotsPerSecond / BurstsPerSecond; ++i, ++sent) {
            const int n = sent % 6;
            bytes += QStringLiteral("DX de %1%2  %3 %4 %5Z\r\n")
                         .arg(QStringLiteral("W3LPL:"), -7)
                         .arg(QString::fromLatin1(frequencies[n]), 11)
                         .arg(QString::fromLatin1(calls[n]), -12)
                         .arg(QStringLiteral("LB0001 spot %1").arg(int(sent)), -30)
                         .arg(QStringLiteral("1234"))
                         .toLatin1();
        }
        peer->write(bytes);
    }

    QTcpServer* server = nullptr;
    QTcpSocket* peer = nullptr;
};

void nodeIntoWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QThread thread;
        BusyNode node;
        node.moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(&node, [&node] { node.start(); }, Qt::BlockingQueuedConnection);

        FormPacket& form = WindowRegistry::show<FormPacket>();
        QEventLoop loop;
        QTimer::singleShot(200, &loop, [&] {
            form.ClusterHost = QStringLiteral("127.0.0.1");
            form.ClusterPort = node.port;
            form.ConnectCluster();
        });

        // A 5 ms tick: any gap beyond it is time the event loop could not run.
        constexpr int TickMs = 5;
        QElapsedTimer clock;
        qint64 last = -1, worstGap = 0, worstAt = 0;
        int longStalls = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            const qint64 now = clock.elapsed();
            if (last >= 0 && now - last > worstGap) {
                worstGap = now - last;
                worstAt = now;
            }
            if (last >= 0 && now - last - TickMs > 50)
                ++longStalls;
            last = now;
        });
        clock.start();
        tick.start(TickMs);
        QTimer::singleShot(runSeconds() * 1000 + 200, &loop, &QEventLoop::quit);
        loop.exec();

        state.counters["max_stall_ms"] = double(std::max<qint64>(0, worstGap - TickMs));
        state.counters["worst_at_s"] = double(worstAt) / 1000.0;
        state.counters["stalls_over_50ms"] = double(longStalls);
        state.counters["spots_sent"] = double(node.sent);
        state.counters["spots_listed"] = double(form.spots().rowCount());
        form.ByeWaitMs = 0;
        form.close();
        QMetaObject::invokeMethod(&node, [&node, &thread] {
            node.moveToThread(thread.thread());
            thread.quit();
        }, Qt::BlockingQueuedConnection);
        thread.wait();
    }
}

} // namespace

BENCHMARK(nodeIntoWindow)->Name("cluster/200 spots a second")->Iterations(1)->UseRealTime()
    ->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window reads its settings: keep the user's own out of it.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    OperatorProfile() = ClassOM{};
    OperatorProfile()->CALL_OM = QStringLiteral("IK1AAA");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
