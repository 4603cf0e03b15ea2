/*
 * Wraps a QSslSocket behind the MailSocket interface and turns its signals into connected,
 * encrypted, closed, dataArrival, sendProgress and error. With implicit TLS the link counts as
 * made only after the handshake, so connected is emitted from the encrypted handler instead of the
 * connected one. m_implicitTls, set by connectToRemote, steers both that choice and what state()
 * reports. m_failed records a reported socket error until the next connect or close. Extra CA
 * certificates are shared by the whole process and added to the default configuration each time
 * TLS is prepared, whether at connect or at startTls.
 */
#include "MailSocket.h"

#include <QSslConfiguration>
#include <QSslSocket>

namespace {

QList<QSslCertificate>& extraCertificates()
{
    // A function-local static, so every TcpMailSocket shares one list; a change only reaches TLS
    // setups prepared after it.
    static QList<QSslCertificate> certificates;
    return certificates;
}

} // namespace

TcpMailSocket::TcpMailSocket(QObject* parent)
    : MailSocket(parent)
    , m_socket(new QSslSocket(this))
{
    // What the sender has not taken stays in the system's buffers, whatever a server sends.
    m_socket->setReadBufferSize(256 * 1024);
    // On a plain connection this is the moment to report; an implicit-TLS one waits for encrypted.
    connect(m_socket, &QSslSocket::connected, this, [this] {
        if (!m_implicitTls)
            emit connected();
    });
    connect(m_socket, &QSslSocket::encrypted, this, [this] {
        if (m_implicitTls)
            emit connected();
        emit encrypted();
    });
    connect(m_socket, &QSslSocket::disconnected, this, [this] { emit closed(); });
    connect(m_socket, &QSslSocket::readyRead, this, [this] { emit dataArrival(m_socket->bytesAvailable()); });
    connect(m_socket, &QSslSocket::bytesWritten, this,
            [this](qint64 written) { emit sendProgress(written, m_socket->bytesToWrite()); });
    connect(m_socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // A server's hang-up arrives as `closed`; the sender decides whether it was expected.
        if (m_socket->error() == QAbstractSocket::RemoteHostClosedError)
            return;
        // Makes state() report Error instead of Closed or Connected.
        m_failed = true;
        emit error(m_socket->errorString());
    });
}

TcpMailSocket::~TcpMailSocket()
{
    // Unhooked first, so the abort below cannot reach these lambdas while the object is being
    // destroyed.
    m_socket->disconnect(this);
    m_socket->abort();
}

void TcpMailSocket::setExtraTrustedCertificates(const QList<QSslCertificate>& certificates)
{
    extraCertificates() = certificates;
}

int TcpMailSocket::state() const
{
    switch (m_socket->state()) {
    case QAbstractSocket::UnconnectedState:
        // After an error the socket also ends up unconnected, and m_failed tells that apart from
        // an orderly close.
        return m_failed ? Error : Closed;
    case QAbstractSocket::HostLookupState:
        return Resolving;
    case QAbstractSocket::ConnectingState:
        return Connecting;
    case QAbstractSocket::ConnectedState:
        if (m_failed)
            return Error;
        // An implicit-TLS connection counts once its handshake is done.
        return !m_implicitTls || m_socket->isEncrypted() ? Connected : Connecting;
    case QAbstractSocket::ClosingState:
        return Closing;
    default:
        return Connecting;
    }
}

void TcpMailSocket::prepareTls()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The handshake fails unless the server's certificate checks out against the default CAs plus
    // the extra ones.
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!extraCertificates().isEmpty())
        configuration.addCaCertificates(extraCertificates());
    m_socket->setSslConfiguration(configuration);
}

void TcpMailSocket::connectToRemote(bool implicitTls)
{
    // Cleared so that an error from an earlier attempt does not make this one read as Error.
    m_failed = false;
    m_implicitTls = implicitTls;
    if (implicitTls) {
        prepareTls();
        m_socket->connectToHostEncrypted(RemoteHost, quint16(RemotePort));
    } else {
        m_socket->connectToHost(RemoteHost, quint16(RemotePort));
    }
}

void TcpMailSocket::close()
{
    // A last command (QUIT) still goes out; nothing is read any more.
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->flush();
    m_socket->abort();
    // A deliberate close is no error, so state() reads Closed afterwards.
    m_failed = false;
}

void TcpMailSocket::sendData(const QByteArray& bytes)
{
    m_socket->write(bytes);
}

QByteArray TcpMailSocket::getData()
{
    return m_socket->readAll();
}

qint64 TcpMailSocket::bytesQueued() const
{
    return m_socket->bytesToWrite();
}

void TcpMailSocket::startTls()
{
    prepareTls();
    // For an upgrade on a plain link, encrypted fires when the handshake ends; since m_implicitTls
    // is false, connected is not emitted a second time.
    m_socket->startClientEncryption();
}

bool TcpMailSocket::isEncrypted() const
{
    return m_socket->isEncrypted();
}

QHostAddress TcpMailSocket::peerAddress() const
{
    return m_socket->peerAddress();
}
