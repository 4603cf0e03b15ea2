#include "ShowWrittenFile.h"

#include "OwnText.h"
#include "Prompts.h"
#include "Shell.h"
#include "StartUp.h"

#include <QDir>

QString NotOpenedMessage(const QString& path)
{
    return OwnText("No program opened the file. It has been saved as:") + QLatin1Char('\r')
        + QDir::toNativeSeparators(path);
}

void ShowWrittenFile(const QString& path, WrittenFile kind)
{
    const auto tell = [path](const QString&) {
        Prompts::current().message(NotOpenedMessage(path), Prompts::Icon::Information, Prompts::Buttons::Ok,
                                   StartUp::MessageTitle);
    };
    const ShellResult handed =
        kind == WrittenFile::Document ? Shell::openDocument(path, tell) : Shell::openInTextEditor(path, tell);
    if (!handed.ok())
        tell(handed.error);
}
