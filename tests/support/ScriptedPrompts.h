#pragma once

#include "Prompts.h"

#include <QList>

#include <deque>
#include <variant>

// What a ScriptedPrompts was asked.
struct PromptRecord {
    enum class Kind { Message, InputBox, OpenFile, SaveFile, ChooseFolder };
    Kind kind = Kind::Message;
    QString text;         // message text or input prompt, as the caller gave it
    QString title;        // messages and input boxes: the program's name when none was given
    Prompts::Icon icon = Prompts::Icon::None;
    Prompts::Buttons buttons = Prompts::Buttons::Ok;
    QString folder;       // the folder a file dialog opens in (save: the proposed file's)
    QString proposed;     // save: the proposed path; input box: the default text
    QStringList filters;
    Prompts::SaveName saveName = Prompts::SaveName::Confirmed; // save dialogs only
    Prompts::Answer defaultButton = Prompts::Answer::Ok;         // messages: what Enter would answer
    // Asked with nothing fitting in the queue: answered with the safe answer instead.
    bool unexpected = false;
};

// Prompts for tests: installed for its lifetime (the previous Prompts returns when it goes),
// it records every ask and answers from a queue in order.
//
// A question takes the next queued reply. A notice (a message with OK alone) takes a reply
// only when the next one is Ok, and is otherwise answered OK without one, so tests need not
// queue an OK for every notice. An ask whose queued reply does not fit (a button it does not
// offer, text for a question, an empty queue) is answered safely (Cancel, No, nothing) and
// flagged unexpected.
class ScriptedPrompts : public Prompts {
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // A button for a message.
    ScriptedPrompts& answer(Answer button);
    // The text of an input box, or the path of a file or folder dialog.
    ScriptedPrompts& answerText(const QString& text);
    // Cancels an input box or a file or folder dialog.
    ScriptedPrompts& answerCancel();

    const QList<PromptRecord>& asked() const { return m_asked; }
    const PromptRecord& last() const { return m_asked.last(); }
    // The texts of every ask, in order, for a compact comparison.
    QStringList askedTexts() const;
    int unexpectedCount() const;
    // Replies queued and not yet taken.
    int pending() const { return int(m_queue.size()); }
    void clear();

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

private:
    struct Cancelled {};
    using Reply = std::variant<Answer, QString, Cancelled>;

    std::optional<QString> textReply(PromptRecord record);

    Prompts* m_previous = nullptr;
    std::deque<Reply> m_queue;
    QList<PromptRecord> m_asked;
};
