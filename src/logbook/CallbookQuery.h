#pragma once

#include <QHash>
#include <QString>

#include <optional>

struct CallbookEntry {
    QString nome;
    QString citta;
    QString pr;
};

// One log window's callbook: the table read once into memory, keyed by call sign. The first
// record of a call in table order is the one kept.
class CallbookQuery {
public:
    bool isOpen() const { return m_open; }
    void close();
    // Reads the dBASE file at `path`; on any failure the query stays closed.
    bool openFile(const QString& path);
    // Why the last openFile() refused a file that is there but damaged; empty otherwise.
    QString refusal() const { return m_refusal; }
    // The call is compared exactly, as a value.
    std::optional<CallbookEntry> find(const QString& call) const;

private:
    QHash<QString, CallbookEntry> m_entries;
    bool m_open = false;
    QString m_refusal;
};
