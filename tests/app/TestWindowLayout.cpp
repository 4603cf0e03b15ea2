/*
 * Opens the program's windows under Qt Test and checks how they are laid out, painted and worded
 * in each of the five languages. Helpers in the anonymous namespace measure a shown window and
 * return one line per fault. layoutFaults folds in toolbarFaults, contrastFaults rests on
 * inkContrast and contrast, and heightFaults looks at label heights. The test slots open windows
 * through WindowRegistry or the main window's numbered buttons, prefix each fault with the
 * window's name, print every fault with qWarning and then fail once with the count. initTestCase
 * must run first: it builds fresh databases, seeds rows and sets manager mode. Each test removes
 * the saved placement keys it depends on, and cleanup closes every registered window, deletes the
 * main window and releases m_prompts.
 */
#include "ShippedSchema.h"
#include "AppState.h"
#include "ClassAB.h"
#include "ClassOM.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "AnteprimaFrm.h"
#include "DataExp.h"
#include "FormAbbazie.h"
#include "FormAttivatore.h"
#include "FormConversione.h"
#include "FormDBasa.h"
#include "FormEmail.h"
#include "FormExp.h"
#include "FormHunter.h"
#include "FormManager.h"
#include "FormModificaqso.h"
#include "FormPacket.h"
#include "FormQslBuffer.h"
#include "FormQsoTemp.h"
#include "FormRules.h"
#include "FormSearch.h"
#include "FormSwl.h"
#include "FormUser.h"
#include "FrmAbout.h"
#include "FrmMain.h"
#include "LanguageText.h"
#include "MainQSL.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "StartUp.h"
#include "WindowOpeners.h"
#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyle>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>

// Every window at its first-start placement, in each of the five languages: each toolbar
// button shows without an overflow arrow, each entry control lies inside its window and its
// frame, captions are not cut and grid columns hold their headers. Run both offscreen and on
// a real X server (Xvfb through xcb), where frames and fonts are a desktop's. With
// KESTRELOG_SCREENSHOTS set to a folder, each window is also saved there as a picture.
class TestWindowLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs this after each test function and after each data row, so every row starts
    // without the windows, main window or prompts of the one before.
    void cleanup();
    void mainWindowBeforeAProfile_data();
    void mainWindowBeforeAProfile();
    void windowsShowTheirControls_data();
    void windowsShowTheirControls();
    void managerStartAfterANarrowRun_data();
    void managerStartAfterANarrowRun();
    void windowsComeBackAsLeft();
    void clusterComesBackAfterThreeOpenings();
    void managerInFrontAfterItsQuestion_data();
    void managerInFrontAfterItsQuestion();
    void logWindowsKeepTheirEntryLine_data();
    void logWindowsKeepTheirEntryLine();
    void failureMessagesInTheLanguage_data();
    void failureMessagesInTheLanguage();
    void windowsUnderADarkPaletteAndALargerFont_data();
    void windowsUnderADarkPaletteAndALargerFont();
    void contrastCheckTellsLightOnLight();

private:
    // Keeps the ScriptedPrompts a test creates alive until cleanup resets it.
    // failureMessagesInTheLanguage reads the questions it was asked through asked() and last().
    std::unique_ptr<ScriptedPrompts> m_prompts;
};

namespace {

// Each _data function turns this table into one row per entry: the row's name and the language
// base that SetLanguageBase receives.
const std::pair<const char*, int> Languages[] = {
    {"English", LanguageBaseEnglish}, {"Italian", LanguageBaseItalian}, {"French", LanguageBaseFrench},
    {"Spanish", LanguageBaseSpanish}, {"German", LanguageBaseGerman},
};

// As a real message box does: it belongs to the window active when it is asked (the main window,
// while a window that has just opened is not active yet) and hands that one the focus back.
class BoxOverMainPrompts : public ScriptedPrompts {
public:
    // Stays false when no main window is registered at the moment the message comes.
    bool mainWasActive = false; // the box did stand over the main window
protected:
    // Raises the main window and waits up to two seconds for it to become the active window, then
    // lets the base class give the scripted answer. The answer therefore arrives while the main
    // window holds the focus.
    Answer showMessage(const QString& text, Icon icon, Buttons buttons, const QString& title,
                       Answer defaultButton) override
    {
        if (auto* main = WindowRegistry::existing<FrmMain>()) {
            main->activateWindow();
            // qWaitFor gives false on timeout, and managerInFrontAfterItsQuestion then fails on
            // mainWasActive.
            mainWasActive = QTest::qWaitFor([main] { return QApplication::activeWindow() == main; }, 2000);
        }
        return ScriptedPrompts::showMessage(text, icon, buttons, title, defaultButton);
    }
};

// The lines of a message that are not in the language: English words of our own outside
// quotes and paths. An engine's words, on a line of their own after its marked name, are the
// engine's; only the mark must be in the language.
QStringList linesNotInTheLanguage(const QString& message, int language)
{
    // Common English function words, matched only as whole words and case-insensitively. One hit
    // outside quotes and paths marks the line.
    static const QRegularExpression english(
        QStringLiteral("\\b(the|is|not|cannot|does|holds|has|of|could|be|been|are|were|and|which|there)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Matches a double-quoted run, or any run of non-space characters that holds a slash. Both are
    // removed before the word search, so file names and quoted values never count as English.
    static const QRegularExpression quotedOrPath(QStringLiteral("\"[^\"]*\"|\\S*/\\S*"));
    QStringList faults;
    // English is always "in the language", so no line is checked.
    if (language == LanguageBaseEnglish)
        return faults;
    // Splitting on both carriage returns and line feeds, with empty pieces dropped, means CRLF
    // text yields no blank lines.
    for (QString line : message.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts)) {
        // The fault quotes the line as it was, before the cuts below.
        const QString shown = line;
        // For an engine's line only the part before the first colon is checked. With no colon,
        // indexOf gives -1 and left(-1) keeps the whole line.
        if (line.startsWith(QLatin1String("SQLite ")) || line.startsWith(QLatin1String("CUPS ")))
            line = line.left(line.indexOf(u':'));
        line.remove(quotedOrPath);
        if (line.contains(english))
            faults << shown;
    }
    return faults;
}

// True for anything a user types into, picks from or presses: line edits, combo and spin boxes,
// every kind of button (check boxes and radio buttons included) and item views.
bool isEntryControl(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QAbstractButton*>(widget)
        || qobject_cast<const QAbstractItemView*>(widget);
}

// Walks every ancestor, not only the parent, so a widget nested deep inside a view or toolbar is
// still left to its owner's check.
bool belongsToACompositeControl(const QWidget* widget)
{
    // A combo box's own line edit, a spin box's, a view's scroll bars and header buttons.
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent)
            || qobject_cast<const QAbstractItemView*>(parent) || qobject_cast<const QToolBar*>(parent)
            || qobject_cast<const QTabBar*>(parent))
            return true;
    }
    // No composite ancestor: the widget is checked on its own.
    return false;
}

// The main window's width once it takes its whole toolbar. On an X server a new width lands
// when the server confirms the resize, which a loaded machine may take a while to do; false if
// it never comes.
bool widenedForItsToolbar(QWidget* main)
{
    // Looked up by object name. If there is no such toolbar, the function gives false at once
    // instead of waiting.
    auto* bar = main->findChild<QToolBar*>(QStringLiteral("tbToolBar"));
    // Compares the window's width, not the toolbar's, with the toolbar's width hint, polling for
    // up to ten seconds.
    return bar && QTest::qWaitFor([&] { return main->width() >= bar->sizeHint().width(); }, 10000);
}

// Every toolbar button of the window shown whole inside it, without an overflow arrow.
QStringList toolbarFaults(QWidget* window)
{
    QStringList faults;
    // In window-local coordinates: the origin is the top-left of the inside, and the frame is not
    // included.
    const QRect inside = window->rect();
    for (QToolBar* toolbar : window->findChildren<QToolBar*>()) {
        // A hidden toolbar has no buttons the user could miss.
        if (!toolbar->isVisibleTo(window))
            continue;
        for (QAction* action : toolbar->actions()) {
            if (!action->isVisible())
                continue;
            QWidget* button = toolbar->widgetForAction(action);
            // A visible action whose widget is absent or hidden is a button the user cannot reach
            // on the bar itself.
            if (!button || !button->isVisibleTo(window)) {
                faults << QStringLiteral("toolbar button \"%1\" is not shown").arg(action->text());
                continue;
            }
            // The button's origin is mapped through every parent into window coordinates, so
            // buttons inside nested layouts are placed correctly.
            const QRect at(button->mapTo(window, QPoint(0, 0)), button->size());
            if (!inside.contains(at))
                faults << QStringLiteral("toolbar button \"%1\" lies outside the window").arg(action->text());
            // One pixel of slack absorbs rounding. A button narrower than its hint has lost part
            // of its icon or caption.
            if (button->sizeHint().width() > button->width() + 1)
                faults << QStringLiteral("toolbar button \"%1\" is cut").arg(action->text());
        }
        // qt_toolbar_ext_button is the object name Qt gives a toolbar's extension arrow. The arrow
        // is visible only when some actions did not fit and went into its menu.
        for (QToolButton* arrow : toolbar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
            if (arrow->isVisibleTo(window))
                faults << QStringLiteral("toolbar %1 shows its overflow arrow").arg(toolbar->objectName());
        }
    }
    return faults;
}

// Everything wrong with the window's layout, one line each.
QStringList layoutFaults(QWidget* window)
{
    // The toolbar faults come first and the rest are appended, so one call reports both.
    QStringList faults = toolbarFaults(window);
    const QRect inside = window->rect();
    // findChildren is recursive, so every descendant is visited, not only direct children.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A dialog shown over the window is a window of its own.
        if (widget->window() != window || !widget->isVisibleTo(window) || belongsToACompositeControl(widget))
            continue;
        // Faults name widgets by object name; an unnamed widget shows as an empty name in the
        // message.
        const QString name = widget->objectName();
        // A tab widget's borders, and a grid within its page, lie inside the window.
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            const QRect at(tabs->mapTo(window, QPoint(0, 0)), tabs->size());
            if (!inside.contains(at))
                faults << QStringLiteral("%1 lies outside the window").arg(name);
            // Only the page on show is checked. A caller that wants another page selects it first,
            // as the tests do with setCurrentIndex.
            if (QWidget* page = tabs->currentWidget()) {
                for (QAbstractItemView* view : page->findChildren<QAbstractItemView*>()) {
                    // The page is shrunk by one pixel on each side. For a 400x300 page, the view
                    // must lie within x 1..398 and y 1..298, so a view touching the page's edge is
                    // reported.
                    if (view->isVisibleTo(page) && !belongsToACompositeControl(view)
                        && !page->rect().adjusted(1, 1, -1, -1).contains(QRect(view->mapTo(page, QPoint(0, 0)), view->size())))
                        faults << QStringLiteral("%1 runs to the edge of %2").arg(view->objectName(), name);
                }
            }
        }
        // Entry controls are checked against the window and against their own parent. This catches
        // a box clipped by a group frame even when the frame itself lies inside the window.
        if (isEntryControl(widget)) {
            const QRect at(widget->mapTo(window, QPoint(0, 0)), widget->size());
            if (!inside.contains(at))
                faults << QStringLiteral("%1 lies outside the window").arg(name);
            const QWidget* parent = widget->parentWidget();
            // geometry() is in the parent's coordinates, so it compares directly with the parent's
            // rect(). When the parent is the window itself, the check above already covers it.
            if (parent && parent != window && !parent->rect().contains(widget->geometry()))
                faults << QStringLiteral("%1 is cut by %2").arg(name, parent->objectName());
        }
        // A push button's hint holds a minimum width of the style's; its text must fit.
        const auto captionWidth = [](const QAbstractButton* button) {
            // For push buttons the need is the caption's advance plus 8 pixels. A 60-pixel caption
            // needs 68, which passes from a 67-wide button up because of the one pixel of slack.
            // Other buttons use their size hint, which includes a check box's indicator.
            return qobject_cast<const QPushButton*>(button)
                ? button->fontMetrics().horizontalAdvance(button->text()) + 8
                : button->sizeHint().width();
        };
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->text().isEmpty()
            && captionWidth(button) > button->width() + 1)
            faults << QStringLiteral("%1 cuts its caption \"%2\"").arg(name, button->text());
        // Word-wrapped labels and labels showing a picture are left out; only a one-line text
        // caption can be cut this way.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty() && !label->wordWrap()
            && label->pixmap().isNull() && label->sizeHint().width() > label->width() + 1)
            faults << QStringLiteral("%1 cuts its caption \"%2\"").arg(name, label->text());
        // Only table views with a model are checked. A model with no columns gives no faults.
        if (auto* grid = qobject_cast<QTableView*>(widget); grid && grid->model()) {
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                if (grid->isColumnHidden(column))
                    continue;
                const QString header = grid->model()->headerData(column, Qt::Horizontal).toString();
                // The header section's hint is the width its caption needs.
                if (grid->columnWidth(column) < grid->horizontalHeader()->sectionSizeHint(column))
                    faults << QStringLiteral("%1 cuts the header \"%2\"").arg(name, header);
                // The cast reaches the public sizeHintForColumn of QAbstractItemView, which gives
                // the width the column's values need.
                if (grid->columnWidth(column) < static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(column))
                    faults << QStringLiteral("%1 cuts the values of \"%2\"").arg(name, header);
            }
        }
    }
    return faults;
}

// WCAG's contrast of two colours: 1 (none) to 21 (black on white).
double contrast(const QColor& a, const QColor& b)
{
    // Relative luminance: each channel is linearised, then weighted by how bright red, green and
    // blue look.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](int value) {
            const double v = value / 255.0;
            // A channel at or below 0.03928 is scaled linearly; above it, the power curve applies.
            // For example, 128 gives v ≈ 0.502 and a linear value ≈ 0.216.
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    double lighter = luminance(a), darker = luminance(b);
    // Ordering the two luminances makes the ratio independent of argument order and never below 1.
    if (lighter < darker)
        std::swap(lighter, darker);
    // White (1.0) on black (0.0) gives 1.05 / 0.05 = 21; two equal colours give 1.
    return (lighter + 0.05) / (darker + 0.05);
}

// How far the text drawn in `area` stands out: the commonest colour there is the ground, the
// pixel that differs most from it the ink.
double inkContrast(const QImage& picture, const QRect& area)
{
    // Clipped to the picture, so only real pixels are read. An empty intersection leaves the
    // counts empty, and the result is 1.
    const QRect inside = area & picture.rect();
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xff000000u];
    }
    // The ground is the most frequent colour. On a tie, the colour the hash visits first wins.
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    // Starting at 1, the lowest possible contrast, means a uniform area yields 1.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(QColor(it.key()), QColor(ground)));
    return best;
}

// Text that a user must read and that stands out less than WCAG's floors from what it is drawn
// on (3:1 for captions, which are large or bold, 4.5:1 for the text in a box), as painted: labels, buttons and boxes, an empty box with a
// sample written into it.
QStringList contrastFaults(QWidget* window)
{
    constexpr double Floor = 3.0;
    constexpr double BoxFloor = 4.5; // what a user types and reads back is normal text
    // Written into empty boxes so that the box's text colour appears in the grab.
    const QString sample = QStringLiteral("Wg");
    QList<QLineEdit*> filled;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        // Only shown, empty boxes of this window are filled. A combo box's or spin box's own line
        // edit is skipped, because those are measured through their owner below.
        if (box->window() == window && box->isVisibleTo(window) && box->text().isEmpty()
            && !belongsToACompositeControl(box)) {
            // Signals are blocked, so the program's slots never see the sample text arrive or
            // leave.
            const QSignalBlocker quiet(box);
            box->setText(sample);
            filled << box;
        }
    }
    // One grab of the whole window in device pixels, converted to 32-bit RGB so that pixel() reads
    // every point the same way.
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The samples are removed before any measuring, so the window is left with the text it had,
    // whatever the outcome.
    for (QLineEdit* box : std::as_const(filled)) {
        const QSignalBlocker quiet(box);
        box->clear();
    }
    QStringList faults;
    const qreal ratio = picture.devicePixelRatio();
    // Turns a widget-local rectangle into grab pixels: it is shifted by the widget's place in the
    // window, then scaled by the device pixel ratio. At ratio 2, a 10x10 area at window point 5,5
    // reads 20x20 pixels starting at 10,10.
    const auto at = [window, ratio](const QWidget* widget, QRect area) {
        area.translate(widget->mapTo(window, QPoint(0, 0)));
        return QRect((area.topLeft() * ratio), (area.size() * ratio));
    };
    const auto tell = [&faults](const QWidget* widget, const QString& text, double shown) {
        // The ratio is printed with one decimal, so 2.37 shows as 2.4.
        faults << QStringLiteral("%1 shows \"%2\" at %3:1").arg(widget->objectName(), text).arg(shown, 0, 'f', 1);
    };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !widget->isVisibleTo(window) || belongsToACompositeControl(widget))
            continue;
        // A disabled caption is meant to be faint; a disabled box still shows what it holds.
        const bool caption = qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget);
        if (caption && !widget->isEnabled())
            continue;
        // Labels are measured over their contentsRect, which leaves out frame and margins, so the
        // area holds mostly ground and text.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().trimmed().isEmpty()
            && label->pixmap().isNull()) {
            if (const double shown = inkContrast(picture, at(label, label->contentsRect())); shown < Floor)
                tell(label, label->text(), shown);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !qobject_cast<QToolButton*>(button)
                   && !button->text().trimmed().isEmpty()) {
            QRect area = button->rect();
            const QFontMetrics metrics = button->fontMetrics();
            // For check boxes and radio buttons, the caption area starts two pixels past the
            // indicator's width and runs to the right edge.
            if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
                area.setLeft(button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) + 2);
            else
                area = QRect(QPoint(0, 0), QSize(metrics.horizontalAdvance(button->text()), metrics.height()))
                           .translated(area.center() - QPoint(metrics.horizontalAdvance(button->text()) / 2,
                                                              metrics.height() / 2));
            // Intersected with the button, so a caption wider than the button never reads a
            // neighbour's pixels.
            if (const double shown = inkContrast(picture, at(button, area & button->rect())); shown < Floor)
                tell(button, button->text(), shown);
        } else if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)
                   || qobject_cast<QComboBox*>(widget)) {
            // Where the text stands: inside the frame, short of a box's arrow.
            auto* edit = qobject_cast<QLineEdit*>(widget);
            // Combo and spin boxes lose a square the height of the box from the right, where the
            // arrow is drawn; a line edit loses only 4 pixels.
            const int arrow = edit ? 4 : widget->height();
            // A filled box is measured against the sample. Otherwise the measure uses the box's
            // own text, the combo box's current item or the spin box's text.
            const QString text = edit ? (filled.contains(edit) ? sample : edit->text())
                : qobject_cast<QComboBox*>(widget) ? static_cast<QComboBox*>(widget)->currentText()
                                                   : static_cast<QAbstractSpinBox*>(widget)->text();
            // An empty combo box or spin box has nothing to measure.
            if (text.isEmpty())
                continue;
            // Combo boxes are taken as left-aligned and vertically centred; line edits and spin
            // boxes use their own alignment.
            const Qt::Alignment alignment = edit ? edit->alignment()
                : qobject_cast<QAbstractSpinBox*>(widget) ? static_cast<QAbstractSpinBox*>(widget)->alignment()
                                                          : Qt::AlignLeft | Qt::AlignVCenter;
            const QFontMetrics metrics = widget->fontMetrics();
            // alignedRect places a text-sized rectangle inside the inset area according to the
            // alignment and the layout direction. The result is then clipped to a 3-pixel inset so
            // that frame lines stay out of the count.
            const QRect area = QStyle::alignedRect(widget->layoutDirection(), alignment,
                                                   QSize(metrics.horizontalAdvance(text), metrics.height()),
                                                   widget->rect().adjusted(4, 3, -arrow, -3))
                & widget->rect().adjusted(3, 3, -3, -3);
            // If the arrow's square leaves no room, the area is invalid and its measure is not
            // reported.
            if (const double shown = inkContrast(picture, at(widget, area)); area.isValid() && shown < BoxFloor)
                tell(widget, text, shown);
        }
    }
    return faults;
}

// A label whose text is taller than its box, which a larger font makes run into the next line.
QStringList heightFaults(QWidget* window)
{
    QStringList faults;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->window() != window || !label->isVisibleTo(window) || label->text().trimmed().isEmpty()
            || !label->pixmap().isNull() || belongsToACompositeControl(label))
            continue;
        // The font height is compared with the content height, with one pixel of slack. A 20-pixel
        // font in a label 18 high is reported; in one 19 high it is not.
        if (label->fontMetrics().height() > label->contentsRect().height() + 1)
            faults << QStringLiteral("%1 cuts the height of \"%2\"").arg(label->objectName(), label->text());
    }
    return faults;
}

// A desktop's dark palette, as Fusion's dark schemes give it.
QPalette darkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230), faint(160, 160, 160);
    // Window and Button share one grey, so buttons sit level with the form, and Base is darker so
    // that boxes stand out.
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, faint);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Light, QColor(80, 80, 80));
    dark.setColor(QPalette::Midlight, QColor(66, 66, 66));
    dark.setColor(QPalette::Mid, QColor(45, 45, 45));
    dark.setColor(QPalette::Dark, QColor(25, 25, 25));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    // Disabled text in every text role becomes the faint grey. contrastFaults skips disabled
    // captions but still measures disabled boxes against the 4.5 floor.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, faint);
    return dark;
}

void screenshot(QWidget* window, const QString& name)
{
    // Without the variable, nothing is written.
    const QString folder = qEnvironmentVariable("KESTRELOG_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    // mkpath also succeeds when the folder already exists.
    QDir().mkpath(folder);
    // Saved as the name plus .png, replacing any picture of the same name. The result of the save
    // is not checked.
    window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Seeds one row in each of two log tables and one in the reference table, so the grids have values
// and headers whose widths layoutFaults can compare.
void addLogRows()
{
    // If an insert fails, QVERIFY records the failure and returns from this helper, so the inserts
    // after it are skipped.
    QVERIFY(LogsConnection().execute(
        "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, manager, qsls, qslr, id_zol, "
        "nome, indirizzo, credito, worked) VALUES ('IK2ABC/P', '2026-01-02 10:30:00', '160', 'PSK31', '599', "
        "'599', 'IZ2MGR', 'N', 'Y', 'LB0001', 'Abbazia di Santa Maria di Morimondo', 'Morimondo [MI]', 'N', '')"));
    QVERIFY(LogsConnection().execute(
        "INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr, nome, "
        "indirizzo) VALUES ('LB0001', 'IK2XYZ', 'DL1ABC/P', '2026-01-02 10:30:00', '160', 'PSK31', '599', '599', "
        "'N', 'N', 'Hans', 'Berlin')"));
    // The doubled single quote inside the SQL literal is an escaped quote.
    QVERIFY(ReferencesConnection().execute(
        "INSERT INTO tabellaabbazie (id_zol, nome, secolo, localita, comune, provincia, wais) VALUES ('AE0001', "
        "'Abbazia di San Benedetto in Valle d''Aosta', 'XII', 'Saint-Vincent', 'Saint-Vincent', 'AO', 'w')"));
}

} // namespace

void TestWindowLayout::initTestCase()
{
    // The main toolbar opens the windows, and the layers below tell their texts, as the program's do.
    RegisterWindowOpeners();
    // mkpath creates every level of the DataFiles folder that does not exist yet.
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
    // The rows below go into these freshly built databases and are shared by every test.
    QVERIFY(freshProgramDatabases());
    addLogRows();
    // A profile row, so the main window loads without asking for one. mainWindowBeforeAProfile
    // deletes it and puts it back.
    QVERIFY(LogsConnection().execute("INSERT INTO tabellauser (call_om, tipo, nome) VALUES ('IK2ABC/P', 'OM', 'Mario')"));
    // Set once for the whole run; the tests that trigger main->button(10) rely on it being set
    // here.
    AppState::ManagerMode() = true;
}

void TestWindowLayout::cleanup()
{
    // closeAll closes the registered windows. The main window is deleted outright, so the next
    // test's instance<FrmMain>() does not reuse this one.
    WindowRegistry::closeAll();
    delete WindowRegistry::existing<FrmMain>();
    // QTRY_VERIFY keeps the event loop turning until the hunter log has left the registry, or
    // fails on timeout.
    QTRY_VERIFY(!WindowRegistry::existing<FormHunter>());
    // The prompts are released last, after every window that could still ask a question is gone.
    m_prompts.reset();
}

void TestWindowLayout::mainWindowBeforeAProfile_data()
{
    QTest::addColumn<int>("language");
    for (const auto& [name, base] : Languages)
        QTest::newRow(name) << base;
}

// At first start the profile editor opens over a main window that must already show all its
// buttons, disabled as they are.
void TestWindowLayout::mainWindowBeforeAProfile()
{
    QFETCH(int, language);
    // The language is set before any window is built, so every text is created in it.
    SetLanguageBase(language);
    // Removing the saved main-window placement makes load() fall back to the first-start
    // placement.
    for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
        SettingsStore::remove(QStringLiteral("Kestrelog"), QStringLiteral("Settings"), QString::fromLatin1(key));
    // If the log connection is not open, fresh databases are made so that the DELETE below has a
    // table to act on.
    QVERIFY(LogsConnection().isOpen() || freshProgramDatabases());
    // With no profile row, load() brings up the profile editor.
    QVERIFY(LogsConnection().execute("DELETE FROM tabellauser"));
    m_prompts = std::make_unique<ScriptedPrompts>();
    QStringList faults;
    bool seen = false;
    auto* main = &WindowRegistry::instance<FrmMain>();
    // A zero-delay timer runs at the next pass of the event loop, which load() reaches while the
    // profile editor is up. load() stays inside until the editor is answered, so the main window
    // is measured from here and the editor is then rejected to let load() continue.
    QTimer::singleShot(0, main, [&] {
        // A failing QTRY_VERIFY returns only from this lambda. seen then stays false, and the
        // QVERIFY after load() reports it.
        QTRY_VERIFY(WindowRegistry::existing<FormUser>() && WindowRegistry::existing<FormUser>()->isVisible());
        seen = true;
        screenshot(main, QStringLiteral("main-no-profile-%1").arg(language));
        for (const QString& fault : layoutFaults(main))
            faults << QStringLiteral("main: ") + fault;
        WindowRegistry::existing<FormUser>()->reject();
    });
    QVERIFY(main->load());
    QVERIFY(seen);
    // The profile row is put back for the tests that follow.
    QVERIFY(LogsConnection().execute("INSERT INTO tabellauser (call_om, tipo, nome) VALUES ('IK2ABC/P', 'OM', 'Mario')"));
    // Every fault is listed before the single verdict, so one run shows all broken windows in a
    // language at once.
    for (const QString& fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

void TestWindowLayout::windowsShowTheirControls_data()
{
    QTest::addColumn<int>("language");
    for (const auto& [name, base] : Languages)
        QTest::newRow(name) << base;
}

void TestWindowLayout::windowsShowTheirControls()
{
    QFETCH(int, language);
    SetLanguageBase(language);
    // Each language at first start: no window has a size of an earlier run.
    for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight", "HunterLogWidth", "HunterLogHeight",
                            "ActivationLogWidth", "ActivationLogHeight", "ReferenceListWidth", "ReferenceListHeight",
                            "SwlLogWidth", "SwlLogHeight"})
        SettingsStore::remove(QStringLiteral("Kestrelog"), QStringLiteral("Settings"), QString::fromLatin1(key));
    m_prompts = std::make_unique<ScriptedPrompts>();
    // The language base number tags each screenshot, so the five rows do not overwrite one
    // another's pictures.
    const QString tag = QString::number(language);
    QStringList faults;
    const auto check = [&faults, &tag](QWidget* window, const QString& name) {
        screenshot(window, name + QLatin1Char('-') + tag);
        for (const QString& fault : layoutFaults(window))
            faults << name + QStringLiteral(": ") + fault;
    };

    auto* main = &WindowRegistry::instance<FrmMain>();
    QVERIFY(main->load());
    // The window is first waited on until exposed, then until widened. The toolbar checks mean
    // something only at the final width.
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QVERIFY(widenedForItsToolbar(main));
    check(main, QStringLiteral("main"));
    // The run expects a screen with 1600 available pixels across. On any other screen, the test
    // stops here rather than measure against another width.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().width(), 1600);
    QVERIFY(main->width() <= 1600);

    auto& references = WindowRegistry::show<FormAbbazie>();
    // QTRY_VERIFY waits until CmdS turns enabled before the reference list is measured.
    QTRY_VERIFY(references.findChild<QPushButton*>("CmdS")->isEnabled());
    check(&references, QStringLiteral("references"));
    // Every column of the list at first sight, with no scrolling.
    if (auto* grid = references.findChild<QTableView*>("DataGrid1"); grid->horizontalScrollBar()->maximum() > 0)
        faults << QStringLiteral("references: DataGrid1 needs scrolling to show its columns");

    auto& hunter = WindowRegistry::show<FormHunter>();
    // The hunter log is measured only once its RSHunter is set.
    QTRY_VERIFY(hunter.RSHunter != nullptr);
    check(&hunter, QStringLiteral("hunter"));
    // Switching to the second tab and checking again is needed because layoutFaults checks only
    // the current page of a tab widget.
    hunter.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    check(&hunter, QStringLiteral("hunter-scores"));

    auto& listener = WindowRegistry::show<FormSwl>();
    QTRY_VERIFY(listener.RSSWL != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(&listener));
    check(&listener, QStringLiteral("swl"));
    // A pressed toolbar button keeps its caption readable: not white on a light panel.
    if (auto* toolbar = listener.findChild<QToolBar*>("Toolbar1")) {
        // Only the first action's button is tested. setDown paints it pressed without a click, so
        // no command runs.
        auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(toolbar->actions().first()));
        button->setDown(true);
        const QImage pressed = button->grab().toImage();
        button->setDown(false);
        qint64 light = 0;
        // Counts pixels whose grey level is above 200. More than half of the grab, for example 700
        // of 1200 pixels in a 40x30 grab, makes the pressed button a light box.
        for (int y = 0; y < pressed.height(); ++y) {
            for (int x = 0; x < pressed.width(); ++x)
                light += qGray(pressed.pixel(x, y)) > 200;
        }
        if (light * 2 > qint64(pressed.width()) * pressed.height())
            faults << QStringLiteral("swl: the pressed toolbar button \"%1\" is a light box").arg(button->text());
    }
    listener.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    check(&listener, QStringLiteral("swl-scores"));

    auto& queue = WindowRegistry::show<FormQslBuffer>();
    QVERIFY(QTest::qWaitForWindowExposed(&queue));
    check(&queue, QStringLiteral("qsl-queue"));

    // The activation log opens for whatever activation CurrentActivation() holds, so that value is
    // filled before ShowCurrentActivation reads it.
    ClassAB activation;
    activation.CALL_OM = QStringLiteral("IK2XYZ");
    activation.REF = QStringLiteral("LB0001");
    activation.ABBAZIA = QStringLiteral("Abbazia di Santa Maria di Morimondo");
    activation.LUOGO = QStringLiteral("Morimondo");
    activation.CITTA = QStringLiteral("Morimondo");
    activation.LOG = QStringLiteral("IK2XYZ_LB0001");
    CurrentActivation() = activation;
    FormAttivatore::ShowCurrentActivation();
    auto* log = WindowRegistry::existing<FormAttivatore>();
    // If no activation log is registered, log is null and && stops before logQuery() is called.
    QVERIFY(log && log->logQuery());
    check(log, QStringLiteral("activation"));

    // Dialogs owned by this stack frame with the main window as their parent. They are destroyed
    // when the function returns, before cleanup runs.
    FormExp chooser(main);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    check(&chooser, QStringLiteral("chooser"));

    FormModificaqso editor(main);
    editor.qso.callsign = QStringLiteral("DL1ABC/P");
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    check(&editor, QStringLiteral("editor"));

    // Last: it closes the windows over the databases.
    FormDBasa upkeep(main);
    upkeep.show();
    QVERIFY(QTest::qWaitForWindowExposed(&upkeep));
    check(&upkeep, QStringLiteral("upkeep"));
    // The reference count on one line with its caption.
    if (auto* count = upkeep.findChild<QLabel*>("LabelConn");
        count->fontMetrics().horizontalAdvance(count->text()) > count->contentsRect().width())
        faults << QStringLiteral("upkeep: LabelConn wraps \"%1\"").arg(count->text());

    for (const QString& fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

void TestWindowLayout::managerStartAfterANarrowRun_data()
{
    QTest::addColumn<int>("language");
    for (const auto& [name, base] : Languages)
        QTest::newRow(name) << base;
}

// A run without -M saved a main window just wide enough for nine buttons; started with -M, the
// tenth shows too, and the award manager opens with its check toolbar whole.
void TestWindowLayout::managerStartAfterANarrowRun()
{
    QFETCH(int, language);
    SetLanguageBase(language);
    // Saved placement is stored in twips. The pixel values below are converted at the screen's
    // logical DPI so that they come back as the same pixels.
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    const auto twips = [dpi](int pixels) { return QString::number(StartUp::PixelsToTwips(pixels, dpi)); };
    // With no saved placement, the manager opens at its first-start placement.
    for (const char* key : {"ManagerLeft", "ManagerTop", "ManagerWidth", "ManagerHeight"})
        SettingsStore::remove(QStringLiteral("Kestrelog"), QStringLiteral("Settings"), QString::fromLatin1(key));
    // A main window saved at 40,40 and 600x500 pixels stands in for the narrow earlier run.
    const std::pair<const char*, QString> narrow[] = {
        {"MainLeft", twips(40)}, {"MainTop", twips(40)}, {"MainWidth", twips(600)}, {"MainHeight", twips(500)}};
    for (const auto& [key, value] : narrow)
        QVERIFY(SettingsStore::set(QStringLiteral("Kestrelog"), QStringLiteral("Settings"), QString::fromLatin1(key), value).ok());
    m_prompts = std::make_unique<ScriptedPrompts>();
    const QString tag = QString::number(language);

    auto* main = &WindowRegistry::instance<FrmMain>();
    QVERIFY(main->load());
    QVERIFY(QTest::qWaitForWindowExposed(main));
    screenshot(main, QStringLiteral("main-M-") + tag);
    // The tenth button must be visible right after load(), before the widening is even waited for.
    QVERIFY(main->button(10)->isVisible());
    QVERIFY(widenedForItsToolbar(main));
    // Widened for the tenth button, the window stays where the last run left it.
    QTRY_COMPARE(main->geometry().topLeft(), QPoint(40, 40));
    QStringList faults;
    for (const QString& fault : toolbarFaults(main))
        faults << QStringLiteral("main: ") + fault;

    // trigger() runs the action as a click would. The manager is looked up in the registry right
    // after.
    main->button(10)->trigger();
    auto* manager = WindowRegistry::existing<FormManager>();
    QVERIFY(manager);
    QVERIFY(QTest::qWaitForWindowExposed(manager));
    // The second page holds the check toolbar that is inspected below and later shrunk.
    manager->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    screenshot(manager, QStringLiteral("manager-check-") + tag);
    for (const QString& fault : toolbarFaults(manager))
        faults << QStringLiteral("manager: ") + fault;
    for (const QString& fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));

    // Shrunk by hand, the check toolbar lists what it cannot show under its arrow, and that menu
    // opens inside the window.
    auto* toolbar = manager->findChild<QToolBar*>("Toolbar2");
    // Half the toolbar's width hint, so some of its buttons cannot fit in any language.
    manager->resize(toolbar->sizeHint().width() / 2, manager->height());
    QTRY_VERIFY(toolbar->findChild<QToolButton*>("qt_toolbar_ext_button")->isVisible());
    auto* arrow = toolbar->findChild<QToolButton*>("qt_toolbar_ext_button");
    QRect menuAt;
    // The menu runs its own event loop: it is measured and closed from within.
    QTimer::singleShot(200, manager, [&] {
        if (auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menuAt = shown->geometry();
            screenshot(shown, QStringLiteral("manager-overflow-") + tag);
            shown->close();
        }
    });
    // The click opens the menu, whose own loop returns once the timer has closed it.
    QTest::mouseClick(arrow, Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(menuAt.isValid());
    // The window's inside in global coordinates, the same space as the menu's geometry.
    const QRect inside(manager->mapToGlobal(QPoint(0, 0)), manager->size());
    // Only the horizontal extent is compared; the vertical one is not.
    QVERIFY2(menuAt.right() <= inside.right() && menuAt.left() >= inside.left(),
             qPrintable(QStringLiteral("menu at %1..%2, window %3..%4")
                            .arg(menuAt.left()).arg(menuAt.right()).arg(inside.left()).arg(inside.right())));
}

// The cluster, the QSL queue, the rules viewer and the award manager come back, in the next
// run, where and as large as the user left them.
void TestWindowLayout::windowsComeBackAsLeft()
{
    SetLanguageBase(LanguageBaseEnglish);
    // Builds keys such as ClusterLeft and ManagerHeight. All sixteen are removed, so the first
    // opening of each window uses its defaults.
    for (const char* name : {"Cluster", "QslQueue", "Rules", "Manager"}) {
        for (const char* measure : {"Left", "Top", "Width", "Height"})
            SettingsStore::remove(QStringLiteral("Kestrelog"), QStringLiteral("Settings"),
                                  QString::fromLatin1(name) + QString::fromLatin1(measure));
    }
    m_prompts = std::make_unique<ScriptedPrompts>();
    auto* main = &WindowRegistry::instance<FrmMain>();
    QVERIFY(main->load());
    struct Case {
        const char* name;
        int button;
        // Gives the registered window of the case's type, or null.
        QWidget* (*existing)();
        void (*forget)(); // the run ends: the next one makes the window anew
        // The QSL queue is only moved; its size is kept.
        bool sizable;
    };
    // Button numbers on the main window: 9 opens the cluster, 8 the QSL queue, 5 the rules and 10
    // the manager.
    const Case cases[] = {
        {"cluster", 9, [] { return static_cast<QWidget*>(WindowRegistry::existing<FormPacket>()); },
         [] { delete WindowRegistry::existing<FormPacket>(); }, true},
        {"QSL queue", 8, [] { return static_cast<QWidget*>(WindowRegistry::existing<FormQslBuffer>()); },
         [] { delete WindowRegistry::existing<FormQslBuffer>(); }, false},
        {"rules", 5, [] { return static_cast<QWidget*>(WindowRegistry::existing<FormRules>()); },
         [] { delete WindowRegistry::existing<FormRules>(); }, true},
        {"manager", 10, [] { return static_cast<QWidget*>(WindowRegistry::existing<FormManager>()); },
         [] { delete WindowRegistry::existing<FormManager>(); }, true},
    };
    for (const Case& c : cases) {
        main->button(c.button)->trigger();
        QWidget* window = c.existing();
        QVERIFY2(window, c.name);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect opened(window->pos(), window->size());
        // Moved 37 left and 23 down, and shrunk by 41x29 when sizable. A window opened at 300,200
        // at 800x600 is left at 263,223 at 759x571.
        const QPoint place = opened.topLeft() + QPoint(-37, 23);
        const QSize size = c.sizable ? opened.size() - QSize(41, 29) : opened.size();
        window->resize(size);
        window->move(place);
        // QTRY waits, because on an X server the new size and place land only once the server
        // confirms them.
        QTRY_COMPARE(window->size(), size);
        QTRY_COMPARE(window->pos(), place);
        window->close();
        // Either outcome of close() is accepted: the window may be gone from the registry or only
        // hidden.
        QTRY_VERIFY(!c.existing() || !c.existing()->isVisible());
        // Deleting the window, as ending the run would, makes the next trigger build it anew from
        // the saved settings.
        c.forget();
        QTRY_VERIFY(!c.existing());

        main->button(c.button)->trigger();
        window = c.existing();
        QVERIFY2(window, c.name);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY2(window->pos() == place && window->size() == size,
                 qPrintable(QStringLiteral("%1 came back at %2,%3 %4x%5, left at %6,%7 %8x%9")
                                .arg(QLatin1String(c.name)).arg(window->x()).arg(window->y())
                                .arg(window->width()).arg(window->height()).arg(place.x()).arg(place.y())
                                .arg(size.width()).arg(size.height())));
        window->close();
    }
}

// The cluster window comes back where it was left, its inside at the same place, however often
// it is opened: a frame counted in one way and placed in the other lifts it by a title bar each
// time.
void TestWindowLayout::clusterComesBackAfterThreeOpenings()
{
    SetLanguageBase(LanguageBaseEnglish);
    for (const char* measure : {"Left", "Top", "Width", "Height"})
        SettingsStore::remove(QStringLiteral("Kestrelog"), QStringLiteral("Settings"),
                              QStringLiteral("Cluster") + QString::fromLatin1(measure));
    m_prompts = std::make_unique<ScriptedPrompts>();
    auto* main = &WindowRegistry::instance<FrmMain>();
    QVERIFY(main->load());
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    main->button(9)->trigger();
    auto* cluster = WindowRegistry::existing<FormPacket>();
    QVERIFY(cluster);
    QVERIFY(QTest::qWaitForWindowExposed(cluster));
    // A place at 210,180 and a size 30x20 smaller than the opened one, set as geometry, which is
    // the inside of the window without its frame.
    const QRect left(QPoint(210, 180), cluster->size() - QSize(30, 20));
    cluster->setGeometry(left);
    QTRY_COMPARE(cluster->geometry(), left);
    for (int opening = 1; opening <= 3; ++opening) {
        cluster->close();
        QTRY_VERIFY(!cluster->isVisible());
        // Every closing must store the inside's top, converted to twips. A frame counted once into
        // the value would show here as a larger top.
        QCOMPARE(SettingsStore::get(QStringLiteral("Kestrelog"), QStringLiteral("Settings"), QStringLiteral("ClusterTop")),
                 QString::number(StartUp::PixelsToTwips(left.y(), dpi)));
        // The next run makes the window anew.
        delete WindowRegistry::existing<FormPacket>();
        QTRY_VERIFY(!WindowRegistry::existing<FormPacket>());
        main->button(9)->trigger();
        cluster = WindowRegistry::existing<FormPacket>();
        QVERIFY(cluster);
        QVERIFY(QTest::qWaitForWindowExposed(cluster));
        // Each of the three reopenings must land on exactly the same geometry.
        QTRY_VERIFY2(cluster->geometry() == left,
                     qPrintable(QStringLiteral("opening %1: at %2,%3 %4x%5").arg(opening).arg(cluster->geometry().x())
                                    .arg(cluster->geometry().y()).arg(cluster->width()).arg(cluster->height())));
    }
    cluster->close();
}

void TestWindowLayout::managerInFrontAfterItsQuestion_data()
{
    QTest::addColumn<int>("language");
    for (const auto& [name, base] : Languages)
        QTest::newRow(name) << base;
}

// The manager's first question is asked over the main window; once it is answered, the manager
// stands in front and has the focus.
void TestWindowLayout::managerInFrontAfterItsQuestion()
{
    QFETCH(int, language);
    SetLanguageBase(language);
    // Emptied and given one activated row before the manager opens; the table is emptied again at
    // the end.
    QVERIFY(LogsConnection().execute("DELETE FROM tabellaattivazioni"));
    QVERIFY(LogsConnection().execute("INSERT INTO tabellaattivazioni (id_zol, nome, comune, attivatore, residente, "
                                     "data, attivata) VALUES ('LB0001', 'Abbazia di Morimondo', 'Morimondo', "
                                     "'IK2XYZ', 'N', '2026-01-02 00:00:00', 'Y')"));
    auto prompts = std::make_unique<BoxOverMainPrompts>();
    // The manager's question is answered No.
    prompts->answer(Prompts::Answer::No);
    auto* main = &WindowRegistry::instance<FrmMain>();
    QVERIFY(main->load());
    // Without a window manager (Xvfb) a window shown is not active until asked to be.
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    main->button(10)->trigger();
    auto* manager = WindowRegistry::existing<FormManager>();
    QVERIFY(manager);
    // Exactly one question is expected. QTRY waits, because the manager may ask only after it
    // opens.
    QTRY_COMPARE(prompts->asked().size(), 1);
    // The same text is expected in all five language rows.
    QCOMPARE(prompts->last().text, QStringLiteral("Controllare le referenze nel database?"));
    QVERIFY(prompts->mainWasActive);
    // The failure message names the active window, or "none" when no window has the focus.
    QTRY_VERIFY2(QApplication::activeWindow() == manager,
                 qPrintable(QStringLiteral("active: %1").arg(QApplication::activeWindow()
                                                                  ? QApplication::activeWindow()->objectName()
                                                                  : QStringLiteral("none"))));
    manager->close();
    QVERIFY(LogsConnection().execute("DELETE FROM tabellaattivazioni"));
}

void TestWindowLayout::logWindowsKeepTheirEntryLine_data()
{
    QTest::addColumn<QString>("log");
    QTest::newRow("hunter") << "hunter";
    QTest::newRow("listener") << "swl";
    QTest::newRow("activation") << "activation";
}

// Shrunk by hand as far as the window lets itself be, a log window keeps its whole entry line,
// Save included, in sight, and opens again at a size that shows it.
void TestWindowLayout::logWindowsKeepTheirEntryLine()
{
    QFETCH(QString, log);
    SetLanguageBase(LanguageBaseEnglish);
    m_prompts = std::make_unique<ScriptedPrompts>();
    auto* main = &WindowRegistry::instance<FrmMain>();
    QVERIFY(main->load());
    // Opens the window named by the row; anything other than hunter or swl opens the activation
    // log for a fixed activation.
    const auto open = [&log]() -> QWidget* {
        if (log == QLatin1String("hunter"))
            return &WindowRegistry::show<FormHunter>();
        if (log == QLatin1String("swl"))
            return &WindowRegistry::show<FormSwl>();
        ClassAB activation;
        activation.CALL_OM = QStringLiteral("IK2XYZ");
        activation.REF = QStringLiteral("LB0001");
        activation.ABBAZIA = QStringLiteral("Abbazia di Santa Maria di Morimondo");
        activation.LUOGO = QStringLiteral("Morimondo");
        activation.CITTA = QStringLiteral("Morimondo");
        activation.LOG = QStringLiteral("IK2XYZ_LB0001");
        CurrentActivation() = activation;
        FormAttivatore::ShowCurrentActivation();
        return WindowRegistry::existing<FormAttivatore>();
    };
    // What must stay in sight: the boxes and buttons beside and above Save in its frame or page.
    const auto entryFaults = [](QWidget* window) {
        QStringList faults;
        // Each of the three log windows must hold a widget named CmdSave.
        const QWidget* save = window->findChild<QWidget*>("CmdSave");
        QList<const QWidget*> controls;
        // Takes the direct children of Save's parent that start above Save's bottom edge, plus
        // everything inside them. Children that start lower are not required to stay in sight.
        for (const QWidget* part : save->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (part->y() >= save->geometry().bottom())
                continue;
            controls << part;
            for (const QWidget* inner : part->findChildren<QWidget*>())
                controls << inner;
        }
        for (const QWidget* control : std::as_const(controls)) {
            if (!control->isVisibleTo(window) || !isEntryControl(control) || belongsToACompositeControl(control))
                continue;
            if (!window->rect().contains(QRect(control->mapTo(window, QPoint(0, 0)), control->size())))
                faults << QStringLiteral("%1 lies outside the window").arg(control->objectName());
        }
        return faults;
    };

    QWidget* window = open();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A size below what the windows allow. The QTRY waits until the window's minimum wins and it
    // is larger in both directions.
    window->resize(200, 120);
    QTRY_VERIFY(window->width() > 200 && window->height() > 120);
    screenshot(window, QStringLiteral("shrunk-") + log);
    QStringList faults = entryFaults(window);
    // The minimum size the window accepted; the reopened window must come back at exactly this
    // size.
    const QSize shrunk = window->size();
    window->close();
    QTRY_VERIFY(!window->isVisible());

    window = open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Reopening at the shrunk size shows that size was saved, so the entry-line check is repeated
    // at the smallest size a user can leave.
    QCOMPARE(window->size(), shrunk);
    for (const QString& fault : entryFaults(window))
        faults << QStringLiteral("reopened: ") + fault;
    for (const QString& fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

void TestWindowLayout::failureMessagesInTheLanguage_data()
{
    QTest::addColumn<int>("language");
    for (const auto& [name, base] : Languages)
        QTest::newRow(name) << base;
}

// The failures a user meets most, told in the language on every line: a restore from a folder
// without a log, a reference rebuild from a file that is no workbook, a log database that does
// not open at start-up.
void TestWindowLayout::failureMessagesInTheLanguage()
{
    QFETCH(int, language);
    SetLanguageBase(language);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    m_prompts = std::make_unique<ScriptedPrompts>();
    QStringList faults;
    // Reads the last question and then clears the list, so each case sees only its own message. A
    // case that asked nothing is reported as a fault.
    const auto check = [&](const QString& path, const QString& expected) {
        if (m_prompts->asked().isEmpty()) {
            faults << path + QStringLiteral(": nothing was said");
            return;
        }
        const QString said = m_prompts->last().text;
        if (!said.contains(expected))
            faults << QStringLiteral("%1: \"%2\" lacks \"%3\"").arg(path, said, expected);
        for (const QString& line : linesNotInTheLanguage(said, language))
            faults << QStringLiteral("%1: not in the language: %2").arg(path, line);
        m_prompts->clear();
    };

    auto* main = &WindowRegistry::instance<FrmMain>();
    QVERIFY(main->load());
    {
        // The backup folder is the empty scratch folder, so the restore finds no log to restore.
        AppState::BackupFolder() = scratch.path();
        FormDBasa upkeep(main);
        upkeep.show();
        QVERIFY(QTest::qWaitForWindowExposed(&upkeep));
        // Optrestore selects the restore, and Command1 carries it out.
        upkeep.findChild<QRadioButton*>("Optrestore")->click();
        upkeep.findChild<QPushButton*>("Command1")->click();
        // The expected text is looked up through the DatabaseUpkeep translation context, so it
        // follows the row's language.
        check(QStringLiteral("restore"), QCoreApplication::translate("DatabaseUpkeep", "The folder %1 holds no zoldb.mdb.").arg(scratch.path()));
    }

    // A plain text file with a workbook's name and extension, so the reader has to reject it by
    // its content.
    const QString notAWorkbook = scratch.filePath(QStringLiteral("ZOL.xls"));
    {
        QFile file(notAWorkbook);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Abbazia di Morimondo;LB0001\n");
    }
    main->button(10)->trigger();
    auto* manager = WindowRegistry::existing<FormManager>();
    QVERIFY(manager);
    QVERIFY(QTest::qWaitForWindowExposed(manager));
    manager->UpdateAbbeysFromExcel(notAWorkbook);
    check(QStringLiteral("reference rebuild"), QCoreApplication::translate("WorkbookReader", "The file %1 is not a workbook.").arg(notAWorkbook));
    manager->close();
    // Every window, the main one included, is gone before the log database is swapped.
    WindowRegistry::closeAll();
    delete main;

    // A log database that is no database: the start-up ends, saying why.
    LogsConnection().close();
    ReferencesConnection().close();
    const QString logs = LogsDatabasePath();
    const QString kept = scratch.filePath(QStringLiteral("zoldb.mdb"));
    // The real log is set aside. It is put back before the outcome is verified, so a failed
    // start-up check does not leave later tests with the garbage file.
    QVERIFY(QFile::rename(logs, kept));
    {
        QFile file(logs);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 8192 bytes of 'x': a file that exists but is no database.
        file.write(QByteArray(8192, 'x'));
    }
    main = &WindowRegistry::instance<FrmMain>();
    const bool started = main->load();
    QVERIFY(QFile::remove(logs));
    QVERIFY(QFile::rename(kept, logs));
    QVERIFY(!started);
    // The path is written with native separators, as the expected message gives it.
    check(QStringLiteral("start-up"), QCoreApplication::translate("Database", "Cannot open the database \"%1\".").arg(QDir::toNativeSeparators(logs)));

    for (const QString& fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

void TestWindowLayout::windowsUnderADarkPaletteAndALargerFont_data()
{
    QTest::addColumn<int>("language");
    for (const auto& [name, base] : Languages)
        QTest::newRow(name) << base;
}

// A desktop with a dark palette and a larger default font (a third larger than Qt's own): every
// window still shows its controls whole, its texts readable on what they stand on and uncut,
// and fits a 1024x768 screen.
void TestWindowLayout::windowsUnderADarkPaletteAndALargerFont()
{
    QFETCH(int, language);
    SetLanguageBase(language);
    const QPalette palette = QApplication::palette();
    const QFont font = QApplication::font();
    // The scope guard restores the palette and font on every exit, including the early return of a
    // failed QVERIFY, so later tests do not run dark and enlarged.
    const auto restore = qScopeGuard([&] {
        QApplication::setPalette(palette);
        QApplication::setFont(font);
    });
    QApplication::setPalette(darkPalette());
    QFont larger = font;
    // A third larger: 9 points become 12.
    larger.setPointSizeF(font.pointSizeF() * 4 / 3);
    QApplication::setFont(larger);
    for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight", "HunterLogWidth", "HunterLogHeight",
                            "ActivationLogWidth", "ActivationLogHeight", "ReferenceListWidth", "ReferenceListHeight",
                            "SwlLogWidth", "SwlLogHeight"})
        SettingsStore::remove(QStringLiteral("Kestrelog"), QStringLiteral("Settings"), QString::fromLatin1(key));
    m_prompts = std::make_unique<ScriptedPrompts>();
    const QString tag = QString::number(language);
    QStringList faults;
    const auto check = [&faults, &tag](QWidget* window, const QString& name) {
        // check shows the window itself, because several windows here are built but not yet shown.
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) {
            faults << name + QStringLiteral(": not shown");
            return;
        }
        screenshot(window, QStringLiteral("dark-") + name + QLatin1Char('-') + tag);
        // Every window gets the three checks, and all faults are gathered before the size check is
        // added.
        QStringList found = layoutFaults(window) + contrastFaults(window) + heightFaults(window);
        // The reference list widens to show its columns, up to the screen's width.
        const QSize outer = window->frameGeometry().size();
        // Every window except the reference list must fit within 1024 pixels of width. The
        // reference list may widen up to the screen's available width.
        const int widest = name == QLatin1String("references") ? window->screen()->availableGeometry().width() : 1024;
        // frameGeometry includes the title bar and borders, so the whole window must fit the
        // 1024x768 screen.
        if (outer.width() > widest || outer.height() > 768)
            found << QStringLiteral("is %1x%2, more than a 1024x768 screen").arg(outer.width()).arg(outer.height());
        for (const QString& fault : std::as_const(found))
            faults << name + QStringLiteral(": ") + fault;
    };

    auto* main = &WindowRegistry::instance<FrmMain>();
    QVERIFY(main->load());
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QVERIFY(widenedForItsToolbar(main));
    check(main, QStringLiteral("main"));
    {
        // Each dialog is built in its own block, so it is destroyed before the next one is built.
        FrmAbout about(main);
        check(&about, QStringLiteral("about"));
    }
    {
        FormUser profile(main);
        check(&profile, QStringLiteral("profile"));
    }
    auto& references = WindowRegistry::show<FormAbbazie>();
    QTRY_VERIFY(references.findChild<QPushButton*>("CmdS")->isEnabled());
    check(&references, QStringLiteral("references"));
    auto& hunter = WindowRegistry::show<FormHunter>();
    QTRY_VERIFY(hunter.RSHunter != nullptr);
    check(&hunter, QStringLiteral("hunter"));

    hunter.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    check(&hunter, QStringLiteral("hunter-scores"));
    auto& listener = WindowRegistry::show<FormSwl>();
    QTRY_VERIFY(listener.RSSWL != nullptr);
    check(&listener, QStringLiteral("swl"));
    listener.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    check(&listener, QStringLiteral("swl-scores"));
    check(&WindowRegistry::show<FormSearch>(), QStringLiteral("finder"));
    check(&WindowRegistry::show<FormRules>(), QStringLiteral("rules"));
    check(&WindowRegistry::show<FormQslBuffer>(), QStringLiteral("qsl-queue"));
    auto& cluster = WindowRegistry::show<FormPacket>();
    // Every page of the cluster's tab widget is shown and checked as a separate picture.
    for (int page = 0; page < cluster.findChild<QTabWidget*>("SSTab1")->count(); ++page) {
        cluster.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(page);
        check(&cluster, QStringLiteral("cluster-%1").arg(page));
    }

    ClassAB activation;
    activation.CALL_OM = QStringLiteral("IK2XYZ");
    activation.REF = QStringLiteral("LB0001");
    activation.ABBAZIA = QStringLiteral("Abbazia di Santa Maria di Morimondo");
    activation.LUOGO = QStringLiteral("Morimondo");
    activation.CITTA = QStringLiteral("Morimondo");
    activation.LOG = QStringLiteral("IK2XYZ_LB0001");
    CurrentActivation() = activation;
    FormAttivatore::ShowCurrentActivation();
    auto* log = WindowRegistry::existing<FormAttivatore>();
    QVERIFY(log && log->logQuery());
    check(log, QStringLiteral("activation"));
    {
        FormExp chooser(main);
        check(&chooser, QStringLiteral("chooser"));
    }
    {
        FormModificaqso editor(main);
        editor.qso.callsign = QStringLiteral("DL1ABC/P");
        check(&editor, QStringLiteral("editor"));
    }
    {
        MainQSL wizard(main);
        check(&wizard, QStringLiteral("label-wizard"));
    }
    {
        AnteprimaFrm preview(main);
        check(&preview, QStringLiteral("preview"));
    }
    {
        FormConversione converter(main);
        check(&converter, QStringLiteral("converter"));
    }
    {
        FormEmail mail(main);
        check(&mail, QStringLiteral("mail"));
    }
    main->button(10)->trigger();
    auto* manager = WindowRegistry::existing<FormManager>();
    QVERIFY(manager);
    // Each page of the manager is checked in turn, with its name carrying the page index.
    for (int page = 0; page < manager->findChild<QTabWidget*>("SSTab1")->count(); ++page) {
        manager->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(page);
        check(manager, QStringLiteral("manager-%1").arg(page));
    }
    {
        // Parented to the manager, and destroyed at the end of the block before the manager
        // closes.
        FormQsoTemp archived(manager);
        check(&archived, QStringLiteral("archived-qso"));
    }
    {
        DataExp dates(manager);
        dates.ZolRef = QStringLiteral("LB0001");
        check(&dates, QStringLiteral("activation-dates"));
    }
    manager->close();
    // Last: it closes the windows over the databases.
    {
        FormDBasa upkeep(main);
        check(&upkeep, QStringLiteral("upkeep"));
    }

    for (const QString& fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

// The check itself: light text on a light box, and a light label on a light ground, are told;
// the same text dark on its light ground is not.
void TestWindowLayout::contrastCheckTellsLightOnLight()
{
    // A bare window with one box and one label in known colours. It shows that contrastFaults
    // reports both light-on-light cases and nothing once the text is dark.
    QWidget window;
    window.resize(300, 120);
    auto* box = new QLineEdit(QStringLiteral("Abbazia"), &window);
    box->setObjectName(QStringLiteral("Box"));
    box->setGeometry(10, 10, 200, 24);
    box->setFocusPolicy(Qt::NoFocus); // a box that takes the focus shows its text selected
    auto* label = new QLabel(QStringLiteral("Columns"), &window);
    label->setObjectName(QStringLiteral("Label"));
    label->setGeometry(10, 50, 200, 24);
    QPalette light = window.palette();
    // The label is white on light yellow and the box is light grey on light cyan. At full colour
    // these come to about 1.0:1 and 1.1:1, below both floors.
    light.setColor(QPalette::Window, QColor(255, 255, 192));
    light.setColor(QPalette::WindowText, QColor(255, 255, 255));
    light.setColor(QPalette::Base, QColor(192, 255, 255));
    light.setColor(QPalette::Text, QColor(230, 230, 230));
    window.setPalette(light);
    // autoFillBackground paints the yellow Window colour, so the label's ground in the grab is
    // that colour.
    window.setAutoFillBackground(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList faults = contrastFaults(&window);
    // Exactly two faults, one of them the box's. The order follows findChildren and is not relied
    // on.
    QVERIFY2(faults.size() == 2, qPrintable(faults.join(u'|')));
    QVERIFY2(faults.at(0).startsWith(QLatin1String("Box ")) || faults.at(1).startsWith(QLatin1String("Box ")),
             qPrintable(faults.join(u'|')));
    // Black text gives about 20:1 on the yellow and 19:1 on the cyan, above both floors.
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Text, Qt::black);
    window.setPalette(light);
    QCOMPARE(contrastFaults(&window), QStringList());
}

// QTEST_MAIN builds the QApplication the widgets need, then runs the private slots in declaration
// order.
QTEST_MAIN(TestWindowLayout)
#include "TestWindowLayout.moc"
