// The cell store: every cell with a value, kept compact, by row and column.

#include "WorkbookParts.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <sys/mman.h>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(WorkbookCells)
};
} // namespace

namespace {

// The latest date a sheet can hold, 9999-12-31, as a 1900-system serial.
constexpr double LastSerial = 2958465.99999;

// A cell's UTF-8 text; most are ASCII, which is widened as it stands.
QString textOf(const char* p, size_t size)
{
    QString out(qsizetype(size), Qt::Uninitialized);
    auto* d = reinterpret_cast<char16_t*>(out.data());
    for (size_t i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c >= 0x80)
            return QString::fromUtf8(p, qsizetype(size));
        d[i] = char16_t(c);
    }
    return out;
}

// "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" from fixed-width digits, without a locale.
QString dateText(const QDate& date, int secondsOfDay)
{
    char out[19];
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    const auto two = [](char* p, int v) {
        p[0] = char('0' + v / 10);
        p[1] = char('0' + v % 10);
    };
    two(out, year / 100);
    two(out + 2, year % 100);
    out[4] = '-';
    two(out + 5, month);
    out[7] = '-';
    two(out + 8, day);
    if (secondsOfDay == 0)
        return QString::fromLatin1(out, 10);
    out[10] = ' ';
    two(out + 11, secondsOfDay / 3600);
    out[13] = ':';
    two(out + 14, secondsOfDay / 60 % 60);
    out[16] = ':';
    two(out + 17, secondsOfDay % 60);
    return QString::fromLatin1(out, 19);
}

double numberOf(const WorkbookReader::Slot& s)
{
    const quint64 bits = quint64(s.offset) | (quint64(s.length) << 32);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The general format's text of a number, made without a QString where it can be.
QString numberTextOf(double value)
{
    char bytes[32];
    size_t size = 0;
    if (WorkbookReader::numberTextBytes(value, bytes, size))
        return QString::fromLatin1(bytes, qsizetype(size));
    return WorkbookReader::numberText(value);
}

// Asks for the room of a large sheet's cells in huge pages: a page fault each 4 KB costs a
// tenth of a full sheet's reading time. Pages are still only taken as they are first
// touched, so room reserved and never used costs nothing.
void adviseHugePages(void* data, size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t Huge = 2u << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + Huge - 1) & ~(Huge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(Huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

} // namespace

void WorkbookReader::clear()
{
    m_open = false;
    m_sorted = true;
    std::vector<Slot>().swap(m_cells);
    std::vector<std::uint32_t>().swap(m_rowStart);
    std::string().swap(m_values);
    std::string().swap(m_shared);
    std::vector<std::uint32_t>().swap(m_sharedStart);
    std::vector<QString>().swap(m_sharedTexts);
    std::vector<bool>().swap(m_sharedTooLong);
    std::vector<quint64>().swap(m_unreadRead);
    m_path.clear();
    m_sheetName.clear();
}

void WorkbookReader::setSource(const QString& path, const QString& sheet, bool xlsx)
{
    m_path = path;
    m_sheetName = sheet;
    m_xlsx = xlsx;
}

bool WorkbookReader::addText(std::uint32_t row, std::uint16_t column, Stored stored, const char* text, size_t size)
{
    if (m_values.size() + size > 0xFFFFFFFFu) {
        m_error = Text::tr("The sheet holds more text than can be read.");
        return false;
    }
    addSlot({row, column, stored, std::uint32_t(m_values.size()), std::uint32_t(size)});
    m_values.append(text, size);
    return true;
}

void WorkbookReader::addSlot(const Slot& slot)
{
    if (!m_cells.empty()) {
        const Slot& last = m_cells.back();
        if (slot.row < last.row || (slot.row == last.row && slot.column <= last.column))
            m_sorted = false;
    }
    m_cells.push_back(slot);
}

WorkbookReader::Slot WorkbookReader::dateSlot(std::uint32_t row, std::uint16_t column, const QDate& date,
                                              int secondsOfDay)
{
    const quint64 seconds = quint64(date.toJulianDay()) * 86400 + quint64(secondsOfDay);
    return {row, column, Stored::Date, std::uint32_t(seconds & 0xFFFFFFFFu), std::uint32_t(seconds >> 32)};
}

WorkbookReader::Slot WorkbookReader::numberSlot(std::uint32_t row, std::uint16_t column, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return {row, column, Stored::Number, std::uint32_t(bits & 0xFFFFFFFFu), std::uint32_t(bits >> 32)};
}

void WorkbookReader::addSharedString(const char* text, size_t size)
{
    m_sharedStart.push_back(std::uint32_t(m_shared.size()));
    m_shared.append(text, size);
    if (!m_sharedTooLong.empty())
        m_sharedTooLong.push_back(false);
}

void WorkbookReader::addTooLongSharedString()
{
    m_sharedTooLong.resize(m_sharedStart.size(), false);
    m_sharedStart.push_back(std::uint32_t(m_shared.size()));
    m_sharedTooLong.push_back(true);
}

void WorkbookReader::noteUnread(const Slot& slot) const
{
    // A cell asked for again at once (its kind, then its text) is kept once; the rest are
    // made unique when asked for, so that a sheet of many such cells costs no search per read.
    const quint64 key = (quint64(slot.row) << 16) | slot.column;
    if (m_unreadRead.empty() || m_unreadRead.back() != key)
        m_unreadRead.push_back(key);
}

std::vector<std::pair<int, int>> WorkbookReader::unreadCellsRead() const
{
    std::vector<quint64> keys = m_unreadRead;
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::vector<std::pair<int, int>> cells;
    cells.reserve(keys.size());
    for (const quint64 key : keys)
        cells.emplace_back(int(key >> 16), int(key & 0xFFFF));
    return cells;
}

std::vector<std::pair<int, int>> WorkbookReader::unreadCells() const
{
    std::vector<std::pair<int, int>> cells;
    for (const Slot& s : m_cells)
        if (s.stored == Stored::Unread)
            cells.emplace_back(int(s.row), int(s.column));
    return cells;
}

QString WorkbookReader::unreadRefusal() const
{
    std::vector<std::pair<quint32, quint16>> formulas;
    QStringList tooLong;
    for (const auto& [row, column] : unreadCellsRead()) {
        const Slot* s = find(row, column);
        if (s && s->offset == TooLongText)
            tooLong << WorkbookParts::cellName(quint32(row), quint16(column));
        else
            formulas.emplace_back(quint32(row), quint16(column));
    }
    QStringList reasons;
    if (!formulas.empty())
        reasons << WorkbookParts::unreadFormulas(m_path, m_sheetName, std::move(formulas), m_xlsx);
    if (!tooLong.isEmpty())
        reasons << Text::tr("The workbook %1 cannot be read as it stands: in the sheet \"%2\", the cells %3 hold "
                            "texts longer than %n characters, more than a cell of a spreadsheet holds. Shorten "
                            "them in a spreadsheet program, save the file again and choose that file.",
                            nullptr, WorkbookParts::LongestCellText)
                       .arg(m_path, m_sheetName, tooLong.join(QStringLiteral(", ")));
    return reasons.join(QLatin1Char(' '));
}

void WorkbookReader::reserveForSheet(quint64 sheetBytes)
{
    // A cell takes 30 bytes of the sheet's XML at the least that writers give it.
    const quint64 cells = std::min<quint64>(sheetBytes / 30, 64ull * 1024 * 1024);
    m_cells.reserve(size_t(cells));
    m_values.reserve(size_t(std::min<quint64>(sheetBytes / 16, 1ull << 30)));
    adviseHugePages(m_cells.data(), m_cells.capacity() * sizeof(Slot));
    adviseHugePages(m_values.data(), m_values.capacity());
}

void WorkbookReader::finishLoad()
{
    if (!m_sorted) {
        // Rows or cells out of order: the last value written for a cell counts.
        std::stable_sort(m_cells.begin(), m_cells.end(), [](const Slot& a, const Slot& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        std::vector<Slot> unique;
        unique.reserve(m_cells.size());
        for (const Slot& s : m_cells) {
            if (!unique.empty() && unique.back().row == s.row && unique.back().column == s.column)
                unique.back() = s;
            else
                unique.push_back(s);
        }
        m_cells.swap(unique);
    }
    // Room reserved and never used is never touched, so it is left as it is: copying the
    // cells smaller would hold them twice for a moment.
    const std::uint32_t last = m_cells.empty() ? 0 : m_cells.back().row;
    m_rowStart.assign(size_t(last) + 1, 0);
    size_t i = 0;
    for (std::uint32_t r = 1; r <= last; ++r) {
        m_rowStart[r - 1] = std::uint32_t(i);
        while (i < m_cells.size() && m_cells[i].row == r)
            ++i;
    }
    m_rowStart[last] = std::uint32_t(m_cells.size());
}

int WorkbookReader::lastRow() const
{
    return m_cells.empty() ? 0 : int(m_cells.back().row);
}

int WorkbookReader::usedRowCount() const
{
    return m_cells.empty() ? 0 : int(m_cells.back().row - m_cells.front().row + 1);
}

qint64 WorkbookReader::memoryUsed() const
{
    return qint64(m_cells.size() * sizeof(Slot) + m_rowStart.size() * sizeof(std::uint32_t) + m_values.size()
                  + m_shared.size() + m_sharedStart.size() * sizeof(std::uint32_t)
                  + m_sharedTexts.size() * sizeof(QString));
}

const WorkbookReader::Slot* WorkbookReader::find(int row, int column) const
{
    if (row < 1 || column < 1 || size_t(row) >= m_rowStart.size())
        return nullptr;
    const Slot* first = m_cells.data() + m_rowStart[size_t(row) - 1];
    const Slot* last = m_cells.data() + m_rowStart[size_t(row)];
    // A row without gaps holds its column where it counts it.
    if (column <= last - first && int(first[column - 1].column) == column)
        return first + (column - 1);
    const Slot* at =
        std::lower_bound(first, last, column, [](const Slot& s, int wanted) { return int(s.column) < wanted; });
    return at != last && int(at->column) == column ? at : nullptr;
}

WorkbookReader::Cell WorkbookReader::cell(int row, int column) const
{
    Cell c;
    const Slot* s = find(row, column);
    if (!s)
        return c;
    switch (s->stored) {
    case Stored::Number:
        c.kind = CellKind::Number;
        c.number = numberOf(*s);
        c.text = numberTextOf(c.number);
        break;
    case Stored::Unread:
        noteUnread(*s);
        c.kind = CellKind::Unread;
        break;
    case Stored::Text:
    case Stored::Error:
        c.kind = s->stored == Stored::Text ? CellKind::Text : CellKind::Error;
        c.text = QString::fromUtf8(m_values.data() + s->offset, qsizetype(s->length));
        break;
    case Stored::Shared:
        c.kind = CellKind::Text;
        c.text = sharedText(s->offset);
        break;
    case Stored::Boolean:
        c.kind = CellKind::Boolean;
        c.number = s->offset ? 1 : 0;
        c.text = s->offset ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        break;
    case Stored::Date: {
        const quint64 seconds = quint64(s->offset) | (quint64(s->length) << 32);
        const QDate date = QDate::fromJulianDay(qint64(seconds / 86400));
        const int ofDay = int(seconds % 86400);
        c.kind = CellKind::Date;
        c.dateTime = QDateTime(date, QTime(0, 0).addSecs(ofDay), Qt::UTC);
        c.text = dateText(date, ofDay);
        break;
    }
    }
    return c;
}

WorkbookReader::CellKind WorkbookReader::kind(int row, int column) const
{
    const Slot* s = find(row, column);
    if (!s)
        return CellKind::Empty;
    switch (s->stored) {
    case Stored::Number:
        return CellKind::Number;
    case Stored::Date:
        return CellKind::Date;
    case Stored::Text:
    case Stored::Shared:
        return CellKind::Text;
    case Stored::Boolean:
        return CellKind::Boolean;
    case Stored::Error:
        return CellKind::Error;
    case Stored::Unread:
        noteUnread(*s);
        return CellKind::Unread;
    }
    return CellKind::Empty;
}

QString WorkbookReader::text(int row, int column) const
{
    const Slot* s = find(row, column);
    if (!s)
        return {};
    switch (s->stored) {
    case Stored::Number:
        return numberTextOf(numberOf(*s));
    case Stored::Text:
    case Stored::Error:
        return textOf(m_values.data() + s->offset, s->length);
    case Stored::Unread:
        noteUnread(*s);
        return {};
    case Stored::Shared:
        return sharedText(s->offset);
    case Stored::Date: {
        const quint64 seconds = quint64(s->offset) | (quint64(s->length) << 32);
        return dateText(QDate::fromJulianDay(qint64(seconds / 86400)), int(seconds % 86400));
    }
    default:
        return cell(row, column).text;
    }
}

QString WorkbookReader::sharedText(std::uint32_t index) const
{
    const std::uint32_t begin = m_sharedStart[index];
    const std::uint32_t end =
        index + 1 < m_sharedStart.size() ? m_sharedStart[index + 1] : std::uint32_t(m_shared.size());
    // While the file is read (formulas joining shared strings) the cache is not there yet.
    if (index >= m_sharedTexts.size())
        return textOf(m_shared.data() + begin, end - begin);
    // Filled by open() for every cell's string, so a cell read afterwards takes nothing new.
    QString& text = m_sharedTexts[index];
    if (text.isNull())
        text = textOf(m_shared.data() + begin, end - begin);
    return text;
}

QString WorkbookReader::numberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

bool WorkbookReader::numberTextBytes(double value, char (&out)[32], size_t& size)
{
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        const auto r = std::to_chars(out, out + sizeof out, static_cast<long long>(value));
        size = size_t(r.ptr - out);
        return r.ec == std::errc();
    }
    // A fraction written without an exponent, rounded to 15 digits as numberText rounds it
    // (both exactly, from the binary value), but for an exact tie in the 16th digit, which
    // numberText rounds away from zero and this conversion to even. Every such tie shows as
    // "50" in the 16th and 17th digits; those, and exponents, are left to numberText.
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-3 && magnitude < 1e14))
        return false;
    char digits[40];
    const auto wide = std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::scientific, 16);
    if (wide.ec != std::errc() || (digits[16] == '5' && digits[17] == '0'))
        return false;
    const auto r = std::to_chars(out, out + sizeof out, value, std::chars_format::general, 15);
    size = size_t(r.ptr - out);
    return r.ec == std::errc();
}

bool WorkbookReader::serialToDate(double serial, bool date1904, QDate& date, int& secondsOfDay)
{
    // The 1904 system counts back from its origin too: -1460 is 1 January 1900.
    const double first = date1904 ? -1460 : 0;
    if (!std::isfinite(serial) || serial < first || serial > LastSerial - (date1904 ? 1462 : 0))
        return false;
    const qint64 seconds = std::llround(serial * 86400.0);
    // Whole days down, so that the time of day counts forward from midnight before the origin too.
    const qint64 days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    secondsOfDay = int(seconds - days * 86400);
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else if (days >= 61 || days == 0)
        date = QDate(1899, 12, 30).addDays(days);
    else if (days == 60)
        date = QDate(1900, 2, 28);  // the 1900 system's 29 February that never was
    else
        date = QDate(1899, 12, 31).addDays(days);
    return true;
}

QDateTime WorkbookReader::serialToDateTime(double serial, bool date1904)
{
    QDate date;
    int seconds = 0;
    if (!serialToDate(serial, date1904, date, seconds))
        return {};
    return QDateTime(date, QTime(0, 0).addSecs(seconds), Qt::UTC);
}
