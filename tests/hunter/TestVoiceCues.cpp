#include "WavInfo.h"

#include <QtTest>

// The cues are made once by tools/make-voice and kept in the sources; a cue plays to its
// end before the entry goes on, so each must be a short, plain PCM sound.
class TestVoiceCues : public QObject {
    Q_OBJECT
private slots:
    void shippedCue_data();
    void shippedCue();
};

void TestVoiceCues::shippedCue_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"nuova.wav", "collegata.wav", "confermata.wav", "accreditata.wav"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestVoiceCues::shippedCue()
{
    QFETCH(QString, name);
    const WavReadResult read = WavInfo::readFile(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/") + name);
    QVERIFY2(read.info, qPrintable(read.error));
    QCOMPARE(read.info->formatTag, 1);
    QCOMPARE(read.info->channels, 1);
    QVERIFY(read.info->durationMs() > 200);
    QVERIFY(read.info->durationMs() < 1500);
}

QTEST_GUILESS_MAIN(TestVoiceCues)
#include "TestVoiceCues.moc"
