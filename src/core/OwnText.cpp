/*
 * Looks up the program's own messages by their English text in a five-column, tab-separated table
 * compiled in as a resource, and returns the column for the language base in force. The table is
 * read and indexed once, on first use, into a static that OwnText and LoadedOwnTexts share.
 * ParseOwnTexts does the reading and works on any bytes given to it.
 */
#include "OwnText.h"

#include "LanguageText.h"

#include <QFile>
#include <QHash>

namespace {

constexpr auto TablePath = ":/texts/own-texts.tsv";
constexpr auto Header = "English\tItalian\tFrench\tSpanish\tGerman";

struct Index {
    OwnTextTable table;
    QHash<QString, qsizetype> byEnglish;
};

const Index& index()
{
    // As a function-local static, its initialisation runs once per process even with several
    // threads calling. A missing resource leaves no rows, so every OwnText answers in English.
    static const Index built = [] {
        Index made;
        QFile file(QString::fromLatin1(TablePath));
        if (!file.open(QIODevice::ReadOnly)) {
            made.table.error = QStringLiteral("The table of the program's own texts is missing.");
            return made;
        }
        made.table = ParseOwnTexts(file.readAll());
        for (qsizetype i = 0; i < made.table.rows.size(); ++i)
            made.byEnglish.insert(made.table.rows.at(i).english, i);
        return made;
    }();
    return built;
}

} // namespace

OwnTextTable ParseOwnTexts(const QByteArray& tsv)
{
    OwnTextTable table;
    QStringList lines = QString::fromUtf8(tsv).split(u'\n');
    // A final newline leaves an empty last piece, dropped here; a trailing \r is chopped so CRLF
    // files read the same.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (lines.isEmpty() || lines.first() != QLatin1String(Header)) {
        table.error = QStringLiteral("The table of the program's own texts does not begin with its header line.");
        return table;
    }
    for (qsizetype n = 1; n < lines.size(); ++n) {
        if (lines.at(n).isEmpty())
            continue;
        const QStringList cells = lines.at(n).split(u'\t');
        OwnTextRow row;
        QString* targets[] = {&row.english, &row.italian, &row.french, &row.spanish, &row.german};
        if (cells.size() != 5) {
            table.error = QStringLiteral("Line %1 of the own-text table has %2 cells instead of 5.")
                              .arg(n + 1)
                              .arg(cells.size());
            return table;
        }
        for (int c = 0; c < 5; ++c) {
            const std::optional<QString> text = UnescapeTextCell(cells.at(c));
            if (!text) {
                table.error = QStringLiteral("Line %1 of the own-text table holds a bad escape.").arg(n + 1);
                return table;
            }
            *targets[c] = *text;
        }
        table.rows.append(row);
    }
    return table;
}

const OwnTextTable& LoadedOwnTexts() { return index().table; }

QString OwnText(const QString& english)
{
    const Index& built = index();
    const auto found = built.byEnglish.constFind(english);
    if (found == built.byEnglish.constEnd())
        return english;
    const OwnTextRow& row = built.table.rows.at(*found);
    const QString* translated = nullptr;
    switch (LanguageBase()) {
    case LanguageBaseItalian: translated = &row.italian; break;
    case LanguageBaseFrench: translated = &row.french; break;
    case LanguageBaseSpanish: translated = &row.spanish; break;
    case LanguageBaseGerman: translated = &row.german; break;
    default: return english;
    }
    return translated->isEmpty() ? english : *translated;
}
