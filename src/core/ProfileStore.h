#pragma once

#include "ClassOM.h"
#include "Database.h"

#include <QString>

#include <optional>

// The operator profile's one row of tabellauser. The mail password never goes into the row:
// it lives in the credential store, and the email column holds address "|" server.

// The password an address without a server reads with, as earlier copies left it.
inline const QString UnsetMailPassword = QStringLiteral("        ");

// Whether the mail password of this run is unknown (the credential store could not be read
// at start-up) rather than empty. Set by start-up, cleared once a password is stored.
bool& MailPasswordUnknown();

// What the user is told when the credential store did not do as asked, and whether the
// password is therefore unknown.
struct CredentialNotice {
    QString warning;           // in the user's language; empty when the store answered
    bool passwordUnknown = false;
};

// The profile of the first row. A query that cannot run gives an empty profile that still
// counts as present; a table without rows gives nothing. The password comes from this
// installation's key in the credential store; one stored under the key that all installations
// once shared is taken over. A row of an earlier copy that holds the password in its email
// column hands it to the credential store and keeps only address "|" server; when the store
// refuses, the column stays and the password is kept for the run.
// `error` tells what went wrong on the way (the query, the credential store, the rewrite),
// empty when nothing did; neither it nor the notice ever holds the password.
// With `PasswordRead::WhenNeeded` the credential store is not asked now: the password is read by
// NeededMailPassword, and what the store had to say waits for that moment too, so a machine
// without a store hears of it only where the password matters.
enum class PasswordRead { Now, WhenNeeded };
std::optional<ClassOM> ReadOperatorProfile(Database& logs, QString* error = nullptr,
                                           CredentialNotice* notice = nullptr,
                                           PasswordRead when = PasswordRead::Now);

struct MailPasswordLookup {
    QString password;  // empty when none is stored or it could not be read
    QString warning;   // what the user is to be told, in his language; empty when nothing
};

// The mail password of OperatorProfile(), read from the credential store the first time it is
// needed in a run (a mail that logs in, the profile editor). A store that cannot be read gives
// its warning, marks the password unknown and is asked again at the next need.
MailPasswordLookup NeededMailPassword();

struct ProfileWriteResult {
    // Set when the row was not stored; then nothing was changed, the password included.
    QString error;
    // Set when the row was stored but the credential store did not take the password: the
    // password then holds for this run only.
    QString passwordWarning;
    // The values as stored: every text trimmed but the type.
    ClassOM stored;
    bool inserted = false;
    bool ok() const { return error.isEmpty(); }
};

// Every text trimmed of blanks at both ends, the type kept as it is.
ClassOM TrimmedProfile(const ClassOM& typed);

// Why the profile cannot be stored as it is, or empty when it can.
QString ProfileRefusal(const ClassOM& profile);

// How an empty password box is taken.
enum class EmptyPassword {
    Remove,    // the password is empty: any stored one goes
    KeepStored // the password is unknown: the credential store is left as it is
};

// Stores the trimmed profile: updates the row, or inserts it when there is none, in one
// transaction; then puts the password into the credential store in place of the stored one
// (an empty one too, unless `empty` says to keep what is stored). Where no credential store runs at all, an
// empty password needs nothing removed and is no warning.
ProfileWriteResult WriteOperatorProfile(Database& logs, const ClassOM& profile,
                                        EmptyPassword empty = EmptyPassword::Remove);
