/*
 * Measures the workbook reader on generated spreadsheets. These are a 100,000-row .xlsx log, a
 * sheet filled to 1,048,576 rows written in a child process, files whose one tag never ends, and a
 * 65,536 by 200 .xls made by python3-xlwt. Each file is made once and kept in a shared scratch
 * folder. Each result is set against a floor that does the least work for the same output, either
 * a raw byte scan of the inflated sheet or the number texts made directly. RatioReporter pairs
 * "ours" with "raw". Memory is read from /proc/self/status, and the reader process's CPU time from
 * the children's resource usage.
 */
#include "RatioReporter.h"
#include "Workbook.h"
#include "WorkbookReader.h"
#include "ZipArchive.h"
#include "../tests/support/StreamedWorkbook.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <charconv>
#include <xlsxwriter.h>

#include <cstring>
#include <fstream>
#include <map>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Data rows in the .xlsx log; a header row comes before them, so a reader sees RowCount + 1 rows.
constexpr int RowCount = 100000;
// The most rows one sheet holds; the full sheet fills it, header included.
constexpr int FullSheetRows = 1048576;
constexpr int ColumnCount = 8;

QTemporaryDir& scratch()
{
    // Static, so every generated file shares one folder, removed when the process ends.
    static QTemporaryDir dir;
    return dir;
}

QString callOf(int r)
{
    // Example, r = 27: the letter is 'A' + 1 and the number 0027, giving "IB0027"; calls repeat
    // every 10,000 rows in the number.
    return QStringLiteral("I%1%2").arg(QChar('A' + r % 26)).arg(r % 10000, 4, 10, QChar('0'));
}

QString referenceOf(int r)
{
    // Example, r = 27 gives "LM0027".
    return QStringLiteral("LM%1").arg(r % 10000, 4, 10, QChar('0'));
}

// An activation log as an expeditioner's spreadsheet holds it: a header, then one QSO a row.
const QString& workbookFile()
{
    // Written once on first call; main calls it first so no benchmark times the writing.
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
        // The loop stops at the first failed write, and a failure aborts the run below.
        for (int r = 1; ok && r <= RowCount; ++r) {
            // Row r is dated r * 37 seconds after the start, so r = 100 is 09:01:40; the frequency
            // cycles every 300 rows, so r = 299 is 14.499.
            ok = book.writeText(r, 0, callOf(r)) && book.writeDateTime(r, 1, start.addSecs(r * 37), date)
                 && book.writeText(r, 2, QStringLiteral("20M")) && book.writeNumber(r, 3, 14.2 + (r % 300) / 1000.0)
                 && book.writeText(r, 4, QStringLiteral("SSB")) && book.writeNumber(r, 5, 59)
                 && book.writeNumber(r, 6, 57) && book.writeText(r, 7, referenceOf(r));
        }
        if (!ok || !book.close())
            std::abort();
        return file;
    }();
    return path;
}

// A sheet of every row a sheet holds, written by the same library in its streaming mode, in
// a child process so that the writer's memory is not counted against the reader's.
const QString& fullSheetFile()
{
    static const QString path = [] {
        const QString file = scratch().filePath("full.xlsx");
        // The child writes and exits, so the writer's memory never enters this process's peak
        // resident size.
        const pid_t child = fork();
        if (child == 0) {
            lxw_workbook_options options{};
            // Constant-memory mode flushes each row as it is written, with temporary files in the
            // scratch folder, so rows must go in order.
            options.constant_memory = LXW_TRUE;
            const QByteArray name = QFile::encodeName(file);
            const QByteArray tmp = QFile::encodeName(scratch().path());
            options.tmpdir = const_cast<char*>(tmp.constData());
            lxw_workbook* book = workbook_new_opt(name.constData(), &options);
            lxw_worksheet* sheet = workbook_add_worksheet(book, "Log");
            lxw_format* date = workbook_add_format(book);
            format_set_num_format(date, "dd/mm/yyyy hh:mm");
            const char* titles[] = {"CALL", "DATE", "BAND", "FREQ", "MODE", "RST S", "RST R", "REF"};
            for (int c = 0; c < ColumnCount; ++c)
                worksheet_write_string(sheet, 0, lxw_col_t(c), titles[c], nullptr);
            const QDateTime start(QDate(2023, 4, 1), QTime(8, 0), Qt::UTC);
            // Starts at 1 after the header, so header and data together make exactly FullSheetRows
            // rows.
            for (int r = 1; r < FullSheetRows; ++r) {
                const QDateTime when = start.addSecs(qint64(r) * 37);
                lxw_datetime dt{when.date().year(), when.date().month(), when.date().day(), when.time().hour(),
                                when.time().minute(), double(when.time().second())};
                // Calls and references are plain ASCII, so Latin-1 carries them unchanged.
                worksheet_write_string(sheet, lxw_row_t(r), 0, callOf(r).toLatin1().constData(), nullptr);
                worksheet_write_datetime(sheet, lxw_row_t(r), 1, &dt, date);
                worksheet_write_string(sheet, lxw_row_t(r), 2, "20M", nullptr);
                worksheet_write_number(sheet, lxw_row_t(r), 3, 14.2 + (r % 300) / 1000.0, nullptr);
                worksheet_write_string(sheet, lxw_row_t(r), 4, "SSB", nullptr);
                worksheet_write_number(sheet, lxw_row_t(r), 5, 59, nullptr);
                worksheet_write_number(sheet, lxw_row_t(r), 6, 57, nullptr);
                worksheet_write_string(sheet, lxw_row_t(r), 7, referenceOf(r).toLatin1().constData(), nullptr);
            }
            // _exit skips static destructors in the child, so the scratch QTemporaryDir copy does
            // not delete the folder the parent still uses.
            _exit(workbook_close(book) == LXW_NO_ERROR ? 0 : 1);
        }
        int status = 0;
        // Any failure to fork, wait or close the workbook aborts, so later benchmarks never read a
        // partial file.
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::abort();
        return file;
    }();
    return path;
}

qint64 sheetSize(const QString& file)
{
    // Gives 0 when the archive cannot be opened or holds no first sheet.
    ZipArchive zip;
    if (!zip.open(file))
        return 0;
    const int index = zip.find(QStringLiteral("xl/worksheets/sheet1.xml"));
    return index < 0 ? 0 : qint64(zip.entries()[index].size);
}

// Resident and peak resident bytes of this process.
qint64 statusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::strlen(field))) * 1024;
    // A field that is absent reads as 0.
    return 0;
}

void resetPeak()
{
    // Writing 5 resets the process's peak resident size, VmHWM, to its current size, so the next
    // peak counts only what follows.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Our reading as the award manager does it: open, then every cell's text.
qint64 readAll(benchmark::State& state, const QString& file, int rows, WorkbookReader& reader)
{
    // A failed open reports the reader's own error and counts nothing.
    if (!reader.open(file)) {
        state.SkipWithError(qPrintable(reader.error()));
        return 0;
    }
    qint64 total = 0;
    // Rows and columns are 1-based; the header row 0 of the writer is row 1 here, hence rows equal
    // to RowCount + 1.
    for (int r = 1; r <= reader.usedRowCount(); ++r)
        for (int c = 1; c <= ColumnCount; ++c)
            total += reader.text(r, c).size();
    if (reader.usedRowCount() != rows)
        state.SkipWithError("rows lost");
    return total;
}

void readOurs(benchmark::State& state)
{
    qint64 total = 0;
    for (auto _ : state) {
        // A new reader each iteration, so nothing is kept from a previous open.
        WorkbookReader reader;
        total = readAll(state, workbookFile(), RowCount + 1, reader);
        benchmark::DoNotOptimize(total);
    }
    // Characters read in the last iteration, comparable with the floor's count.
    state.counters["characters"] = double(total);
}

// The floor: inflate the sheet and its shared strings, scan the bytes for rows, cells and
// values, and resolve each shared string; no XML parser, nothing kept but a count.
void readFloor(benchmark::State& state)
{
    qint64 total = 0;
    for (auto _ : state) {
        ZipArchive zip;
        if (!zip.open(workbookFile())) {
            state.SkipWithError("cannot open");
            break;
        }
        const auto strings = zip.read(zip.find(QStringLiteral("xl/sharedStrings.xml")));
        const auto sheet = zip.read(zip.find(QStringLiteral("xl/worksheets/sheet1.xml")));
        if (!strings || !sheet) {
            state.SkipWithError("cannot inflate");
            break;
        }
        std::vector<std::string_view> shared;
        const std::string_view s(strings->constData(), size_t(strings->size()));
        // Only "<t>" and "<t ..." open a text element; other tags starting with t are skipped.
        // Example: "<t>IB0027</t>" adds "IB0027" at the next index.
        for (size_t at = s.find("<t"); at != std::string_view::npos; at = s.find("<t", at + 1)) {
            if (s[at + 2] != '>' && s[at + 2] != ' ')
                continue;
            const size_t begin = s.find('>', at) + 1;
            const size_t end = s.find('<', begin);
            shared.emplace_back(s.substr(begin, end - begin));
        }
        const std::string_view x(sheet->constData(), size_t(sheet->size()));
        total = 0;
        int rows = 0;
        bool isShared = false;
        // One pass over every tag: "<row " counts a row, "<c " decides whether the following value
        // is a shared-string index, and "<v>" holds the value.
        for (size_t at = x.find('<'); at != std::string_view::npos; at = x.find('<', at + 1)) {
            const char c = x[at + 1];
            if (c == 'r' && x.compare(at + 1, 4, "row ") == 0) {
                ++rows;
            } else if (c == 'c' && x[at + 2] == ' ') {
                const size_t close = x.find('>', at);
                // The t="s" test looks only inside the cell's own opening tag.
                isShared = x.substr(at, close - at).find("t=\"s\"") != std::string_view::npos;
            } else if (c == 'v' && x[at + 2] == '>') {
                const size_t end = x.find('<', at + 3);
                const std::string_view value = x.substr(at + 3, end - at - 3);
                if (isShared) {
                    size_t index = 0;
                    // Digits are decoded by hand: "<v>12</v>" gives 1 * 10 + 2 = 12.
                    for (const char d : value)
                        index = index * 10 + size_t(d - '0');
                    // An index past the shared strings adds nothing to the count.
                    total += qint64(index < shared.size() ? shared[index].size() : 0);
                } else {
                    total += qint64(value.size());
                }
            }
        }
        benchmark::DoNotOptimize(total);
        // The floor must see the header and every data row, as the reader must.
        if (rows != RowCount + 1)
            state.SkipWithError("rows lost");
    }
    state.counters["characters"] = double(total);
}

// Every row of a sheet, once: the time, and the memory that the reading takes beside the
// sheet's uncompressed size.
void readFullSheet(benchmark::State& state)
{
    // The full sheet is made, and its size read, before the loop, so neither is timed.
    const double sheet = double(sheetSize(fullSheetFile()));
    for (auto _ : state) {
        // Resident size is taken before the reset, so the growth is the new peak minus what was
        // already resident.
        const qint64 before = statusBytes("VmRSS:");
        resetPeak();
        WorkbookReader reader;
        benchmark::DoNotOptimize(readAll(state, fullSheetFile(), FullSheetRows, reader));
        const double grown = double(statusBytes("VmHWM:") - before);
        state.counters["sheet_MB"] = sheet / 1e6;
        state.counters["peak_MB"] = grown / 1e6;
        // Peak growth as a multiple of the sheet's uncompressed size.
        state.counters["peak_per_sheet"] = grown / sheet;
        // What the reader reports it keeps, beside the peak that the whole reading reached.
        state.counters["kept_MB"] = double(reader.memoryUsed()) / 1e6;
    }
}

// A hostile sheet: one tag that never ends, of so many MB, from a file of some hundred KB.
// The time per MB should stay flat as the tag grows (the reader searches each byte once).
const QString& unendedTagFile(int megabytes)
{
    // One file per size, kept for the run, so repetitions of a size reuse it.
    static std::map<int, QString> files;
    QString& path = files[megabytes];
    if (!path.isEmpty())
        return path;
    path = scratch().filePath(QStringLiteral("unended-%1.xlsx").arg(megabytes));
    qint64 given = 0;
    quint32 seed = 1;
    const qint64 bytes = qint64(megabytes) << 20;
    // The generator's first call returns a sheet start that stops inside a cell's t attribute,
    // which is never closed. Later calls return 1 MB pieces until the total reaches the size, and
    // an empty array ends the file. For 16 MB that is the start and 16 pieces.
    const bool written = writeWorkbook(path, [&]() -> QByteArray {
        if (given == 0) {
            const QByteArray start = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"";
            given += start.size();
            return start;
        }
        if (given >= bytes)
            return {};
        QByteArray piece(1 << 20, 'a');
        // Mostly 'a', but every 4001st byte from 4000 on gets a letter from a linear congruential
        // step.
        for (qsizetype i = 4000; i < piece.size(); i += 4001) {
            seed = seed * 1103515245u + 12345u;
            piece[i] = char('a' + (seed >> 16) % 26);
        }
        given += piece.size();
        return piece;
    });
    if (!written)
        std::abort();
    return path;
}

void readUnendedTag(benchmark::State& state)
{
    const int megabytes = int(state.range(0));
    const QString& file = unendedTagFile(megabytes);
    for (auto _ : state) {
        WorkbookReader reader;
        // A successful open of such a file counts as a failure.
        if (reader.open(file))
            state.SkipWithError("an unended tag was read as a sheet");
    }
    state.counters["file_KB"] = double(QFileInfo(file).size()) / 1e3;
    // An iteration-invariant rate divides megabytes / 1e3 by the time, and the inversion turns it
    // round. Example: 64 MB in 0.32 s gives 0.064 / 0.32 = 0.2, inverted to 5 ms per MB.
    state.counters["ms_per_MB"] = benchmark::Counter(double(megabytes) / 1e3,
                                                      benchmark::Counter::kIsIterationInvariantRate
                                                          | benchmark::Counter::kInvert);
}

// The largest sheet an .xls file holds, 65,536 rows by 200 columns of numbers, written by a
// real writer (python3-xlwt) once per run, or taken from KESTRELOG_BENCH_XLS.
constexpr int XlsRows = 65536;
// 65,536 rows by 200 columns make 13,107,200 cells.
constexpr int XlsColumns = 200;

const QString& largeXlsFile()
{
    static const QString path = [] {
        // A path in KESTRELOG_BENCH_XLS is used as given, without writing anything.
        const QByteArray given = qgetenv("KESTRELOG_BENCH_XLS");
        if (!given.isEmpty())
            return QString::fromLocal8Bit(given);
        const QString file = scratch().filePath("large.xls");
        // Cell (r, c) holds r * 200 + c + 0.5, and rows are flushed every 1,000 to bound the
        // writer's memory.
        const QByteArray script = "import sys, xlwt\n"
                                  "book = xlwt.Workbook()\n"
                                  "s = book.add_sheet('Log')\n"
                                  "for r in range(65536):\n"
                                  "    row = s.row(r)\n"
                                  "    for c in range(200):\n"
                                  "        row.set_cell_number(c, r * 200 + c + 0.5)\n"
                                  "    if r % 1000 == 999:\n"
                                  "        s.flush_row_data()\n"
                                  "book.save(sys.argv[1])\n";
        const pid_t child = fork();
        if (child == 0) {
            const QByteArray name = QFile::encodeName(file);
            execl("/usr/bin/python3", "python3", "-c", script.constData(), name.constData(), nullptr);
            // Reached only if python3 cannot be run; exit code 127 then fails the wait check.
            _exit(127);
        }
        int status = 0;
        // Any failure gives an empty path, which readLargeXls turns into a skipped run.
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return QString();
        return file;
    }();
    return path;
}

double childCpuSeconds()
{
    rusage usage{};
    // Counts only children that have ended and been waited for, in user plus system time. The
    // python writer, made before the loop, is therefore already in the starting figure.
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The whole large sheet through the reader process: the time, the reader's processor time
// against what its file's size allows it, and the memory kept.
void readLargeXls(benchmark::State& state)
{
    const QString& file = largeXlsFile();
    if (file.isEmpty()) {
        state.SkipWithError("no large .xls (python3-xlwt missing?)");
        return;
    }
    const quint64 bytes = quint64(QFileInfo(file).size());
    for (auto _ : state) {
        const double cpuBefore = childCpuSeconds();
        WorkbookReader reader;
        if (!reader.open(file)) {
            state.SkipWithError(qPrintable(reader.error()));
            break;
        }
        // The last row must be the 65,536th and its 200th cell must have text.
        if (reader.lastRow() != XlsRows || reader.text(XlsRows, XlsColumns).isEmpty())
            state.SkipWithError("cells lost");
        state.counters["file_MB"] = double(bytes) / 1e6;
        state.counters["reader_cpu_s"] = childCpuSeconds() - cpuBefore;
        // The processor time the reader is allowed for a file of this size, to set against the
        // time it used.
        state.counters["cpu_allowed_s"] = double(WorkbookReader::xlsReaderCpuSeconds(bytes));
        state.counters["kept_MB"] = double(reader.memoryUsed()) / 1e6;
    }
}

// The floor of the large sheet: the same 13 million texts made and kept, as the cells' texts and
// their places in one buffer each, from the numbers themselves (no file, no reader process).
void makeLargeXlsTexts(benchmark::State& state)
{
    // A cell's place in the one text buffer: its 1-based row and column, and the offset and length
    // of its text.
    struct Place {
        std::uint32_t row;
        std::uint16_t column;
        std::uint32_t offset, length;
    };
    for (auto _ : state) {
        std::string texts;
        std::vector<Place> places;
        // Reserved once for all 13,107,200 cells, so the vector never grows during the loop.
        places.reserve(size_t(XlsRows) * XlsColumns);
        for (int r = 0; r < XlsRows; ++r) {
            for (int c = 0; c < XlsColumns; ++c) {
                char text[32];
                // Fifteen significant digits in general format, the same texts the reader is
                // checked to make.
                const auto end = std::to_chars(text, text + sizeof text, double(r) * XlsColumns + c + 0.5,
                                               std::chars_format::general, 15).ptr;
                places.push_back({std::uint32_t(r + 1), std::uint16_t(c + 1), std::uint32_t(texts.size()),
                                  std::uint32_t(end - text)});
                texts.append(text, size_t(end - text));
            }
        }
        const Place& last = places.back();
        // The last cell's value: 65,535 * 200 + 199 + 0.5 = 13,107,199.5.
        const double value = double(XlsRows - 1) * XlsColumns + XlsColumns - 1 + 0.5;
        // Compares the floor's last text with the reader's own numberText, so both sides make the
        // same texts.
        if (QLatin1String(texts.data() + last.offset, qsizetype(last.length)) != WorkbookReader::numberText(value))
            state.SkipWithError("the floor made other texts");
    }
}

} // namespace

// The tag grows from 16 to 64 to 256 MB, so a flat ms_per_MB across the three shows linear
// reading.
BENCHMARK(readUnendedTag)->Name("unended-tag-MB")->Arg(16)->Arg(64)->Arg(256)->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(readLargeXls)->Name("read-xls-65536x200/ours")->Iterations(1)->Repetitions(1)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(makeLargeXlsTexts)->Name("read-xls-65536x200/raw")->Iterations(1)->Repetitions(1)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
// read/ours and read/raw share the "read" prefix that the reporter pairs into a ratio.
BENCHMARK(readOurs)->Name("read/ours")->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(readFloor)->Name("read/raw")->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(readFullSheet)->Name("read-1048576-rows")->Iterations(1)->Repetitions(1)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (!scratch().isValid())
        return 1;
    // Made before the benchmarks so its writing is never timed, then its file and sheet sizes are
    // printed.
    workbookFile();
    std::cout << "Workbook: " << QFileInfo(workbookFile()).size() << " bytes, " << RowCount << " rows, sheet "
              << sheetSize(workbookFile()) << " bytes uncompressed\n";
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // Describes what the "read" floor does and what it leaves out, for the ratio report.
    reporter.describeFloor("read", "inflates the .xlsx sheet and its shared strings, scans the bytes for rows, cells "
                           "and values and resolves each shared string",
                           "no XML parser, no cell store, no texts made: nothing kept but a count");
    reporter.comparison("read", "zip reader (ZipArchive) to inflate the parts");
    reporter.describeFloor("read-xls-65536x200", "makes the sheet's 13,107,200 number texts (15 digits) from the "
                           "numbers and keeps them in one buffer with each cell's place; checks the last",
                           "no file read, no reader process, no frames, no checks of the cells");
    // Runs through the reporter, which prints each ours-to-raw ratio after all runs.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    return 0;
}
