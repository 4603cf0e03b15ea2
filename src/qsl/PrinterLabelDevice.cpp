#include "PrinterLabelDevice.h"

#include "TheirWords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(PrinterLabelDevice)
};
} // namespace

namespace {

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

PrinterLabelDevice::PrinterLabelDevice(const PrintSystem::DefaultQueue& queue, const QString& jobName)
    : m_queue(queue.name), m_jobName(jobName), m_unprintable(queue.unprintable),
      m_pages(QDir::temp().filePath(QStringLiteral("kestrelog-labels-XXXXXX.pdf")))
{
    if (!m_pages.open()) {
        m_error = Text::tr("The print job cannot be started: the temporary file %1 cannot be written.")
                      .arg(m_pages.fileTemplate())
            + QLatin1Char('\r') + SystemText(m_pages.errorString());
        return;
    }
    start();
}

PrinterLabelDevice::PrinterLabelDevice(const QString& pdfPath, const QString& jobName)
    : m_target(pdfPath), m_jobName(jobName)
{
    // Beside the named file, so that putting it in its place is a rename on one disk.
    const QFileInfo target(pdfPath);
    m_pages.setFileTemplate(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                            + QStringLiteral(".XXXXXX"));
    if (!m_pages.open()) {
        m_error = Text::tr("The PDF file %1 cannot be written.").arg(pdfPath) + QLatin1Char('\r')
            + SystemText(m_pages.errorString());
        return;
    }
    start();
}

PrinterLabelDevice::~PrinterLabelDevice()
{
    // The painter must let go before the writer goes; a job never ended is dropped with the
    // file of its pages rather than sent or kept half drawn.
    endPainting();
}

void PrinterLabelDevice::start()
{
    m_sink = std::make_unique<WriteThrough>(m_pages.handle());
    m_writer = std::make_unique<QPdfWriter>(m_sink.get());
    // The PDF writes its title when it begins.
    m_writer->setTitle(m_jobName);
    m_writer->setResolution(1200);
    m_writer->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    if (!beginOn(m_writer.get()))
        m_error = startFailure();
}

QString PrinterLabelDevice::startFailure() const
{
    // The file the pages go into, where it failed, in the system's words; else the painter's.
    if (m_sink && m_sink->failure() != 0)
        return failedWrite(m_sink->failureText(), m_sink->outOfRoom());
    if (m_pages.error() != QFileDevice::NoError) {
        const QString head = m_queue.isEmpty()
            ? Text::tr("The PDF file %1 cannot be written.").arg(m_target)
            : Text::tr("The print job cannot be started: the temporary file %1 cannot be written.").arg(m_pages.fileName());
        return head + QLatin1Char('\r') + SystemText(m_pages.errorString());
    }
    return Text::tr("The print job cannot be started: the output device cannot be drawn on.");
}

std::optional<QString> PrinterLabelDevice::deviceName() const
{
    return m_queue.isEmpty() ? m_target : m_queue;
}

bool PrinterLabelDevice::newPage()
{
    if (!painting() || !m_writer->newPage()) {
        m_error = m_sink && m_sink->failure() != 0 ? failedWrite(m_sink->failureText(), m_sink->outOfRoom())
                                                   : Text::tr("The printer cannot start a new page.");
        return false;
    }
    // The pages drawn after a failed write would be lost: the run stops at the first.
    if (m_sink->failure() != 0) {
        m_error = failedWrite(m_sink->failureText(), m_sink->outOfRoom());
        return false;
    }
    return true;
}

QString PrinterLabelDevice::failedWrite(const QString& words, bool outOfRoom) const
{
    const QString name = m_target.isEmpty() ? m_pages.fileName() : m_target;
    QString ours;
    if (m_target.isEmpty())
        ours = outOfRoom ? Text::tr("The print job could not be written whole: the disk of the temporary file %1 is full.")
                               .arg(name)
                         : Text::tr("The print job could not be written whole into the temporary file %1.").arg(name);
    else
        ours = outOfRoom ? Text::tr("The PDF file %1 could not be written whole: the disk is full.").arg(name)
                         : Text::tr("The PDF file %1 could not be written whole.").arg(name);
    return ours + QLatin1Char('\r') + SystemText(words);
}

QString PdfEndFault(QIODevice& file, qint64 size)
{
    // A PDF ends with "startxref", the offset of its cross-reference table and "%%EOF".
    constexpr qint64 Tail = 1024;
    const qint64 from = std::max<qint64>(0, size - Tail);
    QByteArray tail;
    if (file.seek(from))
        tail = file.read(size - from);
    const qsizetype xref = tail.lastIndexOf("startxref");
    bool offsetRead = false;
    const qint64 offset = xref < 0 ? -1 : tail.mid(xref + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&offsetRead);
    QByteArray table;
    if (offsetRead && offset >= 0 && offset < size && file.seek(offset))
        table = file.read(4);
    if (!tail.trimmed().endsWith("%%EOF") || table != "xref")
        //: Why the PDF file of the labels is not whole.
        return Text::tr("the file ends before its trailer");
    return {};
}

QString PrinterLabelDevice::unfinishedPdf()
{
    const QString name = m_target.isEmpty() ? m_pages.fileName() : m_target;
    const auto failed = [&name](const QString& reason) {
        return Text::tr("The PDF file %1 could not be written whole: %2").arg(name, reason);
    };
    // The system's words go on a line of their own, marked as its.
    const auto failedInSystem = [&name](const QString& words) {
        return Text::tr("The PDF file %1 could not be written whole.").arg(name) + QLatin1Char('\r') + SystemText(words);
    };
    if (m_sink->failure() != 0)
        return failedWrite(m_sink->failureText(), m_sink->outOfRoom());
    if (m_pages.error() != QFileDevice::NoError)
        return failedInSystem(m_pages.errorString());
    if (::fsync(m_pages.handle()) != 0) {
        const int error = errno;
        return failedWrite(QString::fromLocal8Bit(std::strerror(error)), error == ENOSPC || error == EDQUOT);
    }
    struct stat written {};
    if (::fstat(m_pages.handle(), &written) != 0)
        return failedInSystem(systemReason());
    // Every byte the writer handed over is in the file.
    if (written.st_size == 0 || written.st_size != m_sink->written())
        //: Why the PDF file of the labels is not whole.
        return failed(Text::tr("the disk took %1 of its %n bytes", nullptr, int(qMin<qint64>(m_sink->written(), INT_MAX))).arg(qint64(written.st_size)));
    if (const QString fault = PdfEndFault(m_pages, written.st_size); !fault.isEmpty())
        return failed(fault);
    return {};
}

bool PrinterLabelDevice::endDocument()
{
    if (m_ended || !painting()) {
        if (m_error.isEmpty())
            m_error = m_ended ? Text::tr("The print job has already ended.") : startFailure();
        return false;
    }
    m_ended = true;
    if (!endPainting()) {
        m_error = Text::tr("The print job failed.");
        return false;
    }
    if (const QString unfinished = unfinishedPdf(); !unfinished.isEmpty()) {
        m_error = unfinished;
        return false;
    }
    if (m_queue.isEmpty()) {
        // Readable as any file the user saves, not only by its owner as a temporary one is.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(m_pages.handle(), 0666 & ~mask);
        if (std::rename(QFile::encodeName(m_pages.fileName()).constData(), QFile::encodeName(m_target).constData())
            != 0) {
            m_error = Text::tr("The PDF file %1 could not be written whole.").arg(m_target) + QLatin1Char('\r')
                + SystemText(systemReason());
            return false;
        }
        m_pages.setAutoRemove(false);
        return true;
    }
    const PrintSystem::Submitted submitted = PrintSystem::submitPdf(m_queue, m_pages.fileName(), m_jobName);
    if (submitted.job == 0) {
        m_error = Text::tr("The print service did not accept the job for %1.").arg(m_queue) + QLatin1Char('\r')
            + EngineText(QStringLiteral("CUPS"), submitted.error);
        return false;
    }
    return true;
}
