#pragma once

#include "MailSocket.h"

#include <functional>

// A connection for tests: records what the sender writes and answers from a script. Events
// are queued, so they arrive while the sender pumps events, as a network's would.
class ScriptedMailSocket : public MailSocket {
    Q_OBJECT
public:
    using MailSocket::MailSocket;

    // Called with each complete line the sender writes (without its CR LF).
    std::function<void(ScriptedMailSocket&, const QByteArray& line)> onLine;
    // Called when the sender connects; by default the connection is accepted at once.
    std::function<void(ScriptedMailSocket&)> onConnect;

    // Whether startTls succeeds (the line then counts as encrypted) or fails with an error.
    bool offersTls = false;
    // The address the connection reaches, whatever RemoteHost names.
    QHostAddress peer;

    // A server that stops reading: what the sender writes from now on stays queued.
    bool stopsReading = false;
    QByteArray unsent;
    qint64 peakUnsent = 0;

    // What the sender wrote, in order.
    QByteArray written;
    QList<QPair<QString, int>> connectAttempts;

    // Accepts the pending connection.
    void accept();
    // Queues server bytes.
    void reply(const QByteArray& bytes);
    // Queues a socket error; the state becomes Error.
    void fail(const QString& description);
    // Queues the server's hang-up.
    void hangUp();

    int state() const override { return m_state; }
    void connectToRemote(bool implicitTls) override;
    void close() override;
    void sendData(const QByteArray& bytes) override;
    QByteArray getData() override;
    qint64 bytesQueued() const override { return unsent.size(); }
    void startTls() override;
    bool isEncrypted() const override { return m_encrypted; }
    QHostAddress peerAddress() const override { return m_state == Connected ? peer : QHostAddress(); }

private:
    int m_state = Closed;
    bool m_encrypted = false;
    QByteArray m_inbox;
    QByteArray m_partial;
};
