#include "DbaseTable.h"

#include "DbaseHeader.h"
#include "Windows1252.h"

#include <QFile>
#include <QFileInfo>

#include <shapefil.h>

namespace {

// shapelib finds a table by its base name plus ".dbf" or ".DBF"; a file spelt in any other
// case ("Italy.Dbf") would be missed, so its opener is pointed at the real path.
thread_local const QByteArray* t_realPath = nullptr;
SAFile (*t_defaultOpen)(const char*, const char*) = nullptr;

SAFile openHook(const char* filename, const char* access)
{
    const QByteArray name(filename);
    if (t_realPath && name.toLower().endsWith(".dbf"))
        return t_defaultOpen(t_realPath->constData(), access);
    return t_defaultOpen(filename, access);
}

enum class CodePage { Windows1252, Utf8, Latin1 };

// The language driver byte (LDID) or a .cpg file; anything unknown reads as Windows-1252,
// the page these tables were written in.
CodePage codePageOf(const char* name)
{
    const QByteArray page = QByteArray(name ? name : "").trimmed().toUpper();
    if (page == "UTF-8" || page == "UTF8" || page == "65001")
        return CodePage::Utf8;
    if (page == "ISO-8859-1" || page == "ISO8859-1" || page == "88591" || page == "LATIN1")
        return CodePage::Latin1;
    return CodePage::Windows1252;
}

QString decode(const char* raw, CodePage page)
{
    const QByteArrayView bytes(raw ? raw : "");
    switch (page) {
    case CodePage::Utf8:
        return QString::fromUtf8(bytes);
    case CodePage::Latin1:
        return QString::fromLatin1(bytes);
    case CodePage::Windows1252:
        break;
    }
    return Windows1252::decode(bytes);
}

} // namespace

bool DbaseTable::read(const QString& path)
{
    m_fields.clear();
    m_records.clear();
    m_error.clear();
    m_damaged = false;

    if (!QFileInfo(path).isFile()) {
        m_error = QStringLiteral("The dBASE file \"%1\" does not exist.").arg(path);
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
    t_defaultOpen = hooks.FOpen;
    hooks.FOpen = openHook;
    t_realPath = &realPath;
    DBFHandle dbf = DBFOpenLL(realPath.constData(), "rb", &hooks);
    t_realPath = nullptr;
    if (!dbf) {
        m_error = QStringLiteral("The file \"%1\" is not a dBASE table.").arg(path);
        m_damaged = true;
        return false;
    }

    const CodePage page = codePageOf(DBFGetCodePage(dbf));
    const int fieldCount = DBFGetFieldCount(dbf);
    for (int f = 0; f < fieldCount; ++f) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DBFGetFieldInfo(dbf, f, name, nullptr, nullptr);
        m_fields << decode(name, page);
    }

    const int recordCount = DBFGetRecordCount(dbf);
    m_records.reserve(recordCount);
    for (int r = 0; r < recordCount; ++r) {
        if (DBFIsRecordDeleted(dbf, r))
            continue;
        QStringList values;
        values.reserve(fieldCount);
        for (int f = 0; f < fieldCount; ++f) {
            // The returned buffer is shapelib's own and the next read reuses it.
            if (DBFIsAttributeNULL(dbf, r, f))
                values << QString();
            else
                values << decode(DBFReadStringAttribute(dbf, r, f), page).trimmed();
        }
        m_records << values;
    }
    DBFClose(dbf);
    return true;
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
    if (record < 0 || record >= m_records.size())
        return {};
    const QStringList& values = m_records[record];
    if (field < 0 || field >= values.size())
        return {};
    return values[field];
}
