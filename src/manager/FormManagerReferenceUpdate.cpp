// The award manager's window: the reference table replaced by a workbook's references (the
// steps are in ReferenceRebuild).

#include "FormManagerParts.h"

#include "BusyGuard.h"
#include "DatabaseConnections.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "ReferenceRebuild.h"

#include <QCoreApplication>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FormManagerReferenceUpdate)
};
} // namespace

using namespace FormManagerParts;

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
        warn(Text::tr("The workbook could not be read; the references were left as they were.") + QLatin1Char('\r')
             + sheet.error);
        return;
    }
    if (sheet.rows.empty()) {
        warn(Text::tr("The workbook holds no valid reference in its first column; the references were left as they "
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
        warn(Text::tr("The references could not be replaced; the old ones were kept:") + QLatin1Char('\r')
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
            warn(Text::tr("The reference database could not be compacted; its references are stored:")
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
