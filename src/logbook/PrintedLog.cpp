/*
 * Builds and writes the hunter's printed log as a tab-separated text file in DataFiles. filePath
 * and awardListPath turn the operator's call and a typed reference into a file name, and headLines
 * and lines make the text. writeFile joins them: it makes the lines only once a path is known,
 * writes them, then counts the cells that Windows-1252 cannot carry. write is the hunter's case,
 * drawing its lines from a record set.
 */
#include "PrintedLog.h"

#include "BusyGuard.h"
#include "EntryRoutines.h"
#include "ProgramFolder.h"
#include "RecordSet.h"
#include "SafeFileName.h"
#include "TextFile.h"
#include "Windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(PrintedLog)
};
} // namespace

namespace {

const QChar Tab = QLatin1Char('\t');

// A reference is typed by hand; only letters, digits and "_" may reach the file name.
QString referencePart(const QString& reference)
{
    QString part = reference;
    part.replace(QLatin1Char('-'), QLatin1Char('_'));
    for (QChar& c : part) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain)
            c = QLatin1Char('_');
    }
    return part;
}

} // namespace

// A line that carries whole adds nothing and is not split. Otherwise each tab-separated cell is
// judged alone, so a line of three cells with one bad character in one cell adds 1.
qint64 CountUncarriedCells(const QStringList& lines)
{
    qint64 count = 0;
    for (const QString& line : lines) {
        if (Windows1252::carries(line))
            continue;
        for (const QStringView cell : QStringView(line).split(Tab))
            count += Windows1252::carries(cell) ? 0 : 1;
    }
    return count;
}

QString PrintedLog::filePath(const QString& call, const QString& reference)
{
    // SafeFileName gives no value when the call yields no usable name. The empty path then tells
    // callers so, and writeFile checks for it.
    const std::optional<QString> callPart = SafeFileName(call);
    if (!callPart)
        return QString();
    return QDir(ProgramFolder::file(QStringLiteral("DataFiles")))
        .filePath(*callPart + QLatin1Char('_') + referencePart(reference) + QStringLiteral(".txt"));
}

QString PrintedLog::awardListPath(const QString& call, const QString& regionCode)
{
    const std::optional<QString> callPart = SafeFileName(call);
    if (!callPart)
        return QString();
    return QDir(ProgramFolder::file(QStringLiteral("DataFiles")))
        .filePath(*callPart + QStringLiteral("_award-") + referencePart(regionCode) + QStringLiteral(".txt"));
}

// The title line carries the print time after a tab, in the default locale's short format.
QStringList PrintedLog::headLines(const QString& role, const ClassOM& profile, const QDateTime& printedAt)
{
    return {QStringLiteral("Z.O.L.  Brennmoor Award LOG") + Tab + QLocale().toString(printedAt, QLocale::ShortFormat),
            QString(),
            role + QStringLiteral(" : ") + profile.CALL_OM,
            QStringLiteral("Name : ") + profile.NOME_OM + QStringLiteral("  ") + profile.COGNOME_OM,
            QStringLiteral("Address : ") + profile.INDIRIZZO_OM + QStringLiteral(" , ") + profile.CITTA_OM,
            QStringLiteral("Country : ") + profile.NAZIONE_OM,
            QStringLiteral("Email : ") + profile.EMAIL_OM};
}

QStringList PrintedLog::lines(RecordSet& rs, const ClassOM& profile, const QDateTime& printedAt)
{
    QStringList out = headLines(QStringLiteral("Hunter"), profile, printedAt);
    out << QString()
        << QStringLiteral("CALL           ") + Tab + QStringLiteral("Date UTC        ") + Tab + QStringLiteral("Band")
               + Tab + QStringLiteral("Mode ") + Tab + QStringLiteral("Ref ZOL")
        << QString();
    // moveFirst and moveNext both report whether a row is current, so an empty set yields only the
    // heads and the column titles.
    for (bool more = rs.moveFirst(); more; more = rs.moveNext()) {
        // Under the window's busy guard a long log keeps its window painting.
        BusyGuard::stepInnermost();
        const QDateTime date = rs.dateTime(QStringLiteral("dataqso"));
        // An invalid date, such as one from an empty column, prints as an empty cell.
        const QString dateText = date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy HH:mm")) : QString();
        // The widths 15, 16, 4, 5 and 7 are the lengths of the column titles above ("CALL" plus 11
        // spaces is 15), so cells line up under their titles.
        out << PadRight(rs.text(QStringLiteral("callsign")), 15) + Tab + PadRight(dateText, 16) + Tab
                   + PadRight(rs.text(QStringLiteral("banda")), 4) + Tab + PadRight(rs.text(QStringLiteral("modo")), 5)
                   + Tab + PadRight(rs.text(QStringLiteral("id_zol")), 7);
    }
    return out;
}

PrintedLogResult PrintedLog::writeFile(const QString& call, const QString& reference,
                                       const std::function<QStringList()>& lines)
{
    PrintedLogResult result;
    result.path = filePath(call, reference);
    if (result.path.isEmpty()) {
        result.error = Text::tr("The operator's call gives no file name.");
        return result;
    }
    // The lines are made only here, after the path check, so a call without a file name costs no
    // walk of the record set.
    const QStringList written = lines();
    // Only the write's error is kept. The uncarried count is taken from the lines as made, and
    // only when the write succeeded.
    result.error = TextFile::writeLines(result.path, written).error;
    if (result.ok())
        result.uncarried = CountUncarriedCells(written);
    return result;
}

PrintedLogResult PrintedLog::write(RecordSet& rs, const ClassOM& profile, const QString& reference,
                                   const QDateTime& printedAt)
{
    // The lambda captures by reference. writeFile calls it before it returns, so rs, profile and
    // printedAt outlive it.
    return writeFile(profile.CALL_OM, reference, [&] { return lines(rs, profile, printedAt); });
}
