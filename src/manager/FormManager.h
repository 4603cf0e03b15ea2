#pragma once

#include "ActivationGridModel.h"
#include "ArchiveResults.h"
#include "RecordSet.h"

#include "ui_FormManager.h"

#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// The award manager's window: the activation list, the checks of hunters' and listeners' logs
// and the master QSO archive, with the expeditioners' imports on its top toolbar. One instance
// per run, made anew at each opening; its data loads 100 ms after it shows.
//
// Its long commands run one at a time: while one runs both toolbars and the tabs are disabled,
// another command does not start and the window refuses to close.
class BusyGuard;

class FormManager : public QWidget {
    Q_OBJECT
public:
    explicit FormManager(QWidget* parent = nullptr);
    ~FormManager() override;

    // Shows the one window, made centred on the screen, or brings it forward.
    static FormManager& ShowManager();

    // "DBF > Adif" opens the converter, in a room this one does not link: the program hands
    // the opener in before the window is made. Without it the button stays disabled.
    static void setDbfConversionOpener(std::function<void()> opener);

    // The activation list, every column, by reference; absent until the loader opened it.
    std::unique_ptr<RecordSet> ActivationList;

    // Takes an expeditioner's ADIF log (the path as chosen) into the activation list and the
    // master QSO table.
    void Decoder_AdifEXP(const QString& path);

    // The results of the last check, shown in DataH; absent until a check has run or after a reset.
    std::unique_ptr<RecordSet> ValidationResults;

    // Check a hunter's or a listener's ADIF log (the path as chosen) QSO by QSO.
    void ValidateHunterAdif(const QString& path);
    void ValidateSwlAdif(const QString& path);
    // Check a hunter's workbook (the path as chosen) QSO by QSO.
    void ValidateHunterExcel(const QString& path);
    // Takes an expeditioner's workbook into the activation list and the master QSO table.
    void Decoder_ExcelEXP(const QString& path);
    // Empties the check tab: no results, no call.
    void ResetHunterCheck();
    // Ask where, then write the credit or the error file of the last check.
    void SaveCreditFile(const QString& call);
    void SaveErrorFile(const QString& call);

    // The rows of the last master QSO search; absent until the first search.
    std::unique_ptr<ArchiveResults> ArchiveSearchResults;
    // Searches the master QSO table by the chosen key and shows what it found.
    void SearchQsoArchive();

    // The activation list, and the QSOs that the last check credited to `call`, into a new
    // workbook handed to the spreadsheet program unsaved.
    void ExportActivationsToExcel();
    void ExportCreditedQsoToExcel(const QString& call);

    // Replaces the reference table by the references of the workbook (the path as chosen),
    // then compacts the reference database.
    void UpdateAbbeysFromExcel(const QString& path);

    // Whether a long command is running.
    bool isRunning() const { return m_running; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_Toolbar1Button1_triggered();
    void on_mnu_edit_triggered();
    void on_Toolbar2Button1_triggered();
    void on_Toolbar2Button2_triggered();
    void on_Toolbar1Button2_triggered();
    void on_Toolbar2Button3_triggered();
    void on_Toolbar1Button4_triggered();
    void on_Toolbar1Button3_triggered();
    void on_Toolbar2Button4_triggered();
    void on_Toolbar2Button5_triggered();
    void on_Cmdsearch_clicked();
    void on_CmdAddQso_clicked();
    void on_mnu_editqso_triggered();

private:
    class Running;

    static std::function<void()>& dbfConversionOpener();

    void loadData();
    void CheckActivations();
    // Queries the list again (a closed one anew), first row current and highlighted, and
    // counts it in tab 0's caption. False, with the user told, when it cannot be read.
    bool requeryActivationList();
    void bindActivationList();
    void showActivationCount();
    void showGridMenu(const QPoint& at);
    void showArchiveMenu(const QPoint& at);
    void requeryArchive();
    void showArchiveCount();
    void warn(const QString& text);
    void checkLog(const QString& path, bool listener, bool workbook = false);
    void importActivation(const QString& path, bool workbook);
    void showReadingRow(int row, BusyGuard& busy);
    void chooseLogToCheck(bool listener);
    void saveCheckFile(const QString& call, bool credit);
    void takeOpeningWidth();

    Ui::FormManager ui;
    ActivationGridModel m_activationModel;
    RecordSetModel m_resultsModel;
    QMenu mnu_exp;
    QTimer Timer1;
    bool m_running = false;
    bool m_placed = false; // back where it was last closed
    int m_activationWaits = 0; // turns the loader has waited for the window to become active
    static inline const QString PlacementName = QStringLiteral("Manager");
};
