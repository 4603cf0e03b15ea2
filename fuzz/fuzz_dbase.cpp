// A dBASE table as the callbook and the converter read one: the header, the fields, every
// record's values decoded in the table's code page.
#include "DbaseTable.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DbaseTable table;
    if (!table.read(fuzz::asFile(data, size, QStringLiteral("input.dbf"))))
        return 0;
    const QStringList fields = table.fieldNames();
    for (const QString& name : fields)
        table.fieldIndex(name);
    table.asciiAsItself();
    const int records = std::min(table.recordCount(), 256);
    for (int r = 0; r < records; ++r) {
        for (int f = 0; f < int(fields.size()); ++f) {
            table.text(r, f);
            table.bytes(r, f);
        }
    }
    return 0;
}
