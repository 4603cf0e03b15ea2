#pragma once

#include "CallTypeAhead.h"
#include "CallbookQuery.h"
#include "LogWindowCore.h"
#include "RecordSet.h"
#include "CaptionedRecordSetModel.h"
#include "SwlScores.h"

#include "ui_FormSwl.h"

#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// The short-wave listener's log window over the log table the hunter log also keeps: the
// entry line of a heard QSO (the expeditioner heard and the hunter he worked), the whole log
// in a grid with its views and orders, and the award scores by region.
// One instance per run, through WindowRegistry; closing it ends it.
class FormSwl : public QWidget, private LogWindowAnswers {
    Q_OBJECT
public:
    explicit FormSwl(QWidget* parent = nullptr);

    // The mailer, in a room this one does not link: the program hands it in before the window
    // is made. Without it the mail button stays disabled.
    static void setMailOpener(std::function<void()> opener);

    // Absent until the deferred load opens it; the grid and every export see its view and order.
    RecordSet* RSSWL = nullptr;
    bool EditMode = false;

    QTableView* DataGridQSO() const { return ui.DataGridQSO; }

    void CheckReference() override;
    void LockQsoFields() override;
    void UnlockQsoFields() override;
    void ImportAdif(const QString& path) override;
    // Reads the log again over the connection as it is now (after the upkeep closed and
    // reopened it, which LogChangeNotice tells); an edit in progress ends.
    void ReloadLog();

private slots:
    void on_CmdSave_clicked();
    void on_mnu_delete_triggered();
    void on_Toolbar1Button1_triggered();
    void on_Toolbar1Button2_triggered();
    void on_Toolbar1Button7_triggered();
    void on_Toolbar2Button1_triggered();
    void on_Cmdreset_clicked();

private:
    void saveKeyPressed() override;
    void referenceChanged() override;
    bool ownBoxKey(QObject* box, QKeyEvent* key) override;
    void ownBoxLeft(QObject* box) override;
    void editing(const LogEntryQso& qso) override;
    void regionShown(int index, bool regionPicture) override;
    void fitControls(int width, int height) override;

    void load();
    void deferredLoad();
    void setGridColumns();
    void fillCallLists();
    void showCounts();
    void ShowCallbookName();
    void SaveQso();
    void CountRegionScores(const QString& region);
    void ImportCreditFile();
    bool logOpen() const;
    void walkLogBusy(const std::function<qint64()>& walked, const std::function<void()>& walk);

    static std::function<void()>& mailOpener();

    Ui::FormSwl ui;
    std::unique_ptr<RecordSet> m_log;
    CaptionedRecordSetModel m_model;
    bool m_importing = false;
    class QProgressBar* m_progress = nullptr;
    CallbookQuery m_callbook;
    CallTypeAhead* m_heardTypeAhead = nullptr;
    CallTypeAhead* m_workedTypeAhead = nullptr;
    // Last, so that it stops seeing the window's events before anything else goes.
    std::unique_ptr<LogWindowCore> m_core;
};
