#pragma once

#include <QString>
#include <QStringList>

class ShellRecorder;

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

private:
    friend class ShellRecorder;
    static ShellRecorder* s_recorder;
};
