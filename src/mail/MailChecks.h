#pragma once

#include <QString>

#include <cstdint>

// The mail sender's checks of addresses and hosts, and its look-ups. None of them reports or
// fails: each gives its failure answer (false, "", 0 or the default).

// The award's list of top-level names the address check accepts, as one text.
extern const char* const TopLevelNames;

// Four numbers separated by "."; the first at most 239, the others at most 255.
bool IsDottedIPAddress(const QString& text);
// A dotted IPv4 address, or at least two labels whose last one is a listed top-level name.
bool IsValidDomain(const QString& text);
// Exactly one "@" and a valid domain behind it.
bool IsValidEmailAddress(const QString& address);

// The first IPv4 address of a host name ("" when none); an empty name asks for this machine.
QString GetIPAddress(const QString& hostName = QString());
// This machine's host name, "" when there is none.
QString GetIPHost();

struct PingReply {
    QString address;       // the replying address, dotted
    QString roundTripTime; // milliseconds, decimal
    QString dataSize;      // "<n> bytes"
    bool dataMatch = false;
};
// One ICMP echo request with 32 random bytes and a 255 ms limit. True when a reply came from
// the target itself; `address` (a name or dotted address) then holds the replying address.
bool Ping(QString& address, PingReply* reply = nullptr);

// The MIME type registered for the file name's extension, or `fallback`.
QString GetContentType(const QString& fileName, const QString& fallback);
