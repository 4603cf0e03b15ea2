/*
 * Plays the remote side of a mail connection inside the test. The sender's calls change the state
 * at once and record what was written. Every event from the server side (connect, data, error,
 * hang-up, encryption, send progress) is queued on the event loop with a zero timer. Each line the
 * sender completes is handed to onLine, whose script may answer through reply(). Most queued
 * events check the state when they run, so a close() in between drops an accept, reply or hang-up
 * that no longer fits.
 */
#include "ScriptedMailSocket.h"


#include <QTimer>

#include <algorithm>

void ScriptedMailSocket::accept()
{
    // The state is checked when the timer fires rather than now, so a close or a failure in
    // between leaves the connection unaccepted.
    QTimer::singleShot(0, this, [this] {
        if (m_state != Connecting)
            return;
        m_state = Connected;
        emit connected();
    });
}

void ScriptedMailSocket::reply(const QByteArray& bytes)
{
    QTimer::singleShot(0, this, [this, bytes] {
        if (m_state != Connected)
            return;
        // Bytes pile up in the inbox until getData takes them; the signal carries only this
        // piece's size.
        m_inbox += bytes;
        emit dataArrival(bytes.size());
    });
}

void ScriptedMailSocket::fail(const QString& description)
{
    QTimer::singleShot(0, this, [this, description] {
        m_state = Error;
        emit error(description);
    });
}

void ScriptedMailSocket::hangUp()
{
    QTimer::singleShot(0, this, [this] {
        if (m_state == Closed)
            return;
        m_state = Closed;
        emit closed();
    });
}

void ScriptedMailSocket::connectToRemote(bool)
{
    // Recorded before any script runs, so a test sees every attempt, including one its onConnect
    // never accepts.
    connectAttempts.append({RemoteHost, RemotePort});
    m_state = Connecting;
    // A half line left from an earlier connection must not join the first line of this one.
    m_partial.clear();
    if (onConnect)
        onConnect(*this);
    else
        accept();
}

void ScriptedMailSocket::close()
{
    // closed is emitted only when the connection was not already Closed, so closing twice signals
    // once.
    const bool wasOpen = m_state != Closed;
    m_state = Closed;
    m_encrypted = false;
    m_inbox.clear();
    unsent.clear();
    stopsReading = false;
    if (wasOpen)
        emit closed();
}

void ScriptedMailSocket::sendData(const QByteArray& bytes)
{
    if (stopsReading) {
        unsent += bytes;
        peakUnsent = std::max<qint64>(peakUnsent, unsent.size());
        return;
    }
    written += bytes;
    m_partial += bytes;
    const qint64 size = bytes.size();
    // Progress is queued like the other events and reports the whole piece as sent at once.
    QTimer::singleShot(0, this, [this, size] { emit sendProgress(size, 0); });
    // Each complete line is cut off with its CR LF: after "A\r\nB" onLine gets "A", and "B" waits
    // in m_partial for its own CR LF.
    for (qsizetype end = m_partial.indexOf("\r\n"); end >= 0; end = m_partial.indexOf("\r\n")) {
        const QByteArray line = m_partial.left(end);
        m_partial.remove(0, end + 2);
        if (onLine)
            onLine(*this, line);
    }
}

QByteArray ScriptedMailSocket::getData()
{
    QByteArray data;
    // Swapping hands over every byte received and leaves the inbox empty in one step.
    data.swap(m_inbox);
    return data;
}

void ScriptedMailSocket::startTls()
{
    if (!offersTls) {
        fail(QStringLiteral("The scripted connection offers no encryption"));
        return;
    }
    // The marker shows where in the written bytes encryption began, between the plain and the
    // encrypted commands.
    written += "<TLS>";
    QTimer::singleShot(0, this, [this] {
        m_encrypted = true;
        emit encrypted();
    });
}
