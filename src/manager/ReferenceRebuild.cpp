/*
 * Reads the award's reference workbook into rows, rewrites tabellaabbazie from them, compacts the
 * database and counts its rows. ReadReferenceWorkbook keeps only the rows whose column A passes
 * IsValidReferenceCode. ReplaceReferences writes them inside a LoopTransaction, which decides
 * whether one refused insert stops the whole replacement.
 */
#include "ReferenceRebuild.h"

#include "Database.h"
#include "LoopTransaction.h"
#include "RecordSet.h"
#include "RegionTable.h"
#include "WorkbookReader.h"

bool IsValidReferenceCode(const QString& code)
{
    if (code.size() < 2)
        return false;
    // The region is compared exactly as given, so it must already be in upper case;
    // ReadReferenceWorkbook upper-cases it first.
    const QString region = code.left(2);
    bool known = false;
    for (const Region& r : RegionTable::regions())
        known = known || r.code == region;
    if (!known)
        return false;
    // The number the text begins with from its fourth character, blanks skipped.
    qint64 number = 0;
    // The third character is never looked at: "LB-0001" and "LBX0001" both read as 1.
    for (qsizetype i = 3; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u' ' || c == u'\t')
            continue;
        if (c < u'0' || c > u'9')
            break;
        // Capped at 1,000,000,000 so that a long run of digits cannot overflow; a capped value
        // still counts as non-zero.
        number = std::min<qint64>(number * 10 + (c.unicode() - u'0'), 1'000'000'000);
    }
    return number != 0;
}

ReferenceSheet ReadReferenceWorkbook(const QString& path, const std::function<void(int row)>& step)
{
    ReferenceSheet sheet;
    WorkbookReader book;
    if (!book.open(path, step)) {
        sheet.error = book.error();
        return sheet;
    }
    sheet.usedRows = book.usedRowCount();
    for (int r = 1; r <= book.lastRow(); ++r) {
        if (step)
            step(r);
        // Not trimmed: a code with a leading blank is no code and is passed over.
        const QString code = book.text(r, 1).toUpper();
        if (!IsValidReferenceCode(code)) {
            if (code.isEmpty())
                break;
            continue;
        }
        // The dash is removed from the stored code only, so "LB-0001" becomes "LB0001". Column 8
        // is not read.
        sheet.rows.push_back({QString(code).remove(QLatin1Char('-')), book.text(r, 2), book.text(r, 3),
                              book.text(r, 4), book.text(r, 5), book.text(r, 6), book.text(r, 7), book.text(r, 9)});
    }
    // Only the cells read count: a formula in column H, which the table does not take, refuses nothing.
    if (const QString refusal = book.unreadRefusal(); !refusal.isEmpty()) {
        // A refusal throws away every row that was read, while usedRows keeps the sheet's count.
        sheet.rows.clear();
        sheet.error = refusal;
    }
    return sheet;
}

ReferenceReplace ReplaceReferences(Database& references, const std::vector<ReferenceRow>& rows,
                                   const std::function<void()>& step)
{
    ReferenceReplace result;
    references.ensureOpen();
    const std::optional<QStringList> columns = references.columnNames(QStringLiteral("tabellaabbazie"));
    // With no column names, as when the table cannot be read, the call stops before any
    // transaction begins.
    if (!columns || columns->isEmpty()) {
        result.error = references.lastError();
        return result;
    }
    LoopTransaction loop(references);
    // Every failure clears stored and refused, so a failed result never reports rows as written.
    // The transaction's own reason is used first when it has stopped.
    const auto stop = [&] {
        result.error = loop.stopped() ? loop.stopped()->detail : references.lastError();
        result.stored = 0;
        result.refused.clear();
        return result;
    };
    if (!loop.isActive())
        return stop();
    // A file of an older layout may lack the VFOA column.
    if (!columns->contains(QStringLiteral("vfoa"), Qt::CaseInsensitive)
        && !references.execute(QStringLiteral("ALTER TABLE tabellaabbazie ADD COLUMN vfoa VARCHAR(50) COLLATE NOCASE")))
        return stop();
    // Emptied and numbered from 1 again.
    if (!references.execute(QStringLiteral("DELETE FROM tabellaabbazie"))
        || !references.execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'tabellaabbazie'")))
        return stop();
    const QString insert = QStringLiteral("INSERT INTO tabellaabbazie (id_zol, nome, secolo, localita, comune, provincia, "
                                          "wais, vfoa) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (const ReferenceRow& row : rows) {
        if (step)
            step();
        if (references.execute(insert, {row.id_zol, row.nome, row.secolo, row.localita, row.comune, row.provincia,
                                        row.wais, row.vfoa})) {
            ++result.stored;
            continue;
        }
        // Taken before goOnAfterFailure is asked, so the message kept is the one the failed insert
        // left.
        const QString why = references.lastError();
        if (!loop.goOnAfterFailure())
            return stop();
        result.refused.push_back(why);
    }
    if (!loop.commit())
        return stop();
    return result;
}

QString CompactReferences(Database& references)
{
    if (!references.ensureOpen())
        return references.lastError();
    if (!references.execute(QStringLiteral("VACUUM")))
        return references.lastError();
    return {};
}

std::optional<qint64> CountReferenceRows(Database& references)
{
    references.ensureOpen();
    const std::unique_ptr<RecordSet> rows = references.query(QStringLiteral("SELECT COUNT(*) FROM tabellaabbazie"));
    // A failed query or an empty result gives nullopt rather than 0.
    if (!rows || !rows->moveFirst())
        return std::nullopt;
    return rows->value(0).toLongLong();
}
