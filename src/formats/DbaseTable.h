#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <optional>
#include <vector>

// A dBASE table read whole into memory. Deleted records are left out; texts are decoded from
// the code page the file declares (a .cpg beside it, else its language-driver byte). When
// neither names a page, or the byte says only "the system's ANSI page" (0x57), content that
// is valid UTF-8 with bytes above 0x7F is UTF-8; any other, or a page not known here, is
// Windows-1252. Texts are trimmed of the blanks that pad dBASE fields.
// The fields are kept as the file's bytes in one buffer and decoded when read, so a large
// table costs about its own size and no text per field until it is asked for.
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
    int recordCount() const { return m_recordCount; }
    // Empty for a null field and for an index out of range.
    QString text(int record, int field) const;
    // The field's bytes as the file holds them, padding kept; empty where text() is.
    QByteArrayView bytes(int record, int field) const;
    // Windows-1252 or UTF-8: bytes below 0x80 read as those ASCII characters.
    bool asciiAsItself() const;

private:
    QStringList m_fields;
    int m_recordCount = 0;
    std::vector<char> m_bytes;      // every field of every record, one after another
    std::vector<qint64> m_ends;     // where each field's bytes end
    std::vector<bool> m_null;
    QByteArray m_page;              // the code page's name; empty for Windows-1252
    mutable std::optional<QStringDecoder> m_decoder;
    QString m_error;
    bool m_damaged = false;
};
