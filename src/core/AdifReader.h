#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Every ADIF importer reads through these. Records and fields are found by walking the
// fields with their stated lengths, never by searching the text, so a value that holds
// "<EOR>" or "<CALL:5>..." stays a value. A record text is upper case, so tag names are given
// in upper case.

// Where one field lies in the file's bytes. Lengths count bytes, as ADIF says.
struct AdifFieldSpan {
    qsizetype name = 0, nameSize = 0;
    qsizetype value = 0, valueSize = 0;
};

// The fields of a whole file, record by record, as ranges of its bytes. The header (what
// comes before "<EOH>") is left out, and so is text that holds no field.
struct AdifScan {
    bool utf8 = false; // values are UTF-8; else Windows-1252
    QList<AdifFieldSpan> fields;
    QList<qsizetype> recordEnds; // record i holds fields[recordEnds[i - 1] .. recordEnds[i])
    qsizetype recordCount() const { return recordEnds.size(); }
};

// A file that is valid UTF-8 and holds bytes above 0x7F (a byte-order mark or not) is UTF-8;
// any other is Windows-1252. In a UTF-8 file a stated length that ends inside a character,
// or leaves text other than blanks before the next tag, was counted in characters by its
// writer: the value is then that many characters, or when that does not fit either, runs to
// the next tag. A last record without "<EOR>" is still a record.
AdifScan ScanAdif(QByteArrayView bytes);

struct AdifReadResult {
    QStringList records;
    QString error; // empty when the file was read
    bool ok() const { return error.isEmpty(); }
};

// The records of the bytes, in file order, each as a text of its fields, upper-cased, with
// every length stated anew in characters: "<CALL:6>IK2ABC<NAME:5>KÖLN". No header, no record
// without a field.
QStringList ReadAdifBytes(QByteArrayView bytes);

// ReadAdifBytes of the whole file; an error when it cannot be read.
AdifReadResult ReadAdifFile(const QString& path);

// The record texts of ReadAdifFile; none for an empty, missing or unreadable file.
QStringList ReadAdifRecords(const QString& path);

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
