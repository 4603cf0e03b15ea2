#pragma once

#include "CallbookQuery.h"
#include "CaptionedRecordSetModel.h"
#include "ClassAB.h"
#include "LogWindowCore.h"
#include "RecordSet.h"

#include "ui_FormAttivatore.h"

#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

// The window in which an expeditioner logs the QSOs of one activation: the activation's log
// in a grid, the entry line for the next QSO, the printed log, the ADIF hand-off and import.
// One instance per run, through WindowRegistry; closing it ends it and the current activation.
class FormAttivatore : public QWidget, private LogWindowAnswers {
    Q_OBJECT
public:
    explicit FormAttivatore(QWidget* parent = nullptr);
    ~FormAttivatore() override;

    // Shows the window for CurrentActivation(): brings it forward when it already shows that
    // activation, opens it again for another one, makes it otherwise. Without the log
    // database the user is told and no window remains.
    static void ShowCurrentActivation();
    // After another window changed activation QSOs: the open window reads its log again, or
    // closes when `deletedReference` was its activation's reference.
    static void LogChangedElsewhere(const QString& deletedReference = QString());

    // The columns the grid shows, in its order, and their widths in twips.
    static const std::array<CaptionedRecordSetModel::GridColumn, 10> GridColumns;

    // The activation the window opened with; its view and every save use it.
    const ClassAB& activation() const { return m_activation; }
    // Absent until an opening queried the log, or when the query failed.
    RecordSet* logQuery() const { return m_log.get(); }
    bool EditMode = false;

    // False when the log database is missing: the user has been told, and the caller closes.
    bool open(const ClassAB& activation);
    void refreshFromDatabase();
    void SaveQso();
    void CallbookFill();
    void ImportAdif(const QString& path) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_CmdSave_clicked();
    void on_mnu_delete_triggered();
    void on_Toolbar1Button1_triggered();
    void on_Toolbar1Button2_triggered();

private:
    void takeCurrentCell();
    void bindGrid();
    // Empty when the log query ran again; else why not.
    QString requeryLog();
    void showCount();
    void fitControls(int width, int height) override;
    void saveKeyPressed() override;
    bool ownBoxKey(QObject* box, QKeyEvent* key) override;
    void ownBoxLeft(QObject* box) override;
    void editing(const LogEntryQso& qso) override;

    Ui::FormAttivatore ui;
    ClassAB m_activation;
    std::unique_ptr<RecordSet> m_log;
    CaptionedRecordSetModel m_model;
    CallbookQuery m_callbook;
    // Last, so that it stops seeing the window's events before anything else goes.
    std::unique_ptr<LogWindowCore> m_core;
};
