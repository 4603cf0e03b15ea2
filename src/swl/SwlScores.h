#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class Database;

// The five award counters of the listener's log for one region or "ALL". Rows are counted,
// not references; a flag counts only when it is exactly "Y" or "N".
struct SwlScores {
    qint64 worked = 0;
    qint64 confirmed = 0;
    qint64 notConfirmed = 0;
    qint64 accredited = 0;
    qint64 notAccredited = 0;
};

// Counted in one pass over tabellaqsohunter as it stands now. "ALL" takes every row, a
// region code the rows whose reference begins with it exactly (case counts); any other text
// counts nothing. No value when the log cannot be read.
std::optional<SwlScores> CountSwlScores(Database& logs, const QString& region);
