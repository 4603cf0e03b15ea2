/*
 * Opens the written workbook in the system's viewer, refusing one still open or failed.
 */
#include "Workbook.h"

#include "PlatformText.h"
#include "Shell.h"

ShellResult Workbook::show() const
{
    if (!m_closed || !m_error.isEmpty())
        return {PlatformText("The workbook %1 has not been written.").arg(m_path)};
    return Shell::openDocument(m_path);
}
