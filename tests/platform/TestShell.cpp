/*
 * Tests Shell, which passes web links, documents and text files to an external opener found on
 * PATH; while a ShellRecorder lives, the innermost one captures the requests. The recorder tests
 * check which links and paths are refused and how accepted ones are normalised before handing
 * over. The other tests put a small shell script named Shell::Opener in a temporary bin folder and
 * point PATH at it through ScopedPath, to watch the real process start and fail. init gives each
 * test a fresh temporary folder.
 */
#include "Shell.h"
#include "ShellRecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Puts PATH back after a test that replaced it.
class ScopedPath {
public:
    // Keeps the old PATH and sets the new one in the file-name encoding; the destructor puts the
    // old one back even when a check returns early.
    explicit ScopedPath(const QString& path)
        : m_old(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(path));
    }
    ~ScopedPath() { qputenv("PATH", m_old); }

private:
    QByteArray m_old;
};

// Creates the file, or empties an existing one, and tells whether that worked.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT

private slots:
    void init();
    void webLinks_data();
    void webLinks();
    void filesAreRecordedAbsolute();
    void missingFilesAreRefused();
    void recordersNest();
    void argumentsReachTheOpenerAsGiven();
    void missingOpenerIsReported();
    void openerThatFindsNoProgram_data();
    void openerThatFindsNoProgram();

private:
    // Held by pointer so init can replace it before each test; assigning the new folder deletes
    // the previous one along with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestShell::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Only http and https links with a host are opened; the scheme is lower-cased and a blank is
// percent-encoded before handing over. Other schemes, text without a scheme, a command-line option
// and empty input are refused.
void TestShell::webLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("handedOver");
    QTest::newRow("http") << "http://www.example.org/zol" << true << "http://www.example.org/zol";
    QTest::newRow("https, upper-case scheme") << "HTTPS://example.org/a?b=c" << true << "https://example.org/a?b=c";
    QTest::newRow("blank inside is encoded") << "http://example.org/a b" << true << "http://example.org/a%20b";
    QTest::newRow("file") << "file:///etc/passwd" << false << "";
    QTest::newRow("javascript") << "javascript:alert(1)" << false << "";
    QTest::newRow("mailto") << "mailto:op@example.org" << false << "";
    QTest::newRow("no scheme") << "www.example.org" << false << "";
    QTest::newRow("option-like") << "--help" << false << "";
    QTest::newRow("no host") << "http://" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void TestShell::webLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    QFETCH(QString, handedOver);
    ShellRecorder recorder;
    const ShellResult result = Shell::openWebLink(link);
    QCOMPARE(result.ok(), opened);
    if (opened) {
        QCOMPARE(recorder.requests().size(), 1);
        QCOMPARE(recorder.requests().first().kind, ShellRequest::Kind::WebLink);
        QCOMPARE(recorder.requests().first().target, handedOver);
    } else {
        // A refusal carries an error text and reaches no recorder.
        QVERIFY(!result.error.isEmpty());
        QVERIFY(recorder.requests().isEmpty());
    }
}

void TestShell::filesAreRecordedAbsolute()
{
    // A file named like an option must reach the opener as a path.
    QVERIFY(touch(m_dir->filePath(QStringLiteral("-h"))));
    QVERIFY(touch(m_dir->filePath(QStringLiteral("log list.txt"))));
    const QString oldCurrent = QDir::currentPath();
    // Relative names resolve against the current folder, which is switched to the temporary one
    // and switched back before any check can return early.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    ShellRecorder recorder;
    const bool documentOk = Shell::openDocument(QStringLiteral("-h")).ok();
    const bool editorOk = Shell::openInTextEditor(QStringLiteral("log list.txt")).ok();
    QDir::setCurrent(oldCurrent);
    QVERIFY(documentOk);
    QVERIFY(editorOk);
    QCOMPARE(recorder.requests().size(), 2);
    QCOMPARE(recorder.requests()[0].kind, ShellRequest::Kind::Document);
    // canonicalPath is used because the temporary folder may sit behind a symbolic link that the
    // recorded path has resolved.
    QCOMPARE(recorder.requests()[0].target, QDir(m_dir->path()).canonicalPath() + QStringLiteral("/-h"));
    QCOMPARE(recorder.requests()[1].kind, ShellRequest::Kind::TextEditor);
    QCOMPARE(recorder.requests()[1].target, QDir(m_dir->path()).canonicalPath() + QStringLiteral("/log list.txt"));
}

void TestShell::missingFilesAreRefused()
{
    ShellRecorder recorder;
    QVERIFY(!Shell::openDocument(m_dir->filePath(QStringLiteral("missing.doc"))).ok());
    QVERIFY(!Shell::openDocument(QString()).ok());
    QVERIFY(!Shell::openInTextEditor(m_dir->filePath(QStringLiteral("missing.txt"))).ok());
    // A folder is refused by the editor just like a missing file.
    QVERIFY(!Shell::openInTextEditor(m_dir->path()).ok());
    QVERIFY(recorder.requests().isEmpty());
}

void TestShell::recordersNest()
{
    ShellRecorder outer;
    {
        ShellRecorder inner;
        QVERIFY(Shell::openWebLink(QStringLiteral("http://example.org/1")).ok());
        QCOMPARE(inner.requests().size(), 1);
    }
    // Once the inner recorder is gone, requests reach outer again; outer never saw the first one.
    QVERIFY(Shell::openWebLink(QStringLiteral("http://example.org/2")).ok());
    QCOMPARE(outer.requests().size(), 1);
    QCOMPARE(outer.requests().first().target, QStringLiteral("http://example.org/2"));
}

void TestShell::argumentsReachTheOpenerAsGiven()
{
    // A stand-in opener that writes each argument it gets on a line of its own.
    const QString bin = m_dir->filePath(QStringLiteral("bin"));
    const QString out = m_dir->filePath(QStringLiteral("args.txt"));
    QVERIFY(QDir().mkpath(bin));
    QFile script(bin + QLatin1Char('/') + Shell::Opener);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script writes to a .part file and renames it, so out appears only when complete and the
    // test never reads half of it.
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + QFile::encodeName(out)
                 + ".part\"\nmv \"" + QFile::encodeName(out) + ".part\" \"" + QFile::encodeName(out) + "\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // Quotes, blanks and a command substitution that a shell would run.
    const QString document = m_dir->filePath(QStringLiteral("it's a \"log\" $(touch pwned).txt"));
    QVERIFY(touch(document));
    // /usr/bin and /bin stay on PATH so the script's mv is found.
    const ScopedPath path(bin + QStringLiteral(":/usr/bin:/bin"));
    const ShellResult result = Shell::openDocument(document);
    QVERIFY2(result.ok(), qPrintable(result.error));
    // openDocument may return before the opener has run, so the test waits for the file.
    QTRY_VERIFY(QFile::exists(out));
    QFile args(out);
    QVERIFY(args.open(QIODevice::ReadOnly));
    // Exactly one line holding the whole path shows that the name arrived as one argument,
    // untouched by any shell.
    QCOMPARE(QString::fromUtf8(args.readAll()), document + QLatin1Char('\n'));
    // No file named pwned shows that the $(...) was never run.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("pwned"))));
}

void TestShell::missingOpenerIsReported()
{
    const QString document = m_dir->filePath(QStringLiteral("rules.doc"));
    QVERIFY(touch(document));
    // PATH names a folder that was never created, so no opener is found; the error must name the
    // opener.
    const ScopedPath path(m_dir->filePath(QStringLiteral("empty-bin")));
    const ShellResult result = Shell::openDocument(document);
    QVERIFY(!result.ok());
    QVERIFY2(result.error.contains(Shell::Opener), qPrintable(result.error));
    // Web links and the text editor need the same opener and fail the same way.
    QVERIFY(!Shell::openWebLink(QStringLiteral("https://example.org")).ok());
    QVERIFY(!Shell::openInTextEditor(document).ok());
}

// Two different nonzero exit codes; each must reach the callback.
void TestShell::openerThatFindsNoProgram_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::newRow("no program for the type") << 3;
    QTest::newRow("the program failed") << 4;
}

// A watched request hears when the opener gives up; the opener's own exit code tells.
void TestShell::openerThatFindsNoProgram()
{
    QFETCH(int, exitCode);
    const QString bin = m_dir->filePath(QStringLiteral("exit-bin"));
    QVERIFY(QDir().mkpath(bin));
    QFile script(bin + QLatin1Char('/') + Shell::Opener);
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write("#!/bin/sh\nexit " + QByteArray::number(exitCode) + "\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString document = m_dir->filePath(QStringLiteral("log.xlsx"));
    QVERIFY(touch(document));
    const ScopedPath path(bin + QStringLiteral(":/usr/bin:/bin"));

    QStringList reasons;
    // openDocument reports ok once the opener has started; the opener's exit is delivered later
    // through the callback, exactly once, naming the document.
    const ShellResult result = Shell::openDocument(document, [&](const QString& reason) { reasons << reason; });
    QVERIFY2(result.ok(), qPrintable(result.error));
    QTRY_COMPARE(reasons.size(), 1);
    QVERIFY2(reasons.first().contains(document), qPrintable(reasons.first()));
    // The text editor request goes through the same opener and reports its exit the same way.
    QVERIFY(Shell::openInTextEditor(document, [&](const QString& reason) { reasons << reason; }).ok());
    QTRY_COMPARE(reasons.size(), 2);
}

QTEST_GUILESS_MAIN(TestShell)
#include "TestShell.moc"
