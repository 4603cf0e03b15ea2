#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVariantList>

#include <functional>

class Database;

// What an ADIF import took. stored + skipped + failed + refused is the number of records read;
// refused counts the records whose values held a NUL byte. error is set when the file or the
// log could not be used (a file that holds no ADIF at all among them), and then nothing was
// stored.
struct ImportResult {
    qint64 stored = 0, skipped = 0, failed = 0, refused = 0;
    QString error;
    bool ok() const { return error.isEmpty(); }
    qint64 notStored() const { return skipped + failed + refused; }
};

// The reason given for a file that holds no ADIF (no header end, no field).
QString NotAdifText(const QString& path);

class AdifRecords;
class SqlArgs;

// A record of the file that has a call and a valid date and time of day.
class AdifCandidate {
public:
    AdifCandidate(const AdifRecords& file, qsizetype record, QString call, QString minute)
        : m_file(file), m_record(record), call(std::move(call)), minute(std::move(minute)) {}

    // The value of a tag as read, empty when the record lacks it.
    QString field(QStringView tag) const;
    // The shared band rule: BAND without "M", else the band of FREQ.
    QString band() const;
    // field() as a text parameter, without a QString where the file's bytes serve.
    void bindField(SqlArgs& args, QStringView tag) const;

private:
    const AdifRecords& m_file;
    qsizetype m_record;

public:
    const QString call;    // without outer blanks, never empty
    const QString minute;  // "yyyy-MM-dd HH:mm", UTC
    QString dateTime() const { return minute + QLatin1String(":00"); }
};

// What a log's import needs to say of its own table.
struct AdifImportTarget {
    // Bound: the call, the first and the last second of the QSO's minute; any row means known.
    QString duplicateStatement;
    QString insertStatement;
    // The insert's parameters: bindValues when given (the faster), else insertValues. The
    // QSO's date-time is bound by bindValues as args.utf8(dateTime) with the text given.
    std::function<QVariantList(const AdifCandidate&)> insertValues;
    std::function<void(const AdifCandidate&, QByteArrayView dateTime, SqlArgs& args)> bindValues;
    // The first value of the duplicate test in place of the call (a log that tells its QSOs
    // apart by another field).
    std::function<QVariant(const AdifCandidate&)> duplicateKey;
    // The table the statements name and the column that the duplicate test compares with the
    // call (or duplicateKey), its date-time being dataqso. With them a large import can set
    // the table's indexes aside (see ImportAdifFile).
    QString table;
    QString keyColumn;
};

// A file of at least this many records, imported into a table that holds no more rows than
// the file has records, sets the table's indexes aside: they are dropped in the import's
// transaction, the duplicate test runs on the known QSOs in memory, and the indexes are made
// again before the commit. Building an index once from sorted entries costs far less than
// placing every new entry among the others. Tests lower it to run that path on small files.
inline qint64 AdifBulkImportMinimum = 1000;

// Reads the file (the path as given) and stores each record that has a call, a date of 8
// characters and a time of day (4 or 6 characters; any other length is 00:00) and is not known
// yet, all in one transaction. A record that the log refuses is counted in failed and the
// import goes on; any other failure (a full disk, a lock, a read-only or damaged log) stops it,
// stores nothing and says why in error. progress: once per record, with the records done and
// their total; stored: after every QSO stored, with the count so far.
ImportResult ImportAdifFile(Database& logs, const QString& path, const AdifImportTarget& target,
                            const std::function<void(qint64 done, qint64 total)>& progress = {},
                            const std::function<void(qint64 storedSoFar)>& stored = {});

// The closing message: language text 15, `separator`, the count stored and " >> QSOs", then how
// many records were not stored when there were any, and how many of them were refused.
QString ImportMessage(const ImportResult& result, const QString& separator = QStringLiteral(" << "));
