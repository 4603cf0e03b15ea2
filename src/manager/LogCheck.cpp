#include "LogCheck.h"

#include "AdifReader.h"
#include "Database.h"
#include "ManagerAdif.h"
#include "RecordSet.h"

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
        [&](const QString& record) {
            const QString call = ManagerCall(AdifFieldView(record, u"CALL"));
            const QDate date = ManagerQsoDate(AdifFieldView(record, u"QSO_DATE"));
            if (call.isEmpty() || !date.isValid())
                return;
            read.buffer.append(call, AdifFieldView(record, u"COMMENT").toString(), date,
                               AdifFieldView(record, u"MODE").toString(), ReadAdifBand(record),
                               ManagerQslReceived(AdifFieldView(record, u"QSL_RCVD")));
        },
        step, &read.refused);
    return read;
}

SwlRead ReadSwlAdif(const QString& path, const std::function<void()>& step)
{
    SwlRead read;
    read.error = ForEachManagerAdifRecord(
        path,
        [&](const QString& record) {
            SwlQso qso;
            qso.CALLexp = ManagerCall(AdifFieldView(record, u"CALL"));
            qso.CALLhunter = ManagerCall(AdifFieldView(record, u"WKD"));
            qso.QSO_DATE = ManagerQsoDate(AdifFieldView(record, u"QSO_DATE"));
            if (qso.CALLexp.isEmpty() || qso.CALLhunter.isEmpty() || !qso.QSO_DATE.isValid())
                return;
            qso.ZOL = AdifFieldView(record, u"COMMENT").toString();
            qso.MODE = AdifFieldView(record, u"MODE").toString();
            qso.BAND = ReadAdifBand(record);
            qso.QSLR = ManagerQslReceived(AdifFieldView(record, u"QSL_RCVD"));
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

std::optional<bool> LogCheckLookups::exists(Database& db, const QString& sql, const QVariantList& values)
{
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

std::optional<QString> DecideHunterQso(LogCheckLookups& lookups, const QString& hunterCall, const QsoBuffer::Row& qso)
{
    // The first step that holds decides; a lookup that cannot run decides nothing.
    std::optional<bool> holds = lookups.qsoInTotals(hunterCall, qso.ZOL, qso.CALL);
    if (!holds)
        return std::nullopt;
    if (*holds)
        return PassedOk;
    if (!(holds = lookups.residentExpeditioner(qso.ZOL, qso.CALL)))
        return std::nullopt;
    if (*holds)
        return PassedOk;
    if (!(holds = lookups.refNotInAbbeys(qso.ZOL)))
        return std::nullopt;
    if (*holds)
        return WrongCodeRef;
    if (!(holds = lookups.refNotActivated(qso.ZOL)))
        return std::nullopt;
    if (*holds)
        return NotYetValidated;
    if (!(holds = lookups.hunterRefInTotals(hunterCall, qso.ZOL)))
        return std::nullopt;
    return *holds ? WrongCallOrDate : NotInLog;
}

std::optional<QString> DecideSwlQso(LogCheckLookups& lookups, const SwlQso& qso)
{
    std::optional<bool> holds = lookups.qsoInTotals(qso.CALLhunter, qso.ZOL, qso.CALLexp);
    if (!holds)
        return std::nullopt;
    if (*holds)
        return PassedOk;
    if (!(holds = lookups.residentExpeditioner(qso.ZOL, qso.CALLexp)))
        return std::nullopt;
    if (*holds)
        return PassedOk;
    if (!(holds = lookups.refNotInAbbeys(qso.ZOL)))
        return std::nullopt;
    if (*holds)
        return WrongCodeRef;
    if (!(holds = lookups.refNotActivated(qso.ZOL)))
        return std::nullopt;
    if (*holds)
        return NotYetValidated;
    return NotInLog + QStringLiteral(" (") + qso.CALLhunter + QStringLiteral(")");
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

void count(CheckResult& result, const QString& cause)
{
    if (cause == PassedOk)
        ++result.credited;
    else
        ++result.rejected;
}

} // namespace

CheckResult CheckHunterLog(Database& logs, Database& references, const QString& hunterCall, const QsoBuffer& buffer,
                           RecordSet& results, const std::function<void()>& step)
{
    CheckResult result;
    result.total = buffer.size();
    if (!openBoth(logs, references, result))
        return result;
    LogCheckLookups lookups(logs, references);
    // A log works the same activation on several bands: the tables do not change during the
    // run, so one decision serves every QSO with the same expeditioner and reference.
    QHash<QString, QString> decided;
    for (const QsoBuffer::Row& qso : buffer.rows()) {
        if (step)
            step();
        const QString key = qso.CALL + QChar(0x1F) + qso.ZOL;
        std::optional<QString> cause;
        if (const auto known = decided.constFind(key); known != decided.constEnd())
            cause = known.value();
        else if ((cause = DecideHunterQso(lookups, hunterCall, qso)))
            decided.insert(key, *cause);
        if (!cause) {
            result.error = lookups.lastError();
            return result;
        }
        results.appendRecord({qso.CALL, qso.ZOL, qso.dateValue(), qso.MODE, qso.BAND,
                              *cause == PassedOk ? QStringLiteral("Y") : QStringLiteral("N"), qso.QSLR, *cause});
        count(result, *cause);
    }
    return result;
}

CheckResult CheckSwlLog(Database& logs, Database& references, const SwlQsoBuffer& buffer, RecordSet& results)
{
    CheckResult result;
    result.total = buffer.size();
    if (!openBoth(logs, references, result))
        return result;
    LogCheckLookups lookups(logs, references);
    QHash<QString, QString> decided;
    for (const SwlQso& qso : buffer.rows()) {
        const QString key = qso.CALLexp + QChar(0x1F) + qso.CALLhunter + QChar(0x1F) + qso.ZOL;
        std::optional<QString> cause;
        if (const auto known = decided.constFind(key); known != decided.constEnd())
            cause = known.value();
        else if ((cause = DecideSwlQso(lookups, qso)))
            decided.insert(key, *cause);
        if (!cause) {
            result.error = lookups.lastError();
            return result;
        }
        results.appendRecord({qso.CALLexp, qso.ZOL, qso.QSO_DATE, qso.MODE, qso.BAND,
                              *cause == PassedOk ? QStringLiteral("Y") : QStringLiteral("N"), qso.QSLR, *cause});
        count(result, *cause);
    }
    return result;
}
