/*
 * End-to-end tests that drive clsSendMail over TcpMailSocket against real servers on loopback and
 * then check what arrived. SmtpTestServer records each message and exposes its envelope and a
 * parsed view, so the tests compare subject, addresses, body, charset and attachment bytes rather
 * than raw protocol text. initTestCase creates a self-signed certificate once for the TLS tests,
 * and each of those tests trusts it only for one send, through TcpMailSocket's static list of
 * extra certificates. RudeServer runs a scripted misbehaving server for the error paths, and
 * peakResident and resetPeakResident measure memory growth through Linux /proc files. Every test
 * reads its results right after Send returns, so the tests expect Send's signals to arrive during
 * that call.
 */
#include "SmtpTestServer.h"
#include "clsSendMail.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>

// Mails to a real SMTP server on loopback, read back with Python's email module.
class TestMailDelivery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void deliversSubjectAddressesAndAttachment();
    void uuencodedAttachment();
    void startTlsAndLogin();
    void implicitTlsAndLogin();
    void untrustedCertificateFails();
    void textOutsideTheCodePageGoesAsUtf8();
    void windows1252BodyIsLabelledSo();
    void longUtf8LinesAreCutInBytes();
    void floodAfterAnErrorStaysBounded();
    void serverThatStopsReadingDuringData();

private:
    // Writes the bytes into the temporary folder under the given name and returns the full path,
    // for use as an attachment.
    QString writeFile(const QString& name, const QByteArray& bytes);
    // Holds the generated certificate and every attachment, and is removed together with the test
    // object.
    QTemporaryDir m_folder;
    // Paths of the certificate and its unencrypted key, filled in by initTestCase.
    QString m_cert, m_key;
};

namespace {

// Collects what one send reported: every SendFailed text in order, and the number of SendSuccesful
// signals.
struct Outcome {
    QStringList failures;
    int successes = 0;
};

// The connections target a local receiver object, so they are dropped when it is destroyed at
// return. Without that, the lambdas, which capture the local outcome by reference, would outlive
// it if mail emitted again later.
Outcome send(clsSendMail& mail)
{
    Outcome outcome;
    QObject receiver;
    QObject::connect(&mail, &clsSendMail::SendFailed, &receiver, [&](const QString& t) { outcome.failures << t; });
    QObject::connect(&mail, &clsSendMail::SendSuccesful, &receiver, [&] { ++outcome.successes; });
    mail.Send();
    return outcome;
}

// An ADIF log as a station writes it, with the lines SMTP treats specially and bytes above 127.
QByteArray adifLog()
{
    QByteArray log = "This file is created from ZOL program by Varrow <adif_ver:4>1.00\r\n<EOH>\r\n";
    for (int i = 0; i < 300; ++i)
        log += "<QSO_DATE:8>20240101<CALL:6>IK2ABC<COMMENT:6>LB0001<NAME:5>Citt\xe0<EOR>\r\n\r\n";
    // A line holding only a dot would end the DATA phase unless it is stuffed. The line that
    // already starts with two dots checks that stuffing adds one more dot rather than none.
    log += ".\r\n..leading dots\r\n\r\n.\r\n";
    return log;
}

// The misbehaving server of rude-server.py, stopped with the test.
class RudeServer {
public:
    explicit RudeServer(const QStringList& options)
    {
        // Runs the script through python3 at a fixed path, with the source directory taken from
        // the KESTRELOG_SOURCE_DIR macro. stderr is forwarded so the script's own errors appear in
        // the test log.
        process.setProgram(QStringLiteral("/usr/bin/python3"));
        process.setArguments(QStringList{QStringLiteral(KESTRELOG_SOURCE_DIR "/tests/mail/rude-server.py")} + options);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
        process.waitForStarted(10000);
        // The script announces its listening port in a first line of the form "PORT n". If that
        // line does not arrive within 10 s, port stays 0, which each test checks.
        const QByteArray line = nextLine(10000);
        if (line.startsWith("PORT "))
            port = line.mid(5).toInt();
    }
    ~RudeServer()
    {
        // Closing stdin gives the script end of input. A script still running after 5 s is killed,
        // and the last wait reaps it.
        process.closeWriteChannel();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(2000);
    }
    QByteArray nextLine(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        // Polls in 50 ms slices until a whole line is buffered, the script exits, or ms elapses.
        // The result is trimmed and may be empty, or only part of a line, on timeout.
        while (!process.canReadLine() && process.state() == QProcess::Running && clock.elapsed() < ms)
            process.waitForReadyRead(50);
        return process.readLine().trimmed();
    }
    QProcess process;
    int port = 0;
};

// The largest resident size of this process since the last reset, in bytes.
qint64 peakResident()
{
    // VmHWM is reported in kB: "VmHWM:   51200 kB" gives 51200 * 1024 = 52428800 bytes. -1 means
    // the field was not found, which the flood test rejects.
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

void resetPeakResident()
{
    // On Linux, writing 5 to clear_refs resets the peak resident size to the current size, so a
    // later reading counts only growth from this point. If the file cannot be opened, nothing is
    // reset.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace

void TestMailDelivery::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_cert = m_folder.filePath(QStringLiteral("cert.pem"));
    m_key = m_folder.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=localhost",
                   "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout", m_key, "-out", m_cert});
    QVERIFY(openssl.waitForFinished(30000));
    QCOMPARE(openssl.exitCode(), 0);
}

QString TestMailDelivery::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = m_folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

void TestMailDelivery::deliversSubjectAddressesAndAttachment()
{
    SmtpTestServer server;
    QVERIFY(server.port() > 0);
    const QByteArray log = adifLog();
    const QString path = writeFile(QStringLiteral("N0CALL_ZOLH.ADI"), log);

    // Plain TCP with no TLS and no login. The server picks its own port, which is read back
    // through server.port().
    clsSendMail mail(std::make_shared<TcpMailSocket>());
    mail.setSMTPHost(QStringLiteral("127.0.0.1"));
    mail.setSMTPPort(server.port());
    mail.setFrom(QStringLiteral("n0call@example.it"));
    mail.setFromDisplayName(QStringLiteral("N0CALL"));
    mail.setRecipient(QStringLiteral("manager@example.it"));
    mail.setRecipientDisplayName(QStringLiteral("ZOL Award Manager"));
    mail.setSubject(QStringLiteral("ZOL Adif Log File of N0CALL"));
    mail.setAttachment(path);
    mail.setMessage(QStringLiteral("73 from Città\n.\nend"));
    const Outcome outcome = send(mail);
    QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(QString())));
    QCOMPARE(outcome.successes, 1);
    // The server may record the message a moment after the client finishes, so QTRY_VERIFY keeps
    // processing events until the message appears.
    QTRY_VERIFY(server.hasMessage(1));

    const QJsonObject envelope = server.envelope(1);
    QCOMPARE(envelope["from"].toString(), QStringLiteral("n0call@example.it"));
    QCOMPARE(envelope["to"].toArray().first().toString(), QStringLiteral("manager@example.it"));
    const QJsonObject message = server.parsed(1);
    QCOMPARE(message["subject"].toString(), QStringLiteral("ZOL Adif Log File of N0CALL"));
    QCOMPARE(message["from"].toString(), QStringLiteral("N0CALL <n0call@example.it>"));
    QCOMPARE(message["to"].toString(), QStringLiteral("ZOL Award Manager <manager@example.it>"));
    // The body's \n breaks arrive as CRLF with a final CRLF added. The lone "." line survives,
    // which shows it was stuffed on sending and unstuffed by the server.
    QCOMPARE(message["body"].toString(), QStringLiteral("73 from Città\r\n.\r\nend\r\n"));
    const QJsonArray attachments = message["attachments"].toArray();
    QCOMPARE(attachments.size(), 1);
    QCOMPARE(attachments[0].toObject()["name"].toString(), QStringLiteral("N0CALL_ZOLH.ADI"));
    // Comparing the hex of the whole file checks that every byte came through unchanged, including
    // the bytes above 127 and the dot lines of adifLog.
    QCOMPARE(attachments[0].toObject()["hex"].toString().toLatin1(), log.toHex());
}

void TestMailDelivery::uuencodedAttachment()
{
    SmtpTestServer server;
    // 45 bytes a line; a last line of 14 bytes starts with "." and must be stuffed.
    QByteArray bytes;
    // Makes 149 bytes of i * 7 wrapped into a char: three full 45-byte uuencode lines and a last
    // line of 14 bytes, whose length character is 32 + 14 = 46, the dot.
    for (int i = 0; i < 45 * 3 + 14; ++i)
        bytes += char(i * 7);
    const QString path = writeFile(QStringLiteral("log.bin"), bytes);
    clsSendMail mail(std::make_shared<TcpMailSocket>());
    mail.setSMTPHost(QStringLiteral("localhost"));
    mail.setSMTPPort(server.port());
    mail.setFrom(QStringLiteral("n0call@example.it"));
    mail.setRecipient(QStringLiteral("manager@example.it"));
    mail.setSubject(QStringLiteral("uu"));
    // Encode type 1 is expected to produce a single-part message that carries the file as a
    // uuencoded block, checked below through the "uu" entry.
    mail.setEncodeType(1);
    mail.setAttachment(path);
    const Outcome outcome = send(mail);
    QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(QString())));
    QTRY_VERIFY(server.hasMessage(1));
    const QJsonObject message = server.parsed(1);
    QVERIFY(!message["multipart"].toBool());
    QCOMPARE(message["uu"].toObject()["name"].toString(), QStringLiteral("log.bin"));
    QCOMPARE(message["uu"].toObject()["hex"].toString().toLatin1(), bytes.toHex());
}

void TestMailDelivery::startTlsAndLogin()
{
    // aiosmtpd reads the login as UTF-8 and refuses anything else: "€" as byte 0x80 fails.
    const QString password = QStringLiteral("pä55 wörd €");
    SmtpTestServer server({"--cert", m_cert, "--key", m_key, "--auth", "n0call:" + password});
    // The self-signed certificate is trusted only for this send. The trust is cleared right after
    // Send and before any check can end the test, so a failing check cannot leave it trusted for
    // untrustedCertificateFails.
    TcpMailSocket::setExtraTrustedCertificates(QSslCertificate::fromPath(m_cert));
    clsSendMail mail(std::make_shared<TcpMailSocket>());
    mail.setSMTPHost(QStringLiteral("localhost"));
    mail.setSMTPPort(server.port());
    mail.setUseAuthentication(true);
    mail.setUsername(QStringLiteral("n0call"));
    mail.setPassword(password);
    mail.setFrom(QStringLiteral("n0call@example.it"));
    mail.setRecipient(QStringLiteral("manager@example.it"));
    mail.setSubject(QStringLiteral("over TLS"));
    mail.setAttachment(writeFile(QStringLiteral("small.adi"), "<EOH>\r\n"));
    const Outcome outcome = send(mail);
    TcpMailSocket::setExtraTrustedCertificates({});
    QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(QString())));
    QTRY_VERIFY(server.hasMessage(1));
    // "tls" confirms the session was encrypted when the message arrived, and "login" names the
    // account that authenticated.
    QVERIFY(server.envelope(1)["tls"].toBool());
    QCOMPARE(server.envelope(1)["login"].toString(), QStringLiteral("n0call"));
    QCOMPARE(server.parsed(1)["attachments"].toArray()[0].toObject()["hex"].toString().toLatin1(), QByteArray("<EOH>\r\n").toHex());
}

void TestMailDelivery::implicitTlsAndLogin()
{
    // The port-465 way on whatever port the server got: encrypted before the greeting.
    SmtpTestServer server({"--implicit", "--cert", m_cert, "--key", m_key, "--auth", "n0call:s3cret"});
    QVERIFY(server.port() > 0);
    TcpMailSocket::setExtraTrustedCertificates(QSslCertificate::fromPath(m_cert));
    clsSendMail mail(std::make_shared<TcpMailSocket>());
    mail.setSMTPHost(QStringLiteral("localhost"));
    mail.setSMTPPort(server.port());
    // Implicit TLS is off by default. When it is on, the client must start TLS before it reads the
    // greeting, since this server starts encrypted.
    QVERIFY(!mail.ImplicitTls());
    mail.setImplicitTls(true);
    mail.setConnectTimeout(10);
    mail.setUseAuthentication(true);
    mail.setUsername(QStringLiteral("n0call"));
    mail.setPassword(QStringLiteral("s3cret"));
    mail.setFrom(QStringLiteral("n0call@example.it"));
    mail.setRecipient(QStringLiteral("manager@example.it"));
    mail.setSubject(QStringLiteral("SMTPS"));
    const QByteArray log = adifLog();
    mail.setAttachment(writeFile(QStringLiteral("N0CALL_ZOLH.ADI"), log));
    QStringList statuses;
    // Status texts are collected to confirm that the login step was reported.
    connect(&mail, &clsSendMail::Status, this, [&](const QString& status) { statuses << status; });
    const Outcome outcome = send(mail);
    TcpMailSocket::setExtraTrustedCertificates({});
    QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(QString())));
    QCOMPARE(outcome.successes, 1);
    QVERIFY(statuses.contains(QStringLiteral("Host Login OK!")));
    QTRY_VERIFY(server.hasMessage(1));
    QVERIFY(server.envelope(1)["tls"].toBool());
    QCOMPARE(server.envelope(1)["login"].toString(), QStringLiteral("n0call"));
    // The full adifLog travels here, so its dot lines and bytes above 127 must also survive the
    // encrypted session.
    QCOMPARE(server.parsed(1)["attachments"].toArray()[0].toObject()["hex"].toString().toLatin1(), log.toHex());
}

void TestMailDelivery::untrustedCertificateFails()
{
    // The same kind of TLS server as in startTlsAndLogin, but without the extra trust, so the
    // client cannot verify the self-signed certificate.
    SmtpTestServer server({"--cert", m_cert, "--key", m_key, "--auth", "n0call:secret"});
    clsSendMail mail(std::make_shared<TcpMailSocket>());
    mail.setSMTPHost(QStringLiteral("localhost"));
    mail.setSMTPPort(server.port());
    mail.setConnectTimeout(10);
    mail.setUseAuthentication(true);
    mail.setUsername(QStringLiteral("n0call"));
    mail.setPassword(QStringLiteral("secret"));
    mail.setFrom(QStringLiteral("n0call@example.it"));
    mail.setRecipient(QStringLiteral("manager@example.it"));
    const Outcome outcome = send(mail);
    QCOMPARE(outcome.successes, 0);
    // Exactly one failure is reported, its text must not reveal the password, and the server
    // stores no message.
    QCOMPARE(outcome.failures.size(), 1);
    QVERIFY(!outcome.failures.first().contains(QStringLiteral("secret")));
    QCOMPARE(server.messageCount(), 0);
}

void TestMailDelivery::textOutsideTheCodePageGoesAsUtf8()
{
    // Greek, CJK and emoji, which Windows-1252 lacks, beside "€" and "à", which it has.
    const QString subject = QStringLiteral("Καλημέρα from 日本 🎉 at 5 € in Città, a subject long enough for several words");
    const QString body = QStringLiteral("73 de Ωμέγα 🎉\n日本語のメール\nCittà, 5 €");
    SmtpTestServer server;
    QVERIFY(server.port() > 0);
    clsSendMail mail(std::make_shared<TcpMailSocket>());
    mail.setSMTPHost(QStringLiteral("127.0.0.1"));
    mail.setSMTPPort(server.port());
    mail.setFrom(QStringLiteral("sv1abc@example.it"));
    mail.setFromDisplayName(QStringLiteral("Γιώργος SV1ABC"));
    mail.setRecipient(QStringLiteral("manager@example.it"));
    mail.setSubject(subject);
    mail.setMessage(body);
    mail.setAttachment(writeFile(QStringLiteral("small.adi"), "<EOH>\r\n"));
    const Outcome outcome = send(mail);
    QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(QString())));
    QTRY_VERIFY(server.hasMessage(1));
    const QJsonObject message = server.parsed(1);
    // The subject and the display name must decode back to the same Unicode text, which
    // Windows-1252 alone could not carry.
    QCOMPARE(message["subject"].toString(), subject);
    QCOMPARE(message["from"].toString(), QStringLiteral("Γιώργος SV1ABC <sv1abc@example.it>"));
    QCOMPARE(message["body"].toString(), QStringLiteral("73 de Ωμέγα 🎉\r\n日本語のメール\r\nCittà, 5 €\r\n"));
}

// A body that Windows-1252 holds goes as its bytes and says so: a strict reader gets back the
// characters that ISO 8859-1 has no letters for.
void TestMailDelivery::windows1252BodyIsLabelledSo()
{
    const QString body = QStringLiteral("73 de Città: € „ “ ” – … ™ œ Š");
    SmtpTestServer server;
    QVERIFY(server.port() > 0);
    clsSendMail mail(std::make_shared<TcpMailSocket>());
    mail.setSMTPHost(QStringLiteral("127.0.0.1"));
    mail.setSMTPPort(server.port());
    mail.setFrom(QStringLiteral("n0call@example.it"));
    mail.setRecipient(QStringLiteral("manager@example.it"));
    mail.setSubject(QStringLiteral("cp1252"));
    mail.setMessage(body);
    // Utf8Body is expected to be false because every character of this body exists in
    // Windows-1252.
    QVERIFY(!mail.Utf8Body());
    const Outcome outcome = send(mail);
    QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(QString())));
    QTRY_VERIFY(server.hasMessage(1));
    const QJsonObject message = server.parsed(1);
    // The label must be windows-1252, since a reader that took the bytes as ISO 8859-1 would
    // decode € and the typographic quotes wrongly.
    QCOMPARE(message["charset"].toString(), QStringLiteral("windows-1252"));
    QCOMPARE(message["body"].toString(), body + QStringLiteral("\r\n"));
}

// Paragraphs of Japanese and Greek, longer in UTF-8 bytes than a line may be: a server that
// holds lines to 998 bytes (aiosmtpd answers "500 Line too long") takes the mail, and the
// text arrives whole, cut only between characters.
void TestMailDelivery::longUtf8LinesAreCutInBytes()
{
    // "καλημέρα " is 9 characters and 17 UTF-8 bytes. 623 characters make 69 repeats plus "κα": 69
    // * 17 + 4 = 1177 bytes, beyond the 998-byte limit.
    QString greek;
    while (greek.size() < 623)
        greek += QStringLiteral("καλημέρα ");
    greek.truncate(623);
    // 406 copies of U+65E5 at three UTF-8 bytes each make 1218 bytes on one line.
    const QString japanese = QString(406, QChar(0x65E5));
    SmtpTestServer server;
    QVERIFY(server.port() > 0);
    clsSendMail mail(std::make_shared<TcpMailSocket>());
    mail.setSMTPHost(QStringLiteral("127.0.0.1"));
    mail.setSMTPPort(server.port());
    mail.setFrom(QStringLiteral("n0call@example.it"));
    mail.setRecipient(QStringLiteral("manager@example.it"));
    mail.setSubject(QStringLiteral("long lines"));
    mail.setMessage(japanese + QLatin1Char('\n') + greek);
    // Utf8Body must be true, since neither script exists in Windows-1252.
    QVERIFY(mail.Utf8Body());
    const Outcome outcome = send(mail);
    QVERIFY2(outcome.failures.isEmpty(), qPrintable(outcome.failures.join(QString())));
    QTRY_VERIFY(server.hasMessage(1));
    const QJsonObject message = server.parsed(1);
    QCOMPARE(message["charset"].toString(), QStringLiteral("utf-8"));
    const QStringList lines = message["body"].toString().split(QStringLiteral("\r\n"));
    // At least two pieces for each long line, plus the empty string after the final CRLF, give
    // five.
    QVERIFY(lines.size() >= 5);
    QString japaneseBack, greekBack;
    for (const QString& line : lines) {
        QVERIFY2(line.toUtf8().size() <= 998, qPrintable(QString::number(line.toUtf8().size())));
        (line.startsWith(QChar(0x65E5)) ? japaneseBack : greekBack) += line;
    }
    QCOMPARE(japaneseBack, japanese);
    QCOMPARE(greekBack, greek);
}

void TestMailDelivery::floodAfterAnErrorStaysBounded()
{
    // The server refuses, then sends without end while the report is open, as a message box
    // keeps it open: the line is already closed, so the server stops and memory stays put.
    RudeServer server({QStringLiteral("--flood")});
    QVERIFY(server.port > 0);
    clsSendMail mail(std::make_shared<TcpMailSocket>());
    mail.setSMTPHost(QStringLiteral("127.0.0.1"));
    mail.setSMTPPort(server.port);
    mail.setFrom(QStringLiteral("n0call@example.it"));
    mail.setRecipient(QStringLiteral("manager@example.it"));
    mail.setConnectTimeout(10);
    // The peak is reset and read just before sending, so growth is measured from here and not from
    // earlier tests.
    resetPeakResident();
    const qint64 before = peakResident();
    QVERIFY(before > 0);
    QStringList failures;
    QByteArray serverEnd;
    connect(&mail, &clsSendMail::SendFailed, this, [&](const QString& text) {
        failures << text;
        // What a modal box does: an event loop of its own, here until the server has stopped.
        QElapsedTimer open;
        open.start();
        // Processes events for up to 60 s while reading the server's stdout, and stops as soon as
        // the server prints a line.
        while (serverEnd.isEmpty() && open.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (server.process.canReadLine())
                serverEnd = server.process.readLine().trimmed();
            else
                server.process.waitForReadyRead(20);
        }
    });
    mail.Send();
    // The failure text carries the server's reply after a CRLF, naming the host it came from.
    QVERIFY2(!failures.isEmpty() && failures.first().contains(QStringLiteral("\r\n127.0.0.1 reports: 554 go away")),
             qPrintable(failures.join(QString())));
    QVERIFY2(serverEnd.startsWith("STOPPED"), serverEnd.constData());
    const qint64 growth = peakResident() - before;
    qInfo("peak resident growth while the report was open: %lld KB", growth / 1024);
    // Growth must stay under 48 MB, so data the server pushes while the report is open cannot pile
    // up in memory.
    QVERIFY2(growth < 48ll * 1024 * 1024, qPrintable(QString::number(growth)));
}

void TestMailDelivery::serverThatStopsReadingDuringData()
{
    // More than every buffer between the two ends holds; the server takes none of it.
    RudeServer server({QStringLiteral("--deaf")});
    QVERIFY(server.port > 0);
    // 12 MB of bytes computed from the index, so the content varies along the file.
    QByteArray bytes(12 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 2654435761u) >> 13);
    clsSendMail mail(std::make_shared<TcpMailSocket>());
    mail.setSMTPHost(QStringLiteral("127.0.0.1"));
    mail.setSMTPPort(server.port);
    mail.setFrom(QStringLiteral("n0call@example.it"));
    mail.setRecipient(QStringLiteral("manager@example.it"));
    mail.setAttachment(writeFile(QStringLiteral("large.adi"), bytes));
    // A message timeout of 2 applies to the stalled DATA phase, and the whole attempt must still
    // end within 20 s.
    mail.setMessageTimeout(2);
    QElapsedTimer clock;
    clock.start();
    const Outcome outcome = send(mail);
    const qint64 took = clock.elapsed();
    qInfo("a 12 MB attachment to a server that stops reading failed after %lld ms", took);
    QCOMPARE(outcome.successes, 0);
    // Exactly one failure, the timeout text ending in CRLF, and no success.
    QCOMPARE(outcome.failures,
             QStringList{QStringLiteral("Timeout occurred: The SMTP Host did not respond to the request\r\n")});
    // The old pacing took 2 s a piece: hundreds of seconds for this file.
    QVERIFY2(took < 20000, qPrintable(QString::number(took)));
}

QTEST_GUILESS_MAIN(TestMailDelivery)
#include "TestMailDelivery.moc"
