#pragma once

#include <QIODevice>
#include <QString>

// Writes straight to an open file's descriptor and keeps the first write that failed, with
// the system's own reason. Qt's file says nothing of a short write (a disk that fills up
// halfway), and a later write that succeeds clears the error of one that failed: a writer
// (the PDF engine, the zip reader) that only looks at the end then gets a file cut short
// without a cause. Once a write has failed, every later one fails too.
class WriteThrough : public QIODevice {
public:
    // `descriptor` stays the caller's: it is neither closed nor synced here.
    explicit WriteThrough(int descriptor, QObject* parent = nullptr);

    // The errno of the first failed write; 0 while none failed.
    int failure() const { return m_failure; }
    // The system's words for it, and whether it was the disk's room (ENOSPC, EDQUOT).
    QString failureText() const;
    bool outOfRoom() const;
    // Bytes written in all.
    qint64 written() const { return m_written; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    int m_descriptor;
    int m_failure = 0;
    qint64 m_written = 0;
};
