#pragma once

#include <QDateTime>

// The clocks start-up takes the UTC offset from. Each property reads the system clock anew.
class ClassGMT {
public:
    // Current UTC date-time, whole seconds.
    QDateTime GMT_Time() const;
    // Current local date-time, whole seconds.
    QDateTime Local_Time() const;
    // Local time minus UTC in whole hours, counted in hour boundaries: +1 in an Italian
    // winter, -5 five hours behind UTC; a half-hour zone rounds by the local minutes.
    int GMT_DIFF() const;
};
