#include "Transaction.h"

#include "Database.h"

#include <QCoreApplication>

#include <sqlite3.h>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Transaction)
};
} // namespace

Transaction::Transaction(Database& database, Lock lock)
    : m_database(database)
{
    if (m_database.failIfClosed())
        return;
    if (lock == Lock::Immediate && m_database.m_savepoints == 0 && !m_database.inTransaction()) {
        if (!m_database.execute(QStringLiteral("BEGIN IMMEDIATE")))
            return;
        m_began = true;
    }
    // Savepoints rather than BEGIN, so that a transaction can open inside another.
    const QString name = QStringLiteral("kestrelog_%1").arg(m_database.m_savepoints + 1);
    if (!m_database.execute(QStringLiteral("SAVEPOINT ") + name)) {
        if (m_began) {
            const QString error = m_database.lastError();
            const Database::Failure kind = m_database.lastFailure();
            m_database.execute(QStringLiteral("ROLLBACK"));
            m_database.fail(error, kind);
        }
        return;
    }
    ++m_database.m_savepoints;
    m_name = name;
    m_session = m_database.m_session;
    m_active = true;
}

Transaction::~Transaction()
{
    if (m_active)
        rollback();
}

bool Transaction::isActive() const
{
    return m_active;
}

bool Transaction::commit()
{
    if (!m_active) {
        m_database.fail(Text::tr("The transaction is not active"));
        return false;
    }
    if (!connectionStillOurs()) {
        m_database.fail(Text::tr("The database \"%1\" was closed during the transaction; its work was rolled back")
                            .arg(m_database.displayName()));
        return false;
    }
    // Some errors (a full disk, for one) make the engine roll the whole transaction back.
    if (m_database.m_savepoints == 1 && sqlite3_get_autocommit(m_database.m_db)) {
        m_active = false;
        --m_database.m_savepoints;
        m_database.fail(Text::tr("The database \"%1\" rolled the transaction back")
                            .arg(m_database.displayName()));
        return false;
    }
    if (!m_database.execute(QStringLiteral("RELEASE ") + m_name))
        return false;
    // COMMIT can fail (a full disk, a reader in the way) and leave the transaction open: it
    // stays active, so that rollback() or the destructor undoes it.
    if (m_began && !m_database.execute(QStringLiteral("COMMIT"))) {
        const QString error = m_database.lastError();
        const Database::Failure kind = m_database.lastFailure();
        if (!m_database.inTransaction()) {
            m_active = false;
            --m_database.m_savepoints;
        }
        m_database.fail(error, kind);
        return false;
    }
    m_active = false;
    --m_database.m_savepoints;
    return true;
}

bool Transaction::stillOpen()
{
    return m_active && connectionStillOurs() && m_database.inTransaction();
}

bool Transaction::rollback()
{
    if (!m_active) {
        m_database.fail(Text::tr("The transaction is not active"));
        return false;
    }
    if (!connectionStillOurs())
        return true;
    m_active = false;
    --m_database.m_savepoints;
    if (m_database.m_savepoints == 0 && sqlite3_get_autocommit(m_database.m_db))
        return true;
    if (m_began)
        return m_database.execute(QStringLiteral("ROLLBACK")).has_value() || !m_database.inTransaction();
    // ROLLBACK TO keeps the savepoint open; RELEASE then ends it. Never RELEASE work that
    // was not undone: for the outermost one that would commit it.
    if (m_database.execute(QStringLiteral("ROLLBACK TO ") + m_name))
        return m_database.execute(QStringLiteral("RELEASE ") + m_name).has_value();
    return m_database.m_savepoints == 0 && m_database.execute(QStringLiteral("ROLLBACK"));
}

bool Transaction::connectionStillOurs()
{
    if (m_database.isOpen() && m_database.m_session == m_session)
        return true;
    m_active = false;
    return false;
}
