/*
 * Holds the settings and content of an outgoing mail and checks each value as it is set. Every
 * setter records problems in m_errors through AddError and RemoveError, keyed by the message text,
 * so a later valid value clears the error that an earlier one raised. When persistence is on
 * (m_persistence nonzero), most settings are written through StoreSetting and are read back by the
 * constructor through loadPersistentSettings. Address and name lists are split on m_delimiter,
 * cleaned, and checked for line breaks or NUL, because these values go into commands and headers.
 * The socket comes in as a shared pointer and is hooked up by connectSocket in the constructor.
 */
#include "clsSendMail.h"

#include "Clock.h"
#include "MailChecks.h"
#include "MailEncodings.h"
#include "SettingsStore.h"
#include "Windows1252.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <limits>

namespace {
// This file's texts in the user's language.
struct Text {
    // Gives the struct a static tr in the clsSendMail context, so these texts are translated with
    // the class's own.
    Q_DECLARE_TR_FUNCTIONS(clsSendMail)
};
} // namespace

namespace {

// Built on each call, so the text is in the current language, and the same text serves as the key
// for both AddError and RemoveError.
QString InvalidBcc() { return Text::tr("Invalid Bcc: Recipient E-mail Address"); }
QString InvalidCc() { return Text::tr("Invalid Cc: Recipient E-mail Address"); }
QString InvalidSender() { return Text::tr("Missing or Invalid Sender E-mail Address"); }
QString InvalidRecipient() { return Text::tr("Missing or Invalid Recipient E-mail Address"); }
QString InvalidPop3Host() { return Text::tr("Invalid or Missing POP3 Host Name"); }
QString InvalidSmtpHost() { return Text::tr("Invalid or Missing SMTP Host Name"); }
QString InvalidPort() { return Text::tr("Invalid Remote Port"); }
QString MissingAttachment() { return Text::tr("The file you tried to attach does not exist"); }

QString boolText(bool on)
{
    // "-1" stands for true, the form that boolFromText reads back.
    return on ? QStringLiteral("-1") : QStringLiteral("0");
}

// A stored number as the class wrote it; anything else reads as 0.
int numberText(const QString& text)
{
    bool ok = false;
    // For example, " 25 " gives 25, while "abc" or "" give 0.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

bool boolFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Only "-1" or any casing of "True" reads as true, so "1" reads as false.
    return trimmed == QLatin1String("-1") || trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

int absoluteValue(int value)
{
    // The value is widened before negating, because negating INT_MIN would overflow int; the
    // result is capped, so INT_MIN gives INT_MAX.
    const qint64 wide = value < 0 ? -qint64(value) : qint64(value);
    return int(std::min<qint64>(wide, std::numeric_limits<int>::max()));
}

} // namespace

clsSendMail::clsSendMail(std::shared_ptr<MailSocket> socket, QObject* parent)
    : QObject(parent)
    , m_socket(std::move(socket))
{
    // The persistence flag is always read from the store; the other settings are read only when it
    // is on.
    m_persistence = numberText(LoadSetting(QStringLiteral("PersistentSettings"), QStringLiteral("0")));
    if (m_persistence != 0)
        loadPersistentSettings();
    // A stored 0 or a negative value, including unreadable text that numberText turns into 0,
    // falls back to 100.
    if (m_maxRecipients <= 0)
        m_maxRecipients = 100;
    // The offset is taken once, when the object is built.
    m_zoneText = ZoneText(Clock::utcOffsetSeconds());
    connectSocket();
}

clsSendMail::~clsSendMail()
{
    endSessionOnDestruction();
}

void clsSendMail::loadPersistentSettings()
{
    m_from = LoadSetting(QStringLiteral("From"), QString());
    m_fromName = LoadSetting(QStringLiteral("FromDisplayName"), QString());
    m_pop3Host = LoadSetting(QStringLiteral("Pop3Host"), QString());
    m_smtpHost = LoadSetting(QStringLiteral("RemoteHost"), QString());
    m_smtpPort = numberText(LoadSetting(QStringLiteral("RemotePort"), QStringLiteral("25")));
    m_hostValidation = numberText(LoadSetting(QStringLiteral("SMTPHostValidation"), QStringLiteral("3")));
    m_addressValidation = numberText(LoadSetting(QStringLiteral("EmailValidation"), QStringLiteral("1")));
    m_connectTimeout = numberText(LoadSetting(QStringLiteral("ConnectTimeout"), QStringLiteral("40")));
    m_messageTimeout = numberText(LoadSetting(QStringLiteral("MessageTimeout"), QStringLiteral("60")));
    m_connectRetry = numberText(LoadSetting(QStringLiteral("ConnectRetry"), QStringLiteral("4")));
    m_encodeType = numberText(LoadSetting(QStringLiteral("EncodeType"), QStringLiteral("0")));
    m_username = LoadSetting(QStringLiteral("Username"), QString());
    m_useAuthentication = boolFromText(LoadSetting(QStringLiteral("UseAuthentication"), QStringLiteral("0")));
    m_usePopAuthentication = boolFromText(LoadSetting(QStringLiteral("UsePopAuthentication"), QStringLiteral("0")));
    m_maxRecipients = numberText(LoadSetting(QStringLiteral("MaxRecipients"), QStringLiteral("100")));
}

QString clsSendMail::ZoneText(int offsetSeconds)
{
    // For example, -12600 s gives 210 minutes, which becomes "-0330", and 19800 s becomes "+0530";
    // any seconds beyond whole minutes are dropped.
    const int minutes = absoluteValue(offsetSeconds) / 60;
    return (offsetSeconds < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        + QStringLiteral("%1%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString clsSendMail::joined(const QStringList& list) const
{
    return list.join(m_delimiter);
}

QStringList clsSendMail::split(const QString& value) const
{
    // Empty input gives no entries rather than one empty entry, and with no delimiter the whole
    // value is a single entry.
    if (value.isEmpty())
        return {};
    if (m_delimiter.isEmpty())
        return {value};
    // Empty parts are kept, so "a;;b" yields three entries; the case setting matters only for a
    // delimiter made of letters.
    return value.split(m_delimiter, Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

void clsSendMail::cleanList(QStringList& list)
{
    for (QString& entry : list) {
        // Blanks only, as the addresses are typed; then CR LF pairs, then TABs.
        qsizetype start = 0, end = entry.size();
        // For example, " a@b\r\n " trims to "a@b\r\n" and then becomes "a@b". A lone CR or LF is
        // not removed here and is left for HoldsLineBreakOrNul to catch.
        while (start < end && entry[start] == QLatin1Char(' '))
            ++start;
        while (end > start && entry[end - 1] == QLatin1Char(' '))
            --end;
        entry = entry.mid(start, end - start);
        entry.remove(QLatin1String("\r\n"));
        entry.remove(QLatin1Char('\t'));
    }
}

void clsSendMail::setAddressList(QStringList& list, const QString& value, const QString& message)
{
    list = split(value);
    cleanList(list);
    // Address syntax is checked on the raw value, which validateAddressList splits again itself.
    validateAddressList(value, message);
    // A line break left inside an address would end the command or header it goes into.
    for (const QString& entry : list) {
        if (HoldsLineBreakOrNul(entry)) {
            // One error per list is enough, since AddError ignores repeats anyway.
            AddError(message);
            break;
        }
    }
}

void clsSendMail::setNameList(QStringList& list, const QString& value, const QString& message)
{
    list = split(value);
    cleanList(list);
    // Names get no syntax check, only the line-break check below.
    RemoveError(message);
    for (const QString& entry : list) {
        if (HoldsLineBreakOrNul(entry)) {
            AddError(message);
            break;
        }
    }
}

void clsSendMail::validateAddressList(const QString& value, const QString& message)
{
    RemoveError(message);
    // Only mode 1 checks syntax; any other mode just clears the earlier error.
    if (m_addressValidation != 1)
        return;
    for (const QString& entry : split(value)) {
        if (!IsValidEmailAddress(entry)) {
            AddError(message);
            return;
        }
    }
}

bool clsSendMail::checkHost(QString& host, const QString& value, const QString& message, const QString& key)
{
    QString candidate = value;
    // NUL characters are removed before any check, and the host is stored without them.
    candidate.remove(QChar(0));
    bool passes = true;
    // An empty host passes and is stored, which clears the host. Mode 0 or an unknown mode accepts
    // any text.
    if (!candidate.isEmpty()) {
        switch (m_hostValidation) {
        case 1:
            passes = IsValidDomain(candidate);
            break;
        case 2:
            passes = Ping(candidate);
            break;
        case 3:
            // Only a host that resolves is trimmed of whitespace; the other modes keep the blanks.
            passes = !GetIPAddress(candidate).isEmpty();
            if (passes)
                candidate = candidate.trimmed();
            break;
        default:
            break;
        }
        // The host name also goes into the Message-ID header.
        if (candidate.contains(QLatin1Char('\r')) || candidate.contains(QLatin1Char('\n')))
            passes = false;
    }
    // On failure the earlier host stays in place and only the error is recorded.
    if (!passes) {
        AddError(message);
        return false;
    }
    // StoreSetting writes only when persistence is on.
    StoreSetting(key, candidate);
    RemoveError(message);
    host = candidate;
    return true;
}

void clsSendMail::AddError(const QString& text)
{
    // The comparison ignores case, so the same message is listed only once.
    for (const QString& present : m_errors) {
        if (present.compare(text, Qt::CaseInsensitive) == 0)
            return;
    }
    m_errors << text;
}

void clsSendMail::RemoveError(const QString& text)
{
    for (qsizetype i = 0; i < m_errors.size(); ++i) {
        if (m_errors[i].compare(text, Qt::CaseInsensitive) == 0) {
            m_errors.removeAt(i);
            return;
        }
    }
}

QString clsSendMail::LoadSetting(const QString& key, const QString& defaultValue) const
{
    return SettingsStore::get(SettingsApplication, SettingsSection, key, defaultValue);
}

void clsSendMail::StoreSetting(const QString& key, const QString& value) const
{
    // With persistence off, setters change only this object.
    if (m_persistence != 0)
        SettingsStore::set(SettingsApplication, SettingsSection, key, value);
}

void clsSendMail::setAttachment(const QString& value)
{
    // The counts and lists are reset first, so a failed call leaves no data from the previous
    // attachments.
    m_attachmentPaths = split(value);
    m_totalSize = 0;
    m_totalNameLength = 0;
    RemoveError(MissingAttachment());
    m_attachmentNames = QStringList();
    m_embedded = QList<bool>();
    if (m_attachmentPaths.isEmpty())
        return;
    // Both lists are sized to the path count up front, so index i always matches path i even if
    // the loop below stops early.
    for (qsizetype i = 0; i < m_attachmentPaths.size(); ++i) {
        m_attachmentNames << QString();
        m_embedded << false;
    }
    for (qsizetype i = 0; i < m_attachmentPaths.size(); ++i) {
        const QString& path = m_attachmentPaths[i];
        const QFileInfo file(path);
        if (path.isEmpty() || !file.exists() || !file.isFile() || file.isHidden()) {
            AddError(MissingAttachment());
            // Processing stops at the first bad path; the names after it stay empty, and the
            // totals cover only the files before it.
            return;
        }
        // The name alone goes into the mail, never the folder it came from.
        const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
        m_attachmentNames[i] = path.mid(cut + 1);
        m_totalSize += file.size();
        m_totalNameLength += m_attachmentNames[i].size();
    }
}

void clsSendMail::setBccRecipient(const QString& value)
{
    setAddressList(m_bcc, value, InvalidBcc());
}

void clsSendMail::setCcDisplayName(const QString& value)
{
    setNameList(m_ccNames, value, Text::tr("A Cc: display name must not hold a line break or a NUL character."));
}

void clsSendMail::setCcRecipient(const QString& value)
{
    setAddressList(m_cc, value, InvalidCc());
}

void clsSendMail::setConnectRetry(int value)
{
    // Only 1 to 20 is taken; any other value leaves the current count in place.
    if (value >= 1 && value <= 20)
        m_connectRetry = value;
    StoreSetting(QStringLiteral("ConnectRetry"), QString::number(value));
}

void clsSendMail::setConnectTimeout(int value)
{
    if (value >= 1 && value <= 120)
        m_connectTimeout = value;
    StoreSetting(QStringLiteral("ConnectTimeout"), QString::number(value));
}

void clsSendMail::setContentBase(const QString& value)
{
    if (value.isEmpty()) {
        m_contentBase.clear();
        return;
    }
    QString base = value;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!base.contains(QLatin1String("http://"), Qt::CaseInsensitive))
        base.prepend(QLatin1String("http://"));
    if (!base.endsWith(QLatin1Char('/')))
        base.append(QLatin1Char('/'));
    m_contentBase = base;
}

void clsSendMail::setEmailAddressValidation(int value)
{
    m_addressValidation = value;
    StoreSetting(QStringLiteral("EmailValidation"), QString::number(value));
}

void clsSendMail::setEncodeType(int value)
{
    m_encodeType = value;
    StoreSetting(QStringLiteral("EncodeType"), QString::number(value));
}

void clsSendMail::setFrom(const QString& value)
{
    // The trimmed address is kept in memory, while the untrimmed value is what gets stored.
    m_from = value.trimmed();
    validateAddressList(value, InvalidSender());
    if (HoldsLineBreakOrNul(m_from))
        AddError(InvalidSender());
    StoreSetting(QStringLiteral("From"), value);
}

void clsSendMail::setFromDisplayName(const QString& value)
{
    m_fromName = value.trimmed();
    const QString message = Text::tr("The sender's display name must not hold a line break or a NUL character.");
    RemoveError(message);
    if (HoldsLineBreakOrNul(m_fromName))
        AddError(message);
    StoreSetting(QStringLiteral("FromDisplayName"), value);
}

void clsSendMail::setMaxRecipients(int value)
{
    // A negative value turns positive, so -5 gives 5.
    m_maxRecipients = absoluteValue(value);
    StoreSetting(QStringLiteral("MaxRecipients"), QString::number(m_maxRecipients));
}

void clsSendMail::setMessage(const QString& value)
{
    m_message = PrepareMessageText(value);
    m_eightBit = false;
    // The body goes out as Windows-1252 when every character fits, otherwise as UTF-8.
    m_utf8Body = !FitsWindows1252(m_message);
    // The flag is computed from the body bytes as bodyBytes produces them, which depend on the
    // encode type in force when the message is set. A byte of 127 or above counts as 8-bit.
    for (const char byte : bodyBytes()) {
        if (uchar(byte) > 126) {
            m_eightBit = true;
            break;
        }
    }
}

QByteArray clsSendMail::bodyBytes() const
{
    // Without MIME no header can name the body's charset: it goes as UTF-8, the one 8-bit
    // charset a reader can tell by its bytes alone, so every character is kept.
    if (m_encodeType != 0)
        return CutLinesForUtf8(m_message).toUtf8();
    // With encode type 0, the body is sent as Windows-1252 unless some character does not fit.
    return m_utf8Body ? m_message.toUtf8() : Windows1252::encode(m_message);
}

void clsSendMail::setMessageTimeout(int value)
{
    m_messageTimeout = absoluteValue(value);
    StoreSetting(QStringLiteral("MessageTimeout"), QString::number(value));
}

void clsSendMail::setPersistentSettings(bool on)
{
    // -1 stands for on, the same form that boolText writes.
    m_persistence = on ? -1 : 0;
    // Written also when it turns persistence off, so the next sender starts from the defaults.
    SettingsStore::set(SettingsApplication, SettingsSection, QStringLiteral("PersistentSettings"), boolText(on));
}

void clsSendMail::setPriority(int value)
{
    // Any value other than 1, 3 or 5 is kept in m_priority but leaves m_priorityText unchanged.
    m_priority = value;
    if (value == 1)
        m_priorityText = QStringLiteral("High");
    else if (value == 3)
        m_priorityText = QStringLiteral("Normal");
    else if (value == 5)
        m_priorityText = QStringLiteral("Low");
}

void clsSendMail::setRecipient(const QString& value)
{
    setAddressList(m_to, value, InvalidRecipient());
}

void clsSendMail::setRecipientDisplayName(const QString& value)
{
    setNameList(m_toNames, value, Text::tr("A recipient's display name must not hold a line break or a NUL character."));
}

void clsSendMail::setReplyToAddress(const QString& value)
{
    m_replyTo = value.trimmed();
    const QString message = Text::tr("The reply-to address must not hold a line break or a NUL character.");
    RemoveError(message);
    if (HoldsLineBreakOrNul(m_replyTo))
        AddError(message);
}

void clsSendMail::setPOP3Host(const QString& value)
{
    // The result is not used; the outcome shows up in the error list.
    checkHost(m_pop3Host, value, InvalidPop3Host(), QStringLiteral("Pop3Host"));
}

void clsSendMail::setSMTPHost(const QString& value)
{
    checkHost(m_smtpHost, value, InvalidSmtpHost(), QStringLiteral("RemoteHost"));
}

void clsSendMail::setSMTPHostValidation(int value)
{
    m_hostValidation = value;
    StoreSetting(QStringLiteral("SMTPHostValidation"), QString::number(value));
    // The current host is checked again under the new mode, so its error entry fits that mode.
    if (!m_smtpHost.isEmpty())
        setSMTPHost(m_smtpHost);
}

void clsSendMail::setSMTPPort(int value)
{
    // A rejected port leaves both the current port and the stored value as they were.
    if (value >= 1 && value <= 65535) {
        m_smtpPort = value;
        StoreSetting(QStringLiteral("RemotePort"), QString::number(value));
        RemoveError(InvalidPort());
    } else {
        AddError(InvalidPort());
    }
}

void clsSendMail::setSubject(const QString& value)
{
    m_subject = value;
    const QString message = Text::tr("The subject must not hold a line break or a NUL character.");
    RemoveError(message);
    if (HoldsLineBreakOrNul(value))
        AddError(message);
}

void clsSendMail::setUseAuthentication(bool on)
{
    m_useAuthentication = on;
    StoreSetting(QStringLiteral("UseAuthentication"), boolText(on));
}

void clsSendMail::setUsePopAuthentication(bool on)
{
    m_usePopAuthentication = on;
    StoreSetting(QStringLiteral("UsePopAuthentication"), boolText(on));
}

void clsSendMail::setUsername(const QString& value)
{
    m_username = value;
    StoreSetting(QStringLiteral("Username"), value);
}
