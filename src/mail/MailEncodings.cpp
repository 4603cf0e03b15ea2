#include "MailEncodings.h"

#include "Windows1252.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr int GroupsPerLine = 19;

// The uuencode value v as a character: 32 + v, with 0 written "`" rather than a blank.
char uuChar(int value)
{
    return value == 0 ? '`' : char(32 + value);
}

bool holdsHighByte(const QByteArray& bytes)
{
    for (const char byte : bytes) {
        if (uchar(byte) > 126)
            return true;
    }
    return false;
}

// The bytes a character takes in the body: one in Windows-1252, one to four in UTF-8 (a
// surrogate pair counts as one character of four).
int bodyBytes(QStringView text, qsizetype at, bool utf8, int& units)
{
    const char16_t c = text[at].unicode();
    units = 1;
    if (!utf8 || c < 0x80)
        return 1;
    if (c < 0x800)
        return 2;
    if (QChar::isHighSurrogate(c) && at + 1 < text.size() && QChar::isLowSurrogate(text[at + 1].unicode())) {
        units = 2;
        return 4;
    }
    return 3;
}

// Cuts one line into pieces of at most 998 bytes as the body carries them, each behind the
// last blank of its stretch, never inside a character.
QStringList cutLongLine(const QString& line, bool utf8)
{
    constexpr int Limit = 998;
    QStringList pieces;
    qsizetype from = 0;
    for (;;) {
        // How far the next piece may run: the characters whose bytes fit.
        qsizetype end = from;
        qsizetype blank = -1;
        int bytes = 0;
        // A piece that starts with "." goes with a second one in front.
        const int limit = from > 0 && line[from] == QLatin1Char('.') ? Limit - 1 : Limit;
        while (end < line.size()) {
            int units = 1;
            const int width = bodyBytes(line, end, utf8, units);
            if (bytes + width > limit)
                break;
            bytes += width;
            if (line[end] == QLatin1Char(' '))
                blank = end;
            end += units;
        }
        if (end == line.size())
            break;
        const qsizetype cut = blank >= from ? blank + 1 : end;
        pieces << line.mid(from, cut - from);
        from = cut;
    }
    pieces << line.mid(from);
    return pieces;
}

} // namespace

QByteArray Base64EncodeBytes(const QByteArray& bytes)
{
    constexpr qsizetype LineLength = 4 * GroupsPerLine;
    const QByteArray flat = bytes.toBase64();
    QByteArray out;
    out.reserve(flat.size() + 2 * (flat.size() / LineLength + 1));
    for (qsizetype at = 0; at < flat.size(); at += LineLength) {
        out.append(QByteArrayView(flat).sliced(at, std::min(LineLength, flat.size() - at)));
        out.append("\r\n", 2);
    }
    if (out.isEmpty())
        out.append("\r\n", 2);
    return out;
}

QString Base64EncodeString(const QString& text)
{
    if (text.isEmpty())
        return QString();
    // Its one use is a login answer, a single command line however long the credential (a
    // line break inside would end the command); logins go as UTF-8, which servers expect.
    return QString::fromLatin1(text.toUtf8().toBase64()) + QStringLiteral("\r\n");
}

QString DecodeBase64String(const QString& text)
{
    // Qt refuses any character outside the alphabet, and "=" anywhere but at the end. A group
    // is read only up to its "=", and each padded text is decoded on its own, so texts joined
    // one after the other decode as one.
    QByteArray bytes;
    QByteArray run;
    for (qsizetype start = 0; start < text.size(); start += 4) {
        const QStringView group = QStringView(text).mid(start, 4);
        const qsizetype padding = group.indexOf(u'=');
        // A character beyond Latin-1 becomes "?", which is outside the alphabet too.
        run += (padding < 0 ? group : group.first(padding)).toLatin1();
        if (padding < 0 && start + 4 < text.size())
            continue;
        const auto decoded = QByteArray::fromBase64Encoding(run, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return QString();
        bytes += decoded.decoded;
        run.clear();
    }
    return Windows1252::decode(bytes);
}

bool FitsWindows1252(QStringView text)
{
    return Windows1252::decode(Windows1252::encode(text)) == text;
}

QString EncodeHeaderText(const QString& text, bool quote)
{
    const QByteArray bytes = Windows1252::encode(text);
    const bool fits = Windows1252::decode(bytes) == text;
    if (fits && !holdsHighByte(bytes)) {
        if (!quote)
            return text;
        QString escaped = text;
        escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
        return QLatin1Char('"') + escaped + QLatin1Char('"');
    }
    QStringList words;
    if (fits) {
        // The label names the code page the bytes are really in: "€" is 0x80 there, not in ISO-8859-1.
        constexpr int PieceLength = 42;
        for (qsizetype at = 0; at < bytes.size(); at += PieceLength) {
            const QByteArray piece = bytes.mid(at, PieceLength);
            words << QStringLiteral("=?windows-1252?B?") + QString::fromLatin1(piece.toBase64()) + QStringLiteral("?=");
        }
    } else {
        // Characters the code page lacks (Greek, CJK, emoji) go as UTF-8, never as "?". Each word
        // holds whole characters, at most 45 bytes, so no word is longer than 72 characters.
        constexpr qsizetype PieceBytes = 45;
        QByteArray piece;
        const auto flush = [&] {
            words << QStringLiteral("=?utf-8?B?") + QString::fromLatin1(piece.toBase64()) + QStringLiteral("?=");
            piece.clear();
        };
        for (qsizetype at = 0; at < text.size();) {
            const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
            const QByteArray character = text.mid(at, length).toUtf8();
            if (piece.size() + character.size() > PieceBytes)
                flush();
            piece += character;
            at += length;
        }
        if (!piece.isEmpty())
            flush();
    }
    return words.join(QStringLiteral("\r\n\t"));
}

QByteArray UUEncodeLine(const QByteArray& bytes)
{
    if (bytes.size() > 63)
        return QByteArray();
    QByteArray line;
    line.reserve(1 + (bytes.size() + 2) / 3 * 4);
    line.append(uuChar(int(bytes.size())));
    const auto* in = reinterpret_cast<const uchar*>(bytes.constData());
    for (qsizetype at = 0; at < bytes.size(); at += 3) {
        const qsizetype left = bytes.size() - at;
        const uint b0 = in[at];
        const uint b1 = left > 1 ? in[at + 1] : 0;
        const uint b2 = left > 2 ? in[at + 2] : 0;
        const uint triple = (b0 << 16) | (b1 << 8) | b2;
        line.append(uuChar((triple >> 18) & 63));
        line.append(uuChar((triple >> 12) & 63));
        if (left == 1) {
            line.append("==");
            break;
        }
        line.append(uuChar((triple >> 6) & 63));
        if (left == 2) {
            line.append('=');
            break;
        }
        line.append(uuChar(triple & 63));
    }
    return line;
}

QString EncodeHeaderParameter(const QString& name, const QString& value)
{
    bool plain = true;
    for (const QChar c : value) {
        const ushort code = c.unicode();
        if (code < 32 || code > 126 || code == '"' || code == '\\') {
            plain = false;
            break;
        }
    }
    if (plain)
        return name + QStringLiteral("=\"") + value + QLatin1Char('"');
    QString encoded = name + QStringLiteral("*=UTF-8''");
    for (const char byte : value.toUtf8()) {
        const uchar code = uchar(byte);
        const bool attributeChar = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')
            || (code >= '0' && code <= '9') || QByteArrayView("!#$&+-.^_`|~").contains(char(code));
        if (attributeChar)
            encoded += QLatin1Char(char(code));
        else
            encoded += QStringLiteral("%%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    }
    return encoded;
}

QString PrepareMessageText(const QString& text)
{
    if (text.isEmpty())
        return QString();
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = unified.split(QLatin1Char('\n'));

    // The body goes as UTF-8 when Windows-1252 cannot hold it: lines are measured in its bytes.
    const bool utf8 = !FitsWindows1252(unified);
    QStringList out;
    out.reserve(lines.size());
    for (QString line : lines) {
        if (line.startsWith(QLatin1Char('.')))
            line.prepend(QLatin1Char('.'));
        const QStringList pieces = cutLongLine(line, utf8);
        out << pieces.first();
        for (qsizetype i = 1; i < pieces.size(); ++i)
            out << (pieces[i].startsWith(QLatin1Char('.')) ? QLatin1Char('.') + pieces[i] : pieces[i]);
    }
    return out.join(QLatin1String("\r\n"));
}

QString CutLinesForUtf8(const QString& prepared)
{
    QStringList out;
    for (const QString& line : prepared.split(QLatin1String("\r\n"))) {
        const QStringList pieces = cutLongLine(line, true);
        out << pieces.first();
        for (qsizetype i = 1; i < pieces.size(); ++i)
            out << (pieces[i].startsWith(QLatin1Char('.')) ? QLatin1Char('.') + pieces[i] : pieces[i]);
    }
    return out.join(QLatin1String("\r\n"));
}

QByteArray DotStuffLine(const QByteArray& line)
{
    return line.startsWith('.') ? QByteArray(".") + line : line;
}

bool HoldsLineBreakOrNul(const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
            return true;
    }
    return false;
}
