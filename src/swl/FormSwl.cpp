#include "FormSwl.h"

#include "AdifExport.h"
#include "BusyGuard.h"
#include "Callbook.h"
#include "ClassOM.h"
#include "Clock.h"
#include "CommandLockWait.h"
#include "DatabaseConnections.h"
#include "EntryRoutines.h"
#include "ExportToWorkbook.h"
#include "FillCombos.h"
#include "FormSearch.h"
#include "KeyboardPaths.h"
#include "LanguageText.h"
#include "LogChangeNotice.h"
#include "LogSearch.h"
#include "LogWindowCommands.h"
#include "LogWindowLoad.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "RegionTable.h"
#include "SelectCurrentRow.h"
#include "SwlEntry.h"
#include "SwlImport.h"
#include "SwlPrintedLog.h"
#include "TypedTextRules.h"
#include "WindowRegistry.h"
#include "WindowSize.h"
#include "WindowFont.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabBar>

#include <algorithm>
#include <vector>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FormSwl)
};
} // namespace

namespace {

// The columns the grid shows, in its order, and their widths in twips.
const std::array<CaptionedRecordSetModel::GridColumn, 13> GridColumns = {{
    {"CALL Exp", "callsign", 1400}, {"CALL Hunter", "worked", 1400}, {"Date UTC", "dataqso", 1600},
    {"Band", "banda", 600},         {"Mode", "modo", 600},           {"Rst S", "rsts", 600},
    {"ZOL Ref.", "id_zol", 800},    {"Qsl S", "qsls", 650},          {"Qsl R", "qslr", 650},
    {"Manager", "manager", 1000},   {"Name", "nome", 1500},          {"Qth", "indirizzo", 1500},
    {"Acc.", "credito", 80000},
}};

const QString HeardCount = QStringLiteral("Heard N° : ");
const QString ViewCount = QStringLiteral("Tot. Heard ");
const char* const OrderColumns[] = {"id", "dataqso", "callsign", "id_zol"};
// 860 pixels: wide enough for the entry line, the view bar and the region tabs' arrows in every
// language.
const LogWindowDesign Design{"mnu_swl", true, OrderColumns, "Tot. Heard ",
                             [] { return LanguageText(59); }, [] { return LanguageText(60); },
                             "background-color: rgb(0, 255, 0); color: black;", "Import Adif file", true, "SwlLog", 860};

// A walk over the log (a file written from it) leaves the row the user had current.
class KeepCurrentRow {
public:
    explicit KeepCurrentRow(RecordSet& rs) : m_rs(rs), m_mark(rs.bookmark()) {}
    ~KeepCurrentRow()
    {
        if (!m_mark.isValid() || !m_rs.setBookmark(m_mark))
            m_rs.moveFirst();
    }

private:
    RecordSet& m_rs;
    RecordSet::Bookmark m_mark;
};

} // namespace

FormSwl::FormSwl(QWidget* parent)
    : QWidget(parent)
    , m_model(GridColumns, this)
{
    ui.setupUi(this);
    ReachToolBarByKeyboard(ui.Toolbar1);
    ReachToolBarByKeyboard(ui.Toolbar2);
    MarkFocusedViews(this);
    ui.CmdSave->setIconSize(QSize(32, 32));
    m_core = std::make_unique<LogWindowCore>(this, FullLogWindowWidgets(ui), static_cast<LogWindowAnswers&>(*this), m_model,
                                             Design, [this] { return RSSWL; });
    SpreadWindowFont(this);
    m_core->maySort = [this] { return !EditMode; };
    m_core->typedCall = [this] { return ui.CmbCallExp->currentText(); };
    // Typed and pasted alike, a call keeps a call's characters.
    m_heardTypeAhead = new CallTypeAhead(ui.CmbCallExp, StationCallText);
    m_workedTypeAhead = new CallTypeAhead(ui.CmbCallHunt, StationCallText);
    m_progress = AddLogWalkProgress(this);
    LimitLength(ui.CmbCallExp->lineEdit(), CallLength, CallLengthText(CallLength));
    LimitLength(ui.CmbCallHunt->lineEdit(), WorkedCallLength, CallLengthText(WorkedCallLength));
    ui.Toolbar2Button2->setEnabled(bool(mailOpener()));
    connect(ui.Toolbar2Button2, &QAction::triggered, this, [] {
        if (mailOpener())
            mailOpener()();
    });
    LogSearch::AddWindowLog(&FormSwl::RSSWL);
    // The upkeep closed and reopened the log database under the window, which stays open.
    connect(&LogChangeNotice::instance(), &LogChangeNotice::logDatabaseReopened, this, &FormSwl::ReloadLog);
    load();
}

std::function<void()>& FormSwl::mailOpener()
{
    static std::function<void()> registered;
    return registered;
}

void FormSwl::setMailOpener(std::function<void()> opener)
{
    mailOpener() = std::move(opener);
}

bool FormSwl::logOpen() const
{
    return RSSWL && RSSWL->isOpen();
}

void FormSwl::load()
{
    m_core->fillLists();
    // Named for a screen reader where no label of their own stands beside them.
    ui.DTdata->setAccessibleName(Text::tr("QSO date"));
    ui.MaskUtc->setAccessibleName(Text::tr("UTC time"));
    ui.DataGridQSO->setAccessibleName(Text::tr("Logged QSOs"));
    ui.ComboBand->setEditText(QStringLiteral("40"));
    const std::pair<QLabel*, int> titles[] = {
        {ui.Label6, 96}, {ui.Label15, 97}, {ui.Label17, 98}, {ui.Label7, 99}, {ui.Label19, 100},
    };
    for (const auto& [label, text] : titles)
        label->setText(QStringLiteral("Total ZOLs ") + LanguageText(text));
    m_core->takeFirstSize(true);
    setWindowTitle(QStringLiteral("Z.O.L SWL Log   : ") + OperatorCall());
    m_core->awaitLog(ui.Frame1, [this] { deferredLoad(); });
}

void FormSwl::ReloadLog()
{
    if (!m_log && m_core->loadTimer.isActive())
        return; // the first load is still to come
    EditMode = false;
    m_model.setRecordSet(nullptr);
    RSSWL = nullptr;
    m_log.reset();
    if (!LogsConnection().ensureOpen()) {
        Prompts::current().message(Text::tr("The log could not be read:") + QStringLiteral("\r") + LogsConnection().lastError(),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
        return;
    }
    deferredLoad();
}

void FormSwl::deferredLoad()
{
    // The calls first: in a file that keeps no list of them, their read of the call index must
    // not push the pages that count the log out of the connection's cache, or the first save
    // or delete would read them again.
    fillCallLists();
    // In the order of the date index (the newest entry first among QSOs of one time, as in the
    // hunter log), so the first screenful shows without reading or sorting the rest.
    m_log = OpenLogWindow(LogsConnection(), WindowedQuery{QStringLiteral("*"), QStringLiteral("tabellaqsohunter"), QString(), {},
                                             {{QStringLiteral("dataqso"), false}, {QStringLiteral("id"), false}}});
    if (!m_log || !m_log->isOpen()) {
        m_log.reset();
        // A damaged or locked log is said, never shown as an empty one.
        Prompts::current().message(Text::tr("The log could not be read:") + QStringLiteral("\r") + LogsConnection().lastError(),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
        return;
    }
    RSSWL = m_log.get();
    OpenCallbook(m_callbook);
    m_model.setRecordSet(RSSWL);
    setGridColumns();
    m_core->logReady(ui.Frame1);
    showCounts();
    m_core->readyForNextQso();
}

void FormSwl::fillCallLists()
{
    // The distinct calls of the whole log, not of the rows the grid has read; each list then
    // sorted and made distinct without regard to case, in the order the boxes search.
    static const QString columns[] = {QStringLiteral("callsign"), QStringLiteral("worked")};
    QComboBox* const boxes[] = {ui.CmbCallExp, ui.CmbCallHunt};
    for (int list = 0; list < 2; ++list) {
        SetCallList(boxes[list], LoggedCalls(LogsConnection(), columns[list], false, [](QStringList& calls) {
            std::vector<std::pair<QString, QString>> keyed;
            keyed.reserve(size_t(calls.size()));
            for (QString& call : calls)
                keyed.emplace_back(call.toCaseFolded(), std::move(call));
            // Folded once per call, so the sort compares plain texts.
            std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            calls.clear();
            for (size_t i = 0; i < keyed.size(); ++i) {
                if (i == 0 || keyed[i].first != keyed[i - 1].first)
                    calls.append(std::move(keyed[i].second));
            }
        }));
        boxes[list]->setEditText(QString());
    }
}

void FormSwl::setGridColumns()
{
    QHeaderView* header = ui.DataGridQSO->horizontalHeader();
    for (int column = 0; column < RSSWL->columnCount(); ++column)
        ui.DataGridQSO->setColumnHidden(column, true);
    int visual = 0;
    for (const auto& column : GridColumns) {
        const int index = RSSWL->columnIndex(QLatin1String(column.column));
        if (index < 0)
            continue;
        ui.DataGridQSO->setColumnHidden(index, false);
        header->moveSection(header->visualIndex(index), visual++);
        // Never narrower than a full date, a mode or a reference and the column's caption.
        const QFontMetrics cells(ui.DataGridQSO->font());
        const QFontMetrics captions(header->font());
        const QString longest = QLatin1String(column.column) == QLatin1String("dataqso") ? QStringLiteral("0000-00-00 00:00:00")
                              : QLatin1String(column.column) == QLatin1String("modo") ? QStringLiteral("PSK31")
                              : QLatin1String(column.column) == QLatin1String("id_zol") ? QStringLiteral("WW0000")
                                                                                       : QString();
        const int fitted = std::max(cells.horizontalAdvance(longest), captions.horizontalAdvance(
                                                                          QString::fromLatin1(column.caption)))
                         + 16;
        ui.DataGridQSO->setColumnWidth(index, std::max(TwipsToPixels(column.twips), fitted));
        // An abbey's name and place as the first rows in sight hold them: those rows only, not
        // the thousand Qt would measure, read page by page from the log, and by the grid's font
        // rather than through the style of each cell.
        if (QLatin1String(column.column) == QLatin1String("nome") || QLatin1String(column.column) == QLatin1String("indirizzo"))
            FitGridColumnToRowsInSight(ui.DataGridQSO, index);
    }
}

void FormSwl::showCounts()
{
    const qint64 rows = RSSWL ? RSSWL->recordCount() : 0;
    ui.Labelqso->setText(HeardCount + QString::number(rows));
    ui.LabelView->setText(ViewCount + QString::number(rows));
}

void FormSwl::LockQsoFields()
{
    EditMode = false;
    if (m_core)
        m_core->forgetPassedReference();
    referenceChanged();
}

void FormSwl::referenceChanged()
{
    for (QWidget* field : std::initializer_list<QWidget*>{ui.TextName, ui.TextAddress, ui.TextMng, ui.CmbQslR,
                                                          ui.CmbQslS, ui.CmdSave, ui.ComboBand, ui.ComboModo,
                                                          ui.FrameExpHeard, ui.FrameExpHunter})
        field->setEnabled(false);
}

void FormSwl::UnlockQsoFields()
{
    for (QWidget* field : std::initializer_list<QWidget*>{
             ui.CmbCallExp, ui.TextMng, ui.TextName, ui.TextAddress, ui.DTdata, ui.CmbQslR, ui.CmbQslS, ui.CmdSave,
             ui.ComboBand, ui.ComboModo, ui.FrameExpHeard, ui.FrameExpHunter})
        field->setEnabled(true);
}

void FormSwl::CheckReference()
{
    if (ui.SSTab1->currentIndex() == 1)
        return;
    // The heard call is next; the call box cannot take the focus while the line is locked,
    // and leaving the reference box then checks nothing twice.
    const auto heardCallNext = [this] {
        if (ui.TextZOL->hasFocus())
            ui.CmbCallExp->setFocus();
    };
    m_core->checkReference(EditMode, {[this] {
                                           if (ui.CmbCallExp->isEnabled() && ui.FrameExpHeard->isEnabled())
                                               ui.CmbCallExp->setFocus();
                                       },
                                       heardCallNext});
}

void FormSwl::ShowCallbookName()
{
    m_core->showCallbookName(m_callbook, ui.CmbCallExp->currentText());
}

void FormSwl::on_CmdSave_clicked()
{
    m_core->confirmSave([this] { SaveQso(); });
}

void FormSwl::SaveQso()
{
    if (!RSSWL || ui.CmbCallExp->currentText().isEmpty())
        return;
    SwlEntryQso qso;
    qso.callsign = ui.CmbCallExp->currentText();
    qso.worked = ui.CmbCallHunt->currentText();
    m_core->readInto(qso);
    // The save and the reads that follow it wait once for another program's lock.
    std::optional<CommandLockWait> lockWait;
    lockWait.emplace(LogsConnection(), this);
    const SwlSaveOutcome outcome = SaveSwlQso(
        LogsConnection(), qso, EditMode ? std::optional<qint64>(ui.LabelID->text().toLongLong()) : std::nullopt);
    if (!outcome.stored()) {
        lockWait.reset();
        // The entry stays as typed; a row that is gone can only be stored anew.
        if (outcome.status == SwlSaveOutcome::Status::RowGone)
            EditMode = false;
        const bool refusal = outcome.status == SwlSaveOutcome::Status::AlreadyLogged;
        Prompts::current().message(SwlSaveFailureText(outcome),
                                   refusal ? Prompts::Icon::None : Prompts::Icon::Exclamation, Prompts::Buttons::Ok,
                                   refusal ? QString() : LogMessageTitle());
        return;
    }
    if (outcome.status == SwlSaveOutcome::Status::Inserted) {
        AddCallToSortedList(ui.CmbCallExp, qso.callsign.trimmed());
        AddCallToSortedList(ui.CmbCallHunt, qso.worked.trimmed());
        // The grid keeps the query's order, newest first, with the new row in its place.
        if (RSSWL->sort().isEmpty())
            RSSWL->setSort({{QStringLiteral("dataqso"), false}});
        // One new row: added to the snapshot rather than reading the whole log again.
        if (!AppendStoredRow(LogsConnection(), *RSSWL, QStringLiteral("SELECT * FROM tabellaqsohunter WHERE id = ?"),
                             RecordSet::AppendedRow::FirstCurrent))
            RSSWL->requery();
        RSSWL->moveFirst();
    } else {
        RSSWL->requery();
    }
    ShowWhole(ui.CmbCallExp->lineEdit(), CallLength, QString());
    ShowWhole(ui.CmbCallHunt->lineEdit(), WorkedCallLength, QString());
    m_core->clearAfterSave();
    showCounts();
    m_core->readyForNextQso();
}

void FormSwl::on_mnu_delete_triggered()
{
    // The delete waits once for another program's lock; the wait ends before any message.
    if (m_core->deleteCurrent([this](qint64 id) {
            const CommandLockWait lockWait(LogsConnection(), this);
            return DeleteLogQso(LogsConnection(), id);
        }))
        ui.Labelqso->setText(HeardCount + QString::number(RSSWL->recordCount()));
}

// A walk over the whole log (a file written from it) under a busy guard, its progress
// following `walked`, the rows done so far.
void FormSwl::walkLogBusy(const std::function<qint64()>& walked, const std::function<void()>& walk)
{
    WalkLogBusy(this, m_progress, RSSWL ? RSSWL->recordCount() : 0, {ui.Toolbar1, ui.Toolbar2, ui.SSTab1}, walked,
                walk);
}

void FormSwl::on_Toolbar1Button1_triggered()
{
    if (!logOpen())
        return;
    KeepCurrentRow keep(*RSSWL);
    // Written from the last row up.
    const qint64 rows = RSSWL->recordCount();
    walkLogBusy([this, rows] { return RSSWL && RSSWL->absolutePosition() >= 0 ? rows - RSSWL->absolutePosition() : -1; },
                [this] { WriteAdifFile(RSSWL, QStringLiteral("S"), QString()); });
}

void FormSwl::on_Toolbar1Button2_triggered()
{
    if (!logOpen())
        return;
    const ClassOM profile = OperatorProfile().value_or(ClassOM{});
    PrintedLogResult printed;
    qint64 walked = 0;
    walkLogBusy([&walked] { return walked; }, [&] {
        printed = WriteSwlPrintedLog(*RSSWL, profile, ui.TextZOL->text(), Clock::localNow(),
                                     [&walked](qint64 done) { walked = done; });
    });
    ShowPrintedLog(printed, Text::tr("The printed log could not be written:\r%1\r%2"));
}

void FormSwl::ImportAdif(const QString& path)
{
    if (m_importing)
        return;
    m_importing = true;
    const auto done = qScopeGuard([this] { m_importing = false; });
    const CommandLockWait lockWait(LogsConnection(), this);
    LockQsoFields();
    ui.Toolbar1->setEnabled(false);
    ui.Toolbar2->setEnabled(false);
    RunAdifImport(
        this, ui.Labelqso, HeardCount, RSSWL ? RSSWL->recordCount() : 0,
        [&path](const auto& progress, const auto& stored) { return ImportSwlAdif(LogsConnection(), path, progress, stored); },
        [](const ImportResult& result) { return ImportMessage(result); });
    // Every call of the log, whatever view the grid shows; read before the log is counted
    // again, as at the load.
    fillCallLists();
    // The connection may have been closed and opened again meanwhile: the log may be gone.
    if (logOpen())
        RSSWL->requery();
    showCounts();
    // The entry stays locked: only an accepted reference opens it, so no QSO can be saved
    // without one.
    ui.Toolbar1->setEnabled(true);
    ui.Toolbar2->setEnabled(true);
    m_core->selectCurrentRow();
}

void FormSwl::on_Toolbar1Button7_triggered()
{
    if (!logOpen() || RSSWL->recordCount() == 0)
        return;
    const QString call = OperatorCall();
    WorkbookExportResult exported;
    walkLogBusy([this] { return RSSWL && RSSWL->absolutePosition() >= 0 ? RSSWL->absolutePosition() + 1 : -1; },
                [&] { exported = ExportToWorkbook(*RSSWL, SwlLogWorkbookExport(call)); });
    m_core->selectCurrentRow();
    TellWorkbookExport(exported);
}

void FormSwl::editing(const LogEntryQso& qso)
{
    EditMode = true;
    ShowWhole(ui.CmbCallExp->lineEdit(), CallLength, qso.callsign);
    ShowWhole(ui.CmbCallHunt->lineEdit(), WorkedCallLength, qso.worked);
}

void FormSwl::ownBoxLeft(QObject* box)
{
    if (box == ui.CmbCallExp)
        ShowCallbookName();
}

bool FormSwl::ownBoxKey(QObject* watched, QKeyEvent* key)
{
    auto* box = qobject_cast<QComboBox*>(watched);
    if (box != ui.CmbCallExp && box != ui.CmbCallHunt)
        return false;
    (box == ui.CmbCallExp ? m_heardTypeAhead : m_workedTypeAhead)->noteKey(key);
    if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace)
        return false;
    if (IsPrintableKey(key))
        ui.LblNomeExp->setVisible(false);
    return RetypeUpperCaseKey(box, key);
}

void FormSwl::saveKeyPressed()
{
    if (RSSWL)
        m_core->finishAndSave([this] { SaveQso(); });
}

void FormSwl::fitControls(int width, int height)
{
    // The tab dialog keeps its left margin on the right and at the bottom too, and what its
    // pages hold ends inside them, so every border and the grid's scroll bars show.
    const int margin = ui.SSTab1->x();
    FitControl(ui.SSTab1, width - 2 * margin, height - ui.SSTab1->y() - margin / 2);
    const int pageWidth = ui.SSTab1->width() - 4;
    const int pageHeight = TabPageHeight(ui.SSTab1);
    const auto right = [pageWidth](const QWidget* control) { return pageWidth - control->x() - TwipsToPixels(120); };
    const auto bottom = [pageHeight](const QWidget* control) { return pageHeight - control->y() - TwipsToPixels(120); };
    FitControl(ui.DataGridQSO, right(ui.DataGridQSO), std::min(height - TwipsToPixels(4800), bottom(ui.DataGridQSO)));
    FitControl(ui.Frame1, right(ui.Frame1), ui.Frame1->height());
    FitControl(ui.Frame2, right(ui.Frame2), std::min(height - TwipsToPixels(1800), bottom(ui.Frame2)));
    ui.Toolbar1->resize(width, ui.Toolbar1->height());
}

void FormSwl::regionShown(int index, bool regionPicture)
{
    if (index >= 0)
        CountRegionScores(ShowRegionTab(ui.TabStrip1, index, ui.LblWhois, ui.ImgRegione, regionPicture));
}

void FormSwl::CountRegionScores(const QString& region)
{
    if (!logOpen())
        return;
    // Counted by the database from the log as it stands, so rows just changed count; the
    // grid, on the other tab, shows every row again and is read anew on the way back.
    RSSWL->clearFilter();
    const std::optional<SwlScores> scores = CountSwlScores(LogsConnection(), region);
    if (!scores)
        return;
    ui.LblWorked->setText(QString::number(scores->worked));
    ui.LblConfirmed->setText(QString::number(scores->confirmed));
    ui.LblNotConfirmed->setText(QString::number(scores->notConfirmed));
    ui.LblAccredited->setText(QString::number(scores->accredited));
    ui.LblNotAccredited->setText(QString::number(scores->notAccredited));
}

void FormSwl::on_Cmdreset_clicked()
{
    if (ClearAllCredits(this))
        CountRegionScores(RegionTable::allRegions().code);
}

void FormSwl::on_Toolbar2Button1_triggered()
{
    if (logOpen() && RSSWL->recordCount() > 0)
        ImportCreditFile();
}

void FormSwl::ImportCreditFile()
{
    if (m_importing)
        return;
    const std::optional<QString> path = AskFileToImport(QStringLiteral("Credit File"), ProgramFolder::CreditFiles,
                                                        {QStringLiteral("*.txt *.TXT")});
    if (!path)
        return;
    m_importing = true;
    const auto done = qScopeGuard([this] { m_importing = false; });
    ui.Toolbar1->setEnabled(false);
    ui.Toolbar2->setEnabled(false);
    CreditImportResult result;
    {
        const CommandLockWait lockWait(LogsConnection(), this);
        {
            BusyGuard busy(this);
            busy.processNow();
            result = ImportSwlCreditFile(LogsConnection(), *path, [&busy] { busy.step(); });
        }
        ui.Toolbar1->setEnabled(true);
        ui.Toolbar2->setEnabled(true);
        CountRegionScores(RegionTable::allRegions().code);
    }
    TellCreditImport(result);
    // Only a file that credited something changed the grid; a log another program holds is
    // then not waited for a second time.
    if (logOpen() && result.credited > 0)
        RSSWL->requery();
}
