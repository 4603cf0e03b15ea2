/*
 * Begins the transaction with the write lock at construction and records a Stop if that fails;
 * goOnAfterFailure() and commit() return false once stopped, and stop() alone records why and
 * rolls back.
 */
#include "LoopTransaction.h"

LoopTransaction::LoopTransaction(Database& database)
    : m_database(database), m_transaction(database, Transaction::Lock::Immediate)
{
    if (!m_transaction.isActive())
        m_stopped = Stop{m_database.lastFailure(), m_database.lastError()};
}

bool LoopTransaction::goOnAfterFailure()
{
    if (m_stopped)
        return false;
    if (m_database.lastFailure() == Database::Failure::Refused && m_transaction.stillOpen())
        return true;
    stop();
    return false;
}

bool LoopTransaction::commit()
{
    if (m_stopped)
        return false;
    if (m_transaction.commit())
        return true;
    stop();
    return false;
}

void LoopTransaction::stop()
{
    // Taken before the rollback, whose own statements would clear them.
    Stop why{m_database.lastFailure(), m_database.lastError()};
    // A refusal, or no failure at all, cannot explain a stop, so it is kept as Other.
    if (why.kind == Database::Failure::None || why.kind == Database::Failure::Refused)
        why.kind = Database::Failure::Other;
    if (m_transaction.isActive())
        m_transaction.rollback();
    m_stopped = why;
}
