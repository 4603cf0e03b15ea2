#include "WriteThrough.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

WriteThrough::WriteThrough(int descriptor, QObject* parent) : QIODevice(parent), m_descriptor(descriptor)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

QString WriteThrough::failureText() const
{
    return m_failure == 0 ? QString() : QString::fromLocal8Bit(std::strerror(m_failure));
}

bool WriteThrough::outOfRoom() const
{
    return m_failure == ENOSPC || m_failure == EDQUOT;
}

qint64 WriteThrough::readData(char*, qint64)
{
    return -1;
}

qint64 WriteThrough::writeData(const char* data, qint64 size)
{
    if (m_failure != 0)
        return -1;
    qint64 done = 0;
    while (done < size) {
        const ssize_t now = ::write(m_descriptor, data + done, size_t(size - done));
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0) {
            // A short write is followed by the write that says why; one that writes nothing
            // and says nothing is the disk's room all the same.
            m_failure = now < 0 && errno != 0 ? errno : ENOSPC;
            setErrorString(failureText());
            return -1;
        }
        done += now;
        m_written += now;
    }
    return done;
}
