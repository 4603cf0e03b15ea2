/*
 * Drives the log-mailing dialog end to end: init writes an operator profile and the award
 * manager's address and empties DataFiles, and cleanup closes any dialog and waits until the
 * registry drops it. Each test creates ADIF files with dataFile, opens the dialog through
 * ShowDialog, and reaches its widgets by object name (File1, Dir1, Command1, LblInfo, LblState).
 * ScriptedPrompts records every message box and supplies the answers. useServerPort writes the
 * sender's stored settings so that it connects to a loopback server. That server is either
 * SmtpTestServer for real delivery or a bare QTcpServer that plays a misbehaving mail server.
 */
#include "ClassOM.h"
#include "FormEmail.h"
#include "LanguageText.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "SmtpTestServer.h"
#include "StartUp.h"
#include "WindowRegistry.h"
#include "clsSendMail.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

// The log mailer through its window, with a real log file in DataFiles and a real server.
class TestFormEmail : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void profileWithoutServerOpensNothing();
    void listsAdifFilesOfTheChosenFolder();
    void answeringNoKeepsTheDialog();
    void mailsTheLog();
    void refusedRecipientGivesOneBox_data();
    void refusedRecipientGivesOneBox();
    void strayLoginPromptGetsNoPassword();
    void carriageReturnsInARefusalStayInItsLine();
    void closingWhileConnectingEndsTheMail();
    void progressLine();

private:
    // Returns null when the dialog refused to open, which profileWithoutServerOpensNothing relies
    // on.
    FormEmail* open();
    void clickFile(FormEmail& dialog, const QString& name);
    // Points the dialog's senders at the test server: the sender's own stored settings.
    void useServerPort(int port);
    // The default content is a bare ADIF header, enough for a file to be listed and chosen.
    QString dataFile(const QString& name, const QByteArray& bytes = "<EOH>\r\n");
};

void TestFormEmail::init()
{
    // The password is set so later tests can prove it never reaches the wire; the SMTP host is
    // loopback, so every send stays on this machine.
    ClassOM profile;
    profile.CALL_OM = QStringLiteral("N0CALL");
    profile.EMAIL_OM = QStringLiteral("n0call@example.it");
    profile.SMTP = QStringLiteral("127.0.0.1");
    profile.Password = QStringLiteral("mail-secret");
    OperatorProfile() = profile;
    // This address becomes the recipient, shown in LblInfo and in the mail's To header.
    SettingsStore::set(StartUp::SettingsApplication, StartUp::SettingsSection, QStringLiteral("AwardManagerMail"),
                       QStringLiteral("manager@example.it"));
    // Removing and recreating the folder keeps files from an earlier test out of the list.
    QDir(ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles))).removeRecursively();
    QDir().mkpath(ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles)));
}

void TestFormEmail::cleanup()
{
    if (FormEmail* dialog = WindowRegistry::existing<FormEmail>())
        dialog->close();
    // QTRY_VERIFY keeps the event loop running until the closed dialog has left the registry.
    QTRY_VERIFY(!WindowRegistry::existing<FormEmail>());
}

FormEmail* TestFormEmail::open()
{
    FormEmail::ShowDialog();
    return WindowRegistry::existing<FormEmail>();
}

void TestFormEmail::clickFile(FormEmail& dialog, const QString& name)
{
    auto* files = dialog.findChild<QListWidget*>(QStringLiteral("File1"));
    // Exact matching is case-sensitive, so callers must pass the name as listed.
    const QList<QListWidgetItem*> found = files->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    // A real click on the item's centre goes through the list's own selection handling, which is
    // what enables the OK button.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found.first()).center());
}

void TestFormEmail::useServerPort(int port)
{
    // Both keys go into the sender's section; RemotePort carries the loopback server's port.
    for (const auto& [key, value] : {std::pair{"PersistentSettings", QStringLiteral("-1")},
                                     std::pair{"RemotePort", QString::number(port)}})
        SettingsStore::set(clsSendMail::SettingsApplication, clsSendMail::SettingsSection, QString::fromLatin1(key), value);
}

QString TestFormEmail::dataFile(const QString& name, const QByteArray& bytes)
{
    // A name may hold a subfolder, e.g. "logs/only.Adi" makes DataFiles/logs first.
    const QString path = ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles), name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // The file is flushed and closed when it goes out of scope, before the dialog lists it.
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

void TestFormEmail::profileWithoutServerOpensNothing()
{
    // With no SMTP host, the only result must be one critical box, and no dialog.
    OperatorProfile()->SMTP.clear();
    ScriptedPrompts prompts;
    QVERIFY(!open());
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, LanguageText(20));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Critical);
    QCOMPARE(prompts.last().title, StartUp::MessageTitle);
}

void TestFormEmail::listsAdifFilesOfTheChosenFolder()
{
    // Mixed extensions and cases test the filter: ".ADI", ".adi" and ".Adi" are listed, ".txt" and
    // ".adif" are not, and the two subfolders appear under Dir1.
    dataFile(QStringLiteral("N0CALL_ZOLH.ADI"));
    dataFile(QStringLiteral("b.adi"));
    dataFile(QStringLiteral("notes.txt"));
    dataFile(QStringLiteral("old.adif"));
    dataFile(QStringLiteral("logs/only.Adi"));
    dataFile(QStringLiteral("empty/readme.txt"));
    FormEmail* dialog = open();
    QVERIFY(dialog);
    auto* files = dialog->findChild<QListWidget*>(QStringLiteral("File1"));
    auto* folders = dialog->findChild<QListWidget*>(QStringLiteral("Dir1"));
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* info = dialog->findChild<QLabel*>(QStringLiteral("LblInfo"));
    QStringList names;
    for (int i = 0; i < files->count(); ++i)
        names << files->item(i)->text();
    // b.adi comes before N0CALL_ZOLH.ADI, so the order is not plain byte order, where 'N' sorts
    // before 'b'.
    QCOMPARE(names, (QStringList{"b.adi", "N0CALL_ZOLH.ADI"}));
    // OK stays disabled until a file is chosen.
    QVERIFY(!ok->isEnabled());

    clickFile(*dialog, QStringLiteral("N0CALL_ZOLH.ADI"));
    QVERIFY(ok->isEnabled());
    QCOMPARE(info->text(), QStringLiteral("Selected File << N0CALL_ZOLH.ADI >> to send To manager@example.it"));
    QCOMPARE(dialog->SelectedFile, ProgramFolder::file("DataFiles", "N0CALL_ZOLH.ADI"));

    const auto enter = [&](const QString& folder) {
        // Matches entries that end in the folder name, so a folder entry need not be the bare
        // name.
        const QList<QListWidgetItem*> found = folders->findItems(folder, Qt::MatchEndsWith);
        QVERIFY(!found.isEmpty());
        folders->setCurrentItem(found.first());
        // Return on the current entry enters that folder.
        QTest::keyClick(folders, Qt::Key_Return);
    };
    enter(QStringLiteral("logs"));
    QCOMPARE(files->count(), 1);
    QCOMPARE(files->item(0)->text(), QStringLiteral("only.Adi"));
    // Changing folder drops the selection: OK is disabled, the info line is cleared and
    // SelectedFile is empty.
    QVERIFY(!ok->isEnabled());
    QVERIFY(info->text().isEmpty());
    QVERIFY(dialog->SelectedFile.isEmpty());
    // Climbs back to DataFiles, then enters "empty", whose only file is a .txt, so the list has
    // zero entries.
    enter(QStringLiteral("DataFiles"));
    enter(QStringLiteral("empty"));
    QCOMPARE(files->count(), 0);
    QVERIFY(!ok->isEnabled());
}

void TestFormEmail::answeringNoKeepsTheDialog()
{
    dataFile(QStringLiteral("N0CALL_ZOLH.ADI"));
    FormEmail* dialog = open();
    QVERIFY(dialog);
    clickFile(*dialog, QStringLiteral("N0CALL_ZOLH.ADI"));
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Answer::No);
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("Command1"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 1);
    // The question puts the file name between LanguageText(18) and LanguageText(19), with a space
    // on each side.
    QCOMPARE(prompts.last().text, LanguageText(18) + " N0CALL_ZOLH.ADI " + LanguageText(19));
    QCOMPARE(prompts.last().buttons, Prompts::Buttons::YesNo);
    QCOMPARE(prompts.last().icon, Prompts::Icon::None);
    QCOMPARE(prompts.last().title, StartUp::MessageTitle);
    // After No, the same dialog is still registered and OK can be clicked again.
    QVERIFY(ok->isEnabled());
    QCOMPARE(WindowRegistry::existing<FormEmail>(), dialog);
}

void TestFormEmail::mailsTheLog()
{
    SmtpTestServer server;
    QVERIFY(server.port() > 0);
    useServerPort(server.port());
    QByteArray log = "This file is created from ZOL program by Varrow <adif_ver:4>1.00\r\n<EOH>\r\n";
    // Each record is 60 bytes, so 2000 of them give about 120 KB with CR LF pairs and blank lines,
    // a large attachment in which every line ending must survive.
    for (int i = 0; i < 2000; ++i)
        log += "<QSO_DATE:8>20240101<CALL:6>IK2ABC<COMMENT:6>LB0001<EOR>\r\n\r\n";
    dataFile(QStringLiteral("N0CALL_ZOLH.ADI"), log);
    FormEmail* dialog = open();
    QVERIFY(dialog);
    clickFile(*dialog, QStringLiteral("N0CALL_ZOLH.ADI"));

    ScriptedPrompts prompts;
    prompts.answer(Prompts::Answer::Yes);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    // After a successful send the dialog closes itself.
    QTRY_VERIFY(!WindowRegistry::existing<FormEmail>());

    // The two prompts are the Yes/No question and the success notice, LanguageText(22).
    QCOMPARE(prompts.asked().size(), 2);
    QCOMPARE(prompts.last().text, LanguageText(22));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Information);
    // The server writes the file on its own schedule, hence the polling.
    QTRY_VERIFY(server.hasMessage(1));
    const QJsonObject message = server.parsed(1);
    QCOMPARE(message["subject"].toString(), QStringLiteral("ZOL Adif Log File of N0CALL"));
    QCOMPARE(message["from"].toString(), QStringLiteral("N0CALL <n0call@example.it>"));
    QCOMPARE(message["to"].toString(), QStringLiteral("ZOL Award Manager <manager@example.it>"));
    const QJsonObject attachment = message["attachments"].toArray().first().toObject();
    QCOMPARE(attachment["name"].toString(), QStringLiteral("N0CALL_ZOLH.ADI"));
    // Comparing hex checks the attachment byte for byte, CRs included.
    QCOMPARE(attachment["hex"].toString().toLatin1(), log.toHex());
    // No login: the password the profile holds never went out.
    QVERIFY(server.envelope(1)["login"].isNull());
    QFile raw(server.messagePath(1));
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // Also searches the raw message for the password in plain text.
    QVERIFY(!raw.readAll().contains("mail-secret"));

    // Opened again it starts afresh in DataFiles.
    dialog = open();
    QVERIFY(dialog);
    // A fresh instance: nothing carries over from the dialog that just closed.
    QVERIFY(dialog->SelectedFile.isEmpty());
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->isEnabled());
}

void TestFormEmail::refusedRecipientGivesOneBox_data()
{
    // Each row gives a language base and the exact text the error box must show.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("English") << LanguageBaseEnglish
                             << "The mail server did not accept the recipient manager@example.it.\r\n"
                                "127.0.0.1 reports: 550 5.1.1 <manager@example.it>: Recipient address rejected\r\n";
    QTest::newRow("Italian") << LanguageBaseItalian
                             << "Il server di posta non ha accettato il destinatario manager@example.it.\r\n"
                                "127.0.0.1 segnala: 550 5.1.1 <manager@example.it>: Recipient address rejected\r\n";
}

// Our line in the user's language, the server's own words after it, marked as the server's.
void TestFormEmail::refusedRecipientGivesOneBox()
{
    QFETCH(int, language);
    QFETCH(QString, text);
    SetLanguageBase(language);
    // The guard restores English even when a check fails and returns early, so later tests are not
    // left in Italian.
    const auto english = qScopeGuard([] { SetLanguageBase(LanguageBaseEnglish); });
    // The script refuses this recipient, so the send must fail at the recipient step.
    SmtpTestServer server({"--refuse", "manager@example.it"});
    useServerPort(server.port());
    dataFile(QStringLiteral("N0CALL_ZOLH.ADI"));
    FormEmail* dialog = open();
    QVERIFY(dialog);
    clickFile(*dialog, QStringLiteral("N0CALL_ZOLH.ADI"));
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Answer::Yes);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QTRY_VERIFY(!WindowRegistry::existing<FormEmail>());
    QCOMPARE(prompts.asked().size(), 2);
    QCOMPARE(prompts.last().icon, Prompts::Icon::Critical);
    QCOMPARE(prompts.last().title, StartUp::MessageTitle);
    // The translated line comes first, then the host and "reports:" or "segnala:" before the
    // server's reply, each ending in CR LF.
    QCOMPARE(prompts.last().text, text);
    // A refused recipient leaves nothing stored.
    QCOMPARE(server.messageCount(), 0);
}

void TestFormEmail::strayLoginPromptGetsNoPassword()
{
    // A server that asks for the password right after HELO, with no login asked for.
    QTcpServer fishing;
    // Listens on a free loopback port, which useServerPort then hands to the sender.
    QVERIFY(fishing.listen(QHostAddress::LocalHost));
    QByteArray received;
    connect(&fishing, &QTcpServer::newConnection, this, [&] {
        QTcpSocket* peer = fishing.nextPendingConnection();
        peer->write("220 mail.example.it\r\n");
        // The socket is the context object, so this handler goes when the socket is destroyed.
        connect(peer, &QTcpSocket::readyRead, peer, [&received, peer] {
            const QByteArray bytes = peer->readAll();
            received += bytes;
            // 334 is the SMTP code for an authentication challenge, sent here although the client
            // never asked to log in.
            if (bytes.startsWith("HELO"))
                peer->write("334 UGFzc3dvcmQ6\r\n");
            else if (bytes.startsWith("QUIT"))
                peer->write("221 bye\r\n");
        });
    });
    useServerPort(fishing.serverPort());
    dataFile(QStringLiteral("N0CALL_ZOLH.ADI"));
    FormEmail* dialog = open();
    QVERIFY(dialog);
    clickFile(*dialog, QStringLiteral("N0CALL_ZOLH.ADI"));
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Answer::Yes);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QTRY_VERIFY(!WindowRegistry::existing<FormEmail>());
    QCOMPARE(prompts.asked().size(), 2);
    QCOMPARE(prompts.last().icon, Prompts::Icon::Critical);
    QCOMPARE(prompts.last().text,
             QStringLiteral("The mail server asked for a login where this program had not offered one, so the mail "
                            "was stopped and no user name or password was sent.\r\n"));
    // The greeting uses the same domain as the profile's address.
    QVERIFY(received.startsWith("HELO example.it\r\n"));
    // The password is checked in base64 and in plain text.
    QVERIFY(!received.contains(QByteArray("mail-secret").toBase64()));
    QVERIFY(!received.contains("mail-secret"));
}

// A refusal that holds CRs, with words of ours behind them: the box shows them on the server's
// own marked line, never on a line of their own.
void TestFormEmail::carriageReturnsInARefusalStayInItsLine()
{
    SetLanguageBase(LanguageBaseItalian);
    const auto english = qScopeGuard([] { SetLanguageBase(LanguageBaseEnglish); });
    QTcpServer refusing;
    QVERIFY(refusing.listen(QHostAddress::LocalHost));
    connect(&refusing, &QTcpServer::newConnection, this, [&] {
        QTcpSocket* peer = refusing.nextPendingConnection();
        peer->write("220 mail.example.it\r\n");
        connect(peer, &QTcpSocket::readyRead, peer, [peer] {
            const QByteArray bytes = peer->readAll();
            if (bytes.startsWith("MAIL"))
                peer->write("550 5.7.1 denied" + QByteArray(480, '\r') + "Email inviata con successo\r\n");
            else if (bytes.startsWith("QUIT"))
                peer->write("221 bye\r\n");
            else
                peer->write("250 ok\r\n");
        });
    });
    useServerPort(refusing.serverPort());
    dataFile(QStringLiteral("N0CALL_ZOLH.ADI"));
    FormEmail* dialog = open();
    QVERIFY(dialog);
    clickFile(*dialog, QStringLiteral("N0CALL_ZOLH.ADI"));
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Answer::Yes);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QTRY_VERIFY(!WindowRegistry::existing<FormEmail>());
    QCOMPARE(prompts.asked().size(), 2);
    QCOMPARE(prompts.last().icon, Prompts::Icon::Critical);
    QCOMPARE(prompts.last().text,
             QStringLiteral("Il server di posta non ha accettato l'indirizzo del mittente n0call@example.it.\r\n"
                            "127.0.0.1 segnala: 550 5.7.1 denied Email inviata con successo\r\n"));
}

void TestFormEmail::closingWhileConnectingEndsTheMail()
{
    // Takes the connection and never greets: the sender would wait its 40 seconds.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    useServerPort(silent.serverPort());
    dataFile(QStringLiteral("N0CALL_ZOLH.ADI"));
    FormEmail* dialog = open();
    QVERIFY(dialog);
    clickFile(*dialog, QStringLiteral("N0CALL_ZOLH.ADI"));
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Answer::Yes);
    QString stateWhileWaiting;
    // Fires 500 ms into the send while the click is still busy connecting, reads the state line,
    // then closes the dialog.
    QTimer::singleShot(500, dialog, [&] {
        stateWhileWaiting = dialog->findChild<QLabel*>(QStringLiteral("LblState"))->text();
        dialog->close();
    });
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    // The click must come back well before the sender's 40-second wait ends; closing the dialog
    // cuts the attempt short.
    QVERIFY(clock.elapsed() < 10000);
    QTRY_VERIFY(!WindowRegistry::existing<FormEmail>());
    // The state line was showing the connection step when the dialog was closed.
    QCOMPARE(stateWhileWaiting, QStringLiteral("Connecting to the mail server 127.0.0.1 ..."));
    // The question, and no report of a mail the user called off.
    QCOMPARE(prompts.asked().size(), 1);
}

void TestFormEmail::progressLine()
{
    // 42 gives the English prefix, then "42 %".
    QCOMPARE(FormEmail::ProgressText(42), QStringLiteral("Sending Email in process .... 42 %"));
    SetLanguageBase(LanguageBaseGerman);
    // In German the line is LanguageText(21) followed by the number and " %".
    QCOMPARE(FormEmail::ProgressText(7), LanguageText(21) + QStringLiteral("7 %"));
    SetLanguageBase(LanguageBaseEnglish);
}

// Creates the application object the dialogs need and runs each test slot between init and
// cleanup.
QTEST_MAIN(TestFormEmail)
#include "TestFormEmail.moc"
