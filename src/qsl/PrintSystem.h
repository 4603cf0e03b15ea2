#pragma once

#include <QMarginsF>
#include <QString>

// The system's print service, asked directly: the printer dialogs of the toolkit cannot tell a
// service that does not answer from one without printers, nor whether it took a job.
namespace PrintSystem {

struct DefaultQueue {
    enum class State { Ready, NoPrinter, NoAnswer };
    State state = State::NoPrinter;
    QString name;
    // What the printer cannot print at the edges of an A4 sheet, in mm; zero where it prints
    // to the edge or does not say.
    QMarginsF unprintable;
    QString error; // the service's words when it does not answer
};

// The default printer of the service this user prints through.
DefaultQueue defaultQueue();

struct Submitted {
    int job = 0; // 0: the service did not accept the job
    QString error;
};

// Hands a PDF of A4 pages to the queue as one job named `title`, printed at its own size
// (the service is told not to scale it to the printable area).
Submitted submitPdf(const QString& queue, const QString& pdfPath, const QString& title);

} // namespace PrintSystem
