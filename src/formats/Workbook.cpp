/*
 * Wraps libxlsxwriter to write one .xlsx file. The constructor creates a hidden part file beside
 * the target and opens the library's workbook on it. addSheet makes a sheet current, and the write
 * and set calls go into that sheet. Every call first checks m_error, and fail() records only the
 * first reason. close() has the library write the part file and then renames it over the target.
 * Cell formats are made once for each distinct style and reused from m_formats.
 */
#include "Workbook.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include <xlsxwriter.h>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Workbook)
};
} // namespace

QString Workbook::validSheetName(const QString& name)
{
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    // Working in code points makes the 31-character cut count characters, not UTF-16 units, so a
    // surrogate pair is never split.
    QList<uint> characters = name.toUcs4();
    if (characters.size() > MaxSheetNameLength)
        characters.resize(MaxSheetNameLength);
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const uint c = characters[i];
        // The ends are judged after the cut, so an apostrophe that becomes last through the cut is
        // replaced as well.
        const bool atEnd = i == 0 || i == characters.size() - 1;
        if ((c < 0x80 && forbidden.contains(QChar(c))) || (atEnd && c == '\''))
            characters[i] = '_';
    }
    // Only an empty input is still empty here.
    if (characters.isEmpty())
        return QStringLiteral("Sheet1");
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                             characters.size());
}

Workbook::Workbook(const QString& path) : m_path(path)
{
    // A name of its own in the same folder, so that the rename at the end stays on one disk.
    const QFileInfo target(path);
    // QTemporaryFile replaces XXXXXX with a unique suffix. The leading dot hides the part file
    // next to the target.
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    // Closing the QTemporaryFile must not delete the file, because the library opens it again by
    // name.
    part.setAutoRemove(false);
    if (!part.open()) {
        m_error = Text::tr("The workbook %1 could not be started.").arg(path) + QStringLiteral(" (")
            + part.errorString() + QLatin1Char(')');
        return;
    }
    m_partPath = part.fileName();
    part.close();
    // The written file gets the permissions that a new file of the user gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(m_partPath).constData(), 0666 & ~mask);
    const QByteArray file = QFile::encodeName(m_partPath);
    m_book = workbook_new(file.constData());
    // With m_book null, close() returns false and the destructor does nothing, and m_error keeps
    // this reason.
    if (!m_book) {
        QFile::remove(m_partPath);
        m_error = Text::tr("The workbook %1 could not be started.").arg(path);
    }
}

Workbook::~Workbook()
{
    // A workbook that was never closed leaves no file behind.
    if (m_book && !m_closed) {
        // Closing makes the library write the part file, which is then removed.
        workbook_close(m_book);
        QFile::remove(m_partPath);
    }
}

bool Workbook::fail(const QString& reason)
{
    // Always returning false lets callers write "return fail(...)" and "ok || fail(...)".
    if (m_error.isEmpty())
        m_error = reason;
    return false;
}

bool Workbook::usable(int row, int column)
{
    if (!m_error.isEmpty())
        return false;
    if (m_closed)
        return fail(Text::tr("The workbook %1 is already written.").arg(m_path));
    if (!m_sheet)
        return fail(Text::tr("The workbook has no sheet to write into."));
    // The message counts from 1, so row index 1048576 is reported as row 1048577.
    if (row < 0 || row >= MaxRows || column < 0 || column >= MaxColumns)
        return fail(Text::tr("Row %1, column %2 lies outside a sheet.")
                        .arg(row + 1)
                        .arg(column + 1));
    return true;
}

lxw_format* Workbook::format(const WorkbookStyle& style)
{
    // A style with nothing set uses the library's default format.
    if (!style.bold && style.fontSize <= 0 && !style.fill && style.numberFormat.isEmpty())
        return nullptr;
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(style.bold)
                            .arg(style.fontSize)
                            .arg(style.fill ? qint64(*style.fill & 0xFFFFFF) : -1)
                            .arg(style.numberFormat);
    if (lxw_format* known = m_formats.value(key))
        return known;
    lxw_format* made = workbook_add_format(m_book);
    // If no format can be made, the cell is written unformatted and no error is recorded.
    if (!made)
        return nullptr;
    if (style.bold)
        format_set_bold(made);
    if (style.fontSize > 0)
        format_set_font_size(made, style.fontSize);
    if (style.fill) {
        format_set_pattern(made, LXW_PATTERN_SOLID);
        format_set_bg_color(made, *style.fill & 0xFFFFFF);
    }
    if (!style.numberFormat.isEmpty())
        format_set_num_format(made, style.numberFormat.toUtf8().constData());
    m_formats.insert(key, made);
    return made;
}

bool Workbook::addSheet(const QString& name)
{
    if (!m_error.isEmpty())
        return false;
    if (m_closed)
        return fail(Text::tr("The workbook %1 is already written.").arg(m_path));
    const QString valid = validSheetName(name);
    // Each successful call makes the new sheet the target of later writes. A name the library
    // refuses, such as a repeat, ends the writing.
    m_sheet = workbook_add_worksheet(m_book, valid.toUtf8().constData());
    if (!m_sheet)
        return fail(Text::tr("The sheet \"%1\" could not be added.").arg(valid));
    return true;
}

bool Workbook::writeText(int row, int column, const QString& text, const WorkbookStyle& style)
{
    if (!usable(row, column))
        return false;
    // The cut counts UTF-16 units.
    const QString cut = text.size() > MaxTextLength ? text.left(MaxTextLength) : text;
    const lxw_error result =
        worksheet_write_string(m_sheet, row, column, cut.toUtf8().constData(), format(style));
    return result == LXW_NO_ERROR || fail(QString::fromUtf8(lxw_strerror(result)));
}

bool Workbook::writeNumber(int row, int column, double value, const WorkbookStyle& style)
{
    if (!usable(row, column))
        return false;
    const lxw_error result = worksheet_write_number(m_sheet, row, column, value, format(style));
    return result == LXW_NO_ERROR || fail(QString::fromUtf8(lxw_strerror(result)));
}

bool Workbook::writeDateTime(int row, int column, const QDateTime& value, const WorkbookStyle& style)
{
    if (!usable(row, column))
        return false;
    if (!value.isValid())
        return fail(Text::tr("Row %1, column %2: not a valid date.").arg(row + 1).arg(column + 1));
    const QDate date = value.date();
    const QTime time = value.time();
    // Milliseconds become the fraction of the second: 12:30:05.250 gives seconds 5.25.
    lxw_datetime when{date.year(), date.month(), date.day(), time.hour(), time.minute(),
                      time.second() + time.msec() / 1000.0};
    const lxw_error result = worksheet_write_datetime(m_sheet, row, column, &when, format(style));
    return result == LXW_NO_ERROR || fail(QString::fromUtf8(lxw_strerror(result)));
}

bool Workbook::setColumn(int column, double width, const WorkbookStyle& style)
{
    if (!usable(0, column))
        return false;
    const lxw_error result = worksheet_set_column(m_sheet, column, column,
                                                  qBound(0.0, width, MaxColumnWidth), format(style));
    return result == LXW_NO_ERROR || fail(QString::fromUtf8(lxw_strerror(result)));
}

bool Workbook::setAutoFilter(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    // Both corners are checked. A lastRow above firstRow is raised to firstRow, so the filter
    // covers at least that row.
    if (!usable(firstRow, firstColumn) || !usable(qMax(firstRow, lastRow), lastColumn))
        return false;
    const lxw_error result =
        worksheet_autofilter(m_sheet, firstRow, firstColumn, qMax(firstRow, lastRow), lastColumn);
    return result == LXW_NO_ERROR || fail(QString::fromUtf8(lxw_strerror(result)));
}

bool Workbook::close()
{
    // A repeated close reports only whether the workbook had succeeded.
    if (m_closed)
        return m_error.isEmpty();
    // Reached only when the constructor failed.
    if (!m_book)
        return false;
    // After an earlier failure the part file is written by the library and then removed, so the
    // target file stays as it was.
    if (!m_error.isEmpty()) {
        m_closed = true;
        workbook_close(m_book);
        QFile::remove(m_partPath);
        return false;
    }
    // A workbook without a sheet gets one named "Sheet1".
    if (!m_sheet && !addSheet(QString()))
        return false;
    // Marked first, so the destructor never closes the library's workbook a second time, even when
    // this close fails.
    m_closed = true;
    // Cleared so that only an errno set during the close is reported.
    errno = 0;
    const lxw_error result = workbook_close(m_book);
    if (result != LXW_NO_ERROR) {
        // The library's words name no cause ("Usually a permissions error"); the system's do.
        const int systemError = errno;
        QString reason = QString::fromUtf8(lxw_strerror(result));
        if (systemError != 0)
            reason += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(systemError)));
        QFile::remove(m_partPath);
        return fail(Text::tr("The workbook %1 could not be written: %2").arg(m_path, reason));
    }
    // Whole now: it takes the old file's place in one step.
    if (std::rename(QFile::encodeName(m_partPath).constData(), QFile::encodeName(m_path).constData()) != 0) {
        // errno is read before QFile::remove, which may change it.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(m_partPath);
        return fail(Text::tr("The workbook %1 could not be written: %2").arg(m_path, reason));
    }
    return true;
}
