/*
 * Builds the whole ADIF text in memory and writes it in one call. It returns true only when the
 * file opens and every byte is written.
 */
#include "OtherLoggerAdif.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>

bool WriteOtherLoggerAdif(const QString& path, int records, int first)
{
    QByteArray text = "Exported by another logger <adif_ver:5>3.1.4 <programid:5>OTHER\r\n<eoh>\r\n";
    text.reserve(qsizetype(records) * 270);
    char line[512];
    for (int i = first; i < first + records; ++i) {
        // For i = 1500: the minute is 0, the hour is 25 % 24 = 1, the day is 2 and the call is
        // IS1500. Dates repeat every 40320 records.
        const int minute = i % 60, hour = (i / 60) % 24, day = 1 + (i / 1440) % 28;
        std::snprintf(line, sizeof line,
                      "<call:6>I%c%04d <qso_date:8:d>202304%02d <time_on:6>%02d%02d00 <band:3>20m "
                      "<freq:8>14.20000 <mode:3>SSB <rst_sent:2>59 <rst_rcvd:2>57 <qsl_sent:1>N "
                      "<qsl_rcvd:1>Y <comment:6>LM%04d <qth:21>Sesto al Reghena [PN] "
                      "<name:32>Abbazia di Santa Maria in Sylvis <my_call:6>IK2ABC <eor>\r\n",
                      'A' + i % 26, i % 10000, day, hour, minute, i % 10000);
        text += line;
    }
    QFile out(path);
    // A short write counts as failure, just like a file that does not open.
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
}
