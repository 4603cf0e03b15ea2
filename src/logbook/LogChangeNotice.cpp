/*
 * Holds the one shared notice object, built on the first call to instance().
 */
#include "LogChangeNotice.h"

LogChangeNotice& LogChangeNotice::instance()
{
    static LogChangeNotice notice;
    return notice;
}
