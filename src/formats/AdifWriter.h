#pragma once

#include "Windows1252.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <QStringView>

#include <type_traits>

// The first line of every ADIF file the program writes.
inline const QString AdifHeaderLine =
    QStringLiteral("This file is created from ZOL program by Varrow <adif_ver:4>1.00");

// Appends "<TAG:n>value", n counting the characters as the file will hold them.
void AppendAdifField(QString& line, const QString& tag, const QString& value);

namespace AdifWriterDetail {

// The decimal digits of `number`, for a QString line or the file's bytes alike.
template <typename Text>
inline void appendNumber(Text& out, qsizetype number)
{
    char digits[24];
    int count = 0;
    do {
        digits[count++] = char('0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (count > 0) {
        const char digit = digits[--count];
        if constexpr (std::is_same_v<Text, QString>)
            out += QLatin1Char(digit);
        else
            out += digit;
    }
}

} // namespace AdifWriterDetail

// Appends `tagOpen` ("<CALL:"), the length and ">", then the value in Windows-1252, then
// `suffix` (counted in the length) unless it is 0. A value the code page cannot carry whole
// counts in `uncarried`. Inline: a log's writer calls it for every field of every row.
inline void AppendAdifFieldBytes(QByteArray& out, QByteArrayView tagOpen, QStringView value, qint64& uncarried,
                                 char suffix = 0)
{
    const qsizetype extra = suffix ? 1 : 0;
    out += tagOpen;
    bool ascii = true;
    for (const QChar c : value) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        AdifWriterDetail::appendNumber(out, value.size() + extra);
        out += '>';
        const qsizetype from = out.size();
        out.resize(from + value.size());
        char* to = out.data() + from;
        for (const QChar c : value)
            *to++ = char(c.unicode());
    } else {
        const QByteArray encoded = Windows1252::encode(value);
        if (Windows1252::decode(encoded) != value)
            ++uncarried;
        AdifWriterDetail::appendNumber(out, encoded.size() + extra);
        out += '>';
        out += encoded;
    }
    if (suffix)
        out += suffix;
}

// An ADIF file's bytes as they are made, handed to the file a piece at a time, so a large log
// is never held whole. Nothing replaces the old file until commit().
class AdifFileOutput {
public:
    explicit AdifFileOutput(const QString& path) : m_path(path), m_file(path) {}

    bool open();
    // What is to be written next; pass() hands it on.
    QByteArray& buffer() { return m_buffer; }
    // Hands the buffer on once it holds a piece's worth.
    bool pass() { return m_buffer.size() < PieceSize || flushBuffer(); }
    bool commit();
    QString error() const { return m_error; }

private:
    static constexpr qsizetype PieceSize = 256 * 1024;

    bool flushBuffer();
    void fail(int systemError);

    QString m_path;
    QSaveFile m_file;
    QByteArray m_buffer;
    QString m_error;
};
