#include "FormAbbazie.h"
#include "FormManager.h"
#include "FormPacket.h"
#include "FormSearch.h"
#include "ScriptedPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

// The one-line boxes that take a search or a host: a paste keeps the rule that typed keys keep,
// and a box's length counts what the rule kept.
class TestPastedBoxes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pasteKeepsTheRule_data();
    void pasteKeepsTheRule();

private:
    std::unique_ptr<ScriptedPrompts> m_prompts;
};

namespace {

using MakeWindow = std::function<QWidget*()>;

// TAB, LF, NUL, SOH, BEL, ESC, DEL and NEL between letters.
const QString Controls = QStringLiteral("ab\tcd\nef") + QChar(0) + QStringLiteral("g") + QChar(1) + QStringLiteral("h")
    + QChar(7) + QStringLiteral("i") + QChar(0x1b) + QStringLiteral("j") + QChar(0x7f) + QStringLiteral("k") + QChar(0x85)
    + QStringLiteral("l");

} // namespace

Q_DECLARE_METATYPE(MakeWindow)

void TestPastedBoxes::init()
{
    m_prompts = std::make_unique<ScriptedPrompts>();
}

void TestPastedBoxes::cleanup()
{
    QVERIFY(m_prompts->asked().isEmpty());
    m_prompts.reset();
}

void TestPastedBoxes::pasteKeepsTheRule_data()
{
    QTest::addColumn<MakeWindow>("make");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    const MakeWindow references = [] { return new FormAbbazie; };
    const MakeWindow finder = [] { return new FormSearch; };
    const MakeWindow cluster = [] { return new FormPacket; };
    const MakeWindow manager = [] { return new FormManager; };
    // A line break and a tab become a blank, the other controls go; the letters are upper-cased.
    QTest::newRow("reference list's search: control characters") << references << "TextZOL" << Controls
                                                                 << "AB CD EFGHIJK L";
    QTest::newRow("reference list's search: a name over two lines")
        << references << "TextZOL" << "san\r\npietro\n" << "SAN PIETRO ";
    QTest::newRow("QSO finder: control characters") << finder << "TextRicerca" << Controls << "AB CD EFGHIJK L";
    QTest::newRow("QSO finder: a call with a line end") << finder << "TextRicerca" << "ik1aaa\r\n" << "IK1AAA ";
    // A host holds no blank and no control character at all.
    QTest::newRow("cluster's host: control characters") << cluster << "TelnetHost" << Controls << "abcdefghijkl";
    QTest::newRow("cluster's host: a host with a line end")
        << cluster << "TelnetHost" << " dx.example.net\r\n" << "dx.example.net";
    // A reference holds no blank either, and the six characters are counted after the rule.
    QTest::newRow("manager's reference: blanks and a tab") << manager << "TextZol" << " lb00\t03\n" << "LB0003";
    QTest::newRow("manager's reference: control characters")
        << manager << "TextZol" << QStringLiteral("lb") + QChar(0) + "00" + QChar(0x1b) + "0" + QChar(0x7f) + "1"
        << "LB0001";
    QTest::newRow("manager's reference: longer than six") << manager << "TextZol" << "lb000123" << "LB0001";
}

void TestPastedBoxes::pasteKeepsTheRule()
{
    QFETCH(MakeWindow, make);
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    std::unique_ptr<QWidget> window(make());
    auto* edit = window->findChild<QLineEdit*>(box);
    QVERIFY(edit);
    edit->clear();
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), kept);
    QCOMPARE(edit->cursorPosition(), int(kept.size()));
}

QTEST_MAIN(TestPastedBoxes)
#include "TestPastedBoxes.moc"
