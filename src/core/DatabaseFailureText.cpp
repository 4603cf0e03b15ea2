#include "DatabaseFailureText.h"

#include "OwnText.h"

QString DatabaseFailureText(Database::Failure kind, const QString& detail)
{
    QString plain;
    switch (kind) {
    case Database::Failure::ReadOnly: plain = OwnText("The database is read-only."); break;
    case Database::Failure::Busy: plain = OwnText("The database is locked by another program."); break;
    case Database::Failure::Full: plain = OwnText("The disk is full."); break;
    case Database::Failure::Io: plain = OwnText("The database file could not be read or written."); break;
    case Database::Failure::Corrupt: plain = OwnText("The database file is damaged; restore it from a backup."); break;
    case Database::Failure::NotOpen: plain = OwnText("The database is not open."); break;
    case Database::Failure::None:
    case Database::Failure::Refused:
    case Database::Failure::Other: break;
    }
    if (plain.isEmpty())
        return detail;
    return detail.isEmpty() ? plain : plain + QLatin1Char('\r') + detail;
}

QString StoppedImportText(const LoopTransaction::Stop& stop)
{
    return OwnText("The import was stopped and nothing of it was stored.") + QLatin1Char('\r')
        + DatabaseFailureText(stop.kind, stop.detail);
}

QString DamagedDatabaseText(const QString& findings)
{
    const QString plain = OwnText("The database engine finds the file damaged, so it is not used.");
    return findings.isEmpty() ? plain : plain + QLatin1Char('\r') + findings;
}
