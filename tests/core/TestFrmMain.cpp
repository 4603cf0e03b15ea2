/*
 * Starts the main window the way start-up does, in a freshly wiped program folder with real
 * database files and scripted prompts, and checks the results: toolbar states, the first-start
 * profile prompt, language changes, refusal to load without its databases, window placement,
 * settings saved on close, clock panel texts, the documentation dialog and the about panel. Before
 * each test, init clears the folder, the settings file and shared application state. After each
 * test, cleanup destroys the window, closes both database connections and fails the test if any
 * prompt arrived that the script did not expect. Modal editors are reached by a polling timer,
 * because the call that opens one does not return until it closes. ScriptedPrompts answers message
 * boxes and dialogs in place of a user, and ShellRecorder collects requests to open documents or
 * links.
 */
#include "ShippedSchema.h"
#include "AppState.h"
#include "ClassOM.h"
#include "Clock.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "FormUser.h"
#include "FrmAbout.h"
#include "FrmMain.h"
#include "LanguageText.h"
#include "LanguageTextIn.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "ShellRecorder.h"
#include "StartUp.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <memory>

// The main window started as start-up starts it, in a program folder of its own with real
// database files, a real Secret Service and scripted prompts.

namespace {

// The window title expected in prompts, on the about panel and on the main window, compared
// exactly, including its double space.
const QString Title = QStringLiteral("Z.O.L.  Brennmoor Award");
// The application name and section under which SettingsStore keeps every key these tests set or
// read; init deletes that application's settings file.
const QString App = QStringLiteral("Kestrelog");
const QString Section = QStringLiteral("Settings");

// The program folder, which init removes and recreates before each test. Databases normally go in
// its DataFiles subfolder; olderLayoutStartsNormally puts them at its top level instead.
QString home()
{
    return ProgramFolder::path();
}


// A database file keyed as the program keys it, made from the shipped schema.

bool makeDatabases(const QString& folder)
{
    // The log file is made first, then the references file. The result is false if either fails,
    // and && skips the second when the first fails.
    return makeDatabase(folder + "/zoldb.mdb", "zoldb.sql") && makeDatabase(folder + "/abbeys.mdb", "abbeys.sql");
}

// Opens the log database with the key the program uses and inserts one operator row with the given
// call and type. It returns false if the open or the insert fails. The type decides button 4's
// caption in toolbarStates.
bool addProfileRow(const QString& call, const QString& type)
{
    Database db;
    return db.open(ProgramFolder::file("DataFiles", "zoldb.mdb"), DatabasePassword())
        && db.execute("INSERT INTO tabellauser (call_om, tipo, nome) VALUES (?, ?, ?)", {call, type, "Mario"});
}

// A failed open, or a result with no first row, gives -1, so a failure can be told apart from an
// empty table, which gives 0.
qint64 profileRows()
{
    Database db;
    if (!db.open(ProgramFolder::file("DataFiles", "zoldb.mdb"), DatabasePassword()))
        return -1;
    const auto rows = db.query("SELECT COUNT(*) AS n FROM tabellauser");
    return rows && rows->moveFirst() ? rows->value("n").toLongLong() : -1;
}

// Reads a key from the same application and section the program writes, so closeSavesSettings sees
// what the window saved.
QString setting(const char* key)
{
    return SettingsStore::get(App, Section, QString::fromLatin1(key));
}

// The primary screen's horizontal logical DPI. The tests use it for every twip and pixel
// conversion, heights included.
double dpi()
{
    return QGuiApplication::primaryScreen()->logicalDotsPerInchX();
}

// Takes the first visible top-level FormUser. Hidden ones are skipped, so an editor that has
// closed but still exists as a widget is not taken as open.
FormUser* openEditor()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<FormUser*>(window); form && form->isVisible())
            return form;
    }
    return nullptr;
}

// Runs `steps` in the profile editor once it is open (it opens modal, inside the call that
// follows), then closes it as its close box would when the steps leave it open.
void whenEditorOpens(bool* seen, std::function<void(FormUser&)> steps, int triesLeft = 500)
{
    // Polls every 10 ms, up to 500 retries (about five seconds), because the editor opens modally
    // inside a later call and the test cannot act until that event loop runs. `seen` must outlive
    // the chain. If the editor never shows, `seen` stays false and the chain stops.
    QTimer::singleShot(10, qApp, [=] {
        FormUser* form = openEditor();
        if (!form) {
            if (triesLeft > 0)
                whenEditorOpens(seen, steps, triesLeft - 1);
            return;
        }
        *seen = true;
        steps(*form);
        // Steps such as storeProfile may already have closed the form. Closing only when it is
        // still the open editor lets the modal call return either way.
        if (openEditor() == form)
            form->close();
    });
}

// No steps, so the editor is then closed without storing, as a user's close box would.
void leaveEditor(FormUser&) {}

// Replaces the call sign, then queues a Yes before clicking Command1. The confirmation that click
// raises is modal and comes during the click, so a Yes queued afterwards would arrive too late.
void storeProfile(FormUser& form, ScriptedPrompts& prompts, const QString& call)
{
    auto* box = form.findChild<QLineEdit*>("TextCall");
    box->clear();
    QTest::keyClicks(box, call);
    prompts.answer(Prompts::Answer::Yes);
    QTest::mouseClick(form.findChild<QPushButton*>("Command1"), Qt::LeftButton);
}

// With the keys, as a list that takes no typing allows.
void chooseLanguage(FormUser& form, const QString& name)
{
    auto* list = form.findChild<QComboBox*>("ComboLingua");
    QTest::keyClick(list, Qt::Key_Home);
    // The loop is bounded by the entry count, so a name that is not listed stops at the last entry
    // instead of looping forever.
    for (int step = 0; step < list->count() && list->currentText() != name; ++step)
        QTest::keyClick(list, Qt::Key_Down);
}

} // namespace

// QtTest runs each private slot as a test, paired with its _data table when one exists, calling
// init before and cleanup after each row.
class TestFrmMain : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void toolbarStates_data();
    void toolbarStates();
    void freshInstallationAsksForProfile();
    void unreadableCredentialStoreIsSaidWhenNeeded();
    void languageReachesToolbar_data();
    void languageReachesToolbar();
    void refusesWithoutItsDatabases_data();
    void refusesWithoutItsDatabases();
    void olderLayoutStartsNormally();
    void placementAtStart_data();
    void placementAtStart();
    void closeSavesSettings_data();
    void closeSavesSettings();
    void clockTexts_data();
    void clockTexts();
    void clockShowsSystemUtcThroughZoneChange();
    void dateInTheLanguage_data();
    void dateInTheLanguage();
    void documentation_data();
    void documentation();
    void releaseText_data();
    void releaseText();
    void aboutWindow();
    void aboutPicture_data();
    void aboutPicture();

private:
    // Loads a main window as start-up does; `ok` is what the load reported.
    FrmMain& start(bool* ok = nullptr);
    // A QVERIFY failure here returns from click only. QtTest still records it, but the calling
    // test carries on.
    void click(int button);
    // The test reads panels 1 to 3 as the local date, the local time and the UTC time, as
    // clockShowsSystemUtcThroughZoneChange shows.
    QString panel(int index) const;

    // Made afresh in init, and checked for unexpected prompts in cleanup.
    std::unique_ptr<ScriptedPrompts> prompts;
    // Replaced by each start call and destroyed first in cleanup, so the window goes before the
    // connections it used are closed.
    std::unique_ptr<FrmMain> main;
};

void TestFrmMain::init()
{
    // One registration runs with a real Secret Service, one where none answers.
    const bool wantsStore = QByteArray(QTest::currentTestFunction()) != "unreadableCredentialStoreIsSaidWhenNeeded";
    // The environment variable reads "keyring" only in the run that has a Secret Service. Every
    // test but one needs that service, and that one needs none, so each test runs in exactly one
    // of the two registrations and is skipped in the other.
    if (wantsStore != (qgetenv("KESTRELOG_SECRET_SERVICE") == "keyring"))
        QSKIP(wantsStore ? "needs the Secret Service of with-keyring" : "needs a bus without a credential store");
    // Removing the folder and the settings file means each test starts as a fresh installation
    // unless it sets things up itself.
    QDir(home()).removeRecursively();
    QDir().mkpath(home());
    QFile::remove(SettingsStore::filePath(App));
    // These globals outlive a window, so a previous test's language, profile, manager mode, paths
    // or fixed clock would otherwise carry over.
    SetLanguageBase(LanguageBaseEnglish);
    OperatorProfile().reset();
    AppState::ManagerMode() = false;
    AppState::CallbookFolder().clear();
    AppState::CallbookFile().clear();
    AppState::BackupFolder().clear();
    Clock::clearFixed();
    prompts = std::make_unique<ScriptedPrompts>();
}

void TestFrmMain::cleanup()
{
    // Destroying the window first means any prompt raised while it closes is counted by the check
    // below.
    main.reset();
    LogsConnection().close();
    ReferencesConnection().close();
    Clock::clearFixed();
    // prompts can be null only if init skipped before creating it.
    if (prompts)
        QCOMPARE(prompts->unexpectedCount(), 0);
    prompts.reset();
}

FrmMain& TestFrmMain::start(bool* ok)
{
    // Any previous window is destroyed and replaced. The window is returned even when load reports
    // failure, and that failure is seen only through `ok`.
    main = std::make_unique<FrmMain>();
    const bool loaded = main->load();
    if (ok)
        *ok = loaded;
    return *main;
}

void TestFrmMain::click(int button)
{
    auto* bar = main->findChild<QToolBar*>("tbToolBar");
    QWidget* widget = bar->widgetForAction(main->button(button));
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

QString TestFrmMain::panel(int index) const
{
    return main->findChild<QLabel*>(QStringLiteral("Panel%1").arg(index))->text();
}

void TestFrmMain::toolbarStates_data()
{
    // When this is "-", no row is added, so the program starts without a profile and opens the
    // editor itself.
    QTest::addColumn<QString>("type"); // "-" for no profile row
    QTest::addColumn<bool>("managerSwitch");
    QTest::addColumn<bool>("profile");
    QTest::addColumn<QString>("button4");

    QTest::newRow("no profile, editor closed") << "-" << false << false << "Hunter";
    QTest::newRow("OM") << "OM" << false << true << "LOG HUNTER";
    QTest::newRow("YL") << "YL" << false << true << "LOG HUNTER";
    QTest::newRow("SWL") << "SWL" << false << true << "LOG SWL";
    // The SWL caption is chosen only for the exact upper-case type. A lower-case "swl" gets the
    // hunter caption.
    QTest::newRow("swl in lower case") << "swl" << false << true << "LOG HUNTER";
    QTest::newRow("-M with a profile") << "OM" << true << true << "LOG HUNTER";
    QTest::newRow("-M without a profile") << "-" << true << false << "Hunter";
}

void TestFrmMain::toolbarStates()
{
    QFETCH(QString, type);
    QFETCH(bool, managerSwitch);
    QFETCH(bool, profile);
    QFETCH(QString, button4);
    QVERIFY(makeDatabases(ProgramFolder::file("DataFiles")));
    if (type != "-")
        QVERIFY(addProfileRow("IK2ABC", type));
    AppState::ManagerMode() = managerSwitch;

    bool editorSeen = false;
    // The editor is expected to open inside load when there is no profile, so the timer has to be
    // armed before start.
    if (!profile)
        whenEditorOpens(&editorSeen, leaveEditor);
    bool ok = false;
    start(&ok);
    QVERIFY(ok);
    QCOMPARE(editorSeen, !profile);
    QCOMPARE(OperatorProfile().has_value(), profile);

    // With a profile, exactly the buttons that have a window are enabled. Without one, only button
    // 2, the profile editor, is enabled.
    for (int i = 1; i <= FrmMain::ButtonCount; ++i) {
        const bool enabled = profile ? FrmMain::hasWindow(i) : i == 2;
        QVERIFY2(main->button(i)->isEnabled() == enabled, qPrintable(QString::number(i)));
    }
    QVERIFY(FrmMain::hasWindow(2) && FrmMain::hasWindow(6));
    // Button 10 is shown only when manager mode was set before start.
    QCOMPARE(main->button(10)->isVisible(), managerSwitch);
    QCOMPARE(main->button(4)->text(), button4);
    QCOMPARE(main->button(1)->text(), QStringLiteral("Search"));
    QCOMPARE(main->button(5)->text(), QStringLiteral("Rules"));
    QCOMPARE(main->button(6)->text(), QStringLiteral("Forms"));
    QCOMPARE(main->button(3)->text(), QStringLiteral("Expeditioner"));
    // The tooltip tells the button's key after its designed text.
    QCOMPARE(main->button(3)->toolTip(), QStringLiteral("Logbook Expeditioners (Ctrl+3)"));
}

void TestFrmMain::freshInstallationAsksForProfile()
{
    QVERIFY(makeDatabases(ProgramFolder::file("DataFiles")));
    bool editorSeen = false;
    whenEditorOpens(&editorSeen, leaveEditor);
    bool ok = false;
    start(&ok);
    QVERIFY(ok);
    QVERIFY(editorSeen);
    // Exactly one prompt, the information message, comes before the editor opens.
    QCOMPARE(prompts->asked().size(), 1);
    QCOMPARE(prompts->last().text, QStringLiteral("Please, write your OM data before"));
    QCOMPARE(prompts->last().icon, Prompts::Icon::Information);
    QCOMPARE(prompts->last().title, Title);

    // Until a profile is stored only the profile editor's button works.
    prompts->clear();
    // Prompts were just cleared, so an empty list shows the disabled button raised nothing.
    click(6);
    QVERIFY(prompts->asked().isEmpty());
    QVERIFY(!main->button(6)->isEnabled());

    editorSeen = false;
    // The editor now opens from button 2 and stores a new call with Yes to the confirmation. After
    // that the row exists, every button with a window is enabled and button 4 shows the OM
    // caption.
    whenEditorOpens(&editorSeen, [this](FormUser& form) { storeProfile(form, *prompts, "IK2NEW"); });
    click(2);
    QVERIFY(editorSeen);
    QVERIFY(OperatorProfile().has_value());
    QCOMPARE(profileRows(), 1);
    for (int i = 1; i <= FrmMain::ButtonCount; ++i)
        QVERIFY2(main->button(i)->isEnabled() == FrmMain::hasWindow(i), qPrintable(QString::number(i)));
    QCOMPARE(main->button(4)->text(), QStringLiteral("LOG HUNTER"));
}

void TestFrmMain::unreadableCredentialStoreIsSaidWhenNeeded()
{
    QVERIFY(makeDatabases(ProgramFolder::file("DataFiles")));
    {
        Database db;
        QVERIFY(db.open(ProgramFolder::file("DataFiles", "zoldb.mdb"), DatabasePassword()));
        // The email column holds two parts separated by a bar. The check below expects the
        // profile's SMTP to be the part after the bar.
        QVERIFY(db.execute("INSERT INTO tabellauser (call_om, tipo, email) VALUES ('IK2ABC', 'OM', 'a@b.it|smtp.b.it')"));
    }
    // Start-up does not need the password, so it says nothing of the store.
    bool ok = false;
    start(&ok);
    QVERIFY(ok);
    QCOMPARE(prompts->asked().size(), 0);
    QCOMPARE(OperatorProfile()->SMTP, QStringLiteral("smtp.b.it"));
    for (int i = 1; i <= FrmMain::ButtonCount; ++i)
        QCOMPARE(main->button(i)->isEnabled(), FrmMain::hasWindow(i));

    // The editor needs it: the store's failure is said as it opens, and the box shows the
    // password as unknown; storing with the box empty asks nothing more of the store.
    bool editorSeen = false;
    QString shown;
    // Captures by reference. This is sound because the lambda runs inside click(2), before the
    // comparisons below.
    whenEditorOpens(&editorSeen, [&](FormUser& form) {
        shown = form.findChild<QLineEdit*>("TextPW")->placeholderText();
        storeProfile(form, *prompts, "IK2ABC");
    });
    click(2);
    QVERIFY(editorSeen);
    QCOMPARE(shown, QStringLiteral("unknown"));
    // The first prompt is the store's failure, raised as the editor opens. The last is the
    // confirmation that storing raises, answered Yes by storeProfile.
    QCOMPARE(prompts->asked().size(), 2);
    QVERIFY2(prompts->asked().first().text.contains("unknown"), qPrintable(prompts->asked().first().text));
    QCOMPARE(prompts->asked().first().icon, Prompts::Icon::Exclamation);
    QCOMPARE(prompts->asked().first().title, Title);
    QCOMPARE(prompts->last().text, LanguageText(5));
}

void TestFrmMain::languageReachesToolbar_data()
{
    QTest::addColumn<QString>("stored");      // the setting "Language" at start
    QTest::addColumn<bool>("profile");
    QTest::addColumn<QString>("chosen");      // in the editor, closed without OK; empty: not opened
    QTest::addColumn<QStringList>("captions"); // buttons 1, 5, 6
    QTest::addColumn<QString>("nextMessage");  // language text 12 after the editor closed

    // Each row gives the stored setting, whether a profile exists, the language picked in the
    // editor, the expected captions of buttons 1, 5 and 6, and language text 12 afterwards.
    QTest::newRow("stored Italian")
        << "2000" << true << "" << QStringList{"Ricerca", "Regolamento", "Moduli"} << "Database Non disponibile!";
    QTest::newRow("German chosen with a profile")
        << "1000" << true << "Deutsch" << QStringList{"Suche", "Regeln", "Formulare"} << "Datenbank nicht vorhanden!";
    // The open main window follows the language at once, profile or none.
    QTest::newRow("Italian chosen, no profile stored")
        << "1000" << false << "Italiano" << QStringList{"Ricerca", "Regolamento", "Moduli"} << "Database Non disponibile!";
}

void TestFrmMain::languageReachesToolbar()
{
    QFETCH(QString, stored);
    QFETCH(bool, profile);
    QFETCH(QString, chosen);
    QFETCH(QStringList, captions);
    QFETCH(QString, nextMessage);
    QVERIFY(SettingsStore::set(App, Section, "Language", stored).ok());
    QVERIFY(makeDatabases(ProgramFolder::file("DataFiles")));
    if (profile)
        QVERIFY(addProfileRow("IK2ABC", "OM"));
    // Applies the stored setting before the window is built, as start-up does.
    StartUp::ReadLanguageSetting();

    bool editorSeen = false;
    // chosen is captured by value, since the lambda runs later from the timer.
    const auto choose = [chosen](FormUser& form) { chooseLanguage(form, chosen); };
    // Without a profile the editor opens during load; with one, button 2 opens it. A row with a
    // profile and no language chosen opens no editor at all.
    if (!profile)
        whenEditorOpens(&editorSeen, choose);
    start();
    if (profile && !chosen.isEmpty()) {
        whenEditorOpens(&editorSeen, choose);
        click(2);
    }
    QCOMPARE(editorSeen, !chosen.isEmpty());
    // The open window hears of the new language by an event of its own.
    QTRY_COMPARE((QStringList{main->button(1)->text(), main->button(5)->text(), main->button(6)->text()}), captions);
    // The global text table follows the choice too, not only the toolbar.
    QCOMPARE(LanguageText(12), nextMessage);
    // Only the editor's OK keeps the language for the next start.
    QCOMPARE(setting("Language"), stored);
}

void TestFrmMain::refusesWithoutItsDatabases_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("says");       // the message, or a part of it
    QTest::addColumn<QStringList>("named");   // files the message names
    QTest::addColumn<QStringList>("unnamed"); // files it does not

    // An empty list for rows that have no file names to check.
    const QStringList none;
    // A missing file is reported with a language text; a file that fails to open is reported with
    // an English fragment plus the file names and, for some rows, the reason.
    QTest::newRow("first start without DataFiles") << "nothing" << LanguageTextIn(1000, 0) << none << none;
    QTest::newRow("no log database") << "no zoldb" << LanguageTextIn(1000, 0) << none << none;
    QTest::newRow("no reference database") << "no abbeys" << LanguageTextIn(1000, 36) << none << none;
    QTest::newRow("wrong DatabasePassword")
        << "wrong key" << "cannot open its databases" << QStringList{"zoldb.mdb", "abbeys.mdb"} << none;
    QTest::newRow("damaged reference database")
        << "damaged abbeys" << "cannot open its databases" << QStringList{"abbeys.mdb"} << QStringList{"zoldb.mdb"};
    QTest::newRow("empty log database")
        << "empty zoldb" << "cannot open its databases" << QStringList{"zoldb.mdb", "0 bytes"}
        << QStringList{"abbeys.mdb"};
    QTest::newRow("empty reference database")
        << "empty abbeys" << "cannot open its databases" << QStringList{"abbeys.mdb", "0 bytes"}
        << QStringList{"zoldb.mdb"};
    QTest::newRow("log database without tables")
        << "no tables zoldb" << "cannot open its databases" << QStringList{"zoldb.mdb", "no tables"}
        << QStringList{"abbeys.mdb"};
}

void TestFrmMain::refusesWithoutItsDatabases()
{
    QFETCH(QString, setup);
    QFETCH(QString, says);
    QFETCH(QStringList, named);
    QFETCH(QStringList, unnamed);
    const QString data = ProgramFolder::file("DataFiles");
    const QString wrongKey = QStringLiteral("not-the-key-7781");
    // Except for "nothing", which leaves DataFiles absent, every setup builds both databases with
    // a profile and then breaks one thing.
    if (setup != "nothing") {
        QVERIFY(makeDatabases(data));
        QVERIFY(addProfileRow("IK2ABC", "OM"));
    }
    if (setup == "no zoldb")
        QVERIFY(QFile::remove(data + "/zoldb.mdb"));
    if (setup == "no abbeys")
        QVERIFY(QFile::remove(data + "/abbeys.mdb"));
    // A stored key that differs from the key the files were made with makes both files fail, so
    // both are expected in the message.
    if (setup == "wrong key")
        QVERIFY(SettingsStore::set(App, Section, "DatabasePassword", wrongKey).ok());
    for (const QString& name : {QStringLiteral("zoldb"), QStringLiteral("abbeys")}) {
        // Opening for write with Truncate and writing nothing leaves a zero-byte file.
        if (setup == "empty " + name) {
            QFile file(data + "/" + name + ".mdb");
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
    }
    // Creating and dropping a table leaves a valid database file that has no tables, which is
    // different from an empty file.
    if (setup == "no tables zoldb") {
        QVERIFY(QFile::remove(data + "/zoldb.mdb"));
        Database empty;
        QVERIFY(empty.open(data + "/zoldb.mdb", DatabasePassword()));
        QVERIFY(empty.execute("CREATE TABLE gone (x)") && empty.execute("DROP TABLE gone"));
    }
    // 4096 copies of one filler byte, which is not a readable database.
    if (setup == "damaged abbeys") {
        QFile file(data + "/abbeys.mdb");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, '\x5a'));
    }

    // Starting at true proves that load itself reported the failure.
    bool ok = true;
    start(&ok);
    QVERIFY(!ok);
    // Even in the "nothing" setup, which never made it, the folder must exist after the refused
    // load.
    QVERIFY(QFileInfo(data).isDir());
    QCOMPARE(prompts->asked().size(), 1);
    const PromptRecord& told = prompts->last();
    QVERIFY2(told.text.contains(says), qPrintable(told.text));
    for (const QString& name : named)
        QVERIFY2(told.text.contains(name), qPrintable(told.text));
    for (const QString& name : unnamed)
        QVERIFY2(!told.text.contains(name), qPrintable(told.text));
    // Neither the stored key nor the shipped key may appear in the message.
    QVERIFY(!told.text.contains(wrongKey));
    QVERIFY(!told.text.contains(ShippedDatabasePassword()));
    QCOMPARE(told.icon, Prompts::Icon::Exclamation);
    QCOMPARE(told.title, Title);
    // It never goes on as if the profile were there.
    QVERIFY(!OperatorProfile().has_value());

    // An empty file is refused as it is, not made into a database.
    if (setup.startsWith("empty "))
        QCOMPARE(QFileInfo(data + "/" + setup.mid(6) + ".mdb").size(), 0);

    // The run ends there: nothing is saved.
    main.reset();
    // Destroying a window whose load failed must write no placement and no backup path.
    QVERIFY(!SettingsStore::contains(App, Section, "MainLeft"));
    QVERIFY(!SettingsStore::contains(App, Section, "PathBackUp"));
}

void TestFrmMain::olderLayoutStartsNormally()
{
    // Both files are put at the top of the program folder. Load is then expected to move them into
    // DataFiles, remove the old copy and create every working folder.
    QVERIFY(makeDatabases(home()));
    {
        Database db;
        QVERIFY(db.open(home() + "/zoldb.mdb", DatabasePassword()));
        QVERIFY(db.execute("INSERT INTO tabellauser (call_om, tipo) VALUES ('IK2OLD', 'OM')"));
    }
    bool ok = false;
    start(&ok);
    QVERIFY(ok);
    QVERIFY(prompts->asked().isEmpty());
    QVERIFY(QFile::exists(ProgramFolder::file("DataFiles", "zoldb.mdb")));
    QVERIFY(QFile::exists(ProgramFolder::file("DataFiles", "abbeys.mdb")));
    QVERIFY(!QFile::exists(home() + "/zoldb.mdb"));
    QCOMPARE(OperatorProfile()->CALL_OM, QStringLiteral("IK2OLD"));
    // The QVERIFY2 message names the folder that is missing.
    for (const char* folder : ProgramFolder::WorkingFolders)
        QVERIFY2(QFileInfo(ProgramFolder::file(folder)).isDir(), folder);
}

void TestFrmMain::placementAtStart_data()
{
    QTest::addColumn<QStringList>("stored"); // MainLeft, MainTop, MainWidth, MainHeight; empty: none
    QTest::addColumn<QList<int>>("twips");  // what the window shows, in twips; empty: on screen only

    // Each row gives the stored MainLeft, MainTop, MainWidth and MainHeight in twips, or nothing,
    // and the expected window in twips. An empty expectation means only that the window must be on
    // screen.
    QTest::newRow("no placement yet") << QStringList{} << QList<int>{1000, 1000, 6500, 6500};
    QTest::newRow("stored") << QStringList{"1500", "750", "7500", "6000"} << QList<int>{1500, 750, 7500, 6000};
    QTest::newRow("stored wide") << QStringList{"1500", "750", "15000", "6000"} << QList<int>{1500, 750, 15000, 6000};
    // A stored place far outside every screen must be pulled back into the primary screen's
    // available area.
    QTest::newRow("off every screen") << QStringList{"-300000", "900000", "6500", "6500"} << QList<int>{};
}

void TestFrmMain::placementAtStart()
{
    QFETCH(QStringList, stored);
    QFETCH(QList<int>, twips);
    const char* keys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
    for (int i = 0; i < stored.size(); ++i)
        QVERIFY(SettingsStore::set(App, Section, keys[i], stored[i]).ok());
    QVERIFY(makeDatabases(ProgramFolder::file("DataFiles")));
    QVERIFY(addProfileRow("IK2ABC", "OM"));
    start();

    // The saved place is the window's inside, so a frame the window manager adds cannot move it.
    const QRect placed = main->geometry();
    // A saved width too narrow for the toolbar grows to it at every start; a wider one stays.
    const int toolbar = main->findChild<QToolBar*>("tbToolBar")->sizeHint().width();
    // For the off-screen row, only containment is checked. The width must be the default 6500
    // twips or the toolbar's hint, whichever is larger.
    if (twips.isEmpty()) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.contains(placed), qPrintable(QStringLiteral("%1,%2").arg(placed.x()).arg(placed.y())));
        QCOMPARE(main->width(), std::max(StartUp::TwipsToPixels(6500, dpi()), toolbar));
        return;
    }
    const QRect expected(StartUp::TwipsToPixels(twips[0], dpi()), StartUp::TwipsToPixels(twips[1], dpi()),
                         StartUp::TwipsToPixels(twips[2], dpi()), StartUp::TwipsToPixels(twips[3], dpi()));
    // Stored rows keep position and height exactly. The width becomes the larger of the stored
    // width and the toolbar hint, so the wide row keeps its 15000 twips.
    if (!stored.isEmpty()) {
        QCOMPARE(placed.topLeft(), expected.topLeft());
        QCOMPARE(placed.height(), expected.height());
        QCOMPARE(placed.width(), std::max(expected.width(), toolbar));
        return;
    }
    // At first start the window is as wide as its toolbar needs, so no button is hidden.
    QCOMPARE(placed.topLeft(), expected.topLeft());
    QCOMPARE(placed.height(), expected.height());
    // With nothing stored, only a lower bound on the width is checked.
    QVERIFY(placed.width() >= main->findChild<QToolBar*>("tbToolBar")->sizeHint().width());
}

void TestFrmMain::closeSavesSettings_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("placementSaved");
    QTest::newRow("normal") << "normal" << true;
    QTest::newRow("maximised") << "maximised" << true;
    // A minimised window saves no placement: MainLeft keeps its earlier value and MainWidth is
    // never written.
    QTest::newRow("minimised") << "minimised" << false;
}

void TestFrmMain::closeSavesSettings()
{
    QFETCH(QString, state);
    QFETCH(bool, placementSaved);
    // Set before start, so the Callbook value must be read into AppState at load, while MainLeft
    // later shows whether close overwrote it.
    QVERIFY(SettingsStore::set(App, Section, "MainLeft", "4321").ok());
    QVERIFY(SettingsStore::set(App, Section, "Callbook", "OLD.DBF").ok());
    QVERIFY(makeDatabases(ProgramFolder::file("DataFiles")));
    QVERIFY(addProfileRow("IK2ABC", "OM"));
    start();
    QCOMPARE(AppState::CallbookFile(), QStringLiteral("OLD.DBF"));

    // What the profile editor and database upkeep set during the run.
    AppState::CallbookFolder() = home() + "/Callbook/";
    // Changing these after load checks that close writes the run's current values, not the ones
    // read at start.
    AppState::CallbookFile() = "ITALY.DBF";
    AppState::BackupFolder() = "/media/backup";
    if (state == "normal")
        main->move(150, 90);
    else if (state == "maximised")
        main->showMaximized();
    else
        main->showMinimized();
    // Window-state changes arrive asynchronously from the window manager, so this waits until the
    // state has taken effect.
    QTRY_COMPARE(main->isMinimized(), state == "minimised");
    // Taken before close, so the saved twips can be compared with the geometry the window had.
    const QRect bounds = main->geometry();
    main->close();

    if (placementSaved) {
        QCOMPARE(setting("MainLeft"), QString::number(StartUp::PixelsToTwips(bounds.x(), dpi())));
        QCOMPARE(setting("MainTop"), QString::number(StartUp::PixelsToTwips(bounds.y(), dpi())));
        QCOMPARE(setting("MainWidth"), QString::number(StartUp::PixelsToTwips(bounds.width(), dpi())));
        QCOMPARE(setting("MainHeight"), QString::number(StartUp::PixelsToTwips(bounds.height(), dpi())));
    } else {
        QCOMPARE(setting("MainLeft"), QStringLiteral("4321"));
        QVERIFY(!SettingsStore::contains(App, Section, "MainWidth"));
    }
    QCOMPARE(setting("Callbook"), QStringLiteral("ITALY.DBF"));
    QCOMPARE(setting("CallbookPath"), home() + "/Callbook/");
    QCOMPARE(setting("PathBackUp"), QStringLiteral("/media/backup"));
    // Exactly one key matches "callbook" ignoring case, so saving leaves no second, differently
    // cased copy.
    QCOMPARE(SettingsStore::keys(App, Section).filter(QRegularExpression("^callbook$", QRegularExpression::CaseInsensitiveOption)).size(), 1);
}

void TestFrmMain::clockTexts_data()
{
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<int>("offsetSeconds");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("texts");

    const QLocale c = QLocale::c();
    // 23:30 UTC at +7200 s is 01:30 local on the next day, and the date line follows the local
    // date.
    QTest::newRow("after local midnight, UTC still the day before")
        << QDateTime(QDate(2024, 3, 9), QTime(23, 30), Qt::UTC) << 7200 << c
        << QStringList{"Sunday, 10 March 2024", "Local Time : 01:30:00", "UTC Time : 23:30:00"};
    // 03:15:05 UTC at -5 h is 22:15:05 local, on the day before the UTC date.
    QTest::newRow("west of Greenwich late in the evening")
        << QDateTime(QDate(2024, 7, 2), QTime(3, 15, 5), Qt::UTC) << -5 * 3600 << c
        << QStringList{"Monday, 1 July 2024", "Local Time : 22:15:05", "UTC Time : 03:15:05"};
    // 19800 s is 5.5 h, so 10:00 UTC is 15:30 local.
    QTest::newRow("half-hour zone")
        << QDateTime(QDate(2024, 1, 1), QTime(10, 0), Qt::UTC) << 19800 << c
        << QStringList{"Monday, 1 January 2024", "Local Time : 15:30:00", "UTC Time : 10:00:00"};
    // A US English locale gives its own long date and 12-hour times, so 23:30 UTC shows as
    // 11:30:00 PM.
    QTest::newRow("locale's own time format, without the zone")
        << QDateTime(QDate(2024, 3, 9), QTime(23, 30), Qt::UTC) << 7200 << QLocale(QLocale::English, QLocale::UnitedStates)
        << QStringList{"Sunday, March 10, 2024", "Local Time : 1:30:00 AM", "UTC Time : 11:30:00 PM"};
}

void TestFrmMain::clockTexts()
{
    QFETCH(QDateTime, utc);
    QFETCH(int, offsetSeconds);
    QFETCH(QLocale, locale);
    QFETCH(QStringList, texts);
    // QTimeZone built from seconds is a fixed offset with no summer time, so each row's local time
    // is exact.
    const QDateTime local = utc.toTimeZone(QTimeZone(offsetSeconds));
    // The texts come back in order: date line, local-time line, UTC line.
    QStringList shown = FrmMain::clockTexts(local, utc, locale);
    // Locale data writes a narrow or a plain no-break space before AM and PM.
    for (QString& text : shown)
        text.replace(QChar(0x202f), u' ').replace(QChar(0x00a0), u' ');
    QCOMPARE(shown, texts);
}

void TestFrmMain::dateInTheLanguage_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<QString>("date");
    const QLocale c = QLocale::c();
    QTest::newRow("english keeps the system's") << LanguageBaseEnglish << c << "Sunday, 10 March 2024";
    QTest::newRow("italian") << LanguageBaseItalian << c << "domenica 10 marzo 2024";
    QTest::newRow("french") << LanguageBaseFrench << c << "dimanche 10 mars 2024";
    QTest::newRow("spanish") << LanguageBaseSpanish << c << "domingo, 10 de marzo de 2024";
    QTest::newRow("german") << LanguageBaseGerman << c << "Sonntag, 10. März 2024";
    // The German date must come out the same whatever country or language the system locale has.
    QTest::newRow("german on a Swiss system keeps the country")
        << LanguageBaseGerman << QLocale(QLocale::German, QLocale::Switzerland) << "Sonntag, 10. März 2024";
    QTest::newRow("german on an English system") << LanguageBaseGerman
                                                 << QLocale(QLocale::English, QLocale::UnitedStates)
                                                 << "Sonntag, 10. März 2024";
}

void TestFrmMain::dateInTheLanguage()
{
    QFETCH(int, base);
    QFETCH(QLocale, system);
    QFETCH(QString, date);
    // One moment is passed as both local and UTC, so only the locales vary between rows.
    const QDateTime moment(QDate(2024, 3, 10), QTime(9, 0), Qt::UTC);
    // The third argument formats the times; the fourth, chosen by dateLocaleFor, formats the date
    // line only.
    const QStringList shown = FrmMain::clockTexts(moment, moment, system, FrmMain::dateLocaleFor(base, system));
    QCOMPARE(shown.at(0), date);
    // The times keep the system's format and their designed captions.
    QCOMPARE(shown.at(1), FrmMain::clockTexts(moment, moment, system).at(1));
}

void TestFrmMain::clockShowsSystemUtcThroughZoneChange()
{
    QVERIFY(makeDatabases(ProgramFolder::file("DataFiles")));
    QVERIFY(addProfileRow("IK2ABC", "OM"));
    // 23:30:15 UTC at +3600 s is already 00:30:15 on the next day locally, so the date panel shows
    // the day after the UTC date.
    const QDateTime moment(QDate(2024, 3, 30), QTime(23, 30, 15), Qt::UTC);
    // Clock is frozen before start, so load derives the UTC offset from this zone.
    Clock::setFixed(moment, QTimeZone(3600));
    start();
    // 3600 s gives an offset of 1 hour.
    QCOMPARE(AppState::UtcOffsetHours(), 1);
    const QString utcPanel = FrmMain::clockTexts(moment, moment, QLocale::system()).at(2);
    // The panels are filled by the running window, so these wait until the text appears.
    QTRY_COMPARE(panel(3), utcPanel);
    QTRY_COMPARE(panel(2), FrmMain::clockTexts(moment.toTimeZone(QTimeZone(3600)), moment, QLocale::system()).at(1));

    // Summer time begins while the program runs: the local time moves on, UTC does not.
    Clock::setFixed(moment, QTimeZone(7200));
    // Same UTC moment, now at +7200 s: the local time moves to 01:30:15 while the UTC panel must
    // not change.
    const QString summerLocal = FrmMain::clockTexts(moment.toTimeZone(QTimeZone(7200)), moment, QLocale::system()).at(1);
    QTRY_COMPARE(panel(2), summerLocal);
    QCOMPARE(panel(3), utcPanel);
    // The date panel shows the local date in the system's long format.
    QCOMPARE(panel(1), QLocale::system().toString(QDate(2024, 3, 31), QLocale::LongFormat));
}

void TestFrmMain::documentation_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<int>("desktop");
    QTest::addColumn<bool>("told"); // that no program opened the file
    // Each row gives whether a file is picked, how the recorded desktop behaves, and whether a "no
    // program" message should follow.
    QTest::newRow("a file chosen") << true << int(ShellRecorder::Desktop::Opens) << false;
    QTest::newRow("dialog cancelled") << false << int(ShellRecorder::Desktop::Opens) << false;
    QTest::newRow("no program for the file") << true << int(ShellRecorder::Desktop::NoProgram) << true;
    QTest::newRow("no opener on the desktop") << true << int(ShellRecorder::Desktop::NoOpener) << true;
}

void TestFrmMain::documentation()
{
    QFETCH(bool, chosen);
    QFETCH(int, desktop);
    QFETCH(bool, told);
    QVERIFY(makeDatabases(ProgramFolder::file("DataFiles")));
    QVERIFY(addProfileRow("IK2ABC", "OM"));
    start();
    // Load created the Modules folder; an empty file there gives the dialog something to pick.
    const QString document = ProgramFolder::file("Modules", "Modulo richiesta.doc");
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    ShellRecorder shell;
    shell.setDesktop(ShellRecorder::Desktop(desktop));
    // The answer is queued before the click, because the file dialog opens modally inside
    // click(6).
    if (chosen)
        prompts->answerText(document);
    else
        prompts->answerCancel();
    click(6);
    // The first prompt is the open-file dialog itself, recorded with its title, folder and
    // filters.
    QVERIFY(!prompts->asked().isEmpty());
    const PromptRecord dialog = prompts->asked().first();
    QCOMPARE(dialog.kind, PromptRecord::Kind::OpenFile);
    QCOMPARE(dialog.title, QStringLiteral("Documentation for Z.O.L."));
    // Compared as canonical paths, so different spellings of the same folder still match.
    QCOMPARE(QDir(dialog.folder).canonicalPath(), QDir(ProgramFolder::file("Modules")).canonicalPath());
    QCOMPARE(dialog.filters, (QStringList{"All documents (*)", "*.doc (*.doc *.DOC)", "*.pdf (*.pdf *.PDF)"}));
    if (!chosen) {
        QVERIFY(shell.requests().isEmpty());
        QCOMPARE(prompts->asked().size(), 1);
        return;
    }
    QCOMPARE(shell.requests().size(), 1);
    QCOMPARE(shell.requests().first().kind, ShellRequest::Kind::Document);
    QCOMPARE(shell.requests().first().target, QFileInfo(document).absoluteFilePath());
    if (!told) {
        // When the desktop opens the file, events are run once so that any late prompt would show
        // up; still only the dialog is expected.
        QCoreApplication::processEvents();
        QCOMPARE(prompts->asked().size(), 1);
        return;
    }
    // The "no program" message may come after the click returns, so this waits for it.
    QTRY_COMPARE(prompts->asked().size(), 2);
    // The message separates its text from the path with "\r" and shows the path with native
    // separators.
    QCOMPARE(prompts->last().text, "No program opened the file:\r" + QDir::toNativeSeparators(document));
    QCOMPARE(prompts->last().icon, Prompts::Icon::Information);
    QCOMPARE(prompts->last().title, Title);
}

void TestFrmMain::releaseText_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "0.1.0" << "Release 0.1.0";
    // Each dotted number loses its leading zeros; the zero inside "10" in the next row is not
    // leading and stays.
    QTest::newRow("leading zeros dropped") << "1.02.0030" << "Release 1.2.30";
    QTest::newRow("two numbers") << "2.10" << "Release 2.10";
}

void TestFrmMain::releaseText()
{
    QFETCH(QString, version);
    QFETCH(QString, shown);
    QCOMPARE(FrmAbout::releaseText(version), shown);
}

void TestFrmMain::aboutWindow()
{
    // The stored language setting, read below, decides the text expected on Label2.
    QVERIFY(SettingsStore::set(App, Section, "Language", "4000").ok());
    StartUp::ReadLanguageSetting();
    QVERIFY(makeDatabases(ProgramFolder::file("DataFiles")));
    QVERIFY(addProfileRow("IK2ABC", "OM"));
    start();
    FrmAbout* about = main->about();
    QVERIFY(about->isVisible());
    // At start, the about panel is the main window's central widget.
    QCOMPARE(main->centralWidget(), about);
    // Only the form of the version is checked: "Release" followed by three dotted numbers.
    QVERIFY(QRegularExpression("^Release \\d+\\.\\d+\\.\\d+$").match(about->findChild<QLabel*>("lblVersion")->text()).hasMatch());
    QCOMPARE(about->findChild<QLabel*>("lblTitle")->text(), Title);
    QCOMPARE(about->findChild<QLabel*>("Label2")->text(), QStringLiteral("Clica sobre la imagen para más informaciones>"));
    QVERIFY(!about->findChild<QLabel*>("Image1")->pixmap().isNull());
    QCOMPARE(main->windowTitle(), Title);
}

void TestFrmMain::aboutPicture_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened"); // empty: nothing is handed to the desktop
    QTest::newRow("web page") << "https://zol.example.org/award" << "https://zol.example.org/award";
    QTest::newRow("plain http") << "http://zol.example.org" << "http://zol.example.org";
    QTest::newRow("none set") << "" << "";
    QTest::newRow("a local file") << "file:///etc/passwd" << "";
    QTest::newRow("a program") << "/usr/bin/xterm" << "";
}

void TestFrmMain::aboutPicture()
{
    QFETCH(QString, address);
    QFETCH(QString, opened);
    QVERIFY(SettingsStore::set(App, Section, "AwardWebPage", address).ok());
    QVERIFY(makeDatabases(ProgramFolder::file("DataFiles")));
    QVERIFY(addProfileRow("IK2ABC", "OM"));
    start();
    auto* picture = main->about()->findChild<QLabel*>("Image1");
    // The tooltip is "Link to " plus the address, or empty when no address is set.
    QCOMPARE(picture->toolTip(), address.isEmpty() ? QString() : "Link to " + address);

    ShellRecorder shell;
    // Only http and https addresses are handed to the desktop. An empty setting, a file URL and a
    // plain program path produce no request.
    QTest::mouseClick(picture, Qt::LeftButton);
    if (opened.isEmpty()) {
        QVERIFY(shell.requests().isEmpty());
        return;
    }
    QCOMPARE(shell.requests().size(), 1);
    QCOMPARE(shell.requests().first().kind, ShellRequest::Kind::WebLink);
    // A prefix check, so the handed target may extend the address and still pass.
    QVERIFY(shell.requests().first().target.startsWith(opened));
}

// QTEST_MAIN creates the application object and runs every test slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFrmMain)
#include "TestFrmMain.moc"
