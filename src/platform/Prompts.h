#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Every message box, question, input box and file or folder dialog of the program goes
// through the current Prompts: the dialogs in a run, a ScriptedPrompts in a test.
class Prompts {
public:
    enum class Icon { None, Information, Exclamation, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };
    // How a save dialog takes the name chosen: Confirmed asks before it replaces a file and
    // gives a name typed without an extension the proposed one; AsTyped does neither.
    enum class SaveName { Confirmed, AsTyped };

    // Shown when a prompt has no title of its own.
    static inline const QString ProgramName = QStringLiteral("Kestrelog");

    virtual ~Prompts() = default;

    static Prompts& current();
    // Makes `prompts` current (nullptr: the dialogs again) and gives back the one it replaces.
    static Prompts* install(Prompts* prompts);

    // A message or input box with an empty title shows the program's name; a file dialog
    // with an empty title shows the dialog's own. The default button (what Enter answers) is
    // the first one unless another offered one is named: a question whose Yes deletes or
    // replaces stored data names No.
    Answer message(const QString& text, Icon icon = Icon::None, Buttons buttons = Buttons::Ok,
                   const QString& title = QString(), std::optional<Answer> defaultButton = std::nullopt);
    // nullopt when cancelled.
    std::optional<QString> inputBox(const QString& prompt, const QString& title = QString(),
                                     const QString& defaultText = QString());
    // Filters as a dialog lists them, e.g. "ADIF (*.adi *.ADI)". nullopt when cancelled.
    std::optional<QString> openFile(const QString& title, const QString& startFolder,
                                    const QStringList& filters);
    std::optional<QString> saveFile(const QString& title, const QString& proposedPath,
                                    const QStringList& filters, SaveName name = SaveName::Confirmed);
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder);

    // The safe answer when nobody chose: Cancel where offered, else No, else OK.
    static Answer safeAnswer(Buttons buttons);
    static bool offers(Buttons buttons, Answer answer);
    // The button Enter answers: `wanted` where the box offers it, else the first button.
    static Answer defaultAnswer(Buttons buttons, std::optional<Answer> wanted = std::nullopt);

protected:
    // The titles of messages and input boxes arrive resolved: never empty, as does the
    // default button: always one the box offers.
    virtual Answer showMessage(const QString& text, Icon icon, Buttons buttons, const QString& title,
                               Answer defaultButton) = 0;
    virtual std::optional<QString> showInputBox(const QString& prompt, const QString& title,
                                                const QString& defaultText) = 0;
    virtual std::optional<QString> showOpenFile(const QString& title, const QString& startFolder,
                                                const QStringList& filters) = 0;
    virtual std::optional<QString> showSaveFile(const QString& title, const QString& proposedPath,
                                                const QStringList& filters, SaveName name) = 0;
    virtual std::optional<QString> showChooseFolder(const QString& title, const QString& startFolder) = 0;
};
