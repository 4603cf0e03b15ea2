#include "CredentialStore.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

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

QString failure(const QString& action, const JobOutcome& outcome, int timeoutMs)
{
    if (!outcome.finished)
        return QStringLiteral("The credential store did not answer within %1 s when asked to %2.")
            .arg(timeoutMs / 1000)
            .arg(action);
    QString reason = outcome.errorText.trimmed();
    if (outcome.error == QKeychain::NoBackendAvailable || reason.isEmpty())
        reason = QStringLiteral("no credential store is available (%1)")
                     .arg(reason.isEmpty() ? QStringLiteral("no details") : reason);
    return QStringLiteral("The credential store could not %1: %2").arg(action, reason);
}

} // namespace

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

    CredentialLookup lookup;
    if (outcome.finished && outcome.error == QKeychain::NoError) {
        lookup.ok = true;
        lookup.secret = outcome.secret;
    } else if (outcome.finished && outcome.error == QKeychain::EntryNotFound) {
        lookup.ok = true;
    } else {
        lookup.error = failure(QStringLiteral("read the stored %1").arg(m_key), outcome, m_timeoutMs);
    }
    return lookup;
}

CredentialChange CredentialStore::set(const QString& secret) const
{
    auto* job = new QKeychain::WritePasswordJob(Service);
    job->setKey(m_key);
    job->setTextData(secret);
    const JobOutcome outcome = run(job, m_timeoutMs);

    CredentialChange change;
    change.ok = outcome.finished && outcome.error == QKeychain::NoError;
    if (!change.ok)
        change.error = failure(QStringLiteral("store the %1").arg(m_key), outcome, m_timeoutMs);
    return change;
}

CredentialChange CredentialStore::remove() const
{
    auto* job = new QKeychain::DeletePasswordJob(Service);
    job->setKey(m_key);
    const JobOutcome outcome = run(job, m_timeoutMs);

    CredentialChange change;
    change.ok = outcome.finished
        && (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound);
    if (!change.ok)
        change.error = failure(QStringLiteral("remove the stored %1").arg(m_key), outcome, m_timeoutMs);
    return change;
}
