#pragma once

#include "Database.h"
#include "RecordSet.h"

#include <QString>

#include <memory>
#include <optional>

// The reads of the reference list on the reference database's tabellaabbazie. Each gives
// nullptr (or nullopt) when its statement fails; the connection's lastError() says why.

enum class ReferenceSearchField { Reference, Name, Town };

// The columns every reference read gives, in the order the reference grid shows them.
inline constexpr const char* ReferenceColumns = "id_zol, nome, secolo, localita, comune, provincia, wais";

// Every reference, withdrawn ones included.
std::optional<qint64> CountReferences(Database& references);

// The references whose code begins with `code`, in code order; "%" and "_" in it are letters.
std::unique_ptr<RecordSet> RegionReferences(Database& references, const QString& code);

// The references found by typed text, trimmed of blanks first: by reference, the code equal
// to it; by name or town, the abbey's name or its town containing it. Case is ignored, for
// accented letters too, and "%" and "_" are letters. Rows keep the order the table gives.
std::unique_ptr<RecordSet> SearchReferences(Database& references, ReferenceSearchField by,
                                            const QString& text);

// Blanks (spaces only, not tabs) taken off both ends.
QString TrimBlanks(const QString& text);

// `text` as a LIKE pattern that matches it literally, with "\" as the escape character.
QString LikeLiteral(const QString& text);
