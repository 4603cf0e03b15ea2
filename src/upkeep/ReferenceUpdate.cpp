#include "ReferenceUpdate.h"

#include "DatabaseConnections.h"
#include "DatabaseUpkeep.h"
#include "SettingsStore.h"
#include "TheirWords.h"
#include "WriteThrough.h"
#include "ZipExtractionClass.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ReferenceUpdate)
};
} // namespace

namespace ReferenceUpdate {

namespace {

std::function<Connection()>& probe()
{
    static std::function<Connection()> p;
    return p;
}

Connection systemConnection()
{
    // Without a reachability backend the system cannot tell: the download then decides.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return Connection::Lan;
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability))
        return Connection::Lan;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        return Connection::None;
    default:
        break;
    }
    return info->transportMedium() == QNetworkInformation::TransportMedium::Cellular ? Connection::Modem
                                                                                      : Connection::Lan;
}

// Destroying a manager waits for its network thread: up to 5 s while a server keeps that
// thread reading header lines, however the download ended. So a manager ends on a thread of
// its own, and the window answers at once; the reply, its child, goes with it. The move hands
// the timers of a running reply to the new thread by a posted call, which the reaper delivers
// before it deletes: left undelivered, Qt's list of those timers would never be freed.
void release(QNetworkAccessManager* manager)
{
    QThread* reaper = QThread::create([manager] {
        QCoreApplication::sendPostedEvents();
        delete manager;
    });
    manager->moveToThread(reaper);
    QObject::connect(reaper, &QThread::finished, reaper, &QObject::deleteLater);
    reaper->start();
}

// The server's own words of a refusal, as one plain line of bounded length.
QString serverWords(int status, const QString& phrase)
{
    const QString plain = PlainWords(phrase, 200);
    return plain.isEmpty() ? QString::number(status) : QString::number(status) + QLatin1Char(' ') + plain;
}

// A part of the download that the disk did not take: which file, and the system's words.
QString unwrittenText(const QString& file, const WriteThrough& sink)
{
    return (sink.outOfRoom() ? Text::tr("%1 cannot be written: the disk is full.").arg(file)
                             : Text::tr("%1 cannot be written.").arg(file))
        + QLatin1Char('\r') + SystemText(sink.failureText());
}

} // namespace

Connection checkConnection()
{
    return probe() ? probe()() : systemConnection();
}

void setConnectionProbe(std::function<Connection()> p)
{
    probe() = std::move(p);
}

QString connectionText(Connection connection)
{
    switch (connection) {
    case Connection::Lan:
        return QStringLiteral("Internet is Connected via LAN");
    case Connection::Modem:
        return QStringLiteral("Internet is Connected via MODEM");
    case Connection::Proxy:
        return QStringLiteral("Internet is Connected via PROXI");
    case Connection::None:
        break;
    }
    return {};
}

QString serverHost()
{
    return SettingsStore::get(QStringLiteral("Kestrelog"), QStringLiteral("Settings"), QStringLiteral("UpdateServerHost"))
        .trimmed();
}

QUrl updateUrl(const QString& host)
{
    if (host.isEmpty())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setAuthority(host, QUrl::StrictMode);
    url.setPath(QStringLiteral("/abbeys.zip"));
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return {};
    return url;
}

QString progressText(qint64 received, qint64 total)
{
    const QLocale locale;
    const auto kilobytes = [&locale](qint64 bytes) { return locale.toString((bytes + 1023) / 1024); };
    if (total < 0)
        return Text::tr("%1 KB").arg(kilobytes(received));
    return Text::tr("%1 KB of %2 KB").arg(kilobytes(received), kilobytes(total));
}

bool downloadFile(const QUrl& url, const QString& path, QString* error, const Limits& limits,
                  const DownloadWatch& watch)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!url.isValid() || url.scheme() != QLatin1String("http"))
        return fail(Text::tr("No update server is set."));
    const QString temporary = path + QStringLiteral(".part");
    QFile::remove(temporary);
    QFile out(temporary);
    if (!out.open(QIODevice::WriteOnly))
        return fail(Text::tr("%1 cannot be written.").arg(temporary) + QLatin1Char('\r') + SystemText(out.errorString()));

    auto* network = new QNetworkAccessManager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(limits.stallMs);
    QNetworkReply* reply = network->get(request);
    // A bound on what the reply holds unread: a server that sends fast otherwise fills it in
    // steps of tens of megabytes, each read and written at once, and Cancel waits for them.
    reply->setReadBufferSize(ReadBufferBytes);
    // Straight to the file, so that a short write says why.
    WriteThrough sink(out.handle());
    QString reason;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
        reason = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()
            ? Text::tr("The download took too long.")
            : Text::tr("The server's reply was too long or too slow.");
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        const QByteArray data = reply->readAll();
        if (sink.written() + data.size() > limits.maxBytes) {
            reason = Text::tr("The download is larger than %n bytes.", nullptr, int(qMin<qint64>(limits.maxBytes, INT_MAX)));
            reply->abort();
        } else if (sink.write(data) != data.size()) {
            reason = unwrittenText(temporary, sink);
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (watch.progress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, watch.progress);
    QTimer cancelCheck;
    if (watch.cancelled) {
        QObject::connect(&cancelCheck, &QTimer::timeout, reply, [&] {
            if (reason.isEmpty() && watch.cancelled()) {
                reason = Text::tr("The download was cancelled.");
                reply->abort();
            }
        });
        cancelCheck.start(50);
    }
    deadline.start(limits.totalMs);
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();
    cancelCheck.stop();
    if (reason.isEmpty() && reply->bytesAvailable() > 0) {
        const QByteArray rest = reply->readAll();
        if (sink.written() + rest.size() > limits.maxBytes)
            reason = Text::tr("The download could not be kept whole.");
        else if (sink.write(rest) != rest.size())
            reason = unwrittenText(temporary, sink);
    }
    const QVariant statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusCode.toInt();
    // Qt cancels a reply whose transfer stalls, and counts only the body as progress: a header
    // that never ends shows as "Operation canceled".
    if (reason.isEmpty() && reply->error() == QNetworkReply::OperationCanceledError)
        reason = Text::tr("The server's reply was too long or too slow.");
    // A refusal (404, 500) in the user's words, the server's own after it, marked as its.
    if (reason.isEmpty() && statusCode.isValid() && status != 200)
        reason = Text::tr("The update server answered with the status code %1.").arg(status) + QLatin1Char('\r')
            + EngineText(url.host(),
                         serverWords(status, reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    if (reason.isEmpty() && reply->error() != QNetworkReply::NoError)
        reason = reply->errorString();
    // Nothing of the reply may reach what this call leaves behind.
    QObject::disconnect(reply, nullptr, reply, nullptr);
    QObject::disconnect(reply, nullptr, &loop, nullptr);
    release(network);
    if (reason.isEmpty() && !DatabaseUpkeep::flushToDisk(temporary))
        reason = Text::tr("%1 could not be flushed to disk.").arg(temporary);
    out.close();
    if (reason.isEmpty())
        reason = DatabaseUpkeep::renameInto(temporary, path);
    if (!reason.isEmpty()) {
        QFile::remove(temporary);
        return fail(reason);
    }
    return true;
}

QString installReferences(const QString& archivePath, const QString& referencesPath, const QString& key)
{
    const QString folder = QFileInfo(referencesPath).absolutePath();
    const QString temporary = QDir(folder).filePath(QStringLiteral("abbeys.mdb.new"));
    // Said before anything is unpacked: a folder that refuses the new file refuses the swap too.
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return Text::tr("The folder %1 cannot be written.").arg(folder) + QLatin1Char('\r')
            + SystemText(QString::fromLocal8Bit(std::strerror(errno)));
    QString error;
    {
        ZipExtractionClass zip;
        int number = 0;
        QObject::connect(&zip, &ZipExtractionClass::ZipError, &zip, [&](int n, const QString& description) {
            number = n;
            error = description;
        });
        if (!zip.OpenZip(archivePath))
            return error.isEmpty() ? Text::tr("The archive cannot be unpacked.") : error;
        // No list of the award comes near the bound: one stated larger is refused before
        // anything of it is unpacked, and the unpacking stops at the bound whatever is stated.
        if (const qint64 stated = zip.StatedSize(QStringLiteral("abbeys.mdb")); stated > MaxReferencesDatabaseBytes)
            return ReferencesTooLargeText(QStringLiteral("abbeys.mdb"), stated);
        if (!zip.ExtractOne(QStringLiteral("abbeys.mdb"), temporary, quint64(MaxReferencesDatabaseBytes))) {
            QFile::remove(temporary);
            if (number == ZipExtractionClass::EntryTooLarge)
                return Text::tr("The archive's abbeys.mdb is larger than the limit that an update may hold (%1 MB, "
                               "and at most %n times its packed size).",
                               nullptr, int(ZipArchive::MaxRatio))
                           .arg(MaxReferencesDatabaseBytes >> 20)
                    + QLatin1Char('\r') + error;
            return error.isEmpty() ? Text::tr("The archive cannot be unpacked.") : error;
        }
        zip.CloseZip();
    }
    error = DatabaseUpkeep::checkOutsideDatabase(temporary, key, DatabaseLayout::References);
    if (error.isEmpty())
        error = DatabaseUpkeep::renameInto(temporary, referencesPath);
    if (!error.isEmpty())
        QFile::remove(temporary);
    return error;
}

} // namespace ReferenceUpdate
