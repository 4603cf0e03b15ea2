/*
 * Saves one heard QSO into the listener's log and turns the outcome into a message. SaveSwlQso
 * checks the date and time, refuses a second QSO of a reference unless a row is being edited, and
 * hands the row to WriteLogEntry. SwlSaveFailureText reads the resulting status back as text.
 */
#include "SwlEntry.h"

#include "ComposeDateTime.h"
#include "Database.h"
#include "DateTimeText.h"
#include "LanguageText.h"

#include <QCoreApplication>
#include <QLocale>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(SwlEntry)
};
} // namespace

SwlSaveOutcome SaveSwlQso(Database& logs, const SwlEntryQso& qso, std::optional<qint64> editedId)
{
    SwlSaveOutcome outcome;
    // A time typed as "14.05" becomes "14:05" before it is composed; the date's parts go in as
    // plain numbers.
    const QString time = QString(qso.time).replace(QLatin1Char('.'), QLatin1Char(':'));
    const auto moment = qso.date.isValid()
                            ? ComposeDateTime(QString::number(qso.date.day()), QString::number(qso.date.month()),
                                              QString::number(qso.date.year()), time)
                            : std::nullopt;
    // Both a date-time that does not compose and a blank time end here, with nothing written.
    if (!moment || time.trimmed().isEmpty()) {
        outcome.status = SwlSaveOutcome::Status::InvalidDateTime;
        return outcome;
    }
    // Only the oldest row of the reference (lowest id) is read, and its date is what the refusal
    // shows.
    const auto logged = logs.query(
        QStringLiteral("SELECT dataqso FROM tabellaqsohunter WHERE id_zol = ? ORDER BY id LIMIT 1"),
        {qso.id_zol});
    // A failed query leaves the status at its default, Failed, so the message shows the database's
    // error.
    if (!logged) {
        outcome.error = logs.lastError();
        return outcome;
    }
    // An edit skips this check, so the edited row may take a reference another row already holds.
    if (logged->moveFirst() && !editedId) {
        outcome.status = SwlSaveOutcome::Status::AlreadyLogged;
        outcome.loggedAt = logged->dateTime(0);
        return outcome;
    }

    // Seconds are always written as 00, so a QSO is kept to the minute.
    const LogRowWrite written = WriteLogEntry(logs, qso, moment->toString("yyyy-MM-dd HH:mm:00"), editedId);
    switch (written.status) {
    case LogRowWrite::Status::Inserted:
        outcome.status = SwlSaveOutcome::Status::Inserted;
        break;
    case LogRowWrite::Status::Updated:
        outcome.status = SwlSaveOutcome::Status::Updated;
        break;
    case LogRowWrite::Status::RowGone:
        outcome.status = SwlSaveOutcome::Status::RowGone;
        break;
    case LogRowWrite::Status::Failed:
        outcome.status = SwlSaveOutcome::Status::Failed;
        outcome.error = written.error;
        break;
    }
    return outcome;
}

QString SwlSaveFailureText(const SwlSaveOutcome& outcome)
{
    switch (outcome.status) {
    case SwlSaveOutcome::Status::Inserted:
    case SwlSaveOutcome::Status::Updated:
        return {};
    case SwlSaveOutcome::Status::AlreadyLogged:
        return LanguageText(14) + QLatin1Char(' ') + GeneralDateTimeText(outcome.loggedAt, QLocale());
    case SwlSaveOutcome::Status::InvalidDateTime:
        return InvalidDateTimeText();
    case SwlSaveOutcome::Status::RowGone:
        return EditedRowGoneText();
    case SwlSaveOutcome::Status::Failed:
        break;
    }
    // Only Failed reaches this line; AlreadyLogged shows LanguageText(14) followed by the first
    // QSO's date in the user's locale.
    return Text::tr("The QSO was not saved: %1").arg(outcome.error);
}
