#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class QIODevice;
struct WavReadResult;

// What a RIFF WAVE header says about the sound: enough to know how long it plays,
// so a wait on playback can be bounded by the file itself.
class WavInfo {
public:
    int formatTag = 0;          // 1 PCM, 3 float, 0xFFFE extensible, others compressed
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
    qint64 bytesPerSecond = 0;  // as used for the length: from the block size for PCM
    qint64 dataBytes = 0;       // sound data actually present in the file

    // Playing time, rounded up to the next millisecond.
    qint64 durationMs() const;

    static WavReadResult readFile(const QString& path);
    // Reads from the current position of an open, seekable device.
    static WavReadResult read(QIODevice& device);
};

struct WavReadResult {
    std::optional<WavInfo> info;
    QString error;              // set exactly when info is absent
};
