/*
 * Runs the award manager's window: a grid over the tabellaattivazioni list, context menus, and
 * commands that edit, check and export the activations. The constructor only builds the widgets;
 * the zero-interval Timer1 calls loadData at the next turn of the event loop. loadData opens
 * ActivationList, binds it to m_activationModel, and may walk it through CheckActivations. The
 * grid's current row and the record set's position are kept together, and m_running shuts out
 * menus, commands and closing while a command runs. ShowManager goes through WindowRegistry so
 * that only one window exists, and closing the window deletes it.
 */
#include "FormManager.h"

#include "ActivationConsistency.h"
#include "BusyGuard.h"
#include "Clock.h"
#include "DataExp.h"
#include "DatabaseConnections.h"
#include "FormManagerParts.h"
#include "KeyboardPaths.h"
#include "LogWindowLoad.h"
#include "ManagerExports.h"
#include "Prompts.h"
#include "SelectCurrentRow.h"
#include "TypedKeys.h"
#include "TypedTextRules.h"
#include "WindowRegistry.h"
#include "WindowSize.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FormManager)
};
} // namespace

namespace FormManagerParts {

void tellStillAtWork()
{
    // closeEvent shows this when the user tries to close the window while a command is still
    // running.
    Prompts::current().message(Text::tr("The award manager is still at work: close it once the command has ended."),
                               Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
}

QString RefusedRecordsLine(qsizetype refused)
{
    // Zero or fewer gives an empty string. Otherwise the line names the count in plural form and
    // ends with a CR so it can go before another message.
    return refused > 0 ? Text::tr("%n records refused: a value holds a NUL byte", nullptr, int(refused)) + QLatin1Char('\r')
                       : QString();
}

} // namespace FormManagerParts

using namespace FormManagerParts;

namespace {

// showActivationCount adds the record count in brackets after this caption.
const QString ActivationsCaption = QStringLiteral("Attivazioni Confermate");
// The grid shows these fields in this order, and bindActivationList hides any column beyond those
// listed in ActivationGridModel::Columns.
const WindowedQuery ActivationListQuery{QStringLiteral("id_zol, nome, comune, attivatore, residente, data, attivata, id"),
                                        QStringLiteral("tabellaattivazioni"), QString(), {},
                                        {{QStringLiteral("id_zol"), true}, {QStringLiteral("id"), true}}};

} // namespace

FormManager::FormManager(QWidget* parent)
    : QWidget(parent)
    , m_activationModel(this)
    , m_resultsModel(this)
    , mnu_exp(this)
    , Timer1(this)
{
    ui.setupUi(this);
    // Named for a screen reader where no label of their own stands beside them.
    ui.List1->setAccessibleName(Text::tr("Messages"));
    // Each grid is named by its page.
    ui.DataGrid1->setAccessibleName(ui.SSTab1->tabText(0));
    ui.DataH->setAccessibleName(ui.SSTab1->tabText(1));
    ui.DataGridQsoT->setAccessibleName(ui.SSTab1->tabText(2));
    // A search box is named by the option that chooses it.
    const std::pair<QWidget*, QRadioButton*> searches[] = {
        {ui.DTqso, ui.OptDataQSO}, {ui.TextCallExp, ui.OptCALLExp}, {ui.TextCallHun, ui.OptCALLHunter}, {ui.TextZol, ui.OptRefZOL}};
    for (const auto& [box, option] : searches)
        box->setAccessibleName(Text::tr("Search by %1").arg(option->text()));
    ReachToolBarByKeyboard(ui.Toolbar1);
    ReachToolBarByKeyboard(ui.Toolbar2);
    MarkFocusedViews(this);
    // Closing destroys the window, so ShowManager builds a new one the next time.
    setAttribute(Qt::WA_DeleteOnClose);
    // Kept as its own top-level window even when it has a parent.
    setWindowFlag(Qt::Window);

    const std::pair<QAction*, QStyle::StandardPixmap> pictures[] = {
        {ui.Toolbar1Button1, QStyle::SP_FileDialogStart},    {ui.Toolbar1Button2, QStyle::SP_FileDialogDetailedView},
        {ui.Toolbar1Button3, QStyle::SP_BrowserReload},      {ui.Toolbar1Button4, QStyle::SP_DialogSaveButton},
        {ui.Toolbar2Button1, QStyle::SP_FileDialogStart},    {ui.Toolbar2Button2, QStyle::SP_FileDialogStart},
        {ui.Toolbar2Button3, QStyle::SP_FileDialogDetailedView}, {ui.Toolbar2Button4, QStyle::SP_DialogSaveButton},
        {ui.Toolbar2Button5, QStyle::SP_FileLinkIcon},
    };
    for (const auto& [action, picture] : pictures)
        action->setIcon(style()->standardIcon(picture));
    // The button is enabled only if an opener was registered before this window was built;
    // registering one later does not change a window that is already open.
    ui.Toolbar2Button5->setEnabled(bool(dbfConversionOpener()));
    // A pasted or dropped search keeps the typed keys' rule too: upper case, on one line.
    for (QLineEdit* box : {ui.TextCallExp, ui.TextCallHun, ui.TextZol}) {
        TypedKeys::apply(box, TypedKeys::Rule::UpperCase);
        KeepTextToRule(box, UpperCaseText);
    }
    // A reference holds no blank, and the layout's six characters count what the rule kept.
    KeepTextToRule(ui.TextZol, UpperCaseCodeText);
    LimitLength(ui.TextZol, ReferenceLength, {});
    TypedKeys::apply(ui.DTqso, TypedKeys::Rule::DateParts);

    mnu_exp.setObjectName(QStringLiteral("mnu_exp"));
    // The menu is only ever shown with popup(), which does not show its title.
    mnu_exp.setTitle(QStringLiteral("xxxxx"));
    mnu_exp.addAction(ui.mnu_edit);
    mnu_exp.addAction(ui.mnu_editqso);

    // Each row is six pixels taller than a line of the window's font.
    for (QTableView* grid : {ui.DataGrid1, ui.DataH, ui.DataGridQsoT})
        grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    ui.DataGrid1->setModel(&m_activationModel);
    ui.DataH->setModel(&m_resultsModel);
    // Moving the grid's current row moves ActivationList to the same record, so commands that read
    // the list's current record act on the selected row.
    connect(ui.DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (ActivationList && current.isValid())
                    ActivationList->setAbsolutePosition(m_activationModel.positionForRow(current.row()));
            });
    // The viewports receive the right clicks and the views receive the menu key; eventFilter
    // handles both.
    ui.DataGrid1->viewport()->installEventFilter(this);
    ui.DataGridQsoT->viewport()->installEventFilter(this);
    ui.DataGrid1->installEventFilter(this);
    ui.DataGridQsoT->installEventFilter(this);
    ui.SSTab1->setTabText(0, ActivationsCaption);

    // The load proper: no database work until the window shows.
    m_placed = RestorePlacement(PlacementName, this);
    if (!m_placed)
        takeOpeningWidth();
    KeepOverflowMenuInWindow(ui.Toolbar1);
    KeepOverflowMenuInWindow(ui.Toolbar2);
    // The search date starts at today's local date.
    ui.DTqso->setDate(Clock::localNow().date());
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setSingleShot(true);
    // At the first turn of the event loop after the window shows: the grid reads a count and
    // one page, so the window waits for nothing.
    Timer1.setInterval(0);
    connect(&Timer1, &QTimer::timeout, this, &FormManager::loadData);
    Timer1.start();
}

// As wide as the background window, and as both toolbars need (the check toolbar stands
// 500 twips short of the window's width), within the screen.
void FormManager::takeOpeningWidth()
{
    ui.Toolbar1->ensurePolished();
    ui.Toolbar2->ensurePolished();
    // For example, toolbar hints of 600 and 560 pixels give max(600, 560 plus 500 twips in
    // pixels).
    const int needed = std::max(ui.Toolbar1->sizeHint().width(), ui.Toolbar2->sizeHint().width() + TwipsToPixels(500));
    resize(OpeningWidth(this, BackgroundWidth(), needed), height());
}

FormManager::~FormManager()
{
    // The views and models let go of the record sets before the members holding those sets are
    // destroyed.
    ui.DataGridQsoT->setModel(nullptr);
    m_activationModel.setRecordSet(nullptr);
    m_resultsModel.setRecordSet(nullptr);
}

std::function<void()>& FormManager::dbfConversionOpener()
{
    // A single opener shared by every window; it is empty until setDbfConversionOpener is called.
    static std::function<void()> registered;
    return registered;
}

void FormManager::setDbfConversionOpener(std::function<void()> opener)
{
    dbfConversionOpener() = std::move(opener);
}

FormManager& FormManager::ShowManager()
{
    // Read before instance() creates the window, so only a window made just now, with no saved
    // placement, is centred on the primary screen.
    const bool made = !WindowRegistry::existing<FormManager>();
    FormManager& window = WindowRegistry::instance<FormManager>();
    if (const QScreen* screen = QGuiApplication::primaryScreen(); made && !window.m_placed && screen)
        window.move(screen->availableGeometry().center() - window.rect().center());
    WindowRegistry::bringForward(window);
    return window;
}

void FormManager::warn(const QString& text)
{
    Prompts::current().message(text, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
}

void FormManager::bindActivationList()
{
    // A null list is set too, which detaches the model from the old one.
    m_activationModel.setRecordSet(ActivationList.get());
    if (!ActivationList)
        return;
    for (int column = 0; column < ActivationList->columnCount(); ++column)
        ui.DataGrid1->setColumnHidden(column, column >= int(ActivationGridModel::Columns.size()));
    for (const auto& column : ActivationGridModel::Columns) {
        // Widths are set by name, and a name the list lacks is skipped.
        const int index = ActivationList->columnIndex(QLatin1String(column.column));
        if (index >= 0)
            ui.DataGrid1->setColumnWidth(index, TwipsToPixels(column.twips));
    }
}

void FormManager::showActivationCount()
{
    ui.SSTab1->setTabText(0, ActivationsCaption + QStringLiteral(" [")
                                 + QString::number(ActivationList ? ActivationList->recordCount() : 0)
                                 + QStringLiteral("]"));
}

void FormManager::loadData()
{
    Timer1.stop();
    // A question's box belongs to the window active when it is asked and gives that one the focus
    // back: the loader waits, a second at most, until this window has taken over from the main one.
    // Looked at every 10 ms, so the list does not wait longer than the window takes.
    if (!isActiveWindow() && isVisible() && m_activationWaits < 100) {
        ++m_activationWaits;
        WindowRegistry::bringForward(*this);
        Timer1.start(10);
        return;
    }
    // Reset so that a later load waits again.
    m_activationWaits = 0;
    {
        Running running(*this);
        Database& logs = LogsConnection();
        logs.ensureOpen();
        ActivationList = OpenLogWindow(logs, ActivationListQuery);
        if (!ActivationList) {
            // The grid stays unbound and the tab keeps its bare caption.
            warn(Text::tr("The activation list cannot be read:") + QLatin1Char('\r') + logs.lastError());
        } else {
            bindActivationList();
            // An empty list skips both the question and the count on the tab.
            if (ActivationList->recordCount() > 0) {
                if (Prompts::current().message(QStringLiteral("Controllare le referenze nel database?"),
                                               Prompts::Icon::None, Prompts::Buttons::YesNo)
                    == Prompts::Answer::Yes)
                    CheckActivations();
                // The check leaves the list at its end, so it is moved back before the grid is
                // synced to it.
                ActivationList->moveFirst();
                showActivationCount();
                SelectCurrentRow(ui.DataGrid1, ActivationList.get());
            }
        }
        // Clears the progress line left by the check.
        ui.List1->clear();
    }
    // And should a box have handed the focus back to the main window all the same, once it has
    // closed this window comes to the front again.
    if (isVisible())
        WindowRegistry::bringForward(*this);
    // A second attempt at the next turn of the event loop, after any box has given the focus away.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            WindowRegistry::bringForward(*this);
    });
}

void FormManager::CheckActivations()
{
    QString error;
    // The master table is read once, before the walk; if that fails, no activation is checked.
    const std::optional<ActivationConsistency> check = ActivationConsistency::load(LogsConnection(), &error);
    if (!check) {
        warn(Text::tr("The master QSO table cannot be read, so the activations were not checked:")
             + QLatin1Char('\r') + error);
        return;
    }
    BusyGuard busy(this);
    qint64 position = 0;
    // Each activation is checked in list order; the numbered line and busy.step() show progress,
    // and every mismatch gets a box of its own.
    for (bool more = ActivationList->moveFirst(); more; more = ActivationList->moveNext()) {
        ui.List1->clear();
        ui.List1->addItem(
            QStringLiteral("Attendere prego, Verifica dei Call nei Qso archiviati con le Attivazioni registrate ..... ")
            + QString::number(++position));
        busy.step();
        if (const auto warning = check->warning(ActivationList->text("id_zol"), ActivationList->text("attivatore")))
            Prompts::current().message(*warning, Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
    }
    ui.List1->clear();
}

bool FormManager::requeryActivationList()
{
    Database& logs = LogsConnection();
    bool done = false;
    // An open list is run again in place, and a missing or closed one is replaced.
    if (ActivationList && ActivationList->isOpen()) {
        done = ActivationList->requery();
    } else {
        // A list closed with its connection cannot run again: a new one takes its place.
        logs.ensureOpen();
        if (std::unique_ptr<RecordSet> fresh = OpenLogWindow(logs, ActivationListQuery)) {
            // Detached before the move destroys the old list, so the model never points at a
            // deleted set.
            m_activationModel.setRecordSet(nullptr);
            ActivationList = std::move(fresh);
            bindActivationList();
            done = true;
        }
    }
    if (!done) {
        warn(Text::tr("The activation list cannot be read:") + QLatin1Char('\r')
             + (ActivationList ? ActivationList->lastError() : logs.lastError()));
        return false;
    }
    ActivationList->moveFirst();
    SelectCurrentRow(ui.DataGrid1, ActivationList.get());
    showActivationCount();
    return true;
}

void FormManager::showReadingRow(int row, BusyGuard& busy)
{
    const QString line = QStringLiteral("Attendere prego, lettura file in corso ..... ") + QString::number(row);
    // A single line is rewritten in place, so the list is cleared only when it holds some other
    // number of lines.
    if (ui.List1->count() == 1)
        ui.List1->item(0)->setText(line);
    else {
        ui.List1->clear();
        ui.List1->addItem(line);
    }
    busy.step();
}

void FormManager::on_mnu_edit_triggered()
{
    // Nothing runs during a command or without a current activation.
    if (m_running || !ActivationList || !ActivationList->hasCurrent())
        return;
    {
        // Scoped so the dialog is destroyed before the requery. The list is requeried even when
        // nothing was saved.
        DataExp editor(this);
        editor.ZolRef = ActivationList->text("id_zol");
        editor.exec();
    }
    requeryActivationList();
}

void FormManager::showGridMenu(const QPoint& at)
{
    // The menu opens only over an open, non-empty list while no command is running.
    if (m_running || !ActivationList || !ActivationList->isOpen() || ActivationList->recordCount() < 1)
        return;
    // The menu is shared with the archive grid, so the item for the other grid is hidden.
    ui.mnu_edit->setVisible(true);
    ui.mnu_editqso->setVisible(false);
    mnu_exp.popup(ui.DataGrid1->viewport()->mapToGlobal(at));
}

bool FormManager::eventFilter(QObject* watched, QEvent* event)
{
    // The menu key on a grid: its menu, at the current row.
    const bool menuKey = event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
    if (menuKey && (watched == ui.DataGrid1 || watched == ui.DataGridQsoT)) {
        auto* grid = static_cast<QTableView*>(watched);
        const QRect cell = grid->visualRect(grid->currentIndex());
        // With no current cell, the menu opens near the top-left corner of the grid.
        const QPoint at = cell.isValid() ? cell.center() : QPoint(1, 1);
        if (grid == ui.DataGrid1)
            showGridMenu(at);
        else
            showArchiveMenu(at);
        // Consumed, so the view does not open a menu of its own.
        return true;
    }
    // The menu acts on the current row, so the click must not move it.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched == ui.DataGrid1->viewport()) {
            showGridMenu(at);
            // Consumed, so the view never sees the press and its current row stays where it was.
            return true;
        }
        if (watched == ui.DataGridQsoT->viewport()) {
            showArchiveMenu(at);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FormManager::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A size that would come out negative (a minimised window) leaves the control as it is.
    const auto fit = [](QWidget* control, int w, int h) {
        if (w > 0 && h > 0)
            control->resize(w, h);
    };
    const int w = width(), h = height();
    // Each control follows the window's size less a fixed margin in twips. Toolbar2's 500-twip
    // shortfall matches the one takeOpeningWidth allows for.
    fit(ui.SSTab1, w - TwipsToPixels(60), h - TwipsToPixels(1800));
    fit(ui.DataH, w - TwipsToPixels(300), h - TwipsToPixels(3400));
    fit(ui.DataGrid1, w - TwipsToPixels(300), h - TwipsToPixels(2500));
    fit(ui.DataGridQsoT, w - TwipsToPixels(3200), h - TwipsToPixels(2500));
    fit(ui.Toolbar2, w - TwipsToPixels(500), ui.Toolbar2->height());
    fit(ui.Toolbar1, w, ui.Toolbar1->height());
}

void FormManager::closeEvent(QCloseEvent* event)
{
    // The close is refused while a command runs, and the window stays open.
    if (m_running) {
        event->ignore();
        tellStillAtWork();
        return;
    }
    RememberPlacement(PlacementName, this);
    // Stopped so that a pending load cannot run on a closing window.
    Timer1.stop();
    // The models and the archive view let go of the record sets before those sets are released.
    m_activationModel.setRecordSet(nullptr);
    m_resultsModel.setRecordSet(nullptr);
    ui.DataGridQsoT->setModel(nullptr);
    ArchiveSearchResults.reset();
    ActivationList.reset();
    ValidationResults.reset();
    QWidget::closeEvent(event);
}

void FormManager::on_Toolbar1Button4_triggered()
{
    // Export is allowed only on an open, non-empty list while no command is running.
    if (m_running || !ActivationList || !ActivationList->isOpen() || ActivationList->recordCount() < 1)
        return;
    ExportActivationsToExcel();
}

void FormManager::ExportActivationsToExcel()
{
    if (!ActivationList)
        return;
    const WorkbookExportResult exported = ExportToWorkbook(*ActivationList, ActivationsWorkbookExport());
    // The export walks the list, so it goes back to the first record and the grid's selection
    // follows it.
    ActivationList->moveFirst();
    SelectCurrentRow(ui.DataGrid1, ActivationList.get());
    if (!exported.ok())
        warn(Text::tr("The workbook could not be written:") + QLatin1Char('\r') + exported.error);
}
