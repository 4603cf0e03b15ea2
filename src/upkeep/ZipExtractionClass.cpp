/*
 * Wraps a ZipArchive in a QObject that reports through ZipStatus, ZipError and ZipProgress.
 * OpenZip must succeed first, because Extract, ExtractOne and StatedSize check m_open and refuse
 * otherwise. Both extraction paths end in writeEntry, which inflates one entry into target.part,
 * flushes it to disk and renames it over the target, so an entry that fails leaves the old file as
 * it was. Extract walks the whole directory and goes on past entries that fail, while ExtractOne
 * stops at its single entry's first error.
 */
#include "ZipExtractionClass.h"

#include "TheirWords.h"
#include "WriteThrough.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <unistd.h>

namespace {
// This file's texts in the user's language.
struct Text {
    // Gives tr() with ZipExtractionClass as its translation context.
    Q_DECLARE_TR_FUNCTIONS(ZipExtractionClass)
};
} // namespace

namespace {

// A file that cannot be created: the folder's fault when the folder refuses writing.
QString unwritableText(const QString& file, const QString& reason)
{
    const QString folder = QFileInfo(file).absolutePath();
    // The folder is checked first so that the message blames the folder when it refuses writing;
    // errno here is the value that access() set.
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return Text::tr("The folder %1 cannot be written.").arg(folder) + QLatin1Char('\r')
            + SystemText(QString::fromLocal8Bit(std::strerror(errno)));
    return Text::tr("The file %1 cannot be written.").arg(file) + QLatin1Char('\r') + SystemText(reason);
}

} // namespace

ZipExtractionClass::ZipExtractionClass(QObject* parent) : QObject(parent) {}

ZipExtractionClass::~ZipExtractionClass()
{
    // Closes the archive even when m_open is false.
    m_zip.close();
}

QString ZipExtractionClass::ZLibVersion()
{
    const char* version = zlibVersion();
    // A null or empty version string counts as zlib missing, and Extract and ExtractOne stop on
    // the empty return.
    if (!version || !*version) {
        emit ZipError(ZlibMissing, Text::tr("Zlib is not installed"));
        return {};
    }
    return QString::fromLatin1(version);
}

bool ZipExtractionClass::OpenZip(const QString& zipPath)
{
    emit ZipStatus(QStringLiteral("Opening Zip"));
    // Any archive that was already open is closed first, so a failed open leaves m_open false and
    // nothing open.
    CloseZip();
    if (!QFileInfo(zipPath).isFile()) {
        emit ZipError(FileMissing, Text::tr("The file %1 doesn't exist").arg(zipPath));
        return false;
    }
    if (!m_zip.open(zipPath)) {
        emit ZipError(NotAZip, Text::tr("The file %1 is not a Zip file").arg(zipPath));
        return false;
    }
    m_open = true;
    emit ZipStatus(QStringLiteral("Zip Opened"));
    return true;
}

void ZipExtractionClass::CloseZip()
{
    if (m_open) {
        m_zip.close();
        m_open = false;
        emit ZipStatus(QStringLiteral("Zip Closed"));
    }
}

bool ZipExtractionClass::writeEntry(int index, const QString& target, const QString& storedName, quint64 maxBytes)
{
    const ZipEntry& entry = m_zip.entries()[index];
    // Only methods 0 (stored) and 8 (deflate) are accepted.
    if (entry.method != 0 && entry.method != 8) {
        emit ZipError(UnsupportedMethod, Text::tr("The compression Method for %1 is unsupported").arg(storedName));
        return false;
    }
    // Refused before any file is made for it.
    if (entry.size > maxBytes) {
        // The limit is shown in whole MB: 64 MiB shifted right by 20 gives 64.
        emit ZipError(EntryTooLarge, Text::tr("The entry %1 is larger than the limit of %2 MB.")
                                         .arg(storedName)
                                         .arg(maxBytes >> 20));
        return false;
    }
    // A fixed name beside the target, so a file left by a broken run is found and replaced.
    const QString temporary = target + QStringLiteral(".part");
    // A .part file left by an earlier run is removed, so the open below starts from an empty file.
    QFile::remove(temporary);
    QFile out(temporary);
    if (!out.open(QIODevice::WriteOnly)) {
        emit ZipError(CannotWrite, unwritableText(temporary, out.errorString()));
        return false;
    }
    // Straight to the file: a short write (the disk filling up halfway) is kept with the
    // system's reason, which Qt's file drops.
    WriteThrough sink(out.handle());
    // maxBytes also bounds what is inflated, for an entry whose stated size understates its data.
    const bool extracted = m_zip.extract(index, sink, maxBytes);
    int syncError = 0;
    // fsync runs only after a clean write, so the data is on disk before the rename makes it the
    // target.
    if (extracted && sink.failure() == 0 && ::fsync(out.handle()) != 0)
        syncError = errno;
    out.close();
    if (!extracted || sink.failure() != 0 || syncError != 0) {
        QFile::remove(temporary);
        // A write error from the sink takes precedence over an fsync error.
        const int failure = sink.failure() != 0 ? sink.failure() : syncError;
        // The archive's TooLarge fault is reported first. A failure with no system error is
        // reported as a checksum error. Otherwise the system reason is added, with a disk-full
        // text for ENOSPC and EDQUOT.
        if (m_zip.fault() == ZipArchive::Fault::TooLarge)
            emit ZipError(EntryTooLarge, m_zip.error());
        else if (failure == 0)
            emit ZipError(ChecksumError, Text::tr("Data checksum error in %1").arg(target));
        else
            emit ZipError(CannotWrite,
                          (failure == ENOSPC || failure == EDQUOT
                               ? Text::tr("The file %1 could not be written whole: the disk is full.").arg(temporary)
                               : Text::tr("The file %1 could not be written whole.").arg(temporary))
                              + QLatin1Char('\r') + SystemText(QString::fromLocal8Bit(std::strerror(failure))));
        return false;
    }
    // The old target stays in place until this rename replaces it. On failure only the temporary
    // file is removed, and the target is untouched.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporary);
        emit ZipError(CannotRemove, Text::tr("Can't remove the file %1").arg(target) + QLatin1Char('\r') + SystemText(reason));
        return false;
    }
    return true;
}

bool ZipExtractionClass::Extract(const QString& folderPath, bool preservePath, bool overwrite)
{
    if (ZLibVersion().isEmpty())
        return false;
    emit ZipStatus(QStringLiteral("Extracting Files"));
    if (!m_open) {
        emit ZipError(NoZipOpen, Text::tr("There is no Zip File Open"));
        return false;
    }
    QDir folder(folderPath);
    // QDir::mkdir makes only the last folder, so a folderPath whose parent is missing fails here.
    if (!folder.exists() && !QDir().mkdir(folderPath)) {
        emit ZipError(CannotCreateFolder, Text::tr("Can't create the folder %1").arg(folderPath));
        return false;
    }
    const QList<ZipEntry> entries = m_zip.entries();
    const int total = int(entries.size());
    for (int i = 0; i < total; ++i) {
        const ZipEntry& entry = entries[i];
        // Entries of size 0 and folder entries are skipped, so empty files are never created.
        if (entry.size > 0 && !entry.isFolder()) {
            QString name = entry.name;
            // Backslash separators become slashes before the safety check, so both forms are
            // judged alike.
            name.replace(QLatin1Char('\\'), QLatin1Char('/'));
            if (!ZipArchive::isSafeName(name)) {
                emit ZipError(UnsafeName, Text::tr("The name %1 leaves the folder %2").arg(entry.name, folderPath));
            } else {
                if (preservePath) {
                    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
                    // The test slash > 0 means a name with no folder part needs no folder made. A
                    // failure here ends the whole walk, unlike the per-entry errors below.
                    if (slash > 0 && !folder.mkpath(name.left(slash))) {
                        // A file where a folder of the entry's path should be, or a folder that refuses it.
                        emit ZipError(CannotCreateFolder, Text::tr("Can't create the folder %1 for the entry %2")
                                                              .arg(folder.filePath(name.left(slash)), entry.name));
                        return false;
                    }
                } else {
                    // Without preservePath only the last component is kept. When there is no
                    // slash, lastIndexOf gives -1 and mid(0) keeps the whole name.
                    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
                }
                emit ZipStatus(QStringLiteral("Extracting ...\\") + name);
                const QString target = folder.filePath(name);
                // An existing target without overwrite, or a folder with the target's name, is
                // reported, and the walk goes on to the next entry.
                if (QFileInfo::exists(target) && !overwrite)
                    emit ZipError(FileExists, Text::tr("The file %1 already exists").arg(target));
                else if (QFileInfo(target).isDir())
                    emit ZipError(CannotRemove, Text::tr("Can't remove the file %1").arg(target));
                else
                    writeEntry(i, target, entry.name);
            }
        }
        // Events run before each progress signal, so the window can repaint and a Cancel click can
        // reach the slot that sets cancel.
        QCoreApplication::processEvents();
        bool cancel = false;
        // The percent counts entries, not bytes: with 3 entries it reads 33, 67, then 100. With no
        // entries the loop never runs, so total is never used as a zero divisor.
        emit ZipProgress(int(std::nearbyint((i + 1) * 100.0 / total)), cancel);
        if (cancel)
            return false;
    }
    emit ZipStatus(QStringLiteral("Extraction Complete"));
    return true;
}

qint64 ZipExtractionClass::StatedSize(const QString& entryName) const
{
    const int index = m_open ? m_zip.find(entryName, Qt::CaseInsensitive) : -1;
    // The stated size is a quint64, clamped to INT64_MAX so it cannot turn negative as a qint64.
    return index < 0 ? -1 : qint64(qMin<quint64>(m_zip.entries()[index].size, quint64(INT64_MAX)));
}

bool ZipExtractionClass::ExtractOne(const QString& entryName, const QString& targetPath, quint64 maxBytes)
{
    if (ZLibVersion().isEmpty())
        return false;
    if (!m_open) {
        emit ZipError(NoZipOpen, Text::tr("There is no Zip File Open"));
        return false;
    }
    // Names match in any case, so ABBEYS.MDB finds abbeys.mdb. The stored name is passed on for
    // messages.
    const int index = m_zip.find(entryName, Qt::CaseInsensitive);
    if (index < 0) {
        emit ZipError(EntryMissing, Text::tr("The archive holds no %1").arg(entryName));
        return false;
    }
    emit ZipStatus(QStringLiteral("Extracting ...\\") + entryName);
    if (!writeEntry(index, targetPath, m_zip.entries()[index].name, maxBytes))
        return false;
    emit ZipStatus(QStringLiteral("Extraction Complete"));
    return true;
}
