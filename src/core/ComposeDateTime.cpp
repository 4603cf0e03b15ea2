/*
 * Turns an entry's day, month, year and time texts into a UTC date-time, and gives no value for
 * anything that does not read. Day and month carry over: year and month become one count of
 * months, and the day is added to the first of the month that count lands on. ParseTimeOfDay
 * checks the time text on its own, and ComposeDateTime reuses it.
 */
#include "ComposeDateTime.h"

#include <QRegularExpression>

namespace {

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    // Blanks around the number are allowed; "12a" or an empty text gives no value.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<QTime> ParseTimeOfDay(const QString& text)
{
    // The pattern takes one or two digits for each part, and the seconds may be left out, so "7:5"
    // reads as 07:05:00.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    const int seconds = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    if (hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    return QTime(hours, minutes, seconds);
}

std::optional<QDateTime> ComposeDateTime(const QString& day, const QString& month, const QString& year,
                                         const QString& time)
{
    const auto d = wholeNumber(day);
    const auto m = wholeNumber(month);
    const auto y = wholeNumber(year);
    if (!d || !m || !y)
        return std::nullopt;
    // The year text must lie in 100 to 9999 before any month carries into it.
    if (*y < 100 || *y > 9999)
        return std::nullopt;

    // In 64 bits: a month or day near the ends of int must be refused, not wrapped around.
    const qint64 months = qint64(*y) * 12 + (qint64(*m) - 1);
    // This is floor division, so a negative count still lands in the right year: months = -1 gives
    // year -1, where -1 / 12 would give 0. For example, year 2024 and month 13 give year 2025,
    // month 1.
    const qint64 carriedYear = months >= 0 ? months / 12 : (months - 11) / 12;
    if (carriedYear < 100 || carriedYear > 9999)
        return std::nullopt;
    // Day 0 is the last day of the month before. Day 31 of month 4 lands on 1 May.
    const QDate date = QDate(int(carriedYear), int(months - carriedYear * 12) + 1, 1).addDays(qint64(*d) - 1);
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return std::nullopt;

    QTime timeOfDay(0, 0, 0);
    if (!time.trimmed().isEmpty()) {
        const auto parsed = ParseTimeOfDay(time);
        if (!parsed)
            return std::nullopt;
        timeOfDay = *parsed;
    }
    return QDateTime(date, timeOfDay, Qt::UTC);
}
