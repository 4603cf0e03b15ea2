#include "WorkbookReader.h"

#include "RegularFile.h"

#include <QCoreApplication>
#include <QFile>

#include <memory>
#include <new>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(WorkbookReader)
};
} // namespace

bool WorkbookReader::fail(const QString& reason)
{
    clear();
    m_error = reason;
    return false;
}

bool WorkbookReader::open(const QString& path, const Progress& progress)
{
    clear();
    m_error.clear();
    QString reason;
    bool notRegular = false;
    const std::unique_ptr<QFile> file = FormatFiles::openRegularFile(path, reason, &notRegular);
    if (!file && notRegular)
        return fail(Text::tr("Cannot read \"%1\": %2").arg(path, reason));
    if (!file)
        return fail(Text::tr("The workbook %1 cannot be opened: %2").arg(path, reason));
    const QByteArray magic = file->read(8);
    file->close();
    bool ok = false;
    // The file decides how much is kept: running short of memory is the file's failure.
    try {
        if (magic.startsWith("PK\x03\x04"))
            ok = openXlsx(path, progress);
        else if (magic == QByteArray::fromHex("D0CF11E0A1B11AE1"))
            ok = openXls(path, progress);
        else
            return fail(Text::tr("The file %1 is not a workbook.").arg(path));
        if (!ok)
            return false;
        finishLoad();
        // The cache of the shared strings' texts is the file's too: it is sized and filled
        // here, for every cell that holds a shared string, not as cells are asked for after
        // open(), where no message could be given; a cell read later only shares its text.
        m_sharedTexts.resize(m_sharedStart.size());
        for (const Slot& slot : m_cells)
            if (slot.stored == Stored::Shared)
                sharedText(slot.offset);
        // The formulas' joins read cells as the file was read; the sheet's readers start afresh.
        m_unreadRead.clear();
    } catch (const std::bad_alloc&) {
        return fail(Text::tr("The workbook %1 cannot be read: there is not enough memory for it.").arg(path));
    }
    m_open = true;
    return true;
}
