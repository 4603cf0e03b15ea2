/*
 * Renders the listener's log as a padded text listing and describes its workbook export.
 * SwlPrintedLogLines builds the lines from the record set's rows, WriteSwlPrintedLog hands that
 * builder to PrintedLog::writeFile as a callback, and SwlLogWorkbookExport derives its columns
 * from the hunter's export.
 */
#include "SwlPrintedLog.h"

#include "BusyGuard.h"
#include "EntryRoutines.h"
#include "RecordSet.h"

namespace {

const QChar Tab = QLatin1Char('\t');

} // namespace

QStringList SwlPrintedLogLines(const RecordSet& rs, const ClassOM& profile, const QDateTime& printedAt,
                               const std::function<void(qint64 done)>& walked)
{
    const QString rule(125, QLatin1Char('-'));
    QStringList out = PrintedLog::headLines(QStringLiteral("SWL"), profile, printedAt);
    // Each caption is padded to the width its field uses in the rows below: 25, 17, 16, 4, 5 and 7
    // characters.
    out << rule
        << QStringLiteral("CALL Expeditioner        ") + Tab + QStringLiteral("CALL Hunter      ") + Tab
               + QStringLiteral("Date UTC        ") + Tab + QStringLiteral("Band") + Tab + QStringLiteral("Mode ")
               + Tab + QStringLiteral("Ref ZOL")
        << rule;
    // Column positions are looked up once by name, so the loop reads every row by index.
    const int callsign = rs.columnIndex(QStringLiteral("callsign"));
    const int worked = rs.columnIndex(QStringLiteral("worked"));
    const int dataqso = rs.columnIndex(QStringLiteral("dataqso"));
    const int banda = rs.columnIndex(QStringLiteral("banda"));
    const int modo = rs.columnIndex(QStringLiteral("modo"));
    const int idZol = rs.columnIndex(QStringLiteral("id_zol"));
    const qint64 rows = rs.recordCount();
    for (qint64 position = 0; position < rows; ++position) {
        // walked hears the zero-based position before that row is read, so a log of 3 rows reports
        // 0, 1 and 2.
        if (walked)
            walked(position);
        // Under the window's busy guard a long log keeps its window painting.
        BusyGuard::stepInnermost();
        const RecordSet::Record row = rs.recordAt(position);
        const QDateTime date = row.dateTime(dataqso);
        // A date that does not read as one leaves the field blank, still padded to 16 characters.
        const QString dateText = date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy HH:mm")) : QString();
        out << PadRight(row.text(callsign), 25) + Tab + PadRight(row.text(worked), 17) + Tab + PadRight(dateText, 16)
                   + Tab + PadRight(row.text(banda), 4) + Tab + PadRight(row.text(modo), 5) + Tab
                   + PadRight(row.text(idZol), 7);
    }
    return out;
}

PrintedLogResult WriteSwlPrintedLog(const RecordSet& rs, const ClassOM& profile, const QString& reference,
                                    const QDateTime& printedAt, const std::function<void(qint64 done)>& walked)
{
    return PrintedLog::writeFile(profile.CALL_OM, reference,
                                 [&] { return SwlPrintedLogLines(rs, profile, printedAt, walked); });
}

WorkbookExport SwlLogWorkbookExport(const QString& operatorCall)
{
    // The hunter's export, with the hunter heard after the expeditioner and no received report.
    WorkbookExport what = HunterLogWorkbookExport(operatorCall);
    // The received report is dropped, then worked goes in at position 1, after the first column;
    // dateColumn is set to 2 for the layout that results.
    what.columns.removeIf([](const WorkbookColumn& column) { return column.field == QLatin1String("rstr"); });
    what.columns.insert(1, {QStringLiteral("worked"), QStringLiteral("Call Hunter")});
    what.dateColumn = 2;
    return what;
}
