#include "TheirWords.h"

#include <QCoreApplication>

namespace {
struct Text {
    Q_DECLARE_TR_FUNCTIONS(TheirWords)
};
} // namespace

QString EngineText(const QString& engine, const QString& words)
{
    //: %1 is the engine (the database engine, the print service), %2 its own English words.
    return Text::tr("%1 reports: %2").arg(engine, words);
}

QString SystemText(const QString& words)
{
    //: %1 is the operating system's own words, in the system's language.
    return Text::tr("The operating system reports: %1").arg(words);
}
