#pragma once

#include "LogEntry.h"

#include <QList>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <optional>
#include <span>

class CallbookQuery;
class QAbstractButton;
class QAction;
class QComboBox;
class QDateTimeEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPoint;
class QTabBar;
class QTabWidget;
class QTableView;
class QWidget;
class RecordSet;
class RecordSetModel;

// The title of the log windows' messages.
QString LogMessageTitle();

// The longest values the entry boxes take: what the QSL queue's labels hold, and the
// listener's worked call as its column has it.
constexpr int CallLength = 15;
constexpr int WorkedCallLength = 20;
constexpr int ManagerLength = 20;
// Why a box refuses more (a call's reason is CallLengthText).
QString ManagerLengthText();

// Whether a key is Ctrl+S, the save key of every log window.
bool IsSaveKey(const QKeyEvent* key);
// Key rules of the call boxes, applied before the box sees the key; true when the key was
// taken (dropped, or typed again as another character).
// A call sign: a-z typed as A-Z; any other printable key but A-Z, 0-9 and "/" dropped.
bool RetypeCallSignKey(QObject* box, const QKeyEvent* key);
// Letters typed upper case; every other key passes.
bool RetypeUpperCaseKey(QObject* box, const QKeyEvent* key);

// What a log window answers to the core it shares with the other log windows.
class LogWindowAnswers {
public:
    // Ctrl+S anywhere in the window; the key is taken whatever the window does.
    virtual void saveKeyPressed() = 0;
    // A key of one of the window's own boxes (its call boxes); true when the window took it.
    virtual bool ownBoxKey(QObject* box, QKeyEvent* key) = 0;
    // The focus left one of the window's own boxes.
    virtual void ownBoxLeft(QObject* box) = 0;
    // Enter in the reference box, or the focus leaving it.
    virtual void CheckReference() {}
    // The entry locked (no QSO can be saved until a reference is accepted) and unlocked.
    virtual void LockQsoFields() {}
    virtual void UnlockQsoFields() {}
    // The reference box changed after its check: the QSO fields locked until the new text
    // passes, an edit going on all the same.
    virtual void referenceChanged() {}
    // A region tab of the award scores shown: by a click on it, or by the scores page opening.
    virtual void regionShown(int /*index*/, bool /*clicked*/) {}
    // A logged QSO put in the entry line for editing (the grid's Edit): the window shows its
    // calls and keeps that it is editing.
    virtual void editing(const LogEntryQso& qso) = 0;
    // The window's controls fitted to its new size.
    virtual void fitControls(int width, int height) = 0;
    // The ADIF file the user picked from the toolbar.
    virtual void ImportAdif(const QString& path) = 0;

protected:
    ~LogWindowAnswers() = default;
};

// How one log window is laid out and captioned, as far as the core needs to know.
struct LogWindowDesign {
    const char* gridMenu;  // the menu's object name
    bool menuPicksRow;     // a right click makes its row current first
    std::span<const char* const> orderColumns; // the order list's entries, from 1
    const char* viewCaption;                   // before the count of the rows in view; none without a view list
    QString (*automaticDateText)();
    QString (*manualDateText)();
    const char* manualDateStyle;
    const char* adifImportCaption; // the caption of the ADIF import's file dialog
    bool logFont;           // the hunter and listener logs' font
    const char* sizeKey;    // the settings' name of the window's size
    int designedWidth;      // the width its entry line was laid out for
};

// A widget every log window has: made only from a widget, so that a struct that leaves it
// out does not build.
template <typename T>
class LogWindowPart {
public:
    LogWindowPart(T* widget) : m_widget(widget) {}
    LogWindowPart(std::nullptr_t) = delete;
    operator T*() const { return m_widget; }
    T* operator->() const { return m_widget; }

private:
    T* m_widget;
};

// The widgets of a log window that the core works with, handed in by the window from its
// layout's generated class, so that a widget renamed in the layout is a build error, not a
// null pointer. The plain pointers are the widgets some windows have: null where it has none.
struct LogWindowWidgets {
    // The entry line.
    QLineEdit* reference = nullptr; // TextZOL
    LogWindowPart<QLineEdit> name;
    LogWindowPart<QLineEdit> location;
    QLineEdit* manager = nullptr;
    LogWindowPart<QLineEdit> time; // MaskUtc, "HH:MM"
    LogWindowPart<QDateTimeEdit> date;
    LogWindowPart<QComboBox> band;
    LogWindowPart<QComboBox> mode;
    LogWindowPart<QComboBox> qslSent;
    LogWindowPart<QComboBox> qslReceived;
    LogWindowPart<QLabel> rstSent;
    LogWindowPart<QLabel> rstReceived;
    LogWindowPart<QLabel> rowId;        // LabelID: the row being edited
    QLabel* callbookName = nullptr;     // LblNomeExp
    LogWindowPart<QLabel> clockLabel;   // LblTime
    LogWindowPart<QAbstractButton> save;
    // The grid, its menu and its orders.
    LogWindowPart<QTableView> grid;
    LogWindowPart<QAction> edit;
    LogWindowPart<QAction> remove;
    LogWindowPart<QComboBox> order;
    LogWindowPart<QAbstractButton> ascending;
    LogWindowPart<QAbstractButton> descending;
    // The hunter's and the listener's view list and pages: management and award scores.
    QComboBox* views = nullptr;
    QLabel* inView = nullptr; // the count of the rows in view
    QTabWidget* pages = nullptr;
    QWidget* managementPage = nullptr;
    QWidget* scoresPage = nullptr;
    QTabBar* regions = nullptr;
    // The toolbar.
    LogWindowPart<QWidget> toolbar;
    LogWindowPart<QAction> toAutomaticDate;
    LogWindowPart<QAction> toManualDate;
    LogWindowPart<QAction> adifImport;
    QAction* adifExport = nullptr;
    QAction* finder = nullptr;
    // The toolbar's commands that wait for the log, but the automatic date's.
    QList<QAction*> logCommands = {};
    // Captioned in the language in force (fillLists), where the window has them.
    struct Captions {
        QLabel* order = nullptr;
        QLabel* reference = nullptr;
        QLabel* mode = nullptr;
        QLabel* band = nullptr;
        QLabel* save = nullptr;
        QLabel* abbeyName = nullptr;
        QLabel* abbeyLocation = nullptr;
        QAction* importCredits = nullptr;
        QAction* mailLog = nullptr;
        QAbstractButton* resetCredits = nullptr;
    } captions = {};
};

// The widgets of a layout with the whole entry line, view list and pages (the hunter's and the
// listener's, whose generated classes name them alike).
template <typename Layout>
LogWindowWidgets FullLogWindowWidgets(Layout& ui)
{
    return {.reference = ui.TextZOL,
            .name = ui.TextName,
            .location = ui.TextAddress,
            .manager = ui.TextMng,
            .time = ui.MaskUtc,
            .date = ui.DTdata,
            .band = ui.ComboBand,
            .mode = ui.ComboModo,
            .qslSent = ui.CmbQslS,
            .qslReceived = ui.CmbQslR,
            .rstSent = ui.LblRstS,
            .rstReceived = ui.LblRstR,
            .rowId = ui.LabelID,
            .callbookName = ui.LblNomeExp,
            .clockLabel = ui.LblTime,
            .save = ui.CmdSave,
            .grid = ui.DataGridQSO,
            .edit = ui.mnu_edit,
            .remove = ui.mnu_delete,
            .order = ui.ComboOrder,
            .ascending = ui.CmdASC,
            .descending = ui.CmdDESC,
            .views = ui.ComboView,
            .inView = ui.LabelView,
            .pages = ui.SSTab1,
            .managementPage = ui.TabManagement,
            .scoresPage = ui.TabAwardScores,
            .regions = ui.TabStrip1,
            .toolbar = ui.Toolbar1,
            .toAutomaticDate = ui.Toolbar1Button5,
            .toManualDate = ui.Toolbar1Button6,
            .adifImport = ui.Toolbar1Button4,
            .adifExport = ui.Toolbar1Button1,
            .finder = ui.Toolbar1Button3,
            .logCommands = {ui.Toolbar1Button1, ui.Toolbar1Button2, ui.Toolbar1Button3, ui.Toolbar1Button4,
                            ui.Toolbar1Button6, ui.Toolbar1Button7},
            .captions = {.order = ui.Label16,
                         .reference = ui.Label10,
                         .mode = ui.Label2,
                         .band = ui.Label5,
                         .save = ui.Label14,
                         .abbeyName = ui.Label13,
                         .abbeyLocation = ui.Label12,
                         .importCredits = ui.Toolbar2Button1,
                         .mailLog = ui.Toolbar2Button2,
                         .resetCredits = ui.Cmdreset}};
}

// What the three log windows share: the look of the window; the boxes of the entry line,
// as the window hands them in; the rules of its keys and of leaving its
// boxes; the clock of the automatic date; the reference check; a QSO's fields read from and
// shown in the line; and the grid with its menu, orders and views over the window's log.
// Each window keeps what differs and answers through LogWindowAnswers. Made after the
// window's setupUi; it sees every event of the window's widgets before they do.
class LogWindowCore : public QObject {
public:
    // `log`: the window's log as it stands, null while there is none.
    LogWindowCore(QWidget* window, const LogWindowWidgets& widgets, LogWindowAnswers& answers,
                  RecordSetModel& gridModel, const LogWindowDesign& design, std::function<RecordSet*()> log);
    ~LogWindowCore() override;

    // The boxes of the entry line; null where the window has none.
    QWidget* const window;
    QLineEdit* const reference; // TextZOL
    QLineEdit* const name;
    QLineEdit* const location;
    QLineEdit* const manager;   // upper case as typed
    QLineEdit* const time;      // MaskUtc, "HH:MM"
    QDateTimeEdit* const date;
    QComboBox* const band;
    QComboBox* const mode;
    QComboBox* const qslSent;
    QComboBox* const qslReceived;
    QLabel* const rstSent;
    QLabel* const rstReceived;
    QLabel* const rowId;        // LabelID: the row being edited
    QLabel* const callbookName; // LblNomeExp
    QLabel* const clockLabel;   // LblTime
    QTableView* const grid;

    // The clock of the automatic date: a tick a second puts the UTC date and time in.
    QTimer clock;
    // The log is read once the window shows, so that it opens at once whatever the log's size.
    QTimer loadTimer;
    // The grid's menu of Edit and Delete at a right click, over the current row, when the log
    // has rows.
    QMenu gridMenu;
    // The order buttons sort unless this says no (while a QSO is being edited, say).
    std::function<bool()> maySort;
    // The call the entry line would save (its call box).
    std::function<QString()> typedCall;

    // As wide as the background window, but wide enough for the entry line and the toolbar in
    // the language in force; after the first run as the user left it (the size is kept at
    // every close).
    void takeFirstSize(bool centered);
    // The hunter and listener logs' band, order and view lists, region tabs and captions in
    // the language in force; the scores page hidden until the log is read.
    void fillLists();
    // Until the log is read: the grid and the entry frame disabled, the entry locked, the clock
    // running, the toolbar's commands off; `load` reads the log once the window shows. Without
    // the log database the user is told and the window closes.
    void awaitLog(QWidget* entryFrame, const std::function<void()>& load);
    void loadSoon(const std::function<void()>& load);
    // The log read: the grid, the frame, the scores page and the toolbar's commands but the
    // automatic date's.
    void logReady(QWidget* entryFrame);
    // The log's current record highlighted in the grid.
    void selectCurrentRow();

    // What leaving the focused box would do, done now: the reference checked, the time
    // composed. A save key runs it first, so a box still being typed in is saved as meant.
    void finishTyping();

    // The clock runs and the date and time boxes follow it.
    void automaticDate();
    // The clock stops and the user types the date and time.
    void manualDate();
    void tick();

    // How the window answers a reference check.
    struct ReferenceAnswers {
        std::function<void()> moveOn; // the focus to the call box, once the reference is typed
        std::function<void()> afterUnlock;
    };
    // Checks the reference box against the reference table and the log: the name and place
    // filled in and the entry unlocked for a reference accepted, the user asked where the
    // award's rules want it. `editing`: a logged QSO is being edited, the log is not looked at.
    void checkReference(bool editing, const ReferenceAnswers& answers);

    // The holder's name of the call, without its prefix or suffix, beside the call box when
    // the callbook has it.
    void showCallbookName(const CallbookQuery& callbook, const QString& call);

    // The fields of the entry line but the calls into `qso`.
    void readInto(LogEntryQso& qso) const;
    // A logged QSO's fields but the calls into the entry line, for editing that row.
    void show(const LogEntryQso& qso, const QString& id);
    // After a save: the next QSO starts from an empty reference, name, place and manager, and
    // the QSL flags back to "N"; the entry locked until the next reference.
    void clearAfterSave();
    void readyForNextQso();
    // The current row of the log into the entry line for editing, the date typed by hand (the
    // grid's Edit); nothing without a current row.
    void editCurrentRow();
    // Asks, deletes the current row through `remove`, and reads the log again; the id deleted.
    std::optional<qint64> deleteCurrent(const std::function<QString(qint64)>& remove);
    // The save key: what leaving the focused box would do, then `save` when the entry can be
    // saved; otherwise the user is told why and false comes back.
    bool finishAndSave(const std::function<void()>& save);
    // The save button: the user told why when the entry cannot be saved; otherwise the save
    // question, and `save` on Yes.
    void confirmSave(const std::function<void()>& save);

    // Why the entry line cannot be saved as it stands (no call, no reference, a reference not
    // passed by its check), in the user's language; empty when it can.
    QString whyNotSavable() const;
    // Whether the reference box holds the text that last passed its check (or that Edit loaded).
    bool referencePassed() const;
    // No reference has passed: the next save needs a check first.
    void forgetPassedReference() { m_passedReference.reset(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setClockStyle(const QString& style);
    bool referenceKey(QKeyEvent* key);
    void order(bool ascending);
    void showView();
    void showTab(int index);
    void popUpGridMenu(const QPoint& at);

    LogWindowAnswers& m_answers;
    std::function<RecordSet*()> m_logOf;
    const LogWindowDesign& m_design;
    const LogWindowWidgets m_widgets;

    bool m_checking = false;
    // The last check refused the reference's length and said so.
    bool m_lengthRefused = false;
    std::optional<QString> m_passedReference;
};
