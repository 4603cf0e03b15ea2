#pragma once

class QDialog;
class QPushButton;

// The small dialogs that edit one stored record (an activation's data, a master QSO, a QSO of
// an activation) open alike: a title and a close button only, the size as designed and fixed,
// and a save button with the desktop's save icon.
enum class SaveKey {
    Return,    // Return in a box presses the save button, as a dialog's default button
    ClickOnly  // only a click saves: Return that confirms a list's pick or a typed date does not
};
void SetUpRecordDialog(QDialog* dialog, QPushButton* save, SaveKey key);
