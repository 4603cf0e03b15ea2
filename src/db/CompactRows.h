#pragma once

#include <QAnyStringView>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

// The cells of a snapshot, row after row, in one byte buffer: text as UTF-8, blobs as they
// are, numbers in 8 bytes, with a type and an end offset per cell. A QVariant or a QString
// is made only when a cell is read, so 100,000 rows take about the bytes they hold.
class CompactRows {
public:
    enum class Kind : std::uint8_t { Null, Integer, Real, Text, Blob };

    qint64 cellCount() const { return qint64(m_kinds.size()); }
    qint64 byteCount() const { return qint64(m_data.size()); }
    void clear();
    void reserve(qint64 cells, qint64 bytes);

    void appendNull();
    void appendInteger(qint64 value);
    void appendReal(double value);
    void appendText(const char* utf8, qsizetype size);
    void appendBlob(const char* data, qsizetype size);
    // A value as SqlValue::normalized gives it; anything else is stored as null.
    void appendValue(const QVariant& value);
    // A cell of another set, as it is there.
    void appendCell(const CompactRows& from, qint64 cell);

    Kind kind(qint64 cell) const { return Kind(m_kinds[size_t(cell)]); }
    QVariant value(qint64 cell) const;
    // "" for null; numbers as QVariant would write them.
    QString text(qint64 cell) const;
    // Whether text(cell) == text, without making a QString while the stored text is ASCII.
    bool textIs(qint64 cell, QAnyStringView text) const;

private:
    const char* bytes(qint64 cell, qsizetype* size) const
    {
        const qint64 begin = cell == 0 ? 0 : m_ends[size_t(cell - 1)];
        *size = qsizetype(m_ends[size_t(cell)] - begin);
        return m_data.data() + begin;
    }
    void push(Kind kind, const void* data, qsizetype size);

    std::vector<std::uint8_t> m_kinds;
    std::vector<qint64> m_ends; // end of each cell in m_data
    std::vector<char> m_data;
};
