#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>
#include <QTest>

// Runs a script in Debian's Python, handing it `input` on stdin; gives its stdout. The
// reference for what the encoders and the mail sender write.
inline QByteArray RunPython(const QString& script, const QByteArray& input = QByteArray(),
                            const QStringList& arguments = {})
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    if (!python.waitForStarted(10000))
        return "python3 did not start";
    python.write(input);
    python.closeWriteChannel();
    python.waitForFinished(60000);
    if (python.exitCode() != 0)
        qWarning().noquote() << python.readAllStandardError();
    return python.readAllStandardOutput();
}

// The same, with JSON in and out.
inline QJsonDocument RunPythonJson(const QString& script, const QJsonDocument& input)
{
    return QJsonDocument::fromJson(RunPython(script, input.toJson(QJsonDocument::Compact)));
}
