/*
 * Benchmarks the award manager's log checks, imports, activation check, archive search and
 * workbook reading against hand-written floors that do the same work through raw SQLite calls.
 * Fixtures are built once each by function-local statics in one scratch directory: the keyed
 * master and reference databases, hunter and listener ADIF logs, and workbooks. main builds most
 * of them before any timing. Most benchmarks come in '/ours' and '/raw' pairs, and the check pairs
 * verify the same expected counts, skipping with an error on a mismatch. RatioReporter receives
 * each floor's description and prints the ratios once the runs end.
 */
#include "ActivationConsistency.h"
#include "ArchiveResults.h"
#include "BenchData.h"
#include "Database.h"
#include "ExpeditionerImport.h"
#include "LogCheck.h"
#include "ManagerWorkbook.h"
#include "RatioReporter.h"
#include "RecordSet.h"
#include "Workbook.h"
#include "WorkbookReader.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <iostream>
#include <string>
#include <unordered_map>

// The award manager at a real award's size: a master table of 10^6 QSOs and 2,000 activations.
namespace {

// 10^6 master QSOs, or 10^5 with KESTRELOG_BENCH_SMALL_ONLY set.
const int MasterQsos = qEnvironmentVariableIsSet("KESTRELOG_BENCH_SMALL_ONLY") ? 100000 : 1000000;
// Several expected counts come from this value: a hunter log credits HunterQsos / 4 QSOs, and the
// activation checks warn on Activations / 100 activations.
constexpr int Activations = 2000;
// The number of QSOs in each expeditioner file that an import run reads or inserts.
constexpr int FileQsos = 5000;
// Used for both the hunter log and the listener log. 50,000 is 25 full rounds of the 2000
// activations.
constexpr int HunterQsos = 50000;
// Codes LB0000..LB9999 go into the reference file. Codes from LB2000 up exist there but are never
// activated.
constexpr int References = 10000;

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QString schema()
{
    // KESTRELOG_SOURCE_DIR is a string literal joined to the path at compile time. A file that
    // cannot be read gives an empty schema.
    QFile file(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/zoldb.sql"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

std::string reference(int i)
{
    char text[8];
    // i % 10000 keeps four digits, so 'LB', the digits and the terminator fit in 8 bytes. For
    // example, 9000 gives LB9000 and 12345 gives LB2345.
    std::snprintf(text, sizeof text, "LB%04d", i % 10000);
    return text;
}

// The master table and the activation list, filled once through the raw API.
const QString& awardDatabase()
{
    static const QString path = [] {
        const QString file = scratch().filePath("zoldb.mdb");
        // Every master insert goes through one prepared statement inside a single transaction, and
        // only the schema step and the COMMIT are checked.
        sqlite3* db = BenchData::openRaw(file);
        const QByteArray tables = schema().toUtf8();
        if (!db || sqlite3_exec(db, tables.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* qso = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO tabellaqsototali (call_exp, call_hun, dataqso, banda, modo, id_zol) "
                               "VALUES (?, ?, ?, '40', 'SSB', ?)", -1, &qso, nullptr);
        for (int i = 0; i < MasterQsos; ++i) {
            // Row i belongs to activation i % 2000 and hunter IK{i/2000}HUN. For example, i =
            // 14,003 gives activation 3 and IK7HUN, so the benchmark hunter IK7HUN has a QSO with
            // every QX{a}EXP at LB{a}.
            const int activation = i % Activations;
            const std::string exp = "QX" + std::to_string(activation) + "EXP";
            const std::string hun = "IK" + std::to_string(i / Activations) + "HUN";
            char date[20];
            // This gives years 2010..2024 with months and days cycling. No lookup in this file
            // reads the date.
            std::snprintf(date, sizeof date, "20%02d-%02d-%02d 00:00:00", 10 + i % 15, 1 + i % 12, 1 + i % 28);
            const std::string ref = reference(activation);
            // SQLITE_TRANSIENT makes SQLite copy each string, because the std::strings are
            // destroyed at the end of the iteration.
            sqlite3_bind_text(qso, 1, exp.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(qso, 2, hun.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(qso, 3, date, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(qso, 4, ref.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(qso);
            sqlite3_reset(qso);
        }
        sqlite3_finalize(qso);
        sqlite3_stmt* activation = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO tabellaattivazioni (id_zol, nome, comune, attivatore, data, attivata, "
                               "residente) VALUES (?, 'Abbazia', 'Comune', ?, '2024-05-12 00:00:00', 'Y', 'N')",
                           -1, &activation, nullptr);
        for (int a = 0; a < Activations; ++a) {
            const std::string ref = reference(a);
            // Every tenth activation lists a second expeditioner, every hundredth has no QSO of its own.
            std::string calls = (a % 100 == 0 ? "QX9NONE" : "QX" + std::to_string(a) + "EXP");
            if (a % 10 == 0)
                calls += " * QX" + std::to_string(a) + "TWO";
            sqlite3_bind_text(activation, 1, ref.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(activation, 2, calls.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(activation);
            sqlite3_reset(activation);
        }
        sqlite3_finalize(activation);
        // No ANALYZE: no station's file holds planner statistics (the program refuses them).
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
        sqlite3_close(db);
        return file;
    }();
    return path;
}

// The reference list, every code of the activations and more.
const QString& referenceDatabase()
{
    static const QString path = [] {
        const QString file = scratch().filePath("abbeys.mdb");
        QFile shipped(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/abbeys.sql"));
        sqlite3* db = BenchData::openRaw(file);
        if (!db || !shipped.open(QIODevice::ReadOnly)
            || sqlite3_exec(db, shipped.readAll().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO tabellaabbazie (id_zol, nome, comune) VALUES (?, 'Abbazia', 'Comune')", -1,
                           &insert, nullptr);
        // Ten thousand codes against 2000 activations leave LB2000..LB9999 known but never
        // activated.
        for (int r = 0; r < References; ++r) {
            const std::string ref = reference(r);
            sqlite3_bind_text(insert, 1, ref.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return file;
    }();
    return path;
}

// One hunter's log of every kind of QSO: in the master table, with another expeditioner, at
// an unknown reference, at a known one never activated.
struct HunterQso {
    std::string call, reference;
};
const std::vector<HunterQso>& hunterQsos()
{
    static const std::vector<HunterQso> qsos = [] {
        std::vector<HunterQso> made;
        for (int j = 0; j < HunterQsos; ++j) {
            const int a = j % Activations;
            // 2000 is a multiple of 4, so j % 4 equals a % 4. Each activation therefore falls in a
            // single case, and each of the 2000 (call, reference) pairs repeats 25 times. Traced
            // through RawLookups::decide: case 0 passes; case 1 has no QSO but IK7HUN worked the
            // reference, giving cause 3; case 2 is not a reference, giving cause 1; case 3 is a
            // reference never activated, giving cause 2.
            switch (j % 4) {
            case 0: made.push_back({"QX" + std::to_string(a) + "EXP", reference(a)}); break;
            case 1: made.push_back({"QX" + std::to_string(a) + "OTHER", reference(a)}); break;
            case 2: made.push_back({"QX" + std::to_string(a) + "EXP", "XX" + std::to_string(a)}); break;
            default: made.push_back({"QX" + std::to_string(a) + "EXP", reference(Activations + a)}); break;
            }
        }
        return made;
    }();
    return qsos;
}

// The hunter whose log the checks read. IK7HUN works every activation in master rows
// 14,000..15,999.
const char* const Hunter = "IK7HUN";

// A listener's log of the same kinds: each QSO heard of an expeditioner working one of the
// master table's hunters.
struct SwlHeard {
    std::string call, worked, reference;
};
const std::vector<SwlHeard>& swlQsos()
{
    static const std::vector<SwlHeard> qsos = [] {
        std::vector<SwlHeard> made;
        for (int j = 0; j < HunterQsos; ++j) {
            const int a = j % Activations;
            // j / 2000 runs 0..24, which stays below the 500 (or 50) hunters in the master table,
            // so every worked call exists. Each (call, worked, reference) triple is distinct, so
            // the floor decides all 50,000.
            const std::string worked = "IK" + std::to_string((j / Activations) % (MasterQsos / Activations)) + "HUN";
            // For a listener, case 1 ends at cause 5 and is shown as Not_In_Log with the worked
            // call.
            switch (j % 4) {
            case 0: made.push_back({"QX" + std::to_string(a) + "EXP", worked, reference(a)}); break;
            case 1: made.push_back({"QX" + std::to_string(a) + "OTHER", worked, reference(a)}); break;
            case 2: made.push_back({"QX" + std::to_string(a) + "EXP", worked, "XX" + std::to_string(a)}); break;
            default: made.push_back({"QX" + std::to_string(a) + "EXP", worked, reference(Activations + a)}); break;
            }
        }
        return made;
    }();
    return qsos;
}

QString adifLine(const std::string& call, const std::string& worked, const std::string& ref)
{
    // Each stated length is the QString size, which equals the Latin-1 byte count only for
    // single-byte text, as every call here is.
    const QString c = QString::fromStdString(call), w = QString::fromStdString(worked), r = QString::fromStdString(ref);
    return QStringLiteral("<QSO_DATE:8>20240512<TIME_ON:4>1000<TIME_OFF:4>1000<CALL:%1>%2<MODE:3>SSB"
                          "<BAND:3>40m<RST_SENT:2>59<RST_RCVD:2>59<QSL_SENT:1>N<QSL_RCVD:1>Y<COMMENT:%3>%4")
               .arg(c.size())
               .arg(c)
               .arg(r.size())
               .arg(r)
        + (w.isEmpty() ? QString() : QStringLiteral("<WKD:%1>%2").arg(w.size()).arg(w))
        + QStringLiteral("<QTH:5>Milan<NAME:7>Abbazia<EOR>\r\n\r\n");
}

QString writeLog(const QString& name, const QString& records)
{
    const QString file = scratch().filePath(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        std::abort();
    // The header's own tag comes before <EOH>, and walkAdif skips past it.
    out.write("This file is created from ZOL program by Varrow <adif_ver:4>1.00\r\n<EOH>\r\n");
    // Latin-1 keeps the bytes in step with the lengths stated in the tags.
    out.write(records.toLatin1());
    return file;
}

const QString& hunterFile()
{
    static const QString path = [] {
        QString text;
        for (const HunterQso& qso : hunterQsos())
            text += adifLine(qso.call, {}, qso.reference);
        return writeLog(QStringLiteral("IK7HUN_ZOLH.ADI"), text);
    }();
    return path;
}

const QString& swlFile()
{
    static const QString path = [] {
        QString text;
        for (const SwlHeard& qso : swlQsos())
            text += adifLine(qso.call, qso.worked, qso.reference);
        return writeLog(QStringLiteral("IK9SWL_ZOLSWL.ADI"), text);
    }();
    return path;
}

// A hunter's workbook of the same QSOs, in the columns the check reads.
const QString& hunterWorkbook()
{
    static const QString path = [] {
        const QString file = scratch().filePath("IK7HUN_ZOLH.xlsx");
        Workbook book(file);
        WorkbookStyle date;
        date.numberFormat = QStringLiteral("dd/mm/yyyy");
        bool ok = book.addSheet(QStringLiteral("Log"));
        int r = 0;
        for (const HunterQso& qso : hunterQsos()) {
            // Columns 0..6 hold date, time, band, mode, call, reference and QSL received. Once a
            // write fails, ok stays false and && skips the remaining writes.
            ok = ok && book.writeDateTime(r, 0, QDateTime(QDate(2024, 5, 12), QTime(0, 0)), date)
                && book.writeText(r, 1, QStringLiteral("10:00")) && book.writeText(r, 2, QStringLiteral("40"))
                && book.writeText(r, 3, QStringLiteral("SSB")) && book.writeText(r, 4, QString::fromStdString(qso.call))
                && book.writeText(r, 5, QString::fromStdString(qso.reference)) && book.writeText(r, 6, QStringLiteral("Y"));
            ++r;
        }
        if (!ok || !book.close())
            std::abort();
        return file;
    }();
    return path;
}

struct Databases {
    Database logs, refs;
    // Both files are opened with the same key, and refs is only tried if logs opened.
    bool open() { return logs.open(awardDatabase(), BenchData::key()) && refs.open(referenceDatabase(), BenchData::key()); }
};

void hunterCheckOurs(benchmark::State& state)
{
    Databases db;
    if (!db.open()) {
        state.SkipWithError("cannot open the databases");
        return;
    }
    for (auto _ : state) {
        // Reading the file is inside the timed loop, as it is in the floors.
        const HunterRead read = ReadHunterAdif(hunterFile());
        const auto results = NewValidationResults();
        const CheckResult checked = CheckHunterLog(db.logs, db.refs, QString::fromLatin1(Hunter), read.buffer, *results);
        // Each check must see every QSO and credit one in four, namely the case-0 quarter.
        if (!checked.ok() || checked.total != HunterQsos || checked.credited != HunterQsos / 4)
            state.SkipWithError("unexpected check");
    }
}

void swlCheckOurs(benchmark::State& state)
{
    Databases db;
    if (!db.open()) {
        state.SkipWithError("cannot open the databases");
        return;
    }
    for (auto _ : state) {
        const SwlRead read = ReadSwlAdif(swlFile());
        const auto results = NewValidationResults();
        const CheckResult checked = CheckSwlLog(db.logs, db.refs, read.buffer, *results);
        if (!checked.ok() || checked.total != HunterQsos || checked.credited != HunterQsos / 4)
            state.SkipWithError("unexpected check");
    }
}

void workbookCheckOurs(benchmark::State& state)
{
    Databases db;
    if (!db.open()) {
        state.SkipWithError("cannot open the databases");
        return;
    }
    for (auto _ : state) {
        const HunterRead read = ReadHunterWorkbook(hunterWorkbook());
        const auto results = NewValidationResults();
        const CheckResult checked = CheckHunterLog(db.logs, db.refs, QString::fromLatin1(Hunter), read.buffer, *results);
        if (!checked.ok() || checked.total != HunterQsos || checked.credited != HunterQsos / 4)
            state.SkipWithError("unexpected check");
    }
}

// What the floors decide with: the five lookups as raw prepared statements on the same keyed
// files ours reads, in the same order, the first that holds deciding.
class RawLookups {
public:
    RawLookups()
        : m_logs(BenchData::openRaw(awardDatabase()))
        , m_refs(BenchData::openRaw(referenceDatabase()))
    {
        // Every statement uses the numbered parameters ?1 hunter, ?2 reference and ?3
        // expeditioner, so holds can bind all three the same way whichever statement it steps.
        const char* const statements[] = {
            "SELECT 1 FROM tabellaqsototali WHERE call_hun = ?1 AND id_zol = ?2 AND call_exp = ?3 LIMIT 1",
            "SELECT 1 FROM tabellaattivazioni WHERE id_zol = ?2 AND attivatore = ?3 AND residente = 'Y' LIMIT 1",
            "SELECT 1 FROM tabellaabbazie WHERE id_zol = ?2 LIMIT 1",
            "SELECT 1 FROM tabellaattivazioni WHERE id_zol = ?2 LIMIT 1",
            "SELECT 1 FROM tabellaqsototali WHERE call_hun = ?1 AND id_zol = ?2 LIMIT 1",
        };
        for (int i = 0; i < 5; ++i)
            sqlite3_prepare_v2(i == 2 ? m_refs : m_logs, statements[i], -1, &m_lookup[i], nullptr);
    }
    ~RawLookups()
    {
        for (sqlite3_stmt* statement : m_lookup)
            sqlite3_finalize(statement);
        sqlite3_close(m_logs);
        sqlite3_close(m_refs);
    }
    bool ok() const { return m_lookup[0] && m_lookup[2]; }
    // One read of each file for the whole check.
    void begin()
    {
        sqlite3_exec(m_logs, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(m_refs, "BEGIN", nullptr, nullptr, nullptr);
    }
    void end()
    {
        // Must follow begin. The COMMITs end the read transactions that begin opened.
        sqlite3_exec(m_logs, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(m_refs, "COMMIT", nullptr, nullptr, nullptr);
    }
    // The cause, as an index into causes(); the listener's check has no fifth step.
    int decide(std::string_view hunter, std::string_view call, std::string_view ref, bool listener)
    {
        // Lookup 1 passes only a resident activator, and no activation in these fixtures is
        // resident. Worked example: (IK7HUN, QX1OTHER, LB0001) fails lookups 0 and 1. LB0001 is in
        // the reference file and activated, and IK7HUN has a QSO at LB0001, so the result is 3,
        // Wrong_Call_or_Date.
        if (holds(0, hunter, call, ref) || holds(1, hunter, call, ref))
            return 0;
        if (!holds(2, hunter, call, ref))
            return 1;
        if (!holds(3, hunter, call, ref))
            return 2;
        // 5 is one past the end of causeTexts, and checkFloor shows it as Not_In_Log with the
        // worked call appended.
        if (listener)
            return 5;
        return holds(4, hunter, call, ref) ? 3 : 4;
    }

private:
    bool holds(int i, std::string_view hunter, std::string_view call, std::string_view ref)
    {
        // SQLITE_STATIC keeps no copy. The views are read only during the step, and every call
        // rebinds before stepping.
        sqlite3_bind_text(m_lookup[i], 1, hunter.data(), int(hunter.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_lookup[i], 2, ref.data(), int(ref.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_lookup[i], 3, call.data(), int(call.size()), SQLITE_STATIC);
        const bool row = sqlite3_step(m_lookup[i]) == SQLITE_ROW;
        // Reset lets the statement run again. The bindings stay in place until the next call
        // replaces them.
        sqlite3_reset(m_lookup[i]);
        return row;
    }

    sqlite3* m_logs;
    sqlite3* m_refs;
    // Zero-initialised, so a statement that failed to prepare stays null, which sqlite3_finalize
    // ignores in the destructor.
    sqlite3_stmt* m_lookup[5] = {};
};

// Indexed by decide's causes 0..4.
const QString causeTexts[] = {QStringLiteral("Passed_OK"), QStringLiteral("Wrong_Code_Ref"),
                              QStringLiteral("RefZol_Not_Yet_Validate_From_Manager"), QStringLiteral("Wrong_Call_or_Date"),
                              QStringLiteral("Not_In_Log")};

// A result's texts, as the grid and the credit files show them.
using ResultTexts = std::array<QString, 8>;

// The floor's reading of an ADIF log: the file's bytes, stepped from tag to tag by the stated
// lengths; the value of each tag asked for, by name.
template <class Take>
void walkAdif(const QString& path, Take take)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    // Everything up to and including <EOH> is skipped. A file without <EOH> is walked from its
    // first byte.
    const char* header = static_cast<const char*>(memmem(p, size_t(end - p), "<EOH>", 5));
    p = header ? header + 5 : p;
    // The slots follow tags[] below: 0 CALL, 1 QSO_DATE, 2 MODE, 3 BAND, 4 COMMENT, 5 QSL_RCVD, 6
    // WKD. They are views into bytes and are valid only while walkAdif runs, so take must copy
    // whatever it keeps.
    std::string_view fields[7];
    while (p < end) {
        const char* open = static_cast<const char*>(std::memchr(p, '<', size_t(end - p)));
        if (!open)
            break;
        const char* colon = open + 1;
        while (colon < end && *colon != ':' && *colon != '>')
            ++colon;
        const std::string_view name(open + 1, size_t(colon - open - 1));
        // A tag with no length, such as <EOR>, hands the record to take and clears the slots, so a
        // tag missing from the next record reads as empty.
        if (colon >= end || *colon == '>') {
            if (name == "EOR") {
                take(fields);
                for (std::string_view& field : fields)
                    field = {};
            }
            p = colon + 1;
            continue;
        }
        int length = 0;
        const char* q = colon + 1;
        // For example, <CALL:6>QX1EXP gives length 6. Anything after the digits, as in <NAME:7:S>,
        // is passed over by the search for '>'.
        while (q < end && *q >= '0' && *q <= '9')
            length = length * 10 + (*q++ - '0');
        const char* close = static_cast<const char*>(std::memchr(q, '>', size_t(end - q)));
        if (!close)
            break;
        // If the stated length runs past the end of the bytes, the value is cut short there.
        const std::string_view value(close + 1, size_t(std::min<qint64>(length, end - close - 1)));
        static const std::string_view tags[7] = {"CALL", "QSO_DATE", "MODE", "BAND", "COMMENT", "QSL_RCVD", "WKD"};
        // Names are compared case-sensitively, and tags not in the list are stepped over.
        for (int t = 0; t < 7; ++t)
            if (name == tags[t])
                fields[t] = value;
        // The walk moves on by the stated length, so a '<' inside a value is never taken for a
        // tag.
        p = value.data() + value.size();
    }
}

QString dateText(std::string_view digits)
{
    // Needs at least eight characters; checkFloor calls it only after checking that QSO_DATE has
    // exactly eight. For example, 20240512 becomes 2024-05-12.
    const char text[10] = {digits[0], digits[1], digits[2], digits[3], '-', digits[4], digits[5], '-', digits[6], digits[7]};
    return QString::fromLatin1(text, 10);
}

QString bandText(std::string_view band)
{
    std::string kept;
    // Drops every m or M, so 40m becomes 40, the form the hunter workbook's band column holds.
    for (const char c : band)
        if (c != 'm' && c != 'M')
            kept += c;
    return QString::fromLatin1(kept.data(), qsizetype(kept.size()));
}

QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The floor of a log check: reads the same file as above, decides each (expeditioner,
// reference) pair once (for a listener each (expeditioner, hunter, reference)) through the
// same lookups on the same keyed files, and makes each result's eight texts.
void checkFloor(benchmark::State& state, bool listener)
{
    RawLookups lookups;
    if (!lookups.ok()) {
        state.SkipWithError("cannot open the raw databases");
        return;
    }
    for (auto _ : state) {
        std::vector<ResultTexts> results;
        std::unordered_map<std::string, int> decided;
        qint64 credited = 0;
        lookups.begin();
        walkAdif(listener ? swlFile() : hunterFile(), [&](const std::string_view (&f)[7]) {
            // A hunter log has no WKD tag, so the hunter is always IK7HUN; a listener's hunter
            // comes from WKD.
            const std::string_view call = f[0], ref = f[4], worked = listener ? f[6] : std::string_view(Hunter);
            // A record makes no result if it has no call, a date that is not eight characters
            // long, or, for a listener, no WKD.
            if (call.empty() || f[1].size() != 8 || (listener && worked.empty()))
                return;
            std::string key(call);
            // The 0x1F separator keeps (AB, CD) and (ABC, D) apart as keys.
            key += '\x1f';
            if (listener) {
                key += worked;
                key += '\x1f';
            }
            key += ref;
            // try_emplace inserts the placeholder 0 only for a new key, so decide runs once per
            // key: 2000 times for the hunter log and 50,000 times for the listener's.
            auto [known, added] = decided.try_emplace(std::move(key), 0);
            if (added)
                known->second = lookups.decide(worked, call, ref, listener);
            const int cause = known->second;
            credited += cause == 0;
            // QSL received falls back to N when the tag is absent.
            results.push_back({latin1(call), latin1(ref), dateText(f[1]), latin1(f[2]), bandText(f[3]),
                               cause == 0 ? QStringLiteral("Y") : QStringLiteral("N"),
                               f[5].empty() ? QStringLiteral("N") : latin1(f[5]),
                               cause == 5 ? causeTexts[4] + QStringLiteral(" (") + latin1(worked) + QStringLiteral(")")
                                          : causeTexts[cause]});
        });
        lookups.end();
        // The same expectations as the program's check: every QSO gives one result, and one in
        // four is credited.
        if (results.size() != size_t(HunterQsos) || credited != HunterQsos / 4)
            state.SkipWithError("unexpected check");
        // Keeps the results from being optimised away.
        benchmark::DoNotOptimize(results.data());
    }
}

void hunterCheckRaw(benchmark::State& state)
{
    checkFloor(state, false);
}

void swlCheckRaw(benchmark::State& state)
{
    checkFloor(state, true);
}

// The workbook check's comparison: the program's workbook reader opens the same workbook, then
// the floor's decisions and texts from its cells.
void workbookCheckRaw(benchmark::State& state)
{
    RawLookups lookups;
    if (!lookups.ok()) {
        state.SkipWithError("cannot open the raw databases");
        return;
    }
    for (auto _ : state) {
        WorkbookReader sheet;
        // Opening the workbook is inside the timed loop.
        if (!sheet.open(hunterWorkbook())) {
            state.SkipWithError("cannot read the workbook");
            return;
        }
        std::vector<ResultTexts> results;
        std::unordered_map<std::string, int> decided;
        qint64 credited = 0;
        lookups.begin();
        // Rows start at 1, and each read column is one above hunterWorkbook's write index: 1 date,
        // 3 band, 4 mode, 5 call, 6 reference, 7 QSL received.
        for (int r = 1; r <= sheet.lastRow(); ++r) {
            const QDateTime when = sheet.cell(r, 1).dateTime;
            const QString call = sheet.text(r, 5), ref = sheet.text(r, 6);
            // Rows with no call or no valid date cell are skipped.
            if (call.isEmpty() || !when.isValid())
                continue;
            const std::string c = call.toStdString(), z = ref.toStdString();
            auto [known, added] = decided.try_emplace(c + '\x1f' + z, 0);
            if (added)
                known->second = lookups.decide(Hunter, c, z, false);
            const int cause = known->second;
            credited += cause == 0;
            // The date is written in ISO form, 2024-05-12, the same text dateText makes from the
            // ADIF digits.
            results.push_back({call, ref, when.date().toString(Qt::ISODate), sheet.text(r, 4), sheet.text(r, 3),
                               cause == 0 ? QStringLiteral("Y") : QStringLiteral("N"), sheet.text(r, 7),
                               causeTexts[cause]});
        }
        lookups.end();
        if (results.size() != size_t(HunterQsos) || credited != HunterQsos / 4)
            state.SkipWithError("unexpected check");
        benchmark::DoNotOptimize(results.data());
    }
}

// An expeditioner's file as his activation log writes it.
QString expeditionerFile(int run)
{
    // Each run gets a new file named after the run number, so no two imports see the same
    // expeditioner.
    const QString path = scratch().filePath(QStringLiteral("QX%1RUN_LB9000.ADI").arg(run));
    QString text = QStringLiteral("This file is created from ZOL program by Varrow <adif_ver:4>1.00\r\n<EOH>\r\n");
    for (int i = 0; i < FileQsos; ++i) {
        const QString call = QStringLiteral("IK%1HUN").arg(i);
        // Hunters run IK0HUN..IK4999HUN, with month and day zero-padded. For example, i = 13 gives
        // 20240214.
        text += QStringLiteral("<QSO_DATE:8>2024%1%2<TIME_ON:4>1000<TIME_OFF:4>1000<CALL:%3>%4<MODE:3>SSB<BAND:3>40m"
                               "<RST_SENT:2>59<RST_RCVD:2>59<QSL_SENT:1>N<QSL_RCVD:1>N<COMMENT:6>LB9000<QTH:5>Milan"
                               "<NAME:5>Mario<EOR>\r\n\r\n")
                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(call.size())
                    .arg(call);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    file.write(text.toLatin1());
    return path;
}

int& runNumber()
{
    // Shared by importOurs and importRaw, so their expeditioner calls, QX{n}RUN and QX{n}RAW,
    // never repeat within one process.
    static int run = 0;
    return run;
}

// Reading the file and storing it, as the window's import does once the manager has agreed.
void importOurs(benchmark::State& state)
{
    Database db;
    if (!db.open(awardDatabase(), BenchData::key())) {
        state.SkipWithError(qPrintable(db.lastError()));
        return;
    }
    for (auto _ : state) {
        // Writing the file and filling in the plan are kept out of the timing.
        state.PauseTiming();
        const int run = ++runNumber();
        const QString path = expeditionerFile(run);
        ActivationPlan plan;
        plan.reference = QStringLiteral("LB9000");
        plan.call = QStringLiteral("QX%1RUN").arg(run);
        // exists is false only on the process's first run.
        plan.exists = run > 1;
        plan.attivatore = plan.call;
        plan.nome = plan.comune = QStringLiteral("Abbazia");
        plan.resident = QStringLiteral("N");
        state.ResumeTiming();

        const ExpeditionerRead read = ReadExpeditionerAdif(path, plan.reference);
        const ArchiveResult stored = StoreActivation(db, plan, read.buffer);

        // The result check is also paused out of the timing.
        state.PauseTiming();
        if (!stored.ok() || stored.archived != FileQsos)
            state.SkipWithError("not every QSO was archived");
        state.ResumeTiming();
    }
}

// The floor: the same inserts through one prepared statement in one transaction.
void importRaw(benchmark::State& state)
{
    // Each run's rows stay in the master table for the benchmarks that run after it.
    sqlite3* db = BenchData::openRaw(awardDatabase());
    if (!db) {
        state.SkipWithError("cannot open the raw database");
        return;
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tabellaqsototali (call_exp, call_hun, dataqso, banda, modo, id_zol) "
                           "VALUES (?, ?, ?, '40', 'SSB', 'LB9000')", -1, &insert, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        // Only naming the call is paused. Binding and stepping all 5,000 rows and the COMMIT are
        // timed.
        const std::string exp = "QX" + std::to_string(++runNumber()) + "RAW";
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < FileQsos; ++i) {
            const std::string hun = "IK" + std::to_string(i) + "HUN";
            char date[20];
            // The same hunters and dates that expeditionerFile writes, in the table's date form.
            std::snprintf(date, sizeof date, "2024-%02d-%02d 00:00:00", 1 + i % 12, 1 + i % 28);
            sqlite3_bind_text(insert, 1, exp.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, hun.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, date, -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("commit failed");
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// The activation check of the window's loader over every activation.
void activationCheckOurs(benchmark::State& state)
{
    Database db;
    if (!db.open(awardDatabase(), BenchData::key())) {
        state.SkipWithError(qPrintable(db.lastError()));
        return;
    }
    // The activation list is read once, outside the timing, and each iteration rewinds it with
    // moveFirst.
    const auto list = db.query(QStringLiteral("SELECT id_zol, attivatore FROM tabellaattivazioni ORDER BY id_zol"));
    for (auto _ : state) {
        // Loading the check is timed on every iteration.
        const auto check = ActivationConsistency::load(db);
        qint64 warnings = 0;
        for (bool more = list->moveFirst(); more; more = list->moveNext())
            warnings += check->warning(list->text(0), list->text(1)).has_value();
        benchmark::DoNotOptimize(warnings);
        // The 20 activations with a % 100 == 0 list only calls that are absent from the master
        // table.
        if (warnings != Activations / 100)
            state.SkipWithError("unexpected number of warnings");
    }
}

// The floor: the activation list's pairs looked up in the master table's (reference,
// expeditioner) index through one raw prepared statement each, on the same keyed file.
void activationCheckRaw(benchmark::State& state)
{
    sqlite3* db = BenchData::openRaw(awardDatabase());
    sqlite3_stmt* list = nullptr;
    sqlite3_stmt* lookup = nullptr;
    sqlite3_prepare_v2(db, "SELECT id_zol, attivatore FROM tabellaattivazioni ORDER BY id_zol", -1, &list, nullptr);
    sqlite3_prepare_v2(db, "SELECT 1 FROM tabellaqsototali WHERE id_zol = ?1 AND call_exp = ?2 LIMIT 1", -1, &lookup,
                       nullptr);
    if (!list || !lookup) {
        state.SkipWithError("no statements");
        return;
    }
    std::vector<std::pair<std::string, std::string>> activations;
    // The activation pairs are copied into memory before timing starts, just as the list is in
    // activationCheckOurs.
    while (sqlite3_step(list) == SQLITE_ROW)
        activations.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)),
                                 reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        qint64 warnings = 0;
        for (const auto& [reference, calls] : activations) {
            bool found = false;
            size_t from = 0;
            // The calls are listed with '*' between them.
            while (!found && from <= calls.size()) {
                // find returns npos after the last '*', and min turns that into the end. from then
                // moves past size and ends the loop. For example, 'QX10EXP * QX10TWO' tries
                // QX10EXP first and stops once it is found.
                const size_t to = std::min(calls.find('*', from), calls.size());
                size_t first = from, last = to;
                while (first < last && calls[first] == ' ')
                    ++first;
                while (last > first && calls[last - 1] == ' ')
                    --last;
                // Blank segments, such as an empty one between two '*', are not looked up.
                if (last > first) {
                    sqlite3_bind_text(lookup, 1, reference.data(), int(reference.size()), SQLITE_STATIC);
                    sqlite3_bind_text(lookup, 2, calls.data() + first, int(last - first), SQLITE_STATIC);
                    found = sqlite3_step(lookup) == SQLITE_ROW;
                    sqlite3_reset(lookup);
                }
                from = to + 1;
            }
            warnings += !found;
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(warnings);
        if (warnings != Activations / 100)
            state.SkipWithError("unexpected number of warnings");
    }
    sqlite3_finalize(list);
    sqlite3_finalize(lookup);
    sqlite3_close(db);
}

// The master QSO archive's search until its first block, what the grid shows first.
void archiveSearch(benchmark::State& state, ArchiveKey key, const QString& text)
{
    Database db;
    if (!db.open(awardDatabase(), BenchData::key())) {
        state.SkipWithError("no database");
        return;
    }
    // The search is built once, and each iteration reruns it with requery; an empty result counts
    // as a failure.
    ArchiveResults results(db, {key, {}, text});
    for (auto _ : state) {
        if (!results.requery() || results.isEmpty()) {
            state.SkipWithError("search failed");
            return;
        }
    }
    // The row count of the last search, reported as a counter.
    state.counters["rows shown"] = results.rowCount();
}

// An expeditioner's workbook of 100,000 QSOs in the layout the import reads.
const QString& expeditionerWorkbook()
{
    static const QString path = [] {
        const QString file = scratch().filePath("qx1abc_lb0001.xlsx");
        Workbook book(file);
        WorkbookStyle date;
        date.numberFormat = QStringLiteral("dd/mm/yyyy");
        bool ok = book.addSheet(QStringLiteral("Log"));
        const QDateTime start(QDate(2023, 4, 1), QTime(0, 0));
        // 100,000 rows spread over 300 days from 2023-04-01, with 10,000 distinct hunter calls.
        // The loop stops at the first failed write.
        for (int r = 0; ok && r < 100000; ++r)
            ok = book.writeDateTime(r, 0, start.addDays(r % 300), date) && book.writeText(r, 1, QStringLiteral("10:00"))
                && book.writeText(r, 2, QStringLiteral("20M")) && book.writeText(r, 3, QStringLiteral("SSB"))
                && book.writeText(r, 4, QStringLiteral("IK%1ABC/P").arg(r % 10000));
        if (!ok || !book.close())
            std::abort();
        return file;
    }();
    return path;
}

void workbookImportRead(benchmark::State& state)
{
    for (auto _ : state) {
        const ExpeditionerRead read = ReadExpeditionerWorkbook(expeditionerWorkbook(), QStringLiteral("LB0001"));
        // Every row must become one buffered QSO.
        if (read.buffer.size() != 100000)
            state.SkipWithError("rows lost");
    }
}

// The reader alone: what the import adds is the walk over the cells.
void workbookReaderOnly(benchmark::State& state)
{
    for (auto _ : state) {
        WorkbookReader reader;
        if (!reader.open(expeditionerWorkbook()))
            state.SkipWithError("cannot read");
    }
}

} // namespace

// Iterations(1) with Repetitions(5) times five single runs and reports only their aggregates.
BENCHMARK(workbookImportRead)->Name("workbook import/ours")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(workbookReaderOnly)->Name("workbook import/raw")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
// Four searches of the same archive: empty text, a part present in every expeditioner call, one
// exact call out of 2000, and a hunter part present in every row.
BENCHMARK_CAPTURE(archiveSearch, every_expeditioner, ArchiveKey::ExpeditionerCall, QString())
    ->Name("archive search/expeditioner, every row")->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(archiveSearch, part_of_every_call, ArchiveKey::ExpeditionerCall, QStringLiteral("EXP"))
    ->Name("archive search/expeditioner, a part of every call")->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(archiveSearch, one_expeditioner, ArchiveKey::ExpeditionerCall, QStringLiteral("QX1999EXP"))
    ->Name("archive search/expeditioner, one of 2000")->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(archiveSearch, every_hunter, ArchiveKey::HunterCall, QStringLiteral("HUN"))
    ->Name("archive search/hunter, every row, newest first")->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK(importOurs)->Name("import/ours")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(importRaw)->Name("import/raw")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(hunterCheckOurs)->Name("hunter check/ours")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(hunterCheckRaw)->Name("hunter check/raw")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(swlCheckOurs)->Name("listener check/ours")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(swlCheckRaw)->Name("listener check/raw")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(workbookCheckOurs)->Name("workbook check/ours")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(workbookCheckRaw)->Name("workbook check/raw")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(activationCheckOurs)->Name("activation check/ours")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(activationCheckRaw)->Name("activation check/raw")->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The fixtures are built here, before Initialize, so none of their cost falls inside a
    // benchmark's timing.
    if (!scratch().isValid())
        return 1;
    awardDatabase();
    referenceDatabase();
    hunterFile();
    swlFile();
    hunterWorkbook();
    std::cout << "master table: " << MasterQsos << " QSOs, " << Activations << " activations; file: " << FileQsos
              << " QSOs; hunter and listener logs: " << HunterQsos << " QSOs each\n";
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    const std::string check = "reads the same file's bytes and steps from tag to tag by the stated lengths, "
                              "runs the same five lookups in the same order through raw prepared statements on the "
                              "same keyed files in one read, decides each %s once and makes each result's eight texts";
    // Fills the %s in the shared description with the key that each floor decides once by.
    const auto described = [&](const char* key) {
        std::string text = check;
        text.replace(text.find("%s"), 2, key);
        return text;
    };
    // Each floor gets its name prefix, what it does, and what it leaves out compared with the
    // program.
    reporter.describeFloor("hunter check", described("(expeditioner, reference)"),
                           "no BaseCall, no value checks beyond a call and eight date digits, no result set, no progress");
    reporter.describeFloor("listener check", described("(expeditioner, hunter, reference)"),
                           "no BaseCall, no value checks beyond the calls and eight date digits, no result set, "
                           "no progress");
    reporter.describeFloor("workbook check", "the program's workbook reader over the same workbook, then the hunter "
                           "check's floor of lookups, decisions and texts from its cells",
                           "no BaseCall, no date rules, no result set, no progress");
    reporter.comparison("workbook check", "workbook reader (WorkbookReader)");
    reporter.describeFloor("import", "the same inserts through one prepared statement in one transaction",
                           "no file read, no record checks, no duplicate test, no progress");
    reporter.describeFloor("workbook import", "the workbook reader alone over the same workbook",
                           "no walk over the cells, no rows made, no checks");
    reporter.comparison("workbook import", "workbook reader (WorkbookReader)");
    reporter.describeFloor("activation check", "looks up each call of every activation in the master table's "
                           "(reference, expeditioner) index through one raw prepared statement in one read, "
                           "counting the activations without a QSO",
                           "no list of the master table's pairs, no first expeditioner of a reference, no texts");
    // The reporter receives every run, then prints the ratios once all of them have finished.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    return 0;
}
