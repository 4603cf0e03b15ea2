#pragma once

#include "ui_DataExp.h"

#include <QDateTime>
#include <QDialog>

// The award manager's editor of one activation: its date and its two flags. Set ZolRef, then
// exec(); the row is read when the dialog shows and written only on a confirmed save.
class DataExp : public QDialog {
    Q_OBJECT
public:
    explicit DataExp(QWidget* parent = nullptr);

    QString ZolRef;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_CmdSave_clicked();

private:
    void load();

    Ui::DataExp ui;
    // The stored date-time, kept when the date is left as it was.
    QVariant m_storedData;
    QDate m_shownDate;
};
