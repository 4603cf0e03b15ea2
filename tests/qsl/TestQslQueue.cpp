/*
 * Tests the QSL queue both by calling its database functions directly and by driving the
 * FormQslBuffer window with clicks, with every check read back from the qslbuffer table by plain
 * SQL. Each test function starts from fresh program databases with the operator call IK0OPR and a
 * new ScriptedPrompts, whose asked() and last() let the window tests see every prompt raised. The
 * rebuild test runs once per log through its data table. cleanup deletes the program's own
 * top-level windows first, then drops the prompts and resets the profile, so no test inherits
 * another's windows or answers.
 */
#include "AnteprimaFrm.h"
#include "ClassOM.h"
#include "DatabaseConnections.h"
#include "FormQslBuffer.h"
#include "MainQSL.h"
#include "ProgramFolder.h"
#include "QslFixtures.h"
#include "QslQueue.h"
#include "ScriptedPrompts.h"
#include "ShippedSchema.h"

#include <QCoreApplication>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <memory>

// The QSL queue: the table, its rebuild from either log, and the window that ticks its rows.
class TestQslQueue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tableIsMadeOnce();
    void rebuild_data();
    void rebuild();
    void tooLongValuesAreReportedNotQueued();
    void markingSent();
    void windowWithoutExpeditionerQsos();
    void repeatedFailureSaidOnce();
    void windowQueuesAndTicks();

private:
    // Created in init and reset in cleanup, so asked() counts only the prompts of the running test
    // function.
    std::unique_ptr<ScriptedPrompts> m_prompts;
};

namespace {

// Finds a descendant by object name; yields null when no child of type T has that name.
template <class T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

// The where text is appended verbatim, so the default "1" counts every row. A failed query or an
// empty result gives -1, which never equals a real count such as 0.
qint64 queueCount(const QString& where = QStringLiteral("1"))
{
    const auto rows = LogsConnection().query(QStringLiteral("SELECT COUNT(*) FROM qslbuffer WHERE ") + where);
    return rows && rows->moveFirst() ? rows->value(0).toLongLong() : -1;
}

// Each row becomes its cells joined by '|' in a fixed column order, in rowid (insertion) order. An
// empty MNG shows as two adjacent bars, as in "...|LB0001||2|HUN|...".
QStringList queueRows()
{
    QStringList texts;
    const auto rows = LogsConnection().query(
        "SELECT SEL, CALLSIGN, QSODATE, BANDA, RST, MODE, ZOL, MNG, ID, TIPOOM, MYCALL FROM qslbuffer ORDER BY rowid");
    // more starts from moveFirst, so a null result or an empty table yields an empty list.
    for (bool more = rows && rows->moveFirst(); more; more = rows->moveNext()) {
        QStringList cells;
        for (int i = 0; i < rows->columnCount(); ++i)
            cells << rows->text(i);
        texts << cells.join('|');
    }
    return texts;
}

} // namespace

void TestQslQueue::initTestCase()
{
    // Made once for the whole run; a failed mkpath fails the run before any test.
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
}

void TestQslQueue::init()
{
    // Fresh databases mean qslbuffer does not exist yet, which tableIsMadeOnce checks first.
    QVERIFY(freshProgramDatabases());
    ClassOM profile;
    // IK0OPR is the call the window shows in LabelCallHunter and the one expected as MYCALL on
    // hunter rows.
    profile.CALL_OM = "IK0OPR";
    OperatorProfile() = profile;
    m_prompts = std::make_unique<ScriptedPrompts>();
}

void TestQslQueue::cleanup()
{
    // Only the program's windows: Qt's own (a tool tip shown during a slow run) are Qt's to delete.
    QList<QPointer<QWidget>> windows;
    // Only these three window types are collected; any other top-level widget is left alone.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<MainQSL*>(top) || qobject_cast<FormQslBuffer*>(top) || qobject_cast<AnteprimaFrm*>(top))
            windows << top;
    }
    // QPointer turns null if deleting an earlier window already destroyed this one, and deleting
    // null does nothing.
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    m_prompts.reset();
    OperatorProfile().reset();
}

// The second call meets an existing table holding one row; a count still at 1 shows it kept the
// table rather than dropping and remaking it.
void TestQslQueue::tableIsMadeOnce()
{
    QVERIFY(!LogsConnection().tableExists("qslbuffer"));
    QVERIFY(VerificaTabellaQslBuffer(LogsConnection()).ok());
    QCOMPARE(LogsConnection().columnNames("qslbuffer"),
             (QStringList{"SEL", "CALLSIGN", "QSODATE", "BANDA", "RST", "MODE", "ZOL", "MNG", "ID", "TIPOOM", "MYCALL"}));
    QVERIFY(LogsConnection().execute("INSERT INTO qslbuffer (SEL, CALLSIGN, ID) VALUES (1, 'IK1AAA', 7)"));
    QVERIFY(VerificaTabellaQslBuffer(LogsConnection()).ok());
    QCOMPARE(queueCount(), qint64(1));
}

// Only qsls "N" is queued, newest first, mapped as the table says for each log.
void TestQslQueue::rebuild_data()
{
    // Hunter rows map band "160" to "160m", carry the manager into MNG and take MYCALL from the
    // operator call. Expeditioner rows take MYCALL from each QSO's own call (IQ1ZZ, IK0OPR/P). The
    // ID column is the QSO's row id in its log, and IK2BBB (June) comes before IK1AAA (May).
    QTest::addColumn<bool>("hunter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("hunter log") << true
                                << QStringList{"1|IK2BBB|2024-06-01 10:00:00|160m|59|SSB|LB0001||2|HUN|IK0OPR",
                                               "1|IK1AAA|2024-05-12 09:30:00|20m|59|SSB|LB0001|IZ9MGR|1|HUN|IK0OPR"};
    QTest::newRow("expeditioner log")
        << false << QStringList{"1|DL1ZZZ|2024-07-02 08:00:00|40m|599|CW|PM0002||3|EXP|IQ1ZZ",
                                "1|F5YYY|2024-07-01 18:15:00|40m|599|CW|PM0003||2|EXP|IK0OPR/P"};
}

void TestQslQueue::rebuild()
{
    QFETCH(bool, hunter);
    QFETCH(QStringList, expected);
    // Both logs are filled in every run, so each row also proves the other log is ignored. The
    // hunter ids come out as 1 and 2; the rows with qsls "Y" and "X" must stay out.
    QCOMPARE(addHunterQso("IK1AAA", "2024-05-12 09:30:00", "20", "N", "IZ9MGR"), qint64(1));
    QCOMPARE(addHunterQso("IK2BBB", "2024-06-01 10:00:00", "160", "N"), qint64(2));
    addHunterQso("IK3CCC", "2024-06-02 10:00:00", "20", "Y");
    addHunterQso("IK4DDD", "2024-06-03 10:00:00", "20", "X");
    addExpQso("IQ1ZZ", "EA1XXX", "2024-07-03 08:00:00", "Y");
    // The expeditioner "Y" QSO took id 1, so the queued ones are 2 and 3.
    QCOMPARE(addExpQso("IK0OPR/P", "F5YYY", "2024-07-01 18:15:00", "N", "PM0003"), qint64(2));
    QCOMPARE(addExpQso("IQ1ZZ", "DL1ZZZ", "2024-07-02 08:00:00", "N"), qint64(3));

    // A rebuild replaces whatever the queue held.
    QVERIFY(VerificaTabellaQslBuffer(LogsConnection()).ok());
    // A stale row named OLD; its absence from expected shows the rebuild cleared it.
    QVERIFY(LogsConnection().execute("INSERT INTO qslbuffer (SEL, CALLSIGN, ID, TIPOOM) VALUES (0, 'OLD', 99, 'HUN')"));
    const QueueBuild build =
        CreateQslBuffer(LogsConnection(), hunter ? QueueSource::Hunter : QueueSource::Expeditioner, "IK0OPR");
    QVERIFY(build.error.isEmpty());
    QVERIFY(build.failures.isEmpty());
    QCOMPARE(queueRows(), expected);
    QCOMPARE(build.queued.size(), expected.size());
    // Field 3 of the first expected row is its band, "160m" or "40m".
    QCOMPARE(build.queued.first().banda, expected.first().section('|', 3, 3));

    // Every rebuilt row starts ticked, so all are read back as selected.
    QCOMPARE(ReadSelectedQueue(LogsConnection()).rows.size(), expected.size());
    // Id 2 is IK2BBB in the hunter run and F5YYY in the expeditioner run; unticking it leaves one
    // selected row.
    QVERIFY(SetQueuedSelected(LogsConnection(), 2, false).ok());
    const SelectedQueue selected = ReadSelectedQueue(LogsConnection());
    QCOMPARE(selected.rows.size(), 1);
    QVERIFY(selected.rows.first().id != 2);
}

void TestQslQueue::tooLongValuesAreReportedNotQueued()
{
    // The manager has 28 characters and the next call 19, against the label limits of 20 and 15
    // given in the messages; only IK2BBB fits.
    addHunterQso("IK1AAA", "2024-05-12 09:30:00", "20", "N", "A MANAGER NAME OF 28 LETTERS");
    addHunterQso("IK1AAA/VERYLONGCALL", "2024-05-13 09:30:00", "20", "N");
    addHunterQso("IK2BBB", "2024-05-14 09:30:00", "20", "N");
    const QueueBuild build = CreateQslBuffer(LogsConnection(), QueueSource::Hunter, "IK0OPR");
    QVERIFY(build.error.isEmpty());
    QCOMPARE(build.failures.size(), 2);
    QCOMPARE(build.queued.size(), 1);
    QCOMPARE(build.queued.first().callsign, QString("IK2BBB"));
    QCOMPARE(queueCount(), qint64(1));
    // Each QSO is named with why, in the user's words, never the database's raw refusal.
    QCOMPARE(build.failures,
             (QStringList{"IK1AAA/VERYLONGCALL 2024-05-13 09:30:00: The call has 19 characters, more than the 15 a "
                          "QSL label holds.",
                          "IK1AAA 2024-05-12 09:30:00: The QSL manager has 28 characters, more than the 20 a QSL "
                          "label holds."}));

    // An own call too long for a label refuses every QSO, each said so.
    const QueueBuild longCall = CreateQslBuffer(LogsConnection(), QueueSource::Hunter, "IK0OPR/MM/QRP/1234");
    QVERIFY(longCall.error.isEmpty());
    QCOMPARE(longCall.queued.size(), 0);
    QCOMPARE(longCall.failures.size(), 3);
    QCOMPARE(longCall.failures.first(),
             QString("IK2BBB 2024-05-14 09:30:00: The own call has 18 characters, more than the 15 a QSL label holds."));
    QCOMPARE(queueCount(), qint64(0));
}

void TestQslQueue::markingSent()
{
    const qint64 h1 = addHunterQso("IK1AAA", "2024-05-12 09:30:00", "20", "N");
    const qint64 h2 = addHunterQso("IK2BBB", "2024-05-13 09:30:00", "20", "N");
    const qint64 e1 = addExpQso("IQ1ZZ", "IK1AAA", "2024-05-12 09:30:00", "N");
    // Both logs number from 1, so e1 equals h1.
    QCOMPARE(e1, h1); // the same id in both tables: TIPOOM tells them apart
    QList<QueuedQso> rows(3);
    rows[0].id = h2;
    rows[0].tipoom = "HUN";
    rows[1].id = e1;
    rows[1].tipoom = "EXP";
    rows[2].id = h1;
    // Lowercase "hun" matches neither table, so h1 is skipped, marked counts 2 and h1 stays "N".
    rows[2].tipoom = "hun"; // compared exactly: no table
    const MarkResult marked = MarkQueueSent(LogsConnection(), rows);
    QVERIFY(marked.error.isEmpty());
    QCOMPARE(marked.marked, qint64(2));
    QCOMPARE(qslsOf("tabellaqsohunter", h1), QString("N"));
    QCOMPARE(qslsOf("tabellaqsohunter", h2), QString("Y"));
    QCOMPARE(qslsOf("tabellaqsoexp", e1), QString("Y"));

    // One refused update leaves every row as it was.
    QVERIFY(LogsConnection().execute("UPDATE tabellaqsoexp SET qsls = 'N'"));
    QVERIFY(LogsConnection().execute("UPDATE tabellaqsohunter SET qsls = 'N'"));
    QVERIFY(LogsConnection().execute("CREATE TRIGGER refuse BEFORE UPDATE ON tabellaqsoexp "
                                     "BEGIN SELECT RAISE(ABORT, 'updates refused'); END"));
    // The list updates h2 before the refused e1, yet h2 stays "N": the error carries the database
    // message and nothing is kept.
    const MarkResult refused = MarkQueueSent(LogsConnection(), rows);
    QVERIFY(refused.error.contains("updates refused"));
    QCOMPARE(refused.marked, qint64(0));
    QCOMPARE(qslsOf("tabellaqsohunter", h2), QString("N"));
}

void TestQslQueue::windowWithoutExpeditionerQsos()
{
    addHunterQso("IK1AAA", "2024-05-12 09:30:00", "20", "N");
    // The log has no expeditioner QSO, so its radio button and combo stay hidden; nothing is
    // listed until Create is pressed, and CmdLabel starts disabled.
    auto* window = new FormQslBuffer;
    window->show();
    QVERIFY(LogsConnection().tableExists("qslbuffer"));
    QCOMPARE(window->windowTitle(), QString("Qsl Buffer"));
    QCOMPARE(child<QLabel>(window, "LabelCallHunter")->text(), QString("IK0OPR"));
    QVERIFY(!child<QRadioButton>(window, "Optexp")->isVisible());
    QVERIFY(!child<QComboBox>(window, "ComboExp")->isVisible());
    QCOMPARE(child<QPushButton>(window, "CmdCreate")->text(), QString("Create QSL Buffer"));
    QVERIFY(!child<QPushButton>(window, "CmdLabel")->isEnabled());
    QCOMPARE(child<QTreeView>(window, "ListView1")->model()->rowCount(), 0);

    // A QSO that cannot be queued is told, and not listed as if it were.
    addHunterQso("IK2BBB", "2024-05-13 09:30:00", "20", "N", "A MANAGER NAME OF 28 LETTERS");
    // One QSO queues and the other fails on its manager: one row listed, one exclamation prompt
    // naming IK2BBB, and CmdLabel enabled because the queue is not empty.
    QTest::mouseClick(child<QPushButton>(window, "CmdCreate"), Qt::LeftButton);
    QCOMPARE(child<QTreeView>(window, "ListView1")->model()->rowCount(), 1);
    QCOMPARE(m_prompts->asked().size(), 1);
    QVERIFY(m_prompts->last().text.startsWith("1 QSO could not be queued"));
    QVERIFY(m_prompts->last().text.contains("IK2BBB"));
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    QVERIFY(child<QPushButton>(window, "CmdLabel")->isEnabled());
}

// A log that refuses every row of the queue for one reason says it once, with the count, and
// not once per QSO in a box taller than the screen.
void TestQslQueue::repeatedFailureSaidOnce()
{
    // Thirty QSOs, IK10AAA to IK39AAA; day % 28 + 1 keeps the day of May within 1..28, so day 30
    // gives "03".
    for (int day = 10; day < 40; ++day)
        addHunterQso(QString("IK%1AAA").arg(day), QString("2024-05-%1 09:30:00").arg(day % 28 + 1, 2, 10, QChar('0')),
                     "20", "N");
    QVERIFY(VerificaTabellaQslBuffer(LogsConnection()).ok());
    // Every insert into the queue now aborts, so all 30 QSOs fail with the same message.
    QVERIFY(LogsConnection().execute("CREATE TRIGGER refuse BEFORE INSERT ON qslbuffer "
                                     "BEGIN SELECT RAISE(ABORT, 'queue refused'); END"));
    auto* window = new FormQslBuffer;
    window->show();
    QTest::mouseClick(child<QPushButton>(window, "CmdCreate"), Qt::LeftButton);
    QCOMPARE(m_prompts->asked().size(), 1);
    const QString text = m_prompts->last().text;
    QVERIFY2(text.startsWith("30 QSOs could not be queued"), qPrintable(text));
    QCOMPARE(text.count("queue refused"), 1);
    // Built through translate with %n = 29, so the check holds in whatever language is loaded. %1
    // is filled with nothing and mid(1) drops the space that then leads the text.
    QVERIFY2(text.contains(QCoreApplication::translate("FormQslBuffer", "%1 (and %n more QSOs for the same reason)", nullptr, 29).arg("").mid(1)), qPrintable(text));
    QVERIFY(LogsConnection().execute("DROP TRIGGER refuse"));
    delete window;
}

void TestQslQueue::windowQueuesAndTicks()
{
    // Three QSOs under two own calls; the combo lists 2 entries.
    addExpQso("IQ1ZZ", "DL1ZZZ", "2024-07-02 08:00:00", "N");
    addExpQso("IK0OPR/P", "F5YYY", "2024-07-01 18:15:00", "N");
    addExpQso("IK0OPR/P", "EA1XXX", "2024-07-03 18:15:00", "Y");
    auto* window = new FormQslBuffer;
    window->show();
    auto* calls = child<QComboBox>(window, "ComboExp");
    QCOMPARE(calls->count(), 2);
    QVERIFY(calls->isVisible());
    auto* create = child<QPushButton>(window, "CmdCreate");
    auto* label = child<QPushButton>(window, "CmdLabel");
    auto* list = child<QTreeView>(window, "ListView1");

    // Nothing to queue in the hunter log: the buttons stay as they were.
    QTest::mouseClick(create, Qt::LeftButton);
    QCOMPARE(list->model()->rowCount(), 0);
    QVERIFY(create->isEnabled());
    QVERIFY(!label->isEnabled());

    // With two QSOs queued, Create is disabled and CmdLabel enabled.
    QTest::mouseClick(child<QRadioButton>(window, "Optexp"), Qt::LeftButton);
    QTest::mouseClick(create, Qt::LeftButton);
    QAbstractItemModel* model = list->model();
    QCOMPARE(model->rowCount(), 2);
    QVERIFY(!create->isEnabled());
    QVERIFY(label->isEnabled());
    QCOMPARE(model->headerData(6, Qt::Horizontal).toString(), QString("ZOL"));
    QCOMPARE(model->index(0, 1).data().toString(), QString("DL1ZZZ"));
    QCOMPARE(model->index(0, 3).data().toString(), QString("40m"));
    QCOMPARE(model->index(0, 7).data().toString(), QString("1"));
    QCOMPARE(list->columnWidth(1), 133);
    // A row queued with SEL 1 shows as ticked.
    QCOMPARE(model->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // Unticking by a click on the check box clears SEL; ticking again sets it.
    list->scrollTo(model->index(1, 0));
    const QRect box = list->visualRect(model->index(1, 0));
    const QPoint at(box.left() + list->style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2 + 3, box.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(model->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The untick reaches the table at once: exactly one row has SEL 0, and it is F5YYY.
    QCOMPARE(queueCount("SEL = 0"), qint64(1));
    QCOMPARE(queueCount("SEL = 0 AND CALLSIGN = 'F5YYY'"), qint64(1));
    // setData writes SEL back as well; unticking row 0 (DL1ZZZ) then leaves F5YYY as the only
    // ticked row.
    QVERIFY(model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(queueCount("SEL = 0"), qint64(0));
    QVERIFY(model->setData(model->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));

    // The wizard opens once the queue window has closed, with the ticked rows only.
    bool seen = false;
    // The zero timer fires from the event loop entered during the click on CmdLabel. It finds the
    // visible MainQSL, checks it holds only F5YYY with its own call IK0OPR/P, and closes it so the
    // click can return.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* wizard = qobject_cast<MainQSL*>(top); wizard && wizard->isVisible()) {
                seen = true;
                QCOMPARE(wizard->selectedQueue().size(), 1);
                QCOMPARE(wizard->selectedQueue().first().callsign, QString("F5YYY"));
                QCOMPARE(wizard->selectedQueue().first().mycall, QString("IK0OPR/P"));
                wizard->close();
            }
        }
    });
    // QPointer turns null when the queue window is destroyed.
    QPointer<FormQslBuffer> queue(window);
    QTest::mouseClick(label, Qt::LeftButton);
    // seen is already true when mouseClick returns, so the wizard ran and closed inside the click.
    QVERIFY(seen);
    QVERIFY(m_prompts->asked().isEmpty());
    // QTRY_VERIFY keeps the event loop running until the queue window is gone, or fails at its
    // timeout.
    QTRY_VERIFY(!queue);
}

// Creates the application object and runs each private slot as a test, with init before and
// cleanup after every one.
QTEST_MAIN(TestQslQueue)
#include "TestQslQueue.moc"
