#include "DialogPrompts.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFontMetrics>
#include <QScreen>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>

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

// Qt's own file dialog gives Size, Type and Date the width of English sample texts, narrower
// than their headings, the locale's dates and the files' types in every language. Those three
// take what their heading and their rows need, the name what is left, and the dialog widens for
// them and a name of 30 characters, within the screen: as it opens, for the widest texts it
// can foresee, and again when a row it reads needs more. A desktop's own dialog has no such view.
class ColumnsShownWhole : public QObject {
public:
    explicit ColumnsShownWhole(QFileDialog& dialog)
        : QObject(&dialog)
        , m_dialog(dialog)
    {
        dialog.installEventFilter(this);
    }

    // When it shows, Qt's dialog has made its controls and laid them out, and is not on the
    // screen yet.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_dialog && event->type() == QEvent::Show) {
            m_dialog.removeEventFilter(this);
            if (auto* view = m_dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
                view && view->header()->count() >= 4)
                follow(*view);
        }
        return false;
    }

private:
    void follow(QTreeView& view)
    {
        QHeaderView* header = view.header();
        const QFontMetrics metrics(view.font());
        const QLocale locale = QLocale::system();
        const int padding = 2 * metrics.averageCharWidth();
        // What the rows will show once they are read: wide sizes, the types of the files the
        // program reads and writes, and dates, in this locale and in Qt's words.
        QStringList samples[] = {
            {},
            {locale.formattedDataSize(qint64(999.99 * 1024 * 1024))},
            {},
            {locale.toString(QDateTime(QDate(2028, 12, 28), QTime(23, 58)), QLocale::ShortFormat)}};
        const QMimeDatabase types;
        for (const char* type : {"inode/directory", "application/pdf", "application/msword", "application/rtf",
                                 "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                                 "application/vnd.ms-excel", "application/zip", "text/plain"})
            samples[2] << types.mimeTypeForName(QString::fromLatin1(type)).comment();
        static const char FileType[] = "%1 File";
        for (const char* context : {"QAbstractFileIconProvider", "QFileDialog"})
            samples[2] << QCoreApplication::translate(context, FileType).arg(QStringLiteral("xlsx"));
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        m_nameWidth = 30 * metrics.averageCharWidth() + view.verticalScrollBar()->sizeHint().width();
        int foreseen = m_nameWidth;
        for (int column = 1; column < 4; ++column) {
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
            int wide = header->sectionSizeHint(column);
            for (const QString& sample : samples[column])
                wide = std::max(wide, metrics.horizontalAdvance(sample) + padding);
            foreseen += wide;
        }
        widenTo(view, foreseen);
        connect(header, &QHeaderView::sectionResized, this, [this, &view](int column) {
            if (column == 0)
                return;
            int needed = m_nameWidth;
            for (int other = 1; other < 4; ++other)
                needed += view.header()->sectionSize(other);
            widenTo(view, needed);
        });
    }

    // Only ever wider, centred where it stood, and kept on the screen.
    void widenTo(const QTreeView& view, int needed)
    {
        const int missing = needed - view.viewport()->width();
        if (missing <= 0)
            return;
        const QRect placed = m_dialog.geometry();
        const QScreen* screen = m_dialog.screen() ? m_dialog.screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : placed.adjusted(0, 0, missing, 0);
        const int wide = std::min(placed.width() + missing, std::max(area.width(), placed.width()));
        if (wide <= placed.width())
            return;
        const int left = std::clamp(placed.left() - (wide - placed.width()) / 2, area.left(),
                                    std::max(area.left(), area.right() + 1 - wide));
        m_dialog.setGeometry(left, placed.top(), wide, placed.height());
    }

    QFileDialog& m_dialog;
    int m_nameWidth = 0;
};

std::optional<QString> chosen(QFileDialog& dialog)
{
    new ColumnsShownWhole(dialog);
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
