/*
 * Checks SettingsStore, which keeps string values by application, section and key in one INI file
 * per application, against the config folder the test runner provides. initTestCase has to pass
 * before anything is written: it requires XDG_CONFIG_HOME to name an existing folder inside the
 * system temp path, so no write reaches a real user's settings. Tests compare what SettingsStore
 * returns with what QSettings reads straight from the file. This shows that sections and keys
 * match regardless of case and keep the spelling first stored. Entries stay in the file between
 * tests, so missingKeyGivesTheDefault relies on no earlier test writing Language.
 */
#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

class TestSettingsStore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void storesUnderTheThrowAwayConfigFolder();
    void keyMatchedWithoutRegardToCase();
    void sectionMatchedWithoutRegardToCase();
    void applicationsAndSectionsKeptApart();
    void valuesComeBackAsWritten_data();
    void valuesComeBackAsWritten();
    void missingKeyGivesTheDefault();
    void removeTakesAnySpelling();
    void failedWriteIsReported();
};

void TestSettingsStore::initTestCase()
{
    // Nothing may be written before the runner's throw-away folder is known to be in use.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    QVERIFY2(!config.isEmpty(), "the test runner sets XDG_CONFIG_HOME");
    QVERIFY(QFileInfo(config).isDir());
    // canonicalPath on both sides resolves symbolic links in either path; the added '/' keeps a
    // sibling such as /tmpfoo of /tmp from passing.
    QVERIFY2(QDir(config).canonicalPath().startsWith(QDir(QDir::tempPath()).canonicalPath() + QLatin1Char('/')),
             qPrintable(config));
}

void TestSettingsStore::storesUnderTheThrowAwayConfigFolder()
{
    QVERIFY(SettingsStore::set(QStringLiteral("Kestrelog"), QStringLiteral("Settings"),
                               QStringLiteral("MainLeft"), QStringLiteral("120")).ok());
    const QString config = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).canonicalPath();
    // filePath is checked after a set, so the file exists; canonicalFilePath gives an empty string
    // for a missing file.
    const QFileInfo file(SettingsStore::filePath(QStringLiteral("Kestrelog")));
    QVERIFY(file.exists());
    QVERIFY2(file.canonicalFilePath().startsWith(config + QLatin1Char('/')), qPrintable(file.filePath()));
    QCOMPARE(file.fileName(), QStringLiteral("Kestrelog.ini"));
}

void TestSettingsStore::keyMatchedWithoutRegardToCase()
{
    const QString app = QStringLiteral("Kestrelog");
    const QString section = QStringLiteral("Settings");
    QVERIFY(SettingsStore::set(app, section, QStringLiteral("Callbook"), QStringLiteral("OLD.DBF")).ok());
    // A second spelling of the same key overwrites the first entry instead of adding another one.
    QVERIFY(SettingsStore::set(app, section, QStringLiteral("CallBook"), QStringLiteral("ITALY.DBF")).ok());

    QCOMPARE(SettingsStore::get(app, section, QStringLiteral("Callbook")), QStringLiteral("ITALY.DBF"));
    QCOMPARE(SettingsStore::get(app, section, QStringLiteral("CALLBOOK")), QStringLiteral("ITALY.DBF"));

    // One value, under the spelling first stored.
    const QStringList keys = SettingsStore::keys(app, section);
    QCOMPARE(keys.filter(QStringLiteral("callbook"), Qt::CaseInsensitive), QStringList{QStringLiteral("Callbook")});
    // QSettings reads the INI file directly, without SettingsStore's case matching, to show that
    // the entry keeps the first spelling and holds the newer value.
    QSettings raw(SettingsStore::filePath(app), QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("Settings/Callbook")).toString(), QStringLiteral("ITALY.DBF"));
    QVERIFY(!raw.contains(QStringLiteral("Settings/CallBook")));
}

void TestSettingsStore::sectionMatchedWithoutRegardToCase()
{
    const QString app = QStringLiteral("Kestrelog");
    QVERIFY(SettingsStore::set(app, QStringLiteral("DXtelnet"), QStringLiteral("Node"), QStringLiteral("a")).ok());
    QVERIFY(SettingsStore::set(app, QStringLiteral("DXTELNET"), QStringLiteral("Port"), QStringLiteral("7300")).ok());
    QCOMPARE(SettingsStore::get(app, QStringLiteral("dxtelnet"), QStringLiteral("port")), QStringLiteral("7300"));
    QSettings raw(SettingsStore::filePath(app), QSettings::IniFormat);
    // The group keeps the spelling of its first write, 'DXtelnet', and the upper-case write lands
    // in it.
    QVERIFY(raw.childGroups().contains(QStringLiteral("DXtelnet")));
    QVERIFY(!raw.childGroups().contains(QStringLiteral("DXTELNET")));
}

void TestSettingsStore::applicationsAndSectionsKeptApart()
{
    const QString key = QStringLiteral("Left");
    QVERIFY(SettingsStore::set(QStringLiteral("Kestrelog"), QStringLiteral("Fields"), key, QStringLiteral("fields")).ok());
    QVERIFY(SettingsStore::set(QStringLiteral("Kestrelog"), QStringLiteral("Preview"), key, QStringLiteral("k-preview")).ok());
    QVERIFY(SettingsStore::set(QStringLiteral("ZEZadIz"), QStringLiteral("Preview"), key, QStringLiteral("z-preview")).ok());

    QCOMPARE(SettingsStore::get(QStringLiteral("Kestrelog"), QStringLiteral("Fields"), key), QStringLiteral("fields"));
    QCOMPARE(SettingsStore::get(QStringLiteral("Kestrelog"), QStringLiteral("Preview"), key), QStringLiteral("k-preview"));
    QCOMPARE(SettingsStore::get(QStringLiteral("ZEZadIz"), QStringLiteral("Preview"), key), QStringLiteral("z-preview"));
    // Each application has its own file, so a section written only under Kestrelog is missing
    // under ZEZadIz and gives the passed default.
    QCOMPARE(SettingsStore::get(QStringLiteral("ZEZadIz"), QStringLiteral("Fields"), key, QStringLiteral("none")),
             QStringLiteral("none"));
    QVERIFY(SettingsStore::filePath(QStringLiteral("ZEZadIz")) != SettingsStore::filePath(QStringLiteral("Kestrelog")));
}

// Values that INI storage must carry unchanged: commas that QSettings would otherwise read as a
// list, blanks at either end, a leading @ in the form of QSettings' own encoded types, quotes and
// backslashes, non-ASCII letters and CR LF. The empty row shows that an empty value is returned as
// stored rather than replaced by the default.
void TestSettingsStore::valuesComeBackAsWritten_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << QString();
    QTest::newRow("comma") << QStringLiteral("a,b, c");
    QTest::newRow("leading and trailing blanks") << QStringLiteral("  padded  ");
    QTest::newRow("at sign") << QStringLiteral("@Variant(x)");
    QTest::newRow("quotes and backslash") << QStringLiteral("C:\\Log \"main\"; x=y");
    QTest::newRow("path") << QStringLiteral("/home/op/Kestrelog/Callbook");
    QTest::newRow("accented") << QStringLiteral("Città d'Aosta €");
    QTest::newRow("line break") << QStringLiteral("one\r\ntwo");
}

void TestSettingsStore::valuesComeBackAsWritten()
{
    QFETCH(QString, value);
    const QString app = QStringLiteral("Kestrelog");
    QVERIFY(SettingsStore::set(app, QStringLiteral("Settings"), QStringLiteral("Value"), value).ok());
    // get is given 'default' so a value lost in storage would show up as that text.
    QCOMPARE(SettingsStore::get(app, QStringLiteral("Settings"), QStringLiteral("Value"), QStringLiteral("default")),
             value);
}

void TestSettingsStore::missingKeyGivesTheDefault()
{
    QCOMPARE(SettingsStore::get(QStringLiteral("Kestrelog"), QStringLiteral("Settings"), QStringLiteral("Language"),
                                QStringLiteral("1000")),
             QStringLiteral("1000"));
    // The get above does not create the key.
    QVERIFY(!SettingsStore::contains(QStringLiteral("Kestrelog"), QStringLiteral("Settings"), QStringLiteral("Language")));
    // Without a default, get gives an empty QString, also for an application whose file was never
    // written.
    QCOMPARE(SettingsStore::get(QStringLiteral("NeverWritten"), QStringLiteral("Settings"), QStringLiteral("Language")),
             QString());
}

void TestSettingsStore::removeTakesAnySpelling()
{
    const QString app = QStringLiteral("Kestrelog");
    QVERIFY(SettingsStore::set(app, QStringLiteral("Settings"), QStringLiteral("PathBackUp"), QStringLiteral("/b")).ok());
    QVERIFY(SettingsStore::set(app, QStringLiteral("Settings"), QStringLiteral("Other"), QStringLiteral("kept")).ok());
    // Section and key are matched regardless of case when removing; the sibling key is left alone.
    QVERIFY(SettingsStore::remove(app, QStringLiteral("settings"), QStringLiteral("pathbackup")).ok());
    QVERIFY(!SettingsStore::contains(app, QStringLiteral("Settings"), QStringLiteral("PathBackUp")));
    QCOMPARE(SettingsStore::get(app, QStringLiteral("Settings"), QStringLiteral("Other")), QStringLiteral("kept"));
    // Removing a key that is already gone still reports success.
    QVERIFY(SettingsStore::remove(app, QStringLiteral("Settings"), QStringLiteral("PathBackUp")).ok());
}

void TestSettingsStore::failedWriteIsReported()
{
    // A folder where the application's file belongs: the write cannot land.
    const QString path = SettingsStore::filePath(QStringLiteral("Blocked"));
    // A folder at the exact path of the INI file means the file can't be written there.
    QVERIFY(QDir().mkpath(path));
    const SettingsResult result =
        SettingsStore::set(QStringLiteral("Blocked"), QStringLiteral("Settings"), QStringLiteral("Key"), QStringLiteral("v"));
    QVERIFY(!result.ok());
    // The error text must name that path.
    QVERIFY(result.error.contains(path));
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "TestSettingsStore.moc"
