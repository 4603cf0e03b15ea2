/*
 * Times how long a count of labels (registered as 10,000) takes to go through KTEtichette with
 * preview on until the first page is painted, against a floor that draws the same things by hand.
 * In each run of the program's path, a zero-delay timer finds the visible AnteprimaFrm, repaints
 * its page view, reads its page count and the resident memory grown, pauses timing and closes the
 * window. The floor records one QPicture per 22 labels and paints the first one in PictureView.
 * main forces the offscreen platform unless one is set and runs both through RatioReporter, which
 * then prints their ratios.
 */
#include "AnteprimaFrm.h"
#include "KTEtichette.h"
#include "PreviewPageView.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPicture>
#include <QWidget>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

// A run of 10,000 wizard labels into the preview, to the first page painted on screen, with
// the memory the process grew by. The sheet keeps its 1 mm gaps: two columns of eleven 70 x 24
// mm labels. The floor makes the same draws into one QPicture per sheet (the grey outline
// the preview gives each label, the rule, the four texts, with the same pens and fonts), each
// text measured once (for its room), and paints the first sheet in a bare widget.
namespace {

// Resident memory in KB, from the kernel's own account.
long residentKb()
{
    // This is a Linux path, so on any other system the file does not open and the reading is 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The wanted line has the form "VmRSS:   <number> kB": mid(6) drops the tag, and the first
    // space-separated field of the trimmed rest is the number in KB.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    // 0 also when no VmRSS line is found, so the memory counter then reads as no growth.
    return 0;
}

void previewToFirstPage(benchmark::State& state)
{
    // The label count comes from the registered Arg, 10,000 here.
    const int labels = int(state.range(0));
    // Kept as the largest growth over all iterations, not their sum.
    long grownKb = 0;
    int sheets = 0;
    for (auto _ : state) {
        // Taken before the sheet object exists, so the growth covers the sheet, its labels and the
        // open preview window.
        const long before = residentKb();
        KTEtichette sheet;
        // Sheet geometry in millimetres: an A4-sized page, 70 x 24 labels, side margins of 0.12
        // and top and bottom margins of 0.5. The floor places its labels with the same numbers at
        // a pitch of 71 x 25.
        sheet.setLarghezzaFoglio(210);
        sheet.setAltezzaFoglio(297);
        sheet.setAltezzaEtichetta(24);
        sheet.setLarghezzaEtichetta(70);
        sheet.setMargineSx(0.12f);
        sheet.setMargineDx(0.12f);
        sheet.setMargineAlto(0.5f);
        sheet.setMargineBasso(0.5f);
        // With preview set, the end of the run is expected to leave an AnteprimaFrm on screen,
        // which the timer below searches for.
        sheet.setAnteprima(true);
        for (int i = 0; i < labels; ++i) {
            // The border is off for every label, so the only outline is the one the preview adds;
            // the floor draws that outline in grey.
            sheet.setBordoEt(false);
            // Each label is started before anything is drawn on it. PrnDev gives the device whose
            // font the following PrintText calls use: bold 11 for the heading, then 9 for the
            // three lines below the rule.
            sheet.NuovaEtichetta();
            LabelDevice* page = sheet.PrnDev();
            page->setFontBold(true);
            page->setFontSize(11);
            // i % 10 gives ten different headings in turn, so consecutive labels do not all carry
            // the same text.
            sheet.PrintText(2, 2.4f, QStringLiteral("Cnf Qso with   :  IK%1ABC").arg(i % 10));
            sheet.PrintLine(0, 6.7f, 70, 6.7f);
            page->setFontSize(9);
            sheet.PrintText(2, 9.6f, QStringLiteral("Qso Date UTC       Band  Rst 2x"));
            sheet.PrintText(2, 14.4f, QStringLiteral("12-05-24 09:30       20m    59  SSB"));
            sheet.PrintText(2, 19.2f, QStringLiteral("73's de IK0OPR    - Pse Qsl for LB0001"));
        }
        // Posted before FineStampa, so it fires in whichever event loop runs first afterwards,
        // either one FineStampa enters or the processEvents below. At that point the preview
        // window exists.
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* window = qobject_cast<AnteprimaFrm*>(top); window && window->isVisible()) {
                    window->pageView()->repaint();
                    // UltimaPagina is read as a zero-based last index, so adding 1 gives the page
                    // count. For example, 10,000 labels at 22 per sheet round up to 455.
                    sheets = window->UltimaPagina() + 1;
                    grownKb = std::max(grownKb, residentKb() - before);
                    // Timing stops here, after the first painted page; closing the window and
                    // whatever FineStampa still does are left out. ResumeTiming after FineStampa
                    // restarts the clock.
                    state.PauseTiming();
                    window->close();
                }
            }
        });
        sheet.FineStampa();
        state.ResumeTiming();
        // Runs the timer if it has not fired yet and handles the closed window's pending events
        // before the next iteration.
        QCoreApplication::processEvents();
    }
    // Converts KB to MB for the report.
    state.counters["grown_MB"] = double(grownKb) / 1024.0;
    state.counters["sheets"] = sheets;
}

// The first sheet's picture painted as the preview's page view would.
class PictureView : public QWidget {
public:
    // Not owned; the floor points it at the first sheet, which outlives the view. While it is
    // null, paintEvent draws nothing.
    const QPicture* picture = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (picture)
            painter.drawPicture(0, 0, *picture);
    }
};

// The floor loop: each label's outline, rule and texts are recorded straight into the current
// sheet's QPicture, scaled from millimetres to device units.
void floorToFirstPage(benchmark::State& state)
{
    const int labels = int(state.range(0));
    std::size_t sheetCount = 0;
    // The sheet ours counts: two columns of eleven labels, 70 x 24 mm at a pitch of 71 x 25.
    constexpr int Columns = 2;
    // 22 labels per sheet; each 22nd label starts a new picture.
    constexpr int PerSheet = Columns * 11;
    for (auto _ : state) {
        sheetCount = 0;
        // The vector owns every sheet, so the first sheet's picture stays alive while the view
        // paints it.
        std::vector<std::unique_ptr<QPicture>> sheets;
        QPainter painter;
        // Reset from each new picture's logical DPI at the start of its sheet; the value 1 is
        // never used for drawing, because label 0 always starts a sheet.
        double dotsPerMm = 1;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
        QPen linePen;
        // Takes coordinates in millimetres and scales them to device units; the pen keeps the
        // width set per sheet and changes only its colour.
        const auto line = [&](double x1, double y1, double x2, double y2, const QColor& colour) {
            linePen.setColor(colour);
            painter.setPen(linePen);
            painter.drawLine(QPointF(x1 * dotsPerMm, y1 * dotsPerMm), QPointF(x2 * dotsPerMm, y2 * dotsPerMm));
        };
        // Measures the line once in millimetres. When it is wider than room, it draws with the
        // point size scaled by room / width: a line measuring 80 mm in 67.7 mm of room at 11 pt is
        // drawn at about 9.3 pt. Afterwards it restores the unscaled font. The ascent is added
        // because drawText takes a baseline, while y is the text's top.
        const auto text = [&](double x, double y, double room, const QString& line, const QFontMetricsF& metrics) {
            QFont drawn = font;
            const double width = metrics.horizontalAdvance(line) / dotsPerMm;
            if (width > room) {
                drawn.setPointSizeF(font.pointSizeF() * room / width);
                painter.setFont(drawn);
            }
            painter.setPen(Qt::black);
            painter.drawText(QPointF(x * dotsPerMm, y * dotsPerMm + metrics.ascent()), line);
            if (width > room)
                painter.setFont(font);
        };
        for (int i = 0; i < labels; ++i) {
            // True for i = 0, 22, 44 and so on. The painter must end on the previous picture
            // before it begins on the new one.
            if (i % PerSheet == 0) {
                if (painter.isActive())
                    painter.end();
                sheets.push_back(std::make_unique<QPicture>());
                ++sheetCount;
                painter.begin(sheets.back().get());
                // Logical DPI divided by 25.4 gives dots per millimetre; at 96 DPI that is about
                // 3.78.
                dotsPerMm = sheets.back()->logicalDpiX() / 25.4;
                // A 0.2 mm pen, but never thinner than one device unit: at 96 DPI, 0.2 mm is about
                // 0.76, so the width becomes 1.0.
                linePen.setWidthF(std::max(1.0, 0.2 * dotsPerMm));
                painter.setFont(font);
            }
            // The column is i % 2 and the row is (i % 22) / 2. Label 23, for example, falls in
            // column 1, row 0 of the second sheet, at x = 71.12, y = 0.5.
            const double x = 0.12 + (i % Columns) * 71;
            const double y = 0.5 + (i % PerSheet / Columns) * 25;
            // The four sides of the outline are drawn clockwise from the top left corner.
            const QColor grey(192, 192, 192);
            line(x, y, x + 70, y, grey);
            line(x + 70, y, x + 70, y + 24, grey);
            line(x + 70, y + 24, x, y + 24, grey);
            line(x, y + 24, x, y, grey);
            // The shared font is changed in place for each size and set on the painter, so the
            // text lambda's restore returns to the size just set.
            font.setBold(true);
            font.setPointSizeF(11);
            painter.setFont(font);
            // Metrics taken against the picture device, so their widths are in the picture's
            // units, matching how text divides them by dotsPerMm.
            const QFontMetricsF large(font, sheets.back().get());
            text(x + 2, y + 2.4, 67.7, QStringLiteral("Cnf Qso with   :  IK%1ABC").arg(i % 10), large);
            line(x, y + 6.7, x + 70, y + 6.7, Qt::black);
            font.setPointSizeF(9);
            painter.setFont(font);
            const QFontMetricsF small(font, sheets.back().get());
            text(x + 2, y + 9.6, 67.7, QStringLiteral("Qso Date UTC       Band  Rst 2x"), small);
            text(x + 2, y + 14.4, 67.7, QStringLiteral("12-05-24 09:30       20m    59  SSB"), small);
            text(x + 2, y + 19.2, 67.7, QStringLiteral("73's de IK0OPR    - Pse Qsl for LB0001"), small);
        }
        // Ends the last sheet, however many labels it holds, before any picture is replayed.
        painter.end();
        PictureView view;
        view.picture = sheets.front().get();
        view.resize(800, 1100);
        view.show();
        // repaint paints synchronously, so the first sheet has been painted when the timed part
        // ends here.
        view.repaint();
        // Closing the view and freeing every picture happen while timing is paused; the pause
        // covers the pending events too.
        state.PauseTiming();
        view.close();
        sheets.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // Reads the count of the last iteration, which is the same in every iteration: 455 for 10,000
    // labels.
    state.counters["sheets"] = double(sheetCount);
}

// Both runs use three fixed iterations, reported in milliseconds. Their names differ only after
// the slash.
BENCHMARK(previewToFirstPage)->Name("10000 labels to the preview's first page/ours")->Arg(10000)
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(floorToFirstPage)->Name("10000 labels to the preview's first page/raw")->Arg(10000)
    ->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // A platform already set in the environment wins; otherwise the runs need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The floor's description, with an empty step name; the third text lists what the floor leaves
    // out.
    reporter.describeFloor("", "makes the same draws into one QPicture per sheet (outline, rule, four texts, same "
                           "pens and fonts), each text measured once, and paints the first sheet in a bare widget",
                           "no wizard, no preview window, no page list, no zoom");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
