/*
 * Saves a hunter QSO: the date and time are joined into one moment, the worked call is emptied,
 * and the row is written through WriteLogEntry, whose status becomes a SaveOutcome.
 * SaveFailureText turns an outcome that stored nothing into the text the user sees.
 */
#include "HunterEntry.h"

#include "ComposeDateTime.h"
#include "Database.h"

#include <QCoreApplication>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(HunterEntry)
};
} // namespace

SaveOutcome SaveHunterQso(Database& logs, const HunterQso& qso, std::optional<qint64> editedId)
{
    const auto moment = ComposeDateTime(QString::number(qso.date.day()), QString::number(qso.date.month()),
                                        QString::number(qso.date.year()), qso.time);
    // Either an invalid date or an unusable time ends the save before anything is written.
    if (!qso.date.isValid() || !moment)
        return {SaveOutcome::Status::InvalidDateTime, {}};

    // The hunter log keeps no worked call.
    HunterQso stored = qso;
    stored.worked.clear();
    // Seconds are always written as 00: a moment at 14:32:47 is stored with the time 14:32:00.
    const LogRowWrite written = WriteLogEntry(logs, stored, moment->toString("yyyy-MM-dd HH:mm:00"), editedId);
    switch (written.status) {
    case LogRowWrite::Status::RowGone:
        return {SaveOutcome::Status::RowGone, {}};
    case LogRowWrite::Status::Failed:
        return {SaveOutcome::Status::Failed, written.error};
    // Every other write status counts as stored.
    default:
        return {SaveOutcome::Status::Stored, {}};
    }
}

QString SaveFailureText(const SaveOutcome& outcome)
{
    switch (outcome.status) {
    case SaveOutcome::Status::Stored:
        return {};
    case SaveOutcome::Status::InvalidDateTime:
        return InvalidDateTimeText();
    case SaveOutcome::Status::RowGone:
        return EditedRowGoneText();
    case SaveOutcome::Status::Failed:
        // Failed goes on to the message carrying the database's reason.
        break;
    }
    //: %1 is why, in the database's words.
    return Text::tr("The QSO was not saved: %1").arg(outcome.error);
}
