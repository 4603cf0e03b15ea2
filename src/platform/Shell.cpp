#include "Shell.h"

#include "ShellRecorder.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <optional>

ShellRecorder* Shell::s_recorder = nullptr;

namespace {

ShellResult failure(const QString& error)
{
    return ShellResult{error};
}

ShellResult startOpener(const QString& target)
{
    const QString program = QStandardPaths::findExecutable(Shell::Opener);
    if (program.isEmpty())
        return failure(QStringLiteral("\"%1\" cannot be opened: the desktop's opener %2 is not installed.")
                           .arg(target, Shell::Opener));
    if (!QProcess::startDetached(program, {target}))
        return failure(QStringLiteral("\"%1\" cannot be opened: %2 did not start.").arg(target, program));
    return {};
}

// An absolute path, so that a file named like an option ("-h") stays a file to the opener.
std::optional<QString> existingFile(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    return info.absoluteFilePath();
}

} // namespace

ShellResult Shell::openDocument(const QString& path)
{
    const std::optional<QString> file = existingFile(path);
    if (!file)
        return failure(QStringLiteral("The document \"%1\" does not exist.").arg(path));
    if (s_recorder) {
        s_recorder->record(ShellRequest::Kind::Document, *file);
        return {};
    }
    return startOpener(*file);
}

ShellResult Shell::openWebLink(const QString& url)
{
    const QUrl link(url.trimmed());
    const QString scheme = link.scheme();
    if (!link.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || link.host().isEmpty())
        return failure(QStringLiteral("\"%1\" is not a web link (http or https).").arg(url));
    const QString target = QString::fromLatin1(link.toEncoded());
    if (s_recorder) {
        s_recorder->record(ShellRequest::Kind::WebLink, target);
        return {};
    }
    return startOpener(target);
}

ShellResult Shell::openInTextEditor(const QString& path)
{
    const std::optional<QString> file = existingFile(path);
    if (!file || QFileInfo(*file).isDir())
        return failure(QStringLiteral("The text file \"%1\" does not exist.").arg(path));
    if (s_recorder) {
        s_recorder->record(ShellRequest::Kind::TextEditor, *file);
        return {};
    }
    return startOpener(*file);
}
