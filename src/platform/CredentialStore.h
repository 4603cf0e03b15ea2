#pragma once

#include <QString>

#include <optional>

// Why the credential store did not do what it was asked; the caller words it for the user.
enum class CredentialProblem {
    None,
    NoStore,   // no credential store runs on this machine: nothing can be stored in it
    NoAnswer,  // the store did not answer within the time limit
    Refused,   // the store answered with an error; details holds its words
};

struct CredentialLookup {
    bool ok = false;
    std::optional<QString> secret;  // absent when nothing is stored; only meaningful when ok
    CredentialProblem problem = CredentialProblem::None;
    QString details;                // the store's own words, when it gave any
    QString error;                  // an English summary, set exactly when !ok
};

struct CredentialChange {
    bool ok = false;
    CredentialProblem problem = CredentialProblem::None;
    QString details;
    QString error;                  // set exactly when !ok
};

// One secret of the operator, kept in the system's credential store (the Secret Service
// through QtKeychain) under the service "Kestrelog". There is no plain-text fallback:
// where no store answers, the caller hears so. Secrets never appear in an error text.
class CredentialStore {
public:
    static inline const QString Service = QStringLiteral("Kestrelog");
    // The one key every installation of a user shared before each got its own.
    static inline const QString LegacyMailPasswordKey = QStringLiteral("MailPassword");
    // A store that waits on an unlock prompt must still come back some time.
    static constexpr int DefaultTimeoutMs = 30000;

    // The mail password's key of the installation in `folder`, named by its canonical path,
    // so that stations side by side never share a password.
    static QString mailPasswordKey(const QString& folder);
    // The mail password of this installation (ProgramFolder::canonicalPath()).
    static CredentialStore mailPassword(int timeoutMs = DefaultTimeoutMs);
    static CredentialStore legacyMailPassword(int timeoutMs = DefaultTimeoutMs);

    explicit CredentialStore(const QString& key, int timeoutMs = DefaultTimeoutMs);

    QString key() const { return m_key; }

    CredentialLookup get() const;
    // get(); when nothing is stored under this key but something is under `older`, that
    // secret moves here: it is stored under this key and removed from `older`, so that it is
    // taken over once. A move that fails leaves `older` as it was, to be tried again.
    CredentialLookup getTakingOver(const CredentialStore& older) const;
    CredentialChange set(const QString& secret) const;
    // Removing a secret that is not stored succeeds.
    CredentialChange remove() const;

private:
    QString m_key;
    int m_timeoutMs;
};
