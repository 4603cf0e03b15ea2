#include "AdifImport.h"

#include "AdifReader.h"
#include "Database.h"
#include "DatabaseFailureText.h"
#include "KeptCalls.h"
#include "LanguageText.h"
#include "Transaction.h"
#include "LoopTransaction.h"
#include "SqlArgs.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>

#include <cstring>
#include <optional>
#include <vector>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(AdifImport)
};
} // namespace

namespace {

// The page cache of an import that has set the indexes aside.
constexpr int BulkCacheKibibytes = 8 * 1024;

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

// The (key, minute) pairs known to the log, as the duplicate test compares them: the key with
// a-z folded (the columns compare without regard to ASCII case), the minute "yyyy-MM-dd HH:mm".
// Kept as a flat hash table over one buffer of the keys' bytes.
class KnownQsos {
public:
    explicit KnownQsos(qint64 expected)
    {
        size_t capacity = 1024;
        while (capacity < size_t(expected) * 2)
            capacity *= 2;
        m_slots.resize(capacity);
        m_bytes.reserve(qsizetype(expected) * 24);
    }

    // False when the pair was known already.
    bool insert(QByteArrayView key, QByteArrayView minute)
    {
        const qsizetype from = make(key, minute);
        const QByteArrayView made = QByteArrayView(m_bytes).sliced(from);
        const size_t hash = qHash(made);
        Slot* slot = find(made, hash);
        if (slot->size != 0) {
            m_bytes.truncate(from);
            return false;
        }
        *slot = {hash, quint32(from), quint32(made.size())};
        if (++m_count * 2 > m_slots.size())
            grow();
        return true;
    }

    bool contains(QByteArrayView key, QByteArrayView minute)
    {
        // Made at the end of the buffer and taken back: no allocation per lookup.
        const qsizetype from = make(key, minute);
        const QByteArrayView made = QByteArrayView(m_bytes).sliced(from);
        const bool found = find(made, qHash(made))->size != 0;
        m_bytes.truncate(from);
        return found;
    }

private:
    struct Slot {
        size_t hash = 0;
        quint32 offset = 0, size = 0; // size 0: empty (a made key holds at least its separator)
    };

    qsizetype make(QByteArrayView key, QByteArrayView minute)
    {
        const qsizetype from = m_bytes.size();
        for (const char c : key)
            m_bytes += c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c;
        m_bytes += '\x1f';
        m_bytes += minute;
        return from;
    }

    Slot* find(QByteArrayView key, size_t hash)
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (slot.size == 0
                || (slot.hash == hash && QByteArrayView(m_bytes).sliced(slot.offset, slot.size) == key))
                return &slot;
        }
    }

    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot& slot : old) {
            if (slot.size != 0)
                *find(QByteArrayView(m_bytes).sliced(slot.offset, slot.size), slot.hash) = slot;
        }
    }

    std::vector<Slot> m_slots;
    QByteArray m_bytes;
    size_t m_count = 0;
};

QString quoted(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// The known pairs of the rows already in the table. A stored date-time is that minute's when
// the duplicate test's range holds it: its first 16 characters, then ":00" to ":59".
bool loadKnown(Database& logs, const AdifImportTarget& target, KnownQsos& known)
{
    const auto rows = logs.query(QStringLiteral("SELECT %1, dataqso FROM %2 WHERE %1 IS NOT NULL AND dataqso IS NOT NULL")
                                     .arg(quoted(target.keyColumn), quoted(target.table)));
    if (!rows)
        return false;
    for (bool more = rows->moveFirst(); more; more = rows->moveNext()) {
        const QByteArray when = rows->text(1).toUtf8();
        const QByteArrayView seconds = QByteArrayView(when).sliced(qMin<qsizetype>(16, when.size()));
        if (when.size() < 17 || seconds < QByteArrayView(":00") || seconds > QByteArrayView(":59"))
            continue;
        known.insert(rows->text(0).toUtf8(), QByteArrayView(when).first(16));
    }
    return true;
}

// The indexes of the table that can be made again from their own statement; a unique one
// stays, so that the records it refuses are still refused one by one.
struct TableIndex {
    QString name, sql;
};

std::optional<std::vector<TableIndex>> indexesToSetAside(Database& logs, const QString& table)
{
    const auto rows = logs.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                                "AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL"),
                                 {table});
    if (!rows)
        return std::nullopt;
    std::vector<TableIndex> indexes;
    for (bool more = rows->moveFirst(); more; more = rows->moveNext()) {
        const QString sql = rows->text(1);
        if (!sql.simplified().startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive))
            indexes.push_back({rows->text(0), sql});
    }
    return indexes;
}

std::optional<qint64> rowCount(Database& logs, const QString& table)
{
    const auto rows = logs.query(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)));
    if (!rows || !rows->moveFirst())
        return std::nullopt;
    return rows->value(0).toLongLong();
}

LoopTransaction::Stop failureOf(Database& logs)
{
    return {logs.lastFailure(), logs.lastError()};
}

// What a large import sets aside (see AdifBulkImportMinimum) and brings back at its end: the
// table's indexes, the kept calls' trigger and the usual page cache; with them aside, the
// duplicate test asks the known pairs in memory instead of the table.
struct BulkSetAside {
    std::vector<TableIndex> indexes;
    QString keptCallsInserts;
    std::optional<KnownQsos> known;
};

// Sets aside what a large import of `total` records into the target's table makes slow. Its
// rows are written once and never read again, so a small page cache serves it; the engine's
// sorter, which makes the indexes again, takes its room from the same setting. Sets nothing
// aside for a small import, or one into a table larger than the file. The failure that stops
// the import, if any: the transaction rolls back what was dropped.
std::optional<LoopTransaction::Stop> setAsideForBulkImport(Database& logs, const AdifImportTarget& target,
                                                           qint64 total, BulkSetAside& bulk)
{
    if (target.table.isEmpty() || target.keyColumn.isEmpty() || total < AdifBulkImportMinimum)
        return std::nullopt;
    const std::optional<qint64> before = rowCount(logs, target.table);
    std::optional<std::vector<TableIndex>> indexes;
    if (before && *before <= total)
        indexes = indexesToSetAside(logs, target.table);
    if (indexes && !indexes->empty()) {
        bulk.known.emplace(*before + total);
        if (!loadKnown(logs, target, *bulk.known)) {
            bulk.known.reset();
            indexes->clear();
        }
    }
    for (const TableIndex& index : indexes ? *indexes : std::vector<TableIndex>()) {
        if (!logs.execute(QStringLiteral("DROP INDEX %1").arg(quoted(index.name))))
            return failureOf(logs);
        bulk.indexes.push_back(index);
    }
    // The kept calls too: at every row, with the small cache, their pages would be read and
    // written again and again.
    if (!bulk.indexes.empty()) {
        const std::optional<QString> trigger = SetAsideKeptCallsTrigger(logs, KeptCallsTrigger::Inserts);
        if (!trigger)
            return failureOf(logs);
        bulk.keptCallsInserts = *trigger;
        logs.execute(QStringLiteral("PRAGMA cache_size = -%1").arg(BulkCacheKibibytes));
    }
    return std::nullopt;
}

// Makes the indexes and the kept calls' trigger again while the import's transaction is still
// active, and gives the connection its usual cache back. The failure, if any.
std::optional<LoopTransaction::Stop> bringBackAfterBulkImport(Database& logs, const BulkSetAside& bulk,
                                                              bool transactionActive)
{
    std::optional<LoopTransaction::Stop> failure;
    if (transactionActive) {
        for (const TableIndex& index : bulk.indexes) {
            if (!logs.execute(index.sql)) {
                failure = failureOf(logs);
                break;
            }
        }
        if (!failure && !RestoreKeptCallsTrigger(logs, bulk.keptCallsInserts))
            failure = failureOf(logs);
    }
    if (!bulk.indexes.empty())
        logs.execute(QStringLiteral("PRAGMA cache_size = -%1").arg(Database::CacheKibibytes));
    return failure;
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
        result.error = Text::tr("The log cannot be opened: %1").arg(logs.lastError());
        return result;
    }
    LoopTransaction transaction(logs);
    if (!transaction.isActive()) {
        result.error = StoppedImportText(*transaction.stopped());
        return result;
    }
    const qint64 total = file->size();

    BulkSetAside bulk;
    if (const std::optional<LoopTransaction::Stop> failure = setAsideForBulkImport(logs, target, total, bulk)) {
        result.error = StoppedImportText(*failure);
        return result; // the transaction rolls back what was dropped
    }
    std::optional<KnownQsos>& known = bulk.known;

    SqlArgs lookup, insert;
    QByteArray keyBytes;
    char when[20], last[20];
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
            std::optional<bool> isKnown;
            if (known) {
                keyBytes = target.duplicateKey ? target.duplicateKey(candidate).toString().toUtf8()
                                               : candidate.call.toUtf8();
                isKnown = known->contains(keyBytes, QByteArrayView(when, 16));
            } else {
                lookup.clear();
                if (target.duplicateKey)
                    lookup.keep(target.duplicateKey(candidate).toString());
                else
                    lookup.text(candidate.call);
                lookup.utf8(dateTime).utf8(QByteArrayView(last, 19));
                isKnown = logs.existsWith(target.duplicateStatement, lookup);
            }
            std::optional<qint64> inserted;
            if (isKnown && !*isKnown) {
                if (target.bindValues) {
                    insert.clear();
                    target.bindValues(candidate, dateTime, insert);
                    inserted = logs.executeWith(target.insertStatement, insert);
                } else {
                    inserted = logs.execute(target.insertStatement, target.insertValues(candidate));
                }
            }
            if (isKnown && *isKnown) {
                ++result.skipped;
            } else if (inserted) {
                if (known)
                    known->insert(keyBytes, QByteArrayView(when, 16));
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

    // The indexes come back before anything is kept; without them nothing is.
    const std::optional<LoopTransaction::Stop> rebuildFailure =
        bringBackAfterBulkImport(logs, bulk, transaction.isActive());
    if (rebuildFailure) {
        result.error = StoppedImportText(*rebuildFailure);
        result.stored = 0;
        return result;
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
        message += QLatin1Char('\r');
        message += Text::tr("%n records not stored", nullptr, int(result.notStored()));
        if (result.failed > 0)
            //: %n is how many of the records not stored could not be written to the log.
            message += QLatin1Char('\r') + Text::tr("%n of them could not be written", nullptr, int(result.failed));
        if (result.refused > 0)
            message += QLatin1Char('\r') + Text::tr("%n records refused: a value holds a NUL byte", nullptr, int(result.refused));
    }
    return message;
}

QString NotAdifText(const QString& path)
{
    return Text::tr("\"%1\" is not an ADIF file: it holds no ADIF header and no ADIF field. Nothing was imported.")
        .arg(path);
}
