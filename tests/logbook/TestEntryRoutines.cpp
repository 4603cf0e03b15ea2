/*
 * Tests the entry-form helpers: time normalisation, filling in the current UTC time and date, the
 * default RST for a mode, right padding, and opening a file in the text editor. Tests that need
 * "now" fix the clock with Clock::setFixed, and cleanup clears it after each test. The widget
 * helpers are checked against the plain text functions they share results with. OpenInNotepad is
 * checked through a ShellRecorder, whose requests() list shows what was asked of the desktop.
 */
#include "Clock.h"
#include "EntryRoutines.h"
#include "ShellRecorder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

class TestEntryRoutines : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void normalizeTime_data();
    void normalizeTime();
    void currentUtc_data();
    void currentUtc();
    void rstForMode_data();
    void rstForMode();
    void rstFollowsTheChosenMode();
    void padRight_data();
    void padRight();
    void openInNotepad_data();
    void openInNotepad();
};

void TestEntryRoutines::cleanup()
{
    // Runs after every test function, so a fixed clock set by one test cannot leak into the next.
    Clock::clearFixed();
}

void TestEntryRoutines::normalizeTime_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty stays empty") << "" << "";
    // Any single character is replaced by the current time, and that time is UTC: the fixed
    // instant is 21:07 UTC, while Rome would read 22:07.
    QTest::newRow("one digit: now") << "7" << "21:07";
    QTest::newRow("one letter: now") << "x" << "21:07";
    QTest::newRow("one blank: now") << " " << "21:07";
    // Two characters get ":00" appended with no range check, as the rows for "25" and "ab" show.
    QTest::newRow("two digits") << "07" << "07:00";
    QTest::newRow("midnight") << "00" << "00:00";
    // The first two characters become the hour and the third is dropped: "123" gives "12" + ":00".
    QTest::newRow("three: third dropped") << "123" << "12:00";
    // Four characters are split blindly two and two around a colon, so "7:05" becomes "7:" + ":" +
    // "05", which is "7::05".
    QTest::newRow("four") << "0930" << "09:30";
    QTest::newRow("four, last minute") << "2359" << "23:59";
    // Five characters are left as typed, with or without a colon.
    QTest::newRow("five stay") << "12:30" << "12:30";
    QTest::newRow("hour above 23") << "25" << "25:00";
    QTest::newRow("minute above 59") << "2360" << "23:60";
    QTest::newRow("letters") << "ab" << "ab:00";
    QTest::newRow("four with a colon") << "7:05" << "7::05";
    QTest::newRow("five without colon") << "12345" << "12345";
}

void TestEntryRoutines::normalizeTime()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // The seconds of the fixed instant (42) never appear in any expected text.
    Clock::setFixed(QDateTime(QDate(2026, 3, 4), QTime(21, 7, 42), Qt::UTC),
                    QTimeZone(QByteArrayLiteral("Europe/Rome")));
    QCOMPARE(NormalizedTimeText(typed), shown);

    QLineEdit box;
    // Every expected text has at most five characters, so the box's limit never cuts the helper's
    // output.
    box.setMaxLength(5);
    box.setText(typed);
    NormalizeTimeText(&box);
    QCOMPARE(box.text(), shown);
}

void TestEntryRoutines::currentUtc_data()
{
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QDate>("date");
    // The zone is set, but the boxes get the UTC time and date: 23:30 UTC is already 00:30 on 2
    // January in Rome, yet 1 January is expected.
    QTest::newRow("local just past midnight, an hour ahead")
        << QDateTime(QDate(2026, 1, 1), QTime(23, 30, 15), Qt::UTC) << QByteArray("Europe/Rome") << "23:30"
        << QDate(2026, 1, 1);
    // 02:15 UTC on 1 January is still 31 December in New York, and the box still shows 1 January.
    QTest::newRow("local still the day before")
        << QDateTime(QDate(2026, 1, 1), QTime(2, 15), Qt::UTC) << QByteArray("America/New_York") << "02:15"
        << QDate(2026, 1, 1);
    // Kolkata at +5:30 would read 01:30 on 1 July, but 20:00 on 30 June is expected.
    QTest::newRow("half-hour zone")
        << QDateTime(QDate(2026, 6, 30), QTime(20, 0), Qt::UTC) << QByteArray("Asia/Kolkata") << "20:00"
        << QDate(2026, 6, 30);
}

void TestEntryRoutines::currentUtc()
{
    QFETCH(QDateTime, utc);
    QFETCH(QByteArray, zone);
    QFETCH(QString, time);
    QFETCH(QDate, date);
    Clock::setFixed(utc, QTimeZone(zone));
    QLineEdit timeBox;
    // The box starts on an unrelated date, so a date that was not written would fail the check.
    QDateEdit dateBox(QDate(2000, 5, 5));
    CurrentUtcTimeText(&timeBox, &dateBox);
    QCOMPARE(timeBox.text(), time);
    QCOMPARE(dateBox.date(), date);
    // After filling, both boxes are expected to be disabled.
    QVERIFY(!timeBox.isEnabled());
    QVERIFY(!dateBox.isEnabled());
}

void TestEntryRoutines::rstForMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("rst");
    // Only the exact upper-case texts CW, RTTY and PSK31 give "599"; every other text, including
    // "cw" and the empty one, gives "59".
    QTest::newRow("CW") << "CW" << "599";
    QTest::newRow("RTTY") << "RTTY" << "599";
    QTest::newRow("PSK31") << "PSK31" << "599";
    QTest::newRow("SSB") << "SSB" << "59";
    QTest::newRow("FM") << "FM" << "59";
    QTest::newRow("other digital mode") << "PSK63" << "59";
    QTest::newRow("lower case is another mode") << "cw" << "59";
    QTest::newRow("no mode") << "" << "59";
}

void TestEntryRoutines::rstForMode()
{
    QFETCH(QString, mode);
    QFETCH(QString, rst);
    QCOMPARE(RstForModeText(mode), rst);
}

void TestEntryRoutines::rstFollowsTheChosenMode()
{
    QComboBox modes;
    modes.addItems({"SSB", "CW", "FM"});
    QLabel sent("59"), received("59");
    modes.setCurrentText("CW");
    // Both labels are rewritten from the combo's current text. Going back to SSB turns them back
    // to "59", so they follow the mode rather than keep the first value.
    RstForMode(&modes, &sent, &received);
    QCOMPARE(sent.text(), QString("599"));
    QCOMPARE(received.text(), QString("599"));
    modes.setCurrentText("SSB");
    RstForMode(&modes, &sent, &received);
    QCOMPARE(sent.text(), QString("59"));
    QCOMPARE(received.text(), QString("59"));
}

void TestEntryRoutines::padRight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("padded");
    // Spaces are added on the right up to the width. Longer text is never cut, and a width of zero
    // or below leaves it as is.
    QTest::newRow("shorter") << "abc" << 5 << "abc  ";
    QTest::newRow("exact") << "abcde" << 5 << "abcde";
    QTest::newRow("longer stays whole") << "abcdef" << 3 << "abcdef";
    QTest::newRow("empty") << "" << 2 << "  ";
    QTest::newRow("width 0") << "abc" << 0 << "abc";
    QTest::newRow("negative width") << "abc" << -1 << "abc";
    // "Forlì" has five characters, counting the accented letter once, so two spaces bring it to
    // seven.
    QTest::newRow("accented") << QStringLiteral("Forlì") << 7 << QStringLiteral("Forlì  ");
}

void TestEntryRoutines::padRight()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, padded);
    QCOMPARE(PadRight(text, width), padded);
}

void TestEntryRoutines::openInNotepad_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opened");
    QTest::newRow("existing file") << "log.txt" << true;
    QTest::newRow("missing file") << "none.txt" << false;
    QTest::newRow("a folder") << "folder" << false;
}

void TestEntryRoutines::openInNotepad()
{
    QFETCH(QString, name);
    QFETCH(bool, opened);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("log.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Z.O.L.\r\n");
    file.close();
    // The folder holds one file and one subfolder, so the three rows cover an existing file, a
    // missing name and a directory.
    QVERIFY(QDir(dir.path()).mkdir("folder"));

    ShellRecorder recorder;
    // An empty error means the file was opened. That needs exactly one TextEditor request naming
    // the absolute path; a failure makes no request.
    const QString error = OpenInNotepad(dir.filePath(name));
    QCOMPARE(error.isEmpty(), opened);
    QCOMPARE(recorder.requests().size(), opened ? 1 : 0);
    if (opened) {
        QCOMPARE(recorder.requests().first().kind, ShellRequest::Kind::TextEditor);
        QCOMPARE(recorder.requests().first().target, QFileInfo(dir.filePath(name)).absoluteFilePath());
    }
}

QTEST_MAIN(TestEntryRoutines)
#include "TestEntryRoutines.moc"
