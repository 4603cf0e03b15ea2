/*
 * Drives the QSO finder dialog by keys and clicks over the hunter log window, then checks where
 * each log's current row and grid selection land and which prompts were asked. init rebuilds the
 * program databases, inserts four hunter QSOs and installs a ScriptedPrompts that collects every
 * prompt. cleanup deletes the finder, the hunter window and any second log. The second log reaches
 * the finder through a log source registered once in initTestCase, which hands over m_otherLog and
 * its grid only while a test has made them. search() opens the finder, types, clicks one button
 * and reports whether the finder then went away.
 */
#include "ShippedSchema.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "FormHunter.h"
#include "FormSearch.h"
#include "LogSearch.h"
#include "ProgramFolder.h"
#include "RecordSetModel.h"
#include "ScriptedPrompts.h"
#include "Sound.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTableView>
#include <QtTest>

#include <memory>

// The finder driven as the operator drives it, over the hunter log window on real database
// files and a second log standing in for another log window.
class TestFormSearch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void looksAsDesigned();
    void searchesTheHunterLog_data();
    void searchesTheHunterLog();
    void blankTextKeepsItOpen();
    void enterDoesNotSearch();
    void searchesEveryOpenLog_data();
    void searchesEveryOpenLog();
    void noOpenLogClosesSilently_data();
    void noOpenLogClosesSilently();

private:
    // Returns the shared hunter window once it is shown and its record set exists, or null when
    // that never happens within the wait.
    FormHunter* openHunter();
    FormSearch* openFinder();
    // Types into the finder and clicks the button; true when the finder then closed.
    bool search(const QString& typed, const char* button);

    // Made anew in init and dropped in cleanup, so each test sees only its own prompts.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    // A guarded pointer: it turns null when the finder object is destroyed, which is how the tests
    // tell that the finder closed after a search.
    QPointer<FormSearch> m_finder;
    // Read before the click, because once the search ends the finder, and its box with it, are
    // gone.
    QString m_shownText; // the finder's box when the button was clicked
    // The second log: absent unless a test opens it.
    std::unique_ptr<RecordSet> m_otherLog;
    std::unique_ptr<QTableView> m_otherGrid;
    // Held by value and detached from its record set in cleanup, before the grid and the log it
    // shows are destroyed.
    RecordSetModel m_otherModel;
};

namespace {

// The title that every finder message is expected to carry, and the two message texts, one for
// each button.
const QString Title = QStringLiteral("Z.O.L.  Brennmoor Award");
const QString MatchNotFound = QStringLiteral("Match Not Found");
const QString ReferenceNotFound = QStringLiteral("Reference not Found");



// Looks a child up by object name; it is null when no child has that name or when that child is
// not a T.
template <class T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

// One hunter QSO, holding only the fields that differ between test rows. Of the four in LogRows,
// two calls share the prefix typed in the prefix rows, and only the LB0001 row has qslr "Y".
struct Qso {
    const char* call;
    const char* reference;
    const char* qslr;
    const char* date;
};

// Newest first, as the window shows them.
const Qso LogRows[] = {
    {"IK1AAB", "PM0001", "N", "2026-01-04 10:00:00"},
    {"IZ1BBB", "LB0002", "N", "2026-01-03 10:00:00"},
    {"IK1AAA", "LB0001", "Y", "2026-01-02 10:00:00"},
    {"IK1'ZZ", "TC0001", "N", "2026-01-01 10:00:00"},
};

void addQso(const Qso& qso)
{
    // Band, mode, reports and the other columns are the same for every row. The four placeholders
    // take call, date, qslr and reference, in that order.
    QVERIFY(LogsConnection().execute(
        "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr, id_zol, nome, "
        "indirizzo, credito, worked) VALUES (?, ?, '20', 'CW', '599', '599', 'N', ?, ?, 'n', 'a', 'N', '')",
        {QString::fromLatin1(qso.call), QString::fromLatin1(qso.date), QString::fromLatin1(qso.qslr),
         QString::fromLatin1(qso.reference)}));
}

// "call/reference" of the current row, "" when there is none.
QString current(const RecordSet* log)
{
    // Empty when the log has no current row, as after a failed search.
    return log->hasCurrent() ? log->text("callsign") + '/' + log->text("id_zol") : QString();
}

// "call/reference" of the grid's one selected row, "" when none is selected.
QString selected(QTableView* grid)
{
    // selectedRows() counts a row only when the whole row is selected. More than one row gives
    // "<several>", which matches no expected value.
    const QModelIndexList rows = grid->selectionModel()->selectedRows();
    if (rows.size() != 1)
        return rows.isEmpty() ? QString() : QStringLiteral("<several>");
    // The view row is mapped to a record position before it is read, so the check does not depend
    // on the model's row order being the record set's order.
    auto* model = static_cast<RecordSetModel*>(grid->model());
    const RecordSet::Record row = model->recordSet()->recordAt(model->positionForRow(rows.first().row()));
    return row.text("callsign") + '/' + row.text("id_zol");
}

} // namespace

void TestFormSearch::initTestCase()
{
    Sound::setRecording(true);
    // The folders the windows use are made once for the run; the databases are rebuilt for each
    // test in init.
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
    QVERIFY(QDir().mkpath(ProgramFolder::file("Voice")));
    // The lambda captures this and answers an empty Log while m_otherLog is unset, so the finder
    // sees a second log only in searchesEveryOpenLog.
    LogSearch::AddLogSource([this]() -> LogSearch::Log {
        if (!m_otherLog)
            return {};
        return {m_otherLog.get(), m_otherGrid.get()};
    });
}

void TestFormSearch::init()
{
    // Fresh databases for each test, so positions and counts always start from the same four rows.
    QVERIFY(freshProgramDatabases());
    for (const Qso& qso : LogRows)
        addQso(qso);
    m_prompts = std::make_unique<ScriptedPrompts>();
}

void TestFormSearch::cleanup()
{
    // Deleting null does nothing, so this works whether the finder closed itself or stayed open.
    delete m_finder.data();
    // The hunter window is deleted so that the next openHunter starts from a new window.
    delete WindowRegistry::existing<FormHunter>();
    // The model is detached first, then the grid and then the log are destroyed, so neither the
    // model nor the grid is left holding a destroyed record set.
    m_otherModel.setRecordSet(nullptr);
    m_otherGrid.reset();
    m_otherLog.reset();
    m_prompts.reset();
}

FormHunter* TestFormSearch::openHunter()
{
    FormHunter& window = FormHunter::instance();
    window.show();
    // RSHunter appears only after show. qWaitFor keeps processing events while it polls, for up to
    // its default five seconds.
    if (!QTest::qWaitFor([&window] { return window.RSHunter != nullptr; }))
        return nullptr;
    return &window;
}

FormSearch* TestFormSearch::openFinder()
{
    m_finder = &WindowRegistry::show<FormSearch>();
    return m_finder;
}

bool TestFormSearch::search(const QString& typed, const char* button)
{
    FormSearch* finder = openFinder();
    auto* box = child<QLineEdit>(finder, "TextRicerca");
    box->setFocus();
    // Sent as key clicks so the box's own filtering, such as upper-casing, applies as it does for
    // the operator.
    QTest::keyClicks(box, typed);
    m_shownText = box->text();
    QTest::mouseClick(child<QPushButton>(finder, button), Qt::LeftButton);
    // True only when the finder was destroyed within the wait; a search that leaves it open makes
    // this false.
    return QTest::qWaitFor([this] { return m_finder.isNull(); });
}

void TestFormSearch::looksAsDesigned()
{
    FormSearch* finder = openFinder();
    // The expected title ends in a blank.
    QCOMPARE(finder->windowTitle(), QString("QSO Finder "));
    QVERIFY(finder->windowFlags().testFlag(Qt::Tool));
    QVERIFY(!finder->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!finder->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(finder->windowModality(), Qt::ApplicationModal);
    QCOMPARE(child<QPushButton>(finder, "CmdCall")->text(), QString("CALL"));
    QCOMPARE(child<QPushButton>(finder, "CmdZol")->text(), QString("ZOL"));
    QVERIFY(child<QPushButton>(finder, "CmdCall")->font().bold());

    // Made anew each time: the text typed before is gone.
    QTest::keyClicks(child<QLineEdit>(finder, "TextRicerca"), "ik1");
    // Lower-case keys come out in upper case.
    QCOMPARE(child<QLineEdit>(finder, "TextRicerca")->text(), QString("IK1"));
    finder->close();
    // QTRY_VERIFY, because the deletion that nulls m_finder may arrive later through the event
    // loop.
    QTRY_VERIFY(m_finder.isNull());
    // A finder opened after the close starts with an empty box.
    QVERIFY(child<QLineEdit>(openFinder(), "TextRicerca")->text().isEmpty());
}

void TestFormSearch::searchesTheHunterLog_data()
{
    QTest::addColumn<int>("view");     // ComboView entry
    QTest::addColumn<int>("order");    // ComboOrder entry sorted ascending; -1 keeps newest first
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("found"); // "" when the log stands after its last row
    QTest::addColumn<QStringList>("messages");

    // Rows expecting none must raise no prompt at all.
    const QStringList none;
    QTest::newRow("whole call") << 0 << -1 << "IZ1BBB" << "CmdCall" << "IZ1BBB/LB0002" << none;
    QTest::newRow("lower case typed") << 0 << -1 << "iz1bbb" << "CmdCall" << "IZ1BBB/LB0002" << none;
    // Two calls start with the text. With the log newest first, the first match is the PM0001 row.
    QTest::newRow("start of a call, newest first") << 0 << -1 << "IK1AA" << "CmdCall" << "IK1AAB/PM0001" << none;
    // Sorted ascending by the third order entry, the LB0001 row comes before the PM0001 row, so it
    // is found instead.
    QTest::newRow("start of a call, by call") << 0 << 2 << "IK1AA" << "CmdCall" << "IK1AAA/LB0001" << none;
    QTest::newRow("inside a call") << 0 << -1 << "1BB" << "CmdCall" << "IZ1BBB/LB0002" << none;
    // The box keeps the blanks (m_shownText is only upper-cased), yet the match still succeeds.
    QTest::newRow("blanks around the text") << 0 << -1 << "  IZ1B " << "CmdCall" << "IZ1BBB/LB0002" << none;
    QTest::newRow("apostrophe") << 0 << -1 << "K1'Z" << "CmdCall" << "IK1'ZZ/TC0001" << none;
    QTest::newRow("call not in the log") << 0 << -1 << "DL0XYZ" << "CmdCall" << "" << QStringList{MatchNotFound};
    // '%' and '_' are SQL LIKE wildcards. Here they match only themselves, so neither finds a row.
    QTest::newRow("percent is no wildcard") << 0 << -1 << "%" << "CmdCall" << "" << QStringList{MatchNotFound};
    QTest::newRow("underscore is no wildcard") << 0 << -1 << "IK1_AA" << "CmdCall" << "" << QStringList{MatchNotFound};
    QTest::newRow("whole reference") << 0 << -1 << "LB0001" << "CmdZol" << "IK1AAA/LB0001" << none;
    QTest::newRow("lower case reference") << 0 << -1 << "tc0001" << "CmdZol" << "IK1'ZZ/TC0001" << none;
    // A reference must match whole; unlike a call, a prefix of one finds nothing.
    QTest::newRow("start of a reference") << 0 << -1 << "LB000" << "CmdZol" << "" << QStringList{ReferenceNotFound};
    // Each button searches only its own column: a call under ZOL finds nothing, and neither does a
    // reference under CALL.
    QTest::newRow("call by reference") << 0 << -1 << "IK1AAA" << "CmdZol" << "" << QStringList{ReferenceNotFound};
    QTest::newRow("reference by call") << 0 << -1 << "LB0001" << "CmdCall" << "" << QStringList{MatchNotFound};
    // View entry 1 keeps the LB0001 row but not the LB0002 or PM0001 rows, and a search finds only
    // rows the view shows.
    QTest::newRow("shown by the view") << 1 << -1 << "IK1" << "CmdCall" << "IK1AAA/LB0001" << none;
    QTest::newRow("hidden by the view") << 1 << -1 << "IZ1BBB" << "CmdCall" << "" << QStringList{MatchNotFound};
    QTest::newRow("reference hidden by the view") << 1 << -1 << "PM0001" << "CmdZol" << "" << QStringList{ReferenceNotFound};
}

void TestFormSearch::searchesTheHunterLog()
{
    QFETCH(int, view);
    QFETCH(int, order);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, found);
    QFETCH(QStringList, messages);

    FormHunter* hunter = openHunter();
    QVERIFY(hunter);
    auto* views = child<QComboBox>(hunter, "ComboView");
    // setCurrentIndex does not emit activated, which the window reacts to, so the signal is
    // invoked by hand with the same index.
    views->setCurrentIndex(view);
    QMetaObject::invokeMethod(views, "activated", Q_ARG(int, view));
    if (order >= 0) {
        child<QComboBox>(hunter, "ComboOrder")->setCurrentIndex(order);
        // The chosen order entry takes effect only through the ascending button.
        QTest::mouseClick(child<QPushButton>(hunter, "CmdASC"), Qt::LeftButton);
    }
    // The log first stands on its last row, so a found row elsewhere shows that the search moved
    // it.
    hunter->RSHunter->moveLast();

    QVERIFY(search(typed, button.toLatin1().constData()));
    QCOMPARE(m_shownText, typed.toUpper());
    QCOMPARE(current(hunter->RSHunter), found);
    // A failed search leaves the log past its last row.
    if (found.isEmpty())
        QVERIFY(hunter->RSHunter->eof());
    if (!found.isEmpty())
        QCOMPARE(selected(hunter->DataGridQSO()), found);
    QCOMPARE(m_prompts->askedTexts(), messages);
    // Every prompt, whatever its text, uses the same title, an information icon and a lone OK
    // button.
    for (const PromptRecord& asked : m_prompts->asked()) {
        QCOMPARE(asked.title, Title);
        QCOMPARE(asked.icon, Prompts::Icon::Information);
        QCOMPARE(asked.buttons, Prompts::Buttons::Ok);
    }
    QCOMPARE(m_prompts->unexpectedCount(), 0);
}

void TestFormSearch::blankTextKeepsItOpen()
{
    FormHunter* hunter = openHunter();
    QVERIFY(hunter);
    // Position 2 is the third row, and it must not move.
    hunter->RSHunter->setAbsolutePosition(2);
    FormSearch* finder = openFinder();
    QTest::keyClicks(child<QLineEdit>(finder, "TextRicerca"), "   ");
    QTest::mouseClick(child<QPushButton>(finder, "CmdCall"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(finder, "CmdZol"), Qt::LeftButton);
    // Lets any queued close or search run before the checks below.
    QApplication::processEvents();
    QVERIFY(!m_finder.isNull());
    QVERIFY(finder->isVisible());
    QCOMPARE(hunter->RSHunter->absolutePosition(), qint64(2));
    QVERIFY(m_prompts->asked().isEmpty());

    // The same dialog still searches.
    auto* box = child<QLineEdit>(finder, "TextRicerca");
    // The blanks are cleared, and a whole reference is then searched from the same finder.
    box->clear();
    QTest::keyClicks(box, "LB0002");
    QTest::mouseClick(child<QPushButton>(finder, "CmdZol"), Qt::LeftButton);
    QTRY_VERIFY(m_finder.isNull());
    QCOMPARE(current(hunter->RSHunter), QString("IZ1BBB/LB0002"));
}

void TestFormSearch::enterDoesNotSearch()
{
    FormHunter* hunter = openHunter();
    QVERIFY(hunter);
    hunter->RSHunter->setAbsolutePosition(3);
    FormSearch* finder = openFinder();
    auto* box = child<QLineEdit>(finder, "TextRicerca");
    QTest::keyClicks(box, "IZ1BBB");
    // Both Return and keypad Enter are tried; neither one searches or closes.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter);
    QApplication::processEvents();
    QVERIFY(!m_finder.isNull());
    QCOMPARE(hunter->RSHunter->absolutePosition(), qint64(3));
    QVERIFY(m_prompts->asked().isEmpty());
}

void TestFormSearch::searchesEveryOpenLog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("hunterFound");
    QTest::addColumn<QString>("otherFound");
    QTest::addColumn<QStringList>("messages");

    // The other log holds two rows: one call found only there and one shared with the hunter log.
    // Each log without a match adds its own message, so "in neither" expects two.
    QTest::newRow("in both") << "IZ1BBB" << "CmdCall" << "IZ1BBB/LB0002" << "IZ1BBB/LB0002" << QStringList();
    QTest::newRow("hunter log only") << "IK1'ZZ" << "CmdCall" << "IK1'ZZ/TC0001" << ""
                                     << QStringList{MatchNotFound};
    QTest::newRow("other log only") << "SV9CCC" << "CmdCall" << "" << "SV9CCC/LB0009"
                                    << QStringList{MatchNotFound};
    QTest::newRow("in neither") << "DL0XYZ" << "CmdCall" << "" << "" << QStringList{MatchNotFound, MatchNotFound};
    QTest::newRow("reference in neither") << "LB9999" << "CmdZol" << "" << ""
                                          << QStringList{ReferenceNotFound, ReferenceNotFound};
}

void TestFormSearch::searchesEveryOpenLog()
{
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, hunterFound);
    QFETCH(QString, otherFound);
    QFETCH(QStringList, messages);

    FormHunter* hunter = openHunter();
    QVERIFY(hunter);
    // A bare record set with only the columns that current() and selected() read.
    m_otherLog = std::make_unique<RecordSet>(QStringList{"id", "callsign", "id_zol"});
    QVERIFY(m_otherLog->appendRecord({1, "SV9CCC", "LB0009"}));
    QVERIFY(m_otherLog->appendRecord({2, "IZ1BBB", "LB0002"}));
    m_otherGrid = std::make_unique<QTableView>();
    m_otherModel.setRecordSet(m_otherLog.get());
    m_otherGrid->setModel(&m_otherModel);
    // Whole-row selection, so selected() finds exactly one selected row.
    m_otherGrid->setSelectionBehavior(QAbstractItemView::SelectRows);

    // The hunter log is searched first: by the time the other grid selects its row, the
    // hunter log has its row or its message.
    QString hunterAtOther = QStringLiteral("<not selected>");
    // Stays at -1 if the other grid never changes its selection.
    qsizetype askedAtOther = -1;
    // Runs when the other grid selects its found row, and records the hunter log's state at that
    // moment.
    connect(m_otherGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [&] {
        hunterAtOther = current(hunter->RSHunter);
        askedAtOther = m_prompts->asked().size();
    });
    QVERIFY(search(typed, button.toLatin1().constData()));
    if (!otherFound.isEmpty()) {
        QCOMPARE(hunterAtOther, hunterFound);
        // When the hunter log had no match, its message was already asked, as one prompt, before
        // the other grid moved.
        QCOMPARE(askedAtOther, hunterFound.isEmpty() ? 1 : 0);
    }

    QCOMPARE(current(hunter->RSHunter), hunterFound);
    QCOMPARE(current(m_otherLog.get()), otherFound);
    if (!hunterFound.isEmpty())
        QCOMPARE(selected(hunter->DataGridQSO()), hunterFound);
    if (!otherFound.isEmpty())
        QCOMPARE(selected(m_otherGrid.get()), otherFound);
    QCOMPARE(m_prompts->askedTexts(), messages);
}

void TestFormSearch::noOpenLogClosesSilently_data()
{
    QTest::addColumn<bool>("hunterWindow");
    QTest::newRow("no log window") << false;
    QTest::newRow("hunter log closed under its window") << true;
}

void TestFormSearch::noOpenLogClosesSilently()
{
    QFETCH(bool, hunterWindow);
    if (hunterWindow) {
        FormHunter* hunter = openHunter();
        QVERIFY(hunter);
        // Closing the logs connection closes the hunter's record set under an open window. The
        // check accepts either a null set or a closed one.
        LogsConnection().close();
        QVERIFY(!hunter->RSHunter || !hunter->RSHunter->isOpen());
    }
    // The finder still closes, with no prompt, when there is no open log to search.
    QVERIFY(search("IZ1BBB", "CmdCall"));
    QVERIFY(m_prompts->asked().isEmpty());
}

QTEST_MAIN(TestFormSearch)
#include "TestFormSearch.moc"
