/*
 * Reads a BIFF5 or BIFF8 workbook stream. run calls globals, which must return Done before sheet
 * reads the worksheet that globals located. globals checks the opening BOF, walks the records up
 * to the globals' own EOF to collect settings, formats, XFs, the first worksheet and the
 * shared-string table, then passes them to the sink in the order Sink documents.
 */
#include "XlsBiff.h"

#include "XlsBytes.h"

namespace kxls {

Result Biff::run()
{
    if (const Result r = globals(); r != Result::Done)
        return r;
    return sheet();
}

Result Biff::globals()
{
    std::uint16_t type = 0;
    std::vector<unsigned char> body;
    const std::vector<std::size_t> none;
    // The stream must open with a BOF of at least 4 bytes, whose first word is the version.
    if (!m_records.next(type, body) || type != RecBof || body.size() < 4)
        return m_records.stopped() ? Result::Stopped : Result::Damaged;
    const std::uint16_t version = u16(body.data());
    // 0x0600 switches the string reader to BIFF8, and 0x0500 (BIFF5) is the only other version
    // accepted.
    if (version == 0x0600)
        m_strings.setBiff8(true);
    else if (version != 0x0500)
        return Result::Damaged;

    bool date1904 = false;
    std::vector<std::pair<std::uint16_t, std::string>> formats;
    std::vector<std::uint16_t> xfFormats;
    bool haveSheet = false;
    std::vector<unsigned char> sst;
    std::vector<std::size_t> sstBreaks;
    bool haveSst = false;
    // depth counts the BOF records nested inside the globals. Records inside them are skipped, and
    // only an EOF met at depth 0 ends the globals.
    int depth = 0;
    while (m_records.next(type, body)) {
        if (type == RecBof) {
            ++depth;
            continue;
        }
        if (type == RecEof) {
            if (depth-- == 0)
                break;
            continue;
        }
        if (depth > 0)
            continue;
        Cursor c(body, none);
        switch (type) {
        case RecFilePass:
            return Result::Password;
        case RecDateMode:
            if (body.size() < 2)
                return Result::Damaged;
            date1904 = u16(body.data()) == 1;
            break;
        case RecCodePage:
            if (body.size() < 2)
                return Result::Damaged;
            m_strings.setCodePage(u16(body.data()));
            break;
        case RecFormat: {
            std::uint16_t id = 0;
            std::string code;
            if (!c.word(id) || !m_strings.string(c, m_strings.biff8(), code))
                return Result::Damaged;
            formats.emplace_back(id, std::move(code));
            break;
        }
        case RecXf:
            if (body.size() < 4)
                return Result::Damaged;
            // XF indexes are 16-bit, so XFs past 0x10000 could never be referred to and are not
            // kept.
            if (xfFormats.size() < 0x10000)
                xfFormats.push_back(u16(body.data() + 2));
            break;
        case RecBoundSheet: {
            if (body.size() < 6)
                return Result::Damaged;
            // The first worksheet in the workbook's order; charts and macro sheets hold no cells.
            if (!haveSheet && body[5] == 0) {
                haveSheet = true;
                m_sheetAt = u32(body.data());
                // Its name only names it in messages: a name that does not read stays empty.
                if (!c.skip(6) || !m_strings.string(c, false, m_sheetName))
                    m_sheetName.clear();
            }
            break;
        }
        case RecSst: {
            if (haveSst)
                break;
            haveSst = true;
            // Only the first SST is used. Its body is moved out, and continued() appends the
            // records that continue it, noting the break positions in sstBreaks.
            sst = std::move(body);
            body.clear();
            if (!m_records.continued(sst, sstBreaks))
                return m_records.ended();
            break;
        }
        default:
            break;
        }
    }
    // When the reading ran into damage or was stopped by the sink, that outcome is returned
    // instead of the globals gathered so far.
    if (m_records.damaged() || m_records.stopped())
        return m_records.ended();
    m_sink.settings(date1904, formats, xfFormats);
    m_sink.sheetName(m_sheetName);
    // Shared strings are read only for BIFF8. The cursor is given the recorded breaks, so the
    // table is read across its continuation records.
    if (haveSst && m_strings.biff8()) {
        Cursor c(sst, sstBreaks);
        std::uint32_t total = 0, unique = 0;
        if (!c.dword(total) || !c.dword(unique))
            return Result::Damaged;
        std::string text;
        // At most the stated unique count is read, fewer if the table runs out. m_emptyShared
        // records, for each index, whether that string is empty.
        for (std::uint32_t i = 0; i < unique && c.left() > 0; ++i) {
            text.clear();
            if (!BiffStrings::unicodeString(c, true, text))
                return Result::Damaged;
            m_emptyShared.push_back(text.empty());
            m_sink.sharedString(text);
        }
    }
    if (!haveSheet)
        return Result::NoSheet;
    return Result::Done;
}

} // namespace kxls
