#include "ManagerAdif.h"

#include "AdifImport.h"
#include "AdifReader.h"
#include "LogFileNames.h"

namespace {

int number(QStringView digits)
{
    int value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QDate ManagerQsoDate(QStringView value)
{
    if (value.size() < 6)
        return {};
    const int year = number(value.first(4)), month = number(value.sliced(4, 2)), day = number(value.last(2));
    if (year < 1 || month < 0 || day < 0 || !QDate::isValid(year, month, day))
        return {};
    return QDate(year, month, day);
}

QString ManagerCall(QStringView value)
{
    return BaseCall(value.trimmed().toString());
}

QString ManagerQslReceived(QStringView value)
{
    if (value.isEmpty())
        return QStringLiteral("N");
    return value.toString().replace(QLatin1Char('S'), QLatin1Char('Y'));
}

QString ForEachManagerAdifRecord(const QString& path, const std::function<void(const QString& record)>& record,
                                 const std::function<void()>& step, qsizetype* refused)
{
    AdifReadResult file = ReadAdifFile(path);
    if (!file.ok())
        return file.error;
    if (!file.adif)
        return NotAdifText(path);
    if (refused)
        *refused = file.refused;
    for (qsizetype i = 0; i < file.records.size(); ++i) {
        if (step)
            step();
        QString& text = file.records[i];
        if (i == 0) {
            const qsizetype header = text.indexOf(QLatin1String("<EOH>"));
            if (header >= 0)
                text.remove(0, header + 5);
        }
        record(text);
        text = QString();
    }
    return {};
}
