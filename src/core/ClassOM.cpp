/*
 * Keeps the run's one profile slot; OperatorCall reads its call, else empty text.
 */
#include "ClassOM.h"

std::optional<ClassOM>& OperatorProfile()
{
    static std::optional<ClassOM> profile;
    return profile;
}

QString OperatorCall()
{
    return OperatorProfile() ? OperatorProfile()->CALL_OM : QString();
}
