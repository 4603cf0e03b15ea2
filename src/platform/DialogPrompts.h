#pragma once

#include "Prompts.h"

// The real prompts: Qt's message box, input dialog and file dialog, modal over the active
// window. A message box shows lines of bounded length, and no more of them than leave its
// buttons on the screen.
class DialogPrompts : public Prompts {
public:
    // Message text as shown: a CR alone and CR LF both become a line break.
    static QString displayText(const QString& text);

protected:
    Answer showMessage(const QString& text, Icon icon, Buttons buttons, const QString& title,
                       Answer defaultButton) override;
    std::optional<QString> showInputBox(const QString& prompt, const QString& title,
                                        const QString& defaultText) override;
    std::optional<QString> showOpenFile(const QString& title, const QString& startFolder,
                                        const QStringList& filters) override;
    std::optional<QString> showSaveFile(const QString& title, const QString& proposedPath,
                                        const QStringList& filters, SaveName name) override;
    std::optional<QString> showChooseFolder(const QString& title, const QString& startFolder) override;
};
