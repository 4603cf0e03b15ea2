/*
 * Drives the label wizard MainQSL through its widgets, found by object name, and through its
 * toolbar actions. It then checks the geometry in KTEtichette1, template files in Qslbuffer, the
 * dialogs recorded by ScriptedPrompts, the words of printed PDFs and the sent marks in the log
 * tables. init gives each test fresh databases, an operator callsign and new scripted prompts, and
 * makes printing ask for a PDF path. Answers must be queued before the action that asks, and modal
 * windows are reached through whenShown, armed before the click that opens them. cleanup deletes
 * the program's windows.
 */
#include "AnteprimaFrm.h"
#include "ClassAB.h"
#include "ClassOM.h"
#include "DatabaseConnections.h"
#include "FormAttivatore.h"
#include "FormHunter.h"
#include "FormQslBuffer.h"
#include "LanguageText.h"
#include "MainQSL.h"
#include "PrinterLabelDevice.h"
#include "ProgramFolder.h"
#include "QslFixtures.h"
#include "QslQueue.h"
#include "ScriptedPrompts.h"
#include "ShippedSchema.h"
#include "SmallDisk.h"
#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QGuiApplication>
#include <QtTest>

#include <functional>
#include <memory>

// The label wizard driven as a user does: its geometry boxes, its templates, and the whole road
// from a log's queue through a printed PDF to the QSOs marked as sent.
class TestLabelWizard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensWithTheDefaults();
    void anotherPageAppliesOnlyTheMargins();
    void numberBoxes();
    void pastedNumbers_data();
    void pastedNumbers();
    void templatesRoundTrip();
    void badTemplatesAreRefused_data();
    void badTemplatesAreRefused();
    void printRunMarksTheSelectedQsos_data();
    void printRunMarksTheSelectedQsos();
    void previewAndFailedRunsMarkNothing_data();
    void previewAndFailedRunsMarkNothing();
    void pdfThatCannotBeWrittenWhole_data();
    void pdfThatCannotBeWrittenWhole();
    void geometryThatFitsNoLabel_data();
    void geometryThatFitsNoLabel();
    void markingRefreshesTheOpenActivationLog();
    void markingRefreshesTheOpenHunterLog();

private:
    // Shows a new wizard and waits for it to become the active window, returning null if it never
    // does. Nothing owns the wizard; cleanup deletes it.
    MainQSL* openWizard();
    // Recreated in init, so recorded questions and queued answers don't carry over between tests.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    QTemporaryDir m_dir;
};

namespace {

// The title expected on the wizard's message boxes.
const QString Title = QStringLiteral("Z.O.L.  Brennmoor Award");

// Searches children recursively by object name and returns null when no child has that name, so
// every name used here must exist in the window.
template <class T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

QLineEdit* box(QWidget* window, const char* name)
{
    return child<QLineEdit>(window, name);
}

// Clicks the toolbar button that shows the named action, as a user would, rather than triggering
// the action directly.
void press(QWidget* window, const char* action)
{
    auto* toolbar = child<QToolBar>(window, "Toolbar1");
    QTest::mouseClick(toolbar->widgetForAction(child<QAction>(window, action)), Qt::LeftButton);
}

// Runs `inside` on the first visible top-level window of type T once a modal loop runs.
template <class T>
void whenShown(const std::function<void(T&)>& inside)
{
    // A zero-delay timer fires only once an event loop runs, which here is the modal loop opened
    // by the next click. whenShown must therefore be called before that click. QFAIL here leaves
    // only this lambda, after marking the test failed.
    QTimer::singleShot(0, [inside] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<T*>(top); window && window->isVisible()) {
                inside(*window);
                return;
            }
        }
        QFAIL("no window shown");
    });
}

// A missing file reads as "<missing>", which no expected content equals.
// badTemplatesAreRefused_data uses the same text to mean no file at all.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failed QVERIFY here returns only from this helper; the caller goes on after the failure is
// recorded. The file is written out when it is closed at the end of scope.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Nine CRLF lines: the page name, then label height, label width, horizontal gap, vertical gap,
// top, bottom, right and left margins. Each number has a space on both sides, and
// templatesRoundTrip shows this order box by box.
const QByteArray DefaultTemplate = "A4 297X210 mm\r\n 24 \r\n 70 \r\n 1 \r\n 1 \r\n 0.5 \r\n 0.5 \r\n 0.12 \r\n 0.12 \r\n";

} // namespace

void TestLabelWizard::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Both folders are made once for all tests; templates are saved to and opened from Qslbuffer.
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
    QVERIFY(QDir().mkpath(ProgramFolder::file("Qslbuffer")));
}

void TestLabelWizard::init()
{
    // Each test starts in English; opensWithTheDefaults switches to German for itself.
    SetLanguageBase(LanguageBaseEnglish);
    QVERIFY(freshProgramDatabases());
    QVERIFY(VerificaTabellaQslBuffer(LogsConnection()).ok());
    ClassOM profile;
    profile.CALL_OM = "IK0OPR";
    // The operator's callsign is the one each printed label signs with on its last line.
    OperatorProfile() = profile;
    m_prompts = std::make_unique<ScriptedPrompts>();
    // AskForPdf makes Print ask for a PDF path through the prompts, so a queued answerText decides
    // where the run's output goes.
    MainQSL::setPrinterFactory(MainQSL::AskForPdf);
}

void TestLabelWizard::cleanup()
{
    // Only the program's windows: Qt's own (a tool tip shown during a slow run) are Qt's to delete.
    QList<QPointer<QWidget>> windows;
    // Matching windows are collected first and deleted afterwards, so the top-level list is not
    // walked while it changes. QPointer turns a window already deleted along with another into
    // null, and deleting null does nothing.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<MainQSL*>(top) || qobject_cast<FormQslBuffer*>(top) || qobject_cast<AnteprimaFrm*>(top))
            windows << top;
    }
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    // Resetting the factory, prompts and profile keeps the next test from starting with this one's
    // state.
    MainQSL::setPrinterFactory(nullptr);
    m_prompts.reset();
    OperatorProfile().reset();
}

MainQSL* TestLabelWizard::openWizard()
{
    auto* wizard = new MainQSL;
    wizard->show();
    wizard->activateWindow();
    if (!QTest::qWaitForWindowActive(wizard))
        return nullptr;
    return wizard;
}

void TestLabelWizard::opensWithTheDefaults()
{
    // German shows which texts follow the language: the title and page name don't, while the gap
    // label and the Print action do.
    SetLanguageBase(LanguageBaseGerman);
    MainQSL* wizard = openWizard();
    QVERIFY(wizard);
    QCOMPARE(wizard->windowTitle(), QString("Kestrelog Label Wizard"));
    QCOMPARE(child<QComboBox>(wizard, "ComboPage")->currentText(), QString("A4 297X210 mm"));
    // With the defaults, two 70 mm columns and their 1 mm gap take 141 mm of the 209.76 mm between
    // the side margins; three would need 212. Eleven 24 mm rows with their gaps take 274 mm of the
    // 296 mm, and twelve would need 299.
    QCOMPARE(box(wizard, "Txtcolonne")->text(), QString("2"));
    QCOMPARE(box(wizard, "Txtlabels")->text(), QString("11"));
    QCOMPARE(child<QLabel>(wizard, "Label4")->text(), QString("HLeerzeichen"));
    QCOMPARE(child<QAction>(wizard, "Button2")->text(), QString("Drucken"));
    QCOMPARE(child<QPushButton>(wizard, "CmdDefault")->text(), QString("Default"));
    const KTEtichette& sheet = wizard->KTEtichette1;
    QCOMPARE(sheet.AltezzaEtichetta(), 24.0f);
    QCOMPARE(sheet.LarghezzaEtichetta(), 70.0f);
    QCOMPARE(sheet.MargineSx(), 0.12f);
    QCOMPARE(sheet.MargineAlto(), 0.5f);
    QVERIFY(!child<QCheckBox>(wizard, "CheckBorder")->isChecked());
    // Closing without a print run asks nothing.
    wizard->close();
    QVERIFY(m_prompts->asked().isEmpty());
}

void TestLabelWizard::anotherPageAppliesOnlyTheMargins()
{
    MainQSL* wizard = openWizard();
    QVERIFY(wizard);
    // With another page name, Apply takes the margins but keeps the label size and gaps. The
    // height of 50 and the gap of 5 are ignored, while the 30 mm top margin is applied.
    child<QComboBox>(wizard, "ComboPage")->setCurrentText("Letter");
    box(wizard, "TextLabelH")->setText("50");
    box(wizard, "Txthorizontalpage")->setText("5");
    box(wizard, "Txtbordosuperiore")->setText("30");
    QTest::mouseClick(child<QPushButton>(wizard, "CmdApplica"), Qt::LeftButton);
    QCOMPARE(wizard->KTEtichette1.AltezzaEtichetta(), 24.0f);
    QCOMPARE(wizard->KTEtichette1.SpazioOrizzontale(), 1.0f);
    QCOMPARE(wizard->KTEtichette1.MargineAlto(), 30.0f);
    // Ten 24 mm rows with 1 mm gaps, 249 mm, fit in the 266.5 mm left by the 30 mm top and 0.5 mm
    // bottom margins; eleven would need 274.
    QCOMPARE(box(wizard, "Txtlabels")->text(), QString("10"));
    // Default puts back the default height, and the row count goes back to 11.
    QTest::mouseClick(child<QPushButton>(wizard, "CmdDefault"), Qt::LeftButton);
    QCOMPARE(box(wizard, "TextLabelH")->text(), QString("24"));
    QCOMPARE(box(wizard, "Txtlabels")->text(), QString("11"));
}

void TestLabelWizard::numberBoxes()
{
    MainQSL* wizard = openWizard();
    QVERIFY(wizard);
    QLineEdit* height = box(wizard, "TextLabelH");
    QLineEdit* top = box(wizard, "Txtbordosuperiore");
    height->setFocus();
    height->selectAll();
    // Typed characters are filtered: the sign, the letter, the slash and the space are refused,
    // while digits and the comma stay, so "-2a4/ ,5" shows as "24,5".
    QTest::keyClicks(height, "-2a4/ ,5");
    QCOMPARE(height->text(), QString("24,5"));
    top->setFocus(); // leaving the height box
    // Leaving the box rewrites the comma as a point.
    QCOMPARE(height->text(), QString("24.5"));
    top->selectAll();
    QTest::keyClicks(top, "0,5");
    // Return does not turn the comma into a point; Apply does, and it then applies 0.5.
    QTest::keyClick(top, Qt::Key_Return);
    QCOMPARE(top->text(), QString("0,5"));
    QTest::mouseClick(child<QPushButton>(wizard, "CmdApplica"), Qt::LeftButton);
    QCOMPARE(top->text(), QString("0.5"));
    QCOMPARE(wizard->KTEtichette1.AltezzaEtichetta(), 24.5f);
    QCOMPARE(wizard->KTEtichette1.MargineAlto(), 0.5f);
}

void TestLabelWizard::pastedNumbers_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("menu"); // pasted from the box's menu, else with Ctrl+V
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<float>("applied");
    QTest::addColumn<bool>("told"); // the paste was refused with a word

    // A comma, or surrounding spaces and line breaks, are accepted. A tab, a letter, a unit, wide
    // digits or a minus sign refuse the whole paste, keep the old value and raise the warning.
    QTest::newRow("height, Ctrl+V") << "TextLabelH" << false << "30,5" << "30,5" << 30.5f << false;
    QTest::newRow("height from the menu, with a line break") << "TextLabelH" << true << " 30\r\n" << "30" << 30.0f
                                                             << false;
    QTest::newRow("height from the menu, tab and letter") << "TextLabelH" << true << "01\t2x" << "24" << 24.0f << true;
    QTest::newRow("height, Ctrl+V with a unit") << "TextLabelH" << false << "12 mm" << "24" << 24.0f << true;
    QTest::newRow("height, wide digits") << "TextLabelH" << false << QString::fromUtf8("\xEF\xBC\x93\xEF\xBC\x90") << "24"
                                         << 24.0f << true;
    QTest::newRow("margin from the menu") << "Txtbordosuperiore" << true << "1.5\n" << "1.5" << 1.5f << false;
    QTest::newRow("margin, Ctrl+V with a sign") << "Txtbordosuperiore" << false << "-1" << "0.5" << 0.5f << true;
}

// A paste puts in a number or nothing, from the box's menu as from the keys; Ctrl+A, C and V
// are the box's own commands there too.
void TestLabelWizard::pastedNumbers()
{
    QFETCH(QString, box);
    QFETCH(bool, menu);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(float, applied);
    QFETCH(bool, told);
    MainQSL* wizard = openWizard();
    QVERIFY(wizard);
    QLineEdit* edit = child<QLineEdit>(wizard, qPrintable(box));
    edit->setFocus();
    // Ctrl+A chooses the whole text and Ctrl+C copies it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit->selectedText(), edit->text());
    // The clipboard is emptied first, so the text found there after Ctrl+C must have come from the
    // box.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), edit->text());

    QGuiApplication::clipboard()->setText(pasted);
    if (menu) {
        // Looks for a visible menu and triggers its Paste entry once. pastedFromMenu stops it from
        // firing again on later timer ticks.
        bool pastedFromMenu = false;
        const auto pasteFromMenu = [&pastedFromMenu, edit] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* shownMenu = qobject_cast<QMenu*>(top);
                if (!shownMenu || !shownMenu->isVisible())
                    continue;
                // The menu's Paste is the entry that names Paste's key.
                const QString key = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
                for (QAction* paste : shownMenu->actions()) {
                    if (pastedFromMenu || !paste->text().endsWith(key))
                        continue;
                    shownMenu->close();
                    // Where no popup can grab the keyboard (offscreen) the box lost its
                    // selection to the menu; on a desktop it keeps it.
                    edit->selectAll();
                    paste->trigger();
                    pastedFromMenu = true;
                }
            }
        };
        // Shown and left to run (popup), or run in a loop of its own (exec): found either way.
        QTimer watch;
        // Polling every 20 ms works whether sendEvent returns at once or blocks in the menu's own
        // loop, since the timer fires in either loop.
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, this, pasteFromMenu);
        watch.start();
        QContextMenuEvent opened(QContextMenuEvent::Keyboard, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit, &opened);
        // Keeps processing events until the paste has happened or QTRY_VERIFY's timeout passes.
        QTRY_VERIFY(pastedFromMenu);
        watch.stop();
    } else {
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(edit->text(), shown);
    // A refused paste raises exactly one prompt, with this text and an exclamation icon.
    if (told) {
        QCOMPARE(m_prompts->askedTexts(),
                 QStringList{"This box takes a number of millimetres, written with digits and \".\" or \",\": the "
                             "pasted text was not put in."});
        QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    } else {
        QVERIFY(m_prompts->asked().isEmpty());
    }
    // Apply shows that the box's text is what reaches the sheet.
    QTest::mouseClick(child<QPushButton>(wizard, "CmdApplica"), Qt::LeftButton);
    const KTEtichette& sheet = wizard->KTEtichette1;
    QCOMPARE(box == "TextLabelH" ? sheet.AltezzaEtichetta() : sheet.MargineAlto(), applied);
}

void TestLabelWizard::templatesRoundTrip()
{
    const QString folder = ProgramFolder::file("Qslbuffer");
    MainQSL* wizard = openWizard();
    QVERIFY(wizard);
    // Button4 saves a template, and its dialog proposes NewLabelFormat.qsl in Qslbuffer. The
    // answer lacks ".qsl", yet the file appears as Sheet16.qsl, so saving adds the extension.
    m_prompts->answerText(folder + "/Sheet16");
    press(wizard, "Button4");
    QCOMPARE(m_prompts->last().title, QString("Save Qsl as Template"));
    QCOMPARE(m_prompts->last().proposed, folder + "/NewLabelFormat.qsl");
    QCOMPARE(fileBytes(folder + "/Sheet16.qsl"), DefaultTemplate);

    // A box with a comma is stored by the number rule; reading it back restores the geometry.
    box(wizard, "TextLabelH")->setText("33,9");
    box(wizard, "TextLabelW")->setText("99.1");
    box(wizard, "Txthorizontalpage")->setText("2.5");
    box(wizard, "Txtverticalpage")->setText("0");
    box(wizard, "Txtbordosuperiore")->setText("12.9");
    box(wizard, "Txtbordoinferiore")->setText("12.9");
    box(wizard, "Txtbordodestro")->setText("4.65");
    box(wizard, "Txtbordosisnistro")->setText("4.65");
    m_prompts->answerText(folder + "/Other.qsl");
    press(wizard, "Button4");
    // "33,9" is stored as " 33 ", while values written with a point keep their decimals.
    QCOMPARE(fileBytes(folder + "/Other.qsl"),
             QByteArray("A4 297X210 mm\r\n 33 \r\n 99.1 \r\n 2.5 \r\n 0 \r\n 12.9 \r\n 12.9 \r\n 4.65 \r\n 4.65 \r\n"));

    m_prompts->answerText(folder + "/Sheet16.qsl");
    // Button3 opens a template. The boxes show the lines as read, spaces included, and the column
    // and row counts are recomputed.
    press(wizard, "Button3");
    QCOMPARE(m_prompts->last().title, QString("Open Qsl Template"));
    QCOMPARE(m_prompts->last().folder, folder);
    QCOMPARE(box(wizard, "TextLabelH")->text(), QString(" 24 "));
    QCOMPARE(box(wizard, "Txtbordosisnistro")->text(), QString(" 0.12 "));
    QCOMPARE(wizard->KTEtichette1.MargineSx(), 0.12f);
    QCOMPARE(box(wizard, "Txtcolonne")->text(), QString("2"));
    QCOMPARE(box(wizard, "Txtlabels")->text(), QString("11"));

    // Saved again unchanged, byte for byte.
    m_prompts->answerText(folder + "/Again.qsl");
    press(wizard, "Button4");
    QCOMPARE(fileBytes(folder + "/Again.qsl"), DefaultTemplate);

    // Cancelling either dialog changes nothing.
    m_prompts->answerCancel();
    press(wizard, "Button3");
    m_prompts->answerCancel();
    press(wizard, "Button4");
    // Three templates exist, Sheet16, Other and Again; the cancelled dialogs added none.
    QCOMPARE(QDir(folder).entryList({"*.qsl"}, QDir::Files).size(), 3);
    QCOMPARE(m_prompts->unexpectedCount(), 0);

    // Another page name: the label size and gaps show but only the margins apply; of eighteen
    // lines the second nine win.
    writeBytes(folder + "/Letter.qsl", DefaultTemplate + "Letter\r\n 50 \r\n 80 \r\n 3 \r\n 3 \r\n 7 \r\n 7 \r\n 6 \r\n 6 \r\n");
    m_prompts->answerText(folder + "/Letter.qsl");
    press(wizard, "Button3");
    QCOMPARE(box(wizard, "TextLabelH")->text(), QString(" 50 "));
    // The height box shows 50 but the sheet keeps 24. Only the margins from the second block are
    // applied: left 6 and top 7.
    QCOMPARE(wizard->KTEtichette1.AltezzaEtichetta(), 24.0f);
    QCOMPARE(wizard->KTEtichette1.MargineSx(), 6.0f);
    QCOMPARE(wizard->KTEtichette1.MargineAlto(), 7.0f);
}

void TestLabelWizard::badTemplatesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Eight lines instead of nine, a word where a number belongs, an empty file, and no file at
    // all.
    QTest::newRow("eight lines") << QByteArray("A4 297X210 mm\r\n 24 \r\n 70 \r\n 1 \r\n 1 \r\n 0.5 \r\n 0.5 \r\n 0.12 \r\n");
    QTest::newRow("no number") << QByteArray("A4 297X210 mm\r\n 24 \r\n wide \r\n 1 \r\n 1 \r\n 0.5 \r\n 0.5 \r\n 0.12 \r\n 0.12 \r\n");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("missing file") << QByteArray("<missing>");
}

void TestLabelWizard::badTemplatesAreRefused()
{
    QFETCH(QByteArray, bytes);
    const QString path = ProgramFolder::file("Qslbuffer", "Bad.qsl");
    QFile::remove(path);
    if (bytes != "<missing>")
        writeBytes(path, bytes);
    MainQSL* wizard = openWizard();
    QVERIFY(wizard);
    // The width box is edited first, so the refusal can be seen to leave even unapplied edits
    // alone.
    box(wizard, "TextLabelW")->setText("65");
    m_prompts->answerText(path);
    press(wizard, "Button3");
    // Two prompts: the open dialog, then the exclamation that refuses the file.
    QCOMPARE(m_prompts->asked().size(), 2);
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    QCOMPARE(m_prompts->last().title, Title);
    QCOMPARE(box(wizard, "TextLabelW")->text(), QString("65"));
    QCOMPARE(box(wizard, "TextLabelH")->text(), QString("24"));
    // The sheet keeps its 70 mm width: neither the file nor the typed 65 was applied.
    QCOMPARE(wizard->KTEtichette1.LarghezzaEtichetta(), 70.0f);
}

// Queue from the log, untick one, print to a PDF, answer the closing question.
void TestLabelWizard::printRunMarksTheSelectedQsos_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes marks them") << true;
    QTest::newRow("No keeps them queued") << false;
}

void TestLabelWizard::printRunMarksTheSelectedQsos()
{
    QFETCH(bool, yes);
    // Four hunter QSOs, one of them already sent, plus one expedition QSO that the hunter queue
    // must not take.
    const qint64 older = addHunterQso("IK1AAA", "2024-05-12 09:30:00", "20", "N", "IZ9MGR", "LB0001");
    const qint64 newest = addHunterQso("IK2BBB", "2024-06-01 10:05:00", "160", "N", QVariant(), "PM0003");
    const qint64 unticked = addHunterQso("IK3CCC", "2024-05-20 12:00:00", "40", "N");
    const qint64 sent = addHunterQso("IK4DDD", "2024-05-21 12:00:00", "40", "Y");
    const qint64 expOnly = addExpQso("IQ1ZZ", "IK1AAA", "2024-05-12 09:30:00", "N");
    const QString pdf = m_dir.filePath(yes ? "yes.pdf" : "no.pdf");

    auto* queue = new FormQslBuffer;
    queue->show();
    // CmdCreate fills the queue from the hunter log with the three unsent QSOs. Row 1 holds the
    // one that is then unticked.
    QTest::mouseClick(child<QPushButton>(queue, "CmdCreate"), Qt::LeftButton);
    auto* list = child<QTreeView>(queue, "ListView1");
    QCOMPARE(list->model()->rowCount(), 3);
    QCOMPARE(list->model()->index(1, 1).data().toString(), QString("IK3CCC"));
    QVERIFY(list->model()->setData(list->model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole));

    bool printed = false;
    // The wizard opened by CmdLabel runs modally, so its whole run happens in this callback:
    // outline ticked, PDF path answered, Print pressed, closing question answered, window closed.
    whenShown<MainQSL>([&](MainQSL& wizard) {
        QCOMPARE(wizard.selectedQueue().size(), 2);
        child<QCheckBox>(&wizard, "CheckBorder")->setChecked(true);
        m_prompts->answerText(pdf);
        press(&wizard, "Button2");
        // printedMark is read before the window closes.
        printed = wizard.printedMark();
        m_prompts->answer(yes ? Prompts::Answer::Yes : Prompts::Answer::No);
        wizard.close();
    });
    QTest::mouseClick(child<QPushButton>(queue, "CmdLabel"), Qt::LeftButton);
    QVERIFY(printed);
    // Exactly two prompts: the save dialog for the PDF, then the closing question LanguageText(3),
    // with No as the default, no icon and Yes/No buttons.
    QCOMPARE(m_prompts->askedTexts(), (QStringList{m_prompts->asked().first().text, LanguageText(3)}));
    QCOMPARE(m_prompts->last().defaultButton, Prompts::Answer::No);
    QCOMPARE(m_prompts->asked().first().kind, PromptRecord::Kind::SaveFile);
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::None);
    QCOMPARE(m_prompts->last().buttons, Prompts::Buttons::YesNo);
    QCOMPARE(m_prompts->last().title, Title);
    QCOMPARE(m_prompts->unexpectedCount(), 0);

    // Only the two ticked QSOs follow the answer. The unticked one stays N, the already sent one
    // stays Y, and the expedition QSO is untouched.
    const QString marked = yes ? "Y" : "N";
    QCOMPARE(qslsOf("tabellaqsohunter", newest), marked);
    QCOMPARE(qslsOf("tabellaqsohunter", older), marked);
    QCOMPARE(qslsOf("tabellaqsohunter", unticked), QString("N"));
    QCOMPARE(qslsOf("tabellaqsohunter", sent), QString("Y"));
    QCOMPARE(qslsOf("tabellaqsoexp", expOnly), QString("N"));

    // The labels in the PDF: one per ticked QSO, newest first, each line where the layout puts it.
    QProcess text;
    text.start("pdftotext", {"-bbox", pdf, "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    static const QRegularExpression wordItem(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\"[^>]*>([^<]*)</word>");
    struct Word {
        QPointF mm;
        QString text;
        double rightMm = 0;
    };
    QList<Word> words;
    for (auto it = wordItem.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString word = m.captured(4);
        word.replace("&apos;", "'").replace("&amp;", "&");
        // Positions are turned from points into millimetres. &apos; and &amp; are decoded because
        // the last label line contains an apostrophe.
        words.append({QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * (25.4 / 72), word,
                      m.captured(3).toDouble() * (25.4 / 72)});
    }
    // With "Label Edge" ticked the edges are drawn: every word ends inside its label.
    for (const Word& word : words) {
        // A word starting left of 71 mm is in the first column, whose right edge is the 0.12 mm
        // margin plus 70 mm. The second column ends at 0.12 + 70 + 1 + 70 = 141.12 mm.
        const double edge = word.mm.x() < 71 ? 0.12 + 70 : 0.12 + 70 + 1 + 70;
        QVERIFY2(word.rightMm < edge, qPrintable(QString("%1 ends at %2 mm").arg(word.text).arg(word.rightMm)));
    }
    struct Line {
        QPointF mm; // the text's top-left corner on the sheet
        QString text;
    };
    // Lines start 2 mm inside each label, at 0.12 + 2 = 2.12 mm and 0.12 + 70 + 1 + 2 = 73.12 mm.
    // Their tops lie 2.4, 9.6, 14.4 and 19.2 mm below the 0.5 mm top margin, that is 1, 4, 6 and 8
    // tenths of the 24 mm label height.
    const QList<Line> expected{
        {{2.12, 0.5 + 2.4}, "Cnf Qso with : IK2BBB"},
        {{2.12, 0.5 + 9.6}, "Qso Date UTC Band Rst 2x"},
        {{2.12, 0.5 + 14.4}, "01-06-24 10:05 160m 59 SSB"},
        {{2.12, 0.5 + 19.2}, "73's de IK0OPR - Pse Qsl for PM0003"},
        {{73.12, 0.5 + 2.4}, "Cnf Qso with : IK1AAA"},
        {{73.12, 0.5 + 9.6}, "Qso Date UTC Band Rst 2x"},
        {{73.12, 0.5 + 14.4}, "12-05-24 09:30 20m 59 SSB"},
        {{73.12, 0.5 + 19.2}, "73's de IK0OPR - Pse Qsl for LB0001"},
    };
    qsizetype wordCount = 0;
    for (const Line& want : expected) {
        QList<Word> onLine;
        for (const Word& word : words) {
            // A word belongs to a line when its top is within 0.1 mm of the line's and it starts
            // within one label width of the line's start.
            if (std::abs(word.mm.y() - want.mm.y()) < 0.1 && word.mm.x() > want.mm.x() - 0.1
                && word.mm.x() < want.mm.x() + 66)
                onLine << word;
        }
        std::sort(onLine.begin(), onLine.end(), [](const Word& a, const Word& b) { return a.mm.x() < b.mm.x(); });
        QStringList texts;
        for (const Word& word : onLine)
            texts << word.text;
        QCOMPARE(texts.join(' '), want.text);
        QVERIFY(std::abs(onLine.first().mm.x() - want.mm.x()) < 0.1);
        wordCount += onLine.size();
    }
    // Every word on the page belongs to one of the eight lines, so nothing else was printed.
    QCOMPARE(words.size(), wordCount);
}

// Nothing but a clean print run asks the question or marks a QSO.
void TestLabelWizard::previewAndFailedRunsMarkNothing_data()
{
    QTest::addColumn<QString>("runs");
    QTest::newRow("preview") << "preview";
    QTest::newRow("print, then preview") << "print preview";
    QTest::newRow("print fails") << "failing";
    QTest::newRow("PDF dialog cancelled") << "cancel";
    QTest::newRow("nothing selected") << "empty";
}

void TestLabelWizard::previewAndFailedRunsMarkNothing()
{
    QFETCH(QString, runs);
    const qint64 id = addHunterQso("IK1AAA", "2024-05-12 09:30:00", "20", "N");
    // The queue is built directly from the hunter log; the "empty" row then deselects its only
    // QSO.
    QVERIFY(CreateQslBuffer(LogsConnection(), QueueSource::Hunter, "IK0OPR").error.isEmpty());
    if (runs == "empty")
        QVERIFY(SetQueuedSelected(LogsConnection(), id, false).ok());
    MainQSL* wizard = openWizard();
    QVERIFY(wizard);
    int previews = 0;
    for (const QString& run : runs.split(' ')) {
        if (run == "preview") {
            // Button1 opens the modal preview, which is checked and closed with Escape from
            // whenShown.
            whenShown<AnteprimaFrm>([&](AnteprimaFrm& preview) {
                ++previews;
                QCOMPARE(preview.UltimaPagina(), 0);
                QTest::keyClick(&preview, Qt::Key_Escape);
            });
            press(wizard, "Button1");
        } else if (run == "failing") {
            // A folder that doesn't exist makes the run fail with the exclamation message.
            m_prompts->answerText(m_dir.filePath("no-such-folder/labels.pdf"));
            press(wizard, "Button2");
            QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
            QVERIFY(m_prompts->last().text.startsWith("The labels were not printed"));
        } else if (run == "cancel") {
            m_prompts->answerCancel();
            press(wizard, "Button2");
        } else {
            // "print" prints to run.pdf; "empty" presses Preview with nothing selected.
            m_prompts->answerText(m_dir.filePath("run.pdf"));
            press(wizard, run == "empty" ? "Button1" : "Button2");
        }
    }
    // One preview window opens for each "preview" word, so the empty row opened none.
    QCOMPARE(previews, int(runs.count("preview")));
    const int asked = m_prompts->asked().size();
    // In every row, including a print followed by a preview, closing asks nothing more and the QSO
    // stays unsent.
    wizard->close();
    QCOMPARE(m_prompts->asked().size(), asked);
    QCOMPARE(qslsOf("tabellaqsohunter", id), QString("N"));
}

// "Save the labels as a PDF file" onto a disk that fills up, or into a folder that cannot be
// written: the message names the cause, the Labels.pdf already there stays as it was, nothing
// of the run is left beside it, and closing the wizard asks nothing and marks nothing sent.
void TestLabelWizard::pdfThatCannotBeWrittenWhole_data()
{
    QTest::addColumn<QString>("folderKind");
    QTest::newRow("full disk") << "full";
    QTest::newRow("read-only folder") << "read-only";
}

void TestLabelWizard::pdfThatCannotBeWrittenWhole()
{
    QFETCH(QString, folderKind);
    QList<qint64> ids;
    // Sixty QSOs make a PDF far larger than the room left, so the run cannot finish.
    for (int i = 0; i < 60; ++i)
        ids << addHunterQso(QStringLiteral("IK1A%1").arg(i, 2, 10, QLatin1Char('0')), "2024-05-12 09:30:00", "20", "N");
    QVERIFY(CreateQslBuffer(LogsConnection(), QueueSource::Hunter, "IK0OPR").error.isEmpty());

    const QString folder = m_dir.filePath(folderKind);
    const QByteArray old = "%PDF-1.4 the labels of the last run\n%%EOF\n";
    SmallDisk disk;
    QString cause;
    // A 512 KiB tmpfs is used where it can be mounted. Otherwise only the full-disk row goes on,
    // with a file-size limit, and the read-only row is skipped.
    if (disk.mountAt(folder, 512 << 10)) {
        writeBytes(folder + "/Labels.pdf", old);
        if (folderKind == "full") {
            QVERIFY(disk.leaveRoom(2048));
            cause = disk.systemReason();
        } else {
            QVERIFY(disk.makeReadOnly());
            cause = QString::fromLocal8Bit(strerror(EROFS));
        }
    } else if (folderKind == "full") {
        // No tmpfs here: a file-size limit stands in for the full disk.
        QVERIFY(QDir().mkpath(folder));
        writeBytes(folder + "/Labels.pdf", old);
        QVERIFY(disk.limit(4096));
        cause = disk.systemReason();
    } else {
        QSKIP("no tmpfs can be mounted here");
    }
    // Hidden files are listed too, so a temporary file left over by the run would show.
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);

    MainQSL* wizard = openWizard();
    QVERIFY(wizard);
    m_prompts->answerText(folder + "/Labels.pdf");
    press(wizard, "Button2");
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    const QString text = m_prompts->last().text;
    // The system's words on a line of their own, marked as its.
    QVERIFY2(text.startsWith("The labels were not printed") && text.contains(folder + "/Labels.pdf")
                 && text.contains(".\rThe operating system reports: " + cause),
             qPrintable(text));
    // The failed run leaves no print mark, which is why closing asks nothing.
    QVERIFY(!wizard->printedMark());
    const int asked = m_prompts->asked().size();
    wizard->close();
    QCOMPARE(m_prompts->asked().size(), asked);
    QCOMPARE(fileBytes(folder + "/Labels.pdf"), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    // The disk is released only after the folder has been checked.
    disk.release();
    for (const qint64 id : ids)
        QCOMPARE(qslsOf("tabellaqsohunter", id), QString("N"));
}

// A label higher than the sheet: neither button begins a run, and both say why.
void TestLabelWizard::geometryThatFitsNoLabel_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Preview") << "Button1";
    QTest::newRow("Print") << "Button2";
}

void TestLabelWizard::geometryThatFitsNoLabel()
{
    QFETCH(QString, button);
    const qint64 id = addHunterQso("IK1AAA", "2024-05-12 09:30:00", "20", "N");
    QVERIFY(CreateQslBuffer(LogsConnection(), QueueSource::Hunter, "IK0OPR").error.isEmpty());
    MainQSL* wizard = openWizard();
    QVERIFY(wizard);
    // A 2424.5 mm label fits no row on a 297 mm sheet, so Apply shows 0 rows.
    box(wizard, "TextLabelH")->setText("2424.5");
    QTest::mouseClick(child<QPushButton>(wizard, "CmdApplica"), Qt::LeftButton);
    QCOMPARE(box(wizard, "Txtlabels")->text(), QString("0"));
    press(wizard, button.toLatin1().constData());
    QCOMPARE(m_prompts->asked().size(), 1);
    // The message joins three sentences with spaces: the reason, the columns that fit according to
    // the sheet's own count, and zero rows, each with %n plural handling.
    QCOMPARE(m_prompts->last().text,
             QCoreApplication::translate("MainQSL", "Nothing can be printed: no label fits the sheet.") + ' '
                 + QCoreApplication::translate("MainQSL", "It has room for %n columns of labels.", nullptr,
                                               wizard->KTEtichette1.NEtichetteOrizzontali())
                 + ' ' + QCoreApplication::translate("MainQSL", "It has room for %n rows of labels.", nullptr, 0));
    QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
    QVERIFY(!wizard->printedMark());
    // Neither button left a visible preview window.
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<AnteprimaFrm*>(top) || !top->isVisible());
    wizard->close();
    QCOMPARE(qslsOf("tabellaqsohunter", id), QString("N"));
}

// The activation log open beside the wizard shows the QSOs as sent once they are marked.
void TestLabelWizard::markingRefreshesTheOpenActivationLog()
{
    // The expedition QSO belongs to the activation set as current, so the activation window lists
    // it.
    const qint64 id = addExpQso("IZ1ABC/P", "IK1AAA", "2024-05-12 09:30:00", "N", "LB0001");
    ClassAB activation;
    activation.CALL_OM = "IZ1ABC/P";
    activation.REF = "LB0001";
    activation.LOG = ActivationLogName(activation.CALL_OM, activation.REF);
    CurrentActivation() = activation;
    FormAttivatore::ShowCurrentActivation();
    FormAttivatore* log = WindowRegistry::existing<FormAttivatore>();
    QVERIFY(log);
    // The guard closes the log and clears the activation on every exit, failed checks included.
    const auto closeLog = qScopeGuard([] {
        delete WindowRegistry::existing<FormAttivatore>();
        CurrentActivation().reset();
    });
    auto* grid = child<QTableView>(log, "DataGridQSO");
    // Column 6 is checked by its header before it is used.
    const int sentColumn = 6;
    QCOMPARE(grid->model()->headerData(sentColumn, Qt::Horizontal).toString(), QString("Qsl S"));
    // The check retries because the grid may fill only after the window shows.
    QTRY_COMPARE(grid->model()->index(0, sentColumn).data().toString(), QString("N"));

    QVERIFY(CreateQslBuffer(LogsConnection(), QueueSource::Expeditioner, "IK0OPR").error.isEmpty());
    MainQSL* wizard = openWizard();
    QVERIFY(wizard);
    m_prompts->answerText(m_dir.filePath("activation.pdf"));
    press(wizard, "Button2");
    QVERIFY(wizard->printedMark());
    m_prompts->answer(Prompts::Answer::Yes);
    wizard->close();
    QCOMPARE(m_prompts->last().text, LanguageText(3));
    QCOMPARE(qslsOf("tabellaqsoexp", id), QString("Y"));
    // The grid shows Y without being reopened, so marking refreshed the open window.
    QCOMPARE(grid->model()->index(0, sentColumn).data().toString(), QString("Y"));
}

// The hunter's log open beside the wizard shows the QSOs as sent once they are marked.
void TestLabelWizard::markingRefreshesTheOpenHunterLog()
{
    const qint64 id = addHunterQso("IK1AAA", "2024-05-12 09:30:00", "20", "N");
    FormHunter* log = &WindowRegistry::show<FormHunter>();
    const auto closeLog = qScopeGuard([] { delete WindowRegistry::existing<FormHunter>(); });
    // Waits until the log's record set exists before its grid is read.
    QTRY_VERIFY(log->RSHunter);
    auto* grid = child<QTableView>(log, "DataGridQSO");
    int sentColumn = 0;
    // The sent column is found by its header text rather than a fixed index.
    while (sentColumn < grid->model()->columnCount()
           && grid->model()->headerData(sentColumn, Qt::Horizontal).toString() != QLatin1String("Qsl S"))
        ++sentColumn;
    QVERIFY(sentColumn < grid->model()->columnCount());
    QTRY_COMPARE(grid->model()->index(0, sentColumn).data().toString(), QString("N"));

    QVERIFY(CreateQslBuffer(LogsConnection(), QueueSource::Hunter, "IK0OPR").error.isEmpty());
    MainQSL* wizard = openWizard();
    QVERIFY(wizard);
    m_prompts->answerText(m_dir.filePath("hunter.pdf"));
    press(wizard, "Button2");
    QVERIFY(wizard->printedMark());
    m_prompts->answer(Prompts::Answer::Yes);
    wizard->close();
    QCOMPARE(m_prompts->last().text, LanguageText(3));
    QCOMPARE(qslsOf("tabellaqsohunter", id), QString("Y"));
    QCOMPARE(grid->model()->index(0, sentColumn).data().toString(), QString("Y"));
}

QTEST_MAIN(TestLabelWizard)
#include "TestLabelWizard.moc"
