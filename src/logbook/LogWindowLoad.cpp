/*
 * Reads a log for its windows. OpenLogWindow passes a windowed query straight to the database.
 * LoggedCalls picks the statement that yields one call column's values and hands it to a cache
 * keyed by statement text. SetCallList puts the resulting list into a combo box's string-list
 * model. The cache lives for the whole run and is shared by every caller of LoggedCalls.
 */
#include "LogWindowLoad.h"

#include "Database.h"
#include "RecordSet.h"

#include <QComboBox>
#include <QHash>
#include <QStringListModel>

std::unique_ptr<RecordSet> OpenLogWindow(Database& logs, const WindowedQuery& query)
{
    return logs.queryWindowed(query);
}

namespace {

// Returns the kept list when the same connection object ran this statement before and its change
// count has not moved since. A count of zero never matches, so such a connection is read every
// time. Otherwise it reads column 0 of every row, sorts the calls with `order` and keeps them.
QStringList distinctCalls(Database& logs, const QString& statement, void (*order)(QStringList& calls))
{
    struct Kept {
        const Database* connection = nullptr;
        quint64 changes = 0;
        QStringList calls;
    };
    // One cache for every connection, keyed by statement text only. The connection pointer stored
    // in each entry tells connections apart, so a second database running the same statement
    // replaces the entry.
    static QHash<QString, Kept> kept;
    const auto found = kept.constFind(statement);
    if (found != kept.constEnd() && found->connection == &logs && found->changes == logs.changeCount()
        && logs.changeCount() != 0)
        return found->calls;
    QStringList calls;
    if (const auto rows = logs.query(statement)) {
        calls.reserve(qsizetype(rows->recordCount()));
        for (qint64 position = 0; position < rows->recordCount(); ++position)
            calls << rows->recordAt(position).text(0);
    } else {
        // A failed query drops any kept list, so the next call reads again. The empty list is
        // returned without calling `order`.
        kept.remove(statement);
        return calls;
    }
    order(calls);
    kept.insert(statement, Kept{&logs, logs.changeCount(), calls});
    return calls;
}

} // namespace

QStringList LoggedCalls(Database& logs, const QString& column, bool withEmpty, void (*order)(QStringList& calls))
{
    // The column name is spliced into the statement unquoted, so only these two names may reach
    // it.
    Q_ASSERT(column == QLatin1String("callsign") || column == QLatin1String("worked"));
    // The per-call table is filtered by field, with no DISTINCT. Example: "worked" without
    // withEmpty gives "SELECT call FROM tabellaqsohunter_calls WHERE field = 'worked' AND call <>
    // ''".
    if (logs.tableExists(QStringLiteral("tabellaqsohunter_calls")))
        return distinctCalls(logs,
                             QStringLiteral("SELECT call FROM tabellaqsohunter_calls WHERE field = '%1'%2")
                                 .arg(column, withEmpty ? QString() : QStringLiteral(" AND call <> ''")),
                             order);
    // "> ''" rather than "<> ''" (the same rows of a text column): a range of the index, past
    // the empty ones most rows hold.
    return distinctCalls(logs,
                         QStringLiteral("SELECT DISTINCT %1 FROM tabellaqsohunter WHERE %1 %2")
                             .arg(column, withEmpty ? QStringLiteral("IS NOT NULL") : QStringLiteral("> ''")),
                         order);
}

// Reuses the box's model when it already is a QStringListModel, otherwise gives the box one
// parented to it. The typed text is read first and put back, since replacing the list can change
// the current text.
void SetCallList(QComboBox* box, const QStringList& calls)
{
    const QString typed = box->currentText();
    auto* model = qobject_cast<QStringListModel*>(box->model());
    if (!model) {
        model = new QStringListModel(box);
        box->setModel(model);
    }
    model->setStringList(calls);
    box->setEditText(typed);
}
