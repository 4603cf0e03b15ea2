#include "LogCheck.h"

#include "AdifReader.h"
#include "Database.h"
#include "ManagerAdif.h"
#include "RecordSet.h"
#include "Transaction.h"

#include <QDateTime>
#include <QHash>

void SwlQsoBuffer::append(SwlQso qso)
{
    qso.CALLexp = QsoBuffer::fitted(qso.CALLexp, QsoBuffer::CallWidth);
    qso.CALLhunter = QsoBuffer::fitted(qso.CALLhunter, QsoBuffer::CallWidth);
    qso.ZOL = QsoBuffer::fitted(qso.ZOL, QsoBuffer::ZolWidth);
    qso.MODE = QsoBuffer::fitted(qso.MODE, QsoBuffer::ModeWidth);
    qso.BAND = QsoBuffer::fitted(qso.BAND, QsoBuffer::BandWidth);
    qso.QSLR = QsoBuffer::fitted(qso.QSLR, QsoBuffer::QslrWidth);
    m_rows.push_back(std::move(qso));
}

HunterRead ReadHunterAdif(const QString& path, const std::function<void()>& step)
{
    HunterRead read;
    read.error = ForEachManagerAdifRecord(
        path,
        [&](const AdifRecords& file, qsizetype r) {
            const QString call = ManagerCall(file.value(r, u"CALL"));
            const QDate date = ManagerQsoDate(file.value(r, u"QSO_DATE"));
            if (call.isEmpty() || !date.isValid())
                return;
            read.buffer.append(call, file.value(r, u"COMMENT"), date, file.value(r, u"MODE"), file.band(r),
                               ManagerQslReceived(file.value(r, u"QSL_RCVD")));
        },
        step, &read.refused);
    return read;
}

SwlRead ReadSwlAdif(const QString& path, const std::function<void()>& step)
{
    SwlRead read;
    read.error = ForEachManagerAdifRecord(
        path,
        [&](const AdifRecords& file, qsizetype r) {
            SwlQso qso;
            qso.CALLexp = ManagerCall(file.value(r, u"CALL"));
            qso.CALLhunter = ManagerCall(file.value(r, u"WKD"));
            qso.QSO_DATE = ManagerQsoDate(file.value(r, u"QSO_DATE"));
            if (qso.CALLexp.isEmpty() || qso.CALLhunter.isEmpty() || !qso.QSO_DATE.isValid())
                return;
            qso.ZOL = file.value(r, u"COMMENT");
            qso.MODE = file.value(r, u"MODE");
            qso.BAND = file.band(r);
            qso.QSLR = ManagerQslReceived(file.value(r, u"QSL_RCVD"));
            read.buffer.append(std::move(qso));
        },
        step, &read.refused);
    return read;
}

LogCheckLookups::LogCheckLookups(Database& logs, Database& references)
    : m_logs(logs)
    , m_references(references)
{
}

LogCheckLookups::~LogCheckLookups()
{
    release();
}

void LogCheckLookups::release()
{
    // Nothing was written: the commit only ends the read.
    for (std::optional<Transaction>* read : {&m_logsRead, &m_referencesRead}) {
        if (*read && (*read)->isActive())
            (*read)->commit();
        read->reset();
    }
}

std::optional<bool> LogCheckLookups::exists(Database& db, const QString& sql, const QVariantList& values)
{
    // One read of the file for many lookups: each lookup on its own would take and drop the
    // file's lock and check the cache against the file again.
    std::optional<Transaction>& read = &db == &m_logs ? m_logsRead : m_referencesRead;
    if (!read) {
        read.emplace(db);
        if (!read->isActive()) {
            read.reset();
            m_error = db.lastError();
            return std::nullopt;
        }
    }
    // The connection keeps each statement prepared, so a lookup costs one step on its index,
    // with no snapshot made of the row it finds.
    const std::optional<bool> found = db.exists(sql, values);
    if (!found)
        m_error = db.lastError();
    return found;
}

std::optional<bool> LogCheckLookups::qsoInTotals(const QString& hunter, const QString& reference,
                                                 const QString& expeditioner)
{
    return exists(m_logs,
                  QStringLiteral("SELECT 1 FROM tabellaqsototali WHERE call_hun = ? AND id_zol = ? AND call_exp = ? "
                                 "LIMIT 1"),
                  {hunter, reference, expeditioner});
}

std::optional<bool> LogCheckLookups::residentExpeditioner(const QString& reference, const QString& expeditioner)
{
    return exists(m_logs,
                  QStringLiteral("SELECT 1 FROM tabellaattivazioni WHERE id_zol = ? AND attivatore = ? "
                                 "AND residente = 'Y' LIMIT 1"),
                  {reference, expeditioner});
}

std::optional<bool> LogCheckLookups::refNotInAbbeys(const QString& reference)
{
    const auto found =
        exists(m_references, QStringLiteral("SELECT 1 FROM tabellaabbazie WHERE id_zol = ? LIMIT 1"), {reference});
    return found ? std::optional<bool>(!*found) : std::nullopt;
}

std::optional<bool> LogCheckLookups::refNotActivated(const QString& reference)
{
    const auto found =
        exists(m_logs, QStringLiteral("SELECT 1 FROM tabellaattivazioni WHERE id_zol = ? LIMIT 1"), {reference});
    return found ? std::optional<bool>(!*found) : std::nullopt;
}

std::optional<bool> LogCheckLookups::hunterRefInTotals(const QString& hunter, const QString& reference)
{
    return exists(m_logs, QStringLiteral("SELECT 1 FROM tabellaqsototali WHERE call_hun = ? AND id_zol = ? LIMIT 1"),
                  {hunter, reference});
}

namespace {

// The decision order of both checks: the first step that holds decides, and a lookup that
// cannot run decides nothing. The listener's check has no step of the hunter at the reference
// with another expeditioner; its last cause names the hunter worked.
std::optional<QString> decide(LogCheckLookups& lookups, const QString& hunter, const QString& expeditioner,
                              const QString& reference, bool listener)
{
    std::optional<bool> holds = lookups.qsoInTotals(hunter, reference, expeditioner);
    if (!holds)
        return std::nullopt;
    if (*holds)
        return PassedOk;
    if (!(holds = lookups.residentExpeditioner(reference, expeditioner)))
        return std::nullopt;
    if (*holds)
        return PassedOk;
    if (!(holds = lookups.refNotInAbbeys(reference)))
        return std::nullopt;
    if (*holds)
        return WrongCodeRef;
    if (!(holds = lookups.refNotActivated(reference)))
        return std::nullopt;
    if (*holds)
        return NotYetValidated;
    if (listener)
        return NotInLog + QStringLiteral(" (") + hunter + QStringLiteral(")");
    if (!(holds = lookups.hunterRefInTotals(hunter, reference)))
        return std::nullopt;
    return *holds ? WrongCallOrDate : NotInLog;
}

} // namespace

std::optional<QString> DecideHunterQso(LogCheckLookups& lookups, const QString& hunterCall, const QsoBuffer::Row& qso)
{
    return decide(lookups, hunterCall, qso.CALL, qso.ZOL, false);
}

std::optional<QString> DecideSwlQso(LogCheckLookups& lookups, const SwlQso& qso)
{
    return decide(lookups, qso.CALLhunter, qso.CALLexp, qso.ZOL, true);
}

std::unique_ptr<RecordSet> NewValidationResults()
{
    return std::make_unique<RecordSet>(ValidationColumns::Names);
}

namespace {

bool openBoth(Database& logs, Database& references, CheckResult& result)
{
    for (Database* db : {&logs, &references}) {
        if (!db->ensureOpen()) {
            result.error = db->lastError();
            return false;
        }
    }
    return true;
}

// The date as the set stores a date itself, written without a locale's formatting per row.
QVariant storedDate(const QDate& date, const QTime& time = {})
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return time.isValid() ? QVariant(QDateTime(date, time)) : QVariant(date);
    char text[20];
    int n = 0;
    const auto put = [&](int value, int digits) {
        for (int d = digits - 1; d >= 0; --d, value /= 10)
            text[n + d] = char('0' + value % 10);
        n += digits;
    };
    put(date.year(), 4);
    text[n++] = '-';
    put(date.month(), 2);
    text[n++] = '-';
    put(date.day(), 2);
    if (time.isValid()) {
        text[n++] = ' ';
        put(time.hour(), 2);
        text[n++] = ':';
        put(time.minute(), 2);
        text[n++] = ':';
        put(time.second(), 2);
    }
    return QString::fromLatin1(text, n);
}

// The QSOs between two yields; the lookups' read of the files ends before each, so that what
// runs meanwhile finds no read of ours open on a connection it writes to.
constexpr qsizetype QsosPerStep = 64;

// Decides every QSO into `results`. A log works the same activation on several bands: the
// tables do not change during the run, so one decision serves every QSO with the same key.
template <class Qso, class KeyOf, class DecideOne, class RowOf>
CheckResult checkRows(Database& logs, Database& references, const std::vector<Qso>& rows, RecordSet& results,
                      const std::function<void()>& step, KeyOf keyOf, DecideOne decideOne, RowOf rowOf)
{
    CheckResult result;
    result.total = qint64(rows.size());
    if (!openBoth(logs, references, result))
        return result;
    LogCheckLookups lookups(logs, references);
    QHash<QString, QString> decided;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (step && i % QsosPerStep == 0) {
            lookups.release();
            step();
        }
        const Qso& qso = rows[i];
        const QString key = keyOf(qso);
        std::optional<QString> cause;
        if (const auto known = decided.constFind(key); known != decided.constEnd())
            cause = known.value();
        else if ((cause = decideOne(lookups, qso)))
            decided.insert(key, *cause);
        if (!cause) {
            result.error = lookups.lastError();
            return result;
        }
        results.appendRecord(rowOf(qso, *cause == PassedOk ? QStringLiteral("Y") : QStringLiteral("N"), *cause));
        if (*cause == PassedOk)
            ++result.credited;
        else
            ++result.rejected;
    }
    return result;
}

} // namespace

CheckResult CheckHunterLog(Database& logs, Database& references, const QString& hunterCall, const QsoBuffer& buffer,
                           RecordSet& results, const std::function<void()>& step)
{
    return checkRows(
        logs, references, buffer.rows(), results, step,
        [](const QsoBuffer::Row& qso) { return qso.CALL + QChar(0x1F) + qso.ZOL; },
        [&](LogCheckLookups& lookups, const QsoBuffer::Row& qso) { return DecideHunterQso(lookups, hunterCall, qso); },
        [](const QsoBuffer::Row& qso, const QString& acc, const QString& cause) {
            return QVariantList{qso.CALL, qso.ZOL, storedDate(qso.QSO_DATE, qso.QSO_TIME), qso.MODE, qso.BAND,
                                acc, qso.QSLR, cause};
        });
}

CheckResult CheckSwlLog(Database& logs, Database& references, const SwlQsoBuffer& buffer, RecordSet& results,
                        const std::function<void()>& step)
{
    return checkRows(
        logs, references, buffer.rows(), results, step,
        [](const SwlQso& qso) { return qso.CALLexp + QChar(0x1F) + qso.CALLhunter + QChar(0x1F) + qso.ZOL; },
        [](LogCheckLookups& lookups, const SwlQso& qso) { return DecideSwlQso(lookups, qso); },
        [](const SwlQso& qso, const QString& acc, const QString& cause) {
            return QVariantList{qso.CALLexp, qso.ZOL, storedDate(qso.QSO_DATE), qso.MODE, qso.BAND,
                                acc, qso.QSLR, cause};
        });
}
