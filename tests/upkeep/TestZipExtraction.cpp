/*
 * Drives ZipExtractionClass against fixture archives, checking both what lands on disk and the
 * exact order of the status, error and progress signals it emits. Recorder turns each signal into
 * text in arrival order, and it can cancel through the progress signal's reference flag.
 * filesUnder snapshots a folder as relative path to bytes. Each test opens with OpenZip and calls
 * Extract(target, keep paths, overwrite). It then compares the files written, the error numbers
 * with their text prefixes and the percent steps. Cases cover unopenable archives, name clashes, a
 * blocked folder, a full disk and reopening.
 */
#include "LanguageText.h"
#include "SmallDisk.h"
#include "ZipExtractionClass.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(KESTRELOG_FIXTURES_DIR "/zip/") + name;
}

// Every event of one reader, as text, in order.
struct Recorder {
    // The reader is the context object, so each connection ends when the reader is destroyed.
    explicit Recorder(ZipExtractionClass& zip)
    {
        QObject::connect(&zip, &ZipExtractionClass::ZipStatus, &zip, [this](const QString& t) { events << t; });
        QObject::connect(&zip, &ZipExtractionClass::ZipError, &zip,
                         [this](int n, const QString& d) { events << QStringLiteral("error %1: %2").arg(n).arg(d); });
        QObject::connect(&zip, &ZipExtractionClass::ZipProgress, &zip, [this](int percent, bool& cancel) {
            percents << percent;
            // A cancelAt of 0 never cancels. With n, the flag turns true on the nth progress call
            // and stays true, so cancelAt 1 cancels at the first percent.
            cancel = cancelAt > 0 && percents.size() >= cancelAt;
        });
    }
    QStringList events;
    QList<int> percents;
    int cancelAt = 0;
};

// The files under folder, relative, with their contents.
QMap<QString, QByteArray> filesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden is included so that dot files the extraction makes are counted too. Only files are
    // listed, so empty folders never show.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        // Keys are relative with forward slashes, like sub/b.txt, and QMap keeps them sorted,
        // which is why each expected list is written in sorted order.
        files.insert(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
    }
    return files;
}

} // namespace

class TestZipExtraction : public QObject {
    Q_OBJECT
private slots:
    void extracts_data();
    void extracts();
    void refusesToOpen();
    void keepsExistingFileOnBadEntry();
    void sameNamesWithoutPaths();
    void progressAndCancel();
    void reopening();
    void folderInTheWayOfAFile();
    void fullDiskSaysTheSystemsWords_data();
    void fullDiskSaysTheSystemsWords();
};

void TestZipExtraction::extracts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("errors");
    // Each errors entry is the prefix of one error event, in order. The written list holds every
    // file expected under the target and nothing else.
    QTest::newRow("stored, folders kept") << "stored.zip" << QStringList{"a.txt", "sub/b.txt"} << QStringList{};
    QTest::newRow("deflated") << "deflated.zip" << QStringList{"a.txt", "sub/b.txt"} << QStringList{};
    QTest::newRow("streamed") << "streamed.zip" << QStringList{"sub/streamed.txt"} << QStringList{};
    // An entry with no bytes produces no file at all.
    QTest::newRow("empty file not made") << "empty-entry.zip" << QStringList{"a.txt"} << QStringList{};
    // The checksum failure drops only the bad entry; the other entry is still written.
    QTest::newRow("bad CRC") << "bad-crc.zip" << QStringList{"sub/b.txt"} << QStringList{"error 5: Data checksum error in"};
    // An entry stated too large and one whose data runs past its stated size both end in error 16,
    // and nothing is written.
    QTest::newRow("zip bomb") << "bomb.zip" << QStringList{}
                              << QStringList{"error 16: The entry zeros.bin is larger than the limit"};
    QTest::newRow("more data than stated") << "lying-size.zip" << QStringList{}
                                           << QStringList{"error 16: The entry zeros.bin is larger than the limit"};
    QTest::newRow("method 12") << "bzip2.zip" << QStringList{}
                               << QStringList{"error 4: The compression Method for packed.txt is unsupported"};
    // Parent steps, a leading slash, backslash steps and a drive letter are each refused with
    // error 14, while good.txt beside them is still written.
    QTest::newRow("names leaving the folder") << "unsafe-names.zip" << QStringList{"good.txt"}
                                              << QStringList{"error 14: The name ../evil.txt", "error 14: The name /absolute.txt",
                                                             "error 14: The name sub\\..\\..\\evil.txt",
                                                             "error 14: The name C:\\drive.txt"};
}

void TestZipExtraction::extracts()
{
    QFETCH(QString, file);
    QFETCH(QStringList, written);
    QFETCH(QStringList, errors);
    QTemporaryDir root;
    const QString target = root.filePath("DataFiles");
    ZipExtractionClass zip;
    Recorder recorder(zip);
    QVERIFY(zip.OpenZip(fixture(file)));
    // Every row expects Extract to return true, even rows whose entries all fail.
    QVERIFY(zip.Extract(target, true, true));
    zip.CloseZip();

    QCOMPARE(filesUnder(target).keys(), written);
    // Nothing lands beside the target folder either.
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"DataFiles"});
    QStringList seen;
    for (const QString& event : recorder.events)
        if (event.startsWith("error"))
            seen << event;
    QCOMPARE(seen.size(), errors.size());
    // Matched by prefix, so the rest of each message, such as what follows the checksum text, is
    // left free.
    for (int i = 0; i < errors.size(); ++i)
        QVERIFY2(seen[i].startsWith(errors[i]), qPrintable(seen[i]));
    QCOMPARE(recorder.events.first(), QString("Opening Zip"));
    QVERIFY(recorder.events.contains("Extraction Complete"));
    QCOMPARE(recorder.events.last(), QString("Zip Closed"));
    if (file == "stored.zip") {
        QCOMPARE(filesUnder(target).value("a.txt"), QByteArray("first file\r\n"));
        // The status line joins its prefix to the entry name with a backslash, while the name
        // itself keeps its forward slash.
        QVERIFY(recorder.events.contains("Extracting ...\\sub/b.txt"));
    }
}

void TestZipExtraction::refusesToOpen()
{
    QTemporaryDir root;
    for (const QString& file : {QString("truncated.zip"), QString("make-zips.sh"), QString("missing.zip")}) {
        ZipExtractionClass zip;
        Recorder recorder(zip);
        QVERIFY(!zip.OpenZip(fixture(file)));
        QVERIFY(!zip.Extract(root.path(), true, true));
        // A missing file gives error 10. A file that exists but is cut short or is not a zip gives
        // error 2.
        const int number = file == "missing.zip" ? 10 : 2;
        const QString opening = number == 10 ? QString("error 10: The file %1 doesn't exist").arg(fixture(file))
                                             : QString("error 2: The file %1 is not a Zip file").arg(fixture(file));
        // After a failed open, Extract reports error 3 and returns false, and no Zip Opened or Zip
        // Closed event appears.
        QCOMPARE(recorder.events,
                 (QStringList{"Opening Zip", opening, "Extracting Files", "error 3: There is no Zip File Open"}));
    }
    // None of the failed attempts may create anything in the target.
    QVERIFY(QDir(root.path()).isEmpty());
}

void TestZipExtraction::keepsExistingFileOnBadEntry()
{
    QTemporaryDir root;
    QFile old(root.filePath("a.txt"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the file before");
    old.close();
    ZipExtractionClass zip;
    QVERIFY(zip.OpenZip(fixture("bad-crc.zip")));
    QVERIFY(zip.Extract(root.path(), true, true));
    // a.txt is the entry with the bad checksum, so the file already there keeps its old contents
    // even with overwrite on.
    QCOMPARE(filesUnder(root.path()).value("a.txt"), QByteArray("the file before"));
    QCOMPARE(filesUnder(root.path()).keys(), (QStringList{"a.txt", "sub/b.txt"}));
}

void TestZipExtraction::sameNamesWithoutPaths()
{
    // same-names.zip holds two a.txt entries in different folders, and with paths dropped they
    // collide. Without overwrite the first one, from sub, stays and the second gives error 11
    // naming the full path. With overwrite the later one, from other, wins.
    for (const bool overwrite : {false, true}) {
        QTemporaryDir root;
        ZipExtractionClass zip;
        Recorder recorder(zip);
        QVERIFY(zip.OpenZip(fixture("same-names.zip")));
        QVERIFY(zip.Extract(root.path(), false, overwrite));
        QCOMPARE(filesUnder(root.path()),
                 (QMap<QString, QByteArray>{{"a.txt", overwrite ? "from other" : "from sub"}}));
        QCOMPARE(recorder.events.contains(QString("error 11: The file %1 already exists").arg(root.filePath("a.txt"))),
                 !overwrite);
    }
}

void TestZipExtraction::progressAndCancel()
{
    QTemporaryDir root;
    {
        ZipExtractionClass zip;
        Recorder recorder(zip);
        QVERIFY(zip.OpenZip(fixture("eight.zip")));
        QVERIFY(zip.Extract(root.path(), true, true));
        // Eight entries give one call each at 100*k/8, with halves going to the even neighbour:
        // 12.5 becomes 12, 37.5 becomes 38 and 62.5 becomes 62.
        QCOMPARE(recorder.percents, (QList<int>{12, 25, 38, 50, 62, 75, 88, 100}));
    }
    QTemporaryDir second;
    ZipExtractionClass zip;
    Recorder recorder(zip);
    // Cancels on the first progress call, which comes after file0.txt is written. That file stays,
    // and Extract returns false without Extraction Complete.
    recorder.cancelAt = 1;
    QVERIFY(zip.OpenZip(fixture("eight.zip")));
    QVERIFY(!zip.Extract(second.path(), true, true));
    QCOMPARE(filesUnder(second.path()).keys(), QStringList{"file0.txt"});
    QVERIFY(!recorder.events.contains("Extraction Complete"));
}

// An entry's folder would go where a file is: the walk ends, and the error names the entry.
void TestZipExtraction::folderInTheWayOfAFile()
{
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkdir("DataFiles"));
    // An empty file named sub sits where stored.zip needs the folder sub for sub/b.txt.
    QFile blocker(root.filePath("DataFiles/sub"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ZipExtractionClass zip;
    Recorder recorder(zip);
    QVERIFY(zip.OpenZip(fixture("stored.zip")));
    // Unlike entry-level errors, this one makes Extract return false, and exactly one error is
    // reported.
    QVERIFY(!zip.Extract(root.filePath("DataFiles"), true, true));
    const QStringList errors = recorder.events.filter("error");
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith("error 13: Can't create the folder ") && errors[0].endsWith(" for the entry sub/b.txt"),
             qPrintable(errors[0]));
}

void TestZipExtraction::fullDiskSaysTheSystemsWords_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected"); // %1 the file written, then the system's words
    QTest::newRow("English") << LanguageBaseEnglish
                             << "error 17: The file %1 could not be written whole: the disk is full.\r"
                                "The operating system reports: %2";
    QTest::newRow("Italian") << LanguageBaseItalian
                             << "error 17: Il file %1 non è stato scritto per intero: il disco è pieno.\r"
                                "Il sistema operativo segnala: %2";
}

// Our line in the user's language; the system's own words after it, marked as the system's.
void TestZipExtraction::fullDiskSaysTheSystemsWords()
{
    QFETCH(int, language);
    QFETCH(QString, expected);
    SetLanguageBase(language);
    // Puts the language back to English however the test ends, since the language setting is
    // shared with every later test.
    const auto english = qScopeGuard([] { SetLanguageBase(LanguageBaseEnglish); });
    QTemporaryDir dir;
    SmallDisk disk;
    const QString folder = dir.filePath(QStringLiteral("small"));
    // 256 << 10 is 262144 bytes. Where no tmpfs can be mounted, the test is skipped rather than
    // failed.
    if (!disk.mountAt(folder, 256 << 10))
        QSKIP("no tmpfs can be mounted here");
    QVERIFY(disk.leaveRoom(0));
    ZipExtractionClass zip;
    Recorder recorder(zip);
    QVERIFY(zip.OpenZip(fixture(QStringLiteral("deflated.zip"))));
    // The return value is left unchecked; only the events and the files are compared.
    zip.Extract(folder, true, true);
    // The system's words as the file reports them: Qt has its own, translated, for a full disk.
    const QString ours = expected.arg(folder + QStringLiteral("/a.txt.part"), QString());
    const auto reported = std::find_if(recorder.events.cbegin(), recorder.events.cend(), [&](const QString& event) {
        // The event must go on past that prefix, which shows that some system text was appended.
        return event.startsWith(ours) && event.size() > ours.size();
    });
    QVERIFY2(reported != recorder.events.cend(), qPrintable(recorder.events.join(QLatin1Char('\n'))));
    // The unfinished data never reaches the final name.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/a.txt")));
}

void TestZipExtraction::reopening()
{
    ZipExtractionClass zip;
    Recorder recorder(zip);
    QVERIFY(zip.OpenZip(fixture("stored.zip")));
    QVERIFY(zip.OpenZip(fixture("deflated.zip")));
    // Opening a second archive closes the first, which shows as Zip Closed between the two opens.
    QCOMPARE(recorder.events, (QStringList{"Opening Zip", "Zip Opened", "Opening Zip", "Zip Closed", "Zip Opened"}));
    QVERIFY(!zip.ZLibVersion().isEmpty());
}

QTEST_GUILESS_MAIN(TestZipExtraction)
#include "TestZipExtraction.moc"
