#include "PrinterLabelDevice.h"

#include "OwnText.h"
#include "PlatformText.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>

PrinterLabelDevice::PrinterLabelDevice(const PrintSystem::DefaultQueue& queue, const QString& jobName)
    : m_queue(queue.name), m_jobName(jobName), m_unprintable(queue.unprintable),
      m_spool(QDir::temp().filePath(QStringLiteral("kestrelog-labels-XXXXXX.pdf")))
{
    if (!m_spool.open()) {
        m_error = OwnText("The print job cannot be started.") + QLatin1Char(' ') + m_spool.errorString();
        return;
    }
    m_spool.close();
    start(m_spool.fileName());
}

PrinterLabelDevice::PrinterLabelDevice(const QString& pdfPath, const QString& jobName)
    : m_jobName(jobName)
{
    start(pdfPath);
}

PrinterLabelDevice::~PrinterLabelDevice()
{
    // A job never ended is dropped rather than sent half drawn.
    if (painting() && !m_ended)
        m_printer.abort();
    // The painter must let go before the printer goes.
    endPainting();
}

void PrinterLabelDevice::start(const QString& pdfPath)
{
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setOutputFileName(pdfPath);
    // The PDF writes its title when it begins.
    m_printer.setDocName(m_jobName);
    m_printer.setFullPage(true);
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    m_printer.setPageOrientation(QPageLayout::Portrait);
    m_printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (!m_printer.isValid()) {
        m_error = OwnText("The printer cannot be used.");
        return;
    }
    if (!beginOn(&m_printer))
        m_error = OwnText("The print job cannot be started.");
}

std::optional<QString> PrinterLabelDevice::deviceName() const
{
    return m_queue.isEmpty() ? m_printer.outputFileName() : m_queue;
}

bool PrinterLabelDevice::newPage()
{
    if (!painting() || !m_printer.newPage()) {
        m_error = OwnText("The printer cannot start a new page.");
        return false;
    }
    return true;
}

bool PrinterLabelDevice::endDocument()
{
    if (m_ended || !painting()) {
        if (m_error.isEmpty())
            m_error = OwnText("The print job cannot be started.");
        return false;
    }
    m_ended = true;
    if (!endPainting() || m_printer.printerState() == QPrinter::Error) {
        m_error = OwnText("The print job failed.");
        return false;
    }
    if (m_queue.isEmpty())
        return true;
    const PrintSystem::Submitted submitted = PrintSystem::submitPdf(m_queue, m_spool.fileName(), m_jobName);
    if (submitted.job == 0) {
        m_error = OwnText("The print service did not accept the job for %1.").arg(m_queue) + QLatin1Char('\r')
            + EngineText(QStringLiteral("CUPS"), submitted.error);
        return false;
    }
    return true;
}
