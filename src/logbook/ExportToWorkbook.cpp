/*
 * Writes a record set's rows into a workbook sheet in a fresh temporary folder and hands that
 * workbook to the desktop, then clears away folders left behind by earlier runs.
 * HunterLogWorkbookExport describes the columns, ExportToWorkbook makes the folder and the
 * workbook, and WriteRows checks the description, writes the titles and rows, sizes the columns
 * and closes the workbook. Each folder name carries the writing process's id, which
 * RemoveOldWorkbookFolders reads to keep the folders of copies still running.
 */
#include "ExportToWorkbook.h"

#include "BusyGuard.h"
#include "RecordSet.h"
#include "SafeFileName.h"
#include "Workbook.h"

#include "ShowWrittenFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cerrno>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {
// This file's texts in the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ExportToWorkbook)
};
} // namespace

namespace {

const QString ExportFolderPrefix = QStringLiteral("Kestrelog-export-");

// Without autofit in the writer, a column is as wide as its longest text, a little more
// for bold text and for the filter's drop-down button.
double WidthFor(qsizetype characters, bool bold, bool filterButton)
{
    // Example: a 4-character bold title under a filter button gives 4 × 1.1 + 1 + 2 = 7.4; 3 plain
    // characters give 4.0.
    double width = double(characters) * (bold ? 1.1 : 1.0) + 1.0;
    if (filterButton)
        width += 2.0;
    return width;
}

QString NumberText(const QVariant& value)
{
    // Fifteen significant digits, so 14.074 gives "14.074", six characters; the text only measures
    // the column's width.
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return QString::number(value.toLongLong());
}

bool IsNumber(const QVariant& value)
{
    // Only integer and double values count as numbers; any other type goes to the text check or
    // writes nothing.
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

WorkbookExport HunterLogWorkbookExport(const QString& operatorCall)
{
    WorkbookExport what;
    what.sheetName = QStringLiteral("Log QSO ") + operatorCall;
    what.columns = {
        {QStringLiteral("callsign"), QStringLiteral("Call Exp.")},
        {QStringLiteral("dataqso"), QStringLiteral("Qso date")},
        {QStringLiteral("banda"), QStringLiteral("Band")},
        {QStringLiteral("modo"), QStringLiteral("Mode")},
        {QStringLiteral("rsts"), QStringLiteral("RstS")},
        {QStringLiteral("rstr"), QStringLiteral("RstR")},
        {QStringLiteral("qsls"), QStringLiteral("QslS")},
        {QStringLiteral("qslr"), QStringLiteral("QslR")},
        {QStringLiteral("id_zol"), QStringLiteral("ZOL Ref.")},
        {QStringLiteral("manager"), QStringLiteral("Manager")},
        {QStringLiteral("credito"), QStringLiteral("Acc.")},
    };
    what.titleRow = 1;
    // Index 1 of the columns above is "dataqso", the QSO date.
    what.dateColumn = 1;
    what.dateFormat = QStringLiteral("dd-mm-yyyy hh:mm:ss");
    what.logExport = true;
    return what;
}

static QString WriteRows(RecordSet& rs, const WorkbookExport& what, Workbook& book)
{
    const int columns = int(what.columns.size());
    // Every check before addSheet returns without adding a sheet to the workbook.
    if (columns == 0)
        return Text::tr("There are no columns to export.");
    if (columns > Workbook::MaxColumns)
        return Text::tr("A sheet holds at most %n columns.", nullptr, Workbook::MaxColumns);
    if (what.titleRow < 1 || what.titleRow > Workbook::MaxRows)
        return Text::tr("The title row %1 lies outside a sheet.").arg(what.titleRow);
    if (!rs.isOpen())
        return Text::tr("There are no records to export.");

    // Maps each sheet column to its record-set column index; one unknown field stops the export
    // before anything is written.
    std::vector<int> fields;
    for (const WorkbookColumn& column : what.columns) {
        const int index = rs.columnIndex(column.field);
        if (index < 0)
            return Text::tr("The field %1 is not among the records.").arg(column.field);
        fields.push_back(index);
    }
    // -1 exports every record; otherwise only records whose field is exactly "Y", case included.
    int condition = -1;
    if (!what.onlyWhereYes.isEmpty()) {
        condition = rs.columnIndex(what.onlyWhereYes);
        if (condition < 0)
            return Text::tr("The field %1 is not among the records.").arg(what.onlyWhereYes);
    }

    if (!book.addSheet(what.sheetName))
        return book.error();

    WorkbookStyle title;
    title.bold = true;
    title.fill = Workbook::ClassicPaletteColour20;
    WorkbookStyle date;
    date.numberFormat = what.dateFormat;

    std::vector<qsizetype> longest(columns, 0);
    // From here on, rows count from 0, so the default title row 1 is row 0.
    const int titleRow = what.titleRow - 1;
    for (int c = 0; c < columns; ++c) {
        if (!book.writeText(titleRow, c, what.columns[c].title, title))
            return book.error();
    }

    // Starts on the title row, so the first pre-increment puts the first record just below the
    // titles; after the loop `row` is the last row written, or the title row when no record was
    // exported.
    int row = titleRow;
    for (bool more = rs.moveFirst(); more; more = rs.moveNext()) {
        // Under the window's busy guard a long log keeps its window painting.
        BusyGuard::stepInnermost();
        if (condition >= 0 && rs.text(condition) != QLatin1String("Y"))
            continue;
        // Row indexes run from 0, so a row index of MaxRows would lie past the sheet's last row.
        if (++row >= Workbook::MaxRows)
            return Text::tr("A sheet holds at most %n rows.", nullptr, Workbook::MaxRows);
        for (int c = 0; c < columns; ++c) {
            const QVariant value = rs.value(fields[size_t(c)]);
            // A null value leaves its cell empty and does not widen the column.
            if (value.isNull())
                continue;
            bool written = true;
            qsizetype length = 0;
            // Only a value that reads as a valid date and time is written as a date; anything else
            // in the date column falls through to the number or text branches.
            if (c == what.dateColumn && rs.dateTime(fields[size_t(c)]).isValid()) {
                written = book.writeDateTime(row, c, rs.dateTime(fields[size_t(c)]), date);
                // A written date shows in the number format, so the format's length is taken as
                // its width; 19 is used when there is no format.
                length = what.dateFormat.isEmpty() ? 19 : what.dateFormat.size();
            } else if (IsNumber(value)) {
                written = book.writeNumber(row, c, value.toDouble(),
                                           c == what.dateColumn ? date : WorkbookStyle{});
                length = NumberText(value).size();
            } else if (value.typeId() == QMetaType::QString) {
                const QString text = value.toString();
                written = book.writeText(row, c, text);
                // The width counts at most Workbook::MaxTextLength characters of a text.
                length = std::min<qsizetype>(text.size(), Workbook::MaxTextLength);
            }
            // A value of any other type leaves `written` true and its length 0, so it is skipped
            // without error.
            if (!written)
                return book.error();
            longest[size_t(c)] = std::max(longest[size_t(c)], length);
        }
    }

    // Over the titles and every data row, so that filtering hides rows.
    if (what.logExport && !book.setAutoFilter(titleRow, 0, row, columns - 1))
        return book.error();
    for (int c = 0; c < columns; ++c) {
        // The title's width (bold, plus room for the filter button on a log export) against the
        // longest value; e.g. "Band" gives 7.4 against 4.0 for "160", so 7.4.
        const double width = std::max(WidthFor(what.columns[c].title.size(), true, what.logExport),
                                      WidthFor(longest[size_t(c)], false, false));
        book.setColumn(c, width, c == what.dateColumn ? date : WorkbookStyle{});
    }
    if (!what.heading.isEmpty()) {
        WorkbookStyle heading;
        heading.bold = true;
        heading.fontSize = 10;
        // Written after the widths are set and never measured, so the heading does not widen
        // column A.
        book.writeText(0, 0, what.heading, heading);
    }
    // The workbook is only complete once closed; a failed close is reported like any other write
    // error.
    if (!book.close())
        return book.error();
    return {};
}

WorkbookExportResult ExportToWorkbook(RecordSet& rs, const WorkbookExport& what)
{
    WorkbookExportResult result;
    // An unusable TMPDIR gives an empty temporary path, which must not become the root.
    const QString temporary = QDir::tempPath();
    if (temporary.isEmpty()) {
        result.error = Text::tr("There is no temporary folder for the workbook.");
        return result;
    }
    // The process id in the name lets a later start tell whether the folder's program is still
    // running; the XXXXXX becomes six random characters.
    QTemporaryDir folder(temporary + QLatin1Char('/') + ExportFolderPrefix
                         + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX"));
    if (!folder.isValid()) {
        result.error = Text::tr("No temporary folder for the workbook: %1").arg(folder.errorString());
        return result;
    }
    // The file takes the sheet's name made valid and safe as a file name, or "Workbook" when that
    // gives nothing.
    const QString name =
        SafeFileName(Workbook::validSheetName(what.sheetName)).value_or(QStringLiteral("Workbook"));
    result.path = QDir(folder.path()).filePath(name + QStringLiteral(".xlsx"));

    Workbook book(result.path);
    QString error = book.error();
    // An error from opening the workbook skips the writing and is reported instead.
    if (error.isEmpty())
        error = WriteRows(rs, what, book);
    // Done on failure as well, so the log's view always goes back to its first record.
    if (what.logExport)
        rs.moveFirst();
    if (!error.isEmpty()) {
        result.error = error;
        // On any error no path is given back; the folder, still set to remove itself, goes with
        // `folder` on return.
        result.path.clear();
        return result;
    }

    // The folder stays: the spreadsheet program reads the workbook from it. The next start
    // of the program removes it.
    folder.setAutoRemove(false);
    ShowWrittenFile(result.path, WrittenFile::Document);
    return result;
}

int RemoveOldWorkbookFolders()
{
    const QString temporary = QDir::tempPath();
    if (temporary.isEmpty())
        return 0;
    int removed = 0;
    const QFileInfoList folders = QDir(temporary).entryInfoList({ExportFolderPrefix + QLatin1Char('*')},
                                                                QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders) {
        // "<prefix><pid>-XXXXXX": only folders of this user whose program has ended.
        const QString rest = folder.fileName().mid(ExportFolderPrefix.size());
        const qsizetype dash = rest.indexOf(QLatin1Char('-'));
        bool number = false;
        const qint64 pid = rest.left(dash).toLongLong(&number);
        // A dash of -1 (none) or 0 (no digits before it) fails here, as does a tail of any length
        // but six or a folder owned by another user.
        if (dash <= 0 || !number || pid <= 0 || rest.size() - dash - 1 != 6 || folder.ownerId() != ::getuid())
            continue;
        // kill with signal 0 only tests for the process: success, or EPERM for another user's
        // process, means a process with that id is running, so its folder is kept, even when the
        // id now belongs to a different program.
        if (pid == QCoreApplication::applicationPid() || (::kill(pid_t(pid), 0) == 0 || errno == EPERM))
            continue;
        if (QDir(folder.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    return removed;
}
