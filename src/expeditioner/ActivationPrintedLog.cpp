/*
 * Writes an activation's QSOs to a plain-text file in the data folder. filePath() names the file
 * from the activation's LOG. lines() builds a fixed header and then one tab-separated, padded line
 * per row of the RecordSet, which it walks from the first row. write() joins the two, writes the
 * lines through TextFile and counts uncarried cells only when the write succeeded.
 */
#include "ActivationPrintedLog.h"

#include "ActivationEntry.h"
#include "EntryRoutines.h"
#include "ProgramFolder.h"
#include "RecordSet.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ActivationPrintedLog)
};
} // namespace

namespace {
const QChar Tab = QLatin1Char('\t');
}

QString ActivationPrintedLog::filePath(const ClassAB& activation)
{
    // An empty LOG gives an empty path, which write() reports as an error rather than writing a
    // file named ".txt".
    if (activation.LOG.isEmpty())
        return QString();
    return QDir(ProgramFolder::file(QString::fromLatin1(ProgramFolder::DataFiles)))
        .filePath(activation.LOG + QStringLiteral(".txt"));
}

QStringList ActivationPrintedLog::lines(RecordSet& rs, const ClassAB& activation, const QDateTime& printedAt,
                                        const QLocale& locale)
{
    QStringList out;
    // The column widths below (15, 16, 4, 5) match these header labels, so the columns line up.
    out << QStringLiteral("Z.O.L.  Brennmoor Award LOG") + Tab + DateTimeWithSecondsText(printedAt, locale)
        << QString()
        << QStringLiteral("Expeditioner : ") + activation.CALL_OM
        << QStringLiteral("Abbey Name : ") + activation.ABBAZIA
        << QStringLiteral("City Name : ") + activation.CITTA
        << QStringLiteral("Location Name : ") + activation.LUOGO
        << QStringLiteral("Abbey Reference : ") + activation.REF
        << QString()
        << QStringLiteral("CALL           ") + Tab + QStringLiteral("Date UTC        ") + Tab + QStringLiteral("Band")
               + Tab + QStringLiteral("Mode ")
        << QString();
    for (bool more = rs.moveFirst(); more; more = rs.moveNext()) {
        const QDateTime date = rs.dateTime(QStringLiteral("dataqso"));
        // "dd-MM-yyyy HH:mm" is exactly 16 characters and fills its column; an invalid date leaves
        // it blank, padded to the same width.
        const QString dateText = date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy HH:mm")) : QString();
        out << PadRight(rs.text(QStringLiteral("callsign")), 15) + Tab + PadRight(dateText, 16) + Tab
                   + PadRight(rs.text(QStringLiteral("banda")), 4) + Tab + PadRight(rs.text(QStringLiteral("modo")), 5);
    }
    return out;
}

PrintedLogResult ActivationPrintedLog::write(RecordSet& rs, const ClassAB& activation, const QDateTime& printedAt,
                                             const QLocale& locale)
{
    PrintedLogResult result;
    result.path = filePath(activation);
    if (result.path.isEmpty()) {
        result.error = Text::tr("The activation gives no file name.");
        return result;
    }
    const QStringList written = lines(rs, activation, printedAt, locale);
    result.error = TextFile::writeLines(result.path, written).error;
    // Counting runs only after a write that succeeded, so a failed result carries just its error.
    if (result.ok())
        result.uncarried = CountUncarriedCells(written);
    return result;
}
