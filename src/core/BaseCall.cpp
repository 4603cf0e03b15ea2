#include "BaseCall.h"

#include <QStringList>

namespace {

// The first piece of at least four characters, or nothing when the text does not split.
QString firstLongPiece(const QString& text, QChar separator)
{
    if (!text.contains(separator))
        return {};
    const QStringList pieces = text.split(separator);
    for (const QString& piece : pieces) {
        if (piece.size() >= 4)
            return piece;
    }
    return {};
}

} // namespace

QString BaseCall(const QString& text)
{
    QString result;
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char('-')}) {
        result = firstLongPiece(text, separator);
        if (!result.isEmpty())
            break;
    }
    if (result.isEmpty())
        result = text.trimmed();
    result.replace(QChar(0x00D8), QLatin1Char('0'));
    return result;
}
