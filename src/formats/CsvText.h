#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct CsvParseResult {
    QList<QStringList> records;
    QString error; // empty when the whole text was read
    int errorLine = 0; // 1-based line of the fault
    bool ok() const { return error.isEmpty(); }
};

// Comma-separated text as RFC 4180 writes it: a field in double quotes may hold commas,
// line breaks and doubled quotes; records end at CR LF or LF. Lines with nothing on them
// are skipped. A quote inside an unquoted field, text after a closing quote or a quote
// left open is a fault, and nothing is returned with it.
CsvParseResult ParseCsv(const QString& text);
