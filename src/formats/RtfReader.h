#pragma once

#include <QByteArrayView>
#include <QString>

class QTextDocument;

// Turns rich-text (RTF) bytes into a QTextDocument, which Qt cannot read itself. It keeps the
// text, paragraphs with their alignment, indents and spacing, line breaks, tabs, bold, italic,
// underline, font size, text colour, tables (one QTextTable per run of rows), PNG and JPEG
// pictures (added to the document as image resources) and the characters of the symbol fonts
// (Symbol, Wingdings, StarBats, OpenSymbol and the like) as Unicode look-alikes, a bullet where
// there is none, so that no private-use character reaches the fallback font; styles, other pictures and the document's information are skipped. Bad input
// (unbalanced braces, a file cut short) gives what could be read.
class RtfReader {
public:
    // False, leaving the document untouched, when the bytes do not start as RTF does.
    static bool read(QByteArrayView rtf, QTextDocument& document);

    // False, leaving the document untouched, when the file cannot be read or is not RTF; only
    // a regular file of at most 64 MB is read. A document too large for the memory left is
    // false too, and leaves the document empty.
    static bool readFile(const QString& path, QTextDocument& document);
};
