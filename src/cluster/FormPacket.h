#pragma once

#include "ClusterLineBuffer.h"
#include "ClusterTelnetFilter.h"
#include "ClusterText.h"
#include "SpotListModel.h"

#include "ui_FormPacket.h"

#include <QMainWindow>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>

#include <array>

class QCheckBox;
class QLabel;

// The DX-cluster client: a plain telnet terminal to one node, which answers the node's login
// prompt with the operator's call and lists the spots of the chosen bands. Modeless, one
// instance per run through WindowRegistry; closing it leaves the node with "bye" and drops
// the spot list.
class FormPacket : public QMainWindow {
    Q_OBJECT
public:
    explicit FormPacket(QWidget* parent = nullptr);

    // What "Connect" uses: set by the loader, by choosing a node and by OK.
    QString ClusterHost;
    int ClusterPort = 0;
    QString ClusterNodeName;

    // Bounds of the waits, in milliseconds: for the node to answer a connection, for it to
    // close after "bye", and for the socket to finish closing.
    int ConnectTimeoutMs = 15000;
    int ByeWaitMs = 2000;
    int CloseWaitMs = 1000;

    void ConnectCluster();
    void DisconnectCluster();

    // True from "bye" until the socket has closed; Connect and Disconnect wait meanwhile.
    bool isClosing() const { return m_closing; }
    const SpotListModel& spots() const { return m_spots; }

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_CmbName_activated(int index);
    void on_CmdSave_clicked();
    void on_TextToSend_returnPressed();

private:
    void load();
    void deferredLoad();
    void dataArrived();
    void handleLines(const QStringList& lines);
    void sendLine(const QString& text);
    void socketConnected();
    void socketError();
    void socketDisconnected();
    void connectTimedOut();
    void byeWaitEnded();
    void endClosing();
    void updateButtons();
    BandChecks bandChecks() const;

    Ui::FormPacket ui;
    std::array<QCheckBox*, BandCount> m_checks{};
    QLabel* m_panel1 = nullptr;
    QLabel* m_panel2 = nullptr;
    QLabel* m_spotCount = nullptr;
    QTcpSocket WinsockPacket;
    QTimer Timer1;
    QTimer m_connectTimer;
    QTimer m_byeTimer;
    QTimer m_closeTimer;
    ClusterTelnetFilter m_telnet;
    ClusterLineBuffer m_received;
    // The login prompt is answered until the node has said something else after the answer;
    // later text that holds "call:" (an announcement) is only text.
    bool m_loginAnswered = false;
    bool m_loginDone = false;
    SpotListModel m_spots;
    QStringList m_nodes;
    bool m_loaded = false;
    bool m_closing = false;
    bool m_closeWhenDone = false;
    static inline const QString PlacementName = QStringLiteral("Cluster");
};
