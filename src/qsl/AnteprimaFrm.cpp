/*
 * Runs the print preview. firstPage starts a run at the sheet's size and drops any pages of an
 * earlier run. NuovaPagina adds one page for each further sheet, and showModal ends the last
 * page's recording and shows the window modal. The pages live in m_pages, and the single
 * PreviewPageView shows the one at m_current, moved against the scroll bars. Layout and placement
 * arithmetic is done in twips and converted to pixels at the edges. The placement is read when the
 * window is built and written once when it is done.
 */
#include "AnteprimaFrm.h"

#include "PreviewPageDevice.h"
#include "PreviewPageView.h"
#include "SettingsStore.h"
#include "LanguageText.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>

#include <cmath>

namespace {

// Fixed at 15, which is 1440 twips an inch at 96 pixels an inch, so a stored placement converts
// the same on every screen.
constexpr int TwipsPerPixel = 15;
constexpr double TwipsPerMm = 56.7;
// The frame around the client area, as the stored placement counts it: two borders across,
// the caption and two borders down.
constexpr int FrameWidthTwips = 120;
constexpr int FrameHeightTwips = 465;

// Rounds to the nearest pixel: 6615 twips give 441 pixels, and 100 twips give 7.
int pixels(int twips)
{
    return int(std::lround(twips / double(TwipsPerPixel)));
}

int twips(int pixels)
{
    return pixels * TwipsPerPixel;
}

// A stored placement value as a whole number, read with a dot as decimal point and rounded, so
// "1234.6" gives 1235. A value that is missing, unreadable, infinite or beyond 1e8 either way
// gives nullopt, which leaves that part of the placement as it is; the bound also keeps the
// rounded value within an int.
std::optional<int> storedNumber(const char* key)
{
    const QString text =
        SettingsStore::get(AnteprimaFrm::SettingsApplication, AnteprimaFrm::SettingsSection, QLatin1String(key));
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > 1e8)
        return std::nullopt;
    return int(std::lround(value));
}

void store(const char* key, int value)
{
    SettingsStore::set(AnteprimaFrm::SettingsApplication, AnteprimaFrm::SettingsSection, QLatin1String(key),
                       QString::number(value));
}

} // namespace

// A client area 600 by 400 pixels is stored as 9120 by 6465 twips.
int AnteprimaFrm::outerWidthTwips(int clientPixels)
{
    return twips(clientPixels) + FrameWidthTwips;
}

int AnteprimaFrm::outerHeightTwips(int clientPixels)
{
    return twips(clientPixels) + FrameHeightTwips;
}

// Starts with a blank page the size the view is first given, so there is something to show before
// firstPage sets the real sheet.
AnteprimaFrm::AnteprimaFrm(QWidget* parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    // Named for a screen reader where no label of their own stands beside them.
    ui.LastPg->setAccessibleName(tr("Previous page"));
    ui.NextPg->setAccessibleName(tr("Next page"));
    ui.curPage->setAccessibleName(LanguageText(78));
    // The window and its pages are deleted when it closes; lifetime() hands this object out so a
    // caller can tell when it has gone.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    ui.LastPg->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    ui.NextPg->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    QPalette white = ui.picCont->palette();
    white.setColor(QPalette::Window, palette().color(QPalette::Base));
    ui.picCont->setPalette(white);

    m_view = new PreviewPageView(ui.picCont);
    m_view->setObjectName(QStringLiteral("picPage"));
    m_view->setGeometry(pixels(120), pixels(120), pixels(6615), pixels(4455));
    m_pages.push_back(std::make_unique<PreviewPageDevice>(QSize(6615, 4455)));
    m_view->setPage(m_pages.front().get());

    // Keys reach the window before its controls.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);

    // Centred first: readPlacement then moves only the coordinates that are stored.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    readPlacement();
}

AnteprimaFrm::~AnteprimaFrm() = default;

// Width and Height are outer sizes, so the frame is taken off before converting: a stored width of
// 9120 gives a client 600 pixels wide, never less than 1. Only a stored state of 2 changes the
// window state.
void AnteprimaFrm::readPlacement()
{
    if (const auto top = storedNumber("Top"))
        move(x(), pixels(*top));
    if (const auto left = storedNumber("Left"))
        move(pixels(*left), y());
    if (const auto width = storedNumber("Width"))
        resize(std::max(1, pixels(*width - FrameWidthTwips)), height());
    if (const auto height = storedNumber("Height"))
        resize(this->width(), std::max(1, pixels(*height - FrameHeightTwips)));
    // A window closed minimised opens normal.
    if (storedNumber("WindowState").value_or(0) == 2)
        setWindowState(Qt::WindowMaximized);
    m_current = 0;
}

// Position and size are stored only from a normal window, so a minimised, maximised or full-screen
// one leaves the last normal values in place. The state is stored in every case: 1 for minimised,
// 2 for maximised or full screen, 0 otherwise.
void AnteprimaFrm::savePlacement()
{
    const Qt::WindowStates state = windowState();
    if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        store("Top", twips(y()));
        store("Left", twips(x()));
        store("Width", outerWidthTwips(width()));
        store("Height", outerHeightTwips(height()));
    }
    store("WindowState", state & Qt::WindowMinimized ? 1 : state & (Qt::WindowMaximized | Qt::WindowFullScreen) ? 2 : 0);
}

PreviewPageDevice* AnteprimaFrm::picPage(int index) const
{
    return index >= 0 && index < int(m_pages.size()) ? m_pages[index].get() : nullptr;
}

// An A4 sheet of 210 by 297 mm is 11907 by 16840 twips at 56.7 to the mm. The scroll bars count
// twips and are held to 32767, so only a sheet up to about 577 mm fits their range.
LabelDevice* AnteprimaFrm::firstPage(QSizeF sheetMm)
{
    const QSize size(int(std::lround(sheetMm.width() * TwipsPerMm)), int(std::lround(sheetMm.height() * TwipsPerMm)));
    // A page already drawn on starts the run afresh.
    m_pages.resize(1);
    m_pages.front() = std::make_unique<PreviewPageDevice>(size);
    m_current = 0;
    m_view->setPage(m_pages.front().get());
    m_view->resize(pixels(size.width()), pixels(size.height()));
    ui.vBar->setMaximum(std::clamp(size.height(), 0, 32767));
    ui.hBar->setMaximum(std::clamp(size.width(), 0, 32767));
    updateIndicator();
    return m_pages.front().get();
}

// Each new page takes the first page's size. The page shown does not change; only the total in the
// indicator grows.
LabelDevice* AnteprimaFrm::NuovaPagina()
{
    const QSize size = m_pages.front()->sizeTwips();
    // The page before is complete: its recording ends here.
    m_pages.back()->picture();
    m_pages.push_back(std::make_unique<PreviewPageDevice>(size));
    updateIndicator();
    return m_pages.back().get();
}

// The last page has no NuovaPagina after it, so its recording is ended here, before exec() blocks
// until the window closes.
void AnteprimaFrm::showModal()
{
    m_pages.back()->picture();
    exec();
}

void AnteprimaFrm::updateIndicator()
{
    ui.curPage->setText(QStringLiteral("Pg %1 di %2").arg(m_current + 1).arg(UltimaPagina() + 1));
}

void AnteprimaFrm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

// Works in outer twips, as the placement counts them, then converts back to pixels; a minimised
// window is left alone. A bar is hidden and reset to 0 when the container exceeds its range, the
// sheet's extent in twips. Otherwise its page step is the visible extent, so one step scrolls one
// screenful.
void AnteprimaFrm::Form_Resize()
{
    if (isMinimized())
        return;
    const int w = outerWidthTwips(width());
    const int h = outerHeightTwips(height());
    const int contWidth = std::max(0, w - twips(ui.vBar->width()) - 180);
    const int contHeight = std::max(0, h - twips(ui.curPage->height()) - twips(ui.hBar->height()) - 660);
    ui.picCont->resize(pixels(contWidth), pixels(contHeight));
    ui.vBar->setGeometry(pixels(w - twips(ui.vBar->width()) - 130), ui.vBar->y(), ui.vBar->width(),
                         pixels(contHeight));
    ui.hBar->setGeometry(ui.hBar->x(), pixels(h - twips(ui.curPage->height()) - 770), pixels(contWidth),
                         ui.hBar->height());
    for (QWidget* control : {static_cast<QWidget*>(ui.curPage), static_cast<QWidget*>(ui.LastPg),
                             static_cast<QWidget*>(ui.NextPg)})
        control->move(control->x(), pixels(h - twips(control->height()) - 675));

    if (contHeight > ui.vBar->maximum()) {
        ui.vBar->hide();
        ui.vBar->setValue(0);
    } else {
        ui.vBar->setPageStep(contHeight);
        ui.vBar->show();
    }
    if (contWidth > ui.hBar->maximum()) {
        ui.hBar->hide();
        ui.hBar->setValue(0);
    } else {
        ui.hBar->setPageStep(contWidth);
        ui.hBar->show();
    }
}

void AnteprimaFrm::on_hBar_valueChanged(int position)
{
    m_view->move(-pixels(position), m_view->y());
}

void AnteprimaFrm::on_vBar_valueChanged(int position)
{
    m_view->move(m_view->x(), -pixels(position));
}

// The slots are called directly, because setValue emits nothing when a bar already stands at 0.
void AnteprimaFrm::showPage(int index)
{
    m_current = index;
    m_view->setPage(m_pages[index].get());
    ui.vBar->setValue(0);
    ui.hBar->setValue(0);
    on_vBar_valueChanged(0);
    on_hBar_valueChanged(0);
    updateIndicator();
}

void AnteprimaFrm::on_NextPg_clicked()
{
    if (m_current < UltimaPagina())
        showPage(m_current + 1);
}

void AnteprimaFrm::on_LastPg_clicked()
{
    if (m_current > 0)
        showPage(m_current - 1);
}

// Page Up and Page Down move only the vertical bar by one page step, held to 0 and to the maximum:
// at value 100 with step 300, Page Up goes to 0. The return value says whether the key was used.
bool AnteprimaFrm::handleKey(int key)
{
    QScrollBar* bar = ui.vBar;
    switch (key) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_PageUp:
        bar->setValue(bar->pageStep() >= bar->value() ? 0 : bar->value() - bar->pageStep());
        return true;
    case Qt::Key_PageDown:
        bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? bar->maximum()
                                                                        : bar->value() + bar->pageStep());
        return true;
    default:
        return false;
    }
}

void AnteprimaFrm::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(event->key()))
        QDialog::keyPressEvent(event);
}

// Returning true stops a used key here, so the focused control does not act on it a second time.
bool AnteprimaFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Every way out (Esc, the close box, the program's end) passes here once.
void AnteprimaFrm::done(int result)
{
    // A second done() stores nothing, and neither does a window never shown.
    if (!m_placementSaved && isVisible()) {
        m_placementSaved = true;
        savePlacement();
    }
    QDialog::done(result);
}
