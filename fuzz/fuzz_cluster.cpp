// What a cluster node sends, as the client takes it: telnet negotiation filtered out, the
// bytes cut into lines, each line read as a spot, a login prompt or text. The input comes in
// two reads, so that lines and commands cut by a read are taken too.
#include "ClusterLineBuffer.h"
#include "ClusterTelnetFilter.h"
#include "ClusterText.h"
#include "FuzzInput.h"
#include "Windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::asBytes(data, size);
    ClusterTelnetFilter filter;
    ClusterLineBuffer lines;
    const qsizetype half = bytes.size() / 2;
    for (const QByteArray& piece : {bytes.left(half), bytes.mid(half)}) {
        const QByteArray text = filter.take(piece);
        filter.takeReplies();
        for (const QString& line : lines.take(text)) {
            const ClusterLine parsed = ParseClusterText(line);
            if (parsed.kind == ClusterLine::Kind::Spot) {
                SpotStatusText(parsed.spot);
                SpotListTime(parsed.spot.time);
                BandChecks all;
                all.fill(true);
                IsBandEnabled(parsed.spot.frequency, all);
            }
        }
        lines.pending();
    }
    ClusterLineBuffer::cleanLine(bytes);
    ParseClusterText(Windows1252::decode(bytes));
    return 0;
}
