/*
 * Saves the wizard's box texts as a nine-line label template and reads one back, refusing files
 * whose shape or number lines do not fit. Errors come back as translated texts, empty on success.
 */
#include "LabelTemplate.h"

#include "LabelNumbers.h"
#include "TextFile.h"

#include <QCoreApplication>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(LabelTemplate)
};
} // namespace

QString SalvaModello(const QString& path, const QStringList& boxTexts)
{
    // The page name goes in as typed; a missing box text reads as empty and is written as " 0 ".
    QStringList lines{boxTexts.value(0)};
    for (int i = 1; i < LabelTemplateLines; ++i)
        lines << TemplateNumberText(LeadingNumber(boxTexts.value(i)));
    const TextWriteResult written = TextFile::writeLines(path, lines);
    return written.ok() ? QString() : Text::tr("The template cannot be saved: %1").arg(written.error);
}

TemplateRead ApriModello(const QString& path)
{
    TemplateRead read;
    const TextLinesResult file = TextFile::readLines(path);
    if (!file.ok()) {
        read.error = Text::tr("The template cannot be read: %1").arg(file.error);
        return read;
    }
    if (file.lines.isEmpty() || file.lines.size() % LabelTemplateLines != 0) {
        read.error = Text::tr("This is no label template: it must hold nine lines.");
        return read;
    }
    // Only the last nine lines are checked and given back; earlier groups are never looked at.
    const QStringList last = file.lines.mid(file.lines.size() - LabelTemplateLines);
    for (int i = 1; i < LabelTemplateLines; ++i) {
        bool found = false;
        // Only whether a digit is found matters here; the lines go back unconverted, for the
        // boxes.
        LeadingNumber(last[i], &found);
        if (!found) {
            read.error = Text::tr("Line %1 of the template holds no number: %2").arg(i + 1).arg(last[i]);
            return read;
        }
    }
    read.lines = last;
    return read;
}
