#pragma once

// What the award manager's window's files share: the lock of a long command, the title of
// its messages and its rule for a close asked for while a command runs.

#include "FormManager.h"

#include <QString>

namespace FormManagerParts {

inline const QString MessageTitle = QStringLiteral("Z.O.L.  Brennmoor Award");

// The window's rule for a close asked for while a command runs.
void tellStillAtWork();

// A line for the count of records that the ADIF reader refused; nothing when there were none.
QString RefusedRecordsLine(qsizetype refused);

} // namespace FormManagerParts

// One long command: the window's commands are locked until it ends.
class FormManager::Running {
public:
    explicit Running(FormManager& window)
        : m_window(window)
    {
        m_window.m_running = true;
        m_window.ui.Toolbar1->setEnabled(false);
        m_window.ui.SSTab1->setEnabled(false);
    }
    ~Running()
    {
        m_window.ui.SSTab1->setEnabled(true);
        m_window.ui.Toolbar1->setEnabled(true);
        m_window.m_running = false;
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    FormManager& m_window;
};
