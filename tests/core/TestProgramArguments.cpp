/*
 * Checks that a command line full of Qt options reaches the program whole while Qt applies none of
 * them. ProgramArguments takes the line and gives QApplication its own argc and argv. It keeps the
 * text for the program's parser. main must make ProgramArguments before QApplication, and the test
 * object holds a reference to that same object.
 */
#include "StartUp.h"

#include <QApplication>
#include <QStyle>
#include <QtTest>

// The application made as main() makes it, from a command line full of Qt's own options.

namespace {

char program[] = "kestrelog";
char reverse[] = "-reverse";
char styleOption[] = "-style";
char styleName[] = "windows";
char manager[] = "-m";
// The array ends in a null pointer, as argv does; the count of 5 leaves that pointer out.
char* commandLine[] = {program, reverse, styleOption, styleName, manager, nullptr};
int commandLineCount = 5;

} // namespace

class TestProgramArguments : public QObject {
    Q_OBJECT
public:
    explicit TestProgramArguments(const StartUp::ProgramArguments& arguments)
        : m_arguments(arguments)
    {
    }

private slots:
    void qtOptionsDoNothing();
    void theWholeLineIsTheProgramsOwn();

private:
    // A reference, so the ProgramArguments made in main must outlive the test object, as it does
    // there.
    const StartUp::ProgramArguments& m_arguments;
};

void TestProgramArguments::qtOptionsDoNothing()
{
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QVERIFY(QApplication::style()->name().compare("windows", Qt::CaseInsensitive) != 0);
    QCOMPARE(QCoreApplication::arguments(), QStringList{"kestrelog"});
}

void TestProgramArguments::theWholeLineIsTheProgramsOwn()
{
    QCOMPARE(m_arguments.text(), QStringLiteral("-reverse -style windows -m"));
    const StartUp::CommandLine line = StartUp::ParseCommandLine(m_arguments.text());
    // The parser upper-cases each token, and "-M" is what sets manager mode.
    QCOMPARE(line.tokens, (QStringList{"-REVERSE", "-STYLE", "WINDOWS", "-M"}));
    QVERIFY(line.managerMode);
}

int main(int argc, char** argv)
{
    StartUp::ProgramArguments arguments(commandLineCount, commandLine);
    QApplication app(arguments.qtArgc(), arguments.qtArgv());
    TestProgramArguments test(arguments);
    // QtTest reads its own options from the real command line, not from the one above.
    return QTest::qExec(&test, argc, argv);
}

#include "TestProgramArguments.moc"
