#pragma once

#include "CompactRows.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

class Database;
class RecordSetRows;
class RecordSetSnapshot;
class RecordSetWindow;
struct sqlite3_stmt;
struct WindowedQuery;

// A static snapshot of a query's result (RecordSetSnapshot), every row fetched at once or in
// stages, or an in-memory table filled by appendRecord(); or a paged window over a statement
// (RecordSetWindow). Values are null, qint64, double, QString or QByteArray; null is
// kept apart from empty text. Columns are found by name without regard to case.
//
// Positions count the visible rows (after the filter, in sort order) from 0. Before the
// first row is BOF, after the last is EOF; an empty or closed set is at both.
class RecordSet : public QObject {
    Q_OBJECT

public:
    // One row of the set, for predicates and for reading a row that is not current; good
    // until the set's rows change (requery, close).
    class Record {
    public:
        Record() = default;
        bool isValid() const;
        // A null QVariant also for an unknown column.
        QVariant value(int column) const;
        QVariant value(const QString& column) const;
        // "" for null.
        QString text(int column) const;
        QString text(const QString& column) const;
        // Whether text(column) == text; quicker, as it compares the stored text where it can.
        bool textIs(int column, QAnyStringView text) const;
        bool textIs(QAnyStringView column, QAnyStringView text) const;
        bool isNull(int column) const;
        bool isNull(const QString& column) const;
        // Text "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd" read as UTC; invalid otherwise.
        QDateTime dateTime(int column) const;
        QDateTime dateTime(const QString& column) const;

    private:
        friend class RecordSet;
        friend class RecordSetRows;
        Record(const RecordSetRows* rows, qint64 row) : m_rows(rows), m_row(row) {}
        const RecordSetRows* m_rows = nullptr;
        qint64 m_row = -1;
    };

    using Predicate = std::function<bool(const Record&)>;

    struct SortKey {
        QString column;
        bool ascending = true;
        friend bool operator==(const SortKey&, const SortKey&) = default;
    };

    // Names one row for as long as the snapshot lasts: through filter and sort changes,
    // but not through requery(), which makes a new snapshot.
    struct Bookmark {
        qint64 row = -1;
        quint64 snapshot = 0;
        bool isValid() const { return row >= 0; }
        friend bool operator==(const Bookmark&, const Bookmark&) = default;
    };

    enum class Direction { Forward, Backward };

    // An open, empty in-memory set with these columns.
    explicit RecordSet(const QStringList& columns, QObject* parent = nullptr);
    ~RecordSet() override;

    bool isOpen() const;
    void close();
    QString lastError() const;

    int columnCount() const;
    QString columnName(int column) const;
    QStringList columnNames() const;
    // -1 when there is no such column.
    int columnIndex(const QString& name) const;

    qint64 recordCount() const;
    bool bof() const;
    bool eof() const;
    bool hasCurrent() const;
    // -1 when there is no current record.
    qint64 absolutePosition() const;
    // False, and the position unchanged, when outside 0 .. recordCount() - 1.
    bool setAbsolutePosition(qint64 position);

    // Each returns whether there is a current record afterwards. Moving past either end
    // stops at BOF or EOF.
    bool moveFirst();
    bool moveLast();
    bool moveNext();
    bool movePrevious();
    bool move(qint64 offset);

    Record record() const;
    // The visible row at `position`; an invalid Record when there is none.
    Record recordAt(qint64 position) const;

    // Of the current record.
    QVariant value(int column) const;
    QVariant value(const QString& column) const;
    QString text(int column) const;
    QString text(const QString& column) const;
    bool isNull(int column) const;
    bool isNull(const QString& column) const;
    QDateTime dateTime(int column) const;
    QDateTime dateTime(const QString& column) const;

    // Each change below makes the first visible row current.
    // An empty predicate is the same as clearFilter().
    void setFilter(Predicate filter);
    void clearFilter();
    bool hasFilter() const;
    // Stable: rows that compare equal keep their query order. Text compares without
    // regard to case; null sorts first, then numbers, text, binary. False, and the sort
    // unchanged, when a column is unknown.
    bool setSort(const QList<SortKey>& keys);
    void clearSort();
    QList<SortKey> sort() const;

    // From the current record (BOF counts as before the first row, EOF as after the last),
    // `skip` rows on in `direction`, the first visible row that matches becomes current.
    // None: EOF going forward, BOF going backward.
    bool find(const Predicate& match, Direction direction = Direction::Forward, qint64 skip = 0);

    // Invalid when there is no current record.
    Bookmark bookmark() const;
    // False when the row is not visible or the bookmark is of another snapshot.
    bool setBookmark(const Bookmark& bookmark);

    // Runs the same statement with the same parameters again; the filter and the sort
    // stay. On failure the old rows stay. A closed or in-memory set cannot be re-run.
    bool requery();

    // Appends a row (one value per column, converted as Database binds them) and makes
    // it current when the filter lets it through; it takes its place in the sort order,
    // or without one in the statement order. A windowed set's row is stored already: the set
    // counts its rows again and makes that one current, its snapshot kept.
    // With AppendedRow::FirstCurrent the first row is made current instead: a windowed set
    // then does not count the rows before the new one, a read of up to the whole order's
    // index, for a position its caller does not use.
    enum class AppendedRow { Current, FirstCurrent };
    bool appendRecord(const QVariantList& values, AppendedRow current = AppendedRow::Current);
    // The order the statement's ORDER BY gives the rows, so that an appended row takes its
    // place among them without a sort; nothing is sorted by it.
    void setStatementOrder(const QList<SortKey>& keys);

    // A set of Database::queryInStages that has rows still to read. Whatever needs them reads
    // them first; fetchAll() reads them all now.
    bool hasRowsToRead() const;
    void fetchAll();

    // A set of Database::queryWindowed: it counts its rows and reads the pages of them that are
    // asked for, by position in an ORDER BY that the engine serves from an index; a walk
    // through every row reads each once. An order is a new ORDER BY, a view a condition of the
    // statement; nothing is sorted or filtered in memory. A predicate filter first reads every
    // row into a plain snapshot; an appended row is counted in place (appendRecord).
    bool isWindowed() const;
    // Windowed sets: only the rows that also meet `condition` (SQL, its values bound); an empty
    // one shows every row. Makes the first row current. False, the set unchanged, on failure.
    bool setCondition(const QString& condition, const QVariantList& params = {});
    // The position of the row whose key (the order's last column: the id) is `key` in the
    // order and view in force; -1 when it is not among them.
    qint64 positionOfKey(const QVariant& key);
    // That row made current; false, the position unchanged, when it is not in view.
    bool moveToKey(const QVariant& key);
    // Rows held in memory now.
    qint64 rowsHeld() const;

signals:
    // Around every change of the rows or columns: requery, filter, sort, append, close.
    void aboutToChange();
    void changed();

private:
    friend class Database;
    friend class RecordSetRows;
    friend class RecordSetSnapshot;
    friend class RecordSetWindow;

    // A grid scrolling on reads this many rows beyond the one it asks for.
    static constexpr qint64 StageRows = 512;
    // Each snapshot takes a number of its own, so a bookmark never finds a row of another.
    static quint64 nextSnapshot();
    // columnIndex() without making a QString of the name.
    int columnOf(QAnyStringView name) const;

    RecordSet(Database* database, const QString& sql, const QVariantList& params,
              QStringList columns, CompactRows cells, qint64 rowCount);
    RecordSet(Database* database, const WindowedQuery& query);
    // For Database: a snapshot's statement left open while rows remain, a window's first count,
    // the statements settled or dropped before the connection changes, the connection gone.
    void readInStages(const QString& countSql, qint64 firstRows, sqlite3_stmt* cursor, qint64 expectedRows);
    bool openWindow();
    void settleForChange();
    void dropStatements();
    void detachFromDatabase();

    RecordSetSnapshot* snapshot() const;
    RecordSetWindow* window() const;
    // Reads every row into a plain snapshot, which filters, sorts and appends in memory.
    bool leaveWindow();
    qint64 currentRow() const;

    Database* m_database = nullptr;
    bool m_open = false;
    QString m_lastError;
    QStringList m_columns;
    qint64 m_position = 0;
    quint64 m_snapshot = 0;
    QList<SortKey> m_sort;
    std::unique_ptr<RecordSetRows> m_rows;
    // The column columnOf() found last, and the list it was found in.
    mutable QStringList m_namedColumns;
    mutable int m_namedColumn = -1;
};
