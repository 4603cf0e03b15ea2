#pragma once

#include "MailSocket.h"
#include "clsSendMail.h"

#include "ui_FormEmail.h"

#include <QWidget>

#include <memory>

// Mails one of the station's ADIF logs to the award manager: pick a folder and a file,
// confirm, and the dialog hands it to a new mail sender and shows its progress. One
// instance, modeless, without an owner; it closes after telling the outcome, and closing it
// while a mail is on its way ends that mail's session.
class FormEmail : public QWidget {
    Q_OBJECT
public:
    explicit FormEmail(QWidget* parent = nullptr);
    ~FormEmail() override;

    // What the log windows' mail button does: tells the user and shows nothing when the
    // profile has no mail address or server, else shows the one instance.
    static void ShowDialog();

    // The progress line at a percentage.
    static QString ProgressText(int percent);

    QString SelectedFile;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_Command1_clicked();

private:
    void Dir1_Change(const QString& folder);
    void File1_Click(const QString& fileName);
    void fillFolders();
    void closeWhenDone();

    Ui::FormEmail ui;
    QString m_folder;
    QString m_manager;
    std::shared_ptr<MailSocket> Winsock1;
    std::unique_ptr<clsSendMail> poSendMail;
    bool m_sending = false;
    bool m_closeAfterSend = false;
};
