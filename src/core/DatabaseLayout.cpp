#include "DatabaseLayout.h"

#include "Database.h"
#include "RecordSet.h"
#include "UpgradeDatabaseSchema.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <optional>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(DatabaseLayout)
};
} // namespace

namespace {

// The QSL queue's table: not shipped, made by the queue when it is missing. The declared
// lengths hold: a value too long for its column fails its insert.
constexpr const char* QslQueueTable =
    "CREATE TABLE qslbuffer ("
    " SEL BOOLEAN,"
    " CALLSIGN VARCHAR(15) COLLATE NOCASE CHECK (length(CALLSIGN) <= 15),"
    " QSODATE DATETIME,"
    " BANDA VARCHAR(5) COLLATE NOCASE CHECK (length(BANDA) <= 5),"
    " RST VARCHAR(5) COLLATE NOCASE CHECK (length(RST) <= 5),"
    " MODE VARCHAR(5) COLLATE NOCASE CHECK (length(MODE) <= 5),"
    " ZOL VARCHAR(10) COLLATE NOCASE CHECK (length(ZOL) <= 10),"
    " MNG VARCHAR(20) COLLATE NOCASE CHECK (length(MNG) <= 20),"
    " ID INT,"
    " TIPOOM VARCHAR(5) COLLATE NOCASE CHECK (length(TIPOOM) <= 5),"
    " MYCALL VARCHAR(15) COLLATE NOCASE CHECK (length(MYCALL) <= 15))";

// Made by an earlier build; the upgrade drops it.
constexpr const char* EarlierLogIndexes[] = {
    "CREATE INDEX tabellaqsoexp_id_zol_mycall ON tabellaqsoexp (id_zol, mycall)",
};

// Columns that earlier layouts lack at the end of their table: the start-up upgrade adds the two
// of the log, the award manager's rebuild the reference table's.
constexpr struct {
    DatabaseLayout layout;
    const char* table;
    const char* column;
} Later[] = {
    {DatabaseLayout::Logs, "tabellaattivazioni", "Residente"},
    {DatabaseLayout::Logs, "tabellaqsohunter", "worked"},
    {DatabaseLayout::References, "tabellaabbazie", "vfoa"},
};

constexpr const char* KeptCallsTable = "tabellaqsohunter_calls";
// Tables of the layout that a file may lack: the upgrade makes the kept calls, the queue its
// table, the engine its own.
constexpr const char* MadeLater[] = {KeptCallsTable, "qslbuffer", "sqlite_sequence"};

// A statement's tokens: what the engine reads, whatever the spacing, comments, quoting of names
// and case of words. A key starts with its kind: W a word or a name, S a string, P punctuation.
struct Token {
    QString key;
    qsizetype begin = 0;
    qsizetype end = 0;
    bool is(const char* punctuation) const { return key.size() == 2 && key[0] == QLatin1Char('P') && key[1] == QLatin1Char(punctuation[0]); }
    bool word(const char* text) const { return key.size() > 1 && key[0] == QLatin1Char('W') && key.mid(1) == QLatin1String(text); }
};

bool wordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() > 127;
}

QList<Token> tokens(const QString& sql)
{
    QList<Token> found;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 2;
            continue;
        }
        const qsizetype start = i;
        if (c == QLatin1Char('\'')) {
            for (++i; i < n; ++i) {
                if (sql[i] != QLatin1Char('\''))
                    continue;
                if (i + 1 < n && sql[i + 1] == QLatin1Char('\'')) {
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            found.append({QLatin1Char('S') + sql.mid(start, i - start), start, i});
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString name;
            for (++i; i < n; ++i) {
                if (sql[i] == close) {
                    if (close != QLatin1Char(']') && i + 1 < n && sql[i + 1] == close) {
                        name += close;
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                name += sql[i];
            }
            found.append({QLatin1Char('W') + name.toLower(), start, i});
            continue;
        }
        if (wordCharacter(c)) {
            while (i < n && wordCharacter(sql[i]))
                ++i;
            found.append({QLatin1Char('W') + sql.mid(start, i - start).toLower(), start, i});
            continue;
        }
        ++i;
        found.append({QLatin1Char('P') + QString(c), start, i});
    }
    return found;
}

QStringList keysOf(const QList<Token>& list, qsizetype from = 0, qsizetype to = -1)
{
    QStringList keys;
    for (qsizetype i = from; i < (to < 0 ? list.size() : to); ++i)
        keys << list[i].key;
    return keys;
}

// The text of tokens [from, to) as the statement has it.
QString textOf(const QString& sql, const QList<Token>& list, qsizetype from, qsizetype to)
{
    if (from >= to)
        return {};
    return sql.mid(list[from].begin, list[to - 1].end - list[from].begin).simplified();
}

// Whether the tokens call a function in a default, a check or a computed column's expression.
bool callsFunction(const QList<Token>& list, qsizetype from, qsizetype to)
{
    static const QStringList notFunctions{
        QStringLiteral("Wcheck"), QStringLiteral("Wdefault"), QStringLiteral("Was"), QStringLiteral("Wnot"),
        QStringLiteral("Wand"), QStringLiteral("Wor"), QStringLiteral("Win"), QStringLiteral("Wis"),
        QStringLiteral("Wbetween"), QStringLiteral("Wlike"), QStringLiteral("Wcast"), QStringLiteral("Wexists"),
        QStringLiteral("Wwhen"), QStringLiteral("Wthen"), QStringLiteral("Welse"), QStringLiteral("Wcase"),
        QStringLiteral("Wreferences"), QStringLiteral("Wkey"), QStringLiteral("Wunique")};
    bool inExpression = false;
    for (qsizetype i = from; i + 1 < to; ++i) {
        if (list[i].word("default") || list[i].word("check") || list[i].word("as"))
            inExpression = true;
        if (inExpression && list[i].key.startsWith(QLatin1Char('W')) && list[i + 1].is("(")
            && !notFunctions.contains(list[i].key))
            return true;
    }
    return false;
}

struct Column {
    QString name; // lower case
    QString shownName;
    QStringList keys; // everything after the name
    QString text;     // after the name, as written
    bool function = false;
};

struct Table {
    QString shownName;
    bool parsed = false;
    bool isVirtual = false;
    QList<Column> columns;
    QList<QStringList> constraints;
    QStringList constraintTexts;
    QStringList options;
    QString optionText;
    bool constraintFunction = false;
};

bool startsConstraint(const Token& token)
{
    return token.word("constraint") || token.word("primary") || token.word("unique") || token.word("check")
        || token.word("foreign");
}

Table parseTable(const QString& name, const QString& sql)
{
    Table table;
    table.shownName = name;
    const QList<Token> list = tokens(sql);
    table.isVirtual = list.size() > 1 && list[1].word("virtual");
    qsizetype open = 0;
    while (open < list.size() && !list[open].is("("))
        ++open;
    if (open == list.size())
        return table;
    int depth = 0;
    qsizetype partStart = open + 1;
    qsizetype i = open;
    for (; i < list.size(); ++i) {
        if (list[i].is("(")) {
            ++depth;
            continue;
        }
        const bool closing = list[i].is(")");
        if (closing)
            --depth;
        if ((depth == 1 && list[i].is(",")) || (closing && depth == 0)) {
            if (partStart < i) {
                if (startsConstraint(list[partStart])) {
                    table.constraints << keysOf(list, partStart, i);
                    table.constraintTexts << textOf(sql, list, partStart, i);
                    table.constraintFunction = table.constraintFunction || callsFunction(list, partStart, i);
                } else {
                    Column column;
                    column.name = list[partStart].key.mid(1);
                    column.shownName = sql.mid(list[partStart].begin, list[partStart].end - list[partStart].begin);
                    column.keys = keysOf(list, partStart + 1, i);
                    column.text = textOf(sql, list, partStart + 1, i);
                    column.function = callsFunction(list, partStart + 1, i);
                    table.columns << column;
                }
            }
            partStart = i + 1;
            if (closing && depth == 0)
                break;
        }
    }
    if (i == list.size())
        return table;
    table.options = keysOf(list, i + 1);
    table.optionText = textOf(sql, list, i + 1, list.size()).toUpper();
    table.parsed = true;
    return table;
}

struct Index {
    QString shownName;
    QString table; // lower case
    bool unique = false;
    bool partial = false;
    QStringList columnKeys; // "name desc collation", lower case; an expression has no name
    QStringList columnNames;
    QString shownColumns;
    QString condition;
    QString creation;
};

struct Trigger {
    QString table;
    QStringList keys;
};

// What one database holds, read from its own schema and the engine's account of it.
struct Schema {
    QString error;
    QHash<QString, Table> tables;
    QStringList tableOrder;
    QHash<QString, Index> indexes;
    QStringList indexOrder;
    QHash<QString, Trigger> triggers;
    QStringList triggerOrder;
    QHash<QString, QString> creations; // tables' and triggers' statements by name
};

// The condition of a partial index, as written.
QString conditionOf(const QString& sql)
{
    const QList<Token> list = tokens(sql);
    int depth = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].is("("))
            ++depth;
        else if (list[i].is(")"))
            --depth;
        else if (depth == 0 && list[i].word("where"))
            return textOf(sql, list, i + 1, list.size());
    }
    return {};
}

std::optional<Index> readIndex(Database& db, const QString& name, const QString& table, const QString& sql,
                               QString& error)
{
    Index index;
    index.shownName = name;
    index.table = table.toLower();
    index.creation = sql;
    const auto kind = db.query(QStringLiteral("SELECT \"unique\", partial FROM pragma_index_list(?) WHERE name = ?"),
                               {table, name});
    const auto columns = db.query(
        QStringLiteral("SELECT name, \"desc\", coll FROM pragma_index_xinfo(?) WHERE key ORDER BY seqno"), {name});
    if (!kind || !columns) {
        error = db.lastError();
        return std::nullopt;
    }
    if (kind->moveFirst()) {
        index.unique = kind->value(0).toInt() != 0;
        index.partial = kind->value(1).toInt() != 0;
    }
    QStringList shown;
    for (bool more = columns->moveFirst(); more; more = columns->moveNext()) {
        const QVariant column = columns->value(0);
        const QString collation = columns->text(2);
        const bool descending = columns->value(1).toInt() != 0;
        const QString columnName = column.isNull() ? QStringLiteral("(…)") : column.toString();
        index.columnKeys << (column.isNull() ? QStringLiteral("\x01") : columnName.toLower()) + QLatin1Char(' ')
                + (descending ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char(' ') + collation.toLower();
        index.columnNames << columnName;
        shown << columnName + (descending ? QStringLiteral(" DESC") : QString()) + QStringLiteral(" COLLATE ")
                + collation;
    }
    index.shownColumns = shown.join(QStringLiteral(", "));
    if (index.partial)
        index.condition = conditionOf(sql);
    return index;
}

// Reads what the database holds. Indexes are read further only with `indexDetails` (the
// layout's own); a file's are read when they are compared.
Schema readSchema(Database& db)
{
    Schema schema;
    const auto objects = db.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
    if (!objects) {
        schema.error = db.lastError();
        return schema;
    }
    for (bool more = objects->moveFirst(); more; more = objects->moveNext()) {
        const QString type = objects->text(0);
        const QString name = objects->text(1);
        const QString key = name.toLower();
        const QString sql = objects->text(3);
        if (type == QLatin1String("table")) {
            schema.tables.insert(key, parseTable(name, sql));
            schema.tableOrder << key;
            schema.creations.insert(key, sql);
        } else if (type == QLatin1String("index")) {
            std::optional<Index> index = readIndex(db, name, objects->text(2), sql, schema.error);
            if (!index)
                return schema;
            schema.indexes.insert(key, *index);
            schema.indexOrder << key;
        } else if (type == QLatin1String("trigger")) {
            schema.triggers.insert(key, {objects->text(2).toLower(), keysOf(tokens(sql))});
            schema.triggerOrder << key;
            schema.creations.insert(key, sql);
        }
    }
    return schema;
}

QString resourceText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct Layout {
    Schema newest;
    Schema earlier; // indexes of earlier builds only
};

// Made once per run, in memory, by the engine from the layout's own statements, so that the
// file and the layout are read the same way.
Layout makeLayout(DatabaseLayout kind)
{
    Layout layout;
    Database memory;
    const bool logs = kind == DatabaseLayout::Logs;
    const QString script = resourceText(logs ? QStringLiteral(":/layouts/zoldb.sql") : QStringLiteral(":/layouts/abbeys.sql"));
    if (script.isEmpty() || !memory.open(QStringLiteral(":memory:"), QString()) || !memory.executeScript(script)
        || (logs && !memory.execute(QString::fromLatin1(QslQueueTable)))) {
        layout.newest.error = Text::tr("The program's own database layout cannot be read.") + QLatin1Char('\r')
            + memory.lastError();
        return layout;
    }
    layout.newest = readSchema(memory);
    if (!logs)
        return layout;
    for (const char* statement : EarlierLogIndexes)
        if (!memory.execute(QString::fromLatin1(statement)))
            layout.newest.error = memory.lastError();
    const Schema both = readSchema(memory);
    for (const QString& name : both.indexOrder)
        if (!layout.newest.indexes.contains(name)) {
            layout.earlier.indexes.insert(name, both.indexes.value(name));
            layout.earlier.indexOrder << name;
        }
    return layout;
}

const Layout& layoutOf(DatabaseLayout kind)
{
    static const Layout logs = makeLayout(DatabaseLayout::Logs);
    static const Layout references = makeLayout(DatabaseLayout::References);
    return kind == DatabaseLayout::Logs ? logs : references;
}

QString laterColumnOf(DatabaseLayout layout, const QString& table)
{
    for (const auto& later : Later)
        if (later.layout == layout && table == QLatin1String(later.table))
            return QString::fromLatin1(later.column).toLower();
    return {};
}

QString kindText(const Table& table)
{
    return table.optionText.isEmpty() ? QStringLiteral("ROWID") : table.optionText;
}

QString tableProblem(Database& db, const QString& key, const Table& file, const Table& own, DatabaseLayout layout)
{
    const QString& name = file.shownName;
    if (file.isVirtual)
        return Text::tr("It holds the virtual table \"%1\", and the program's databases have none.").arg(name);
    if (!file.parsed)
        return Text::tr("The table \"%1\" is declared in a way the program cannot read.").arg(name);
    // A computed column runs an expression that the file chose at every read.
    if (key != QLatin1String("sqlite_sequence")) {
        const auto hidden = db.query(QStringLiteral("SELECT count(*) FROM pragma_table_xinfo(?) WHERE hidden <> 0"), {name});
        if (!hidden || !hidden->moveFirst())
            return db.lastError();
        if (hidden->value(0).toLongLong() != 0)
            return Text::tr("The table \"%1\" has computed columns, which the program does not make.").arg(name);
    }
    QList<Column> expected = own.columns;
    const QString later = laterColumnOf(layout, key);
    if (!later.isEmpty() && file.columns.size() == expected.size() - 1 && !expected.isEmpty()
        && expected.last().name == later)
        expected.removeLast();
    for (qsizetype i = 0; i < std::max(file.columns.size(), expected.size()); ++i) {
        if (i >= file.columns.size())
            return Text::tr("The table \"%1\" has no column \"%2\".").arg(name, expected[i].shownName);
        const Column& column = file.columns[i];
        if (i >= expected.size() || column.name != expected[i].name) {
            const auto holds = [](const QList<Column>& columns, const QString& wanted) {
                for (const Column& c : columns)
                    if (c.name == wanted)
                        return true;
                return false;
            };
            if (!holds(expected, column.name))
                return Text::tr("The table \"%1\" has the column \"%2\", which the program's table does not have.")
                    .arg(name, column.shownName);
            if (!holds(file.columns, expected[i].name))
                return Text::tr("The table \"%1\" has no column \"%2\".").arg(name, expected[i].shownName);
            return Text::tr("The columns of the table \"%1\" are not in the program's order: \"%2\" stands where "
                           "\"%3\" should.")
                .arg(name, column.shownName, expected[i].shownName);
        }
        if (column.keys != expected[i].keys) {
            if (column.function)
                return Text::tr("The column \"%2\" of the table \"%1\" has a default or a check that calls a "
                               "function, which the program never takes.")
                    .arg(name, column.shownName);
            return Text::tr("The column \"%2\" of the table \"%1\" is declared \"%3\", where the program declares it "
                           "\"%4\".")
                .arg(name, column.shownName, column.text, expected[i].text);
        }
    }
    if (file.constraints != own.constraints) {
        if (file.constraintFunction)
            return Text::tr("The table \"%1\" has a check that calls a function, which the program never takes.")
                .arg(name);
        for (qsizetype i = 0; i < file.constraints.size(); ++i)
            if (!own.constraints.contains(file.constraints[i]))
                return Text::tr("The table \"%1\" has the constraint \"%2\", which the program's table does not have.")
                    .arg(name, file.constraintTexts[i]);
        for (qsizetype i = 0; i < own.constraints.size(); ++i)
            if (!file.constraints.contains(own.constraints[i]))
                return Text::tr("The table \"%1\" lacks the constraint \"%2\" of the program's table.")
                    .arg(name, own.constraintTexts[i]);
    }
    if (file.options != own.options)
        return Text::tr("The table \"%1\" is of another kind (%2) than the program's (%3).")
            .arg(name, kindText(file), kindText(own));
    return {};
}

QString indexProblem(Database& db, const QString& key, const QString& name, const QString& table, const QString& sql,
                     const Layout& layout)
{
    const Index* own = nullptr;
    if (auto found = layout.newest.indexes.constFind(key); found != layout.newest.indexes.cend())
        own = &*found;
    else if (auto earlier = layout.earlier.indexes.constFind(key); earlier != layout.earlier.indexes.cend())
        own = &*earlier;
    // The engine's own index of a table's UNIQUE or PRIMARY KEY constraint, which the table's
    // comparison has covered.
    if (own == nullptr && sql.isEmpty() && key.startsWith(QLatin1String("sqlite_autoindex_"))
        && layout.newest.tables.contains(table.toLower()))
        return {};
    if (own == nullptr)
        return Text::tr("It holds the index \"%1\", which is not one of the program's.").arg(name);
    QString error;
    const std::optional<Index> index = readIndex(db, name, table, sql, error);
    if (!index)
        return error;
    for (const QString& column : index->columnKeys)
        if (column.startsWith(QLatin1Char('\x01')))
            return Text::tr("The index \"%1\" is over an expression, and the program's indexes are over columns.")
                .arg(name);
    if (index->table != own->table || index->columnKeys != own->columnKeys)
        return Text::tr("The index \"%1\" is over %2 of the table \"%3\", where the program's is over %4 of \"%5\".")
            .arg(name, index->shownColumns, table, own->shownColumns, layout.newest.tables.value(own->table).shownName);
    if (index->unique != own->unique)
        return index->unique ? Text::tr("The index \"%1\" is unique, and the program's is not.").arg(name)
                             : Text::tr("The index \"%1\" is not unique, and the program's is.").arg(name);
    if (index->partial != own->partial || index->condition != own->condition)
        return Text::tr("The index \"%1\" holds only the rows where %2, and the program's holds every row.")
            .arg(name, index->condition);
    return {};
}

// The file's step of the upgrade: one this build knows, or refused.
QString stepProblem(Database& db, DatabaseLayout layout)
{
    const auto version = db.query(QStringLiteral("PRAGMA user_version"));
    if (!version || !version->moveFirst())
        return db.lastError();
    const qint64 step = version->value(0).toLongLong();
    const int newest = layout == DatabaseLayout::Logs ? NewestLogSchemaStep() : NewestReferenceSchemaStep();
    if (step > newest)
        return Text::tr("It was written by a newer build of the program (schema step %1; this build knows the steps up "
                       "to %2).")
            .arg(step)
            .arg(newest);
    if (step < 0)
        return Text::tr("It says the schema step %1, which no build of the program writes.").arg(step);
    return {};
}

} // namespace

QString LayoutProblem(Database& db, DatabaseLayout kind)
{
    const Layout& layout = layoutOf(kind);
    if (!layout.newest.error.isEmpty())
        return layout.newest.error;
    if (QString problem = stepProblem(db, kind); !problem.isEmpty())
        return problem;
    const auto objects = db.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
    if (!objects)
        return db.lastError();
    QStringList tables;
    for (bool more = objects->moveFirst(); more; more = objects->moveNext()) {
        const QString type = objects->text(0);
        const QString name = objects->text(1);
        const QString key = name.toLower();
        const QString table = objects->text(2);
        const QString sql = objects->text(3);
        QString problem;
        if (type == QLatin1String("view")) {
            problem = Text::tr("It holds the view \"%1\", and the program's databases have none.").arg(name);
        } else if (type == QLatin1String("trigger")) {
            const auto own = layout.newest.triggers.constFind(key);
            if (own == layout.newest.triggers.cend() || own->table != table.toLower()
                || own->keys != keysOf(tokens(sql)))
                problem = Text::tr("It holds the trigger \"%1\", which the program does not make.").arg(name);
        } else if (type == QLatin1String("table")) {
            if (key.startsWith(QLatin1String("sqlite_stat")))
                problem = Text::tr("It holds planner statistics (\"%1\"), which the program does not make.").arg(name);
            else if (const Table parsed = parseTable(name, sql); parsed.isVirtual)
                problem = Text::tr("It holds the virtual table \"%1\", and the program's databases have none.").arg(name);
            else if (!layout.newest.tables.contains(key))
                problem = Text::tr("It holds the table \"%1\", which is not one of the program's.").arg(name);
            else
                problem = tableProblem(db, key, parsed, layout.newest.tables.value(key), kind);
            tables << key;
        } else if (type == QLatin1String("index")) {
            problem = indexProblem(db, key, name, table, sql, layout);
        } else {
            problem = Text::tr("It holds the object \"%1\", which the program does not make.").arg(name);
        }
        if (!problem.isEmpty())
            return problem;
    }
    for (const QString& key : layout.newest.tableOrder) {
        bool later = false;
        for (const char* made : MadeLater)
            later = later || key == QLatin1String(made);
        if (!later && !tables.contains(key))
            return Text::tr("It has no table \"%1\".").arg(layout.newest.tables.value(key).shownName);
    }
    return {};
}

QString LayoutRefusal(Database& db, DatabaseLayout layout, const QString& name)
{
    const QString problem = LayoutProblem(db, layout);
    return problem.isEmpty() ? problem
                             : Text::tr("%1 is not a database of this program, so it is not used. %2").arg(name, problem);
}

QList<LayoutIndex> LayoutIndexes(DatabaseLayout kind, const QString& table)
{
    const Schema& schema = layoutOf(kind).newest;
    QList<LayoutIndex> indexes;
    for (const QString& key : schema.indexOrder) {
        const Index& index = schema.indexes.value(key);
        if (index.table == table.toLower() && !index.creation.isEmpty())
            indexes.append({index.shownName, table, index.columnNames, index.creation});
    }
    return indexes;
}

QStringList EarlierIndexNames(DatabaseLayout kind)
{
    QStringList names;
    const Schema& earlier = layoutOf(kind).earlier;
    for (const QString& key : earlier.indexOrder)
        names << earlier.indexes.value(key).shownName;
    return names;
}

QList<LaterColumn> LaterColumns(DatabaseLayout kind)
{
    QList<LaterColumn> columns;
    const Schema& schema = layoutOf(kind).newest;
    for (const auto& later : Later) {
        if (later.layout != kind)
            continue;
        const Table table = schema.tables.value(QString::fromLatin1(later.table).toLower());
        if (table.columns.isEmpty())
            continue;
        const Column& last = table.columns.last();
        columns.append({QString::fromLatin1(later.table), last.shownName, int(table.columns.size()) - 1,
                        last.shownName + QLatin1Char(' ') + last.text});
    }
    return columns;
}

QStringList KeptCallsStatements()
{
    const Schema& schema = layoutOf(DatabaseLayout::Logs).newest;
    QStringList statements{schema.creations.value(QString::fromLatin1(KeptCallsTable))};
    for (const QString& name : KeptCallsTriggerNames())
        statements << schema.creations.value(name);
    return statements;
}

QStringList KeptCallsTriggerNames()
{
    QStringList names;
    const Schema& schema = layoutOf(DatabaseLayout::Logs).newest;
    for (const QString& key : schema.triggerOrder)
        if (schema.triggers.value(key).table == QLatin1String("tabellaqsohunter"))
            names << key;
    return names;
}

QString QslQueueTableStatement()
{
    return QString::fromLatin1(QslQueueTable);
}
