#include "Database.h"
#include "DatabaseConnections.h"
#include "ProgramFolder.h"
#include "ShippedSchema.h"
#include "UpgradeDatabaseSchema.h"

#include <QtTest>

// Log databases of older layouts, made keyed in KESTRELOG_HOME/DataFiles and upgraded
// through LogsConnection as start-up does.
class TestSchemaUpgrade : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void upgrade_data();
    void upgrade();
    void rowsKeepTheirValues();
    void keptCalls_data();
    void keptCalls();
    void keptCallsOfAFileFromOutside_data();
    void keptCallsOfAFileFromOutside();
    void failedStepTakenBack();
    void newerBuildLeftAlone_data();
    void newerBuildLeftAlone();
    void closedConnection();

private:
    static QString logsPath()
    {
        return ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles), QStringLiteral("zoldb.mdb"));
    }
    static void makeLogs(const QStringList& activations, const QStringList& hunter);
    // The shapes below are the upgrade's to handle; start-up's check of a whole file is tested
    // with the files from outside.
    static void openLogs() { LogsConnection().open(logsPath(), DatabasePassword()); }
    static QStringList columnsOf(const QString& table);
    static int fileStep(Database& db = LogsConnection());
    static QStringList objectsOf(const char* type, Database& db = LogsConnection());
    static void keptCallsMatchLog();
};

namespace {

const QStringList Activations7 = {"id_zol", "nome", "comune", "attivatore", "data", "attivata", "id"};
const QStringList Hunter14 = {"id", "callsign", "dataqso", "banda", "modo", "rsts", "rstr", "manager",
                              "qsls", "qslr", "id_zol", "nome", "indirizzo", "credito"};

QStringList with(QStringList columns, const QStringList& more)
{
    return columns << more;
}

QString createTable(const QString& table, const QStringList& columns)
{
    QStringList definitions;
    for (const QString& column : columns)
        definitions << (column == QLatin1String("id") ? QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT")
                                                      : column + QStringLiteral(" TEXT COLLATE NOCASE"));
    return QStringLiteral("CREATE TABLE %1 (%2);").arg(table, definitions.join(QStringLiteral(", ")));
}

// One row with every text column holding its own name.
QString insertRow(const QString& table, const QStringList& columns)
{
    QStringList names, values;
    for (const QString& column : columns) {
        if (column == QLatin1String("id"))
            continue;
        names << column;
        values << QLatin1Char('\'') + column + QLatin1Char('\'');
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);").arg(table, names.join(','), values.join(','));
}

} // namespace

void TestSchemaUpgrade::makeLogs(const QStringList& activations, const QStringList& hunter)
{
    QVERIFY(QDir().mkpath(QFileInfo(logsPath()).path()));
    QString script = QStringLiteral("CREATE TABLE tabellauser (call_om TEXT);");
    if (!activations.isEmpty())
        script += createTable("tabellaattivazioni", activations) + insertRow("tabellaattivazioni", activations);
    if (!hunter.isEmpty())
        script += createTable("tabellaqsohunter", hunter) + insertRow("tabellaqsohunter", hunter);
    Database db;
    QVERIFY2(db.open(logsPath(), DatabasePassword()), qPrintable(db.lastError()));
    QVERIFY2(db.executeScript(script), qPrintable(db.lastError()));
}

QStringList TestSchemaUpgrade::columnsOf(const QString& table)
{
    const std::optional<QStringList> columns = LogsConnection().columnNames(table);
    return columns ? *columns : QStringList{"<unreadable>"};
}

int TestSchemaUpgrade::fileStep(Database& db)
{
    const auto version = db.query(QStringLiteral("PRAGMA user_version"));
    return version && version->moveFirst() ? version->value(0).toInt() : -1000;
}

QStringList TestSchemaUpgrade::objectsOf(const char* type, Database& db)
{
    QStringList names;
    const auto rows = db.query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND sql IS NOT NULL ORDER BY name"),
        {QString::fromLatin1(type)});
    for (bool more = rows && rows->moveFirst(); more; more = rows->moveNext())
        names << rows->text(0);
    return names;
}

void TestSchemaUpgrade::cleanup()
{
    LogsConnection().close();
    ReferencesConnection().close();
    QFile::remove(logsPath());
}

void TestSchemaUpgrade::upgrade_data()
{
    QTest::addColumn<QStringList>("activations");
    QTest::addColumn<QStringList>("hunter");
    QTest::addColumn<QStringList>("activationsAfter");
    QTest::addColumn<QStringList>("hunterAfter");
    QTest::addColumn<bool>("completes");

    const QStringList none;
    const QStringList activations8 = with(Activations7, {"Residente"});
    const QStringList hunter15 = with(Hunter14, {"worked"});
    const QStringList activations6 = Activations7.mid(0, 6);
    const QStringList activations9 = with(Activations7, {"Residente", "note"});

    QTest::newRow("older layout: 7 and 14") << Activations7 << Hunter14 << activations8 << hunter15 << true;
    QTest::newRow("upgraded layout: 8 and 15") << activations8 << hunter15 << activations8 << hunter15 << true;
    QTest::newRow("only activations older") << Activations7 << hunter15 << activations8 << hunter15 << true;
    QTest::newRow("only hunter older") << activations8 << Hunter14 << activations8 << hunter15 << true;
    // Another count is no failure: the hunter table is still looked at.
    QTest::newRow("6 columns") << activations6 << Hunter14 << activations6 << hunter15 << true;
    QTest::newRow("9 columns") << activations9 << Hunter14 << activations9 << hunter15 << true;
    QTest::newRow("13 hunter columns") << Activations7 << Hunter14.mid(0, 13) << activations8 << Hunter14.mid(0, 13) << true;
    QTest::newRow("16 hunter columns") << Activations7 << with(hunter15, {"extra"}) << activations8
                                       << with(hunter15, {"extra"}) << true;
    // A failing step ends the upgrade.
    QTest::newRow("no tabellaattivazioni") << none << Hunter14 << none << Hunter14 << false;
    QTest::newRow("Residente refused")
        << with(Activations7.mid(0, 6), {"residente"}) << Hunter14
        << with(Activations7.mid(0, 6), {"residente"}) << Hunter14 << false;
    QTest::newRow("no tabellaqsohunter") << Activations7 << none << activations8 << none << false;
}

void TestSchemaUpgrade::upgrade()
{
    QFETCH(QStringList, activations);
    QFETCH(QStringList, hunter);
    QFETCH(QStringList, activationsAfter);
    QFETCH(QStringList, hunterAfter);
    QFETCH(bool, completes);

    makeLogs(activations, hunter);
    openLogs();
    QVERIFY2(LogsConnection().isOpen(), qPrintable(LogsConnection().lastError()));

    // A file of a build before the numbered steps says 0; one the shape steps stop stays there.
    QCOMPARE(fileStep(), 0);
    const SchemaUpgradeResult first = UpgradeDatabaseSchema();
    QCOMPARE(first.ok(), completes);
    QVERIFY(!first.newerBuild);
    QCOMPARE(columnsOf("tabellaattivazioni"), activationsAfter);
    QCOMPARE(columnsOf("tabellaqsohunter"), hunterAfter);
    const int reached = completes ? NewestLogSchemaStep() : 0;
    QCOMPARE(first.step, reached);
    QCOMPARE(fileStep(), reached);
    // The listener log's list of hunters heard comes from an index of the column, once it is there.
    if (completes) {
        const auto worked = LogsConnection().query(QStringLiteral(
            "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'tabellaqsohunter_worked'"));
        QVERIFY(worked && worked->moveFirst());
        QCOMPARE(worked->value(0).toInt(), hunterAfter.contains("worked") ? 1 : 0);
    }

    // Every later start finds nothing more to do, and the file holds the change.
    LogsConnection().close();
    QVERIFY(LogsConnection().reopen());
    const QStringList indexes = objectsOf("index");
    const SchemaUpgradeResult second = UpgradeDatabaseSchema();
    QCOMPARE(second.ok(), completes);
    QVERIFY(second.added.isEmpty());
    QCOMPARE(second.step, reached);
    QCOMPARE(objectsOf("index"), indexes);
    QCOMPARE(columnsOf("tabellaattivazioni"), activationsAfter);
    QCOMPARE(columnsOf("tabellaqsohunter"), hunterAfter);
}

void TestSchemaUpgrade::rowsKeepTheirValues()
{
    makeLogs(Activations7, Hunter14);
    openLogs();
    const SchemaUpgradeResult result = UpgradeDatabaseSchema();
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.added, (QStringList{"tabellaattivazioni.Residente", "tabellaqsohunter.worked"}));

    Database& logs = LogsConnection();
    auto activations = logs.query("SELECT * FROM tabellaattivazioni");
    QVERIFY(activations);
    QCOMPARE(activations->recordCount(), qint64(1));
    QCOMPARE(activations->text("comune"), QStringLiteral("comune"));
    QVERIFY(activations->isNull("residente"));

    auto hunter = logs.query("SELECT * FROM tabellaqsohunter");
    QVERIFY(hunter);
    QCOMPARE(hunter->recordCount(), qint64(1));
    QCOMPARE(hunter->text("credito"), QStringLiteral("credito"));
    QVERIFY(hunter->isNull("worked"));

    // The new columns compare without regard to case, like the others.
    QVERIFY(logs.execute("UPDATE tabellaqsohunter SET worked = 'QX1ABC'"));
    QVERIFY(logs.execute("UPDATE tabellaattivazioni SET Residente = 'Y'"));
    auto found = logs.query("SELECT (SELECT count(*) FROM tabellaqsohunter WHERE worked = 'qx1abc'),"
                            " (SELECT count(*) FROM tabellaattivazioni WHERE residente = 'y')");
    QVERIFY(found);
    QCOMPARE(found->value(0).toLongLong(), qint64(1));
    QCOMPARE(found->value(1).toLongLong(), qint64(1));
}

// The kept calls are the log's distinct values with their counts (case aside).
void TestSchemaUpgrade::keptCallsMatchLog()
{
    const auto read = [](const char* sql) {
        QStringList out;
        const auto rows = LogsConnection().query(QString::fromLatin1(sql));
        if (!rows)
            return QStringList{"<unreadable>"};
        for (bool more = rows->moveFirst(); more; more = rows->moveNext())
            out << rows->text(0) + QLatin1Char('|') + rows->text(1).toUpper() + QLatin1Char('|') + rows->text(2);
        return out;
    };
    // Both sides in one order: by field, then by call without regard to case, then as typed.
    const QStringList kept =
        read("SELECT field, call, uses FROM tabellaqsohunter_calls ORDER BY field, upper(call), call");
    const QStringList log =
        read("SELECT field, call, uses FROM (SELECT 'callsign' AS field, callsign AS call, COUNT(*) AS uses "
             "FROM tabellaqsohunter WHERE callsign IS NOT NULL GROUP BY callsign UNION ALL "
             "SELECT 'worked', worked, COUNT(*) FROM tabellaqsohunter WHERE worked IS NOT NULL GROUP BY worked) "
             "ORDER BY field, upper(call), call");
    QCOMPARE(kept, log);
}

void TestSchemaUpgrade::keptCalls_data()
{
    QTest::addColumn<bool>("shipped");
    QTest::newRow("shipped layout") << true;
    QTest::newRow("older layout, upgraded") << false;
}

// Both sets of triggers, the shipped file's and the upgrade's, follow every kind of write.
void TestSchemaUpgrade::keptCalls()
{
    QFETCH(bool, shipped);
    if (shipped) {
        QVERIFY(QDir().mkpath(QFileInfo(logsPath()).path()));
        QFile schema(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/zoldb.sql"));
        QVERIFY(schema.open(QIODevice::ReadOnly));
        Database db;
        QVERIFY(db.open(logsPath(), DatabasePassword()) && db.executeScript(QString::fromUtf8(schema.readAll())));
        QVERIFY(db.execute("INSERT INTO tabellaqsohunter (callsign, worked) VALUES ('IK1AAA', ''), ('ik1aaa', NULL)"));
    } else {
        makeLogs(Activations7, Hunter14);
        Database db;
        QVERIFY(db.open(logsPath(), DatabasePassword()));
        QVERIFY(db.execute("INSERT INTO tabellaqsohunter (callsign) VALUES ('IK1AAA'), ('ik1aaa'), (NULL)"));
    }
    openLogs();
    const SchemaUpgradeResult upgraded = UpgradeDatabaseSchema();
    QVERIFY2(upgraded.ok(), qPrintable(upgraded.error));
    keptCallsMatchLog();

    Database& logs = LogsConnection();
    QVERIFY(logs.execute("INSERT INTO tabellaqsohunter (callsign, worked) VALUES ('IK2BBB', 'IK9ZZZ'), "
                         "('IK3CCC', 'ik9zzz'), ('IK3CCC', ''), ('', 'IK8YY')"));
    keptCallsMatchLog();
    QVERIFY(logs.execute("UPDATE tabellaqsohunter SET callsign = 'IK4DDD', worked = 'IK8YY' WHERE callsign = 'IK2BBB'"));
    QVERIFY(logs.execute("UPDATE tabellaqsohunter SET worked = NULL WHERE worked = 'IK9ZZZ'"));
    QVERIFY(logs.execute("UPDATE tabellaqsohunter SET nome = 'not a call'"));
    keptCallsMatchLog();
    QVERIFY(logs.execute("DELETE FROM tabellaqsohunter WHERE callsign = 'IK3CCC'"));
    keptCallsMatchLog();
    const auto gone = logs.query("SELECT COUNT(*) FROM tabellaqsohunter_calls WHERE call IN ('IK2BBB', 'IK3CCC', 'IK9ZZZ')");
    QVERIFY(gone && gone->moveFirst());
    QCOMPARE(gone->value(0).toInt(), 0);

    // A later start leaves the list of a file the program keeps alone; a file that says a step
    // before the list (an earlier build's, at step 0) gets it made anew from its QSOs, whatever
    // it holds; one left without a trigger is made again.
    QVERIFY(logs.execute("UPDATE tabellaqsohunter_calls SET uses = uses + 100 WHERE call = 'IK4DDD'"));
    QVERIFY(UpgradeDatabaseSchema().ok());
    const auto untouched = logs.query("SELECT uses FROM tabellaqsohunter_calls WHERE field = 'callsign' AND call = 'IK4DDD'");
    QVERIFY(untouched && untouched->moveFirst());
    QCOMPARE(untouched->value(0).toInt(), 101);
    QVERIFY(logs.execute("PRAGMA user_version = 0"));
    QVERIFY(UpgradeDatabaseSchema().ok());
    QCOMPARE(fileStep(), NewestLogSchemaStep());
    keptCallsMatchLog();
    QVERIFY(logs.execute("DROP TRIGGER tabellaqsohunter_calls_delete"));
    QVERIFY(logs.execute("DELETE FROM tabellaqsohunter WHERE worked = 'IK8YY'"));
    QVERIFY(logs.execute("PRAGMA user_version = 0"));
    QVERIFY(UpgradeDatabaseSchema().ok());
    keptCallsMatchLog();
    QVERIFY(logs.execute("DELETE FROM tabellaqsohunter"));
    keptCallsMatchLog();
}

void TestSchemaUpgrade::keptCallsOfAFileFromOutside_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("fromOutside");
    QTest::addColumn<bool>("madeAnew");
    QTest::newRow("step 3, as the program left it") << 3 << false << true;
    QTest::newRow("step 3, from outside") << 3 << true << true;
    QTest::newRow("last step, from outside") << NewestLogSchemaStep() << true << true;
    QTest::newRow("last step, as the program left it") << NewestLogSchemaStep() << false << false;
}

// A list the file brings, with wrong counts and a call no QSO has: made anew at the step that
// makes it, and at every step checked against the QSOs of a file from outside; the program's
// own file is trusted, so a start reads no more than it must.
void TestSchemaUpgrade::keptCallsOfAFileFromOutside()
{
    QFETCH(int, step);
    QFETCH(bool, fromOutside);
    QFETCH(bool, madeAnew);
    QVERIFY(QDir().mkpath(QFileInfo(logsPath()).path()));
    Database db;
    QVERIFY(db.open(logsPath(), DatabasePassword()));
    QVERIFY(db.executeScript(schema("zoldb.sql")));
    QVERIFY(db.execute("INSERT INTO tabellaqsohunter (callsign, worked) VALUES ('IK1AAA', 'IK9ZZZ'), ('ik1aaa', NULL)"));
    QVERIFY(db.execute("UPDATE tabellaqsohunter_calls SET uses = 7"));
    QVERIFY(db.execute("INSERT INTO tabellaqsohunter_calls (field, call, uses) VALUES ('callsign', 'QX0EXP', 3)"));
    QVERIFY(db.execute(QString("PRAGMA user_version = %1").arg(step)));
    const SchemaUpgradeResult upgraded = UpgradeDatabaseSchema(db, fromOutside);
    QVERIFY2(upgraded.ok(), qPrintable(upgraded.error));
    QCOMPARE(upgraded.step, NewestLogSchemaStep());
    QCOMPARE(upgraded.mended, step == NewestLogSchemaStep() && madeAnew ? QList<int>{step} : QList<int>{});
    const auto calls = db.query("SELECT group_concat(upper(call) || '=' || uses) FROM (SELECT * FROM "
                                "tabellaqsohunter_calls ORDER BY field, upper(call))");
    QVERIFY(calls && calls->moveFirst());
    QCOMPARE(calls->text(0), madeAnew ? QString("IK1AAA=2,IK9ZZZ=1") : QString("IK1AAA=7,QX0EXP=3,IK9ZZZ=7"));
}

// A numbered step that fails leaves none of its work and the number of the step before it; the
// steps after it wait for a start at which it succeeds.
void TestSchemaUpgrade::failedStepTakenBack()
{
    makeLogs(Activations7, Hunter14);
    // Not through start-up, whose check of the file would refuse the table.
    Database db;
    QVERIFY(db.open(logsPath(), DatabasePassword()));
    // Takes the name of the hunter log's third index, after two of that step have been made.
    QVERIFY(db.execute("CREATE TABLE tabellaqsohunter_credito_dataqso (x TEXT)"));
    const SchemaUpgradeResult failed = UpgradeDatabaseSchema(db);
    QVERIFY(!failed.ok());
    QCOMPARE(failed.added, (QStringList{"tabellaattivazioni.Residente", "tabellaqsohunter.worked"}));
    QCOMPARE(failed.step, 2);
    QCOMPARE(fileStep(db), 2);
    const QStringList twoSteps = objectsOf("index", db);
    // The fixture has no master QSOs or activation logs, so the first two steps make only this one.
    QCOMPARE(twoSteps, QStringList{"tabellaattivazioni_id_zol"});
    QVERIFY(!db.tableExists("tabellaqsohunter_calls"));

    QVERIFY(db.execute("DROP TABLE tabellaqsohunter_credito_dataqso"));
    db.close();
    openLogs();
    const SchemaUpgradeResult next = UpgradeDatabaseSchema();
    QVERIFY2(next.ok(), qPrintable(next.error));
    QVERIFY(next.added.isEmpty());
    QCOMPARE(next.step, NewestLogSchemaStep());
    QVERIFY(objectsOf("index").contains("tabellaqsohunter_credito_dataqso"));
    QCOMPARE(objectsOf("trigger").size(), 3);
    keptCallsMatchLog();
}

void TestSchemaUpgrade::newerBuildLeftAlone_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("one step further") << NewestLogSchemaStep() + 1;
    QTest::newRow("no step of any build") << -1;
}

// A file that says a step this build does not know is left as it is, older shapes and all.
void TestSchemaUpgrade::newerBuildLeftAlone()
{
    QFETCH(int, step);
    makeLogs(Activations7, Hunter14);
    {
        Database db;
        QVERIFY(db.open(logsPath(), DatabasePassword()));
        QVERIFY(db.execute(QStringLiteral("PRAGMA user_version = %1").arg(step)));
    }
    openLogs();
    const SchemaUpgradeResult result = UpgradeDatabaseSchema();
    QVERIFY2(result.ok(), qPrintable(result.error));
    QVERIFY(result.newerBuild);
    QCOMPARE(result.step, step);
    QVERIFY(result.added.isEmpty());
    QCOMPARE(fileStep(), step);
    QCOMPARE(columnsOf("tabellaattivazioni"), Activations7);
    QCOMPARE(columnsOf("tabellaqsohunter"), Hunter14);
    QVERIFY(objectsOf("index").isEmpty());
    QVERIFY(!LogsConnection().tableExists("tabellaqsohunter_calls"));
}

void TestSchemaUpgrade::closedConnection()
{
    makeLogs(Activations7, Hunter14);
    LogsConnection().close();
    const SchemaUpgradeResult result = UpgradeDatabaseSchema();
    QVERIFY(!result.ok());
    QVERIFY(result.added.isEmpty());

    Database db;
    QVERIFY(db.open(logsPath(), DatabasePassword()));
    QCOMPARE(db.columnNames("tabellaattivazioni")->size(), 7);
}

QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "TestSchemaUpgrade.moc"
