// A credit file as the hunter log and the listener log import it. Their import reads the file
// and credits the log in one routine, so it runs here over a small log of its own.
#include "CreditImport.h"
#include "Database.h"
#include "FuzzInput.h"
#include "SwlImport.h"
#include "TextFile.h"

#include <QFile>

namespace {

Database* theLog()
{
    static Database* log = [] {
        auto* db = new Database;
        QFile schema(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/zoldb.sql"));
        if (!schema.open(QIODevice::ReadOnly) || !db->open(fuzz::scratchFile(QStringLiteral("log.db")), "k")
            || !db->executeScript(QString::fromUtf8(schema.readAll())))
            abort();
        for (int i = 0; i < 8; ++i) {
            db->execute(QStringLiteral("INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, id_zol, credito) "
                                       "VALUES (?, '2024-01-01 10:00:00', '20', 'SSB', ?, 'N')"),
                        {QStringLiteral("IK%1ABC").arg(i), QStringLiteral("LB000%1").arg(i)});
        }
        return db;
    }();
    return log;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    theLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::asFile(data, size, QStringLiteral("ACCR_IK0ABC.txt"));
    TextFile::readLines(path);
    Database& log = *theLog();
    ImportCreditFile(log, path);
    ImportSwlCreditFile(log, path);
    // Credits taken back, so every input meets the same log.
    log.execute(QStringLiteral("UPDATE tabellaqsohunter SET credito = 'N'"));
    return 0;
}
