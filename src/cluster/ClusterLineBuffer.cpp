/*
 * Splits a node's byte stream into lines. take() scans byte by byte and keeps the unfinished line
 * in m_pending, and whether the last line ended at a CR in m_afterCr, from one call to the next.
 * cleanLine() decodes and filters each finished line. An unfinished line that parses as a login
 * prompt is handed out and dropped from the buffer.
 */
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
        // After decoding, C0 controls other than tab, DEL and the C1 range are skipped; BEL 0x07
        // vanishes, a tab stays.
        if ((u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F))
            continue;
        line += c;
        // Stops at the limit and drops the rest, so a 600-character line keeps its first 512.
        if (line.size() == MaxLineLength)
            break;
    }
    return line;
}

QStringList ClusterLineBuffer::take(QByteArrayView bytes)
{
    QStringList lines;
    for (const char byte : bytes) {
        if (m_afterCr) {
            // CR LF, CR NUL and the CR CR LF of a doubled translation end one line, not two.
            if (byte == '\r')
                continue;
            m_afterCr = false;
            if (byte == '\n' || byte == '\0')
                continue;
        }
        if (byte == '\r' || byte == '\n') {
            lines += cleanLine(m_pending);
            m_pending.clear();
            m_afterCr = byte == '\r';
            continue;
        }
        m_pending += byte;
        // At 4096 bytes the pending text goes out as a line although no end came; m_afterCr is
        // left as it was.
        if (m_pending.size() >= MaxPendingBytes) {
            lines += cleanLine(m_pending);
            m_pending.clear();
        }
    }
    if (!m_pending.isEmpty()) {
        const QString unfinished = pending();
        // Clearing m_pending is what gives a prompt out only once; any other unfinished text stays
        // for the next read.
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
