#pragma once

#include "QsoBuffer.h"
#include "Transaction.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Database;
class RecordSet;

// The checks of a hunter's or a listener's log against the master QSO table, the activation
// list and the reference table: every QSO gets its cause.

inline const QString PassedOk = QStringLiteral("Passed_OK");
inline const QString WrongCodeRef = QStringLiteral("Wrong_Code_Ref");
inline const QString NotYetValidated = QStringLiteral("RefZol_Not_Yet_Validate_From_Manager");
inline const QString WrongCallOrDate = QStringLiteral("Wrong_Call_or_Date");
inline const QString NotInLog = QStringLiteral("Not_In_Log");

// A listener's heard QSO: the expeditioner heard and the hunter he was working.
struct SwlQso {
    QString CALLexp, CALLhunter, ZOL;
    QDate QSO_DATE;
    QString MODE, BAND, QSLR;
};

// The heard QSOs of one file, in file order; a value longer than its field stays empty.
class SwlQsoBuffer {
public:
    void append(SwlQso qso);
    qint64 size() const { return qint64(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    const std::vector<SwlQso>& rows() const { return m_rows; }

private:
    std::vector<SwlQso> m_rows;
};

struct HunterRead {
    QsoBuffer buffer;
    QString error;
    qsizetype refused = 0; // records left out for a NUL byte in a value
    bool ok() const { return error.isEmpty(); }
};
struct SwlRead {
    SwlQsoBuffer buffer;
    QString error;
    qsizetype refused = 0; // records left out for a NUL byte in a value
    bool ok() const { return error.isEmpty(); }
};

// A row per record with a call and a valid QSO_DATE (a listener's also with a WKD call); the
// reference is the whole COMMENT. `step` once per record text.
HunterRead ReadHunterAdif(const QString& path, const std::function<void()>& step = {});
SwlRead ReadSwlAdif(const QString& path, const std::function<void()>& step = {});

// The lookups, each a prepared statement on an index. Nothing when the query cannot run. The
// lookups share one read of each file until release() or the end of the object.
class LogCheckLookups {
public:
    LogCheckLookups(Database& logs, Database& references);
    ~LogCheckLookups();
    LogCheckLookups(const LogCheckLookups&) = delete;
    LogCheckLookups& operator=(const LogCheckLookups&) = delete;

    std::optional<bool> qsoInTotals(const QString& hunter, const QString& reference, const QString& expeditioner);
    std::optional<bool> residentExpeditioner(const QString& reference, const QString& expeditioner);
    std::optional<bool> refNotInAbbeys(const QString& reference);
    std::optional<bool> refNotActivated(const QString& reference);
    std::optional<bool> hunterRefInTotals(const QString& hunter, const QString& reference);

    // The database's words for the last lookup that could not run.
    QString lastError() const { return m_error; }
    // Ends the reads, before anything else may use the connections.
    void release();

private:
    std::optional<bool> exists(Database& db, const QString& sql, const QVariantList& values);

    Database& m_logs;
    Database& m_references;
    std::optional<Transaction> m_logsRead, m_referencesRead;
    QString m_error;
};

// The cause of one QSO; nothing when a lookup could not run.
std::optional<QString> DecideHunterQso(LogCheckLookups& lookups, const QString& hunterCall, const QsoBuffer::Row& qso);
std::optional<QString> DecideSwlQso(LogCheckLookups& lookups, const SwlQso& qso);

// The results of a check, one row per QSO in the check's order.
namespace ValidationColumns {
inline const QStringList Names = {"CALL_EXP", "ZOL", "QSO_DATE", "MODE", "BAND", "ACC", "QslR", "CAUSE"};
}
std::unique_ptr<RecordSet> NewValidationResults();

struct CheckResult {
    qint64 total = 0, credited = 0, rejected = 0;
    QString error; // a lookup could not run: the results are not to be used
    bool ok() const { return error.isEmpty(); }
};

// Decides every QSO into `results`; stops at the first lookup that cannot run. `step` before
// the first QSO and after every 64, with no read of the files held.
CheckResult CheckHunterLog(Database& logs, Database& references, const QString& hunterCall, const QsoBuffer& buffer,
                           RecordSet& results, const std::function<void()>& step = {});
CheckResult CheckSwlLog(Database& logs, Database& references, const SwlQsoBuffer& buffer, RecordSet& results,
                        const std::function<void()>& step = {});
