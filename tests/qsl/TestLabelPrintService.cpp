/*
 * Runs the label wizard against a private cupsd started once in initTestCase, with two file-backed
 * queues: Labels, whose driver prints the whole A4 sheet, and Margins, whose driver keeps a border
 * unprintable. Each test fills the QSL queue through queueQsos, opens a MainQSL through
 * openWizard, presses its print action and reads back the prompts recorded by ScriptedPrompts, the
 * jobs CUPS holds and the file or PDF produced. The page check renders a queue's output with
 * Ghostscript into a PGM at Dpi and samples grey levels at millimetre positions.
 * serviceThatDoesNotAnswer kills cupsd, so it must run last, and cleanupTestCase only stops a
 * service still running.
 */
#include "DatabaseConnections.h"
#include "LanguageText.h"
#include "MainQSL.h"
#include "ProgramFolder.h"
#include "QslFixtures.h"
#include "QslQueue.h"
#include "ScriptedPrompts.h"
#include "ShippedSchema.h"

#include <QCoreApplication>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <cups/cups.h>

#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

// The eight wizard boxes' texts, kept as strings so they go in exactly as typed.
struct Geometry {
    QString height, width, hgap, vgap, top, bottom, left, right;
};
// Registers Geometry with the meta-type system, which QTest::addColumn<Geometry> requires.
Q_DECLARE_METATYPE(Geometry)

// The label wizard printing through a real print service: a cupsd of the test's own, whose
// queues write what reaches the "printer" into files of the test's folder. The page that comes
// out is drawn by Ghostscript and its label outlines measured against the sheet's geometry.
class TestLabelPrintService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void labelsLandOnTheirLabels_data();
    void labelsLandOnTheirLabels();
    void queueThatTakesNoJobs_data();
    void queueThatTakesNoJobs();
    void printerThatCannotReachTheEdge();
    // Last: it stops the service.
    void serviceThatDoesNotAnswer();

private:
    bool admin(const QString& program, const QStringList& arguments);
    QList<qint64> queueQsos(int count);
    MainQSL* openWizard();
    // The number of jobs the queue holds in all, once none is pending.
    int settledJobs(const QString& queue);

    // Holds the service's configuration, spool, logs, queue outputs and rendered pages; it is
    // removed with the test object.
    QTemporaryDir m_dir;
    QProcess m_cupsd;
    // Path of the local socket cupsd listens on; CUPS_SERVER and every admin call point at it.
    QString m_socket;
    // Replaced in init for each test; cleanup fails the test if any prompt arrived that was not
    // scripted.
    std::unique_ptr<ScriptedPrompts> m_prompts;
};

namespace {

// Must match Ghostscript's -r150, so an A4 page renders as 1240 × 1754 dots.
constexpr double Dpi = 150;

template <class T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

void press(QWidget* window, const char* action)
{
    // Clicks the widget the toolbar shows for the named action.
    auto* toolbar = child<QToolBar>(window, "Toolbar1");
    QTest::mouseClick(toolbar->widgetForAction(child<QAction>(window, action)), Qt::LeftButton);
}

struct GreyPage {
    int width = 0, height = 0;
    QByteArray pixels;
    int at(double xMm, double yMm) const
    {
        // Millimetres become dots by truncation, e.g. 10 mm gives 10 / 25.4 × 150 = 59.05, dot 59;
        // rows are width bytes long and dots off the page give -1.
        const int x = int(xMm / 25.4 * Dpi), y = int(yMm / 25.4 * Dpi);
        return x >= 0 && y >= 0 && x < width && y < height ? quint8(pixels[qsizetype(y) * width + x]) : -1;
    }
    // The darkest dot within 0.3 mm of a point.
    int darkestNear(QPointF mm) const
    {
        int darkest = 255;
        // Samples a 7 × 7 grid 0.1 mm apart; the 0.31 bound lets the last step at +0.3 through
        // despite the rounding of repeated additions. Samples off the page are skipped, and if all
        // are off the result stays 255, white.
        for (double dy = -0.3; dy <= 0.31; dy += 0.1)
            for (double dx = -0.3; dx <= 0.31; dx += 0.1)
                if (const int grey = at(mm.x() + dx, mm.y() + dy); grey >= 0)
                    darkest = std::min(darkest, grey);
        return darkest;
    }
};

// Ghostscript's PGM: "P5", comment lines, the size, the maximum, then the dots.
GreyPage readPgm(const QString& path)
{
    QFile file(path);
    GreyPage page;
    if (!file.open(QIODevice::ReadOnly))
        return page;
    const QByteArray data = file.readAll();
    QList<QByteArray> fields;
    qsizetype at = 0;
    // Collects four header fields (magic, width, height, maximum), skipping comment lines; a size
    // on one line splits into two fields. Stopping at four keeps the binary dots from being split.
    while (fields.size() < 4 && at < data.size()) {
        const qsizetype end = data.indexOf('\n', at);
        // A header without a line end, a file that cannot be opened or a wrong magic leaves width
        // and height 0, which the size checks then reject.
        if (end < 0)
            return page;
        const QByteArray line = data.mid(at, end - at);
        at = end + 1;
        if (!line.startsWith('#'))
            fields += line.split(' ');
    }
    if (fields.size() < 4 || fields[0] != "P5")
        return page;
    page.width = fields[1].toInt();
    page.height = fields[2].toInt();
    // The dots start right after the maximum's line, one byte each.
    page.pixels = data.mid(at);
    return page;
}

void chownToLp(const QString& path)
{
    // Without an lp user nothing changes, and a failed chown only warns.
    if (const passwd* lp = getpwnam("lp"))
        if (::chown(QFile::encodeName(path).constData(), lp->pw_uid, lp->pw_gid) != 0)
            qWarning("cannot hand %s to lp", qPrintable(path));
}

} // namespace

void TestLabelPrintService::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(ProgramFolder::file("DataFiles")));
    QVERIFY(QDir().mkpath(ProgramFolder::file("Qslbuffer")));
    QVERIFY2(QFileInfo::exists("/usr/sbin/cupsd"), "cupsd is missing: tools/install-deps installs it");
    QVERIFY2(QFileInfo::exists("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"), "the cups-pdf driver is missing");

    // The scheduler drops to the user lp when run as root; its folders must be lp's then.
    const bool root = ::geteuid() == 0;
    // The scheduler running as lp must be able to enter the temporary folder, which QTemporaryDir
    // creates private to its owner.
    QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ReadOther | QFile::ExeOther
                                            | QFile::ReadGroup | QFile::ExeGroup);
    for (const char* folder : {"conf", "conf/ppd", "spool", "spool/tmp", "cache", "state", "log", "out"}) {
        QVERIFY(QDir().mkpath(m_dir.filePath(folder)));
        // Every folder but conf is handed to lp when running as root.
        if (root && QByteArray(folder) != "conf")
            chownToLp(m_dir.filePath(folder));
    }
    m_socket = m_dir.filePath("cups.sock");
    const QString conf = m_dir.filePath("conf");
    {
        QFile cupsd(conf + "/cupsd.conf");
        QVERIFY(cupsd.open(QIODevice::WriteOnly));
        // Listens only on the socket in the test folder, with browsing, web interface and
        // authentication off and every location open.
        cupsd.write(QString("Listen %1\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                        .arg(m_socket)
                        .toUtf8());
        QFile files(conf + "/cups-files.conf");
        QVERIFY(files.open(QIODevice::WriteOnly));
        QString text = QString("FileDevice Yes\nServerRoot %1\nRequestRoot %2\nTempDir %2/tmp\nCacheDir %3\n"
                               "StateDir %4\nAccessLog %5/access_log\nErrorLog %5/error_log\nPageLog %5/page_log\n"
                               "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n")
                           .arg(conf, m_dir.filePath("spool"), m_dir.filePath("cache"), m_dir.filePath("state"),
                                m_dir.filePath("log"));
        if (root)
            text += "User lp\nGroup lp\nSystemGroup root\n";
        files.write(text.toUtf8());
    }
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // A test that crashes takes its service with it.
    m_cupsd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_cupsd.start("/usr/sbin/cupsd", {"-f", "-c", conf + "/cupsd.conf", "-s", conf + "/cups-files.conf"});
    const bool started = m_cupsd.waitForStarted(10000);
    QElapsedTimer waited;
    waited.start();
    // Waits up to 20 s for the socket to appear; a scheduler that exits or never creates it skips
    // the whole test case, showing its merged output.
    while (started && m_cupsd.state() == QProcess::Running && !QFileInfo::exists(m_socket) && waited.elapsed() < 20000)
        QTest::qWait(50);
    if (!started || m_cupsd.state() != QProcess::Running || !QFileInfo::exists(m_socket))
        QSKIP(qPrintable("cupsd cannot run here: " + QString::fromLocal8Bit(m_cupsd.readAll())));

    // Everything of this process prints through the test's own service.
    qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
    // The environment variable reaches processes started later, while cupsSetServer sets the
    // server for libcups calls made here, such as those in settledJobs.
    cupsSetServer(m_socket.toLocal8Bit().constData());

    // A driver that declares the whole A4 sheet printable, and one that leaves 12 points (4.2 mm)
    // unprinted on every side.
    QFile ppd("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
    QVERIFY(ppd.open(QIODevice::ReadOnly));
    QByteArray margins = ppd.readAll();
    // The check guarantees the replace below really changes the area: 12 points on each side is 12
    // / 72 × 25.4 = 4.23 mm.
    QVERIFY(margins.contains("*ImageableArea A4/A4: \"0 0 595 842\""));
    margins.replace("*ImageableArea A4/A4: \"0 0 595 842\"", "*ImageableArea A4/A4: \"12 12 583 830\"");
    QFile narrow(m_dir.filePath("margins.ppd"));
    QVERIFY(narrow.open(QIODevice::WriteOnly));
    narrow.write(margins);
    narrow.close();
    // Each queue writes what it receives into its own file under out.
    QVERIFY(admin("lpadmin", {"-p", "Labels", "-E", "-v", "file://" + m_dir.filePath("out/Labels.ps"), "-P",
                              ppd.fileName()}));
    QVERIFY(admin("lpadmin", {"-p", "Margins", "-E", "-v", "file://" + m_dir.filePath("out/Margins.ps"), "-P",
                              narrow.fileName()}));
    // Labels becomes the default destination; printerThatCannotReachTheEdge switches it to Margins
    // for a moment.
    QVERIFY(admin("lpadmin", {"-d", "Labels"}));
}

void TestLabelPrintService::init()
{
    SetLanguageBase(LanguageBaseEnglish);
    QVERIFY(freshProgramDatabases());
    QVERIFY(VerificaTabellaQslBuffer(LogsConnection()).ok());
    m_prompts = std::make_unique<ScriptedPrompts>();
    MainQSL::setPrinterFactory(nullptr);
}

void TestLabelPrintService::cleanup()
{
    // Guarded pointers are collected first, so a wizard deleted along with another is seen as
    // null, and deleting null does nothing.
    QList<QPointer<QWidget>> wizards;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<MainQSL*>(top))
            wizards << top;
    for (const QPointer<QWidget>& wizard : wizards)
        delete wizard.data();
    if (m_prompts)
        QCOMPARE(m_prompts->unexpectedCount(), 0);
    m_prompts.reset();
}

void TestLabelPrintService::cleanupTestCase()
{
    // After serviceThatDoesNotAnswer the scheduler is already gone, so nothing is sent.
    if (m_cupsd.state() == QProcess::Running) {
        ::kill(pid_t(m_cupsd.processId()), SIGTERM);
        m_cupsd.waitForFinished(10000);
    }
}

bool TestLabelPrintService::admin(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CUPS_SERVER", m_socket);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A timeout or a nonzero exit counts as failure, and the merged output is logged.
    const bool done = process.waitForFinished(30000) && process.exitCode() == 0;
    if (!done)
        qWarning("%s %s: %s", qPrintable(program), qPrintable(arguments.join(' ')), process.readAll().constData());
    return done;
}

QList<qint64> TestLabelPrintService::queueQsos(int count)
{
    QList<qint64> ids;
    for (int i = 0; i < count; ++i)
        ids << addHunterQso(QString("IK%1AAA").arg(i), QString("2024-05-%1 09:30:00").arg(10 + i), "20", "N");
    if (!CreateQslBuffer(LogsConnection(), QueueSource::Hunter, "IK0OPR").error.isEmpty())
        return {};
    return ids;
}

MainQSL* TestLabelPrintService::openWizard()
{
    auto* wizard = new MainQSL;
    wizard->show();
    wizard->activateWindow();
    // Returns null when the window never becomes active, which the callers' QVERIFY rejects.
    return QTest::qWaitForWindowActive(wizard) ? wizard : nullptr;
}

int TestLabelPrintService::settledJobs(const QString& queue)
{
    // Polls up to 600 times 100 ms, 60 s in all, for the active jobs to drain, then counts every
    // job the queue holds, finished ones included, so one print adds one; -1 means it never
    // drained.
    for (int tries = 0; tries < 600; ++tries) {
        cups_job_t* jobs = nullptr;
        const int pending = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ACTIVE);
        // The array is freed with the count cupsGetJobs2 returned, on every try.
        cupsFreeJobs(pending, jobs);
        if (pending == 0) {
            const int all = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
            cupsFreeJobs(all, jobs);
            return all;
        }
        QTest::qWait(100);
    }
    return -1;
}

// Two sheets: the wizard's default, and three columns that fill the paper's width edge to edge.
void TestLabelPrintService::labelsLandOnTheirLabels_data()
{
    QTest::addColumn<Geometry>("geometry");
    QTest::addColumn<int>("columns");
    // 0.12 + 70 + 1 + 70 = 141.12 mm; a third column would reach 212.12 mm on a 210 mm sheet, so
    // two columns fit.
    QTest::newRow("70 x 24, 2 x 11") << Geometry{"24", "70", "1", "1", "0.5", "0.5", "0.12", "0.12"} << 2;
    // With no gaps or side margins 3 × 70 = 210 mm fills the width exactly, so three columns fit.
    QTest::newRow("70 x 37, 3 x 8") << Geometry{"37", "70", "0", "0", "0.5", "0", "0", "0"} << 3;
}

void TestLabelPrintService::labelsLandOnTheirLabels()
{
    QFETCH(Geometry, geometry);
    QFETCH(int, columns);
    const QList<qint64> ids = queueQsos(4);
    QCOMPARE(ids.size(), 4);
    const QString output = m_dir.filePath("out/Labels.ps");
    // Removed so the size check below only sees this print's output.
    QFile::remove(output);
    const int jobsBefore = settledJobs("Labels");

    MainQSL* wizard = openWizard();
    QVERIFY(wizard);
    const QList<std::pair<const char*, QString>> boxes{
        {"TextLabelH", geometry.height}, {"TextLabelW", geometry.width},    {"Txthorizontalpage", geometry.hgap},
        {"Txtverticalpage", geometry.vgap}, {"Txtbordosuperiore", geometry.top}, {"Txtbordoinferiore", geometry.bottom},
        {"Txtbordosisnistro", geometry.left}, {"Txtbordodestro", geometry.right}};
    for (const auto& [name, text] : boxes)
        child<QLineEdit>(wizard, name)->setText(text);
    // Applying the boxes derives the column count, which must match the row's expectation.
    QTest::mouseClick(child<QPushButton>(wizard, "CmdApplica"), Qt::LeftButton);
    QCOMPARE(child<QLineEdit>(wizard, "Txtcolonne")->text(), QString::number(columns));
    // Turns on the outlines measured further down.
    child<QCheckBox>(wizard, "CheckBorder")->setChecked(true);
    press(wizard, "Button2");
    // A print that succeeds raises no prompt at all.
    QCOMPARE(m_prompts->askedTexts(), QStringList());
    QVERIFY(wizard->printedMark());
    QCOMPARE(settledJobs("Labels"), jobsBefore + 1);
    QVERIFY(QFileInfo(output).size() > 0);

    // Filed under the labels' name.
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Labels", 0, CUPS_WHICHJOBS_ALL);
    QString title;
    int newest = 0;
    // The job with the highest id is the one just sent.
    for (int i = 0; i < count; ++i)
        if (jobs[i].id > newest) {
            newest = jobs[i].id;
            title = QString::fromUtf8(jobs[i].title);
        }
    cupsFreeJobs(count, jobs);
    QCOMPARE(title, QString("QSL labels IK0OPR"));

    QProcess gs;
    // Renders each page of the queue's output to page1.pgm, page2.pgm and so on at 150 dpi.
    gs.start("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r150",
                    "-sOutputFile=" + m_dir.filePath("page%d.pgm"), output});
    QVERIFY(gs.waitForFinished(60000));
    QCOMPARE(gs.exitCode(), 0);
    const GreyPage page = readPgm(m_dir.filePath("page1.pgm"));
    QCOMPARE(page.width, 1240);
    QCOMPARE(page.height, 1754);
    // All four labels fit one sheet, so a second page is a failure.
    QVERIFY(!QFileInfo::exists(m_dir.filePath("page2.pgm")));

    // Each label's outline where the template puts it, from the paper's edge; not a dot of it
    // 1 mm inside.
    const KTEtichette& sheet = wizard->KTEtichette1;
    const double w = sheet.LarghezzaEtichetta(), h = sheet.AltezzaEtichetta();
    for (int i = 0; i < 4; ++i) {
        const QPointF o = sheet.labelOrigin(i);
        // Samples the middle of each label's top, left and bottom edges, taken from the sheet's
        // own geometry.
        QList<QPointF> edges{{o.x() + w / 2, o.y()}, {o.x(), o.y() + h / 2}, {o.x() + w / 2, o.y() + h}};
        // A right edge within 0.3 mm of the sheet's 210 mm edge, like the third column's at
        // exactly 210 mm, would be sampled off the 1240-dot page, so it is skipped.
        if (o.x() + w < 209.7)
            edges << QPointF(o.x() + w, o.y() + h / 2);
        for (const QPointF& edge : edges)
            QVERIFY2(page.darkestNear(edge) < 128, qPrintable(QString("label %1: no outline at %2, %3 mm")
                                                                 .arg(i)
                                                                 .arg(edge.x())
                                                                 .arg(edge.y())));
        // One millimetre inside the left and top edges the page must be pure white.
        QCOMPARE(page.darkestNear({o.x() + 1, o.y() + h / 2}), 255);
        QCOMPARE(page.darkestNear({o.x() + w / 2, o.y() + 1}), 255);
    }

    // Answering yes to the closing question marks the printed QSOs as sent, read back as "Y".
    m_prompts->answer(Prompts::Answer::Yes);
    wizard->close();
    QCOMPARE(m_prompts->askedTexts(), QStringList{LanguageText(3)});
    for (const qint64 id : ids)
        QCOMPARE(qslsOf("tabellaqsohunter", id), QString("Y"));
}

// A queue that refuses jobs makes the print a failure; a paused one holds the job it took.
void TestLabelPrintService::queueThatTakesNoJobs_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("resume");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("rejecting") << "cupsreject" << "cupsaccept" << false;
    QTest::newRow("paused") << "cupsdisable" << "cupsenable" << true;
}

void TestLabelPrintService::queueThatTakesNoJobs()
{
    QFETCH(QString, stop);
    QFETCH(QString, resume);
    QFETCH(bool, accepted);
    const QList<qint64> ids = queueQsos(2);
    QCOMPARE(ids.size(), 2);
    MainQSL* wizard = openWizard();
    QVERIFY(wizard);
    // Stopped after the wizard opens; the cancel and resume below run before any check, so an
    // early failure cannot leave the queue stopped for later tests.
    QVERIFY(admin(stop, {"Labels"}));
    press(wizard, "Button2");
    const QStringList asked = m_prompts->askedTexts();
    // Removes any job a paused queue kept, so it never prints into later tests' output.
    QVERIFY(admin("cancel", {"-a", "Labels"}));
    QVERIFY(admin(resume, {"Labels"}));
    if (accepted) {
        QCOMPARE(asked, QStringList());
        QVERIFY(wizard->printedMark());
        // Declining at close leaves the QSOs unmarked, as the final loop checks.
        m_prompts->answer(Prompts::Answer::No);
        wizard->close();
        QCOMPARE(m_prompts->askedTexts(), QStringList{LanguageText(3)});
    } else {
        QCOMPARE(asked.size(), 1);
        // Only the prefix is compared, since what follows "CUPS reports: " comes from the service.
        QVERIFY2(asked.first().startsWith(QCoreApplication::translate("MainQSL", "The labels were not printed: %1")
                                              .arg(QCoreApplication::translate("PrinterLabelDevice", "The print service did not accept the job for %1.").arg("Labels")
                                                       + "\rCUPS reports: ")),
                 qPrintable(asked.first()));
        QCOMPARE(m_prompts->last().icon, Prompts::Icon::Exclamation);
        QVERIFY(!wizard->printedMark());
        wizard->close();
        // After a failed print, closing asks nothing more.
        QCOMPARE(m_prompts->askedTexts(), asked);
    }
    for (const qint64 id : ids)
        QCOMPARE(qslsOf("tabellaqsohunter", id), QString("N"));
}

// The default labels start 0.12 mm from the paper's left edge: the printer is asked about,
// and declining prints nothing and asks nothing on closing.
void TestLabelPrintService::printerThatCannotReachTheEdge()
{
    QVERIFY(queueQsos(1).size() == 1);
    // The No is scripted before the press because the question about the unreachable edge comes
    // while printing.
    QVERIFY(admin("lpadmin", {"-d", "Margins"}));
    const int jobsBefore = settledJobs("Margins");
    MainQSL* wizard = openWizard();
    QVERIFY(wizard);
    m_prompts->answer(Prompts::Answer::No);
    press(wizard, "Button2");
    // Restored before any check, so a failure cannot leave Margins as default for later tests.
    QVERIFY(admin("lpadmin", {"-d", "Labels"}));
    QCOMPARE(m_prompts->asked().size(), 1);
    // The 4.23 mm is the narrow driver's 12-point border.
    QVERIFY2(m_prompts->last().text.contains("4.23 mm on the left, 4.23 mm at the top"), qPrintable(m_prompts->last().text));
    QCOMPARE(m_prompts->last().buttons, Prompts::Buttons::YesNo);
    QVERIFY(!wizard->printedMark());
    // Declining sends no job to the queue.
    QCOMPARE(settledJobs("Margins"), jobsBefore);
    wizard->close();
    QCOMPARE(m_prompts->asked().size(), 1);
}

// The service stopped (by its PID): said so, then the labels may go into a PDF, and a PDF
// written is a print.
void TestLabelPrintService::serviceThatDoesNotAnswer()
{
    const QList<qint64> ids = queueQsos(1);
    QCOMPARE(ids.size(), 1);
    ::kill(pid_t(m_cupsd.processId()), SIGTERM);
    // The wizard is opened only after the process has ended, so it meets no service at all.
    QVERIFY(m_cupsd.waitForFinished(10000));
    MainQSL* wizard = openWizard();
    QVERIFY(wizard);
    const QString pdf = m_dir.filePath("instead.pdf");
    // Scripts the path the save dialog returns.
    m_prompts->answerText(pdf);
    press(wizard, "Button2");
    // Two prompts: the message that the service does not answer, then the save dialog.
    QCOMPARE(m_prompts->asked().size(), 2);
    QVERIFY2(m_prompts->asked().first().text.startsWith(QCoreApplication::translate("MainQSL", "The print service does not answer.") + "\rCUPS reports: "),
             qPrintable(m_prompts->asked().first().text));
    QCOMPARE(m_prompts->asked().last().kind, PromptRecord::Kind::SaveFile);
    QCOMPARE(m_prompts->asked().last().title, QCoreApplication::translate("MainQSL", "The print service does not answer: save the labels as a PDF file"));
    QVERIFY(QFileInfo(pdf).size() > 0);
    // Titled as the job would have been named.
    QProcess info;
    // pdfinfo prints the document's metadata, whose Title line must carry the job's name.
    info.start("pdfinfo", {pdf});
    QVERIFY(info.waitForFinished(30000));
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(infoText.contains(QRegularExpression("^Title:\\s+QSL labels IK0OPR$", QRegularExpression::MultilineOption)),
             qPrintable(infoText));
    // A written PDF counts as printed, so closing asks the question and a yes marks the QSO.
    QVERIFY(wizard->printedMark());
    m_prompts->answer(Prompts::Answer::Yes);
    wizard->close();
    QCOMPARE(m_prompts->asked().last().text, LanguageText(3));
    QCOMPARE(qslsOf("tabellaqsohunter", ids.first()), QString("Y"));
}

QTEST_MAIN(TestLabelPrintService)
#include "TestLabelPrintService.moc"
