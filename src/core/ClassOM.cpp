#include "ClassOM.h"

std::optional<ClassOM>& OperatorProfile()
{
    static std::optional<ClassOM> profile;
    return profile;
}
