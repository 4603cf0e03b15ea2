#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class Database;

// The reference update: the download of abbeys.zip from the update server and the swap of
// the reference database it holds.
namespace ReferenceUpdate {

inline constexpr qint64 MaxDownloadBytes = 64ll * 1024 * 1024;
// What a download's reply holds unread at most: what the window waits for after Cancel.
inline constexpr qint64 ReadBufferBytes = 1024 * 1024;

// The kinds of connection the upkeep dialog names; None when the system reports none.
enum class Connection { None, Lan, Modem, Proxy };
// What the system reports; tests install their own probe (an empty one restores it).
Connection checkConnection();
void setConnectionProbe(std::function<Connection()> probe);
// "Internet is Connected via LAN", "... MODEM", "... PROXI"; empty for None.
QString connectionText(Connection connection);

// The setting UpdateServerHost (section "Settings"): a host name, with a port if need be.
QString serverHost();
// http://<host>/abbeys.zip, or an empty URL when the host is no plain host[:port].
QUrl updateUrl(const QString& host);

// Limits of one download; tests shorten them.
struct Limits {
    int stallMs = 30000;    // no byte received for this long
    int totalMs = 300000;   // the whole download
    qint64 maxBytes = MaxDownloadBytes;
};
// What the caller sees of a download while it runs: its progress (total -1 while unknown),
// and whether the user has cancelled it, asked every 50 ms.
struct DownloadWatch {
    std::function<void(qint64 received, qint64 total)> progress;
    std::function<bool()> cancelled;
};
// Fetches url into path over the network, never from a cache. Only a complete 200 answer
// within the limits replaces path, through a temporary file beside it; false with error.
// User input is not held back meanwhile: the caller keeps other windows from it.
bool downloadFile(const QUrl& url, const QString& path, QString* error = nullptr, const Limits& limits = {},
                  const DownloadWatch& watch = {});
// "120 KB of 2,400 KB", or "120 KB" while the size is unknown.
QString progressText(qint64 received, qint64 total);

// Takes abbeys.mdb (any case) out of the archive into a temporary file, checks that it
// opens with the key and holds tabellaabbazie, and renames it over referencesPath. The
// archive's other entries are never written. An error text when the old file stays.
QString installReferences(const QString& archivePath, const QString& referencesPath, const QString& key);

} // namespace ReferenceUpdate
