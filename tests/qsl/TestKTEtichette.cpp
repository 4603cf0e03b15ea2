/*
 * Tests the label sheet against recording devices: how many labels fit a sheet, where each lands,
 * when pages break, how outlines and texts are placed, which runs are refused, and what state is
 * stored. A RecordingPreview replaces the preview window through the static preview provider, so
 * preview mode yields recorder pages and counts the modal show instead of opening a window. init
 * installs a fresh one, and cleanup removes it before freeing it. Printer runs give the sheet a
 * RecordingLabelDevice through setPrnDev. Positions are checked in millimetres with a tolerance of
 * 0.001.
 */
#include "KTEtichette.h"
#include "PreviewPageDevice.h"
#include "RecordingLabelDevice.h"

#include <QImage>
#include <QPainter>

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

struct Geometry {
    // Ten measures in millimetres, in the order apply() passes them to the setters: sheet, label,
    // horizontal and vertical gaps, then the left, right, top and bottom margins.
    float sheetW, sheetH, labelW, labelH, gapH, gapV, left, right, top, bottom;
};
Q_DECLARE_METATYPE(Geometry)

// The label sheet's counts, positions, page breaks, outlines and faults, drawn on a recorder.
class TestKTEtichette : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newControlCountsNothing();
    void sheets_data();
    void sheets();
    void pageBreaks_data();
    void pageBreaks();
    void outline_data();
    void outline();
    void textPlacement();
    void refusedRuns_data();
    void refusedRuns();
    void countsThatCannotBeMade();
    void longRunKeepsCounting();
    void storedState();
    void tooWideTextFitsItsRoom_data();
    void tooWideTextFitsItsRoom();
};

namespace {

// Stands in for the preview window: pages are recorders, the modal show is counted.
class RecordingPreview : public QObject, public LabelPreview {
public:
    // pageBreaks checks sheetSize right after setAnteprima(true). The page list starts over, so
    // pages holds a single run.
    LabelDevice* firstPage(QSizeF sheet) override
    {
        sheetSize = sheet;
        pages.clear();
        // Pages have no device name, like the sheet's own preview pages, so they refuse newPage
        // and endDocument.
        pages.push_back(std::make_unique<RecordingLabelDevice>(std::nullopt));
        return pages.back().get();
    }
    LabelDevice* NuovaPagina() override
    {
        pages.push_back(std::make_unique<RecordingLabelDevice>(std::nullopt));
        return pages.back().get();
    }
    void showModal() override { ++shown; }
    // The preview lives as long as this object, which cleanup destroys.
    QObject* lifetime() override { return this; }

    std::vector<std::unique_ptr<RecordingLabelDevice>> pages;
    QSizeF sheetSize;
    int shown = 0;
};

// Set in init and read by the provider lambda, so each test sees its own fresh preview.
std::unique_ptr<RecordingPreview> g_preview;


void apply(KTEtichette& sheet, const Geometry& g)
{
    sheet.setLarghezzaFoglio(g.sheetW);
    sheet.setAltezzaFoglio(g.sheetH);
    sheet.setLarghezzaEtichetta(g.labelW);
    sheet.setAltezzaEtichetta(g.labelH);
    sheet.setSpazioOrizzontale(g.gapH);
    sheet.setSpazioVerticale(g.gapV);
    sheet.setMargineSx(g.left);
    sheet.setMargineDx(g.right);
    sheet.setMargineAlto(g.top);
    sheet.setMargineBasso(g.bottom);
}

const Geometry Defaults{210, 297, 70, 24, 1, 1, 0.12f, 0.12f, 0.5f, 0.5f};

bool near(QPointF a, QPointF b)
{
    // Float measures are compared with a 0.001 mm tolerance, since 0.12f and sums of it are not
    // exact.
    return std::abs(a.x() - b.x()) < 0.001 && std::abs(a.y() - b.y()) < 0.001;
}

QList<RecordingLabelDevice::Op> lines(const RecordingLabelDevice& device)
{
    QList<RecordingLabelDevice::Op> found;
    for (const auto& op : device.ops) {
        if (op.kind == RecordingLabelDevice::Op::Kind::Line)
            found << op;
    }
    return found;
}

} // namespace

void TestKTEtichette::init()
{
    g_preview = std::make_unique<RecordingPreview>();
    KTEtichette::setPreviewProvider([] { return g_preview.get(); });
}

void TestKTEtichette::cleanup()
{
    // The provider is removed before the preview is freed, so it never hands out a dangling
    // pointer.
    KTEtichette::setPreviewProvider(nullptr);
    g_preview.reset();
}

void TestKTEtichette::newControlCountsNothing()
{
    KTEtichette sheet;
    // A new control has no measures yet, so both counts are 0 and no label is current (index -1).
    QCOMPARE(sheet.NEtichetteOrizzontali(), 0);
    QCOMPARE(sheet.NEtichetteVerticali(), 0);
    QCOMPARE(sheet.IndiceEtichetta(), qint64(-1));
    QVERIFY(sheet.BordoEt());
    // One measure counts only what it enters.
    sheet.setMargineSx(0.12f);
    QCOMPARE(sheet.NEtichetteOrizzontali(), 2);
    QCOMPARE(sheet.NEtichetteVerticali(), 0);
    // Rows stay 0 until the sheet height is set; 297 mm then gives 11.
    sheet.setAltezzaFoglio(297);
    QCOMPARE(sheet.NEtichetteVerticali(), 11);
}

// Published A4 sheets with their makers' margins: every one fits its grid exactly.
void TestKTEtichette::sheets_data()
{
    QTest::addColumn<Geometry>("geometry");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QPointF>("second");  // label 1
    QTest::addColumn<QPointF>("nextRow"); // the first label of row 2
    QTest::addColumn<QPointF>("last");    // the last label of the sheet

    // The counts agree with (width − both margins + gap) / (label + gap), rounded down. For the
    // default, (210 − 0.24 + 1) / 71 ≈ 2.97 gives 2 columns, and (297 − 1 + 1) / 25 ≈ 11.9 gives
    // 11 rows.
    QTest::newRow("default 70 x 24")
        << Defaults << 2 << 11 << QPointF(71.12, 0.5) << QPointF(0.12, 25.5) << QPointF(71.12, 250.5);
    QTest::newRow("stored defaults, no margins or gaps")
        << Geometry{210, 297, 70, 24, 0, 0, 0, 0, 0, 0} << 3 << 12 << QPointF(70, 0) << QPointF(0, 24)
        << QPointF(140, 264);
    // Label i sits at margin + (i % columns) × (label + gap) across and margin + (i / columns) ×
    // (height + gap) down. Label 64 of this sheet is at 4.75 + 4 × 40.6 = 167.15 and 10.7 + 12 ×
    // 21.2 = 265.1.
    QTest::newRow("65 a sheet, 38.1 x 21.2")
        << Geometry{210, 297, 38.1f, 21.2f, 2.5f, 0, 4.75f, 4.75f, 10.7f, 10.7f} << 5 << 13 << QPointF(45.35, 10.7)
        << QPointF(4.75, 31.9) << QPointF(167.15, 265.1);
    QTest::newRow("24 a sheet, 63.5 x 33.9")
        << Geometry{210, 297, 63.5f, 33.9f, 2.5f, 0, 7.25f, 7.25f, 12.9f, 12.9f} << 3 << 8 << QPointF(73.25, 12.9)
        << QPointF(7.25, 46.8) << QPointF(139.25, 250.2);
    QTest::newRow("21 a sheet, 63.5 x 38.1")
        << Geometry{210, 297, 63.5f, 38.1f, 2.5f, 0, 7.25f, 7.25f, 15.15f, 15.15f} << 3 << 7
        << QPointF(73.25, 15.15) << QPointF(7.25, 53.25) << QPointF(139.25, 243.75);
    QTest::newRow("16 a sheet, 99.1 x 33.9")
        << Geometry{210, 297, 99.1f, 33.9f, 2.5f, 0, 4.65f, 4.65f, 12.9f, 12.9f} << 2 << 8
        << QPointF(106.25, 12.9) << QPointF(4.65, 46.8) << QPointF(106.25, 250.2);
    QTest::newRow("14 a sheet, 99.1 x 38.1")
        << Geometry{210, 297, 99.1f, 38.1f, 2.5f, 0, 4.65f, 4.65f, 15.15f, 15.15f} << 2 << 7
        << QPointF(106.25, 15.15) << QPointF(4.65, 53.25) << QPointF(106.25, 243.75);
    QTest::newRow("8 a sheet, 99.1 x 67.7")
        << Geometry{210, 297, 99.1f, 67.7f, 2.5f, 0, 4.65f, 4.65f, 13.1f, 13.1f} << 2 << 4
        << QPointF(106.25, 13.1) << QPointF(4.65, 80.8) << QPointF(106.25, 216.2);
}

void TestKTEtichette::sheets()
{
    QFETCH(Geometry, geometry);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QPointF, second);
    QFETCH(QPointF, nextRow);
    QFETCH(QPointF, last);

    KTEtichette sheet;
    apply(sheet, geometry);
    QCOMPARE(sheet.NEtichetteOrizzontali(), columns);
    QCOMPARE(sheet.NEtichetteVerticali(), rows);
    const QPointF first(geometry.left, geometry.top);
    QVERIFY(near(sheet.labelOrigin(0), first));
    QVERIFY2(near(sheet.labelOrigin(1), second), qPrintable(QString::number(sheet.labelOrigin(1).x())));
    QVERIFY(near(sheet.labelOrigin(columns), nextRow));
    QVERIFY(near(sheet.labelOrigin(columns * rows - 1), last));
    // Index columns × rows wraps to the first position of a new sheet.
    QVERIFY(near(sheet.labelOrigin(columns * rows), first));
    // The last label stays on the sheet.
    QVERIFY(last.x() + geometry.labelW <= geometry.sheetW - geometry.right + 0.001);
    QVERIFY(last.y() + geometry.labelH <= geometry.sheetH - geometry.bottom + 0.001);
}

// A run of two full sheets and one label more, on a printer and in preview.
void TestKTEtichette::pageBreaks_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("printer") << "printer";
    QTest::newRow("preview") << "preview";
    QTest::newRow("neither printer nor preview") << "neither";
}

void TestKTEtichette::pageBreaks()
{
    QFETCH(QString, mode);
    const bool preview = mode == "preview";
    KTEtichette sheet;
    apply(sheet, Defaults);
    // With no name the recorder is not a printer, so its newPage and endDocument fail; that is the
    // "neither" case.
    RecordingLabelDevice printer(mode == "neither" ? std::nullopt : std::optional<QString>("Recorder"));
    if (preview) {
        sheet.setAnteprima(true);
        // Turning preview on has already asked the provider for the first page, at the sheet's
        // size.
        QCOMPARE(g_preview->sheetSize, QSizeF(210, 297));
    } else {
        sheet.setAnteprima(false);
        sheet.setPrnDev(&printer);
    }
    QSignalSpy breaks(&sheet, &KTEtichette::CambioPagina);
    QList<QPointF> labelStarts; // the outline's first corner, on the device of each label
    for (int i = 0; i < 45; ++i) {
        QVERIFY(sheet.NuovaEtichetta().ok());
        QCOMPARE(sheet.IndiceEtichetta(), qint64(i));
        auto* device = static_cast<RecordingLabelDevice*>(sheet.PrnDev());
        // Each label's outline is four lines, so the fourth line from the end is the new label's
        // first edge, starting at its top-left corner.
        labelStarts << lines(*device).at(lines(*device).size() - 4).from;
    }
    // At 22 labels a sheet, breaks come before labels 22 and 44, so 45 labels give two
    // CambioPagina signals in every mode.
    QCOMPARE(breaks.count(), 2);
    QVERIFY(near(labelStarts.at(0), {0.12, 0.5}));
    QVERIFY(near(labelStarts.at(1), {71.12, 0.5}));
    QVERIFY(near(labelStarts.at(2), {0.12, 25.5}));
    QVERIFY(near(labelStarts.at(21), {71.12, 250.5}));
    QVERIFY(near(labelStarts.at(22), {0.12, 0.5}));
    // Label 44 opens the third sheet, at the first position again.
    QVERIFY(near(labelStarts.at(44), {0.12, 0.5}));

    const LabelRunResult run = sheet.FineStampa();
    QCOMPARE(run.labels, qint64(45));
    // FineStampa ends the run and leaves no current label.
    QCOMPARE(sheet.IndiceEtichetta(), qint64(-1));
    if (preview) {
        QCOMPARE(int(g_preview->pages.size()), 3);
        // The border is on by default, so a full first sheet holds 22 outlines of four lines each,
        // and the third sheet holds only label 44's.
        QCOMPARE(lines(*g_preview->pages[0]).size(), 22 * 4);
        QCOMPARE(lines(*g_preview->pages[2]).size(), 4);
        QCOMPARE(g_preview->shown, 1);
        QVERIFY(!run.printed);
        QVERIFY(run.error.isEmpty());
    } else if (mode == "printer") {
        // One newPage per break, not per sheet, and one endDocument for the whole job.
        QCOMPARE(printer.pages, 2);
        QCOMPARE(printer.ended, 1);
        QCOMPARE(lines(printer).size(), 45 * 4);
        QVERIFY(run.printed);
        QVERIFY(run.error.isEmpty());
        QCOMPARE(g_preview->shown, 0);
    } else {
        // Every label lands on the one device; the run has nowhere to end.
        QCOMPARE(printer.pages, 0);
        QCOMPARE(lines(printer).size(), 45 * 4);
        QVERIFY(!run.printed);
        QVERIFY(!run.error.isEmpty());
    }
    // The next run starts again at the first position.
    QVERIFY(sheet.NuovaEtichetta().ok());
    QCOMPARE(sheet.IndiceEtichetta(), qint64(0));
}

// The outline looks at BordoEt and Anteprima, not at the device.
void TestKTEtichette::outline_data()
{
    QTest::addColumn<bool>("border");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("printerDevice");
    QTest::addColumn<QString>("expected"); // "", "foreground", "grey"
    QTest::newRow("printer, border") << true << false << true << "foreground";
    QTest::newRow("printer, no border") << false << false << true << "";
    QTest::newRow("preview, border") << true << true << false << "foreground";
    QTest::newRow("preview, no border: grey guide") << false << true << false << "grey";
    QTest::newRow("preview mode on the printer: grey on paper") << false << true << true << "grey";
}

void TestKTEtichette::outline()
{
    QFETCH(bool, border);
    QFETCH(bool, preview);
    QFETCH(bool, printerDevice);
    QFETCH(QString, expected);

    KTEtichette sheet;
    apply(sheet, Defaults);
    RecordingLabelDevice printer;
    sheet.setAnteprima(preview);
    if (printerDevice)
        sheet.setPrnDev(&printer);
    sheet.setBordoEt(border);
    QVERIFY(sheet.NuovaEtichetta().ok());
    auto* device = static_cast<RecordingLabelDevice*>(sheet.PrnDev());
    const auto drawn = lines(*device);
    if (expected.isEmpty()) {
        QVERIFY(drawn.isEmpty());
    } else {
        QCOMPARE(drawn.size(), 4);
        // Label 0's outline runs clockwise from its top-left corner at (left margin, top margin)
        // and measures 70 × 24 mm.
        const QList<QPointF> corners{{0.12, 0.5}, {70.12, 0.5}, {70.12, 24.5}, {0.12, 24.5}};
        for (int i = 0; i < 4; ++i) {
            QVERIFY(near(drawn[i].from, corners[i]));
            QVERIFY(near(drawn[i].to, corners[(i + 1) % 4]));
            if (expected == "grey")
                QCOMPARE(drawn[i].colour, std::optional<QColor>(QColor(192, 192, 192)));
            else
                QVERIFY(!drawn[i].colour);
        }
    }
    // With the printer as device the printer wins at the end, even in preview mode.
    const LabelRunResult run = sheet.FineStampa();
    QCOMPARE(run.printed, printerDevice);
    QCOMPARE(printer.ended, printerDevice ? 1 : 0);
    // The preview is shown only when preview mode drew on preview pages.
    QCOMPARE(g_preview->shown, printerDevice || !preview ? 0 : 1);
}

void TestKTEtichette::textPlacement()
{
    KTEtichette sheet;
    apply(sheet, Defaults);
    RecordingLabelDevice printer;
    sheet.setPrnDev(&printer);
    sheet.setBordoEt(false);
    QVERIFY(sheet.NuovaEtichetta().ok());
    // Label 1 starts at (0.12 + 70 + 1, 0.5) = (71.12, 0.5), and the positions given below are
    // relative to it.
    QVERIFY(sheet.NuovaEtichetta().ok()); // label 1: second column
    QVERIFY(sheet.PrintText(2, 2.4f, "Cnf").ok());
    QVERIFY(sheet.PrintText(-2, -2, "below").ok());
    // -1 centres the text: "middle" measures 12 × 4 mm on the recorder, so it starts (70 − 12) / 2
    // = 29 mm across and (24 − 4) / 2 = 10 mm down.
    QVERIFY(sheet.PrintText(-1, -1, "middle").ok());
    // Centred across only: the 2 mm "x" starts (70 − 2) / 2 = 34 mm in and exactly 10 mm down.
    QVERIFY(sheet.PrintText(-1, 10, "x").ok());
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.setDotsPerMeterX(2000); // 10 mm wide
    picture.setDotsPerMeterY(2000); // 5 mm high
    // A 10 × 5 mm picture, centred: (70 − 10) / 2 = 30 mm across and (24 − 5) / 2 = 9.5 mm down.
    // Its recorded far corner lies 10 and 5 mm further on.
    QVERIFY(sheet.PrintPicture(-1, -1, picture).ok());
    // Line ends are label-relative too, so y 6.7 becomes 0.5 + 6.7 = 7.2.
    QVERIFY(sheet.PrintLine(0, 6.7f, 70, 6.7f).ok());
    // Centred but 80 mm wide: from the left clearance, given the label's width less both.
    QVERIFY(sheet.PrintText(-1, 20, QString(40, 'W')).ok());

    // Five texts, one picture and one line, with no outline since the border is off.
    QCOMPARE(printer.ops.size(), 7);
    QVERIFY(near(printer.ops[0].from, {73.12, 2.9}));
    // Where the text before left the position: the left edge, one line lower.
    QVERIFY(near(printer.ops[1].from, {0, 6.9}));
    // "middle" starts 29 mm in, so the room it keeps to the right edge, checked below, is 70 − 29
    // − 0.3 = 40.7 mm.
    QVERIFY(near(printer.ops[2].from, {71.12 + (70 - 12) / 2.0, 0.5 + (24 - 4) / 2.0}));
    QVERIFY(near(printer.ops[3].from, {71.12 + 34, 10.5}));
    QCOMPARE(printer.ops[4].kind, RecordingLabelDevice::Op::Kind::Picture);
    QVERIFY(near(printer.ops[4].from, {71.12 + 30, 0.5 + 9.5}));
    QVERIFY(near(printer.ops[4].to, {71.12 + 40, 0.5 + 14.5}));
    QVERIFY(near(printer.ops[5].from, {71.12, 7.2}));
    QVERIFY(near(printer.ops[5].to, {141.12, 7.2}));
    QVERIFY(near(printer.ops[6].from, {71.12 + 0.3, 20.5}));
    // At 40 × 2 = 80 mm the text is too wide, so it starts at the 0.3 mm clearance and gets 70 − 2
    // × 0.3 = 69.4 mm to fit into.
    QVERIFY(std::abs(printer.ops[6].room - (70 - 0.6)) < 0.001);
    // A text that fits keeps its room to the right edge.
    QVERIFY(std::abs(printer.ops[2].room - (70 - (70 - 12) / 2.0 - 0.3)) < 0.001);
}

// Faults refused before anything is drawn; none of these runs counts as printed.
void TestKTEtichette::refusedRuns_data()
{
    QTest::addColumn<Geometry>("geometry");
    QTest::addColumn<QString>("device"); // "printer", "none", "failing printer", "preview page"
    QTest::addColumn<int>("labels");
    QTest::addColumn<bool>("refusedAtLabel");

    // "none" leaves the sheet with no device at all, so the first label is refused.
    QTest::newRow("no device") << Defaults << "none" << 1 << true;
    // A zero height, a negative width, 300 mm of margins on a 210 mm sheet, or a 300 mm label on a
    // 297 mm sheet: none of these gives a usable grid.
    QTest::newRow("label height 0") << Geometry{210, 297, 70, 0, 0.5f, 1, 0, 0, 0, 0} << "printer" << 1 << true;
    QTest::newRow("negative label width") << Geometry{210, 297, -70, 24, 0, 0, 0, 0, 0, 0} << "printer" << 1
                                          << true;
    QTest::newRow("margins wider than the sheet") << Geometry{210, 297, 70, 24, 1, 1, 150, 150, 0, 0} << "printer"
                                                  << 1 << true;
    QTest::newRow("label higher than the sheet") << Geometry{210, 297, 70, 300, 1, 1, 0, 0, 0, 0} << "printer" << 1
                                                 << true;
    // Labels are accepted and drawn, but the recorder's endDocument fails, so only FineStampa
    // reports the fault.
    QTest::newRow("job fails at its end") << Defaults << "failing printer" << 3 << false;
    QTest::newRow("no label at all") << Defaults << "printer" << 0 << false;
    // A nameless recorder takes the labels but cannot end a job as a printer does.
    QTest::newRow("device is no printer") << Defaults << "preview page" << 2 << false;
}

void TestKTEtichette::refusedRuns()
{
    QFETCH(Geometry, geometry);
    QFETCH(QString, device);
    QFETCH(int, labels);
    QFETCH(bool, refusedAtLabel);

    KTEtichette sheet;
    apply(sheet, geometry);
    RecordingLabelDevice printer(device == "preview page" ? std::nullopt : std::optional<QString>("Recorder"));
    printer.endsWell = device != "failing printer";
    if (device != "none")
        sheet.setPrnDev(&printer);
    for (int i = 0; i < labels; ++i) {
        const LabelResult label = sheet.NuovaEtichetta();
        QCOMPARE(label.ok(), !refusedAtLabel);
        if (refusedAtLabel) {
            QVERIFY(!label.error.isEmpty());
            // A refused label leaves no label current, and drawing on it is refused too.
            QCOMPARE(sheet.IndiceEtichetta(), qint64(-1));
            QVERIFY(!sheet.PrintText(2, 2, "x").ok());
        }
    }
    if (refusedAtLabel)
        QVERIFY(printer.ops.isEmpty());
    const LabelRunResult run = sheet.FineStampa();
    QVERIFY(!run.printed);
    QVERIFY(!run.error.isEmpty());
    // Even a failed run ends with no label current.
    QCOMPARE(sheet.IndiceEtichetta(), qint64(-1));
}

void TestKTEtichette::countsThatCannotBeMade()
{
    KTEtichette sheet;
    apply(sheet, Defaults);
    // A label and its gap adding to 0 keep the last count.
    QVERIFY(!sheet.setSpazioOrizzontale(-70));
    QCOMPARE(sheet.SpazioOrizzontale(), -70.0f);
    QCOMPARE(sheet.NEtichetteOrizzontali(), 2);
    QVERIFY(!sheet.setLarghezzaEtichetta(70)); // still 0 with the gap
    QVERIFY(sheet.setSpazioOrizzontale(1));
    // Height −1 plus gap 1 is 0 as well, so the rows stay at 11.
    QVERIFY(!sheet.setAltezzaEtichetta(-1));
    QCOMPARE(sheet.NEtichetteVerticali(), 11);
    // A quotient beyond 32 bits is no count either.
    QVERIFY(!sheet.setLarghezzaFoglio(1e30f));
    QCOMPARE(sheet.NEtichetteOrizzontali(), 2);
}

// More labels than a 16-bit counter holds.
void TestKTEtichette::longRunKeepsCounting()
{
    KTEtichette sheet;
    apply(sheet, Geometry{210, 297, 38.1f, 21.2f, 2.5f, 0, 4.75f, 4.75f, 10.7f, 10.7f});
    RecordingLabelDevice printer;
    sheet.setPrnDev(&printer);
    sheet.setBordoEt(false);
    for (int i = 0; i < 40000; ++i)
        QVERIFY(sheet.NuovaEtichetta().ok());
    QCOMPARE(sheet.IndiceEtichetta(), qint64(39999));
    // 65 labels a sheet: a new page comes before each 65th label after the first sheet, so there
    // are 39999 / 65 = 615 breaks, rounded down.
    QCOMPARE(printer.pages, (40000 - 1) / 65);
    const LabelRunResult run = sheet.FineStampa();
    QVERIFY(run.printed);
    QCOMPARE(run.labels, qint64(40000));
}

void TestKTEtichette::storedState()
{
    KTEtichette wizard;
    // Keys are matched without regard to case, and they are written back in their stored spelling.
    wizard.loadStoredState({{"spazioorizzontale", "1"}, {"SpazioVerticale", "1"}, {"AltezzaEtichetta", "30"},
                            {"LarghezzaEtichetta", "65"}});
    // Absent keys read their stored defaults, not the values at creation.
    QCOMPARE(wizard.MargineSx(), 0.0f);
    QVERIFY(!wizard.BordoEt());
    QCOMPARE(wizard.NEtichetteOrizzontali(), 3);
    QCOMPARE(wizard.NEtichetteVerticali(), 9);
    // Only values that differ from the stored defaults are written out, each under its stored key.
    QCOMPARE(wizard.storedState(), (QList<QPair<QString, QString>>{{"SpazioOrizzontale", "1"},
                                                                   {"SpazioVerticale", "1"},
                                                                   {"AltezzaEtichetta", "30"},
                                                                   {"LarghezzaEtichetta", "65"}}));
    KTEtichette fresh;
    QCOMPARE(fresh.storedState().size(), 7); // margins, gaps and BordoEt differ from the stored defaults
    QCOMPARE(fresh.storedState().first(), (QPair<QString, QString>{"MargineSx", "0.12"}));

    // A stored Anteprima prepares preview mode as its setter does.
    KTEtichette preview;
    preview.loadStoredState({{"Anteprima", "True"}});
    QVERIFY(preview.Anteprima());
    // Preview mode gives the sheet a device at once, and it has no name, so it is no printer.
    QVERIFY(preview.PrnDev());
    QVERIFY(!preview.PrnDev()->deviceName());
}

void TestKTEtichette::tooWideTextFitsItsRoom_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("roomMm");
    QTest::newRow("a little too wide") << "73's de IK0OPR    - Pse Qsl for LB0001" << 9.0 << 60.0;
    QTest::newRow("twice too wide") << "Cnf Qso with   :  IK9ABC and IK8DEF" << 11.0 << 35.0;
    QTest::newRow("far too wide, at a tiny size") << "Qso Date UTC       Band  Rst 2x  and more" << 10.0 << 20.0;
    QTest::newRow("fits as it is") << "LB0001" << 9.0 << 60.0;
}

// The text printed into a preview page, then its ink measured: a text too wide for its room is
// drawn at the size that fits, neither wider nor much narrower.
void TestKTEtichette::tooWideTextFitsItsRoom()
{
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(double, roomMm);
    // An A4 page in twips at 56.7 to the millimetre: 11907 × 16839.
    PreviewPageDevice page(QSize(210 * 567 / 10, 297 * 567 / 10));
    page.setFontSize(points);
    page.setCurrentX(5);
    page.setCurrentY(5);
    QVERIFY(page.printTextWithin(text, roomMm));
    const QPicture& picture = page.picture();
    // Dots per millimetre of the recording, so the image below matches it one to one.
    const double dotsPerMm = picture.logicalDpiX() / 25.4;
    // The image spans the room plus 60 mm, so ink that overflows the room would still be seen.
    QImage image(int((roomMm + 60) * dotsPerMm), int(40 * dotsPerMm), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
    painter.end();
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Any pixel darker than 224 grey counts as ink, which takes in antialiased edges.
            if (qGray(line[x]) < 224) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    QVERIFY(right > left);
    const double startDots = 5 * dotsPerMm;
    // The text's full width at the set size, before any fitting.
    const double fullWidthMm = page.textSize(text).width();
    // Ink ends within the room (a dot of antialiasing spared) ...
    QVERIFY2(right - startDots <= roomMm * dotsPerMm + 1.5,
             qPrintable(QString("ink to %1 mm in %2 mm").arg((right - startDots) / dotsPerMm).arg(roomMm)));
    // ... and fills most of it, or the whole text when it fitted.
    const double wanted = std::min(roomMm, fullWidthMm);
    // For "fits as it is", wanted is the text's own width rather than the room.
    QVERIFY2((right - left) / dotsPerMm >= 0.75 * wanted - 0.5,
             qPrintable(QString("ink %1 mm of %2 mm").arg((right - left) / dotsPerMm).arg(wanted)));
}

QTEST_MAIN(TestKTEtichette)
#include "TestKTEtichette.moc"
