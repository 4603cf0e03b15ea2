#pragma once

#include "BusyGuard.h"
#include "Database.h"

#include <QWidget>

#include <optional>

// One command of a window (a save, a delete, an import with the reads around it): its statements
// share one wait for another program's lock (Database::LockWait), so the command waits a few
// seconds once and then fails with the lock named, instead of waiting again at every statement.
// While a statement waits, the window shows that it is busy and repaints.
class CommandLockWait {
public:
    CommandLockWait(Database& database, QWidget* window)
        : m_wait(database, [this, window] {
              if (!m_busy)
                  m_busy.emplace(window);
              m_busy->step();
          })
    {
    }
    CommandLockWait(const CommandLockWait&) = delete;
    CommandLockWait& operator=(const CommandLockWait&) = delete;

private:
    std::optional<BusyGuard> m_busy; // before the wait, so that it outlives it
    Database::LockWait m_wait;
};
