#include "TheirWords.h"

#include <QCoreApplication>

namespace {
struct Text {
    Q_DECLARE_TR_FUNCTIONS(TheirWords)
};

// What could break a line or turn the text around: C0 and C1 controls, DEL, the line and
// paragraph separators and the marks and overrides of the text's direction.
bool breaksTheLine(QChar c)
{
    const char16_t u = c.unicode();
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        break;
    }
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}
} // namespace

QString EngineText(const QString& engine, const QString& words)
{
    //: %1 is the engine (the database engine, the print service), %2 its own English words.
    return Text::tr("%1 reports: %2").arg(engine, words);
}

QString SystemText(const QString& words)
{
    //: %1 is the operating system's own words, in the system's language.
    return Text::tr("The operating system reports: %1").arg(words);
}

QString PlainWords(const QString& words, qsizetype limit)
{
    QString plain;
    plain.reserve(std::min(words.size(), limit));
    bool blank = true; // no blank at the start
    for (const QChar c : words) {
        const bool space = c.isSpace() || breaksTheLine(c);
        if (space) {
            if (!blank)
                plain += QLatin1Char(' ');
            blank = true;
            continue;
        }
        if (plain.size() >= limit) {
            plain += QStringLiteral("...");
            return plain;
        }
        plain += c;
        blank = false;
    }
    while (plain.endsWith(QLatin1Char(' ')))
        plain.chop(1);
    return plain;
}
