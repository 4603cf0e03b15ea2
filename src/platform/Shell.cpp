/*
 * Checks open requests and passes them to a Desktop. By default that Desktop starts Shell::Opener
 * from PATH with the target as its single argument. Documents and text files must exist and go as
 * absolute paths; web links must be valid http or https with a host and go encoded. install
 * replaces the Desktop that receives the checked requests. With a NotOpened callback the opener
 * process is watched, and the callback runs if it crashes or exits nonzero.
 */
#include "Shell.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <optional>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Shell)
};
} // namespace

namespace {

ShellResult failure(const QString& error)
{
    return ShellResult{error};
}

// Without a callback the opener is started detached and forgotten. With one, it runs as a
// parentless QProcess that deletes itself once finished.
ShellResult startOpener(const QString& target, const Shell::NotOpened& notOpened = {})
{
    const QString program = QStandardPaths::findExecutable(Shell::Opener);
    if (program.isEmpty())
        return failure(Text::tr("\"%1\" cannot be opened: the desktop's opener %2 is not installed.")
                           .arg(target, Shell::Opener));
    if (!notOpened) {
        if (!QProcess::startDetached(program, {target}))
            return failure(Text::tr("\"%1\" cannot be opened: %2 did not start.").arg(target, program));
        return {};
    }
    // The opener may run the program it finds until that one ends, so the watcher has no
    // parent and no pipes: ending this program neither stops nor breaks the one opened.
    auto* opener = new QProcess;
    opener->setProgram(program);
    opener->setArguments({target});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    // The process is the connection's context, so the lambda goes when the process is deleted.
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, target, program, notOpened](int code, QProcess::ExitStatus status) {
                         // A crash or any nonzero exit code is reported as not opened.
                         if (status != QProcess::NormalExit || code != 0)
                             notOpened(Text::tr("%1 found no program that opens \"%2\" (exit code %3).")
                                           .arg(program, target)
                                           .arg(code));
                         opener->deleteLater();
                     });
    opener->start();
    // Waits up to 5000 ms. A process that never started emits no finished, so it is deleted here
    // and not by the lambda.
    if (!opener->waitForStarted(5000)) {
        delete opener;
        return failure(Text::tr("\"%1\" cannot be opened: %2 did not start.").arg(target, program));
    }
    return {};
}

// An absolute path, so that a file named like an option ("-h") stays a file to the opener.
std::optional<QString> existingFile(const QString& path)
{
    // An empty path is refused outright.
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    return info.absoluteFilePath();
}

// The desktop's own opener, started with the target as its one argument.
class OpenerDesktop : public Shell::Desktop {
public:
    ShellResult open(Shell::Kind, const QString& target, const Shell::NotOpened& notOpened) override
    {
        return startOpener(target, notOpened);
    }
};

// Null sends requests to the built-in OpenerDesktop; only Shell::install changes it.
Shell::Desktop* installed = nullptr;

Shell::Desktop& desktop()
{
    static OpenerDesktop opener;
    return installed ? *installed : opener;
}

} // namespace

// Stores the pointer without owning it, so the caller should reinstall the previous one before its
// own Desktop is destroyed.
Shell::Desktop* Shell::install(Desktop* desktop)
{
    Desktop* previous = installed;
    installed = desktop;
    return previous;
}

ShellResult Shell::openDocument(const QString& path)
{
    return openDocument(path, {});
}

ShellResult Shell::openDocument(const QString& path, const NotOpened& notOpened)
{
    const std::optional<QString> file = existingFile(path);
    if (!file)
        return failure(Text::tr("The document \"%1\" does not exist.").arg(path));
    return desktop().open(Kind::Document, *file, notOpened);
}

ShellResult Shell::openWebLink(const QString& url)
{
    // Surrounding spaces are trimmed before the link is parsed.
    const QUrl link(url.trimmed());
    const QString scheme = link.scheme();
    if (!link.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || link.host().isEmpty())
        return failure(Text::tr("\"%1\" is not a web link (http or https).").arg(url));
    // toEncoded percent-encodes the link, so fromLatin1 loses nothing.
    const QString target = QString::fromLatin1(link.toEncoded());
    return desktop().open(Kind::WebLink, target, {});
}

ShellResult Shell::openInTextEditor(const QString& path)
{
    return openInTextEditor(path, {});
}

ShellResult Shell::openInTextEditor(const QString& path, const NotOpened& notOpened)
{
    const std::optional<QString> file = existingFile(path);
    // A directory counts as missing here, while openDocument accepts one.
    if (!file || QFileInfo(*file).isDir())
        return failure(Text::tr("The text file \"%1\" does not exist.").arg(path));
    return desktop().open(Kind::TextEditor, *file, notOpened);
}
