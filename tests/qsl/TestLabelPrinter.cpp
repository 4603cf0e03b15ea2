/*
 * Prints label sheets through KTEtichette into a PDF made by PrinterLabelDevice, then reads the
 * PDF back with external tools: pdfinfo for page count and size, pdftotext -bbox for where each
 * word landed, and pdftoppm for the pixels of the outlines. The helpers turn tool output into
 * millimetres: run returns a tool's output, words parses bounding boxes into page-numbered
 * rectangles, and readPgm loads a grey raster that GreyPage probes by position. All tests write
 * into m_dir. The failure tests point TMPDIR elsewhere and restore it on exit, and PdfEndFault is
 * checked on in-memory PDFs.
 */
#include "KTEtichette.h"
#include "PrinterLabelDevice.h"
#include "SmallDisk.h"
#include "TheirWords.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>

// The real print path into a PDF, read back with poppler's tools: pages, paper, where each
// text landed and whether the outline was drawn.
class TestLabelPrinter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void threeSheetsLandWhereTheGridSays();
    void outline_data();
    void outline();
    void unwritablePdfIsNotPrinted_data();
    void unwritablePdfIsNotPrinted();
    void fullDiskIsNamed_data();
    void fullDiskIsNamed();
    void pdfCutShortIsRefused_data();
    void pdfCutShortIsRefused();

private:
    // One temporary folder for the whole run. File names differ per test and data row so outputs
    // don't overwrite each other; the exception is page.pgm, which each outline row rewrites
    // before reading it.
    QTemporaryDir m_dir;
};

namespace {

// PDF coordinates are points of 1/72 inch and an inch is 25.4 mm, so one point is about 0.3528 mm;
// A4's 595 points come to 210 mm.
constexpr double MmPerPoint = 25.4 / 72;

// Standard output is read only after the process ends and is decoded as UTF-8. A failure comes
// back as "<failed: ...>" carrying the tool's standard error, so a caller's regex or isEmpty check
// fails and shows why.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished also returns false when the program never started, so a missing tool takes
    // this branch just like a run over 30 s or a non-zero exit.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<failed: %1>").arg(QString::fromLocal8Bit(process.readAllStandardError()));
    const QByteArray out = process.readAllStandardOutput();
    return QString::fromUtf8(out);
}

// The 16-label sheet: 99.1 x 33.9 mm, 2 x 8.
void sixteenASheet(KTEtichette& sheet)
{
    // The margins and gaps fill A4 exactly: 4.65 + 99.1 + 2.5 + 99.1 + 4.65 = 210 mm across and
    // 12.9 + 8 × 33.9 + 12.9 = 297 mm down. The second column therefore starts at 4.65 + 99.1 +
    // 2.5 = 106.25 mm.
    sheet.setLarghezzaFoglio(210);
    sheet.setAltezzaFoglio(297);
    sheet.setLarghezzaEtichetta(99.1f);
    sheet.setAltezzaEtichetta(33.9f);
    sheet.setSpazioOrizzontale(2.5f);
    sheet.setSpazioVerticale(0);
    sheet.setMargineSx(4.65f);
    sheet.setMargineDx(4.65f);
    sheet.setMargineAlto(12.9f);
    sheet.setMargineBasso(12.9f);
}

// One word found by pdftotext. page counts from 1 in the order of the page tags; mm is its box on
// the page in millimetres, with the origin at the top left.
struct Word {
    int page = 0;
    QString text;
    QRectF mm;
};

// The alternation matches either a page start or one whole word element, in document order, so the
// running counter stamps each word with its page; a word before any page tag would get 0. Word
// text is taken raw, with no HTML entities decoded, which suffices for the plain alphanumeric
// texts printed here.
QList<Word> words(const QString& bboxHtml)
{
    QList<Word> found;
    int page = 0;
    static const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = item.globalMatch(bboxHtml); it.hasNext();) {
        const auto m = it.next();
        // Only the page branch begins with "<page". Its capture groups are empty, so it must be
        // skipped before any number is read.
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        // pdftotext's y grows downward from the page top, so xMin/yMin is the top-left corner. For
        // example, yMin 36.57 pt becomes 36.57 × 0.3528 ≈ 12.9 mm, the sheet's top margin.
        const QPointF topLeft(m.captured(1).toDouble() * MmPerPoint, m.captured(2).toDouble() * MmPerPoint);
        const QPointF bottomRight(m.captured(3).toDouble() * MmPerPoint, m.captured(4).toDouble() * MmPerPoint);
        found.append({page, m.captured(5), QRectF(topLeft, bottomRight)});
    }
    return found;
}

// A grey page as rows of bytes, from pdftoppm's PGM.
struct GreyPage {
    // Sizes are in pixels. pixels holds one byte per pixel, row after row, as read from a P5 file.
    int width = 0, height = 0;
    QByteArray pixels;
    // Converts millimetres to a pixel by truncation: at 150 dpi, 30 mm gives int(30 / 25.4 × 150)
    // = int(177.2) = 177. Outside the image it returns -1 instead of a grey level. The byte is
    // read as quint8 so that levels above 127 don't turn negative.
    int at(double xMm, double yMm, double dpi) const
    {
        const int x = int(xMm / 25.4 * dpi), y = int(yMm / 25.4 * dpi);
        return x >= 0 && y >= 0 && x < width && y < height ? quint8(pixels[y * width + x]) : -1;
    }
};

// Expects three header lines within the first 64 bytes: "P5", "width height" and the maximum grey,
// with no comment lines. Anything else yields an empty page whose at() answers -1 everywhere.
GreyPage readPgm(const QByteArray& data)
{
    GreyPage page;
    const QList<QByteArray> header = data.left(64).split('\n');
    if (header.size() < 4 || header[0] != "P5")
        return page;
    const QList<QByteArray> size = header[1].split(' ');
    page.width = size.value(0).toInt();
    page.height = size.value(1).toInt();
    // The pixels start after the three header lines and their three newlines. For example, "P5"
    // (2) + "1240 100" (8) + "255" (3) + 3 puts the first pixel at byte 16.
    const qsizetype start = header[0].size() + header[1].size() + header[2].size() + 3;
    page.pixels = data.mid(start);
    return page;
}

} // namespace

void TestLabelPrinter::initTestCase()
{
    // Every test writes into m_dir, so nothing can run without it.
    QVERIFY(m_dir.isValid());
}

void TestLabelPrinter::threeSheetsLandWhereTheGridSays()
{
    const QString pdf = m_dir.filePath("labels.pdf");
    KTEtichette sheet;
    sixteenASheet(sheet);
    PrinterLabelDevice printer(pdf);
    QVERIFY(printer.started());
    sheet.setAnteprima(false);
    sheet.setPrnDev(&printer);
    // 33 labels on a 16-label sheet need three pages, 16 + 16 + 1, which pdfinfo must report.
    const int labels = 33;
    for (int i = 0; i < labels; ++i) {
        // The outline is switched off before each label is opened, so pdftotext finds only the two
        // printed words per label.
        sheet.setBordoEt(false);
        QVERIFY(sheet.NuovaEtichetta().ok());
        // The font is set on the printer, not the sheet, and each setting holds for the PrintText
        // calls after it: bold 11 pt for the first line, 9 pt for the second.
        printer.setFontBold(true);
        printer.setFontSize(11);
        QVERIFY(sheet.PrintText(2, 4.8f, QStringLiteral("Label%1").arg(i)).ok());
        printer.setFontSize(9);
        QVERIFY(sheet.PrintText(20, 20, QStringLiteral("Second%1").arg(i)).ok());
    }
    // FineStampa closes the run. labels counts the labels that went out, and error carries the
    // reason when printed is false.
    const LabelRunResult result = sheet.FineStampa();
    QVERIFY2(result.printed, qPrintable(result.error));
    QCOMPARE(result.labels, qint64(labels));

    const QString info = run("pdfinfo", {pdf});
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+3\\n")), qPrintable(info));
    // A4 is 210 × 297 mm, that is 595.3 × 841.9 points, so the pattern accepts 595 by 841 or 842
    // with any decimals.
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")), qPrintable(info));

    const QList<Word> all = words(run("pdftotext", {"-bbox", pdf, "-"}));
    // No printed text contains a space, so each is one word: two per label, 66 in all.
    QCOMPARE(all.size(), labels * 2);
    // Keyed by text, which is unique per label index, so each label's two words can be looked up
    // directly.
    QHash<QString, Word> found;
    for (const Word& word : all)
        found.insert(word.text, word);
    // The baseline sits the font's ascent below the text's top; poppler's box reaches the
    // ascent above it, so the box's top is the text's top.
    for (int i = 0; i < labels; ++i) {
        // labelOrigin gives the label's top-left corner on the page in millimetres. The offsets
        // passed to PrintText must land relative to it within 0.1 mm.
        const QPointF origin = sheet.labelOrigin(i);
        const Word first = found.value(QStringLiteral("Label%1").arg(i));
        const Word second = found.value(QStringLiteral("Second%1").arg(i));
        QCOMPARE(second.page, first.page);
        // Sixteen labels per page: label 15 is on page 1, label 16 on page 2, and label 32 is
        // alone on page 3.
        QCOMPARE(first.page, i / 16 + 1);
        const QString where = QStringLiteral("label %1 at %2, %3").arg(i).arg(first.mm.left()).arg(first.mm.top());
        QVERIFY2(std::abs(first.mm.left() - (origin.x() + 2)) < 0.1, qPrintable(where));
        QVERIFY2(std::abs(first.mm.top() - (origin.y() + 4.8)) < 0.1, qPrintable(where));
        QVERIFY(std::abs(second.mm.left() - (origin.x() + 20)) < 0.1);
        QVERIFY(std::abs(second.mm.top() - (origin.y() + 20)) < 0.1);
        // 11 and 9 points.
        QVERIFY(first.mm.height() > second.mm.height());
    }
}

void TestLabelPrinter::outline_data()
{
    QTest::addColumn<bool>("border");
    QTest::newRow("CheckBorder ticked") << true;
    QTest::newRow("CheckBorder unticked") << false;
}

void TestLabelPrinter::outline()
{
    QFETCH(bool, border);
    const QString pdf = m_dir.filePath(border ? "border.pdf" : "plain.pdf");
    {
        // The sheet and printer live only in this block, so both are destroyed before pdftoppm
        // reads the file.
        KTEtichette sheet;
        sixteenASheet(sheet);
        PrinterLabelDevice printer(pdf);
        sheet.setPrnDev(&printer);
        // The outline flag is set before each of the two labels, which fill the first row.
        sheet.setBordoEt(border);
        QVERIFY(sheet.NuovaEtichetta().ok());
        sheet.setBordoEt(border);
        QVERIFY(sheet.NuovaEtichetta().ok());
        QVERIFY(sheet.FineStampa().printed);
    }
    const double dpi = 150;
    // With -gray and -singlefile, pdftoppm writes only the first page, as page.pgm with no page
    // number in the name. It prints nothing on success, so any text from run means failure.
    QVERIFY(run("pdftoppm", {"-gray", "-r", "150", "-singlefile", pdf, m_dir.filePath("page")}).isEmpty());
    QFile file(m_dir.filePath("page.pgm"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const GreyPage page = readPgm(file.readAll());
    // 210 mm at 150 dpi is 210 / 25.4 × 150 ≈ 1240 pixels, confirming the raster has the scale
    // at() assumes.
    QCOMPARE(page.width, 1240);
    // The middle of each edge of both labels, and a spot inside the first label.
    const QList<QPointF> edges{{4.65 + 49.55, 12.9}, {4.65 + 99.1, 12.9 + 17}, {4.65 + 49.55, 12.9 + 33.9},
                               {4.65, 12.9 + 17},    {106.25 + 49.55, 12.9},  {106.25 + 99.1, 12.9 + 17}};
    // 17 mm is about half the 33.9 mm label height and 49.55 half its 99.1 mm width. 106.25 is the
    // second column's left edge, so the last two points are that label's top and right edges.
    for (const QPointF& edge : edges) {
        int darkest = 255;
        // The darkest pixel within about 0.3 mm of each point is taken, in 0.1 mm steps. One pixel
        // is about 0.17 mm at 150 dpi, and a thin line may fall a pixel off the computed spot.
        for (double dy = -0.3; dy <= 0.3; dy += 0.1) {
            for (double dx = -0.3; dx <= 0.3; dx += 0.1)
                darkest = std::min(darkest, page.at(edge.x() + dx, edge.y() + dy, dpi));
        }
        // When ticked, some pixel near every edge must be darker than mid-grey. When unticked,
        // every probed pixel must be pure white.
        if (border)
            QVERIFY2(darkest < 128, qPrintable(QString::number(darkest)));
        else
            QCOMPARE(darkest, 255);
    }
    // No text was printed inside the first label, so this spot is white in both rows: the outline
    // strokes only the edges.
    QCOMPARE(page.at(30, 30, dpi), 255);
}

// The file of the pages cannot be made, beside the PDF named or in the temporary folder for a
// print queue: nothing is printed, and the message names the file, with the system's words on
// a line of their own.
void TestLabelPrinter::unwritablePdfIsNotPrinted_data()
{
    QTest::addColumn<bool>("queue");
    QTest::newRow("PDF file in a missing folder") << false;
    QTest::newRow("print queue, temporary folder not a folder") << true;
}

void TestLabelPrinter::unwritablePdfIsNotPrinted()
{
    QFETCH(bool, queue);
    // Never created, so a PDF inside it cannot be opened.
    const QString missing = m_dir.filePath("no-such-folder");
    // The old TMPDIR is put back on every exit, a failed QVERIFY included. isNull tells an unset
    // variable from an empty one, and only an unset one is unset again.
    const QByteArray temporary = qgetenv("TMPDIR");
    const auto restore = qScopeGuard([&temporary] {
        if (temporary.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", temporary);
    });
    std::unique_ptr<PrinterLabelDevice> printer;
    QString expected;
    if (queue) {
        // A plain file as the temporary folder: a missing one would fall back to /tmp.
        const QString notAFolder = m_dir.filePath("not-a-folder");
        QFile plain(notAFolder);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        qputenv("TMPDIR", QFile::encodeName(notAFolder));
        PrintSystem::DefaultQueue labels;
        labels.state = PrintSystem::DefaultQueue::State::Ready;
        labels.name = QStringLiteral("labels");
        // A ready default queue named "labels" makes the device write its pages to a temporary
        // file under TMPDIR, with the name pattern seen in the expected message.
        printer = std::make_unique<PrinterLabelDevice>(labels);
        // The message is the program's sentence, then "\r", then the system's text for the error
        // wrapped by SystemText. Here that error is ENOTDIR, because a component of the path is a
        // plain file.
        expected = QCoreApplication::translate("PrinterLabelDevice", "The print job cannot be started: the temporary file %1 cannot be written.")
                       .arg(notAFolder + "/kestrelog-labels-XXXXXX.pdf")
            + "\r" + SystemText(QString::fromLocal8Bit(strerror(ENOTDIR)));
    } else {
        printer = std::make_unique<PrinterLabelDevice>(missing + "/labels.pdf");
        // ENOENT, because the folder on the PDF's path does not exist.
        expected = QCoreApplication::translate("PrinterLabelDevice", "The PDF file %1 cannot be written.").arg(missing + "/labels.pdf") + "\r"
            + SystemText(QString::fromLocal8Bit(strerror(ENOENT)));
    }
    // The failure shows already at construction: started() is false and lastError() holds the full
    // message.
    QVERIFY(!printer->started());
    QCOMPARE(printer->lastError(), expected);
    KTEtichette sheet;
    sixteenASheet(sheet);
    sheet.setPrnDev(printer.get());
    // The result of opening a label is ignored. FineStampa must still refuse and pass the device's
    // message on.
    sheet.NuovaEtichetta();
    const LabelRunResult result = sheet.FineStampa();
    QVERIFY(!result.printed);
    QVERIFY2(result.error.contains(expected), qPrintable(result.error));
}

// The pages on a disk that fills up: empty from the start, or with room for a part of them.
// The message says the disk is full (the system's words after ours), never the printer's
// failure to start a page or a missing trailer; the old file stays and nothing is left behind.
void TestLabelPrinter::fullDiskIsNamed_data()
{
    QTest::addColumn<bool>("queue");
    QTest::addColumn<qint64>("room");
    // Four rows per kind, eight in all. A room of -1 stands for half of what a full run writes,
    // measured in the test itself.
    for (const bool queue : {false, true}) {
        const char* kind = queue ? "print queue's temporary folder" : "PDF file";
        QTest::addRow("%s, full", kind) << queue << qint64(0);
        QTest::addRow("%s, 3 KB left", kind) << queue << qint64(3000);
        QTest::addRow("%s, 20 KB left", kind) << queue << qint64(20000);
        QTest::addRow("%s, room for half the pages", kind) << queue << qint64(-1);
    }
}

void TestLabelPrinter::fullDiskIsNamed()
{
    QFETCH(bool, queue);
    QFETCH(qint64, room);
    // Prints 480 labels, 30 sheets of 16, each outlined and with two lines of text. The loop ends
    // early once the device stops or a label cannot be opened.
    const auto printAll = [](KTEtichette& sheet, PrinterLabelDevice& printer) {
        sixteenASheet(sheet);
        sheet.setAnteprima(false);
        sheet.setPrnDev(&printer);
        // 30 sheets of labels with text and outlines.
        for (int i = 0; i < 480 && printer.started(); ++i) {
            sheet.setBordoEt(true);
            if (!sheet.NuovaEtichetta().ok())
                break;
            printer.setFontSize(11);
            sheet.PrintText(2, 4.8f, QStringLiteral("IK%1ABC QSO of the day with a long comment").arg(i));
            sheet.PrintText(2, 14, QStringLiteral("2024-05-12 09:%1 14.250 MHz SSB 59 LB%2").arg(i % 60).arg(i, 4, 10, QLatin1Char('0')));
        }
        return sheet.FineStampa();
    };
    if (room < 0) {
        // Half of what the whole run takes, printed once where there is room.
        const QString whole = m_dir.filePath(QStringLiteral("whole-%1.pdf").arg(queue));
        PrinterLabelDevice roomy(whole);
        KTEtichette sheet;
        QVERIFY(printAll(sheet, roomy).printed);
        room = QFileInfo(whole).size() / 2;
        // The 20000-byte floor keeps this row apart from the fixed 20 KB row.
        QVERIFY(room > 20000);
    }
    // The queue flag and the room in the folder name give each row its own mount point.
    const QString folder = m_dir.filePath(QStringLiteral("small-%1-%2").arg(queue).arg(room));
    SmallDisk disk;
    // 512 << 10 is 524288 bytes, a 512 KiB disk. Where one cannot be mounted, the row is skipped.
    if (!disk.mountAt(folder, 512 << 10))
        QSKIP("No tmpfs can be mounted here.");
    const QByteArray temporary = qgetenv("TMPDIR");
    const auto restore = qScopeGuard([&temporary] {
        if (temporary.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", temporary);
    });
    const QString pdf = folder + "/Labels.pdf";
    // A previous PDF sits at the target path before the run, and it must survive byte for byte.
    const QByteArray old = "%PDF-1.4 the labels of the last run\n%%EOF\n";
    {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), qint64(old.size()));
    }
    // The room is left only after the old file is written, so the old file does not eat into it.
    QVERIFY(disk.leaveRoom(room));
    // Hidden files are listed too, so a temporary file left over by the run would show.
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    std::unique_ptr<PrinterLabelDevice> printer;
    if (queue) {
        // The queue's temporary file goes onto the small disk, so that file is what fills it.
        qputenv("TMPDIR", QFile::encodeName(folder));
        PrintSystem::DefaultQueue labels;
        labels.state = PrintSystem::DefaultQueue::State::Ready;
        labels.name = QStringLiteral("labels");
        printer = std::make_unique<PrinterLabelDevice>(labels);
    } else {
        printer = std::make_unique<PrinterLabelDevice>(pdf);
    }
    KTEtichette sheet;
    const LabelRunResult result = printAll(sheet, *printer);
    QVERIFY(!result.printed);
    // For the queue, only the message's opening is fixed, since the temporary file's name varies.
    const QString full = queue ? QStringLiteral("The print job could not be written whole: the disk of the temporary file ")
                               : QStringLiteral("The PDF file %1 could not be written whole: the disk is full.").arg(pdf);
    // The system's reason follows the program's sentence on a line of its own, after ".\r".
    QVERIFY2(result.error.contains(full) && result.error.contains(".\r" + SystemText(disk.systemReason())),
             qPrintable(result.error));
    // A full disk must be named as such, not reported as a failure to start a page or to write the
    // trailer.
    QVERIFY(!result.error.contains(QStringLiteral("new page")));
    QVERIFY(!result.error.contains(QStringLiteral("trailer")));
    // The device is destroyed first, so whatever it does on destruction has happened before the
    // folder is checked.
    printer.reset();
    QFile kept(pdf);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
}

// The end of a PDF that the check of the written pages reads: a whole file passes; one cut
// anywhere before its last byte, or whose "startxref" points elsewhere, is not whole.
void TestLabelPrinter::pdfCutShortIsRefused_data()
{
    QByteArray whole;
    {
        // The painter is destroyed before the writer and the buffer when the block closes. Ending
        // it finishes the two-page PDF into whole before anything reads it.
        QBuffer buffer(&whole);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("IK2ABC"));
        writer.newPage();
        painter.drawText(100, 100, QStringLiteral("IK3ABC"));
    }
    QVERIFY(whole.trimmed().endsWith("%%EOF"));
    const qsizetype startxref = whole.lastIndexOf("startxref");
    QVERIFY(startxref > 0);
    QByteArray pointsElsewhere = whole;
    // "startxref" is nine characters followed by one line break, so offset 10 from its start is
    // the first digit of the cross-reference offset.
    const qsizetype digits = startxref + 10;
    // Changing that one digit keeps the file's length and its ending, but points the offset at the
    // wrong byte.
    pointsElsewhere[digits] = pointsElsewhere[digits] == '1' ? '2' : '1';

    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isWhole");
    QTest::newRow("whole") << whole << true;
    QTest::newRow("without %%EOF") << whole.left(whole.lastIndexOf("%%EOF")) << false;
    // Keeps "startxref", its line break and only the first digit of the offset.
    QTest::newRow("cut inside startxref's offset") << whole.left(startxref + 11) << false;
    QTest::newRow("cut before startxref") << whole.left(startxref) << false;
    QTest::newRow("cut in half") << whole.left(whole.size() / 2) << false;
    // An end marker appended to half a file: the file looks ended but has no trailer of its own.
    QTest::newRow("the first page alone, with an end") << whole.left(whole.size() / 2) + "\n%%EOF\n" << false;
    QTest::newRow("startxref points elsewhere") << pointsElsewhere << false;
}

void TestLabelPrinter::pdfCutShortIsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isWhole);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // PdfEndFault examines the end of a device of the given size. It returns an empty string for a
    // whole file and the translated "ends before its trailer" text for every damaged row.
    const QString fault = PdfEndFault(buffer, bytes.size());
    if (isWhole)
        QCOMPARE(fault, QString());
    else
        QCOMPARE(fault, QCoreApplication::translate("PrinterLabelDevice", "the file ends before its trailer"));
}

QTEST_MAIN(TestLabelPrinter)
#include "TestLabelPrinter.moc"
