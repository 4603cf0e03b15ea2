/*
 * Builds an activation's file base name and keeps the one current activation in a function-local
 * static.
 */
#include "ClassAB.h"

#include "SafeFileName.h"

QString ActivationLogName(const QString& call, const QString& reference)
{
    QString name = call.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    // When SafeFileName gives no name, the result is empty.
    return SafeFileName(name + QLatin1Char('_') + reference.trimmed()).value_or(QString());
}

std::optional<ClassAB>& CurrentActivation()
{
    static std::optional<ClassAB> activation;
    return activation;
}
