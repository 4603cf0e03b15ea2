/*
 * Works out the size and place windows open with and saves them when they close. The settings hold
 * twips, converted through the screen's logical dots per inch. RememberedSize and RestorePlacement
 * read what RememberSize and RememberPlacement wrote under the same name. A log window with no
 * saved size opens between its toolbar's width and the screen's, measured against the main
 * window's about() width. Overflow menus of toolbars are moved inside their window by an event
 * filter, and grid columns are widened to fit their header, a sample text or their rows.
 */
#include "WindowSize.h"

#include "FrmAbout.h"
#include "FrmMain.h"
#include "SettingsStore.h"
#include "StartUp.h"
#include "WindowRegistry.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace {

const QScreen* screenOf(const QWidget* window)
{
    // Falls back to the primary screen for a window not yet on one; this can still be null with no
    // screen at all, which every caller checks.
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

double dotsPerInch(const QWidget* window)
{
    const QScreen* screen = screenOf(window);
    // 96 is the fallback when there is no screen or the screen reports no positive value.
    return screen && screen->logicalDotsPerInchX() > 0 ? screen->logicalDotsPerInchX() : 96.0;
}

int setting(const QString& key)
{
    bool ok = false;
    const double twips = SettingsStore::get(StartUp::SettingsApplication, StartUp::SettingsSection, key).toDouble(&ok);
    // A missing, unparsable, zero or negative setting gives 0, which callers read as nothing
    // saved; a fraction is cut toward zero, so 4500.7 gives 4500.
    return ok && twips > 0 ? int(twips) : 0;
}

} // namespace

int OpeningWidth(const QWidget* window, int backgroundWidth, int needed)
{
    const QScreen* screen = screenOf(window);
    const int available = screen ? screen->availableGeometry().width() : needed;
    // The result is clamped to [needed, available], and the screen wins over the controls:
    // background 800, needed 950 and available 1920 give 950, while available 900 gives 900.
    // Without a screen the limit is needed itself.
    return std::min(std::max(backgroundWidth, needed), available);
}

QSize RememberedSize(const QString& name, const QWidget* window)
{
    const int width = setting(name + QStringLiteral("Width"));
    const int height = setting(name + QStringLiteral("Height"));
    // Both dimensions must have been saved; one alone restores nothing.
    if (width <= 0 || height <= 0)
        return {};
    const double dpi = dotsPerInch(window);
    QSize size(StartUp::TwipsToPixels(width, dpi), StartUp::TwipsToPixels(height, dpi));
    // Bounded to the screen's available area, so a size saved on a larger screen or at a lower dpi
    // still fits; only the size is bounded here, not any place.
    if (const QScreen* screen = screenOf(window))
        size = size.boundedTo(screen->availableGeometry().size());
    return size;
}

void RememberSize(const QString& name, const QWidget* window)
{
    // Skipped so that the minimised or maximised geometry does not overwrite the normal size
    // restored next time.
    if (window->isMinimized() || window->isMaximized())
        return;
    const double dpi = dotsPerInch(window);
    SettingsStore::set(StartUp::SettingsApplication, StartUp::SettingsSection, name + QStringLiteral("Width"),
                       QString::number(StartUp::PixelsToTwips(window->width(), dpi)));
    SettingsStore::set(StartUp::SettingsApplication, StartUp::SettingsSection, name + QStringLiteral("Height"),
                       QString::number(StartUp::PixelsToTwips(window->height(), dpi)));
}

QMargins ExpectedFrame(const QWidget* window)
{
    const QRect inside = window->geometry();
    const QRect framed = window->frameGeometry();
    // geometry() is the inside and frameGeometry() adds the window manager's frame. Once they
    // differ, the margins are the differences on each side: an inside at (10,40) in a frame at
    // (5,10) gives left 5 and top 30.
    if (framed != inside)
        return QMargins(inside.left() - framed.left(), inside.top() - framed.top(), framed.right() - inside.right(),
                        framed.bottom() - inside.bottom());
    // The window manager tells its frame only once the window is shown: until then the style's
    // title bar and frame stand for it.
    const QStyle* style = window->style();
    const int side = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    // Every side gets the style's subwindow frame width, and the top also gets its title bar
    // height.
    return QMargins(side, side + style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window), side, side);
}

bool RestorePlacement(const QString& name, QWidget* window)
{
    const QSize size = RememberedSize(name, window);
    bool leftOk = false, topOk = false;
    const double left = SettingsStore::get(StartUp::SettingsApplication, StartUp::SettingsSection,
                                           name + QStringLiteral("Left")).toDouble(&leftOk);
    const double top = SettingsStore::get(StartUp::SettingsApplication, StartUp::SettingsSection,
                                          name + QStringLiteral("Top")).toDouble(&topOk);
    if (!size.isValid() || !leftOk || !topOk)
        return false;
    const double dpi = dotsPerInch(window);
    // The primary screen's area goes first, then the others, so the first screen BringOntoScreen
    // is given is the primary one.
    QList<QRect> screens;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        screens << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens << screen->availableGeometry();
    }
    // The saved rectangle is the inside only, so the expected frame is passed alongside it and the
    // screens' available areas.
    const QRect placed = StartUp::BringOntoScreen(
        QRect(QPoint(StartUp::TwipsToPixels(left, dpi), StartUp::TwipsToPixels(top, dpi)), size), screens,
        ExpectedFrame(window));
    // The place without the frame, as it was saved: a window manager that frames the window
    // after it is placed would otherwise move it by a title bar at every opening.
    window->setGeometry(placed);
    return true;
}

void RememberPlacement(const QString& name, const QWidget* window)
{
    if (window->isMinimized() || window->isMaximized())
        return;
    // Left and top are geometry()'s, the inside without the frame, which is what RestorePlacement
    // hands back to setGeometry.
    RememberSize(name, window);
    const double dpi = dotsPerInch(window);
    SettingsStore::set(StartUp::SettingsApplication, StartUp::SettingsSection, name + QStringLiteral("Left"),
                       QString::number(StartUp::PixelsToTwips(window->geometry().x(), dpi)));
    SettingsStore::set(StartUp::SettingsApplication, StartUp::SettingsSection, name + QStringLiteral("Top"),
                       QString::number(StartUp::PixelsToTwips(window->geometry().y(), dpi)));
}

namespace {

// Watches the overflow menu of one toolbar and moves it, as it shows, inside the window.
class OverflowMenuPlacer : public QObject {
public:
    // Parented to the toolbar, so it is deleted with it. Only the extension arrows that exist when
    // it is made get its filter.
    explicit OverflowMenuPlacer(QToolBar* toolbar) : QObject(toolbar), m_toolbar(toolbar)
    {
        for (QToolButton* arrow : toolbar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            arrow->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt gives the arrow its menu once the toolbar runs out of room; it opens on a press.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
            // The filter is installed on each press; installing the same filter again does not add
            // a second entry in Qt, it only moves it to the front.
            if (auto* arrow = qobject_cast<QToolButton*>(watched); arrow && arrow->menu())
                arrow->menu()->installEventFilter(this);
        } else if (event->type() == QEvent::Show) {
            if (auto* menu = qobject_cast<QMenu*>(watched))
                placeInside(menu);
        }
        // False, so the press and the show still reach the arrow and the menu as usual.
        return false;
    }

private:
    // Only horizontal: the menu is pulled left until its right edge meets the window's, then
    // pushed right if its left edge went past the window's. With the window's inside at x
    // 100..599, a menu at 450..649 moves to 400..599.
    void placeInside(QMenu* menu) const
    {
        const QWidget* window = m_toolbar->window();
        const QRect inside(window->mapToGlobal(QPoint(0, 0)), window->size());
        QRect at = menu->geometry();
        if (at.right() > inside.right())
            at.moveRight(inside.right());
        if (at.left() < inside.left())
            at.moveLeft(inside.left());
        // Moved only when the place changed, so a menu already inside is left alone.
        if (at.topLeft() != menu->pos())
            menu->move(at.topLeft());
    }

    QToolBar* m_toolbar;
};

} // namespace

void KeepOverflowMenuInWindow(QToolBar* toolbar)
{
    static const QString name = QStringLiteral("kestrelog_overflow_placer");
    // The object name marks a toolbar already served, so a second call adds no second placer; a
    // null toolbar is ignored.
    if (!toolbar || toolbar->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    (new OverflowMenuPlacer(toolbar))->setObjectName(name);
}

void FitGridColumn(QTableView* grid, int column, int designedPixels, const QString& widestValue, bool measureRows)
{
    // A negative column is ignored.
    if (column < 0)
        return;
    // Room for the cell's margins and focus frame on either side of the text.
    const int padding = 2 * grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 8;
    // The largest of the designed width, the header's hint and the sample text plus padding, so
    // the column never ends narrower than designed.
    int wanted = std::max({designedPixels, grid->horizontalHeader()->sectionSizeHint(column),
                           grid->fontMetrics().horizontalAdvance(widestValue) + padding});
    if (measureRows)
        wanted = std::max(wanted, static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(column));
    grid->setColumnWidth(column, wanted);
}

void FitGridColumnToRowsInSight(QTableView* grid, int column)
{
    const QAbstractItemModel* model = grid->model();
    // rowAt gives -1 above the first row or past the last, so an empty view still starts at row 0.
    const int top = std::max(0, grid->rowAt(0));
    int bottom = grid->rowAt(grid->viewport()->height() - 1);
    if (bottom < 0)
        bottom = std::min(model->rowCount(), top + grid->viewport()->height() / std::max(1, grid->verticalHeader()->defaultSectionSize()) + 1) - 1;
    const QFontMetrics cells(grid->font());
    // Two pixels more than FitGridColumn's padding for the same style.
    const int padding = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 8;
    // Starting from the current width makes the result never narrower than the column already is.
    int wanted = grid->columnWidth(column);
    for (int row = top; row <= bottom; ++row)
        wanted = std::max(wanted, cells.horizontalAdvance(model->index(row, column).data().toString()) + padding);
    grid->setColumnWidth(column, wanted);
}

int BackgroundWidth()
{
    // 0 when no main window is registered or it has no about(); OpeningWidth then goes by what the
    // controls need.
    if (const FrmMain* main = WindowRegistry::existing<FrmMain>(); main && main->about())
        return main->about()->width();
    return 0;
}

void ResizeLogWindow(QWidget* window, const QString& name, int designedWidth, QWidget* toolbar)
{
    // A remembered size wins, and the width is then not worked out at all.
    if (const QSize remembered = RememberedSize(name, window); remembered.isValid()) {
        window->resize(remembered);
        return;
    }
    // Polished first, so the toolbar's size hint reflects its style and font.
    toolbar->ensurePolished();
    // Only the width is chosen; the height stays as the window has it.
    window->resize(OpeningWidth(window, BackgroundWidth(), std::max(designedWidth, toolbar->sizeHint().width())),
                   window->height());
}
