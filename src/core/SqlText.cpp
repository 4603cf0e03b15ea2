#include "SqlText.h"

QString SqlQuote(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString SqlDateTimeText(const QDateTime& value)
{
    // The wall-clock fields as held: QSO date-times are already UTC values.
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString SqlDateLiteral(const QDateTime& value)
{
    return QLatin1Char('\'') + SqlDateTimeText(value) + QLatin1Char('\'');
}
