#include "WavInfo.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A chunk as written, with its pad byte when the size is odd.
QByteArray chunk(const QByteArray& id, const QByteArray& body, quint32 claimedSize = 0)
{
    QByteArray c = id + le32(claimedSize ? claimedSize : quint32(body.size())) + body;
    if (body.size() & 1)
        c += '\0';
    return c;
}

QByteArray fmtBody(int tag, int channels, int rate, int bits, quint32 byteRateField = 0)
{
    const int align = channels * bits / 8;
    const quint32 byteRate = byteRateField ? byteRateField : quint32(rate * align);
    return le16(tag) + le16(channels) + le32(rate) + le32(byteRate) + le16(align) + le16(bits);
}

QByteArray riff(const QByteArray& chunks, const QByteArray& form = "WAVE")
{
    return "RIFF" + le32(quint32(4 + chunks.size())) + form + chunks;
}

QByteArray silence(int bytes)
{
    return QByteArray(bytes, '\0');
}

} // namespace

class TestWavInfo : public QObject {
    Q_OBJECT
private slots:
    void readsHeader_data();
    void readsHeader();
    void refusesBadHeader_data();
    void refusesBadHeader();
    void fileErrorsNameThePath();
};

void TestWavInfo::readsHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<qint64>("dataBytes");
    QTest::addColumn<qint64>("durationMs");

    QTest::newRow("mono 16-bit, half a second")
        << riff(chunk("fmt ", fmtBody(1, 1, 44100, 16)) + chunk("data", silence(44100)))
        << 1 << 44100 << 16 << qint64(44100) << qint64(500);
    QTest::newRow("stereo 8-bit, one second")
        << riff(chunk("fmt ", fmtBody(1, 2, 22050, 8)) + chunk("data", silence(44100)))
        << 2 << 22050 << 8 << qint64(44100) << qint64(1000);
    QTest::newRow("odd-sized chunk before fmt is padded")
        << riff(chunk("LIST", "abc") + chunk("fmt ", fmtBody(1, 1, 8000, 8))
                + chunk("data", silence(4000)))
        << 1 << 8000 << 8 << qint64(4000) << qint64(500);
    QTest::newRow("data before fmt")
        << riff(chunk("data", silence(16000)) + chunk("fmt ", fmtBody(1, 1, 8000, 16)))
        << 1 << 8000 << 16 << qint64(16000) << qint64(1000);
    QTest::newRow("streamed size is cut to the bytes present")
        << riff(chunk("fmt ", fmtBody(1, 1, 8000, 8)) + chunk("data", silence(800), 0xFFFFFFFF))
        << 1 << 8000 << 8 << qint64(800) << qint64(100);
    QTest::newRow("wrong byte-rate field is not trusted for PCM")
        << riff(chunk("fmt ", fmtBody(1, 1, 8000, 8, 1)) + chunk("data", silence(8000)))
        << 1 << 8000 << 8 << qint64(8000) << qint64(1000);
    QTest::newRow("extensible format with a longer fmt chunk")
        << riff(chunk("fmt ", fmtBody(0xFFFE, 2, 48000, 16) + le16(22) + silence(22))
                + chunk("data", silence(19200)))
        << 2 << 48000 << 16 << qint64(19200) << qint64(100);
    QTest::newRow("length rounds up")
        << riff(chunk("fmt ", fmtBody(1, 1, 8000, 8)) + chunk("data", silence(1)))
        << 1 << 8000 << 8 << qint64(1) << qint64(1);
}

void TestWavInfo::readsHeader()
{
    QFETCH(QByteArray, bytes);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));

    const WavReadResult result = WavInfo::read(buffer);
    QVERIFY2(result.info, qPrintable(result.error));
    QVERIFY(result.error.isEmpty());
    QTEST(result.info->channels, "channels");
    QTEST(result.info->sampleRate, "sampleRate");
    QTEST(result.info->bitsPerSample, "bits");
    QTEST(result.info->dataBytes, "dataBytes");
    QTEST(result.info->durationMs(), "durationMs");
}

void TestWavInfo::refusesBadHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray fmt = chunk("fmt ", fmtBody(1, 1, 8000, 8));
    const QByteArray data = chunk("data", silence(100));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut inside the RIFF header") << QByteArray("RIFF\x10\0\0\0WA", 10);
    QTest::newRow("text file") << QByteArray("this is not a sound, only some words\n");
    QTest::newRow("RIFF of another form") << riff(fmt + data, "AVI ");
    QTest::newRow("no fmt chunk") << riff(data);
    QTest::newRow("no data chunk") << riff(fmt);
    QTest::newRow("fmt chunk too short") << riff(chunk("fmt ", silence(10)) + data);
    QTest::newRow("sample rate zero") << riff(chunk("fmt ", fmtBody(1, 1, 0, 8)) + data);
    QTest::newRow("no channels") << riff(chunk("fmt ", fmtBody(1, 0, 8000, 8)) + data);
    QTest::newRow("fmt chunk cut off by the end of file")
        << riff(fmt + data).left(12 + 8 + 6);
}

void TestWavInfo::refusesBadHeader()
{
    QFETCH(QByteArray, bytes);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));

    const WavReadResult result = WavInfo::read(buffer);
    QVERIFY(!result.info);
    QVERIFY(!result.error.isEmpty());
}

void TestWavInfo::fileErrorsNameThePath()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    const QString missing = dir.filePath("nuova.wav");
    WavReadResult result = WavInfo::readFile(missing);
    QVERIFY(!result.info);
    QVERIFY2(result.error.contains(missing), qPrintable(result.error));

    const QString garbage = dir.filePath("collegata.wav");
    QFile file(garbage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a wav");
    file.close();
    result = WavInfo::readFile(garbage);
    QVERIFY(!result.info);
    QVERIFY2(result.error.contains(garbage), qPrintable(result.error));
}

QTEST_GUILESS_MAIN(TestWavInfo)
#include "TestWavInfo.moc"
