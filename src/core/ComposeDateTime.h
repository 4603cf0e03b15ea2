#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The date-time of a QSO from the entry's day, month and year (whole numbers that carry over like
// a date serial: day 31 of month 4 is 1 May, month 13 is January of the next year) and a time
// text "H:MM" or "H:MM:SS" (empty means midnight). No value when a part does not read.
// The result is a UTC date-time, as every QSO time is.
std::optional<QDateTime> ComposeDateTime(const QString& day, const QString& month, const QString& year,
                                         const QString& time);

// A time of day "H:MM" or "H:MM:SS"; no value for anything else (a letter, 25:00, 12:60).
std::optional<QTime> ParseTimeOfDay(const QString& text);
