#pragma once

#include "Database.h"
#include "DatabaseConnections.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The text of a schema file the program ships (zoldb.sql, abbeys.sql).
inline QString schema(const char* name)
{
    QFile file(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A new database at `path` made from a shipped schema and keyed as the program opens it; an
// older file there is replaced and a missing folder made.
inline bool makeDatabase(const QString& path, const char* schemaFile)
{
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    Database db;
    return db.open(path, DatabasePassword()) && db.executeScript(schema(schemaFile));
}

// Both databases of the program folder made anew from the shipped schema, and the program's two
// connections opened on them.
inline bool freshProgramDatabases()
{
    LogsConnection().close();
    ReferencesConnection().close();
    return makeDatabase(LogsDatabasePath(), "zoldb.sql") && makeDatabase(ReferencesDatabasePath(), "abbeys.sql")
        && OpenConnections().ok();
}
