#pragma once

#include "ClassAB.h"

#include <QString>
#include <QStringList>

class Database;

// The work of the activation chooser, callable without its window. Every reader opens a
// connection found closed again before it reads.

struct ChooserList {
    QStringList values; // in the order read, which is the lists' sorted order
    QString error;      // the database's words when the list could not be read
    bool ok() const { return error.isEmpty(); }
};

// The expeditioner calls that hold an activation log.
ChooserList ReadActivationCalls(Database& logs);
// The references logged under `call`.
ChooserList ReadActivationReferences(Database& logs, const QString& call);

struct ActivationAbbey {
    enum class Status { Found, NotFound, Failed };
    Status status = Status::Failed;
    QString nome;
    QString localita;
    QString comune;
    QString error; // for Failed
};

// The reference's row of tabellaabbazie; a column without a value gives an empty text.
ActivationAbbey ReadActivationAbbey(Database& references, const QString& reference);

// A withdrawn reference: its name holds "DELETED" in any case.
bool IsWithdrawnAbbey(const QString& nome);

struct ActivatedTest {
    bool activated = false;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Whether any expeditioner call has logged QSOs from the reference.
ActivatedTest IsAlreadyActivated(Database& logs, const QString& reference);

// The activation of `call` from a reference found in the reference table.
ClassAB ActivationFromAbbey(const QString& call, const QString& reference, const ActivationAbbey& abbey);
// The activation of `call` from a reference the table lacks, described by the user.
ClassAB ActivationWithoutAbbey(const QString& call, const QString& reference, const QString& abbeyName,
                               const QString& town);

struct ReferenceLog {
    qint64 qsos = 0;
    QStringList calls; // sorted
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// What deleting the reference's log would take away: its QSOs under every call.
ReferenceLog DescribeReferenceLog(Database& logs, const QString& reference);
// The question asked before the delete, naming what goes.
QString DeleteLogQuestion(const QString& reference, const ReferenceLog& log);
// Deletes the reference's QSOs under every call; the database's words on failure, else empty.
QString DeleteReferenceLog(Database& logs, const QString& reference);
