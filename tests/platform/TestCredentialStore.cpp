/*
 * Tests CredentialStore, whose get, set and remove return results carrying ok, an optional secret,
 * an error text and a problem kind. The environment says whether a keyring daemon is running or no
 * secret service exists, and init() skips each test that does not fit; only noServiceIsAClearError
 * wants none. The tests cover: a missing entry is no error; keys, installation folders and linked
 * paths map to entries as expected; a legacy shared entry passes to the first installation that
 * reads it; a stopped daemon makes a read fail; and no secret ends up in a plain file.
 */
#include "CredentialStore.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

namespace {

// KESTRELOG_SECRET_SERVICE says what the registration set up: "keyring" (with-keyring,
// which also exports the daemon's PID) or "none".
QByteArray secretService()
{
    // Empty when unset, which init() treats as matching neither mode.
    return qgetenv("KESTRELOG_SECRET_SERVICE");
}

// Files under the throw-away folders that hold `secret` in clear, as a plain-text
// fallback would leave it.
QStringList filesHolding(const QString& secret)
{
    // Walks each folder recursively, hidden files included, and skips variables that are unset;
    // files that cannot be opened are passed over.
    QStringList found;
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString root = qEnvironmentVariable(var);
        if (root.isEmpty())
            continue;
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // Matches the secret's UTF-8 bytes anywhere in the file.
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
    void installationsKeepTheirOwn();
    void legacyKeyIsTakenOverOnce_data();
    void legacyKeyIsTakenOverOnce();
    void linkedFolderIsTheSameInstallation();
    void silentServiceTimesOut();
    void noServiceIsAClearError();
};

void TestCredentialStore::init()
{
    const QByteArray mode = secretService();
    // Chooses by test name: only noServiceIsAClearError runs without a service, and every other
    // test needs the keyring.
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
    // A missing entry gives ok with no secret and no error text.
    QVERIFY2(lookup.ok, qPrintable(lookup.error));
    QVERIFY(!lookup.secret);
    QVERIFY(lookup.error.isEmpty());

    const CredentialChange removed = store.remove();
    // Removing an entry that does not exist also succeeds.
    QVERIFY2(removed.ok, qPrintable(removed.error));
}

void TestCredentialStore::setThenGet_data()
{
    QTest::addColumn<QString>("secret");
    // Rows check that stored text returns unchanged: blanks at both ends, non-ASCII letters,
    // quotes and a backslash, and 500 characters.
    QTest::newRow("plain") << QStringLiteral("s3cret");
    QTest::newRow("blanks kept") << QStringLiteral("  two words  ");
    QTest::newRow("accents and symbols") << QStringLiteral("pàsswörd€|;\"'\\");
    QTest::newRow("long") << QString(500, QLatin1Char('x'));
}

void TestCredentialStore::setThenGet()
{
    QFETCH(QString, secret);
    const CredentialStore store = CredentialStore::mailPassword();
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
    const CredentialStore store = CredentialStore::mailPassword();
    QVERIFY(store.set(QStringLiteral("first")).ok);
    QVERIFY(store.set(QStringLiteral("second")).ok);

    const CredentialLookup lookup = store.get();
    QVERIFY2(lookup.ok, qPrintable(lookup.error));
    // A second set replaces the first; it does not fail or keep the old value.
    QCOMPARE(lookup.secret, std::optional<QString>(QStringLiteral("second")));
}

void TestCredentialStore::removeThenGet()
{
    const CredentialStore store = CredentialStore::mailPassword();
    QVERIFY(store.set(QStringLiteral("going")).ok);

    const CredentialChange removed = store.remove();
    QVERIFY2(removed.ok, qPrintable(removed.error));

    const CredentialLookup lookup = store.get();
    QVERIFY2(lookup.ok, qPrintable(lookup.error));
    QVERIFY(!lookup.secret);

    // A repeat remove of the now missing entry still succeeds.
    QVERIFY(store.remove().ok);
}

void TestCredentialStore::keysAreSeparate()
{
    const CredentialStore mail = CredentialStore::mailPassword();
    const CredentialStore other(QStringLiteral("OtherSecret"));
    QVERIFY(mail.set(QStringLiteral("mail-one")).ok);
    QVERIFY(other.set(QStringLiteral("other-one")).ok);
    // Removing one key leaves the entry under the other key untouched.
    QVERIFY(other.remove().ok);

    QCOMPARE(mail.get().secret, std::optional<QString>(QStringLiteral("mail-one")));
    QVERIFY(!other.get().secret);
}

void TestCredentialStore::secretIsNotKeptInClear()
{
    // An unusual value, so a file match can only come from this write.
    const QString secret = QStringLiteral("only-in-the-keyring-7d1f");
    QVERIFY(CredentialStore::mailPassword().set(secret).ok);
    QCOMPARE(CredentialStore::mailPassword().get().secret, std::optional<QString>(secret));
    QCOMPARE(filesHolding(secret), QStringList());
}

namespace {

// Two stations of one user side by side, each in its own folder.
struct TwoStations {
    // Declared before a and b, so the folders exist when their paths are turned into keys; each
    // folder yields its own key and is deleted with the struct.
    QTemporaryDir one, two;
    CredentialStore a{CredentialStore::mailPasswordKey(one.path())};
    CredentialStore b{CredentialStore::mailPasswordKey(two.path())};
};

std::optional<QString> stored(const CredentialStore& store)
{
    const CredentialLookup lookup = store.get();
    // A failure becomes an optional holding the error text, so a QCOMPARE mismatch shows why the
    // read failed instead of a bare nullopt.
    return lookup.ok ? lookup.secret : std::optional<QString>(QStringLiteral("<failed: %1>").arg(lookup.error));
}

} // namespace

void TestCredentialStore::installationsKeepTheirOwn()
{
    TwoStations stations;
    // Different folders must give different keys, or the checks below would share one entry.
    QVERIFY(stations.a.key() != stations.b.key());
    QVERIFY(stations.a.set(QStringLiteral("pw-a")).ok);
    QVERIFY(stations.b.set(QStringLiteral("pw-b")).ok);
    QCOMPARE(stored(stations.a), std::optional<QString>(QStringLiteral("pw-a")));

    QVERIFY(stations.a.set(QStringLiteral("pw-a2")).ok);
    // Changing or removing one installation's entry leaves the other's as it was.
    QCOMPARE(stored(stations.b), std::optional<QString>(QStringLiteral("pw-b")));
    QVERIFY(stations.b.remove().ok);
    QCOMPARE(stored(stations.a), std::optional<QString>(QStringLiteral("pw-a2")));
    QCOMPARE(stored(stations.b), std::nullopt);
}

void TestCredentialStore::legacyKeyIsTakenOverOnce_data()
{
    QTest::addColumn<QString>("ownBefore"); // station A's own entry before it reads; null: none
    QTest::addColumn<QString>("readByA");
    QTest::addColumn<QString>("legacyAfter"); // null: gone
    QTest::addColumn<QString>("readByB");     // B reads after A; null: nothing

    // Row one: A has no own entry, so it takes "shared", the legacy entry goes, and B finds
    // nothing.
    QTest::newRow("first reader takes it") << QString() << "shared" << QString() << QString();
    // Row two: A keeps its own entry and leaves the legacy entry, which B then takes.
    QTest::newRow("own entry wins, legacy left for another")
        << "own" << "own" << "shared" << "shared";
}

void TestCredentialStore::legacyKeyIsTakenOverOnce()
{
    QFETCH(QString, ownBefore);
    QFETCH(QString, readByA);
    QFETCH(QString, legacyAfter);
    QFETCH(QString, readByB);

    TwoStations stations;
    const CredentialStore legacy = CredentialStore::legacyMailPassword();
    QVERIFY(legacy.set(QStringLiteral("shared")).ok);
    if (!ownBefore.isNull())
        QVERIFY(stations.a.set(ownBefore).ok);

    const CredentialLookup a = stations.a.getTakingOver(legacy);
    QVERIFY2(a.ok, qPrintable(a.error));
    QCOMPARE(a.secret, std::optional<QString>(readByA));
    QCOMPARE(stored(stations.a), std::optional<QString>(readByA));
    QCOMPARE(stored(legacy), legacyAfter.isNull() ? std::nullopt : std::optional<QString>(legacyAfter));

    const CredentialLookup b = stations.b.getTakingOver(legacy);
    QVERIFY2(b.ok, qPrintable(b.error));
    QCOMPARE(b.secret, readByB.isNull() ? std::nullopt : std::optional<QString>(readByB));
    // Reading again takes nothing more from anyone.
    QCOMPARE(stations.a.getTakingOver(legacy).secret, std::optional<QString>(readByA));
    // Removes the legacy entry for the next row; in the first row it is already gone, and removing
    // a missing entry succeeds.
    QVERIFY(legacy.remove().ok);
}

void TestCredentialStore::linkedFolderIsTheSameInstallation()
{
    QTemporaryDir parent;
    const QString real = parent.filePath(QStringLiteral("station"));
    const QString link = parent.filePath(QStringLiteral("link-to-station"));
    QVERIFY(QDir().mkpath(real));
    QVERIFY(QFile::link(real, link));
    // A symbolic link and a path with ".." and a trailing slash give the same key as the real
    // folder, so keys follow the resolved path.
    QCOMPARE(CredentialStore::mailPasswordKey(link), CredentialStore::mailPasswordKey(real));
    QCOMPARE(CredentialStore::mailPasswordKey(real + QStringLiteral("/../station/")),
             CredentialStore::mailPasswordKey(real));

    const CredentialStore throughLink(CredentialStore::mailPasswordKey(link));
    QVERIFY(CredentialStore(CredentialStore::mailPasswordKey(real)).set(QStringLiteral("one-station")).ok);
    // Written through the real path, read through the link.
    QCOMPARE(stored(throughLink), std::optional<QString>(QStringLiteral("one-station")));
    QVERIFY(throughLink.remove().ok);
}

void TestCredentialStore::silentServiceTimesOut()
{
    const pid_t daemon = qEnvironmentVariableIntValue("KESTRELOG_KEYRING_PID");
    QVERIFY(daemon > 0);
    // Built with the timeout argument 1500, unlike the default store further down.
    const CredentialStore store = CredentialStore::mailPassword(1500);
    QVERIFY(store.set(QStringLiteral("before the pause")).ok);

    // SIGSTOP freezes the daemon so it cannot answer; SIGCONT follows at once, before any check,
    // so a failing check cannot leave the daemon stopped.
    QCOMPARE(::kill(daemon, SIGSTOP), 0);
    const CredentialLookup lookup = store.get();
    QCOMPARE(::kill(daemon, SIGCONT), 0);

    QVERIFY(!lookup.ok);
    QVERIFY(!lookup.secret);
    QVERIFY(!lookup.error.isEmpty());

    // The overrun job ends on its own once the service answers again; later jobs work.
    const CredentialStore patient = CredentialStore::mailPassword();
    // A new store reads the value written before the pause, so the stopped daemon lost nothing and
    // later requests work.
    const CredentialLookup after = patient.get();
    QVERIFY2(after.ok, qPrintable(after.error));
    QCOMPARE(after.secret, std::optional<QString>(QStringLiteral("before the pause")));
}

void TestCredentialStore::noServiceIsAClearError()
{
    const QString secret = QStringLiteral("never-stored-9c2e");
    const CredentialStore store = CredentialStore::mailPassword();

    const CredentialChange stored = store.set(secret);
    QVERIFY(!stored.ok);
    // Every operation fails with NoStore, and its error names the credential store.
    QVERIFY2(stored.problem == CredentialProblem::NoStore, qPrintable(stored.error));
    QVERIFY(stored.error.contains(QStringLiteral("credential store")));
    // The error text must not echo the secret.
    QVERIFY(!stored.error.contains(secret));

    const CredentialLookup lookup = store.get();
    QVERIFY(!lookup.ok);
    QVERIFY(!lookup.secret);
    QVERIFY2(lookup.problem == CredentialProblem::NoStore, qPrintable(lookup.error));
    QVERIFY(lookup.error.contains(QStringLiteral("credential store")));

    const CredentialChange removed = store.remove();
    QVERIFY(!removed.ok);
    QVERIFY2(removed.problem == CredentialProblem::NoStore, qPrintable(removed.error));
    QVERIFY(!removed.error.isEmpty());

    // No plain-text fallback took the secret in.
    QCOMPARE(filesHolding(secret), QStringList());
}

// The store needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestCredentialStore)
#include "TestCredentialStore.moc"
