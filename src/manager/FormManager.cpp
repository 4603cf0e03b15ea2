#include "FormManager.h"

#include "ActivationConsistency.h"
#include "BusyGuard.h"
#include "Clock.h"
#include "DataExp.h"
#include "DatabaseConnections.h"
#include "ExpeditionerImport.h"
#include "FrmAbout.h"
#include "FormConversione.h"
#include "FormQsoTemp.h"
#include "FrmMain.h"
#include "CreditFiles.h"
#include "LogCheck.h"
#include "LogFileNames.h"
#include "LogWindowLoad.h"
#include "ManagerExports.h"
#include "ManagerWorkbook.h"
#include "OwnText.h"
#include "ProgramFolder.h"
#include "ReferenceRebuild.h"
#include "Prompts.h"
#include "SelectCurrentRow.h"
#include "TypedKeys.h"
#include "WindowRegistry.h"
#include "WindowSize.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>

namespace {

// A line for the count of records that the ADIF reader refused; nothing when there were none.
QString RefusedRecordsLine(qsizetype refused)
{
    return refused > 0 ? OwnText("%1 records refused: a value holds a NUL byte").arg(refused) + QLatin1Char('\r')
                       : QString();
}

const QString MessageTitle = QStringLiteral("Z.O.L.  Brennmoor Award");
const QString ActivationsCaption = QStringLiteral("Attivazioni Confermate");
const QString ArchiveCaption = QStringLiteral("QSO Totali Hunter/Exp");
const WindowedQuery ActivationListQuery{QStringLiteral("id_zol, nome, comune, attivatore, residente, data, attivata, id"),
                                        QStringLiteral("tabellaattivazioni"), QString(), {},
                                        {{QStringLiteral("id_zol"), true}, {QStringLiteral("id"), true}}};

// The window's rule for a close asked for while a command runs.
void tellStillAtWork()
{
    Prompts::current().message(OwnText("The award manager is still at work: close it once the command has ended."),
                               Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
}

} // namespace

// One long command: the window's commands are locked until it ends.
class FormManager::Running {
public:
    explicit Running(FormManager& window)
        : m_window(window)
    {
        m_window.m_running = true;
        m_window.ui.Toolbar1->setEnabled(false);
        m_window.ui.SSTab1->setEnabled(false);
    }
    ~Running()
    {
        m_window.ui.SSTab1->setEnabled(true);
        m_window.ui.Toolbar1->setEnabled(true);
        m_window.m_running = false;
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    FormManager& m_window;
};

FormManager::FormManager(QWidget* parent)
    : QWidget(parent)
    , m_activationModel(this)
    , m_resultsModel(this)
    , mnu_exp(this)
    , Timer1(this)
{
    ui.setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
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
    for (QLineEdit* box : {ui.TextCallExp, ui.TextCallHun, ui.TextZol})
        TypedKeys::apply(box, TypedKeys::Rule::UpperCase);
    TypedKeys::apply(ui.DTqso, TypedKeys::Rule::DateParts);

    mnu_exp.setObjectName(QStringLiteral("mnu_exp"));
    mnu_exp.setTitle(QStringLiteral("xxxxx"));
    mnu_exp.addAction(ui.mnu_edit);
    mnu_exp.addAction(ui.mnu_editqso);

    for (QTableView* grid : {ui.DataGrid1, ui.DataH, ui.DataGridQsoT})
        grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    ui.DataGrid1->setModel(&m_activationModel);
    ui.DataH->setModel(&m_resultsModel);
    connect(ui.DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (ActivationList && current.isValid())
                    ActivationList->setAbsolutePosition(m_activationModel.positionForRow(current.row()));
            });
    ui.DataGrid1->viewport()->installEventFilter(this);
    ui.DataGridQsoT->viewport()->installEventFilter(this);
    ui.SSTab1->setTabText(0, ActivationsCaption);

    // The load proper: no database work until the window shows.
    m_placed = RestorePlacement(PlacementName, this);
    if (!m_placed)
        takeOpeningWidth();
    KeepOverflowMenuInWindow(ui.Toolbar1);
    KeepOverflowMenuInWindow(ui.Toolbar2);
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
    int background = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<FrmMain*>(window); main && main->about())
            background = main->about()->width();
    }
    ui.Toolbar1->ensurePolished();
    ui.Toolbar2->ensurePolished();
    const int needed = std::max(ui.Toolbar1->sizeHint().width(), ui.Toolbar2->sizeHint().width() + TwipsToPixels(500));
    resize(OpeningWidth(this, background, needed), height());
}

FormManager::~FormManager()
{
    ui.DataGridQsoT->setModel(nullptr);
    m_activationModel.setRecordSet(nullptr);
    m_resultsModel.setRecordSet(nullptr);
}

FormManager& FormManager::ShowManager()
{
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
    m_activationModel.setRecordSet(ActivationList.get());
    if (!ActivationList)
        return;
    for (int column = 0; column < ActivationList->columnCount(); ++column)
        ui.DataGrid1->setColumnHidden(column, column >= int(ActivationGridModel::Columns.size()));
    for (const auto& column : ActivationGridModel::Columns) {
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
    m_activationWaits = 0;
    {
        Running running(*this);
        Database& logs = LogsConnection();
        logs.ensureOpen();
        ActivationList = OpenLogWindow(logs, ActivationListQuery);
        if (!ActivationList) {
            warn(OwnText("The activation list cannot be read:") + QLatin1Char('\r') + logs.lastError());
        } else {
            bindActivationList();
            if (ActivationList->recordCount() > 0) {
                if (Prompts::current().message(QStringLiteral("Controllare le referenze nel database?"),
                                               Prompts::Icon::None, Prompts::Buttons::YesNo)
                    == Prompts::Answer::Yes)
                    CheckActivations();
                ActivationList->moveFirst();
                showActivationCount();
                SelectCurrentRow(ui.DataGrid1, ActivationList.get());
            }
        }
        ui.List1->clear();
    }
    // And should a box have handed the focus back to the main window all the same, once it has
    // closed this window comes to the front again.
    if (isVisible())
        WindowRegistry::bringForward(*this);
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            WindowRegistry::bringForward(*this);
    });
}

void FormManager::CheckActivations()
{
    QString error;
    const std::optional<ActivationConsistency> check = ActivationConsistency::load(LogsConnection(), &error);
    if (!check) {
        warn(OwnText("The master QSO table cannot be read, so the activations were not checked:")
             + QLatin1Char('\r') + error);
        return;
    }
    BusyGuard busy(this);
    qint64 position = 0;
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
    if (ActivationList && ActivationList->isOpen()) {
        done = ActivationList->requery();
    } else {
        // A list closed with its connection cannot run again: a new one takes its place.
        logs.ensureOpen();
        if (std::unique_ptr<RecordSet> fresh = OpenLogWindow(logs, ActivationListQuery)) {
            m_activationModel.setRecordSet(nullptr);
            ActivationList = std::move(fresh);
            bindActivationList();
            done = true;
        }
    }
    if (!done) {
        warn(OwnText("The activation list cannot be read:") + QLatin1Char('\r')
             + (ActivationList ? ActivationList->lastError() : logs.lastError()));
        return false;
    }
    ActivationList->moveFirst();
    SelectCurrentRow(ui.DataGrid1, ActivationList.get());
    showActivationCount();
    return true;
}

void FormManager::on_Toolbar1Button1_triggered()
{
    if (m_running)
        return;
    const std::optional<QString> path =
        Prompts::current().openFile(QStringLiteral("Importa File Adif Expeditioner (call_xx0000.adi)"),
                                    ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles)),
                                    {QStringLiteral("*.ADI (*.adi *.ADI)")});
    if (path && !path->isEmpty())
        Decoder_AdifEXP(*path);
}

void FormManager::on_Toolbar1Button2_triggered()
{
    if (m_running)
        return;
    const std::optional<QString> path =
        Prompts::current().openFile(QStringLiteral("Importa File Excel da Expeditioner"),
                                    ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles)),
                                    {QStringLiteral("*.xls (*.xls *.XLS *.xlsx *.XLSX)")});
    if (path && !path->isEmpty())
        Decoder_ExcelEXP(*path);
}

void FormManager::Decoder_AdifEXP(const QString& path)
{
    importActivation(path, false);
}

void FormManager::Decoder_ExcelEXP(const QString& path)
{
    importActivation(path, true);
}

void FormManager::importActivation(const QString& path, bool workbook)
{
    if (m_running)
        return;
    const LogFileName name = workbook ? ActivationWorkbookFileName(path) : ActivationLogFileName(path);
    if (!name.ok()) {
        warn(name.error);
        return;
    }
    Running running(*this);
    Prompts& prompts = Prompts::current();
    const QString resident = prompts.message(name.call + QString::fromUtf8("  è un Expeditioner Residente?"),
                                             Prompts::Icon::None, Prompts::Buttons::YesNo, MessageTitle)
            == Prompts::Answer::Yes
        ? QStringLiteral("Y")
        : QStringLiteral("N");
    ui.List1->clear();
    if (workbook)
        prompts.message(QStringLiteral("Attenzione all'ordine delle colonne nel file di Excel") + QLatin1Char('\r')
                            + QStringLiteral(" DATA - ORA - BANDA - MODO - CALL ") + QLatin1Char('\r')
                            + QStringLiteral("Eliminare eventuali righe vuote o inutili di intestazione")
                            + QLatin1Char('\r')
                            + QStringLiteral("Verificare che la BANDA non deve contenere valori della frequenza"),
                        Prompts::Icon::None, Prompts::Buttons::Ok);

    ExpeditionerRead read;
    {
        BusyGuard busy(this);
        if (workbook)
            busy.setCloseRefused(tellStillAtWork);
        busy.processNow();
        if (workbook)
            read = ReadExpeditionerWorkbook(path, name.reference, [this, &busy](int row) { showReadingRow(row, busy); });
        else
            read = ReadExpeditionerAdif(path, name.reference, [&busy] { busy.step(); });
    }
    // A workbook's last progress line stays until the import clears it or archives.
    if (!workbook)
        ui.List1->clear();
    if (!read.ok()) {
        ui.List1->clear();
        warn((workbook ? OwnText("The workbook could not be read; nothing was imported.")
                       : OwnText("The ADIF file could not be read; nothing was imported."))
             + QLatin1Char('\r') + read.error);
        return;
    }
    if (read.buffer.size() < ActivationMinimumQsos) {
        warn(QString::fromUtf8("Il numero di QSOs non è sufficente per l'attivazione"));
        ui.List1->clear();
        return;
    }

    const ReferenceLookup reference = LookUpActivationReference(ReferencesConnection(), name.reference);
    if (reference.status != ReferenceLookup::Status::Valid)
        ui.List1->clear();
    switch (reference.status) {
    case ReferenceLookup::Status::Failed:
        warn(OwnText("The reference could not be looked up; nothing was imported.") + QLatin1Char('\r')
             + reference.error);
        return;
    case ReferenceLookup::Status::Unknown:
        warn(name.reference + QString::fromUtf8(" non è una Referenza valida!"));
        return;
    case ReferenceLookup::Status::Withdrawn:
        warn(name.reference + QString::fromUtf8(" è un Deleted non valida!"));
        return;
    case ReferenceLookup::Status::Valid:
        break;
    }
    if (prompts.message(QStringLiteral("Ci sono ") + QString::number(read.buffer.size())
                            + (workbook ? QStringLiteral(" QSOs in questo File Excel ")
                                        : QStringLiteral(" QSOs in questo File Adif "))
                            + QLatin1Char('\r') + RefusedRecordsLine(read.refused)
                            + QStringLiteral("Aggiornare la Lista delle Attivazioni?"),
                        Prompts::Icon::None, Prompts::Buttons::YesNo, MessageTitle)
        != Prompts::Answer::Yes)
        return;

    Database& logs = LogsConnection();
    const ActivationLookup activation = FindActivation(logs, name.reference);
    if (!activation.ok()) {
        warn(OwnText("The activation list could not be read; nothing was imported.") + QLatin1Char('\r')
             + activation.error);
        return;
    }
    ActivationPlan plan;
    plan.reference = name.reference;
    plan.call = name.call;
    plan.exists = activation.exists;
    plan.anyTimeOfDay = workbook;
    if (activation.exists) {
        plan.attivatore = ActivationListWith(activation.attivatore, name.call);
        if (prompts.message(QString::fromUtf8("Referenza Z.O.L. già attivata") + QLatin1Char('\r')
                                + QStringLiteral("Vuoi aggiungere altri QSO?"),
                            Prompts::Icon::None, Prompts::Buttons::YesNo, MessageTitle)
            != Prompts::Answer::Yes) {
            ui.List1->clear();
            return;
        }
    } else {
        plan.nome = reference.nome;
        plan.comune = reference.comune;
        plan.resident = resident;
    }

    ui.List1->clear();
    if (!workbook)
        ui.List1->addItem(QStringLiteral("Attendere prego, Elaborazione QSO in corso ..... "));
    ArchiveResult stored;
    {
        BusyGuard busy(this);
        busy.processNow();
        stored = StoreActivation(logs, plan, read.buffer, [&busy] { busy.step(); });
    }
    ui.List1->clear();
    if (!stored.ok()) {
        warn(stored.error);
        return;
    }
    requeryActivationList();
    ui.List1->addItem(QStringLiteral("Archiviati  << ") + QString::number(stored.archived)
                      + QStringLiteral("  >> Qso con successo"));
    prompts.message(workbook ? QStringLiteral("File Excel importato con successo")
                             : QStringLiteral("File Adif importato con successo"),
                    Prompts::Icon::Information, Prompts::Buttons::Ok, MessageTitle);
}

void FormManager::showReadingRow(int row, BusyGuard& busy)
{
    const QString line = QStringLiteral("Attendere prego, lettura file in corso ..... ") + QString::number(row);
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
    if (m_running || !ActivationList || !ActivationList->hasCurrent())
        return;
    {
        DataExp editor(this);
        editor.ZolRef = ActivationList->text("id_zol");
        editor.exec();
    }
    requeryActivationList();
}

void FormManager::showGridMenu(const QPoint& at)
{
    if (m_running || !ActivationList || !ActivationList->isOpen() || ActivationList->recordCount() < 1)
        return;
    ui.mnu_edit->setVisible(true);
    ui.mnu_editqso->setVisible(false);
    mnu_exp.popup(ui.DataGrid1->viewport()->mapToGlobal(at));
}

bool FormManager::eventFilter(QObject* watched, QEvent* event)
{
    // The menu acts on the current row, so the click must not move it.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched == ui.DataGrid1->viewport()) {
            showGridMenu(at);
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
    fit(ui.SSTab1, w - TwipsToPixels(60), h - TwipsToPixels(1800));
    fit(ui.DataH, w - TwipsToPixels(300), h - TwipsToPixels(3400));
    fit(ui.DataGrid1, w - TwipsToPixels(300), h - TwipsToPixels(2500));
    fit(ui.DataGridQsoT, w - TwipsToPixels(3200), h - TwipsToPixels(2500));
    fit(ui.Toolbar2, w - TwipsToPixels(500), ui.Toolbar2->height());
    fit(ui.Toolbar1, w, ui.Toolbar1->height());
}

void FormManager::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        event->ignore();
        tellStillAtWork();
        return;
    }
    RememberPlacement(PlacementName, this);
    Timer1.stop();
    m_activationModel.setRecordSet(nullptr);
    m_resultsModel.setRecordSet(nullptr);
    ui.DataGridQsoT->setModel(nullptr);
    ArchiveSearchResults.reset();
    ActivationList.reset();
    ValidationResults.reset();
    QWidget::closeEvent(event);
}

void FormManager::ResetHunterCheck()
{
    ui.LabelHunter->clear();
    m_resultsModel.setRecordSet(nullptr);
    ValidationResults.reset();
}

void FormManager::on_Toolbar2Button1_triggered()
{
    chooseLogToCheck(false);
}

void FormManager::on_Toolbar2Button2_triggered()
{
    chooseLogToCheck(true);
}

void FormManager::chooseLogToCheck(bool listener)
{
    if (m_running)
        return;
    ResetHunterCheck();
    const QString marker = listener ? QStringLiteral("ZOLSWL") : QStringLiteral("ZOLH");
    const std::optional<QString> path = Prompts::current().openFile(
        listener ? QStringLiteral("Importa File Adif Swl (call_ZOLSWL.adi)")
                 : QStringLiteral("Importa File Adif Hunter (call_ZOLH.adi)"),
        ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles)),
        {QStringLiteral("*.ADI (*%1.ADI *%2.adi)").arg(marker, marker.toLower())});
    if (!path || path->isEmpty())
        return;
    // Only the file's own name counts, not the folders it lies in.
    if (!QFileInfo(*path).fileName().toUpper().contains(marker))
        return;
    if (listener)
        ValidateSwlAdif(*path);
    else
        ValidateHunterAdif(*path);
}

void FormManager::ValidateHunterAdif(const QString& path)
{
    checkLog(path, false);
}

void FormManager::ValidateSwlAdif(const QString& path)
{
    checkLog(path, true);
}

void FormManager::on_Toolbar2Button3_triggered()
{
    if (m_running)
        return;
    ResetHunterCheck();
    ui.List1->clear();
    const std::optional<QString> path = Prompts::current().openFile(
        QStringLiteral("Importa File Excel da Hunters (call_ZOLH.xls)"),
        ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles)),
        {QStringLiteral("*.XLS (*ZOLH.XLS *ZOLH.xls *zolh.xls *ZOLH.XLSX *ZOLH.xlsx *zolh.xlsx)")});
    if (path && !path->isEmpty())
        ValidateHunterExcel(*path);
}

void FormManager::ValidateHunterExcel(const QString& path)
{
    checkLog(path, false, true);
}

// "DBF > Adif": a hunter's dBASE log becomes his ADIF log, checked later through button 1.
void FormManager::on_Toolbar2Button5_triggered()
{
    if (m_running)
        return;
    ResetHunterCheck();
    ui.List1->clear();
    ui.TextCallHun->clear();
    ConvertHunterDbf();
}

void FormManager::checkLog(const QString& path, bool listener, bool workbook)
{
    if (m_running)
        return;
    Running running(*this);
    Prompts& prompts = Prompts::current();
    ui.List1->clear();
    m_resultsModel.setRecordSet(nullptr);
    const LogFileName name = StationLogFileName(path, listener ? QStringLiteral("ZOLSWL") : QStringLiteral("ZOLH"));
    ui.LabelHunter->setText(name.call);
    ui.TextCallHun->setText(name.call);
    if (!name.ok()) {
        warn(name.error);
        return;
    }

    if (workbook)
        prompts.message(QStringLiteral("Attenzione all'ordine delle colonne nel file di Excel") + QLatin1Char('\r')
                            + QStringLiteral(" DATA - ORA - BANDA - MODO - CALL - ZOL - QSLR ") + QLatin1Char('\r')
                            + QStringLiteral("Eliminare eventuali righe vuote o inutili di intestazione"),
                        Prompts::Icon::None, Prompts::Buttons::Ok);
    HunterRead hunter;
    SwlRead swl;
    {
        BusyGuard busy(this);
        busy.processNow();
        const auto step = [&busy] { busy.step(); };
        if (workbook)
            busy.setCloseRefused(tellStillAtWork);
        if (listener)
            swl = ReadSwlAdif(path, step);
        else if (workbook)
            hunter = ReadHunterWorkbook(path, [this, &busy](int row) { showReadingRow(row, busy); });
        else
            hunter = ReadHunterAdif(path, step);
    }
    // A workbook's last progress line stays until the check begins.
    if (!workbook)
        ui.List1->clear();
    const QString readError = listener ? swl.error : hunter.error;
    if (!readError.isEmpty()) {
        ui.List1->clear();
        warn((workbook ? OwnText("The workbook could not be read; nothing was checked.")
                       : OwnText("The ADIF file could not be read; nothing was checked."))
             + QLatin1Char('\r') + readError);
        return;
    }
    const qint64 total = listener ? swl.buffer.size() : hunter.buffer.size();
    if (total == 0) {
        warn(QStringLiteral("Il File non contiene QSO validi!"));
        return;
    }
    const QString who = listener ? QStringLiteral("SWL") : QStringLiteral("Hunter");
    if (prompts.message(QStringLiteral("Ci sono  ") + QString::number(total) + QStringLiteral(" QSOs in questo file ")
                            + who + QStringLiteral(" Adif") + QLatin1Char('\r')
                            + RefusedRecordsLine(listener ? swl.refused : hunter.refused)
                            + QString::fromUtf8("Controllare la validità dei QSOs?"),
                        Prompts::Icon::None, Prompts::Buttons::YesNo, MessageTitle)
        != Prompts::Answer::Yes)
        return;

    ValidationResults = NewValidationResults();
    ui.List1->clear();
    ui.List1->addItem(workbook ? QStringLiteral("Attendere prego, Elaborazione QSO in corso ..... ")
                               : QStringLiteral("Attendere prego, elaborazione QSO in corso ..... "));
    CheckResult result;
    {
        BusyGuard busy(this);
        busy.processNow();
        result = listener ? CheckSwlLog(LogsConnection(), ReferencesConnection(), swl.buffer, *ValidationResults)
                          : CheckHunterLog(LogsConnection(), ReferencesConnection(), name.call, hunter.buffer,
                                           *ValidationResults, [&busy] { busy.step(); });
    }
    ui.List1->clear();
    if (!result.ok()) {
        ValidationResults.reset();
        warn(OwnText("A lookup could not run, so the log was not checked and no QSO was marked:")
             + QLatin1Char('\r') + result.error);
        return;
    }
    ui.List1->addItem(QStringLiteral("----- QSO Validi per Z.O.L. Award : ") + QString::number(result.credited)
                      + QStringLiteral(" su un totale di ") + QString::number(result.total) + QStringLiteral(" QSO"));
    ui.List1->addItem(QStringLiteral("----- QSO Non Validi per Z.O.L. Award : ") + QString::number(result.rejected)
                      + QStringLiteral(" su un totale di ") + QString::number(result.total) + QStringLiteral(" QSO"));
    prompts.message(workbook ? QStringLiteral("File Excel importato con successo")
                             : QStringLiteral("File Adif importato con successo"),
                    Prompts::Icon::Information, Prompts::Buttons::Ok, MessageTitle);
    ValidationResults->moveFirst();
    m_resultsModel.setRecordSet(ValidationResults.get());
    // Wide enough for the calls, the dates and the longest cause.
    const int widths[] = {120, 70, 90, 55, 50, 40, 45, 330};
    for (int column = 0; column < int(std::size(widths)); ++column)
        ui.DataH->setColumnWidth(column, widths[column]);

    const QString whom = listener ? QStringLiteral("all'SWL?") : QStringLiteral("all'Hunter?");
    if (result.credited > 0
        && prompts.message(workbook ? QStringLiteral("Creare i files per Accredito/Errori da inviare all'Hunter?")
                                    : QStringLiteral("Creare i files per Accredito da inviare ") + whom,
                           Prompts::Icon::None,
                           Prompts::Buttons::YesNo, MessageTitle)
            == Prompts::Answer::Yes)
        saveCheckFile(name.call, true);
    if (result.rejected > 0
        && prompts.message(QStringLiteral("Creare i files per QSO non validi da inviare ") + whom, Prompts::Icon::None,
                           Prompts::Buttons::YesNo, MessageTitle)
            == Prompts::Answer::Yes)
        saveCheckFile(name.call, false);
}

void FormManager::SaveCreditFile(const QString& call)
{
    saveCheckFile(call, true);
}

void FormManager::SaveErrorFile(const QString& call)
{
    saveCheckFile(call, false);
}

void FormManager::saveCheckFile(const QString& call, bool credit)
{
    if (!ValidationResults)
        return;
    const QString folder = QString::fromLatin1(credit ? ProgramFolder::CreditFiles : ProgramFolder::ErrorFiles);
    const std::optional<QString> path = Prompts::current().saveFile(
        (credit ? QStringLiteral("Salva File Accredito ") : QStringLiteral("Salva File Errori ")) + call,
        ProgramFolder::file(folder, credit ? CreditFileName(call) : ErrorFileName(call)),
        {QStringLiteral("*.txt (*.txt *.TXT)")}, Prompts::SaveName::AsTyped);
    if (!path || path->isEmpty())
        return;
    const QString error = WriteCheckFile(
        *path, credit ? CreditFileLines(*ValidationResults) : ErrorFileLines(*ValidationResults));
    if (!error.isEmpty())
        warn(error);
}

void FormManager::on_Cmdsearch_clicked()
{
    if (m_running)
        return;
    if (!ui.OptDataQSO->isChecked() && !ui.OptCALLExp->isChecked() && !ui.OptCALLHunter->isChecked()
        && !ui.OptRefZOL->isChecked()) {
        Prompts::current().message(QStringLiteral("Selezionare almeno un criterio di ricerca!"),
                                   Prompts::Icon::Information, Prompts::Buttons::Ok);
        return;
    }
    SearchQsoArchive();
}

void FormManager::SearchQsoArchive()
{
    ArchiveSearch search;
    if (ui.OptCALLExp->isChecked()) {
        search.key = ArchiveKey::ExpeditionerCall;
        search.text = ui.TextCallExp->text();
    } else if (ui.OptCALLHunter->isChecked()) {
        search.key = ArchiveKey::HunterCall;
        search.text = ui.TextCallHun->text();
    } else if (ui.OptRefZOL->isChecked()) {
        search.key = ArchiveKey::Reference;
        search.text = ui.TextZol->text();
    } else {
        search.key = ArchiveKey::Date;
        search.date = ui.DTqso->date();
    }
    ui.DataGridQsoT->setModel(nullptr);
    ArchiveSearchResults = std::make_unique<ArchiveResults>(LogsConnection(), search);
    Prompts& prompts = Prompts::current();
    const bool ran = ArchiveSearchResults->requery();
    showArchiveCount();
    if (!ran) {
        prompts.message(ArchiveSearchResults->error(), Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
        return;
    }
    if (ArchiveSearchResults->isEmpty()) {
        prompts.message(QStringLiteral("Criterio non trovato!"), Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
        return;
    }
    ui.DataGridQsoT->setModel(ArchiveSearchResults.get());
    // Wide enough for a portable call, a date with its time and a code, and for its title.
    const QFontMetrics metrics = ui.DataGridQsoT->fontMetrics();
    const char* const samples[] = {"9999999", "IK2ABC/P", "IZ10ABC/MM", "2024-05-12 10:30:00", "160", "PSK31", "LB0001"};
    for (int column = 0; column < ArchiveSearchResults->columnCount() && column < int(std::size(samples)); ++column) {
        const QString title = ArchiveSearchResults->headerData(column, Qt::Horizontal).toString();
        ui.DataGridQsoT->setColumnWidth(column, std::max(metrics.horizontalAdvance(QLatin1String(samples[column])),
                                                         metrics.horizontalAdvance(title) + 8)
                                                    + 10);
    }
    ui.DataGridQsoT->setCurrentIndex(ArchiveSearchResults->index(0, 0));
}

// Tab 2 says how many rows the last search matched, as tab 0 counts the activations.
void FormManager::showArchiveCount()
{
    QString caption = ArchiveCaption;
    if (ArchiveSearchResults && !ArchiveSearchResults->isEmpty())
        caption += QStringLiteral(" [") + QString::number(ArchiveSearchResults->matched()) + QStringLiteral("]");
    ui.SSTab1->setTabText(2, caption);
}

// The same search again after the editor closed; a grid left unbound stays so.
void FormManager::requeryArchive()
{
    if (!ArchiveSearchResults)
        return;
    const bool ran = ArchiveSearchResults->requery();
    if (ui.DataGridQsoT->model())
        showArchiveCount();
    if (!ran) {
        ui.DataGridQsoT->setModel(nullptr);
        Prompts::current().message(ArchiveSearchResults->error(), Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
        return;
    }
    if (ui.DataGridQsoT->model() && !ArchiveSearchResults->isEmpty())
        ui.DataGridQsoT->setCurrentIndex(ArchiveSearchResults->index(0, 0));
}

void FormManager::on_CmdAddQso_clicked()
{
    if (m_running)
        return;
    {
        FormQsoTemp editor(this);
        editor.index = 0;
        editor.exec();
    }
    requeryArchive();
}

void FormManager::showArchiveMenu(const QPoint& at)
{
    if (m_running || !ArchiveSearchResults || ArchiveSearchResults->isEmpty() || !ui.DataGridQsoT->model())
        return;
    ui.mnu_edit->setVisible(false);
    ui.mnu_editqso->setVisible(true);
    mnu_exp.popup(ui.DataGridQsoT->viewport()->mapToGlobal(at));
}

void FormManager::on_mnu_editqso_triggered()
{
    if (m_running || !ArchiveSearchResults || ArchiveSearchResults->isEmpty())
        return;
    const int row = ui.DataGridQsoT->currentIndex().isValid() ? ui.DataGridQsoT->currentIndex().row() : 0;
    {
        FormQsoTemp editor(this);
        editor.index = ArchiveSearchResults->idAt(row);
        editor.exec();
    }
    requeryArchive();
}

void FormManager::on_Toolbar1Button4_triggered()
{
    if (m_running || !ActivationList || !ActivationList->isOpen() || ActivationList->recordCount() < 1)
        return;
    ExportActivationsToExcel();
}

void FormManager::ExportActivationsToExcel()
{
    if (!ActivationList)
        return;
    const WorkbookExportResult exported = ExportToWorkbook(*ActivationList, ActivationsWorkbookExport());
    ActivationList->moveFirst();
    SelectCurrentRow(ui.DataGrid1, ActivationList.get());
    if (!exported.ok())
        warn(OwnText("The workbook could not be written:") + QLatin1Char('\r') + exported.error);
}

void FormManager::on_Toolbar2Button4_triggered()
{
    if (m_running || ui.LabelHunter->text().isEmpty() || !ValidationResults)
        return;
    ExportCreditedQsoToExcel(ui.LabelHunter->text());
}

void FormManager::ExportCreditedQsoToExcel(const QString& call)
{
    if (!ValidationResults)
        return;
    const WorkbookExportResult exported =
        ExportToWorkbook(*ValidationResults, CreditedQsoWorkbookExport(call, Clock::localNow().date()));
    ValidationResults->moveFirst();
    SelectCurrentRow(ui.DataH, ValidationResults.get());
    if (!exported.ok())
        warn(OwnText("The workbook could not be written:") + QLatin1Char('\r') + exported.error);
}

void FormManager::on_Toolbar1Button3_triggered()
{
    if (m_running)
        return;
    const std::optional<QString> path = Prompts::current().openFile(
        QStringLiteral("Aggiornamento File Excel per Z.O.L."),
        ProgramFolder::file(QString::fromLatin1(ProgramFolder::Update)),
        {QStringLiteral("*.xls (*.xls *.XLS *.xlsx *.XLSX)")});
    if (path && !path->isEmpty())
        UpdateAbbeysFromExcel(*path);
}

void FormManager::UpdateAbbeysFromExcel(const QString& path)
{
    if (m_running)
        return;
    Running running(*this);
    Prompts& prompts = Prompts::current();
    const QString reading = QStringLiteral("Attendere prego, lettura file in corso ..... ");
    ui.List1->clear();
    ui.List1->addItem(reading);

    // The whole sheet is read and judged before any row of the table is touched.
    ReferenceSheet sheet;
    {
        BusyGuard busy(this);
        busy.processNow();
        busy.setCloseRefused(tellStillAtWork);
        sheet = ReadReferenceWorkbook(path, [this, &busy](int row) { showReadingRow(row, busy); });
    }
    ui.List1->clear();
    if (!sheet.ok()) {
        warn(OwnText("The workbook could not be read; the references were left as they were.") + QLatin1Char('\r')
             + sheet.error);
        return;
    }
    if (sheet.rows.empty()) {
        warn(OwnText("The workbook holds no valid reference in its first column; the references were left as they "
                     "were."));
        return;
    }

    Database& references = ReferencesConnection();
    ReferenceReplace replaced;
    {
        BusyGuard busy(this);
        replaced = ReplaceReferences(references, sheet.rows, [&busy] { busy.step(); });
    }
    if (!replaced.ok()) {
        warn(OwnText("The references could not be replaced; the old ones were kept:") + QLatin1Char('\r')
             + replaced.error);
        return;
    }
    for (const QString& refusal : replaced.refused)
        prompts.message(refusal, Prompts::Icon::None, Prompts::Buttons::Ok);

    ui.List1->addItem(QStringLiteral("Importate ") + QString::number(std::max(sheet.usedRows - 1, 0))
                      + QStringLiteral(" righe con successo"));
    ui.List1->addItem(QStringLiteral("Attendere ottimizzazione Database in corso ......"));
    {
        BusyGuard busy(this);
        busy.processNow();
        if (const QString error = CompactReferences(references); !error.isEmpty())
            warn(OwnText("The reference database could not be compacted; its references are stored:")
                 + QLatin1Char('\r') + error);
    }
    const std::optional<qint64> count = CountReferenceRows(references);
    // The count of imported rows stays above the ready line.
    if (count && *count == 0)
        ui.List1->clear();
    if (count && *count > 0) {
        ui.List1->addItem(QString::fromUtf8("Il Database Abbeys.mdb è pronto per l'utilizzo"));
        prompts.message(QStringLiteral("Il Database Abbey.mdb contiene ") + QString::number(*count)
                            + QStringLiteral(" Referenze"),
                        Prompts::Icon::Information, Prompts::Buttons::Ok);
    }
}
