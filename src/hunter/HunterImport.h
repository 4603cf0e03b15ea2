#pragma once

#include <QString>
#include <QStringView>

#include <functional>

class Database;

// What an ADIF import took. stored + skipped + failed is the number of records read; error
// is set when the file or the log could not be used, and then nothing was stored.
struct ImportResult {
    qint64 stored = 0, skipped = 0, failed = 0;
    QString error;
    bool ok() const { return error.isEmpty(); }
    qint64 notStored() const { return skipped + failed; }
};

// Imports the QSOs of an ADIF file into tabellaqsohunter in one transaction. A record without a
// call or a valid date and time, or one already in the log (same call, same minute), is
// skipped; a statement that fails is counted in failed and the import goes on. The path is
// opened as given. progress is called once per record with the records done and their total;
// stored, when given, after every QSO stored with the count so far (for the window's QSO count).
ImportResult ImportHunterAdif(Database& logs, const QString& path,
                              const std::function<void(qint64 done, qint64 total)>& progress = {},
                              const std::function<void(qint64 storedSoFar)>& stored = {});

// The message the window shows: language text 15 and the count stored, then how many records
// were not stored when there were any.
QString ImportMessage(const ImportResult& result);

// The statement of the duplicate test: call, first and last second of the QSO's minute.
QString HunterDuplicateStatement();
