/*
 * Reads and writes the millimetre numbers of the label wizard's boxes and templates, with "." as
 * the decimal point whatever the locale. The parser builds a plain ASCII number string by hand and
 * hands it to strtod. The formatters and the key and paste rules all work on the same texts the
 * parser later reads.
 */
#include "LabelNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

float LeadingNumber(const QString& text, bool* found)
{
    std::string number;
    bool digits = false, point = false, exponent = false, exponentDigits = false;
    qsizetype exponentAt = -1; // where the exponent began, to drop it when no digit follows
    // Blanks are dropped before any test, so "1 2" reads 12; the first character beyond 7 bits
    // ends the number.
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        const char a = c.toLatin1();
        if (c.unicode() > 127)
            break;
        if (a >= '0' && a <= '9') {
            number += a;
            (exponent ? exponentDigits : digits) = true;
        } else if ((a == '+' || a == '-') && (number.empty() || (exponent && exponentAt == qsizetype(number.size()) - 1))) {
            // A sign is kept only in first place or straight after the exponent mark, so "1-2"
            // reads 1 and "1e-2" reads 0.01.
            number += a;
        } else if (a == '.' && !point && !exponent) {
            number += a;
            point = true;
        } else if ((a == 'e' || a == 'E' || a == 'd' || a == 'D') && digits && !exponent) {
            // "d" and "D" mark an exponent too, written as "e" for strtod; a digit must come
            // before it, so "e5" reads 0.
            exponentAt = qsizetype(number.size());
            number += 'e';
            exponent = true;
        } else {
            break;
        }
    }
    // An exponent with no digit after it is cut off, so "2.5e" and "2.5e+" both read 2.5.
    if (exponent && !exponentDigits)
        number.resize(size_t(exponentAt));
    if (found)
        *found = digits;
    if (!digits)
        return 0;
    const double value = std::strtod(number.c_str(), nullptr);
    // A value too large for a double, such as "1e999", gives 0.
    return std::isfinite(value) ? float(value) : 0;
}

QString NormalizedBoxText(const QString& text)
{
    QString withPoints = text;
    withPoints.replace(QLatin1Char(','), QLatin1Char('.'));
    return QString::number(double(LeadingNumber(withPoints)), 'g', 7);
}

QString TemplateNumberText(float value)
{
    char buffer[64];
    // The sign is written apart from the digits so that -0 gets a blank, as 0 does, and -0.5 gives
    // "-0.5 ".
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const QString digits = QString::fromLatin1(buffer, written.ptr - buffer);
    return (std::signbit(value) && value != 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits
        + QLatin1Char(' ');
}

bool NumberBoxTakes(QChar typed)
{
    const char16_t code = typed.unicode();
    // 8 is the character of Backspace.
    return code > 255 || (code >= '0' && code <= '9') || code == '.' || code == ',' || code == 8;
}

std::optional<QString> PastedNumberText(const QString& before, const QString& after)
{
    qsizetype head = 0;
    // The shared head and tail are skipped, and the tail never reaches into the head, so what lies
    // between is what the change put in. With before "24" and after "24 5 ", head is 2, tail is 0,
    // and " 5 " gives "245".
    while (head < before.size() && head < after.size() && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < after.size() - head
           && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    const QString between = after.mid(head, after.size() - head - tail);
    // One character is a typed key, which the key rule has judged already.
    if (between.size() == 1 && NumberBoxTakes(between.at(0)))
        return after;
    const QString put = between.trimmed();
    // Only what a number is written with: a pasted character beyond 8 bits is no typed key
    // of an input method, and the box would read it as no number.
    for (const QChar c : put) {
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u','))
            return std::nullopt;
    }
    return after.left(head) + put + after.right(tail);
}
