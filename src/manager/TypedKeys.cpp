#include "TypedKeys.h"

#include "ReferenceCheck.h"
#include "TypedTextRules.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

TypedKeys::TypedKeys(QObject* parent, Rule rule)
    : QObject(parent)
    , m_rule(rule)
{
}

void TypedKeys::apply(QWidget* control, Rule rule)
{
    control->installEventFilter(new TypedKeys(control, rule));
}

void TypedKeys::showInList(QComboBox* list, const QString& value)
{
    list->setCurrentIndex(list->findText(value));
    if (list->isEditable())
        list->setEditText(value);
}

bool TypedKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (m_rule == Rule::DateParts) {
        // The type first: the event is a key event only when it says so.
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* picker = qobject_cast<QDateTimeEdit*>(watched);
        auto* box = picker ? picker->findChild<QLineEdit*>() : nullptr;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!box || box->hasSelectedText() || key->text().size() != 1 || !key->text().at(0).isDigit())
            return false;
        // A digit typed into a part that is full (a day of two digits, say) would be refused:
        // it replaces that part instead, as in a part chosen by Tab.
        const QDateTimeEdit::Section part = picker->currentSection();
        const int room = part == QDateTimeEdit::YearSection ? 4 : 2;
        if (part != QDateTimeEdit::NoSection && picker->sectionText(part).size() >= room)
            picker->setSelectedSection(part);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool printable = text.size() == 1 && text.at(0).isPrint()
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (m_rule == Rule::ListOnly)
        return printable || key->key() == Qt::Key_Delete;
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || !printable)
        return false;
    QChar typed = text.at(0).toUpper();
    if (m_rule == Rule::Reference) {
        if (TextBesideSelection(box).size() >= ReferenceLength)
            return true;
        const std::optional<QChar> kept = FilterReferenceKey(TextBesideSelection(box), text.at(0));
        if (!kept)
            return true;
        typed = *kept;
    }
    if (typed == text.at(0))
        return false;
    // Typed again in upper case, so the box's own rules (its length) still hold.
    QKeyEvent upper(QEvent::KeyPress, key->key(), key->modifiers(), QString(typed), key->isAutoRepeat(), key->count());
    box->event(&upper);
    return true;
}
