#include "CredentialStore.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <csignal>
#include <sys/types.h>

namespace {

// KESTRELOG_SECRET_SERVICE says what the registration set up: "keyring" (with-keyring,
// which also exports the daemon's PID) or "none".
QByteArray secretService()
{
    return qgetenv("KESTRELOG_SECRET_SERVICE");
}

// Files under the throw-away folders that hold `secret` in clear, as a plain-text
// fallback would leave it.
QStringList filesHolding(const QString& secret)
{
    QStringList found;
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString root = qEnvironmentVariable(var);
        if (root.isEmpty())
            continue;
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret.toUtf8()))
                found << file.fileName();
        }
    }
    return found;
}

} // namespace

class TestCredentialStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void nothingStoredIsNoError();
    void setThenGet_data();
    void setThenGet();
    void overwriteKeepsTheLast();
    void removeThenGet();
    void keysAreSeparate();
    void secretIsNotKeptInClear();
    void silentServiceTimesOut();
    void noServiceIsAClearError();
};

void TestCredentialStore::init()
{
    const QByteArray mode = secretService();
    const bool wantsService = QByteArray(QTest::currentTestFunction()) != "noServiceIsAClearError";
    if (wantsService && mode != "keyring")
        QSKIP("needs the Secret Service of with-keyring");
    if (!wantsService && mode != "none")
        QSKIP("needs a registration without a Secret Service");
}

void TestCredentialStore::nothingStoredIsNoError()
{
    const CredentialStore store(QStringLiteral("NeverStored"));
    const CredentialLookup lookup = store.get();
    QVERIFY2(lookup.ok, qPrintable(lookup.error));
    QVERIFY(!lookup.secret);
    QVERIFY(lookup.error.isEmpty());

    const CredentialChange removed = store.remove();
    QVERIFY2(removed.ok, qPrintable(removed.error));
}

void TestCredentialStore::setThenGet_data()
{
    QTest::addColumn<QString>("secret");
    QTest::newRow("plain") << QStringLiteral("s3cret");
    QTest::newRow("blanks kept") << QStringLiteral("  two words  ");
    QTest::newRow("accents and symbols") << QStringLiteral("pàsswörd€|;\"'\\");
    QTest::newRow("long") << QString(500, QLatin1Char('x'));
}

void TestCredentialStore::setThenGet()
{
    QFETCH(QString, secret);
    const CredentialStore store;
    const CredentialChange stored = store.set(secret);
    QVERIFY2(stored.ok, qPrintable(stored.error));
    QVERIFY(stored.error.isEmpty());

    const CredentialLookup lookup = store.get();
    QVERIFY2(lookup.ok, qPrintable(lookup.error));
    QVERIFY(lookup.secret);
    QCOMPARE(*lookup.secret, secret);
}

void TestCredentialStore::overwriteKeepsTheLast()
{
    const CredentialStore store;
    QVERIFY(store.set(QStringLiteral("first")).ok);
    QVERIFY(store.set(QStringLiteral("second")).ok);

    const CredentialLookup lookup = store.get();
    QVERIFY2(lookup.ok, qPrintable(lookup.error));
    QCOMPARE(lookup.secret, std::optional<QString>(QStringLiteral("second")));
}

void TestCredentialStore::removeThenGet()
{
    const CredentialStore store;
    QVERIFY(store.set(QStringLiteral("going")).ok);

    const CredentialChange removed = store.remove();
    QVERIFY2(removed.ok, qPrintable(removed.error));

    const CredentialLookup lookup = store.get();
    QVERIFY2(lookup.ok, qPrintable(lookup.error));
    QVERIFY(!lookup.secret);

    QVERIFY(store.remove().ok);
}

void TestCredentialStore::keysAreSeparate()
{
    const CredentialStore mail;
    const CredentialStore other(QStringLiteral("OtherSecret"));
    QVERIFY(mail.set(QStringLiteral("mail-one")).ok);
    QVERIFY(other.set(QStringLiteral("other-one")).ok);
    QVERIFY(other.remove().ok);

    QCOMPARE(mail.get().secret, std::optional<QString>(QStringLiteral("mail-one")));
    QVERIFY(!other.get().secret);
}

void TestCredentialStore::secretIsNotKeptInClear()
{
    const QString secret = QStringLiteral("only-in-the-keyring-7d1f");
    QVERIFY(CredentialStore().set(secret).ok);
    QCOMPARE(CredentialStore().get().secret, std::optional<QString>(secret));
    QCOMPARE(filesHolding(secret), QStringList());
}

void TestCredentialStore::silentServiceTimesOut()
{
    const pid_t daemon = qEnvironmentVariableIntValue("KESTRELOG_KEYRING_PID");
    QVERIFY(daemon > 0);
    const CredentialStore store(CredentialStore::MailPasswordKey, 1500);
    QVERIFY(store.set(QStringLiteral("before the pause")).ok);

    QCOMPARE(::kill(daemon, SIGSTOP), 0);
    const CredentialLookup lookup = store.get();
    QCOMPARE(::kill(daemon, SIGCONT), 0);

    QVERIFY(!lookup.ok);
    QVERIFY(!lookup.secret);
    QVERIFY(!lookup.error.isEmpty());

    // The overrun job ends on its own once the service answers again; later jobs work.
    const CredentialStore patient;
    const CredentialLookup after = patient.get();
    QVERIFY2(after.ok, qPrintable(after.error));
    QCOMPARE(after.secret, std::optional<QString>(QStringLiteral("before the pause")));
}

void TestCredentialStore::noServiceIsAClearError()
{
    const QString secret = QStringLiteral("never-stored-9c2e");
    const CredentialStore store;

    const CredentialChange stored = store.set(secret);
    QVERIFY(!stored.ok);
    QVERIFY(stored.error.contains(QStringLiteral("credential store")));
    QVERIFY(!stored.error.contains(secret));

    const CredentialLookup lookup = store.get();
    QVERIFY(!lookup.ok);
    QVERIFY(!lookup.secret);
    QVERIFY(lookup.error.contains(QStringLiteral("credential store")));

    const CredentialChange removed = store.remove();
    QVERIFY(!removed.ok);
    QVERIFY(!removed.error.isEmpty());

    // No plain-text fallback took the secret in.
    QCOMPARE(filesHolding(secret), QStringList());
}

QTEST_GUILESS_MAIN(TestCredentialStore)
#include "TestCredentialStore.moc"
