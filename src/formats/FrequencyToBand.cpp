/*
 * Finds the band, in metres, of a frequency written as text. LeadingDecimal turns the start of the
 * text into megahertz, and FrequencyToBand tests that value against a fixed table of inclusive
 * ranges. It returns the name of the first range that holds the value, or an empty string when
 * none does.
 */
#include "FrequencyToBand.h"

namespace {

struct BandRange {
    double low;
    double high;
    const char* band;
};

// Tested in this order; both ends belong to the range.
constexpr BandRange Ranges[] = {
    {144, 148, "2"}, {50, 51, "6"}, {28, 29, "10"}, {24, 25, "12"}, {21, 22, "15"}, {18, 19, "17"},
    {14, 15, "20"},  {10, 11, "30"}, {7, 8, "40"},  {3, 4, "80"},   {1, 2, "160"},
};

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

double LeadingDecimal(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && isBlank(text.at(i)))
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    double value = 0;
    double scale = 0; // 0 while in the whole part, then 0.1, 0.01, ...
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        // Blanks inside the number are passed over too, so "14 074" reads as 14074 and " 7 .1" as
        // 7.1.
        if (isBlank(c))
            continue;
        // Only the first point starts the fraction. A second one, as in "1.2.3", is not a digit,
        // so the number ends at 1.2.
        if (c == QLatin1Char('.') && scale == 0) {
            scale = 0.1;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        const int digit = c.unicode() - '0';
        if (scale == 0) {
            value = value * 10 + digit;
        } else {
            value += digit * scale;
            scale /= 10;
        }
    }
    return negative ? -value : value;
}

QString FrequencyToBand(const QString& frequencyText)
{
    // Example: "14.074 MHz" reads as 14.074, which lies in 14-15, so the result is "20". "148"
    // still gives "2" because both ends count, and "5" gives an empty text.
    const double mhz = LeadingDecimal(frequencyText);
    for (const BandRange& range : Ranges) {
        if (mhz >= range.low && mhz <= range.high)
            return QString::fromLatin1(range.band);
    }
    return QString();
}
