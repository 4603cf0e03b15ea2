/*
 * Every reading goes through utcMoment() and localOf(), which return the fixed moment and zone
 * when a test has set them and the system clock otherwise. utcOffsetHours() compares the two wall
 * readings cut to the hour: with a zone of +5:30 at 10:20 UTC, local is 15:50, giving 15 minus 10,
 * so 5.
 */
#include "Clock.h"

namespace {

struct FixedMoment {
    QDateTime utc;
    std::optional<QTimeZone> zone;
};

std::optional<FixedMoment>& fixed()
{
    static std::optional<FixedMoment> moment;
    return moment;
}

QDateTime wholeSeconds(QDateTime moment)
{
    const QTime time = moment.time();
    // Rebuilding the time from its hour, minute and second drops the milliseconds but keeps the
    // date and the time spec.
    moment.setTime(QTime(time.hour(), time.minute(), time.second()));
    return moment;
}

QDateTime utcMoment()
{
    if (fixed())
        return fixed()->utc;
    return QDateTime::currentDateTimeUtc();
}

QDateTime localOf(const QDateTime& utc)
{
    if (fixed() && fixed()->zone)
        return utc.toTimeZone(*fixed()->zone);
    return utc.toLocalTime();
}

// The wall-clock reading of a date-time as if it were UTC, cut to the hour.
qint64 wallHour(const QDateTime& moment)
{
    const QDateTime wall(moment.date(), QTime(moment.time().hour(), 0), Qt::UTC);
    return wall.toSecsSinceEpoch() / 3600;
}

} // namespace

QDateTime Clock::utcNow()
{
    return wholeSeconds(utcMoment());
}

QDateTime Clock::localNow()
{
    return wholeSeconds(localOf(utcMoment()));
}

int Clock::utcOffsetHours()
{
    // One reading for both forms, so they never straddle an hour.
    const QDateTime utc = utcMoment();
    return int(wallHour(localOf(utc)) - wallHour(utc));
}

int Clock::utcOffsetSeconds()
{
    return localOf(utcMoment()).offsetFromUtc();
}

void Clock::setFixed(const QDateTime& moment, const std::optional<QTimeZone>& zone)
{
    // Stored as UTC, so the moment keeps its point in time whatever spec the caller gave.
    fixed() = FixedMoment{moment.toUTC(), zone};
}

void Clock::clearFixed()
{
    fixed().reset();
}

bool Clock::isFixed()
{
    return fixed().has_value();
}
