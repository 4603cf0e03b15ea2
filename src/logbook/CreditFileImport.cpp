#include "CreditFileImport.h"

#include "AdifReader.h"
#include "BaseCall.h"
#include "Database.h"
#include "DatabaseFailureText.h"
#include "LoopTransaction.h"
#include "RecordSet.h"
#include "RegularFile.h"
#include "TextFile.h"
#include "Windows1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(CreditFileImport)
};
} // namespace

namespace {

// A whole log's credit file is a few hundred kilobytes.
constexpr qint64 LargestCreditFile = 16 * 1024 * 1024;

bool isReference(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]{2}[0-9]{4}$"));
    return pattern.match(text).hasMatch();
}

// The manager's reduction taken until nothing more is cut, so that a call the manager kept as
// "QX1EXP-1" (a "/" piece) and the log's "QX1EXP-1/P" fall together, as do every two calls
// the manager would credit as one; upper case, since either side may have been typed so.
QString creditCall(const QString& call)
{
    QString reduced = call.trimmed();
    for (;;) {
        const QString next = BaseCall(reduced);
        if (next == reduced)
            break;
        reduced = next;
    }
    UpperCaseInPlace(reduced);
    return reduced;
}

std::optional<QString> decoded(const QByteArray& bytes)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    if (!marked || *marked == QStringConverter::Latin1 || *marked == QStringConverter::System)
        return Windows1252::decode(bytes);
    // The decoder drops a last byte that completes no character without a word.
    const qsizetype unit = *marked == QStringConverter::Utf16 || *marked == QStringConverter::Utf16LE
            || *marked == QStringConverter::Utf16BE
        ? 2
        : *marked == QStringConverter::Utf8 ? 1 : 4;
    if (bytes.size() % unit != 0)
        return std::nullopt;
    QStringDecoder decode(*marked, QStringConverter::Flag::Stateless); // drops the mark
    QString text = decode(bytes);
    if (decode.hasError())
        return std::nullopt;
    return text;
}

struct LogQso {
    qint64 id = 0;
    QDate date;
    bool credited = false; // else creditable
};

// What one reading of the file's dates credits: each QSO taken, by the credit line (its index
// among the file's credit lines) that takes it.
using Taken = std::map<qint64, qsizetype>;

// The QSOs of one reference and call that the lines (indexes into `lines`, in file order) take
// when each line's date is read as `dateOf` gives it: a dated line takes a QSO of its day, then
// a line without a date any QSO the others leave. Lines take QSOs already credited first, so
// that only lines left over credit new ones; then the QSOs in the order they were logged.
void takeQsos(const std::vector<LogQso>& qsos, const std::vector<qsizetype>& lines,
              const std::function<std::optional<QDate>(qsizetype)>& dateOf, Taken& taken)
{
    std::vector<const LogQso*> order;
    for (const LogQso& qso : qsos)
        order.push_back(&qso);
    std::stable_sort(order.begin(), order.end(),
                     [](const LogQso* a, const LogQso* b) { return a->credited && !b->credited; });
    std::map<qint64, bool> used;
    const auto takeOne = [&](qsizetype line, const std::optional<QDate>& day) {
        for (const LogQso* qso : order) {
            if (used[qso->id] || (day && qso->date != *day))
                continue;
            used[qso->id] = true;
            taken[qso->id] = line;
            return;
        }
    };
    for (const qsizetype line : lines)
        if (const std::optional<QDate> day = dateOf(line))
            takeOne(line, day);
    for (const qsizetype line : lines)
        if (!dateOf(line))
            takeOne(line, std::nullopt);
}

// Which of day and month a date written with its year last shows first, where it shows it.
enum class DayOrder { Unknown, DayFirst, MonthFirst };

struct DateReading {
    QList<QDate> dates; // day first, then month first
    DayOrder shows = DayOrder::Unknown;
};

DateReading readDate(const QString& text)
{
    // The first three runs of digits, with no letter before the last of them (a month name).
    QList<QStringView> groups;
    const QStringView view(text);
    for (qsizetype i = 0; i < view.size() && groups.size() < 3;) {
        if (view.at(i).isLetter())
            return {};
        if (view.at(i) < QLatin1Char('0') || view.at(i) > QLatin1Char('9')) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < view.size() && view.at(end) >= QLatin1Char('0') && view.at(end) <= QLatin1Char('9'))
            ++end;
        groups << view.sliced(i, end - i);
        i = end;
    }
    if (groups.size() != 3)
        return {};
    const auto shortPart = [](QStringView part) { return part.size() <= 2; };
    DateReading reading;
    const auto keep = [&reading](const QDate& date) {
        if (date.isValid() && !reading.dates.contains(date))
            reading.dates << date;
    };
    if (groups.at(0).size() == 4 && shortPart(groups.at(1)) && shortPart(groups.at(2))) {
        keep(QDate(groups.at(0).toInt(), groups.at(1).toInt(), groups.at(2).toInt()));
    } else if (groups.at(2).size() == 4 && shortPart(groups.at(0)) && shortPart(groups.at(1))) {
        const int year = groups.at(2).toInt();
        const int first = groups.at(0).toInt();
        const int second = groups.at(1).toInt();
        keep(QDate(year, second, first));
        keep(QDate(year, first, second));
        if (reading.dates.size() == 1 && first != second)
            reading.shows = first > 12 ? DayOrder::DayFirst : DayOrder::MonthFirst;
    }
    return reading;
}

} // namespace

QList<QDate> CreditLineDates(const QString& text)
{
    return readDate(text).dates;
}

CreditFileRead ReadCreditFile(const QString& path, const std::function<void()>& step)
{
    CreditFileRead read;
    // A FIFO (or a link to one) or a device in the file's place would freeze the window.
    QString reason;
    FormatFiles::ReadRefusal why = FormatFiles::ReadRefusal::None;
    const std::optional<QByteArray> bytes = FormatFiles::readRegularFile(path, LargestCreditFile, reason, &why);
    if (!bytes) {
        read.error = why == FormatFiles::ReadRefusal::TooLarge
            ? Text::tr("The file %1 is too large for a credit file.").arg(path)
            : Text::tr("The credit file %1 cannot be read: %2").arg(path, reason);
        return read;
    }
    const std::optional<QString> text = decoded(*bytes);
    if (!text) {
        read.error = Text::tr("The credit file %1 begins as Unicode text but does not read as such.").arg(path);
        return read;
    }
    const QStringList lines = TextFile::splitLines(*text);
    bool dayFirst = false, monthFirst = false;
    for (const QString& line : lines) {
        if (step)
            step();
        ++read.lines;
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString call = fields.size() == 4 ? fields.at(0).trimmed() : QString();
        const QString reference = fields.size() == 4 ? fields.at(2).trimmed() : QString();
        if (call.isEmpty() || !isReference(reference)) {
            ++read.skipped;
            continue;
        }
        const DateReading date = readDate(fields.at(1).trimmed());
        dayFirst = dayFirst || date.shows == DayOrder::DayFirst;
        monthFirst = monthFirst || date.shows == DayOrder::MonthFirst;
        read.credits << CreditFileLine{call, reference.toUpper(), date.dates, read.lines, line.simplified()};
    }
    // A file whose dates show both orders was put together by hand: its own order is unknown.
    if (dayFirst != monthFirst) {
        for (CreditFileLine& line : read.credits) {
            if (line.dates.size() == 2)
                line.dates = {line.dates.at(dayFirst ? 0 : 1)};
        }
    }
    return read;
}

CreditImportResult ApplyCreditFile(Database& logs, const QString& path, CreditFlagCase flags,
                                   const std::function<void()>& step)
{
    CreditImportResult result;
    const CreditFileRead read = ReadCreditFile(path, step);
    result.lines = read.lines;
    result.skipped = read.skipped;
    if (!read.error.isEmpty()) {
        result.error = read.error;
        return result;
    }
    // reference -> reduced call -> its lines (indexes into read.credits, in file order).
    std::map<QString, std::map<QString, std::vector<qsizetype>>> wanted;
    for (qsizetype i = 0; i < read.credits.size(); ++i) {
        const CreditFileLine& line = read.credits.at(i);
        wanted[line.reference][creditCall(line.call)].push_back(i);
    }
    if (!logs.ensureOpen()) {
        result.error = Text::tr("The log cannot be opened: %1").arg(logs.lastError());
        return result;
    }
    LoopTransaction transaction(logs);
    if (!transaction.isActive()) {
        result.error = StoppedImportText(*transaction.stopped());
        return result;
    }
    const Qt::CaseSensitivity flagCase = flags == CreditFlagCase::Exact ? Qt::CaseSensitive : Qt::CaseInsensitive;

    // Where the file does not settle whether day or month comes first, its dates are read both
    // ways, all of them at once. The manager writes a line only for a QSO the log holds, so a
    // reading under which a line finds no QSO of its day is not the file's for that line: the
    // line credits what the other reading gives it. A line that takes one QSO in one reading
    // and another in the other credits neither, unless the other reading gives that QSO to
    // another line: 07/12 and 12/07 against QSOs of both days credit both, whichever way read.
    const auto dayFirst = [&read](qsizetype line) -> std::optional<QDate> {
        const QList<QDate>& dates = read.credits.at(line).dates;
        return dates.isEmpty() ? std::nullopt : std::optional<QDate>(dates.first());
    };
    const auto monthFirst = [&read](qsizetype line) -> std::optional<QDate> {
        const QList<QDate>& dates = read.credits.at(line).dates;
        return dates.isEmpty() ? std::nullopt : std::optional<QDate>(dates.last());
    };
    std::vector<bool> undecided(size_t(read.credits.size()), false);
    std::map<qint64, bool> creditedBefore;
    std::set<qint64> toCredit; // in the order of the log
    for (const auto& [reference, calls] : wanted) {
        const auto rows = logs.query(
            QStringLiteral("SELECT id, callsign, dataqso, credito FROM tabellaqsohunter WHERE id_zol = ? ORDER BY id"),
            {reference});
        if (!rows) {
            if (!transaction.goOnAfterFailure())
                break;
            for (const auto& [call, lines] : calls)
                result.failed += qint64(lines.size());
            continue;
        }
        std::map<QString, std::vector<LogQso>> byCall;
        for (bool more = rows->moveFirst(); more; more = rows->moveNext()) {
            const QString flag = rows->value(3).toString();
            const bool credited = flag.compare(QLatin1String("Y"), flagCase) == 0;
            if (!credited && flag.compare(QLatin1String("N"), flagCase) != 0)
                continue;
            const QString call = creditCall(rows->value(1).toString());
            if (calls.find(call) == calls.end())
                continue;
            const QDate date = QDate::fromString(rows->value(2).toString().left(10), QStringLiteral("yyyy-MM-dd"));
            byCall[call].push_back(LogQso{rows->value(0).toLongLong(), date, credited});
            creditedBefore[rows->value(0).toLongLong()] = credited;
        }
        for (const auto& [call, lines] : calls) {
            Taken first, second;
            takeQsos(byCall[call], lines, dayFirst, first);
            takeQsos(byCall[call], lines, monthFirst, second);
            std::map<qsizetype, qint64> firstOf, secondOf; // line -> the QSO it takes
            for (const auto& [id, line] : first)
                firstOf[line] = id;
            for (const auto& [id, line] : second)
                secondOf[line] = id;
            for (const qsizetype line : lines) {
                const auto one = firstOf.find(line), other = secondOf.find(line);
                if (one == firstOf.end() && other == secondOf.end())
                    continue;
                // A QSO that the other reading leaves to no one, or gives to another line,
                // is credited whichever way the file is read.
                if (other == secondOf.end()) {
                    toCredit.insert(one->second);
                } else if (one == firstOf.end()) {
                    toCredit.insert(other->second);
                } else if (one->second == other->second) {
                    toCredit.insert(one->second);
                } else {
                    const bool oneHolds = second.count(one->second) > 0, otherHolds = first.count(other->second) > 0;
                    if (oneHolds)
                        toCredit.insert(one->second);
                    if (otherHolds)
                        toCredit.insert(other->second);
                    undecided[size_t(line)] = !(oneHolds && otherHolds);
                }
            }
        }
    }

    for (const qint64 id : toCredit) {
        if (transaction.stopped())
            break;
        if (creditedBefore[id])
            ++result.alreadyCredited;
        else if (logs.execute(QStringLiteral("UPDATE tabellaqsohunter SET credito = 'Y' WHERE id = ?"), {id}))
            ++result.credited;
        else if (transaction.goOnAfterFailure())
            ++result.failed;
    }
    for (qsizetype i = 0; i < read.credits.size(); ++i)
        if (undecided[size_t(i)])
            result.twoReadings << CreditImportResult::NamedLine{read.credits.at(i).lineNumber, read.credits.at(i).text};

    if (!transaction.commit()) {
        result.error = StoppedImportText(*transaction.stopped());
        result.credited = 0;
        result.alreadyCredited = 0;
    }
    return result;
}
