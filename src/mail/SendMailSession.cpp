#include "clsSendMail.h"

#include "MailChecks.h"
#include "MailEncodings.h"
#include "TheirWords.h"
#include "Windows1252.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <cmath>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(SendMailSession)
};
} // namespace

namespace {

QString TimeoutText() { return Text::tr("Timeout occurred: The SMTP Host did not respond to the request"); }
QString InvalidPop3Host() { return Text::tr("Invalid or Missing POP3 Host Name"); }

QString pop3Refused()
{
    return Text::tr("The POP3 server did not accept the login (no \"+OK\" to the password), so the mail was not sent.");
}

// Longest server reply a report quotes.
constexpr int ReplyQuoteLimit = 500;
// A reply line or a multi-line reply beyond these is no SMTP reply at all.
constexpr int LineLimit = 64 * 1024;
constexpr int ReplyLineLimit = 200;

void processPending()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// A reply's code alone: the three digits of SMTP with an enhanced status code behind them
// ("535 5.7.8"), or POP3's "+OK" or "-ERR".
QString replyCode(const QString& reply)
{
    static const QRegularExpression code(
        QStringLiteral("^(\\d{3}(?:[ -][245]\\.\\d{1,3}\\.\\d{1,3}(?![\\w.]))?|[+-][A-Za-z]{2,3}(?![A-Za-z]))"));
    const QRegularExpressionMatch match = code.match(reply);
    return match.hasMatch() ? match.captured(1) : QString();
}

// What a text becomes where the credential could stand in it: a form may leave out what its
// alphabet cannot carry (a Latin-1 reading turns the euro sign into "?"), so those places match
// any one character.
QString formPattern(const QString& form, const QString& secret)
{
    QString pattern;
    for (qsizetype i = 0; i < form.size(); ++i) {
        const bool unmappable = form.at(i) == QLatin1Char('?') && (i >= secret.size() || secret.at(i) != QLatin1Char('?'));
        pattern += unmappable ? QStringLiteral(".") : QRegularExpression::escape(form.at(i));
    }
    return pattern;
}

// Every form of a credential this program can compute, in which a server could echo it.
QStringList credentialForms(const QString& secret)
{
    const QByteArray utf8 = secret.toUtf8();
    const QByteArray latin1 = secret.toLatin1();
    const QByteArray ansi = Windows1252::encode(secret);
    QStringList forms{secret, Windows1252::decode(utf8), QString::fromLatin1(utf8), QString::fromLatin1(latin1)};
    for (const QByteArray& bytes : {utf8, latin1, ansi}) {
        for (const auto options : {QByteArray::Base64Encoding, QByteArray::Base64UrlEncoding}) {
            forms << QString::fromLatin1(bytes.toBase64(options));
            forms << QString::fromLatin1(bytes.toBase64(options | QByteArray::OmitTrailingEquals));
        }
        forms << QString::fromLatin1(bytes.toHex());
        forms << QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(bytes)));
        forms << QString::fromLatin1(bytes.toPercentEncoding());
        // Quoted-printable: what is not printable ASCII, and "=" itself, as "=" and two hex digits.
        QString quoted;
        for (const char byte : bytes) {
            const auto u = static_cast<unsigned char>(byte);
            quoted += u >= 33 && u <= 126 && u != '=' ? QString(QLatin1Char(byte))
                                                     : QStringLiteral("=%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
        }
        forms << quoted;
    }
    forms.removeDuplicates();
    forms.removeAll(QString());
    return forms;
}

bool startsWith(const QString& text, const char* code)
{
    return text.startsWith(QLatin1String(code), Qt::CaseInsensitive);
}

} // namespace

void clsSendMail::connectSocket()
{
    if (!m_socket)
        return;
    MailSocket* socket = m_socket.get();
    connect(socket, &MailSocket::connected, this, [this] { m_isConnected = true; });
    connect(socket, &MailSocket::closed, this, [this] {
        const bool wasConnected = m_isConnected;
        m_isConnected = false;
        // A server that hangs up in the middle of a mail: say so now rather than at a timeout.
        if (!wasConnected || !m_sending || m_closing || m_hasFailed)
            return;
        if (!m_pop3Phase)
            failWith(Text::tr("The mail server closed the connection."));
        else if (!m_pop3LoggedIn)
            failWith(pop3Refused());
    });
    connect(socket, &MailSocket::dataArrival, this, [this] { onDataArrival(); });
    connect(socket, &MailSocket::error, this, [this](const QString& description) {
        if (m_closing)
            return;
        AddError(description);
        RaiseSendFailed();
    });
    connect(socket, &MailSocket::sendProgress, this,
            [this](qint64 sent, qint64 remaining) { onSendProgress(sent, remaining); });
    connect(socket, &MailSocket::encrypted, this, [this] {
        m_encrypted = true;
        if (m_pop3Phase && m_pop3Step == 11) {
            m_received.clear();
            sendCredentialLine(QStringLiteral("USER "), m_username);
            m_pop3Step = 1;
        }
    });
}

void clsSendMail::endSessionOnDestruction()
{
    if (!m_socket)
        return;
    if (m_socket->state() != MailSocket::Closed)
        CloseConnection();
    m_socket->disconnect(this);
}

bool clsSendMail::Connect()
{
    m_keepOpen = true;
    m_reported = false;
    m_userNameSent = m_passwordSent = false;
    m_aborted = false;
    m_quietClose = false;
    m_inData = false;
    m_sending = true;
    const bool connected = ConnectToHost();
    m_sending = false;
    if (!connected && !m_reported)
        failWith(Text::tr("The connection to the mail server could not be opened."));
    return connected;
}

void clsSendMail::Abort()
{
    if (!m_sending)
        return;
    m_aborted = m_reported = m_hasFailed = true;
    m_errors.clear();
    if (m_socket && m_socket->state() != MailSocket::Closed) {
        m_closing = true;
        m_socket->close();
        m_closing = false;
    }
}

void clsSendMail::Disconnect()
{
    m_keepOpen = false;
    CloseConnection();
}

bool clsSendMail::WaitForFlag(const bool& flag, int seconds, bool reportTimeout)
{
    if (seconds <= 0) {
        if (reportTimeout)
            TimeoutFailure();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    const qint64 limit = qint64(seconds) * 1000;
    for (;;) {
        if (flag)
            return true;
        // A failure first: time spent in its report (a message box left open) is no timeout.
        if (m_hasFailed || m_aborted)
            return false;
        if (clock.elapsed() >= limit || dataTimeUp()) {
            if (reportTimeout || dataTimeUp())
                TimeoutFailure();
            return false;
        }
        pumpOnce();
    }
}

void clsSendMail::pumpOnce()
{
    // Blocks until an event comes, the 10 ms tick at the latest.
    QTimer tick;
    tick.setSingleShot(true);
    tick.start(10);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void clsSendMail::RaiseSendFailed()
{
    // The line is stopped before anyone is told: a server that goes on sending while the
    // report is open would otherwise fill memory, and nothing it says matters any more.
    stopLine();
    m_hasFailed = true;
    // One failure, one report: what follows from it (a timeout, the hang-up) says nothing new.
    if (m_reported) {
        m_errors.clear();
        return;
    }
    QString text;
    for (const QString& error : m_errors)
        text += error + QStringLiteral("\r\n");
    m_reported = true;
    emit SendFailed(text);
    m_errors.clear();
}

void clsSendMail::stopLine()
{
    m_inData = false;
    m_awaited = Awaited::None;
    if (!m_socket || m_socket->state() == MailSocket::Closed)
        return;
    const bool wasClosing = m_closing;
    m_closing = true;
    emit Status(QStringLiteral("Closing Connection..."));
    // A QUIT on its way out, without waiting for the answer; none to a server that does not
    // speak SMTP at all.
    if (m_socket->state() == MailSocket::Connected && !m_quietClose && !m_pop3Phase)
        sendLine(QStringLiteral("QUIT"));
    m_socket->close();
    m_received.clear();
    m_replyLines.clear();
    m_closing = wasClosing;
}

QString clsSendMail::withoutCredentials(const QString& text) const
{
    qsizetype cut = -1;
    // Only what this session sent can come back: a user name stored while the login is off
    // is no secret a server could echo, and a reason that names the sender stays whole.
    const QString sent[] = {m_userNameSent ? m_username : QString(), m_passwordSent ? m_password : QString()};
    for (const QString& secret : sent) {
        if (secret.isEmpty())
            continue;
        for (const QString& form : credentialForms(secret)) {
            const QRegularExpression echo(formPattern(form, secret), QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch match = echo.match(text);
            if (match.hasMatch() && (cut < 0 || match.capturedStart() < cut))
                cut = match.capturedStart();
        }
    }
    if (cut < 0)
        return text;
    // A server echoing our command: the cut goes back to the command word.
    QString head = text.left(cut);
    static const QRegularExpression command(QStringLiteral("(USER|PASS|AUTH\\s+LOGIN)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = command.match(head);
    if (match.hasMatch())
        head.truncate(match.capturedStart());
    return head.trimmed() + QStringLiteral(" ...");
}

bool clsSendMail::answersCredential() const
{
    if (m_pop3Phase)
        return m_pop3Step == 1 || m_pop3Step == 2;
    return m_awaited == Awaited::Login && (m_userNameSent || m_passwordSent);
}

void clsSendMail::failWithReply(const QString& ours, const QString& reply)
{
    const QString& host = m_pop3Phase ? m_pop3Host : m_smtpHost;
    AddError(ours);
    // The answer to a user name or a password may hold either in any form at all, and no list
    // of forms is ever whole: it is shown by its code alone.
    if (answersCredential()) {
        AddError(Text::tr("The rest of the server's answer is not shown, since it answers the user name or the password."));
        if (const QString code = replyCode(reply); !code.isEmpty())
            AddError(EngineText(host, code));
        RaiseSendFailed();
        return;
    }
    // The credentials are cut from the whole reply, before it is shortened for the report.
    AddError(EngineText(host, PlainWords(withoutCredentials(reply), ReplyQuoteLimit)));
    RaiseSendFailed();
}

QString clsSendMail::refusalText(Awaited awaited, const QString& address)
{
    switch (awaited) {
    case Awaited::Greeting:
        return Text::tr("The mail server did not accept the connection.");
    case Awaited::Hello:
        return Text::tr("The mail server did not accept this program's greeting (HELO or EHLO).");
    case Awaited::StartTls:
        return Text::tr("The mail server did not start the encryption (STARTTLS).");
    case Awaited::Login:
        return Text::tr("The mail server did not accept the login.");
    case Awaited::Sender:
        return Text::tr("The mail server did not accept the sender address %1.").arg(address);
    case Awaited::Recipient:
        return Text::tr("The mail server did not accept the recipient %1.").arg(address);
    case Awaited::Data:
        return Text::tr("The mail server did not take the message (DATA).");
    case Awaited::Message:
        return Text::tr("The mail server did not accept the message.");
    case Awaited::None:
        break;
    }
    return Text::tr("The mail server sent a reply to no command of this program, so the mail was stopped.");
}

void clsSendMail::TimeoutFailure()
{
    failWith(TimeoutText());
}

void clsSendMail::failWith(const QString& text)
{
    AddError(text);
    RaiseSendFailed();
}

void clsSendMail::sendLine(const QString& line)
{
    sendBytes(Windows1252::encode(line) + "\r\n");
}

void clsSendMail::sendCredentialLine(const QString& command, const QString& value)
{
    (command.startsWith(QLatin1String("PASS")) ? m_passwordSent : m_userNameSent) = true;
    sendBytes(command.toLatin1() + value.toUtf8() + "\r\n");
}

void clsSendMail::sendBytes(const QByteArray& bytes)
{
    if (m_socket)
        m_socket->sendData(bytes);
}

bool clsSendMail::ConnectToHost()
{
    if (!m_socket) {
        failWith(Text::tr("The mail sender has no connection to send through."));
        return false;
    }
    if (m_socket->state() == MailSocket::Connected)
        return true;
    if (m_socket->state() != MailSocket::Closed) {
        m_closing = true;
        m_socket->close();
        m_closing = false;
        processPending();
    }
    if (m_usePopAuthentication && !pop3Phase())
        return false;
    return smtpPhase();
}

bool clsSendMail::connectAttempts()
{
    const bool implicitTls = !m_pop3Phase && ImplicitTls();
    for (int attempt = 0; attempt < m_connectRetry; ++attempt) {
        if (m_socket->state() == MailSocket::Connected) {
            m_isConnected = true;
            break;
        }
        m_isConnected = false;
        if (m_socket->state() == MailSocket::Closed)
            m_socket->connectToRemote(implicitTls);
        if (WaitForFlag(m_isConnected, m_connectTimeout, false))
            break;
        if (m_hasFailed)
            return false;
        if (m_socket->state() == MailSocket::Error) {
            m_closing = true;
            m_socket->close();
            m_closing = false;
        }
        processPending();
    }
    return true;
}

bool clsSendMail::pop3Phase()
{
    emit Status(QStringLiteral("Connecting to POP3 Server (") + m_pop3Host + QStringLiteral(")..."));
    m_hasFailed = false;
    m_isConnected = false;
    m_pop3Done = false;
    m_pop3LoggedIn = false;
    m_pop3Step = 0;
    m_received.clear();
    if (m_pop3Host.isEmpty()) {
        failWith(InvalidPop3Host());
        return false;
    }
    if (HoldsLineBreakOrNul(m_username) || HoldsLineBreakOrNul(m_password)) {
        failWith(Text::tr("The user name or the password holds a line break or a NUL character."));
        return false;
    }
    m_pop3Phase = true;
    m_socket->RemoteHost = m_pop3Host;
    m_socket->RemotePort = 110;
    bool loggedIn = false;
    if (connectAttempts() && m_isConnected && !m_hasFailed) {
        // Only the server's "+OK" to PASS counts; silence or a time-out is no login.
        loggedIn = WaitForFlag(m_pop3LoggedIn, m_connectTimeout, false);
        if (loggedIn)
            WaitForFlag(m_pop3Done, 2, false);
    }
    m_closing = true;
    m_socket->close();
    m_closing = false;
    processPending();
    m_pop3Phase = false;
    if (!loggedIn || m_hasFailed) {
        if (!m_reported)
            failWith(pop3Refused());
        return false;
    }
    emit Status(QStringLiteral("POP3 Authentication Successful..."));
    return true;
}

bool clsSendMail::smtpPhase()
{
    if (m_aborted)
        return false;
    m_replyOk = m_dataReady = m_loginOffered = m_loginAccepted = m_hasFailed = m_isConnected = false;
    m_tlsOffered = m_encrypted = m_tlsPending = false;
    m_loginPromptsLeft = 0;
    m_awaited = Awaited::None;
    m_received.clear();
    m_replyLines.clear();
    if (m_socket->state() != MailSocket::Closed) {
        m_closing = true;
        m_socket->close();
        m_closing = false;
        processPending();
    }
    m_socket->RemoteHost = m_smtpHost;
    m_socket->RemotePort = m_smtpPort;
    processPending();
    emit Status(QStringLiteral("Connecting to SMTP Server (") + m_smtpHost + QStringLiteral(")..."));
    m_awaited = Awaited::Greeting;
    if (!connectAttempts())
        return false;
    processPending();
    const bool greeted = WaitForFlag(m_replyOk, m_connectTimeout, false);
    if (!(m_socket->state() == MailSocket::Connected && m_isConnected && greeted && !m_hasFailed)) {
        TimeoutFailure();
        return false;
    }
    emit Status(QStringLiteral("Initializing Communications..."));
    m_replyOk = false;
    const qsizetype at = m_from.indexOf(QLatin1Char('@'));
    const QString domain = at >= 0 ? m_from.mid(at + 1) : m_from;
    m_awaited = Awaited::Hello;
    sendLine((m_useAuthentication ? QStringLiteral("EHLO ") : QStringLiteral("HELO ")) + domain);
    if (!WaitForFlag(m_replyOk, m_connectTimeout, true))
        return false;
    if (!m_useAuthentication)
        return true;

    // A login goes only over an encrypted line, or to this machine itself.
    if (!m_socket->isEncrypted() && m_tlsOffered) {
        if (!startTls())
            return false;
        m_replyOk = m_loginOffered = false;
        m_awaited = Awaited::Hello;
        sendLine(QStringLiteral("EHLO ") + domain);
        if (!WaitForFlag(m_replyOk, m_connectTimeout, true))
            return false;
    }
    if (!WaitForFlag(m_loginOffered, 5, false)) {
        if (m_hasFailed)
            return false;
        emit Status(QStringLiteral("Login Not Supported by Host, Continuing..."));
        return true;
    }
    if (!m_socket->isEncrypted() && !loginAllowedInClear()) {
        failWith(Text::tr("The mail server offers no encryption (STARTTLS), so the login was not sent."));
        return false;
    }
    if (HoldsLineBreakOrNul(m_username) || HoldsLineBreakOrNul(m_password)) {
        failWith(Text::tr("The user name or the password holds a line break or a NUL character."));
        return false;
    }
    emit Status(QStringLiteral("Sending Login Authentication..."));
    // Upper case: some servers match the mechanism name exactly.
    m_loginPromptsLeft = 2;
    // Only the answer to this AUTH counts as the login's.
    m_loginAccepted = false;
    m_awaited = Awaited::Login;
    sendLine(QStringLiteral("AUTH LOGIN"));
    const bool accepted = WaitForFlag(m_loginAccepted, 5, false);
    m_loginPromptsLeft = 0;
    if (accepted) {
        emit Status(QStringLiteral("Host Login OK!"));
        return !m_hasFailed;
    }
    emit Status(QStringLiteral("Host Login Failed!"));
    if (!m_hasFailed)
        failWith(Text::tr("Host Login Failed!"));
    m_hasFailed = true;
    return false;
}

bool clsSendMail::startTls()
{
    m_replyOk = false;
    // From the answer to STARTTLS to the end of the handshake nothing read counts: a reply
    // sent in clear behind the "220" could claim a login the encrypted line never made.
    m_tlsPending = true;
    m_awaited = Awaited::StartTls;
    sendLine(QStringLiteral("STARTTLS"));
    const bool ready = WaitForFlag(m_replyOk, m_connectTimeout, true);
    if (!ready) {
        m_tlsPending = false;
        return false;
    }
    m_received.clear();
    m_replyLines.clear();
    m_socket->getData();
    m_encrypted = false;
    m_socket->startTls();
    const bool encrypted = WaitForFlag(m_encrypted, m_connectTimeout, true);
    m_tlsPending = false;
    // What the server said before, it says again over the encrypted line (the new EHLO).
    m_replyOk = m_dataReady = m_loginOffered = m_loginAccepted = m_tlsOffered = false;
    return encrypted;
}

bool clsSendMail::loginAllowedInClear() const
{
    // The address the socket reached, not a second look-up of the name, which may differ.
    return IsThisMachine(m_socket->peerAddress());
}

bool clsSendMail::IsThisMachine(const QHostAddress& address)
{
    bool isIPv4 = false;  // IPv4-mapped IPv6 addresses count as IPv4
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    if (isIPv4)
        return (ipv4 >> 24) == 127;
    return address == QHostAddress(QHostAddress::LocalHostIPv6);
}

void clsSendMail::CloseConnection()
{
    if (m_closing || !m_socket)
        return;
    m_closing = true;
    if (m_socket->state() != MailSocket::Closed)
        emit Status(QStringLiteral("Closing Connection..."));
    if (m_socket->state() == MailSocket::Connected) {
        m_replyOk = false;
        sendLine(QStringLiteral("QUIT"));
        WaitForFlag(m_replyOk, 2, false);
    }
    m_socket->close();
    processPending();
    m_closing = false;
}

void clsSendMail::onDataArrival()
{
    const QByteArray data = m_socket->getData();
    if (m_socket->state() != MailSocket::Connected)
        return;
    // After a reported failure only the answer to QUIT still matters.
    if (m_reported && !m_closing) {
        m_received.clear();
        m_replyLines.clear();
        return;
    }
    // Between the answer to STARTTLS and the end of the handshake nothing may be read as a reply.
    if (m_tlsPending && m_replyOk && !m_pop3Phase)
        return;
    m_received += data;
    // One reply at a time, line by line, whatever pieces the network delivers.
    for (;;) {
        qsizetype end = m_received.indexOf('\n');
        QByteArray line;
        if (end < 0) {
            if (m_received.size() <= LineLimit)
                return;
            line = m_received;
            m_received.clear();
        } else {
            line = m_received.left(end);
            m_received.remove(0, end + 1);
        }
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = Windows1252::decode(line);
        if (m_pop3Phase) {
            dispatchPop3Reply(text + QStringLiteral("\r\n"));
        } else if (!m_closing && (startsWith(text, "+OK") || startsWith(text, "-ER"))) {
            // A POP3 reply on the SMTP line: whatever answers there is no SMTP server.
            m_quietClose = true;
            failWithReply(Text::tr("The mail server answered with a POP3 reply, so the mail was stopped."), text);
            return;
        } else {
            m_replyLines << text;
            const bool continued = text.size() >= 4 && text.at(3) == QLatin1Char('-') && text.at(0).isDigit()
                && text.at(1).isDigit() && text.at(2).isDigit();
            if (continued && m_replyLines.size() < ReplyLineLimit)
                continue;
            const QString reply = m_replyLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
            m_replyLines.clear();
            dispatchSmtpReply(reply);
            // The answer to STARTTLS: whatever came with it in clear is dropped unread.
            if (m_tlsPending && m_replyOk) {
                m_received.clear();
                return;
            }
        }
        if (m_hasFailed || m_socket->state() != MailSocket::Connected)
            return;
    }
}

void clsSendMail::answerLoginPrompt(const QString& reply)
{
    // Only the two prompts that follow our own AUTH LOGIN are answered; a prompt anywhere else
    // is a server fishing for the credentials.
    if (m_loginPromptsLeft == 0) {
        failWith(Text::tr("The mail server asked for a login where this program had not offered one, "
                         "so the mail was stopped and no user name or password was sent."));
        return;
    }
    --m_loginPromptsLeft;
    QString encoded = reply.mid(3);
    encoded.remove(QStringLiteral("\r\n"));
    while (encoded.startsWith(QLatin1Char(' ')))
        encoded.remove(0, 1);
    while (encoded.endsWith(QLatin1Char(' ')))
        encoded.chop(1);
    // The prompt says which credential it wants; one that names neither (or is no base64)
    // cancels the exchange rather than have a credential guessed.
    // Blanks inside do not count: some servers ask for the "User Name".
    const QString prompt = DecodeBase64String(encoded).remove(QLatin1Char(' '));
    QString answer = QStringLiteral("\r\n*\r\n");
    if (prompt.contains(QLatin1String("username"), Qt::CaseInsensitive)) {
        answer = Base64EncodeString(m_username);
        m_userNameSent = m_userNameSent || !answer.isEmpty();
    } else if (prompt.contains(QLatin1String("password"), Qt::CaseInsensitive)) {
        answer = Base64EncodeString(m_password);
        m_passwordSent = m_passwordSent || !answer.isEmpty();
    }
    // An empty credential gives an empty answer: nothing is sent.
    if (!answer.isEmpty())
        sendBytes(answer.toLatin1());
}

void clsSendMail::dispatchSmtpReply(const QString& reply)
{
    if (m_closing) {
        // Whatever a server says to QUIT, the connection closes anyway.
        m_replyOk = m_replyOk || startsWith(reply, "220") || startsWith(reply, "221") || startsWith(reply, "250")
            || startsWith(reply, "251") || startsWith(reply, "+OK");
        return;
    }
    const Awaited awaited = m_awaited;
    const bool informational = startsWith(reply, "211") || startsWith(reply, "214");
    const bool positive = startsWith(reply, "220") || startsWith(reply, "221") || startsWith(reply, "250")
        || startsWith(reply, "251") || startsWith(reply, "235") || startsWith(reply, "334") || startsWith(reply, "354");
    if (informational)
        return;
    if (awaited == Awaited::None) {
        // A second answer to one command, or one sent ahead of ours: it answers nothing, and
        // taken as the next command's answer it would shift every reply after it.
        failWithReply(refusalText(Awaited::None, {}), reply);
        return;
    }
    if (!positive) {
        failWithReply(refusalText(awaited, m_awaitedAddress), reply);
        return;
    }
    if (startsWith(reply, "334")) {
        answerLoginPrompt(reply);
        return;
    }
    // A reply code answers its own command only: "235" the login, "354" DATA.
    const bool fits = startsWith(reply, "235") ? awaited == Awaited::Login
        : startsWith(reply, "354")             ? awaited == Awaited::Data
                                               : awaited != Awaited::Login && awaited != Awaited::Data;
    if (!fits) {
        failWithReply(refusalText(awaited, m_awaitedAddress), reply);
        return;
    }
    m_awaited = Awaited::None;
    if (startsWith(reply, "235")) {
        m_loginAccepted = true;
    } else if (startsWith(reply, "354")) {
        m_dataReady = true;
    } else {
        m_replyOk = true;
        if (startsWith(reply, "250")) {
            if (reply.contains(QLatin1String("auth"), Qt::CaseInsensitive)
                && reply.contains(QLatin1String("login"), Qt::CaseInsensitive))
                m_loginOffered = true;
            for (const QString& line : reply.split(QStringLiteral("\r\n"))) {
                if (line.mid(4).trimmed().compare(QLatin1String("STARTTLS"), Qt::CaseInsensitive) == 0)
                    m_tlsOffered = true;
            }
        }
    }
}

void clsSendMail::dispatchPop3Reply(const QString& reply)
{
    if (m_closing) {
        m_replyOk = m_replyOk || startsWith(reply, "+OK");
        return;
    }
    if (m_pop3LoggedIn) {
        // Whatever the answer to QUIT, the login has been made.
        m_pop3Done = true;
        return;
    }
    if (startsWith(reply, "-ER")) {
        const bool tlsRefused = m_pop3Step == 10;
        // A server without STLS may still take a login on this machine itself.
        if (tlsRefused && loginAllowedInClear()) {
            sendCredentialLine(QStringLiteral("USER "), m_username);
            m_pop3Step = 1;
            return;
        }
        m_pop3Done = false;
        // The step still says which command the refusal answers.
        failWithReply(tlsRefused ? Text::tr("The POP3 server offers no encryption (STLS), so the login was not sent.")
                                 : pop3Refused(),
                      reply);
        m_pop3Step = 0;
        return;
    }
    if (!startsWith(reply, "+OK")) {
        failWithReply(pop3Refused(), reply);
        return;
    }
    switch (m_pop3Step) {
    case 0:
        sendLine(QStringLiteral("STLS"));
        m_pop3Step = 10;
        break;
    case 10:
        m_pop3Step = 11;
        m_socket->startTls();
        break;
    case 1:
        sendCredentialLine(QStringLiteral("PASS "), m_password);
        m_pop3Step = 2;
        break;
    case 2:
        m_pop3LoggedIn = true;
        sendLine(QStringLiteral("QUIT"));
        m_pop3Step = 3;
        break;
    default:
        break;
    }
}

void clsSendMail::onSendProgress(qint64 sent, qint64 remaining)
{
    m_bytesSent += sent;
    m_progressSeen = true;
    int percent = 0;
    if (m_messageSize > 0) {
        const float ratio = float(m_bytesSent) / float(m_messageSize);
        percent = int(std::min(100.0, std::nearbyint(double(ratio) * 100.0)));
    }
    if (percent != m_lastPercent) {
        m_lastPercent = percent;
        if (m_socket->state() == MailSocket::Connected)
            emit Progress(percent);
    }
    m_bytesQueued = remaining;
}
