#include "UpgradeDatabaseSchema.h"

#include "Database.h"
#include "DatabaseConnections.h"
#include "KeptCalls.h"
#include "OwnText.h"
#include "Transaction.h"

#include <iterator>

namespace {

struct Step {
    const char* table;
    int olderColumnCount;
    const char* column;
    const char* alteration;
};

// In this order: a failing step keeps the later ones from running.
constexpr Step Steps[] = {
    {"tabellaattivazioni", 7, "Residente",
     "ALTER TABLE tabellaattivazioni ADD COLUMN Residente VARCHAR(5) COLLATE NOCASE"},
    {"tabellaqsohunter", 14, "worked",
     "ALTER TABLE tabellaqsohunter ADD COLUMN worked VARCHAR(20) COLLATE NOCASE"},
};

struct Index {
    const char* table;
    const char* creation;
    // A column the index holds that an older layout may lack: without it the index is left out.
    const char* needs = nullptr;
};

// The award manager's lookups and duplicate tests; the shipped files have them already.
constexpr Index LogIndexes[] = {
    {"tabellaqsototali",
     "CREATE INDEX IF NOT EXISTS tabellaqsototali_lookup ON tabellaqsototali (call_hun, id_zol, call_exp, dataqso)"},
    {"tabellaqsototali",
     "CREATE INDEX IF NOT EXISTS tabellaqsototali_call_exp_id_zol ON tabellaqsototali (call_exp, id_zol)"},
    {"tabellaqsototali",
     "CREATE INDEX IF NOT EXISTS tabellaqsototali_id_zol_call_exp ON tabellaqsototali (id_zol, call_exp)"},
    {"tabellaqsototali", "CREATE INDEX IF NOT EXISTS tabellaqsototali_dataqso ON tabellaqsototali (dataqso)"},
    {"tabellaqsototali",
     "CREATE INDEX IF NOT EXISTS tabellaqsototali_dataqso_call_hun ON tabellaqsototali (dataqso, call_hun)"},
    {"tabellaattivazioni", "CREATE INDEX IF NOT EXISTS tabellaattivazioni_id_zol ON tabellaattivazioni (id_zol)"},
    // An activation's log in its grid's order, so its first rows show without a sort of them
    // all; it serves every lookup of the two-column index it replaces.
    {"tabellaqsoexp",
     "CREATE INDEX IF NOT EXISTS tabellaqsoexp_id_zol_mycall_dataqso ON tabellaqsoexp (id_zol, mycall, dataqso)"},
    {"tabellaqsoexp", "DROP INDEX IF EXISTS tabellaqsoexp_id_zol_mycall"},
    // The log windows' orders and views, each along an index, so that a grid reads only the
    // pages it shows.
    {"tabellaqsohunter",
     "CREATE INDEX IF NOT EXISTS tabellaqsohunter_id_zol_dataqso ON tabellaqsohunter (id_zol, dataqso)", "id_zol"},
    {"tabellaqsohunter",
     "CREATE INDEX IF NOT EXISTS tabellaqsohunter_qslr_dataqso ON tabellaqsohunter (qslr, dataqso)", "qslr"},
    {"tabellaqsohunter",
     "CREATE INDEX IF NOT EXISTS tabellaqsohunter_credito_dataqso ON tabellaqsohunter (credito, dataqso)", "credito"},
    {"tabellaqsohunter", "CREATE INDEX IF NOT EXISTS tabellaqsohunter_worked ON tabellaqsohunter (worked)", "worked"},
    {"tabellaqsoexp",
     "CREATE INDEX IF NOT EXISTS tabellaqsoexp_id_zol_mycall_callsign ON tabellaqsoexp (id_zol, mycall, callsign, dataqso)",
     "callsign"},
};
constexpr Index ReferenceIndexes[] = {
    {"tabellaabbazie", "CREATE INDEX IF NOT EXISTS tabellaabbazie_id_zol ON tabellaabbazie (id_zol)"},
};

// A QSO's two calls counted in, and counted out (a call no QSO holds any more goes).
#define KEPT_CALLS_ADD_NEW                                                                                           \
    "INSERT OR IGNORE INTO tabellaqsohunter_calls (field, call, uses) SELECT 'callsign', NEW.callsign, 0 "           \
    "WHERE NEW.callsign IS NOT NULL; "                                                                               \
    "UPDATE tabellaqsohunter_calls SET uses = uses + 1 WHERE field = 'callsign' AND call = NEW.callsign; "           \
    "INSERT OR IGNORE INTO tabellaqsohunter_calls (field, call, uses) SELECT 'worked', NEW.worked, 0 "               \
    "WHERE NEW.worked IS NOT NULL; "                                                                                 \
    "UPDATE tabellaqsohunter_calls SET uses = uses + 1 WHERE field = 'worked' AND call = NEW.worked; "
#define KEPT_CALLS_TAKE_OLD                                                                                          \
    "UPDATE tabellaqsohunter_calls SET uses = uses - 1 WHERE field = 'callsign' AND call = OLD.callsign; "           \
    "UPDATE tabellaqsohunter_calls SET uses = uses - 1 WHERE field = 'worked' AND call = OLD.worked; "               \
    "DELETE FROM tabellaqsohunter_calls WHERE field = 'callsign' AND call = OLD.callsign AND uses <= 0; "            \
    "DELETE FROM tabellaqsohunter_calls WHERE field = 'worked' AND call = OLD.worked AND uses <= 0; "

// The distinct values of the hunter log's call columns, kept by triggers, as the shipped file
// has them: an older file gets them filled from its QSOs. Made again whole when any part is
// missing, since a count kept without one of the triggers cannot be trusted.
constexpr const char* KeptCallsParts[] = {"tabellaqsohunter_calls_insert", "tabellaqsohunter_calls_delete",
                                          "tabellaqsohunter_calls_update"};
constexpr const char* KeptCallsMaking[] = {
    "DROP TRIGGER IF EXISTS tabellaqsohunter_calls_insert",
    "DROP TRIGGER IF EXISTS tabellaqsohunter_calls_delete",
    "DROP TRIGGER IF EXISTS tabellaqsohunter_calls_update",
    "DROP TABLE IF EXISTS tabellaqsohunter_calls",
    "CREATE TABLE tabellaqsohunter_calls (field TEXT NOT NULL, call TEXT COLLATE NOCASE NOT NULL, "
    "uses INTEGER NOT NULL, PRIMARY KEY (field, call)) WITHOUT ROWID",
    "CREATE TRIGGER tabellaqsohunter_calls_insert AFTER INSERT ON tabellaqsohunter BEGIN " KEPT_CALLS_ADD_NEW "END",
    "CREATE TRIGGER tabellaqsohunter_calls_delete AFTER DELETE ON tabellaqsohunter BEGIN " KEPT_CALLS_TAKE_OLD "END",
    "CREATE TRIGGER tabellaqsohunter_calls_update AFTER UPDATE OF callsign, worked ON tabellaqsohunter BEGIN "
    KEPT_CALLS_TAKE_OLD KEPT_CALLS_ADD_NEW "END",
};

bool keptCallsComplete(Database& logs, bool& complete)
{
    const auto found = logs.query(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE (type = 'table' AND name = "
                                                 "'tabellaqsohunter_calls') OR (type = 'trigger' AND name IN (?, ?, ?))"),
                                  {QString::fromLatin1(KeptCallsParts[0]), QString::fromLatin1(KeptCallsParts[1]),
                                   QString::fromLatin1(KeptCallsParts[2])});
    if (!found || !found->moveFirst())
        return false;
    complete = found->value(0).toInt() == 1 + int(std::size(KeptCallsParts));
    return true;
}

// All or nothing: a file left with the table and not its triggers would show calls long gone.
void keepCalls(Database& logs, SchemaUpgradeResult& result)
{
    const std::optional<QStringList> columns = logs.columnNames(QStringLiteral("tabellaqsohunter"));
    if (!columns || !columns->contains(QLatin1String("callsign"), Qt::CaseInsensitive)
        || !columns->contains(QLatin1String("worked"), Qt::CaseInsensitive))
        return;
    bool complete = false;
    if (!keptCallsComplete(logs, complete)) {
        result.error = logs.lastError();
        return;
    }
    if (complete)
        return;
    Transaction transaction(logs, Transaction::Lock::Immediate);
    if (!transaction.isActive()) {
        result.error = logs.lastError();
        return;
    }
    for (const char* statement : KeptCallsMaking) {
        if (!logs.execute(QString::fromLatin1(statement))) {
            result.error = logs.lastError();
            return;
        }
    }
    if (!RefillKeptCalls(logs)) {
        result.error = logs.lastError();
        return;
    }
    if (!transaction.commit())
        result.error = logs.lastError();
}

// A table the file does not have gets no index; the index follows with the table's own step.
template <size_t N>
void addIndexes(Database& db, const Index (&indexes)[N], SchemaUpgradeResult& result)
{
    for (const Index& index : indexes) {
        if (!db.tableExists(QString::fromLatin1(index.table)))
            continue;
        if (index.needs) {
            const std::optional<QStringList> columns = db.columnNames(QString::fromLatin1(index.table));
            if (!columns || !columns->contains(QLatin1String(index.needs), Qt::CaseInsensitive))
                continue;
        }
        if (!db.execute(QString::fromLatin1(index.creation))) {
            result.error = db.lastError();
            return;
        }
    }
}

} // namespace

QStringList KeptCallsTriggerStatements()
{
    QStringList statements;
    for (const char* statement : KeptCallsMaking)
        if (QLatin1String(statement).startsWith(QLatin1String("CREATE TRIGGER")))
            statements << QString::fromLatin1(statement);
    return statements;
}

SchemaUpgradeResult UpgradeDatabaseSchema(Database& logs)
{
    SchemaUpgradeResult result;
    for (const Step& step : Steps) {
        const QString table = QString::fromLatin1(step.table);
        const std::optional<QStringList> columns = logs.columnNames(table);
        if (!columns) {
            result.error = logs.lastError();
            return result;
        }
        if (columns->isEmpty()) {
            result.error = OwnText("The log database has no table %1").arg(table);
            return result;
        }
        if (columns->size() != step.olderColumnCount)
            continue;
        if (!logs.execute(QString::fromLatin1(step.alteration))) {
            result.error = logs.lastError();
            return result;
        }
        result.added << table + QLatin1Char('.') + QString::fromLatin1(step.column);
    }
    addIndexes(logs, LogIndexes, result);
    if (result.ok())
        keepCalls(logs, result);
    return result;
}

SchemaUpgradeResult UpgradeReferenceSchema(Database& references)
{
    SchemaUpgradeResult result;
    addIndexes(references, ReferenceIndexes, result);
    return result;
}

SchemaUpgradeResult UpgradeDatabaseSchema()
{
    SchemaUpgradeResult result = UpgradeDatabaseSchema(LogsConnection());
    // A reference database that did not open is reported by start-up itself.
    if (result.ok() && ReferencesConnection().isOpen())
        result.error = UpgradeReferenceSchema(ReferencesConnection()).error;
    return result;
}
