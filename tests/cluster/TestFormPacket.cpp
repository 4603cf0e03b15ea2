/*
 * Drives FormPacket, the cluster window, end to end against TestNode, which listens on loopback,
 * may greet, records every byte the client sends and by default answers "bye" by closing. Before
 * each test init deletes the settings file and makes a fresh ScriptedPrompts, so any message box
 * is recorded. cleanup closes an open window with the bye wait at zero and fails on any prompt
 * that was not expected. Helpers store settings before open() shows the window through
 * WindowRegistry, because the window reads them when it opens, and connectTo then triggers the
 * connect action and waits for the node to hold a peer. Tests read the window's child controls by
 * object name, its spot model and its public fields.
 */
#include "ClassOM.h"
#include "ClusterSettings.h"
#include "FormPacket.h"
#include "LanguageText.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolBar>
#include <QtTest>

#include <memory>

// The DX-cluster window against a node on loopback: a QTcpServer that greets, asks for the
// call, sends spots in bursts and closes, while the window is driven by clicks and keys.

namespace {

const QString Call = QStringLiteral("IK1AAA");

// Listens on a free loopback port chosen by the system; port() gives it to the settings.
class TestNode : public QObject {
public:
    TestNode()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // Takes every waiting connection, counting each one and keeping the latest as peer.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                peer = socket;
                ++connections;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    // received collects every byte from every connection, so "bye" is checked
                    // against the end of all of it.
                    received += socket->readAll();
                    if (closeOnBye && received.endsWith("bye\r\n")) {
                        socket->write("73 de TEST-1\r\n");
                        socket->disconnectFromHost();
                    }
                });
                // hangUps counts each closed connection, whichever side closed it.
                connect(socket, &QTcpSocket::disconnected, this, [this] { ++hangUps; });
                // The greeting goes out on every new connection, which is how a node's login
                // prompt reaches the window.
                if (!greeting.isEmpty())
                    socket->write(greeting);
            }
        });
    }
    quint16 port() const { return server.serverPort(); }
    // Needs a connection first; flush pushes the bytes out now so the window's next read can see
    // them within a QTRY wait.
    void send(const QByteArray& bytes)
    {
        peer->write(bytes);
        peer->flush();
    }

    QTcpServer server;
    // QPointer clears itself when the socket object is destroyed, which QTRY_VERIFY(node.peer)
    // relies on.
    QPointer<QTcpSocket> peer;
    QByteArray greeting;
    QByteArray received;
    // When cleared, the node keeps the connection after "bye", so the window has to end the wait
    // itself.
    bool closeOnBye = true;
    int connections = 0;
    int hangUps = 0;
};

// On failure QVERIFY returns only from this helper; the test is marked failed, but the caller goes
// on.
void store(const char* key, const QString& value)
{
    QVERIFY(SettingsStore::set(ClusterSettings::Application, ClusterSettings::Section,
                               QString::fromLatin1(key), value).ok());
}

QString stored(const char* key)
{
    return SettingsStore::get(ClusterSettings::Application, ClusterSettings::Section, QString::fromLatin1(key),
                              QStringLiteral("<none>"));
}

// Builds a spot in the node layout: spotter and colon left-aligned in seven, frequency
// right-aligned in eleven, call left-aligned in twelve, comment left-aligned in thirty, then the
// time with Z and CR LF; a negative width in arg means left-aligned.
QByteArray spotLine(const char* spotter, const char* frequency, const char* call, const char* comment,
                    const char* time)
{
    return QStringLiteral("DX de %1%2  %3 %4 %5Z\r\n")
        .arg(QString::fromLatin1(spotter) + QLatin1Char(':'), -7)
        .arg(QString::fromLatin1(frequency), 11)
        .arg(QString::fromLatin1(call), -12)
        .arg(QString::fromLatin1(comment), -30)
        .arg(QString::fromLatin1(time))
        .toLatin1();
}

} // namespace

class TestFormPacket : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loader_data();
    void loader();
    void chosenNodeIsStoredAndShownNextTime();
    void refusedPorts_data();
    void refusedPorts();
    void loginAndSpots();
    void crOnlyLinesAndSpotCount();
    void commandLine();
    void pastedCommandsGoOutAsOne_data();
    void pastedCommandsGoOutAsOne();
    void hostSettingBoxesKeepTheirRules_data();
    void hostSettingBoxesKeepTheirRules();
    void nodeTextIsShownAsPlainText();
    void telnetNegotiationIsRefusedAndHidden();
    void disconnectSendsByeAndWaits();
    void byeWaitIsBounded();
    void nodeHangsUp();
    void closingWhileConnectedLeavesWithBye();
    void idleDisconnectAndRefusedConnection();
    void unansweredConnectIsReported();

private:
    void open();
    void openOn(const TestNode& node);
    void connectTo(TestNode& node);
    // qFatal ends the whole run, so a renamed control stops every later test, not just this one.
    template <class T>
    T* child(const char* name) const
    {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    // Any number other than 1 reads Panel2.
    QString panel(int number) const { return child<QLabel>(number == 1 ? "Panel1" : "Panel2")->text(); }
    QStringList spotCalls() const;
    QStringList checkedBands() const;

    std::unique_ptr<ScriptedPrompts> prompts;
    // A QPointer, so a window that deletes itself after closing leaves form null, which cleanup
    // and the tests wait for.
    QPointer<FormPacket> form;
};

void TestFormPacket::initTestCase()
{
    // The window sends this call at the login prompt, and its texts are checked in English.
    SetLanguageBase(LanguageBaseEnglish);
    OperatorProfile() = ClassOM{};
    OperatorProfile()->CALL_OM = Call;
}

void TestFormPacket::init()
{
    // Removing the settings file makes every test start from the defaults.
    QFile::remove(SettingsStore::filePath(ClusterSettings::Application));
    prompts = std::make_unique<ScriptedPrompts>();
}

void TestFormPacket::cleanup()
{
    if (form) {
        // With no bye wait, closing a window that is still connected ends at once instead of
        // waiting for the node.
        form->ByeWaitMs = 0;
        form->close();
        QTRY_VERIFY(form.isNull());
    }
    // A prompt that no test step expected fails the test here.
    QCOMPARE(prompts->unexpectedCount(), 0);
    prompts.reset();
}

void TestFormPacket::open()
{
    form = &WindowRegistry::show<FormPacket>();
    // Settings are read after the window shows, so this waits until the node list or the port box
    // has been filled.
    QTRY_VERIFY(child<QComboBox>("CmbName")->count() > 0 || !child<QLineEdit>("Telnetport")->text().isEmpty());
}

void TestFormPacket::openOn(const TestNode& node)
{
    // Host and port must be stored before open, since the window reads them when it opens.
    store("DXtelnethost", QStringLiteral("127.0.0.1"));
    store("DXtelnetport", QString::number(node.port()));
    open();
}

void TestFormPacket::connectTo(TestNode& node)
{
    openOn(node);
    child<QAction>("Button1")->trigger();
    // Panel1 shows the connected text right after the trigger, before the node has accepted; the
    // waits below make sure it has.
    QCOMPARE(panel(1), QStringLiteral("Connected to remote host 127.0.0.1"));
    QTRY_COMPARE(node.connections, 1);
    QTRY_VERIFY(node.peer);
}

QStringList TestFormPacket::spotCalls() const
{
    // Rows come newest first, as the model keeps them.
    const SpotListModel& model = form->spots();
    QStringList calls;
    for (int row = 0; row < model.rowCount(); ++row)
        calls += model.index(row, SpotListModel::Call).data().toString();
    return calls;
}

QStringList TestFormPacket::checkedBands() const
{
    QStringList bands;
    // Every check box of the form is a band box here; their captions are sorted so the order on
    // screen does not matter.
    for (QCheckBox* box : form->findChildren<QCheckBox*>()) {
        if (box->isChecked())
            bands += box->text();
    }
    bands.sort();
    return bands;
}

void TestFormPacket::loader_data()
{
    QTest::addColumn<QStringList>("settings"); // key, value, key, value ...
    QTest::addColumn<QStringList>("nodeCalls");
    QTest::addColumn<QStringList>("shown"); // host, port, node call
    QTest::addColumn<QStringList>("bandsOff");

    // With no settings the window offers its five built-in nodes and shows the first one on port
    // 8000.
    QTest::newRow("defaults") << QStringList() << QStringList{"DXFUN", "VE7CC-1", "NC7J", "W3LPL", "RBN"}
                              << QStringList{"dxfun.com", "8000", "DXFUN"} << QStringList();
    // The "bad entry" without "!" parts is left out, leaving two node calls.
    const QStringList node = {"DXtelnetNodes", "a.example!7300!IK1X,bad entry,b.example!7301!IK2Y"};
    // The stored filter has "0" in the fifth and last places, which turn 20 m and 70 cm off.
    QTest::newRow("stored") << node + QStringList{"DXtelnethost", "b.example", "DXtelnetport", "7301",
                                                  "DXtelnetname", "IK2Y", "DXtelnetFilter",
                                                  "1|1|1|1|0|1|1|1|1|1|1|0"}
                            << QStringList{"IK1X", "IK2Y"} << QStringList{"b.example", "7301", "IK2Y"}
                            << QStringList{"20 m", "70 cm"};
    // With nodes but no stored host, the first node gives host and call, while the port stays 8000
    // instead of the 7300 of its entry.
    QTest::newRow("nodes only: the first one") << node << QStringList{"IK1X", "IK2Y"}
                                               << QStringList{"a.example", "8000", "IK1X"} << QStringList();
    // A filter with the wrong part count is ignored, leaving every band on.
    QTest::newRow("eleven parts") << QStringList{"DXtelnetFilter", "0|0|0|0|0|0|0|0|0|0|0"}
                                  << QStringList{"DXFUN", "VE7CC-1", "NC7J", "W3LPL", "RBN"}
                                  << QStringList{"dxfun.com", "8000", "DXFUN"} << QStringList();
    QTest::newRow("thirteen parts") << QStringList{"DXtelnetFilter", "0|0|0|0|0|0|0|0|0|0|0|0|0"}
                                    << QStringList{"DXFUN", "VE7CC-1", "NC7J", "W3LPL", "RBN"}
                                    << QStringList{"dxfun.com", "8000", "DXFUN"} << QStringList();
    // The "0" in the first place turns 160 m off, the "x" leaves its band on, and a port stored as
    // text shows as 0.
    QTest::newRow("a part that is no number")
        << QStringList{"DXtelnetFilter", "0|x|1|1|1|1|1|1|1|1|1|1", "DXtelnetport", "port"}
        << QStringList{"DXFUN", "VE7CC-1", "NC7J", "W3LPL", "RBN"} << QStringList{"dxfun.com", "0", "DXFUN"}
        << QStringList{"160 m"};
}

void TestFormPacket::loader()
{
    QFETCH(QStringList, settings);
    QFETCH(QStringList, nodeCalls);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, bandsOff);
    // Settings come in pairs, key then value.
    for (int i = 0; i + 1 < settings.size(); i += 2)
        store(settings.at(i).toLatin1().constData(), settings.at(i + 1));

    // Shown without open() so the state before the settings are read can be checked.
    form = &WindowRegistry::show<FormPacket>();
    QCOMPARE(form->windowTitle(), QStringLiteral("Packet Cluster"));
    QCOMPARE(child<QAction>("Button1")->text(), LanguageText(109));
    QCOMPARE(child<QAction>("Button2")->text(), LanguageText(110));
    QCOMPARE(checkedBands().size(), BandCount); // all on until the settings are read
    auto* combo = child<QComboBox>("CmbName");
    // The node list fills after the window is shown, hence the wait.
    QTRY_COMPARE(combo->count(), int(nodeCalls.size()));

    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items += combo->itemText(i);
    QCOMPARE(items, nodeCalls);
    QCOMPARE((QStringList{child<QLineEdit>("TelnetHost")->text(), child<QLineEdit>("Telnetport")->text(),
                          combo->currentText()}),
             shown);
    // The public fields follow what the boxes show.
    QCOMPARE(form->ClusterHost, shown.at(0));
    QCOMPARE(QString::number(form->ClusterPort), shown.at(1));

    QStringList expectedOn;
    for (const BandRange& band : BandRanges()) {
        if (!bandsOff.contains(QString::fromLatin1(band.caption)))
            expectedOn += QString::fromLatin1(band.caption);
    }
    expectedOn.sort();
    QCOMPARE(checkedBands(), expectedOn);
}

void TestFormPacket::chosenNodeIsStoredAndShownNextTime()
{
    store("DXtelnetNodes", QStringLiteral("a.example!7300!IK1X,b.example!7301!IK1X-1"));
    open();
    auto* combo = child<QComboBox>("CmbName");
    QCOMPARE(combo->currentText(), QStringLiteral("IK1X"));

    combo->setFocus();
    // The arrow key picks the next node at once and fills the host box and ClusterPort from its
    // entry.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("IK1X-1"));
    QCOMPARE(child<QLineEdit>("TelnetHost")->text(), QStringLiteral("b.example"));
    QCOMPARE(form->ClusterPort, 7301);
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(child<QLineEdit>("TelnetHost")->text(), QStringLiteral("a.example"));
    QCOMPARE(child<QLineEdit>("Telnetport")->text(), QStringLiteral("7300"));
    QCOMPARE(form->ClusterHost, QStringLiteral("a.example"));
    QCOMPARE(form->ClusterPort, 7300);
    QCOMPARE(stored("DXtelnethost"), QStringLiteral("<none>")); // only OK stores

    // The third tab holds the band boxes; it is made current so the click lands on a visible box.
    form->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(2);
    auto* twenty = child<QCheckBox>("Check20M");
    // Clicked six pixels from the left, where the check indicator sits, halfway down the box.
    QTest::mouseClick(twenty, Qt::LeftButton, {}, QPoint(6, twenty->height() / 2));
    // Saving stores host, port, node call and the filter, with the fifth band now off.
    QTest::mouseClick(child<QPushButton>("CmdSave"), Qt::LeftButton);
    QCOMPARE(stored("DXtelnethost"), QStringLiteral("a.example"));
    QCOMPARE(stored("DXtelnetport"), QStringLiteral("7300"));
    QCOMPARE(stored("DXtelnetname"), QStringLiteral("IK1X"));
    QCOMPARE(stored("DXtelnetFilter"), QStringLiteral("1|1|1|1|0|1|1|1|1|1|1|1"));

    form->close();
    QTRY_VERIFY(form.isNull());
    open();
    // After reopening, the stored host shows once the settings have been read.
    QTRY_COMPARE(child<QLineEdit>("TelnetHost")->text(), QStringLiteral("a.example"));
    QCOMPARE(child<QComboBox>("CmbName")->currentText(), QStringLiteral("IK1X"));
    QVERIFY(!child<QCheckBox>("Check20M")->isChecked());
    QVERIFY(prompts->asked().isEmpty());
}

void TestFormPacket::refusedPorts_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("typedKept"); // what the port box holds once it is typed
    QTest::newRow("zero") << "0" << "0";
    QTest::newRow("above 65535") << "65536" << "65536";
    QTest::newRow("five nines") << "99999" << "99999";
    // Typed keys keep digits only, so "-1" becomes "1", which is a valid port.
    QTest::newRow("negative") << "-1" << "1";
    QTest::newRow("letters") << "abc" << "";
    QTest::newRow("empty") << "" << "";
}

void TestFormPacket::refusedPorts()
{
    QFETCH(QString, port);
    TestNode node;
    store("DXtelnethost", QStringLiteral("127.0.0.1"));
    store("DXtelnetport", port);
    open();
    const QString refusal = QCoreApplication::translate("FormPacket", "The port must be a whole number from 1 to 65535.");

    // Connecting with the stored bad port gives one exclamation prompt and writes nothing to
    // Panel1.
    child<QAction>("Button1")->trigger();
    QCOMPARE(prompts->askedTexts(), QStringList{refusal});
    QCOMPARE(prompts->last().icon, Prompts::Icon::Exclamation);
    QCOMPARE(panel(1), QString());

    // The same port typed and stored: the box keeps only digits; a port out of range is
    // refused and nothing stored.
    QFETCH(QString, typedKept);
    auto* box = child<QLineEdit>("Telnetport");
    box->clear();
    QTest::keyClicks(box, port);
    QCOMPARE(box->text(), typedKept);
    QTest::mouseClick(child<QPushButton>("CmdSave"), Qt::LeftButton);
    // "1" passes and is stored with no new prompt; "0", "65536", "99999" and empty text are
    // refused again, and neither the port nor the filter is written.
    if (ClusterSettings::IsValidPort(typedKept.toInt())) {
        QCOMPARE(prompts->askedTexts(), QStringList{refusal});
        QCOMPARE(stored("DXtelnetport"), typedKept);
    } else {
        QCOMPARE(prompts->askedTexts(), (QStringList{refusal, refusal}));
        QCOMPARE(stored("DXtelnetport"), port);
        QCOMPARE(stored("DXtelnetFilter"), QStringLiteral("<none>"));
    }

    // A good port after that connects.
    box->setText(QString::number(node.port()));
    QTest::mouseClick(child<QPushButton>("CmdSave"), Qt::LeftButton);
    child<QAction>("Button1")->trigger();
    QTRY_COMPARE(node.connections, 1);
    // The save with the good port adds no prompt, so the count stays at what the bad port caused.
    QCOMPARE(prompts->asked().size(), ClusterSettings::IsValidPort(typedKept.toInt()) ? 1 : 2);
}

void TestFormPacket::loginAndSpots()
{
    TestNode node;
    // A BEL stands before the prompt, which ends without a line end.
    node.greeting = "Welcome to the test node\r\n\alogin: ";
    connectTo(node);
    // The window answers the prompt with the call and CR LF, exactly once.
    QTRY_COMPARE(node.received, Call.toLatin1() + "\r\n");
    auto* rx = child<QPlainTextEdit>("ListRx");
    // The BEL is gone, and CR LF shows as a newline.
    QCOMPARE(rx->toPlainText(), QStringLiteral("Welcome to the test node\nlogin: "));

    // A burst: every spot of it, newest on top; 1810 kHz lies in no band.
    node.send("Hello IK1AAA, this is TEST-1\r\nIK1AAA de TEST-1 >\r\n"
              + spotLine("W3LPL", "14025.0", "JA1ABC", "CW \"LB0001\"", "1234")
              + spotLine("K1TT", "1810.0", "9A1AA", "", "2358")
              + spotLine("IK1ABC", "7012.5", "OE/IK1ABC/P", "LB0002 SSB", "0905"));
    // Two of the three spots are listed; the 1810 kHz one is left out.
    QTRY_COMPARE(spotCalls(), (QStringList{"OE/IK1ABC/P", "JA1ABC"}));
    const SpotListModel& spots = form->spots();
    QStringList lastRow;
    for (int column = 0; column < SpotListModel::ColumnCount; ++column)
        lastRow += spots.index(1, column).data().toString();
    // Columns run frequency, call, note, UTC, spotter; the quotes of the comment become blanks and
    // the trailing one is trimmed.
    QCOMPARE(lastRow, (QStringList{"14025.0", "JA1ABC", "CW  LB0001", "12.34", "W3LPL"}));
    // Panel2 describes the newest spot of the burst.
    QCOMPARE(panel(2), QStringLiteral("DX - OE/IK1ABC/P at 7012.5 kHz <09:05 UTC>"));
    // In these checks the text box shows only the text of the latest read, so the welcome is no
    // longer there.
    QVERIFY(rx->toPlainText().startsWith(QStringLiteral("Hello IK1AAA, this is TEST-1\n")));

    // A spot split over two reads is listed once, whole.
    const QByteArray split = spotLine("DL1XX", "21074.0", "LZ0001", "FT8", "1000");
    // The first 20 bytes show as text right away but add no spot until the rest arrives.
    node.send(split.left(20));
    QTRY_COMPARE(rx->toPlainText(), QString::fromLatin1(split.left(20)));
    node.send(split.mid(20));
    QTRY_COMPARE(spotCalls().size(), 3);
    QCOMPARE(spotCalls().first(), QStringLiteral("LZ0001"));
    QCOMPARE(spots.index(0, SpotListModel::Frequency).data().toString(), QStringLiteral("21074.0"));

    // A band turned off applies to the next spot at once, OK or not; the text still shows.
    child<QCheckBox>("Check20M")->setChecked(false);
    const QByteArray twenty = spotLine("W1AW", "14200.0", "IK2XYZ", "", "1100");
    node.send(twenty);
    // chopped(2) removes the CR LF; this line is the only text of that read.
    QTRY_COMPARE(rx->toPlainText(), QString::fromLatin1(twenty.chopped(2)));
    QCOMPARE(spotCalls().size(), 3);

    // Once logged in, the call is never sent again: not for a spot that mentions "call:", not
    // for another user's announcement, not for a prompt that turns up later.
    node.send(spotLine("W1AW", "7005.0", "K9ZZ", "your call: ?", "1101")
              + "To ALL de IK4XYZ: new node software, call: test\r\nPlease enter your call: ");
    // Both the "call:" inside the announcement and the prompt at the end reach the text box, but
    // nothing is sent back.
    QTRY_VERIFY(rx->toPlainText().endsWith(QStringLiteral("call: test\nPlease enter your call: ")));
    node.send("\r\nok\r\n");
    // The CR LF after the prompt closes an empty line, which the box shows as a leading newline.
    QTRY_COMPARE(rx->toPlainText(), QStringLiteral("\nok"));
    // The spot mentioning "call:" is still listed as a spot.
    QCOMPARE(spotCalls().size(), 4);
    QCOMPARE(node.received, Call.toLatin1() + "\r\n");

    // Double-clicks empty the text and the spot list.
    QTest::mouseDClick(rx->viewport(), Qt::LeftButton);
    QCOMPARE(rx->toPlainText(), QString());
    auto* list = child<QTableView>("ListViewDX");
    // The list is on the second tab, which must be current for the double-click to reach it.
    form->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton);
    QCOMPARE(spots.rowCount(), 0);
}

void TestFormPacket::telnetNegotiationIsRefusedAndHidden()
{
    // A node that offers ECHO and asks for NAWS before its welcome, sends a subnegotiation in
    // the middle of a line and asks for TERMINAL-TYPE right before a spot, split in two reads.
    TestNode node;
    node.greeting = "\xff\xfb\x01\xff\xfd\x1fWelcome \xff\xfa\x18\x01\xff\xf0to the node\r\nlogin: ";
    connectTo(node);
    // The window refuses both requests, before it sends the call, and none of the negotiation
    // bytes reach the text box.
    const QByteArray refusals = "\xff\xfe\x01\xff\xfc\x1f";
    QTRY_COMPARE(node.received, refusals + Call.toLatin1() + "\r\n");
    auto* rx = child<QPlainTextEdit>("ListRx");
    QCOMPARE(rx->toPlainText(), QStringLiteral("Welcome to the node\nlogin: "));

    const QByteArray spot = spotLine("W3LPL", "14025.0", "JA1ABC", "CW", "1234");
    // The read ends in the middle of a request, so only "Hello" is shown and the rest waits for
    // the next read.
    node.send("Hello\r\n\xff\xfd");
    QTRY_COMPARE(rx->toPlainText(), QStringLiteral("Hello"));
    // The same offer again gets no second refusal; IAC IAC is one byte 255.
    node.send("\x18\xff\xfb\x01" + spot + "\xff\xff\r\n");
    QTRY_COMPARE(spotCalls(), QStringList{"JA1ABC"});
    // The request split over two reads gets one refusal, sent after the call.
    QTRY_COMPARE(node.received, refusals + Call.toLatin1() + "\r\n\xff\xfc\x18");
    QCOMPARE(form->spots().index(0, SpotListModel::Frequency).data().toString(), QStringLiteral("14025.0"));
    // The doubled 255 reaches the text as the single character ÿ.
    QTRY_VERIFY(rx->toPlainText().endsWith(QStringLiteral("1234Z\n\u00ff")));
}

void TestFormPacket::crOnlyLinesAndSpotCount()
{
    // A node that ends its lines with CR alone, or CR NUL as some telnet servers do.
    TestNode node;
    node.greeting = "Welcome\rlogin: ";
    connectTo(node);
    QTRY_COMPARE(node.received, Call.toLatin1() + "\r\n");
    QCOMPARE(child<QLabel>("SpotCount")->text(), QStringLiteral("Spots: 0"));
    // Replaces the CR LF of a built spot line with the given ending.
    const auto ending = [](QByteArray line, const QByteArray& end) { return line.chopped(2) + end; };
    node.send(ending(spotLine("W3LPL", "14025.0", "JA1ABC", "", "1234"), "\r")
              + ending(spotLine("K1TT", "1840.0", "9A1AA", "", "2358"), "\r")
              + ending(spotLine("IK1ABC", "7012.5", "OE/IK1ABC/P", "", "0905"), QByteArray("\r\0", 2))
              + ending(spotLine("DL1XX", "21074.0", "LZ0001", "", "1000"), "\r"));
    // All four spots are listed, newest first, whichever ending closed them.
    QTRY_COMPARE(spotCalls(), (QStringList{"LZ0001", "OE/IK1ABC/P", "9A1AA", "JA1ABC"}));
    QCOMPARE(child<QLabel>("SpotCount")->text(), QStringLiteral("Spots: 4"));
}

void TestFormPacket::commandLine()
{
    TestNode node;
    connectTo(node);
    auto* line = child<QLineEdit>("TextToSend");
    // Blanks around the command are trimmed before it is sent.
    QTest::keyClicks(line, QStringLiteral("  sh/dx 5 "));
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(line->text(), QString());
    // Enter on the empty line sends a bare CR LF, as the received bytes show.
    QTest::keyClick(line, Qt::Key_Enter);
    QTRY_COMPARE(node.received, QByteArray("sh/dx 5\r\n\r\n"));
}

void TestFormPacket::pastedCommandsGoOutAsOne_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("sent");
    // Of a paste with several lines, only the first line that is not blank stays in the box.
    QTest::newRow("two commands: the first") << "sh/dx 5\r\nbye\r\n" << "sh/dx 5" << QByteArray("sh/dx 5\r\n");
    QTest::newRow("blank lines before it") << "\r\n  \nsh/wwv\nx" << "sh/wwv" << QByteArray("sh/wwv\r\n");
    // A tab becomes a blank, ESC and BEL are dropped, and a lone CR ends the line.
    QTest::newRow("lone CR, tab and control characters")
        << QString::fromUtf8("set/name\tJo\x1b[2J\x07\rset/qth x") << "set/name Jo[2J" << QByteArray("set/name Jo[2J\r\n");
    // The Unicode line separator ends a line too.
    QTest::newRow("Unicode line separator") << QString::fromUtf8("dx 14025 EA1X\u2028dx 7000 K1A") << "dx 14025 EA1X"
                                            << QByteArray("dx 14025 EA1X\r\n");
    // The character ÿ goes out as two bytes 255, as the node side expects for byte 255.
    QTest::newRow("byte 255 goes doubled") << QString::fromUtf8("talk \u00ff") << QString::fromUtf8("talk \u00ff")
                                           << QByteArray("talk \xff\xff\r\n");
}

void TestFormPacket::pastedCommandsGoOutAsOne()
{
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QByteArray, sent);
    TestNode node;
    connectTo(node);
    auto* line = child<QLineEdit>("TextToSend");
    line->setFocus();
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(line->text(), shown);
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_COMPARE(node.received, sent);
    // The extra wait makes sure nothing more, such as a later pasted line, follows the first
    // command.
    QTest::qWait(50);
    QCOMPARE(node.received, sent);
}

void TestFormPacket::hostSettingBoxesKeepTheirRules_data()
{
    QTest::addColumn<QString>("hostPasted");
    QTest::addColumn<QString>("portPasted");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    // Tab and line breaks vanish from the host, joining what is around them, while the port keeps
    // only digits, so "80a0" becomes "800".
    QTest::newRow("tab and line break") << QString::fromUtf8("127.0.0.1\t\r\nx") << "80a0\r\n" << "127.0.0.1x"
                                        << "800";
    // Blanks and the NUL are dropped from the host, and blanks from the port.
    QTest::newRow("blanks and NUL") << QStringLiteral(" dx.example.org ") + QChar(0) << " 7 3 0 0 " << "dx.example.org"
                                    << "7300";
    // ESC and the bidi mark are dropped from the host, and the plus sign from the port.
    QTest::newRow("escape and bidi mark") << QString::fromUtf8("node\x1b\u202e.example") << "+23" << "node.example"
                                          << "23";
}

void TestFormPacket::hostSettingBoxesKeepTheirRules()
{
    QFETCH(QString, hostPasted);
    QFETCH(QString, portPasted);
    QFETCH(QString, host);
    QFETCH(QString, port);
    open();
    form->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(2);
    // Each box has all its text selected first, so the paste replaces it.
    for (const auto& [name, pasted] : {std::pair{"TelnetHost", hostPasted}, std::pair{"Telnetport", portPasted}}) {
        auto* box = child<QLineEdit>(name);
        box->setFocus();
        box->selectAll();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(child<QLineEdit>("TelnetHost")->text(), host);
    QCOMPARE(child<QLineEdit>("Telnetport")->text(), port);
    // The filtered values are stored as shown, without any prompt.
    QTest::mouseClick(child<QPushButton>("CmdSave"), Qt::LeftButton);
    QCOMPARE(stored("DXtelnethost"), host);
    QCOMPARE(stored("DXtelnetport"), port);
    QCOMPARE(form->ClusterHost, host);
    QVERIFY(prompts->asked().isEmpty());
    // Typed keys keep the same rule.
    auto* portBox = child<QLineEdit>("Telnetport");
    portBox->clear();
    QTest::keyClicks(portBox, QStringLiteral("8x0 0-0"));
    QCOMPARE(portBox->text(), QStringLiteral("8000"));
}

void TestFormPacket::nodeTextIsShownAsPlainText()
{
    TestNode node;
    connectTo(node);
    // A call and a comment that read as markup; the time stands in "<...>".
    node.send(spotLine("W3LPL", "14025.0", "<b>EA1</b>", "&lt;E&gt; <b>5NN</b>", "1234"));
    // The call is listed as the node wrote it, markup and all.
    QTRY_COMPARE(spotCalls(), QStringList{"<b>EA1</b>"});
    auto* status = child<QLabel>("Panel2");
    QCOMPARE(status->text(), QStringLiteral("DX - <b>EA1</b> at 14025.0 kHz <12:34 UTC>"));
    // Plain text format keeps the labels from rendering the node's markup.
    for (const char* name : {"Panel1", "Panel2", "SpotCount"})
        QCOMPARE(child<QLabel>(name)->textFormat(), Qt::PlainText);
    // The note column keeps the entities as written, not decoded.
    QCOMPARE(form->spots().index(0, SpotListModel::Note).data().toString(), QStringLiteral("&lt;E&gt; <b>5NN</b>"));
}

void TestFormPacket::disconnectSendsByeAndWaits()
{
    TestNode node;
    // The node stays connected after "bye", so the window has to wait.
    node.closeOnBye = false;
    connectTo(node);
    form->ByeWaitMs = 60000; // ended by the node closing
    // While waiting, the window reports closing and both actions are disabled.
    child<QAction>("Button2")->trigger();
    QVERIFY(form->isClosing());
    QVERIFY(!child<QAction>("Button1")->isEnabled());
    QVERIFY(!child<QAction>("Button2")->isEnabled());
    child<QAction>("Button1")->trigger(); // ignored during the wait
    QTRY_COMPARE(node.received, QByteArray("bye\r\n"));

    // Text from the node still shows during the wait.
    node.send("73 de TEST-1\r\n");
    QTRY_COMPARE(child<QPlainTextEdit>("ListRx")->toPlainText(), QStringLiteral("73 de TEST-1"));
    QVERIFY(form->isClosing());
    // The node closing ends the wait, and the panel shows the text it shows after any disconnect
    // here.
    node.peer->disconnectFromHost();
    QTRY_VERIFY(!form->isClosing());
    QCOMPARE(panel(1), LanguageText(107));
    QVERIFY(child<QAction>("Button1")->isEnabled());
    // Only one connection was made, so the connect action during the wait did nothing.
    QCOMPARE(node.connections, 1);
}

void TestFormPacket::byeWaitIsBounded()
{
    TestNode node;
    node.closeOnBye = false;
    connectTo(node);
    // With a 50 ms limit the window ends the wait itself and closes the connection, which the node
    // counts as one hang-up.
    form->ByeWaitMs = 50;
    child<QAction>("Button2")->trigger();
    QTRY_VERIFY(!form->isClosing());
    QCOMPARE(panel(1), LanguageText(107));
    QTRY_COMPARE(node.hangUps, 1);
    QCOMPARE(node.received, QByteArray("bye\r\n"));
}

void TestFormPacket::nodeHangsUp()
{
    TestNode node;
    connectTo(node);
    node.send("Node going down\r\n");
    node.peer->disconnectFromHost();
    // When the node closes, the panel shows the disconnect text, and the last text stays in the
    // box.
    QTRY_COMPARE(panel(1), LanguageText(107));
    QCOMPARE(child<QPlainTextEdit>("ListRx")->toPlainText(), QStringLiteral("Node going down"));
    // Connecting again works.
    child<QAction>("Button1")->trigger();
    QTRY_COMPARE(node.connections, 2);
}

void TestFormPacket::closingWhileConnectedLeavesWithBye()
{
    TestNode node;
    connectTo(node);
    // Closing while connected is refused at first: the window sends "bye" and stays visible until
    // the node has gone, then deletes itself.
    QVERIFY(!form->close());
    QVERIFY(form->isVisible()); // until the node has gone
    QTRY_VERIFY(form.isNull());
    QCOMPARE(node.received, QByteArray("bye\r\n"));
    QTRY_COMPARE(node.hangUps, 1);
}

void TestFormPacket::idleDisconnectAndRefusedConnection()
{
    // The server closes at the end of this block, leaving a loopback port with no listener.
    quint16 closedPort = 0;
    {
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        closedPort = gone.serverPort();
    }
    store("DXtelnethost", QStringLiteral("127.0.0.1"));
    store("DXtelnetport", QString::number(closedPort));
    open();
    // Disconnecting when not connected shows the disconnect text and starts no bye wait.
    child<QAction>("Button2")->trigger();
    QCOMPARE(panel(1), LanguageText(107));
    QVERIFY(!form->isClosing());

    child<QAction>("Button1")->trigger();
    // Waits until Panel1 no longer starts with the text of entry 108, then expects a non-empty
    // error text that is not the disconnect text.
    QTRY_VERIFY(!panel(1).startsWith(LanguageText(108)));
    QVERIFY(!panel(1).isEmpty());
    QVERIFY(panel(1) != LanguageText(107));
    // An empty host does nothing.
    form->ClusterHost.clear();
    child<QAction>("Button1")->trigger();
    QVERIFY(!panel(1).startsWith(LanguageText(108)));
}

void TestFormPacket::unansweredConnectIsReported()
{
    // A node whose accept queue is full never finishes the handshake.
    QTcpServer busy;
    // With no backlog and accepting paused, the first socket fills the queue, so the window's
    // connection never completes.
    busy.setListenBacklogSize(0);
    QVERIFY(busy.listen(QHostAddress::LocalHost));
    busy.pauseAccepting();
    QTcpSocket first;
    first.connectToHost(QHostAddress::LocalHost, busy.serverPort());
    QVERIFY(first.waitForConnected(2000));

    store("DXtelnethost", QStringLiteral("127.0.0.1"));
    store("DXtelnetport", QString::number(busy.serverPort()));
    open();
    // The short timeout makes the window give up within the QTRY wait and report it in Panel1.
    form->ConnectTimeoutMs = 300;
    child<QAction>("Button1")->trigger();
    QTRY_COMPARE(panel(1), QCoreApplication::translate("FormPacket", "The node did not answer."));
}

// The window needs a widgets application, which QTEST_MAIN creates here.
QTEST_MAIN(TestFormPacket)
#include "TestFormPacket.moc"
