/*
 * Shows and edits the QSO log of the current activation, which is one expeditioner call at one
 * reference, in a grid over a RecordSet query of tabellaqsoexp. open() clears whatever the last
 * activation left in the window, fills the combos, queries only that activation's rows and then
 * enables the grid and entry frame. LogWindowCore drives the shared entry line, clock, grid keys
 * and toolbar, and calls back into this window through the LogWindowAnswers overrides. Saves,
 * deletes and imports go through the logs connection, and then either append the stored row or run
 * the query again. EditMode together with the row id in LabelID decides whether a save updates a
 * row or adds one. The static entry points reach the single instance through WindowRegistry, and
 * closing the window clears CurrentActivation().
 */
#include "FormAttivatore.h"

#include "ActivationEntry.h"
#include "ActivationImport.h"
#include "ActivationPrintedLog.h"
#include "AdifExport.h"
#include "AppState.h"
#include "BusyGuard.h"
#include "CommandLockWait.h"
#include "Callbook.h"
#include "ClassQso.h"
#include "Clock.h"
#include "DatabaseConnections.h"
#include "EntryRoutines.h"
#include "FillCombos.h"
#include "KeyboardPaths.h"
#include "LogWindowCommands.h"
#include "LanguageText.h"
#include "LogChangeNotice.h"
#include "LogWindowLoad.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "SelectCurrentRow.h"
#include "TypedTextRules.h"
#include "Sound.h"
#include "WindowRegistry.h"
#include "WindowSize.h"
#include "WindowFont.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FormAttivatore)
};
} // namespace

namespace {

// The caption in front of the row count; the ADIF import is given it too, so its progress writes
// the same caption.
const QString CountCaption = QString::fromUtf8("Qso N° : ");

// The widest value each column shows in a real log, so dates and calls are never cut.
const char* widestValue(const char* column)
{
    // Searched linearly by column name; a column not in the table gets an empty sample text.
    static const std::pair<const char*, const char*> values[] = {
        {"callsign", "IK2ABC/QRP"}, {"dataqso", "2026-12-31 23:59:59"}, {"banda", "160"}, {"modo", "PSK31"},
        {"rsts", "599"},            {"rstr", "599"},                   {"qsls", "N"},     {"qslr", "N"},
    };
    for (const auto& [name, value] : values) {
        if (qstrcmp(name, column) == 0)
            return value;
    }
    return "";
}
// A log with fewer rows than this cannot be handed off: 49 rows are refused, 50 pass.
constexpr qint64 HandOffMinimum = 50;

// The grid's query covers only rows whose id_zol is the activation's reference and whose mycall is
// its call, ordered by dataqso with id as the tie-breaker.
WindowedQuery logWindow(const ClassAB& activation)
{
    // The first ten columns must be the shown ones, in GridColumns order, because bindGrid hides
    // columns by position; id, id_zol and mycall come after them and stay hidden.
    return {QStringLiteral("callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr, nome, indirizzo, id, id_zol, mycall"),
            QStringLiteral("tabellaqsoexp"), QStringLiteral("id_zol = ? AND mycall = ?"),
            {activation.REF, activation.CALL_OM},
            {{QStringLiteral("dataqso"), false}, {QStringLiteral("id"), false}}};
}

// Listed in the same order as the three ComboOrder items that open() adds: last QSO (id), date
// (dataqso) and call (callsign).
const char* const OrderColumns[] = {"id", "dataqso", "callsign"};
// The menu acts on the current row, so a right click must not move it.
const LogWindowDesign Design{"mnu_e", false, OrderColumns, nullptr,
                             [] { return QStringLiteral("Auto Data"); }, [] { return QStringLiteral("Data Manuale"); },
                             "background-color: rgb(0, 255, 0); color: black;", "Importa Adif file", false,
                             "ActivationLog", 825};

// The widgets the log windows' core works with, from this window's layout: an activation's
// entry line has no reference box, no manager and no callbook name, and the log no views.
LogWindowWidgets coreWidgets(Ui::FormAttivatore& ui)
{
    // Designated initializers have to follow LogWindowWidgets' member order; members left out keep
    // their defaults.
    return {.name = ui.TextName,
            .location = ui.TextAddress,
            .time = ui.MaskUtc,
            .date = ui.DTdata,
            .band = ui.ComboBand,
            .mode = ui.ComboModo,
            .qslSent = ui.CmbQslS,
            .qslReceived = ui.CmbQslR,
            .rstSent = ui.LblRstS,
            .rstReceived = ui.LblRstR,
            .rowId = ui.LabelID,
            .clockLabel = ui.LblTime,
            .save = ui.CmdSave,
            .grid = ui.DataGridQSO,
            .edit = ui.mnu_edit,
            .remove = ui.mnu_delete,
            .order = ui.ComboOrder,
            .ascending = ui.CmdASC,
            .descending = ui.CmdDESC,
            .toolbar = ui.Toolbar1,
            .toAutomaticDate = ui.Toolbar1Button4,
            .toManualDate = ui.Toolbar1Button5,
            .adifImport = ui.Toolbar1Button3};
}

// Reads one stored row back by id, with the same columns in the same order as logWindow, so that
// an appended row fits the grid's columns.
const QString SavedRowStatement =
    QStringLiteral("SELECT callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr, nome, indirizzo, id, id_zol, mycall "
                   "FROM tabellaqsoexp WHERE id = ?");

// The same keys as logWindow's ordering; every query this file opens is given them.
const QList<RecordSet::SortKey> StatementOrder = {{QStringLiteral("dataqso"), false}, {QStringLiteral("id"), false}};

} // namespace

// Caption, column name and width in twips. The order must match the first ten columns of the log
// query.
const std::array<CaptionedRecordSetModel::GridColumn, 10> FormAttivatore::GridColumns = {{
    {"CALL", "callsign", 1800}, {"Data UTC ", "dataqso", 1800}, {"Banda", "banda", 1000},
    {"Modo", "modo", 600},      {"Rst S", "rsts", 600},         {"Rst R", "rstr", 600},
    {"Qsl S", "qsls", 600},     {"Qsl R", "qslr", 1000},        {"Nome", "nome", 1000},
    {"Qth", "indirizzo", 8000},
}};

FormAttivatore::FormAttivatore(QWidget* parent)
    : QWidget(parent)
    , m_model(GridColumns, this)
{
    ui.setupUi(this);
    ReachToolBarByKeyboard(ui.Toolbar1);
    // Named for a screen reader where no label of their own stands beside them.
    ui.DTdata->setAccessibleName(Text::tr("QSO date"));
    ui.MaskUtc->setAccessibleName(Text::tr("UTC time"));
    ui.DataGridQSO->setAccessibleName(Text::tr("Logged QSOs"));
    MarkFocusedViews(this);
    // Built after setupUi because coreWidgets reads the ui pointers. The core reads the log
    // through the lambda, so it always sees the current m_log, even after requeryLog replaces it.
    m_core = std::make_unique<LogWindowCore>(this, coreWidgets(ui), static_cast<LogWindowAnswers&>(*this), m_model,
                                             Design, [this] { return m_log.get(); });
    SpreadWindowFont(this);
    // The text rule comes first, and the length limit then applies to what the rule kept.
    KeepTextToRule(ui.TextCall, CallSignText);
    LimitLength(ui.TextCall, CallLength, CallLengthText(CallLength));
    // The core reads the call through this, since the call box is not one of coreWidgets.
    m_core->typedCall = [this] { return ui.TextCall->text(); };
    // Another window (the label wizard) changed QSOs of this activation in the log.
    connect(&LogChangeNotice::instance(), &LogChangeNotice::activationLogChanged, this,
            [this](const QString& call, const QString& reference) {
                // Both the reference and the call must match, ignoring case; a change to another
                // activation leaves this window alone.
                if (m_activation.REF.compare(reference, Qt::CaseInsensitive) == 0
                    && m_activation.CALL_OM.compare(call, Qt::CaseInsensitive) == 0)
                    refreshFromDatabase();
            });
}

FormAttivatore::~FormAttivatore()
{
    // The model lets go of the record set while m_log still exists.
    m_model.setRecordSet(nullptr);
}

void FormAttivatore::ShowCurrentActivation()
{
    // With no current activation there is nothing to show.
    if (!CurrentActivation())
        return;
    // Taken by value, since closing a window resets CurrentActivation().
    const ClassAB wanted = *CurrentActivation();
    FormAttivatore* window = WindowRegistry::existing<FormAttivatore>();
    // An existing window is reused as it stands only when all six fields of its activation are
    // equal and its log query exists; a window whose query failed is opened again.
    if (window && window->activation() == wanted && window->logQuery()) {
        // Its rows may have changed since it was last shown (the QSO editor, another import).
        window->refreshFromDatabase();
        WindowRegistry::bringForward(*window);
        return;
    }
    // Only a window made here is centred; an existing one keeps its place, even when it reopens
    // for another activation.
    const bool made = !window;
    if (made)
        window = &WindowRegistry::instance<FormAttivatore>();
    // open() returns false only when the log database is missing, and the window is then closed.
    if (!window->open(wanted)) {
        window->close();
        return;
    }
    if (made)
        CenterOnScreen(window);
    WindowRegistry::bringForward(*window);
}

void FormAttivatore::LogChangedElsewhere(const QString& deletedReference)
{
    FormAttivatore* window = WindowRegistry::existing<FormAttivatore>();
    if (!window)
        return;
    // An empty reference never matches, so a change without a deleted reference, such as an edit,
    // only refreshes the window.
    if (!deletedReference.isEmpty()
        && window->activation().REF.compare(deletedReference, Qt::CaseInsensitive) == 0) {
        // Its QSOs are gone: nothing of it may be saved or handed off any more.
        window->close();
        return;
    }
    window->refreshFromDatabase();
}

void FormAttivatore::refreshFromDatabase()
{
    // There is no query to refresh before a successful open() or after a failed query.
    if (!m_log)
        return;
    // On failure the count and the edit state are left as they were.
    if (const QString error = requeryLog(); !error.isEmpty()) {
        Prompts::current().message(error, Prompts::Icon::Information, Prompts::Buttons::Ok, LogMessageTitle());
        return;
    }
    showCount();
    if (!EditMode)
        return;
    // The QSO loaded for editing is shown as now stored, so a save cannot write older values.
    const qint64 edited = ui.LabelID->text().toLongLong();
    // Puts the record set at its first row before the edited id is looked up.
    m_log->moveFirst();
    // If the row is found, the entry line is loaded again with the stored values. If it was
    // deleted elsewhere, edit mode ends and the first row becomes current, so the next save adds a
    // new row.
    if (m_log->moveToKey(edited)) {
        m_core->selectCurrentRow();
        m_core->editCurrentRow();
    } else {
        EditMode = false;
        m_log->moveFirst();
        m_core->selectCurrentRow();
    }
}

bool FormAttivatore::open(const ClassAB& activation)
{
    m_activation = activation;
    EditMode = false;
    ui.LabelID->clear();
    // The model is detached before m_log is reset, so it never points to a freed record set.
    m_model.setRecordSet(nullptr);
    m_log.reset();
    ui.TextCall->clear();
    ui.TextName->clear();
    ui.TextAddress->clear();

    m_core->takeFirstSize(false);
    ui.ComboBand->clear();
    ui.ComboBand->addItems(BandList());
    // Band 40 is preselected; when BandList has no "40", it is written into the combo's edit text
    // instead.
    if (const int forty = ui.ComboBand->findText(QStringLiteral("40")); forty >= 0)
        ui.ComboBand->setCurrentIndex(forty);
    else
        ui.ComboBand->setEditText(QStringLiteral("40"));
    ui.ComboOrder->clear();
    ui.ComboOrder->addItems({QStringLiteral("1) Ordine per Ultimo Qso"), QStringLiteral("2) Ordine per DataQso"),
                             QStringLiteral("3) Ordine per Call")});
    ui.ComboOrder->setCurrentIndex(0);
    setWindowTitle(QStringLiteral("Z.O.L Expeditioner Log di  : ") + activation.CALL_OM);
    // The entry frame and the grid stay disabled unless the log query below succeeds.
    ui.Frame2->setEnabled(false);
    ui.DataGridQSO->setEnabled(false);
    ui.LblAbbazia->clear();

    if (!LogsDatabaseFound())
        return false;

    m_core->automaticDate();

    Database& logs = LogsConnection();
    logs.ensureOpen();
    m_log = OpenLogWindow(logs, logWindow(activation));
    // A query that came back but is not open counts as a failure too.
    if (m_log && m_log->isOpen()) {
        m_log->setStatementOrder(StatementOrder);
        ui.LblAbbazia->setText(QStringLiteral("Attivazione >>  ") + activation.ABBAZIA + QStringLiteral("  [ ")
                               + activation.LUOGO + QStringLiteral(" ]") + QStringLiteral("  [ ") + activation.CITTA
                               + QStringLiteral(" ]"));
        bindGrid();
        ui.DataGridQSO->setEnabled(true);
        ui.Frame2->setEnabled(true);
        showCount();
        m_core->selectCurrentRow();
        // Gives the grid a current cell in the current row, so its keys work at once.
        takeCurrentCell();
    } else {
        m_log.reset();
        ui.Labelqso->setText(QString::fromUtf8("Qso N° :"));
        // Disabled and empty, the window would look like a log without QSOs.
        Prompts::current().message(Text::tr("The log could not be read:") + QLatin1Char('\r') + logs.lastError(),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
    }

    // The callbook opens only when both its file and its folder are set. A refusal is shown, but
    // the window still opens.
    if (!AppState::CallbookFile().isEmpty() && !AppState::CallbookFolder().isEmpty()) {
        if (const QString refused = OpenCallbook(m_callbook); !refused.isEmpty())
            Prompts::current().message(refused, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
    }
    ui.TextCall->setFocus();
    // True even when the log query failed: the window stays open and disabled, and the error has
    // already been shown.
    return true;
}

void FormAttivatore::bindGrid()
{
    // The model is set first, so it is also cleared when m_log is absent.
    m_model.setRecordSet(m_log.get());
    if (!m_log)
        return;
    for (int column = 0; column < m_log->columnCount(); ++column)
        ui.DataGridQSO->setColumnHidden(column, column >= int(GridColumns.size()));
    for (const auto& column : GridColumns) {
        const int index = m_log->columnIndex(QLatin1String(column.column));
        // Each column is fitted from its twips width and its widest sample text.
        FitGridColumn(ui.DataGridQSO, index, TwipsToPixels(column.twips), QLatin1String(widestValue(column.column)));
    }
}

// The grid's keys move from its current cell: without one, the first Ctrl+End or arrow key
// would only select the first row.
void FormAttivatore::takeCurrentCell()
{
    QTableView* grid = ui.DataGridQSO;
    const int row = m_model.currentRow();
    // Nothing is done when there is no current row or the grid already has a current cell.
    if (row < 0 || grid->currentIndex().isValid())
        return;
    const QHeaderView* header = grid->horizontalHeader();
    // Goes in visual order, so the first column on screen that is not hidden takes the current
    // cell, even if columns were moved.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column)) {
            // NoUpdate moves the current index without changing the selection.
            grid->selectionModel()->setCurrentIndex(m_model.index(row, column), QItemSelectionModel::NoUpdate);
            return;
        }
    }
}

QString FormAttivatore::requeryLog()
{
    if (!m_log)
        return QString();
    // An open query runs again in place, and the current row is selected again whether or not the
    // requery succeeded.
    if (m_log->isOpen()) {
        const bool done = m_log->requery();
        m_core->selectCurrentRow();
        return done ? QString() : m_log->lastError();
    }
    // A query closed with its connection cannot run again: a new one takes its place, in the
    // order the user chose.
    Database& logs = LogsConnection();
    logs.ensureOpen();
    std::unique_ptr<RecordSet> fresh = OpenLogWindow(logs, logWindow(m_activation));
    if (!fresh)
        return logs.lastError();
    fresh->setStatementOrder(StatementOrder);
    // The user's chosen sort carries over from the old query before m_log is replaced.
    fresh->setSort(m_log->sort());
    // The model lets go of the old record set before the move frees it.
    m_model.setRecordSet(nullptr);
    m_log = std::move(fresh);
    bindGrid();
    m_core->selectCurrentRow();
    return QString();
}

void FormAttivatore::showCount()
{
    // Shows 0 when there is no query.
    ui.Labelqso->setText(CountCaption + QString::number(m_log ? m_log->recordCount() : 0));
}

void FormAttivatore::CallbookFill()
{
    ui.TextName->clear();
    ui.TextAddress->clear();
    const QString call = ui.TextCall->text();
    // A call holding "/" or "\" is not looked up, and the name and address stay empty.
    if (call.contains(QLatin1Char('\\')) || call.contains(QLatin1Char('/')))
        return;
    const QStringList parts =
        LookupCallbook(m_callbook, call.trimmed(), CallbookLayout::Activation).split(QLatin1Char('|'));
    // The lookup answers "name|address". Any other shape, such as an empty answer or a text with
    // two bars, leaves both boxes empty.
    if (parts.size() != 2)
        return;
    ui.TextName->setText(parts.at(0));
    ui.TextAddress->setText(parts.at(1));
}

void FormAttivatore::on_CmdSave_clicked()
{
    // The core explains why the entry cannot be saved; nothing is written then.
    if (const QString why = m_core->whyNotSavable(); !why.isEmpty()) {
        Prompts::current().message(why, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
        return;
    }
    SaveQso();
}

void FormAttivatore::SaveQso()
{
    const QString call = ui.TextCall->text();
    // An empty call saves nothing and shows no message.
    if (call.isEmpty())
        return;
    ActivationQso qso;
    qso.callsign = call;
    m_core->readInto(qso);
    Database& logs = LogsConnection();
    logs.ensureOpen();
    // The save and the reads that follow it wait once for another program's lock.
    std::optional<CommandLockWait> lockWait;
    // Held in an optional so that the wait can end before a failure message, not at the end of the
    // method.
    lockWait.emplace(logs, this);
    const ActivationSaveOutcome outcome =
        SaveActivationQso(logs, m_activation, qso,
                          EditMode ? std::optional<qint64>(ui.LabelID->text().toLongLong()) : std::nullopt);
    Prompts& prompts = Prompts::current();
    if (outcome.failed()) {
        lockWait.reset();
        // The entry stays as typed, so nothing the user typed is lost; a row that is gone can
        // only be stored anew.
        if (outcome.status == ActivationSaveOutcome::Status::RowGone)
            EditMode = false;
        prompts.message(ActivationSaveFailureText(outcome), Prompts::Icon::Information, Prompts::Buttons::Ok,
                        LogMessageTitle());
        return;
    }
    // The duplicate warning only informs the user; whether a row was stored is read from stored()
    // below.
    if (outcome.status == ActivationSaveOutcome::Status::Duplicate)
        prompts.message(DuplicateText(call.trimmed(), outcome.duplicateAt, QLocale::system()),
                        Prompts::Icon::Exclamation, Prompts::Buttons::Ok, QString());

    // The first row becomes current, so the new row's place among the others is never counted.
    const bool added = outcome.stored() && !EditMode && m_log
        && AppendStoredRow(logs, *m_log, SavedRowStatement, RecordSet::AppendedRow::FirstCurrent);
    if (added) {
        m_log->moveFirst();
        m_core->selectCurrentRow();
    }
    if (const QString error = added ? QString() : requeryLog(); !error.isEmpty())
        prompts.message(error, Prompts::Icon::Information, Prompts::Buttons::Ok, LogMessageTitle());
    // The entry line is cleared whatever the requery returned.
    ShowWhole(ui.TextCall, CallLength, QString());
    ui.TextName->clear();
    ui.TextAddress->clear();
    EditMode = false;
    Sound::beep();
    showCount();
    ui.TextCall->setFocus();
}

void FormAttivatore::on_mnu_delete_triggered()
{
    if (!m_log)
        return;
    Database& logs = LogsConnection();
    logs.ensureOpen();
    // DeleteCurrentQso works on the current row and calls the lambda with that row's id.
    const auto removed = DeleteCurrentQso(
        *m_log,
        [this, &logs](qint64 id) {
            // One wait for another program's lock, ended before any message.
            const CommandLockWait lockWait(logs, this);
            return DeleteActivationQso(logs, id);
        },
        Prompts::Icon::Information,
        LogMessageTitle());
    // The requery and the count run only when a row was removed.
    if (!removed)
        return;
    if (const QString error = requeryLog(); !error.isEmpty())
        Prompts::current().message(error, Prompts::Icon::Information, Prompts::Buttons::Ok, LogMessageTitle());
    ui.TextCall->setFocus();
    showCount();
}

void FormAttivatore::on_Toolbar1Button1_triggered()
{
    if (!m_log || !m_log->isOpen())
        return;
    // Stamped with the local time of printing.
    const PrintedLogResult printed = ActivationPrintedLog::write(*m_log, m_activation, Clock::localNow());
    // The walk leaves the log past its last row: no row is current until the user picks one.
    ClearGridCurrent(ui.DataGridQSO);
    ShowPrintedLog(printed, Text::tr("The printed log could not be written:\r%1\r%2"));
}

void FormAttivatore::on_Toolbar1Button2_triggered()
{
    if (!m_log || !m_log->isOpen())
        return;
    if (m_log->recordCount() < HandOffMinimum) {
        Prompts::current().message(
            QStringLiteral("Numero di QSO insufficente per l'attivazione Z.O.L.\r(richiesti almeno 50 QSO per Log!)"),
            Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
        return;
    }
    // The file is written under the activation's LOG base name.
    WriteAdifFile(m_log.get(), QStringLiteral("E"), m_activation.LOG);
    ClearGridCurrent(ui.DataGridQSO);
}

void FormAttivatore::ImportAdif(const QString& path)
{
    // The lock wait lasts through the whole import and the requery after it.
    const CommandLockWait lockWait(LogsConnection(), this);
    // The toolbar stays disabled until the requery and the count are done.
    ui.Toolbar1->setEnabled(false);
    Database& logs = LogsConnection();
    logs.ensureOpen();
    // The import's progress starts from the current row count; the lambda passes it the logs
    // connection, the path and the activation.
    RunAdifImport(
        this, ui.Labelqso, CountCaption, m_log ? m_log->recordCount() : 0,
        [&](const auto& progress, const auto& stored) {
            return ImportActivationAdif(logs, path, m_activation, progress, stored);
        },
        ActivationImportMessage);
    if (const QString error = requeryLog(); !error.isEmpty())
        Prompts::current().message(error, Prompts::Icon::Information, Prompts::Buttons::Ok, LogMessageTitle());
    showCount();
    ui.Toolbar1->setEnabled(true);
}

// Called when a row is loaded for editing. EditMode makes the next save pass LabelID's row id.
void FormAttivatore::editing(const LogEntryQso& qso)
{
    ShowWhole(ui.TextCall, CallLength, qso.callsign);
    EditMode = true;
}

void FormAttivatore::ownBoxLeft(QObject* box)
{
    // Leaving the call box looks up the call, as Enter does.
    if (box == ui.TextCall)
        CallbookFill();
}

bool FormAttivatore::ownBoxKey(QObject* box, QKeyEvent* key)
{
    if (box != ui.TextCall)
        return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        CallbookFill();
        return true;
    }
    // Other keys go to RetypeCallSignKey, and its answer tells the core whether the key was taken.
    return RetypeCallSignKey(ui.TextCall, key);
}

void FormAttivatore::saveKeyPressed()
{
    // A save key does nothing while the entry frame is disabled, which is the case with no log
    // query.
    if (ui.Frame2->isEnabled())
        m_core->finishAndSave([this] { SaveQso(); });
}

void FormAttivatore::fitControls(int width, int height)
{
    FitControl(ui.Toolbar1, width, ui.Toolbar1->height());
    // The grid takes the window's width less 50 twips and its height less 3300 twips.
    FitControl(ui.DataGridQSO, width - TwipsToPixels(50), height - TwipsToPixels(3300));
    FitControl(ui.Frame2, width - TwipsToPixels(30), ui.Frame2->height());
}

void FormAttivatore::closeEvent(QCloseEvent* event)
{
    // The clock stops and the model lets go before m_log is freed. Clearing CurrentActivation()
    // leaves ShowCurrentActivation nothing to show until a new activation is chosen.
    m_core->clock.stop();
    m_model.setRecordSet(nullptr);
    m_log.reset();
    CurrentActivation().reset();
    QWidget::closeEvent(event);
}
