/*
 * Stands in for the program's dialogs while it lives. The constructor installs it in place of the
 * Prompts in force, and the destructor puts that one back. Tests queue replies with answer,
 * answerText and answerCancel. Each show* call records the ask in a PromptRecord and takes from
 * the front of the queue. It returns the queued reply when it fits; otherwise it returns a safe
 * one and flags the record unexpected. The input box and the file and folder dialogs share
 * textReply, so they all treat text, Cancelled and a stray button the same way.
 */
#include "ScriptedPrompts.h"

#include <QFileInfo>

#include <algorithm>

ScriptedPrompts::ScriptedPrompts()
    : m_previous(Prompts::install(this))
{
}

ScriptedPrompts::~ScriptedPrompts()
{
    Prompts::install(m_previous);
}

ScriptedPrompts& ScriptedPrompts::answer(Answer button)
{
    m_queue.emplace_back(button);
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerText(const QString& text)
{
    m_queue.emplace_back(text);
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerCancel()
{
    m_queue.emplace_back(Cancelled{});
    return *this;
}

QStringList ScriptedPrompts::askedTexts() const
{
    QStringList texts;
    // Only the text is kept, in ask order, so a whole sequence can be compared in one QCOMPARE.
    for (const PromptRecord& record : m_asked)
        texts.append(record.text);
    return texts;
}

int ScriptedPrompts::unexpectedCount() const
{
    return int(std::count_if(m_asked.cbegin(), m_asked.cend(),
                             [](const PromptRecord& record) { return record.unexpected; }));
}

void ScriptedPrompts::clear()
{
    m_queue.clear();
    // Drops the queued replies and the record of asks alike, so unexpectedCount starts again from
    // zero.
    m_asked.clear();
}

Prompts::Answer ScriptedPrompts::showMessage(const QString& text, Icon icon, Buttons buttons,
                                             const QString& title, Answer defaultButton)
{
    PromptRecord record;
    record.kind = PromptRecord::Kind::Message;
    record.defaultButton = defaultButton;
    record.text = text;
    record.icon = icon;
    record.buttons = buttons;
    record.title = title;

    // Only an Answer at the front counts as a button reply; text or Cancelled there leaves queued
    // null.
    const Answer* queued = m_queue.empty() ? nullptr : std::get_if<Answer>(&m_queue.front());
    // Starts from safeAnswer, so any path that takes no queued button still answers safely.
    Answer reply = safeAnswer(buttons);
    // A notice with OK alone consumes the front only when it is Ok. Any other reply stays for the
    // next ask, and the notice is not flagged.
    if (buttons == Buttons::Ok) {
        if (queued && *queued == Answer::Ok)
            m_queue.pop_front();
    } else if (queued && offers(buttons, *queued)) {
        reply = *queued;
        m_queue.pop_front();
    } else {
        // A reply that does not fit is still used up, so one misfit does not shift every later
        // reply onto the wrong ask.
        if (!m_queue.empty())
            m_queue.pop_front();
        record.unexpected = true;
    }
    m_asked.append(record);
    return reply;
}

std::optional<QString> ScriptedPrompts::textReply(PromptRecord record)
{
    std::optional<QString> reply;
    // An empty queue gives no reply, the same as a cancel, but flags the ask.
    if (m_queue.empty()) {
        record.unexpected = true;
    } else {
        const Reply next = m_queue.front();
        m_queue.pop_front();
        // Text becomes the reply. Cancelled gives no reply and is expected. A button gives no
        // reply and is flagged, having been taken all the same.
        if (const QString* text = std::get_if<QString>(&next))
            reply = *text;
        else if (!std::holds_alternative<Cancelled>(next))
            record.unexpected = true;
    }
    m_asked.append(record);
    return reply;
}

std::optional<QString> ScriptedPrompts::showInputBox(const QString& prompt, const QString& title,
                                                     const QString& defaultText)
{
    PromptRecord record;
    record.kind = PromptRecord::Kind::InputBox;
    record.text = prompt;
    record.title = title;
    record.proposed = defaultText;
    return textReply(record);
}

std::optional<QString> ScriptedPrompts::showOpenFile(const QString& title, const QString& startFolder,
                                                     const QStringList& filters)
{
    PromptRecord record;
    record.kind = PromptRecord::Kind::OpenFile;
    record.title = title;
    record.folder = startFolder;
    record.filters = filters;
    return textReply(record);
}

std::optional<QString> ScriptedPrompts::showSaveFile(const QString& title, const QString& proposedPath,
                                                     const QStringList& filters, SaveName name)
{
    PromptRecord record;
    record.kind = PromptRecord::Kind::SaveFile;
    record.saveName = name;
    record.title = title;
    // The folder is that of the proposed file; an empty proposal leaves the folder empty.
    record.folder = proposedPath.isEmpty() ? QString() : QFileInfo(proposedPath).path();
    record.proposed = proposedPath;
    record.filters = filters;
    return textReply(record);
}

std::optional<QString> ScriptedPrompts::showChooseFolder(const QString& title, const QString& startFolder)
{
    PromptRecord record;
    record.kind = PromptRecord::Kind::ChooseFolder;
    record.title = title;
    record.folder = startFolder;
    return textReply(record);
}
