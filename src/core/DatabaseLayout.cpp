#include "DatabaseLayout.h"

#include "Database.h"
#include "RecordSet.h"
#include "UpgradeDatabaseSchema.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMap>

#include <optional>

namespace {
// This file's texts in the user's language.
struct Text {
    // Gives Text::tr, with DatabaseLayout as its translation context, to the refusal texts below.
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
    // The column that may be missing as the table's last one; LaterColumns takes the declaration
    // of the layout's last column for it.
    const char* column;
} Later[] = {
    {DatabaseLayout::Logs, "tabellaattivazioni", "Residente"},
    {DatabaseLayout::Logs, "tabellaqsohunter", "worked"},
    {DatabaseLayout::References, "tabellaabbazie", "vfoa"},
};

// Also the key that KeptCallsStatements and MadeLater use to find the table. The layout's keys are
// folded to lower case, so this name must stay lower case to match them.
constexpr const char* KeptCallsTable = "tabellaqsohunter_calls";
// Tables of the layout that a file may lack: the upgrade makes the kept calls, the queue its
// table, the engine its own.
constexpr const char* MadeLater[] = {KeptCallsTable, "qslbuffer", "sqlite_sequence"};

// The whole schema of a file from outside may be no larger than this: the program's is a few
// kilobytes, and a larger one is refused before it is read any further.
constexpr qint64 MaxSchemaCharacters = 256 * 1024;

// A name as the engine compares names: ASCII letters without regard to case, nothing else
// folded (U+212A KELVIN SIGN is no K to the engine, whatever Unicode's case rules say).
QString engineKey(const QString& name)
{
    QString key = name;
    // Only A to Z shift by 32 to a to z, so "TabellaQSO" becomes "tabellaqso", while letters such
    // as "Ä" stay as they are.
    for (QChar& c : key)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return key;
}

// A text of the file quoted in a refusal: a short part of it, and every character that cannot be
// seen (a no-break space, a control or format character) by its code, so that a difference shows.
QString shown(const QString& text)
{
    // Counts code points, with a surrogate pair counted as one. A 61st code point ends the text
    // with "…", and a text of exactly 60 is kept whole.
    constexpr qsizetype Longest = 60;
    QString out;
    qsizetype taken = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++taken) {
        if (taken == Longest) {
            out += QChar(0x2026);
            break;
        }
        const QChar c = text[i];
        char32_t code = c.unicode();
        qsizetype width = 1;
        // A high surrogate followed by a low one is read as one code point. A lone surrogate stays
        // one unit and, being Other_Surrogate, shows by its code.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1]);
            width = 2;
        }
        const QChar::Category category = QChar::category(code);
        // The plain space is the only blank left as it is. A no-break space shows as "<U+00A0>":
        // its code in upper-case hex, padded to four digits.
        const bool unseen = code != U' '
            && (QChar::isSpace(code) || category == QChar::Other_Control || category == QChar::Other_Format
                || category == QChar::Other_Surrogate || category == QChar::Other_PrivateUse
                || category == QChar::Other_NotAssigned || category == QChar::Separator_Line
                || category == QChar::Separator_Paragraph || category == QChar::Separator_Space);
        if (unseen)
            out += QStringLiteral("<U+%1>").arg(QString::number(quint32(code), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        else
            out += text.mid(i, width);
        // Steps past the low surrogate already taken, so the loop's ++i lands on the next code
        // point.
        i += width - 1;
    }
    return out;
}

// A statement's tokens as the engine cuts them, whatever the spacing, comments and case of words:
// only ASCII spaces part them (a no-break space is part of a word to the engine), and a quoted
// name is a name, never the keyword it spells. A key starts with its kind: W a bare word, Q a
// quoted name, S a string, P punctuation; names and words fold ASCII letters only.
struct Token {
    // The kind letter, then the token's text. A bare CREATE gives "Wcreate", a quoted "Tabella"
    // gives "Qtabella", and a parenthesis gives "P(". A string gives "S" followed by its raw text,
    // quotes included and nothing folded.
    QString key;
    // Offsets of the token in the statement, half-open, which textOf uses to quote the statement
    // as it is written.
    qsizetype begin = 0;
    qsizetype end = 0;
    // Only the first character of `punctuation` is compared, since each punctuation token holds
    // exactly one character.
    bool is(const char* punctuation) const { return key.size() == 2 && key[0] == QLatin1Char('P') && key[1] == QLatin1Char(punctuation[0]); }
    // Only a bare word matches, so the quoted name "check" (key "Qcheck") never counts as the
    // keyword.
    bool word(const char* text) const { return key.size() > 1 && key[0] == QLatin1Char('W') && key.mid(1) == QLatin1String(text); }
    // A keyword also passes as a name here; callsFunction leaves out keywords by its own list.
    bool name() const { return key.size() > 1 && (key[0] == QLatin1Char('W') || key[0] == QLatin1Char('Q')); }
};

bool wordCharacter(QChar c)
{
    // Every UTF-16 unit above 127 counts as a word character, so an accented letter or a no-break
    // space joins the word around it.
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'$'
        || u > 127;
}

bool engineSpace(QChar c)
{
    const char16_t u = c.unicode();
    // The five blanks the engine skips. A vertical tab is not among them, so it becomes a
    // punctuation token.
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\f' || u == u'\r';
}

QList<Token> tokens(const QString& sql)
{
    QList<Token> found;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (engineSpace(c)) {
            ++i;
            continue;
        }
        // A "--" comment runs up to the newline, and the newline is then skipped as a space on the
        // next pass.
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
        // A doubled quote inside a string is an escaped quote and the string goes on. A string
        // that is never closed runs to the end of the statement.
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
        // Double quotes and backticks escape themselves by doubling, while brackets have no
        // escape, so the first "]" closes the name. "[a]]b]" reads as the name a, then "]", "b"
        // and "]".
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
            // The name is folded like a word, so a column's name (its key without the kind letter)
            // is the same whether it is quoted or bare.
            found.append({QLatin1Char('Q') + engineKey(name), start, i});
            continue;
        }
        if (wordCharacter(c)) {
            while (i < n && wordCharacter(sql[i]))
                ++i;
            found.append({QLatin1Char('W') + engineKey(sql.mid(start, i - start)), start, i});
            continue;
        }
        // Any other character becomes one punctuation token, so "<=" gives two tokens.
        ++i;
        found.append({QLatin1Char('P') + QString(c), start, i});
    }
    return found;
}

QStringList keysOf(const QList<Token>& list, qsizetype from = 0, qsizetype to = -1)
{
    QStringList keys;
    // A negative `to` means up to the end of the list. Comparing these keys compares two
    // declarations whatever their spacing, comments or case of words.
    for (qsizetype i = from; i < (to < 0 ? list.size() : to); ++i)
        keys << list[i].key;
    return keys;
}

// The text of tokens [from, to) as the statement has it.
QString textOf(const QString& sql, const QList<Token>& list, qsizetype from, qsizetype to)
{
    // The span runs from the first token's start to the last token's end, so comments between the
    // tokens stay in the text.
    if (from >= to)
        return {};
    // Runs of the engine's spaces made one; any other character kept, to be shown.
    const QString text = sql.mid(list[from].begin, list[to - 1].end - list[from].begin);
    QString out;
    out.reserve(text.size());
    // Blanks are written only between two characters that are kept, so "a \n  b" gives "a b" and
    // trailing blanks are dropped.
    bool space = false;
    for (const QChar c : text) {
        if (engineSpace(c)) {
            space = true;
            continue;
        }
        if (space && !out.isEmpty())
            out += QLatin1Char(' ');
        space = false;
        out += c;
    }
    return out;
}

// Whether the tokens call a function in a default, a check or a computed column's expression.
bool callsFunction(const QList<Token>& list, qsizetype from, qsizetype to)
{
    // Keywords that a "(" may follow without any call being made, as in CHECK (…), IN (…), CAST
    // (…) and REFERENCES t(…).
    static const QStringList notFunctions{
        QStringLiteral("Wcheck"), QStringLiteral("Wdefault"), QStringLiteral("Was"), QStringLiteral("Wnot"),
        QStringLiteral("Wand"), QStringLiteral("Wor"), QStringLiteral("Win"), QStringLiteral("Wis"),
        QStringLiteral("Wbetween"), QStringLiteral("Wlike"), QStringLiteral("Wcast"), QStringLiteral("Wexists"),
        QStringLiteral("Wwhen"), QStringLiteral("Wthen"), QStringLiteral("Welse"), QStringLiteral("Wcase"),
        QStringLiteral("Wreferences"), QStringLiteral("Wkey"), QStringLiteral("Wunique")};
    // Calls count only once DEFAULT, CHECK or AS has been seen, so VARCHAR(15) before them is a
    // type. After them, CHECK (length(CALLSIGN) <= 15) in the queue's table counts as a call to
    // length.
    bool inExpression = false;
    // Stops one token short of the end, since the last token has no "(" after it within range.
    for (qsizetype i = from; i + 1 < to; ++i) {
        if (list[i].word("default") || list[i].word("check") || list[i].word("as"))
            inExpression = true;
        if (inExpression && list[i].name() && list[i + 1].is("(")
            && !notFunctions.contains(list[i].key))
            return true;
    }
    return false;
}

struct Column {
    // Folded, without the kind letter, so a quoted name and a bare name agree.
    QString name; // as the engine compares it
    QString shownName;
    // Compared as a whole with the layout's keys, so any difference in type words, column
    // constraints or default shows.
    QStringList keys; // everything after the name
    QString text;     // after the name, as written
    // Set when a default, a check or an AS expression calls a function; a column that differs and
    // has this set is refused with its own reason.
    bool function = false;
};

// A column as the engine reads its declaration.
struct ColumnFacts {
    QString name;
    QString type;
    QString collation;
    bool notNull = false;
    // The column's place in the key, counted from 1.
    int key = 0; // its place in the table's primary key, 0 outside it
    bool autoIncrement = false;
    bool hasDefault = false;
    QString defaultText;
    int hidden = 0;
};

struct Table {
    QString shownName;
    // True only when the column list closed with its own ")"; tableProblem refuses a table without
    // it.
    bool parsed = false;
    // Read from the text: VIRTUAL as the second token, as in CREATE VIRTUAL TABLE.
    bool isVirtual = false;
    QList<Column> columns;
    // Each table constraint's keys, compared with the layout's list, first in order and then one
    // by one.
    QList<QStringList> constraints;
    QStringList constraintTexts;
    QStringList options;
    QString optionText;
    // Whether any table constraint calls a function.
    bool constraintFunction = false;
    // The engine's own account, which decides.
    QList<ColumnFacts> facts;
    // Stays empty when the engine lists no row for the table, and tableProblem then refuses the
    // table as unreadable.
    QString engineType; // "table", "virtual", ...
    bool withoutRowid = false;
    bool strict = false;
};

// What the engine reads of the table: its columns' declared types, collations, NOT NULL,
// defaults and keys, and the table's kind. False with the engine's words in `error`.
bool readFacts(Database& db, Table& table, QString& error)
{
    const auto kind = db.query(QStringLiteral("SELECT type, wr, strict FROM pragma_table_list(?)"), {table.shownName});
    if (!kind) {
        error = db.lastError();
        return false;
    }
    if (kind->moveFirst()) {
        table.engineType = kind->text(0);
        table.withoutRowid = kind->value(1).toInt() != 0;
        table.strict = kind->value(2).toInt() != 0;
    }
    // A table of any other kind keeps no column facts, and tableProblem refuses it.
    if (table.engineType != QLatin1String("table"))
        return true;
    const auto columns = db.query(
        QStringLiteral("SELECT name, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(?) ORDER BY cid"),
        {table.shownName});
    if (!columns) {
        error = db.lastError();
        return false;
    }
    // Columns come in cid order, the order of the declaration, which tableProblem pairs with the
    // text's columns.
    for (bool more = columns->moveFirst(); more; more = columns->moveNext()) {
        ColumnFacts facts;
        facts.name = columns->text(0);
        facts.notNull = columns->value(1).toInt() != 0;
        facts.hasDefault = !columns->value(2).isNull();
        facts.defaultText = columns->text(2);
        facts.key = columns->value(3).toInt();
        facts.hidden = columns->value(4).toInt();
        // Column metadata is asked only for visible columns. Any failure stops the whole read with
        // the engine's words in `error`.
        if (facts.hidden == 0) {
            const std::optional<Database::ColumnMetadata> metadata = db.columnMetadata(table.shownName, facts.name);
            if (!metadata) {
                error = db.lastError();
                return false;
            }
            facts.type = metadata->declaredType;
            facts.collation = metadata->collation;
            facts.notNull = metadata->notNull;
            facts.autoIncrement = metadata->autoIncrement;
        }
        table.facts << facts;
    }
    return true;
}

bool startsConstraint(const Token& token)
{
    // A part starting with one of these bare words is a table constraint. A column named "check"
    // in quotes is a Q token, so it stays a column.
    return token.word("constraint") || token.word("primary") || token.word("unique") || token.word("check")
        || token.word("foreign");
}

Table parseTable(const QString& name, const QString& sql)
{
    Table table;
    table.shownName = name;
    const QList<Token> list = tokens(sql);
    // The first token is CREATE, so VIRTUAL can only be the second.
    table.isVirtual = list.size() > 1 && list[1].word("virtual");
    qsizetype open = 0;
    // Skips to the first "("; a statement without one is returned unparsed.
    while (open < list.size() && !list[open].is("("))
        ++open;
    if (open == list.size())
        return table;
    // Depth counts open parentheses. Parts split only at commas of depth 1, so the commas in
    // VARCHAR(5,2) or CHECK (a IN (1, 2)) stay inside their column.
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
        // A part ends at a comma of depth 1 or at the ")" that closes the list. An empty part
        // between two commas adds nothing.
        if ((depth == 1 && list[i].is(",")) || (closing && depth == 0)) {
            if (partStart < i) {
                if (startsConstraint(list[partStart])) {
                    table.constraints << keysOf(list, partStart, i);
                    table.constraintTexts << textOf(sql, list, partStart, i);
                    table.constraintFunction = table.constraintFunction || callsFunction(list, partStart, i);
                } else {
                    Column column;
                    // The part's first token is the column's name, with its kind letter dropped;
                    // everything after it is the declaration.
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
    // Running out of tokens before the list closes leaves the table unparsed.
    if (i == list.size())
        return table;
    // Whatever follows the list, such as WITHOUT ROWID or STRICT, is kept as the options.
    table.options = keysOf(list, i + 1);
    table.optionText = textOf(sql, list, i + 1, list.size()).toUpper();
    table.parsed = true;
    return table;
}

struct Index {
    QString shownName;
    // Folded by engineKey.
    QString table; // lower case
    bool unique = false;
    bool partial = false;
    // For example, a column CALLSIGN, ascending, with NOCASE gives "callsign 0 nocase"; the name
    // of an expression is "\x01".
    QStringList columnKeys; // "name desc collation", lower case; an expression has no name
    QStringList columnNames;
    QString shownColumns;
    QString condition;
    // The index's statement; it is empty for an index the engine made itself.
    QString creation;
};

struct Trigger {
    // The folded name of the table the trigger is on.
    QString table;
    // The token keys of the whole statement, so any change in the trigger's body makes it differ.
    QStringList keys;
};

// What one database holds, read from its own schema and the engine's account of it.
struct Schema {
    // The engine's words when reading stopped; whatever was read before that stays in the schema.
    QString error;
    // Keyed by folded name; each order list keeps the order in which sqlite_master's rows were
    // read.
    QHash<QString, Table> tables;
    QStringList tableOrder;
    QHash<QString, Index> indexes;
    QStringList indexOrder;
    QHash<QString, Trigger> triggers;
    QStringList triggerOrder;
    // The statements of tables and triggers, by folded name; KeptCallsStatements reads them.
    QHash<QString, QString> creations; // tables' and triggers' statements by name
};

// The condition of a partial index, as written.
QString conditionOf(const QString& sql)
{
    // The first WHERE outside any parentheses begins the condition, which runs to the statement's
    // end. "… ON t (a) WHERE a IS NOT NULL" gives "a IS NOT NULL".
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
    index.table = engineKey(table);
    index.creation = sql;
    // The index's flags are asked of its table and picked out by the index's name.
    const auto kind = db.query(QStringLiteral("SELECT \"unique\", partial FROM pragma_index_list(?) WHERE name = ?"),
                               {table, name});
    const auto columns = db.query(
        QStringLiteral("SELECT name, \"desc\", coll FROM pragma_index_xinfo(?) WHERE key ORDER BY seqno"), {name});
    if (!kind || !columns) {
        error = db.lastError();
        return std::nullopt;
    }
    // When there is no row, the index stays neither unique nor partial.
    if (kind->moveFirst()) {
        index.unique = kind->value(0).toInt() != 0;
        index.partial = kind->value(1).toInt() != 0;
    }
    QStringList parts;
    for (bool more = columns->moveFirst(); more; more = columns->moveNext()) {
        const QVariant column = columns->value(0);
        const QString collation = columns->text(2);
        const bool descending = columns->value(1).toInt() != 0;
        // A null name marks an expression. It shows as "(…)", and its key starts with "\x01",
        // which indexProblem refuses.
        const QString columnName = column.isNull() ? QStringLiteral("(…)") : column.toString();
        index.columnKeys << (column.isNull() ? QStringLiteral("\x01") : engineKey(columnName)) + QLatin1Char(' ')
                + (descending ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char(' ') + engineKey(collation);
        index.columnNames << columnName;
        parts << shown(columnName) + (descending ? QStringLiteral(" DESC") : QString()) + QStringLiteral(" COLLATE ")
                + shown(collation);
    }
    index.shownColumns = parts.join(QStringLiteral(", "));
    if (index.partial)
        index.condition = conditionOf(sql);
    return index;
}

// Reads what the database holds. Indexes are read further only with `indexDetails` (the
// layout's own); a file's are read when they are compared.
Schema readSchema(Database& db)
{
    Schema schema;
    // Objects are read in rowid order, and the order lists keep that order.
    const auto objects = db.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
    if (!objects) {
        schema.error = db.lastError();
        return schema;
    }
    for (bool more = objects->moveFirst(); more; more = objects->moveNext()) {
        const QString type = objects->text(0);
        const QString name = objects->text(1);
        const QString key = engineKey(name);
        const QString sql = objects->text(3);
        if (type == QLatin1String("table")) {
            Table table = parseTable(name, sql);
            // A failing read returns the schema gathered so far, with the engine's words in its
            // error.
            if (!readFacts(db, table, schema.error))
                return schema;
            schema.tables.insert(key, table);
            schema.tableOrder << key;
            schema.creations.insert(key, sql);
        } else if (type == QLatin1String("index")) {
            std::optional<Index> index = readIndex(db, name, objects->text(2), sql, schema.error);
            if (!index)
                return schema;
            schema.indexes.insert(key, *index);
            schema.indexOrder << key;
        } else if (type == QLatin1String("trigger")) {
            // Views and other kinds of object are not recorded.
            schema.triggers.insert(key, {engineKey(objects->text(2)), keysOf(tokens(sql))});
            schema.triggerOrder << key;
            schema.creations.insert(key, sql);
        }
    }
    return schema;
}

QString resourceText(const QString& path)
{
    QFile file(path);
    // A resource that cannot be read gives empty text, which makeLayout takes as a layout it
    // cannot build.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct Layout {
    Schema newest;
    // Holds only the indexes that earlier builds made; its tables stay empty.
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
    // Any failing step (no script, no in-memory database, a statement that fails) leaves newest
    // holding only an error, which LayoutProblem then returns for every file of the kind.
    if (script.isEmpty() || !memory.open(QStringLiteral(":memory:"), QString()) || !memory.executeScript(script)
        || (logs && !memory.execute(QString::fromLatin1(QslQueueTable)))) {
        layout.newest.error = Text::tr("The program's own database layout cannot be read.") + QLatin1Char('\r')
            + memory.lastError();
        return layout;
    }
    // Newest is read before the earlier indexes are made, so they stay out of it.
    layout.newest = readSchema(memory);
    if (!logs)
        return layout;
    for (const char* statement : EarlierLogIndexes)
        if (!memory.execute(QString::fromLatin1(statement)))
            layout.newest.error = memory.lastError();
    const Schema both = readSchema(memory);
    // An index that the second read holds and newest lacks is one of the earlier builds'.
    for (const QString& name : both.indexOrder)
        if (!layout.newest.indexes.contains(name)) {
            layout.earlier.indexes.insert(name, both.indexes.value(name));
            layout.earlier.indexOrder << name;
        }
    return layout;
}

const Layout& layoutOf(DatabaseLayout kind)
{
    // Both layouts are made on the first call, logs first, whichever kind is asked for, and are
    // kept for the run.
    static const Layout logs = makeLayout(DatabaseLayout::Logs);
    static const Layout references = makeLayout(DatabaseLayout::References);
    return kind == DatabaseLayout::Logs ? logs : references;
}

QString laterColumnOf(DatabaseLayout layout, const QString& table)
{
    // `table` is already a folded key, and the list's names are lower case, so they compare
    // directly: "tabellaqsohunter" gives "worked".
    for (const auto& later : Later)
        if (later.layout == layout && table == QLatin1String(later.table))
            return engineKey(QString::fromLatin1(later.column));
    return {};
}

// The table's kind as the engine reads it.
QString kindText(const Table& table)
{
    QStringList kinds;
    if (table.withoutRowid)
        kinds << QStringLiteral("WITHOUT ROWID");
    if (table.strict)
        kinds << QStringLiteral("STRICT");
    // An ordinary table reads "ROWID"; a table with both flags reads "WITHOUT ROWID, STRICT".
    return kinds.isEmpty() ? QStringLiteral("ROWID") : kinds.join(QStringLiteral(", "));
}

// Whether the table's key is this one column alone.
bool soleKey(const QList<ColumnFacts>& columns, const ColumnFacts& column)
{
    // Place 1 is the sole key only when no column has place 2 or more, so a key over (a, b) gives
    // false for both columns.
    if (column.key != 1)
        return false;
    for (const ColumnFacts& other : columns)
        if (other.key > 1)
            return false;
    return true;
}

// The column's declaration as the engine reads it, in the words of a declaration.
QString declaration(const QList<ColumnFacts>& columns, const ColumnFacts& column)
{
    QString text = column.type;
    // BINARY, the engine's default collation, is not written, so an INTEGER column that is the
    // sole key with AUTOINCREMENT reads "INTEGER PRIMARY KEY AUTOINCREMENT".
    if (!column.collation.isEmpty() && engineKey(column.collation) != QLatin1String("binary"))
        text += QStringLiteral(" COLLATE ") + column.collation;
    if (column.notNull)
        text += QStringLiteral(" NOT NULL");
    if (soleKey(columns, column))
        text += QStringLiteral(" PRIMARY KEY");
    if (column.autoIncrement)
        text += QStringLiteral(" AUTOINCREMENT");
    if (column.hasDefault)
        text += QStringLiteral(" DEFAULT ") + column.defaultText;
    // The trim removes the leading blank left when the column has no declared type.
    return text.trimmed();
}

bool sameFacts(const QList<ColumnFacts>& fileColumns, const ColumnFacts& file, const QList<ColumnFacts>& ownColumns,
               const ColumnFacts& own)
{
    // Types and defaults compare as token keys, so "varchar (15)" equals "VARCHAR(15)", and
    // collations compare folded. Being the sole key is compared here, not the place in the key.
    return keysOf(tokens(file.type)) == keysOf(tokens(own.type)) && engineKey(file.collation) == engineKey(own.collation)
        && file.notNull == own.notNull && soleKey(fileColumns, file) == soleKey(ownColumns, own)
        && file.autoIncrement == own.autoIncrement && file.hasDefault == own.hasDefault
        && keysOf(tokens(file.defaultText)) == keysOf(tokens(own.defaultText)) && file.hidden == own.hidden;
}

// The columns of the table's primary key, in its order, as the engine reads them.
QStringList keyColumns(const QList<ColumnFacts>& columns)
{
    // The QMap orders by place, so a key declared as (b, a) gives b then a, whatever the columns'
    // order in the table.
    QMap<int, QString> byPlace;
    for (const ColumnFacts& column : columns)
        if (column.key > 0)
            byPlace.insert(column.key, engineKey(column.name));
    return byPlace.values();
}

// Every fact compared is the engine's reading of the file and of the layout; the statement's own
// text is compared besides, for the checks the engine does not report, cut as the engine cuts it.
QString tableProblem(const QString& key, const Table& file, const Table& own, DatabaseLayout layout)
{
    const QString name = shown(file.shownName);
    // The text or the engine may reveal a virtual table, and either is enough to refuse it.
    if (file.isVirtual || file.engineType == QLatin1String("virtual"))
        return Text::tr("It holds the virtual table \"%1\", and the program's databases have none.").arg(name);
    if (!file.parsed || file.engineType != QLatin1String("table"))
        return Text::tr("The table \"%1\" is declared in a way the program cannot read.").arg(name);
    // A computed column runs an expression that the file chose at every read.
    for (const ColumnFacts& column : file.facts)
        if (column.hidden != 0)
            return Text::tr("The table \"%1\" has computed columns, which the program does not make.").arg(name);
    // Where the text's reading and the engine's part, the engine's holds and the file is not taken.
    if (file.facts.size() != file.columns.size())
        return Text::tr("The table \"%1\" is declared in a way the program cannot read.").arg(name);
    // The text's i-th column must be the engine's i-th, so that the text's keys and the engine's
    // facts below speak of the same column.
    for (qsizetype i = 0; i < file.facts.size(); ++i)
        if (engineKey(file.facts[i].name) != file.columns[i].name)
            return Text::tr("The table \"%1\" is declared in a way the program cannot read.").arg(name);
    QList<Column> expected = own.columns;
    QList<ColumnFacts> expectedFacts = own.facts;
    // The one column a table may lack is the layout's last, and only when the file has exactly one
    // column fewer. A tabellaqsohunter without "worked" passes here.
    const QString later = laterColumnOf(layout, key);
    if (!later.isEmpty() && file.facts.size() == expectedFacts.size() - 1 && !expectedFacts.isEmpty()
        && engineKey(expectedFacts.last().name) == later) {
        expected.removeLast();
        expectedFacts.removeLast();
    }
    const auto holds = [](const QList<ColumnFacts>& columns, const QString& wanted) {
        for (const ColumnFacts& c : columns)
            if (engineKey(c.name) == wanted)
                return true;
        return false;
    };
    // Walks the longer of the two lists, so both a missing and an extra column are found; the
    // first difference returns.
    for (qsizetype i = 0; i < std::max(file.facts.size(), expectedFacts.size()); ++i) {
        if (i >= file.facts.size())
            return Text::tr("The table \"%1\" has no column \"%2\".").arg(name, expectedFacts[i].name);
        const ColumnFacts& column = file.facts[i];
        const QString columnKey = engineKey(column.name);
        // A name out of place is told apart by which list holds it. File (a, c, b) against layout
        // (a, b, c) fails at place 1: both lists hold both names, so it is reported as an order
        // problem.
        if (i >= expectedFacts.size() || columnKey != engineKey(expectedFacts[i].name)) {
            if (!holds(expectedFacts, columnKey))
                return Text::tr("The table \"%1\" has the column \"%2\", which the program's table does not have.")
                    .arg(name, shown(column.name));
            if (!holds(file.facts, engineKey(expectedFacts[i].name)))
                return Text::tr("The table \"%1\" has no column \"%2\".").arg(name, expectedFacts[i].name);
            return Text::tr("The columns of the table \"%1\" are not in the program's order: \"%2\" stands where "
                           "\"%3\" should.")
                .arg(name, shown(column.name), expectedFacts[i].name);
        }
        const bool factsDiffer = !sameFacts(file.facts, column, expectedFacts, expectedFacts[i]);
        // The engine's facts and the text's keys must both agree; the text catches what the facts
        // leave out, such as a CHECK on the column.
        if (factsDiffer || file.columns[i].keys != expected[i].keys) {
            // A differing column whose declaration calls a function gets that reason, and its text
            // is not quoted.
            if (file.columns[i].function)
                return Text::tr("The column \"%2\" of the table \"%1\" has a default or a check that calls a "
                               "function, which the program never takes.")
                    .arg(name, shown(column.name));
            // Shows the engine's reading of both sides when the facts differ, and otherwise the
            // two declarations as written.
            return Text::tr("The column \"%2\" of the table \"%1\" is declared \"%3\", where the program declares it "
                           "\"%4\".")
                .arg(name, shown(column.name),
                     shown(factsDiffer ? declaration(file.facts, column) : file.columns[i].text),
                     factsDiffer ? declaration(expectedFacts, expectedFacts[i]) : expected[i].text);
        }
    }
    // The constraints must match in order as well. When they do not, a constraint the file has and
    // the layout lacks is told before one the layout has and the file lacks.
    if (file.constraints != own.constraints) {
        if (file.constraintFunction)
            return Text::tr("The table \"%1\" has a check that calls a function, which the program never takes.")
                .arg(name);
        // When both hold the same constraints in another order, neither loop finds one, and the
        // key or kind checks below decide.
        for (qsizetype i = 0; i < file.constraints.size(); ++i)
            if (!own.constraints.contains(file.constraints[i]))
                return Text::tr("The table \"%1\" has the constraint \"%2\", which the program's table does not have.")
                    .arg(name, shown(file.constraintTexts[i]));
        for (qsizetype i = 0; i < own.constraints.size(); ++i)
            if (!file.constraints.contains(own.constraints[i]))
                return Text::tr("The table \"%1\" lacks the constraint \"%2\" of the program's table.")
                    .arg(name, own.constraintTexts[i]);
    }
    // A key over several columns is compared here, since sameFacts only tells whether a column is
    // the sole key.
    if (keyColumns(file.facts) != keyColumns(expectedFacts))
        return Text::tr("The table \"%1\" is declared in a way the program cannot read.").arg(name);
    if (file.withoutRowid != own.withoutRowid || file.strict != own.strict)
        return Text::tr("The table \"%1\" is of another kind (%2) than the program's (%3).")
            .arg(name, kindText(file), kindText(own));
    // The text's options besides (none but the kind is known to the engine).
    if (file.options != own.options)
        return Text::tr("The table \"%1\" is declared in a way the program cannot read.").arg(name);
    // Empty text: the table agrees with the layout.
    return {};
}

QString indexProblem(Database& db, const QString& key, const QString& name, const QString& table, const QString& sql,
                     const Layout& layout)
{
    // The index's declaration is looked for among the newest indexes, then among those of earlier
    // builds.
    const Index* own = nullptr;
    if (auto found = layout.newest.indexes.constFind(key); found != layout.newest.indexes.cend())
        own = &*found;
    else if (auto earlier = layout.earlier.indexes.constFind(key); earlier != layout.earlier.indexes.cend())
        own = &*earlier;
    // The engine's own index of a table's UNIQUE or PRIMARY KEY constraint, which the table's
    // comparison has covered.
    if (own == nullptr && sql.isEmpty() && key.startsWith(QLatin1String("sqlite_autoindex_"))
        && layout.newest.tables.contains(engineKey(table)))
        return {};
    if (own == nullptr)
        return Text::tr("It holds the index \"%1\", which is not one of the program's.").arg(shown(name));
    QString error;
    // The file's index is read only now, once it is known to be one the layout has.
    const std::optional<Index> index = readIndex(db, name, table, sql, error);
    if (!index)
        return error;
    for (const QString& column : index->columnKeys)
        if (column.startsWith(QLatin1Char('\x01')))
            return Text::tr("The index \"%1\" is over an expression, and the program's indexes are over columns.")
                .arg(shown(name));
    // Columns compare by folded name, direction and collation, in order, so (callsign, mycall)
    // against (mycall, callsign) differs.
    if (index->table != own->table || index->columnKeys != own->columnKeys)
        return Text::tr("The index \"%1\" is over %2 of the table \"%3\", where the program's is over %4 of \"%5\".")
            .arg(shown(name), index->shownColumns, shown(table), own->shownColumns,
                 layout.newest.tables.value(own->table).shownName);
    if (index->unique != own->unique)
        return index->unique ? Text::tr("The index \"%1\" is unique, and the program's is not.").arg(shown(name))
                             : Text::tr("The index \"%1\" is not unique, and the program's is.").arg(shown(name));
    // The condition compares as textOf writes it, so only runs of blanks are overlooked; a change
    // of case or comment differs.
    if (index->partial != own->partial || index->condition != own->condition)
        return Text::tr("The index \"%1\" holds only the rows where %2, and the program's holds every row.")
            .arg(shown(name), shown(index->condition));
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
    // With a newest step of N, the steps 0 to N pass.
    if (step < 0)
        return Text::tr("It says the schema step %1, which no build of the program writes.").arg(step);
    return {};
}

} // namespace

// Returns the first problem found, or empty text when the file agrees with the layout.
QString LayoutProblem(Database& db, DatabaseLayout kind)
{
    const Layout& layout = layoutOf(kind);
    // A layout that could not be built refuses every file with its own error.
    if (!layout.newest.error.isEmpty())
        return layout.newest.error;
    // The step is checked first, so a file from a newer build is refused before its schema is
    // read.
    if (QString problem = stepProblem(db, kind); !problem.isEmpty())
        return problem;
    // Bounded before any of it is read further.
    const auto size = db.query(QStringLiteral("SELECT coalesce(sum(length(sql)), 0) FROM sqlite_master"));
    // The size sum is read before any statement is parsed, so a huge schema is never cut into
    // tokens.
    if (!size || !size->moveFirst())
        return db.lastError();
    // A schema of 300,000 characters shows as 292 KB, by integer division.
    if (const qint64 characters = size->value(0).toLongLong(); characters > MaxSchemaCharacters)
        return Text::tr("Its schema is %1 KB long, and the program's is a few kilobytes, so it is not read.")
            .arg(characters / 1024);
    // The objects are walked in rowid order, and the walk stops at the first problem.
    const auto objects = db.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
    if (!objects)
        return db.lastError();
    QStringList tables;
    for (bool more = objects->moveFirst(); more; more = objects->moveNext()) {
        const QString type = objects->text(0);
        const QString name = objects->text(1);
        const QString key = engineKey(name);
        const QString table = objects->text(2);
        const QString sql = objects->text(3);
        QString problem;
        if (type == QLatin1String("view")) {
            problem = Text::tr("It holds the view \"%1\", and the program's databases have none.").arg(shown(name));
        } else if (type == QLatin1String("trigger")) {
            // A trigger passes only when the layout has one of the same folded name, on the same
            // table, with the same token keys.
            const auto own = layout.newest.triggers.constFind(key);
            if (own == layout.newest.triggers.cend() || own->table != engineKey(table)
                || own->keys != keysOf(tokens(sql)))
                problem = Text::tr("It holds the trigger \"%1\", which the program does not make.").arg(shown(name));
        } else if (type == QLatin1String("table")) {
            Table parsed;
            // Tables named sqlite_stat… are refused before they are parsed.
            if (key.startsWith(QLatin1String("sqlite_stat")))
                problem = Text::tr("It holds planner statistics (\"%1\"), which the program does not make.").arg(shown(name));
            else if (parsed = parseTable(name, sql); parsed.isVirtual)
                problem = Text::tr("It holds the virtual table \"%1\", and the program's databases have none.").arg(shown(name));
            else if (!layout.newest.tables.contains(key))
                problem = Text::tr("It holds the table \"%1\", which is not one of the program's.").arg(shown(name));
            else if (!readFacts(db, parsed, problem))
                return problem;
            else
                problem = tableProblem(key, parsed, layout.newest.tables.value(key), kind);
            // Every table seen is listed, so the check after the walk can tell which required
            // tables are absent.
            tables << key;
        } else if (type == QLatin1String("index")) {
            problem = indexProblem(db, key, name, table, sql, layout);
        } else {
            problem = Text::tr("It holds the object \"%1\", which the program does not make.").arg(shown(name));
        }
        if (!problem.isEmpty())
            return problem;
    }
    // Each layout table must be present, except those made later: the kept calls, the queue's
    // table and sqlite_sequence.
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
    // Puts the problem into a sentence with the file's name, and empty text stays empty.
    return problem.isEmpty() ? problem
                             : Text::tr("%1 is not a database of this program, so it is not used. %2").arg(name, problem);
}

// The layout's indexes on the table, in the order they were made; an index the engine made without
// a statement is skipped. The table is passed back as the caller gave it.
QList<LayoutIndex> LayoutIndexes(DatabaseLayout kind, const QString& table)
{
    const Schema& schema = layoutOf(kind).newest;
    QList<LayoutIndex> indexes;
    for (const QString& key : schema.indexOrder) {
        const Index& index = schema.indexes.value(key);
        if (index.table == engineKey(table) && !index.creation.isEmpty())
            indexes.append({index.shownName, table, index.columnNames, index.creation});
    }
    return indexes;
}

// The names as the earlier statements write them; the list is empty for the reference layout.
QStringList EarlierIndexNames(DatabaseLayout kind)
{
    QStringList names;
    const Schema& earlier = layoutOf(kind).earlier;
    for (const QString& key : earlier.indexOrder)
        names << earlier.indexes.value(key).shownName;
    return names;
}

// For each later column of the kind, this gives the table, the last column's name as written, its
// place counted from 0, and its name and declaration joined by a blank.
QList<LaterColumn> LaterColumns(DatabaseLayout kind)
{
    QList<LaterColumn> columns;
    const Schema& schema = layoutOf(kind).newest;
    for (const auto& later : Later) {
        if (later.layout != kind)
            continue;
        // A table the layout lacks comes back as an empty Table and is skipped.
        const Table table = schema.tables.value(engineKey(QString::fromLatin1(later.table)));
        if (table.columns.isEmpty())
            continue;
        // The layout's last column is taken; the column name in Later is not read here.
        const Column& last = table.columns.last();
        columns.append({QString::fromLatin1(later.table), last.shownName, int(table.columns.size()) - 1,
                        last.shownName + QLatin1Char(' ') + last.text});
    }
    return columns;
}

QStringList KeptCallsStatements()
{
    const Schema& schema = layoutOf(DatabaseLayout::Logs).newest;
    // The kept calls table's statement comes first, then each trigger's statement in layout order;
    // a name the layout lacks gives an empty statement.
    QStringList statements{schema.creations.value(QString::fromLatin1(KeptCallsTable))};
    for (const QString& name : KeptCallsTriggerNames())
        statements << schema.creations.value(name);
    return statements;
}

QStringList KeptCallsTriggerNames()
{
    QStringList names;
    const Schema& schema = layoutOf(DatabaseLayout::Logs).newest;
    // The names are folded keys, since triggerOrder holds keys, and every layout trigger on
    // tabellaqsohunter counts.
    for (const QString& key : schema.triggerOrder)
        if (schema.triggers.value(key).table == QLatin1String("tabellaqsohunter"))
            names << key;
    return names;
}

QString QslQueueTableStatement()
{
    // The same text that makeLayout adds to the logs layout, so the queue's table and the layout's
    // agree.
    return QString::fromLatin1(QslQueueTable);
}
