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

// The rows of one search, every column of tabellaqsototali, read in blocks as the grid scrolls:
// a search that matches a million rows reads only the first block before it shows. Each block
// goes on from the last row read (its order key and id), so every block costs the same.
class ArchiveResults : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Block = 200;

    ArchiveResults(Database& logs, ArchiveSearch search, QObject* parent = nullptr);

    // Runs the search again from its start with the same values; false, with error() and no
    // rows, when it cannot run.
    bool requery();
    QString error() const { return m_error; }
    const ArchiveSearch& search() const { return m_search; }

    // The rows read so far; an empty result has none once requery() has run.
    bool isEmpty() const { return m_rows.empty(); }
    qint64 idAt(int row) const;
    QVariant value(int row, const QString& column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

private:
    // Rows whose order key is null come first going up and last going down; the order key
    // alone cannot go on from a null, so they are read in a phase of their own.
    enum class Phase { Nulls, Values, Done };

    bool readBlock(std::vector<QVariantList>& into);
    QString condition() const;
    QVariant conditionValue() const;

    Database& m_logs;
    ArchiveSearch m_search;
    QString m_orderColumn;
    bool m_descending = false;
    QStringList m_columns;
    int m_idColumn = -1;
    int m_orderIndex = -1;
    std::vector<QVariantList> m_rows;
    Phase m_phase = Phase::Done;
    QVariant m_lastKey; // invalid before the first row of the Values phase
    qint64 m_lastId = 0;
    QString m_error;
};
