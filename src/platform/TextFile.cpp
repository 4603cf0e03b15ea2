#include "TextFile.h"

#include "PlatformText.h"
#include "Windows1252.h"

#include <QFile>
#include <QSaveFile>

TextReadResult TextFile::readAll(const QString& path)
{
    TextReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = PlatformText("Cannot read \"%1\": %2").arg(path, file.errorString());
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = PlatformText("Cannot read \"%1\": %2").arg(path, file.errorString());
        return result;
    }
    result.text = Windows1252::decode(bytes);
    return result;
}

TextLinesResult TextFile::readLines(const QString& path)
{
    TextReadResult read = readAll(path);
    TextLinesResult result;
    result.error = read.error;
    if (read.ok())
        result.lines = splitLines(read.text);
    return result;
}

QStringList TextFile::splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

TextWriteResult TextFile::writeLines(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return writeText(path, text);
}

TextWriteResult TextFile::writeText(const QString& path, const QString& text)
{
    TextWriteResult result;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = PlatformText("Cannot write \"%1\": %2").arg(path, file.errorString());
        return result;
    }
    const QByteArray bytes = Windows1252::encode(text);
    // Small texts sit in Qt's buffer until the flush, and a flush that fails there does not
    // stop commit() from replacing the old file with a cut-off one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        result.error = PlatformText("Cannot write \"%1\": %2").arg(path, file.errorString());
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        result.error = PlatformText("Cannot write \"%1\": %2").arg(path, file.errorString());
    return result;
}
