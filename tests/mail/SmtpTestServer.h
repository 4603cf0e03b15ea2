/*
 * Starts the Python SMTP script as a child process and learns its port from the first line it
 * prints. The script stores each accepted message in a temporary folder as n.eml, with its
 * envelope beside it as n.json. A test builds the server, points the sender at port(), then polls
 * hasMessage or messageCount and reads envelope or parsed. Tear-down happens in the destructor, so
 * the server lives exactly as long as the test's local object.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// aiosmtpd on loopback, started by the test and stopped with it (its stdin closes, then its
// process is waited for and, failing that, killed by its pid).
class SmtpTestServer {
public:
    explicit SmtpTestServer(const QStringList& options = {})
    {
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments(QStringList{QStringLiteral(KESTRELOG_SOURCE_DIR "/tests/mail/smtp-server.py"),
                                           QStringLiteral("--out"), m_folder.path()}
                               + options);
        // Errors from the script go straight to the test log, leaving stdout free for the port
        // line.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        m_process.waitForStarted(10000);
        // Waits for one whole line; if the script exits first or prints nothing, m_port stays 0,
        // which tests catch with port() > 0.
        while (m_process.state() == QProcess::Running && !m_process.canReadLine())
            m_process.waitForReadyRead(10000);
        const QByteArray line = m_process.readLine().trimmed();
        // For example "PORT 2525" gives mid(5) = "2525" and port 2525; any other first line leaves
        // 0.
        if (line.startsWith("PORT "))
            m_port = line.mid(5).toInt();
    }

    ~SmtpTestServer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        // Reaps the process after a kill.
        m_process.waitForFinished(2000);
    }

    int port() const { return m_port; }
    bool hasMessage(int n) const { return QFile::exists(m_folder.filePath(QString::number(n) + ".eml")); }
    QString messagePath(int n) const { return m_folder.filePath(QString::number(n) + ".eml"); }
    QJsonObject envelope(int n) const
    {
        // When message n has no envelope, the open fails, fromJson gets no bytes and the result is
        // an empty object.
        QFile file(m_folder.filePath(QString::number(n) + ".json"));
        file.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    int messageCount() const
    {
        // Only .eml files count, so envelope files never double the total.
        return int(QDir(m_folder.path()).entryList({QStringLiteral("*.eml")}, QDir::Files).size());
    }

    // The message as Python's email module reads it.
    QJsonObject parsed(int n) const
    {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(KESTRELOG_SOURCE_DIR "/tests/mail/mail-parse.py"), messagePath(n)});
        // No exit status is checked: a failed parse gives an empty object, and the comparisons
        // then fail.
        python.waitForFinished(30000);
        return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    }

private:
    // Declared before m_process so the folder exists when the constructor passes its path, and is
    // destroyed after the process has ended.
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
};
