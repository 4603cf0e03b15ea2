/*
 * Works out the program's folder and builds paths under it. path() prefers a non-empty
 * KESTRELOG_HOME, then the executable's folder once a QCoreApplication exists, then the current
 * folder, and always returns a cleaned absolute path. canonical() and file() build on that path.
 * findCaseInsensitive looks a name up in a folder without regard to case.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgramFolder {

QString path()
{
    const QByteArray override = qgetenv("KESTRELOG_HOME");
    if (!override.isEmpty())
        return QDir::cleanPath(QDir(QString::fromLocal8Bit(override)).absolutePath());
    if (QCoreApplication::instance())
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(QDir::currentPath());
}

QString canonical(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    const QString resolved = QFileInfo(absolute).canonicalFilePath();
    return resolved.isEmpty() ? absolute : resolved;
}

QString canonicalPath()
{
    return canonical(path());
}

QString file(const QString& first, const QString& second)
{
    QString result = path() + QLatin1Char('/') + first;
    if (!second.isEmpty())
        result += QLatin1Char('/') + second;
    return result;
}

QString findCaseInsensitive(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    // An exact spelling wins over any entry that differs only in case.
    if (QFileInfo::exists(exact))
        return exact;
    // Hidden entries are listed as well, so names starting with a dot can still be matched
    // regardless of case.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return exact;
}

} // namespace ProgramFolder
