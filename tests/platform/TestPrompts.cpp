/*
 * Exercises the Prompts interface two ways: through ScriptedPrompts, which hands out queued
 * answers, records each ask as a PromptRecord and counts the asks it cannot answer, and through
 * DialogPrompts, whose real Qt dialogs a DialogDriver works. A ScriptedPrompts is
 * Prompts::current() while it lives, and the previous one comes back when it goes, so a local
 * instance is all a scripted test needs. A dialog test builds its driver before the blocking call.
 * The driver polls the top-level widgets, acts once the dialog shows, and the call returns what
 * that action chose. m_dir holds the files the file dialogs browse.
 */
#include "DialogPrompts.h"
#include "ScriptedPrompts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using Answer = Prompts::Answer;
using Buttons = Prompts::Buttons;
using Icon = Prompts::Icon;
using Kind = PromptRecord::Kind;

namespace {

// Walks the top-level widgets in the order Qt lists them and returns the first visible one of type
// Dialog, or nullptr; a hidden dialog of that type is passed over, so a closed one is not acted on
// again.
template <class Dialog>
Dialog* openDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Runs `act` on the dialog of type Dialog once one shows. A dialog left open is rejected
// after a while so a failing test cannot hang; the timers end with the driver.
template <class Dialog>
class DialogDriver : public QObject {
public:
    // Polling starts in the constructor, before the caller enters the dialog's modal loop; the
    // single shots fire only once that loop runs events.
    explicit DialogDriver(std::function<void(Dialog*)> act)
        : m_act(std::move(act))
    {
        poll();
        // After 10000 ms any visible QDialog is rejected, whatever its type, so a nested box left
        // open by a failing act also ends with a cancel.
        QTimer::singleShot(10000, this, [] {
            if (auto* dialog = openDialog<QDialog>())
                dialog->reject();
        });
    }
    // Set just before act runs; tests check it to show the answer came from a dialog that was
    // actually shown.
    bool seen = false;

private:
    // Rearms a 10 ms single shot until a visible Dialog is found, then runs act once and stops; a
    // later dialog of the same type gets no action from this driver.
    void poll()
    {
        QTimer::singleShot(10, this, [this] {
            if (Dialog* dialog = openDialog<Dialog>()) {
                seen = true;
                m_act(dialog);
            } else {
                poll();
            }
        });
    }
    std::function<void(Dialog*)> m_act;
};

} // namespace

// Registered so Answer and Buttons can be columns in QTest data tables and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Prompts::Answer)
Q_DECLARE_METATYPE(Prompts::Buttons)

class TestPrompts : public QObject {
    Q_OBJECT

private slots:
    void scriptedRecordsWhatWasAsked();
    void scriptedAnswersInOrder();
    void scriptedFlagsWhatItCannotAnswer_data();
    void scriptedFlagsWhatItCannotAnswer();
    void noticeNeedsNoQueuedAnswer();
    void scriptedDialogsRecordFoldersAndFilters();
    void installingRestoresThePrevious();

    void lineBreaks_data();
    void lineBreaks();
    void realMessageClickedButton_data();
    void realMessageClickedButton();
    void realMessageShowsWhatWasAsked();
    void boxStaysOnTheScreen_data();
    void boxStaysOnTheScreen();
    void defaultButton_data();
    void defaultButton();
    void realInputBox();
    void realOpenFileStartsInTheFolder();
    void realSaveFileName_data();
    void realSaveFileName();

private:
    // One temporary folder for the whole test object, shared by the open and save tests and
    // removed when the object is destroyed.
    QTemporaryDir m_dir;
};

void TestPrompts::scriptedRecordsWhatWasAsked()
{
    ScriptedPrompts prompts;
    // Queued before the asks; the Yes/No question takes it, and the notice that follows needs no
    // answer.
    prompts.answer(Answer::Yes);
    Prompts& current = Prompts::current();
    QCOMPARE(&current, static_cast<Prompts*>(&prompts));
    current.message(QStringLiteral("Reference not found\rStore it?"), Icon::None, Buttons::YesNo,
                    QStringLiteral("Z.O.L.  Brennmoor Award"));
    current.message(QStringLiteral("Saved"), Icon::Information);

    QCOMPARE(prompts.asked().size(), 2);
    const PromptRecord& question = prompts.asked()[0];
    QCOMPARE(question.kind, Kind::Message);
    // The CR is recorded as written; only DialogPrompts turns it into a line break when showing
    // it.
    QCOMPARE(question.text, QStringLiteral("Reference not found\rStore it?"));
    QCOMPARE(question.icon, Icon::None);
    QCOMPARE(question.buttons, Buttons::YesNo);
    QCOMPARE(question.title, QStringLiteral("Z.O.L.  Brennmoor Award"));
    // No title of its own: the program's name, as a user would see it.
    QCOMPARE(prompts.last().title, Prompts::ProgramName);
    QCOMPARE(prompts.last().icon, Icon::Information);
    QCOMPARE(prompts.askedTexts(), (QStringList{"Reference not found\rStore it?", "Saved"}));
    QCOMPARE(prompts.unexpectedCount(), 0);
}

void TestPrompts::scriptedAnswersInOrder()
{
    ScriptedPrompts prompts;
    // Answers, texts and cancels share one queue, taken front to back: No, then the text, then
    // Yes, then the cancel that makes the last input box return nullopt.
    prompts.answer(Answer::No).answerText(QStringLiteral("IK1ABC")).answer(Answer::Yes).answerCancel();
    Prompts& p = Prompts::current();
    QCOMPARE(p.message(QStringLiteral("1"), Icon::Question, Buttons::YesNoCancel), Answer::No);
    QCOMPARE(p.inputBox(QStringLiteral("Call?")), std::optional<QString>(QStringLiteral("IK1ABC")));
    QCOMPARE(p.message(QStringLiteral("2"), Icon::None, Buttons::YesNo), Answer::Yes);
    QCOMPARE(p.inputBox(QStringLiteral("Again?")), std::nullopt);
    // Zero pending shows that all four queued entries were taken, one per ask.
    QCOMPARE(prompts.pending(), 0);
    QCOMPARE(prompts.unexpectedCount(), 0);
}

// Each row is an ask the queue cannot serve, either with nothing queued or with an answer that is
// not among the offered buttons; the fallback is No when only Yes and No are offered, otherwise
// Cancel. queued is ignored when queueSomething is false.
void TestPrompts::scriptedFlagsWhatItCannotAnswer_data()
{
    QTest::addColumn<bool>("queueSomething");
    QTest::addColumn<Answer>("queued");
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<Answer>("expected");
    QTest::newRow("empty queue, Yes/No") << false << Answer::Ok << Buttons::YesNo << Answer::No;
    QTest::newRow("empty queue, Yes/No/Cancel") << false << Answer::Ok << Buttons::YesNoCancel << Answer::Cancel;
    QTest::newRow("empty queue, OK/Cancel") << false << Answer::Ok << Buttons::OkCancel << Answer::Cancel;
    QTest::newRow("Yes for OK/Cancel") << true << Answer::Yes << Buttons::OkCancel << Answer::Cancel;
    QTest::newRow("Cancel for Yes/No") << true << Answer::Cancel << Buttons::YesNo << Answer::No;
}

void TestPrompts::scriptedFlagsWhatItCannotAnswer()
{
    QFETCH(bool, queueSomething);
    QFETCH(Answer, queued);
    QFETCH(Buttons, buttons);
    QFETCH(Answer, expected);
    ScriptedPrompts prompts;
    if (queueSomething)
        prompts.answer(queued);
    // The unfitting ask still gets the fallback, is counted once and is flagged on its record, and
    // a mismatched queued answer is used up, leaving nothing pending.
    QCOMPARE(Prompts::current().message(QStringLiteral("Delete all?"), Icon::None, buttons), expected);
    QCOMPARE(prompts.unexpectedCount(), 1);
    QVERIFY(prompts.last().unexpected);
    QCOMPARE(prompts.pending(), 0);

    // Text asks without a text reply: nothing chosen, flagged.
    prompts.answer(Answer::Yes);
    // Neither ask gets a text reply, so both return nullopt, and each adds a flag to the one
    // already counted, 3 in all.
    QCOMPARE(Prompts::current().inputBox(QStringLiteral("Call?")), std::nullopt);
    QCOMPARE(Prompts::current().openFile(QString(), QString(), {}), std::nullopt);
    QCOMPARE(prompts.unexpectedCount(), 3);
}

void TestPrompts::noticeNeedsNoQueuedAnswer()
{
    ScriptedPrompts prompts;
    prompts.answer(Answer::Yes);
    Prompts& p = Prompts::current();
    // Called with Icon::Information and no buttons, message answers Ok at once and leaves the
    // queued Yes in place.
    QCOMPARE(p.message(QStringLiteral("Import finished"), Icon::Information), Answer::Ok);
    // The Yes waited for the question.
    QCOMPARE(p.message(QStringLiteral("Print?"), Icon::None, Buttons::YesNo), Answer::Yes);
    // A queued Ok is taken by the notice it was meant for.
    prompts.answer(Answer::Ok).answer(Answer::No);
    // The notice answers Ok, and the No behind it stays for the Yes/No question.
    QCOMPARE(p.message(QStringLiteral("Done")), Answer::Ok);
    QCOMPARE(p.message(QStringLiteral("Again?"), Icon::None, Buttons::YesNo), Answer::No);
    QCOMPARE(prompts.unexpectedCount(), 0);
}

void TestPrompts::scriptedDialogsRecordFoldersAndFilters()
{
    ScriptedPrompts prompts;
    prompts.answerText(QStringLiteral("/data/IK1ABC_ZOLH.ADI"))
        .answerText(QStringLiteral("/credit/ACCR_IK1ABC.txt"))
        .answerCancel();
    Prompts& p = Prompts::current();
    const QStringList adif{QStringLiteral("ADIF (*.adi *.ADI)")};
    QCOMPARE(p.openFile(QStringLiteral("Import"), QStringLiteral("/prog/DataFiles"), adif),
             std::optional<QString>(QStringLiteral("/data/IK1ABC_ZOLH.ADI")));
    QCOMPARE(p.saveFile(QString(), QStringLiteral("/prog/CreditFiles/ACCR_IK1ABC.txt"), {QStringLiteral("Text (*.txt)")}),
             std::optional<QString>(QStringLiteral("/credit/ACCR_IK1ABC.txt")));
    // answerCancel makes chooseFolder return nullopt; it counts as an answer, so unexpectedCount
    // stays 0.
    QCOMPARE(p.chooseFolder(QStringLiteral("Backup"), QStringLiteral("/backups")), std::nullopt);

    QCOMPARE(prompts.asked().size(), 3);
    QCOMPARE(prompts.asked()[0].kind, Kind::OpenFile);
    QCOMPARE(prompts.asked()[0].folder, QStringLiteral("/prog/DataFiles"));
    QCOMPARE(prompts.asked()[0].filters, adif);
    QCOMPARE(prompts.asked()[0].title, QStringLiteral("Import"));
    QCOMPARE(prompts.asked()[1].kind, Kind::SaveFile);
    // For saveFile the folder is taken from the proposed path: '/prog/CreditFiles/ACCR_IK1ABC.txt'
    // is recorded with folder '/prog/CreditFiles' and with the whole path as proposed.
    QCOMPARE(prompts.asked()[1].folder, QStringLiteral("/prog/CreditFiles"));
    QCOMPARE(prompts.asked()[1].proposed, QStringLiteral("/prog/CreditFiles/ACCR_IK1ABC.txt"));
    QCOMPARE(prompts.asked()[2].kind, Kind::ChooseFolder);
    QCOMPARE(prompts.asked()[2].folder, QStringLiteral("/backups"));
    QCOMPARE(prompts.unexpectedCount(), 0);
}

void TestPrompts::installingRestoresThePrevious()
{
    Prompts* real = &Prompts::current();
    // With no ScriptedPrompts alive, current() is the DialogPrompts that the real-dialog tests
    // below use.
    QVERIFY(dynamic_cast<DialogPrompts*>(real));
    {
        ScriptedPrompts outer;
        {
            ScriptedPrompts inner;
            QCOMPARE(&Prompts::current(), static_cast<Prompts*>(&inner));
            Prompts::current().message(QStringLiteral("inner"));
            // The inner instance shadows outer, so outer records nothing of that ask.
            QCOMPARE(outer.asked().size(), 0);
        }
        // Each destruction brings back the instance installed before it, in stack order.
        QCOMPARE(&Prompts::current(), static_cast<Prompts*>(&outer));
    }
    QCOMPARE(&Prompts::current(), real);
}

// The rows fix the rule: CR LF is one break, any other CR becomes LF and LF stays, so LF CR counts
// as two; text that looks like markup or entities passes through untouched.
void TestPrompts::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CR alone") << QStringLiteral("Reference not found\rStore it?")
                              << QStringLiteral("Reference not found\nStore it?");
    QTest::newRow("CR LF is one break") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb");
    QTest::newRow("LF stays") << QStringLiteral("a\nb") << QStringLiteral("a\nb");
    QTest::newRow("two CRs") << QStringLiteral("a\r\rb") << QStringLiteral("a\n\nb");
    QTest::newRow("LF CR is two") << QStringLiteral("a\n\rb") << QStringLiteral("a\n\nb");
    QTest::newRow("trailing CR") << QStringLiteral("a\r") << QStringLiteral("a\n");
    QTest::newRow("none") << QStringLiteral("<EOR> & more") << QStringLiteral("<EOR> & more");
}

void TestPrompts::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(DialogPrompts::displayText(text), shown);
}

// Esc presses the box's escape button: Cancel where it is offered, and the only button, OK, on a
// box that offers just OK.
void TestPrompts::realMessageClickedButton_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<int>("click");  // a QMessageBox::StandardButton, or 0 for Esc
    QTest::addColumn<Answer>("answer");
    QTest::newRow("Yes") << Buttons::YesNo << int(QMessageBox::Yes) << Answer::Yes;
    QTest::newRow("No") << Buttons::YesNo << int(QMessageBox::No) << Answer::No;
    QTest::newRow("Cancel of three") << Buttons::YesNoCancel << int(QMessageBox::Cancel) << Answer::Cancel;
    QTest::newRow("OK of OK/Cancel") << Buttons::OkCancel << int(QMessageBox::Ok) << Answer::Ok;
    QTest::newRow("Esc on Yes/No/Cancel") << Buttons::YesNoCancel << 0 << Answer::Cancel;
    QTest::newRow("Esc on OK") << Buttons::Ok << 0 << Answer::Ok;
}

void TestPrompts::realMessageClickedButton()
{
    QFETCH(Buttons, buttons);
    QFETCH(int, click);
    QFETCH(Answer, answer);
    // Built before message() so its poll timer is armed when the modal loop starts; the click is
    // chosen from the row.
    DialogDriver<QMessageBox> driver([click](QMessageBox* box) {
        if (click == 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::mouseClick(box->button(QMessageBox::StandardButton(click)), Qt::LeftButton);
    });
    QCOMPARE(Prompts::current().message(QStringLiteral("Question"), Icon::Question, buttons), answer);
    QVERIFY(driver.seen);
}

void TestPrompts::realMessageShowsWhatWasAsked()
{
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttonCount = 0;
    bool defaultIsYes = false;
    // Everything is copied out inside the driver, while the box still exists, and compared after
    // message() returns.
    DialogDriver<QMessageBox> driver([&](QMessageBox* box) {
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttonCount = box->buttons().size();
        defaultIsYes = box->defaultButton() == box->button(QMessageBox::Yes);
        // Plain text format keeps '<EOR>' from being read as markup.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QVERIFY(box->button(QMessageBox::Yes));
        QVERIFY(box->button(QMessageBox::No));
        box->button(QMessageBox::No)->click();
    });
    // Icon::Exclamation shows as QMessageBox::Warning, no title gives Prompts::ProgramName, and
    // with no default named the first button, Yes, is the default.
    const Answer answer = Prompts::current().message(QStringLiteral("The file <EOR>\rholds no QSO."),
                                                     Icon::Exclamation, Buttons::YesNo);
    QVERIFY(driver.seen);
    QCOMPARE(answer, Answer::No);
    QCOMPARE(text, QStringLiteral("The file <EOR>\nholds no QSO."));
    QCOMPARE(title, Prompts::ProgramName);
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(buttonCount, 2);
    QVERIFY(defaultIsYes);
}

// Whatever a message holds, the box and its buttons stay on the screen: a server's reply of
// 480 line ends, a line of 100,000 characters, 300 long lines. What is left out is marked.
void TestPrompts::boxStaysOnTheScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shownStart");
    // Each of the 300 lines holds at least 73 characters before its CR.
    QString longLines;
    for (int i = 0; i < 300; ++i)
        longLines += QStringLiteral("line %1 ").arg(i) + QString(60, QLatin1Char('w')) + QStringLiteral(" words\r");
    // The expected start stops at the first of the 480 breaks; beyond it the test only requires
    // the ellipsis at the end.
    QTest::newRow("480 CRs") << "The mail server did not accept the message.\r\n550 denied" + QString(480, QLatin1Char('\r'))
            + "Email inviata con successo"
                             << "The mail server did not accept the message.\n550 denied\n";
    QTest::newRow("one line of 100,000 characters") << "The file cannot be read.\r" + QString(100000, QLatin1Char('x'))
                                                    << "The file cannot be read.\nxxx";
    QTest::newRow("300 long lines") << "The list holds:\r" + longLines << "The list holds:\nline 0 ";
}

void TestPrompts::boxStaysOnTheScreen()
{
    QFETCH(QString, text);
    QFETCH(QString, shownStart);
    QString shown;
    QRect box, button, screen;
    DialogDriver<QMessageBox> driver([&](QMessageBox* dialog) {
        shown = dialog->text();
        box = dialog->frameGeometry();
        QAbstractButton* ok = dialog->button(QMessageBox::Ok);
        // mapToGlobal of the button's top-left corner plus its size puts the button in the same
        // screen coordinates as availableGeometry.
        button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        screen = dialog->screen()->availableGeometry();
        ok->click();
    });
    QCOMPARE(Prompts::current().message(text, Icon::Critical, Buttons::Ok), Answer::Ok);
    QVERIFY(driver.seen);
    // The whole OK button must lie within the screen's usable area and the frame must be no taller
    // than it, with the sizes given in the failure message.
    QVERIFY2(screen.contains(button), qPrintable(QStringLiteral("button %1,%2 %3x%4 on a screen of %5x%6")
                                                     .arg(button.x()).arg(button.y()).arg(button.width())
                                                     .arg(button.height()).arg(screen.width()).arg(screen.height())));
    QVERIFY2(box.height() <= screen.height(), qPrintable(QString::number(box.height())));
    QVERIFY(shown.startsWith(shownStart));
    // U+2026, the ellipsis, marks the cut; staying under 20000 characters means even the
    // 100,000-character row was shortened.
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(shown.size() < 20000);
}

// Enter answers the default button: the first one, or the offered one the caller named. The
// scripted prompts record the same default.
void TestPrompts::defaultButton_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<int>("wanted"); // -1: none named
    QTest::addColumn<Answer>("enter");

    QTest::newRow("Yes/No, none named") << Buttons::YesNo << -1 << Answer::Yes;
    QTest::newRow("Yes/No, No named") << Buttons::YesNo << int(Answer::No) << Answer::No;
    QTest::newRow("Yes/No/Cancel, No named") << Buttons::YesNoCancel << int(Answer::No) << Answer::No;
    QTest::newRow("OK, No not offered") << Buttons::Ok << int(Answer::No) << Answer::Ok;
    QTest::newRow("OK/Cancel, Cancel named") << Buttons::OkCancel << int(Answer::Cancel) << Answer::Cancel;
}

void TestPrompts::defaultButton()
{
    QFETCH(Buttons, buttons);
    QFETCH(int, wanted);
    QFETCH(Answer, enter);
    // -1 means no default is named; any other value is cast back to an Answer.
    const std::optional<Answer> named = wanted < 0 ? std::nullopt : std::optional<Answer>(Answer(wanted));

    // Return presses the default button, so the answer tells which button was the default.
    DialogDriver<QMessageBox> driver([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    QCOMPARE(Prompts::current().message(QStringLiteral("Cancel all Credits?"), Icon::None, buttons, QString(), named),
             enter);
    QVERIFY(driver.seen);

    ScriptedPrompts scripted;
    // The same call against a scripted prompt, with nothing queued; only the recorded default is
    // checked, including Ok when the named No is not offered.
    Prompts::current().message(QStringLiteral("Cancel all Credits?"), Icon::None, buttons, QString(), named);
    QCOMPARE(scripted.last().defaultButton, enter);
}

void TestPrompts::realInputBox()
{
    QString label, shownDefault;
    DialogDriver<QInputDialog> typing([&](QInputDialog* dialog) {
        label = dialog->labelText();
        shownDefault = dialog->textValue();
        QLineEdit* edit = dialog->findChild<QLineEdit*>();
        QVERIFY(edit);
        // selectAll makes the typing replace the default 'I' rather than append to it, so the
        // result is exactly the typed text.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("IK1ABC"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const std::optional<QString> typed =
        Prompts::current().inputBox(QStringLiteral("Call\rsign?"), QStringLiteral("Find"), QStringLiteral("I"));
    QVERIFY(typing.seen);
    QCOMPARE(typed, std::optional<QString>(QStringLiteral("IK1ABC")));
    QCOMPARE(label, QStringLiteral("Call\nsign?"));
    QCOMPARE(shownDefault, QStringLiteral("I"));

    // A second driver for the second call, since the first one stopped polling after acting.
    DialogDriver<QInputDialog> cancelling([](QInputDialog* dialog) { dialog->reject(); });
    QCOMPARE(Prompts::current().inputBox(QStringLiteral("Call?")), std::nullopt);
    QVERIFY(cancelling.seen);
}

void TestPrompts::realOpenFileStartsInTheFolder()
{
    QVERIFY(m_dir.isValid());
    const QString file = m_dir.filePath(QStringLiteral("IK1ABC_ZOLH.ADI"));
    {
        // An empty file is written so the dialog has something to select.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QStringList filters{QStringLiteral("ADIF (*.adi *.ADI)"), QStringLiteral("All (*)")};
    QString folder;
    QStringList shownFilters;
    DialogDriver<QFileDialog> choosing([&](QFileDialog* dialog) {
        // absolutePath on both sides lets differently written forms of the temp path compare
        // equal.
        folder = dialog->directory().absolutePath();
        shownFilters = dialog->nameFilters();
        // The dialog lists its folder in the background, and a choice made before the list
        // arrives can be turned down; choose again until the dialog takes it.
        auto choose = [dialog, file] {
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();
        };
        // One try is made at once; only if the dialog is still open is a 50 ms retry timer added,
        // parented to the dialog so it stops with it.
        choose();
        if (dialog->isVisible()) {
            auto* retry = new QTimer(dialog);
            QObject::connect(retry, &QTimer::timeout, dialog, choose);
            retry->start(50);
        }
    });
    const std::optional<QString> chosen = Prompts::current().openFile(QStringLiteral("Import"), m_dir.path(), filters);
    QVERIFY(choosing.seen);
    QCOMPARE(folder, QDir(m_dir.path()).absolutePath());
    QCOMPARE(shownFilters, filters);
    QVERIFY2(chosen == std::optional<QString>(file), qPrintable(chosen.value_or(QStringLiteral("<cancelled>"))));

    DialogDriver<QFileDialog> cancelling([](QFileDialog* dialog) { dialog->reject(); });
    // Rejecting gives nullopt, also with an empty title.
    QCOMPARE(Prompts::current().openFile(QString(), m_dir.path(), filters), std::nullopt);
    QVERIFY(cancelling.seen);
}

// SaveName is read from the data table below, so it needs a metatype too.
Q_DECLARE_METATYPE(Prompts::SaveName)

void TestPrompts::realSaveFileName_data()
{
    // AsTyped returns the name as typed, with no extension added and no question before replacing;
    // Confirmed adds the proposed .txt and asks before replacing. An empty expected marks the row
    // whose question is turned down, so that save is cancelled.
    QTest::addColumn<Prompts::SaveName>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("asked"); // whether replacing a file was questioned
    QTest::newRow("as typed: no extension added") << Prompts::SaveName::AsTyped << "ACCR_IK1ABC" << "ACCR_IK1ABC" << false;
    QTest::newRow("as typed: a file replaced without a question")
        << Prompts::SaveName::AsTyped << "ACCR_OLD.txt" << "ACCR_OLD.txt" << false;
    QTest::newRow("confirmed: the proposed extension added")
        << Prompts::SaveName::Confirmed << "ACCR_IK1ABC" << "ACCR_IK1ABC.txt" << false;
    QTest::newRow("confirmed: replacing is questioned") << Prompts::SaveName::Confirmed << "ACCR_OLD.txt" << "" << true;
}

void TestPrompts::realSaveFileName()
{
    QFETCH(Prompts::SaveName, name);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(bool, asked);
    QVERIFY(m_dir.isValid());
    {
        // ACCR_OLD.txt is written for the replacing rows; the proposed ACCR_IK1ABC.txt is never
        // written, so that name raises no question.
        QFile old(m_dir.filePath(QStringLiteral("ACCR_OLD.txt")));
        QVERIFY(old.open(QIODevice::WriteOnly));
    }
    // A question about replacing is turned down, so the dialog stays until it is rejected.
    DialogDriver<QMessageBox> question([](QMessageBox* box) {
        // Clicks No when it is offered, otherwise rejects; then the file dialog behind the
        // question is rejected, so saveFile ends with nullopt.
        box->button(QMessageBox::No) ? box->button(QMessageBox::No)->click() : box->reject();
        if (auto* dialog = openDialog<QFileDialog>())
            dialog->reject();
    });
    DialogDriver<QFileDialog> saving([&](QFileDialog* dialog) {
        // As with opening: a choice made before the folder is listed can be turned down.
        auto choose = [dialog, typed] {
            // No try is made while a question is up or once the dialog has closed, because the
            // retry timer may still fire then.
            if (!dialog->isVisible() || openDialog<QMessageBox>())
                return;
            // The listing, when it arrives, can put the proposed name back over the typed one.
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!edit)
                return;
            edit->setText(typed);
            // Accepts only when the first selected file begins with the typed text, which means
            // the listing has not put the proposed name back since setText.
            if (!QFileInfo(dialog->selectedFiles().value(0)).fileName().startsWith(typed))
                return;
            static_cast<QDialog*>(dialog)->accept();
        };
        choose();
        if (dialog->isVisible()) {
            auto* retry = new QTimer(dialog);
            QObject::connect(retry, &QTimer::timeout, dialog, choose);
            retry->start(50);
        }
    });
    // The proposed path gives both the starting folder and the suggested name.
    const std::optional<QString> chosen = Prompts::current().saveFile(
        QStringLiteral("Salva"), m_dir.filePath(QStringLiteral("ACCR_IK1ABC.txt")), {QStringLiteral("*.txt (*.txt)")},
        name);
    QVERIFY(saving.seen);
    QCOMPARE(question.seen, asked);
    // An empty expected stands for a cancelled save.
    if (expected.isEmpty())
        QCOMPARE(chosen, std::nullopt);
    else
        QCOMPARE(chosen.value_or(QStringLiteral("<cancelled>")), m_dir.filePath(expected));
}

// QTEST_MAIN builds a QApplication, which the real dialogs need.
QTEST_MAIN(TestPrompts)
#include "TestPrompts.moc"
