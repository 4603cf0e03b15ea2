#include "TextFile.h"

#include "RegularFile.h"
#include "Windows1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(TextFile)
};
} // namespace

TextReadResult TextFile::readAll(const QString& path)
{
    TextReadResult result;
    QString reason;
    const std::optional<QByteArray> bytes = FormatFiles::readRegularFile(path, LargestTextFile, reason);
    if (!bytes) {
        result.error = Text::tr("Cannot read \"%1\": %2").arg(path, reason);
        return result;
    }
    result.text = Windows1252::decode(*bytes);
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

namespace {

// Qt reports a short write (a disk that fills up halfway) without an error of its own, as
// "Unknown error"; the system's reason is then in errno, or comes with the next write.
QString writeFailure(const QString& path, const QFileDevice& file, int systemError)
{
    const QString reason = file.error() != QFileDevice::NoError || systemError == 0
        ? file.errorString()
        : QString::fromLocal8Bit(std::strerror(systemError));
    return Text::tr("Cannot write \"%1\": %2").arg(path, reason);
}

} // namespace

TextWriteResult TextFile::writeText(const QString& path, const QString& text)
{
    TextWriteResult result;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = Text::tr("Cannot write \"%1\": %2").arg(path, file.errorString());
        return result;
    }
    const QByteArray bytes = Windows1252::encode(text);
    qint64 written = 0;
    errno = 0;
    while (written < bytes.size()) {
        const qint64 now = file.write(bytes.constData() + written, bytes.size() - written);
        if (now <= 0)
            break;
        written += now;
    }
    // Small texts sit in Qt's buffer until the flush, and a flush that fails there does not
    // stop commit() from replacing the old file with a cut-off one.
    if (written != bytes.size() || !file.flush()) {
        result.error = writeFailure(path, file, errno);
        file.cancelWriting();
        return result;
    }
    errno = 0;
    if (!file.commit())
        result.error = writeFailure(path, file, errno);
    return result;
}
