/*
 * Tests the rules window over the shipped rich-text documents. Each test rebuilds the Modules
 * folder from those documents, sometimes leaving one out, renaming it or putting something else in
 * its place. It then sets the interface language and shows the one FormRules window through
 * WindowRegistry. The helpers find the window's RichTextBox1 view and Toolbar1 buttons by object
 * name and click the buttons as a mouse would. ScriptedPrompts records the messages the window
 * raises. Expected sizes are given in twips and converted to pixels at the primary screen's DPI.
 */
#include "HangGuard.h"
#include "FormRules.h"
#include "LanguageText.h"
#include "ProgramFolder.h"
#include "ScriptedPrompts.h"
#include "StartUp.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QtTest>

#include <sys/stat.h>

// The rules viewer over the shipped documents, copied into a program folder of its own.

namespace {

// The five shipped documents; installAll copies all of them, or all but the one it is told to
// leave out.
const char* const AllDocuments[] = {"reg_en.rtf", "reg_it.rtf", "reg_fr.rtf", "reg_es.rtf", "reg_de.rtf"};

QString modules()
{
    // The Modules folder under the program folder, where the window looks for the documents.
    return ProgramFolder::file(QString::fromLatin1(ProgramFolder::Modules));
}

// Modules holds the named shipped documents, each under the name it is given.
void installDocuments(const QList<QPair<QString, QString>>& shippedAndStored)
{
    // Emptying the folder first matters because QFile::copy does not overwrite an existing file.
    // Without it, a FIFO, folder or junk file left by an earlier test would stay in place and the
    // copy would fail.
    QDir(modules()).removeRecursively();
    QVERIFY(QDir().mkpath(modules()));
    for (const auto& [shipped, stored] : shippedAndStored) {
        // The source folder is fixed at build time. The stored name may differ from the shipped
        // one: for example, "reg_it.rtf" can be stored as "REG_IT.RTF" to test how the window
        // matches names in a different letter case.
        QVERIFY(QFile::copy(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/") + shipped,
                            modules() + QLatin1Char('/') + stored));
    }
}

// An empty `except` matches no name, so all five documents are installed.
void installAll(const QString& except = QString())
{
    QList<QPair<QString, QString>> documents;
    for (const char* name : AllDocuments) {
        if (QLatin1String(name) != except)
            documents.append({QLatin1String(name), QLatin1String(name)});
    }
    installDocuments(documents);
}

int twips(int value)
{
    // Uses the primary screen's horizontal logical DPI for heights as well as widths, so every
    // expected size in these tests goes through the same conversion.
    return StartUp::TwipsToPixels(value, QGuiApplication::primaryScreen()->logicalDotsPerInchX());
}

QTextEdit& view(FormRules& window)
{
    // Looked up by object name on every call rather than kept, so it always returns the view of
    // the window passed in.
    return *window.findChild<QTextEdit*>(QStringLiteral("RichTextBox1"));
}

QString firstLine(FormRules& window)
{
    // The text of the first block, which is the title line of each document.
    return view(window).document()->begin().text();
}

void clickButton(FormRules& window, int number)
{
    QToolBar* toolbar = window.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    // Buttons are named Button1 to Button5; the data rows below tie each number to one language's
    // document.
    QAction* action = window.findChild<QAction*>(QStringLiteral("Button%1").arg(number));
    QVERIFY(toolbar && action);
    // Clicks the toolbar's own button widget instead of triggering the action directly, so the
    // toolbar's click path is the one under test.
    QWidget* button = toolbar->widgetForAction(action);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestFormRules : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensDocumentOfLanguage_data();
    void opensDocumentOfLanguage();
    void buttonShowsItsDocument_data();
    void buttonShowsItsDocument();
    void missingDocument();
    void unreadableDocumentLeavesView();
    void specialFileAsDocument_data();
    void specialFileAsDocument();
    void typingWritesNothingBack();
    void resizing_data();
    void resizing();
    void minimisedLeavesView();
};

void TestFormRules::init()
{
    // Every test starts with English unless it sets another language base itself.
    SetLanguageBase(LanguageBaseEnglish);
}

void TestFormRules::cleanup()
{
    // Closing, then delivering the deferred deletes, destroys the window before the next show.
    // missingDocument calls this in the middle of the test for the same reason.
    WindowRegistry::close<FormRules>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestFormRules::opensDocumentOfLanguage_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("sample");

    // Columns: the language base, the name the document is stored under, the expected first line,
    // and a phrase from the body in that language.
    QTest::newRow("English") << LanguageBaseEnglish << "reg_en.rtf" << u"Z.O.L. Brennmoor Award – Rules"_qs
                             << "sample rules of this installation";
    QTest::newRow("Italian") << LanguageBaseItalian << "reg_it.rtf" << u"Z.O.L. Brennmoor Award – Regolamento"_qs
                             << u"regolamento di esempio di questa installazione"_qs;
    QTest::newRow("French") << LanguageBaseFrench << "reg_fr.rtf" << u"Z.O.L. Brennmoor Award – Règlement"_qs
                            << u"règlement d'exemple de cette installation"_qs;
    QTest::newRow("Spanish") << LanguageBaseSpanish << "reg_es.rtf" << u"Z.O.L. Brennmoor Award – Reglamento"_qs
                             << u"reglamento de ejemplo de esta instalación"_qs;
    QTest::newRow("German") << LanguageBaseGerman << "reg_de.rtf" << u"Z.O.L. Brennmoor Award – Regeln"_qs
                            << u"Beispielregeln dieser Installation"_qs;
    // The upper-case row stores the lower-case shipped file under "REG_IT.RTF" (see the toLower
    // below). It passes only if the Italian document is found whatever the letter case of its
    // name.
    QTest::newRow("name in another case") << LanguageBaseItalian << "REG_IT.RTF"
                                          << u"Z.O.L. Brennmoor Award – Regolamento"_qs
                                          << u"regolamento di esempio"_qs;
}

void TestFormRules::opensDocumentOfLanguage()
{
    QFETCH(int, base);
    QFETCH(QString, stored);
    QFETCH(QString, title);
    QFETCH(QString, sample);

    // The shipped name is the stored name in lower case, which matches every row's shipped file.
    installDocuments({{stored.toLower(), stored}});
    SetLanguageBase(base);
    FormRules& window = WindowRegistry::show<FormRules>();

    // A blank caption: an empty one would show the program's name instead.
    QVERIFY(!window.windowTitle().isEmpty());
    QCOMPARE(window.windowTitle().trimmed(), QString());
    // The window opens at 9360 by 5010 twips.
    QCOMPARE(window.size(), QSize(twips(9360), twips(5010)));
    QTextDocument& document = *view(window).document();
    QCOMPARE(firstLine(window), title);
    // The first character run of the title is bold, showing the rich-text formatting was kept
    // rather than plain text.
    QCOMPARE(document.begin().begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    QVERIFY2(document.toPlainText().contains(sample), qPrintable(document.toPlainText()));
    // "50 QSO" and "DELETED" appear in every language's document, so these checks show the whole
    // body loaded, not only the title.
    QVERIFY(document.toPlainText().contains(QStringLiteral("50 QSO")));
    QVERIFY(document.toPlainText().contains(QStringLiteral("DELETED")));
}

void TestFormRules::buttonShowsItsDocument_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("title");

    // Each tooltip names its button's document in that document's own language, whatever the
    // interface language is: under Spanish, button 4 still reads "Rules".
    QTest::newRow("1") << 1 << "Regolamento" << u"Z.O.L. Brennmoor Award – Regolamento"_qs;
    QTest::newRow("2") << 2 << u"Règlement"_qs << u"Z.O.L. Brennmoor Award – Règlement"_qs;
    QTest::newRow("3") << 3 << "Reglamento" << u"Z.O.L. Brennmoor Award – Reglamento"_qs;
    QTest::newRow("4") << 4 << "Rules" << u"Z.O.L. Brennmoor Award – Rules"_qs;
    QTest::newRow("5") << 5 << "Regeln" << u"Z.O.L. Brennmoor Award – Regeln"_qs;
}

// Whatever the interface language: here Spanish.
void TestFormRules::buttonShowsItsDocument()
{
    QFETCH(int, button);
    QFETCH(QString, toolTip);
    QFETCH(QString, title);

    installAll();
    SetLanguageBase(LanguageBaseSpanish);
    FormRules& window = WindowRegistry::show<FormRules>();
    // Before any click, the window shows the document of the interface language in force.
    QCOMPARE(firstLine(window), u"Z.O.L. Brennmoor Award – Reglamento"_qs);

    QCOMPARE(window.findChild<QAction*>(QStringLiteral("Button%1").arg(button))->toolTip(), toolTip);
    clickButton(window, button);
    QCOMPARE(firstLine(window), title);
    // More than ten blocks means the whole document replaced the old one, not only its title line.
    QCOMPARE(view(window).document()->blockCount() > 10, true);
}

void TestFormRules::missingDocument()
{
    // Only the German document is missing. The German window opens empty, and button 5 (German)
    // leaves it empty.
    installAll(QStringLiteral("reg_de.rtf"));
    SetLanguageBase(LanguageBaseGerman);
    FormRules& german = WindowRegistry::show<FormRules>();
    QVERIFY(view(german).document()->isEmpty());
    clickButton(german, 5);
    QVERIFY(view(german).document()->isEmpty());
    // Closes the German window so the next show opens a new one in English.
    cleanup();

    SetLanguageBase(LanguageBaseEnglish);
    FormRules& english = WindowRegistry::show<FormRules>();
    const QString shown = view(english).toPlainText();
    QVERIFY(shown.startsWith(u"Z.O.L. Brennmoor Award – Rules"_qs));
    clickButton(english, 5);
    // Asking for the missing German document leaves the English text as it was. Button 1 then
    // still loads Italian, so the failed click did not break the toolbar.
    QCOMPARE(view(english).toPlainText(), shown);
    clickButton(english, 1);
    QVERIFY(view(english).toPlainText().contains(QStringLiteral("Regolamento")));
}

// A document that is there but is no rich text, or is a folder: the view keeps what it showed,
// and a message names the document and why.
void TestFormRules::unreadableDocumentLeavesView()
{
    // French becomes a file of plain bytes that is not rich text. Spanish becomes a folder of the
    // same name, so each failure reason gets its own message.
    installAll(QStringLiteral("reg_fr.rtf"));
    QFile notRtf(modules() + QStringLiteral("/reg_fr.rtf"));
    QVERIFY(notRtf.open(QIODevice::WriteOnly));
    notRtf.write("not a rich-text document");
    notRtf.close();
    QVERIFY(QFile::remove(modules() + QStringLiteral("/reg_es.rtf")));
    QVERIFY(QDir(modules()).mkdir(QStringLiteral("reg_es.rtf")));

    // The recorder is created before the show, so a message raised while opening would be
    // recorded. The English document is intact, so none is expected.
    ScriptedPrompts prompts;
    FormRules& window = WindowRegistry::show<FormRules>();
    QVERIFY(prompts.asked().isEmpty());
    const QString shown = view(window).toPlainText();
    clickButton(window, 2);
    QCOMPARE(view(window).toPlainText(), shown);
    clickButton(window, 3);
    QCOMPARE(view(window).toPlainText(), shown);
    // Messages come in click order, French then Spanish. Each gives the full path and the reason.
    QCOMPARE(prompts.askedTexts(),
             (QStringList{"The rules document " + modules() + "/reg_fr.rtf cannot be read: it is not a rich-text document",
                          "The rules document " + modules() + "/reg_es.rtf cannot be read: it is not a regular file"}));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Exclamation);
}

// A FIFO or a device in a document's place: the window opens at once, and says that the
// document cannot be read and why, in the user's language; the view stays as it was.
void TestFormRules::specialFileAsDocument_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected"); // %1 the document's path
    QTest::newRow("FIFO at opening, English")
        << "fifo" << LanguageBaseEnglish << "The rules document %1 cannot be read: it is not a regular file";
    QTest::newRow("device at opening, Italian")
        << "device" << LanguageBaseItalian << "Il documento del regolamento %1 non può essere letto: non è un file normale";
}

void TestFormRules::specialFileAsDocument()
{
    QFETCH(QString, kind);
    QFETCH(int, language);
    QFETCH(QString, expected);
    // The document of the language at opening is the one replaced, so the failure happens while
    // the window opens.
    const QString document = language == LanguageBaseEnglish ? QStringLiteral("reg_en.rtf") : QStringLiteral("reg_it.rtf");
    installAll(document);
    const QString path = modules() + QLatin1Char('/') + document;
    // Opening a FIFO that has no writer can block; the guard lives through the show below.
    const HangGuard guard;
    // The device case is a symbolic link to /dev/zero, a character device that never ends.
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    SetLanguageBase(language);
    ScriptedPrompts prompts;
    FormRules& window = WindowRegistry::show<FormRules>();
    QVERIFY(view(window).document()->isEmpty());
    // Exactly one message, with the document's path filled in for %1.
    QCOMPARE(prompts.askedTexts(), QStringList{expected.arg(path)});
    QCOMPARE(prompts.last().title, StartUp::MessageTitle);
    // Another language's document still shows.
    clickButton(window, 5);
    QVERIFY(!view(window).document()->isEmpty());
    // Loading the German document raised no further message.
    QCOMPARE(prompts.asked().size(), 1);
}

void TestFormRules::typingWritesNothingBack()
{
    installAll();
    // Reads the document's bytes before the window opens, to compare with them at the end.
    const QString path = modules() + QStringLiteral("/reg_en.rtf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    FormRules& window = WindowRegistry::show<FormRules>();
    view(window).setFocus();
    // The view accepts typing, so the typed text appears at its start.
    QTest::keyClicks(&view(window), QStringLiteral("typed"));
    QVERIFY(view(window).toPlainText().startsWith(QStringLiteral("typed")));
    // Button 4 reloads the English document, replacing the typed text.
    clickButton(window, 4);
    QVERIFY(view(window).toPlainText().startsWith(QStringLiteral("Z.O.L.")));

    QVERIFY(file.open(QIODevice::ReadOnly));
    // Typing and reloading left the file byte for byte as it was.
    QCOMPARE(file.readAll(), before);
}

void TestFormRules::resizing_data()
{
    QTest::addColumn<int>("widthTwips");
    QTest::addColumn<int>("heightTwips");
    QTest::addColumn<bool>("follows");

    // Columns: the window size in twips, and whether the view follows the new size.
    QTest::newRow("larger") << 12000 << 8000 << true;
    QTest::newRow("smaller") << 4000 << 3000 << true;
    // 150 twips is less than the 200 twips the view's width is reduced by, so the view keeps its
    // old size instead.
    QTest::newRow("narrower than the margin") << 150 << 3000 << false;
    QTest::newRow("lower than the margin") << 4000 << 150 << false;
}

void TestFormRules::resizing()
{
    QFETCH(int, widthTwips);
    QFETCH(int, heightTwips);
    QFETCH(bool, follows);

    installAll();
    FormRules& window = WindowRegistry::show<FormRules>();
    QTextEdit& box = view(window);
    const QPoint place = box.pos();
    const QSize before = box.size();

    window.resize(twips(widthTwips), twips(heightTwips));
    // QTRY_COMPARE waits, because the window system may apply the resize later.
    QTRY_COMPARE(window.size(), QSize(twips(widthTwips), twips(heightTwips)));
    QCOMPARE(box.pos(), place);
    // A view that follows is 200 twips narrower than the window, and shorter by its top offset
    // plus its left offset. For "larger" that is 12000 − 200 twips wide.
    const QSize expected = follows ? QSize(window.width() - twips(200), window.height() - place.y() - place.x()) : before;
    QCOMPARE(box.size(), expected);
}

void TestFormRules::minimisedLeavesView()
{
    installAll();
    FormRules& window = WindowRegistry::show<FormRules>();
    QTextEdit& box = view(window);
    const QSize before = box.size();

    // Minimised first, so the resize below comes while the window is minimised.
    window.showMinimized();
    QTRY_VERIFY(window.isMinimized());
    window.resize(twips(12000), twips(8000));
    QTRY_COMPARE(window.size(), QSize(twips(12000), twips(8000)));
    // While minimised, the view keeps its size even for a larger window.
    QCOMPARE(box.size(), before);
}

QTEST_MAIN(TestFormRules)
#include "TestFormRules.moc"
