/*
 * Edits the date and the two flags of the tabellaattivazioni row chosen by ZolRef. Each time the
 * dialog shows, load() clears the fields and reads the first matching row by id. The save slot
 * asks for confirmation, writes the date and flags back under the shown id_zol, and closes the
 * dialog whatever the answer. m_storedData and m_shownDate carry the loaded date from load() to
 * the save, so a date left untouched is written back exactly as it was read.
 */
#include "DataExp.h"

#include "Clock.h"
#include "DatabaseConnections.h"
#include "ExpeditionerImport.h"
#include "Prompts.h"
#include "RecordDialog.h"
#include "RecordSet.h"
#include "TypedKeys.h"
#include "WindowFont.h"

#include <QLineEdit>
#include <QPalette>

DataExp::DataExp(QWidget* parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    SetUpRecordDialog(this, ui.CmdSave, SaveKey::ClickOnly);
    // The labels are dark blue on the dialog's own light face, whatever the desktop's palette.
    QPalette light = palette();
    light.setColor(QPalette::Window, QColor(240, 240, 240));
    light.setColor(QPalette::WindowText, Qt::black);
    setPalette(light);
    SpreadWindowFont(this);
    // Screen readers announce the save button by its tooltip text.
    ui.CmdSave->setAccessibleName(ui.CmdSave->toolTip());
    TypedKeys::apply(ui.DTdata, TypedKeys::Rule::DateParts);
    // A stored flag other than N or Y shows as it is, so the lists keep any text that no key
    // can change; a pick from the list replaces it.
    for (QComboBox* box : {ui.CmbAttivata, ui.CmbResidente}) {
        box->setEditable(true);
        box->setCompleter(nullptr);
        // A read-only line edit keeps typing from changing the text, while a pick from the list
        // can still replace it.
        box->lineEdit()->setReadOnly(true);
        box->setEditText(QString());
    }
}

void DataExp::showEvent(QShowEvent* event)
{
    // Reading before the base handler means every showing reads the row again, so edits that were
    // not saved are gone on the next show.
    load();
    QDialog::showEvent(event);
}

void DataExp::load()
{
    // Cleared first, so a missing row or a failed query leaves empty fields, a null stored value
    // and today's UTC date.
    ui.ComboExp->clear();
    ui.Idzol->clear();
    ui.TextName->clear();
    ui.TextAddress->clear();
    TypedKeys::showInList(ui.CmbAttivata, QString());
    TypedKeys::showInList(ui.CmbResidente, QString());
    m_storedData = QVariant();
    ui.DTdata->setDate(Clock::utcNow().date());
    m_shownDate = ui.DTdata->date();

    Database& logs = LogsConnection();
    logs.ensureOpen();
    const auto rows = logs.query(QStringLiteral("SELECT id_zol, nome, comune, attivatore, data, attivata, residente "
                                                "FROM tabellaattivazioni WHERE id_zol = ? ORDER BY id LIMIT 1"),
                                 {ZolRef});
    // Here Idzol stays empty, and that keeps the save from writing anything.
    if (!rows || !rows->moveFirst())
        return;
    ui.ComboExp->addItems(ActivationCalls(rows->text("attivatore")));
    // Selects the first call listed in attivatore, or nothing when the list is empty.
    ui.ComboExp->setCurrentIndex(ui.ComboExp->count() > 0 ? 0 : -1);
    m_storedData = rows->value("data");
    if (const QDateTime stored = rows->dateTime("data"); stored.isValid())
        ui.DTdata->setDate(stored.date());
    // Taken after the stored date is shown, so at save time only a change made by the user counts.
    m_shownDate = ui.DTdata->date();
    TypedKeys::showInList(ui.CmbAttivata, rows->text("attivata"));
    TypedKeys::showInList(ui.CmbResidente, rows->text("residente"));
    ui.Idzol->setText(rows->text("id_zol"));
    ui.TextAddress->setText(rows->text("comune"));
    ui.TextName->setText(rows->text("nome"));
}

void DataExp::on_CmdSave_clicked()
{
    Prompts& prompts = Prompts::current();
    if (prompts.message(QStringLiteral("Salvare le modifiche apportate?"), Prompts::Icon::None,
                        Prompts::Buttons::YesNo, QString(), Prompts::Answer::No)
        == Prompts::Answer::Yes) {
        // A date left as shown keeps the stored value, time of day and all.
        QVariant data = m_storedData;
        // Only a changed date is rebuilt. If the stored text reads as yyyy-MM-dd 14:30:00, the new
        // date keeps 14:30:00; a stored value in any other form gives midnight.
        if (ui.DTdata->date() != m_shownDate) {
            const QDateTime stored = QDateTime::fromString(m_storedData.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            data = QDateTime(ui.DTdata->date(), stored.isValid() ? stored.time() : QTime(0, 0));
        }
        Database& logs = LogsConnection();
        logs.ensureOpen();
        // The statement updates every row with that id_zol, and a failure shows the database's
        // error text.
        if (!ui.Idzol->text().isEmpty() && !logs.execute(QStringLiteral("UPDATE tabellaattivazioni SET data = ?, attivata = ?, residente = ? "
                                         "WHERE id_zol = ?"),
                          {data, ui.CmbAttivata->currentText(), ui.CmbResidente->currentText(), ui.Idzol->text()}))
            prompts.message(logs.lastError(), Prompts::Icon::Exclamation);
    }
    close();
}
