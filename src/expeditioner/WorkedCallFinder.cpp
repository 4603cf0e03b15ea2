/*
 * Searches every activation log in tabellaqsoexp for the QSOs made with one call, and turns a
 * result into export lines. FindWorkedCall chooses between an exact match, a substring match after
 * a trailing "*", and the blank-call case, and it sorts the newest first. WorkedCallGridColumns
 * maps captions to the selected columns, and WorkedCallExportLines walks the returned RecordSet to
 * make a tab-separated list.
 */
#include "WorkedCallFinder.h"

#include "Database.h"
#include "EntryRoutines.h"
#include "ProgramFolder.h"

#include <QCoreApplication>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(WorkedCallFinder)
};
} // namespace

namespace {

const QString Selected = QStringLiteral(
    "SELECT callsign, id_zol, dataqso, banda, modo, qsls, qslr, id, mycall, rsts, rstr, nome, indirizzo "
    "FROM tabellaqsoexp WHERE ");
// Rows with the same date fall back to id, so their order stays the same from one search to the
// next.
const QString Newest = QStringLiteral(" ORDER BY dataqso DESC, id DESC");

// Backslash is escaped first, so that the backslashes added before "%" and "_" are not doubled;
// "A_B" becomes "A\_B", which matches only a real underscore under ESCAPE '\'.
QString likeEscaped(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return text;
}

// Falls back to a fixed message when the database gives no error text, so a failed search never
// returns an empty error, which ok() would take as success.
QString errorOf(Database& database)
{
    return database.lastError().isEmpty() ? Text::tr("The log database is not open.") : database.lastError();
}

} // namespace

const std::array<CaptionedRecordSetModel::GridColumn, 7> WorkedCallGridColumns = {{
    {"CALL", "callsign", 1800},
    {"ZOL", "id_zol", 1000},
    {"Date UTC ", "dataqso", 2200},
    {"Band", "banda", 700},
    {"Mode", "modo", 800},
    {"Qsl S", "qsls", 700},
    {"Qsl R", "qslr", 700},
}};

WorkedCallResult FindWorkedCall(Database& logs, const QString& text)
{
    WorkedCallResult result;
    if (!logs.ensureOpen()) {
        result.error = errorOf(logs);
        return result;
    }
    // "DL*" becomes the pattern "%DL%"; the bare "*" gives "%%", which matches every non-blank
    // call.
    if (text.endsWith(QLatin1Char('*'))) {
        const QString part = likeEscaped(text.chopped(1));
        result.rows = logs.query(Selected + QStringLiteral("callsign LIKE ? ESCAPE '\\' AND callsign <> ''") + Newest,
                                 {QLatin1Char('%') + part + QLatin1Char('%')});
    } else if (text.isEmpty()) {
        result.rows = logs.query(Selected + QStringLiteral("(callsign = '' OR callsign IS NULL)") + Newest);
    } else {
        result.rows = logs.query(Selected + QStringLiteral("callsign = ?") + Newest, {text});
    }
    if (!result.rows)
        result.error = errorOf(logs);
    return result;
}

QString WorkedCallExportPath()
{
    return ProgramFolder::file(QLatin1String(ProgramFolder::DataFiles), QStringLiteral("QsoExp.txt"));
}

QStringList WorkedCallExportLines(RecordSet& result)
{
    const QString tab(QLatin1Char('\t'));
    QStringList lines;
    lines << QStringList{QStringLiteral("CALL           "), QStringLiteral("Date UTC            "),
                         QStringLiteral("ZOL  "), QStringLiteral("Band"), QStringLiteral("Mode "),
                         QStringLiteral("QslS"), QStringLiteral("QslR")}
                 .join(tab);
    lines << QString(130, QLatin1Char('-'));
    // An empty result returns only the header and the dashed rule.
    for (bool more = result.moveFirst(); more; more = result.moveNext()) {
        const QDateTime date = result.dateTime("dataqso");
        // The widths 15, 20, 4 and 5 are those of the header captions, so the tab-separated
        // columns line up.
        lines << QStringList{PadRight(result.text("callsign"), 15),
                             PadRight(date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy HH:mm")) : QString(), 20),
                             result.text("id_zol"),
                             PadRight(result.text("banda"), 4),
                             PadRight(result.text("modo"), 5),
                             result.text("qsls"),
                             result.text("qslr")}
                     .join(tab);
    }
    return lines;
}
