/*
 * Times DbaseTable and ConvertDbfTable on a dBASE log built with shapelib, and pairs each with a
 * raw shapelib floor run on the same file. tableFile() writes one file per size into the shared
 * scratch() directory and caches its path. convertedBytes() runs one conversion per size, so the
 * convert floor can write exactly the bytes ours produces. main builds both before registering
 * anything, so no timed run pays for them. It then registers a read pair and a convert pair for
 * each size and runs them all through RatioReporter.
 */
#include "DbaseTable.h"
#include "DbfConversion.h"
#include "RatioReporter.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <iostream>

// Converting a large dBASE log against the floor: reading the same table with shapelib alone
// and writing the same bytes; and the reading alone, DbaseTable against shapelib. At 100,000
// and 1,000,000 records, so the growth of each side shows beside its time.

namespace {

// main labels a size of 1,000,000 or more "-1m" and any other size "-100k", so the task names
// follow these two values.
constexpr int Sizes[] = {100000, 1000000};

// A function-local static: the directory is made on the first call, and every generated table,
// reference and output file shares it until the program exits.
QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// One dBASE field as shapelib takes it: its name, type, width and decimal places.
struct Column {
    const char* name;
    DBFFieldType type;
    int width, decimals;
};
// The field indexes used in tableFile() and in the floors' loops follow this order: index 0 is
// CALLSIGN, 1 is QSODATE, and so on up to 12, OPNAME.
const Column Columns[] = {
    {"CALLSIGN", FTString, 14, 0}, {"QSODATE", FTDate, 8, 0}, {"TIMEON", FTString, 5, 0},
    {"TIMEOFF", FTString, 5, 0},   {"FREQ", FTDouble, 10, 4},  {"MODE", FTString, 6, 0},
    {"RSTS", FTString, 4, 0},      {"RSTR", FTString, 4, 0},   {"QSLS", FTString, 1, 0},
    {"QSLR", FTString, 1, 0},      {"ZOL", FTString, 6, 0},    {"QTH", FTString, 24, 0},
    {"OPNAME", FTString, 20, 0},
};
constexpr int ColumnCount = int(std::size(Columns));

// Builds the file for a size on its first request and returns the same path afterwards. Every
// value is derived from the record number alone, so each build of a size is identical.
const QString& tableFile(int records)
{
    // operator[] inserts an empty QString for a new size, and an empty path means the file has not
    // been built yet.
    static std::map<int, QString> paths;
    QString& path = paths[records];
    if (path.isEmpty()) {
        const QString file = scratch().filePath(QStringLiteral("big-%1.dbf").arg(records));
        DBFHandle dbf = DBFCreate(QFile::encodeName(file).constData());
        for (const Column& c : Columns) {
            // The date column is added by its native type letter 'D' with width 8; every other
            // type goes through DBFAddField with its own width and decimals.
            if (c.type == FTDate)
                DBFAddNativeFieldType(dbf, c.name, 'D', c.width, 0);
            else
                DBFAddField(dbf, c.name, c.type, c.width, c.decimals);
        }
        static const char* const modes[] = {"SSB", "CW", "FT8", "RTTY"};
        static const double mhz[] = {7.05, 14.2, 21.1, 3.7, 28.5};
        for (int r = 0; r < records; ++r) {
            // For r = 1234: 1234 % 9 + 1 = 2 and 1234 % 1000 = 234 give "IK2A234". Records with r
            // % 7 == 0 get "/P" appended; 1234 % 7 = 2, so this one does not.
            const QByteArray call = "IK" + QByteArray::number(r % 9 + 1) + "A" + QByteArray::number(r % 1000);
            DBFWriteStringAttribute(dbf, r, 0, r % 7 == 0 ? (call + "/P").constData() : call.constData());
            // For r = 1234: year 2000 + 1234 % 25 = 2009, month 1234 % 12 + 1 = 11, day 1234 % 28
            // + 1 = 3, each padded to two digits, giving "20091103". Days stop at 28, so every
            // date exists.
            const QByteArray date = QByteArray::number(2000 + r % 25) + QByteArray::number(r % 12 + 1).rightJustified(2, '0')
                + QByteArray::number(r % 28 + 1).rightJustified(2, '0');
            // Stored as raw bytes, which bypasses shapelib's formatting of the value.
            DBFWriteAttributeDirectly(dbf, r, 1, const_cast<char*>(date.constData())); // a date field holds "YYYYMMDD"
            // For r = 1234: hour 1234 % 24 = 10 and minute 1234 % 60 = 34 give "10:34". TIMEON and
            // TIMEOFF get the same text.
            const QByteArray time = QByteArray::number(r % 24).rightJustified(2, '0') + ":"
                + QByteArray::number(r % 60).rightJustified(2, '0');
            DBFWriteStringAttribute(dbf, r, 2, time.constData());
            DBFWriteStringAttribute(dbf, r, 3, time.constData());
            // Cycles through five frequencies; the column keeps four decimals in a width of 10.
            DBFWriteDoubleAttribute(dbf, r, 4, mhz[r % 5]);
            DBFWriteStringAttribute(dbf, r, 5, modes[r % 4]);
            DBFWriteStringAttribute(dbf, r, 6, "59");
            DBFWriteStringAttribute(dbf, r, 7, "59");
            // Records with r % 3 == 0 are marked "S", and the rest "N".
            DBFWriteStringAttribute(dbf, r, 8, r % 3 ? "N" : "S");
            DBFWriteStringAttribute(dbf, r, 9, "N");
            // For r = 1234 this gives "LB1234"; r % 9999 keeps the number within four digits.
            const QByteArray ref = "LB" + QByteArray::number(r % 9999).rightJustified(4, '0');
            DBFWriteStringAttribute(dbf, r, 10, ref.constData());
            DBFWriteStringAttribute(dbf, r, 11, "Abbazia di Santa Maria");
            DBFWriteStringAttribute(dbf, r, 12, "Mario Rossi");
        }
        // Closing completes the file on disk before its path is recorded in the cache.
        DBFClose(dbf);
        path = file;
    }
    return path;
}

// Names all 13 fields of Columns for ConvertDbfTable, in an order different from the order the
// table stores them.
const DbfValues Mapping = {"QSODATE", "TIMEON", "TIMEOFF", "CALLSIGN", "MODE", "FREQ", "RSTS",
                           "RSTR",    "QSLS",   "QSLR",    "ZOL",      "QTH",  "OPNAME"};

QString outputFile()
{
    return scratch().filePath("IK1AAA_ZOLH.ADI");
}

// Timed per iteration: reading the whole table into DbaseTable and converting it. A run fails
// unless the conversion reports success and writes one record for each generated record;
// tableFile() never deletes any.
void convertOurs(benchmark::State& state, int records)
{
    for (auto _ : state) {
        DbaseTable table;
        if (!table.read(tableFile(records))) {
            state.SkipWithError("table not read");
            return;
        }
        const DbfConversionResult result = ConvertDbfTable(table, Mapping, outputFile());
        if (!result.ok() || result.written != records)
            state.SkipWithError("records lost");
    }
}

// The bytes the floor writes: one conversion made before any benchmark runs, into a file of
// its own, so the floor does not depend on which case the interleaving draws first.
const QByteArray& convertedBytes(int records)
{
    // Keyed by record count; an empty array means no conversion has been made for that size yet.
    static std::map<int, QByteArray> converted;
    QByteArray& bytes = converted[records];
    if (bytes.isEmpty()) {
        // One reference file serves every size. Each size's bytes are kept in memory, so a later
        // size may overwrite the file.
        const QString path = scratch().filePath("reference.adi");
        DbaseTable table;
        QFile written(path);
        // Any failure aborts, since the convert floor would have no bytes to write.
        if (!table.read(tableFile(records)) || !ConvertDbfTable(table, Mapping, path).ok()
            || !written.open(QIODevice::ReadOnly))
            std::abort();
        bytes = written.readAll();
    }
    return bytes;
}

void convertFloor(benchmark::State& state, int records)
{
    // Fetched before the loop, so the reference conversion never falls inside a timing.
    const QByteArray& bytes = convertedBytes(records);
    const QByteArray floorFile = QFile::encodeName(scratch().filePath("floor.adi"));
    for (auto _ : state) {
        // Opened read-only and afresh in each iteration.
        DBFHandle dbf = DBFOpen(QFile::encodeName(tableFile(records)).constData(), "rb");
        std::size_t total = 0;
        const int count = DBFGetRecordCount(dbf);
        for (int r = 0; r < count; ++r) {
            // Deleted records are passed over without reading their fields.
            if (DBFIsRecordDeleted(dbf, r))
                continue;
            // DBFReadStringAttribute returns text in shapelib's reused record buffer. Adding up
            // the lengths uses every read's result, and DoNotOptimize keeps the sum from being
            // dropped.
            for (int f = 0; f < ColumnCount; ++f)
                total += std::strlen(DBFReadStringAttribute(dbf, r, f));
        }
        DBFClose(dbf);
        benchmark::DoNotOptimize(total);
        // Writes the reference bytes in one call and replaces floor.adi in each iteration.
        FILE* out = std::fopen(floorFile.constData(), "wb");
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), out);
        // Counted as whole only if closing succeeds and the file on disk holds exactly as many
        // bytes as the reference.
        const bool whole = std::fclose(out) == 0 && QFile(QFile::decodeName(floorFile)).size() == bytes.size();
        if (total == 0 || !whole)
            state.SkipWithError("the floor read or wrote nothing");
    }
}

// The reading alone, to tell the table's share from the conversion's.
void readOurs(benchmark::State& state, int records)
{
    // Timed: one full read. It fails unless the table reports exactly the generated record count.
    for (auto _ : state) {
        DbaseTable table;
        if (!table.read(tableFile(records)) || table.recordCount() != records)
            state.SkipWithError("table not read");
    }
}

// Unlike convertFloor, reads the fields of every record without a deleted-record test, and asks
// shapelib for the record count on each pass of the loop.
void readFloor(benchmark::State& state, int records)
{
    for (auto _ : state) {
        DBFHandle dbf = DBFOpen(QFile::encodeName(tableFile(records)).constData(), "rb");
        std::size_t total = 0;
        for (int r = 0; r < DBFGetRecordCount(dbf); ++r) {
            for (int f = 0; f < ColumnCount; ++f)
                total += std::strlen(DBFReadStringAttribute(dbf, r, f));
        }
        DBFClose(dbf);
        if (total == 0)
            state.SkipWithError("the floor read nothing");
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Exits before generating anything if the temporary directory could not be made.
    if (!scratch().isValid())
        return 1;
    for (const int records : Sizes) {
        // Builds the table and its reference conversion before any benchmark is registered or run.
        convertedBytes(records);
        // Prints each generated file's size beside its record count, so the timings can be read
        // against it.
        std::cout << "dBASE file: " << QFile(tableFile(records)).size() << " bytes, " << records << " records\n";
        const std::string size = records >= 1000000 ? "-1m" : "-100k";
        using Side = void (*)(benchmark::State&, int);
        struct Task {
            const char* name;
            Side ours, floor;
        };
        // Registers names such as "read-100k/ours" and "read-100k/raw": one iteration per
        // repetition, five repetitions reported only as aggregates, in wall-clock milliseconds.
        for (const auto& [task, ours, floor] : {Task{"read", readOurs, readFloor}, Task{"convert", convertOurs, convertFloor}}) {
            benchmark::RegisterBenchmark((task + size + "/ours").c_str(), ours, records)->Iterations(1)->Repetitions(5)
                ->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((task + size + "/raw").c_str(), floor, records)->Iterations(1)->Repetitions(5)
                ->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
        }
    }
    // Parses the benchmark flags only after registration, so a command-line filter can select
    // among the registered names.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The floor descriptions are keyed by the task prefixes used in the registered names.
    reporter.describeFloor("read", "shapelib opens the table and reads every field of every record as its C text",
                           "no copy of the bytes, no code page, no trimming, no field lookup by name; reads through "
                           "shapelib's one reused record buffer");
    reporter.describeFloor("convert", "the floor of read, then writes the very bytes of our ADIF file in one piece; "
                           "checks their size",
                           "no dates, times, calls, bands or QSL values worked out, no text encoded, no line made, "
                           "no file replaced only once complete");
    // Every benchmark runs through the reporter; printRatios follows once all runs have finished.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
