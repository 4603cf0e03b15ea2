// An RTF document (the rules documents) read into a text document.
#include "FuzzInput.h"
#include "RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTextDocument document;
    RtfReader::read(fuzz::asBytes(data, size), document);
    return 0;
}
