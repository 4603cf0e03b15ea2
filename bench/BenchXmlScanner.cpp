// Which XML reader the .xlsx reader keeps for all its parts: its own scanner, or Qt's
// QXmlStreamReader, over the same sheet part of 10^6 rows, fed in the pieces that the zip
// entry's inflation hands out; each reports every tag and the character data of each value.

#include "RatioReporter.h"
#include "WorkbookXmlScanner.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <string_view>

namespace {

// Rows sets the row count here, but the literal A1:H1000000 in the dimension and the benchmark
// names also say 10^6; change all three together.
constexpr int Rows = 1000000;
// Each streamed benchmark gets the part in slices of 65536 bytes, with a shorter last slice.
constexpr qsizetype Piece = 64 * 1024;

// A log's sheet part as libxlsxwriter writes it: eight cells a row, shared strings, a date, numbers.
const QByteArray& sheetPart()
{
    // The part is built once, on the first call. main makes that call before any benchmark runs,
    // so the build is never timed.
    static const QByteArray part = [] {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
                         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                         "<dimension ref=\"A1:H1000000\"/><sheetData>";
        // 330 bytes a row is an estimate made up front, so the million appends rarely reallocate.
        xml.reserve(qsizetype(Rows) * 330);
        char row[512];
        for (int r = 1; r <= Rows; ++r) {
            // snprintf returns the row's length, and that length is appended as is, so every row
            // must fit in the 512-byte buffer. For r = 1 the cells get A = 4, B about 45017.33376,
            // D = 14.201 and H = 10004.
            const int n = std::snprintf(
                row, sizeof row,
                "<row r=\"%d\" spans=\"1:8\"><c r=\"A%d\" t=\"s\"><v>%d</v></c><c r=\"B%d\" s=\"1\"><v>%.10f</v></c>"
                "<c r=\"C%d\" t=\"s\"><v>1</v></c><c r=\"D%d\"><v>%.3f</v></c><c r=\"E%d\" t=\"s\"><v>2</v></c>"
                "<c r=\"F%d\"><v>59</v></c><c r=\"G%d\"><v>57</v></c><c r=\"H%d\" t=\"s\"><v>%d</v></c></row>",
                r, r, 3 + r % 10000, r, 45017.3333333333 + r * 37.0 / 86400, r, r, 14.2 + (r % 300) / 1000.0, r, r,
                r, r, 10003 + r % 10000);
            xml.append(row, n);
        }
        xml += "</sheetData></worksheet>";
        return xml;
    }();
    return part;
}

// These are the figures each benchmark reports as its counters, so the two readers can be checked
// against each other.
struct Counts {
    qint64 tags = 0, text = 0;
};

// The scanner's handler: counts the tags and the bytes of every <v>.
class Counter : public WorkbookParts::XmlHandler {
public:
    // Every start tag counts, self-closing ones such as dimension included, as Qt reports those as
    // StartElement too.
    bool start(std::string_view name, std::string_view, bool empty) override
    {
        ++counts.tags;
        wantText = name == "v" && !empty;
        return true;
    }
    bool end(std::string_view) override
    {
        wantText = false;
        return true;
    }
    bool text(std::string_view raw) override
    {
        counts.text += qint64(raw.size());
        return true;
    }
    Counts counts;
};

// A fresh scanner and counter each iteration keep one scan's state out of the next.
void scanOwn(benchmark::State& state)
{
    const QByteArray& part = sheetPart();
    Counts counts;
    for (auto _ : state) {
        WorkbookParts::XmlScanner scanner;
        Counter counter;
        // For a part of N bytes the slices start at 0, 65536, 131072 and so on, and the last one
        // holds N − at bytes.
        for (qsizetype at = 0; at < part.size(); at += Piece)
            if (!scanner.feed(part.constData() + at, size_t(std::min(Piece, part.size() - at)), counter)) {
                state.SkipWithError("the scanner refused the sheet");
                return;
            }
        // A refused end marks the run as skipped, but the counts of this iteration are still
        // copied.
        if (!scanner.finish(counter))
            state.SkipWithError("the scanner refused the sheet's end");
        counts = counter.counts;
        benchmark::DoNotOptimize(counts);
    }
    // The counters hold the last iteration's counts. The part has 3 + 17 elements per row, or
    // 17,000,003 tags for 10^6 rows, and a reader that agrees should report that number.
    state.counters["tags"] = double(counts.tags);
    state.counters["value_bytes"] = double(counts.text);
    state.SetBytesProcessed(state.iterations() * part.size());
}

// Qt's reader is fed incrementally. With no data yet, its first pass stops at once with the
// premature-end error, and the outer loop answers that with the first slice.
void scanQt(benchmark::State& state)
{
    const QByteArray& part = sheetPart();
    Counts counts;
    for (auto _ : state) {
        QXmlStreamReader xml;
        Counts c;
        bool inValue = false;
        for (qsizetype at = 0;;) {
            while (!xml.atEnd()) {
                switch (xml.readNext()) {
                case QXmlStreamReader::StartElement:
                    ++c.tags;
                    // Only character data directly after a v start is counted. text().size()
                    // counts UTF-16 units, which equal bytes here because the values are ASCII
                    // digits and dots.
                    inValue = xml.name() == QLatin1String("v");
                    break;
                case QXmlStreamReader::EndElement:
                    inValue = false;
                    break;
                case QXmlStreamReader::Characters:
                    if (inValue)
                        c.text += xml.text().size();
                    break;
                default:
                    break;
                }
            }
            // The loop stops on any other error, on NoError once the document is complete, or when
            // no bytes remain. A truncated part therefore keeps the premature-end error, and
            // hasError reports it.
            if (xml.error() != QXmlStreamReader::PrematureEndOfDocumentError || at >= part.size())
                break;
            // mid gives the last slice shorter when fewer than Piece bytes remain.
            xml.addData(part.mid(at, Piece));
            at += Piece;
        }
        if (xml.hasError()) {
            state.SkipWithError(qPrintable(xml.errorString()));
            return;
        }
        counts = c;
        benchmark::DoNotOptimize(counts);
    }
    state.counters["tags"] = double(counts.tags);
    state.counters["value_bytes"] = double(counts.text);
    state.SetBytesProcessed(state.iterations() * part.size());
}

// Qt's reader at its best: the whole part handed over at once, as if it were held whole.
void scanQtWhole(benchmark::State& state)
{
    const QByteArray& part = sheetPart();
    Counts counts;
    for (auto _ : state) {
        // The reader gets the whole part at once, so no premature-end round trips happen.
        QXmlStreamReader xml(part);
        Counts c;
        bool inValue = false;
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                ++c.tags;
                inValue = xml.name() == QLatin1String("v");
                break;
            case QXmlStreamReader::EndElement:
                inValue = false;
                break;
            case QXmlStreamReader::Characters:
                if (inValue)
                    c.text += xml.text().size();
                break;
            default:
                break;
            }
        }
        if (xml.hasError()) {
            state.SkipWithError(qPrintable(xml.errorString()));
            return;
        }
        counts = c;
        benchmark::DoNotOptimize(counts);
    }
    state.counters["tags"] = double(counts.tags);
    state.counters["value_bytes"] = double(counts.text);
    state.SetBytesProcessed(state.iterations() * part.size());
}

} // namespace

// Each repetition is one full scan. With aggregates only, the reporter sees the medians. This name
// ends in neither ours nor raw, so it prints in the console table but is not paired in the ratio
// table.
BENCHMARK(scanQtWhole)->Name("scan-sheet-1000000-rows/qt-whole-part")->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
// The name suffixes ours and raw make these two a pair under the task scan-sheet-1000000-rows.
BENCHMARK(scanOwn)->Name("scan-sheet-1000000-rows/ours")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(scanQt)->Name("scan-sheet-1000000-rows/raw")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // This first call builds the sheet part, which keeps its cost out of every timing.
    std::cout << "Sheet part: " << sheetPart().size() << " bytes, " << Rows << " rows\n";
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.comparison("scan-sheet-1000000-rows",
                        "Qt's QXmlStreamReader over the same bytes in the same pieces, the values' text counted");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratios print only after all benchmarks have reported their runs.
    reporter.printRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
