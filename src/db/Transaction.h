#pragma once

#include <QString>

class Database;

// A transaction on a Database for the life of this object: it begins at construction,
// commit() keeps its work, and destruction without commit() rolls it back. Transactions
// nest (the inner ones are savepoints). A statement that fails inside leaves the others
// in place, unless the failure ended the transaction itself: a long loop goes through
// LoopTransaction, which tells the two apart.
class Transaction {
public:
    // Immediate takes the write lock at the start when it is the outermost transaction, so
    // that it waits for another writer (within the busy timeout) rather than failing halfway.
    enum class Lock { Deferred, Immediate };
    explicit Transaction(Database& database, Lock lock = Lock::Deferred);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Begun and neither committed nor rolled back yet. False when the begin failed
    // (the Database's lastError() says why).
    bool isActive() const;
    // Active and still open in the engine, which ends a transaction by itself on some errors
    // (a full disk, an I/O error); the statements after that would each commit on their own.
    bool stillOpen();
    bool commit();
    bool rollback();

private:
    bool connectionStillOurs();

    Database& m_database;
    QString m_name;
    quint64 m_session = 0;
    bool m_active = false;
    bool m_began = false; // opened with BEGIN, so COMMIT or ROLLBACK ends it
};
