#include "DbaseTable.h"

#include "DbaseHeader.h"
#include "RegularFile.h"
#include "Windows1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <optional>

#include <shapefil.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(DbaseTable)
};
} // namespace

namespace {

// shapelib finds a table by its base name plus ".dbf" or ".DBF"; a file spelt in any other
// case ("Italy.Dbf") would be missed, so its opener is pointed at the real path.
thread_local const QByteArray* t_realPath = nullptr;
SAOffset (*t_defaultRead)(void*, SAOffset, SAOffset, SAFile) = nullptr;

thread_local struct stat t_opened {};
// The first file beside the table (its code page's .cpg) that could not be taken, and why.
thread_local QByteArray t_refusedName;
thread_local QString t_refusedReason;
// The file beside the table that shapelib reads now.
thread_local SAFile t_beside = nullptr;
thread_local QByteArray t_besideName;

void refuse(const QByteArray& name, const QString& reason)
{
    if (t_refusedName.isEmpty()) {
        t_refusedName = name;
        t_refusedReason = reason;
    }
}

// Every file shapelib opens (the table, then "<name>.cpg" or "<name>.CPG") is opened as a
// regular file, without waiting: a FIFO or a device of the name would otherwise block the open
// or every read. A name that is not there is no code page file, as shapelib takes it.
SAFile openHook(const char* filename, const char* access)
{
    if (std::strcmp(access, "rb") != 0 && std::strcmp(access, "r") != 0)
        return nullptr;
    const QByteArray name(filename);
    const bool table = t_realPath && name.toLower().endsWith(".dbf");
    const QByteArray opening = table ? *t_realPath : name;
    const int fd = ::open(opening.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (!table && errno != ENOENT && errno != ENOTDIR)
            refuse(opening, QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        if (!table)
            refuse(opening, Text::tr("it is not a regular file"));
        return nullptr;
    }
    FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    if (table) {
        t_opened = status;
    } else {
        t_beside = reinterpret_cast<SAFile>(file);
        t_besideName = opening;
    }
    return reinterpret_cast<SAFile>(file);
}

// A read that the file could not give at once (a regular file that waits for data) is a
// failure of its own, not the end of the file that shapelib would take it for.
SAOffset readHook(void* buffer, SAOffset size, SAOffset count, SAFile file)
{
    errno = 0;
    const SAOffset read = t_defaultRead(buffer, size, count, file);
    const int error = errno;
    if (read < count && file == t_beside && ::ferror(reinterpret_cast<FILE*>(file)) && error != 0)
        refuse(t_besideName, FormatFiles::readFailureReason(error));
    return read;
}

// The code page of a language-driver byte (LDID), by the numbers dBASE, FoxPro and their
// successors write. 0: none given.
const char* languageDriverPage(int ldid)
{
    switch (ldid) {
    case 0x01: case 0x09: case 0x0B: case 0x0D: case 0x0F: case 0x11: case 0x15: case 0x18: case 0x19:
    case 0x1B:
        return "IBM437";
    case 0x02: case 0x0A: case 0x0E: case 0x10: case 0x12: case 0x14: case 0x16: case 0x1A: case 0x1D:
    case 0x25: case 0x37:
        return "IBM850";
    case 0x03: case 0x57: case 0x58: case 0x59:
        return "windows-1252";
    case 0x04: return "macintosh";
    case 0x08: case 0x17: case 0x66: return "IBM865";
    case 0x1C: case 0x6C: return "IBM863";
    case 0x1F: case 0x22: case 0x23: case 0x40: case 0x64: case 0x87: return "IBM852";
    case 0x24: return "IBM860";
    case 0x26: case 0x65: return "IBM866";
    case 0x67: return "IBM861";
    case 0x6A: case 0x86: return "IBM737";
    case 0x6B: case 0x88: return "IBM857";
    case 0x13: case 0x7B: return "Shift_JIS";
    case 0x4D: case 0x7A: return "GBK";
    case 0x4E: case 0x79: return "windows-949";
    case 0x4F: case 0x78: return "Big5";
    case 0x50: case 0x7C: return "windows-874";
    case 0x7D: return "windows-1255";
    case 0x7E: return "windows-1256";
    case 0x96: return "x-mac-cyrillic";
    case 0x97: return "x-mac-centraleurroman";
    case 0x98: return "x-mac-greek";
    case 0xC8: return "windows-1250";
    case 0xC9: return "windows-1251";
    case 0xCA: return "windows-1254";
    case 0xCB: return "windows-1253";
    case 0xCC: return "windows-1257";
    default: return nullptr;
    }
}

// The encoding name of what shapelib reports: "LDID/<n>" for the language-driver byte, else
// the text of the .cpg file beside the table ("UTF-8", "1252", "ANSI 1252", "88591", ...).
QByteArray pageName(const char* reported)
{
    const QByteArray page = QByteArray(reported ? reported : "").trimmed();
    if (page.startsWith("LDID/"))
        return languageDriverPage(page.mid(5).toInt());
    QByteArray name = page.toUpper();
    if (name.startsWith("ANSI ") || name.startsWith("OEM "))
        name = name.mid(name.indexOf(' ') + 1);
    if (name.startsWith("CP"))
        name = name.mid(2);
    bool number = false;
    const int code = name.toInt(&number);
    if (number) {
        if (code == 65001)
            return "UTF-8";
        if (code == 874 || (code >= 1250 && code <= 1258))
            return "windows-" + name;
        if (code >= 88591 && code <= 885916)
            return "ISO-8859-" + name.mid(4);
        if (code == 932)
            return "Shift_JIS";
        if (code == 936)
            return "GBK";
        if (code == 950)
            return "Big5";
        return "IBM" + name;
    }
    return page;
}

// Windows-1252, the page these tables were written in, when the file names none or one that
// is not known here: an empty name.
QByteArray knownPage(const QByteArray& name)
{
    if (name.isEmpty() || name.compare("windows-1252", Qt::CaseInsensitive) == 0)
        return {};
    return QStringDecoder(name.constData()).isValid() ? name : QByteArray();
}

// Whether shapelib's report names a page at all: a .cpg does, and so does a language-driver
// byte but 0x00 (none) and 0x57 (the system's ANSI page, what shapelib writes by default).
bool namesAPage(const char* reported)
{
    const QByteArray page = QByteArray(reported ? reported : "").trimmed();
    return !page.isEmpty() && page != "LDID/0" && page != "LDID/87";
}

QString decoded(std::optional<QStringDecoder>& decoder, QByteArrayView bytes)
{
    if (!decoder)
        return Windows1252::decode(bytes);
    decoder->resetState();
    return decoder->decode(bytes);
}

} // namespace

bool DbaseTable::read(const QString& path)
{
    m_fields.clear();
    m_recordCount = 0;
    m_bytes.clear();
    m_ends.clear();
    m_null.clear();
    m_page.clear();
    m_decoder.reset();
    m_error.clear();
    m_damaged = false;

    const QFileInfo file(path);
    if (!file.exists()) {
        m_error = Text::tr("The dBASE file \"%1\" does not exist.").arg(path);
        return false;
    }
    if (!file.isFile()) {
        m_error = Text::tr("Cannot read \"%1\": %2").arg(path, Text::tr("it is not a regular file"));
        return false;
    }

    // The reader trusts the header: a count of millions in a file of a few hundred bytes
    // would have it loop and allocate for hours.
    m_error = DbaseHeaderProblem(path);
    if (!m_error.isEmpty()) {
        m_damaged = true;
        return false;
    }

    const QByteArray realPath = QFile::encodeName(path);
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = openHook;
    t_defaultRead = hooks.FRead;
    hooks.FRead = readHook;
    t_realPath = &realPath;
    t_opened = {};
    t_refusedName.clear();
    t_refusedReason.clear();
    DBFHandle dbf = DBFOpenLL(realPath.constData(), "rb", &hooks);
    t_realPath = nullptr;
    // Closed by now: a later file may take its address.
    t_beside = nullptr;
    const struct stat opened = t_opened;
    if (!t_refusedName.isEmpty()) {
        if (dbf)
            DBFClose(dbf);
        m_error = Text::tr("Cannot read \"%1\": %2").arg(QFile::decodeName(t_refusedName), t_refusedReason);
        return false;
    }
    if (!dbf && !S_ISREG(opened.st_mode)) {
        m_error = Text::tr("Cannot read \"%1\": %2").arg(path, Text::tr("it is not a regular file"));
        return false;
    }
    if (!dbf) {
        m_error = Text::tr("The file \"%1\" is not a dBASE table.").arg(path);
        m_damaged = true;
        return false;
    }

    const bool marked = namesAPage(DBFGetCodePage(dbf));
    m_page = knownPage(pageName(DBFGetCodePage(dbf)));
    if (!m_page.isEmpty())
        m_decoder.emplace(m_page.constData());
    const int fieldCount = DBFGetFieldCount(dbf);
    QList<QByteArray> rawNames;
    for (int f = 0; f < fieldCount; ++f) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DBFGetFieldInfo(dbf, f, name, nullptr, nullptr);
        rawNames << QByteArray(name, qstrlen(name));
    }

    const int recordCount = DBFGetRecordCount(dbf);
    m_ends.reserve(size_t(recordCount) * size_t(fieldCount));
    m_null.reserve(size_t(recordCount) * size_t(fieldCount));
    m_bytes.reserve(size_t(DBFGetRecordCount(dbf)) * size_t(qMax(1, fieldCount)) * 8);
    for (int r = 0; r < recordCount; ++r) {
        if (DBFIsRecordDeleted(dbf, r))
            continue;
        for (int f = 0; f < fieldCount; ++f) {
            const bool null = DBFIsAttributeNULL(dbf, r, f);
            m_null.push_back(null);
            if (null) {
                m_ends.push_back(qint64(m_bytes.size()));
                continue;
            }
            // The returned buffer is shapelib's own and the next read reuses it.
            const char* raw = DBFReadStringAttribute(dbf, r, f);
            if (raw)
                m_bytes.insert(m_bytes.end(), raw, raw + std::strlen(raw));
            m_ends.push_back(qint64(m_bytes.size()));
        }
        ++m_recordCount;
    }
    DBFClose(dbf);
    // Read a record at a time: a file rewritten meanwhile (its times put back or not) would
    // give a mix of both.
    struct stat now {};
    if (::stat(realPath.constData(), &now) != 0 || !FormatFiles::sameFileState(opened, now)) {
        m_fields.clear();
        m_recordCount = 0;
        m_bytes.clear();
        m_ends.clear();
        m_null.clear();
        m_error = Text::tr("Cannot read \"%1\": %2").arg(path, Text::tr("the file changed while it was read"));
        return false;
    }

    // LibreOffice's UTF-8 export marks no page at all, and shapelib marks its own tables 0x57
    // whatever they hold: text that is valid UTF-8 with bytes above 0x7F is UTF-8 then.
    if (!marked && IsUtf8WithNonAscii(QByteArrayView(m_bytes.data(), qsizetype(m_bytes.size())))) {
        m_page = "UTF-8";
        m_decoder.emplace(QStringConverter::Utf8);
    }
    for (const QByteArray& name : std::as_const(rawNames))
        m_fields << decoded(m_decoder, name);
    return true;
}

QByteArrayView DbaseTable::bytes(int record, int field) const
{
    const qsizetype fieldCount = m_fields.size();
    if (record < 0 || record >= m_recordCount || field < 0 || field >= fieldCount)
        return {};
    const size_t cell = size_t(record) * size_t(fieldCount) + size_t(field);
    const qint64 begin = cell == 0 ? 0 : m_ends[cell - 1];
    return QByteArrayView(m_bytes.data() + begin, m_ends[cell] - begin);
}

bool DbaseTable::asciiAsItself() const
{
    return m_page.isEmpty() || m_page.compare("UTF-8", Qt::CaseInsensitive) == 0;
}

int DbaseTable::fieldIndex(const QString& name) const
{
    for (int f = 0; f < m_fields.size(); ++f)
        if (m_fields[f].compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return -1;
}

QString DbaseTable::text(int record, int field) const
{
    const qsizetype fieldCount = m_fields.size();
    if (record < 0 || record >= m_recordCount || field < 0 || field >= fieldCount)
        return {};
    const size_t cell = size_t(record) * size_t(fieldCount) + size_t(field);
    if (m_null[cell])
        return QString();
    const qint64 begin = cell == 0 ? 0 : m_ends[cell - 1];
    const qint64 end = m_ends[cell];
    return decoded(m_decoder, QByteArrayView(m_bytes.data() + begin, end - begin)).trimmed();
}
