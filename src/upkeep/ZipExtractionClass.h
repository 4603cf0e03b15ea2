#pragma once

#include "ZipArchive.h"

#include <QObject>
#include <QString>

// Unpacks a zip archive into a folder, reporting through its three signals with fixed
// English texts. Entries are checked (CRC, sizes, caps) by the zip layer; a target file is
// replaced only by an entry that was written whole and checked, never deleted beforehand.
class ZipExtractionClass : public QObject {
    Q_OBJECT
public:
    enum ErrorNumber {
        ZlibMissing = 1,
        NotAZip = 2,
        NoZipOpen = 3,
        UnsupportedMethod = 4,
        ChecksumError = 5,
        FileMissing = 10,
        FileExists = 11,
        CannotRemove = 12,
        CannotCreateFolder = 13,
        UnsafeName = 14,
        EntryMissing = 15,
        EntryTooLarge = 16,
        CannotWrite = 17,
    };

    explicit ZipExtractionClass(QObject* parent = nullptr);
    ~ZipExtractionClass() override;

    bool OpenZip(const QString& zipPath);
    void CloseZip();
    // Every entry into folderPath; true when the whole directory was walked, even if some
    // entries failed (each failure raised ZipError).
    bool Extract(const QString& folderPath, bool preservePath, bool overwrite);
    // The entry of that name (any case) into targetPath, which it replaces once the entry
    // is complete and checked. One larger than maxBytes is refused with EntryTooLarge: before
    // anything is written when the archive states it, else once that much has been written.
    bool ExtractOne(const QString& entryName, const QString& targetPath,
                    quint64 maxBytes = ZipArchive::MaxEntrySize);
    // The size the archive states for the entry of that name (any case), -1 without one.
    qint64 StatedSize(const QString& entryName) const;
    QString ZLibVersion();

signals:
    void ZipProgress(int percent, bool& cancel);
    void ZipStatus(const QString& text);
    void ZipError(int number, const QString& description);

private:
    // Writes the entry beside target and renames it into place; false with the error raised.
    bool writeEntry(int index, const QString& target, const QString& storedName,
                    quint64 maxBytes = ZipArchive::MaxEntrySize);

    ZipArchive m_zip;
    bool m_open = false;
};
