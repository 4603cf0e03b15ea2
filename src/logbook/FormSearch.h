#pragma once

#include "LogSearch.h"

#include "ui_FormSearch.h"

#include <QWidget>

// Finds one QSO by call or by reference in the open log windows and makes it their current
// and selected row. Application-modal and made anew each time it is shown:
// WindowRegistry::show<FormSearch>() opens it.
class FormSearch : public QWidget {
    Q_OBJECT
public:
    explicit FormSearch(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_TextRicerca_textEdited(const QString& text);
    void on_CmdCall_clicked();
    void on_CmdZol_clicked();

private:
    void search(LogSearch::By by);

    Ui::FormSearch ui;
};
