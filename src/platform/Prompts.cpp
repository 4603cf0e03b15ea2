/*
 * Keeps the process-wide current Prompts and the public calls that settle their arguments before
 * reaching the virtual show methods. current() returns whatever install() last set, or otherwise a
 * static DialogPrompts. message and inputBox turn an empty title into ProgramName, and message
 * settles its default button through defaultAnswer. The file and folder calls pass their arguments
 * straight through.
 */
#include "Prompts.h"

#include "DialogPrompts.h"

namespace {

// Not owned: install neither deletes the prompts it replaces nor keeps them alive, so the caller
// must keep an installed object alive until it is replaced.
Prompts* installed = nullptr;

QString resolved(const QString& title)
{
    return title.isEmpty() ? Prompts::ProgramName : title;
}

} // namespace

Prompts& Prompts::current()
{
    // Built on the first call to current(), even if another Prompts is installed by then.
    static DialogPrompts dialogs;
    return installed ? *installed : dialogs;
}

Prompts* Prompts::install(Prompts* prompts)
{
    Prompts* previous = installed;
    installed = prompts;
    return previous;
}

Prompts::Answer Prompts::message(const QString& text, Icon icon, Buttons buttons, const QString& title,
                                 std::optional<Answer> defaultButton)
{
    return showMessage(text, icon, buttons, resolved(title), defaultAnswer(buttons, defaultButton));
}

std::optional<QString> Prompts::inputBox(const QString& prompt, const QString& title,
                                         const QString& defaultText)
{
    return showInputBox(prompt, resolved(title), defaultText);
}

std::optional<QString> Prompts::openFile(const QString& title, const QString& startFolder,
                                         const QStringList& filters)
{
    return showOpenFile(title, startFolder, filters);
}

std::optional<QString> Prompts::saveFile(const QString& title, const QString& proposedPath,
                                         const QStringList& filters, SaveName name)
{
    return showSaveFile(title, proposedPath, filters, name);
}

std::optional<QString> Prompts::chooseFolder(const QString& title, const QString& startFolder)
{
    return showChooseFolder(title, startFolder);
}

Prompts::Answer Prompts::safeAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        break;
    }
    // Only OkCancel and YesNoCancel reach here; both offer Cancel.
    return Answer::Cancel;
}

bool Prompts::offers(Buttons buttons, Answer answer)
{
    switch (buttons) {
    case Buttons::Ok:
        return answer == Answer::Ok;
    case Buttons::OkCancel:
        return answer == Answer::Ok || answer == Answer::Cancel;
    case Buttons::YesNo:
        return answer == Answer::Yes || answer == Answer::No;
    case Buttons::YesNoCancel:
        // YesNoCancel offers Yes, No and Cancel, which is every answer except Ok.
        return answer != Answer::Ok;
    }
    return false;
}

Prompts::Answer Prompts::defaultAnswer(Buttons buttons, std::optional<Answer> wanted)
{
    // A wanted button the box lacks is ignored. For example, YesNo with Cancel wanted falls
    // through and gives Yes.
    if (wanted && offers(buttons, *wanted))
        return *wanted;
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        break;
    }
    return Answer::Yes;
}
