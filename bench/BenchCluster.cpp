#include "ClassOM.h"
#include "FormPacket.h"
#include "WindowRegistry.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

// A busy node into the DX-cluster window: a node on loopback, in a thread of its own, sends
// SpotsPerSecond spots in bursts every 100 ms while the window's event loop is watched for
// stalls (the longest gap between two ticks of a 5 ms timer). "ours" is the cluster window on
// its spot list; "floor" is the least a window can do with the same lines: a socket, the lines
// cut at their columns and appended to a plain table model under a table view, the last
// chunk into a text box. The slowest single event of each run is named, to tell our own work
// from time the system did not give the process. KESTRELOG_CLUSTER_SECONDS shortens the
// default 60 s run. Run it under xcb (Xvfb) as well as offscreen: the xcb figure counts.

namespace {

constexpr int SpotsPerSecond = 200;
constexpr int BurstsPerSecond = 10;
constexpr int TickMs = 5;

int runSeconds()
{
    const int seconds = qEnvironmentVariableIntValue("KESTRELOG_CLUSTER_SECONDS");
    return seconds > 0 ? seconds : 60;
}

// Times every outermost event dispatch, so a stall can be laid at the door of one event.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (m_depth++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --m_depth;
            return handled;
        }
        QElapsedTimer clock;
        clock.start();
        const int type = int(event->type());
        const char* name = receiver->metaObject()->className();
        const bool handled = QApplication::notify(receiver, event);
        --m_depth;
        const qint64 spent = clock.nsecsElapsed();
        if (spent > slowestNs) {
            slowestNs = spent;
            slowest = std::string(name) + " event " + std::to_string(type);
        }
        sinceTickNs += spent;
        ++sinceTickEvents;
        if (spent > sinceTickSlowestNs) {
            sinceTickSlowestNs = spent;
            sinceTickSlowest = std::string(name) + " event " + std::to_string(type);
        }
        return handled;
    }
    void resetTick()
    {
        sinceTickNs = sinceTickSlowestNs = 0;
        sinceTickEvents = 0;
        sinceTickSlowest.clear();
    }

    qint64 slowestNs = 0;
    std::string slowest;
    // The events between two ticks of the stall watch: their time together and the slowest.
    qint64 sinceTickNs = 0;
    int sinceTickEvents = 0;
    qint64 sinceTickSlowestNs = 0;
    std::string sinceTickSlowest;

private:
    int m_depth = 0;
};

TimedApplication* timedApp()
{
    return static_cast<TimedApplication*>(QCoreApplication::instance());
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

// The floor's model: rows appended at the end, nothing else.
class PlainSpotRows : public QAbstractTableModel {
public:
    void append(const QList<std::array<QString, 5>>& rows)
    {
        if (rows.isEmpty())
            return;
        beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
        m_rows += rows;
        endInsertRows();
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        return m_rows.at(index.row()).at(std::size_t(index.column()));
    }

private:
    QList<std::array<QString, 5>> m_rows;
};

class PlainClusterWindow : public QWidget {
public:
    PlainClusterWindow()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(&view);
        text.hide();
        view.setModel(&rows);
        view.verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
        connect(&socket, &QTcpSocket::readyRead, this, [this] { read(); });
    }
    void connectTo(quint16 port) { socket.connectToHost(QHostAddress::LocalHost, port); }
    int listed() const { return rows.rowCount(); }

private:
    void read()
    {
        pending += socket.readAll();
        QList<std::array<QString, 5>> spots;
        QStringList lines;
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString line = QString::fromLatin1(pending.left(end)).remove(QLatin1Char('\r'));
            pending.remove(0, end + 1);
            lines << line;
            if (line.startsWith(QLatin1String("DX de")))
                spots.append({line.mid(13, 11).trimmed(), line.mid(26, 10).trimmed(), line.mid(39, 30).trimmed(),
                              line.mid(70, 4), line.mid(6, 6)});
        }
        if (pending.contains("login:")) {
            socket.write("IK1AAA\r\n");
            pending.clear();
        }
        text.setPlainText(lines.join(QLatin1Char('\n')));
        rows.append(spots);
    }

    QTcpSocket socket;
    QTableView view;
    QPlainTextEdit text;
    PlainSpotRows rows;
    QByteArray pending;
};

struct StallFigures {
    double openingMs = 0;
    double worstMs = 0;
    int over50 = 0;
    double worstAtS = 0;
    double slowestEventMs = 0;
    std::string slowestEvent;
    // Inside the worst stall: the time spent in events, how many, and the slowest of them.
    double stallBusyMs = 0;
    int stallEvents = 0;
    std::string stallSlowest;
};
std::map<std::string, StallFigures> figures;

// Opens a window, lets it settle, then connects it to a busy node and watches the event loop
// from the connection on. `open` shows the window, `connect` connects it to the port and gives
// what to count as listed, `close` ends it. The opening itself is no part of the figure.
void watchWindow(benchmark::State& state, const std::string& name, const std::function<void()>& open,
                 const std::function<std::function<int()>(quint16)>& connect, const std::function<void()>& close)
{
    for (auto _ : state) {
        QThread thread;
        BusyNode node;
        node.moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(&node, [&node] { node.start(); }, Qt::BlockingQueuedConnection);

        // The opening (creation, first show, deferred load, first paint) is one stall of its own.
        QElapsedTimer settle, step;
        settle.start();
        open();
        qint64 opening = settle.elapsed();
        while (settle.elapsed() < 500) {
            step.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            opening = std::max(opening, step.elapsed());
        }

        QEventLoop loop;
        std::function<int()> listed;
        QTimer::singleShot(0, &loop, [&] { listed = connect(node.port); });
        QElapsedTimer clock;
        qint64 last = -1, worstGap = 0, worstAt = 0;
        int longStalls = 0;
        StallFigures& f = figures[name];
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            const qint64 now = clock.elapsed();
            TimedApplication* app = timedApp();
            if (last >= 0 && now - last > worstGap) {
                worstGap = now - last;
                worstAt = now;
                f.stallBusyMs = double(app->sinceTickNs) / 1e6;
                f.stallEvents = app->sinceTickEvents;
                f.stallSlowest = app->sinceTickSlowest + " "
                    + std::to_string(int(double(app->sinceTickSlowestNs) / 1e6)) + " ms";
            }
            app->resetTick();
            if (last >= 0 && now - last - TickMs > 50)
                ++longStalls;
            last = now;
        });
        timedApp()->slowestNs = 0;
        timedApp()->slowest.clear();
        clock.start();
        tick.start(TickMs);
        QTimer::singleShot(runSeconds() * 1000, &loop, &QEventLoop::quit);
        loop.exec();

        f.openingMs = double(opening);
        f.worstMs = double(std::max<qint64>(0, worstGap - TickMs));
        f.over50 = longStalls;
        f.worstAtS = double(worstAt) / 1000.0;
        f.slowestEventMs = double(timedApp()->slowestNs) / 1e6;
        f.slowestEvent = timedApp()->slowest;
        state.counters["max_stall_ms"] = f.worstMs;
        state.counters["opening_ms"] = f.openingMs;
        state.counters["worst_at_s"] = f.worstAtS;
        state.counters["stalls_over_50ms"] = double(longStalls);
        state.counters["slowest_event_ms"] = f.slowestEventMs;
        state.counters["spots_sent"] = double(node.sent);
        state.counters["spots_listed"] = double(listed ? listed() : 0);
        close();
        QMetaObject::invokeMethod(&node, [&node, &thread] {
            node.moveToThread(thread.thread());
            thread.quit();
        }, Qt::BlockingQueuedConnection);
        thread.wait();
    }
}

constexpr int WindowWidth = 1200;
constexpr int WindowHeight = 700;

// On the spot list (tab 1), or on the text as received (tab 0, the tab the window opens on).
void ours(benchmark::State& state, int tab, const char* name)
{
    FormPacket* form = nullptr;
    watchWindow(state, name,
        [&] {
            form = &WindowRegistry::show<FormPacket>();
            form->resize(WindowWidth, WindowHeight);
            form->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(tab);
        },
        [&](quint16 port) -> std::function<int()> {
            form->ClusterHost = QStringLiteral("127.0.0.1");
            form->ClusterPort = port;
            form->ConnectCluster();
            return [form] { return form->spots().rowCount(); };
        },
        [&] {
            form->ByeWaitMs = 0;
            form->close();
            // The window goes once the node has the "bye"; the next run wants a new one.
            QElapsedTimer gone;
            gone.start();
            while (WindowRegistry::existing<FormPacket>() && gone.elapsed() < 5000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        });
}

void floor(benchmark::State& state)
{
    std::unique_ptr<PlainClusterWindow> window;
    watchWindow(state, "floor",
        [&] {
            window = std::make_unique<PlainClusterWindow>();
            window->resize(WindowWidth, WindowHeight);
            window->show();
        },
        [&](quint16 port) -> std::function<int()> {
            window->connectTo(port);
            return [&window] { return window->listed(); };
        },
        [&] { window.reset(); });
}

} // namespace

BENCHMARK_CAPTURE(ours, spots, 1, "ours")
    ->Name("cluster/200 spots a second/ours, spot list")->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(ours, text, 0, "ours, text tab")
    ->Name("cluster/200 spots a second/ours, text tab")->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(floor)->Name("cluster/200 spots a second/floor")->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window reads its settings: keep the user's own out of it.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    TimedApplication app(argc, argv);
    OperatorProfile() = ClassOM{};
    OperatorProfile()->CALL_OM = QStringLiteral("IK1AAA");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [name, f] : figures)
        std::printf("%-14s worst stall %6.1f ms at %5.1f s, %d over 50 ms; in it %d events took %.1f ms "
                    "(slowest %s); slowest event of the run %.1f ms (%s); opening %.0f ms\n",
                    name.c_str(), f.worstMs, f.worstAtS, f.over50, f.stallEvents, f.stallBusyMs,
                    f.stallSlowest.c_str(), f.slowestEventMs, f.slowestEvent.c_str(), f.openingMs);
    if (figures.count("floor") && figures["floor"].worstMs > 0) {
        for (const char* ours : {"ours", "ours, text tab"}) {
            if (figures.count(ours))
                std::printf("worst stall %s / floor: %.2f\n", ours, figures[ours].worstMs / figures["floor"].worstMs);
        }
    }
    return 0;
}
