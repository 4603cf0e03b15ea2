#include "ClusterLineBuffer.h"

#include "ClusterText.h"
#include "Windows1252.h"

QString ClusterLineBuffer::cleanLine(QByteArrayView bytes)
{
    const QString text = Windows1252::decode(bytes);
    QString line;
    line.reserve(qMin<qsizetype>(text.size(), MaxLineLength));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F))
            continue;
        line += c;
        if (line.size() == MaxLineLength)
            break;
    }
    return line;
}

QStringList ClusterLineBuffer::take(QByteArrayView bytes)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype lf = bytes.indexOf('\n'); lf >= 0; lf = bytes.indexOf('\n', start)) {
        const QByteArrayView piece = bytes.sliced(start, lf - start);
        if (m_pending.isEmpty()) {
            lines += cleanLine(piece);
        } else {
            m_pending += piece;
            lines += cleanLine(m_pending);
            m_pending.clear();
        }
        start = lf + 1;
    }
    m_pending += bytes.sliced(start);

    if (m_pending.size() >= MaxPendingBytes) {
        lines += cleanLine(m_pending);
        m_pending.clear();
    } else if (!m_pending.isEmpty()) {
        const QString unfinished = pending();
        if (ParseClusterText(unfinished).kind == ClusterLine::Kind::LoginPrompt) {
            lines += unfinished;
            m_pending.clear();
        }
    }
    return lines;
}

QString ClusterLineBuffer::pending() const
{
    return cleanLine(m_pending);
}
