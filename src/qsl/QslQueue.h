#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// The QSL queue: the table qslbuffer, filled from the QSOs whose card is not sent yet, one
// source table at a time, and marked back as sent once their labels are printed.

enum class QueueSource { Hunter, Expeditioner };

struct QueuedQso {
    bool sel = true;
    QString callsign;
    QDateTime qsoDate;
    QString banda; // with its "m"
    QString rst, mode, zol, mng;
    qint64 id = 0;
    QString tipoom; // "HUN" or "EXP"
    QString mycall;
};

struct QueueResult {
    QString error; // empty when it worked
    bool ok() const { return error.isEmpty(); }
};

// Makes qslbuffer when it is missing; a table already there is left as it is.
QueueResult VerificaTabellaQslBuffer(Database& logs);

// The distinct expeditioner calls of tabellaqsoexp; empty when it holds no QSO.
struct CallList {
    QStringList calls;
    QString error;
};
CallList ExpeditionerCalls(Database& logs);

struct QueueBuild {
    QList<QueuedQso> queued; // newest first, every one stored in qslbuffer
    QStringList failures;    // the QSOs that could not be queued, with the reason
    QStringList failureReasons; // the reason alone of each of them, in the same order
    QString error;           // the queue could not be made at all
};
// Empties the queue and fills it, in one transaction, from the source's QSOs with qsls "N".
// A hunter row is labelled with `operatorCall`, an expeditioner row with its own mycall.
QueueBuild CreateQslBuffer(Database& logs, QueueSource source, const QString& operatorCall);

QueueResult SetQueuedSelected(Database& logs, qint64 id, bool selected);

struct SelectedQueue {
    QList<QueuedQso> rows;
    QString error;
};
// The rows to print: SEL true, in queue order.
SelectedQueue ReadSelectedQueue(Database& logs);

struct MarkResult {
    qint64 marked = 0;
    QString error; // nothing is marked when it is set
};
// Sets qsls "Y" on each row's QSO in the table its TIPOOM names, all or none.
MarkResult MarkQueueSent(Database& logs, const QList<QueuedQso>& rows);
