/*
 * Writes a moment in the locale's own forms: the short date, then the long time format with its
 * zone letters dropped, or the short date alone when the time is exactly midnight.
 */
#include "DateTimeText.h"

QString TimeFormatWithoutZone(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    // Each quote toggles literal text and is kept; only unquoted 't' is dropped, so "HH:mm:ss t"
    // becomes "HH:mm:ss ".
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        result += c;
    }
    // Trimming removes the blank the zone leaves.
    return result.trimmed();
}

QString DateTimeWithSecondsText(const QDateTime& moment, const QLocale& locale)
{
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(moment.time(), TimeFormatWithoutZone(locale));
}

QString GeneralDateTimeText(const QDateTime& moment, const QLocale& locale)
{
    // Only 00:00:00.000 counts; one millisecond later the time is shown.
    if (moment.time() == QTime(0, 0))
        return locale.toString(moment.date(), QLocale::ShortFormat);
    return DateTimeWithSecondsText(moment, locale);
}
