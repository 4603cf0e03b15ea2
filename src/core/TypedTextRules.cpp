#include "TypedTextRules.h"

#include "Prompts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(TypedTextRules)
};
} // namespace

namespace {

// What a box keeps: its rule and its limit, applied in that order after each edit. A child of
// the box, found again by its name, so a limit set after the rule joins the same step.
class TextRuleKeeper : public QObject {
public:
    static TextRuleKeeper* of(QLineEdit* edit)
    {
        if (QObject* found = edit->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly))
            return static_cast<TextRuleKeeper*>(found);
        return new TextRuleKeeper(edit);
    }

    std::function<QString(const QString&)> rule;
    int limit = std::numeric_limits<int>::max();
    QString reason, title;

private:
    static QString name() { return QStringLiteral("kestrelogTextRuleKeeper"); }

    explicit TextRuleKeeper(QLineEdit* edit)
        : QObject(edit)
    {
        setObjectName(name());
        connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) { keep(edit, text); });
    }

    void keep(QLineEdit* edit, const QString& text)
    {
        QString kept = rule ? rule(OneLineText(text)) : OneLineText(text);
        int caret = std::clamp(edit->cursorPosition() - int(text.size() - kept.size()), 0, int(kept.size()));
        const bool over = kept.size() > limit;
        if (over) {
            // What went beyond is what was just typed or pasted, before the caret.
            const int excess = int(kept.size()) - limit;
            const int cut = std::min(excess, caret);
            kept.remove(caret - cut, cut);
            caret -= cut;
            kept.truncate(limit);
            caret = std::min(caret, int(kept.size()));
        }
        if (kept != text) {
            edit->setText(kept);
            edit->setCursorPosition(caret);
        }
        if (over && !reason.isEmpty())
            Prompts::current().message(reason, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, title);
    }
};

// Letters (made upper case) and digits, and of the other characters only `marks`.
QString callCharacters(const QString& text, QStringView marks)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (c >= u'a' && c <= u'z')
            c = c.toUpper();
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || marks.contains(c))
            kept += c;
    }
    return kept;
}

} // namespace

QString OneLineText(const QString& text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue;
        const bool breaks = c == u'\r' || c == u'\n' || c == u'\t' || c == u'\v' || c == u'\f' || c == QChar(0x85)
            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        if (breaks)
            line += QChar(u' ');
        // Any other control character (NUL, ESC, DEL, C1) would stand in the log's files and
        // printouts; format characters such as an emoji's joiner are text and stay.
        else if (c.category() != QChar::Other_Control)
            line += c;
    }
    return line;
}

QString StationCallText(const QString& text)
{
    return callCharacters(text, u"/-\\");
}

QString CallSignText(const QString& text)
{
    return callCharacters(text, u"/");
}

QString UpperCaseText(const QString& text)
{
    QString upper = text;
    // One character at a time, so the length does not change.
    for (QChar& c : upper)
        c = c.toUpper();
    return upper;
}

QString UpperCaseCodeText(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            kept += c.toUpper();
    }
    return kept;
}

std::optional<QChar> FilterReferenceKey(const QString& boxText, QChar typed)
{
    const QChar upper = typed.toUpper();
    if (upper >= u'A' && upper <= u'Z' && boxText.size() >= 2)
        return std::nullopt;
    if (upper >= u'0' && upper <= u'9' && boxText.size() < 2)
        return std::nullopt;
    return upper;
}

QString ReferenceText(const QString& text)
{
    QString kept;
    for (const QChar c : text) {
        if (kept.size() >= ReferenceLength)
            break;
        if (const std::optional<QChar> passed = FilterReferenceKey(kept, c); passed && passed->isPrint() && !passed->isSpace())
            kept += *passed;
    }
    return kept;
}

void KeepTextToRule(QLineEdit* edit, std::function<QString(const QString&)> rule)
{
    TextRuleKeeper::of(edit)->rule = std::move(rule);
}

void LimitLength(QLineEdit* edit, int limit, const QString& reason, const QString& title)
{
    TextRuleKeeper* keeper = TextRuleKeeper::of(edit);
    keeper->limit = limit;
    keeper->reason = reason;
    keeper->title = title;
    // The box itself would cut a paste before the rule has dropped what it does not keep;
    // this is Qt's own most.
    edit->setMaxLength(32767);
}

void ShowWhole(QLineEdit* edit, int limit, const QString& text)
{
    TextRuleKeeper::of(edit)->limit = std::max(limit, int(text.size()));
    edit->setText(text);
}

QString CallLengthText(int limit)
{
    return Text::tr("A call in this box holds at most %n characters.", nullptr, int(limit));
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
    QKeyEvent replaced(QEvent::KeyPress, key->key(), key->modifiers(), text, key->isAutoRepeat());
    QCoreApplication::sendEvent(watched, &replaced);
}
