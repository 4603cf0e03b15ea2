#include "FormRules.h"

#include "KeyboardPaths.h"
#include "LanguageText.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "RegularFile.h"
#include "RtfReader.h"
#include "StartUp.h"
#include "WindowSize.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FormRules)
};
} // namespace

namespace {

// No rules document comes near this; the rich-text reader takes no more either.
constexpr qint64 LargestDocument = 64ll * 1024 * 1024;

constexpr int OpeningWidthTwips = 9360;
constexpr int OpeningHeightTwips = 5010;
constexpr int ViewMarginTwips = 200;

// A flag of three equal stripes, the picture of a language's button.
QIcon stripes(Qt::Orientation orientation, const QColor& first, const QColor& second, const QColor& third)
{
    QPixmap picture(24, 16);
    QPainter painter(&picture);
    const QColor colours[] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        const QRect stripe = orientation == Qt::Vertical ? QRect(i * 8, 0, 8, 16)
                                                         : QRect(0, i * 16 / 3, 24, (i + 1) * 16 / 3 - i * 16 / 3);
        painter.fillRect(stripe, colours[i]);
    }
    return QIcon(picture);
}

QIcon cross(const QColor& field, const QColor& bar)
{
    QPixmap picture(24, 16);
    picture.fill(field);
    QPainter painter(&picture);
    painter.fillRect(QRect(10, 0, 4, 16), bar);
    painter.fillRect(QRect(0, 6, 24, 4), bar);
    return QIcon(picture);
}

struct RulesDocument {
    int languageBase;
    const char* fileName;
};

const RulesDocument Documents[] = {
    {LanguageBaseItalian, "reg_it.rtf"}, {LanguageBaseFrench, "reg_fr.rtf"},
    {LanguageBaseSpanish, "reg_es.rtf"}, {LanguageBaseEnglish, "reg_en.rtf"},
    {LanguageBaseGerman, "reg_de.rtf"}};

int twips(int value, const QWidget* widget)
{
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen && screen->logicalDotsPerInchX() > 0 ? screen->logicalDotsPerInchX() : 96.0;
    return StartUp::TwipsToPixels(value, dpi);
}

} // namespace

FormRules::FormRules(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    // Each flag is named in its own language, as its tool tip reads.
    for (QAction* language : ui.Toolbar1->actions()) {
        if (QWidget* button = ui.Toolbar1->widgetForAction(language))
            button->setAccessibleName(language->toolTip());
    }
    ui.RichTextBox1->setAccessibleName(Text::tr("Text of the rules"));
    ReachToolBarByKeyboard(ui.Toolbar1);
    CloseWithEscape(this);
    MarkFocusedViews(this);
    // Tab leaves the rules for the toolbar, as in any viewer; typing still changes only the view.
    ui.RichTextBox1->setTabChangesFocus(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    // The viewer has no caption; an empty title would make the platform show the program's name.
    setWindowTitle(QStringLiteral(" "));

    const QAction* buttons[] = {ui.Button1, ui.Button2, ui.Button3, ui.Button4, ui.Button5};
    ui.Button1->setIcon(stripes(Qt::Vertical, QColor(0, 140, 69), Qt::white, QColor(205, 33, 42)));
    ui.Button2->setIcon(stripes(Qt::Vertical, QColor(0, 85, 164), Qt::white, QColor(239, 65, 53)));
    ui.Button3->setIcon(stripes(Qt::Horizontal, QColor(170, 21, 27), QColor(241, 191, 0), QColor(170, 21, 27)));
    ui.Button4->setIcon(cross(Qt::white, QColor(206, 17, 36)));
    ui.Button5->setIcon(stripes(Qt::Horizontal, Qt::black, QColor(221, 0, 0), QColor(255, 206, 0)));
    for (int i = 0; i < 5; ++i) {
        const QString fileName = QString::fromLatin1(Documents[i].fileName);
        connect(buttons[i], &QAction::triggered, this, [this, fileName] { showDocument(fileName); });
    }

    // Back where the user left it; the first time at its opening size, centred.
    if (!RestorePlacement(PlacementName, this)) {
        resize(twips(OpeningWidthTwips, this), twips(OpeningHeightTwips, this));
        if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }

    for (const RulesDocument& document : Documents) {
        if (document.languageBase == LanguageBase())
            showDocument(QString::fromLatin1(document.fileName));
    }
}

void FormRules::closeEvent(QCloseEvent* event)
{
    RememberPlacement(PlacementName, this);
    QWidget::closeEvent(event);
}

void FormRules::showDocument(const QString& fileName)
{
    const QString modules = ProgramFolder::findCaseInsensitive(ProgramFolder::path(),
                                                               QString::fromLatin1(ProgramFolder::Modules));
    const QString path = ProgramFolder::findCaseInsensitive(modules, fileName);
    // A language whose rules did not come with the installation leaves the view as it was.
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink())
        return;
    // One that is there but cannot be shown (a FIFO, a device, no rich text) says why; the
    // view keeps what it showed.
    const auto refuse = [&path](const QString& reason) {
        //: %2 says why, as a phrase that follows the file's name.
        Prompts::current().message(Text::tr("The rules document %1 cannot be read: %2").arg(path, reason),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, StartUp::MessageTitle);
    };
    QString reason;
    const std::optional<QByteArray> rtf = FormatFiles::readRegularFile(path, LargestDocument, reason);
    if (!rtf) {
        refuse(reason);
        return;
    }
    bool shown = false;
    try {
        shown = RtfReader::read(*rtf, *ui.RichTextBox1->document());
    } catch (const std::bad_alloc&) {
        ui.RichTextBox1->document()->clear();
        //: Why a file is not read; it follows the file's name.
        refuse(Text::tr("there is not enough memory to show it"));
        return;
    }
    if (!shown) {
        //: Why a file is not read; it follows the file's name.
        refuse(Text::tr("it is not a rich-text document"));
        return;
    }
    ui.RichTextBox1->moveCursor(QTextCursor::Start);
}

// The view keeps its place and fills the window less a margin; a window too small for that,
// a minimised one too, leaves the view as it is.
void FormRules::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ui.Toolbar1->resize(width(), ui.Toolbar1->height());
    if (isMinimized())
        return;
    const int margin = twips(ViewMarginTwips, this);
    const int viewWidth = width() - margin;
    // The view starts below the toolbar: keep its bottom edge inside the window, with the
    // same gap below as beside it.
    const int viewHeight = height() - ui.RichTextBox1->y() - ui.RichTextBox1->x();
    if (viewWidth > 0 && viewHeight > 0)
        ui.RichTextBox1->resize(viewWidth, viewHeight);
}
