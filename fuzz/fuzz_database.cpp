// A whole database file, as a restore or a reference update brings one: checked against the
// program's layouts as those are, then, where a layout takes it, read by the program's own
// reference and log queries. The input is a plain file (no key): behind the cipher every byte
// is the engine's to read the same way, and a keyed file would refuse nearly every mutation at
// its first page's check.
#include "Database.h"
#include "DatabaseLayout.h"
#include "DatabaseUpkeep.h"
#include "FuzzInput.h"
#include "KeptCalls.h"
#include "LogWindowLoad.h"
#include "RecordSet.h"
#include "ReferenceSearch.h"
#include "UpgradeDatabaseSchema.h"

#include <QFile>

namespace {

void readReferences(Database& db)
{
    CountReferences(db);
    RegionReferences(db, QStringLiteral("LB"));
    SearchReferences(db, ReferenceSearchField::Reference, QStringLiteral("LB0001"));
    SearchReferences(db, ReferenceSearchField::Name, QStringLiteral("abbazia"));
    SearchReferences(db, ReferenceSearchField::Town, QStringLiteral("a"));
}

void readLogs(Database& db)
{
    UpgradeDatabaseSchema(db);
    const auto noOrder = [](QStringList&) {};
    LoggedCalls(db, QStringLiteral("callsign"), true, noOrder);
    LoggedCalls(db, QStringLiteral("worked"), false, noOrder);
    RefillKeptCalls(db);
    for (const char* sql : {"SELECT * FROM tabellauser", "SELECT count(*) FROM tabellaqsohunter",
                            "SELECT * FROM tabellaqsohunter WHERE id_zol = 'LB0001' ORDER BY dataqso",
                            "SELECT * FROM tabellaqsoexp ORDER BY id_zol, mycall, dataqso",
                            "SELECT * FROM tabellaqsototali WHERE call_hun = 'QX1ABC' AND id_zol = 'LB0001'",
                            "SELECT * FROM tabellaattivazioni WHERE id_zol = 'LB0001'"})
        db.query(QString::fromLatin1(sql));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::asFile(data, size, QStringLiteral("outside.mdb"));
    for (const DatabaseLayout layout : {DatabaseLayout::References, DatabaseLayout::Logs}) {
        // Each layout reads a fresh copy: the log's upgrade writes to its file.
        fuzz::asFile(data, size, QStringLiteral("outside.mdb"));
        if (!DatabaseUpkeep::checkOutsideDatabase(path, QString(), layout).isEmpty())
            continue;
        Database db;
        if (!db.open(path, QString()))
            continue;
        if (layout == DatabaseLayout::References)
            readReferences(db);
        else
            readLogs(db);
    }
    QFile::remove(path + QStringLiteral("-journal"));
    return 0;
}
