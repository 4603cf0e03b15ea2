#pragma once

#include <QString>
#include <QStringList>

struct TextReadResult {
    QString text;
    QString error;  // empty when the file was read
    bool ok() const { return error.isEmpty(); }
};

struct TextLinesResult {
    QStringList lines;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

struct TextWriteResult {
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// 8-bit text files in Windows-1252 with CR LF line ends: ADIF files, credit and error files,
// printed logs, label templates.
class TextFile {
public:
    // Only a regular file of at most LargestTextFile bytes, read whole without waiting.
    static constexpr qint64 LargestTextFile = 16 * 1024 * 1024;
    static TextReadResult readAll(const QString& path);
    // Lines end at CR LF, LF or a CR alone; a last line without an end still counts, and
    // the end of the last line starts no empty one.
    static TextLinesResult readLines(const QString& path);
    static QStringList splitLines(const QString& text);

    // Every line ended by CR LF. The file is replaced only once the whole text is written:
    // a write that fails leaves an existing file as it was.
    static TextWriteResult writeLines(const QString& path, const QStringList& lines);
    // The text as it stands, with no line ends added.
    static TextWriteResult writeText(const QString& path, const QString& text);
};
