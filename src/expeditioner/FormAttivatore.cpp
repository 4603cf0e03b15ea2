#include "FormAttivatore.h"

#include "ActivationEntry.h"
#include "ActivationImport.h"
#include "ActivationPrintedLog.h"
#include "AdifWriter.h"
#include "AppState.h"
#include "BusyGuard.h"
#include "Callbook.h"
#include "ClassQso.h"
#include "Clock.h"
#include "DatabaseConnections.h"
#include "EntryRoutines.h"
#include "FillCombos.h"
#include "FrmAbout.h"
#include "LanguageText.h"
#include "LogWindowLoad.h"
#include "OwnText.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "SelectCurrentRow.h"
#include "TypedTextRules.h"
#include "Sound.h"
#include "WindowRegistry.h"
#include "WindowSize.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>

namespace {

const QString MessageTitle = QStringLiteral("Z.O.L.  Brennmoor Award");
const QString CountCaption = QString::fromUtf8("Qso N° : ");
// The width the entry line was laid out for.
constexpr int DesignedWidth = 825;

// The widest value each column shows in a real log, so dates and calls are never cut.
const char* widestValue(const char* column)
{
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
constexpr qint64 HandOffMinimum = 50;

const QString LogStatement = QStringLiteral(
    "SELECT callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr, nome, indirizzo, id, id_zol, mycall "
    "FROM tabellaqsoexp WHERE id_zol = ? AND mycall = ? ORDER BY dataqso DESC, id DESC");

const QString LogCountStatement =
    QStringLiteral("SELECT COUNT(*) FROM tabellaqsoexp WHERE id_zol = ? AND mycall = ?");

const QList<RecordSet::SortKey> StatementOrder = {{QStringLiteral("dataqso"), false}, {QStringLiteral("id"), false}};

} // namespace

const std::array<CaptionedRecordSetModel::GridColumn, 10> FormAttivatore::GridColumns = {{
    {"CALL", "callsign", 1800}, {"Data UTC ", "dataqso", 1800}, {"Banda", "banda", 1000},
    {"Modo", "modo", 600},      {"Rst S", "rsts", 600},         {"Rst R", "rstr", 600},
    {"Qsl S", "qsls", 600},     {"Qsl R", "qslr", 1000},        {"Nome", "nome", 1000},
    {"Qth", "indirizzo", 8000},
}};

FormAttivatore::FormAttivatore(QWidget* parent)
    : QWidget(parent)
    , m_model(GridColumns, this)
    , mnu_e(this)
    , Timer1(this)
{
    ui.setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    QPalette navy = palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(navy);
    setAutoFillBackground(true);
    ui.CmdSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));

    mnu_e.setObjectName(QStringLiteral("mnu_e"));
    mnu_e.addAction(ui.mnu_edit);
    mnu_e.addAction(ui.mnu_delete);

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

    ui.DataGridQSO->setModel(&m_model);
    connect(ui.DataGridQSO->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (m_log && current.isValid())
                    m_log->setAbsolutePosition(m_model.positionForRow(current.row()));
            });

    KeepTextToRule(ui.TextCall, CallSignText);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &FormAttivatore::tickClock);

    // The window sees every key before the focused control does.
    qApp->installEventFilter(this);
}

FormAttivatore::~FormAttivatore()
{
    qApp->removeEventFilter(this);
    m_model.setRecordSet(nullptr);
}

void FormAttivatore::ShowCurrentActivation()
{
    if (!CurrentActivation())
        return;
    const ClassAB wanted = *CurrentActivation();
    FormAttivatore* window = WindowRegistry::existing<FormAttivatore>();
    if (window && window->activation() == wanted && window->logQuery()) {
        // Its rows may have changed since it was last shown (the QSO editor, another import).
        window->refreshFromDatabase();
        WindowRegistry::bringForward(*window);
        return;
    }
    const bool made = !window;
    if (made)
        window = &WindowRegistry::instance<FormAttivatore>();
    if (!window->open(wanted)) {
        window->close();
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen(); made && screen)
        window->move(screen->availableGeometry().center() - window->rect().center());
    WindowRegistry::bringForward(*window);
}

void FormAttivatore::LogChangedElsewhere(const QString& deletedReference)
{
    FormAttivatore* window = WindowRegistry::existing<FormAttivatore>();
    if (!window)
        return;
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
    if (!m_log)
        return;
    if (const QString error = requeryLog(); !error.isEmpty()) {
        Prompts::current().message(error, Prompts::Icon::Information, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    showCount();
    if (!EditMode)
        return;
    // The QSO loaded for editing is shown as now stored, so a save cannot write older values.
    const qint64 edited = ui.LabelID->text().toLongLong();
    m_log->moveFirst();
    if (m_log->find([edited](const RecordSet::Record& row) { return row.value("id").toLongLong() == edited; })) {
        selectCurrentRow();
        on_mnu_edit_triggered();
    } else {
        EditMode = false;
        m_log->moveFirst();
        selectCurrentRow();
    }
}

bool FormAttivatore::open(const ClassAB& activation)
{
    m_activation = activation;
    EditMode = false;
    ui.LabelID->clear();
    m_model.setRecordSet(nullptr);
    m_log.reset();
    ui.TextCall->clear();
    ui.TextName->clear();
    ui.TextAddress->clear();

    // As wide as the background window, but wide enough for the entry line and the toolbar;
    // after the first run as the user left it.
    ResizeLogWindow(this, QStringLiteral("ActivationLog"), DesignedWidth, ui.Toolbar1);
    ui.ComboBand->clear();
    ui.ComboBand->addItems(BandList());
    if (const int forty = ui.ComboBand->findText(QStringLiteral("40")); forty >= 0)
        ui.ComboBand->setCurrentIndex(forty);
    else
        ui.ComboBand->setEditText(QStringLiteral("40"));
    ui.ComboOrder->clear();
    ui.ComboOrder->addItems({QStringLiteral("1) Ordine per Ultimo Qso"), QStringLiteral("2) Ordine per DataQso"),
                             QStringLiteral("3) Ordine per Call")});
    ui.ComboOrder->setCurrentIndex(0);
    setWindowTitle(QStringLiteral("Z.O.L Expeditioner Log di  : ") + activation.CALL_OM);
    ui.Frame2->setEnabled(false);
    ui.DataGridQSO->setEnabled(false);
    ui.LblAbbazia->clear();

    if (!QFileInfo::exists(LogsDatabasePath())) {
        Prompts::current().message(LanguageText(12), Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return false;
    }

    switchToAutomaticDate();

    Database& logs = LogsConnection();
    logs.ensureOpen();
    m_log = OpenLogInStages(logs, LogStatement, {activation.REF, activation.CALL_OM}, LogCountStatement);
    if (m_log && m_log->isOpen()) {
        m_log->setStatementOrder(StatementOrder);
        ui.LblAbbazia->setText(QStringLiteral("Attivazione >>  ") + activation.ABBAZIA + QStringLiteral("  [ ")
                               + activation.LUOGO + QStringLiteral(" ]") + QStringLiteral("  [ ") + activation.CITTA
                               + QStringLiteral(" ]"));
        bindGrid();
        ui.DataGridQSO->setEnabled(true);
        ui.Frame2->setEnabled(true);
        showCount();
        selectCurrentRow();
    } else {
        m_log.reset();
        ui.Labelqso->setText(QString::fromUtf8("Qso N° :"));
        // Disabled and empty, the window would look like a log without QSOs.
        Prompts::current().message(OwnText("The log could not be read:") + QLatin1Char('\r') + logs.lastError(),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
    }

    if (!AppState::CallbookFile().isEmpty() && !AppState::CallbookFolder().isEmpty()) {
        if (const QString refused = OpenCallbook(m_callbook); !refused.isEmpty())
            Prompts::current().message(refused, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
    }
    ui.TextCall->setFocus();
    return true;
}

void FormAttivatore::bindGrid()
{
    m_model.setRecordSet(m_log.get());
    if (!m_log)
        return;
    for (int column = 0; column < m_log->columnCount(); ++column)
        ui.DataGridQSO->setColumnHidden(column, column >= int(GridColumns.size()));
    for (const auto& column : GridColumns) {
        const int index = m_log->columnIndex(QLatin1String(column.column));
        FitGridColumn(ui.DataGridQSO, index, TwipsToPixels(column.twips), QLatin1String(widestValue(column.column)));
    }
}

QString FormAttivatore::requeryLog()
{
    if (!m_log)
        return QString();
    if (m_log->isOpen()) {
        const bool done = m_log->requery();
        selectCurrentRow();
        return done ? QString() : m_log->lastError();
    }
    // A query closed with its connection cannot run again: a new one takes its place, in the
    // order the user chose.
    Database& logs = LogsConnection();
    logs.ensureOpen();
    std::unique_ptr<RecordSet> fresh = OpenLogInStages(logs, LogStatement, {m_activation.REF, m_activation.CALL_OM}, LogCountStatement);
    if (!fresh)
        return logs.lastError();
    fresh->setStatementOrder(StatementOrder);
    fresh->setSort(m_log->sort());
    m_model.setRecordSet(nullptr);
    m_log = std::move(fresh);
    bindGrid();
    selectCurrentRow();
    return QString();
}

void FormAttivatore::showCount()
{
    ui.Labelqso->setText(CountCaption + QString::number(m_log ? m_log->recordCount() : 0));
}

void FormAttivatore::selectCurrentRow()
{
    SelectCurrentRow(ui.DataGridQSO, m_log.get());
}

void FormAttivatore::clearGridCurrent()
{
    ClearGridCurrent(ui.DataGridQSO);
}

void FormAttivatore::CallbookFill()
{
    ui.TextName->clear();
    ui.TextAddress->clear();
    const QString call = ui.TextCall->text();
    if (call.contains(QLatin1Char('\\')) || call.contains(QLatin1Char('/')))
        return;
    const QStringList parts =
        LookupCallbook(m_callbook, call.trimmed(), CallbookLayout::Activation).split(QLatin1Char('|'));
    if (parts.size() != 2)
        return;
    ui.TextName->setText(parts.at(0));
    ui.TextAddress->setText(parts.at(1));
}

void FormAttivatore::on_CmdSave_clicked()
{
    SaveQso();
}

void FormAttivatore::SaveQso()
{
    const QString call = ui.TextCall->text();
    if (call.isEmpty())
        return;
    ActivationQso qso;
    qso.callsign = call;
    qso.date = ui.DTdata->date();
    qso.time = ui.MaskUtc->text();
    qso.banda = ui.ComboBand->currentText();
    qso.modo = ui.ComboModo->currentText();
    qso.rsts = ui.LblRstS->text();
    qso.rstr = ui.LblRstR->text();
    qso.qsls = ui.CmbQslS->currentText();
    qso.qslr = ui.CmbQslR->currentText();
    qso.nome = ui.TextName->text();
    qso.indirizzo = ui.TextAddress->text();

    Database& logs = LogsConnection();
    logs.ensureOpen();
    const ActivationSaveOutcome outcome =
        SaveActivationQso(logs, m_activation, qso,
                          EditMode ? std::optional<qint64>(ui.LabelID->text().toLongLong()) : std::nullopt);
    Prompts& prompts = Prompts::current();
    if (outcome.failed()) {
        // The entry stays as typed, so nothing the user typed is lost; a row that is gone can
        // only be stored anew.
        if (outcome.status == ActivationSaveOutcome::Status::RowGone)
            EditMode = false;
        prompts.message(ActivationSaveFailureText(outcome), Prompts::Icon::Information, Prompts::Buttons::Ok,
                        MessageTitle);
        return;
    }
    if (outcome.status == ActivationSaveOutcome::Status::Duplicate)
        prompts.message(DuplicateText(call.trimmed(), outcome.duplicateAt, QLocale::system()),
                        Prompts::Icon::Exclamation, Prompts::Buttons::Ok, QString());

    const bool added = outcome.stored() && !EditMode && appendSavedRow(logs);
    if (const QString error = added ? QString() : requeryLog(); !error.isEmpty())
        prompts.message(error, Prompts::Icon::Information, Prompts::Buttons::Ok, MessageTitle);
    ui.TextCall->clear();
    ui.TextName->clear();
    ui.TextAddress->clear();
    EditMode = false;
    Sound::beep();
    showCount();
    ui.TextCall->setFocus();
}

// A new QSO joins the rows already read rather than the whole log being read again; the
// first row is current afterwards, as after a new query.
bool FormAttivatore::appendSavedRow(Database& logs)
{
    const qint64 id = logs.lastInsertId();
    if (!m_log || !m_log->isOpen() || id <= 0)
        return false;
    const auto row = logs.query(QStringLiteral("SELECT callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr, nome, "
                                               "indirizzo, id, id_zol, mycall FROM tabellaqsoexp WHERE id = ?"),
                                {id});
    if (!row || !row->moveFirst() || row->columnNames() != m_log->columnNames())
        return false;
    QVariantList values;
    for (int column = 0; column < row->columnCount(); ++column)
        values << row->value(column);
    if (!m_log->appendRecord(values))
        return false;
    m_log->moveFirst();
    selectCurrentRow();
    return true;
}

void FormAttivatore::on_mnu_edit_triggered()
{
    if (!m_log || !m_log->hasCurrent())
        return;
    const ClassQso qso = QsoFromRecord(m_log->record());
    ui.TextCall->setText(qso.callsign);
    if (qso.dataqso.isValid())
        ui.DTdata->setDate(qso.dataqso.date());
    ui.MaskUtc->setText(qso.dataqso.isValid() ? qso.dataqso.toString(QStringLiteral("HH:mm")) : QString());
    ui.ComboBand->setEditText(qso.banda);
    ui.ComboModo->setEditText(qso.modo);
    ui.LblRstS->setText(qso.rsts);
    ui.LblRstR->setText(qso.rstr);
    ui.CmbQslR->setEditText(qso.qslr);
    ui.CmbQslS->setEditText(qso.qsls);
    ui.TextName->setText(qso.nome);
    ui.TextAddress->setText(qso.indirizzo);
    ui.LabelID->setText(QString::number(qso.id));
    EditMode = true;
    switchToManualDate();
}

void FormAttivatore::on_mnu_delete_triggered()
{
    if (!m_log || !m_log->hasCurrent())
        return;
    const qint64 id = m_log->value("id").toLongLong();
    if (Prompts::current().message(LanguageText(7) + " " + m_log->text("callsign") + "?", Prompts::Icon::None,
                                   Prompts::Buttons::YesNo, MessageTitle)
        != Prompts::Answer::Yes)
        return;
    Database& logs = LogsConnection();
    logs.ensureOpen();
    if (const QString error = DeleteActivationQso(logs, id); !error.isEmpty()) {
        Prompts::current().message(error, Prompts::Icon::Information, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    if (const QString error = requeryLog(); !error.isEmpty())
        Prompts::current().message(error, Prompts::Icon::Information, Prompts::Buttons::Ok, MessageTitle);
    ui.TextCall->setFocus();
    showCount();
}

void FormAttivatore::applyOrder(bool ascending)
{
    if (!m_log || !m_log->isOpen() || m_log->recordCount() < 2)
        return;
    static const char* const columns[] = {"id", "dataqso", "callsign"};
    const int order = LeadingNumber(ui.ComboOrder->currentText());
    if (order < 1 || order > 3)
        return;
    m_log->setSort({{QLatin1String(columns[order - 1]), ascending}});
    selectCurrentRow();
}

void FormAttivatore::on_CmdASC_clicked()
{
    applyOrder(true);
}

void FormAttivatore::on_CmdDESC_clicked()
{
    applyOrder(false);
}

void FormAttivatore::on_ComboModo_activated(int)
{
    RstForMode(ui.ComboModo, ui.LblRstS, ui.LblRstR);
}

void FormAttivatore::tickClock()
{
    CurrentUtcTimeText(ui.MaskUtc, ui.DTdata);
}

void FormAttivatore::switchToAutomaticDate()
{
    Timer1.start();
    tickClock();
    ui.Toolbar1Button4->setEnabled(false);
    ui.Toolbar1Button5->setEnabled(true);
    ui.LblTime->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0); color: white;"));
    ui.LblTime->setText(QStringLiteral("Auto Data"));
}

void FormAttivatore::switchToManualDate()
{
    Timer1.stop();
    ui.DTdata->setEnabled(true);
    ui.MaskUtc->setEnabled(true);
    ui.LblTime->setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 0); color: black;"));
    ui.LblTime->setText(QStringLiteral("Data Manuale"));
    ui.Toolbar1Button5->setEnabled(false);
    ui.Toolbar1Button4->setEnabled(true);
}

void FormAttivatore::on_Toolbar1Button1_triggered()
{
    if (!m_log || !m_log->isOpen())
        return;
    const PrintedLogResult printed = ActivationPrintedLog::write(*m_log, m_activation, Clock::localNow());
    // The walk leaves the log past its last row: no row is current until the user picks one.
    clearGridCurrent();
    if (!printed.ok()) {
        Prompts::current().message(OwnText("The printed log could not be written:\r") + printed.path
                                       + QStringLiteral("\r") + printed.error,
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    OpenInNotepad(printed.path);
}

void FormAttivatore::on_Toolbar1Button2_triggered()
{
    if (!m_log || !m_log->isOpen())
        return;
    if (m_log->recordCount() < HandOffMinimum) {
        Prompts::current().message(
            QStringLiteral("Numero di QSO insufficente per l'attivazione Z.O.L.\r(richiesti almeno 50 QSO per Log!)"),
            Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    WriteAdifFile(m_log.get(), QStringLiteral("E"), m_activation.LOG);
    clearGridCurrent();
}

void FormAttivatore::on_Toolbar1Button3_triggered()
{
    const std::optional<QString> path = Prompts::current().openFile(
        QStringLiteral("Importa Adif file"), ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles)),
        {QStringLiteral("*.adi *.ADI")});
    if (path && !path->isEmpty())
        ImportAdif(*path);
}

void FormAttivatore::ImportAdif(const QString& path)
{
    ui.Toolbar1->setEnabled(false);
    const qint64 before = m_log ? m_log->recordCount() : 0;
    Database& logs = LogsConnection();
    logs.ensureOpen();
    ImportResult result;
    {
        BusyGuard busy(this);
        busy.processNow();
        result = ImportActivationAdif(
            logs, path, m_activation, [&busy](qint64, qint64) { busy.step(); },
            [&](qint64 storedSoFar) { ui.Labelqso->setText(CountCaption + QString::number(before + storedSoFar)); });
    }
    if (result.ok())
        Prompts::current().message(ActivationImportMessage(result), Prompts::Icon::Information, Prompts::Buttons::Ok,
                                   MessageTitle);
    else
        Prompts::current().message(OwnText("The ADIF file could not be imported.\r") + result.error,
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
    if (const QString error = requeryLog(); !error.isEmpty())
        Prompts::current().message(error, Prompts::Icon::Information, Prompts::Buttons::Ok, MessageTitle);
    showCount();
    ui.Toolbar1->setEnabled(true);
}

void FormAttivatore::on_Toolbar1Button4_triggered()
{
    switchToAutomaticDate();
}

void FormAttivatore::on_Toolbar1Button5_triggered()
{
    switchToManualDate();
}

bool FormAttivatore::handleCallKey(QKeyEvent* key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        CallbookFill();
        return true;
    }
    if (!IsPrintableKey(key))
        return false;
    const QChar typed = key->text().at(0);
    if (typed >= u'a' && typed <= u'z') {
        RetypeKey(ui.TextCall, key, QString(typed.toUpper()));
        return true;
    }
    return !((typed >= u'A' && typed <= u'Z') || (typed >= u'0' && typed <= u'9') || typed == u'/');
}

void FormAttivatore::showGridMenu(const QPoint& at)
{
    if (!m_log || !m_log->isOpen() || m_log->recordCount() < 1)
        return;
    mnu_e.popup(ui.DataGridQSO->viewport()->mapToGlobal(at));
}

bool FormAttivatore::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_S && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            if (!ui.TextCall->text().isEmpty() && ui.Frame2->isEnabled()) {
                // As leaving the time box would, so a time still being typed is saved as meant.
                if (ui.MaskUtc->hasFocus())
                    NormalizeTimeText(ui.MaskUtc);
                SaveQso();
            }
            return true;
        }
        if (watched == ui.TextCall)
            return handleCallKey(key);
        return false;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (watched == ui.TextCall)
            CallbookFill();
        else if (watched == ui.MaskUtc)
            NormalizeTimeText(ui.MaskUtc);
        return false;
    }
    case QEvent::MouseButtonPress:
        // The menu acts on the current row, so the click must not move it.
        if (watched == ui.DataGridQSO->viewport() && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            showGridMenu(static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        }
        return false;
    default:
        return false;
    }
}

void FormAttivatore::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const auto fit = [](QWidget* control, int w, int h) {
        if (w > 0 && h > 0)
            control->resize(w, h);
    };
    fit(ui.Toolbar1, width(), ui.Toolbar1->height());
    fit(ui.DataGridQSO, width() - TwipsToPixels(50), height() - TwipsToPixels(3300));
    fit(ui.Frame2, width() - TwipsToPixels(30), ui.Frame2->height());
}

void FormAttivatore::closeEvent(QCloseEvent* event)
{
    RememberSize(QStringLiteral("ActivationLog"), this);
    Timer1.stop();
    m_model.setRecordSet(nullptr);
    m_log.reset();
    CurrentActivation().reset();
    QWidget::closeEvent(event);
}
