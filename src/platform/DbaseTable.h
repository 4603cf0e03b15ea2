#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A dBASE table read whole into memory. Deleted records are left out; texts are decoded from
// the code page the file declares (a .cpg beside it, else its language-driver byte;
// Windows-1252 when neither names a known page) and trimmed of the blanks that pad dBASE fields.
class DbaseTable {
public:
    // Replaces what an earlier read held. False with error() set when the file is missing or
    // not a dBASE table.
    bool read(const QString& path);

    QString error() const { return m_error; }
    // The file is there but was refused: not a dBASE table, or a header that the file belies.
    bool damaged() const { return m_damaged; }
    QStringList fieldNames() const { return m_fields; }
    // The field of that name without regard to case, or -1.
    int fieldIndex(const QString& name) const;
    int recordCount() const { return int(m_records.size()); }
    // Empty for a null field and for an index out of range.
    QString text(int record, int field) const;

private:
    QStringList m_fields;
    QList<QStringList> m_records;
    QString m_error;
    bool m_damaged = false;
};
