#pragma once

// Reads the first worksheet of an .xls workbook (BIFF8, and BIFF5 with its code page) from
// its compound-file container. Plain C++ without Qt, so that it runs in the reader process
// and under the fuzzer alike. Every size and position taken from the file is checked before
// it is used; the reading touches each record once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kxls {

// Where the file's bytes come from.
class Source {
public:
    virtual ~Source() = default;
    virtual std::uint64_t size() const = 0;
    // Exactly n bytes from offset, or false.
    virtual bool read(std::uint64_t offset, void* out, std::size_t n) = 0;
};

class MemorySource : public Source {
public:
    MemorySource(const void* data, std::size_t size) : m_data(static_cast<const unsigned char*>(data)), m_size(size) {}
    std::uint64_t size() const override { return m_size; }
    bool read(std::uint64_t offset, void* out, std::size_t n) override;

private:
    const unsigned char* m_data;
    std::size_t m_size;
};

// A piece of a formula that only joins texts and cells: a text, or the value of a cell.
struct JoinPart {
    bool isCell = false;
    std::uint16_t row = 0, column = 0;
    std::string text;  // UTF-8
};

// What the reading finds, in this order: the workbook's settings, the first worksheet's name,
// its shared strings, then that sheet's cells in the order the file holds them. Rows and
// columns count from 0.
class Sink {
public:
    virtual ~Sink() = default;
    // The date system, the number formats (id, code) and each XF's number format id.
    virtual void settings(bool date1904, const std::vector<std::pair<std::uint16_t, std::string>>& formats,
                          const std::vector<std::uint16_t>& xfFormats) = 0;
    virtual void sheetName(const std::string& utf8) = 0;
    virtual void sharedString(const std::string& utf8) = 0;
    virtual void number(std::uint16_t row, std::uint16_t column, double value, std::uint16_t xf) = 0;
    virtual void text(std::uint16_t row, std::uint16_t column, const std::string& utf8) = 0;
    virtual void shared(std::uint16_t row, std::uint16_t column, std::uint32_t index) = 0;
    virtual void boolean(std::uint16_t row, std::uint16_t column, bool value) = 0;
    virtual void error(std::uint16_t row, std::uint16_t column, const char* text) = 0;
    // A formula whose stored result cannot be its value: a writer that did not calculate it
    // (a number where the formula makes text, no result at all, a result marked stale).
    virtual void unreadFormula(std::uint16_t row, std::uint16_t column) = 0;
    // A formula that only joins texts and cells (&, CONCATENATE): its value is those parts
    // joined, whatever result the file stores.
    virtual void joinedFormula(std::uint16_t row, std::uint16_t column, const std::vector<JoinPart>& parts) = 0;
    // Now and then, with the bytes of the workbook stream read so far; false stops the reading.
    virtual bool progress(std::uint64_t done, std::uint64_t total) = 0;
};

enum class Result {
    Done,
    NotXls,    // no compound file, or one without a workbook stream
    Password,  // encrypted
    NoSheet,   // a sound workbook without a worksheet
    Damaged,
    Stopped,   // the sink said stop
};

Result readWorkbook(Source& source, Sink& sink);

} // namespace kxls
