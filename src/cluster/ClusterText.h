#pragma once

#include <QString>

#include <array>

// What a DX-cluster node sends, one line at a time: DX spots cut out at the columns the
// nodes write them in, login prompts, and plain text.

struct DxSpot {
    QString spotter;   // without its ":"
    QString frequency; // kHz, as the node wrote it
    QString dxCall;
    QString comment;   // double quotes written as blanks
    QString time;      // "HHMM", UTC
};

struct ClusterLine {
    enum class Kind { Text, Spot, LoginPrompt };
    Kind kind = Kind::Text;
    DxSpot spot; // Kind::Spot only
};

// A line that starts with "DX de" and has a ":" from its seventh character on is a spot; any
// other line that holds "login:" or "call:" (exact case) asks for the operator's call.
ClusterLine ParseClusterText(const QString& line);

// The spot list's time, "12.34", and the status bar's line for a listed spot.
QString SpotListTime(const QString& time);
QString SpotStatusText(const DxSpot& spot);

// The twelve bands of the spot filter, 160 m first and 70 cm last.
constexpr int BandCount = 12;
using BandChecks = std::array<bool, BandCount>;

struct BandRange {
    double fromKhz;
    double toKhz;
    const char* caption; // the check box's, "160 m"
};
const std::array<BandRange, BandCount>& BandRanges();

// Whether a frequency in kHz, read from the start of the text, lies in a band (both ends
// included, first band that holds it) whose check is on. A text with no number reads 0.
bool IsBandEnabled(const QString& frequency, const BandChecks& checks);
