#pragma once

#include "PainterLabelDevice.h"

#include <QPrinter>

// The printer as a label device: A4, millimetres from the printable area's corner. Given a
// file path it writes a PDF instead, measured from the sheet's own corner.
class PrinterLabelDevice : public PainterLabelDevice {
public:
    // The system's default printer.
    PrinterLabelDevice();
    explicit PrinterLabelDevice(const QString& pdfPath);
    ~PrinterLabelDevice() override;

    // Whether the job began; lastError() says why not.
    bool started() const { return painting(); }

    std::optional<QString> deviceName() const override;
    bool newPage() override;
    bool endDocument() override;

    QPrinter& printer() { return m_printer; }

private:
    void start();

    QPrinter m_printer{QPrinter::HighResolution};
    bool m_ended = false;
};
