/*
 * Drives the FormConversione window through its toolbar actions and combo boxes while
 * ScriptedPrompts answers file dialogs, input boxes and message boxes from a queue and records
 * each prompt shown. Each test first queues its answers, then calls inConverter. inConverter
 * schedules the test's steps before the window opens modally, so they run inside the window's own
 * event loop. Column choices are remembered in the settings store, which init wipes together with
 * the operator profile and the temporary folder. cleanup fails any test for which the prompt
 * recorder counted an unexpected prompt.
 */
#include "ClassOM.h"
#include "DbfConversion.h"
#include "FormConversione.h"
#include "LanguageText.h"
#include "OpenConversion.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "StartUp.h"

#include <QCoreApplication>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// The converter window driven as a user would, from the hunter's opening and from the award
// manager's, with scripted prompts and a dBASE log written by shapelib.

namespace {

// The Windows-1252 fixture, copied into each test's folder before it is opened.
const QString Fixture = QStringLiteral(KESTRELOG_FIXTURES_DIR "/dbf-convert/hunter-1252.dbf");
// Expected title of the final success message.
const QString Title = QStringLiteral("Z.O.L.  Brennmoor Award");
// Every list must offer the table's thirteen columns in this alphabetical order, not in field
// order.
const QStringList Columns = {"CALLSIGN", "FREQ", "MODE", "OPNAME", "QSLR", "QSLS", "QSODATE",
                             "QTH",      "RSTR", "RSTS", "TIMEOFF", "TIMEON", "ZOL"};

// List and the column a user picks for it.
const QList<QPair<const char*, const char*>> Mapping = {
    {"ComboCALL", "CALLSIGN"}, {"ComboQSO_DATE", "QSODATE"}, {"ComboTIME_ON", "TIMEON"},
    {"ComboTIME_OFF", "TIMEOFF"}, {"ComboBAND", "FREQ"},    {"ComboMODE", "MODE"},
    {"ComboRST_SENT", "RSTS"},   {"ComboRST_RCVD", "RSTR"}, {"ComboQSL_SENT", "QSLS"},
    {"ComboQSL_RCVD", "QSLR"},   {"ComboQTH", "QTH"},       {"ComboNAME", "OPNAME"},
    {"ComboZOL", "ZOL"}};

QString remembered(const char* list)
{
    return SettingsStore::get(StartUp::SettingsApplication, QStringLiteral("Fields"), QString::fromLatin1(list),
                              QStringLiteral("<none>"));
}

} // namespace

// `ran` records whether inConverter's steps reached a visible window.
class TestFormConversione : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cancelledDialogKeepsFileButton();
    void listsSortedWithRememberedChoices();
    void refusalsThenConversion();
    void managerCallNamesTheFile();
    void managerInputCanBeCancelled();
    void unreadableFileGetsAMessage();
    void blankCallIsRefused();
    void unwritableOutputKeepsTheWindowOpen();

private:
    // Opens the converter for `call` and runs `steps` in it while it is shown modal.
    void inConverter(const QString& call, const std::function<void(FormConversione&)>& steps,
                     const std::function<void()>& open = {});
    QString copyFixture(const QString& name = QStringLiteral("hunter-1252.dbf"));

    // Recreated in init and destroyed in cleanup after its unexpected-prompt check.
    std::unique_ptr<ScriptedPrompts> prompts;
    // Per-test folder for copied fixtures and the ADIF files written beside them.
    std::unique_ptr<QTemporaryDir> folder;
    bool ran = false;
};

void TestFormConversione::initTestCase()
{
    // Fixes the language before any prompt text is compared.
    SetLanguageBase(LanguageBaseEnglish);
    // The open-file dialog starts in DataFiles, so that folder must exist.
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
}

void TestFormConversione::init()
{
    // Removing the settings file drops column choices remembered by earlier tests.
    QFile::remove(SettingsStore::filePath(StartUp::SettingsApplication));
    // Resets the profile, then gives it the call most tests also pass to the window.
    OperatorProfile() = ClassOM{};
    OperatorProfile()->CALL_OM = QStringLiteral("IK1AAA");
    prompts = std::make_unique<ScriptedPrompts>();
    folder = std::make_unique<QTemporaryDir>();
    ran = false;
}

void TestFormConversione::cleanup()
{
    // Fails the test if the recorder counted any unexpected prompt.
    QCOMPARE(prompts->unexpectedCount(), 0);
    prompts.reset();
}

QString TestFormConversione::copyFixture(const QString& name)
{
    // Output is written beside the opened table, as refusalsThenConversion expects the ADIF file
    // in this folder.
    const QString path = folder->filePath(name);
    QFile::copy(Fixture, path);
    return path;
}

void TestFormConversione::inConverter(const QString& call, const std::function<void(FormConversione&)>& steps,
                                      const std::function<void()>& open)
{
    // The zero-delay timer is queued before the window opens. Open blocks in a modal loop, and the
    // timer fires inside that loop, finding the visible converter among the top-level widgets.
    QTimer::singleShot(0, this, [this, steps] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* form = qobject_cast<FormConversione*>(widget); form && form->isVisible()) {
                ran = true;
                steps(*form);
                // A window the steps left open is rejected so that the modal call can return.
                if (form->isVisible())
                    form->reject();
            }
        }
    });
    // `open` replaces the default opening, so the manager's entry point can be driven the same
    // way.
    if (open)
        open();
    else
        FormConversione::Open(call);
    // Fails when no visible converter was found, for example when the opening was cancelled before
    // the window showed.
    QVERIFY(ran);
}

template <class T>
T* child(FormConversione& form, const char* name)
{
    // Looks up a widget or an action by object name, giving null if nothing has that name.
    return form.findChild<T*>(QString::fromLatin1(name));
}

void chooseAll(FormConversione& form)
{
    for (const auto& [list, column] : Mapping) {
        auto* combo = child<QComboBox>(form, list);
        // Selects each list's column by its text, so Mapping must name columns present in the
        // table.
        combo->setCurrentIndex(combo->findText(QString::fromLatin1(column)));
    }
}

void TestFormConversione::cancelledDialogKeepsFileButton()
{
    // The open-file dialog will be cancelled.
    prompts->answerCancel();
    inConverter(QStringLiteral("IK1AAA"), [](FormConversione& form) {
        // Before a file is loaded, the conversion action is disabled.
        QVERIFY(!child<QAction>(form, "Toolbar1Button2")->isEnabled());
        child<QAction>(form, "Toolbar1Button1")->trigger();
        QVERIFY(child<QAction>(form, "Toolbar1Button1")->isEnabled());
        QVERIFY(!child<QAction>(form, "Toolbar1Button2")->isEnabled());
        // Cancelling leaves the file action enabled, conversion disabled and the lists empty.
        QCOMPARE(child<QComboBox>(form, "ComboCALL")->count(), 0);
        child<QAction>(form, "Toolbar1Button2")->trigger(); // no file: nothing happens
    });
    QCOMPARE(prompts->asked().size(), 1);
    const PromptRecord& asked = prompts->last();
    QCOMPARE(asked.kind, PromptRecord::Kind::OpenFile);
    QCOMPARE(asked.title, QStringLiteral("Import DBF file"));
    QCOMPARE(asked.filters, QStringList{"*.DBF (*.DBF *.dbf)"});
    // The single prompt is the open-file dialog, filtered to DBF in either case and opened in
    // DataFiles.
    QCOMPARE(QDir(asked.folder), QDir(ProgramFolder::file("DataFiles")));
}

void TestFormConversione::listsSortedWithRememberedChoices()
{
    // Stored choices: the same column for two lists, and a column the table lacks.
    SettingsStore::set(StartUp::SettingsApplication, "Fields", "ComboQSO_DATE", "QSODATE");
    SettingsStore::set(StartUp::SettingsApplication, "Fields", "ComboTIME_ON", "QSODATE");
    SettingsStore::set(StartUp::SettingsApplication, "Fields", "ComboCALL", "NOSUCH");
    prompts->answerText(copyFixture());
    inConverter(QStringLiteral("IK1AAA"), [](FormConversione& form) {
        child<QAction>(form, "Toolbar1Button1")->trigger();
        // Once a file is loaded, the file action turns off and conversion turns on.
        QVERIFY(!child<QAction>(form, "Toolbar1Button1")->isEnabled());
        QVERIFY(child<QAction>(form, "Toolbar1Button2")->isEnabled());
        for (const auto& [list, column] : Mapping) {
            auto* combo = child<QComboBox>(form, list);
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items += combo->itemText(i);
            QCOMPARE(items, Columns);
        }
        // Stored choices come back even when two lists share a column. An unknown stored column,
        // like a list with no stored choice, stays at -1.
        QCOMPARE(child<QComboBox>(form, "ComboQSO_DATE")->currentText(), QStringLiteral("QSODATE"));
        QCOMPARE(child<QComboBox>(form, "ComboTIME_ON")->currentText(), QStringLiteral("QSODATE"));
        QCOMPARE(child<QComboBox>(form, "ComboCALL")->currentIndex(), -1);
        QCOMPARE(child<QComboBox>(form, "ComboMODE")->currentIndex(), -1);
        // The lists take no typing.
        auto* mode = child<QComboBox>(form, "ComboMODE");
        // Typing a key into a list must not select an item.
        mode->setFocus();
        QTest::keyClicks(mode, QStringLiteral("Q"));
        QCOMPARE(mode->currentIndex(), -1);
    });
    // The second prompt, after the file dialog, is an information message titled with the
    // program's name.
    QCOMPARE(prompts->asked().at(1).text, LanguageText(106));
    QCOMPARE(prompts->asked().at(1).icon, Prompts::Icon::Information);
    QCOMPARE(prompts->asked().at(1).title, Prompts::ProgramName);
}

void TestFormConversione::refusalsThenConversion()
{
    const QString dbf = copyFixture();
    const QString out = folder->filePath(QStringLiteral("IK1AAA_ZOLH.ADI"));
    // Answers in order: the file to open, No to the first confirmation, Yes to the second.
    prompts->answerText(dbf);
    prompts->answer(Prompts::Answer::No);
    prompts->answer(Prompts::Answer::Yes);
    // QPointer shows whether the window still exists once the modal call has returned.
    QPointer<FormConversione> window;
    inConverter(QStringLiteral("IK1AAA"), [&](FormConversione& form) {
        window = &form;
        child<QAction>(form, "Toolbar1Button1")->trigger();
        chooseAll(form);
        // With NAME unselected, conversion stops at an exclamation message.
        child<QComboBox>(form, "ComboNAME")->setCurrentIndex(-1);
        child<QAction>(form, "Toolbar1Button2")->trigger();
        QCOMPARE(prompts->last().text, LanguageText(105));
        QCOMPARE(prompts->last().icon, Prompts::Icon::Exclamation);

        child<QComboBox>(form, "ComboNAME")->setCurrentIndex(child<QComboBox>(form, "ComboNAME")->findText("OPNAME"));
        child<QAction>(form, "Toolbar1Button2")->trigger(); // No
        // The confirmation adds the dbf path after a carriage return and offers Yes and No.
        // Answering No writes nothing and stores no choice, while the current selection stays.
        QCOMPARE(prompts->last().text, LanguageText(104) + "\r" + QDir::toNativeSeparators(dbf));
        QCOMPARE(prompts->last().buttons, Prompts::Buttons::YesNo);
        QCOMPARE(prompts->last().icon, Prompts::Icon::None);
        QVERIFY(!QFile::exists(out));
        QCOMPARE(child<QComboBox>(form, "ComboNAME")->currentText(), QStringLiteral("OPNAME"));
        QCOMPARE(remembered("ComboNAME"), QStringLiteral("<none>"));

        child<QAction>(form, "Toolbar1Button2")->trigger(); // Yes
        // After Yes the window closes itself.
        QVERIFY(!form.isVisible());
    });
    const PromptRecord& done = prompts->last();
    // The report gives the output path and the counts, 4 written and 2 left out, using plural
    // translations.
    QCOMPARE(done.text, LanguageText(92) + "\r" + QDir::toNativeSeparators(out) + "\r"
                            + QCoreApplication::translate("FormConversione", "%n QSOs written.", nullptr, 4) + " "
                            + QCoreApplication::translate("FormConversione",
                                                          "%n records without a date or a reference were left out.", nullptr, 2));
    QCOMPARE(done.icon, Prompts::Icon::Information);
    QCOMPARE(done.title, Title);
    QVERIFY(QFile::exists(out));
    // Each list's choice is stored once the conversion succeeds.
    for (const auto& [list, column] : Mapping)
        QCOMPARE(remembered(list), QString::fromLatin1(column));
    QVERIFY(window);
    // TheCall is empty after the window has closed.
    QCOMPARE(window->TheCall, QString());
}

void TestFormConversione::managerCallNamesTheFile()
{
    // The manager's entry asks for the call again after an empty or a blank answer, so the third
    // answer becomes TheCall.
    prompts->answerText(QString());            // an empty answer asks again
    prompts->answerText(QStringLiteral("   ")); // so does a blank one
    prompts->answerText(QStringLiteral("N0CALL/P"));
    prompts->answerText(copyFixture());
    prompts->answer(Prompts::Answer::Yes);
    inConverter(QString(), [](FormConversione& form) {
        QCOMPARE(form.TheCall, QStringLiteral("N0CALL/P"));
        child<QAction>(form, "Toolbar1Button1")->trigger();
        chooseAll(form);
        child<QAction>(form, "Toolbar1Button2")->trigger();
    }, [] { ConvertHunterDbf(); });
    QCOMPARE(prompts->asked().at(0).text, QStringLiteral("Inserisci il Call dell'Hunter"));
    // The third prompt is still the call input, showing the two repeated questions.
    QCOMPARE(prompts->asked().at(2).kind, PromptRecord::Kind::InputBox);
    // The slash in N0CALL/P becomes '_' in the file name.
    QVERIFY(QFile::exists(folder->filePath(QStringLiteral("N0CALL_P_ZOLH.ADI"))));
}

void TestFormConversione::managerInputCanBeCancelled()
{
    prompts->answerCancel();
    ConvertHunterDbf();
    // Cancelling the call input leaves one prompt and no visible converter.
    QCOMPARE(prompts->asked().size(), 1);
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<FormConversione*>(widget) || !widget->isVisible());
}

void TestFormConversione::unreadableFileGetsAMessage()
{
    const QString broken = folder->filePath(QStringLiteral("broken.dbf"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a table");
    file.close();
    // Answers: the broken file, then a cancel for the second file dialog.
    prompts->answerText(broken);
    prompts->answerCancel();
    inConverter(QStringLiteral("IK1AAA"), [](FormConversione& form) {
        child<QAction>(form, "Toolbar1Button1")->trigger();
        // After a failed read the window stays as it was before loading: the file action enabled
        // and conversion disabled.
        QVERIFY(child<QAction>(form, "Toolbar1Button1")->isEnabled());
        QVERIFY(!child<QAction>(form, "Toolbar1Button2")->isEnabled());
        child<QAction>(form, "Toolbar1Button1")->trigger(); // another file may be tried
    });
    // The prompts were the file dialog, the read error naming the native path, and the second file
    // dialog.
    QCOMPARE(prompts->asked().at(1).text,
             QCoreApplication::translate("FormConversione", "The file %1 cannot be read as a dBASE table.").arg(QDir::toNativeSeparators(broken)));
    QCOMPARE(prompts->asked().at(1).icon, Prompts::Icon::Exclamation);
    QCOMPARE(prompts->asked().size(), 3);
}

void TestFormConversione::blankCallIsRefused()
{
    // Both the profile's call and the passed call are blank.
    OperatorProfile()->CALL_OM.clear();
    prompts->answerText(copyFixture());
    prompts->answer(Prompts::Answer::Yes);
    inConverter(QStringLiteral("  "), [](FormConversione& form) {
        child<QAction>(form, "Toolbar1Button1")->trigger();
        chooseAll(form);
        child<QAction>(form, "Toolbar1Button2")->trigger();
        // The refusal keeps the window open with conversion still enabled, and no .ADI file is
        // created.
        QVERIFY(form.isVisible());
        QVERIFY(child<QAction>(form, "Toolbar1Button2")->isEnabled());
    });
    QCOMPARE(prompts->last().text, QCoreApplication::translate("FormConversione", "No ADIF file was written: the call sign is empty."));
    QCOMPARE(QDir(folder->path()).entryList({"*.ADI"}, QDir::Files), QStringList());
}

void TestFormConversione::unwritableOutputKeepsTheWindowOpen()
{
    // A directory at the output path makes the write fail.
    const QString blocked = folder->filePath(QStringLiteral("IK1AAA_ZOLH.ADI"));
    QVERIFY(QDir().mkpath(blocked));
    prompts->answerText(copyFixture());
    prompts->answer(Prompts::Answer::Yes);
    inConverter(QStringLiteral("IK1AAA"), [](FormConversione& form) {
        child<QAction>(form, "Toolbar1Button1")->trigger();
        chooseAll(form);
        child<QAction>(form, "Toolbar1Button2")->trigger();
        QVERIFY(form.isVisible());
        QVERIFY(child<QAction>(form, "Toolbar1Button2")->isEnabled());
    });
    // Only the prefix is compared. The second argument is left empty, so the system's error detail
    // that follows does not matter.
    QVERIFY(prompts->last().text.startsWith(
        QCoreApplication::translate("DbfConversion", "The ADIF file %1 could not be written: %2").arg(QDir::toNativeSeparators(blocked), QString())));
    QCOMPARE(prompts->last().icon, Prompts::Icon::Exclamation);
    // A failed write stores no column choice.
    QCOMPARE(remembered("ComboCALL"), QStringLiteral("<none>"));
}

// A full QApplication is needed, since the window and its widgets are created.
QTEST_MAIN(TestFormConversione)
#include "TestFormConversione.moc"
