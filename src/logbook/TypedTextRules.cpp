/*
 * Text filters for the entry boxes, and the wiring that applies them to a QLineEdit. The plain
 * functions map text to text. KeepTextToRule runs one of them on each user edit after OneLineText,
 * so pasted text follows the same rules as typed keys. LimitLength, ShowWhole and the key helpers
 * deal with length limits and with retyping a key as other text.
 */
#include "TypedTextRules.h"

#include "Prompts.h"
#include "ReferenceCheck.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

QString OneLineText(const QString& text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A CR followed by LF is skipped, and the LF then becomes the space, so "a\r\nb" gives "a
        // b" with one space, not two.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue;
        const bool breaks = c == u'\r' || c == u'\n' || c == u'\t' || c == u'\v' || c == u'\f' || c == QChar(0x85)
            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        line += breaks ? QChar(u' ') : c;
    }
    return line;
}

// Like CallSignText, but "-" and "\" are kept too. Only ASCII letters are upper-cased; other
// letters fail the test and are dropped.
QString StationCallText(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (c >= u'a' && c <= u'z')
            c = c.toUpper();
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'/' || c == u'-' || c == u'\\')
            kept += c;
    }
    return kept;
}

QString CallSignText(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (c >= u'a' && c <= u'z')
            c = c.toUpper();
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'/')
            kept += c;
    }
    return kept;
}

QString UpperCaseText(const QString& text)
{
    QString upper = text;
    // One character at a time, so the length does not change.
    for (QChar& c : upper)
        c = c.toUpper();
    return upper;
}

QString ReferenceText(const QString& text)
{
    QString kept;
    for (const QChar c : text) {
        // Stops at ReferenceLength characters. FilterReferenceKey sees the text kept so far and
        // may refuse the character or give another one, and only a printable, non-space result is
        // kept.
        if (kept.size() >= ReferenceLength)
            break;
        if (const std::optional<QChar> passed = FilterReferenceKey(kept, c); passed && passed->isPrint() && !passed->isSpace())
            kept += *passed;
    }
    return kept;
}

void KeepTextToRule(QLineEdit* edit, std::function<QString(const QString&)> rule)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, rule = std::move(rule)](const QString& text) {
        // The rule sees text already made into one line; a null rule leaves only that step.
        const QString kept = rule ? rule(OneLineText(text)) : OneLineText(text);
        // Returning on equal text also ends the round: setText does not emit textEdited, so the
        // handler does not run again.
        if (kept == text)
            return;
        // The caret moves left by the number of characters removed, clamped to the new text.
        // Example: typing "ab-c" with the caret at 4 under CallSignText keeps "ABC"; one character
        // is dropped, so the caret lands at 3.
        const int dropped = int(text.size() - kept.size());
        const int caret = std::clamp(edit->cursorPosition() - dropped, 0, int(kept.size()));
        edit->setText(kept);
        edit->setCursorPosition(caret);
    });
}

void LimitLength(QLineEdit* edit, int limit, const QString& reason)
{
    edit->setMaxLength(limit);
    // inputRejected can also come from keys the box refuses for other reasons, so the message
    // shows only when the text has reached the limit.
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, reason] {
        if (edit->text().size() >= edit->maxLength())
            Prompts::current().message(reason, Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
    });
}

void ShowWhole(QLineEdit* edit, int limit, const QString& text)
{
    // The limit is raised to the text's length when needed, since setText would otherwise cut a
    // longer stored value to maxLength.
    edit->setMaxLength(std::max(limit, int(text.size())));
    edit->setText(text);
}

QString TextBesideSelection(const QLineEdit* box)
{
    QString text = box->text();
    if (box->hasSelectedText())
        text.remove(box->selectionStart(), box->selectedText().size());
    return text;
}

bool IsPrintableKey(const QKeyEvent* key)
{
    // Ctrl+A and the like are commands of the box, not typed characters (AltGr may come as
    // Ctrl+Alt, and types).
    const Qt::KeyboardModifiers held = key->modifiers();
    if ((held & (Qt::ControlModifier | Qt::MetaModifier)) && !(held & Qt::AltModifier))
        return false;
    return !key->text().isEmpty() && key->text().at(0).isPrint();
}

void RetypeKey(QObject* watched, const QKeyEvent* key, const QString& text)
{
    // A new key press with the original key code, modifiers and auto-repeat flag but the given
    // text, sent to `watched` synchronously.
    QKeyEvent replaced(QEvent::KeyPress, key->key(), key->modifiers(), text, key->isAutoRepeat());
    QCoreApplication::sendEvent(watched, &replaced);
}
