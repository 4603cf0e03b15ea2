#include "AdifImport.h"

#include "AdifReader.h"
#include "Database.h"
#include "DatabaseFailureText.h"
#include "LanguageText.h"
#include "OwnText.h"
#include "Transaction.h"
#include "LoopTransaction.h"
#include "SqlArgs.h"

#include <QDate>

#include <cstring>

namespace {

bool isDigits(QByteArrayView text)
{
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

int number(QByteArrayView digits)
{
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// How many characters the reader makes of a value: a byte each but in UTF-8.
qsizetype characters(const AdifRecords& file, QByteArrayView value)
{
    if (!file.utf8())
        return value.size();
    for (const char c : value) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return QString::fromUtf8(value).size();
    }
    return value.size();
}

// "yyyy-MM-dd HH:mm" of the QSO into `out`, false when the date or the time does not read.
// Upper-casing makes no digit of another character, so the digits are checked on the bytes.
bool qsoMinute(const AdifRecords& file, qsizetype record, char (&out)[20])
{
    const QByteArrayView date = file.bytes(record, u"QSO_DATE");
    if (date.size() != 8 || !isDigits(date))
        return false;
    const int year = number(date.first(4)), month = number(date.sliced(4, 2)), day = number(date.sliced(6, 2));
    if (!QDate::isValid(year, month, day))
        return false;
    const QByteArrayView time = file.bytes(record, u"TIME_ON");
    const qsizetype length = characters(file, time);
    const char* hourMinute = "0000";
    if (length == 4 || length == 6) {
        if (!isDigits(time.first(4)) || number(time.first(2)) > 23 || number(time.sliced(2, 2)) > 59)
            return false;
        hourMinute = time.data();
    }
    std::memcpy(out, date.data(), 4);
    out[4] = '-';
    std::memcpy(out + 5, date.data() + 4, 2);
    out[7] = '-';
    std::memcpy(out + 8, date.data() + 6, 2);
    out[10] = ' ';
    std::memcpy(out + 11, hourMinute, 2);
    out[13] = ':';
    std::memcpy(out + 14, hourMinute + 2, 2);
    std::memcpy(out + 16, ":00", 4);
    return true;
}

} // namespace

QString AdifCandidate::field(QStringView tag) const
{
    return m_file.value(m_record, tag);
}

QString AdifCandidate::band() const
{
    return m_file.band(m_record);
}

void AdifCandidate::bindField(SqlArgs& args, QStringView tag) const
{
    QByteArray& buffer = args.scratch();
    args.utf8(m_file.valueUtf8(m_record, tag, buffer));
}

ImportResult ImportAdifFile(Database& logs, const QString& path, const AdifImportTarget& target,
                            const std::function<void(qint64 done, qint64 total)>& progress,
                            const std::function<void(qint64 storedSoFar)>& stored)
{
    ImportResult result;
    QString error;
    const std::optional<AdifRecords> file = AdifRecords::read(path, &error);
    if (!file) {
        result.error = error;
        return result;
    }
    // An empty file reads as one without QSOs; any other without ADIF is not a log at all.
    if (!file->isAdif() && !file->isBlank()) {
        result.error = NotAdifText(path);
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

    SqlArgs lookup, insert;
    char when[20], last[20];
    const qint64 total = file->size();
    for (qint64 done = 0; done < total; ++done) {
        // Every record holds a field: the reader leaves out the header and loose text.
        if (file->holdsNul(done)) {
            ++result.refused;
            if (progress)
                progress(done + 1, total);
            continue;
        }
        QString call = file->value(done, u"CALL").trimmed();
        if (call.isEmpty() || !qsoMinute(*file, done, when)) {
            ++result.skipped;
        } else {
            std::memcpy(last, when, sizeof when);
            std::memcpy(last + 16, ":59", 4);
            const QByteArrayView dateTime(when, 19);
            const AdifCandidate candidate(*file, done, std::move(call), QString::fromLatin1(when, 16));
            lookup.clear();
            if (target.duplicateKey)
                lookup.keep(target.duplicateKey(candidate).toString());
            else
                lookup.text(candidate.call);
            lookup.utf8(dateTime).utf8(QByteArrayView(last, 19));
            const std::optional<bool> known = logs.existsWith(target.duplicateStatement, lookup);
            std::optional<qint64> inserted;
            if (known && !*known) {
                if (target.bindValues) {
                    insert.clear();
                    target.bindValues(candidate, dateTime, insert);
                    inserted = logs.executeWith(target.insertStatement, insert);
                } else {
                    inserted = logs.execute(target.insertStatement, target.insertValues(candidate));
                }
            }
            if (known && *known) {
                ++result.skipped;
            } else if (inserted) {
                ++result.stored;
                if (stored)
                    stored(result.stored);
            } else {
                if (!transaction.goOnAfterFailure())
                    break;
                ++result.failed;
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
        if (result.refused > 0)
            message += QLatin1Char('\r') + OwnText("%1 records refused: a value holds a NUL byte").arg(result.refused);
    }
    return message;
}

QString NotAdifText(const QString& path)
{
    return OwnText("\"%1\" is not an ADIF file: it holds no ADIF header and no ADIF field. Nothing was imported.")
        .arg(path);
}
