/*
 * Each recorder becomes current on construction and restores its predecessor on destruction;
 * record appends to its list.
 */
#include "ShellRecorder.h"

#include "Shell.h"

ShellRecorder::ShellRecorder()
    : m_previous(Shell::s_recorder)
{
    Shell::s_recorder = this;
}

ShellRecorder::~ShellRecorder()
{
    Shell::s_recorder = m_previous;
}

void ShellRecorder::record(ShellRequest::Kind kind, const QString& target)
{
    m_requests.append(ShellRequest{kind, target});
}
