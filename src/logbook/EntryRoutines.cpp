/*
 * Turns what the user types into the UTC time box into "HH:MM", fills the time and date boxes from
 * the clock, picks the default RST by mode, pads text and hands a file to a text program. The
 * widget routines only apply the text routines to their boxes and labels.
 */
#include "EntryRoutines.h"

#include "Clock.h"
#include "Shell.h"
#include "ShowWrittenFile.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// "H:M" with one or two digits each, within the day; given back as "HH:MM".
std::optional<QString> asTimeOfDay(const QString& text)
{
    // Static, so the pattern is compiled once; anchored, so "9:5" matches while "9:5x" and "123:4"
    // do not.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    // The digits alone allow 0 to 99, so the day's bounds are checked here: "24:00" and "12:60"
    // give nothing.
    if (hour > 23 || minute > 59)
        return std::nullopt;
    // Zero-padded to two digits each, so "9:5" becomes "09:05".
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

} // namespace

QString NormalizedTimeText(const QString& typed)
{
    QString composed;
    switch (typed.size()) {
    // Any single typed character stands for the current UTC time, whatever the character is.
    case 1:
        composed = Clock::utcNow().toString(QStringLiteral("HH:mm"));
        break;
    case 2:
        composed = typed + QStringLiteral(":00");
        break;
    // The third character is dropped: "123" gives "12:00", and "930" gives "93:00", which is no
    // time.
    case 3:
        composed = typed.left(2) + QStringLiteral(":00");
        break;
    case 4:
        composed = typed.left(2) + QLatin1Char(':') + typed.right(2);
        break;
    default:
        composed = typed;
        break;
    }
    // A composed text that is no time of day comes back unchanged, e.g. "93:00"; a five-character
    // "9:05" falls to the default and becomes "09:05".
    return asTimeOfDay(composed).value_or(composed);
}

void NormalizeTimeText(QLineEdit* timeBox)
{
    timeBox->setText(NormalizedTimeText(timeBox->text()));
}

void CurrentUtcTimeText(QLineEdit* timeBox, QDateTimeEdit* dateBox)
{
    // One clock reading feeds both boxes, so the time and the date agree even across midnight.
    const QDateTime now = Clock::utcNow();
    timeBox->setText(now.toString(QStringLiteral("HH:mm")));
    timeBox->setEnabled(false);
    dateBox->setDate(now.date());
    dateBox->setEnabled(false);
}

QString RstForModeText(const QString& mode)
{
    // Exact, case-sensitive names: "cw" gets "59".
    if (mode == QLatin1String("CW") || mode == QLatin1String("RTTY") || mode == QLatin1String("PSK31"))
        return QStringLiteral("599");
    return QStringLiteral("59");
}

void RstForMode(const QComboBox* modeList, QLabel* sent, QLabel* received)
{
    const QString rst = RstForModeText(modeList->currentText());
    sent->setText(rst);
    received->setText(rst);
}

QString PadRight(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), false);
}

QString OpenInNotepad(const QString& path)
{
    // A path that is no regular file goes to the shell's text editor and its error text is
    // returned; an existing file goes to ShowWrittenFile, which gives nothing back, so the result
    // is empty.
    if (!QFileInfo(path).isFile())
        return Shell::openInTextEditor(path).error;
    ShowWrittenFile(path, WrittenFile::Text);
    return {};
}
