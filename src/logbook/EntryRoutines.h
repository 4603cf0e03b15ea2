#pragma once

#include <QString>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;

// The typed UTC time composed by its length into "HH:MM"; a result that is no time of day
// is given as composed.
QString NormalizedTimeText(const QString& typed);
// Rewrites the time box with NormalizedTimeText of its text.
void NormalizeTimeText(QLineEdit* timeBox);

// The automatic-date tick: the current UTC time and date into the boxes, both disabled.
void CurrentUtcTimeText(QLineEdit* timeBox, QDateTimeEdit* dateBox);

// "599" for CW, RTTY and PSK31, "59" for any other mode.
QString RstForModeText(const QString& mode);
void RstForMode(const QComboBox* modeList, QLabel* sent, QLabel* received);

// The text followed by blanks up to `width`; a longer text stays whole.
QString PadRight(const QString& text, int width);

// Empty when the file was handed to the text editor, else why not. When no program opens an
// existing file, the user is told where it is.
QString OpenInNotepad(const QString& path);
