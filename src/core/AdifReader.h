#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Every ADIF importer reads through these. A record text is upper case, so tag names are
// given in upper case.

struct AdifReadResult {
    QStringList records;
    QString error; // empty when the file was read
    bool ok() const { return error.isEmpty(); }
};

// The whole file in Windows-1252, upper-cased and cut at every "<EOR>", every record text kept in
// file order: the first also holds the header, the last what follows the last "<EOR>".
AdifReadResult ReadAdifFile(const QString& path);

// The record texts of ReadAdifFile; none for an empty, missing or unreadable file.
QStringList ReadAdifRecords(const QString& path);

// The upper-casing and cutting of ReadAdifFile, for text already in memory.
QStringList SplitAdifText(QString text);

// Upper case one character at a time, so the text keeps its length ("ß" stays one character).
void UpperCaseInPlace(QString& text);

// The value of the first "<TAG:" in the record: as many characters as the decimal number
// right after the colon says, counted from the first ">" after it, or up to the end of the
// record when it ends sooner. A type indicator after the number is passed over. Empty when
// the tag is missing or the length is no number from 1 to 32767.
QStringView AdifFieldView(QStringView record, QStringView tag);
QString ReadAdifField(const QString& record, const QString& tag);

// BAND without any "M"; when nothing is left, or there is no BAND, the band of FREQ.
QString ReadAdifBand(const QString& record);
