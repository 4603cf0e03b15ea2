#pragma once

#include <QString>
#include <QStringList>

struct PlayResult {
    enum class Outcome {
        PlayedToEnd,
        Recorded,   // test mode: the cue was noted, nothing played
        TimedOut,   // no end was seen within the file's length plus the margin
        Failed,     // missing or unreadable file, no sound output, or the player refused it
    };
    Outcome outcome = Outcome::Failed;
    QString error;  // set for TimedOut and Failed
    bool ok() const { return outcome == Outcome::PlayedToEnd || outcome == Outcome::Recorded; }
};

// Sound cues. A play blocks until the sound ends, but never longer than the file's own
// length plus MarginMs: QSoundEffect never reports an end where no sound server runs.
class Sound {
public:
    // PulseAudio reports the end only once its buffer, up to two seconds deep, has drained.
    static constexpr int MarginMs = 3000;

    static PlayResult play(const QString& path);
    static void beep();

    // Test mode: every play and beep is noted instead of sounding.
    static void setRecording(bool on);
    static bool isRecording();
    // Paths as given to play(); BeepCue for a beep.
    static QStringList recordedCues();
    static void clearRecordedCues();
    static inline const QString BeepCue = QStringLiteral("<beep>");
};
