#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The Windows-1252 code page, which Qt 6.4's QStringConverter lacks. Bytes 0x80-0x9F
// follow the code page's table; the rest are Latin-1.
namespace Windows1252 {

// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to
// the control characters of the same number, as Windows itself does, so they survive a
// round trip.
QString decode(QByteArrayView bytes);

// A character without a byte in the code page becomes "?" (one "?" for a surrogate pair).
QByteArray encode(QStringView text);
// Whether every character of the text has its byte in the code page, so encode loses nothing.
bool carries(QStringView text);

} // namespace Windows1252

// Valid UTF-8 holding at least one byte above 0x7F: no overlong forms, no surrogates, nothing
// above U+10FFFF. A Windows-1252 text with accents almost never passes, so the readers of
// files that name no code page take such bytes as UTF-8.
bool IsUtf8WithNonAscii(QByteArrayView bytes);
