/*
 * Tests exporting a RecordSet to an .xlsx workbook. Each written file is read back by a separate
 * openpyxl script, and the test checks the sheet name, the title row, the auto filter, date cells,
 * column widths and an optional heading. It also checks that failures return an empty path and
 * make no shell request, that a workbook or text file the desktop cannot open brings up an
 * information prompt saying where it is, and that stale export folders are removed at start. Most
 * tests share the HunterFields layout and the rows from FillHunterLog, and each removes the folder
 * of the file it exported after reading it back.
 */
#include "EntryRoutines.h"
#include "ExportToWorkbook.h"
#include "LanguageText.h"
#include "RecordSet.h"
#include "ScriptedPrompts.h"
#include "ShellRecorder.h"
#include "ShowWrittenFile.h"
#include "StartUp.h"
#include "Workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads a workbook back with openpyxl, so the file is checked by a reader of its own.
const char* const Reader = R"(
import json, sys, datetime, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": book.sheetnames, "cells": {}, "widths": {}}
sheet = book.worksheets[0]
out["filter"] = sheet.auto_filter.ref
for row in sheet.iter_rows():
    for cell in row:
        value = cell.value
        if isinstance(value, datetime.datetime):
            value = "date:" + value.isoformat()
        out["cells"][cell.coordinate] = {
            "value": value, "bold": bool(cell.font.b), "size": cell.font.sz,
            "fill": cell.fill.fill_type, "colour": cell.fill.fgColor.rgb if cell.fill.fill_type else None,
            "format": cell.number_format}
for letter, dimension in sheet.column_dimensions.items():
    out["widths"][letter] = dimension.width
out["columnFormat"] = {letter: d.number_format for letter, d in sheet.column_dimensions.items()}
print(json.dumps(out))
)";

QJsonObject ReadBack(const QString& path)
{
    QProcess python;
    // Runs python3 with the script as -c and the workbook path as sys.argv[1], waiting with no
    // timeout. On a failed run the script's stderr is logged and an empty object is returned,
    // which the first export test catches with isEmpty.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(Reader), path});
    if (!python.waitForFinished(-1) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// Twelve fields, but the hunter export writes only eleven titled columns, A to K; the test checks
// that L1 stays empty.
const QStringList HunterFields = {"callsign", "dataqso", "banda", "modo", "rsts", "rstr",
                                  "qsls", "qslr", "id_zol", "manager", "credito", "worked"};

// A call with "/", an accented manager, a missing band, an empty text (an empty cell, as a
// spreadsheet keeps it), a date that is no date, and a number among texts.
void FillHunterLog(RecordSet& rs)
{
    // These records become rows 2 to 4. The missing band and the empty manager and credit of DL2XX
    // read back as null, "not a date" stays text, the empty text reads back as an empty cell, and
    // qint64(3) comes back as the number 3.
    rs.appendRecord({"IK1ABC/P", "2024-03-05 14:07:09", "20M", "SSB", "59", "57", "Y", "N",
                     "I-0001", QStringLiteral("Niccolò"), "Y", "Y"});
    rs.appendRecord({"DL2XX", "2023-12-31 23:59:59", QVariant(), "CW", "599", "599", "N", "N",
                     "D-0100", QVariant(), QVariant(), "N"});
    rs.appendRecord({"EA3ZZZ", "not a date", "40M", "FT8", "-10", "-12", "N", "Y",
                     "E-0042", "", qint64(3), "Y"});
}

void RemoveFolderOf(const QString& path)
{
    // Removes the whole folder that holds the file, not only the file. An empty path, which a
    // failed export returns, is skipped.
    if (!path.isEmpty())
        QFileInfo(path).dir().removeRecursively();
}

} // namespace

class TestExportToWorkbook : public QObject {
    Q_OBJECT

private slots:
    void sheetNameIsMadeValid_data();
    void sheetNameIsMadeValid();
    void hunterLogExportIsOpenedWithTitlesFilterAndDates();
    void headingConditionAndNoFilter();
    void unknownFieldFailsWithoutOpeningAnything();
    void unwritableFolderIsReportedNotOpened();
    void oneRecordFilter();
    void notOpenedTellsWhere_data();
    void notOpenedTellsWhere();
    void oldFoldersRemovedAtStart();
};

void TestExportToWorkbook::sheetNameIsMadeValid_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("valid");
    QTest::newRow("plain") << "Log QSO IK1ABC" << "Log QSO IK1ABC";
    QTest::newRow("portable call") << "Log QSO IK1ABC/P" << "Log QSO IK1ABC_P";
    QTest::newRow("every forbidden character") << "a[b]c:d*e?f/g\\h" << "a_b_c_d_e_f_g_h";
    QTest::newRow("cut to 31") << QString(40, 'x') << QString(31, 'x');
    // The name is cut to 31 characters first and then cleaned: 30 x's plus "/" make 31, and the
    // "/" becomes "_".
    QTest::newRow("cut after 31, then replaced") << QString(30, 'x') + "/yz" << QString(30, 'x') + "_";
    // Apostrophes are replaced only at the two ends; the one inside "D'Angelo" stays.
    QTest::newRow("apostrophes at the ends") << "'quoted'" << "_quoted_";
    QTest::newRow("apostrophe inside kept") << "D'Angelo" << "D'Angelo";
    QTest::newRow("accents kept") << QStringLiteral("Log QSO Città") << QStringLiteral("Log QSO Città");
    // The emoji takes two UTF-16 units but counts as one character, so 30 x's plus the emoji reach
    // 31 and the "z" is dropped.
    QTest::newRow("wide character counts once")
        << QString(30, 'x') + QStringLiteral("\U0001F4FBz") << QString(30, 'x') + QStringLiteral("\U0001F4FB");
    QTest::newRow("empty") << "" << "Sheet1";
}

void TestExportToWorkbook::sheetNameIsMadeValid()
{
    QFETCH(QString, name);
    QFETCH(QString, valid);
    QCOMPARE(Workbook::validSheetName(name), valid);
}

void TestExportToWorkbook::hunterLogExportIsOpenedWithTitlesFilterAndDates()
{
    RecordSet rs(HunterFields);
    FillHunterLog(rs);
    // The cursor is moved to the end before the export, and the export is expected to leave
    // absolutePosition at 0.
    rs.moveLast();

    ShellRecorder shell;
    const WorkbookExportResult result = ExportToWorkbook(rs, HunterLogWorkbookExport("IK1ABC/P"));
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(shell.requests().size(), 1);
    QCOMPARE(shell.requests().first().kind, ShellRequest::Kind::Document);
    QCOMPARE(shell.requests().first().target, result.path);
    QVERIFY(QFileInfo::exists(result.path));
    QCOMPARE(rs.absolutePosition(), 0);

    const QJsonObject book = ReadBack(result.path);
    RemoveFolderOf(result.path);
    QVERIFY(!book.isEmpty());
    // The call's "/" is turned into "_" in the sheet name.
    QCOMPARE(book["sheets"].toArray(), QJsonArray{"Log QSO IK1ABC_P"});
    // The filter covers the data rows too, so that filtering hides them.
    QCOMPARE(book["filter"].toString(), QString("A1:K4"));

    const QJsonObject cells = book["cells"].toObject();
    const QStringList titles = {"Call Exp.", "Qso date", "Band", "Mode", "RstS", "RstR",
                                "QslS", "QslR", "ZOL Ref.", "Manager", "Acc."};
    for (int c = 0; c < titles.size(); ++c) {
        const QJsonObject cell = cells[QString(QChar('A' + c)) + "1"].toObject();
        QCOMPARE(cell["value"].toString(), titles[c]);
        QVERIFY(cell["bold"].toBool());
        QCOMPARE(cell["fill"].toString(), QString("solid"));
        // Every title cell is bold with a solid fill of colour FFCCFFFF.
        QCOMPARE(cell["colour"].toString(), QString("FFCCFFFF"));
    }
    QVERIFY(!cells.contains("L1"));

    struct Expected { const char* cell; QJsonValue value; };
    // Date texts are written as real dates, which the script tags with "date:". Missing values and
    // the empty text read back as null.
    const QList<Expected> values = {
        {"A2", "IK1ABC/P"}, {"B2", "date:2024-03-05T14:07:09"}, {"C2", "20M"}, {"E2", "59"},
        {"I2", "I-0001"}, {"J2", QStringLiteral("Niccolò")}, {"K2", "Y"},
        {"A3", "DL2XX"}, {"B3", "date:2023-12-31T23:59:59"}, {"C3", QJsonValue::Null},
        {"J3", QJsonValue::Null}, {"K3", QJsonValue::Null},
        {"A4", "EA3ZZZ"}, {"B4", "not a date"}, {"J4", QJsonValue::Null}, {"K4", 3},
    };
    for (const Expected& e : values) {
        const QJsonValue value = cells[e.cell].toObject()["value"];
        QVERIFY2(value == e.value, e.cell);
    }
    // Both the date cells and column B as a whole carry the date-time format.
    QCOMPARE(cells["B2"].toObject()["format"].toString(), QString("dd-mm-yyyy hh:mm:ss"));
    QCOMPARE(cells["B3"].toObject()["format"].toString(), QString("dd-mm-yyyy hh:mm:ss"));
    QVERIFY(!cells["A2"].toObject()["bold"].toBool());
    QVERIFY(!cells.contains("A5"));
    QCOMPARE(book["columnFormat"].toObject()["B"].toString(), QString("dd-mm-yyyy hh:mm:ss"));

    // Widths follow the longest text: the date outgrows its title, the call its title.
    const QJsonObject widths = book["widths"].toObject();
    // The format "dd-mm-yyyy hh:mm:ss" is 19 characters, so column B must be at least that wide.
    QVERIFY(widths["B"].toDouble() >= 19);
    QVERIFY(widths["J"].toDouble() > widths["K"].toDouble());
    QVERIFY(widths["A"].toDouble() >= QString("IK1ABC/P").size());
}

void TestExportToWorkbook::headingConditionAndNoFilter()
{
    RecordSet rs(HunterFields);
    FillHunterLog(rs);

    WorkbookExport what;
    // Made valid as in sheetNameIsMadeValid, this name becomes "Credited_ QSOs_".
    what.sheetName = "Credited: QSOs?";
    what.columns = {{"callsign", "Call"}, {"id_zol", "Reference"}};
    what.titleRow = 3;
    what.heading = "Credited QSOs of a rather long heading text";
    // Only records whose "worked" field is yes are written, so DL2XX, with "N", drops out even
    // though it sorts first.
    what.onlyWhereYes = "worked";
    // The current order is the one written.
    QVERIFY(rs.setSort({{"callsign", true}}));

    ShellRecorder shell;
    const WorkbookExportResult result = ExportToWorkbook(rs, what);
    QVERIFY2(result.ok(), qPrintable(result.error));
    // Unlike the hunter export, this export is expected to leave the record set at eof.
    QVERIFY(rs.eof());

    const QJsonObject book = ReadBack(result.path);
    RemoveFolderOf(result.path);
    QCOMPARE(book["sheets"].toArray(), QJsonArray{"Credited_ QSOs_"});
    QVERIFY(book["filter"].isNull());
    const QJsonObject cells = book["cells"].toObject();
    QCOMPARE(cells["A1"].toObject()["value"].toString(), what.heading);
    QVERIFY(cells["A1"].toObject()["bold"].toBool());
    // The heading is bold at size 10 with no fill, unlike the title cells.
    QCOMPARE(cells["A1"].toObject()["size"].toDouble(), 10.0);
    QVERIFY(cells["A1"].toObject()["fill"].isNull());
    QCOMPARE(cells["A3"].toObject()["value"].toString(), QString("Call"));
    QCOMPARE(cells["B3"].toObject()["colour"].toString(), QString("FFCCFFFF"));
    QCOMPARE(cells["A4"].toObject()["value"].toString(), QString("EA3ZZZ"));
    QCOMPARE(cells["B4"].toObject()["value"].toString(), QString("E-0042"));
    // The two remaining records follow the callsign sort: EA3ZZZ in row 4, then IK1ABC/P in row 5.
    QCOMPARE(cells["A5"].toObject()["value"].toString(), QString("IK1ABC/P"));
    QVERIFY(!cells.contains("A6"));
    // The heading comes after the fitting, so column A stays as wide as its calls.
    QVERIFY(book["widths"].toObject()["A"].toDouble() < what.heading.size());
}

void TestExportToWorkbook::unknownFieldFailsWithoutOpeningAnything()
{
    RecordSet rs(HunterFields);
    FillHunterLog(rs);
    WorkbookExport what = HunterLogWorkbookExport("IK1ABC");
    // A column naming a field the record set lacks must fail the whole export.
    what.columns.append(WorkbookColumn{"nosuchfield", "Nothing"});

    ShellRecorder shell;
    const WorkbookExportResult result = ExportToWorkbook(rs, what);
    QVERIFY(!result.ok());
    // The error names the field, no path is returned, no shell request is made, and the cursor is
    // left at 0.
    QVERIFY(result.error.contains("nosuchfield"));
    QVERIFY(result.path.isEmpty());
    QVERIFY(shell.requests().isEmpty());
    QCOMPARE(rs.absolutePosition(), 0);
}

void TestExportToWorkbook::unwritableFolderIsReportedNotOpened()
{
    ShellRecorder shell;
    const QString missing = QDir::temp().filePath("kestrelog-no-such-folder/inner");

    Workbook book(missing + "/book.xlsx");
    // The writing fails at the latest when the workbook is closed.
    const bool written = book.addSheet("Log") && book.writeText(0, 0, "Call") && book.close();
    QVERIFY(!written);
    // A second close keeps reporting the failure, and the error names the missing folder.
    QVERIFY(!book.close());
    QVERIFY2(book.error().contains(missing), qPrintable(book.error()));
    // Nothing is left under the name for the desktop to open.
    QVERIFY(!QFileInfo::exists(book.path()));

    // A temporary folder that is missing, or that is a file, holds no workbook.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString plainFile = scratch.filePath("plain-file");
    QFile file(plainFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    RecordSet rs(HunterFields);
    FillHunterLog(rs);
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // The guard puts TMPDIR back even when a QVERIFY leaves the test early.
    const auto restore = qScopeGuard([&] {
        if (oldTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTemp);
    });
    // With TMPDIR pointing at a missing folder, or at a plain file, the export must fail before
    // writing anything or asking the desktop.
    for (const QString& temporary : {missing, plainFile}) {
        qputenv("TMPDIR", QFile::encodeName(temporary));
        const WorkbookExportResult result = ExportToWorkbook(rs, HunterLogWorkbookExport("IK1ABC"));
        QVERIFY2(!result.ok(), qPrintable(temporary));
        QVERIFY(result.path.isEmpty());
        QVERIFY(shell.requests().isEmpty());
    }
}

void TestExportToWorkbook::oneRecordFilter()
{
    RecordSet rs(HunterFields);
    // A single record still gets a filter that reaches its row: A1:K2.
    rs.appendRecord({"IK1ABC", "2024-03-05 14:07:09", "20", "SSB", "59", "57", "Y", "N", "LB0001", "", "N", "Y"});
    ShellRecorder shell;
    const WorkbookExportResult result = ExportToWorkbook(rs, HunterLogWorkbookExport("IK1ABC"));
    QVERIFY2(result.ok(), qPrintable(result.error));
    const QJsonObject book = ReadBack(result.path);
    RemoveFolderOf(result.path);
    QCOMPARE(book["filter"].toString(), QString("A1:K2"));
}

void TestExportToWorkbook::notOpenedTellsWhere_data()
{
    QTest::addColumn<bool>("workbook"); // else a printed log through the text editor
    QTest::addColumn<int>("desktop");
    QTest::addColumn<bool>("told");
    // The three desktop behaviours the recorder can act out: the file opens, no opener exists, or
    // no program handles the file.
    const int opens = int(ShellRecorder::Desktop::Opens), noOpener = int(ShellRecorder::Desktop::NoOpener),
              noProgram = int(ShellRecorder::Desktop::NoProgram);
    QTest::newRow("workbook opened") << true << opens << false;
    QTest::newRow("workbook, no opener") << true << noOpener << true;
    QTest::newRow("workbook, no program for it") << true << noProgram << true;
    QTest::newRow("printed log opened") << false << opens << false;
    QTest::newRow("printed log, no opener") << false << noOpener << true;
    QTest::newRow("printed log, no program for it") << false << noProgram << true;
}

void TestExportToWorkbook::notOpenedTellsWhere()
{
    QFETCH(bool, workbook);
    QFETCH(int, desktop);
    QFETCH(bool, told);
    SetLanguageBase(LanguageBaseEnglish);
    ShellRecorder shell;
    shell.setDesktop(ShellRecorder::Desktop(desktop));
    ScriptedPrompts prompts;

    QString path;
    if (workbook) {
        RecordSet rs(HunterFields);
        FillHunterLog(rs);
        const WorkbookExportResult result = ExportToWorkbook(rs, HunterLogWorkbookExport("IK1ABC"));
        // The workbook was written: that is no failure, whether or not a program shows it.
        QVERIFY2(result.ok(), qPrintable(result.error));
        path = result.path;
    } else {
        QTemporaryDir folder;
        // The folder is kept after this block ends so the file stays for the checks; the guard
        // below removes it.
        folder.setAutoRemove(false);
        path = folder.filePath("IK1ABC_LB0001.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(OpenInNotepad(path), QString());
    }
    const auto cleanup = qScopeGuard([&] { RemoveFolderOf(path); });
    QCOMPARE(shell.requests().size(), 1);
    if (!told) {
        // Lets any queued prompt appear before checking that none was asked.
        QCoreApplication::processEvents();
        QVERIFY(prompts.asked().isEmpty());
        return;
    }
    // QTRY_COMPARE waits, because the prompt may arrive after the open call has returned.
    QTRY_COMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, NotOpenedMessage(path));
    // The message shows the path in native separators, uses an information icon with the start-up
    // title, and the file is left in place.
    QVERIFY(prompts.last().text.contains(QDir::toNativeSeparators(path)));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Information);
    QCOMPARE(prompts.last().title, StartUp::MessageTitle);
    QVERIFY(QFileInfo::exists(path));
}

void TestExportToWorkbook::oldFoldersRemovedAtStart()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QByteArray oldTemp = qgetenv("TMPDIR");
    const auto restore = qScopeGuard([&] {
        if (oldTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTemp);
    });
    // Points TMPDIR at the scratch folder so RemoveOldWorkbookFolders looks only there.
    qputenv("TMPDIR", QFile::encodeName(scratch.path()));

    // A process that has ended leaves its number free.
    QProcess ended;
    // Starting and ending a process yields a number that, for now, belongs to no running process.
    ended.start("/bin/true");
    QVERIFY(ended.waitForStarted());
    const QString endedPid = QString::number(ended.processId());
    QVERIFY(ended.waitForFinished());
    const QString ours = QString::number(QCoreApplication::applicationPid());
    // Folders to be removed have the export prefix, a number and six characters. Those kept belong
    // to a running process (ours or 1), have no number, have a suffix that is not six characters
    // long, or have another prefix.
    const QStringList gone = {"Kestrelog-export-" + endedPid + "-a1B2c3", "Kestrelog-export-4194305-zzzzzz"};
    const QStringList kept = {"Kestrelog-export-" + ours + "-a1B2c3", "Kestrelog-export-1-a1B2c3",
                              "Kestrelog-export-x-a1B2c3", "Kestrelog-export-4194305-toolong", "Other-4194305-a1B2c3"};
    for (const QString& name : gone + kept) {
        QVERIFY(QDir(scratch.path()).mkpath(name));
        QFile file(scratch.filePath(name + "/Log QSO IK1ABC.xlsx"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // If the number was reused in the meantime, its folder would rightly be kept, so the test is
    // skipped.
    if (QFileInfo::exists("/proc/" + endedPid))
        QSKIP("the ended process's number was taken again");

    // The return value is expected to count the removed folders, two here.
    QCOMPARE(RemoveOldWorkbookFolders(), int(gone.size()));
    QStringList left = QDir(scratch.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList expected = kept;
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
}

QTEST_GUILESS_MAIN(TestExportToWorkbook)
#include "TestExportToWorkbook.moc"
