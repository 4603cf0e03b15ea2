/*
 * Plays WAV cues synchronously. A local event loop runs until QSoundEffect stops playing, reports
 * an error, or a timer at the file's duration plus MarginMs fires. The WAV header is read first,
 * so a missing or malformed file fails before any audio object exists. A process-wide recording
 * switch turns every play and beep into a list entry instead.
 */
#include "Sound.h"

#include "WavInfo.h"

#include <QApplication>
#include <QAudioDevice>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Sound)
};
} // namespace

namespace {

struct RecordingState {
    bool on = false;
    QStringList cues;
};

RecordingState& recording()
{
    // A function-local static, made on first use and shared by every call.
    static RecordingState state;
    return state;
}

PlayResult result(PlayResult::Outcome outcome, const QString& error = QString())
{
    PlayResult r;
    r.outcome = outcome;
    r.error = error;
    return r;
}

} // namespace

PlayResult Sound::play(const QString& path)
{
    if (recording().on) {
        recording().cues.append(path);
        return result(PlayResult::Outcome::Recorded);
    }

    const WavReadResult header = WavInfo::readFile(path);
    if (!header.info)
        return result(PlayResult::Outcome::Failed, header.error);

    // Without an output QSoundEffect would load the file and then wait for ever.
    if (QMediaDevices::defaultAudioOutput().isNull())
        return result(PlayResult::Outcome::Failed,
                      Text::tr("The sound %1 was not played: there is no sound output.")
                          .arg(path));

    // E.g. a 1500 ms file waits at most 4500 ms.
    const qint64 limitMs = header.info->durationMs() + MarginMs;
    QSoundEffect effect;
    QEventLoop loop;
    PlayResult outcome = result(PlayResult::Outcome::TimedOut,
                                Text::tr("The sound %1 did not finish within %2 ms.")
                                    .arg(path)
                                    .arg(limitMs));
    // done lets finish keep only the first outcome, whether it comes from a signal or the timer.
    bool done = false;
    const auto finish = [&](const PlayResult& r) {
        if (done)
            return;
        done = true;
        outcome = r;
        loop.quit();
    };

    // QSoundEffect counts as playing from the call to play(), through loading, until the
    // sound server has run out of data.
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect.isPlaying())
            finish(result(PlayResult::Outcome::PlayedToEnd));
    });
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Error)
            finish(result(PlayResult::Outcome::Failed,
                          Text::tr("The sound %1 could not be played.").arg(path)));
    });
    // The timer passes the TimedOut result prepared above, and with the loop as its context it
    // cannot fire after play() returns.
    QTimer::singleShot(limitMs, Qt::PreciseTimer, &loop, [&] { finish(outcome); });

    effect.setSource(QUrl::fromLocalFile(path));
    effect.play();
    // A source that fails at once may already report Error here, before the loop could see
    // statusChanged.
    if (effect.status() == QSoundEffect::Error)
        finish(result(PlayResult::Outcome::Failed,
                      Text::tr("The sound %1 could not be played.").arg(path)));
    // Clicks and keys stay queued while the cue plays.
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Set before stop(), so a playingChanged emitted by stopping cannot change the outcome.
    done = true;
    effect.stop();
    return outcome;
}

void Sound::beep()
{
    if (recording().on) {
        recording().cues.append(BeepCue);
        return;
    }
    // The beep needs a window system; a program without one stays silent.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

void Sound::setRecording(bool on)
{
    recording().on = on;
}

bool Sound::isRecording()
{
    return recording().on;
}

QStringList Sound::recordedCues()
{
    return recording().cues;
}

void Sound::clearRecordedCues()
{
    recording().cues.clear();
}
