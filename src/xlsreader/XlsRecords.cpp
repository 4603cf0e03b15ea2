/*
 * Reads the workbook stream's records one at a time, each a four-byte head (type, body length) and
 * its body. One record can be held back so the next read returns it first, which is how
 * `continued` stops at the first record that is not CONTINUE without losing it.
 */
#include "XlsRecords.h"

namespace kxls {

bool RecordReader::next(std::uint16_t& type, std::vector<unsigned char>& body)
{
    if (m_held) {
        m_held = false;
        type = m_heldType;
        body.swap(m_heldBody);
        return true;
    }
    unsigned char head[4];
    // Fewer than four bytes left is the stream's normal end, not damage.
    if (m_stream.size() - m_stream.position() < sizeof head)
        return false;
    if (!m_stream.read(head, sizeof head))
        return fail();
    type = u16(head);
    body.resize(u16(head + 2));
    if (!m_stream.read(body.data(), body.size()))
        return fail();
    // Progress is reported at every 4096th record; a false answer stops the reading.
    if (++m_records % 4096 == 0 && !m_sink.progress(m_stream.position(), m_stream.size())) {
        m_stopped = true;
        return false;
    }
    return true;
}

void RecordReader::hold(std::uint16_t type, std::vector<unsigned char>& body)
{
    m_held = true;
    m_heldType = type;
    m_heldBody.swap(body);
}

bool RecordReader::continued(std::vector<unsigned char>& all, std::vector<std::size_t>& breaks)
{
    std::uint16_t type = 0;
    std::vector<unsigned char> body;
    while (next(type, body)) {
        if (type != RecContinue) {
            hold(type, body);
            return true;
        }
        // These offsets let `Cursor` find each CONTINUE record's leading option byte.
        breaks.push_back(all.size());
        all.insert(all.end(), body.begin(), body.end());
    }
    // Reaching the stream's end still succeeds; only damage or a stop fails.
    return !m_damaged && !m_stopped;
}

} // namespace kxls
