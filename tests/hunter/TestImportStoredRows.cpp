/*
 * Runs both log imports, hunter and activation, over every ADIF fixture in name order, and
 * compares all they stored with a saved text file. Each data row builds a fresh database and seeds
 * two hand-entered QSOs. It then imports every file and turns the import counts and both QSO
 * tables into one text. That text's SHA-256 must equal the expected file's. The two rows differ
 * only in the global bulk-import minimum, which cleanup puts back so later tests see the default.
 */
#include "ActivationImport.h"
#include "Database.h"
#include "HunterImport.h"
#include "LanguageText.h"
#include "RecordSet.h"
#include "ShippedSchema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <limits>

// What the two log imports store from every ADIF fixture, cell by cell with its type, against
// the rows that an earlier build stored from them: a faster reader or a faster insert must
// store the very same rows, record by record as well as with the indexes set aside.
class TestImportStoredRows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void sameRowsAsBefore_data();
    void sameRowsAsBefore();

private:
    QTemporaryDir m_dir;
};

namespace {

// Taken when the program starts, before any test changes the global, so cleanup can restore it.
const qint64 DefaultBulkMinimum = AdifBulkImportMinimum;

QString expectedFile()
{
    return QStringLiteral(KESTRELOG_FIXTURES_DIR "/adif-import/stored-rows.txt");
}

// A null cell becomes the bare word null, while every other value carries its type name, so a null
// never equals an empty string.
QString cellText(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("null");
    QString text = value.toString();
    // Backslashes are doubled first; done later, they would also double the backslashes that the
    // tab, CR and LF escapes add.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\t'), QLatin1String("\\t"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1String(value.typeName()) + QLatin1Char(':') + text;
}

// Every row of the table in id order, every cell with its type.
QString dump(Database& db, const QString& table, const QString& order = QStringLiteral("id"))
{
    QString text;
    // Both table and order are pasted in as SQL text, so table may be a subquery in parentheses.
    const auto rows = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order));
    // A failed read becomes a line of text rather than a test failure, so the error shows up in
    // the compared output.
    if (!rows)
        return QStringLiteral("cannot read %1: %2\n").arg(table, db.lastError());
    for (bool more = rows->moveFirst(); more; more = rows->moveNext()) {
        QStringList cells;
        for (int c = 0; c < rows->columnCount(); ++c)
            cells << cellText(rows->value(c));
        // Every line starts with the table text, so rows of the two QSO tables can't be mistaken
        // for each other.
        text += table + QLatin1Char('\t') + cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

} // namespace

void TestImportStoredRows::initTestCase()
{
    QVERIFY(m_dir.isValid());
    SetLanguageBase(LanguageBaseEnglish);
}

void TestImportStoredRows::cleanup()
{
    AdifBulkImportMinimum = DefaultBulkMinimum;
}

void TestImportStoredRows::sameRowsAsBefore_data()
{
    QTest::addColumn<qint64>("bulkMinimum");
    // The largest qint64 and 1 are the two ends of the bulk minimum, one for each named path.
    QTest::newRow("record by record") << std::numeric_limits<qint64>::max();
    QTest::newRow("indexes set aside") << qint64(1);
}

void TestImportStoredRows::sameRowsAsBefore()
{
    QFETCH(qint64, bulkMinimum);
    AdifBulkImportMinimum = bulkMinimum;
    const QString path = m_dir.filePath(QStringLiteral("zoldb.mdb"));
    // m_dir lives for the whole test case, so the database from the previous data row must go.
    QFile::remove(path);
    QVERIFY(makeDatabase(path, "zoldb.sql"));
    Database db;
    QVERIFY2(db.open(path, DatabasePassword()), qPrintable(db.lastError()));
    // Taken before any import, so the comparison further down shows that the bulk path left every
    // index and trigger as it was made.
    const QString indexes =
        dump(db, "(SELECT name, tbl_name, sql FROM sqlite_master WHERE type IN ('index', 'trigger'))", "name");
    // One QSO of each log entered by hand, with seconds, that a file repeats.
    QVERIFY(db.execute("INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, manager, qsls, "
                       "qslr, id_zol, nome, indirizzo, credito) VALUES ('I2OLD', '2023-04-15 08:05:41', '40', "
                       "'CW', '599', '599', '', '', 'N', 'LM0009', 'OLD ABBEY', 'OLD PLACE', 'N')"));
    QVERIFY(db.execute("INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso) "
                       "VALUES ('LB0001', 'I1ME', 'IK1DUP', '2024-03-01 09:30:12')"));

    // One activation is used for every file, so activation rows differ only by what each file
    // holds.
    const ClassAB activation{"IQ1ZZ/P", "ABBAZIA DI STAFFARDA", "STAFFARDA", "REVELLO", "IQ1ZZ_P_LP0007", "LP0007"};
    QString counts;
    const QDir fixtures(QStringLiteral(KESTRELOG_FIXTURES_DIR "/adif-import"));
    const QStringList files = fixtures.entryList({QStringLiteral("*.adi")}, QDir::Files, QDir::Name);
    // Guards against a wrong fixtures path, where an empty file list would compare nothing.
    QVERIFY(files.size() >= 6);
    for (const QString& file : files) {
        // Both imports read the same file into one database, so later files meet the rows of
        // earlier ones and the seeded duplicates.
        const ImportResult hunter = ImportHunterAdif(db, fixtures.filePath(file));
        const ImportResult expeditioner = ImportActivationAdif(db, fixtures.filePath(file), activation);
        QVERIFY2(hunter.ok() && expeditioner.ok(), qPrintable(hunter.error + expeditioner.error));
        counts += QStringLiteral("%1\thunter %2 %3 %4\tactivation %5 %6 %7\n")
                      .arg(file)
                      .arg(hunter.stored).arg(hunter.skipped).arg(hunter.failed)
                      .arg(expeditioner.stored).arg(expeditioner.skipped).arg(expeditioner.failed);
    }
    const QString actual = counts + dump(db, "tabellaqsohunter") + dump(db, "tabellaqsoexp");
    // Every index and trigger is back as it was made, and the kept calls count what was stored.
    QCOMPARE(dump(db, "(SELECT name, tbl_name, sql FROM sqlite_master WHERE type IN ('index', 'trigger'))", "name"),
             indexes);
    // The subquery gets an alias and is ordered by its first two columns, and the alias text is
    // then stripped from each line so both sides can compare equal.
    const auto cells = [&db](const QString& select) {
        const QString table = QStringLiteral("(%1) AS calls").arg(select);
        return dump(db, table, QStringLiteral("1, 2")).remove(table);
    };
    // Each kept call, for both the callsign and worked fields, must count as many uses as the
    // grouped rows of the hunter table give.
    QCOMPARE(cells("SELECT field, upper(call), uses FROM tabellaqsohunter_calls"),
             cells("SELECT 'callsign', upper(callsign), COUNT(*) FROM tabellaqsohunter WHERE callsign IS NOT NULL "
                   "GROUP BY callsign UNION ALL SELECT 'worked', upper(worked), COUNT(*) FROM tabellaqsohunter "
                   "WHERE worked IS NOT NULL GROUP BY worked"));

    QFile expectedText(expectedFile());
    QVERIFY(expectedText.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(expectedText.readAll());
    // On a mismatch the actual text goes to the temp folder, so it can be diffed against the
    // expected file.
    if (actual != expected) {
        QFile out(QDir::temp().filePath(QStringLiteral("stored-rows.actual.txt")));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual.toUtf8());
    }
    // Comparing hashes keeps the failure message short.
    QCOMPARE(QCryptographicHash::hash(actual.toUtf8(), QCryptographicHash::Sha256).toHex(),
             QCryptographicHash::hash(expected.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QTEST_GUILESS_MAIN(TestImportStoredRows)
#include "TestImportStoredRows.moc"
