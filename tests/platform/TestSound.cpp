/*
 * Tests Sound::play against three situations: a sound server that really plays, a server whose
 * output is suspended, and no server at all. The KESTRELOG_SOUND_SERVER variable picks the case,
 * and slots that don't match skip themselves. Cue files are sine WAVs written into a temporary
 * folder by writeSine. initTestCase must run before any play, because it stops libpulse from
 * starting a server of its own. cleanup switches off recording mode after every slot, so a test
 * that fails partway cannot leave the next one recording.
 */
#include "Sound.h"
#include "WavInfo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>

namespace {

// KESTRELOG_SOUND_SERVER says what the registration set up: "pulse" (with-pulse) or "none".
QByteArray soundServer()
{
    return qgetenv("KESTRELOG_SOUND_SERVER");
}

// Appends the low `bytes` bytes of value, least significant first, as the RIFF header needs.
void putLe(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

// A 440 Hz sine as a PCM WAV file.
bool writeSine(const QString& path, int sampleRate, int channels, int bits, double seconds)
{
    // For mono 16-bit 44100 Hz over 0.3 s: frames = 13230, align = 2 bytes per frame, data = 26460
    // bytes.
    const int frames = int(sampleRate * seconds);
    const int align = channels * bits / 8;
    QByteArray samples;
    for (int i = 0; i < frames; ++i) {
        // The amplitude of 0.3 keeps samples well inside range: 8-bit values stay near 128 ± 38,
        // and 16-bit values near ± 9830.
        const double v = 0.3 * std::sin(2 * M_PI * 440.0 * i / sampleRate);
        for (int c = 0; c < channels; ++c) {
            if (bits == 8)
                samples += char(quint8(128 + int(v * 127)));
            else
                putLe(samples, quint16(qint16(v * 32767)), 2);
        }
    }
    QByteArray wav("RIFF");
    // The RIFF size counts everything after this field: the 4-byte WAVE tag, the 24-byte fmt chunk
    // and the 8-byte data header, which make 36, plus the samples. That gives 26496 in the example
    // above.
    putLe(wav, 36 + samples.size(), 4);
    wav += "WAVEfmt ";
    putLe(wav, 16, 4);
    // Format tag 1 is plain PCM; the byte rate is sampleRate × align, e.g. 88200 for the mono
    // 16-bit case.
    putLe(wav, 1, 2);
    putLe(wav, channels, 2);
    putLe(wav, sampleRate, 4);
    putLe(wav, sampleRate * align, 4);
    putLe(wav, align, 2);
    putLe(wav, bits, 2);
    wav += "data";
    putLe(wav, samples.size(), 4);
    wav += samples;

    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

// Pauses the null sink of with-pulse, so a stream is taken but never played.
bool suspendSink(bool suspend)
{
    // pactl's exit code is the only check; the sink name must match the one the sound server was
    // set up with.
    return QProcess::execute(QStringLiteral("pactl"),
                             {QStringLiteral("suspend-sink"), QStringLiteral("kestrelog_null"),
                              suspend ? QStringLiteral("1") : QStringLiteral("0")})
        == 0;
}

const char* outcomeName(PlayResult::Outcome outcome)
{
    switch (outcome) {
    // Gives readable outcome names for failure messages.
    case PlayResult::Outcome::PlayedToEnd: return "played to end";
    case PlayResult::Outcome::Recorded: return "recorded";
    case PlayResult::Outcome::TimedOut: return "timed out";
    case PlayResult::Outcome::Failed: return "failed";
    }
    return "?";
}

} // namespace

class TestSound : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void playsToEndIntoSoundServer_data();
    void playsToEndIntoSoundServer();
    void waitIsBoundedWhenOutputStalls();
    void waitIsBoundedWithoutSoundServer();
    void badFileIsAnError_data();
    void badFileIsAnError();
    void testModeRecordsCues();

private:
    QTemporaryDir m_dir;
};

void TestSound::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // libpulse would otherwise start a sound server of its own where none runs.
    const QString clientConf = m_dir.filePath("client.conf");
    QFile conf(clientConf);
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("autospawn = no\n");
    conf.close();
    // Points libpulse at a client.conf that only turns off autospawn; a test run without a server
    // then stays without one.
    qputenv("PULSE_CLIENTCONFIG", clientConf.toLocal8Bit());
}

void TestSound::cleanup()
{
    // Runs after each slot, including failed ones, so recording mode and the recorded cues never
    // leak into the next test.
    Sound::setRecording(false);
    Sound::clearRecordedCues();
}

void TestSound::playsToEndIntoSoundServer_data()
{
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bits");
    QTest::addColumn<double>("seconds");

    QTest::newRow("mono 16-bit 44.1 kHz") << 44100 << 1 << 16 << 0.3;
    QTest::newRow("stereo 8-bit 22.05 kHz") << 22050 << 2 << 8 << 0.3;
}

void TestSound::playsToEndIntoSoundServer()
{
    if (soundServer() != "pulse")
        QSKIP("needs the sound server of with-pulse");
    QFETCH(int, sampleRate);
    QFETCH(int, channels);
    QFETCH(int, bits);
    QFETCH(double, seconds);

    // The data tag goes into the file name, so each row writes its own WAV.
    const QString path = m_dir.filePath(QStringLiteral("sine-%1.wav").arg(QTest::currentDataTag()));
    QVERIFY(writeSine(path, sampleRate, channels, bits, seconds));

    QElapsedTimer timer;
    timer.start();
    const PlayResult result = Sound::play(path);
    const qint64 elapsed = timer.elapsed();

    QVERIFY2(result.outcome == PlayResult::Outcome::PlayedToEnd,
             qPrintable(QStringLiteral("%1: %2").arg(outcomeName(result.outcome), result.error)));
    QVERIFY(result.ok());
    QVERIFY(result.error.isEmpty());
    // The play waited for the sound rather than returning when it started.
    QVERIFY2(elapsed >= qint64(seconds * 1000 * 0.8), qPrintable(QString::number(elapsed)));
}

void TestSound::waitIsBoundedWhenOutputStalls()
{
    if (soundServer() != "pulse")
        QSKIP("needs the sound server of with-pulse");

    const QString path = m_dir.filePath("stalled.wav");
    QVERIFY(writeSine(path, 44100, 1, 16, 0.3));
    // The sound's length is taken from the file itself, e.g. 300 ms for 0.3 s at 44100 Hz.
    const qint64 lengthMs = WavInfo::readFile(path).info->durationMs();

    // A suspended sink takes the stream but never plays it, so no end ever comes.
    QVERIFY(suspendSink(true));
    QElapsedTimer timer;
    timer.start();
    const PlayResult result = Sound::play(path);
    const qint64 elapsed = timer.elapsed();
    // The sink is resumed right after play and before any check, so a failing check cannot leave
    // it suspended for later tests.
    QVERIFY(suspendSink(false));

    QVERIFY2(result.outcome == PlayResult::Outcome::TimedOut, outcomeName(result.outcome));
    QVERIFY(!result.ok());
    QVERIFY2(result.error.contains(path), qPrintable(result.error));
    // play must wait about the sound's length plus MarginMs and then give up: no more than 100 ms
    // early and no more than 2 s late.
    QVERIFY2(elapsed >= lengthMs + Sound::MarginMs - 100, qPrintable(QString::number(elapsed)));
    QVERIFY2(elapsed <= lengthMs + Sound::MarginMs + 2000, qPrintable(QString::number(elapsed)));
}

void TestSound::waitIsBoundedWithoutSoundServer()
{
    if (soundServer() != "none")
        QSKIP("needs a registration without a sound server");

    const QString path = m_dir.filePath("sine.wav");
    QVERIFY(writeSine(path, 44100, 1, 16, 0.3));
    const qint64 lengthMs = WavInfo::readFile(path).info->durationMs();

    QElapsedTimer timer;
    timer.start();
    const PlayResult result = Sound::play(path);
    const qint64 elapsed = timer.elapsed();

    // Without a server, either Failed or TimedOut passes; only playing to the end is wrong.
    QVERIFY2(result.outcome != PlayResult::Outcome::PlayedToEnd, outcomeName(result.outcome));
    QVERIFY(!result.ok());
    QVERIFY(!result.error.isEmpty());
    // A bound on a wait that would otherwise never end, not a speed goal.
    QVERIFY2(elapsed <= lengthMs + Sound::MarginMs + 2000, qPrintable(QString::number(elapsed)));
}

void TestSound::badFileIsAnError_data()
{
    // An empty value means no file is written at all.
    QTest::addColumn<QByteArray>("content"); // empty: no file at all

    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("text file") << QByteArray("a cue that is only words\n");
    // The explicit length of 12 keeps the bytes after the embedded NULs; they form a RIFF/WAVE
    // header with no fmt or data chunk.
    QTest::newRow("header without data") << QByteArray("RIFF\x04\0\0\0WAVE", 12);
}

void TestSound::badFileIsAnError()
{
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath(QStringLiteral("bad-%1.wav").arg(QTest::currentDataTag()));
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    const PlayResult result = Sound::play(path);
    QCOMPARE(result.outcome, PlayResult::Outcome::Failed);
    QVERIFY(!result.ok());
    // Each error must name the file, whatever the reason it could not be played.
    QVERIFY2(result.error.contains(path), qPrintable(result.error));
}

void TestSound::testModeRecordsCues()
{
    // In recording mode play does not read the file, so a path that doesn't exist is enough.
    const QString cue = m_dir.filePath("Voice/nuova.wav"); // need not exist in test mode
    Sound::setRecording(true);
    QVERIFY(Sound::isRecording());

    const PlayResult played = Sound::play(cue);
    Sound::beep();
    QCOMPARE(played.outcome, PlayResult::Outcome::Recorded);
    QVERIFY(played.ok());
    // Cues are recorded in call order, and beep is recorded as the fixed BeepCue name.
    QCOMPARE(Sound::recordedCues(), QStringList({cue, Sound::BeepCue}));

    Sound::clearRecordedCues();
    QVERIFY(Sound::recordedCues().isEmpty());

    Sound::setRecording(false);
    // With recording off, the same missing file is a real play and fails, and nothing more is
    // recorded.
    QCOMPARE(Sound::play(cue).outcome, PlayResult::Outcome::Failed);
    QVERIFY(Sound::recordedCues().isEmpty());
}

QTEST_GUILESS_MAIN(TestSound)
#include "TestSound.moc"
