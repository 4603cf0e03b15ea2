// The award manager's window: the import of an expeditioner's ADIF log or workbook into the
// activation list and the master QSO table (the steps are in ExpeditionerImport).

#include "FormManagerParts.h"

#include "BusyGuard.h"
#include "DatabaseConnections.h"
#include "ExpeditionerImport.h"
#include "LogFileNames.h"
#include "ManagerWorkbook.h"
#include "ProgramFolder.h"
#include "Prompts.h"

#include <QCoreApplication>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FormManagerActivationImport)
};
} // namespace

using namespace FormManagerParts;

// Does nothing while a long command runs. A cancelled dialog or an empty path imports nothing. The
// dialog opens in the program's data folder.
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

// Unlike the ADIF button, the filter accepts both .xls and .xlsx, in either case.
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

// Runs the import in order. It parses the call and reference from the file name, locks the window,
// asks whether the expeditioner is resident and reads the file. It stops on a read error, too few
// QSOs or a reference that is not valid. Then it asks for confirmation, looks up any existing
// activation, plans and stores the QSOs, and requeries the list.
void FormManager::importActivation(const QString& path, bool workbook)
{
    // Repeated here because the public Decoder_* entry points reach this without the toolbar
    // slots' check.
    if (m_running)
        return;
    // The name is checked before Running exists, so a bad file name only warns and the toolbars
    // are never disabled.
    const LogFileName name = workbook ? ActivationWorkbookFileName(path) : ActivationLogFileName(path);
    if (!name.ok()) {
        warn(name.error);
        return;
    }
    // Toolbar1 and the tabs stay disabled until this method returns by any path, because the
    // destructor re-enables them.
    Running running(*this);
    Prompts& prompts = Prompts::current();
    // Any answer but Yes, including a closed box, counts as "N". The letter only reaches
    // PlanActivation.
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

    // The BusyGuard lives only for this block, so it has ended before the read result is judged or
    // any warning appears.
    ExpeditionerRead read;
    {
        BusyGuard busy(this);
        // Only during a workbook read is a close answered by tellStillAtWork.
        if (workbook)
            busy.setCloseRefused(tellStillAtWork);
        busy.processNow();
        // The workbook reader reports row numbers, which showReadingRow displays. The ADIF reader
        // only steps the guard.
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
        warn((workbook ? Text::tr("The workbook could not be read; nothing was imported.")
                       : Text::tr("The ADIF file could not be read; nothing was imported."))
             + QLatin1Char('\r') + read.error);
        return;
    }
    // A count equal to ActivationMinimumQsos passes; only fewer is refused.
    if (read.buffer.size() < ActivationMinimumQsos) {
        warn(QString::fromUtf8("Il numero di QSOs non è sufficente per l'attivazione"));
        ui.List1->clear();
        return;
    }

    const ReferenceLookup reference = LookUpActivationReference(ReferencesConnection(), name.reference);
    // The progress line is cleared for every status but Valid. For Valid, a workbook's last line
    // stays until the confirmation below.
    if (reference.status != ReferenceLookup::Status::Valid)
        ui.List1->clear();
    switch (reference.status) {
    case ReferenceLookup::Status::Failed:
        warn(Text::tr("The reference could not be looked up; nothing was imported.") + QLatin1Char('\r')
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
    // RefusedRecordsLine adds nothing when no record was refused. Any answer but Yes ends the
    // import before the activation list is even read.
    if (prompts.message(QStringLiteral("Ci sono ") + QString::number(read.buffer.size())
                            + (workbook ? QStringLiteral(" QSOs in questo File Excel ")
                                        : QStringLiteral(" QSOs in questo File Adif "))
                            + QLatin1Char('\r') + RefusedRecordsLine(read.refused)
                            + QStringLiteral("Aggiornare la Lista delle Attivazioni?"),
                        Prompts::Icon::None, Prompts::Buttons::YesNo, MessageTitle)
        != Prompts::Answer::Yes)
        return;

    Database& logs = LogsConnection();
    // A failed read stops the import here, before anything is planned or stored.
    const ActivationLookup activation = FindActivation(logs, name.reference);
    if (!activation.ok()) {
        warn(Text::tr("The activation list could not be read; nothing was imported.") + QLatin1Char('\r')
             + activation.error);
        return;
    }
    const ActivationPlan plan = PlanActivation(name.reference, name.call, activation, reference, resident, workbook);
    // plan.exists means the reference is already in the list. No leaves it untouched; Yes goes on
    // to add the new QSOs to it.
    if (plan.exists
        && prompts.message(QString::fromUtf8("Referenza Z.O.L. già attivata") + QLatin1Char('\r')
                               + QStringLiteral("Vuoi aggiungere altri QSO?"),
                           Prompts::Icon::None, Prompts::Buttons::YesNo, MessageTitle)
            != Prompts::Answer::Yes) {
        ui.List1->clear();
        return;
    }

    ui.List1->clear();
    if (!workbook)
        ui.List1->addItem(QStringLiteral("Attendere prego, Elaborazione QSO in corso ..... "));
    // Storing runs under its own BusyGuard, stepped once per progress report from StoreActivation.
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
    // The list is requeried before the success line is added. If the requery fails, the user is
    // told, but the archived count and the success message still follow.
    requeryActivationList();
    ui.List1->addItem(QStringLiteral("Archiviati  << ") + QString::number(stored.archived)
                      + QStringLiteral("  >> Qso con successo"));
    prompts.message(workbook ? QStringLiteral("File Excel importato con successo")
                             : QStringLiteral("File Adif importato con successo"),
                    Prompts::Icon::Information, Prompts::Buttons::Ok, MessageTitle);
}
