#include "AppState.h"
#include "ClassOM.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "FormUser.h"
#include "FrmAbout.h"
#include "FrmMain.h"
#include "LanguageText.h"
#include "LanguageTextIn.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "ShippedSchema.h"
#include "StartUp.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

// A language chosen in the profile editor while the main window stands open behind it: the
// main window takes its texts and the width they need at once, before the editor closes.

namespace {

const QString App = QStringLiteral("Kestrelog");
const QString Section = QStringLiteral("Settings");

FormUser* openEditor()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<FormUser*>(window); form && form->isVisible())
            return form;
    }
    return nullptr;
}

// Runs `steps` in the profile editor once it is open (modal, inside the call that follows),
// then closes it as its close box would.
void whenEditorOpens(bool* seen, std::function<void(FormUser&)> steps, int triesLeft = 500)
{
    QTimer::singleShot(10, qApp, [=] {
        FormUser* form = openEditor();
        if (!form) {
            if (triesLeft > 0)
                whenEditorOpens(seen, steps, triesLeft - 1);
            return;
        }
        *seen = true;
        steps(*form);
        if (openEditor() == form)
            form->close();
    });
}

// With the keys, as a list that takes no typing allows.
void chooseLanguage(FormUser& form, const QString& name)
{
    auto* list = form.findChild<QComboBox*>("ComboLingua");
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < list->count() && list->currentText() != name; ++step)
        QTest::keyClick(list, Qt::Key_Down);
}

// Every button of the toolbar stands on it: none behind its "more" button.
bool everyButtonShown(const FrmMain& main)
{
    const auto* bar = main.findChild<QToolBar*>("tbToolBar");
    for (int i = 1; i <= FrmMain::ButtonCount; ++i) {
        const QWidget* button = bar->widgetForAction(main.button(i));
        if (main.button(i)->isVisible() && !(button && button->isVisible()))
            return false;
    }
    const auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
    return !(more && more->isVisible()) && main.width() >= bar->sizeHint().width();
}

QStringList captions(const FrmMain& main)
{
    return {main.button(1)->text(), main.button(5)->text(), main.button(6)->text()};
}

QString aboutLine(const FrmMain& main)
{
    return main.about()->findChild<QLabel*>("Label2")->text();
}

} // namespace

class TestLiveLanguage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openMainWindowFollows_data();
    void openMainWindowFollows();

private:
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<FrmMain> m_main;
};

void TestLiveLanguage::init()
{
    QDir(ProgramFolder::path()).removeRecursively();
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
    QFile::remove(SettingsStore::filePath(App));
    QVERIFY(makeDatabase(ProgramFolder::file("DataFiles", "zoldb.mdb"), "zoldb.sql"));
    QVERIFY(makeDatabase(ProgramFolder::file("DataFiles", "abbeys.mdb"), "abbeys.sql"));
    Database db;
    QVERIFY(db.open(ProgramFolder::file("DataFiles", "zoldb.mdb"), DatabasePassword()));
    QVERIFY(db.execute("INSERT INTO tabellauser (call_om, tipo, nome) VALUES ('IK2ABC', 'OM', 'Mario')"));
    OperatorProfile().reset();
    m_prompts = std::make_unique<ScriptedPrompts>();
}

void TestLiveLanguage::cleanup()
{
    m_main.reset();
    LogsConnection().close();
    ReferencesConnection().close();
    SetLanguageBase(LanguageBaseEnglish);
    if (m_prompts)
        QCOMPARE(m_prompts->unexpectedCount(), 0);
    m_prompts.reset();
}

void TestLiveLanguage::openMainWindowFollows_data()
{
    QTest::addColumn<int>("stored");     // the language at start
    QTest::addColumn<QString>("chosen"); // in the profile editor
    QTest::addColumn<int>("base");       // of the chosen language
    QTest::addColumn<bool>("manager");   // started with -M
    QTest::newRow("English to Italian, -M") << LanguageBaseEnglish << "Italiano" << LanguageBaseItalian << true;
    QTest::newRow("English to German, -M") << LanguageBaseEnglish << "Deutsch" << LanguageBaseGerman << true;
    QTest::newRow("English to French") << LanguageBaseEnglish << "Français" << LanguageBaseFrench << false;
    QTest::newRow("Spanish to English, -M") << LanguageBaseSpanish << "English" << LanguageBaseEnglish << true;
    QTest::newRow("German to Spanish, -M") << LanguageBaseGerman << "Español" << LanguageBaseSpanish << true;
}

void TestLiveLanguage::openMainWindowFollows()
{
    QFETCH(int, stored);
    QFETCH(QString, chosen);
    QFETCH(int, base);
    QFETCH(bool, manager);
    QVERIFY(SettingsStore::set(App, Section, "Language", QString::number(stored)).ok());
    // A width saved narrower than the toolbar: the start widens the window to the toolbar
    // of the language it starts in, and no wider.
    QVERIFY(SettingsStore::set(App, Section, "MainWidth", "1500").ok());
    StartUp::ReadLanguageSetting();
    AppState::ManagerMode() = manager;
    m_main = std::make_unique<FrmMain>();
    QVERIFY(m_main->load());
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    QTRY_VERIFY(everyButtonShown(*m_main));
    QCOMPARE(m_main->button(10)->isVisible(), manager);
    QCOMPARE(aboutLine(*m_main), LanguageTextIn(stored, 69));

    const QStringList expected{LanguageTextIn(base, 70), LanguageTextIn(base, 71), LanguageTextIn(base, 72)};
    bool seen = false;
    bool followed = false;
    whenEditorOpens(&seen, [&](FormUser& editor) {
        chooseLanguage(editor, chosen);
        QCOMPARE(LanguageBase(), base);
        // Behind the editor, before it closes.
        QTRY_COMPARE(captions(*m_main), expected);
        QTRY_COMPARE(aboutLine(*m_main), LanguageTextIn(base, 69));
        QTRY_VERIFY(everyButtonShown(*m_main));
        QVERIFY(m_main->frameGeometry().right() <= QGuiApplication::primaryScreen()->availableGeometry().right());
        followed = true;
    });
    QTest::mouseClick(m_main->findChild<QToolBar*>("tbToolBar")->widgetForAction(m_main->button(2)), Qt::LeftButton);
    QVERIFY(seen);
    QVERIFY(followed);
    // The editor closed without its OK: the language holds for this run.
    QCOMPARE(captions(*m_main), expected);
    QCOMPARE(aboutLine(*m_main), LanguageTextIn(base, 69));
    QVERIFY(everyButtonShown(*m_main));
}

QTEST_MAIN(TestLiveLanguage)
#include "TestLiveLanguage.moc"
