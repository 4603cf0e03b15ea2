#pragma once

#include <QByteArray>
#include <QString>

// The mail sender's encoders. Texts become bytes through the Windows-1252 code page, one byte
// per character, and header words carry that code page's label; logins go out as UTF-8.

// Base64 in lines of 76 characters, each ended by CR LF (the last one too).
QByteArray Base64EncodeBytes(const QByteArray& bytes);

// A login answer: base64 of a text's UTF-8 bytes on one line however long, ended by CR LF; an
// empty text gives an empty text, so nothing is sent.
QString Base64EncodeString(const QString& text);

// The text (Windows-1252) whose bytes a base64 text encodes, read in groups of four. A character
// outside the alphabet (a blank, a line end) gives an empty text; "=" ends its group and the rest
// of that group is not read, so padded texts joined one after the other decode as one.
QString DecodeBase64String(const QString& text);

// A display name or subject as a header writes it: unchanged (in double quotes when `quote` is
// on, with quotes and backslashes inside escaped) while no byte is above 126, else encoded words
// of 42 characters each, labelled windows-1252, joined by CR LF TAB; a text with a character
// outside that code page goes as UTF-8 words instead, whole characters in each.
QString EncodeHeaderText(const QString& text, bool quote);

// Whether every character of a text has its byte in Windows-1252.
bool FitsWindows1252(QStringView text);

// One uuencoded line, without its line end, for at most 63 bytes; more give an empty text.
QByteArray UUEncodeLine(const QByteArray& bytes);

// A MIME header parameter: name="value" while the value is plain printable ASCII without quotes
// or backslashes, else the RFC 2231 form name*=UTF-8''<percent-encoded UTF-8>.
QString EncodeHeaderParameter(const QString& name, const QString& value);

// A body as it is stored and sent: every line end (CR LF, a lone CR, a lone LF) becomes CR LF,
// a line longer than 998 bytes (as the body goes: Windows-1252, or UTF-8 when that cannot hold
// the text) is cut behind its last blank (or at the last whole character within 998 bytes), and
// every line that starts with "." gets a second one in front.
QString PrepareMessageText(const QString& text);

// A prepared body whose lines are held to 998 bytes as UTF-8 takes them: each longer line cut
// again as PrepareMessageText cuts, never inside a character.
QString CutLinesForUtf8(const QString& prepared);

// A line of the data section as it goes on the wire: a leading "." doubled.
QByteArray DotStuffLine(const QByteArray& line);

// Whether a text holds CR, LF or NUL, which no header value may carry.
bool HoldsLineBreakOrNul(const QString& text);
