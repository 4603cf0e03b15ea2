// The award manager's window: the check of a hunter's or a listener's log QSO by QSO (the
// check itself is in LogCheck), its credit and error files and its workbook.

#include "FormManagerParts.h"

#include "BusyGuard.h"
#include "Clock.h"
#include "CreditFiles.h"
#include "DatabaseConnections.h"
#include "ExportToWorkbook.h"
#include "LogCheck.h"
#include "LogFileNames.h"
#include "ManagerExports.h"
#include "ManagerWorkbook.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "SelectCurrentRow.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FormManagerLogCheck)
};
} // namespace

using namespace FormManagerParts;

// The model is detached before the results are destroyed, so it never holds a freed record set.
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
    // The marker drives both the dialog filter (for example "*ZOLH.ADI *zolh.adi") and the name
    // test below.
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
    // The previous check, the progress list and, for the DBF button, the hunter call field are
    // emptied before the file is chosen.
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
    // When no opener was handed in, the command only clears the fields.
    if (dbfConversionOpener())
        dbfConversionOpener()();
}

// Checks a log in order. It locks the window, parses the call from the file name and shows it,
// then reads the file under a BusyGuard. It asks for confirmation, then checks every QSO into a
// fresh ValidationResults and shows it in DataH. Finally it offers the credit and error files.
void FormManager::checkLog(const QString& path, bool listener, bool workbook)
{
    if (m_running)
        return;
    Running running(*this);
    Prompts& prompts = Prompts::current();
    ui.List1->clear();
    // The grid is detached early so it holds no results that a later reset or replacement
    // destroys.
    m_resultsModel.setRecordSet(nullptr);
    const LogFileName name = StationLogFileName(path, listener ? QStringLiteral("ZOLSWL") : QStringLiteral("ZOLH"));
    // The call is shown in both fields before the name is judged, so a rejected name still leaves
    // whatever call it yielded.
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
    // Only one of the two is filled. listener is tested first, so listener with workbook set still
    // reads ADIF.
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
    // The error of the reader that was not used is ignored.
    const QString readError = listener ? swl.error : hunter.error;
    if (!readError.isEmpty()) {
        ui.List1->clear();
        warn((workbook ? Text::tr("The workbook could not be read; nothing was checked.")
                       : Text::tr("The ADIF file could not be read; nothing was checked."))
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

    // Earlier results are replaced only after a Yes, so a declined check keeps them.
    ValidationResults = NewValidationResults();
    ui.List1->clear();
    ui.List1->addItem(workbook ? QStringLiteral("Attendere prego, Elaborazione QSO in corso ..... ")
                               : QStringLiteral("Attendere prego, elaborazione QSO in corso ..... "));
    CheckResult result;
    {
        BusyGuard busy(this);
        busy.processNow();
        const auto step = [&busy] { busy.step(); };
        // The listener check takes no call; the hunter check is given the call parsed from the
        // file name.
        result = listener ? CheckSwlLog(LogsConnection(), ReferencesConnection(), swl.buffer, *ValidationResults, step)
                          : CheckHunterLog(LogsConnection(), ReferencesConnection(), name.call, hunter.buffer,
                                           *ValidationResults, step);
    }
    ui.List1->clear();
    if (!result.ok()) {
        // A failed check leaves no results, so later saves and exports do nothing.
        ValidationResults.reset();
        warn(Text::tr("A lookup could not run, so the log was not checked and no QSO was marked:")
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
    // The cursor is moved to the first row before binding, so the grid opens at the top.
    ValidationResults->moveFirst();
    m_resultsModel.setRecordSet(ValidationResults.get());
    // Wide enough for the calls, the dates and the longest cause.
    const int widths[] = {120, 70, 90, 55, 50, 40, 45, 330};
    for (int column = 0; column < int(std::size(widths)); ++column)
        ui.DataH->setColumnWidth(column, widths[column]);

    const QString whom = listener ? QStringLiteral("all'SWL?") : QStringLiteral("all'Hunter?");
    // A file is offered only for a count above zero. For a workbook the credit prompt mentions
    // both files, though only the credit file is written here.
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
    // Before a check, or after a failed one, nothing is asked or written.
    if (!ValidationResults)
        return;
    // Credit and error files default to their own folders, under names built from the call.
    const QString folder = QString::fromLatin1(credit ? ProgramFolder::CreditFiles : ProgramFolder::ErrorFiles);
    const std::optional<QString> path = Prompts::current().saveFile(
        (credit ? QStringLiteral("Salva File Accredito ") : QStringLiteral("Salva File Errori ")) + call,
        ProgramFolder::file(folder, credit ? CreditFileName(call) : ErrorFileName(call)),
        {QStringLiteral("*.txt (*.txt *.TXT)")}, Prompts::SaveName::AsTyped);
    if (!path || path->isEmpty())
        return;
    // WriteCheckFile returns an empty string on success; any other text is shown as a warning.
    const QString error = WriteCheckFile(
        *path, credit ? CreditFileLines(*ValidationResults) : ErrorFileLines(*ValidationResults));
    if (!error.isEmpty())
        warn(error);
}

void FormManager::on_Toolbar2Button4_triggered()
{
    // It needs both a call in the label and the results of a check.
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
    // After the export the cursor returns to the first row and DataH's selection is set to match
    // it, whether or not the export succeeded.
    ValidationResults->moveFirst();
    SelectCurrentRow(ui.DataH, ValidationResults.get());
    if (!exported.ok())
        warn(Text::tr("The workbook could not be written:") + QLatin1Char('\r') + exported.error);
}
