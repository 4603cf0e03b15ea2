#pragma once

#include "PainterLabelDevice.h"
#include "PrintSystem.h"
#include "WriteThrough.h"

#include <QMarginsF>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <memory>

// The printer as a label device: whole A4 pages in millimetres from the paper's own corner, as
// the preview draws them. Either a PDF file the user named, or a print queue: the pages are then
// written into a PDF of the program's own and handed to the print service as one job, so that
// no toolkit margin shifts the sheet and a job the service refuses is a failure.
//
// The pages go into a file of the device's own (beside the named file, or in the temporary
// folder for a queue), since the PDF engine says nothing of a write that fails: the writes go
// straight to that file, and the first that fails is kept with the system's words. Only once
// that file is whole (no write failed, its size is all that was written, it ends with its
// trailer) does it take the named file's place or go to the queue; else the named file stays
// as it was.
// Why `file` (of `size` bytes) is not a whole PDF, as a phrase; empty when its end holds the
// trailer: "startxref", the offset of a cross-reference table that is there, and "%%EOF".
QString PdfEndFault(QIODevice& file, qint64 size);

class PrinterLabelDevice : public PainterLabelDevice {
public:
    // `jobName`: the name the print service files the job under, and the PDF's title.
    explicit PrinterLabelDevice(const PrintSystem::DefaultQueue& queue, const QString& jobName = {});
    explicit PrinterLabelDevice(const QString& pdfPath, const QString& jobName = {});
    ~PrinterLabelDevice() override;

    // Whether the job began; lastError() says why not.
    bool started() const { return painting(); }
    QString jobName() const { return m_jobName; }
    // What the printer cannot print at the paper's edges (mm); zero for a PDF file.
    QMarginsF unprintable() const { return m_unprintable; }

    std::optional<QString> deviceName() const override;
    bool newPage() override;
    bool endDocument() override;

private:
    void start();
    // Why the job could not begin: the file of its pages named where it failed.
    QString startFailure() const;
    // Why the written pages are not a whole PDF file; empty when they are.
    QString unfinishedPdf();
    // The file of the pages could not be written whole: which one, and the system's words.
    QString failedWrite(const QString& words, bool outOfRoom) const;

    QString m_target; // the PDF file named; empty for a queue
    QString m_queue;  // empty for a PDF file
    QString m_jobName;
    QMarginsF m_unprintable;
    QTemporaryFile m_pages; // declared before the writer, which writes into it
    std::unique_ptr<WriteThrough> m_sink; // the writer's way into m_pages
    std::unique_ptr<QPdfWriter> m_writer;
    bool m_ended = false;
};
