#include "Database.h"

#include "RecordSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <sqlite3.h>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(DatabasePageSize)
};
} // namespace

namespace {

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A second name for the file, so the old one outlives the rename that replaces it: a hard
// link where the file system has them, else a copy.
bool keepAside(const QString& from, const QString& to)
{
    std::error_code code;
    std::filesystem::remove(fsPath(to), code);
    std::filesystem::create_hard_link(fsPath(from), fsPath(to), code);
    return !code || QFile::copy(from, to);
}

} // namespace

std::optional<QHash<QString, qint64>> Database::tableCounts()
{
    const auto tables = query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    if (!tables)
        return std::nullopt;
    QHash<QString, qint64> counts;
    for (bool more = tables->moveFirst(); more; more = tables->moveNext()) {
        const QString name = tables->value(0).toString();
        QString quoted = name;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        // Not cached: it runs once per table and migration.
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql = (QStringLiteral("SELECT count(*) FROM \"") + quoted + QLatin1Char('"')).toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK
            || sqlite3_step(statement) != SQLITE_ROW) {
            failFromConnection(Text::tr("Cannot count the rows of %1").arg(name));
            sqlite3_finalize(statement);
            return std::nullopt;
        }
        counts.insert(name, sqlite3_column_int64(statement, 0));
        sqlite3_finalize(statement);
    }
    return counts;
}

std::optional<QString> Database::verifyCopy(const QString& path, const QHash<QString, qint64>& counts)
{
    Database copy;
    if (!copy.openFile(path, m_key, false))
        return copy.lastError();
    if (copy.pageSize() != PageSize)
        //: Why a database file could not be copied to its new page size.
        return Text::tr("the copy does not have %1-byte pages").arg(PageSize);
    const auto check = copy.query(QStringLiteral("PRAGMA integrity_check"));
    if (!check)
        return copy.lastError();
    if (!check->moveFirst() || check->recordCount() != 1 || check->value(0).toString() != QLatin1String("ok"))
        //: Why a database file could not be copied to its new page size.
        return Text::tr("the copy is damaged: %1").arg(check->value(0).toString());
    const std::optional<QHash<QString, qint64>> copied = copy.tableCounts();
    if (!copied)
        return copy.lastError();
    if (*copied != counts)
        //: Why a database file could not be copied to its new page size.
        return Text::tr("the copy does not hold every row");
    return std::nullopt;
}

void Database::removeMigrationBackup()
{
    // A run that ended between the rename and the removal leaves the whole old file beside the
    // new one for good. It goes only once the new file has proved whole.
    const QString aside = m_path + QStringLiteral(".backup");
    if (!QFileInfo::exists(aside) || m_pageSize != PageSize || sqlite3_db_readonly(m_db, "main") != 0)
        return;
    const auto check = query(QStringLiteral("PRAGMA integrity_check"));
    if (check && check->moveFirst() && check->recordCount() == 1 && check->value(0).toString() == QLatin1String("ok")
        && tableCounts())
        QFile::remove(aside);
}

std::optional<QString> Database::migratePageSize()
{
    if (failIfClosed())
        return m_lastError;
    if (m_pageSize != LegacyPageSize) {
        removeMigrationBackup();
        return std::nullopt;
    }
    // A file the user made read-only stays as it is.
    if (sqlite3_db_readonly(m_db, "main") != 0)
        //: Why a database file could not be copied to its new page size.
        return Text::tr("the file is read-only");
    if (inTransaction())
        //: Why a database file could not be copied to its new page size.
        return Text::tr("a transaction is open");

    const QString path = m_path;
    const QString copy = path + QStringLiteral(".migrating");
    const QString aside = path + QStringLiteral(".backup");
    QFile::remove(copy); // left by a run that ended half-way

    auto giveUp = [&](const QString& reason) -> std::optional<QString> {
        QFile::remove(copy);
        if (!isOpen())
            openFile(path, m_key, false);
        return reason;
    };

    const std::optional<QHash<QString, qint64>> counts = tableCounts();
    if (!counts)
        return giveUp(m_lastError);
    const auto version = query(QStringLiteral("PRAGMA user_version"));
    const qint64 userVersion = version && version->moveFirst() ? version->value(0).toLongLong() : 0;

    // Made here, as the connection may not create files (a reopened one never does); an empty
    // file attaches as a new database.
    {
        QFile empty(copy);
        if (!empty.open(QIODevice::WriteOnly))
            return giveUp(empty.errorString());
    }
    // Bound, so the key never stands in the statement's text.
    const bool attached = bool(execute(QStringLiteral("ATTACH DATABASE ? AS migrated KEY ?"), {copy, m_key}));
    std::fill(m_textBuffer.begin(), m_textBuffer.end(), '\0');
    if (!attached)
        return giveUp(m_lastError);
    const bool exported = execute(QStringLiteral("PRAGMA migrated.cipher_page_size = %1").arg(PageSize))
        && query(QStringLiteral("SELECT sqlcipher_export('migrated')"))
        && execute(QStringLiteral("PRAGMA migrated.user_version = %1").arg(userVersion));
    const QString exportError = m_lastError;
    // The statements that named the attached file go first, or it cannot be detached.
    dropStatements();
    execute(QStringLiteral("DETACH DATABASE migrated"));
    if (!exported)
        return giveUp(exportError);
    if (const std::optional<QString> wrong = verifyCopy(copy, *counts))
        return giveUp(*wrong);

    close();
    if (!keepAside(path, aside))
        //: Why a database file could not be copied to its new page size.
        return giveUp(Text::tr("cannot keep the old file aside"));
    std::error_code code;
    // Replaces the old name in one step: there is always a readable file under it.
    std::filesystem::rename(fsPath(copy), fsPath(path), code);
    if (code) {
        QFile::remove(aside);
        return giveUp(QString::fromStdString(code.message()));
    }
    const bool reopened = openFile(path, m_key, false) && m_pageSize == PageSize && tableCounts() == counts;
    if (!reopened) {
        close();
        std::filesystem::rename(fsPath(aside), fsPath(path), code);
        openFile(path, m_key, false);
        //: Why a database file could not be copied to its new page size.
        return Text::tr("the new file did not open");
    }
    QFile::remove(aside);
    return std::nullopt;
}
