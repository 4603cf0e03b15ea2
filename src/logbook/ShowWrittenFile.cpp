/*
 * Opens a file the program has just written with the desktop's program for it. When opening fails
 * at once, or the shell reports a failure later through the callback, the user is told the file's
 * native path.
 */
#include "ShowWrittenFile.h"

#include "Prompts.h"
#include "Shell.h"
#include "StartUp.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ShowWrittenFile)
};
} // namespace

QString NotOpenedMessage(const QString& path)
{
    return Text::tr("No program opened the file. It has been saved as:") + QLatin1Char('\r')
        + QDir::toNativeSeparators(path);
}

void ShowWrittenFile(const QString& path, WrittenFile kind)
{
    // The path is captured by copy, so the notice keeps its text whenever it runs. The shell's own
    // explanation is ignored.
    const auto tell = [path](const QString&) {
        Prompts::current().message(NotOpenedMessage(path), Prompts::Icon::Information, Prompts::Buttons::Ok,
                                   StartUp::MessageTitle);
    };
    const ShellResult handed =
        kind == WrittenFile::Document ? Shell::openDocument(path, tell) : Shell::openInTextEditor(path, tell);
    if (!handed.ok())
        tell(handed.error);
}
