/*
 * Writes QSO rows straight into the hunter and expedition log tables through LogsConnection, and
 * reads back a row's qsls flag, so QSL tests can set up a log without the windows. Each add
 * returns the new row's id, or -1 when the insert fails.
 */
#pragma once

#include "DatabaseConnections.h"

#include <QString>
#include <QtTest>

// QSOs put straight into the log tables, as the log windows store them.
inline qint64 addHunterQso(const QString& call, const QString& date, const QString& band, const QString& qsls,
                           const QVariant& manager = QVariant(), const QString& reference = QStringLiteral("LB0001"))
{
    const auto done = LogsConnection().execute(
        "INSERT INTO tabellaqsohunter (callsign, dataqso, banda, modo, rsts, rstr, manager, qsls, qslr, id_zol, "
        "credito) VALUES (?, ?, ?, 'SSB', '59', '57', ?, ?, 'N', ?, 'N')",
        {call, date, band, manager, qsls, reference});
    return done ? LogsConnection().lastInsertId() : -1;
}

inline qint64 addExpQso(const QString& mycall, const QString& call, const QString& date, const QString& qsls,
                        const QString& reference = QStringLiteral("PM0002"))
{
    const auto done = LogsConnection().execute(
        "INSERT INTO tabellaqsoexp (id_zol, mycall, callsign, dataqso, banda, modo, rsts, rstr, qsls, qslr) "
        "VALUES (?, ?, ?, ?, '40', 'CW', '599', '599', ?, 'N')",
        {reference, mycall, call, date, qsls});
    return done ? LogsConnection().lastInsertId() : -1;
}

inline QString qslsOf(const char* table, qint64 id)
{
    // A table name cannot be a bound parameter, so it is formatted into the SQL; only the id is
    // bound.
    const auto rows = LogsConnection().query(QStringLiteral("SELECT qsls FROM %1 WHERE id = ?").arg(table), {id});
    return rows && rows->moveFirst() ? rows->text(0) : QStringLiteral("<none>");
}
