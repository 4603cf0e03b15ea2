#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct ShellResult {
    QString error;  // empty when the request was handed to the desktop
    bool ok() const { return error.isEmpty(); }
};

// Hands documents, web links and text files to the desktop's own programs, always as an
// argument list, never as a command line. The request returns at once; whether the desktop
// then finds a program for the file is its own affair.
class Shell {
public:
    // The desktop's opener, found on PATH.
    static inline const QString Opener = QStringLiteral("xdg-open");

    // A document with the program associated with its type.
    static ShellResult openDocument(const QString& path);
    // Only http and https links are opened; anything else is refused.
    static ShellResult openWebLink(const QString& url);
    // A text file in the desktop's text editor (the program associated with plain text).
    static ShellResult openInTextEditor(const QString& path);

    // Called later, on the event loop, when the opener ends without having opened the file
    // (no program is associated with it, or the one found failed), with the reason.
    using NotOpened = std::function<void(const QString& reason)>;
    // As above, and the opener is watched until it ends.
    static ShellResult openDocument(const QString& path, const NotOpened& notOpened);
    static ShellResult openInTextEditor(const QString& path, const NotOpened& notOpened);

    // What a request asks of the desktop, once it has passed the checks above.
    enum class Kind { Document, WebLink, TextEditor };
    // Where the checked requests go: the desktop's opener unless another is installed.
    class Desktop {
    public:
        virtual ~Desktop() = default;
        // `target` is an absolute path, or the link as it is handed over.
        virtual ShellResult open(Kind kind, const QString& target, const NotOpened& notOpened) = 0;
    };
    // Makes `desktop` the one requests go to (nullptr: the desktop's opener again) and gives
    // back the one it replaces.
    static Desktop* install(Desktop* desktop);
};
