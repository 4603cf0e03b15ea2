/*
 * Type-ahead for a sorted call combo box. FirstCallNotBefore finds where a text falls in the list,
 * and FindCallPrefix and AddCallToSortedList build on it. CallTypeAhead completes the edit on each
 * textEdited. noteKey must see each key first, since complete() reads the Delete and Backspace
 * flags it sets and clears them after every edit.
 */
#include "CallTypeAhead.h"

#include "FillCombos.h"
#include "TypedTextRules.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>

int FindCallPrefix(const QComboBox* box, const QString& prefix)
{
    const int at = FirstCallNotBefore(box, prefix);
    // Only the first item not sorting before the prefix can be the first to start with it, so a
    // single check decides.
    return at < box->count() && box->itemText(at).startsWith(prefix, Qt::CaseInsensitive) ? at : -1;
}

void AddCallToSortedList(QComboBox* box, const QString& call, Qt::CaseSensitivity same)
{
    if (call.isEmpty())
        return;
    const int at = FirstCallNotBefore(box, call);
    // Calls that are equal regardless of case sit together from `at`, so only that run is checked
    // for the same call.
    for (int listed = at; listed < box->count() && box->itemText(listed).compare(call, Qt::CaseInsensitive) == 0;
         ++listed) {
        if (box->itemText(listed).compare(call, same) == 0)
            return;
    }
    // Inserting can change the edit text of a box showing no choice; keep what is typed.
    const QString typed = box->currentText();
    box->insertItem(at, call);
    box->setEditText(typed);
}

CallTypeAhead::CallTypeAhead(QComboBox* box, std::function<QString(const QString&)> rule)
    : QObject(box)
    , m_box(box)
{
    // Removing Qt's own completer leaves complete() as the only thing that changes the edit.
    box->setCompleter(nullptr);
    // The box's rule (and any limit set on it later) keeps the edit first; what it kept is
    // then completed.
    KeepTextToRule(box->lineEdit(), std::move(rule));
    connect(box->lineEdit(), &QLineEdit::textEdited, this, &CallTypeAhead::complete);
}

void CallTypeAhead::noteKey(const QKeyEvent* key)
{
    if (key->key() == Qt::Key_Delete)
        m_deletePressed = true;
    else if (key->key() == Qt::Key_Backspace)
        m_backspacePressed = !m_box->currentText().isEmpty();
}

void CallTypeAhead::complete()
{
    if (m_busy)
        return;
    QLineEdit* edit = m_box->lineEdit();
    const QString text = edit->text();
    const auto clearKeys = qScopeGuard([this] {
        m_deletePressed = false;
        m_backspacePressed = false;
    });
    if (text.isEmpty()) {
        m_found = false;
        return;
    }
    m_prefix = text;
    if (m_deletePressed) {
        m_found = false;
        return;
    }
    // Backspace over a completion takes the last typed character with it.
    if (m_backspacePressed && m_found)
        m_prefix.chop(1);
    // m_busy keeps complete() from running again while it rewrites the edit.
    m_busy = true;
    const auto reentry = qScopeGuard([this] { m_busy = false; });
    if (m_prefix.isEmpty()) {
        edit->clear();
        m_found = false;
        return;
    }
    const int item = FindCallPrefix(m_box, m_prefix);
    if (item < 0) {
        if (edit->text() != m_prefix)
            edit->setText(m_prefix);
        m_found = false;
        return;
    }
    // Keeps the case the user typed and takes the rest from the list: typing "ik" with "IK2ABC"
    // listed gives "ik2ABC".
    const QString completed = m_prefix + m_box->itemText(item).mid(m_prefix.size());
    edit->setText(completed);
    // The negative length selects from the end back to the prefix, so the cursor stays after the
    // typed text and the next key replaces the completion.
    edit->setSelection(completed.size(), m_prefix.size() - completed.size());
    m_found = true;
}
