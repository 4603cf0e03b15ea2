/*
 * Adapts a memory buffer as a Source and runs the whole read: the compound container, then its
 * workbook stream, then the BIFF records.
 */
#include "XlsBook.h"

#include "XlsBiff.h"
#include "XlsCompoundFile.h"

#include <cstring>

namespace kxls {

bool MemorySource::read(std::uint64_t offset, void* out, std::size_t n)
{
    // The check is written as n > size - offset, so offset + n can never overflow.
    if (offset > m_size || n > m_size - offset)
        return false;
    std::memcpy(out, m_data + offset, n);
    return true;
}

Result readWorkbook(Source& source, Sink& sink)
{
    CompoundFile container(source);
    if (const Result r = container.open(); r != Result::Done)
        return r;
    std::uint32_t id = 0;
    // BIFF8 files name the stream Workbook and BIFF5 files name it Book. Both names match in any
    // case.
    if (!container.find("Workbook", id) && !container.find("Book", id))
        return Result::NotXls;
    CompoundFile::Stream stream;
    if (const Result r = container.stream(id, stream); r != Result::Done)
        return r;
    StreamReader reader(source, std::move(stream));
    Biff biff(reader, sink);
    return biff.run();
}

} // namespace kxls
