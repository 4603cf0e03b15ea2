/*
 * A tool window for mailing an ADIF log file to the award manager, whose address comes from the
 * settings. Dir1 shows the path from the root down to the current folder, followed by its
 * subfolders. Choosing a folder refills File1 with that folder's .adi files, and picking a file
 * arms the Send button. on_Command1_clicked builds a clsSendMail on the shared socket and runs
 * Send. m_sending and m_closeAfterSend make a close asked for during Send, by the user or by the
 * sender's result handlers, wait until Send has returned.
 */
#include "FormEmail.h"

#include "ClassOM.h"
#include "KeyboardPaths.h"
#include "LanguageText.h"
#include "ProfileStore.h"
#include "ProgramFolder.h"
#include "Prompts.h"
#include "SettingsStore.h"
#include "StartUp.h"
#include "WindowRegistry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FormEmail)
};
} // namespace

namespace {

const QString ManagerMailKey = QStringLiteral("AwardManagerMail");

// Mailing needs a stored profile with both a sender address and an SMTP host; ShowDialog refuses
// to open the window otherwise.
bool profileCanMail()
{
    const auto& profile = OperatorProfile();
    return profile && !profile->EMAIL_OM.isEmpty() && !profile->SMTP.isEmpty();
}

} // namespace

FormEmail::FormEmail(QWidget* parent)
    : QWidget(parent)
    , Winsock1(std::make_shared<TcpMailSocket>())
{
    ui.setupUi(this);
    // Named for a screen reader where no label of their own stands beside them.
    ui.Dir1->setAccessibleName(Text::tr("Folders"));
    ui.File1->setAccessibleName(Text::tr("Files"));
    MarkFocusedViews(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Fixed at its designed size and centred on the primary screen's free area; with no primary
    // screen it stays where Qt placed it.
    setFixedSize(size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The manager's address is read once here, so a later change to the setting shows only in a
    // new window.
    m_manager = SettingsStore::get(StartUp::SettingsApplication, StartUp::SettingsSection, ManagerMailKey);
    // Folders change on activation, not on selection, so arrowing through the list does not
    // reload. The full path comes from the item's UserRole data, because the shown text is
    // indented.
    connect(ui.Dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Dir1_Change(item->data(Qt::UserRole).toString()); });
    connect(ui.File1, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        if (!name.isEmpty())
            File1_Click(name);
    });
    // Starts in DataFiles, which fills both lists.
    Dir1_Change(ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles)));
}

FormEmail::~FormEmail() = default;

void FormEmail::ShowDialog()
{
    // Only one such window exists; a second request brings the open one forward.
    if (FormEmail* open = WindowRegistry::existing<FormEmail>()) {
        WindowRegistry::bringForward(*open);
        return;
    }
    if (!profileCanMail()) {
        Prompts::current().message(LanguageText(20), Prompts::Icon::Critical, Prompts::Buttons::Ok,
                                   StartUp::MessageTitle);
        return;
    }
    WindowRegistry::show<FormEmail>();
}

QString FormEmail::ProgressText(int percent)
{
    return LanguageText(21) + QString::number(percent) + QStringLiteral(" %");
}

void FormEmail::fillFolders()
{
    ui.Dir1->clear();
    // The way down from the root, then the folders inside the chosen one, as a folder list shows it.
    QStringList chain;
    // cdUp fails at the root and ends the loop, leaving the chain root first. Example: C:/A/B
    // gives C:/, C:/A and C:/A/B at depths 0, 1 and 2, and B's subfolders go in at depth 3.
    for (QDir dir(m_folder);; ) {
        chain.prepend(dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& path : chain) {
        const QString name = QFileInfo(path).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + (name.isEmpty() ? path : name), ui.Dir1);
        item->setData(Qt::UserRole, path);
        ++depth;
    }
    // The current folder is the last chain item; its subfolders are added after it, one level
    // deeper.
    ui.Dir1->setCurrentRow(ui.Dir1->count() - 1);
    const QFileInfoList children = QDir(m_folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& child : children) {
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + child.fileName(), ui.Dir1);
        item->setData(Qt::UserRole, child.absoluteFilePath());
    }
}

void FormEmail::Dir1_Change(const QString& folder)
{
    m_folder = QDir(folder).absolutePath();
    SelectedFile.clear();
    ui.LblInfo->clear();
    ui.Command1->setEnabled(false);
    fillFolders();
    // Signals are blocked while refilling, so clearing and adding rows cannot reach File1_Click.
    ui.File1->blockSignals(true);
    ui.File1->clear();
    // ADIF files in any case of their extension.
    const QStringList files = QDir(m_folder).entryList({QStringLiteral("*.adi")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        if (file.endsWith(QLatin1String(".adi"), Qt::CaseInsensitive))
            ui.File1->addItem(file);
    }
    // With no current row, the first click on any file emits currentTextChanged and selects it.
    ui.File1->setCurrentRow(-1);
    ui.File1->blockSignals(false);
}

void FormEmail::File1_Click(const QString& fileName)
{
    // Ignored during Send, so the label and SelectedFile keep naming the file being sent.
    if (m_sending)
        return;
    SelectedFile = QDir(m_folder).filePath(fileName);
    ui.LblInfo->setText(QStringLiteral("Selected File << ") + fileName + QStringLiteral(" >> to send To ") + m_manager);
    ui.Command1->setEnabled(true);
}

void FormEmail::on_Command1_clicked()
{
    if (m_sending || SelectedFile.isEmpty())
        return;
    const QString name = QFileInfo(SelectedFile).fileName();
    const Prompts::Answer answer =
        Prompts::current().message(LanguageText(18) + QLatin1Char(' ') + name + QLatin1Char(' ') + LanguageText(19),
                                   Prompts::Icon::None, Prompts::Buttons::YesNo, StartUp::MessageTitle);
    if (answer != Prompts::Answer::Yes)
        return;
    // Disabled so a second click cannot start another mail; nothing below enables the button
    // again.
    ui.Command1->setEnabled(false);

    const ClassOM profile = OperatorProfile().value_or(ClassOM{});
    // A new sender for each mail, sharing the window's socket. Assigning destroys any earlier
    // sender, and its connections go with it.
    poSendMail = std::make_unique<clsSendMail>(Winsock1);
    clsSendMail& mail = *poSendMail;
    connect(&mail, &clsSendMail::Progress, this, [this](int percent) { ui.LblState->setText(ProgressText(percent)); });
    connect(&mail, &clsSendMail::SendFailed, this, [this](const QString& explanation) {
        Prompts::current().message(explanation, Prompts::Icon::Critical, Prompts::Buttons::Ok, StartUp::MessageTitle);
        closeWhenDone();
    });
    connect(&mail, &clsSendMail::SendSuccesful, this, [this] {
        Prompts::current().message(LanguageText(22), Prompts::Icon::Information, Prompts::Buttons::Ok,
                                   StartUp::MessageTitle);
        closeWhenDone();
    });
    mail.setSMTPHost(profile.SMTP);
    // The password goes only to a sender that will log in (its own stored settings say so).
    if (mail.UseAuthentication() || mail.UsePopAuthentication()) {
        const MailPasswordLookup password = NeededMailPassword();
        if (!password.warning.isEmpty())
            Prompts::current().message(password.warning, Prompts::Icon::Exclamation, Prompts::Buttons::Ok,
                                       StartUp::MessageTitle);
        mail.setPassword(password.password);
    }
    mail.setFrom(profile.EMAIL_OM);
    mail.setFromDisplayName(profile.CALL_OM);
    mail.setRecipient(m_manager);
    mail.setRecipientDisplayName(QStringLiteral("ZOL Award Manager"));
    mail.setSubject(QStringLiteral("ZOL Adif Log File of ") + profile.CALL_OM);
    mail.setAttachment(SelectedFile);
    mail.setMessage(QStringLiteral("ZOL ADIF log file of ") + profile.CALL_OM + QStringLiteral(", attached."));

    // A silent server keeps the first reply waiting for up to the connection timeout.
    ui.LblState->setText(Text::tr("Connecting to the mail server %1 ...").arg(profile.SMTP));
    // Send runs inside this call while m_sending is true. The result handlers and closeEvent see
    // the flag and only set m_closeAfterSend, so the window does not close while Send is still
    // running.
    m_sending = true;
    mail.Send();
    m_sending = false;
    // A close that was asked for during Send happens now.
    if (m_closeAfterSend)
        close();
}

void FormEmail::closeWhenDone()
{
    if (m_sending)
        m_closeAfterSend = true;
    else
        close();
}

void FormEmail::closeEvent(QCloseEvent* event)
{
    // Closing ends the mail under way, without a report; the window goes once Send returns.
    if (m_sending) {
        // Abort asks the sender to stop. The close is ignored for now and done by
        // on_Command1_clicked once Send returns.
        m_closeAfterSend = true;
        if (poSendMail)
            poSendMail->Abort();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
