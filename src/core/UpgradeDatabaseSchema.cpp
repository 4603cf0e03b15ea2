#include "UpgradeDatabaseSchema.h"

#include "Database.h"
#include "DatabaseConnections.h"
#include "KeptCalls.h"
#include "OwnText.h"
#include "Transaction.h"

#include <iterator>
#include <optional>

namespace {

struct ShapeStep {
    const char* table;
    int olderColumnCount;
    const char* column;
    const char* alteration;
};

// In this order: a failing step keeps the later ones from running.
constexpr ShapeStep ShapeSteps[] = {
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

// The award manager's lookups and duplicate tests.
constexpr Index ManagerIndexes[] = {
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
};
// An activation's log in its grid's order, so its first rows show without a sort of them all;
// it serves every lookup of the two-column index it replaces.
constexpr Index ActivationLogIndexes[] = {
    {"tabellaqsoexp",
     "CREATE INDEX IF NOT EXISTS tabellaqsoexp_id_zol_mycall_dataqso ON tabellaqsoexp (id_zol, mycall, dataqso)"},
    {"tabellaqsoexp", "DROP INDEX IF EXISTS tabellaqsoexp_id_zol_mycall"},
    {"tabellaqsoexp",
     "CREATE INDEX IF NOT EXISTS tabellaqsoexp_id_zol_mycall_callsign ON tabellaqsoexp (id_zol, mycall, callsign, dataqso)",
     "callsign"},
};
// The hunter log windows' orders and views, each along an index, so that a grid reads only the
// pages it shows.
constexpr Index HunterLogIndexes[] = {
    {"tabellaqsohunter",
     "CREATE INDEX IF NOT EXISTS tabellaqsohunter_id_zol_dataqso ON tabellaqsohunter (id_zol, dataqso)", "id_zol"},
    {"tabellaqsohunter",
     "CREATE INDEX IF NOT EXISTS tabellaqsohunter_qslr_dataqso ON tabellaqsohunter (qslr, dataqso)", "qslr"},
    {"tabellaqsohunter",
     "CREATE INDEX IF NOT EXISTS tabellaqsohunter_credito_dataqso ON tabellaqsohunter (credito, dataqso)", "credito"},
    {"tabellaqsohunter", "CREATE INDEX IF NOT EXISTS tabellaqsohunter_worked ON tabellaqsohunter (worked)", "worked"},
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

// All or nothing, in its step's transaction: a file left with the table and not its triggers
// would show calls long gone. One that an earlier build upgraded may hold them whole already,
// and keeps its counts.
bool keepCalls(Database& logs)
{
    const std::optional<QStringList> columns = logs.columnNames(QStringLiteral("tabellaqsohunter"));
    if (!columns || !columns->contains(QLatin1String("callsign"), Qt::CaseInsensitive)
        || !columns->contains(QLatin1String("worked"), Qt::CaseInsensitive))
        return true;
    bool complete = false;
    if (!keptCallsComplete(logs, complete))
        return false;
    if (complete)
        return true;
    for (const char* statement : KeptCallsMaking)
        if (!logs.execute(QString::fromLatin1(statement)))
            return false;
    return RefillKeptCalls(logs);
}

// A table the file does not have gets no index.
template <size_t N>
bool addIndexes(Database& db, const Index (&indexes)[N])
{
    for (const Index& index : indexes) {
        if (!db.tableExists(QString::fromLatin1(index.table)))
            continue;
        if (index.needs) {
            const std::optional<QStringList> columns = db.columnNames(QString::fromLatin1(index.table));
            if (!columns || !columns->contains(QLatin1String(index.needs), Qt::CaseInsensitive))
                continue;
        }
        if (!db.execute(QString::fromLatin1(index.creation)))
            return false;
    }
    return true;
}

using NumberedStep = bool (*)(Database&);

// The program's own additions, numbered by their place here: a file records in user_version the
// last one it holds. A new addition goes at the end, so that every number keeps its meaning.
// Files of builds before the numbering say 0 while holding any of them, so each step finds what
// is there already and makes only the rest.
constexpr NumberedStep LogSteps[] = {
    [](Database& logs) { return addIndexes(logs, ManagerIndexes); },
    [](Database& logs) { return addIndexes(logs, ActivationLogIndexes); },
    [](Database& logs) { return addIndexes(logs, HunterLogIndexes); },
    // Last, as it counts the calls of the worked column, which the shape steps may have added.
    keepCalls,
};
constexpr NumberedStep ReferenceSteps[] = {
    [](Database& references) { return addIndexes(references, ReferenceIndexes); },
};

// The number the file says, or why it cannot be read.
std::optional<int> stepOf(Database& db)
{
    const auto version = db.query(QStringLiteral("PRAGMA user_version"));
    if (!version || !version->moveFirst())
        return std::nullopt;
    return version->value(0).toInt();
}

// Is the file's number one of this build's? A higher one (or one no build writes) is a file of
// a newer build, whose layout this one cannot know: it is left as it is.
template <size_t N>
bool knownStep(Database& db, const NumberedStep (&)[N], SchemaUpgradeResult& result)
{
    const std::optional<int> step = stepOf(db);
    if (!step) {
        result.error = db.lastError();
        return false;
    }
    result.step = *step;
    result.newerBuild = *step < 0 || *step > int(N);
    return !result.newerBuild;
}

// Each step and its number in one transaction: the file holds a step whole and says so, or holds
// none of it. The first that fails ends the run; a later start tries it again.
template <size_t N>
void runSteps(Database& db, const NumberedStep (&steps)[N], SchemaUpgradeResult& result)
{
    for (int number = result.step + 1; number <= int(N); ++number) {
        Transaction transaction(db, Transaction::Lock::Immediate);
        if (!transaction.isActive() || !steps[number - 1](db)
            || !db.execute(QStringLiteral("PRAGMA user_version = %1").arg(number)) || !transaction.commit()) {
            result.error = db.lastError();
            return;
        }
        result.step = number;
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

int NewestLogSchemaStep()
{
    return int(std::size(LogSteps));
}

int NewestReferenceSchemaStep()
{
    return int(std::size(ReferenceSteps));
}

SchemaUpgradeResult UpgradeDatabaseSchema(Database& logs)
{
    SchemaUpgradeResult result;
    if (!knownStep(logs, LogSteps, result))
        return result;
    // The two older layouts, known by their shape at every start.
    for (const ShapeStep& step : ShapeSteps) {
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
    runSteps(logs, LogSteps, result);
    return result;
}

SchemaUpgradeResult UpgradeReferenceSchema(Database& references)
{
    SchemaUpgradeResult result;
    if (knownStep(references, ReferenceSteps, result))
        runSteps(references, ReferenceSteps, result);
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
