#include "CredentialStore.h"

#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(CredentialStore)
};
} // namespace

namespace {

struct JobOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString errorText;
    QString secret;
};

// Runs a job to its end or to the time limit. A job that overruns is left to finish
// (and delete itself) later, as its backend still holds a pointer to it; QtKeychain runs
// jobs one at a time, so later ones wait behind it.
JobOutcome run(QKeychain::Job* job, int timeoutMs)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);

    JobOutcome outcome;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        outcome.finished = true;
        outcome.error = done->error();
        outcome.errorText = done->errorString();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            outcome.secret = read->textData();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // A backend that fails at once answers before the loop runs.
    if (!outcome.finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return outcome;
}

// QtKeychain tells a missing Secret Service only in the bus's own (translated) words, so the
// bus is asked: without a session bus, or with nobody owning or able to start the service,
// nothing can be stored.
bool secretServiceReachable()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QString name = QStringLiteral("org.freedesktop.secrets");
    if (bus.interface()->isServiceRegistered(name))
        return true;
    const QDBusReply<QStringList> startable = bus.interface()->activatableServiceNames();
    return startable.isValid() && startable.value().contains(name);
}

template <typename Result>
Result failed(const QString& action, const JobOutcome& outcome, int timeoutMs)
{
    Result result;
    result.details = outcome.errorText.trimmed();
    if (!outcome.finished) {
        result.problem = CredentialProblem::NoAnswer;
        result.error = Text::tr("The credential store did not answer within %1 s when asked to %2.")
                           .arg(timeoutMs / 1000)
                           .arg(action);
        return result;
    }
    result.problem = outcome.error == QKeychain::NoBackendAvailable || !secretServiceReachable()
        ? CredentialProblem::NoStore
        : CredentialProblem::Refused;
    const QString reason = result.problem == CredentialProblem::NoStore
        //: What the credential store could not do, or why; part of a longer message.
        ? Text::tr("no credential store is available (%1)")
              //: What the credential store could not do, or why; part of a longer message.
              .arg(result.details.isEmpty() ? Text::tr("no details") : result.details)
        : result.details;
    result.error = Text::tr("The credential store could not %1: %2").arg(action, reason);
    return result;
}

} // namespace

QString CredentialStore::mailPasswordKey(const QString& folder)
{
    return LegacyMailPasswordKey + QLatin1Char(':') + ProgramFolder::canonical(folder);
}

CredentialStore CredentialStore::mailPassword(int timeoutMs)
{
    return CredentialStore(mailPasswordKey(ProgramFolder::canonicalPath()), timeoutMs);
}

CredentialStore CredentialStore::legacyMailPassword(int timeoutMs)
{
    return CredentialStore(LegacyMailPasswordKey, timeoutMs);
}

CredentialStore::CredentialStore(const QString& key, int timeoutMs)
    : m_key(key)
    , m_timeoutMs(timeoutMs)
{
}

CredentialLookup CredentialStore::get() const
{
    auto* job = new QKeychain::ReadPasswordJob(Service);
    job->setKey(m_key);
    const JobOutcome outcome = run(job, m_timeoutMs);

    if (outcome.finished && (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound)) {
        CredentialLookup lookup;
        lookup.ok = true;
        if (outcome.error == QKeychain::NoError)
            lookup.secret = outcome.secret;
        return lookup;
    }
    //: What the credential store could not do, or why; part of a longer message.
    return failed<CredentialLookup>(Text::tr("read the stored secret"), outcome, m_timeoutMs);
}

CredentialLookup CredentialStore::getTakingOver(const CredentialStore& older) const
{
    const CredentialLookup own = get();
    if (!own.ok || own.secret || older.key() == m_key)
        return own;
    const CredentialLookup earlier = older.get();
    if (!earlier.ok || !earlier.secret)
        return earlier;
    // Removed from the older key only once it is safe under this one.
    if (set(*earlier.secret).ok)
        older.remove();
    return earlier;
}

CredentialChange CredentialStore::set(const QString& secret) const
{
    auto* job = new QKeychain::WritePasswordJob(Service);
    job->setKey(m_key);
    job->setTextData(secret);
    const JobOutcome outcome = run(job, m_timeoutMs);

    if (outcome.finished && outcome.error == QKeychain::NoError) {
        CredentialChange change;
        change.ok = true;
        return change;
    }
    //: What the credential store could not do, or why; part of a longer message.
    return failed<CredentialChange>(Text::tr("store the secret"), outcome, m_timeoutMs);
}

CredentialChange CredentialStore::remove() const
{
    auto* job = new QKeychain::DeletePasswordJob(Service);
    job->setKey(m_key);
    const JobOutcome outcome = run(job, m_timeoutMs);

    if (outcome.finished && (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound)) {
        CredentialChange change;
        change.ok = true;
        return change;
    }
    //: What the credential store could not do, or why; part of a longer message.
    return failed<CredentialChange>(Text::tr("remove the stored secret"), outcome, m_timeoutMs);
}
