#include "RatioReporter.h"
#include "Workbook.h"
#include "WorkbookReader.h"
#include "ZipArchive.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <iostream>

namespace {

constexpr int RowCount = 100000;
constexpr int ColumnCount = 8;

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// An activation log as an expeditioner's spreadsheet holds it: a header, then one QSO a row.
const QString& workbookFile()
{
    static const QString path = [] {
        const QString file = scratch().filePath("log.xlsx");
        Workbook book(file);
        WorkbookStyle date;
        date.numberFormat = QStringLiteral("dd/mm/yyyy hh:mm");
        bool ok = book.addSheet(QStringLiteral("Log"));
        const QStringList titles{"CALL", "DATE", "BAND", "FREQ", "MODE", "RST S", "RST R", "REF"};
        for (int c = 0; c < ColumnCount; ++c)
            ok = ok && book.writeText(0, c, titles[c]);
        const QDateTime start(QDate(2023, 4, 1), QTime(8, 0), Qt::UTC);
        for (int r = 1; ok && r <= RowCount; ++r) {
            ok = book.writeText(r, 0, QStringLiteral("I%1%2").arg(QChar('A' + r % 26)).arg(r % 10000, 4, 10, QChar('0')))
                 && book.writeDateTime(r, 1, start.addSecs(r * 37), date)
                 && book.writeText(r, 2, QStringLiteral("20M")) && book.writeNumber(r, 3, 14.2 + (r % 300) / 1000.0)
                 && book.writeText(r, 4, QStringLiteral("SSB")) && book.writeNumber(r, 5, 59)
                 && book.writeNumber(r, 6, 57)
                 && book.writeText(r, 7, QStringLiteral("LM%1").arg(r % 10000, 4, 10, QChar('0')));
        }
        if (!ok || !book.close())
            std::abort();
        return file;
    }();
    return path;
}

void readOurs(benchmark::State& state)
{
    for (auto _ : state) {
        WorkbookReader reader;
        if (!reader.open(workbookFile())) {
            state.SkipWithError(qPrintable(reader.error()));
            break;
        }
        qsizetype total = 0;
        for (int r = 1; r <= reader.usedRowCount(); ++r)
            for (int c = 1; c <= ColumnCount; ++c)
                total += reader.text(r, c).size();
        benchmark::DoNotOptimize(total);
        if (reader.usedRowCount() != RowCount + 1)
            state.SkipWithError("rows lost");
    }
}

// The floor: inflate the sheet and step through its XML, taking each value's text.
void readFloor(benchmark::State& state)
{
    for (auto _ : state) {
        ZipArchive zip;
        if (!zip.open(workbookFile())) {
            state.SkipWithError("cannot open");
            break;
        }
        const auto sheet = zip.read(zip.find(QStringLiteral("xl/worksheets/sheet1.xml")));
        if (!sheet) {
            state.SkipWithError("cannot inflate");
            break;
        }
        QXmlStreamReader xml(*sheet);
        qsizetype total = 0;
        int rows = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("row"))
                ++rows;
            else if (xml.name() == QLatin1String("v"))
                total += xml.readElementText().size();
        }
        benchmark::DoNotOptimize(total);
        if (rows != RowCount + 1)
            state.SkipWithError("rows lost");
    }
}

} // namespace

BENCHMARK(readOurs)->Name("read/ours")->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(readFloor)->Name("read/raw")->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (!scratch().isValid())
        return 1;
    workbookFile();
    std::cout << "Workbook: " << QFileInfo(workbookFile()).size() << " bytes, " << RowCount << " rows\n";
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    return 0;
}
