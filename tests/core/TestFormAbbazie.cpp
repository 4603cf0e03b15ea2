/*
 * Tests FormAbbazie, the reference list window, through its child widgets found by object name and
 * driven with simulated keys and clicks. initTestCase makes both database files once and fills the
 * reference table from References; init sets English texts, installs ScriptedPrompts to capture
 * message boxes and opens the connections. cleanup closes the form, runs deferred deletes, closes
 * the connections, restores the reference file if a test saved it, and fails on any unexpected
 * prompt. Helpers open the form through WindowRegistry and wait for its deferred load, read the
 * grid's codes and highlighted row, and pick a region, an option or type text. The tests cover the
 * first load, the region filter, searches by code, name and town with Next stepping through hits,
 * reopening a closed connection, failed reads, window sizes and a missing log database.
 */
#include "ShippedSchema.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "FormAbbazie.h"
#include "TheirWords.h"
#include "FrmAbout.h"
#include "FrmMain.h"
#include "LanguageText.h"
#include "ProgramFolder.h"
#include "RegionTable.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "StartUp.h"
#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QtTest>

#include <memory>

// The reference list over real database files in a program folder of its own, driven by keys
// and clicks with scripted prompts.

namespace {

// The title the form's prompts must carry, checked in search, failedReadIsSaid and
// missingLogDatabase.
const QString Title = QStringLiteral("Z.O.L.  Brennmoor Award");

// One reference row: code goes to id_zol, name to nome, and town to both localita and comune.
struct Reference {
    const char* code;
    const char* name;
    const char* town;
};

// In table order, which is the order a search finds them in.
const Reference References[] = {
    {"TC0002", "Abbazia di Santa Maria di Vallombrosa", "Reggello"},
    {"AE0002", "Collegiata di Saint-Gilles", "Verrès"},
    {"LZ0001", "Abbazia di Santa Maria di Casamari", "Veroli"},
    {"TC0001", "Abbazia di Sant'Antimo", "Montalcino"},
    {"AE0001", "Priorato di Sant'Orso", "Aosta"},
    {"VN0001", "Abbazia di Santa Maria di Praglia", "Teolo"},
    {"AE0003", "Badia 100% Romanica", "Aosta"},
    {"LZ0002", "Cella_Nord", "Subiaco"},
    {"SD0001", "Abbazia di Saccargia DELETED", "Codrongianos"},
};
// Nine references; the window title after loading must show this count whatever region is chosen.
constexpr int ReferenceCount = int(std::size(References));



// Inserts each reference through its own Database with bound parameters, century 'XI' and province
// 'XX' fixed, and returns false at the first failure. The rows hold a percent sign, an underscore,
// an apostrophe and an accented letter for the search cases.
bool addReferences()
{
    Database db;
    if (!db.open(ProgramFolder::file("DataFiles", "abbeys.mdb"), DatabasePassword()))
        return false;
    for (const Reference& reference : References) {
        if (!db.execute("INSERT INTO tabellaabbazie (id_zol, nome, secolo, localita, comune, provincia) "
                        "VALUES (?, ?, 'XI', ?, ?, 'XX')",
                        {reference.code, QString::fromUtf8(reference.name), QString::fromUtf8(reference.town),
                         QString::fromUtf8(reference.town)}))
            return false;
    }
    return true;
}

// Child found by object name; null when the form has no such child.
template <class T>
T* control(QWidget* form, const char* name)
{
    return form->findChild<T*>(QString::fromLatin1(name));
}

int twips(int value)
{
    return StartUp::TwipsToPixels(value, QGuiApplication::primaryScreen()->logicalDotsPerInchX());
}

// The region's filter text as the region list shows it, or an empty string for an unknown code.
QString regionText(const QString& code)
{
    const Region* region = RegionTable::find(code);
    return region ? region->filterText : QString();
}

} // namespace

class TestFormAbbazie : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsLaterOnFirstRegion();
    void regionFilter_data();
    void regionFilter();
    void regionListTakesNoTyping();
    void search_data();
    void search();
    void newSearchDropsTheOldOne();
    void closedConnectionIsOpenedAgain();
    void failedReadIsSaid_data();
    void failedReadIsSaid();
    void sizes();
    void missingLogDatabase();

private:
    bool open();
    QStringList gridCodes() const;
    QString highlightedCode() const;
    void chooseRegion(const QString& code);
    void type(const QString& text);
    void clickOption(const char* name);

    // Made fresh in init and reset in cleanup only after its unexpected-prompt count is checked.
    std::unique_ptr<ScriptedPrompts> prompts;
    // Guarded pointer: it turns null once the form is deleted, which cleanup and
    // missingLogDatabase rely on.
    QPointer<FormAbbazie> form;
    QByteArray m_references; // the reference file as it was before a test broke it
};

// The files are made once for all tests; a test that breaks the reference file saves its bytes in
// m_references and cleanup writes them back.
void TestFormAbbazie::initTestCase()
{
    const QString data = ProgramFolder::file("DataFiles");
    QVERIFY(makeDatabase(data + "/zoldb.mdb", "zoldb.sql"));
    QVERIFY(makeDatabase(data + "/abbeys.mdb", "abbeys.sql"));
    QVERIFY(addReferences());
}

void TestFormAbbazie::init()
{
    SetLanguageBase(LanguageBaseEnglish);
    prompts = std::make_unique<ScriptedPrompts>();
    QVERIFY(OpenConnections().ok());
}

void TestFormAbbazie::cleanup()
{
    if (form)
        form->close();
    // Runs the deleteLater queued by closing, so the guarded pointer must be null afterwards;
    // closing is expected to delete the form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!form);
    LogsConnection().close();
    ReferencesConnection().close();
    // Non-empty only after failedReadIsSaid saved the file; the connections are already closed, so
    // writing the bytes back restores the dropped table for later tests.
    if (!m_references.isEmpty()) {
        QFile file(ProgramFolder::file("DataFiles", "abbeys.mdb"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(m_references) == m_references.size());
        m_references.clear();
    }
    QCOMPARE(prompts->unexpectedCount(), 0);
    prompts.reset();
}

// Shown as the toolbar shows it, then waited for until its deferred load has run.
bool TestFormAbbazie::open()
{
    form = &WindowRegistry::show<FormAbbazie>();
    // The search button is disabled until the deferred load has run, so its enabling marks the
    // load as done.
    return QTest::qWaitFor([this] { return form && control<QPushButton>(form, "CmdS")->isEnabled(); });
}

QStringList TestFormAbbazie::gridCodes() const
{
    // Codes from column 0 of each grid row, in the order shown.
    const QAbstractItemModel* model = control<QTableView>(form, "DataGrid1")->model();
    QStringList codes;
    for (int row = 0; row < model->rowCount(); ++row)
        codes << model->index(row, 0).data().toString();
    return codes;
}

QString TestFormAbbazie::highlightedCode() const
{
    const QTableView* grid = control<QTableView>(form, "DataGrid1");
    const QModelIndexList rows = grid->selectionModel()->selectedRows();
    // Empty unless exactly one row is selected.
    return rows.size() == 1 ? rows.first().data().toString() : QString();
}

// With the keys, from the first entry, as a list that takes no typing allows.
void TestFormAbbazie::chooseRegion(const QString& code)
{
    // Home, then Down until the first two letters match or the last entry is reached, so an
    // unknown code ends on the last region; each step changes the selected region.
    auto* list = control<QComboBox>(form, "CmbFiltro");
    QTest::keyClick(list, Qt::Key_Home);
    while (list->currentText().left(2) != code && list->currentIndex() < list->count() - 1)
        QTest::keyClick(list, Qt::Key_Down);
}

// On its round button: a click past the caption's end misses an option.
void TestFormAbbazie::clickOption(const char* name)
{
    auto* option = control<QRadioButton>(form, name);
    // Clicked at x = 6, half way down, which lands on the round button.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// Letters outside ASCII go as key events of their own.
void TestFormAbbazie::type(const QString& text)
{
    auto* box = control<QLineEdit>(form, "TextZOL");
    for (const QChar c : text) {
        // ASCII goes through keyClicks; any other character is sent as Key_unknown carrying its
        // text, so the line edit still inserts it.
        if (c.unicode() < 0x80)
            QTest::keyClicks(box, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Shown at once but loaded later: at first the search button is disabled, Next hidden, the grid
// empty and the code option checked.
void TestFormAbbazie::loadsLaterOnFirstRegion()
{
    form = &WindowRegistry::show<FormAbbazie>();
    QVERIFY(form->isVisible());
    QCOMPARE(form->windowTitle(), QStringLiteral("Brennmoor Reference"));
    QVERIFY(!control<QPushButton>(form, "CmdS")->isEnabled());
    QVERIFY(control<QPushButton>(form, "CmdNext")->isHidden());
    QCOMPARE(control<QTableView>(form, "DataGrid1")->model()->rowCount(), 0);
    QVERIFY(control<QRadioButton>(form, "OptREF")->isChecked());
    const QStringList captions{control<QRadioButton>(form, "OptREF")->text(),
                               control<QRadioButton>(form, "OptNAME")->text(),
                               control<QRadioButton>(form, "OptCITY")->text(),
                               control<QPushButton>(form, "CmdS")->text(),
                               control<QPushButton>(form, "CmdNext")->text()};
    // Captions come from LanguageText entries 38 to 42 of the English base set in init.
    QCOMPARE(captions, (QStringList{LanguageText(38), LanguageText(39), LanguageText(40), LanguageText(41),
                                    LanguageText(42)}));
    const auto* list = control<QComboBox>(form, "CmbFiltro");
    // The list holds every region in RegionTable, ending with Veneto.
    QCOMPARE(list->count(), RegionTable::Count);
    QCOMPARE(list->itemText(RegionTable::Count - 1), QStringLiteral("VN - Veneto"));
    QCOMPARE(control<QLineEdit>(form, "TextZOL")->toolTip(), QStringLiteral("Ex : AE0001"));

    // Enter before the first tick searches nothing: the tick's region would overtake the hit.
    type("tc0001");
    QTest::keyClick(control<QLineEdit>(form, "TextZOL"), Qt::Key_Return);
    QVERIFY(prompts->asked().isEmpty());
    QCOMPARE(control<QTableView>(form, "DataGrid1")->model()->rowCount(), 0);

    // After the load the first region, AE, is chosen and its three rows appear by code, AE0001
    // before AE0002, although AE0002 was inserted first.
    QTRY_VERIFY(control<QPushButton>(form, "CmdS")->isEnabled());
    QCOMPARE(form->windowTitle(), QStringLiteral("Number of ZOL References in the DataBase :  %1").arg(ReferenceCount));
    QCOMPARE(list->currentText(), QStringLiteral("AE - Valle d'Aosta/Aoste"));
    QCOMPARE(gridCodes(), (QStringList{"AE0001", "AE0002", "AE0003"}));
    QCOMPARE(control<QLabel>(form, "Label3")->text(), QStringLiteral("Records : 3"));
    const QHeaderView* header = control<QTableView>(form, "DataGrid1")->horizontalHeader();
    QStringList headings;
    for (int section = 0; section < header->count(); ++section)
        headings << header->model()->headerData(section, Qt::Horizontal).toString();
    // Seven columns, with the name column set to 5000 twips.
    QCOMPARE(headings, (QStringList{"ZOL Ref.", "Abbey", "Century", "Location", "City", "Prov.", "Wais"}));
    QCOMPARE(header->sectionSize(1), twips(5000));
}

// ML has no references, so its grid is empty with "Records : 0"; the SD row whose name says
// DELETED is still listed.
void TestFormAbbazie::regionFilter_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("two references") << "TC" << QStringList{"TC0001", "TC0002"};
    QTest::newRow("a withdrawn one is listed") << "SD" << QStringList{"SD0001"};
    QTest::newRow("none") << "ML" << QStringList{};
    QTest::newRow("the last region") << "VN" << QStringList{"VN0001"};
}

void TestFormAbbazie::regionFilter()
{
    QFETCH(QString, code);
    QFETCH(QStringList, codes);
    QVERIFY(open());
    chooseRegion(code);
    QCOMPARE(control<QComboBox>(form, "CmbFiltro")->currentText(), regionText(code));
    QCOMPARE(gridCodes(), codes);
    QCOMPARE(control<QLabel>(form, "Label3")->text(), QStringLiteral("Records : %1").arg(codes.size()));
    QCOMPARE(form->windowTitle(), QStringLiteral("Number of ZOL References in the DataBase :  %1").arg(ReferenceCount));
}

// Typing letters and Delete into the region list must leave the first region chosen and its three
// rows in the grid.
void TestFormAbbazie::regionListTakesNoTyping()
{
    QVERIFY(open());
    auto* list = control<QComboBox>(form, "CmbFiltro");
    QTest::keyClicks(list, "VT");
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(gridCodes(), (QStringList{"AE0001", "AE0002", "AE0003"}));
}

// For santa maria, Next goes TC0002, LZ0001, VN0001, which is table order and not code order; for
// AE9999 a single not-found prompt is expected.
void TestFormAbbazie::search_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<QStringList>("hits"); // in the order Next shows them; none: not found

    QTest::newRow("code in lower case, Enter") << "OptREF" << "tc0001" << false << QStringList{"TC0001"};
    QTest::newRow("code by the button") << "OptREF" << "LZ0002" << true << QStringList{"LZ0002"};
    QTest::newRow("code with blanks around") << "OptREF" << "  AE0002 " << false << QStringList{"AE0002"};
    // With the code option an underscore is no wildcard: AE000_ finds nothing although three codes
    // fit the pattern.
    QTest::newRow("code not in the table") << "OptREF" << "AE9999" << false << QStringList{};
    QTest::newRow("code of blanks") << "OptREF" << "   " << false << QStringList{};
    QTest::newRow("code as a pattern") << "OptREF" << "AE000_" << false << QStringList{};
    QTest::newRow("name with an apostrophe") << "OptNAME" << "sant'antimo" << false << QStringList{"TC0001"};
    QTest::newRow("name shared across regions")
        << "OptNAME" << "santa maria" << true << QStringList{"TC0002", "LZ0001", "VN0001"};
    // By name, % and _ are matched as characters: % alone finds only AE0003, _ alone only LZ0002.
    QTest::newRow("name with a percent sign") << "OptNAME" << "100%" << false << QStringList{"AE0003"};
    QTest::newRow("percent sign alone") << "OptNAME" << "%" << false << QStringList{"AE0003"};
    QTest::newRow("underscore alone") << "OptNAME" << "_" << false << QStringList{"LZ0002"};
    QTest::newRow("underscore as a letter") << "OptNAME" << "CELLA_N" << false << QStringList{"LZ0002"};
    QTest::newRow("name not found") << "OptNAME" << "cistercense" << false << QStringList{};
    // verrès, shown upper-cased as VERRÈS, must find the town Verrès.
    QTest::newRow("town with an accented letter") << "OptCITY" << QString::fromUtf8("verrès") << false << QStringList{"AE0002"};
    QTest::newRow("town shared") << "OptCITY" << "aost" << false << QStringList{"AE0001", "AE0003"};
    QStringList every;
    for (const Reference& reference : References)
        every << reference.code;
    // A town of blanks finds all nine references, while a code of blanks finds none.
    QTest::newRow("town of blanks finds every one") << "OptCITY" << "  " << false << every;
}

void TestFormAbbazie::search()
{
    QFETCH(QString, option);
    QFETCH(QString, typed);
    QFETCH(bool, byButton);
    QFETCH(QStringList, hits);

    QVERIFY(open());
    clickOption(option.toLatin1());
    // Choosing an option moves focus to the text box, which shows the typed text upper-cased.
    QCOMPARE(form->focusWidget(), control<QLineEdit>(form, "TextZOL"));
    type(typed);
    QCOMPARE(control<QLineEdit>(form, "TextZOL")->text(), typed.toUpper());
    if (byButton)
        QTest::mouseClick(control<QPushButton>(form, "CmdS"), Qt::LeftButton);
    else
        QTest::keyClick(control<QLineEdit>(form, "TextZOL"), Qt::Key_Return);

    auto* next = control<QPushButton>(form, "CmdNext");
    // No hit: exactly one information prompt with text 37 under the award title, Next hidden, and
    // the region list still on its first entry.
    if (hits.isEmpty()) {
        QCOMPARE(prompts->askedTexts(), QStringList{LanguageText(37)});
        QCOMPARE(prompts->last().icon, Prompts::Icon::Information);
        QCOMPARE(prompts->last().title, Title);
        QVERIFY(next->isHidden());
        QCOMPARE(control<QComboBox>(form, "CmbFiltro")->currentIndex(), 0);
        return;
    }
    QVERIFY(prompts->asked().isEmpty());
    // For each hit the list switches to the region named by its first two letters, and the grid
    // shows and highlights that code alone; after the last hit Next hides.
    for (const QString& hit : hits) {
        QVERIFY(!next->isHidden());
        QCOMPARE(control<QComboBox>(form, "CmbFiltro")->currentText(), regionText(hit.left(2)));
        QVERIFY(gridCodes().contains(hit));
        QCOMPARE(highlightedCode(), hit);
        QTest::mouseClick(next, Qt::LeftButton);
    }
    QVERIFY(next->isHidden());
}

void TestFormAbbazie::newSearchDropsTheOldOne()
{
    QVERIFY(open());
    clickOption("OptNAME");
    type("santa maria");
    QTest::keyClick(control<QLineEdit>(form, "TextZOL"), Qt::Key_Return);
    auto* next = control<QPushButton>(form, "CmdNext");
    QVERIFY(!next->isHidden());

    control<QLineEdit>(form, "TextZOL")->clear();
    type("nowhere");
    QTest::keyClick(control<QLineEdit>(form, "TextZOL"), Qt::Key_Return);
    // The failed second search also hides the Next left over from the first.
    QCOMPARE(prompts->askedTexts(), QStringList{LanguageText(37)});
    QVERIFY(next->isHidden());

    // An empty box searches nothing and leaves the grid alone.
    control<QLineEdit>(form, "TextZOL")->clear();
    const QStringList shown = gridCodes();
    // With an empty box the button searches nothing: still only the earlier prompt, and the grid
    // unchanged.
    QTest::mouseClick(control<QPushButton>(form, "CmdS"), Qt::LeftButton);
    QCOMPARE(prompts->asked().size(), 1);
    QCOMPARE(gridCodes(), shown);
}

// The award manager's rebuild and the reference update close the connection under the window.
void TestFormAbbazie::closedConnectionIsOpenedAgain()
{
    // The form must reopen the closed connection itself, both for a region change and for a
    // search.
    QVERIFY(open());
    ReferencesConnection().close();
    chooseRegion("TC");
    QVERIFY(ReferencesConnection().isOpen());
    QCOMPARE(gridCodes(), (QStringList{"TC0001", "TC0002"}));
    QCOMPARE(control<QLabel>(form, "Label3")->text(), QStringLiteral("Records : 2"));

    ReferencesConnection().close();
    type("ae0003");
    QTest::keyClick(control<QLineEdit>(form, "TextZOL"), Qt::Key_Return);
    QVERIFY(prompts->asked().isEmpty());
    QCOMPARE(highlightedCode(), QStringLiteral("AE0003"));
}

void TestFormAbbazie::failedReadIsSaid_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("said");
    // Message templates taken through translate in the form's context, the same words the form is
    // expected to show.
    const QString region = QCoreApplication::translate("FormAbbazie", "The references of the region %1 could not be read from the reference database.");
    const QString search = QCoreApplication::translate("FormAbbazie", "The search for \"%1\" could not be run on the reference database.");
    QTest::newRow("the first region") << "open" << region;
    QTest::newRow("the next region") << "region" << region;
    QTest::newRow("a search by reference") << "OptREF" << search.arg("AE0003");
    QTest::newRow("a search by name") << "OptNAME" << search.arg("AE0003");
}

// The table taken away by another program under the window: each read says it failed, with
// the engine's words as the engine's, and is never shown as an empty region or "not found".
void TestFormAbbazie::failedReadIsSaid()
{
    QFETCH(QString, action);
    QFETCH(QString, said);
    // The file's bytes are saved before the table is dropped, so cleanup can restore them.
    const QString path = ProgramFolder::file("DataFiles", "abbeys.mdb");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_references = file.readAll();
    }
    // Drops the table through a separate Database, as another program would.
    const auto dropTable = [&path] {
        Database other;
        return other.open(path, DatabasePassword()) && other.execute("DROP TABLE tabellaabbazie");
    };
    if (action == "open") {
        QVERIFY(dropTable());
        // With the table gone before the load, the first region AE is the one named.
        said = said.arg("AE");
    }
    QVERIFY(open());
    if (action != "open") {
        QVERIFY(prompts->asked().isEmpty());
        QVERIFY(dropTable());
        if (action == "region") {
            auto* list = control<QComboBox>(form, "CmbFiltro");
            // One Down moves to the second region, whose two letters the message must name.
            QTest::keyClick(list, Qt::Key_Down);
            said = said.arg(list->currentText().left(2));
        } else {
            clickOption(action.toLatin1());
            type("ae0003");
            QTest::keyClick(control<QLineEdit>(form, "TextZOL"), Qt::Key_Return);
        }
    }
    QCOMPARE(prompts->asked().size(), 1);
    const QString text = prompts->last().text;
    // The message must start with the form's sentence followed by "\r" and contain the engine's
    // text as EngineText formats it, under a critical icon and the award title.
    QVERIFY2(text.startsWith(said + "\r") && text.contains(EngineText("SQLite", "no such table: tabellaabbazie")),
             qPrintable(text));
    QCOMPARE(prompts->last().icon, Prompts::Icon::Critical);
    QCOMPARE(prompts->last().title, Title);
    QVERIFY(control<QPushButton>(form, "CmdNext")->isHidden());
    // What was shown before stays: nothing claims the region is empty.
    QCOMPARE(gridCodes(), (action == "open" ? QStringList{} : QStringList{"AE0001", "AE0002", "AE0003"}));
    QCOMPARE(control<QLabel>(form, "Label3")->text(), action == "open" ? QStringLiteral("Records : ") : QStringLiteral("Records : 3"));
}

void TestFormAbbazie::sizes()
{
    // Stored sizes are removed so the default size applies; its width must match the widget
    // returned by the main window's about().
    for (const char* key : {"ReferenceListWidth", "ReferenceListHeight"})
        SettingsStore::remove(QStringLiteral("Kestrelog"), QStringLiteral("Settings"), QString::fromLatin1(key));
    auto* main = &WindowRegistry::instance<FrmMain>();
    main->resize(1111, 600);
    main->show();
    QVERIFY(open());
    QCOMPARE(form->width(), main->about()->width());
    delete main;

    // The grid fills the window below the controls, which stay inside it at any width.
    auto* grid = control<QTableView>(form, "DataGrid1");
    for (const QSize size : {QSize(1000, 700), QSize(300, 500)}) {
        form->resize(size);
        // At both sizes, including a narrow 300 pixels, the grid ends 9 pixels inside the right
        // and bottom edges, and each listed control lies inside the window and above the grid.
        QCOMPARE(grid->geometry().right(), form->width() - 9);
        QCOMPARE(grid->geometry().bottom(), form->height() - 9);
        for (const char* name : {"TextZOL", "CmdS", "CmdNext", "CmbFiltro", "Label3", "OptCITY"}) {
            const QWidget* control = form->findChild<QWidget*>(name);
            QVERIFY2(form->rect().contains(control->geometry()), name);
            QVERIFY2(control->geometry().bottom() < grid->y(), name);
        }
    }

    // Opened again, it keeps the size the user left it at.
    form->resize(700, 480);
    form->close();
    QTRY_VERIFY(!WindowRegistry::existing<FormAbbazie>());
    QVERIFY(open());
    QCOMPARE(form->size(), QSize(700, 480));
}

void TestFormAbbazie::missingLogDatabase()
{
    const QString logs = ProgramFolder::file("DataFiles", "zoldb.mdb");
    LogsConnection().close();
    // With the log file renamed away, showing the form gives one exclamation prompt with text 12,
    // and the form is hidden or deleted after deferred deletes; the file is then renamed back for
    // later tests.
    QVERIFY(QFile::rename(logs, logs + ".away"));
    form = &WindowRegistry::show<FormAbbazie>();
    QCOMPARE(prompts->askedTexts(), QStringList{LanguageText(12)});
    QCOMPARE(prompts->last().icon, Prompts::Icon::Exclamation);
    QCOMPARE(prompts->last().title, Title);
    QVERIFY(form.isNull() || !form->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form.isNull());
    QVERIFY(QFile::rename(logs + ".away", logs));
}

// A full QApplication, since the tests show widgets.
QTEST_MAIN(TestFormAbbazie)
#include "TestFormAbbazie.moc"
