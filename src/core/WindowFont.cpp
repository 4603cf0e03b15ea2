#include "WindowFont.h"

#include <QWidget>

void SpreadWindowFont(QWidget* window)
{
    // Parents come before their children, so each takes a font already spread.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        QWidget* parent = control->parentWidget();
        if (control->isWindow() || !parent || control->testAttribute(Qt::WA_SetFont))
            continue;
        control->setFont(parent->font());
    }
}
