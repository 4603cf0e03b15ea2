#pragma once

#include "CompactRows.h"
#include "RecordSet.h"
#include "SqlArgs.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// What a windowed set reads: SELECT columns FROM table [WHERE condition] ORDER BY order. The
// order's last column is unique (the id), so that a position names one row; the window serves
// its pages best when an index holds the order's columns.
struct WindowedQuery {
    QString columns = QStringLiteral("*");
    QString table;
    QString condition;
    QVariantList params;
    QList<RecordSet::SortKey> order;
};

// One connection to one SQLCipher file. Every value goes in as a bound parameter:
//   null QVariant -> NULL; integers and bool -> INTEGER; double -> REAL; QByteArray -> BLOB;
//   QDateTime -> "yyyy-MM-dd HH:mm:ss" as it stands (no zone conversion), QDate -> "yyyy-MM-dd",
//   QTime -> "HH:mm:ss" (an invalid one -> NULL); QString and anything else that converts -> TEXT.
// Every call that fails leaves its reason in lastError(); a call that succeeds clears it.
// Not thread-safe: the program uses each connection from the GUI thread only.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating a missing file) and checks the key by reading the schema, since a
    // wrong key shows only at the first read. On failure the connection stays closed, but
    // the path and key are kept for reopen(). An empty key opens a plain file.
    bool open(const QString& path, const QString& key);
    // Closes the connection and every RecordSet it produced; they stay closed after a reopen.
    void close();
    // open() again with the path and key held; a file that is gone is not created again.
    bool reopen();
    // reopen() when closed; true when the connection is open afterwards.
    bool ensureOpen();
    bool isOpen() const;
    QString path() const;

    // Keyed files are read and made with pages of PageSize bytes and a page cache of up to
    // CacheKibibytes: with the engine's old default of 1 KB pages and 2 MB of cache, a large
    // import spent most of its time on page crypto and cache misses.
    static constexpr int PageSize = 4096;
    static constexpr int LegacyPageSize = 1024; // what earlier builds made
    static constexpr int CacheKibibytes = 64 * 1024;
    // The page size the open file is read with (LegacyPageSize for a file of an earlier build);
    // 0 when closed or not keyed.
    int pageSize() const { return m_db ? m_pageSize : 0; }
    // Rewrites a file of LegacyPageSize pages into a new file of PageSize pages beside it,
    // checks the copy (integrity and every table's row count), and only then puts it in the
    // old file's place, the old one kept until the new one has opened. On any failure the
    // old file stays as it was and open, and the reason is returned. Nothing to do (nullopt)
    // for a file already of PageSize pages, but to remove the old file that a migration cut
    // short left beside it ("<file>.backup"), once the file passes its integrity check.
    std::optional<QString> migratePageSize();
    // Writes the last committed state of the file into a new file at target (replaced), with
    // the same key and page size, under the file's lock: another connection's write is waited
    // for as long as a statement waits, then the copy fails as Busy. The target is not checked.
    bool backupInto(const QString& target);
    QString lastError() const;

    // What kind of failure the last failing call met: whether only the record at hand was
    // refused, or the connection itself can write no more for now.
    enum class Failure { None, Refused, Busy, ReadOnly, Full, Io, Corrupt, NotOpen, Other };
    Failure lastFailure() const { return m_lastFailure; }
    // How long a statement waits for another connection's lock before it fails; from the
    // next open on when closed.
    static constexpr int DefaultBusyTimeout = 5000;
    void setBusyTimeout(int milliseconds);

    // One command's wait for another program's lock (a save, a delete, an import with what it
    // reads before and after): while one lives, all the statements of the connection draw on
    // one wait of the busy timeout, however many the command runs, and once it is spent a
    // statement that meets the lock fails at once as Busy. `waiting` is called every few
    // milliseconds while a statement waits (to show that the window is busy); the connection
    // refuses statements of its own meanwhile, as the engine cannot take them. Nested, the
    // outermost holds.
    class LockWait {
    public:
        explicit LockWait(Database& database, std::function<void()> waiting = {});
        ~LockWait();
        LockWait(const LockWait&) = delete;
        LockWait& operator=(const LockWait&) = delete;

    private:
        Database& m_database;
    };
    // A transaction is open on the connection (the engine ends one by itself on some errors).
    bool inTransaction() const;
    // The engine's quick check of the whole file: nullopt when it finds nothing wrong, else
    // what it found (or why it could not look, lastError() then set). `whole`: its full check,
    // which also reads every index against its table.
    // The full check reads with the connection's own cache: one as large as the file made the
    // check only a little faster and left the process holding that memory.
    std::optional<QString> damage(bool whole = false);

    // How far a full check (damage(true)) has come, told to the observer below as it runs.
    struct CheckProgress {
        QString path;
        // 0 to 1000, an estimate that only grows (1000 only at the end).
        int permille = 0;
        bool finished = false;
    };
    // Called on the checking thread at a full check's start, whenever its estimate grows by a
    // step and at least every few tenths of a second while it runs, and at its end (finished).
    // The connection refuses statements of its own during the call. One observer for the
    // process, none by default; returns the one it replaces.
    using CheckObserver = std::function<void(const CheckProgress&)>;
    static CheckObserver setCheckObserver(CheckObserver observer);

    // One statement; the rows it changed (0 for statements that change none).
    std::optional<qint64> execute(const QString& sql, const QVariantList& params = {});
    // Several statements without parameters, such as a schema file.
    bool executeScript(const QString& sql);
    // Rowid of the last successful insert on this connection; 0 when none or closed.
    qint64 lastInsertId() const;
    // Grows with every row this connection changes and at every open, so that what was read
    // from the file can be kept until it changes; 0 when closed.
    quint64 changeCount() const;
    // Every row of the result at once; nullptr on failure.
    std::unique_ptr<RecordSet> query(const QString& sql, const QVariantList& params = {});
    // The same snapshot read in stages: the first `firstRows` rows at once, the rest when the
    // set is first asked for them (a grid scrolling on, a filter, a sort, a walk to the end)
    // and before any statement of this connection that could change them. `countSql` counts
    // the rows of `sql` with the same parameters; it is read in the same snapshot, so the set
    // knows its size from the start. A statement whose first rows come from an index shows
    // them without reading the whole result.
    std::unique_ptr<RecordSet> queryInStages(const QString& sql, const QVariantList& params, const QString& countSql,
                                             qint64 firstRows);
    // A set that counts its rows and reads the pages of them a grid paints or a walk reaches
    // (RecordSet::isWindowed); no statement stays open across a change of this connection.
    // nullptr on failure.
    std::unique_ptr<RecordSet> queryWindowed(const WindowedQuery& query);
    // Whether the query gives a row: one step of its prepared statement, no snapshot made.
    // nullopt on failure.
    std::optional<bool> exists(const QString& sql, const QVariantList& params = {});

    // execute() and exists() with parameters that refer to their values, for long loops.
    std::optional<qint64> executeWith(const QString& sql, const SqlArgs& args);
    std::optional<bool> existsWith(const QString& sql, const SqlArgs& args);

    // What the engine itself reads of a column's declaration, not what a reader of the
    // statement's text would take it for. nullopt when there is no such column or on failure.
    struct ColumnMetadata {
        QString declaredType;
        QString collation;
        bool notNull = false;
        bool primaryKey = false;
        bool autoIncrement = false;
    };
    std::optional<ColumnMetadata> columnMetadata(const QString& table, const QString& column);
    // Whether the path no longer names the file the connection has open (renamed, replaced or
    // removed since it was opened); nullopt when closed or when the engine cannot tell.
    std::optional<bool> fileMoved();

    // The longest statement a file's schema may hold when it is opened: the program's are a
    // kilobyte or two, and the engine reads a schema whole at the first statement, however
    // long (a comment of hundreds of megabytes held the program for minutes). A file with a
    // longer one does not open.
    static constexpr int MaxSchemaStatementBytes = 16 * 1024;

    // False also when the question cannot be answered; lastError() then says why.
    bool tableExists(const QString& table);
    // Column names in table order; empty when there is no such table, nullopt on failure.
    std::optional<QStringList> columnNames(const QString& table);

private:
    void removeMigrationBackup();
    friend class RecordSet;
    friend class RecordSetSnapshot;
    friend class RecordSetWindow;
    friend class Transaction;

    struct Rows {
        QStringList columns;
        CompactRows cells; // row after row
        qint64 count = 0;
    };

    bool openFile(const QString& path, const QString& key, bool create);
    std::optional<QString> verifyCopy(const QString& path, const QHash<QString, qint64>& counts);
    std::optional<QHash<QString, qint64>> tableCounts();
    sqlite3_stmt* prepared(const QString& sql);
    bool bindAll(sqlite3_stmt* statement, const QVariantList& params);
    bool bindArgs(sqlite3_stmt* statement, const SqlArgs& args);
    std::optional<qint64> runChanging(sqlite3_stmt* statement);
    std::optional<bool> stepOnce(sqlite3_stmt* statement);
    // Runs a prepared statement to its end; fills `rows` when given.
    bool run(sqlite3_stmt* statement, Rows* rows);
    bool fetch(const QString& sql, const QVariantList& params, Rows& rows);
    bool failIfClosed();
    void fail(const QString& what, Failure kind = Failure::Other);
    void failFromConnection(const QString& what);
    void dropStatements();
    // A pragma's number, read past the statement cache; nullopt when the engine gives none.
    std::optional<qint64> pragmaNumber(const char* name);
    QString displayName() const;
    void detach(RecordSet* set);
    // Reads the rest of every set still being read in stages, so that no change of this
    // connection shows in the middle of a snapshot.
    void completeStagedSets();
    // Up to `limit` more rows of a set's own statement into `cells`; `done` once it ran out.
    bool stepRows(sqlite3_stmt* statement, CompactRows& cells, qint64 limit, qint64& added, bool& done);
    bool openCursor(const QString& sql, const QVariantList& params, sqlite3_stmt** statement);
    // The first rows of `sql` into `rows`; `cursor` stays open (else nullptr) while more remain,
    // of `expected` rows in all.
    bool beginStages(const QString& sql, const QVariantList& params, const QString& countSql, qint64 firstRows,
                     Rows& rows, sqlite3_stmt*& cursor, qint64& expected);

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_key;
    QString m_lastError;
    Failure m_lastFailure = Failure::None;
    int m_busyTimeout = DefaultBusyTimeout;
    // The engine's busy handler: waits within the statement's own timeout, or within what the
    // command's LockWait has left.
    static int onBusy(void* database, int count);
    void installBusyHandler();
    bool refusedWhileWaiting();
    qint64 m_statementWaitEnds = 0;
    int m_lockWaits = 0;
    qint64 m_commandWaitEnds = -1; // -1: the command has not waited yet
    std::function<void()> m_waiting;
    bool m_inWaiting = false;
    bool m_inCheckProgress = false;
    struct CheckWatch;
    static int onCheckProgress(void* watch);
    int m_pageSize = 0;
    QHash<QString, sqlite3_stmt*> m_statements;
    std::vector<RecordSet*> m_recordSets;
    int m_stagedSets = 0; // of m_recordSets, those with rows still to read
    std::vector<char> m_textBuffer; // UTF-8 of the text parameters being bound
    // Changes at every close, so a Transaction can tell that its connection went away.
    quint64 m_session = 0;
    int m_savepoints = 0;
};
