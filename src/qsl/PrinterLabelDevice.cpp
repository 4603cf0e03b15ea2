#include "PrinterLabelDevice.h"

#include "OwnText.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>

PrinterLabelDevice::PrinterLabelDevice()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        m_error = OwnText("No printer is set up on this computer.");
        return;
    }
    m_printer.setPrinterName(info.printerName());
    start();
}

PrinterLabelDevice::PrinterLabelDevice(const QString& pdfPath)
{
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setOutputFileName(pdfPath);
    m_printer.setFullPage(true);
    start();
}

PrinterLabelDevice::~PrinterLabelDevice()
{
    // A job never ended is dropped rather than sent half drawn.
    if (painting() && !m_ended)
        m_printer.abort();
    // The painter must let go before the printer goes.
    endPainting();
}

void PrinterLabelDevice::start()
{
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    m_printer.setPageOrientation(QPageLayout::Portrait);
    // A printer keeps the margins it cannot print in; a PDF has none.
    if (m_printer.outputFormat() == QPrinter::PdfFormat)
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
    return m_printer.printerName();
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
    return true;
}
