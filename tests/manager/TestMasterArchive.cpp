/*
 * Tests the master QSO archive tab of the manager window and its QSO editor against real database
 * files. Each test seeds rows into tabellaqsototali through LogsConnection, opens the window,
 * drives its controls by object name, then checks the grid's ids, the prompts asked and the stored
 * rows. init gives every test fresh databases, a clock fixed at 2025-03-09 23:30 UTC and a new
 * ScriptedPrompts; cleanup removes the window and fails on any unscripted prompt. Editor work goes
 * through inEditor, and blocksFollowTheOrder drives ArchiveResults directly to check its
 * block-wise paging.
 */
#include "ArchiveResults.h"
#include "Clock.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "FormManager.h"
#include "FormQsoTemp.h"
#include "LanguageText.h"
#include "ProgramFolder.h"
#include "RecordSet.h"
#include "ScriptedPrompts.h"
#include "ShippedSchema.h"
#include "Transaction.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include <functional>
#include <memory>

// The master QSO archive tab and its editor, driven as the manager drives them over real
// database files.
class TestMasterArchive : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void search_data();
    void search();
    void blocksFollowTheOrder_data();
    void blocksFollowTheOrder();
    void gridSpansEveryRow();
    void addDuplicateAndToday();
    void editFromTheGridMenu();
    void editorKeys();
    void editorNeedsAReference();

private:
    // Shows the manager and waits for its loader to finish before returning it.
    FormManager* openWindow();
    // Runs `inEditor` on the editor that `open` shows, then closes it if still open.
    bool inEditor(const std::function<void()>& open, const std::function<void(FormQsoTemp&)>& inEditor);
    // Ids from column 0 of the archive grid, top to bottom; empty when the grid has no model.
    QList<qint64> gridIds();

    // Recreated by init for every test; cleanup checks it for unexpected prompts before dropping
    // it.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    FormManager* m_window = nullptr;
};

namespace {

// Looks up a named descendant of any type. A miss only warns and returns null, so the warning
// names the missing control before a call through the null pointer fails the test.
template <class T>
T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

// Inserts one master row with mode SSB and band 40 unless given. An invalid QVariant leaves that
// column empty, as the "no date", "no hunter" and "no expeditioner" rows rely on. A failed QVERIFY
// here returns from this helper only, but the failure is still recorded for the test.
void addMaster(const QVariant& exp, const QVariant& hun, const QVariant& date, const QString& reference,
               const QString& band = QStringLiteral("40"))
{
    QVERIFY(LogsConnection().execute("INSERT INTO tabellaqsototali (call_exp, call_hun, dataqso, banda, modo, id_zol) "
                                     "VALUES (?, ?, ?, ?, 'SSB', ?)",
                                     {exp, hun, date, band, reference}));
}

// Every stored master row in id order, its six columns joined by '|', e.g. "QX1ABC|I1AA|2024-05-12
// 00:00:00|40|SSB|LB0001".
QStringList masterRows()
{
    QStringList result;
    const auto set = LogsConnection().query("SELECT call_exp, call_hun, dataqso, banda, modo, id_zol FROM "
                                            "tabellaqsototali ORDER BY id");
    // A null record set yields an empty list rather than a crash.
    for (bool more = set && set->moveFirst(); more; more = set->moveNext()) {
        QStringList values;
        for (int c = 0; c < set->columnCount(); ++c)
            values << set->text(c);
        result << values.join('|');
    }
    return result;
}

} // namespace

void TestMasterArchive::initTestCase()
{
    // English texts, so prompts compared in English match what the program asks.
    SetLanguageBase(LanguageBaseEnglish);
    // The databases' folder must exist before any test creates files in it.
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
}

void TestMasterArchive::init()
{
    // Fresh files for every test, so the ids of seeded rows start at 1 and follow insertion order.
    QVERIFY(freshProgramDatabases());
    // 23:30 UTC on 9 March, so a local day that differs from the UTC day shows up in the editor's
    // default date.
    Clock::setFixed(QDateTime(QDate(2025, 3, 9), QTime(23, 30), QTimeZone::utc()));
    // The old one goes first, or going it would put back the prompts it replaced.
    m_prompts.reset();
    m_prompts = std::make_unique<ScriptedPrompts>();
}

void TestMasterArchive::cleanup()
{
    // Deletes the manager the registry holds, so the next test's openWindow does not reuse this
    // window's state.
    delete WindowRegistry::existing<FormManager>();
    m_window = nullptr;
    Clock::clearFixed();
    // Any prompt the script did not expect fails the test here, before the object that counted it
    // is dropped.
    QCOMPARE(m_prompts->unexpectedCount(), 0);
    m_prompts.reset();
}

FormManager* TestMasterArchive::openWindow()
{
    m_window = &FormManager::ShowManager();
    // Ready means Timer1 stopped, ActivationList set and Toolbar1 enabled. qWaitFor gives up after
    // its default timeout, and then the test only warns and goes on to fail at its own checks.
    if (!QTest::qWaitFor([this] {
            return !m_window->findChild<QTimer*>("Timer1")->isActive() && m_window->ActivationList
                && child<QToolBar>(m_window, "Toolbar1")->isEnabled();
        }))
        qWarning("the loader did not run");
    return m_window;
}

bool TestMasterArchive::inEditor(const std::function<void()>& open, const std::function<void(FormQsoTemp&)>& work)
{
    bool seen = false;
    // Queued before open(): if open() shows the editor and runs an event loop before returning,
    // this zero-delay timer fires inside that loop and finds the editor visible.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<FormQsoTemp*>(widget); editor && editor->isVisible()) {
                // The return value: whether a visible editor was found at all.
                seen = true;
                work(*editor);
                // Closed only if the work left it open, so open() can return.
                if (editor->isVisible())
                    editor->close();
            }
    });
    open();
    return seen;
}

QList<qint64> TestMasterArchive::gridIds()
{
    QList<qint64> ids;
    QAbstractItemModel* model = child<QTableView>(m_window, "DataGridQsoT")->model();
    // A search that found nothing leaves the grid without a model.
    if (!model)
        return ids;
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->index(row, 0).data().toLongLong();
    return ids;
}

void TestMasterArchive::search_data()
{
    QTest::addColumn<QString>("option");
    // Each row gives a search key's radio button, what is typed or pasted, the expected grid ids,
    // and the text the box must show before the search.
    QTest::addColumn<QString>("text"); // a date as yyyy-MM-dd for "Data QSO"
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<bool>("pasted"); // through the clipboard, not typed
    QTest::addColumn<QString>("shown"); // in the box before the search

    using Ids = QList<qint64>;
    // Rows on 2024-05-12 at midnight are 1, 2, 8 and 9; row 3 at 10:30 is left out. Sorted by
    // hunter with the empty one first: 8, 2 (I1AA), 1 (I2BB), 9 (I9ZZ).
    QTest::newRow("date: that day at midnight only, by hunter, none first") << "OptDataQSO" << "2024-05-12" << Ids{8, 2, 1, 9} << false << "";
    QTest::newRow("date: nothing that day") << "OptDataQSO" << "2020-01-01" << Ids{} << false << "";
    // "1ABC" is part of QX1ABC, rows 1, 2, 3, 6 and 7. I1AA and i1aa tie, so those four go by
    // date, undated first: 7, 6 (2023), 2 (00:00), 3 (10:30), then 1 (I2BB).
    QTest::newRow("expeditioner: a part, by hunter, ties by date") << "OptCALLExp" << "1abc" << Ids{7, 6, 2, 3, 1} << false << "1ABC";
    // An empty box matches every row with an expeditioner, so row 9 is missing. Row 8, with no
    // hunter, comes first, then I0ZZ (5), the I1AA group, I2BB (1) and IK1AA (4).
    QTest::newRow("expeditioner: empty box, every call") << "OptCALLExp" << "" << Ids{8, 5, 7, 6, 2, 3, 1, 4} << false << "";
    // Only row 5 holds a real underscore; as a wildcard "X_" would also match every QX1ABC row.
    QTest::newRow("expeditioner: an underscore is itself") << "OptCALLExp" << "X_" << Ids{5} << false << "X_";
    QTest::newRow("expeditioner: a percent sign is itself") << "OptCALLExp" << "%" << Ids{5} << false << "%";
    // "I1A" is part of I1AA and i1aa, rows 2, 3, 6 and 7, listed newest first: 3 (10:30), 2, 6
    // (2023), then 7 with no date.
    QTest::newRow("hunter: newest first, no date last") << "OptCALLHunter" << "i1a" << Ids{3, 2, 6, 7} << false << "I1A";
    QTest::newRow("reference: the whole code") << "OptRefZOL" << "lb0001" << Ids{7, 6, 2, 3, 1} << false << "LB0001";
    // A reference matches only as a whole code, unlike the call boxes.
    QTest::newRow("reference: a part finds nothing") << "OptRefZOL" << "LB000" << Ids{} << false << "LB000";
    // A paste keeps the typed keys' rule: upper case, on one line.
    QTest::newRow("expeditioner: pasted in lower case") << "OptCALLExp" << "1abc" << Ids{7, 6, 2, 3, 1} << true << "1ABC";
    // The line break and the tab each become one space, "QX1 ABC X", which no call contains.
    QTest::newRow("expeditioner: pasted over two lines")
        << "OptCALLExp" << "qx1\r\nabc\tx" << Ids{} << true << "QX1 ABC X";
    // The NUL character is dropped, leaving "I1A" and the same matches as typing it.
    QTest::newRow("hunter: pasted with a control character") << "OptCALLHunter" << QString("i1") + QChar(0) + "a"
                                                             << Ids{3, 2, 6, 7} << true << "I1A";
    QTest::newRow("reference: pasted in lower case") << "OptRefZOL" << "lb0001" << Ids{7, 6, 2, 3, 1} << true << "LB0001";
}

void TestMasterArchive::search()
{
    QFETCH(QString, option);
    QFETCH(QString, text);
    QFETCH(QList<qint64>, ids);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);
    // The trailing numbers are the ids these rows get in the fresh table.
    addMaster("QX1ABC", "I2BB", "2024-05-12 00:00:00", "LB0001");  // 1
    addMaster("QX1ABC", "I1AA", "2024-05-12 00:00:00", "LB0001");  // 2
    addMaster("QX1ABC", "I1AA", "2024-05-12 10:30:00", "LB0001");  // 3: with a time of day
    addMaster("QX2ABC", "IK1AA", "2024-06-01 00:00:00", "LB0002"); // 4
    addMaster("QX_1%", "I0ZZ", "2024-06-02 00:00:00", "LB0002");   // 5
    addMaster("QX1ABC", "i1aa", "2023-01-01 00:00:00", "LB0001");  // 6
    addMaster("QX1ABC", "I1AA", QVariant(), "LB0001");             // 7: no date
    addMaster("QX3ABC", QVariant(), "2024-05-12 00:00:00", "LB0003"); // 8: no hunter
    addMaster(QVariant(), "I9ZZ", "2024-05-12 00:00:00", "LB0003");   // 9: no expeditioner

    FormManager* window = openWindow();
    // The object name of the radio button is the option column itself.
    QTest::mouseClick(child<QRadioButton>(window, option.toLatin1()), Qt::LeftButton);
    if (option == "OptDataQSO") {
        child<QDateEdit>(window, "DTqso")->setDate(QDate::fromString(text, Qt::ISODate));
    } else {
        // Each call or reference option has its own line edit.
        const char* box = option == "OptCALLExp" ? "TextCallExp" : option == "OptCALLHunter" ? "TextCallHun" : "TextZol";
        QLineEdit* edit = child<QLineEdit>(window, box);
        // Cleared first, so the box shows only what this row types or pastes.
        edit->clear();
        if (pasted) {
            edit->setFocus();
            // Pasting through the clipboard and Ctrl+V goes through the box's own paste handling,
            // not setText.
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(edit, text);
        }
        QCOMPARE(edit->text(), shown);
    }
    QTest::mouseClick(child<QPushButton>(window, "Cmdsearch"), Qt::LeftButton);
    QCOMPARE(gridIds(), ids);
    auto* grid = child<QTableView>(window, "DataGridQsoT");
    if (ids.isEmpty()) {
        // A search with no match asks this one prompt with the exclamation icon and leaves the
        // grid without a model.
        QCOMPARE(m_prompts->askedTexts(), QStringList{"Criterio non trovato!"});
        QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
        QVERIFY(!grid->model());
        // No rows, no menu.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY(!child<QMenu>(window, "mnu_exp")->isVisible());
    } else {
        QVERIFY(m_prompts->asked().isEmpty());
        // A search with matches makes the first row current.
        QCOMPARE(grid->currentIndex().row(), 0);
        // The grid shows the table's own column names, from id in column 0 to id_zol in column 6.
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("id"));
        QCOMPARE(grid->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("id_zol"));
    }
}

void TestMasterArchive::blocksFollowTheOrder_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    // The SQL tail the test runs itself to get the expected ids; ArchiveResults must give the same
    // ids in the same order, block by block.
    QTest::addColumn<QString>("order"); // of the whole query
    QTest::newRow("hunter, newest first")
        << int(ArchiveKey::HunterCall) << "" << "WHERE call_hun IS NOT NULL ORDER BY dataqso DESC, call_hun DESC, id DESC";
    QTest::newRow("expeditioner, by hunter")
        << int(ArchiveKey::ExpeditionerCall) << "" << "ORDER BY call_hun, id_zol, call_exp, dataqso, id";
    QTest::newRow("reference, by hunter")
        << int(ArchiveKey::Reference) << "LB0002" << "WHERE id_zol = 'LB0002' ORDER BY call_hun, id_zol, call_exp, dataqso, id";
    QTest::newRow("date, by hunter")
        << int(ArchiveKey::Date) << "" << "WHERE dataqso = '2024-05-03 00:00:00' ORDER BY call_hun, id";
}

// A large table with ties across block edges and null keys at both ends: the count is known
// at once, a far row is read without the rows before it, every row comes once in the order of
// the whole query, and the rows held stay few however far the grid goes.
void TestMasterArchive::blocksFollowTheOrder()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, order);
    constexpr int Rows = 20000;
    Database& logs = LogsConnection();
    {
        // One transaction for all 20000 inserts, committed once.
        Transaction transaction(logs);
        for (int i = 0; i < Rows; ++i) {
            // Every 97th row has no hunter, and the rest share 37 calls, so long runs of ties
            // cross block edges.
            const QVariant hunter = i % 97 == 0 ? QVariant() : QVariant(QStringLiteral("I%1AA").arg(i % 37));
            // Every 89th row has no date, and the rest spread over 28 days.
            const QVariant date = i % 89 == 0 ? QVariant() : QVariant(QStringLiteral("2024-05-%1 00:00:00").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
            // Every fifth row is QX2ABC and every third is LB0002, so the reference case matches
            // about a third of the rows.
            addMaster(i % 5 ? "QX1ABC" : "QX2ABC", hunter, date, i % 3 ? "LB0001" : "LB0002");
        }
        QVERIFY(transaction.commit());
    }
    QList<qint64> expected;
    const auto all = logs.query("SELECT id FROM tabellaqsototali " + order);
    for (bool more = all->moveFirst(); more; more = all->moveNext())
        expected << all->value(0).toLongLong();
    // More than three blocks, so the bounds on rows held below actually limit something; with the
    // date key only about 20000/28 ≈ 714 rows match.
    QVERIFY(expected.size() > 3 * ArchiveResults::Block);

    ArchiveResults results(logs, {ArchiveKey(key), QDate(2024, 5, 3), text});
    QVERIFY(results.requery());
    // The count is known straight after requery, with only the first block read.
    QCOMPARE(results.matched(), qint64(expected.size()));
    QCOMPARE(results.rowCount(), int(expected.size()));
    QCOMPARE(results.rowsHeld(), qint64(ArchiveResults::Block));
    // The last row and one in the middle, each with only its own block read.
    QCOMPARE(results.idAt(results.rowCount() - 1), expected.last());
    // Reading the last row adds only the last block, whose size is (n - 1) % Block + 1: with n =
    // 1001 and Block = 100 that is 1; with n = 1000 it is 100.
    QCOMPARE(results.rowsHeld(), qint64(ArchiveResults::Block + (expected.size() - 1) % ArchiveResults::Block + 1));
    const int middle = int(expected.size()) / 2 + 1;
    QCOMPARE(results.index(middle, 0).data().toLongLong(), expected.at(middle));
    QVERIFY(results.rowsHeld() <= 3 * ArchiveResults::Block);
    // Looked up by the name "ID", which finds the id column.
    QCOMPARE(results.value(middle, "ID").toLongLong(), expected.at(middle));

    // A QSO stored since (an import while the grid is open) leaves the rows as they were counted.
    addMaster("QX1ABC", "A0AA", "2024-05-03 00:00:00", "LB0002");
    QList<qint64> seen;
    for (int row = 0; row < results.rowCount(); ++row)
        seen << results.idAt(row);
    QCOMPARE(seen, expected);
    // Walking every row keeps at most HeldBlocks blocks in memory.
    QVERIFY(results.rowsHeld() <= qint64(ArchiveResults::Block) * ArchiveResults::HeldBlocks);
    // A row past the end gives id 0.
    QCOMPARE(results.idAt(results.rowCount()), qint64(0));

    // A search that can no longer run says why and holds no rows.
    QVERIFY(logs.execute("DROP TABLE tabellaqsototali"));
    QVERIFY(!results.requery());
    QVERIFY(!results.error().isEmpty());
    QCOMPARE(results.rowCount(), 0);
    QVERIFY(results.isEmpty());
}

// The grid's scroll bar spans every matching row from the start, Ctrl+End reaches the last
// one at once, and the tab says how many there are.
void TestMasterArchive::gridSpansEveryRow()
{
    constexpr int Rows = 5000;
    {
        Transaction transaction(LogsConnection());
        for (int i = 0; i < Rows; ++i)
            addMaster("QX1ABC", QStringLiteral("I%1AA").arg(i, 5, 10, QLatin1Char('0')), "2024-05-12 00:00:00",
                      "LB0001");
        QVERIFY(transaction.commit());
    }
    FormManager* window = openWindow();
    // The expeditioner key with an empty box matches every row.
    child<QRadioButton>(window, "OptCALLExp")->setChecked(true);
    // Shown, so the view lays itself out and its scroll bar gets a real range.
    window->show();
    child<QTabWidget>(window, "SSTab1")->setCurrentIndex(2);
    QTest::mouseClick(child<QPushButton>(window, "Cmdsearch"), Qt::LeftButton);
    auto* grid = child<QTableView>(window, "DataGridQsoT");
    QVERIFY(grid->model());
    QCOMPARE(grid->model()->rowCount(), Rows);
    QCOMPARE(child<QTabWidget>(window, "SSTab1")->tabText(2), QStringLiteral("QSO Totali Hunter/Exp [5000]"));
    // Lets the view update its scroll range before it is read.
    QCoreApplication::processEvents();
    // A range over half the rows shows the bar spans every row, not only the block read.
    QVERIFY(grid->verticalScrollBar()->maximum() > Rows / 2);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid->currentIndex().row(), Rows - 1);
    // Column 2 is call_hun.
    QCOMPARE(grid->model()->index(Rows - 1, 2).data().toString(), QStringLiteral("I04999AA"));
    QCOMPARE(window->ArchiveSearchResults->idAt(Rows - 1), qint64(Rows));
    // Jumping to the end did not read the rows in between.
    QVERIFY(window->ArchiveSearchResults->rowsHeld() <= 3 * ArchiveResults::Block);
    // The id column is wide enough for a seven-digit id.
    QVERIFY(grid->columnWidth(0) > grid->fontMetrics().horizontalAdvance(QStringLiteral("9999999")));
}

void TestMasterArchive::addDuplicateAndToday()
{
    addMaster("QX1ABC", "I1AA", "2024-05-12 00:00:00", "LB0001");
    FormManager* window = openWindow();
    // Before any search an add queries nothing afterwards.
    const auto add = [&](const QString& reference, const QString& exp, const QString& hunter, const QDate& date,
                         const QString& band) {
        // Returns whether the editor opened; the work fills it in and saves.
        return inEditor([&] { QTest::mouseClick(child<QPushButton>(window, "CmdAddQso"), Qt::LeftButton); },
                        [&](FormQsoTemp& editor) {
                            QCOMPARE(child<QComboBox>(&editor, "ComboModo")->currentText(), QStringLiteral("SSB"));
                            QCOMPARE(child<QComboBox>(&editor, "ComboBand")->currentText(), QStringLiteral("40"));
                            // The band list holds 11 entries.
                            QCOMPARE(child<QComboBox>(&editor, "ComboBand")->count(), 11);
                            // Today in UTC, though the local day may be another.
                            QCOMPARE(child<QDateEdit>(&editor, "DTdata")->date(), QDate(2025, 3, 9));
                            QTest::keyClicks(child<QLineEdit>(&editor, "TextZOL"), reference);
                            QTest::keyClicks(child<QLineEdit>(&editor, "TextExp"), exp);
                            QTest::keyClicks(child<QLineEdit>(&editor, "TextHunt"), hunter);
                            if (date.isValid())
                                child<QDateEdit>(&editor, "DTdata")->setDate(date);
                            child<QComboBox>(&editor, "ComboBand")->setCurrentIndex(
                                child<QComboBox>(&editor, "ComboBand")->findText(band));
                            QTest::mouseClick(child<QPushButton>(&editor, "CmdSave"), Qt::LeftButton);
                            QVERIFY(!editor.isVisible());
                        });
    };
    // Same reference, calls and day as the seeded row, though typed in lower case and on band 20
    // against the stored 40; the add is refused with one prompt, so the band plays no part in that
    // check.
    QVERIFY(add("lb0001", "qx1abc", "i1aa", QDate(2024, 5, 12), "20"));
    QCOMPARE(m_prompts->askedTexts(), QStringList{"This QSO is in the master table already; nothing was added."});
    // An invalid date keeps the editor's default, the fixed UTC day 2025-03-09, stored at
    // midnight.
    QVERIFY(add("LB0001", "QX1ABC", "I1AA", QDate(), "20"));
    QCOMPARE(masterRows(), (QStringList{"QX1ABC|I1AA|2024-05-12 00:00:00|40|SSB|LB0001",
                                        "QX1ABC|I1AA|2025-03-09 00:00:00|20|SSB|LB0001"}));

    // With a search made, an added row that matches it is listed at once.
    QTest::mouseClick(child<QRadioButton>(window, "OptCALLHunter"), Qt::LeftButton);
    QTest::keyClicks(child<QLineEdit>(window, "TextCallHun"), "I1AA");
    QTest::mouseClick(child<QPushButton>(window, "Cmdsearch"), Qt::LeftButton);
    // Newest first: the 2025 row (id 2) before the 2024 row (id 1).
    QCOMPARE(gridIds(), (QList<qint64>{2, 1}));
    QVERIFY(add("LB0002", "QX2ABC", "I1AA", QDate(2026, 1, 1), "2"));
    // The new row, dated 2026, lists first as id 3.
    QCOMPARE(gridIds(), (QList<qint64>{3, 2, 1}));
    // Still only the duplicate prompt from the first add.
    QCOMPARE(m_prompts->asked().size(), 1);
}

void TestMasterArchive::editFromTheGridMenu()
{
    // "20M" is not one of the listed bands, and the time of day is 10:30.
    addMaster("QX1ABC", "I1AA", "2024-05-12 10:30:00", "LB0001", "20M");
    addMaster("QX1ABC", "I1AA", "2024-05-13 00:00:00", "LB0002");
    FormManager* window = openWindow();
    QTest::mouseClick(child<QRadioButton>(window, "OptCALLHunter"), Qt::LeftButton);
    QTest::keyClicks(child<QLineEdit>(window, "TextCallHun"), "I1AA");
    QTest::mouseClick(child<QPushButton>(window, "Cmdsearch"), Qt::LeftButton);
    QCOMPARE(gridIds(), (QList<qint64>{2, 1}));
    auto* grid = child<QTableView>(window, "DataGridQsoT");
    // Row 1 of the grid is id 1, the older QSO.
    grid->setCurrentIndex(grid->model()->index(1, 0));

    // The grid's menu offers its own item alone.
    auto* menu = child<QMenu>(window, "mnu_exp");
    // Right-clicking a grid with rows opens mnu_exp showing mnu_editqso but not mnu_edit.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(20, 10));
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(child<QAction>(window, "mnu_editqso")->isVisible());
    QVERIFY(!child<QAction>(window, "mnu_edit")->isVisible());
    menu->hide();

    // No keeps the row; the loaded values show as stored.
    m_prompts->answer(Prompts::Answer::No);
    QVERIFY(inEditor([&] { child<QAction>(window, "mnu_editqso")->trigger(); }, [&](FormQsoTemp& editor) {
        // The editor is loaded with the selected row's id.
        QCOMPARE(editor.index, 1);
        QCOMPARE(child<QLineEdit>(&editor, "TextZOL")->text(), QStringLiteral("LB0001"));
        QCOMPARE(child<QComboBox>(&editor, "ComboBand")->currentText(), QStringLiteral("20M"));
        // The stored band shows as text though it matches no entry.
        QCOMPARE(child<QComboBox>(&editor, "ComboBand")->currentIndex(), -1); // not a band of the list
        QCOMPARE(child<QDateEdit>(&editor, "DTdata")->date(), QDate(2024, 5, 12));
        // The mode is changed, but answering No leaves the stored row unchanged.
        child<QComboBox>(&editor, "ComboModo")->setCurrentIndex(1);
        QTest::mouseClick(child<QPushButton>(&editor, "CmdSave"), Qt::LeftButton);
    }));
    QCOMPARE(m_prompts->askedTexts(), QStringList{"Salvare le modifiche apportate?"});
    // No is the default button of the save question.
    QCOMPARE(m_prompts->last().defaultButton, Prompts::Answer::No);
    QCOMPARE(masterRows().first(), QStringLiteral("QX1ABC|I1AA|2024-05-12 10:30:00|20M|SSB|LB0001"));

    // Yes stores the new hunter, mode and day, keeping the time; the row leaves the search.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    m_prompts->answer(Prompts::Answer::Yes);
    QVERIFY(inEditor([&] { child<QAction>(window, "mnu_editqso")->trigger(); }, [&](FormQsoTemp& editor) {
        child<QLineEdit>(&editor, "TextHunt")->clear();
        QTest::keyClicks(child<QLineEdit>(&editor, "TextHunt"), "i2bb");
        child<QComboBox>(&editor, "ComboModo")->setCurrentIndex(1);
        // Only the day changes; the stored 10:30 stays, giving 2024-05-14 10:30:00.
        child<QDateEdit>(&editor, "DTdata")->setDate(QDate(2024, 5, 14));
        QTest::mouseClick(child<QPushButton>(&editor, "CmdSave"), Qt::LeftButton);
    }));
    // The typed hunter is stored in upper case, and mode entry 1 is CW.
    QCOMPARE(masterRows().first(), QStringLiteral("QX1ABC|I2BB|2024-05-14 10:30:00|20M|CW|LB0001"));
    // I2BB no longer matches the I1AA search, so id 2 alone remains and becomes the current row.
    QCOMPARE(gridIds(), (QList<qint64>{2}));
    QCOMPARE(grid->currentIndex().row(), 0);
}

void TestMasterArchive::editorKeys()
{
    addMaster("QX1ABC/P", "IK2ABC", "2024-05-12 00:00:00", "LB0001", "20");
    FormManager* window = openWindow();
    QTest::mouseClick(child<QRadioButton>(window, "OptRefZOL"), Qt::LeftButton);
    // Typed in lower case, shown in upper case.
    QTest::keyClicks(child<QLineEdit>(window, "TextZol"), "lb0001");
    QCOMPARE(child<QLineEdit>(window, "TextZol")->text(), QStringLiteral("LB0001"));
    QTest::mouseClick(child<QPushButton>(window, "Cmdsearch"), Qt::LeftButton);
    QCOMPARE(gridIds(), QList<qint64>{1});

    m_prompts->answer(Prompts::Answer::Yes);
    QVERIFY(inEditor([&] { child<QAction>(window, "mnu_editqso")->trigger(); }, [&](FormQsoTemp& editor) {
        auto* reference = child<QLineEdit>(&editor, "TextZOL");
        reference->clear();
        // Keys that don't fit a reference are dropped: of "1l2bx0001" only L, B and 0001 remain.
        QTest::keyClicks(reference, "1l2bx0001");
        QCOMPARE(reference->text(), QStringLiteral("LB0001"));
        // A call longer than the box shows whole and cannot grow.
        auto* exp = child<QLineEdit>(&editor, "TextExp");
        QCOMPARE(exp->text(), QStringLiteral("QX1ABC/P"));
        // The loaded 8-character call shows whole, but the extra key is refused with the first "at
        // most 6 characters" prompt.
        QTest::keyClicks(exp, "x");
        QCOMPARE(exp->text(), QStringLiteral("QX1ABC/P"));
        auto* hunter = child<QLineEdit>(&editor, "TextHunt");
        hunter->clear();
        // The seventh key is refused with the second such prompt.
        QTest::keyClicks(hunter, "ik2abcd");
        QCOMPARE(hunter->text(), QStringLiteral("IK2ABC"));
        // The band list opens on the band loaded, not on its first entry; it takes no typing.
        auto* band = child<QComboBox>(&editor, "ComboBand");
        QCOMPARE(band->itemText(band->currentIndex()), QStringLiteral("20"));
        // Typing and Delete leave the band unchanged; the list takes no typing.
        QTest::keyClicks(band, "8");
        QTest::keyClick(band, Qt::Key_Delete);
        QCOMPARE(band->currentText(), QStringLiteral("20"));
        band->showPopup();
        QCOMPARE(band->view()->currentIndex().data().toString(), QStringLiteral("20"));
        band->hidePopup();
        QTest::mouseClick(child<QPushButton>(&editor, "CmdSave"), Qt::LeftButton);
    }));
    // Both length prompts, then the save question answered Yes.
    QCOMPARE(m_prompts->askedTexts(),
             (QStringList{"A call in this box holds at most 6 characters.", "A call in this box holds at most 6 characters.",
                          "Salvare le modifiche apportate?"}));
    // Every edit ended where it began, so the saved row is the seeded one.
    QCOMPARE(masterRows(), QStringList{"QX1ABC/P|IK2ABC|2024-05-12 00:00:00|20|SSB|LB0001"});
}

// A reference typed over the selected one is kept as typed; a save without a whole reference
// stores nothing and keeps the dialog open with what was typed.
void TestMasterArchive::editorNeedsAReference()
{
    addMaster("QX1ABC", "IK2ABC", "2024-05-12 00:00:00", "LB0001", "20");
    FormManager* window = openWindow();
    QTest::mouseClick(child<QRadioButton>(window, "OptRefZOL"), Qt::LeftButton);
    QTest::keyClicks(child<QLineEdit>(window, "TextZol"), "LB0001");
    QTest::mouseClick(child<QPushButton>(window, "Cmdsearch"), Qt::LeftButton);
    // The refusal text is three parts joined by carriage returns, two of them language texts 9 and
    // 10.
    const QString refused = "The QSO was not saved:\r" + LanguageText(9) + "\r" + LanguageText(10);

    m_prompts->answer(Prompts::Answer::Yes);
    QVERIFY(inEditor([&] { child<QAction>(window, "mnu_editqso")->trigger(); }, [&](FormQsoTemp& editor) {
        auto* reference = child<QLineEdit>(&editor, "TextZOL");
        reference->setFocus();
        // Ctrl+A selects the whole reference so Backspace empties it.
        QTest::keyClick(reference, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(reference, Qt::Key_Backspace);
        QTest::mouseClick(child<QPushButton>(&editor, "CmdSave"), Qt::LeftButton);
        QVERIFY(editor.isVisible());
        // "PM00" is not a whole reference, so this save is refused too.
        QTest::keyClicks(reference, "pm00");
        QTest::mouseClick(child<QPushButton>(&editor, "CmdSave"), Qt::LeftButton);
        QVERIFY(editor.isVisible());
        // With the text selected, the typed reference replaces it.
        QTest::keyClick(reference, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(reference, "tc0002");
        QCOMPARE(reference->text(), QStringLiteral("TC0002"));
        QTest::mouseClick(child<QPushButton>(&editor, "CmdSave"), Qt::LeftButton);
        QVERIFY(!editor.isVisible());
    }));
    QCOMPARE(m_prompts->askedTexts(), (QStringList{refused, refused, "Salvare le modifiche apportate?"}));
    QCOMPARE(masterRows(), QStringList{"QX1ABC|IK2ABC|2024-05-12 00:00:00|20|SSB|TC0002"});

    // Adding: an empty reference adds nothing.
    m_prompts->clear();
    QVERIFY(inEditor([&] { QTest::mouseClick(child<QPushButton>(window, "CmdAddQso"), Qt::LeftButton); },
                     [&](FormQsoTemp& editor) {
                         QTest::keyClicks(child<QLineEdit>(&editor, "TextExp"), "qx2abc");
                         QTest::keyClicks(child<QLineEdit>(&editor, "TextHunt"), "ik3abc");
                         QTest::mouseClick(child<QPushButton>(&editor, "CmdSave"), Qt::LeftButton);
                         QVERIFY(editor.isVisible());
                     }));
    QCOMPARE(m_prompts->askedTexts(), QStringList{refused});
    // The refused add stored nothing; only the seeded row remains.
    QCOMPARE(masterRows().size(), 1);
}

// Creates the application object the widgets need and runs each private slot, with init and
// cleanup around each test.
QTEST_MAIN(TestMasterArchive)
#include "TestMasterArchive.moc"
