#include "FormSwl.h"

#include "AdifWriter.h"
#include "BusyGuard.h"
#include "Callbook.h"
#include "ClassOM.h"
#include "Clock.h"
#include "DatabaseConnections.h"
#include "EntryRoutines.h"
#include "ExportToWorkbook.h"
#include "FillCombos.h"
#include "FormEmail.h"
#include "FormSearch.h"
#include "FrmAbout.h"
#include "HunterEntry.h"
#include "LanguageText.h"
#include "LogWindowLoad.h"
#include "LogSearch.h"
#include "OwnText.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "ReferenceCheck.h"
#include "RegionTable.h"
#include "SelectCurrentRow.h"
#include "Sound.h"
#include "SwlEntry.h"
#include "SwlImport.h"
#include "SwlPrintedLog.h"
#include "TypedTextRules.h"
#include "WindowRegistry.h"
#include "WindowSize.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTabBar>

#include <algorithm>
#include <vector>

namespace {

const QString MessageTitle = QStringLiteral("Z.O.L.  Brennmoor Award");
const QString HeardCount = QStringLiteral("Heard N° : ");
const QString ViewCount = QStringLiteral("Tot. Heard ");
// Wide enough for the entry line, the view bar and the region tabs' arrows in every language.
constexpr int DesignedWidth = 860;
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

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

int compareCalls(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

} // namespace

int FindCallPrefix(const QComboBox* box, const QString& prefix)
{
    int low = 0, high = box->count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (compareCalls(box->itemText(middle), prefix) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low < box->count() && box->itemText(low).startsWith(prefix, Qt::CaseInsensitive) ? low : -1;
}

void AddCallToSortedList(QComboBox* box, const QString& call)
{
    if (call.isEmpty())
        return;
    int low = 0, high = box->count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (compareCalls(box->itemText(middle), call) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    if (low < box->count() && compareCalls(box->itemText(low), call) == 0)
        return;
    // Inserting can change the edit text of a box showing no choice; keep what is typed.
    const QString typed = box->currentText();
    box->insertItem(low, call);
    box->setEditText(typed);
}

FormSwl::FormSwl(QWidget* parent)
    : QWidget(parent)
    , m_model(this)
    , mnu_swl(this)
    , Timer1(this)
    , TimerDB(this)
{
    ui.setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    QPalette navy = palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(navy);
    setAutoFillBackground(true);
    for (QWidget* page : {ui.TabManagement, ui.TabAwardScores}) {
        page->setPalette(navy);
        page->setAutoFillBackground(true);
    }
    ui.CmdSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui.CmdSave->setIconSize(QSize(32, 32));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);

    mnu_swl.setObjectName(QStringLiteral("mnu_swl"));
    mnu_swl.addAction(ui.mnu_edit);
    mnu_swl.addAction(ui.mnu_delete);

    // The list-only boxes keep a text that need not be in their list (a stored band, say),
    // so they are editable combos that no key can change.
    for (QComboBox* box : {ui.ComboBand, ui.ComboModo, ui.CmbQslS, ui.CmbQslR, ui.ComboOrder}) {
        box->setEditable(true);
        box->setCompleter(nullptr);
        box->lineEdit()->setReadOnly(true);
    }
    ui.ComboModo->setCurrentIndex(0);
    ui.CmbQslS->setCurrentIndex(0);
    ui.CmbQslR->setCurrentIndex(0);
    m_expTypeAhead.box = ui.CmbCallExp;
    m_huntTypeAhead.box = ui.CmbCallHunt;
    for (TypeAhead* state : {&m_expTypeAhead, &m_huntTypeAhead}) {
        state->box->setCompleter(nullptr);
        // Only the user's own typing completes, never a call that Edit loads.
        connect(state->box->lineEdit(), &QLineEdit::textEdited, this,
                [this, state](const QString& text) { completeCall(*state, text); });
    }

    ui.DataGridQSO->setModel(&m_model);
    connect(ui.DataGridQSO->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (RSSWL && current.isValid())
                    RSSWL->setAbsolutePosition(m_model.positionForRow(current.row()));
            });

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &FormSwl::tickClock);
    TimerDB.setObjectName(QStringLiteral("TimerDB"));
    TimerDB.setInterval(200);
    TimerDB.setSingleShot(true);
    connect(&TimerDB, &QTimer::timeout, this, &FormSwl::deferredLoad);
    connect(ui.Toolbar2Button2, &QAction::triggered, this, [] { FormEmail::ShowDialog(); });

    static const bool searchable = [] {
        LogSearch::AddLogSource([]() -> LogSearch::Log {
            FormSwl* window = WindowRegistry::existing<FormSwl>();
            if (!window)
                return {};
            return {window->RSSWL, window->DataGridQSO()};
        });
        return true;
    }();
    Q_UNUSED(searchable);

    // The window sees every key before the focused control does.
    qApp->installEventFilter(this);
    load();
}

FormSwl::~FormSwl()
{
    qApp->removeEventFilter(this);
    RSSWL = nullptr;
}

FormSwl& FormSwl::instance()
{
    return WindowRegistry::instance<FormSwl>();
}

bool FormSwl::logOpen() const
{
    return RSSWL && RSSWL->isOpen();
}

void FormSwl::load()
{
    FillCombos(ui.ComboBand, ui.ComboOrder, ui.ComboView);
    ui.ComboBand->setEditText(QStringLiteral("40"));
    fillRegionTabs();
    ui.SSTab1->setTabVisible(1, false);
    applyCaptions();
    setWindowTitle(QStringLiteral("Z.O.L SWL Log   : ") + (OperatorProfile() ? OperatorProfile()->CALL_OM : QString()));
    ui.Frame1->setEnabled(false);
    ui.DataGridQSO->setEnabled(false);

    if (!QFileInfo::exists(LogsDatabasePath())) {
        Prompts::current().message(LanguageText(12), Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }

    // As wide as the background window, but wide enough for the entry line and the toolbar
    // in the language in force; after the first run as the user left it.
    ResizeLogWindow(this, QStringLiteral("SwlLog"), DesignedWidth, ui.Toolbar1);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    ui.MaskUtc->setEnabled(false);
    ui.DTdata->setDate(QDate::currentDate());
    for (int button = 1; button <= 7; ++button)
        findChild<QAction*>(QStringLiteral("Toolbar1Button%1").arg(button))->setEnabled(false);
    LockQsoFields();
    ui.CmbQslS->setToolTip(LanguageText(13));
    Timer1.start();
    TimerDB.start();
}

void FormSwl::applyCaptions()
{
    const std::pair<QLabel*, int> labels[] = {
        {ui.Label16, 47}, {ui.Label10, 48}, {ui.Label2, 52}, {ui.Label5, 53}, {ui.LblTime, 59},
        {ui.Label14, 49}, {ui.Label13, 51}, {ui.Label12, 50},
    };
    for (const auto& [label, text] : labels)
        label->setText(LanguageText(text));
    ui.Toolbar2Button1->setText(LanguageText(94));
    ui.Toolbar2Button2->setText(LanguageText(95));
    const std::pair<QLabel*, int> titles[] = {
        {ui.Label6, 96}, {ui.Label15, 97}, {ui.Label17, 98}, {ui.Label7, 99}, {ui.Label19, 100},
    };
    for (const auto& [label, text] : titles)
        label->setText(QStringLiteral("Total ZOLs ") + LanguageText(text));
    ui.Cmdreset->setText(LanguageText(103));
    ui.Toolbar1Button1->setText(LanguageText(56));
    ui.Toolbar1Button3->setText(LanguageText(57));
    ui.Toolbar1Button4->setText(LanguageText(58));
    ui.Toolbar1Button5->setText(LanguageText(59));
    ui.Toolbar1Button6->setText(LanguageText(60));
    ui.mnu_delete->setText(LanguageText(102));
    ui.mnu_edit->setText(LanguageText(101));
}

void FormSwl::ReloadLog()
{
    if (!m_log && TimerDB.isActive())
        return; // the first load is still to come
    EditMode = false;
    m_model.setRecordSet(nullptr);
    RSSWL = nullptr;
    m_log.reset();
    if (!LogsConnection().ensureOpen()) {
        Prompts::current().message(OwnText("The log could not be read:") + QStringLiteral("\r") + LogsConnection().lastError(),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    deferredLoad();
}

void FormSwl::deferredLoad()
{
    TimerDB.stop();
    // In the order of the date index (the newest entry first among QSOs of one time, as in the
    // hunter log), so the first screenful shows without reading or sorting the rest.
    m_log = OpenLogInStages(LogsConnection(), QStringLiteral("SELECT * FROM tabellaqsohunter ORDER BY dataqso DESC, id DESC"),
                            {}, QStringLiteral("SELECT COUNT(*) FROM tabellaqsohunter"));
    if (!m_log || !m_log->isOpen()) {
        m_log.reset();
        // A damaged or locked log is said, never shown as an empty one.
        Prompts::current().message(OwnText("The log could not be read:") + QStringLiteral("\r") + LogsConnection().lastError(),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    RSSWL = m_log.get();
    OpenCallbook(m_callbook);
    fillCallLists();
    ui.SSTab1->setTabVisible(1, true);
    m_model.setRecordSet(RSSWL);
    setGridColumns();
    ui.DataGridQSO->setEnabled(true);
    for (int button : {1, 2, 3, 4, 6, 7})
        findChild<QAction*>(QStringLiteral("Toolbar1Button%1").arg(button))->setEnabled(true);
    ui.Frame1->setEnabled(true);
    showCounts();
    ui.TextZOL->setFocus();
    LockQsoFields();
    selectCurrentRow();
}

void FormSwl::fillCallLists()
{
    // The distinct calls from the database, not from the log's rows, which the grid reads
    // only as it needs them; each list then sorted and made distinct without regard to case,
    // in the order the boxes search.
    static const QString statements[] = {
        QStringLiteral("SELECT DISTINCT callsign FROM tabellaqsohunter WHERE callsign <> ''"),
        QStringLiteral("SELECT DISTINCT worked FROM tabellaqsohunter WHERE worked <> ''"),
    };
    QComboBox* const boxes[] = {ui.CmbCallExp, ui.CmbCallHunt};
    for (int list = 0; list < 2; ++list) {
        std::vector<std::pair<QString, QString>> keyed;
        if (const auto rows = LogsConnection().query(statements[list])) {
            keyed.reserve(size_t(rows->recordCount()));
            for (qint64 position = 0; position < rows->recordCount(); ++position) {
                QString call = rows->recordAt(position).text(0);
                keyed.emplace_back(call.toCaseFolded(), std::move(call));
            }
        }
        // Folded once per call, so the sort compares plain texts.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList calls;
        calls.reserve(qsizetype(keyed.size()));
        for (size_t i = 0; i < keyed.size(); ++i) {
            if (i == 0 || keyed[i].first != keyed[i - 1].first)
                calls.append(std::move(keyed[i].second));
        }
        SetCallList(boxes[list], calls);
        boxes[list]->setEditText(QString());
    }
}

void FormSwl::setGridColumns()
{
    QHeaderView* header = ui.DataGridQSO->horizontalHeader();
    for (int column = 0; column < RSSWL->columnCount(); ++column)
        ui.DataGridQSO->setColumnHidden(column, true);
    int visual = 0;
    for (const auto& column : SwlGridModel::Columns) {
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
        // An abbey's name and place as the first rows in sight hold them.
        if (QLatin1String(column.column) == QLatin1String("nome") || QLatin1String(column.column) == QLatin1String("indirizzo"))
            FitGridColumn(ui.DataGridQSO, index, ui.DataGridQSO->columnWidth(index), QString(), true);
    }
}

void FormSwl::showCounts()
{
    const qint64 rows = RSSWL ? RSSWL->recordCount() : 0;
    ui.Labelqso->setText(HeardCount + QString::number(rows));
    ui.LabelView->setText(ViewCount + QString::number(rows));
}

void FormSwl::selectCurrentRow()
{
    SelectCurrentRow(ui.DataGridQSO, RSSWL);
}

void FormSwl::LockQsoFields()
{
    EditMode = false;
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
    // The check moves the focus and shows messages, each a loss of focus of the reference box.
    if (m_checking || ui.SSTab1->currentIndex() == 1)
        return;
    m_checking = true;
    const auto done = qScopeGuard([this] { m_checking = false; });
    using Action = ReferenceCheckPlan::Action;
    const ReferenceCheckPlan plan =
        PlanReferenceCheck(ReferencesConnection(), LogsConnection(), ui.TextZOL->text(), EditMode);
    Prompts& prompts = Prompts::current();
    switch (plan.action) {
    case Action::Nothing:
        return;
    case Action::RefuseLength:
        prompts.message(plan.question, Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
        ui.TextName->clear();
        ui.TextAddress->clear();
        LockQsoFields();
        ui.TextZOL->setFocus();
        return;
    default:
        break;
    }

    if (ui.CmbCallExp->isEnabled() && ui.FrameExpHeard->isEnabled())
        ui.CmbCallExp->setFocus();
    WaitCursor waiting;
    switch (plan.action) {
    case Action::AskNotFound:
        LockQsoFields();
        ui.TextName->clear();
        ui.TextAddress->clear();
        if (prompts.message(plan.question, Prompts::Icon::None, Prompts::Buttons::YesNo, MessageTitle)
            == Prompts::Answer::Yes) {
            UnlockQsoFields();
            if (ui.TextZOL->hasFocus())
                ui.CmbCallExp->setFocus();
        }
        return;
    case Action::AskLogged:
        PlayCue(plan.cue);
        if (prompts.message(plan.question, Prompts::Icon::None, Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
            return;
        break;
    case Action::Accept:
        PlayCue(plan.cue);
        break;
    default:
        return;
    }
    ui.TextName->setText(plan.name);
    ui.TextAddress->setText(plan.location);
    UnlockQsoFields();
    // The heard call is next; the call box could not take the focus while the line was locked,
    // and leaving the reference box now checks nothing twice.
    if (ui.TextZOL->hasFocus())
        ui.CmbCallExp->setFocus();
}

void FormSwl::ShowCallbookName()
{
    QString call = ui.CmbCallExp->currentText().trimmed();
    if (call.isEmpty())
        return;
    call = call.section('/', 0, 0).section('\\', 0, 0);
    const QString name = LookupCallbook(m_callbook, call, CallbookLayout::Name);
    if (name.isEmpty())
        return;
    ui.LblNomeExp->setText(name);
    ui.LblNomeExp->setVisible(true);
}

void FormSwl::on_CmdSave_clicked()
{
    ui.LblNomeExp->setVisible(false);
    if (ui.CmbCallExp->currentText().isEmpty())
        return;
    if (Prompts::current().message(LanguageText(11), Prompts::Icon::None, Prompts::Buttons::YesNo, MessageTitle)
        == Prompts::Answer::Yes)
        SaveQso();
}

void FormSwl::SaveQso()
{
    if (!RSSWL || ui.CmbCallExp->currentText().isEmpty())
        return;
    SwlEntryQso qso;
    qso.callsign = ui.CmbCallExp->currentText();
    qso.worked = ui.CmbCallHunt->currentText();
    qso.date = ui.DTdata->date();
    qso.time = ui.MaskUtc->text();
    qso.banda = ui.ComboBand->currentText();
    qso.modo = ui.ComboModo->currentText();
    qso.rsts = ui.LblRstS->text();
    qso.rstr = ui.LblRstR->text();
    qso.manager = ui.TextMng->text();
    qso.qsls = ui.CmbQslS->currentText();
    qso.qslr = ui.CmbQslR->currentText();
    qso.id_zol = ui.TextZOL->text();
    qso.nome = ui.TextName->text();
    qso.indirizzo = ui.TextAddress->text();
    const SwlSaveOutcome outcome = SaveSwlQso(
        LogsConnection(), qso, EditMode ? std::optional<qint64>(ui.LabelID->text().toLongLong()) : std::nullopt);
    if (!outcome.stored()) {
        // The entry stays as typed; a row that is gone can only be stored anew.
        if (outcome.status == SwlSaveOutcome::Status::RowGone)
            EditMode = false;
        const bool refusal = outcome.status == SwlSaveOutcome::Status::AlreadyLogged;
        Prompts::current().message(SwlSaveFailureText(outcome),
                                   refusal ? Prompts::Icon::None : Prompts::Icon::Exclamation, Prompts::Buttons::Ok,
                                   refusal ? QString() : MessageTitle);
        return;
    }
    if (outcome.status == SwlSaveOutcome::Status::Inserted) {
        AddCallToSortedList(ui.CmbCallExp, qso.callsign.trimmed());
        AddCallToSortedList(ui.CmbCallHunt, qso.worked.trimmed());
        // One new row: added to the snapshot rather than reading the whole log again.
        const qint64 id = LogsConnection().lastInsertId();
        const auto row = LogsConnection().query(QStringLiteral("SELECT * FROM tabellaqsohunter WHERE id = ?"), {id});
        QVariantList values;
        if (row && row->moveFirst() && row->columnNames() == RSSWL->columnNames()) {
            for (int column = 0; column < row->columnCount(); ++column)
                values << row->value(column);
        }
        // The grid keeps the query's order, newest first, with the new row in its place.
        if (RSSWL->sort().isEmpty())
            RSSWL->setSort({{QStringLiteral("dataqso"), false}});
        if (values.isEmpty() || !RSSWL->appendRecord(values))
            RSSWL->requery();
        RSSWL->moveFirst();
    } else {
        RSSWL->requery();
    }
    ui.CmbCallExp->setEditText(QString());
    ui.CmbCallHunt->setEditText(QString());
    ui.TextMng->clear();
    ui.TextName->clear();
    ui.TextAddress->clear();
    ui.CmbQslR->setCurrentIndex(ui.CmbQslR->findText("N"));
    ui.CmbQslS->setCurrentIndex(ui.CmbQslS->findText("N"));
    showCounts();
    ui.TextZOL->clear();
    Sound::beep();
    LockQsoFields();
    ui.TextZOL->setFocus();
    selectCurrentRow();
}

void FormSwl::on_mnu_edit_triggered()
{
    if (!RSSWL || !RSSWL->hasCurrent())
        return;
    ui.LblNomeExp->setVisible(false);
    EditMode = true;
    UnlockQsoFields();
    Timer1.stop();
    const SwlEntryQso qso = SwlQsoFromRecord(RSSWL->record());
    ui.CmbCallExp->setEditText(qso.callsign);
    ui.CmbCallHunt->setEditText(qso.worked);
    if (qso.date.isValid()) {
        ui.DTdata->setDate(qso.date);
        ui.MaskUtc->setText(qso.time);
    }
    ui.ComboBand->setEditText(qso.banda);
    ui.ComboModo->setEditText(qso.modo);
    ui.LblRstS->setText(qso.rsts);
    ui.LblRstR->setText(qso.rstr);
    ui.TextMng->setText(qso.manager);
    ui.TextZOL->setText(qso.id_zol);
    ui.TextName->setText(qso.nome);
    ui.TextAddress->setText(qso.indirizzo);
    ui.LabelID->setText(RSSWL->text("id"));
    ui.CmbQslR->setEditText(qso.qslr);
    ui.CmbQslS->setEditText(qso.qsls);
    switchToManualDate();
}

void FormSwl::on_mnu_delete_triggered()
{
    if (!RSSWL || !RSSWL->hasCurrent())
        return;
    const qint64 id = RSSWL->value("id").toLongLong();
    if (Prompts::current().message(LanguageText(7) + " " + RSSWL->text("callsign") + "?", Prompts::Icon::None,
                                   Prompts::Buttons::YesNo, MessageTitle)
        != Prompts::Answer::Yes)
        return;
    if (const QString error = DeleteHunterQso(LogsConnection(), id); !error.isEmpty()) {
        Prompts::current().message(error, Prompts::Icon::Critical);
        return;
    }
    RSSWL->requery();
    selectCurrentRow();
    ui.Labelqso->setText(HeardCount + QString::number(RSSWL->recordCount()));
}

void FormSwl::switchToManualDate()
{
    Timer1.stop();
    ui.LblTime->setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 0); color: black;"));
    ui.LblTime->setText(LanguageText(60));
    ui.MaskUtc->setEnabled(true);
    ui.DTdata->setEnabled(true);
    ui.Toolbar1Button6->setEnabled(false);
    ui.Toolbar1Button5->setEnabled(true);
}

void FormSwl::switchToAutomaticDate()
{
    Timer1.start();
    ui.LblTime->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0); color: white;"));
    ui.LblTime->setText(LanguageText(59));
    ui.Toolbar1Button5->setEnabled(false);
    ui.Toolbar1Button6->setEnabled(true);
}

void FormSwl::on_Toolbar1Button1_triggered()
{
    if (!logOpen())
        return;
    KeepCurrentRow keep(*RSSWL);
    WriteAdifFile(RSSWL, QStringLiteral("S"), QString());
}

void FormSwl::on_Toolbar1Button2_triggered()
{
    if (!logOpen())
        return;
    const ClassOM profile = OperatorProfile().value_or(ClassOM{});
    const PrintedLogResult printed = WriteSwlPrintedLog(*RSSWL, profile, ui.TextZOL->text(), Clock::localNow());
    if (!printed.ok()) {
        Prompts::current().message(OwnText("The printed log could not be written:\r%1\r%2").arg(printed.path, printed.error),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    OpenInNotepad(printed.path);
}

void FormSwl::on_Toolbar1Button3_triggered()
{
    WindowRegistry::show<FormSearch>();
}

void FormSwl::on_Toolbar1Button4_triggered()
{
    const std::optional<QString> path = Prompts::current().openFile(
        QStringLiteral("Import Adif file"), ProgramFolder::file(QStringLiteral("DataFiles")),
        {QStringLiteral("*.adi *.ADI")});
    if (path && !path->isEmpty())
        ImportAdif(*path);
}

void FormSwl::ImportAdif(const QString& path)
{
    if (m_importing)
        return;
    m_importing = true;
    const auto done = qScopeGuard([this] { m_importing = false; });
    LockQsoFields();
    ui.Toolbar1->setEnabled(false);
    ui.Toolbar2->setEnabled(false);
    const qint64 before = RSSWL ? RSSWL->recordCount() : 0;
    ImportResult result;
    {
        BusyGuard busy(this);
        busy.processNow();
        result = ImportSwlAdif(
            LogsConnection(), path, [&busy](qint64, qint64) { busy.step(); },
            [&](qint64 storedSoFar) { ui.Labelqso->setText(HeardCount + QString::number(before + storedSoFar)); });
    }
    if (result.ok())
        Prompts::current().message(ImportMessage(result), Prompts::Icon::Information, Prompts::Buttons::Ok,
                                   MessageTitle);
    else
        Prompts::current().message(OwnText("The ADIF file could not be imported.\r%1").arg(result.error),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
    // The connection may have been closed and opened again meanwhile: the log may be gone.
    if (logOpen())
        RSSWL->requery();
    // Every call of the log, whatever view the grid shows.
    fillCallLists();
    showCounts();
    // The entry stays locked: only an accepted reference opens it, so no QSO can be saved
    // without one.
    ui.Toolbar1->setEnabled(true);
    ui.Toolbar2->setEnabled(true);
    selectCurrentRow();
}

void FormSwl::on_Toolbar1Button5_triggered()
{
    switchToAutomaticDate();
}

void FormSwl::on_Toolbar1Button6_triggered()
{
    switchToManualDate();
}

void FormSwl::on_Toolbar1Button7_triggered()
{
    if (!logOpen() || RSSWL->recordCount() == 0)
        return;
    const QString call = OperatorProfile() ? OperatorProfile()->CALL_OM : QString();
    const WorkbookExportResult exported = ExportToWorkbook(*RSSWL, SwlLogWorkbookExport(call));
    selectCurrentRow();
    if (!exported.ok())
        Prompts::current().message(OwnText("The log could not be exported to a workbook:\r%1").arg(exported.error),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
}

void FormSwl::on_ComboView_activated(int)
{
    if (!logOpen())
        return;
    const auto flagIs = [](const char* column, const char* value) {
        return [column, value](const RecordSet::Record& row) { return row.text(column) == QLatin1String(value); };
    };
    switch (LeadingNumber(ui.ComboView->currentText())) {
    case 1:
        RSSWL->clearFilter();
        RSSWL->requery();
        break;
    case 2:
        RSSWL->setFilter(flagIs("qslr", "Y"));
        break;
    case 3:
        RSSWL->setFilter(flagIs("qslr", "N"));
        break;
    case 4:
        RSSWL->setFilter(flagIs("credito", "Y"));
        break;
    case 5:
        RSSWL->setFilter(flagIs("credito", "N"));
        break;
    default:
        return;
    }
    ui.LabelView->setText(ViewCount + QString::number(RSSWL->recordCount()));
    selectCurrentRow();
}

void FormSwl::applyOrder(bool ascending)
{
    if (!logOpen() || EditMode || RSSWL->recordCount() < 2)
        return;
    static const char* const columns[] = {"id", "dataqso", "callsign", "id_zol"};
    const int order = LeadingNumber(ui.ComboOrder->currentText());
    if (order >= 1 && order <= 4)
        RSSWL->setSort({{QLatin1String(columns[order - 1]), ascending}});
    selectCurrentRow();
}

void FormSwl::on_CmdASC_clicked()
{
    applyOrder(true);
}

void FormSwl::on_CmdDESC_clicked()
{
    applyOrder(false);
}

void FormSwl::on_ComboModo_activated(int)
{
    RstForMode(ui.ComboModo, ui.LblRstS, ui.LblRstR);
}

void FormSwl::normalizeTime()
{
    NormalizeTimeText(ui.MaskUtc);
}

void FormSwl::tickClock()
{
    CurrentUtcTimeText(ui.MaskUtc, ui.DTdata);
}

void FormSwl::completeCall(TypeAhead& state, const QString& text)
{
    if (state.busy)
        return;
    QLineEdit* edit = state.box->lineEdit();
    const auto clearKeys = qScopeGuard([this] {
        m_deletePressed = false;
        m_backspacePressed = false;
    });
    if (text.isEmpty()) {
        state.found = false;
        return;
    }
    state.prefix = text;
    if (m_deletePressed) {
        state.found = false;
        return;
    }
    // Backspace over a completion takes the last typed character with it.
    if (m_backspacePressed && state.found)
        state.prefix.chop(1);
    state.busy = true;
    const auto reentry = qScopeGuard([&state] { state.busy = false; });
    if (state.prefix.isEmpty()) {
        edit->clear();
        state.found = false;
        return;
    }
    const int item = FindCallPrefix(state.box, state.prefix);
    if (item < 0) {
        if (edit->text() != state.prefix)
            edit->setText(state.prefix);
        state.found = false;
        return;
    }
    const QString completed = state.prefix + state.box->itemText(item).mid(state.prefix.size());
    edit->setText(completed);
    edit->setSelection(completed.size(), state.prefix.size() - completed.size());
    state.found = true;
}

bool FormSwl::handleCallKey(QComboBox* box, QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Delete:
        m_deletePressed = true;
        return false;
    case Qt::Key_Backspace:
        m_backspacePressed = !box->currentText().isEmpty();
        return false;
    default:
        break;
    }
    if (!IsPrintableKey(key))
        return false;
    ui.LblNomeExp->setVisible(false);
    const QString upper = key->text().toUpper();
    if (upper == key->text() || upper.size() != key->text().size())
        return false;
    RetypeKey(box, key, upper);
    return true;
}

bool FormSwl::handleCtrlS()
{
    if (!RSSWL || !ui.CmdSave->isEnabled() || ui.CmbCallExp->currentText().isEmpty())
        return true;
    ui.LblNomeExp->setVisible(false);
    // The checks that leaving these boxes would run come first.
    if (ui.TextZOL->hasFocus())
        CheckReference();
    if (ui.MaskUtc->hasFocus())
        normalizeTime();
    if (ui.CmdSave->isEnabled())
        SaveQso();
    return true;
}

void FormSwl::showGridMenu(const QPoint& at)
{
    if (!logOpen() || RSSWL->recordCount() < 1)
        return;
    const QModelIndex row = ui.DataGridQSO->indexAt(at);
    if (row.isValid())
        ui.DataGridQSO->setCurrentIndex(row);
    mnu_swl.popup(ui.DataGridQSO->viewport()->mapToGlobal(at));
}

bool FormSwl::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_S && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
            return handleCtrlS();
        if (watched == ui.TextZOL) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                CheckReference();
                return true;
            }
            if (!IsPrintableKey(key))
                return false;
            const auto passed = FilterReferenceKey(ui.TextZOL->text(), key->text().at(0));
            if (!passed)
                return true;
            if (*passed == key->text().at(0))
                return false;
            RetypeKey(watched, key, QString(*passed));
            return true;
        }
        if (watched == ui.CmbCallExp)
            return handleCallKey(ui.CmbCallExp, key);
        if (watched == ui.CmbCallHunt)
            return handleCallKey(ui.CmbCallHunt, key);
        if (watched == ui.TextMng && IsPrintableKey(key) && key->text() != key->text().toUpper()) {
            RetypeKey(watched, key, key->text().toUpper());
            return true;
        }
        return false;
    }
    case QEvent::FocusIn:
        if (watched == ui.TextZOL)
            ui.LblNomeExp->setVisible(false);
        return false;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (watched == ui.TextZOL)
            CheckReference();
        else if (watched == ui.CmbCallExp)
            ShowCallbookName();
        else if (watched == ui.MaskUtc)
            normalizeTime();
        return false;
    }
    case QEvent::MouseButtonPress:
        if (watched == ui.DataGridQSO->viewport() && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            showGridMenu(static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        }
        return false;
    default:
        return false;
    }
}

void FormSwl::closeEvent(QCloseEvent* event)
{
    RememberSize(QStringLiteral("SwlLog"), this);
    QWidget::closeEvent(event);
}

void FormSwl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int width = this->width();
    const int height = this->height();
    const auto fit = [](QWidget* control, int w, int h) {
        if (w > 0 && h > 0)
            control->resize(w, h);
    };
    // The tab dialog keeps its left margin on the right and at the bottom too, and what its
    // pages hold ends inside them, so every border and the grid's scroll bars show.
    const int margin = ui.SSTab1->x();
    fit(ui.SSTab1, width - 2 * margin, height - ui.SSTab1->y() - margin / 2);
    const int pageWidth = ui.SSTab1->width() - 4;
    const int pageHeight = ui.SSTab1->height() - ui.SSTab1->tabBar()->sizeHint().height() - 6;
    const auto right = [pageWidth](const QWidget* control) { return pageWidth - control->x() - TwipsToPixels(120); };
    const auto bottom = [pageHeight](const QWidget* control) { return pageHeight - control->y() - TwipsToPixels(120); };
    fit(ui.DataGridQSO, right(ui.DataGridQSO), std::min(height - TwipsToPixels(4800), bottom(ui.DataGridQSO)));
    fit(ui.Frame1, right(ui.Frame1), ui.Frame1->height());
    fit(ui.Frame2, right(ui.Frame2), std::min(height - TwipsToPixels(1800), bottom(ui.Frame2)));
    ui.Toolbar1->resize(width, ui.Toolbar1->height());
}

void FormSwl::fillRegionTabs()
{
    if (ui.TabStrip1->count() > 0)
        return;
    ui.TabStrip1->setUsesScrollButtons(true);
    ui.TabStrip1->setExpanding(false);
    for (const Region* region : RegionTable::tabOrder()) {
        const int index = ui.TabStrip1->addTab(region->tabCaption);
        ui.TabStrip1->setTabData(index, region->code);
    }
    ui.TabStrip1->setCurrentIndex(0);
}

void FormSwl::showRegion(int index, bool regionPicture)
{
    if (index < 0)
        return;
    const QString code = ui.TabStrip1->tabData(index).toString();
    ui.LblWhois->setText(ui.TabStrip1->tabText(index));
    int picture = 0;
    if (!regionPicture || code == RegionTable::allRegions().code)
        picture = RegionTable::allRegions().picture;
    else if (const Region* region = RegionTable::find(code); region && region->code == code)
        picture = region->picture;
    if (picture > 0)
        ui.ImgRegione->setPixmap(QPixmap(QStringLiteral(":/regions/%1.png").arg(picture)));
    CountRegionScores(code);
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

void FormSwl::on_TabStrip1_tabBarClicked(int index)
{
    showRegion(index, true);
}

void FormSwl::on_SSTab1_currentChanged(int index)
{
    if (index == 1) {
        showRegion(ui.TabStrip1->currentIndex(), false);
    } else if (index == 0 && logOpen()) {
        RSSWL->clearFilter();
        RSSWL->requery();
        selectCurrentRow();
    }
}

void FormSwl::on_Cmdreset_clicked()
{
    if (Prompts::current().message(LanguageText(103) + "?", Prompts::Icon::None, Prompts::Buttons::YesNo, QString())
        != Prompts::Answer::Yes)
        return;
    if (!LogsConnection().execute(QStringLiteral("UPDATE tabellaqsohunter SET credito = 'N'"))) {
        Prompts::current().message(OwnText("The credits could not be cleared:\r%1").arg(LogsConnection().lastError()),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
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
    const std::optional<QString> path = Prompts::current().openFile(
        QStringLiteral("Credit File"), ProgramFolder::file(QStringLiteral("CreditFiles")),
        {QStringLiteral("*.txt *.TXT")});
    if (!path || path->isEmpty())
        return;
    m_importing = true;
    const auto done = qScopeGuard([this] { m_importing = false; });
    ui.Toolbar1->setEnabled(false);
    ui.Toolbar2->setEnabled(false);
    CreditImportResult result;
    {
        BusyGuard busy(this);
        busy.processNow();
        result = ImportSwlCreditFile(LogsConnection(), *path, [&busy] { busy.step(); });
    }
    ui.Toolbar1->setEnabled(true);
    ui.Toolbar2->setEnabled(true);
    CountRegionScores(RegionTable::allRegions().code);
    if (!result.error.isEmpty())
        Prompts::current().message(
            OwnText("The credit file could not be imported completely:\r%1\rNew credits: %2")
                .arg(result.error, QString::number(result.credited)),
            Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
    else {
        QString done = LanguageText(16) + " << " + QString::number(result.credited) + " >> New Credits";
        if (result.failed > 0)
            done += QStringLiteral("\r") + OwnText("Credits the log refused: %1").arg(result.failed);
        Prompts::current().message(done, Prompts::Icon::Information, Prompts::Buttons::Ok, MessageTitle);
    }
    if (logOpen())
        RSSWL->requery();
}
