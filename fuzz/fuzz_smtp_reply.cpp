// What a mail server answers, as the log mailer reads it: a whole session against a scripted
// connection whose replies come from the input, one reply (cut at NUL bytes) per line the
// mailer writes; when they run out the server hangs up. QUIT always gets its answer.
#include "FuzzInput.h"
#include "ScriptedMailSocket.h"
#include "clsSendMail.h"

#include <QTimer>

#include <functional>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QList<QByteArray> replies = fuzz::asBytes(data, size).split('\0');
    if (replies.size() > 64)
        replies.resize(64);
    qsizetype next = 0;
    int lines = 0;
    // A server that keeps talking: when the mailer writes nothing after a reply, the next
    // comes anyway a moment later, so that no input waits for the mailer's timeout.
    std::function<void(ScriptedMailSocket&)> answer = [&](ScriptedMailSocket& s) {
        if (next >= replies.size()) {
            s.hangUp();
            return;
        }
        s.reply(replies[next++]);
        const int seen = lines;
        QTimer::singleShot(5, &s, [&, seen, socket = &s] {
            if (lines == seen)
                answer(*socket);
        });
    };
    auto socket = std::make_shared<ScriptedMailSocket>();
    socket->onConnect = [&](ScriptedMailSocket& s) {
        s.accept();
        answer(s);
    };
    socket->onLine = [&](ScriptedMailSocket& s, const QByteArray& line) {
        ++lines;
        // QUIT is answered at once, on a line of its own whatever came before: the mailer's
        // wait for it has a fixed bound of its own.
        if (line.toUpper() == "QUIT")
            s.reply("\r\n221 bye\r\n");
        else
            answer(s);
    };
    clsSendMail mail(socket);
    mail.setSMTPHost(QStringLiteral("127.0.0.1"));
    mail.setFrom(QStringLiteral("ik2abc@example.it"));
    mail.setFromDisplayName(QStringLiteral("IK2ABC"));
    mail.setRecipient(QStringLiteral("manager@example.it"));
    mail.setRecipientDisplayName(QStringLiteral("ZOL Award Manager"));
    mail.setSubject(QStringLiteral("ZOL Adif Log File of IK2ABC"));
    mail.setMessage(QStringLiteral("73"));
    mail.setConnectTimeout(1);
    mail.setMessageTimeout(1);
    mail.setConnectRetry(1);
    mail.Send();
    return 0;
}
