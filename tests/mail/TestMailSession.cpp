/*
 * Drives clsSendMail through whole SMTP and POP3 sessions against a ScriptedMailSocket, then
 * checks the failure and status texts it emits, the bytes it writes and the state the socket is
 * left in. ServerScript describes a server's replies per command, and play installs it as the
 * socket's onConnect and onLine handlers. Many tests keep a copy of those handlers and wrap them,
 * so they can answer chosen lines themselves. fill sets the usual sender, recipient and message,
 * and run connects to the three result signals, calls Send and hands back the collected Outcome.
 * Data-driven tests pair a _data slot that builds rows with a slot that runs once per row, and
 * tests that switch the language restore English through a scope guard.
 */
#include "LanguageText.h"
#include "ScriptedMailSocket.h"
#include "clsSendMail.h"
#include "Windows1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <map>

// A server played through the scripted socket: the usual replies unless a row changes them.
struct ServerScript {
    // Sent as soon as an SMTP connection is accepted; onConnect skips it when it is empty, which
    // gives a server that never greets.
    QByteArray greeting = "220 mail.example.it ready\r\n";
    std::map<QByteArray, QByteArray> replies;  // command word (or "." or "POP:USER") -> reply
    bool chunked = false;                      // every reply byte by byte
    QByteArray silentOn;                       // a command that gets no reply
    bool silenceHangsUp = false;               // ... and the server hangs up instead
    QByteArray hangUpOn;                       // a command after which the server hangs up
    // The one answer play gives to HELO and to EHLO alike, so a row that changes it affects
    // whichever greeting the client sends.
    QByteArray ehlo = "250 mail.example.it\r\n";
};
// Registers ServerScript with Qt's meta-type system, so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(ServerScript)

namespace {

// The expected failure text when a reply does not come within the time-out; dialogue and
// serverThatStopsReadingDuringData compare against it.
const QString Timeout = QStringLiteral("Timeout occurred: The SMTP Host did not respond to the request\r\n");
// Our line before the code of an answer to the user name or the password.
const QString Hidden =
    QStringLiteral("The rest of the server's answer is not shown, since it answers the user name or the password.\r\n");

// Writes a reply through the scripted socket, either whole or, for a chunked script, as one reply
// per byte, so the client has to rebuild lines and multi-line replies from many small reads.
void send(ScriptedMailSocket& s, const ServerScript& script, const QByteArray& bytes)
{
    if (!script.chunked) {
        s.reply(bytes);
        return;
    }
    for (const char byte : bytes)
        s.reply(QByteArray(1, byte));
}

// Installs the script on the socket: SMTP on any port but 110, POP3 on 110.
void play(ScriptedMailSocket& socket, const ServerScript& script)
{
    // The flag lives on the heap, so every copy of the onLine handler shares it, including the
    // copies tests keep as smtp before wrapping. That is how they all know whether the message
    // body is being received.
    auto inData = std::make_shared<bool>(false);
    // Captures the script by value, so the handlers stay usable after the caller's ServerScript is
    // gone. A POP3 connection greets with the script's "POP:greeting" entry if it has one, else
    // with a plain +OK line.
    socket.onConnect = [script](ScriptedMailSocket& s) {
        s.accept();
        if (s.RemotePort == 110)
            send(s, script, script.replies.count("POP:greeting") ? script.replies.at("POP:greeting") : "+OK POP3 ready\r\n");
        else if (!script.greeting.isEmpty())
            send(s, script, script.greeting);
    };
    socket.onLine = [script, inData](ScriptedMailSocket& s, const QByteArray& line) {
        // Between an accepted DATA and the lone dot, message lines draw no reply. Only the dot
        // leaves this mode, and it is then answered under the key ".".
        if (*inData) {
            if (line != ".")
                return;
            *inData = false;
        }
        // The key is the line's first space-separated word in upper case, except the end-of-data
        // dot, which keeps its own key.
        QByteArray word = line == "." ? QByteArray(".") : line.split(' ').first().toUpper();
        if (word == "MAIL" || word == "RCPT")
            word = line.left(4).toUpper();
        // POP3 keys get a prefix, so one script can hold different answers to the same word on
        // each protocol, such as QUIT.
        if (s.RemotePort == 110)
            word = "POP:" + word;
        // A silent command leaves the client waiting, which is how the time-out rows are made;
        // with silenceHangsUp set, the connection closes instead.
        if (word == script.silentOn) {
            if (script.silenceHangsUp)
                s.hangUp();
            return;
        }
        // Without a scripted entry, any POP3 command gets +OK, HELO and EHLO get the ehlo field,
        // DATA gets 354 and QUIT gets 221. Everything else gets 250, including the base64 login
        // lines and the dot.
        QByteArray reply;
        if (script.replies.count(word))
            reply = script.replies.at(word);
        else if (word.startsWith("POP:"))
            reply = "+OK\r\n";
        else if (word == "HELO" || word == "EHLO")
            reply = script.ehlo;
        else if (word == "DATA")
            reply = "354 go ahead\r\n";
        else if (word == "QUIT")
            reply = "221 bye\r\n";
        else
            reply = "250 ok\r\n";
        // Only a 354 opens data mode, so in a row that refuses DATA every later line is still
        // answered as a command.
        if (word == "DATA" && reply.startsWith("354"))
            *inData = true;
        send(s, script, reply);
        // The hang-up follows the reply, so the client can read the answer before the connection
        // closes.
        if (word == script.hangUpOn)
            s.hangUp();
    };
}

// What one Send produced: every SendFailed text, every Status text in order, and how many times
// SendSuccesful fired.
struct Outcome {
    QStringList failures;
    QStringList statuses;
    int successes = 0;
};

// Runs one Send and gathers its signals. Only what is emitted before Send returns is counted, so
// tests that expect later signals connect their own handlers and wait.
Outcome run(clsSendMail& mail)
{
    Outcome outcome;
    // The lambdas capture outcome by reference. Tying the connections to this local object ends
    // them when run returns, so no later signal writes into an Outcome that is gone.
    QObject receiver;
    QObject::connect(&mail, &clsSendMail::SendFailed, &receiver, [&](const QString& text) { outcome.failures << text; });
    QObject::connect(&mail, &clsSendMail::Status, &receiver, [&](const QString& text) { outcome.statuses << text; });
    QObject::connect(&mail, &clsSendMail::SendSuccesful, &receiver, [&] { ++outcome.successes; });
    mail.Send();
    return outcome;
}

void fill(clsSendMail& mail, const QString& host = QStringLiteral("127.0.0.1"))
{
    mail.setSMTPHost(host);
    mail.setFrom(QStringLiteral("ik2abc@example.it"));
    mail.setFromDisplayName(QStringLiteral("IK2ABC"));
    mail.setRecipient(QStringLiteral("manager@example.it"));
    mail.setRecipientDisplayName(QStringLiteral("ZOL Award Manager"));
    mail.setSubject(QStringLiteral("ZOL Adif Log File of IK2ABC"));
    mail.setMessage(QStringLiteral("73"));
}

} // namespace

// QtTest runs each private slot as a test. Where a slot named X_data exists, it builds the rows,
// and X then runs once for each row.
class TestMailSession : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dialogue_data();
    void dialogue();
    void continuationLinesHoldTheNextCommand();
    void checksBeforeConnecting_data();
    void checksBeforeConnecting();
    void loginOnThisMachine();
    void nothingFromBeforeTlsCountsAfterIt_data();
    void nothingFromBeforeTlsCountsAfterIt();
    void loginRefusedWithoutEncryption();
    void noLoginOfferedGoesOnWithoutOne();
    void promptOutsideOurLogin_data();
    void promptOutsideOurLogin();
    void loginAnswersWhatThePromptAsks_data();
    void loginAnswersWhatThePromptAsks();
    void thisMachineIsThePeerAddress_data();
    void thisMachineIsThePeerAddress();
    void endlessLineIsOneFailure();
    void reportLeftOpenPastTheTimeoutIsOneFailure();
    void pop3BeforeSmtp();
    void pop3PasswordRefused();
    void pop3LoginRefusedWithoutEncryption();
    void pop3LoginAfterStls();
    void pop3PhaseWithoutPassAccepted_data();
    void pop3PhaseWithoutPassAccepted();
    void pop3ReplyOnTheSmtpLine_data();
    void pop3ReplyOnTheSmtpLine();
    void failureTextsHoldNoCredential_data();
    void failureTextsHoldNoCredential();
    void reasonKeptWhereNoCredentialWasSent();
    void echoedPasswordInAnyForm_data();
    void echoedPasswordInAnyForm();
    void carriageReturnInsideAReplyLine_data();
    void carriageReturnInsideAReplyLine();
    void systemFileIsNoAttachment();
    void serverThatStopsReadingDuringData();
    void uuencodedBodyGoesAsUtf8_data();
    void uuencodedBodyGoesAsUtf8();
    void uuencodedLongLineKeepsTheLimit();
    void refusalsAreMarkedAsTheServers_data();
    void refusalsAreMarkedAsTheServers();
    void loginAnswerBeforeAuthIsNoLogin();
    void uuencodedNameOutsideTheCodePageIsRefused();
    void headerLines();
    void dateAndBoundary();
    void messageIdCarriesMilliseconds();
    void oversizedAttachmentsOverflow();
    void destructionEndsAnOpenSession();
    void refusedConnectionIsReported();
};

void TestMailSession::initTestCase()
{
    // As the program does: the layers' own texts follow the language.
}

// Each row gives a server script, the exact failure texts expected (none for a mail that goes) and
// a run of bytes the client must have written somewhere in the session.
void TestMailSession::dialogue_data()
{
    QTest::addColumn<ServerScript>("script");
    QTest::addColumn<QStringList>("failures");
    QTest::addColumn<QByteArray>("written");

    // With the default script the whole dialogue succeeds, and the fragment pins the order HELO,
    // MAIL FROM, RCPT TO, DATA.
    ServerScript plain;
    QTest::newRow("plain mail") << plain << QStringList()
                                << QByteArray("HELO example.it\r\nMAIL FROM: <ik2abc@example.it>\r\n"
                                              "RCPT TO: <manager@example.it>\r\nDATA\r\n");
    // A multi-line greeting and a multi-line HELO answer arrive one byte per read. The mail still
    // goes, and the fragment shows the end-of-data dot followed by QUIT.
    ServerScript split;
    split.chunked = true;
    split.greeting = "220-mail.example.it\r\n220-says\r\n220 hello\r\n";
    split.ehlo = "250-mail.example.it\r\n250-SIZE 1000\r\n250 HELP\r\n";
    QTest::newRow("replies split at every byte, multi-line") << split << QStringList()
                                                             << QByteArray("\r\n.\r\nQUIT\r\n");
    ServerScript greeting;
    greeting.greeting = "554 no service\r\n";
    // The reply arrives with the connection here, so the connection wait already sees the failure.
    QTest::newRow("greeting refused")
        << greeting << QStringList{"The mail server did not accept the connection.\r\n127.0.0.1 reports: 554 no service\r\n"}
        << QByteArray();
    // A 550 to RCPT TO stops the mail, and the fragment shows QUIT going out straight after the
    // refused RCPT TO.
    ServerScript recipient;
    recipient.replies["RCPT"] = "550 5.1.1 no such user\r\n";
    QTest::newRow("recipient refused") << recipient
                                       << QStringList{"The mail server did not accept the recipient manager@example.it.\r\n"
                                                      "127.0.0.1 reports: 550 5.1.1 no such user\r\n"}
                                       << QByteArray("RCPT TO: <manager@example.it>\r\nQUIT\r\n");
    // A 451 temporary refusal to MAIL FROM still counts as a failure, with the server's line
    // quoted after the program's own.
    ServerScript later;
    later.replies["MAIL"] = "451 4.3.0 try later\r\n";
    QTest::newRow("4xx to MAIL FROM") << later
                                      << QStringList{"The mail server did not accept the sender address ik2abc@example.it.\r\n"
                                                     "127.0.0.1 reports: 451 4.3.0 try later\r\n"}
                                      << QByteArray();
    // A refused DATA is reported with the command named, and no message body follows it.
    ServerScript data;
    data.replies["DATA"] = "503 bad sequence\r\n";
    QTest::newRow("DATA refused") << data
                                  << QStringList{"The mail server did not take the message (DATA).\r\n"
                                                 "127.0.0.1 reports: 503 bad sequence\r\n"}
                                  << QByteArray();
    // The reply holds markup, a bell, an escape sequence and 2000 x. The two control bytes come
    // out as one space, and the quoted reply is cut: 19 characters up to "[2J" plus 481 x make
    // 500, then "...".
    ServerScript noisy;
    noisy.replies["RCPT"] = "550 <b>bold</b>\x07\x1b[2J" + QByteArray(2000, 'x') + "\r\n";
    QTest::newRow("a long reply is cut and shown as plain text")
        << noisy
        << QStringList{QStringLiteral("The mail server did not accept the recipient manager@example.it.\r\n"
                                      "127.0.0.1 reports: 550 <b>bold</b> [2J")
                       + QString(481, QLatin1Char('x')) + "...\r\n"}
        << QByteArray();
    // No answer to the dot after the body, so the one-unit message time-out ends the session with
    // the Timeout text.
    ServerScript silent;
    silent.silentOn = ".";
    QTest::newRow("no answer to the end of data") << silent << QStringList{Timeout} << QByteArray();
    // With the greeting cleared, onConnect sends nothing and the client times out before saying
    // HELO.
    ServerScript mute;
    mute.greeting.clear();
    QTest::newRow("never greets") << mute << QStringList{Timeout} << QByteArray();
    // The server answers RCPT TO and then closes; the client reports the closed connection rather
    // than a time-out.
    ServerScript hangUp;
    hangUp.hangUpOn = "RCPT";
    QTest::newRow("hangs up in the middle")
        << hangUp << QStringList{"The mail server closed the connection.\r\n"} << QByteArray();
}

// Runs one row with one-unit time-outs and a single connect try, so the failing rows finish
// quickly. Every row must end with the socket closed and nothing left in Errors(). A successful
// row's last status must be the closing message.
void TestMailSession::dialogue()
{
    QFETCH(ServerScript, script);
    QFETCH(QStringList, failures);
    QFETCH(QByteArray, written);
    auto socket = std::make_shared<ScriptedMailSocket>();
    play(*socket, script);
    // The mail object takes the shared socket, and the test keeps its own pointer to read the
    // written bytes and the state after the session.
    clsSendMail mail(socket);
    fill(mail);
    mail.setConnectTimeout(1);
    mail.setMessageTimeout(1);
    mail.setConnectRetry(1);
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures, failures);
    QCOMPARE(outcome.successes, failures.isEmpty() ? 1 : 0);
    // On a mismatch, the first 400 written bytes are printed to show what the client actually
    // sent.
    QVERIFY2(socket->written.contains(written), socket->written.left(400).constData());
    QCOMPARE(socket->state(), int(MailSocket::Closed));
    QVERIFY(mail.Errors().isEmpty());
    if (failures.isEmpty())
        QCOMPARE(outcome.statuses.last(), QStringLiteral("Closing Connection..."));
}

// The HELO answer stops in the middle of its second line, and the rest comes two event-loop turns
// later. sentEarly records whether MAIL FROM had gone out before the final line, so the test shows
// the client waits for the last line of a multi-line reply.
void TestMailSession::continuationLinesHoldTheNextCommand()
{
    auto socket = std::make_shared<ScriptedMailSocket>();
    ServerScript script;
    play(*socket, script);
    bool sentEarly = true;
    // The default handler is copied before being replaced, so every line but HELO still gets its
    // scripted answer.
    const auto smtp = socket->onLine;
    socket->onLine = [&, smtp](ScriptedMailSocket& s, const QByteArray& line) {
        if (!line.startsWith("HELO")) {
            smtp(s, line);
            return;
        }
        s.reply("250-mail.example.it\r\n250-SIZE");
        // Nested zero-delay timers make the client go through at least two event-loop passes
        // holding only part of the reply before the rest arrives.
        QTimer::singleShot(0, &s, [&] {
            QTimer::singleShot(0, &s, [&] {
                sentEarly = s.written.contains("MAIL FROM");
                s.reply(" 1000\r\n250 HELP\r\n");
            });
        });
    };
    clsSendMail mail(socket);
    fill(mail);
    const Outcome outcome = run(mail);
    QVERIFY(!sentEarly);
    QCOMPARE(outcome.successes, 1);
}

// Each row changes one or more settings after fill and names the failure expected. Each of these
// must be caught before any connection is tried.
void TestMailSession::checksBeforeConnecting_data()
{
    // A column holding a function lets each row apply its own changes to the mail object.
    QTest::addColumn<std::function<void(clsSendMail&)>>("change");
    QTest::addColumn<QString>("failure");
    using Change = std::function<void(clsSendMail&)>;
    QTest::newRow("no recipient") << Change([](clsSendMail& m) { m.setRecipient(QString()); })
                                  << "No Recipient E-mail Address Specified\r\n";
    // With a limit of two, the recipient plus one Cc and one Bcc make three.
    QTest::newRow("too many recipients")
        << Change([](clsSendMail& m) { m.setMaxRecipients(2); m.setCcRecipient("a@x.it"); m.setBccRecipient("b@x.it"); })
        << "Too many recipients\r\n";
    // HTML together with EncodeType 1 is refused.
    QTest::newRow("HTML needs MIME") << Change([](clsSendMail& m) { m.setAsHTML(true); m.setEncodeType(1); })
                                     << "Sending HTML requires MIME encoding\r\n";
    // Three faulty setters in one row come back as a single failure text that names each fault
    // once.
    QTest::newRow("setter faults, each once")
        << Change([](clsSendMail& m) { m.setSMTPPort(0); m.setAttachment("/no/such/file.adi"); m.setFrom(""); })
        << "Invalid Remote Port\r\nThe file you tried to attach does not exist\r\n"
           "Missing or Invalid Sender E-mail Address\r\n";
}

// connectAttempts staying empty proves the checks ran before the socket was asked to connect.
void TestMailSession::checksBeforeConnecting()
{
    QFETCH(std::function<void(clsSendMail&)>, change);
    QFETCH(QString, failure);
    auto socket = std::make_shared<ScriptedMailSocket>();
    play(*socket, ServerScript());
    clsSendMail mail(socket);
    fill(mail);
    change(mail);
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures, QStringList{failure});
    QVERIFY(socket->connectAttempts.isEmpty());
    QVERIFY(mail.Errors().isEmpty());
}

// The peer is the IPv6 loopback, so the login goes out without STARTTLS. The EHLO offers both
// PLAIN and LOGIN, and the client is expected to choose AUTH LOGIN. The wrapped handler matches
// the base64 user name and the base64 of a 120-character password, so the long credential must
// arrive as one whole line.
void TestMailSession::loginOnThisMachine()
{
    auto socket = std::make_shared<ScriptedMailSocket>();
    ServerScript script;
    script.ehlo = "250-mail.example.it\r\n250-AUTH PLAIN LOGIN\r\n250 HELP\r\n";
    script.replies["AUTH"] = "334 VXNlcm5hbWU6\r\n";
    play(*socket, script);
    socket->peer = QHostAddress(QHostAddress::LocalHostIPv6);
    const QString password = QString(120, QLatin1Char('p'));
    const auto smtp = socket->onLine;
    int promptsAnswered = 0;
    socket->onLine = [&, smtp](ScriptedMailSocket& s, const QByteArray& line) {
        if (line == QByteArray("ik2abc").toBase64()) {
            ++promptsAnswered;
            s.reply("334 UGFzc3dvcmQ6\r\n");
        } else if (line == password.toLatin1().toBase64()) {
            ++promptsAnswered;
            s.reply("235 2.7.0 accepted\r\n");
        } else {
            smtp(s, line);
        }
    };
    clsSendMail mail(socket);
    fill(mail, QStringLiteral("localhost"));
    mail.setUseAuthentication(true);
    mail.setUsername(QStringLiteral("ik2abc"));
    mail.setPassword(password);
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures, QStringList());
    QCOMPARE(outcome.successes, 1);
    QCOMPARE(promptsAnswered, 2);
    // The greeting is EHLO rather than HELO because authentication is on.
    QVERIFY(socket->written.startsWith("EHLO example.it\r\nAUTH LOGIN\r\n"));
    QVERIFY(outcome.statuses.contains(QStringLiteral("Host Login OK!")));
    // No status text may hold the password.
    for (const QString& status : outcome.statuses)
        QVERIFY(!status.contains(password));
}

// A "235" sent in clear behind the answer to STARTTLS (in the same piece or the next) claims a
// login before there is one: nothing from before the handshake counts after it, so the login
// runs over the encrypted line and its real answer decides.
void TestMailSession::nothingFromBeforeTlsCountsAfterIt_data()
{
    QTest::addColumn<bool>("chunked");
    QTest::newRow("in the same piece") << false;
    QTest::newRow("byte by byte") << true;
}

// STARTTLS's answer carries a 235 behind it, either in the same read or spread over single bytes,
// and the real login then gets a 535 to the password. The written bytes must show a fresh EHLO
// after the <TLS> mark, and the failure quotes only the 535 code after the Hidden line.
void TestMailSession::nothingFromBeforeTlsCountsAfterIt()
{
    QFETCH(bool, chunked);
    auto socket = std::make_shared<ScriptedMailSocket>();
    socket->offersTls = true;
    ServerScript script;
    script.chunked = chunked;
    script.ehlo = "250-mail.example.it\r\n250-STARTTLS\r\n250 AUTH LOGIN\r\n";
    script.replies["STARTTLS"] = "220 2.0.0 ready\r\n235 2.7.0 Authentication successful\r\n";
    script.replies["AUTH"] = "334 VXNlcm5hbWU6\r\n";
    play(*socket, script);
    const auto smtp = socket->onLine;
    socket->onLine = [&, smtp](ScriptedMailSocket& s, const QByteArray& line) {
        if (line == QByteArray("ik2abc").toBase64())
            s.reply("334 UGFzc3dvcmQ6\r\n");
        else if (line == QByteArray("secret").toBase64())
            s.reply("535 5.7.8 Authentication credentials invalid\r\n");
        else
            smtp(s, line);
    };
    clsSendMail mail(socket);
    mail.setSMTPHostValidation(0);
    fill(mail, QStringLiteral("smtp.example.it"));
    mail.setUseAuthentication(true);
    mail.setUsername(QStringLiteral("ik2abc"));
    mail.setPassword(QStringLiteral("secret"));
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.successes, 0);
    QCOMPARE(outcome.failures, QStringList{"The mail server did not accept the login.\r\n" + Hidden
                                           + "smtp.example.it reports: 535 5.7.8\r\n"});
    // The early 235 must not have produced the login-success status.
    QVERIFY(!outcome.statuses.contains(QStringLiteral("Host Login OK!")));
    QVERIFY2(socket->written.startsWith("EHLO example.it\r\nSTARTTLS\r\n<TLS>EHLO example.it\r\nAUTH LOGIN\r\n"),
             socket->written.constData());
    // The refused login stops the session before any mail transaction.
    QVERIFY(!socket->written.contains("MAIL FROM"));
}

// Only AUTH LOGIN is offered, with no STARTTLS. The expected failure names the missing encryption,
// and neither AUTH nor the base64 password appears in what was written.
void TestMailSession::loginRefusedWithoutEncryption()
{
    auto socket = std::make_shared<ScriptedMailSocket>();
    ServerScript script;
    script.ehlo = "250-mail.example.it\r\n250 AUTH LOGIN\r\n";
    play(*socket, script);
    clsSendMail mail(socket);
    mail.setSMTPHostValidation(0);
    fill(mail, QStringLiteral("smtp.example.it"));
    mail.setUseAuthentication(true);
    mail.setUsername(QStringLiteral("ik2abc"));
    mail.setPassword(QStringLiteral("secret"));
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures,
             QStringList{"The mail server offers no encryption (STARTTLS), so the login was not sent.\r\n"});
    QVERIFY(!socket->written.contains("AUTH"));
    QVERIFY(!socket->written.contains(QByteArray("secret").toBase64()));
}

void TestMailSession::noLoginOfferedGoesOnWithoutOne()
{
    // Neither encryption nor a login on offer, elsewhere: nothing to refuse, nothing sent.
    auto socket = std::make_shared<ScriptedMailSocket>();
    play(*socket, ServerScript());
    // A peer address outside any loopback range, so the session does not count as one to this
    // machine.
    socket->peer = QHostAddress(QStringLiteral("192.0.2.10"));
    clsSendMail mail(socket);
    mail.setSMTPHostValidation(0);
    fill(mail, QStringLiteral("smtp.example.it"));
    mail.setUseAuthentication(true);
    mail.setUsername(QStringLiteral("user"));
    mail.setPassword(QStringLiteral("secret"));
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures, QStringList());
    QCOMPARE(outcome.successes, 1);
    QVERIFY(outcome.statuses.contains(QStringLiteral("Login Not Supported by Host, Continuing...")));
    QVERIFY(!socket->written.contains("AUTH"));
    // The base64 form of the password, as it appears in the login lines of promptOutsideOurLogin.
    QVERIFY(!socket->written.contains("c2VjcmV0"));
}

// Each row puts a 334 password prompt where no login of ours is running, or adds a third prompt
// after our user name and password. The bool turns authentication on, which switches HELO to EHLO;
// play answers both from the ehlo field, so the HELO and EHLO rows differ only in that bool.
void TestMailSession::promptOutsideOurLogin_data()
{
    QTest::addColumn<ServerScript>("script");
    QTest::addColumn<bool>("authentication");
    const QByteArray prompt = "334 UGFzc3dvcmQ6\r\n";  // "Password:"
    const QByteArray offer = "250-mail.example.it\r\n250 AUTH LOGIN\r\n";
    ServerScript greeting;
    greeting.greeting = prompt;
    QTest::newRow("as the greeting") << greeting << false;
    ServerScript helo;
    helo.ehlo = prompt;
    QTest::newRow("after HELO") << helo << false;
    ServerScript ehlo;
    ehlo.ehlo = prompt;
    QTest::newRow("after EHLO, login on") << ehlo << true;
    ServerScript mail;
    mail.replies["MAIL"] = prompt;
    QTest::newRow("after MAIL FROM") << mail << false;
    ServerScript rcpt;
    rcpt.ehlo = offer;
    // AUTH succeeds at once here, so the prompt to RCPT TO comes after a completed login.
    rcpt.replies["AUTH"] = "235 ok\r\n";
    rcpt.replies["RCPT"] = prompt;
    QTest::newRow("after RCPT TO, login on") << rcpt << true;
    ServerScript data;
    data.replies["DATA"] = prompt;
    QTest::newRow("after DATA") << data << false;
    ServerScript third;
    third.ehlo = offer;
    third.replies["AUTH"] = "334 VXNlcm5hbWU6\r\n";
    // The keys are the user name and password lines upper-cased, as play forms every key. Each
    // draws another prompt, and the second of these is one too many.
    third.replies["DXNLCG=="] = "334 UGFzc3dvcmQ6\r\n";
    third.replies["C2VJCMV0"] = "334 UGFzc3dvcmQ6\r\n";
    QTest::newRow("a third prompt inside our login") << third << true;
}

// Every row must stop with the same failure. The test takes the one allowed login exchange out of
// the written bytes and checks that no credential, plain or base64, is left outside it, and that
// no cancel line was sent either.
void TestMailSession::promptOutsideOurLogin()
{
    QFETCH(ServerScript, script);
    QFETCH(bool, authentication);
    auto socket = std::make_shared<ScriptedMailSocket>();
    play(*socket, script);
    socket->peer = QHostAddress(QHostAddress::LocalHost);
    clsSendMail mail(socket);
    fill(mail);
    mail.setConnectTimeout(1);
    mail.setMessageTimeout(1);
    mail.setUseAuthentication(authentication);
    mail.setUsername(QStringLiteral("user"));
    mail.setPassword(QStringLiteral("secret"));
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures,
             QStringList{"The mail server asked for a login where this program had not offered one, so the mail "
                         "was stopped and no user name or password was sent.\r\n"});
    QCOMPARE(outcome.successes, 0);
    const QByteArray inOurLogin = "AUTH LOGIN\r\ndXNlcg==\r\nc2VjcmV0\r\n";
    // A copy of the written bytes with the allowed login exchange removed; what remains must hold
    // no credential.
    const QByteArray outside = QByteArray(socket->written).replace(inOurLogin, "");
    QVERIFY2(!outside.contains("c2VjcmV0") && !outside.contains("secret"), socket->written.constData());
    QVERIFY(!outside.contains("dXNlcg=="));
    QVERIFY(!socket->written.contains("\r\n*\r\n"));
}

// Inside our own login, the decoded prompt decides the answer: the user name where it asks
// for one, the password where it asks for that, in whatever order; a prompt that asks for
// neither, or is no base64, cancels the exchange and gives away nothing.
void TestMailSession::loginAnswersWhatThePromptAsks_data()
{
    QTest::addColumn<QList<QByteArray>>("prompts");  // as the server writes them after "334 "
    QTest::addColumn<QByteArray>("answers");         // what follows our AUTH LOGIN
    QTest::addColumn<bool>("accepted");
    const QByteArray user = "dXNlcg==\r\n";
    const QByteArray password = "c2VjcmV0\r\n";
    const QByteArray cancel = "\r\n*\r\n";
    QTest::newRow("user name, then password") << QList<QByteArray>{"VXNlcm5hbWU6", "UGFzc3dvcmQ6"}
                                              << user + password << true;
    QTest::newRow("password asked first") << QList<QByteArray>{"UGFzc3dvcmQ6", "VXNlcm5hbWU6"}
                                          << password + user << true;
    QTest::newRow("words in any case, inside other text")
        << QList<QByteArray>{QByteArray("Your USERNAME, please").toBase64(), QByteArray("then the PassWord").toBase64()}
        << user + password << true;
    // The explicit lengths keep a trailing NUL byte in each prompt's text, and the user name is
    // asked with a blank between the words; both prompts must still be recognised.
    QTest::newRow("a user name asked with a blank inside")
        << QList<QByteArray>{QByteArray("User Name\0", 10).toBase64(), QByteArray("Password\0", 9).toBase64()}
        << user + password << true;
    // Blanks around the base64 text are ignored.
    QTest::newRow("blanks at the ends") << QList<QByteArray>{"   VXNlcm5hbWU6  ", "UGFzc3dvcmQ6 "}
                                        << user + password << true;
    // A prompt that decodes to neither word gets the cancel and no credential.
    QTest::newRow("asks for neither") << QList<QByteArray>{QByteArray("Token:").toBase64()} << cancel << false;
    // A blank inside the base64 makes the prompt unreadable, which also cancels the exchange.
    QTest::newRow("a blank inside, no base64") << QList<QByteArray>{"VXNl cm5hbWU6"} << cancel << false;
    // A character outside the base64 alphabet makes the prompt unreadable, which also cancels the
    // exchange.
    QTest::newRow("outside the alphabet") << QList<QByteArray>{"VXNlcm5hbWU6!"} << cancel << false;
    // The password goes out first, then a tab inside the second prompt cancels, so the answers are
    // the password followed by the cancel.
    QTest::newRow("password, then no base64") << QList<QByteArray>{"UGFzc3dvcmQ6", "VXNlcm5hbWU6\tx"}
                                              << password + cancel << false;
}

// A wrapped handler serves the row's prompts one for each AUTH LOGIN or credential line, then 235,
// and answers a "*" line with 501. The written bytes from after AUTH LOGIN up to MAIL FROM, or up
// to QUIT when the login is refused, must equal the row's answers.
void TestMailSession::loginAnswersWhatThePromptAsks()
{
    QFETCH(QList<QByteArray>, prompts);
    QFETCH(QByteArray, answers);
    QFETCH(bool, accepted);
    auto socket = std::make_shared<ScriptedMailSocket>();
    ServerScript script;
    script.ehlo = "250-mail.example.it\r\n250 AUTH LOGIN\r\n";
    play(*socket, script);
    socket->peer = QHostAddress(QHostAddress::LocalHost);
    const auto smtp = socket->onLine;
    qsizetype next = 0;
    // next only moves when a prompt is served, so the n-th login line gets the n-th prompt.
    const auto prompt = [&](ScriptedMailSocket& s) {
        s.reply(next < prompts.size() ? "334 " + prompts[next++] + "\r\n" : QByteArray("235 2.7.0 accepted\r\n"));
    };
    socket->onLine = [&, smtp](ScriptedMailSocket& s, const QByteArray& line) {
        if (line == "AUTH LOGIN" || line == "dXNlcg==" || line == "c2VjcmV0")
            prompt(s);
        else if (line == "*")
            s.reply("501 5.7.0 Authentication cancelled\r\n");
        else if (!line.isEmpty())
            smtp(s, line);
    };
    clsSendMail mail(socket);
    fill(mail);
    mail.setConnectTimeout(1);
    mail.setMessageTimeout(1);
    mail.setUseAuthentication(true);
    mail.setUsername(QStringLiteral("user"));
    mail.setPassword(QStringLiteral("secret"));
    const Outcome outcome = run(mail);
    const QByteArray auth = "AUTH LOGIN\r\n";
    const QByteArray& written = socket->written;
    const qsizetype from = written.indexOf(auth) + auth.size();
    QVERIFY2(written.indexOf(auth) >= 0, written.constData());
    const qsizetype to = accepted ? written.indexOf("MAIL FROM") : written.indexOf("QUIT", from);
    QCOMPARE(written.mid(from, to - from), answers);
    QCOMPARE(outcome.successes, accepted ? 1 : 0);
    // Once a credential went out, the answer shows its code alone.
    if (!accepted && answers == "\r\n*\r\n")
        QCOMPARE(outcome.failures, QStringList{"The mail server did not accept the login.\r\n"
                                               "127.0.0.1 reports: 501 5.7.0 Authentication cancelled\r\n"});
    else if (!accepted)
        QCOMPARE(outcome.failures, QStringList{"The mail server did not accept the login.\r\n"
                                               + Hidden + "127.0.0.1 reports: 501 5.7.0\r\n"});
}

void TestMailSession::thisMachineIsThePeerAddress_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("peer");
    QTest::addColumn<bool>("loginSent");
    QTest::newRow("127.0.0.1") << "smtp.example.it" << "127.0.0.1" << true;
    QTest::newRow("anywhere in 127/8") << "smtp.example.it" << "127.45.6.7" << true;
    QTest::newRow("IPv6 ::1") << "localhost" << "::1" << true;
    QTest::newRow("IPv4-mapped 127.0.0.1") << "localhost" << "::ffff:127.0.0.1" << true;
    QTest::newRow("named localhost, reached elsewhere") << "localhost" << "192.0.2.10" << false;
    QTest::newRow("written 127.0.0.1, reached elsewhere") << "127.0.0.1" << "2001:db8::1" << false;
    QTest::newRow("::2 is not this machine") << "localhost" << "::2" << false;
}

// The script carries the whole login (user prompt, password prompt, 235), so only the client's own
// decision limits whether the password line appears.
void TestMailSession::thisMachineIsThePeerAddress()
{
    QFETCH(QString, host);
    QFETCH(QString, peer);
    QFETCH(bool, loginSent);
    auto socket = std::make_shared<ScriptedMailSocket>();
    ServerScript script;
    script.ehlo = "250-mail.example.it\r\n250 AUTH LOGIN\r\n";
    script.replies["AUTH"] = "334 VXNlcm5hbWU6\r\n";
    script.replies["DXNLCG=="] = "334 UGFzc3dvcmQ6\r\n";
    script.replies["C2VJCMV0"] = "235 ok\r\n";
    play(*socket, script);
    socket->peer = QHostAddress(peer);
    clsSendMail mail(socket);
    mail.setSMTPHostValidation(0);
    fill(mail, host);
    mail.setUseAuthentication(true);
    mail.setUsername(QStringLiteral("user"));
    mail.setPassword(QStringLiteral("secret"));
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.successes, loginSent ? 1 : 0);
    // The base64 password in the written bytes is the proof that the login went out.
    QCOMPARE(socket->written.contains("c2VjcmV0"), loginSent);
    if (!loginSent)
        QCOMPARE(outcome.failures,
                 QStringList{"The mail server offers no encryption (STARTTLS), so the login was not sent.\r\n"});
}

// Before the normal reply, every line the client sends draws another 70 KiB with no line end, so
// unfinished data keeps arriving while the session ends. Waiting 2.5 s, well past the one-unit
// time-outs, shows there is exactly one failure, and it quotes the unfinished greeting as the
// server's report.
void TestMailSession::endlessLineIsOneFailure()
{
    // A greeting that never ends its line, and goes on while the session closes.
    auto socket = std::make_shared<ScriptedMailSocket>();
    ServerScript script;
    script.greeting = QByteArray(70 * 1024, 'x');
    play(*socket, script);
    const auto smtp = socket->onLine;
    socket->onLine = [smtp](ScriptedMailSocket& s, const QByteArray& line) {
        s.reply(QByteArray(70 * 1024, 'y'));
        smtp(s, line);
    };
    clsSendMail mail(socket);
    fill(mail);
    mail.setConnectTimeout(1);
    mail.setMessageTimeout(1);
    mail.setConnectRetry(1);
    QStringList failures;
    connect(&mail, &clsSendMail::SendFailed, this, [&](const QString& text) { failures << text; });
    mail.Send();
    QTest::qWait(2500);
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().startsWith(QStringLiteral("The mail server did not accept the connection.\r\n"
                                                        "127.0.0.1 reports: xxx")),
             qPrintable(failures.first().left(100)));
}

void TestMailSession::reportLeftOpenPastTheTimeoutIsOneFailure()
{
    // The handler runs its own event loop for longer than every timeout, as a message box does.
    auto socket = std::make_shared<ScriptedMailSocket>();
    ServerScript script;
    script.replies["RCPT"] = "550 no such user\r\n";
    play(*socket, script);
    clsSendMail mail(socket);
    fill(mail);
    mail.setConnectTimeout(1);
    mail.setMessageTimeout(1);
    QStringList failures;
    // The handler spins the event loop for 1.6 s, longer than every time-out. Timers and socket
    // events run inside it, yet they must add no second failure.
    connect(&mail, &clsSendMail::SendFailed, this, [&](const QString& text) {
        failures << text;
        QTest::qWait(1600);
    });
    mail.Send();
    QTest::qWait(500);
    QCOMPARE(failures, QStringList{"The mail server did not accept the recipient manager@example.it.\r\n"
                                   "127.0.0.1 reports: 550 no such user\r\n"});
}

// STLS is refused, but the peer is loopback, so the POP3 login goes in clear. POP3 on port 110
// comes first and ends with QUIT, and only then is SMTP opened on port 25.
void TestMailSession::pop3BeforeSmtp()
{
    auto socket = std::make_shared<ScriptedMailSocket>();
    ServerScript script;
    script.replies["POP:STLS"] = "-ERR not offered\r\n";
    play(*socket, script);
    socket->peer = QHostAddress(QHostAddress::LocalHost);
    clsSendMail mail(socket);
    fill(mail);
    mail.setUsePopAuthentication(true);
    mail.setPOP3Host(QStringLiteral("127.0.0.1"));
    mail.setUsername(QStringLiteral("ik2abc"));
    mail.setPassword(QStringLiteral("pöp-secret€"));
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures, QStringList());
    QCOMPARE(outcome.successes, 1);
    QCOMPARE(socket->connectAttempts,
             (QList<QPair<QString, int>>{{QStringLiteral("127.0.0.1"), 110}, {QStringLiteral("127.0.0.1"), 25}}));
    // The password as UTF-8, as servers read it.
    QVERIFY(socket->written.startsWith("STLS\r\nUSER ik2abc\r\nPASS p\xc3\xb6p-secret\xe2\x82\xac\r\nQUIT\r\n"
                                       "HELO example.it\r\n"));
    QVERIFY(outcome.statuses.contains(QStringLiteral("POP3 Authentication Successful...")));
    for (const QString& status : outcome.statuses)
        QVERIFY(!status.contains(QStringLiteral("secret")));
}

// A -ERR to PASS stops everything before SMTP: only the POP3 connection is tried, and the quoted
// answer keeps its code alone.
void TestMailSession::pop3PasswordRefused()
{
    auto socket = std::make_shared<ScriptedMailSocket>();
    ServerScript script;
    script.replies["POP:STLS"] = "-ERR not offered\r\n";
    script.replies["POP:PASS"] = "-ERR invalid password\r\n";
    play(*socket, script);
    socket->peer = QHostAddress(QHostAddress::LocalHost);
    clsSendMail mail(socket);
    fill(mail);
    mail.setUsePopAuthentication(true);
    mail.setPOP3Host(QStringLiteral("127.0.0.1"));
    mail.setUsername(QStringLiteral("ik2abc"));
    mail.setPassword(QStringLiteral("wrong"));
    const Outcome outcome = run(mail);
    // The answer to the password, by its code alone.
    QCOMPARE(outcome.failures, QStringList{"The POP3 server did not accept the login (no \"+OK\" to the password), so "
                                           "the mail was not sent.\r\nThe rest of the server's answer is not shown, since "
                                           "it answers the user name or the password.\r\n127.0.0.1 reports: -ERR\r\n"});
    QCOMPARE(socket->connectAttempts.size(), 1);
}

// STLS is refused for a POP3 host given by name. The client sends neither USER nor the password,
// and quotes the STLS answer whole, since it answers no credential.
void TestMailSession::pop3LoginRefusedWithoutEncryption()
{
    auto socket = std::make_shared<ScriptedMailSocket>();
    ServerScript script;
    script.replies["POP:STLS"] = "-ERR not offered\r\n";
    play(*socket, script);
    clsSendMail mail(socket);
    mail.setSMTPHostValidation(0);
    fill(mail);
    mail.setUsePopAuthentication(true);
    mail.setPOP3Host(QStringLiteral("pop.example.it"));
    mail.setUsername(QStringLiteral("ik2abc"));
    mail.setPassword(QStringLiteral("secret"));
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures, QStringList{"The POP3 server offers no encryption (STLS), so the login was not sent.\r\n"
                                           "pop.example.it reports: -ERR not offered\r\n"});
    QVERIFY(!socket->written.contains("USER"));
    QVERIFY(!socket->written.contains("secret"));
}

// With offersTls set, STLS gets the default +OK and the written bytes show the <TLS> mark; USER
// and PASS come only after it.
void TestMailSession::pop3LoginAfterStls()
{
    auto socket = std::make_shared<ScriptedMailSocket>();
    socket->offersTls = true;
    play(*socket, ServerScript());
    clsSendMail mail(socket);
    mail.setSMTPHostValidation(0);
    fill(mail);
    mail.setUsePopAuthentication(true);
    mail.setPOP3Host(QStringLiteral("pop.example.it"));
    mail.setUsername(QStringLiteral("ik2abc"));
    mail.setPassword(QStringLiteral("secret"));
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures, QStringList());
    QCOMPARE(outcome.successes, 1);
    QVERIFY(socket->written.startsWith("STLS\r\n<TLS>USER ik2abc\r\nPASS secret\r\nQUIT\r\nHELO example.it\r\n"));
}

// Rows where the POP3 phase never gets a +OK to PASS. serverText is empty where there is no answer
// to quote, "(no code)" where the answer has no code, or else the code quoted after the Hidden
// line; passSent says whether PASS went out.
void TestMailSession::pop3PhaseWithoutPassAccepted_data()
{
    QTest::addColumn<ServerScript>("script");
    QTest::addColumn<bool>("ehlo");
    QTest::addColumn<QString>("serverText");  // what the failure quotes after its own line
    QTest::addColumn<bool>("passSent");

    // The SMTP server that would answer "+OK" is never reached: the POP3 login did not happen.
    ServerScript silentAfterUser;
    silentAfterUser.silentOn = "POP:USER";
    ServerScript greeting = silentAfterUser;
    greeting.greeting = "+OK\r\n";
    QTest::newRow("silent after USER, SMTP greets +OK") << greeting << false << QString() << false;
    ServerScript mailFrom = silentAfterUser;
    mailFrom.replies["MAIL"] = "+OK\r\n";
    QTest::newRow("silent after USER, +OK to MAIL FROM") << mailFrom << false << QString() << false;
    ServerScript ehlo = silentAfterUser;
    // A +OK hidden among the EHLO continuation lines, which would matter only if SMTP were started
    // with authentication on.
    ehlo.ehlo = "250-mail.example.it\r\n+OK\r\n250 AUTH LOGIN\r\n";
    QTest::newRow("silent after USER, +OK in the EHLO answer") << ehlo << true << QString() << false;

    // The POP3 greeting is scripted as no bytes at all, so the server stays silent from the start.
    ServerScript noGreeting;
    noGreeting.replies["POP:greeting"] = "";
    QTest::newRow("silent before its greeting") << noGreeting << false << QString() << false;
    ServerScript hangUp;
    hangUp.silentOn = "POP:USER";
    hangUp.silenceHangsUp = true;
    QTest::newRow("hangs up after USER") << hangUp << false << QString() << false;
    ServerScript silentAfterPass;
    silentAfterPass.silentOn = "POP:PASS";
    QTest::newRow("silent after PASS") << silentAfterPass << false << QString() << true;
    ServerScript refused;
    refused.replies["POP:PASS"] = "-ERR invalid password\r\n";
    // The answers to USER and PASS by their code alone.
    QTest::newRow("-ERR to PASS") << refused << false << QStringLiteral("-ERR") << true;
    ServerScript odd;
    odd.replies["POP:USER"] = "hello?\r\n";
    // A reply to USER with neither code: the Hidden line is added, but there is no code to quote.
    QTest::newRow("neither +OK nor -ERR") << odd << false << QStringLiteral("(no code)") << false;
}

// Whatever the row's SMTP side would say, only port 110 may be tried, no HELO or EHLO may go out
// and no POP3 success status may appear. The short wait after run lets events still queued when
// Send returned be handled before the checks.
void TestMailSession::pop3PhaseWithoutPassAccepted()
{
    QFETCH(ServerScript, script);
    QFETCH(bool, ehlo);
    QFETCH(QString, serverText);
    QFETCH(bool, passSent);
    // STLS is refused in every row, so the login goes in clear to the loopback peer.
    script.replies["POP:STLS"] = "-ERR not offered\r\n";
    auto socket = std::make_shared<ScriptedMailSocket>();
    play(*socket, script);
    socket->peer = QHostAddress(QHostAddress::LocalHost);
    clsSendMail mail(socket);
    fill(mail);
    mail.setUseAuthentication(ehlo);
    mail.setUsePopAuthentication(true);
    mail.setPOP3Host(QStringLiteral("127.0.0.1"));
    mail.setUsername(QStringLiteral("ik2abc"));
    mail.setPassword(QStringLiteral("pop-secret"));
    mail.setConnectTimeout(1);
    mail.setConnectRetry(1);
    const Outcome outcome = run(mail);
    QTest::qWait(50);

    // The expected text is built from the row: the program's line, then the Hidden line when the
    // server answered, then the quoted code when there is one.
    QString expected = QStringLiteral("The POP3 server did not accept the login (no \"+OK\" to the password), so the "
                                      "mail was not sent.\r\n");
    if (!serverText.isEmpty())
        expected += Hidden;
    if (!serverText.isEmpty() && serverText != "(no code)")
        expected += QStringLiteral("127.0.0.1 reports: ") + serverText + QStringLiteral("\r\n");
    QCOMPARE(outcome.failures, QStringList{expected});
    QCOMPARE(outcome.successes, 0);
    QCOMPARE(socket->connectAttempts, (QList<QPair<QString, int>>{{QStringLiteral("127.0.0.1"), 110}}));
    QCOMPARE(socket->written.contains("PASS pop-secret"), passSent);
    QVERIFY(!socket->written.contains("HELO") && !socket->written.contains("EHLO"));
    QVERIFY(!outcome.statuses.contains(QStringLiteral("POP3 Authentication Successful...")));
}

// After a correct POP3 login, the SMTP server answers like POP3 at some point. smtpWritten is
// everything the client must have sent on the SMTP side before stopping, and reply is the line the
// failure quotes.
void TestMailSession::pop3ReplyOnTheSmtpLine_data()
{
    QTest::addColumn<ServerScript>("script");
    QTest::addColumn<bool>("ehlo");
    QTest::addColumn<QByteArray>("smtpWritten");  // all that goes to the SMTP server
    QTest::addColumn<QString>("reply");

    ServerScript greeting;
    greeting.greeting = "+OK\r\n-ERR\r\n+OK\r\n";
    // A +OK greeting stops the client before it writes anything on the SMTP line, and only the
    // first of the three lines is quoted.
    QTest::newRow("greeting +OK, -ERR, +OK") << greeting << false << QByteArray() << QStringLiteral("+OK");
    ServerScript greetingByteByByte = greeting;
    greetingByteByByte.chunked = true;
    QTest::newRow("the same byte by byte") << greetingByteByByte << false << QByteArray() << QStringLiteral("+OK");
    ServerScript mailFrom;
    mailFrom.replies["MAIL"] = "+OK welcome\r\n";
    QTest::newRow("+OK to MAIL FROM") << mailFrom << false
                                      << QByteArray("HELO example.it\r\nMAIL FROM: <ik2abc@example.it>\r\n")
                                      << QStringLiteral("+OK welcome");
    ServerScript ehlo;
    ehlo.ehlo = "250-mail.example.it\r\n+OK\r\n250 AUTH LOGIN\r\n";
    QTest::newRow("+OK inside the EHLO answer") << ehlo << true << QByteArray("EHLO example.it\r\n")
                                                << QStringLiteral("+OK");
    ServerScript rcpt;
    rcpt.replies["RCPT"] = "-ERR who?\r\n";
    QTest::newRow("-ERR to RCPT TO") << rcpt << false
                                     << QByteArray("HELO example.it\r\nMAIL FROM: <ik2abc@example.it>\r\n"
                                                   "RCPT TO: <manager@example.it>\r\n")
                                     << QStringLiteral("-ERR who?");
}

void TestMailSession::pop3ReplyOnTheSmtpLine()
{
    // A correct POP3 login over TLS, then an SMTP server on this machine that answers like POP3.
    QFETCH(ServerScript, script);
    QFETCH(bool, ehlo);
    QFETCH(QByteArray, smtpWritten);
    QFETCH(QString, reply);
    auto socket = std::make_shared<ScriptedMailSocket>();
    socket->offersTls = true;
    play(*socket, script);
    socket->peer = QHostAddress(QHostAddress::LocalHost);
    qsizetype smtpStart = -1;
    const auto connectScript = socket->onConnect;
    // Wraps the connect handler to note where the SMTP connection's bytes start in the shared
    // written buffer, so the check can compare just that tail.
    socket->onConnect = [&, connectScript](ScriptedMailSocket& s) {
        if (s.RemotePort != 110)
            smtpStart = s.written.size();
        connectScript(s);
    };
    clsSendMail mail(socket);
    fill(mail, QStringLiteral("localhost"));
    mail.setUseAuthentication(ehlo);
    mail.setUsePopAuthentication(true);
    mail.setPOP3Host(QStringLiteral("127.0.0.1"));
    mail.setUsername(QStringLiteral("ik2abc"));
    mail.setPassword(QStringLiteral("pop-secret"));
    mail.setConnectTimeout(1);
    mail.setMessageTimeout(1);
    const Outcome outcome = run(mail);
    QTest::qWait(50);

    QVERIFY(outcome.statuses.contains(QStringLiteral("POP3 Authentication Successful...")));
    QCOMPARE(outcome.failures, QStringList{QStringLiteral("The mail server answered with a POP3 reply, so the mail "
                                                          "was stopped.\r\nlocalhost reports: ")
                                           + reply + QStringLiteral("\r\n")});
    QCOMPARE(outcome.successes, 0);
    QVERIFY(smtpStart >= 0);
    // Compares only the bytes written after the SMTP connection began.
    QCOMPARE(socket->written.mid(smtpStart), smtpWritten);
    // PASS went out once, on the POP3 line only.
    QCOMPARE(socket->written.count("PASS"), 1);
}

// Each row names a command whose answer echoes a credential, the text the failure must end with,
// and the password used. SMTP keys are upper-cased base64 lines, as play forms them.
void TestMailSession::failureTextsHoldNoCredential_data()
{
    QTest::addColumn<bool>("pop3");
    QTest::addColumn<QByteArray>("command");  // the command whose answer echoes
    QTest::addColumn<QByteArray>("echo");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("password");

    // A reply to a command that carried a credential shows its code alone, whatever it holds.
    const QString plain = QStringLiteral("S3cret!");
    QTest::newRow("POP3 echoes PASS") << true << QByteArray("POP:PASS") << QByteArray("-ERR PASS S3cret! is wrong\r\n")
                                      << QStringLiteral("reports: -ERR") << plain;
    QTest::newRow("POP3 echoes the user name") << true << QByteArray("POP:USER")
                                               << QByteArray("-ERR no mailbox for ik2abc here\r\n")
                                               << QStringLiteral("reports: -ERR") << plain;
    QTest::newRow("POP3 echoes USER in capitals") << true << QByteArray("POP:USER")
                                                  << QByteArray("-ERR bad command: USER IK2ABC\r\n")
                                                  << QStringLiteral("reports: -ERR") << plain;
    // The key is the upper-cased form of the base64 password line the client writes, and the echo
    // repeats that base64 in its own case.
    QTest::newRow("SMTP echoes the base64 password")
        << false << QByteArray("UZNJCMV0IQ==") << QByteArray("535 5.7.8 UzNjcmV0IQ== refused\r\n")
        << QStringLiteral("reports: 535 5.7.8") << plain;
    // A password beyond ASCII goes out as UTF-8; read back as Windows-1252 its bytes are
    // other characters, which are cut all the same.
    const QString accented = QStringLiteral("p\u00e4ssw\u00f6rd\u20ac");
    const QByteArray utf8 = accented.toUtf8();
    QTest::newRow("POP3 echoes a non-ASCII password's bytes")
        << true << QByteArray("POP:PASS") << "-ERR " + utf8 + " is not valid\r\n" << QStringLiteral("reports: -ERR") << accented;
    // The SMTP password line is keyed the same way here, from the UTF-8 bytes in base64 and upper
    // case.
    QTest::newRow("SMTP echoes a non-ASCII password's bytes")
        << false << utf8.toBase64().toUpper() << "535 5.7.8 bad password " + utf8 + "\r\n"
        << QStringLiteral("reports: 535 5.7.8") << accented;
    QTest::newRow("SMTP echoes a non-ASCII password in base64")
        << false << utf8.toBase64().toUpper() << "535 5.7.8 " + utf8.toBase64() + " refused\r\n"
        << QStringLiteral("reports: 535 5.7.8") << accented;
}

// One failure is expected, ending with the code alone. Every failure and status text is then
// searched for the password in any case, its base64, its UTF-8 bytes read as Latin-1 and their
// first four characters, the user name outside an address, and the echoed base64 from the ASCII
// row.
void TestMailSession::failureTextsHoldNoCredential()
{
    QFETCH(bool, pop3);
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, echo);
    QFETCH(QString, shown);
    QFETCH(QString, password);
    auto socket = std::make_shared<ScriptedMailSocket>();
    ServerScript script;
    script.replies["POP:STLS"] = "-ERR not offered\r\n";
    script.ehlo = "250-mail.example.it\r\n250 AUTH LOGIN\r\n";
    script.replies["AUTH"] = "334 VXNlcm5hbWU6\r\n";
    script.replies["AWSYYWJJ"] = "334 UGFzc3dvcmQ6\r\n";  // the user name, in base64
    script.replies[command] = echo;
    play(*socket, script);
    socket->peer = QHostAddress(QHostAddress::LocalHost);
    clsSendMail mail(socket);
    fill(mail, QStringLiteral("localhost"));
    mail.setUseAuthentication(!pop3);
    mail.setUsePopAuthentication(pop3);
    mail.setPOP3Host(QStringLiteral("127.0.0.1"));
    mail.setUsername(QStringLiteral("ik2abc"));
    mail.setPassword(password);
    mail.setConnectTimeout(1);
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures.size(), 1);
    QVERIFY2(outcome.failures.first().endsWith(shown + QStringLiteral("\r\n")), qPrintable(outcome.failures.first()));
    for (const QString& text : outcome.failures + outcome.statuses) {
        QVERIFY(!text.contains(password, Qt::CaseInsensitive));
        QVERIFY(!text.contains(QString::fromLatin1(password.toUtf8().toBase64())));
        for (const QString& read : {QString::fromLatin1(password.toUtf8()), QString::fromLatin1(password.toUtf8()).left(4)})
            QVERIFY2(!text.contains(read), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("ik2abc"), Qt::CaseInsensitive) || text.contains(QLatin1Char('@')));
        QVERIFY(!text.contains(QStringLiteral("UzNjcmV0IQ")));
    }
}

// With a user name stored and the login off, nothing was sent for a server to echo: its
// reason stays whole, though it names the sender whose address holds the user name.
void TestMailSession::reasonKeptWhereNoCredentialWasSent()
{
    auto socket = std::make_shared<ScriptedMailSocket>();
    ServerScript script;
    script.replies["MAIL"] = "553 5.1.8 <ik2abc@example.it>: Sender address rejected: Domain not found\r\n";
    play(*socket, script);
    clsSendMail mail(socket);
    fill(mail);
    mail.setUsername(QStringLiteral("ik2abc"));
    mail.setPassword(QStringLiteral("S3cret!"));
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures,
             QStringList{"The mail server did not accept the sender address ik2abc@example.it.\r\n"
                         "127.0.0.1 reports: 553 5.1.8 <ik2abc@example.it>: Sender address rejected: Domain not found\r\n"});
    // The user name was never written as a line of its own, so no login took place.
    QVERIFY(!socket->written.contains("ik2abc\r\n"));
}

namespace {

// The password for the echo tests: accented Latin letters, the euro sign and a trailing digit.
const QString Accented = QStringLiteral("p\u00e4ssw\u00f6rd\u20ac7");

// Encodes every byte outside 33..126, and "=" itself, as "=" plus two upper-case hex digits, and
// keeps the rest as it is. For example, the UTF-8 bytes C3 A4 become "=C3=A4", a space becomes
// "=20" and byte 9 is padded to "=09".
QByteArray quotedPrintable(const QByteArray& bytes)
{
    QByteArray out;
    for (const char byte : bytes) {
        const auto u = static_cast<unsigned char>(byte);
        out += u >= 33 && u <= 126 && u != '=' ? QByteArray(1, byte) : "=" + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

// The forms a server could echo a password in, each as the bytes it sends.
QList<QPair<QString, QByteArray>> echoedForms(const QString& password)
{
    const QByteArray utf8 = password.toUtf8();
    return {
        {"plain", utf8},
        {"Latin-1", password.toLatin1()},
        {"Windows-1252", QByteArray("p\xe4ssw\xf6rd\x80" "7")},
        {"base64", utf8.toBase64()},
        {"base64 without padding", utf8.toBase64(QByteArray::OmitTrailingEquals)},
        {"URL-safe base64", utf8.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)},
        {"hex", utf8.toHex()},
        {"HEX", utf8.toHex().toUpper()},
        {"URL encoding", QUrl::toPercentEncoding(password)},
        {"quoted-printable", quotedPrintable(utf8)},
    };
}

} // namespace

// Whatever form a server echoes the password in, no form of it reaches the report: the answer
// to the password by its code alone, any later reply with every form cut, in either language.
void TestMailSession::echoedPasswordInAnyForm_data()
{
    // For every form and each language there are three rows. The echo comes in the answer to POP3
    // PASS, in the answer to the SMTP password line, or in a refusal of MAIL FROM after a
    // successful login. Ten forms, two languages and three places give 60 rows.
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("pop3");
    QTest::addColumn<QByteArray>("command"); // the command whose answer echoes
    QTest::addColumn<QByteArray>("echo");
    QTest::addColumn<QString>("last");       // the report's last line, after the host

    // The key play gives the SMTP password line: its base64 in upper case.
    const QByteArray passLine = Accented.toUtf8().toBase64().toUpper();
    for (const auto& [name, bytes] : echoedForms(Accented)) {
        for (const int language : {LanguageBaseEnglish, LanguageBaseItalian}) {
            const QString tongue = language == LanguageBaseEnglish ? QStringLiteral("English") : QStringLiteral("Italian");
            QTest::addRow("POP3 PASS, %s, %s", qPrintable(name), qPrintable(tongue))
                << language << true << QByteArray("POP:PASS") << "-ERR PASS " + bytes + " is wrong\r\n" << "-ERR";
            QTest::addRow("SMTP login, %s, %s", qPrintable(name), qPrintable(tongue))
                << language << false << passLine << "535 5.7.8 " + bytes + " refused\r\n" << "535 5.7.8";
            // After the login the reply is still quoted, but it ends in "..." where the echo would
            // begin, and the rest of the line is dropped.
            QTest::addRow("SMTP after the login, %s, %s", qPrintable(name), qPrintable(tongue))
                << language << false << QByteArray("MAIL") << "550 5.7.1 not for " + bytes + " today\r\n" << "550 5.7.1 not for ...";
        }
    }
}

// The report must end with the host, the language's word for "reports" and the row's last line.
// Then no failure or status text may hold any form's bytes read as Windows-1252, even just their
// first five characters in any case.
void TestMailSession::echoedPasswordInAnyForm()
{
    QFETCH(int, language);
    QFETCH(bool, pop3);
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, echo);
    QFETCH(QString, last);
    SetLanguageBase(language);
    // Restores English when the slot returns, including the early return of a failed check, so the
    // next row and test start in English.
    const auto english = qScopeGuard([] { SetLanguageBase(LanguageBaseEnglish); });
    auto socket = std::make_shared<ScriptedMailSocket>();
    ServerScript script;
    script.replies["POP:STLS"] = "-ERR not offered\r\n";
    script.ehlo = "250-mail.example.it\r\n250 AUTH LOGIN\r\n";
    script.replies["AUTH"] = "334 VXNlcm5hbWU6\r\n";
    script.replies["AWSYYWJJ"] = "334 UGFzc3dvcmQ6\r\n"; // the user name, in base64
    // Gives the SMTP login its 235. In the rows whose echo answers the password line, the next
    // line replaces this entry under the same key.
    script.replies[Accented.toUtf8().toBase64().toUpper()] = "235 ok\r\n";
    script.replies[command] = echo;
    play(*socket, script);
    socket->peer = QHostAddress(QHostAddress::LocalHost);
    clsSendMail mail(socket);
    fill(mail, QStringLiteral("localhost"));
    mail.setUseAuthentication(!pop3);
    mail.setUsePopAuthentication(pop3);
    mail.setPOP3Host(QStringLiteral("127.0.0.1"));
    mail.setUsername(QStringLiteral("ik2abc"));
    mail.setPassword(Accented);
    mail.setConnectTimeout(1);
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures.size(), 1);
    const QString failure = outcome.failures.first();
    // POP3 failures quote the POP3 host, and SMTP ones the host set by fill.
    const QString host = pop3 ? QStringLiteral("127.0.0.1") : QStringLiteral("localhost");
    // The Italian texts use "segnala" where the English ones use "reports".
    const QString marked = language == LanguageBaseEnglish ? host + " reports: " : host + " segnala: ";
    QVERIFY2(failure.endsWith("\r\n" + marked + last + "\r\n"), qPrintable(failure));
    for (const QString& text : outcome.failures + outcome.statuses) {
        for (const auto& [name, bytes] : echoedForms(Accented)) {
            // Neither the form as the reply's bytes read, nor its first part.
            const QString read = Windows1252::decode(bytes);
            QVERIFY2(!text.contains(read.left(5), Qt::CaseInsensitive), qPrintable(name + ": " + text));
        }
    }
}

// A CR alone inside a server's reply line is no line end of ours: the reply stays on its one
// marked line, so nothing of it reads as the program's own words, in either language.
void TestMailSession::carriageReturnInsideAReplyLine_data()
{
    // Each row gives the language, whether POP3 is used, the program's own line (empty where it is
    // not compared) and the server's quoted line.
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("pop3");
    QTest::addColumn<QString>("ours");
    QTest::addColumn<QString>("theirs");

    QTest::newRow("SMTP refusal, Italian")
        << LanguageBaseItalian << false
        << "Il server di posta non ha accettato l'indirizzo del mittente ik2abc@example.it."
        << "127.0.0.1 segnala: 550 5.7.1 denied Email inviata con successo";
    QTest::newRow("SMTP refusal, English")
        << LanguageBaseEnglish << false << "The mail server did not accept the sender address ik2abc@example.it."
        << "127.0.0.1 reports: 550 5.7.1 denied Email inviata con successo";
    QTest::newRow("POP3 -ERR, English")
        << LanguageBaseEnglish << true
        << "The POP3 server did not accept the login (no \"+OK\" to the password), so the mail was not sent."
        << "127.0.0.1 reports: -ERR denied Email sent successfully";
    // The Italian program line is not compared here; only the line count and the quoted line are.
    QTest::newRow("POP3 -ERR, Italian")
        << LanguageBaseItalian << true << QString() << "127.0.0.1 segnala: -ERR denied Email sent successfully";
}

// The failure must split into exactly three parts: the program's line, the server's line and the
// empty rest after the final CRLF. No character below 32, or equal to 127, may be left in it.
void TestMailSession::carriageReturnInsideAReplyLine()
{
    QFETCH(int, language);
    QFETCH(bool, pop3);
    QFETCH(QString, ours);
    QFETCH(QString, theirs);
    SetLanguageBase(language);
    const auto english = qScopeGuard([] { SetLanguageBase(LanguageBaseEnglish); });
    auto socket = std::make_shared<ScriptedMailSocket>();
    ServerScript script;
    const QByteArray crs(480, '\r');
    // 480 bare CRs sit between the refusal and text that reads like the program's own success
    // message. The expected line shows them collapsed into a single space.
    script.replies["MAIL"] = "550 5.7.1 denied" + crs + "Email inviata con successo\r\n";
    // The POP3 greeting mixes CR, vertical tab, escape and DEL before similar text; it is read
    // only in the POP3 rows, and the control bytes likewise come out as one space.
    script.replies["POP:greeting"] = "-ERR denied\r\r\x0b\x1b\x7f" "Email sent successfully\r\n";
    play(*socket, script);
    clsSendMail mail(socket);
    fill(mail);
    mail.setUsePopAuthentication(pop3);
    mail.setPOP3Host(QStringLiteral("127.0.0.1"));
    mail.setConnectTimeout(1);
    mail.setMessageTimeout(1);
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.successes, 0);
    QCOMPARE(outcome.failures.size(), 1);
    const QStringList lines = outcome.failures.first().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(2), QString());
    if (!ours.isEmpty())
        QCOMPARE(lines.at(0), ours);
    QCOMPARE(lines.at(1), theirs);
    for (const QString& line : lines) {
        for (const QChar c : line)
            QVERIFY2(c.unicode() >= 32 && c.unicode() != 127, qPrintable(line));
    }
}

// /proc/self/maps holds text, yet its size says 0: sent, it would be an empty attachment and
// the mail called sent. It is refused before anything goes out, naming the file and why.
void TestMailSession::systemFileIsNoAttachment()
{
    auto socket = std::make_shared<ScriptedMailSocket>();
    play(*socket, ServerScript{});
    clsSendMail mail(socket);
    fill(mail);
    mail.setAttachment(QStringLiteral("/proc/self/maps"));
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.successes, 0);
    QCOMPARE(outcome.failures,
             QStringList{"The file /proc/self/maps cannot be attached: its size says it is empty, yet it gives bytes "
                         "when read, as a file that the system makes while it is read does\r\n"});
    QVERIFY(socket->connectAttempts.isEmpty());
    // Nothing was written either: the refusal comes before any connection.
    QVERIFY(socket->written.isEmpty());
}

void TestMailSession::serverThatStopsReadingDuringData()
{
    // After "354" the server takes nothing more: the time-out ends the whole DATA phase, the
    // queue stays short and one report says so.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.adi"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 400 KiB of attachment, far more than the 64 KiB the unsent queue may reach.
    file.write(QByteArray(400 * 1024, 'a'));
    file.close();
    auto socket = std::make_shared<ScriptedMailSocket>();
    play(*socket, ServerScript());
    const auto smtp = socket->onLine;
    socket->onLine = [smtp](ScriptedMailSocket& s, const QByteArray& line) {
        // The scripted reply goes first, so the 354 reaches the client before the socket stops
        // taking its data.
        smtp(s, line);
        if (line == "DATA")
            s.stopsReading = true;
    };
    clsSendMail mail(socket);
    fill(mail);
    mail.setAttachment(path);
    mail.setMessageTimeout(1);
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures, QStringList{Timeout});
    QCOMPARE(outcome.successes, 0);
    // The bound on peakUnsent checks that the client kept its queue short while the server read
    // nothing.
    QVERIFY2(socket->peakUnsent < 64 * 1024, qPrintable(QString::number(socket->peakUnsent)));
    QCOMPARE(socket->state(), int(MailSocket::Closed));
}

// Each row gives the body and the exact bytes expected between the header's blank line and the
// dot. Letters in the code page and Greek letters beyond it both go as UTF-8, and ASCII goes
// unchanged.
void TestMailSession::uuencodedBodyGoesAsUtf8_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("Windows-1252 letters") << QStringLiteral("73 de Città, 5 €") << QByteArray("73 de Citt\xc3\xa0, 5 \xe2\x82\xac\r\n");
    QTest::newRow("beyond the code page") << QStringLiteral("73 de Ωμέγα") << QByteArray("73 de \xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1\r\n");
    QTest::newRow("plain ASCII unchanged") << QStringLiteral("73 de IK2ABC") << QByteArray("73 de IK2ABC\r\n");
}

// Without MIME no header can name a charset: the body goes as UTF-8, every character kept,
// with no MIME line anywhere.
void TestMailSession::uuencodedBodyGoesAsUtf8()
{
    QFETCH(QString, body);
    QFETCH(QByteArray, sent);
    auto socket = std::make_shared<ScriptedMailSocket>();
    play(*socket, ServerScript());
    clsSendMail mail(socket);
    fill(mail);
    // EncodeType 1 is the mode these tests treat as uuencoded, with no MIME headers.
    mail.setEncodeType(1);
    mail.setMessage(body);
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures, QStringList());
    QCOMPARE(outcome.successes, 1);
    QVERIFY2(socket->written.contains("\r\n\r\n" + sent + ".\r\n"), socket->written.constData());
    QVERIFY(!socket->written.contains("MIME-Version"));
    QVERIFY(!socket->written.contains("Content-"));
}

// A line that fits 998 bytes as Windows-1252 but not as UTF-8 is cut again, between characters.
void TestMailSession::uuencodedLongLineKeepsTheLimit()
{
    auto socket = std::make_shared<ScriptedMailSocket>();
    play(*socket, ServerScript());
    clsSendMail mail(socket);
    fill(mail);
    // 900 copies of U+00E0 are 900 bytes in Windows-1252, under 998, but 1800 bytes in UTF-8.
    mail.setMessage(QString(900, QChar(0xe0)));
    mail.setEncodeType(1);
    QCOMPARE(run(mail).successes, 1);
    const QByteArray body = socket->written.mid(socket->written.indexOf("\r\n\r\n") + 4);
    // Lines are split on LF only, so every line but the last keeps its CR.
    const QList<QByteArray> lines = body.left(body.indexOf("\r\n.\r\n")).split('\n');
    // 1800 bytes give one line of 998 bytes (499 characters) and a second of 802 bytes (401
    // characters).
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].size(), 998 + 1);  // 499 characters of two bytes, and the CR
    // Joined again without the CRs, the text must equal the original, so no character was split at
    // the cut.
    QCOMPARE(QString::fromUtf8(lines[0] + lines[1]).remove(QLatin1Char('\r')), QString(900, QChar(0xe0)));
}

// Rows cover a sender refusal and a message refusal in both languages, a refused HELO in Italian,
// and a second 250 to MAIL FROM that must count as a reply to no command.
void TestMailSession::refusalsAreMarkedAsTheServers_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<ServerScript>("script");
    QTest::addColumn<QString>("failure");

    ServerScript sender;
    sender.replies["MAIL"] = "550 5.7.1 Sender refused by policy\r\n";
    ServerScript message;
    // The key "." is the answer to the end of the message body.
    message.replies["."] = "554 5.7.1 Message rejected as spam\r\n";
    ServerScript helo;
    helo.ehlo = "501 5.5.4 bad domain\r\n";
    ServerScript twice;  // a second answer to MAIL FROM, which RCPT TO must not take as its own
    twice.replies["MAIL"] = "250 ok\r\n250 ok\r\n";
    QTest::newRow("sender, English")
        << LanguageBaseEnglish << sender
        << "The mail server did not accept the sender address ik2abc@example.it.\r\n"
           "127.0.0.1 reports: 550 5.7.1 Sender refused by policy\r\n";
    QTest::newRow("sender, Italian")
        << LanguageBaseItalian << sender
        << "Il server di posta non ha accettato l'indirizzo del mittente ik2abc@example.it.\r\n"
           "127.0.0.1 segnala: 550 5.7.1 Sender refused by policy\r\n";
    QTest::newRow("message, English") << LanguageBaseEnglish << message
                                      << "The mail server did not accept the message.\r\n"
                                         "127.0.0.1 reports: 554 5.7.1 Message rejected as spam\r\n";
    QTest::newRow("message, Italian") << LanguageBaseItalian << message
                                      << "Il server di posta non ha accettato il messaggio.\r\n"
                                         "127.0.0.1 segnala: 554 5.7.1 Message rejected as spam\r\n";
    QTest::newRow("HELO, Italian") << LanguageBaseItalian << helo
                                   << "Il server di posta non ha accettato il saluto di questo programma (HELO o EHLO).\r\n"
                                      "127.0.0.1 segnala: 501 5.5.4 bad domain\r\n";
    QTest::newRow("a reply to no command, English")
        << LanguageBaseEnglish << twice
        << "The mail server sent a reply to no command of this program, so the mail was stopped.\r\n"
           "127.0.0.1 reports: 250 ok\r\n";
    QTest::newRow("a reply to no command, Italian")
        << LanguageBaseItalian << twice
        << "Il server di posta ha inviato una risposta che non corrisponde a nessun comando di questo programma, "
           "quindi l'email è stata fermata.\r\n127.0.0.1 segnala: 250 ok\r\n";
}

// Our line first, in the user's language; the server's words after it, marked as its own.
void TestMailSession::refusalsAreMarkedAsTheServers()
{
    // Each row must end with its one failure text, no success and the socket closed.
    QFETCH(int, language);
    QFETCH(ServerScript, script);
    QFETCH(QString, failure);
    SetLanguageBase(language);
    const auto english = qScopeGuard([] { SetLanguageBase(LanguageBaseEnglish); });
    auto socket = std::make_shared<ScriptedMailSocket>();
    play(*socket, script);
    clsSendMail mail(socket);
    fill(mail);
    mail.setConnectTimeout(1);
    mail.setMessageTimeout(1);
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures, QStringList{failure});
    QCOMPARE(outcome.successes, 0);
    QCOMPARE(socket->state(), int(MailSocket::Closed));
}

// A "235" that comes before our AUTH LOGIN answers no login: the login that follows is
// decided by its own answer, and a server that sends it with the greeting is stopped.
void TestMailSession::loginAnswerBeforeAuthIsNoLogin()
{
    auto socket = std::make_shared<ScriptedMailSocket>();
    ServerScript script;
    script.greeting = "220 mail.example.it ready\r\n235 2.7.0 Authentication successful\r\n";
    script.ehlo = "250-mail.example.it\r\n250 AUTH LOGIN\r\n";
    play(*socket, script);
    socket->peer = QHostAddress(QHostAddress::LocalHost);
    clsSendMail mail(socket);
    fill(mail);
    mail.setConnectTimeout(1);
    mail.setUseAuthentication(true);
    mail.setUsername(QStringLiteral("ik2abc"));
    mail.setPassword(QStringLiteral("secret"));
    Outcome outcome = run(mail);
    QCOMPARE(outcome.failures,
             QStringList{"The mail server sent a reply to no command of this program, so the mail was stopped.\r\n"
                         "127.0.0.1 reports: 235 2.7.0 Authentication successful\r\n"});
    QVERIFY(!outcome.statuses.contains(QStringLiteral("Host Login OK!")));
    QVERIFY(!socket->written.contains("MAIL FROM"));

    // Sent as the answer to EHLO, it is no answer to EHLO either.
    auto second = std::make_shared<ScriptedMailSocket>();
    ServerScript ehlo;
    ehlo.ehlo = "235 2.7.0 Authentication successful\r\n";
    play(*second, ehlo);
    second->peer = QHostAddress(QHostAddress::LocalHost);
    clsSendMail again(second);
    fill(again);
    again.setConnectTimeout(1);
    again.setUseAuthentication(true);
    again.setUsername(QStringLiteral("ik2abc"));
    again.setPassword(QStringLiteral("secret"));
    outcome = run(again);
    QCOMPARE(outcome.failures,
             QStringList{"The mail server did not accept this program's greeting (HELO or EHLO).\r\n"
                         "127.0.0.1 reports: 235 2.7.0 Authentication successful\r\n"});
    QVERIFY(!second->written.contains("MAIL FROM"));
    QVERIFY(!second->written.contains("c2VjcmV0"));
}

void TestMailSession::uuencodedNameOutsideTheCodePageIsRefused()
{
    // The begin line carries the name as Windows-1252 bytes: refused before anything is sent,
    // as the body is, rather than sent with "?" in it.
    QTemporaryDir dir;
    const QString greek = dir.filePath(QStringLiteral("Ωμέγα_ZOLH.ADI"));
    const QString latin = dir.filePath(QStringLiteral("Città_ZOLH.ADI"));
    for (const QString& path : {greek, latin}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A small ADIF header is enough content, since only the file names matter here.
        file.write("<EOH>\r\n");
    }
    auto socket = std::make_shared<ScriptedMailSocket>();
    play(*socket, ServerScript());
    clsSendMail mail(socket);
    fill(mail);
    mail.setEncodeType(1);
    mail.setAttachment(greek);
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures, QStringList{"The name of the attachment Ωμέγα_ZOLH.ADI holds characters that a uuencoded "
                                           "mail cannot carry; send it with MIME encoding or rename the file.\r\n"});
    QCOMPARE(outcome.successes, 0);
    QVERIFY(socket->connectAttempts.isEmpty());
    // A name the code page holds goes as its bytes.
    mail.setAttachment(latin);
    QCOMPARE(run(mail).successes, 1);
    QVERIFY(socket->written.contains("begin 600 Citt\xe0_ZOLH.ADI\r\n"));
}

// Two addresses separated by ";" come with three display names. The first name is used, the empty
// second falls back to the address, and the third has no address to go with. Cc and Bcc each get a
// RCPT TO, and priority 1 gives X-Priority 1 and High.
void TestMailSession::headerLines()
{
    auto socket = std::make_shared<ScriptedMailSocket>();
    play(*socket, ServerScript());
    clsSendMail mail(socket);
    fill(mail);
    mail.setRecipient(QStringLiteral("manager@example.it;second@example.it"));
    mail.setRecipientDisplayName(QStringLiteral("ZOL Award Manager;;extra name ignored"));
    mail.setCcRecipient(QStringLiteral("copy@example.it"));
    mail.setBccRecipient(QStringLiteral("hidden@example.it"));
    mail.setPriority(1);
    mail.setReplyToAddress(QStringLiteral("replies@example.it"));
    mail.setMessage(QString());
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.successes, 1);
    const QByteArray& w = socket->written;
    QVERIFY(w.contains("RCPT TO: <second@example.it>\r\nRCPT TO: <copy@example.it>\r\nRCPT TO: <hidden@example.it>\r\n"));
    QVERIFY(w.contains("\r\nFrom: \"IK2ABC\" <ik2abc@example.it>\r\n"));
    QVERIFY(w.contains("\r\nTo: \"ZOL Award Manager\" <manager@example.it>, \r\n\t\"second@example.it\" <second@example.it>\r\n"));
    QVERIFY(w.contains("\r\nCc: \"copy@example.it\" <copy@example.it>\r\nSubject: ZOL Adif Log File of IK2ABC\r\n"
                       "Reply-to: <replies@example.it>\r\nDate: "));
    QVERIFY(w.contains("\r\nMIME-Version: 1.0\r\nX-Priority: 1\r\nX-MSMail-Priority: High\r\n"
                       "Content-Type: text/plain;\r\n\tcharset=\"windows-1252\"\r\nContent-Transfer-Encoding: 7bit\r\n\r\n\r\n.\r\n"));
    // Searching from DATA onwards covers the headers and body, where a blind copy must not show.
    QVERIFY(!w.mid(w.indexOf("DATA")).contains("hidden@example.it"));
    QVERIFY(w.contains("Message-ID: <"));
    QVERIFY(w.contains("@127.0.0.1>\r\n"));
}

// Boundary and RFCDate are static and take the time, and for RFCDate the zone offset, as
// arguments, so fixed values can be checked. RFCDate writes the day without a leading zero and
// each time field in two digits.
void TestMailSession::dateAndBoundary()
{
    const QDateTime noon(QDate(2010, 3, 9), QTime(12, 0, 0));
    QCOMPARE(clsSendMail::Boundary(noon), QStringLiteral("----_=_NextPart_000_00009D36.02FAF080"));
    // Only the time of day differs from the line above, and at midnight the part after the dot is
    // all zeros.
    QVERIFY(clsSendMail::Boundary(QDateTime(QDate(2010, 3, 9), QTime(0, 0))).endsWith(QStringLiteral(".00000000")));
    QCOMPARE(clsSendMail::RFCDate(QDateTime(QDate(2010, 3, 9), QTime(14, 5, 9)), QStringLiteral("+0100")),
             QStringLiteral("Tue, 9 Mar 2010 14:05:09 +0100"));
    QCOMPARE(clsSendMail::RFCDate(QDateTime(QDate(2026, 11, 29), QTime(0, 0, 0)), QStringLiteral("-0330")),
             QStringLiteral("Sun, 29 Nov 2026 00:00:00 -0330"));
}

// Connect opens one session for four sends at least 7 ms apart. Each Message-ID must hold a valid
// 14-digit timestamp followed by three millisecond digits, and the four may not all be 000.
void TestMailSession::messageIdCarriesMilliseconds()
{
    auto socket = std::make_shared<ScriptedMailSocket>();
    play(*socket, ServerScript());
    clsSendMail mail(socket);
    fill(mail);
    QVERIFY(mail.Connect());
    QStringList milliseconds;
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(run(mail).successes, 1);
        QTest::qWait(7);
    }
    // Captures the yyyyMMddHHmmss stamp and the three digits after it, which are followed by a
    // dot, a run of 20 letters or digits and the host.
    const QRegularExpression id(QStringLiteral("Message-ID: <(\\d{14})(\\d{3})\\.[A-Za-z0-8]{20}@127\\.0\\.0\\.1>"));
    for (auto match = id.globalMatch(QString::fromLatin1(socket->written)); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const QDateTime stamp = QDateTime::fromString(found.captured(1), QStringLiteral("yyyyMMddHHmmss"));
        QVERIFY(stamp.isValid());
        milliseconds << found.captured(2);
    }
    QCOMPARE(milliseconds.size(), 4);
    // Four readings 7 ms or more apart are not all on a whole second.
    QVERIFY2(milliseconds.count(QStringLiteral("000")) < 4, qPrintable(milliseconds.join(QLatin1Char(' '))));
    mail.Disconnect();
}

// A 600 MiB file made by resize without writing any data. The client must refuse it as too large
// before connecting.
void TestMailSession::oversizedAttachmentsOverflow()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("huge.adi"));
    QFile huge(path);
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.resize(qint64(600) * 1024 * 1024));  // sparse: takes no room
    huge.close();
    auto socket = std::make_shared<ScriptedMailSocket>();
    play(*socket, ServerScript());
    clsSendMail mail(socket);
    fill(mail);
    mail.setAttachment(path);
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures, QStringList{"Overflow: the attachments are too large for one mail.\r\n"});
    QVERIFY(socket->connectAttempts.isEmpty());
}

// Connect opens the session, and the two sends reuse it with no second connect and no QUIT. The
// socket is shared, so it outlives the mail object. After the block ends it must show a final QUIT
// and a closed state, which only the destructor can have caused.
void TestMailSession::destructionEndsAnOpenSession()
{
    auto socket = std::make_shared<ScriptedMailSocket>();
    play(*socket, ServerScript());
    {
        clsSendMail mail(socket);
        fill(mail);
        QVERIFY(mail.Connect());
        const Outcome first = run(mail);
        const Outcome second = run(mail);
        QCOMPARE(first.successes + second.successes, 2);
        QCOMPARE(socket->connectAttempts.size(), 1);
        QVERIFY(!socket->written.contains("QUIT"));
    }
    QVERIFY(socket->written.endsWith("QUIT\r\n"));
    QCOMPARE(socket->state(), int(MailSocket::Closed));
}

void TestMailSession::refusedConnectionIsReported()
{
    // A port nobody listens on: take one and let it go.
    QTcpServer probe;
    // Listening without a port lets the system pick a free one, which serverPort reports; closing
    // frees it again, so a connect there is refused.
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const int port = probe.serverPort();
    probe.close();
    // This test alone uses TcpMailSocket, so the failure comes from a real connection attempt.
    clsSendMail mail(std::make_shared<TcpMailSocket>());
    fill(mail);
    mail.setSMTPPort(port);
    mail.setConnectRetry(1);
    mail.setConnectTimeout(5);
    const Outcome outcome = run(mail);
    QCOMPARE(outcome.failures.size(), 1);
    QVERIFY2(outcome.failures.first().contains(QStringLiteral("refused"), Qt::CaseInsensitive),
             qPrintable(outcome.failures.first()));
}

// Creates a QCoreApplication without a GUI and runs every test slot; the moc include supplies the
// Q_OBJECT code for a class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestMailSession)
#include "TestMailSession.moc"
