/*
 * Formats a date with the locale's short pattern, widening any run of year letters to four digits.
 */
#include "ShortDate.h"

#include <QRegularExpression>

QString ShortDateText(const QDate& date, const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) {
        // "dd/MM/yy" becomes "dd/MM/yyyy".
        static const QRegularExpression shortYear(QStringLiteral("y+"));
        format.replace(shortYear, QStringLiteral("yyyy"));
    }
    return locale.toString(date, format);
}
