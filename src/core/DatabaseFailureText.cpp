/*
 * Turns a database failure kind and the engine's words into one message in the user's language.
 * The message is a plain sentence for the kinds it knows, then a carriage return, then the detail.
 * The import-stop text and the damage text put their own sentence in front in the same way.
 */
#include "DatabaseFailureText.h"

#include <QCoreApplication>

namespace {
// This file's texts in the user's language.
struct Text {
    // Gives Text::tr, with DatabaseFailureText as its translation context, to the texts below.
    Q_DECLARE_TR_FUNCTIONS(DatabaseFailureText)
};
} // namespace

QString DatabaseFailureText(Database::Failure kind, const QString& detail)
{
    QString plain;
    switch (kind) {
    case Database::Failure::ReadOnly: plain = Text::tr("The database is read-only."); break;
    case Database::Failure::Busy: plain = Text::tr("The database is locked by another program."); break;
    case Database::Failure::Full: plain = Text::tr("The disk is full."); break;
    case Database::Failure::Io: plain = Text::tr("The database file could not be read or written."); break;
    case Database::Failure::Corrupt: plain = Text::tr("The database file is damaged; restore it from a backup."); break;
    case Database::Failure::NotOpen: plain = Text::tr("The database is not open."); break;
    // None, Refused and Other have no plain sentence, so for them the detail alone is returned,
    // and it is empty when the detail is empty.
    case Database::Failure::None:
    case Database::Failure::Refused:
    case Database::Failure::Other: break;
    }
    if (plain.isEmpty())
        return detail;
    // Busy with the words "database is locked" gives the plain sentence, a carriage return, then
    // those words; an empty detail gives the sentence alone.
    return detail.isEmpty() ? plain : plain + QLatin1Char('\r') + detail;
}

QString StoppedImportText(const LoopTransaction::Stop& stop)
{
    // The stop sentence comes first, then the failure's kind and detail laid out as in
    // DatabaseFailureText.
    return Text::tr("The import was stopped and nothing of it was stored.") + QLatin1Char('\r')
        + DatabaseFailureText(stop.kind, stop.detail);
}

QString DamagedDatabaseText(const QString& findings)
{
    const QString plain = Text::tr("The database engine finds the file damaged, so it is not used.");
    // Empty findings give the plain sentence alone.
    return findings.isEmpty() ? plain : plain + QLatin1Char('\r') + findings;
}
