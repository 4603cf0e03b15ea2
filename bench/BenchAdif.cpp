/*
 * Times reading and writing an ADIF log of RecordCount records, each set against a floor that does
 * the least work on the same bytes. One generated file in a temporary directory serves every read
 * benchmark. One table of rows, built once, feeds both the record-set export and the plain-string
 * writer. The program is also its own child: started with --read-once, it reads the file once and
 * prints the seconds, which readFresh takes as the iteration time. main builds the file and the
 * rows before any benchmark runs, then reports each pair through RatioReporter with a description
 * of each floor.
 */
#include "OtherLoggerAdif.h"
#include "AdifReader.h"
#include "AdifExport.h"
#include "ProgramFolder.h"
#include "RatioReporter.h"
#include "RecordSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every read and write benchmark checks its record count against this and flags a mismatch as lost
// records.
constexpr int RecordCount = 100000;

QTemporaryDir& scratch()
{
    // A function-local static, so the directory is made on first use and removed only at program
    // exit, after every benchmark has used it.
    static QTemporaryDir dir;
    return dir;
}

const QString& adifFile()
{
    // Written once, on the first call. A failed write aborts, since every read benchmark depends
    // on this file.
    static const QString path = [] {
        const QString file = scratch().filePath("other.adi");
        if (!WriteOtherLoggerAdif(file, RecordCount))
            std::abort();
        return file;
    }();
    return path;
}

// The tags readTextsOurs looks up in each record text, so each record costs thirteen lookups.
const QString ImporterTags[] = {"CALL", "QSO_DATE", "TIME_ON", "MODE", "BAND", "FREQ", "COMMENT",
                                "RST_SENT", "RST_RCVD", "QSL_RCVD", "QSL_SENT", "QTH", "NAME"};

// What the log imports do: the file kept as bytes; per record the call, the band and the
// comment as texts, the date and time as bytes, the other tags as the UTF-8 that is stored.
qsizetype readOnce(const QString& path, qint64* records)
{
    // When the file cannot be read, readOnce returns -1 and leaves *records untouched, so the
    // caller's zero fails the RecordCount check.
    const std::optional<AdifRecords> file = AdifRecords::read(path);
    qsizetype total = 0;
    if (!file)
        return -1;
    QByteArray buffer;
    for (qsizetype r = 0; r < file->size(); ++r) {
        // Lengths are summed only so that each lookup's result is used. COMMENT is cut to six
        // characters, so a 30-character comment adds 6.
        total += file->value(r, u"CALL").trimmed().size() + file->band(r).size()
            + file->value(r, u"COMMENT").left(6).size();
        total += file->bytes(r, u"QSO_DATE").size() + file->bytes(r, u"TIME_ON").size();
        for (const char16_t* tag : {u"MODE", u"RST_SENT", u"RST_RCVD", u"QSL_SENT", u"QSL_RCVD", u"NAME", u"QTH"})
            total += file->valueUtf8(r, tag, buffer).size();
    }
    *records = file->size();
    return total;
}

void readOurs(benchmark::State& state)
{
    const QString path = adifFile();
    for (auto _ : state) {
        qint64 records = 0;
        // DoNotOptimize keeps the returned total alive, so the read cannot be dropped.
        benchmark::DoNotOptimize(readOnce(path, &records));
        if (records != RecordCount)
            state.SkipWithError("records lost");
    }
}

// The record texts of the older readers, which the award manager's checks still read.
void readTextsOurs(benchmark::State& state)
{
    const QString path = adifFile();
    for (auto _ : state) {
        // ReadAdifFile gives each record as one text, and ReadAdifField searches that text once
        // per tag.
        const QStringList records = ReadAdifFile(path).records;
        qsizetype total = 0;
        for (const QString& record : records) {
            for (const QString& tag : ImporterTags)
                total += ReadAdifField(record, tag).size();
        }
        benchmark::DoNotOptimize(total);
        if (records.size() != RecordCount)
            state.SkipWithError("records lost");
    }
}

// The least a reader can do: read the bytes and step from tag to tag, skipping each value by
// its length, without cutting records or making any text.
qint64 floorOnce(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    qint64 fields = 0, records = 0;
    // memchr jumps straight to the next '<'. The loop ends when no '<' is left.
    while ((p = static_cast<const char*>(std::memchr(p, '<', size_t(end - p))))) {
        const char* name = ++p;
        // The name runs up to ':' (a field with a length) or to '>' (a bare tag such as EOH or
        // EOR).
        while (p < end && *p != ':' && *p != '>')
            ++p;
        if (p >= end)
            break;
        // A bare tag counts as a record only when its three letters are EOR in any case. OR-ing
        // with 0x20 lowers an ASCII letter, so 'E' (0x45) becomes 'e' (0x65).
        if (*p == '>') {
            records += (p - name == 3 && (name[0] | 0x20) == 'e' && (name[1] | 0x20) == 'o'
                        && (name[2] | 0x20) == 'r');
            continue;
        }
        qint64 length = 0;
        // The digits after ':' make the length, so ':12>' gives 12. A second ':' or a type letter
        // stops the digits, and the memchr below skips past it to '>'.
        while (++p < end && *p >= '0' && *p <= '9')
            length = length * 10 + (*p - '0');
        p = static_cast<const char*>(std::memchr(p, '>', size_t(end - p)));
        if (!p)
            break;
        ++fields;
        // Steps past '>' and the value. The length is capped at the bytes left after '>', so an
        // oversized length leaves p exactly at end.
        p += 1 + std::min<qint64>(length, end - p - 1);
    }
    // The field count is kept alive so the whole scan stays in the timing.
    benchmark::DoNotOptimize(fields);
    return records;
}

void readFloor(benchmark::State& state)
{
    const QString path = adifFile();
    for (auto _ : state) {
        if (floorOnce(path) != RecordCount)
            state.SkipWithError("records lost");
    }
}

// One read in a new process of this program, timed there: no warm heap, no pages already
// touched, as when a user imports a file.
void readFresh(benchmark::State& state, const char* side)
{
    // Each iteration starts this same executable with --read-once. main routes that to
    // readOnceInChild before any QCoreApplication exists.
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--read-once", side, adifFile()});
        // A child that runs past 60 s, or exits non-zero (as it does on a wrong record count),
        // ends the benchmark instead of recording a time.
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            state.SkipWithError("the reading process failed");
            break;
        }
        // Only the child's printed seconds are used, so process start-up is not counted. The
        // registrations' UseManualTime makes this the figure.
        state.SetIterationTime(child.readAllStandardOutput().trimmed().toDouble());
    }
}

void readFreshOurs(benchmark::State& state)
{
    readFresh(state, "ours");
}

void readFreshFloor(benchmark::State& state)
{
    // Any side other than "ours" makes the child run floorOnce.
    readFresh(state, "raw");
}

// The child's side of readFresh: prints the seconds taken.
int readOnceInChild(const QString& side, const QString& path)
{
    // The clock covers only the read, not the start of the process.
    const auto start = std::chrono::steady_clock::now();
    qint64 records = 0;
    if (side == QLatin1String("ours"))
        readOnce(path, &records);
    else
        records = floorOnce(path);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    std::cout << taken.count() << std::endl;
    // The exit code tells the parent whether every record was found.
    return records == RecordCount ? 0 : 1;
}

// Plain std::string fields, so writeFloor formats them with no conversion. `when` is "YYYY-MM-DD
// HH:MM:SS".
struct Row {
    std::string call, when, band, mode, sent, received, qsls, qslr, reference, name, place;
};

const std::vector<Row>& rows()
{
    static const std::vector<Row> all = [] {
        std::vector<Row> made;
        made.reserve(RecordCount);
        char call[16], when[32], reference[16];
        for (int i = 0; i < RecordCount; ++i) {
            // For example, i = 27 gives the call IB0027: 'A' + 27 % 26 is 'B', and 27 % 10000 is
            // 0027.
            std::snprintf(call, sizeof call, "I%c%04d", 'A' + i % 26, i % 10000);
            std::snprintf(when, sizeof when, "2023-04-%02d %02d:%02d:00", 1 + i % 28, (i / 60) % 24, i % 60);
            std::snprintf(reference, sizeof reference, "LM%04d", i % 10000);
            made.push_back({call, when, "20", "SSB", "59", "57", "N", "Y", reference,
                            "Abbazia di Santa Maria in Sylvis", "Sesto al Reghena [PN]"});
        }
        return made;
    }();
    return all;
}

std::unique_ptr<RecordSet> hunterLog()
{
    auto rs = std::make_unique<RecordSet>(QStringList{"id", "callsign", "dataqso", "banda", "modo", "rsts",
                                                      "rstr", "manager", "qsls", "qslr", "id_zol", "nome",
                                                      "indirizzo", "credito", "worked"});
    qint64 id = 0;
    auto q = [](const std::string& s) { return QString::fromStdString(s); };
    for (const Row& r : rows())
        rs->appendRecord({++id, q(r.call), q(r.when), q(r.band), q(r.mode), q(r.sent), q(r.received), QVariant(),
                          q(r.qsls), q(r.qslr), q(r.reference), q(r.name), q(r.place), "N", QVariant()});
    return rs;
}

void writeOurs(benchmark::State& state)
{
    // Static, so the record set is built once, outside the timing, and reused by every repetition.
    static const std::unique_ptr<RecordSet> rs = hunterLog();
    for (auto _ : state) {
        // The result's error text is reported when the export fails or writes a different record
        // count.
        const AdifWriteResult result = writeAdifLog(*rs, AdifKind::Hunter, "IK2ABC");
        if (!result.ok() || result.records != RecordCount)
            state.SkipWithError(qPrintable(result.error));
    }
}

// The same bytes from plain strings, formatted and written in one go.
void writeFloor(benchmark::State& state)
{
    const QString path = scratch().filePath("raw.adi");
    for (auto _ : state) {
        std::string text = "This file is created from ZOL program by Varrow <adif_ver:4>1.00\r\n<EOH>\r\n";
        // About 260 bytes are reserved per record, so the whole file grows in one string and goes
        // out in one fwrite.
        text.reserve(size_t(RecordCount) * 260);
        char line[600];
        for (const Row& r : rows()) {
            // From "YYYY-MM-DD HH:MM:SS", the substrings at 0, 5 and 8 give YYYYMMDD, and those at
            // 11 and 14 give HHMM. TIME_OFF repeats TIME_ON.
            const std::string date = r.when.substr(0, 4) + r.when.substr(5, 2) + r.when.substr(8, 2);
            const std::string time = r.when.substr(11, 2) + r.when.substr(14, 2);
            // BAND's length is size + 1 for the 'm' in the format, so "20" becomes <BAND:3>20m.
            // COMMENT carries the reference.
            const int n = std::snprintf(
                line, sizeof line,
                "<QSO_DATE:8>%s<TIME_ON:4>%s<TIME_OFF:4>%s<CALL:%zu>%s<MODE:%zu>%s<BAND:%zu>%sm<RST_SENT:%zu>%s"
                "<RST_RCVD:%zu>%s<QSL_SENT:%zu>%s<QSL_RCVD:%zu>%s<COMMENT:%zu>%s<QTH:%zu>%s<NAME:%zu>%s<EOR>\r\n\r\n",
                date.c_str(), time.c_str(), time.c_str(), r.call.size(), r.call.c_str(), r.mode.size(),
                r.mode.c_str(), r.band.size() + 1, r.band.c_str(), r.sent.size(), r.sent.c_str(),
                r.received.size(), r.received.c_str(), r.qsls.size(), r.qsls.c_str(), r.qslr.size(),
                r.qslr.c_str(), r.reference.size(), r.reference.c_str(), r.place.size(), r.place.c_str(),
                r.name.size(), r.name.c_str());
            text.append(line, size_t(n));
        }
        // Binary mode writes the CRLFs exactly as formatted.
        std::FILE* out = std::fopen(path.toLocal8Bit().constData(), "wb");
        const bool ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
        if (out)
            std::fclose(out);
        if (!ok)
            state.SkipWithError("cannot write");
    }
}

} // namespace

// Each benchmark runs one iteration per repetition, seven repetitions, and reports only their
// aggregates in wall time.
BENCHMARK(readOurs)->Name("read/ours")->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(readFloor)->Name("read/raw")->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(readTextsOurs)->Name("read-texts/ours")->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
// read-texts/raw reuses readFloor, so the read-texts group also has a floor.
BENCHMARK(readFloor)->Name("read-texts/raw")->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(readFreshOurs)->Name("read-fresh/ours")->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(readFreshFloor)->Name("read-fresh/raw")->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(writeOurs)->Name("write/ours")->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(writeFloor)->Name("write/raw")->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Checked before QCoreApplication is made, so the child does no more than read the file and
    // print its time.
    if (argc == 4 && std::strcmp(argv[1], "--read-once") == 0)
        return readOnceInChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QCoreApplication application(argc, argv);
    // The data-files folder is made inside the scratch directory, and KESTRELOG_HOME points there,
    // before any code reads it.
    if (!scratch().isValid() || !QDir(scratch().path()).mkpath(QString::fromLatin1(ProgramFolder::DataFiles)))
        return 1;
    qputenv("KESTRELOG_HOME", QFile::encodeName(scratch().path()));
    // Made before the first benchmark, so no side pays for them.
    adifFile();
    rows();
    std::cout << "ADIF file: " << QFile(adifFile()).size() << " bytes, " << RecordCount << " records\n";
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // Each first argument matches the part of the benchmark names before the slash.
    reporter.describeFloor("read", "reads the file's bytes and steps from tag to tag, skipping each value by its length",
                           "no records cut, no text made, no field kept");
    reporter.describeFloor("read-fresh", "the floor of read, in a new process of this program, timed there",
                           "as for read");
    reporter.describeFloor("write", "the same bytes formatted from plain strings and written in one go",
                           "no record set walked, no values converted, no file replaced only once complete");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
