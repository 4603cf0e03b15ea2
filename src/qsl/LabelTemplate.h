#pragma once

#include <QString>
#include <QStringList>

// A label template: nine lines in Windows-1252 with CR LF, the page name and then one number a
// line: label height, label width, horizontal gap, vertical gap, top, bottom, right and left
// margin, in millimetres.
constexpr int LabelTemplateLines = 9;

// The nine box texts in file order, numbers written as the wizard reads them (24,5 as 24).
QString SalvaModello(const QString& path, const QStringList& boxTexts);

struct TemplateRead {
    QStringList lines; // nine texts as they stand in the file, for the boxes
    QString error;     // the file is refused: the boxes keep their values
};
// The last whole group of nine lines wins; a file that cannot be read, that does not hold whole
// groups of nine, or whose number lines hold no number is refused.
TemplateRead ApriModello(const QString& path);
