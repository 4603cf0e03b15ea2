/*
 * The hunter's log window: the constructor wires the generated widgets to a LogWindowCore, and the
 * core calls back through the LogWindowAnswers overrides for keys, edits, reference checks and
 * resizing. load() fills the lists and hands the opening of the log to the core's awaitLog, whose
 * callback deferredLoad opens the query, binds the grid model and readies the entry line. RSHunter
 * is the record set every action shares; it stays null until deferredLoad succeeds, so each action
 * checks it first. Saves, deletes and imports hold a CommandLockWait on the logs connection, then
 * read the log again and refresh the counts.
 */
#include "FormHunter.h"

#include "AdifExport.h"
#include "AppState.h"
#include "BusyGuard.h"
#include "Callbook.h"
#include "ClassOM.h"
#include "Clock.h"
#include "CommandLockWait.h"
#include "CreditImport.h"
#include "DatabaseConnections.h"
#include "EntryRoutines.h"
#include "ExportToWorkbook.h"
#include "FillCombos.h"
#include "FormSearch.h"
#include "KeyboardPaths.h"
#include "LogSearch.h"
#include "LogWindowCommands.h"
#include "HunterEntry.h"
#include "LogWindowLoad.h"
#include "HunterImport.h"
#include "LanguageText.h"
#include "LogChangeNotice.h"
#include "PrintedLog.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "ReferenceCheck.h"
#include "RegionScores.h"
#include "RegionTable.h"
#include "SelectCurrentRow.h"
#include "TextFile.h"
#include "TypedTextRules.h"
#include "Sound.h"
#include "WindowRegistry.h"
#include "WindowSize.h"
#include "WindowFont.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>

namespace {
// This file's texts in the user's language.
struct Text {
    // Gives tr() the FormHunter context, so this file's texts are translated under that name.
    Q_DECLARE_TR_FUNCTIONS(FormHunter)
};
} // namespace

namespace {

// The columns the grid shows, in its order, and their widths in twips.
const std::array<CaptionedRecordSetModel::GridColumn, 13> GridColumns = {{
    {"CALL", "callsign", 1400}, {"Date UTC", "dataqso", 1600}, {"Band", "banda", 650},
    {"Mode", "modo", 600},      {"Rst S", "rsts", 600},        {"Rst R", "rstr", 600},
    {"Manager", "manager", 800}, {"Qsl S", "qsls", 650},        {"Qsl R", "qslr", 650},
    {"Z.O.L.", "id_zol", 1000}, {"Name", "nome", 4500},        {"Qth", "indirizzo", 2500},
    {"Acc.", "credito", 80000},
}};

const char* const OrderColumns[] = {"id", "dataqso", "callsign", "id_zol"};
// Handed to LogWindowCore in the constructor; the two lambdas fetch their language texts only when
// the core calls them.
const LogWindowDesign Design{"mnu_h", true, OrderColumns, "Tot. Qso ",
                             [] { return LanguageText(59); }, [] { return LanguageText(60); },
                             "background-color: green; color: white;", "Import Adif file", true, "HunterLog", 860};

// The widest value each column shows in a real log, so dates and codes are never cut.
const char* widestValue(const char* column)
{
    // Sample values for nine of the grid's columns; "nome", "indirizzo", "qsls" and "qslr" have
    // none.
    static const std::pair<const char*, const char*> values[] = {
        {"callsign", "IK2ABC/QRP"}, {"dataqso", "2026-12-31 23:59:59"}, {"banda", "160"},
        {"modo", "PSK31"},          {"rsts", "599"},                   {"rstr", "599"},
        {"manager", "IZ2MGR/P"},    {"id_zol", "LB0001"},              {"credito", "N"},
    };
    // A linear search by exact name: "banda" gives "160", "dataqso" gives "2026-12-31 23:59:59".
    for (const auto& [name, value] : values) {
        if (qstrcmp(name, column) == 0)
            return value;
    }
    // A column with no sample gets an empty text, so it is fitted without a sample value.
    return "";
}

} // namespace

FormHunter::FormHunter(QWidget* parent)
    : QWidget(parent)
    , m_model(GridColumns, this)
{
    // Must come first: every step below reaches widgets through ui.
    ui.setupUi(this);
    ReachToolBarByKeyboard(ui.Toolbar1);
    ReachToolBarByKeyboard(ui.Toolbar2);
    MarkFocusedViews(this);
    ui.DataGridQSO->setWordWrap(false);
    // Built after setupUi and before anything that touches m_core; the core reads RSHunter through
    // a lambda, so it sees the record set that deferredLoad sets later rather than the null it
    // holds now.
    m_core = std::make_unique<LogWindowCore>(this, FullLogWindowWidgets(ui), static_cast<LogWindowAnswers&>(*this), m_model,
                                             Design, [this] { return RSHunter; });
    SpreadWindowFont(this);
    m_core->gridMenu.setTitle(QStringLiteral("mnuhunter"));
    // Sorting is refused while a QSO is being edited.
    m_core->maySort = [this] { return !EditMode; };
    m_core->typedCall = [this] { return ui.ComboCallsign->currentText(); };
    m_progress = AddLogWalkProgress(this);
    // Pasted text keeps the rules of typed keys.
    m_typeAhead = new CallTypeAhead(ui.ComboCallsign, CallSignText);
    // The call box takes no more than CallLength characters.
    LimitLength(ui.ComboCallsign->lineEdit(), CallLength, CallLengthText(CallLength));
    // Enabled only if an opener was registered before the window was made; the slot checks again
    // at click time.
    ui.Toolbar2Button2->setEnabled(bool(mailOpener()));
    connect(ui.Toolbar2Button2, &QAction::triggered, this, [] {
        if (mailOpener())
            mailOpener()();
    });
    ui.Toolbar1Button8->setEnabled(bool(dbfConversionOpener()));
    connect(ui.Toolbar1Button8, &QAction::triggered, this, [] {
        if (dbfConversionOpener())
            dbfConversionOpener()(OperatorCall());
    });
    // Hands LogSearch the RSHunter member rather than its present null value.
    LogSearch::AddWindowLog(&FormHunter::RSHunter, LogSearch::Rank::First);
    // Another window (the label wizard) changed QSOs of the log: the grid shows them as stored.
    connect(&LogChangeNotice::instance(), &LogChangeNotice::hunterLogChanged, this, [this] {
        // Before deferredLoad RSHunter is null, and a failed load leaves it null, so the notice is
        // ignored then.
        if (RSHunter && RSHunter->isOpen())
            RSHunter->requery();
    });
    // Runs last, once the core and all handlers are in place.
    load();
}

FormHunter& FormHunter::instance()
{
    // One instance per run, kept by WindowRegistry.
    return WindowRegistry::instance<FormHunter>();
}

std::function<void()>& FormHunter::mailOpener()
{
    // A function-local static: one opener shared by every FormHunter, empty until setMailOpener
    // runs.
    static std::function<void()> registered;
    return registered;
}

std::function<void(const QString&)>& FormHunter::dbfConversionOpener()
{
    static std::function<void(const QString&)> registered;
    return registered;
}

void FormHunter::setMailOpener(std::function<void()> opener)
{
    // The button's enabled state is set in the constructor, so an opener set after the window is
    // made leaves the button as it was.
    mailOpener() = std::move(opener);
}

void FormHunter::setDbfConversionOpener(std::function<void(const QString& call)> opener)
{
    dbfConversionOpener() = std::move(opener);
}

void FormHunter::load()
{
    m_core->fillLists();
    // Named for a screen reader where no label of their own stands beside them.
    ui.DTdata->setAccessibleName(Text::tr("QSO date"));
    ui.MaskUtc->setAccessibleName(Text::tr("UTC time"));
    ui.DataGridQSO->setAccessibleName(Text::tr("Logged QSOs"));
    // Selects the item matching the shown text; findText gives -1 when none matches, which leaves
    // no item selected.
    ui.ComboBand->setCurrentIndex(ui.ComboBand->findText(ui.ComboBand->currentText()));
    ui.OptWorked->setText("Total ZOLs " + LanguageText(96));
    ui.OptNotConfirm->setText("Total ZOLs " + LanguageText(98));
    ui.OptCredited->setText("Total ZOLs " + LanguageText(99));
    ui.OptNotCredited->setText("Total ZOLs " + LanguageText(100));

    m_core->takeFirstSize(true);
    // Deleting the whole log is offered only in manager mode.
    ui.CmdDelete->setVisible(AppState::ManagerMode());
    setWindowTitle(QStringLiteral("Z.O.L Hunter Log   : ") + OperatorCall());
    // Nothing here reads the log: it is opened in deferredLoad, which awaitLog calls back.
    m_core->awaitLog(ui.Frame1, [this] { deferredLoad(); });
}

void FormHunter::deferredLoad()
{
    Database& logs = LogsConnection();
    // The calls first: in a file that keeps no list of them, their read of the call index must
    // not push the pages that count the log out of the connection's cache, or the first save
    // or delete would read them again.
    fillCallList(logs);
    // In the order of the date index, so the first screenful shows without reading the rest.
    m_log = OpenLogWindow(logs, WindowedQuery{QStringLiteral("*"), QStringLiteral("tabellaqsohunter"), QString(), {},
                                             {{QStringLiteral("dataqso"), false}, {QStringLiteral("id"), false}}});
    // The failed query is dropped, so RSHunter stays null and every action that checks it does
    // nothing.
    if (!m_log || !m_log->isOpen()) {
        m_log.reset();
        // The window stays disabled; an empty log must not be mistaken for a damaged one.
        Prompts::current().message(Text::tr("The log could not be read:") + QStringLiteral("\r") + logs.lastError(),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
        return;
    }
    // A borrowed pointer: m_log owns the record set and RSHunter must not outlive it.
    RSHunter = m_log.get();
    // The same order as the query above: date newest first, then id.
    RSHunter->setStatementOrder({{QStringLiteral("dataqso"), false}, {QStringLiteral("id"), false}});
    // A callbook that cannot be opened only warns; the log still loads.
    if (const QString refused = OpenCallbook(m_callbook); !refused.isEmpty())
        Prompts::current().message(refused, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());

    // The entry frame and second toolbar are enabled only once the log has opened.
    ui.Frame2->setEnabled(true);
    ui.Toolbar2->setEnabled(true);
    m_model.setRecordSet(RSHunter);
    // The "id" and "worked" columns are hidden, compared in any case.
    for (int column = 0; column < RSHunter->columnCount(); ++column) {
        const QString name = RSHunter->columnName(column);
        ui.DataGridQSO->setColumnHidden(column, name.compare("id", Qt::CaseInsensitive) == 0
                                                    || name.compare("worked", Qt::CaseInsensitive) == 0);
    }
    // Counts and widths come after the model is bound, since both read RSHunter.
    m_core->logReady(ui.Frame1);
    showCounts();
    SetGridColumnWidths();
    m_core->readyForNextQso();
}

void FormHunter::SetGridColumnWidths()
{
    // Before the log is open there are no columns to fit.
    if (!RSHunter)
        return;
    for (const auto& column : GridColumns) {
        // Widths are given in twips and turned into pixels for the grid.
        const int index = RSHunter->columnIndex(QLatin1String(column.column));
        FitGridColumn(ui.DataGridQSO, index, TwipsToPixels(column.twips), QLatin1String(widestValue(column.column)));
    }
}

qint64 FormHunter::logCount() const
{
    // Without a filter the record set's own count is the whole log; with one, a COUNT(*) over the
    // table is run instead.
    if (RSHunter && !RSHunter->hasFilter())
        return RSHunter->recordCount();
    const auto counted = LogsConnection().query(QStringLiteral("SELECT COUNT(*) FROM tabellaqsohunter"));
    // A failed query or an empty result counts as 0.
    return counted && counted->moveFirst() ? counted->value(0).toLongLong() : 0;
}

// "Qso N°" counts the log, "Tot. Qso" the rows of the view.
void FormHunter::showCounts()
{
    ui.Labelqso->setText(QStringLiteral("Qso N° : ") + QString::number(logCount()));
    ui.LabelView->setText(QStringLiteral("Tot. Qso ") + QString::number(RSHunter ? RSHunter->recordCount() : 0));
}

// One sorted pass: a log of many thousand calls must not be filled one search at a time.
void FormHunter::fillCallList(Database& logs)
{
    SetCallList(ui.ComboCallsign,
                LoggedCalls(logs, QStringLiteral("callsign"), true, SortCallList));
}

void FormHunter::LockQsoFields()
{
    // EditMode is cleared first, so a later save adds a row rather than rewriting the one being
    // edited.
    EditMode = false;
    // Checked because m_core is null until the constructor creates it.
    if (m_core)
        m_core->forgetPassedReference();
    referenceChanged();
}

void FormHunter::referenceChanged()
{
    // The call box and the date stay enabled, so a new call can still be typed and checked.
    for (QWidget* field : std::initializer_list<QWidget*>{ui.TextName, ui.TextAddress, ui.TextMng, ui.CmbQslR,
                                                          ui.CmbQslS, ui.CmdSave, ui.ComboBand, ui.ComboModo})
        field->setEnabled(false);
}

void FormHunter::UnlockQsoFields()
{
    // Opens every entry field, the call box and the date included.
    for (QWidget* field :
         std::initializer_list<QWidget*>{ui.ComboCallsign, ui.TextMng, ui.TextName, ui.TextAddress, ui.DTdata,
                                         ui.CmbQslR, ui.CmbQslS, ui.CmdSave, ui.ComboBand, ui.ComboModo})
        field->setEnabled(true);
}

void FormHunter::CheckReference()
{
    // No check while the second tab page is shown.
    if (ui.SSTab1->currentIndex() == 1)
        return;
    // The first handler puts the focus back in the call box; the second is left empty.
    m_core->checkReference(EditMode, {[this] { ui.ComboCallsign->setFocus(); }, {}});
}

void FormHunter::RefreshAbbeyNames()
{
    // Nothing is refreshed before the log is open or while a QSO is being edited.
    if (!RSHunter || EditMode)
        return;
    ui.SSTab1->setEnabled(false);
    ui.Toolbar1->setEnabled(false);
    RefreshResult refreshed;
    {
        // The busy guard lives only in this block, so it ends before the controls come back and
        // before any message.
        BusyGuard busy(this);
        refreshed = ::RefreshAbbeyNames(*RSHunter, ReferencesConnection(), LogsConnection(), [&busy] { busy.step(); });
        // Read again inside the guard, so the grid shows the stored names whether or not the
        // refresh succeeded.
        RSHunter->requery();
    }
    ui.SSTab1->setEnabled(true);
    ui.Toolbar1->setEnabled(true);
    m_core->selectCurrentRow();
    // An error means the refresh was given up; otherwise the count of refused rows is told, with
    // %n choosing the plural form.
    if (!refreshed.error.isEmpty())
        Prompts::current().message(Text::tr("The abbey names could not be refreshed; the log is as it was.\r%1")
                                       .arg(refreshed.error),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
    else if (refreshed.failed > 0)
        Prompts::current().message(Text::tr("The log refused the new abbey names of %n QSOs.", nullptr, int(refreshed.failed)),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
}

void FormHunter::ShowCallbookName()
{
    m_core->showCallbookName(m_callbook, ui.ComboCallsign->currentText());
}

void FormHunter::on_CmdSave_clicked()
{
    m_core->confirmSave([this] { SaveQso(); });
}

void FormHunter::SaveQso()
{
    if (!RSHunter)
        return;
    const QString call = ui.ComboCallsign->currentText();
    // An empty call saves nothing without a word; a call of blanks only gets a message.
    if (call.isEmpty())
        return;
    if (call.trimmed().isEmpty()) {
        Prompts::current().message(Text::tr("The call is blank: type the call of the station worked."),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
        return;
    }
    HunterQso qso;
    qso.callsign = call;
    m_core->readInto(qso);
    // Read once before the save, since a RowGone outcome clears EditMode below.
    const bool editing = EditMode;
    // The save and the reads that follow it wait once for another program's lock.
    std::optional<CommandLockWait> lockWait;
    // Held in an optional so the wait ends before any failure message is shown.
    lockWait.emplace(LogsConnection(), this);
    const SaveOutcome outcome =
        SaveHunterQso(LogsConnection(), qso, editing ? std::optional<qint64>(ui.LabelID->text().toLongLong())
                                                     : std::nullopt);
    if (!outcome.stored()) {
        lockWait.reset();
        // The entry stays as typed; a row that is gone can only be stored anew.
        if (outcome.status == SaveOutcome::Status::RowGone)
            EditMode = false;
        Prompts::current().message(SaveFailureText(outcome), Prompts::Icon::Exclamation, Prompts::Buttons::Ok,
                                   LogMessageTitle());
        return;
    }
    // A new QSO joins the rows already read, so a long log is not read again for each save; an
    // edited one is read again with the log.
    if (!editing)
        AddCallToSortedList(ui.ComboCallsign, call.trimmed(), Qt::CaseSensitive);
    // An edit, or a new row AppendStoredRow could not add, falls back to reading the whole log
    // again.
    if (editing || !AppendStoredRow(LogsConnection(), *RSHunter, QStringLiteral("SELECT * FROM tabellaqsohunter WHERE id = ?")))
        RSHunter->requery();
    ShowWhole(ui.ComboCallsign->lineEdit(), CallLength, QString());
    m_core->clearAfterSave();
    // Counts and widths follow the new row before the entry is readied for the next QSO.
    showCounts();
    SetGridColumnWidths();
    m_core->readyForNextQso();
}

// A walk over the whole log (a file written from it) under a busy guard, its progress
// following the log's position.
void FormHunter::walkLogBusy(bool backwards, const std::function<void()>& walk)
{
    // The row count is taken once, before the walk, and the progress lambda works from it.
    const qint64 rows = RSHunter ? RSHunter->recordCount() : 0;
    WalkLogBusy(this, m_progress, rows, {ui.Toolbar1, ui.SSTab1},
                [this, backwards, rows] {
                    const qint64 at = RSHunter ? RSHunter->absolutePosition() : -1;
                    // A negative position passes through unchanged; walking backwards counts from
                    // the end: with 500 rows, position 499 gives 1 and position 0 gives 500, while
                    // forwards position 0 gives 1.
                    return at < 0 ? at : backwards ? rows - at : at + 1;
                },
                walk);
}

void FormHunter::on_Toolbar1Button1_triggered()
{
    if (!RSHunter || !RSHunter->isOpen())
        return;
    // The progress is counted as a backward walk.
    walkLogBusy(true, [this] { WriteAdifFile(RSHunter, QStringLiteral("H"), QString()); });
}

void FormHunter::on_Toolbar1Button2_triggered()
{
    if (!RSHunter || !RSHunter->isOpen())
        return;
    // Without a stored profile, a default-built ClassOM is used.
    const ClassOM profile = OperatorProfile().value_or(ClassOM{});
    PrintedLogResult printed;
    // printed is filled inside the walk, so it is read only after walkLogBusy returns.
    walkLogBusy(false, [&] { printed = PrintedLog::write(*RSHunter, profile, ui.TextZOL->text(), Clock::localNow()); });
    // The walk leaves the log past its last row: no row is current until the user picks one.
    ClearGridCurrent(ui.DataGridQSO);
    ShowPrintedLog(printed, Text::tr("The printed log could not be written:\r%1\r%2"));
}

void FormHunter::ImportAdif(const QString& path)
{
    if (!RSHunter)
        return;
    // The lock wait covers the whole import and the requery after it.
    const CommandLockWait lockWait(LogsConnection(), this);
    // Ends any edit first, so no imported row can be rewritten by a pending save.
    LockQsoFields();
    ui.Toolbar1->setEnabled(false);
    // The QSO counter shows the running total, starting from the log's present count.
    RunAdifImport(
        this, ui.Labelqso, QStringLiteral("Qso N° : "), logCount(),
        [&path](const auto& progress, const auto& stored) {
            return ImportHunterAdif(LogsConnection(), path, progress, stored);
        },
        [](const ImportResult& result) { return ImportMessage(result); });
    RSHunter->requery();
    showCounts();
    // The entry stays locked: only a reference that passes its check opens it, so no QSO can
    // be saved without one.
    ui.Toolbar1->setEnabled(true);
    m_core->selectCurrentRow();
}

void FormHunter::on_Toolbar1Button7_triggered()
{
    // An empty log exports nothing.
    if (!RSHunter || !RSHunter->isOpen() || RSHunter->recordCount() == 0)
        return;
    const QString call = OperatorCall();
    WorkbookExportResult exported;
    walkLogBusy(false, [&] { exported = ExportToWorkbook(*RSHunter, HunterLogWorkbookExport(call)); });
    m_core->selectCurrentRow();
    TellWorkbookExport(exported);
}

void FormHunter::on_Toolbar1Button9_triggered()
{
    RefreshAbbeyNames();
}

void FormHunter::on_mnu_delete_triggered()
{
    // The delete waits once for another program's lock; the wait ends before any message.
    const auto removed = m_core->deleteCurrent([this](qint64 id) {
        const CommandLockWait lockWait(LogsConnection(), this);
        return DeleteLogQso(LogsConnection(), id);
    });
    // removed holds the id of the deleted row, and is empty when nothing was deleted.
    if (!removed)
        return;
    // The entry keeps what it holds, but a save can no longer update the row just deleted.
    if (EditMode && ui.LabelID->text().toLongLong() == *removed)
        LockQsoFields();
    showCounts();
}

void FormHunter::on_CmdDelete_clicked()
{
    // No is the default answer, so a stray Enter keeps the log.
    if (Prompts::current().message(LanguageText(111), Prompts::Icon::None, Prompts::Buttons::YesNo, QString(),
                                   Prompts::Answer::No)
        != Prompts::Answer::Yes)
        return;
    {
        // Held in an optional so the wait ends before the error message is shown.
        std::optional<CommandLockWait> lockWait;
        lockWait.emplace(LogsConnection(), this);
        if (const QString error = DeleteAllLogQsos(LogsConnection()); !error.isEmpty()) {
            lockWait.reset();
            Prompts::current().message(error, Prompts::Icon::Critical);
            return;
        }
        if (RSHunter && RSHunter->isOpen())
            RSHunter->requery();
        showCounts();
    }
    // The entry is cleared only after the whole log was deleted.
    ui.ComboCallsign->setEditText(QString());
    ui.TextMng->clear();
    ui.TextName->clear();
    ui.TextAddress->clear();
}

bool FormHunter::ownBoxKey(QObject* box, QKeyEvent* key)
{
    // Only keys in the call box are handled here; any other box is left to the core.
    if (box != ui.ComboCallsign)
        return false;
    // Any key in the call box hides that label.
    ui.LblNomeExp->setVisible(false);
    m_typeAhead->noteKey(key);
    // Enter or Return shows the callbook name and is used up here.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        ShowCallbookName();
        return true;
    }
    // Every other key is left to RetypeCallSignKey, whose answer says whether it was used.
    return RetypeCallSignKey(ui.ComboCallsign, key);
}

void FormHunter::editing(const LogEntryQso& qso)
{
    // Set before the call is shown, so a following save rewrites the edited row.
    EditMode = true;
    ShowWhole(ui.ComboCallsign->lineEdit(), CallLength, qso.callsign);
    ShowCallbookName();
}

void FormHunter::ownBoxLeft(QObject* box)
{
    if (box == ui.ComboCallsign)
        ShowCallbookName();
}

void FormHunter::saveKeyPressed()
{
    // No save before the log is open.
    if (RSHunter)
        m_core->finishAndSave([this] { SaveQso(); });
}

void FormHunter::fitControls(int width, int height)
{
    FitControl(ui.Toolbar1, width, ui.Toolbar1->height());
    // The window's size less fixed margins in twips.
    FitControl(ui.SSTab1, width - TwipsToPixels(60), height - TwipsToPixels(800));
    // The grid and the scores frame end inside their tab page, so the grid's scroll bar shows.
    const int page = TabPageHeight(ui.SSTab1);
    // The smaller of the room the window leaves and what remains of the tab page below the grid's
    // top edge.
    FitControl(ui.DataGridQSO, width - TwipsToPixels(300),
               std::min(height - TwipsToPixels(3800), page - ui.DataGridQSO->y()));
    FitControl(ui.Frame1, width - TwipsToPixels(300), ui.Frame1->height());
    FitControl(ui.Frame2, width - TwipsToPixels(300), std::min(height - TwipsToPixels(1800), page - ui.Frame2->y()));
}

void FormHunter::regionShown(int index, bool)
{
    // A negative index selects no region and counts nothing.
    if (index >= 0)
        CountRegionScores(ShowRegionTab(ui.TabStrip1, index, ui.LblWhois, ui.ImgRegione, true));
}

void FormHunter::CountRegionScores(const QString& code)
{
    if (!RSHunter || !RSHunter->isOpen())
        return;
    // The filter is dropped and the log read again, so the scores count every QSO and not only the
    // current view.
    RSHunter->clearFilter();
    RSHunter->requery();
    const RegionScores scores = ::CountRegionScores(*RSHunter, code);
    ui.LblWorked->setText(QString::number(scores.worked));
    ui.LblNotConfirmed->setText(QString::number(scores.notConfirmed));
    ui.LblAccredited->setText(QString::number(scores.accredited));
    ui.LblNotAccredited->setText(QString::number(scores.notAccredited));
}

void FormHunter::PrintAwardList(const QString& code)
{
    if (!RSHunter)
        return;
    // On every exit after this point, the early return included, the filter is dropped and the log
    // read again.
    const auto requery = qScopeGuard([this] {
        RSHunter->clearFilter();
        RSHunter->requery();
    });
    if (!RSHunter->isOpen())
        return;
    const std::pair<QRadioButton*, RegionScores::Kind> options[] = {
        {ui.OptWorked, RegionScores::Kind::Worked},
        {ui.OptNotConfirm, RegionScores::Kind::NotConfirmed},
        {ui.OptCredited, RegionScores::Kind::Accredited},
        {ui.OptNotCredited, RegionScores::Kind::NotAccredited},
    };
    // Worked is the default when no option is checked; if several were checked the last one would
    // win.
    auto selected = options[0];
    for (const auto& option : options) {
        if (option.first->isChecked())
            selected = option;
    }
    AwardListHeading heading;
    heading.optionCaption = selected.first->text();
    heading.regionCaption = ui.TabStrip1->tabText(ui.TabStrip1->currentIndex());
    heading.withQth = ui.CheckQth->isChecked();
    const std::pair<QRadioButton*, QLabel*> counters[] = {
        {ui.OptWorked, ui.LblWorked}, {ui.OptNotConfirm, ui.LblNotConfirmed},
        {ui.OptCredited, ui.LblAccredited}, {ui.OptNotCredited, ui.LblNotAccredited}};
    // The heading takes the count shown beside the chosen option.
    for (const auto& [option, counter] : counters) {
        if (option == selected.first)
            heading.counterText = counter->text();
    }
    heading.printedAt = Clock::localNow();
    const QString call = OperatorCall();
    // Its own name: the printed log stays as it was.
    const QString path = PrintedLog::awardListPath(call, code);
    // An empty path means the operator's call gives no file name, and nothing is written.
    const QString error = path.isEmpty()
                              ? Text::tr("The operator's call gives no file name.")
                              : TextFile::writeLines(path, AwardListLines(*RSHunter, code, selected.second, heading)).error;
    ShowPrintedLog({path, error}, Text::tr("The award list could not be written:\r%1\r%2"));
}

void FormHunter::on_CmdPrintAward_clicked()
{
    // The region's code is kept as the current tab's data.
    PrintAwardList(ui.TabStrip1->tabData(ui.TabStrip1->currentIndex()).toString());
}

void FormHunter::on_Cmdreset_clicked()
{
    // After credits are cleared, the scores are counted again over all regions.
    if (ClearAllCredits(this))
        CountRegionScores(RegionTable::allRegions().code);
}

void FormHunter::on_Toolbar2Button1_triggered()
{
    // A credit file is asked for only when the log is open and holds QSOs.
    if (RSHunter && RSHunter->isOpen() && RSHunter->recordCount() > 0)
        ImportCreditFile();
}

void FormHunter::ImportCreditFile()
{
    const std::optional<QString> path =
        AskFileToImport(QStringLiteral("Open Credit File"), ProgramFolder::CreditFiles, {QStringLiteral("*.txt")});
    if (!path)
        return;
    CreditImportResult result;
    {
        // The lock wait covers the import, the requery and the new scores, and ends before the
        // result is told.
        const CommandLockWait lockWait(LogsConnection(), this);
        {
            BusyGuard busy(this);
            // Lets the busy state show before the import blocks.
            busy.processNow();
            result = ::ImportCreditFile(LogsConnection(), *path);
        }
        RSHunter->requery();
        CountRegionScores(RegionTable::allRegions().code);
    }
    TellCreditImport(result);
}
