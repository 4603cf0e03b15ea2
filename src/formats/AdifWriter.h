#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <QStringView>

// The first line of every ADIF file the program writes.
inline const QString AdifHeaderLine =
    QStringLiteral("This file is created from ZOL program by Varrow <adif_ver:4>1.00");

// Appends "<TAG:n>value", n counting the characters as the file will hold them.
void AppendAdifField(QString& line, const QString& tag, const QString& value);

// Appends `tagOpen` ("<CALL:"), the length and ">", then the value in Windows-1252, then
// `suffix` (counted in the length) unless it is 0. A value the code page cannot carry whole
// counts in `uncarried`.
void AppendAdifFieldBytes(QByteArray& out, QByteArrayView tagOpen, QStringView value, qint64& uncarried,
                          char suffix = 0);

// An ADIF file's bytes as they are made, handed to the file a piece at a time, so a large log
// is never held whole. Nothing replaces the old file until commit().
class AdifFileOutput {
public:
    explicit AdifFileOutput(const QString& path) : m_path(path), m_file(path) {}

    bool open();
    // What is to be written next; pass() hands it on.
    QByteArray& buffer() { return m_buffer; }
    // Hands the buffer on once it holds a piece's worth.
    bool pass() { return m_buffer.size() < PieceSize || flushBuffer(); }
    bool commit();
    QString error() const { return m_error; }

private:
    static constexpr qsizetype PieceSize = 256 * 1024;

    bool flushBuffer();
    void fail(int systemError);

    QString m_path;
    QSaveFile m_file;
    QByteArray m_buffer;
    QString m_error;
};
