/*
 * Strips telnet commands from a node's byte stream with a state machine whose state lasts between
 * take() calls, so a command split across reads is still recognised. Data bytes go to the return
 * value. Refusals for offered or requested options collect in m_replies until takeReplies() hands
 * them over. m_refused keeps each refusal to once per connection until clear().
 */
#include "ClusterTelnetFilter.h"

namespace {

constexpr uchar Iac = 255;
constexpr uchar Dont = 254;
constexpr uchar Do = 253;
constexpr uchar Wont = 252;
constexpr uchar Will = 251;
constexpr uchar Sb = 250;
constexpr uchar Se = 240;

} // namespace

QByteArray ClusterTelnetFilter::take(QByteArrayView bytes)
{
    QByteArray data;
    data.reserve(bytes.size());
    for (const char raw : bytes) {
        const uchar byte = uchar(raw);
        switch (m_state) {
        case State::Data:
            if (byte == Iac)
                m_state = State::Command;
            else
                data += raw;
            break;
        case State::Command:
            if (byte == Iac) {
                data += raw;
                m_state = State::Data;
            } else if (byte >= Will) {
                m_verb = byte;
                m_state = State::Option;
            } else if (byte == Sb) {
                m_state = State::Sub;
            } else {
                m_state = State::Data; // NOP, GA, AYT and the like carry no data
            }
            break;
        case State::Option: {
            // Refuse what is offered or asked; a refusal from the node needs no answer.
            const uchar answer = m_verb == Will ? Dont : m_verb == Do ? Wont : 0;
            // The answer verb and option make the key; WILL with option 1 gives DONT, 254 << 8 | 1
            // = 65025.
            const int key = answer << 8 | byte;
            if (answer != 0 && !m_refused.contains(key)) {
                m_refused.insert(key);
                m_replies += char(Iac);
                m_replies += char(answer);
                m_replies += raw;
            }
            m_state = State::Data;
            break;
        }
        case State::Sub:
            // Everything inside a subnegotiation is dropped; only an IAC can lead out of it.
            if (byte == Iac)
                m_state = State::SubCommand;
            break;
        case State::SubCommand:
            // IAC followed by anything but SE, an IAC IAC inside the subnegotiation for one, goes
            // back to Sub.
            m_state = byte == Se ? State::Data : State::Sub;
            break;
        }
    }
    return data;
}

QByteArray ClusterTelnetFilter::takeReplies()
{
    QByteArray replies;
    // The swap hands the bytes over without copying and leaves m_replies empty for the next
    // refusals.
    replies.swap(m_replies);
    return replies;
}

void ClusterTelnetFilter::clear()
{
    m_state = State::Data;
    m_verb = 0;
    m_replies.clear();
    m_refused.clear();
}
