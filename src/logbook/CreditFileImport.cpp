#include "CreditFileImport.h"

#include "AdifReader.h"
#include "BaseCall.h"
#include "Database.h"
#include "DatabaseFailureText.h"
#include "LoopTransaction.h"
#include "OwnText.h"
#include "RecordSet.h"
#include "TextFile.h"
#include "Windows1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <map>
#include <vector>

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

// The lines of one reference and call: how many name each date, the two days of each line
// whose date reads two ways (in file order), and how many name none.
struct CreditGroup {
    std::map<QDate, qint64> dated;
    std::vector<std::pair<QDate, QDate>> twoWays;
    qint64 undated = 0;

    qint64 lines() const
    {
        qint64 count = undated + qint64(twoWays.size());
        for (const auto& [date, lines] : dated)
            count += lines;
        return count;
    }
};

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = OwnText("The credit file %1 cannot be read: %2").arg(path, file.errorString());
        return read;
    }
    const QByteArray bytes = file.read(LargestCreditFile + 1);
    if (file.error() != QFileDevice::NoError) {
        read.error = OwnText("The credit file %1 cannot be read: %2").arg(path, file.errorString());
        return read;
    }
    if (bytes.size() > LargestCreditFile) {
        read.error = OwnText("The file %1 is too large for a credit file.").arg(path);
        return read;
    }
    const std::optional<QString> text = decoded(bytes);
    if (!text) {
        read.error = OwnText("The credit file %1 begins as Unicode text but does not read as such.").arg(path);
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
        read.credits << CreditFileLine{call, reference.toUpper(), date.dates};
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
    // reference -> reduced call -> its lines.
    std::map<QString, std::map<QString, CreditGroup>> wanted;
    for (const CreditFileLine& line : read.credits) {
        CreditGroup& group = wanted[line.reference][creditCall(line.call)];
        if (line.dates.size() == 1)
            ++group.dated[line.dates.at(0)];
        else if (line.dates.size() == 2)
            group.twoWays.emplace_back(line.dates.at(0), line.dates.at(1));
        else
            ++group.undated;
    }
    if (!logs.ensureOpen()) {
        result.error = OwnText("The log cannot be opened: %1").arg(logs.lastError());
        return result;
    }
    LoopTransaction transaction(logs);
    if (!transaction.isActive()) {
        result.error = StoppedImportText(*transaction.stopped());
        return result;
    }
    const Qt::CaseSensitivity flagCase = flags == CreditFlagCase::Exact ? Qt::CaseSensitive : Qt::CaseInsensitive;

    // Lines take QSOs already credited first, so that only lines left over credit new ones.
    const auto take = [&](std::vector<LogQso*>& candidates, qint64 count) {
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const LogQso* a, const LogQso* b) { return a->credited && !b->credited; });
        for (LogQso* qso : candidates) {
            if (count == 0 || transaction.stopped())
                return;
            if (qso->id == 0)
                continue;
            --count;
            if (qso->credited) {
                ++result.alreadyCredited;
            } else if (logs.execute(QStringLiteral("UPDATE tabellaqsohunter SET credito = 'Y' WHERE id = ?"),
                                    {qso->id})) {
                ++result.credited;
            } else if (transaction.goOnAfterFailure()) {
                ++result.failed;
            }
            qso->id = 0; // taken
        }
    };

    for (const auto& [reference, calls] : wanted) {
        const auto rows = logs.query(
            QStringLiteral("SELECT id, callsign, dataqso, credito FROM tabellaqsohunter WHERE id_zol = ? ORDER BY id"),
            {reference});
        if (!rows) {
            if (!transaction.goOnAfterFailure())
                break;
            for (const auto& [call, group] : calls)
                result.failed += group.lines();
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
        }
        for (const auto& [call, group] : calls) {
            std::vector<LogQso>& qsos = byCall[call];
            std::map<QDate, std::vector<LogQso*>> byDay;
            for (LogQso& qso : qsos)
                byDay[qso.date].push_back(&qso);
            // Dated lines first, then those of two days, each line the first QSO logged on
            // either: an undated line may take any QSO the others leave.
            for (const auto& [date, count] : group.dated) {
                if (const auto day = byDay.find(date); day != byDay.end())
                    take(day->second, count);
            }
            for (const auto& [first, second] : group.twoWays) {
                std::vector<LogQso*> either;
                for (LogQso& qso : qsos)
                    if (qso.id != 0 && (qso.date == first || qso.date == second))
                        either.push_back(&qso);
                take(either, 1);
            }
            std::vector<LogQso*> left;
            for (LogQso& qso : qsos)
                if (qso.id != 0)
                    left.push_back(&qso);
            take(left, group.undated);
            if (transaction.stopped())
                break;
        }
        if (transaction.stopped())
            break;
    }

    if (!transaction.commit()) {
        result.error = StoppedImportText(*transaction.stopped());
        result.credited = 0;
        result.alreadyCredited = 0;
    }
    return result;
}
