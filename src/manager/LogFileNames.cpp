#include "LogFileNames.h"

#include "AdifReader.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(LogFileNames)
};
} // namespace

namespace {

QString upper(QString text)
{
    UpperCaseInPlace(text);
    return text;
}

// The call part of a file name as the station wrote it: every "/" was written "_".
QString callFromNamePart(const QString& part)
{
    QString call = upper(part);
    call.replace(QLatin1Char('_'), QLatin1Char('/'));
    return BaseCall(call.trimmed());
}

QString refusal(const QString& fileName, const QString& what)
{
    return what.arg(fileName);
}

} // namespace

LogFileName ActivationLogFileName(const QString& path)
{
    LogFileName name;
    name.fileName = QFileInfo(path).fileName();
    const QString tail = name.fileName.right(10);
    const qsizetype tailStart = name.fileName.size() - tail.size();
    const qsizetype dot = tail.indexOf(QLatin1Char('.'));
    name.reference = upper(dot >= 0 ? tail.left(dot) : tail).trimmed();
    if (name.reference.isEmpty()) {
        name.error = refusal(name.fileName, Text::tr("The file name %1 gives no reference: an activation log is named "
                                            "<call>_<reference>.ADI."));
        return name;
    }
    if (tailStart >= 2 && name.fileName.at(tailStart - 1) == QLatin1Char('_'))
        name.call = callFromNamePart(name.fileName.left(tailStart - 1));
    if (name.call.isEmpty())
        name.error = refusal(name.fileName, Text::tr("The file name %1 gives no call: an activation log is named "
                                            "<call>_<reference>.ADI."));
    return name;
}

LogFileName StationLogFileName(const QString& path, const QString& marker)
{
    LogFileName name;
    name.fileName = QFileInfo(path).fileName();
    const QString upperName = upper(name.fileName);
    const qsizetype at = upperName.lastIndexOf(QLatin1Char('_') + marker);
    if (at > 0)
        name.call = callFromNamePart(name.fileName.left(at));
    if (name.call.isEmpty())
        name.error = refusal(name.fileName, Text::tr("The file name %1 gives no call: a station's log is named "
                                            "<call>_ZOLH.ADI or <call>_ZOLSWL.ADI."));
    return name;
}
