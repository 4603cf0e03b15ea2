#pragma once

#include <QString>

// Hands a file the program has just written (a workbook, a printed log) to the desktop's
// program for it. When no program opens it, now or once the desktop's opener has given up,
// the user is told where the file is, so that nothing written is lost from sight.
enum class WrittenFile { Document, Text };
void ShowWrittenFile(const QString& path, WrittenFile kind);

// The notice of a file that no program opened.
QString NotOpenedMessage(const QString& path);
