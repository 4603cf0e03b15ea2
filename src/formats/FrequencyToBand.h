#pragma once

#include <QString>

// The band in metres ("2" .. "160") of a frequency in MHz read from the start of a text, or an
// empty text when the number lies in no band. Never fails.
QString FrequencyToBand(const QString& frequencyText);

// The number at the start of a text: blanks skipped, a point as the decimal separator whatever
// the locale, the first other character ends it; a text that begins with no number reads as 0.
double LeadingDecimal(const QString& text);
