/*
 * Talks to CUPS directly. defaultQueue connects to the print server with a bounded wait, tells a
 * server that does not answer from one without a default printer, and reads that printer's A4
 * margins. submitPdf sends one PDF file as a job, with A4 media and scaling turned off. Each
 * failure carries CUPS's last error text.
 */
#include "PrintSystem.h"

#include <QFile>

#include <cups/cups.h>

namespace PrintSystem {

namespace {

QString lastError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

bool serviceUnavailable()
{
    return cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

} // namespace

DefaultQueue defaultQueue()
{
    DefaultQueue queue;
    // Bounded, so a service that hangs does not freeze the window for good.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http) {
        queue.state = DefaultQueue::State::NoAnswer;
        queue.error = lastError();
        return queue;
    }
    // A null name asks for the user's default destination over this connection.
    cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr);
    if (!dest) {
        // A missing destination means no default printer, unless the service itself reported being
        // unavailable.
        queue.state = serviceUnavailable() ? DefaultQueue::State::NoAnswer : DefaultQueue::State::NoPrinter;
        queue.error = lastError();
        httpClose(http);
        return queue;
    }
    queue.state = DefaultQueue::State::Ready;
    queue.name = QString::fromUtf8(dest->name);
    // The margins stay zero when the destination's info or its A4 size cannot be had.
    if (cups_dinfo_t* info = cupsCopyDestInfo(http, dest)) {
        cups_size_t size{};
        if (cupsGetDestMediaByName(http, dest, info, CUPS_MEDIA_A4, CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
            // Hundredths of a millimetre.
            queue.unprintable = QMarginsF(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0);
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    httpClose(http);
    return queue;
}

Submitted submitPdf(const QString& queue, const QString& pdfPath, const QString& title)
{
    Submitted submitted;
    cups_option_t* options = nullptr;
    int count = 0;
    // cupsAddOption returns the new count and may reallocate the array, so each result feeds the
    // next call.
    count = cupsAddOption("document-format", CUPS_FORMAT_PDF, count, &options);
    count = cupsAddOption("media", CUPS_MEDIA_A4, count, &options);
    count = cupsAddOption("print-scaling", "none", count, &options);
    count = cupsAddOption("fit-to-page", "false", count, &options);
    submitted.job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), QFile::encodeName(pdfPath).constData(),
                                   title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (submitted.job == 0)
        submitted.error = lastError();
    return submitted;
}

} // namespace PrintSystem
