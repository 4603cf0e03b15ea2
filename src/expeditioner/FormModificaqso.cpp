/*
 * Shows one QSO of the activation logs in a dialog and writes the user's changes back to
 * tabellaqsoexp. The widgets are filled from `qso` once, on the first show that the program itself
 * causes. On save, the date and UTC time are checked and the fields are copied into a new
 * ClassQso, which UpdateExpeditionerQso writes by id. Only a stored update replaces `qso` and
 * closes the dialog. A failure, or a row that is no longer there, leaves the dialog open with the
 * user's text.
 */
#include "FormModificaqso.h"

#include "Clock.h"
#include "ComposeDateTime.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "LogWindowCore.h"
#include "Prompts.h"
#include "RecordDialog.h"
#include "TypedTextRules.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FormModificaqso)
};
} // namespace

namespace {

const QString MessageTitle = QStringLiteral("Z.O.L.  Brennmoor Award");

} // namespace

FormModificaqso::FormModificaqso(QWidget* parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    // Named for a screen reader where no label of their own stands beside them.
    ui.DTdata->setAccessibleName(Text::tr("QSO date"));
    ui.MaskUtc->setAccessibleName(Text::tr("UTC time"));
    SetUpRecordDialog(this, ui.CmdSave, SaveKey::Return);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    ui.CmdSave->setIconSize(QSize(24, 24));
    ui.ComboModo->setCurrentIndex(0);
    ui.ComboBand->setEditText(QStringLiteral("40"));
    ui.CmbQslR->setCurrentIndex(0);
    ui.CmbQslS->setCurrentIndex(0);
    for (QComboBox* box : {ui.ComboModo, ui.ComboBand, ui.CmbQslR, ui.CmbQslS}) {
        box->setCompleter(nullptr);
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    // The call goes on a QSL label and into the queue's messages: a call's characters, no more
    // than the label holds. Every other box is one line, typed or pasted.
    KeepTextToRule(ui.TextCall, CallSignText);
    LimitLength(ui.TextCall, CallLength, CallLengthText(CallLength), MessageTitle);
    for (QLineEdit* line : {ui.TextName, ui.TextAddress, ui.MaskUtc, ui.ComboModo->lineEdit(), ui.ComboBand->lineEdit(),
                            ui.CmbQslR->lineEdit(), ui.CmbQslS->lineEdit()})
        KeepTextToRule(line);
    // Ctrl+S runs the same check and save as the Save button.
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, &FormModificaqso::on_CmdSave_clicked);
}

void FormModificaqso::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example a restore after minimizing;
    // m_loaded makes sure a later show neither re-centres the dialog nor overwrites what the user
    // has typed.
    if (event->spontaneous() || m_loaded)
        return;
    m_loaded = true;
    // With no primary screen the dialog stays where Qt placed it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    load();
}

void FormModificaqso::load()
{
    // A row without a date shows today's date at midnight, which a save then stores.
    const bool dated = qso.dataqso.isValid();
    ui.DTdata->setDate(dated ? qso.dataqso.date() : Clock::utcNow().date());
    ui.MaskUtc->setText(dated ? qso.dataqso.time().toString(QStringLiteral("HH:mm")) : QStringLiteral("00:00"));
    ui.CmbQslR->setEditText(qso.qslr);
    ui.CmbQslS->setEditText(qso.qsls);
    ui.ComboBand->setEditText(qso.banda);
    ui.ComboModo->setEditText(qso.modo);
    ui.TextAddress->setText(qso.indirizzo);
    ShowWhole(ui.TextCall, CallLength, qso.callsign);
    ui.TextName->setText(qso.nome);
}

void FormModificaqso::on_CmdSave_clicked()
{
    // The picked date is passed as day, month and year numbers in text, and the time as typed; for
    // a time of "14:30" the date keeps its day and takes hour 14, minute 30, while "25:00" yields
    // nothing.
    const QDate date = ui.DTdata->date();
    const auto when = ComposeDateTime(QString::number(date.day()), QString::number(date.month()),
                                      QString::number(date.year()), ui.MaskUtc->text());
    if (!when) {
        Prompts::current().message(Text::tr("The UTC time \"%1\" is not valid: write the time as hh:mm, from 00:00 to 23:59.")
                                       .arg(ui.MaskUtc->text()),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        ui.MaskUtc->setFocus();
        return;
    }
    // The edit is made on a copy, so that `qso` keeps the stored values until the database has
    // taken the change.
    ClassQso edited = qso;
    edited.dataqso = *when;
    edited.qslr = ui.CmbQslR->currentText();
    edited.qsls = ui.CmbQslS->currentText();
    edited.banda = ui.ComboBand->currentText();
    edited.modo = ui.ComboModo->currentText();
    edited.indirizzo = ui.TextAddress->text();
    edited.callsign = ui.TextCall->text();
    edited.nome = ui.TextName->text();

    const QsoUpdateOutcome outcome = UpdateExpeditionerQso(LogsConnection(), edited);
    // The dialog stays open after a failure, so nothing typed is lost and the user can save again.
    if (!outcome.stored()) {
        const QString why = outcome.status == QsoUpdateOutcome::Status::RowGone
                                ? Text::tr("The QSO is no longer in the log: nothing was saved.")
                                : Text::tr("The QSO was not saved:\r%1").arg(outcome.error);
        Prompts::current().message(why, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, MessageTitle);
        return;
    }
    qso = edited;
    accept();
}

QsoUpdateOutcome UpdateExpeditionerQso(Database& logs, const ClassQso& qso)
{
    QsoUpdateOutcome outcome;
    if (!logs.ensureOpen()) {
        outcome.error = logs.lastError();
        return outcome;
    }
    const auto changed = logs.execute(
        QStringLiteral("UPDATE tabellaqsoexp SET callsign = ?, dataqso = ?, banda = ?, modo = ?, qsls = ?, qslr = ?, "
                       "nome = ?, indirizzo = ? WHERE id = ?"),
        {qso.callsign, qso.dataqso.isValid() ? QVariant(qso.dataqso) : QVariant(), qso.banda, qso.modo, qso.qsls,
         qso.qslr, qso.nome, qso.indirizzo, qso.id});
    if (!changed) {
        outcome.error = logs.lastError();
        return outcome;
    }
    // The update matches on id alone: zero changed rows means that no row has that id any more,
    // which is reported apart from a database error.
    outcome.status = *changed > 0 ? QsoUpdateOutcome::Status::Stored : QsoUpdateOutcome::Status::RowGone;
    return outcome;
}
