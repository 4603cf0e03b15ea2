/*
 * Reads tabellaabbazie through the Database connection: a count, the references of one region by
 * code prefix, and searches by code, name or town. selectReferences builds every row-giving
 * statement from ReferenceColumns, so each set comes in the grid's column order; TrimBlanks and
 * LikeLiteral prepare the typed text.
 */
#include "ReferenceSearch.h"

namespace {

QString selectReferences(const QString& condition = QString())
{
    QString sql = QStringLiteral("SELECT %1 FROM tabellaabbazie").arg(QLatin1String(ReferenceColumns));
    // An empty condition selects every row.
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return sql;
}

} // namespace

std::optional<qint64> CountReferences(Database& references)
{
    const std::unique_ptr<RecordSet> rows = references.query(QStringLiteral("SELECT COUNT(*) FROM tabellaabbazie"));
    if (!rows || !rows->moveFirst())
        return std::nullopt;
    return rows->value(0).toLongLong();
}

std::unique_ptr<RecordSet> RegionReferences(Database& references, const QString& code)
{
    // Example: "A_" becomes the pattern "A\_%", which matches codes beginning with "A_" but not
    // "AB".
    return references.query(selectReferences(QStringLiteral("id_zol LIKE ? ESCAPE '\\'")) + QStringLiteral(" ORDER BY id_zol"),
                            {LikeLiteral(code) + QLatin1Char('%')});
}

std::unique_ptr<RecordSet> SearchReferences(Database& references, ReferenceSearchField by, const QString& text)
{
    const QString wanted = TrimBlanks(text);
    // Whole codes are compared: "AE-001" does not find "AE-0012".
    if (by == ReferenceSearchField::Reference)
        return references.query(selectReferences(QStringLiteral("id_zol = ?")), {wanted});

    // SQLite's LIKE folds the case of ASCII letters alone, and the names are full of accented
    // ones ("VERRÈS" must find "Verrès"), so the set filters itself.
    std::unique_ptr<RecordSet> rows = references.query(selectReferences());
    if (!rows)
        return rows;
    const int column = rows->columnIndex(by == ReferenceSearchField::Name ? QStringLiteral("nome")
                                                                          : QStringLiteral("comune"));
    rows->setFilter([column, wanted](const RecordSet::Record& record) {
        // A row whose column is null never matches; an empty text is contained in every other
        // value, so it keeps all those rows.
        return !record.isNull(column) && record.text(column).contains(wanted, Qt::CaseInsensitive);
    });
    return rows;
}

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Example: "  AE 12 " gives "AE 12"; a text of blanks only gives an empty one.
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString LikeLiteral(const QString& text)
{
    QString pattern;
    pattern.reserve(text.size());
    for (const QChar c : text) {
        // Example: "50%_\" becomes "50\%\_\\".
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}
