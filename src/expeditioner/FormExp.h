#pragma once

#include "CaptionedRecordSetModel.h"
#include "RecordSet.h"

#include "ui_FormExp.h"

#include <QDialog>
#include <QMenu>

#include <memory>

// The expeditioner's entry window: opens an existing activation log or a new activation by
// filling CurrentActivation(), deletes a reference's log, and finds the QSOs made with one
// call across all activation logs. Made anew for each showing and run modal:
// `FormExp chooser(parent); chooser.exec();`, then CurrentActivation() tells what was chosen.
class FormExp : public QDialog {
    Q_OBJECT
public:
    explicit FormExp(QWidget* parent = nullptr);
    ~FormExp() override;

    void FillCallCombo();
    void FillRefCombo();
    void SearchWorkedCall();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_ComboCALL_activated(int index);
    void on_CmdOpenOldLog_clicked();
    void on_CmdOpenNewLog_clicked();
    void on_CmdDeleteref_clicked();
    void on_CmdRicerca_clicked();
    void on_Cmdprint_clicked();
    void on_mnuedit_triggered();

private:
    void showListError(const QString& error);
    void showGridMenu(const QPoint& at);
    void dropResult();

    Ui::FormExp ui;
    CaptionedRecordSetModel m_model;
    QMenu m_gridMenu;
    std::unique_ptr<RecordSet> m_result;
};
