/*
 * Counts a region's award scores and writes its award list as tab-separated lines. Both walk a
 * RecordSet with moveFirst/moveNext. Both take rows by the same tests: inRegion on id_zol and
 * ofKind on qslr and credito. So a list's lines agree with the count of its kind. Each walk leaves
 * the record set past its last row.
 */
#include "RegionScores.h"

#include "EntryRoutines.h"
#include "RecordSet.h"

#include <QLocale>

namespace {

const QString Tab = QStringLiteral("\t");

} // namespace

qint64 RegionScores::of(Kind kind) const
{
    switch (kind) {
    case Kind::Worked:
        return worked;
    case Kind::NotConfirmed:
        return notConfirmed;
    case Kind::Accredited:
        return accredited;
    case Kind::NotAccredited:
        return notAccredited;
    }
    // Reached only for a value outside the enum; it gives zero.
    return 0;
}

bool RegionScores::inRegion(const QString& code, const QString& idZol)
{
    // The test is case-sensitive and on the first two characters, so only a two-character code can
    // match: "AB" takes "AB1234" but not "ab1234".
    return code == QLatin1String("ALL") || (idZol.size() >= 2 && idZol.left(2) == code);
}

bool RegionScores::ofKind(Kind kind, const QString& qslr, const QString& credito)
{
    switch (kind) {
    case Kind::Worked:
        return true;
    case Kind::NotConfirmed:
        return qslr == QLatin1String("N");
    case Kind::Accredited:
        return credito == QLatin1String("Y");
    case Kind::NotAccredited:
        return credito == QLatin1String("N");
    }
    return false;
}

RegionScores CountRegionScores(RecordSet& rs, const QString& code)
{
    RegionScores scores;
    // One row can add to several counters: always to worked, and to at most one of accredited and
    // notAccredited.
    for (bool more = rs.moveFirst(); more; more = rs.moveNext()) {
        if (!RegionScores::inRegion(code, rs.text(QStringLiteral("id_zol"))))
            continue;
        const QString qslr = rs.text(QStringLiteral("qslr"));
        const QString credito = rs.text(QStringLiteral("credito"));
        ++scores.worked;
        // The bool adds as 0 or 1.
        scores.notConfirmed += RegionScores::ofKind(RegionScores::Kind::NotConfirmed, qslr, credito);
        scores.accredited += RegionScores::ofKind(RegionScores::Kind::Accredited, qslr, credito);
        scores.notAccredited += RegionScores::ofKind(RegionScores::Kind::NotAccredited, qslr, credito);
    }
    return scores;
}

QStringList AwardListLines(RecordSet& rs, const QString& code, RegionScores::Kind kind,
                           const AwardListHeading& heading)
{
    // The count walks rs itself, so it runs before the listing loop below, which starts again at
    // the first row.
    const QString total =
        heading.counterText ? *heading.counterText : QString::number(CountRegionScores(rs, code).of(kind));
    // The titles are padded to the widths PadRight gives the fields below (15 for the call, 16 for
    // the date), so the tabs line up.
    QString titles = QStringLiteral("CALL           ") + Tab + QStringLiteral("Date UTC        ") + Tab + Tab
                     + QStringLiteral("Band") + Tab + QStringLiteral("Mode ") + Tab + QStringLiteral("Ref ZOL");
    if (heading.withQth)
        titles += Tab + Tab + QStringLiteral("Qth");
    QStringList out;
    out << QStringLiteral("Z.O.L.  Brennmoor Award LOG") + Tab
               + QLocale().toString(heading.printedAt, QLocale::ShortFormat)
        << QString()
        << heading.optionCaption + QStringLiteral("   [ ") + heading.regionCaption + QStringLiteral(" ] Tot : ")
               + total
        << QString() << titles << QString();
    for (bool more = rs.moveFirst(); more; more = rs.moveNext()) {
        const QString idZol = rs.text(QStringLiteral("id_zol"));
        if (!RegionScores::inRegion(code, idZol)
            || !RegionScores::ofKind(kind, rs.text(QStringLiteral("qslr")), rs.text(QStringLiteral("credito"))))
            continue;
        const QDateTime date = rs.dateTime(QStringLiteral("dataqso"));
        // An invalid date leaves the date column blank, though still padded to 16.
        const QString dateText = date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy HH:mm")) : QString();
        QString line = PadRight(rs.text(QStringLiteral("callsign")), 15) + Tab + PadRight(dateText, 16) + Tab + Tab
                       + PadRight(rs.text(QStringLiteral("banda")), 4) + Tab
                       + PadRight(rs.text(QStringLiteral("modo")), 5) + Tab + PadRight(idZol, 7);
        if (heading.withQth)
            line += Tab + Tab + rs.text(QStringLiteral("indirizzo"));
        out << line;
    }
    return out;
}
