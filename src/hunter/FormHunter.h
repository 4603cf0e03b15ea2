#pragma once

#include "CallTypeAhead.h"
#include "CallbookQuery.h"
#include "CaptionedRecordSetModel.h"
#include "LogWindowCore.h"
#include "RecordSet.h"

#include "ui_FormHunter.h"

#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// The hunter's log window: the whole log in a grid with its views and orders, and the entry
// line where a QSO is checked against the reference table and the log and then saved.
// One instance per run, through WindowRegistry; closing it ends it.
class FormHunter : public QWidget, private LogWindowAnswers {
    Q_OBJECT
public:
    explicit FormHunter(QWidget* parent = nullptr);

    static FormHunter& instance();

    // What the window opens in rooms it does not link: the program hands them in before the
    // window is made. A button whose opener is missing stays disabled.
    static void setMailOpener(std::function<void()> opener);
    static void setDbfConversionOpener(std::function<void(const QString& call)> opener);

    // Absent until the deferred load opens it; the grid and every export see its view and order.
    RecordSet* RSHunter = nullptr;
    bool EditMode = false;

    QTableView* DataGridQSO() const { return ui.DataGridQSO; }

    void CheckReference() override;
    void RefreshAbbeyNames();
    void LockQsoFields() override;
    void UnlockQsoFields() override;
    void ImportAdif(const QString& path) override;

private slots:
    void on_CmdSave_clicked();
    void on_CmdDelete_clicked();
    void on_mnu_delete_triggered();
    void on_Toolbar1Button1_triggered();
    void on_Toolbar1Button2_triggered();
    void on_Toolbar1Button7_triggered();
    void on_Toolbar1Button9_triggered();
    void on_Toolbar2Button1_triggered();
    void on_CmdPrintAward_clicked();
    void on_Cmdreset_clicked();

private:
    void saveKeyPressed() override;
    void referenceChanged() override;
    bool ownBoxKey(QObject* box, QKeyEvent* key) override;
    void ownBoxLeft(QObject* box) override;
    void editing(const LogEntryQso& qso) override;
    void regionShown(int index, bool clicked) override;
    void fitControls(int width, int height) override;

    void load();
    void deferredLoad();
    void showCounts();
    qint64 logCount() const;
    void walkLogBusy(bool backwards, const std::function<void()>& walk);
    void fillCallList(Database& logs);
    void ShowCallbookName();
    void SaveQso();
    void SetGridColumnWidths();
    void CountRegionScores(const QString& code);
    void PrintAwardList(const QString& code);
    void ImportCreditFile();
    static std::function<void()>& mailOpener();
    static std::function<void(const QString&)>& dbfConversionOpener();

    Ui::FormHunter ui;
    std::unique_ptr<RecordSet> m_log;
    CaptionedRecordSetModel m_model;
    class QProgressBar* m_progress = nullptr;
    CallbookQuery m_callbook;
    CallTypeAhead* m_typeAhead = nullptr;
    // Last, so that it stops seeing the window's events before anything else goes.
    std::unique_ptr<LogWindowCore> m_core;
};
