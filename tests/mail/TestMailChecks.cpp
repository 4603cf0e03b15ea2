/*
 * Data-driven Qt tests for the mail checks in MailChecks.h: dotted IPv4 addresses, domains checked
 * against the list of top-level names, e-mail addresses, host look-ups, ping, and content types
 * chosen by file extension. Each *_data slot builds a table of named rows, and the slot of the
 * same name fetches one row at a time and compares the function's answer with the expected column.
 * The look-up and ping tests use the live resolver, so they rely on localhost resolving and on the
 * reserved .invalid name never resolving.
 */
#include "MailChecks.h"

#include <QTest>

class TestMailChecks : public QObject {
    Q_OBJECT
private slots:
    void dottedAddress_data();
    void dottedAddress();
    void domain_data();
    void domain();
    void emailAddress_data();
    void emailAddress();
    void topLevelList();
    void lookUps();
    void ping();
    void contentType_data();
    void contentType();
};

void TestMailChecks::dottedAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // The boundary rows pin the limits: the first part accepts 239 and rejects 240, and the last
    // part accepts 255 and rejects 256. The next rows require exactly four numeric parts.
    QTest::newRow("first part 239") << "239.1.2.3" << true;
    QTest::newRow("first part 240") << "240.1.2.3" << false;
    QTest::newRow("last part 255") << "10.0.0.255" << true;
    QTest::newRow("last part 256") << "10.0.0.256" << false;
    QTest::newRow("three numbers") << "10.0.1" << false;
    QTest::newRow("five numbers") << "10.0.0.1.2" << false;
    QTest::newRow("four letters") << "a.b.c.d" << false;
    // Blanks around a part are tolerated. An empty part fails, and so does a part too large for an
    // integer.
    QTest::newRow("blanks around a number") << " 10. 0 .0.1" << true;
    QTest::newRow("negative part passes") << "10.-1.0.1" << true;
    QTest::newRow("empty part") << "10..0.1" << false;
    QTest::newRow("huge part") << "10.99999999999999999999.0.1" << false;
}

void TestMailChecks::dottedAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(IsDottedIPAddress(text), valid);
}

void TestMailChecks::domain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Top-level names match regardless of case, and only names on the list pass: GB and EU are
    // absent, while TP is still present.
    QTest::newRow("IT") << "mail.example.IT" << true;
    QTest::newRow("com") << "example.com" << true;
    QTest::newRow("Museum") << "louvre.Museum" << true;
    QTest::newRow("GB is not listed") << "example.gb" << false;
    QTest::newRow("EU is not listed") << "example.eu" << false;
    QTest::newRow("single letter") << "example.o" << false;
    QTest::newRow("single label COM") << "COM" << false;
    // A trailing dot or a lone label fails. A dotted address passes as a domain, and surrounding
    // blanks are ignored.
    QTest::newRow("ending in a dot") << "example.com." << false;
    QTest::newRow("dotted address") << "192.168.1.2" << true;
    QTest::newRow("blanks around") << "  example.uk " << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("TP still listed") << "a.tp" << true;
}

void TestMailChecks::domain()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(IsValidDomain(text), valid);
}

void TestMailChecks::emailAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "ik2abc@example.it" << true;
    // Exactly one @ is required, and the part after it must itself pass IsValidDomain, so an
    // unlisted top-level name fails the whole address.
    QTest::newRow("two @") << "a@b@example.it" << false;
    QTest::newRow("no @") << "example.it" << false;
    QTest::newRow("nothing before @") << "@example.it" << true;
    QTest::newRow("unlisted domain") << "a@example.eu" << false;
    QTest::newRow("dotted address") << "a@127.0.0.1" << true;
}

void TestMailChecks::emailAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(IsValidEmailAddress(text), valid);
}

void TestMailChecks::topLevelList()
{
    // TopLevelNames is one Latin-1 string of names separated by single spaces. The count of 257
    // fails as soon as a name is added or dropped.
    const QStringList names = QString::fromLatin1(TopLevelNames).split(QLatin1Char(' '));
    QCOMPARE(names.size(), 257);
    QVERIFY(!names.contains(QStringLiteral("GB")));
    QVERIFY(names.contains(QStringLiteral("YU")));
}

void TestMailChecks::lookUps()
{
    // Host names are trimmed before the look-up. An unresolvable name yields a null QString rather
    // than an error, and the no-argument forms describe the local machine.
    QCOMPARE(GetIPAddress(QStringLiteral(" localhost ")), QStringLiteral("127.0.0.1"));
    QVERIFY(!GetIPHost().isEmpty());
    QVERIFY(!GetIPAddress().isEmpty());
    QCOMPARE(GetIPAddress(QStringLiteral("no-such-host.invalid")), QString());
}

void TestMailChecks::ping()
{
    QString address = QStringLiteral("no-such-host.invalid");
    // Ping takes the address by reference, and a failed ping must leave the caller's text
    // unchanged.
    QVERIFY(!Ping(address));
    QCOMPARE(address, QStringLiteral("no-such-host.invalid"));
}

void TestMailChecks::contentType_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("type");
    QTest::newRow("no dot") << "README" << "application/octet-stream";
    QTest::newRow("unregistered extension") << "IK2ABC_ZOLH.qqzz" << "application/octet-stream";
    QTest::newRow("text") << "log.txt" << "text/plain";
    QTest::newRow("picture, any case") << "photo.JPG" << "image/jpeg";
}

void TestMailChecks::contentType()
{
    QFETCH(QString, file);
    QFETCH(QString, type);
    // The second argument is the fallback, returned when the name has no dot or has an
    // unregistered extension. Extensions match regardless of case.
    QCOMPARE(GetContentType(file, QStringLiteral("application/octet-stream")), type);
}

QTEST_GUILESS_MAIN(TestMailChecks)
#include "TestMailChecks.moc"
