// An .xlsx workbook read as the award manager reads one: the zip, the workbook and its
// relationships, the shared strings, the styles and the first sheet.
#include "FuzzInput.h"
#include "WorkbookReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    // An .xls file goes to a reader process of its own, fuzzed apart: none is started here.
    WorkbookReader::setXlsReaderProgram(QStringLiteral("/nonexistent/kestrelog-xlsreader"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WorkbookReader reader;
    if (reader.open(fuzz::asFile(data, size, QStringLiteral("input.xlsx")))) {
        const int rows = std::min(reader.lastRow(), 64);
        for (int row = 1; row <= rows; ++row)
            for (int column = 1; column <= 8; ++column)
                reader.cell(row, column);
    }
    return 0;
}
