#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <vector>

// The QSOs read from one log, in file order. A value longer than its field is not kept: that
// field stays empty and the row stays (a mode such as PSK125 leaves MODE empty).
class QsoBuffer {
public:
    static constexpr int CallWidth = 50, ZolWidth = 10, ModeWidth = 5, BandWidth = 5, QslrWidth = 5;

    struct Row {
        QString CALL, ZOL;
        QDate QSO_DATE;
        QString MODE, BAND, QSLR;
        // The time of day that a workbook's date cell carries; invalid when it carries none.
        QTime QSO_TIME;
    };

    void append(const QString& call, const QString& zol, const QDate& date, const QString& mode,
                const QString& band, const QString& qslr = QString(), const QTime& time = QTime());
    qint64 size() const { return qint64(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    const Row& at(qint64 i) const { return m_rows[size_t(i)]; }
    const std::vector<Row>& rows() const { return m_rows; }
    void reserve(qint64 n) { m_rows.reserve(size_t(n)); }

    // The value as its field keeps it.
    static QString fitted(const QString& value, int width);

private:
    std::vector<Row> m_rows;
};
