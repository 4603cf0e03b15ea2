/*
 * A dialog in which the user chooses an expeditioner call and a reference, either to reopen an
 * existing activation log or to start a new one, and then sets CurrentActivation() and accepts.
 * The call combo is filled from the logs database, and the reference combo then follows the chosen
 * call; deleting a reference's log fills both again and tells the log window. A search for a
 * worked call fills a grid from an owned RecordSet whose position follows the grid's current row,
 * and its menu opens the QSO editor on that row. An event filter handles Enter, the menu key and
 * right clicks, and retypes lower-case letters in upper case.
 */
#include "FormExp.h"

#include "ActivationChooser.h"
#include "ClassAB.h"
#include "ClassOM.h"
#include "DatabaseConnections.h"
#include "EntryRoutines.h"
#include "FormAttivatore.h"
#include "FormModificaqso.h"
#include "KeyboardPaths.h"
#include "LogWindowCore.h"
#include "Prompts.h"
#include "SelectCurrentRow.h"
#include "TextFile.h"
#include "TypedTextRules.h"
#include "WindowSize.h"
#include "WorkedCallFinder.h"
#include "WindowFont.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FormExp)
};
} // namespace

namespace {

// The title of the dialog's messages, except the not-worked notice and the delete question.
const QString MessageTitle = QStringLiteral("Z.O.L.  Brennmoor Award");

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A typed lower-case letter, handed on as its upper case; false for any other key.
bool retypeUpper(QObject* watched, const QKeyEvent* key)
{
    // Only a single lower-case character is retyped; keys with no text, several characters or any
    // other character pass on.
    if (key->text().size() != 1 || !key->text().at(0).isLower())
        return false;
    // The new event keeps the key code, the modifiers and the auto-repeat flag; only its text
    // becomes upper case.
    QKeyEvent upper(QEvent::KeyPress, key->key(), key->modifiers(), QString(key->text().at(0).toUpper()),
                    key->isAutoRepeat());
    // The copy passes through this filter again, but its text is upper case, so retypeUpper
    // returns false for it and it is delivered.
    QCoreApplication::sendEvent(watched, &upper);
    return true;
}

} // namespace

FormExp::FormExp(QWidget* parent)
    : QDialog(parent)
    , m_model(WorkedCallGridColumns, this)
    , m_gridMenu(this)
{
    ui.setupUi(this);
    // Named for a screen reader where no label of their own stands beside them.
    ui.DataGridQSO->setAccessibleName(Text::tr("QSOs found"));
    // Together with setFixedSize, the flags keep the dialog at its designer size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    // A palette rather than a style sheet, so the message boxes over the window keep their own colours.
    QPalette navy = palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    navy.setColor(QPalette::WindowText, Qt::white);
    setPalette(navy);
    // Without autofill the navy window colour would not be painted.
    setAutoFillBackground(true);
    QFont sansSerif(QStringLiteral("MS Sans Serif"));
    sansSerif.setPointSizeF(8.25);
    setFont(sansSerif);
    QFont searchFont(QStringLiteral("Tahoma"));
    searchFont.setPointSizeF(9.75);
    searchFont.setBold(true);
    ui.TextRicerca->setFont(searchFont);
    SpreadWindowFont(this);
    ui.CmdDeleteref->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    MarkFocusedViews(this);

    m_gridMenu.setObjectName(QStringLiteral("mnuGrid"));
    m_gridMenu.addAction(ui.mnuedit);
    ui.DataGridQSO->setModel(&m_model);
    // Moving the grid's current row moves m_result to the matching record, so the editor opens the
    // row the user sees.
    connect(ui.DataGridQSO->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (m_result && current.isValid())
                    m_result->setAbsolutePosition(m_model.positionForRow(current.row()));
            });

    // Pasted text keeps the rules of typed keys, and the limits hold what the rules kept: the
    // expeditioner's call those of every call box and the QSL label's length. A code or a call
    // looked up holds no blank, which a paste often brings.
    KeepTextToRule(ui.TextZolNew, UpperCaseCodeText);
    LimitLength(ui.TextZolNew, ReferenceLength, QString());
    KeepTextToRule(ui.TextRicerca, UpperCaseCodeText);
    KeepTextToRule(ui.TextExp, CallSignText);
    LimitLength(ui.TextExp, CallLength, CallLengthText(CallLength), MessageTitle);

    // The viewport is watched as well, because mouse presses arrive there and not at the table.
    for (QObject* watched : std::initializer_list<QObject*>{ui.TextZolNew, ui.TextExp, ui.TextRicerca,
                                                              ui.DataGridQSO, ui.DataGridQSO->viewport()})
        watched->installEventFilter(this);

    // Centred in the primary screen's available area; with no screen the dialog keeps its place.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The combos are read in the constructor, so a read error is shown before the dialog appears.
    FillCallCombo();
}

FormExp::~FormExp()
{
    m_model.setRecordSet(nullptr);
}

void FormExp::showListError(const QString& error)
{
    Prompts::current().message(Text::tr("The activation logs cannot be read:\r%1").arg(error),
                               Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
}

void FormExp::FillCallCombo()
{
    ui.ComboCALL->clear();
    ui.ComboZOL->clear();
    // Calls come first; the reference combo is then filled for the first call, which is selected
    // here.
    const ChooserList calls = ReadActivationCalls(LogsConnection());
    if (calls.ok()) {
        ui.ComboCALL->addItems(calls.values);
        if (!calls.values.isEmpty())
            ui.ComboCALL->setCurrentIndex(0);
    } else {
        showListError(calls.error);
    }
    // The new-log call box starts with the profile's call, or empty when there is no profile.
    ShowWhole(ui.TextExp, CallLength, OperatorProfile() ? OperatorProfile()->CALL_OM : QString());
    FillRefCombo();
}

void FormExp::FillRefCombo()
{
    const QString call = ui.ComboCALL->currentText();
    // With no call, the reference combo stays as FillCallCombo cleared it.
    if (call.isEmpty())
        return;
    const ChooserList references = ReadActivationReferences(LogsConnection(), call);
    if (!references.ok()) {
        showListError(references.error);
        return;
    }
    if (references.values.isEmpty())
        return;
    // Cleared only once the new list is known to hold references.
    ui.ComboZOL->clear();
    ui.ComboZOL->addItems(references.values);
    ui.ComboZOL->setCurrentIndex(0);
}

void FormExp::on_ComboCALL_activated(int)
{
    FillRefCombo();
}

void FormExp::on_CmdOpenOldLog_clicked()
{
    // Cleared first, so any return without accept leaves no activation to open.
    CurrentActivation().reset();
    const QString call = ui.ComboCALL->currentText();
    const QString reference = ui.ComboZOL->currentText();
    // The reference must be exactly 6 characters, or the click does nothing.
    if (call.isEmpty() || reference.size() != 6)
        return;
    Prompts& prompts = Prompts::current();
    const ActivationAbbey abbey = ReadActivationAbbey(ReferencesConnection(), reference);
    // Failed rejects the dialog, NotFound keeps it open, and Found sets the activation and
    // accepts.
    switch (abbey.status) {
    case ActivationAbbey::Status::Failed:
        prompts.message(abbey.error, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        reject();
        return;
    case ActivationAbbey::Status::NotFound:
        // Another log or the delete may still be wanted, so the window stays.
        prompts.message(Text::tr("%1 is no longer in the reference list: the log cannot be opened.").arg(reference),
                        Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    case ActivationAbbey::Status::Found:
        CurrentActivation() = ActivationFromAbbey(call, reference, abbey);
        accept();
        return;
    }
}

void FormExp::on_CmdOpenNewLog_clicked()
{
    CurrentActivation().reset();
    const QString call = ui.TextExp->text().trimmed();
    const QString reference = ui.TextZolNew->text().trimmed();
    if (call.isEmpty() || reference.size() != 6)
        return;
    Prompts& prompts = Prompts::current();
    // The box starts with the profile's call, which no key filter has seen.
    if (CallSignText(call) != call || call.size() > CallLength) {
        // When the call is too long, the length message wins.
        prompts.message(call.size() > CallLength
                            ? CallLengthText(CallLength)
                            : Text::tr("The expeditioner's call may hold only letters, digits and \"/\"."),
                        Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        ui.TextExp->setFocus();
        return;
    }
    const ActivationAbbey abbey = ReadActivationAbbey(ReferencesConnection(), reference);
    if (abbey.status == ActivationAbbey::Status::Failed) {
        prompts.message(abbey.error, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        reject();
        return;
    }
    if (abbey.status == ActivationAbbey::Status::NotFound) {
        // For an unknown reference the user may still activate it, giving the abbey's name and
        // town; a cancelled input gives an empty text.
        if (prompts.message(QStringLiteral("Referenza non trovata!\rVuoi attivare una nuova referenza?"),
                            Prompts::Icon::None, Prompts::Buttons::YesNo, MessageTitle)
            != Prompts::Answer::Yes) {
            reject();
            return;
        }
        const QString name = prompts.inputBox(QStringLiteral("Nome dell'Abbazia?"), MessageTitle).value_or(QString());
        const QString town =
            prompts.inputBox(QStringLiteral("Comune di appartenenza dell'Abbazia?"), MessageTitle).value_or(QString());
        CurrentActivation() = ActivationWithoutAbbey(call, reference, name, town);
        accept();
        return;
    }
    // A withdrawn abbey is refused, but the dialog stays open for another choice.
    if (IsWithdrawnAbbey(abbey.nome)) {
        prompts.message(reference + QStringLiteral(" è un Deleted non valida per l'attivazione!"),
                        Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    // A reference already in the logs cannot start a new log; a read failure rejects the dialog.
    const ActivatedTest activated = IsAlreadyActivated(LogsConnection(), reference);
    if (!activated.ok()) {
        prompts.message(activated.error, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        reject();
        return;
    }
    if (activated.activated) {
        prompts.message(reference + QStringLiteral(" è già stata attivata!"), Prompts::Icon::Exclamation,
                        Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    // The call, the abbey and its town are confirmed before the activation is set.
    const QString question = QLatin1Char('\t') + call + QStringLiteral("  vuoi attivare l'Abbazia \r") + abbey.nome
        + QStringLiteral("  in  ") + abbey.comune + QLatin1Char('?');
    if (prompts.message(question, Prompts::Icon::None, Prompts::Buttons::YesNo, MessageTitle) != Prompts::Answer::Yes) {
        reject();
        return;
    }
    CurrentActivation() = ActivationFromAbbey(call, reference, abbey);
    accept();
}

void FormExp::on_CmdDeleteref_clicked()
{
    // Deletes by reference alone, taken from the reference combo.
    const QString reference = ui.ComboZOL->currentText();
    if (reference.isEmpty())
        return;
    Prompts& prompts = Prompts::current();
    const ReferenceLog log = DescribeReferenceLog(LogsConnection(), reference);
    if (!log.ok()) {
        prompts.message(log.error, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    // No is the default answer, so Enter alone does not delete.
    if (prompts.message(DeleteLogQuestion(reference, log), Prompts::Icon::None, Prompts::Buttons::YesNo, QString(),
                        Prompts::Answer::No)
        != Prompts::Answer::Yes)
        return;
    if (const QString error = DeleteReferenceLog(LogsConnection(), reference); !error.isEmpty()) {
        prompts.message(Text::tr("The log was not deleted:\r%1").arg(error), Prompts::Icon::Exclamation,
                        Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    // The log window closes if it showed this reference, and the combos are read again.
    FormAttivatore::LogChangedElsewhere(reference);
    FillCallCombo();
}

void FormExp::dropResult()
{
    // The model lets go before the result is freed.
    m_model.setRecordSet(nullptr);
    m_result.reset();
}

void FormExp::SearchWorkedCall()
{
    // Any earlier result is dropped first, so a failed or empty search leaves the grid empty.
    dropResult();
    const QString text = ui.TextRicerca->text();
    WorkedCallResult found = FindWorkedCall(LogsConnection(), text);
    if (!found.ok()) {
        Prompts::current().message(Text::tr("The search cannot be run:\r%1").arg(found.error),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    // With no rows, a message without the dialog's title is shown and no result is kept.
    if (found.rows->recordCount() == 0) {
        Prompts::current().message(text + QStringLiteral(" non è mai stato collegato!"), Prompts::Icon::Exclamation,
                                   Prompts::Buttons::Ok);
        return;
    }
    m_result = std::move(found.rows);
    m_model.setRecordSet(m_result.get());
    // Columns past those of WorkedCallGridColumns are hidden by position.
    for (int column = 0; column < m_result->columnCount(); ++column)
        ui.DataGridQSO->setColumnHidden(column, column >= int(WorkedCallGridColumns.size()));
    for (const auto& column : WorkedCallGridColumns)
        ui.DataGridQSO->setColumnWidth(m_result->columnIndex(QLatin1String(column.column)), TwipsToPixels(column.twips));
    // The first row becomes current in both the record set and the grid.
    m_result->moveFirst();
    SelectCurrentRow(ui.DataGridQSO, m_result.get());
}

void FormExp::on_CmdRicerca_clicked()
{
    SearchWorkedCall();
}

void FormExp::on_Cmdprint_clicked()
{
    // There is nothing to write without rows.
    if (!m_result || m_result->recordCount() == 0)
        return;
    const QString path = WorkedCallExportPath();
    const TextWriteResult written = TextFile::writeLines(path, WorkedCallExportLines(*m_result));
    // The walk leaves the result past its last row: no row is current until the user picks one.
    ClearGridCurrent(ui.DataGridQSO);
    if (!written.ok()) {
        Prompts::current().message(Text::tr("The list of QSOs was not written:\r%1\r%2").arg(path, written.error),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    // The written file is then opened for the user; an error there is only reported.
    if (const QString error = OpenInNotepad(path); !error.isEmpty())
        Prompts::current().message(Text::tr("The list of QSOs cannot be opened:\r%1").arg(error),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
}

void FormExp::on_mnuedit_triggered()
{
    if (!m_result || !m_result->hasCurrent())
        return;
    // A modal editor; the current record is copied into it as a ClassQso.
    FormModificaqso editor(this);
    editor.qso = QsoFromRecord(m_result->record());
    // Only an accepted edit makes the log window refresh; the search runs again either way, so the
    // grid shows the stored values.
    if (editor.exec() == QDialog::Accepted)
        FormAttivatore::LogChangedElsewhere();
    SearchWorkedCall();
}

void FormExp::showGridMenu(const QPoint& at)
{
    // No menu is shown without a result.
    if (!m_result || m_result->recordCount() < 1)
        return;
    const QModelIndex row = ui.DataGridQSO->indexAt(at);
    // A right click on a row makes that row current first, so the edit acts on it.
    if (row.isValid())
        ui.DataGridQSO->setCurrentIndex(row);
    m_gridMenu.popup(ui.DataGridQSO->viewport()->mapToGlobal(at));
}

bool FormExp::eventFilter(QObject* watched, QEvent* event)
{
    // The menu key on the grid: its menu, at the current row.
    if (watched == ui.DataGridQSO && event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        // The menu opens at the centre of the current cell, or near the top-left corner when there
        // is none.
        const QRect cell = ui.DataGridQSO->visualRect(ui.DataGridQSO->currentIndex());
        showGridMenu(cell.isValid() ? cell.center() : QPoint(1, 1));
        return true;
    }
    // Other grid events go on unchanged.
    if (watched == ui.DataGridQSO)
        return false;
    if (watched == ui.DataGridQSO->viewport()) {
        // Only a right-button press opens the menu; every other viewport event passes.
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        showGridMenu(mouse->position().toPoint());
        return true;
    }
    // Only key presses are handled on the text boxes.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (isEnter(key)) {
        // Enter in the new reference box moves to the call box, and in the search box runs the
        // search; elsewhere it passes on.
        if (watched == ui.TextZolNew) {
            ui.TextExp->setFocus();
            return true;
        }
        if (watched == ui.TextRicerca) {
            SearchWorkedCall();
            return true;
        }
        return false;
    }
    // In the expeditioner call box, a printable character that the call rule would drop is
    // swallowed.
    if (watched == ui.TextExp && key->text().size() == 1 && key->text().at(0).isPrint()
        && CallSignText(key->text()).isEmpty())
        return true;
    // Any other key on the text boxes: a lower-case letter is retyped in upper case.
    return retypeUpper(watched, key);
}
