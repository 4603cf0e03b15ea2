#include "OpenWithShell.h"

#include "Shell.h"

#include <QFileInfo>

void OpenWithShell(QWidget*, const QString& target)
{
    // What is not a file on disk can only be a link, and Shell passes http and https alone.
    if (QFileInfo::exists(target))
        Shell::openDocument(target);
    else
        Shell::openWebLink(target);
}
