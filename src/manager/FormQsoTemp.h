#pragma once

#include "MasterQso.h"

#include "ui_FormQsoTemp.h"

#include <QDialog>

// The award manager's editor of one master QSO. Set index (0 or less adds a QSO, a row's id
// edits that row), then exec(); the dialog closes after each save.
class FormQsoTemp : public QDialog {
    Q_OBJECT
public:
    explicit FormQsoTemp(QWidget* parent = nullptr);

    qint64 index = 0;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_CmdSave_clicked();

private:
    void load();
    MasterQso typed() const;

    Ui::FormQsoTemp ui;
    QVariant m_storedDate;
    bool m_loaded = false;
};
