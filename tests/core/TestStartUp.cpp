/*
 * Tests the start-up helpers by feeding them tables of inputs and checking one call's result per
 * row. The helpers covered are command-line tokenising, the stored language setting,
 * per-installation lock names, working folders and the move of loose files from an older layout,
 * twip and pixel conversion, window placement and bringing a window back onto a screen. Most
 * checks pair a `_data` slot that builds the rows with a slot that fetches the columns and makes
 * the call. The folder checks run inside a `QTemporaryDir`, while `languageSetting` writes the
 * real settings store.
 */
#include "LanguageText.h"
#include "ProgramFolder.h"
#include "SettingsStore.h"
#include "SingleInstance.h"
#include "StartUp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>


namespace {

// Makes any missing parent folders, then writes one byte. A failed open records a failure for the
// running test, with the path as message, and returns from this helper only.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("x");
}

// The files lying loose in a folder, by name.
QStringList looseFiles(const QString& folder)
{
    // Lists only regular files directly in the folder, so the working subfolders made beside them
    // never show up among the loose files.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Zero-pads the number to two digits, so `numbered("cue", 7, "wav")` gives `"cue07.wav"` and name
// order matches number order.
QString numbered(const char* stem, int number, const char* extension)
{
    return QStringLiteral("%1%2.%3").arg(QLatin1String(stem)).arg(number, 2, 10, QLatin1Char('0')).arg(QLatin1String(extension));
}

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT
private slots:
    void parseCommandLine_data();
    void parseCommandLine();
    void argumentTextLeavesOutTheProgram();
    void languageSetting_data();
    void languageSetting();
    void lockNamePerInstallation();
    void workingFolders();
    void migration_data();
    void migration();
    void migrationMovesFiftyOfAKind();
    void twips_data();
    void twips();
    void placement_data();
    void placement();
    void bringOntoScreen_data();
    void bringOntoScreen();
};

// Across the rows, a line is split at each single space, every token is upper-cased, and manager
// mode is on only when a kept token equals `"-M"` exactly.
void TestStartUp::parseCommandLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("tokens");
    QTest::addColumn<bool>("managerMode");

    // The switch is the eleventh token here, so it sits at the end of what the parser keeps.
    const QStringList eleven = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "-M"};
    // An empty line still yields one empty token rather than none;
    // `argumentTextLeavesOutTheProgram` relies on the same result.
    QTest::newRow("empty line: one empty token") << "" << QStringList{""} << false;
    QTest::newRow("switch alone") << "-M" << QStringList{"-M"} << true;
    QTest::newRow("switch in lower case") << "-m" << QStringList{"-M"} << true;
    QTest::newRow("switch as second token") << "log -m" << QStringList{"LOG", "-M"} << true;
    QTest::newRow("switch followed by a token") << "-m extra" << QStringList{"-M", "EXTRA"} << true;
    // Two blanks leave an empty token between them, because splitting happens at every single
    // space.
    QTest::newRow("letter, two blanks, switch") << "a  -m" << QStringList{"A", "", "-M"} << true;
    QTest::newRow("leading blank") << " -m" << QStringList{"", "-M"} << true;
    QTest::newRow("trailing blank") << "-m " << QStringList{"-M", ""} << true;
    QTest::newRow("only begins with the switch") << "-M2" << QStringList{"-M2"} << false;
    QTest::newRow("slash") << "/M" << QStringList{"/M"} << false;
    QTest::newRow("second dash") << "--M" << QStringList{"--M"} << false;
    // A tab does not split, so `"-M\tX"` is one token and is not the switch.
    QTest::newRow("a tab is no blank") << "-m\tx" << QStringList{"-M\tX"} << false;
    // `"é"` becomes `"É"`, so upper-casing is not limited to ASCII, and the token as a whole is
    // not `"-M"`.
    QTest::newRow("letters upper-cased one by one") << "é-m" << QStringList{"É-M"} << false;
    QTest::newRow("eleven tokens") << QStringList(eleven).join(' ') << eleven << true;
    QStringList twelve = eleven;
    twelve.insert(0, "0");
    // Prepending `"0"` pushes `"-M"` to twelfth place. The tokens are cut to `MaxTokens` and
    // manager mode is off, so the switch is only looked for among the kept tokens.
    QTest::newRow("twelfth token dropped with its switch")
        << twelve.join(' ') << twelve.mid(0, StartUp::MaxTokens) << false;
}

void TestStartUp::parseCommandLine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, tokens);
    QFETCH(bool, managerMode);
    const StartUp::CommandLine parsed = StartUp::ParseCommandLine(line);
    QCOMPARE(parsed.tokens, tokens);
    QCOMPARE(parsed.managerMode, managerMode);
}

void TestStartUp::argumentTextLeavesOutTheProgram()
{
    // Drops the program path and joins the remaining arguments with single spaces. With nothing
    // after the program it gives an empty string, which parses like an empty command line.
    QCOMPARE(StartUp::ArgumentText({"/opt/kestrelog", "-m", "x"}), QStringLiteral("-m x"));
    QCOMPARE(StartUp::ArgumentText({"/opt/kestrelog"}), QString());
    QCOMPARE(StartUp::ParseCommandLine(StartUp::ArgumentText({"/opt/kestrelog"})).tokens, QStringList{""});
}

void TestStartUp::languageSetting_data()
{
    QTest::addColumn<QString>("stored"); // "-" for none
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("text12");
    // Only a stored value naming a known base changes the base. Nothing stored, zero, an unknown
    // number or non-numeric text all give base 1000 and its English text 12.
    QTest::newRow("none") << "-" << 1000 << "Database Not available!";
    QTest::newRow("zero") << "0" << 1000 << "Database Not available!";
    QTest::newRow("French") << "3000" << 3000 << "Base de données indisponible";
    QTest::newRow("German") << "5000" << 5000 << "Datenbank nicht vorhanden!";
    QTest::newRow("no base") << "1234" << 1000 << "Database Not available!";
    QTest::newRow("not a number") << "abc" << 1000 << "Database Not available!";
}

void TestStartUp::languageSetting()
{
    QFETCH(QString, stored);
    QFETCH(int, base);
    QFETCH(QString, text12);
    // Setting Italian first means a row passes only if `ReadLanguageSetting` really writes a base,
    // including on the fallback rows.
    SetLanguageBase(LanguageBaseItalian);
    if (stored == "-")
        QVERIFY(SettingsStore::remove("Kestrelog", "Settings", "Language").ok());
    else
        QVERIFY(SettingsStore::set("Kestrelog", "Settings", "Language", stored).ok());
    StartUp::ReadLanguageSetting();
    QCOMPARE(LanguageBase(), base);
    QCOMPARE(LanguageText(12), text12);
}

// The lock name follows the installation folder as resolved on disk: a trailing slash, a `".."`
// step and a symbolic link all give the same name, and another folder gives a different one.
void TestStartUp::lockNamePerInstallation()
{
    QTemporaryDir one, two;
    const QString name = StartUp::InstanceLockName(one.path());
    QCOMPARE(StartUp::InstanceLockName(one.path() + "/"), name);
    QCOMPARE(StartUp::InstanceLockName(one.path() + "/DataFiles/.."), name);
    const QString link = two.filePath("link-to-one");
    QVERIFY(QFile::link(one.path(), link));
    QCOMPARE(StartUp::InstanceLockName(link), name);
    QVERIFY(StartUp::InstanceLockName(two.path()) != name);
    QVERIFY(name.startsWith("kestrelog-") && name.endsWith(".lock"));

    // All three objects live to the end of the test, so the first claim is still held when the
    // second object tries the same name. The claim for the other installation is independent.
    SingleInstance first(name);
    QCOMPARE(first.tryAcquire().status, InstanceClaim::Status::OnlyCopy);
    SingleInstance sameInstallation(name);
    QCOMPARE(sameInstallation.tryAcquire().status, InstanceClaim::Status::OtherCopyRunning);
    SingleInstance otherInstallation(StartUp::InstanceLockName(two.path()));
    QCOMPARE(otherInstallation.tryAcquire().status, InstanceClaim::Status::OnlyCopy);
}

void TestStartUp::workingFolders()
{
    QTemporaryDir home;
    // A plain file named `"Voice"` blocks that folder. `CreateWorkingFolders` returns the names it
    // could not make, here only `"Voice"`.
    touch(home.filePath("Voice"));        // a file where a folder belongs
    QVERIFY(QDir(home.path()).mkdir("Modules"));
    touch(home.filePath("Modules/reg_en.rtf"));

    QCOMPARE(StartUp::CreateWorkingFolders(home.path()), QStringList{"Voice"});
    for (const char* folder : ProgramFolder::WorkingFolders) {
        if (QLatin1String(folder) != QLatin1String("Voice"))
            QVERIFY2(QFileInfo(home.filePath(folder)).isDir(), folder);
    }
    // A file already inside an existing working folder must survive folder creation.
    QVERIFY(QFile::exists(home.filePath("Modules/reg_en.rtf")));
    // Calling again gives the same result: existing folders count as made, and the blocked one is
    // reported again.
    QCOMPARE(StartUp::CreateWorkingFolders(home.path()), QStringList{"Voice"});
}

void TestStartUp::migration_data()
{
    QTest::addColumn<QStringList>("loose");    // files in the program folder
    QTest::addColumn<QStringList>("existing"); // files already in the working folders
    QTest::addColumn<QStringList>("moved");    // in the order moved
    QTest::addColumn<QStringList>("left");     // loose files afterwards, by name

    // `.mdb` files go to `DataFiles`, `.rtf` and `.doc` to `Modules`, `.wav` to `Voice`, and other
    // files stay. The order shows passes that move at most one file of each kind, with kinds in
    // that order: pass one moves `abbeys.mdb`, `reg_en.rtf`, `manual.doc` and `nuova.wav`, and
    // pass two moves `zoldb.mdb`.
    QTest::newRow("older layout")
        << QStringList{"abbeys.mdb", "zoldb.mdb", "reg_en.rtf", "manual.doc", "nuova.wav", "kestrelog"}
        << QStringList{}
        << QStringList{"DataFiles/abbeys.mdb", "Modules/reg_en.rtf", "Modules/manual.doc", "Voice/nuova.wav",
                       "DataFiles/zoldb.mdb"}
        << QStringList{"kestrelog"};
    // Only lower-case extensions match, so these files stay where they are.
    QTest::newRow("extension in capitals stays")
        << QStringList{"REG_EN.RTF", "Manual.Doc"} << QStringList{} << QStringList{}
        << QStringList{"Manual.Doc", "REG_EN.RTF"};
    // `MANUAL.DOC` comes first among the `.doc` files and cannot move, and `notes.doc` behind it
    // stays too. A kind stops at its first file that cannot move.
    QTest::newRow("capital extension first keeps later ones of its kind")
        << QStringList{"MANUAL.DOC", "notes.doc", "nuova.wav"} << QStringList{}
        << QStringList{"Voice/nuova.wav"} << QStringList{"MANUAL.DOC", "notes.doc"};
    // `a.doc` is taken before `Z.DOC`, so files are ordered by name ignoring case. `Z.DOC` is the
    // last of its kind, so it blocks nothing.
    QTest::newRow("capital extension last stays alone")
        << QStringList{"a.doc", "Z.DOC"} << QStringList{} << QStringList{"Modules/a.doc"} << QStringList{"Z.DOC"};
    // The taken target keeps `zoldb.mdb` loose and stops the `.mdb` kind, so `zz_old.mdb` stays
    // too, while `.rtf` still moves.
    QTest::newRow("target taken: loose file stays and blocks its kind")
        << QStringList{"zoldb.mdb", "zz_old.mdb", "reg_it.rtf"} << QStringList{"DataFiles/zoldb.mdb"}
        << QStringList{"Modules/reg_it.rtf"} << QStringList{"zoldb.mdb", "zz_old.mdb"};
    // A target differing only in case counts as taken, so the name check ignores case.
    QTest::newRow("target taken in other case")
        << QStringList{"zoldb.mdb"} << QStringList{"DataFiles/ZOLDB.MDB"} << QStringList{}
        << QStringList{"zoldb.mdb"};
    // `abbeys.mdb` moves in the same pass before `zoldb.mdb` finds its target taken.
    QTest::newRow("target taken after an earlier move")
        << QStringList{"abbeys.mdb", "zoldb.mdb"} << QStringList{"DataFiles/zoldb.mdb"}
        << QStringList{"DataFiles/abbeys.mdb"} << QStringList{"zoldb.mdb"};
    // The extension must match exactly, so `.mdb.bak` and `.docx` are not moved.
    QTest::newRow("other extensions stay")
        << QStringList{"zoldb.mdb.bak", "notes.docx", "readme.txt"} << QStringList{} << QStringList{}
        << QStringList{"notes.docx", "readme.txt", "zoldb.mdb.bak"};
}

void TestStartUp::migration()
{
    QFETCH(QStringList, loose);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, moved);
    QFETCH(QStringList, left);
    QTemporaryDir home;
    for (const QString& name : loose)
        touch(home.filePath(name));
    for (const QString& path : existing)
        touch(home.filePath(path));
    // The working folders must exist before migration, since files are moved into them.
    StartUp::CreateWorkingFolders(home.path());

    QCOMPARE(StartUp::MigrateOlderLayout(home.path()).moved, moved);
    QCOMPARE(looseFiles(home.path()), left);
    // Each reported move must have really put the file at its new path.
    for (const QString& path : moved)
        QVERIFY2(QFile::exists(home.filePath(path)), qPrintable(path));
}

// Makes `MigrationPasses` + 1 `.wav` files, numbered from 0, and one `.mdb`.
void TestStartUp::migrationMovesFiftyOfAKind()
{
    QTemporaryDir home;
    for (int i = 0; i <= StartUp::MigrationPasses; ++i)
        touch(home.filePath(numbered("cue", i, "wav")));
    touch(home.filePath("zoldb.mdb"));
    StartUp::CreateWorkingFolders(home.path());

    // One `.wav` moves per pass, so after `MigrationPasses` passes only the highest-numbered one
    // is left. `zoldb.mdb` is first because `.mdb` precedes `.wav` within the first pass.
    const StartUp::MigrationResult result = StartUp::MigrateOlderLayout(home.path());
    QCOMPARE(result.moved.size(), StartUp::MigrationPasses + 1);
    QCOMPARE(result.moved.first(), QStringLiteral("DataFiles/zoldb.mdb"));
    QCOMPARE(looseFiles(home.path()), QStringList{numbered("cue", StartUp::MigrationPasses, "wav")});
    QCOMPARE(QDir(home.filePath("Voice")).entryList(QDir::Files).size(), StartUp::MigrationPasses);
}

void TestStartUp::twips_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("pixels");
    // Pixels are twips / 1440 × dpi, rounded to nearest: 1000 × 96 / 1440 = 66.67 gives 67, 6500 ×
    // 120 / 1440 = 541.67 gives 542, and −1500 gives −100.
    QTest::newRow("inch at 96") << 1440 << 96.0 << 96;
    QTest::newRow("default left") << 1000 << 96.0 << 67;
    QTest::newRow("default size") << 6500 << 96.0 << 433;
    QTest::newRow("designed width") << 12435 << 96.0 << 829;
    QTest::newRow("at 120") << 6500 << 120.0 << 542;
    QTest::newRow("negative") << -1500 << 96.0 << -100;
}

void TestStartUp::twips()
{
    QFETCH(int, twips);
    QFETCH(double, dpi);
    QFETCH(int, pixels);
    QCOMPARE(StartUp::TwipsToPixels(twips, dpi), pixels);
    // Pixels written back read as the same pixels, so a placement does not creep from run to run.
    QCOMPARE(StartUp::TwipsToPixels(StartUp::PixelsToTwips(pixels, dpi), dpi), pixels);
}

void TestStartUp::placement_data()
{
    QTest::addColumn<QStringList>("stored"); // left, top, width, height
    QTest::addColumn<QRect>("expected");     // at 96 dpi on a 1024 by 768 screen

    // The designed window, 829 by 507 pixels, centred: left 97, top 130.
    QTest::newRow("defaults") << QStringList{"1000", "1000", "6500", "6500"} << QRect(67, 67, 433, 433);
    // 1500, 3000, 9000 and 7500 twips at 96 dpi give 100, 200, 600 and 500 pixels.
    QTest::newRow("stored") << QStringList{"1500", "3000", "9000", "7500"} << QRect(100, 200, 600, 500);
    // An unreadable left is centred using the designed width: (1024 − 829) / 2 = 97.5 gives 97,
    // whatever the stored width.
    QTest::newRow("left not a number: centred") << QStringList{"abc", "1000", "6500", "6500"} << QRect(97, 67, 433, 433);
    QTest::newRow("top empty: centred") << QStringList{"1000", "", "6500", "6500"} << QRect(67, 130, 433, 433);
    // An unreadable width, or a height of zero, falls back to the designed 829 or 507 pixels.
    QTest::newRow("width not a number: designed") << QStringList{"1000", "1000", "wide", "6500"} << QRect(67, 67, 829, 433);
    QTest::newRow("height of nothing: designed") << QStringList{"1000", "1000", "6500", "0"} << QRect(67, 67, 433, 507);
    // Decimal and exponent text are read as numbers: 1500 twips gives 100 pixels, and 1500.4 twips
    // gives 100.03, rounded to 100.
    QTest::newRow("decimal text") << QStringList{"1.5e3", "1500.4", "6500", "6500"} << QRect(100, 100, 433, 433);
}

void TestStartUp::placement()
{
    QFETCH(QStringList, stored);
    QFETCH(QRect, expected);
    const StartUp::StoredPlacement parsed = StartUp::ParsePlacement(stored[0], stored[1], stored[2], stored[3]);
    QCOMPARE(StartUp::ResolvePlacement(parsed, QRect(0, 0, 1024, 768), 96.0), expected);
}

void TestStartUp::bringOntoScreen_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<QMargins>("frame");

    const QList<QRect> one = {QRect(0, 0, 1024, 768)};
    const QList<QRect> two = {QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024)};
    // With no frame, a window with enough of itself on a screen is kept. Otherwise it is pulled
    // onto a screen and clamped: far right and below gives 1024 − 400 = 624 and 768 − 300 = 468. A
    // window larger than the screen is shrunk to the screen.
    QTest::newRow("on the screen") << one << QRect(67, 67, 433, 433) << QRect(67, 67, 433, 433) << QMargins();
    QTest::newRow("partly off but grabbable") << one << QRect(900, 600, 433, 433) << QRect(900, 600, 433, 433) << QMargins();
    QTest::newRow("far left") << one << QRect(-5000, 100, 400, 300) << QRect(0, 100, 400, 300) << QMargins();
    QTest::newRow("far right and below") << one << QRect(3000, 2000, 400, 300) << QRect(624, 468, 400, 300) << QMargins();
    QTest::newRow("title bar above the screen") << one << QRect(100, -100, 400, 300) << QRect(100, 0, 400, 300) << QMargins();
    QTest::newRow("a sliver showing") << one << QRect(1004, 100, 400, 300) << QRect(624, 100, 400, 300) << QMargins();
    QTest::newRow("larger than the screen, off it") << one << QRect(-3000, -3000, 2000, 1000) << QRect(0, 0, 1024, 768) << QMargins();
    QTest::newRow("on the second screen") << two << QRect(1500, 100, 400, 300) << QRect(1500, 100, 400, 300) << QMargins();
    // A window on no screen goes onto the first one listed.
    QTest::newRow("off both: onto the first") << two << QRect(5000, 100, 400, 300) << QRect(624, 100, 400, 300) << QMargins();
    // With no screens listed, the window is returned unchanged.
    QTest::newRow("no screens known") << QList<QRect>{} << QRect(-5000, 0, 10, 10) << QRect(-5000, 0, 10, 10) << QMargins();
    // The place is the window's inside; its frame goes onto the screen with it, the title bar
    // below the top edge.
    const QMargins frame(4, 30, 4, 4);
    const QList<QRect> gone = {QRect(0, 0, 1024, 768), QRect(-1920, 0, 1920, 1080)};
    // The frame must fit too, so the inside goes no nearer than 4 to the left and 30 to the top: x
    // −1500 gives 4 and y 10 gives 30.
    QTest::newRow("framed, the screen it was on gone") << one << QRect(-1500, 10, 400, 300) << QRect(4, 30, 400, 300)
                                                       << frame;
    // Clamped so the frame ends at the screen edge: 1024 − 4 − 400 = 620 and 768 − 4 − 300 = 464.
    QTest::newRow("framed, far right and below") << one << QRect(3000, 2000, 400, 300) << QRect(620, 464, 400, 300)
                                                 << frame;
    // Shrunk so inside plus frame fills the screen: 1024 − 8 = 1016 and 768 − 34 = 734.
    QTest::newRow("framed, larger than the screen") << one << QRect(-3000, -3000, 2000, 1000)
                                                    << QRect(4, 30, 1016, 734) << frame;
    QTest::newRow("framed, title bar above the top") << one << QRect(100, -40, 400, 300) << QRect(100, 30, 400, 300)
                                                     << frame;
    // A window left in reach comes back exactly there, whatever the frame is thought to be.
    QTest::newRow("framed, its inside in reach") << one << QRect(100, 10, 400, 300) << QRect(100, 10, 400, 300)
                                                 << frame;
    QTest::newRow("framed, title bar on the screen") << one << QRect(100, 30, 400, 300) << QRect(100, 30, 400, 300)
                                                     << frame;
    // The window lies on the second screen, which is still listed, so it stays put.
    QTest::newRow("framed, on the screen still there") << gone << QRect(-1500, 40, 400, 300)
                                                       << QRect(-1500, 40, 400, 300) << frame;
}

void TestStartUp::bringOntoScreen()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, window);
    QFETCH(QRect, expected);
    QFETCH(QMargins, frame);
    QCOMPARE(StartUp::BringOntoScreen(window, screens, frame), expected);
}

// Runs without a GUI application, so screens and windows are passed to `BringOntoScreen` as plain
// rectangles.
QTEST_GUILESS_MAIN(TestStartUp)
#include "TestStartUp.moc"
