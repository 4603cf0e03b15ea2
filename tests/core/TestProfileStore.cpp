/*
 * Tests ReadOperatorProfile and WriteOperatorProfile, which keep the operator profile in
 * tabellauser and the mail password in a per-station credential key. The email column joins
 * address and server with a bar; a third part, holding the password of older files, moves into the
 * store when read. init picks, per test, whether the run needs a working store or none and skips
 * otherwise. It then clears both store keys and opens a new numbered database file with the
 * shipped schema, which cleanup closes. Stations are told apart by KESTRELOG_HOME, which init puts
 * back before each test.
 */
#include "CredentialStore.h"
#include "Database.h"
#include "ProfileStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The profile row against a real SQLCipher file and the mail password against the credential
// store. KESTRELOG_SECRET_SERVICE says what the registration set up: "keyring" (a real
// Secret Service) or "none" (a session bus on which no store answers).

namespace {

// The key for every database file opened here, including the extra files of stationsSideBySide.
const QString Key = QStringLiteral("profile-test-key");

// Returned by storedPassword when the key holds nothing, so an absent password compares
// differently from an empty one.
const QString NoPassword = QStringLiteral("<none stored>");

// Reads the current station's key. A failed lookup becomes a text holding its error, so a QCOMPARE
// against an expected password fails with the reason shown.
QString storedPassword()
{
    const CredentialLookup lookup = CredentialStore::mailPassword().get();
    if (!lookup.ok)
        return QStringLiteral("<store failed: %1>").arg(lookup.error);
    return lookup.secret.value_or(NoPassword);
}

ClassOM sampleProfile()
{
    ClassOM p;
    p.CALL_OM = QStringLiteral("IK2ABC");
    p.CAP_OM = QStringLiteral("20052");
    p.CITTA_OM = QStringLiteral("Monza");
    p.COGNOME_OM = QStringLiteral("Rossi");
    p.EMAIL_OM = QStringLiteral("ik2abc@example.org");
    p.SMTP = QStringLiteral("smtp.example.org");
    p.Password = QStringLiteral("mail-secret-41b7");
    p.INDIRIZZO_OM = QStringLiteral("Via Roma 1");
    p.LOCATOR_OM = QStringLiteral("JN45");
    p.NAZIONE_OM = QStringLiteral("Italy");
    p.TIPO_OM = QStringLiteral("OM");
    p.NOME_OM = QStringLiteral("Mario");
    return p;
}

} // namespace

class TestProfileStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readsEveryColumnIntoItsProperty();
    void nullColumnsReadEmpty();
    void readsTheFirstRow();
    void noRowIsNoProfile();
    void failingQueryGivesAnEmptyProfile_data();
    void failingQueryGivesAnEmptyProfile();
    void readEmail_data();
    void readEmail();
    void legacyPasswordMovesToTheStore();

    void writeInsertsThenUpdates();
    void writeUpdatesWhenNoProfileWasRead();
    void writeStoresTrimmedText_data();
    void writeStoresTrimmedText();
    void barIsRefused_data();
    void barIsRefused();
    void passwordOnlyInTheStore();
    void emptyPasswordRemovesTheStoredOne();
    void refusedWriteChangesNothing();

    void unknownPasswordKeepsTheStoredOne_data();
    void unknownPasswordKeepsTheStoredOne();
    void stationsSideBySide();

    void legacyPasswordStaysWhenTheStoreFails();
    void twoPartEmailWithoutStore();
    void writeWithoutStoreWarns_data();
    void writeWithoutStoreWarns();

private:
    void insertRow(const QVariantList& values);
    void insertEmail(const QVariant& email);
    QList<QVariantList> rows();

    QTemporaryDir m_dir;
    // The value at construction. init restores it because stationsSideBySide changes
    // KESTRELOG_HOME.
    const QByteArray m_home = qgetenv("KESTRELOG_HOME");
    Database m_logs;
    // Counts init calls so each test gets a new file in the one temporary folder; the third test
    // opens zoldb-3.mdb.
    int m_fileNumber = 0;
};

void TestProfileStore::init()
{
    // The tests named here need a registration with no store. All others need the keyring, and a
    // test run in the wrong setup is skipped.
    static const QStringList withoutStore = {"legacyPasswordStaysWhenTheStoreFails", "twoPartEmailWithoutStore",
                                             "writeWithoutStoreWarns"};
    qputenv("KESTRELOG_HOME", m_home);
    const QByteArray service = qgetenv("KESTRELOG_SECRET_SERVICE");
    const bool wantsStore = !withoutStore.contains(QString::fromLatin1(QTest::currentTestFunction()));
    if (wantsStore && service != "keyring")
        QSKIP("needs the Secret Service of with-keyring");
    if (!wantsStore && service != "none")
        QSKIP("needs a registration without a credential store");
    // Nothing left under either key from a test before, or it would be taken over.
    if (wantsStore)
        QVERIFY(CredentialStore::mailPassword().remove().ok && CredentialStore::legacyMailPassword().remove().ok);

    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("zoldb-%1.mdb").arg(++m_fileNumber));
    QVERIFY2(m_logs.open(path, Key), qPrintable(m_logs.lastError()));
    QFile schema(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/zoldb.sql"));
    QVERIFY(schema.open(QIODevice::ReadOnly));
    QVERIFY2(m_logs.executeScript(QString::fromUtf8(schema.readAll())), qPrintable(m_logs.lastError()));
}

void TestProfileStore::cleanup()
{
    m_logs.close();
}

void TestProfileStore::insertRow(const QVariantList& values)
{
    // Values are bound in the listed column order. rows() reads the same order, so index 4 is
    // email and index 8 is tipo throughout the tests.
    QVERIFY2(m_logs.execute(QStringLiteral("INSERT INTO tabellauser (call_om, cap, citta, cognome, email, "
                                           "indirizzo, locator, nazione, tipo, nome) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            values),
             qPrintable(m_logs.lastError()));
}

void TestProfileStore::insertEmail(const QVariant& email)
{
    // The email is the fifth value, so each test chooses only that column's content.
    insertRow({"IK2ABC", "20052", "Monza", "Rossi", email, "Via Roma 1", "JN45", "Italy", "OM", "Mario"});
}

// Returns every row as ten values in insertRow's order. A failed query gives an empty list.
QList<QVariantList> TestProfileStore::rows()
{
    QList<QVariantList> result;
    const auto set = m_logs.query(QStringLiteral("SELECT call_om, cap, citta, cognome, email, indirizzo, "
                                                 "locator, nazione, tipo, nome FROM tabellauser"));
    if (!set)
        return result;
    for (bool more = set->moveFirst(); more; more = set->moveNext()) {
        QVariantList row;
        for (int column = 0; column < set->columnCount(); ++column)
            row << set->value(column);
        result << row;
    }
    return result;
}

void TestProfileStore::readsEveryColumnIntoItsProperty()
{
    // Each column holds its own name, so a value landing in the wrong property shows at once;
    // mail|server checks the split of the email column into address and server.
    insertRow({"call", "cap", "citta", "cognome", "mail|server", "indirizzo", "locator", "nazione", "tipo",
               "nome"});
    QString error;
    const std::optional<ClassOM> profile = ReadOperatorProfile(m_logs, &error);
    QCOMPARE(error, QString());
    QVERIFY(profile);
    QCOMPARE(profile->CALL_OM, QStringLiteral("call"));
    QCOMPARE(profile->CAP_OM, QStringLiteral("cap"));
    QCOMPARE(profile->CITTA_OM, QStringLiteral("citta"));
    QCOMPARE(profile->COGNOME_OM, QStringLiteral("cognome"));
    QCOMPARE(profile->EMAIL_OM, QStringLiteral("mail"));
    QCOMPARE(profile->SMTP, QStringLiteral("server"));
    QCOMPARE(profile->INDIRIZZO_OM, QStringLiteral("indirizzo"));
    QCOMPARE(profile->LOCATOR_OM, QStringLiteral("locator"));
    QCOMPARE(profile->NAZIONE_OM, QStringLiteral("nazione"));
    QCOMPARE(profile->TIPO_OM, QStringLiteral("tipo"));
    QCOMPARE(profile->NOME_OM, QStringLiteral("nome"));
}

void TestProfileStore::nullColumnsReadEmpty()
{
    // All ten columns are NULL, and every text property, including Password, must read as an empty
    // string.
    insertRow(QVariantList(10, QVariant()));
    const std::optional<ClassOM> profile = ReadOperatorProfile(m_logs);
    QVERIFY(profile);
    for (const QString& text : {profile->CALL_OM, profile->CAP_OM, profile->CITTA_OM, profile->COGNOME_OM,
                                profile->EMAIL_OM, profile->SMTP, profile->Password, profile->INDIRIZZO_OM,
                                profile->LOCATOR_OM, profile->NAZIONE_OM, profile->TIPO_OM, profile->NOME_OM})
        QCOMPARE(text, QString());
}

void TestProfileStore::readsTheFirstRow()
{
    insertRow({"FIRST", "", "", "", "", "", "", "", "OM", ""});
    insertRow({"SECOND", "", "", "", "", "", "", "", "SWL", ""});
    // With two rows, the one inserted first is the profile read.
    const std::optional<ClassOM> profile = ReadOperatorProfile(m_logs);
    QVERIFY(profile);
    QCOMPARE(profile->CALL_OM, QStringLiteral("FIRST"));
}

void TestProfileStore::noRowIsNoProfile()
{
    // error starts filled, so the test shows that reading no row clears it: no row gives no
    // profile and no error.
    QString error = QStringLiteral("left from before");
    QVERIFY(!ReadOperatorProfile(m_logs, &error));
    QCOMPARE(error, QString());
}

void TestProfileStore::failingQueryGivesAnEmptyProfile_data()
{
    QTest::addColumn<bool>("closed");
    QTest::newRow("connection never opened") << true;
    QTest::newRow("no profile table") << false;
}

void TestProfileStore::failingQueryGivesAnEmptyProfile()
{
    QFETCH(bool, closed);
    Database unopened;
    if (!closed)
        QVERIFY(m_logs.execute(QStringLiteral("DROP TABLE tabellauser")));
    QString error;
    // An unopened connection and a dropped table both give an empty profile, not none, with the
    // error set.
    const std::optional<ClassOM> profile = ReadOperatorProfile(closed ? unopened : m_logs, &error);
    QVERIFY(profile);
    QCOMPARE(profile->CALL_OM, QString());
    QCOMPARE(profile->TIPO_OM, QString());
    QVERIFY(!error.isEmpty());
}

void TestProfileStore::readEmail_data()
{
    QTest::addColumn<QVariant>("column");
    QTest::addColumn<QString>("inStore");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("password");

    // Where the column has no two-part address|server form, the expected password is eight blanks
    // instead of the stored one: a lone address, an empty column and four pieces all give it. A
    // NULL column gives an empty password.
    const QString eight = QStringLiteral("        ");
    QTest::newRow("address and server, password stored")
        << QVariant("a@b.it|smtp.b.it") << "pw-1" << "a@b.it" << "smtp.b.it" << "pw-1";
    QTest::newRow("address and server, no password stored")
        << QVariant("a@b.it|smtp.b.it") << QString() << "a@b.it" << "smtp.b.it" << "";
    // "|" splits into an empty address and an empty server, and the stored password is still
    // taken.
    QTest::newRow("bar alone") << QVariant("|") << "pw-2" << "" << "" << "pw-2";
    QTest::newRow("address alone") << QVariant("a@b.it") << "pw-3" << "a@b.it" << "" << eight;
    QTest::newRow("empty column") << QVariant("") << "pw-4" << "" << "" << eight;
    QTest::newRow("four pieces") << QVariant("a|b|c|d") << "pw-5" << "a|b|c|d" << "" << eight;
    QTest::newRow("null column") << QVariant() << "pw-6" << "" << "" << "";
}

void TestProfileStore::readEmail()
{
    QFETCH(QVariant, column);
    QFETCH(QString, inStore);
    QFETCH(QString, address);
    QFETCH(QString, server);
    QFETCH(QString, password);

    // A null inStore puts nothing in the store, and init has already cleared the key.
    if (!inStore.isNull())
        QVERIFY(CredentialStore::mailPassword().set(inStore).ok);
    insertEmail(column);
    QString error;
    const std::optional<ClassOM> profile = ReadOperatorProfile(m_logs, &error);
    QCOMPARE(error, QString());
    QVERIFY(profile);
    QCOMPARE(profile->EMAIL_OM, address);
    QCOMPARE(profile->SMTP, server);
    QCOMPARE(profile->Password, password);
    // The read leaves the column exactly as inserted.
    QCOMPARE(rows().value(0).value(4), column);
}

void TestProfileStore::legacyPasswordMovesToTheStore()
{
    QVERIFY(CredentialStore::mailPassword().set(QStringLiteral("older")).ok);
    // The three-part column holds an older file's password. A different one already in the store
    // shows that the column's password wins.
    insertEmail(QStringLiteral("a@b.it|smtp.b.it|legacy-pw"));

    QString error;
    std::optional<ClassOM> profile = ReadOperatorProfile(m_logs, &error);
    QCOMPARE(error, QString());
    QVERIFY(profile);
    QCOMPARE(profile->EMAIL_OM, QStringLiteral("a@b.it"));
    QCOMPARE(profile->SMTP, QStringLiteral("smtp.b.it"));
    QCOMPARE(profile->Password, QStringLiteral("legacy-pw"));
    QCOMPARE(storedPassword(), QStringLiteral("legacy-pw"));
    // After the move, the store holds the password and the column is rewritten with only address
    // and server.
    QCOMPARE(rows().value(0).value(4).toString(), QStringLiteral("a@b.it|smtp.b.it"));

    // A second read finds the two-part column and takes the password from the store.
    profile = ReadOperatorProfile(m_logs, &error);
    QCOMPARE(error, QString());
    QCOMPARE(profile->Password, QStringLiteral("legacy-pw"));
}

void TestProfileStore::writeInsertsThenUpdates()
{
    // On an empty table the first write inserts, and with a working store it gives no password
    // warning.
    ProfileWriteResult written = WriteOperatorProfile(m_logs, sampleProfile());
    QVERIFY2(written.ok(), qPrintable(written.error));
    QCOMPARE(written.passwordWarning, QString());
    QVERIFY(written.inserted);
    QCOMPARE(rows(), (QList<QVariantList>{{"IK2ABC", "20052", "Monza", "Rossi",
                                            "ik2abc@example.org|smtp.example.org", "Via Roma 1", "JN45",
                                            "Italy", "OM", "Mario"}}));

    ClassOM changed = sampleProfile();
    changed.CALL_OM = QStringLiteral("IK2XYZ/P");
    changed.TIPO_OM = QStringLiteral("SWL");
    // The second write updates the one row instead of adding another.
    written = WriteOperatorProfile(m_logs, changed);
    QVERIFY2(written.ok(), qPrintable(written.error));
    QVERIFY(!written.inserted);
    const QList<QVariantList> after = rows();
    QCOMPARE(after.size(), 1);
    QCOMPARE(after[0][0], QVariant("IK2XYZ/P"));
    QCOMPARE(after[0][8], QVariant("SWL"));

    const std::optional<ClassOM> read = ReadOperatorProfile(m_logs);
    QVERIFY(read);
    QCOMPARE(read->CALL_OM, QStringLiteral("IK2XYZ/P"));
    // The password read back comes from the store, since the row holds none.
    QCOMPARE(read->Password, sampleProfile().Password);
}

void TestProfileStore::writeUpdatesWhenNoProfileWasRead()
{
    // Two rows left by hand: the one profile row is rewritten everywhere, and none is added.
    insertEmail(QStringLiteral("x|y"));
    insertEmail(QStringLiteral("x|y"));
    // Both rows hand-inserted above get the same new values.
    const ProfileWriteResult written = WriteOperatorProfile(m_logs, sampleProfile());
    QVERIFY2(written.ok(), qPrintable(written.error));
    QVERIFY(!written.inserted);
    const QList<QVariantList> after = rows();
    QCOMPARE(after.size(), 2);
    QCOMPARE(after[0], after[1]);
    QCOMPARE(after[0][4], QVariant("ik2abc@example.org|smtp.example.org"));
}

void TestProfileStore::writeStoresTrimmedText_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    // Each row sets one field by its rows() index (0 call sign, 1 postal code, 2 town, 3 surname,
    // 5 address, 9 first name) and expects the text trimmed at both ends only. Leading zeros and
    // inner blanks stay.
    QTest::newRow("postal code keeps its leading zeros") << 1 << "  00100 " << "00100";
    QTest::newRow("postal code with a town") << 1 << "20052 Monza" << "20052 Monza";
    QTest::newRow("empty postal code") << 1 << "" << "";
    QTest::newRow("town with an apostrophe") << 2 << " Sant'Angelo " << "Sant'Angelo";
    QTest::newRow("surname with an apostrophe") << 3 << "D'Amico" << "D'Amico";
    QTest::newRow("call sign") << 0 << "  IK2ABC  " << "IK2ABC";
    QTest::newRow("inner blanks stay") << 5 << " Via  Roma  1 " << "Via  Roma  1";
    QTest::newRow("first name, accents") << 9 << "\tNiccolò " << "Niccolò";
}

void TestProfileStore::writeStoresTrimmedText()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    ClassOM profile = sampleProfile();
    // The members in rows() column order, with EMAIL_OM at 4, so one index picks both the typed
    // field and the stored column; readBack below uses the same order.
    QString* fields[] = {&profile.CALL_OM,      &profile.CAP_OM,     &profile.CITTA_OM,
                         &profile.COGNOME_OM,   &profile.EMAIL_OM,   &profile.INDIRIZZO_OM,
                         &profile.LOCATOR_OM,   &profile.NAZIONE_OM, &profile.TIPO_OM,
                         &profile.NOME_OM};
    *fields[column] = typed;
    const ProfileWriteResult written = WriteOperatorProfile(m_logs, profile);
    QVERIFY2(written.ok(), qPrintable(written.error));
    QCOMPARE(rows().value(0).value(column).toString(), stored);

    const std::optional<ClassOM> read = ReadOperatorProfile(m_logs);
    QVERIFY(read);
    const ClassOM& back = *read;
    const QString readBack[] = {back.CALL_OM,      back.CAP_OM,    back.CITTA_OM,   back.COGNOME_OM,
                                back.EMAIL_OM,     back.INDIRIZZO_OM, back.LOCATOR_OM, back.NAZIONE_OM,
                                back.TIPO_OM,      back.NOME_OM};
    QCOMPARE(readBack[column], stored);
}

void TestProfileStore::barIsRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("server");
    QTest::newRow("in the address") << "a|b@c.it" << "smtp.c.it";
    QTest::newRow("in the server") << "a@c.it" << "smtp|c.it";
    QTest::newRow("password part typed into the server") << "a@c.it" << "smtp.c.it|pw";
}

void TestProfileStore::barIsRefused()
{
    QFETCH(QString, address);
    QFETCH(QString, server);

    QVERIFY(CredentialStore::mailPassword().set(QStringLiteral("kept")).ok);
    ClassOM profile = sampleProfile();
    profile.EMAIL_OM = address;
    profile.SMTP = server;
    // A bar in the address or the server, the column's separator, is refused. The write then fails
    // with an error showing the bar, inserts no row, and leaves the stored password alone.
    QVERIFY(!ProfileRefusal(profile).isEmpty());

    const ProfileWriteResult written = WriteOperatorProfile(m_logs, profile);
    QVERIFY(!written.ok());
    QVERIFY(written.error.contains(QLatin1Char('|')));
    QCOMPARE(rows().size(), 0);
    QCOMPARE(storedPassword(), QStringLiteral("kept"));
}

void TestProfileStore::passwordOnlyInTheStore()
{
    const ProfileWriteResult written = WriteOperatorProfile(m_logs, sampleProfile());
    QVERIFY2(written.ok(), qPrintable(written.error));
    QCOMPARE(written.stored.Password, sampleProfile().Password);
    QCOMPARE(storedPassword(), sampleProfile().Password);

    // Every column of the row is checked as text. After closing, the raw file bytes are searched
    // too.
    const auto every = m_logs.query(QStringLiteral("SELECT * FROM tabellauser"));
    QVERIFY(every);
    QVERIFY(every->moveFirst());
    for (int column = 0; column < every->columnCount(); ++column)
        QVERIFY2(!every->text(column).contains(sampleProfile().Password), qPrintable(every->columnName(column)));

    const QString path = m_logs.path();
    m_logs.close();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains(sampleProfile().Password.toUtf8()));
}

void TestProfileStore::emptyPasswordRemovesTheStoredOne()
{
    QVERIFY(CredentialStore::mailPassword().set(QStringLiteral("to go")).ok);
    ClassOM profile = sampleProfile();
    // A password of only blanks counts as empty: the stored one is removed, with no warning.
    profile.Password = QStringLiteral("   ");
    const ProfileWriteResult written = WriteOperatorProfile(m_logs, profile);
    QVERIFY2(written.ok(), qPrintable(written.error));
    QCOMPARE(written.passwordWarning, QString());
    QCOMPARE(written.stored.Password, QString());
    QCOMPARE(storedPassword(), QString());
    const std::optional<ClassOM> read = ReadOperatorProfile(m_logs);
    QVERIFY(read);
    QCOMPARE(read->Password, QString());
}

void TestProfileStore::refusedWriteChangesNothing()
{
    QVERIFY(CredentialStore::mailPassword().set(QStringLiteral("before")).ok);
    // The trigger aborts any insert with a known message. The failed write must leave the stored
    // password as it was.
    QVERIFY(m_logs.execute(QStringLiteral("CREATE TRIGGER refuse_profile BEFORE INSERT ON tabellauser "
                                          "BEGIN SELECT RAISE(ABORT, 'profile refused here'); END")));
    const ProfileWriteResult written = WriteOperatorProfile(m_logs, sampleProfile());
    QVERIFY(!written.ok());
    QVERIFY2(written.error.contains(QStringLiteral("profile refused here")), qPrintable(written.error));
    QVERIFY(!written.inserted);
    QCOMPARE(rows().size(), 0);
    QCOMPARE(storedPassword(), QStringLiteral("before"));

    // With the trigger gone, the same write inserts normally.
    QVERIFY(m_logs.execute(QStringLiteral("DROP TRIGGER refuse_profile")));
    const ProfileWriteResult again = WriteOperatorProfile(m_logs, sampleProfile());
    QVERIFY2(again.ok(), qPrintable(again.error));
    QVERIFY(again.inserted);
    QCOMPARE(rows().size(), 1);
}

void TestProfileStore::legacyPasswordStaysWhenTheStoreFails()
{
    const QString legacy = QStringLiteral("a@b.it|smtp.b.it|legacy-pw");
    insertEmail(legacy);
    QString error;
    CredentialNotice notice;
    const std::optional<ClassOM> profile = ReadOperatorProfile(m_logs, &error, &notice);
    // The password is known, from the column; the user hears that it could not be moved.
    QVERIFY(!notice.passwordUnknown);
    QVERIFY(!notice.warning.isEmpty());
    QVERIFY(!notice.warning.contains(QStringLiteral("legacy-pw")));
    QVERIFY(profile);
    QCOMPARE(profile->EMAIL_OM, QStringLiteral("a@b.it"));
    QCOMPARE(profile->SMTP, QStringLiteral("smtp.b.it"));
    QCOMPARE(profile->Password, QStringLiteral("legacy-pw"));
    QVERIFY(error.contains(QStringLiteral("credential store")));
    QVERIFY(!error.contains(QStringLiteral("legacy-pw")));
    // With no store to move it to, the three-part column stays as it was, keeping the password.
    QCOMPARE(rows().value(0).value(4).toString(), legacy);
}

void TestProfileStore::twoPartEmailWithoutStore()
{
    insertEmail(QStringLiteral("a@b.it|smtp.b.it"));
    QString error;
    CredentialNotice notice;
    const std::optional<ClassOM> profile = ReadOperatorProfile(m_logs, &error, &notice);
    QVERIFY(profile);
    QCOMPARE(profile->SMTP, QStringLiteral("smtp.b.it"));
    QCOMPARE(profile->Password, QString());
    // Without a store, a two-part column leaves the password unknown. The error is set, and the
    // notice says the password is unknown.
    QVERIFY(!error.isEmpty());
    QVERIFY(notice.passwordUnknown);
    QVERIFY(notice.warning.contains(QStringLiteral("unknown")));
}

void TestProfileStore::writeWithoutStoreWarns_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("warns");
    QTest::newRow("a password to keep") << sampleProfile().Password << true;
    // Nothing can be stored where no store runs, so nothing needed removing.
    QTest::newRow("no password") << "" << false;
}

void TestProfileStore::writeWithoutStoreWarns()
{
    QFETCH(QString, password);
    QFETCH(bool, warns);
    ClassOM profile = sampleProfile();
    profile.Password = password;
    const ProfileWriteResult written = WriteOperatorProfile(m_logs, profile);
    QVERIFY2(written.ok(), qPrintable(written.error));
    QCOMPARE(!written.passwordWarning.isEmpty(), warns);
    if (warns)
        QVERIFY(!written.passwordWarning.contains(password));
    // The typed password stays in the result although it could not be stored, and the row holds
    // only address and server.
    QCOMPARE(written.stored.Password, password);
    QCOMPARE(rows().size(), 1);
    QCOMPARE(rows()[0][4], QVariant("ik2abc@example.org|smtp.example.org"));
}

void TestProfileStore::unknownPasswordKeepsTheStoredOne_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inStore");
    QTest::newRow("box left empty") << "" << "kept-pw";
    QTest::newRow("password typed again") << "typed-pw" << "typed-pw";
}

void TestProfileStore::unknownPasswordKeepsTheStoredOne()
{
    QFETCH(QString, typed);
    QFETCH(QString, inStore);
    QVERIFY(CredentialStore::mailPassword().set(QStringLiteral("kept-pw")).ok);
    ClassOM profile = sampleProfile();
    profile.Password = typed;
    // With KeepStored, an empty box leaves the stored password in place, unlike the default write
    // in emptyPasswordRemovesTheStoredOne, while a typed password replaces it.
    const ProfileWriteResult written = WriteOperatorProfile(m_logs, profile, EmptyPassword::KeepStored);
    QVERIFY2(written.ok(), qPrintable(written.error));
    QCOMPARE(written.passwordWarning, QString());
    QCOMPARE(storedPassword(), inStore);
}

// Two installations of one user, one Secret Service: what one station stores, clears or moves
// leaves the other's password alone, and the key all installations once shared goes to the
// first that reads it.
void TestProfileStore::stationsSideBySide()
{
    // Four station homes share three files: m_logs is station one's, two is read by stations two
    // and four, and three is station three's.
    QTemporaryDir oneHome, twoHome, threeHome, fourHome;
    Database two, three;
    QVERIFY(two.open(m_dir.filePath(QStringLiteral("two.mdb")), Key));
    QVERIFY(three.open(m_dir.filePath(QStringLiteral("three.mdb")), Key));
    QFile schema(QStringLiteral(KESTRELOG_SOURCE_DIR "/resources/shipped/zoldb.sql"));
    QVERIFY(schema.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(schema.readAll());
    QVERIFY(two.executeScript(script) && three.executeScript(script));
    // Switches station by setting KESTRELOG_HOME. The comparisons below show mailPassword's key
    // following this value.
    const auto station = [](const QTemporaryDir& home) { qputenv("KESTRELOG_HOME", home.path().toLocal8Bit()); };
    const auto readPassword = [](Database& logs) {
        QString error;
        const std::optional<ClassOM> profile = ReadOperatorProfile(logs, &error);
        // Gives the password, or a text naming the failure, so a failed read cannot pass as an
        // empty password.
        return error.isEmpty() && profile ? profile->Password : QStringLiteral("<failed: %1>").arg(error);
    };
    const CredentialStore legacy = CredentialStore::legacyMailPassword();
    // The shared key holds a password from before, to see which station takes it over.
    QVERIFY(legacy.set(QStringLiteral("shared-pw")).ok);

    ClassOM profile = sampleProfile();
    station(oneHome);
    profile.Password = QStringLiteral("pw-one");
    // Each write stores under the current station's own key.
    QVERIFY(WriteOperatorProfile(m_logs, profile).passwordWarning.isEmpty());
    station(twoHome);
    profile.Password = QStringLiteral("pw-two");
    QVERIFY(WriteOperatorProfile(two, profile).passwordWarning.isEmpty());

    station(oneHome);
    QCOMPARE(readPassword(m_logs), QStringLiteral("pw-one"));
    station(twoHome);
    QCOMPARE(readPassword(two), QStringLiteral("pw-two"));
    // storedPassword also reads the current station's key, here station two's.
    QCOMPARE(storedPassword(), QStringLiteral("pw-two"));

    // Station two clears its password.
    profile.Password.clear();
    QVERIFY(WriteOperatorProfile(two, profile).passwordWarning.isEmpty());
    QCOMPARE(readPassword(two), QString());
    station(oneHome);
    QCOMPARE(readPassword(m_logs), QStringLiteral("pw-one"));

    // Station three was written by an earlier copy: its password moves to its own key only.
    station(threeHome);
    // Inserted directly as a three-part column, as an older copy would have written it.
    QVERIFY(three.execute(QStringLiteral("INSERT INTO tabellauser (call_om, email) VALUES ('IK2THR', 'a@b.it|smtp.b.it|pw-three')")));
    QCOMPARE(readPassword(three), QStringLiteral("pw-three"));
    QCOMPARE(storedPassword(), QStringLiteral("pw-three"));
    station(oneHome);
    QCOMPARE(readPassword(m_logs), QStringLiteral("pw-one"));
    // The shared key is untouched, because station three's password came from its own column.
    QCOMPARE(legacy.get().secret, std::optional<QString>(QStringLiteral("shared-pw")));

    // A cleared password stays cleared; a station that never had one takes over the shared
    // one, once.
    station(twoHome);
    QCOMPARE(readPassword(two), QString());
    station(fourHome);
    // Station four has no key of its own and database two's column holds no password, so it takes
    // the shared password, which is then removed from the shared key.
    QCOMPARE(readPassword(two), QStringLiteral("shared-pw"));
    QCOMPARE(storedPassword(), QStringLiteral("shared-pw"));
    QVERIFY(legacy.get().ok);
    QCOMPARE(legacy.get().secret, std::nullopt);
    station(threeHome);
    QCOMPARE(readPassword(three), QStringLiteral("pw-three"));
    station(oneHome);
    QCOMPARE(readPassword(m_logs), QStringLiteral("pw-one"));
    station(twoHome);
    QCOMPARE(readPassword(two), QString());

    // Each station's key is removed here, since init clears only the key under the restored
    // KESTRELOG_HOME.
    for (const QTemporaryDir* home : {&oneHome, &twoHome, &threeHome, &fourHome}) {
        station(*home);
        QVERIFY(CredentialStore::mailPassword().remove().ok);
    }
}

QTEST_GUILESS_MAIN(TestProfileStore)
#include "TestProfileStore.moc"
