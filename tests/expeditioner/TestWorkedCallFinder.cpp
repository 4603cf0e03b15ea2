/*
 * Tests the worked-call search of FormExp and the QSO editor (FormModificaqso) that its Edit
 * action opens. find calls FindWorkedCall directly on seeded rows to pin its matching rules. The
 * other tests drive the window with keys, clicks and menu actions, checking the grid, its context
 * menu, the text export and the edits saved back. The Clock is fixed, so dates the editor fills in
 * are known. Because the editor opens from a menu action, editCurrentRow schedules repeated looks
 * for it, runs the test's steps on it and closes it.
 */
#include "ShippedSchema.h"
#include "Clock.h"
#include "DatabaseConnections.h"
#include "FormExp.h"
#include "FormModificaqso.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "ShellRecorder.h"
#include "WorkedCallFinder.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

// The worked-call finder of the activation chooser and the QSO editor it opens, over a real
// log database in a program folder of its own.
class TestWorkedCallFinder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void find_data();
    void find();
    void searchFromTheWindow();
    void exportAndEdit();
    void exportThatCannotBeWritten();
    void editor_data();
    void editor();

private:
    FormExp* openWindow();
    // Types the text and presses Return, so the box's key filter applies as it would for a user.
    void search(const QString& text);
    // Runs `steps` on the editor once Edit has opened it, then closes it if it is still open.
    bool editCurrentRow(const std::function<void(FormModificaqso*)>& steps);

    // Rebuilt in init for every test.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    // A QPointer, so cleanup's delete is harmless when no window was opened.
    QPointer<FormExp> m_window;
};

namespace {

template <class T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

// Taking QVariant for call, date, band and qslr lets a test store NULL. Reports, name, address and
// mycall are fixed, and the editor test checks that they survive a save. Returns the new row's id,
// or -1 when the insert fails.
qint64 addQso(const QVariant& call, const QVariant& date = QStringLiteral("2026-02-03 10:20:33"),
              const QVariant& band = QStringLiteral("20"), const QString& mode = QStringLiteral("CW"),
              const QString& qsls = QStringLiteral("N"), const QVariant& qslr = QStringLiteral("Y"),
              const QString& reference = QStringLiteral("LB0001"))
{
    Database& logs = LogsConnection();
    if (!logs.execute("INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso, banda, modo, rsts, rstr, "
                      "qsls, qslr, nome, indirizzo) VALUES (?, 'IK0EXP', ?, ?, ?, ?, '599', '579', ?, ?, "
                      "'Mario', 'Milano')",
                      {reference, call, date, band, mode, qsls, qslr}))
        return -1;
    return logs.lastInsertId();
}

// Reads every column of one row as text, in the listed order; an empty list means no row has that
// id.
QStringList storedRow(qint64 id)
{
    const auto rows = LogsConnection().query(
        "SELECT callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr, nome, indirizzo, id_zol, mycall "
        "FROM tabellaqsoexp WHERE id = ?",
        {id});
    QStringList values;
    if (rows && rows->moveFirst()) {
        for (int column = 0; column < rows->columnCount(); ++column)
            values << rows->text(column);
    }
    return values;
}

int gridRows(QWidget* window)
{
    return child<QTableView>(window, "DataGridQSO")->model()->rowCount();
}

// Returns the first visible editor among the top-level windows, or null when none is shown.
FormModificaqso* openEditor()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* editor = qobject_cast<FormModificaqso*>(widget); editor && editor->isVisible())
            return editor;
    }
    return nullptr;
}

} // namespace

void TestWorkedCallFinder::initTestCase()
{
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
    // Fixes "now", so a QSO without a date opens in the editor on a known day.
    Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(12, 34), Qt::UTC));
}

void TestWorkedCallFinder::init()
{
    QVERIFY(freshProgramDatabases());
    // Removes any export left behind, so each export test reads only its own output.
    QFile::remove(WorkedCallExportPath());
    m_prompts = std::make_unique<ScriptedPrompts>();
}

void TestWorkedCallFinder::cleanup()
{
    delete m_window;
    m_prompts.reset();
}

FormExp* TestWorkedCallFinder::openWindow()
{
    m_window = new FormExp;
    m_window->show();
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window))
        return nullptr;
    return m_window;
}

void TestWorkedCallFinder::search(const QString& text)
{
    auto* box = child<QLineEdit>(m_window, "TextRicerca");
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

bool TestWorkedCallFinder::editCurrentRow(const std::function<void(FormModificaqso*)>& steps)
{
    bool opened = false;
    bool looked = false;
    // Each look is a zero-delay timer, queued before the menu action, so it runs from the event
    // loop even if the action does not return until the editor closes. An absent editor is looked
    // for again, up to 20 more times, before looked is set without opened.
    std::function<void(int)> whenOpen = [&](int triesLeft) {
        QTimer::singleShot(0, this, [&, triesLeft] {
            FormModificaqso* editor = openEditor();
            if (!editor) {
                if (triesLeft > 0)
                    whenOpen(triesLeft - 1);
                else
                    looked = true;
                return;
            }
            opened = true;
            looked = true;
            steps(editor);
            // Closes the editor only if the steps have not already done so.
            if (editor->isVisible())
                editor->close();
        });
    };
    whenOpen(20);
    child<QAction>(m_window, "mnuedit")->trigger();
    // When Edit opened nothing, the pending look must run out before its state goes.
    const bool lookedInTime = QTest::qWaitFor([&] { return looked; });
    // False when no editor appeared or the looks did not finish in time.
    return lookedInTime && opened;
}

void TestWorkedCallFinder::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("calls"); // newest first

    QTest::newRow("exact call") << "IK0ABC" << QStringList{"IK0ABC"};
    QTest::newRow("exact call, any case") << "ik0abc" << QStringList{"IK0ABC"};
    // The star alone finds every non-blank call but leaves out the empty string and NULL.
    QTest::newRow("star alone: every call that is not blank")
        << "*" << QStringList{"IK0ABC", "XIK0ABC/P", "I%K", "I_K", "IAK", "A*B", "I\\K"};
    // The text is found anywhere in the call, so the leading X of XIK0ABC/P still matches.
    QTest::newRow("star finds the text anywhere") << "0AB*" << QStringList{"IK0ABC", "XIK0ABC/P"};
    // "%" must not act as a LIKE wildcard, so IAK is not found.
    QTest::newRow("percent matches itself") << "I%*" << QStringList{"I%K"};
    // "_" must not match any single character, so IAK, which it would match, is not found.
    QTest::newRow("underscore matches itself") << "I_K*" << QStringList{"I_K"};
    QTest::newRow("backslash matches itself") << "\\K*" << QStringList{"I\\K"};
    QTest::newRow("star inside is a character") << "A*B" << QStringList{"A*B"};
    // An empty search finds both blank calls, the empty string and NULL, and each reads back as
    // "".
    QTest::newRow("empty text finds blank calls") << "" << QStringList{"", ""};
    QTest::newRow("nothing") << "IZ9ZZZ" << QStringList{};
}

void TestWorkedCallFinder::find()
{
    QFETCH(QString, text);
    QFETCH(QStringList, calls);

    // Each entry is one day older than the one before, so newest-first order equals fixture order.
    // The two blank calls use addQso's default date, later than all of them.
    const QStringList fixture{"IK0ABC", "XIK0ABC/P", "I%K", "I_K", "IAK", "A*B", "I\\K"};
    for (int day = 0; day < fixture.size(); ++day)
        QVERIFY(addQso(fixture[day], QDate(2026, 1, 28 - day).toString("yyyy-MM-dd 10:00:00")) > 0);
    QVERIFY(addQso(QString("")) > 0);
    QVERIFY(addQso(QVariant()) > 0);

    // The finder still succeeds when handed a connection that has just been closed.
    LogsConnection().close();
    const WorkedCallResult found = FindWorkedCall(LogsConnection(), text);
    QVERIFY2(found.ok(), qPrintable(found.error));
    QStringList read;
    for (bool more = found.rows->moveFirst(); more; more = found.rows->moveNext())
        read << found.rows->text("callsign");
    QCOMPARE(read, calls);
}

void TestWorkedCallFinder::searchFromTheWindow()
{
    addQso("IK0ABC");
    addQso("IK0ABC", "2026-02-04 08:00:00");
    FormExp* window = openWindow();
    QVERIFY(window);
    auto* grid = child<QTableView>(window, "DataGridQSO");
    // The window's only QMenu is the grid's context menu.
    auto* menu = window->findChild<QMenu*>();
    QVERIFY(menu);
    // A right click where there is no row shows no menu.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QVERIFY(!menu->isVisible());

    search("ik0abc");
    QCOMPARE(child<QLineEdit>(window, "TextRicerca")->text(), QString("IK0ABC"));
    QCOMPARE(gridRows(window), 2);
    // A right click on a row shows the menu, and Edit is its only action.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions(), QList<QAction*>{child<QAction>(window, "mnuedit")});
    menu->close();
    // Only the columns the grid shows are compared; hidden ones are skipped.
    QStringList captions;
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (!grid->isColumnHidden(column))
            captions << grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    QCOMPARE(captions, (QStringList{"CALL", "ZOL", "Date UTC ", "Band", "Mode", "Qsl S", "Qsl R"}));
    QVERIFY(m_prompts->asked().isEmpty());

    // A search finding nothing after one that found rows leaves the grid empty.
    search("IZ9ZZZ");
    QCOMPARE(gridRows(window), 0);
    QCOMPARE(m_prompts->askedTexts(), QStringList{"IZ9ZZZ non è mai stato collegato!"});

    // The button repeats the search still in the box. No blank calls are logged here, so the empty
    // search also finds nothing, and its message starts with an empty call.
    m_prompts->clear();
    QTest::mouseClick(child<QPushButton>(window, "CmdRicerca"), Qt::LeftButton);
    search("");
    QCOMPARE(m_prompts->askedTexts(), (QStringList{"IZ9ZZZ non è mai stato collegato!", " non è mai stato collegato!"}));
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    QCOMPARE(m_prompts->last().title, Prompts::ProgramName);
    QCOMPARE(gridRows(window), 0);
}

void TestWorkedCallFinder::exportAndEdit()
{
    addQso("IK0ABC");
    // The second row has a NULL band and qslr, an "X" sent-QSL and another reference, to show how
    // empty fields are exported.
    addQso("IK0ABC", "2026-01-15 08:05:00", QVariant(), "SSB", "X", QVariant(), "PM0002");
    // A 16-character call, longer than the call column is padded to.
    addQso("IK0ABC/QRP/MM/P1", "2025-12-31 23:59:00", "40", "RTTY", "N", "N");
    FormExp* window = openWindow();
    QVERIFY(window);
    search("IK0ABC*");
    QCOMPARE(gridRows(window), 3);

    // Records what the program asks the shell to open instead of opening it.
    ShellRecorder shell;
    QTest::mouseClick(child<QPushButton>(window, "Cmdprint"), Qt::LeftButton);
    QFile file(WorkedCallExportPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The export has CRLF lines, a 130-dash rule, and dates as dd-MM-yyyy HH:mm without seconds,
    // newest first. Fields are padded and tab-separated. Longer values are not cut, so the
    // 16-character call and the 6-character reference run past their widths. NULL band and qslr
    // come out blank.
    const QByteArray expected = "CALL           \tDate UTC            \tZOL  \tBand\tMode \tQslS\tQslR\r\n"
        + QByteArray(130, '-') + "\r\n"
        "IK0ABC         \t03-02-2026 10:20    \tLB0001\t20  \tCW   \tN\tY\r\n"
        "IK0ABC         \t15-01-2026 08:05    \tPM0002\t    \tSSB  \tX\t\r\n"
        "IK0ABC/QRP/MM/P1\t31-12-2025 23:59    \tLB0001\t40  \tRTTY \tN\tN\r\n";
    QCOMPARE(file.readAll(), expected);
    // The written file is opened once, in a text editor.
    QCOMPARE(shell.requests().size(), 1);
    QCOMPARE(shell.requests().first().kind, ShellRequest::Kind::TextEditor);
    QCOMPARE(QFileInfo(shell.requests().first().target).absoluteFilePath(),
             QFileInfo(WorkedCallExportPath()).absoluteFilePath());
    QVERIFY(m_prompts->asked().isEmpty());

    // The export leaves no row chosen: Edit does nothing until the user picks one.
    QVERIFY(!editCurrentRow([](FormModificaqso*) {}));

    auto* grid = child<QTableView>(window, "DataGridQSO");
    // Picks the third row, the oldest, which holds the long call.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 0)).center());
    QString shown;
    QVERIFY(editCurrentRow([&](FormModificaqso* editor) { shown = child<QLineEdit>(editor, "TextCall")->text(); }));
    QCOMPARE(shown, QString("IK0ABC/QRP/MM/P1"));
}

void TestWorkedCallFinder::exportThatCannotBeWritten()
{
    addQso("IK0ABC");
    // A folder at the export path keeps the file from being written.
    QVERIFY(QDir().mkpath(WorkedCallExportPath()));
    FormExp* window = openWindow();
    QVERIFY(window);
    search("IK0ABC");
    ShellRecorder shell;
    QTest::mouseClick(child<QPushButton>(window, "Cmdprint"), Qt::LeftButton);
    // rmdir succeeds only if the folder is still there and empty, so the failed export neither
    // removed it nor wrote into it.
    QVERIFY(QDir().rmdir(WorkedCallExportPath()));
    QCOMPARE(m_prompts->asked().size(), 1);
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    QVERIFY(m_prompts->last().text.contains(WorkedCallExportPath()));
    // A failed export opens nothing.
    QVERIFY(shell.requests().isEmpty());
}

void TestWorkedCallFinder::editor_data()
{
    QTest::addColumn<QVariant>("dateBefore");
    QTest::addColumn<QString>("qsls");
    QTest::addColumn<QString>("call");      // typed over the loaded one; empty: left as loaded
    QTest::addColumn<QString>("time");      // likewise
    QTest::addColumn<int>("days");          // added to the loaded date
    QTest::addColumn<QString>("how");       // "click", "ctrl+s", "close box"
    QTest::addColumn<QString>("meanwhile"); // "", "row gone", "refused", "another QSO"
    QTest::addColumn<QString>("loadedTime");
    QTest::addColumn<bool>("keptOpen");
    QTest::addColumn<QStringList>("stored"); // callsign, dataqso, qsls; empty: no row
    QTest::addColumn<QStringList>("asked");  // each compared as the beginning of the text asked
    QTest::addColumn<int>("rowsAfter");

    const QVariant dated("2026-02-03 10:20:33");
    const QString never = "IK0ABC non è mai stato collegato!";
    const QString badTime = "The UTC time \"25:00\" is not valid";
    // The editor shows only hours and minutes, so 10:20:33 is saved as 10:20:00 even with no
    // change.
    QTest::newRow("save without change keeps only hours and minutes")
        << dated << "N" << "" << "" << 0 << "click" << "" << "10:20" << false
        << QStringList{"IK0ABC", "2026-02-03 10:20:00", "N"} << QStringList{} << 1;
    QTest::newRow("X stays X") << dated << "X" << "" << "" << 0 << "click" << "" << "10:20" << false
                               << QStringList{"IK0ABC", "2026-02-03 10:20:00", "X"} << QStringList{} << 1;
    // The call box keeps a call's characters, as the activation log's entry does.
    QTest::newRow("lower-case call stored in upper case; search again finds nothing")
        << dated << "N" << "ik0xyz" << "" << 0 << "click" << "" << "10:20" << false
        << QStringList{"IK0XYZ", "2026-02-03 10:20:00", "N"} << QStringList{never} << 0;
    // The invalid time refuses the whole save, so the day added is not stored either, and the
    // editor stays open.
    QTest::newRow("hour above 23 refused, date kept too")
        << dated << "N" << "" << "25:00" << 1 << "click" << "" << "10:20" << true
        << QStringList{"IK0ABC", "2026-02-03 10:20:33", "N"} << QStringList{badTime} << 1;
    QTest::newRow("Ctrl+S saves") << dated << "N" << "" << "11:45" << 1 << "ctrl+s" << "" << "10:20" << false
                                  << QStringList{"IK0ABC", "2026-02-04 11:45:00", "N"} << QStringList{} << 1;
    // Closing discards the edits; a QSO added meanwhile shows that the grid is searched again,
    // giving 2 rows.
    QTest::newRow("close box stores nothing; search again")
        << dated << "N" << "IZ9ZZZ" << "11:45" << 1 << "close box" << "another QSO" << "10:20" << false
        << QStringList{"IK0ABC", "2026-02-03 10:20:33", "N"} << QStringList{} << 2;
    // The row is deleted while the editor is open, so saving reports it gone and the search again
    // finds nothing.
    QTest::newRow("row gone") << dated << "N" << "" << "11:45" << 0 << "click" << "row gone" << "10:20" << true
                              << QStringList{} << QStringList{"The QSO is no longer in the log", never} << 0;
    // A trigger aborts every update, and the message must carry the database's own text.
    QTest::newRow("update refused") << dated << "N" << "IZ9ZZZ" << "" << 0 << "click" << "refused" << "10:20"
                                    << true << QStringList{"IK0ABC", "2026-02-03 10:20:33", "N"}
                                    << QStringList{"The QSO was not saved:\r"} << 1;
    // A NULL date opens as the fixed clock's day at 00:00, and saving stores exactly that.
    QTest::newRow("no date: today at midnight")
        << QVariant() << "N" << "" << "" << 0 << "click" << "" << "00:00" << false
        << QStringList{"IK0ABC", "2026-03-01 00:00:00", "N"} << QStringList{} << 1;
}

void TestWorkedCallFinder::editor()
{
    QFETCH(QVariant, dateBefore);
    QFETCH(QString, qsls);
    QFETCH(QString, call);
    QFETCH(QString, time);
    QFETCH(int, days);
    QFETCH(QString, how);
    QFETCH(QString, meanwhile);
    QFETCH(QString, loadedTime);
    QFETCH(bool, keptOpen);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, asked);
    QFETCH(int, rowsAfter);

    // Only the date and sent-QSL vary by row; band and mode stay 20 and CW.
    const qint64 id = addQso("IK0ABC", dateBefore, "20", "CW", qsls);
    QVERIFY(id > 0);
    FormExp* window = openWindow();
    QVERIFY(window);
    search("IK0ABC");
    QCOMPARE(gridRows(window), 1);

    QStringList loaded;
    bool openAfterSave = false;
    QString typedAfterSave;
    // Everything is read and done inside the steps, because the editor is closed once they return.
    const bool opened = editCurrentRow([&](FormModificaqso* editor) {
        loaded << child<QLineEdit>(editor, "TextCall")->text() << child<QLineEdit>(editor, "MaskUtc")->text()
               << child<QComboBox>(editor, "ComboBand")->currentText()
               << child<QComboBox>(editor, "ComboModo")->currentText()
               << child<QComboBox>(editor, "CmbQslS")->currentText()
               << child<QComboBox>(editor, "CmbQslR")->currentText() << child<QLineEdit>(editor, "TextName")->text()
               << child<QLineEdit>(editor, "TextAddress")->text();
        if (!call.isEmpty()) {
            child<QLineEdit>(editor, "TextCall")->clear();
            QTest::keyClicks(child<QLineEdit>(editor, "TextCall"), call);
        }
        if (!time.isEmpty()) {
            child<QLineEdit>(editor, "MaskUtc")->clear();
            QTest::keyClicks(child<QLineEdit>(editor, "MaskUtc"), time);
        }
        auto* date = child<QDateEdit>(editor, "DTdata");
        date->setDate(date->date().addDays(days));
        // These changes go straight to the database while the editor is open, before it saves.
        if (meanwhile == "row gone")
            LogsConnection().execute("DELETE FROM tabellaqsoexp WHERE id = ?", {id});
        if (meanwhile == "refused")
            LogsConnection().execute("CREATE TRIGGER refuse BEFORE UPDATE ON tabellaqsoexp "
                                     "BEGIN SELECT RAISE(ABORT, 'updates refused'); END");
        if (meanwhile == "another QSO")
            addQso("IK0ABC", "2026-02-05 09:00:00");
        if (how == "click") {
            QTest::mouseClick(child<QPushButton>(editor, "CmdSave"), Qt::LeftButton);
        } else if (how == "ctrl+s") {
            // A window shortcut answers only in the active window.
            if (!QTest::qWaitFor([editor] { return QApplication::activeWindow() == editor; }))
                return;
            QTest::keyClick(child<QLineEdit>(editor, "TextName"), Qt::Key_S, Qt::ControlModifier);
        }
        // For "close box" nothing is pressed, and editCurrentRow's close() stands for the close
        // box, so the editor counts as closed.
        openAfterSave = editor->isVisible() && how != "close box";
        typedAfterSave = child<QLineEdit>(editor, "TextCall")->text();
    });
    QVERIFY(opened);

    QCOMPARE(loaded, (QStringList{"IK0ABC", loadedTime, "20", "CW", qsls, "Y", "Mario", "Milano"}));
    QCOMPARE(openAfterSave, keptOpen);
    // A refused save leaves the typed call in the box, or the loaded call when nothing was typed.
    if (keptOpen)
        QCOMPARE(typedAfterSave, call.isEmpty() ? QString("IK0ABC") : call);

    const QStringList row = storedRow(id);
    if (stored.isEmpty()) {
        QVERIFY(row.isEmpty());
    } else {
        QCOMPARE(row.size(), 12);
        // Columns 0, 1 and 6 are callsign, dataqso and qsls.
        QCOMPARE((QStringList{row[0], row[1], row[6]}), stored);
        // The reports, the reference and the expeditioner's call are never written.
        QCOMPARE(row.mid(4, 2), (QStringList{"599", "579"}));
        QCOMPARE(row.mid(10, 2), (QStringList{"LB0001", "IK0EXP"}));
    }

    const QStringList texts = m_prompts->askedTexts();
    // Each expected text must begin its prompt, in order, with no extra prompts.
    QCOMPARE(texts.size(), asked.size());
    for (int at = 0; at < asked.size(); ++at)
        QVERIFY2(texts[at].startsWith(asked[at]), qPrintable(texts[at]));
    if (meanwhile == "refused")
        QVERIFY(texts.first().contains("updates refused"));
    // The grid shows what searching again found after the editor closed.
    QCOMPARE(gridRows(window), rowsAfter);
}

QTEST_MAIN(TestWorkedCallFinder)
#include "TestWorkedCallFinder.moc"
