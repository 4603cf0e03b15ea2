#pragma once

#include <QList>
#include <QString>

// The program's own messages (beyond the numbered language texts) in the language in force.
// The English text is the key: a text the table does not hold, or holds without a translation
// for the language, comes back in English.
QString OwnText(const QString& english);
inline QString OwnText(const char* english) { return OwnText(QString::fromUtf8(english)); }

// The table's rows, read once from the compiled-in resource; error is empty when it loaded whole.
struct OwnTextRow {
    QString english, italian, french, spanish, german;
};
struct OwnTextTable {
    QList<OwnTextRow> rows;
    QString error;
};
const OwnTextTable& LoadedOwnTexts();
OwnTextTable ParseOwnTexts(const QByteArray& tsv);
