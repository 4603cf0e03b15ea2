// The sheet, shared-strings and styles parts of an .xlsx, each made from the input and laid
// into a workbook that is otherwise sound, so the fuzzer works on the XML and not on the zip.
// The input is cut at the first two NUL bytes: sheet, shared strings, styles.
#include "FuzzInput.h"
#include "WorkbookReader.h"
#include "ZipWriter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    WorkbookReader::setXlsReaderProgram(QStringLiteral("/nonexistent/kestrelog-xlsreader"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::asBytes(data, size);
    QList<QByteArray> parts = input.split('\0');
    while (parts.size() < 3)
        parts.append(QByteArray());
    const QString path = fuzz::scratchFile(QStringLiteral("parts.xlsx"));
    if (!fuzz::writeWorkbook(path, parts[0], parts[1], parts[2]))
        return 0;
    WorkbookReader reader;
    if (reader.open(path)) {
        const int rows = std::min(reader.lastRow(), 64);
        for (int row = 1; row <= rows; ++row)
            for (int column = 1; column <= 8; ++column)
                reader.cell(row, column);
    }
    return 0;
}
