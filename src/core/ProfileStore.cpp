/*
 * Reads and writes the operator's profile, the single row of tabellauser, and keeps its mail
 * password in a credential store rather than in the row. The email column packs address and server
 * as "address|server"; an older three-part form with the password as a third piece is moved into
 * the store when it is read. A read can leave the password to be fetched later by
 * NeededMailPassword, through a process-wide DeferredPassword that ReadOperatorProfile resets,
 * NeededMailPassword consumes and WriteOperatorProfile clears. Errors and notices keep the first
 * message reported, so a later failure in the same call does not hide the first cause.
 */
#include "ProfileStore.h"

#include "CredentialStore.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QStringList>

namespace {
// This file's texts in the user's language.
struct Text {
    // Gives tr() the translation context ProfileStore for this file's texts.
    Q_DECLARE_TR_FUNCTIONS(ProfileStore)
};
} // namespace

namespace {

const QChar Bar = QLatin1Char('|');

// The first report wins: an error already set, or a null pointer, is left unchanged.
void report(QString* error, const QString& text)
{
    if (error && error->isEmpty())
        *error = text;
}

// The store's answer in the user's words; the store's own words stay untranslated.
template <typename Result>
QString credentialReason(const Result& result)
{
    // Only NoStore and NoAnswer get fixed texts; Refused, None and any unlisted value fall through
    // to the store's own details after a translated lead-in.
    switch (result.problem) {
    case CredentialProblem::NoStore:
        return Text::tr("No credential store (Secret Service) is available on this machine.");
    case CredentialProblem::NoAnswer:
        return Text::tr("The credential store did not answer in time.");
    case CredentialProblem::Refused:
    case CredentialProblem::None:
        break;
    }
    return Text::tr("The credential store answered:") + QLatin1Char(' ') + result.details;
}

void tell(CredentialNotice* notice, const QString& text)
{
    if (notice && notice->warning.isEmpty())
        notice->warning = text;
}

// The run's password that start-up left to be read when needed, and what to say then.
struct DeferredPassword {
    // True while the password still has to be read from the store and the profile's Password has
    // not yet been filled from it.
    bool pending = false;
    // The warning from moving a legacy password during a deferred read, kept for
    // NeededMailPassword to show once.
    QString notice;
};

DeferredPassword& deferredPassword()
{
    static DeferredPassword deferred;
    return deferred;
}

QString unreadableText()
{
    return Text::tr("The mail password could not be read from the credential store, so it is "
                   "unknown for this run: the profile editor shows it as unknown, and storing "
                   "the profile with an empty password box keeps it as it is.");
}

// The email column of an earlier copy held the password as a third part. Moving it into the
// credential store first means a failed rewrite only repeats the move at the next start.
void moveLegacyPassword(Database& logs, const QString& column, const ClassOM& profile, QString* error,
                        CredentialNotice* notice)
{
    // The store is written before the column. If the rewrite fails, the three-part column remains
    // and the next start repeats the move instead of losing the password.
    const CredentialChange stored = CredentialStore::mailPassword().set(profile.Password);
    if (!stored.ok) {
        report(error, stored.error);
        tell(notice, Text::tr("The mail password that an earlier copy kept in the profile could not be moved "
                             "into the credential store; it stays where it was and is used for this run.")
                         + QLatin1Char('\r') + credentialReason(stored));
        return;
    }
    // Matching the old column text exactly (binary collation) rewrites only a row that still holds
    // the password, leaving "address|server".
    const auto rewritten =
        logs.execute(QStringLiteral("UPDATE tabellauser SET email = ? WHERE email = ? COLLATE BINARY"),
                     {profile.EMAIL_OM + Bar + profile.SMTP, column});
    // A failed rewrite is reported as an error but adds no notice, since the password already sits
    // in the store.
    if (!rewritten)
        report(error, logs.lastError());
}

void readEmail(Database& logs, const RecordSet& row, ClassOM& profile, QString* error, CredentialNotice* notice,
               PasswordRead when)
{
    // A null column leaves address, server and password as the fresh profile had them.
    if (row.isNull(QStringLiteral("email")))
        return;
    const QString column = row.text(QStringLiteral("email"));
    const QStringList parts = column.split(Bar);
    if (parts.size() == 2) {
        profile.EMAIL_OM = parts[0];
        profile.SMTP = parts[1];
        // A deferred read only marks the password as pending; NeededMailPassword does the lookup.
        if (when == PasswordRead::WhenNeeded) {
            deferredPassword().pending = true;
            return;
        }
        const CredentialLookup lookup =
            CredentialStore::mailPassword().getTakingOver(CredentialStore::legacyMailPassword());
        if (lookup.ok) {
            profile.Password = lookup.secret.value_or(QString());
        } else {
            report(error, lookup.error);
            tell(notice, unreadableText() + QLatin1Char('\r') + credentialReason(lookup));
            // On a failed read the caller is told the password is unknown for this run, and
            // Password keeps its default.
            if (notice)
                notice->passwordUnknown = true;
        }
    } else if (parts.size() == 3) {
        profile.EMAIL_OM = parts[0];
        profile.SMTP = parts[1];
        profile.Password = parts[2];
        // A deferred read still moves the legacy password now, but keeps the warning in
        // deferredPassword().notice for NeededMailPassword instead of the caller's notice.
        if (when == PasswordRead::WhenNeeded) {
            CredentialNotice moved;
            moveLegacyPassword(logs, column, profile, error, &moved);
            deferredPassword().notice = moved.warning;
        } else {
            moveLegacyPassword(logs, column, profile, error, notice);
        }
    } else {
        // One part, or four or more (such as a password that contained "|"), keeps the whole text
        // as the address and sets the password to UnsetMailPassword.
        profile.EMAIL_OM = column;
        profile.Password = UnsetMailPassword;
    }
}

} // namespace

bool& MailPasswordUnknown()
{
    // A process-wide flag that NeededMailPassword sets when its store read fails and clears when
    // one succeeds.
    static bool unknown = false;
    return unknown;
}

std::optional<ClassOM> ReadOperatorProfile(Database& logs, QString* error, CredentialNotice* notice,
                                           PasswordRead when)
{
    // Each read starts over: a pending lookup or held notice from an earlier read is dropped, and
    // the error and notice passed in are cleared.
    deferredPassword() = DeferredPassword{};
    if (error)
        error->clear();
    if (notice)
        *notice = CredentialNotice{};
    if (!logs.ensureOpen()) {
        report(error, logs.lastError());
        // A database that cannot be opened or queried gives an empty profile with the error set,
        // while a table without rows gives no value at all.
        return ClassOM{};
    }
    const auto rows = logs.query(QStringLiteral("SELECT * FROM tabellauser"));
    if (!rows) {
        report(error, logs.lastError());
        return ClassOM{};
    }
    if (!rows->moveFirst())
        return std::nullopt;

    ClassOM profile;
    profile.CALL_OM = rows->text(QStringLiteral("call_om"));
    profile.CAP_OM = rows->text(QStringLiteral("cap"));
    profile.CITTA_OM = rows->text(QStringLiteral("citta"));
    profile.COGNOME_OM = rows->text(QStringLiteral("cognome"));
    readEmail(logs, *rows, profile, error, notice, when);
    profile.INDIRIZZO_OM = rows->text(QStringLiteral("indirizzo"));
    profile.LOCATOR_OM = rows->text(QStringLiteral("locator"));
    profile.NAZIONE_OM = rows->text(QStringLiteral("nazione"));
    profile.TIPO_OM = rows->text(QStringLiteral("tipo"));
    profile.NOME_OM = rows->text(QStringLiteral("nome"));
    return profile;
}

MailPasswordLookup NeededMailPassword()
{
    MailPasswordLookup result;
    // Without a loaded profile the result stays default, with no password and no warning.
    std::optional<ClassOM>& profile = OperatorProfile();
    if (!profile)
        return result;
    DeferredPassword& deferred = deferredPassword();
    // A failed lookup keeps pending set, so the next call tries the store again.
    if (deferred.pending) {
        const CredentialLookup lookup =
            CredentialStore::mailPassword().getTakingOver(CredentialStore::legacyMailPassword());
        if (lookup.ok) {
            profile->Password = lookup.secret.value_or(QString());
            deferred.pending = false;
            MailPasswordUnknown() = false;
        } else {
            MailPasswordUnknown() = true;
            result.warning = unreadableText() + QLatin1Char('\r') + credentialReason(lookup);
        }
    }
    // The move notice is shown once, and only when no lookup warning takes its place; otherwise it
    // waits for a later call.
    if (result.warning.isEmpty() && !deferred.notice.isEmpty()) {
        result.warning = deferred.notice;
        deferred.notice.clear();
    }
    // Returns the profile's password whatever happened: the one just read, a legacy one, or what
    // it held before a failed read.
    result.password = profile->Password;
    return result;
}

ClassOM TrimmedProfile(const ClassOM& typed)
{
    ClassOM trimmed = typed;
    // TIPO_OM is left as typed; every other text field listed here is trimmed.
    for (QString* text : {&trimmed.Password, &trimmed.SMTP, &trimmed.CALL_OM, &trimmed.NOME_OM,
                          &trimmed.COGNOME_OM, &trimmed.CAP_OM, &trimmed.INDIRIZZO_OM,
                          &trimmed.NAZIONE_OM, &trimmed.LOCATOR_OM, &trimmed.EMAIL_OM, &trimmed.CITTA_OM})
        *text = text->trimmed();
    return trimmed;
}

QString ProfileRefusal(const ClassOM& profile)
{
    // The column joins address and server with a bar, so a bar inside either would split it.
    if (profile.EMAIL_OM.contains(Bar) || profile.SMTP.contains(Bar))
        return Text::tr("The mail address and the mail server cannot contain \"|\". "
                       "Please remove it and store the profile again.");
    return QString();
}

ProfileWriteResult WriteOperatorProfile(Database& logs, const ClassOM& profile, EmptyPassword empty)
{
    ProfileWriteResult result;
    result.stored = TrimmedProfile(profile);
    const ClassOM& p = result.stored;
    // The trimmed values are the ones checked and stored, and result.stored hands them back so the
    // caller sees what was written.
    result.error = ProfileRefusal(p);
    if (!result.ok())
        return result;

    if (!logs.ensureOpen()) {
        result.error = logs.lastError();
        return result;
    }
    const QVariantList values = {p.CALL_OM,  p.CAP_OM, p.CITTA_OM,       p.COGNOME_OM,
                                 p.EMAIL_OM + Bar + p.SMTP, p.INDIRIZZO_OM, p.LOCATOR_OM,
                                 p.NAZIONE_OM, p.TIPO_OM, p.NOME_OM};
    Transaction transaction(logs);
    if (!transaction.isActive()) {
        result.error = logs.lastError();
        return result;
    }
    // The table holds the one profile row, so the update has no condition; a table left
    // without its row (or a profile that was never read from it) gets the row inserted.
    const auto updated = logs.execute(
        QStringLiteral("UPDATE tabellauser SET call_om = ?, cap = ?, citta = ?, cognome = ?, email = ?, "
                       "indirizzo = ?, locator = ?, nazione = ?, tipo = ?, nome = ?"),
        values);
    if (!updated) {
        result.error = logs.lastError();
        return result;
    }
    // Zero rows updated means the table has no row, so one is inserted with the same values in the
    // same column order.
    if (*updated == 0) {
        const auto inserted = logs.execute(
            QStringLiteral("INSERT INTO tabellauser (call_om, cap, citta, cognome, email, indirizzo, "
                           "locator, nazione, tipo, nome) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
        if (!inserted) {
            result.error = logs.lastError();
            return result;
        }
        result.inserted = true;
    }
    // A failed commit resets inserted, so the flag is true only for a committed insert.
    if (!transaction.commit()) {
        result.error = logs.lastError();
        result.inserted = false;
        return result;
    }

    // The password is handled only after the row commits. An empty box with KeepStored leaves the
    // store and any pending read untouched.
    if (p.Password.isEmpty() && empty == EmptyPassword::KeepStored)
        return result;
    // The typed password is the run's now, whatever the store makes of it.
    deferredPassword().pending = false;
    // An empty password replaces the stored one rather than removing its entry: an installation
    // without an entry of its own would take over the key all installations once shared.
    const CredentialChange change = CredentialStore::mailPassword().set(p.Password);
    // Where no credential store runs, no password can be stored there to remove.
    if (change.ok || (p.Password.isEmpty() && change.problem == CredentialProblem::NoStore))
        return result;
    // Reached only when the store failed: either an empty password could not replace the stored
    // one, or a typed one could not be kept and holds for this run only.
    result.passwordWarning =
        (p.Password.isEmpty()
             ? Text::tr("The profile was stored, but the earlier mail password could not be removed from the "
                       "credential store.")
             : Text::tr("The profile was stored, but the mail password could not be kept in the credential "
                       "store; it holds for this run only."))
        + QLatin1Char('\r') + credentialReason(change);
    return result;
}
