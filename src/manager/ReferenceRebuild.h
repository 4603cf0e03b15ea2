#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class Database;

// Rebuilding the reference table from the award's reference workbook: column A the code
// ("LB-0001"), B to G name, century, locality, municipality, province and WAIS, I the VFOA.

// Two region letters, in upper case, and a number from the fourth character on that is not 0.
bool IsValidReferenceCode(const QString& code);

struct ReferenceRow {
    QString id_zol, nome, secolo, localita, comune, provincia, wais, vfoa;
};

struct ReferenceSheet {
    std::vector<ReferenceRow> rows; // in sheet order, codes without "-"
    int usedRows = 0;               // rows of the sheet's used range
    QString error;                  // the workbook could not be read
    bool ok() const { return error.isEmpty(); }
};

// Reads every row up to the first whose column A is empty; rows whose code is no reference
// (titles, other regions, number 0, a leading blank) are passed over. `step` with the row
// reached, while the file is read and then once per row.
ReferenceSheet ReadReferenceWorkbook(const QString& path, const std::function<void(int row)>& step = {});

struct ReferenceReplace {
    qint64 stored = 0;
    std::vector<QString> refused; // the database's words for each row it refused
    QString error;                // nothing was changed
    bool ok() const { return error.isEmpty(); }
};

// Replaces every row of tabellaabbazie by `rows`, numbered from 1 in their order, in one
// transaction: on a failure that is not one row's refusal the old rows stay.
ReferenceReplace ReplaceReferences(Database& references, const std::vector<ReferenceRow>& rows,
                                   const std::function<void()>& step = {});

// Compacts the reference database on its open connection, so its key and its name stay and
// nothing that holds the connection is left with a closed one. Empty when done, else why not.
QString CompactReferences(Database& references);

// The rows of tabellaabbazie; nothing when they cannot be read.
std::optional<qint64> CountReferenceRows(Database& references);
