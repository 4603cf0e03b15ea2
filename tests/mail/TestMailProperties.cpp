/*
 * Tests clsSendMail's properties: the defaults of a new object, what each setter takes, changes or
 * refuses, and the Errors() list that setters add messages to and remove them from. It also covers
 * attachment totals, time-zone text, and settings saved through SettingsStore. The setter table
 * holds lambdas, so each row runs any calls on a fresh object, then a predicate, then an exact
 * comparison of the error list. Saved settings land in one file per application name, so init()
 * deletes that file before each test; otherwise stored values would change later defaults.
 */
#include "SettingsStore.h"
#include "clsSendMail.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using Setter = std::function<void(clsSendMail&)>;
using Check = std::function<bool(const clsSendMail&)>;
// These declarations let std::function values sit in QTest data columns and come back out through
// QFETCH.
Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(Check)

class TestMailProperties : public QObject {
    Q_OBJECT
private slots:
    void init();
    void defaults();
    void setters_data();
    void setters();
    void addressListsKeepEntriesWithoutBlanks();
    void laterValidValueRemovesTheMessage();
    void errorsAreCollectedOnceAnyCase();
    void attachments();
    void zoneText_data();
    void zoneText();
    void persistentSettingsRoundTrip();
    void persistenceOffWritesNothing();
    void storedValuesLoadUnchecked();
};

namespace {

// Several rows expect this exact recipient message, so it is kept in one place.
const QString Recipient = QStringLiteral("Missing or Invalid Recipient E-mail Address");

// This file is the one the persistence tests read and the one init() deletes.
QString settingsFile()
{
    return SettingsStore::filePath(clsSendMail::SettingsApplication);
}

} // namespace

// Qt Test calls init() before each test function, so each one starts with no stored settings.
void TestMailProperties::init()
{
    QFile::remove(settingsFile());
}

// These defaults hold only while no settings file exists. PriorityText stays empty at the default
// priority of 3.
void TestMailProperties::defaults()
{
    clsSendMail mail;
    QCOMPARE(mail.SMTPPort(), 25);
    QCOMPARE(mail.SMTPHostValidation(), 3);
    QCOMPARE(mail.EmailAddressValidation(), 1);
    QCOMPARE(mail.ConnectTimeout(), 40);
    QCOMPARE(mail.MessageTimeout(), 60);
    QCOMPARE(mail.ConnectRetry(), 4);
    QCOMPARE(mail.MaxRecipients(), 100);
    QCOMPARE(mail.EncodeType(), 0);
    QCOMPARE(mail.Priority(), 3);
    QCOMPARE(mail.PriorityText(), QString());
    QCOMPARE(mail.Delimiter(), QStringLiteral(";"));
    QVERIFY(!mail.PersistentSettings());
    QVERIFY(!mail.UseAuthentication() && !mail.UsePopAuthentication() && !mail.AsHTML());
    QVERIFY(mail.Errors().isEmpty());
}

void TestMailProperties::setters_data()
{
    QTest::addColumn<Setter>("set");
    QTest::addColumn<Check>("check");
    QTest::addColumn<QStringList>("errors");
    const QStringList none;

    // A refused port adds "Invalid Remote Port" and leaves the previous value in place: 25 by
    // default, or 587 once set.
    QTest::newRow("port 0 refused")
        << Setter([](clsSendMail& m) { m.setSMTPPort(0); })
        << Check([](const clsSendMail& m) { return m.SMTPPort() == 25; }) << QStringList{"Invalid Remote Port"};
    QTest::newRow("port 70000 refused")
        << Setter([](clsSendMail& m) { m.setSMTPPort(587); m.setSMTPPort(70000); })
        << Check([](const clsSendMail& m) { return m.SMTPPort() == 587; }) << QStringList{"Invalid Remote Port"};
    // A valid value later removes the message that an earlier bad value added.
    QTest::newRow("valid port removes the message")
        << Setter([](clsSendMail& m) { m.setSMTPPort(0); m.setSMTPPort(25); })
        << Check([](const clsSendMail& m) { return m.SMTPPort() == 25; }) << none;
    // Out-of-range retry and connect-timeout values are dropped silently: the old value stays and
    // no message is added.
    QTest::newRow("retry 50 ignored")
        << Setter([](clsSendMail& m) { m.setConnectRetry(50); })
        << Check([](const clsSendMail& m) { return m.ConnectRetry() == 4; }) << none;
    QTest::newRow("retry 20 taken")
        << Setter([](clsSendMail& m) { m.setConnectRetry(20); })
        << Check([](const clsSendMail& m) { return m.ConnectRetry() == 20; }) << none;
    QTest::newRow("timeout 121 ignored, 1 taken")
        << Setter([](clsSendMail& m) { m.setConnectTimeout(1); m.setConnectTimeout(121); })
        << Check([](const clsSendMail& m) { return m.ConnectTimeout() == 1; }) << none;
    // A negative count is taken by its magnitude, so -5 becomes 5. The lowest int has no positive
    // counterpart, so it becomes the highest int instead.
    QTest::newRow("max recipients -5")
        << Setter([](clsSendMail& m) { m.setMaxRecipients(-5); })
        << Check([](const clsSendMail& m) { return m.MaxRecipients() == 5; }) << none;
    QTest::newRow("max recipients of the lowest number does not overflow")
        << Setter([](clsSendMail& m) { m.setMaxRecipients(std::numeric_limits<int>::min()); })
        << Check([](const clsSendMail& m) { return m.MaxRecipients() == std::numeric_limits<int>::max(); }) << none;
    QTest::newRow("message timeout -30")
        << Setter([](clsSendMail& m) { m.setMessageTimeout(-30); })
        << Check([](const clsSendMail& m) { return m.MessageTimeout() == 30; }) << none;
    // Priority 1 gives "High" and 4 gives "Low", while 2 leaves the text empty. The text follows
    // the last priority set.
    QTest::newRow("priority 1 is High")
        << Setter([](clsSendMail& m) { m.setPriority(1); })
        << Check([](const clsSendMail& m) { return m.Priority() == 1 && m.PriorityText() == "High"; }) << none;
    QTest::newRow("priority 2 keeps the text")
        << Setter([](clsSendMail& m) { m.setPriority(2); })
        << Check([](const clsSendMail& m) { return m.Priority() == 2 && m.PriorityText().isEmpty(); }) << none;
    QTest::newRow("priority 5 then 4")
        << Setter([](clsSendMail& m) { m.setPriority(5); m.setPriority(4); })
        << Check([](const clsSendMail& m) { return m.Priority() == 4 && m.PriorityText() == "Low"; }) << none;
    // Only the first character of the delimiter is kept, so ", " becomes ",". Addresses split on
    // it are joined back with no blanks.
    QTest::newRow("delimiter keeps its first character")
        << Setter([](clsSendMail& m) { m.setDelimiter(", "); m.setRecipient("a@x.it,b@y.it"); })
        << Check([](const clsSendMail& m) { return m.Delimiter() == "," && m.Recipient() == "a@x.it,b@y.it"; }) << none;
    QTest::newRow("content base from a folder path")
        << Setter([](clsSendMail& m) { m.setContentBase("server\\site\\pics"); })
        << Check([](const clsSendMail& m) { return m.ContentBase() == "http://server/site/pics/"; }) << none;
    QTest::newRow("content base with HTTP:// kept")
        << Setter([](clsSendMail& m) { m.setContentBase("HTTP://example.com/"); })
        << Check([](const clsSendMail& m) { return m.ContentBase() == "HTTP://example.com/"; }) << none;
    // An address with a top-level name outside the accepted set is stored as given but still adds
    // the recipient message.
    QTest::newRow("recipient with an unlisted top-level name")
        << Setter([](clsSendMail& m) { m.setRecipient("manager@example.eu"); })
        << Check([](const clsSendMail& m) { return m.Recipient() == "manager@example.eu"; }) << QStringList{Recipient};
    // Address checks do not run in validation modes 0 and 2, so no message is added.
    QTest::newRow("no address check in mode 0")
        << Setter([](clsSendMail& m) { m.setEmailAddressValidation(0); m.setRecipient("nonsense"); })
        << Check([](const clsSendMail&) { return true; }) << none;
    QTest::newRow("no address check in mode 2")
        << Setter([](clsSendMail& m) { m.setEmailAddressValidation(2); m.setCcRecipient("x@@y"); m.setBccRecipient("z"); })
        << Check([](const clsSendMail&) { return true; }) << none;
    QTest::newRow("cc and bcc have their own messages")
        << Setter([](clsSendMail& m) { m.setCcRecipient("a@b.eu"); m.setBccRecipient("c"); })
        << Check([](const clsSendMail&) { return true; })
        << QStringList{"Invalid Cc: Recipient E-mail Address", "Invalid Bcc: Recipient E-mail Address"};
    QTest::newRow("sender trimmed, checked")
        << Setter([](clsSendMail& m) { m.setFrom("  ik2abc@example.it "); })
        << Check([](const clsSendMail& m) { return m.from() == "ik2abc@example.it"; }) << none;
    // A CR or LF in the sender, or a lone LF in a recipient, is refused whatever the validation
    // mode.
    QTest::newRow("sender with a line break refused in any mode")
        << Setter([](clsSendMail& m) { m.setEmailAddressValidation(0); m.setFrom("a@b.it\r\nRCPT TO:<x@y.it>"); })
        << Check([](const clsSendMail&) { return true; }) << QStringList{"Missing or Invalid Sender E-mail Address"};
    QTest::newRow("recipient with a lone LF refused in any mode")
        << Setter([](clsSendMail& m) { m.setEmailAddressValidation(0); m.setRecipient("a@b.it\nx"); })
        << Check([](const clsSendMail&) { return true; }) << QStringList{Recipient};
    // A CR LF pair inside a recipient is removed, but the remaining address still fails the check.
    QTest::newRow("recipient's CR LF pair is cleaned away")
        << Setter([](clsSendMail& m) { m.setRecipient("a@b.\r\nit"); })
        << Check([](const clsSendMail& m) { return m.Recipient() == "a@b.it"; }) << QStringList{Recipient};
    // Each of these fields refuses CR, LF or NUL and adds its own message, while the value itself
    // is still stored, as the sender display name shows. Messages appear in the order the setters
    // ran.
    QTest::newRow("display names and subject refuse line breaks and NUL")
        << Setter([](clsSendMail& m) {
               m.setFromDisplayName("IK2ABC\nBcc: x");
               m.setRecipientDisplayName(QStringLiteral("ZOL\rManager"));
               m.setCcDisplayName(QString("a") + QChar(0));
               m.setSubject("Log\r\nBcc: x@y.it");
               m.setReplyToAddress("a@b.it\nx");
           })
        << Check([](const clsSendMail& m) { return m.FromDisplayName() == "IK2ABC\nBcc: x"; })
        << QStringList{"The sender's display name must not hold a line break or a NUL character.",
                       "A recipient's display name must not hold a line break or a NUL character.",
                       "A Cc: display name must not hold a line break or a NUL character.",
                       "The subject must not hold a line break or a NUL character.",
                       "The reply-to address must not hold a line break or a NUL character."};
    QTest::newRow("reply-to trimmed, no check")
        << Setter([](clsSendMail& m) { m.setReplyToAddress("  nonsense "); })
        << Check([](const clsSendMail& m) { return m.ReplyToAddress() == "nonsense"; }) << none;
    // Mode 3, the default, trims the host and must resolve the name, so this row depends on
    // localhost resolving. Mode 0 keeps the text exactly as given.
    QTest::newRow("host looked up and trimmed in mode 3")
        << Setter([](clsSendMail& m) { m.setSMTPHost("  localhost  "); })
        << Check([](const clsSendMail& m) { return m.SMTPHost() == "localhost"; }) << none;
    QTest::newRow("host kept as given in mode 0")
        << Setter([](clsSendMail& m) { m.setSMTPHostValidation(0); m.setSMTPHost("  localhost  "); })
        << Check([](const clsSendMail& m) { return m.SMTPHost() == "  localhost  "; }) << none;
    // An unresolvable host is refused, and the previous host stays.
    QTest::newRow("unresolvable host refused, kept unchanged")
        << Setter([](clsSendMail& m) { m.setSMTPHost("localhost"); m.setSMTPHost("no-such-host.invalid"); })
        << Check([](const clsSendMail& m) { return m.SMTPHost() == "localhost"; })
        << QStringList{"Invalid or Missing SMTP Host Name"};
    // A NUL is removed from the host before the mode 1 check.
    QTest::newRow("NUL removed from a host")
        << Setter([](clsSendMail& m) { m.setSMTPHostValidation(1); m.setSMTPHost(QString("mail.example.it") + QChar(0)); })
        << Check([](const clsSendMail& m) { return m.SMTPHost() == "mail.example.it"; }) << none;
    // A host holding a line break is refused even in mode 0, and the host is left empty.
    QTest::newRow("host with a line break refused in mode 0")
        << Setter([](clsSendMail& m) { m.setSMTPHostValidation(0); m.setSMTPHost("a\r\nb"); })
        << Check([](const clsSendMail& m) { return m.SMTPHost().isEmpty(); })
        << QStringList{"Invalid or Missing SMTP Host Name"};
    // Changing the validation mode re-checks the stored host, and the error comes from this
    // re-check.
    QTest::newRow("domain mode: a checked host is checked again in the new mode")
        << Setter([](clsSendMail& m) { m.setSMTPHostValidation(0); m.setSMTPHost("mail.example.eu"); m.setSMTPHostValidation(1); })
        << Check([](const clsSendMail& m) { return m.SMTPHost() == "mail.example.eu"; })
        << QStringList{"Invalid or Missing SMTP Host Name"};
    QTest::newRow("pop3 host has its own message")
        << Setter([](clsSendMail& m) { m.setPOP3Host("no-such-host.invalid"); })
        << Check([](const clsSendMail& m) { return m.POP3Host().isEmpty(); })
        << QStringList{"Invalid or Missing POP3 Host Name"};
    // A non-ASCII body sets EightBitBody, and a later plain body clears it. The stored message has
    // CR LF line ends and stuffed dots.
    QTest::newRow("accented message sets the 8-bit flag")
        << Setter([](clsSendMail& m) { m.setMessage("Città"); })
        << Check([](const clsSendMail& m) { return m.EightBitBody(); }) << none;
    QTest::newRow("plain message clears it")
        << Setter([](clsSendMail& m) { m.setMessage("Città"); m.setMessage("73\n."); })
        << Check([](const clsSendMail& m) { return !m.EightBitBody() && m.Message() == "73\r\n.."; }) << none;
}

// Each row builds its own object, so messages never carry over from one row to the next. Errors()
// is compared exactly, order included.
void TestMailProperties::setters()
{
    QFETCH(Setter, set);
    QFETCH(Check, check);
    QFETCH(QStringList, errors);
    clsSendMail mail;
    set(mail);
    QVERIFY(check(mail));
    QCOMPARE(mail.Errors(), errors);
}

void TestMailProperties::addressListsKeepEntriesWithoutBlanks()
{
    clsSendMail mail;
    // Blanks and tabs around each entry are removed, and the entries are joined with the
    // delimiter. An empty recipient clears the list without adding a message.
    mail.setRecipient(QStringLiteral("a@example.it ; b@example.com"));
    QCOMPARE(mail.Recipient(), QStringLiteral("a@example.it;b@example.com"));
    mail.setRecipientDisplayName(QStringLiteral(" One ;\tTwo"));
    QCOMPARE(mail.RecipientDisplayName(), QStringLiteral("One;Two"));
    mail.setRecipient(QString());
    QCOMPARE(mail.Recipient(), QString());
    QVERIFY(mail.Errors().isEmpty());
}

// The two failures come from different fields. Fixing one removes only its own message.
void TestMailProperties::laterValidValueRemovesTheMessage()
{
    clsSendMail mail;
    mail.setRecipient(QStringLiteral("manager@example.eu"));
    mail.setFrom(QStringLiteral("nobody"));
    QCOMPARE(mail.Errors().size(), 2);
    mail.setRecipient(QStringLiteral("manager@example.it"));
    QCOMPARE(mail.Errors(), QStringList{QStringLiteral("Missing or Invalid Sender E-mail Address")});
    mail.setFrom(QStringLiteral("ik2abc@example.it"));
    QVERIFY(mail.Errors().isEmpty());
}

// A message appears once, no matter how often a setter fails, in the order the fields first
// failed.
void TestMailProperties::errorsAreCollectedOnceAnyCase()
{
    clsSendMail mail;
    mail.setSMTPPort(0);
    mail.setSMTPPort(-1);
    mail.setRecipient(QStringLiteral("x"));
    mail.setRecipient(QStringLiteral("y"));
    QCOMPARE(mail.Errors(), (QStringList{QStringLiteral("Invalid Remote Port"), Recipient}));
}

// The expected totals work out as 120 + 7 = 127 bytes and 15 + 9 = 24 name characters.
void TestMailProperties::attachments()
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("IK2ABC_ZOLH.ADI"));
    const QString second = folder.filePath(QStringLiteral("other.adi"));
    for (const auto& [path, size] : {std::pair{first, 120}, std::pair{second, 7}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
    }
    const QString missing = folder.filePath(QStringLiteral("missing.adi"));
    const QString message = QStringLiteral("The file you tried to attach does not exist");

    clsSendMail mail;
    mail.setAttachment(first + QLatin1Char(';') + second);
    QVERIFY(mail.Errors().isEmpty());
    // The name alone, never the folder.
    QCOMPARE(mail.AttachmentNames(), (QStringList{QStringLiteral("IK2ABC_ZOLH.ADI"), QStringLiteral("other.adi")}));
    QCOMPARE(mail.TotalAttachmentSize(), 127);
    QCOMPARE(mail.TotalNameLength(), 24);

    // One missing file among several adds the message, sets both totals to 0 and leaves an empty
    // name for every entry.
    mail.setAttachment(missing + QLatin1Char(';') + first);
    QCOMPARE(mail.Errors(), QStringList{message});
    QCOMPARE(mail.TotalAttachmentSize(), 0);
    QCOMPARE(mail.TotalNameLength(), 0);
    QCOMPARE(mail.AttachmentNames(), (QStringList{QString(), QString()}));

    // A folder counts as a file that does not exist. A later valid path removes the message, and
    // Attachment() returns that path as given.
    mail.setAttachment(folder.path());
    QCOMPARE(mail.Errors(), QStringList{message});
    mail.setAttachment(QStringLiteral("C:\\Logs\\") + first);
    mail.setAttachment(first);
    QVERIFY(mail.Errors().isEmpty());
    QCOMPARE(mail.Attachment(), first);
}

// The offset is in seconds east of UTC and becomes ±HHMM. For example, 19800 s is 5 h 30 min,
// giving "+0530". The sign is kept even when the hours are zero: -1800 gives "-0030".
void TestMailProperties::zoneText_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTC") << 0 << "+0000";
    QTest::newRow("UTC+01:00") << 3600 << "+0100";
    QTest::newRow("UTC-05:00") << -18000 << "-0500";
    QTest::newRow("UTC+05:30") << 19800 << "+0530";
    QTest::newRow("UTC-03:30") << -12600 << "-0330";
    QTest::newRow("30 minutes west") << -1800 << "-0030";
}

void TestMailProperties::zoneText()
{
    QFETCH(int, offset);
    QFETCH(QString, text);
    QCOMPARE(clsSendMail::ZoneText(offset), text);
}

// With persistence on, the values are saved by the time the object goes out of scope. They are
// saved as passed to the setters: the leading blank of From and the negative message timeout are
// kept. Booleans are saved as "-1" for true and "0" for false.
void TestMailProperties::persistentSettingsRoundTrip()
{
    {
        clsSendMail mail;
        mail.setPersistentSettings(true);
        mail.setFrom(QStringLiteral(" ik2abc@example.it"));
        mail.setFromDisplayName(QStringLiteral("IK2ABC"));
        mail.setSMTPHost(QStringLiteral("localhost"));
        mail.setSMTPPort(587);
        mail.setSMTPHostValidation(1);
        mail.setEmailAddressValidation(0);
        mail.setConnectTimeout(10);
        mail.setMessageTimeout(-20);
        mail.setConnectRetry(2);
        mail.setEncodeType(1);
        mail.setUsername(QStringLiteral("ik2abc"));
        mail.setPassword(QStringLiteral("s3cret-pass"));
        mail.setUseAuthentication(true);
        mail.setUsePopAuthentication(true);
        mail.setMaxRecipients(7);
        mail.setRecipient(QStringLiteral("manager@example.it"));
        mail.setSubject(QStringLiteral("the subject"));
    }
    // Reads one raw value under the application and section names that clsSendMail uses.
    const auto stored = [](const char* key) {
        return SettingsStore::get(clsSendMail::SettingsApplication, clsSendMail::SettingsSection, QString::fromLatin1(key));
    };
    QCOMPARE(stored("PersistentSettings"), QStringLiteral("-1"));
    QCOMPARE(stored("From"), QStringLiteral(" ik2abc@example.it"));
    QCOMPARE(stored("RemotePort"), QStringLiteral("587"));
    QCOMPARE(stored("MessageTimeout"), QStringLiteral("-20"));
    QCOMPARE(stored("UseAuthentication"), QStringLiteral("-1"));
    QCOMPARE(stored("EmailValidation"), QStringLiteral("0"));

    // The password, the recipients and the subject are never stored.
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    QVERIFY(!contents.contains("s3cret-pass"));
    QVERIFY(!contents.contains("manager@example.it"));
    QVERIFY(!contents.contains("the subject"));

    {
        // A new object loads the saved values, including the untrimmed sender and the negative
        // timeout. The password and the recipients come back empty.
        clsSendMail next;
        QVERIFY(next.PersistentSettings());
        QCOMPARE(next.from(), QStringLiteral(" ik2abc@example.it"));
        QCOMPARE(next.FromDisplayName(), QStringLiteral("IK2ABC"));
        QCOMPARE(next.SMTPHost(), QStringLiteral("localhost"));
        QCOMPARE(next.SMTPPort(), 587);
        QCOMPARE(next.SMTPHostValidation(), 1);
        QCOMPARE(next.EmailAddressValidation(), 0);
        QCOMPARE(next.ConnectTimeout(), 10);
        QCOMPARE(next.MessageTimeout(), -20);
        QCOMPARE(next.ConnectRetry(), 2);
        QCOMPARE(next.EncodeType(), 1);
        QCOMPARE(next.Username(), QStringLiteral("ik2abc"));
        QCOMPARE(next.Password(), QString());
        QVERIFY(next.UseAuthentication() && next.UsePopAuthentication());
        QCOMPARE(next.MaxRecipients(), 7);
        QCOMPARE(next.Recipient(), QString());
        // Turning persistence off saves "0", so the next object starts from its defaults again.
        next.setPersistentSettings(false);
    }
    QCOMPARE(stored("PersistentSettings"), QStringLiteral("0"));
    clsSendMail fresh;
    QCOMPARE(fresh.SMTPPort(), 25);
    QCOMPARE(fresh.from(), QString());
}

// Persistence is off by default, so setters alone create no settings file.
void TestMailProperties::persistenceOffWritesNothing()
{
    clsSendMail mail;
    mail.setFrom(QStringLiteral("ik2abc@example.it"));
    mail.setSMTPPort(587);
    mail.setConnectRetry(3);
    QVERIFY(!QFile::exists(settingsFile()));
}

// Values read back from the store skip the setter checks. A retry of 50, which the setter ignores,
// is taken, and so is a host that the default mode would refuse, with no message. The booleans are
// given here as "True" and "False". A stored MaxRecipients of "0" leaves 100, and the port, never
// stored, stays 25.
void TestMailProperties::storedValuesLoadUnchecked()
{
    const auto store = [](const char* key, const char* value) {
        SettingsStore::set(clsSendMail::SettingsApplication, clsSendMail::SettingsSection,
                           QString::fromLatin1(key), QString::fromLatin1(value));
    };
    store("PersistentSettings", "-1");
    store("ConnectRetry", "50");
    store("MaxRecipients", "0");
    store("UseAuthentication", "True");
    store("UsePopAuthentication", "False");
    store("RemoteHost", "mail.example.eu");
    clsSendMail mail;
    QCOMPARE(mail.ConnectRetry(), 50);
    QCOMPARE(mail.MaxRecipients(), 100);
    QVERIFY(mail.UseAuthentication());
    QVERIFY(!mail.UsePopAuthentication());
    QCOMPARE(mail.SMTPHost(), QStringLiteral("mail.example.eu"));
    QCOMPARE(mail.SMTPPort(), 25);
    QVERIFY(mail.Errors().isEmpty());
}

// As in the other test file, this main runs the tests without a GUI, and the moc include is needed
// for the Q_OBJECT class declared here.
QTEST_GUILESS_MAIN(TestMailProperties)
#include "TestMailProperties.moc"
