#include "ClusterText.h"

#include "FrequencyToBand.h"

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isNumberChar(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}

// Characters `from`..`to` (1-based, both included) of a line, as many as it has.
QString columns(const QString& line, int from, int to)
{
    return line.mid(from - 1, to - from + 1);
}

// The 11 characters after the spotter's ":" hold the frequency, right-aligned. Nodes that pad
// the spotter's call to a fixed width push its last digits past them, so a number that starts
// there is read to its end.
QString frequencyAfter(const QString& line, int colonIndex)
{
    const int windowStart = colonIndex + 1;
    const int windowEnd = windowStart + 11; // exclusive
    int i = windowStart;
    while (i < windowEnd && i < line.size() && isBlank(line.at(i)))
        ++i;
    int end = i;
    while (end < line.size() && isNumberChar(line.at(end)))
        ++end;
    if (end > i && i < windowEnd)
        return line.mid(i, end - i);
    return line.mid(windowStart, 11).trimmed();
}

// Positions 27 to 36; a longer call that runs on into the two blanks before the comment is
// kept whole.
QString dxCallOf(const QString& line)
{
    QString call = columns(line, 27, 36);
    if (call.size() == 10 && !isBlank(call.back())) {
        for (int i = 36; i < 38 && i < line.size() && !isBlank(line.at(i)); ++i)
            call += line.at(i);
    }
    return call.trimmed();
}

const std::array<BandRange, BandCount> Ranges = {{
    {1830, 1850, "160 m"},
    {3500, 3800, "80 m"},
    {7000, 7100, "40 m"},
    {10100, 10150, "30 m"},
    {14000, 14350, "20 m"},
    {18068, 18168, "17 m"},
    {21000, 21450, "15 m"},
    {24890, 24990, "12 m"},
    {28000, 29700, "10 m"},
    {50000, 51000, "6 m"},
    {144000, 146000, "2 m"},
    {430000, 438000, "70 cm"},
}};

} // namespace

ClusterLine ParseClusterText(const QString& line)
{
    ClusterLine result;
    if (line.startsWith(QLatin1String("DX de"))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'), 6);
        if (colon < 0)
            return result;
        result.kind = ClusterLine::Kind::Spot;
        DxSpot& spot = result.spot;
        spot.spotter = line.mid(6, colon - 6);
        spot.frequency = frequencyAfter(line, int(colon));
        spot.dxCall = dxCallOf(line);
        spot.comment = columns(line, 40, 69).replace(QLatin1Char('"'), QLatin1Char(' ')).trimmed();
        spot.time = columns(line, 71, 74).trimmed();
        return result;
    }
    if (line.contains(QLatin1String("login:")) || line.contains(QLatin1String("call:")))
        result.kind = ClusterLine::Kind::LoginPrompt;
    return result;
}

QString SpotListTime(const QString& time)
{
    return time.left(2) + QLatin1Char('.') + time.mid(2, 2);
}

QString SpotStatusText(const DxSpot& spot)
{
    return QStringLiteral("DX - ") + spot.dxCall + QStringLiteral(" at ") + spot.frequency
        + QStringLiteral(" kHz <") + spot.time.left(2) + QLatin1Char(':') + spot.time.mid(2, 2)
        + QStringLiteral(" UTC>");
}

const std::array<BandRange, BandCount>& BandRanges()
{
    return Ranges;
}

bool IsBandEnabled(const QString& frequency, const BandChecks& checks)
{
    const double khz = LeadingDecimal(frequency);
    for (int i = 0; i < BandCount; ++i) {
        if (khz >= Ranges[i].fromKhz && khz <= Ranges[i].toKhz)
            return checks[i];
    }
    return false;
}
