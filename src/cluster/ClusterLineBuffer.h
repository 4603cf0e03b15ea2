#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Cuts what a node sends into lines, however the reads split it: a line that arrives in two
// reads is joined, a read of many lines gives them all. Lines end at CR, LF, CR LF or CR NUL
// (a run of CRs before LF counts once); other control characters (BEL) are dropped, text is read as Windows-1252 and each line is cut to
// MaxLineLength. A login prompt has no line end, so an unfinished line that holds one is
// given out at once, and only once.
class ClusterLineBuffer {
public:
    static constexpr int MaxLineLength = 512;
    // An unfinished line this long is given out as it stands, so a node that never ends its
    // line cannot make the buffer grow.
    static constexpr int MaxPendingBytes = 4096;

    // The lines that `bytes` completes, in order.
    QStringList take(QByteArrayView bytes);
    // The unfinished line, cleaned as a line would be.
    QString pending() const;
    void clear()
    {
        m_pending.clear();
        m_afterCr = false;
    }

    static QString cleanLine(QByteArrayView bytes);

private:
    QByteArray m_pending;
    bool m_afterCr = false;  // the last line ended at a CR: an LF or NUL right after belongs to it
};
