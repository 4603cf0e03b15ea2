#include "UpgradeDatabaseSchema.h"

#include "Database.h"
#include "DatabaseLayout.h"
#include "DatabaseConnections.h"
#include "KeptCalls.h"
#include "Transaction.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(UpgradeDatabaseSchema)
};
} // namespace

namespace {

// The layout's indexes over these tables; a table the file does not have gets none, and an index
// is left out of a table that lacks one of its columns.
struct IndexStep {
    DatabaseLayout layout;
    QStringList tables;
    bool dropEarlier = false; // the indexes of earlier builds that these replace
};

// What of the step the file lacks: the indexes to make, the earlier ones to drop.
std::optional<QStringList> missingIndexes(Database& db, const IndexStep& step, QStringList& earlier)
{
    QStringList missing;
    for (const QString& table : step.tables) {
        if (!db.tableExists(table)) {
            if (!db.lastError().isEmpty())
                return std::nullopt;
            continue;
        }
        const std::optional<QStringList> columns = db.columnNames(table);
        if (!columns)
            return std::nullopt;
        for (const LayoutIndex& index : LayoutIndexes(step.layout, table)) {
            bool whole = true;
            for (const QString& column : index.columns)
                whole = whole && columns->contains(column, Qt::CaseInsensitive);
            const std::optional<bool> there =
                db.exists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"),
                          {index.name});
            if (!there)
                return std::nullopt;
            if (whole && !*there)
                missing << index.creation;
        }
    }
    if (step.dropEarlier)
        for (const QString& name : EarlierIndexNames(step.layout)) {
            const std::optional<bool> there =
                db.exists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"),
                          {name});
            if (!there)
                return std::nullopt;
            if (*there)
                earlier << name;
        }
    return missing;
}

// One run of a numbered step over the file.
struct StepRun {
    bool make = false;        // make what the file lacks
    bool claimed = false;     // the file says it holds the step
    bool fromOutside = false; // what the file brings is checked against its rows, not trusted
    bool held = false;        // found: the file holds the step whole
};

bool makeIndexes(Database& db, const IndexStep& step, StepRun& run)
{
    bool& held = run.held;
    const bool make = run.make;
    QStringList earlier;
    const std::optional<QStringList> missing = missingIndexes(db, step, earlier);
    if (!missing)
        return false;
    held = missing->isEmpty() && earlier.isEmpty();
    if (!make)
        return true;
    for (const QString& creation : *missing)
        if (!db.execute(creation))
            return false;
    for (const QString& name : earlier)
        if (!db.execute(QStringLiteral("DROP INDEX IF EXISTS \"%1\"").arg(name)))
            return false;
    return true;
}

// The distinct values of the hunter log's call columns, kept by triggers, as the shipped file
// has them: an older file gets them filled from its QSOs. Made again whole when any part is
// missing, since a count kept without one of the triggers cannot be trusted. All or nothing, in
// its step's transaction: a file left with the table and not its triggers would show calls long
// gone. A file that does not say it holds the step gets them made anew whatever it brings (its
// table and triggers may hold any counts and calls no QSO has); one that says so and comes from
// outside keeps them only when they agree with its QSOs.
bool keepCalls(Database& logs, StepRun& run)
{
    bool& held = run.held;
    const bool make = run.make;
    const std::optional<QStringList> columns = logs.columnNames(QStringLiteral("tabellaqsohunter"));
    if (!columns)
        return false;
    if (!columns->contains(QLatin1String("callsign"), Qt::CaseInsensitive)
        || !columns->contains(QLatin1String("worked"), Qt::CaseInsensitive)) {
        held = true;
        return true;
    }
    const QStringList triggers = KeptCallsTriggerNames();
    QVariantList names;
    for (const QString& name : triggers)
        names << name;
    const auto found = logs.query(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE (type = 'table' AND name = "
                                                 "'tabellaqsohunter_calls') OR (type = 'trigger' AND name IN (%1))")
                                      .arg(QStringList(triggers.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                                  names);
    if (!found || !found->moveFirst())
        return false;
    held = run.claimed && found->value(0).toInt() == 1 + triggers.size();
    if (held && run.fromOutside) {
        const std::optional<bool> agree = KeptCallsAgree(logs);
        if (!agree)
            return false;
        held = *agree;
    }
    if (!make || held)
        return true;
    for (const QString& name : triggers)
        if (!logs.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name)))
            return false;
    if (!logs.execute(QStringLiteral("DROP TABLE IF EXISTS tabellaqsohunter_calls")))
        return false;
    for (const QString& statement : KeptCallsStatements())
        if (!logs.execute(statement))
            return false;
    return RefillKeptCalls(logs);
}

// Finds whether the file holds the step (held) and, with make, makes what it lacks.
using NumberedStep = bool (*)(Database&, StepRun&);

// The program's own additions, numbered by their place here: a file records in user_version the
// last one it holds. A new addition goes at the end, so that every number keeps its meaning.
// Files of builds before the numbering say 0 while holding any of them, and a file may say a
// step whose objects someone took out, so each step finds what is there already and makes only
// the rest.
constexpr NumberedStep LogSteps[] = {
    // The award manager's lookups and duplicate tests.
    [](Database& logs, StepRun& run) {
        return makeIndexes(logs, {DatabaseLayout::Logs, {QStringLiteral("tabellaqsototali"), QStringLiteral("tabellaattivazioni")}}, run);
    },
    // An activation's log in its grid's order, so its first rows show without a sort of them
    // all; it serves every lookup of the two-column index it replaces.
    [](Database& logs, StepRun& run) {
        return makeIndexes(logs, {DatabaseLayout::Logs, {QStringLiteral("tabellaqsoexp")}, true}, run);
    },
    // The hunter log windows' orders and views, each along an index, so that a grid reads only
    // the pages it shows.
    [](Database& logs, StepRun& run) {
        return makeIndexes(logs, {DatabaseLayout::Logs, {QStringLiteral("tabellaqsohunter")}}, run);
    },
    // Last, as it counts the calls of the worked column, which the shape steps may have added.
    keepCalls,
};
constexpr NumberedStep ReferenceSteps[] = {
    [](Database& references, StepRun& run) {
        return makeIndexes(references, {DatabaseLayout::References, {QStringLiteral("tabellaabbazie")}}, run);
    },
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
// none of it. A step the file says it holds but lacks (taken out by another program) is made
// again. The first that fails ends the run; a later start tries it again.
template <size_t N>
void runSteps(Database& db, const NumberedStep (&steps)[N], SchemaUpgradeResult& result, bool fromOutside)
{
    const int claimed = result.step;
    for (int number = 1; number <= int(N); ++number) {
        if (number <= claimed) {
            StepRun look{false, true, fromOutside};
            if (!steps[number - 1](db, look)) {
                result.error = db.lastError();
                return;
            }
            if (look.held)
                continue;
        }
        Transaction transaction(db, Transaction::Lock::Immediate);
        StepRun run{true, number <= claimed, fromOutside};
        if (!transaction.isActive() || !steps[number - 1](db, run)
            || (number > claimed && !db.execute(QStringLiteral("PRAGMA user_version = %1").arg(number)))
            || !transaction.commit()) {
            result.error = db.lastError();
            return;
        }
        if (number <= claimed)
            result.mended << number;
        result.step = std::max(claimed, number);
    }
}

} // namespace

int NewestLogSchemaStep()
{
    return int(std::size(LogSteps));
}

int NewestReferenceSchemaStep()
{
    return int(std::size(ReferenceSteps));
}

SchemaUpgradeResult UpgradeDatabaseSchema(Database& logs, bool fromOutside)
{
    SchemaUpgradeResult result;
    if (!knownStep(logs, LogSteps, result))
        return result;
    // The two older layouts, known by their shape at every start.
    for (const LaterColumn& later : LaterColumns(DatabaseLayout::Logs)) {
        const std::optional<QStringList> columns = logs.columnNames(later.table);
        if (!columns) {
            result.error = logs.lastError();
            return result;
        }
        if (columns->isEmpty()) {
            result.error = Text::tr("The log database has no table %1").arg(later.table);
            return result;
        }
        if (columns->size() != later.olderColumnCount)
            continue;
        if (!logs.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(later.table, later.definition))) {
            result.error = logs.lastError();
            return result;
        }
        result.added << later.table + QLatin1Char('.') + later.column;
    }
    runSteps(logs, LogSteps, result, fromOutside);
    return result;
}

SchemaUpgradeResult UpgradeReferenceSchema(Database& references)
{
    SchemaUpgradeResult result;
    if (knownStep(references, ReferenceSteps, result))
        runSteps(references, ReferenceSteps, result, false);
    return result;
}

SchemaUpgradeResult UpgradeDatabaseSchema()
{
    SchemaUpgradeResult result = UpgradeDatabaseSchema(LogsConnection(), OpenedFromOutside(LogsConnection()));
    // A reference database that did not open is reported by start-up itself.
    if (result.ok() && ReferencesConnection().isOpen())
        result.error = UpgradeReferenceSchema(ReferencesConnection()).error;
    return result;
}
