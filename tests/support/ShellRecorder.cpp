/*
 * Records each request Shell hands to the desktop and answers it as setDesktop chose, installed in
 * place of the previous desktop for the recorder's lifetime.
 */
#include "ShellRecorder.h"

#include "Shell.h"

#include <QTimer>

ShellRecorder::ShellRecorder()
    : m_previous(Shell::install(this))
{
}

ShellRecorder::~ShellRecorder()
{
    Shell::install(m_previous);
}

ShellResult ShellRecorder::open(Shell::Kind kind, const QString& target, const Shell::NotOpened& notOpened)
{
    m_requests.append(ShellRequest{kind, target});
    switch (m_desktop) {
    case Desktop::Opens:
        break;
    case Desktop::NoOpener:
        // NoOpener fails at once through the result; NoProgram returns success and reports later.
        return {QStringLiteral("\"%1\" cannot be opened: the desktop's opener is not installed.").arg(target)};
    case Desktop::NoProgram:
        if (notOpened)
            QTimer::singleShot(0, [notOpened, target] {
                notOpened(QStringLiteral("No program opens \"%1\".").arg(target));
            });
        break;
    }
    return {};
}
