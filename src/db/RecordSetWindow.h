#pragma once

#include "CompactRows.h"
#include "Database.h"
#include "RecordSetRows.h"

#include <vector>

// A record set's rows read a page at a time from its statement (Database::queryWindowed): it
// counts the rows and reads the pages asked for, by position in an ORDER BY that the engine
// serves from an index, holding the few used last. An order is a new ORDER BY, a view a
// condition of the statement; nothing is sorted or filtered in memory.
class RecordSetWindow final : public RecordSetRows {
public:
    RecordSetWindow(RecordSet& set, const WindowedQuery& query);
    ~RecordSetWindow() override;

    // The columns and the count; false when the statement cannot run.
    bool open();
    bool setCondition(const QString& condition, const QVariantList& params);
    // Every row of the order and view in force, for a snapshot of them.
    bool readWhole(QString& sql, QVariantList& params, Database::Rows& rows);
    const QList<RecordSet::SortKey>& order() const { return m_order; }

    bool isWindowed() const override { return true; }
    QVariant value(qint64 row, int column) const override;
    QString text(qint64 row, int column) const override;
    bool textIs(qint64 row, int column, QAnyStringView text) const override;
    bool isNull(qint64 row, int column) const override;

    qint64 recordCount() const override { return m_rowCount; }
    bool holds(qint64) const override { return true; }
    void readUpTo(qint64) const override {}
    qint64 rowAt(qint64 position) const override { return position; }
    qint64 rowsHeld() const override;
    bool hasRowsToRead() const override { return false; }

    bool hasFilter() const override { return !m_view.isEmpty(); }
    void sortChanged() override;
    // The window's own order is the statement's, and leaving it takes that.
    void setStatementOrder(const QList<RecordSet::SortKey>&) override {}
    // By key, so that it names its row through a change of order or view.
    qint64 bookmarkOf(qint64 row) const override;
    qint64 positionOfBookmark(qint64 row) override;
    qint64 positionOfKey(const QVariant& key) override;
    bool requery() override;
    // The row is stored already: the window counts its rows again and makes that one current.
    bool appendRecord(const QVariantList& values, RecordSet::AppendedRow current) override;

    // A window reads its pages again as they are asked for.
    void settleForChange() override { dropStatements(); }
    void dropStatements() override { dropCursors(); }

private:
    struct Block {
        qint64 number = -1;
        quint64 used = 0;
        CompactRows cells;
        qint64 rows = 0;
    };

    bool count(qint64& count) const;
    void reset();
    // The page of the row at `position`, read if need be, and the row's first cell in it.
    const CompactRows* cellsOf(qint64 position, qint64& cell) const;
    bool readBlock(qint64 number, CompactRows& cells, qint64& rows) const;
    // The page's `size` rows from the remembered key's, which is the page's row `before`.
    bool readAroundKey(qint64 before, qint64 size, CompactRows& cells) const;
    bool readAfterKey(bool reversed, bool withKey, qint64 limit, Database::Rows& rows) const;
    bool keysAreColumns() const;
    void remember(qint64 position, const Database::Rows& key);
    // `keys` ANDed to the condition, its values after the statement's.
    QString sql(bool reversed, const QString& keys = QString()) const;
    QString condition() const;
    QVariantList params() const;
    QList<RecordSet::SortKey> orderOf(const QList<RecordSet::SortKey>& keys) const;
    void dropCursors() const;
    void dropCursor(sqlite3_stmt*& cursor) const;

    WindowedQuery m_query;
    QList<RecordSet::SortKey> m_order; // in force: an order chosen, then the statement's
    QString m_view;                    // a condition of a view, with its values
    QVariantList m_viewParams;
    mutable std::vector<Block> m_blocks;
    mutable quint64 m_reads = 0;
    // Left open after a page read forward, so that the next page goes on from it rather than
    // walking the rows before it again; dropped before any change of the connection.
    mutable sqlite3_stmt* m_cursor = nullptr;
    mutable qint64 m_cursorAt = 0;
    // The same for pages read from the end, in the reversed order, so that a walk backwards
    // reads each row once too; m_reverseAt counts the rows after the next one it gives.
    mutable sqlite3_stmt* m_reverseCursor = nullptr;
    mutable qint64 m_reverseAt = 0;
    // The row positionOfKey placed last, by its order keys: its page is read from those keys
    // rather than by an offset, which would walk every row before it again.
    mutable qint64 m_keyPosition = -1;
    mutable QVariantList m_keyValues;
    mutable quint64 m_keyChanges = 0;
};
