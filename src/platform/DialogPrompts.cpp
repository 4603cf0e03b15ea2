#include "DialogPrompts.h"

#include <QApplication>
#include <QFileDialog>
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
    QMessageBox box(boxIcon(icon), title, displayText(text), QMessageBox::NoButton, dialogParent());
    // Messages quote file text such as "<EOR>", which rich text would swallow.
    box.setTextFormat(Qt::PlainText);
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
