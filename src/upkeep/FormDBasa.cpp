/*
 * Runs the upkeep dialog: the user picks one of four operations and OK runs it, then the dialog
 * closes. Compaction, backup and restore close the log connection, hand the work to DatabaseUpkeep
 * and reopen the connection through openLogs. The reference update closes the reference
 * connection, downloads the archive through ReferenceUpdate while the dialog stays live for
 * Cancel, installs it and counts the rows again. The folder list is shown only for backup and
 * restore, and the folder picked there is kept in AppState::BackupFolder.
 */
#include "FormDBasa.h"

#include "AppState.h"
#include "BusyGuard.h"
#include "DatabaseConnections.h"
#include "DatabaseUpkeep.h"
#include "LanguageText.h"
#include "LogChangeNotice.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "ReferenceUpdate.h"
#include "StartUp.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QLayout>
#include <QScreen>

#include <algorithm>

namespace {
// This file's texts in the user's language.
struct Text {
    // Gives tr() the context FormDBasa, so this file's own texts are looked up under that name.
    Q_DECLARE_TR_FUNCTIONS(FormDBasa)
};
} // namespace

namespace {

// The hourglass for the length of one operation.
struct WaitCursor {
    // The destructor restores the cursor on every way out of the scope, so a message shown after
    // the scope ends has the normal cursor.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Opens only when the connection is closed, so calling it after an operation that left the log
// open does not open it twice.
void openLogs()
{
    if (!LogsConnection().isOpen())
        LogsConnection().open(LogsDatabasePath(), DatabasePassword());
}

void openReferences()
{
    if (!ReferencesConnection().isOpen())
        ReferencesConnection().open(ReferencesDatabasePath(), DatabasePassword());
}

// Pending paints and timers run, but clicks and keys wait, so a changed label shows before a
// blocking step without starting anything new.
void letPaint()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Esc in the dialog while a download runs: the download is cancelled, the dialog stays until
// it has ended.
class EscapeCancels : public QObject {
public:
    // The dialog and the flag must both outlive this object; the destructor removes the filter, so
    // no key press reaches the flag afterwards.
    EscapeCancels(QWidget* dialog, bool* cancelled)
        : m_dialog(dialog)
        , m_cancelled(cancelled)
    {
        dialog->installEventFilter(this);
    }
    ~EscapeCancels() override { m_dialog->removeEventFilter(this); }

protected:
    // Esc is swallowed, so QDialog never sees it and cannot close the dialog; every other event
    // passes on.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            *m_cancelled = true;
            return true;
        }
        return false;
    }

private:
    QWidget* m_dialog;
    bool* m_cancelled;
};

} // namespace

FormDBasa::FormDBasa(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    // A modal tool window with a title and a close button only.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    // The default button looks alike with the focus and without: a frame tells it.
    ui.Command1->setStyleSheet(QStringLiteral("QPushButton:focus { border-width: 2px; border-style: solid;"
                                              " border-color: palette(highlight); }"));

    // Only folders and drives are listed, from the file system root down, so any folder can be
    // reached.
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folders->setRootPath(QDir::rootPath());
    ui.Dir1->setModel(m_folders);
    // The folders load in the background: keep the current one in sight as they arrive.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this,
            [this] { ui.Dir1->scrollTo(ui.Dir1->currentIndex(), QAbstractItemView::PositionAtTop); });
    // Column 0 holds the name; the other columns of the model are hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        ui.Dir1->hideColumn(column);

    // The list stays hidden until backup or restore is chosen.
    ui.Dir1->hide();
    WindowRegistry::closeDatabaseWindows();
    // Kept so that the count after an update can be shown as a difference from this one.
    ReferenceCountAtOpen = CountReferences();
    ui.LabelConn->setText(LanguageText(24) + QString::number(ReferenceCountAtOpen));
    // The count on one line with its caption; the longer texts of an update may wrap.
    ui.LabelConn->setMinimumWidth(std::max(ui.LabelConn->minimumWidth(),
                                           ui.LabelConn->fontMetrics().horizontalAdvance(ui.LabelConn->text())
                                               + 2 * ui.LabelConn->margin() + 4));
    ui.Optbackup->setText(LanguageText(44));
    ui.Optcompatta->setText(LanguageText(43));
    ui.Optrestore->setText(LanguageText(45));
    ui.OptUpdateAbbey->setText(LanguageText(46));

    // Compaction and the update need no folder; backup and restore propose one and show the list.
    connect(ui.Optcompatta, &QRadioButton::clicked, ui.Dir1, &QWidget::hide);
    connect(ui.OptUpdateAbbey, &QRadioButton::clicked, ui.Dir1, &QWidget::hide);
    connect(ui.Optbackup, &QRadioButton::clicked, this, &FormDBasa::proposeBackupFolder);
    connect(ui.Optrestore, &QRadioButton::clicked, this, &FormDBasa::proposeRestoreFolder);

    // Not resizable: the dialog takes the size of what it shows, the folder list or not.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // Centres the dialog on the primary screen; with no screen it stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString FormDBasa::defaultBackupFolder()
{
    return QDir::home().filePath(QStringLiteral("zolbackup"));
}

QString FormDBasa::rootFolder()
{
    return QDir::homePath();
}

QString FormDBasa::currentFolder() const
{
    const QModelIndex index = ui.Dir1->currentIndex();
    // Before the model has loaded the folder, the view has no valid index, so the folder that
    // showFolder last asked for is returned.
    return index.isValid() ? m_folders->filePath(index) : m_shownFolder;
}

void FormDBasa::showFolder(const QString& folder)
{
    m_shownFolder = QDir::cleanPath(folder);
    const QModelIndex index = m_folders->index(m_shownFolder);
    // Each ancestor is expanded, so the folder is visible even when the tree was collapsed.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ui.Dir1->expand(parent);
    ui.Dir1->setCurrentIndex(index);
    ui.Dir1->expand(index);
    ui.Dir1->show();
    ui.Dir1->scrollTo(index, QAbstractItemView::PositionAtTop);
}

// A saved folder is kept while it is still a directory; otherwise home. With none saved,
// ~/zolbackup is proposed only when it already holds a zoldb.mdb (any case), else home. The choice
// is written back to AppState.
void FormDBasa::proposeBackupFolder()
{
    QString& folder = AppState::BackupFolder();
    if (!folder.isEmpty())
        folder = QFileInfo(folder).isDir() ? folder : rootFolder();
    else
        folder = DatabaseUpkeep::findNoCase(defaultBackupFolder(), QStringLiteral("zoldb.mdb")).isEmpty()
                     ? rootFolder()
                     : defaultBackupFolder();
    showFolder(folder);
}

// Unlike the backup proposal, this one leaves AppState unchanged.
void FormDBasa::proposeRestoreFolder()
{
    const QString& folder = AppState::BackupFolder();
    showFolder(!folder.isEmpty() && QFileInfo(folder).isDir() ? folder : rootFolder());
}

void FormDBasa::on_Command1_clicked()
{
    // Disabled at once, so a second click while events are processed during a long operation
    // cannot start another.
    ui.Command1->setEnabled(false);
    if (ui.Optcompatta->isChecked()) {
        CompactLogDatabase();
    } else if (ui.Optrestore->isChecked()) {
        RestoreLogDatabase();
    } else if (ui.Optbackup->isChecked()) {
        BackupLogDatabase();
    } else if (ui.OptUpdateAbbey->isChecked()) {
        const ReferenceUpdate::Connection connection = ReferenceUpdate::checkConnection();
        // With no connection, only a message is shown; otherwise the label names the kind of
        // connection and is painted before the download blocks.
        if (connection == ReferenceUpdate::Connection::None) {
            Prompts::current().message(LanguageText(27), Prompts::Icon::Exclamation);
        } else {
            ui.LabelConn->setText(ReferenceUpdate::connectionText(connection));
            letPaint();
            DownloadReferenceUpdate();
        }
    }
    // The listener's log stays open across the upkeep; its rows went with the closed connection.
    if (!ui.OptUpdateAbbey->isChecked())
        emit LogChangeNotice::instance().logDatabaseReopened();
    // The dialog closes after every path, failed or not.
    accept();
}

void FormDBasa::CompactLogDatabase()
{
    QString error;
    {
        // The cursor ends with this scope, before the result is shown; the log is reopened
        // whatever the result.
        WaitCursor wait;
        LogsConnection().close();
        error = DatabaseUpkeep::compactLogDatabase(LogsDatabasePath(), DatabasePassword());
        openLogs();
    }
    if (error.isEmpty())
        Prompts::current().message(LanguageText(31), Prompts::Icon::Information, Prompts::Buttons::Ok,
                                   StartUp::MessageTitle);
    else
        Prompts::current().message(Text::tr("The log database could not be compacted; it was left as it was.")
                                       + QLatin1Char('\r') + error,
                                   Prompts::Icon::Critical, Prompts::Buttons::Ok, StartUp::MessageTitle);
}

void FormDBasa::BackupLogDatabase()
{
    WaitCursor wait;
    // Closed before the question, and reopened at the end whether the answer is Yes or No.
    LogsConnection().close();
    // The folder is stored even when the user then answers No.
    AppState::BackupFolder() = currentFolder();
    const QString folder = AppState::BackupFolder();
    // The copy replaces an older backup in that folder.
    if (Prompts::current().message(LanguageText(44) + QLatin1Char('\r') + folder, Prompts::Icon::None,
                                   Prompts::Buttons::YesNo, QString(), Prompts::Answer::No)
        == Prompts::Answer::Yes) {
        // The message's default answer is No, so a backup is written only when Yes is chosen.
        const QString error = DatabaseUpkeep::backupLogDatabase(LogsDatabasePath(), folder, DatabasePassword());
        if (error.isEmpty())
            Prompts::current().message(LanguageText(32), Prompts::Icon::Information, Prompts::Buttons::Ok,
                                       StartUp::MessageTitle);
        else
            Prompts::current().message(LanguageText(33) + QLatin1Char('\r') + error, Prompts::Icon::Critical,
                                       Prompts::Buttons::Ok, StartUp::MessageTitle);
    }
    openLogs();
}

// The connection is reopened inside the scope, before the result message, whatever the restore
// returned.
void FormDBasa::RestoreLogDatabase()
{
    QString error;
    {
        // A large file takes a while to copy and check: the dialog shows how far it has come.
        BusyGuard busy(this);
        LogsConnection().close();
        AppState::BackupFolder() = currentFolder();
        error = DatabaseUpkeep::restoreLogDatabase(AppState::BackupFolder(), LogsDatabasePath(), DatabasePassword(),
                                                   [this, &busy](qint64 copied, qint64 total) {
                                                       ui.LabelConn->setText(
                                                           ReferenceUpdate::progressText(copied, total));
                                                       busy.step();
                                                   });
        openLogs();
    }
    if (error.isEmpty())
        Prompts::current().message(LanguageText(34), Prompts::Icon::Information, Prompts::Buttons::Ok,
                                   StartUp::MessageTitle);
    else
        Prompts::current().message(LanguageText(35) + QLatin1Char('\r') + error, Prompts::Icon::Critical,
                                   Prompts::Buttons::Ok, StartUp::MessageTitle);
}

int FormDBasa::CountReferences()
{
    // Reopens the reference connection when it is closed; the count is 0 when it cannot be opened
    // or read.
    openReferences();
    return DatabaseUpkeep::countReferences(ReferencesConnection());
}

// Cancel, a refused close and Esc all set the same local flag, which downloadFile reads through
// watch.cancelled. The temporary Cancel button sits just before OK, and the options are disabled
// so that nothing else can start.
void FormDBasa::DownloadReferenceUpdate()
{
    bool downloaded = false;
    QString downloadError;
    const QString archive = ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles), QStringLiteral("abbeys.zip"));
    {
        // The dialog stays live for its Cancel; closing it, or Esc, cancels too.
        bool cancelled = false;
        BusyGuard busy(this);
        busy.setCloseRefused([&cancelled] { cancelled = true; });
        EscapeCancels escape(this, &cancelled);
        QPushButton cancel(Text::tr("Cancel"));
        cancel.setObjectName(QStringLiteral("CommandCancel"));
        connect(&cancel, &QPushButton::clicked, this, [&cancelled] { cancelled = true; });
        ui.layoutBottom->insertWidget(ui.layoutBottom->indexOf(ui.Command1), &cancel);
        for (QWidget* option : {static_cast<QWidget*>(ui.Optcompatta), static_cast<QWidget*>(ui.Optbackup),
                                static_cast<QWidget*>(ui.Optrestore), static_cast<QWidget*>(ui.OptUpdateAbbey),
                                static_cast<QWidget*>(ui.Dir1)})
            option->setEnabled(false);
        cancel.setFocus();

        // Closed so that the reference file can be replaced; reopened below in both outcomes.
        ReferencesConnection().close();
        ui.LabelConn->setText(LanguageText(30));
        letPaint();
        ReferenceUpdate::DownloadWatch watch;
        // For example, 1500 of 3000 bytes shows as "2 KB of 3 KB", each rounded up to whole
        // kilobytes; with an unknown total, only the received part.
        watch.progress = [this](qint64 received, qint64 total) {
            ui.LabelConn->setText(LanguageText(30) + QLatin1Char(' ') + ReferenceUpdate::progressText(received, total));
        };
        watch.cancelled = [&cancelled] { return cancelled; };
        // With no server host set, the URL is empty and the call fails with "No update server is
        // set."
        downloaded = ReferenceUpdate::downloadFile(ReferenceUpdate::updateUrl(ReferenceUpdate::serverHost()), archive,
                                                   &downloadError, {}, watch);
        // Out of the layout is not out of sight: hidden, so no result box shows it behind.
        cancel.hide();
        ui.layoutBottom->removeWidget(&cancel);
        // Text 29 after a download, 28 after a failure.
        ui.LabelConn->setText(LanguageText(downloaded ? 29 : 28));
        letPaint();
        if (downloaded)
            UnzipReferenceUpdate(archive);
        openReferences();
        // A cancel that comes after the file has arrived changes nothing; only an unfinished
        // download is reported as cancelled.
        if (cancelled && !downloaded)
            downloadError = Text::tr("The download was cancelled; the reference database was left as it is.");
    }
    // The dialog closes at once: a failed download would otherwise go unseen.
    if (!downloaded)
        Prompts::current().message(LanguageText(28) + QLatin1Char('\r') + downloadError, Prompts::Icon::Exclamation);
}

// The archive is removed whether the install succeeds or fails.
void FormDBasa::UnzipReferenceUpdate(const QString& archive)
{
    ui.LabelConn->clear();
    letPaint();
    const QString target = ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles), QStringLiteral("abbeys.mdb"));
    // Taken before the install, so that an old file spelt in another case can still be found and
    // removed.
    const QString previous = ReferencesDatabasePath();
    const QString error = ReferenceUpdate::installReferences(archive, target, DatabasePassword());
    QFile::remove(archive);
    if (!error.isEmpty()) {
        Prompts::current().message(LanguageText(26) + QLatin1Char('\r') + error);
        return;
    }
    // The new file is written in lower case; an old one spelt otherwise would shadow it.
    if (QFileInfo(previous).fileName() != QFileInfo(target).fileName())
        QFile::remove(previous);
    const int count = CountReferences();
    // The difference from the count at open: 1200 rows then and 1250 now shows 50.
    Prompts::current().message(LanguageText(23) + QLatin1Char('\r') + LanguageText(24) + QString::number(count)
                                   + QLatin1Char('\r') + LanguageText(25)
                                   + QString::number(count - ReferenceCountAtOpen),
                               Prompts::Icon::Information);
}
