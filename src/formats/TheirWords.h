#pragma once

#include <QString>

// An engine's own words (SQLite's, the print service's), which come in English whatever the
// language: they go on a line of their own after ours, marked as the engine's.
QString EngineText(const QString& engine, const QString& words);
// The operating system's words (strerror's, which follow the system's own language, not the
// program's): a line of their own after ours, marked as the system's.
QString SystemText(const QString& words);

// A peer's own words (a server's reply) as one plain line of at most `limit` characters and
// "..." after a cut: every line end (a CR alone too, U+2028 and U+2029) and every control
// character, bidirectional overrides among them, becomes a blank, so that nothing a peer sends
// can start a line of its own that reads as ours. Runs of blanks become one.
QString PlainWords(const QString& words, qsizetype limit);
