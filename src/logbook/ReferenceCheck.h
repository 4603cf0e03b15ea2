#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class Database;
class RecordSet;

// "comune [provincia]"; a column without a value adds nothing.
QString AbbeyLocationText(const QVariant& comune, const QVariant& provincia);

struct AbbeyLookup {
    enum class Status { Failed, NotFound, Found };
    Status status = Status::Failed;
    QString name;
    QString location;
    QString error; // Failed: why, in the user's language with the engine's words after ours
};
AbbeyLookup LookupAbbey(Database& references, const QString& reference);
// The statement of that lookup, one bound parameter: the reference.
QString AbbeyLookupStatement();

// The first logged QSO of a reference (lowest id), hunter and listener rows alike.
struct LoggedReference {
    enum class Status { Failed, NotLogged, Logged };
    Status status = Status::Failed;
    QDateTime firstDate;
    QString qslr;
    QString credito;
    QString error; // Failed: why
};
LoggedReference LookupLoggedReference(Database& logs, const QString& reference);
QString LoggedReferenceStatement();

// The cue file name in the Voice folder that tells the operator what the log holds; empty
// when none fits (a failed lookup, an empty or unknown flag).
QString CueFor(const LoggedReference& logged);
// Plays the cue of that name from the Voice folder (its name matched without regard to case);
// nothing when the name is empty or the folder is missing.
void PlayCue(const QString& fileName);

// What the window does for one reference check, decided without the window.
struct ReferenceCheckPlan {
    enum class Action {
        Nothing,          // empty box
        RefuseLength,     // texts 9 and 10, empty and lock, focus back in the box
        LookupFailed,     // a lookup failed: say so and why, lock, focus back in the box
        AskNotFound,      // lock and empty; texts 6 and 8, Yes unlocks
        AskLogged,        // cue, then text 14 with the date and text 8; Yes fills and unlocks
        Accept,           // cue (if any), fill and unlock
    };
    Action action = Action::Nothing;
    QString cue;         // file name in the Voice folder, or empty
    QString question;    // the whole text of the question asked, if one is
    QString name;
    QString location;
};
// `editing`: a logged QSO is being edited, so the log is not looked at and no cue plays.
ReferenceCheckPlan PlanReferenceCheck(Database& references, Database& logs, const QString& reference,
                                      bool editing);

// error: the refresh stopped (a full disk, a lock, a read-only or damaged log) and nothing of it
// was kept.
struct RefreshResult {
    qint64 updated = 0;
    qint64 failed = 0;
    QString error;
};
// Rewrites `nome` and `indirizzo` of every row of `log` (its current view and order) from
// the reference table, in one transaction, reading each reference once. A row whose
// reference is not found stays as it is; a row the log refuses is counted in failed. A lookup
// that fails stops the refresh, since its rows cannot be told from rows whose reference is
// missing. `step` runs once per row.
RefreshResult RefreshAbbeyNames(RecordSet& log, Database& references, Database& logs,
                                const std::function<void()>& step = {});
