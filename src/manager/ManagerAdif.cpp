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

QString ForEachManagerAdifRecord(const QString& path,
                                 const std::function<void(const AdifRecords& file, qsizetype record)>& record,
                                 const std::function<void()>& step, qsizetype* refused)
{
    QString error;
    const std::optional<AdifRecords> file = AdifRecords::read(path, &error);
    if (!file)
        return error;
    // An empty file reads as one without QSOs; any other without ADIF is not a log at all.
    if (!file->isAdif() && !file->isBlank())
        return NotAdifText(path);
    qsizetype left = 0;
    for (qsizetype r = 0; r < file->size(); ++r) {
        if (step)
            step();
        if (file->holdsNul(r))
            ++left;
        else
            record(*file, r);
    }
    if (refused)
        *refused = left;
    return {};
}
