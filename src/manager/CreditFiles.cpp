/*
 * Builds the lines of a checked station's credit file and error file from a results record set,
 * names both files from the station's call, and writes them. lines() does the work for both lists,
 * and CreditFileLines and ErrorFileLines differ only in the ACC flag they keep and in the last
 * column. WriteCheckFile returns a failure as message text rather than as a flag.
 */
#include "CreditFiles.h"

#include "DateTimeText.h"
#include "EntryRoutines.h"
#include "RecordSet.h"
#include "SafeFileName.h"
#include "ShortDate.h"
#include "TextFile.h"

#include <QCoreApplication>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(CreditFiles)
};
} // namespace

namespace {

const QString Tab = QStringLiteral("\t");

// Falls back to the stored text when it does not read as a date-time. The form yyyy-MM-dd has 10
// characters, so a longer stored text is taken to carry a time of day, shown in the locale's
// format without a zone.
QString dateText(const RecordSet::Record& row, const QLocale& locale)
{
    const QString stored = row.text(QStringLiteral("QSO_DATE"));
    const QDateTime when = row.dateTime(QStringLiteral("QSO_DATE"));
    if (!when.isValid())
        return stored;
    QString text = ShortDateText(when.date(), locale);
    // A value with a time of day shows it after the date.
    if (stored.size() > 10)
        text += QLatin1Char(' ') + locale.toString(when.time(), TimeFormatWithoutZone(locale));
    return text;
}

QString columns(const RecordSet::Record& row, const QLocale& locale)
{
    return PadRight(row.text(QStringLiteral("CALL_EXP")), 20) + Tab + PadRight(dateText(row, locale), 15) + Tab
        + PadRight(row.text(QStringLiteral("ZOL")), 6);
}

// Only rows whose ACC equals `acc` exactly go out, so a row with any other flag reaches neither
// file, and an empty set yields the header alone. Credit rows end with ACC padded to 3, error rows
// with CAUSE unpadded.
QStringList lines(RecordSet& results, const QLocale& locale, const QString& acc, bool credit)
{
    QStringList out{PadRight(QStringLiteral("CALL EXP"), 20) + Tab + PadRight(QStringLiteral("QSO_DATE"), 15) + Tab
                    + PadRight(QStringLiteral("ZOL"), 6)};
    if (credit)
        out.first() += Tab + QStringLiteral("ACC");
    for (qint64 i = 0; i < results.recordCount(); ++i) {
        const RecordSet::Record row = results.recordAt(i);
        if (row.text(QStringLiteral("ACC")) != acc)
            continue;
        out << columns(row, locale) + Tab
                + (credit ? PadRight(row.text(QStringLiteral("ACC")), 3) : row.text(QStringLiteral("CAUSE")));
    }
    // Leaves the set at its first record for whoever reads it next.
    results.moveFirst();
    return out;
}

QString safeCall(const QString& call)
{
    // A call that SafeFileName gives nothing for leaves an empty stem, so the name becomes
    // "ERR_.txt" or "ACCR_.txt".
    return SafeFileName(call).value_or(QString());
}

} // namespace

QStringList CreditFileLines(RecordSet& results, const QLocale& locale)
{
    return lines(results, locale, QStringLiteral("Y"), true);
}

QStringList ErrorFileLines(RecordSet& results, const QLocale& locale)
{
    return lines(results, locale, QStringLiteral("N"), false);
}

QString CreditFileName(const QString& call)
{
    return QStringLiteral("ACCR_") + safeCall(call) + QStringLiteral(".txt");
}

QString ErrorFileName(const QString& call)
{
    return QStringLiteral("ERR_") + safeCall(call) + QStringLiteral(".txt");
}

QString WriteCheckFile(const QString& path, const QStringList& lines)
{
    const TextWriteResult written = TextFile::writeLines(path, lines);
    if (written.ok())
        return {};
    // The message joins the path and the writer's error text with a CR.
    return Text::tr("The file %1 was not written:").arg(path) + QLatin1Char('\r') + written.error;
}
