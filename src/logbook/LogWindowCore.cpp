/*
 * LogWindowCore does the work that a hunter's, listener's or activation log window has in common,
 * calling back into the window through LogWindowAnswers for what differs. The constructor wires
 * the widgets, the clock, the grid and its menu. It then filters every event of the application,
 * to route keys, focus changes, menus and the window's resize, close and show. The entry line is
 * read by readInto, filled by show or editCurrentRow, and emptied by clearAfterSave. A save is
 * allowed only once the reference check (checkReference) has passed the text now in the reference
 * box, which m_passedReference records. awaitLog locks the window and schedules the load through
 * loadSoon; logReady must follow once the log is loaded, to unlock it.
 */
#include "LogWindowCore.h"

#include "Callbook.h"
#include "DatabaseConnections.h"
#include "EntryRoutines.h"
#include "FillCombos.h"
#include "FormSearch.h"
#include "LanguageText.h"
#include "LogWindowCommands.h"
#include "Prompts.h"
#include "RecordSet.h"
#include "RecordSetModel.h"
#include "ReferenceCheck.h"
#include "SelectCurrentRow.h"
#include "Sound.h"
#include "TypedTextRules.h"
#include "WindowSize.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QTabBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>

namespace {
// This file's texts in the user's language.
struct Text {
    // Gives Text::tr, which translates under the LogWindowCore context.
    Q_DECLARE_TR_FUNCTIONS(LogWindowCore)
};
} // namespace

namespace {

// The clock label's look while the date and time follow the clock.
const QString AutomaticDateStyle = QStringLiteral("background-color: rgb(255, 0, 0); color: white;");

// The override cursor is pushed on construction and popped on destruction, so every return of
// checkReference restores the cursor.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The least size at which the entry line shows whole, so that a window shrunk by hand, and the
// size it reopens at, keep Save within reach. The entry line is what stands beside and above
// Save in its container (a frame, or the tab page that also holds the grid below); measured
// once the window is laid out, as what lies around it stays as the window shrinks.
void KeepEntryLineInReach(QWidget* window, const QWidget* save)
{
    // A Save with no container of its own (none, or the window itself) sets no minimum size.
    const QWidget* container = save->parentWidget();
    if (!container || container == window)
        return;
    constexpr int margin = 8;
    int right = 0, bottom = 0;
    // Only direct children count. Those at or below Save's bottom, such as the grid on a tab page,
    // are skipped.
    for (const QWidget* part : container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!part->isVisibleTo(window) || part->y() >= save->geometry().bottom())
            continue;
        // A frame may stretch with the window: what it holds counts, and its border.
        const QRect content = part->childrenRect();
        // A frame at x 10 whose children reach x 300 counts up to 10 + 300 + 1 + 8 = 319. A part
        // with no children counts up to its own right edge plus one.
        right = std::max(right, content.isEmpty() ? part->geometry().right() + 1
                                                  : part->x() + content.right() + 1 + margin);
        bottom = std::max(bottom, part->geometry().bottom() + 1);
    }
    // A frame keeps its height; its border lies below what it holds.
    if (qobject_cast<const QFrame*>(container))
        bottom = container->height();
    // A window 900 wide around an 880-wide container whose parts reach 600 gives a width of 900 -
    // 880 + 600 + 8 = 628.
    const int width = window->width() - container->width() + right + margin;
    // On a tab page: below it, the tab dialog's border and what lies under the dialog.
    int below = 0;
    // Only the nearest tab dialog between the container and the window counts.
    for (const QWidget* parent = container->parentWidget(); parent && parent != window; parent = parent->parentWidget()) {
        if (const auto* tabs = qobject_cast<const QTabWidget*>(parent)) {
            // Space from the dialog's bottom to the window's bottom, plus the dialog's frame width
            // twice.
            below = window->height() - tabs->mapTo(window, QPoint(0, tabs->height())).y()
                + 2 * tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs);
            break;
        }
    }
    const int height = container->mapTo(window, QPoint(0, bottom)).y() + below + margin;
    QSize least(width, height);
    // Never more than the screen's available area, so the window can still be shown whole.
    if (const QScreen* screen = window->screen())
        least = least.boundedTo(screen->availableGeometry().size());
    window->setMinimumSize(least);
}

// The manager and reference boxes may be absent, so their reads and writes go through these: a
// missing box reads as empty, and a write to it is dropped.
QString textOf(const QLineEdit* box)
{
    return box ? box->text() : QString();
}

void setTextOf(QLineEdit* box, const QString& text)
{
    if (box)
        box->setText(text);
}

} // namespace

QString ManagerLengthText()
{
    // %n takes ManagerLength, so the plural form follows the number.
    return Text::tr("A QSL manager holds at most %n characters, as the QSL label does.", nullptr, int(ManagerLength));
}

QString LogMessageTitle()
{
    return QStringLiteral("Z.O.L.  Brennmoor Award");
}

bool IsSaveKey(const QKeyEvent* key)
{
    // Only Ctrl+S: the keypad flag is ignored, but Shift or Alt held with it means another key.
    return key->key() == Qt::Key_S && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool RetypeCallSignKey(QObject* box, const QKeyEvent* key)
{
    // Keys that type nothing go on to the box.
    if (!IsPrintableKey(key))
        return false;
    // A small letter is typed as its capital; capitals, digits and '/' pass unchanged; every other
    // character is swallowed. So 'k' becomes 'K' and '-' is dropped.
    const QChar typed = key->text().at(0);
    if (typed >= u'a' && typed <= u'z') {
        RetypeKey(box, key, QString(typed.toUpper()));
        return true;
    }
    return !((typed >= u'A' && typed <= u'Z') || (typed >= u'0' && typed <= u'9') || typed == u'/');
}

bool RetypeUpperCaseKey(QObject* box, const QKeyEvent* key)
{
    if (!IsPrintableKey(key))
        return false;
    // A letter whose capital is longer (ß) passes; the box's text rule takes care of it.
    const QString upper = key->text().toUpper();
    // A key with no capital ('1') or whose capital has another length passes as typed; 'a' is
    // typed as 'A'.
    if (upper == key->text() || upper.size() != key->text().size())
        return false;
    RetypeKey(box, key, upper);
    return true;
}

LogWindowCore::LogWindowCore(QWidget* window, const LogWindowWidgets& widgets, LogWindowAnswers& answers,
                             RecordSetModel& gridModel, const LogWindowDesign& design, std::function<RecordSet*()> log)
    : window(window)
    , reference(widgets.reference)
    , name(widgets.name)
    , location(widgets.location)
    , manager(widgets.manager)
    , time(widgets.time)
    , date(widgets.date)
    , band(widgets.band)
    , mode(widgets.mode)
    , qslSent(widgets.qslSent)
    , qslReceived(widgets.qslReceived)
    , rstSent(widgets.rstSent)
    , rstReceived(widgets.rstReceived)
    , rowId(widgets.rowId)
    , callbookName(widgets.callbookName)
    , clockLabel(widgets.clockLabel)
    , grid(widgets.grid)
    , clock(window)
    , loadTimer(window)
    , gridMenu(window)
    , m_answers(answers)
    , m_logOf(std::move(log))
    , m_design(design)
    , m_widgets(widgets)
{
    // Only the pages this window has get the navy background.
    QList<QWidget*> pages;
    for (QWidget* page : {widgets.managementPage, widgets.scoresPage}) {
        if (page)
            pages << page;
    }
    SetUpLogWindow(window, pages, widgets.save);
    if (design.logFont)
        UseLogFont(window);
    SetUpGridMenu(gridMenu, QLatin1String(design.gridMenu), widgets.edit, widgets.remove);
    connect(widgets.edit, &QAction::triggered, this, &LogWindowCore::editCurrentRow);
    // gridModel is held by reference from here on and must outlive the grid's connection.
    grid->setModel(&gridModel);
    FollowGridCurrent(grid, gridModel, m_logOf);

    clock.setObjectName(QStringLiteral("Timer1"));
    clock.setInterval(1000);
    connect(&clock, &QTimer::timeout, this, &LogWindowCore::tick);
    connect(widgets.toAutomaticDate, &QAction::triggered, this, &LogWindowCore::automaticDate);
    connect(widgets.toManualDate, &QAction::triggered, this, &LogWindowCore::manualDate);
    // The list-only boxes keep a text that need not be in their list (a stored band, say),
    // so they are editable combos that no key can change.
    for (QComboBox* box : {band, mode, qslSent, qslReceived, static_cast<QComboBox*>(widgets.order)}) {
        box->setEditable(true);
        box->setCompleter(nullptr);
        // A read-only line edit keeps the text on show, yet takes no typing; only the list changes
        // it.
        box->lineEdit()->setReadOnly(true);
    }
    // Each of these boxes starts on the first entry of its list.
    mode->setCurrentIndex(0);
    qslSent->setCurrentIndex(0);
    qslReceived->setCurrentIndex(0);
    // activated comes only from the user's choice, so the RST defaults follow a mode the user
    // picks, not one that show() puts in the box.
    connect(mode, &QComboBox::activated, this, [this] { RstForMode(mode, rstSent, rstReceived); });
    connect(widgets.ascending, &QAbstractButton::clicked, this, [this] { order(true); });
    connect(widgets.descending, &QAbstractButton::clicked, this, [this] { order(false); });
    if (widgets.views)
        connect(widgets.views, &QComboBox::activated, this, &LogWindowCore::showView);
    if (widgets.pages)
        connect(widgets.pages, &QTabWidget::currentChanged, this, &LogWindowCore::showTab);
    if (widgets.regions)
        connect(widgets.regions, &QTabBar::tabBarClicked, this, [this](int index) { m_answers.regionShown(index, true); });
    connect(widgets.adifImport, &QAction::triggered, this, [this] {
        // A cancelled dialog imports nothing.
        if (const std::optional<QString> path = AskAdifFile(QString::fromUtf8(m_design.adifImportCaption)))
            m_answers.ImportAdif(*path);
    });
    if (widgets.finder)
        connect(widgets.finder, &QAction::triggered, this, [] { WindowRegistry::show<FormSearch>(); });
    if (reference) {
        KeepTextToRule(reference, ReferenceText);
        // The rule keeps six characters; the box takes more, so that a pasted code with blanks
        // around it is not cut before the rule sees it.
        reference->setMaxLength(64);
        // After the rule has kept its text: a reference typed over a checked one must pass anew.
        connect(reference, &QLineEdit::textEdited, this, [this] {
            // textEdited comes from the user's typing alone. Typing back the very text that passed
            // keeps it passed; any other text drops the pass and tells the window.
            if (m_passedReference && *m_passedReference == reference->text())
                return;
            m_passedReference.reset();
            m_answers.referenceChanged();
        });
    }
    if (manager) {
        KeepTextToRule(manager, UpperCaseText);
        // LimitLength keeps the manager to ManagerLength characters, telling the user with
        // ManagerLengthText.
        LimitLength(manager, ManagerLength, ManagerLengthText());
    }
    KeepTextToRule(name);
    KeepTextToRule(location);
    // The window sees every key before the focused control does.
    qApp->installEventFilter(this);
}

LogWindowCore::~LogWindowCore()
{
    // The filter is application-wide, so it is removed before this object goes.
    qApp->removeEventFilter(this);
}

void LogWindowCore::loadSoon(const std::function<void()>& load)
{
    loadTimer.setObjectName(QStringLiteral("TimerDB"));
    // At the first turn of the event loop after the window shows: the load reads a count and
    // one page, so the window waits for nothing.
    loadTimer.setInterval(0);
    loadTimer.setSingleShot(true);
    // Drops the load of any earlier call, so one load alone runs, once.
    loadTimer.disconnect(this);
    connect(&loadTimer, &QTimer::timeout, this, load);
    loadTimer.start();
}

void LogWindowCore::takeFirstSize(bool centered)
{
    // The same sizeKey under which the close event remembers the size.
    ResizeLogWindow(window, QLatin1String(m_design.sizeKey), m_design.designedWidth, m_widgets.toolbar);
    if (centered)
        CenterOnScreen(window);
}

void LogWindowCore::fillLists()
{
    FillCombos(band, m_widgets.order, m_widgets.views);
    FillRegionTabs(m_widgets.regions);
    // The second page (the scores) stays hidden until logReady.
    if (m_widgets.pages)
        m_widgets.pages->setTabVisible(1, false);
    CaptionLogWindow(m_widgets);
}

void LogWindowCore::finishTyping()
{
    // Cleared so that only a check made by this call can set it; finishAndSave reads it just
    // after.
    m_lengthRefused = false;
    // A save by key leaves the focus where it is, so the box being typed in is finished here as
    // leaving it would.
    if (reference && reference->hasFocus())
        m_answers.CheckReference();
    if (time->hasFocus())
        NormalizeTimeText(time);
}

void LogWindowCore::automaticDate()
{
    clock.start();
    // The first tick is at once, so the time shows without waiting a second.
    tick();
    setClockStyle(AutomaticDateStyle);
    clockLabel->setText(m_design.automaticDateText());
    m_widgets.toAutomaticDate->setEnabled(false);
    m_widgets.toManualDate->setEnabled(true);
}

void LogWindowCore::manualDate()
{
    // The clock stops, so a typed time and date are not overwritten.
    clock.stop();
    setClockStyle(QLatin1String(m_design.manualDateStyle));
    clockLabel->setText(m_design.manualDateText());
    time->setEnabled(true);
    date->setEnabled(true);
    m_widgets.toManualDate->setEnabled(false);
    m_widgets.toAutomaticDate->setEnabled(true);
}

// A style sheet set again repolishes the label even when it is the same, as each edit would.
void LogWindowCore::setClockStyle(const QString& style)
{
    if (clockLabel->styleSheet() != style)
        clockLabel->setStyleSheet(style);
}

void LogWindowCore::tick()
{
    // Each second the time and date boxes are rewritten from the clock.
    CurrentUtcTimeText(time, date);
}

void LogWindowCore::checkReference(bool editing, const ReferenceAnswers& answers)
{
    // The check moves the focus and shows messages, each a loss of focus of the reference box.
    if (m_checking)
        return;
    m_checking = true;
    // The guard clears the flag on every return below.
    const auto done = qScopeGuard([this] { m_checking = false; });
    using Action = ReferenceCheckPlan::Action;
    const ReferenceCheckPlan plan =
        PlanReferenceCheck(ReferencesConnection(), LogsConnection(), reference->text(), editing);
    Prompts& prompts = Prompts::current();
    // Set only when the length was refused; finishAndSave then shows no second message.
    m_lengthRefused = plan.action == Action::RefuseLength;
    switch (plan.action) {
    case Action::Nothing:
        return;
    case Action::RefuseLength:
        m_passedReference.reset();
        prompts.message(plan.question, Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
        // Name and location are emptied and the fields locked, so nothing of a previous reference
        // stays to be saved.
        name->clear();
        location->clear();
        m_answers.LockQsoFields();
        reference->setFocus();
        return;
    default:
        break;
    }

    answers.moveOn();
    WaitCursor waiting;
    // The cases below run under the wait cursor, which each return restores.
    switch (plan.action) {
    case Action::LookupFailed:
        // Never taken for "not found": the reference may well be there.
        m_passedReference.reset();
        m_answers.LockQsoFields();
        name->clear();
        location->clear();
        prompts.message(plan.question, Prompts::Icon::Critical, Prompts::Buttons::Ok, LogMessageTitle());
        reference->setFocus();
        return;
    case Action::AskNotFound:
        m_passedReference.reset();
        m_answers.LockQsoFields();
        name->clear();
        location->clear();
        if (prompts.message(plan.question, Prompts::Icon::None, Prompts::Buttons::YesNo, LogMessageTitle())
            == Prompts::Answer::Yes) {
            // A Yes to an unknown reference passes it as typed, with name and location left empty.
            m_passedReference = reference->text();
            m_answers.UnlockQsoFields();
            if (answers.afterUnlock)
                answers.afterUnlock();
        }
        return;
    case Action::AskLogged:
        PlayCue(plan.cue);
        // A No returns before name and location are filled and before the fields are unlocked.
        if (prompts.message(plan.question, Prompts::Icon::None, Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
            return;
        break;
    case Action::Accept:
        PlayCue(plan.cue);
        break;
    default:
        return;
    }
    // Reached from Accept, or from a Yes to a reference already logged.
    name->setText(plan.name);
    location->setText(plan.location);
    m_passedReference = reference->text();
    m_answers.UnlockQsoFields();
    if (answers.afterUnlock)
        answers.afterUnlock();
}

void LogWindowCore::showCallbookName(const CallbookQuery& callbook, const QString& typed)
{
    // An empty or blank call looks nothing up and leaves the label as it was.
    QString call = typed.trimmed();
    if (call.isEmpty())
        return;
    // Only the call before a '/' or '\' is looked up, so a call with /P after it finds the holder
    // of the call alone.
    call = call.section('/', 0, 0).section('\\', 0, 0);
    const QString holder = LookupCallbook(callbook, call, CallbookLayout::Name);
    // When no holder is found the label keeps its text and visibility.
    if (holder.isEmpty())
        return;
    callbookName->setText(holder);
    callbookName->setVisible(true);
}

void LogWindowCore::readInto(LogEntryQso& qso) const
{
    // Callsign and worked are not read here; the window reads its own boxes for them.
    qso.date = date->date();
    qso.time = time->text();
    qso.banda = band->currentText();
    qso.modo = mode->currentText();
    qso.rsts = rstSent->text();
    qso.rstr = rstReceived->text();
    qso.manager = textOf(manager);
    qso.qsls = qslSent->currentText();
    qso.qslr = qslReceived->currentText();
    qso.id_zol = textOf(reference);
    qso.nome = name->text();
    qso.indirizzo = location->text();
}

void LogWindowCore::show(const LogEntryQso& qso, const QString& id)
{
    // An invalid date (a row without one) leaves the date box as it was.
    if (qso.date.isValid())
        date->setDate(qso.date);
    time->setText(qso.time);
    // The list opens on the band shown, not on its first entry.
    band->setCurrentIndex(band->findText(qso.banda));
    band->setEditText(qso.banda);
    mode->setEditText(qso.modo);
    rstSent->setText(qso.rsts);
    rstReceived->setText(qso.rstr);
    if (manager)
        ShowWhole(manager, ManagerLength, qso.manager);
    setTextOf(reference, qso.id_zol);
    name->setText(qso.nome);
    location->setText(qso.indirizzo);
    rowId->setText(id);
    qslReceived->setEditText(qso.qslr);
    qslSent->setEditText(qso.qsls);
}

void LogWindowCore::clearAfterSave()
{
    if (manager)
        ShowWhole(manager, ManagerLength, QString());
    name->clear();
    location->clear();
    // Both QSL boxes go back to "N"; a list without "N" gets index -1.
    qslReceived->setCurrentIndex(qslReceived->findText("N"));
    qslSent->setCurrentIndex(qslSent->findText("N"));
    setTextOf(reference, QString());
    // The next QSO's reference must pass its own check.
    m_passedReference.reset();
    Sound::beep();
}

void LogWindowCore::readyForNextQso()
{
    m_answers.LockQsoFields();
    reference->setFocus();
    selectCurrentRow();
}

void LogWindowCore::editCurrentRow()
{
    // With no log or no current row nothing is shown for editing.
    RecordSet* log = m_logOf();
    if (!log || !log->hasCurrent())
        return;
    if (callbookName)
        callbookName->setVisible(false);
    m_answers.UnlockQsoFields();
    const LogEntryQso qso = LogEntryQsoFromRecord(log->record());
    show(qso, log->text("id"));
    // The stored reference stands as checked; an emptied or retyped one must pass again.
    if (reference && !qso.id_zol.isEmpty())
        m_passedReference = qso.id_zol;
    else
        m_passedReference.reset();
    // Manual date, so the clock does not overwrite the stored date and time.
    manualDate();
    m_answers.editing(qso);
}

std::optional<qint64> LogWindowCore::deleteCurrent(const std::function<QString(qint64)>& remove)
{
    RecordSet* log = m_logOf();
    // Without a log nothing is asked or deleted.
    const std::optional<qint64> removed =
        log ? DeleteCurrentQso(*log, remove, Prompts::Icon::Critical, QString()) : std::nullopt;
    if (removed) {
        // Read again, since the deleted row is still among the rows read.
        log->requery();
        selectCurrentRow();
    }
    return removed;
}

bool LogWindowCore::referencePassed() const
{
    // An empty box never counts as passed, even if an empty text was recorded.
    return reference && m_passedReference && !reference->text().isEmpty() && *m_passedReference == reference->text();
}

QString LogWindowCore::whyNotSavable() const
{
    // A window without a call box to check gives no typedCall, and skips this test.
    if (typedCall && typedCall().isEmpty())
        return Text::tr("The QSO was not saved: the call box is empty.");
    // A window without a reference box has no reference to pass and can always save.
    if (!reference)
        return {};
    if (reference->text().isEmpty())
        return Text::tr("The QSO was not saved: the ZOL reference box is empty.");
    // A disabled Save means the QSO fields are still locked.
    if (!referencePassed() || !m_widgets.save->isEnabled())
        return Text::tr("The QSO was not saved: check the ZOL reference first (Enter in its box), so that the QSO "
                       "fields are unlocked.");
    return {};
}

bool LogWindowCore::finishAndSave(const std::function<void()>& save)
{
    if (callbookName)
        callbookName->setVisible(false);
    finishTyping();
    // The check has just said what is wrong with the reference: one message is enough.
    if (m_lengthRefused)
        return false;
    if (const QString why = whyNotSavable(); !why.isEmpty()) {
        Prompts::current().message(why, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
        return false;
    }
    // True means the save was started; false means the user was told why not.
    save();
    return true;
}

void LogWindowCore::awaitLog(QWidget* entryFrame, const std::function<void()>& load)
{
    // Entry line and grid take no input until logReady.
    entryFrame->setEnabled(false);
    grid->setEnabled(false);
    if (!LogsDatabaseFound()) {
        // Queued, so the window closes from the event loop, after the caller has returned.
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    time->setEnabled(false);
    // The window opens on today's date and the clock's time, its log commands off.
    date->setDate(QDate::currentDate());
    automaticDate();
    for (QAction* command : m_widgets.logCommands)
        command->setEnabled(false);
    m_widgets.toAutomaticDate->setEnabled(false);
    m_answers.LockQsoFields();
    qslSent->setToolTip(LanguageText(13));
    // The load runs at the next turn of the event loop; it is expected to call logReady.
    loadSoon(load);
}

void LogWindowCore::logReady(QWidget* entryFrame)
{
    // The scores page appears only once a log is there.
    if (m_widgets.pages)
        m_widgets.pages->setTabVisible(1, true);
    grid->setEnabled(true);
    for (QAction* command : m_widgets.logCommands)
        command->setEnabled(true);
    entryFrame->setEnabled(true);
}

void LogWindowCore::selectCurrentRow()
{
    SelectCurrentRow(grid, m_logOf());
}

void LogWindowCore::confirmSave(const std::function<void()>& save)
{
    if (callbookName)
        callbookName->setVisible(false);
    // Unlike finishAndSave, the box being typed in is not finished first.
    if (const QString why = whyNotSavable(); !why.isEmpty()) {
        Prompts::current().message(why, Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
        return;
    }
    if (Prompts::current().message(LanguageText(11), Prompts::Icon::None, Prompts::Buttons::YesNo, LogMessageTitle())
        == Prompts::Answer::Yes)
        save();
}

void LogWindowCore::order(bool ascending)
{
    RecordSet* log = m_logOf();
    // Fewer than two rows need no sort; maySort, when given, may refuse it.
    if (!log || !log->isOpen() || log->recordCount() < 2 || (maySort && !maySort()))
        return;
    if (ApplyLogOrder(*log, m_widgets.order->currentText(), m_design.orderColumns, ascending))
        selectCurrentRow();
}

void LogWindowCore::showView()
{
    RecordSet* log = m_logOf();
    QComboBox* views = m_widgets.views;
    // An entry whose number names no view leaves the log and the count label as they were.
    if (!log || !log->isOpen() || !views || !ApplyLogView(*log, LeadingNumber(views->currentText())))
        return;
    if (QLabel* inView = m_widgets.inView)
        inView->setText(QLatin1String(m_design.viewCaption) + QString::number(log->recordCount()));
    selectCurrentRow();
}

void LogWindowCore::showTab(int index)
{
    // The scores page: the region tab in force is shown, or the first when there is no region bar.
    if (index == 1) {
        m_answers.regionShown(m_widgets.regions ? m_widgets.regions->currentIndex() : 0, false);
        return;
    }
    // Back from the scores, which counted over every row: the grid shows every row again.
    RecordSet* log = m_logOf();
    // Any view picked before is dropped.
    if (index == 0 && log && log->isOpen()) {
        log->clearFilter();
        log->requery();
        selectCurrentRow();
    }
}

void LogWindowCore::popUpGridMenu(const QPoint& at)
{
    RecordSet* log = m_logOf();
    // An empty or closed log shows no menu.
    if (!log || !log->isOpen() || log->recordCount() < 1)
        return;
    // The row under the pointer becomes current first, so the menu acts on it.
    if (m_design.menuPicksRow) {
        const QModelIndex row = grid->indexAt(at);
        if (row.isValid())
            grid->setCurrentIndex(row);
    }
    // `at` is in the viewport's coordinates.
    gridMenu.popup(grid->viewport()->mapToGlobal(at));
}

bool LogWindowCore::referenceKey(QKeyEvent* key)
{
    // Enter runs the check and never reaches the box.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        m_answers.CheckReference();
        return true;
    }
    if (!IsPrintableKey(key))
        return false;
    // A box already holding ReferenceLength characters outside the selection takes no more; typing
    // over a selection counts only what stays.
    if (TextBesideSelection(reference).size() >= ReferenceLength)
        return true;
    // No character back means the key is swallowed; the same character passes as typed; any other
    // is typed in its place.
    const auto passed = FilterReferenceKey(TextBesideSelection(reference), key->text().at(0));
    if (!passed)
        return true;
    if (*passed == key->text().at(0))
        return false;
    RetypeKey(reference, key, QString(*passed));
    return true;
}

bool LogWindowCore::eventFilter(QObject* watched, QEvent* event)
{
    // The resize, close and show events of the window still go on to it.
    if (watched == window && event->type() == QEvent::Resize) {
        m_answers.fitControls(window->width(), window->height());
        return false;
    }
    if (watched == window && event->type() == QEvent::Close) {
        RememberSize(QLatin1String(m_design.sizeKey), window);
        return false;
    }
    if (watched == window && event->type() == QEvent::Show) {
        KeepEntryLineInReach(window, m_widgets.save);
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees every window of the program: only widgets inside this one are handled.
    if (!widget || widget->window() != window)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+S saves from any control of the window and is never typed into a box.
        if (IsSaveKey(key)) {
            m_answers.saveKeyPressed();
            return true;
        }
        if (watched == reference)
            return referenceKey(key);
        if (watched == manager)
            return RetypeUpperCaseKey(watched, key);
        return m_answers.ownBoxKey(watched, key);
    }
    case QEvent::FocusIn:
        if (watched == reference && callbookName)
            callbookName->setVisible(false);
        return false;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing focus to another window (a message box among them) or to a popup does not count
        // as leaving the box.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (watched == reference)
            m_answers.CheckReference();
        else if (watched == time)
            NormalizeTimeText(time);
        else
            m_answers.ownBoxLeft(watched);
        return false;
    }
    case QEvent::ContextMenu:
        // The menu key on the grid: the menu of its current row, at that row.
        if (watched == grid && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            const QRect cell = grid->visualRect(grid->currentIndex());
            // The menu shows at the centre of the current cell, or near the grid's corner when no
            // cell is current.
            popUpGridMenu(cell.isValid() ? cell.center() : QPoint(1, 1));
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
        // A right click on the cells opens the menu and is not passed on to the grid.
        if (watched == grid->viewport() && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            popUpGridMenu(static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        }
        return false;
    default:
        return false;
    }
}
