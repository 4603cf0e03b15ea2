#pragma once

#include "CompactRows.h"
#include "RecordSetRows.h"

#include <limits>
#include <vector>

// A record set's rows held in memory: a query's result, read at once or in stages, or a table
// filled by appendRecord(). Filter and sort work on the rows held, through a list of the
// visible rows in view order.
class RecordSetSnapshot final : public RecordSetRows {
public:
    // No rows: an in-memory set, or one closed.
    explicit RecordSetSnapshot(RecordSet& set);
    // The rows the statement gave; the set's columns are set already.
    RecordSetSnapshot(RecordSet& set, const QString& sql, const QVariantList& params, CompactRows cells,
                      qint64 rowCount);
    ~RecordSetSnapshot() override;

    // The statement stays open on `cursor` while rows remain, `expectedRows` in all.
    void readInStages(const QString& countSql, qint64 firstRows, sqlite3_stmt* cursor, qint64 expectedRows);
    void setFilter(RecordSet::Predicate filter);
    // Closing: the rows go, the filter and the statement order stay.
    void clear();

    bool isWindowed() const override { return false; }
    QVariant value(qint64 row, int column) const override;
    QString text(qint64 row, int column) const override;
    bool textIs(qint64 row, int column, QAnyStringView text) const override;
    bool isNull(qint64 row, int column) const override;

    qint64 recordCount() const override;
    bool holds(qint64 position) const override { return position < qint64(m_visible.size()); }
    void readUpTo(qint64 rows) const override;
    qint64 rowAt(qint64 position) const override { return m_visible[size_t(position)]; }
    qint64 rowsHeld() const override { return m_rowCount; }
    bool hasRowsToRead() const override { return m_cursor != nullptr; }

    bool hasFilter() const override { return bool(m_filter); }
    void sortChanged() override { rebuildVisible(); }
    void setStatementOrder(const QList<RecordSet::SortKey>& keys) override { m_statementOrder = keys; }
    qint64 bookmarkOf(qint64 row) const override { return row; }
    qint64 positionOfBookmark(qint64 row) override;
    qint64 positionOfKey(const QVariant& key) override;
    bool requery() override;
    bool appendRecord(const QVariantList& values, RecordSet::AppendedRow current) override;

    // A staged snapshot must be whole before the connection changes.
    void settleForChange() override { fetchMore(std::numeric_limits<qint64>::max()); }
    void dropStatements() override;

private:
    using ResolvedKeys = std::vector<std::pair<int, bool>>;
    void rebuildVisible();
    bool lessThan(qint64 a, qint64 b, const ResolvedKeys& keys) const;
    ResolvedKeys resolved(const QList<RecordSet::SortKey>& sort) const;
    // Reads on until the snapshot holds `rows` rows or the statement ends.
    void fetchMore(qint64 rows);
    void finishStages();

    QString m_sql;
    QVariantList m_params;
    CompactRows m_cells; // row after row
    qint64 m_queriedRows = 0; // of m_rowCount, those the statement gave

    RecordSet::Predicate m_filter;
    QList<RecordSet::SortKey> m_statementOrder;
    std::vector<qint64> m_visible; // rows in view order
    std::vector<qint64> m_positionOfRow; // built when a bookmark needs it

    // Read in stages: the set's own statement while rows remain, and the count it will give.
    sqlite3_stmt* m_cursor = nullptr;
    qint64 m_expectedRows = 0;
    bool m_countNoticeDue = false;
    QString m_countSql;
    qint64 m_firstRows = 0;
};
