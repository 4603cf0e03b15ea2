/*
 * Looks up a typed abbey reference in the reference database and in the hunter log, and turns the
 * answers into a plan the window carries out. A plan holds an action, an optional question text,
 * the abbey's name and location, and a sound cue. PlanReferenceCheck runs its checks in order
 * (empty, length, reference table, then the log unless editing) and returns at the first one that
 * decides. RefreshAbbeyNames reuses LookupAbbey to rewrite names in the log inside one
 * LoopTransaction. PlayCue plays the file name that CueFor chose.
 */
#include "ReferenceCheck.h"

#include "Database.h"
#include "DatabaseFailureText.h"
#include "DateTimeText.h"
#include "LanguageText.h"
#include "LoopTransaction.h"
#include "ProgramFolder.h"
#include "RecordSet.h"
#include "Sound.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ReferenceCheck)
};
} // namespace

QString AbbeyLocationText(const QVariant& comune, const QVariant& provincia)
{
    // Example: "Roma" and "RM" give "Roma [RM]". The brackets are always added, whatever the
    // values.
    return comune.toString() + " [" + provincia.toString() + "]";
}

QString AbbeyLookupStatement()
{
    return QStringLiteral("SELECT nome, comune, provincia FROM tabellaabbazie WHERE id_zol = ? LIMIT 1");
}

QString LoggedReferenceStatement()
{
    // ORDER BY id with LIMIT 1 picks the row of lowest id, which gives the first date the plan
    // reports.
    return QStringLiteral("SELECT dataqso, qslr, credito FROM tabellaqsohunter WHERE id_zol = ? ORDER BY id LIMIT 1");
}

namespace {

// A closed connection fails the statement too, with its own words: after the award manager's
// rebuild the reference database stays closed until something opens it again.
QString lookupError(Database& db)
{
    return DatabaseFailureText(db.lastFailure(), db.lastError());
}

} // namespace

AbbeyLookup LookupAbbey(Database& references, const QString& reference)
{
    // There are three outcomes. No record set means the statement failed, and the error text comes
    // from the connection. A set with no first row means the reference is unknown. Otherwise the
    // first row's columns are returned.
    const auto rows = references.query(AbbeyLookupStatement(), {reference});
    if (!rows)
        return {AbbeyLookup::Status::Failed, {}, {}, lookupError(references)};
    if (!rows->moveFirst())
        return {AbbeyLookup::Status::NotFound, {}, {}, {}};
    return {AbbeyLookup::Status::Found, rows->text("nome"),
            AbbeyLocationText(rows->value("comune"), rows->value("provincia")), {}};
}

LoggedReference LookupLoggedReference(Database& logs, const QString& reference)
{
    const auto rows = logs.query(LoggedReferenceStatement(), {reference});
    if (!rows)
        return {LoggedReference::Status::Failed, {}, {}, {}, lookupError(logs)};
    if (!rows->moveFirst())
        return {LoggedReference::Status::NotLogged, {}, {}, {}, {}};
    return {LoggedReference::Status::Logged, rows->dateTime("dataqso"), rows->text("qslr"), rows->text("credito"), {}};
}

QString CueFor(const LoggedReference& logged)
{
    // Only a logged reference goes on to the flags. qslr "N" cues whatever credito holds, while
    // qslr "Y" needs credito "Y" or "N". Any other pair, such as "Y" with an empty credito, gives
    // no cue.
    switch (logged.status) {
    case LoggedReference::Status::Failed:
        return {};
    case LoggedReference::Status::NotLogged:
        return QStringLiteral("nuova.wav");
    case LoggedReference::Status::Logged:
        break;
    }
    if (logged.qslr == "N")
        return QStringLiteral("collegata.wav");
    if (logged.qslr == "Y" && logged.credito == "Y")
        return QStringLiteral("accreditata.wav");
    if (logged.qslr == "Y" && logged.credito == "N")
        return QStringLiteral("confermata.wav");
    return {};
}

ReferenceCheckPlan PlanReferenceCheck(Database& references, Database& logs, const QString& reference,
                                      bool editing)
{
    using Action = ReferenceCheckPlan::Action;
    ReferenceCheckPlan plan;
    // An empty box plans Nothing and leaves every other field empty.
    if (reference.isEmpty())
        return plan;
    // The length counts UTF-16 units. "AB1234" passes this step, while "AB123" gets RefuseLength
    // without either database being read.
    if (reference.size() != 6) {
        plan.action = Action::RefuseLength;
        plan.question = LanguageText(9) + "\r" + LanguageText(10);
        return plan;
    }
    const AbbeyLookup abbey = LookupAbbey(references, reference);
    if (abbey.status == AbbeyLookup::Status::Failed) {
        plan.action = Action::LookupFailed;
        plan.question = Text::tr("The reference %1 could not be looked up in the reference database.").arg(reference)
            + QLatin1Char('\r') + abbey.error;
        return plan;
    }
    if (abbey.status == AbbeyLookup::Status::NotFound) {
        plan.action = Action::AskNotFound;
        plan.question = LanguageText(6) + "\r" + LanguageText(8);
        return plan;
    }
    plan.name = abbey.name;
    plan.location = abbey.location;
    plan.action = Action::Accept;
    // When editing, the check stops after the reference table, so the plan is Accept with the name
    // and location but no cue.
    if (editing)
        return plan;
    const LoggedReference logged = LookupLoggedReference(logs, reference);
    // Not "a new one": whether it is logged is not known.
    if (logged.status == LoggedReference::Status::Failed) {
        plan.action = Action::LookupFailed;
        plan.question = Text::tr("The log could not be searched for the reference %1.").arg(reference)
            + QLatin1Char('\r') + logged.error;
        return plan;
    }
    plan.cue = CueFor(logged);
    // A reference that is not logged stays Accept, carrying the cue that CueFor gave for
    // NotLogged.
    if (logged.status == LoggedReference::Status::Logged) {
        plan.action = Action::AskLogged;
        plan.question = LanguageText(14) + " " + GeneralDateTimeText(logged.firstDate, QLocale())
            + "\r" + LanguageText(8);
    }
    return plan;
}

RefreshResult RefreshAbbeyNames(RecordSet& log, Database& references, Database& logs,
                                const std::function<void()>& step)
{
    RefreshResult result;
    if (!log.isOpen() || log.recordCount() == 0)
        return result;
    // Caches each reference's lookup, so many rows of one reference query the table once. Keys are
    // upper-cased, so "ab1234" and "AB1234" share an entry, and a NotFound result is cached too.
    QHash<QString, AbbeyLookup> seen;
    // The transaction begins before the loop. If it cannot begin, nothing is updated and its
    // stopped() reason becomes the error.
    LoopTransaction transaction(logs);
    if (!transaction.isActive()) {
        result.error = DatabaseFailureText(transaction.stopped()->kind, transaction.stopped()->detail);
        return result;
    }
    for (qint64 position = 0; position < log.recordCount(); ++position) {
        if (step)
            step();
        const RecordSet::Record row = log.recordAt(position);
        const QString reference = row.text("id_zol").toUpper();
        auto found = seen.find(reference);
        if (found == seen.end())
            found = seen.insert(reference, LookupAbbey(references, reference));
        // Returns at once without calling commit, and resets updated to 0 so no row is reported as
        // written.
        if (found->status == AbbeyLookup::Status::Failed) {
            result.error = Text::tr("The reference %1 could not be looked up in the reference database.").arg(reference)
                + QLatin1Char('\r') + found->error;
            result.updated = 0;
            return result;
        }
        if (found->status != AbbeyLookup::Status::Found)
            continue;
        // Rows are matched by their id column, so the record set's view and order only decide
        // which rows are visited and in what sequence.
        const auto changed = logs.execute("UPDATE tabellaqsohunter SET nome = ?, indirizzo = ? WHERE id = ?",
                                          {found->name, found->location, row.value("id")});
        // When execute fails, goOnAfterFailure decides between counting the failure and going on,
        // or breaking out to the commit below.
        if (changed)
            ++result.updated;
        else if (transaction.goOnAfterFailure())
            ++result.failed;
        else
            break;
    }
    // A failed commit zeroes updated as well, so the count stands only for rows that were kept.
    if (!transaction.commit()) {
        result.error = DatabaseFailureText(transaction.stopped()->kind, transaction.stopped()->detail);
        result.updated = 0;
    }
    return result;
}

void PlayCue(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    // The Voice folder is resolved on every call, so a folder created while the program runs is
    // found on the next cue.
    const QString voice = ProgramFolder::file(ProgramFolder::Voice);
    if (QFileInfo(voice).isDir())
        Sound::play(ProgramFolder::findCaseInsensitive(voice, fileName));
}
