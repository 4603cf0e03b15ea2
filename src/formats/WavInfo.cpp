#include "WavInfo.h"

#include "RegularFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>

#include <memory>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(WavInfo)
};
} // namespace

namespace {

constexpr int FormatPcm = 1;
constexpr int FormatFloat = 3;
constexpr int FormatExtensible = 0xFFFE;

WavReadResult failure(const QString& error)
{
    WavReadResult result;
    result.error = error;
    return result;
}

} // namespace

qint64 WavInfo::durationMs() const
{
    if (bytesPerSecond <= 0)
        return 0;
    return (dataBytes * 1000 + bytesPerSecond - 1) / bytesPerSecond;
}

WavReadResult WavInfo::readFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return failure(Text::tr("The sound file %1 does not exist.").arg(path));
    // A FIFO in the cue's place would hang the read of its header.
    QString reason;
    const std::unique_ptr<QFile> file = FormatFiles::openRegularFile(path, reason);
    if (!file)
        return failure(Text::tr("The sound file %1 cannot be opened: %2").arg(path, reason));
    WavReadResult result = read(*file);
    if (!result.info)
        result.error = Text::tr("The sound file %1 is not a usable WAV file: %2")
                           .arg(path, result.error);
    return result;
}

WavReadResult WavInfo::read(QIODevice& device)
{
    const qint64 start = device.pos();
    const qint64 end = device.size();

    const QByteArray riff = device.read(12);
    if (riff.size() < 12)
        //: Why a sound file cannot be played; it follows the file's name.
        return failure(Text::tr("the file is shorter than a RIFF header"));
    if (!riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        //: Why a sound file cannot be played; it follows the file's name.
        return failure(Text::tr("it is not a RIFF WAVE file"));

    WavInfo info;
    bool haveFormat = false;
    bool haveData = false;
    qint64 pos = start + 12;
    // Chunks may come in any order and a writer may add its own; walk them all
    // until both the format and the data are known.
    while (!(haveFormat && haveData) && pos + 8 <= end) {
        if (!device.seek(pos))
            //: Why a sound file cannot be played; it follows the file's name.
            return failure(Text::tr("cannot seek to offset %1").arg(pos));
        const QByteArray header = device.read(8);
        if (header.size() < 8)
            break;
        const QByteArray id = header.left(4);
        const qint64 size = qFromLittleEndian<quint32>(header.constData() + 4);
        const qint64 body = pos + 8;

        if (id == "fmt ") {
            if (size < 16)
                //: Why a sound file cannot be played; it follows the file's name.
                return failure(Text::tr("the format chunk is too short"));
            const QByteArray fmt = device.read(16);
            if (fmt.size() < 16)
                //: Why a sound file cannot be played; it follows the file's name.
                return failure(Text::tr("the format chunk is cut off"));
            const char* p = fmt.constData();
            info.formatTag = qFromLittleEndian<quint16>(p);
            info.channels = qFromLittleEndian<quint16>(p + 2);
            info.sampleRate = static_cast<int>(qFromLittleEndian<quint32>(p + 4));
            const qint64 headerRate = qFromLittleEndian<quint32>(p + 8);
            info.blockAlign = qFromLittleEndian<quint16>(p + 12);
            info.bitsPerSample = qFromLittleEndian<quint16>(p + 14);
            const bool linear = info.formatTag == FormatPcm || info.formatTag == FormatFloat
                || info.formatTag == FormatExtensible;
            // Writers get the byte-rate field wrong more often than the block size.
            info.bytesPerSecond = linear ? qint64(info.sampleRate) * info.blockAlign : headerRate;
            if (info.channels <= 0 || info.sampleRate <= 0 || info.bytesPerSecond <= 0)
                //: Why a sound file cannot be played; it follows the file's name.
                return failure(Text::tr("the format chunk gives no playing rate"));
            haveFormat = true;
        } else if (id == "data") {
            // A streamed or cut-off file claims more than it holds.
            info.dataBytes = qMin(size, end - body);
            haveData = true;
        }
        pos = body + size + (size & 1);
    }

    if (!haveFormat)
        //: Why a sound file cannot be played; it follows the file's name.
        return failure(Text::tr("it has no format chunk"));
    if (!haveData)
        //: Why a sound file cannot be played; it follows the file's name.
        return failure(Text::tr("it has no data chunk"));
    WavReadResult result;
    result.info = info;
    return result;
}
