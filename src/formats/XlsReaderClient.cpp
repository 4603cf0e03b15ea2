// The client of the .xls reader process: started within its bounds, its frames read into the cell store.

#include "WorkbookParts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(XlsReaderClient)
};
} // namespace

using namespace WorkbookParts;

namespace {

quint32 le32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

} // namespace

namespace {

QString& xlsReaderOverride()
{
    static QString program;
    return program;
}

} // namespace

void WorkbookReader::setXlsReaderProgram(const QString& program)
{
    xlsReaderOverride() = program;
}

QString WorkbookReader::xlsReaderProgram()
{
    if (!xlsReaderOverride().isEmpty())
        return xlsReaderOverride();
    const QString name = QStringLiteral("kestrelog-xlsreader");
    if (QCoreApplication::instance()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
        if (QFileInfo(beside).isExecutable())
            return beside;
    }
#ifdef KESTRELOG_XLSREADER
    const QString built = QStringLiteral(KESTRELOG_XLSREADER);
    if (QFileInfo(built).isExecutable())
        return built;
#endif
    return {};
}

namespace {

bool readPieces(std::string_view value, std::vector<JoinedFormula::Piece>& pieces)
{
    size_t at = 0;
    while (at < value.size()) {
        JoinedFormula::Piece piece;
        if (value[at] == 'R' && value.size() - at >= 7) {
            piece.isCell = true;
            piece.row = le32(value.data() + at + 1);
            piece.column = quint16(static_cast<unsigned char>(value[at + 5]) | (static_cast<unsigned char>(value[at + 6]) << 8));
            at += 7;
        } else if (value[at] == 'T' && value.size() - at >= 5 && le32(value.data() + at + 1) <= value.size() - at - 5) {
            const size_t length = le32(value.data() + at + 1);
            piece.text.assign(value.data() + at + 5, length);
            at += 5 + length;
        } else {
            return false;
        }
        pieces.push_back(std::move(piece));
    }
    return !pieces.empty();
}

// The reader's process started on `path`, within the bounds of a file of its size; the error
// when it does not start.
QString startXlsReader(QProcess& reader, const QString& program, const QString& path)
{
    const rlim_t cpuSeconds =
        rlim_t(WorkbookReader::xlsReaderCpuSeconds(quint64(std::max<qint64>(0, QFileInfo(path).size()))));
    const pid_t parent = getpid();
    reader.setProgram(program);
    reader.setArguments({path});
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.setChildProcessModifier([cpuSeconds, parent] {
        // Runs in the new process before the reader starts: whatever a file makes the reader
        // do, it does it within these bounds, and it ends when the program ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        const auto cap = [](int resource, rlim_t soft, rlim_t hard) {
            rlimit limit{soft, hard};
            setrlimit(resource, &limit);
        };
        cap(RLIMIT_AS, rlim_t(WorkbookReader::XlsReaderMemoryBytes), rlim_t(WorkbookReader::XlsReaderMemoryBytes));
        // At the soft limit the reader says so and stops; the hard one ends it regardless.
        cap(RLIMIT_CPU, cpuSeconds, cpuSeconds + 5);
        cap(RLIMIT_FSIZE, 0, 0);
        cap(RLIMIT_CORE, 0, 0);
        cap(RLIMIT_NOFILE, 16, 16);
    });
    reader.start(QIODevice::ReadOnly);
    if (!reader.waitForStarted(5000))
        return Text::tr("The program's reader of .xls workbooks could not be started: %1").arg(reader.errorString());
    return {};
}

// The reader's replies, frames as it writes them (see its source), taken into the cell store
// as they come; anything else ends the read.
class XlsReplies {
public:
    explicit XlsReplies(WorkbookReader& cells) : m_cells(cells) {}

    // Adds what the reader wrote and takes every whole frame of it.
    void take(const QByteArray& chunk);

    bool badFrame() const { return m_badFrame; }
    // The reader's reason for not reading the file ('E'); 0 while it gave none.
    int refusal() const { return m_code; }
    // The reader said it read the whole sheet, and every byte it wrote was a frame taken.
    bool complete() const { return !m_badFrame && m_done && m_used == m_pending.size(); }
    int lastRow() const { return m_lastRow; }
    const QString& sheetName() const { return m_sheetName; }
    std::vector<std::pair<quint32, quint16>>& unread() { return m_unread; }
    const std::vector<JoinedFormula>& joins() const { return m_joins; }

private:
    // The workbook's settings are known once the cells start: which XF shows a date.
    void settle();
    // A 'C' frame's cell into the store; false for a frame that cannot be one.
    bool takeCell(const char* payload, quint32 length);

    WorkbookReader& m_cells;
    QByteArray m_pending;
    qsizetype m_used = 0;
    bool m_done = false;
    int m_code = 0;
    int m_lastRow = 0;
    bool m_badFrame = false;
    bool m_date1904 = false;
    std::vector<std::uint16_t> m_xfFormats;
    QHash<int, QString> m_formatCodes;
    std::vector<char> m_dateXf; // per XF: 1 a date format, 0 not, computed once the cells start
    bool m_settled = false;
    std::vector<bool> m_sharedEmpty;
    QString m_sheetName;
    std::vector<std::pair<quint32, quint16>> m_unread;
    std::vector<JoinedFormula> m_joins;
};

void XlsReplies::take(const QByteArray& chunk)
{
    m_pending += chunk;
    while (!m_badFrame && !m_done && m_code == 0 && m_pending.size() - m_used >= 5) {
        const char* head = m_pending.constData() + m_used;
        const char type = head[0];
        const quint32 length = le32(head + 1);
        if (length > 1024 * 1024) {
            m_badFrame = true;
            break;
        }
        if (m_pending.size() - m_used - 5 < qsizetype(length))
            break;
        const char* payload = head + 5;
        m_used += 5 + qsizetype(length);
        if (type == 'P') {
            continue;
        } else if (type == 'G' && length == 1 && !m_settled) {
            m_date1904 = payload[0] == 1;
        } else if (type == 'F' && length >= 2 && !m_settled) {
            const int id = static_cast<unsigned char>(payload[0]) | (static_cast<unsigned char>(payload[1]) << 8);
            m_formatCodes.insert(id, QString::fromUtf8(payload + 2, qsizetype(length - 2)));
        } else if (type == 'X' && length % 2 == 0 && !m_settled) {
            for (quint32 i = 0; i < length; i += 2)
                m_xfFormats.push_back(std::uint16_t(static_cast<unsigned char>(payload[i])
                                                    | (static_cast<unsigned char>(payload[i + 1]) << 8)));
        } else if (type == 'N' && !m_settled) {
            m_sheetName = QString::fromUtf8(payload, qsizetype(length));
        } else if (type == 'S' && !m_settled) {
            m_cells.addSharedString(payload, length);
            m_sharedEmpty.push_back(length == 0);
        } else if (type == 'E') {
            m_code = length == 1 ? static_cast<unsigned char>(payload[0]) : -1;
        } else if (type == 'D') {
            m_done = true;
        } else if (type == 'C' && length >= 7) {
            if (!takeCell(payload, length)) {
                m_badFrame = true;
                break;
            }
        } else {
            m_badFrame = true;
        }
    }
    // Keep the buffer small: drop what was taken once it is most of it.
    if (m_used > 0 && m_used * 2 >= m_pending.size()) {
        m_pending.remove(0, m_used);
        m_used = 0;
    }
}

void XlsReplies::settle()
{
    m_settled = true;
    m_dateXf.reserve(m_xfFormats.size());
    for (const std::uint16_t id : m_xfFormats)
        m_dateXf.push_back(WorkbookReader::isDateFormat(id, m_formatCodes.value(id)) ? 1 : 0);
}

bool XlsReplies::takeCell(const char* payload, quint32 length)
{
    if (!m_settled)
        settle();
    const quint32 row = le32(payload);
    const quint16 column = quint16(static_cast<unsigned char>(payload[4]) | (static_cast<unsigned char>(payload[5]) << 8));
    const int kind = static_cast<unsigned char>(payload[6]);
    const std::string_view value(payload + 7, length - 7);
    if (row < 1 || row > quint32(MaxRows) || column < 1 || column > MaxColumns)
        return false;
    m_lastRow = std::max(m_lastRow, int(row));
    if (kind == 1 && value.size() == 10) {
        double number = 0;
        std::memcpy(&number, value.data(), sizeof number);
        const std::uint16_t xf =
            std::uint16_t(static_cast<unsigned char>(value[8]) | (static_cast<unsigned char>(value[9]) << 8));
        if (!std::isfinite(number))
            return false;
        QDate date;
        int seconds = 0;
        if (xf < m_dateXf.size() && m_dateXf[xf] && WorkbookReader::serialToDate(number, m_date1904, date, seconds)) {
            m_cells.addSlot(WorkbookReader::dateSlot(row, column, date, seconds));
        } else {
            m_cells.addSlot(WorkbookReader::numberSlot(row, column, number));
        }
    } else if (kind == 2) {
        if (!value.empty())
            m_cells.addText(row, column, Stored::Text, value.data(), value.size());
    } else if (kind == 6 && value.size() == 1) {
        m_cells.addSlot({row, column, Stored::Boolean, value[0] ? 1u : 0u, 0});
    } else if (kind == 7 && !value.empty()) {
        m_cells.addText(row, column, Stored::Error, value.data(), value.size());
    } else if (kind == 8 && value.size() == 4) {
        const quint32 index = le32(value.data());
        if (index >= m_sharedEmpty.size())
            return false;
        if (!m_sharedEmpty[index])
            m_cells.addSlot({row, column, Stored::Shared, index, 0});
    } else if (kind == 9 && value.empty()) {
        m_cells.addSlot(WorkbookReader::unreadSlot(row, column, WorkbookReader::UnprovenFormula));
    } else if (kind == 10) {
        JoinedFormula join{row, column, {}};
        if (!readPieces(value, join.pieces))
            return false;
        m_joins.push_back(std::move(join));
    } else {
        return false;
    }
    return true;
}

// Reads the reader's replies until it ends, with the rows reached told to `progress`; false
// when it was given up on for writing nothing.
//
// The reader is bounded by its processor time, not by the clock: on a busy machine a large
// sheet takes as long as it takes while its progress shows. Only a reader that neither works
// nor writes (a file that blocks its reads) is given up on.
bool readReplies(QProcess& reader, XlsReplies& replies, const WorkbookReader::Progress& progress)
{
    QElapsedTimer quiet;
    quiet.start();
    qint64 received = 0;
    int lastProgress = 0;
    bool stalled = false;
    while (reader.state() != QProcess::NotRunning) {
        reader.waitForReadyRead(50);
        const QByteArray chunk = reader.readAllStandardOutput();
        if (!chunk.isEmpty())
            quiet.restart();
        received += chunk.size();
        replies.take(chunk);
        if (progress && replies.lastRow() - lastProgress >= ProgressRows) {
            lastProgress = replies.lastRow();
            progress(replies.lastRow());
        }
        // What a sheet of an .xls file can hold, with room for its longest texts.
        const bool tooMuch = received > qint64(WorkbookReader::XlsReaderMemoryBytes);
        if (replies.badFrame() || tooMuch || quiet.elapsed() > WorkbookReader::XlsReaderStallMs) {
            stalled = !replies.badFrame() && !tooMuch;
            reader.kill();
            reader.waitForFinished(5000);
            break;
        }
    }
    reader.waitForFinished(5000);
    replies.take(reader.readAllStandardOutput());
    return !stalled;
}

QString unreadableXls(const QString& path)
{
    return Text::tr("The workbook %1 could not be read: the file is damaged or is not a genuine .xls workbook.")
        .arg(path);
}

// What the user is told of the reader's reason ('E') for not reading the file; empty for none.
QString xlsRefusal(int code, const QString& path)
{
    switch (code) {
    case 0:
        return {};
    case 1:
        return Text::tr("The file %1 is not an .xls workbook.").arg(path);
    case 2:
        return Text::tr("The workbook %1 is protected by a password.").arg(path);
    case 3:
        return Text::tr("The workbook %1 holds no sheet.").arg(path);
    case 4:
        return Text::tr("The workbook %1 is damaged: it cannot be read as an .xls workbook.").arg(path);
    case 5:
        return Text::tr("The workbook %1 could not be read: its reading took more processor time than a file "
                            "of its size may take.")
            .arg(path);
    case 6:
        return Text::tr("Cannot read \"%1\": %2").arg(path, Text::tr("the file changed while it was read"));
    default:
        return unreadableXls(path);
    }
}

} // namespace

quint64 WorkbookReader::xlsReaderCpuSeconds(quint64 fileBytes)
{
    // The reader needs well under a second per 100 MB; this leaves room for a slow machine.
    return 10 + fileBytes / (4u << 20);
}

bool WorkbookReader::openXls(const QString& path, const Progress& progress)
{
    const QString program = xlsReaderProgram();
    if (program.isEmpty())
        return fail(Text::tr("The program's reader of .xls workbooks (kestrelog-xlsreader) is missing from its "
                                 "folder."));
    QProcess reader;
    if (const QString error = startXlsReader(reader, program, path); !error.isEmpty())
        return fail(error);
    XlsReplies replies(*this);
    if (!readReplies(reader, replies, progress))
        return fail(Text::tr("The workbook %1 could not be read: its reader stopped responding.").arg(path));
    if (const QString refusal = xlsRefusal(replies.refusal(), path); !refusal.isEmpty())
        return fail(refusal);
    if (!replies.complete() || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        return fail(unreadableXls(path));
    setSource(path, replies.sheetName(), false);
    if (!replies.joins().empty()) {
        finishLoad();
        joinFormulas(*this, replies.joins(), replies.unread());
    }
    // The joins that cannot be computed are marked as the unproven formulas are.
    for (const auto& [row, column] : replies.unread())
        addSlot(unreadSlot(row, column, UnprovenFormula));
    return true;
}
