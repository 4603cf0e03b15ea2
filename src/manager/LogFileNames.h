#pragma once

#include "BaseCall.h"

#include <QString>

// What the name of a log file says of its station.
struct LogFileName {
    QString fileName;  // the last part of the path, as given
    QString call;      // upper case, "_" read back as "/", reduced by BaseCall; empty when none
    QString reference; // upper case; empty when none (and for a station's own log)
    QString error;     // why the name was refused, naming the file; empty when it was taken
    bool ok() const { return error.isEmpty(); }
};

// An expeditioner's activation "<call>_<reference>.ADI": the reference is the text before the
// first "." of the name's last ten characters (all ten when they hold none), the call the text
// before "_" and that reference. A name that gives no call or no reference is refused.
LogFileName ActivationLogFileName(const QString& path);

// A station's own log "<call>_<marker>.ADI" (marker "ZOLH" or "ZOLSWL"): the call is the text
// before the last "_<marker>" of the upper-cased name. A name that gives no call is refused.
LogFileName StationLogFileName(const QString& path, const QString& marker);
