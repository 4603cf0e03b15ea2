/*
 * Builds and transmits one mail for clsSendMail over its MailSocket. Send guards against re-entry
 * and makes sure any failure gets reported. sendMessage runs the checks, turns HTML references
 * into embedded parts, estimates the size and connects when no connection stands; it then sends
 * MAIL FROM and RCPT TO, DATA, the headers and body, each attachment and the final ".". Every SMTP
 * command goes through command, which clears a flag, records which reply is awaited and waits for
 * the flag through WaitForFlag. Failures set m_hasFailed, which every waiting loop checks;
 * attachments stream in pieces, drainTo keeps the socket's queue small and m_dataDeadline bounds
 * the whole data phase.
 */
#include "clsSendMail.h"

#include "Clock.h"
#include "MailChecks.h"
#include "MailEncodings.h"
#include "RegularFile.h"
#include "Windows1252.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cmath>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// This file's texts in the user's language.
struct Text {
    // Gives the anonymous helpers tr() under the translation context SendMailCompose.
    Q_DECLARE_TR_FUNCTIONS(SendMailCompose)
};
} // namespace

namespace {

// Bytes read per base64 piece. The size is a multiple of 57, so 11400 bytes fill exactly 200 lines
// of 76 characters, and only the file's last piece can carry padding.
constexpr qint64 Base64Piece = 11400;
// Bytes per uuencoded line: UUEncodeLine turns 45 bytes into one length character and 60 encoded
// ones.
constexpr qint64 UuLine = 45;
// The most bytes that may still wait in the socket before the next attachment begins.
constexpr qint64 DrainLimit = 4096;

// Indexed by dayOfWeek() % 7. Qt numbers Monday 1 through Sunday 7, so Sunday maps to 0.
const char* const DayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Eight upper-case hex digits of the low 32 bits: 45000 gives 0000AFC8.
QString hex8(qint64 value)
{
    return QStringLiteral("%1").arg(quint32(value), 8, 16, QLatin1Char('0')).toUpper();
}

// A file name inside a line of its own (uuencode's begin line, a Content-ID): no line break.
QString oneLine(QString name)
{
    // A name "a\nb.txt" becomes "a_b.txt"; NUL characters are dropped rather than replaced.
    name.replace(QLatin1Char('\r'), QLatin1Char('_'));
    name.replace(QLatin1Char('\n'), QLatin1Char('_'));
    name.remove(QChar(0));
    return name;
}

QString unreadableAttachment(const QString& path, const QString& reason)
{
    //: %2 says why, as a phrase that follows the file's name.
    return Text::tr("The file %1 cannot be attached: %2").arg(path, reason);
}

// Why a file cannot go as an attachment, before anything is sent; empty when it can. A file
// that says it is empty but gives bytes when read (a file the system makes as it is read, as
// under /proc) would go as an empty attachment, and the mail be called sent.
QString attachmentRefusal(const QString& path)
{
    QFile file;
    QString reason;
    // openRegularFile fills reason when it refuses the path, and that reason becomes the refusal.
    if (!FormatFiles::openRegularFile(file, path, reason))
        return reason;
    // fstat on the open handle sizes the very file that was opened. A positive size is accepted
    // without reading anything.
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0)
        return FormatFiles::readFailureReason(errno);
    if (st.st_size > 0)
        return {};
    char byte;
    ssize_t read;
    // One byte is read, retried only while a signal interrupts the call; reading zero bytes
    // confirms the file really is empty.
    do
        read = ::read(file.handle(), &byte, 1);
    while (read < 0 && errno == EINTR);
    if (read < 0)
        return FormatFiles::readFailureReason(errno);
    if (read > 0)
        //: Why a file cannot be attached; it follows the file's name.
        return Text::tr("its size says it is empty, yet it gives bytes when read, as a file that the system makes "
                        "while it is read does");
    return {};
}

} // namespace

// Day name, day of month without a leading zero, month abbreviation, year padded to four digits,
// time as HH:mm:ss, then zoneText unchanged. The names come from the fixed English tables, not the
// locale.
QString clsSendMail::RFCDate(const QDateTime& local, const QString& zoneText)
{
    const QDate date = local.date();
    const QTime time = local.time();
    return QStringLiteral("%1, %2 %3 %4 %5 %6")
        .arg(QLatin1String(DayNames[date.dayOfWeek() % 7]))
        .arg(date.day())
        .arg(QLatin1String(MonthNames[date.month() - 1]))
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(time.toString(QStringLiteral("HH:mm:ss")), zoneText);
}

QString clsSendMail::Boundary(const QDateTime& local)
{
    // The day count from the code's base date and the time of day as a fraction of a day times
    // 100,000,000, rounded, each written as eight hex digits. At noon the fraction is 50,000,000,
    // written 02FAF080.
    const qint64 day = QDate(1899, 12, 30).daysTo(local.date());
    const qint64 fraction = qint64(std::nearbyint(local.time().msecsSinceStartOfDay() / 86400000.0 * 100000000.0));
    return QStringLiteral("----_=_NextPart_000_") + hex8(day) + QLatin1Char('.') + hex8(fraction);
}

QString clsSendMail::GenerateMessageID() const
{
    static const char Characters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz012345678";
    // The program's clock counts whole seconds; the milliseconds come from the system's.
    const QDateTime now = Clock::isFixed() ? Clock::utcNow() : QDateTime::currentDateTimeUtc();
    // The UTC time to milliseconds, a dot and 20 characters drawn from the table, then "@" and a
    // host. The host is the socket's RemoteHost when a socket exists, else m_smtpHost.
    QString id = now.toString(QStringLiteral("yyyyMMddHHmmsszzz")) + QLatin1Char('.');
    for (int i = 0; i < 20; ++i)
        id += QLatin1Char(Characters[QRandomGenerator::global()->bounded(61)]);
    return id + QLatin1Char('@') + (m_socket ? m_socket->RemoteHost : m_smtpHost);
}

qint64 clsSendMail::EstimateMessageSize() const
{
    // Fixed allowances are added to the length of every text that goes out; sendMessage stores the
    // total as m_messageSize once it passes the overflow check.
    const qint64 f = m_from.size();
    qint64 size = 2 * f + 93;
    if (m_useAuthentication) {
        size += 25 + f;
        if (!m_username.isEmpty())
            size += 4 * m_username.size() / 3;
        if (!m_password.isEmpty())
            size += 4 * m_password.size() / 3;
    }
    // To and Cc addresses count twice, once in RCPT TO and once in a header. Bcc counts once,
    // since headerLines never writes it.
    const auto addresses = [](const QStringList& list, qint64 factor) {
        qint64 total = 0;
        for (qsizetype i = 0; i < list.size(); ++i)
            total += factor * list[i].size() + 15 + (i > 0 ? 6 : 0);
        return total;
    };
    const auto names = [](const QStringList& list) {
        qint64 total = 0;
        for (const QString& name : list)
            total += name.size() + 11;
        return total;
    };
    size += addresses(m_to, 2) + names(m_toNames) + addresses(m_cc, 2) + names(m_ccNames) + addresses(m_bcc, 1);
    if (!m_fromName.isEmpty())
        size += m_fromName.size() + 3;
    if (!m_replyTo.isEmpty())
        size += m_replyTo.size() + 14;
    size += m_subject.size() + m_message.size();
    const qint64 t = m_totalSize, l = m_totalNameLength, n = m_attachmentPaths.size();
    if (m_encodeType == 0) {
        size += 64;
        if (m_asHtml && !m_contentBase.isEmpty())
            size += m_contentBase.size() + 18;
        if (m_receipt)
            size += 36 + m_fromName.size() + f;
        // Base64 costs 4/3 of the bytes plus a CR LF for every 57 input bytes: 5700 bytes give
        // 7600 + 200 = 7800.
        if (n > 0)
            size += 4 * t / 3 + 2 * (t / 57) + 2 * l + 182 * n + 332;
    } else if (n > 0) {
        // Uuencode costs 4/3 of the bytes plus three characters per 45-byte line: the length
        // character and CR LF.
        size += 4 * t / 3 + 3 * (t / 45) + l + 20 * n;
    }
    return size;
}

bool clsSendMail::ConvertEmbeddedReferences()
{
    if (m_attachmentPaths.isEmpty() || !m_asHtml)
        return false;
    bool converted = false;
    for (qsizetype i = 0; i < m_attachmentNames.size(); ++i) {
        const QString name = m_attachmentNames[i];
        if (name.isEmpty())
            continue;
        qsizetype from = 0;
        for (qsizetype p = m_message.indexOf(name, from, Qt::CaseInsensitive); p >= 0;
             p = m_message.indexOf(name, from, Qt::CaseInsensitive)) {
            from = p + name.size();
            const qsizetype open = p > 0 ? m_message.lastIndexOf(QLatin1Char('<'), p - 1) : -1;
            if (open < 0)
                continue;
            const qsizetype close = m_message.indexOf(QLatin1Char('>'), open + 1);
            if (close <= p)
                continue;
            // Without an "=" before it there is no attribute to point at the part.
            const qsizetype equals = m_message.lastIndexOf(QLatin1Char('='), p - 1);
            if (equals < 0 || equals < open)
                continue;
            const qsizetype quote = m_message.indexOf(QLatin1Char('"'), equals);
            // The quote counts only when it lies between the "=" and the name.
            const qsizetype cut = quote >= 0 && quote < p ? quote : equals;
            m_message = m_message.left(cut + 1) + QStringLiteral("cid:") + name + m_message.mid(p + name.size());
            m_embedded[i] = true;
            converted = true;
            // The search resumes at the last character of the inserted name, so the rewritten
            // reference is not found again.
            from = cut + 1 + 4 + name.size() - 1;
        }
    }
    return converted;
}

QString clsSendMail::senderPhrase() const
{
    // A name of only blanks counts as no name, and the address itself, in quotes, becomes the
    // phrase.
    if (!m_fromName.trimmed().isEmpty())
        return EncodeHeaderText(m_fromName, true);
    return QLatin1Char('"') + m_from + QLatin1Char('"');
}

QString clsSendMail::headerList(const QStringList& addresses, const QStringList& names) const
{
    QStringList entries;
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        // names.value(i) is empty past the end of the list, so an address with no name is quoted
        // as its own phrase.
        const QString name = names.value(i);
        const QString phrase = name.isEmpty() ? QLatin1Char('"') + addresses[i] + QLatin1Char('"')
                                              : EncodeHeaderText(name, true);
        entries << phrase + QStringLiteral(" <") + addresses[i] + QLatin1Char('>');
    }
    // Entries are folded: each one after the first starts a continuation line with a tab.
    return entries.join(QStringLiteral(", \r\n\t"));
}

bool clsSendMail::command(const QString& line, bool& flag, Awaited awaited, const QString& address)
{
    // Clearing the flag before sending keeps an earlier reply from satisfying this command.
    // m_awaited and m_awaitedAddress record what the answer belongs to.
    flag = false;
    m_awaited = awaited;
    m_awaitedAddress = address;
    sendLine(line);
    // True only when the flag arrives within m_messageTimeout and no failure was recorded in the
    // meantime.
    return WaitForFlag(flag, m_messageTimeout, true) && !m_hasFailed;
}

void clsSendMail::Send()
{
    // Events are pumped while waiting, so a second call can arrive in the middle of a send; it
    // returns at once.
    if (m_sending)
        return;
    m_sending = true;
    // The sender and its socket stay alive until the send has ended, whatever its caller does.
    const std::shared_ptr<MailSocket> keepSocket = m_socket;
    m_reported = false;
    // A line kept open since Connect() carries the credentials it sent then.
    if (!m_socket || m_socket->state() != MailSocket::Connected)
        m_userNameSent = m_passwordSent = false;
    m_aborted = false;
    m_quietClose = false;
    m_inData = false;
    const bool sent = sendMessage();
    // A failure that nothing has reported yet, such as the session ending without an answer, still
    // gets one message.
    if (!sent && !m_reported)
        failWith(Text::tr("The mail was not sent: the session ended without an answer."));
    m_sending = false;
}

bool clsSendMail::sendMessage()
{
    // The checks come first: when any fails, nothing is converted, estimated or sent.
    if (!checksPass())
        return false;
    // m_related is set only when some HTML reference actually became a cid: link. It selects
    // multipart/related and the Content-ID headers.
    m_related = !m_attachmentPaths.isEmpty() && ConvertEmbeddedReferences();

    const qint64 estimate = EstimateMessageSize();
    // The estimate counts four times the attachments' size: past 32 bits it means nothing.
    constexpr qint64 Limit = std::numeric_limits<qint32>::max();
    // For example, 600,000,000 bytes of attachments make 4 × total 2,400,000,000, which is above
    // 2,147,483,647.
    if (estimate > Limit || 4 * m_totalSize > Limit) {
        failWith(Text::tr("Overflow: the attachments are too large for one mail."));
        return false;
    }
    m_messageSize = estimate;
    // m_hasFailed is cleared only after the checks, so each command's wait starts clean.
    m_hasFailed = false;

    // A connection that is still open is reused without a new handshake.
    if (!m_socket || m_socket->state() != MailSocket::Connected) {
        if (!ConnectToHost())
            return false;
    }
    m_bytesSent = 0;
    if (!sendEnvelope())
        return false;

    emit Status(QStringLiteral("Sending Message..."));
    // From DATA to the answer to its final "." the message time-out bounds the whole phase,
    // however slowly the server takes the data.
    m_dataDeadline = QDeadlineTimer(qint64(m_messageTimeout) * 1000);
    m_inData = true;
    if (!command(QStringLiteral("DATA"), m_dataReady, Awaited::Data))
        return false;
    // What the server says while the data goes out is about the message.
    m_awaited = Awaited::Message;

    // Any encode type other than 0 uuencodes: no MIME headers and no boundaries are written.
    const bool mime = m_encodeType == 0;
    const bool multipart = mime && !m_attachmentPaths.isEmpty();
    m_boundary = Boundary(Clock::localNow());
    // headerLines ends with an empty entry, so the join ends in CR LF, and the added CR LF makes
    // the blank line between headers and body. When there are attachments, one more CR LF
    // separates the body from the first part.
    QByteArray text = Windows1252::encode(headerLines(mime, multipart).join(QStringLiteral("\r\n"))) + "\r\n"
        + bodyBytes() + "\r\n";
    if (!m_attachmentPaths.isEmpty())
        text += "\r\n";
    sendBytes(text);
    if (!sendAttachments(mime))
        return false;
    // Only a multipart MIME message closes its boundary; uuencoded files end with their own "end"
    // line.
    if (multipart)
        sendLine(QStringLiteral("--") + m_boundary + QStringLiteral("--"));
    // The terminating "." gets its own reply, still bounded by the deadline set before DATA.
    if (!command(QStringLiteral("."), m_replyOk, Awaited::Message))
        return false;
    m_inData = false;

    m_lastPercent = 100;
    emit Progress(100);
    emit Status(QStringLiteral("Transmission Complete..."));
    // Unless the connection is to be kept open, it is closed before success is announced.
    if (!m_keepOpen)
        CloseConnection();
    emit SendSuccesful();
    return true;
}

bool clsSendMail::checksPass()
{
    // Every failed check adds its own error, and one RaiseSendFailed raises them all together.
    if (m_from.isEmpty())
        AddError(Text::tr("Missing or Invalid Sender E-mail Address"));
    if (m_asHtml && m_encodeType == 1)
        AddError(Text::tr("Sending HTML requires MIME encoding"));
    if (m_to.isEmpty() && m_cc.isEmpty() && m_bcc.isEmpty())
        AddError(Text::tr("No Recipient E-mail Address Specified"));
    // The counts are summed as qint64 before the comparison with m_maxRecipients.
    if (qint64(m_to.size()) + m_cc.size() + m_bcc.size() > m_maxRecipients)
        AddError(Text::tr("Too many recipients"));
    // A uuencoded file's name stands on its begin line as Windows-1252 bytes: "?" would rename it.
    if (m_encodeType != 0) {
        for (const QString& name : std::as_const(m_attachmentNames)) {
            if (!FitsWindows1252(name))
                AddError(Text::tr("The name of the attachment %1 holds characters that a uuencoded mail cannot carry; "
                                 "send it with MIME encoding or rename the file.")
                             .arg(name));
        }
    }
    // Cuts or pads a list of names to the number of its addresses, so names[i] belongs to
    // addresses[i]. A list with no addresses keeps its names untouched; Bcc has no names.
    const auto fitNames = [](QStringList& names, const QStringList& addresses) {
        if (addresses.isEmpty())
            return;
        names = names.mid(0, addresses.size());
        while (names.size() < addresses.size())
            names << QString();
    };
    fitNames(m_toNames, m_to);
    fitNames(m_ccNames, m_cc);
    // A path that is no file at all has been told by its setter.
    for (const QString& path : std::as_const(m_attachmentPaths)) {
        if (!QFileInfo(path).isFile())
            continue;
        // Regular files are opened and probed now, so an unreadable one stops the mail before
        // anything is sent.
        if (const QString refused = attachmentRefusal(path); !refused.isEmpty())
            AddError(unreadableAttachment(path, refused));
    }
    if (m_errors.isEmpty())
        return true;
    RaiseSendFailed();
    return false;
}

bool clsSendMail::sendEnvelope()
{
    emit Status(QStringLiteral("Sending Sender Information..."));
    // The envelope sender goes first. Each address is passed along so that a rejection can name
    // it.
    if (!command(QStringLiteral("MAIL FROM: <") + m_from + QLatin1Char('>'), m_replyOk, Awaited::Sender, m_from))
        return false;
    emit Status(QStringLiteral("Sending Recipient Information..."));
    // Recipients go in the order To, Cc, Bcc, and the first rejected address ends the send.
    for (const QStringList* list : {&m_to, &m_cc, &m_bcc}) {
        for (const QString& address : *list) {
            if (!command(QStringLiteral("RCPT TO: <") + address + QLatin1Char('>'), m_replyOk, Awaited::Recipient,
                         address))
                return false;
        }
    }
    return true;
}

QStringList clsSendMail::headerLines(bool mime, bool multipart) const
{
    QStringList head;
    // Bcc addresses never appear in the headers, only in RCPT TO.
    head << QStringLiteral("Message-ID: <") + GenerateMessageID() + QLatin1Char('>');
    head << QStringLiteral("From: ") + senderPhrase() + QStringLiteral(" <") + m_from + QLatin1Char('>');
    head << QStringLiteral("To: ") + headerList(m_to, m_toNames);
    if (!m_cc.isEmpty())
        head << QStringLiteral("Cc: ") + headerList(m_cc, m_ccNames);
    head << QStringLiteral("Subject: ") + EncodeHeaderText(m_subject, false);
    if (!m_replyTo.isEmpty())
        head << QStringLiteral("Reply-to: <") + m_replyTo + QLatin1Char('>');
    head << QStringLiteral("Date: ") + RFCDate(Clock::localNow(), m_zoneText);
    if (mime) {
        head << QStringLiteral("MIME-Version: 1.0");
        // Priority 3 writes no priority headers.
        if (m_priority != 3) {
            head << QStringLiteral("X-Priority: ") + QString::number(m_priority);
            head << QStringLiteral("X-MSMail-Priority: ") + m_priorityText;
        }
        if (m_receipt)
            head << QStringLiteral("Disposition-Notification-To: ") + senderPhrase() + QStringLiteral(" <") + m_from
                    + QLatin1Char('>');
        if (multipart) {
            head << (m_related ? QStringLiteral("Content-Type: multipart/related;")
                               : QStringLiteral("Content-Type: multipart/mixed;"));
            head << QStringLiteral("\tboundary=\"") + m_boundary + QLatin1Char('"');
            // For multipart, a preamble and the first boundary come before the body's own
            // Content-Type, which makes the body the first part.
            head << QString() << QStringLiteral("This is a multi-part message in MIME format.") << QString();
            head << QStringLiteral("--") + m_boundary;
        }
        head << QStringLiteral("Content-Type: ") + (m_asHtml ? QStringLiteral("text/html;") : QStringLiteral("text/plain;"));
        head << (m_utf8Body ? QStringLiteral("\tcharset=\"utf-8\"") : QStringLiteral("\tcharset=\"windows-1252\""));
        head << QStringLiteral("Content-Transfer-Encoding: ") + (m_eightBit ? QStringLiteral("8bit") : QStringLiteral("7bit"));
        if (m_asHtml && !m_contentBase.isEmpty())
            head << QStringLiteral("Content-Base: \"") + m_contentBase + QLatin1Char('"');
    }
    // This closing empty entry becomes the blank line after the headers.
    head << QString();
    return head;
}

bool clsSendMail::sendAttachments(bool mime)
{
    for (qsizetype i = 0; i < m_attachmentPaths.size(); ++i) {
        const QString& name = m_attachmentNames[i];
        // An attachment is embedded only when its reference was converted and the message is
        // related. value(i) is false past the end of m_embedded.
        const bool embedded = m_embedded.value(i) && m_related;
        emit Status((embedded ? QStringLiteral("Sending Embedded File, ") : QStringLiteral("Sending Attachment, ")) + name
                    + QStringLiteral("..."));
        if (mime) {
            QStringList part;
            part << QStringLiteral("--") + m_boundary;
            // The part's type comes from the extension of its name, or application/octet-stream
            // when unknown. EncodeHeaderParameter gives non-ASCII names the RFC 2231 form.
            part << QStringLiteral("Content-Type: ") + GetContentType(name, QStringLiteral("application/octet-stream"))
                    + QLatin1Char(';');
            part << QLatin1Char('\t') + EncodeHeaderParameter(QStringLiteral("name"), name);
            part << QStringLiteral("Content-Transfer-Encoding: base64");
            part << QStringLiteral("Content-Disposition: attachment;");
            part << QLatin1Char('\t') + EncodeHeaderParameter(QStringLiteral("filename"), name);
            if (embedded)
                part << QStringLiteral("Content-ID: <") + oneLine(name) + QLatin1Char('>');
            part << QString();
            sendBytes(Windows1252::encode(part.join(QStringLiteral("\r\n"))) + "\r\n");
            if (!SendFileData(m_attachmentPaths[i], 0))
                return false;
            sendBytes("\r\n");
        } else {
            sendLine(QStringLiteral("begin 600 ") + oneLine(name));
            if (!SendFileData(m_attachmentPaths[i], 1))
                return false;
            // "`" is the zero-length line that comes before "end".
            sendBytes("`\r\nend\r\n");
        }

        // Let the socket drain before the next part.
        if (!drainTo(DrainLimit))
            return false;
    }
    return true;
}

bool clsSendMail::drainTo(qint64 limit)
{
    // Pumps events until at most limit bytes wait in the socket. A recorded failure is checked
    // before the data deadline, so it wins over a time-out.
    for (;;) {
        if (m_hasFailed)
            return false;
        if (dataTimeUp()) {
            TimeoutFailure();
            return false;
        }
        if (m_socket->bytesQueued() <= limit)
            return true;
        pumpOnce();
    }
}

// Streams one attachment: mode 0 sends base64 pieces of 11400 bytes, mode 1 sends uuencoded lines
// of 45 bytes in batches of 50. Exactly st_size bytes are read. A read that ends early, or a byte
// left over afterwards, stops the mail as a changed file.
bool clsSendMail::SendFileData(const QString& path, int mode)
{
    QFile file;
    const auto fail = [&](const QString& description) {
        // fail closes the file, reports through failWith and sets m_hasFailed, so every waiting
        // loop ends.
        file.close();
        failWith(description);
        m_hasFailed = true;
        return false;
    };
    // An attachment that is a FIFO or a device would hold the send forever.
    QString reason;
    if (!FormatFiles::openRegularFile(file, path, reason))
        return fail(unreadableAttachment(path, reason));
    // Exactly the bytes its size says, as a reader of the file's kind does: a file that gives
    // fewer or more changed while it was sent, and the mail stops short of its end.
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0)
        return fail(unreadableAttachment(path, FormatFiles::readFailureReason(errno)));
    qint64 left = st.st_size;
    const auto readPiece = [&](qint64 most) {
        // Never asks for more than remains of the size, so the check after the loop sees any
        // growth.
        const QByteArray piece = file.read(std::min(most, left));
        left -= piece.size();
        return piece;
    };
    const auto changed = [&] {
        //: Why a file cannot be attached; it follows the file's name.
        return fail(unreadableAttachment(path, Text::tr("the file changed while it was sent")));
    };
    if (mode == 0) {
        while (left > 0) {
            const QByteArray piece = readPiece(Base64Piece);
            // An empty read before the size is reached means either a read error or a file that
            // shrank.
            if (piece.isEmpty())
                return file.error() != QFileDevice::NoError ? fail(unreadableAttachment(path, file.errorString())) : changed();
            // Never more than a piece or two waiting: a server that stops reading cannot make
            // the queue grow, and the time-out ends the wait.
            if (!drainTo(2 * Base64Piece))
                return false;
            // m_progressSeen is cleared before sending and then awaited briefly. The wait's result
            // is ignored; only m_hasFailed ends the loop.
            m_progressSeen = false;
            // A connection that dropped between pieces stops with "Socket not Open" instead of
            // queueing into a closed socket.
            if (m_socket->state() != MailSocket::Connected)
                return fail(Text::tr("Socket not Open"));
            sendBytes(Base64EncodeBytes(piece));
            WaitForFlag(m_progressSeen, 2, false);
            if (m_hasFailed)
                return false;
        }
    } else {
        int lines = 0;
        QByteArray batch;
        while (left > 0) {
            const QByteArray piece = readPiece(UuLine);
            if (piece.isEmpty())
                return file.error() != QFileDevice::NoError ? fail(unreadableAttachment(path, file.errorString())) : changed();
            if (m_socket->state() != MailSocket::Connected)
                return fail(Text::tr("Socket not Open"));
            // A short last line can start with "." and would end the data.
            batch += DotStuffLine(UUEncodeLine(piece)) + "\r\n";
            // Every 50 lines, which is 2250 bytes of file, the batch goes out after draining, and
            // events are processed so that failures are seen.
            if (++lines % 50 == 0) {
                if (!drainTo(2 * Base64Piece))
                    return false;
                sendBytes(batch);
                batch.clear();
                QCoreApplication::processEvents();
                if (m_hasFailed)
                    return false;
            }
        }
        // The last partial batch, possibly empty, goes out after the loop.
        sendBytes(batch);
    }
    // One more byte past the size means the file grew during the send.
    if (!file.read(1).isEmpty())
        return changed();
    file.close();
    return true;
}
