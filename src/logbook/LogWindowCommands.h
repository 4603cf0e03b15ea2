#pragma once

#include "AdifImport.h"
#include "CreditImportResult.h"
#include "Prompts.h"
#include "RecordSet.h"

#include <QString>
#include <QList>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

class Database;
class QAbstractButton;
class QLabel;
class QMenu;
class QProgressBar;
class QAction;
class QTabBar;
class QTabWidget;
class QTableView;
class QWidget;
class RecordSetModel;
struct PrintedLogResult;
struct WorkbookExportResult;

// The commands and the frame the three log windows share, each with the window's own
// widgets handed in.

// The captions the hunter and listener logs share, in the language in force, on the widgets
// the window has of them.
void CaptionLogWindow(const struct LogWindowWidgets& widgets);
// A window of its own, deleted when closed, on navy, its tab pages too; the save button
// shows the save icon.
void SetUpLogWindow(QWidget* window, const QList<QWidget*>& pages, QAbstractButton* save);
// The font the hunter and listener logs were laid out in.
void UseLogFont(QWidget* window);
// The grid's menu: Edit, then Delete.
void SetUpGridMenu(QMenu& menu, const QString& name, QAction* edit, QAction* remove);
// A row the user makes current in the grid becomes the log's current record.
void FollowGridCurrent(QTableView* grid, const RecordSetModel& model, std::function<RecordSet*()> log);
void CenterOnScreen(QWidget* window);
// False when the log database is missing; the user has been told.
bool LogsDatabaseFound();

// Resizes a control when both sizes are positive, as the window's resize arithmetic gives them.
void FitControl(QWidget* control, int width, int height);
// The height a tab dialog's pages have inside it.
int TabPageHeight(const QTabWidget* tabs);

// The views of the view list: 1 every row, 2 and 3 the QSL received or not, 4 and 5 credited
// or not. False for any other entry: the log is left as it is.
bool ApplyLogView(RecordSet& log, int view);
// Sorts the log by the column the order list's entry numbers (1 the first of `columns`);
// false, and the log unchanged, for an entry outside them.
bool ApplyLogOrder(RecordSet& log, const QString& orderEntry, std::span<const char* const> columns, bool ascending);
// Asks whether the current row goes, then deletes it through `remove` (which gives the
// database's error text, or an empty text); the id deleted, none when the user said no or the
// delete failed (the user has been told, with that icon and title).
std::optional<qint64> DeleteCurrentQso(RecordSet& log, const std::function<QString(qint64)>& remove,
                                       Prompts::Icon errorIcon, const QString& errorTitle);
// A new row, read back by its id with `statement` (one parameter), joins the rows already
// read, so a long log is not read again for each save; false when it could not, and then
// the caller reads the log again. `current`: the new row or the first row becomes current.
bool AppendStoredRow(Database& logs, RecordSet& log, const QString& statement,
                     RecordSet::AppendedRow current = RecordSet::AppendedRow::Current);

// Asks, then sets every QSO of the hunter and listener table back to not credited; false when
// the user said no or the database refused (the user has been told). `window` shows that it is
// busy while the clearing waits for another program's lock.
bool ClearAllCredits(QWidget* window);
// The file the user picks in the program's folder of that name, under `caption`; none when
// the dialog was cancelled.
std::optional<QString> AskFileToImport(const QString& caption, const char* folder, const QStringList& filters);
std::optional<QString> AskAdifFile(const QString& caption);
// Runs an ADIF import under a busy guard, the window painting and the count label showing
// `caption` and the log's count as the QSOs are stored; then tells the user how it went,
// `doneText` giving the words for an import that ran to its end.
using AdifImportRun = std::function<ImportResult(const std::function<void(qint64 done, qint64 total)>& progress,
                                                 const std::function<void(qint64 storedSoFar)>& stored)>;
void RunAdifImport(QWidget* window, QLabel* count, const QString& caption, qint64 before, const AdifImportRun& run,
                   const std::function<QString(const ImportResult&)>& doneText);
// Tells the user how a credit file's import went.
void TellCreditImport(const CreditImportResult& result);
// Opens a printed log or list in the text editor, or tells why it was not written.
void ShowPrintedLog(const PrintedLogResult& printed, const QString& failureText);
void TellWorkbookExport(const WorkbookExportResult& exported);
// The progress bar a log window shows over its toolbar during a walk over the whole log.
QProgressBar* AddLogWalkProgress(QWidget* window);
// A walk over the whole log of `rows` rows (a file written from it) under a busy guard: the
// window keeps painting and `progress` follows `walked` (the rows done so far), while the
// `locked` widgets take no input, so none of the window's commands changes the log under it.
void WalkLogBusy(QWidget* window, QProgressBar* progress, qint64 rows, std::initializer_list<QWidget*> locked,
                 const std::function<qint64()>& walked, const std::function<void()>& walk);

// The region tabs of the award scores, in the award's order, each holding its code.
void FillRegionTabs(QTabBar* tabs);
// The region of the tab shown: its caption, its picture (the whole country's when
// `regionPicture` is false) and its code.
QString ShowRegionTab(QTabBar* tabs, int index, QLabel* caption, QLabel* picture, bool regionPicture);
