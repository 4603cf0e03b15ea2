/*
 * Each accessor keeps one function-local static, made on its first call, so every caller reads and
 * writes the same value through the reference.
 */
#include "AppState.h"

namespace AppState {

bool& ManagerMode()
{
    static bool value = false;
    return value;
}

QString& CallbookFolder()
{
    static QString value;
    return value;
}

QString& CallbookFile()
{
    static QString value;
    return value;
}

QString& BackupFolder()
{
    static QString value;
    return value;
}

int& UtcOffsetHours()
{
    static int value = 0;
    return value;
}

} // namespace AppState
