/*
 * Checks the databases made by the build's tool, and the install step that places them.
 * initTestCase copies the two shipped files into the program's data folder and opens the
 * connections. Later tests then reach them through LogsConnection and ReferencesConnection. Those
 * tests check encryption, the empty log tables, the schema step, which the upgrade must leave
 * unchanged, the indexes, and that the reference table matches references.csv. Other tests run the
 * tool on scratch CSV files to check quoted fields, refused input and existing output files, and
 * finally run the install-if-missing script.
 */
#include "CsvText.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "ProgramFolder.h"
#include "UpgradeDatabaseSchema.h"

#include <QtTest>

// The databases the build makes, and the tool and install step that make and place them.
class TestShippedDatabases : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void encrypted();
    void logTables_data();
    void logTables();
    void upgradeLeavesThemAlone();
    void indexes_data();
    void indexes();
    void references();
    void quotedFieldsReachTheTable();
    void refusals_data();
    void refusals();
    void existingFilesKept();
    void installOnlyWhenMissing();

private:
    static QString shipped(const QString& name) { return QDir(KESTRELOG_SHIPPED_DIR).filePath(name); }
    static QString source(const QString& name)
    {
        return QDir(KESTRELOG_SOURCE_DIR).filePath(QStringLiteral("resources/shipped/") + name);
    }
    // Returns -1 if the tool does not finish within 60 seconds or does not exit normally,
    // otherwise its exit code; the tool's error output goes to the test log.
    static int runTool(const QStringList& arguments);
    // Returns an empty array when the file cannot be opened, so a missing file never equals
    // non-empty data.
    static QByteArray contents(const QString& path);
    static void writeFile(const QString& path, const QByteArray& bytes);
    // Parses the CSV in the source tree and drops its header row; on a parse failure or no records
    // it returns an empty list, which the size check in references() then rejects.
    static QList<QStringList> referenceRows();

    QTemporaryDir m_scratch;
};

namespace {
// The 16-byte SQLite header, including its closing NUL; an encrypted file must not start with it.
const QByteArray PlainHeader("SQLite format 3\0", 16);
// Sorted list of the two-letter prefixes that the reference codes must cover exactly, no more and
// no fewer.
const QStringList RegionCodes = {"AE", "AZ", "BB", "BC", "CP", "EM", "FL", "KL", "LB", "LG", "LZ",
                                 "MH", "ML", "PL", "PM", "SC", "SD", "TC", "TT", "UM", "VN"};
// The header the tool accepts; the "another header" refusal row differs from it only in its first
// name.
const QByteArray CsvHeader("id_zol,nome,secolo,localita,comune,provincia,wais\r\n");
} // namespace

int TestShippedDatabases::runTool(const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(QStringLiteral(KESTRELOG_MAKE_DATABASES), arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
        return -1;
    return tool.exitCode();
}

QByteArray TestShippedDatabases::contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestShippedDatabases::writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QList<QStringList> TestShippedDatabases::referenceRows()
{
    CsvParseResult csv = ParseCsv(QString::fromUtf8(contents(source("references.csv"))));
    if (!csv.ok() || csv.records.isEmpty())
        return {};
    csv.records.removeFirst();
    return csv.records;
}

void TestShippedDatabases::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    const QString dataFiles = ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles));
    QVERIFY(QDir().mkpath(dataFiles));
    for (const QString name : {"zoldb.mdb", "abbeys.mdb"})
        QVERIFY(QFile::copy(shipped(name), QDir(dataFiles).filePath(name)));
    // A fresh settings store: the default password must open them.
    const OpenConnectionsResult opened = OpenConnections();
    // The failure reason is read only when opening failed, so front() is never called on an empty
    // list.
    QVERIFY2(opened.ok(), opened.ok() ? "" : qPrintable(opened.failures.front().reason));
}

void TestShippedDatabases::encrypted()
{
    for (const QString name : {"zoldb.mdb", "abbeys.mdb"}) {
        const QByteArray bytes = contents(shipped(name));
        // At least 16 bytes, so that a missing header check means something.
        QVERIFY(bytes.size() >= 16);
        QVERIFY2(!bytes.startsWith(PlainHeader), qPrintable(name));
        Database plain;
        // An empty password and a wrong one must both fail; only ShippedDatabasePassword opens the
        // file.
        QVERIFY(!plain.open(shipped(name), QString()));
        Database wrong;
        QVERIFY(!wrong.open(shipped(name), QStringLiteral("not the key")));
        Database right;
        QVERIFY(right.open(shipped(name), ShippedDatabasePassword()));
        QCOMPARE(right.pageSize(), Database::PageSize);
    }
}

void TestShippedDatabases::logTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("columns");
    QTest::newRow("tabellauser") << "tabellauser" << 10;
    QTest::newRow("tabellaqsohunter") << "tabellaqsohunter" << 15;
    QTest::newRow("tabellaqsoexp") << "tabellaqsoexp" << 13;
    QTest::newRow("tabellaqsototali") << "tabellaqsototali" << 7;
    QTest::newRow("tabellaattivazioni") << "tabellaattivazioni" << 8;
}

void TestShippedDatabases::logTables()
{
    QFETCH(QString, table);
    QFETCH(int, columns);
    const std::optional<QStringList> names = LogsConnection().columnNames(table);
    QVERIFY(names);
    QCOMPARE(names->size(), columns);
    auto rows = LogsConnection().query(QStringLiteral("SELECT count(*) FROM ") + table);
    QVERIFY(rows);
    // The shipped log tables hold no rows.
    QCOMPARE(rows->value(0).toLongLong(), qint64(0));
}

// They say they hold every numbered step, and the upgrade finds nothing to do.
void TestShippedDatabases::upgradeLeavesThemAlone()
{
    const auto stepOf = [](Database& db) {
        const auto version = db.query(QStringLiteral("PRAGMA user_version"));
        return version && version->moveFirst() ? version->value(0).toInt() : -1;
    };
    QCOMPARE(stepOf(LogsConnection()), NewestLogSchemaStep());
    QCOMPARE(stepOf(ReferencesConnection()), NewestReferenceSchemaStep());
    const auto objects = [](Database& db) {
        // The object count and the total length of the stored SQL together act as a signature:
        // adding or removing any table, index or trigger changes the count, and most definition
        // changes change the length.
        const auto count = db.query(QStringLiteral("SELECT count(*), total(length(sql)) FROM sqlite_master"));
        return count && count->moveFirst() ? count->text(0) + QLatin1Char('/') + count->text(1) : QString();
    };
    const QString logObjects = objects(LogsConnection());
    const QString referenceObjects = objects(ReferencesConnection());

    const SchemaUpgradeResult result = UpgradeDatabaseSchema();
    QVERIFY2(result.ok(), qPrintable(result.error));
    QVERIFY(result.added.isEmpty());
    QCOMPARE(result.step, NewestLogSchemaStep());
    QCOMPARE(objects(LogsConnection()), logObjects);
    QCOMPARE(objects(ReferencesConnection()), referenceObjects);
    // The reference database is upgraded on its own and must also already be at its newest step.
    QCOMPARE(UpgradeReferenceSchema(ReferencesConnection()).step, NewestReferenceSchemaStep());
}

void TestShippedDatabases::indexes_data()
{
    QTest::addColumn<bool>("references");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("leading");

    // An index matches when its first columns equal the listed ones in order; further columns
    // after them are allowed.
    QTest::newRow("hunter by reference") << false << "tabellaqsohunter" << QStringList{"id_zol"};
    QTest::newRow("hunter duplicate test") << false << "tabellaqsohunter" << QStringList{"callsign", "dataqso"};
    QTest::newRow("listener's hunters heard") << false << "tabellaqsohunter" << QStringList{"worked"};
    QTest::newRow("activation log") << false << "tabellaqsoexp" << QStringList{"id_zol", "mycall"};
    QTest::newRow("activation duplicate test") << false << "tabellaqsoexp" << QStringList{"callsign", "dataqso"};
    QTest::newRow("activations by reference") << false << "tabellaattivazioni" << QStringList{"id_zol"};
    QTest::newRow("master QSO duplicate test")
        << false << "tabellaqsototali" << QStringList{"call_hun", "id_zol", "call_exp", "dataqso"};
    QTest::newRow("master QSOs by expeditioner") << false << "tabellaqsototali" << QStringList{"call_exp"};
    QTest::newRow("references by code") << true << "tabellaabbazie" << QStringList{"id_zol"};
}

void TestShippedDatabases::indexes()
{
    QFETCH(bool, references);
    QFETCH(QString, table);
    QFETCH(QStringList, leading);
    Database& db = references ? ReferencesConnection() : LogsConnection();
    // The table name is bound to the placeholder; only index entries for that table are read.
    auto names = db.query("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?", {table});
    QVERIFY(names);
    QStringList found;
    for (names->moveFirst(); !names->eof(); names->moveNext()) {
        // A pragma takes no parameters; the name comes from the schema, quoted as an identifier.
        const QString name = names->text(0).replace('"', "\"\"");
        auto columns = db.query(QStringLiteral("PRAGMA index_info(\"%1\")").arg(name));
        QVERIFY2(columns, qPrintable(db.lastError()));
        QStringList indexed;
        for (columns->moveFirst(); !columns->eof(); columns->moveNext())
            indexed << columns->text("name").toLower();
        found << indexed.join(',');
        if (indexed.mid(0, leading.size()) == leading)
            return;
    }
    // Reached only when no index matched; the message lists every index found, with its columns
    // joined by commas.
    QFAIL(qPrintable(QStringLiteral("no index starts with %1; found: %2").arg(leading.join(','), found.join(" | "))));
}

void TestShippedDatabases::references()
{
    const QList<QStringList> expected = referenceRows();
    QVERIFY(expected.size() > 50);
    auto rows = ReferencesConnection().query(
        "SELECT ID, id_zol, nome, secolo, localita, comune, provincia, wais, vfoa FROM tabellaabbazie ORDER BY ID");
    QVERIFY(rows);
    QCOMPARE(rows->recordCount(), qint64(expected.size()));
    QStringList regions;
    // Row i of the CSV must be the row with ID i + 1, so IDs start at 1 and follow the file's
    // order.
    for (qint64 i = 0; i < expected.size(); ++i) {
        QVERIFY(rows->setAbsolutePosition(i));
        QCOMPARE(rows->value("ID").toLongLong(), i + 1);
        const QStringList& row = expected.at(i);
        // Codes are stored in upper case whatever case the CSV uses.
        QCOMPARE(rows->text("id_zol"), row.at(0).toUpper());
        for (int c = 1; c < row.size(); ++c) {
            // The query puts ID first, so CSV column c is query column c + 1: nome, CSV column 1,
            // is query column 2.
            QCOMPARE(rows->text(c + 1), row.at(c));
            // An empty cell is null, as missing data always was.
            QCOMPARE(rows->isNull(c + 1), row.at(c).isEmpty());
        }
        // vfoa has no CSV column and stays null.
        QVERIFY(rows->isNull("vfoa"));
        const QString region = rows->text("id_zol").left(2);
        if (!regions.contains(region))
            regions << region;
    }
    regions.sort();
    QCOMPARE(regions, RegionCodes);

    // Looking up the first code in lower case must still find exactly one row, so the id_zol match
    // ignores case.
    auto found = ReferencesConnection().query("SELECT nome FROM tabellaabbazie WHERE id_zol = ?",
                                              {expected.first().at(0).toLower()});
    QVERIFY(found);
    QCOMPARE(found->recordCount(), qint64(1));
}

void TestShippedDatabases::quotedFieldsReachTheTable()
{
    const QString csv = m_scratch.filePath("quoted.csv");
    // With the byte-order mark that spreadsheet programs put first.
    writeFile(csv, "\xEF\xBB\xBF" + CsvHeader
                       + "lb0007,\"Abbazia, detta \"\"Nuova\"\"\",XII,\"Riga uno\r\nriga due\",Milano,MI,\r\n");
    const QString out = m_scratch.filePath("quoted");
    // Arguments: the two schema scripts, the CSV, and the output folder; exit code 0 means
    // success.
    QCOMPARE(runTool({source("zoldb.sql"), source("abbeys.sql"), csv, out}), 0);

    Database db;
    QVERIFY2(db.open(QDir(out).filePath("abbeys.mdb"), ShippedDatabasePassword()), qPrintable(db.lastError()));
    auto rows = db.query("SELECT * FROM tabellaabbazie");
    QVERIFY(rows);
    QCOMPARE(rows->recordCount(), qint64(1));
    QCOMPARE(rows->value("ID").toLongLong(), qint64(1));
    QCOMPARE(rows->text("id_zol"), QStringLiteral("LB0007"));
    QCOMPARE(rows->text("nome"), QStringLiteral("Abbazia, detta \"Nuova\""));
    QCOMPARE(rows->text("localita"), QStringLiteral("Riga uno\r\nriga due"));
    QVERIFY(rows->isNull("wais"));
    // Only the two databases are left in the output folder.
    QCOMPARE(QDir(out).entryList(QDir::Files), (QStringList{"abbeys.mdb", "zoldb.mdb"}));
}

// Every row must make the tool exit with a positive code and leave no file in its output folder.
void TestShippedDatabases::refusals_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::newRow("quote never closed") << CsvHeader + "LB0001,\"Abbazia,XII,Loc,Com,MI,\r\n";
    QTest::newRow("too few fields") << CsvHeader + "LB0001,Abbazia,XII,Loc,Com,MI\r\n";
    QTest::newRow("code not two letters and four digits") << CsvHeader + "L10001,Abbazia,XII,Loc,Com,MI,\r\n";
    QTest::newRow("code twice") << CsvHeader + "LB0001,A,,,,,\r\nlb0001,B,,,,,\r\n";
    QTest::newRow("another header") << QByteArray("code,nome,secolo,localita,comune,provincia,wais\r\nLB0001,A,,,,,\r\n");
    QTest::newRow("empty") << QByteArray();
}

void TestShippedDatabases::refusals()
{
    QFETCH(QByteArray, csv);
    const QString path = m_scratch.filePath("refused.csv");
    writeFile(path, csv);
    // Each row gets its own output folder, named by its data tag, so one row's files can never
    // satisfy another's check.
    const QString out = m_scratch.filePath(QStringLiteral("refused-") + QTest::currentDataTag());
    // A positive code excludes both success (0) and a timeout or crash (-1).
    QVERIFY(runTool({source("zoldb.sql"), source("abbeys.sql"), path, out}) > 0);
    QVERIFY(QDir(out).entryList(QDir::Files).isEmpty());
}

void TestShippedDatabases::existingFilesKept()
{
    const QString out = m_scratch.filePath("existing");
    QVERIFY(QDir().mkpath(out));
    const QByteArray userData("the user's logs");
    writeFile(QDir(out).filePath("zoldb.mdb"), userData);
    // With one target already present, the tool must refuse, leave that file byte for byte, and
    // not write abbeys.mdb either.
    QVERIFY(runTool({source("zoldb.sql"), source("abbeys.sql"), source("references.csv"), out}) > 0);
    QCOMPARE(contents(QDir(out).filePath("zoldb.mdb")), userData);
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList{"zoldb.mdb"});
}

void TestShippedDatabases::installOnlyWhenMissing()
{
    const QString to = m_scratch.filePath("install/DataFiles");
    QVERIFY(QDir().mkpath(to));
    const QByteArray userData("the user's logs");
    // The existing file differs from the shipped name only in case; the script must treat it as
    // present.
    writeFile(QDir(to).filePath("Zoldb.MDB"), userData);

    QProcess cmake;
    cmake.setProcessChannelMode(QProcess::ForwardedChannels);
    cmake.start(QStringLiteral(KESTRELOG_CMAKE),
                {"-DFROM=" + QStringLiteral(KESTRELOG_SHIPPED_DIR), "-DTO=" + to, "-DNAMES=zoldb.mdb,abbeys.mdb",
                 "-P", QDir(KESTRELOG_SOURCE_DIR).filePath("tools/install-if-missing.cmake")});
    QVERIFY(cmake.waitForFinished(60000));
    QCOMPARE(cmake.exitCode(), 0);

    // The listing ignores case, so Zoldb.MDB sorts after abbeys.mdb; no second lower-case
    // zoldb.mdb may appear, while abbeys.mdb, which was missing, is copied unchanged.
    QCOMPARE(QDir(to).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase), (QStringList{"abbeys.mdb", "Zoldb.MDB"}));
    QCOMPARE(contents(QDir(to).filePath("Zoldb.MDB")), userData);
    QCOMPARE(contents(QDir(to).filePath("abbeys.mdb")), contents(shipped("abbeys.mdb")));
}

QTEST_GUILESS_MAIN(TestShippedDatabases)
#include "TestShippedDatabases.moc"
