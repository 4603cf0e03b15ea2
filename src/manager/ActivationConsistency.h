#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

class Database;

// The check of the activation list against the master QSO table: an activation none of whose
// expeditioners has a master QSO at its reference gets a warning. The master table's distinct
// (expeditioner, reference) pairs are read once, one index seek each, so the check costs as
// many seeks as there are pairs whatever the number of QSOs.
class ActivationConsistency {
public:
    // Nothing when the master table cannot be read; `error` then says why.
    static std::optional<ActivationConsistency> load(Database& logs, QString* error = nullptr);

    // The warning for one activation, or nothing when one of its calls has master QSOs there.
    std::optional<QString> warning(const QString& reference, const QString& attivatore) const;

    // The statement that finds the pair after (reference ?1, call ?2): the next call of the same
    // reference, else the first of the next reference, each by one seek.
    static QString nextPairStatement();

private:
    static QString key(const QString& call, const QString& reference);

    QSet<QString> m_pairs;
    // The first expeditioner, in the table's order, of each reference.
    QHash<QString, QString> m_firstExpeditioner;
};
