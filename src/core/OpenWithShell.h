#pragma once

#include <QString>

class QWidget;

// Hands a document path or a web address to the desktop's "open", without parameters or a
// working folder. A failure is ignored: the desktop reports its own. `owner` is the window
// the request comes from.
void OpenWithShell(QWidget* owner, const QString& target);
