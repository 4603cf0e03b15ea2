#pragma once

#include "RecordSet.h"

// Where a RecordSet's rows come from: held in memory (RecordSetSnapshot) or read a page at a
// time from the statement (RecordSetWindow). The set keeps what both share (the columns, the
// current position, the sort keys, the connection, the last error) and asks its rows the rest.
//
// A row number is what a Record names: a row of the snapshot in the statement's order, or a
// position of the window.
class RecordSetRows {
public:
    explicit RecordSetRows(RecordSet& set) : m_set(set) {}
    virtual ~RecordSetRows() = default;
    RecordSetRows(const RecordSetRows&) = delete;
    RecordSetRows& operator=(const RecordSetRows&) = delete;

    const RecordSet& set() const { return m_set; }
    qint64 rowCount() const { return m_rowCount; }

    virtual bool isWindowed() const = 0;
    virtual QVariant value(qint64 row, int column) const = 0;
    virtual QString text(qint64 row, int column) const = 0;
    virtual bool textIs(qint64 row, int column, QAnyStringView text) const = 0;
    virtual bool isNull(qint64 row, int column) const = 0;

    virtual qint64 recordCount() const = 0;
    // Whether the visible row at `position` is read; readUpTo() reads on to `rows` of them.
    virtual bool holds(qint64 position) const = 0;
    virtual void readUpTo(qint64 rows) const = 0;
    // The row shown at `position`, which holds().
    virtual qint64 rowAt(qint64 position) const = 0;
    virtual qint64 rowsHeld() const = 0;
    virtual bool hasRowsToRead() const = 0;

    virtual bool hasFilter() const = 0;
    // The set's sort keys changed.
    virtual void sortChanged() = 0;
    virtual void setStatementOrder(const QList<RecordSet::SortKey>& keys) = 0;
    // What a bookmark of the current row keeps: `row` itself, or the window's key of it.
    virtual qint64 bookmarkOf(qint64 row) const = 0;
    // -1 when the bookmarked row is not in view.
    virtual qint64 positionOfBookmark(qint64 row) = 0;
    virtual qint64 positionOfKey(const QVariant& key) = 0;
    virtual bool requery() = 0;
    virtual bool appendRecord(const QVariantList& values, RecordSet::AppendedRow current) = 0;

    // Before a change of the connection: no statement of the set's stays open across it.
    virtual void settleForChange() = 0;
    virtual void dropStatements() = 0;

protected:
    RecordSet::Record record(qint64 row) const { return RecordSet::Record(this, row); }
    bool inRange(qint64 row, int column) const
    {
        return column >= 0 && column < m_set.m_columns.size() && row >= 0 && row < m_rowCount;
    }

    RecordSet& m_set;
    qint64 m_rowCount = 0;
};
