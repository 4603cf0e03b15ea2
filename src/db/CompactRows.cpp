/*
 * Cells sit in three parallel vectors: a kind byte per cell, an end offset per cell, and one byte
 * buffer in which the cells follow each other. Every append records the new end after copying the
 * bytes. A read finds a cell between the previous end and its own and builds a QVariant or QString
 * only then. Cell numbers run across rows, so the caller keeps the column count.
 */
#include "CompactRows.h"

#include <algorithm>
#include <cstring>

namespace {

// Either width of character becomes its code unit for comparison with a stored byte; going through
// uchar keeps bytes of 0x80 and up from sign-extending.
uint unitOf(char unit) { return uchar(unit); }
uint unitOf(QChar unit) { return unit.unicode(); }

} // namespace

void CompactRows::clear()
{
    // Swapped out, so a closed or re-run set gives its memory back.
    std::vector<std::uint8_t>().swap(m_kinds);
    std::vector<qint64>().swap(m_ends);
    std::vector<char>().swap(m_data);
}

void CompactRows::reserve(qint64 cells, qint64 bytes)
{
    // A hint only: appends past it still work, growing the vectors.
    m_kinds.reserve(size_t(cells));
    m_ends.reserve(size_t(cells));
    m_data.reserve(size_t(bytes));
}

void CompactRows::push(Kind kind, const void* data, qsizetype size)
{
    // A null or empty cell adds no bytes but still gets an end equal to the previous one, so its
    // size reads as 0.
    if (size > 0) {
        const char* from = static_cast<const char*>(data);
        m_data.insert(m_data.end(), from, from + size);
    }
    m_kinds.push_back(std::uint8_t(kind));
    m_ends.push_back(qint64(m_data.size()));
}

void CompactRows::appendNull() { push(Kind::Null, nullptr, 0); }
// Numbers are stored as their 8 raw bytes in the machine's order, which value() copies back with
// memcpy.
void CompactRows::appendInteger(qint64 value) { push(Kind::Integer, &value, sizeof value); }
void CompactRows::appendReal(double value) { push(Kind::Real, &value, sizeof value); }
void CompactRows::appendText(const char* utf8, qsizetype size) { push(Kind::Text, utf8, size); }
void CompactRows::appendBlob(const char* data, qsizetype size) { push(Kind::Blob, data, size); }

void CompactRows::appendCell(const CompactRows& from, qint64 cell)
{
    qsizetype size = 0;
    const char* data = from.bytes(cell, &size);
    // The bytes are copied as stored, with no decoding or re-encoding in between.
    push(from.kind(cell), data, size);
}

void CompactRows::appendValue(const QVariant& value)
{
    // Only LongLong, Double, QString and QByteArray are kept; an Int or a bool variant, for
    // instance, is stored as null.
    switch (value.typeId()) {
    case QMetaType::LongLong: appendInteger(value.toLongLong()); break;
    case QMetaType::Double: appendReal(value.toDouble()); break;
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(value.constData());
        // ASCII, as most of a log is, goes in without a UTF-8 copy made first. Read through
        // constData: utf16() copies a literal's text to end it with a NUL.
        const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
        const qsizetype size = text.size();
        // A UTF-16 unit below 0x80 is the same single byte in UTF-8, so such units are narrowed
        // one by one into the grown buffer. One unit at 0x80 or above sends the whole text through
        // toUtf8 instead.
        if (std::all_of(units, units + size, [](char16_t unit) { return unit < 0x80; })) {
            m_data.resize(m_data.size() + size_t(size));
            std::copy(units, units + size, m_data.end() - size);
            m_kinds.push_back(std::uint8_t(Kind::Text));
            m_ends.push_back(qint64(m_data.size()));
            break;
        }
        const QByteArray utf8 = text.toUtf8();
        appendText(utf8.constData(), utf8.size());
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray& data = *static_cast<const QByteArray*>(value.constData());
        appendBlob(data.constData(), data.size());
        break;
    }
    default: appendNull(); break;
    }
}

QVariant CompactRows::value(qint64 cell) const
{
    // A cell out of range gives an invalid QVariant, as a null cell does.
    if (cell < 0 || cell >= cellCount())
        return {};
    qsizetype size = 0;
    const char* data = bytes(cell, &size);
    switch (kind(cell)) {
    case Kind::Integer: {
        qint64 value;
        std::memcpy(&value, data, sizeof value);
        return QVariant(value);
    }
    case Kind::Real: {
        double value;
        std::memcpy(&value, data, sizeof value);
        return QVariant(value);
    }
    case Kind::Text: return QVariant(QString::fromUtf8(data, size));
    case Kind::Blob: return QVariant(QByteArray(data, size));
    case Kind::Null: break;
    }
    return {};
}

QString CompactRows::text(qint64 cell) const
{
    if (cell < 0 || cell >= cellCount())
        return {};
    if (kind(cell) == Kind::Text) {
        qsizetype size = 0;
        const char* data = bytes(cell, &size);
        return QString::fromUtf8(data, size);
    }
    const QVariant other = value(cell);
    // A null cell gives an empty QString; numbers go through QVariant::toString.
    return other.isNull() ? QString() : other.toString();
}

bool CompactRows::textIs(qint64 cell, QAnyStringView text) const
{
    if (cell < 0 || cell >= cellCount())
        return text.isEmpty();
    const Kind stored = kind(cell);
    if (stored == Kind::Text) {
        qsizetype size = 0;
        const char* data = bytes(cell, &size);
        // An ASCII byte is its own character in UTF-8, whatever follows, and so in the given text,
        // whether UTF-16, Latin-1 or UTF-8: while the stored bytes are ASCII they compare unit by
        // unit. Past the first that is not, the texts compare as decoded.
        const int same = text.visit([data, size](auto given) {
            const auto* units = given.data();
            const qsizetype length = given.size();
            for (qsizetype i = 0; i < size; ++i) {
                const uchar byte = uchar(data[i]);
                if (byte >= 0x80)
                    return -1;
                if (i >= length || unitOf(units[i]) != byte)
                    return 0;
            }
            return length == size ? 1 : 0;
        });
        if (same >= 0)
            return same == 1;
    } else if (stored == Kind::Null) {
        return text.isEmpty();
    }
    // Reached for numbers, blobs and text with non-ASCII bytes: both sides are turned into
    // QStrings and compared.
    return this->text(cell) == text.toString();
}
