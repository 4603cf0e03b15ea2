#include "TypedKeys.h"

#include "ReferenceCheck.h"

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

bool TypedKeys::eventFilter(QObject* watched, QEvent* event)
{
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
        const std::optional<QChar> kept = FilterReferenceKey(box->text(), text.at(0));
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
