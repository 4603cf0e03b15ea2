#include "Database.h"
#include "DatabaseConnections.h"
#include "ShippedSchema.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

// The portable folder put into the desktop by its own command, as a user does: the entry starts
// the folder's program, whose window carries the icon that the desktop was given, and the
// command's --remove leaves the home folder as it was.

namespace {

const QString Id = QStringLiteral("org.kestrelog.Kestrelog");
const QString Title = QStringLiteral("Z.O.L.  Brennmoor Award");

struct Run {
    int code = -1;
    QString output;
};

Run run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {-1, QStringLiteral("%1 did not end").arg(program)};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

// A home of its own; the data folder is ~/.local/share unless XDG_DATA_HOME names another.
QProcessEnvironment environmentFor(const QString& home, const QString& dataHome = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    if (dataHome.isEmpty())
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
    else
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    return environment;
}

// Every file and folder under `root`: its path, kind, permissions and content.
QStringList snapshot(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString entry = QDir(root).relativeFilePath(info.filePath()) + (info.isDir() ? QStringLiteral("/") : QString())
            + QStringLiteral(" %1").arg(int(info.permissions()), 0, 16);
        if (info.isFile()) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                entry += QLatin1Char(' ')
                    + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        }
        entries << entry;
    }
    entries.sort();
    return entries;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The value of `key` in `group` of a desktop entry, as the file holds it.
QString entryValue(const QString& entryFile, const QString& group, const QString& key)
{
    QFile file(entryFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString current;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1Char('[')))
            current = line.mid(1, line.size() - 2);
        else if (current == group && line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

// The program's main window: of the X server's windows of the program's class whose title is
// `title`, the one of the normal kind (the start-up check's progress window and a message box
// take the title too, and come and go); empty while there is none.
QString mainWindowTitled(const QString& title)
{
    const Run tree = run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")},
                         QProcessEnvironment::systemEnvironment());
    static const QRegularExpression line(
        QStringLiteral("^\\s*(0x[0-9a-f]+) \"(.*)\": \\(\"kestrelog\" \"Kestrelog\"\\)"),
        QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(tree.output); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        if (found.captured(2) != title)
            continue;
        const Run type = run(QStringLiteral("xprop"), {QStringLiteral("-id"), found.captured(1), QStringLiteral("_NET_WM_WINDOW_TYPE")},
                             QProcessEnvironment::systemEnvironment());
        if (type.code == 0 && type.output.contains(QLatin1String("_NET_WM_WINDOW_TYPE_NORMAL")))
            return found.captured(1);
    }
    return {};
}

// Asks `done` until it holds or `ms` have passed on the clock. QTRY counts its steps, not the
// time, so a question that starts programs would stretch its bound many times over; and
// QTest::qWaitFor asks again every few milliseconds, each time starting the X tools anew on a
// machine that may already be loaded.
template <typename Done>
bool waitUntil(Done done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(100);
    }
    return true;
}

// A property of 32-bit numbers, as xprop lists them.
QList<quint32> numbersOf(const QString& window, const char* property, QString* said = nullptr)
{
    const Run shown = run(QStringLiteral("xprop"),
                          // The icons in all their sizes pass xprop's default bound.
                          {QStringLiteral("-len"), QStringLiteral("16777216"), QStringLiteral("-id"), window,
                           QStringLiteral("-notype"), QStringLiteral("-f"),
                           QString::fromLatin1(property), QStringLiteral("32c"), QStringLiteral("=$0+"),
                           QString::fromLatin1(property)},
                          QProcessEnvironment::systemEnvironment());
    const QString prefix = QString::fromLatin1(property) + QLatin1Char('=');
    if (said)
        *said = QStringLiteral("xprop -id %1 (exit %2): %3").arg(window).arg(shown.code).arg(shown.output.left(200));
    QList<quint32> numbers;
    if (shown.code != 0 || !shown.output.startsWith(prefix))
        return numbers;
    for (const QString& number : shown.output.mid(prefix.size()).trimmed().split(QLatin1Char(','))) {
        bool ok = false;
        numbers << number.trimmed().toUInt(&ok, 0);
        if (!ok)
            return {};
    }
    return numbers;
}

// The icons of _NET_WM_ICON, by size.
QMap<int, QImage> iconsOf(const QList<quint32>& numbers)
{
    QMap<int, QImage> icons;
    for (qsizetype at = 0; at + 2 <= numbers.size();) {
        const int width = int(numbers[at]), height = int(numbers[at + 1]);
        at += 2;
        if (width <= 0 || height <= 0 || width != height || at + qsizetype(width) * height > numbers.size())
            return {};
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, numbers[at++]);
        icons.insert(width, image);
    }
    return icons;
}

QString statusOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    return status.open(QIODevice::ReadOnly) ? QString::fromLatin1(status.readAll()) : QStringLiteral("gone");
}

// Pixels alike but for the rounding of a premultiplied copy, as the window system keeps an icon.
bool sameIcon(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            if (std::abs(qAlpha(p) - qAlpha(q)) > 1 || std::abs(qRed(p) - qRed(q)) > 2
                || std::abs(qGreen(p) - qGreen(q)) > 2 || std::abs(qBlue(p) - qBlue(q)) > 2)
                return false;
        }
    }
    return true;
}

// Neither running nor ended and waiting for a parent to collect it (the launcher that
// started it has gone).
bool processRuns(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = status.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end < 0 || line.mid(end + 2, 1) != "Z";
}

// A copy of the portable folder in a place whose name the desktop entry must quote.
bool copyPortableFolder(const QString& to)
{
    const QString from = QStringLiteral(KESTRELOG_INSTALL_DIR);
    if (!QDir().mkpath(to) || !QFile::copy(from + "/kestrelog", to + "/kestrelog")
        || !QFile::copy(from + "/install-desktop-entry", to + "/install-desktop-entry"))
        return false;
    QDirIterator it(from + "/Desktop", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + "/Desktop/" + QDir(from + "/Desktop").relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

// An installation with its databases and a stored profile, so the program starts without a
// question.
bool makeInstallation(const QString& home)
{
    const QString data = home + "/DataFiles";
    QDir().mkpath(data);
    Database logs, references;
    return logs.open(data + "/zoldb.mdb", DatabasePassword()) && logs.executeScript(schema("zoldb.sql"))
        && logs.execute("INSERT INTO tabellauser (call_om, tipo) VALUES ('IK2ABC', 'OM')")
        && references.open(data + "/abbeys.mdb", DatabasePassword())
        && references.executeScript(schema("abbeys.sql"));
}

} // namespace

class TestDesktopEntry : public QObject {
    Q_OBJECT
private slots:
    void buildLaysOutTheDesktopFiles();
    void installThenRemoveLeavesHomeAsItWas_data();
    void installThenRemoveLeavesHomeAsItWas();
    void refusesAFolderWithoutTheProgram();
    void installedEntryStartsTheProgramWithItsIcon();
};

// The portable folder holds the desktop's files as committed, and the command that installs them.
void TestDesktopEntry::buildLaysOutTheDesktopFiles()
{
    const QString source = QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/desktop");
    const QString laid = QStringLiteral(KESTRELOG_INSTALL_DIR "/Desktop");
    QCOMPARE(snapshot(laid), snapshot(source));
    QVERIFY(snapshot(source).size() > 10);
    const QFileInfo command(QStringLiteral(KESTRELOG_INSTALL_DIR "/install-desktop-entry"));
    QVERIFY(command.isExecutable());
    QFile copy(command.filePath()), original(QStringLiteral(KESTRELOG_SOURCE_DIR "/tools/install-desktop-entry"));
    QVERIFY(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), original.readAll());
}

void TestDesktopEntry::installThenRemoveLeavesHomeAsItWas_data()
{
    QTest::addColumn<QString>("before");  // what the home holds before: "empty", "others", "installed"
    QTest::addColumn<bool>("dataHome");   // XDG_DATA_HOME names a folder of its own
    QTest::newRow("empty home") << "empty" << false;
    QTest::newRow("other programs' entries and icons") << "others" << false;
    QTest::newRow("XDG_DATA_HOME") << "others" << true;
    QTest::newRow("installed twice") << "empty" << false;
}

// The command run from the build's portable folder, as it lays it out, with no argument.
void TestDesktopEntry::installThenRemoveLeavesHomeAsItWas()
{
    QFETCH(QString, before);
    QFETCH(bool, dataHome);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString home = scratch.filePath("home");
    const QString data = dataHome ? scratch.filePath("home/data") : home + "/.local/share";
    QVERIFY(QDir().mkpath(home));
    QVERIFY(writeFile(home + "/.profile", "# the user's own\n"));
    if (before == "others") {
        QVERIFY(writeFile(data + "/applications/org.example.Other.desktop", "[Desktop Entry]\nType=Application\n"));
        QVERIFY(writeFile(data + "/icons/hicolor/48x48/apps/org.example.Other.png", "picture"));
        QVERIFY(writeFile(data + "/man/man1/other.1", ".TH OTHER 1\n"));
    }
    const QStringList was = snapshot(scratch.path());
    const QProcessEnvironment environment = environmentFor(home, dataHome ? data : QString());
    const QString command = QStringLiteral(KESTRELOG_INSTALL_DIR "/install-desktop-entry");

    Run installed = run(command, {}, environment);
    QVERIFY2(installed.code == 0, qPrintable(installed.output));
    if (QTest::currentDataTag() == QLatin1String("installed twice")) {
        installed = run(command, {}, environment);
        QVERIFY2(installed.code == 0, qPrintable(installed.output));
    }
    const QString entry = data + "/applications/" + Id + ".desktop";
    QVERIFY(QFileInfo::exists(entry));
    QCOMPARE(entryValue(entry, "Desktop Entry", "TryExec"),
             QFileInfo(QStringLiteral(KESTRELOG_INSTALL_DIR "/kestrelog")).canonicalFilePath());
    for (const char* file : {"icons/hicolor/16x16/apps/", "icons/hicolor/256x256/apps/"})
        QVERIFY2(QFileInfo::exists(data + "/" + file + Id + ".png"), file);
    QVERIFY(QFileInfo::exists(data + "/icons/hicolor/scalable/apps/" + Id + ".svg"));
    QVERIFY(QFileInfo::exists(data + "/metainfo/" + Id + ".metainfo.xml"));
    QVERIFY(QFileInfo::exists(data + "/man/man1/kestrelog.1"));
    QVERIFY(snapshot(scratch.path()) != was);

    const Run removed = run(command, {QStringLiteral("--remove")}, environment);
    QVERIFY2(removed.code == 0, qPrintable(removed.output));
    QCOMPARE(snapshot(scratch.path()), was);
    // Removing what is not there says so, and changes nothing.
    const Run again = run(command, {QStringLiteral("--remove")}, environment);
    QCOMPARE(again.code, 0);
    QVERIFY2(again.output.contains("nothing removed"), qPrintable(again.output));
    QCOMPARE(snapshot(scratch.path()), was);
}

// A folder without the program installs nothing, and says what to do.
void TestDesktopEntry::refusesAFolderWithoutTheProgram()
{
    QTemporaryDir scratch;
    QVERIFY(QDir().mkpath(scratch.filePath("home")) && QDir().mkpath(scratch.filePath("empty")));
    const QStringList was = snapshot(scratch.path());
    const Run refused = run(QStringLiteral(KESTRELOG_SOURCE_DIR "/tools/install-desktop-entry"),
                            {scratch.filePath("empty")}, environmentFor(scratch.filePath("home")));
    QVERIFY(refused.code != 0);
    QVERIFY2(refused.output.contains("holds no program") && refused.output.contains("tools/run"),
             qPrintable(refused.output));
    QCOMPARE(snapshot(scratch.path()), was);
}

// The entry as the desktop's launcher reads it (GLib's, through gio) starts the folder's own
// program; its main window carries every size of the icon the desktop was given, and its
// class is the one the entry names, so the task bar groups the windows under the entry.
void TestDesktopEntry::installedEntryStartsTheProgramWithItsIcon()
{
    QVERIFY2(qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb"), "runs on an X server (with-xvfb)");
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString home = scratch.filePath("home");
    // Blanks, quotes, a dollar and a backslash: what the Exec key must quote.
    const QString folder = scratch.filePath(QStringLiteral("Kestrel og's \"$HOME\" \\ folder"));
    QVERIFY(QDir().mkpath(home));
    QVERIFY(copyPortableFolder(folder));
    const QString installation = scratch.filePath("station");
    QVERIFY(makeInstallation(installation));

    QProcessEnvironment environment = environmentFor(home);
    const Run installed = run(folder + "/install-desktop-entry", {}, environment);
    QVERIFY2(installed.code == 0, qPrintable(installed.output));
    const QString entry = home + "/.local/share/applications/" + Id + ".desktop";
    const Run valid = run(QStringLiteral("desktop-file-validate"), {entry}, environment);
    QVERIFY2(valid.code == 0 && !valid.output.contains("error"), qPrintable(valid.output));
    const QString exec = entryValue(entry, "Desktop Entry", "Exec");
    QCOMPARE(entryValue(entry, "Desktop Action manager", "Exec"), exec + " -M");
    QCOMPARE(entryValue(entry, "Desktop Action manager", "Name"), QStringLiteral("Award manager"));

    environment.insert(QStringLiteral("KESTRELOG_HOME"), installation);
    const Run launched = run(QStringLiteral("gio"), {QStringLiteral("launch"), entry}, environment);
    QVERIFY2(launched.code == 0, qPrintable(launched.output));
    QString window;
    QVERIFY2(waitUntil([&] { return !(window = mainWindowTitled(Title)).isEmpty(); }, 60000),
             "no main window within a minute");
    const QList<quint32> pid = numbersOf(window, "_NET_WM_PID");
    QCOMPARE(pid.size(), 1);
    const auto stop = qScopeGuard([&] {
        ::kill(pid_t(pid.first()), SIGTERM);
        if (!QTest::qWaitFor([&] { return !processRuns(pid.first()); }, 10000))
            ::kill(pid_t(pid.first()), SIGKILL);
        QTRY_VERIFY2_WITH_TIMEOUT(!processRuns(pid.first()), qPrintable(statusOf(pid.first())), 20000);
    });
    // The folder's own program, not one of the same name elsewhere.
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid.first())).symLinkTarget(),
             QFileInfo(folder + "/kestrelog").canonicalFilePath());
    QCOMPARE(entryValue(entry, "Desktop Entry", "StartupWMClass"), QStringLiteral("Kestrelog"));

    QMap<int, QImage> icons;
    QString said;
    // A loaded machine may take a while to set it and to hand the sizes over; the window is
    // looked for again should the first one have gone.
    QVERIFY2(waitUntil(
                 [&] {
                     if (!(icons = iconsOf(numbersOf(window, "_NET_WM_ICON", &said))).isEmpty())
                         return true;
                     if (const QString again = mainWindowTitled(Title); !again.isEmpty())
                         window = again;
                     return false;
                 },
                 120000),
             qPrintable(QStringLiteral("the main window has no icon after two minutes; ") + said));
    QCOMPARE(icons.keys(), (QList<int>{16, 22, 24, 32, 48, 64, 128, 256}));
    for (auto icon = icons.cbegin(); icon != icons.cend(); ++icon) {
        const QString file = QStringLiteral("%1/.local/share/icons/hicolor/%2x%2/apps/%3.png").arg(home).arg(icon.key()).arg(Id);
        const QImage given = QImage(file).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!given.isNull(), qPrintable(file));
        QVERIFY2(sameIcon(icon.value(), given), qPrintable(QStringLiteral("the %1 pixel icon differs").arg(icon.key())));
    }
}

QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "TestDesktopEntry.moc"
