#pragma once

#include "ui_FormDBasa.h"

#include <QDialog>

class QFileSystemModel;

// The database upkeep dialog: compaction, backup and restore of the log database and the
// reference update. It closes the windows that work on the two databases when it opens
// (WindowRegistry::closeDatabaseWindows), runs one operation on OK and closes itself.
class FormDBasa : public QDialog {
    Q_OBJECT
public:
    explicit FormDBasa(QWidget* parent = nullptr);

    int ReferenceCountAtOpen = 0;

    // The folder the folder list shows now.
    QString currentFolder() const;

    // Where this system's stand-ins for the proposals "c:\zolbackup\" and "c:\" lie.
    static QString defaultBackupFolder();
    static QString rootFolder();

    void CompactLogDatabase();
    void BackupLogDatabase();
    void RestoreLogDatabase();
    int CountReferences();
    void DownloadReferenceUpdate();

private slots:
    void on_Command1_clicked();

private:
    void showFolder(const QString& folder);
    void proposeBackupFolder();
    void proposeRestoreFolder();
    void UnzipReferenceUpdate(const QString& archive);

    Ui::FormDBasa ui;
    QFileSystemModel* m_folders = nullptr;
    QString m_shownFolder;
};
