// The zip reader as the reference update and the workbook reader use it: the central
// directory, then every entry read whole, streamed and extracted.
#include "FuzzInput.h"
#include "ZipArchive.h"

#include <QBuffer>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZipArchive zip;
    if (!zip.open(fuzz::asFile(data, size, QStringLiteral("input.zip"))))
        return 0;
    const int entries = std::min<int>(int(zip.entries().size()), 16);
    for (int i = 0; i < entries; ++i) {
        ZipArchive::isSafeName(zip.entries()[i].name);
        zip.read(i);
        qint64 streamed = 0;
        zip.stream(i, [&](const char*, qint64 n) {
            streamed += n;
            return true;
        });
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        zip.extract(i, out);
    }
    return 0;
}
