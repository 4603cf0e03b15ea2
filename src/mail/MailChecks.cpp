/*
 * Checks mail addresses and hosts and runs network look-ups for the mail sender; each function
 * answers with a failure value instead of reporting. The address check narrows from the whole
 * address to its domain and then to the last label, which must be in the blank-separated
 * TopLevelNames list, unless the domain passes the dotted IPv4 test. That test reads each part
 * through numberOf. Ping resolves a name through GetIPAddress when needed, sends one ICMP echo
 * whose checksum icmpChecksum computes, and polls the socket for a matching reply within one
 * shared time budget. GetContentType asks Qt's MIME database by file extension only.
 */
#include "MailChecks.h"

#include <QHostAddress>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QStringList>

#include <optional>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// Names are upper case and separated by exactly one blank: topLevelList splits on each blank and
// keeps empty entries, so a doubled blank would add an empty name to the list.
const char* const TopLevelNames =
    "AERO BIZ COM COOP EDU GOV INFO INT MIL MUSEUM NAME NET ORG PRO AC AD AE AF AG AI AL AM AN AO "
    "AQ AR AS AT AU AW AZ BA BB BD BE BF BG BH BI BJ BM BN BO BR BS BT BV BW BY BZ CA CC CD CF CG "
    "CH CI CK CL CM CN CO CR CU CV CX CY CZ DE DJ DK DM DO DZ EC EE EG EH ER ES ET FI FJ FK FM FO "
    "FR GA GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL IM IN IO "
    "IQ IR IS IT JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA "
    "MC MD MG MH MK ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU "
    "NZ OM PA PE PF PG PH PK PL PM PN PR PS PT PW PY QA RE RO RU RW SA SB SC SD SE SG SH SI SJ SK "
    "SL SM SN SO SR ST SV SY SZ TC TD TF TG TH TJ TK TM TN TO TP TR TT TV TW TZ UA UG UK UM US UY "
    "UZ VA VC VE VG VI VN VU WF WS YE YT YU ZA ZM ZW";

namespace {

// A part as the check reads a number: blanks around it and a sign in front allowed.
std::optional<qint64> numberOf(const QString& part)
{
    // Trimming first lets " 10 " count as 10. A blank between sign and digits, as in "- 5", is
    // refused, because the digit loop meets it.
    const QString trimmed = part.trimmed();
    int at = 0;
    if (at < trimmed.size() && (trimmed[at] == QLatin1Char('+') || trimmed[at] == QLatin1Char('-')))
        ++at;
    // A lone sign is no number, and neither is an empty part such as the one between two adjacent
    // dots in "1..2.3".
    if (at == trimmed.size())
        return std::nullopt;
    // The value is capped at 1,000,000 inside the loop, so twenty nines read as 1000000 instead of
    // overflowing qint64.
    qint64 value = 0;
    for (int i = at; i < trimmed.size(); ++i) {
        // isDigit alone also accepts non-ASCII digits such as Arabic-Indic ones; the code-point
        // test keeps only "0" to "9".
        if (!trimmed[i].isDigit() || trimmed[i].unicode() > 127)
            return std::nullopt;
        // Anything this long is far above 255 already.
        value = std::min<qint64>(value * 10 + (trimmed[i].unicode() - '0'), 1'000'000);
    }
    // The sign is applied only at the end, so "-0" reads as 0.
    return trimmed.startsWith(QLatin1Char('-')) ? -value : value;
}

// Built from TopLevelNames on the first call and reused by every later call.
const QStringList& topLevelList()
{
    static const QStringList list = QString::fromLatin1(TopLevelNames).split(QLatin1Char(' '));
    return list;
}

// The Internet checksum: bytes are summed as big-endian 16-bit words, with an odd last byte as the
// high half of a word. Carries are folded back into the low 16 bits, repeatedly, since one fold
// can carry again, and the result is inverted. For the bytes 08 00 00 00 the sum is 0x0800 and the
// checksum 0xF7FF.
quint16 icmpChecksum(const unsigned char* data, size_t length)
{
    quint32 sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2)
        sum += quint32(data[i]) << 8 | data[i + 1];
    if (length % 2)
        sum += quint32(data[length - 1]) << 8;
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

} // namespace

bool IsDottedIPAddress(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    // Exactly four dot-separated parts are needed, so "1.2.3" and "1.2.3.4.5" fail before any
    // number is read.
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const auto value = numberOf(parts[i]);
        if (!value || *value > (i == 0 ? 239 : 255))
            return false;
    }
    return true;
}

bool IsValidDomain(const QString& text)
{
    // For "mail.example.org" the last label "ORG" is looked up in the list. A single label such as
    // "localhost" fails the count of at least two.
    const QString domain = text.trimmed().toUpper();
    if (domain.isEmpty())
        return false;
    if (IsDottedIPAddress(domain))
        return true;
    const QStringList labels = domain.split(QLatin1Char('.'));
    return labels.size() >= 2 && topLevelList().contains(labels.last(), Qt::CaseInsensitive);
}

bool IsValidEmailAddress(const QString& address)
{
    const QStringList parts = address.split(QLatin1Char('@'));
    return parts.size() == 2 && IsValidDomain(parts[1]);
}

QString GetIPHost()
{
    return QHostInfo::localHostName();
}

QString GetIPAddress(const QString& hostName)
{
    // An empty name means this machine's own host name. A name that is empty after trimming
    // returns "" with no look-up.
    QString name = hostName.isEmpty() ? GetIPHost() : hostName;
    name = name.trimmed();
    if (name.isEmpty())
        return QString();
    // A blocking resolve. A failed look-up, or a host with only IPv6 addresses, yields "";
    // otherwise the first IPv4 address comes back, in the order Qt lists them.
    const QHostInfo info = QHostInfo::fromName(name);
    if (info.error() != QHostInfo::NoError)
        return QString();
    for (const QHostAddress& address : info.addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return QString();
}

bool Ping(QString& address, PingReply* reply)
{
    // A dotted address is used as given and a name is resolved first; an unresolvable name returns
    // false before any socket is opened.
    const QString target = IsDottedIPAddress(address) ? address.trimmed() : GetIPAddress(address);
    if (target.isEmpty())
        return false;
    QHostAddress host;
    // The target must parse as IPv4, since the socket below is AF_INET.
    if (!host.setAddress(target) || host.protocol() != QAbstractSocket::IPv4Protocol)
        return false;

    // An unprivileged echo socket where the system allows one, else a raw one.
    bool datagram = true;
    int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0) {
        datagram = false;
        fd = ::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    }
    if (fd < 0)
        return false;

    // Eight header bytes, then 32 payload bytes. The type is at 0 and code 0 at 1, the checksum at
    // 2–3, the identifier big-endian at 4–5 and sequence 1 at 6–7.
    unsigned char packet[8 + 32] = {};
    packet[0] = ICMP_ECHO;
    const quint16 ident = quint16(QRandomGenerator::global()->generate());
    packet[4] = ident >> 8;
    packet[5] = ident & 0xFF;
    packet[7] = 1;
    // Payload bytes run from 1 to 255 and are never 0, since bounded(255) yields 0 to 254.
    for (int i = 0; i < 32; ++i)
        packet[8 + i] = uchar(1 + QRandomGenerator::global()->bounded(255));
    // The checksum is computed while its own field is still zero, then stored big-endian.
    const quint16 sum = icmpChecksum(packet, sizeof packet);
    packet[2] = sum >> 8;
    packet[3] = sum & 0xFF;

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(host.toIPv4Address());
    QElapsedTimer clock;
    clock.start();
    bool answered = false;
    // Replies are awaited only after a complete send; a short or failed sendto leaves answered
    // false.
    if (::sendto(fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == sizeof packet) {
        unsigned char buffer[1500];
        while (!answered) {
            // The 255 ms budget counts from before sendto and is shared by every poll, so stray
            // packets cannot stretch the wait.
            const int left = 255 - int(clock.elapsed());
            pollfd wait{fd, POLLIN, 0};
            if (left <= 0 || ::poll(&wait, 1, left) <= 0)
                break;
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t got = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (got <= 0)
                break;
            const unsigned char* icmp = buffer;
            ssize_t icmpLength = got;
            if (!datagram) {
                // A raw socket also delivers the IP header. Its length is the low nibble of the
                // first byte, counted in 32-bit words: 20 bytes for 0x45.
                const int headerLength = (buffer[0] & 0x0F) * 4;
                icmp += headerLength;
                icmpLength -= headerLength;
            }
            // A packet shorter than an ICMP header, or one that is not an echo reply, is skipped
            // and waiting goes on.
            if (icmpLength < 8 || icmp[0] != ICMP_ECHOREPLY)
                continue;
            // The kernel rewrites the identifier of a datagram echo socket itself.
            if (!datagram && (icmp[4] != packet[4] || icmp[5] != packet[5]))
                continue;
            answered = true;
            const QString replier = QHostAddress(ntohl(from.sin_addr.s_addr)).toString();
            const QByteArray data(reinterpret_cast<const char*>(icmp + 8), int(icmpLength - 8));
            if (reply) {
                reply->address = replier;
                reply->roundTripTime = QString::number(clock.elapsed());
                reply->dataSize = QString::number(data.size()) + QStringLiteral(" bytes");
                // True only when the 32 returned bytes equal the payload that was sent.
                reply->dataMatch = data == QByteArray(reinterpret_cast<const char*>(packet + 8), 32);
            }
            address = replier;
            // A reply from another address still fills reply and address. answered then drops back
            // to false and the loop keeps waiting for the target until the budget runs out.
            answered = replier == target;
        }
    }
    ::close(fd);
    return answered;
}

QString GetContentType(const QString& fileName, const QString& fallback)
{
    // A name with no dot returns the fallback at once.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return fallback;
    // Only the extension is consulted, never the file's contents. An unknown extension gives Qt's
    // default type, which also yields the fallback; "report.pdf" gives "application/pdf".
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return fallback;
    return type.name();
}
