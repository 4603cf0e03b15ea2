#include "UpgradeDatabaseSchema.h"

#include "Database.h"
#include "DatabaseConnections.h"

namespace {

struct Step {
    const char* table;
    int olderColumnCount;
    const char* column;
    const char* alteration;
};

// In this order: a failing step keeps the later ones from running.
constexpr Step Steps[] = {
    {"tabellaattivazioni", 7, "Residente",
     "ALTER TABLE tabellaattivazioni ADD COLUMN Residente VARCHAR(5) COLLATE NOCASE"},
    {"tabellaqsohunter", 14, "worked",
     "ALTER TABLE tabellaqsohunter ADD COLUMN worked VARCHAR(20) COLLATE NOCASE"},
};

} // namespace

SchemaUpgradeResult UpgradeDatabaseSchema(Database& logs)
{
    SchemaUpgradeResult result;
    for (const Step& step : Steps) {
        const QString table = QString::fromLatin1(step.table);
        const std::optional<QStringList> columns = logs.columnNames(table);
        if (!columns) {
            result.error = logs.lastError();
            return result;
        }
        if (columns->isEmpty()) {
            result.error = QStringLiteral("The log database has no table %1").arg(table);
            return result;
        }
        if (columns->size() != step.olderColumnCount)
            continue;
        if (!logs.execute(QString::fromLatin1(step.alteration))) {
            result.error = logs.lastError();
            return result;
        }
        result.added << table + QLatin1Char('.') + QString::fromLatin1(step.column);
    }
    return result;
}

SchemaUpgradeResult UpgradeDatabaseSchema()
{
    return UpgradeDatabaseSchema(LogsConnection());
}
