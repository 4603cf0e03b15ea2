#include "Database.h"

#include "TheirWords.h"
#include "RecordSet.h"
#include "SqlValue.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include <sqlite3.h>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Database)
};
} // namespace

namespace {

// Enough for every statement the program runs over and over; text built per call
// (rare) only pushes the cache into a fresh start.
constexpr qsizetype StatementCacheLimit = 200;

// The engine's words and, for a failure of the file itself, the system's ("No space left on
// device"), which the engine's own message leaves out.
QString connectionError(sqlite3* db)
{
    QString reason = QString::fromUtf8(sqlite3_errmsg(db));
    const int code = sqlite3_errcode(db) & 0xff;
    // The engine keeps the system's error only for these two; a full disk is its own code.
    const int systemError = code == SQLITE_FULL ? ENOSPC
        : (code == SQLITE_IOERR || code == SQLITE_CANTOPEN) ? sqlite3_system_errno(db)
                                                            : 0;
    if (systemError != 0)
        reason += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(systemError)));
    return reason;
}

// The engine says "database or disk is full" also when an AUTOINCREMENT table has used its
// last number, with the disk far from full.
bool numberingAtItsEnd(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    const bool atEnd = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_sequence WHERE seq >= 9223372036854775807", -1,
                                          &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return atEnd;
}

Database::Failure failureOf(int code)
{
    switch (code & 0xff) {
    case SQLITE_OK:
        return Database::Failure::None;
    case SQLITE_CONSTRAINT:
    case SQLITE_TOOBIG:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
        return Database::Failure::Refused;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Database::Failure::Busy;
    case SQLITE_READONLY:
        return Database::Failure::ReadOnly;
    case SQLITE_FULL:
        return Database::Failure::Full;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return Database::Failure::Io;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Database::Failure::Corrupt;
    default:
        return Database::Failure::Other;
    }
}

bool bindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, index) == SQLITE_OK;
    // The caller's parameters outlive the statement's run, and the bindings are cleared
    // afterwards, so blobs can be bound without a copy.
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, *static_cast<const qint64*>(value.constData()))
            == SQLITE_OK;
    case QMetaType::Int:
        return sqlite3_bind_int64(statement, index, *static_cast<const int*>(value.constData()))
            == SQLITE_OK;
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, *static_cast<const double*>(value.constData()))
            == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray& bytes = *static_cast<const QByteArray*>(value.constData());
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_STATIC)
            == SQLITE_OK;
    }
    default:
        break;
    }
    bool ok = false;
    const QVariant stored = SqlValue::normalized(value, &ok);
    if (!ok)
        return false;
    // `stored` dies here, so this one is copied.
    switch (stored.typeId()) {
    case QMetaType::QString: {
        const QByteArray utf8 = stored.toString().toUtf8();
        return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT)
            == SQLITE_OK;
    }
    case QMetaType::LongLong:
    case QMetaType::Double:
        return bindValue(statement, index, stored);
    default:
        return sqlite3_bind_null(statement, index) == SQLITE_OK;
    }
}

// Straight from the statement's buffers into the snapshot, with no QVariant between.
void appendColumn(CompactRows& cells, sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        cells.appendInteger(qint64(sqlite3_column_int64(statement, column)));
        break;
    case SQLITE_FLOAT:
        cells.appendReal(sqlite3_column_double(statement, column));
        break;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        cells.appendText(text, sqlite3_column_bytes(statement, column));
        break;
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        cells.appendBlob(data, sqlite3_column_bytes(statement, column));
        break;
    }
    default:
        cells.appendNull();
        break;
    }
}

// Opens the file and reads its schema, which checks the key: a wrong key, or a wrong page size,
// shows only at the first read. pageSize 0: a plain file.
int openKeyed(const QByteArray& file, int flags, const QString& key, int pageSize, int busyTimeout, sqlite3** db)
{
    int rc = sqlite3_open_v2(file.constData(), db, flags, nullptr);
    // The schema is read within this opening (the first statement that needs it, a pragma
    // among them): no statement of it may be longer than the bound, which the engine then
    // refuses before it reads the rest. Every later read goes unbounded.
    const int lengthBefore = *db ? sqlite3_limit(*db, SQLITE_LIMIT_LENGTH, Database::MaxSchemaStatementBytes) : 0;
    // Before the first read: another program (a backup tool, a second station) may hold the
    // file for a moment, and that must not end the program.
    if (rc == SQLITE_OK)
        sqlite3_busy_timeout(*db, busyTimeout);
    // A file may come from anyone: its schema can neither rewrite the engine's own structures
    // nor call functions that are not marked harmless.
    if (rc == SQLITE_OK)
        rc = sqlite3_db_config(*db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_db_config(*db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    if (rc == SQLITE_OK && !key.isEmpty()) {
        QByteArray secret = key.toUtf8();
        rc = sqlite3_key(*db, secret.constData(), int(secret.size()));
        secret.fill('\0');
    }
    if (rc == SQLITE_OK && pageSize > 0) {
        // Every file is in the format of SQLCipher 3, which the stations' files have always had
        // and Debian's sqlcipher shell reads. The defaults too, so that a file attached to this
        // connection (a compaction, a migration) is made the same way.
        const QByteArray pragmas = "PRAGMA cipher_compatibility = 3; PRAGMA cipher_page_size = "
            + QByteArray::number(pageSize) + "; PRAGMA cipher_default_compatibility = 3; "
            + "PRAGMA cipher_default_page_size = " + QByteArray::number(Database::PageSize) + ";";
        rc = sqlite3_exec(*db, pragmas.constData(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        const QByteArray cache = "PRAGMA cache_size = -" + QByteArray::number(Database::CacheKibibytes);
        rc = sqlite3_exec(*db, cache.constData(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(*db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (*db)
        sqlite3_limit(*db, SQLITE_LIMIT_LENGTH, lengthBefore);
    return rc;
}

QString quotedIdentifier(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

Database::Database()
{
    // The engine registers its clean-up to run at exit when it starts. Started before this
    // object is whole, it cleans up after this object's destructor: a connection kept for the
    // whole run (a static) is closed while the engine still stands.
    sqlite3_initialize();
}

Database::~Database()
{
    close();
}

bool Database::open(const QString& path, const QString& key)
{
    return openFile(path, key, true);
}

bool Database::openFile(const QString& path, const QString& key, bool create)
{
    close();
    m_path = path;
    m_key = key;
    if (path.isEmpty()) {
        fail(Text::tr("No database file was given"));
        return false;
    }

    const QByteArray file = QFile::encodeName(path);
    // One thread uses a connection, so it needs no mutex of its own around every call.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    int pageSize = key.isEmpty() ? 0 : PageSize;
    int rc = openKeyed(file, flags, key, pageSize, m_busyTimeout, &db);
    // A file of an earlier build reads only with its own page size. The failed try read the
    // first page and wrote nothing.
    if (rc == SQLITE_NOTADB && !key.isEmpty()) {
        sqlite3* legacy = nullptr;
        const int legacyRc = openKeyed(file, flags & ~SQLITE_OPEN_CREATE, key, LegacyPageSize, m_busyTimeout, &legacy);
        if (legacyRc == SQLITE_OK) {
            sqlite3_close(db);
            db = legacy;
            rc = SQLITE_OK;
            pageSize = LegacyPageSize;
        } else {
            sqlite3_close(legacy);
            // Read with the old pages, its schema was too long.
            if ((legacyRc & 0xff) == SQLITE_TOOBIG)
                rc = legacyRc;
        }
    }
    if ((rc & 0xff) == SQLITE_TOOBIG) {
        sqlite3_close(db);
        fail(Text::tr("Its schema holds a statement longer than %1 KB, and the program's are a kilobyte or two, so "
                      "it is not opened.")
                 .arg(MaxSchemaStatementBytes / 1024),
             Failure::Refused);
        return false;
    }
    if (rc != SQLITE_OK) {
        const QString reason = db ? connectionError(db) : QString::fromUtf8(sqlite3_errstr(rc));
        const Failure kind = failureOf(db ? sqlite3_errcode(db) : rc);
        sqlite3_close(db);
        fail(Text::tr("Cannot open the database \"%1\".").arg(displayName()) + QLatin1Char('\r')
                 + EngineText(QStringLiteral("SQLite"), reason),
             kind);
        return false;
    }
    m_pageSize = pageSize;
    m_db = db;
    installBusyHandler();
    m_lastError.clear();
    m_lastFailure = Failure::None;
    return true;
}

void Database::close()
{
    // A set's own statement must end before the connection can.
    for (RecordSet* set : m_recordSets)
        set->dropStatements();
    dropStatements();
    if (m_db) {
        if (sqlite3_close(m_db) != SQLITE_OK)
            sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    ++m_session;
    m_savepoints = 0;
    // Told last, so that whatever reacts to a set closing finds the connection closed too.
    const std::vector<RecordSet*> sets = std::move(m_recordSets);
    m_recordSets.clear();
    for (RecordSet* set : sets)
        set->detachFromDatabase();
}

bool Database::reopen()
{
    if (m_path.isEmpty()) {
        fail(Text::tr("No database has been opened"));
        return false;
    }
    const QString path = m_path;
    const QString key = m_key;
    // A file that went away since (a failed restore, a removed update) must not come back as
    // an empty database that the program would take for the user's data.
    return openFile(path, key, false);
}

bool Database::ensureOpen()
{
    if (isOpen()) {
        m_lastError.clear();
    m_lastFailure = Failure::None;
        return true;
    }
    return reopen();
}

bool Database::isOpen() const
{
    return m_db != nullptr;
}

QString Database::path() const
{
    return m_path;
}

QString Database::lastError() const
{
    return m_lastError;
}

std::optional<qint64> Database::execute(const QString& sql, const QVariantList& params)
{
    if (refusedWhileWaiting())
        return std::nullopt;
    if (m_stagedSets > 0)
        completeStagedSets();
    sqlite3_stmt* statement = prepared(sql);
    if (!statement || !bindAll(statement, params))
        return std::nullopt;
    return runChanging(statement);
}

std::optional<qint64> Database::executeWith(const QString& sql, const SqlArgs& args)
{
    if (refusedWhileWaiting())
        return std::nullopt;
    if (m_stagedSets > 0)
        completeStagedSets();
    sqlite3_stmt* statement = prepared(sql);
    if (!statement || !bindArgs(statement, args))
        return std::nullopt;
    return runChanging(statement);
}

std::optional<qint64> Database::runChanging(sqlite3_stmt* statement)
{
    const int before = sqlite3_total_changes(m_db);
    if (!run(statement, nullptr))
        return std::nullopt;
    // sqlite3_changes() keeps the count of the last INSERT, UPDATE or DELETE, so a
    // statement that changed nothing must not report it.
    const qint64 changed = sqlite3_total_changes(m_db) == before ? 0 : sqlite3_changes(m_db);
    m_lastError.clear();
    m_lastFailure = Failure::None;
    return changed;
}

bool Database::executeScript(const QString& sql)
{
    if (failIfClosed())
        return false;
    if (m_stagedSets > 0)
        completeStagedSets();
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString reason = message ? QString::fromUtf8(message) : connectionError(m_db);
        sqlite3_free(message);
        fail(Text::tr("A script failed on the database \"%1\".").arg(displayName()) + QLatin1Char('\r')
                 + EngineText(QStringLiteral("SQLite"), reason),
             failureOf(rc));
        return false;
    }
    m_lastError.clear();
    m_lastFailure = Failure::None;
    return true;
}

quint64 Database::changeCount() const
{
    return m_db ? (m_session << 32) + quint64(quint32(sqlite3_total_changes(m_db))) : 0;
}

qint64 Database::lastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

std::unique_ptr<RecordSet> Database::query(const QString& sql, const QVariantList& params)
{
    Rows rows;
    if (!fetch(sql, params, rows))
        return nullptr;
    std::unique_ptr<RecordSet> set(new RecordSet(this, sql, params, std::move(rows.columns),
                                                 std::move(rows.cells), rows.count));
    m_recordSets.push_back(set.get());
    m_lastError.clear();
    m_lastFailure = Failure::None;
    return set;
}

std::optional<bool> Database::exists(const QString& sql, const QVariantList& params)
{
    sqlite3_stmt* statement = prepared(sql);
    if (!statement || !bindAll(statement, params))
        return std::nullopt;
    return stepOnce(statement);
}

std::optional<bool> Database::existsWith(const QString& sql, const SqlArgs& args)
{
    sqlite3_stmt* statement = prepared(sql);
    if (!statement || !bindArgs(statement, args))
        return std::nullopt;
    return stepOnce(statement);
}

std::optional<bool> Database::stepOnce(sqlite3_stmt* statement)
{
    const int rc = sqlite3_step(statement);
    std::optional<bool> found;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        found = rc == SQLITE_ROW;
        m_lastError.clear();
        m_lastFailure = Failure::None;
    } else {
        failFromConnection(Text::tr("A lookup failed"));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return found;
}

std::optional<Database::ColumnMetadata> Database::columnMetadata(const QString& table, const QString& column)
{
    if (failIfClosed())
        return std::nullopt;
    const QByteArray tableName = table.toUtf8();
    const QByteArray columnName = column.toUtf8();
    const char* type = nullptr;
    const char* collation = nullptr;
    int notNull = 0;
    int primaryKey = 0;
    int autoIncrement = 0;
    if (sqlite3_table_column_metadata(m_db, "main", tableName.constData(), columnName.constData(), &type, &collation,
                                      &notNull, &primaryKey, &autoIncrement)
        != SQLITE_OK) {
        failFromConnection(Text::tr("Cannot read the columns of %1").arg(table));
        return std::nullopt;
    }
    m_lastError.clear();
    m_lastFailure = Failure::None;
    return ColumnMetadata{QString::fromUtf8(type ? type : ""), QString::fromUtf8(collation ? collation : ""),
                          notNull != 0, primaryKey != 0, autoIncrement != 0};
}

std::optional<bool> Database::fileMoved()
{
    if (!m_db)
        return std::nullopt;
    int moved = 0;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return std::nullopt;
    return moved != 0;
}

bool Database::tableExists(const QString& table)
{
    Rows rows;
    if (!fetch(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
               {table}, rows))
        return false;
    m_lastError.clear();
    m_lastFailure = Failure::None;
    return rows.count > 0;
}

std::optional<QStringList> Database::columnNames(const QString& table)
{
    Rows rows;
    if (!fetch(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
               {table}, rows))
        return std::nullopt;
    if (rows.count == 0) {
        m_lastError.clear();
    m_lastFailure = Failure::None;
        return QStringList();
    }
    // Prepared afresh, not cached: its columns must follow the schema as it is now.
    const QByteArray sql = (QStringLiteral("SELECT * FROM ") + quotedIdentifier(rows.cells.text(0))).toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        failFromConnection(Text::tr("Cannot read the columns of %1").arg(table));
        sqlite3_finalize(statement);
        return std::nullopt;
    }
    QStringList names;
    const int count = sqlite3_column_count(statement);
    for (int c = 0; c < count; ++c)
        names << QString::fromUtf8(sqlite3_column_name(statement, c));
    sqlite3_finalize(statement);
    m_lastError.clear();
    m_lastFailure = Failure::None;
    return names;
}

sqlite3_stmt* Database::prepared(const QString& sql)
{
    if (failIfClosed())
        return nullptr;
    const auto found = m_statements.constFind(sql);
    if (found != m_statements.cend())
        return found.value();

    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &statement, &tail) != SQLITE_OK) {
        failFromConnection(Text::tr("Cannot prepare a statement"));
        sqlite3_finalize(statement);
        return nullptr;
    }
    if (!statement) {
        fail(Text::tr("The statement is empty"));
        return nullptr;
    }
    // A second statement would be ignored without a word; whitespace and comments are fine.
    const char* end = utf8.constData() + utf8.size();
    if (tail && tail < end) {
        sqlite3_stmt* next = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, tail, int(end - tail), &next, nullptr);
        sqlite3_finalize(next);
        if (rc != SQLITE_OK || next) {
            sqlite3_finalize(statement);
            fail(Text::tr("Only one statement can run per call"));
            return nullptr;
        }
    }
    if (m_statements.size() >= StatementCacheLimit)
        dropStatements();
    m_statements.insert(sql, statement);
    return statement;
}

bool Database::bindAll(sqlite3_stmt* statement, const QVariantList& params)
{
    const int expected = sqlite3_bind_parameter_count(statement);
    if (expected != params.size()) {
        fail(Text::tr("The statement takes %n parameters, %1 were given", nullptr, int(expected)).arg(params.size()));
        return false;
    }
    // Text goes in as UTF-8 from one reused buffer: bound as UTF-16, it would be converted
    // by the engine into memory allocated value by value.
    QStringEncoder utf8(QStringEncoder::Utf8);
    qsizetype room = 1;
    for (const QVariant& param : params) {
        if (param.typeId() == QMetaType::QString)
            room += utf8.requiredSpace(static_cast<const QString*>(param.constData())->size());
    }
    if (size_t(room) > m_textBuffer.size())
        m_textBuffer.resize(size_t(room));
    char* out = m_textBuffer.data();

    for (int i = 0; i < expected; ++i) {
        const QVariant& param = params.at(i);
        bool bound;
        if (param.typeId() == QMetaType::QString && !param.isNull()) {
            char* end = utf8.appendToBuffer(out, *static_cast<const QString*>(param.constData()));
            bound = sqlite3_bind_text(statement, i + 1, out, int(end - out), SQLITE_STATIC) == SQLITE_OK;
            out = end;
        } else {
            bound = bindValue(statement, i + 1, param);
        }
        if (!bound) {
            sqlite3_clear_bindings(statement);
            fail(Text::tr("Parameter %1 (%2) cannot be bound")
                     .arg(i + 1)
                     .arg(QString::fromLatin1(params.at(i).typeName())),
                 Failure::Refused);
            return false;
        }
    }
    return true;
}

bool Database::bindArgs(sqlite3_stmt* statement, const SqlArgs& args)
{
    const int expected = sqlite3_bind_parameter_count(statement);
    if (expected != args.size()) {
        fail(Text::tr("The statement takes %n parameters, %1 were given", nullptr, int(expected)).arg(args.size()));
        return false;
    }
    QStringEncoder utf8(QStringEncoder::Utf8);
    qsizetype room = 1;
    for (const SqlArgs::Arg& arg : args.m_args) {
        if (arg.kind == SqlArgs::Kind::Utf16)
            room += utf8.requiredSpace(arg.size);
    }
    if (size_t(room) > m_textBuffer.size())
        m_textBuffer.resize(size_t(room));
    char* out = m_textBuffer.data();
    for (int i = 0; i < expected; ++i) {
        const SqlArgs::Arg& arg = args.m_args[size_t(i)];
        int rc = SQLITE_OK;
        switch (arg.kind) {
        case SqlArgs::Kind::Null:
            rc = sqlite3_bind_null(statement, i + 1);
            break;
        case SqlArgs::Kind::Integer:
            rc = sqlite3_bind_int64(statement, i + 1, arg.integer);
            break;
        case SqlArgs::Kind::Utf8:
            // A null pointer would bind NULL; an empty text is ''.
            rc = sqlite3_bind_text(statement, i + 1, arg.data ? static_cast<const char*>(arg.data) : "",
                                   int(arg.size), SQLITE_STATIC);
            break;
        case SqlArgs::Kind::Utf16: {
            char* end = utf8.appendToBuffer(out, QStringView(static_cast<const QChar*>(arg.data), arg.size));
            rc = sqlite3_bind_text(statement, i + 1, out, int(end - out), SQLITE_STATIC);
            out = end;
            break;
        }
        }
        if (rc != SQLITE_OK) {
            sqlite3_clear_bindings(statement);
            fail(Text::tr("Parameter %1 cannot be bound").arg(i + 1), Failure::Refused);
            return false;
        }
    }
    return true;
}

bool Database::run(sqlite3_stmt* statement, Rows* rows)
{
    int rc;
    int columns = -1;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (!rows)
            continue;
        if (columns < 0)
            columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c)
            appendColumn(rows->cells, statement, c);
        ++rows->count;
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        failFromConnection(Text::tr("A statement failed"));
    else if (rows) {
        // Names as the statement ran: a cached SELECT * follows a changed table.
        const int count = sqlite3_column_count(statement);
        for (int c = 0; c < count; ++c)
            rows->columns << QString::fromUtf8(sqlite3_column_name(statement, c));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

bool Database::fetch(const QString& sql, const QVariantList& params, Rows& rows)
{
    sqlite3_stmt* statement = prepared(sql);
    return statement && bindAll(statement, params) && run(statement, &rows);
}

bool Database::failIfClosed()
{
    if (refusedWhileWaiting())
        return true;
    if (m_db)
        return false;
    if (m_path.isEmpty())
        fail(Text::tr("No database has been opened"), Failure::NotOpen);
    else
        fail(Text::tr("The database \"%1\" is not open").arg(displayName()), Failure::NotOpen);
    return true;
}

void Database::fail(const QString& what, Failure kind)
{
    m_lastError = what;
    m_lastFailure = kind;
}

void Database::failFromConnection(const QString& what)
{
    // Taken before the look at the numbering, whose own statement would clear them.
    const int code = sqlite3_errcode(m_db);
    const QString words = QString::fromUtf8(sqlite3_errmsg(m_db));
    const QString reason = connectionError(m_db);
    if ((code & 0xff) == SQLITE_FULL && numberingAtItsEnd(m_db)) {
        fail(Text::tr("%1 on the database \"%2\".").arg(what, displayName()) + QLatin1Char('\r')
                 + Text::tr("A table has used the last number it can give a new row: the disk is not full, "
                                "but that table takes no more rows.")
                 + QLatin1Char('\r') + EngineText(QStringLiteral("SQLite"), words),
             Failure::Refused);
        return;
    }
    const Failure kind = failureOf(code);
    // The engine's "database is locked" does not say whose lock it is.
    const QString ours = kind == Failure::Busy
        ? Text::tr("%1 on the database \"%2\": another program holds its lock.").arg(what, displayName())
        : Text::tr("%1 on the database \"%2\".").arg(what, displayName());
    fail(ours + QLatin1Char('\r') + EngineText(QStringLiteral("SQLite"), reason), kind);
}

void Database::setBusyTimeout(int milliseconds)
{
    // The handler reads it at each wait.
    m_busyTimeout = milliseconds;
}

void Database::installBusyHandler()
{
    sqlite3_busy_handler(m_db, &Database::onBusy, this);
}

int Database::onBusy(void* database, int count)
{
    auto* self = static_cast<Database*>(database);
    // Started once for every connection, whatever thread it is used from.
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    const qint64 now = clock.elapsed();
    qint64 ends;
    if (self->m_lockWaits > 0) {
        // The first wait of the command starts its one budget; the later ones draw on what is left.
        if (self->m_commandWaitEnds < 0)
            self->m_commandWaitEnds = now + self->m_busyTimeout;
        ends = self->m_commandWaitEnds;
    } else {
        if (count == 0)
            self->m_statementWaitEnds = now + self->m_busyTimeout;
        ends = self->m_statementWaitEnds;
    }
    if (now >= ends)
        return 0;
    if (self->m_waiting && !self->m_inWaiting) {
        self->m_inWaiting = true;
        self->m_waiting();
        self->m_inWaiting = false;
    }
    const qint64 left = ends - clock.elapsed();
    if (left > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(10, left)));
    return 1;
}

bool Database::refusedWhileWaiting()
{
    if (m_inCheckProgress) {
        fail(Text::tr("The database \"%1\" is being checked").arg(displayName()), Failure::Busy);
        return true;
    }
    if (!m_inWaiting)
        return false;
    fail(Text::tr("The database \"%1\" is waiting for another program's lock").arg(displayName()),
         Failure::Busy);
    return true;
}

Database::LockWait::LockWait(Database& database, std::function<void()> waiting)
    : m_database(database)
{
    if (m_database.m_lockWaits++ == 0) {
        m_database.m_commandWaitEnds = -1;
        m_database.m_waiting = std::move(waiting);
    }
}

Database::LockWait::~LockWait()
{
    if (--m_database.m_lockWaits == 0) {
        m_database.m_commandWaitEnds = -1;
        m_database.m_waiting = nullptr;
    }
}

bool Database::inTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

namespace {

Database::CheckObserver& checkObserver()
{
    static Database::CheckObserver observer;
    return observer;
}

// The engine calls the progress handler every this many pages in the check's first part (the
// file's b-trees, page by page) and every this many steps of its program in the second (each
// row looked up in its table's indexes). The two parts run one after the other, within one step
// of the statement.
constexpr int CheckProgressSteps = 256;
// The second part's steps follow the rows and their indexes, which follow the pages: this many
// steps for each page of a log. Counting the rows beforehand would walk b-trees that nothing has
// checked yet, which a crafted file can make endless.
constexpr qint64 CheckStepsPerPage = 600;
// A page of the first part takes about as long as this many steps of the second: it is read,
// decrypted and its cells checked.
constexpr qint64 CheckPageWeight = 60;
// The observer hears at least this often while the estimate stands still.
constexpr qint64 CheckProgressMilliseconds = 200;

} // namespace

// What the progress handler needs of a full check under way.
struct Database::CheckWatch {
    Database* database = nullptr;
    qint64 pages = 0;
    qint64 calls = 0;
    int shown = -1;
    QElapsedTimer sinceShown;

    // The first part calls for at most every page, so the calls past the pages' share are the
    // second part's.
    int permille() const
    {
        const qint64 done = calls * CheckProgressSteps;
        const qint64 pagesDone = std::min(done, pages);
        const qint64 whole = pages * (CheckPageWeight + CheckStepsPerPage);
        if (whole <= 0)
            return 0;
        const qint64 reached = pagesDone * CheckPageWeight + (done - pagesDone);
        // An estimate: it never says "done" before the engine is.
        return int(std::min<qint64>(reached * 1000 / whole, 999));
    }

    void tell(bool finished)
    {
        const int now = finished ? 1000 : permille();
        if (!finished && now <= shown && sinceShown.elapsed() < CheckProgressMilliseconds)
            return;
        shown = std::max(shown, now);
        sinceShown.start();
        database->m_inCheckProgress = true;
        checkObserver()({database->m_path, shown, finished});
        database->m_inCheckProgress = false;
    }
};

Database::CheckObserver Database::setCheckObserver(CheckObserver observer)
{
    return std::exchange(checkObserver(), std::move(observer));
}

int Database::onCheckProgress(void* watch)
{
    auto* self = static_cast<CheckWatch*>(watch);
    ++self->calls;
    self->tell(false);
    return 0;
}

std::optional<QString> Database::damage(bool whole)
{
    // Not cached: it is run once per opening, and a cached statement would keep its result.
    if (failIfClosed())
        return m_lastError;
    CheckWatch watch;
    watch.database = this;
    const bool watched = whole && checkObserver();
    if (watched)
        watch.pages = pragmaNumber("page_count").value_or(0);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, whole ? "PRAGMA integrity_check(5)" : "PRAGMA quick_check(5)", -1, &statement,
                           nullptr)
        != SQLITE_OK) {
        failFromConnection(Text::tr("Cannot check the file"));
        sqlite3_finalize(statement);
        return m_lastError;
    }
    if (watched) {
        watch.tell(false);
        sqlite3_progress_handler(m_db, CheckProgressSteps, &Database::onCheckProgress, &watch);
    }
    const auto finish = [&] {
        if (!watched)
            return;
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        watch.tell(true);
    };
    QStringList found;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        found << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    if (rc != SQLITE_DONE) {
        failFromConnection(Text::tr("Cannot check the file"));
        sqlite3_finalize(statement);
        finish();
        return m_lastError;
    }
    sqlite3_finalize(statement);
    finish();
    m_lastError.clear();
    m_lastFailure = Failure::None;
    if (found == QStringList{QStringLiteral("ok")})
        return std::nullopt;
    return found.join(QStringLiteral("; "));
}

std::optional<qint64> Database::pragmaNumber(const char* name)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = QByteArray("PRAGMA ") + name;
    std::optional<qint64> value;
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

void Database::dropStatements()
{
    for (sqlite3_stmt* statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
}

QString Database::displayName() const
{
    return QDir::toNativeSeparators(m_path);
}

std::unique_ptr<RecordSet> Database::queryInStages(const QString& sql, const QVariantList& params,
                                                   const QString& countSql, qint64 firstRows)
{
    Rows rows;
    sqlite3_stmt* cursor = nullptr;
    qint64 expected = 0;
    if (!beginStages(sql, params, countSql, firstRows, rows, cursor, expected))
        return nullptr;
    std::unique_ptr<RecordSet> set(new RecordSet(this, sql, params, std::move(rows.columns),
                                                 std::move(rows.cells), rows.count));
    m_recordSets.push_back(set.get());
    set->readInStages(countSql, firstRows, cursor, expected);
    m_lastError.clear();
    m_lastFailure = Failure::None;
    return set;
}

bool Database::beginStages(const QString& sql, const QVariantList& params, const QString& countSql, qint64 firstRows,
                           Rows& rows, sqlite3_stmt*& cursor, qint64& expected)
{
    cursor = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (!openCursor(sql, params, &statement))
        return false;
    qint64 added = 0;
    bool done = false;
    // The first step opens the read snapshot that the count then shares.
    if (!stepRows(statement, rows.cells, std::max<qint64>(firstRows, 1), added, done)) {
        sqlite3_finalize(statement);
        return false;
    }
    rows.count = added;
    const int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c)
        rows.columns << QString::fromUtf8(sqlite3_column_name(statement, c));
    expected = added;
    if (done) {
        sqlite3_finalize(statement);
        return true;
    }
    Rows counted;
    if (!fetch(countSql, params, counted) || counted.count != 1) {
        sqlite3_finalize(statement);
        if (counted.count != 1 && m_lastError.isEmpty())
            fail(Text::tr("The count of a query read in stages gave no single row"));
        return false;
    }
    expected = std::max(added, counted.cells.value(0).toLongLong());
    cursor = statement;
    return true;
}

bool Database::openCursor(const QString& sql, const QVariantList& params, sqlite3_stmt** statement)
{
    *statement = nullptr;
    if (failIfClosed())
        return false;
    // A statement of its own, not the cache's: it stays open between the stages.
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), statement, nullptr) != SQLITE_OK || !*statement) {
        failFromConnection(Text::tr("Cannot prepare a statement"));
        sqlite3_finalize(*statement);
        *statement = nullptr;
        return false;
    }
    if (!bindAll(*statement, params)) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
        return false;
    }
    // Text parameters point into the shared buffer, which the next bind reuses.
    for (int i = 0; i < params.size(); ++i) {
        if (params.at(i).typeId() == QMetaType::QString && !params.at(i).isNull()) {
            const QByteArray text = params.at(i).toString().toUtf8();
            sqlite3_bind_text(*statement, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    return true;
}

bool Database::stepRows(sqlite3_stmt* statement, CompactRows& cells, qint64 limit, qint64& added, bool& done)
{
    added = 0;
    done = false;
    const int columns = sqlite3_column_count(statement);
    int rc = SQLITE_ROW;
    while (added < limit && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            appendColumn(cells, statement, c);
        ++added;
    }
    if (rc == SQLITE_ROW)
        return true;
    done = true;
    if (rc != SQLITE_DONE) {
        failFromConnection(Text::tr("A statement failed"));
        return false;
    }
    return true;
}

void Database::completeStagedSets()
{
    const std::vector<RecordSet*> sets = m_recordSets;
    // A window reads its pages again as they are asked for; a staged snapshot must be whole.
    for (RecordSet* set : sets)
        set->settleForChange();
}

std::unique_ptr<RecordSet> Database::queryWindowed(const WindowedQuery& query)
{
    if (failIfClosed())
        return nullptr;
    std::unique_ptr<RecordSet> set(new RecordSet(this, query));
    m_recordSets.push_back(set.get());
    if (!set->openWindow())
        return nullptr;
    m_lastError.clear();
    m_lastFailure = Failure::None;
    return set;
}

void Database::detach(RecordSet* set)
{
    m_recordSets.erase(std::remove(m_recordSets.begin(), m_recordSets.end(), set), m_recordSets.end());
}
