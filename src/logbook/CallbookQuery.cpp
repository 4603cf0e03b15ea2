/*
 * Reads a dBASE callbook once into a hash keyed by upper-cased call and answers lookups from it.
 * find gives nothing until openFile succeeds, and close empties the hash.
 */
#include "CallbookQuery.h"

#include "DbaseTable.h"

namespace {

// Calls are matched as the dBASE engine matched text: without regard to case. Upper-cased
// one character at a time, so the key keeps the call's length.
QString keyOf(const QString& call)
{
    QString key = call;
    for (QChar& c : key)
        c = c.toUpper();
    return key;
}

} // namespace

void CallbookQuery::close()
{
    m_entries.clear();
    m_open = false;
}

bool CallbookQuery::openFile(const QString& path)
{
    close();
    // Cleared first, so an earlier file's refusal never outlives a new attempt.
    m_refusal.clear();
    DbaseTable table;
    if (!table.read(path)) {
        if (table.damaged())
            m_refusal = table.error();
        return false;
    }
    const int nomin = table.fieldIndex(QStringLiteral("NOMIN"));
    // A table without NOMIN is refused with no message, since m_refusal stays empty.
    if (nomin < 0)
        return false;
    const int nome = table.fieldIndex(QStringLiteral("nome"));
    const int citta = table.fieldIndex(QStringLiteral("CITTA"));
    const int pr = table.fieldIndex(QStringLiteral("pr"));

    m_entries.reserve(table.recordCount());
    for (int r = 0; r < table.recordCount(); ++r) {
        const QString key = keyOf(table.text(r, nomin));
        // Calls that differ only in case share a key, so the first of them in table order is kept.
        if (m_entries.contains(key))
            continue;
        m_entries.insert(key, {table.text(r, nome), table.text(r, citta), table.text(r, pr)});
    }
    m_open = true;
    return true;
}

std::optional<CallbookEntry> CallbookQuery::find(const QString& call) const
{
    if (!m_open)
        return std::nullopt;
    // The key is upper-cased like the stored keys, so "ik2abc" finds the entry read from "IK2ABC".
    const auto it = m_entries.constFind(keyOf(call));
    if (it == m_entries.constEnd())
        return std::nullopt;
    return *it;
}
