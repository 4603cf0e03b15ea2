#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>

// The one TCP connection a mail sender talks through. Its states are numbered as the sender
// reads them; its events arrive on the user-interface thread while the sender pumps events.
class MailSocket : public QObject {
    Q_OBJECT
public:
    enum State { Closed = 0, Resolving = 4, Connecting = 6, Connected = 7, Closing = 8, Error = 9 };

    using QObject::QObject;

    QString RemoteHost;
    int RemotePort = 0;

    virtual int state() const = 0;
    // Connects to RemoteHost and RemotePort; with `implicitTls` the connection is encrypted
    // before the first byte (port 465) and counts as connected only once it is.
    virtual void connectToRemote(bool implicitTls) = 0;
    virtual void close() = 0;
    virtual void sendData(const QByteArray& bytes) = 0;
    // Everything received and not yet taken.
    virtual QByteArray getData() = 0;
    // Bytes handed over and not yet sent.
    virtual qint64 bytesQueued() const = 0;

    // STARTTLS: encrypts the open connection; `encrypted` or `error` follows.
    virtual void startTls() = 0;
    virtual bool isEncrypted() const = 0;
    // The address the connection actually reached; null while none stands.
    virtual QHostAddress peerAddress() const = 0;

signals:
    void connected();
    void closed();
    void dataArrival(qint64 bytes);
    void error(const QString& description);
    void sendProgress(qint64 bytesSent, qint64 bytesRemaining);
    void encrypted();
};

// The real connection: a QSslSocket that verifies the server's certificate with the system's
// roots and any certificates added here.
class QSslSocket;
class TcpMailSocket : public MailSocket {
    Q_OBJECT
public:
    explicit TcpMailSocket(QObject* parent = nullptr);
    ~TcpMailSocket() override;

    // Certificates trusted beside the system's roots (a test's own authority).
    static void setExtraTrustedCertificates(const QList<QSslCertificate>& certificates);

    int state() const override;
    void connectToRemote(bool implicitTls) override;
    void close() override;
    void sendData(const QByteArray& bytes) override;
    QByteArray getData() override;
    qint64 bytesQueued() const override;
    void startTls() override;
    bool isEncrypted() const override;
    QHostAddress peerAddress() const override;

private:
    void prepareTls();

    QSslSocket* m_socket;
    bool m_failed = false;
    bool m_implicitTls = false;
};
