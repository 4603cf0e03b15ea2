#include "AnteprimaFrm.h"
#include "KTEtichette.h"
#include "PreviewPageView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

// A run of 10,000 wizard labels into the preview, to the first page painted on screen, with
// the memory the process grew by.
namespace {

// Resident memory in KB, from the kernel's own account.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

void previewToFirstPage(benchmark::State& state)
{
    const int labels = int(state.range(0));
    long grownKb = 0;
    for (auto _ : state) {
        const long before = residentKb();
        KTEtichette sheet;
        sheet.setLarghezzaFoglio(210);
        sheet.setAltezzaFoglio(297);
        sheet.setAltezzaEtichetta(24);
        sheet.setLarghezzaEtichetta(70);
        sheet.setMargineSx(0.12f);
        sheet.setMargineDx(0.12f);
        sheet.setMargineAlto(0.5f);
        sheet.setMargineBasso(0.5f);
        sheet.setAnteprima(true);
        for (int i = 0; i < labels; ++i) {
            sheet.setBordoEt(false);
            sheet.NuovaEtichetta();
            LabelDevice* page = sheet.PrnDev();
            page->setFontBold(true);
            page->setFontSize(11);
            sheet.PrintText(2, 2.4f, QStringLiteral("Cnf Qso with   :  IK%1ABC").arg(i % 10));
            sheet.PrintLine(0, 6.7f, 70, 6.7f);
            page->setFontSize(9);
            sheet.PrintText(2, 9.6f, QStringLiteral("Qso Date UTC       Band  Rst 2x"));
            sheet.PrintText(2, 14.4f, QStringLiteral("12-05-24 09:30       20m    59  SSB"));
            sheet.PrintText(2, 19.2f, QStringLiteral("73's de IK0OPR    - Pse Qsl for LB0001"));
        }
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* window = qobject_cast<AnteprimaFrm*>(top); window && window->isVisible()) {
                    window->pageView()->repaint();
                    grownKb = std::max(grownKb, residentKb() - before);
                    state.PauseTiming();
                    window->close();
                }
            }
        });
        sheet.FineStampa();
        state.ResumeTiming();
        QCoreApplication::processEvents();
    }
    state.counters["grown_MB"] = double(grownKb) / 1024.0;
}

BENCHMARK(previewToFirstPage)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
