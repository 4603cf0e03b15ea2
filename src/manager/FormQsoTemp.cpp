#include "FormQsoTemp.h"

#include "Clock.h"
#include "DatabaseConnections.h"
#include "FillCombos.h"
#include "LanguageText.h"
#include "Prompts.h"
#include "RecordDialog.h"
#include "RegionTable.h"
#include "TypedKeys.h"
#include "TypedTextRules.h"
#include "WindowFont.h"

#include <QCoreApplication>
#include <QPalette>
#include <QDateTime>
#include <QLineEdit>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FormQsoTemp)
};
} // namespace

namespace {

// The master QSO's call boxes take six characters.
constexpr int MasterCallLength = 6;

// Two letters of a region and four digits: a master QSO is credited by its reference.
bool isReferenceCode(const QString& text)
{
    if (text.size() != 6)
        return false;
    for (qsizetype i = 2; i < 6; ++i) {
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return false;
    }
    const QString region = text.left(2);
    for (const Region& known : RegionTable::regions()) {
        if (known.code == region)
            return true;
    }
    return false;
}

} // namespace

FormQsoTemp::FormQsoTemp(QWidget* parent)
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
    TypedKeys::apply(ui.TextZOL, TypedKeys::Rule::Reference);
    // Pasted and dropped text keeps the rules of typed keys; the reference rule keeps six
    // characters of a code pasted with blanks around it.
    KeepTextToRule(ui.TextZOL, ReferenceText);
    ui.TextZOL->setMaxLength(64);
    for (QLineEdit* call : {ui.TextExp, ui.TextHunt}) {
        TypedKeys::apply(call, TypedKeys::Rule::UpperCase);
        KeepTextToRule(call, StationCallText);
        // A call cut short would be stored as another station's: say so instead. The limit
        // counts what the rule kept, not the blanks and line breaks of a paste.
        LimitLength(call, MasterCallLength, CallLengthText(MasterCallLength));
    }
    // A stored band or mode outside the lists still shows as it is; a pick replaces it.
    for (QComboBox* list : {ui.ComboModo, ui.ComboBand}) {
        list->setEditable(true);
        list->setCompleter(nullptr);
        list->lineEdit()->setReadOnly(true);
        TypedKeys::apply(list, TypedKeys::Rule::ListOnly);
        TypedKeys::apply(list->lineEdit(), TypedKeys::Rule::ListOnly);
    }
    ui.ComboBand->addItems(BandList());
    TypedKeys::showInList(ui.ComboModo, QStringLiteral("SSB"));
    TypedKeys::showInList(ui.ComboBand, QStringLiteral("40"));
    TypedKeys::apply(ui.DTdata, TypedKeys::Rule::DateParts);
    // A QSO added by hand is most often today's.
    ui.DTdata->setDate(Clock::utcNow().date());
}

void FormQsoTemp::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
    QDialog::showEvent(event);
}

void FormQsoTemp::load()
{
    if (index <= 0)
        return;
    const MasterQsoLoad load = LoadMasterQso(LogsConnection(), index);
    if (!load.error.isEmpty()) {
        Prompts::current().message(load.error, Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
        return;
    }
    if (!load.qso)
        return;
    const MasterQso& qso = *load.qso;
    // A longer stored value shows whole; the box then takes no more characters than it has.
    ShowWhole(ui.TextExp, MasterCallLength, qso.call_exp);
    ShowWhole(ui.TextHunt, MasterCallLength, qso.call_hun);
    ui.TextZOL->setMaxLength(std::max(ui.TextZOL->maxLength(), int(qso.id_zol.size())));
    ui.TextZOL->setText(qso.id_zol);
    TypedKeys::showInList(ui.ComboBand, qso.banda);
    TypedKeys::showInList(ui.ComboModo, qso.modo);
    m_storedDate = qso.dataqso;
    const QDateTime stored = QDateTime::fromString(qso.dataqso.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (stored.isValid())
        ui.DTdata->setDate(stored.date());
}

MasterQso FormQsoTemp::typed() const
{
    return {ui.TextExp->text(), ui.TextHunt->text(), ui.ComboBand->currentText(), ui.ComboModo->currentText(),
            ui.TextZOL->text(), m_storedDate};
}

void FormQsoTemp::on_CmdSave_clicked()
{
    Prompts& prompts = Prompts::current();
    // Nothing stored, the dialog open with what was typed.
    if (!isReferenceCode(ui.TextZOL->text())) {
        prompts.message(Text::tr("The QSO was not saved:\r%1").arg(LanguageText(9) + QLatin1Char('\r') + LanguageText(10)),
                        Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
        ui.TextZOL->setFocus();
        return;
    }
    MasterQsoSave saved;
    if (index <= 0) {
        saved = AddMasterQso(LogsConnection(), typed(), ui.DTdata->date());
        if (saved.status == MasterQsoSave::Status::Duplicate)
            prompts.message(Text::tr("This QSO is in the master table already; nothing was added."),
                            Prompts::Icon::Information, Prompts::Buttons::Ok);
    } else {
        if (prompts.message(QStringLiteral("Salvare le modifiche apportate?"), Prompts::Icon::None,
                            Prompts::Buttons::YesNo, QString(), Prompts::Answer::No)
            != Prompts::Answer::Yes) {
            accept();
            return;
        }
        saved = UpdateMasterQso(LogsConnection(), index, typed(), ui.DTdata->date());
    }
    if (saved.status == MasterQsoSave::Status::Failed)
        prompts.message(saved.error, Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
    accept();
}
