// What a mail server answers, as the log mailer reads it: a whole session against a scripted
// connection whose replies come from the input, one reply (cut at NUL bytes) per line the
// mailer writes; when they run out the server hangs up, so no input waits for a timeout.
#include "FuzzInput.h"
#include "ScriptedMailSocket.h"
#include "clsSendMail.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> replies = fuzz::asBytes(data, size).split('\0');
    qsizetype next = 0;
    const auto answer = [&](ScriptedMailSocket& s) {
        if (next < replies.size())
            s.reply(replies[next++]);
        else
            s.hangUp();
    };
    auto socket = std::make_shared<ScriptedMailSocket>();
    socket->onConnect = [&](ScriptedMailSocket& s) {
        s.accept();
        answer(s);
    };
    socket->onLine = [&](ScriptedMailSocket& s, const QByteArray&) { answer(s); };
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
