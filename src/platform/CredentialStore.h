#pragma once

#include <QString>

#include <optional>

struct CredentialLookup {
    bool ok = false;
    std::optional<QString> secret;  // absent when nothing is stored; only meaningful when ok
    QString error;                  // set exactly when !ok
};

struct CredentialChange {
    bool ok = false;
    QString error;                  // set exactly when !ok
};

// One secret of the operator, kept in the system's credential store (the Secret Service
// through QtKeychain) under the service "Kestrelog". There is no plain-text fallback:
// where no store answers, the caller hears so. Secrets never appear in an error text.
class CredentialStore {
public:
    static inline const QString Service = QStringLiteral("Kestrelog");
    static inline const QString MailPasswordKey = QStringLiteral("MailPassword");
    // A store that waits on an unlock prompt must still come back some time.
    static constexpr int DefaultTimeoutMs = 30000;

    explicit CredentialStore(const QString& key = MailPasswordKey,
                             int timeoutMs = DefaultTimeoutMs);

    CredentialLookup get() const;
    CredentialChange set(const QString& secret) const;
    // Removing a secret that is not stored succeeds.
    CredentialChange remove() const;

private:
    QString m_key;
    int m_timeoutMs;
};
