// The header of a WAV file, as the sound cues are measured before they play.
#include "FuzzInput.h"
#include "WavInfo.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = fuzz::asBytes(data, size);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    const WavReadResult read = WavInfo::read(device);
    if (read.info)
        read.info->durationMs();
    return 0;
}
