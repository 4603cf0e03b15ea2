// libFuzzer target for the .xls reader (compound file and BIFF records).
#include "XlsBook.h"

#include <cstddef>
#include <cstdint>

namespace {

// Touches every byte handed over, so that the sanitizers see each value used.
class Sink : public kxls::Sink {
public:
    // Folds the 1904 flag, each format's id and every byte of its code, and each XF's format index
    // into the running sum; nothing here is checked, only read.
    void settings(bool date1904, const std::vector<std::pair<std::uint16_t, std::string>>& formats,
                  const std::vector<std::uint16_t>& xfFormats) override
    {
        m_sum += date1904;
        for (const auto& [id, code] : formats)
            eat(code), m_sum += id;
        for (std::uint16_t id : xfFormats)
            m_sum += id;
    }
    void sheetName(const std::string& s) override { eat(s); }
    void sharedString(const std::string& s) override
    {
        eat(s);
        ++m_shared;
    }
    void number(std::uint16_t r, std::uint16_t c, double v, std::uint16_t xf) override
    {
        // v == v is false only for a NaN, so the value is compared, and thereby read, whether or
        // not it is a number.
        m_sum += r + c + xf + (v == v ? 1 : 0);
    }
    void text(std::uint16_t r, std::uint16_t c, const std::string& s) override
    {
        m_sum += r + c;
        eat(s);
    }
    void shared(std::uint16_t r, std::uint16_t c, std::uint32_t index) override
    {
        // The reader promises an index of a string it handed over, and not an empty one.
        if (index >= m_shared)
            __builtin_trap();
        m_sum += r + c;
    }
    void boolean(std::uint16_t r, std::uint16_t c, bool v) override { m_sum += r + c + v; }
    // Reads the first character of e, so the reader must pass a non-null string; an empty one
    // yields its terminator.
    void error(std::uint16_t r, std::uint16_t c, const char* e) override { m_sum += r + c + std::uint8_t(e[0]); }
    void unreadFormula(std::uint16_t r, std::uint16_t c) override { m_sum += r + c; }
    void joinedFormula(std::uint16_t r, std::uint16_t c, const std::vector<kxls::JoinPart>& parts) override
    {
        m_sum += r + c;
        // A part that names a cell adds its row and column; any other part has its text eaten.
        for (const kxls::JoinPart& part : parts)
            part.isCell ? void(m_sum += part.row + part.column) : eat(part.text);
    }
    bool progress(std::uint64_t done, std::uint64_t total) override
    {
        // The reader must never report more done than total; the trap turns a broken report into a
        // crash the fuzzer records.
        if (done > total)
            __builtin_trap();
        return true;
    }

private:
    void eat(const std::string& s)
    {
        for (char ch : s)
            m_sum += std::uint8_t(ch);
    }
    // Unsigned, so the sum wraps on overflow instead of being undefined.
    std::uint64_t m_sum = 0;
    // Counts the shared strings handed over so far, so shared() accepts only an index of a string
    // that arrived before the cell naming it.
    std::uint32_t m_shared = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kxls::MemorySource source(data, size);
    Sink sink;
    // The result is ignored: the target looks only for crashes, sanitizer reports and the traps
    // above.
    kxls::readWorkbook(source, sink);
    return 0;
}
