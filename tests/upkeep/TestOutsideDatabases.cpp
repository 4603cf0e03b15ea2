// Databases from outside (a restore, a reference update, a file put into DataFiles by hand)
// crafted to reach the engine through their schema: each is refused with its reason before use,
// and the station's own file stays as it was.
#include "HangGuard.h"
#include "DatabaseConnections.h"
#include "DatabaseLayout.h"
#include "DatabaseUpkeep.h"
#include "ProgramFolder.h"
#include "RecordSet.h"
#include "ReferenceUpdate.h"
#include "ShippedSchema.h"
#include "UpgradeDatabaseSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <cstdio>
#include <sys/stat.h>

namespace {

// Reads a whole file so a test can compare it byte for byte before and after an operation; a file
// that cannot be opened yields an empty array.
QByteArray bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs SQL on the file through the raw engine, as another program would: no defensive mode.
bool rawExecute(const QString& path, const QByteArray& sql, int pageSize = 4096)
{
    // sqlite3_open returns a handle even when it fails, and sqlite3_close treats a null handle as
    // a no-op, so the close below runs on every path.
    sqlite3* db = nullptr;
    const QByteArray key = DatabasePassword().toUtf8();
    const QByteArray pragmas = "PRAGMA cipher_compatibility = 3; PRAGMA cipher_page_size = " + QByteArray::number(pageSize);
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK
        && sqlite3_key(db, key.constData(), int(key.size())) == SQLITE_OK
        && sqlite3_exec(db, pragmas.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Runs SQL on the file through Debian's sqlcipher shell, whose engine has FTS3 and RTREE.
bool shellExecute(const QString& path, const QByteArray& sql)
{
    // "-bail" makes the shell stop at the first failing statement rather than run the rest against
    // a half-crafted file.
    QProcess shell;
    shell.start("sqlcipher", {"-bail", path});
    if (!shell.waitForStarted(10000))
        return false;
    // The password goes into a single-quoted SQL literal with every quote doubled, so a quote in
    // it cannot end the literal early; the key comes first, then the page size, then the caller's
    // statements.
    shell.write("PRAGMA key = '" + DatabasePassword().toUtf8().replace("'", "''") + "';\n"
                "PRAGMA cipher_page_size = 4096;\n" + sql + "\n");
    // Closing the write channel gives the shell end of input, so it exits after the last statement
    // instead of waiting for more.
    shell.closeWriteChannel();
    // Both waits are bounded (10 s to start, 20 s to finish), so a missing or stuck shell fails
    // the craft instead of hanging the test; text on standard error also counts as failure, since
    // the shell can report an error there and still exit with 0.
    return shell.waitForFinished(20000) && shell.exitCode() == 0 && shell.readAllStandardError().isEmpty();
}

// A file of the layout with a few rows, then the craft of `kind` on it; the text the refusal
// must hold.
QString craft(const QString& path, DatabaseLayout layout, const QString& kind)
{
    // Every return is one of three things: a text starting "not " when the setup itself failed,
    // "unknown craft" for a kind not listed here, or the translated reason that the program's
    // refusal must contain. Callers reject the first two before using the result.
    const bool logs = layout == DatabaseLayout::Logs;
    const char* table = logs ? "tabellaqsohunter" : "tabellaabbazie";
    const QByteArray tableName(table);
    // The file starts from the program's own schema for the layout, so each craft below changes
    // exactly one thing in an otherwise accepted database.
    if (!makeDatabase(path, logs ? "zoldb.sql" : "abbeys.sql"))
        return "not made";
    {
        // This scope closes the connection before any craft runs, so the raw engine and the shell
        // write to a file that nothing else holds open.
        Database db;
        if (!db.open(path, DatabasePassword()))
            return "not opened";
        // One transaction for all 300 inserts writes them at once. Row i gets the code "LB" and i
        // padded to four digits (7 gives LB0007, which plannerStatisticHarmless looks up). It gets
        // a name of ten copies of "Abbazia %1 ", and arg fills all ten, e.g. "Abbazia 7 Abbazia 7
        // …". Every code is distinct, which the unique-index craft relies on.
        db.execute("BEGIN");
        for (int i = 0; i < 300; ++i)
            db.execute(QString("INSERT INTO %1 (id_zol, nome) VALUES (?, ?)").arg(table),
                       {QString("LB%1").arg(i, 4, 10, QChar('0')), QString("Abbazia %1 ").repeated(10).arg(i)});
        db.execute("COMMIT");
    }
    if (kind == "planner statistic") {
        // The statistic that made the old engine divide by zero at the first lookup.
        if (!rawExecute(path, "ANALYZE; UPDATE sqlite_stat1 SET stat = '300 1 sz=0'"))
            return "not crafted";
        // The expected text goes through the same translation context as the program's message, so
        // the match holds under whatever translation the test runs with.
        return QCoreApplication::translate("DatabaseLayout", "It holds planner statistics (\"%1\"), which the program does not make.").arg("sqlite_stat1");
    }
    if (kind == "view over rtree") {
        // The shell is used because its engine has the rtree module. The table is dropped and a
        // view of the same name is put over a virtual table, so anything querying the table by
        // name would reach the virtual table.
        if (!shellExecute(path, "DROP TABLE " + tableName + "; CREATE VIRTUAL TABLE r USING rtree(id, x0, x1); "
                                "CREATE VIEW " + tableName + " AS SELECT id AS ID, x0 AS id_zol FROM r;"))
            return "not crafted";
        return QCoreApplication::translate("DatabaseLayout", "It holds the virtual table \"%1\", and the program's databases have none.").arg("r");
    }
    if (kind == "fts table of the name") {
        // The table is replaced by an fts3 virtual table under its own name, so the reason names
        // the program's table itself rather than a new one.
        if (!shellExecute(path, "DROP TABLE " + tableName + "; CREATE VIRTUAL TABLE " + tableName
                                    + " USING fts3(id_zol, nome);"))
            return "not crafted";
        return QCoreApplication::translate("DatabaseLayout", "It holds the virtual table \"%1\", and the program's databases have none.").arg(table);
    }
    if (kind == "trigger") {
        // The trigger empties the table after every insert; rawExecute is enough here, since a
        // trigger needs no extra module.
        if (!rawExecute(path, "CREATE TRIGGER wipe AFTER INSERT ON " + tableName + " BEGIN DELETE FROM " + tableName
                                  + "; END"))
            return "not crafted";
        return QCoreApplication::translate("DatabaseLayout", "It holds the trigger \"%1\", which the program does not make.").arg("wipe");
    }
    if (kind == "own trigger changed") {
        // A kept calls' trigger under its own name, doing something else.
        if (!logs
            || !rawExecute(path, "DROP TRIGGER tabellaqsohunter_calls_insert; CREATE TRIGGER tabellaqsohunter_calls_insert "
                                 "AFTER INSERT ON tabellaqsohunter BEGIN DELETE FROM tabellaqsohunter; END"))
            return "not crafted";
        return QCoreApplication::translate("DatabaseLayout", "It holds the trigger \"%1\", which the program does not make.").arg("tabellaqsohunter_calls_insert");
    }
    if (kind == "index over an expression") {
        // The index keeps the program's name and is only moved onto an expression, so the name
        // alone cannot tell it apart.
        if (!rawExecute(path, "DROP INDEX " + tableName + "_id_zol; CREATE INDEX " + tableName + "_id_zol ON " + tableName
                                  + " (abs(id_zol))"))
            return "not crafted";
        return QCoreApplication::translate("DatabaseLayout", "The index \"%1\" is over an expression, and the program's indexes are over columns.")
            .arg(tableName + "_id_zol");
    }
    // The table remade with its columns changed; its rows go.
    const QString columns = logs ? QStringLiteral(
        "id INTEGER PRIMARY KEY AUTOINCREMENT, callsign TEXT COLLATE NOCASE, dataqso TEXT, banda TEXT COLLATE NOCASE, "
        "modo TEXT COLLATE NOCASE, rsts TEXT COLLATE NOCASE, rstr TEXT COLLATE NOCASE, manager TEXT COLLATE NOCASE, "
        "qsls TEXT COLLATE NOCASE, qslr TEXT COLLATE NOCASE, id_zol TEXT COLLATE NOCASE, nome TEXT COLLATE NOCASE, "
        "indirizzo TEXT COLLATE NOCASE, credito TEXT COLLATE NOCASE, worked VARCHAR(20) COLLATE NOCASE")
                                 : QStringLiteral(
        "ID INTEGER PRIMARY KEY AUTOINCREMENT, id_zol TEXT COLLATE NOCASE, nome TEXT COLLATE NOCASE, "
        "secolo TEXT COLLATE NOCASE, localita TEXT COLLATE NOCASE, comune TEXT COLLATE NOCASE, "
        "provincia TEXT COLLATE NOCASE, wais TEXT COLLATE NOCASE, vfoa VARCHAR(50) COLLATE NOCASE");
    // Drops the table, with its rows, and creates it again from the given column text plus an
    // optional suffix such as " STRICT". It then remakes the id_zol index unless indexed is false.
    // Crafts that pass false leave the table without that index, either because id_zol is gone or
    // because the craft makes its own indexes. The lambda's kind parameter hides the outer kind
    // inside its body.
    const auto remade = [&](const QString& changed, bool indexed = true, const QString& kind = QString()) {
        return rawExecute(path, ("DROP TABLE " + QString(table) + "; CREATE TABLE " + QString(table) + " (" + changed
                                 + ")" + kind + ";" + (indexed ? QString("CREATE INDEX %1_id_zol ON %1 (id_zol);").arg(table) : QString()))
                                    .toUtf8());
    };
    // The template for a column declared differently from the program: %1 table, %2 column, %3 the
    // declaration found and %4 the program's. The later crafts fill it with arg(table, column,
    // found, expected).
    const QString declared = QCoreApplication::translate(
        "DatabaseLayout", "The column \"%2\" of the table \"%1\" is declared \"%3\", where the program declares it \"%4\".");
    // Swaps one column's "TEXT COLLATE NOCASE" in the column list for another declaration. For
    // example, ("nome", "BLOB") turns "nome TEXT COLLATE NOCASE" into "nome BLOB" and leaves every
    // other column as it was.
    const auto changedColumn = [&](const QString& column, const QString& declared) {
        QString changed = columns;
        return changed.replace(column + " TEXT COLLATE NOCASE", column + " " + declared);
    };
    if (kind == "other columns") {
        // A one-column table with no id_zol column, so no id_zol index can be made for it.
        if (!remade("x TEXT", false))
            return "not crafted";
        return QCoreApplication::translate("DatabaseLayout", "The table \"%1\" has the column \"%2\", which the program's table does not have.").arg(table, "x");
    }
    if (kind == "a column missing") {
        // manager in the log and nome in the reference table; neither is the last column, so
        // removing it with its trailing ", " keeps the list well formed.
        const QString missing = logs ? "manager" : "nome";
        if (!remade(QString(columns).remove(missing + " TEXT COLLATE NOCASE, ")))
            return "not crafted";
        return QCoreApplication::translate("DatabaseLayout", "The table \"%1\" has no column \"%2\".").arg(table, missing);
    }
    if (kind == "another type") {
        if (!remade(changedColumn("nome", "BLOB")))
            return "not crafted";
        return QCoreApplication::translate("DatabaseLayout", "The column \"%2\" of the table \"%1\" is declared \"%3\", where the program declares it "
                       "\"%4\".")
            .arg(table, "nome", "BLOB", "TEXT COLLATE NOCASE");
    }
    if (kind == "an unknown collation") {
        // The engine makes no table with a collation it does not know; another program's may.
        if (!remade(columns, false)
            || !rawExecute(path, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'id_zol TEXT "
                                 "COLLATE NOCASE', 'id_zol TEXT COLLATE frisian') WHERE name = '" + tableName
                                 + "'; PRAGMA writable_schema = OFF;"))
            return "not crafted";
        return QCoreApplication::translate("DatabaseLayout", "The column \"%2\" of the table \"%1\" is declared \"%3\", where the program declares it "
                       "\"%4\".")
            .arg(table, "id_zol", "TEXT COLLATE frisian", "TEXT COLLATE NOCASE");
    }
    // Both crafts put a function call in a column's declaration: zeroblob in nome's default, or
    // length in id_zol's check, which also makes its type INTEGER. The message names whichever
    // column was changed.
    if (kind == "a default calling a function" || kind == "a check calling a function") {
        const bool fallback = kind == "a default calling a function";
        if (!remade(changedColumn(fallback ? "nome" : "id_zol",
                                  fallback ? "TEXT COLLATE NOCASE DEFAULT (zeroblob(300000000))"
                                           : "INTEGER CHECK (length(id_zol) = 6)")))
            return "not crafted";
        return QCoreApplication::translate("DatabaseLayout", "The column \"%2\" of the table \"%1\" has a default or a check that calls a function, which "
                       "the program never takes.")
            .arg(table, fallback ? "nome" : "id_zol");
    }
    // What the engine reads as part of the type's name, and so as no collation at all.
    if (kind == "a no-break space before COLLATE" || kind == "an ideographic space before COLLATE"
        || kind == "COLLATE in quotes") {
        // For the two space kinds, a single U+00A0 or U+3000 character stands before COLLATE. For
        // the quoted kind, an ordinary space stands before COLLATE and the word is double-quoted.
        const QString space = kind == "COLLATE in quotes" ? QString(" ") : QString(kind.startsWith("a no") ? QChar(0x00a0) : QChar(0x3000));
        const QString collate = kind == "COLLATE in quotes" ? "\"COLLATE\"" : "COLLATE";
        if (!remade(changedColumn("id_zol", "TEXT " + space + collate + " NOCASE")))
            return "not crafted";
        // The message shows the unusual space as <U+00A0> or <U+3000>, so the expected text spells
        // it that way.
        const QString shownSpace = kind == "COLLATE in quotes" ? QString(" ") : kind.startsWith("a no") ? "<U+00A0>" : "<U+3000>";
        return declared.arg(table, "id_zol", "TEXT " + shownSpace + collate + " NOCASE", "TEXT COLLATE NOCASE");
    }
    if (kind == "a long declaration") {
        // Quoted in part: the whole would make a message as long as the schema.
        if (!remade(changedColumn("nome", "TEXT COLLATE NOCASE DEFAULT '" + QString(12000, 'x') + "'")))
            return "not crafted";
        // The quoted part is the first 60 characters and then an ellipsis: start is 29 characters
        // long, so 31 x's follow it before U+2026.
        const QString start = "TEXT COLLATE NOCASE DEFAULT '";
        return declared.arg(table, "nome", start + QString(60 - start.size(), 'x') + QChar(0x2026), "TEXT COLLATE NOCASE");
    }
    if (kind == "a statement past the schema's bound") {
        // A comment of MaxSchemaStatementBytes x's inside the CREATE TABLE puts that one statement
        // past the bound by at least the length of its columns. The message gives the bound in KB,
        // rounded down by integer division.
        if (!remade(columns + " /*" + QString(Database::MaxSchemaStatementBytes, 'x') + "*/"))
            return "not crafted";
        return QCoreApplication::translate("Database", "Its schema holds a statement longer than %1 KB, and the program's are a kilobyte or two, so "
                      "it is not opened.").arg(Database::MaxSchemaStatementBytes / 1024);
    }
    if (kind == "a schema past its bound") {
        // Each statement within the bound, the whole far past what the program's schema is.
        QByteArray sql;
        // Twenty indexes, each carrying a 15000-byte comment, add about 300000 bytes to the
        // schema.
        for (int i = 0; i < 20; ++i)
            sql += "CREATE INDEX extra" + QByteArray::number(i) + " ON " + tableName + " (nome) /*"
                + QByteArray(15000, 'x') + "*/;";
        if (!rawExecute(path, sql))
            return "not crafted";
        Database db;
        // The expected size is read back from the crafted file, summing every stored statement, so
        // it includes the shipped schema as well as the comments. It is given in KB, rounded down.
        // If the open or the query fails, size is null and the craft reports "not crafted".
        const auto size = db.open(path, DatabasePassword()) ? db.query("SELECT sum(length(sql)) FROM sqlite_master") : nullptr;
        if (!size || !size->moveFirst())
            return "not crafted";
        return QCoreApplication::translate("DatabaseLayout", "Its schema is %1 KB long, and the program's is a few kilobytes, so it is not read.")
            .arg(size->value(0).toLongLong() / 1024);
    }
    if (kind == "a strict table") {
        // STRICT takes no VARCHAR: the table of the older layout, without its later column.
        QStringList older = columns.split(", ");
        older.removeLast();
        if (!remade(older.join(", "), true, " STRICT"))
            return "not crafted";
        return QCoreApplication::translate("DatabaseLayout", "The table \"%1\" is of another kind (%2) than the program's (%3).")
            .arg(table, "STRICT", "ROWID");
    }
    if (kind == "a unique index" || kind == "a partial index") {
        const bool unique = kind == "a unique index";
        // The index keeps the program's name and column but becomes UNIQUE, or partial through a
        // WHERE clause. The unique one can be built because the 300 codes inserted above are all
        // distinct.
        if (!rawExecute(path, "DROP INDEX " + tableName + "_id_zol; CREATE " + (unique ? "UNIQUE " : "") + "INDEX "
                                  + tableName + "_id_zol ON " + tableName + " (id_zol)"
                                  + (unique ? "" : " WHERE id_zol IS NOT NULL")))
            return "not crafted";
        if (unique)
            return QCoreApplication::translate("DatabaseLayout", "The index \"%1\" is unique, and the program's is not.").arg(tableName + "_id_zol");
        return QCoreApplication::translate("DatabaseLayout", "The index \"%1\" holds only the rows where %2, and the program's holds every row.")
            .arg(tableName + "_id_zol", "id_zol IS NOT NULL");
    }
    if (kind == "a column named with the kelvin sign") {
        // worKed with U+212A, its index alike: Unicode's case rules take it for worked, the
        // engine does not, and every save naming worked would fail.
        const QString kelvin = QString("wor") + QChar(0x212a) + "ed";
        if (!logs || !remade(QString(columns).replace("worked VARCHAR", kelvin + " VARCHAR"), false)
            || !rawExecute(path, ("CREATE INDEX tabellaqsohunter_worked ON tabellaqsohunter (" + kelvin + ")").toUtf8()))
            return "not crafted";
        return QCoreApplication::translate("DatabaseLayout", "The table \"%1\" has the column \"%2\", which the program's table does not have.").arg(table, kelvin);
    }
    if (kind == "NOT in quotes" || kind == "kept calls of another kind") {
        const bool quoted = kind == "NOT in quotes";
        if (!logs
            || !rawExecute(path, QByteArray("DROP TABLE tabellaqsohunter_calls; CREATE TABLE tabellaqsohunter_calls (field TEXT NOT "
                                 "NULL, call TEXT COLLATE NOCASE NOT NULL, uses INTEGER ") + (quoted ? "\"NOT\"" : "NOT")
                                 + " NULL, PRIMARY KEY (field, call))" + (quoted ? " WITHOUT ROWID" : "")))
            return "not crafted";
        if (quoted)
            return declared.arg("tabellaqsohunter_calls", "uses", "INTEGER \"NOT\"", "INTEGER NOT NULL");
        return QCoreApplication::translate("DatabaseLayout", "The table \"%1\" is of another kind (%2) than the program's (%3).")
            .arg("tabellaqsohunter_calls", "ROWID", "WITHOUT ROWID");
    }
    if (kind == "a computed column") {
        // A generated column is appended; the message names only the table, not the column.
        if (!remade(columns + ", shouted TEXT AS (upper(nome))"))
            return "not crafted";
        return QCoreApplication::translate("DatabaseLayout", "The table \"%1\" has computed columns, which the program does not make.").arg(table);
    }
    if (kind == "an index over another column") {
        // The index keeps the program's name but covers nome. The expected text gives each side's
        // column with its NOCASE collation, taken from the column declarations.
        if (!rawExecute(path, "DROP INDEX " + tableName + "_id_zol; CREATE INDEX " + tableName + "_id_zol ON " + tableName
                                  + " (nome)"))
            return "not crafted";
        return QCoreApplication::translate("DatabaseLayout", "The index \"%1\" is over %2 of the table \"%3\", where the program's is over %4 of \"%5\".")
            .arg(tableName + "_id_zol", "nome COLLATE NOCASE", table, "id_zol COLLATE NOCASE", table);
    }
    if (kind == "kept calls without their key") {
        // The kept calls are made again with the same columns but without PRIMARY KEY (field,
        // call).
        if (!logs
            || !rawExecute(path, "DROP TABLE tabellaqsohunter_calls; CREATE TABLE tabellaqsohunter_calls (field TEXT NOT "
                                 "NULL, call TEXT COLLATE NOCASE NOT NULL, uses INTEGER NOT NULL)"))
            return "not crafted";
        return QCoreApplication::translate("DatabaseLayout", "The table \"%1\" lacks the constraint \"%2\" of the program's table.")
            .arg("tabellaqsohunter_calls", "PRIMARY KEY (field, call)");
    }
    if (kind == "step 999" || kind == "step -1") {
        // 999 is taken as written by a newer build and named beside the newest step this build
        // knows for the layout; -1 is a step that no build writes.
        const int step = kind == "step 999" ? 999 : -1;
        if (!rawExecute(path, "PRAGMA user_version = " + QByteArray::number(step)))
            return "not crafted";
        if (step < 0)
            return QCoreApplication::translate("DatabaseLayout", "It says the schema step %1, which no build of the program writes.").arg(step);
        return QCoreApplication::translate("DatabaseLayout", "It was written by a newer build of the program (schema step %1; this build knows the steps up "
                       "to %2).")
            .arg(step)
            .arg(logs ? NewestLogSchemaStep() : NewestReferenceSchemaStep());
    }
    // Found by the engine's full check alone, and said in the user's words.
    const QString damaged = QCoreApplication::translate("DatabaseFailureText", "The database engine finds the file damaged, so it is not used.");
    if (kind == "an index that disagrees with its table") {
        // Made over the names, then said to be over the codes: the quick check passes it, and a
        // lookup of a code along it finds another abbey.
        if (!rawExecute(path, "DROP INDEX " + tableName + "_id_zol; CREATE INDEX " + tableName + "_id_zol ON " + tableName
                                  + " (nome); PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'CREATE INDEX "
                                  + tableName + "_id_zol ON " + tableName + " (id_zol)' WHERE name = '" + tableName
                                  + "_id_zol'; PRAGMA writable_schema = OFF;"))
            return "not crafted";
        return damaged;
    }
    if (kind == "page count beyond the file") {
        // The header counts pages that the file no longer has.
        QFile file(path);
        // The file is halved and cut down to whole 4096-byte pages. For example, 167936 bytes (41
        // pages) becomes 81920 bytes (20 pages).
        if (!file.resize(file.size() / 2 / 4096 * 4096))
            return "not crafted";
        return damaged;
    }
    // Any kind not handled above.
    return "unknown craft";
}

// The archive of a reference update holding `file` as abbeys.mdb, packed by the zip tool.
QString updateArchive(const QString& file, const QString& folder)
{
    // The temporary folder gives the copy the name abbeys.mdb whatever the source file is called,
    // and it is removed when the function returns, after zip has finished.
    QTemporaryDir source;
    if (!QFile::copy(file, source.filePath("abbeys.mdb")))
        return {};
    // Any earlier archive is removed first, because zip adds to an existing archive rather than
    // replacing it.
    const QString archive = QDir(folder).filePath("abbeys.zip");
    QFile::remove(archive);
    QProcess zip;
    zip.setWorkingDirectory(source.path());
    // Running zip in the source folder stores the entry as the bare name abbeys.mdb with no folder
    // path; -q keeps zip quiet.
    zip.start("zip", {"-q", archive, "abbeys.mdb"});
    // An empty string means the archive was not made; callers check for it with isEmpty.
    return zip.waitForFinished(10000) && zip.exitCode() == 0 ? archive : QString();
}

// Works like shellExecute but without -bail, and returns standard output and standard error joined
// and trimmed. That way a query's answer or the engine's complaint can be compared as text. Rows
// come one per line with columns joined by "|"; "no shell" and "no answer" mean the process did
// not start or did not finish within its time.
QString shellQuery(const QString& path, const QByteArray& sql)
{
    QProcess shell;
    shell.start("sqlcipher", {path});
    if (!shell.waitForStarted(10000))
        return "no shell";
    shell.write("PRAGMA key = '" + DatabasePassword().toUtf8().replace("'", "''") + "';\n"
                "PRAGMA cipher_page_size = 4096;\n" + sql + "\n");
    shell.closeWriteChannel();
    if (!shell.waitForFinished(20000))
        return "no answer";
    return QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError()).trimmed();
}

} // namespace

// QTEST_MAIN makes one object of this class and runs each private slot as a test, calling init
// before and cleanup after each one. A slot ending in _data supplies the rows its namesake runs
// with.
class TestOutsideDatabases : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void restoreRefuses_data();
    void restoreRefuses();
    void updateRefuses_data();
    void updateRefuses();
    void startRefuses_data();
    void startRefuses();
    void plannerStatisticHarmless();
    void ownLayoutsAccepted();
    void oldEngineLog();
    void claimedStepMended();
    void notRegularFiles();
    void sizeBounds();
    void oversizedUpdate_data();
    void oversizedUpdate();
    void renamedWhileRunning();
    void oldestLayoutRestored();
    void keptCallsBroughtByTheFile_data();
    void keptCallsBroughtByTheFile();

private:
    // The program's home for every test; the DataFiles listings below read it, and it is removed
    // when the test object is destroyed.
    QTemporaryDir m_dir;
};

namespace {

// The crafts that apply to both layouts; each name must be a kind craft handles, or the craft
// returns "unknown craft" and the calling test fails.
const char* const CommonCrafts[] = {"planner statistic", "view over rtree", "fts table of the name", "trigger",
                                    "index over an expression", "page count beyond the file", "other columns",
                                    "a column missing", "another type", "an unknown collation",
                                    "a default calling a function", "a check calling a function",
                                    "a computed column", "an index over another column", "step 999", "step -1",
                                    "an index that disagrees with its table", "a no-break space before COLLATE",
                                    "an ideographic space before COLLATE", "COLLATE in quotes", "a long declaration",
                                    "a statement past the schema's bound", "a schema past its bound", "a strict table",
                                    "a unique index", "a partial index"};
// The log's own tables, which the reference database lacks.
const char* const LogCrafts[] = {"own trigger changed", "kept calls without their key", "kept calls of another kind",
                                 "NOT in quotes", "a column named with the kelvin sign"};

// Adds one data row per craft, named by its kind; the log-only crafts are added only when logs is
// true.
void craftRows(bool logs)
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : CommonCrafts)
        QTest::newRow(kind) << kind;
    if (logs)
        for (const char* kind : LogCrafts)
            QTest::newRow(kind) << kind;
}

} // namespace

// The home is set before the paths are used, so LogsDatabasePath and ReferencesDatabasePath
// resolve under m_dir. Both connections are closed before the files are made, so nothing left over
// from the previous test holds them open.
void TestOutsideDatabases::init()
{
    QVERIFY(m_dir.isValid());
    qputenv("KESTRELOG_HOME", QFile::encodeName(m_dir.path()));
    LogsConnection().close();
    ReferencesConnection().close();
    QVERIFY(makeDatabase(LogsDatabasePath(), "zoldb.sql"));
    QVERIFY(makeDatabase(ReferencesDatabasePath(), "abbeys.sql"));
}

// Runs after every test, including one whose checks returned early, so the next init finds no
// connection open.
void TestOutsideDatabases::cleanup()
{
    LogsConnection().close();
    ReferencesConnection().close();
}

void TestOutsideDatabases::restoreRefuses_data()
{
    craftRows(true);
}

// The crafted log is written as zoldb.mdb in a fresh folder, and restoreLogDatabase is given that
// folder to restore from.
void TestOutsideDatabases::restoreRefuses()
{
    QFETCH(QString, kind);
    const QByteArray before = bytes(LogsDatabasePath());
    QTemporaryDir folder;
    const QString chosen = folder.filePath("zoldb.mdb");
    const QString reason = craft(chosen, DatabaseLayout::Logs, kind);
    // When the crafting itself fails, the report shows the craft's own text, which says which step
    // went wrong.
    QVERIFY2(!reason.startsWith("not ") && reason != "unknown craft", qPrintable(reason));
    const QByteArray crafted = bytes(chosen);
    const QString error = DatabaseUpkeep::restoreLogDatabase(folder.path(), LogsDatabasePath(), DatabasePassword());
    // The error must give the craft's reason and also the path of the chosen file.
    QVERIFY2(error.contains(reason) && error.contains(chosen), qPrintable(error));
    // The station's log, the chosen file and the DataFiles listing are compared after the refusal:
    // the first two byte for byte, and the listing must show only the two databases, with no copy
    // left beside them.
    QCOMPARE(bytes(LogsDatabasePath()), before);
    QCOMPARE(bytes(chosen), crafted);
    QCOMPARE(QDir(m_dir.filePath("DataFiles")).entryList(QDir::Files), (QStringList{"abbeys.mdb", "zoldb.mdb"}));
}

void TestOutsideDatabases::updateRefuses_data()
{
    craftRows(false);
}

// The crafted reference database reaches the program packed in a zip archive, as an update would.
void TestOutsideDatabases::updateRefuses()
{
    QFETCH(QString, kind);
    const QByteArray before = bytes(ReferencesDatabasePath());
    QTemporaryDir folder;
    const QString reason = craft(folder.filePath("abbeys.mdb"), DatabaseLayout::References, kind);
    QVERIFY2(!reason.startsWith("not ") && reason != "unknown craft", qPrintable(reason));
    const QString archive = updateArchive(folder.filePath("abbeys.mdb"), folder.path());
    QVERIFY(!archive.isEmpty());
    const QString error = ReferenceUpdate::installReferences(archive, ReferencesDatabasePath(), DatabasePassword());
    // An empty error would mean the update was installed, so it must be non-empty and hold the
    // craft's reason.
    QVERIFY2(!error.isEmpty() && error.contains(reason), qPrintable(error));
    QCOMPARE(bytes(ReferencesDatabasePath()), before);
    QCOMPARE(QDir(m_dir.filePath("DataFiles")).entryList(QDir::Files), (QStringList{"abbeys.mdb", "zoldb.mdb"}));
}

// Each common craft becomes two rows, one per layout, while the log crafts run only against the
// log; each row name starts with its layout.
void TestOutsideDatabases::startRefuses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("logs");
    for (const char* kind : CommonCrafts) {
        QTest::addRow("log, %s", kind) << kind << true;
        QTest::addRow("references, %s", kind) << kind << false;
    }
    for (const char* kind : LogCrafts)
        QTest::addRow("log, %s", kind) << kind << true;
}

// A file put into DataFiles by hand: start-up says why and goes on without it.
void TestOutsideDatabases::startRefuses()
{
    // Here the crafted file is the station's own database, so OpenConnections meets it at
    // start-up.
    QFETCH(QString, kind);
    QFETCH(bool, logs);
    const QString path = logs ? LogsDatabasePath() : ReferencesDatabasePath();
    const QString reason = craft(path, logs ? DatabaseLayout::Logs : DatabaseLayout::References, kind);
    QVERIFY2(!reason.startsWith("not ") && reason != "unknown craft", qPrintable(reason));
    const QByteArray crafted = bytes(path);
    const OpenConnectionsResult result = OpenConnections();
    // Exactly one failure, for the crafted path; that database stays closed while the other one
    // opens.
    QCOMPARE(result.failures.size(), size_t(1));
    QCOMPARE(result.failures.front().path, path);
    QVERIFY2(result.failures.front().reason.contains(reason), qPrintable(result.failures.front().reason));
    QVERIFY(!(logs ? LogsConnection() : ReferencesConnection()).isOpen());
    QVERIFY((logs ? ReferencesConnection() : LogsConnection()).isOpen());
    // Start-up must leave the refused file exactly as crafted.
    QCOMPARE(bytes(path), crafted);
}

// The statistic that stopped the old engine with a division by zero at the first reference
// typed: this engine reads past it, the check aside.
void TestOutsideDatabases::plannerStatisticHarmless()
{
    // The lookup must succeed and find exactly one row: LB0007 is one of the 300 codes craft
    // inserts.
    QTemporaryDir folder;
    const QString path = folder.filePath("abbeys.mdb");
    QVERIFY(!craft(path, DatabaseLayout::References, "planner statistic").startsWith("not "));
    Database db;
    QVERIFY(db.open(path, DatabasePassword()));
    const auto rows = db.query("SELECT nome FROM tabellaabbazie WHERE id_zol = ? AND ID > 0", {"LB0007"});
    QVERIFY2(rows, qPrintable(db.lastError()));
    QCOMPARE(rows->recordCount(), qint64(1));
}

void TestOutsideDatabases::ownLayoutsAccepted()
{
    // For each shipped schema, a fresh file must pass LayoutProblem for its own layout.
    for (auto [file, layout] : {std::pair{"zoldb.sql", DatabaseLayout::Logs}, {"abbeys.sql", DatabaseLayout::References}}) {
        QTemporaryDir folder;
        QVERIFY(makeDatabase(folder.filePath("file.mdb"), file));
        Database db;
        QVERIFY(db.open(folder.filePath("file.mdb"), DatabasePassword()));
        QCOMPARE(LayoutProblem(db, layout), QString());
        // The program's own additions: the label queue, the kept calls made again by the upgrade
        // in a file of a build before the numbered steps.
        if (layout == DatabaseLayout::Logs) {
            // The label queue table is added, one kept calls trigger dropped and user_version set
            // to 0, as in a file made before the numbered steps. The upgrade must reach the newest
            // step and leave three triggers, so the dropped one is made again. The layout must
            // still pass with the queue table present.
            QVERIFY(db.execute(QslQueueTableStatement()));
            QVERIFY(db.execute("DROP TRIGGER tabellaqsohunter_calls_update"));
            QVERIFY(db.execute("PRAGMA user_version = 0"));
            const SchemaUpgradeResult upgraded = UpgradeDatabaseSchema(db);
            QVERIFY2(upgraded.ok(), qPrintable(upgraded.error));
            QCOMPARE(upgraded.step, NewestLogSchemaStep());
            const auto triggers = db.query("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'");
            QVERIFY(triggers && triggers->moveFirst());
            QCOMPARE(triggers->value(0).toInt(), 3);
            QCOMPARE(LayoutProblem(db, layout), QString());
        }
        // Each layout refuses the other's tables.
        QVERIFY(!LayoutProblem(db, layout == DatabaseLayout::Logs ? DatabaseLayout::References : DatabaseLayout::Logs)
                     .isEmpty());
    }
}

// A log that Debian's own sqlcipher shell wrote, in the older layout: it opens, is brought up to
// date, backs up, compacts and restores; what the program wrote reads back in that shell.
void TestOutsideDatabases::oldEngineLog()
{
    // KESTRELOG_SOURCE_DIR is joined with the fixture path at compile time by string literal
    // concatenation. The station's log is removed first because QFile::copy does not overwrite an
    // existing file.
    const QString fixture = QStringLiteral(KESTRELOG_SOURCE_DIR "/tests/fixtures/old-engine/zoldb-sqlcipher3.mdb");
    QFile::remove(LogsDatabasePath());
    QVERIFY(QFile::copy(fixture, LogsDatabasePath()));
    // The copy is made owner-writable whatever the fixture's permissions, so the upgrade and the
    // upkeep below can write it.
    QFile::setPermissions(LogsDatabasePath(), QFile::ReadOwner | QFile::WriteOwner);
    const OpenConnectionsResult opened = OpenConnections();
    // failures.front() is read only when ok() is false, so an empty failure list is never indexed.
    QVERIFY2(opened.ok(), opened.ok() ? "" : qPrintable(opened.failures.front().reason));
    const SchemaUpgradeResult upgrade = UpgradeDatabaseSchema();
    QVERIFY2(upgrade.ok(), qPrintable(upgrade.error));
    // The upgrade must add exactly these two columns, in this order, and reach the newest step.
    QCOMPARE(upgrade.added, (QStringList{"tabellaattivazioni.Residente", "tabellaqsohunter.worked"}));
    QCOMPARE(upgrade.step, NewestLogSchemaStep());
    // A fourth QSO written by this build, which the system shell must read back below.
    QVERIFY(LogsConnection().execute("INSERT INTO tabellaqsohunter (callsign, dataqso, id_zol) "
                                     "VALUES ('QX4NEW', '2026-12-16 10:00:00', 'LB0004')"));
    // The log is closed so backup and compaction work on the file while no connection holds it.
    LogsConnection().close();

    QTemporaryDir backup;
    QCOMPARE(DatabaseUpkeep::backupLogDatabase(LogsDatabasePath(), backup.path(), DatabasePassword()), QString());
    QCOMPARE(DatabaseUpkeep::compactLogDatabase(LogsDatabasePath(), DatabasePassword()), QString());
    QVERIFY(LogsConnection().ensureOpen());
    // The compacted file still says how far it has come, or the next start would run every step again.
    const auto step = LogsConnection().query("PRAGMA user_version");
    QVERIFY(step && step->moveFirst());
    QCOMPARE(step->value(0).toInt(), NewestLogSchemaStep());
    // Emptying the log after the backup means the rows found later can only have come from the
    // restore.
    QVERIFY(LogsConnection().execute("DELETE FROM tabellaqsohunter"));
    LogsConnection().close();
    QCOMPARE(DatabaseUpkeep::restoreLogDatabase(backup.path(), LogsDatabasePath(), DatabasePassword()), QString());

    // Both the restored log and the backup must read back in the system shell: the integrity check
    // passes and the newest step is kept. They hold the three QSOs and the new one in id order,
    // with QX1AAA counted twice in the kept calls because two QSOs bear it.
    for (const QString& path : {LogsDatabasePath(), backup.filePath("zoldb.mdb")}) {
        QCOMPARE(shellQuery(path, "PRAGMA integrity_check;"), QString("ok"));
        QCOMPARE(shellQuery(path, "PRAGMA user_version;"), QString::number(NewestLogSchemaStep()));
        QCOMPARE(shellQuery(path, "SELECT count(*), group_concat(callsign) FROM (SELECT callsign FROM tabellaqsohunter "
                                  "ORDER BY id);"),
                 QString("4|QX1AAA,QX2BBB,QX1AAA,QX4NEW"));
        QCOMPARE(shellQuery(path, "SELECT call || '=' || uses FROM tabellaqsohunter_calls WHERE field = 'callsign' "
                                  "ORDER BY call;"),
                 QString("QX1AAA=2\nQX2BBB=1\nQX4NEW=1"));
    }
}

// A log that says the last step while another program took out its kept calls' triggers and an
// index: start-up takes it and makes them again, the counts from its QSOs.
void TestOutsideDatabases::claimedStepMended()
{
    // The log is closed so rawExecute writes it alone. The first two QSOs go in while the triggers
    // still count them; QX2BBB goes in after the triggers are dropped, so the kept calls no longer
    // match the QSOs.
    LogsConnection().close();
    QVERIFY(rawExecute(LogsDatabasePath(), "INSERT INTO tabellaqsohunter (callsign, worked) VALUES ('QX1AAA', 'QX9ZZZ'), "
                                           "('qx1aaa', NULL); DROP TRIGGER tabellaqsohunter_calls_insert; "
                                           "DROP TRIGGER tabellaqsohunter_calls_update; DROP INDEX tabellaqsohunter_worked; "
                                           "INSERT INTO tabellaqsohunter (callsign) VALUES ('QX2BBB');"));
    const OpenConnectionsResult opened = OpenConnections();
    QVERIFY2(opened.ok(), opened.ok() ? "" : qPrintable(opened.failures.front().reason));
    const SchemaUpgradeResult upgrade = UpgradeDatabaseSchema();
    QVERIFY2(upgrade.ok(), qPrintable(upgrade.error));
    // The upgrade must list exactly steps 3 and 4 as mended and still report the newest step.
    QCOMPARE(upgrade.mended, (QList<int>{3, 4}));
    QCOMPARE(upgrade.step, NewestLogSchemaStep());
    const auto parts = LogsConnection().query("SELECT count(*) FROM sqlite_master WHERE name IN ('tabellaqsohunter_worked', "
                                              "'tabellaqsohunter_calls_insert', 'tabellaqsohunter_calls_update')");
    QVERIFY(parts && parts->moveFirst());
    // The worked index and both triggers must exist again.
    QCOMPARE(parts->value(0).toInt(), 3);
    const auto calls = LogsConnection().query("SELECT group_concat(call || '=' || uses) FROM (SELECT call, uses FROM "
                                              "tabellaqsohunter_calls WHERE field = 'callsign' ORDER BY call)");
    QVERIFY(calls && calls->moveFirst());
    // Counts are remade from the QSOs: QX1AAA and qx1aaa count as one call with 2 uses, and
    // QX2BBB, which the triggers missed, has 1.
    QCOMPARE(calls->text(0), QString("QX1AAA=2,QX2BBB=1"));
    // Held whole now: the next start changes nothing.
    QVERIFY(UpgradeDatabaseSchema().mended.isEmpty());
}

// A folder or a pipe of a database's name is said to be no regular file, at start-up and when
// restored, and nothing waits on the pipe.
void TestOutsideDatabases::notRegularFiles()
{
    // A folder is put at the reference database's path. Start-up must report exactly one failure
    // with the not-regular-file text for that path.
    QVERIFY(QFile::remove(ReferencesDatabasePath()));
    QVERIFY(QDir().mkdir(ReferencesDatabasePath()));
    OpenConnectionsResult result = OpenConnections();
    QCOMPARE(result.failures.size(), size_t(1));
    const QString notRegular = QCoreApplication::translate("DatabaseConnections", "\"%1\" is not a regular file, so it is not opened as a database.");
    QCOMPARE(result.failures.front().reason, notRegular.arg(ReferencesDatabasePath()));
    // Start-up opened the log as well, so it is closed before the next round.
    LogsConnection().close();
    QVERIFY(QDir().rmdir(ReferencesDatabasePath()));
    // Opening a FIFO for reading blocks until a writer appears, so a pipe has to be refused by its
    // kind before anything opens it.
    QVERIFY(::mkfifo(QFile::encodeName(ReferencesDatabasePath()).constData(), 0600) == 0);
    const HangGuard guard;
    result = OpenConnections();
    QCOMPARE(result.failures.size(), size_t(1));
    QCOMPARE(result.failures.front().reason, notRegular.arg(ReferencesDatabasePath()));
    LogsConnection().close();

    const QByteArray before = bytes(LogsDatabasePath());
    QTemporaryDir folder;
    const QString chosen = folder.filePath("zoldb.mdb");
    // A pipe under the name the restore reads; the restore must refuse it with its own
    // DatabaseUpkeep text naming that path and leave the station's log unchanged.
    QVERIFY(::mkfifo(QFile::encodeName(chosen).constData(), 0600) == 0);
    const QString error = DatabaseUpkeep::restoreLogDatabase(folder.path(), LogsDatabasePath(), DatabasePassword());
    QCOMPARE(error, QCoreApplication::translate("DatabaseUpkeep", "\"%1\" is not a regular file, so it is not read.").arg(chosen));
    QCOMPARE(bytes(LogsDatabasePath()), before);
}

// Files larger than either database can be are refused before anything of them is read or
// copied (sparse here, so they cost no disk).
void TestOutsideDatabases::sizeBounds()
{
    const QByteArray before = bytes(LogsDatabasePath());
    QTemporaryDir folder;
    const QString chosen = folder.filePath("zoldb.mdb");
    // Only "not made" is rejected, since only the file's size matters here, not the craft.
    QVERIFY(craft(chosen, DatabaseLayout::Logs, "trigger") != "not made");
    {
        QFile file(chosen);
        // resize extends the file without writing data, so the file is one page past the bound
        // while costing no disk.
        QVERIFY(file.resize(DatabaseUpkeep::MaxLogDatabaseBytes + 4096));
    }
    int told = 0;
    const QString error = DatabaseUpkeep::restoreLogDatabase(folder.path(), LogsDatabasePath(), DatabasePassword(),
                                                             [&told](qint64, qint64) { ++told; });
    // The error must name the file and the bound in MB (>> 20 divides by 1048576). The progress
    // callback must never run, so nothing was copied.
    QVERIFY2(error.contains(chosen) && error.contains(QString::number(DatabaseUpkeep::MaxLogDatabaseBytes >> 20)),
             qPrintable(error));
    QCOMPARE(told, 0);
    QCOMPARE(bytes(LogsDatabasePath()), before);
    QCOMPARE(QDir(m_dir.filePath("DataFiles")).entryList(QDir::Files), (QStringList{"abbeys.mdb", "zoldb.mdb"}));

    // A restore within the bound tells its progress up to the whole size.
    QVERIFY(makeDatabase(chosen, "zoldb.sql"));
    qint64 last = -1;
    // Each progress call must report copied no greater than total, and the last must equal the
    // file's size, so progress reached the whole file.
    QCOMPARE(DatabaseUpkeep::restoreLogDatabase(folder.path(), LogsDatabasePath(), DatabasePassword(),
                                                [&last](qint64 copied, qint64 total) {
                                                    QVERIFY(copied <= total);
                                                    last = copied;
                                                }),
             QString());
    QCOMPARE(last, QFileInfo(chosen).size());

    {
        // The station's reference database grown one page past its bound; start-up must report
        // exactly that path and size with ReferencesTooLargeText.
        QFile file(ReferencesDatabasePath());
        QVERIFY(file.resize(MaxReferencesDatabaseBytes + 4096));
    }
    const OpenConnectionsResult result = OpenConnections();
    QCOMPARE(result.failures.size(), size_t(1));
    QCOMPARE(result.failures.front().reason,
             ReferencesTooLargeText(ReferencesDatabasePath(), MaxReferencesDatabaseBytes + 4096));
}

// With 0 the archive is left truthful and declares a size past the bound. With 1 << 20 the
// directory is made to claim 1 MB while the entry still unpacks past the bound.
void TestOutsideDatabases::oversizedUpdate_data()
{
    QTest::addColumn<quint32>("stated"); // what the archive's directory is made to say; 0: the truth
    QTest::newRow("said larger than the bound") << quint32(0);
    QTest::newRow("expanding past what it says") << quint32(1 << 20);
}

// An update whose abbeys.mdb is past the bound, said so by its archive or only found so when
// unpacked: refused with the bound, the station's file as it was and nothing left beside it.
void TestOutsideDatabases::oversizedUpdate()
{
    QFETCH(quint32, stated);
    const QByteArray before = bytes(ReferencesDatabasePath());
    QTemporaryDir folder;
    const QString file = folder.filePath("abbeys.mdb");
    QVERIFY(makeDatabase(file, "abbeys.sql"));
    // One page past the bound, with the rest left unwritten by resize.
    const qint64 size = MaxReferencesDatabaseBytes + 4096;
    {
        QFile grown(file);
        QVERIFY(grown.resize(size));
    }
    const QString archive = updateArchive(file, folder.path());
    QVERIFY(!archive.isEmpty());
    if (stated) {
        // The size field of the entry in the central directory, which the reader goes by.
        QFile zip(archive);
        QVERIFY(zip.open(QIODevice::ReadWrite));
        const QByteArray whole = zip.readAll();
        // The archive holds one entry, so the last central directory signature starts that entry's
        // record; it must lie past offset 0, where the local header comes first.
        const qsizetype entry = whole.lastIndexOf(QByteArray("PK\x01\x02", 4));
        QVERIFY(entry > 0);
        // The zip format stores numbers least significant byte first: 1 << 20 (0x00100000) is
        // written as 00 00 10 00.
        const char field[4] = {char(stated), char(stated >> 8), char(stated >> 16), char(stated >> 24)};
        // Offset 24 from the signature is the uncompressed size, after two version fields, the
        // flags, the method, the time, the date, the CRC-32 and the compressed size.
        QVERIFY(zip.seek(entry + 24) && zip.write(field, 4) == 4);
    }
    const QString error = ReferenceUpdate::installReferences(archive, ReferencesDatabasePath(), DatabasePassword());
    // A lying directory must give the archive's limit message with the bound in MB and the ratio
    // 1000, while a truthful one gives ReferencesTooLargeText for abbeys.mdb and its real size.
    if (stated)
        QVERIFY2(error.startsWith(QCoreApplication::translate("ReferenceUpdate", "The archive's abbeys.mdb is larger than the limit that an update may hold (%1 "
                                          "MB, and at most %2 times its packed size).")
                                      .arg(MaxReferencesDatabaseBytes >> 20)
                                      .arg(1000)),
                 qPrintable(error));
    else
        QCOMPARE(error, ReferencesTooLargeText("abbeys.mdb", size));
    // Either way, the station's file must be unchanged and DataFiles must hold only the two
    // databases.
    QCOMPARE(bytes(ReferencesDatabasePath()), before);
    QCOMPARE(QDir(m_dir.filePath("DataFiles")).entryList(QDir::Files), (QStringList{"abbeys.mdb", "zoldb.mdb"}));
}

// A file renamed over a database while the program runs is not the file it closes: the close
// remembers nothing of it, and the next start checks it in full.
void TestOutsideDatabases::renamedWhileRunning()
{
    // A clean close is first remembered for the reference file as it stands, and the program is
    // started again.
    QVERIFY(OpenConnections().ok());
    RememberCleanClose();
    QVERIFY(ClosedCleanly(ReferencesDatabasePath()));
    QVERIFY(OpenConnections().ok());
    QTemporaryDir folder;
    const QString crafted = folder.filePath("abbeys.mdb");
    // Comparing the whole return makes sure craft took the branch of the damaged index, not a
    // setup failure.
    QCOMPARE(craft(crafted, DatabaseLayout::References, "an index that disagrees with its table"),
             QCoreApplication::translate("DatabaseFailureText", "The database engine finds the file damaged, so it is not used."));
    // The copy goes beside the database first because rename works only within one file system;
    // the rename then puts another file under the path that the running program has open.
    const QString beside = ReferencesDatabasePath() + ".new";
    QVERIFY(QFile::copy(crafted, beside));
    QVERIFY(::rename(QFile::encodeName(beside).constData(), QFile::encodeName(ReferencesDatabasePath()).constData()) == 0);
    RememberCleanClose();
    // After the rename, the reference path must not count as closed cleanly, while the log,
    // untouched, still does.
    QVERIFY(!ClosedCleanly(ReferencesDatabasePath()));
    QVERIFY(ClosedCleanly(LogsDatabasePath()));
    // Start-up must then refuse the renamed file for the damage that the full check finds.
    const OpenConnectionsResult next = OpenConnections();
    QCOMPARE(next.failures.size(), size_t(1));
    QCOMPARE(next.failures.front().path, ReferencesDatabasePath());
    QVERIFY2(next.failures.front().reason.contains(QCoreApplication::translate(
                 "DatabaseFailureText", "The database engine finds the file damaged, so it is not used.")),
             qPrintable(next.failures.front().reason));
}

// A backup in the oldest layout the program takes (1 KB pages, no worked or Residente, step 0)
// is brought up to this build by the restore itself: the session's saves find their columns.
void TestOutsideDatabases::oldestLayoutRestored()
{
    QTemporaryDir folder;
    const QString chosen = folder.filePath("zoldb.mdb");
    // The file is written with 1024-byte pages, five tables without worked or Residente, no kept
    // calls table and user_version left at its default. It holds two QSOs with the same call in
    // two cases.
    QVERIFY(rawExecute(chosen,
                       "CREATE TABLE tabellauser (call_om TEXT COLLATE NOCASE, cap TEXT COLLATE NOCASE, citta TEXT COLLATE "
                       "NOCASE, cognome TEXT COLLATE NOCASE, email TEXT COLLATE NOCASE, indirizzo TEXT COLLATE NOCASE, "
                       "locator TEXT COLLATE NOCASE, nazione TEXT COLLATE NOCASE, tipo TEXT COLLATE NOCASE, nome TEXT "
                       "COLLATE NOCASE);"
                       "CREATE TABLE tabellaqsohunter (id INTEGER PRIMARY KEY AUTOINCREMENT, callsign TEXT COLLATE NOCASE, "
                       "dataqso TEXT, banda TEXT COLLATE NOCASE, modo TEXT COLLATE NOCASE, rsts TEXT COLLATE NOCASE, rstr "
                       "TEXT COLLATE NOCASE, manager TEXT COLLATE NOCASE, qsls TEXT COLLATE NOCASE, qslr TEXT COLLATE "
                       "NOCASE, id_zol TEXT COLLATE NOCASE, nome TEXT COLLATE NOCASE, indirizzo TEXT COLLATE NOCASE, "
                       "credito TEXT COLLATE NOCASE);"
                       "CREATE TABLE tabellaqsoexp (id INTEGER PRIMARY KEY AUTOINCREMENT, id_zol TEXT COLLATE NOCASE, "
                       "mycall TEXT COLLATE NOCASE, callsign TEXT COLLATE NOCASE, dataqso TEXT, banda TEXT COLLATE NOCASE, "
                       "modo TEXT COLLATE NOCASE, rsts TEXT COLLATE NOCASE, rstr TEXT COLLATE NOCASE, qsls TEXT COLLATE "
                       "NOCASE, qslr TEXT COLLATE NOCASE, nome TEXT COLLATE NOCASE, indirizzo TEXT COLLATE NOCASE);"
                       "CREATE TABLE tabellaqsototali (id INTEGER PRIMARY KEY AUTOINCREMENT, call_exp TEXT COLLATE NOCASE, "
                       "call_hun TEXT COLLATE NOCASE, dataqso TEXT, banda TEXT COLLATE NOCASE, modo TEXT COLLATE NOCASE, "
                       "id_zol TEXT COLLATE NOCASE);"
                       "CREATE TABLE tabellaattivazioni (id_zol TEXT COLLATE NOCASE, nome TEXT COLLATE NOCASE, comune TEXT "
                       "COLLATE NOCASE, attivatore TEXT COLLATE NOCASE, data TEXT, attivata TEXT COLLATE NOCASE, id INTEGER "
                       "PRIMARY KEY AUTOINCREMENT);"
                       "INSERT INTO tabellaqsohunter (callsign, id_zol) VALUES ('QX1AAA', 'LB0001'), ('qx1aaa', 'LB0002');",
                       1024));
    // The restore must succeed and leave only the two databases in DataFiles.
    QCOMPARE(DatabaseUpkeep::restoreLogDatabase(folder.path(), LogsDatabasePath(), DatabasePassword()), QString());
    QCOMPARE(QDir(m_dir.filePath("DataFiles")).entryList(QDir::Files), (QStringList{"abbeys.mdb", "zoldb.mdb"}));
    Database& logs = LogsConnection();
    QVERIFY(logs.open(LogsDatabasePath(), DatabasePassword()));
    // The page size must now be the program's, not 1024, so the restore rewrote the pages.
    QCOMPARE(logs.pageSize(), Database::PageSize);
    // A save naming worked and an update naming Residente must both work, so the restore added the
    // missing columns.
    QVERIFY2(logs.execute("INSERT INTO tabellaqsohunter (callsign, worked, id_zol) VALUES ('QX2BBB', 'QX9ZZZ', 'LB0003')"),
             qPrintable(logs.lastError()));
    QVERIFY2(logs.execute("UPDATE tabellaattivazioni SET Residente = 'Y'"), qPrintable(logs.lastError()));
    const auto step = logs.query("PRAGMA user_version");
    QVERIFY(step && step->moveFirst());
    QCOMPARE(step->value(0).toInt(), NewestLogSchemaStep());
    const auto calls = logs.query("SELECT group_concat(field || ':' || upper(call) || '=' || uses) FROM (SELECT * FROM "
                                  "tabellaqsohunter_calls ORDER BY field, upper(call))");
    QVERIFY(calls && calls->moveFirst());
    // The kept calls must count the restored rows and the new one: QX1AAA twice from its two
    // spellings, QX2BBB once and QX9ZZZ once under worked.
    QCOMPARE(calls->text(0), QString("callsign:QX1AAA=2,callsign:QX2BBB=1,worked:QX9ZZZ=1"));
    QCOMPARE(LayoutProblem(logs, DatabaseLayout::Logs), QString());
}

void TestOutsideDatabases::keptCallsBroughtByTheFile_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("restored");
    // Each step is tried both with the file put straight into DataFiles and with the file restored
    // from another folder.
    QTest::newRow("at step 3, put into DataFiles") << 3 << false;
    QTest::newRow("at step 3, restored") << 3 << true;
    QTest::newRow("at the last step, put into DataFiles") << NewestLogSchemaStep() << false;
    QTest::newRow("at the last step, restored") << NewestLogSchemaStep() << true;
}

// A log that brings its kept calls with wrong counts and a call no QSO has: its list is checked
// against its QSOs, or made anew, before the log windows read it.
void TestOutsideDatabases::keptCallsBroughtByTheFile()
{
    QFETCH(int, step);
    QFETCH(bool, restored);
    QTemporaryDir folder;
    const QString file = restored ? folder.filePath("zoldb.mdb") : LogsDatabasePath();
    QVERIFY(makeDatabase(file, "zoldb.sql"));
    // Three QSOs go in while the triggers still count them. Every kept count is then set to 7,
    // QX0EXP is added with 3 uses though no QSO bears it, and the file claims the row's step.
    QVERIFY(rawExecute(file, "INSERT INTO tabellaqsohunter (callsign, worked) VALUES ('QX1AAA', 'QX9ZZZ'), ('qx1aaa', NULL), "
                             "('QX2BBB', NULL); UPDATE tabellaqsohunter_calls SET uses = 7; INSERT INTO "
                             "tabellaqsohunter_calls (field, call, uses) VALUES ('callsign', 'QX0EXP', 3); "
                             "PRAGMA user_version = " + QByteArray::number(step)));
    // Only in the restored rows is the file restored; the others already sit at the station's
    // path.
    if (restored)
        QCOMPARE(DatabaseUpkeep::restoreLogDatabase(folder.path(), LogsDatabasePath(), DatabasePassword()), QString());
    const OpenConnectionsResult opened = OpenConnections();
    QVERIFY2(opened.ok(), opened.ok() ? "" : qPrintable(opened.failures.front().reason));
    const SchemaUpgradeResult upgrade = UpgradeDatabaseSchema();
    QVERIFY2(upgrade.ok(), qPrintable(upgrade.error));
    QCOMPARE(upgrade.step, NewestLogSchemaStep());
    // upper(call) in both the order and the output makes the result independent of which spelling
    // of QX1AAA the table stored.
    const auto calls = LogsConnection().query("SELECT group_concat(field || ':' || upper(call) || '=' || uses) FROM (SELECT * "
                                              "FROM tabellaqsohunter_calls ORDER BY field, upper(call))");
    QVERIFY(calls && calls->moveFirst());
    // The counts must come from the QSOs alone, without QX0EXP, whichever step the file claimed
    // and however it arrived.
    QCOMPARE(calls->text(0), QString("callsign:QX1AAA=2,callsign:QX2BBB=1,worked:QX9ZZZ=1"));
}

// Supplies main for this test class; the .moc include below is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TestOutsideDatabases)
#include "TestOutsideDatabases.moc"
