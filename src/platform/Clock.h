#pragma once

#include <QDateTime>
#include <QTimeZone>

#include <optional>

// The system clock in UTC and in local time, to the whole second. UTC is read from the
// system's UTC clock, never worked out from local time. Tests can stop the clock at a
// moment of their choice, optionally in a time zone of their own.
class Clock {
public:
    // Both in whole seconds; utcNow() has the UTC time spec, localNow() local time (or the
    // fixed zone).
    static QDateTime utcNow();
    static QDateTime localNow();

    // Local time minus UTC counted in hour boundaries: the difference of the two readings
    // with their minutes and seconds cut off. Positive east of Greenwich.
    static int utcOffsetHours();
    // The exact local-minus-UTC offset.
    static int utcOffsetSeconds();

    // Stops the clock at `moment` (taken as a point in time, whatever its spec) until
    // clearFixed(). With a zone, local time is that zone's; without, the system's.
    static void setFixed(const QDateTime& moment, const std::optional<QTimeZone>& zone = std::nullopt);
    static void clearFixed();
    static bool isFixed();
};
