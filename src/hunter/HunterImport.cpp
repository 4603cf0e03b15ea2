#include "HunterImport.h"

#include "AdifReader.h"
#include "Database.h"
#include "LanguageText.h"
#include "Transaction.h"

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

// The fields of a record text; the first text also holds the header, which is not a record.
QStringView recordFields(QStringView text, bool first)
{
    if (first) {
        const qsizetype header = text.indexOf(QLatin1String("<EOH>"));
        if (header >= 0)
            text = text.sliced(header + 5);
    }
    return text;
}

const QString InsertStatement = QStringLiteral(
    "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, manager, qsls, qslr, "
    "id_zol, nome, indirizzo, credito) VALUES (?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, 'N')");

} // namespace

QString HunterDuplicateStatement()
{
    return QStringLiteral(
        "SELECT 1 FROM tabellaqsohunter WHERE callsign = ? AND dataqso >= ? AND dataqso <= ? LIMIT 1");
}

ImportResult ImportHunterAdif(Database& logs, const QString& path,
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
        result.error = QStringLiteral("The log cannot be opened: %1").arg(logs.lastError());
        return result;
    }
    Transaction transaction(logs);
    if (!transaction.isActive()) {
        result.error = QStringLiteral("The import cannot begin: %1").arg(logs.lastError());
        return result;
    }

    const QString duplicateStatement = HunterDuplicateStatement();
    const qint64 total = file.records.size();
    for (qint64 done = 0; done < total; ++done) {
        const QString& text = file.records[done];
        const QStringView record = recordFields(text, done == 0);
        // ReadAdifBand wants a whole text; only the first record carries a header to cut off.
        const QString headerless = record.size() == text.size() ? QString() : record.toString();
        const QString& fields = record.size() == text.size() ? text : headerless;
        if (record.contains(QLatin1Char('<'))) {
            const QString call = AdifFieldView(record, u"CALL").trimmed().toString();
            const QString minute = qsoMinute(AdifFieldView(record, u"QSO_DATE"), AdifFieldView(record, u"TIME_ON"));
            if (call.isEmpty() || minute.isEmpty()) {
                ++result.skipped;
            } else {
                const auto existing = logs.query(
                    duplicateStatement, {call, minute + QLatin1String(":00"), minute + QLatin1String(":59")});
                if (!existing) {
                    ++result.failed;
                } else if (existing->recordCount() > 0) {
                    ++result.skipped;
                } else {
                    auto field = [&](QStringView tag) { return AdifFieldView(record, tag).toString(); };
                    const auto inserted = logs.execute(
                        InsertStatement,
                        {call, minute + QLatin1String(":00"), ReadAdifBand(fields), field(u"MODE"),
                         field(u"RST_SENT"), field(u"RST_RCVD"), field(u"QSL_SENT"), field(u"QSL_RCVD"),
                         AdifFieldView(record, u"COMMENT").left(6).toString(), field(u"NAME"), field(u"QTH")});
                    if (inserted) {
                        ++result.stored;
                        if (stored)
                            stored(result.stored);
                    } else {
                        ++result.failed;
                    }
                }
            }
        }
        if (progress)
            progress(done + 1, total);
    }

    if (!transaction.commit()) {
        result.error = QStringLiteral("The import could not be kept: %1").arg(logs.lastError());
        result.stored = 0;
    }
    return result;
}

QString ImportMessage(const ImportResult& result)
{
    QString message = LanguageText(15) + QLatin1String(" << ") + QString::number(result.stored)
        + QLatin1String(" >> QSOs");
    if (result.notStored() > 0) {
        message += QLatin1Char('\r') + QString::number(result.notStored()) + QLatin1String(" records not stored");
        if (result.failed > 0)
            message += QStringLiteral(" (%1 could not be written)").arg(result.failed);
    }
    return message;
}
