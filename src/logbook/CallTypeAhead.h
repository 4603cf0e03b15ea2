#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QKeyEvent;

// The first entry of a sorted call box that begins with the prefix, without regard to case;
// -1 for none. A binary search, so typing stays quick in a long list.
int FindCallPrefix(const QComboBox* box, const QString& prefix);

// Adds a call to a sorted call box once, at its place. `same` says which listed call counts
// as this one: with Qt::CaseInsensitive a call listed in any case stays as listed.
void AddCallToSortedList(QComboBox* box, const QString& call, Qt::CaseSensitivity same = Qt::CaseInsensitive);

// Completes what the user types in a call box from its sorted list: the rest of the first
// call that begins with the typed text is added and selected, so the next key replaces it.
// Only the user's own edits complete, never a call the program puts in the box.
class CallTypeAhead : public QObject {
public:
    // `rule`: the box's rule of typed and pasted text (KeepTextToRule), kept before the
    // completion; none keeps the text on one line.
    explicit CallTypeAhead(QComboBox* box, std::function<QString(const QString&)> rule = {});

    // Delete and Backspace change what the edit they cause completes; the window hands each
    // key of the box here before the box sees it.
    void noteKey(const QKeyEvent* key);

private:
    void complete();

    QComboBox* m_box;
    bool m_busy = false;
    bool m_found = false;
    bool m_deletePressed = false;
    bool m_backspacePressed = false;
    QString m_prefix;
};
