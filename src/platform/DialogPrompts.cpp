#include "DialogPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QScreen>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QWidget* dialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QMessageBox::Icon boxIcon(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::None: return QMessageBox::NoIcon;
    case Prompts::Icon::Information: return QMessageBox::Information;
    case Prompts::Icon::Exclamation: return QMessageBox::Warning;
    case Prompts::Icon::Critical: return QMessageBox::Critical;
    case Prompts::Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// In the order the buttons stand; the first is the default unless the caller names another.
QList<QMessageBox::StandardButton> boxButtons(Prompts::Buttons buttons)
{
    switch (buttons) {
    case Prompts::Buttons::Ok: return {QMessageBox::Ok};
    case Prompts::Buttons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case Prompts::Buttons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case Prompts::Buttons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok};
}

std::optional<Prompts::Answer> answerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return Prompts::Answer::Ok;
    case QMessageBox::Cancel: return Prompts::Answer::Cancel;
    case QMessageBox::Yes: return Prompts::Answer::Yes;
    case QMessageBox::No: return Prompts::Answer::No;
    default: return std::nullopt;
    }
}

std::optional<QString> chosen(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        return std::nullopt;
    return files.first();
}

// What a message box shows at most: lines of a bounded length, and as many as leave its
// buttons on the screen, whatever the text (a server's reply of 480 line ends, a line of a
// megabyte). What is left out is marked by an ellipsis.
constexpr qsizetype LongestShownLine = 400;
constexpr qsizetype LongestShownText = 20000;
constexpr int MostShownLines = 40;

QString boundedText(const QString& text, const QFontMetrics& metrics, const QRect& screen)
{
    const QString ellipsis(QChar(0x2026));
    QStringList lines = text.left(LongestShownText).split(QLatin1Char('\n'));
    bool cut = text.size() > LongestShownText;
    for (QString& line : lines) {
        if (line.size() > LongestShownLine)
            line = line.left(LongestShownLine) + ellipsis;
    }
    // The box wraps its text at about half the screen's width, never narrower than this; its
    // icon, margins and buttons take about the height of eight lines.
    const int wrapWidth = std::max(200, std::min(screen.width() / 2, 500) - 100);
    const int lineHeight = std::max(1, metrics.lineSpacing());
    const int rowsThatFit = std::max(3, (screen.height() * 3 / 4) / lineHeight - 8);
    int rows = 0;
    qsizetype kept = 0;
    for (; kept < lines.size() && kept < MostShownLines; ++kept) {
        const int width = metrics.horizontalAdvance(lines.at(kept));
        const int wrapped = std::max(1, (width + wrapWidth - 1) / wrapWidth);
        if (rows + wrapped > rowsThatFit - 1)
            break;
        rows += wrapped;
    }
    if (kept < lines.size()) {
        lines.resize(std::max<qsizetype>(kept, 1));
        cut = true;
    }
    if (cut)
        lines << ellipsis;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString DialogPrompts::displayText(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

Prompts::Answer DialogPrompts::showMessage(const QString& text, Icon icon, Buttons buttons,
                                           const QString& title, Answer defaultButton)
{
    QMessageBox box(boxIcon(icon), title, QString(), QMessageBox::NoButton, dialogParent());
    // Messages quote file text such as "<EOR>", which rich text would swallow.
    box.setTextFormat(Qt::PlainText);
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    box.setText(boundedText(displayText(text), QFontMetrics(box.font()), room));
    const QList<QMessageBox::StandardButton> standard = boxButtons(buttons);
    for (const QMessageBox::StandardButton button : standard) {
        QPushButton* added = box.addButton(button);
        if (answerOf(button) == defaultButton)
            box.setDefaultButton(added);
    }
    box.exec();
    // Closing the box without a button (Esc with nothing to map it to) counts as the safe answer.
    QAbstractButton* clicked = box.clickedButton();
    const std::optional<Answer> answer = clicked ? answerOf(box.standardButton(clicked)) : std::nullopt;
    return answer && offers(buttons, *answer) ? *answer : safeAnswer(buttons);
}

std::optional<QString> DialogPrompts::showInputBox(const QString& prompt, const QString& title,
                                                   const QString& defaultText)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(title);
    dialog.setLabelText(displayText(prompt));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> DialogPrompts::showOpenFile(const QString& title, const QString& startFolder,
                                                   const QStringList& filters)
{
    QFileDialog dialog(dialogParent(), title, startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    return chosen(dialog);
}

std::optional<QString> DialogPrompts::showSaveFile(const QString& title, const QString& proposedPath,
                                                   const QStringList& filters, SaveName name)
{
    const QFileInfo proposed(proposedPath);
    QFileDialog dialog(dialogParent(), title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (!proposedPath.isEmpty()) {
        dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
        if (name == SaveName::Confirmed)
            dialog.setDefaultSuffix(proposed.suffix());
    }
    if (name == SaveName::AsTyped)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return chosen(dialog);
}

std::optional<QString> DialogPrompts::showChooseFolder(const QString& title, const QString& startFolder)
{
    QFileDialog dialog(dialogParent(), title, startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosen(dialog);
}
