#pragma once

#include "QsoBuffer.h"

#include <QString>
#include <QStringList>

#include <functional>

class Database;

// The steps of taking an expeditioner's ADIF log into the activation list and the master QSO
// table; the window asks its questions between them.

// The smallest activation the award takes in.
inline constexpr qint64 ActivationMinimumQsos = 50;

struct ExpeditionerRead {
    QsoBuffer buffer;
    QString error; // the file could not be read
    qsizetype refused = 0; // records left out for a NUL byte in a value
    bool ok() const { return error.isEmpty(); }
};

// One row per record with a call and a valid QSO_DATE, all under `reference`; `step` once per
// record text.
ExpeditionerRead ReadExpeditionerAdif(const QString& path, const QString& reference,
                                      const std::function<void()>& step = {});

struct ReferenceLookup {
    enum class Status { Valid, Unknown, Withdrawn, Failed };
    Status status = Status::Failed;
    QString nome, comune;
    QString error; // Failed: the database's words
};

// The reference in tabellaabbazie; a closed connection is opened again first.
ReferenceLookup LookUpActivationReference(Database& references, const QString& reference);

// The calls of an activation: `attivatore` cut at every "*", each piece without outer blanks.
QStringList ActivationCalls(const QString& attivatore);
// Whether `call` is one of those calls (without regard to case, never part of a longer call).
bool ActivationListsCall(const QString& attivatore, const QString& call);

struct ActivationLookup {
    bool exists = false;
    QString attivatore;
    QString error; // the lookup could not run
    bool ok() const { return error.isEmpty(); }
};

ActivationLookup FindActivation(Database& logs, const QString& reference);

// What the import stores once the manager has agreed.
struct ActivationPlan {
    QString reference, call;
    bool exists = false;
    // New row:
    QString nome, comune, resident;
    // Existing row: its expeditioners after this one's call joins them.
    QString attivatore;
    // A workbook's QSO is archived already when the master table holds it on the same
    // calendar day, at any time of day; an ADIF log's only at midnight of its date.
    bool anyTimeOfDay = false;
};

// The existing list with `call` added when it is not one of its calls yet.
QString ActivationListWith(const QString& attivatore, const QString& call);

// What an import of `call`'s log under `reference` stores: an activation that exists takes the
// call into its list, a new one the reference's names and `resident` ("Y" or "N").
ActivationPlan PlanActivation(const QString& reference, const QString& call, const ActivationLookup& activation,
                              const ReferenceLookup& found, const QString& resident, bool anyTimeOfDay);

struct ArchiveResult {
    qint64 archived = 0;
    QString error; // nothing was stored
    bool ok() const { return error.isEmpty(); }
};

// Inserts or updates the activation row, then archives each QSO of the buffer that the master
// table does not hold yet (same hunter, date, expeditioner and reference), all in one
// transaction: a statement that fails rolls everything back. `step` once per QSO.
ArchiveResult StoreActivation(Database& logs, const ActivationPlan& plan, const QsoBuffer& buffer,
                              const std::function<void()>& step = {});
