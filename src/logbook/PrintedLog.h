#pragma once

#include "ClassOM.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class RecordSet;

struct PrintedLogResult {
    QString path;
    QString error;  // empty when the whole file was written
    qint64 uncarried = 0; // cells written with "?" for characters Windows-1252 lacks
    bool ok() const { return error.isEmpty(); }
};

// The cells (the tab-separated pieces of each line) that Windows-1252 cannot carry whole.
qint64 CountUncarriedCells(const QStringList& lines);

// The hunter's printed log: a header with the operator's profile, then one padded line per
// row of the log's current view, in its current order.
class PrintedLog {
public:
    // DataFiles\<call>_<ref>.txt, "/" of the call and "-" of the reference written "_".
    // Empty when the call leaves no file name.
    static QString filePath(const QString& call, const QString& reference);
    // DataFiles\<call>_award-<region>.txt: the award list of a region. The "-" keeps it apart from
    // every printed log's name, whose reference part never holds one.
    static QString awardListPath(const QString& call, const QString& regionCode);

    // Walks `rs` from its first row to past its last.
    static QStringList lines(RecordSet& rs, const ClassOM& profile, const QDateTime& printedAt);

    // Writes the file, replacing one of the same name; the editor is the caller's business.
    static PrintedLogResult write(RecordSet& rs, const ClassOM& profile, const QString& reference,
                                  const QDateTime& printedAt);

    // What the hunter's and the listener's printed logs share. The head: the award's title
    // with the print time, a blank line, then the operator's call after `role` ("Hunter",
    // "SWL"), name, address, country and mail address.
    static QStringList headLines(const QString& role, const ClassOM& profile, const QDateTime& printedAt);
    // Writes the lines that `lines` makes into filePath(call, reference), replacing the file;
    // no lines are made when the call gives no file name.
    static PrintedLogResult writeFile(const QString& call, const QString& reference,
                                      const std::function<QStringList()>& lines);
};
