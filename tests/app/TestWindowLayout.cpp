#include "ShippedSchema.h"
#include "AppState.h"
#include "ClassAB.h"
#include "ClassOM.h"
#include "Database.h"
#include "DatabaseConnections.h"
#include "FormAbbazie.h"
#include "FormAttivatore.h"
#include "FormDBasa.h"
#include "FormExp.h"
#include "FormHunter.h"
#include "FormModificaqso.h"
#include "FormQslBuffer.h"
#include "FormSwl.h"
#include "FormUser.h"
#include "FrmAbout.h"
#include "FrmMain.h"
#include "LanguageText.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

// Every window at its first-start placement, in each of the five languages: each toolbar
// button shows without an overflow arrow, each entry control lies inside its window and its
// frame, captions are not cut and grid columns hold their headers. Run both offscreen and on
// a real X server (Xvfb through xcb), where frames and fonts are a desktop's. With
// KESTRELOG_SCREENSHOTS set to a folder, each window is also saved there as a picture.
class TestWindowLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void mainWindowBeforeAProfile_data();
    void mainWindowBeforeAProfile();
    void windowsShowTheirControls_data();
    void windowsShowTheirControls();

private:
    std::unique_ptr<ScriptedPrompts> m_prompts;
};

namespace {

const std::pair<const char*, int> Languages[] = {
    {"English", LanguageBaseEnglish}, {"Italian", LanguageBaseItalian}, {"French", LanguageBaseFrench},
    {"Spanish", LanguageBaseSpanish}, {"German", LanguageBaseGerman},
};

bool isEntryControl(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QAbstractButton*>(widget)
        || qobject_cast<const QAbstractItemView*>(widget);
}

bool belongsToACompositeControl(const QWidget* widget)
{
    // A combo box's own line edit, a spin box's, a view's scroll bars and header buttons.
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent)
            || qobject_cast<const QAbstractItemView*>(parent) || qobject_cast<const QToolBar*>(parent)
            || qobject_cast<const QTabBar*>(parent))
            return true;
    }
    return false;
}

// Everything wrong with the window's layout, one line each.
QStringList layoutFaults(QWidget* window)
{
    QStringList faults;
    const QRect inside = window->rect();
    for (QToolBar* toolbar : window->findChildren<QToolBar*>()) {
        if (!toolbar->isVisibleTo(window))
            continue;
        for (QAction* action : toolbar->actions()) {
            if (!action->isVisible())
                continue;
            QWidget* button = toolbar->widgetForAction(action);
            if (!button || !button->isVisibleTo(window)) {
                faults << QStringLiteral("toolbar button \"%1\" is not shown").arg(action->text());
                continue;
            }
            const QRect at(button->mapTo(window, QPoint(0, 0)), button->size());
            if (!inside.contains(at))
                faults << QStringLiteral("toolbar button \"%1\" lies outside the window").arg(action->text());
            if (button->sizeHint().width() > button->width() + 1)
                faults << QStringLiteral("toolbar button \"%1\" is cut").arg(action->text());
        }
        for (QToolButton* arrow : toolbar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
            if (arrow->isVisibleTo(window))
                faults << QStringLiteral("toolbar %1 shows its overflow arrow").arg(toolbar->objectName());
        }
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A dialog shown over the window is a window of its own.
        if (widget->window() != window || !widget->isVisibleTo(window) || belongsToACompositeControl(widget))
            continue;
        const QString name = widget->objectName();
        // A tab widget's borders, and a grid within its page, lie inside the window.
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            const QRect at(tabs->mapTo(window, QPoint(0, 0)), tabs->size());
            if (!inside.contains(at))
                faults << QStringLiteral("%1 lies outside the window").arg(name);
            if (QWidget* page = tabs->currentWidget()) {
                for (QAbstractItemView* view : page->findChildren<QAbstractItemView*>()) {
                    if (view->isVisibleTo(page) && !belongsToACompositeControl(view)
                        && !page->rect().adjusted(1, 1, -1, -1).contains(QRect(view->mapTo(page, QPoint(0, 0)), view->size())))
                        faults << QStringLiteral("%1 runs to the edge of %2").arg(view->objectName(), name);
                }
            }
        }
        if (isEntryControl(widget)) {
            const QRect at(widget->mapTo(window, QPoint(0, 0)), widget->size());
            if (!inside.contains(at))
                faults << QStringLiteral("%1 lies outside the window").arg(name);
            const QWidget* parent = widget->parentWidget();
            if (parent && parent != window && !parent->rect().contains(widget->geometry()))
                faults << QStringLiteral("%1 is cut by %2").arg(name, parent->objectName());
        }
        // A push button's hint holds a minimum width of the style's; its text must fit.
        const auto captionWidth = [](const QAbstractButton* button) {
            return qobject_cast<const QPushButton*>(button)
                ? button->fontMetrics().horizontalAdvance(button->text()) + 8
                : button->sizeHint().width();
        };
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->text().isEmpty()
            && captionWidth(button) > button->width() + 1)
            faults << QStringLiteral("%1 cuts its caption \"%2\"").arg(name, button->text());
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty() && !label->wordWrap()
            && label->pixmap().isNull() && label->sizeHint().width() > label->width() + 1)
            faults << QStringLiteral("%1 cuts its caption \"%2\"").arg(name, label->text());
        if (auto* grid = qobject_cast<QTableView*>(widget); grid && grid->model()) {
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                if (grid->isColumnHidden(column))
                    continue;
                const QString header = grid->model()->headerData(column, Qt::Horizontal).toString();
                if (grid->columnWidth(column) < grid->horizontalHeader()->sectionSizeHint(column))
                    faults << QStringLiteral("%1 cuts the header \"%2\"").arg(name, header);
                if (grid->columnWidth(column) < static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(column))
                    faults << QStringLiteral("%1 cuts the values of \"%2\"").arg(name, header);
            }
        }
    }
    return faults;
}

void screenshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("KESTRELOG_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void addLogRows()
{
    QVERIFY(LogsConnection().execute(
        "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, manager, qsls, qslr, id_zol, "
        "nome, indirizzo, credito, worked) VALUES ('IK2ABC/P', '2026-01-02 10:30:00', '160', 'PSK31', '599', "
        "'599', 'IZ2MGR', 'N', 'Y', 'LB0001', 'Abbazia di Santa Maria di Morimondo', 'Morimondo [MI]', 'N', '')"));
    QVERIFY(LogsConnection().execute(
        "INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr, nome, "
        "indirizzo) VALUES ('LB0001', 'IK2XYZ', 'DL1ABC/P', '2026-01-02 10:30:00', '160', 'PSK31', '599', '599', "
        "'N', 'N', 'Hans', 'Berlin')"));
    QVERIFY(ReferencesConnection().execute(
        "INSERT INTO tabellaabbazie (id_zol, nome, secolo, localita, comune, provincia, wais) VALUES ('AE0001', "
        "'Abbazia di San Benedetto in Valle d''Aosta', 'XII', 'Saint-Vincent', 'Saint-Vincent', 'AO', 'w')"));
}

} // namespace

void TestWindowLayout::initTestCase()
{
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
    QVERIFY(freshProgramDatabases());
    addLogRows();
    QVERIFY(LogsConnection().execute("INSERT INTO tabellauser (call_om, tipo, nome) VALUES ('IK2ABC/P', 'OM', 'Mario')"));
    AppState::ManagerMode() = true;
}

void TestWindowLayout::cleanup()
{
    WindowRegistry::closeAll();
    delete WindowRegistry::existing<FrmMain>();
    QTRY_VERIFY(!WindowRegistry::existing<FormHunter>());
    m_prompts.reset();
}

void TestWindowLayout::mainWindowBeforeAProfile_data()
{
    QTest::addColumn<int>("language");
    for (const auto& [name, base] : Languages)
        QTest::newRow(name) << base;
}

// At first start the profile editor opens over a main window that must already show all its
// buttons, disabled as they are.
void TestWindowLayout::mainWindowBeforeAProfile()
{
    QFETCH(int, language);
    SetLanguageBase(language);
    for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
        SettingsStore::remove(QStringLiteral("Kestrelog"), QStringLiteral("Settings"), QString::fromLatin1(key));
    QVERIFY(LogsConnection().isOpen() || freshProgramDatabases());
    QVERIFY(LogsConnection().execute("DELETE FROM tabellauser"));
    m_prompts = std::make_unique<ScriptedPrompts>();
    QStringList faults;
    bool seen = false;
    auto* main = &WindowRegistry::instance<FrmMain>();
    QTimer::singleShot(0, main, [&] {
        QTRY_VERIFY(WindowRegistry::existing<FormUser>() && WindowRegistry::existing<FormUser>()->isVisible());
        seen = true;
        screenshot(main, QStringLiteral("main-no-profile-%1").arg(language));
        for (const QString& fault : layoutFaults(main))
            faults << QStringLiteral("main: ") + fault;
        WindowRegistry::existing<FormUser>()->reject();
    });
    QVERIFY(main->load());
    QVERIFY(seen);
    QVERIFY(LogsConnection().execute("INSERT INTO tabellauser (call_om, tipo, nome) VALUES ('IK2ABC/P', 'OM', 'Mario')"));
    for (const QString& fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

void TestWindowLayout::windowsShowTheirControls_data()
{
    QTest::addColumn<int>("language");
    for (const auto& [name, base] : Languages)
        QTest::newRow(name) << base;
}

void TestWindowLayout::windowsShowTheirControls()
{
    QFETCH(int, language);
    SetLanguageBase(language);
    // Each language at first start: no window has a size of an earlier run.
    for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight", "HunterLogWidth", "HunterLogHeight",
                            "ActivationLogWidth", "ActivationLogHeight", "ReferenceListWidth", "ReferenceListHeight",
                            "SwlLogWidth", "SwlLogHeight"})
        SettingsStore::remove(QStringLiteral("Kestrelog"), QStringLiteral("Settings"), QString::fromLatin1(key));
    m_prompts = std::make_unique<ScriptedPrompts>();
    const QString tag = QString::number(language);
    QStringList faults;
    const auto check = [&faults, &tag](QWidget* window, const QString& name) {
        screenshot(window, name + QLatin1Char('-') + tag);
        for (const QString& fault : layoutFaults(window))
            faults << name + QStringLiteral(": ") + fault;
    };

    auto* main = &WindowRegistry::instance<FrmMain>();
    QVERIFY(main->load());
    QVERIFY(QTest::qWaitForWindowExposed(main));
    check(main, QStringLiteral("main"));
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().width(), 1600);
    QVERIFY(main->width() <= 1600);

    auto& references = WindowRegistry::show<FormAbbazie>();
    QTRY_VERIFY(references.findChild<QPushButton*>("CmdS")->isEnabled());
    check(&references, QStringLiteral("references"));
    // Every column of the list at first sight, with no scrolling.
    if (auto* grid = references.findChild<QTableView*>("DataGrid1"); grid->horizontalScrollBar()->maximum() > 0)
        faults << QStringLiteral("references: DataGrid1 needs scrolling to show its columns");

    auto& hunter = WindowRegistry::show<FormHunter>();
    QTRY_VERIFY(hunter.RSHunter != nullptr);
    check(&hunter, QStringLiteral("hunter"));
    hunter.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    check(&hunter, QStringLiteral("hunter-scores"));

    auto& listener = WindowRegistry::show<FormSwl>();
    QTRY_VERIFY(listener.RSSWL != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(&listener));
    check(&listener, QStringLiteral("swl"));
    // A pressed toolbar button keeps its caption readable: not white on a light panel.
    if (auto* toolbar = listener.findChild<QToolBar*>("Toolbar1")) {
        auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(toolbar->actions().first()));
        button->setDown(true);
        const QImage pressed = button->grab().toImage();
        button->setDown(false);
        qint64 light = 0;
        for (int y = 0; y < pressed.height(); ++y) {
            for (int x = 0; x < pressed.width(); ++x)
                light += qGray(pressed.pixel(x, y)) > 200;
        }
        if (light * 2 > qint64(pressed.width()) * pressed.height())
            faults << QStringLiteral("swl: the pressed toolbar button \"%1\" is a light box").arg(button->text());
    }
    listener.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    check(&listener, QStringLiteral("swl-scores"));

    auto& queue = WindowRegistry::show<FormQslBuffer>();
    QVERIFY(QTest::qWaitForWindowExposed(&queue));
    check(&queue, QStringLiteral("qsl-queue"));

    ClassAB activation;
    activation.CALL_OM = QStringLiteral("IK2XYZ");
    activation.REF = QStringLiteral("LB0001");
    activation.ABBAZIA = QStringLiteral("Abbazia di Santa Maria di Morimondo");
    activation.LUOGO = QStringLiteral("Morimondo");
    activation.CITTA = QStringLiteral("Morimondo");
    activation.LOG = QStringLiteral("IK2XYZ_LB0001");
    CurrentActivation() = activation;
    FormAttivatore::ShowCurrentActivation();
    auto* log = WindowRegistry::existing<FormAttivatore>();
    QVERIFY(log && log->logQuery());
    check(log, QStringLiteral("activation"));

    FormExp chooser(main);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    check(&chooser, QStringLiteral("chooser"));

    FormModificaqso editor(main);
    editor.qso.callsign = QStringLiteral("DL1ABC/P");
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    check(&editor, QStringLiteral("editor"));

    // Last: it closes the windows over the databases.
    FormDBasa upkeep(main);
    upkeep.show();
    QVERIFY(QTest::qWaitForWindowExposed(&upkeep));
    check(&upkeep, QStringLiteral("upkeep"));
    // The reference count on one line with its caption.
    if (auto* count = upkeep.findChild<QLabel*>("LabelConn");
        count->fontMetrics().horizontalAdvance(count->text()) > count->contentsRect().width())
        faults << QStringLiteral("upkeep: LabelConn wraps \"%1\"").arg(count->text());

    for (const QString& fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

QTEST_MAIN(TestWindowLayout)
#include "TestWindowLayout.moc"
