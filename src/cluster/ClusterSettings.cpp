/*
 * Reads and writes the cluster client's settings through SettingsStore under Application and
 * Section, and holds the rules for the host, port and command text typed into the window. Node
 * entries are "host!port!call" strings: field() and ChooseNode() split them on "!" and accept only
 * entries of exactly three fields. Read() fills any missing setting from the first node of the
 * list. Write() stores the four values in turn and stops at the first failure.
 */
#include "ClusterSettings.h"

#include "FrequencyToBand.h"

#include <cmath>

namespace ClusterSettings {

namespace {

const QString HostKey = QStringLiteral("DXtelnethost");
const QString PortKey = QStringLiteral("DXtelnetport");
const QString NameKey = QStringLiteral("DXtelnetname");
const QString FilterKey = QStringLiteral("DXtelnetFilter");
const QString NodesKey = QStringLiteral("DXtelnetNodes");
const QString DefaultPort = QStringLiteral("8000");

// Every key is read from the one section; an absent key yields defaultValue.
QString get(const QString& key, const QString& defaultValue = QString())
{
    return SettingsStore::get(Application, Section, key, defaultValue);
}

QString field(const QString& entry, int index)
{
    const QStringList fields = entry.split(QLatin1Char('!'));
    // "a!b" or "a!b!c!d" give an empty field, so a malformed entry supplies no call and no default
    // host.
    return fields.size() == 3 ? fields.at(index).trimmed() : QString();
}

} // namespace

QString HostText(const QString& text)
{
    QString host;
    host.reserve(text.size());
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        // Other_Format also removes invisible characters such as a zero-width space carried in by
        // a paste.
        if (!c.isSpace() && category != QChar::Other_Control && category != QChar::Other_Format)
            host += c;
    }
    return host;
}

QString PortText(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

QString CommandText(const QString& text)
{
    // Every line break a paste may carry, CR LF and the Unicode ones included.
    static const auto breaks = [](QChar c) {
        return c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == QChar(0x85) || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator;
    };
    QString line;
    bool started = false;
    for (const QChar c : text) {
        // Breaks before any non-blank text reset the line, so "\n\n  show/dx\nbye" gives "
        // show/dx"; once text has started, the first break ends it.
        if (breaks(c)) {
            if (started)
                break;
            line.clear();
            continue;
        }
        if (c == u'\t')
            line += QLatin1Char(' ');
        else if (c.category() != QChar::Other_Control)
            line += c;
        started = started || !line.trimmed().isEmpty();
    }
    // A text of only blanks and breaks gives an empty command.
    return started ? line : QString();
}

QStringList DefaultNodes()
{
    return {
        QStringLiteral("dxfun.com!8000!DXFUN"),
        QStringLiteral("dxc.ve7cc.net!23!VE7CC-1"),
        QStringLiteral("dxc.nc7j.com!7373!NC7J"),
        QStringLiteral("w3lpl.net!7373!W3LPL"),
        QStringLiteral("telnet.reversebeacon.net!7000!RBN"),
    };
}

QStringList ReadNodes()
{
    // Only an absent key brings the defaults; a stored empty string gives an empty list.
    if (!SettingsStore::contains(Application, Section, NodesKey))
        return DefaultNodes();
    QStringList nodes;
    // SkipEmptyParts and the trim test together drop blank entries such as " , ".
    for (const QString& entry : get(NodesKey).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!entry.trimmed().isEmpty())
            nodes += entry.trimmed();
    }
    return nodes;
}

QString NodeCall(const QString& entry)
{
    return field(entry, 2);
}

std::optional<NodeAddress> ChooseNode(const QStringList& nodes, const QString& chosen)
{
    const QString text = chosen.trimmed();
    std::optional<NodeAddress> exact, containing;
    for (const QString& entry : nodes) {
        const QStringList fields = entry.split(QLatin1Char('!'));
        if (fields.size() != 3)
            continue;
        const NodeAddress address{fields.at(0).trimmed(), ReadPort(fields.at(1))};
        // The exact test compares only the trimmed call, while contains() searches the whole
        // entry, host and port included; an empty choice is contained in every entry, so the last
        // valid one is returned.
        if (fields.at(2).trimmed() == text)
            exact = address;
        if (entry.contains(text))
            containing = address;
    }
    // An exact match wins over a containing one wherever the two stand in the list.
    return exact ? exact : containing;
}

int ReadPort(const QString& text)
{
    const double value = LeadingDecimal(text);
    // The range test keeps the int cast defined; a value that is not whole or does not fit an int
    // reads 0, and IsValidPort narrows it further.
    if (value != std::floor(value) || value < 0 || value > 2147483647.0)
        return 0;
    return int(value);
}

QString FilterText(const BandChecks& checks)
{
    QStringList parts;
    // One digit per band in array order; only 160 m on gives "1|0|0|0|0|0|0|0|0|0|0|0".
    for (const bool on : checks)
        parts += on ? QStringLiteral("1") : QStringLiteral("0");
    return parts.join(QLatin1Char('|'));
}

std::optional<StoredFilter> ParseFilterText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() != BandCount)
        return std::nullopt;
    StoredFilter filter;
    for (int i = 0; i < BandCount; ++i) {
        const QString part = parts.at(i).trimmed();
        // Parts are trimmed first, so " 1 " counts as checked; any other text leaves that band's
        // optional empty.
        if (part == QLatin1String("1"))
            filter[i] = true;
        else if (part == QLatin1String("0"))
            filter[i] = false;
    }
    return filter;
}

Values Read()
{
    const QStringList nodes = ReadNodes();
    const QString first = nodes.isEmpty() ? QString() : nodes.first();
    Values values;
    // A missing host or node name comes from the first node entry; with no nodes both read empty.
    // The port defaults to 8000 whatever the list holds.
    values.host = get(HostKey, field(first, 0));
    values.port = ReadPort(get(PortKey, DefaultPort));
    values.nodeName = get(NameKey, NodeCall(first));
    // The filter has no default here; an empty text fails ParseFilterText's twelve-part test, so
    // no band is changed.
    values.filter = get(FilterKey);
    return values;
}

SettingsResult Write(const Values& values)
{
    // Host, port, name and filter are written in this order; a failure leaves the keys before it
    // already stored.
    for (const auto& [key, value] : {std::pair{HostKey, values.host},
                                     std::pair{PortKey, QString::number(values.port)},
                                     std::pair{NameKey, values.nodeName},
                                     std::pair{FilterKey, values.filter}}) {
        const SettingsResult result = SettingsStore::set(Application, Section, key, value);
        if (!result.ok())
            return result;
    }
    // Reached only after every write reported ok().
    return {};
}

} // namespace ClusterSettings
