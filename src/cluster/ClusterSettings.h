#pragma once

#include "ClusterText.h"
#include "SettingsStore.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The DX-cluster client's settings, section "DXtelnet" of the program's settings, and the
// node list: entries "host!port!node call", kept in the setting DXtelnetNodes separated by ",".
namespace ClusterSettings {

inline const QString Application = QStringLiteral("Kestrelog");
inline const QString Section = QStringLiteral("DXtelnet");

QStringList DefaultNodes();
// The stored list, or the defaults when none is stored.
QStringList ReadNodes();

// The third field of an entry, trimmed; empty when the entry has not three fields.
QString NodeCall(const QString& entry);

struct NodeAddress {
    QString host;
    int port = 0;
};
// The node that `chosen` names: the entry whose node call is exactly that text (the later one
// when two are); failing that, the last entry that contains the text anywhere. Only entries
// of exactly three fields count.
std::optional<NodeAddress> ChooseNode(const QStringList& nodes, const QString& chosen);

// The number at the start of a port text, 0 when there is none or it is no whole number.
int ReadPort(const QString& text);
constexpr bool IsValidPort(int port) { return port >= 1 && port <= 65535; }

// The rules of the Host Setting boxes, applied to whatever is typed or pasted. A host name or
// address holds no blank, line break or control character: all are dropped.
QString HostText(const QString& text);
// A port is digits alone.
QString PortText(const QString& text);
// The command line holds one node command: of a pasted text only its first line that holds
// anything, without control characters.
QString CommandText(const QString& text);

// "1|1|0|..." in the order of BandRanges(); "1" checked, "0" not.
QString FilterText(const BandChecks& checks);
// For each band its stored state, nothing where the part is neither "0" nor "1"; nothing at
// all unless the text splits into exactly twelve parts.
using StoredFilter = std::array<std::optional<bool>, BandCount>;
std::optional<StoredFilter> ParseFilterText(const QString& text);

struct Values {
    QString host;
    int port = 0;
    QString nodeName;
    QString filter;
};
// With the defaults of the first node, port 8000 and all bands on.
Values Read();
SettingsResult Write(const Values& values);

} // namespace ClusterSettings
