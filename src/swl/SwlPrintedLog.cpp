#include "SwlPrintedLog.h"

#include "BusyGuard.h"
#include "EntryRoutines.h"
#include "OwnText.h"
#include "RecordSet.h"
#include "TextFile.h"

#include <QLocale>

namespace {

const QChar Tab = QLatin1Char('\t');

} // namespace

QStringList SwlPrintedLogLines(const RecordSet& rs, const ClassOM& profile, const QDateTime& printedAt,
                               const std::function<void(qint64 done)>& walked)
{
    const QString rule(125, QLatin1Char('-'));
    QStringList out;
    out << QStringLiteral("Z.O.L.  Brennmoor Award LOG") + Tab + QLocale().toString(printedAt, QLocale::ShortFormat)
        << QString()
        << QStringLiteral("SWL : ") + profile.CALL_OM
        << QStringLiteral("Name : ") + profile.NOME_OM + QStringLiteral("  ") + profile.COGNOME_OM
        << QStringLiteral("Address : ") + profile.INDIRIZZO_OM + QStringLiteral(" , ") + profile.CITTA_OM
        << QStringLiteral("Country : ") + profile.NAZIONE_OM
        << QStringLiteral("Email : ") + profile.EMAIL_OM
        << rule
        << QStringLiteral("CALL Expeditioner        ") + Tab + QStringLiteral("CALL Hunter      ") + Tab
               + QStringLiteral("Date UTC        ") + Tab + QStringLiteral("Band") + Tab + QStringLiteral("Mode ")
               + Tab + QStringLiteral("Ref ZOL")
        << rule;
    const int callsign = rs.columnIndex(QStringLiteral("callsign"));
    const int worked = rs.columnIndex(QStringLiteral("worked"));
    const int dataqso = rs.columnIndex(QStringLiteral("dataqso"));
    const int banda = rs.columnIndex(QStringLiteral("banda"));
    const int modo = rs.columnIndex(QStringLiteral("modo"));
    const int idZol = rs.columnIndex(QStringLiteral("id_zol"));
    const qint64 rows = rs.recordCount();
    for (qint64 position = 0; position < rows; ++position) {
        if (walked)
            walked(position);
        // Under the window's busy guard a long log keeps its window painting.
        BusyGuard::stepInnermost();
        const RecordSet::Record row = rs.recordAt(position);
        const QDateTime date = row.dateTime(dataqso);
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
    PrintedLogResult result;
    result.path = PrintedLog::filePath(profile.CALL_OM, reference);
    if (result.path.isEmpty()) {
        result.error = OwnText("The operator's call gives no file name.");
        return result;
    }
    const QStringList written = SwlPrintedLogLines(rs, profile, printedAt, walked);
    result.error = TextFile::writeLines(result.path, written).error;
    if (result.ok())
        result.uncarried = CountUncarriedCells(written);
    return result;
}

WorkbookExport SwlLogWorkbookExport(const QString& operatorCall)
{
    WorkbookExport what;
    what.sheetName = QStringLiteral("Log QSO ") + operatorCall;
    what.columns = {
        {QStringLiteral("callsign"), QStringLiteral("Call Exp.")},
        {QStringLiteral("worked"), QStringLiteral("Call Hunter")},
        {QStringLiteral("dataqso"), QStringLiteral("Qso date")},
        {QStringLiteral("banda"), QStringLiteral("Band")},
        {QStringLiteral("modo"), QStringLiteral("Mode")},
        {QStringLiteral("rsts"), QStringLiteral("RstS")},
        {QStringLiteral("qsls"), QStringLiteral("QslS")},
        {QStringLiteral("qslr"), QStringLiteral("QslR")},
        {QStringLiteral("id_zol"), QStringLiteral("ZOL Ref.")},
        {QStringLiteral("manager"), QStringLiteral("Manager")},
        {QStringLiteral("credito"), QStringLiteral("Acc.")},
    };
    what.titleRow = 1;
    what.dateColumn = 2;
    what.dateFormat = QStringLiteral("dd-mm-yyyy hh:mm:ss");
    what.logExport = true;
    return what;
}
