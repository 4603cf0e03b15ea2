/*
 * Tests the user profile editor by driving it while it is open modally. drive() queues a
 * zero-delay timer, then calls showModal. The timer finds the visible FormUser, runs the test's
 * steps inside the modal loop, and closes the editor if the steps left it open. Steps type into
 * the line edits, pick entries in the lists with keys, and click buttons by object name.
 * ScriptedPrompts records every message and file dialog and supplies the answers. The tests then
 * check four stores shared across tests: the tabellauser table, the in-memory operator profile,
 * the stored Language setting and the mail password in the credential store. init empties all
 * four.
 */
#include "AppState.h"
#include "ClassOM.h"
#include "CredentialStore.h"
#include "DatabaseConnections.h"
#include "FormUser.h"
#include "LanguageText.h"
#include "LanguageTextIn.h"
#include "QtTranslation.h"
#include "ProfileStore.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// The profile editor driven as a user drives it, over a log database of its own in the
// program folder's DataFiles and a real Secret Service.

namespace {

// The title every message box must carry, compared exactly, including the two spaces.
const QString Title = QStringLiteral("Z.O.L.  Brennmoor Award");

template <class T>
T* control(FormUser& form, const char* name)
{
    // Returns null after a warning that names the missing control.
    T* widget = form.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qWarning("no control %s", name);
    return widget;
}

QLineEdit* box(FormUser& form, const char* name)
{
    return control<QLineEdit>(form, name);
}

FormUser* openEditor()
{
    FormUser* found = nullptr;
    // Keeps the last visible FormUser among the top-level windows. It returns null when none is
    // open, which is how tests check that the editor closed.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<FormUser*>(window); form && form->isVisible())
            found = form;
    }
    return found;
}

// Shows the editor modal and runs `steps` inside it; closes it as its window's close button
// would when the steps leave it open.
void drive(const std::function<void(FormUser&)>& steps)
{
    // Queued before showModal so that it runs from inside the modal event loop, after the editor
    // is on screen.
    QTimer::singleShot(0, qApp, [steps] {
        FormUser* form = openEditor();
        if (!form) {
            // Records the failure at this point and skips the steps.
            QTest::qFail("the profile editor did not open", __FILE__, __LINE__);
            return;
        }
        steps(*form);
        // The steps may have closed the editor themselves, for example through an accepted OK. It
        // is closed only if it is still the open editor.
        if (openEditor() == form)
            form->close();
    });
    FormUser::showModal();
}

void typeInto(QLineEdit* box, const QString& text)
{
    // Cleared first so the text replaces what the box held. keyClicks goes through the box's own
    // key handling, so filters such as the upper-casing of call signs apply.
    box->clear();
    QTest::keyClicks(box, text);
}

void fillValid(FormUser& form)
{
    // The two fields these tests fill before an OK that is meant to pass the checks.
    typeInto(box(form, "TextCall"), QStringLiteral("IK2ABC"));
    typeInto(box(form, "TextName"), QStringLiteral("Mario"));
}

void clickOk(FormUser& form)
{
    QTest::mouseClick(control<QPushButton>(form, "Command1"), Qt::LeftButton);
}

// Chooses with the keys, as a list that takes no typing allows.
void choose(QComboBox* list, const QString& entry)
{
    // Home moves to the first entry, then Down one step at a time until the text matches. The loop
    // is capped at count() steps, so an absent entry leaves the last one chosen instead of looping
    // for ever.
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < list->count() && list->currentText() != entry; ++step)
        QTest::keyClick(list, Qt::Key_Down);
}

// Fixed order: five labels, then the frame's title. captionsIn must return texts in the same
// order.
QStringList captions(FormUser& form)
{
    QStringList texts;
    for (const char* name : {"Label3", "Label6", "Label4", "Label5", "Label8"})
        texts << control<QLabel>(form, name)->text();
    texts << control<QGroupBox>(form, "Frame1")->title();
    return texts;
}

QStringList captionsIn(int base)
{
    QStringList texts;
    // The six texts at offsets 63 to 68 of the given base, one for each caption in captions()'s
    // order.
    for (int offset : {63, 64, 65, 66, 67, 68})
        texts << LanguageTextIn(base, offset);
    return texts;
}

bool languageStored()
{
    // Asks whether the key exists, so a stored empty value still counts as stored.
    return SettingsStore::contains(QStringLiteral("Kestrelog"), QStringLiteral("Settings"), QStringLiteral("Language"));
}

QString storedLanguage()
{
    return SettingsStore::get(QStringLiteral("Kestrelog"), QStringLiteral("Settings"), QStringLiteral("Language"));
}

QString storedPassword()
{
    const CredentialLookup lookup = CredentialStore::mailPassword().get();
    return lookup.ok ? lookup.secret.value_or(QStringLiteral("<none>")) : QStringLiteral("<failed>");
}

QList<QStringList> profileRows()
{
    QList<QStringList> rows;
    // The columns come in a fixed order that the tests index into: 0 call_om, 1 cap, 4 email, 8
    // tipo.
    const auto set = LogsConnection().query(QStringLiteral("SELECT call_om, cap, citta, cognome, email, indirizzo, "
                                                           "locator, nazione, tipo, nome FROM tabellauser"));
    // A failed query gives an empty list.
    if (!set)
        return rows;
    for (bool more = set->moveFirst(); more; more = set->moveNext()) {
        QStringList row;
        for (int column = 0; column < set->columnCount(); ++column)
            row << set->text(column);
        rows << row;
    }
    return rows;
}

} // namespace

class TestFormUser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowAndOneInstance();
    void opensInTheLanguageInForce_data();
    void opensInTheLanguageInForce();
    void choosingRelabelsAtOnce_data();
    void choosingRelabelsAtOnce();
    void germanReachesTheNextMessage();
    void closingWithoutOkKeepsTheLanguageForTheRun();
    void emptyCallSignStoresNeitherProfileNorLanguage();
    void listsTakeNoTyping();

    void blankCallSignIsRefused();
    void noToTheQuestionStoresNothing();
    void firstStoreInsertsSecondRewrites();
    void emptyProfileOfAFailedReadIsStored();
    void storesWhatWasTyped();
    void postalCode_data();
    void postalCode();
    void mailSettingsComeBackNextStart();
    void addressAloneShowsEightStars();
    void barInTheMailSettingsIsRefused_data();
    void barInTheMailSettingsIsRefused();
    void refusedWriteKeepsTheEditorOpen();
    void unknownPassword_data();
    void unknownPassword();

    void callbookChoice_data();
    void callbookChoice();
};

void TestFormUser::initTestCase()
{
    // These tests need a real credential store, so they are skipped unless the environment selects
    // the keyring one.
    if (qgetenv("KESTRELOG_SECRET_SERVICE") != "keyring")
        QSKIP("needs the Secret Service of with-keyring");
    // Creates the DataFiles and Callbook folders; callbookChoice later empties and refills the
    // Callbook folder.
    const QString dataFiles = ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles));
    QVERIFY(QDir().mkpath(dataFiles));
    QVERIFY(QDir().mkpath(ProgramFolder::file(QString::fromLatin1(ProgramFolder::Callbook))));
    Database& logs = LogsConnection();
    QVERIFY2(logs.open(LogsDatabasePath(), DatabasePassword()), qPrintable(logs.lastError()));
    QFile schema(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/zoldb.sql"));
    QVERIFY(schema.open(QIODevice::ReadOnly));
    // The schema is run once for the whole test case. Each test then starts from the emptied table
    // rather than a new database.
    QVERIFY2(logs.executeScript(QString::fromUtf8(schema.readAll())), qPrintable(logs.lastError()));
}

void TestFormUser::init()
{
    // Each test starts with no profile row, no profile in memory, English, no stored language, no
    // mail password, the password marked as known and no callbook choice.
    QVERIFY(LogsConnection().execute(QStringLiteral("DELETE FROM tabellauser")));
    OperatorProfile().reset();
    SetLanguageBase(LanguageBaseEnglish);
    QVERIFY(SettingsStore::remove(QStringLiteral("Kestrelog"), QStringLiteral("Settings"),
                                  QStringLiteral("Language")).ok());
    QVERIFY(CredentialStore::mailPassword().remove().ok);
    MailPasswordUnknown() = false;
    AppState::CallbookFile().clear();
    AppState::CallbookFolder().clear();
}

void TestFormUser::cleanup()
{
    // drive closes the editor, so an editor still open here means a test left a second one behind.
    QVERIFY(!openEditor());
}

void TestFormUser::windowAndOneInstance()
{
    drive([](FormUser& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("User Data"));
        QVERIFY(form.isModal());
        // No minimise or maximise button, and a fixed size, since the minimum equals the maximum.
        QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(box(form, "TextPW")->echoMode(), QLineEdit::Password);

        // Asked again while it is open: the same editor, no second one.
        FormUser::showModal();
        int editors = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            editors += qobject_cast<FormUser*>(window) && window->isVisible() ? 1 : 0;
        // Counts every visible editor; the nested showModal call above must not have added one.
        QCOMPARE(editors, 1);
    });
}

void TestFormUser::opensInTheLanguageInForce_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("shown");

    // The base is passed as a raw number. The list must show the matching entry as the current
    // one.
    QTest::newRow("English") << 1000 << "English"
                             << QStringList{"Name", "SurName", "City", "Address", "Country", "Email Section"};
    QTest::newRow("Italiano") << 2000 << "Italiano"
                              << QStringList{"Nome", "Cognome", "Città", "Indirizzo", "Nazione", "Sezione Email"};
    QTest::newRow("Français") << 3000 << "Français"
                              << QStringList{"Prenom", "Nom", "Ville", "Adresse", "Nation", "Section Email"};
    QTest::newRow("Español") << 4000 << "Español"
                             << QStringList{"Nombre", "Apellido", "Ciudad", "Dirección", "Nación",
                                            "Sección del email"};
    QTest::newRow("Deutsch") << 5000 << "Deutsch"
                             << QStringList{"Vorname", "Nachname", "Ort", "Adresse", "Land", "EMail"};
}

void TestFormUser::opensInTheLanguageInForce()
{
    QFETCH(int, base);
    QFETCH(QString, name);
    QFETCH(QStringList, shown);

    SetLanguageBase(base);
    drive([&](FormUser& form) {
        auto* list = control<QComboBox>(form, "ComboLingua");
        QCOMPARE(list->currentText(), name);
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        // The entries are in a fixed order whatever the language in force.
        QCOMPARE(entries, (QStringList{"English", "Italiano", "Français", "Español", "Deutsch"}));
        QCOMPARE(captions(form), shown);
        // Captions that are not translated keep their designed text.
        QCOMPARE(control<QLabel>(form, "Label1")->text(), QStringLiteral("CALLSIGN"));
        QCOMPARE(control<QPushButton>(form, "Command1")->text(), QStringLiteral("OK"));
    });
}

void TestFormUser::choosingRelabelsAtOnce_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("qt"); // the language of Qt's own texts

    // The qt column is the language of Qt's own texts after choosing; it is empty when English is
    // chosen.
    QTest::newRow("Deutsch") << 1000 << "Deutsch" << 5000 << "de";
    QTest::newRow("Italiano") << 1000 << "Italiano" << 2000 << "it";
    QTest::newRow("Français") << 5000 << "Français" << 3000 << "fr";
    QTest::newRow("Español") << 1000 << "Español" << 4000 << "es";
    QTest::newRow("back to English") << 4000 << "English" << 1000 << "";
}

void TestFormUser::choosingRelabelsAtOnce()
{
    QFETCH(int, from);
    QFETCH(QString, name);
    QFETCH(int, base);
    QFETCH(QString, qt);

    SetLanguageBase(from);
    drive([&](FormUser& form) {
        choose(control<QComboBox>(form, "ComboLingua"), name);
        // Choosing an entry switches the language base, the captions and the Qt translation at
        // once, without OK.
        QCOMPARE(LanguageBase(), base);
        QCOMPARE(captions(form), captionsIn(base));
        QCOMPARE(QtTranslationInForce(), qt);
    });
    // Choosing alone stores nothing; the language is stored only with an accepted profile.
    QVERIFY(!languageStored());
}

void TestFormUser::germanReachesTheNextMessage()
{
    // One recorder spans both drives, so asked() accumulates across them.
    ScriptedPrompts prompts;
    drive([&](FormUser& form) {
        choose(control<QComboBox>(form, "ComboLingua"), QStringLiteral("Deutsch"));
        QCOMPARE(captions(form), (QStringList{"Vorname", "Nachname", "Ort", "Adresse", "Land", "EMail"}));
        clickOk(form);
    });
    // OK with an empty call sign is refused in German, the language just chosen.
    QCOMPARE(prompts.askedTexts(), QStringList{QStringLiteral("Das RUFZEICHEN-Feld ist leer")});
    // The German texts stay in force after the editor closes.
    QCOMPARE(LanguageText(5), QStringLiteral("Benutzerprofil speichern?"));

    // The program's own messages follow the language as well.
    drive([&](FormUser& form) {
        fillValid(form);
        // The bar is refused in the server as well as in the address.
        typeInto(box(form, "Textsmtp"), QStringLiteral("smtp|b.it"));
        clickOk(form);
    });
    // The second message is the bar refusal; no save question came between the two.
    QCOMPARE(prompts.asked().size(), 2);
    QCOMPARE(prompts.last().text, QStringLiteral("Mail-Adresse und Mail-Server dürfen kein \"|\" enthalten. "
                                                 "Bitte entfernen Sie es und speichern Sie das Profil erneut."));
}

void TestFormUser::closingWithoutOkKeepsTheLanguageForTheRun()
{
    // A stored language of 3000 (French) before the editor opens.
    QVERIFY(SettingsStore::set(QStringLiteral("Kestrelog"), QStringLiteral("Settings"), QStringLiteral("Language"),
                               QStringLiteral("3000")).ok());
    drive([](FormUser& form) {
        choose(control<QComboBox>(form, "ComboLingua"), QStringLiteral("Italiano"));
        fillValid(form);
    });
    // Closing without OK keeps the chosen Italian for the run, in the base and in the texts. The
    // stored setting remains 3000, and no profile appears in memory or in the table.
    QCOMPARE(LanguageBase(), LanguageBaseItalian);
    QCOMPARE(LanguageText(4), QStringLiteral("Il CALLSIGN è vuoto"));
    QCOMPARE(storedLanguage(), QStringLiteral("3000"));
    QVERIFY(!OperatorProfile());
    QCOMPARE(profileRows().size(), 0);
}

void TestFormUser::emptyCallSignStoresNeitherProfileNorLanguage()
{
    ScriptedPrompts prompts;
    drive([&](FormUser& form) {
        choose(control<QComboBox>(form, "ComboLingua"), QStringLiteral("Español"));
        typeInto(box(form, "TextName"), QStringLiteral("Pedro"));
        clickOk(form);
        // After the refusal the editor stays open.
        QCOMPARE(openEditor(), &form);
    });
    QCOMPARE(prompts.askedTexts(), QStringList{QStringLiteral("El campo del INDICATIVO es vacío")});
    // The language chosen before the refused OK was not stored, but it remains the base in force.
    QVERIFY(!languageStored());
    QVERIFY(!OperatorProfile());
    QCOMPARE(profileRows().size(), 0);
    QCOMPARE(LanguageBase(), LanguageBaseSpanish);
}

void TestFormUser::listsTakeNoTyping()
{
    drive([](FormUser& form) {
        auto* type = control<QComboBox>(form, "Combo1");
        auto* language = control<QComboBox>(form, "ComboLingua");
        // The lists accept no typed text, and Delete does not clear them: both keep their first
        // entries, and the language base stays English.
        QTest::keyClicks(type, QStringLiteral("sy"));
        QTest::keyClick(type, Qt::Key_Delete);
        QCOMPARE(type->currentText(), QStringLiteral("OM"));
        QTest::keyClicks(language, QStringLiteral("di"));
        QTest::keyClick(language, Qt::Key_Delete);
        QCOMPARE(language->currentText(), QStringLiteral("English"));
        QCOMPARE(LanguageBase(), LanguageBaseEnglish);

        // The keys still choose among the entries.
        choose(type, QStringLiteral("SWL"));
        QCOMPARE(type->currentText(), QStringLiteral("SWL"));
    });
}

void TestFormUser::blankCallSignIsRefused()
{
    ScriptedPrompts prompts;
    drive([&](FormUser& form) {
        // Spaces alone count as an empty call sign. Focus moves back to the call sign box even
        // though the name box had it.
        typeInto(box(form, "TextCall"), QStringLiteral("   "));
        box(form, "TextName")->setFocus();
        clickOk(form);
        QCOMPARE(form.focusWidget(), box(form, "TextCall"));
        QCOMPARE(openEditor(), &form);
    });
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, QStringLiteral("The CALLSIGN is Empty"));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Exclamation);
    // A refusal has only an OK button and carries the program title.
    QCOMPARE(prompts.last().buttons, Prompts::Buttons::Ok);
    QCOMPARE(prompts.last().title, Title);
    QVERIFY(!OperatorProfile());
    QCOMPARE(profileRows().size(), 0);
}

void TestFormUser::noToTheQuestionStoresNothing()
{
    ScriptedPrompts prompts;
    // The save question is answered No.
    prompts.answer(Prompts::Answer::No);
    drive([&](FormUser& form) {
        fillValid(form);
        clickOk(form);
        QCOMPARE(openEditor(), &form);
        // The editor stays open with the typed values in place.
        QCOMPARE(box(form, "TextCall")->text(), QStringLiteral("IK2ABC"));
    });
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, QStringLiteral("Save this User Profile?"));
    // The save question has no icon and asks Yes or No.
    QCOMPARE(prompts.last().icon, Prompts::Icon::None);
    QCOMPARE(prompts.last().buttons, Prompts::Buttons::YesNo);
    QCOMPARE(prompts.last().title, Title);
    QVERIFY(!OperatorProfile());
    QCOMPARE(profileRows().size(), 0);
    QVERIFY(!languageStored());
}

void TestFormUser::firstStoreInsertsSecondRewrites()
{
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Answer::Yes);
    // French is in force while the profile is stored, so the stored language becomes "3000": the
    // base written as decimal text.
    SetLanguageBase(LanguageBaseFrench);
    drive([&](FormUser& form) {
        fillValid(form);
        choose(control<QComboBox>(form, "Combo1"), QStringLiteral("SWL"));
        clickOk(form);
        // An accepted OK closes the editor from within the steps, so drive closes nothing itself.
        QVERIFY(!openEditor());
    });
    // Every prompt had a scripted answer: here the single save question.
    QCOMPARE(prompts.unexpectedCount(), 0);
    QVERIFY(OperatorProfile());
    QCOMPARE(OperatorProfile()->CALL_OM, QStringLiteral("IK2ABC"));
    QCOMPARE(OperatorProfile()->TIPO_OM, QStringLiteral("SWL"));
    QCOMPARE(profileRows().size(), 1);
    QCOMPARE(storedLanguage(), QStringLiteral("3000"));
    // The first profile replaces nothing: Enter stores it.
    QCOMPARE(prompts.last().defaultButton, Prompts::Answer::Yes);

    // Opened again, it shows the profile of the run and rewrites the one row.
    prompts.answer(Prompts::Answer::Yes);
    drive([&](FormUser& form) {
        QCOMPARE(box(form, "TextCall")->text(), QStringLiteral("IK2ABC"));
        QCOMPARE(control<QComboBox>(form, "Combo1")->currentText(), QStringLiteral("SWL"));
        typeInto(box(form, "TextCall"), QStringLiteral("IK2XYZ"));
        clickOk(form);
    });
    const QList<QStringList> rows = profileRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][0], QStringLiteral("IK2XYZ"));
    // Index 8 is tipo; the type chosen in the first editor was kept through the rewrite.
    QCOMPARE(rows[0][8], QStringLiteral("SWL"));
    QCOMPARE(OperatorProfile()->CALL_OM, QStringLiteral("IK2XYZ"));
    // Rewriting it, Enter keeps the stored one.
    QCOMPARE(prompts.last().defaultButton, Prompts::Answer::No);
}

void TestFormUser::emptyProfileOfAFailedReadIsStored()
{
    // Start-up could not read the table: the empty profile counts as present.
    OperatorProfile() = ClassOM{};
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Answer::Yes);
    drive([&](FormUser& form) {
        // On a profile with no type, the type list shows OM.
        QCOMPARE(control<QComboBox>(form, "Combo1")->currentText(), QStringLiteral("OM"));
        fillValid(form);
        clickOk(form);
    });
    const QList<QStringList> rows = profileRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][0], QStringLiteral("IK2ABC"));
    QCOMPARE(rows[0][8], QStringLiteral("OM"));
}

void TestFormUser::storesWhatWasTyped()
{
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Answer::Yes);
    drive([&](FormUser& form) {
        // The call sign and locator boxes turn typed letters into capitals as they are typed.
        QTest::keyClicks(box(form, "TextCall"), QStringLiteral("ik2abc/p"));
        QCOMPARE(box(form, "TextCall")->text(), QStringLiteral("IK2ABC/P"));
        QTest::keyClicks(box(form, "TextLocator"), QStringLiteral("jn45ab"));
        QCOMPARE(box(form, "TextLocator")->text(), QStringLiteral("JN45AB"));
        // The name is stored trimmed, as "mario". The country is stored exactly as typed, in lower
        // case.
        QTest::keyClicks(box(form, "TextName"), QStringLiteral(" mario "));
        QTest::keyClicks(box(form, "TextSurname"), QStringLiteral("D'Amico"));
        QTest::keyClicks(box(form, "TextCity"), QStringLiteral("Sant'Angelo Lodigiano"));
        QTest::keyClicks(box(form, "TextAddress"), QStringLiteral("via Roma 1"));
        QTest::keyClicks(box(form, "TextCountry"), QStringLiteral("italy"));
        QTest::keyClicks(box(form, "TextZipCode"), QStringLiteral("26866"));
        choose(control<QComboBox>(form, "Combo1"), QStringLiteral("YL"));
        clickOk(form);
    });
    QCOMPARE(prompts.unexpectedCount(), 0);
    // With address and server both empty, the email column holds just "|", the separator between
    // the two.
    QCOMPARE(profileRows(), (QList<QStringList>{{"IK2ABC/P", "26866", "Sant'Angelo Lodigiano", "D'Amico", "|",
                                                 "via Roma 1", "JN45AB", "italy", "YL", "mario"}}));
    QCOMPARE(OperatorProfile()->NOME_OM, QStringLiteral("mario"));
    QCOMPARE(OperatorProfile()->LOCATOR_OM, QStringLiteral("JN45AB"));
}

void TestFormUser::postalCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The postal code is trimmed but kept as text, so leading zeros survive.
    QTest::newRow("leading zeros kept") << "  00100 " << "00100";
    QTest::newRow("five digits") << "20052" << "20052";
    QTest::newRow("digits and a town") << "20052 Monza" << "20052 Monza";
    QTest::newRow("empty") << "" << "";
}

void TestFormUser::postalCode()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    ScriptedPrompts prompts;
    prompts.answer(Prompts::Answer::Yes);
    drive([&](FormUser& form) {
        fillValid(form);
        typeInto(box(form, "TextZipCode"), typed);
        clickOk(form);
    });
    QCOMPARE(profileRows().value(0).value(1), stored);
    // The editor opened again shows the code as stored.
    drive([&](FormUser& form) { QCOMPARE(box(form, "TextZipCode")->text(), stored); });
}

void TestFormUser::mailSettingsComeBackNextStart()
{
    const QString password = QStringLiteral("only-in-the-store-5e1");
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Answer::Yes);
    drive([&](FormUser& form) {
        fillValid(form);
        // The trailing space on the address is not stored.
        typeInto(box(form, "TextEmail"), QStringLiteral("ik2abc@example.org "));
        typeInto(box(form, "Textsmtp"), QStringLiteral("smtp.example.org"));
        typeInto(box(form, "TextPW"), password);
        // The password box shows one star for each character typed.
        QCOMPARE(box(form, "TextPW")->displayText(), QString(password.size(), QLatin1Char('*')));
        clickOk(form);
    });
    const QList<QStringList> rows = profileRows();
    // Address and server share one column, joined by a bar. The password is in no column but in
    // the credential store.
    QCOMPARE(rows.value(0).value(4), QStringLiteral("ik2abc@example.org|smtp.example.org"));
    for (const QString& column : rows.value(0))
        QVERIFY(!column.contains(password));
    QCOMPARE(storedPassword(), password);

    // The next start reads the row again.
    OperatorProfile() = ReadOperatorProfile(LogsConnection());
    drive([&](FormUser& form) {
        QCOMPARE(box(form, "TextEmail")->text(), QStringLiteral("ik2abc@example.org"));
        QCOMPARE(box(form, "Textsmtp")->text(), QStringLiteral("smtp.example.org"));
        QCOMPARE(box(form, "TextPW")->text(), password);
    });
}

void TestFormUser::addressAloneShowsEightStars()
{
    // A row with an address but no bar gives the address alone and an empty server.
    QVERIFY(LogsConnection().execute(QStringLiteral("INSERT INTO tabellauser (call_om, email, tipo) VALUES (?, ?, ?)"),
                                     {"IK2ABC", "ik2abc@example.org", "OM"}));
    OperatorProfile() = ReadOperatorProfile(LogsConnection());
    drive([](FormUser& form) {
        QCOMPARE(box(form, "TextEmail")->text(), QStringLiteral("ik2abc@example.org"));
        QCOMPARE(box(form, "Textsmtp")->text(), QString());
        // Eight stars show even though init removed the stored password.
        QCOMPARE(box(form, "TextPW")->displayText(), QStringLiteral("********"));
    });
}

void TestFormUser::barInTheMailSettingsIsRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("focused");
    // The focused column names the box that must hold focus after the refusal.
    QTest::newRow("address") << "a|b@example.org" << "smtp.example.org" << "TextEmail";
    QTest::newRow("server") << "a@example.org" << "smtp.example.org|x" << "Textsmtp";
}

void TestFormUser::barInTheMailSettingsIsRefused()
{
    QFETCH(QString, address);
    QFETCH(QString, server);
    QFETCH(QString, focused);

    ScriptedPrompts prompts;
    drive([&](FormUser& form) {
        fillValid(form);
        typeInto(box(form, "TextEmail"), address);
        typeInto(box(form, "Textsmtp"), server);
        clickOk(form);
        QCOMPARE(openEditor(), &form);
        QVERIFY(form.focusWidget());
        QCOMPARE(form.focusWidget()->objectName(), focused);
    });
    QCOMPARE(prompts.asked().size(), 1);
    // The refusal message quotes the bar.
    QVERIFY(prompts.last().text.contains(QStringLiteral("\"|\"")));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Exclamation);
    QCOMPARE(prompts.unexpectedCount(), 0);
    QVERIFY(!OperatorProfile());
    QCOMPARE(profileRows().size(), 0);
}

void TestFormUser::unknownPassword_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("stillUnknown");
    QTest::newRow("box left empty keeps the stored one") << "" << "stored-pw" << true;
    QTest::newRow("password typed again") << "typed-pw" << "typed-pw" << false;
}

// Start-up could not read the credential store: the box says the password is unknown, and an
// empty box is no order to remove it.
void TestFormUser::unknownPassword()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, stillUnknown);
    // A stored password and a matching row and profile, with the password marked unknown: the
    // state start-up leaves when the credential store could not be read.
    QVERIFY(CredentialStore::mailPassword().set(QStringLiteral("stored-pw")).ok);
    QVERIFY(LogsConnection().execute(QStringLiteral("INSERT INTO tabellauser (call_om, email, tipo) "
                                                    "VALUES ('IK2ABC', 'a@b.it|smtp.b.it', 'OM')")));
    ClassOM profile;
    profile.CALL_OM = QStringLiteral("IK2ABC");
    profile.EMAIL_OM = QStringLiteral("a@b.it");
    profile.SMTP = QStringLiteral("smtp.b.it");
    profile.TIPO_OM = QStringLiteral("OM");
    OperatorProfile() = profile;
    MailPasswordUnknown() = true;

    ScriptedPrompts prompts;
    prompts.answer(Prompts::Answer::Yes);
    drive([&](FormUser& form) {
        QLineEdit* password = box(form, "TextPW");
        QCOMPARE(password->text(), QString());
        // The placeholder follows the interface language: German after choosing Deutsch, then back
        // to English.
        QCOMPARE(password->placeholderText(), QStringLiteral("unknown"));
        choose(control<QComboBox>(form, "ComboLingua"), QStringLiteral("Deutsch"));
        QCOMPARE(password->placeholderText(), QStringLiteral("unbekannt"));
        choose(control<QComboBox>(form, "ComboLingua"), QStringLiteral("English"));
        // In the first row the box is left empty.
        if (!typed.isEmpty())
            typeInto(password, typed);
        clickOk(form);
    });
    // Only the save question was asked; it is in English, since English was chosen again before
    // OK.
    QCOMPARE(prompts.askedTexts(), QStringList{LanguageText(5)});
    // An empty box keeps "stored-pw", and the password stays unknown. A typed one replaces it and
    // makes it known.
    QCOMPARE(storedPassword(), stored);
    QCOMPARE(MailPasswordUnknown(), stillUnknown);
    // The profile in memory holds what was typed, which is empty in the first row.
    QCOMPARE(OperatorProfile()->Password, typed);

    // Known again, the box is an ordinary one.
    if (!stillUnknown)
        drive([](FormUser& form) { QCOMPARE(box(form, "TextPW")->placeholderText(), QString()); });
}

void TestFormUser::refusedWriteKeepsTheEditorOpen()
{
    QVERIFY(CredentialStore::mailPassword().set(QStringLiteral("before")).ok);
    // The trigger makes every insert into tabellauser fail with its own message, so the first OK
    // cannot write the row.
    QVERIFY(LogsConnection().execute(QStringLiteral("CREATE TRIGGER refuse_profile BEFORE INSERT ON tabellauser "
                                                    "BEGIN SELECT RAISE(ABORT, 'disk says no'); END")));
    ScriptedPrompts prompts;
    // One Yes for each of the two save questions.
    prompts.answer(Prompts::Answer::Yes).answer(Prompts::Answer::Yes);
    drive([&](FormUser& form) {
        choose(control<QComboBox>(form, "ComboLingua"), QStringLiteral("Deutsch"));
        fillValid(form);
        typeInto(box(form, "TextPW"), QStringLiteral("new-one"));
        clickOk(form);
        QCOMPARE(openEditor(), &form);
        // The failure message includes the database's error text.
        QVERIFY(prompts.last().text.contains(QStringLiteral("disk says no")));
        // After the refused write, the profile in memory, the stored language and the stored
        // password are all as they were, and the typed call sign stays in the box.
        QVERIFY(!OperatorProfile());
        QVERIFY(!languageStored());
        QCOMPARE(storedPassword(), QStringLiteral("before"));
        QCOMPARE(box(form, "TextCall")->text(), QStringLiteral("IK2ABC"));

        // Once the database takes it, the next OK inserts the row.
        QVERIFY(LogsConnection().execute(QStringLiteral("DROP TRIGGER refuse_profile")));
        clickOk(form);
        QVERIFY(!openEditor());
    });
    QCOMPARE(prompts.unexpectedCount(), 0);
    QCOMPARE(profileRows().size(), 1);
    QVERIFY(OperatorProfile());
    // "5000" is German, chosen before the first OK.
    QCOMPARE(storedLanguage(), QStringLiteral("5000"));
    QCOMPARE(storedPassword(), QStringLiteral("new-one"));
}

void TestFormUser::callbookChoice_data()
{
    QTest::addColumn<QString>("onDisk");
    QTest::addColumn<QString>("chosen"); // under the Callbook folder; null: cancelled
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("inCallbookFolder");

    // Columns: the file's name on disk, the name typed into the file dialog, the name the box
    // should show, the name that should be recorded, and whether the recorded folder should be the
    // Callbook folder.
    QTest::newRow("ITALY.DBF") << "ITALY.DBF" << "ITALY.DBF" << "ITALY.DBF" << "ITALY.DBF" << true;
    QTest::newRow("name in lower case shown in capitals") << "italy.dbf" << "italy.dbf" << "ITALY.DBF"
                                                          << "italy.dbf" << true;
    // Chosen in capitals but found under its own spelling on disk. The file keeps that spelling,
    // while the box shows capitals.
    QTest::newRow("name found as it is on disk") << "Italy.dbf" << "ITALY.DBF" << "ITALY.DBF" << "Italy.dbf"
                                                 << true;
    // A missing file empties the box, and both the file and the folder become empty.
    QTest::newRow("no such file") << "ITALY.DBF" << "MISSING.DBF" << "" << "" << false;
    // Cancelling keeps the old file and folder.
    QTest::newRow("cancelled") << "ITALY.DBF" << QString() << "OLD.BOK" << "OLD.BOK" << false;
}

void TestFormUser::callbookChoice()
{
    QFETCH(QString, onDisk);
    QFETCH(QString, chosen);
    QFETCH(QString, shown);
    QFETCH(QString, file);
    QFETCH(bool, inCallbookFolder);

    const QString folder = ProgramFolder::file(QString::fromLatin1(ProgramFolder::Callbook));
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    // An empty file under the Callbook folder, named as on disk.
    QFile dbf(QDir(folder).filePath(onDisk));
    QVERIFY(dbf.open(QIODevice::WriteOnly));
    dbf.close();
    // Old values that show whether the choice replaced or kept them.
    AppState::CallbookFile() = QStringLiteral("OLD.BOK");
    AppState::CallbookFolder() = QStringLiteral("/old/");

    ScriptedPrompts prompts;
    // The file dialog is either cancelled or answered with the full path under the Callbook
    // folder.
    if (chosen.isNull())
        prompts.answerCancel();
    else
        prompts.answerText(folder + QLatin1Char('/') + chosen);
    drive([&](FormUser& form) {
        QCOMPARE(box(form, "TextCBita")->text(), QStringLiteral("OLD.BOK"));
        QTest::mouseClick(control<QPushButton>(form, "CALLITA"), Qt::LeftButton);
        QCOMPARE(box(form, "TextCBita")->text(), shown);
    });
    QCOMPARE(prompts.asked().size(), 1);
    // The dialog opens in the Callbook folder with no filters.
    QCOMPARE(prompts.last().kind, PromptRecord::Kind::OpenFile);
    QCOMPARE(prompts.last().title, QStringLiteral("CallBook for Z.O.L."));
    QCOMPARE(prompts.last().folder, folder);
    QCOMPARE(prompts.last().filters, QStringList());

    // Closed without OK: the choice holds for the run.
    QCOMPARE(AppState::CallbookFile(), file);
    // When the file is found, the folder is the Callbook folder with a trailing slash. On cancel
    // it stays "/old/", and for a missing file it becomes empty.
    const QString expectedFolder = inCallbookFolder ? folder + QLatin1Char('/')
                                   : chosen.isNull() ? QStringLiteral("/old/")
                                                     : QString();
    QCOMPARE(AppState::CallbookFolder(), expectedFolder);
    // No profile was stored, since the editor closed without OK.
    QVERIFY(!OperatorProfile());
}

QTEST_MAIN(TestFormUser)
#include "TestFormUser.moc"
