#include "FormHunter.h"

#include "AdifWriter.h"
#include "AppState.h"
#include "BusyGuard.h"
#include "Callbook.h"
#include "ClassOM.h"
#include "Clock.h"
#include "CreditImport.h"
#include "DatabaseConnections.h"
#include "EntryRoutines.h"
#include "ExportToWorkbook.h"
#include "FormConversione.h"
#include "FillCombos.h"
#include "FormEmail.h"
#include "FormSearch.h"
#include "FrmAbout.h"
#include "HunterEntry.h"
#include "HunterGridModel.h"
#include "LogWindowLoad.h"
#include "HunterImport.h"
#include "LanguageText.h"
#include "OwnText.h"
#include "PrintedLog.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "ReferenceCheck.h"
#include "RegionTable.h"
#include "SelectCurrentRow.h"
#include "TextFile.h"
#include "TypedTextRules.h"
#include "Sound.h"
#include "WindowRegistry.h"
#include "WindowSize.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QRadioButton>
#include <QStyle>

namespace {

const QString MessageTitle = QStringLiteral("Z.O.L.  Brennmoor Award");
const QString AutoDateStyle = QStringLiteral("background-color: rgb(255, 0, 0); color: white;");
// The width the entry line and the lists were laid out for.
constexpr int DesignedWidth = 860;

// The widest value each column shows in a real log, so dates and codes are never cut.
const char* widestValue(const char* column)
{
    static const std::pair<const char*, const char*> values[] = {
        {"callsign", "IK2ABC/QRP"}, {"dataqso", "2026-12-31 23:59:59"}, {"banda", "160"},
        {"modo", "PSK31"},          {"rsts", "599"},                   {"rstr", "599"},
        {"manager", "IZ2MGR/P"},    {"id_zol", "LB0001"},              {"credito", "N"},
    };
    for (const auto& [name, value] : values) {
        if (qstrcmp(name, column) == 0)
            return value;
    }
    return "";
}

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

FormHunter::FormHunter(QWidget* parent)
    : QWidget(parent)
    , m_model(this)
    , mnu_h(this)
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
    ui.DataGridQSO->setWordWrap(false);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressLog"));
    m_progress->setTextVisible(true);
    m_progress->hide();
    ui.CmdSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);

    mnu_h.setObjectName(QStringLiteral("mnu_h"));
    mnu_h.setTitle(QStringLiteral("mnuhunter"));
    mnu_h.addAction(ui.mnu_edit);
    mnu_h.addAction(ui.mnu_delete);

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
    ui.ComboCallsign->setCompleter(nullptr);
    connect(ui.ComboCallsign->lineEdit(), &QLineEdit::textEdited, this, &FormHunter::completeCall);
    // Pasted text keeps the rules of typed keys.
    KeepTextToRule(ui.TextZOL, ReferenceText);
    KeepTextToRule(ui.TextMng, UpperCaseText);

    ui.DataGridQSO->setModel(&m_model);
    connect(ui.DataGridQSO->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (RSHunter && current.isValid())
                    RSHunter->setAbsolutePosition(m_model.positionForRow(current.row()));
            });

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &FormHunter::tickClock);
    TimerDB.setObjectName(QStringLiteral("TimerDB"));
    TimerDB.setInterval(200);
    connect(&TimerDB, &QTimer::timeout, this, &FormHunter::deferredLoad);
    connect(ui.Toolbar2Button2, &QAction::triggered, this, &FormEmail::ShowDialog);

    connect(ui.Toolbar1Button8, &QAction::triggered, this, [] { FormConversione::Open(OperatorProfile() ? OperatorProfile()->CALL_OM : QString()); });

    // The window sees every key before the focused control does.
    qApp->installEventFilter(this);
    load();
}

FormHunter::~FormHunter()
{
    qApp->removeEventFilter(this);
    RSHunter = nullptr;
}

FormHunter& FormHunter::instance()
{
    return WindowRegistry::instance<FormHunter>();
}

void FormHunter::load()
{
    FillCombos(ui.ComboBand, ui.ComboOrder, ui.ComboView);
    ui.ComboBand->setCurrentIndex(ui.ComboBand->findText(ui.ComboBand->currentText()));
    fillRegionTabs();
    ui.SSTab1->setTabVisible(1, false);
    applyCaptions();

    // As wide as the background window, but wide enough for the entry line and the toolbar
    // in the language in force; after the first run as the user left it.
    ResizeLogWindow(this, QStringLiteral("HunterLog"), DesignedWidth, ui.Toolbar1);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ui.CmdDelete->setVisible(AppState::ManagerMode());
    setWindowTitle(QStringLiteral("Z.O.L Hunter Log   : ") + (OperatorProfile() ? OperatorProfile()->CALL_OM : QString()));
    ui.Frame1->setEnabled(false);
    ui.DataGridQSO->setEnabled(false);

    if (!QFileInfo::exists(LogsDatabasePath())) {
        Prompts::current().message(LanguageText(12), Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }

    ui.MaskUtc->setEnabled(false);
    ui.DTdata->setDate(QDate::currentDate());
    for (int button = 1; button <= 7; ++button)
        findChild<QAction*>(QStringLiteral("Toolbar1Button%1").arg(button))->setEnabled(false);
    LockQsoFields();
    ui.CmbQslS->setToolTip(LanguageText(13));
    ui.LblTime->setStyleSheet(AutoDateStyle);
    Timer1.start();
    TimerDB.start();
}

void FormHunter::applyCaptions()
{
    const std::pair<QWidget*, int> labels[] = {
        {ui.Label16, 47}, {ui.Label10, 48}, {ui.Label2, 52}, {ui.Label5, 53}, {ui.LblTime, 59},
        {ui.Label14, 49}, {ui.Label13, 51}, {ui.Label12, 50},
    };
    for (const auto& [label, text] : labels)
        static_cast<QLabel*>(label)->setText(LanguageText(text));
    ui.Toolbar2Button1->setText(LanguageText(94));
    ui.Toolbar2Button2->setText(LanguageText(95));
    ui.OptWorked->setText("Total ZOLs " + LanguageText(96));
    ui.OptNotConfirm->setText("Total ZOLs " + LanguageText(98));
    ui.OptCredited->setText("Total ZOLs " + LanguageText(99));
    ui.OptNotCredited->setText("Total ZOLs " + LanguageText(100));
    ui.Cmdreset->setText(LanguageText(103));
    ui.Toolbar1Button1->setText(LanguageText(56));
    ui.Toolbar1Button3->setText(LanguageText(57));
    ui.Toolbar1Button4->setText(LanguageText(58));
    ui.Toolbar1Button5->setText(LanguageText(59));
    ui.Toolbar1Button6->setText(LanguageText(60));
    ui.mnu_delete->setText(LanguageText(102));
    ui.mnu_edit->setText(LanguageText(101));
}

void FormHunter::deferredLoad()
{
    TimerDB.stop();
    Database& logs = LogsConnection();
    // In the order of the date index, so the first screenful shows without reading the rest.
    m_log = OpenLogInStages(logs, QStringLiteral("SELECT * FROM tabellaqsohunter ORDER BY dataqso DESC, id DESC"), {},
                            QStringLiteral("SELECT COUNT(*) FROM tabellaqsohunter"));
    if (!m_log || !m_log->isOpen()) {
        m_log.reset();
        // The window stays disabled; an empty log must not be mistaken for a damaged one.
        Prompts::current().message(OwnText("The log could not be read:") + QStringLiteral("\r") + logs.lastError(),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    RSHunter = m_log.get();
    RSHunter->setStatementOrder({{QStringLiteral("dataqso"), false}, {QStringLiteral("id"), false}});
    if (const QString refused = OpenCallbook(m_callbook); !refused.isEmpty())
        Prompts::current().message(refused, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);

    fillCallList(logs);
    ui.SSTab1->setTabVisible(1, true);
    ui.Frame2->setEnabled(true);
    ui.Toolbar2->setEnabled(true);
    m_model.setRecordSet(RSHunter);
    for (int column = 0; column < RSHunter->columnCount(); ++column) {
        const QString name = RSHunter->columnName(column);
        ui.DataGridQSO->setColumnHidden(column, name.compare("id", Qt::CaseInsensitive) == 0
                                                    || name.compare("worked", Qt::CaseInsensitive) == 0);
    }
    ui.DataGridQSO->setEnabled(true);
    for (int button : {1, 2, 3, 4, 6, 7})
        findChild<QAction*>(QStringLiteral("Toolbar1Button%1").arg(button))->setEnabled(true);
    ui.Frame1->setEnabled(true);
    showCounts();
    SetGridColumnWidths();
    LockQsoFields();
    ui.TextZOL->setFocus();
    selectCurrentRow();
}

void FormHunter::SetGridColumnWidths()
{
    if (!RSHunter)
        return;
    for (const auto& column : HunterGridModel::Columns) {
        const int index = RSHunter->columnIndex(QLatin1String(column.column));
        FitGridColumn(ui.DataGridQSO, index, TwipsToPixels(column.twips), QLatin1String(widestValue(column.column)));
    }
}

qint64 FormHunter::logCount() const
{
    if (RSHunter && !RSHunter->hasFilter())
        return RSHunter->recordCount();
    const auto counted = LogsConnection().query(QStringLiteral("SELECT COUNT(*) FROM tabellaqsohunter"));
    return counted && counted->moveFirst() ? counted->value(0).toLongLong() : 0;
}

// "Qso N°" counts the log, "Tot. Qso" the rows of the view.
void FormHunter::showCounts()
{
    ui.Labelqso->setText(QStringLiteral("Qso N° : ") + QString::number(logCount()));
    ui.LabelView->setText(QStringLiteral("Tot. Qso ") + QString::number(RSHunter ? RSHunter->recordCount() : 0));
}

void FormHunter::selectCurrentRow()
{
    SelectCurrentRow(ui.DataGridQSO, RSHunter);
}

// One sorted pass: a log of many thousand calls must not be filled one search at a time.
void FormHunter::fillCallList(Database& logs)
{
    QStringList calls;
    if (const auto rows =
            logs.query(QStringLiteral("SELECT DISTINCT callsign FROM tabellaqsohunter WHERE callsign IS NOT NULL"))) {
        calls.reserve(rows->recordCount());
        for (bool more = rows->moveFirst(); more; more = rows->moveNext())
            calls << rows->text(0);
    }
    SortCallList(calls);
    SetCallList(ui.ComboCallsign, calls);
}

void FormHunter::addCallToList(const QString& call)
{
    QComboBox* box = ui.ComboCallsign;
    int at = FirstCallNotBefore(box, call);
    for (int same = at; same < box->count() && box->itemText(same).compare(call, Qt::CaseInsensitive) == 0; ++same) {
        if (box->itemText(same) == call)
            return;
    }
    // Inserting can change the edit text of a box showing no choice; keep what is typed.
    const QString typed = box->currentText();
    box->insertItem(at, call);
    box->setEditText(typed);
}

void FormHunter::LockQsoFields()
{
    EditMode = false;
    for (QWidget* field : std::initializer_list<QWidget*>{ui.TextName, ui.TextAddress, ui.TextMng, ui.CmbQslR,
                                                          ui.CmbQslS, ui.CmdSave, ui.ComboBand, ui.ComboModo})
        field->setEnabled(false);
}

void FormHunter::UnlockQsoFields()
{
    for (QWidget* field :
         std::initializer_list<QWidget*>{ui.ComboCallsign, ui.TextMng, ui.TextName, ui.TextAddress, ui.DTdata,
                                         ui.CmbQslR, ui.CmbQslS, ui.CmdSave, ui.ComboBand, ui.ComboModo})
        field->setEnabled(true);
}

void FormHunter::CheckReference()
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

    ui.ComboCallsign->setFocus();
    WaitCursor waiting;
    switch (plan.action) {
    case Action::AskNotFound:
        LockQsoFields();
        ui.TextName->clear();
        ui.TextAddress->clear();
        if (prompts.message(plan.question, Prompts::Icon::None, Prompts::Buttons::YesNo, MessageTitle)
            == Prompts::Answer::Yes)
            UnlockQsoFields();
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
}

void FormHunter::RefreshAbbeyNames()
{
    if (!RSHunter || EditMode)
        return;
    ui.SSTab1->setEnabled(false);
    ui.Toolbar1->setEnabled(false);
    RefreshResult refreshed;
    {
        BusyGuard busy(this);
        refreshed = ::RefreshAbbeyNames(*RSHunter, ReferencesConnection(), LogsConnection(), [&busy] { busy.step(); });
        RSHunter->requery();
    }
    ui.SSTab1->setEnabled(true);
    ui.Toolbar1->setEnabled(true);
    selectCurrentRow();
    if (!refreshed.error.isEmpty())
        Prompts::current().message(OwnText("The abbey names could not be refreshed; the log is as it was.\r")
                                       + refreshed.error,
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
    else if (refreshed.failed > 0)
        Prompts::current().message(OwnText("The log refused the new abbey names of %1 QSOs.").arg(refreshed.failed),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
}

void FormHunter::ShowCallbookName()
{
    QString call = ui.ComboCallsign->currentText().trimmed();
    if (call.isEmpty())
        return;
    call = call.section('/', 0, 0).section('\\', 0, 0);
    const QString name = LookupCallbook(m_callbook, call, CallbookLayout::Name);
    if (name.isEmpty())
        return;
    ui.LblNomeExp->setText(name);
    ui.LblNomeExp->setVisible(true);
}

void FormHunter::on_CmdSave_clicked()
{
    ui.LblNomeExp->setVisible(false);
    if (ui.ComboCallsign->currentText().isEmpty())
        return;
    if (Prompts::current().message(LanguageText(11), Prompts::Icon::None, Prompts::Buttons::YesNo, MessageTitle)
        == Prompts::Answer::Yes)
        SaveQso();
}

void FormHunter::SaveQso()
{
    if (!RSHunter)
        return;
    const QString call = ui.ComboCallsign->currentText();
    if (call.isEmpty())
        return;
    if (call.trimmed().isEmpty()) {
        Prompts::current().message(OwnText("The call is blank: type the call of the station worked."),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    HunterQso qso;
    qso.callsign = call;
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
    const bool editing = EditMode;
    const SaveOutcome outcome =
        SaveHunterQso(LogsConnection(), qso, editing ? std::optional<qint64>(ui.LabelID->text().toLongLong())
                                                     : std::nullopt);
    if (!outcome.stored()) {
        // The entry stays as typed; a row that is gone can only be stored anew.
        if (outcome.status == SaveOutcome::Status::RowGone)
            EditMode = false;
        Prompts::current().message(SaveFailureText(outcome), Prompts::Icon::Exclamation, Prompts::Buttons::Ok,
                                   MessageTitle);
        return;
    }
    if (!editing)
        addCallToList(call.trimmed());
    showSavedRow(editing);
    ui.ComboCallsign->setEditText(QString());
    ui.TextMng->clear();
    ui.TextName->clear();
    ui.TextAddress->clear();
    ui.CmbQslR->setCurrentIndex(ui.CmbQslR->findText("N"));
    ui.CmbQslS->setCurrentIndex(ui.CmbQslS->findText("N"));
    showCounts();
    ui.TextZOL->clear();
    Sound::beep();
    SetGridColumnWidths();
    LockQsoFields();
    ui.TextZOL->setFocus();
    selectCurrentRow();
}

// A new QSO joins the rows already read, so a long log is not read again for each save; an
// edited one is read again with the log.
void FormHunter::showSavedRow(bool edited)
{
    Database& logs = LogsConnection();
    const qint64 id = logs.lastInsertId();
    if (!edited && id > 0 && RSHunter->isOpen()) {
        const auto row = logs.query(QStringLiteral("SELECT * FROM tabellaqsohunter WHERE id = ?"), {id});
        if (row && row->moveFirst() && row->columnNames() == RSHunter->columnNames()) {
            QVariantList values;
            for (int column = 0; column < row->columnCount(); ++column)
                values << row->value(column);
            if (RSHunter->appendRecord(values))
                return;
        }
    }
    RSHunter->requery();
}

void FormHunter::on_mnu_edit_triggered()
{
    if (!RSHunter || !RSHunter->hasCurrent())
        return;
    ui.LblNomeExp->setVisible(false);
    EditMode = true;
    UnlockQsoFields();
    Timer1.stop();
    const HunterQso qso = HunterQsoFromRecord(RSHunter->record());
    ui.ComboCallsign->setEditText(qso.callsign);
    if (qso.date.isValid())
        ui.DTdata->setDate(qso.date);
    ui.MaskUtc->setText(qso.time);
    // The list opens on the band shown, not on its first entry.
    ui.ComboBand->setCurrentIndex(ui.ComboBand->findText(qso.banda));
    ui.ComboBand->setEditText(qso.banda);
    ui.ComboModo->setEditText(qso.modo);
    ui.LblRstS->setText(qso.rsts);
    ui.LblRstR->setText(qso.rstr);
    ui.TextMng->setText(qso.manager);
    ui.TextZOL->setText(qso.id_zol);
    ui.TextName->setText(qso.nome);
    ui.TextAddress->setText(qso.indirizzo);
    ui.LabelID->setText(RSHunter->text("id"));
    ui.CmbQslR->setEditText(qso.qslr);
    ui.CmbQslS->setEditText(qso.qsls);
    switchToManualDate();
    ShowCallbookName();
}

void FormHunter::switchToManualDate()
{
    Timer1.stop();
    ui.LblTime->setStyleSheet(QStringLiteral("background-color: green; color: white;"));
    ui.LblTime->setText(LanguageText(60));
    ui.MaskUtc->setEnabled(true);
    ui.DTdata->setEnabled(true);
    ui.Toolbar1Button6->setEnabled(false);
    ui.Toolbar1Button5->setEnabled(true);
}

void FormHunter::switchToAutomaticDate()
{
    Timer1.start();
    tickClock();
    ui.LblTime->setStyleSheet(AutoDateStyle);
    ui.LblTime->setText(LanguageText(59));
    ui.Toolbar1Button5->setEnabled(false);
    ui.Toolbar1Button6->setEnabled(true);
}

// A walk over the whole log (a file written from it) under a busy guard: the window keeps
// painting and its progress bar follows the log's position, while none of its commands can
// change the log under the walk.
void FormHunter::walkLogBusy(bool backwards, const std::function<void()>& walk)
{
    const qint64 rows = RSHunter ? RSHunter->recordCount() : 0;
    m_progress->setRange(0, int(std::min<qint64>(rows, std::numeric_limits<int>::max())));
    m_progress->setValue(0);
    m_progress->setGeometry(width() - 260, 8, 250, 20);
    m_progress->raise();
    m_progress->show();
    ui.Toolbar1->setEnabled(false);
    ui.SSTab1->setEnabled(false);
    QTimer follow;
    follow.setInterval(100);
    connect(&follow, &QTimer::timeout, this, [this, backwards, rows] {
        const qint64 at = RSHunter ? RSHunter->absolutePosition() : -1;
        if (at >= 0)
            m_progress->setValue(int(backwards ? rows - at : at + 1));
    });
    follow.start();
    {
        BusyGuard busy(this);
        busy.processNow();
        walk();
    }
    follow.stop();
    m_progress->hide();
    ui.Toolbar1->setEnabled(true);
    ui.SSTab1->setEnabled(true);
}

void FormHunter::on_Toolbar1Button1_triggered()
{
    if (!RSHunter || !RSHunter->isOpen())
        return;
    walkLogBusy(true, [this] { WriteAdifFile(RSHunter, QStringLiteral("H"), QString()); });
}

void FormHunter::on_Toolbar1Button2_triggered()
{
    if (!RSHunter || !RSHunter->isOpen())
        return;
    const ClassOM profile = OperatorProfile().value_or(ClassOM{});
    PrintedLogResult printed;
    walkLogBusy(false, [&] { printed = PrintedLog::write(*RSHunter, profile, ui.TextZOL->text(), Clock::localNow()); });
    // The walk leaves the log past its last row: no row is current until the user picks one.
    ClearGridCurrent(ui.DataGridQSO);
    if (!printed.ok()) {
        Prompts::current().message(OwnText("The printed log could not be written:\r") + printed.path
                                       + QStringLiteral("\r") + printed.error,
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    OpenInNotepad(printed.path);
}

void FormHunter::on_Toolbar1Button3_triggered()
{
    WindowRegistry::show<FormSearch>();
}

void FormHunter::on_Toolbar1Button4_triggered()
{
    const std::optional<QString> path = Prompts::current().openFile(
        QStringLiteral("Import Adif file"), ProgramFolder::file(QStringLiteral("DataFiles")),
        {QStringLiteral("*.adi *.ADI")});
    if (path && !path->isEmpty())
        importAdif(*path);
}

void FormHunter::importAdif(const QString& path)
{
    if (!RSHunter)
        return;
    EditMode = false;
    LockQsoFields();
    ui.Toolbar1->setEnabled(false);
    const qint64 before = logCount();
    ImportResult result;
    {
        BusyGuard busy(this);
        busy.processNow();
        result = ImportHunterAdif(
            LogsConnection(), path, [&busy](qint64, qint64) { busy.step(); },
            [&](qint64 storedSoFar) {
                ui.Labelqso->setText(QStringLiteral("Qso N° : ") + QString::number(before + storedSoFar));
            });
    }
    if (result.ok())
        Prompts::current().message(ImportMessage(result), Prompts::Icon::Information, Prompts::Buttons::Ok,
                                   MessageTitle);
    else
        Prompts::current().message(OwnText("The ADIF file could not be imported.\r") + result.error,
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
    RSHunter->requery();
    showCounts();
    UnlockQsoFields();
    ui.Toolbar1->setEnabled(true);
    selectCurrentRow();
}

void FormHunter::on_Toolbar1Button5_triggered()
{
    switchToAutomaticDate();
}

void FormHunter::on_Toolbar1Button6_triggered()
{
    switchToManualDate();
}

void FormHunter::on_Toolbar1Button7_triggered()
{
    if (!RSHunter || !RSHunter->isOpen() || RSHunter->recordCount() == 0)
        return;
    const QString call = OperatorProfile() ? OperatorProfile()->CALL_OM : QString();
    WorkbookExportResult exported;
    walkLogBusy(false, [&] { exported = ExportToWorkbook(*RSHunter, HunterLogWorkbookExport(call)); });
    selectCurrentRow();
    if (!exported.ok())
        Prompts::current().message(OwnText("The log could not be exported to a workbook:\r") + exported.error,
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
}

void FormHunter::on_Toolbar1Button9_triggered()
{
    RefreshAbbeyNames();
}

void FormHunter::on_mnu_delete_triggered()
{
    if (!RSHunter || !RSHunter->hasCurrent())
        return;
    const qint64 id = RSHunter->value("id").toLongLong();
    if (Prompts::current().message(LanguageText(7) + " " + RSHunter->text("callsign") + "?", Prompts::Icon::None,
                                   Prompts::Buttons::YesNo, MessageTitle)
        != Prompts::Answer::Yes)
        return;
    if (const QString error = DeleteHunterQso(LogsConnection(), id); !error.isEmpty()) {
        Prompts::current().message(error, Prompts::Icon::Critical);
        return;
    }
    // The entry keeps what it holds, but a save can no longer update the row just deleted.
    if (EditMode && ui.LabelID->text().toLongLong() == id)
        LockQsoFields();
    RSHunter->requery();
    selectCurrentRow();
    showCounts();
}

void FormHunter::on_CmdDelete_clicked()
{
    if (Prompts::current().message(LanguageText(111), Prompts::Icon::None, Prompts::Buttons::YesNo)
        != Prompts::Answer::Yes)
        return;
    if (const QString error = DeleteAllHunterQsos(LogsConnection()); !error.isEmpty()) {
        Prompts::current().message(error, Prompts::Icon::Critical);
        return;
    }
    if (RSHunter && RSHunter->isOpen())
        RSHunter->requery();
    showCounts();
    ui.ComboCallsign->setEditText(QString());
    ui.TextMng->clear();
    ui.TextName->clear();
    ui.TextAddress->clear();
}

void FormHunter::on_ComboView_activated(int)
{
    if (!RSHunter || !RSHunter->isOpen())
        return;
    const auto flagIs = [](const char* column, const char* value) {
        return [column, value](const RecordSet::Record& row) { return row.text(column) == QLatin1String(value); };
    };
    switch (LeadingNumber(ui.ComboView->currentText())) {
    case 1:
        RSHunter->clearFilter();
        RSHunter->requery();
        break;
    case 2:
        RSHunter->setFilter(flagIs("qslr", "Y"));
        break;
    case 3:
        RSHunter->setFilter(flagIs("qslr", "N"));
        break;
    case 4:
        RSHunter->setFilter(flagIs("credito", "Y"));
        break;
    case 5:
        RSHunter->setFilter(flagIs("credito", "N"));
        break;
    default:
        return;
    }
    ui.LabelView->setText(QStringLiteral("Tot. Qso ") + QString::number(RSHunter->recordCount()));
    selectCurrentRow();
}

void FormHunter::applyOrder(bool ascending)
{
    if (!RSHunter || !RSHunter->isOpen() || EditMode || RSHunter->recordCount() < 2)
        return;
    static const char* const columns[] = {"id", "dataqso", "callsign", "id_zol"};
    const int order = LeadingNumber(ui.ComboOrder->currentText());
    if (order < 1 || order > 4)
        return;
    RSHunter->setSort({{QLatin1String(columns[order - 1]), ascending}});
    selectCurrentRow();
}

void FormHunter::on_CmdASC_clicked()
{
    applyOrder(true);
}

void FormHunter::on_CmdDESC_clicked()
{
    applyOrder(false);
}

void FormHunter::on_ComboModo_activated(int)
{
    RstForMode(ui.ComboModo, ui.LblRstS, ui.LblRstR);
}

void FormHunter::normalizeTime()
{
    NormalizeTimeText(ui.MaskUtc);
}

void FormHunter::tickClock()
{
    CurrentUtcTimeText(ui.MaskUtc, ui.DTdata);
}

void FormHunter::completeCall(const QString& edited)
{
    if (m_completing)
        return;
    QLineEdit* edit = ui.ComboCallsign->lineEdit();
    // Typed keys are filtered already; pasted text is filtered here.
    const QString text = CallSignText(edited);
    if (text != edited) {
        const int caret = std::max(0, edit->cursorPosition() - int(edited.size() - text.size()));
        edit->setText(text);
        edit->setCursorPosition(caret);
    }
    const auto clearKeys = qScopeGuard([this] {
        m_deletePressed = false;
        m_backspacePressed = false;
    });
    if (text.isEmpty()) {
        m_completed = false;
        return;
    }
    m_typedPrefix = text;
    if (m_deletePressed) {
        m_completed = false;
        return;
    }
    // Backspace over a completion takes the last typed character with it.
    if (m_backspacePressed && m_completed)
        m_typedPrefix.chop(1);
    m_completing = true;
    const auto reentry = qScopeGuard([this] { m_completing = false; });
    if (m_typedPrefix.isEmpty()) {
        edit->clear();
        m_completed = false;
        return;
    }
    // The list is sorted without regard to case, so the calls that begin with the prefix
    // stand together from the first one not before it.
    QString found;
    if (const int item = FirstCallNotBefore(ui.ComboCallsign, m_typedPrefix);
        item < ui.ComboCallsign->count() && ui.ComboCallsign->itemText(item).startsWith(m_typedPrefix, Qt::CaseInsensitive))
        found = ui.ComboCallsign->itemText(item);
    if (found.isEmpty()) {
        if (edit->text() != m_typedPrefix)
            edit->setText(m_typedPrefix);
        m_completed = false;
        return;
    }
    const QString completed = m_typedPrefix + found.mid(m_typedPrefix.size());
    edit->setText(completed);
    edit->setSelection(completed.size(), m_typedPrefix.size() - completed.size());
    m_completed = true;
}

bool FormHunter::handleCallKey(QKeyEvent* key)
{
    ui.LblNomeExp->setVisible(false);
    switch (key->key()) {
    case Qt::Key_Delete:
        m_deletePressed = true;
        return false;
    case Qt::Key_Backspace:
        m_backspacePressed = !ui.ComboCallsign->currentText().isEmpty();
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ShowCallbookName();
        return true;
    default:
        break;
    }
    if (!IsPrintableKey(key))
        return false;
    const QChar typed = key->text().at(0);
    if ((typed >= u'a' && typed <= u'z')) {
        RetypeKey(ui.ComboCallsign, key, QString(typed.toUpper()));
        return true;
    }
    return !((typed >= u'A' && typed <= u'Z') || (typed >= u'0' && typed <= u'9') || typed == u'/');
}

bool FormHunter::handleCtrlS()
{
    if (!RSHunter || ui.ComboCallsign->currentText().isEmpty())
        return true;
    ui.LblNomeExp->setVisible(false);
    if (ui.TextZOL->hasFocus())
        CheckReference();
    if (ui.MaskUtc->hasFocus())
        normalizeTime();
    if (ui.CmdSave->isEnabled())
        SaveQso();
    else
        Prompts::current().message(
            OwnText("The QSO was not saved: check the ZOL reference first (Enter in its box), so that the QSO "
                    "fields are unlocked."),
            Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
    return true;
}

void FormHunter::showGridMenu(const QPoint& at)
{
    if (!RSHunter || !RSHunter->isOpen() || RSHunter->recordCount() < 1)
        return;
    const QModelIndex row = ui.DataGridQSO->indexAt(at);
    if (row.isValid())
        ui.DataGridQSO->setCurrentIndex(row);
    mnu_h.popup(ui.DataGridQSO->viewport()->mapToGlobal(at));
}

bool FormHunter::eventFilter(QObject* watched, QEvent* event)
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
        if (watched == ui.ComboCallsign)
            return handleCallKey(key);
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
        else if (watched == ui.ComboCallsign)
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

void FormHunter::closeEvent(QCloseEvent* event)
{
    RememberSize(QStringLiteral("HunterLog"), this);
    QWidget::closeEvent(event);
}

void FormHunter::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int width = this->width();
    const int height = this->height();
    const auto fit = [](QWidget* control, int w, int h) {
        if (w > 0 && h > 0)
            control->resize(w, h);
    };
    fit(ui.Toolbar1, width, ui.Toolbar1->height());
    fit(ui.SSTab1, width - TwipsToPixels(60), height - TwipsToPixels(800));
    // The grid and the scores frame end inside their tab page, so the grid's scroll bar shows.
    const int page = ui.SSTab1->height() - ui.SSTab1->tabBar()->sizeHint().height() - 6;
    fit(ui.DataGridQSO, width - TwipsToPixels(300), std::min(height - TwipsToPixels(3800), page - ui.DataGridQSO->y()));
    fit(ui.Frame1, width - TwipsToPixels(300), ui.Frame1->height());
    fit(ui.Frame2, width - TwipsToPixels(300), std::min(height - TwipsToPixels(1800), page - ui.Frame2->y()));
}

void FormHunter::fillRegionTabs()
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

void FormHunter::showRegion(int index)
{
    if (index < 0)
        return;
    const QString code = ui.TabStrip1->tabData(index).toString();
    ui.LblWhois->setText(ui.TabStrip1->tabText(index));
    int picture = 0;
    if (code == RegionTable::allRegions().code)
        picture = RegionTable::allRegions().picture;
    else if (const Region* region = RegionTable::find(code); region && region->code == code)
        picture = region->picture;
    if (picture > 0)
        ui.ImgRegione->setPixmap(QPixmap(QStringLiteral(":/regions/%1.png").arg(picture)));
    CountRegionScores(code);
}

void FormHunter::CountRegionScores(const QString& code)
{
    if (!RSHunter || !RSHunter->isOpen())
        return;
    RSHunter->clearFilter();
    RSHunter->requery();
    const RegionScores scores = ::CountRegionScores(*RSHunter, code);
    ui.LblWorked->setText(QString::number(scores.worked));
    ui.LblNotConfirmed->setText(QString::number(scores.notConfirmed));
    ui.LblAccredited->setText(QString::number(scores.accredited));
    ui.LblNotAccredited->setText(QString::number(scores.notAccredited));
}

void FormHunter::on_TabStrip1_tabBarClicked(int index)
{
    showRegion(index);
}

void FormHunter::on_SSTab1_currentChanged(int index)
{
    if (index == 1) {
        showRegion(ui.TabStrip1->currentIndex());
    } else if (index == 0 && RSHunter) {
        RSHunter->clearFilter();
        RSHunter->requery();
        selectCurrentRow();
    }
}

void FormHunter::PrintAwardList(const QString& code)
{
    if (!RSHunter)
        return;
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
    for (const auto& [option, counter] : counters) {
        if (option == selected.first)
            heading.counterText = counter->text();
    }
    heading.printedAt = Clock::localNow();
    const QString call = OperatorProfile() ? OperatorProfile()->CALL_OM : QString();
    const QString path = PrintedLog::filePath(call, ui.TextZOL->text());
    const QString error = path.isEmpty()
                              ? OwnText("The operator's call gives no file name.")
                              : TextFile::writeLines(path, AwardListLines(*RSHunter, code, selected.second, heading)).error;
    if (!error.isEmpty()) {
        Prompts::current().message(OwnText("The award list could not be written:\r") + path
                                       + QStringLiteral("\r") + error,
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    OpenInNotepad(path);
}

void FormHunter::on_CmdPrintAward_clicked()
{
    PrintAwardList(ui.TabStrip1->tabData(ui.TabStrip1->currentIndex()).toString());
}

void FormHunter::on_Cmdreset_clicked()
{
    if (Prompts::current().message(LanguageText(103) + "?", Prompts::Icon::None, Prompts::Buttons::YesNo, QString())
        != Prompts::Answer::Yes)
        return;
    if (!LogsConnection().execute(QStringLiteral("UPDATE tabellaqsohunter SET credito = 'N'"))) {
        Prompts::current().message(OwnText("The credits could not be cleared:\r") + LogsConnection().lastError(),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    CountRegionScores(RegionTable::allRegions().code);
}

void FormHunter::on_Toolbar2Button1_triggered()
{
    if (RSHunter && RSHunter->isOpen() && RSHunter->recordCount() > 0)
        ImportCreditFile();
}

void FormHunter::ImportCreditFile()
{
    const std::optional<QString> path = Prompts::current().openFile(
        QStringLiteral("Open Credit File"), ProgramFolder::file(QStringLiteral("CreditFiles")),
        {QStringLiteral("*.txt")});
    if (!path || path->isEmpty())
        return;
    CreditImportResult result;
    {
        BusyGuard busy(this);
        busy.processNow();
        result = ::ImportCreditFile(LogsConnection(), *path);
    }
    RSHunter->requery();
    CountRegionScores(RegionTable::allRegions().code);
    if (!result.error.isEmpty()) {
        Prompts::current().message(OwnText("The credit file could not be imported completely:\r")
                                       + result.error + OwnText("\rNew credits: ")
                                       + QString::number(result.credited),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    QString done = LanguageText(16) + " << " + QString::number(result.credited) + " >> New Credits";
    if (result.failed > 0)
        done += QStringLiteral("\r") + OwnText("Credits the log refused: %1").arg(result.failed);
    Prompts::current().message(done, Prompts::Icon::Information, Prompts::Buttons::Ok, MessageTitle);
}
