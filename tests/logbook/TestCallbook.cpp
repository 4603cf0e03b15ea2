/*
 * Tests the dBase callbook reader and the lookups built on it. writeTable describes a table in
 * JSON and pipes it to a Python script that writes the .DBF. Tests read that file either with
 * DbaseTable directly or through OpenCallbook and LookupCallbook, which take the file name from
 * AppState. init empties the program's callbook folder and resets both settings, so each test
 * writes its own table. Damaged tables are made by patching header bytes of a written one, and the
 * message about them is checked along with the reader's error.
 */
#include "AppState.h"
#include "Callbook.h"
#include "DbaseTable.h"
#include "LanguageText.h"
#include "ProgramFolder.h"
#include "QtTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

// Registered so the layout and the header patch can be QTest data columns.
Q_DECLARE_METATYPE(CallbookLayout)
Q_DECLARE_METATYPE(std::function<void(QByteArray&)>)

namespace {

// One callbook record; deleted sets the dBase deletion mark, which readers must skip.
struct Row {
    QString nomin, nome, citta, pr;
    bool deleted = false;
};

// An accented name, a character only Windows-1252 has (0x92), a deleted record, a call
// twice, an apostrophe and a record without town.
const QList<Row> Rows = {
    {"IK1ABC", QStringLiteral("Niccolò Rossi"), "Torino", "TO"},
    {"I2DEL", "Cancellato", "Milano", "MI", true},
    {"IZ3XYZ", "Anna Bianchi", "", ""},
    {"IK1ABC", "Secondo Doppio", "Genova", "GE"},
    {"I0'X", "D'Angelo", "Roma", "RM"},
    {"I4ZZZ", QStringLiteral("Città Ultima"), QStringLiteral("Forlì"), "FC"},
    {"IW5EUR", QStringLiteral("D’Amico"), "Pisa", "PI"},
};

// The NOTE column is filled with "x" in every record. keyField renames the first column so a table
// can lack NOMIN. Returns an empty string on success, otherwise the script's standard error.
QString writeTable(const QString& path, const QList<Row>& rows, const QString& keyField = "NOMIN")
{
    QJsonArray fields;
    const QList<std::pair<QString, int>> layout = {{keyField, 12}, {"nome", 30}, {"CITTA", 20}, {"pr", 2}, {"NOTE", 4}};
    for (const auto& [name, width] : layout)
        fields.append(QJsonArray{name, width});
    QJsonArray records;
    for (const Row& row : rows)
        records.append(QJsonObject{{"deleted", row.deleted},
                                   {"values", QJsonArray{row.nomin, row.nome, row.citta, row.pr, "x"}}});
    QProcess script;
    script.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(KESTRELOG_SOURCE_DIR "/tests/logbook/make-dbf.py"), path});
    script.write(QJsonDocument(QJsonObject{{"fields", fields}, {"records", records}}).toJson());
    // Ends the script's input once the JSON is written; waitForFinished(-1) then waits with no
    // time limit.
    script.closeWriteChannel();
    // A failed start or a nonzero exit returns standard error, so the caller's QCOMPARE with
    // QString() shows why.
    if (!script.waitForFinished(-1) || script.exitCode() != 0)
        return QString::fromUtf8(script.readAllStandardError());
    return {};
}

QString callbookFolder()
{
    const QString folder = ProgramFolder::file(QString::fromLatin1(ProgramFolder::Callbook));
    // The folder is created on demand because init removes it before every test.
    QDir().mkpath(folder);
    return folder;
}

void clearCallbookFolder()
{
    QDir(ProgramFolder::file(QString::fromLatin1(ProgramFolder::Callbook))).removeRecursively();
}

} // namespace

class TestCallbook : public QObject {
    Q_OBJECT
private slots:
    void init();
    void tableReadsLiveRecordsDecoded();
    void tableRefusesWhatIsNoTable_data();
    void tableRefusesWhatIsNoTable();
    void tableRefusesALyingHeader_data();
    void tableRefusesALyingHeader();
    void shortTableSaysItsLength_data();
    void shortTableSaysItsLength();
    void lookup_data();
    void lookup();
    void lookupsRestartAtTheTop();
    void fileFoundWithoutRegardToCase_data();
    void fileFoundWithoutRegardToCase();
    void readOnlyFromTheProgramFolder();
    void settingReadAtEveryLookup();
    void tableWithoutCallFieldGivesNothing();
    void reopeningReplacesTheQuery();
    void libreOfficeUtf8Table();
};

void TestCallbook::init()
{
    clearCallbookFolder();
    // Every test starts from ITALY.DBF as the chosen file and no folder setting.
    AppState::CallbookFile() = QStringLiteral("ITALY.DBF");
    AppState::CallbookFolder().clear();
}

void TestCallbook::tableReadsLiveRecordsDecoded()
{
    const QString path = callbookFolder() + "/ITALY.DBF";
    QCOMPARE(writeTable(path, Rows), QString());
    DbaseTable table;
    QVERIFY2(table.read(path), qPrintable(table.error()));
    QCOMPARE(table.fieldNames(), QStringList({"NOMIN", "nome", "CITTA", "pr", "NOTE"}));
    // Field names are matched without regard to case: "Citta" finds CITTA at index 2.
    QCOMPARE(table.fieldIndex("Citta"), 2);
    QCOMPARE(table.fieldIndex("missing"), -1);
    // Seven rows less the deleted I2DEL give 6, and indexes count live records only, so record 1
    // is IZ3XYZ and record 4 is I4ZZZ.
    QCOMPARE(table.recordCount(), 6);
    QStringList calls, names;
    for (int r = 0; r < table.recordCount(); ++r) {
        calls << table.text(r, 0);
        names << table.text(r, 1);
    }
    QCOMPARE(calls, QStringList({"IK1ABC", "IZ3XYZ", "IK1ABC", "I0'X", "I4ZZZ", "IW5EUR"}));
    QCOMPARE(names.first(), QStringLiteral("Niccolò Rossi"));
    QCOMPARE(table.text(4, 2), QStringLiteral("Forlì"));
    QCOMPARE(table.text(5, 1), QStringLiteral("D’Amico"));
    // IZ3XYZ has no town, and record 99 lies beyond the last one; both give an empty string.
    QCOMPARE(table.text(1, 2), QString());
    QCOMPARE(table.text(99, 0), QString());
}

void TestCallbook::tableRefusesWhatIsNoTable_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("create");
    // With create false nothing is written, so the path does not exist.
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("text file") << QByteArray("NOMIN;nome\nIK1ABC;Rossi\n") << true;
    QTest::newRow("empty file") << QByteArray() << true;
}

void TestCallbook::tableRefusesWhatIsNoTable()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, create);
    const QString path = callbookFolder() + "/ITALY.DBF";
    if (create) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    DbaseTable table;
    QVERIFY(!table.read(path));
    QVERIFY(!table.error().isEmpty());
    QCOMPARE(table.recordCount(), 0);

    CallbookQuery query;
    // A missing file is no callbook at all, not a damaged one.
    QCOMPARE(OpenCallbook(query).isEmpty(), !create);
    QVERIFY(!query.isOpen());
    QCOMPARE(LookupCallbook(query, "IK1ABC", CallbookLayout::Name), QString());
}

using HeaderPatch = std::function<void(QByteArray&)>;

void TestCallbook::tableRefusesALyingHeader_data()
{
    QTest::addColumn<HeaderPatch>("patch");
    // setLittle and little write and read little-endian integers. In a dBase header the record
    // count is 4 bytes at offset 4, the header length is 2 bytes at 8, and the record length is 2
    // bytes at 10.
    const auto setLittle = [](QByteArray& file, int at, int size, quint32 value) {
        for (int i = 0; i < size; ++i)
            file[at + i] = char((value >> (8 * i)) & 0xff);
    };
    const auto little = [](const QByteArray& file, int at, int size) {
        quint32 value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | quint8(file[at + i]);
        return value;
    };
    QTest::newRow("50,000,000 records") << HeaderPatch([=](QByteArray& f) { setLittle(f, 4, 4, 50000000); });
    QTest::newRow("one record more than the file holds")
        << HeaderPatch([=](QByteArray& f) { setLittle(f, 4, 4, little(f, 4, 4) + 1); });
    QTest::newRow("header longer than the file")
        << HeaderPatch([=](QByteArray& f) { setLittle(f, 8, 2, quint32(f.size()) + 1); });
    QTest::newRow("records of no length") << HeaderPatch([=](QByteArray& f) { setLittle(f, 10, 2, 0); });
    // 20 is below the fields' widths, 12+30+20+2+4 = 68, plus the deletion byte, 69.
    QTest::newRow("records shorter than their fields") << HeaderPatch([=](QByteArray& f) { setLittle(f, 10, 2, 20); });
    QTest::newRow("field descriptors without their end")
        << HeaderPatch([=](QByteArray& f) { f[int(little(f, 8, 2)) - 1] = 'X'; });
    // 20 bytes cut into the 32-byte fixed dBase header.
    QTest::newRow("cut in its header") << HeaderPatch([](QByteArray& f) { f.truncate(20); });
}

void TestCallbook::tableRefusesALyingHeader()
{
    QFETCH(HeaderPatch, patch);
    const QString path = callbookFolder() + "/ITALY.DBF";
    QCOMPARE(writeTable(path, Rows), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    patch(bytes);
    // Writes the patched bytes back in place: empty the file, rewind, then write all of it.
    QVERIFY(file.resize(0) && file.seek(0) && file.write(bytes) == bytes.size());
    file.close();

    DbaseTable table;
    QVERIFY(!table.read(path));
    QVERIFY(table.damaged());
    QVERIFY2(table.error().contains("damaged"), qPrintable(table.error()));
    QCOMPARE(table.recordCount(), 0);

    CallbookQuery query;
    const QString told = OpenCallbook(query);
    QVERIFY(!query.isOpen());
    // The message opens with the translated damaged text naming the native path, then carries the
    // reader's own error.
    QVERIFY2(told.startsWith(QCoreApplication::translate("Callbook", "The callbook \"%1\" is damaged and was not read.").arg(QDir::toNativeSeparators(path))),
             qPrintable(told));
    QVERIFY(told.contains(table.error()));
}

void TestCallbook::shortTableSaysItsLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("words");
    QTest::newRow("one byte") << 1 << "it is only 1 byte long";
    QTest::newRow("twenty bytes") << 20 << "it is only 20 bytes long";
}

// The length in its plural form, as the language has it.
void TestCallbook::shortTableSaysItsLength()
{
    QFETCH(int, length);
    QFETCH(QString, words);
    // As the program does at its start: English too takes its plural forms from a translation.
    FollowLanguageWithQt(LanguageBaseEnglish);
    const QString path = callbookFolder() + "/ITALY.DBF";
    QCOMPARE(writeTable(path, Rows), QString());
    QFile file(path);
    // Resizing by name, without opening, cuts the written table to length bytes.
    QVERIFY(file.resize(length));
    DbaseTable table;
    QVERIFY(!table.read(path));
    // 1 must read "byte" and 20 "bytes", which needs the plural forms loaded above.
    QVERIFY2(table.error().endsWith(words), qPrintable(table.error()));
}

void TestCallbook::lookup_data()
{
    QTest::addColumn<QString>("callbookFile");
    QTest::addColumn<QString>("call");
    QTest::addColumn<CallbookLayout>("layout");
    QTest::addColumn<QString>("answer");
    // Name gives the name alone; Activation gives "name|town  (province)" with two spaces, so
    // empty town and province still leave "|  ()".
    const auto name = CallbookLayout::Name;
    const auto activation = CallbookLayout::Activation;
    // IK1ABC appears twice, and the first record answers.
    QTest::newRow("first of two wins") << "ITALY.DBF" << "IK1ABC" << name << QStringLiteral("Niccolò Rossi");
    QTest::newRow("activation layout") << "ITALY.DBF" << "IK1ABC" << activation
                                       << QStringLiteral("Niccolò Rossi|Torino  (TO)");
    QTest::newRow("empty town and province") << "ITALY.DBF" << "IZ3XYZ" << activation << "Anna Bianchi|  ()";
    QTest::newRow("accents in every field") << "ITALY.DBF" << "I4ZZZ" << activation
                                            << QStringLiteral("Città Ultima|Forlì  (FC)");
    QTest::newRow("apostrophe in the call") << "ITALY.DBF" << "I0'X" << name << "D'Angelo";
    QTest::newRow("call in other case") << "ITALY.DBF" << "ik1abc" << name << QStringLiteral("Niccolò Rossi");
    QTest::newRow("deleted record") << "ITALY.DBF" << "I2DEL" << name << "";
    QTest::newRow("unknown call, name") << "ITALY.DBF" << "I9NONE" << name << "";
    QTest::newRow("unknown call, activation") << "ITALY.DBF" << "I9NONE" << activation << "";
    // A prefix of a call finds nothing; the whole call must match.
    QTest::newRow("part of a call") << "ITALY.DBF" << "IK1AB" << name << "";
    QTest::newRow("empty call") << "ITALY.DBF" << "" << name << "";
    QTest::newRow("file name in lower case") << "italy.dbf" << "IK1ABC" << name << QStringLiteral("Niccolò Rossi");
    // Only the chosen file is read: OTHER.DBF doesn't exist, and no choice at all gives nothing.
    QTest::newRow("other callbook file") << "OTHER.DBF" << "IK1ABC" << name << "";
    QTest::newRow("no callbook chosen") << "" << "IK1ABC" << name << "";
}

void TestCallbook::lookup()
{
    QFETCH(QString, callbookFile);
    QFETCH(QString, call);
    QFETCH(CallbookLayout, layout);
    QFETCH(QString, answer);
    QCOMPARE(writeTable(callbookFolder() + "/ITALY.DBF", Rows), QString());
    AppState::CallbookFile() = callbookFile;
    CallbookQuery query;
    // The message is ignored; only the answer matters here.
    OpenCallbook(query);
    QCOMPARE(LookupCallbook(query, call, layout), answer);
}

void TestCallbook::lookupsRestartAtTheTop()
{
    QCOMPARE(writeTable(callbookFolder() + "/ITALY.DBF", Rows), QString());
    CallbookQuery query;
    OpenCallbook(query);
    // Each lookup searches from the first record, so IK1ABC is still found after I4ZZZ, which
    // comes later in the table.
    QCOMPARE(LookupCallbook(query, "I4ZZZ", CallbookLayout::Name), QStringLiteral("Città Ultima"));
    QCOMPARE(LookupCallbook(query, "IK1ABC", CallbookLayout::Name), QStringLiteral("Niccolò Rossi"));
    QCOMPARE(LookupCallbook(query, "I9NONE", CallbookLayout::Name), QString());
    QCOMPARE(LookupCallbook(query, "IZ3XYZ", CallbookLayout::Name), QStringLiteral("Anna Bianchi"));
}

void TestCallbook::fileFoundWithoutRegardToCase_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("upper") << "ITALY.DBF";
    QTest::newRow("lower") << "italy.dbf";
    QTest::newRow("mixed") << "Italy.Dbf";
}

void TestCallbook::fileFoundWithoutRegardToCase()
{
    QFETCH(QString, fileName);
    QCOMPARE(writeTable(callbookFolder() + "/" + fileName, Rows), QString());
    CallbookQuery query;
    OpenCallbook(query);
    QVERIFY(query.isOpen());
    QCOMPARE(LookupCallbook(query, "IZ3XYZ", CallbookLayout::Name), QStringLiteral("Anna Bianchi"));
}

void TestCallbook::readOnlyFromTheProgramFolder()
{
    const QString elsewhere = ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles));
    QDir().mkpath(elsewhere);
    QCOMPARE(writeTable(elsewhere + "/ITALY.DBF", Rows), QString());
    // The folder setting points elsewhere, yet only the program's callbook folder is read, and it
    // holds no table.
    AppState::CallbookFolder() = elsewhere;
    CallbookQuery query;
    OpenCallbook(query);
    QVERIFY(!query.isOpen());
    QCOMPARE(LookupCallbook(query, "IK1ABC", CallbookLayout::Name), QString());
}

void TestCallbook::settingReadAtEveryLookup()
{
    QCOMPARE(writeTable(callbookFolder() + "/ITALY.DBF", Rows), QString());
    CallbookQuery query;
    OpenCallbook(query);
    // The file name is checked at every lookup: OTHER.DBF makes the open query answer nothing, and
    // ITALY.DBF makes it answer again.
    AppState::CallbookFile() = QStringLiteral("OTHER.DBF");
    QCOMPARE(LookupCallbook(query, "IK1ABC", CallbookLayout::Name), QString());
    AppState::CallbookFile() = QStringLiteral("ITALY.DBF");
    QCOMPARE(LookupCallbook(query, "IK1ABC", CallbookLayout::Name), QStringLiteral("Niccolò Rossi"));

    // Chosen only after the window opened: it answers from the next opening on.
    CallbookQuery late;
    AppState::CallbookFile() = QStringLiteral("OTHER.DBF");
    // Opening with OTHER.DBF opens nothing, so choosing ITALY.DBF afterwards helps only once it is
    // opened again.
    OpenCallbook(late);
    AppState::CallbookFile() = QStringLiteral("ITALY.DBF");
    QCOMPARE(LookupCallbook(late, "IK1ABC", CallbookLayout::Name), QString());
    OpenCallbook(late);
    QCOMPARE(LookupCallbook(late, "IK1ABC", CallbookLayout::Name), QStringLiteral("Niccolò Rossi"));
}

void TestCallbook::tableWithoutCallFieldGivesNothing()
{
    // The call column is named CALL instead of NOMIN, so the callbook does not open.
    QCOMPARE(writeTable(callbookFolder() + "/ITALY.DBF", Rows, "CALL"), QString());
    CallbookQuery query;
    OpenCallbook(query);
    QVERIFY(!query.isOpen());
    QCOMPARE(LookupCallbook(query, "IK1ABC", CallbookLayout::Activation), QString());
}

// LibreOffice's UTF-8 export names no code page; its names must not come out as "NiccolÃ²".
void TestCallbook::libreOfficeUtf8Table()
{
    // The fixture's own bytes are copied, so this case needs no Python script.
    QVERIFY(QFile::copy(QStringLiteral(KESTRELOG_FIXTURES_DIR "/dbase/lo-utf8.dbf"), callbookFolder() + "/ITALY.DBF"));
    CallbookQuery query;
    OpenCallbook(query);
    QVERIFY(query.isOpen());
    QCOMPARE(LookupCallbook(query, "IK2ROS", CallbookLayout::Name), QStringLiteral("Niccolò Rossi"));
    QCOMPARE(LookupCallbook(query, "IK2ROS", CallbookLayout::Activation),
             QStringLiteral("Niccolò Rossi|Città di Castello  (PG)"));
}

void TestCallbook::reopeningReplacesTheQuery()
{
    const QString path = callbookFolder() + "/ITALY.DBF";
    QCOMPARE(writeTable(path, Rows), QString());
    CallbookQuery query;
    OpenCallbook(query);
    // Rewriting the file does not change the open query, which still answers from what it read
    // when opened.
    QCOMPARE(writeTable(path, {{"IK1ABC", "Nuovo Nome", "Bari", "BA"}}), QString());
    QCOMPARE(LookupCallbook(query, "IK1ABC", CallbookLayout::Name), QStringLiteral("Niccolò Rossi"));
    // Opening again reads the new one-record table, so IZ3XYZ is gone.
    OpenCallbook(query);
    QCOMPARE(LookupCallbook(query, "IK1ABC", CallbookLayout::Name), QStringLiteral("Nuovo Nome"));
    QCOMPARE(LookupCallbook(query, "IZ3XYZ", CallbookLayout::Name), QString());

    QVERIFY(QFile::remove(path));
    // Once the file is removed, opening again leaves the query closed rather than keeping the old
    // rows.
    OpenCallbook(query);
    QVERIFY(!query.isOpen());
    QCOMPARE(LookupCallbook(query, "IK1ABC", CallbookLayout::Name), QString());
}

// Runs without a GUI application, since no test needs a window.
QTEST_GUILESS_MAIN(TestCallbook)
#include "TestCallbook.moc"
