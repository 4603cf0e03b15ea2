/*
 * Stores each appended QSO in file order, after fitting every text field to its width.
 */
#include "QsoBuffer.h"

QString QsoBuffer::fitted(const QString& value, int width)
{
    // Only a longer value is dropped: a five-letter mode still fits ModeWidth 5.
    return value.size() > width ? QString() : value;
}

#include <QDateTime>

void QsoBuffer::append(const QString& call, const QString& zol, const QDate& date, const QString& mode,
                       const QString& band, const QString& qslr, const QTime& time)
{
    m_rows.push_back({fitted(call, CallWidth), fitted(zol, ZolWidth), date, fitted(mode, ModeWidth),
                      fitted(band, BandWidth), fitted(qslr, QslrWidth), time});
}
