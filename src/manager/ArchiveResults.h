#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class Database;

// The master QSO table searched by one key.
enum class ArchiveKey { Date, ExpeditionerCall, HunterCall, Reference };

struct ArchiveSearch {
    ArchiveKey key = ArchiveKey::Date;
    QDate date;    // Date: the QSO's day, stored at midnight
    QString text;  // the calls (contained anywhere) and the reference (whole), as typed
};

// The rows of one search, every column of tabellaqsototali. The search counts its rows first,
// so the grid's scroll bar spans all of them at once; a row is read when the grid asks for it,
// with the block of rows around it, by its position in the search's order. A block is reached
// from whichever end of the order is nearer, along an index that holds the search's columns, so
// the last of a million rows costs what the first does. Only a few blocks are held at a time.
class ArchiveResults : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Block = 128;
    static constexpr int HeldBlocks = 8;

    ArchiveResults(Database& logs, ArchiveSearch search, QObject* parent = nullptr);

    // Counts the search's rows again with the same values and reads its first block; false,
    // with error() and no rows, when it cannot run.
    bool requery();
    QString error() const { return m_error; }
    const ArchiveSearch& search() const { return m_search; }

    // Every row the search matched; an empty result has none once requery() has run.
    bool isEmpty() const { return m_count == 0; }
    qint64 matched() const { return m_count; }
    // Rows held in memory now, at most Block * HeldBlocks.
    qint64 rowsHeld() const;
    qint64 idAt(int row) const;
    QVariant value(int row, const QString& column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct HeldBlock {
        qint64 number = -1;
        quint64 used = 0; // when it was last read, to drop the longest unused
        std::vector<QVariantList> rows;
    };

    const QVariantList* row(qint64 position) const;
    const HeldBlock* block(qint64 number) const;
    bool readBlock(qint64 number, std::vector<QVariantList>& into) const;
    QString condition() const;
    QVariantList conditionValues() const;
    QString order(bool reversed) const;

    Database& m_logs;
    ArchiveSearch m_search;
    QStringList m_columns;
    int m_idColumn = -1;
    qint64 m_count = 0;
    qint64 m_lastId = 0; // the highest id when the search counted
    mutable std::vector<HeldBlock> m_blocks;
    mutable quint64 m_reads = 0;
    mutable QString m_error;
};
