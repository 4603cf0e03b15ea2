/*
 * Gives a record dialog a title bar with a close button only, a size fixed as it stands and the
 * desktop's save icon on its save button.
 */
#include "RecordDialog.h"

#include <QDialog>
#include <QPushButton>
#include <QStyle>

void SetUpRecordDialog(QDialog* dialog, QPushButton* save, SaveKey key)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint);
    // Fixes the size the dialog already has, so its designed size must be set before this call.
    dialog->setFixedSize(dialog->size());
    save->setIcon(dialog->style()->standardIcon(QStyle::SP_DialogSaveButton));
    if (key == SaveKey::ClickOnly) {
        save->setAutoDefault(false);
        save->setDefault(false);
    }
}
