#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class DbaseTable;

// A dBASE log of another logging program written as the hunter's ADIF file: thirteen ADIF
// fields, each taken from the table column the user assigned to it.

// In the order the fields stand in a record line.
enum class DbfField { QsoDate, TimeOn, TimeOff, Call, Mode, Band, RstSent, RstRcvd, QslSent, QslRcvd, Comment, Qth, Name };
constexpr int DbfFieldCount = 13;

struct DbfFieldInfo {
    const char* tag;      // "QSO_DATE"
    const char* listName; // the window's list, also its key in settings section "Fields"
};
const std::array<DbfFieldInfo, DbfFieldCount>& DbfFields();

// Column names, or one record's values, in field order.
using DbfValues = std::array<QString, DbfFieldCount>;

// A dBASE date ("20100309"), an ISO date, or a day-first date ("09/03/2010", "9-3-2010",
// "09.03.2010"), each perhaps followed by a time of day.
std::optional<QDate> DbfDate(const QString& text);
// "hhmm" of a time of day ("12:34", "12:34:56"), of a text of three or four digits read as
// HHMM, or of a date-time; "0000" for a date alone; empty when no time can be read.
QString DbfTime(const QString& text);
// The call before the first "/", else "\", else "-", else "_"; the whole text when that
// leaves nothing; every "Ø" written "0".
QString DbfCall(const QString& text);
// A whole number that names a band in metres ("2" .. "160") is that band; any other number is a
// frequency in MHz, its band from FrequencyToBand; any other text gives its leading number
// ("40M" gives "40", nothing gives "0").
QString DbfBand(const QString& text);
// Every "S" written "Y".
QString DbfQsl(const QString& text);

// The record's line, without its line end; nothing when its date is no date or its reference
// is empty.
std::optional<QString> DbfAdifLine(const DbfValues& values);
// The same appended to `line`; false, with `line` as it was, for a record passed over.
bool AppendDbfAdifLine(QString& line, const DbfValues& values);

// `<folder>/<call>_ZOLH.ADI`, the call made safe for a file name; nothing when no call is left.
std::optional<QString> DbfOutputPath(const QString& folder, const QString& call);

struct DbfConversionResult {
    qint64 written = 0;
    qint64 passedOver = 0;
    QString error; // empty when the whole file was written
    bool ok() const { return error.isEmpty(); }
};

// Writes the file, replacing an older one only once the new one is complete. `step` runs
// before each record.
DbfConversionResult ConvertDbfTable(const DbaseTable& table, const DbfValues& columns, const QString& outputPath,
                                    const std::function<void()>& step = {});
