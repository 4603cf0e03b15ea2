/*
 * Walks the accessibility tree of each application window and collects faults: a control with no
 * spoken name, or two controls whose case-folded names meet within one group. check shows a
 * window, walks it, then shows and walks each other page of its visible tab widgets.
 * everyControlHasAName runs every window once per language. namesFollowTheLanguage gathers names
 * in English and Italian and compares them with fixed Italian texts. walkFindsTheFaults runs the
 * walk on a small form built here. initTestCase prepares databases and rows once, and cleanup
 * closes every window between tests.
 */
#include "ShippedSchema.h"
#include "AnteprimaFrm.h"
#include "AppState.h"
#include "ClassAB.h"
#include "DataExp.h"
#include "DatabaseConnections.h"
#include "FormAbbazie.h"
#include "FormAttivatore.h"
#include "FormConversione.h"
#include "FormDBasa.h"
#include "FormEmail.h"
#include "FormExp.h"
#include "FormHunter.h"
#include "FormManager.h"
#include "FormModificaqso.h"
#include "FormPacket.h"
#include "FormQslBuffer.h"
#include "FormQsoTemp.h"
#include "FormRules.h"
#include "FormSearch.h"
#include "FormSwl.h"
#include "FormUser.h"
#include "FrmAbout.h"
#include "FrmMain.h"
#include "LanguageText.h"
#include "MainQSL.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "WindowOpeners.h"
#include "WindowRegistry.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <memory>

// Every window as a screen reader meets it through the accessibility tree: each control it can
// reach has a name of its own, in the window's language; a list box is named by its label, not
// by the value it shows.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void namesFollowTheLanguage();
    void walkFindsTheFaults();

private:
    // Made new before a test opens windows and dropped in cleanup, so each test, and each language
    // round of namesFollowTheLanguage, starts with a fresh one.
    std::unique_ptr<ScriptedPrompts> m_prompts;
};

namespace {

// Each becomes one data row of everyControlHasAName, tagged with its name.
const std::pair<const char*, int> Languages[] = {
    {"English", LanguageBaseEnglish}, {"Italian", LanguageBaseItalian}, {"French", LanguageBaseFrench},
    {"Spanish", LanguageBaseSpanish}, {"German", LanguageBaseGerman},
};

// What a user reaches and must be told the purpose of.
bool isControl(QAccessible::Role role)
{
    // Roles left out, such as labels, groupings and static text, are still walked into but never
    // need a name.
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::ScrollBar:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::List:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// Controls whose own parts (a list's rows, a box's line, a picker's arrows) the control speaks for.
bool speaksForItsParts(QAccessible::Role role)
{
    // The walk does not go below these roles, so a combo box's rows or a spin box's line are not
    // checked as controls of their own.
    return role == QAccessible::ComboBox || role == QAccessible::SpinBox || role == QAccessible::Table
        || role == QAccessible::Tree || role == QAccessible::List;
}

// A scroll area's own bars go with the area.
bool isPartOfAScrollArea(const QObject* object)
{
    // Any ancestor counts, not only the direct parent; a null object has none and gives false.
    for (const QObject* up = object ? object->parent() : nullptr; up; up = up->parent()) {
        if (qobject_cast<const QAbstractScrollArea*>(up))
            return true;
    }
    return false;
}

// Uses the object name, else the class name. A page tab is prefixed with its 1-based place among
// its parent's children, so index 2 reads "tab 3 of ...".
QString describe(QAccessibleInterface* control)
{
    const QObject* object = control->object();
    QString name = object ? object->objectName() : QString();
    if (name.isEmpty() && object)
        name = QString::fromLatin1(object->metaObject()->className());
    if (control->role() == QAccessible::PageTab)
        name = QStringLiteral("tab %1 of %2").arg(control->parent()->indexOfChild(control) + 1).arg(name);
    return name;
}

// The name a screen reader says for the control: its own; a box's own name is its value on
// this platform, so a box is named by its label (the "labelled by" relation), as is any control
// that has no name of its own.
QString spokenName(QAccessibleInterface* control)
{
    // A combo box whose name equals the value it shows gets its name from accessibleName instead.
    // The ByValue box in walkFindsTheFaults shows "SSB" and has name "SSB", so it falls back to an
    // empty accessible name, and then to labels.
    QString name = control->text(QAccessible::Name).trimmed();
    if (control->role() == QAccessible::ComboBox && name == control->text(QAccessible::Value).trimmed()) {
        // A box with no label beside it is named the Qt way, by its accessible name.
        auto* box = qobject_cast<QWidget*>(control->object());
        name = box ? box->accessibleName().trimmed() : QString();
    }
    if (!name.isEmpty())
        return name;
    // The first label with non-empty text wins; a control with neither its own name nor such a
    // label comes back empty.
    for (const auto& [label, relation] : control->relations(QAccessible::Label)) {
        Q_UNUSED(relation);
        if (const QString text = label->text(QAccessible::Name).trimmed(); !text.isEmpty())
            return text;
    }
    return QString();
}

// Faults gathered during the walk, with the clashes found afterwards added on at the end.
struct Walk {
    QStringList faults;
    // The spoken name, folded and within its group (a reader says the group it enters), to the
    // controls that carry it.
    QMultiHash<QString, QString> named;
};

// group is the path of grouping names, each added after a 0x1f separator, so one name used under
// two different groups does not clash.
void walk(QAccessibleInterface* node, const QString& group, Walk& found)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        // Invisible children are skipped with everything under them, which is why check turns to
        // each hidden tab page before walking it again.
        if (!child || child->state().invisible)
            continue;
        // Child windows such as dialogs are left out here; each is checked as a window of its own.
        if (auto* widget = qobject_cast<QWidget*>(child->object()); widget && widget->isWindow())
            continue;
        // A toolbar's overflow arrow is Qt's own, and the layout test keeps it hidden.
        if (child->object() && child->object()->objectName() == QLatin1String("qt_toolbar_ext_button"))
            continue;
        const QAccessible::Role role = child->role();
        // A scroll bar that belongs to a scroll area needs no name, but a free-standing one does.
        if (isControl(role) && !(role == QAccessible::ScrollBar && isPartOfAScrollArea(child->object()))) {
            const QString name = spokenName(child);
            // A page tab must have a name but stays out of the clash check. Every other named
            // control is keyed by group and case-folded name, so "Address" and "address" in one
            // group clash.
            if (name.isEmpty())
                found.faults << QStringLiteral("%1 has no name").arg(describe(child));
            else if (role != QAccessible::PageTab)
                found.named.insert(group + QChar(0x1f) + name.toCaseFolded(), describe(child));
        }
        // Only a Grouping extends the group, and with its raw name, which is not folded.
        if (!speaksForItsParts(role))
            walk(child, role == QAccessible::Grouping ? group + QChar(0x1f) + child->text(QAccessible::Name) : group,
                 found);
    }
}

// Every fault of the window's tree: an unnamed control, two controls that share one name.
QStringList accessibilityFaults(QWidget* window)
{
    Walk found;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    // A window with no interface gives this single fault, and nothing else is checked.
    if (!root)
        return {QStringLiteral("no accessible interface")};
    walk(root, QString(), found);
    // Each key held by two or more controls gives one fault. It names the folded text after the
    // last separator and lists the controls sorted, for example "\"address\" names First, Second".
    for (const QString& name : found.named.uniqueKeys()) {
        QStringList controls = found.named.values(name);
        if (controls.size() > 1) {
            controls.sort();
            found.faults << QStringLiteral("\"%1\" names %2").arg(name.mid(name.lastIndexOf(QChar(0x1f)) + 1),
                                                                  controls.join(QStringLiteral(", ")));
        }
    }
    return found.faults;
}

// The spoken name of each control of the window, by object name.
QHash<QString, QString> spokenNames(QWidget* window)
{
    // Unlike walk, this does not skip child windows or scroll-area bars, and it keeps only
    // controls that have an object name; a later control with the same object name replaces the
    // earlier one.
    QHash<QString, QString> names;
    std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (!child || child->state().invisible)
                continue;
            if (isControl(child->role()) && child->object() && !child->object()->objectName().isEmpty())
                names.insert(child->object()->objectName(), spokenName(child));
            if (!speaksForItsParts(child->role()))
                visit(child);
        }
    };
    visit(QAccessible::queryAccessibleInterface(window));
    return names;
}

void addRows()
{
    // Puts one row in each of three tables. The hunter and expedition rows carry reference LB0001,
    // which the activation set up in everyControlHasAName also uses.
    QVERIFY(LogsConnection().execute(
        "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, manager, qsls, qslr, id_zol, "
        "nome, indirizzo, credito, worked) VALUES ('IK2ABC/P', '2026-01-02 10:30:00', '160', 'PSK31', '599', "
        "'599', 'IZ2MGR', 'N', 'Y', 'LB0001', 'Abbazia di Santa Maria di Morimondo', 'Morimondo [MI]', 'N', '')"));
    QVERIFY(LogsConnection().execute(
        "INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr, nome, "
        "indirizzo) VALUES ('LB0001', 'IK2XYZ', 'DL1ABC/P', '2026-01-02 10:30:00', '160', 'PSK31', '599', '599', "
        "'N', 'N', 'Hans', 'Berlin')"));
    QVERIFY(LogsConnection().execute("INSERT INTO tabellauser (call_om, tipo, nome) VALUES ('IK2ABC/P', 'OM', 'Mario')"));
}

// Shows the window, waits for it, and walks it (and each of its tab pages in turn).
void check(QWidget* window, const QString& name, QStringList& faults)
{
    window->show();
    // A window that never appears counts as one fault and is not walked.
    if (!QTest::qWaitForWindowExposed(window)) {
        faults << name + QStringLiteral(": not shown");
        return;
    }
    QList<QTabWidget*> tabs;
    // A tab widget on a page that is not shown is not visible to the window, so its pages are
    // reached only through its outer tab widget.
    for (QTabWidget* tab : window->findChildren<QTabWidget*>()) {
        if (tab->isVisibleTo(window))
            tabs << tab;
    }
    const auto walkNow = [&](const QString& where) {
        for (const QString& fault : accessibilityFaults(window))
            faults << where + QStringLiteral(": ") + fault;
    };
    // The pages shown at first are walked under the plain window name.
    walkNow(name);
    for (QTabWidget* tab : std::as_const(tabs)) {
        const int shown = tab->currentIndex();
        for (int page = 0; page < tab->count(); ++page) {
            if (page == shown)
                continue;
            // Each other page is made current so that its controls are no longer invisible, and it
            // is walked under "name (page object name)".
            tab->setCurrentIndex(page);
            walkNow(QStringLiteral("%1 (%2)").arg(name, tab->widget(page)->objectName()));
        }
        // Puts back the page that was current, so a later tab widget, or the next caller, finds
        // the window as it was.
        tab->setCurrentIndex(shown);
    }
}

} // namespace

void TestAccessibility::initTestCase()
{
    // Turns accessibility on so that queryAccessibleInterface builds trees even with no assistive
    // tool running.
    QAccessible::setActive(true);
    RegisterWindowOpeners();
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
    // Both steps must succeed before any window is opened.
    QVERIFY(freshProgramDatabases());
    addRows();
    AppState::ManagerMode() = true;
}

void TestAccessibility::cleanup()
{
    // Closes the registry's windows and deletes the main one, then waits through event-loop turns
    // until the hunter window is gone, so the next test opens a new one.
    WindowRegistry::closeAll();
    delete WindowRegistry::existing<FrmMain>();
    QTRY_VERIFY(!WindowRegistry::existing<FormHunter>());
    m_prompts.reset();
}

void TestAccessibility::everyControlHasAName_data()
{
    QTest::addColumn<int>("language");
    for (const auto& [name, base] : Languages)
        QTest::newRow(name) << base;
}

void TestAccessibility::everyControlHasAName()
{
    QFETCH(int, language);
    // The language is set before the main window is created, so its captions are in that language
    // from the start.
    SetLanguageBase(language);
    m_prompts = std::make_unique<ScriptedPrompts>();
    QStringList faults;
    auto* main = &WindowRegistry::instance<FrmMain>();
    QVERIFY(main->load());
    // Dialogs made on the stack are destroyed at the end of their blocks, so each is gone before
    // the next window is checked.
    check(main, QStringLiteral("main"), faults);
    {
        FrmAbout about(main);
        check(&about, QStringLiteral("about"), faults);
    }
    {
        FormUser profile(main);
        check(&profile, QStringLiteral("profile"), faults);
    }

    auto& references = WindowRegistry::show<FormAbbazie>();
    check(&references, QStringLiteral("references"), faults);
    auto& hunter = WindowRegistry::show<FormHunter>();
    // The hunter window is walked only once RSHunter is set, which can take some event-loop turns;
    // the same wait is used for RSSWL below.
    QTRY_VERIFY(hunter.RSHunter != nullptr);
    check(&hunter, QStringLiteral("hunter"), faults);
    auto& listener = WindowRegistry::show<FormSwl>();
    QTRY_VERIFY(listener.RSSWL != nullptr);
    check(&listener, QStringLiteral("swl"), faults);
    check(&WindowRegistry::show<FormSearch>(), QStringLiteral("finder"), faults);
    check(&WindowRegistry::show<FormRules>(), QStringLiteral("rules"), faults);
    check(&WindowRegistry::show<FormQslBuffer>(), QStringLiteral("qsl-queue"), faults);
    check(&WindowRegistry::show<FormPacket>(), QStringLiteral("cluster"), faults);

    // The activation uses reference LB0001 and call IK2XYZ, matching the expedition row added by
    // addRows; logQuery must succeed before the window is walked.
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
    check(log, QStringLiteral("activation"), faults);

    {
        FormExp chooser(main);
        check(&chooser, QStringLiteral("chooser"), faults);
    }
    {
        FormModificaqso editor(main);
        // The editor gets the call of the row in tabellaqsoexp.
        editor.qso.callsign = QStringLiteral("DL1ABC/P");
        check(&editor, QStringLiteral("editor"), faults);
    }
    {
        MainQSL wizard(main);
        check(&wizard, QStringLiteral("label wizard"), faults);
    }
    {
        AnteprimaFrm preview(main);
        check(&preview, QStringLiteral("preview"), faults);
    }
    {
        FormConversione converter(main);
        check(&converter, QStringLiteral("converter"), faults);
    }
    {
        FormEmail mail(main);
        check(&mail, QStringLiteral("mail"), faults);
    }
    // Button 10 of the main window must leave a FormManager in the registry, and the manager's two
    // dialogs below are made as its children.
    main->button(10)->trigger();
    auto* manager = WindowRegistry::existing<FormManager>();
    QVERIFY(manager);
    check(manager, QStringLiteral("manager"), faults);
    {
        FormQsoTemp archived(manager);
        check(&archived, QStringLiteral("archived QSO"), faults);
    }
    {
        DataExp dates(manager);
        dates.ZolRef = QStringLiteral("LB0001");
        check(&dates, QStringLiteral("activation dates"), faults);
    }
    // The manager is closed only after both of its dialogs have been checked and destroyed.
    manager->close();
    // Last: it closes the windows over the databases.
    {
        FormDBasa upkeep(main);
        check(&upkeep, QStringLiteral("upkeep"), faults);
    }

    // Every fault is printed, then a single failure gives the count, so one run reports all the
    // windows at once.
    for (const QString& fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

// A name set where no label stands comes from the window's texts, so it changes with the
// language as the captions do.
void TestAccessibility::namesFollowTheLanguage()
{
    // For each of the two languages the main and hunter windows are made anew, and cleanup is
    // called by hand between rounds; it drops the prompts, so they are made again right after.
    m_prompts = std::make_unique<ScriptedPrompts>();
    QHash<int, QHash<QString, QString>> names;
    for (int language : {LanguageBaseEnglish, LanguageBaseItalian}) {
        SetLanguageBase(language);
        auto* main = &WindowRegistry::instance<FrmMain>();
        QVERIFY(main->load());
        auto& hunter = WindowRegistry::show<FormHunter>();
        QTRY_VERIFY(hunter.RSHunter != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(&hunter));
        const auto keep = [&](const QString& window, QWidget* shown) {
            const QHash<QString, QString> found = spokenNames(shown);
            // Keys are "window/object name", for example "hunter/TextZOL".
            for (auto it = found.cbegin(); it != found.cend(); ++it)
                names[language].insert(window + QLatin1Char('/') + it.key(), it.value());
        };
        keep(QStringLiteral("hunter"), &hunter);
        {
            MainQSL wizard(main);
            wizard.show();
            QVERIFY(QTest::qWaitForWindowExposed(&wizard));
            keep(QStringLiteral("wizard"), &wizard);
        }
        {
            FormUser profile(main);
            profile.show();
            QVERIFY(QTest::qWaitForWindowExposed(&profile));
            keep(QStringLiteral("profile"), &profile);
        }
        cleanup();
        m_prompts = std::make_unique<ScriptedPrompts>();
    }
    // English is set again so that the tests that follow start in it.
    SetLanguageBase(LanguageBaseEnglish);
    const std::pair<const char*, const char*> expected[] = {
        {"hunter/TextZOL", "Referenza ZOL"},      {"hunter/TextName", "Nome della Abbazia"},
        {"hunter/TextAddress", "Luogo della Abbazia"}, {"hunter/CmdSave", "Salva (Ctrl+s)"},
        {"hunter/ComboModo", "Modo"},             {"hunter/ComboBand", "Banda"},
        {"hunter/MaskUtc", "Ora UTC"},            {"wizard/Txtcolonne", "Colonne"},
        {"wizard/Txtlabels", "Righe"},            {"profile/TextAddress", "Indirizzo"},
        {"profile/TextEmail", "Indirizzo e-mail"},
    };
    // The Italian name must match exactly, and the English one must be non-empty and differ from
    // it.
    for (const auto& [control, italian] : expected) {
        QCOMPARE(names[LanguageBaseItalian].value(QLatin1String(control)), QString::fromUtf8(italian));
        QVERIFY2(!names[LanguageBaseEnglish].value(QLatin1String(control)).isEmpty()
                     && names[LanguageBaseEnglish].value(QLatin1String(control)) != QString::fromUtf8(italian),
                 control);
    }
    // The two profile fields must not share one English name.
    QVERIFY(names[LanguageBaseEnglish].value(QStringLiteral("profile/TextEmail"))
            != names[LanguageBaseEnglish].value(QStringLiteral("profile/TextAddress")));
}

// The walk itself: it tells a box without a label, a box named by its value and two boxes that
// share a name, and takes a label's box as named.
void TestAccessibility::walkFindsTheFaults()
{
    // Expected results, traced: Unnamed has no label or name, so it is a fault. ByValue is named
    // by its value, with no accessible name and no label, so it is a fault. First and Second both
    // carry the label "Address" in one group and clash as "address". Labelled takes "Mode" from
    // its label, and OwnName takes "Rows" from its accessible name.
    QWidget window;
    auto* layout = new QFormLayout(&window);
    auto* unnamed = new QLineEdit(&window);
    unnamed->setObjectName(QStringLiteral("Unnamed"));
    layout->addRow(unnamed);
    auto* byValue = new QComboBox(&window);
    byValue->setObjectName(QStringLiteral("ByValue"));
    byValue->addItems({QStringLiteral("SSB"), QStringLiteral("CW")});
    layout->addRow(byValue);
    auto* first = new QLineEdit(&window);
    first->setObjectName(QStringLiteral("First"));
    layout->addRow(QStringLiteral("Address"), first);
    auto* second = new QLineEdit(&window);
    second->setObjectName(QStringLiteral("Second"));
    layout->addRow(QStringLiteral("Address"), second);
    auto* labelled = new QComboBox(&window);
    labelled->setObjectName(QStringLiteral("Labelled"));
    labelled->addItems({QStringLiteral("SSB"), QStringLiteral("CW")});
    layout->addRow(QStringLiteral("Mode"), labelled);
    auto* ownName = new QSpinBox(&window);
    ownName->setObjectName(QStringLiteral("OwnName"));
    ownName->setAccessibleName(QStringLiteral("Rows"));
    layout->addRow(ownName);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList faults = accessibilityFaults(&window);
    // Sorted because the walk's order and the hash's key order differ; a leading quote sorts
    // before letters, so the clash comes first.
    faults.sort();
    QCOMPARE(faults, (QStringList{QStringLiteral("\"address\" names First, Second"), QStringLiteral("ByValue has no name"),
                                  QStringLiteral("Unnamed has no name")}));
}

QTEST_MAIN(TestAccessibility)
#include "TestAccessibility.moc"
