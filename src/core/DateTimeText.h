#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The locale's long time format without the time zone, which a clock or a log does not show.
QString TimeFormatWithoutZone(const QLocale& locale);

// As the system writes a date with its time: the short date, a blank, the time with seconds.
QString DateTimeWithSecondsText(const QDateTime& moment, const QLocale& locale);

// The system's general form of a date-time: as DateTimeWithSecondsText, but the date alone at
// midnight.
QString GeneralDateTimeText(const QDateTime& moment, const QLocale& locale);
