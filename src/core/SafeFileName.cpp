#include "SafeFileName.h"

namespace {

bool keeps(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
}

} // namespace

std::optional<QString> SafeFileName(const QString& text)
{
    // A blank at either end would only add a "_" that breaks the call read back from the name.
    QString name = text.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    // Both steps give "_", so one pass over the characters does them together.
    for (QChar& c : name) {
        if (!keeps(c))
            c = QLatin1Char('_');
    }
    return name;
}
