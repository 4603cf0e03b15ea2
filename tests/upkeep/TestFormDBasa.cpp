/*
 * Tests the database upkeep dialog and the reference download layer behind it. Most dialog tests
 * choose a radio option, sometimes a folder, press OK, then check the prompts raised and the state
 * of the log and reference databases. A local Python HTTP server, started once, serves whatever
 * archive an update case places in a temporary folder. Other cases start their own short-lived
 * servers that stall, drip, never finish their headers or refuse. Before each test that uses a
 * database, `init` builds fresh program databases holding three references and one log row, and
 * clears the remembered backup folder and the scripted prompts, so the tests do not depend on
 * their order.
 */
#include "AppState.h"
#include "DatabaseConnections.h"
#include "FormDBasa.h"
#include "FormQslBuffer.h"
#include "FormRules.h"
#include "FormSwl.h"
#include "LanguageText.h"
#include "ProgramFolder.h"
#include "RecordSet.h"
#include "ReferenceUpdate.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "ShippedSchema.h"
#include "SmallDisk.h"
#include "StartUp.h"
#include "WindowOpeners.h"
#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QLabel>
#include <QSpontaneKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Resolves a name inside the program's DataFiles folder, where the live databases sit, so tests
// can check what an upkeep step left or removed there.
QString dataFile(const QString& name)
{
    return ProgramFolder::file("DataFiles", name);
}

// On the option's label, where a user clicks.
void choose(QRadioButton* option)
{
    // The click lands ten pixels from the left edge, half way down, so it stays on the indicator
    // and caption however wide the layout stretches the button. A failed QVERIFY here returns only
    // from this helper: the caller carries on, but QTest still records the failure.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(10, option->height() / 2));
    QVERIFY(option->isChecked());
}

// Returns -1 when the connection is closed or the query gives no result set, so a comparison with
// an expected count fails instead of crashing. The table name is spliced into the SQL as given, so
// callers pass only fixed names.
qint64 rowsOf(Database& db, const QString& table)
{
    if (!db.isOpen())
        return -1;
    const auto rs = db.query("SELECT COUNT(*) FROM " + table);
    return rs ? rs->value(0).toLongLong() : -1;
}

// Opens the database at path and inserts count rows with ids padded to four digits, so i = 3 gives
// "LB0003". It returns false at the first failed open or insert, leaving any rows already inserted
// in place.
bool addReferences(const QString& path, int count)
{
    Database db;
    if (!db.open(path, DatabasePassword()))
        return false;
    // Numbering starts at 1, so the first reference, LB0001, is the id that the log row inserted
    // by init points at.
    for (int i = 1; i <= count; ++i)
        if (!db.execute("INSERT INTO tabellaabbazie (id_zol, nome) VALUES (?, 'Abbazia')",
                        {QString("LB%1").arg(i, 4, 10, QChar('0'))}))
            return false;
    return true;
}

// A server started by the test, stopped by its own process when the test ends.
struct Server {
    // Owned by the struct, so the server process is killed no later than the Server that started
    // it is destroyed.
    QProcess process;
    // Stays 0 until a port is announced; start treats 0 as failure.
    int port = 0;
    // Runs python3 with the given arguments, then reads its standard output until a "port N"
    // announcement appears or about ten seconds pass. Returns false if the process does not start
    // within five seconds or announces no port, logging what both output streams said.
    bool start(const QStringList& arguments)
    {
        process.start("/usr/bin/python3", arguments);
        if (!process.waitForStarted(5000))
            return false;
        // The number may arrive in pieces: wait for what follows it.
        const QRegularExpression announced("port (\\d+)\\D");
        QByteArray out;
        QRegularExpressionMatch m;
        QElapsedTimer waited;
        waited.start();
        // Each pass waits at most 200 ms for output and appends it, and the pattern is tried again
        // on everything gathered so far.
        while (!(m = announced.match(QString::fromLatin1(out))).hasMatch() && waited.elapsed() < 10000) {
            process.waitForReadyRead(200);
            out += process.readAllStandardOutput();
        }
        port = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (port == 0)
            qWarning("server did not start: %s %s", out.constData(), process.readAllStandardError().constData());
        return port > 0;
    }
    // Kills a server that is still running and waits up to five seconds for it to end, so a server
    // local to one test is gone before the next test starts.
    ~Server()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

// Prompts that also look at the windows whenever a message shows.
class WatchingPrompts : public ScriptedPrompts {
public:
    // Runs before each message is handed to the scripted answers, while every window is still as
    // it was when the message was raised. Empty means no watch.
    std::function<void()> onMessage;

protected:
    // Only adds the watch hook; the answer, and how the message is recorded, come unchanged from
    // ScriptedPrompts.
    Answer showMessage(const QString& text, Icon icon, Buttons buttons, const QString& title,
                       Answer defaultButton) override
    {
        if (onMessage)
            onMessage();
        return ScriptedPrompts::showMessage(text, icon, buttons, title, defaultButton);
    }
};

} // namespace

// QTest runs the slots in declaration order, calls init before each one, and runs every slot with
// a _data partner once per data row.
class TestFormDBasa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void opening();
    void compaction();
    void listenerLogReadsAgain();
    void backupFolderProposals();
    void backup();
    void restore();
    void updateOffline();
    void update_data();
    void update();
    void slowServer();
    void drippingDownloadShowsProgressAndCancels_data();
    void drippingDownloadShowsProgressAndCancels();
    void headerThatNeverEnds_data();
    void headerThatNeverEnds();
    void refusalSaysTheStatusCode_data();
    void refusalSaysTheStatusCode();
    void readOnlyDataFiles();
    void updateOnAFullDisk_data();
    void updateOnAFullDisk();
    void updateUrls_data();
    void updateUrls();

private:
    // Opens the dialog, chooses an option (and a folder), presses OK.
    void run(const QString& option, const QString& folder = QString());
    QString zipOf(const QString& name, const QMap<QString, QString>& entries);

    // Holds a WatchingPrompts from initTestCase on, which update relies on when it casts it back.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    // Folder the shared server serves; update and slowServer write abbeys.zip into it.
    QTemporaryDir m_served;
    // Scratch folder for built databases and archives, shared by all tests, so files in it are
    // removed or overwritten before reuse.
    QTemporaryDir m_work;
    // Declared after both folders, so it is destroyed first: the server stops before its served
    // folder is deleted.
    Server m_server;
};

// The order matters. The host setting needs the port the server announced, and the probe is forced
// to report a LAN so update attempts go ahead against the local server instead of stopping at the
// offline message.
void TestFormDBasa::initTestCase()
{
    // As the program does: the layers' own texts follow the language.
    SetLanguageBase(LanguageBaseEnglish);
    // As at the program's start: it names the windows the dialog closes.
    RegisterWindowOpeners();
    m_prompts = std::make_unique<WatchingPrompts>();
    // Port 0 lets the system choose a free port, and -u keeps Python's output unbuffered, so the
    // announcement reaches the pipe at once instead of staying in a buffer.
    QVERIFY(m_server.start({"-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", m_served.path()}));
    SettingsStore::set("Kestrelog", "Settings", "UpdateServerHost", QString("127.0.0.1:%1").arg(m_server.port));
    ReferenceUpdate::setConnectionProbe([] { return ReferenceUpdate::Connection::Lan; });
}

// The baseline set here (three references, one log row with id LB0001, no remembered backup
// folder) is what the later counts of 3 and 1 compare against.
void TestFormDBasa::init()
{
    // Those two use no database; a fresh pair costs a key derivation per file.
    const QLatin1String name(QTest::currentTestFunction());
    if (name == QLatin1String("updateUrls") || name == QLatin1String("slowServer"))
        return;
    // A failure here returns from init, and QTest then skips the test function for that run.
    QVERIFY(freshProgramDatabases());
    QVERIFY(addReferences(ReferencesDatabasePath(), 3));
    QVERIFY(LogsConnection().execute("INSERT INTO tabellaqsohunter (callsign, dataqso, id_zol) "
                                     "VALUES ('IK2ABC', '2024-05-12 09:30:00', 'LB0001')"));
    AppState::BackupFolder().clear();
    m_prompts->clear();
}

// Closes both shared connections, then fails the run if the prompts counted any message as
// unexpected across all the tests.
void TestFormDBasa::cleanupTestCase()
{
    LogsConnection().close();
    ReferencesConnection().close();
    QCOMPARE(m_prompts->unexpectedCount(), 0);
}

// The dialog lives only for this call. When a folder is given, the folder tree must already be
// visible for the chosen option; it is pointed at the folder through its file-system model, and
// the dialog must report the same path. After OK, the dialog must have hidden itself with OK
// disabled.
void TestFormDBasa::run(const QString& option, const QString& folder)
{
    FormDBasa dialog;
    dialog.show();
    auto* choice = dialog.findChild<QRadioButton*>(option);
    QVERIFY(choice);
    choose(choice);
    if (!folder.isEmpty()) {
        auto* view = dialog.findChild<QTreeView*>("Dir1");
        QVERIFY(view->isVisible());
        // The view's model is taken to be a QFileSystemModel, whose index(path) addresses the
        // folder by its full path.
        view->setCurrentIndex(qobject_cast<QFileSystemModel*>(view->model())->index(folder));
        QCOMPARE(dialog.currentFolder(), folder);
    }
    auto* ok = dialog.findChild<QPushButton*>("Command1");
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!ok->isEnabled());
}

// Copies each source file into a fresh temporary folder under its entry name and runs zip there,
// so the archive holds bare names. For example, {"ABBEYS.MDB": x} gives one entry called
// ABBEYS.MDB. Returns an empty string if a copy fails, zip fails, or zip does not finish within
// ten seconds.
QString TestFormDBasa::zipOf(const QString& name, const QMap<QString, QString>& entries)
{
    // Each entry is a file copied under its name, then packed by the zip tool.
    QTemporaryDir source;
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (!QFile::copy(it.value(), source.filePath(it.key())))
            return {};
    const QString archive = m_work.filePath(name);
    // zip adds to an existing archive, so the file left by an earlier test is removed first.
    QFile::remove(archive);
    QProcess zip;
    zip.setWorkingDirectory(source.path());
    zip.start("zip", QStringList{"-q", archive} + entries.keys());
    return zip.waitForFinished(10000) && zip.exitCode() == 0 ? archive : QString();
}

// Shows two windows before constructing the dialog, to check that constructing it leaves each one
// either destroyed or hidden.
void TestFormDBasa::opening()
{
    WindowRegistry::show<FormRules>();
    WindowRegistry::show<FormQslBuffer>();
    QVERIFY(WindowRegistry::existing<FormQslBuffer>()->isVisible());
    FormDBasa dialog;
    QVERIFY(!WindowRegistry::existing<FormRules>() || !WindowRegistry::existing<FormRules>()->isVisible());
    QVERIFY(!WindowRegistry::existing<FormQslBuffer>() || !WindowRegistry::existing<FormQslBuffer>()->isVisible());
    // Three is the reference count init stored; the label shows text 24 followed by that number.
    QCOMPARE(dialog.ReferenceCountAtOpen, 3);
    QCOMPARE(dialog.findChild<QLabel*>("LabelConn")->text(), LanguageText(24) + "3");
    QCOMPARE(dialog.windowTitle(), QString("DataBase Options"));
    const QStringList names{"Optcompatta", "Optbackup", "Optrestore", "OptUpdateAbbey"};
    // The four option captions are texts 43 to 46, in the order of names.
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(dialog.findChild<QRadioButton*>(names[i])->text(), LanguageText(43 + i));
    QVERIFY(dialog.findChild<QRadioButton*>("Optcompatta")->isChecked());
    // A closed references connection is opened again by the count.
    ReferencesConnection().close();
    FormDBasa again;
    QCOMPARE(again.ReferenceCountAtOpen, 3);
    QVERIFY(ReferencesConnection().isOpen());
}

// Compaction must end with one information message, text 31, under the start-up message title. The
// single log row must survive, and no zoldb2.mdb may be left in DataFiles.
void TestFormDBasa::compaction()
{
    run("Optcompatta");
    QCOMPARE(m_prompts->askedTexts(), QStringList{LanguageText(31)});
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Information);
    QCOMPARE(m_prompts->last().title, StartUp::MessageTitle);
    QCOMPARE(rowsOf(LogsConnection(), "tabellaqsohunter"), 1);
    QVERIFY(!QFileInfo::exists(dataFile("zoldb2.mdb")));
}

// The listener's log stays open across the upkeep and shows its rows over the reopened connection.
void TestFormDBasa::listenerLogReadsAgain()
{
    // The guard deletes the log window even when a check below fails, so it does not stay open
    // into later tests.
    FormSwl& log = WindowRegistry::show<FormSwl>();
    const auto closeLog = qScopeGuard([] { delete WindowRegistry::existing<FormSwl>(); });
    // Waits, up to QTRY's default timeout, until the window has its record set, so the upkeep runs
    // against a log that is actually open.
    QTRY_VERIFY(log.RSSWL);
    run("Optcompatta");
    QVERIFY(log.isVisible());
    QVERIFY(log.RSSWL && log.RSSWL->isOpen());
    QCOMPARE(log.RSSWL->recordCount(), qint64(1));
}

// The default backup folder lies under the real home folder, so it is removed before every case
// and after the last one. Each row gives the remembered folder, whether a ZOLDB.MDB file exists in
// the default folder, and the folder the dialog must propose. A remembered folder that no longer
// exists falls back to the root folder, the same as an empty one with no backup present.
void TestFormDBasa::backupFolderProposals()
{
    const QString zolbackup = FormDBasa::defaultBackupFolder();
    QVERIFY(zolbackup.startsWith(QDir::homePath()));
    struct Case {
        QString remembered;
        bool backupThere;
        QString proposed;
    };
    QTemporaryDir kept;
    const QList<Case> cases{{"", false, FormDBasa::rootFolder()},
                            {"", true, zolbackup},
                            {kept.path(), false, kept.path()},
                            {kept.filePath("gone"), false, FormDBasa::rootFolder()}};
    for (const Case& c : cases) {
        QDir(zolbackup).removeRecursively();
        if (c.backupThere) {
            QDir().mkpath(zolbackup);
            QFile file(QDir(zolbackup).filePath("ZOLDB.MDB"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        AppState::BackupFolder() = c.remembered;
        FormDBasa dialog;
        dialog.show();
        // The folder tree stays hidden until the backup option is chosen, and hides again when the
        // update option is chosen.
        QVERIFY(!dialog.findChild<QTreeView*>("Dir1")->isVisible());
        choose(dialog.findChild<QRadioButton*>("Optbackup"));
        // The dialog reports the cleaned path, while the remembered setting keeps the proposal
        // exactly as given.
        QCOMPARE(dialog.currentFolder(), QDir::cleanPath(c.proposed));
        QCOMPARE(AppState::BackupFolder(), c.proposed);
        QVERIFY(dialog.findChild<QTreeView*>("Dir1")->isVisible());
        choose(dialog.findChild<QRadioButton*>("OptUpdateAbbey"));
        QVERIFY(!dialog.findChild<QTreeView*>("Dir1")->isVisible());
    }
    QDir(zolbackup).removeRecursively();
}

// First pass: answering No to the question (text 44, a carriage return, then the folder; Yes/No
// buttons; No by default) still remembers the folder but writes no copy, and the log stays open.
// Second pass: answering Yes ends with text 32, and the copy opens with the program password and
// holds the same single row as the live log.
void TestFormDBasa::backup()
{
    QTemporaryDir folder;
    m_prompts->answer(Prompts::Answer::No);
    run("Optbackup", folder.path());
    QCOMPARE(m_prompts->askedTexts(), QStringList{LanguageText(44) + "\r" + folder.path()});
    QCOMPARE(m_prompts->last().buttons, Prompts::Buttons::YesNo);
    QCOMPARE(m_prompts->last().defaultButton, Prompts::Answer::No);
    QCOMPARE(AppState::BackupFolder(), folder.path());
    QVERIFY(!QFileInfo::exists(QDir(folder.path()).filePath("zoldb.mdb")));
    QVERIFY(LogsConnection().isOpen());

    m_prompts->clear();
    m_prompts->answer(Prompts::Answer::Yes);
    run("Optbackup", folder.path());
    QCOMPARE(m_prompts->askedTexts().last(), LanguageText(32));
    Database copy;
    QVERIFY(copy.open(QDir(folder.path()).filePath("zoldb.mdb"), DatabasePassword()));
    QCOMPARE(rowsOf(copy, "tabellaqsohunter"), 1);
    QCOMPARE(rowsOf(LogsConnection(), "tabellaqsohunter"), 1);
}

// An empty folder gives one critical message starting with text 35 and leaves the log at one row.
// A ZOLDB.MDB built from the shipped schema with four rows is then restored: the message is text
// 34, the folder is remembered, and the live log holds exactly those four rows, with its original
// row gone.
void TestFormDBasa::restore()
{
    QTemporaryDir folder;
    // Nothing to restore there: the failure message, the log untouched.
    run("Optrestore", folder.path());
    QCOMPARE(m_prompts->askedTexts().size(), 1);
    QVERIFY(m_prompts->last().text.startsWith(LanguageText(35)));
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Critical);
    QCOMPARE(rowsOf(LogsConnection(), "tabellaqsohunter"), 1);

    const QString saved = QDir(folder.path()).filePath("ZOLDB.MDB");
    QVERIFY(makeDatabase(saved, "zoldb.sql"));
    {
        Database db;
        QVERIFY(db.open(saved, DatabasePassword()));
        for (int i = 0; i < 4; ++i)
            QVERIFY(db.execute("INSERT INTO tabellaqsohunter (callsign, dataqso, id_zol) VALUES ('IK1X', '2024-01-01', 'LB0002')"));
    }
    m_prompts->clear();
    run("Optrestore", folder.path());
    QCOMPARE(m_prompts->askedTexts(), QStringList{LanguageText(34)});
    QCOMPARE(AppState::BackupFolder(), folder.path());
    QCOMPARE(rowsOf(LogsConnection(), "tabellaqsohunter"), 4);
    QVERIFY(QFileInfo::exists(dataFile("zoldb.mdb")));
}

// The probe is switched back before the checks, so a failing check, which returns at once, cannot
// leave later tests offline. Offline, the update gives one exclamation message, text 27, under the
// program name, and the three references stay.
void TestFormDBasa::updateOffline()
{
    ReferenceUpdate::setConnectionProbe([] { return ReferenceUpdate::Connection::None; });
    run("OptUpdateAbbey");
    ReferenceUpdate::setConnectionProbe([] { return ReferenceUpdate::Connection::Lan; });
    QCOMPARE(m_prompts->askedTexts(), QStringList{LanguageText(27)});
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    QCOMPARE(m_prompts->last().title, Prompts::ProgramName);
    QCOMPARE(rowsOf(ReferencesConnection(), "tabellaabbazie"), 3);
}

// In message, "23", "24 " and "25 " stand for those texts. So "23\r24 5\r25 2" expects text 23, a
// carriage return, text 24 followed by 5, a carriage return, then text 25 followed by 2. A "|"
// splits a text number from part of the reason: "26|abbeys.mdb" expects one message starting with
// text 26 and a carriage return and containing "abbeys.mdb".
void TestFormDBasa::update_data()
{
    QTest::addColumn<QString>("served");     // what the archive holds
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("references");     // afterwards
    QTest::newRow("a good archive") << "good" << "23\r24 5\r25 2" << 5;
    QTest::newRow("upper-case name") << "upper" << "23\r24 5\r25 2" << 5;
    // A failure's text is followed by its reason, of which a part is given after a "|".
    QTest::newRow("not found") << "404" << "28|File not found" << 3;
    QTest::newRow("no abbeys.mdb") << "none" << "26|abbeys.mdb" << 3;
    QTest::newRow("a database that does not open") << "garbage" << "26|does not open" << 3;
    QTest::newRow("not a zip") << "text" << "26|is not a Zip file" << 3;
    QTest::newRow("zip bomb") << "bomb" << "26|is larger than the limit" << 3;
}

// Every row builds a new abbeys.mdb with five references, a 4096-byte file of 'x', and a log
// database used as a decoy. The served archive is assembled from these according to the row.
void TestFormDBasa::update()
{
    QFETCH(QString, served);
    QFETCH(QString, message);
    QFETCH(int, references);
    const QString newReferences = m_work.filePath("abbeys.mdb");
    QVERIFY(makeDatabase(newReferences, "abbeys.sql"));
    QVERIFY(addReferences(newReferences, 5));
    const QString garbage = m_work.filePath("garbage.mdb");
    {
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    // A log database in the archive must never reach DataFiles.
    const QString decoy = m_work.filePath("decoy.mdb");
    QVERIFY(makeDatabase(decoy, "zoldb.sql"));

    QString archive;
    if (served == "good")
        archive = zipOf("a.zip", {{"abbeys.mdb", newReferences}, {"zoldb.mdb", decoy}});
    else if (served == "upper")
        archive = zipOf("a.zip", {{"ABBEYS.MDB", newReferences}});
    else if (served == "none")
        archive = zipOf("a.zip", {{"other.mdb", newReferences}});
    else if (served == "garbage")
        archive = zipOf("a.zip", {{"abbeys.mdb", garbage}});
    else if (served == "text")
        archive = garbage;
    else if (served == "bomb") {
        const QString zeros = m_work.filePath("zeros.mdb");
        QFile file(zeros);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 40 << 20 is 41,943,040 bytes of zeros. They compress to a small archive, so only the
        // unpacked size can trip the limit.
        QVERIFY(file.resize(40 << 20));
        file.close();
        archive = zipOf("a.zip", {{"abbeys.mdb", zeros}});
    }
    // This is a path in the served folder, named as the file the update asks the server for.
    const QString url = QDir(m_served.path()).filePath("abbeys.zip");
    // QFile::copy does not overwrite, so an earlier row's archive is removed first; for "404" the
    // removal alone makes the file missing.
    QFile::remove(url);
    if (!archive.isEmpty())
        QVERIFY(QFile::copy(archive, url));

    // The download's Cancel is done with before any result shows: never left in sight behind it.
    bool cancelInSight = false;
    auto& watching = static_cast<WatchingPrompts&>(*m_prompts);
    // Records whether any top-level window still shows a visible CommandCancel at the moment any
    // message appears.
    watching.onMessage = [&cancelInSight] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* cancel = window->findChild<QPushButton*>("CommandCancel"); cancel && cancel->isVisible())
                cancelInSight = true;
    };
    // The hook captures a local variable by reference, so it is cleared on every exit; otherwise
    // later messages would write to a variable that no longer exists.
    const auto stopWatching = qScopeGuard([&watching] { watching.onMessage = {}; });
    run("OptUpdateAbbey");
    QVERIFY(!cancelInSight);
    QString expected = message;
    expected.replace("23", LanguageText(23)).replace("24 ", LanguageText(24)).replace("25 ", LanguageText(25));
    if (message.contains('|')) {
        const QStringList parts = message.split('|');
        const QStringList asked = m_prompts->askedTexts();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].startsWith(LanguageText(parts[0].toInt()) + "\r") && asked[0].contains(parts[1]),
                 qPrintable(asked[0]));
    } else {
        QCOMPARE(m_prompts->askedTexts(), QStringList{expected});
    }
    // Whatever the outcome, the references connection must be open again with the expected count,
    // the log must still hold its one row (so the decoy never replaced it), and DataFiles must
    // hold only the two databases: no archive, partial file or unpacked leftover.
    QVERIFY(ReferencesConnection().isOpen());
    QCOMPARE(rowsOf(ReferencesConnection(), "tabellaabbazie"), references);
    QCOMPARE(rowsOf(LogsConnection(), "tabellaqsohunter"), 1);
    QStringList left = QDir(ProgramFolder::file("DataFiles")).entryList(QDir::Files);
    QCOMPARE(left, (QStringList{"abbeys.mdb", "zoldb.mdb"}));
}

// The first server promises 100,000 bytes, sends two, then sleeps for 30 s. With a 400 ms stall
// limit and a 1500 ms total limit, the download must fail with a message and leave neither the
// target nor its .part file. The second half resets the limits to their defaults except for a
// 10-byte maximum, and serves 1000 bytes from the shared server.
void TestFormDBasa::slowServer()
{
    Server slow;
    QVERIFY(slow.start({"-u", "-c",
                        "import http.server, time\n"
                        "class Slow(http.server.BaseHTTPRequestHandler):\n"
                        "    def do_GET(self):\n"
                        "        self.send_response(200)\n"
                        "        self.send_header('Content-Length', '100000')\n"
                        "        self.end_headers()\n"
                        "        self.wfile.write(b'PK')\n"
                        "        self.wfile.flush()\n"
                        "        time.sleep(30)\n"
                        "server = http.server.HTTPServer(('127.0.0.1', 0), Slow)\n"
                        "print('port', server.server_address[1], flush=True)\n"
                        "server.handle_request()\n"}));
    const QString path = m_work.filePath("slow.zip");
    QString error;
    ReferenceUpdate::Limits limits;
    limits.stallMs = 400;
    limits.totalMs = 1500;
    QVERIFY(!ReferenceUpdate::downloadFile(ReferenceUpdate::updateUrl(QString("127.0.0.1:%1").arg(slow.port)), path,
                                           &error, limits));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(path + ".part"));

    // Too large is refused the same way.
    limits = {};
    limits.maxBytes = 10;
    QFile big(QDir(m_served.path()).filePath("abbeys.zip"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(1000, 'x'));
    big.close();
    QVERIFY(!ReferenceUpdate::downloadFile(ReferenceUpdate::updateUrl(QString("127.0.0.1:%1").arg(m_server.port)),
                                           path, &error, limits));
    QVERIFY(error.contains("larger"));
    QVERIFY(!QFileInfo::exists(path));
}

void TestFormDBasa::drippingDownloadShowsProgressAndCancels_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "button";
    QTest::newRow("closing the dialog") << "close";
    QTest::newRow("Esc") << "escape";
}

// One byte every 0.2 s of a stated 2,000: without a Cancel this holds the dialog for minutes.
void TestFormDBasa::drippingDownloadShowsProgressAndCancels()
{
    QFETCH(QString, how);
    // 2000 bytes at 0.2 s each take about 400 s. That is why the test bounds itself at 30 s.
    Server drip;
    QVERIFY(drip.start({"-u", "-c",
                        "import http.server, time\n"
                        "class Drip(http.server.BaseHTTPRequestHandler):\n"
                        "    def do_GET(self):\n"
                        "        self.send_response(200)\n"
                        "        self.send_header('Content-Length', '2000')\n"
                        "        self.end_headers()\n"
                        "        for i in range(2000):\n"
                        "            self.wfile.write(b'P')\n"
                        "            self.wfile.flush()\n"
                        "            time.sleep(0.2)\n"
                        "server = http.server.HTTPServer(('127.0.0.1', 0), Drip)\n"
                        "print('port', server.server_address[1], flush=True)\n"
                        "server.handle_request()\n"}));
    // The guard points the host back at the shared server even if a check fails.
    SettingsStore::set("Kestrelog", "Settings", "UpdateServerHost", QString("127.0.0.1:%1").arg(drip.port));
    const auto restoreHost = qScopeGuard([this] {
        SettingsStore::set("Kestrelog", "Settings", "UpdateServerHost", QString("127.0.0.1:%1").arg(m_server.port));
    });
    const QString references = ReferencesDatabasePath();
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The connection is closed before the file's bytes are read, and again at the end, so the
    // byte-for-byte comparison sees the file at rest.
    ReferencesConnection().close();
    const QByteArray before = bytesOf(references);
    QVERIFY(!before.isEmpty());

    FormDBasa dialog;
    dialog.show();
    choose(dialog.findChild<QRadioButton*>("OptUpdateAbbey"));
    auto* label = dialog.findChild<QLabel*>("LabelConn");
    QStringList progress;
    bool cancelShown = false;
    // Watches from inside the download's own event loop, as a user would look and click.
    QTimer watch;
    // The timer fires inside the event loop the download runs while the click on OK is still being
    // handled. It acts once, on the first label showing " KB of 2 KB", and stops itself, which is
    // why exactly one progress text is expected.
    connect(&watch, &QTimer::timeout, &dialog, [&] {
        if (!label->text().contains(" KB of 2 KB"))
            return;
        watch.stop();
        progress << label->text();
        auto* cancel = dialog.findChild<QPushButton*>("CommandCancel");
        cancelShown = cancel && cancel->isVisible() && cancel->isEnabled();
        if (how == "button" && cancel)
            QTest::mouseClick(cancel, Qt::LeftButton);
        else if (how == "close") {
            // As the window system asks: spontaneous.
            QCloseEvent close;
            QSpontaneKeyEvent::setSpontaneous(&close);
            // The close event is marked spontaneous and delivered directly, as if it came from the
            // window system and not from the program calling close().
            QCoreApplication::instance()->notify(&dialog, &close);
        }
        else
            QTest::keyClick(cancel ? static_cast<QWidget*>(cancel) : &dialog, Qt::Key_Escape);
    });
    watch.start(50);
    QElapsedTimer took;
    took.start();
    QTest::mouseClick(dialog.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QVERIFY2(took.elapsed() < 30000, qPrintable(QString::number(took.elapsed())));
    QVERIFY(cancelShown);
    QCOMPARE(progress.size(), 1);
    QVERIFY2(progress[0].startsWith(LanguageText(30) + " "), qPrintable(progress[0]));
    // A cancellation gives one message: text 28, a carriage return, then the dialog's translated
    // note that the reference database was left alone.
    QCOMPARE(m_prompts->askedTexts(),
             QStringList{LanguageText(28) + "\r"
                         + QCoreApplication::translate("FormDBasa", "The download was cancelled; the reference database was left as it is.")});
    QVERIFY(!dialog.isVisible());
    // The Cancel button must be gone from the dialog after the download, not merely hidden.
    QVERIFY(!dialog.findChild<QPushButton*>("CommandCancel"));
    QVERIFY(!QFileInfo::exists(dataFile("abbeys.zip")));
    QVERIFY(!QFileInfo::exists(dataFile("abbeys.zip.part")));
    ReferencesConnection().close();
    QCOMPARE(bytesOf(references), before);
}

void TestFormDBasa::headerThatNeverEnds_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("the time limit") << false;
    QTest::newRow("Cancel") << true;
}

// A server that sends header lines and never ends them: Qt says only "Operation canceled".
// The limit or a Cancel ends the download at once, while the server goes on sending.
void TestFormDBasa::headerThatNeverEnds()
{
    QFETCH(bool, cancel);
    Server endless;
    QVERIFY(endless.start({"-u", "-c",
                           "import socket, time\n"
                           "s = socket.socket()\n"
                           "s.bind(('127.0.0.1', 0))\n"
                           "s.listen(1)\n"
                           "print('port', s.getsockname()[1], flush=True)\n"
                           "c, _ = s.accept()\n"
                           "c.recv(4096)\n"
                           "c.sendall(b'HTTP/1.0 200 OK\\r\\n')\n"
                           "line = b'X-Padding: ' + b'x' * 200 + b'\\r\\n'\n"
                           "end = time.time() + 30\n"
                           "while time.time() < end:\n"
                           "    c.sendall(line * 50)\n"}));
    const QString path = m_work.filePath("endless.zip");
    QString error;
    ReferenceUpdate::Limits limits;
    // For the Cancel row the limits are raised to a minute, so only the watch can end the
    // download; the watch reports cancelled once a second has passed.
    limits.stallMs = cancel ? 60000 : 400;
    limits.totalMs = cancel ? 60000 : 1500;
    QElapsedTimer took;
    took.start();
    ReferenceUpdate::DownloadWatch watch;
    if (cancel)
        watch.cancelled = [&took] { return took.elapsed() >= 1000; };
    QVERIFY(!ReferenceUpdate::downloadFile(ReferenceUpdate::updateUrl(QString("127.0.0.1:%1").arg(endless.port)), path,
                                           &error, limits, watch));
    // Within a second of the end, not after the five that a network thread may take to stop.
    QVERIFY2(took.elapsed() < (cancel ? 1000 : 1500) + 1000, qPrintable(QString::number(took.elapsed())));
    QCOMPARE(error, cancel ? QCoreApplication::translate("ReferenceUpdate", "The download was cancelled.") : QCoreApplication::translate("ReferenceUpdate", "The server's reply was too long or too slow."));
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(path + ".part"));
}

void TestFormDBasa::refusalSaysTheStatusCode_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("language");
    // Each row gives the status the server sends, the language to use, and the exact message
    // expected.
    QTest::addColumn<QString>("expected"); // %1 the server's host
    QTest::newRow("404, English") << 404 << LanguageBaseEnglish
                                  << "The update server answered with the status code 404.\r%1 reports: 404 Oops";
    QTest::newRow("404, Italian") << 404 << LanguageBaseItalian
                                  << "Il server degli aggiornamenti ha risposto con il codice di stato 404.\r"
                                     "%1 segnala: 404 Oops";
    QTest::newRow("500, Italian") << 500 << LanguageBaseItalian
                                  << "Il server degli aggiornamenti ha risposto con il codice di stato 500.\r"
                                     "%1 segnala: 500 Oops";
}

// A refusal in the user's language with its code, the server's own words after it and
// marked as the server's, never Qt's English "Error transferring ...".
void TestFormDBasa::refusalSaysTheStatusCode()
{
    QFETCH(int, status);
    QFETCH(int, language);
    QFETCH(QString, expected);
    Server refusing;
    QVERIFY(refusing.start({"-u", "-c",
                            "import http.server, sys\n"
                            "class Refuse(http.server.BaseHTTPRequestHandler):\n"
                            "    def do_GET(self):\n"
                            "        self.send_response(int(sys.argv[1]), 'Oops')\n"
                            "        self.send_header('Content-Length', '5')\n"
                            "        self.end_headers()\n"
                            "        self.wfile.write(b'Oops!')\n"
                            "server = http.server.HTTPServer(('127.0.0.1', 0), Refuse)\n"
                            "print('port', server.server_address[1], flush=True)\n"
                            "server.handle_request()\n",
                            QString::number(status)}));
    // The guard sets English back even when a check fails, since later tests compare English
    // texts.
    SetLanguageBase(language);
    const auto english = qScopeGuard([] { SetLanguageBase(LanguageBaseEnglish); });
    const QString path = m_work.filePath("refused.zip");
    QString error;
    QVERIFY(!ReferenceUpdate::downloadFile(ReferenceUpdate::updateUrl(QString("127.0.0.1:%1").arg(refusing.port)), path,
                                           &error));
    QCOMPARE(error, expected.arg("127.0.0.1"));
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(path + ".part"));
}

// The reference database's folder cannot be written: said so before anything is unpacked.
void TestFormDBasa::readOnlyDataFiles()
{
    const QString newReferences = m_work.filePath("abbeys.mdb");
    QVERIFY(makeDatabase(newReferences, "abbeys.sql"));
    const QString archive = zipOf("ro.zip", {{"abbeys.mdb", newReferences}});
    QVERIFY(!archive.isEmpty());
    SmallDisk disk;
    const QString folder = m_work.filePath("readonly");
    if (!disk.mountAt(folder, 1 << 20))
        QSKIP("no tmpfs can be mounted here");
    QVERIFY(QFile::copy(newReferences, folder + "/abbeys.mdb"));
    QVERIFY(disk.makeReadOnly());
    const QString error = ReferenceUpdate::installReferences(archive, folder + "/abbeys.mdb", DatabasePassword());
    QVERIFY2(error == "The folder " + folder + " cannot be written.\rThe operating system reports: "
                 + QString::fromLocal8Bit(strerror(EROFS)),
             qPrintable(error));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"abbeys.mdb"});
}

// The new reference list unpacked onto a disk with no room, or with room for part of it: the
// message says the disk is full, in the user's language, with the system's words after it;
// the old list stays and nothing of the new one is left.
void TestFormDBasa::updateOnAFullDisk_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("nearlyFull");
    QTest::addColumn<QString>("expected"); // %1 the file written, %2 the system's words
    const QString english = "The file %1 could not be written whole: the disk is full.\rThe operating system reports: %2";
    const QString italian = "Il file %1 non è stato scritto per intero: il disco è pieno.\rIl sistema operativo segnala: %2";
    QTest::newRow("full, English") << LanguageBaseEnglish << false << english;
    QTest::newRow("nearly full, English") << LanguageBaseEnglish << true << english;
    QTest::newRow("full, Italian") << LanguageBaseItalian << false << italian;
    QTest::newRow("nearly full, Italian") << LanguageBaseItalian << true << italian;
}

// Each row uses its own mount folder, named from its language and fill flag. A 4 MiB disk gets an
// old list holding a known marker text. leaveRoom then leaves no space at all, or half the new
// database's size, so the write fails at once or part way. The error names the temporary
// abbeys.mdb.new.part being written, the old bytes must be intact, and only abbeys.mdb and filler
// may remain, so no partial new file is left behind.
void TestFormDBasa::updateOnAFullDisk()
{
    QFETCH(int, language);
    QFETCH(bool, nearlyFull);
    QFETCH(QString, expected);
    const QString newReferences = m_work.filePath("abbeys.mdb");
    QVERIFY(makeDatabase(newReferences, "abbeys.sql"));
    const qint64 size = QFileInfo(newReferences).size();
    const QString archive = zipOf("full.zip", {{"abbeys.mdb", newReferences}});
    QVERIFY(!archive.isEmpty());
    SmallDisk disk;
    const QString folder = m_work.filePath(QStringLiteral("full-%1-%2").arg(language).arg(nearlyFull));
    if (!disk.mountAt(folder, 4 << 20))
        QSKIP("no tmpfs can be mounted here");
    const QByteArray old = "the old reference list";
    {
        QFile file(folder + "/abbeys.mdb");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // Half the size means the unpacking gets part way before the disk runs out, covering a partial
    // write as well as an immediate one.
    QVERIFY(disk.leaveRoom(nearlyFull ? size / 2 : 0));
    SetLanguageBase(language);
    const auto english = qScopeGuard([] { SetLanguageBase(LanguageBaseEnglish); });
    const QString error = ReferenceUpdate::installReferences(archive, folder + "/abbeys.mdb", DatabasePassword());
    QCOMPARE(error, expected.arg(folder + "/abbeys.mdb.new.part", disk.systemReason()));
    QFile kept(folder + "/abbeys.mdb");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{"abbeys.mdb", "filler"}));
}

// A bare host or a host with a port becomes an http URL ending in /abbeys.zip. A host carrying a
// path or query, a login, a space, or nothing at all gives an empty URL string.
void TestFormDBasa::updateUrls_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("url");
    QTest::newRow("host") << "update.example.org" << "http://update.example.org/abbeys.zip";
    QTest::newRow("host and port") << "127.0.0.1:8080" << "http://127.0.0.1:8080/abbeys.zip";
    QTest::newRow("a path spliced in") << "example.org/other?x=1" << "";
    QTest::newRow("a login") << "user:secret@example.org" << "";
    QTest::newRow("blank inside") << "exa mple.org" << "";
    QTest::newRow("empty") << "" << "";
}

void TestFormDBasa::updateUrls()
{
    QFETCH(QString, host);
    QFETCH(QString, url);
    QCOMPARE(ReferenceUpdate::updateUrl(host).toString(), url);
}

// QTEST_MAIN creates the application object the widget tests need and runs the slots. The moc
// include is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFormDBasa)
#include "TestFormDBasa.moc"
