/*
 * Data-driven tests for three helpers. FrequencyToBand should turn a frequency in megahertz, given
 * as text, into a band name, or an empty string. ComposeDateTime should build a UTC date and time
 * from day, month, year and time text, carrying values outside their range into the next field, or
 * return no value. ClassGMT should report the whole-hour difference between local time and UTC,
 * and the UTC time, from a Clock fixed to a chosen instant and zone.
 */
#include "ClassGMT.h"
#include "Clock.h"
#include "ComposeDateTime.h"
#include "FrequencyToBand.h"

#include <QtTest>

class TestSharedHelpers : public QObject {
    Q_OBJECT
private slots:
    void toBand_data();
    void toBand();
    void compose_data();
    void compose();
    void gmtDiff_data();
    void gmtDiff();
};

void TestSharedHelpers::toBand_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("band");
    QTest::newRow("20 m") << "14.250" << "20";
    // Band edges are inclusive: 144 and 148 both give 2 while 148.5 gives nothing; likewise 1 and
    // 2 both give 160, and 29 still gives 10.
    QTest::newRow("2 m upper edge") << "148" << "2";
    QTest::newRow("2 m lower edge") << "144" << "2";
    QTest::newRow("above 2 m") << "148.5" << "";
    QTest::newRow("6 m") << "50.1" << "6";
    QTest::newRow("10 m upper edge") << "29" << "10";
    QTest::newRow("beyond 10 m") << "29.5" << "";
    QTest::newRow("12 m") << "24.9" << "12";
    QTest::newRow("15 m") << "21.3" << "15";
    QTest::newRow("17 m") << "18.1" << "17";
    QTest::newRow("20 m lower edge") << "14" << "20";
    QTest::newRow("between bands") << "13.5" << "";
    QTest::newRow("30 m") << "10.1" << "30";
    // Leading blanks are skipped before the number is read.
    QTest::newRow("40 m after blanks") << "  7.05" << "40";
    QTest::newRow("80 m") << "3.7" << "80";
    QTest::newRow("160 m upper edge") << "2" << "160";
    QTest::newRow("160 m lower edge") << "1" << "160";
    QTest::newRow("above 160 m") << "2.5" << "";
    // The number ends at the first character that cannot continue it: "14,250" reads as 14, hence
    // 20, and "7.1MHz" as 7.1; "14250", read as megahertz, falls in no band.
    QTest::newRow("comma ends the number") << "14,250" << "20";
    QTest::newRow("kilohertz") << "14250" << "";
    QTest::newRow("unit after the number") << "7.1MHz" << "40";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("letters") << "abc" << "";
    QTest::newRow("negative") << "-14" << "";
    QTest::newRow("below every band") << "0.5" << "";
}

void TestSharedHelpers::toBand()
{
    QFETCH(QString, text);
    QFETCH(QString, band);
    QCOMPARE(FrequencyToBand(text), band);
}

void TestSharedHelpers::compose_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QDateTime>("expected"); // invalid: no value

    // Every expectation is built in UTC, matching the time spec that compose() checks.
    const auto at = [](int y, int m, int d, int h, int min) {
        return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
    };
    QTest::newRow("plain") << "9" << "3" << "2010" << "14:05" << at(2010, 3, 9, 14, 5);
    QTest::newRow("empty time is midnight") << "9" << "3" << "2010" << "" << at(2010, 3, 9, 0, 0);
    // Carries work like date arithmetic: 31 April becomes 1 May, month 13 becomes January of the
    // next year, and day 0 becomes the last day of the month before, 29 February in the leap year
    // 2012.
    QTest::newRow("day carries into May") << "31" << "4" << "2010" << "10:00" << at(2010, 5, 1, 10, 0);
    QTest::newRow("month 13 carries into January") << "5" << "13" << "2010" << "10:00" << at(2011, 1, 5, 10, 0);
    QTest::newRow("29 February of a common year") << "29" << "2" << "2011" << "" << at(2011, 3, 1, 0, 0);
    QTest::newRow("day 0 is the day before") << "0" << "3" << "2012" << "" << at(2012, 2, 29, 0, 0);
    QTest::newRow("seconds kept") << "9" << "3" << "2010" << "14:05:07"
                                  << QDateTime(QDate(2010, 3, 9), QTime(14, 5, 7), Qt::UTC);
    // Any time, day, month or year text that is not a whole number in range gives no value, as
    // does an empty year.
    QTest::newRow("letter in time") << "9" << "3" << "2010" << "14:0a" << QDateTime();
    QTest::newRow("hour 25") << "9" << "3" << "2010" << "25:00" << QDateTime();
    QTest::newRow("minute 60") << "9" << "3" << "2010" << "12:60" << QDateTime();
    QTest::newRow("day not a number") << "x" << "3" << "2010" << "12:00" << QDateTime();
    QTest::newRow("month not whole") << "9" << "3.5" << "2010" << "12:00" << QDateTime();
    QTest::newRow("empty year") << "9" << "3" << "" << "12:00" << QDateTime();
    QTest::newRow("month 0 carries into December") << "1" << "0" << "2010" << "" << at(2009, 12, 1, 0, 0);
    // Days or months at either end of int's range, and any carry past year 9999, are expected to
    // give no value.
    QTest::newRow("day of INT_MIN") << "-2147483648" << "3" << "2010" << "" << QDateTime();
    QTest::newRow("month of INT_MIN") << "9" << "-2147483648" << "2010" << "" << QDateTime();
    QTest::newRow("day of INT_MAX") << "2147483647" << "3" << "2010" << "" << QDateTime();
    QTest::newRow("month of INT_MAX") << "9" << "2147483647" << "2010" << "" << QDateTime();
    QTest::newRow("carried past year 9999") << "1" << "13" << "9999" << "" << QDateTime();
}

void TestSharedHelpers::compose()
{
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, time);
    QFETCH(QDateTime, expected);
    const auto result = ComposeDateTime(day, month, year, time);
    // An invalid expected value marks a row where ComposeDateTime must return an empty optional.
    if (!expected.isValid()) {
        QVERIFY(!result.has_value());
        return;
    }
    QVERIFY(result.has_value());
    QCOMPARE(*result, expected);
    // QDateTime equality compares instants only, so the time spec needs its own check.
    QCOMPARE(result->timeSpec(), Qt::UTC);
}

void TestSharedHelpers::gmtDiff_data()
{
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("hours");
    const auto utc = [](int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC); };
    // Rome's winter and summer rows differ by one hour, so the difference must come from the
    // zone's offset at that instant, daylight saving included.
    QTest::newRow("Rome in winter") << utc(2010, 1, 15, 12, 0) << QByteArray("Europe/Rome") << 1;
    QTest::newRow("Rome in summer") << utc(2010, 7, 15, 12, 0) << QByteArray("Europe/Rome") << 2;
    QTest::newRow("five hours behind") << utc(2010, 1, 15, 12, 0) << QByteArray("UTC-05:00") << -5;
    // 05:30 ahead: local 17:40 against 12:10 UTC counts 5 boundaries, local 18:10 against 12:40 counts 6.
    QTest::newRow("half hour ahead, local minutes from 30") << utc(2010, 1, 15, 12, 10) << QByteArray("Asia/Kolkata") << 5;
    QTest::newRow("half hour ahead, local minutes below 30") << utc(2010, 1, 15, 12, 40) << QByteArray("Asia/Kolkata") << 6;
    // At 23:30 UTC it is 00:30 of the next day in Rome, yet the difference stays 1.
    QTest::newRow("after local midnight, UTC still the day before") << utc(2010, 1, 15, 23, 30)
                                                                    << QByteArray("Europe/Rome") << 1;
}

void TestSharedHelpers::gmtDiff()
{
    QFETCH(QDateTime, utc);
    QFETCH(QByteArray, zone);
    QFETCH(int, hours);
    const QTimeZone tz(zone);
    QVERIFY(tz.isValid());
    // The clock is fixed before ClassGMT is made, and GMT_Time must then give back exactly the
    // fixed UTC instant, with UTC as its spec.
    Clock::setFixed(utc, tz);
    const ClassGMT gmt;
    QCOMPARE(gmt.GMT_DIFF(), hours);
    QCOMPARE(gmt.GMT_Time(), utc);
    QCOMPARE(gmt.GMT_Time().timeSpec(), Qt::UTC);
    Clock::clearFixed();
}

QTEST_GUILESS_MAIN(TestSharedHelpers)
#include "TestSharedHelpers.moc"
