#pragma once

#include "RecordSet.h"
#include "ReferenceGridModel.h"

#include "ui_FormAbbazie.h"

#include <QTimer>
#include <QWidget>

#include <memory>

// The reference list: the award's references one region at a time, and a search by code,
// by abbey name or by town whose hits Next walks through. It only reads. One instance per
// run, through WindowRegistry; closing it ends it and drops what it read.
class FormAbbazie : public QWidget {
    Q_OBJECT
public:
    explicit FormAbbazie(QWidget* parent = nullptr);
    ~FormAbbazie() override;

    // The first show loads the window; without the log database it says so and closes
    // instead of showing.
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_CmdS_clicked();
    void on_CmdNext_clicked();
    void on_CmbFiltro_activated(int index);
    void on_TextZOL_returnPressed();
    void on_TextZOL_textEdited(const QString& text);

private:
    bool load();
    void deferredLoad();
    bool showRegion(const QString& code);
    void showFound();
    void setColumnWidths();
    void widenToColumns();
    void placeGrid();
    int searchBlockWidth() const;

    Ui::FormAbbazie ui;
    ReferenceGridModel m_model;
    std::unique_ptr<RecordSet> m_rows;  // the grid's: the region shown
    std::unique_ptr<RecordSet> m_found; // the last search's, at the hit shown
    QTimer Timer1;
    bool m_loaded = false;
    bool m_firstStart = false; // no size of an earlier run: the first rows widen the window
};
