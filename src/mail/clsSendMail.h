#pragma once

#include "MailSocket.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The program's SMTP mail sender: filled through properties, asked to Send, reporting through
// its four events. Setters never fail: a fault is collected in Errors and Send reports every
// collected text at once. The password is never stored, shown or put in a report.
class clsSendMail : public QObject {
    Q_OBJECT
public:
    // The sender's own settings application (section "Settings").
    static inline const QString SettingsApplication = QStringLiteral("KestrelogMailSender");
    static inline const QString SettingsSection = QStringLiteral("Settings");

    // The socket is shared: the sender keeps it alive until it has finished with it.
    explicit clsSendMail(std::shared_ptr<MailSocket> socket = nullptr, QObject* parent = nullptr);
    ~clsSendMail() override;

    // Properties: a getter of the property's name, a setter with "set" in front.
    bool AsHTML() const { return m_asHtml; }
    void setAsHTML(bool on) { m_asHtml = on; }
    QString Attachment() const { return joined(m_attachmentPaths); }
    void setAttachment(const QString& value);
    QString BccRecipient() const { return joined(m_bcc); }
    void setBccRecipient(const QString& value);
    QString CcDisplayName() const { return joined(m_ccNames); }
    void setCcDisplayName(const QString& value);
    QString CcRecipient() const { return joined(m_cc); }
    void setCcRecipient(const QString& value);
    int ConnectRetry() const { return m_connectRetry; }
    void setConnectRetry(int value);
    int ConnectTimeout() const { return m_connectTimeout; }
    void setConnectTimeout(int value);
    QString ContentBase() const { return m_contentBase; }
    void setContentBase(const QString& value);
    QString Delimiter() const { return m_delimiter; }
    void setDelimiter(const QString& value) { m_delimiter = value.left(1); }
    int EmailAddressValidation() const { return m_addressValidation; }
    void setEmailAddressValidation(int value);
    int EncodeType() const { return m_encodeType; }
    void setEncodeType(int value);
    QString from() const { return m_from; }
    void setFrom(const QString& value);
    QString FromDisplayName() const { return m_fromName; }
    void setFromDisplayName(const QString& value);
    int MaxRecipients() const { return m_maxRecipients; }
    void setMaxRecipients(int value);
    QString Message() const { return m_message; }
    void setMessage(const QString& value);
    int MessageTimeout() const { return m_messageTimeout; }
    void setMessageTimeout(int value);
    QString Password() const { return m_password; }
    void setPassword(const QString& value) { m_password = value; }
    bool PersistentSettings() const { return m_persistence != 0; }
    void setPersistentSettings(bool on);
    int Priority() const { return m_priority; }
    void setPriority(int value);
    bool Receipt() const { return m_receipt; }
    void setReceipt(bool on) { m_receipt = on; }
    QString Recipient() const { return joined(m_to); }
    void setRecipient(const QString& value);
    QString RecipientDisplayName() const { return joined(m_toNames); }
    void setRecipientDisplayName(const QString& value);
    QString ReplyToAddress() const { return m_replyTo; }
    void setReplyToAddress(const QString& value);
    QString POP3Host() const { return m_pop3Host; }
    void setPOP3Host(const QString& value);
    QString SMTPHost() const { return m_smtpHost; }
    void setSMTPHost(const QString& value);
    int SMTPHostValidation() const { return m_hostValidation; }
    void setSMTPHostValidation(int value);
    int SMTPPort() const { return m_smtpPort; }
    void setSMTPPort(int value);
    QString Subject() const { return m_subject; }
    void setSubject(const QString& value);
    bool UseAuthentication() const { return m_useAuthentication; }
    void setUseAuthentication(bool on);
    bool UsePopAuthentication() const { return m_usePopAuthentication; }
    void setUsePopAuthentication(bool on);
    QString Username() const { return m_username; }
    void setUsername(const QString& value);
    // Whether the connection is encrypted from its first byte (SMTPS); by default only on
    // port 465. Not persisted.
    bool ImplicitTls() const { return m_implicitTls.value_or(m_smtpPort == 465); }
    void setImplicitTls(bool on) { m_implicitTls = on; }

    // The collected error texts, in the order added.
    QStringList Errors() const { return m_errors; }

    // Read-only views for callers and tests.
    QString PriorityText() const { return m_priorityText; }
    QString TimeZoneText() const { return m_zoneText; }
    bool EightBitBody() const { return m_eightBit; }
    // Whether the body holds characters outside Windows-1252, so that it goes as UTF-8 (in
    // uuencode mode every body goes as UTF-8).
    bool Utf8Body() const { return m_utf8Body; }
    qint64 TotalAttachmentSize() const { return m_totalSize; }
    qint64 TotalNameLength() const { return m_totalNameLength; }
    QStringList AttachmentNames() const { return m_attachmentNames; }

    // The zone text of a local-minus-UTC offset in seconds: "+0100", "-0330".
    static QString ZoneText(int offsetSeconds);

    // Sends one message; everything it has to say goes through the events. Every failure,
    // timeouts included, ends in SendFailed; a success in SendSuccesful.
    void Send();
    // Keeps one session open across several Sends, until Disconnect.
    bool Connect();
    void Disconnect();
    // Whether a Send is under way; the caller must not start a second one.
    bool IsSending() const { return m_sending; }
    // Ends a Send under way at once, without a report: its window is closing.
    void Abort();
    // Whether an address is this machine itself: IPv4 127/8 or IPv6 ::1.
    static bool IsThisMachine(const QHostAddress& address);

    // Composition pieces, public for their tests.
    static QString RFCDate(const QDateTime& local, const QString& zoneText);
    static QString Boundary(const QDateTime& local);
    qint64 EstimateMessageSize() const;

signals:
    void SendSuccesful();
    void SendFailed(const QString& explanation);
    void Status(const QString& status);
    void Progress(int percentComplete);

private:
    QString joined(const QStringList& list) const;
    QStringList split(const QString& value) const;
    static void cleanList(QStringList& list);
    void setAddressList(QStringList& list, const QString& value, const QString& message);
    void setNameList(QStringList& list, const QString& value, const QString& message);
    void validateAddressList(const QString& value, const QString& message);
    bool checkHost(QString& host, const QString& value, const QString& message, const QString& key);

    void AddError(const QString& text);
    void RemoveError(const QString& text);
    QString LoadSetting(const QString& key, const QString& defaultValue) const;
    void StoreSetting(const QString& key, const QString& value) const;
    void loadPersistentSettings();
    void connectSocket();
    void endSessionOnDestruction();

    // Session.
    bool ConnectToHost();
    bool connectAttempts();
    bool pop3Phase();
    bool smtpPhase();
    bool startTls();
    bool loginAllowedInClear() const;
    void CloseConnection();
    bool WaitForFlag(const bool& flag, int seconds, bool reportTimeout);
    void pumpOnce();
    void RaiseSendFailed();
    void TimeoutFailure();
    // Closes the line at once, before a failure is told.
    void stopLine();
    // A server's text without the user name or the password that were sent, in any form this
    // program can compute of them: an echo is cut at the command.
    QString withoutCredentials(const QString& text) const;
    // Whether the reply now read answers a command that carried a user name or a password.
    bool answersCredential() const;
    void failWith(const QString& text);
    // Which command the next reply answers: a reply belongs to it alone.
    enum class Awaited { None, Greeting, Hello, StartTls, Login, Sender, Recipient, Data, Message };
    // Our line for a reply that refused what `awaited` asked (the recipient: `address`).
    static QString refusalText(Awaited awaited, const QString& address);
    // Our line, then the server's words after it, marked as the server's.
    void failWithReply(const QString& ours, const QString& reply);
    void sendLine(const QString& line);
    // A POP3 command with a user name or password, which go out as UTF-8.
    void sendCredentialLine(const QString& command, const QString& value);
    void sendBytes(const QByteArray& bytes);
    void onDataArrival();
    void dispatchSmtpReply(const QString& reply);
    void answerLoginPrompt(const QString& reply);
    void dispatchPop3Reply(const QString& reply);
    void onSendProgress(qint64 sent, qint64 remaining);

    // Composition.
    // Send, in its parts: the checks before anything is sent, the envelope (MAIL FROM and
    // every RCPT TO), the header lines, the attachments' stream.
    bool sendMessage();
    bool checksPass();
    bool sendEnvelope();
    QStringList headerLines(bool mime, bool multipart) const;
    bool sendAttachments(bool mime);
    bool command(const QString& line, bool& flag, Awaited awaited, const QString& address = {});
    QString GenerateMessageID() const;
    bool ConvertEmbeddedReferences();
    bool SendFileData(const QString& path, int mode);
    QString headerList(const QStringList& addresses, const QStringList& names) const;
    QString senderPhrase() const;

    QStringList m_to, m_toNames, m_cc, m_ccNames, m_bcc;
    QString m_from, m_fromName, m_replyTo, m_subject, m_message;
    QStringList m_attachmentPaths, m_attachmentNames;
    QList<bool> m_embedded;
    qint64 m_totalNameLength = 0;
    qint64 m_totalSize = 0;
    int m_priority = 3;
    QString m_delimiter = QStringLiteral(";");
    QString m_smtpHost;
    int m_smtpPort = 25;
    bool m_useAuthentication = false;
    bool m_asHtml = false;
    QString m_contentBase;
    int m_connectTimeout = 40;
    int m_connectRetry = 4;
    int m_messageTimeout = 60;
    int m_persistence = 0;
    int m_encodeType = 0;
    int m_addressValidation = 1;
    int m_hostValidation = 3;
    bool m_receipt = false;
    int m_maxRecipients = 100;
    QString m_zoneText;
    QStringList m_errors;
    std::shared_ptr<MailSocket> m_socket;
    bool m_eightBit = false;
    bool m_utf8Body = false;
    // The body as it goes on the wire, in its charset.
    QByteArray bodyBytes() const;
    QString m_username;
    QString m_password;
    QString m_priorityText;
    bool m_usePopAuthentication = false;
    QString m_pop3Host;

    // Session flags and progress values.
    bool m_hasFailed = false;
    bool m_isConnected = false;
    bool m_keepOpen = false;
    bool m_replyOk = false;
    bool m_dataReady = false;
    bool m_loginOffered = false;
    bool m_loginAccepted = false;
    bool m_tlsOffered = false;
    bool m_tlsPending = false;  // STARTTLS sent, its handshake not yet done
    // Which credentials this send or connection has sent, the only ones a reply is cut at.
    bool m_userNameSent = false, m_passwordSent = false;
    bool m_encrypted = false;
    bool m_pop3Done = false;
    bool m_pop3LoggedIn = false;
    // The server spoke no SMTP: its line is closed without a QUIT.
    bool m_quietClose = false;
    // While the message data goes out: the end of the time the whole DATA phase may take.
    bool m_inData = false;
    QDeadlineTimer m_dataDeadline;
    bool dataTimeUp() const { return m_inData && m_dataDeadline.hasExpired(); }
    // Holds back while the socket has more than `limit` bytes unsent; false on a failure.
    bool drainTo(qint64 limit);
    bool m_pop3Phase = false;
    bool m_closing = false;
    bool m_sending = false;
    int m_pop3Step = 0;
    // Set by the first report of a Send (or Connect); later failures of it stay silent.
    bool m_reported = false;
    bool m_aborted = false;
    // How many "334" prompts of our own AUTH LOGIN are still to be answered.
    int m_loginPromptsLeft = 0;
    Awaited m_awaited = Awaited::None;
    QString m_awaitedAddress;
    std::optional<bool> m_implicitTls;
    qint64 m_bytesSent = 0;
    qint64 m_bytesQueued = 0;
    bool m_progressSeen = false;
    qint64 m_messageSize = 0;
    int m_lastPercent = 0;
    bool m_related = false;
    QString m_boundary;
    QByteArray m_received;
    QStringList m_replyLines;
};
