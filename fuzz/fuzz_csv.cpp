// CSV text, read as UTF-8 and as Windows-1252.
#include "CsvText.h"
#include "FuzzInput.h"
#include "Windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::asBytes(data, size);
    ParseCsv(QString::fromUtf8(bytes));
    ParseCsv(Windows1252::decode(bytes));
    return 0;
}
