#pragma once

#include "Database.h"
#include "Transaction.h"

#include <QString>

#include <optional>

// The one transaction of a long loop (an import, a check, a conversion). It takes the write
// lock when it begins, so it waits for another writer as a single save does. After a statement
// of the loop fails, goOnAfterFailure() decides: a record that the database refused (a
// constraint) is the loop's to count and skip; anything else (a full disk, an I/O error, a
// lock, a read-only or damaged file, the engine having ended the transaction by itself) stops
// the loop and rolls its work back at once, since every statement after it would otherwise be
// stored on its own. stopped() then says why.
class LoopTransaction {
public:
    struct Stop {
        Database::Failure kind = Database::Failure::Other;
        QString detail; // the database's and the system's own words
    };

    explicit LoopTransaction(Database& database);
    LoopTransaction(const LoopTransaction&) = delete;
    LoopTransaction& operator=(const LoopTransaction&) = delete;

    // False when it could not begin, or has stopped.
    bool isActive() const { return !m_stopped && m_transaction.isActive(); }
    // Call after a statement of the loop failed: true to skip the record and go on, false to
    // leave the loop (nothing of it will be kept).
    bool goOnAfterFailure();
    // Keeps the work; false when nothing could be kept, stopped() saying why.
    bool commit();
    const std::optional<Stop>& stopped() const { return m_stopped; }

private:
    void stop();

    Database& m_database;
    Transaction m_transaction;
    std::optional<Stop> m_stopped;
};
