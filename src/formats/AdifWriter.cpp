#include "AdifWriter.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(AdifWriter)
};
} // namespace

namespace {

// Characters as the file holds them: the code page writes one "?" for a surrogate pair.
qsizetype writtenLength(const QString& value)
{
    qsizetype length = value.size();
    for (qsizetype i = 0; i + 1 < value.size(); ++i) {
        if (value[i].isHighSurrogate() && value[i + 1].isLowSurrogate()) {
            --length;
            ++i;
        }
    }
    return length;
}

} // namespace

bool AdifFileOutput::open()
{
    if (m_file.open(QIODevice::WriteOnly))
        return true;
    m_error = Text::tr("Cannot write \"%1\": %2").arg(m_path, m_file.errorString());
    return false;
}

bool AdifFileOutput::commit()
{
    // Small files sit in Qt's buffer until the flush, and a flush that fails there does not
    // stop commit() from replacing the old file with a cut-off one.
    if (!flushBuffer())
        return false;
    errno = 0;
    if (!m_file.flush()) {
        fail(errno);
        return false;
    }
    errno = 0;
    if (!m_file.commit()) {
        fail(errno);
        return false;
    }
    return true;
}

bool AdifFileOutput::flushBuffer()
{
    qsizetype written = 0;
    errno = 0;
    while (written < m_buffer.size()) {
        const qint64 now = m_file.write(m_buffer.constData() + written, m_buffer.size() - written);
        if (now <= 0) {
            fail(errno);
            return false;
        }
        written += qsizetype(now);
    }
    m_buffer.resize(0);
    return true;
}

// Qt reports a short write (a disk that fills up halfway) without an error of its own; the
// system's reason is then in errno.
void AdifFileOutput::fail(int systemError)
{
    const QString reason = m_file.error() != QFileDevice::NoError || systemError == 0
        ? m_file.errorString()
        : QString::fromLocal8Bit(std::strerror(systemError));
    m_error = Text::tr("Cannot write \"%1\": %2").arg(m_path, reason);
    m_file.cancelWriting();
}

void AppendAdifField(QString& line, const QString& tag, const QString& value)
{
    line += QLatin1Char('<');
    line += tag;
    line += QLatin1Char(':');
    AdifWriterDetail::appendNumber(line, writtenLength(value));
    line += QLatin1Char('>');
    line += value;
}
