/*
 * Checks Clock, which gives the current moment in UTC and local time, cut to whole seconds, and
 * the UTC offset in hours and seconds, from the system clock or from a moment and zone fixed by
 * setFixed until clearFixed. A fixed moment comes either with an explicit zone or, without one, in
 * the process zone, which ScopedTz sets through TZ. cleanup() clears the fixed moment so no test
 * inherits another's. One offset table serves both the explicit-zone and system-zone tests, so
 * each row must hold in both.
 */
#include "Clock.h"

#include <QTest>

#include <ctime>

namespace {

QDateTime utc(int year, int month, int day, int hour, int minute, int second = 0, int ms = 0)
{
    // Second and millisecond default to 0, so most rows give only the minute.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC);
}

// Sets the process's TZ for one test and puts the old one back.
class ScopedTz {
public:
    // Records whether TZ existed and its value before replacing it; tzset() makes the C library
    // read the new TZ.
    explicit ScopedTz(const QByteArray& zone)
        : m_had(qEnvironmentVariableIsSet("TZ"))
        , m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTz()
    {
        // An absent TZ is put back as absent rather than set empty, which would not be the same
        // zone.
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

} // namespace

class TestClock : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Clock::clearFixed(); }
    void fixedMomentAndClear();
    void wholeSeconds();
    void offsetInAZone_data();
    void offsetInAZone();
    void offsetFromTheSystemZone_data();
    void offsetFromTheSystemZone();
    void utcComesFromTheUtcClock();
};

void TestClock::fixedMomentAndClear()
{
    const QDateTime moment = utc(2010, 3, 9, 14, 5, 7);
    // Rome in early March is UTC+1, so 14:05:07 UTC reads 15:05:07 locally, and QDateTime equality
    // still compares the same instant.
    Clock::setFixed(moment, QTimeZone("Europe/Rome"));
    QVERIFY(Clock::isFixed());
    QCOMPARE(Clock::utcNow(), moment);
    QCOMPARE(Clock::utcNow().timeSpec(), Qt::UTC);
    QCOMPARE(Clock::localNow().time(), QTime(15, 5, 7));
    QCOMPARE(Clock::localNow(), moment);  // the same instant

    // A moment given in another spec is still that instant.
    Clock::setFixed(moment.toTimeZone(QTimeZone("America/New_York")));
    // setFixed without a zone still takes the instant, whatever spec the moment carries.
    QCOMPARE(Clock::utcNow().time(), QTime(14, 5, 7));

    Clock::clearFixed();
    QVERIFY(!Clock::isFixed());
    // After clearFixed the real clock answers.
    QVERIFY(Clock::utcNow().date().year() > 2020);
}

void TestClock::wholeSeconds()
{
    // The 999 ms are cut, not rounded up, so UTC stays on the 9th; the Rome offset of +1 alone
    // moves local time to 00:59:59 on the 10th.
    Clock::setFixed(utc(2010, 3, 9, 23, 59, 59, 999), QTimeZone("Europe/Rome"));
    QCOMPARE(Clock::utcNow(), utc(2010, 3, 9, 23, 59, 59));
    QCOMPARE(Clock::localNow().time(), QTime(0, 59, 59));
    QCOMPARE(Clock::localNow().date(), QDate(2010, 3, 10));
}

void TestClock::offsetInAZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("seconds");
    // The hours column is the local hour of day minus the UTC hour: here 13 − 12 = 1.
    QTest::newRow("Rome in winter") << QByteArray("Europe/Rome") << utc(2010, 1, 15, 12, 0) << 1 << 3600;
    QTest::newRow("Rome in summer") << QByteArray("Europe/Rome") << utc(2010, 7, 15, 12, 0) << 2 << 7200;
    // 23:30 UTC is 01:30 local on the next day; the hours still come out as 2, so the day wrap is
    // counted.
    QTest::newRow("Rome across midnight") << QByteArray("Europe/Rome") << utc(2010, 7, 15, 23, 30) << 2 << 7200;
    // 02:00 UTC is 21:00 local on the day before, giving −5 across the wrap.
    QTest::newRow("New York in winter") << QByteArray("America/New_York") << utc(2010, 1, 15, 2, 0) << -5 << -18000;
    QTest::newRow("UTC") << QByteArray("UTC") << utc(2010, 1, 15, 12, 0) << 0 << 0;
    // Half-hour zones: hour boundaries between the two readings are counted.
    QTest::newRow("Kolkata, quarter past") << QByteArray("Asia/Kolkata") << utc(2010, 1, 15, 7, 15) << 5 << 19800;
    // 07:45 UTC is 13:15 local, so 13 − 7 gives 6 hours, while 07:15 UTC, at 12:45, gives 5; the
    // seconds stay 19800 in both.
    QTest::newRow("Kolkata, quarter to") << QByteArray("Asia/Kolkata") << utc(2010, 1, 15, 7, 45) << 6 << 19800;
    // 07:45 UTC is 04:15 local, giving −3 hours for an offset of −3.5 h.
    QTest::newRow("St John's, quarter to") << QByteArray("America/St_Johns") << utc(2010, 1, 15, 7, 45) << -3 << -12600;
}

void TestClock::offsetInAZone()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, moment);
    QFETCH(int, hours);
    QFETCH(int, seconds);
    Clock::setFixed(moment, QTimeZone(zone));
    QCOMPARE(Clock::utcOffsetHours(), hours);
    QCOMPARE(Clock::utcOffsetSeconds(), seconds);
    QCOMPARE(Clock::utcNow(), moment);
}

void TestClock::offsetFromTheSystemZone_data()
{
    // Reuses the rows, so each must also hold when the zone comes from TZ.
    offsetInAZone_data();
}

void TestClock::offsetFromTheSystemZone()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, moment);
    QFETCH(int, hours);
    QFETCH(int, seconds);
    // Declared before setFixed so the zone is in place when Clock reads it, and restored when the
    // test ends.
    const ScopedTz tz(zone);
    Clock::setFixed(moment);
    QCOMPARE(Clock::utcOffsetHours(), hours);
    QCOMPARE(Clock::utcOffsetSeconds(), seconds);
    QCOMPARE(Clock::localNow().timeSpec(), Qt::LocalTime);
    QCOMPARE(Clock::localNow().toUTC(), moment);
}

void TestClock::utcComesFromTheUtcClock()
{
    // In a zone half an hour off the hour, local minus whole hours would be 30 minutes wrong.
    const ScopedTz tz("Asia/Kolkata");
    // One second of slack on each side because utcNow() cuts the milliseconds.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const QDateTime now = Clock::utcNow();
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
    QCOMPARE(now.timeSpec(), Qt::UTC);
    QCOMPARE(now.time().msec(), 0);
    QVERIFY(before <= now && now <= after);
    QCOMPARE(Clock::utcOffsetSeconds(), 19800);
    // Local and UTC readings agree to the second, and the 19800 offset equals 5.5 hours.
    QCOMPARE(Clock::localNow().toUTC().secsTo(now), 0);
}

// Clock needs no application object.
QTEST_APPLESS_MAIN(TestClock)
#include "TestClock.moc"
