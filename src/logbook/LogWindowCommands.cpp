/*
 * Shared pieces of the log windows, each working only on the widgets or recordset handed in. Some
 * set a window up: its frame, palette, captions, grid menu and the link from grid selection to the
 * recordset's current row. Some act on the log: views and sort orders, deleting the current QSO,
 * appending a freshly inserted row, and clearing every credit. The rest wrap the long jobs (ADIF
 * import, walks over the whole log) in a busy guard and then tell the user the outcome in a
 * message titled by LogMessageTitle. Besides these, it fills the region tabs and shows the picture
 * of the region chosen.
 */
#include "LogWindowCommands.h"

#include "AdifExport.h"
#include "BusyGuard.h"
#include "CommandLockWait.h"
#include "DatabaseConnections.h"
#include "EntryRoutines.h"
#include "ExportToWorkbook.h"
#include "FillCombos.h"
#include "LanguageText.h"
#include "LogWindowCore.h"
#include "PrintedLog.h"
#include "ProgramFolder.h"
#include "RecordSet.h"
#include "RecordSetModel.h"
#include "RegionTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {
// This file's texts in the user's language.
struct Text {
    // Gives Text::tr, which translates under the LogWindowCommands context.
    Q_DECLARE_TR_FUNCTIONS(LogWindowCommands)
};
} // namespace

void CaptionLogWindow(const LogWindowWidgets& widgets)
{
    const LogWindowWidgets::Captions& captions = widgets.captions;
    // Each pair is a widget or action and the LanguageText number of its caption; a window that
    // lacks one of them has a null pointer there.
    const std::pair<QObject*, int> captioned[] = {
        {captions.order, 47},          {captions.reference, 48},    {captions.mode, 52},
        {captions.band, 53},           {widgets.clockLabel, 59},    {captions.save, 49},
        {captions.abbeyName, 51},      {captions.abbeyLocation, 50}, {captions.importCredits, 94},
        {captions.mailLog, 95},        {captions.resetCredits, 103}, {widgets.adifExport, 56},
        {widgets.finder, 57},          {widgets.adifImport, 58},    {widgets.toAutomaticDate, 59},
        {widgets.toManualDate, 60},    {widgets.remove, 102},       {widgets.edit, 101},
    };
    // Labels, buttons and actions alike: each has a text property.
    for (const auto& [object, text] : captioned) {
        // Null entries are skipped, so each window passes the one struct whatever subset of
        // widgets it has.
        if (object)
            object->setProperty("text", LanguageText(text));
    }
}

void SetUpLogWindow(QWidget* window, const QList<QWidget*>& pages, QAbstractButton* save)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Makes the widget a top-level window even when it has a parent.
    window->setWindowFlag(Qt::Window);
    QPalette navy = window->palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    window->setPalette(navy);
    // Without this, the navy Window colour of the palette is not painted behind a child widget;
    // the same holds for each page below.
    window->setAutoFillBackground(true);
    for (QWidget* page : pages) {
        page->setPalette(navy);
        page->setAutoFillBackground(true);
    }
    save->setIcon(window->style()->standardIcon(QStyle::SP_DialogSaveButton));
}

void UseLogFont(QWidget* window)
{
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    window->setFont(tahoma);
}

void SetUpGridMenu(QMenu& menu, const QString& name, QAction* edit, QAction* remove)
{
    menu.setObjectName(name);
    menu.addAction(edit);
    menu.addAction(remove);
}

void FollowGridCurrent(QTableView* grid, const RecordSetModel& model, std::function<RecordSet*()> log)
{
    // The grid is the connection's context, so the link ends with the grid. The model is held by
    // reference and must outlive it. `log` is asked on every change, so the link follows whatever
    // recordset the window has at that moment.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [&model, log = std::move(log)](const QModelIndex& current) {
                         // No recordset, or an index that is not valid (the selection emptied),
                         // changes nothing.
                         if (RecordSet* records = log(); records && current.isValid())
                             records->setAbsolutePosition(model.positionForRow(current.row()));
                     });
}

void CenterOnScreen(QWidget* window)
{
    // Without a primary screen the window stays where it is. Otherwise its centre is moved onto
    // the centre of the screen's available area.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

bool LogsDatabaseFound()
{
    if (QFileInfo::exists(LogsDatabasePath()))
        return true;
    // The user is told here, so callers only close or stop.
    Prompts::current().message(LanguageText(12), Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
    return false;
}

void FitControl(QWidget* control, int width, int height)
{
    // When the window is small, the callers' arithmetic can give zero or a negative size; the
    // control then keeps its present size.
    if (width > 0 && height > 0)
        control->resize(width, height);
}

int TabPageHeight(const QTabWidget* tabs)
{
    // Tab bar height and 6 pixels are taken off: a 400-pixel dialog with a 24-pixel bar gives 370.
    return tabs->height() - tabs->tabBar()->sizeHint().height() - 6;
}

bool ApplyLogView(RecordSet& log, int view)
{
    const auto flagIs = [&log](const char* column, const char* value) {
        // A windowed log asks the engine for the view's rows, along the flag's index (which
        // compares without regard to case), the flag then compared exactly.
        if (log.isWindowed()) {
            const QString flag = QLatin1String(column);
            // For view 2 this is "qslr = ? AND qslr = ? COLLATE BINARY" with both parameters "Y",
            // so a stored "y" stays out of the view.
            return log.setCondition(flag + QStringLiteral(" = ? AND ") + flag + QStringLiteral(" = ? COLLATE BINARY"),
                                    {QLatin1String(value), QLatin1String(value)});
        }
        // The column is found once, not by name on every row.
        const int flag = log.columnIndex(QLatin1String(column));
        log.setFilter([flag, value](const RecordSet::Record& row) { return row.textIs(flag, QLatin1String(value)); });
        return true;
    };
    // Views 2 to 5 each keep only the rows with one value of one flag; view 1 takes every row
    // back.
    switch (view) {
    case 1:
        log.clearFilter();
        log.requery();
        return true;
    case 2:
        flagIs("qslr", "Y");
        return true;
    case 3:
        flagIs("qslr", "N");
        return true;
    case 4:
        flagIs("credito", "Y");
        return true;
    case 5:
        flagIs("credito", "N");
        return true;
    default:
        return false;
    }
}

bool ApplyLogOrder(RecordSet& log, const QString& orderEntry, std::span<const char* const> columns, bool ascending)
{
    // An entry whose leading number is 2 sorts by columns[1]; 0, or a number past the list, leaves
    // the sort alone.
    const int order = LeadingNumber(orderEntry);
    if (order < 1 || order > int(columns.size()))
        return false;
    // The new sort has this one key alone, replacing any earlier one.
    log.setSort({{QLatin1String(columns[size_t(order - 1)]), ascending}});
    return true;
}

std::optional<qint64> DeleteCurrentQso(RecordSet& log, const std::function<QString(qint64)>& remove,
                                       Prompts::Icon errorIcon, const QString& errorTitle)
{
    // With no current row nothing is asked and nothing is deleted.
    if (!log.hasCurrent())
        return std::nullopt;
    const qint64 id = log.value("id").toLongLong();
    // The question names the row's call, and No is the default answer.
    if (Prompts::current().message(LanguageText(7) + " " + log.text("callsign") + "?", Prompts::Icon::None,
                                   Prompts::Buttons::YesNo, LogMessageTitle(), Prompts::Answer::No)
        != Prompts::Answer::Yes)
        return std::nullopt;
    // An empty error text from `remove` means the row is gone; any other text is shown and the id
    // is not returned.
    if (const QString error = remove(id); !error.isEmpty()) {
        Prompts::current().message(error, errorIcon, Prompts::Buttons::Ok, errorTitle);
        return std::nullopt;
    }
    return id;
}

bool AppendStoredRow(Database& logs, RecordSet& log, const QString& statement, RecordSet::AppendedRow current)
{
    // The connection's last inserted id, so this must follow the caller's insert before any other
    // insert on `logs`. An id of 0 or below means none is known.
    const qint64 id = logs.lastInsertId();
    if (id <= 0 || !log.isOpen())
        return false;
    const auto row = logs.query(statement, {id});
    // The values are appended by position, so the row read back must have the log's columns, in
    // the same order; otherwise the caller reads the log again.
    if (!row || !row->moveFirst() || row->columnNames() != log.columnNames())
        return false;
    QVariantList values;
    for (int column = 0; column < row->columnCount(); ++column)
        values << row->value(column);
    return log.appendRecord(values, current);
}

bool ClearAllCredits(QWidget* window)
{
    // No is the default answer, and the question has no title.
    if (Prompts::current().message(LanguageText(103) + "?", Prompts::Icon::None, Prompts::Buttons::YesNo, QString(),
                                   Prompts::Answer::No)
        != Prompts::Answer::Yes)
        return false;
    bool cleared;
    {
        // One wait for another program's lock under the busy pointer, ended before the message.
        const CommandLockWait lockWait(LogsConnection(), window);
        // The UPDATE has no WHERE clause, so each row of the table becomes 'N', the listener's
        // too. has_value() is what tells success.
        cleared = LogsConnection().execute(QStringLiteral("UPDATE tabellaqsohunter SET credito = 'N'")).has_value();
    }
    if (!cleared) {
        // The error is read after the lock wait has ended, from the same connection.
        Prompts::current().message(Text::tr("The credits could not be cleared:\r%1").arg(LogsConnection().lastError()),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
        return false;
    }
    return true;
}

std::optional<QString> AskFileToImport(const QString& caption, const char* folder, const QStringList& filters)
{
    // ProgramFolder::file gives the folder the dialog starts in.
    const std::optional<QString> path =
        Prompts::current().openFile(caption, ProgramFolder::file(QString::fromLatin1(folder)), filters);
    // No path and an empty path both count as cancelled.
    if (!path || path->isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> AskAdifFile(const QString& caption)
{
    // Both spellings are listed, so the extension is found on file systems that tell case apart.
    return AskFileToImport(caption, ProgramFolder::DataFiles, {QStringLiteral("*.adi *.ADI")});
}

void RunAdifImport(QWidget* window, QLabel* count, const QString& caption, qint64 before, const AdifImportRun& run,
                   const std::function<QString(const ImportResult&)>& doneText)
{
    ImportResult result;
    {
        // The guard lives only in this block, so the busy state is over before any message shows.
        // processNow lets the window paint before the import starts.
        BusyGuard busy(window);
        busy.processNow();
        // The progress counts are ignored and each report is one step of the guard. The count
        // label shows `before` plus what is stored: with 120 before and 5 stored it ends in "125".
        result = run([&busy](qint64, qint64) { busy.step(); },
                     [&](qint64 storedSoFar) { count->setText(caption + QString::number(before + storedSoFar)); });
    }
    if (result.ok())
        Prompts::current().message(doneText(result), Prompts::Icon::Information, Prompts::Buttons::Ok,
                                   LogMessageTitle());
    else
        Prompts::current().message(Text::tr("The ADIF file could not be imported.\r%1").arg(result.error),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
}

void TellCreditImport(const CreditImportResult& result)
{
    // An import that stopped still reports how many credits it stored before the error.
    if (!result.error.isEmpty()) {
        //: %1 is why the import stopped, %2 the number of credits stored before it did.
        Prompts::current().message(Text::tr("The credit file could not be imported completely:\r%1\rNew credits: %2")
                                       .arg(result.error, QString::number(result.credited)),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
        return;
    }
    // The credit count's words stand as the award has them in every language.
    QString done = LanguageText(16) + QStringLiteral(" << ") + QString::number(result.credited) + QStringLiteral(" >> New Credits");
    done += QStringLiteral("\r") + Text::tr("Lines already credited: %1").arg(result.alreadyCredited);
    // The already-credited line always shows; the refused line shows only when there were
    // refusals.
    if (result.failed > 0)
        done += QStringLiteral("\r") + Text::tr("Credits the log refused: %1").arg(result.failed);
    if (!result.twoReadings.isEmpty()) {
        done += QStringLiteral("\r\r")
            + Text::tr("These lines credited nothing: their dates read both day first and month first, nothing "
                      "in the file tells which, and the two readings would credit different QSOs.");
        // The first ones are enough to find the rest in the file.
        constexpr qsizetype Shown = 20;
        // With 25 ambiguous lines, the first 20 are listed, then "... and 5 more such lines."
        for (qsizetype i = 0; i < std::min(Shown, result.twoReadings.size()); ++i)
            done += QStringLiteral("\r")
                + Text::tr("Line %1: %2").arg(result.twoReadings.at(i).number).arg(result.twoReadings.at(i).text);
        if (result.twoReadings.size() > Shown)
            done += QStringLiteral("\r") + Text::tr("... and %n more such lines.", nullptr, int(result.twoReadings.size() - Shown));
    }
    // Lines that credited nothing turn the message into a warning.
    Prompts::current().message(done, result.twoReadings.isEmpty() ? Prompts::Icon::Information
                                                                   : Prompts::Icon::Exclamation,
                               Prompts::Buttons::Ok, LogMessageTitle());
}

void ShowPrintedLog(const PrintedLogResult& printed, const QString& failureText)
{
    if (printed.ok()) {
        // The loss is said before the file shows, so it is never silent.
        if (printed.uncarried > 0)
            Prompts::current().message(UncarriedValuesText(printed.uncarried), Prompts::Icon::Exclamation,
                                       Prompts::Buttons::Ok, LogMessageTitle());
        OpenInNotepad(printed.path);
        return;
    }
    // failureText takes the path as %1 and the error as %2.
    Prompts::current().message(failureText.arg(printed.path, printed.error),
                               Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
}

void TellWorkbookExport(const WorkbookExportResult& exported)
{
    // A workbook export that worked is not announced.
    if (!exported.ok())
        Prompts::current().message(Text::tr("The log could not be exported to a workbook:\r%1").arg(exported.error),
                                   Prompts::Icon::Exclamation, Prompts::Buttons::Ok, LogMessageTitle());
}

void FillRegionTabs(QTabBar* tabs)
{
    // A bar that already has tabs is left as it is, so calling this again adds no tabs twice.
    if (tabs->count() > 0)
        return;
    tabs->setUsesScrollButtons(true);
    tabs->setExpanding(false);
    for (const Region* region : RegionTable::tabOrder()) {
        const int index = tabs->addTab(region->tabCaption);
        // The tab's data holds the region code, which ShowRegionTab reads back.
        tabs->setTabData(index, region->code);
    }
    tabs->setCurrentIndex(0);
}

QString ShowRegionTab(QTabBar* tabs, int index, QLabel* caption, QLabel* picture, bool regionPicture)
{
    const QString code = tabs->tabData(index).toString();
    caption->setText(tabs->tabText(index));
    int number = 0;
    // The whole country's picture shows when `regionPicture` is false or the tab is the
    // all-regions one. Otherwise the region's own picture shows, but only when RegionTable::find
    // returns a region with exactly that code.
    if (!regionPicture || code == RegionTable::allRegions().code)
        number = RegionTable::allRegions().picture;
    else if (const Region* region = RegionTable::find(code); region && region->code == code)
        number = region->picture;
    // A number of 0 (no region matched) leaves the picture that was shown before.
    if (number > 0)
        picture->setPixmap(QPixmap(QStringLiteral(":/regions/%1.png").arg(number)));
    return code;
}

QProgressBar* AddLogWalkProgress(QWidget* window)
{
    // Parented to the window, which then owns it. It stays hidden until a walk shows it.
    auto* progress = new QProgressBar(window);
    progress->setObjectName(QStringLiteral("ProgressLog"));
    progress->setTextVisible(true);
    progress->hide();
    return progress;
}

void WalkLogBusy(QWidget* window, QProgressBar* progress, qint64 rows, std::initializer_list<QWidget*> locked,
                 const std::function<qint64()>& walked, const std::function<void()>& walk)
{
    // QProgressBar takes int, so a larger count is clamped: 3,000,000,000 rows give a maximum of
    // 2,147,483,647.
    progress->setRange(0, int(std::min<qint64>(rows, std::numeric_limits<int>::max())));
    progress->setValue(0);
    // The bar is 250 by 20 pixels, 8 pixels down and 10 in from the right edge, raised above the
    // widgets beneath it.
    progress->setGeometry(window->width() - 260, 8, 250, 20);
    progress->raise();
    progress->show();
    for (QWidget* widget : locked)
        widget->setEnabled(false);
    // A QTimer on the stack fires only while the walk lets the event loop run. It polls `walked`
    // every 100 ms.
    QTimer follow;
    follow.setInterval(100);
    QObject::connect(&follow, &QTimer::timeout, progress, [&] {
        const qint64 done = walked();
        // A negative count is not shown, and a count beyond the maximum shows as the maximum.
        if (done >= 0)
            progress->setValue(int(std::min<qint64>(done, progress->maximum())));
    });
    follow.start();
    {
        BusyGuard busy(window);
        busy.processNow();
        walk();
    }
    // After the walk, the bar is hidden and each locked widget is enabled again, whatever state it
    // had before.
    follow.stop();
    progress->hide();
    for (QWidget* widget : locked)
        widget->setEnabled(true);
}
