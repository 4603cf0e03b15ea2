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
    // is complete and checked.
    bool ExtractOne(const QString& entryName, const QString& targetPath);
    QString ZLibVersion();

signals:
    void ZipProgress(int percent, bool& cancel);
    void ZipStatus(const QString& text);
    void ZipError(int number, const QString& description);

private:
    // Writes the entry beside target and renames it into place; false with the error raised.
    bool writeEntry(int index, const QString& target, const QString& storedName);

    ZipArchive m_zip;
    bool m_open = false;
};
