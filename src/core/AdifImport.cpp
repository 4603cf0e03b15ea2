#include "AdifImport.h"

#include "AdifReader.h"
#include "Database.h"
#include "DatabaseFailureText.h"
#include "LanguageText.h"
#include "OwnText.h"
#include "Transaction.h"
#include "LoopTransaction.h"

#include <QDate>

namespace {

// The decimal number of `count` digits at `from`, or -1 when one of them is no digit.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// "yyyy-MM-dd HH:mm" of the QSO, or an empty text when the date or the time does not read.
QString qsoMinute(QStringView date, QStringView time)
{
    if (date.size() != 8)
        return {};
    const int year = digitsAt(date, 0, 4), month = digitsAt(date, 4, 2), day = digitsAt(date, 6, 2);
    if (year < 0 || month < 0 || day < 0 || !QDate::isValid(year, month, day))
        return {};
    int hour = 0, minute = 0;
    if (time.size() == 4 || time.size() == 6) {
        hour = digitsAt(time, 0, 2);
        minute = digitsAt(time, 2, 2);
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
            return {};
    }
    return QString::number(year).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') + twoDigits(month)
        + QLatin1Char('-') + twoDigits(day) + QLatin1Char(' ') + twoDigits(hour) + QLatin1Char(':')
        + twoDigits(minute);
}

} // namespace

QString AdifCandidate::field(QStringView tag) const
{
    return AdifFieldView(m_fields, tag).toString();
}

QString AdifCandidate::band() const
{
    return ReadAdifBand(m_text);
}

ImportResult ImportAdifFile(Database& logs, const QString& path, const AdifImportTarget& target,
                            const std::function<void(qint64 done, qint64 total)>& progress,
                            const std::function<void(qint64 storedSoFar)>& stored)
{
    ImportResult result;
    const AdifReadResult file = ReadAdifFile(path);
    if (!file.ok()) {
        result.error = file.error;
        return result;
    }
    if (!logs.ensureOpen()) {
        result.error = OwnText("The log cannot be opened: %1").arg(logs.lastError());
        return result;
    }
    LoopTransaction transaction(logs);
    if (!transaction.isActive()) {
        result.error = StoppedImportText(*transaction.stopped());
        return result;
    }

    const qint64 total = file.records.size();
    for (qint64 done = 0; done < total; ++done) {
        // Every record text holds a field: the reader leaves out the header and loose text.
        const QString& fields = file.records[done];
        const QStringView record = fields;
        {
            QString call = AdifFieldView(record, u"CALL").trimmed().toString();
            QString minute = qsoMinute(AdifFieldView(record, u"QSO_DATE"), AdifFieldView(record, u"TIME_ON"));
            if (call.isEmpty() || minute.isEmpty()) {
                ++result.skipped;
            } else {
                const AdifCandidate candidate(record, fields, std::move(call), std::move(minute));
                const auto existing = logs.query(
                    target.duplicateStatement,
                    {target.duplicateKey ? target.duplicateKey(candidate) : QVariant(candidate.call),
                     candidate.dateTime(), candidate.minute + QLatin1String(":59")});
                if (!existing) {
                    if (!transaction.goOnAfterFailure())
                        break;
                    ++result.failed;
                } else if (existing->recordCount() > 0) {
                    ++result.skipped;
                } else if (logs.execute(target.insertStatement, target.insertValues(candidate))) {
                    ++result.stored;
                    if (stored)
                        stored(result.stored);
                } else {
                    if (!transaction.goOnAfterFailure())
                        break;
                    ++result.failed;
                }
            }
        }
        if (progress)
            progress(done + 1, total);
    }

    if (!transaction.commit()) {
        result.error = StoppedImportText(*transaction.stopped());
        result.stored = 0;
    }
    return result;
}

QString ImportMessage(const ImportResult& result, const QString& separator)
{
    QString message = LanguageText(15) + separator + QString::number(result.stored) + QLatin1String(" >> QSOs");
    if (result.notStored() > 0) {
        message += QLatin1Char('\r') + QString::number(result.notStored()) + OwnText(" records not stored");
        if (result.failed > 0)
            message += OwnText(" (%1 could not be written)").arg(result.failed);
    }
    return message;
}
