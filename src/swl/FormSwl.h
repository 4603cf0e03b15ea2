#pragma once

#include "CallbookQuery.h"
#include "RecordSet.h"
#include "SwlGridModel.h"
#include "SwlScores.h"

#include "ui_FormSwl.h"

#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <memory>

// The short-wave listener's log window over the log table the hunter log also keeps: the
// entry line of a heard QSO (the expeditioner heard and the hunter he worked), the whole log
// in a grid with its views and orders, and the award scores by region.
// One instance per run, through WindowRegistry; closing it ends it.
class FormSwl : public QWidget {
    Q_OBJECT
public:
    explicit FormSwl(QWidget* parent = nullptr);
    ~FormSwl() override;

    static FormSwl& instance();

    // Absent until the deferred load opens it; the grid and every export see its view and order.
    RecordSet* RSSWL = nullptr;
    bool EditMode = false;

    QTableView* DataGridQSO() const { return ui.DataGridQSO; }

    void CheckReference();
    void LockQsoFields();
    void UnlockQsoFields();
    void ShowCallbookName();
    void SaveQso();
    void CountRegionScores(const QString& region);
    void ImportAdif(const QString& path);
    void ImportCreditFile();
    // Reads the log again over the connection as it is now (after the upkeep closed and
    // reopened it); an edit in progress ends.
    void ReloadLog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void on_CmdSave_clicked();
    void on_CmdASC_clicked();
    void on_CmdDESC_clicked();
    void on_ComboView_activated(int index);
    void on_ComboModo_activated(int index);
    void on_mnu_edit_triggered();
    void on_mnu_delete_triggered();
    void on_Toolbar1Button1_triggered();
    void on_Toolbar1Button2_triggered();
    void on_Toolbar1Button3_triggered();
    void on_Toolbar1Button4_triggered();
    void on_Toolbar1Button5_triggered();
    void on_Toolbar1Button6_triggered();
    void on_Toolbar1Button7_triggered();
    void on_Toolbar2Button1_triggered();
    void on_SSTab1_currentChanged(int index);
    void on_TabStrip1_tabBarClicked(int index);
    void on_Cmdreset_clicked();

private:
    // Type-ahead of one call box.
    struct TypeAhead {
        QComboBox* box = nullptr;
        bool busy = false;
        bool found = false;
        QString prefix;
    };

    void load();
    void deferredLoad();
    void applyCaptions();
    void setGridColumns();
    void fillCallLists();
    void applyOrder(bool ascending);
    void showCounts();
    void selectCurrentRow();
    void normalizeTime();
    void tickClock();
    void switchToManualDate();
    void switchToAutomaticDate();
    void completeCall(TypeAhead& state, const QString& text);
    bool handleCallKey(QComboBox* box, QKeyEvent* key);
    bool handleCtrlS();
    void showGridMenu(const QPoint& at);
    void fillRegionTabs();
    void showRegion(int index, bool regionPicture);
    bool logOpen() const;

    Ui::FormSwl ui;
    std::unique_ptr<RecordSet> m_log;
    SwlGridModel m_model;
    QMenu mnu_swl;
    QTimer Timer1;
    QTimer TimerDB;
    bool m_checking = false;
    bool m_importing = false;
    CallbookQuery m_callbook;

    TypeAhead m_expTypeAhead;
    TypeAhead m_huntTypeAhead;
    bool m_deletePressed = false;
    bool m_backspacePressed = false;
};

// Adds a call to a sorted call box once, at its place; a call the box lists in any case
// stays as listed.
void AddCallToSortedList(QComboBox* box, const QString& call);
// The first entry of a sorted call box that begins with the prefix, without regard to case;
// -1 for none. A binary search, so typing stays quick in a long list.
int FindCallPrefix(const QComboBox* box, const QString& prefix);
