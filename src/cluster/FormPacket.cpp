/*
 * A DX-cluster telnet window. It connects a QTcpSocket to the chosen node, strips telnet commands
 * with m_telnet, cuts the rest into lines with m_received and shows them. It answers a login
 * prompt with the operator's call and lists spots whose band is checked. The node list and
 * settings are read from ClusterSettings on a short timer after the first show, and saved by the
 * Save button. Disconnecting sends "bye" and waits on m_byeTimer, then m_closeTimer; m_closing
 * blocks new connects meanwhile, and a close asked for during that wait is deferred through
 * m_closeWhenDone until endClosing().
 */
#include "FormPacket.h"

#include "ClassOM.h"
#include "ClusterSettings.h"
#include "KeyboardPaths.h"
#include "WindowSize.h"
#include "LanguageText.h"
#include "Prompts.h"
#include "StartUp.h"
#include "TypedTextRules.h"
#include "Windows1252.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include <tuple>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FormPacket)
};
} // namespace

FormPacket::FormPacket(QWidget* parent)
    : QMainWindow(parent)
{
    ui.setupUi(this);
    // Named for a screen reader where no label of their own stands beside them.
    ui.TextToSend->setAccessibleName(Text::tr("Command to the node"));
    ui.ListRx->setAccessibleName(Text::tr("Lines from the node"));
    ui.ListViewDX->setAccessibleName(Text::tr("Spots"));
    ReachToolBarByKeyboard(ui.Toolbar1);
    CloseWithEscape(this);
    MarkFocusedViews(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint shows only the hints listed, so the window has title, system menu,
    // maximize and close but no minimize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    ui.Button1->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    ui.Button2->setIcon(style()->standardIcon(QStyle::SP_MediaStop));

    // Must follow the order of BandRanges(), 160 m to 70 cm, since bandChecks() and the stored
    // filter both index bands by position.
    m_checks = {ui.Check160M, ui.Check80M, ui.Check40M, ui.Check30M, ui.Check20M, ui.Check17M,
                ui.Check15M,  ui.Check12M, ui.Check10M, ui.Check6M,  ui.Check2M,  ui.Check70CM};

    m_panel1 = new QLabel(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel2 = new QLabel(this);
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    ui.StatusBar1->addWidget(m_panel1, 1);
    ui.StatusBar1->addWidget(m_panel2, 1);
    m_spotCount = new QLabel(this);
    m_spotCount->setObjectName(QStringLiteral("SpotCount"));
    // A permanent widget stays at the right of the bar, outside the two panels.
    ui.StatusBar1->addPermanentWidget(m_spotCount);
    // What a node or its socket says is shown as it stands: "<u>EA1X</u>" is a call, and the
    // spot's time stands in "<...>".
    for (QLabel* panel : {m_panel1, m_panel2, m_spotCount})
        panel->setTextFormat(Qt::PlainText);

    // The rule first, then the limit: a pasted " 7 3 0 0 " is the port 7300.
    for (const auto& [box, rule, limit] : {std::tuple{ui.TelnetHost, &ClusterSettings::HostText, 100},
                                           std::tuple{ui.Telnetport, &ClusterSettings::PortText, 5}}) {
        // Raising the box's own limit lets a long paste arrive whole, so the rule strips it before
        // LimitLength cuts it to 100 or 5.
        box->setMaxLength(32767);
        KeepTextToRule(box, rule);
        LimitLength(box, limit, {});
    }
    // Not KeepTextToRule: that joins a paste's lines into one, and the joined text would go out
    // as one command that none of the lines was.
    connect(ui.TextToSend, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString kept = ClusterSettings::CommandText(text);
        // Returning on equal text leaves the caret alone while the user types text the rule keeps.
        if (kept == text)
            return;
        // The caret is clamped to the kept text; pasting "sh/dx\nbye" with the caret at 9 leaves
        // "sh/dx" with the caret at 5.
        const int caret = std::min(ui.TextToSend->cursorPosition(), int(kept.size()));
        ui.TextToSend->setText(kept);
        ui.TextToSend->setCursorPosition(caret);
    });

    ui.ListRx->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ui.ListRx->viewport()->installEventFilter(this);
    ui.ListViewDX->setModel(&m_spots);
    ui.ListViewDX->viewport()->installEventFilter(this);
    const QFontMetrics metrics = ui.ListViewDX->fontMetrics();
    const int padding = 3 * metrics.averageCharWidth();
    // One sample text per column, in column order, so it needs ColumnCount entries; Note is then
    // set again to 30 average characters.
    const QString widest[] = {QStringLiteral("Frequency (Khz)"), QStringLiteral("OE/IK1ABC/QRP"),
                              QString(30, QLatin1Char('M')), QStringLiteral("00.00"),
                              QStringLiteral("IK1ABC-12")};
    for (int column = 0; column < SpotListModel::ColumnCount; ++column)
        ui.ListViewDX->setColumnWidth(column, metrics.horizontalAdvance(widest[column]) + padding);
    ui.ListViewDX->setColumnWidth(SpotListModel::Note, 30 * metrics.averageCharWidth() + padding);
    ui.ListViewDX->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);

    // The count label follows every insert, removal and reset, and is set once now for the empty
    // list.
    const auto showCount = [this] { m_spotCount->setText(m_spots.countText()); };
    connect(&m_spots, &QAbstractItemModel::rowsInserted, this, showCount);
    connect(&m_spots, &QAbstractItemModel::rowsRemoved, this, showCount);
    connect(&m_spots, &QAbstractItemModel::modelReset, this, showCount);
    showCount();

    connect(ui.Button1, &QAction::triggered, this, &FormPacket::ConnectCluster);
    connect(ui.Button2, &QAction::triggered, this, &FormPacket::DisconnectCluster);

    connect(&WinsockPacket, &QTcpSocket::readyRead, this, &FormPacket::dataArrived);
    connect(&WinsockPacket, &QTcpSocket::connected, this, &FormPacket::socketConnected);
    connect(&WinsockPacket, &QTcpSocket::errorOccurred, this, &FormPacket::socketError);
    connect(&WinsockPacket, &QTcpSocket::disconnected, this, &FormPacket::socketDisconnected);

    Timer1.setSingleShot(true);
    // The 100 ms single shot lets the window show before deferredLoad reads the settings.
    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, &FormPacket::deferredLoad);
    for (QTimer* timer : {&m_connectTimer, &m_byeTimer, &m_closeTimer})
        timer->setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, &FormPacket::connectTimedOut);
    connect(&m_byeTimer, &QTimer::timeout, this, &FormPacket::byeWaitEnded);
    connect(&m_closeTimer, &QTimer::timeout, this, [this] {
        // The last stage of leaving: abort drops the socket without waiting any longer, then
        // endClosing finishes.
        WinsockPacket.abort();
        endClosing();
    });
}

void FormPacket::setVisible(bool visible)
{
    // load() runs only on the first show; hiding and showing again keeps what the boxes hold.
    if (visible && !m_loaded) {
        m_loaded = true;
        load();
    }
    QMainWindow::setVisible(visible);
}

// Sizes the window and sets its captions; the node list and the settings come with the tick.
void FormPacket::load()
{
    // With no stored placement, the window takes the background's width when BackgroundWidth()
    // gives one, and is centred on its screen or the primary one.
    if (!RestorePlacement(PlacementName, this)) {
        if (const int background = BackgroundWidth())
            resize(background, height());
        if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    ui.Button1->setText(LanguageText(109));
    ui.Button2->setText(LanguageText(110));
    Timer1.start();
}

void FormPacket::deferredLoad()
{
    Timer1.stop();
    m_nodes = ClusterSettings::ReadNodes();
    ui.CmbName->clear();
    for (const QString& entry : m_nodes) {
        const QString call = ClusterSettings::NodeCall(entry);
        // An entry without three fields gives no call and stays out of the box, though it remains
        // in m_nodes for ChooseNode.
        if (!call.isEmpty())
            ui.CmbName->addItem(call);
    }

    const ClusterSettings::Values stored = ClusterSettings::Read();
    // A file edited by hand is held to the box's rule too.
    ClusterHost = ClusterSettings::HostText(stored.host);
    // The stored port is not checked here; ConnectCluster and Save check it.
    ClusterPort = stored.port;
    ClusterNodeName = stored.nodeName;
    ui.TelnetHost->setText(ClusterHost);
    ui.Telnetport->setText(QString::number(ClusterPort));
    ui.CmbName->setCurrentText(ClusterNodeName);

    if (const auto filter = ClusterSettings::ParseFilterText(stored.filter)) {
        for (int i = 0; i < BandCount; ++i) {
            // A band whose stored part was neither "0" nor "1" keeps its check box as it is; a
            // text of the wrong part count leaves every band as it is.
            if ((*filter)[i])
                m_checks[i]->setChecked(*(*filter)[i]);
        }
    }
}

void FormPacket::on_CmbName_activated(int)
{
    // When no entry matches, the boxes keep what they hold, and host and port are still taken from
    // them.
    if (const auto node = ClusterSettings::ChooseNode(m_nodes, ui.CmbName->currentText())) {
        ui.TelnetHost->setText(node->host);
        ui.Telnetport->setText(QString::number(node->port));
    }
    ClusterHost = ClusterSettings::HostText(ui.TelnetHost->text());
    ClusterPort = ClusterSettings::ReadPort(ui.Telnetport->text());
}

void FormPacket::on_CmdSave_clicked()
{
    // The port is checked before anything is stored, so an invalid port leaves both the settings
    // and the members unchanged.
    const int port = ClusterSettings::ReadPort(ui.Telnetport->text());
    if (!ClusterSettings::IsValidPort(port)) {
        Prompts::current().message(Text::tr("The port must be a whole number from 1 to 65535."),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, StartUp::MessageTitle);
        return;
    }
    // A node entry edited by hand reaches the box unchecked: the rule holds for what is stored.
    ClusterHost = ClusterSettings::HostText(ui.TelnetHost->text());
    ClusterPort = port;
    ClusterNodeName = ui.CmbName->currentText();
    const SettingsResult stored = ClusterSettings::Write(
        {ClusterHost, ClusterPort, ClusterNodeName, ClusterSettings::FilterText(bandChecks())});
    if (!stored.ok())
        Prompts::current().message(Text::tr("The settings could not be stored: %1").arg(stored.error),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, StartUp::MessageTitle);
}

void FormPacket::on_TextToSend_returnPressed()
{
    // Trimmed, so surrounding blanks are not sent; an empty command still sends a bare CR LF while
    // connected.
    sendLine(ClusterSettings::CommandText(ui.TextToSend->text()).trimmed());
    ui.TextToSend->clear();
}

void FormPacket::ConnectCluster()
{
    // Silently ignored while "bye" is pending or when no host is set.
    if (m_closing || ClusterHost.isEmpty())
        return;
    if (!ClusterSettings::IsValidPort(ClusterPort)) {
        Prompts::current().message(Text::tr("The port must be a whole number from 1 to 65535."),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, StartUp::MessageTitle);
        return;
    }
    // Any earlier connection or attempt is dropped, and the telnet state, line buffer and login
    // flags are reset so nothing of the old node carries over.
    if (WinsockPacket.state() != QAbstractSocket::UnconnectedState)
        WinsockPacket.abort();
    m_telnet.clear();
    m_received.clear();
    m_loginAnswered = m_loginDone = false;
    m_panel1->setText(LanguageText(108) + QLatin1Char(' ') + ClusterHost);
    // If no connection stands after ConnectTimeoutMs, connectTimedOut aborts the attempt;
    // socketConnected and socketError stop the timer.
    m_connectTimer.start(ConnectTimeoutMs);
    WinsockPacket.connectToHost(ClusterHost, quint16(ClusterPort));
}

void FormPacket::DisconnectCluster()
{
    if (m_closing)
        return;
    m_connectTimer.stop();
    // Only a standing connection is left with "bye"; a lookup or connect still under way is
    // aborted at once, and an unconnected socket only has its status reset.
    switch (WinsockPacket.state()) {
    case QAbstractSocket::UnconnectedState:
        break;
    case QAbstractSocket::ConnectedState:
        WinsockPacket.write("bye\r\n");
        WinsockPacket.flush();
        m_closing = true;
        updateButtons();
        // Returns without setting the status; it changes only in endClosing.
        m_byeTimer.start(ByeWaitMs);
        return;
    default:
        WinsockPacket.abort();
        break;
    }
    m_panel1->setText(LanguageText(107));
}

// While "bye" waits for the node, what it still sends is shown; the node closing ends the wait.
void FormPacket::byeWaitEnded()
{
    // The node has already closed, so there is nothing left to wait for.
    if (WinsockPacket.state() == QAbstractSocket::UnconnectedState) {
        endClosing();
        return;
    }
    WinsockPacket.disconnectFromHost();
    // disconnectFromHost can close at once and, through socketDisconnected, already run
    // endClosing, so m_closing is tested again; otherwise the socket gets CloseWaitMs before
    // m_closeTimer aborts it.
    if (m_closing && WinsockPacket.state() != QAbstractSocket::UnconnectedState)
        m_closeTimer.start(CloseWaitMs);
    else
        endClosing();
}

void FormPacket::endClosing()
{
    // socketDisconnected and both timers can all arrive here; only the first call does the work.
    if (!m_closing)
        return;
    m_closing = false;
    m_byeTimer.stop();
    m_closeTimer.stop();
    m_panel1->setText(LanguageText(107));
    updateButtons();
    // closeEvent set the flag; close() now gets through, as the socket is no longer connected and
    // m_closing is false.
    if (m_closeWhenDone) {
        m_closeWhenDone = false;
        close();
    }
}

void FormPacket::updateButtons()
{
    // While closing, neither a reconnect nor a second "bye" can start.
    ui.Button1->setEnabled(!m_closing);
    ui.Button2->setEnabled(!m_closing);
}

void FormPacket::socketConnected()
{
    m_connectTimer.stop();
    m_panel1->setText(LanguageText(108) + QLatin1Char(' ') + ClusterHost);
}

void FormPacket::socketError()
{
    m_connectTimer.stop();
    // The socket's own error text replaces whatever the status panel held.
    m_panel1->setText(WinsockPacket.errorString());
}

void FormPacket::socketDisconnected()
{
    // During a "bye" the node closing ends the wait early; otherwise only the status changes.
    if (m_closing)
        endClosing();
    else
        m_panel1->setText(LanguageText(107));
}

void FormPacket::connectTimedOut()
{
    // Guards against a timeout arriving after the connection was made.
    if (WinsockPacket.state() == QAbstractSocket::ConnectedState)
        return;
    WinsockPacket.abort();
    m_panel1->setText(Text::tr("The node did not answer."));
}

void FormPacket::dataArrived()
{
    // Commands are stripped first so no IAC byte reaches the line buffer; refusals are written
    // only while the connection stands.
    const QByteArray bytes = m_telnet.take(WinsockPacket.readAll());
    if (const QByteArray refusals = m_telnet.takeReplies();
        !refusals.isEmpty() && WinsockPacket.state() == QAbstractSocket::ConnectedState)
        WinsockPacket.write(refusals);
    // A read of nothing but telnet commands changes nothing shown.
    if (bytes.isEmpty())
        return;
    const QStringList lines = m_received.take(bytes);
    QStringList shown = lines;
    if (const QString unfinished = m_received.pending(); !unfinished.isEmpty())
        shown += unfinished;
    // setPlainText replaces the view, so it shows only this read's lines plus the unfinished tail.
    ui.ListRx->setPlainText(shown.join(QLatin1Char('\n')));
    // Only where the user can type into it: the command line may sit on a hidden tab.
    if (ui.TextToSend->isVisible() && isActiveWindow())
        ui.TextToSend->setFocus();
    // Only finished lines are parsed; a login prompt arrives among them, as take() gives it out
    // unfinished.
    handleLines(lines);
}

void FormPacket::handleLines(const QStringList& lines)
{
    // The checks are read once for the whole batch.
    const BandChecks checks = bandChecks();
    QList<DxSpot> listed;
    for (const QString& line : lines) {
        const ClusterLine parsed = ParseClusterText(line);
        if (parsed.kind == ClusterLine::Kind::Spot) {
            if (IsBandEnabled(parsed.spot.frequency, checks))
                listed += parsed.spot;
        } else if (parsed.kind == ClusterLine::Kind::LoginPrompt && !m_loginDone) {
            // With no operator profile nothing is sent, yet the prompt still counts as answered.
            if (const auto& profile = OperatorProfile())
                sendLine(profile->CALL_OM);
            m_loginAnswered = true;
            // continue skips the test below, so the prompt itself never ends the login phase;
            // prompts repeated before any other text are answered each time.
            continue;
        }
        // The first non-blank line after an answer, spot or text, ends the login phase, and later
        // prompts go unanswered.
        if (m_loginAnswered && !line.trimmed().isEmpty())
            m_loginDone = true;
    }
    if (listed.isEmpty())
        return;
    m_spots.addSpots(listed);
    // The status panel names the last spot of this batch.
    m_panel2->setText(SpotStatusText(listed.last()));
}

// A line typed while no connection stands is lost, as on a terminal.
void FormPacket::sendLine(const QString& text)
{
    if (WinsockPacket.state() != QAbstractSocket::ConnectedState)
        return;
    // The byte 255 ("ÿ") starts a telnet command: as data it goes doubled.
    QByteArray bytes = Windows1252::encode(text);
    // A typed "ÿ" becomes FF FF on the wire.
    bytes.replace("\xff", "\xff\xff");
    // Each command ends with CR LF.
    WinsockPacket.write(bytes + "\r\n");
}

BandChecks FormPacket::bandChecks() const
{
    // Value-initialised, so every band starts unchecked.
    BandChecks checks{};
    for (int i = 0; i < BandCount; ++i)
        checks[i] = m_checks[i]->isChecked();
    return checks;
}

bool FormPacket::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click clears the lines or the spot list; returning true keeps the view from
    // handling it as well.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ui.ListRx->viewport()) {
            ui.ListRx->clear();
            return true;
        }
        if (watched == ui.ListViewDX->viewport()) {
            m_spots.clear();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// An open connection is left with "bye"; the window stays until the socket has closed.
void FormPacket::closeEvent(QCloseEvent* event)
{
    // While connected or already closing, the close waits; DisconnectCluster returns at once when
    // m_closing is set, so then only the flag changes.
    if (m_closing || WinsockPacket.state() == QAbstractSocket::ConnectedState) {
        m_closeWhenDone = true;
        DisconnectCluster();
        event->ignore();
        return;
    }
    // The placement is stored only on a real close; with WA_DeleteOnClose the window is deleted
    // after the accept.
    RememberPlacement(PlacementName, this);
    Timer1.stop();
    m_connectTimer.stop();
    // Drops any lookup or connect attempt still under way.
    WinsockPacket.abort();
    event->accept();
}
