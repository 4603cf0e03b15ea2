#pragma once

// The workbook stream read record by record: its globals (settings, the first worksheet,
// shared strings), then that worksheet's cells, handed to the sink.

#include "XlsBook.h"
#include "XlsCompoundFile.h"
#include "XlsRecords.h"
#include "XlsStrings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kxls {

class Biff {
public:
    Biff(StreamReader& stream, Sink& sink) : m_stream(stream), m_sink(sink), m_records(stream, sink) {}

    Result run();

private:
    // The workbook globals, up to their EOF (XlsBiff.cpp).
    Result globals();
    // The cells of the worksheet that the globals found (XlsSheet.cpp).
    Result sheet();

    StreamReader& m_stream;
    Sink& m_sink;
    RecordReader m_records;
    BiffStrings m_strings;
    std::uint32_t m_sheetAt = 0;
    std::string m_sheetName;
    std::vector<bool> m_emptyShared;
};

} // namespace kxls
