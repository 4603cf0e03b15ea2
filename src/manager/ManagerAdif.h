#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <functional>

class AdifRecords;

// How the award manager reads the logs sent to it.

// The date whose year is the value's characters 1 to 4, its month characters 5 and 6 and its
// day the last two characters; invalid when they give no date.
QDate ManagerQsoDate(QStringView value);

// The call of a CALL or WKD value: without outer blanks, reduced by BaseCall.
QString ManagerCall(QStringView value);

// QSL_RCVD with every "S" read "Y"; "N" when the record has none.
QString ManagerQslReceived(QStringView value);

// Reads the whole file (the path as given) and hands each record after the header to `record`,
// with `step` called once per record. Empty when the file was read, else why not (a file that
// holds no ADIF at all among the reasons). A record with a NUL byte in a value is never handed
// on; `refused` counts them.
QString ForEachManagerAdifRecord(const QString& path,
                                 const std::function<void(const AdifRecords& file, qsizetype record)>& record,
                                 const std::function<void()>& step = {}, qsizetype* refused = nullptr);
