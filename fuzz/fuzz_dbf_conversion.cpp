// The DBF-to-ADIF converter over a table from the input: its columns assigned to the thirteen
// fields in turn, as a user could, and the ADIF file written.
#include "DbaseTable.h"
#include "DbfConversion.h"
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
    if (fields.isEmpty())
        return 0;
    DbfValues columns;
    for (size_t i = 0; i < columns.size(); ++i)
        columns[i] = fields.at(qsizetype(i) % fields.size());
    ConvertDbfTable(table, columns, fuzz::scratchFile(QStringLiteral("output.adi")));
    return 0;
}
