#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

class QFile;

// Every ADIF importer reads through these. Records and fields are found by walking the
// fields with their stated lengths, never by searching the text, so a value that holds
// "<EOR>" or "<CALL:5>..." stays a value. A record text is upper case, so tag names are given
// in upper case.

// Where one field lies in the file's bytes. Lengths count bytes, as ADIF says. 32 bits, so a
// large file's fields take half the room: the readers refuse a file of more than 2 GB, and
// ScanAdif reads no further.
struct AdifFieldSpan {
    qint32 name = 0, nameSize = 0;
    qint32 value = 0, valueSize = 0;
};

// Where one record's fields lie: from the first byte after the previous "<EOR>" (or the
// header) to its own "<EOR>".
struct AdifRecordRange {
    qint32 from = 0, to = 0;
};

// The records of a whole file as ranges of its bytes. The header (what comes before "<EOH>")
// is left out, and so is text that holds no field.
struct AdifScan {
    bool utf8 = false; // values are UTF-8; else Windows-1252
    bool adif = false; // an "<EOH>" or a field was found: else the file is no ADIF at all
    std::vector<AdifRecordRange> records;
    // Per record, whether a value holds a NUL byte; empty when none does. Such a record is
    // refused whole: a NUL stored in a call would cut it short wherever it is shown.
    std::vector<bool> nulRecords;
    qsizetype recordCount() const { return qsizetype(records.size()); }
    bool holdsNul(qsizetype record) const { return !nulRecords.empty() && nulRecords[size_t(record)]; }
};

// A file that is valid UTF-8 and holds bytes above 0x7F (a byte-order mark or not) is UTF-8;
// any other is Windows-1252 (a UTF-16 file is made UTF-8 first, AdifBytesFromFile). In a UTF-8 file a stated length that ends inside a character,
// or leaves text other than blanks before the next tag, may have been counted in characters
// by its writer: the value is then that many characters when that meets the next tag; else
// the stated bytes (ending on a character), and what follows is free text, as in any other
// file. A length above 32767 gives an empty value whose stated bytes are passed over. A last
// record without "<EOR>" is still a record.
AdifScan ScanAdif(QByteArrayView bytes);

// The file's bytes as the scan takes them: a file that begins with a UTF-16 or UTF-32
// byte-order mark (what a text editor's "Unicode" writes) becomes UTF-8; any other stays as it
// is and is given back as it came, without a copy.
QByteArray AdifBytesFromFile(QByteArray bytes);

// The records of a file kept as the file's bytes, each record's fields as byte ranges: a value
// is decoded (and upper-cased) only when it is asked for. What it gives is what ReadAdifBytes
// and AdifFieldView give for the same bytes. Tags are matched without regard to ASCII case.
class AdifRecords {
public:
    AdifRecords() = default;
    explicit AdifRecords(QByteArray bytes);
    // The whole file; nullopt, and the reason in `error`, when it cannot be read.
    static std::optional<AdifRecords> read(const QString& path, QString* error = nullptr);

    qsizetype size() const { return m_scan.recordCount(); }
    bool utf8() const { return m_scan.utf8; }
    // Whether the file held any ADIF at all (a header end or a field).
    bool isAdif() const { return m_scan.adif; }
    // Whether the file holds nothing but blanks and line ends (an empty file is no foreign one).
    bool isBlank() const;
    // Whether one of the record's values holds a NUL byte: such a record is not to be stored.
    bool holdsNul(qsizetype record) const { return m_scan.holdsNul(record); }

    // The first field named `tag` in the record; nullptr when it has none.
    const AdifFieldSpan* find(qsizetype record, QStringView tag) const;
    // The value as the file holds it; empty when missing.
    QByteArrayView bytes(qsizetype record, QStringView tag) const;
    // The value decoded and upper-cased, as ReadAdifField gives it; empty when missing.
    QString value(qsizetype record, QStringView tag) const;
    // The same value as UTF-8: the file's own bytes when they already are that, else made in
    // `buffer`.
    QByteArrayView valueUtf8(qsizetype record, QStringView tag, QByteArray& buffer) const;
    // The shared band rule, as ReadAdifBand.
    QString band(qsizetype record) const;
    // The record's text as ReadAdifBytes makes it.
    QString text(qsizetype record) const;

private:
    QByteArrayView valueBytes(const AdifFieldSpan* field) const;
    // Finds the record's fields, unless they are the ones found last: the importers read
    // record after record, tag after tag.
    void load(qsizetype record) const;

    QByteArray m_bytes;
    AdifScan m_scan;
    mutable qsizetype m_loaded = -1;
    mutable std::vector<AdifFieldSpan> m_fields;
    // Per field: the first eight characters of its name, upper-cased, so a lookup compares
    // one number per field.
    mutable std::vector<quint64> m_nameKeys;
};

struct AdifReadResult {
    QStringList records;
    QString error; // empty when the file was read
    qsizetype refused = 0; // records left out because a value held a NUL byte
    bool adif = false;     // the file held a header end or a field, or nothing but blanks
    bool ok() const { return error.isEmpty(); }
};

// The records of the bytes, in file order, each as a text of its fields, upper-cased, with
// every length stated anew in characters: "<CALL:6>IK2ABC<NAME:5>KÖLN". No header, no record
// without a field, no record whose values hold a NUL byte (counted in `refused` when given).
// A UTF-16 text with its byte-order mark is read as such.
QStringList ReadAdifBytes(QByteArrayView bytes, qsizetype* refused = nullptr, bool* adif = nullptr);

// ReadAdifBytes of the whole file; an error when it cannot be read.
AdifReadResult ReadAdifFile(const QString& path);

// Upper case one character at a time, so the text keeps its length ("ß" stays one character).
void UpperCaseInPlace(QString& text);

// The value of the first field named `tag` in the record, walking the fields by their
// lengths (in characters here): as many characters as the length says, or up to the end of
// the record when it ends sooner. A type indicator after the length is passed over. Empty
// when the tag is missing or the length is no number from 1 to 32767.
QStringView AdifFieldView(QStringView record, QStringView tag);
QString ReadAdifField(const QString& record, const QString& tag);

// BAND without any "M"; when nothing is left, or there is no BAND, the band of FREQ.
QString ReadAdifBand(QStringView record);
