#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>

// Takes the telnet commands out of what a node sends, however the reads split them: option
// offers and requests (IAC WILL/WONT/DO/DONT and the option), subnegotiations (IAC SB ... IAC
// SE) and the two-byte commands; IAC IAC stands for one data byte 255. Like a plain line
// client, it refuses every option: a WILL is answered DONT and a DO is answered WONT, each
// option once per connection, so a node that repeats itself cannot start a loop.
class ClusterTelnetFilter {
public:
    // The data bytes of `bytes`, without the commands.
    QByteArray take(QByteArrayView bytes);
    // The refusals that the commands taken so far call for, emptied by the call.
    QByteArray takeReplies();
    // A new connection starts without any state.
    void clear();

private:
    enum class State { Data, Command, Option, Sub, SubCommand };
    State m_state = State::Data;
    uchar m_verb = 0;
    QByteArray m_replies;
    QSet<int> m_refused; // verb << 8 | option, of the refusals sent
};
