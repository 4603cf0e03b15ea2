#include "LanguageText.h"

#include "QtTranslation.h"

#include <QCoreApplication>
#include <QFile>

#include <array>
#include <atomic>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(LanguageText)
};
} // namespace

namespace {

constexpr std::array<int, 5> Bases = {LanguageBaseEnglish, LanguageBaseItalian, LanguageBaseFrench,
                                      LanguageBaseSpanish, LanguageBaseGerman};

constexpr auto TablePath = ":/texts/language-texts.tsv";
constexpr auto Header = "N\tEnglish\tItalian\tFrench\tSpanish\tGerman";

std::atomic<int> currentBase{LanguageBaseEnglish};

int blockOf(int base)
{
    for (int i = 0; i < int(Bases.size()); ++i)
        if (Bases[i] == base)
            return i;
    return -1;
}

} // namespace

std::optional<QString> UnescapeTextCell(const QString& cell)
{
    QString text;
    text.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const QChar c = cell.at(i);
        if (c != u'\\') {
            text.append(c);
            continue;
        }
        if (++i == cell.size())
            return std::nullopt;
        switch (cell.at(i).unicode()) {
        case u'n': text.append(u'\n'); break;
        case u'r': text.append(u'\r'); break;
        case u't': text.append(u'\t'); break;
        case u'\\': text.append(u'\\'); break;
        default: return std::nullopt;
        }
    }
    return text;
}

LanguageTextTable ParseLanguageTexts(const QByteArray& tsv)
{
    LanguageTextTable table;
    QStringList lines = QString::fromUtf8(tsv).split(u'\n');
    // A final line break leaves one empty piece after it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);

    if (lines.isEmpty() || lines.first() != QLatin1String(Header)) {
        table.error = Text::tr("The language table does not begin with its header line.");
        return table;
    }
    if (lines.size() != LanguageTextCount + 1) {
        table.error = Text::tr("The language table has %1 text lines instead of %2.")
                          .arg(lines.size() - 1)
                          .arg(LanguageTextCount);
        return table;
    }

    QStringList texts(Bases.size() * LanguageTextCount);
    for (int offset = 0; offset < LanguageTextCount; ++offset) {
        const QStringList cells = lines.at(offset + 1).split(u'\t');
        const int lineNumber = offset + 2;
        if (cells.size() != int(Bases.size()) + 1) {
            table.error = Text::tr("Line %1 of the language table has %2 cells instead of %3.")
                              .arg(lineNumber)
                              .arg(cells.size())
                              .arg(Bases.size() + 1);
            return table;
        }
        if (cells.first() != QString::number(offset)) {
            table.error = Text::tr("Line %1 of the language table is numbered \"%2\" instead of %3.")
                              .arg(lineNumber)
                              .arg(cells.first())
                              .arg(offset);
            return table;
        }
        for (int block = 0; block < int(Bases.size()); ++block) {
            const std::optional<QString> text = UnescapeTextCell(cells.at(block + 1));
            if (!text) {
                table.error = Text::tr("Line %1 of the language table holds a broken escape.")
                                  .arg(lineNumber);
                return table;
            }
            texts[block * LanguageTextCount + offset] = *text;
        }
    }
    table.texts = texts;
    return table;
}

const LanguageTextTable& LoadedLanguageTexts()
{
    static const LanguageTextTable table = [] {
        QFile file(QString::fromLatin1(TablePath));
        if (!file.open(QIODevice::ReadOnly))
            return LanguageTextTable{{}, Text::tr("The language table is not in the program.")};
        return ParseLanguageTexts(file.readAll());
    }();
    return table;
}

QString LanguageTextIn(int base, int offset)
{
    const int block = blockOf(base);
    const QStringList& texts = LoadedLanguageTexts().texts;
    if (block < 0 || offset < 0 || offset >= LanguageTextCount || texts.isEmpty())
        return {};
    return texts.at(block * LanguageTextCount + offset);
}

QString LanguageText(int offset)
{
    return LanguageTextIn(LanguageBase(), offset);
}

int LanguageBase()
{
    return currentBase.load();
}

void SetLanguageBase(int base)
{
    if (!IsLanguageBase(base))
        return;
    currentBase.store(base);
    FollowLanguageWithQt(base);
}

bool IsLanguageBase(int value)
{
    return blockOf(value) >= 0;
}

int LanguageBaseFromSetting(const QString& storedText)
{
    bool ok = false;
    const int value = storedText.trimmed().toInt(&ok);
    return ok && IsLanguageBase(value) ? value : LanguageBaseEnglish;
}

QList<LanguageName> LanguageNames()
{
    return {
        {QStringLiteral("English"), LanguageBaseEnglish},
        {QStringLiteral("Italiano"), LanguageBaseItalian},
        {QStringLiteral("Français"), LanguageBaseFrench},
        {QStringLiteral("Español"), LanguageBaseSpanish},
        {QStringLiteral("Deutsch"), LanguageBaseGerman},
    };
}

std::optional<int> LanguageBaseForName(const QString& name)
{
    for (const LanguageName& language : LanguageNames())
        if (language.name == name)
            return language.base;
    return std::nullopt;
}

QString LanguageNameForBase(int base)
{
    for (const LanguageName& language : LanguageNames())
        if (language.base == base)
            return language.name;
    return QStringLiteral("English");
}
