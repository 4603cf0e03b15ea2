// The award manager's window: the search of the master QSO archive (the rows are read by
// ArchiveResults) and the editor of its QSOs.

#include "FormManagerParts.h"

#include "DatabaseConnections.h"
#include "FormQsoTemp.h"
#include "Prompts.h"

using namespace FormManagerParts;

namespace {

// The plain caption of tab 2. showArchiveCount appends the match count in brackets.
const QString ArchiveCaption = QStringLiteral("QSO Totali Hunter/Exp");

} // namespace

void FormManager::on_Cmdsearch_clicked()
{
    if (m_running)
        return;
    // At least one option must be checked. SearchQsoArchive treats the case where no call or
    // reference option is checked as a date search.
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
    // Precedence runs expeditioner call, hunter call, reference, then date. Only the field of the
    // first checked option is read.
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
    // The grid is unbound before the old results are replaced. Otherwise it would keep pointing at
    // the object that make_unique's assignment destroys.
    ui.DataGridQsoT->setModel(nullptr);
    ArchiveSearchResults = std::make_unique<ArchiveResults>(LogsConnection(), search);
    Prompts& prompts = Prompts::current();
    const bool ran = ArchiveSearchResults->requery();
    // The caption is updated whatever the outcome. With no matched rows it falls back to the plain
    // text.
    showArchiveCount();
    if (!ran) {
        prompts.message(ArchiveSearchResults->error(), Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
        return;
    }
    if (ArchiveSearchResults->isEmpty()) {
        prompts.message(QStringLiteral("Criterio non trovato!"), Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
        return;
    }
    // The grid is bound only when rows were found, so a failed or empty search leaves it unbound.
    ui.DataGridQsoT->setModel(ArchiveSearchResults.get());
    // Wide enough for a portable call, a date with its time and a code, and for its title.
    const QFontMetrics metrics = ui.DataGridQsoT->fontMetrics();
    const char* const samples[] = {"9999999", "IK2ABC/P", "IZ10ABC/MM", "2024-05-12 10:30:00", "160", "PSK31", "LB0001"};
    // At most the first seven columns are sized. Each gets the wider of its sample and its title
    // plus 8, then 10 more. Example: sample 60 px, title 40 px, so max(60, 48) + 10 = 70.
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
    // Before the first search there is nothing to repeat.
    if (!ArchiveSearchResults)
        return;
    const bool ran = ArchiveSearchResults->requery();
    // The caption is refreshed only while the grid is bound, so an unbound grid keeps its earlier
    // caption.
    if (ui.DataGridQsoT->model())
        showArchiveCount();
    if (!ran) {
        // On failure the grid is unbound so it shows no stale rows.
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
        // The editor gets index 0 here, while the edit command passes a row's id. Its scope ends
        // before the requery.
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
    // mnu_exp is shared by both grids. Here only the QSO edit entry is shown.
    ui.mnu_edit->setVisible(false);
    ui.mnu_editqso->setVisible(true);
    mnu_exp.popup(ui.DataGridQsoT->viewport()->mapToGlobal(at));
}

void FormManager::on_mnu_editqso_triggered()
{
    if (m_running || !ArchiveSearchResults || ArchiveSearchResults->isEmpty())
        return;
    // With no current cell, the first row is edited.
    const int row = ui.DataGridQsoT->currentIndex().isValid() ? ui.DataGridQsoT->currentIndex().row() : 0;
    {
        FormQsoTemp editor(this);
        editor.index = ArchiveSearchResults->idAt(row);
        editor.exec();
    }
    requeryArchive();
}
