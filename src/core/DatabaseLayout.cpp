#include "DatabaseLayout.h"

#include "Database.h"
#include "OwnText.h"
#include "RecordSet.h"
#include "UpgradeDatabaseSchema.h"

#include <QHash>

namespace {

// Each table of a layout with the indexes it may carry: those the program makes now and those
// earlier builds made (the upgrade drops one of them).
struct Table {
    const char* name;
    QList<const char*> indexes;
};

const QList<Table>& tablesOf(DatabaseLayout layout)
{
    static const QList<Table> logs{
        {"tabellauser", {}},
        {"tabellaqsohunter",
         {"tabellaqsohunter_id_zol", "tabellaqsohunter_id_zol_dataqso", "tabellaqsohunter_callsign_dataqso",
          "tabellaqsohunter_dataqso", "tabellaqsohunter_qslr_dataqso", "tabellaqsohunter_credito_dataqso",
          "tabellaqsohunter_worked"}},
        {"tabellaqsohunter_calls", {}},
        {"tabellaqsoexp",
         {"tabellaqsoexp_id_zol_mycall", "tabellaqsoexp_id_zol_mycall_dataqso", "tabellaqsoexp_callsign_dataqso",
          "tabellaqsoexp_mycall_id_zol", "tabellaqsoexp_id_zol_mycall_callsign"}},
        {"tabellaqsototali",
         {"tabellaqsototali_lookup", "tabellaqsototali_call_exp_id_zol", "tabellaqsototali_id_zol_call_exp",
          "tabellaqsototali_dataqso", "tabellaqsototali_dataqso_call_hun"}},
        {"tabellaattivazioni", {"tabellaattivazioni_id_zol"}},
        {"qslbuffer", {}},
        // The engine's own, for the AUTOINCREMENT keys.
        {"sqlite_sequence", {}},
    };
    static const QList<Table> references{
        {"tabellaabbazie", {"tabellaabbazie_id_zol"}},
        {"sqlite_sequence", {}},
    };
    return layout == DatabaseLayout::Logs ? logs : references;
}

// Runs of blanks outside quotes made one space, so that a statement written over several lines
// (the shipped file) compares equal to the same statement on one line (the upgrade's).
QString blanksFolded(const QString& sql)
{
    QString folded;
    folded.reserve(sql.size());
    QChar quote;
    bool blank = false;
    for (const QChar c : sql) {
        if (quote.isNull() && c.isSpace()) {
            blank = true;
            continue;
        }
        if (blank && !folded.isEmpty())
            folded += QLatin1Char(' ');
        blank = false;
        folded += c;
        if (quote.isNull() && (c == QLatin1Char('\'') || c == QLatin1Char('"')))
            quote = c;
        else if (c == quote)
            quote = QChar();
    }
    return folded;
}

// The kept calls' triggers as the upgrade writes them, by name.
const QHash<QString, QString>& ownTriggers()
{
    static const QHash<QString, QString> triggers = [] {
        QHash<QString, QString> byName;
        for (const QString& statement : KeptCallsTriggerStatements()) {
            const QString name = statement.section(QLatin1Char(' '), 2, 2).toLower();
            byName.insert(name, blanksFolded(statement));
        }
        return byName;
    }();
    return triggers;
}

QString objectProblem(Database& db, const QString& type, const QString& name, const QString& table,
                      const QString& sql, DatabaseLayout layout)
{
    const QList<Table>& tables = tablesOf(layout);
    const QString lowerName = name.toLower();
    const QString lowerTable = table.toLower();
    const auto known = [&](const QString& tableName) {
        for (const Table& t : tables)
            if (tableName == QLatin1String(t.name))
                return &t;
        return static_cast<const Table*>(nullptr);
    };
    if (type == QLatin1String("view"))
        return OwnText("It holds the view \"%1\", and the program's databases have none.").arg(name);
    if (type == QLatin1String("trigger")) {
        const auto own = ownTriggers().constFind(lowerName);
        if (layout != DatabaseLayout::Logs || own == ownTriggers().cend()
            || lowerTable != QLatin1String("tabellaqsohunter") || blanksFolded(sql) != *own)
            return OwnText("It holds the trigger \"%1\", which the program does not make.").arg(name);
        return {};
    }
    if (type == QLatin1String("table")) {
        if (lowerName.startsWith(QLatin1String("sqlite_stat")))
            return OwnText("It holds planner statistics (\"%1\"), which the program does not make.").arg(name);
        if (sql.simplified().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
            return OwnText("It holds the virtual table \"%1\", and the program's databases have none.").arg(name);
        if (known(lowerName) == nullptr)
            return OwnText("It holds the table \"%1\", which is not one of the program's.").arg(name);
        // A computed column runs an expression that the file chose at every read.
        if (lowerName != QLatin1String("sqlite_sequence")) {
            const auto columns = db.query(QStringLiteral("SELECT count(*) FROM pragma_table_xinfo(?) WHERE hidden <> 0"),
                                          {name});
            if (!columns || !columns->moveFirst())
                return db.lastError();
            if (columns->value(0).toLongLong() != 0)
                return OwnText("The table \"%1\" has computed columns, which the program does not make.").arg(name);
        }
        return {};
    }
    if (type == QLatin1String("index")) {
        const Table* owner = known(lowerTable);
        // The engine's own index of a table's UNIQUE or PRIMARY KEY constraint.
        const bool engines = sql.isEmpty() && lowerName.startsWith(QLatin1String("sqlite_autoindex_"));
        bool listed = false;
        if (owner != nullptr)
            for (const char* index : owner->indexes)
                listed = listed || lowerName == QLatin1String(index);
        if (owner == nullptr || (!engines && !listed))
            return OwnText("It holds the index \"%1\", which is not one of the program's.").arg(name);
        if (engines)
            return {};
        // The program's indexes are over plain columns, and over every row.
        const auto parts = db.query(
            QStringLiteral("SELECT (SELECT count(*) FROM pragma_index_xinfo(?1) WHERE cid = -2) "
                           "+ (SELECT count(*) FROM pragma_index_list(?2) WHERE name = ?1 COLLATE NOCASE AND partial)"),
            {name, table});
        if (!parts || !parts->moveFirst())
            return db.lastError();
        if (parts->value(0).toLongLong() != 0)
            return OwnText("It holds the index \"%1\", which is not one of the program's.").arg(name);
        return {};
    }
    return OwnText("It holds the object \"%1\", which the program does not make.").arg(name);
}

} // namespace

QString LayoutProblem(Database& db, DatabaseLayout layout)
{
    const auto objects = db.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
    if (!objects)
        return db.lastError();
    for (bool more = objects->moveFirst(); more; more = objects->moveNext()) {
        const QString problem = objectProblem(db, objects->text(0), objects->text(1), objects->text(2), objects->text(3),
                                              layout);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

QString LayoutRefusal(Database& db, DatabaseLayout layout, const QString& name)
{
    const QString problem = LayoutProblem(db, layout);
    return problem.isEmpty() ? problem
                             : OwnText("%1 is not a database of this program, so it is not used. %2").arg(name, problem);
}
