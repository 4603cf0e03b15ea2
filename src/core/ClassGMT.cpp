/*
 * Each method hands its question straight to Clock, so every call reads the clock anew.
 */
#include "ClassGMT.h"

#include "Clock.h"

QDateTime ClassGMT::GMT_Time() const
{
    return Clock::utcNow();
}

QDateTime ClassGMT::Local_Time() const
{
    return Clock::localNow();
}

int ClassGMT::GMT_DIFF() const
{
    return Clock::utcOffsetHours();
}
