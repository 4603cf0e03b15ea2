#pragma once

#include <QDateTime>
#include <QString>

// Text forms of values for the criteria a recordset evaluates itself (find, filter), which take
// no parameters. Statements on a connection bind their values instead.

// 'text' with every apostrophe doubled.
QString SqlQuote(const QString& text);

// 'yyyy-MM-dd HH:mm:ss'.
QString SqlDateLiteral(const QDateTime& value);

// The stored form of a date-time: "yyyy-MM-dd HH:mm:ss", as every table keeps it.
QString SqlDateTimeText(const QDateTime& value);
